#include "simconfig/CSoundMgr.h"

#include "common/modAircraftPaths.h"
#include "common/modErrors.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modValues.h"
#include "database/modAddonDatabase.h"
#include "database/modFolderRenameDb.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CSound.h"
#include "simconfig/IContentManagerServices.h"
#include "simconfig/IContentSelectDialog.h"
#include "simconfig/ISceneryFolderRenamer.h"
#include "simconfig/ISceneryStatusBar.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"

namespace {

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct Hourglass {
    bool on = false;
    void set()
    {
        if (!on) {
            MousePointer_Set(11);
            on = true;
        }
    }
    ~Hourglass()
    {
        if (on)
            MousePointer_Set(0);
    }
};

// The folder an automated rename moves to: the folder itself ("...\") or the
// folder of the configuration file named.
QString automatedFolder(const QString &target)
{
    return target.endsWith(QLatin1Char('\\')) ? target : Path_GetFolder(target);
}

void errorBox(const QString &text)
{
    MsgBox(text, vbOKOnly + vbExclamation, QStringLiteral("Error"));
}

void noteFailure(QStringList *failedFiles, const QString &file)
{
    if (failedFiles)
        failedFiles->append(file);
}

} // namespace

CSoundMgr::CSoundMgr()
    : mCAircraftMgr(std::make_unique<CAircraftMgr>())
{
}

CSoundMgr::~CSoundMgr() = default;

void CSoundMgr::Sounds_All_Load(QStringList &sarraySoundNames, QStringList &sarraySoundConfigurationFiles,
                                QStringList &sarraySoundAliases, CProgressBarEx *CProgressBarExIN)
{
    CAircraftMgr walker;
    walker.miLoadMode = CAircraftMgr::LoadSounds;
    walker.CProgressBarEx = CProgressBarExIN;
    walker.AircraftPanelSound_LoadAll(SimObjectsFolder);
    sarraySoundNames = walker.msarraySoundNames;
    sarraySoundConfigurationFiles = walker.msarraySoundConfigurationFiles;
    sarraySoundAliases = walker.msarraySoundAliases;
}

void CSoundMgr::SoundsAI_All_Load(QStringList &msarraySoundAINames, QStringList &msarraySoundAIConfigurationFiles,
                                  QStringList &msarraySoundAIAliases)
{
    if (SimulatorKind == 4)
        return;
    CAircraftMgr walker;
    walker.miLoadMode = CAircraftMgr::LoadSounds;
    walker.boolProcessSoundAI = true;
    walker.AircraftPanelSound_LoadAll(SimObjectsFolder);
    msarraySoundAINames = walker.msarraySoundAINames;
    msarraySoundAIConfigurationFiles = walker.msarraySoundAIConfigurationFiles;
    msarraySoundAIAliases = walker.msarraySoundAIAliases;
}

void CSoundMgr::Sounds_All_Wavs_Load(const QStringList &sarrayConfigurationFiles, const QStringList &sarrayAliases,
                                     Collection &colWAVFilenames, Collection &colWAVFolders,
                                     Collection &colWAVEvents) const
{
    colWAVFilenames = Collection();
    colWAVFolders = Collection();
    colWAVEvents = Collection();
    if (!Value_HasContent(sarrayConfigurationFiles))
        return;
    for (qsizetype i = 0; i < sarrayConfigurationFiles.size(); ++i) {
        const QString &path = sarrayConfigurationFiles.at(i);
        if (path.isEmpty() || !sarrayAliases.value(i).isEmpty())
            continue;
        const QString key = path.toLower();
        if (colWAVFilenames.containsKey(key))
            continue;
        CSound sound;
        sound.sConfigurationFile = path;
        sound.Load();
        if (sound.intErrorCode != 0)
            continue;
        sound.WAVEntries_Get(false, true);
        colWAVFilenames.add(QVariant(sound.sarrayWAVItems()), key);
        colWAVFolders.add(QVariant(sound.sarrayWAVFolders()), key);
        colWAVEvents.add(QVariant(sound.sarrayWAVItemEvents()), key);
    }
}

bool CSoundMgr::Sound_IsAShippedFSSound(const QString &sPath) const
{
    return mCAircraftMgr->Aircraft_IsAShippedFSAircraft(sPath);
}

bool CSoundMgr::Sound_Folder_DefaultInstallation_Get(QString &sFolder_Default)
{
    const QString section = QStringLiteral("Addon Installation");
    if (Registry_GetBoolean(section, QStringLiteral("Auto Place Sounds in Subfolder"), true)) {
        sFolder_Default = SimObjectsFolder
            + Registry_AutoPlaceFolderName_Get(section, QStringLiteral("Auto Place Sounds Folder Name"));
        return true;
    }
    sFolder_Default = SimObjectsFolder;
    return false;
}

bool CSoundMgr::Sound_Change(const QString &sSourceSoundFolder, const QString &sNewSoundConfigurationFile,
                             CSound &CSound_Current, bool boolSkipErrorChecks) const
{
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function Sound_Change"));
    bool success = true;
    if (!boolSkipErrorChecks) {
        bool targetOk = true;
        guard.step([&] {
            CSound target;
            target.sConfigurationFile = sNewSoundConfigurationFile;
            target.Load();
            if (target.intErrorCode != 0) {
                target.Error_Show();
                targetOk = false;
            }
        });
        if (!targetOk || !guard.ok())
            return false;
    }
    guard.step([&] {
        CSound_Current.sNewAlias =
            AircraftPath_RelativeReference_Get(sSourceSoundFolder, Path_GetFolder(sNewSoundConfigurationFile), 4);
        CSound_Current.Save(boolSkipErrorChecks);
        if (CSound_Current.intErrorCode != 0) {
            CSound_Current.Error_Show();
            success = false;
        }
    });
    return success && guard.ok();
}

bool CSoundMgr::Sound_GetSoundAliases(const QString &sBaseSoundConfigurationFile,
                                      const QStringList &sarraySoundConfigurationFiles,
                                      const QStringList &sarraySoundAliases, QStringList &sDependentSounds)
{
    sDependentSounds = QStringList{QString()};
    bool found = false;
    const QString baseFolder = Path_GetFolder(sBaseSoundConfigurationFile);
    for (qsizetype i = 0; i < sarraySoundAliases.size(); ++i) {
        const QString &alias = sarraySoundAliases.at(i);
        const QString path = sarraySoundConfigurationFiles.value(i);
        if (alias.isEmpty() || path.isEmpty())
            continue;
        if (!sameText(AddonCfgPath_Resolve(Path_GetFolder(path), alias), baseFolder))
            continue;
        found = true;
        if (sDependentSounds.contains(path, Qt::CaseInsensitive))
            continue;
        if (sDependentSounds.size() == 1 && sDependentSounds.at(0).isEmpty())
            sDependentSounds[0] = path;
        else
            sDependentSounds.append(path);
    }
    return found;
}

bool CSoundMgr::Sound_BatchUpdateAliases(const QStringList &sDependentSounds, const QString &sNewSoundAliasSoundName,
                                         bool boolRenamingScenario, const QString &sOldBaseSoundFile,
                                         const QString &sNewBaseSoundFile, QStringList *failedFiles) const
{
    Q_UNUSED(sNewSoundAliasSoundName)
    bool success = true;
    if (!Value_HasContent(sDependentSounds))
        return success;
    CSound sound;
    for (const QString &file : sDependentSounds) {
        if (file.isEmpty())
            continue;
        sound = CSound();
        sound.sConfigurationFile = file;
        sound.boolDoNotLoadAliasInformation = boolRenamingScenario; // the old target may be gone already
        sound.Load();
        if (sound.intErrorCode != 0) {
            // A dependant that cannot be read stays pointing at the old place:
            // that is a failure too.
            sound.Error_Show();
            success = false;
            noteFailure(failedFiles, file);
            continue;
        }
        sound.sNewAlias = AircraftPath_RelativeReference_Get(Path_GetFolder(file), Path_GetFolder(sNewBaseSoundFile), 4);
        sound.Save(false);
        if (sound.intErrorCode != 0) {
            success = false;
            sound.Error_Show();
            noteFailure(failedFiles, file);
            continue;
        }
        if (!boolRenamingScenario)
            continue;
        CDbDatabasePtr db;
        if (!Addon_Database_Open(db))
            continue;
        if (sameText(AircraftPath_Part_Get(file, 0, true), AircraftPath_Part_Get(sNewBaseSoundFile, 0, true))) {
            // The alias moved with its aircraft folder: its files' stored
            // places follow.
            const QString former = AircraftPath_Part_Get(sOldBaseSoundFile, 0, true)
                + Path_AddBackslash(AircraftPath_Part_Get(file, 4, true));
            const QString current = Path_GetFolder(file);
            if (!sameText(former, current) && !Addon_Database_FolderPath_Replace(former, current, 4)) {
                success = false;
                noteFailure(failedFiles, file);
            }
        }
        sound.SuppressionStatus_Load(db, true);
        sound.SuppressionStatus_Save(db, sound.boolSuppressErrors, false);
        Addon_Database_Close(db);
    }
    return success;
}

bool CSoundMgr::Sound_BatchRestoreOriginalDefinitions(const QStringList &sDependentSounds,
                                                      QStringList *failedFiles) const
{
    bool success = true;
    if (!Value_HasContent(sDependentSounds))
        return success;
    CSound sound;
    for (const QString &file : sDependentSounds) {
        if (file.isEmpty())
            continue;
        sound = CSound();
        sound.sConfigurationFile = file;
        sound.Load();
        sound.BackupConfigurationFile_Restore();
        if (sound.intErrorCode != 0) {
            success = false;
            noteFailure(failedFiles, file);
        }
    }
    return success;
}

bool CSoundMgr::Sound_Folder_Rename(CSound &CSound_Current, const QStringList &msarraySoundConfigurationFiles,
                                    const QStringList &msarraySoundAliases, QStatusBar *stsbarForm,
                                    bool boolRunAutomated, const QString &sAutomatedNewFolder,
                                    bool *boolDependantsFailed)
{
    if (boolDependantsFailed)
        *boolDependantsFailed = false;
    auto status = [&](const QString &text) {
        if (!boolRunAutomated)
            SceneryStatusBar_Text_Set(stsbarForm, text);
    };
    Hourglass hourglass;
    bool failed = false;
    try {
        CAircraftMgr working;
        const QString oldPath = CSound_Current.sConfigurationFile;
        QString aircraftCfg;
        boolStandaloneSound = CSound_Current.IsAStandaloneSound(aircraftCfg);

        QString newFolder;
        ISceneryFolderRenamer *renamer = SceneryFolderRenamer_Get();
        if (boolRunAutomated) {
            newFolder = automatedFolder(sAutomatedNewFolder);
            if (newFolder.isEmpty())
                return false;
        } else {
            if (!renamer || oldPath.isEmpty())
                return false;
            QString before, currentPortion, newPortion;
            const ISceneryFolderRenamer::NameValidator validator = [this](const QString &proposed, QString &message,
                                                                          const QString &current) {
                QString name = proposed;
                return ValidateItemName(name, message, current);
            };
            if (!renamer->ItemFolder_NewName_Prompt(oldPath, 4, validator, boolStandaloneSound, stsbarForm, before,
                                                    currentPortion, newPortion))
                return false;
            newFolder = before + newPortion;
            if (Folder_Exists(newFolder)) {
                status(QStringLiteral("Folder already exists."));
                return false;
            }
        }

        hourglass.set();
        if (!boolRunAutomated) {
            status(QStringLiteral("Renaming sound folder..."));
            if (!renamer->ItemFolder_RenameOrMove(Path_GetFolder(oldPath), newFolder, stsbarForm))
                return false;
        }
        if (!Folder_Exists(newFolder)) {
            status(QStringLiteral("Could not update folder."));
            return false;
        }

        if (!boolRunAutomated && !boolStandaloneSound) {
            status(QStringLiteral("Updating aircraft..."));
            if (!working.Aircraft_UpdateAircraftCfgPanelOrSound(4, oldPath, newFolder + Path_GetFileName(oldPath),
                                                                aircraftCfg)) {
                failed = true;
                errorBox(QStringLiteral("An error occured while updating '") + aircraftCfg + QStringLiteral("'."));
            }
        }

        status(QStringLiteral("Updating dependent sounds..."));
        QStringList dependants;
        if (Sound_GetSoundAliases(oldPath, msarraySoundConfigurationFiles, msarraySoundAliases, dependants)
            && !Sound_BatchUpdateAliases(dependants, Path_GetFileName(Path_WithoutBackslash(newFolder)), true, oldPath,
                                         newFolder)) {
            failed = true;
            errorBox(QStringLiteral("An error occured while updating dependent (alias) sounds."));
        }

        status(QStringLiteral("Updating ") + QStringLiteral("database") + QStringLiteral("..."));
        if (!Addon_Database_FolderPath_Replace(Path_GetFolder(oldPath), newFolder, 4)) {
            failed = true;
            errorBox(QStringLiteral("An error occured while updating the database."));
        }

        if (!boolRunAutomated) {
            const QString dataFiles = QStringLiteral("aircraft variant control data files");
            status(QStringLiteral("Updating ") + dataFiles + QStringLiteral("..."));
            const auto &update = ContentManagerServices_Get().Install_AircraftVariants_InstallDataFile_Update_Begin;
            if (update && !update(4, oldPath, newFolder + FileName_SoundCfg())) {
                failed = true;
                errorBox(QStringLiteral("An error occured while updating ") + dataFiles + QStringLiteral("."));
            }
        }
        if (boolDependantsFailed)
            *boolDependantsFailed = failed;
        return true;
    } catch (...) {
        return false;
    }
}

bool CSoundMgr::ValidateItemName(QString &sNewItemName, QString &sValidationMessage, const QString &sOriginalItemName)
{
    const auto &validate = ContentManagerServices_Get().ItemFolder_NewName_Validate;
    if (validate)
        return validate(4, boolStandaloneSound, sNewItemName, sValidationMessage, sOriginalItemName);
    QString cleaned;
    if (sNewItemName.trimmed().isEmpty() || !Name_Validate(sNewItemName, false, cleaned)) {
        sValidationMessage = QStringLiteral("Please enter a valid folder name.");
        return false;
    }
    return true;
}

bool CSoundMgr::Sound_Select(IContentSelectDialog &frmSound_Select, const QString &sFormCaption,
                             const QString &sParent_CurrentlySelectedItem,
                             const QString &sPositioner_SoundConfigurationFile)
{
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function Sound_Select"));
    bool result = true;
    Hourglass hourglass;
    hourglass.set();
    guard.step([&] { frmSound_Select.Caption_Set(sFormCaption); });
    guard.step([&] {
        frmSound_Select.ParentCurrentlySelectedItem_Set(sParent_CurrentlySelectedItem);
        if (!sParent_CurrentlySelectedItem.isEmpty())
            frmSound_Select.Select_DiscardUnwantedItems();
    });
    guard.step([&] {
        frmSound_Select.Positioner_Set(sPositioner_SoundConfigurationFile);
        frmSound_Select.Select_Positioner();
    });
    guard.step([&] { frmSound_Select.PerformTrueUnload_Set(false); });
    try {
        frmSound_Select.List_SetFocus();
    } catch (...) {
    }
    MousePointer_Set(0);
    guard.step([&] { frmSound_Select.Show_Modal(); });
    MousePointer_Set(11);
    guard.step([&] {
        frmSound_Select.PerformTrueUnload_Set(true);
        frmSound_Select.Select_AddBackDiscardedItems();
        result = !frmSound_Select.ExitTypeCancel();
    });
    return result && guard.ok();
}
