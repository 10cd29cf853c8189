/*
 * Takes one add-on file away, copies it out or queues it for an archive, and works out whether
 * other content still needs it. AddonFile_Remove hands the request to a remover object whose run()
 * settles the dependants question where the method calls for it, checks the name, then picks one
 * step by installation status and removal method. The steps report through one shared result code
 * and queue archive entries in the caller's list. The dependants checks combine installed rows of
 * the database with the caller's lists of aircraft, panels and sound sets, passing over keys that
 * are leaving too.
 */
#include "install/modAddonFileRemove.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/modAddonFileKinds.h"
#include "archives/CZIP.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "install/CFileOperationJournal.h"
#include "install/modAddonFileInstall.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "simconfig/CPanel.h"
#include "startup/modGlobals_App.h"

#include <algorithm>

namespace {

bool removal_IsFile(const QString &path)
{
    const HostFileInfo info = HostFile_Info(HostPath_FromProgramPath(path));
    return info.exists && !info.isFolder;
}

// A recorded name is one file of its folder: no separator, no ".." climbing
// out of it, something left once trailing dots and blanks go.
bool removal_NameIsPlain(const QString &name)
{
    // The trimming also catches "." and "..": nothing is left of them, so the empty test refuses
    // them without a test of their own.
    const QString n = Name_TrimTrailingDotsBlanks(name.trimmed());
    return !n.isEmpty() && !n.contains(QLatin1Char('\\')) && !n.contains(QLatin1Char('/'));
}

// Whether a keyed entry that stays (not in leaving, not an alias) has the
// name in its list (and, with folders, the folder at the same place).
bool dependants_StayingUserFound(const QStringList &keys, const QSet<QString> &leaving,
                                 const QStringList *aliases, const QMap<QString, QStringList> &names,
                                 const QMap<QString, QStringList> *folders, const QString &name,
                                 const QString &folder)
{
    // Counted by index because aliases runs parallel to keys: aliases->at(i) belongs to
    // keys.at(i). A shorter alias list leaves the remaining keys as entries of their own.
    for (int i = 0; i < keys.size(); ++i) {
        const QString &key = keys.at(i);
        // An alias uses its base's files: the base answers for it.
        if (aliases && i < aliases->size() && !aliases->at(i).isEmpty())
            continue;
        if (leaving.contains(key))
            continue;
        const auto it = names.constFind(key);
        if (it == names.constEnd())
            continue;
        // Names and folders are parallel lists under the same key: name j lies in folder j. One
        // name can stand there several times with different folders, so a folder that differs only
        // moves the search on to the next j.
        for (int j = 0; j < it->size(); ++j) {
            if (it->at(j).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) != 0)
                continue;
            if (!folders)
                return true;
            // A key with no folder list, or one too short for j, counts as no match.
            const auto f = folders->constFind(key);
            if (f != folders->constEnd() && j < f->size() &&
                Path_AddBackslash(f->at(j)).compare(Path_AddBackslash(folder), Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

// Only a file directly in effectsFolder can have dependants here; one in a subfolder gives false.
// effectsFolder is compared as given, so it has to end with a backslash. As the folder is settled
// by then, the search goes by name alone and needs no folder lists.
bool effects_HasOtherDependants(const QString &fileName, const QString &folder, const QString &effectsFolder,
                                const AddonRemovalDependencies &d, const QMap<QString, QStringList> &names)
{
    if (d.aircraftKeys.isEmpty() || names.isEmpty())
        return false;
    if (Path_AddBackslash(folder).compare(effectsFolder, Qt::CaseInsensitive) != 0)
        return false;
    return dependants_StayingUserFound(d.aircraftKeys, d.leavingKeys, nullptr, names, nullptr, fileName,
                                       folder);
}

// The steps of one removal, sharing its result code.
class AddonFileRemover
{
public:
    // Holds references to the request, its item and the caller's list, so all three must outlive
    // the remover. The item pointer is dereferenced at once; AddonFile_Remove turns a null one
    // away before it gets here.
    AddonFileRemover(const AddonFileRemoval &r, QStringList &archiveList)
        : m_r(r), m_item(*r.item), m_archiveList(archiveList)
    {
        m_folder = Path_AddBackslash(m_item.sFolder_Installation);
        // Two names are in use: m_name is the trimmed name for entries in an archive, while
        // sName_Installation, taken as recorded, is the name on disk.
        m_name = m_item.sName.trimmed();
        m_installed = m_folder + m_item.sName_Installation;
    }

    qint16 run();

private:
    bool hasDependants();
    bool otherInstalledOwner_Exists() const;
    void deleteInstalled();
    void originalPutBack();
    void cabinetEntry_Delete();
    QString cabinetEntry_Name() const;
    bool cabinetEntry_Extract(const QString &folder);
    void archiveList_Append(const QString &entry);

    void remove_Delete();
    void remove_ToCabinet();
    void recreate_IntoFolder();
    void recreate_IntoZip();
    void cabinetEntry_ToFolder();
    void cabinetEntry_ToZip();
    void recordsOnly();

    const AddonFileRemoval &m_r;
    const CAddon_Item &m_item;
    QStringList &m_archiveList;
    QString m_folder;
    QString m_name;
    QString m_installed;
    // Starts as failed, so a step has to claim its success explicitly.
    qint16 m_code = AddonFileRemove_Failed;
    // Filled in by run() before any step reads it; it stays false for the copy and records-only
    // methods.
    bool m_dependants = false;
};

// Runs one removal from start to end. The dependants answer has to be there before the dispatch,
// since the steps read m_dependants and don't ask again.
qint16 AddonFileRemover::run()
{
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function AddonFile_Remove"));
    const qint32 method = m_r.enumRemovalMethod;
    const qint32 status = m_r.lngInstallationStatus;
    guard.step([&] {
        if (!m_r.sWorkingFolder.isEmpty() && !Folder_Exists(m_r.sWorkingFolder))
            Folder_CreateAllLevels(m_r.sWorkingFolder);
    });
    // A copy takes nothing away, so nobody can miss the file, and recordsOnly() asks about other
    // owners itself; both go without this search.
    if (method == AddonRemoval_Delete || method == AddonRemoval_FileCabinet || method == AddonRemoval_Recreate)
        guard.step([&] { m_dependants = hasDependants(); });

    // A name from a damaged or hostile record never leads out of its folder.
    if (!removal_NameIsPlain(status == 1 ? m_item.sName_Installation : m_name))
        return AddonFileRemove_Failed;

    // A recreate zip name decides between the zip and the folder steps for both installation
    // statuses.
    const bool toZip = !m_r.sRecreateZipName.isEmpty();
    const bool ok = guard.step([&] {
        if (status == 1) {
            switch (method) {
            case AddonRemoval_Delete: remove_Delete(); break;
            case AddonRemoval_FileCabinet: remove_ToCabinet(); break;
            case AddonRemoval_Recreate:
            case AddonRemoval_Copy: toZip ? recreate_IntoZip() : recreate_IntoFolder(); break;
            case AddonRemoval_RecordsOnly: recordsOnly(); break;
            default: m_code = AddonFileRemove_Failed; break;
            }
        } else if (status == 2) {
            switch (method) {
            // For this status both methods come down to dropping the archive entry; no installed
            // file is touched.
            case AddonRemoval_Delete:
            case AddonRemoval_RecordsOnly: cabinetEntry_Delete(); break;
            case AddonRemoval_FileCabinet: remove_ToCabinet(); break;
            case AddonRemoval_Recreate:
            case AddonRemoval_Copy: toZip ? cabinetEntry_ToZip() : cabinetEntry_ToFolder(); break;
            default: m_code = AddonFileRemove_Failed; break;
            }
        } else {
            m_code = AddonFileRemove_Failed;
        }
    });
    // A step that was cut short counts as failed, even if it had already set m_code to done.
    return ok ? m_code : qint16(AddonFileRemove_Failed);
}

// Asks the database first, and only for status 1, then the caller's lists. The kind of file, told
// from its name, selects which lists are searched; a kind not named below has no dependants there.
// Without dependencies only the database's answer counts.
bool AddonFileRemover::hasDependants()
{
    if (m_r.lngInstallationStatus == 1) {
        if (otherInstalledOwner_Exists())
            return true;
    }
    if (!m_r.dependencies)
        return false;
    const AddonRemovalDependencies &d = *m_r.dependencies;
    // With no aircraft, panel or sound set known, no check below can find a user.
    if (d.aircraftKeys.isEmpty() && d.panelKeys.isEmpty() && d.soundKeys.isEmpty())
        return false;
    const QString kind = FileType_Name_GetFromFilename(m_item.sName_Installation.toLower());
    if (kind == QLatin1String("Bitmap Image"))
        return EffectsTexture_HasOtherDependants(m_item.sName_Installation, m_folder, d);
    if (kind == QLatin1String("Effects"))
        return EffectsFile_HasOtherDependants(m_item.sName_Installation, m_folder, d);
    if (kind == QLatin1String("Panel Gauge") || kind == QLatin1String("Cabinet Archive")
        || kind == QLatin1String("XML File"))
        return PanelGauge_HasOtherDependants(m_item.sName_Installation, m_folder, d);
    if (kind == QLatin1String("Sound"))
        return SoundFile_HasOtherDependants(m_item.sName_Installation, m_folder, d);
    return false;
}

// Uses the caller's installedNameRows as a filter in front of the database. With own key 12, a
// place listing just 12 is answered at once with false; one listing 12 and 40 goes on to the full
// look-up, because row 40 may belong to an add-on that is not installed now.
bool AddonFileRemover::otherInstalledOwner_Exists() const
{
    if (const auto *rows = m_r.installedNameRows) {
        // The look-up below compares the trimmed name and the tokenised folder.
        const QString name = m_item.sName_Installation.trimmed();
        // Takes the most finished form of the folder the caller supplies: tokenised and folded,
        // then tokenised, and only as a last resort tokenises m_folder here.
        const auto it = rows->constFind(
            m_r.installedFolderTokenizedFolded
                ? AddonDetails_InstalledPlace_KeyOfFolded(name, *m_r.installedFolderTokenizedFolded)
                : AddonDetails_InstalledPlace_Key(
                      name, m_r.installedFolderTokenized ? *m_r.installedFolderTokenized : Path_Tokenize(m_folder)));
        if (it == rows->constEnd()
            || std::all_of(it->cbegin(), it->cend(), [&](qint32 key) { return key == m_item.lngKey; }))
            return false;
    }
    qint32 owner = 0;
    return AddonDetails_OtherInstalledOwner_Find(m_item.lngKey, m_item.sName_Installation, m_folder, owner);
}

// Tries the deletion and sets m_code from the facts that come back: failed if they still show a
// file, done otherwise. Callers test m_code before they put an original back.
void AddonFileRemover::deleteInstalled()
{
    // Whether it went is asked of the entry the name led to: once it is
    // gone, a look-up by name would have to list its folder again. A
    // read-only file is left (as on Windows); it then counts as not deleted.
    // Its facts may be those the caller read moments before for the batch's
    // journal entry (installedEntry). Only the recorded file goes, whatever
    // its name holds.
    const HostFileStat info =
        File_Delete_InFolder(m_r.installedFolder, m_folder, m_item.sName_Installation, FileDelete_LeaveAlone,
                             m_r.installedEntry);
    m_code = info.exists && !info.isFolder ? qint16(AddonFileRemove_Failed) : qint16(AddonFileRemove_Done);
    if (m_code == AddonFileRemove_Done)
        CFileOperationJournal::Boundary("file deleted");
    else
        FileOperation_Failure_Set(QStringLiteral("'%1' %2")
                                      .arg(m_folder + m_item.sName_Installation,
                                           info.readOnly ? QStringLiteral("is read-only and was left in place.")
                                                         : QStringLiteral("could not be deleted.")));
}

// Copies the kept original back to where it came from, after deleteInstalled() has reported done.
// Finding no original leaves that code alone; a copy that fails turns it into failed.
void AddonFileRemover::originalPutBack()
{
    const QString originals = Path_AddBackslash(m_r.sOriginalsFolder);
    if (m_r.sOriginalsFolder.isEmpty())
        return;
    // The map can only rule a folder out: one it doesn't list defaults to true and is still looked
    // into. Its keys need the trailing backslash that originals has.
    if (m_r.originalsFolders && !m_r.originalsFolders->value(originals, true))
        return;
    // Most files replaced nothing: the kept file is looked for first.
    const QString kept = originals + m_item.sName_Installation;
    if (!removal_IsFile(kept) || !Path_IsUnderFolder(originals, OriginalsFolder)
        || originals.compare(OriginalsFolder, Qt::CaseInsensitive) == 0)
        return;
    // The reverse of the mapping used on installation: "{D}\X\" below the Originals folder leads
    // to "D:\X\", and "Effects\" there leads to "Effects\" below the simulator folder.
    const QString home = FSFolder_ForOriginalsPath_Get(originals);
    if (home.isEmpty() || !File_Copy(kept, home + m_item.sName_Installation)) {
        // The add-on's file is gone; the one it had replaced stays kept
        // among the originals.
        FileOperation_Failure_Set(QStringLiteral("The file it had replaced could not be put back. ")
                                  + FileOperation_Failure_Get());
        m_code = AddonFileRemove_Failed;
        return;
    }
    // The kept file goes only after the copy has succeeded, so the original exists in at least one
    // place throughout. It does have to go: AddonFile_Install keeps no new original while a file
    // is still at this path.
    File_Delete_Literal(kept, FileDelete_ClearAndDelete);
    Folder_RemoveEmptyUpTo(originals, OriginalsFolder);
}

// An archive that stores folder names knows the entry by its full path. sZIPFolderEntry is joined
// as it stands, so it must bring its own separator.
QString AddonFileRemover::cabinetEntry_Name() const
{
    return m_r.cabinetZip && m_r.cabinetZip->boolZipItemsUseFolderNames ? m_item.sZIPFolderEntry + m_name : m_name;
}

void AddonFileRemover::cabinetEntry_Delete()
{
    m_code = AddonFileRemove_Done;
    // When the whole add-on goes, its archive is the remover's.
    if (!m_r.boolASubsetOfItemsIsBeingRemoved)
        return;
    if (!m_r.cabinetZip) {
        m_code = AddonFileRemove_Failed;
        return;
    }
    // The archive object is the caller's, so its message setting is put back afterwards. With
    // messages off, msErrorMessage is what tells whether the deletion worked.
    const bool shown = m_r.cabinetZip->boolErrorMessages_Show;
    m_r.cabinetZip->boolErrorMessages_Show = false;
    m_r.cabinetZip->Delete({cabinetEntry_Name()}, false);
    m_r.cabinetZip->boolErrorMessages_Show = shown;
    if (!m_r.cabinetZip->msErrorMessage.isEmpty())
        m_code = AddonFileRemove_Failed;
}

// Extracts this one entry into the folder, creating it if needed, and returns false when there is
// no archive. It borrows the caller's archive object: message setting, target folder and item
// selection are saved first and restored after the extraction, so the caller's own selection
// survives.
bool AddonFileRemover::cabinetEntry_Extract(const QString &folder)
{
    CZIP *zip = m_r.cabinetZip;
    if (!zip)
        return false;
    if (!Folder_Exists(folder))
        Folder_CreateAllLevels(folder);
    const bool shown = zip->boolErrorMessages_Show;
    const QString extractFolder = zip->sExtract_Folder();
    const QStringList items = zip->varItemsToExtract;
    zip->boolErrorMessages_Show = false;
    zip->sExtract_Folder(folder);
    zip->varItemsToExtract = QStringList{cabinetEntry_Name()};
    zip->Extract(false);
    const bool ok = zip->msErrorMessage.isEmpty();
    zip->varItemsToExtract = items;
    zip->sExtract_Folder(extractFolder);
    zip->boolErrorMessages_Show = shown;
    return ok;
}

// Entries are either file keys written as digits or paths. Case is ignored because two spellings
// of a path mean the same file, which should be queued once.
void AddonFileRemover::archiveList_Append(const QString &entry)
{
    if (!m_archiveList.contains(entry, Qt::CaseInsensitive))
        m_archiveList.append(entry);
}

// With dependants, both the installed file and any kept original stay untouched.
void AddonFileRemover::remove_Delete()
{
    if (m_dependants) {
        m_code = AddonFileRemove_Dependants;
        return;
    }
    deleteInstalled();
    // The original goes back only where the add-on's file is gone.
    if (m_code == AddonFileRemove_Done)
        originalPutBack();
}

// Only queues the file's key for the archive. Done therefore means queued: the installed file is
// still on disk when this returns.
void AddonFileRemover::remove_ToCabinet()
{
    if (m_dependants) {
        m_code = AddonFileRemove_Dependants;
        return;
    }
    if (!removal_IsFile(m_installed)) {
        m_code = AddonFileRemove_Missing;
        return;
    }
    m_code = AddonFileRemove_Done;
    archiveList_Append(QString::number(m_item.lngKey));
}

void AddonFileRemover::recreate_IntoFolder()
{
    // The copy is made whatever else uses the file.
    const QString target = Path_AddBackslash(m_r.sRecreateFolder) + Path_RelativeToSimFolder_Get(m_folder);
    // The order matters: the target is checked to lie below the recreate folder before any folder
    // is created, and the copy comes last. A failure at any of the three is reported as missing.
    if (!Path_IsUnderFolder(target, Path_AddBackslash(m_r.sRecreateFolder))
        || (!Folder_Exists(target) && !Folder_CreateAllLevels(target))
        || !File_Copy(m_installed, target + m_item.sName_Installation)) {
        m_code = AddonFileRemove_Missing;
        return;
    }
    m_code = AddonFileRemove_Done;
    // Dependants don't undo the copy: it stays, the installed file stays too, and the code remains
    // done. The Copy method ends here as well.
    if (m_r.enumRemovalMethod == AddonRemoval_Recreate && !m_dependants) {
        deleteInstalled();
        if (m_code == AddonFileRemove_Done)
            originalPutBack();
    }
}

void AddonFileRemover::recreate_IntoZip()
{
    // This can only stop Recreate, as run() leaves m_dependants false for Copy.
    if (m_dependants) {
        m_code = AddonFileRemove_Dependants;
        return;
    }
    m_code = AddonFileRemove_Done;
    // Key 0 can't identify a row, so the file is queued by path instead, with no check that it
    // exists. The preferred folder is joined as it stands: "Effects\" and "a.fx" give
    // "Effects\a.fx".
    if (m_item.lngKey == 0) {
        archiveList_Append(m_item.sFolder_PreferredInstallation + m_name);
    } else if (removal_IsFile(m_installed)) {
        archiveList_Append(QString::number(m_item.lngKey));
    } else {
        m_code = AddonFileRemove_Missing;
    }
}

void AddonFileRemover::cabinetEntry_ToFolder()
{
    const QString base = Path_AddBackslash(m_r.sRecreateFolder);
    const QString target = base + Path_RelativeToSimFolder_Get(m_item.sFolder_PreferredInstallation);
    // The target is checked before the extraction, which would otherwise create the folder
    // wherever the recorded path led.
    if (!Path_IsUnderFolder(target, base) || !cabinetEntry_Extract(target)) {
        m_code = AddonFileRemove_Failed;
        return;
    }
    m_code = AddonFileRemove_Done;
    // The entry is dropped only once its extracted copy exists. If that deletion fails the code
    // becomes failed, though the extracted file stays.
    if (m_r.boolASubsetOfItemsIsBeingRemoved && m_r.enumRemovalMethod == AddonRemoval_Recreate)
        cabinetEntry_Delete();
}

// Moves an entry from one archive towards another by way of the temporary folder: it is extracted
// there under its simulator-relative path, and that path is queued.
void AddonFileRemover::cabinetEntry_ToZip()
{
    const QString staging = Path_AddBackslash(TempFolder_RA);
    const QString target = staging + Path_RelativeToSimFolder_Get(m_item.sFolder_PreferredInstallation);
    if (!Path_IsUnderFolder(target, staging) || !cabinetEntry_Extract(target)) {
        m_code = AddonFileRemove_Failed;
        return;
    }
    m_code = AddonFileRemove_Done;
    // The path where the extraction put the file.
    archiveList_Append(target + m_name);
    // Only Recreate and Copy lead here from run(), so this is the same condition as in
    // cabinetEntry_ToFolder().
    if (m_r.boolASubsetOfItemsIsBeingRemoved && m_r.enumRemovalMethod != AddonRemoval_Copy)
        cabinetEntry_Delete();
}

void AddonFileRemover::recordsOnly()
{
    // Only a file in the program's own Addons folder that no other installed
    // add-on records there is the add-on's alone.
    if (Path_IsUnderFolder(m_folder, AddonsFolder) && m_folder.compare(AddonsFolder, Qt::CaseInsensitive) != 0
        && !otherInstalledOwner_Exists()) {
        // No original is put back on this way, unlike in remove_Delete().
        deleteInstalled();
        return;
    }
    // The file stays on disk, and this code tells the caller so.
    m_code = AddonFileRemove_RecordsOnly;
}

} // namespace

// Entry point for one file. The archive list is added to and never cleared here, so one list can
// collect the entries of a whole batch.
qint16 AddonFile_Remove(const AddonFileRemoval &removal, QStringList &archiveList)
{
    if (!removal.item)
        return AddonFileRemove_Failed;
    AddonFileRemover remover(removal, archiveList);
    return remover.run();
}

// Looks for another installed add-on that records the same file at the same place and gives the
// first one's key; foundAddonKey is 0 whenever the result is false. Rows with ownFileKey are
// passed over. AddonFile_Install passes 0 there, so rows with any other key count.
bool AddonDetails_OtherInstalledOwner_Find(qint32 ownFileKey, const QString &fileName, const QString &folder,
                                           qint32 &foundAddonKey)
{
    foundAddonKey = 0;
    QStringList fileKeys, addonKeys;
    QList<AddonDetailsKeyPair> pairs;
    if (!AddonDetails_Keys_GetByInstalledTo(fileName.trimmed(), Path_AddBackslash(folder), fileKeys, addonKeys, false,
                                            &pairs))
        return false;
    // Only the file's own row: no other add-on to look up.
    if (std::all_of(pairs.cbegin(), pairs.cend(), [&](const AddonDetailsKeyPair &p) { return p.fileKey == ownFileKey; }))
        return false;
    // The master table is opened only when a foreign row exists, which spares files with a single
    // owner the cost.
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    bool found = false;
    CDbRecordsetPtr rsMaster;
    if (AddonMaster_Table_Open(db, rsMaster)) {
        for (const AddonDetailsKeyPair &p : std::as_const(pairs)) {
            if (p.fileKey == ownFileKey)
                continue;
            AddonMasterValues values;
            // A matching row is not enough: its add-on must have status 1 in the master table, or
            // it doesn't count as an owner.
            if (AddonMaster_Record_Get(rsMaster, p.addonKey, values) && values.installationStatus == 1) {
                foundAddonKey = p.addonKey;
                found = true;
                break;
            }
        }
        // The loop is left by break rather than return, so that the recordset and then the
        // database are closed on a hit as well.
        Addon_Database_Recordset_Close(rsMaster);
    }
    Addon_Database_Close(db);
    return found;
}

// SimulatorFolder must end with a backslash: "C:\FS\" gives "C:\FS\Effects\", the only folder
// whose files are looked up here.
bool EffectsFile_HasOtherDependants(const QString &fileName, const QString &folder,
                                    const AddonRemovalDependencies &dependencies)
{
    return effects_HasOtherDependants(fileName, folder, SimulatorFolder + QStringLiteral("Effects\\"),
                                      dependencies, dependencies.aircraftEffectsFiles);
}

// Same search as for effect files, but for the Texture subfolder and the aircraft's texture lists;
// a bitmap anywhere else gives false.
bool EffectsTexture_HasOtherDependants(const QString &fileName, const QString &folder,
                                       const AddonRemovalDependencies &dependencies)
{
    return effects_HasOtherDependants(fileName, folder,
                                      SimulatorFolder + QStringLiteral("Effects\\Texture\\"), dependencies,
                                      dependencies.aircraftEffectsTextures);
}

// Tells whether a panel that stays uses the gauge file from this folder. A panel can name it in
// two ways: by file name without extension, or by the root name under which a collection is
// listed.
bool PanelGauge_HasOtherDependants(const QString &fileName, const QString &folder,
                                   const AddonRemovalDependencies &dependencies)
{
    const QString kind = FileType_Name_GetFromFilename(fileName.toLower());
    const bool cabinet = kind == QLatin1String("Cabinet Archive");
    const QMap<QString, QStringList> &names =
        cabinet ? dependencies.panelGaugeCabinetNames : dependencies.panelGaugeNames;
    if (names.isEmpty())
        return false;
    // The lists are searched for the name without its extension: "G1000.cab" is sought as "G1000".
    // A dot in first place is no extension, so such a name stays whole.
    QString stem = fileName.trimmed();
    if (const qsizetype dot = stem.lastIndexOf(QLatin1Char('.')); dot > 0)
        stem.truncate(dot);
    const QString root = CPanel::Entry_Gauge_ExtractRootFilename(fileName.trimmed());
    // Entry j of either name list belongs to entry j of panelGaugeFolders under the same key. Name
    // and folder must both match at one j; a panel without a folder list never matches.
    const auto uses = [&](const QMap<QString, QStringList> &lists, const QString &key, const QString &sought) {
        const auto it = lists.constFind(key);
        const auto f = dependencies.panelGaugeFolders.constFind(key);
        if (it == lists.constEnd())
            return false;
        for (int j = 0; j < it->size(); ++j) {
            if (it->at(j).trimmed().compare(sought, Qt::CaseInsensitive) != 0)
                continue;
            if (f != dependencies.panelGaugeFolders.constEnd() && j < f->size()
                && Path_AddBackslash(f->at(j)).compare(Path_AddBackslash(folder), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    for (int i = 0; i < dependencies.panelKeys.size(); ++i) {
        // An alias uses its base's gauges: the base answers for it.
        if (i < dependencies.panelAliases.size() && !dependencies.panelAliases.at(i).isEmpty())
            continue;
        const QString &key = dependencies.panelKeys.at(i);
        if (dependencies.leavingKeys.contains(key))
            continue;
        // An empty root is left out, since it would match any blank entry in a collection list.
        if (uses(names, key, stem) ||
            (!root.isEmpty() && uses(dependencies.panelGaugeCollectionNames, key, root)))
            return true;
    }
    return false;
}

// Sound files can lie in any folder, so each name is matched together with its own folder, and
// without folder lists the answer is false. An aliased sound set is passed over in favour of its
// base.
bool SoundFile_HasOtherDependants(const QString &fileName, const QString &folder,
                                  const AddonRemovalDependencies &dependencies)
{
    if (dependencies.soundKeys.isEmpty() || dependencies.soundFileNames.isEmpty()
        || dependencies.soundFileFolders.isEmpty())
        return false;
    return dependants_StayingUserFound(dependencies.soundKeys, dependencies.leavingKeys,
                                       &dependencies.soundAliases, dependencies.soundFileNames,
                                       &dependencies.soundFileFolders, fileName, folder);
}

// Adds the simulator's stock gauges to the list, keeping what is already there; a second call adds
// nothing. Paths keep the "[FS]" token, as in "[FS]\Gauges\Cessna.dll", so they match only paths
// in tokenised form, and the duplicate test is case-sensitive.
void DefaultFSGauges_Get(QStringList &gauges)
{
    static const char *const names[] = {
        "737-400.dll",      "Beech_Baron.cab",      "Bell_206B.dll",   "Bendix_king_radio.dll", "BoeingGeneric.dll",
        "Cessna172.dll",    "Cessna182s.dll",       "Cessna.dll",      "CessnaWAlpha.dll",      "fs9_clock.cab",
        "fs9gps.cab",       "G1000.cab",            "Handheld_Radio.cab", "KingAir.dll",        "KingAir_radio.dll",
        "Magnetic_Compass.dll", "MiniPanel.cab",    "Missions.cab",    "Mooney_Bravo.dll",      "n_number_plaque.cab",
        "radar.cab",        "SimIcons1024.cab",     "SimIcons.cab",
    };
    for (const char *name : names) {
        const QString path = QStringLiteral("[FS]\\Gauges\\") + QString::fromLatin1(name);
        if (!gauges.contains(path))
            gauges.append(path);
    }
}
