/*
 * Reads the aircraft sections of a configuration file into a group and works out which aircraft an
 * add-on file belongs to. A group is given its file by Initialize and filled by LoadAircraftGroup;
 * the meta group then holds the groups of one add-on. Mapping walks groups and aircraft until one
 * accepts the file, then writes the group key and aircraft key into the item, and the lookups at
 * the end turn those keys back into objects. A match also records the file's archive folder in the
 * aircraft, which later folder searches rely on.
 */
#include "plan/CAircraftGroups.h"
#include "common/modTextCompare.h"

#include "addonmodel/CAddon_Item.h"
#include "common/modAircraftPaths.h"
#include "common/modArrays.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/PlanGroupCollections.h"

namespace {


// The aircraft folder's name of an archive folder: its innermost folder once
// a trailing model, panel, sound or texture folder is set aside; "" at the
// top level.
QString AircraftFolderName(const QString &entry) { return AircraftPath_Part_Get(entry, 1, true); }

// Returns true only if there is at least one aircraft and all hold the same text, which is then in
// value. After a mismatch value still holds the first aircraft's text, so it may be used only when
// the result is true. The comparison is exact: "Panel" and "panel" differ.
bool AllSame(const KeyedCollection<CAircraft> &aircraft, QString CAircraft::*field, QString &value)
{
    value.clear();
    if (aircraft.IsEmpty())
        return false;
    value = aircraft.At(0).get()->*field;
    for (const auto &e : aircraft)
        if (e.item.get()->*field != value)
            return false;
    return true;
}

} // namespace

// --- one aircraft configuration file ---------------------------------------------

bool CAircraftGroup::Aircraft_AllUseSamePanel(QString &sPanel) const
{
    return AllSame(m_colAircraftGroup, &CAircraft::sPanel, sPanel);
}

bool CAircraftGroup::Aircraft_AllUseSameSound(QString &sSound) const
{
    return AllSame(m_colAircraftGroup, &CAircraft::sSound, sSound);
}

// The first aircraft that fits wins, and the output is left as it was when none does. A partial
// match asks whether the searched entry contains the aircraft's own folder, not the other way
// round, so a file deeper down still finds its aircraft.
bool CAircraftGroup::SearchByZipFolderEntry(const QString &sEntry, bool boolAllowPartialMatch,
                                            std::shared_ptr<CAircraft> &CAircraftOfMatch) const
{
    // Without this an empty entry would equal the empty folder of an aircraft at the archive's top
    // level and be taken for a match.
    if (sEntry.isEmpty())
        return false;
    for (const auto &e : m_colAircraftGroup) {
        const QString &own = e.item->sZIPFolderEntry;
        const bool match = boolAllowPartialMatch ? sEntry.contains(own, Qt::CaseInsensitive) : SameText(own, sEntry);
        if (match) {
            CAircraftOfMatch = e.item;
            return true;
        }
    }
    return false;
}

// Finds the default folder that goes with an archive folder, whichever part of an aircraft that
// folder was recorded for. It depends on Aircraft_Matches having filled in the model, panel, sound
// and texture entries.
bool CAircraftGroup::SearchForPossibleZipFolderEntryMatch(const QString &sEntry, QString &sDefaultFolderOfMatch) const
{
    // Entries for which no file has been mapped yet can be empty, and an empty search would match
    // the first of them.
    if (sEntry.isEmpty())
        return false;
    for (const auto &e : m_colAircraftGroup) {
        const CAircraft &a = *e.item;
        // The order of the pairs decides ties: if the aircraft and its panel came from the same
        // archive folder, the aircraft's own default folder is returned.
        const std::pair<const QString *, const QString *> pairs[] = {
            {&a.sZIPFolderEntry, &a.sAircraftDefaultFolder},
            {&a.sZipFolderEntryModel, &a.sAircraftModelDefaultFolder},
            {&a.sZipFolderEntryPanel, &a.sAircraftPanelDefaultFolder},
            {&a.sZipFolderEntrySound, &a.sAircraftSoundDefaultFolder},
            {&a.sZipFolderEntryTexture, &a.sAircraftTextureDefaultFolder},
        };
        for (const auto &[entry, folder] : pairs) {
            if (SameText(sEntry, *entry)) {
                sDefaultFolderOfMatch = *folder;
                return true;
            }
        }
    }
    return false;
}

std::shared_ptr<CAircraftGroup> CAircraftGroup::Clone() const
{
    auto c = std::make_shared<CAircraftGroup>();
    c->lngKey = lngKey;
    c->m_sConfigurationFile = m_sConfigurationFile;
    c->sZIPFolderEntry = sZIPFolderEntry;
    // Each aircraft is cloned and filed under the key it already has, so the aircraft keys stored
    // in add-on items also fit the copy.
    for (const auto &e : m_colAircraftGroup)
        c->m_colAircraftGroup.Add(QString::number(e.item->lngKey), std::shared_ptr<CAircraft>(e.item->Clone()));
    return c;
}

QString CAircraftGroup::Error_GetDescription() const
{
    switch (m_intErrorCode) {
    case ErrNone:
        return QString();
    case ErrNoFile:
        return QStringLiteral("No target aircraft configuration file was provided for the operation.");
    case ErrFileMissing:
        return QStringLiteral("A valid target aircraft configuration file name was provied for the operation but it "
                              "was not found.");
    case ErrHeaders:
        return QStringLiteral("An error occured processing one or more aircraft section headers.");
    default:
        return QStringLiteral("An unknown error occured in CAircraftGroup.");
    }
}

// Only checks the name and keeps it; the aircraft are read by a later LoadAircraftGroup. The name
// is stored only if the file exists, and the outcome is left in the error code.
void CAircraftGroup::Initialize(const QString &sConfigurationFile)
{
    if (sConfigurationFile.isEmpty()) {
        m_intErrorCode = ErrNoFile;
    } else if (File_Exists(sConfigurationFile)) {
        m_intErrorCode = ErrNone;
        m_sConfigurationFile = sConfigurationFile;
    } else {
        m_intErrorCode = ErrFileMissing;
    }
}

// Set sZIPFolderEntry before calling this, because it is copied into each aircraft as it is
// created. The file is looked for again here, as it can vanish after Initialize.
void CAircraftGroup::LoadAircraftGroup()
{
    if (m_sConfigurationFile.isEmpty()) {
        m_intErrorCode = ErrNoFile;
        return;
    }
    if (!File_Exists(m_sConfigurationFile)) {
        m_intErrorCode = ErrFileMissing;
        return;
    }
    // The old aircraft go only once the file is known to exist. A missing file therefore leaves
    // them in place, while a failure in the headers below leaves the group empty.
    m_colAircraftGroup.Clear();

    // This aircraft only serves to read the headers and is never added to the group. The error
    // code is tested after each of the two steps, so a failed first step is not built upon.
    CAircraft probe;
    probe.sConfigurationFile = m_sConfigurationFile;
    probe.Headers_LoadAll();
    if (probe.intErrorCode != 0) {
        m_intErrorCode = ErrHeaders;
        return;
    }
    QStringList headers;
    probe.Headers_ReturnOnlyAircraftHeaders(headers);
    if (probe.intErrorCode != 0) {
        m_intErrorCode = ErrHeaders;
        return;
    }
    for (qsizetype i = 0; i < headers.size(); ++i) {
        if (headers.at(i).isEmpty())
            continue;
        auto aircraft = std::make_shared<CAircraft>();
        aircraft->sConfigurationFile = m_sConfigurationFile;
        aircraft->sHeader = headers.at(i);
        aircraft->sZIPFolderEntry = sZIPFolderEntry;
        aircraft->Load(false);
        // A header with nothing under it makes no aircraft, but it still uses up its number.
        if (aircraft->IsHeaderSectionEmpty())
            continue;
        // The key is the header's position counted from 1, not the number of aircraft so far. With
        // three headers, the second of them empty, the keys are 1 and 3, so a key must not be used
        // as an index. Starting at 1 matters because the lookups reject anything lower.
        aircraft->lngKey = qint32(i + 1);
        m_colAircraftGroup.Add(QString::number(i + 1), aircraft);
    }
}

// --- the aircraft groups of an add-on ---------------------------------------------

bool CAircraftMetaGroup::GetAllDefaultAircraftPanelAndSoundFolders(QStringList &sarrayPanelFolders,
                                                                   QStringList &sarraySoundFolders) const
{
    // Both lists start with one empty text, so their size does not tell whether a folder was
    // found; the return value does. It is true as soon as either kind has a folder, even if the
    // other has none.
    sarrayPanelFolders = QStringList{QString()};
    sarraySoundFolders = QStringList{QString()};
    bool any = false;
    for (const auto &g : colAircraftMetaGroup) {
        for (const auto &e : g.item->colAircraftGroup()) {
            if (!e.item->sAircraftPanelDefaultFolder.isEmpty()) {
                Array_Item_AppendUnique(e.item->sAircraftPanelDefaultFolder, sarrayPanelFolders);
                any = true;
            }
            if (!e.item->sAircraftSoundDefaultFolder.isEmpty()) {
                Array_Item_AppendUnique(e.item->sAircraftSoundDefaultFolder, sarraySoundFolders);
                any = true;
            }
        }
    }
    return any;
}

bool CAircraftMetaGroup::IsThereOnlyOneAircraft() const
{
    // The group count is tested first, so At(0) is reached only when there is a group.
    return colAircraftMetaGroup.Count() == 1 && colAircraftMetaGroup.At(0)->colAircraftGroup().Count() == 1;
}

bool CAircraftMetaGroup::SearchByZipFolderEntry(const QString &sEntry, bool boolAllowPartialMatch,
                                                std::shared_ptr<CAircraftGroup> &CAircraftGroupOfMatch) const
{
    if (sEntry.isEmpty())
        return false;
    for (const auto &e : colAircraftMetaGroup) {
        const QString &own = e.item->sZIPFolderEntry;
        const bool match = boolAllowPartialMatch ? sEntry.contains(own, Qt::CaseInsensitive) : SameText(own, sEntry);
        if (match) {
            CAircraftGroupOfMatch = e.item;
            return true;
        }
    }
    return false;
}

// The fallback for a file whose archive folder does not point to the aircraft: it is accepted only
// where the choice is plain. A file in a folder must be of type 36 or 37, not yet mapped, and the
// one panel or the one sound group of the add-on, with the aircraft agreeing on which they use.
bool CAircraftMetaGroup::AircraftGroup_AcceptsAddonItemByDefault(CAddon_Item &item, const CAircraftGroup &group,
                                                                 const CPanelMetaGroup &panels,
                                                                 const CSoundMetaGroup &sounds) const
{
    const qint32 type = item.enumAddonFileType();
    const qint32 aircraftInGroup = qint32(group.colAircraftGroup().Count());
    if (!item.sZIPFolderEntry.isEmpty()) {
        // Filled by the two calls below but not used; only their true or false matters here.
        QString same;
        if (type == 36) {
            const bool onePanel = panels.IsThereOnlyOnePanel() && !item.IsMappedToAircraft();
            return onePanel && (group.Aircraft_AllUseSamePanel(same) || aircraftInGroup == 1);
        }
        if (type == 37)
            return sounds.colSoundMetaGroup.Count() == 1 && !item.IsMappedToAircraft()
                   && group.Aircraft_AllUseSameSound(same);
        return false;
    }
    // A sound file of an archive inside the add-on's archive belongs to that
    // archive's content, not to the aircraft at the top level.
    if (type == 18 && item.lngKey_AssociatedZip > 1)
        return false;
    // With several aircraft in the group, nothing tells which of them a file without a folder
    // belongs to, so it is refused.
    return aircraftInGroup == 1;
}

// Besides answering, this writes to the aircraft: a match stores the item's archive folder in the
// field for the given kind. Calling it merely as a test would therefore change the aircraft.
bool CAircraftMetaGroup::Aircraft_Matches(CAddon_Item &item, qint32 kind, CAircraft &aircraft,
                                          const CAircraftGroup &group, const CPanelMetaGroup &panels,
                                          const CSoundMetaGroup &sounds) const
{
    if (kind == FolderAircraft) {
        const qint32 type = item.enumAddonFileType();
        bool match = false;
        // These two types are told apart by name: the file name without its extension has to equal
        // the last part of the aircraft's sSim.
        if (type == 5 || type == 31) {
            match = SameText(FileName_WithoutExtension_Get(item.sName), Path_GetFileName(aircraft.sSim));
        } else if (type == 20) {
            // Only htm and txt files can match here, and only by bearing the name of one of the
            // aircraft's checklist, reference or notes files. Files of this type with another
            // extension fit no aircraft.
            const QString ext = File_GetExtension(item.sName);
            if (SameText(ext, QStringLiteral("htm")) || SameText(ext, QStringLiteral("txt"))) {
                const auto named = [&item](const QString &path) {
                    return !path.isEmpty() && SameText(item.sName, Path_GetFileName(path));
                };
                match = named(aircraft.sKB_ChecklistFile) || named(aircraft.sKB_ChecklistFileAlt())
                        || named(aircraft.sKB_ReferencelistFile) || named(aircraft.sKB_ReferencelistFileAlt())
                        || named(aircraft.sKB_NotesFile);
            }
        } else {
            // Other types carry nothing that sets the aircraft of a group apart, so the first
            // aircraft tried takes the file.
            match = true;
        }
        // Written only while empty, so the folder handed over by LoadAircraftGroup is kept. The
        // subfolder entries further down are overwritten at each match instead.
        if (match && aircraft.sZIPFolderEntry.isEmpty())
            aircraft.sZIPFolderEntry = item.sZIPFolderEntry;
        return match;
    }

    // The kind selects the field to record the folder in. An unknown kind leaves before any
    // matching, so the pointer is set whenever it is used.
    QString *field = nullptr;
    switch (kind) {
    case FolderModel:
        field = &aircraft.sZipFolderEntryModel;
        break;
    case FolderPanel:
        field = &aircraft.sZipFolderEntryPanel;
        break;
    case FolderSound:
        field = &aircraft.sZipFolderEntrySound;
        break;
    case FolderTexture:
        field = &aircraft.sZipFolderEntryTexture;
        break;
    default:
        return false;
    }
    // The aircraft's own subfolder is tried first; the fallback is asked only if that does not
    // fit.
    const bool match = aircraft.AddonItemZipFolderEntryMatchesAircraftSubFolderEntry(item, kind)
                       || AircraftGroup_AcceptsAddonItemByDefault(item, group, panels, sounds);
    if (match)
        *field = item.sZIPFolderEntry;
    return match;
}

// Although const, this changes both the item, which receives its keys, and the matching aircraft,
// which receives the archive folder.
bool CAircraftMetaGroup::MapAddonItemToAircraftGroup(CAddon_Item &item, qint32 enumAddonFolderType,
                                                     const CPanelMetaGroup &panels,
                                                     const CSoundMetaGroup &sounds) const
{
    // Files already claimed by an AFCAD or traffic group are not offered to the aircraft.
    if (item.IsMappedToAFCADGroup() || item.IsMappedToTrafficToolsGroup())
        return false;
    const bool onlyGroup = colAircraftMetaGroup.Count() == 1;
    const QString itemFolderName = AircraftFolderName(item.sZIPFolderEntry);
    for (const auto &g : colAircraftMetaGroup) {
        CAircraftGroup &group = *g.item;
        // With several groups, the aircraft folder names must agree: a file in the panel folder
        // under B747 gives B747, as does a configuration file lying in B747 itself. A single group
        // skips this test, so differing folder names do not keep its files out.
        if (!onlyGroup && !SameText(itemFolderName, AircraftFolderName(group.sZIPFolderEntry)))
            continue;
        // Without an archive folder a file fits an aircraft's model, panel,
        // sound or texture folder only as the file of a group's one aircraft:
        // a group of several is passed over (an add-on's textures all come here).
        if (enumAddonFolderType != FolderAircraft && item.sZIPFolderEntry.isEmpty()
            && group.colAircraftGroup().Count() != 1)
            continue;
        for (const auto &e : group.colAircraftGroup()) {
            if (Aircraft_Matches(item, enumAddonFolderType, *e.item, group, panels, sounds)) {
                // The two keys are written together because an aircraft is found again only by the
                // pair. The first aircraft to accept the file ends the search.
                item.lngKey_AssociatedAircraft = e.item->lngKey;
                item.lngKey_AssociatedAircraftGroup = group.lngKey;
                return item.IsMappedToAircraft();
            }
        }
    }
    // Nothing matched in this pass, but an earlier mapping is not erased, so the answer can still
    // be true.
    return item.IsMappedToAircraft();
}

void CAircraftMetaGroup::Add(const std::shared_ptr<CAircraftGroup> &group, qint32 &lngKey)
{
    plan_groups::Add(colAircraftMetaGroup, group, lngKey);
}

std::shared_ptr<CAircraftMetaGroup> CAircraftMetaGroup::Clone() const
{
    auto c = std::make_shared<CAircraftMetaGroup>();
    for (const auto &e : colAircraftMetaGroup) {
        qint32 key = 0;
        c->Add(e.item->Clone(), key);
    }
    return c;
}

std::shared_ptr<CAircraft> CAircraftMetaGroup::GetAircraftForAddonItem(const CAddon_Item &item) const
{
    // A null result means the item has no aircraft, or that its keys lead to none in this meta
    // group; callers have to test for it.
    if (!item.IsMappedToAircraft())
        return nullptr;
    return GetAircraftForAircraftGroupKeyAndAircraftKey(item.lngKey_AssociatedAircraftGroup,
                                                        item.lngKey_AssociatedAircraft);
}

std::shared_ptr<CAircraftGroup> CAircraftMetaGroup::GetAircraftGroupForAddonItem(const CAddon_Item &item) const
{
    return GetAircraftGroupForAircraftGroupKey(item.lngKey_AssociatedAircraftGroup);
}

std::shared_ptr<CAircraftGroup> CAircraftMetaGroup::GetAircraftGroupForAircraftGroupKey(qint32 lngKey) const
{
    // Valid keys start at 1, so zero or a negative key gives null without a search.
    // GetAircraftGroupForAddonItem relies on this for items without a group.
    return lngKey > 0 ? plan_groups::ByKey(colAircraftMetaGroup, lngKey) : nullptr;
}

std::shared_ptr<CAircraft> CAircraftMetaGroup::GetAircraftForAircraftGroupKeyAndAircraftKey(qint32 lngGroupKey,
                                                                                          qint32 lngAircraftKey) const
{
    if (lngGroupKey < 1 || lngAircraftKey < 1)
        return nullptr;
    // The group has to be found first, as aircraft keys are counted afresh in each configuration
    // file: key 1 can exist in group 1 and in group 2.
    const auto group = GetAircraftGroupForAircraftGroupKey(lngGroupKey);
    return group ? plan_groups::ByKey(group->colAircraftGroup(), lngAircraftKey) : nullptr;
}
