#include "install/modInstallRecovery.h"
#include "install/modRemovalAircraftRecovery.h"
#include "install/modRemovalRecovery.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZipEngine.h"
#include "common/modAircraftPaths.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "database/modCreatedFoldersDb.h"
#include "database/modSceneryLibraryDb.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftVariants.h"
#include "startup/modGlobals_App.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <utility>

namespace {

using Settlement = CFileOperationJournal::Settlement;

bool recovery_IsFile(const QString &path)
{
    const HostFileInfo info = HostFile_Info(HostPath_FromProgramPath(path));
    return info.exists && !info.isFolder;
}

// Where a journalled placement stands: whether the add-on's file reached its
// target, and whether an original was kept for it by this operation.
struct RecoveryPlacement
{
    explicit RecoveryPlacement(const CFileOperationJournal::Intent &intent)
        : target(intent.sTarget), before(intent.values.value(QStringLiteral("before")).toMap()),
          original(intent.Text(QStringLiteral("original")))
    {
        // An original is kept only for a target that was there.
        originalKeptNow = !original.isEmpty() && before.value(QStringLiteral("exists")).toBool()
                          && !intent.values.value(QStringLiteral("originalBefore")).toBool() && recovery_IsFile(original);
        // A copy is renamed over its target only once complete: a new
        // identity means the add-on's file is there whole.
        const QVariantMap now = CFileOperationJournal::FileIdentity_Get(target);
        placed = now.value(QStringLiteral("exists")).toBool() && !CFileOperationJournal::FileIdentity_Same(before, now);
    }

    // The target still holds what it had: a copy kept of it goes.
    void originalDrop() const
    {
        if (originalKeptNow)
            File_Delete_Literal(original, FileDelete_ClearAndDelete);
    }

    // No add-on can own the placed file any more: the target gets back what it had.
    CFileOperationJournal::Settlement targetGiveBack() const
    {
        if (originalKeptNow) {
            if (!File_Copy(original, target))
                return CFileOperationJournal::Settlement::LeftOpen;
            File_Delete_Literal(original, FileDelete_ClearAndDelete);
        } else if (!before.value(QStringLiteral("exists")).toBool()) {
            File_Delete_Literal(target, FileDelete_ClearAndDelete);
        }
        return CFileOperationJournal::Settlement::Closed;
    }

    QString target;
    QVariantMap before;
    QString original;
    bool originalKeptNow = false;
    bool placed = false;
};

// The database and the master row of the add-on; false (left open) when the
// database cannot be opened. name (optional) receives the add-on's name.
bool recovery_Master_Find(qint32 addonKey, CDbDatabasePtr &db, bool &masterExists, QString *name = nullptr,
                          qint32 *status = nullptr)
{
    masterExists = false;
    if (!Addon_Database_Open(db))
        return false;
    CDbRecordsetPtr rsMaster;
    if (!AddonMaster_Table_Open(db, rsMaster)) {
        Addon_Database_Close(db);
        return false;
    }
    AddonMasterValues values;
    masterExists = AddonMaster_Record_Get(rsMaster, addonKey, values);
    if (name)
        *name = values.name;
    if (status)
        *status = values.installationStatus;
    Addon_Database_Recordset_Close(rsMaster);
    return true;
}

QStringList &recoveryNotices()
{
    static QStringList notices;
    return notices;
}

// Records the placed file as the run would have; the scenery row goes in
// the same transaction.
bool recovery_File_Record(const CDbDatabasePtr &db, const CFileOperationJournal::Intent &intent)
{
    const bool scenery = intent.values.value(QStringLiteral("scenery")).toBool();
    CDbRecordsetPtr rs, rsScenery;
    if (!AddonDetails_Table_Open(db, rs))
        return false;
    if (scenery && !AddonDetailsSceneryLibrary_Table_Open(db, rsScenery)) {
        Addon_Database_Recordset_Close(rs);
        return false;
    }
    CAddon_Item item;
    item.sScenery_Title = intent.Text(QStringLiteral("sceneryTitle"));
    item.sScenery_Path = intent.Text(QStringLiteral("sceneryPath"));
    item.intScenery_Area = qint16(intent.values.value(QStringLiteral("sceneryArea")).toInt());
    item.intSceneryLayer = qint16(intent.values.value(QStringLiteral("sceneryLayer")).toInt());
    item.boolScenery_Activate = intent.values.value(QStringLiteral("sceneryActivate")).toBool();
    item.colScenery_Parameters =
        std::make_shared<QStringList>(intent.values.value(QStringLiteral("sceneryParameters")).toStringList());
    qint32 fileKey = 0;
    bool recorded = false;
    db->BeginTrans();
    try {
        recorded = AddonDetails_Record_Add(rs, intent.lngAddonMasterKey, fileKey, intent.Text(QStringLiteral("fileName")),
                                           intent.Text(QStringLiteral("installedFolder")),
                                           intent.Text(QStringLiteral("installedName")),
                                           intent.Text(QStringLiteral("preferredFolder")),
                                           intent.Text(QStringLiteral("preferredName")), scenery, rsScenery, &item);
        if (recorded)
            db->CommitTrans();
        else
            db->Rollback();
    } catch (...) {
        if (db->InTransaction())
            db->Rollback();
        recorded = false;
    }
    Addon_Database_Recordset_Close(rsScenery);
    Addon_Database_Recordset_Close(rs);
    return recorded;
}

// Takes out every variant the add-on gave the aircraft configuration file,
// then the new panel and sound files the step made before it wrote the
// file, where no variant names them. False when a section could not be
// taken out (the intent stays for a later start).
bool recovery_Variants_TakeBack(const CFileOperationJournal::Intent &intent)
{
    const QString file = intent.sTarget;
    const QString key = QString::number(intent.lngAddonMasterKey);
    CAircraft aircraft;
    aircraft.sConfigurationFile = file;
    bool taken = true;
    if (recovery_IsFile(file)) {
        // One section a variant; each removal renumbers the rest.
        for (int n = 0; n < 100; ++n) {
            QString header;
            if (!CAircraftVariants(aircraft).Variant_SearchByTVTextureAddonMasterKey(intent.lngAddonMasterKey,
                                                                                     header) ||
                header.isEmpty())
                break;
            CAircraft variant;
            variant.sConfigurationFile = file;
            variant.sHeader = header;
            variant.Load(false);
            QString error;
            bool aborted = false, changed = false;
            if (variant.intErrorCode != 0 ||
                !CAircraftVariants(variant).Variant_Remove(error, aborted, true, changed, true)) {
                ErrorLog_Append(
                    QStringLiteral("Recovery of an interrupted installation could not take the variant [") +
                    header + QStringLiteral("] out of '") + file + QStringLiteral("'. ") + error);
                taken = false;
                break;
            }
        }
        // The copy a write cut short keeps of the file's previous content.
        if (recovery_IsFile(aircraft.AircraftMasterSourceTextFile_TempBackupFile()))
            File_Remove(aircraft.AircraftMasterSourceTextFile_TempBackupFile());
    }
    CAircraftVariants variants(aircraft);
    variants.Variant_Details_GetAll(false);
    for (const QVariant &entry : intent.values.value(QStringLiteral("created")).toList()) {
        const QVariantMap made = entry.toMap();
        const QString path = made.value(QStringLiteral("path")).toString();
        const QString folder = Path_GetFolder(path);
        const QString number = FolderName_AddonTypeWord_Remove(
            made.value(QStringLiteral("kind")).toInt(), Path_GetFileName(Path_WithoutBackslash(folder)));
        const QStringList &named = made.value(QStringLiteral("kind")).toInt() == 1
                                       ? variants.sarrayVariantPanels()
                                       : variants.sarrayVariantSounds();
        if (path.isEmpty() || named.contains(number, Qt::CaseInsensitive))
            continue;
        if (recovery_IsFile(path))
            File_Delete_Literal(path, FileDelete_ClearAndDelete);
        if (!made.value(QStringLiteral("folderExisted")).toBool())
            Folder_RemoveIfEmpty(folder);
    }
    return taken;
}

} // namespace

QString InstallIntent_FileKind()
{
    return QStringLiteral("install-file");
}

QString InstallIntent_RunKind()
{
    return QStringLiteral("install-run");
}

QString ReinstallIntent_FileKind()
{
    return QStringLiteral("reinstall-file");
}

QString InstallIntent_FoldersKind()
{
    return QStringLiteral("install-folders");
}

QString InstallIntent_VariantKind()
{
    return QStringLiteral("install-variant");
}

bool InstallVariantIntent_Open(CFileOperationJournal &journal, qint32 addonKey, const QString &aircraftCfg,
                               const QString &newPanelFile, const QString &newSoundFile,
                               const QString &dataFile, CFileOperationJournal::Intent &intent)
{
    intent = CFileOperationJournal::Intent();
    intent.sKind = InstallIntent_VariantKind();
    intent.lngAddonMasterKey = addonKey;
    intent.sTarget = aircraftCfg;
    QVariantList created, paths;
    for (const auto &[path, kind] : {std::pair{newPanelFile, 1}, std::pair{newSoundFile, 4}}) {
        if (path.isEmpty())
            continue;
        created << QVariantMap{{QStringLiteral("path"), path},
                               {QStringLiteral("kind"), kind},
                               {QStringLiteral("folderExisted"), Folder_Exists(Path_GetFolder(path))}};
        paths << path;
    }
    intent.values.insert(QStringLiteral("created"), created);
    intent.values.insert(QStringLiteral("paths"), paths);
    intent.values.insert(QStringLiteral("dataFile"), dataFile);
    return journal.Intent_Open(intent);
}

namespace {

// Who takes an intent's variants out again.
enum class VariantUndoer { Removal, Recovery, Unknown };

VariantUndoer recovery_VariantUndoer(const CFileOperationJournal::Intent &intent)
{
    CDbDatabasePtr db;
    bool masterExists = false;
    qint32 status = 0;
    if (!recovery_Master_Find(intent.lngAddonMasterKey, db, masterExists, nullptr, &status))
        return VariantUndoer::Unknown;
    Addon_Database_Close(db);
    // Only an installed add-on's removal takes variants out, by its data file.
    const QString dataFile = intent.Text(QStringLiteral("dataFile"));
    QStringList fileKeys, addonKeys;
    const bool kept = masterExists && status == 1 && !dataFile.isEmpty() && recovery_IsFile(dataFile) &&
                      AddonDetails_Keys_GetByInstalledTo(Path_GetFileName(dataFile), Path_GetFolder(dataFile),
                                                         fileKeys, addonKeys, false) &&
                      addonKeys.contains(QString::number(intent.lngAddonMasterKey));
    return kept ? VariantUndoer::Removal : VariantUndoer::Recovery;
}

} // namespace

bool InstallVariantIntent_RemovalTakesIt(const CFileOperationJournal::Intent &intent)
{
    return recovery_VariantUndoer(intent) == VariantUndoer::Removal;
}

Settlement InstallVariantIntent_Settle(const CFileOperationJournal::Intent &intent)
{
    switch (recovery_VariantUndoer(intent)) {
    case VariantUndoer::Removal: return Settlement::Closed;
    case VariantUndoer::Unknown: return Settlement::LeftOpen;
    case VariantUndoer::Recovery: break;
    }
    return recovery_Variants_TakeBack(intent) ? Settlement::Closed : Settlement::LeftOpen;
}

Settlement InstallFoldersIntent_Settle(const CFileOperationJournal::Intent &intent)
{
    QStringList made;
    for (const QVariant &folder : intent.values.value(QStringLiteral("folders")).toList())
        if (!folder.toString().trimmed().isEmpty() && Folder_Exists(folder.toString()))
            made << Path_AddBackslash(folder.toString());
    if (made.isEmpty())
        return Settlement::Closed;
    CDbDatabasePtr db;
    bool masterExists = false;
    if (!recovery_Master_Find(intent.lngAddonMasterKey, db, masterExists))
        return Settlement::LeftOpen;
    if (masterExists) {
        // Without the table nothing can record them: they stay, as before.
        const bool recorded =
            !AddonCreatedFolders_Table_Exists(db) || AddonCreatedFolders_Add(db, intent.lngAddonMasterKey, made);
        Addon_Database_Close(db);
        return recorded ? Settlement::Closed : Settlement::LeftOpen;
    }
    Addon_Database_Close(db);
    // Nothing can own them any more: what holds nothing goes, deepest first.
    for (const QString &folder : std::as_const(made))
        Folder_Remove(folder);
    return Settlement::Closed;
}

Settlement InstallFileIntent_Settle(const CFileOperationJournal::Intent &intent)
{
    const RecoveryPlacement placement(intent);
    if (!placement.placed) {
        placement.originalDrop();
        return Settlement::Closed;
    }
    if (!intent.values.value(QStringLiteral("record")).toBool())
        return Settlement::Closed;

    QStringList fileKeys, addonKeys;
    if (AddonDetails_Keys_GetByInstalledTo(intent.Text(QStringLiteral("installedName")),
                                           intent.Text(QStringLiteral("installedFolder")), fileKeys, addonKeys, false)
        && addonKeys.contains(QString::number(intent.lngAddonMasterKey)))
        return Settlement::Closed;

    CDbDatabasePtr db;
    bool masterExists = false;
    if (!recovery_Master_Find(intent.lngAddonMasterKey, db, masterExists))
        return Settlement::LeftOpen;
    if (masterExists) {
        const bool recorded = recovery_File_Record(db, intent);
        Addon_Database_Close(db);
        return recorded ? Settlement::Closed : Settlement::LeftOpen;
    }
    Addon_Database_Close(db);
    // Nothing can record the file any more: the simulator gets back what it had.
    return placement.targetGiveBack();
}

Settlement ReinstallFileIntent_Settle(const CFileOperationJournal::Intent &intent)
{
    const RecoveryPlacement placement(intent);
    if (!placement.placed) {
        placement.originalDrop();
        return Settlement::Closed;
    }
    CDbDatabasePtr db;
    bool masterExists = false;
    if (!recovery_Master_Find(intent.lngAddonMasterKey, db, masterExists))
        return Settlement::LeftOpen;
    if (masterExists) {
        // The row follows its file to the simulator.
        CDbRecordsetPtr rs;
        bool updated = false;
        if (AddonDetails_Table_Open(db, rs)) {
            const QString folder = intent.Text(QStringLiteral("folder"));
            const QString name = intent.Text(QStringLiteral("name"));
            updated = AddonDetails_Record_Update(rs, intent.lngAddonMasterKey,
                                                 intent.values.value(QStringLiteral("fileKey")).toInt(),
                                                 intent.Text(QStringLiteral("fileName")), folder, name, folder, name);
            Addon_Database_Recordset_Close(rs);
        }
        Addon_Database_Close(db);
        return updated ? Settlement::Closed : Settlement::LeftOpen;
    }
    Addon_Database_Close(db);
    return placement.targetGiveBack();
}

QString CabinetArchive_PartialPath_Get(const QString &cabinetZip)
{
    return cabinetZip + RemovalArchive_PartialSuffix();
}

Settlement InstallRunIntent_Settle(const CFileOperationJournal::Intent &intent)
{
    // The unfinished archive of a File Cabinet install, and what a rewrite
    // killed inside the archive library left beside it. Only the file the run
    // wrote there goes (the same file as its entry names); anything else at
    // that name is left, and the error log says so.
    const QVariantMap written = intent.values.value(QStringLiteral("partialIdentity")).toMap();
    for (const QVariant &partial : intent.values.value(QStringLiteral("partials")).toList()) {
        const QString path = partial.toString();
        const QString host = HostPath_FromProgramPath(path);
        if (path.isEmpty() || host.isEmpty())
            continue;
        StaleRewriteCopies_Remove(host);
        // Not followed through a link; a pipe, socket or device is no file.
        const QFileInfo info(host);
        if (!info.exists() && !info.isSymLink())
            continue;
        if (!info.isSymLink() && info.isFile() && written.value(QStringLiteral("exists")).toBool() &&
            CFileOperationJournal::FileIdentity_Same(written,
                                                     CFileOperationJournal::FileIdentity_GetHost(host)))
            File_Delete_Literal(path, FileDelete_ClearAndDelete);
        else
            ErrorLog_Append(
                QStringLiteral("Recovery of an interrupted installation left '") + path +
                QStringLiteral("' in place: it is not known to be the unfinished File Cabinet archive "
                               "that the installation wrote."));
    }
    CDbDatabasePtr db;
    bool masterExists = false;
    QString name;
    if (!recovery_Master_Find(intent.lngAddonMasterKey, db, masterExists, &name))
        return Settlement::LeftOpen;
    bool settled = true;
    if (masterExists) {
        const qint32 category = intent.values.value(QStringLiteral("category")).toInt();
        // A File Cabinet add-on is its archive: without it its rows record nothing.
        if (category == 2 && !recovery_IsFile(intent.Text(QStringLiteral("cabinetZip")))) {
            CDbRecordsetPtr rs, rsScenery;
            CAddon_ItemGroup group;
            if (AddonDetails_Table_Open(db, rs) && AddonDetailsSceneryLibrary_Table_Open(db, rsScenery)
                && AddonDetails_Records_Load(intent.lngAddonMasterKey, group, rs, rsScenery)) {
                for (const auto &e : group.colAddonItems) {
                    AddonDetailsSceneryLibrary_Record_Delete(rsScenery, intent.lngAddonMasterKey, e.item->lngKey);
                    settled = AddonDetails_Record_Delete(rs, intent.lngAddonMasterKey, e.item->lngKey) && settled;
                }
            } else {
                settled = false;
            }
            Addon_Database_Recordset_Close(rsScenery);
            Addon_Database_Recordset_Close(rs);
        }
        if (settled)
            settled = AddonMaster_StatusAndContentFlags_Update(
                db, intent.lngAddonMasterKey, category, intent.values.value(QStringLiteral("airport")).toBool(),
                intent.values.value(QStringLiteral("aiFlightPlans")).toBool(),
                intent.values.value(QStringLiteral("repaints")).toBool());
        // The add-on stays listed with what the run had done: only a new
        // installation completes it.
        if (settled)
            RecoveryNotice_Add(
                QStringLiteral("The installation of the addon '") + name +
                QStringLiteral("' was interrupted. It is listed ") +
                (category == 2 ? QStringLiteral("in the File Cabinet") : QStringLiteral("as installed")) +
                QStringLiteral(" with the files it had placed, but it is incomplete. Remove the "
                               "addon, then install it again."));
    }
    Addon_Database_Close(db);
    // The File Cabinet folder the run made, when no archive came to it and
    // it holds nothing, goes as it would at the end of the run.
    const QString cabinetZip = intent.Text(QStringLiteral("cabinetZip"));
    if (settled && intent.values.value(QStringLiteral("category")).toInt() == 2 &&
        intent.values.contains(QStringLiteral("cabinetFolderExisted")) &&
        !intent.values.value(QStringLiteral("cabinetFolderExisted")).toBool() && !cabinetZip.isEmpty() &&
        !recovery_IsFile(cabinetZip))
        Folder_Remove(Path_GetFolder(cabinetZip));
    return settled ? Settlement::Closed : Settlement::LeftOpen;
}

namespace {

bool &fileRunActive()
{
    static bool active = false;
    return active;
}

} // namespace

FileRun_Scope::FileRun_Scope()
{
    if (fileRunActive()) {
        MsgBox(QStringLiteral("Another installation or removal is in progress. Try again when it has finished."),
               vbOKOnly + vbExclamation, ProgramTitle_Get(0));
        return;
    }
    fileRunActive() = true;
    m_acquired = true;
}

FileRun_Scope::~FileRun_Scope()
{
    if (m_acquired)
        fileRunActive() = false;
}

bool FileRun_Active()
{
    return fileRunActive();
}

void RecoveryNotice_Add(const QString &text)
{
    recoveryNotices().append(text);
}

int InstallJournal_Recover()
{
    static bool registered = false;
    if (!registered) {
        CFileOperationJournal::Settler_Register(InstallIntent_FileKind(), 10, InstallFileIntent_Settle);
        CFileOperationJournal::Settler_Register(InstallIntent_RunKind(), 90, InstallRunIntent_Settle);
        CFileOperationJournal::Settler_Register(ReinstallIntent_FileKind(), 10, ReinstallFileIntent_Settle);
        // After the files: the data file that names the variants is recorded first.
        CFileOperationJournal::Settler_Register(InstallIntent_VariantKind(), 12, InstallVariantIntent_Settle);
        // After the files: a folder whose file went back may hold nothing.
        CFileOperationJournal::Settler_Register(InstallIntent_FoldersKind(), 15, InstallFoldersIntent_Settle);
        CFileOperationJournal::Settler_Register(RemovalIntent_FileKind(), 20, RemovalFileIntent_Settle);
        CFileOperationJournal::Settler_Register(RemovalIntent_ShownAircraftKind(), 30,
                                                RemovalShownAircraftIntent_Settle);
        CFileOperationJournal::Settler_Register(RemovalIntent_RunKind(), 80, RemovalRunIntent_Settle);
        registered = true;
    }
    // A settler that lets events run may meet a second recovery: the
    // outermost one tells what they found.
    static int depth = 0;
    ++depth;
    const auto leave = qScopeGuard([] { --depth; });
    CFileOperationJournal journal;
    const int open = journal.Recover();
    if (depth == 1 && !recoveryNotices().isEmpty()) {
        const QStringList notices = std::exchange(recoveryNotices(), QStringList());
        MsgBox(notices.join(QStringLiteral("\n\n")), vbOKOnly + vbExclamation, ProgramTitle_Get(0));
    }
    return open;
}
