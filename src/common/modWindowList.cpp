/*
 * Lists the loaded windows as numbered text lines, asking the installed provider or, when there is
 * none, the application's named top-level widgets. The provider pointer outlives each call and is
 * never deleted here, so an installer has to put the previous one back before destroying its own.
 */
#include "common/modWindowList.h"

#include "common/modArrays.h"

#include <QApplication>
#include <QWidget>

namespace {

class TopLevelWindowList : public IWindowList
{
public:
    QList<OpenWindowInfo> openWindows() const override
    {
        QList<OpenWindowInfo> windows;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isWindow() && !widget->objectName().isEmpty())
                windows.append({widget->objectName(), widget->windowTitle()});
        }
        return windows;
    }
};

IWindowList *gProvider = nullptr;

} // namespace

IWindowList *WindowList_Install(IWindowList *provider)
{
    IWindowList *previous = gProvider;
    gProvider = provider;
    return previous;
}

void Forms_List_Get(QStringList &list)
{
    static TopLevelWindowList topLevel;
    const IWindowList *provider = gProvider ? gProvider : &topLevel;
    list = QStringList{QString()};
    int position = 0;
    for (const OpenWindowInfo &window : provider->openWindows()) {
        ++position;
        // Name and caption go in through one arg call, so a "%3" inside a name is not replaced.
        const QString entry = QStringLiteral("%1. %2 (%3)").arg(position).arg(window.name, window.caption);
        bool slot0Used = false;
        Array_Item_Append(entry, list, slot0Used, true);
    }
}
