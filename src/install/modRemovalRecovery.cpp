#include "install/modRemovalRecovery.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "database/modSceneryLibraryDb.h"
#include "install/modAddonFileInstall.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "platform/ResolvedFolder.h"
#include "startup/modGlobals_App.h"

namespace {

using Settlement = CFileOperationJournal::Settlement;

bool removalRecovery_IsFile(const QString &path)
{
    const HostFileInfo info = HostFile_Info(HostPath_FromProgramPath(path));
    return info.exists && !info.isFolder;
}

// Deletes the add-on's file row (and its scenery row) when it is still there.
bool removalRecovery_Row_Delete(qint32 addonKey, qint32 fileKey)
{
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    CDbRecordsetPtr rs, rsScenery;
    bool ok = AddonDetails_Table_Open(db, rs);
    if (ok) {
        AddonDetailsSceneryLibrary_Table_Open(db, rsScenery);
        QString fileName, installedName, installedFolder, preferredName, preferredFolder;
        if (AddonDetails_Record_Get(rs, addonKey, fileKey, fileName, installedName, installedFolder, preferredName,
                                    preferredFolder)) {
            db->BeginTrans();
            if (rsScenery)
                AddonDetailsSceneryLibrary_Record_Delete(rsScenery, addonKey, fileKey);
            ok = AddonDetails_Record_Delete(rs, addonKey, fileKey);
            if (ok)
                db->CommitTrans();
            else
                db->Rollback();
        }
    }
    Addon_Database_Recordset_Close(rsScenery);
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
    return ok;
}

// Whether the file's row already names the folder (a committed move into
// the File Cabinet); false when the database cannot be read.
bool removalRecovery_RowNames(qint32 addonKey, qint32 fileKey, const QString &folder, bool &readable)
{
    readable = false;
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    CDbRecordsetPtr rs;
    bool names = false;
    if (AddonDetails_Table_Open(db, rs)) {
        readable = true;
        QString fileName, installedName, installedFolder, preferredName, preferredFolder;
        names = AddonDetails_Record_Get(rs, addonKey, fileKey, fileName, installedName, installedFolder, preferredName,
                                        preferredFolder)
                && Path_AddBackslash(installedFolder).compare(Path_AddBackslash(folder), Qt::CaseInsensitive) == 0;
        Addon_Database_Recordset_Close(rs);
    }
    Addon_Database_Close(db);
    return names;
}

} // namespace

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

RemovalFilePlaces removalRecovery_FilePlaces(const CAddon_Item &item, QHash<QString, bool> *originalsFolders)
{
    RemovalFilePlaces places;
    places.folder = RemovalFile_Folder(item);
    places.target = places.folder + item.sName_Installation;
    const QString originals = Path_AddBackslash(OriginalsFolder_ForPath_Get(places.folder));
    places.original = originals + item.sName_Installation;
    if (originalsFolders) {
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
    entry.insert(QStringLiteral("before"),
                 openFolder && openFolder->programPath() == folder
                     ? CFileOperationJournal::FileIdentity_FromStat(openFolder->Stat(item.sName_Installation))
                     : CFileOperationJournal::FileIdentity_Get(target));
    entry.insert(QStringLiteral("original"), original);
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
    const bool untouched = CFileOperationJournal::FileIdentity_Same(before, CFileOperationJournal::FileIdentity_Get(target));
    if (untouched) {
        if (!values.value(QStringLiteral("complete")).toBool())
            return Settlement::Closed;
        bool readable = false;
        const bool committed = removalRecovery_RowNames(addonKey, fileKey,
                                                        values.value(QStringLiteral("cabinetFolder")).toString(), readable);
        if (!readable)
            return Settlement::LeftOpen;
        if (!committed)
            return Settlement::Closed;
        File_Delete_Literal(target, FileDelete_LeaveAlone);
        if (removalRecovery_IsFile(target))
            return Settlement::Closed;
    }
    // The file is gone: the original it had replaced goes back.
    const QString original = values.value(QStringLiteral("original")).toString();
    if (values.value(QStringLiteral("originalBefore")).toBool() && removalRecovery_IsFile(original)) {
        if (!removalRecovery_IsFile(target) && !File_Copy(original, target))
            return Settlement::LeftOpen;
        File_Delete_Literal(original, FileDelete_ClearAndDelete);
        Folder_RemoveEmptyUpTo(Path_GetFolder(original), OriginalsFolder);
    }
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
    intent.sTarget = intent.values.take(QStringLiteral("target")).toString();
    intent.values.insert(QStringLiteral("paths"), QVariantList{intent.values.value(QStringLiteral("original"))});
    return journal.Intent_Open(intent);
}

void RemovalFilesIntent_Begin(CFileOperationJournal::Intent &intent, qint32 addonKey)
{
    intent = CFileOperationJournal::Intent();
    intent.sKind = RemovalIntent_FileKind();
    intent.lngAddonMasterKey = addonKey;
    // Written as text, file by file: the same lists a map per file would give.
    intent.valueListsJson = {{QStringLiteral("files"), QByteArray()}, {QStringLiteral("paths"), QByteArray()}};
}

namespace {

void removalRecovery_Json_AppendIdentity(QByteArray &out, const HostFileStat &info)
{
    // As FileIdentity_FromStat gives it.
    if (!info.exists || info.isFolder) {
        out += "{\"exists\":false}";
        return;
    }
    out += "{\"device\":\"";
    out += QByteArray::number(info.device);
    out += "\",\"exists\":true,\"inode\":\"";
    out += QByteArray::number(info.inode);
    out += "\",\"size\":\"";
    out += QByteArray::number(info.size);
    out += "\",\"time\":\"";
    out += QByteArray::number(info.lastWriteMs);
    out += "\"}";
}

} // namespace

void RemovalFilesIntent_Add(CFileOperationJournal::Intent &intent, const CAddon_Item &item, bool deleteRow,
                            bool complete, const QString &cabinetFolder, QHash<QString, bool> *originalsFolders,
                            const ResolvedFolder *openFolder)
{
    // The entry removalRecovery_FileEntry would give, written as JSON text.
    const RemovalFilePlaces places = removalRecovery_FilePlaces(item, originalsFolders);
    const QString &folder = places.folder;
    const QString &target = places.target;
    const QString &original = places.original;
    const bool originalsFolderExists = places.originalsFolderExists;
    const HostFileStat before = openFolder && openFolder->programPath() == folder
                                    ? openFolder->Stat(item.sName_Installation)
                                    : HostFile_Stat(HostPath_FromProgramPath(target));
    QByteArray &files = intent.valueListsJson[0].second;
    QByteArray &paths = intent.valueListsJson[1].second;
    if (!files.isEmpty())
        files += ',';
    files += "{\"before\":";
    removalRecovery_Json_AppendIdentity(files, before);
    files += ",\"cabinetFolder\":";
    CFileOperationJournal::Json_AppendString(files, cabinetFolder);
    files += complete ? ",\"complete\":true" : ",\"complete\":false";
    files += deleteRow ? ",\"deleteRow\":true" : ",\"deleteRow\":false";
    files += ",\"fileKey\":";
    files += QByteArray::number(item.lngKey);
    files += ",\"original\":";
    CFileOperationJournal::Json_AppendString(files, original);
    files += originalsFolderExists && removalRecovery_IsFile(original) ? ",\"originalBefore\":true"
                                                                       : ",\"originalBefore\":false";
    files += ",\"target\":";
    CFileOperationJournal::Json_AppendString(files, target);
    files += '}';
    if (!paths.isEmpty())
        paths += ',';
    CFileOperationJournal::Json_AppendString(paths, target);
    paths += ',';
    CFileOperationJournal::Json_AppendString(paths, original);
}

bool RemovalFilesIntent_IsEmpty(const CFileOperationJournal::Intent &intent)
{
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
    const bool masterExists = AddonMaster_Record_Get(rsMaster, intent.lngAddonMasterKey, values);
    Addon_Database_Recordset_Close(rsMaster);
    bool settled = true;
    if (!masterExists) {
        CDbRecordsetPtr rs, rsScenery;
        CAddon_ItemGroup rest;
        if (AddonDetails_Table_Open(db, rs)) {
            AddonDetailsSceneryLibrary_Table_Open(db, rsScenery);
            if (AddonDetails_Records_Load(intent.lngAddonMasterKey, rest, rs, CDbRecordsetPtr())) {
                db->BeginTrans();
                for (const auto &e : rest.colAddonItems) {
                    if (rsScenery)
                        AddonDetailsSceneryLibrary_Record_Delete(rsScenery, intent.lngAddonMasterKey, e.item->lngKey);
                    settled = AddonDetails_Record_Delete(rs, intent.lngAddonMasterKey, e.item->lngKey) && settled;
                }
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
        if (settled)
            for (const QVariant &folder : intent.values.value(QStringLiteral("folders")).toList())
                if (!folder.toString().isEmpty() && Folder_Exists(folder.toString()))
                    Folder_Contents_Delete(folder.toString(), false);
    }
    Addon_Database_Close(db);
    return settled ? Settlement::Closed : Settlement::LeftOpen;
}
