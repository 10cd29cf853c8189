#pragma once

#include "ui/CFormBase.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class QAction;
class QMenu;

// The host of every popup menu. A caller creates a fresh instance per
// popup, adjusts the fixed items or builds the dynamic ones (mnuItems), shows
// one of the popups from its own window (PopupMenu_Show), reads the chosen
// caption from Tag (empty: dismissed) and unloads the instance. The window
// itself is never shown.
//
// Every entry is reached by its name (entry()); submenu headers by their
// menu action. The caption members ("smnuFlyNow", ...) are properties
// filled from the items' captions when the instance is created; callers
// compare Tag with them, so a caption is written in one place only.
class frmContextMenus : public CFormBase
{
    Q_OBJECT

public:
    frmContextMenus();
    ~frmContextMenus() override;

    // The popup roots.
    QMenu *mnuBlank = nullptr;
    QMenu *mnuEditAircraft = nullptr;
    QMenu *mnuEPEditPanels = nullptr;
    QMenu *mnuESEditSounds = nullptr;
    QMenu *mnuEditScenery = nullptr;

    // An entry by name (case ignored): an item, a separator or a submenu's
    // header; nullptr for an unknown name. mnuItems gives element 0.
    QAction *entry(const QString &name) const;
    // A popup root or submenu by name; nullptr when there is none.
    QMenu *menu(const QString &name) const;
    // A caption member ("smnuEPRepair"); "" when there is none.
    QString smnu(const QString &memberName) const;

    // The dynamic item array of mnuBlank. Element 0 exists from the start.
    QAction *mnuItems(int index) const;
    int mnuItems_Count() const { return int(m_items.size()); }
    // Loads element index as a copy of element 0, placed by its index.
    // Loading an element that exists raises error 360.
    QAction *mnuItems_Load(int index);

    // Shows a popup from the caller's window at the mouse pointer and returns
    // when it has closed; a chosen item has set Tag by then.
    void PopupMenu_Show(QWidget *caller, QMenu *root);
    // The same at a point of the screen (global coordinates), for a menu
    // that drops from a control.
    void PopupMenu_Show(QWidget *caller, QMenu *root, const QPoint &globalPosition);

    // Plays the user's part for popups (tests, screenshots): it gets the
    // popup and returns the chosen entry, or nullptr for a dismissed menu.
    // nullptr restores the real popup. Returns the runner before.
    using PopupRunner = std::function<QAction *(QMenu *popup)>;
    static PopupRunner PopupRunner_Install(PopupRunner runner);

private:
    void build();
    void wire(QAction *action);

    QMap<QString, QAction *> m_entries; // lower-case name
    QMap<QString, QMenu *> m_menus;     // lower-case name
    QMap<int, QAction *> m_items;
};
