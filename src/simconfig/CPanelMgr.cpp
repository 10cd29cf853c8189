#include "simconfig/CPanelMgr.h"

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
#include "simconfig/CPanel.h"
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

CPanelMgr::CPanelMgr()
    : mCAircraftMgr(std::make_unique<CAircraftMgr>())
{
}

CPanelMgr::~CPanelMgr() = default;

void CPanelMgr::Panels_All_Load(QStringList &sarrayPanelNames, QStringList &sarrayPanelConfigurationFiles,
                                QStringList &sarrayPanelAliases, QStringList &sarrayPanelFirstWindowTitles,
                                CProgressBarEx *CProgressBarExIN)
{
    CAircraftMgr walker;
    walker.miLoadMode = CAircraftMgr::LoadPanels;
    walker.CProgressBarEx = CProgressBarExIN;
    walker.AircraftPanelSound_LoadAll(SimObjectsFolder);
    sarrayPanelNames = walker.msarrayPanelNames;
    sarrayPanelConfigurationFiles = walker.msarrayPanelConfigurationFiles;
    sarrayPanelAliases = walker.msarrayPanelAliases;
    sarrayPanelFirstWindowTitles = walker.msarrayPanelFirstWindowTitles;
}

void CPanelMgr::Panels_All_Gauges_Load(const QStringList &sarrayConfigurationFiles, const QStringList &sarrayAliases,
                                       Collection &colGaugeFilenames, Collection &colGaugeCollectionFilenames,
                                       Collection &colGaugeCollectionFilenamesUnique, Collection &colGaugeFolders,
                                       Collection &colGaugeTypes) const
{
    colGaugeFilenames = Collection();
    colGaugeCollectionFilenames = Collection();
    colGaugeCollectionFilenamesUnique = Collection();
    colGaugeFolders = Collection();
    colGaugeTypes = Collection();
    if (!Value_HasContent(sarrayConfigurationFiles))
        return;
    for (qsizetype i = 0; i < sarrayConfigurationFiles.size(); ++i) {
        const QString &path = sarrayConfigurationFiles.at(i);
        if (path.isEmpty() || !sarrayAliases.value(i).isEmpty())
            continue;
        const QString key = path.toLower();
        if (colGaugeFilenames.containsKey(key))
            continue;
        CPanel panel;
        panel.sConfigurationFile = path;
        panel.Load();
        if (panel.intErrorCode != 0)
            continue;
        QStringList collections, entries, unique, folders;
        QList<qint32> types;
        panel.Entries_Get(0, true, collections, entries, unique, folders, types);
        colGaugeFilenames.add(QVariant(entries), key);
        colGaugeCollectionFilenames.add(QVariant(collections), key);
        colGaugeCollectionFilenamesUnique.add(QVariant(unique), key);
        colGaugeFolders.add(QVariant(folders), key);
        colGaugeTypes.add(QVariant::fromValue(types), key);
    }
}

bool CPanelMgr::Panel_IsAShippedFSPanel(const QString &sPath) const
{
    return mCAircraftMgr->Aircraft_IsAShippedFSAircraft(sPath);
}

bool CPanelMgr::Panel_IsAShippedFSConverterPanel(const QString &sPath)
{
    return AircraftPath_Part_Get(sPath, 1, true).toLower() == QLatin1String("fsfsconv");
}

bool CPanelMgr::Panel_Folder_DefaultInstallation_Get(QString &sFolder_Default)
{
    const QString section = QStringLiteral("Addon Installation");
    if (Registry_GetBoolean(section, QStringLiteral("Auto Place Panels in Subfolder"), true)) {
        sFolder_Default = SimObjectsFolder
            + Registry_AutoPlaceFolderName_Get(section, QStringLiteral("Auto Place Panels Folder Name"));
        return true;
    }
    sFolder_Default = SimObjectsFolder;
    return false;
}

bool CPanelMgr::Panel_Change(const QString &sSourcePanelFolder, const QString &sNewPanelConfigurationFile,
                             CPanel &CPanel_Current, bool boolSkipErrorChecks) const
{
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function Panel_Change"));
    bool success = true;
    if (!boolSkipErrorChecks) {
        bool targetOk = true;
        guard.step([&] {
            CPanel target;
            target.sConfigurationFile = sNewPanelConfigurationFile;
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
        CPanel_Current.sNewAlias =
            AircraftPath_RelativeReference_Get(sSourcePanelFolder, Path_GetFolder(sNewPanelConfigurationFile), 3);
        CPanel_Current.Save(boolSkipErrorChecks);
        if (CPanel_Current.intErrorCode != 0) {
            CPanel_Current.Error_Show();
            success = false;
        }
    });
    return success && guard.ok();
}

bool CPanelMgr::Panel_GetPanelAliases(const QString &sBasePanelConfigurationFile,
                                      const QStringList &sarrayPanelConfigurationFiles,
                                      const QStringList &sarrayPanelAliases, QStringList &sDependentPanels)
{
    sDependentPanels = QStringList{QString()};
    bool found = false;
    const QString baseFolder = Path_GetFolder(sBasePanelConfigurationFile);
    for (qsizetype i = 0; i < sarrayPanelAliases.size(); ++i) {
        const QString &alias = sarrayPanelAliases.at(i);
        const QString path = sarrayPanelConfigurationFiles.value(i);
        if (alias.isEmpty() || path.isEmpty())
            continue;
        if (!sameText(AddonCfgPath_Resolve(Path_GetFolder(path), alias), baseFolder))
            continue;
        found = true;
        if (sDependentPanels.contains(path, Qt::CaseInsensitive))
            continue;
        if (sDependentPanels.size() == 1 && sDependentPanels.at(0).isEmpty())
            sDependentPanels[0] = path;
        else
            sDependentPanels.append(path);
    }
    return found;
}

bool CPanelMgr::Panel_BatchUpdateAliases(const QStringList &sDependentPanels, const QString &sNewPanelAliasPanelName,
                                         bool boolRenamingScenario, const QString &sOldBasePanelFile,
                                         const QString &sNewBasePanelFile, QStringList *failedFiles) const
{
    Q_UNUSED(sNewPanelAliasPanelName)
    bool success = true;
    if (!Value_HasContent(sDependentPanels))
        return success;
    CPanel panel;
    for (const QString &file : sDependentPanels) {
        if (file.isEmpty())
            continue;
        panel = CPanel();
        panel.sConfigurationFile = file;
        panel.boolDoNotLoadAliasInformation = boolRenamingScenario; // the old target may be gone already
        panel.Load();
        if (panel.intErrorCode != 0) {
            // A dependant that cannot be read stays pointing at the old place:
            // that is a failure too.
            panel.Error_Show();
            success = false;
            noteFailure(failedFiles, file);
            continue;
        }
        panel.sNewAlias = AircraftPath_RelativeReference_Get(Path_GetFolder(file), Path_GetFolder(sNewBasePanelFile), 3);
        panel.Save(false);
        if (panel.intErrorCode != 0) {
            success = false;
            panel.Error_Show();
            noteFailure(failedFiles, file);
            continue;
        }
        if (!boolRenamingScenario)
            continue;
        CDbDatabasePtr db;
        if (!Addon_Database_Open(db))
            continue;
        if (sameText(AircraftPath_Part_Get(file, 0, true), AircraftPath_Part_Get(sNewBasePanelFile, 0, true))) {
            // The alias moved with its aircraft folder: its files' stored
            // places follow.
            const QString former = AircraftPath_Part_Get(sOldBasePanelFile, 0, true)
                + AircraftPath_Part_Get(file, 3, true) + QLatin1Char('\\');
            const QString current = Path_GetFolder(file);
            if (!sameText(former, current) && !Addon_Database_FolderPath_Replace(former, current, 1)) {
                success = false;
                noteFailure(failedFiles, file);
            }
        }
        panel.SuppressionStatus_Load(db, true);
        panel.SuppressionStatus_Save(db, panel.boolSuppressErrors, false);
        Addon_Database_Close(db);
    }
    return success;
}

bool CPanelMgr::Panel_BatchRestoreOriginalDefinitions(const QStringList &sDependentPanels,
                                                      QStringList *failedFiles) const
{
    bool success = true;
    if (!Value_HasContent(sDependentPanels))
        return success;
    CPanel panel;
    for (const QString &file : sDependentPanels) {
        if (file.isEmpty())
            continue;
        panel = CPanel();
        panel.sConfigurationFile = file;
        panel.Load();
        panel.BackupConfigurationFile_Restore();
        if (panel.intErrorCode != 0) {
            success = false;
            noteFailure(failedFiles, file);
        }
    }
    return success;
}

bool CPanelMgr::Panel_Folder_Rename(CPanel &CPanel_Current, const QStringList &msarrayPanelConfigurationFiles,
                                    const QStringList &msarrayPanelAliases, QStatusBar *stsbarForm,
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
        const QString oldPath = CPanel_Current.sConfigurationFile;
        QString aircraftCfg;
        boolStandalonePanel = CPanel_Current.IsAStandalonePanel(aircraftCfg);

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
            if (!renamer->ItemFolder_NewName_Prompt(oldPath, 1, validator, boolStandalonePanel, stsbarForm, before,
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
            status(QStringLiteral("Renaming panel folder..."));
            if (!renamer->ItemFolder_RenameOrMove(Path_GetFolder(oldPath), newFolder, stsbarForm))
                return false;
        }
        if (!Folder_Exists(newFolder)) {
            status(QStringLiteral("Could not update folder."));
            return false;
        }

        if (!boolRunAutomated && !boolStandalonePanel) {
            status(QStringLiteral("Updating aircraft..."));
            if (!working.Aircraft_UpdateAircraftCfgPanelOrSound(1, oldPath, newFolder + Path_GetFileName(oldPath),
                                                                aircraftCfg)) {
                failed = true;
                errorBox(QStringLiteral("An error occured while updating '") + aircraftCfg + QStringLiteral("'."));
            }
        }

        status(QStringLiteral("Updating dependent panels..."));
        QStringList dependants;
        if (Panel_GetPanelAliases(oldPath, msarrayPanelConfigurationFiles, msarrayPanelAliases, dependants)
            && !Panel_BatchUpdateAliases(dependants, Path_GetFileName(Path_WithoutBackslash(newFolder)), true, oldPath,
                                         newFolder)) {
            failed = true;
            errorBox(QStringLiteral("An error occured while updating dependent (alias) panels."));
        }

        status(QStringLiteral("Updating ") + QStringLiteral("database") + QStringLiteral("..."));
        if (!Addon_Database_FolderPath_Replace(Path_GetFolder(oldPath), newFolder, 1)) {
            failed = true;
            errorBox(QStringLiteral("An error occured while updating the ") + QStringLiteral("database"));
        }

        if (!boolRunAutomated) {
            const QString dataFiles = QStringLiteral("aircraft variant control data files");
            status(QStringLiteral("Updating ") + dataFiles + QStringLiteral("..."));
            const auto &update = ContentManagerServices_Get().Install_AircraftVariants_InstallDataFile_Update_Begin;
            if (update && !update(1, oldPath, newFolder + FileName_PanelCfg())) {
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

bool CPanelMgr::ValidateItemName(QString &sNewItemName, QString &sValidationMessage, const QString &sOriginalItemName)
{
    const auto &validate = ContentManagerServices_Get().ItemFolder_NewName_Validate;
    if (validate)
        return validate(1, boolStandalonePanel, sNewItemName, sValidationMessage, sOriginalItemName);
    QString cleaned;
    if (sNewItemName.trimmed().isEmpty() || !Name_Validate(sNewItemName, false, cleaned)) {
        sValidationMessage = QStringLiteral("Please enter a valid folder name.");
        return false;
    }
    return true;
}

bool CPanelMgr::Panel_Select(IContentSelectDialog &frmPanel_Select, const QString &sFormCaption,
                             const QString &sParent_CurrentlySelectedItem,
                             const QString &sPositioner_PanelConfigurationFile)
{
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function Panel_Select"));
    bool result = true;
    Hourglass hourglass;
    hourglass.set();
    guard.step([&] { frmPanel_Select.Caption_Set(sFormCaption); });
    guard.step([&] {
        frmPanel_Select.ParentCurrentlySelectedItem_Set(sParent_CurrentlySelectedItem);
        if (!sParent_CurrentlySelectedItem.isEmpty())
            frmPanel_Select.Select_DiscardUnwantedItems();
    });
    guard.step([&] {
        frmPanel_Select.Positioner_Set(sPositioner_PanelConfigurationFile);
        frmPanel_Select.Select_Positioner();
    });
    guard.step([&] { frmPanel_Select.PerformTrueUnload_Set(false); });
    try {
        frmPanel_Select.List_SetFocus();
    } catch (...) {
    }
    MousePointer_Set(0);
    guard.step([&] { frmPanel_Select.Show_Modal(); });
    MousePointer_Set(11);
    guard.step([&] {
        frmPanel_Select.PerformTrueUnload_Set(true);
        frmPanel_Select.Select_AddBackDiscardedItems();
        result = !frmPanel_Select.ExitTypeCancel();
    });
    return result && guard.ok();
}
