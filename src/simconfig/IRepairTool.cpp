#include "simconfig/IRepairTool.h"

namespace {
RepairToolFactory &factorySlot()
{
    static RepairToolFactory factory;
    return factory;
}
} // namespace

void RepairTool_SetFactory(RepairToolFactory factory)
{
    factorySlot() = std::move(factory);
}

std::unique_ptr<IRepairTool> RepairTool_Create()
{
    if (!factorySlot())
        return nullptr;
    return factorySlot()();
}
