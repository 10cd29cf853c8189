// Verification, report, view and repair of CSound.
#include "simconfig/CSound.h"

#include "simconfig/CPanelSoundPaths.h"
#include "simconfig/CPanelSound_Routines.h"
#include "simconfig/CPanelSound_Shared.h"
#include "simconfig/IRepairTool.h"
#include "simconfig/ISimConfigServices.h"


namespace {

const QString kAudioHeader =
    QStringLiteral("- One or more audio files specified in the sound configuration file are missing:");
const QString kSoundRepairLine = QStringLiteral("Use Repair to attempt to fix sound issues.");

// An audio entry is present when its file lies in the entry's own folder or
// in the simulator's sound folder. An entry recorded as .wav (written with or
// without that extension) is also present as .mp3 or .wma, as the entry
// lookup accepts them.
bool audioFile_Exists(const QString &folder, const QString &item)
{
    // For "engine.wav" the names tried are engine.wav, engine.mp3 and engine.wma; an entry
    // recorded as .mp3 is tried only under its own name.
    QStringList names{item};
    if (item.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive)) {
        const QString stem = item.left(item.size() - 4);
        names << stem + QStringLiteral(".mp3") << stem + QStringLiteral(".wma");
    }
    for (const QString &name : std::as_const(names)) {
        // The name is joined on directly, so the folder must already end with a backslash, as
        // Verify ensures.
        if (File_Exists(folder + name))
            return true;
        if (!SoundFolder.isEmpty() && File_Exists(Path_AddBackslash(SoundFolder) + name))
            return true;
    }
    return false;
}

} // namespace

// Collects the report lines in colVerificationResults and stops early when the configuration file
// itself is missing. The missing audio files it keeps in msarrayWAVFilesMissing are the work list
// of Repair.
bool CSound::Verify()
{
    colVerificationResults.clear();
    Configuration_Validate();
    if (!PanelSound_Verify_FileExists(sConfigurationFile, ErrorCode_Text_Get(ErrFileMissing), colVerificationResults))
        return false;
    msarrayWAVFilesMissing.clear();
    const QString tree = ConfigurationTree_Get();
    // SoundFiles_WAVFiles_Get passes true here to receive only files that exist; this check needs
    // the missing ones as well.
    WAVEntries_Get(false, false);

    QStringList missingPaths, missingNames;
    for (int i = 0; i < msarrayWAVItems.size(); ++i) {
        const QString item = msarrayWAVItems.at(i);
        if (item.isEmpty())
            continue;
        const QString folder = Path_AddBackslash(msarrayWAVFolders.value(i));
        const bool present = audioFile_Exists(folder, item);
        if (present)
            continue;
        // Two entries that lead to the same missing file are reported once, so paths are
        // normalized before they are compared.
        const QString path = ConfigPath_Normalize(folder + item);
        bool known = false;
        for (const QString &p : std::as_const(missingPaths))
            if (ConfigPath_IsSame(p, path))
                known = true;
        if (known)
            continue;
        // The heading goes in only before the first missing file, so a complete package gets none.
        if (missingPaths.isEmpty())
            colVerificationResults.append(kAudioHeader);
        missingPaths.append(path);
        missingNames.append(msarrayWAVReferenceFolders.value(i) + item);
        // The report names each missing file, but Repair is offered only those inside the
        // configuration tree, and only while boolRememberAddonIssues is set.
        if (boolRememberAddonIssues && ConfigPath_IsWithin(path, tree))
            msarrayWAVFilesMissing.append(path);
    }
    for (const QString &name : std::as_const(missingNames))
        colVerificationResults.append(QStringLiteral("\t") + String_Capitalize(name));
    return PanelSound_Verify_Finish(intErrorCode, ErrorText(), kSoundRepairLine, colVerificationResults);
}

void CSound::Verify_Report(QWidget *txtMessages)
{
    PanelSound_Verify_Report(SoundTraits, Name_Get(), colVerificationResults, txtMessages);
}

// Shows the entries as they were last loaded; nothing is read again here.
void CSound::Sounds_View()
{
    QStringList items;
    for (const QString &item : std::as_const(msarrayWAVItems))
        if (!item.isEmpty())
            items.append(item);
    ProcessResults_Show(QStringLiteral("Sound Files for '") + Name_Get() + QStringLiteral("'"), items, false, true);
}

// Works on the list the last Verify left, so without a Verify that remembered missing files the
// group has no items.
bool CSound::Repair(bool boolClientAborted, CProgressBarEx *clsProgressBar)
{
    Q_UNUSED(boolClientAborted);
    bool usePrevious = false;
    QString previousSimulator;
    if (SimulatorKind == 5) {
        usePrevious = Registry_GetBoolean(QStringLiteral("Addon Repair"), QStringLiteral("Use Previous FS"), true);
        // A failed lookup leaves the path empty, which keeps the previous simulator out of the
        // search below.
        if (usePrevious && !FlightSimulator_Folder_GetFromRegistry(4, previousSimulator))
            previousSimulator.clear();
    }
    const auto &originals = SimConfigServices_Get().OriginalsFolder_ForPath_Get;
    // Folders are searched in list order: the current sound and aircraft folders first, then their
    // originals, and the previous simulator last.
    QStringList folders{Path_AddBackslash(SoundFolder)};
    folders += AircraftFolders;
    // The service may be unset; the originals are then left out of the search.
    if (originals) {
        folders.append(originals(Path_AddBackslash(SoundFolder)));
        for (const QString &f : std::as_const(AircraftFolders))
            folders.append(originals(f));
    }
    if (usePrevious && !previousSimulator.isEmpty()) {
        folders.append(Path_AddBackslash(previousSimulator) + QStringLiteral("Sound\\"));
        folders.append(Path_AddBackslash(previousSimulator) + QStringLiteral("Aircraft\\"));
    }

    RepairToolGroup group;
    group.enumAddonItemCategory = 4;
    group.sGroupName = Name_Get();
    // Each path is split into the file's name and the folder it must return to, and all items
    // share one search list. sFormOf stays empty, so each file stands for itself.
    for (const QString &path : std::as_const(msarrayWAVFilesMissing))
        group.colRepairItems.append(RepairToolItem{Path_GetFileName(path), Path_GetFolder(path), folders});

    const bool repaired = PanelSound_Repair_Run(group, clsProgressBar, [this](QStringList &addonKeys, QStringList &detailKeys) {
        Database_SoundIsInDatabase(addonKeys, detailKeys);
    });
    // Emptied whether or not the repair succeeded; another Repair needs a new Verify first.
    msarrayWAVFilesMissing.clear();
    return repaired;
}
