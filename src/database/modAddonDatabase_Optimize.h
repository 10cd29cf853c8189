#pragma once

#include <QString>

class QWidget;

// Optimising the add-on database: compacting it into a new file (after an
// optional repair) that takes the place of the old one, the removal counter
// and the automatic optimisation at program exit.
//
// The compacted copy is written beside the database and checked; it then
// replaces the live file with one atomic rename, and the previous file
// becomes the backup in the same folder (Addon_Database_BackupPath), so the
// database file is never missing or half written, the backup is never a
// second name of it, and a failure at any step leaves it as it was. The
// outcome goes to the status bar.

// Step codes of a failed optimisation: 1 repair, 2 compaction, 3 replacing
// the database file, 4 saving the counter, 99 before the first step.
void Addon_Database_Optimize(bool repairFirst);

// Counts one removal while automatic optimisation is on.
void Addon_Database_OptimizeCounter_Increment();

// Saves the counter as "History" in section "Database".
void Addon_Database_OptimizeCounter_Save();

// Optimises at exit when the counter has reached the threshold of the
// optimisation factor (14, 9 or 3 for factors 1, 2 and 3; never for 0).
bool Addon_Database_OptimizeOnExit(QWidget *mainWindow);

// True when the factor and counter make an optimisation due at exit.
bool Addon_Database_OptimizeDue(bool autoOptimize, int factor, int counter);

// Host path of the backup of the database kept by the last optimisation.
QString Addon_Database_BackupPath();

// At the start, what an optimisation cut short left of the backup: the
// previous file on its way to the backup's name goes, and a backup that is
// the live file under a second name (same device and inode, as older builds
// could leave it) is replaced by a copy of its own, made beside it and
// renamed over it. False when that copy could not be made: a box says so and
// both names stay as they were.
bool Addon_Database_Backup_Separate();

// Removes the compaction copies ("DB*.tmp" with their -wal, -shm and -journal
// files) in the database's folder that no running compaction holds: what
// interrupted compactions left. Run before each compaction and at start-up.
// The number of copies removed.
int Addon_Database_StaleCopies_Remove();
