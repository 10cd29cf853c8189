// How the frame drives its pages: working copies, taking them over,
// throwing cancelled edits away, and unloading pages.
#include "InstallWizardTest.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "plan/CAITrafficMetaGroups.h"
#include "ui/modStatusBar.h"

namespace tarvo_test_WizardPages {

namespace {

// The captions are the keys for StepButton, StepStatusImage and SubForm_Get and must match the
// frame's step names to the letter, ampersand included.
const QString Aircraft = QStringLiteral("Configure &Aircraft");
const QString Sound = QStringLiteral("Configure &Sound");
const QString Summary = QStringLiteral("Installation S&ummary");
// Shown when a page's changes were taken over into the plan; its absence shows that nothing was.
const QString OtherSteps = QStringLiteral("Other steps may have been updated to reflect the changes you just made.");

// Every test starts with an aircraft and its sounds taken in and no configuration page opened yet.
// Test pages stand in for three of the real ones, so a script can edit a page's working copy,
// press its buttons and read its counters.
class WizardPagesTest : public InstallWizardTest
{
protected:
    void SetUp() override
    {
        InstallWizardTest::SetUp();
        // Registered before any page is opened, because page() and show() cast without a check and
        // rely on the frame building test pages for these names.
        for (const char *name : {"frmInstall_ConfigureAircraft", "frmInstall_ConfigureSound", "frmInstall_Summary"})
            registerTestPage(QString::fromLatin1(name));
        frame = open();
        takeIn(frame, aircraftAndSoundFolder());
        ASSERT_TRUE(frame->mCAddonInstallationDetails);
    }

    InstallWizardTestPage *page(const QString &caption) const
    {
        // Gives null when the step has no loaded page, which the tests use to see that a page was
        // unloaded.
        return static_cast<InstallWizardTestPage *>(frame->SubForm_Get(caption));
    }
    // Opens the step's page; the script plays the user's part on it.
    void show(const QString &caption, const std::function<void(InstallWizardTestPage &)> &script)
    {
        // The click returns only after the page was left, so the script has run by the time
        // onModal is cleared.
        onModal = [script](CFormBase *window) { script(*static_cast<InstallWizardTestPage *>(window)); };
        frame->StepButton(caption)->click();
        onModal = nullptr;
    }
    // The installation name the plan gives the aircraft's configuration file.
    static QString &cfgName(CAddonInstallationDetails &plan)
    {
        // Returns a reference, so that the same helper reads and sets the name, in the frame's
        // plan as well as in a page's copy.
        for (const auto &e : plan.CAddon_ItemGroup->colAddonItems)
            if (e.item->sName.compare("Aircraft.cfg", Qt::CaseInsensitive) == 0)
                return e.item->sName_Installation;
        // Static, so that the reference is still valid after the call when the plan has no such
        // file.
        static QString none;
        return none;
    }
    static void edit(InstallWizardTestPage &p)
    {
        cfgName(p.copy()) = QStringLiteral("edited.cfg");
        // The name alone is not the whole edit: this flag marks the copy as changed by the user,
        // and the frame clears it after taking the copy over.
        p.copy().boolAddonInstallationWasChangedByUser = true;
    }

    frmInstall_Wizard *frame = nullptr;
};

TEST_F(WizardPagesTest, OKWithoutAChangeTurnsTheStepGreenAndTakesNothingOver)
{
    const auto plan = frame->mCAddonInstallationDetails;
    // The list keeps earlier texts, so it is emptied to make the check below concern this showing
    // only.
    status.primaryTexts.clear();
    show(Aircraft, [](InstallWizardTestPage &p) {
        EXPECT_EQ(p.prepared, 1);
        EXPECT_FALSE(p.mboolPerformTrueUnload);
        EXPECT_FALSE(p.mboolImmediatelyShowFileProblems);
        p.cmdOK->click();
    });
    ASSERT_TRUE(page(Aircraft));
    // Exactly one entry: pressing OK checked the page once.
    EXPECT_EQ(page(Aircraft)->validations, (QList<std::pair<bool, bool>>{{false, true}}));
    EXPECT_FALSE(page(Aircraft)->mboolExitTypeCancel);
    EXPECT_EQ(frame->StepStatusImage(Aircraft)->property("Tag").toString(), "1");
    // The same plan object is still in place; without a change the page's copy is not taken over.
    EXPECT_EQ(frame->mCAddonInstallationDetails, plan);
    EXPECT_FALSE(status.primaryTexts.contains(OtherSteps));
    // The current step moved on: the page was opened from its own button,
    // so the current step is the page's.
    EXPECT_EQ(frame->msCurrentStep, Aircraft);

    // A page that refuses OK stays open.
    show(Aircraft, [](InstallWizardTestPage &p) {
        // Shown explicitly so that isVisible can tell the outcomes apart: a refused OK leaves the
        // page up, Cancel hides it.
        p.show();
        p.accept = false;
        p.cmdOK->click();
        EXPECT_TRUE(p.isVisible());
        p.accept = true;
        p.cmdCancel->click();
        EXPECT_FALSE(p.isVisible());
    });
}

TEST_F(WizardPagesTest, AnAcceptedChangeIsTakenOverAndACancelledOneThrownAway)
{
    show(Aircraft, [](InstallWizardTestPage &p) {
        edit(p);
        p.cmdCancel->click();
    });
    EXPECT_NE(cfgName(*frame->mCAddonInstallationDetails), "edited.cfg");
    InstallWizardTestPage *aircraft = page(Aircraft);
    ASSERT_TRUE(aircraft);
    // Reset from the plan at once: Initialize with changes held off, then Rebuild.
    EXPECT_EQ(aircraft->initialized, 2);
    EXPECT_EQ(aircraft->rebuilt, 1);
    EXPECT_TRUE(aircraft->mboolAllowChangesToAffectData);
    EXPECT_NE(cfgName(aircraft->copy()), "edited.cfg");
    // Cancel confirms nothing, so the mark stays at "2" and does not become "1".
    EXPECT_EQ(frame->StepStatusImage(Aircraft)->property("Tag").toString(), "2");

    status.primaryTexts.clear();
    show(Aircraft, [](InstallWizardTestPage &p) {
        EXPECT_EQ(p.prepared, 1); // the same page, shown again
        edit(p);
        p.cmdOK->click();
    });
    EXPECT_EQ(page(Aircraft), aircraft);
    EXPECT_EQ(cfgName(*frame->mCAddonInstallationDetails), "edited.cfg");
    // The flag is cleared in the plan too, or the changes already taken over would still count as
    // new ones.
    EXPECT_FALSE(frame->mCAddonInstallationDetails->boolAddonInstallationWasChangedByUser);
    EXPECT_EQ(status.primary, OtherSteps);
    EXPECT_EQ(frame->StepStatusImage(Aircraft)->property("Tag").toString(), "1");
    // The copy of the page is clean for its next showing.
    EXPECT_FALSE(aircraft->copy().boolAddonInstallationWasChangedByUser);
}

TEST_F(WizardPagesTest, TheSummaryIsBuiltAfreshAfterAnyOtherPageAndAfterItsOwnChanges)
{
    show(Summary, [](InstallWizardTestPage &p) { p.cmdOK->click(); });
    // A guarded pointer, which becomes null when the page is deleted and so tells deletion from
    // merely being dropped by the frame.
    QPointer<InstallWizardTestPage> summary = page(Summary);
    ASSERT_TRUE(summary);
    show(Summary, [](InstallWizardTestPage &p) { p.cmdOK->click(); });
    EXPECT_EQ(page(Summary), summary.data()); // opened twice: the same page

    // Even a cancelled page makes the summary go.
    show(Sound, [](InstallWizardTestPage &p) { p.cmdCancel->click(); });
    EXPECT_FALSE(page(Summary));
    // The frame lets go of the page at once, but the object itself is deleted later, through a
    // posted event that has to be delivered here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(summary);

    show(Summary, [](InstallWizardTestPage &p) {
        edit(p);
        p.cmdOK->click();
    });
    EXPECT_FALSE(page(Summary));
    EXPECT_EQ(cfgName(*frame->mCAddonInstallationDetails), "edited.cfg");
    EXPECT_EQ(status.primary, OtherSteps);
}

TEST_F(WizardPagesTest, ARedStepsPageChecksItselfASecondAfterItIsShown)
{
    for (const auto &e : frame->mCAddonInstallationDetails->CAddon_ItemGroup->colAddonItems)
        if (e.item->sName.compare("engine.wav", Qt::CaseInsensitive) == 0)
            e.item->sFolder_Installation = UiText_NotSelected();
    frame->WizardSteps_Validate(true);
    ASSERT_EQ(frame->StepStatusImage(Sound)->property("Tag").toString(), "3");
    show(Sound, [](InstallWizardTestPage &p) {
        EXPECT_TRUE(p.problemsQueued);
        EXPECT_FALSE(p.mboolImmediatelyShowFileProblems);
        ASSERT_TRUE(p.mcolProcessQueue);
        EXPECT_EQ(p.mcolProcessQueue->commands(), QStringList{"Call Validate"});
        // The check waits four queue intervals, which leaves the page time to appear first. The
        // tick below runs the command by hand, so the test does not have to wait.
        EXPECT_EQ(p.mcolProcessQueue->timer()->Interval(), 4 * ProcessQueueInterval);
        p.mcolProcessQueue->tick();
        EXPECT_EQ(p.validations, (QList<std::pair<bool, bool>>{{false, true}}));
        EXPECT_TRUE(p.mcolProcessQueue->commands().isEmpty());
        p.cmdCancel->click();
    });
    // The aircraft step is not red: its page starts without the check.
    show(Aircraft, [](InstallWizardTestPage &p) {
        EXPECT_FALSE(p.problemsQueued);
        p.cmdCancel->click();
    });
}

TEST_F(WizardPagesTest, ANewAddonOrClosingTheFrameUnloadsEveryPage)
{
    show(Aircraft, [](InstallWizardTestPage &p) { p.cmdOK->click(); });
    // Closing a page's window only hides it: it counts as Cancel.
    show(Sound, [](InstallWizardTestPage &p) { p.close(); });
    QPointer<InstallWizardTestPage> aircraft = page(Aircraft), sound = page(Sound);
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->mboolExitTypeCancel);

    // Pages hold working copies of the old plan, so a new add-on must not find them still loaded.
    takeIn(frame, aircraftAndSoundFolder(QStringLiteral("Second Cub")));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(aircraft);
    EXPECT_FALSE(sound);
    // The aircraft step had been confirmed with OK; for the new add-on it starts over at "2".
    EXPECT_EQ(frame->StepStatusImage(Aircraft)->property("Tag").toString(), "2");

    show(Aircraft, [](InstallWizardTestPage &p) { p.cmdOK->click(); });
    aircraft = page(Aircraft);
    QPointer<frmInstall_SelectFiles> selection = frame->mfrmInstall_SelectFiles;
    ASSERT_TRUE(selection);
    // Cancelling the frame takes down the configuration pages, the selection page and the frame
    // itself.
    frame->cmdCancel->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(aircraft);
    EXPECT_FALSE(selection);
    EXPECT_FALSE(frames.first());
}

TEST_F(WizardPagesTest, OnlyTheAITrafficPageGetsItsOwnAirportAndFlightPlanGroups)
{
    registerTestPage(QStringLiteral("frmInstall_ConfigureAI"));
    const auto plan = frame->mCAddonInstallationDetails;
    // Watches the plan's group without owning it, so this pointer cannot be what keeps the group
    // alive.
    const std::weak_ptr<CAFCADMetaGroup> airports = plan->CAFCADMetaGroup;
    std::shared_ptr<CAFCADMetaGroup> aircraftPages, aiPages;
    std::shared_ptr<CTrafficToolsMetaGroup> aiFlightPlans;
    show(Aircraft, [&](InstallWizardTestPage &p) {
        aircraftPages = p.copy().CAFCADMetaGroup;
        p.cmdOK->click();
    });
    onModal = [&](CFormBase *window) {
        auto &p = *static_cast<InstallWizardTestPage *>(window);
        aiPages = p.copy().CAFCADMetaGroup;
        aiFlightPlans = p.copy().CTrafficToolsMetaGroup;
        p.cmdOK->click();
    };
    // This add-on has no A.I. traffic files and its step is not listed, so the page is opened
    // directly and not through show() and a step button.
    frame->SubForm_Page_Show(QStringLiteral("Configure A.I. Traffic"));
    onModal = nullptr;
    // The aircraft page shares the plan's group, the same object, while the A.I. traffic page has
    // separate ones for airports and flight plans.
    EXPECT_EQ(aircraftPages, plan->CAFCADMetaGroup);
    EXPECT_NE(aiPages, plan->CAFCADMetaGroup);
    EXPECT_NE(aiFlightPlans, plan->CTrafficToolsMetaGroup);

    // A copy that goes never takes the plan's groups with it.
    aircraftPages.reset();
    frame->SubForms_Unload(false);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(airports.expired());
    EXPECT_EQ(airports.lock(), plan->CAFCADMetaGroup);
}

TEST_F(WizardPagesTest, AStepWhosePageIsNotBuiltSaysSo)
{
    // A null factory takes the place of the test page registered in SetUp. The click then opens
    // nothing, the status bar names the step without its ampersand, and the mark stays as it was.
    Forms_Factory_Register(QStringLiteral("frmInstall_ConfigureSound"), nullptr);
    frame->StepButton(Sound)->click();
    EXPECT_EQ(status.primary, "Configure Sound is not available in this version.");
    EXPECT_FALSE(page(Sound));
    EXPECT_EQ(frame->StepStatusImage(Sound)->property("Tag").toString(), "2");
}

} // namespace

} // namespace tarvo_test_WizardPages
