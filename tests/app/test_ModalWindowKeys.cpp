// Every window the program shows modally answers the keys as a dialog: Enter
// presses its way on (its OK, whatever its caption says), Escape its Cancel,
// or its OK where that is the only way out.
#include "AppTest.h"

#include "app/frmAboutFSX.h"
#include "archivewindow/frmZIP_WorkWith.h"
#include "browser/frmAddons_ImportOptions.h"
#include "browser/frmMergeEntities.h"
#include "contentwindows/frmAircraft_Variant_Add.h"
#include "contentwindows/frmPanel_Select.h"
#include "contentwindows/frmSound_Select.h"
#include "install/frmFileSystem_SelectObject.h"
#include "install/frmInstall_SelectFiles.h"
#include "installwizard/frmInstall_ConfigureAircraft.h"
#include "installwizard/frmInstall_ConfigureMissions.h"
#include "installwizard/frmInstall_ConfigureOptions.h"
#include "installwizard/frmInstall_ConfigureOther.h"
#include "installwizard/frmInstall_ConfigurePanel.h"
#include "installwizard/frmInstall_ConfigureScenery.h"
#include "installwizard/frmInstall_ConfigureSound.h"
#include "installwizard/frmInstall_ConfigureTextures.h"
#include "installwizard/frmInstall_Summary.h"
#include "maintenance/frmRepairItems.h"
#include "mainwindow/frmCustomize.h"
#include "mainwindow/frmDatabase_Optimize.h"
#include "pictures/frmImage_ScrollView.h"
#include "removal/frmRemove_ConfigureOptions.h"
#include "removal/frmRemove_SelectAddons.h"
#include "removal/frmRemove_Summary.h"
#include "ui/frmColumns_Customize.h"
#include "ui/frmItem_Rename.h"
#include "ui/frmProcessResults.h"
#include "ui/frmSceneryParameters.h"
#include "ui/modFormKeys.h"

#include <QAbstractButton>
#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

namespace tarvo_test_ModalWindowKeys {

namespace {

using ModalWindowKeysTest = AppTest;

// Each window goes through Form_ShowModal with a runner that stands in for the user: it notes
// which buttons the form keys helpers report for Enter and Escape and returns at once. No key is
// sent, so the test checks the choice of button and not the press itself.
TEST_F(ModalWindowKeysTest, EveryModalWindowPressesItsWayOnOnEnterAndItsWayOutOnEscape)
{
    struct Case
    {
        // A maker instead of a ready window, so that each window is built only when its turn comes
        // and is gone before the next one.
        std::function<CFormBase *()> make;
        const char *escape; // the button Escape presses
    };
    // Enter needs no column because every row expects cmdOK. The table is written by hand, so a
    // new modal window is covered only once it has a row here.
    const Case cases[] = {
        // The wizards' steps.
        {[] { return new frmInstall_SelectFiles; }, "cmdCancel"},
        {[] { return new frmInstall_ConfigureAircraft; }, "cmdCancel"},
        {[] { return new frmInstall_ConfigurePanel; }, "cmdCancel"},
        {[] { return new frmInstall_ConfigureSound; }, "cmdCancel"},
        {[] { return new frmInstall_ConfigureMissions; }, "cmdCancel"},
        {[] { return new frmInstall_ConfigureScenery; }, "cmdCancel"},
        {[] { return new frmInstall_ConfigureTextures; }, "cmdCancel"},
        {[] { return new frmInstall_ConfigureOther; }, "cmdCancel"},
        {[] { return new frmInstall_ConfigureOptions; }, "cmdCancel"},
        {[] { return new frmInstall_Summary; }, "cmdCancel"},
        {[] { return new frmRemove_SelectAddons; }, "cmdCancel"},
        {[] { return new frmRemove_ConfigureOptions; }, "cmdCancel"},
        {[] { return new frmRemove_Summary; }, "cmdOK"},
        // The other modal windows.
        {[] { return new frmZIP_WorkWith; }, "cmdOK"},
        {[] { return new frmFileSystem_SelectObject; }, "cmdCancel"},
        {[] { return new frmPanel_Select; }, "cmdCancel"},
        {[] { return new frmSound_Select; }, "cmdCancel"},
        {[] { return new frmAircraft_Variant_Add; }, "cmdCancel"},
        {[] { return new frmSceneryParameters; }, "cmdCancel"},
        {[] { return new frmItem_Rename; }, "cmdCancel"},
        {[] { return new frmMergeEntities; }, "cmdCancel"},
        {[] { return new frmAddons_ImportOptions; }, "cmdCancel"},
        {[] { return new frmColumns_Customize; }, "cmdCancel"},
        {[] { return new frmRepairItems; }, "cmdCancel"},
        {[] { return new frmImage_ScrollView; }, "cmdOK"},
        {[] { return new frmProcessResults; }, "cmdOK"},
        {[] { return new frmCustomize; }, "cmdCancel"},
        {[] { return new frmDatabase_Optimize; }, "cmdCancel"},
        {[] { return new frmAboutFSX; }, "cmdOK"},
    };
    QString enter, escape;
    // The buttons are read while the window is being shown modally, so whatever the window sets up
    // on its way there already counts. The names are kept rather than the pointers, as the
    // comparison comes after the runner has returned.
    CFormBase::ModalRunner_Install([&](CFormBase *window) {
        QPushButton *byDefault = Form_DefaultButton_Get(window);
        QAbstractButton *way = Form_CancelButton_Get(window);
        // A missing button becomes an empty name, which matches no row, so it shows up as a failed
        // comparison instead of a null access.
        enter = byDefault ? byDefault->objectName() : QString();
        escape = way ? way->objectName() : QString();
    });
    for (const Case &c : cases) {
        // The guarded pointer turns null if unloading already destroys the window; the delete at
        // the end of the round then does nothing instead of freeing it twice.
        QPointer<CFormBase> window = c.make();
        SCOPED_TRACE(window->objectName().toStdString());
        // Most rows expect the same names, so leftovers from the round before would let a window
        // pass whose runner was never called.
        enter.clear();
        escape.clear();
        window->Form_ShowModal();
        EXPECT_EQ(enter, "cmdOK");
        EXPECT_EQ(escape, c.escape);
        // The flag has to be set before the unload is asked for. Events are then processed so that
        // what the unload queued for the window is handled while it may still exist, and the
        // delete comes last.
        window->mboolPerformTrueUnload = true;
        window->Form_Unload();
        processEvents();
        delete window.data();
    }
}

} // namespace

} // namespace tarvo_test_ModalWindowKeys
