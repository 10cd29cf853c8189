#pragma once

// The checks of the add-on database at start-up, run only when its file
// exists: the damage check, then (when it answers True) the schema upgrade
// and the size check. Each may offer to optimise, to go on, or to quit.

// True when the database path names a file. A folder of that name holds no
// database: the start takes it as a missing file and leaves it alone.
bool Addon_Database_File_Exists();

// Removes what interrupted compactions left, then opens the database
// exclusively; a damaged file brings the damage prompt. So does another
// program's database (one without this program's tables), judged on a
// read-only opening before anything could write to it; Yes then offers
// at once to set it aside, since optimising would only rewrite it. When the
// optimisation chosen there leaves the file damaged, the user may set it
// aside ("Tarvopro.mdb.damaged-<date>-<time>", kept beside it) and go on
// with the supplied empty database. A sound file's backup gets a copy of its
// own when it is the file under a second name (Addon_Database_Backup_Separate).
// False when the user answers No to the damage prompt, or keeps a file that
// stays damaged.
bool Addon_Database_Damage_Check();

// False only when the user answers No to the size prompt.
bool Addon_Database_Size_Check();

// After the damage check: whether this user may write the database before
// anything writes to it. When the file or its folder cannot be written, one
// message names the file and the cause, the file is left as it is, and the
// result is False (the start then skips the upgrade and the size check).
// True in every other case: other failures are met by the steps that need
// the database.
bool Addon_Database_Writable_Check();

// Whether the database is one the program must leave as it is: a file this
// user may not write (Addon_Database_Writable_Check said so), or another
// program's database the user kept at the damage check. The optimisation at
// exit and the start's settling of interrupted file operations then leave it
// alone. The start clears it before its checks.
bool Addon_Database_KeepUnchanged();
void Addon_Database_KeepUnchanged_Set(bool keep);
