// Pictures of the removal wizard and its three step windows, on the add-ons
// of the shared world.
#include "Screenshots.h"

#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "removal/CAddonRemover.h"
#include "removal/frmRemove_ConfigureOptions.h"
#include "removal/frmRemove_SelectAddons.h"
#include "removal/frmRemove_Summary.h"
#include "removal/frmRemove_Wizard.h"
#include "startup/modGlobals_App.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Plays the step windows' modal showings for the pictures.
struct RemovalShotRunner
{
    explicit RemovalShotRunner(std::function<void(CFormBase *)> act)
    {
        before = CFormBase::ModalRunner_Install(std::move(act));
    }
    ~RemovalShotRunner() { CFormBase::ModalRunner_Install(before); }
    CFormBase::ModalRunner before;
};

// Selects the first two add-ons of the selection window's list.
void removalShot_SelectTwo(frmRemove_SelectAddons *select)
{
    ListView *list = select->lvwAddons;
    QList<int> rows;
    for (int r = 0; r < list->count() && rows.size() < 2; ++r)
        rows << r;
    list->setSelectedRows(rows);
    select->CAddonPresentationManager()->CControlMgr_lvwAddons().lvwAddons_Analyze();
}

} // namespace

TARVO_SCREENSHOT(frmRemove_Wizard)
{
    auto *w = shot.own(new frmRemove_Wizard);
    shot.show(w);
    shot.save(QStringLiteral("frmRemove_Wizard"), w);

    // The selection window as the user sees it, then the wizard after it.
    RemovalShotRunner runner([&](CFormBase *window) {
        if (auto *select = qobject_cast<frmRemove_SelectAddons *>(window)) {
            select->resize(1000, 680);
            select->show();
            QApplication::processEvents();
            removalShot_SelectTwo(select);
            QApplication::processEvents();
            shot.save(QStringLiteral("frmRemove_SelectAddons"), select);
            shot.saveSmallest(QStringLiteral("frmRemove_SelectAddons"), select);
            select->cmdOK->click();
            return;
        }
        if (auto *options = qobject_cast<frmRemove_ConfigureOptions *>(window)) {
            // The steps open at their smallest size.
            shot.show(options);
            options->optRemovalMethod[2]->click();
            QApplication::processEvents();
            shot.save(QStringLiteral("frmRemove_ConfigureOptions"), options);
            options->cmdOK->click();
            return;
        }
        if (auto *summary = qobject_cast<frmRemove_Summary *>(window)) {
            shot.show(summary);
            shot.save(QStringLiteral("frmRemove_Summary"), summary);
            summary->cmdOK->click();
            return;
        }
        window->hide();
    });
    w->cmdCurrentStep->click();
    QApplication::processEvents();
    shot.save(QStringLiteral("frmRemove_Wizard_Selected"), w);
    w->mCAddonRemover->sRecreateFolder = QStringLiteral("C:\\users\\Public\\Documents\\Retired Addons\\");
    w->cmdConfigureOptions->click();
    w->mCAddonRemover->boolRecreateToZips = true;
    w->cmdRemovalSummary->click();
    w->mboolPerformTrueUnload = true;
    w->close();
}
