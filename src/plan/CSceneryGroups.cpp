/*
 * Keeps the scenery folders of an add-on, assigns files to them and exposes their library values
 * for layer prediction. Mapping stores the group's key in the file and flags the group as used.
 * The mission mapping passes over files that already belong to scenery, so the order of the two
 * affects the result. Layer prediction works on the groups themselves through borrowed pointers,
 * not on copies.
 */
#include "plan/CSceneryGroups.h"

#include "addonmodel/CAddon_Item.h"
#include "plan/PlanGroupCollections.h"

#include <optional>

namespace {

// The field reader that Search passes to plan_groups::Search; a new criterion needs a branch here,
// or it yields no value to compare.
std::optional<QString> SceneryField(const CSceneryGroup &g, int criterion)
{
    if (criterion == CSceneryMetaGroup::ByKey)
        return QString::number(g.lngKey);
    if (criterion == CSceneryMetaGroup::ByZipFolderEntry)
        return g.sZIPFolderEntry;
    return std::nullopt;
}

} // namespace

// The parameter list exists from the start, so a new group can be given parameters without a null
// check.
CSceneryGroup::CSceneryGroup() : colSceneryParameters(std::make_shared<QStringList>()) {}

std::shared_ptr<CSceneryGroup> CSceneryGroup::Clone() const
{
    auto c = std::make_shared<CSceneryGroup>();
    // Copies the inherited part as a whole: library flag, area and layer. A value added to the
    // base class comes along by itself, while the members below must be listed singly.
    static_cast<SceneryGroupLayerValues &>(*c) = *this;
    c->lngKey = lngKey;
    c->sZIPFolderEntry = sZIPFolderEntry;
    c->enumSceneryInstallationMethod = enumSceneryInstallationMethod;
    c->sSceneryDefaultFolder = sSceneryDefaultFolder;
    c->sSceneryLibraryTitle = sSceneryLibraryTitle;
    // Replaces the list made by the constructor with the original's own, so a parameter added
    // through the clone also appears in the original.
    c->colSceneryParameters = colSceneryParameters;
    c->boolActivateSceneryLibraryEntry = boolActivateSceneryLibraryEntry;
    c->boolAtLeastOneAddonItemIsMappedToThisGroup = boolAtLeastOneAddonItemIsMappedToThisGroup;
    c->imageSceneryPicture = imageSceneryPicture;
    c->sSceneryPictureFile = sSceneryPictureFile;
    c->lngSceneryPicture_AssociatedAddonItemKey = lngSceneryPicture_AssociatedAddonItemKey;
    c->boolHaveBestSceneryPicture = boolHaveBestSceneryPicture;
    c->enumSelectedPictureFileType = enumSelectedPictureFileType;
    c->boolInstallGroupFiles = boolInstallGroupFiles;
    return c;
}

void CSceneryMetaGroup::Add(const std::shared_ptr<CSceneryGroup> &group, bool boolAddUniquely, qint32 &lngKey)
{
    if (!group)
        return;
    if (boolAddUniquely) {
        std::shared_ptr<CSceneryGroup> match;
        QStringList matches;
        if (Search(ByZipFolderEntry, *group, true, 0, match, matches)) {
            // The group already held for this folder stands in for the new one, which is dropped.
            lngKey = match->lngKey;
            return;
        }
    }
    plan_groups::Add(colSceneryMetaGroup, group, lngKey);
}

bool CSceneryMetaGroup::AtLeastOneAddonItemIsMappedToASceneryGroup() const
{
    return plan_groups::AnyMapped(colSceneryMetaGroup);
}

std::shared_ptr<CSceneryMetaGroup> CSceneryMetaGroup::Clone() const
{
    auto c = std::make_shared<CSceneryMetaGroup>();
    for (const auto &e : colSceneryMetaGroup) {
        // Add requires a variable for the key it hands out, but nothing here uses the value.
        qint32 key = 0;
        c->Add(e.item->Clone(), false, key);
    }
    return c;
}

std::shared_ptr<CSceneryGroup> CSceneryMetaGroup::GetSceneryGroupForSceneryKey(qint32 lngSceneryKey) const
{
    return plan_groups::ByKey(colSceneryMetaGroup, lngSceneryKey);
}

qint32 CSceneryMetaGroup::MapAddonItemToSceneryGroup(CAddon_Item &item) const
{
    std::shared_ptr<CSceneryGroup> group;
    for (const auto &e : colSceneryMetaGroup) {
        // The whole folder entry must match, case ignored; a file in a subfolder does not match
        // its parent's group.
        if (e.item->sZIPFolderEntry.compare(item.sZIPFolderEntry, Qt::CaseInsensitive) == 0) {
            group = e.item;
            break;
        }
    }
    // A sole scenery takes files from other folders too: with only "Scenery\" planned, a file in
    // "Texture\" goes to it. With two groups the same file gives 0 and its key stays as it was.
    if (!group && IsThereOnlyOneScenery())
        group = colSceneryMetaGroup.At(0);
    if (!group)
        return 0;
    item.lngKey_AssociatedSceneryGroup = group->lngKey;
    group->boolAtLeastOneAddonItemIsMappedToThisGroup = true;
    return group->lngKey;
}

bool CSceneryMetaGroup::Search(int criterion, const CSceneryGroup &templateGroup, bool boolStopAtFirstMatch,
                               qint32 lngKeyToIgnore, std::shared_ptr<CSceneryGroup> &groupOfMatch,
                               QStringList &sarrayMatches) const
{
    return plan_groups::Search(colSceneryMetaGroup, criterion, templateGroup, boolStopAtFirstMatch, lngKeyToIgnore,
                               groupOfMatch, sarrayMatches, SceneryField);
}

// The pointers are borrowed: they stay valid only while the groups are alive, so the list should
// not outlast the collection. Values written through them land directly in the groups.
QList<SceneryGroupLayerValues *> CSceneryMetaGroup::LayerValues() const
{
    QList<SceneryGroupLayerValues *> list;
    for (const auto &e : colSceneryMetaGroup)
        list.append(e.item.get());
    return list;
}
