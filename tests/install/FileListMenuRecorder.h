#pragma once

#include "support/QtTestPrinters.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTreeView>

#include <ostream>

// Plays the user's part for the file windows' popup menus: records every
// menu opened (captions as shown, "!" before a disabled one, "*" before a
// checked one, "-" for a separator) and chooses the caption in `choose`
// ("" closes the menu without a choice).
class FileListMenuRecorder
{
public:
    FileListMenuRecorder()
    {
        frmContextMenus::PopupRunner_Install([this](QMenu *menu) -> QAction * {
            QStringList captions;
            QAction *chosen = nullptr;
            for (QAction *a : menu->actions()) {
                if (a->isSeparator()) {
                    captions << QStringLiteral("-");
                    continue;
                }
                captions << (a->isEnabled() ? QString() : QStringLiteral("!")) +
                                (a->isChecked() ? QStringLiteral("*") : QString()) + a->text();
                if (!choose.isEmpty() && a->text() == choose && a->isEnabled())
                    chosen = a;
            }
            menus.append(captions);
            return chosen;
        });
    }
    ~FileListMenuRecorder() { frmContextMenus::PopupRunner_Install(nullptr); }
    FileListMenuRecorder(const FileListMenuRecorder &) = delete;
    FileListMenuRecorder &operator=(const FileListMenuRecorder &) = delete;

    QList<QStringList> menus;
    QString choose;
};

// A right click on a row of the list, as the mouse gives it.
inline void FileListMenu_RightClick(ListView *list, int row)
{
    QTreeView *view = list->reportView();
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
}

// A key pressed in the list (F4, Shift+F10).
inline void FileListMenu_Key(ListView *list, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(list->reportView(), key, modifiers);
}
