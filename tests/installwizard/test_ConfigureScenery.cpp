// The scenery page: where each scenery group goes and how it enters the
// simulator's scenery library (title, layer, active flag, extra lines).
#include "ConfigurePagesTest.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modFiles.h"
#include "installwizard/frmInstall_ConfigureScenery.h"
#include "plan/CSceneryGroups.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/frmContextMenus.h"
#include "ui/frmSceneryParameters.h"
#include "ui/modAddonItemTabs.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace tarvo_test_ConfigureScenery {

namespace {

// The ampersand sits inside the word as the shortcut mark and belongs to the caption used to open
// the step.
const QString SceneryStep = QStringLiteral("Configure Sc&enery");

// The tests change the page's controls and then read the page's copy of the plan, which holds the
// edits until OK. The helpers cover the shared parts: a small airport, its first scenery group,
// the folder of its scenery file, and a page already standing on the library sub-step.
class SceneryPageTest : public ConfigurePagesTest
{
protected:
    void SetUp() override
    {
        ConfigurePagesTest::SetUp();
        registeredPages << "frmInstall_ConfigureScenery";
        Forms_Factory_Register("frmInstall_ConfigureScenery", [] { return new frmInstall_ConfigureScenery; });
    }
    void TearDown() override
    {
        // A test may install a function that refers to its own local variables, so it is replaced
        // by an empty one once the test is over.
        CSceneryCfgMgr::SceneryParametersDialog_Install({});
        ConfigurePagesTest::TearDown();
    }

    // An airport: its scenery and texture folders.
    static std::shared_ptr<CAddonInstallationDetails> Airport()
    {
        return Analysed(QStringLiteral("My Airport"), {ZipSpec::file("My Airport/Scenery/airport.bgl", "BGL"),
                                                      ZipSpec::file("My Airport/Texture/ground.bmp", "BM")});
    }
    static CSceneryGroup &Group(CAddonInstallationDetails &plan)
    {
        // Key 1 is the first scenery group. There is no null check, so the plan has to contain
        // one.
        return *plan.CSceneryMetaGroup->GetSceneryGroupForSceneryKey(1);
    }
    static QString BglFolder(CAddonInstallationDetails &plan)
    {
        for (const auto &e : plan.CAddon_ItemGroup->colAddonItems)
            if (e.item->sName == "airport.bgl")
                return e.item->sFolder_Installation;
        // An empty result means the file was not found, and it cannot equal an expected
        // destination, so the comparison fails visibly.
        return QString();
    }
    // The page on its library sub-step for a folder of the user's choice.
    frmInstall_ConfigureScenery *OnLibraryStep()
    {
        auto *page = Load<frmInstall_ConfigureScenery>(Airport());
        // The order is fixed: choosing the method clears the folder, the folder then supplies the
        // library title, and after that the library sub-step has something to show.
        page->optSceneryType.at(2)->click();
        page->Folder_UpdateForCurrentStep(AddonSceneryFolder + "My Airport\\");
        page->Step_SetCurrent("frameSceneryLibrary");
        return page;
    }
    static void LeaveLayerBox(frmInstall_ConfigureScenery &page)
    {
        // Sent straight to the box, so the test does not depend on which window the platform
        // regards as active.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(page.txtLayer, &out);
    }
    static void Paste(QLineEdit *box, const QString &text)
    {
        // Pasting goes through the box's input checks, whereas setText() passes the validator by.
        // With the old text selected first, an accepted paste replaces it and a refused one leaves
        // it as it was.
        QApplication::clipboard()->setText(text);
        box->selectAll();
        box->paste();
    }
};

TEST_F(SceneryPageTest, EachMethodSetsTheLibraryFlagAndTheSubSteps)
{
    auto *page = Load<frmInstall_ConfigureScenery>(Airport());
    EXPECT_EQ(page->optSceneryType.at(1)->text(), "Flight Simulator's global scenery folder");
    EXPECT_EQ(page->optSceneryType.at(2)->text(), "An existing or new scenery folder");
    EXPECT_EQ(page->optSceneryType.at(4)->text(), "Flight Simulator's Scenery\\World\\Scenery folder");
    EXPECT_EQ(page->windowTitle(), "Configure Scenery - Select Installation Method");
    const QStringList all = {"frameSceneryType", "frameDestinationFolder", "frameSceneryLibrary", "frameSetPicture"};
    // The option is the button's index and the method is the number stored in the group; the two
    // differ, as in button 1 storing 5 and button 4 storing 13. Button 3 updates the library and
    // still needs no further sub-step, so the flag alone does not decide the steps.
    const struct {
        int option;
        qint32 method;
        bool library;
        QStringList steps;
        QString bgl; // where the scenery files go; "" not checked
    } cases[] = {
        {1, 5, false, {"frameSceneryType"}, SceneryFolder},
        {2, 1, true, all, ""},
        {3, 12, true, {"frameSceneryType"}, AddonSceneryFolder + "Scenery\\"},
        {4, 13, false, {"frameSceneryType"}, SceneryFolder + "World\\Scenery\\"},
        {0, 0, true, all, ""},
    };
    // The rows run one after the other on the same page, so each starts from the state the row
    // before left. Button 0 is the one checked when this airport opens, and coming last makes its
    // click a real change.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        page->optSceneryType.at(c.option)->click();
        const CSceneryGroup &group = Group(Copy(*page));
        EXPECT_EQ(group.enumSceneryInstallationMethod, c.method);
        EXPECT_EQ(group.boolUpdateSceneryLibrary, c.library);
        EXPECT_EQ(SubSteps(*page), c.steps);
        EXPECT_EQ(page->mCInstallWizardSubFormManager->sCurrentStep, "frameSceneryType");
        // With methods 1 and 0 the destination depends on a folder, so their rows leave it
        // unchecked.
        if (!c.bgl.isEmpty()) {
            EXPECT_EQ(BglFolder(Copy(*page)), c.bgl);
        }
    }
}

// An airport packed as "<Name>\\Scenery" and "<Name>\\Texture" opens on an area
// of its own; the simulator's scenery folder is still offered, and the first
// choice brings the area back.
TEST_F(SceneryPageTest, APublishedAirportOpensOnItsOwnAreaAndMayStillGoToTheSceneryFolder)
{
    auto *page = Load<frmInstall_ConfigureScenery>(Airport());
    const QString area = AddonSceneryFolder + "My Airport\\";
    // Returned in lower case, because the folder names may keep the archive's spelling and Windows
    // paths do not distinguish case.
    const auto texture = [](CAddonInstallationDetails &plan) {
        for (const auto &e : plan.CAddon_ItemGroup->colAddonItems)
            if (e.item->sName == "ground.bmp")
                return e.item->sFolder_Installation.toLower();
        return QString();
    };
    // The same checks run before and after the detour to the global scenery folder, so a value
    // that the detour changed and the return did not restore shows up.
    const auto expectArea = [&](const char *when) {
        SCOPED_TRACE(when);
        CAddonInstallationDetails &copy = Copy(*page);
        EXPECT_TRUE(page->optSceneryType.at(0)->isChecked());
        EXPECT_EQ(Group(copy).enumSceneryInstallationMethod, 0);
        EXPECT_EQ(Group(copy).sSceneryDefaultFolder, area);
        EXPECT_TRUE(Group(copy).boolUpdateSceneryLibrary);
        EXPECT_EQ(BglFolder(copy).toLower(), (area + "scenery\\").toLower());
        EXPECT_EQ(texture(copy), (area + "texture\\").toLower());
        EXPECT_EQ(SubSteps(*page),
                  (QStringList{"frameSceneryType", "frameDestinationFolder", "frameSceneryLibrary", "frameSetPicture"}));
    };
    expectArea("as proposed");

    // The detour changes the destination, the library flag and the sub-steps together, which gives
    // the return something to undo.
    page->optSceneryType.at(1)->click();
    EXPECT_EQ(BglFolder(Copy(*page)), SceneryFolder);
    EXPECT_FALSE(Group(Copy(*page)).boolUpdateSceneryLibrary);
    EXPECT_EQ(SubSteps(*page), QStringList{"frameSceneryType"});

    page->optSceneryType.at(0)->click();
    expectArea("chosen again");
}

TEST_F(SceneryPageTest, AChosenFolderNamesTheLibraryTitle)
{
    auto *page = Load<frmInstall_ConfigureScenery>(Airport());
    page->optSceneryType.at(2)->click();
    EXPECT_EQ(Group(Copy(*page)).sSceneryDefaultFolder, UiText_NotSelected());
    // Choosing the method may already have raised the flag. Lowered here, it shows further down
    // that setting the folder raises it too.
    Copy(*page).boolAddonInstallationWasChangedByUser = false;

    // Two blanks in front and one behind must be cut off. The last folder name, "My Airport",
    // becomes the library title, and the scenery file goes to the Scenery folder below it.
    page->Folder_UpdateForCurrentStep("  " + AddonSceneryFolder + "My Airport\\ ");
    CAddonInstallationDetails &copy = Copy(*page);
    EXPECT_EQ(page->txtSceneryLibraryTitle->text(), "My Airport");
    EXPECT_EQ(Group(copy).sSceneryLibraryTitle, "My Airport");
    EXPECT_EQ(Group(copy).sSceneryDefaultFolder, AddonSceneryFolder + "My Airport\\");
    EXPECT_EQ(page->folderStep.txtFolder->text(), AddonSceneryFolder + "My Airport\\");
    EXPECT_EQ(BglFolder(copy), AddonSceneryFolder + "My Airport\\Scenery\\");
    EXPECT_TRUE(copy.boolAddonInstallationWasChangedByUser);
    EXPECT_EQ(Primary(page->stsbarForm), "Press Next to adjust the scenery library configuration.");

    // Without a selected group nothing happens at all.
    page->mlngSelectedTabSceneryGroupKey = 0;
    // The key and the group pointer describe the same selection, so both are cleared to leave the
    // page without a group.
    page->mCSelectedTabSceneryGroup.reset();
    page->Folder_UpdateForCurrentStep(AddonSceneryFolder + "Other\\");
    EXPECT_EQ(Group(copy).sSceneryDefaultFolder, AddonSceneryFolder + "My Airport\\");
}

TEST_F(SceneryPageTest, ApplyAndTheTitleQuickPicksWorkOnTheirSubSteps)
{
    // With the advance on, choosing the method opens the folder sub-step and applying the folder
    // opens the library sub-step, with no press of Next.
    AutoAdvance_Set(true);
    auto *page = Load<frmInstall_ConfigureScenery>(Airport());
    page->optSceneryType.at(2)->click();
    ASSERT_EQ(page->mCInstallWizardSubFormManager->sCurrentStep, "frameDestinationFolder");
    page->folderStep.txtFolder->clear();
    // Typed and then applied with the button, the way a user does it, and not through
    // Folder_UpdateForCurrentStep as in the other tests.
    QTest::keyClicks(page->folderStep.txtFolder, AddonSceneryFolder + "My Airport\\");
    page->folderStep.cmdSelectFolder->click();
    EXPECT_EQ(page->txtSceneryLibraryTitle->text(), "My Airport");
    EXPECT_EQ(BglFolder(Copy(*page)), AddonSceneryFolder + "My Airport\\Scenery\\");
    // The advance brought the library sub-step, whose ">" offers titles.
    ASSERT_EQ(page->mCInstallWizardSubFormManager->sCurrentStep, "frameSceneryLibrary");
    EXPECT_TRUE(page->mCInstallWizardSubFormManager->boolSceneryQuickPicksIsForTitle);
    // Put into the page's copy after loading, so the menu must read the names when it opens and
    // offer exactly these two.
    Copy(*page).colAddonNamePossibilities = std::make_shared<QStringList>(QStringList{"My Airport", "Juneau & Sitka"});
    QStringList offered;
    frmContextMenus::PopupRunner_Install([&](QMenu *popup) -> QAction * {
        QAction *last = nullptr;
        for (QAction *action : popup->actions())
            if (action->isVisible() && !action->isSeparator()) {
                offered << action->text();
                last = action;
            }
        // The last entry is picked, which tells a real choice from a title that simply stayed "My
        // Airport".
        return last;
    });
    page->cmdQuickPicks_Title->click();
    // The function refers to the local list above and must not remain installed after the test.
    frmContextMenus::PopupRunner_Install(nullptr);
    EXPECT_EQ(offered.size(), 2);
    EXPECT_EQ(Group(Copy(*page)).sSceneryLibraryTitle, page->txtSceneryLibraryTitle->text());
    EXPECT_TRUE(page->txtSceneryLibraryTitle->text().startsWith("Juneau "));
}

TEST_F(SceneryPageTest, OkChecksAFolderTypedButNotApplied)
{
    auto *page = OnLibraryStep();
    // A valid folder is already stored at this point, so the refusal below can be seen to leave it
    // alone.
    page->Step_SetCurrent("frameDestinationFolder");
    QLineEdit *box = page->folderStep.txtFolder;
    box->clear();
    box->setFocus();
    // The text has no drive, so it is no full path. It was not applied with the button, and OK has
    // to check it all the same.
    QTest::keyClicks(box, "Addon Scenery\\Other Airport");
    page->cmdOK->click();
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(Primary(page->stsbarForm), "Please enter a valid path name including drive and folder.");
    // The page stays open with the focus in the faulty box, so the user can correct it at once.
    EXPECT_EQ(page->focusWidget(), box);
    EXPECT_EQ(Group(Copy(*page)).sSceneryDefaultFolder, AddonSceneryFolder + "My Airport\\");
}

TEST_F(SceneryPageTest, ClearPictureLeavesTheGroupWithoutOne)
{
    auto *page = Load<frmInstall_ConfigureScenery>(Airport());
    // The reference stays useful across the click because the page clears the group in place.
    CSceneryGroup &group = Group(Copy(*page));
    group.imageSceneryPicture = QImage(4, 3, QImage::Format_RGB32);
    group.sSceneryPictureFile = "C:\\Pictures\\airport.jpg";
    // The two numbers need only differ from 0, the value that stands for no picture once it is
    // cleared.
    group.lngSceneryPicture_AssociatedAddonItemKey = 7;
    group.enumSelectedPictureFileType = 3;
    Copy(*page).boolAddonInstallationWasChangedByUser = false;
    page->pictureStep.cmdClearPicture->click();
    EXPECT_TRUE(group.imageSceneryPicture.isNull());
    EXPECT_TRUE(group.sSceneryPictureFile.isEmpty());
    EXPECT_EQ(group.lngSceneryPicture_AssociatedAddonItemKey, 0);
    EXPECT_EQ(group.enumSelectedPictureFileType, 0);
    EXPECT_EQ(Primary(page->stsbarForm), "No picture assigned to scenery group.");
    EXPECT_TRUE(Copy(*page).boolAddonInstallationWasChangedByUser);
}

TEST_F(SceneryPageTest, AnEntryWithoutATitleOpensItsLibrarySubStepWithTheProblem)
{
    // Both forms count as no title: the placeholder text and a title of blanks, which is stored
    // trimmed and so becomes empty.
    for (const QString &title : {UiText_NotSelected(), QString("   ")}) {
        SCOPED_TRACE(title.toStdString());
        auto *page = OnLibraryStep();
        page->txtSceneryLibraryTitle->setText(title);
        EXPECT_EQ(Group(Copy(*page)).sSceneryLibraryTitle, title.trimmed());
        page->Step_SetCurrent("frameSceneryType");
        // The page is moved away from both the faulty group's tab and its library sub-step, so OK
        // has to find the way back to each.
        TabStrip_Tab_Select(page->tabstripAddonItems, page->tabstripAddonItems->count() - 1); // "All"
        // Emptied so that the count below covers this round's message alone.
        boxes.clear();
        page->cmdOK->click();
        EXPECT_TRUE(page->isVisible());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Configuration Problem");
        EXPECT_EQ(boxes.last().prompt, "There is a problem with the scenery library configuration related to Scenery "
                                       "Group 1.\n\nScenery library title is not specified.");
        EXPECT_EQ(TabStrip_SelectedKey(page->tabstripAddonItems), "Scenery Group 1");
        EXPECT_EQ(page->windowTitle(), "Configure Scenery - Update Scenery Library");
        EXPECT_TRUE(page->frameSceneryLibrary->isVisible());
    }
}

TEST_F(SceneryPageTest, LayerBoxKeepsTheStoredLayerForTextThatIsNoLayer)
{
    auto *page = OnLibraryStep();
    page->txtLayer->setText("12");
    ASSERT_EQ(Group(Copy(*page)).intSceneryLayer, 12);

    QTest::keyClicks(page->txtLayer, "a");
    // One has a letter in it, one has five digits and one is negative. None replaces the stored
    // 12, while 9999 is accepted further down.
    for (const QString &pasted : {QString("12a"), QString("99999"), QString("-3")}) {
        Paste(page->txtLayer, pasted);
        EXPECT_EQ(Group(Copy(*page)).intSceneryLayer, 12) << pasted.toStdString();
    }
    // Text that slipped in all the same shows the stored layer on leaving.
    page->txtLayer->setText("12a");
    EXPECT_EQ(Group(Copy(*page)).intSceneryLayer, 12);
    // A stored layer changes with valid text only, so on leaving the box is filled again from the
    // group: "12a" turns back into "12".
    LeaveLayerBox(*page);
    EXPECT_EQ(page->txtLayer->text(), "12");

    Paste(page->txtLayer, "9999");
    EXPECT_EQ(Group(Copy(*page)).intSceneryLayer, 9999);
    page->txtLayer->clear();
    EXPECT_EQ(Group(Copy(*page)).intSceneryLayer, 9999); // an empty box changes nothing
    // An emptied box is treated differently from a wrong one: the stored 9999 survives while the
    // box has the focus, and leaving it empty sets the layer to 1.
    LeaveLayerBox(*page);
    EXPECT_EQ(page->txtLayer->text(), "1");
    EXPECT_EQ(Group(Copy(*page)).intSceneryLayer, 1);
}

TEST_F(SceneryPageTest, TitleEnableAndLibraryChoice)
{
    auto *page = OnLibraryStep();
    Paste(page->txtSceneryLibraryTitle, QString(300, QLatin1Char('T')));
    // The title is limited to 127 characters, so 173 of the 300 pasted ones are cut off.
    EXPECT_EQ(Group(Copy(*page)).sSceneryLibraryTitle, QString(127, QLatin1Char('T')));

    // Set first, so that the click is certain to switch the entry off and not on.
    page->chkEnable->setChecked(true);
    page->chkEnable->click();
    EXPECT_FALSE(Group(Copy(*page)).boolActivateSceneryLibraryEntry);

    // Not added: the warning instead of the entry's details.
    page->optSceneryType.at(0)->click();
    page->Step_SetCurrent("frameSceneryLibrary");
    page->optSceneryLibrary.at(0)->click();
    EXPECT_FALSE(Group(Copy(*page)).boolUpdateSceneryLibrary);
    EXPECT_FALSE(page->lblSceneryLibraryUpdateWarning->isHidden());
    EXPECT_TRUE(page->txtSceneryLibraryTitle->isHidden());
    EXPECT_TRUE(page->frameSceneryLibraryDetails->isHidden());
    // Nothing more to configure: the page is back on its method.
    EXPECT_EQ(SubSteps(*page), QStringList{"frameSceneryType"});
    EXPECT_EQ(page->mCInstallWizardSubFormManager->sCurrentStep, "frameSceneryType");
    // A group out of the library needs no title.
    Group(Copy(*page)).sSceneryLibraryTitle.clear();
    // The title was just emptied, which stops OK for a group that goes into the library. Here the
    // library is not updated, so the check has to pass.
    EXPECT_TRUE(page->Validate(true, true));

    // Going to another method and back undoes the refusal: the library flag is set again, the
    // emptied title is filled, and the four sub-steps return.
    page->optSceneryType.at(1)->click();
    page->optSceneryType.at(0)->click();
    EXPECT_TRUE(Group(Copy(*page)).boolUpdateSceneryLibrary);
    EXPECT_EQ(Group(Copy(*page)).sSceneryLibraryTitle, "Addon Scenery");
    EXPECT_EQ(SubSteps(*page).size(), 4);
}

TEST_F(SceneryPageTest, APastedTitleStaysOneLineOfTheLibrary)
{
    auto *page = OnLibraryStep();
    // Each carriage return, line feed and tab turns into one blank, so the line break before
    // "[Area.999]" becomes two. Kept as breaks, the text would start a section of its own in the
    // library file.
    Paste(page->txtSceneryLibraryTitle, "Juneau\r\n[Area.999]\r\nLayer=1\tx");
    EXPECT_EQ(page->txtSceneryLibraryTitle->text(), "Juneau  [Area.999]  Layer=1 x");
    EXPECT_EQ(Group(Copy(*page)).sSceneryLibraryTitle, "Juneau  [Area.999]  Layer=1 x");
}

TEST_F(SceneryPageTest, ParameterLinesMarkTheCopyOnlyWhenEdited)
{
    auto *page = OnLibraryStep();
    QStringList answer{"Exclude=1"};
    bool cancel = false;
    // The function holds cancel and answer by reference, so changing cancel later changes what the
    // next click gets. Cancelling returns the very list that was passed in; editing returns a new
    // one.
    CSceneryCfgMgr::SceneryParametersDialog_Install(
        [&](int mode, const std::shared_ptr<QStringList> &lines) -> std::shared_ptr<QStringList> {
            EXPECT_EQ(mode, 1);
            return cancel ? lines : std::make_shared<QStringList>(answer);
        });
    cancel = true;
    // Lowered so that a flag found raised afterwards can only come from the parameter button.
    Copy(*page).boolAddonInstallationWasChangedByUser = false;
    page->cmdSceneryParameters->click();
    EXPECT_FALSE(Copy(*page).boolAddonInstallationWasChangedByUser);
    EXPECT_TRUE(Group(Copy(*page)).colSceneryParameters->isEmpty());

    cancel = false;
    page->cmdSceneryParameters->click();
    EXPECT_TRUE(Copy(*page).boolAddonInstallationWasChangedByUser);
    EXPECT_EQ(*Group(Copy(*page)).colSceneryParameters, answer);
}

TEST_F(SceneryPageTest, TheParameterWindowRefusesLinesThatBreakTheLibraryAndNothingIsWrittenBeforeFinish)
{
    // Puts the real parameter window behind the button, where the test before used a function of
    // its own.
    SceneryParameters_Window_Install();
    const QString sceneryCfg = CSceneryCfgMgr::SceneryCfg_DefaultPath_Get();
    QFile cfgFile(WinePrefixFixture::hostPath(sceneryCfg));
    ASSERT_TRUE(cfgFile.open(QIODevice::ReadOnly));
    // The whole content is kept for a byte-by-byte comparison at the end. The file has to exist
    // already, as opening it for reading does not create one.
    const QByteArray before = cfgFile.readAll();
    cfgFile.close();

    auto plan = Airport();
    ASSERT_TRUE(plan->boolNeedSceneryStep);
    frmInstall_Wizard *frame = FrameWith(plan);
    QStringList refusals;
    // Called for each modal window, and so entered twice: first for the page, and again from
    // inside the page's own click on the parameter button.
    onModal = [&](CFormBase *window) {
        if (auto *parameters = qobject_cast<frmSceneryParameters *>(window)) {
            parameters->show();
            // A section header among the extra lines would begin a new area in the library file,
            // so the window must refuse the text.
            parameters->txtParameters->setPlainText("[Area.999]\nLayer=1");
            parameters->cmdOK->click();
            EXPECT_TRUE(parameters->isVisible()); // refused, the window stays
            // The blanks around the first line and the empty line between are dropped, which
            // leaves the two entries checked in the plan below.
            parameters->txtParameters->setPlainText("  Exclude=1 \n\nTextureRepeat=2");
            parameters->cmdOK->click();
            EXPECT_FALSE(parameters->isVisible());
            // The parameter window is finished here; going on would treat it as the page and fail
            // the cast.
            return;
        }
        auto *page = qobject_cast<frmInstall_ConfigureScenery *>(window);
        ASSERT_TRUE(page);
        page->show();
        page->optSceneryType.at(2)->click();
        page->Folder_UpdateForCurrentStep(AddonSceneryFolder + "My Airport\\");
        page->Step_SetCurrent("frameSceneryLibrary");
        page->txtLayer->setText("33");
        page->cmdSceneryParameters->click();
        // Collected after the parameter window has closed, so the title of its refusal is among
        // the recorded messages.
        for (const auto &b : boxes.calls())
            refusals << b.title;
        page->cmdOK->click();
        EXPECT_FALSE(page->isVisible());
    };
    frame->SubForm_Page_Show(SceneryStep);
    // The handler refers to local variables of this test and must not be called after it ends.
    onModal = nullptr;

    EXPECT_TRUE(refusals.contains("Scenery Parameters"));
    const CSceneryGroup &group = Group(*frame->mCAddonInstallationDetails);
    EXPECT_EQ(*group.colSceneryParameters, (QStringList{"Exclude=1", "TextureRepeat=2"}));
    EXPECT_EQ(group.intSceneryLayer, 33);
    EXPECT_EQ(group.sSceneryLibraryTitle, "My Airport");
    ASSERT_TRUE(cfgFile.open(QIODevice::ReadOnly));
    // Accepting the page changes the wizard's plan, where layer, title and extra lines have
    // arrived, while the library file on disk is still the same byte for byte.
    EXPECT_EQ(cfgFile.readAll(), before);
}

} // namespace

} // namespace tarvo_test_ConfigureScenery
