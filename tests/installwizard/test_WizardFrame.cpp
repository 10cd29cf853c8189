// The install wizard's frame: its steps, the hand-off of a file to install
// and the file selection.
#include "InstallWizardTest.h"

#include "common/modFiles.h"
#include "ui/ListView.h"
#include "ui/modStatusBar.h"

#include <QHash>

namespace tarvo_test_WizardFrame {

namespace {

using WizardFrameTest = InstallWizardTest;

// The caption, ampersand included, is the key of a step: StepButton and StepStatusImage take it,
// and msCurrentStep and msPreviousStep are compared with it. The texts shown to the user drop the
// ampersand, as in "Select Addon Files".
const QString SelectFiles = QStringLiteral("Select A&ddon Files");

// With no file handed over there is no plan and the list of steps is empty, yet the file selection
// is already the current step. The label and button of the current step therefore do not depend on
// the step being listed.
TEST_F(WizardFrameTest, NothingPendingShowsOnlyTheFileSelectionAsCurrentStep)
{
    frmInstall_Wizard *frame = open();
    EXPECT_EQ(frame->windowTitle(), "Addon Installation Wizard");
    EXPECT_TRUE(shownSteps(*frame).isEmpty());
    EXPECT_FALSE(frame->cmdOK->isEnabled());
    EXPECT_EQ(frame->cmdOK->text(), "F&inish");
    EXPECT_FALSE(frame->cmdNext->isEnabled());
    EXPECT_FALSE(frame->cmdPrevious->isEnabled());
    EXPECT_EQ(frame->lblStep->text(), "Select Addon Files");
    EXPECT_EQ(frame->cmdCurrentStep->text(), "Select Addon Files");
    EXPECT_EQ(frame->lblStepDescription->text(),
              "Select the addon you would like to install. Tarvo! Pro works best when you select the addon zip file "
              "directly. The zip file may be located in any folder on your hard drive or on external media. Press "
              "Select Addon Files to locate the addon.");
    EXPECT_TRUE(modalShown.isEmpty());
    EXPECT_FALSE(frame->mCAddonInstallationDetails);
}

TEST_F(WizardFrameTest, TheFrameStandsCentredInTheWindowAtEverySize)
{
    frmInstall_Wizard *frame = open();
    frame->show();
    // The opening size, and a larger one.
    for (const int extra : {0, 120}) {
        // The first pass adds nothing and so measures the opening size; the second adds 120 to
        // both sides. The events are processed before the geometry is read, so that the resize has
        // taken effect.
        frame->resize(frame->size() + QSize(extra, extra));
        QApplication::processEvents();
        const QRect wrapper = frame->frameWrapper->geometry();
        // QRect::right() is left + width - 1, hence the extra 1 in the right margin. In a frame
        // 800 wide, a wrapper 600 wide at 100 has its right at 699, and 800 - 1 - 699 = 100 equals
        // the left margin. The tolerance of 1 allows for an odd pixel left over.
        EXPECT_NEAR(wrapper.left(), frame->width() - 1 - wrapper.right(), 1) << extra;
        EXPECT_NEAR(wrapper.top(), frame->height() - 1 - wrapper.bottom(), 1) << extra;
        // Equal margins could also both be negative, with a wrapper wider than the frame; this
        // rules that out.
        EXPECT_GE(wrapper.left(), 0);
    }
}

TEST_F(WizardFrameTest, AHandedOverFilePresetsTheFileSelectionOnceAndTheHandOffFileGoes)
{
    const QString archive = QStringLiteral("C:\\Downloads\\Cessna.zip");
    // The archive has to exist, since a hand-off that names a missing file presets nothing. Two
    // bytes are enough as content because the script below cancels before the archive is read.
    ASSERT_TRUE(WinePrefixFixture::writeFile(archive, "PK"));
    StartupFile_FileToInstall_Save(archive);
    ASSERT_TRUE(File_Exists(Path_StartupFile_Get()));

    QString folder, name, queued;
    bool isArchive = false;
    // The script runs while open() is still showing the page, so it copies the page's state into
    // locals that are checked afterwards. An ASSERT in here leaves only the script; the locals
    // then keep their start values and the checks below fail.
    onModal = [&](CFormBase *window) {
        auto *page = qobject_cast<frmInstall_SelectFiles *>(window);
        ASSERT_TRUE(page);
        folder = page->msAddonSourceFolder;
        isArchive = page->mboolAddonIsZIPFile;
        name = page->msAddonZIPFilename;
        queued = page->processQueue()->commands().join('|');
        // Setting the flag and hiding the page plays a Cancel without going through the button.
        page->mboolExitTypeCancel = true;
        page->hide();
    };
    frmInstall_Wizard *frame = open();
    EXPECT_FALSE(File_Exists(Path_StartupFile_Get()));
    EXPECT_EQ(modalShown, QStringList{"frmInstall_SelectFiles"});
    EXPECT_EQ(folder, "C:\\Downloads\\");
    EXPECT_TRUE(isArchive);
    EXPECT_EQ(name, "Cessna.zip");
    EXPECT_TRUE(queued.contains("Call Form_Addon_Selections_Restore")) << queued.toStdString();
    // Cancelled before any add-on was read: no step, no mark, no plan.
    EXPECT_TRUE(shownSteps(*frame).isEmpty());
    // Tag "0" is the mark of a file selection from which nothing was accepted yet; it becomes "1"
    // once an add-on was taken in.
    EXPECT_EQ(frame->StepStatusImage(SelectFiles)->property("Tag").toString(), "0");
    EXPECT_FALSE(frame->mCAddonInstallationDetails);

    // A second frame finds nothing left to take in.
    modalShown.clear();
    // Cleared so that a name left in this variable by the first round cannot preset the second
    // frame; the test is about the hand-off file being gone.
    CommandLineFileToInstall.clear();
    open();
    EXPECT_TRUE(modalShown.isEmpty());
}

// Whatever is wrong with the file, the frame opens without the selection page and removes the
// file. Were it kept, the next frame would come upon it again.
TEST_F(WizardFrameTest, ADamagedHandOffFilePresetsNothingAndIsDeleted)
{
    const QString handOff = Path_StartupFile_Get();
    const QList<QByteArray> damaged = {
        "",                                                      // empty
        "[STARTUP]\r\nFileTo",                                   // cut
        "[STARTUP]\r\nFileToInstall=C:\\Downloads\\Gone.zip\r\n", // names a missing file
    };
    for (const QByteArray &content : damaged) {
        // Written anew in each round, because the frame opened in the round before has deleted it.
        ASSERT_TRUE(WinePrefixFixture::writeFile(handOff, content));
        modalShown.clear();
        open();
        EXPECT_TRUE(modalShown.isEmpty()) << content.toStdString();
        EXPECT_FALSE(File_Exists(handOff)) << content.toStdString();
        EXPECT_TRUE(CommandLineFileToInstall.isEmpty());
    }
}

TEST_F(WizardFrameTest, AnAircraftWithASoundSetListsItsStepsInOrderWithoutGaps)
{
    frmInstall_Wizard *frame = open();
    takeIn(frame, aircraftAndSoundFolder());
    ASSERT_TRUE(frame->mCAddonInstallationDetails);
    const QStringList expected = {"Select A&ddon Files", "Configure &Aircraft", "Configure &Sound",
                                  "Installation &Options", "Installation S&ummary"};
    // msarraySteps is the frame's own list, shownSteps what can be seen in the window; both must
    // agree in content and order. Kinds without files, such as A.I. traffic, are in neither.
    EXPECT_EQ(frame->msarraySteps, expected);
    EXPECT_EQ(shownSteps(*frame), expected);
    // The tags stand in step order: "1" is done, "2" passes its check but was not confirmed with
    // OK, "3" has failed its check. The file selection and the summary start at "1", the three
    // steps between them at "2".
    EXPECT_EQ(statusTags(*frame), (QStringList{"1", "2", "2", "2", "1"}));
    // The buttons follow each other at one spacing.
    QList<int> tops;
    for (const QString &caption : expected)
        tops << frame->StepButton(caption)->y();
    // Starts at 2 because the gap between the first two buttons is the measure for the others.
    // With tops of 10, 40 and 70, 70 - 40 must equal 40 - 10. A place kept free for an unlisted
    // step would show up as a wider gap.
    for (int i = 2; i < tops.size(); ++i)
        EXPECT_EQ(tops.at(i) - tops.at(i - 1), tops.at(1) - tops.at(0));
    EXPECT_TRUE(frame->cmdOK->isEnabled());
    EXPECT_EQ(status.primary, "Customize the configuration then press Finish to install the addon.");

    // Opened from its own button, the current step stays the file selection;
    // Next moves to the first configuration step and describes it.
    EXPECT_EQ(frame->msCurrentStep, SelectFiles);
    EXPECT_TRUE(frame->cmdNext->isEnabled());
    frame->cmdNext->click();
    EXPECT_EQ(frame->msCurrentStep, "Configure &Aircraft");
    EXPECT_EQ(frame->lblStepDescription->text(),
              "One or more aircraft files will be installed. Press Configure Aircraft to choose a destination folder "
              "and image for this aircraft.");
    // The neighbours follow the list: the current step is now at index 1, between the file
    // selection at 0 and the sound step at 2.
    EXPECT_EQ(frame->msPreviousStep, SelectFiles);
    EXPECT_EQ(frame->msNextStep, "Configure &Sound");
    // Next and Previous open nothing.
    EXPECT_EQ(modalShown, QStringList{"frmInstall_SelectFiles"});
}

// Here the selection is opened with the current step's button and not with its own step button,
// and this is what makes an accepted selection move the current step on to the first configuration
// step.
TEST_F(WizardFrameTest, TheCurrentStepButtonMovesOnAfterASelectionAndACancelKeepsThePlan)
{
    frmInstall_Wizard *frame = open();
    const QString folder = aircraftAndSoundFolder();
    onModal = [folder](CFormBase *window) { acceptFolder(window, folder); };
    frame->cmdCurrentStep->click();
    EXPECT_EQ(frame->msCurrentStep, "Configure &Aircraft");
    // Kept to compare the pointer after the Cancel: the frame must still hold this very plan, not
    // an equal one built again.
    const auto plan = frame->mCAddonInstallationDetails;
    ASSERT_TRUE(plan);

    // Cancelled: the plan, its steps and the current step stay.
    onModal = nullptr;
    frame->StepButton(SelectFiles)->click();
    EXPECT_EQ(frame->mCAddonInstallationDetails, plan);
    EXPECT_EQ(frame->msarraySteps.size(), 5);
    EXPECT_EQ(frame->StepStatusImage(SelectFiles)->property("Tag").toString(), "1");
    // The frame must accept input again once the modal page has gone, also after a Cancel.
    EXPECT_TRUE(frame->isEnabled());
}

TEST_F(WizardFrameTest, AFailingFolderCheckTurnsTheStepRedAndKeepsFinishDisabled)
{
    frmInstall_Wizard *frame = open();
    takeIn(frame, aircraftAndSoundFolder());
    ASSERT_TRUE(frame->mCAddonInstallationDetails);
    // The folder is changed in the plan itself, without a page, because WizardSteps_Validate
    // checks the plan. The text for "not selected" stands for a missing folder.
    for (const auto &e : frame->mCAddonInstallationDetails->CAddon_ItemGroup->colAddonItems)
        if (e.item->sName.compare("engine.wav", Qt::CaseInsensitive) == 0)
            e.item->sFolder_Installation = UiText_NotSelected();
    frame->WizardSteps_Validate(true);
    EXPECT_EQ(frame->StepStatusImage("Configure &Sound")->property("Tag").toString(), "3");
    // One failing step is enough to disable Finish, even though the other steps still pass.
    EXPECT_FALSE(frame->cmdOK->isEnabled());
    // A kind without files passes but shows no mark: its step is not listed.
    EXPECT_TRUE(frame->StepStatusImage("Configure Pane&l")->isHidden());
    EXPECT_TRUE(frame->StepStatusImage("Configure A.I. Traffic")->isHidden());
}

// A red step names the first file its check found without a folder, in the
// status bar and on its mark, also after a page's changes were taken over;
// the first red step as the list shows them is the one the status bar names.
// Once the steps pass the usual texts come back.
TEST_F(WizardFrameTest, ARedStepNamesItsFirstFileWithoutAFolder)
{
    frmInstall_Wizard *frame = open();
    takeIn(frame, aircraftAndSoundFolder());
    ASSERT_TRUE(frame->mCAddonInstallationDetails);
    // Keyed by the name in lower case, so "Aircraft.cfg" is found as "aircraft.cfg". The pointers
    // are borrowed from the plan and are valid only as long as it keeps its items.
    QHash<QString, CAddon_Item *> files;
    for (const auto &e : frame->mCAddonInstallationDetails->CAddon_ItemGroup->colAddonItems)
        files.insert(e.item->sName.toLower(), e.item.get());
    // Read before the folder is overwritten, so that the sound files can be given their target
    // back further down.
    const QString soundFolder = files.value("engine.wav")->sFolder_Installation;
    files.value("engine.wav")->sFolder_Installation = UiText_NotSelected();
    files.value("sound.cfg")->sFolder_Installation = UiText_NotSelected();
    files.value("cub.air")->sFolder_Installation = UiText_NotSelected();
    frame->WizardSteps_Validate(true);
    // Three files without a folder make two red steps: cub.air belongs to the aircraft step,
    // engine.wav and sound.cfg to the sound step. The status bar has room for one text and takes
    // that of the aircraft step, which comes first in the list.
    EXPECT_EQ(statusTags(*frame), (QStringList{"1", "3", "3", "2", "1"}));
    const QString aircraftText = "The file \"cub.air\" has no target folder. Choose one in Configure Aircraft, then "
                                 "press Finish.";
    // Files are checked in the order they were listed: engine.wav first.
    EXPECT_EQ(status.primary, aircraftText);
    // Each red mark names a file of its own step, whichever step the status bar is about.
    EXPECT_EQ(Widget_ToolTip_Plain(frame->StepStatusImage("Configure &Sound")),
              "This step is not configured properly. The file \"engine.wav\" has no target folder. Press the button to "
              "the right to continue.");
    frame->Message_OtherStepsUpdated();
    EXPECT_EQ(status.primary, aircraftText);

    // With the folder of aircraft.cfg, cub.air passes, and the sound step becomes the first red
    // one.
    files.value("cub.air")->sFolder_Installation = files.value("aircraft.cfg")->sFolder_Installation;
    frame->WizardSteps_Validate(true);
    frame->Message_OtherStepsUpdated();
    EXPECT_EQ(status.primary, "The file \"engine.wav\" has no target folder. Choose one in Configure Sound, then press "
                              "Finish.");
    // The old text has to leave the mark together with the red, or the step would still complain
    // about a file that is in order.
    EXPECT_FALSE(Widget_ToolTip_Plain(frame->StepStatusImage("Configure &Aircraft")).contains("cub.air"));

    // Two files on one path name the first of them.
    files.value("sound.cfg")->sFolder_Installation = soundFolder;
    files.value("engine.wav")->sFolder_Installation = soundFolder;
    // Both files would now be installed as engine.wav in the same folder. The clash is found by
    // sName_Installation, since sName is still sound.cfg.
    files.value("sound.cfg")->sName_Installation = "engine.wav";
    frame->WizardSteps_Validate(true);
    EXPECT_EQ(status.primary, "The file \"engine.wav\" has the same name and target folder as another file. Correct it "
                              "in Configure Sound, then press Finish.");

    // With its own name back, no two files share a target path, so every step passes and
    // Message_OtherStepsUpdated shows its usual text again.
    files.value("sound.cfg")->sName_Installation = "sound.cfg";
    frame->WizardSteps_Validate(true);
    EXPECT_TRUE(frame->cmdOK->isEnabled());
    frame->Message_OtherStepsUpdated();
    EXPECT_EQ(status.primary, "Other steps may have been updated to reflect the changes you just made.");
}

// A download as code hosts pack a repository: the repository's own files,
// which no kind knows, beside an aircraft. Taken in with every default,
// every step passes and Finish is enabled.
TEST_F(WizardFrameTest, ACodeHostDownloadCanBeFinishedWithItsDefaults)
{
    const QString downloads = QStringLiteral("C:\\Downloads\\");
    // All entries lie below one top folder. Four belong to the repository itself, three to the
    // aircraft, and the bitmap among those is what brings in the textures step.
    ASSERT_TRUE(Zip_Write(WinePrefixFixture::hostPath(downloads + "cub-main.zip"),
                          {ZipSpec::file("cub-main/.gitignore", "*.bak\n"),
                           ZipSpec::file("cub-main/.gitattributes", "* text=auto\n"),
                           ZipSpec::file("cub-main/LICENSE", "MIT"), ZipSpec::file("cub-main/README.md", "# Cub\n"),
                           ZipSpec::file("cub-main/Cub/Aircraft.cfg", "[fltsim.0]\r\ntitle=Piper Cub\r\nsim=Cub\r\n"),
                           ZipSpec::file("cub-main/Cub/cub.air", "air"),
                           ZipSpec::file("cub-main/Cub/texture/cub_t.bmp", "BM")}));
    frmInstall_Wizard *frame = open();
    // Plays the user on the real selection page: go to the folder, find the archive, select and
    // analyze it, press OK. Each drain lets the page finish its queued work before the next step
    // relies on the result; without the second one the file list might not be filled yet.
    onModal = [&](CFormBase *window) {
        auto *page = qobject_cast<frmInstall_SelectFiles *>(window);
        ASSERT_TRUE(page);
        page->show();
        drain(page);
        page->JamShellTree1_OnChange(downloads);
        drain(page);
        QList<int> rows;
        for (int row = 0; row < page->lvwFiles->count(); ++row)
            if (page->lvwFiles->item(row)->text().compare("cub-main.zip", Qt::CaseInsensitive) == 0)
                rows << row;
        // Collected only for the failure message, to show what the list held instead of the
        // archive.
        QStringList listed;
        for (int row = 0; row < page->lvwFiles->count(); ++row)
            listed << page->lvwFiles->item(row)->text();
        ASSERT_EQ(rows.size(), 1) << listed.join('|').toStdString();
        page->lvwFiles->setSelectedRows(rows);
        page->lvwFiles_Analyze();
        drain(page);
        page->cmdOK_Click();
        // OK hides the page when it accepts the selection, so a page still visible has refused it.
        ASSERT_FALSE(page->isVisible()) << "the selection was not accepted";
    };
    frame->StepButton(InstallWizardStep_SelectFiles_Caption())->click();
    onModal = nullptr;
    ASSERT_TRUE(frame->mCAddonInstallationDetails);
    QStringList names;
    for (const auto &e : frame->mCAddonInstallationDetails->CAddon_ItemGroup->colAddonItems)
        names << e.item->sName;
    // A file of no known kind stays in the plan and must not hold up Finish by lacking a target.
    EXPECT_TRUE(names.contains(".gitignore")) << names.join(' ').toStdString();
    EXPECT_TRUE(frame->msarraySteps.contains("Configure &Textures")) << frame->msarraySteps.join(' ').toStdString();
    EXPECT_FALSE(statusTags(*frame).contains("3")) << statusTags(*frame).join(' ').toStdString();
    EXPECT_TRUE(frame->cmdOK->isEnabled());
    EXPECT_EQ(status.primary, "Customize the configuration then press Finish to install the addon.");
}

} // namespace

} // namespace tarvo_test_WizardFrame
