#pragma once

#include <QString>
#include <QStringList>

class CAddon_ItemGroup;

// What the scenery manager needs of the add-on database beyond its tables:
// the test whether an area's files are recorded, and the path update after a
// folder rename. By default the calls go to the database layer itself
// (Addon_Database_IsAlreadyIn, Addon_Database_FolderPath_Replace); tests and
// callers may install another implementation.
class ISceneryDatabase
{
public:
    virtual ~ISceneryDatabase() = default;

    // True when every primary file of the group is recorded at its proposed
    // place (installedOnly: only add-ons of installation status 1); keys gets
    // the Addon_Master keys (as text) of the add-ons that hold them.
    virtual bool Addon_Database_IsAlreadyIn(const CAddon_ItemGroup &group, QStringList &keys, bool installedOnly) = 0;

    // After a folder was renamed or moved: replaces the old folder by the new
    // one in the stored file locations (kind 2 = scenery). True on success.
    virtual bool Addon_Database_FolderPath_Replace(const QString &oldFolder, const QString &newFolder, int kind) = 0;
};

// Installs the implementation (not owned); nullptr puts the default back.
// Returns the one before.
ISceneryDatabase *SceneryDatabase_Install(ISceneryDatabase *database);
ISceneryDatabase *SceneryDatabase_Get(); // never nullptr
