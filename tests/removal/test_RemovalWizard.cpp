// The removal wizard's frame and its selection step: the start state, the
// steps a selection brings, what counts as a changed selection, Cancel,
// and Finish handing the selection and choices to the removal command.
#include "RemovalWizardTest.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFolders.h"
#include "common/modStatus.h"
#include "plan/CAddonInstallationDetails.h"
#include "removal/CAddonRemover.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "common/modBusy.h"
#include "startup/modGlobals_App.h"
#include "ui/modFormsByName.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QStatusBar>

namespace tarvo_test_RemovalWizard {

// Writes every help call into one list, the contents as 0 and a topic by its id, so a test can
// compare which calls came and in what order. HelpService_Install is given the address of an
// instance on the test's stack, so the earlier service has to be put back before the test returns.
class RecordingHelp : public IHelpService
{
public:
    void showContents() override { topics.append(0); }
    void showTopic(int topicId) override { topics.append(topicId); }
    QList<int> topics;
};

using RemovalWizardFrameTest = RemovalWizardAddonsTest;

// Fixes the start state that later tests compare with: no steps listed, Finish, Previous and Next
// disabled, and the selection step current. The current-step button is left as the only way on.
TEST_F(RemovalWizardFrameTest, ANewWizardStartsAtTheSelectionStepWithNothingToPress)
{
    frmRemove_Wizard *wizard = open();
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Addon Removal Wizard"));
    EXPECT_TRUE(shownSteps(*wizard).isEmpty());
    EXPECT_EQ(wizard->msStep_Current, frmRemove_Wizard::Step_SelectAddons());
    EXPECT_EQ(wizard->lblStep->text(), QStringLiteral("Select Addons"));
    EXPECT_EQ(wizard->cmdCurrentStep->text(), QStringLiteral("Select Addons"));
    EXPECT_EQ(wizard->lblStepDescription->text(),
              QStringLiteral("Select the addons you want to remove. You can remove entire addons or just certain "
                             "files. Press Select Addons to select addons for removal."));
    EXPECT_FALSE(wizard->cmdPrevious->isEnabled());
    EXPECT_FALSE(wizard->cmdNext->isEnabled());
    EXPECT_FALSE(wizard->cmdOK->isEnabled());
    EXPECT_EQ(wizard->cmdOK->text(), QStringLiteral("F&inish"));
    // isHidden() tells whether the mark itself is hidden, whatever the state of the window around
    // it. isVisible() would also be false for a mark that is merely inside a window not yet shown.
    for (QLabel *mark : {wizard->imageSelectAddonStatus, wizard->imageConfigureOptionsStatus,
                         wizard->imageRemovalSummary})
        EXPECT_TRUE(mark->isHidden());

    // A first selection cancelled leaves the start state.
    wizard->cmdCurrentStep->click();
    // No onModal reaction is set here, so the name in modalShown is the only trace of the window,
    // and mboolNoSelection must still be true afterwards.
    EXPECT_EQ(modalShown, QStringList{QStringLiteral("frmRemove_SelectAddons")});
    EXPECT_TRUE(wizard->mboolNoSelection);
    EXPECT_TRUE(shownSteps(*wizard).isEmpty());
    EXPECT_FALSE(wizard->cmdOK->isEnabled());
}

// The selection window is driven from inside onModal, which runs while click() on the wizard's
// button is still under way. The locals captured by reference are therefore filled by the time
// click() returns and can be checked outside.
TEST_F(RemovalWizardFrameTest, TheSelectionIsCheckedOnOk)
{
    frmRemove_Wizard *wizard = open();
    QString text;
    bool stayedOpen = false;
    onModal = [&](CFormBase *window) {
        auto *select = qobject_cast<frmRemove_SelectAddons *>(window);
        // A failing ASSERT in a lambda leaves only the lambda, not the test. It still keeps the
        // lines below from using a null window.
        ASSERT_TRUE(select);
        // Shown explicitly, because isVisible() after OK is the proof that OK refused. On a window
        // never shown it would be false in either case.
        select->show();
        selectAddons(select, {});
        select->cmdOK->click();
        // Visibility and status text have to be read before Cancel, which hides the window.
        stayedOpen = select->isVisible();
        text = primary(select->stsbarForm);
        select->cmdCancel->click();
    };
    wizard->cmdCurrentStep->click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(text, QStringLiteral("Select at least one addon to remove."));

    // One add-on with files, none of them selected.
    onModal = [&](CFormBase *window) {
        auto *select = qobject_cast<frmRemove_SelectAddons *>(window);
        select->show();
        selectAddons(select, {cub});
        // With an add-on chosen but none of its files, the first check passes and the second one
        // refuses, which is why the expected text says "addon item" and not "addon".
        selectFiles(select, {});
        select->cmdOK->click();
        stayedOpen = select->isVisible();
        text = primary(select->stsbarForm);
        select->cmdCancel->click();
    };
    wizard->cmdCurrentStep->click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(text, QStringLiteral("Select at least one addon item to remove."));
    EXPECT_TRUE(wizard->mboolNoSelection);

    // An add-on without files passes.
    accept(wizard, {hangar});
    EXPECT_TRUE(wizard->mboolSelectionIntegrated);
}

// Accepts two selections, one through each button that can open the selection window, because the
// button decides which step is current afterwards. It then walks the steps with Next and Previous.
TEST_F(RemovalWizardFrameTest, AnAcceptedSelectionListsTheStepsAndAllowsFinish)
{
    frmRemove_Wizard *wizard = open();
    accept(wizard, {cub, hangar});
    EXPECT_EQ(shownSteps(*wizard), (QStringList{frmRemove_Wizard::Step_SelectAddons(),
                                               frmRemove_Wizard::Step_ConfigureOptions(),
                                               frmRemove_Wizard::Step_RemovalSummary()}));
    // The options mark carries "2" until the options window has been accepted and "1" from then
    // on, while the summary mark has "1" at once. Finish is enabled in spite of the "2": the
    // options step may be skipped.
    EXPECT_EQ(tag(wizard->imageSelectAddonStatus), QStringLiteral("1"));
    EXPECT_EQ(tag(wizard->imageConfigureOptionsStatus), QStringLiteral("2"));
    EXPECT_EQ(tag(wizard->imageRemovalSummary), QStringLiteral("1"));
    EXPECT_TRUE(wizard->cmdOK->isEnabled());
    // Accepted through the current-step button: the next step became current.
    EXPECT_EQ(wizard->msStep_Current, frmRemove_Wizard::Step_ConfigureOptions());
    EXPECT_TRUE(wizard->cmdPrevious->isEnabled());
    EXPECT_TRUE(wizard->cmdNext->isEnabled());
    // 1 is the method in force while the options have not been opened. The option buttons count
    // from 0 and the methods from 1, so optRemovalMethod[3] gives method 4 in the tests below.
    EXPECT_EQ(wizard->mCAddonRemover->enumRemovalMethod, 1);

    // Accepted through the step's own button: the selection step stays current.
    onModal = choose({hangar});
    wizard->cmdSelectAddons->click();
    EXPECT_EQ(wizard->msStep_Current, frmRemove_Wizard::Step_SelectAddons());
    EXPECT_TRUE(wizard->cmdNext->isEnabled());
    EXPECT_FALSE(wizard->cmdPrevious->isEnabled());
    // Going from cub and hangar to hangar alone is a changed selection, so the wizard reports its
    // reset. The list of all texts is searched because later messages may have replaced this one.
    EXPECT_TRUE(status.primaryTexts.contains(QStringLiteral("Selections have changed. Wizard has been reset.")));

    // Next and Previous only move the current step.
    modalShown.clear();
    // Two presses lead from Select Addons over Configure Options to Removal Summary, the last
    // step, where Next goes dead. The list of shown windows was emptied first, so anything in it
    // at the end would have been opened by these buttons.
    wizard->cmdNext->click();
    wizard->cmdNext->click();
    EXPECT_EQ(wizard->msStep_Current, frmRemove_Wizard::Step_RemovalSummary());
    EXPECT_FALSE(wizard->cmdNext->isEnabled());
    wizard->cmdPrevious->click();
    EXPECT_EQ(wizard->msStep_Current, frmRemove_Wizard::Step_ConfigureOptions());
    EXPECT_TRUE(modalShown.isEmpty());
}

// Each case accepts a first selection, chooses options for it, accepts a second selection and
// looks whether the options survived. One wizard serves all the cases, so each begins with what
// the one before it left behind.
TEST_F(RemovalWizardFrameTest, WhatCountsAsAChangedSelection)
{
    frmRemove_Wizard *wizard = open();

    // The options chosen for a selection (records only).
    auto chooseRecordsOnly = [&] {
        onModal = [](CFormBase *window) {
            auto *options = qobject_cast<frmRemove_ConfigureOptions *>(window);
            ASSERT_TRUE(options);
            // Any method but the first would do. A reset goes back to method 1, so options left at
            // 1 could not show whether they had been kept.
            options->optRemovalMethod[3]->click();
            options->cmdOK->click();
        };
        wizard->cmdConfigureOptions->click();
        onModal = nullptr;
        ASSERT_EQ(wizard->mCAddonRemover->enumRemovalMethod, 4);
    };

    // An empty file list means that the case does not touch the files: choose() then gets false as
    // its third argument. The reset field says whether the second selection must throw the options
    // away.
    struct Case {
        const char *what;
        QList<qint32> first;
        QStringList firstFiles;
        QList<qint32> second;
        QStringList secondFiles;
        bool reset;
    };
    const QStringList both = {QStringLiteral("aircraft.cfg"), QStringLiteral("cub.mdl")};
    const QStringList one = {QStringLiteral("cub.mdl")};
    // In the third case the add-on stays cub but the files go from two to one, so the method falls
    // from 4 back to 1. In the fourth both rounds pick only cub.mdl, and method 4 stays.
    const QList<Case> cases = {
        {"same add-ons", {cub, hangar}, {}, {cub, hangar}, {}, false},
        {"other add-ons", {cub, hangar}, {}, {hangar}, {}, true},
        {"one add-on, other files", {cub}, both, {cub}, one, true},
        {"one add-on, same files", {cub}, one, {cub}, one, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        onModal = choose(c.first, c.firstFiles, !c.firstFiles.isEmpty());
        wizard->cmdSelectAddons->click();
        chooseRecordsOnly();
        QPointer<frmRemove_ConfigureOptions> options = wizard->mfrmConfigureOptions;
        onModal = choose(c.second, c.secondFiles, !c.secondFiles.isEmpty());
        wizard->cmdSelectAddons->click();
        onModal = nullptr;
        // A reset shows in three places that must agree: the method is 1 again, the options window
        // is gone, and the options mark is back at "2". Without a reset they are 4, still there
        // and "1".
        EXPECT_EQ(wizard->mCAddonRemover->enumRemovalMethod, c.reset ? 1 : 4);
        EXPECT_EQ(wizard->mfrmConfigureOptions.isNull(), c.reset);
        EXPECT_EQ(tag(wizard->imageConfigureOptionsStatus), c.reset ? QStringLiteral("2") : QStringLiteral("1"));
    }

    // With several add-ons a changed file selection does not count.
    frmRemove_SelectAddons *select = wizard->mfrmSelectAddons;
    ASSERT_TRUE(select);
    select->show();
    selectAddons(select, {cub, hangar});
    select->cmdOK->click();
    // The loop ended with cub alone, so accepting cub and hangar is a real change and OK does not
    // count as a cancel. This makes the pair the accepted selection for the comparison below.
    ASSERT_FALSE(select->mboolExitTypeCancel);
    select->show();
    // The files are changed while cub is the only add-on selected, then both add-ons are selected
    // again. OK is not pressed in between, so the comparison is still with the accepted pair.
    selectAddons(select, {cub});
    selectFiles(select, both);
    selectAddons(select, {cub, hangar});
    select->cmdOK->click();
    // OK on an unchanged selection leaves the same flag as Cancel, so the flag alone does not tell
    // which button was pressed.
    EXPECT_TRUE(select->mboolExitTypeCancel);
}

TEST_F(RemovalWizardFrameTest, CancelPutsTheAcceptedSelectionBack)
{
    frmRemove_Wizard *wizard = open();
    accept(wizard, {cub, hangar});
    frmRemove_SelectAddons *select = wizard->mfrmSelectAddons;
    ASSERT_TRUE(select);
    onModal = [&](CFormBase *window) {
        auto *w = qobject_cast<frmRemove_SelectAddons *>(window);
        w->show();
        // A third add-on, in neither place of the accepted pair, so a selection that was not put
        // back would differ in its keys as well as in its count.
        selectAddons(w, {lake});
        w->cmdCancel->click();
    };
    wizard->cmdSelectAddons->click();
    ::CControlMgr_lvwAddons::SelectedRows rows;
    // The call returns the number of selected rows and fills rows with their texts; the first text
    // of a row is the add-on's key.
    EXPECT_EQ(select->CAddonPresentationManager()->CControlMgr_lvwAddons().Items_Selected_Get(rows), 2);
    QStringList keys;
    for (const QStringList &row : rows)
        keys << row.value(0);
    // Both lists are sorted as strings, so the order of the rows in the list does not matter.
    keys.sort();
    QStringList expected{QString::number(cub), QString::number(hangar)};
    expected.sort();
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(select->mboolExitTypeCancel);
    EXPECT_FALSE(select->isVisible());

    // The close box acts as Cancel and only hides the window.
    select->show();
    selectAddons(select, {lake});
    select->close();
    EXPECT_FALSE(select->isVisible());
    // The window must outlive its close box, because it holds the accepted selection that the next
    // opening starts from.
    EXPECT_TRUE(wizard->mfrmSelectAddons);
    EXPECT_EQ(select->CAddonPresentationManager()->CControlMgr_lvwAddons().Items_Selected_Get(rows), 2);
}

TEST_F(RemovalWizardFrameTest, TheKeysOfTheWizardAndItsSelectionWindow)
{
    RecordingHelp help;
    IHelpService *before = HelpService_Install(&help);
    frmRemove_Wizard *wizard = open();
    wizard->cmdHelp->click();
    accept(wizard, {hangar});
    frmRemove_SelectAddons *select = wizard->mfrmSelectAddons;
    // Form_KeyDown takes the key by reference and sets it to 0 once it has dealt with it, so a
    // variable is needed and its value can be checked afterwards.
    int f1 = Qt::Key_F1;
    select->Form_KeyDown(f1, 0);
    EXPECT_EQ(f1, 0);
    // 1150 comes from the wizard's Help button and 1160 from F1 in the selection window, in the
    // order they were pressed.
    EXPECT_EQ(help.topics, (QList<int>{1150, 1160}));

    // F5 reads the add-ons again: one added meanwhile is listed.
    AddonFixtureRow row;
    row.name = QStringLiteral("Late Arrival");
    addAddon(row);
    // Counted after the row was added but before F5, so the one extra entry can only come from the
    // reload.
    const int listed = select->lvwAddons->count();
    int f5 = Qt::Key_F5;
    select->Form_KeyDown(f5, 0);
    EXPECT_EQ(f5, 0);
    EXPECT_EQ(select->lvwAddons->count(), listed + 1);
    // The recorder is a local of this test; left installed, the service pointer would dangle after
    // the return.
    HelpService_Install(before);
}

// --- Finish ------------------------------------------------------------------------------------------

TEST_F(RemovalWizardFrameTest, FinishRightAfterASelectionDeletesWithTheRememberedFolderAndZipChoice)
{
    const QString kept = fx.programFolder() + QStringLiteral("Recreated\\");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(kept));
    // The stored folder is gone below "Recreated": its deepest existing part is used.
    Registry_SaveSetting(RegSection_AddonRemoval(), RegValue_RecreateLastFolder(),
                         kept + QStringLiteral("Gone\\Deeper\\"));
    // Folder and zip choice are stored before the wizard opens, and the options step is never
    // visited, so Finish can have them only from the registry.
    Registry_SaveBoolean(RegSection_AddonRemoval(), RegValue_RecreateToAZipFile(), true);
    frmRemove_Wizard *wizard = open();
    accept(wizard, {cub, hangar});
    QPointer<frmRemove_SelectAddons> select = wizard->mfrmSelectAddons;
    ASSERT_TRUE(select);
    wizard->cmdOK->click();
    // The removal runs once for each add-on, and each run must receive the same choices.
    ASSERT_EQ(RecordingRemover::runs.size(), 2);
    for (const RecordedRemoval &run : RecordingRemover::runs) {
        EXPECT_EQ(run.method, 1);
        // Compared without regard to case, as Windows treats paths.
        EXPECT_EQ(run.folder.toLower(), kept.toLower());
        EXPECT_TRUE(run.zip);
    }
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Are you sure you want to remove these addons?"));

    // Back at the start state, the step windows gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(select.isNull());
    EXPECT_TRUE(shownSteps(*wizard).isEmpty());
    EXPECT_FALSE(wizard->cmdOK->isEnabled());
    EXPECT_EQ(wizard->msStep_Current, frmRemove_Wizard::Step_SelectAddons());
    EXPECT_TRUE(wizard->mCAddonPresentationManager.isNull());
    EXPECT_TRUE(wizard->isEnabled());
}

// Runs the same check for two ways of not removing: the user says No, or the removal itself
// reports failure. In both the selection, the options and the step list must remain, so that
// Finish can be pressed again.
TEST_F(RemovalWizardFrameTest, ADeclinedOrFailedRemovalKeepsEverything)
{
    for (bool declined : {true, false}) {
        SCOPED_TRACE(declined ? "declined" : "failed");
        RecordingRemover::runs.clear();
        // Matters only in the second round; in the first no removal is started that could give
        // this answer.
        RecordingRemover::answer = false;
        frmRemove_Wizard *wizard = open();
        accept(wizard, {cub, hangar});
        onModal = [](CFormBase *window) {
            auto *options = qobject_cast<frmRemove_ConfigureOptions *>(window);
            // Method 4 differs from the starting value 1, so finding 4 after Finish proves that
            // the choice was kept and not set anew.
            options->optRemovalMethod[3]->click();
            options->cmdOK->click();
        };
        wizard->cmdConfigureOptions->click();
        onModal = nullptr;
        QPointer<frmRemove_SelectAddons> select = wizard->mfrmSelectAddons;
        QPointer<frmRemove_ConfigureOptions> options = wizard->mfrmConfigureOptions;
        if (declined)
            boxes.plan(vbNo);
        wizard->cmdOK->click();
        // Declining stops before the first run, hence 0. A failure does not stop the rest: both
        // add-ons are tried, hence 2.
        EXPECT_EQ(RecordingRemover::runs.size(), declined ? 0 : 2);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(select);
        EXPECT_TRUE(options);
        EXPECT_EQ(wizard->mCAddonRemover->enumRemovalMethod, 4);
        EXPECT_EQ(shownSteps(*wizard).size(), 3);
        EXPECT_TRUE(wizard->cmdOK->isEnabled());
        EXPECT_TRUE(wizard->isEnabled());
        // The selection window reports in its own status bar again.
        EXPECT_EQ(wizard->mCAddonPresentationManager->stsbarForm, select->stsbarForm);
    }
}

// The selection window goes after a removal: its closing message must still
// reach the user, also without the report.
TEST_F(RemovalWizardFrameTest, TheClosingMessageOfASuccessfulRemovalIsShownInTheMainWindow)
{
    ShowRemovalReport = false;
    for (const QList<qint32> &keys : {QList<qint32>{hangar}, QList<qint32>{cub, hangar}}) {
        SCOPED_TRACE(keys.size());
        frmRemove_Wizard *wizard = open();
        accept(wizard, keys);
        // Emptied just before Finish, so that the texts printed on a failure are those of the
        // removal alone.
        status.primaryTexts.clear();
        wizard->cmdOK->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The window has to be gone first, otherwise the message might only have been seen in a
        // status bar that disappears with it.
        ASSERT_TRUE(wizard->mfrmSelectAddons.isNull());
        EXPECT_EQ(status.primary, keys.size() == 1 ? QStringLiteral("The addon was removed.")
                                                   : QStringLiteral("The addons were removed."))
            << status.primaryTexts.join(QLatin1Char('|')).toStdString();
    }
}

// Recreated files must not go where the removal itself deletes them: the
// temporary folder, or the Addons or File Cabinet folder of an add-on being
// moved. The remembered folder reaches Finish unchecked, so Finish refuses
// it before anything runs.
TEST_F(RemovalWizardFrameTest, FinishRefusesARecreateFolderTheRemovalWouldDelete)
{
    QString cubCabinet, cubArchive, cubAddons;
    AddonAndCabinetFolders_Get(QStringLiteral("Piper Cub"), cub, cubCabinet, cubArchive, cubAddons);
    const struct
    {
        // The folder to be remembered, and the part of the refusal's text that shows which rule
        // caught it.
        QString folder;
        const char *reason;
    } cases[] = {
        {TempFolder + QStringLiteral("RA\\"), "temporary folder"},
        {cubAddons + QStringLiteral("Saved\\"), "'Piper Cub'"},
        {cubCabinet, "'Piper Cub'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        ASSERT_TRUE(WinePrefixFixture::makeFolder(c.folder));
        Registry_SaveSetting(RegSection_AddonRemoval(), RegValue_RecreateLastFolder(), c.folder);
        RecordingRemover::runs.clear();
        frmRemove_Wizard *wizard = open();
        // The add-on whose folder is at stake comes second, so a check of the first add-on alone
        // would miss it.
        accept(wizard, {hangar, cub});
        chooseMethod(wizard, 2);
        // Index 2 of the option buttons is method 3. The choice must have arrived, or Finish would
        // be tested with another method.
        ASSERT_EQ(wizard->mCAddonRemover->enumRemovalMethod, 3);
        const int asked = boxes.count();
        wizard->cmdOK->click();
        EXPECT_TRUE(RecordingRemover::runs.isEmpty());
        // Exactly one more box than before is the refusal itself. Had the removal's own question
        // come too, the count would have risen by two.
        ASSERT_EQ(boxes.count(), asked + 1) << "refused before the removal's own question";
        EXPECT_EQ(boxes.last().title, QStringLiteral("Select Recreate Folder"));
        EXPECT_TRUE(boxes.last().prompt.contains(QString::fromUtf8(c.reason))) << boxes.last().prompt.toStdString();
        EXPECT_TRUE(wizard->mfrmSelectAddons);
        EXPECT_TRUE(wizard->cmdOK->isEnabled());
    }
    // Beside the add-on's folder is fine.
    const QString beside = AddonsFolder + QStringLiteral("Elsewhere\\");
    // Elsewhere lies in the same parent folder but not below cub's own, so being inside
    // AddonsFolder is no ground for a refusal.
    ASSERT_TRUE(WinePrefixFixture::makeFolder(beside));
    Registry_SaveSetting(RegSection_AddonRemoval(), RegValue_RecreateLastFolder(), beside);
    RecordingRemover::runs.clear();
    frmRemove_Wizard *wizard = open();
    accept(wizard, {cub});
    chooseMethod(wizard, 2);
    wizard->cmdOK->click();
    EXPECT_EQ(RecordingRemover::runs.size(), 1);
}

TEST_F(RemovalWizardFrameTest, AWizardClosedDuringARemovalWaitsForTheRun)
{
    frmRemove_Wizard *wizard = open();
    QPointer<frmRemove_Wizard> alive = wizard;
    accept(wizard, {hangar});
    bool windowsDuringRun = false;
    // Called in the middle of the recorded run, which is the only moment to close the wizard or
    // press Finish a second time while a removal is going on.
    RecordingRemover::during = [&] {
        wizard->close();
        // A second Finish during the run starts nothing.
        wizard->Remove_Finish();
        // Noted during the run, because the windows are gone by the time the test could look.
        // Closing must leave them in place until the removal using them has returned.
        windowsDuringRun = wizard->mfrmSelectAddons && wizard->mCAddonPresentationManager;
    };
    wizard->cmdOK->click();
    EXPECT_TRUE(windowsDuringRun);
    EXPECT_EQ(RecordingRemover::runs.size(), 1);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The close was put off, not lost: once the run has ended and the pending events are handled,
    // the wizard is deleted.
    EXPECT_TRUE(alive.isNull());
}

TEST_F(RemovalWizardFrameTest, TheProgramClosingDuringARemovalUnloadsTheWizardAfterTheRun)
{
    frmRemove_Wizard *wizard = open();
    QPointer<frmRemove_Wizard> alive = wizard;
    accept(wizard, {hangar});
    QPointer<frmRemove_SelectAddons> select = wizard->mfrmSelectAddons;
    bool mainWindowWaits = false;
    // The main window closes while the removal runs: it waits while a
    // long run is busy, then unloads every other window.
    RecordingRemover::answer = false;
    // The guard is read inside the run, since it is released when Finish returns; the check after
    // the click confirms that.
    RecordingRemover::during = [&] { mainWindowWaits = BusyGuard::active(); };
    wizard->cmdOK->click();
    EXPECT_TRUE(mainWindowWaits);
    EXPECT_FALSE(BusyGuard::active());
    // Set by hand to imitate the program's shutdown and cleared again below, so that later tests
    // do not run as if the program were closing.
    ProgramUnloading = true;
    Forms_UnloadAllButMain(QStringLiteral("frmControl"), false);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ProgramUnloading = false;
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(select.isNull());
}

TEST_F(RemovalWizardFrameTest, AnAddonRemovedMeanwhileKeepsTheWizard)
{
    // The real engine: the add-on's record went while the wizard was open.
    AddonRemover_Factory_Install([] { return std::make_unique<CAddonRemover>(); });
    ShowRemovalReport = false;
    frmRemove_Wizard *wizard = open();
    accept(wizard, {hangar});
    // Deleted after the selection was accepted, so the wizard still holds a key that no longer has
    // a record when Finish starts.
    sql(QStringLiteral("DELETE FROM Addon_Master WHERE Addon_Master_Key = ") + QString::number(hangar));
    wizard->cmdOK->click();
    // Treated like a failed removal: the selection window, Finish and the three steps all stay.
    EXPECT_TRUE(wizard->mfrmSelectAddons);
    EXPECT_TRUE(wizard->cmdOK->isEnabled());
    EXPECT_EQ(shownSteps(*wizard).size(), 3);
}

// Creates the wizard through the registry of forms by name, where a wrong name or type would show
// up as a failed cast.
TEST_F(RemovalWizardFrameTest, TheRemoveCommandOpensTheWizardByName)
{
    RemovalWizard_Forms_Register();
    CFormBase *made = Forms_Create(QStringLiteral("frmRemove_Wizard"));
    auto *wizard = qobject_cast<frmRemove_Wizard *>(made);
    ASSERT_TRUE(wizard);
    // This wizard was not made by open(), so it is entered in the fixture's list by hand.
    wizards << wizard;
    // Takes the factory for this name out again, so the registration does not carry over into
    // later tests.
    Forms_Factory_Register(QStringLiteral("frmRemove_Wizard"), nullptr);
}

} // namespace tarvo_test_RemovalWizard
