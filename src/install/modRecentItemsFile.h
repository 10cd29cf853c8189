#pragma once

#include "install/CRecentItemGroup.h"

#include <QDateTime>
#include <QString>

#include <functional>

// The data files of the recent and favourites lists ("ISF_SEL.RIL",
// "FSO_FAV.FIL"): one record per line, the path in double quotes, a comma,
// and the date and time added between "#" characters:
//     "C:\Addons\b737.zip",#2008-03-15 14:07:09#
// A time of 00:00:00 is written as the date alone, the zero date (30
// December 1899) as the time alone. The files are the program's own: UTF-8,
// CR LF, written whole through a temporary file and a rename. Older files in
// the ANSI code page read as well.
//
// A path that holds a double quote cannot be written in this form; no
// program path holds one (such host names are left out of listings), so
// these paths are refused: never added, never written.

// Reads the file into the group (cleared first) with AddExisting: a path
// already read (letter case ignored) is dropped, so the first record wins. A
// line that is not a record is skipped and reading goes on. A missing file
// gives an empty group and True; False only when the file is there but
// cannot be read.
bool RecentItemsFile_Load(const QString &path, CRecentItemGroup &group);

// Writes the group, one record per item in order; an empty group writes an
// empty file. False when the path is empty or the write failed (the old file
// then stays as it was).
bool RecentItemsFile_Save(const QString &path, const CRecentItemGroup &group);

// Re-reads the file, lets change alter the group, and writes it back at once,
// so that two windows sharing the file never undo each other's changes.
// Returns the result of the write (True when change returned False: nothing
// to write); False without writing when the file could not be read.
bool RecentItemsFile_Change(const QString &path, CRecentItemGroup &group,
                            const std::function<bool(CRecentItemGroup &)> &change);

// One record's text and its reading.
QString RecentItemsFile_Record(const CRecentItem &item);
bool RecentItemsFile_ParseRecord(const QString &line, QString &path, QDateTime &dateAdded);
QString RecentItemsFile_DateText(const QDateTime &dateTime);

// Whether a path may be remembered: not empty, no double quote and no
// control character (a line break would split its record in two).
bool RecentItem_PathIsStorable(const QString &path);

// Whether the entry still names something: a drive or folder (by the form of
// the path) that exists as a folder, anything else an existing file; an empty
// path never.
bool RecentItem_IsValid(const QString &path);
