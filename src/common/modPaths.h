#pragma once

#include <QString>
#include <QStringList>

// Text routines on program paths ("C:\Games\fsx.exe", folders ending in "\"):
// adding and removing the trailing backslash, taking a path apart and building
// paths from parts. They never touch the disk, except Path_IsUnderFolder,
// which also checks the host folder for links that lead out of it.
// Blanks are space characters only; comparisons are exact unless said.

// Trailing and leading backslash.
// An empty path stays empty; a path whose text (trailing blanks ignored) does
// not end with "\" becomes that text + "\"; otherwise it is left as it was.
void Path_AddBackslash_InPlace(QString &path);
QString Path_AddBackslash(const QString &path);
// Removes one trailing "\" (trailing blanks ignored and dropped with it).
void Path_RemoveBackslash(QString &path);
QString Path_WithoutBackslash(const QString &path);
// Removes one leading "\" (leading blanks ignored and dropped with it).
void Path_RemoveLeadingBackslash(QString &path);

// Drive roots. "C:\Games" gives "C:\", "C:" gives "C:\", "C" gives "".
QString Path_GetDriveRoot(const QString &path);
void Path_SplitDrive(const QString &path, QString &root, QString &rest);
bool Path_IsDriveRoot(const QString &path);  // "C:\" yes; "C:" and "C:\x" no
bool Path_HasDriveRoot(const QString &path); // characters 2 and 3 are ":\"

// Taking paths apart.
QString Path_GetFileName(const QString &path);  // after the last "\" (or the drive colon)
QString Path_GetFolder(const QString &path);    // folder with "\"; "" for a bare name
QString File_GetExtension(const QString &path); // in its own case, without the dot
// The last count characters in lower case; "" when the text is shorter.
QString String_Ending_Get(const QString &text, int count = 3);
QString FileName_WithoutExtension_Get(const QString &path);
QString File_GetNameWithoutExtension(const QString &path);
// Parts between the backslashes, trimmed. An empty path leaves the list as it
// was; a path beginning with "\" gives one empty element.
void Path_Split(const QString &path, QStringList &parts);
QStringList Path_Split(const QString &path); // {""} for an empty path
QString Path_GetLastPart(const QString &path);
// last = the last part + "\"; rest = the path without its first part and "\".
void Path_LastFolderAndRest_Get(const QString &path, QString &last, QString &rest);
bool Path_IsSinglePart(const QString &path);
// "Drive", "Folder", "File" or "".
QString Path_Type_Get(const QString &path);
// 0 empty, 1 drive only, 2 drive and folders, 3 drive with a file,
// 4 relative folders, 5 relative folders with a file, 6 file name only.
int Path_Form_Get(const QString &path, bool &hasDotDot);

// True when the path lies strictly below the folder. Both are normalised
// first ("/" read as "\", ".", ".." and empty parts applied, trailing dots and
// blanks dropped, letter case ignored), so "C:\FSX\..\Windows\x" is not under
// "C:\FSX\". When the folder exists on the host, no existing part of the path
// below it may be a link that leads out of it (a dangling link counts as out).
// Use it before writing, copying or deleting at a path built from add-on text.
bool Path_IsUnderFolder(const QString &path, const QString &folder);

// Why Path_IsUnderFolder refuses a path named below an existing folder: a
// link on the way leads out of the folder, leads nowhere, or is part of a
// loop of links. None when the path is under the folder.
enum class PathLinkOut { None, Outside, Dangling, Loop };
PathLinkOut Path_LinkOut_Get(const QString &path, const QString &folder);

// A path the user typed (a folder box, SimPath.txt): one that begins with "/"
// is a host path and becomes a program path; one that does not exist yet
// stays on the drive that stands for "/". Any other text is returned as it is.
QString UserPath_ToProgramPath(const QString &text);

// True when the path is the simulator folder or lies below it.
bool Path_IsInsideSimulatorFolder(const QString &path);

// True when the path is named below the simulator folder but leads out of it
// (a folder on the way is a link to elsewhere): nothing of the simulator's is
// written there. A path named elsewhere, or no simulator folder, gives False.
bool Path_LeadsOutOfSimulatorFolder(const QString &path);

// Building paths.
// Elements below the index go to first, the rest to second, each output with
// a trailing "\". Both stay empty for an index outside 0..size.
void PathParts_SplitAt(const QStringList &parts, int index, QString &first, QString &second);
// "C:\a\b.txt" + "_old" gives "C:\a\b_old.txt"; "C:\a\b" gives "C:\a\b_old.".
QString FileName_InsertSuffix(const QString &path, const QString &suffix);
// The ending with its dot (".bgl"): appended unless the name already ends with
// it (any case); one trailing "." of the name is dropped first.
QString FileName_Extension_Ensure(const QString &name, const QString &ending);

// Helpers shared by the path modules.
QString PathText_Trim(const QString &text);      // spaces at both ends
QString PathText_TrimRight(const QString &text); // spaces at the end
QString PathText_TrimLeft(const QString &text);  // spaces at the start
// Lower case one code unit for one code unit, so positions stay valid.
QString PathText_Lower(const QString &text);
