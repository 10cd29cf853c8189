/*
 * Carries out the work that panels and sounds have in common, with the differences held in two
 * tables, PanelTraits and SoundTraits, and in the Item and Manager template types. The first half
 * deals with one configuration file: its alias, backup, error suppression flag, checks and repair.
 * The second half serves the managers and works on many files: finding the aliases of a base file,
 * re-pointing or restoring them, and renaming a folder. A rename builds on the others, as it finds
 * the dependants, rewrites their aliases and then moves the stored database paths. Results travel
 * as small error codes on the items or as bools.
 */
#include "simconfig/CPanelSound_Shared.h"
#include "common/HourglassScope.h"
#include "common/modTextCompare.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modErrors.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modStatus.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonFiles.h"
#include "database/modConfigFileRecords.h"
#include "database/modFolderRenameDb.h"
#include "database/modSoundSettings.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CAircraft_SharedReads.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelMgr.h"
#include "simconfig/CPanelSoundPaths.h"
#include "simconfig/CPanelSound_Alias.h"
#include "simconfig/CPanelSound_Routines.h"
#include "simconfig/CSound.h"
#include "simconfig/CSoundMgr.h"
#include "simconfig/IContentManagerServices.h"
#include "simconfig/IContentSelectDialog.h"
#include "simconfig/IRepairTool.h"
#include "simconfig/ISceneryFolderRenamer.h"
#include "simconfig/ISceneryStatusBar.h"
#include "startup/modGlobals_App.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace
{

// Backstop for alias chains; rings are caught by the visited files first.
const int kAliasChainLimit = 64;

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
    // The list is optional: a caller that needs just the overall result passes null.
    if (failedFiles)
        failedFiles->append(file);
}

QString panelFolderBelowAircraft(const QString &file)
{
    return AircraftPath_Part_Get(file, 3, true) + QLatin1Char('\\');
}

QString soundFolderBelowAircraft(const QString &file)
{
    return Path_AddBackslash(AircraftPath_Part_Get(file, 4, true));
}

} // namespace

// The values are matched to the members of PanelSoundTraits by position. Two texts in the wrong
// order would still compile and show up only as a wrong message or settings key, so a new member
// needs its value at the same place in both tables.
const PanelSoundTraits PanelTraits{
    1,
    3,
    true,
    &FileName_PanelCfg,
    &panelFolderBelowAircraft,
    QLatin1String("Auto Place Panels in Subfolder"),
    QLatin1String("Auto Place Panels Folder Name"),
    QLatin1String("Renaming panel folder..."),
    QLatin1String("Updating dependent panels..."),
    QLatin1String("An error occured while updating dependent (alias) panels."),
    QLatin1String("An error occured while updating the database"),
    QLatin1String("Panel Configuration Report for '"),
    QLatin1String("No panel configuration problems were detected."),
    &PanelDetails_Table_Open,
    &PanelDetails_Record_Get,
    &PanelDetails_Record_Update,
    &PanelDetails_Record_Add,
};

const PanelSoundTraits SoundTraits{
    4,
    4,
    false,
    &FileName_SoundCfg,
    &soundFolderBelowAircraft,
    QLatin1String("Auto Place Sounds in Subfolder"),
    QLatin1String("Auto Place Sounds Folder Name"),
    QLatin1String("Renaming sound folder..."),
    QLatin1String("Updating dependent sounds..."),
    QLatin1String("An error occured while updating dependent (alias) sounds."),
    QLatin1String("An error occured while updating the database."),
    QLatin1String("Sound Configuration Report for '"),
    QLatin1String("No sound configuration problems were detected."),
    &SoundDetails_Table_Open,
    &SoundDetails_Record_Get,
    &SoundDetails_Record_Update,
    &SoundDetails_Record_Add,
};

// ---- One configuration file ------------------------------------------------

qint16 PanelSound_File_Check(const QString &configurationFile)
{
    // 0 means the file is there, 1 that no file was named, 2 that the named file is not on disk.
    if (configurationFile.isEmpty())
        return 1;
    return File_Exists(configurationFile) ? 0 : 2;
}

// Gives the folder tree that a configuration file belongs to, always ending in "\". A tree named
// by the caller wins, then the simulator folder if the file lies in it or no file is named, and
// last a folder worked out from the file's own place.
QString PanelSound_ConfigurationTree_Get(const QString &treeFolder, const QString &configurationFile,
                                         const ConfigPath_UnderTest &isUnder)
{
    if (!treeFolder.trimmed().isEmpty())
        return Path_AddBackslash(ConfigPath_Normalize(treeFolder.trimmed()));
    if (!SimulatorFolder.isEmpty() &&
        (configurationFile.isEmpty() || ConfigPath_IsWithin(configurationFile, SimulatorFolder, isUnder)))
        return Path_AddBackslash(ConfigPath_Normalize(SimulatorFolder));
    // A file outside the simulator: the folder that holds its own folder.
    QString folder = ConfigPath_Normalize(Path_GetFolder(configurationFile));
    // Without its trailing "\" the folder reads as a file name, so the next Path_GetFolder climbs
    // one level and does not return the same folder.
    if (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    const QString parent = Path_GetFolder(folder);
    // For "D:\Panels\A\panel.cfg" the parent "D:\Panels\" becomes the tree. For "D:\A\panel.cfg"
    // the parent is "D:\", three characters long, and the file's own folder "D:\A\" is used, as
    // otherwise the whole drive would count as the tree.
    return parent.size() > 3 ? parent : Path_AddBackslash(folder);
}

QString PanelSound_AliasConfigurationFile_Determine(const PanelSoundTraits &traits,
                                                    const QString &configurationFile,
                                                    const QString &aliasValue)
{
    if (aliasValue.isEmpty())
        return QString();
    // A relative alias is resolved from the folder of the file that holds it. When no file is
    // named yet, AirplanesFolder stands in as the base.
    QString base = Path_GetFolder(configurationFile);
    if (base.isEmpty())
        base = AirplanesFolder;
    const QString folder = AddonCfgPath_Resolve(base, aliasValue);
    if (folder.isEmpty())
        return QString();
    // An alias names a folder and not a file, so the file name is added from the traits.
    return ConfigPath_Normalize(Path_AddBackslash(folder)) + traits.configurationFileName();
}

// Tells the caller to stop following aliases. The file and its parent are compared apart from the
// chain, so they need not be in it. A chain that already holds 64 files also gives True, even if
// the target is new, so True does not prove that there is a ring.
bool PanelSound_AliasTarget_IsOnChain(const QString &target, const QString &configurationFile,
                                      const QString &parentConfigurationFile, const QStringList &aliasChain)
{
    if (ConfigPath_IsSame(target, configurationFile) ||
        (!parentConfigurationFile.isEmpty() && ConfigPath_IsSame(target, parentConfigurationFile)))
        return true;
    for (const QString &visited : aliasChain)
        if (ConfigPath_IsSame(target, visited))
            return true;
    return aliasChain.size() >= kAliasChainLimit;
}

// Returns 0 when the alias was written, 1 when the file or the alias is empty, 2 when the target
// is missing and that is not allowed, 7 when the place may not be or could not be written, and 8
// when an existing target is the file itself.
qint16 PanelSound_Alias_Save(const PanelSoundTraits &traits, const QString &configurationFile,
                             const QString &backupFile, const QString &newAlias, bool allowMissingTarget)
{
    if (configurationFile.isEmpty())
        return 1;
    // A panel or sound folder of the simulator that is a link leading out of
    // it is not the simulator's to rewrite: nothing is written there.
    if (Path_LeadsOutOfSimulatorFolder(Path_GetFolder(configurationFile)))
        return 7;
    if (!File_Exists(configurationFile))
        Folder_CreateAllLevels(Path_GetFolder(configurationFile));
    if (newAlias.isEmpty())
        return 1;
    const QString target = PanelSound_AliasConfigurationFile_Determine(traits, configurationFile, newAlias);
    const bool targetExists = File_Exists(target);
    if (targetExists && ConfigPath_IsSame(target, configurationFile))
        return 8;
    // allowMissingTarget lets an alias be stored before the configuration file it points to is in
    // place.
    if (!targetExists && !allowMissingTarget)
        return 2;
    return PanelSoundAlias_Write(configurationFile, backupFile, newAlias) ? 0 : 7;
}

// Uses the backup found earlier if it still exists, else the default one. Returns 0 when the
// definition is back in place and 9 when there is no file name, no backup or the copy failed.
qint16 PanelSound_Backup_Restore(const QString &configurationFile, QString &backupFound,
                                 const QString &defaultBackupFile)
{
    const QString backup =
        (!backupFound.isEmpty() && File_Exists(backupFound)) ? backupFound : defaultBackupFile;
    if (configurationFile.isEmpty() || !File_Exists(backup) || !File_Copy(backup, configurationFile))
        return 9;
    // Deleted only after the copy succeeded, so a failed restore can be tried again. Clearing
    // backupFound keeps the caller from holding the name of a deleted file.
    File_Delete(backup, 0);
    backupFound.clear();
    return 0;
}

bool PanelSound_IsStandalone(const PanelSoundTraits &traits, const QString &configurationFile,
                             QString &aircraftCfg)
{
    // The item is standalone when no aircraft configuration file exists at the place its path
    // implies. aircraftCfg is then emptied, so a path in it means that the file was found.
    const QString cfg = AircraftPath_Part_Get(configurationFile, 2, traits.aircraftCfgLastPart);
    if (!File_Exists(cfg)) {
        aircraftCfg.clear();
        return true;
    }
    aircraftCfg = cfg;
    return false;
}

// Sets boolSuppressErrors from the stored record. Without a database or a matching record the flag
// becomes False, so errors are shown. With an empty file name the flag is left as it was and the
// item gets error code 1.
template <class Item>
void PanelSound_SuppressionStatus_Load(const PanelSoundTraits &traits, Item &item, const CDbDatabasePtr &db,
                                       bool doNotReassess)
{
    const QString &file = item.sConfigurationFile;
    if (file.isEmpty()) {
        item.intErrorCode = 1;
        return;
    }
    bool suppress = false;
    CDbRecordsetPtr rs;
    if (db && traits.detailsTableOpen(db, rs)) {
        bool stored = false;
        QDateTime storedWhen;
        qint32 storedSize = 0;
        QStringList custom;
        if (traits.detailsRecordGet(rs, file, stored, storedWhen, storedSize, custom)) {
            suppress = stored;
            // A flag stored without the file's date and size is kept as it is.
            const bool storedKnown = (storedWhen.isValid() && storedWhen != Date_Zero()) || storedSize != 0;
            QDateTime now;
            qint64 size = 0;
            // A suppression holds for the file as it was when stored: if 1200 bytes were recorded
            // and the file now has 1250, the flag lapses and errors show again. It is kept if the
            // caller asks for no reassessment or the file's details cannot be read.
            if (!doNotReassess && suppress && storedKnown && File_GetDateTimeAndSize(file, now, size) &&
                !FileDateSize_AreEqual(now, size, storedWhen, storedSize))
                suppress = false;
        }
        Addon_Database_Recordset_Close(rs);
    }
    item.boolSuppressErrors = suppress;
}

template <class Item>
bool PanelSound_SuppressionStatus_Save(const PanelSoundTraits &traits, Item &item, const CDbDatabasePtr &db,
                                       bool suppress, bool createIfUpdateFails)
{
    const QString &file = item.sConfigurationFile;
    if (file.isEmpty()) {
        item.intErrorCode = 1;
        return false;
    }
    // Without the file's date and size a stored flag could never lapse: store nothing.
    QDateTime when;
    qint64 size = 0;
    // The size is stored as a qint32, so a file above 2147483647 bytes is refused here and not cut
    // down to a wrong number by the cast below.
    if (!db || !File_GetDateTimeAndSize(file, when, size) || size > 0x7fffffff)
        return false;
    CDbRecordsetPtr rs;
    if (!traits.detailsTableOpen(db, rs))
        return false;
    bool stored = traits.detailsRecordUpdate(rs, file, suppress, when, qint32(size), {});
    // A new record is added only if the update did not succeed and the caller allows it. With
    // createIfUpdateFails False, a file without a record stays without one.
    if (!stored && createIfUpdateFails)
        stored = traits.detailsRecordAdd(rs, file, suppress, when, qint32(size), {});
    Addon_Database_Recordset_Close(rs);
    return stored;
}

bool PanelSound_IsInDatabase(const QString &configurationFile, QStringList &addonMasterKeys,
                             QStringList &addonDetailsKeys)
{
    // Both lists start as one empty string, so callers get that form, and not an empty list, when
    // there is no file name to look up.
    addonMasterKeys = QStringList{QString()};
    addonDetailsKeys = QStringList{QString()};
    if (configurationFile.isEmpty())
        return false;
    return AddonDetails_Keys_GetByPreferredInstallTo(Path_GetFileName(configurationFile),
                                                     Path_GetFolder(configurationFile), addonDetailsKeys,
                                                     addonMasterKeys, false, false, true);
}

bool PanelSound_Verify_FileExists(const QString &configurationFile, const QString &fileMissingText,
                                  QStringList &results)
{
    if (File_Exists(configurationFile))
        return true;
    results.append(QStringLiteral("- ") + fileMissingText + QStringLiteral("  The file '") +
                   configurationFile + QStringLiteral("' was not found."));
    return false;
}

// Closes a verification: True means that neither the earlier checks nor the load found anything.
// Otherwise the repair line goes in once, after all the findings, so this must be the last step to
// add to the results.
bool PanelSound_Verify_Finish(qint16 errorCode, const QString &errorText, const QString &repairLine,
                              QStringList &results)
{
    if (errorCode > 0)
        results.append(QStringLiteral("- ") + errorText);
    if (!results.isEmpty()) {
        results.append(repairLine);
        return false;
    }
    return true;
}

void PanelSound_Verify_Report(const PanelSoundTraits &traits, const QString &name, QStringList &results,
                              QWidget *txtMessages)
{
    const QString title = traits.reportTitle + name + QLatin1Char('\'');
    // This changes the caller's list: after the call it holds the "no problems" line, so it can no
    // longer be tested for emptiness to see whether problems were found.
    if (results.isEmpty())
        results.append(traits.reportNoProblems);
    if (txtMessages) {
        QString text = title + QLatin1Char('\n');
        for (const QString &line : std::as_const(results))
            text += line + QLatin1Char('\n');
        // The report is added below the text already shown. Setting plain text on a QTextEdit
        // drops formatting it had. A widget that is none of these three types shows nothing, since
        // the dialog further down is used only when txtMessages is null.
        if (auto *plain = qobject_cast<QPlainTextEdit *>(txtMessages))
            plain->setPlainText(plain->toPlainText() + text);
        else if (auto *rich = qobject_cast<QTextEdit *>(txtMessages))
            rich->setPlainText(rich->toPlainText() + text);
        else if (auto *edit = qobject_cast<QLineEdit *>(txtMessages))
            edit->setText(edit->text() + text);
        return;
    }
    ProcessResults_Show(title, results);
}

bool PanelSound_Repair_Run(const RepairToolGroup &group, CProgressBarEx *progressBar,
                           const std::function<void(QStringList &, QStringList &)> &addonKeys)
{
    auto tool = RepairTool_Create();
    // The tests run in this order so that the dialog opens only when the analysis did not return
    // 0. False covers a tool that could not be created, nothing to repair, and a dialog that was
    // not confirmed.
    if (!tool || tool->RepairItems_Analyze(group, progressBar) == 0 || !tool->RepairDialog_Show())
        return false;
    QStringList masterKeys, detailKeys;
    // The keys are asked for only after the dialog was confirmed, so a cancelled repair does not
    // pay for the lookup.
    addonKeys(masterKeys, detailKeys);
    return tool->RepairItems_Fix(masterKeys, detailKeys) == 1;
}

void PanelSound_File_AddToGroup(CAddon_ItemGroup &group, const QString &folder, const QString &name,
                                bool process, bool addSize, double &total)
{
    auto item = std::make_shared<CAddon_Item>();
    item->sFolder_Current = folder;
    item->sName = name;
    item->sName_Installation = name;
    item->sName_PreferredInstallation = name;
    if (process)
        item->boolProcess = true;
    qint32 key = 0;
    // The size counts only if the group took the item and the size could be read, so a refused
    // file does not inflate the total. The key is required by Add but not used here.
    if (group.Add(item, true, key) && addSize) {
        qint64 size = 0;
        if (AircraftFiles_FileSize_Get(folder + name, size))
            total += double(size);
    }
}

// Call this after the last file was added, as the file count is taken from the group at this
// moment. An empty group keeps its source fields untouched.
void PanelSound_Group_SourceDetails_Set(CAddon_ItemGroup &group, const QString &folder, double sizeTotal)
{
    if (group.colAddonItems.Count() == 0)
        return;
    group.sSource_Name = folder;
    group.lngSource_Type = 2;
    group.lngSource_Total_Files = group.colAddonItems.Count();
    group.lngSource_Size = Number_ToLong(sizeTotal);
}

// ---- The managers ----------------------------------------------------------

bool PanelSound_Folder_DefaultInstallation_Get(const PanelSoundTraits &traits, QString &folder)
{
    // The folder is filled in either way. The result tells only whether it is the auto place
    // subfolder (True) or SimObjectsFolder itself (False).
    const QString section = QStringLiteral("Addon Installation");
    if (Registry_GetBoolean(section, traits.autoPlaceInSubfolderKey, true)) {
        folder = SimObjectsFolder + Registry_AutoPlaceFolderName_Get(section, traits.autoPlaceFolderNameKey);
        return true;
    }
    folder = SimObjectsFolder;
    return false;
}

// Finds the files whose alias leads to the folder of the base file. Each alias is resolved from
// its own file's folder, because the same relative text means different places in different
// folders. No files are opened, so the answer is only as fresh as the two lists passed in.
bool PanelSound_Aliases_Get(const QString &baseFile, const QStringList &configurationFiles,
                            const QStringList &aliases, QStringList &dependants)
{
    dependants = QStringList{QString()};
    bool found = false;
    const QString baseFolder = Path_GetFolder(baseFile);
    for (qsizetype i = 0; i < aliases.size(); ++i) {
        const QString &alias = aliases.at(i);
        const QString path = configurationFiles.value(i);
        if (alias.isEmpty() || path.isEmpty())
            continue;
        if (!SameText(AddonCfgPath_Resolve(Path_GetFolder(path), alias), baseFolder))
            continue;
        found = true;
        // The same file in another letter case is not listed twice, though it still counts as
        // found.
        if (dependants.contains(path, Qt::CaseInsensitive))
            continue;
        // The first hit takes the place of the empty starting string: one dependant gives a list
        // of one, and no dependant leaves the single empty string.
        if (dependants.size() == 1 && dependants.at(0).isEmpty())
            dependants[0] = path;
        else
            dependants.append(path);
    }
    return found;
}

bool PanelSound_ItemName_Validate(const PanelSoundTraits &traits, bool standalone, QString &newName,
                                  QString &message, const QString &originalName)
{
    const auto &validate = ContentManagerServices_Get().ItemFolder_NewName_Validate;
    // When a validator is registered with the content manager services, its answer is final. The
    // simpler test below serves when there is none, and looks at neither the original name nor the
    // standalone flag.
    if (validate)
        return validate(traits.addonKind, standalone, newName, message, originalName);
    QString cleaned;
    if (newName.trimmed().isEmpty() || !Name_Validate(newName, false, cleaned)) {
        message = QStringLiteral("Please enter a valid folder name.");
        return false;
    }
    return true;
}

bool PanelSound_Select(IContentSelectDialog &dialog, const QString &procedureName, const QString &caption,
                       const QString &parentSelectedItem, const QString &positionerFile)
{
    ProcedureGuard guard(nullptr, procedureName);
    bool result = true;
    HourglassOnDemand hourglass;
    hourglass.set();
    guard.step([&] { dialog.Caption_Set(caption); });
    guard.step([&] {
        dialog.ParentCurrentlySelectedItem_Set(parentSelectedItem);
        if (!parentSelectedItem.isEmpty())
            dialog.Select_DiscardUnwantedItems();
    });
    guard.step([&] {
        dialog.Positioner_Set(positionerFile);
        dialog.Select_Positioner();
    });
    guard.step([&] { dialog.PerformTrueUnload_Set(false); });
    // Focus is a convenience, so a failure is swallowed here and, being outside the guard, cannot
    // turn the result to False.
    try {
        dialog.List_SetFocus();
    } catch (...) {
    }
    // The pointer goes back to normal while the dialog waits for the user, and to the hourglass
    // (11) again for the work that follows.
    MousePointer_Set(0);
    guard.step([&] { dialog.Show_Modal(); });
    MousePointer_Set(11);
    guard.step([&] {
        // The discarded items are put back whether the user chose or cancelled, as the exit type
        // is read only afterwards.
        dialog.PerformTrueUnload_Set(true);
        dialog.Select_AddBackDiscardedItems();
        result = !dialog.ExitTypeCancel();
    });
    return result && guard.ok();
}

// True when the chosen file is the current one or leads to it through its
// aliases: the current file aliasing it would close a ring.
template <class Item>
bool PanelSound_Choice_LeadsTo(const QString &chosenFile, const QString &currentFile)
{
    if (currentFile.isEmpty() || chosenFile.isEmpty())
        return false;
    QStringList visited;
    QString file = chosenFile;
    // Follows the chain one link per turn. If the current file is A and the user picks C, with C
    // an alias of B and B of A, the third turn meets A and returns True. The chain ends with False
    // at a full definition, at an alias that resolves to nothing, or after 64 files.
    while (!file.isEmpty()) {
        if (ConfigPath_IsSame(file, currentFile))
            return true;
        // A ring that does not pass through the current file ends here. It gives False because the
        // current file is not part of it.
        for (const QString &seen : std::as_const(visited))
            if (ConfigPath_IsSame(file, seen))
                return false;
        if (visited.size() >= kAliasChainLimit)
            return false;
        visited.append(file);
        Item step;
        step.sConfigurationFile = file;
        step.boolDoNotLoadAliasInformation = true;
        step.Load();
        if (step.sAlias.isEmpty())
            return false;
        file = step.Alias_ConfigurationFile_Determine(step.sAlias);
    }
    return false;
}

template <class Item>
bool PanelSound_Change(const PanelSoundTraits &traits, const QString &procedureName,
                       const QString &sourceFolder, const QString &newConfigurationFile, Item &current,
                       bool skipErrorChecks)
{
    ProcedureGuard guard(nullptr, procedureName);
    bool success = true;
    bool ring = false;
    // The ring test is made even when skipErrorChecks is set. A ring is refused without a message,
    // so the caller must tell the user.
    guard.step([&] { ring = PanelSound_Choice_LeadsTo<Item>(newConfigurationFile, current.sConfigurationFile); });
    if (ring || !guard.ok())
        return false;
    if (!skipErrorChecks) {
        bool targetOk = true;
        // The target is loaded just to learn whether it is usable. An error is shown and stops the
        // change before the current file is touched.
        guard.step([&] {
            Item target;
            target.sConfigurationFile = newConfigurationFile;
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
        // Save takes the alias from sNewAlias, so it must be set first. The reference is built
        // from sourceFolder, which the caller must choose to match the place of the current file.
        current.sNewAlias = AircraftPath_RelativeReference_Get(
            sourceFolder, Path_GetFolder(newConfigurationFile), traits.aliasReferenceKind);
        current.Save(skipErrorChecks);
        if (current.intErrorCode != 0) {
            current.Error_Show();
            success = false;
        }
    });
    return success && guard.ok();
}

// Points each dependant at the folder of newBaseFile. One failing file does not stop the others:
// it is noted and the loop goes on, so False can mean that some of the files were changed. An
// empty list is a success.
template <class Item>
bool PanelSound_BatchUpdateAliases(const PanelSoundTraits &traits, const QStringList &dependants,
                                   bool renaming, const QString &oldBaseFile, const QString &newBaseFile,
                                   QStringList *failedFiles)
{
    bool success = true;
    if (!Value_HasContent(dependants))
        return success;
    Item item;
    for (const QString &file : dependants) {
        if (file.isEmpty())
            continue;
        // A fresh item for each file, so that an error code or alias from the previous one cannot
        // carry over.
        item = Item();
        item.sConfigurationFile = file;
        item.boolDoNotLoadAliasInformation = renaming; // the old target may be gone already
        item.Load();
        if (item.intErrorCode != 0) {
            // A dependant that cannot be read stays pointing at the old place:
            // that is a failure too.
            item.Error_Show();
            success = false;
            noteFailure(failedFiles, file);
            continue;
        }
        item.sNewAlias = AircraftPath_RelativeReference_Get(Path_GetFolder(file), Path_GetFolder(newBaseFile),
                                                            traits.aliasReferenceKind);
        item.Save(false);
        if (item.intErrorCode != 0) {
            success = false;
            item.Error_Show();
            noteFailure(failedFiles, file);
            continue;
        }
        // What follows brings the database in line after a rename. Plain re-pointing leaves the
        // stored records alone.
        if (!renaming)
            continue;
        CDbDatabasePtr db;
        if (!Addon_Database_Open(db))
            continue;
        if (SameText(AircraftPath_Part_Get(file, 0, true), AircraftPath_Part_Get(newBaseFile, 0, true))) {
            // The alias moved with its aircraft folder: its files' stored
            // places follow.
            const QString former =
                AircraftPath_Part_Get(oldBaseFile, 0, true) + traits.aliasFolderBelowAircraft(file);
            // If the aircraft folder went from "Old" to "New", a dependant in "New\panel.b\" has
            // "Old\panel.b\" as its former folder, and the stored paths move from there. If both
            // are the same folder, nothing has moved and the database is left alone.
            const QString current = Path_GetFolder(file);
            if (!SameText(former, current) &&
                !Addon_Database_FolderPath_Replace(former, current, traits.addonKind)) {
                success = false;
                noteFailure(failedFiles, file);
            }
        }
        // Saving the alias changed the file's date and size, which would make a stored suppression
        // lapse. The flag is therefore loaded without reassessment and stored again with the new
        // values. No record is created for a file that had none.
        item.SuppressionStatus_Load(db, true);
        item.SuppressionStatus_Save(db, item.boolSuppressErrors, false);
        Addon_Database_Close(db);
    }
    return success;
}

template <class Item>
bool PanelSound_BatchRestoreOriginalDefinitions(const QStringList &dependants, QStringList *failedFiles)
{
    bool success = true;
    if (!Value_HasContent(dependants))
        return success;
    Item item;
    for (const QString &file : dependants) {
        if (file.isEmpty())
            continue;
        item = Item();
        item.sConfigurationFile = file;
        item.Load();
        item.BackupConfigurationFile_Restore();
        // The code is read once, after both the load and the restore. A failing file is noted and
        // the remaining ones are still restored.
        if (item.intErrorCode != 0) {
            success = false;
            noteFailure(failedFiles, file);
        }
    }
    return success;
}

// Renames or moves an item's folder and then updates what refers to it. An automated call finds
// the folder already moved: it skips the prompt, the move, the aircraft update, the data files and
// the status texts, and does the dependants and the database. Until the new folder is known to
// exist, a problem ends the call with False. After that point a failed step is remembered in
// failed and the next steps still run, because the folder is already in its new place.
template <class Item, class Manager>
bool PanelSound_Folder_Rename(const PanelSoundTraits &traits, Manager &manager, Item &current,
                              bool &standalone, const QStringList &configurationFiles,
                              const QStringList &aliases, QStatusBar *statusBar, bool automated,
                              const QString &automatedNewFolder, bool *dependantsFailed,
                              QString *newConfigurationFile)
{
    if (dependantsFailed)
        *dependantsFailed = false;
    if (newConfigurationFile)
        newConfigurationFile->clear();
    auto status = [&](const QString &text) {
        if (!automated)
            SceneryStatusBar_Text_Set(statusBar, text);
    };
    HourglassOnDemand hourglass;
    bool failed = false;
    try {
        CAircraftMgr working;
        const QString oldPath = current.sConfigurationFile;
        QString aircraftCfg;
        standalone = PanelSound_IsStandalone(traits, oldPath, aircraftCfg);

        QString newFolder;
        ISceneryFolderRenamer *renamer = SceneryFolderRenamer_Get();
        if (automated) {
            newFolder = automatedFolder(automatedNewFolder);
            if (newFolder.isEmpty())
                return false;
        } else {
            if (!renamer || oldPath.isEmpty())
                return false;
            QString before, currentPortion, newPortion;
            const ISceneryFolderRenamer::NameValidator validator =
                [&manager](const QString &proposed, QString &message, const QString &currentName) {
                    // The check works on a copy because ValidateItemName takes the name by
                    // reference and may change it, while the proposed name is const.
                    QString name = proposed;
                    return manager.ValidateItemName(name, message, currentName);
                };
            if (!renamer->ItemFolder_NewName_Prompt(oldPath, traits.addonKind, validator, standalone,
                                                    statusBar, before, currentPortion, newPortion))
                return false;
            // File names are appended directly to newFolder further down, so the two portions
            // together must end in "\".
            newFolder = before + newPortion;
            if (Folder_Exists(newFolder)) {
                status(QStringLiteral("Folder already exists."));
                return false;
            }
        }

        hourglass.set();
        if (!automated) {
            status(traits.renamingStatus);
            if (!renamer->ItemFolder_RenameOrMove(Path_GetFolder(oldPath), newFolder, statusBar))
                return false;
        }
        // Checked in both modes, before any file or record is pointed at the new folder: an
        // automated caller may name a folder that is not there.
        if (!Folder_Exists(newFolder)) {
            status(QStringLiteral("Could not update folder."));
            return false;
        }

        if (!automated && !standalone) {
            status(QStringLiteral("Updating aircraft..."));
            if (!working.Aircraft_UpdateAircraftCfgPanelOrSound(
                    traits.addonKind, oldPath, newFolder + Path_GetFileName(oldPath), aircraftCfg)) {
                failed = true;
                errorBox(QStringLiteral("An error occured while updating '") + aircraftCfg +
                         QStringLiteral("'."));
            }
        }

        status(traits.dependantsStatus);
        QStringList dependants;
        // newFolder is passed where a base file is expected. That works because only its folder
        // parts are read, and a path ending in "\" is its own folder. No failure list is passed,
        // as only the overall result is used here.
        if (PanelSound_Aliases_Get(oldPath, configurationFiles, aliases, dependants) &&
            !PanelSound_BatchUpdateAliases<Item>(traits, dependants, true, oldPath, newFolder, nullptr)) {
            failed = true;
            errorBox(traits.dependantsError);
        }

        status(QStringLiteral("Updating database..."));
        if (!Addon_Database_FolderPath_Replace(Path_GetFolder(oldPath), newFolder, traits.addonKind)) {
            failed = true;
            errorBox(traits.databaseError);
        }

        if (!automated) {
            const QString dataFiles = QStringLiteral("aircraft variant control data files");
            status(QStringLiteral("Updating ") + dataFiles + QStringLiteral("..."));
            const auto &update =
                ContentManagerServices_Get().Install_AircraftVariants_InstallDataFile_Update_Begin;
            // This service is optional. When none is registered, the step is passed over and does
            // not count as a failure.
            if (update && !update(traits.addonKind, oldPath, newFolder + traits.configurationFileName())) {
                failed = true;
                errorBox(QStringLiteral("An error occured while updating ") + dataFiles +
                         QStringLiteral("."));
            }
        }
        if (dependantsFailed)
            *dependantsFailed = failed;
        if (newConfigurationFile)
            *newConfigurationFile = newFolder + Path_GetFileName(oldPath);
        return true;
    } catch (...) {
        return false;
    }
}

// The template bodies are in this source file, so other files can link only to the versions
// created here. A new item type needs its own line below, and a changed signature must be changed
// here too. PanelSound_Choice_LeadsTo is absent because PanelSound_Change brings it in.
#define PANELSOUND_INSTANTIATE(Item, Manager)                                                                \
    template void PanelSound_SuppressionStatus_Load<Item>(const PanelSoundTraits &, Item &,                  \
                                                          const CDbDatabasePtr &, bool);                     \
    template bool PanelSound_SuppressionStatus_Save<Item>(const PanelSoundTraits &, Item &,                  \
                                                          const CDbDatabasePtr &, bool, bool);               \
    template bool PanelSound_Change<Item>(const PanelSoundTraits &, const QString &, const QString &,        \
                                          const QString &, Item &, bool);                                    \
    template bool PanelSound_BatchUpdateAliases<Item>(const PanelSoundTraits &, const QStringList &, bool,   \
                                                      const QString &, const QString &, QStringList *);      \
    template bool PanelSound_BatchRestoreOriginalDefinitions<Item>(const QStringList &, QStringList *);      \
    template bool PanelSound_Folder_Rename<Item, Manager>(                                                   \
        const PanelSoundTraits &, Manager &, Item &, bool &, const QStringList &, const QStringList &,       \
        QStatusBar *, bool, const QString &, bool *, QString *);

PANELSOUND_INSTANTIATE(CPanel, CPanelMgr)
PANELSOUND_INSTANTIATE(CSound, CSoundMgr)
