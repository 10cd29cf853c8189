#pragma once

#include <QString>

// Relations between program paths: relative paths between folders, the
// "[FS]" (simulator folder) and "[TV]" (program folder) tokens of stored
// folder paths, and the path relative to the simulator folder. Text only.

// The target relative to the base: "C:\a\b\" and "C:\a\c\d.txt" give
// "..\c\d.txt". The target as passed when either is empty, when the drives
// differ or when the two are the same folder.
QString Path_Relative_Get(const QString &base, const QString &target);

// The folder that the relative path names when read from the base, with a
// trailing "\": "C:\a\b\" and "..\x" give "C:\a\x\". A relative path with a
// drive root is returned as it is (with "\"). ".." parts climb one folder
// each, where they stand, never above the base's first part. "" when either
// is empty. The result may lie anywhere: callers that write there check it
// with Path_IsUnderFolder first.
QString Path_Relative_Resolve(const QString &base, const QString &relative);

// A folder path with a leading simulator folder replaced by "[FS]" or a
// leading program folder by "[TV]" (any case; the simulator folder is tested
// first): "C:\FSX\SimObjects\Airplanes" gives "[FS]\SimObjects\Airplanes\".
// Other paths come back trimmed with "\". An empty simulator or program
// folder never matches.
QString Path_Tokenize(const QString &folder);

// The reverse: a leading "[FS]" or "[TV]" (any case) replaced by the folder it
// stands for. A token whose folder is not known yet is left in place.
QString Path_Detokenize(const QString &folder);

// The path relative to the simulator folder ("C:\FSX\Addon Scenery\x" gives
// "Addon Scenery\x\"), or, for a path outside it, the path without its drive
// root ("D:\Downloads\" gives "Downloads\"). The simulator folder itself
// gives "".
QString Path_RelativeToSimFolder_Get(const QString &path);

// The token texts.
QString PathToken_Simulator(); // "[FS]"
QString PathToken_Program();   // "[TV]"
