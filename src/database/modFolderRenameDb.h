#pragma once

#include <QString>

// After a folder inside the simulator was renamed or moved: rewrites every
// path the add-on database holds for files in that folder so that it names
// the new folder. kind says which settings tables follow as well:
//   0 aircraft  Aircraft_Details, Panel_Details and Sound_Details keys (an
//               aircraft folder holds its panel and sound folders)
//   1 panel     Panel_Details keys
//   4 sound     Sound_Details keys
//   2 scenery   the Path of the scenery-library rows
//   99 all      all of the above
// Any kind rewrites the file folders of Addon_Details (installed and
// proposed). A stored path follows only when it names the old folder itself
// or a path below it ("...\Old" never touches "...\Older"); letter case is
// ignored in the search and kept outside the replaced part; configuration
// keys stay lower case.
//
// The rewrite is one transaction: it is stored whole when every step
// succeeded and not at all otherwise (False). Failures are reported as they
// happen (the error reporter, the table messages); nothing else is shown.
// An empty old or new folder changes nothing and gives False.
bool Addon_Database_FolderPath_Replace(const QString &oldFolder, const QString &newFolder, int kind);

// The text with every occurrence of the folder `from` (case ignored) that
// stands as a whole folder (at the start or after "\", and at the end or
// before "\") replaced by `to`.
QString FolderPath_ReplaceWhole(const QString &text, const QString &from, const QString &to);
