#pragma once

// A repair tool that finds nothing: every file stays missing, and it tells
// the first as the real tool tells what it leaves (RepairFailures_Tell), in a
// box of its own unless a batch gathers it.

#include "simconfig/IRepairTool.h"

class LosingRepairTool : public IRepairTool
{
  public:
    int RepairItems_Analyze(const RepairToolGroup &group, CProgressBarEx *) override
    {
        m_group = group;
        return group.colRepairItems.isEmpty() ? 0 : 1;
    }
    bool RepairDialog_Show() override { return true; }
    int RepairItems_Fix(const QStringList &, const QStringList &) override
    {
        RepairToolFailures left;
        const RepairToolItem &first = m_group.colRepairItems.first();
        left.notFound.append(first.sFolder_Installation + first.sName);
        RepairFailures_Tell(m_group.sGroupName, left);
        return 0;
    }

  private:
    RepairToolGroup m_group;
};
