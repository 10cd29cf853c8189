// The file step of an installation: the add-on's folders, then every
// selected file placed, recorded and reported.
#include "install/CAddonInstaller.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFolders.h"
#include "archives/ArchiveFileWriter.h"
#include "archives/CZIP.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modPathTokens.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "database/engine/CDbError.h"
#include "database/modAddonFiles.h"
#include "install/InstallArchiveQuiet.h"
#include "install/modAddonFileInstall.h"
#include "install/modInstallRecovery.h"
#include "plan/CAddonInstallationDetails.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "startup/modGlobals_App.h"

namespace {

bool installFiles_IsFile(const QString &path)
{
    const HostFileInfo info = HostFile_Info(HostPath_FromProgramPath(path));
    return info.exists && !info.isFolder;
}

// Rows of plain files committed at most this many to one transaction.
constexpr qsizetype InstallFiles_RowBatchSize = 256;

QString installFiles_RecordNotSavedText()
{
    return QStringLiteral(" was installed but the addon file record was NOT saved due to a record creation error.");
}

} // namespace

void CAddonInstaller::InstallFiles()
{
    CurrentProcedureName = QStringLiteral("Private Sub InstallFiles");
    if (!AddonDetailsDBTable_Open())
        return;
    AddonDetailsSceneryLibraryDBTable_Open();
    CAddon_ItemGroup &group = *CAddonInstallationDetails->CAddon_ItemGroup;
    // The loop works on the files as they were: a content step may add more.
    QList<std::shared_ptr<CAddon_Item>> items;
    for (const auto &e : group.colAddonItems)
        items.append(e.item);
    if (AddonAndCabinetFolders_Create()) {
        const InstallArchiveQuiet quiet(CAddonInstallationDetails->CZIP.get());
        boolFileReplaceYesToAll = false;
        boolFileReplaceNoToAll = false;
        SourceFiles_LeftOut_Report();
        for (const std::shared_ptr<CAddon_Item> &item : std::as_const(items)) {
            if (!item->boolProcess)
                continue;
            mCAddon_ItemCurrent = item;
            InstallFiles_Initialize();
            if (!SourceFile_IsInsideFolder(*item))
                continue;
            const qint32 type = item->enumAddonFileType();
            // The content steps write their rows on their own.
            if (type == 17 || type == 34 || type == 41 || type == 36 || type == 37)
                RowBatch_Commit();
            switch (type) {
            case 17: InstallSceneryFile(); break;
            case 34:
            case 41: InstallAircraftConfigurationFile(); break;
            case 36: InstallPanelConfigurationFile(); break;
            case 37: InstallSoundConfigurationFile(); break;
            default: {
                bool copy = true, record = true, quietLines = false;
                mboolRowBatchAllowed = true;
                InstallFileFrontEnd(*item, copy, record, quietLines);
                mboolRowBatchAllowed = false;
                if (mRowBatch.size() >= InstallFiles_RowBatchSize)
                    RowBatch_Commit();
                break;
            }
            }
        }
        mCAddon_ItemCurrent.reset();
        RowBatch_Commit();
    } else {
        // Without the File Cabinet folder nothing can be kept there.
        for (const std::shared_ptr<CAddon_Item> &item : std::as_const(items)) {
            if (item->boolProcess)
                AddonItem_NotInstalled(*item, AddonFileInstall_Failed, false);
        }
    }
    Addon_Database_Recordset_Close(mrsAddonDetails);
    Addon_Database_Recordset_Close(mrsAddonDetailsSceneryLibrary);
}

bool CAddonInstaller::AddonAndCabinetFolders_Create()
{
    CurrentProcedureName = QStringLiteral("Private Function AddonAndCabinetFolders_Create");
    const CAddon_ItemGroup &group = *CAddonInstallationDetails->CAddon_ItemGroup;
    AddonAndCabinetFolders_Get(group.sGroupName, mlngAddonMasterKey, msFolder_Cabinet, msFile_CabinetZip,
                               msFolder_Addon);
    const qint32 category = CAddonInstallationDetails->enumAddonInstallationCategory;
    const QString folder = category == 1 ? msFolder_Addon : category == 2 ? msFolder_Cabinet : QString();
    if (folder.isEmpty() || Folder_Exists(folder) || Folder_CreateAllLevels(folder))
        return true;
    LastMessageAnswer = MsgBox(QStringLiteral("Error creating:") + QStringLiteral("\n\n") + folder, vbCritical,
                               QStringLiteral("Error"));
    // A file of the simulator fails on its own copy; a File Cabinet add-on
    // keeps every file in that folder.
    return category != 2;
}

void CAddonInstaller::InstallFiles_Initialize()
{
    ControlStatusBar_PanelText_Set(QStringLiteral("Installing '")
                                   + String_Capitalize(mCAddon_ItemCurrent->sName_Installation)
                                   + QStringLiteral("'..."));
    msZipTarget.clear();
    FileOperation_Failure_Clear();
}

void CAddonInstaller::AddonItem_NotInstalled(const CAddon_Item &item, qint32 lngResultCode, bool boolQuiet)
{
    mboolSomeFileNotInstalled = true;
    msarrayNotInstalledItemKeys.append(QString::number(item.lngKey));
    // Its source is all there is of the file: it is never deleted afterwards.
    // (A file the installer made itself has no key and no source to keep.)
    if (item.lngKey > 0
        && (lngResultCode == AddonFileInstall_Failed || lngResultCode == AddonFileInstall_NotExtracted))
        msarrayFailedCopyItemKeys.append(QString::number(item.lngKey));
    if (boolQuiet)
        return;
    // What failed, when a file routine or the archive said so: the user
    // learns which file could not be written and why (a full disk, a
    // read-only folder).
    QString reason;
    if (lngResultCode == AddonFileInstall_Failed || lngResultCode == AddonFileInstall_NotExtracted)
        reason = FileOperation_Failure_Get().simplified();
    mcolNotInstalled.File_Append(String_Capitalize(item.sName_Installation),
                                 ResultText_Get(lngResultCode, mlngInstallationMode == 1) +
                                     (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason),
                                 ResultFolder(item));
}

bool CAddonInstaller::InstallFileFrontEnd(CAddon_Item &item, bool &boolCopy, bool &boolCreateRecord, bool &boolQuiet)
{
    CurrentProcedureName = QStringLiteral("Private Function InstallFileFrontEnd");
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    const qint32 category = plan.enumAddonInstallationCategory;

    // 1. The target folder.
    const QString storage = UiText_StorageFolder_Get();
    const QString folder = item.sFolder_Installation;
    bool inStorage = false;
    if (folder.contains(storage, Qt::CaseInsensitive) && folder.compare(storage, Qt::CaseInsensitive) != 0) {
        QString replaced = folder;
        replaced.replace(storage + QLatin1Char('\\'), msFolder_Addon, Qt::CaseInsensitive);
        item.sFolder_Installation = replaced;
        item.sFolder_PreferredInstallation = replaced;
        inStorage = true;
    } else if (folder.compare(storage, Qt::CaseInsensitive) == 0 || folder == UiText_NotSelected()) {
        item.sFolder_Installation = msFolder_Addon;
        item.sFolder_PreferredInstallation = msFolder_Addon;
    } else {
        item.sFolder_PreferredInstallation = folder;
    }
    // A subfolder of the storage folder stays inside the add-on's own folder.
    if (inStorage && !Path_IsUnderFolder(item.sFolder_Installation, msFolder_Addon)) {
        FileOperation_Failure_Set(QStringLiteral("Could not place '%1' in '%2': the folder is not inside the addon's "
                                                 "own folder '%3' (a link may lead elsewhere).")
                                      .arg(item.sName_Installation, item.sFolder_Installation, msFolder_Addon));
        AddonItem_NotInstalled(item, AddonFileInstall_Failed, boolQuiet);
        return false;
    }

    // 2. Where the file can be read.
    QString source;
    const bool fromArchive = plan.enumAddonSource == ::CAddonInstallationDetails::SourceArchive;
    if (!fromArchive) {
        source = item.sFolder_Current;
    } else {
        QString extractTo = TempFolder;
        if (category == 2) {
            // Kept at its place below the simulator folder until the File
            // Cabinet archive gathers it; never outside Temp.
            extractTo = TempFolder + Path_RelativeToSimFolder_Get(item.sFolder_Installation);
            if (!Path_IsUnderFolder(extractTo, TempFolder)) {
                FileOperation_Failure_Set(
                    QStringLiteral("Could not extract '%1' to '%2': the folder is not inside "
                                   "the temporary folder '%3' (a link may lead elsewhere).")
                        .arg(item.sName_Installation, extractTo, TempFolder));
                AddonItem_NotInstalled(item, AddonFileInstall_Failed, false);
                return false;
            }
        }
        // What the archive says afterwards is about this file only (its
        // folder may fail before the archive is even read).
        if (::CZIP *zip = plan.CZIP.get())
            zip->msErrorMessage.clear();
        if (!AddonItem_Extract(item, extractTo)) {
            // Past the size budget the archive is named once, on a line of its own.
            if (const ::CZIP *zip = plan.CZIP.get();
                zip && !zip->msErrorMessage.trimmed().isEmpty() && !ArchiveExtractionScope::Exhausted())
                FileOperation_Failure_Set(zip->msErrorMessage);
            AddonItem_NotInstalled(item, AddonFileInstall_NotExtracted, false);
            return false;
        }
        item.sFolder_Current = extractTo;
        source = extractTo;
    }

    // 3. The file itself. The extracted copy in Temp is not needed
    // afterwards (but an airport file's, which its own step reads again): it
    // is moved into place instead of copied.
    const bool disposable = fromArchive && category == 1 && !item.IsMappedToAFCADGroup();
    msExtractedCopy = disposable ? source + item.sName_Installation : QString();
    const bool result = InstallFile(item, source, boolCopy, boolCreateRecord, boolQuiet);
    msExtractedCopy.clear();

    // 4. What is left of the extracted copy goes.
    if (disposable)
        File_Delete_Literal(TempFolder + item.sName_Installation, FileDelete_ClearAndDelete);

    // 5. Progress.
    ++mintItemsProcessed;
    ProgressBarEx_Value_Set(mintItemsProcessed, QString());
    return result;
}

bool CAddonInstaller::AddonItem_Extract(CAddon_Item &item, QString &sFolder)
{
    CurrentProcedureName = QStringLiteral("Private Function AddonItem_Extract");
    if (sFolder.isEmpty())
        sFolder = TempFolder;
    ::CZIP *zip = CAddonInstallationDetails->CZIP.get();
    // Past the run's size budget nothing more is extracted; the archive is
    // named once.
    const auto budgetReport = [&] {
        if (mboolExtractionBudgetReported)
            return;
        mboolExtractionBudgetReported = true;
        const QString archive = zip ? Path_GetFileName(zip->sZIPFile()) : QString();
        mcolNotInstalled.append(QStringLiteral("Extraction from '") + archive
                                + QStringLiteral("' was stopped: its files expand beyond ")
                                + Size_Format(ArchiveExtraction_TotalBudget())
                                + QStringLiteral(", the most one installation may extract."));
    };
    if (ArchiveExtractionScope::Exhausted()) {
        budgetReport();
        return false;
    }
    // The temporary folder itself was made by the preliminaries.
    if (sFolder.compare(TempFolder, Qt::CaseInsensitive) != 0 && !Folder_Exists(sFolder)
        && !Folder_CreateAllLevels(sFolder))
        return false;
    const bool extracted = CAddonInstallationDetails->SmartUnzip(item, sFolder);
    if (!extracted && ArchiveExtractionScope::Exhausted())
        budgetReport();
    return extracted;
}

bool CAddonInstaller::FileIntent_Open(const CAddon_Item &item, bool boolCreateRecord, const QString &targetHost,
                                      CFileOperationJournal::Intent &intent)
{
    const QString folder = Path_AddBackslash(item.sFolder_Installation);
    const QString target = folder + item.sName_Installation;
    const QString original = OriginalsFolder_ForPath_Get(folder) + item.sName_Installation;
    intent = CFileOperationJournal::Intent();
    intent.sKind = InstallIntent_FileKind();
    intent.lngAddonMasterKey = mlngAddonMasterKey;
    intent.sTarget = target;
    QVariantMap &v = intent.values;
    const QVariantMap before = CFileOperationJournal::FileIdentity_GetHost(targetHost);
    v.insert(QStringLiteral("before"), before);
    v.insert(QStringLiteral("original"), original);
    // Only a file that is there can have its original kept.
    v.insert(QStringLiteral("originalBefore"),
             !before.value(QStringLiteral("exists")).toBool() || installFiles_IsFile(original));
    v.insert(QStringLiteral("paths"), QVariantList{original});
    v.insert(QStringLiteral("record"), boolCreateRecord);
    v.insert(QStringLiteral("fileName"), item.sName_Installation);
    v.insert(QStringLiteral("installedFolder"), folder);
    v.insert(QStringLiteral("installedName"), item.sName_Installation);
    v.insert(QStringLiteral("preferredFolder"), item.sFolder_PreferredInstallation);
    v.insert(QStringLiteral("preferredName"), item.sName_PreferredInstallation);
    const bool scenery = const_cast<CAddon_Item &>(item).enumAddonFileType() == 17;
    v.insert(QStringLiteral("scenery"), scenery);
    if (scenery) {
        v.insert(QStringLiteral("sceneryTitle"), item.sScenery_Title);
        v.insert(QStringLiteral("sceneryPath"), item.sScenery_Path);
        v.insert(QStringLiteral("sceneryArea"), item.intScenery_Area);
        v.insert(QStringLiteral("sceneryLayer"), item.intSceneryLayer);
        v.insert(QStringLiteral("sceneryActivate"), item.boolScenery_Activate);
        v.insert(QStringLiteral("sceneryParameters"),
                 item.colScenery_Parameters ? *item.colScenery_Parameters : QStringList());
    }
    if (!mJournal.Intent_Open(intent))
        return false;
    CFileOperationJournal::Boundary("intent opened");
    return true;
}

bool CAddonInstaller::InstallFile(CAddon_Item &item, const QString &sSourceFolder, bool boolCopy,
                                  bool &boolCreateRecord, bool boolQuiet)
{
    ProcedureGuard guard(nullptr, QStringLiteral("Private Function InstallFile"));
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (plan.enumAddonInstallationCategory == 2) {
        item.sFolder_Installation = msFolder_Cabinet;
        msZipTarget = msFile_CabinetZip;
    } else {
        msZipTarget.clear();
    }
    bool result = true;
    std::optional<CFileOperationJournal::Intent> intent;
    bool placed = false;
    if (boolCopy) {
        qint16 code = AddonFileInstall_Placed;
        bool ok = false;
        guard.step([&] {
            const QString folder = Path_AddBackslash(item.sFolder_Installation);
            if (!AddonFile_Target_IsSound(folder, item.sName_Installation)) {
                AddonFile_UnsoundTargetFailure_Set(folder, item.sName_Installation);
                code = AddonFileInstall_Failed;
                return;
            }
            // Only a file placed here needs the journal: one kept for the File
            // Cabinet is written by its archive step.
            QString targetHost;
            if (msZipTarget.isEmpty()) {
                targetHost = HostPath_FromProgramPath(folder + item.sName_Installation);
                if (targetHost.isEmpty()) {
                    // A folder typed on a drive the simulator's system does not have.
                    AddonFile_NoDriveFailure_Set(folder);
                    code = AddonFileInstall_Failed;
                    return;
                }
                // The folders the file needs are made, and recorded, first (one
                // that cannot be made fails with the file, saying why).
                if (!Folder_Exists(folder) && AddonFolder_Create(folder))
                    targetHost = HostPath_FromProgramPath(folder + item.sName_Installation);
                CFileOperationJournal::Intent opened;
                if (!FileIntent_Open(item, boolCreateRecord, targetHost, opened)) {
                    FileOperation_Failure_Set(mJournal.Failure_Get());
                    code = AddonFileInstall_Failed;
                    return;
                }
                intent = opened;
                // The replace question may follow: no write lock is held
                // while the user decides.
                if (opened.values.value(QStringLiteral("before")).toMap().value(QStringLiteral("exists")).toBool())
                    RowBatch_Commit();
            }
            const QString sourceName = plan.AddonItem_NameOnDisk(item);
            const bool moveExtracted = !msExtractedCopy.isEmpty()
                                       && msExtractedCopy.compare(sSourceFolder + sourceName, Qt::CaseInsensitive) == 0;
            ok = AddonFile_Install(sSourceFolder, sourceName, folder, item.sName_Installation, false, msZipTarget,
                                   plan.CZIP.get(), code, &placed, moveExtracted, targetHost);
        });
        mboolSomethingPlaced = mboolSomethingPlaced || placed;
        if (!ok) {
            AddonItem_NotInstalled(item, code == AddonFileInstall_Placed ? qint16(AddonFileInstall_Failed) : code, boolQuiet);
            boolCreateRecord = false;
            result = false;
        }
    }

    bool recorded = false;
    bool batched = false;
    if (boolCreateRecord) {
        guard.step([&] {
            // A scenery file's library row belongs with its file row.
            const bool scenery = item.enumAddonFileType() == 17 && mrsAddonDetailsSceneryLibrary;
            if (scenery) {
                RowBatch_Commit();
                mdbsAddonDatabase->BeginTrans();
            } else if (mboolRowBatchAllowed) {
                if (!mdbsAddonDatabase->InTransaction()) {
                    try {
                        mdbsAddonDatabase->BeginTrans();
                    } catch (const TarvoError &) {
                        // Committed by itself instead.
                    }
                }
                batched = mdbsAddonDatabase->InTransaction();
            }
            qint32 fileKey = 0;
            bool added = AddonDetails_Record_Add(mrsAddonDetails, mlngAddonMasterKey, fileKey, item.sName_Installation,
                                                 item.sFolder_Installation, item.sName_Installation,
                                                 item.sFolder_PreferredInstallation, item.sName_PreferredInstallation,
                                                 scenery, mrsAddonDetailsSceneryLibrary, &item);
            if (scenery) {
                // Only a committed row is recorded: a commit that fails (a
                // full disk) leaves the file to the next recovery.
                try {
                    if (added)
                        mdbsAddonDatabase->CommitTrans();
                    else
                        mdbsAddonDatabase->Rollback();
                } catch (const TarvoError &) {
                    added = false;
                    if (mdbsAddonDatabase->InTransaction())
                        mdbsAddonDatabase->Rollback();
                    throw;
                }
            }
            recorded = added;
            // The File Cabinet archive step takes the row back when the file
            // does not reach the archive.
            if (recorded && plan.enumAddonInstallationCategory == 2 && mCAddon_ItemCurrent.get() == &item)
                mCabinetFileKeys.insert(&item, {mCAddon_ItemCurrent, fileKey, !boolQuiet});
        });
        if (recorded)
            CFileOperationJournal::Boundary("row recorded");
        if (!boolQuiet) {
            if (recorded)
                mcolInstalled.File_Append(String_Capitalize(item.sName_Installation),
                                          QStringLiteral(" was installed."), ResultFolder(item));
            else
                mcolNotInstalled.File_Append(String_Capitalize(item.sName_Installation),
                                             installFiles_RecordNotSavedText(), ResultFolder(item));
        }
        if (batched) {
            if (recorded) {
                mRowBatch.append(RowBatchEntry{intent, boolQuiet ? -1 : mcolInstalled.size() - 1,
                                               String_Capitalize(item.sName_Installation), ResultFolder(item),
                                               &item});
            } else {
                // A row that failed may have ended the transaction: the rows
                // before it are settled now.
                RowBatch_Commit();
            }
        }
        result = true;
    }

    // A placed file whose row could not be written stays in the journal, so
    // that the next recovery records it; one whose row waits for its batch's
    // commit is closed by that commit.
    if (intent && !(placed && boolCreateRecord && !recorded) && !(batched && recorded)) {
        mJournal.Intent_Close(*intent);
        CFileOperationJournal::Boundary("intent closed");
    }
    return result;
}

void CAddonInstaller::RowBatch_Commit()
{
    if (!mdbsAddonDatabase || !mdbsAddonDatabase->InTransaction()) {
        mRowBatch.clear();
        return;
    }
    bool committed = false;
    try {
        mdbsAddonDatabase->CommitTrans();
        committed = true;
    } catch (const TarvoError &error) {
        if (error.number() == dbErrDiskFull)
            DatabaseFull_Report();
        try {
            if (mdbsAddonDatabase->InTransaction())
                mdbsAddonDatabase->Rollback();
        } catch (const TarvoError &) {
            // The transaction is gone either way.
        }
    }
    if (committed) {
        CFileOperationJournal::Boundary("rows committed");
        for (const RowBatchEntry &e : std::as_const(mRowBatch)) {
            if (e.intent) {
                mJournal.Intent_Close(*e.intent);
                CFileOperationJournal::Boundary("intent closed");
            }
        }
    } else {
        // The files are in place, their rows are not: said so, and left to
        // recovery through their open intents.
        for (auto it = mRowBatch.crbegin(); it != mRowBatch.crend(); ++it) {
            if (it->lngInstalledLine >= 0 && it->lngInstalledLine < mcolInstalled.size())
                mcolInstalled.removeAt(it->lngInstalledLine);
        }
        for (const RowBatchEntry &e : std::as_const(mRowBatch)) {
            if (e.lngInstalledLine >= 0)
                mcolNotInstalled.File_Append(e.sName, installFiles_RecordNotSavedText(), e.sFolder);
            // No row, and no "was installed" line, is left to take back.
            mCabinetFileKeys.remove(e.item);
        }
    }
    mRowBatch.clear();
}
