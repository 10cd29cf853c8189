#pragma once

#include <QtGlobal>

class CAddon_ItemGroup;
class CAddons_ItemGroups;
class CProgressBarEx;

// Recording content found on disk (installed by hand or by another tool) as
// add-ons: database rows only. No file is copied, moved or changed, and no
// configuration file, scenery library entry, picture or archive is made;
// every file is recorded where it lies.

// Imports every selected group (boolProcess) of the list, in list order, on
// the given progress bar (nullptr: the main window's), asking first when
// confirm is set. Writes IMPORT.LOG in the program folder (rewritten by every
// run) and ends with the "Import Results" report when the import options ask
// for it. False when nothing was done (no selected group, the simulator runs,
// or the user declined); True once the run went through the groups, whatever
// each group's outcome. recordedCount, when given, receives the number of
// groups recorded: a run whose every group failed is True with 0 recorded,
// and a caller that closes on success must not take it for one.
bool Addon_Install_ImportGroups(CAddons_ItemGroups &groups, CProgressBarEx *progress, bool confirm,
                                qint32 *recordedCount = nullptr);

// Records one group: its master, description and history rows, one file row
// per file and a scenery-library row per scenery file, all in one
// transaction. True when every row was written; otherwise nothing of the
// group stays recorded. An empty name becomes "Addon imported " and the
// date and time; every file is selected and the group's content flags are
// recomputed.
bool Addon_Install_ImportGroup(CAddon_ItemGroup &group);
