/*
 * Assigns gauge, bitmap and sound files to the panels and sound sets of an add-on and finds those
 * sets again by key, folder or configuration file. Mapping stores the group's key in the file, and
 * the lookups for a file later turn that key back into the group. Clones keep their keys, so a key
 * stored in a file still leads to the matching copy.
 */
#include "plan/CPanelSoundMetaGroups.h"
#include "common/modTextCompare.h"

#include "addonmodel/CAddon_Item.h"
#include "plan/PlanGroupCollections.h"

namespace {


// File kinds a panel can take: bitmaps, gauges, DLLs, cabinets and XML gauges.
bool IsPanelKind(qint32 type) { return type == 9 || type == 11 || type == 22 || type == 24 || type == 25; }

// Shared by panels and sound sets, whose classes both have an sConfigurationFile. An empty path is
// refused first, since it would otherwise match a group that has no configuration file set.
template <class T> bool ConfigurationFileIn(const KeyedCollection<T> &collection, const QString &path)
{
    if (path.isEmpty())
        return false;
    for (const auto &e : collection)
        if (SameText(e.item->sConfigurationFile, path))
            return true;
    return false;
}

} // namespace

// --- panels ----------------------------------------------------------------------

std::shared_ptr<CPanel> CPanelMetaGroup::GetPanelForAddonItem(const CAddon_Item &item) const
{
    return item.IsMappedToPanel() ? plan_groups::ByKey(colPanelMetaGroup, item.lngKey_AssociatedPanel) : nullptr;
}

std::shared_ptr<CPanel> CPanelMetaGroup::GetPanelForPanelKey(qint32 lngPanelKey) const
{
    return lngPanelKey > 0 ? plan_groups::ByKey(colPanelMetaGroup, lngPanelKey) : nullptr;
}

void CPanelMetaGroup::MapAddonItemToPanelGroup(CAddon_Item &item) const
{
    const qint32 type = item.enumAddonFileType();
    // Files of other kinds leave with their panel key unchanged, as do files that no panel takes.
    if (!IsPanelKind(type))
        return;
    // With several panels the same gauge could be named by more than one of them, so matching by
    // name is tried only when there is a single panel to choose.
    const bool onlyOne = IsThereOnlyOnePanel();
    for (const auto &e : colPanelMetaGroup) {
        CPanel &panel = *e.item;
        bool takes = SameText(item.sZIPFolderEntry, panel.sZIPFolderEntry);
        // The folder test comes first and makes the name lookup unnecessary when it succeeds. Type
        // 9 has no second chance: it must lie in the panel's own folder.
        if (!takes && onlyOne && type != 9) {
            QStringList portions;
            takes = panel.Entry_Gauge_FilenameMatchesAGaugeEntryOrGaugeCollectionEntry(item, portions);
        }
        if (takes) {
            item.lngKey_AssociatedPanel = panel.lngKey;
            return;
        }
    }
}

std::shared_ptr<CPanelMetaGroup> CPanelMetaGroup::Clone() const
{
    auto c = std::make_shared<CPanelMetaGroup>();
    // Plain Add would put the copy under the next key, and files mapped to the old key could then
    // miss their panel.
    for (const auto &e : colPanelMetaGroup)
        plan_groups::AddKeepingKey(c->colPanelMetaGroup, std::shared_ptr<CPanel>(e.item->Clone()));
    return c;
}

void CPanelMetaGroup::Add(const std::shared_ptr<CPanel> &panel, qint32 &lngKey)
{
    plan_groups::Add(colPanelMetaGroup, panel, lngKey);
}

bool CPanelMetaGroup::SearchByZipFolderEntry(const QString &sZIPFolderEntry, std::shared_ptr<CPanel> &CPanelMatch) const
{
    auto match = plan_groups::ByZipFolderEntry(colPanelMetaGroup, sZIPFolderEntry);
    // On failure the caller's pointer keeps its former value, so the return value has to be tested
    // first.
    if (!match)
        return false;
    CPanelMatch = match;
    return true;
}

bool CPanelMetaGroup::SearchByConfigurationFile(const QString &sConfigurationFile) const
{
    return ConfigurationFileIn(colPanelMetaGroup, sConfigurationFile);
}

// --- sound sets -------------------------------------------------------------------

bool CSoundMetaGroup::SearchByConfigurationFile(const QString &sConfigurationFile) const
{
    return ConfigurationFileIn(colSoundMetaGroup, sConfigurationFile);
}

bool CSoundMetaGroup::SearchByZipFolderEntry(const QString &sZIPFolderEntry, std::shared_ptr<CSound> &CSoundMatch) const
{
    auto match = plan_groups::ByZipFolderEntry(colSoundMetaGroup, sZIPFolderEntry);
    if (!match)
        return false;
    CSoundMatch = match;
    return true;
}

std::shared_ptr<CSoundMetaGroup> CSoundMetaGroup::Clone() const
{
    auto c = std::make_shared<CSoundMetaGroup>();
    for (const auto &e : colSoundMetaGroup)
        plan_groups::AddKeepingKey(c->colSoundMetaGroup, std::shared_ptr<CSound>(e.item->Clone()));
    return c;
}

std::shared_ptr<CSound> CSoundMetaGroup::GetSoundForAddonItem(const CAddon_Item &item) const
{
    // The mapping test comes first, so an unmapped file gives null without a lookup of its key.
    return item.IsMappedToSound() ? plan_groups::ByKey(colSoundMetaGroup, item.lngKey_AssociatedSound) : nullptr;
}

std::shared_ptr<CSound> CSoundMetaGroup::GetSoundForSoundKey(qint32 lngSoundKey) const
{
    return plan_groups::ByKey(colSoundMetaGroup, lngSoundKey);
}

void CSoundMetaGroup::MapAddonItemToSoundGroup(CAddon_Item &item) const
{
    if (item.enumAddonFileType() != 18)
        return;
    for (const auto &e : colSoundMetaGroup) {
        const CSound &sound = *e.item;
        // Both tests are needed: a sound.cfg and a soundai.cfg in one folder make two sets with
        // the same folder entry, and only their audio entries tell which one uses the file. A .wav
        // file that no set names stays unmapped.
        if (SameText(item.sZIPFolderEntry, sound.sZIPFolderEntry) && sound.WAV_FilenameMatchesAWAVEntry(item.sName)) {
            item.lngKey_AssociatedSound = sound.lngKey;
            return;
        }
    }
}

void CSoundMetaGroup::Add(const std::shared_ptr<CSound> &sound, qint32 &lngKey)
{
    plan_groups::Add(colSoundMetaGroup, sound, lngKey);
}
