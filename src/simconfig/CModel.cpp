/*
 * Takes the normal and crash model names from a model configuration file and adds files of an
 * aircraft's model folder to an add-on group. The path has to be set before Load, and the two
 * entries have to be filled by Load or the setters before the filename getters or a selective
 * ModelFiles_Get are used, since both work from the stored entries. Collecting lists the folder,
 * filters by name and builds one item for each file kept.
 */
#include "simconfig/CModel.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modArrays.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "simconfig/CAircraft.h"
#include "startup/modIniEngine.h"

#include <memory>

namespace {

const QString kSectionModels = QStringLiteral("models");

QString modelFileName(const QString &entry)
{
    // "normal=c172.mdl" names c172.mdl, not c172.mdl.mdl.
    return FileName_Extension_Ensure(entry, QStringLiteral(".mdl"));
}

} // namespace

void CModel::Load()
{
    if (!Value_HasContent(m_sConfigurationFile))
        return;
    m_sModelEntry_Normal = INI_Profile_ReadKey(kSectionModels, QStringLiteral("normal"), QString(), 255,
                                               m_sConfigurationFile);
    m_sModelEntry_Crash = INI_Profile_ReadKey(kSectionModels, QStringLiteral("crash"), QString(), 255,
                                              m_sConfigurationFile);
}

QString CModel::ModelFilename_Normal_Get() const
{
    return modelFileName(m_sModelEntry_Normal);
}

QString CModel::ModelFilename_Crash_Get() const
{
    return modelFileName(m_sModelEntry_Crash);
}

void CModel::ModelFiles_Get(const CAircraft &clsAircraft, CAddon_ItemGroup &clsGroup,
                            bool boolImportAllFoldersAndFiles, bool boolGetSizeTotal, double &dblSizeTotal) const
{
    QString folder = clsAircraft.Folder_AircraftModel_Get();
    if (folder.isEmpty())
        return;
    // The model folder is taken from aircraft.cfg: only one inside the
    // aircraft folder is collected.
    if (!clsAircraft.Probe_IsUnderFolder(folder, clsAircraft.Folder_Aircraft_Get()))
        return;
    QStringList files;
    // The listing's own total is dropped: dblSizeTotal grows further down, and only by files that
    // pass the name filter.
    double ignored = 0;
    Folder_Files_Get(folder, files, false, ignored);
    if (!Value_HasContent(files))
        return;
    Array_SortByColumn(files, 0, 0, 0);

    const QString configName = Path_GetFileName(m_sConfigurationFile);
    const QString normal = ModelFilename_Normal_Get();
    const QString crash = ModelFilename_Crash_Get();
    for (const QString &name : std::as_const(files)) {
        if (name.isEmpty())
            continue;
        // In selective mode a name must match one of three, ignoring case: an entry "c172" becomes
        // "c172.mdl" and so keeps C172.MDL, while c172_old.mdl is skipped.
        if (!boolImportAllFoldersAndFiles && name.compare(configName, Qt::CaseInsensitive) != 0
            && name.compare(crash, Qt::CaseInsensitive) != 0 && name.compare(normal, Qt::CaseInsensitive) != 0)
            continue;
        auto item = std::make_shared<CAddon_Item>();
        item->sFolder_Current = folder;
        item->sName = name;
        item->sName_Installation = name;
        item->sName_PreferredInstallation = name;
        item->boolProcess = true;
        if (boolGetSizeTotal) {
            qint64 size = 0;
            // Added to the caller's total, which is not reset here. A file whose size cannot be
            // read still joins the group. The joined path needs folder to end with a separator.
            if (clsAircraft.Probe_Size(folder + name, size))
                dblSizeTotal += double(size);
        }
        qint32 key = 0;
        clsGroup.Add(item, true, key);
    }
}
