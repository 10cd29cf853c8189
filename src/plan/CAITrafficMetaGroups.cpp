/*
 * Holds an add-on's airport files and flight-plan sources in two keyed collections of the same
 * shape. Lookup and adding go through the shared plan_groups helpers, while cloning runs through
 * CloneInto. A cloned group shares no source object with its original.
 */
#include "plan/CAITrafficMetaGroups.h"

#include "plan/PlanGroupCollections.h"

namespace {

void CloneInto(const KeyedCollection<CAITrafficSource> &from, KeyedCollection<CAITrafficSource> &to)
{
    // Each source copies itself through its virtual Clone, so its concrete type survives. Add
    // takes the key by reference, hence the local variable, which is dropped after each pass.
    for (const auto &e : from) {
        qint32 key = 0;
        plan_groups::Add(to, e.item->Clone(), key);
    }
}

} // namespace

std::shared_ptr<CAITrafficSource> CAFCADMetaGroup::GetAFCADForAFCADKey(qint32 lngKey) const
{
    return plan_groups::ByKey(colAFCADMetaGroup, lngKey);
}

void CAFCADMetaGroup::Add(const std::shared_ptr<CAITrafficSource> &source, qint32 &lngKey)
{
    plan_groups::Add(colAFCADMetaGroup, source, lngKey);
}

std::shared_ptr<CAFCADMetaGroup> CAFCADMetaGroup::Clone() const
{
    auto c = std::make_shared<CAFCADMetaGroup>();
    CloneInto(colAFCADMetaGroup, c->colAFCADMetaGroup);
    return c;
}

std::shared_ptr<CAITrafficSource> CTrafficToolsMetaGroup::GetTrafficToolsForTrafficToolsKey(qint32 lngKey) const
{
    return plan_groups::ByKey(colTrafficToolsMetaGroup, lngKey);
}

void CTrafficToolsMetaGroup::Add(const std::shared_ptr<CAITrafficSource> &source, qint32 &lngKey)
{
    plan_groups::Add(colTrafficToolsMetaGroup, source, lngKey);
}

std::shared_ptr<CTrafficToolsMetaGroup> CTrafficToolsMetaGroup::Clone() const
{
    auto c = std::make_shared<CTrafficToolsMetaGroup>();
    CloneInto(colTrafficToolsMetaGroup, c->colTrafficToolsMetaGroup);
    return c;
}
