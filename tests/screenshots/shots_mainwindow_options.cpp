// Pictures of the options dialog, one per page.
#include "Screenshots.h"

#include "mainwindow/frmCustomize.h"

#include <QFrame>
#include <QTreeWidget>

// Walks every node of the category tree, child nodes included, makes it the current one and saves
// a picture named after its text, with spaces and dots taken out.
TARVO_SCREENSHOT(frmCustomize)
{
    auto *w = shot.own(new frmCustomize);
    w->Form_PrepareToShow();
    shot.show(w, w->width(), w->height());
    for (QTreeWidgetItem *node : w->tvwCategories->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive)) {
        w->tvwCategories->setCurrentItem(node);
        QString name = node->text(0);
        name.remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
        shot.save(QStringLiteral("frmCustomize_") + name, w);
    }
}
