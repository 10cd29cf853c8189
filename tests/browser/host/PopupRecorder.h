#pragma once

// Opens a list's popup as a right press does and records its entries,
// choosing the entry with the caption given (else closing the menu).
#include "ui/frmContextMenus.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

struct MenuEntry
{
    QString caption;
    bool enabled = false;
    bool checked = false;
};

// Opens the list's popup as a right press does and records its entries;
// chooses the entry with the caption given, else closes the menu.
class PopupRecorder
{
public:
    explicit PopupRecorder(const QString &choose = QString())
    {
        m_previous = frmContextMenus::PopupRunner_Install([this, choose](QMenu *popup) -> QAction * {
            entries.clear();
            QAction *chosen = nullptr;
            for (QAction *action : popup->actions()) {
                if (!action->isVisible())
                    continue;
                if (action->isSeparator()) {
                    entries.append({QStringLiteral("-"), true, false});
                    continue;
                }
                entries.append({action->text(), action->isEnabled(), action->isChecked()});
                if (action->text() == choose && action->isEnabled())
                    chosen = action;
            }
            return chosen;
        });
    }
    ~PopupRecorder() { frmContextMenus::PopupRunner_Install(m_previous); }

    QStringList captions() const
    {
        QStringList list;
        for (const MenuEntry &e : entries)
            list << e.caption;
        return list;
    }
    MenuEntry entry(const QString &caption) const
    {
        for (const MenuEntry &e : entries)
            if (e.caption == caption)
                return e;
        ADD_FAILURE() << "no entry " << caption.toStdString();
        return {};
    }

    QList<MenuEntry> entries;

private:
    frmContextMenus::PopupRunner m_previous;
};
