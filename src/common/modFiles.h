#pragma once

#include "platform/HostFiles.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class CFileSystem_File;
class CFileSystem_Folder;

// Questions to the file system that change nothing: existence, listings,
// sizes, dates and times, drives and special folders. Every path is a
// program path ("C:\Folder\", folders with a trailing "\"); the host file
// system is reached only through platform/Drives.h. Listings come in NTFS
// listing order.

// Existence.
bool File_Exists(const QString &path);   // a file, a folder given without "\", or a pattern with a match
bool Folder_Exists(const QString &path); // a folder; a drive root asks the drive list
bool Drive_Exists(const QString &driveRoot); // "C:\" form, letter case ignored

// "*" any run, "?" one character, "*.*" every name; letter case ignored.
bool FileName_MatchesPattern(const QString &name, const QString &pattern);

// One entry of a folder listing.
struct FolderEntry {
    QString name;
    HostFileInfo info; // of the dates, those the listing was asked for
    HostFileTimes times; // the times read with the facts, for the other dates (known when kept)
};
// The entries of a folder whose names match the pattern ("*.*" for all), in
// listing order. False when the folder cannot be read. dates names the dates
// (HostFileDateBits) set in each entry's facts; turning a time into a date
// costs a local-time conversion, so a caller that needs none asks for none.
bool Folder_Entries_Get(const QString &folder, const QString &pattern, QList<FolderEntry> &entries,
                        int dates = HostDate_All);
// An entry's last write: its date when set, else from the times it was
// listed with; invalid when it has neither.
QDateTime FolderEntry_LastWrite(const FolderEntry &entry);

// Listings. They append to the caller's list (a list holding one empty
// element gets its first item there) and ignore file-system errors.
void Folder_Files_Get(QString &folder, QStringList &files, bool addSizes, double &totalSize);
void Folder_Files_GetByPattern(QString &folder, QStringList &files, QString &pattern);
void Folder_Subfolders_Get(QString &folder, QStringList &subfolders, bool thisLevelOnly);
// A subfolder walk knows each folder by where it truly lies on the host, so
// that a link back up the tree is skipped. The walk's top ("" when it cannot
// be found), and a listed subfolder's: one that is no link lies where its
// listed name says; a link is followed.
// A host folder joined with a name below it ("/" added unless the folder ends so).
QString HostPath_Join(const QString &hostFolder, const QString &name);
QString FolderWalk_CanonicalTop(const QString &folder);
QString FolderWalk_CanonicalChild(const QString &canonical, const FolderEntry &entry, const QString &child);
void File_GetAll(QString &folder, std::unique_ptr<CFileSystem_Folder> &folderObject);
bool File_FindInFolderTree(const QString &fileName, const QString &folder, bool recurse, QStringList &found);
void Folder_IsEmpty(const QString &folder, bool &noFiles, bool &noSubfolders);
void Drives_Get(QStringList &list); // "C:\", "Z:\", ... in letter order
QString DriveFolder_Remembered_Get(const QString &drive, const QStringList &remembered);
void DriveFolder_Remembered_Set(const QString &folder, QStringList &remembered);

// Sizes, dates and times. Dates are local time at whole seconds.
double Size64_FromParts(quint32 high, quint32 low);
bool File_GetDateTimeAndSize(const QString &path, QDateTime &dateTime, qint64 &size);
bool FileDateSize_AreEqual(const QDateTime &dateTime1, qint64 size1, const QDateTime &dateTime2, qint64 size2);
bool File_SizeOrDateDiffers(const QString &path, qint64 size, const QDateTime &dateTime); // True for a missing file
int FileSystemFiles_CompareDate(const CFileSystem_File &file1, const CFileSystem_File &file2);
bool File_Times_Get(const QString &path, QDateTime &created, QDateTime &lastAccess, QDateTime &lastWrite);
bool File_CreationTime_Get(const QString &path, QDateTime &created);
// The Windows attributes of a file or folder (see platform/HostFiles.h); -1 when missing.
int File_Attributes_Get(const QString &path);

// Folders of the system and the program.
QString SpecialFolder_Path_Get(int csidl); // 5 documents, 26 application data, 35 common application data
QString WindowsFolder_Get();
QString SystemFolder_Get();
QString Program_Folder_Get();
QString Folder_DeepestExisting_Get(const QString &path, QString *defaultFolder = nullptr);

// Program path helpers shared by the file routines.
QString FilePath_Host(const QString &programPath); // host path, trailing separator dropped
bool FilePath_HasWildcards(const QString &path);
