#pragma once

#include "ui/CListManagerFrame.h"

#include <QPointer>

class CFSCFGFilesPresentationMgr;

// The configuration manager's list of the simulator's configuration files:
// Name, Date (last write) and the hidden Order (the file's key, 1 for the
// primary file). The primary file's row is ticked and no other; ticking
// another row is the Switch To command, after which the tick returns to
// the primary row. Several rows may be selected; every selection is
// reported to the presenter, whose buttons follow the menu's rules.
class CControlMgr_lvwFSCFGFiles : public CListManagerFrame
{
    Q_OBJECT
public:
    explicit CControlMgr_lvwFSCFGFiles(QObject *parent = nullptr);
    ~CControlMgr_lvwFSCFGFiles() override;

    QPointer<::CFSCFGFilesPresentationMgr> CFSCFGFilesPresentationMgr;

    // The menu captions; the presenter's buttons are enabled by the same rules.
    const QString sSWITCHTO = QStringLiteral("&Switch To");
    const QString sUSEONCE = QStringLiteral("&Use Once");
    const QString sNEW = QStringLiteral("&New");
    const QString sREMOVE = QStringLiteral("R&emove");
    const QString sRENAME = QStringLiteral("&Rename");
    const QString sOPEN = QStringLiteral("&Open");
    const QString sEXPLOREFOLDER = QStringLiteral("E&xplore Folder");
    const QString sREPORT = QStringLiteral("Report");

    void lvwFSCFGFiles_Set(ListView *list) { List_Set(list); }
    void lvwFSCFGFiles_Rebuild(bool boolRestoreCurrentSelectionsAfterRebuild)
    {
        Rebuild(boolRestoreCurrentSelectionsAfterRebuild);
    }
    void lvwFSCFGFiles_RestorePreviousSelections(const QStringList &saved) { RestorePreviousSelections(saved); }
    void lvwFSCFGFiles_Analyze() { Analyze(); }
    void mlvwFSCFGFiles_Click() { Click(); }

    // True when the entry of that caption is disabled for this many
    // selected rows.
    bool MenuItem_SetDisableStatus(const QString &sMenuItemName, qint32 lngItems_Selected_Total) const;

    // Puts the tick back on the primary row alone.
    void Checks_Reset();

protected:
    bool Source_HasRecords() const override;
    void FillControlWithItems() override;
    void Selection_Report(const QStringList &selected) override;
    void Menu_Items_Add(frmContextMenus &menus, qint16 &index, const QStringList &selected, int count) override;
    bool Menu_Command_IsForAll(const frmContextMenus &menus, const QString &caption) const override;
    void Menu_Command(const frmContextMenus &menus, const QString &caption, const QStringList &selected,
                      int count) override;
    bool KeyDown_List(int &keyCode, int shift) override;
    void DblClick() override;
    void ItemCheck(ListItem *item) override;
};
