/*
 * Records which installed files a removal is about to delete, and after an interruption brings
 * disk and database back into step from those records. The opening side notes each file's
 * identity, kept original and row key before the file is touched, either in an intent of its own
 * or as JSON text appended to a batch. The settling side compares the noted identity with the
 * disk, then restores an original, finishes a deletion or drops a row. Both sides share value
 * names such as "before" and "originalBefore", so a change to one needs the same change in the
 * other. The run intent clears the remaining rows and folders.
 */
#include "install/modRemovalRecovery.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "database/modCreatedFoldersDb.h"
#include "database/modSceneryLibraryDb.h"
#include "install/modAddonFileInstall.h"
#include "install/modInstallRecovery.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "platform/ResolvedFolder.h"
#include "startup/modGlobals_App.h"

#include <charconv>
#include <cstring>

namespace {

using Settlement = CFileOperationJournal::Settlement;

// A folder of that name gives false, just as a missing path does, so it is never taken for the
// file.
bool removalRecovery_IsFile(const QString &path)
{
    const HostFileInfo info = HostFile_Info(HostPath_FromProgramPath(path));
    return info.exists && !info.isFolder;
}

// Deletes the add-on's file row when it is still there. A scenery file's
// library row stays: the run that finishes the add-on settles its area
// (the file gone, the area goes) and then the row.
bool removalRecovery_Row_Delete(qint32 addonKey, qint32 fileKey)
{
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    CDbRecordsetPtr rs;
    bool ok = AddonDetails_Table_Open(db, rs);
    if (ok) {
        // A row that is no longer there leaves ok true, so settling the same intent a second time
        // does not fail on it.
        QString fileName, installedName, installedFolder, preferredName, preferredFolder;
        if (AddonDetails_Record_Get(rs, addonKey, fileKey, fileName, installedName, installedFolder, preferredName,
                                    preferredFolder))
            ok = AddonDetails_Record_Delete(rs, addonKey, fileKey);
    }
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
    return ok;
}

// Whether the file's row already names the folder (a committed move into
// the File Cabinet); false when the database cannot be read.
bool removalRecovery_RowNames(qint32 addonKey, qint32 fileKey, const QString &folder, bool &readable)
{
    // Two cases return false: the row does not name the folder, or the table could not be opened.
    // The caller needs readable to tell them apart, because it closes the intent in the first case
    // and leaves it open in the second.
    readable = false;
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    CDbRecordsetPtr rs;
    bool names = false;
    if (AddonDetails_Table_Open(db, rs)) {
        readable = true;
        QString fileName, installedName, installedFolder, preferredName, preferredFolder;
        // Both folders are compared with a trailing backslash and without regard to case, so
        // "C:\Cabinet" matches "c:\cabinet\".
        names = AddonDetails_Record_Get(rs, addonKey, fileKey, fileName, installedName, installedFolder, preferredName,
                                        preferredFolder)
                && Path_AddBackslash(installedFolder).compare(Path_AddBackslash(folder), Qt::CaseInsensitive) == 0;
        Addon_Database_Recordset_Close(rs);
    }
    Addon_Database_Close(db);
    return names;
}

} // namespace

// Single and batch intents share this kind; RemovalFileIntent_Settle tells them apart by the
// "files" value.
QString RemovalIntent_FileKind()
{
    return QStringLiteral("remove-file");
}

QString RemovalIntent_RunKind()
{
    return QStringLiteral("remove-run");
}

QString RemovalArchive_PartialSuffix()
{
    return QStringLiteral(".partial");
}

QString RemovalFile_Folder(const CAddon_Item &item)
{
    return Path_AddBackslash(item.sFolder_Current.isEmpty() ? item.sFolder_Installation : item.sFolder_Current);
}

namespace {

// Where one file about to be deleted lies, and where its kept original
// would lie. originalsFolders remembers, per run, which originals folders
// exist.
struct RemovalFilePlaces
{
    QString folder;
    QString target;
    QString original;
    bool originalsFolderExists = true;
};

// Without originalsFolders the folder is not looked up: originalsFolderExists keeps its default
// true, and the caller's check of the original file decides alone.
RemovalFilePlaces removalRecovery_FilePlaces(const CAddon_Item &item, QHash<QString, bool> *originalsFolders)
{
    RemovalFilePlaces places;
    places.folder = RemovalFile_Folder(item);
    places.target = places.folder + item.sName_Installation;
    const QString originals = Path_AddBackslash(OriginalsFolder_ForPath_Get(places.folder));
    places.original = originals + item.sName_Installation;
    if (originalsFolders) {
        // Both answers are remembered, true and false. A folder of originals that appears after
        // its first look-up therefore still counts as missing for the rest of the batch.
        const auto known = originalsFolders->constFind(originals);
        places.originalsFolderExists = known != originalsFolders->constEnd() ? *known : Folder_Exists(originals);
        originalsFolders->insert(originals, places.originalsFolderExists);
    }
    return places;
}

// What recovery needs to know of one file about to be deleted.
QVariantMap removalRecovery_FileEntry(const CAddon_Item &item, bool deleteRow, bool complete,
                                      const QString &cabinetFolder, QHash<QString, bool> *originalsFolders = nullptr,
                                      const ResolvedFolder *openFolder = nullptr)
{
    const RemovalFilePlaces places = removalRecovery_FilePlaces(item, originalsFolders);
    const QString &folder = places.folder;
    const QString &target = places.target;
    const QString &original = places.original;
    const bool originalsFolderExists = places.originalsFolderExists;
    QVariantMap entry;
    entry.insert(QStringLiteral("target"), target);
    // The open folder is used only when its path is exactly the same text, case included; another
    // spelling falls back to a look-up by full path.
    entry.insert(QStringLiteral("before"),
                 openFolder && openFolder->programPath() == folder
                     ? CFileOperationJournal::FileIdentity_FromStat(openFolder->Stat(item.sName_Installation))
                     : CFileOperationJournal::FileIdentity_Get(target));
    entry.insert(QStringLiteral("original"), original);
    // Settling restores an original only when this says that one was there beforehand.
    entry.insert(QStringLiteral("originalBefore"), originalsFolderExists && removalRecovery_IsFile(original));
    entry.insert(QStringLiteral("fileKey"), item.lngKey);
    entry.insert(QStringLiteral("deleteRow"), deleteRow);
    entry.insert(QStringLiteral("complete"), complete);
    entry.insert(QStringLiteral("cabinetFolder"), cabinetFolder);
    return entry;
}

Settlement removalRecovery_File_Settle(qint32 addonKey, const QString &target, const QVariantMap &values)
{
    const qint32 fileKey = values.value(QStringLiteral("fileKey")).toInt();
    const QVariantMap before = values.value(QStringLiteral("before")).toMap();
    // An unchanged identity means the deletion did not take place. What follows this block deals
    // with a file that is gone or has been replaced.
    const bool untouched = CFileOperationJournal::FileIdentity_Same(before, CFileOperationJournal::FileIdentity_Get(target));
    if (untouched) {
        if (!values.value(QStringLiteral("complete")).toBool())
            return Settlement::Closed;
        // The row decides whether the move into the File Cabinet was committed. If it names the
        // cabinet folder, the installed copy is surplus and is deleted; if not, the file stays. An
        // unreadable database settles nothing, so the intent stays open.
        bool readable = false;
        const bool committed = removalRecovery_RowNames(addonKey, fileKey,
                                                        values.value(QStringLiteral("cabinetFolder")).toString(), readable);
        if (!readable)
            return Settlement::LeftOpen;
        if (!committed)
            return Settlement::Closed;
        File_Delete_Literal(target, FileDelete_LeaveAlone);
        // If the file is still there after the attempt, its original must not be put back, so
        // settling ends here.
        if (removalRecovery_IsFile(target))
            return Settlement::Closed;
    }
    // The file is gone: the original it had replaced goes back.
    const QString original = values.value(QStringLiteral("original")).toString();
    if (values.value(QStringLiteral("originalBefore")).toBool() && removalRecovery_IsFile(original)) {
        // If settling was cut off after the copy but before the original was deleted, the next
        // pass finds a file at the target, skips the copy and goes on to remove the original. A
        // failed copy returns before that deletion, so the original is kept.
        if (!removalRecovery_IsFile(target) && !File_Copy(original, target))
            return Settlement::LeftOpen;
        File_Delete_Literal(original, FileDelete_ClearAndDelete);
        Folder_RemoveEmptyUpTo(Path_GetFolder(original), OriginalsFolder);
    }
    // The row goes last, so a failed copy above leaves it in place for another pass. A key of 0 or
    // less stands for no row and is passed over.
    if (values.value(QStringLiteral("deleteRow")).toBool() && fileKey > 0
        && !removalRecovery_Row_Delete(addonKey, fileKey))
        return Settlement::LeftOpen;
    return Settlement::Closed;
}

} // namespace

bool RemovalFileIntent_Open(CFileOperationJournal &journal, qint32 addonKey, const CAddon_Item &item, bool deleteRow,
                            bool complete, const QString &cabinetFolder, CFileOperationJournal::Intent &intent)
{
    intent = CFileOperationJournal::Intent();
    intent.sKind = RemovalIntent_FileKind();
    intent.lngAddonMasterKey = addonKey;
    intent.values = removalRecovery_FileEntry(item, deleteRow, complete, cabinetFolder);
    // take moves the target out of the values into sTarget, where settling a single intent looks
    // for it. In a batch each entry keeps its own "target". For the same reason "paths" lists just
    // the original here, while a batch lists target and original for each file.
    intent.sTarget = intent.values.take(QStringLiteral("target")).toString();
    intent.values.insert(QStringLiteral("paths"), QVariantList{intent.values.value(QStringLiteral("original"))});
    return journal.Intent_Open(intent);
}

// The order of the two lists is fixed: RemovalFilesIntent_Add writes to index 0 as "files" and to
// index 1 as "paths" without looking at the names. sTarget stays empty.
void RemovalFilesIntent_Begin(CFileOperationJournal::Intent &intent, qint32 addonKey)
{
    intent = CFileOperationJournal::Intent();
    intent.sKind = RemovalIntent_FileKind();
    intent.lngAddonMasterKey = addonKey;
    // Written as text, file by file: the same lists a map per file would give.
    intent.valueListsJson = {{QStringLiteral("files"), QByteArray()}, {QStringLiteral("paths"), QByteArray()}};
}

namespace {

// Writes into room made once at the end of a byte array (a batch's entries
// are many short appends); the array is cut to what was written at the end.
class JsonRoom
{
public:
    // The caller must pass a room that holds everything it is going to write, since the put
    // methods do not grow the array. The array must not be changed elsewhere while the writer
    // lives, because m_w points into its data.
    JsonRoom(QByteArray &out, qsizetype room) : m_out(out)
    {
        const qsizetype start = out.size();
        out.resize(start + room);
        m_w = out.data() + start;
    }
    // Until this runs, the array still has its unused tail. A writer must therefore be destroyed
    // before its array is read.
    ~JsonRoom() { m_out.resize(m_w - m_out.constData()); }
    JsonRoom(const JsonRoom &) = delete;
    JsonRoom &operator=(const JsonRoom &) = delete;

    // N counts the literal's closing zero, which must not reach the JSON: "true" has N = 5 and 4
    // bytes are written.
    template <size_t N> void put(const char (&text)[N]) { put(text, N - 1); }
    void put(const QByteArray &bytes) { put(bytes.constData(), size_t(bytes.size())); }
    void put(char c) { *m_w++ = c; }
    void put(bool value) { value ? put("true") : put("false"); }
    // As QByteArray::number writes it.
    template <class T> void number(T value) { m_w = std::to_chars(m_w, m_w + 24, value).ptr; }
    // A folder and a name as one JSON string, each already escaped.
    void place(const QByteArray &folder, const QByteArray &name)
    {
        put('"');
        put(folder);
        put(name);
        put('"');
    }

private:
    void put(const char *text, size_t size)
    {
        std::memcpy(m_w, text, size);
        m_w += size;
    }
    QByteArray &m_out;
    char *m_w = nullptr;
};

// As FileIdentity_FromStat gives it; at most 160 bytes.
void removalRecovery_Json_PutIdentity(JsonRoom &out, const HostFileStat &info)
{
    // A folder of the file's name is written as missing, too.
    if (!info.exists || info.isFolder) {
        out.put("{\"exists\":false}");
        return;
    }
    // The numbers stand in quotes, so a large inode keeps all its digits even where JSON numbers
    // are read as doubles, which are exact only up to 2^53. The fixed text takes 58 bytes and four
    // 64-bit numbers at most 20 each, 138 in all, within the stated 160.
    out.put("{\"device\":\"");
    out.number(info.device);
    out.put("\",\"exists\":true,\"inode\":\"");
    out.number(info.inode);
    out.put("\",\"size\":\"");
    out.number(info.size);
    out.put("\",\"time\":\"");
    out.number(info.lastWriteMs);
    out.put("\"}");
}

} // namespace

void RemovalFilesIntent_Add(CFileOperationJournal::Intent &intent, const CAddon_Item &item, bool deleteRow,
                            bool complete, const QString &cabinetFolder, QHash<QString, bool> *originalsFolders,
                            const ResolvedFolder *openFolder, RemovalBatchFolder *lastFolder,
                            ResolvedFolder::Entry *entry)
{
    // The entry removalRecovery_FileEntry would give, written as JSON text.
    // What the files of one folder share is worked out once.
    RemovalBatchFolder here;
    // Without lastFolder the local value is used, and everything is worked out anew for this one
    // file.
    RemovalBatchFolder &shared = lastFolder ? *lastFolder : here;
    const QString &given = item.sFolder_Current.isEmpty() ? item.sFolder_Installation : item.sFolder_Current;
    // The recorded text is compared, which spares working out the folder for each file. The test
    // for an empty folder catches the first file, whose recorded text could itself be empty and so
    // equal the initial one.
    if (!lastFolder || shared.folder.isEmpty() || shared.given != given) {
        const RemovalFilePlaces places = removalRecovery_FilePlaces(item, originalsFolders);
        shared.given = given;
        shared.folder = places.folder;
        // Cutting the name's length off the end leaves the folder: "X\a.bgl" less 5 characters
        // gives "X\".
        shared.originals = places.original.chopped(item.sName_Installation.size());
        shared.originalsFolderExists = places.originalsFolderExists;
        shared.folderJson.clear();
        CFileOperationJournal::Json_AppendStringContent(shared.folderJson, shared.folder);
        shared.originalsJson.clear();
        CFileOperationJournal::Json_AppendStringContent(shared.originalsJson, shared.originals);
    }
    const QString &name = item.sName_Installation;
    HostFileStat before;
    if (openFolder && openFolder->programPath() == shared.folder) {
        const ResolvedFolder::Entry found = openFolder->Entry_Find(name);
        // A name the open folder does not list is looked up again by full path before it is
        // recorded as missing. The caller's entry still receives the empty result.
        before = !found.name.isEmpty() ? found.facts : HostFile_Stat(HostPath_FromProgramPath(shared.folder + name));
        if (entry)
            *entry = found;
    } else {
        before = HostFile_Stat(HostPath_FromProgramPath(shared.folder + name));
        // Resets the caller's entry, so that it does not keep what was found for an earlier file.
        if (entry)
            *entry = ResolvedFolder::Entry();
    }
    // The name's text goes into room kept from file to file, and the File
    // Cabinet folder's is worked out again only when it changes.
    QByteArray &nameJson = shared.nameJson;
    nameJson.resize(0);
    CFileOperationJournal::Json_AppendStringContent(nameJson, name);
    // This text includes its own quotes, unlike folderJson and nameJson, which get theirs from
    // place. Even an empty cabinet folder gives a text of two quotes, so an empty cabinetJson
    // means that none was worked out yet.
    if (shared.cabinetJson.isEmpty() || shared.cabinetFolder != cabinetFolder) {
        shared.cabinetFolder = cabinetFolder;
        shared.cabinetJson.resize(0);
        CFileOperationJournal::Json_AppendString(shared.cabinetJson, cabinetFolder);
    }
    const QByteArray &cabinetJson = shared.cabinetJson;
    const bool originalBefore = shared.originalsFolderExists && removalRecovery_IsFile(shared.originals + name);
    // The exact size of both places after escaping: the two folders, the name twice and four
    // quotes. Folders of 20 and 30 bytes with a name of 8 give 20 + 30 + 16 + 4 = 70.
    const qsizetype placesSize = shared.folderJson.size() + shared.originalsJson.size() + 2 * nameJson.size() + 4;
    QByteArray &files = intent.valueListsJson[0].second;
    QByteArray &paths = intent.valueListsJson[1].second;
    // Both must be read before a JsonRoom is made, because its constructor enlarges the array and
    // it would no longer be empty.
    const bool firstFile = files.isEmpty();
    const bool firstPath = paths.isEmpty();
    {
        // The 400 covers all but the cabinet folder and the places: up to 160 bytes for the
        // identity and about 131 for keys, punctuation, booleans and the file key, some 291
        // together. A new key in the entry has to fit into what is left or raise this number.
        JsonRoom out(files, 400 + cabinetJson.size() + placesSize);
        if (!firstFile)
            out.put(',');
        // The keys follow in alphabetical order, the order in which a QVariantMap keeps them, so
        // the text matches what the map form would give.
        out.put("{\"before\":");
        removalRecovery_Json_PutIdentity(out, before);
        out.put(",\"cabinetFolder\":");
        out.put(cabinetJson);
        out.put(",\"complete\":");
        out.put(complete);
        out.put(",\"deleteRow\":");
        out.put(deleteRow);
        out.put(",\"fileKey\":");
        out.number(item.lngKey);
        out.put(",\"original\":");
        out.place(shared.originalsJson, nameJson);
        out.put(",\"originalBefore\":");
        out.put(originalBefore);
        out.put(",\"target\":");
        out.place(shared.folderJson, nameJson);
        out.put('}');
    }
    // The 2 is for the commas, one before the pair and one between target and original.
    JsonRoom out(paths, 2 + placesSize);
    if (!firstPath)
        out.put(',');
    out.place(shared.folderJson, nameJson);
    out.put(',');
    out.place(shared.originalsJson, nameJson);
}

bool RemovalFilesIntent_IsEmpty(const CFileOperationJournal::Intent &intent)
{
    // Begin and Add keep the list as text, so that is asked first. An intent without such a list
    // is judged by its "files" value, the one settling reads, and a missing value counts as empty.
    for (const auto &[name, elements] : intent.valueListsJson)
        if (name == QLatin1String("files"))
            return elements.isEmpty();
    return intent.values.value(QStringLiteral("files")).toList().isEmpty();
}

Settlement RemovalFileIntent_Settle(const CFileOperationJournal::Intent &intent)
{
    if (!intent.values.contains(QStringLiteral("files")))
        return removalRecovery_File_Settle(intent.lngAddonMasterKey, intent.sTarget, intent.values);
    // A batch: every file settles; the intent stays open while one cannot.
    Settlement settlement = Settlement::Closed;
    // One file that cannot settle does not stop the others, and a later success does not reset the
    // result. When the batch is settled again, files already done pass through once more, so each
    // step in removalRecovery_File_Settle must bear repeating.
    for (const QVariant &file : intent.values.value(QStringLiteral("files")).toList()) {
        const QVariantMap entry = file.toMap();
        if (removalRecovery_File_Settle(intent.lngAddonMasterKey, entry.value(QStringLiteral("target")).toString(), entry)
            == Settlement::LeftOpen)
            settlement = Settlement::LeftOpen;
    }
    return settlement;
}

Settlement RemovalRunIntent_Settle(const CFileOperationJournal::Intent &intent)
{
    // Done before the database is opened, so half-written archives go even when it is not
    // available.
    for (const QVariant &partial : intent.values.value(QStringLiteral("partials")).toList())
        if (!partial.toString().isEmpty())
            File_Delete_Literal(partial.toString(), FileDelete_ClearAndDelete);
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return Settlement::LeftOpen;
    CDbRecordsetPtr rsMaster;
    if (!AddonMaster_Table_Open(db, rsMaster)) {
        Addon_Database_Close(db);
        return Settlement::LeftOpen;
    }
    AddonMasterValues values;
    // The master record decides what follows. While it exists, no rows or folders are touched and
    // the intent closes, at most with a notice; once it is gone, the rest of the removal is
    // carried out here.
    const bool masterExists = AddonMaster_Record_Get(rsMaster, intent.lngAddonMasterKey, values);
    Addon_Database_Recordset_Close(rsMaster);
    // A run that meant to take the whole add-on away names the add-on's own
    // folders; its master record still there, the add-on stays listed with
    // whatever the run had not removed yet.
    if (masterExists && !intent.values.value(QStringLiteral("folders")).toList().isEmpty())
        RecoveryNotice_Add(
            QStringLiteral("The removal of the addon '") + values.name +
            QStringLiteral("' was interrupted. It is still listed, but some of its files may already "
                           "be gone. Remove the addon again to finish the removal."));
    bool settled = true;
    if (!masterExists) {
        CDbRecordsetPtr rs, rsScenery;
        CAddon_ItemGroup rest;
        if (AddonDetails_Table_Open(db, rs)) {
            AddonDetailsSceneryLibrary_Table_Open(db, rsScenery);
            if (AddonDetails_Records_Load(intent.lngAddonMasterKey, rest, rs, CDbRecordsetPtr())) {
                // One transaction holds the file rows, library rows and created-folder records
                // together. If a file row cannot be deleted, all of it is rolled back and the
                // intent stays open with its rows in place.
                db->BeginTrans();
                for (const auto &e : rest.colAddonItems) {
                    // Without the scenery library's recordset just this step is skipped; the file
                    // rows still go.
                    if (rsScenery)
                        AddonDetailsSceneryLibrary_Record_Delete(rsScenery, intent.lngAddonMasterKey, e.item->lngKey);
                    // The deletion stands left of &&, so it is tried for each row even after an
                    // earlier one has failed.
                    settled = AddonDetails_Record_Delete(rs, intent.lngAddonMasterKey, e.item->lngKey) && settled;
                }
                // The records of the folders its installation created go too,
                // and the library rows that outlived their files' rows.
                AddonCreatedFolders_Delete(db, intent.lngAddonMasterKey);
                AddonDetailsSceneryLibrary_RowsWithoutFile_Delete(db, intent.lngAddonMasterKey);
                if (settled)
                    db->CommitTrans();
                else
                    db->Rollback();
            }
        } else {
            settled = false;
        }
        Addon_Database_Recordset_Close(rsScenery);
        Addon_Database_Recordset_Close(rs);
        // The folders come after the rows: when a row could not be deleted, their contents are
        // left for the next settlement. Empty names and folders no longer there are passed over.
        if (settled)
            for (const QVariant &folder : intent.values.value(QStringLiteral("folders")).toList())
                if (!folder.toString().isEmpty() && Folder_Exists(folder.toString()))
                    Folder_Contents_Delete(folder.toString(), false);
    }
    Addon_Database_Close(db);
    return settled ? Settlement::Closed : Settlement::LeftOpen;
}
