#pragma once

#include <QString>

#include <functional>

class QStatusBar;

// The naming rules for the folders of aircraft, panels, sound sets and
// scenery areas, which the simulator's configuration files depend on, and the
// rename on disk. The content managers reach them through
// ISceneryFolderRenamer and ContentManagerServices (installed by
// ItemFolderRenamer_Install); updating configuration files and records after
// a rename is theirs.
//
// Item kinds: 0 aircraft, 1 panel, 2 scenery, 4 sound. A standalone panel or
// sound set has its own place in the aircraft branch; an aircraft is never
// standalone.

// (typed name, out message, the dialog's current name) -> acceptable.
using ItemFolderNameValidator =
    std::function<bool(QString &sNewItemName, QString &sValidationMessage, QString &sOriginalItemName)>;

// Asks for a new folder in the rename dialog. itemPath names the item (a
// configuration file, or the folder itself). For aircraft, panels and sound
// sets the renamable part is the path below the aircraft category folder
// ("B737\panel\") and parent what is in front of it; only the last folder of
// a panel or sound set of an aircraft is offered for editing. For scenery the
// renamable part is the whole folder path and parent is empty. True when a
// different name was accepted: newFolder is then the new renamable part
// (with "\"). Messages go to the status bar's "Primary" panel. Nothing is
// asked while the simulator runs.
bool ItemFolder_NewName_Prompt(const QString &itemPath, qint32 kind, const ItemFolderNameValidator &validator,
                               bool &standalone, QStatusBar *statusBar, QString &parent, QString &renamablePart,
                               QString &newFolder);

// The naming rules, applied while the user types: newName gets a trailing
// "\" ("/" read as "\"); false with the reason in message, most refusals
// showing the rules first. ".", ".." and empty parts are refused as a drive
// is: a folder never leaves its branch.
bool ItemFolder_NewName_Validate(qint32 kind, bool &standalone, QString &newName, QString &message,
                                 const QString &oldName);

// Moves or renames the folder without questions. A target that exists
// already (other than the folder itself in other letter case) is refused:
// nothing is moved into it. On failure "Could not move or rename folder.
// Error code: <n>" goes to the status bar and the result is false.
bool ItemFolder_RenameOrMove(const QString &fromFolder, const QString &toFolder, QStatusBar *statusBar);

// Installs the rules and the rename dialog for the content managers.
void ItemFolderRenamer_Install();
