#pragma once

#include <QString>

class QWidget;

// Optimising the add-on database: compacting it into a new file (after an
// optional repair) that takes the place of the old one, the removal counter
// and the automatic optimisation at program exit.
//
// The compacted copy is written beside the database and checked; the
// previous file is kept as a backup in the same folder
// (Addon_Database_BackupPath); the copy then replaces the live file with one
// atomic rename, so the database file is never missing or half written and a
// failure at any step leaves it as it was. The outcome goes to the status bar.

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

// Removes the compaction copies ("DB*.tmp" with their -wal, -shm and -journal
// files) in the database's folder that no running compaction holds: what
// interrupted compactions left. Run before each compaction and at start-up.
// The number of copies removed.
int Addon_Database_StaleCopies_Remove();
