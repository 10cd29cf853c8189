// Aircraft during a removal: the variants the add-on added to other
// aircraft, its hidden aircraft (shown while their files are handled, hidden
// again afterwards), its aircraft folders for the clean-up and the backups
// the program made beside its aircraft's configuration files.
#include "removal/CAddonRemover.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modAircraftPaths.h"
#include "common/modErrors.h"
#include "common/modFiles.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "common/modTextFiles.h"
#include "install/CAddonInstaller.h"
#include "install/modRemovalAircraftRecovery.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CAircraftGroups.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftVariants.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"

namespace {

// An aircraft configuration file that the plan maps to an aircraft.
bool removerAircraft_IsConfiguration(CAddon_Item &item)
{
    const qint32 type = item.enumAddonFileType();
    return (type == 34 || type == 41) && item.IsMappedToAircraft();
}

} // namespace

// --- variants added to other aircraft --------------------------------------------------

void CAddonRemover::AircraftVariants_Remove()
{
    CurrentProcedureName = QStringLiteral("Private Sub AircraftVariants_Remove");
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (enumRemovalMethod == RemovalMethod_None || enumRemovalMethod == RemovalMethod_RecordsOnly
        || enumRemovalMethod == RemovalMethod_Copy || plan.enumAddonInstallationCategory == 2)
        return;
    const QString name = plan.sAircraftVariantControlDataFilename.isEmpty()
                             ? QStringLiteral("TV Aircraft Variant Data File.txt")
                             : plan.sAircraftVariantControlDataFilename;
    // Removing some of the add-on's files takes its variants only with the data file.
    if (boolASubsetOfItemsIsBeingRemoved) {
        bool flagged = false;
        for (const auto &e : plan.CAddon_ItemGroup->colAddonItems)
            if (e.item->boolProcess && e.item->sName_Installation.trimmed().compare(name, Qt::CaseInsensitive) == 0
                && Path_AddBackslash(e.item->sFolder_Installation).compare(msFolder_Addons, Qt::CaseInsensitive) == 0)
                flagged = true;
        if (!flagged)
            return;
    }
    const QString path = msFolder_Addons + name;
    QStringList lines;
    if (!File_Exists(path) || !File_ReadLines(path, lines))
        return;
    AircraftVariants_RemoveFromDataFile(lines);
}

bool CAddonRemover::AircraftVariants_RemoveFromDataFile(QStringList &sarrayLines)
{
    CurrentProcedureName = QStringLiteral("Private Function AircraftVariants_RemoveFromDataFile");
    // Each section by its place: two aircraft may both have received a
    // variant of one section name.
    struct Block {
        QString name;
        QStringList lines;
    };
    QList<Block> blocks{Block{}};
    for (const QString &line : std::as_const(sarrayLines)) {
        QString name;
        if (INI_Line_GetSectionName(line.trimmed(), name))
            blocks.append(Block{name, {}});
        blocks.last().lines.append(line);
    }
    if (blocks.size() < 2)
        return false;
    const bool cabinet = enumRemovalMethod == RemovalMethod_FileCabinet;
    std::unique_ptr<CAddonInstaller> installer;
    for (Block &block : blocks) {
        if (block.name.isEmpty())
            continue;
        QString locator;
        if (!INI_Array_GetKeyValue(block.lines, block.name, QStringLiteral("tvlocator"), false, locator)
            || locator.trimmed().isEmpty())
            continue;
        // The aircraft that received the variant lies in the simulator.
        const QString folder = Path_AddBackslash(Path_Detokenize(Path_AddBackslash(locator.trimmed())));
        if (!Path_IsUnderFolder(folder, SimulatorFolder))
            continue;
        bool exists = false;
        CAircraft aircraft;
        aircraft.sConfigurationFile = AircraftCfg_Path_Get(folder, 3, exists);
        if (!exists)
            continue;
        aircraft.sHeader = QStringLiteral("fltsim.0");
        aircraft.Load(false);
        if (aircraft.intErrorCode != 0)
            continue;
        QString title, variation;
        INI_Array_GetKeyValue(block.lines, block.name, QStringLiteral("title"), false, title);
        INI_Array_GetKeyValue(block.lines, block.name, QStringLiteral("ui_variation"), false, variation);
        QString header;
        if (!CAircraftVariants(aircraft).Variant_SearchByTVTextureAddonMasterKey(mlngAddonMasterKey, header)
            || header.isEmpty())
            continue;
        aircraft.sHeader = header;
        aircraft.Load(false);
        if (aircraft.intErrorCode != 0)
            continue;
        installer = std::make_unique<CAddonInstaller>();
        installer->CAddonInstallationDetails = CAddonInstallationDetails;
        QString panelFile, soundFile;
        QStringList sectionLines;
        if (!installer->Install_AircraftVariants_InstallDataFile_PrepareToGenerate(aircraft, 0, panelFile, soundFile,
                                                                                   sectionLines))
            continue;
        if (cabinet) {
            // The section as the variant stands now takes the old one's place.
            QStringList generated;
            CAddonInstaller::Install_AircraftVariants_InstallDataFile_Generate(
                aircraft.sHeader, sectionLines, Path_GetFolder(aircraft.sConfigurationFile), panelFile, soundFile,
                aircraft.Folder_AircraftTexture_Get(), generated);
            if (!generated.isEmpty()) {
                // The blank line that parted it from the next section stays.
                if (block.lines.last().trimmed().isEmpty() && !generated.last().trimmed().isEmpty())
                    generated.append(QString());
                block.lines = generated;
            }
        }
        QString error;
        bool aborted = false;
        bool changed = false;
        const bool removed = CAircraftVariants(aircraft).Variant_Remove(error, aborted, true, changed, !cabinet);
        mcolSpecialActions << QStringLiteral("Aircraft variant '") + title + QLatin1Char('-') + variation
                                  + QStringLiteral("' was ") + (removed ? QString() : QStringLiteral("NOT "))
                                  + QStringLiteral("removed.");
    }
    // The archive receives the data file as regenerated, so that a
    // reinstallation adds the variants again.
    if (cabinet && installer) {
        sarrayLines.clear();
        for (const Block &block : std::as_const(blocks))
            sarrayLines += block.lines;
        if (!installer->Install_AircraftVariants_InstallDataFile_WriteFile(sarrayLines))
            mcolFailedSpecialActions << QStringLiteral("ERROR: could not create '") + msFolder_Addons
                                            + CAddonInstallationDetails->sAircraftVariantControlDataFilename
                                            + QStringLiteral("'.");
    }
    return true;
}

// --- hidden aircraft ---------------------------------------------------------------------

void CAddonRemover::HiddenAircraft_Show(CAddon_Item &item)
{
    CurrentProcedureName = QStringLiteral("Private Sub HiddenAircraft_Show");
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (enumRemovalMethod < RemovalMethod_FileCabinet || enumRemovalMethod > RemovalMethod_Copy
        || plan.enumAddonInstallationCategory == 2 || !plan.CAircraftMetaGroup || !removerAircraft_IsConfiguration(item))
        return;
    const auto group = plan.CAircraftMetaGroup->GetAircraftGroupForAddonItem(item);
    if (!group)
        return;
    // Methods that keep or bring back the files hide the aircraft again at
    // the end (a File Cabinet move that fails keeps them too).
    const bool record = enumRemovalMethod != RemovalMethod_RecordsOnly;
    for (const auto &a : group->colAircraftGroup()) {
        CAircraft &aircraft = *a.item;
        if (aircraft.State_Get() != CAircraft::StateHidden)
            continue;
        const QString folder = Path_GetFolder(aircraft.sConfigurationFile);
        // Nothing is renamed behind a link out of the simulator.
        if (Place_Get(folder) != Place::Ours)
            continue;
        CFileOperationJournal::Intent intent;
        const QString groupKey = QString::number(group->lngKey);
        const bool recorded = msarrayHiddenAircraftGroupKeys.contains(groupKey);
        if (record && !recorded && !RemovalShownAircraftIntent_Open(mJournal, mlngAddonMasterKey, folder, intent)) {
            mcolFailedSpecialActions << QStringLiteral("Hidden aircraft '") + aircraft.sTitle
                                            + QStringLiteral("' could not be shown: '") + aircraft.sConfigurationFile
                                            + QStringLiteral("'. ") + mJournal.Failure_Get();
            return;
        }
        if (!aircraft.State_Set(CAircraft::StateShown)) {
            mJournal.Intent_Close(intent);
            // A Hidden.cfg that cannot be shown (gone, or an Aircraft.cfg
            // beside it) keeps its name and is not packaged as shown.
            mcolFailedSpecialActions << QStringLiteral("Hidden aircraft '") + aircraft.sTitle
                                            + QStringLiteral("' could not be shown: '") + aircraft.sConfigurationFile
                                            + QStringLiteral("'.");
            return;
        }
        CFileOperationJournal::Boundary("aircraft shown");
        const QString shown = QStringLiteral("Aircraft.cfg");
        item.sName = item.sName_Installation = item.sName_PreferredInstallation = shown;
        // Every variant of the file is shown with it.
        for (const auto &other : group->colAircraftGroup())
            if (Path_GetFolder(other.item->sConfigurationFile).compare(folder, Qt::CaseInsensitive) == 0)
                other.item->sConfigurationFile = folder + shown;
        if (record && !recorded) {
            msarrayHiddenAircraftGroupKeys.append(groupKey);
            msarrayHiddenAircraftKeys.append(QString::number(aircraft.lngKey));
            mHiddenAircraftIntents.append(intent);
        }
    }
}

void CAddonRemover::HiddenAircraft_Rehide()
{
    CurrentProcedureName = QStringLiteral("Private Sub HiddenAircraft_Rehide");
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    for (qsizetype i = 0; i < msarrayHiddenAircraftGroupKeys.size(); ++i) {
        if (plan.CAircraftMetaGroup) {
            const auto aircraft = plan.CAircraftMetaGroup->GetAircraftForAircraftGroupKeyAndAircraftKey(
                msarrayHiddenAircraftGroupKeys.at(i).toInt(), msarrayHiddenAircraftKeys.value(i).toInt());
            // Moved away by the run: nothing is left to hide.
            if (aircraft)
                aircraft->State_Set(CAircraft::StateHidden);
        }
        CFileOperationJournal::Boundary("aircraft hidden");
        if (i < mHiddenAircraftIntents.size())
            mJournal.Intent_Close(mHiddenAircraftIntents.at(i));
    }
    mHiddenAircraftIntents.clear();
}

// --- folders and backups -------------------------------------------------------------------

void CAddonRemover::AircraftFolders_Collect(CAddon_Item &item)
{
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (!plan.CAircraftMetaGroup || !removerAircraft_IsConfiguration(item))
        return;
    const auto group = plan.CAircraftMetaGroup->GetAircraftGroupForAddonItem(item);
    if (!group)
        return;
    for (const auto &a : group->colAircraftGroup()) {
        const CAircraft &aircraft = *a.item;
        if (aircraft.sAircraftDefaultFolder.trimmed().isEmpty()
            || aircraft.sAircraftDefaultFolder.compare(UiText_NotSelected(), Qt::CaseInsensitive) == 0)
            continue;
        Folder_AppendUnique(msarrayFolders_Content, aircraft.Folder_AircraftModel_Get());
        Folder_AppendUnique(msarrayFolders_Content, aircraft.Folder_AircraftPanel_Get());
        Folder_AppendUnique(msarrayFolders_Content, aircraft.Folder_AircraftSound_Get());
        Folder_AppendUnique(msarrayFolders_Content, aircraft.Folder_AircraftTexture_Get());
    }
}

void CAddonRemover::AircraftFolders_CollectFromPath(const QString &folder)
{
    // The files of one folder come one after another.
    if (folder.compare(mAircraftFolderSeen, Qt::CaseInsensitive) == 0)
        return;
    mAircraftFolderSeen = folder;
    // "<SimObjects>\<kind>\<aircraft>\..." gives each level from the folder up
    // to the aircraft's own; the kind's folder is the simulator's.
    const QString root = Path_AddBackslash(SimObjectsFolder.trimmed());
    const QString f = Path_AddBackslash(folder.trimmed());
    if (root.size() < 2 || f.size() <= root.size() || !f.startsWith(root, Qt::CaseInsensitive))
        return;
    QStringList parts = f.mid(root.size()).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString &part : std::as_const(parts))
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return;
    for (qsizetype levels = parts.size(); levels >= 2; --levels)
        Folder_AppendUnique(msarrayFolders_Content, root + parts.mid(0, levels).join(QLatin1Char('\\')) + QLatin1Char('\\'));
}

void CAddonRemover::AircraftBackupFiles_Add(CAddon_Item &item)
{
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (enumRemovalMethod == RemovalMethod_None || enumRemovalMethod == RemovalMethod_RecordsOnly
        || plan.enumAddonInstallationCategory != 1 || !plan.CAircraftMetaGroup || !removerAircraft_IsConfiguration(item))
        return;
    const auto aircraft = plan.CAircraftMetaGroup->GetAircraftForAddonItem(item);
    if (!aircraft)
        return;
    // A copy leaves the add-on's records as they are: the backups only go
    // into the package, as its pictures do.
    const bool copy = enumRemovalMethod == RemovalMethod_Copy;
    // A configuration file that another installed add-on records stays, and
    // its backups stay with it.
    qint32 owner = 0;
    if (!copy && AddonDetails_OtherInstalledOwner_Find(item.lngKey, item.sName_Installation,
                                                       Path_AddBackslash(item.sFolder_Installation), owner))
        return;
    const QString folder = Path_GetFolder(aircraft->sConfigurationFile);
    if (folder.isEmpty())
        return;
    QList<std::pair<QString, QString>> files;
    const auto add = [&files](const QString &path) {
        if (!path.trimmed().isEmpty())
            files.append({Path_GetFolder(path), Path_GetFileName(path)});
    };
    add(aircraft->sKB_NotesFile);
    add(aircraft->sCachedWeaponDamageProfileFile);
    files.append({folder, Path_GetFileName(aircraft->AircraftMasterSourceTextFile_BackupFile())});
    if (!aircraft->sPanelFolderPortion.trimmed().isEmpty())
        files.append({Path_AddBackslash(folder + aircraft->sPanelFolderPortion), Path_GetFileName(CPanel().PanelMasterSourceTextFile_BackupFile())});
    if (!aircraft->sSoundFolderPortion.trimmed().isEmpty())
        files.append({Path_AddBackslash(folder + aircraft->sSoundFolderPortion), Path_GetFileName(CSound().SoundMasterSourceTextFile_BackupFile())});
    for (const auto &[fileFolder, name] : std::as_const(files)) {
        if (fileFolder.isEmpty() || name.isEmpty())
            continue;
        PackageFile_Add(fileFolder, name, !copy, copy, !copy, true);
    }
}
