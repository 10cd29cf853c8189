// Pictures of the import window, over what the import finds in the fixture
// simulator, with one group selected; and of the import options window as it
// opens and with the kinds unticked.
#include "Screenshots.h"
#include "ScreenshotWorld.h"

#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonImportMgr.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/frmAddons_Import.h"
#include "browser/frmAddons_ImportOptions.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>

TARVO_SCREENSHOT(frmAddons_Import)
{
    // The import finds the fixture simulator's content; the window lists it.
    auto *manager = shot.own(new CAddonImportMgr);
    manager->ImportOptions_Load();
    bool aborted = false;
    manager->Addons_Import_GatherAddons(aborted);

    auto *w = shot.own(new frmAddons_Import);
    w->boolUsePreloadedCAddons_ItemGroups = true;
    w->CAddonImportMgr = manager;
    shot.show(w, 900, 640);
    // The window opens at its saved size; the user made it larger.
    w->resize(900, 640);
    // The user picked a group and described it.
    int row = -1;
    for (int r = 0; r < w->lvwAddons->count() && row < 0; ++r)
        if (w->lvwAddons->item(r)->text().contains(QStringLiteral("Cub"), Qt::CaseInsensitive))
            row = r;
    row = qMax(row, 0);
    w->lvwAddons->setSelectedRows({row});
    w->Presenter()->CControlMgr_lvwAddons().lvwAddons_Analyze();
    w->txtAddonDescription->setPlainText(QStringLiteral("Found in the simulator's aircraft folder & kept as it is."));
    QApplication::processEvents();
    shot.save(QStringLiteral("frmAddons_Import"), w);

    // It opens at its smallest size.
    shot.saveSmallest(QStringLiteral("frmAddons_Import"), w);
}

TARVO_SCREENSHOT(frmAddons_ImportOptions)
{
    auto *w = shot.own(new frmAddons_ImportOptions);
    w->show();
    QApplication::processEvents();
    shot.save(QStringLiteral("frmAddons_ImportOptions"), w);

    // Panels unticked keeps its standalone box's mark; option 1 shows today's date.
    w->chkImportPanels->click();
    w->optGroupNaming.at(1)->click();
    shot.save(QStringLiteral("frmAddons_ImportOptions_PanelsOff"), w);
    for (QCheckBox *kind : {w->chkImportAircraft, w->chkImportSounds, w->chkImportScenery, w->chkImportMissions})
        kind->click();
    shot.save(QStringLiteral("frmAddons_ImportOptions_NothingToImport"), w);
}
