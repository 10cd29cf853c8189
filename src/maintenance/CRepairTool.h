#pragma once

#include "simconfig/IRepairTool.h"

#include <memory>

class CRepairPresentationManager;

// The repair tool of the aircraft, panel and sound repairs: one repair
// presenter per repair, filled from the caller's group.
class CRepairTool : public IRepairTool
{
public:
    CRepairTool();
    ~CRepairTool() override;

    int RepairItems_Analyze(const RepairToolGroup &group, CProgressBarEx *progressBar) override;
    bool RepairDialog_Show() override;
    int RepairItems_Fix(const QStringList &addonMasterKeys, const QStringList &addonDetailsKeys) override;

    CRepairPresentationManager &Presenter() { return *m_presenter; }

private:
    std::unique_ptr<CRepairPresentationManager> m_presenter;
};

// Makes the aircraft, panel and sound repairs use this tool.
void RepairTool_Install();
