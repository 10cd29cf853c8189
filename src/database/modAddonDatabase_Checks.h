#pragma once

// The checks of the add-on database at start-up, run only when its file
// exists: the damage check, then (when it answers True) the schema upgrade
// and the size check. Each may offer to optimise, to go on, or to quit.

// False only when the user answers No to the damage prompt.
bool Addon_Database_Damage_Check();

// False only when the user answers No to the size prompt.
bool Addon_Database_Size_Check();
