#pragma once

#include "maintenance/CRepairItem.h"
#include "ui/CListManagerFrame.h"

#include <QPointer>

class CRepairPresentationManager;

// The repair window's candidate list: one row per same-named file found for
// the item selected in the tree, with its folder, date, size and position
// ("Order", also the row's key), and a check mark on the find the repair
// copies. One row may be selected and at most one is checked: checking a
// row makes it the item's choice. There is no selection analysis.
class CControlMgr_lvwRepairItems : public CListManagerFrame
{
    Q_OBJECT
public:
    explicit CControlMgr_lvwRepairItems(QObject *parent = nullptr);
    ~CControlMgr_lvwRepairItems() override;

    QPointer<::CRepairPresentationManager> CRepairPresentationManager;

    // Checks and selects the row of the item's newest find (or, without
    // boolSelectCalculatedBestItem, of its current choice) as the only
    // checked row; with boolResetUserSelectedBestMatchStatus the newest find
    // becomes the choice again.
    void Item_Best_Select(bool boolSelectCalculatedBestItem, bool boolResetUserSelectedBestMatchStatus);
    void lvwRepairItems_RestorePreviousSelections(const QStringList &saved) { RestorePreviousSelections(saved); }
    void lvwRepairItems_Rebuild(bool boolRestoreCurrentSelectionsAfterRebuild)
    {
        Rebuild(boolRestoreCurrentSelectionsAfterRebuild);
    }
    void lvwRepairItems_Set(ListView *list) { List_Set(list); }

    bool Form_InterfaceElementsFree(bool showDebugInformation = false) const override;

    // The repair item whose finds are listed (the tree's selected item).
    CRepairItemPtr Item_Current() const;
    // The full path of find n of the current item; "" when there is none.
    QString Item_FilePath_Get(const QString &orderKey) const;

    // The list's own commands and events, public for the tests that play the
    // user's part.
    void ItemCheck(ListItem *item) override;
    void DblClick() override;

protected:
    bool Source_HasRecords() const override;
    void FillControlWithItems() override;
    void Selection_Report(const QStringList &) override {}
    QMenu *Menu_Build(frmContextMenus &menus, const QStringList &selected, int count) override;
    void Menu_Command(const frmContextMenus &menus, const QString &caption, const QStringList &selected,
                      int count) override;
    void MouseDown_End(int button) override;

private:
    QStringList Items_Paths_Get(const QStringList &selected) const;
    void Items_Open(const QStringList &selected, qint16 method);
    void Item_CheckOnly(int orderKey);
};
