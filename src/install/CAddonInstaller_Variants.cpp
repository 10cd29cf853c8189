// Aircraft variants made for an add-on's texture groups, and the add-on's
// variant data file: one section per variant created, which lets a
// reinstallation make the variants again and follows folder renames.
#include "install/CAddonInstaller.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFolders.h"
#include "archives/CZIP.h"
#include "archives/CZIPFileItem.h"
#include "common/modAircraftPaths.h"
#include "common/modArrays.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "common/modTextFiles.h"
#include "common/modValues.h"
#include "common/modUniqueNames.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonFiles.h"
#include "database/modAddonGroupDb.h"
#include "install/modInstallRecovery.h"
#include "pictures/modAircraftPanelPictures.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CTextureGroups.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftVariants.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"
#include "ui/modAddonItemTabs.h"

#include <QSet>

namespace {

// A tokenised folder with its trailing "\"; "" for no folder.
QString variants_FolderToken(const QString &folder)
{
    // Trimming and testing for blank come first, so a blank folder stays "" and callers can test
    // the token with isEmpty.
    return folder.trimmed().isEmpty() ? QString() : Path_Tokenize(Path_AddBackslash(folder.trimmed()));
}

// "fltsim.<n>" with n raised past every name already taken in the set.
QString variants_SectionName_Unique(const QString &section, const QString &file, QSet<QString> &taken)
{
    // The set holds "FILE|SECTION" in upper case, so a number is taken per file: the same section
    // name may be used once for each of two aircraft folders.
    const QString prefix = CfgSection_Fltsim() + QLatin1Char('.');
    bool numbered = false;
    // "fltsim.3" gives number 3 and sets numbered; a name without the prefix, or with text after
    // it that is not a number, leaves numbered false.
    qint32 number = section.startsWith(prefix, Qt::CaseInsensitive) ? section.mid(prefix.size()).toInt(&numbered) : 0;
    QString name = section;
    // With fltsim.3 and fltsim.4 taken, a request for fltsim.3 tries 3, then 4, and ends at
    // fltsim.5. A name without a number has nothing to count up, so it leaves the loop at once,
    // even when it is taken.
    while (taken.contains(file.toUpper() + QLatin1Char('|') + name.toUpper()) && numbered)
        name = prefix + QString::number(++number);
    taken.insert(file.toUpper() + QLatin1Char('|') + name.toUpper());
    return name;
}

} // namespace

// Calls AircraftVariant_Create for each texture group that asks for a variant, reports each
// result, and on a first installation joins the returned sections into one data file that is
// installed into the add-on's storage folder. The journal intents opened on the way are dealt with
// last, once that file has had its chance to be installed.
void CAddonInstaller::AircraftVariants_Install()
{
    CurrentProcedureName = QStringLiteral("Private Sub AircraftVariants_Install");
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (!plan.CTextureMetaGroup || plan.CTextureMetaGroup->colTextureMetaGroup.IsEmpty())
        return;
    // Mode 0 is the first installation, the one case in which the data file is generated. A
    // reinstallation (mode 1) reads that file instead, see VariantDataFile_Load.
    const bool installation = mlngInstallationMode == 0;
    // This must stay the exact opposite of writeConfiguration in AircraftVariant_Create: it says
    // that no variant of this run reaches aircraft.cfg.
    const bool cabinetOnly = installation && plan.enumAddonInstallationCategory == 2;
    QStringList dataLines;
    bool marked = false;
    // Sections that were not written to aircraft.cfg take distinct numbers.
    QSet<QString> sectionsPlanned;
    for (const auto &e : plan.CTextureMetaGroup->colTextureMetaGroup) {
        const CTextureGroup &group = *e.item;
        if (!group.boolCreateNewAircraftVariant)
            continue;
        // This follows the request and not the outcome, so on an installation the data file is
        // written even when no variant could be created.
        marked = true;
        QString section;
        QStringList lines;
        const bool created = AircraftVariant_Create(group, section, lines);
        if (!cabinetOnly) {
            const QString line = QStringLiteral("Aircraft variant '") + group.sTitle + QLatin1Char('-')
                                 + group.sVariation + QStringLiteral("' was ") + (created ? QString() : QStringLiteral("NOT "))
                                 + QStringLiteral("created for ") + TextureGroup_Caption_Get(group.lngKey)
                                 + QLatin1Char('.');
            (created ? mcolSpecialActions : mcolFailedSpecialActions).append(line);
        }
        // Outside an installation AircraftVariant_Create leaves the lines empty, and a variant
        // that was not created must not be named in the data file.
        if (!installation || !created)
            continue;
        if (cabinetOnly) {
            // Nothing was written to aircraft.cfg between two groups, so two variants of one
            // aircraft can come back with the same header. If both are fltsim.5, the second is
            // renamed to fltsim.6, in its lines as well.
            const QString unique = variants_SectionName_Unique(section, group.sTextureDefaultFolder, sectionsPlanned);
            if (unique.compare(section, Qt::CaseInsensitive) != 0)
                INI_Array_RenameSection(lines, section, unique);
        }
        // Empty lines at the end of a section are dropped, so the sections follow one another in
        // the file without growing gaps.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        dataLines += lines;
    }
    if (installation && marked) {
        // When no temporary folder can be made, path is only the bare file name. The test for an
        // empty folder below keeps the file from being written into the current directory.
        const QString folder = Folder_Temporary_Create(TempFolder, QStringLiteral("CDF"));
        const QString path = folder + plan.sAircraftVariantControlDataFilename;
        if (!folder.isEmpty() && File_WriteLines(path, dataLines, false))
            GeneratedFile_Install(path, UiText_StorageFolder_Get(), true, true, true, true);
        else
            mcolFailedSpecialActions.append(QStringLiteral("ERROR: could not create '") + path +
                                            QStringLiteral("'."));
    }
    // This has to come after the data file is installed: closing the intents earlier would leave
    // variants in aircraft.cfg that neither the journal nor a data file accounts for if the run
    // stopped in between.
    VariantIntents_Close();
}

// Closes the journal intents of this run's variants when a removal of the add-on would take the
// variants out. Otherwise they stay open in the journal, and recovery can still undo the variants.
void CAddonInstaller::VariantIntents_Close()
{
    // One data file serves every variant of the run.
    if (!mVariantIntents.isEmpty() && InstallVariantIntent_RemovalTakesIt(mVariantIntents.first())) {
        for (const CFileOperationJournal::Intent &intent : std::as_const(mVariantIntents)) {
            mJournal.Intent_Close(intent);
            CFileOperationJournal::Boundary("intent closed");
        }
    }
    // The list is emptied in both cases, so intents of this run are not mixed with those of a
    // later one. This does not close them in the journal.
    mVariantIntents.clear();
}

// Adds one variant to the aircraft the group names, using section fltsim.0 of its aircraft.cfg as
// the base. On false both outputs are empty. On true sSectionName holds the new header, and
// sarrayDataLines holds the data file section, but only in mode 0.
bool CAddonInstaller::AircraftVariant_Create(const CTextureGroup &group, QString &sSectionName,
                                             QStringList &sarrayDataLines)
{
    CurrentProcedureName = QStringLiteral("Private Function AircraftVariant_Create");
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    sSectionName.clear();
    sarrayDataLines.clear();
    bool exists = false;
    CAircraft base;
    base.sConfigurationFile = AircraftCfg_Path_Get(group.sTextureDefaultFolder, 3, exists);
    base.sHeader = CfgSection_Fltsim() + QStringLiteral(".0");
    if (!exists)
        return false;
    base.Load(false);
    // LoadManufacturerDetails runs only after a clean load and may set the error code itself, so
    // the single test below covers both steps.
    if (base.intErrorCode == 0)
        base.LoadManufacturerDetails();
    if (base.intErrorCode != 0)
        return false;

    // An installation into the File Cabinet alone (mode 0, category 2) goes through the same steps
    // to get the header and section lines, but leaves aircraft.cfg, the journal and the thumbnail
    // alone.
    const bool writeConfiguration = mlngInstallationMode != 0 || plan.enumAddonInstallationCategory != 2;
    // The panel and sound the variant uses: the group's choice when that
    // file is there, otherwise the base aircraft's own.
    const QString panel = File_Exists(group.sPanel) ? group.sPanel : base.sPanelFile;
    const QString sound = File_Exists(group.sSound) ? group.sSound : base.sSoundFile;
    // This carries data both ways: the title, variation, panel, sound and texture go in, and
    // Variant_Add returns the new header, the section lines and the full panel and sound paths in
    // it.
    VariantAddValues values;
    values.sNewTitle = group.sTitle;
    values.sNewVariationName = group.sVariation;
    values.sCurrentAircraftNewPanelFile = panel;
    values.sCurrentAircraftNewSoundFile = sound;
    values.sCurrentAircraftNewTextureFolder = group.sTexture;
    // What the variant changes is journalled first: until the data file
    // that names it is kept, recovery takes it out again.
    if (writeConfiguration)
        values.beforeWrite = [&](const VariantAddValues &v, QString &reason) {
            // The callback uses this function's locals by reference, so it must not be kept or
            // called after Variant_Add has returned. It takes the panel and sound from v, not from
            // the values set above, because Variant_Add may have changed them by then.
            CFileOperationJournal::Intent intent;
            if (!InstallVariantIntent_Open(mJournal, mlngAddonMasterKey, base.sConfigurationFile,
                                           v.sCurrentAircraftNewPanelFile, v.sCurrentAircraftNewSoundFile,
                                           msFolder_Addon + plan.sAircraftVariantControlDataFilename,
                                           intent)) {
                reason = mJournal.Failure_Get();
                return false;
            }
            // Only an intent that was really opened is remembered; VariantIntents_Close later
            // works through this list.
            mVariantIntents.append(intent);
            CFileOperationJournal::Boundary("variant journalled");
            return true;
        };
    QString error;
    bool aborted = false, changed = false;
    const bool created = CAircraftVariants(base).Variant_Add(false, writeConfiguration, true, error, aborted, changed,
                                                             values, mlngAddonMasterKey, group.VariantTextureGroup(),
                                                             plan.CTextureMetaGroup.get(), nullptr);
    if (!created)
        return false;
    if (writeConfiguration)
        CFileOperationJournal::Boundary("variant added");
    // This is the number Variant_Add chose. AircraftVariants_Install may still raise it when
    // aircraft.cfg was not written.
    sSectionName = values.sNewHeader;
    // The section names the panel and sound set this variant uses: what its
    // own new alias folders lead to. The group's choice may be the alias
    // folder an earlier variant of this run has just made.
    if (mlngInstallationMode == 0)
        Install_AircraftVariants_InstallDataFile_Generate(
            values.sNewHeader, values.sarrayINILines, group.sTextureDefaultFolder,
            values.sCurrentAircraftNewPanelFile_FullPathToSelectedPanelFile,
            values.sCurrentAircraftNewSoundFile_FullPathToSelectedSoundFile, group.sTexture, sarrayDataLines);
    // A picture belongs to a variant that is in aircraft.cfg: otherwise it
    // would replace the base aircraft's thumbnail.
    if (writeConfiguration && !group.imageAircraftPicture.isNull() && !group.sAircraftPictureFile.isEmpty()
        && Picture_Save(QStringLiteral("Aircraft_Details"), base.sConfigurationFile, 0, group.sAircraftPictureFile,
                        values.sNewHeader))
        GeneratedFile_Install(Path_GetFolder(group.sAircraftPictureFile) + QStringLiteral("Thumbnail.jpg"),
                              group.sTexture, false, true, false, true);
    // The picture is an extra: when it cannot be saved, the variant still counts as created.
    return true;
}

// Collects from an existing variant what the data file needs: the lines of the section in
// aircraft.sHeader and the panel and sound files it really uses. When the section cannot be read,
// the result is false and both file names are empty.
bool CAddonInstaller::Install_AircraftVariants_InstallDataFile_PrepareToGenerate(CAircraft &aircraft, qint32,
                                                                                 QString &sPanelFile,
                                                                                 QString &sSoundFile,
                                                                                 QStringList &sarraySectionLines)
{
    CurrentProcedureName = QStringLiteral("Public Function Install_AircraftVariants_InstallDataFile_PrepareToGenerate");
    sPanelFile.clear();
    sSoundFile.clear();
    sarraySectionLines.clear();
    if (!CAircraftVariants(aircraft).Variant_Section_Get(aircraft.sHeader, sarraySectionLines))
        return false;
    bool alias = false;
    QString aliased;
    aircraft.Panel_Details_Get(alias, aliased);
    // For an aliased panel folder the file it leads to is taken. An alias that names no target
    // falls back to the aircraft's own panel file.
    sPanelFile = alias && !aliased.isEmpty() ? aliased : aircraft.sPanelFile;
    // Both are reset so that the panel's answer cannot be taken for the sound's.
    alias = false;
    aliased.clear();
    aircraft.Sound_Details_Get(alias, aliased);
    sSoundFile = alias && !aliased.isEmpty() ? aliased : aircraft.sSoundFile;
    return true;
}

// Turns a variant's aircraft.cfg section into its data file section: it gets the new name, loses
// the add-on's key, and gains the texture, sound, panel and aircraft locations that
// TextureGroups_RestoreFromVariantDataFile reads back.
void CAddonInstaller::Install_AircraftVariants_InstallDataFile_Generate(
    const QString &sNewSectionName, const QStringList &sarrayVariantSection, const QString &sAircraftFolder,
    const QString &sPanelFile, const QString &sSoundFile, const QString &sTextureFolder, QStringList &sarrayOut)
{
    sarrayOut = sarrayVariantSection;
    QString first;
    if (!INI_Array_GetFirstSectionName(sarrayOut, first) || first.isEmpty()
        || !INI_Array_RenameSection(sarrayOut, first, sNewSectionName)) {
        // A rename that failed may have touched the lines already, so the caller gets the section
        // exactly as it was passed in.
        sarrayOut = sarrayVariantSection;
        return;
    }
    // The add-on's key is given to Variant_Add anew each time a variant is made, so the data file
    // does not carry it.
    INI_Array_RemoveKey(sarrayOut, sNewSectionName, VariantKey_TextureAddonMasterKey());
    // Only the folder part becomes a token and the file name is added unchanged. The reading side
    // splits the value at the same place, so both must change together.
    const auto fileToken = [](const QString &file) {
        return file.trimmed().isEmpty() ? QString() : variants_FolderToken(Path_GetFolder(file)) + Path_GetFileName(file);
    };
    INI_Array_SetKey(sarrayOut, sNewSectionName, VariantKey_TexturePath(), false, variants_FolderToken(sTextureFolder));
    INI_Array_SetKey(sarrayOut, sNewSectionName, VariantKey_SoundFile(), false, fileToken(sSoundFile));
    INI_Array_SetKey(sarrayOut, sNewSectionName, VariantKey_PanelFile(), false, fileToken(sPanelFile));
    INI_Array_SetKey(sarrayOut, sNewSectionName, VariantKey_Locator(), false, variants_FolderToken(sAircraftFolder));
}

// Stores the changed lines where the add-on keeps its data file: directly in the add-on folder for
// category 1, or through a temporary folder into the archive for category 2. Any other category,
// or category 2 without an open archive, gives false.
bool CAddonInstaller::Install_AircraftVariants_InstallDataFile_WriteFile(const QStringList &sarrayLines)
{
    CurrentProcedureName = QStringLiteral("Public Function Install_AircraftVariants_InstallDataFile_WriteFile");
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (!plan.CAddon_ItemGroup)
        return false;
    CAddon_ItemGroup &group = *plan.CAddon_ItemGroup;
    // This sets the folder members for this group, so that msFolder_Addon below is this add-on's
    // folder and not one left from an earlier call.
    AddonAndCabinetFolders_Get(group.sGroupName, group.lngKey, msFolder_Cabinet, msFile_CabinetZip, msFolder_Addon);
    const QString name = plan.sAircraftVariantControlDataFilename;
    QStringList lines = sarrayLines;
    if (group.enumAddonInstallationCategory == 1)
        return File_WriteLines(msFolder_Addon + name, lines, false);
    if (group.enumAddonInstallationCategory != 2 || !plan.CZIP)
        return false;
    // The file replaces its own entry: under the folder that entry keeps (an
    // archive of an older build keeps none), or, without an entry, under the
    // folder it is meant for, as the archive keeps every other file.
    std::shared_ptr<CAddon_Item> own = mCAddon_ItemCurrent;
    // VariantDataFile_Read normally leaves the data file's item here. The name is checked because
    // the member may hold another file's item, and the group is searched in that case.
    if (!own || own->sName_Installation.compare(name, Qt::CaseInsensitive) != 0) {
        CAddon_Item probe;
        probe.sName = name;
        probe.sName_Installation = name;
        qint32 key = 0;
        own = group.SearchByName(probe, key) ? group.GetCAddon_ItemGivenKey(key) : nullptr;
    }
    // This stays empty when the add-on lists no such file, and the data file then lies at the top
    // of the temporary folder.
    QString relative;
    if (own) {
        if (const auto entry = own->GetAssociatedZipFileItemDetails(plan.CZIP.get()))
            relative =
                entry->sPath.trimmed().isEmpty() ? QString() : Path_AddBackslash(entry->sPath.trimmed());
        else
            relative = Path_RelativeToSimFolder_Get(own->sFolder_PreferredInstallation);
    }
    const QString folder = Folder_Temporary_Create(TempFolder, QStringLiteral("CDF"));
    // The file is placed below the temporary folder just as it should lie in the archive: a
    // relative folder "Data\" gives folder + "Data\".
    const QString target = folder + relative;
    // A folder the archive would not keep as it stands is not written.
    if (folder.isEmpty() || !CabinetFolder_IsKept(folder, relative))
        return false;
    if ((!Folder_Exists(target) && !Folder_CreateAllLevels(target)) ||
        !File_WriteLines(target + name, lines, false))
        return false;
    // Only the data file goes back into the archive (replacing its entry).
    if (!mCAddon_ItemCurrent || mCAddon_ItemCurrent->sName_Installation.compare(name, Qt::CaseInsensitive) != 0) {
        mCAddon_ItemCurrent = std::make_shared<CAddon_Item>();
        mCAddon_ItemCurrent->sName = name;
        mCAddon_ItemCurrent->sName_Installation = name;
        mCAddon_ItemCurrent->sName_PreferredInstallation = name;
        qint32 key = 0;
        group.Add(mCAddon_ItemCurrent, false, key);
    }
    // The archive step works on the items marked boolProcess. Each item's mark is saved and
    // cleared here, so that the other files are not packed again.
    QList<std::pair<std::shared_ptr<CAddon_Item>, bool>> selection;
    for (const auto &e : group.colAddonItems) {
        selection.append({e.item, e.item->boolProcess});
        e.item->boolProcess = false;
    }
    // This must follow the loop, which clears the mark of the data file's own item too.
    mCAddon_ItemCurrent->boolProcess = true;
    mCAddon_ItemCurrent->sFolder_Current = target;
    const bool added = plan.AddonItemGroup_AddToZip(*plan.CZIP, true, folder);
    // The marks are put back whether or not the archive step succeeded, since the group goes on
    // being used with them.
    for (const auto &[item, process] : std::as_const(selection))
        item->boolProcess = process;
    return added;
}

// After a folder rename, goes through each add-on that has a variant data file and replaces the
// old folder in it. An add-on that fails makes the result false but does not stop the ones after
// it.
bool CAddonInstaller::Install_AircraftVariants_InstallDataFile_Update_Begin(qint32, const QString &sOldPath,
                                                                            const QString &sNewPath)
{
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function Install_AircraftVariants_InstallDataFile_Update_Begin"));
    bool result = true;
    guard.step([&] {
        // The VariantDataFile methods take their plan from this shared object, so a fresh one is
        // set up first. References into the former object must not be used after this line.
        CAddonInstallationDetails = std::make_shared<::CAddonInstallationDetails>();
        CAddonInstallationDetails->CZIP = std::make_shared<::CZIP>();
        const QString name = CAddonInstallationDetails->sAircraftVariantControlDataFilename;
        // A database that cannot be read leaves every data file behind: a failure.
        {
            CDbDatabasePtr db;
            if (!Addon_Database_Open(db)) {
                result = false;
                return;
            }
            Addon_Database_Close(db);
        }
        QStringList fileKeys, addonKeys;
        // No add-on with a data file means nothing to update, which is a success. The test above
        // has already ruled out a database that does not open.
        if (!AddonDetails_Keys_GetByInstalledFileName(name, fileKeys, addonKeys, false))
            return;
        for (const QString &text : std::as_const(addonKeys)) {
            bool number = false;
            const qint32 key = text.toInt(&number);
            if (!number || key <= 0)
                continue;
            std::shared_ptr<CAddon_ItemGroup> group;
            // The add-on, its files and its folders.
            if (!AddonItemGroup_Database_Load(key, group, msFolder_Cabinet, msFile_CabinetZip, msFolder_Addon)
                || !group) {
                result = false;
                continue;
            }
            CAddonInstallationDetails->CAddon_ItemGroup = group;
            group->lngKey = key;
            mlngAddonMasterKey = key;
            // Every add-on's data file has the same name, so the name check in the write method
            // could not tell the previous add-on's item from this one's.
            mCAddon_ItemCurrent.reset();
            if (!VariantDataFile_UpdateForAddon(sOldPath, sNewPath))
                result = false;
        }
    });
    return result && guard.ok();
}

// Returns true when there is nothing to do: no data file content, or no mention of the old folder.
// The file is written only when a line has changed.
bool CAddonInstaller::VariantDataFile_UpdateForAddon(const QString &sOldPath, const QString &sNewPath)
{
    CurrentProcedureName = QStringLiteral("Private Function VariantDataFile_UpdateForAddon");
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    CAddon_ItemGroup &group = *plan.CAddon_ItemGroup;
    // VariantDataFile_Load reads the file in mode 1 only; with any other value the lines would
    // stay empty and no folder would be updated.
    mlngInstallationMode = 1;
    if (group.enumAddonInstallationCategory == 1) {
        plan.enumAddonSource = ::CAddonInstallationDetails::SourceFolder;
    } else {
        plan.enumAddonSource = ::CAddonInstallationDetails::SourceArchive;
        plan.CZIP = group.Addon_ConfigureZipClass(true);
        if (!plan.CZIP)
            return false;
        plan.CZIP->boolErrorMessages_Show = false;
    }
    QStringList lines;
    VariantDataFile_Load(lines);
    // VariantDataFile_Load returns true even when no file was read, so the lines themselves must
    // be tested.
    if (!Value_HasContent(lines))
        return true;
    // Only the folder part of each path counts. The trailing "\" matters in the text replacement:
    // "Old\" is found in "Old\panel\", but not in "Old2\panel\".
    const QString oldToken = variants_FolderToken(Path_GetFolder(sOldPath));
    const QString newToken = variants_FolderToken(Path_GetFolder(sNewPath));
    if (oldToken.isEmpty() || newToken.isEmpty() || !Array_Text_Replace(lines, oldToken, newToken))
        return true;
    return Install_AircraftVariants_InstallDataFile_WriteFile(lines);
}

// Finds the data file among the add-on's items and reads it, from an extracted copy for an archive
// or from its current folder otherwise. False covers a missing item, a failed extraction and an
// unreadable file alike.
bool CAddonInstaller::VariantDataFile_Read(QStringList &sarrayLines)
{
    CurrentProcedureName = QStringLiteral("Private Function VariantDataFile_Read");
    sarrayLines.clear();
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    const CAddon_ItemGroup &group = *plan.CAddon_ItemGroup;
    CAddon_Item probe;
    probe.sName = plan.sAircraftVariantControlDataFilename;
    probe.sName_Installation = probe.sName;
    qint32 key = 0;
    if (!group.SearchByName(probe, key))
        return false;
    const std::shared_ptr<CAddon_Item> item = group.GetCAddon_ItemGivenKey(key);
    if (!item)
        return false;
    // Kept for Install_AircraftVariants_InstallDataFile_WriteFile, which then replaces this same
    // entry.
    mCAddon_ItemCurrent = item;
    QString folder;
    QString path;
    if (plan.enumAddonSource == ::CAddonInstallationDetails::SourceArchive) {
        if (!AddonItem_Extract(*item, folder))
            return false;
        path = Path_AddBackslash(folder) + item->sName_Installation;
    } else {
        // The name on disk is asked for because it can differ from the name the file is installed
        // under.
        path = Path_AddBackslash(item->sFolder_Current) + plan.AddonItem_NameOnDisk(*item);
    }
    if (!File_Exists(path))
        return false;
    return File_ReadLines(path, sarrayLines);
}

bool CAddonInstaller::VariantDataFile_Load(QStringList &sarrayLines)
{
    CurrentProcedureName = QStringLiteral("Private Function VariantDataFile_Load");
    sarrayLines.clear();
    if (mlngInstallationMode != 1)
        return true;
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    // The read comes first in the condition, so the caller gets the lines even when there are no
    // texture groups to restore.
    if (VariantDataFile_Read(sarrayLines) && plan.CTextureMetaGroup && !plan.CTextureMetaGroup->colTextureMetaGroup.IsEmpty())
        TextureGroups_RestoreFromVariantDataFile(sarrayLines);
    return true;
}

// The last resort for finding a variant's texture group. The first item mapped to a group and
// meant for exactly this folder decides, and items meant for subfolders do not count.
// sTextureFolder must end with "\", as the comparison adds one to the other side only.
std::shared_ptr<CTextureGroup> CAddonInstaller::TextureGroup_OfAddonFilesIn(const QString &sTextureFolder) const
{
    // A File Cabinet archive keeps no folders: the add-on's own files meant
    // for the texture folder tell which group it was.
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (!plan.CAddon_ItemGroup || !plan.CTextureMetaGroup)
        return nullptr;
    for (const auto &e : plan.CAddon_ItemGroup->colAddonItems) {
        const CAddon_Item &item = *e.item;
        if (item.IsMappedToTextureGroup()
            && Path_AddBackslash(item.sFolder_PreferredInstallation).compare(sTextureFolder, Qt::CaseInsensitive) == 0)
            return plan.CTextureMetaGroup->GetTextureGroupForTextureKey(item.lngKey_AssociatedTextureGroup);
    }
    return nullptr;
}

// Marks the texture groups whose variants the data file records and fills in their settings, so
// that AircraftVariants_Install makes them again. A section that fails a check is skipped and the
// remaining ones are still handled.
void CAddonInstaller::TextureGroups_RestoreFromVariantDataFile(const QStringList &sarrayLines)
{
    CurrentProcedureName = QStringLiteral("Private Sub TextureGroups_RestoreFromVariantDataFile");
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    const CTextureMetaGroup &textures = *plan.CTextureMetaGroup;
    QStringList sections;
    if (!INI_Array_ListSectionNames(sarrayLines, sections))
        return;
    const auto value = [&](const QString &section, const QString &key) {
        QString text;
        INI_Array_GetKeyValue(sarrayLines, section, key, false, text);
        return text.trimmed();
    };
    for (const QString &section : std::as_const(sections)) {
        if (section.isEmpty())
            continue;
        // The aircraft the variant belongs to.
        // Values of a file that came with the add-on: they never lead out of
        // the simulator's aircraft.
        const QString aircraftFolder = Path_AddBackslash(Path_Detokenize(value(section, VariantKey_Locator())));
        if (!Path_IsUnderFolder(aircraftFolder, SimObjectsFolder))
            continue;
        bool exists = false;
        CAircraft aircraft;
        aircraft.sConfigurationFile = AircraftCfg_Path_Get(aircraftFolder, 3, exists);
        aircraft.sHeader = CfgSection_Fltsim() + QStringLiteral(".0");
        if (!exists)
            continue;
        aircraft.Load(true);
        if (aircraft.intErrorCode != 0)
            continue;
        // The add-on's texture group of the variant's texture folder.
        const QString textureFolder = Path_AddBackslash(Path_Detokenize(value(section, VariantKey_TexturePath())));
        // The texture folder must lie under the aircraft named by the same section, so a section
        // cannot join one aircraft with another's textures.
        if (!Path_IsUnderFolder(textureFolder, aircraftFolder))
            continue;
        std::shared_ptr<CTextureGroup> found;
        CTextureGroup probe;
        probe.sTexture = textureFolder;
        probe.sZIPFolderEntry = Path_RelativeToSimFolder_Get(textureFolder);
        QStringList matches;
        // The last folder part, such as "texture.red"; it serves the second search and the
        // comparison with the existing variants below.
        const QString suffix = AircraftPath_Part_Get(textureFolder, 5);
        // Three attempts in order, each made only when the one before found nothing: the folder
        // entry in the archive, the texture folder's name, and then the add-on's own files.
        if (!textures.Search(CTextureMetaGroup::ByZipFolderEntry, probe, true, 0, found, matches)
            && !textures.SearchByAircraftSuffix(suffix, found))
            found = TextureGroup_OfAddonFilesIn(textureFolder);
        if (!found)
            continue;
        CAircraftVariants variants(aircraft);
        // A reinstallation that could not place every file made the
        // variant already (its section names the add-on and the texture
        // folder): the one that finishes the add-on leaves it.
        variants.Variant_Details_GetAll(false);
        bool made = false;
        for (qsizetype i = 0; i < variants.sarrayVariantTextureAddonMasterKeys().size() && !made; ++i) {
            const QString texture = variants.sarrayVariantTextures().value(i).trimmed();
            // A variant's texture value "red" stands for the folder "texture.red", and an empty
            // value for plain "texture".
            const QString folderName =
                texture.isEmpty() ? QStringLiteral("texture") : QStringLiteral("texture.") + texture;
            // Both must match: one add-on can have several variants with different textures, and
            // another add-on can use the same texture folder name.
            made =
                variants.sarrayVariantTextureAddonMasterKeys().at(i) == QString::number(mlngAddonMasterKey) &&
                folderName.compare(suffix, Qt::CaseInsensitive) == 0;
        }
        if (made)
            continue;
        // This is the plan's own group and not a copy, so the changes below are what
        // AircraftVariants_Install finds later.
        CTextureGroup &group = *found;
        group.boolCreateNewAircraftVariant = true;
        group.enumTextureInstallationMethod = 0;
        QStringList block;
        INI_Array_GetSectionLines(sarrayLines, section, block);
        group.Array_sarrayAircraftVariantSection_Set(block);
        QString file, unused;
        const QString panelFile = value(section, VariantKey_PanelFile());
        // The reverse of fileToken in the generating method. If the file is no longer there,
        // AircraftVariant_Create uses the base aircraft's panel, and likewise for the sound.
        group.sPanel = Path_Detokenize(Path_GetFolder(panelFile)) + Path_GetFileName(panelFile);
        // Only the alias entry is wanted from this call; file and unused just take the other
        // results.
        variants.Variant_Add_DetermineNewPanel(group.sPanel, file, group.sPanelAliasEntry, unused, unused);
        const QString soundFile = value(section, VariantKey_SoundFile());
        group.sSound = Path_Detokenize(Path_GetFolder(soundFile)) + Path_GetFileName(soundFile);
        variants.Variant_Add_DetermineNewSound(group.sSound, file, group.sSoundAliasEntry, unused, unused);
        group.sTexture = textureFolder;
        group.sTextureDefaultFolder = aircraft.Folder_Aircraft_Get();
        // Title and variation come from the data file, so the variant returns under the names it
        // was recorded with.
        group.sTitle = value(section, QStringLiteral("title"));
        group.sVariation = value(section, QStringLiteral("ui_variation"));
    }
}
