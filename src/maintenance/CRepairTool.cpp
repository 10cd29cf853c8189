/*
 * Adapts one repair presenter to the repair tool interface. The caller's group is copied item by
 * item into the presenter's own group and searched; the dialog and the copying then work on that
 * same group, so the search has to come first. Each request to the installed factory yields a new
 * tool with its own presenter.
 */
#include "maintenance/CRepairTool.h"

#include "maintenance/CRepairPresentationManager.h"

CRepairTool::CRepairTool() : m_presenter(std::make_unique<CRepairPresentationManager>()) {}

// Defined where the presenter's type is complete, which the unique_ptr needs to delete it.
CRepairTool::~CRepairTool() = default;

int CRepairTool::RepairItems_Analyze(const RepairToolGroup &group, CProgressBarEx *progressBar)
{
    CRepairPresentationManager &presenter = *m_presenter;
    presenter.CProgressBarEx = progressBar;
    presenter.CRepairItemGroup.sGroupName = group.sGroupName;
    presenter.CRepairItemGroup.enumAddonItemCategory = group.enumAddonItemCategory;
    for (const RepairToolItem &given : group.colRepairItems) {
        auto item = std::make_shared<CRepairItem>();
        item->sName = given.sName;
        item->sFolder_Installation = given.sFolder_Installation;
        item->colFoldersToSearch = given.colFoldersToSearch;
        item->sFormOf = given.sFormOf;
        qint32 key = 0;
        presenter.CRepairItemGroup.Add(item, false, key);
    }
    return presenter.RepairItems_Analyze();
}

bool CRepairTool::RepairDialog_Show()
{
    return m_presenter->RepairDialog_Show();
}

int CRepairTool::RepairItems_Fix(const QStringList &addonMasterKeys, const QStringList &addonDetailsKeys)
{
    return m_presenter->RepairItems_Fix(addonMasterKeys, addonDetailsKeys);
}

void RepairTool_Install()
{
    RepairTool_SetFactory([] { return std::make_unique<CRepairTool>(); });
}
