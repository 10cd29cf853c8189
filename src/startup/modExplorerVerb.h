#pragma once

#include <QString>

// The program's entry in the desktop's "Open With" menu of ZIP and RAR
// archives: a desktop entry "tarvopro.desktop" in the user's applications
// folder that starts the program with "-file=" and the archive.

// "Install to FSX using Tarvo! Pro": the entry's name.
QString ExplorerContextMenu_Caption();
// The entry's file name, "tarvopro.desktop".
QString ExplorerContextMenu_EntryFileName();

// add True writes (or rewrites) the entry and returns True when it was
// written; add False deletes it and returns True when it was there and is
// gone. Nothing is shown; callers keep the result in LastResultFlag.
bool Registry_ExplorerContextMenu_Set(bool add);

// Deletes the entry when the program it starts no longer exists (one left by
// a copy of the program that was removed, such as a deleted build folder);
// True when it did. An entry that names no program by its full path is left alone.
bool ExplorerContextMenu_Stale_Remove();
