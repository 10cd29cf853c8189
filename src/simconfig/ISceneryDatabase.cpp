// The add-on database as the scenery manager sees it. Unless another
// implementation is installed, the calls go straight to the database layer.
#include "simconfig/ISceneryDatabase.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "database/modAddonFiles.h"
#include "database/modFolderRenameDb.h"

namespace {

class DefaultSceneryDatabase : public ISceneryDatabase
{
public:
    bool Addon_Database_IsAlreadyIn(const CAddon_ItemGroup &group, QStringList &keys, bool installedOnly) override
    {
        // The database routine may note its findings in the group; the caller's group stays as it was.
        CAddon_ItemGroup copy = group;
        return ::Addon_Database_IsAlreadyIn(copy, keys, installedOnly);
    }

    bool Addon_Database_FolderPath_Replace(const QString &oldFolder, const QString &newFolder, int kind) override
    {
        return ::Addon_Database_FolderPath_Replace(oldFolder, newFolder, kind);
    }
};

DefaultSceneryDatabase gDefault;
ISceneryDatabase *gDatabase = &gDefault;

} // namespace

ISceneryDatabase *SceneryDatabase_Install(ISceneryDatabase *database)
{
    ISceneryDatabase *before = gDatabase;
    gDatabase = database ? database : &gDefault;
    return before;
}

ISceneryDatabase *SceneryDatabase_Get()
{
    return gDatabase;
}
