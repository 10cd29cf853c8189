#include "install/modAddonFileInstall.h"

#include "common/CFileSystem_File.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFileReplace.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "install/CFileOperationJournal.h"
#include "install/modAddonFileRemove.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"

#include <QRegularExpression>

bool boolFileReplaceYesToAll = false;
bool boolFileReplaceNoToAll = false;
qint16 intFileReplaceYesMethod = -1;

namespace {

// The method in force: the saved one until the confirmation is first answered.
qint16 fileInstall_ReplaceMethod()
{
    if (intFileReplaceYesMethod < 0)
        intFileReplaceYesMethod = qMax<qint16>(0, Registry_YesFileReplacementMethod_Get(
                                                      RegSection_FileRelated(), RegValue_YesFileReplacementMethod()));
    return intFileReplaceYesMethod;
}

void fileInstall_Record_Fill(const QString &path, const QString &name, CFileSystem_File &record)
{
    QDateTime when;
    qint64 size = 0;
    File_GetDateTimeAndSize(path, when, size);
    record.sName = name;
    record.dblSize = double(size);
    record.DateAndTime_SetValuesFromSingleDate(when);
}

} // namespace

bool AddonFile_Target_IsSound(const QString &folder, const QString &name)
{
    static const QRegularExpression rooted(QStringLiteral("^[A-Za-z]:\\\\"));
    if (!rooted.match(folder).hasMatch() || folder.contains(QLatin1Char('/')))
        return false;
    const QStringList parts = folder.mid(3).split(QLatin1Char('\\'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if ((part.isEmpty() && i != parts.size() - 1) || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 32 || c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':'))
            return false;
    }
    return true;
}

void AddonFile_UnsoundTargetFailure_Set(const QString &folder, const QString &name)
{
    // Each half judged beside a sound other half, to tell which one fails.
    static const QRegularExpression rooted(QStringLiteral("^[A-Za-z]:\\\\"));
    QString cause;
    if (!AddonFile_Target_IsSound(QStringLiteral("C:\\"), name))
        cause = QStringLiteral("not a name a file can have");
    else if (!rooted.match(folder).hasMatch())
        cause = QStringLiteral("the folder is not a full path with a drive");
    else
        cause = QStringLiteral("the folder path holds \"/\", \".\", \"..\" or an empty part");
    FileOperation_Failure_Set(QStringLiteral("Could not place '%1' in '%2': %3.").arg(name, folder, cause));
}

void AddonFile_NoDriveFailure_Set(const QString &folder)
{
    FileOperation_Failure_Set(
        QStringLiteral("Could not create the folder '%1': the path lies on no drive.").arg(folder));
}

namespace {

// A regular file (not a folder) at the path.
bool fileInstall_IsFile(const QString &path)
{
    const HostFileInfo info = HostFile_Info(HostPath_FromProgramPath(path));
    return info.exists && !info.isFolder;
}

} // namespace

bool FileDate_Compare_AllowsReplace(qint16 replaceMethod, const CFileSystem_File &source,
                                    const CFileSystem_File &target)
{
    if (replaceMethod != 1)
        return true;
    const int comparison = FileSystemFiles_CompareDate(source, target);
    return comparison == 1 || comparison == 3;
}

bool AddonFile_Install(const QString &sourceFolder, const QString &sourceName, const QString &targetFolder,
                       const QString &targetName, bool suppressConfirmation, const QString &sourceArchivePath,
                       CZIP *zip, qint16 &resultCode, bool *placed, bool moveSource, const QString &targetHostGiven)
{
    // The archive accessor is the plan's own: pointing it at another archive
    // here would redirect the plan's later extractions, so it is left as it is.
    Q_UNUSED(zip);
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function AddonFile_Install"));
    if (placed)
        *placed = false;
    bool result = true;
    resultCode = AddonFileInstall_Placed;
    const auto fail = [&](qint16 code) {
        result = false;
        resultCode = code;
    };
    const QString folder = Path_AddBackslash(targetFolder);
    const QString sourcePath = sourceFolder + sourceName;
    const QString targetPath = folder + targetName;
    const bool fromArchive = !sourceArchivePath.isEmpty();

    if (!AddonFile_Target_IsSound(folder, targetName)) {
        AddonFile_UnsoundTargetFailure_Set(folder, targetName);
        fail(AddonFileInstall_Failed);
        return false;
    }

    // Each path is resolved once: a folder that files are being added to is
    // read again at every resolution.
    QString targetHost = targetHostGiven;
    CFileSystem_File sourceRecord, targetRecord;
    bool targetExists = false;
    if (!guard.step([&] {
            if (targetHost.isEmpty())
                targetHost = HostPath_FromProgramPath(targetPath);
            targetExists = !targetHost.isEmpty() && HostFile_Info(targetHost).exists;
        }))
        fail(AddonFileInstall_Failed);

    // A file that already is its target stays as it is: copying it onto
    // itself would keep it as its own "original".
    bool ownTarget = false;
    if (result && targetExists && !fromArchive
        && !guard.step([&] {
               ownTarget = sourcePath.compare(targetPath, Qt::CaseInsensitive) == 0
                           || HostFile_IsSame(HostPath_FromProgramPath(sourcePath), targetHost);
           }))
        fail(AddonFileInstall_Failed);
    if (ownTarget)
        return result;

    if (result && targetExists) {
        if (!guard.step([&] {
                fileInstall_Record_Fill(sourcePath, sourceName, sourceRecord);
                fileInstall_Record_Fill(targetPath, targetName, targetRecord);
            }))
            fail(AddonFileInstall_Failed);
        const QString originalsFolder = OriginalsFolder_ForPath_Get(folder);
        const QString originalPath = originalsFolder + targetName;
        bool keep = false;
        if (result && !guard.step([&] {
                if (suppressConfirmation || boolFileReplaceYesToAll) {
                    keep = true;
                    return;
                }
                if (boolFileReplaceNoToAll) {
                    fail(AddonFileInstall_Declined);
                    return;
                }
                qint16 method = fileInstall_ReplaceMethod();
                const qint16 answer = File_ConfirmReplace(
                    targetPath, true, method, qint64(targetRecord.dblSize),
                    QDateTime(targetRecord.dteDate, targetRecord.dteTime), qint64(sourceRecord.dblSize),
                    QDateTime(sourceRecord.dteDate, sourceRecord.dteTime));
                if (method == 0 || method == 1)
                    intFileReplaceYesMethod = method;
                switch (answer) {
                case vbYes: keep = true; break;
                case vbYesToAll:
                    boolFileReplaceYesToAll = true;
                    boolFileReplaceNoToAll = false;
                    keep = true;
                    break;
                case vbNoToAll:
                    boolFileReplaceYesToAll = false;
                    boolFileReplaceNoToAll = true;
                    fail(AddonFileInstall_Declined);
                    break;
                default: fail(AddonFileInstall_Declined); break;
                }
            }))
            fail(AddonFileInstall_Failed);

        // The first original stays: a part copy never counts, as copies are
        // renamed in only once complete.
        if (result && keep && !guard.step([&] {
                if (fileInstall_IsFile(originalPath))
                    return;
                // A file another add-on installed is none of the simulator's:
                // that add-on's removal takes it away, so a copy put back
                // afterwards would outlive both.
                qint32 owner = 0;
                if (AddonDetails_OtherInstalledOwner_Find(0, targetName, folder, owner))
                    return;
                if (!FileDate_Compare_AllowsReplace(fileInstall_ReplaceMethod(), sourceRecord, targetRecord)) {
                    fail(AddonFileInstall_TargetNewer);
                    return;
                }
                if (!Folder_Exists(originalsFolder))
                    Folder_CreateAllLevels(originalsFolder);
                if (!File_Copy_HandleReadOnly(targetPath, originalPath)) {
                    FileOperation_Failure_Set(QStringLiteral("The file it would replace could not be kept first. ")
                                              + FileOperation_Failure_Get());
                    fail(AddonFileInstall_Failed);
                    return;
                }
                File_Attributes_Set(originalPath, 0);
                CFileOperationJournal::Boundary("original kept");
            }))
            fail(AddonFileInstall_Failed);
    }

    if (result && !guard.step([&] {
            if (!FileDate_Compare_AllowsReplace(fileInstall_ReplaceMethod(), sourceRecord, targetRecord)) {
                fail(AddonFileInstall_TargetNewer);
                return;
            }
            if (fromArchive)
                return;
            if (!targetExists && !Folder_Exists(folder)) {
                // Nothing can be copied into a folder that could not be made;
                // its own failure is the one the user needs to read.
                if (!Folder_CreateAllLevels(folder)) {
                    fail(AddonFileInstall_Failed);
                    return;
                }
                targetHost = HostPath_FromProgramPath(targetPath);
            }
            const QString sourceHost = HostPath_FromProgramPath(sourcePath);
            // A copy of the caller's own is renamed into place; a read-only
            // target refuses that and goes the confirming way, as it needs
            // the confirming copy's question.
            bool crossDevice = false;
            bool done = moveSource && !sourceHost.isEmpty() && !targetHost.isEmpty()
                        && HostFile_Rename(sourceHost, targetHost, nullptr, &crossDevice);
            const bool moved = done;
            if (!done && !targetExists)
                done = !sourceHost.isEmpty() && !targetHost.isEmpty() && HostFile_Copy(sourceHost, targetHost);
            if (done) {
                // The source's folder first: the extraction before this just
                // changed it, so its canonical form is still known.
                if (moved)
                    Drives_Cache_Invalidate(sourceHost);
                Drives_Cache_Invalidate(targetHost);
            } else {
                done = File_Copy_HandleReadOnly(sourcePath, targetPath);
            }
            if (!done) {
                fail(AddonFileInstall_Failed);
                return;
            }
            if (placed)
                *placed = true;
            // The file has the source's mode: only a read-only source leaves it read-only.
            if (!moved && HostFile_IsReadOnly(sourceHost))
                File_Attributes_Set(targetPath, 0);
            CFileOperationJournal::Boundary("file placed");
        }))
        fail(AddonFileInstall_Failed);
    return result;
}

QString OriginalsFolder_ForPath_Get(const QString &folder)
{
    if (folder.trimmed().isEmpty())
        return OriginalsFolder;
    const QString f = Path_AddBackslash(folder);
    static const QRegularExpression drive(QStringLiteral("^([A-Za-z]):\\\\"));
    QString relative;
    if (!SimulatorFolder.isEmpty() && f.startsWith(SimulatorFolder, Qt::CaseInsensitive)) {
        relative = f.mid(SimulatorFolder.size());
    } else if (const QRegularExpressionMatch m = drive.match(f); m.hasMatch()) {
        // Folders of other drives keep their drive: the same folder on two
        // drives never shares a branch.
        relative = QLatin1Char('{') + m.captured(1).toUpper() + QStringLiteral("}\\") + f.mid(3);
    } else {
        relative = f;
        while (relative.startsWith(QLatin1Char('\\')))
            relative.remove(0, 1);
    }
    return Path_AddBackslash(OriginalsFolder + relative);
}

QString FSFolder_ForOriginalsPath_Get(const QString &folder)
{
    if (folder.trimmed().isEmpty())
        return SimulatorFolder;
    const QString f = Path_AddBackslash(folder);
    if (OriginalsFolder.isEmpty() || !f.startsWith(OriginalsFolder, Qt::CaseInsensitive))
        return QString();
    const QString relative = f.mid(OriginalsFolder.size());
    static const QRegularExpression driveBranch(QStringLiteral("^\\{([A-Za-z])\\}\\\\"));
    if (const QRegularExpressionMatch m = driveBranch.match(relative); m.hasMatch())
        return m.captured(1).toUpper() + QStringLiteral(":\\") + relative.mid(m.capturedLength());
    return SimulatorFolder + relative;
}
