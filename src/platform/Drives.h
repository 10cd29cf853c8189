#pragma once

#include "platform/HostFiles.h"

#include <QList>
#include <QString>
#include <QStringList>

// The one bridge between program paths ("C:\Folder\file.txt", as the
// simulator under Wine sees them) and host paths ("/home/u/.wine/drive_c/...").
// Every file-system call of the program goes through these functions.
//
// Drives are the one-letter entries ("c:", "z:", ...) of the Wine prefix's
// dosdevices folder ($WINEPREFIX, else ~/.wine). When no entry covers "/",
// "Z:" stands for "/". The map is read on first use and again whenever
// WINEPREFIX changes (or Drives_Reload is called).
//
// Letter case is resolved part by part as Windows does: the exact name when
// it exists, otherwise the first entry of that folder (in NTFS listing order)
// whose name differs only in case. Trailing dots and blanks are dropped from
// every part, "." and ".." are applied, empty parts are skipped. Parts that do
// not exist are kept as given, so a path for a new file maps to the name the
// program chose.
//
// A path that exists as written is answered by one look-up of that host
// path. Otherwise the parts are looked for in cached folder listings: from the
// deepest folder already listed and unchanged that the path names as written,
// else from the deepest folder that exists as written. Only folders at or
// below the deepest one that exists as written are ever listed (a folder
// above it that changed is passed, not read again), and the answer is the
// same either way: the longest start that exists as written is kept as it is.
// A folder that cannot be listed ends the resolution: the parts below it are
// kept as given.
//
// Folder listings used for the resolution are cached. A file operation of the
// program that creates, deletes or renames an entry calls
// Drives_Cache_Invalidate with the host path it changed. Changes made by
// other programs are noticed through the folders' change times: a cached
// listing is read again when its folder's change time or identity differs
// from when it was listed, and a remembered whole-path answer holds only
// while the folder of its last part is unchanged (a folder above it that is
// renamed or replaced takes that folder's path or identity with it).

// Program path to host path. "" when the path has no drive, names an unknown
// drive or is a UNC path. A path beginning with "/" is taken as a host path
// and returned cleaned. A trailing "\" becomes a trailing "/".
QString HostPath_FromProgramPath(const QString &programPath);

// Host path to program path through its canonical form: the longest matching
// drive folder wins, else "Z:" (when "Z:" is "/"). A relative host path is
// taken from the current folder. "" for an empty path or a host path that no
// drive covers. A trailing "/" becomes a trailing "\"; "/" itself is "Z:\".
QString ProgramPath_FromHostPath(const QString &hostPath);

// One drive of the map.
struct DriveMapEntry {
    QChar letter;      // upper case, 'A'..'Z'
    QString hostRoot;  // absolute host folder without trailing "/" ("/" for the root)
    bool exists = false; // the host folder is there
};

// The drives, ordered by letter.
QList<DriveMapEntry> Drives_List();

// Host folder behind a drive letter ('c' or 'C'); "" when there is no such drive.
QString Drive_HostRoot_Get(QChar letter);

// The Wine prefix in use: $WINEPREFIX, else ~/.wine (whether or not it exists).
QString WinePrefix_HostPath_Get();

// Reads the drive map again and forgets every cached listing.
void Drives_Reload();

// Forgets what is cached about a host path: the listing of the folder that
// holds it, the path's own listing and everything cached below it. Call it
// after creating, deleting or renaming a file or folder (for a rename, with
// both the old and the new path).
void Drives_Cache_Invalidate(const QString &hostPath);

// Drives_Cache_Invalidate for entries of one folder that are gone (deleted
// files), in one pass: the folder's canonical form is found once.
void Drives_Cache_InvalidateNames(const QString &hostFolder, const QStringList &names);

// Forgets every cached listing.
void Drives_Cache_Clear();

// Lexical normal form of a program path: "/" read as "\", the drive letter
// upper-cased, "." and empty parts dropped, ".." applied (never above the
// root), trailing dots and blanks removed from each part, a trailing "\" kept.
// A path beginning with "/" is converted from the host first. "" when the
// path has no drive letter.
QString ProgramPath_Normalize(const QString &programPath);

// A name without its trailing dots and blanks ("README_2." -> "README_2").
QString Name_TrimTrailingDotsBlanks(const QString &name);

// NTFS listing order: the upper-cased forms compared code unit by code unit,
// names equal in that form by their exact code units. <0, 0, >0.
int Names_CompareNtfs(const QString &a, const QString &b);

// Sorts names into NTFS listing order.
void Names_SortNtfs(QStringList &names);

// The upper-cased form used for case-insensitive name matching (one code unit
// for one code unit, as the NTFS upper-case table does).
QString Name_UpperNtfs(const QString &name);

// One code unit of that form: surrogates stay as they are; the ASCII letters,
// most of every name, are upper-cased without the table.
inline char16_t Char_UpperNtfs(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') ? char16_t(u - (u'a' - u'A')) : u;
    return c.isSurrogate() ? u : c.toUpper().unicode();
}

// False for host names that a Windows program cannot see: names holding
// \ : * ? " < > | or a control character. Such names are left out of listings.
bool HostName_IsListable(const QString &name);

// The entries of a host folder (names only, "." and ".." left out, unlistable
// names left out), in NTFS listing order. False when the folder cannot be read.
bool HostFolder_Entries_Get(const QString &hostFolder, QStringList &names);

// One entry of a host folder listing with what a walk needs to know of it.
// Links are followed: a link to a folder is a folder, a dangling link does
// not exist.
struct HostFolderEntry {
    QString name;
    bool exists = true;
    bool isFolder = false;
    bool isLink = false; // the entry itself is a symbolic link
};

// As HostFolder_Entries_Get, with each entry's kind. The kind comes from the
// listing itself where the file system gives it, so plain files and folders
// cost no look-up of their own.
bool HostFolder_EntriesWithKinds_Get(const QString &hostFolder, QList<HostFolderEntry> &entries);

// One entry of a host folder with the facts HostFile_Info gives of its path,
// taken when the folder is listed, but the dates: their times are kept as the
// file system gives them, for HostFileTimes_Dates_Set to turn into dates when
// they are asked for.
struct HostFolderFactsEntry {
    QString name;
    HostFileInfo info; // no dates; exists is false for a dangling link
    HostFileTimes times;
};

// As HostFolder_Entries_Get, with each entry's facts (dangling links kept,
// as not existing). Each entry is looked up by its name in the open folder,
// once (a second time only when the listing cannot tell whether it is a link).
bool HostFolder_EntriesWithFacts_Get(const QString &hostFolder, QList<HostFolderFactsEntry> &entries);

// Which folder a listing read: device and inode as HostFile_Stat gives them.
struct HostFolderIdentity {
    quint64 device = 0;
    quint64 inode = 0;
};

// The same, with the identity of the folder the listing read (a link
// followed), taken from the opened folder: a walk that tells folders apart
// needs no look-up of the path of its own. identity is left alone when the
// folder cannot be read.
bool HostFolder_EntriesWithKinds_Get(const QString &hostFolder, QList<HostFolderEntry> &entries,
                                     HostFolderIdentity &identity);

// Which files (every entry that is not a folder) a listing keeps, judged by
// the host name as listed, before it is decoded: a walk that looks for a few
// file names takes no others. Folders are always kept; null keeps every file.
using HostFileNameFilter = bool (*)(const char *hostName);

// As above, keeping only the files keepFile accepts.
bool HostFolder_EntriesWithKinds_Get(const QString &hostFolder, QList<HostFolderEntry> &entries,
                                     HostFolderIdentity &identity, HostFileNameFilter keepFile);

// A folder held open while a walk is below it: the folders under it are
// opened by their names relative to it, so a walk does not look up every
// folder's whole path from the root again.
class HostWalkFolder
{
public:
    // The folder at a host path (a link followed).
    explicit HostWalkFolder(const QString &hostFolder);
    // The entry of an open folder by its listed name (a link followed).
    HostWalkFolder(const HostWalkFolder &parent, const QString &name);
    ~HostWalkFolder();
    HostWalkFolder(const HostWalkFolder &) = delete;
    HostWalkFolder &operator=(const HostWalkFolder &) = delete;

    // As HostFolder_EntriesWithKinds_Get with the identity; false when the
    // folder could not be opened or read.
    bool EntriesWithKinds_Get(QList<HostFolderEntry> &entries, HostFolderIdentity &identity,
                              HostFileNameFilter keepFile = nullptr);

private:
    int m_fd = -1;
    bool m_listed = false;
};
