// The late steps of an installation: a File-Cabinet-only add-on's files
// gathered into its archive, the add-on picture from its scenery groups, and
// the source archive moved away or the source deleted.
#include "install/CAddonInstaller.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIP.h"
#include "common/modFileOps.h"
#include "common/modFileReplace.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "common/modUniqueNames.h"
#include "database/modAddonFiles.h"
#include "database/modSceneryLibraryDb.h"
#include "install/modAddonFileInstall.h"
#include "install/modInstallRecovery.h"
#include "pictures/CAddonPictureManager.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CSceneryGroups.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "startup/modGlobals_App.h"
#include "ui/modFormsByName.h"

#include <QHash>

namespace {

// Restores the files' folders and selection after the archive step
// borrowed them.
struct CabinetItemState {
    std::shared_ptr<CAddon_Item> item;
    QString folder;
    bool process = false;
};

} // namespace

bool CAddonInstaller::CabinetFolder_IsKept(const QString &sWorkFolder, const QString &sRelativeFolder)
{
    if (sRelativeFolder.isEmpty())
        return true;
    return Path_IsUnderFolder(Path_WithoutBackslash(sWorkFolder + sRelativeFolder), sWorkFolder) &&
           Path_RelativeToSimFolder_Get(Path_GetDriveRoot(sWorkFolder) + sRelativeFolder)
                   .compare(sRelativeFolder, Qt::CaseInsensitive) == 0;
}

void CAddonInstaller::Install_AddToCabinetZip()
{
    CurrentProcedureName = QStringLiteral("Private Sub Install_AddToCabinetZip");
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (plan.enumAddonInstallationCategory != 2 || msFile_CabinetZip.isEmpty())
        return;
    const QString failure = QStringLiteral("An error occurred adding files to the File Cabinet.");
    CAddon_ItemGroup &group = *plan.CAddon_ItemGroup;

    // Only what was recorded goes in, each file under its installation name
    // and under the folder it is meant for, as a move into the File Cabinet
    // keeps an installed file: relative to the simulator folder, or its whole
    // path without the drive outside it. The files are laid out below one
    // work folder, which the archive leaves out of the names: Temp itself,
    // where an archive's files were extracted so, or a folder of its own.
    const bool fromArchive = plan.enumAddonSource == ::CAddonInstallationDetails::SourceArchive;
    FileOperation_Failure_Clear();
    const QString gathered =
        fromArchive ? QString() : Folder_Temporary_Create(TempFolder, QStringLiteral("CAB"));
    // Why nothing could be laid out, or why the archive was not written.
    QString cause;
    if (!fromArchive && gathered.isEmpty()) {
        cause = FileOperation_Failure_Get().simplified();
        if (cause.isEmpty())
            cause = QStringLiteral("Could not create a work folder in '") + TempFolder + QStringLiteral("'.");
    }
    const QString root = fromArchive ? TempFolder : gathered;
    QList<CabinetItemState> states;
    // Each archive entry a file was meant for, letter case ignored, as the
    // file that took it names it: only a file laid out for the archive takes
    // its entry (one that could not be laid out leaves it to the next).
    QHash<QString, QString> entries, taken;
    bool complete = !root.isEmpty();
    // Each file that was refused or could not be laid out for the archive.
    QStringList notAdded;
    // What the archive is to hold, and what it will not hold.
    QList<CabinetFileNotAdded> laidOut, lost;
    for (const auto &e : group.colAddonItems) {
        CAddon_Item &item = *e.item;
        states.append({e.item, item.sFolder_Current, item.boolProcess});
        if (!item.boolProcess)
            continue;
        if (msarrayNotInstalledItemKeys.contains(QString::number(item.lngKey)) && item.lngKey != 0) {
            item.boolProcess = false;
            continue;
        }
        const QString relative = Path_RelativeToSimFolder_Get(item.sFolder_PreferredInstallation);
        const QString folder = root + relative;
        // One archive entry per path: a second file there would replace the
        // first. A folder the archive would not keep as it stands (it
        // would lead out of the work folder, or read as one below the
        // simulator folder) is not taken either.
        const QString named = (relative + item.sName_Installation).trimmed();
        const QString entry = named.toUpper();
        QString refused;
        if (const auto first = taken.constFind(entry); first != taken.constEnd())
            refused = QStringLiteral("It would replace '") + *first +
                      QStringLiteral("' in the File Cabinet archive.");
        else if (!root.isEmpty() && !CabinetFolder_IsKept(root, relative))
            refused = QStringLiteral("Its folder '") + relative +
                      QStringLiteral("' cannot be kept in the File Cabinet archive.");
        if (root.isEmpty() || !refused.isEmpty()) {
            complete = false;
            item.boolProcess = false;
            // Without a work folder the cause follows the failure line.
            lost.append({e.item, refused, !root.isEmpty()});
            continue;
        }
        entries.insert(entry, named);
        // An extracted file already lies there; any other is copied there
        // (a folder source keeps the file under its own name, and another
        // file there may carry the new one).
        if (item.sFolder_Current.compare(folder, Qt::CaseInsensitive) == 0 &&
            File_Exists(folder + item.sName_Installation)) {
            taken.insert(entry, named);
            laidOut.append({e.item, QString()});
            continue;
        }
        const QString onDisk = item.sFolder_Current + plan.AddonItem_NameOnDisk(item);
        FileOperation_Failure_Clear();
        const bool placed =
            (Folder_Exists(folder) || Folder_CreateAllLevels(folder)) &&
            (plan.AddonItem_NameOnDisk(item).compare(item.sName_Installation, Qt::CaseInsensitive) == 0 &&
                     File_Exists(onDisk)
                 ? File_Copy(onDisk, folder + item.sName_Installation)
                 : plan.AddonItem_SmartUnzipEx(item, folder)) &&
            File_Exists(folder + item.sName_Installation);
        if (placed) {
            taken.insert(entry, named);
            item.sFolder_Current = folder;
            laidOut.append({e.item, QString()});
        } else {
            complete = false;
            item.boolProcess = false;
            lost.append({e.item, FileOperation_Failure_Get().simplified(), true});
        }
    }

    // Written beside the archive under another name and renamed over it, so
    // that an earlier archive of the add-on stays until the new one is whole.
    const QString partial = CabinetArchive_PartialPath_Get(msFile_CabinetZip);
    const auto restore = [&] {
        for (const CabinetItemState &state : std::as_const(states)) {
            state.item->sFolder_Current = state.folder;
            state.item->boolProcess = state.process;
        }
        if (!gathered.isEmpty())
            Folder_Contents_Delete(gathered, false);
        // A File Cabinet folder this run made, and no archive came to, goes
        // again (only when it holds nothing).
        if (!mboolCabinetFolderExisted && !File_Exists(msFile_CabinetZip))
            Folder_Remove(msFolder_Cabinet);
    };
    // An add-on without a recorded file has nothing to keep.
    if (entries.isEmpty() && complete) {
        restore();
        return;
    }
    // Before the archive is written: an interrupted run leaves no row of a
    // file it does not hold either.
    CabinetFiles_NotInstalled(lost, &notAdded);
    File_Remove(partial);
    // Its own archive object: the source archive's stays as the later steps need it.
    ::CZIP zip;
    zip.boolExtract_ConfirmOverwrite = false;
    zip.boolImbeddedZIPs_Process = false;
    zip.sZIPFile(partial);
    bool written = false;
    if (!entries.isEmpty()) {
        written = plan.AddonItemGroup_AddToZip(zip, true, root) && File_Exists(partial);
        if (!written)
            cause = zip.msErrorMessage.simplified();
    }
    if (written) {
        // The run's entry names the archive now at the partial name, so that
        // a recovery deletes that file and nothing else put there.
        if (mRunIntent) {
            mRunIntent->values.insert(QStringLiteral("partialIdentity"),
                                      CFileOperationJournal::FileIdentity_Get(partial));
            mJournal.Intent_Rewrite(*mRunIntent);
        }
        CFileOperationJournal::Boundary("cabinet archive written");
        QString error;
        written = HostFile_Rename(HostPath_FromProgramPath(partial), HostPath_FromProgramPath(msFile_CabinetZip), &error);
        Drives_Cache_Invalidate(HostPath_FromProgramPath(Path_GetFolder(msFile_CabinetZip)));
        if (!written)
            cause = QStringLiteral("Could not rename '") + partial + QStringLiteral("' to '") + msFile_CabinetZip
                    + QStringLiteral("'") + (error.isEmpty() ? QString() : QStringLiteral(": ") + error)
                    + QLatin1Char('.');
    }
    if (!written) {
        File_Remove(partial);
        // No file is in an archive now.
        CabinetFiles_NotInstalled(laidOut);
    }

    restore();
    if (!written || !complete) {
        mboolCabinetArchiveFailed = true;
        mcolFailedSpecialActions.append(failure);
        if (!cause.isEmpty())
            mcolFailedSpecialActions.append(cause);
        mcolFailedSpecialActions.append(notAdded);
    }
}

QString CAddonInstaller::InstalledLine(const CAddon_Item &item)
{
    return String_Capitalize(item.sName_Installation) + QStringLiteral(" was installed.");
}

QString CAddonInstaller::ResultFolder(const CAddon_Item &item) const
{
    // A file kept in the File Cabinet lies in the add-on's one cabinet
    // folder, and a reinstallation places a file at its preferred place.
    const bool preferred =
        mlngInstallationMode == 1 ||
        (CAddonInstallationDetails && CAddonInstallationDetails->enumAddonInstallationCategory == 2);
    const QString &first = preferred ? item.sFolder_PreferredInstallation : item.sFolder_Installation;
    return first.isEmpty() ? (preferred ? item.sFolder_Installation : item.sFolder_PreferredInstallation)
                           : first;
}

void CAddonInstaller::CabinetFiles_NotInstalled(const QList<CabinetFileNotAdded> &files,
                                                QStringList *notAdded)
{
    if (files.isEmpty())
        return;
    CDbRecordsetPtr rs, rsScenery;
    const bool open = mdbsAddonDatabase && AddonDetails_Table_Open(mdbsAddonDatabase, rs);
    if (open)
        AddonDetailsSceneryLibrary_Table_Open(mdbsAddonDatabase, rsScenery);
    for (const CabinetFileNotAdded &file : files) {
        const CAddon_Item &item = *file.item;
        const auto record = mCabinetFileKeys.constFind(&item);
        const bool recorded = record != mCabinetFileKeys.constEnd();
        if (open && recorded && !mdbsAddonDatabase->InTransaction()) {
            // A scenery file's library row goes with its file row.
            mdbsAddonDatabase->BeginTrans();
            if (rsScenery)
                AddonDetailsSceneryLibrary_Record_Delete(rsScenery, mlngAddonMasterKey, record->lngKey);
            if (AddonDetails_Record_Delete(rs, mlngAddonMasterKey, record->lngKey))
                mdbsAddonDatabase->CommitTrans();
            else
                mdbsAddonDatabase->Rollback();
        }
        // Its line moves from the installed files to those not installed,
        // with the reason; a file without a line of its own gets none, and
        // leaves another file's line of the same name alone.
        const bool listed = recorded && record->boolListed &&
                            mcolInstalled.File_Remove(InstalledLine(item), ResultFolder(item));
        FileOperation_Failure_Set(file.sReason);
        AddonItem_NotInstalled(item, AddonFileInstall_Failed, !listed);
        if (notAdded && file.boolNamed)
            notAdded->append(
                String_Capitalize(item.sName_Installation) +
                QStringLiteral(" was not added to the File Cabinet.") +
                (listed || file.sReason.isEmpty() ? QString() : QLatin1Char(' ') + file.sReason));
    }
    FileOperation_Failure_Clear();
    Addon_Database_Recordset_Close(rsScenery);
    Addon_Database_Recordset_Close(rs);
}

void CAddonInstaller::AddonPicture_Set()
{
    CurrentProcedureName = QStringLiteral("Private Sub AddonPicture_Set");
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (!plan.CSceneryMetaGroup)
        return;
    if (!plan.CAddonPictureManager)
        plan.CAddonPictureManager = std::make_shared<::CAddonPictureManager>();
    ::CAddonPictureManager &pictures = *plan.CAddonPictureManager;
    pictures.Initialize(nullptr, nullptr, MainWindow_Get(), mlngAddonMasterKey, 6);
    const CAddon_ItemGroup &group = *plan.CAddon_ItemGroup;
    for (const auto &e : plan.CSceneryMetaGroup->colSceneryMetaGroup) {
        const CSceneryGroup &scenery = *e.item;
        if (scenery.sSceneryPictureFile.isEmpty() || scenery.enumSceneryInstallationMethod != 1)
            continue;
        QString file = scenery.sSceneryPictureFile;
        if (scenery.lngSceneryPicture_AssociatedAddonItemKey >= 1) {
            // One of the add-on's own files: read where the installation put
            // it, or, for the File Cabinet, where it was made available.
            const std::shared_ptr<CAddon_Item> item =
                group.GetCAddon_ItemGivenKey(scenery.lngSceneryPicture_AssociatedAddonItemKey);
            if (!item)
                continue;
            file = plan.enumAddonInstallationCategory == 2
                       ? item->sFolder_Current + plan.AddonItem_NameOnDisk(*item)
                       : Path_AddBackslash(item->sFolder_Installation) + item->sName_Installation;
        }
        if (!pictures.Picture_Addon_Set_DuringInstallation(file, group, msFolder_Cabinet, msFile_CabinetZip,
                                                           msFolder_Addon)) {
            QString text = QStringLiteral("Could not setup a picture for the addon. ");
            if (!pictures.sErrorMessage.isEmpty())
                text += pictures.sErrorMessage;
            LastMessageAnswer = MsgBox(text, vbCritical, QStringLiteral("Error"));
        }
    }
}

void CAddonInstaller::SourceZipFile_Archive()
{
    CurrentProcedureName = QStringLiteral("Private Sub SourceZipFile_Archive");
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (!plan.boolArchiveAddonZipFileAfterInstallation || mboolDatabaseFailure
        || plan.enumAddonSource != ::CAddonInstallationDetails::SourceArchive || !plan.CZIP
        || plan.CZIP->colZIPContents.isEmpty())
        return;
    ControlStatusBar_PanelText_Set(QStringLiteral("Archiving source files..."));
    const CZIPFile &archive = *plan.CZIP->colZIPContents.first();
    const QString folder = Path_AddBackslash(plan.sArchiveAddonZipFileAfterInstallation_ArchiveFolder);
    // An archive already in that folder stays where it is.
    if (folder.compare(Path_AddBackslash(archive.sFolder), Qt::CaseInsensitive) == 0)
        return;
    const QString indent = QStringLiteral("     ");
    const QString question = QStringLiteral("Are you sure you want to move ") + QStringLiteral("\n\n") + indent
                             + String_Capitalize(archive.sFilename) + QStringLiteral("\n\n") + QStringLiteral("to")
                             + QStringLiteral("\n\n") + indent + folder + QStringLiteral("?");
    LastMessageAnswer = MsgBox(question, vbYesNo + vbQuestion, QStringLiteral("Confirm Archive of Source Zip File"));
    if (LastMessageAnswer != vbYes)
        return;
    if (!Folder_Exists(folder) && !Folder_CreateAllLevels(folder))
        LastMessageAnswer = MsgBox(QStringLiteral("Could not create addon zip archive folder."), vbOKOnly,
                                   QStringLiteral("Error"));
    const QString source = archive.sFolder + archive.sFilename;
    const QString target = folder + archive.sFilename;
    if (!File_CopyConfirmReplace(source, target)) {
        LastMessageAnswer = MsgBox(QStringLiteral("Could not move addon zip source file."), vbOKOnly,
                                   QStringLiteral("Error"));
        return;
    }
    if (File_Exists(target)) {
        File_Remove(source);
        mboolSourceArchiveMoved = true;
        mcolSpecialActions.append(QStringLiteral("Source zip file was archived to ") + folder + QStringLiteral("."));
    }
}

void CAddonInstaller::SourceFiles_Delete()
{
    CurrentProcedureName = QStringLiteral("Private Sub SourceFiles_Delete");
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (!plan.boolDeleteSourceFilesAfterInstallation || mboolDatabaseFailure)
        return;
    const auto notDeleted = [this](const QString &name) {
        mcolFailedSpecialActions.append(QLatin1Char('\'') + name + QStringLiteral("' was NOT deleted."));
    };
    const QString title = QStringLiteral("Confirm Delete Source Files");
    // The source is all there is of a File-Cabinet-only add-on whose archive
    // failed, and of an add-on of which nothing was installed.
    const bool keepAll = mboolCabinetArchiveFailed || mboolAddonRecordDeleted;
    if (plan.enumAddonSource == ::CAddonInstallationDetails::SourceFolder) {
        ControlStatusBar_PanelText_Set(QStringLiteral("Deleting source files..."));
        // Nothing is asked where nothing would go.
        if (!keepAll) {
            LastMessageAnswer = MsgBox(QStringLiteral("Are you sure you want to delete the addon source files?"),
                                       vbYesNo + vbQuestion, title);
            if (LastMessageAnswer != vbYes)
                return;
        }
        qint32 deleted = 0;
        for (const auto &e : plan.CAddon_ItemGroup->colAddonItems) {
            const CAddon_Item &item = *e.item;
            const QString path = item.sFolder_Current + item.sName;
            // A file the installer made itself (the variant data file) is no
            // source file of the add-on.
            if (!File_Exists(path) || msarrayGeneratedItemKeys.contains(QString::number(item.lngKey)))
                continue;
            // Kept: the only copy of a file that did not reach its place (or
            // of a whole File-Cabinet-only add-on whose archive failed), and
            // a file that is its own installed file.
            const bool own = item.boolProcess
                             && path.compare(Path_AddBackslash(item.sFolder_Installation) + item.sName_Installation,
                                             Qt::CaseInsensitive) == 0;
            if (keepAll || own || msarrayFailedCopyItemKeys.contains(QString::number(item.lngKey))) {
                notDeleted(item.sName);
                continue;
            }
            File_Remove(path);
            if (File_Exists(path))
                notDeleted(item.sName);
            else
                ++deleted;
        }
        if (deleted > 0)
            mcolSpecialActions.append(QStringLiteral("Source files were deleted."));
        return;
    }
    if (plan.enumAddonSource != ::CAddonInstallationDetails::SourceArchive || mboolSourceArchiveMoved || !plan.CZIP
        || plan.CZIP->colZIPContents.isEmpty())
        return;
    ControlStatusBar_PanelText_Set(QStringLiteral("Deleting source files..."));
    const CZIPFile &archive = *plan.CZIP->colZIPContents.first();
    const QString path = archive.sFolder + archive.sFilename;
    // The archive is all there is of a file that could not be extracted or
    // copied, too.
    if (keepAll || !msarrayFailedCopyItemKeys.isEmpty()) {
        notDeleted(archive.sFilename);
        return;
    }
    LastMessageAnswer = MsgBox(QStringLiteral("Are you sure you want to delete ") + String_Capitalize(archive.sFilename)
                                   + QStringLiteral("?"),
                               vbYesNo + vbQuestion, title);
    if (LastMessageAnswer != vbYes)
        return;
    File_Remove(path);
    if (File_Exists(path))
        notDeleted(archive.sFilename);
    else
        mcolSpecialActions.append(QStringLiteral("Source zip file was deleted."));
}

void CAddonInstaller::SourceFiles_LeftOut_Report()
{
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (plan.enumAddonSource != ::CAddonInstallationDetails::SourceFolder)
        return;
    for (const auto &file : plan.colSourceFilesLeftOut) {
        // Not a file of the add-on: it has no key and nothing to keep.
        CAddon_Item item;
        item.sName = file.sName;
        item.sName_Installation = file.sName;
        FileOperation_Failure_Set(file.sReason);
        AddonItem_NotInstalled(item, AddonFileInstall_Failed, false);
    }
    FileOperation_Failure_Clear();
}

bool CAddonInstaller::SourceFile_IsInsideFolder(const CAddon_Item &item)
{
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (plan.enumAddonSource != ::CAddonInstallationDetails::SourceFolder || item.sFolder_Current.isEmpty())
        return true;
    const QString reason = ::CAddonInstallationDetails::SourceFile_LeftOutReason_Get(
        item.sFolder_Current, plan.AddonItem_NameOnDisk(item));
    if (reason.isEmpty())
        return true;
    FileOperation_Failure_Set(reason);
    AddonItem_NotInstalled(item, AddonFileInstall_Failed, false);
    FileOperation_Failure_Clear();
    return false;
}
