#pragma once

#include "platform/HostFiles.h"
#include "platform/ResolvedFolder.h"

#include <QString>


// Routines that change the file system: copy, move, rename and delete files;
// move folders and delete their contents; create and remove folders. Program
// paths in; the host is reached through platform/Drives.h. As on Windows, a
// read-only file (owner's write bit clear) is not deleted, overwritten or
// renamed onto without the caller's say, every copy keeps the source's
// last-change time, and nothing replaces a target before the new content is
// complete (a copy is written beside the target and renamed over it).

// Read-only modes of File_Delete.
enum FileDeleteReadOnlyMode : int {
    FileDelete_ClearAndDelete = 0, // clear the read-only mark and delete
    FileDelete_Ask = 1,            // ask first
    FileDelete_LeaveAlone = 2,     // leave a read-only file
};

// Shell file operations of ShellFileOperation_Run.
enum ShellFileOperation : int { ShellFileOp_Move = 1, ShellFileOp_Copy = 2, ShellFileOp_Delete = 3 };

// A new name that Windows keeps for a device (Path_HoldsDeviceName) is never
// made: copying, moving or renaming onto one and creating such a folder fail.
bool File_Copy(const QString &source, const QString &target); // replaces an existing target
// Why the last failed File_Copy or File_Move failed, in words for the user
// ("Could not copy 'A' to 'B': No space left on device."), "" when none
// failed since the last clear. A run that reports per file clears it before
// each file and adds it to that file's failure line.
QString FileOperation_Failure_Get();
void FileOperation_Failure_Set(const QString &text);
void FileOperation_Failure_Clear();
bool File_Copy_ClearAttributes(const QString &source, const QString &target);
bool File_Move(const QString &source, const QString &target);
bool File_Rename(const QString &folder, const QString &oldName, const QString &newName);
// Deletes every file the path names (wildcards allowed in the name).
void File_Delete(const QString &path, int readOnlyMode);
// Deletes the one file the path names, under the same read-only rules; "*"
// and "?" are part of the name. For names read from the database, a journal
// or an add-on, where a pattern would reach other files.
void File_Delete_Literal(const QString &path, int readOnlyMode);
// Deletes the one file of that name, whose host path the caller has resolved
// (HostPath_FromProgramPath), under the same read-only rules; "*" and "?"
// are part of the name.
void File_Delete_Host(const QString &path, const QString &hostPath, int readOnlyMode);
// Deletes the file name names in folderPath under File_Delete_Host's rules
// and answers the facts of the entry it led to, afterwards. Through the
// folder held open when it is that folder (many files of one folder in a
// row), else by the whole path; folder may be nullptr. known (optional) is
// what folder->Entry_Find(name) gave moments before, when it found the entry:
// it stands in for a second look-up.
HostFileStat File_Delete_InFolder(ResolvedFolder *folder, const QString &folderPath, const QString &name,
                                  int readOnlyMode, const ResolvedFolder::Entry *known = nullptr);
// Deletes one file, keeping it first as backupPath unless a backup is there
// already: the first file ever deleted there stays the backup. Nothing is
// deleted when the backup cannot be made. True when the file is gone and the
// backup exists.
bool File_Delete_KeepingFirstBackup(const QString &path, const QString &backupPath);
bool File_Timestamp_SetNow(const QString &path);
// Sets the attributes of a file or folder: 0 normal, 1 read-only.
bool File_Attributes_Set(const QString &path, int attributes);
// Deletes a file as given, clearing a read-only mark; every error is ignored.
void File_Remove(const QString &path);

// Why a folder must never be deleted, moved or renamed, "" when it may: it is
// a drive root (any drive of the prefix, "Z:\" included), the host's root,
// the Wine prefix, its drive list or one of its drives, the program folder,
// the simulator folder or the Windows folder, or it holds one of them. The
// text names the folder.
QString Folder_Protection_Get(const QString &folder);

struct ProtectedFoldersKept;
// While one lives on a thread, the folders named above are worked out once
// (drive links resolved, the prefix's drive list read) for every check made
// on that thread: for a step that removes many folders in a row. Scopes
// nest; the outermost one keeps the lists.
class ProtectedFolders_Scope
{
  public:
    ProtectedFolders_Scope();
    ~ProtectedFolders_Scope();
    ProtectedFolders_Scope(const ProtectedFolders_Scope &) = delete;
    ProtectedFolders_Scope &operator=(const ProtectedFolders_Scope &) = delete;

  private:
    ProtectedFoldersKept *m_kept = nullptr;
};

// Moves (1), copies (2) or deletes (3) files and folders without questions,
// replacing existing files. from may name a file, a folder or a pattern in a
// folder; to is a folder that receives the items when it exists, else the new
// path of a single item. True when every item was done. resultCode is 0 on
// success, else a failure number. Refused as a whole, with a message and
// result code 5, when an item to move or delete is protected
// (Folder_Protection_Get) or an item would land on a drive root, the host's
// root or the prefix; a copy may read a protected folder but not a drive root.
bool ShellFileOperation_Run(const QString &from, const QString &to, int operation, int &resultCode);
bool Folder_Move(const QString &from, QString &to, int &resultCode);

// Deletes everything inside a folder (and the folder itself unless
// keepFolder), never through a symbolic link. Refused with a message for a
// protected folder (Folder_Protection_Get); outside the program and simulator
// folders only an empty folder is removed. True when the work was done.
bool Folder_Contents_Delete(const QString &folder, bool keepFolder);
bool Folder_Remove(const QString &folder); // an empty folder only, never a drive's
bool Folder_RemoveIfEmpty(const QString &folder);
void Folder_RemoveEmptyUpTo(const QString &folder, const QString &stopFolder);
void Folder_RemoveEmptyLevels(const QString &folder);
// True when the whole path exists as a folder afterwards.
bool Folder_CreateAllLevels(const QString &path);
bool Folder_Create(const QString &path);
// Makes a folder whose part below base comes from an add-on or from the disk
// (a stored file's subfolder, the folder a page's link names): it must lie
// under base, and each of its names there must be one Windows allows
// (Name_IsWindowsName), however many other characters it holds. base is a
// folder of the program's own and is not judged. True when it exists after.
bool Folder_CreateBelow(const QString &folder, const QString &base);
