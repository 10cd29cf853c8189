/*
 * Keeps the promise to hide a shown aircraft again: opening records the folder in the journal, and
 * settling reads that folder back and renames its configuration file.
 */
#include "install/modRemovalAircraftRecovery.h"

#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "startup/modGlobals_App.h"

QString RemovalIntent_ShownAircraftKind()
{
    return QStringLiteral("remove-show");
}

bool RemovalShownAircraftIntent_Open(CFileOperationJournal &journal, qint32 addonKey, const QString &folder,
                                     CFileOperationJournal::Intent &intent)
{
    intent = CFileOperationJournal::Intent();
    intent.sKind = RemovalIntent_ShownAircraftKind();
    intent.lngAddonMasterKey = addonKey;
    intent.sTarget = Path_AddBackslash(folder) + FileName_AircraftCfg();
    intent.values.insert(QStringLiteral("folder"), Path_AddBackslash(folder));
    return journal.Intent_Open(intent);
}

CFileOperationJournal::Settlement RemovalShownAircraftIntent_Settle(const CFileOperationJournal::Intent &intent)
{
    const QString folder = Path_AddBackslash(intent.Text(QStringLiteral("folder")));
    // A length of 0 or 1 means no folder was recorded, with or without an added backslash. Closing
    // here also makes a repeated settlement harmless.
    if (folder.length() <= 1 || !File_Exists(folder + FileName_AircraftCfg()) || File_Exists(folder + FileName_HiddenCfg()))
        return CFileOperationJournal::Settlement::Closed;
    // A failed rename keeps the intent open, so the promise is not lost.
    return File_Rename(folder, FileName_AircraftCfg(), FileName_HiddenCfg()) ? CFileOperationJournal::Settlement::Closed
                                                                           : CFileOperationJournal::Settlement::LeftOpen;
}
