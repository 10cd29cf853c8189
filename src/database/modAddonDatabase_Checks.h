#pragma once

// The checks of the add-on database at start-up, run only when its file
// exists: the damage check, then (when it answers True) the schema upgrade
// and the size check. Each may offer to optimise, to go on, or to quit.

// Removes what interrupted compactions left, then opens the database
// exclusively; a damaged file brings the damage prompt. When the
// optimisation chosen there leaves the file damaged, the user may set it
// aside ("Tarvopro.mdb.damaged-<date>-<time>", kept beside it) and go on
// with the supplied empty database. False when the user answers No to the
// damage prompt, or keeps a file that stays damaged.
bool Addon_Database_Damage_Check();

// False only when the user answers No to the size prompt.
bool Addon_Database_Size_Check();
