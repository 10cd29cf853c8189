// Pictures of a user's way through the demo: the install wizard and each of
// its steps with the demo aircraft (and the airport's and the repaint's own
// steps), the results window, the add-on list with
// the four demo add-ons installed, and the removal wizard for the aircraft.
#include "Screenshots.h"

#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "browser/CControlMgr_lvwAddons.h"
#include "browser/frmAddons_WorkWith.h"
#include "e2e/E2ETest.h"
#include "installwizard/frmInstall_Wizard.h"
#include "mainwindow/frmControl.h"
#include "removal/frmRemove_SelectAddons.h"
#include "removal/frmRemove_Wizard.h"
#include "ui/CFormBase.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modFormGeometry.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// The end-to-end fixture, driven outside a test.
class DemoShots : public E2ETest
{
public:
    void TestBody() override {}
    void begin() { SetUp(); }
    void end() { TearDown(); }
};

QString demoShot_Name(QString caption)
{
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char(' '), QLatin1Char('_'));
    return caption;
}

// Saves the window at a size as the user would see it: a window inside the
// main window's work area is sized through its frame, as the user sizes it.
void demoShot_Save(ShotContext &shot, const QString &name, QWidget *window, int width, int height)
{
    Form_Frame_Get(window)->resize(width, height);
    window->show();
    QApplication::processEvents();
    shot.save(name, window);
}

} // namespace

TARVO_SCREENSHOT(DemoAddonsRoundTrip)
{
    DemoShots trip;
    if (!trip.world.isValid())
        return;
    trip.begin();
    const auto ended = qScopeGuard([&] { trip.end(); });
    if (!trip.startUp())
        return;
    frmInstall_Wizard *wizard = trip.installWizard_Open(trip.world.addonsFolder(), QStringLiteral("Demo Cessna 182.zip"));
    if (!wizard)
        return;
    demoShot_Save(shot, QStringLiteral("demo_InstallWizard_Cessna"), wizard, 640, 480);
    for (const QString &caption : wizard->msarraySteps) {
        trip.onModal = [&](CFormBase *window) {
            demoShot_Save(shot, QStringLiteral("demo_InstallStep_") + demoShot_Name(caption), window, 760, 560);
            window->mboolExitTypeCancel = true;
            window->hide();
            return true;
        };
        wizard->SubForm_Page_Show(caption);
    }
    trip.onModal = [&](CFormBase *window) {
        if (window->objectName() != QLatin1String("frmProcessResults"))
            return false;
        demoShot_Save(shot, QStringLiteral("demo_InstallationResults_Cessna"), window, 700, 480);
        window->mboolExitTypeCancel = true;
        window->hide();
        return true;
    };
    trip.installWizard_Finish(wizard);
    trip.onModal = nullptr;
    // The airport and the repaint with their own steps (the scenery area,
    // the new variant of the B737), then the effects.
    const QList<QPair<QString, QString>> others = {{QStringLiteral("Demo Airport.zip"), QStringLiteral("Airport")},
                                                   {QStringLiteral("Demo B737 Repaint.zip"), QStringLiteral("Repaint")},
                                                   {QStringLiteral("Demo Effects.zip"), QString()}};
    for (const auto &[file, shotName] : others) {
        frmInstall_Wizard *next = trip.installWizard_Open(trip.world.addonsFolder(), file);
        if (!next)
            continue;
        if (!shotName.isEmpty()) {
            demoShot_Save(shot, QStringLiteral("demo_InstallWizard_") + shotName, next, 640, 480);
            for (const QString &caption : next->msarraySteps) {
                if (!caption.contains(QStringLiteral("Configure")))
                    continue;
                trip.onModal = [&](CFormBase *window) {
                    demoShot_Save(shot, QStringLiteral("demo_InstallStep_") + shotName + QLatin1Char('_') + demoShot_Name(caption),
                                  window, 760, 560);
                    window->mboolExitTypeCancel = true;
                    window->hide();
                    return true;
                };
                next->SubForm_Page_Show(caption);
            }
            trip.onModal = nullptr;
        }
        trip.installWizard_Finish(next);
    }

    // The add-on list with the four demo add-ons, the aircraft selected.
    // The main window owns it once shown; it goes with the main window.
    QPointer<frmAddons_WorkWith> list = new frmAddons_WorkWith;
    list->Form_Subsetting_Set(1, 1, {});
    list->Form_Show();
    Form_Frame_Get(list)->resize(1000, 640);
    QApplication::processEvents();
    for (int i = 0; i < 50 && !list->ProcessQueue()->commands().isEmpty(); ++i)
        list->ProcessQueue()->tick();
    for (int r = 0; r < list->lvwAddons->count(); ++r)
        if (list->lvwAddons->item(r)->text().contains(QStringLiteral("Cessna")))
            list->lvwAddons->setSelectedRows({r});
    list->Presenter()->CControlMgr_lvwAddons().lvwAddons_Analyze();
    for (int i = 0; i < 50 && !list->ProcessQueue()->commands().isEmpty(); ++i)
        list->ProcessQueue()->tick();
    // Its picture chosen in its files: the picture stands below its documents.
    ListView *files = list->Presenter()->CControlMgr_lvwAddonItems().lvwAddonItems();
    for (int r = 0; files && r < files->count(); ++r)
        if (files->item(r)->text() == QLatin1String("Demo Cessna 182.jpg"))
            files->setSelectedRows({r});
    list->Presenter()->CControlMgr_lvwAddonItems().lvwAddonItems_Analyze();
    for (int i = 0; i < 50 && !list->ProcessQueue()->commands().isEmpty(); ++i)
        list->ProcessQueue()->tick();
    demoShot_Save(shot, QStringLiteral("demo_AddonList_FourDemoAddons"), list, 1000, 640);

    // The removal wizard for the aircraft.
    trip.main->mnuFile_RemoveAnAddon_Click();
    QApplication::processEvents();
    frmRemove_Wizard *removal = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *found = qobject_cast<frmRemove_Wizard *>(w))
            removal = found;
    if (!removal)
        return;
    trip.onModal = [&](CFormBase *window) {
        auto *select = qobject_cast<frmRemove_SelectAddons *>(window);
        if (!select)
            return false;
        select->resize(1000, 680);
        select->show();
        QApplication::processEvents();
        ListView *rows = select->lvwAddons;
        for (int r = 0; r < rows->count(); ++r)
            if (rows->item(r)->text().contains(QStringLiteral("Cessna")))
                rows->setSelectedRows({r});
        select->CAddonPresentationManager()->CControlMgr_lvwAddons().lvwAddons_Analyze();
        QApplication::processEvents();
        shot.save(QStringLiteral("demo_RemoveSelect_Cessna"), select);
        select->cmdOK->click();
        return true;
    };
    removal->cmdCurrentStep->click();
    trip.onModal = nullptr;
    demoShot_Save(shot, QStringLiteral("demo_RemovalWizard_Cessna"), removal, 480, 420);
}
