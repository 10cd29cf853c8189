// The folders an installation or reinstallation creates in the simulator for
// the add-on: each is journalled before it is made and recorded with the
// add-on after, so that its removal takes away again what it leaves empty.
#include "install/CAddonInstaller.h"

#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "database/modCreatedFoldersDb.h"
#include "install/modInstallRecovery.h"
#include "startup/modGlobals_App.h"

namespace {

// The levels of the folder that do not exist, deepest first.
QStringList AddonFolder_MissingLevels(const QString &folder)
{
    QStringList missing;
    QString level = Path_AddBackslash(folder.trimmed());
    while (level.size() > 1 && !Path_IsDriveRoot(level) && !Folder_Exists(level)) {
        missing << level;
        const QString parent = Path_GetFolder(Path_WithoutBackslash(level));
        if (parent.size() >= level.size())
            break;
        level = parent;
    }
    return missing;
}

} // namespace

bool CAddonInstaller::AddonFolder_Create(const QString &folder)
{
    const QStringList missing = AddonFolder_MissingLevels(folder);
    if (missing.isEmpty())
        return true;
    // The program's own folders (the add-on's below the Addons folder goes
    // whole with it) are not the simulator's; elsewhere what is made is
    // recorded, where the database can.
    const bool record = mlngAddonMasterKey > 0 && mdbsAddonDatabase && mdbsAddonDatabase->IsOpen()
                        && !Path_IsUnderFolder(missing.last(), Path_ProgramFolder_Get()) && CreatedFolders_Recordable();
    CFileOperationJournal::Intent intent;
    bool journalled = false;
    if (record) {
        intent.sKind = InstallIntent_FoldersKind();
        intent.lngAddonMasterKey = mlngAddonMasterKey;
        intent.values.insert(QStringLiteral("folders"), QVariant(missing));
        // Nothing is made that could not be recorded: the file that needs
        // the folder fails on the journal as well, and says so.
        journalled = mJournal.Intent_Open(intent);
        if (!journalled)
            return false;
    }
    const bool made = Folder_CreateAllLevels(folder) && Folder_Exists(folder);
    mboolSomethingPlaced = mboolSomethingPlaced || Folder_Exists(missing.last());
    CFileOperationJournal::Boundary("folders created");
    if (!journalled)
        return made;
    QStringList created;
    for (const QString &level : missing)
        if (Folder_Exists(level))
            created << level;
    // Rows of files waiting for their commit go first: these rows commit on their own.
    RowBatch_Commit();
    bool recorded = false;
    try {
        mdbsAddonDatabase->BeginTrans();
        recorded = AddonCreatedFolders_Add(mdbsAddonDatabase, mlngAddonMasterKey, created);
        if (recorded)
            mdbsAddonDatabase->CommitTrans();
        else
            mdbsAddonDatabase->Rollback();
    } catch (const TarvoError &) {
        try {
            if (mdbsAddonDatabase->InTransaction())
                mdbsAddonDatabase->Rollback();
        } catch (const TarvoError &) {
        }
        recorded = false;
    }
    if (recorded) {
        CFileOperationJournal::Boundary("folders recorded");
        mJournal.Intent_Close(intent);
    } else if (!mboolCreatedFoldersNotRecordedTold) {
        // Left to the next recovery by the open intent.
        mboolCreatedFoldersNotRecordedTold = true;
        mcolFailedSpecialActions << QStringLiteral("The folders this installation created could not all be recorded "
                                                   "in the addon database; until they are, removing the addon may "
                                                   "leave them behind.");
    }
    return made;
}

bool CAddonInstaller::CreatedFolders_Recordable()
{
    if (!mCreatedFoldersTableKnown) {
        mCreatedFoldersTableKnown = true;
        mboolCreatedFoldersTable = AddonCreatedFolders_Table_Exists(mdbsAddonDatabase);
    }
    return mboolCreatedFoldersTable;
}
