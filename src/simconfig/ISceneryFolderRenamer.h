#pragma once

#include <QString>

#include <functional>

class QStatusBar;

// What the scenery manager needs of the installer's folder rules to rename an
// area's folder: the rename window and the move on disk. The installer
// installs its implementation; without one a rename is refused.
class ISceneryFolderRenamer
{
public:
    // Checks one proposed folder path: (proposed path, out message, current path) -> acceptable.
    using NameValidator = std::function<bool(const QString &proposed, QString &message, const QString &current)>;

    virtual ~ISceneryFolderRenamer() = default;

    // Asks for a new folder (kind 2 = scenery) and calls the validator for each
    // proposal. True when a different folder was accepted; then pathBefore is
    // the part of the path before the folder portion, and currentPortion and
    // newPortion the old and new folder portions (newPortion ends with "\").
    virtual bool ItemFolder_NewName_Prompt(const QString &itemPath, int addonKind, const NameValidator &validator,
                                           bool standAlone, QStatusBar *statusBar, QString &pathBefore,
                                           QString &currentPortion, QString &newPortion) = 0;

    // Renames or moves the folder; reports its own failure and returns False.
    virtual bool ItemFolder_RenameOrMove(const QString &oldFolder, const QString &newFolder, QStatusBar *statusBar) = 0;
};

// Installs the implementation (not owned); nullptr removes it. Returns the one before.
ISceneryFolderRenamer *SceneryFolderRenamer_Install(ISceneryFolderRenamer *renamer);
ISceneryFolderRenamer *SceneryFolderRenamer_Get(); // may be nullptr
