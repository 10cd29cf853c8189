#pragma once

#include <QString>

// Free names: numbered variants of a file or folder name, and temporary
// files and folders. Program paths in and out.

// The path itself when free, else "folder\name (n).ext" for n = 1..98
// ("notes (1)." for a name without extension); "" when all are taken.
QString File_UniqueName_Get(const QString &path);

// The folder when free (or, with allowEmptyExisting, existing without files),
// else "folder_n" for n = 1..98, with a trailing "\"; "" when all are taken or
// a name of the path is one Windows does not allow (Path_IsWindowsPath: the
// folders of an add-on, a mission's say, keep their own names).
QString Folder_Unique_Get(const QString &folder, bool allowEmptyExisting);

// Creates a new empty file "<first 3 characters of prefix><4 hex digits>.tmp"
// in the folder and returns its path; "" when the folder is missing or no
// name is free.
QString File_TempFile_Create(const QString &folder, const QString &prefix);

// A temporary name that was free a moment ago (the file is created and
// deleted again); "" on failure.
QString File_TempName_Get(const QString &folder, const QString &prefix);

// A free name for a new folder inside the parent, with a trailing "\"; "" when
// the parent is missing or no free name turns up within 4 seconds.
QString TempFolderName_Get(const QString &parent, const QString &prefix);

// Creates a new temporary folder inside the parent and returns it with a
// trailing "\"; "" unless the folder exists afterwards.
QString Folder_Temporary_Create(const QString &parent, const QString &prefix);
