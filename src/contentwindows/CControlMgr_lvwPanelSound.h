#pragma once

#include "ui/CListManagerFrame.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class CPanelSoundPresentationManager;
class QVariant;
struct PanelSoundPresenterTraits;

// The list of a panel or sound window (lvwPanels, lvwSounds) on the list
// frame: its columns ("Name", "Folder Date", "Order"), the rows built from the
// presenter's package arrays through the picker exclusion, the item filter and
// the search, the selection handed to the presenter's details pane, go to a
// row by name, and the list's keys and double-click.
//
// Each row carries two keys: the array index in its zero-width "Order" column
// (the key handed to the presenter) and, as its row key, the configuration
// file in lower case, by which a refill selects the same packages again
// although a full reload may have put them at other indexes.
//
// The right-button menu is the frame's: the panel and sound commands come
// before its common tail through Menu_Items_Add and Menu_Command.
//
// Neutral names; CControlMgr_lvwPanels and CControlMgr_lvwSounds offer the
// kind's own.
class CControlMgr_lvwPanelSound : public CListManagerFrame
{
    Q_OBJECT
public:
    ~CControlMgr_lvwPanelSound() override;

    const PanelSoundPresenterTraits &traits() const { return m_kind; }

    // Set by the presenter's Setup.
    CPanelSoundPresentationManager *presenter = nullptr;

    // Columns and rows again; keepSelection selects the same packages
    // afterwards (the first row when none of them is left). The picker's
    // list takes one row.
    void List_Rebuild(bool boolKeepSelection);
    void List_Analyze() { Analyze(); }
    void List_Click() { Click(); }
    void Item_SelectByName(const QString &name, bool boolStartWithFirstRow);
    // The double-click (also from the list's own event).
    void List_DblClick() { DblClick(); }
    // Commands that act on the analysed selection (F2, the picker's OK, the
    // double-click) first carry out an analysis still waiting in the queue,
    // or one for a selection changed without a click. Nothing while a load
    // or an analysis runs; False then.
    bool Analysis_BringUpToDate();
    // The window closes: the list's events are no longer handled.
    void Class_Close() { List_Set(nullptr); }

    // The folder date of a package as the list writes it: the creation time of
    // the folder that holds its configuration file; "" when it cannot be read.
    static QString FolderDate_Text(const QString &configurationFile, QVariant *sortValue = nullptr);
    // The row key of a configuration file.
    static QString RowKey_Get(const QString &configurationFile);

protected:
    CControlMgr_lvwPanelSound(const PanelSoundPresenterTraits &traits, QObject *parent);

    bool Source_HasRecords() const override;
    void FillControlWithItems() override;
    void Selection_Report(const QStringList &selected) override;
    void Analyze_Begin() override;
    bool KeyDown_List(int &keyCode, int shift) override;
    void DblClick() override;
    // The menu (CControlMgr_lvwPanelSound_Menu.cpp).
    QMenu *Menu_Build(frmContextMenus &menus, const QStringList &selected, int count) override;
    bool Menu_Command_IsForAll(const frmContextMenus &menus, const QString &caption) const override;
    void Menu_Command(const frmContextMenus &menus, const QString &caption, const QStringList &selected,
                      int count) override;
    void MouseDown_End(int button) override;

private:
    // True when the entry with this caption is unavailable for count selected rows.
    bool MenuItem_IsUnavailable(const frmContextMenus &menus, const QString &caption, int count) const;

    const PanelSoundPresenterTraits &m_kind;
    // The keys the last analysis handed to the presenter.
    QStringList m_lastAnalysedKeys;
    bool m_analysedOnce = false;
    // The menu's captions after which the list leaves the focus to the window they open.
    QStringList m_menuCaptionsKeepingFocus;
};
