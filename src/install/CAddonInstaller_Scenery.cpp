// The scenery library step: one new area on top of scenery.cfg for each
// folder of the add-on's scenery files, scenery.cfg saved once.
#include "install/CAddonInstaller.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modStatus.h"
#include "plan/CAddonInstallationDetails.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "startup/modGlobals_App.h"

#include <utility>

void CAddonInstaller::SceneryLibrary_Update()
{
    CurrentProcedureName = QStringLiteral("Private Sub SceneryLibrary_Update");
    // A File-Cabinet-only add-on never touches the simulator's library.
    if (CAddonInstallationDetails->enumAddonInstallationCategory == 2)
        return;
    SceneryLibrary_Update_Step();
}

void CAddonInstaller::SceneryLibrary_Update_Reinstall()
{
    CurrentProcedureName = QStringLiteral("Private Sub SceneryLibrary_Update");
    if (!mboolReinstallSceneryLibrary)
        return;
    auto library = std::make_shared<CSceneryCfgMgr>();
    CAddonInstallationDetails->CSceneryCfgMgr = library;
    if (library->SceneryCfg_Load())
        SceneryLibrary_Update_Step();
}

void CAddonInstaller::SceneryLibrary_Update_Step()
{
    CurrentProcedureName = QStringLiteral("Private Sub SceneryLibrary_Update");
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    const CAddon_ItemGroup &group = *plan.CAddon_ItemGroup;
    // The areas added to the library in memory (the file that brought each,
    // and its folder): added once the library is saved.
    QList<std::pair<QString, QString>> added;
    for (const auto &e : group.colAddonItems) {
        CAddon_Item &item = *e.item;
        if (!item.boolProcess || item.enumAddonFileType() != 17)
            continue;
        // An area for a file that is not there would outlive the add-on: its
        // removal finds the areas through the files it recorded.
        if (item.lngKey != 0 && msarrayNotInstalledItemKeys.contains(QString::number(item.lngKey)))
            continue;
        const QString path = item.sScenery_Path;
        if (msarraySceneryPathsHandled.contains(path, Qt::CaseInsensitive))
            continue;
        if (path.isEmpty() || path.compare(SceneryFolder, Qt::CaseInsensitive) == 0)
            continue;
        ControlStatusBar_PanelText_Set(QStringLiteral("Updating scenery library..."));
        if (!plan.CSceneryCfgMgr) {
            // A plan made without the wizard's analysis reads the library now.
            auto library = std::make_shared<CSceneryCfgMgr>();
            library->SceneryCfg_Load();
            plan.CSceneryCfgMgr = library;
        }
        qint32 key = 0;
        const int code = plan.CSceneryCfgMgr->SceneryCfg_AddArea(item.sScenery_Title, path, item.boolScenery_Activate,
                                                                 item.colScenery_Parameters, key);
        switch (code) {
        case -1:
            added.append({item.sName_Installation, path});
            msarraySceneryPathsHandled.append(path);
            break;
        case 1:
        case 2: msarraySceneryPathsHandled.append(path); break;
        default:
            // Not remembered: a later file of the folder is offered again.
            mcolFailedSpecialActions.append(QStringLiteral("A new scenery library area was NOT added for '")
                                            + item.sName_Installation + QStringLiteral("' (Path '") + path
                                            + QStringLiteral("') due to an error."));
            break;
        }
    }
    if (added.isEmpty())
        return;
    // A save that did not happen (refused, or failed) added no area to the
    // file: the report says so, not that they were added.
    const bool saved = plan.CSceneryCfgMgr->SceneryCfg_Save();
    for (const auto &[file, path] : std::as_const(added)) {
        if (saved)
            mcolSpecialActions.append(QStringLiteral("A new scenery library area was added to cover scenery in '")
                                      + path + QStringLiteral("'."));
        else
            mcolFailedSpecialActions.append(QStringLiteral("A new scenery library area was NOT added for '") + file
                                            + QStringLiteral("' (Path '") + path + QStringLiteral("') due to an error."));
    }
    if (saved)
        mcolSpecialActions.append(QStringLiteral("Scenery library was updated."));
    else
        mcolFailedSpecialActions.append(QStringLiteral("Scenery library was NOT updated due to an error."));
}
