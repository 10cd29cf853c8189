// The default-folder pass of the analysis and the folders of every kind of
// file the per-kind rules leave alone: flights, adventures, weather themes,
// effects, fonts, rewards, movies, documents, gauges and DLLs.

#include "plan/CAddonInstallationDetails.h"
#include "common/modTextCompare.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFileKinds.h"
#include "archives/CZIP.h"
#include "common/modAircraftPaths.h"
#include "common/modArrays.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "plan/CDocumentGroups.h"
#include "plan/CDownloadLayout.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "simconfig/CPanelSoundPaths.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"

// Chooses a default installation folder for the add-on's files and works out which tabs and steps
// are needed to configure them. After the tab flags are cleared, the passes for aircraft, panels,
// sounds, scenery and textures run first, because the later rules read what they left in the items
// and panels. The remaining files are then handled in one loop that picks a rule by file type
// number, with gauges following their panel where they can. CDownloadLayout answers questions
// about how the files lie together in the download, and the storage folder takes what no rule has
// placed.
void CAddonInstallationDetails::AddonItemGroup_DefaultFoldersAndTabs_Set()
{
    boolNeedToShowOtherTabInAircraftStep = false;
    boolNeedToShowOtherTabInPanelStep = false;
    boolNeedToShowOtherTabInSoundStep = false;
    boolNeedToShowOtherTabInTexturesStep = false;
    boolNeedToShowOtherTabInSceneryStep = false;
    // The item loop only raises these three flags and never lowers them, so without this reset a
    // tab from an earlier run would stay visible.
    boolNeedToShowDocumentationTabInConfigureOtherStep = false;
    boolNeedToShowOtherTabInConfigureOtherStep = false;
    boolNeedToShowMoviesTabInConfigureOtherStep = false;

    AircraftFiles_DefaultFolders_Set();
    PanelFiles_DefaultFolders_Set(0);
    SoundConfigurationFiles_DefaultFolders_Set(0);
    SceneryFiles_DefaultFolders_Set(0);
    TextureFiles_DefaultFolders_Set(0, 0);
    // This must precede the next pass, which copies each document group's default folder into its
    // files. A change made later would not reach them.
    DocumentFiles_LinkedSubFolders_Apply();
    AddonItems_OtherDefaultFolders_Set();
    DocumentAndOther_AutomaticallyResolveProblems();
    AddonItems_RemainingFolders_Resolve();
}

// Changes the default folder of a whole document group as soon as one of its files is found among
// the linked subfolder entries. The files themselves get that folder in the later item loop. A
// file without a group only raises the step flag.
void CAddonInstallationDetails::DocumentFiles_LinkedSubFolders_Apply()
{
    if (!CAddon_ItemGroup || !CDocumentMetaGroup->SomeHTMLDocumentsRequireGroupsWithSubfolders())
        return;
    for (const auto &e : CAddon_ItemGroup->colAddonItems) {
        CAddon_Item &item = *e.item;
        const qint32 type = item.enumAddonFileType();
        if (type != 20 && type != 21)
            continue;
        QString sub;
        if (!CDocumentMetaGroup->SearchSubFolderItemsForFilename(item.sName, sub))
            continue;
        if (const auto group = CDocumentMetaGroup->GetDocumentGroupForAddonItem(item))
            group->DocumentationDefaultFolder_SetGivenSubFolderEntry(sub);
        if (!item.IsMappedToMissionsGroup())
            boolNeedOtherStep = true;
    }
}

// Walks the items once. Each item is checked for the tabs, offered as a picture and then given a
// folder by its type, so the document, scenery and panel data the rules ask for must be ready
// before the call.
void CAddonInstallationDetails::AddonItems_OtherDefaultFolders_Set()
{
    if (!CAddon_ItemGroup)
        return;
    ::CAddon_ItemGroup &addon = *CAddon_ItemGroup;
    QString gaugeBase;
    {
        int index = 0;
        // The shortest gauge folder serves as the common root from which the deeper gauge folders
        // are measured.
        gaugeBase = Array_ShortestItem_Get(msarrayZipFolderEntriesForPanelGaugeAddonItems, &index);
    }
    // Built once and shared by all items of the loop.
    const CDownloadLayout layout = DownloadLayout_Get();
    const QString section = RegSection_AddonInstallation();
    const bool pictureAircraft = Registry_GetBoolean(section, RegValue_AutoAssignPicturesToAircraft(), true);
    const bool picturePanels = Registry_GetBoolean(section, RegValue_AutoAssignPicturesToPanels(), true);
    const bool pictureScenery = Registry_GetBoolean(section, RegValue_AutoAssignPicturesToScenery(), true);

    for (const auto &e : addon.colAddonItems) {
        CAddon_Item &item = *e.item;
        // Once a flag is set the test is skipped for the remaining items, as one matching file is
        // enough to show the tab.
        if (!boolNeedToShowDocumentationTabInConfigureOtherStep)
            boolNeedToShowDocumentationTabInConfigureOtherStep =
                AddonItem_Category_Matches(item, true, 88, QStringLiteral("Documentation"), 0);
        if (!boolNeedToShowMoviesTabInConfigureOtherStep)
            boolNeedToShowMoviesTabInConfigureOtherStep =
                AddonItem_Category_Matches(item, true, 88, QStringLiteral("Movies"), 0);
        if (!boolNeedToShowOtherTabInConfigureOtherStep)
            boolNeedToShowOtherTabInConfigureOtherStep =
                AddonItem_Category_Matches(item, true, 88, QStringLiteral("Other"), 0);

        // An offer only records which file is ahead. The images are loaded after the loop, since a
        // later item may still take the place.
        AddonItem_DefaultPicture_Offer(item, pictureAircraft, picturePanels, pictureScenery);

        switch (item.enumAddonFileType()) {
        case 7:
            AddonItem_InstallationFolder_Set(false, item, FlightsFolder);
            // The names are gathered without duplicates.
            Array_Item_AppendUnique(item.sName, msarrayAdventureFilenames);
            break;
        case 8:
        case 29:
        case 38:
            AddonItem_InstallationFolder_Set(false, item, UiText_StorageFolder_Get());
            break;
        case 10:
        case 12:
        case 14:
        case 19:
            AddonItem_InstallationFolder_Set(false, item, FlightsFolder);
            break;
        case 13:
        case 30:
            AddonItem_InstallationFolder_Set(false, item, FlightsFolder);
            if (!item.IsMappedToMissionsGroup())
                boolNeedOtherStep = true;
            break;
        case 18:
            SoundFile_InstallationFolderFromArchive_Set(item);
            if (!item.IsMappedToMissionsGroup())
                boolNeedSoundStep = true;
            break;
        case 20:
        case 21: {
            QString beside;
            // Lying with scenery takes precedence over the document group, so such a file leaves
            // here without looking at its group or raising the step flag.
            if (layout.SceneryMateFolder_Get(item, beside)) {
                AddonItem_InstallationFolder_Set(false, item, beside);
                break;
            }
            const auto group = CDocumentMetaGroup->GetDocumentGroupForAddonItem(item);
            // A document that belongs to an aircraft, panel, sound or missions group keeps the
            // folder it already has, even when it is in a document group too.
            const bool elsewhere = item.IsMappedToAircraft() || item.IsMappedToPanel() || item.IsMappedToSound()
                                   || item.IsMappedToMissionsGroup();
            if (group && !elsewhere)
                AddonItem_InstallationFolder_Set(false, item, group->sDocumentationDefaultFolder);
            else if (!item.IsMappedToMissionsGroup())
                boolNeedOtherStep = true;
            break;
        }
        case 23:
            AddonItem_InstallationFolder_Set(false, item, FontsFolder);
            break;
        case 26:
        case 32:
            AddonItem_InstallationFolder_Set(false, item, Path_WeatherThemesFolder_Get());
            break;
        case 28:
            AddonItem_InstallationFolder_Set(false, item, EffectsFolder);
            break;
        case 42:
            AddonItem_InstallationFolder_Set(false, item, Path_RewardsFolder_Get());
            break;
        case 25: {
            // The order of the tests decides here, as the gauge rule is what remains: first files
            // that go with scenery, then those that go with documents, then XML files that are no
            // gauge. What is left is treated as a gauge.
            QString beside;
            if (layout.SceneryMateFolder_Get(item, beside))
                AddonItem_InstallationFolder_Set(false, item, beside);
            else if (layout.BelongsWithDocuments(item))
                AddonItem_InstallationFolder_Set(false, item, DocumentFolder_Get(item));
            else if (layout.XmlFile_IsNoGauge(item))
                AddonItem_InstallationFolder_Set(false, item, UiText_StorageFolder_Get());
            else
                GaugeFile_InstallationFolder_Set(item, gaugeBase, layout);
            break;
        }
        case 11:
        case 24:
            GaugeFile_InstallationFolder_Set(item, gaugeBase, layout);
            break;
        case 22:
            DllFile_InstallationFolder_Set(item, gaugeBase, layout);
            break;
        default:
            break;
        }
        // Catches the types without a case above and the rules that returned without setting a
        // folder. A folder set by an earlier pass is not touched.
        if (item.sFolder_Installation.isEmpty())
            AddonItem_InstallationFolder_Set(false, item, UiText_StorageFolder_Get());
    }
    // Must follow the loop, when the last offer has been made.
    DefaultPictures_Load();
}

// At most one of the two names is filled, and both stay empty when the source is no folder and no
// archive is open. The item group is dereferenced here, so callers check it first.
CDownloadLayout CAddonInstallationDetails::DownloadLayout_Get() const
{
    // The folder's name as the disk spells it, or the archive's without its
    // extension, as Windows allows it as a folder of the simulator's
    // ("Gauge." is "Gauge"; a drive's root names none).
    QString picked, archive;
    if (enumAddonSource == SourceFolder)
        picked = Name_WindowsName_Get(Path_GetLastPart(Path_WithoutBackslash(msFolder_Source)));
    else if (CZIP)
        archive = Name_WindowsName_Get(FileName_WithoutExtension_Get(CZIP->sZIPFile()));
    return CDownloadLayout(*CAddon_ItemGroup, *CPanelMetaGroup, picked, archive);
}

// The storage folder is set first as a fallback: GaugeFile_InstallationFolder_Set returns early
// for a file among documents and would otherwise leave the folder as it was.
void CAddonInstallationDetails::DllFile_InstallationFolder_Set(CAddon_Item &item, const QString &gaugeBase,
                                                               const CDownloadLayout &layout)
{
    AddonItem_InstallationFolder_Set(false, item, UiText_StorageFolder_Get());
    const QString known = CDownloadLayout::Dll_KnownFolder_Get(item);
    if (!known.isEmpty()) {
        AddonItem_InstallationFolder_Set(false, item, known);
        return;
    }
    // Any other DLL is a gauge (a gauge collection).
    GaugeFile_InstallationFolder_Set(item, gaugeBase, layout);
    ++CAddon_ItemGroup->intTotalDLLFileThatAreGaugeCollections;
}

// Finds the folder in up to three stages: the panel's own folder, a place below the simulator's
// Gauges folder, and, for an item without a folder so far, a wider search through the panels. Only
// the last line stores the result, so the stages can refine it freely.
void CAddonInstallationDetails::GaugeFile_InstallationFolder_Set(CAddon_Item &item, const QString &gaugeBase,
                                                                 const CDownloadLayout &layout)
{
    // A file among documents stays with them, unless a panel of the add-on
    // names it as a gauge.
    if (item.IsMappedToDocumentGroup() && !layout.XmlGauge_IsNamedByPanel(item))
        return;
    const QString &entry = item.sZIPFolderEntry;
    // Also serves as the mark that no panel has taken the gauge: the later stages compare with it.
    QString folder = GaugesFolder;

    // A gauge beside its panel or below it, also both at the top of the
    // download (no folder entry), goes with the panel.
    const auto panel = CPanelMetaGroup->GetPanelForAddonItem(item);
    // A backslash is added to both sides so that whole folder names are compared: "Jet\Panel2" is
    // not taken as lying below "Jet\Panel". A panel whose folder is not selected can't take
    // gauges.
    if (panel && (!entry.isEmpty() || panel->sZIPFolderEntry.isEmpty())
        && panel->sPanelDefaultFolder != UiText_NotSelected()
        && Path_AddBackslash(entry).startsWith(Path_AddBackslash(panel->sZIPFolderEntry), Qt::CaseInsensitive)) {
        // The entry is known to begin with the panel's entry, so one that is no longer is the same
        // folder.
        if (entry.size() <= panel->sZIPFolderEntry.size()) {
            folder = panel->sPanelDefaultFolder;
        } else {
            // With a panel entry "Jet\panel\" of 10 characters and a file entry "Jet\panel\gps\"
            // of 14, the last 4 are "gps\" and the rest is "gps".
            const QString rest = Path_WithoutBackslash(entry.right(entry.size() - panel->sZIPFolderEntry.size()));
            QStringList portions;
            // The subfolder is kept only if a gauge entry of the panel names it. Otherwise the
            // gauge stays with the simulator's Gauges folder and the next stage goes on from
            // there.
            if (panel->Entry_Gauge_FilenameMatchesAGaugeEntryOrGaugeCollectionEntry(item, portions)) {
                for (const QString &portion : std::as_const(portions)) {
                    if (!portion.isEmpty() && SameText(Path_WithoutBackslash(portion), rest)) {
                        folder = Path_AddBackslash(panel->sPanelDefaultFolder) + InstallSubfolder_Sanitize(rest);
                        break;
                    }
                }
            }
        }
    }

    // A gauge the panel's folder took stays there as it is. Any other goes
    // below the simulator's Gauges folder: where a "Gauges" folder of the
    // download or (for an XML gauge) the folder of an XML gauge says, else
    // as it lies below the shortest gauge folder of the download. A .gau,
    // .cab or gauge DLL in a folder of XML gauges leaves the folder's place
    // to them: the files beside them follow the XML gauges.
    QString below;
    bool besideXmlGauges = false;
    if (folder == GaugesFolder) {
        besideXmlGauges = layout.GaugeFile_IsBesideXmlGauges(item);
        if (layout.GaugeSubFolder_Get(entry, item.enumAddonFileType() == 25, below)) {
            folder += below;
        } else if (SameText(entry, gaugeBase)) {
            // If the entry comes back unchanged, this branch adds no subfolder.
            below = GaugesPath_SubFolder_Get(entry, false);
            if (!SameText(entry, below))
                folder = Path_AddBackslash(folder) + below;
        } else if (!gaugeBase.isEmpty() && entry.contains(gaugeBase, Qt::CaseInsensitive)) {
            // Removes the first occurrence of the root and keeps what lies below it: with the root
            // "Pack\Dials\", the entry "Pack\Dials\Radio\" leaves "Radio\".
            QString rest = entry;
            rest.remove(rest.indexOf(gaugeBase, 0, Qt::CaseInsensitive), gaugeBase.size());
            rest = InstallSubfolder_Sanitize(rest);
            // Prevents a doubled subfolder. An empty rest also counts as an ending, so nothing is
            // added then.
            if (!folder.endsWith(rest, Qt::CaseInsensitive))
                folder = Path_AddBackslash(folder) + rest;
        }
    }

    // This is a reference to the item's own folder as earlier passes left it, since nothing has
    // been stored yet. An item that already has a folder skips the wider search.
    const QString &current = item.sFolder_Installation;
    if (current.isEmpty() || current == UiText_NotSelected()) {
        if (folder.isEmpty() || SameText(folder, GaugesFolder)) {
            // Looser than the test above: the panel's entry may occur anywhere in the file's
            // entry, and a panel with an empty entry matches every file. The first panel that fits
            // wins.
            for (const auto &p : CPanelMetaGroup->colPanelMetaGroup) {
                if (!entry.contains(p.item->sZIPFolderEntry, Qt::CaseInsensitive)
                    || p.item->sPanelDefaultFolder == UiText_NotSelected())
                    continue;
                folder = p.item->sPanelDefaultFolder;
                if (entry.size() > p.item->sZIPFolderEntry.size())
                    folder = Path_AddBackslash(folder)
                             + InstallSubfolder_Sanitize(entry.mid(p.item->sZIPFolderEntry.size()));
                break;
            }
        }
        // A subfolder that the chosen folder already ends with is not added again.
        below = GaugesPath_SubFolder_Get(entry, true);
        if (!below.isEmpty() && !folder.endsWith(below, Qt::CaseInsensitive))
            folder = Path_AddBackslash(folder) + below;
    }
    AddonItem_InstallationFolder_Set(!besideXmlGauges, item, folder);
}

// The file's own document group comes first, then a document folder known for the same place in
// the download, and last the storage folder.
QString CAddonInstallationDetails::DocumentFolder_Get(const CAddon_Item &item) const
{
    if (const auto group = CDocumentMetaGroup->GetDocumentGroupForAddonItem(item))
        return group->sDocumentationDefaultFolder;
    QString folder;
    if (CDocumentMetaGroup->SearchByZipFolderEntry(item.sZIPFolderEntry, folder) && !folder.isEmpty())
        return folder;
    return UiText_StorageFolder_Get();
}

// Applies only the scenery rule of the item loop again. The layout is built anew, so it reflects
// the item group and panels as they are at the time of the call. Files that go with no scenery
// keep their folder.
void CAddonInstallationDetails::SceneryMateFiles_Follow()
{
    if (!CAddon_ItemGroup)
        return;
    const CDownloadLayout layout = DownloadLayout_Get();
    for (const auto &e : CAddon_ItemGroup->colAddonItems) {
        QString folder;
        if (layout.SceneryMateFolder_Get(*e.item, folder))
            AddonItem_InstallationFolder_Set(false, *e.item, folder);
    }
}

// Refines the folder only while it is still the general sound folder. A sound file that was placed
// elsewhere, or that belongs to a document group, stays where it is.
void CAddonInstallationDetails::SoundFile_InstallationFolderFromArchive_Set(CAddon_Item &item)
{
    if (item.IsMappedToDocumentGroup() || !SameText(item.sFolder_Installation, SoundFolder))
        return;
    QString folder;
    AddonItem_InstallationFolder_DetermineFromZipFolderEntry(item, false, folder);
    AddonItem_InstallationFolder_Set(true, item, folder);
}
