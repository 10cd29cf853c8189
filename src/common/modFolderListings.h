#pragma once

#include "common/modFiles.h"

#include <QHash>
#include <QList>
#include <QString>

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

// One folder read whole: every entry (dangling links left out) in listing order.
struct FolderListing {
    bool ok = false; // False when the folder could not be read
    QList<FolderEntry> entries;
    QHash<QString, qsizetype> byName; // exact host name -> index in entries
};

// True while a scope is open on this thread.
bool FolderListings_Active();

// The listing kept for a folder (program path ending with "\"), found by the
// spelling it was asked with before, else by its host path; nullptr when none
// is kept or no scope is open.
std::shared_ptr<const FolderListing> FolderListings_Find(const QString &programFolder,
                                                        const QString &hostFolder = QString());
// Keeps a listing under the program spelling and the host path it was read
// for (nothing without an open scope).
void FolderListings_Keep(const QString &programFolder, const QString &hostFolder,
                         const std::shared_ptr<const FolderListing> &listing);
// The facts of a file or folder whose folder's listing is kept under this
// spelling, when the listing holds its name exactly; False when the kept
// listings cannot tell (the caller then asks the disk).
bool FolderListings_Info(const QString &programPath, HostFileInfo &info);
