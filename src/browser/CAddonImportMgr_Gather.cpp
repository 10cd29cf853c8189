// The import manager's gatherers: one add-on group per aircraft, panel, sound
// package, scenery area or mission that the database does not hold yet.
#include "browser/CAddonImportMgr.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "common/modAircraftPaths.h"
#include "common/modArrays.h"
#include "common/modBusy.h"
#include "common/modErrors.h"
#include "common/modFiles.h"
#include "common/modFolderListings.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modValues.h"
#include "database/modAddonFiles.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraft_SharedReads.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CMissionMgr.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "simconfig/CSound.h"
#include "simconfig/CSoundMgr.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Add-on type codes of the groups.
constexpr qint32 ImportType_Aircraft = 3;
constexpr qint32 ImportType_Panel = 5;
constexpr qint32 ImportType_Scenery = 6;
constexpr qint32 ImportType_Sound = 7;
constexpr qint32 ImportType_Mission = 10;

// The manager whose gathering runs now (one in the program).
const CAddonImportMgr *gImportGatheringOwner = nullptr;

// Windows closed while the gathering lets events run are deleted once it has
// returned: the window, its presenter and this manager may be what the
// gathering works on. Other objects are deleted as usual.
class ImportGathering_DeletionHold : public QObject
{
public:
    // The filter sits on the application object, so it sees the events of the main thread's
    // objects before those objects do. Without an application object nothing is filtered and the
    // list of held windows stays empty.
    ImportGathering_DeletionHold()
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
    ~ImportGathering_DeletionHold() override
    {
        // deleteLater only posts a deletion, so the windows go once control is back in an event
        // loop and not inside this destructor. The QPointer turns null when an object has been
        // destroyed directly in the meantime; such an entry is skipped.
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
        for (const QPointer<QObject> &object : std::as_const(m_held))
            if (object)
                object->deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true swallows the deletion, and the window stays alive until the destructor
        // posts a new one. Other events, and deletions of objects that are not widgets, pass
        // through unchanged.
        if (event->type() == QEvent::DeferredDelete && watched && watched->isWidgetType()) {
            m_held.append(QPointer<QObject>(watched));
            return true;
        }
        return false;
    }

private:
    QList<QPointer<QObject>> m_held;
};

// Lets pending events run after an entry; a click on the status bar asks to
// abort. True when the user confirmed the abort.
bool importEntry_YieldAndAbort()
{
    Busy_Yield();
    if (!AbortRequested)
        return false;
    // The request is cleared before the question is put. If the user declines, the next entry
    // would otherwise find the old request and ask again.
    AbortRequested = false;
    return ConfirmAbort_Prompt();
}

void importError_Show(const QString &text)
{
    MsgBox(text, vbCritical, QStringLiteral("Import Error"), 3010);
}

// Sets the group's installation date to the folder's creation time (unset when unreadable).
void importGroup_Date_Set(CAddon_ItemGroup &group, const QString &folder)
{
    QDateTime created;
    if (!folder.isEmpty() && File_CreationTime_Get(folder, created))
        group.dteDateInstalled = created;
}

// Marks a group as content that came with the simulator. It runs after the collectors have filled
// the group, so the author set here replaces any they found.
void importGroup_Stock_Mark(CAddon_ItemGroup &group)
{
    group.sAuthors = QStringLiteral("Microsoft");
    group.boolOriginalFSAddon = true;
}

// The parallel lists as long as the configuration-file list, so that they
// sort together.
void importLists_Align(const QStringList &files, QStringList &list)
{
    // With three files, a list of one name gets two empty strings and a list of five loses its
    // last two. The file list is the measure because the entries are run by its indexes.
    while (list.size() < files.size())
        list.append(QString());
    while (list.size() > files.size())
        list.removeLast();
}

} // namespace

// One gathering at a time. The outermost gatherer of a run takes the
// program-wide mark, lets events run (busy guard), holds deletions, keeps the
// folder listings it reads for the rest of the run (the content managers'
// walks and the collection of each item's files list the same folders), reads
// the thumbnail setting of the file collectors once and,
// with the option on, keeps one database connection for the look-ups of
// recorded content; the per-kind gatherers a full gathering calls share its
// mark. A gatherer refused because another gathering runs sets the abort flag.
class CAddonImportMgr::GatheringScope
{
public:
    // The scope is accepted in two cases: no gathering runs, and it becomes the owner; or
    // nestedInOwnRun is set and the running gathering belongs to the same manager. In the second
    // case it acquires nothing and uses what the owner holds. A refused scope reports on the
    // status bar and leaves it to the gatherer to test ok() and return.
    GatheringScope(CAddonImportMgr &manager, bool nestedInOwnRun, bool &boolClientAbortedProcess)
        : m_manager(manager)
    {
        if (!gImportGatheringOwner) {
            gImportGatheringOwner = &manager;
            m_owner = true;
            m_busy = std::make_unique<BusyGuard>();
            m_hold = std::make_unique<ImportGathering_DeletionHold>();
            m_listings = std::make_unique<FolderListings_Scope>();
            m_settings = std::make_unique<AircraftFiles_SettingScope>();
            // A database that cannot be opened is told once, by the open,
            // and nothing then counts as recorded.
            if (manager.boolDoNotImportPreviouslyImportedAddons)
                m_lookup = std::make_unique<AddonDetails_LookupSession>();
            // recorded_Check, group_Add and the scenery loop look at this flag and not at the
            // option. With the option off or the database closed they ask nothing, and no entry is
            // left out as recorded.
            manager.mboolRecordedLookup = m_lookup && m_lookup->isOpen();
        }
        m_ok = m_owner || (nestedInOwnRun && gImportGatheringOwner == &manager);
        if (!m_ok) {
            ControlStatusBar_PanelText_Set(QStringLiteral("A search for addons to import is already running."));
            boolClientAbortedProcess = true;
        }
    }
    ~GatheringScope()
    {
        // A nested or refused scope took nothing, so it must leave the owner's state alone.
        if (!m_owner)
            return;
        // The release order is written out. Left to the members' own destruction, the deletion
        // hold would go before the busy guard; here it goes last, after the program-wide mark is
        // cleared, so a closed window is not released while the run still counts as going.
        m_manager.mboolRecordedLookup = false;
        m_lookup.reset();
        m_settings.reset();
        m_listings.reset();
        m_busy.reset();
        gImportGatheringOwner = nullptr;
        m_hold.reset();
    }
    GatheringScope(const GatheringScope &) = delete;
    GatheringScope &operator=(const GatheringScope &) = delete;

    bool ok() const { return m_ok; }

private:
    CAddonImportMgr &m_manager;
    // True in the one scope that took the program-wide mark. The destructor releases on this and
    // not on m_ok, which is also true in nested scopes.
    bool m_owner = false;
    bool m_ok = false;
    std::unique_ptr<BusyGuard> m_busy;
    std::unique_ptr<ImportGathering_DeletionHold> m_hold;
    std::unique_ptr<FolderListings_Scope> m_listings;
    std::unique_ptr<AircraftFiles_SettingScope> m_settings;
    std::unique_ptr<AddonDetails_LookupSession> m_lookup;
};

// Answers for the whole program: a gathering started by another manager counts as well.
bool CAddonImportMgr::Gathering_IsRunning()
{
    return gImportGatheringOwner != nullptr;
}

// --- Full gathering ------------------------------------------------------------------------------

void CAddonImportMgr::Addons_Import_GatherAddons(bool &boolClientAbortedProcess)
{
    ProcedureGuard guard(nullptr, QStringLiteral("Public Sub Addons_Import_GatherAddons"));
    // Passing false refuses a second full gathering even on the same manager. It would replace the
    // collection below while the first one is still adding to it.
    GatheringScope scope(*this, false, boolClientAbortedProcess);
    if (!scope.ok())
        return;
    // A full gathering starts with an empty collection. The per-kind gatherers do not create one:
    // called on their own, they add to the collection that is already there.
    mCAddons_ItemGroups = std::make_shared<::CAddons_ItemGroups>();

    // Every aircraft configuration file: the aircraft, and the standalone
    // test of panels and sounds.
    QStringList names, files, headers;
    guard.step(QStringLiteral("Aircraft_LoadAll"), [&] {
        CAircraftMgr aircraftMgr;
        aircraftMgr.Initialize(true, false, false, false, nullptr, nullptr);
        aircraftMgr.Aircraft_LoadAll(false);
        QStringList unused1, unused2, unused3, unused4, unused5, unused6, unused7;
        aircraftMgr.Arrays_All_Get(names, files, headers, unused1, unused2, unused3, unused4, unused5, unused6,
                                   unused7);
    });

    // The abort flag is tested ahead of each kind, so an abort confirmed among the aircraft skips
    // the panels, sounds, scenery and missions. What was gathered up to then stays in the
    // collection.
    if (boolImportAircraft && !boolClientAbortedProcess)
        guard.step([&] {
            // The lists go in by value, so the sorting done there leaves files as it is for the
            // panels and sounds. The last argument keeps the panel text between the kinds; it is
            // cleared once at the end.
            Addons_Import_GatherAddons_GetAircraft(names, files, headers, true, boolClientAbortedProcess, false);
        });
    if (boolImportPanels && !boolClientAbortedProcess)
        guard.step([&] {
            CPanelMgr panelMgr;
            QStringList panelNames, panelFiles, aliases, titles;
            panelMgr.Panels_All_Load(panelNames, panelFiles, aliases, titles, nullptr);
            Addons_Import_GatherAddons_GetPanels(files, panelNames, panelFiles, aliases, titles, panelMgr,
                                                 boolClientAbortedProcess, false);
        });
    if (boolImportSounds && !boolClientAbortedProcess)
        guard.step([&] {
            CSoundMgr soundMgr;
            QStringList soundNames, soundFiles, aliases;
            soundMgr.Sounds_All_Load(soundNames, soundFiles, aliases, nullptr);
            QStringList aiNames, aiFiles, aiAliases;
            soundMgr.SoundsAI_All_Load(aiNames, aiFiles, aiAliases);
            // Sound packages and AI sound packages are one kind: the box
            // for an empty list comes once, when neither has any.
            const bool anyAI = Value_HasContent(aiFiles);
            // With no sound package and no AI package the first call runs on the empty list and
            // shows the box. With AI packages alone it is skipped, and with both kinds there are
            // two passes, the second only if the first was not aborted.
            if (Value_HasContent(soundFiles) || !anyAI)
                Addons_Import_GatherAddons_GetSounds(files, soundNames, soundFiles, aliases, soundMgr,
                                                     boolClientAbortedProcess, false);
            if (anyAI && !boolClientAbortedProcess)
                Addons_Import_GatherAddons_GetSounds(files, aiNames, aiFiles, aiAliases, soundMgr,
                                                     boolClientAbortedProcess, false);
        });
    if (boolImportScenery && !boolClientAbortedProcess)
        guard.step([&] {
            CSceneryMgr sceneryMgr;
            sceneryMgr.Scenery_All_Load();
            Addons_Import_GatherAddons_GetScenery(sceneryMgr, boolClientAbortedProcess, false);
        });
    if (boolImportMissions && !boolClientAbortedProcess)
        guard.step([&] {
            CMissionMgr missionMgr;
            Addons_Import_GatherAddons_GetMissions(missionMgr, boolClientAbortedProcess, false);
        });
    ControlStatusBar_PanelText_Set(QString());
}

// --- The frame of aircraft, panels and sounds -------------------------------------------------------

void CAddonImportMgr::gatherKind_Run(const QString &statusText, const QString &emptyText, QStringList &names,
                                     QStringList &files, QList<QStringList *> parallel,
                                     bool &boolClientAbortedProcess, bool boolClearPanelText,
                                     const std::function<void(int)> &entry)
{
    // The caller's lists are sorted in place here and entry gets just an index. The callback
    // therefore has to read from the same list objects that were passed in, or it would pick the
    // element from before the sort.
    ControlStatusBar_PanelText_Set(statusText);
    // An empty list leaves before the pointer and the progress bar are touched, so there is
    // nothing to put back.
    if (!Value_HasContent(files)) {
        importError_Show(emptyText);
        return;
    }
    MousePointer_Set(11);
    importLists_Align(files, names);
    for (QStringList *list : parallel)
        importLists_Align(files, *list);
    // The names decide the order; the files and up to two companion lists are moved along with
    // them. parallel.value() gives a null pointer past its end, so a kind with one companion list,
    // such as the aircraft headers, passes an empty SortParallel for the second. A third list
    // would be aligned but not sorted.
    Array_Sort(names, 0, 0, files, parallel.value(0) ? SortParallel(*parallel.value(0)) : SortParallel(),
               parallel.value(1) ? SortParallel(*parallel.value(1)) : SortParallel());

    const qint64 last = files.size() - 1;
    ProgressBarEx_Start(0, last, QString(), UiText_ClickHereToCancel());
    // A click from before this run must not end it after its first entry.
    AbortRequested = false;
    for (qint64 i = 0; i <= last; ++i) {
        ProgressBarEx_Value_Set(i, QString());
        // An entry that fails is reported; Cancel goes on with the next one.
        Guard_Step(nullptr, [&] { entry(int(i)); });
        // The question comes after the entry, so the group of the entry just done is kept. It is
        // break and not return because the pointer and the progress bar are put back below in both
        // cases.
        if (importEntry_YieldAndAbort()) {
            boolClientAbortedProcess = true;
            break;
        }
    }
    MousePointer_Set(0);
    ProgressBarEx_Stop(QString(), boolClearPanelText, boolClearPanelText);
}

// A cheap test ahead of the collectors: it asks the database about the configuration file alone,
// so that a recorded add-on is skipped before its files are collected. Without the look-up the
// answer is false and the entry is gathered.
bool CAddonImportMgr::recorded_Check(qint32 typeCategory, const QString &configurationFile) const
{
    if (!mboolRecordedLookup)
        return false;
    // The check group of the kind holds this one file: the file is asked
    // about on its own.
    Q_UNUSED(typeCategory)
    CAddon_Item item;
    item.sFolder_Current = Path_GetFolder(configurationFile);
    item.sName = Path_GetFileName(configurationFile);
    QStringList addonKeys;
    return Addon_Database_FileIsAlreadyIn(item, addonKeys, false);
}

// The last step of the gatherers. With checkRecorded the look-up is made with the whole collected
// group, where recorded_Check asked about one file, so a group can still be dropped here after
// passing the first test.
void CAddonImportMgr::group_Add(const std::shared_ptr<CAddon_ItemGroup> &group, bool checkRecorded)
{
    // A group without files would become an add-on without files.
    if (!group || group->colAddonItems.IsEmpty())
        return;
    if (checkRecorded && mboolRecordedLookup) {
        QStringList addonKeys;
        if (Addon_Database_IsAlreadyIn(*group, addonKeys, false))
            return;
    }
    mCAddons_ItemGroups->Add(true, group, true);
}

// --- Aircraft -------------------------------------------------------------------------------

void CAddonImportMgr::Addons_Import_GatherAddons_GetAircraft(QStringList sarrayAircraftNames,
                                                            QStringList sarrayAircraftConfigurationFiles,
                                                            QStringList sarrayAircraftHeaders,
                                                            bool boolLoadOneAircraftPerAircraftConfigurationFile,
                                                            bool &boolClientAbortedProcess, bool boolClearPanelText)
{
    const QString procedure = QStringLiteral("Public Sub Addons_Import_GatherAddons_GetAircraft");
    CurrentProcedureName = procedure;
    GatheringScope scope(*this, true, boolClientAbortedProcess);
    if (!scope.ok())
        return;
    const QString loop = procedure + QStringLiteral("_Array_Sort_AircraftLoop_");
    // The stage names of the loop, made once for all its entries.
    const QString stageShipped = loop + QStringLiteral("Aircraft_IsAShippedFSAircraft");
    const QString stageRecorded = loop + QStringLiteral("Addon_Database_IsAlreadyIn");
    const QString stageHeaders = loop + QStringLiteral("CAircraft.Headers_LoadAll");
    const QString stageLoad = loop + QStringLiteral("CAircraft.Load");
    const QString stageExtraInfo = loop + QStringLiteral("CAircraft.LoadExtraInfo");
    const QString stageEffects = loop + QStringLiteral("CAircraft.Load_GetEffects");
    const QString stageEffectsTextures = loop + QStringLiteral("CAircraft.Load_GetEffectsTextures");
    const QString stageFiles = loop + QStringLiteral("CAircraft.AircraftFiles_Get");
    const QString stageAdd = loop + QStringLiteral("CAddons_ItemGroups.Add");
    CAircraftMgr stockMgr;
    gatherKind_Run(
        QStringLiteral("Searching for addons to import (aircraft)..."), QStringLiteral("No aircraft to import."),
        sarrayAircraftNames, sarrayAircraftConfigurationFiles, {&sarrayAircraftHeaders}, boolClientAbortedProcess,
        boolClearPanelText, [&](int i) {
            const QString file = sarrayAircraftConfigurationFiles.value(i);
            if (file.isEmpty())
                return;
            CurrentProcedureName = stageShipped;
            // A shipped aircraft is gathered like any other; the answer is kept for the stock mark
            // at the end of the entry.
            const bool shipped = stockMgr.Aircraft_IsAShippedFSAircraft(file);
            CurrentProcedureName = stageRecorded;
            if (recorded_Check(ImportType_Aircraft, file))
                return;

            // One group takes the files of all sections handled below, so variants of one
            // configuration file end up as one add-on.
            auto group = std::make_shared<CAddon_ItemGroup>();
            group->enumAddonTypeCategory = ImportType_Aircraft;
            CAircraft aircraft;
            aircraft.sConfigurationFile = file;
            // The variants of this file share one read of it and one walk of
            // its folder; the reads are dropped with the aircraft.
            aircraft.SharedReads_Set(std::make_shared<CAircraft_SharedReads>(file));
            QStringList sections;
            // With the flag set, the sections come from the file itself: one with three aircraft
            // sections gives one group with the files of all three. Without it, the group covers
            // just the section that the header list names at this index, which is why that list
            // has to be sorted along with the files.
            if (boolLoadOneAircraftPerAircraftConfigurationFile) {
                CurrentProcedureName = stageHeaders;
                aircraft.Headers_LoadAll();
                aircraft.Headers_ReturnOnlyAircraftHeaders(sections);
            } else {
                sections = QStringList{sarrayAircraftHeaders.value(i)};
            }
            bool titled = false;
            // The name the first titled variant gave: a later variant
            // without a title would rename the group by date.
            QString titledName;
            for (const QString &section : std::as_const(sections)) {
                if (section.isEmpty())
                    continue;
                // The same aircraft object serves all sections: the header selects the one that
                // the calls below work on. CurrentProcedureName is set ahead of each call so that
                // it names the step that is running.
                aircraft.sHeader = section;
                CurrentProcedureName = stageLoad;
                aircraft.Load_ForFileCollection();
                CurrentProcedureName = stageExtraInfo;
                aircraft.LoadExtraInfo_DescriptionOnly();
                CurrentProcedureName = stageEffects;
                aircraft.Load_GetEffects();
                CurrentProcedureName = stageEffectsTextures;
                aircraft.Load_GetEffectsTextures();
                CurrentProcedureName = stageFiles;
                aircraft.AircraftFiles_Get(*group, boolImportAllFoldersAndFiles, enumImportAddonNamingMethod);
                // The group name is noted right after the collector has worked on the first titled
                // variant. With the titles blank, "A" and blank, it is noted after the second
                // section, and what the third does to the name is undone below.
                if (!titled && !aircraft.sTitle.trimmed().isEmpty()) {
                    titled = true;
                    titledName = group->sGroupName;
                }
            }
            // Path_GetFolder of the file, from the shared reads.
            const QString folder = aircraft.Folder_Aircraft_Get();
            if (enumImportAddonNamingMethod == 0) {
                if (titled && !titledName.isEmpty()) {
                    group->sGroupName = titledName;
                } else if (!titled) {
                    // No variant named the aircraft: its folder does.
                    const QString folderName = Path_GetLastPart(folder);
                    // For a folder called Trainer the group becomes "Trainer aircraft"; with no
                    // folder name the collector's name stays.
                    if (!folderName.isEmpty())
                        group->sGroupName = folderName + QStringLiteral(" aircraft");
                }
            }
            importGroup_Date_Set(*group, folder);
            if (shipped)
                importGroup_Stock_Mark(*group);
            // Read after the loop, so this is the description left by the last section loaded.
            group->sGroupDescription = aircraft.sDescription;
            CurrentProcedureName = stageAdd;
            group_Add(group, true);
            // Nothing later in the run reads the aircraft's configuration
            // file again (its variants shared one read).
            FolderListings_ProfileFile_Drop(file);
        });
    CurrentProcedureName = procedure;
}

// --- Panels and sound packages ---------------------------------------------------------------------

void CAddonImportMgr::gatherPanelOrSound_Entry(qint32 typeCategory, const QString &configurationFile,
                                               const QStringList &aircraftConfigurationFiles, bool standaloneOnly,
                                               const ::CPanelMgr *panelMgr)
{
    if (configurationFile.isEmpty())
        return;
    // The sound gatherer passes a null panelMgr, so a sound package is never taken for stock
    // content.
    const bool shipped = panelMgr && panelMgr->Panel_IsAShippedFSPanel(configurationFile);
    QString folder = Path_GetFolder(configurationFile);
    if (standaloneOnly) {
        // A panel or sound inside an aircraft's folder belongs to that aircraft.
        const QString aircraftFolder = AircraftPath_Part_Get(folder, 0);
        if (!aircraftFolder.isEmpty()) {
            bool exists = false;
            const QString aircraftFile = AircraftCfg_Path_Get(Path_AddBackslash(aircraftFolder), 3, exists);
            // The decision rests on the list of aircraft that were loaded, not on exists: a panel
            // in a folder that looks like an aircraft's, but whose configuration file is not in
            // the list, still counts as standalone. Windows paths do not tell case apart, hence
            // the comparison.
            if (aircraftConfigurationFiles.contains(aircraftFile, Qt::CaseInsensitive))
                return;
        }
    }
    if (recorded_Check(typeCategory, configurationFile))
        return;

    auto group = std::make_shared<CAddon_ItemGroup>();
    group->enumAddonTypeCategory = typeCategory;
    double sizeTotal = 0;
    if (typeCategory == ImportType_Panel) {
        CPanel panel;
        panel.sConfigurationFile = configurationFile;
        panel.Load();
        panel.PanelFiles_Get(folder, *group, enumImportAddonNamingMethod, true, true, sizeTotal);
    } else {
        CSound sound;
        sound.sConfigurationFile = configurationFile;
        sound.Load();
        sound.SoundFiles_Get(folder, *group, boolImportAllFoldersAndFiles, enumImportAddonNamingMethod, true, true,
                             sizeTotal);
    }
    importGroup_Date_Set(*group, Path_GetFolder(configurationFile));
    if (shipped)
        importGroup_Stock_Mark(*group);
    group_Add(group, true);
}

// The panel lists are copies, which gatherKind_Run sorts while the callback reads the same copies.
// The names, aliases and window titles are sorted along but not read by the entry, which works
// from the configuration file and the aircraft list.
void CAddonImportMgr::Addons_Import_GatherAddons_GetPanels(const QStringList &sarrayAircraftConfigurationFiles,
                                                          QStringList sarrayPanelNames,
                                                          QStringList sarrayPanelConfigurationFiles,
                                                          QStringList sarrayPanelAliases,
                                                          QStringList sarrayPanelFirstWindowTitles,
                                                          const ::CPanelMgr &panelMgr,
                                                          bool &boolClientAbortedProcess, bool boolClearPanelText)
{
    CurrentProcedureName = QStringLiteral("Public Sub Addons_Import_GatherAddons_GetPanels");
    GatheringScope scope(*this, true, boolClientAbortedProcess);
    if (!scope.ok())
        return;
    gatherKind_Run(QStringLiteral("Searching for addons to import (panels)..."), QStringLiteral("No panels to import."),
                   sarrayPanelNames, sarrayPanelConfigurationFiles,
                   {&sarrayPanelAliases, &sarrayPanelFirstWindowTitles}, boolClientAbortedProcess, boolClearPanelText,
                   [&](int i) {
                       gatherPanelOrSound_Entry(ImportType_Panel, sarrayPanelConfigurationFiles.value(i),
                                                sarrayAircraftConfigurationFiles, boolImportPanels_StandaloneOnly,
                                                &panelMgr);
                   });
}

// A full gathering can call this twice, for sound packages and for AI sound packages. Each call
// sorts its own copies, and one with content starts the progress bar anew.
void CAddonImportMgr::Addons_Import_GatherAddons_GetSounds(const QStringList &sarrayAircraftConfigurationFiles,
                                                          QStringList sarraySoundNames,
                                                          QStringList sarraySoundConfigurationFiles,
                                                          QStringList sarraySoundAliases, const ::CSoundMgr &soundMgr,
                                                          bool &boolClientAbortedProcess, bool boolClearPanelText)
{
    Q_UNUSED(soundMgr) // sound packages get no stock mark
    CurrentProcedureName = QStringLiteral("Public Sub Addons_Import_GatherAddons_GetSounds");
    GatheringScope scope(*this, true, boolClientAbortedProcess);
    if (!scope.ok())
        return;
    gatherKind_Run(QStringLiteral("Searching for addons to import (sound packages)..."),
                   QStringLiteral("No sounds to import."), sarraySoundNames, sarraySoundConfigurationFiles,
                   {&sarraySoundAliases}, boolClientAbortedProcess, boolClearPanelText, [&](int i) {
                       gatherPanelOrSound_Entry(ImportType_Sound, sarraySoundConfigurationFiles.value(i),
                                                sarrayAircraftConfigurationFiles, boolImportSounds_StandaloneOnly,
                                                nullptr);
                   });
}

// --- Scenery areas ---------------------------------------------------------------------------------

void CAddonImportMgr::Addons_Import_GatherAddons_GetScenery(::CSceneryMgr &sceneryMgr,
                                                           bool &boolClientAbortedProcess, bool boolClearPanelText)
{
    // Scenery does not go through gatherKind_Run: the areas come as a collection of objects and
    // are taken in its order, without sorting. The loop below keeps the same rules for failing
    // entries and for aborting.
    CurrentProcedureName = QStringLiteral("Public Sub Addons_Import_GatherAddons_GetScenery");
    GatheringScope scope(*this, true, boolClientAbortedProcess);
    if (!scope.ok())
        return;
    ControlStatusBar_PanelText_Set(QStringLiteral("Searching for addons to import (scenery)..."));
    const CSceneryCfgItemsPtr areas =
        sceneryMgr.CSceneryCfgMgr ? sceneryMgr.CSceneryCfgMgr->colSceneryItems() : CSceneryCfgItemsPtr();
    // No collection at all ends quietly, while a collection without areas brings up the message.
    if (!areas) {
        ProgressBarEx_Stop(QString(), boolClearPanelText, boolClearPanelText);
        return;
    }
    if (areas->IsEmpty()) {
        importError_Show(QStringLiteral("No scenery to import."));
        return;
    }

    ProgressBarEx_Start(0, areas->Count(), QString(), UiText_ClickHereToCancel());
    AbortRequested = false;
    qint64 counter = 0;
    for (const CSceneryCfgItemPtr &area : *areas) {
        // The counter moves outside the guarded step, so an area that is skipped or fails still
        // advances the bar. With four areas the values are 0 to 3 on a bar that ends at 4.
        ProgressBarEx_Value_Set(counter, QString());
        ++counter;
        Guard_Step(nullptr, [&] {
            if (!area)
                return;
            // A first look-up with the primary files alone spares the full collection for an area
            // that is recorded already. The check group is thrown away; group_Add asks again with
            // the complete one.
            if (mboolRecordedLookup) {
                CAddon_ItemGroup check;
                check.enumAddonTypeCategory = ImportType_Scenery;
                sceneryMgr.SceneryFiles_GetPrimary(*area, check);
                QStringList addonKeys;
                if (Addon_Database_IsAlreadyIn(check, addonKeys, false))
                    return;
            }
            auto group = std::make_shared<CAddon_ItemGroup>();
            group->enumAddonTypeCategory = ImportType_Scenery;
            if (!sceneryMgr.SceneryFiles_Get(*area, *group, boolImportAllFoldersAndFiles, enumImportAddonNamingMethod))
                return;
            importGroup_Date_Set(*group, CSceneryMgr::SceneryArea_Folder_Get(*area));
            group_Add(group, true);
        });
        if (importEntry_YieldAndAbort()) {
            boolClientAbortedProcess = true;
            break;
        }
    }
    ProgressBarEx_Stop(QString(), boolClearPanelText, boolClearPanelText);
}

// --- Missions --------------------------------------------------------------------------------------

void CAddonImportMgr::Addons_Import_GatherAddons_GetMissions(::CMissionMgr &missionMgr,
                                                            bool &boolClientAbortedProcess, bool boolClearPanelText)
{
    CurrentProcedureName = QStringLiteral("Public Sub Addons_Import_GatherAddons_GetMissions");
    GatheringScope scope(*this, true, boolClientAbortedProcess);
    if (!scope.ok())
        return;
    ControlStatusBar_PanelText_Set(QStringLiteral("Searching for addons to import (missions)..."));
    qint16 count = 0;
    if (!missionMgr.Missions_All_Load(count)) {
        importError_Show(QStringLiteral("No missions to import."));
        ProgressBarEx_Stop(QString(), boolClearPanelText, boolClearPanelText);
        return;
    }
    ProgressBarEx_Start(0, count, QString(), UiText_ClickHereToCancel());
    AbortRequested = false;
    QStringList files, folders;
    // Files and folders belong together by index. The loop follows the folders, and value() gives
    // an empty string when the file list is shorter, so such a mission is skipped below.
    missionMgr.MissionFilenames_Get(files);
    missionMgr.MissionFolders_Get(folders);
    for (int i = 0; i < folders.size(); ++i) {
        ProgressBarEx_Value_Set(i, QString());
        Guard_Step(nullptr, [&] {
            const QString folder = folders.at(i);
            const QString file = files.value(i);
            if (folder.isEmpty() || file.isEmpty())
                return;
            // The test looks at the mission file alone; the group then holds
            // it once, as the collector adds it.
            if (recorded_Check(ImportType_Mission, Path_AddBackslash(folder) + file))
                return;
            auto group = std::make_shared<CAddon_ItemGroup>();
            group->enumAddonTypeCategory = ImportType_Mission;
            // group_Add gets false because recorded_Check has already asked about this mission's
            // file; the rule against empty groups still applies. A mission gets no installation
            // date here and no stock mark.
            if (missionMgr.MissionsFiles_Get(file, folder, *group, boolImportAllFoldersAndFiles,
                                             enumImportAddonNamingMethod))
                group_Add(group, false);
        });
        if (importEntry_YieldAndAbort()) {
            boolClientAbortedProcess = true;
            break;
        }
    }
    ProgressBarEx_Stop(QString(), boolClearPanelText, boolClearPanelText);
}
