#include "common/modWindowList.h"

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
        const QString entry = QStringLiteral("%1. %2 (%3)").arg(position).arg(window.name, window.caption);
        // Append as Array_Item_Append does: a lone empty element is filled first; trimmed of spaces.
        QString trimmed = entry;
        while (trimmed.startsWith(QLatin1Char(' ')))
            trimmed.remove(0, 1);
        while (trimmed.endsWith(QLatin1Char(' ')))
            trimmed.chop(1);
        if (list.size() == 1 && list.first().isEmpty())
            list[0] = trimmed;
        else
            list.append(trimmed);
    }
}
