/*
 * Keeps the mission folders of an add-on and decides which files belong to them. Mapping writes on
 * both sides: the file receives the group's key and the group is flagged as used, which a const
 * method can do because the groups are reached through shared pointers. It has to run after the
 * traffic, sound, panel, aircraft and scenery mapping, whose claims it respects.
 */
#include "plan/CMissionGroups.h"

#include "addonmodel/CAddon_Item.h"
#include "plan/PlanGroupCollections.h"

#include <optional>

namespace {

// Gives plan_groups::Search the text to compare for a criterion. A key becomes decimal text, so 12
// gives "12"; an unknown criterion gives no value, which stays distinct from an empty folder
// entry.
std::optional<QString> MissionField(const CMissionGroup &g, int criterion)
{
    if (criterion == CMissionsMetaGroup::ByKey)
        return QString::number(g.lngKey);
    if (criterion == CMissionsMetaGroup::ByZipFolderEntry)
        return g.sZIPFolderEntry;
    return std::nullopt;
}

} // namespace

std::shared_ptr<CMissionGroup> CMissionGroup::Clone() const
{
    // Fields are copied one by one, so a field added to the class needs a line here or clones keep
    // its default.
    auto c = std::make_shared<CMissionGroup>();
    c->lngKey = lngKey;
    c->sZIPFolderEntry = sZIPFolderEntry;
    c->lngKeyAssociatedZip = lngKeyAssociatedZip;
    c->sMissionDefaultFolder = sMissionDefaultFolder;
    c->enumMissionInstallationMethod = enumMissionInstallationMethod;
    c->boolAtLeastOneAddonItemIsMappedToThisGroup = boolAtLeastOneAddonItemIsMappedToThisGroup;
    c->imageAircraftPicture = imageAircraftPicture;
    c->sAircraftPictureFile = sAircraftPictureFile;
    c->lngAircraftPicture_AssociatedAddonItemKey = lngAircraftPicture_AssociatedAddonItemKey;
    c->boolHaveBestAircraftPicture = boolHaveBestAircraftPicture;
    c->boolInstallGroupFiles = boolInstallGroupFiles;
    return c;
}

bool CMissionsMetaGroup::AtLeastOneAddonItemIsMappedToAMissionGroup() const
{
    return plan_groups::AnyMapped(colMissionMetaGroup);
}

std::shared_ptr<CMissionGroup> CMissionsMetaGroup::GetMissionGroupForMissionKey(qint32 lngMissionKey) const
{
    return plan_groups::ByKey(colMissionMetaGroup, lngMissionKey);
}

qint32 CMissionsMetaGroup::MapAddonItemToMissionGroup(CAddon_Item &item) const
{
    if (item.IsMappedToTrafficToolsGroup() || item.IsMappedToSound() || item.IsMappedToPanel()
        || item.IsMappedToAircraft() || item.IsMappedToSceneryGroup())
        return 0;
    qint32 result = 0;
    for (const auto &e : colMissionMetaGroup) {
        CMissionGroup &group = *e.item;
        // Two archives can hold folders of the same name, so the prefix test alone would not be
        // enough.
        if (group.lngKeyAssociatedZip != item.lngKey_AssociatedZip)
            continue;
        // The mission's folder or a folder below it; a folder that merely
        // holds the mission's name further down ("Other\Tour\") is not.
        if (!item.sZIPFolderEntry.startsWith(group.sZIPFolderEntry, Qt::CaseInsensitive))
            continue;
        // The loop goes on after a match, so a later group overrides an earlier one: with "Tour\"
        // under key 1 and "Tour\Night\" under key 2, a file in "Tour\Night\" ends up with 2.
        item.lngKey_AssociatedMissionsGroup = group.lngKey;
        result = group.lngKey;
        group.boolAtLeastOneAddonItemIsMappedToThisGroup = true;
        // The check at the top does not look at AFCAD, document or texture keys, so a mission
        // takes such files over.
        item.lngKey_AssociatedAircraftGroup = 0;
        item.lngKey_AssociatedAFCADGroup = 0;
        item.lngKey_AssociatedDocumentGroup = 0;
        item.lngKey_AssociatedPanel = 0;
        item.lngKey_AssociatedSceneryGroup = 0;
        item.lngKey_AssociatedSound = 0;
        item.lngKey_AssociatedTextureGroup = 0;
        item.lngKey_AssociatedTrafficToolsGroup = 0;
    }
    return result;
}

void CMissionsMetaGroup::Add(const std::shared_ptr<CMissionGroup> &group, bool boolAddUniquely, qint32 &lngKey)
{
    if (!group)
        return;
    if (boolAddUniquely) {
        std::shared_ptr<CMissionGroup> match;
        QStringList matches;
        if (Search(ByZipFolderEntry, *group, true, 0, match, matches)) {
            // The caller's group is not stored in this case; further work has to go through the
            // group with the returned key.
            lngKey = match->lngKey;
            return;
        }
    }
    plan_groups::Add(colMissionMetaGroup, group, lngKey);
}

std::shared_ptr<CMissionsMetaGroup> CMissionsMetaGroup::Clone() const
{
    auto c = std::make_shared<CMissionsMetaGroup>();
    for (const auto &e : colMissionMetaGroup) {
        qint32 key = 0;
        c->Add(e.item->Clone(), false, key);
    }
    return c;
}

bool CMissionsMetaGroup::Search(int criterion, const CMissionGroup &templateGroup, bool boolStopAtFirstMatch,
                                qint32 lngKeyToIgnore, std::shared_ptr<CMissionGroup> &groupOfMatch,
                                QStringList &sarrayMatches) const
{
    return plan_groups::Search(colMissionMetaGroup, criterion, templateGroup, boolStopAtFirstMatch, lngKeyToIgnore,
                               groupOfMatch, sarrayMatches, MissionField);
}
