/*
 * Keeps one replaceable importer function and passes import requests to it, or refuses them with a
 * status bar message while none is installed.
 */
#include "contentwindows/PanelSoundImportService.h"

#include "common/modStatus.h"

namespace {

PanelSoundImporter &panelSoundImporter()
{
    // Built on first use, so an importer can be installed at any point of start-up.
    static PanelSoundImporter importer;
    return importer;
}

} // namespace

PanelSoundImporter PanelSoundImporter_Install(PanelSoundImporter importer)
{
    PanelSoundImporter before = std::move(panelSoundImporter());
    panelSoundImporter() = std::move(importer);
    return before;
}

bool PanelSound_Import_Run(bool sound, const PanelSoundImportLists &lists)
{
    if (!panelSoundImporter()) {
        ControlStatusBar_PanelText_Set(QStringLiteral("Importing addons is not available in this version."));
        return false;
    }
    return panelSoundImporter()(sound, lists);
}
