#pragma once

#include <QString>

// Checks of names and paths that a user typed or an add-on supplied, and the
// long and short forms of a path.

// Checks a name (isName True) or a path (False) against the allowed
// characters (letters A-Z in any case, digits, space, !#$%&'()-@^_`{}~.,
// and the German umlauts and sharp s; in path mode "\" and the drive colon at
// position 2). cleaned gets the text trimmed, with "/" read as "\", without
// the characters that are not allowed. True when nothing had to be removed.
// An empty or all-blank text is valid and leaves cleaned as it was.
// In path mode only the part below a folder the program derived from the
// host is judged: the program folder, the simulator folder, the user's home
// and Wine user folders, and folders added with Name_Validate_TrustedFolder_Add
// (the longest that begins the path counts).
//
// A part that Windows keeps for a device (Name_IsDeviceName) is refused too:
// cleaned then gets "_" after its stem ("CON.txt" -> "CON_.txt").
bool Name_Validate(const QString &text, bool isName, QString &cleaned);
bool Name_IsValid(const QString &name);

// The rule for a name that comes from an add-on or from the disk (a file or
// folder an add-on holds or a configuration file or page names): True when
// Windows allows it as it stands. Refused: "", "." and "..", a name holding
// \ / : * ? " < > | or a control character, a device name (CON, "nul.txt"),
// a name ending in a dot or a blank. Every other character is kept: accents,
// "+", "[", ";", "–". Name_Validate's narrow set is for names a user types
// and for names the program makes.
bool Name_IsWindowsName(const QString &name);
// A name from the disk or an add-on (a picked folder's, an archive's) made
// one Windows allows, as Windows itself opens it: without its trailing dots
// and blanks, a device name with "_" after its stem ("CON" -> "CON_"). ""
// when it is still none (a character Windows forbids, nothing left).
QString Name_WindowsName_Get(const QString &name);
// The same rule over a path: True when each name below its drive, or below
// the folder the program derived from the host that begins it (as
// Name_Validate judges paths), is one Windows allows.
bool Path_IsWindowsPath(const QString &path);

// True for a name that Windows keeps for a device: CON, PRN, AUX, NUL,
// CONIN$, CONOUT$, COM1-COM9 and LPT1-LPT9 (also with a superscript 1, 2 or
// 3), with or without an extension ("nul.txt"), letter case ignored,
// trailing dots and blanks as Windows ignores them. The
// simulator under Wine can never open such a file or folder.
bool Name_IsDeviceName(const QString &name);
// True when a part of the path is such a name; only the part below a folder
// the program derived from the host is judged, as Name_Validate does. The
// file routines refuse to create a file or folder of such a path.
bool Path_HoldsDeviceName(const QString &path);

// Adds a folder (program path) whose own name the path checks accept as it
// is, for example one picked in a folder dialog.
void Name_Validate_TrustedFolder_Add(const QString &folder);
void Name_Validate_TrustedFolders_Clear();

// True when every part of the folder path that does not exist yet is a valid
// name (Name_Validate in name mode): a folder a user asks for is then made
// only with names Windows can hold. False when no part of it exists.
bool Folder_NewPartNames_AreValid(const QString &folder);

// Checks a path a user typed; the variable gets a trailing "\". False, with
// the message "Please enter a valid path name including drive and folder.",
// unless it has a drive root, a folder below it, allowed characters and a ":".
bool Path_Validate(QString &path, QString &message);

// The path with the letter case of the names on disk (resolved through the
// drives layer); "" when the path does not exist.
QString Path_LongName_Get(const QString &path);

// Program paths have no separate short form here: the long form. Raises the
// failure 53 (file not found) when the path does not exist.
QString Path_ShortName_Get(const QString &path);

// True for the system functions that the drives layer stands in for
// ("GetLongPathNameA" in "kernel32").
bool DllFunction_Exists(const QString &functionName, const QString &libraryName);
