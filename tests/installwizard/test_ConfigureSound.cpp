// The sound page: where each sound set of an add-on goes, and whether it is
// assigned to the add-on's aircraft.
#include "ConfigurePagesTest.h"

#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "installwizard/frmInstall_ConfigureSound.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "simconfig/CSound.h"
#include "simconfig/CSoundMgr.h"
#include "startup/modGlobals_App.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace tarvo_test_ConfigureSound {

namespace {

const QString SoundStep = QStringLiteral("Configure &Sound");

class SoundPageTest : public ConfigurePagesTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first here and its tear-down last, so what this class adds lives
        // wholly inside what the base prepares.
        ConfigurePagesTest::SetUp();
        registeredPages << "frmInstall_ConfigureSound";
        // The factory gets a function rather than a page: each call makes a new object, so one
        // showing cannot pass widget state on to the next.
        Forms_Factory_Register("frmInstall_ConfigureSound", [] { return new frmInstall_ConfigureSound; });
    }
    void TearDown() override
    {
        // A picker put in by a test may capture that test's local variables by reference, so it
        // must not stay installed once the test has returned.
        FileSystemPicker_Install(nullptr);
        ConfigurePagesTest::TearDown();
    }

    // An aircraft with its sound set; without the aircraft, the sound alone.
    static std::shared_ptr<CAddonInstallationDetails> SoundPack(bool withAircraft, int sets = 1)
    {
        // The two aircraft files are optional. With sets = 2 the loop adds Cub/sound1/ and
        // Cub/sound2/, each with its own sound.cfg and engine.wav, which the page then shows as
        // two sound sets.
        QList<ZipSpec> entries;
        if (withAircraft)
            entries << ZipSpec::file("Cub/aircraft.cfg", "[fltsim.0]\r\ntitle=Piper Cub\r\nsim=Cub\r\n")
                    << ZipSpec::file("Cub/cub.air", "air");
        for (int i = 1; i <= sets; ++i) {
            const QByteArray folder = "Cub/sound" + QByteArray::number(i) + "/";
            entries << ZipSpec::file(folder + "sound.cfg", "[Config]\r\nmax_gain=1\r\n")
                    << ZipSpec::file(folder + "engine.wav", "RIFF");
        }
        return Analysed(QStringLiteral("Cub Sounds"), entries);
    }
    static CSound &Set(CAddonInstallationDetails &plan, int key = 1)
    {
        // The result is dereferenced without a check, so the key must belong to a set in the plan;
        // keys start at 1. The reference points into the plan, so writes through it change the
        // plan and it must not outlive it.
        return *plan.CSoundMetaGroup->GetSoundForSoundKey(key);
    }
};

TEST_F(SoundPageTest, CaptionsAndWordsFollowTheNumberOfSoundSets)
{
    auto *one = Load<frmInstall_ConfigureSound>(SoundPack(true));
    EXPECT_EQ(one->optSoundType.at(0)->text(), "The folders determined by Tarvo! Pro");
    EXPECT_EQ(one->optSoundType.at(1)->text(), "An existing or new sound folder");
    EXPECT_EQ(one->optSoundType.at(2)->text(), "Flight Simulator's global sound folder");
    EXPECT_EQ(one->optSoundType.at(3)->text(), "Flight Simulator's adventure sound folder");
    EXPECT_EQ(one->lblHeader->text(), "Customize the way the sound will be installed by making changes below.");
    EXPECT_EQ(one->windowTitle(), "Configure Sound - Select Installation Method");
    EXPECT_EQ(Primary(one->stsbarForm), "Select an installation method for the sound files.");
    EXPECT_EQ(one->mlngSelectedTabSoundKey, 1); // the first tab is the page's first selection
    EXPECT_TRUE(one->frameSoundType->isVisible());
    EXPECT_FALSE(one->folderStep.frame->isVisible());

    // A second sound set turns "sound" into "sounds" in the header and the title, and the hint now
    // asks for a tab first, because a method applies to the set whose tab is open.
    auto *two = Load<frmInstall_ConfigureSound>(SoundPack(true, 2));
    EXPECT_EQ(two->lblHeader->text(), "Customize the way the sounds will be installed by making changes below.");
    EXPECT_EQ(two->windowTitle(), "Configure Sounds - Select Installation Method");
    EXPECT_EQ(Primary(two->stsbarForm), "Click a sound tab then select an installation method for the sound files.");
}

TEST_F(SoundPageTest, EachMethodGivesItsFolderAndSubSteps)
{
    auto *page = Load<frmInstall_ConfigureSound>(SoundPack(false));
    const struct {
        // On this page the index of the option is also the method number that is stored. The order
        // of the cases matters: option 1 stands between two fixed folders, so its folder sub-step
        // has to appear and go again, and option 3 comes last because the check of the files after
        // the loop expects its folder.
        int option;
        QString folder;
        QStringList steps;
    } cases[] = {
        {2, SimulatorFolder + "Sound\\", {"frameSoundType"}},
        {1, UiText_NotSelected(), {"frameSoundType", "frameDestinationFolder"}},
        {3, SimulatorFolder + "Adv\\Wav\\", {"frameSoundType"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        page->optSoundType.at(c.option)->click();
        const CSound &set = Set(Copy(*page));
        EXPECT_EQ(set.enumSoundInstallationMethod, c.option);
        // For option 1 no folder is known yet, so the "not selected" text itself is stored as the
        // folder and shown in the text box.
        EXPECT_EQ(set.sSoundDefaultFolder, c.folder);
        EXPECT_EQ(page->folderStep.txtFolder->text(), c.folder);
        EXPECT_EQ(SubSteps(*page), c.steps);
        EXPECT_TRUE(Copy(*page).boolAddonInstallationWasChangedByUser);
    }
    // The files of a fixed folder follow it.
    for (const auto &e : Copy(*page).CAddon_ItemGroup->colAddonItems) {
        // In the archive the file lies in Cub/sound1/, but a fixed folder takes it directly:
        // nothing of the archive's path is added to Adv\Wav\.
        if (e.item->sName == "sound.cfg") {
            EXPECT_EQ(e.item->sFolder_Installation, SimulatorFolder + "Adv\\Wav\\");
        }
    }
}

TEST_F(SoundPageTest, ChosenFolderOffersTheAircraftOnlyWhenTheAddonHasOne)
{
    // Automatic advance brings out the difference between the two add-ons: a click on option 1
    // completes the first sub-step unless the alias box still leaves something to decide there.
    AutoAdvance_Set(true);
    // With an aircraft: the box is offered and the page waits on the method.
    auto *withAircraft = Load<frmInstall_ConfigureSound>(SoundPack(true));
    withAircraft->optSoundType.at(1)->click();
    EXPECT_TRUE(withAircraft->chkAutoAlias->isEnabled());
    EXPECT_EQ(withAircraft->mCInstallWizardSubFormManager->sCurrentStep, "frameSoundType");
    // The first state of the box is read, not assumed. The test needs just two things: that box
    // and plan agree, and that a click turns both over.
    const bool assigned = Set(Copy(*withAircraft)).boolAutomaticallyCreateSoundAlias;
    EXPECT_EQ(withAircraft->chkAutoAlias->isChecked(), assigned);
    withAircraft->chkAutoAlias->click();
    EXPECT_EQ(Set(Copy(*withAircraft)).boolAutomaticallyCreateSoundAlias, !assigned);
    // Back to a fixed folder: no box, no folder sub-step.
    withAircraft->optSoundType.at(0)->click();
    EXPECT_FALSE(withAircraft->chkAutoAlias->isEnabled());
    EXPECT_EQ(SubSteps(*withAircraft), QStringList{"frameSoundType"});

    // Without one: the folder sub-step opens at once.
    auto *alone = Load<frmInstall_ConfigureSound>(SoundPack(false));
    alone->optSoundType.at(1)->click();
    EXPECT_FALSE(alone->chkAutoAlias->isEnabled());
    EXPECT_EQ(alone->mCInstallWizardSubFormManager->sCurrentStep, "frameDestinationFolder");
    EXPECT_TRUE(alone->folderStep.frame->isVisible());
    EXPECT_EQ(alone->windowTitle(), "Configure Sound - Set Installation Folder");
}

TEST_F(SoundPageTest, ChangeFolderAsksBeneathSimObjectsAndAppliesTheTrimmedChoice)
{
    auto *page = Load<frmInstall_ConfigureSound>(SoundPack(true));
    // The automatic sound folder is made before the picker opens there.
    QString start;
    ASSERT_TRUE(CSoundMgr::Sound_Folder_DefaultInstallation_Get(start));
    // The folder must be absent at this point, or its presence after the click on Change Folder
    // would prove nothing.
    EXPECT_FALSE(Folder_Exists(start));
    page->optSoundType.at(1)->click();
    FileSystemPickerOptions asked;
    const QString chosen = SimObjectsFolder + "Airplanes\\Cub\\sound\\";
    // This function stands in for the dialog. It keeps the request for the checks below and
    // answers with two blanks before the folder and one after it; neither the plan nor the text
    // box may keep them.
    FileSystemPicker_Install([&](const FileSystemPickerOptions &o) {
        asked = o;
        FileSystemPickerResult r;
        // A result counts as cancelled until this flag is cleared, which is why the default result
        // further down serves as a cancelled picker.
        r.mboolExitTypeCancel = false;
        r.folder = "  " + chosen + " ";
        return r;
    });
    page->folderStep.cmdChangeFolder->click();
    EXPECT_EQ(asked.caption, "Select/Create Sound Folder");
    EXPECT_TRUE(Folder_Exists(start));
    // Both sides get a closing backslash, so the check does not depend on whether the caller
    // passed one.
    EXPECT_EQ(Path_AddBackslash(asked.msFolder_Default), Path_AddBackslash(start));
    EXPECT_EQ(asked.msFolder_Constraint, SimObjectsFolder);
    EXPECT_EQ(asked.msFolder_Constraint_Message,
              "Select a folder beneath Flight Simulator X's SimOjbects folder."); // the program's own spelling
    EXPECT_EQ(Set(Copy(*page)).sSoundDefaultFolder, chosen);
    EXPECT_EQ(page->folderStep.txtFolder->text(), chosen);

    // A cancelled picker changes nothing.
    FileSystemPicker_Install([](const FileSystemPickerOptions &) { return FileSystemPickerResult(); });
    page->folderStep.cmdChangeFolder->click();
    EXPECT_EQ(Set(Copy(*page)).sSoundDefaultFolder, chosen);
}

TEST_F(SoundPageTest, ATypedFolderOutsideSimObjectsIsRefused)
{
    auto *page = Load<frmInstall_ConfigureSound>(SoundPack(true));
    page->optSoundType.at(1)->click();
    page->cmdNext->click();
    page->folderStep.txtFolder->clear();
    // Key strokes are sent instead of setting the text, so the box reports an edit by the user.
    // They add to what is there, hence the clear() before each entry. The folder lies in the
    // simulator's folder but beside SimObjects, so it must be refused.
    QTest::keyClicks(page->folderStep.txtFolder, SimulatorFolder + "Sound\\Cub\\");
    page->folderStep.cmdSelectFolder->click();
    EXPECT_EQ(Primary(page->stsbarForm), "Select a folder beneath Flight Simulator X's SimOjbects folder.");
    EXPECT_EQ(Set(Copy(*page)).sSoundDefaultFolder, UiText_NotSelected());

    page->folderStep.txtFolder->clear();
    QTest::keyClicks(page->folderStep.txtFolder, SimObjectsFolder + "Airplanes\\Cub\\sound\\");
    page->folderStep.cmdSelectFolder->click();
    EXPECT_EQ(Set(Copy(*page)).sSoundDefaultFolder, SimObjectsFolder + "Airplanes\\Cub\\sound\\");
}

TEST_F(SoundPageTest, AnUnchosenFolderRefusesOkAndAChosenOneClosesThePageByItself)
{
    AutoAdvance_Set(true);
    auto *page = Load<frmInstall_ConfigureSound>(SoundPack(true));
    page->optSoundType.at(1)->click();
    page->cmdOK->click();
    EXPECT_TRUE(page->isVisible());
    // The assertion ends the test when no box was shown, as last() on an empty list would be
    // invalid.
    ASSERT_GT(boxes.count(), 0);
    EXPECT_EQ(boxes.last().title, "Addon File Problem");

    // With automatic advance on, a valid folder completes the last open question, so the page
    // closes without another click and counts as accepted, not cancelled.
    page->Folder_UpdateForCurrentStep(SimObjectsFolder + "Airplanes\\Cub\\sound\\");
    EXPECT_FALSE(page->isVisible());
    EXPECT_FALSE(page->mboolExitTypeCancel);
}

TEST_F(SoundPageTest, TheFrameTakesTheMethodOverOnlyAfterOk)
{
    auto plan = SoundPack(true);
    plan->boolNeedSoundStep = true;
    frmInstall_Wizard *frame = FrameWith(plan);
    // Both values are copied before the page opens. Later checks go through the frame's own
    // pointer instead of plan, so they hold whether the frame changes its plan or puts another in
    // its place.
    const QString before = Set(*plan).sSoundDefaultFolder;
    const qint32 beforeMethod = Set(*plan).enumSoundInstallationMethod;

    ShowPage<frmInstall_ConfigureSound>(frame, SoundStep, [](frmInstall_ConfigureSound &p) {
        p.optSoundType.at(2)->click();
        p.cmdCancel->click();
    });
    EXPECT_EQ(Set(*frame->mCAddonInstallationDetails).sSoundDefaultFolder, before);
    EXPECT_EQ(Set(*frame->mCAddonInstallationDetails).enumSoundInstallationMethod, beforeMethod);

    ShowPage<frmInstall_ConfigureSound>(frame, SoundStep, [](frmInstall_ConfigureSound &p) {
        // A fresh showing starts from the plan again.
        EXPECT_EQ(p.mCInstallWizardSubFormManager->sCurrentStep, "frameSoundType");
        // The same option is picked as in the cancelled showing, so the button pressed afterwards
        // is the one thing that makes the results differ.
        p.optSoundType.at(2)->click();
        p.cmdOK->click();
        EXPECT_FALSE(p.isVisible());
    });
    EXPECT_EQ(Set(*frame->mCAddonInstallationDetails).sSoundDefaultFolder, SimulatorFolder + "Sound\\");
    EXPECT_EQ(Set(*frame->mCAddonInstallationDetails).enumSoundInstallationMethod, 2);
}

TEST_F(SoundPageTest, WithoutASelectedSetTheOptionsChangeNothing)
{
    auto *page = Load<frmInstall_ConfigureSound>(SoundPack(false));
    // The "All" tab stands for no set: the controls are off, the set kept.
    for (int i = 0; i < page->tabstripAddonItems->count(); ++i)
        if (page->tabstripAddonItems->tabText(i) == "All")
            page->tabstripAddonItems->setCurrentIndex(i);
    EXPECT_FALSE(page->optSoundType.at(2)->isEnabled());
    page->mlngSelectedTabSoundKey = 0;
    // click() does nothing on a disabled button, while setChecked() still changes the state and
    // sends the signal. That reaches the page's handler with key 0, which stands for no set, and
    // the handler must leave the plan and its changed mark alone.
    page->optSoundType.at(2)->setChecked(true);
    EXPECT_NE(Set(Copy(*page)).enumSoundInstallationMethod, 2);
    EXPECT_FALSE(Copy(*page).boolAddonInstallationWasChangedByUser);
}

} // namespace

} // namespace tarvo_test_ConfigureSound
