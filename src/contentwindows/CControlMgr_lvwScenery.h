#pragma once

#include "simconfig/CSceneryCfgItem.h"
#include "ui/CListManagerFrame.h"

#include <QDateTime>
#include <QPointer>

#include <vector>

class CSceneryPresentationManager;

// The Edit Scenery window's list of areas: one row per area of the library
// that passes the search bar, with Title, Priority (1 = top), Folder Date and
// the hidden Order (the area's key), a check box that switches the area on
// and off, and the prebuilt "Edit Scenery" menu. Several rows may be
// selected; every selection is reported to the presenter.
//
// Rows carry a key of their own, the area's folder (Local, else Remote, in
// lower case, "|2" for a repeat), so that a reload of scenery.cfg selects
// the same areas again although it numbers them anew.
class CControlMgr_lvwScenery : public CListManagerFrame
{
    Q_OBJECT
public:
    explicit CControlMgr_lvwScenery(QObject *parent = nullptr);
    ~CControlMgr_lvwScenery() override;

    QPointer<::CSceneryPresentationManager> CSceneryPresentationManager;
    // Whether the one selected area is recorded in the add-on database; the
    // menu uses it. Every refill resets it.
    bool boolAddonIsInDatabase = false;

    void lvwScenery_Set(ListView *list) { List_Set(list); }
    void lvwScenery_Rebuild(bool boolRestoreCurrentSelectionsAfterRebuild) { Rebuild(boolRestoreCurrentSelectionsAfterRebuild); }
    void lvwScenery_RestorePreviousSelections(const QStringList &saved) { RestorePreviousSelections(saved); }
    void lvwScenery_Analyze() { Analyze(); }
    void mlvwScenery_Click() { Click(); }
    // Writes into the one selected row (nothing with another selection).
    void lvwScenery_UpdateSelectedRow_SceneryTitle(const QString &sNewValue);
    void lvwScenery_UpdateSelectedRow_SceneryActive(bool boolSceneryActive);
    // After a move, which changes priorities only: writes each row's new
    // priority and sorts the rows again, as a refill would show them, without
    // reading every area's folder again. Given the areas whose layers changed,
    // only their rows are looked at. False when the rows are not the
    // library's areas one to one (a search shows some): then only a refill
    // draws the list right.
    bool lvwScenery_Priorities_Refresh(const QList<CSceneryCfgItemPtr> &changedAreas = {});
    // Before the library renumbers its areas (a save, which reads the file
    // again): which row shows which area. The next refill then takes each
    // row again for the area it showed, now under its new number, where the
    // row's key is the area's, and writes only what differs; the list ends
    // as a refill from empty ends.
    void lvwScenery_Rows_Remember();
    // Right after the renumbering: the rows remembered are kept by the
    // areas' new numbers, and the areas themselves let go.
    void lvwScenery_Rows_Renumbered();
    // True when the menu entry with that caption is to be disabled for
    // the selection; the presenter's area buttons follow the same rules.
    bool MenuItem_SetDisableStatus(const frmContextMenus &menus, const QString &sMenuItemName,
                                   const QStringList &sarrayItems_Selected, qint32 lngItems_Selected_Total) const;
    // The same rule for the entry named by its caption member
    // ("smnuSceneryMoveUp"), without looking up any caption.
    bool MenuEntry_IsDisabled(const char *captionMember, qint32 lngItems_Selected_Total) const;
    void Class_Close() {}

    bool Form_InterfaceElementsFree(bool showDebugInformation = false) const override;

    // The row key of an area, before a repeat's suffix.
    static QString RowKey_Get(const CSceneryCfgItem &area);
    // Whether a key is the area's row key (RowKey_Get), without making it.
    static bool RowKey_Is(const QString &rowKey, const CSceneryCfgItem &area);
    // The creation time of the area's own folder; False (and an empty cell)
    // when it has no Local path or the time cannot be read.
    static bool FolderDate_Get(const CSceneryCfgItem &area, QDateTime &created);

protected:
    bool Source_HasRecords() const override;
    void FillControlWithItems() override;
    void Selection_Report(const QStringList &selected) override;
    void Analyze_Begin() override;
    void Rebuild_End() override;
    QMenu *Menu_Build(frmContextMenus &menus, const QStringList &selected, int count) override;
    bool Menu_Command_IsForAll(const frmContextMenus &menus, const QString &caption) const override;
    void Menu_Command(const frmContextMenus &menus, const QString &caption, const QStringList &selected,
                      int count) override;
    bool KeyDown_List(int &keyCode, int shift) override;
    void MouseDown_End(int button) override;
    void DblClick() override;
    void ItemCheck(ListItem *item) override;

private:
    CSceneryCfgItemsPtr areas() const;
    // The row positions remembered by lvwScenery_Rows_Remember, by the
    // areas' keys now (-1: none; keys up to areaCount, 0: every key);
    // empty when nothing is remembered.
    std::vector<int> Rows_Remembered_ByKey(int areaCount) const;
    QList<CSceneryCfgItemPtr> m_rowAreas; // by row position
    std::vector<int> m_rowsByKey;          // the same, once renumbered
    void Folder_Explore_Selected();
};
