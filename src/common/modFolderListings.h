#pragma once

#include "common/modFiles.h"
#include "platform/TextFile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// Read-only work that lists the same folders again and again in one run (the
// import gathering walks the aircraft folders and then collects each
// aircraft's files from the same folders) opens a FolderListings_Scope. While
// one is open on this thread, every folder listing that Folder_Entries_Get
// reads is kept, and later listings of that folder and the facts of the files
// in it (File_Exists, File_GetDateTimeAndSize) are answered from what was
// read. Whatever makes the drives layer forget something (every create,
// delete or rename of the program, a listing the drives layer finds changed)
// drops all that was kept; a change another program makes in a folder that
// was listed is seen by the next run. Scopes nest; the outermost one drops
// everything when it closes.
class FolderListings_Scope
{
public:
    FolderListings_Scope();
    ~FolderListings_Scope();
    FolderListings_Scope(const FolderListings_Scope &) = delete;
    FolderListings_Scope &operator=(const FolderListings_Scope &) = delete;
};

// One folder read whole: every entry (dangling links left out) in listing order,
// with the facts read when it was listed. The dates are not made then: each
// entry keeps its times, and a date is made from them when it is asked for.
struct FolderListing {
    bool ok = false;    // False when the folder could not be read
    QString hostFolder; // the host path it was read from, without a trailing "/"
    QList<FolderEntry> entries; // no dates set, times known

    // Adds an entry read from the folder (a dangling link only to the indexes).
    void Add(const FolderEntry &entry);
    // The entry a program name resolves to, as the drives layer resolves it:
    // the exact name, else the first that differs only in letter case.
    // dangling, when given, says whether the name resolves to a dangling link
    // (for which there is no entry).
    const FolderEntry *Find(const QString &name, bool *dangling = nullptr) const;

private:
    void index(const QString &name, qsizetype at);

    // A small folder without dangling links is searched entry by entry; the
    // indexes are made only for the others.
    bool m_indexed = false;
    QHash<QString, qsizetype> m_byName;  // exact host name -> index in entries (-1: a dangling link)
    QHash<QString, qsizetype> m_byUpper; // Name_UpperNtfs form -> first such index
};

// True while a scope is open on this thread.
bool FolderListings_Active();

// The listing kept for a folder (program path ending with ""): under the
// spelling it was asked with before, else under its host path, else through
// the kept listing of its parent folder; nullptr when none is kept or no
// scope is open.
std::shared_ptr<const FolderListing> FolderListings_Find(const QString &programFolder,
                                                        const QString &hostFolder = QString());
// As FolderListings_Find without a host path, for a folder about to be read
// when none is kept: hostFolder then receives the host path the kept listing
// of its parent places it at (the one the drives layer resolves it to when
// that listing was read), else "".
std::shared_ptr<const FolderListing> FolderListings_FindForRead(const QString &programFolder, QString &hostFolder);
// Keeps a listing under the program spelling it was read for (nothing
// without an open scope).
void FolderListings_Keep(const QString &programFolder, const std::shared_ptr<const FolderListing> &listing);
// Looks a name up in the kept listing of a program folder ("...\"): True
// when the kept listings can tell, found then saying whether the name is
// there and entry holding it (no dates set: see FolderEntry_LastWrite).
bool FolderListings_Entry(const QString &programFolder, const QString &name, bool &found, FolderEntry &entry);
// What one part of a path is, for the link checks of a run: found says
// whether it is there, isLink whether it is a symbolic link itself. Answered
// from the kept listing of its folder, else looked up once on the host and
// kept like a listing. False without an open scope and for names the drives
// layer would trim (the caller then asks the disk).
bool FolderListings_PartKind(const QString &programFolder, const QString &name, bool &found, bool &isLink);
// The canonical host path of a program folder (as QFileInfo gives it), for
// walks that skip folders met again through links: a folder that stands as a
// plain folder (no link) in the kept listing of its parent lies below its
// parent's canonical path; any other is resolved on the host once per run.
// "" without an open scope (or when the folder does not exist).
QString FolderListings_CanonicalHost(const QString &programFolder);
// The facts of a file or folder whose folder's listing is kept (a path that
// is not there in any letter case gets facts that say so), as they were when
// it was listed, with the dates named by dates (HostFileDateBits) set; False
// when the kept listings cannot tell (the caller then asks the disk).
bool FolderListings_Info(const QString &programPath, HostFileInfo &info, int dates = HostDate_All);
// Tells the run that a path looked up on the disk is not there. The folders
// above it are looked up once each (up to the first that is there), and
// every later path below a folder that is not there (or is no folder) is
// answered by FolderListings_Info without the disk: a list of many areas
// whose common folder is gone costs one look-up, not one per area.
void FolderListings_Missing_Note(const QString &programPath);

// The host path a program path resolves to (as the drives layer resolves it)
// when its folder's listing is kept: True when the kept listings can tell,
// found then saying whether the name is there at all.
bool FolderListings_HostPath(const QString &programPath, QString &hostPath, bool &found);

class ProfileSnapshot;

// A profile file read whole during a run, kept like the listings (dropped
// with them, and when the program writes any text file).
struct KeptProfileFile {
    quint64 writes = 0; // the program's text-file writes when it was read
    QStringList lines;
    TextFileFormat format;
    // Made when a second key is read (or the whole file is parsed): a file
    // read for one key is searched line by line instead.
    std::shared_ptr<const ProfileSnapshot> index;
    int keyReads = 0;
};
// TextFile_ReadLines with the run's memory: inside a scope, a file read before
// answers from what was read (kept receives the kept read), a file that the
// kept listing of its folder does not hold is not there, and one it holds is
// read from the host path found there and kept. Outside a scope it is
// TextFile_ReadLines.
bool FolderListings_ReadLines(const QString &programPath, QStringList &lines, TextFileFormat *format = nullptr,
                              KeptProfileFile **kept = nullptr);
// The kept read of a configuration file (its program path as asked), or
// nullptr; nothing is kept without an open scope.
KeptProfileFile *FolderListings_ProfileFile(const QString &programPath);
// Lets the kept read of a file go, for a run that will not read it again: its
// memory then serves the rest of the run (a later read goes to the disk).
void FolderListings_ProfileFile_Drop(const QString &programPath);
KeptProfileFile *FolderListings_KeepProfileFile(const QString &programPath, const QStringList &lines,
                                                const TextFileFormat &format);
