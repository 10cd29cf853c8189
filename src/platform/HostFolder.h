#pragma once

#include "platform/HostFiles.h"

#include <QString>
#include <QStringList>

// Whether the entry exists (a link counting, as lstat answers) and the facts
// HostFolder_StatAt would give, mostly from one look-up: only a link is
// looked at twice.
class HostUnlinkRelease;

struct HostEntryLook {
    bool exists = false;
    HostFileStat facts;
};

// A host folder held open, so that many entries of one folder are looked at
// and deleted by their names alone: the folder's path is walked once, not
// once per entry. A name here is one entry of the folder: an empty name, "."
// "..", or a name holding "/" is refused (it does not exist, it is not
// deleted).
//
// The listing cache of platform/Drives.h hears of the entries deleted
// through the folder once, when the folder is closed or Changes_Flush is
// called, rather than once per entry.
class HostFolder
{
public:
    HostFolder() = default;
    // Opens the folder; isOpen() tells whether it could be.
    explicit HostFolder(const QString &hostPath);
    ~HostFolder();
    HostFolder(const HostFolder &) = delete;
    HostFolder &operator=(const HostFolder &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // The folder's host path as opened, without a trailing "/".
    const QString &hostPath() const { return m_hostPath; }
    // Tells the listing cache of the entries deleted so far.
    void Changes_Flush();
    // Files deleted through the folder from now on are freed on release's
    // thread (see HostUnlinkRelease); null: by the unlink itself. The
    // release must outlive its use here.
    void UnlinkRelease_Set(HostUnlinkRelease *release) { m_release = release; }

private:
    friend HostFileStat HostFolder_StatAt(const HostFolder &folder, const QString &name);
    friend HostEntryLook HostFolder_LookAt(const HostFolder &folder, const QString &name);
    friend int HostFolder_UnlinkAt(HostFolder &folder, const QString &name);
    friend bool HostFolder_SetReadOnlyAt(const HostFolder &folder, const QString &name, bool readOnly);

    int m_fd = -1;
    QString m_hostPath;
    QStringList m_deleted; // names not yet told to the listing cache
    HostUnlinkRelease *m_release = nullptr;
};

// HostFile_Stat of the folder's entry (links followed).
HostFileStat HostFolder_StatAt(const HostFolder &folder, const QString &name);
// The entry's existence and facts together (see HostEntryLook).
HostEntryLook HostFolder_LookAt(const HostFolder &folder, const QString &name);
// Deletes the entry (never a folder): 0 when it went, else the errno value.
int HostFolder_UnlinkAt(HostFolder &folder, const QString &name);
// HostFile_SetReadOnly of the folder's entry.
bool HostFolder_SetReadOnlyAt(const HostFolder &folder, const QString &name, bool readOnly);

// What HostFile_Stat and HostFile_SetReadOnly do, for a path taken from an
// open folder's descriptor (AT_FDCWD: the working folder): the path and the
// folder forms share them.
HostFileStat HostStat_Read(int dirFd, const char *path);
bool HostMode_SetReadOnly(int dirFd, const char *path, bool readOnly);
// What HostFile_Info reads, shared the same way: every fact but the dates,
// whose times go to times, and but the hidden bit, which the caller adds from
// the name. link says whether the path itself is a symbolic link when the
// caller knows (0 no, 1 yes; -1 unknown: it is looked up). False, info and
// times left as they were, when the path does not exist or is a dangling link.
bool HostInfo_Read(int dirFd, const char *path, int link, HostFileInfo &info, HostFileTimes &times);
