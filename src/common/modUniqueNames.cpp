/*
 * Finds free names by trial: a candidate is tested and, when taken, the next number is tried, up
 * to a fixed limit. Numbered names rest on an existence test alone. Temporary names start in
 * File_TempFile_Create, which claims a name by creating the file; File_TempName_Get deletes that
 * file again, TempFolderName_Get turns the name into a folder path, and Folder_Temporary_Create
 * makes the folder. Along this chain a failure travels up as an empty text.
 */
#include "common/modUniqueNames.h"

#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "platform/Drives.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

QString File_UniqueName_Get(const QString &path)
{
    if (path.isEmpty())
        return QString();
    QString candidate = path;
    for (int n = 1; n <= 99; ++n) {
        if (!File_Exists(candidate))
            return candidate;
        // Built from path and not from the last candidate, so the numbers do not pile up: "a.txt",
        // "a (1).txt", "a (2).txt". The name built in pass 99 is not tested, which makes 98 the
        // last number.
        candidate = Path_GetFolder(path) + FileName_WithoutExtension_Get(path) + QStringLiteral(" (") + QString::number(n)
                    + QStringLiteral(").") + File_GetExtension(path);
    }
    return QString();
}

QString Folder_Unique_Get(const QString &folder, bool allowEmptyExisting)
{
    if (folder.isEmpty() || !Path_IsWindowsPath(folder))
        return QString();
    QString candidate = folder;
    for (int n = 1; n <= 99; ++n) {
        if (!Folder_Exists(candidate))
            return Path_AddBackslash(candidate);
        if (allowEmptyExisting) {
            bool noFiles = false, noSubfolders = false;
            Folder_IsEmpty(Path_AddBackslash(candidate), noFiles, noSubfolders);
            // Subfolders are not considered: a folder that holds nothing but subfolders still
            // counts as usable.
            if (noFiles)
                return Path_AddBackslash(candidate);
        }
        candidate = Path_WithoutBackslash(folder) + QLatin1Char('_') + QString::number(n);
    }
    return QString();
}

QString File_TempFile_Create(const QString &folder, const QString &prefix)
{
    const QString programFolder = Path_AddBackslash(folder);
    if (programFolder.isEmpty() || !Folder_Exists(programFolder))
        return QString();
    const QString stem = prefix.left(3);
    // Like the system service: start somewhere and count up until a name is free.
    const quint32 start = QRandomGenerator::global()->bounded(0x10000u);
    for (quint32 i = 0; i < 0x10000u; ++i) {
        // The mask wraps the count, so the 0x10000 tries visit each 16-bit value once. After
        // 0xFFFF comes 0, which is skipped, then 1.
        const quint32 unique = (start + i) & 0xFFFFu;
        if (unique == 0)
            continue;
        const QString name = stem + QStringLiteral("%1").arg(unique, 4, 16, QLatin1Char('0')).toUpper() + QStringLiteral(".tmp");
        const QString programPath = programFolder + name;
        const QString host = HostPath_FromProgramPath(programPath); // finds a name taken in other letter case
        if (host.isEmpty())
            return QString();
        // O_EXCL makes the test and the creation one step, so two programs cannot both create the
        // same name. EEXIST leads to the next number; other errors, such as a folder without write
        // permission, end the search.
        const int fd = ::open(QFile::encodeName(host).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return QString();
        }
        ::close(fd);
        Drives_Cache_Invalidate(host);
        return programFolder + QFileInfo(host).fileName();
    }
    return QString();
}

QString File_TempName_Get(const QString &folder, const QString &prefix)
{
    const QString path = File_TempFile_Create(folder, prefix);
    if (path.isEmpty())
        return QString();
    File_Delete(path, FileDelete_ClearAndDelete);
    return path;
}

QString TempFolderName_Get(const QString &parent, const QString &prefix)
{
    if (!Folder_Exists(parent))
        return QString();
    // The names come from a counter over the folder's entries, so no pause
    // between tries is needed to get a different one.
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    QString name = Path_AddBackslash(File_TempName_Get(parent, prefix));
    // An empty name means failure and ends the loop; this relies on Path_AddBackslash leaving an
    // empty text empty.
    while (!name.isEmpty() && Folder_Exists(name)) {
        if (QDateTime::currentMSecsSinceEpoch() - started > 4000)
            return QString();
        name = Path_AddBackslash(File_TempName_Get(parent, prefix));
    }
    return name;
}

QString Folder_Temporary_Create(const QString &parent, const QString &prefix)
{
    if (!Folder_Exists(parent))
        return QString();
    const QString name = TempFolderName_Get(parent, prefix);
    if (name.isEmpty())
        return QString();
    Folder_Create(name);
    return Folder_Exists(name) ? Path_AddBackslash(name) : QString();
}
