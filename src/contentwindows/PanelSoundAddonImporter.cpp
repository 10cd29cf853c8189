/*
 * Gathers panel or sound packages into add-on groups and hands those groups to the installer to be
 * recorded. One call runs from start to end: the import options are loaded and fixed for this job,
 * the gatherer for the wanted kind runs, and its groups are read back from the same importer
 * object.
 */
#include "contentwindows/PanelSoundImportService.h"

#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonImportMgr.h"
#include "install/modAddonImport.h"
#include "simconfig/CPanelMgr.h"
#include "simconfig/CSoundMgr.h"

bool PanelSound_Import_Addons(bool sound, const PanelSoundImportLists &lists)
{
    CAddonImportMgr importer;
    // Loading comes first, so the values set below win over whatever it brings in.
    importer.ImportOptions_Load();
    // Exactly the packages asked for, each as one add-on of all its files.
    importer.boolImportAllFoldersAndFiles = true;
    importer.enumImportAddonNamingMethod = 0;
    importer.boolImportPanels_StandaloneOnly = false;
    importer.boolImportSounds_StandaloneOnly = false;
    importer.boolDoNotImportPreviouslyImportedAddons = true;
    bool aborted = false;
    if (sound) {
        const CSoundMgr soundMgr;
        importer.Addons_Import_GatherAddons_GetSounds(QStringList(), lists.names, lists.configurationFiles,
                                                      lists.aliases, soundMgr, aborted, true);
    } else {
        const CPanelMgr panelMgr;
        importer.Addons_Import_GatherAddons_GetPanels(QStringList(), lists.names, lists.configurationFiles,
                                                      lists.aliases, lists.firstWindowTitles, panelMgr, aborted, true);
    }
    if (aborted)
        return false;
    // A null result returns false without reaching the installer.
    const std::shared_ptr<CAddons_ItemGroups> groups = importer.CAddons_ItemGroups();
    return groups && Addon_Install_ImportGroups(*groups, nullptr, false);
}
