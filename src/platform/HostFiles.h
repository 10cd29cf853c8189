#pragma once

#include <QDateTime>
#include <QString>

// Host file facts in the terms a Windows program expects (attributes, times,
// sizes), and the few host file operations the file routines build on. All
// paths here are host paths; the program reaches them through the file
// routines of common/, which map program paths through platform/Drives.h.

// Windows attribute bits.
enum FileAttributeBits : int {
    FileAttr_ReadOnly = 1,
    FileAttr_Hidden = 2,
    FileAttr_System = 4,
    FileAttr_Directory = 16,
    FileAttr_Archive = 32,
};

struct HostFileInfo {
    bool exists = false;
    bool isFolder = false;
    bool isSymLink = false; // the path itself is a symbolic link (facts are its target's)
    int attributes = 0;     // see HostFile_Attributes
    qint64 size = 0;
    QDateTime lastWrite;  // local time
    QDateTime lastAccess; // local time
    QDateTime created;    // birth time where the file system keeps it, else the last write
    quint64 device = 0;
    quint64 inode = 0;
};


// A file's times as the file system keeps them, for a caller that keeps the
// facts of many files and turns into dates only the times it is asked for
// (each date costs a local-time conversion).
struct HostFileTimes {
    qint64 writeSec = 0;
    qint64 writeNsec = 0;
    qint64 accessSec = 0;
    qint64 accessNsec = 0;
    qint64 birthSec = 0;
    qint64 birthNsec = 0;
    bool hasBirth = false; // else the creation date is the last write's
    bool known = false;    // False when nothing was read into these
};

// Which dates of HostFileInfo are asked for.
enum HostFileDateBits : int {
    HostDate_LastWrite = 1,
    HostDate_LastAccess = 2,
    HostDate_Created = 4,
    HostDate_All = 7,
};

// Sets the dates named by which (HostFileDateBits) in info from the times,
// as HostFile_Info sets them.
void HostFileTimes_Dates_Set(const HostFileTimes &times, int which, HostFileInfo &info);

// Facts about a host path, following symbolic links. exists is false for a
// missing path or a dangling link. Only the dates named by dates are set (the
// others stay unset); times, when given, receives the times of them all.
HostFileInfo HostFile_Info(const QString &hostPath, int dates = HostDate_All, HostFileTimes *times = nullptr);

// The facts of HostFile_Info that a file's identity and a delete need, from
// one system call: no times converted to local time, no test for a link.
struct HostFileStat {
    bool exists = false;
    bool isFolder = false;
    bool readOnly = false;  // FileAttr_ReadOnly of HostFile_Info
    qint64 size = 0;        // 0 for a folder
    qint64 lastWriteMs = 0; // HostFile_Info's lastWrite in milliseconds since the epoch
    quint64 device = 0;
    quint64 inode = 0;
};
HostFileStat HostFile_Stat(const QString &hostPath);

// Windows attributes from the file's mode (never access(), which says yes to
// root): read-only = the owner's write bit is clear; hidden = the name begins
// with "."; archive = every file, no folder; system = never; a folder carries
// 16 plus its read-only and hidden bits. -1 when the path does not exist.
int HostFile_Attributes(const QString &hostPath);

// True when the owner's write bit is clear (an existing path only).
bool HostFile_IsReadOnly(const QString &hostPath);

// Sets or clears read-only (the owner's write bit). "Normal" sets it.
bool HostFile_SetReadOnly(const QString &hostPath, bool readOnly);

// Sets the last write and last access times (an invalid value keeps that time).
bool HostFile_SetTimes(const QString &hostPath, const QDateTime &lastWrite, const QDateTime &lastAccess);

// True when both paths name the same existing file or folder (same device and
// inode), as a case-only rename does once letter case is resolved.
bool HostFile_IsSame(const QString &hostPathA, const QString &hostPathB);

// Copies a file's content to a new file beside the target and renames it over
// the target, so that a failure leaves an existing target as it was. The new
// file gets the source's mode bits and last-change time. A read-only target
// or a target that is a folder is refused. error receives a short reason.
bool HostFile_Copy(const QString &sourceHost, const QString &targetHost, QString *error = nullptr);

// Copies a file to a name that is not taken: the new file appears under it
// whole, with the source's mode bits and last-change time, or not at all.
// Fails, replacing nothing, with targetExists set when the name is taken
// (callers then use HostFile_Copy).
bool HostFile_CopyNew(const QString &sourceHost, const QString &targetHost, QString *error = nullptr,
                      bool *targetExists = nullptr);

// Renames a file or folder; an existing target file is replaced unless it is
// read-only (refused as on Windows). A rename across file systems fails with
// crossDevice set, so that callers copy instead.
bool HostFile_Rename(const QString &fromHost, const QString &toHost, QString *error = nullptr,
                     bool *crossDevice = nullptr);

// The file-system type of the file system holding a host path ("ext4",
// "iso9660", "nfs"...), "" when unknown.
QString HostFile_FileSystemType(const QString &hostPath);
