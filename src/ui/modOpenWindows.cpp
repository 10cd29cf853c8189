/*
 * Keeps an ordered list of guarded pointers to the loaded widgets. Adding or removing a window
 * also drops entries whose widget has been destroyed, and reading skips any still listed. One
 * shared registry serves both the free functions and the IWindowList interface that
 * OpenWindows_Install hands over.
 */
#include "ui/modOpenWindows.h"

#include "common/modWindowList.h"

#include <QPointer>
#include <QWidget>

namespace {

class OpenWindowRegistry : public IWindowList
{
public:
    QList<QPointer<QWidget>> windows;

    QList<QWidget *> live() const
    {
        QList<QWidget *> list;
        for (const QPointer<QWidget> &w : windows)
            if (w)
                list.append(w.data());
        return list;
    }

    QList<OpenWindowInfo> openWindows() const override
    {
        QList<OpenWindowInfo> list;
        for (QWidget *w : live())
            list.append({w->objectName(), w->windowTitle()});
        return list;
    }
};

OpenWindowRegistry &registry()
{
    static OpenWindowRegistry r;
    return r;
}

} // namespace

void OpenWindows_Add(QWidget *window)
{
    if (!window)
        return;
    auto &list = registry().windows;
    list.removeIf([](const QPointer<QWidget> &w) { return w.isNull(); });
    // A window added twice keeps its first place, so the order stays that of loading.
    for (const QPointer<QWidget> &w : list)
        if (w == window)
            return;
    list.append(window);
}

void OpenWindows_Remove(QWidget *window)
{
    registry().windows.removeIf([window](const QPointer<QWidget> &w) { return w.isNull() || w == window; });
}

QList<QWidget *> OpenWindows_List()
{
    return registry().live();
}

void OpenWindows_Install()
{
    WindowList_Install(&registry());
}
