#include "common/modFileOps.h"
#include "common/modText.h"

#include "common/modErrors.h"
#include "common/modFiles.h"
#include "common/modFilePathParts.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "platform/HostFolder.h"
#include "platform/ResolvedFolder.h"
#include "startup/modGlobals_App.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QByteArray enc(const QString &p)
{
    return QFile::encodeName(p);
}

QString dropBackslash(const QString &path)
{
    QString p = path;
    if (p.endsWith(QLatin1Char('\\')) && !(p.size() == 3 && p.at(1) == QLatin1Char(':')))
        p.chop(1);
    return p;
}

QString hostFolderOf(const QString &hostPath)
{
    const qsizetype slash = hostPath.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : hostPath.left(slash);
}

// What FileOperation_Failure_Get answers.
QString &fileOperationFailure()
{
    static QString text;
    return text;
}

QString programFolder()
{
    return Path_ProgramFolder_Get();
}

QString originalsFolder()
{
    return OriginalsFolder.isEmpty() ? programFolder() + QStringLiteral("Originals\\") : OriginalsFolder;
}

bool isLink(const QString &hostPath)
{
    struct stat st {};
    return ::lstat(enc(hostPath).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Deletes a host file or folder tree. A symbolic link is removed itself, never
// followed. Returns false when anything stayed.
bool hostDeleteTree(const QString &hostPath)
{
    const QByteArray p = enc(hostPath);
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0)
        return errno == ENOENT;
    bool ok = true;
    if (S_ISDIR(st.st_mode)) {
        if (DIR *dir = ::opendir(p.constData())) {
            QList<QByteArray> names;
            while (dirent *e = ::readdir(dir)) {
                if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                    names.append(QByteArray(e->d_name));
            }
            ::closedir(dir);
            for (const QByteArray &n : std::as_const(names))
                ok = hostDeleteTree(hostPath + QLatin1Char('/') + QFile::decodeName(n)) && ok;
        } else {
            ok = false;
        }
        ok = ::rmdir(p.constData()) == 0 && ok;
    } else {
        ok = ::unlink(p.constData()) == 0;
    }
    return ok;
}

// Copies one file; into a folder this copy made, straight to its new name.
bool hostCopyFile(const QString &from, const QString &to, bool freshFolder)
{
    bool taken = false;
    if (freshFolder && HostFile_CopyNew(from, to, nullptr, &taken))
        return true;
    return (!freshFolder || taken) && HostFile_Copy(from, to);
}

// A plain file a tree copy found, copied once the walk has made the folders.
struct FileCopyJob {
    QString from, to;
    bool freshFolder;
};

// Copies the files a tree walk found; every file is tried, false when any
// failed. Each file is copied on its own (it appears whole under its name,
// or not at all), and a copy is mostly the kernel's work: a larger tree is
// copied by a few threads at once, so that work runs on several processors.
bool hostCopyFiles(const QList<FileCopyJob> &jobs)
{
    constexpr qsizetype kFilesPerThread = 16;
    constexpr unsigned kMostThreads = 4;
    const unsigned threads = std::min<unsigned>({kMostThreads, std::max(1u, std::thread::hardware_concurrency()),
                                                 unsigned(jobs.size() / kFilesPerThread) + 1});
    std::atomic<qsizetype> next{0};
    std::atomic<bool> ok{true};
    const auto copyNext = [&] {
        for (qsizetype i = next++; i < jobs.size(); i = next++) {
            const FileCopyJob &job = jobs.at(i);
            try {
                if (!hostCopyFile(job.from, job.to, job.freshFolder))
                    ok = false;
            } catch (...) {
                ok = false; // out of memory: that file is not copied
            }
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(copyNext);
        } catch (const std::system_error &) {
            break; // no more threads: the ones there are copy the rest
        }
    }
    copyNext();
    for (std::thread &helper : helpers)
        helper.join();
    return ok;
}

// Walks a host folder tree for hostCopyTree: makes its folders and gathers
// its plain files into jobs.
bool hostCopyTreeWalk(const QString &from, const QString &to, QSet<QString> &onWalk, bool freshFolder,
                      QList<FileCopyJob> &jobs);

// Copies a host file or folder tree (files keep their last-change times).
// Folder links are copied as folders; a folder already on the walk is
// skipped. The walk makes every folder and lists every source folder before
// the first file is copied, so a tree copied into itself copies what it held
// before, once.
bool hostCopyTree(const QString &from, const QString &to, QSet<QString> &onWalk)
{
    QList<FileCopyJob> jobs;
    const bool walked = hostCopyTreeWalk(from, to, onWalk, false, jobs);
    return hostCopyFiles(jobs) && walked;
}

// freshFolder: to lies in a folder this copy made, so nothing there needs
// replacing.
bool hostCopyTreeWalk(const QString &from, const QString &to, QSet<QString> &onWalk, bool freshFolder,
                      QList<FileCopyJob> &jobs)
{
    const QByteArray src = enc(from);
    struct stat st {};
    if (::stat(src.constData(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode)) {
        jobs.append({from, to, freshFolder});
        return true;
    }
    const QString key = QString::number(quint64(st.st_dev)) + QLatin1Char(':') + QString::number(quint64(st.st_ino));
    if (onWalk.contains(key))
        return true;
    bool fresh = ::mkdir(enc(to).constData(), 0777) == 0;
    if (!fresh && !QFileInfo(to).isDir()) {
        if (!QDir().mkpath(to))
            return false;
        fresh = true;
    }
    // A folder this copy made is never a source: a tree copied into itself
    // copies what it held before, once.
    struct stat made {};
    if (fresh && ::stat(enc(to).constData(), &made) == 0)
        onWalk.insert(QString::number(quint64(made.st_dev)) + QLatin1Char(':') + QString::number(quint64(made.st_ino)));
    DIR *dir = ::opendir(src.constData());
    if (!dir)
        return false;
    // The entries with their kinds, so that plain files need no look-up of their own.
    QList<QPair<QString, bool>> entries; // name, is a plain file
    while (const dirent *e = ::readdir(dir)) {
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        const QString name = QFile::decodeName(n);
        if (HostName_IsListable(name))
            entries.append({name, e->d_type == DT_REG});
    }
    ::closedir(dir);
    onWalk.insert(key);
    bool ok = true;
    for (const auto &[name, plainFile] : std::as_const(entries)) {
        const QString f = from + QLatin1Char('/') + name, t = to + QLatin1Char('/') + name;
        if (plainFile)
            jobs.append({f, t, fresh});
        else
            ok = hostCopyTreeWalk(f, t, onWalk, fresh, jobs) && ok;
    }
    onWalk.remove(key);
    return ok;
}

// Makes a host folder with every missing level, and forgets the cached
// listing of the deepest level that was there before.
bool makeHostFolder(const QString &hostFolder, QString *reason = nullptr)
{
    if (QFileInfo(hostFolder).isDir())
        return true;
    QString existing = hostFolder;
    while (existing.size() > 1 && !QFileInfo(existing).exists())
        existing = hostFolderOf(existing);
    const bool ok = QDir().mkpath(hostFolder) && QFileInfo(hostFolder).isDir();
    Drives_Cache_Invalidate(existing);
    Drives_Cache_Invalidate(hostFolder);
    if (!ok && reason) {
        // The first level that could not be made says why.
        QString level = hostFolder;
        while (level.size() > 1 && !QFileInfo(hostFolderOf(level)).isDir())
            level = hostFolderOf(level);
        if (::mkdir(enc(level).constData(), 0777) != 0)
            *reason = errno == EEXIST ? QStringLiteral("the file '%1' is in the way").arg(level.mid(level.lastIndexOf(QLatin1Char('/')) + 1))
                                      : QString::fromLocal8Bit(std::strerror(errno));
    }
    return ok;
}

// Moves a host file or folder: a rename, or copy and delete across file systems.
bool hostMoveTree(const QString &from, const QString &to)
{
    const HostFileInfo target = HostFile_Info(to);
    if (target.exists && target.isFolder && HostFile_Info(from).isFolder && !HostFile_IsSame(from, to)) {
        // Merge into an existing folder, as the shell does.
        QStringList names;
        HostFolder_Entries_Get(from, names);
        bool ok = true;
        for (const QString &n : std::as_const(names))
            ok = hostMoveTree(from + QLatin1Char('/') + n, to + QLatin1Char('/') + n) && ok;
        if (ok)
            ok = ::rmdir(enc(from).constData()) == 0;
        return ok;
    }
    bool crossDevice = false;
    if (HostFile_Rename(from, to, nullptr, &crossDevice))
        return true;
    if (!crossDevice)
        return false;
    QSet<QString> onWalk;
    if (!hostCopyTree(from, to, onWalk))
        return false;
    return hostDeleteTree(from);
}

// The host path of a new name in an existing folder: the folder resolved, the
// name as given (less trailing dots and blanks).
QString hostNewName(const QString &folderProgramPath, const QString &name)
{
    const QString hostFolder = FilePath_Host(FolderPath_WithBackslash(folderProgramPath));
    if (hostFolder.isEmpty())
        return QString();
    return (hostFolder == QLatin1String("/") ? QString() : hostFolder) + QLatin1Char('/') +
           Name_TrimTrailingDotsBlanks(name);
}

// The file deleteOneFile works on, by its host path.
struct FileOps_DeleteByPath {
    const QString &host;
    HostFileStat stat() const { return HostFile_Stat(host); }
    void writable() const { HostFile_SetReadOnly(host, false); }
    int unlink() const
    {
        if (::unlink(enc(host).constData()) != 0)
            return errno;
        Drives_Cache_Invalidate(host);
        return 0;
    }
};

// The file by its name in a folder held open; the folder tells the listing
// cache when it is flushed.
struct FileOps_DeleteInFolder {
    HostFolder &folder;
    const QString &name;
    // The facts the entry's look-up already read, used for the first look.
    mutable const HostFileStat *known = nullptr;
    HostFileStat stat() const
    {
        if (const HostFileStat *facts = std::exchange(known, nullptr))
            return *facts;
        return HostFolder_StatAt(folder, name);
    }
    void writable() const { HostFolder_SetReadOnlyAt(folder, name, false); }
    int unlink() const { return HostFolder_UnlinkAt(folder, name); }
};

// Deletes one existing host file under the read-only rules of File_Delete.
// True when the entry went (an unlink succeeded), so that nobody need look.
template <class Entry>
bool deleteOneEntry(const QString &programPath, const Entry &entry, int readOnlyMode)
{
    for (;;) {
        const HostFileStat info = entry.stat();
        if (!info.exists || info.isFolder)
            return false; // failure 53, or a folder: nothing to do
        if (info.readOnly) {
            switch (readOnlyMode) {
            case FileDelete_ClearAndDelete:
                break;
            case FileDelete_Ask:
                if (MsgBox(QStringLiteral("The file '") + programPath +
                               QStringLiteral("' is marked as read-only. Delete anyway?"),
                           vbYesNo + vbExclamation + vbDefaultButton2,
                           QStringLiteral("File Is Read-only")) != vbYes)
                    return false;
                break;
            case FileDelete_LeaveAlone:
                return false;
            default: {
                const int answer = Error_Report(
                    nullptr, 75, QStringLiteral("Path/File access error: ") + programPath);
                if (answer == vbRetry)
                    continue;
                return false;
            }
            }
            entry.writable();
            // A second failure is left alone: the file simply stays.
            return entry.unlink() == 0;
        }
        const int err = entry.unlink();
        if (err == 0)
            return true;
        // Not found (53) and an access failure on a file that is not
        // read-only (75: in use, no rights) end quietly.
        if (err == ENOENT || err == EACCES || err == EPERM || err == EBUSY || err == ETXTBSY || err == EROFS)
            return false;
        const int answer = Error_Report(nullptr, 75,
                                        QStringLiteral("Path/File access error: ") + programPath + QStringLiteral(" (") +
                                            QString::fromLocal8Bit(std::strerror(err)) + QLatin1Char(')'));
        if (answer != vbRetry)
            return false;
    }
}

void deleteOneFile(const QString &programPath, const QString &hostPath, int readOnlyMode)
{
    deleteOneEntry(programPath, FileOps_DeleteByPath{hostPath}, readOnlyMode);
}

// True when inner is the same folder as outer or lies below it (canonical host paths).
bool isWithin(const QString &inner, const QString &outer)
{
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    if (inner == outer)
        return true;
    const QString prefix = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
    return inner.startsWith(prefix);
}

QString canonicalOfProgramFolder(const QString &programFolder)
{
    if (programFolder.isEmpty())
        return QString();
    const QString host = FilePath_Host(FolderPath_WithBackslash(programFolder));
    return host.isEmpty() ? QString() : QFileInfo(host).canonicalFilePath();
}

// What a host path stands for: a symbolic link is itself (a link is moved or
// deleted, never what it points to), anything else its canonical form; for a
// missing path the canonical folder it would be made in.
QString identityOf(const QString &hostPath)
{
    QString clean = QDir::cleanPath(hostPath);
    if (clean == QLatin1String("/"))
        return clean;
    const QString folder = hostFolderOf(clean);
    const QString name = clean.mid(clean.lastIndexOf(QLatin1Char('/')) + 1);
    const QFileInfo info(clean);
    if (info.isSymLink() || !info.exists()) {
        const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
        if (canonicalFolder.isEmpty())
            return clean;
        return (canonicalFolder == QLatin1String("/") ? QString() : canonicalFolder) + QLatin1Char('/') + name;
    }
    return info.canonicalFilePath();
}

// A folder that file operations never take away.
struct ProtectedFolder {
    QString host;     // canonical host path (a drive link: the link itself)
    QString what;     // "the root of a drive", "the Wine prefix"...
    bool drive;       // a drive root, the host root, the prefix or its drive links
};

} // namespace

// What a ProtectedFolders_Scope keeps: each list once worked out.
struct ProtectedFoldersKept {
    std::optional<QList<ProtectedFolder>> drives, all;
};

namespace
{

thread_local ProtectedFoldersKept *protectedFoldersKept = nullptr;

QList<ProtectedFolder> protectedFolders_Make(bool drivesOnly);

// drivesOnly: only the drive entries (all that a target is compared with).
QList<ProtectedFolder> protectedFolders(bool drivesOnly)
{
    if (!protectedFoldersKept)
        return protectedFolders_Make(drivesOnly);
    std::optional<QList<ProtectedFolder>> &kept =
        drivesOnly ? protectedFoldersKept->drives : protectedFoldersKept->all;
    if (!kept)
        kept = protectedFolders_Make(drivesOnly);
    return *kept;
}

QList<ProtectedFolder> protectedFolders_Make(bool drivesOnly)
{
    QList<ProtectedFolder> list;
    auto add = [&list](const QString &host, const QString &what, bool drive) {
        if (!host.isEmpty())
            list.append({host, what, drive});
    };
    add(QStringLiteral("/"), QStringLiteral("the root of the host's file system"), true);
    for (const DriveMapEntry &d : Drives_List())
        add(QFileInfo(d.hostRoot).canonicalFilePath(), QStringLiteral("the root of drive ") + d.letter + QLatin1Char(':'), true);
    const QString prefix = QFileInfo(WinePrefix_HostPath_Get()).canonicalFilePath();
    if (!prefix.isEmpty()) {
        add(prefix, QStringLiteral("the Wine prefix"), true);
        const QString devices = prefix + QStringLiteral("/dosdevices");
        add(QFileInfo(devices).canonicalFilePath(), QStringLiteral("the drive list of the Wine prefix"), true);
        // Raw names: "c:" is no name a Windows program may list.
        const QStringList links = QDir(devices).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &l : links)
            add(identityOf(devices + QLatin1Char('/') + l), QStringLiteral("a drive of the Wine prefix"), true);
    }
    if (drivesOnly)
        return list;
    add(canonicalOfProgramFolder(programFolder()), QStringLiteral("the program's folder"), false);
    add(canonicalOfProgramFolder(SimulatorFolder), QStringLiteral("the simulator's folder"), false);
    add(canonicalOfProgramFolder(WindowsFolder_Get()), QStringLiteral("the Windows folder"), false);
    return list;
}

// The program path of a host path for messages (the host path when no drive covers it).
QString shownPath(const QString &hostPath, bool folder)
{
    // A link is named as itself, not as what it points to.
    const QString clean = QDir::cleanPath(hostPath);
    QString p = QFileInfo(clean).isSymLink()
                    ? shownPath(hostFolderOf(clean), true) + clean.mid(clean.lastIndexOf(QLatin1Char('/')) + 1)
                    : ProgramPath_FromHostPath(clean);
    if (p.isEmpty())
        return hostPath;
    if (folder && !p.endsWith(QLatin1Char('\\')))
        p += QLatin1Char('\\');
    return p;
}

// Why a host path must not be deleted or moved away (it is, or holds, a
// protected folder); with asTarget, why nothing may be moved or copied onto
// it (it is a drive root, the host root or the prefix). "" when allowed.
QString protectionOf(const QString &hostPath, bool asTarget)
{
    const QString id = identityOf(hostPath);
    if (id.isEmpty())
        return QString();
    for (const ProtectedFolder &p : protectedFolders(asTarget)) {
        if (asTarget) {
            if (p.drive && id == p.host)
                return QLatin1Char('\'') + shownPath(hostPath, true) + QStringLiteral("' is ") + p.what + QLatin1Char('.');
            continue;
        }
        if (id == p.host)
            return QLatin1Char('\'') + shownPath(hostPath, true) + QStringLiteral("' is ") + p.what + QLatin1Char('.');
        if (isWithin(p.host, id))
            return QLatin1Char('\'') + shownPath(hostPath, true) + QStringLiteral("' holds ") + p.what + QLatin1Char('.');
    }
    return QString();
}

enum class Refused { TakenAway, LandedOn, Copied };

// Tells the user why an operation was refused.
void protectionShow(const QString &reason, Refused how)
{
    const QString consequence = how == Refused::TakenAway ? QStringLiteral(" It cannot be moved, renamed or deleted.")
                                : how == Refused::LandedOn ? QStringLiteral(" Nothing can be moved or copied onto it.")
                                                           : QStringLiteral(" It cannot be copied.");
    MsgBox(reason + consequence, vbOKOnly + vbExclamation, QStringLiteral("Folder Protected"));
}

} // namespace

namespace {

bool copyFailed(const QString &source, const QString &target, const QString &reason)
{
    fileOperationFailure() = QStringLiteral("Could not copy '%1' to '%2'").arg(source, target)
                             + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason) + QLatin1Char('.');
    return false;
}

} // namespace

QString FileOperation_Failure_Get()
{
    return fileOperationFailure();
}

void FileOperation_Failure_Set(const QString &text)
{
    fileOperationFailure() = text;
}

void FileOperation_Failure_Clear()
{
    fileOperationFailure().clear();
}

bool File_Copy(const QString &source, const QString &target)
{
    if (source.isEmpty() || target.isEmpty() || FilePath_HasWildcards(source) || FilePath_HasWildcards(target) ||
        Path_HoldsDeviceName(target))
        return copyFailed(source, target, QStringLiteral("not a name a file can have"));
    const QString from = FilePath_Host(source);
    const QString to = FilePath_Host(target);
    if (from.isEmpty() || to.isEmpty())
        return copyFailed(source, target, QStringLiteral("the path lies on no drive"));
    QString reason;
    const bool ok = HostFile_Copy(from, to, &reason);
    if (!ok)
        return copyFailed(source, target, reason);
    Drives_Cache_Invalidate(to);
    return ok;
}

bool File_Copy_ClearAttributes(const QString &source, const QString &target)
{
    if (!File_Copy(source, target))
        return false;
    HostFile_SetReadOnly(FilePath_Host(target), false);
    return true;
}

bool File_Move(const QString &source, const QString &target)
{
    if (source.isEmpty() || target.isEmpty() || FilePath_HasWildcards(source) || FilePath_HasWildcards(target) ||
        Path_HoldsDeviceName(target))
        return false;
    const QString from = FilePath_Host(source);
    QString to = FilePath_Host(target);
    if (from.isEmpty() || to.isEmpty())
        return false;
    const HostFileInfo src = HostFile_Info(from);
    if (!src.exists || src.isFolder)
        return false;
    if (HostFile_IsSame(from, to)) {
        // Only the letter case differs: rename in place to the name as given.
        QString folder, name;
        FilePath_SplitFolderAndName(target, folder, name);
        to = hostNewName(folder, name);
    } else {
        const HostFileInfo dst = HostFile_Info(to);
        if (dst.exists && dst.isFolder)
            return false;
    }
    bool crossDevice = false;
    QString reason;
    bool ok = HostFile_Rename(from, to, &reason, &crossDevice);
    if (!ok && crossDevice) {
        reason.clear();
        ok = HostFile_Copy(from, to, &reason);
        if (ok)
            ::unlink(enc(from).constData());
    }
    if (!ok)
        fileOperationFailure() = QStringLiteral("Could not move '%1' to '%2'").arg(source, target)
                                 + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason) + QLatin1Char('.');
    if (ok) {
        Drives_Cache_Invalidate(from);
        Drives_Cache_Invalidate(to);
    }
    return ok;
}

bool File_Rename(const QString &folder, const QString &oldName, const QString &newName)
{
    if (oldName == newName)
        return true;
    const QString f = FolderPath_WithBackslash(folder);
    const QString from = FilePath_Host(f + oldName);
    if (from.isEmpty() || oldName.isEmpty() || newName.isEmpty() || Name_IsDeviceName(newName))
        return false;
    const HostFileInfo src = HostFile_Info(from);
    if (!src.exists || src.isFolder)
        return false;
    QString to = FilePath_Host(f + newName);
    if (HostFile_IsSame(from, to))
        to = hostNewName(f, newName);
    else if (HostFile_Info(to).isFolder)
        return false;
    if (to.isEmpty())
        return false;
    bool crossDevice = false;
    const bool ok = HostFile_Rename(from, to, nullptr, &crossDevice);
    if (ok) {
        Drives_Cache_Invalidate(from);
        Drives_Cache_Invalidate(to);
    }
    return ok;
}

void File_Delete(const QString &path, int readOnlyMode)
{
    if (String_Trim(path).isEmpty())
        return;
    QString folder, name;
    FilePath_SplitFolderAndName(path, folder, name);
    if (FilePath_HasWildcards(name)) {
        if (FilePath_HasWildcards(folder))
            return;
        QList<FolderEntry> entries;
        Folder_Entries_Get(folder, name, entries);
        const QString hostFolder = FilePath_Host(FolderPath_WithBackslash(folder));
        for (const FolderEntry &e : std::as_const(entries))
            if (!e.info.isFolder)
                deleteOneFile(FolderPath_WithBackslash(folder) + e.name,
                              (hostFolder == QLatin1String("/") ? QString() : hostFolder) + QLatin1Char('/') + e.name,
                              readOnlyMode);
        return;
    }
    const QString host = FilePath_Host(path);
    if (host.isEmpty())
        return;
    deleteOneFile(path, host, readOnlyMode);
}

void File_Delete_Literal(const QString &path, int readOnlyMode)
{
    if (String_Trim(path).isEmpty())
        return;
    const QString host = FilePath_Host(path);
    if (host.isEmpty())
        return;
    deleteOneFile(path, host, readOnlyMode);
}

void File_Delete_Host(const QString &path, const QString &hostPath, int readOnlyMode)
{
    if (String_Trim(path).isEmpty() || hostPath.isEmpty())
        return;
    deleteOneFile(path, hostPath, readOnlyMode);
}

HostFileStat File_Delete_InFolder(ResolvedFolder *folder, const QString &folderPath, const QString &name,
                                  int readOnlyMode, const ResolvedFolder::Entry *known)
{
    const QString path = FolderPath_WithBackslash(folderPath) + name;
    if (folder && folder->programPath() == FolderPath_WithBackslash(folderPath)) {
        const ResolvedFolder::Entry found = known && !known->name.isEmpty() ? *known : folder->Entry_Find(name);
        if (!found.name.isEmpty()) {
            if (deleteOneEntry(path, FileOps_DeleteInFolder{folder->host(), found.name, &found.facts}, readOnlyMode))
                return HostFileStat(); // gone
            return HostFolder_StatAt(folder->host(), found.name);
        }
    }
    const QString host = HostPath_FromProgramPath(path);
    File_Delete_Host(path, host, readOnlyMode);
    return HostFile_Stat(host);
}

bool File_Delete_KeepingFirstBackup(const QString &path, const QString &backupPath)
{
    if (!File_Exists(path))
        return false;
    if (!File_Exists(backupPath) && (!File_Copy_ClearAttributes(path, backupPath) || !File_Exists(backupPath)))
        return false;
    File_Delete(path, FileDelete_ClearAndDelete);
    return !File_Exists(path);
}

bool File_Timestamp_SetNow(const QString &path)
{
    if (path.isEmpty() || FilePath_HasWildcards(path))
        return false;
    const QString host = FilePath_Host(path);
    const HostFileInfo info = HostFile_Info(host);
    if (!info.exists || info.isFolder || (info.attributes & FileAttr_ReadOnly))
        return false;
    const QDateTime now = QDateTime::currentDateTime();
    return HostFile_SetTimes(host, now, now);
}

bool File_Attributes_Set(const QString &path, int attributes)
{
    const QString host = FilePath_Host(dropBackslash(path));
    if (host.isEmpty() || !HostFile_Info(host).exists)
        return false;
    return HostFile_SetReadOnly(host, attributes & FileAttr_ReadOnly);
}

void File_Remove(const QString &path)
{
    File_Delete(path, FileDelete_ClearAndDelete);
}

QString Folder_Protection_Get(const QString &folder)
{
    const QString host = FilePath_Host(dropBackslash(String_Trim(folder)));
    return host.isEmpty() ? QString() : protectionOf(host, false);
}

bool ShellFileOperation_Run(const QString &from, const QString &to, int operation, int &resultCode)
{
    resultCode = 0;
    MousePointer_Set(11);
    struct Release {
        ~Release() { MousePointer_Set(0); }
    } release;

    if (String_Trim(from).isEmpty())
        return false;
    if ((operation == ShellFileOp_Move || operation == ShellFileOp_Copy) && String_Trim(to).isEmpty())
        return false;
    if (operation < ShellFileOp_Move || operation > ShellFileOp_Delete) {
        resultCode = 120;
        return false;
    }

    // The items: one path, or the matches of a pattern in its folder.
    QStringList sources; // host paths
    QString folder, name;
    const QString fromPath = dropBackslash(from);
    FilePath_SplitFolderAndName(fromPath, folder, name);
    if (FilePath_HasWildcards(name)) {
        QList<FolderEntry> entries;
        Folder_Entries_Get(folder, name, entries);
        const QString hostFolder = FilePath_Host(FolderPath_WithBackslash(folder));
        for (const FolderEntry &e : std::as_const(entries))
            sources.append((hostFolder == QLatin1String("/") ? QString() : hostFolder) + QLatin1Char('/') + e.name);
    } else {
        const QString host = FilePath_Host(fromPath);
        if (host.isEmpty() || (!QFileInfo(host).exists() && !isLink(host))) {
            resultCode = 2; // file not found
            return false;
        }
        sources.append(host);
    }

    // Every item's destination first: nothing is touched when any item is refused.
    struct Item {
        QString source, dest;
    };
    QList<Item> items;
    QString toHost, toPath;
    bool intoFolder = false;
    if (operation != ShellFileOp_Delete) {
        // An existing folder receives the items; otherwise the single item takes the new name.
        toPath = dropBackslash(to);
        toHost = FilePath_Host(toPath);
        if (toHost.isEmpty()) {
            resultCode = 3; // path not found
            return false;
        }
        const HostFileInfo toInfo = HostFile_Info(toHost);
        intoFolder = toInfo.exists && toInfo.isFolder && !(sources.size() == 1 && HostFile_IsSame(sources.first(), toHost));
    }
    for (const QString &s : std::as_const(sources)) {
        QString dest;
        if (operation == ShellFileOp_Delete) {
        } else if (intoFolder || sources.size() > 1) {
            dest = toHost + QLatin1Char('/') + s.mid(s.lastIndexOf(QLatin1Char('/')) + 1);
        } else {
            QString tf, tn;
            FilePath_SplitFolderAndName(toPath, tf, tn);
            dest = HostFile_IsSame(s, toHost) ? hostNewName(tf, tn) : toHost;
        }
        items.append({s, dest});
    }
    for (const Item &item : std::as_const(items)) {
        // A copy reads its source (a whole drive is not copied); a move or a
        // delete takes it away.
        Refused how = operation == ShellFileOp_Copy ? Refused::Copied : Refused::TakenAway;
        QString why = protectionOf(item.source, operation == ShellFileOp_Copy);
        if (why.isEmpty() && !item.dest.isEmpty()) {
            why = protectionOf(item.dest, true);
            how = Refused::LandedOn;
        }
        if (!why.isEmpty()) {
            protectionShow(why, how);
            resultCode = 5; // access denied
            return false;
        }
    }

    bool ok = true;
    for (const Item &item : std::as_const(items)) {
        if (operation == ShellFileOp_Delete) {
            ok = hostDeleteTree(item.source) && ok;
            Drives_Cache_Invalidate(item.source);
            continue;
        }
        makeHostFolder(hostFolderOf(item.dest));
        if (operation == ShellFileOp_Copy) {
            QSet<QString> onWalk;
            ok = hostCopyTree(item.source, item.dest, onWalk) && ok;
        } else {
            ok = hostMoveTree(item.source, item.dest) && ok;
            Drives_Cache_Invalidate(item.source);
        }
        Drives_Cache_Invalidate(item.dest);
    }
    if (!ok)
        resultCode = 1026; // some items were not done
    return ok;
}

bool Folder_Move(const QString &from, QString &to, int &resultCode)
{
    const QString f = dropBackslash(from);
    to = dropBackslash(to);
    return ShellFileOperation_Run(f, to, ShellFileOp_Move, resultCode);
}

bool Folder_Contents_Delete(const QString &folder, bool keepFolder)
{
    QString f = String_Trim(folder);
    if (f.isEmpty() || f.size() < 3)
        return false;
    if (f.endsWith(QLatin1String("*.*")))
        f.chop(3);
    f = FolderPath_WithBackslash(f);
    if (f.size() <= 3 && f.size() >= 2 && f.at(1) == QLatin1Char(':'))
        return false; // a drive root
    const QString host = FilePath_Host(f);
    if (host.isEmpty() || isLink(host))
        return false; // never through a link
    const HostFileInfo info = HostFile_Info(host);
    if (!info.exists || !info.isFolder)
        return false;
    const QString canonical = QFileInfo(host).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    // Drive roots, the prefix, the program and simulator folders and every
    // folder holding one of them stay.
    const QString why = protectionOf(host, false);
    if (!why.isEmpty()) {
        protectionShow(why, Refused::TakenAway);
        return false;
    }

    const QString programCanonical = canonicalOfProgramFolder(programFolder());
    const QString simCanonical = canonicalOfProgramFolder(SimulatorFolder);

    QDir raw(host);
    const bool empty = raw.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
    const bool inside = isWithin(canonical, programCanonical) || isWithin(canonical, simCanonical);
    if (!inside && !empty)
        return false; // elsewhere only an empty folder may go

    bool ok = true;
    const auto all = raw.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &n : all)
        ok = hostDeleteTree(host + QLatin1Char('/') + n) && ok;
    Drives_Cache_Invalidate(host);
    if (!keepFolder)
        ok = Folder_Remove(folder.endsWith(QLatin1String("*.*")) ? f : folder) && ok;
    return ok;
}

bool Folder_Remove(const QString &folder)
{
    const QString p = dropBackslash(String_Trim(folder));
    if (p.isEmpty() || FilePath_HasWildcards(p))
        return false;
    const QString host = FilePath_Host(p);
    if (host.isEmpty() || isLink(host))
        return false;
    // An empty drive folder is still a drive.
    if (!protectionOf(host, true).isEmpty())
        return false;
    if (::rmdir(enc(host).constData()) != 0)
        return false;
    Drives_Cache_Invalidate(host);
    return true;
}

bool Folder_RemoveIfEmpty(const QString &folder)
{
    bool noFiles = false, noSubfolders = false;
    Folder_IsEmpty(folder, noFiles, noSubfolders);
    if (noFiles && noSubfolders)
        return Folder_Remove(folder);
    return false;
}

void Folder_RemoveEmptyUpTo(const QString &folder, const QString &stopFolder)
{
    QStringList parts = FolderPath_WithBackslash(folder).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (qsizetype n = parts.size(); n >= 2; --n) {
        const QString level = parts.mid(0, n).join(QLatin1Char('\\')) + QLatin1Char('\\');
        if (level.compare(stopFolder, Qt::CaseInsensitive) == 0)
            return;
        Folder_RemoveIfEmpty(level);
    }
}

void Folder_RemoveEmptyLevels(const QString &folder)
{
    if (folder.isEmpty())
        return;
    const QString f = FolderPath_WithBackslash(folder);
    const QString stop = originalsFolder();
    for (qsizetype i = f.size() - 1; i >= 0; --i) {
        if (f.at(i) != QLatin1Char('\\'))
            continue;
        const QString level = f.left(i + 1);
        if (level.compare(stop, Qt::CaseInsensitive) == 0)
            return;
        if (level.size() <= 3)
            return; // the drive root
        Folder_Remove(level);
    }
}

bool Folder_CreateAllLevels(const QString &path)
{
    if (path.isEmpty())
        return false;
    const auto refused = [&path](const QString &reason) {
        fileOperationFailure() = QStringLiteral("Could not create the folder '%1': %2.").arg(path, reason);
        return false;
    };
    if (FilePath_HasWildcards(path))
        return refused(QStringLiteral("not a name a folder can have"));
    if (Path_HoldsDeviceName(path)) {
        // The deepest such part is the one below the trusted folders.
        QString device;
        for (const QString &part :
             QString(path).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\')))
            if (Name_IsDeviceName(part))
                device = part;
        return refused(QStringLiteral("'%1' is a name Windows keeps for a device").arg(device.trimmed()));
    }
    const QString host = FilePath_Host(FolderPath_WithBackslash(path));
    if (host.isEmpty())
        return refused(QStringLiteral("the path lies on no drive"));
    QString reason;
    makeHostFolder(host, &reason);
    if (Folder_Exists(FolderPath_WithBackslash(path)))
        return true;
    fileOperationFailure() = QStringLiteral("Could not create the folder '%1'").arg(path)
                             + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason) + QLatin1Char('.');
    return false;
}

bool Folder_Create(const QString &path)
{
    QString cleaned;
    if (!Name_Validate(path, false, cleaned))
        return false;
    return Folder_CreateAllLevels(path);
}

bool Folder_CreateBelow(const QString &folder, const QString &base)
{
    const QString top = Path_AddBackslash(PathText_Trim(base));
    QString path = Path_AddBackslash(folder);
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const bool inside = path.startsWith(top, Qt::CaseInsensitive) &&
                        (path.size() == top.size() || Path_IsUnderFolder(path, top));
    if (top.size() <= 1 || !inside) {
        fileOperationFailure() =
            QStringLiteral("Could not create the folder '%1': it does not lie in '%2'.").arg(path, top);
        return false;
    }
    for (const QString &part : path.mid(top.size()).split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (!Name_IsWindowsName(part)) {
            fileOperationFailure() =
                QStringLiteral("Could not create the folder '%1': '%2' is not a name Windows allows.")
                    .arg(path, part);
            return false;
        }
    }
    return Folder_CreateAllLevels(path);
}

ProtectedFolders_Scope::ProtectedFolders_Scope()
{
    if (!protectedFoldersKept)
        protectedFoldersKept = m_kept = new ProtectedFoldersKept;
}

ProtectedFolders_Scope::~ProtectedFolders_Scope()
{
    if (m_kept) {
        protectedFoldersKept = nullptr;
        delete m_kept;
    }
}
