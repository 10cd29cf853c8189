// Finish: the checks before an installation, the installation, the frame
// after it, and failures on the way.
#include "InstallWizardTest.h"

#include "common/TarvoError.h"
#include "common/modFiles.h"
#include "fixtures/SimulatorFixture.h"

#include <QFile>

namespace tarvo_test_WizardFinish {

namespace {

// The status bar of the tests, with a hook on its texts and progress runs.
class HookedStatus : public RecordingStatusService
{
public:
    // The base class records the text before the hook runs, so a text is on record even when the
    // hook throws. An unset hook is skipped, since calling an empty std::function would throw.
    void primaryText(const QString &text) override
    {
        RecordingStatusService::primaryText(text);
        if (onPrimary)
            onPrimary(text);
    }
    // Same order as primaryText: recorded first, then the hook, which may throw to break off the
    // work that started the progress run.
    void progressStart(qint64 minimum, qint64 maximum, const QString &ownerKey, const QString &text) override
    {
        RecordingStatusService::progressStart(minimum, maximum, ownerKey, text);
        if (onProgress)
            onProgress();
    }
    std::function<void(const QString &)> onPrimary;
    std::function<void()> onProgress;
};

class WizardFinishTest : public InstallWizardTest
{
protected:
    // A frame with the aircraft-and-sound add-on taken in.
    frmInstall_Wizard *ready()
    {
        frmInstall_Wizard *frame = open();
        takeIn(frame, aircraftAndSoundFolder());
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void. The frame is returned even when the intake failed.
        EXPECT_TRUE(frame->mCAddonInstallationDetails);
        return frame;
    }
    static CAddon_Item *named(const frmInstall_Wizard &frame, const QString &name)
    {
        for (const auto &e : frame.mCAddonInstallationDetails->CAddon_ItemGroup->colAddonItems)
            if (e.item->sName.compare(name, Qt::CaseInsensitive) == 0)
                return e.item.get();
        return nullptr;
    }
};

TEST_F(WizardFinishTest, AnInstallationEndsWithAnEmptyFrameAndTellsTheOtherWindows)
{
    frmInstall_Wizard *frame = ready();
    // A second window, opened before Finish, to see who is told: its Tag becomes "10", while the
    // installing frame's own does not.
    CFormBase other(QStringLiteral("frmAddons_WorkWith"));
    ASSERT_TRUE(frame->cmdOK->isEnabled());
    // Goes through the button and not Install_Finish, which is why it is checked to be enabled
    // first: a click on a disabled button would do nothing.
    frame->cmdOK->click();
    EXPECT_EQ(MasterKeys().size(), 1);
    EXPECT_EQ(status.primary, "The addon was installed.");
    EXPECT_EQ(other.Tag, "10");
    EXPECT_NE(frame->Tag, "10");
    EXPECT_TRUE(shownSteps(*frame).isEmpty());
    EXPECT_FALSE(frame->cmdOK->isEnabled());
    EXPECT_TRUE(frame->mboolHideSelectFilesStep);
    EXPECT_EQ(frame->msCurrentStep, "Select A&ddon Files");
    EXPECT_FALSE(frame->mfrmInstall_SelectFiles);
    EXPECT_TRUE(frame->isEnabled());
    ASSERT_TRUE(frame->mCAddonInstallationDetails);
    // After the installation the frame holds a plan object again, but one without an item group.
    // Code that looks for files has to check both.
    EXPECT_FALSE(frame->mCAddonInstallationDetails->CAddon_ItemGroup);

    // The next add-on is chosen from the current-step button.
    takeIn(frame, aircraftAndSoundFolder());
    EXPECT_EQ(frame->msarraySteps.size(), 5);
}

TEST_F(WizardFinishTest, AFailedCopyIsNotReportedAsAPlainSuccess)
{
    frmInstall_Wizard *frame = ready();
    // The sound's wave file is gone by the time Finish runs.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(QStringLiteral("C:\\Downloads\\Cub Pack\\engine.wav"))));
    // The plan still lists the wave file, so its copy fails while the others go through. The
    // add-on is recorded all the same, with one master key, and just the text tells of the
    // failure.
    frame->Install_Finish();
    EXPECT_EQ(MasterKeys().size(), 1);
    EXPECT_EQ(status.primary, "The addon was installed, but some items failed.");

    // With the report shown the report tells it.
    frame = ready();
    ShowInstallationReport = true;
    status.primaryTexts.clear();
    // Counted before the run, so that exactly one new report is required whatever was there
    // already. The earlier texts are cleared for the same reason.
    const qsizetype before = reports.size();
    frame->Install_Finish();
    EXPECT_FALSE(status.primaryTexts.contains("The addon was installed."));
    EXPECT_EQ(reports.size(), before + 1);
}

// An installation that placed nothing is not told as one that installed the
// add-on, with or without the report.
TEST_F(WizardFinishTest, AnInstallationThatPlacedNothingSaysTheAddonWasNotInstalled)
{
    // An effects pack whose one file would replace the simulator's own,
    // which the user declines.
    ASSERT_TRUE(WinePrefixFixture::writeFile(EffectsFolder + QStringLiteral("fx_a.fx"), "stock effect"));
    ASSERT_TRUE(SimulatorFixture::setTime(EffectsFolder + QStringLiteral("fx_a.fx"),
                                         QDateTime(QDate(2006, 10, 1), QTime(12, 0))));
    const QString folder = QStringLiteral("C:\\Downloads\\Fx Pack\\");
    // Same name as the file in the simulator's effects folder, which turns the copy into a
    // replacement the user is asked about.
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("fx_a.fx"), "new effect"));
    frmInstall_Wizard *frame = open();
    takeIn(frame, folder);
    // Declines the replacement. As this is the pack's one file, nothing is placed, so no master
    // key may appear, unlike the partly failed installation above, which leaves one.
    replaceAnswers << vbCancel;
    boxes.clear();
    // Answers the question about the results with No. The boxes are cleared just before, so the
    // count of 1 below belongs to Finish alone.
    boxes.plan(vbNo);
    frame->Install_Finish();
    EXPECT_TRUE(MasterKeys().isEmpty());
    EXPECT_EQ(status.primary, "The addon was not installed.");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("The addon was not installed.\n\nDo you want to see the installation results?"));
    EXPECT_FALSE(status.primaryTexts.contains("The addon was installed, but some items failed."));
}

// Without the report the outcome is told after the pages the user went
// through are unloaded (which empties the status bar), and a failure is
// asked about, its results shown on Yes.
TEST_F(WizardFinishTest, WithoutTheReportTheOutcomeOutlastsThePagesAndFailuresAreAsked)
{
    // The answer is used in the failing cases alone; the 0 of the first is never planned, because
    // a success must not ask anything.
    const struct {
        const char *name;
        bool fails;
        int answer;
    } cases[] = {
        {"installed", false, 0}, {"failed, results wanted", true, vbYes}, {"failed, no results", true, vbNo}};
    // Puts a test page in place of the sound page, so that the cast in the hook below succeeds and
    // the page can be accepted by a click.
    registerTestPage(QStringLiteral("frmInstall_ConfigureSound"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmInstall_Wizard *frame = ready();
        // A page the user went through and accepted.
        const qsizetype loaded = pages.size();
        onModal = [](CFormBase *window) {
            auto *page = dynamic_cast<InstallWizardTestPage *>(window);
            ASSERT_TRUE(page);
            page->show();
            page->cmdOK->click();
        };
        frame->SubForm_Page_Show(QStringLiteral("Configure &Sound"));
        onModal = nullptr;
        // One more page than before proves that the page was really loaded. Without it there would
        // be nothing to unload, and the check on the status text would show little.
        ASSERT_EQ(pages.size(), loaded + 1);
        if (c.fails) {
            // The sound's wave file is gone by the time Finish runs.
            ASSERT_TRUE(QFile::remove(
                WinePrefixFixture::hostPath(QStringLiteral("C:\\Downloads\\Cub Pack\\engine.wav"))));
        }
        boxes.clear();
        if (c.fails)
            boxes.plan(c.answer);
        // The round that answers Yes leaves a report behind, which would make the following No
        // round fail.
        reports.clear();
        frame->cmdOK->click();
        // Pending events run before the status is read, so an unloading that comes late and
        // empties the bar would be noticed here.
        QApplication::processEvents();
        EXPECT_TRUE(shownSteps(*frame).isEmpty());
        if (!c.fails) {
            EXPECT_EQ(status.primary, "The addon was installed.");
            EXPECT_EQ(boxes.count(), 0);
            EXPECT_TRUE(reports.isEmpty());
            continue;
        }
        EXPECT_EQ(status.primary, "The addon was installed, but some items failed.");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("The addon was installed, but some items failed.\n\n"
                                                      "Do you want to see the installation results?"));
        EXPECT_EQ(boxes.last().buttons, vbYesNo);
        EXPECT_EQ(boxes.last().icon, vbExclamation);
        if (c.answer == vbNo) {
            EXPECT_TRUE(reports.isEmpty());
            continue;
        }
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports[0].title, QStringLiteral("Installation Results - 'Piper Cub aircraft'"));
        EXPECT_EQ(reports[0].firstTab, QStringLiteral("Not Installed"));
        ASSERT_TRUE(reports[0].names.contains(QStringLiteral("Not Installed")));
        // Names and sections run in parallel: the position of "Not Installed" among the names
        // picks its section. The lines are joined so that one search covers them all.
        EXPECT_TRUE(reports[0]
                        .sections[reports[0].names.indexOf(QStringLiteral("Not Installed"))]
                        .join(QLatin1Char('|'))
                        .contains(QStringLiteral("Engine.wav was NOT installed")));
        // Puts the wave file back for the next round, whose QFile::remove has to succeed.
        ASSERT_TRUE(
            WinePrefixFixture::writeFile(QStringLiteral("C:\\Downloads\\Cub Pack\\engine.wav"), "RIFF"));
    }
}

TEST_F(WizardFinishTest, NothingMarkedForInstallationInstallsNothing)
{
    frmInstall_Wizard *frame = ready();
    // The files stay in the plan and lose just their mark, so Finish has something to look at but
    // nothing to do. The five steps stay as well, and the user can mark files again.
    for (const auto &e : frame->mCAddonInstallationDetails->CAddon_ItemGroup->colAddonItems)
        e.item->boolProcess = false;
    frame->Install_Finish();
    EXPECT_EQ(status.primary, "Nothing to install. All addon files are marked 'Do Not Install'.");
    EXPECT_TRUE(MasterKeys().isEmpty());
    EXPECT_EQ(frame->msarraySteps.size(), 5);
}

TEST_F(WizardFinishTest, TheFirstKindThatFailsItsChoicesBecomesTheCurrentStep)
{
    frmInstall_Wizard *frame = open();
    auto plan = FolderPlan(QStringLiteral("Mixed"), {{"panel.cfg", "[Window Titles]\r\n", UiText_NotSelected()},
                                                     {"airport.bgl", "bgl", UiText_NotSelected()},
                                                     {"readme.txt", "r", sim("Docs\\")}});
    plan->CAddon_ItemGroup->Analyze(false);
    // The plan is put straight into the frame without the intake. Two of its files have no target
    // folder, the panel and the scenery, so the order in which the kinds are checked decides which
    // one is named.
    frame->mCAddonInstallationDetails = plan;
    frame->Install_Finish();
    // The message names the file that has no folder.
    EXPECT_EQ(status.primary, "Correct the problem with the panel configuration and try again. The file \"panel.cfg\" "
                              "has no target folder.");
    EXPECT_EQ(frame->msCurrentStep, "Configure Pane&l");
    // The step's key carries the "&" of its shortcut letter, the label does not: "Configure
    // Pane&l" is shown as "Configure Panel". Comparisons with msCurrentStep need the marked form.
    EXPECT_EQ(frame->lblStep->text(), "Configure Panel");
    EXPECT_TRUE(MasterKeys().isEmpty());

    // With the panel put right the scenery is next.
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
        if (e.item->sName == "panel.cfg")
            e.item->sFolder_Installation = sim("SimObjects\\Airplanes\\Cub\\panel\\");
    // The frame shares the plan with this test, so the folder entered above is already known to
    // it. The panel passes now and the check gets as far as airport.bgl.
    frame->Install_Finish();
    EXPECT_EQ(status.primary, "Correct the problem with the scenery configuration and try again. The file "
                              "\"airport.bgl\" has no target folder.");
    EXPECT_EQ(frame->msCurrentStep, "Configure Sc&enery");
}

TEST_F(WizardFinishTest, AnErrorAnsweredWithCancelLeavesTheFrameUsable)
{
    // After the installation.
    frmInstall_Wizard *frame = ready();
    {
        HookedStatus hooked;
        // Throws on the success text, which is told once the files are placed and recorded. That
        // is why one master key is expected despite the error.
        hooked.onPrimary = [](const QString &text) {
            if (text == "The addon was installed.")
                throw TarvoError(5, QStringLiteral("Invalid procedure call"));
        };
        boxes.plan(vbCancel);
        frame->Install_Finish();
    }
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(MasterKeys().size(), 1);
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_TRUE(frame->mboolHideSelectFilesStep); // the reset still ran

    // In the intake: the previous add-on, its steps and its pages stay.
    frame = ready();
    const auto plan = frame->mCAddonInstallationDetails;
    {
        HookedStatus hooked;
        // Breaks off the intake at its first progress run, before the new add-on has replaced the
        // one in the frame.
        hooked.onProgress = [] { throw TarvoError(7, QStringLiteral("Out of memory")); };
        boxes.plan(vbCancel);
        takeIn(frame, aircraftAndSoundFolder(QStringLiteral("Another Cub")));
    }
    // The boxes are not cleared between the two halves: one error from Finish and one from the
    // intake make 2.
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(frame->mCAddonInstallationDetails, plan);
    EXPECT_EQ(frame->msarraySteps.size(), 5);
    EXPECT_TRUE(frame->isEnabled());
}

TEST_F(WizardFinishTest, WhileOneFrameInstallsTheOthersWaitAndACloseWaitsForTheEnd)
{
    frmInstall_Wizard *frame = ready();
    frmInstall_Wizard *second = open();
    HookedStatus hooked;
    // Both start as true, so the test also fails if the hook never sees the text it waits for.
    bool secondEnabled = true, thirdEnabled = true;
    hooked.onPrimary = [&](const QString &text) {
        if (text != "Installing addon...")
            return;
        secondEnabled = second->isEnabled();
        // Opens a third frame in the middle of the run: a frame that did not exist when the
        // installation began has to be disabled too.
        thirdEnabled = open()->isEnabled();
        frame->close(); // asked for during the run
    };
    frame->Install_Finish();
    EXPECT_FALSE(secondEnabled);
    EXPECT_FALSE(thirdEnabled);
    EXPECT_TRUE(second->isEnabled());
    // The last frame is the third one, opened by the hook. Both waiting frames have to be released
    // when the run ends.
    EXPECT_TRUE(frames.last()->isEnabled());
    EXPECT_EQ(MasterKeys().size(), 1);
    // The close comes once the run has returned.
    ASSERT_TRUE(frames.first());
    QApplication::processEvents();
    // processEvents carries out the delayed close but does not handle deferred deletions when
    // called outside an event loop, so these are sent explicitly before the frame is expected to
    // be gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frames.first());
}

} // namespace

} // namespace tarvo_test_WizardFinish
