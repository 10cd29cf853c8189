// The textures page: where each texture group of an add-on goes, and a
// repaint installed as a new variant of an aircraft already in the simulator.
#include "ConfigurePagesTest.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "fixtures/ScriptedVariantDialog.h"
#include "installwizard/frmInstall_ConfigureTextures.h"
#include "plan/CTextureGroups.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "ui/modAddonItemTabs.h"
#include "support/WidgetGeometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <functional>

#include <sys/stat.h>

namespace tarvo_test_ConfigureTextures {

namespace {

const QString TexturesStep = QStringLiteral("Configure &Textures");

// Registers the textures page and puts a scripted dialog in place of the one that asks for variant
// details. Tests can thus plan a new variant from start to finish, with installed aircraft written
// to the test's own simulator folder.
class TexturesPageTest : public ConfigurePagesTest
{
protected:
    void SetUp() override
    {
        ConfigurePagesTest::SetUp();
        registeredPages << "frmInstall_ConfigureTextures";
        Forms_Factory_Register("frmInstall_ConfigureTextures", [] { return new frmInstall_ConfigureTextures; });
        // Each call makes a new dialog on the fixture's one script. A test can therefore change
        // the answers between two clicks and read back from the script how often the dialog ran
        // and what it showed.
        AircraftVariantServices_Get().AddDialog_Create = [this] {
            return std::make_unique<ScriptedVariantDialog>(dialog);
        };
    }
    void TearDown() override
    {
        // The function holds a pointer to this fixture object, which GoogleTest destroys after the
        // test, so it has to be emptied here.
        AircraftVariantServices_Get().AddDialog_Create = {};
        FileSystemPicker_Install(nullptr);
        ConfigurePagesTest::TearDown();
    }

    // Repaints in folders of their own, one texture group each.
    static std::shared_ptr<CAddonInstallationDetails> Repaints(int groups = 1)
    {
        QList<ZipSpec> entries;
        // With groups = 2 this gives texture.red1 and texture.red2 with two bitmaps each. The
        // folders become texture groups 1 and 2, and no aircraft comes with them.
        for (int i = 1; i <= groups; ++i) {
            const QByteArray folder = "Red Tails/texture.red" + QByteArray::number(i) + "/";
            entries << ZipSpec::file(folder + "base_t.bmp", "BM") << ZipSpec::file(folder + "wing_t.bmp", "BM");
        }
        return Analysed(QStringLiteral("Red Tails"), entries);
    }
    static CTextureGroup &Group(CAddonInstallationDetails &plan, int key = 1)
    {
        // The key must name a group of the plan, since the pointer is not checked. What comes back
        // is the group itself, so a test can put it into a state directly, without the widgets.
        return *plan.CTextureMetaGroup->GetTextureGroupForTextureKey(key);
    }
    // The target folder of the first texture file of the group.
    static QString FilesFolder(CAddonInstallationDetails &plan, int key = 1)
    {
        // The search stops at the first match, so the answer speaks for the whole group only while
        // its files share one folder. An unknown key gives an empty text, which matches none of
        // the folders the tests expect.
        for (const auto &e : plan.CAddon_ItemGroup->colAddonItems)
            if (e.item->lngKey_AssociatedTextureGroup == key)
                return e.item->sFolder_Installation;
        return QString();
    }

    // A file written behind the program's back, made visible to it.
    static void WriteFile(const QString &file, const QByteArray &content)
    {
        EXPECT_TRUE(WinePrefixFixture::writeFile(file, content));
        // The file was written past the program's own functions, so a cached view of the drive
        // could still lack it. The cache is told the host path, while writeFile takes the path as
        // the simulator sees it.
        Drives_Cache_Invalidate(WinePrefixFixture::hostPath(file));
    }

    // An installed aircraft with its own panel and sound; its variants are
    // numbered 0 and 3, so that any renumbering would show in the file.
    QString BasePlane(const QString &name = QStringLiteral("Base Plane"))
    {
        const QString folder = SimObjectsFolder + QStringLiteral("Airplanes\\") + name + QStringLiteral("\\");
        // The parameter changes the folder's name but not the titles in the file. The content is
        // kept in baseCfg, because ExpectUntouched compares the file with it later; BasePlane
        // therefore has to run first.
        baseCfg = "[fltsim.0]\r\ntitle=Base Plane\r\nsim=Base\r\npanel=\r\nsound=\r\ntexture=\r\nui_variation=Stock\r\n"
                  "\r\n[fltsim.3]\r\ntitle=Base Plane Blue\r\nsim=Base\r\ntexture=Blue\r\nui_variation=Blue\r\n";
        WriteFile(folder + "Aircraft.cfg", baseCfg);
        WriteFile(folder + "panel\\panel.cfg", "[Window Titles]\r\nWindow00=Main\r\n[Window00]\r\nfile=main.bmp\r\n");
        WriteFile(folder + "sound\\sound.cfg", "[fltsim]\r\nalias=C172\\sound\r\n");
        return folder;
    }
    // The aircraft's folder is as BasePlane left it.
    void ExpectUntouched(const QString &folder)
    {
        // The file is compared byte for byte. Panel.1, Sound.1 and Texture.1 are the folders the
        // page plans for the new variant, so their absence shows that planning has stayed apart
        // from installing.
        EXPECT_EQ(WinePrefixFixture::readFile(folder + "Aircraft.cfg"), baseCfg);
        EXPECT_FALSE(Folder_Exists(folder + "Panel.1\\"));
        EXPECT_FALSE(Folder_Exists(folder + "Sound.1\\"));
        EXPECT_FALSE(Folder_Exists(folder + "Texture.1\\"));
    }

    // The page of a single repaint on its "Select Aircraft" sub-step.
    frmInstall_ConfigureTextures *OnSelectAircraft(int groups = 1)
    {
        auto *page = Load<frmInstall_ConfigureTextures>(Repaints(groups));
        // The order of the clicks matters: the variant box is enabled by option 1, and ticking it
        // makes the next sub-step ask for an aircraft instead of a plain folder. The hint is saved
        // before Next, which moves the page on.
        page->optTextureMethod.at(1)->click();
        page->chkNewAircraftVariant->click();
        hintAfterBox = Primary(page->stsbarForm);
        page->cmdNext->click();
        return page;
    }
    // The picker answers with the folder.
    void PickerChooses(const QString &folder)
    {
        // The folder is captured by value because the function stays installed after PickerChooses
        // has returned. The request goes to a member, so a test can check what the page asked for.
        FileSystemPicker_Install([this, folder](const FileSystemPickerOptions &o) {
            asked = o;
            FileSystemPickerResult r;
            r.mboolExitTypeCancel = false;
            r.folder = folder;
            return r;
        });
    }

    // Works in both directions: the test sets confirm and answer, and the dialog leaves runs,
    // preset and shown for the test to read.
    ScriptedVariantDialog::Script dialog;
    FileSystemPickerOptions asked;
    QByteArray baseCfg;
    QString hintAfterBox;
};

TEST_F(TexturesPageTest, EachOptionStoresItsMethodFolderAndSubSteps)
{
    auto *page = Load<frmInstall_ConfigureTextures>(Repaints());
    EXPECT_EQ(page->windowTitle(), "Configure Scenery/Misc. Textures - Select Installation Method");
    EXPECT_EQ(Primary(page->stsbarForm), "Select an installation method for the texture files.");
    EXPECT_EQ(page->optTextureMethod.at(0)->text(), "The folders determined by Tarvo! Pro");
    EXPECT_EQ(page->optTextureMethod.at(2)->text(), "Flight Simulator's global texture folder");
    EXPECT_EQ(page->optTextureMethod.at(3)->text(), "Flight Simulator's addon scenery texture folder");
    EXPECT_EQ(page->optTextureMethod.at(4)->text(), "Flight Simulator's scenery world texture folder");
    const QStringList methodOnly{"frameTextureMethod"};
    const struct {
        int option;
        // The stored number differs from the option's index in two cases: option 1 is stored as 2
        // and option 2 as 1. The others, 0, 3 and 4, are stored as they are.
        qint32 method;
        QString folder; // the group's folder; "" not checked
        QStringList steps;
    } cases[] = {
        {2, 1, TextureFolder, methodOnly},
        {1, 2, UiText_NotSelected(), {"frameTextureMethod", "frameDestinationFolder"}},
        {3, 3, AddonSceneryFolder + "Texture", methodOnly}, // no "\": the files get it
        {4, 4, SceneryFolder + "World\\Texture\\", methodOnly},
        {0, 0, "", methodOnly},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        page->optTextureMethod.at(c.option)->click();
        CTextureGroup &group = Group(Copy(*page));
        EXPECT_EQ(group.enumTextureInstallationMethod, c.method);
        if (!c.folder.isEmpty()) {
            EXPECT_EQ(group.sTextureDefaultFolder, c.folder);
        }
        EXPECT_EQ(SubSteps(*page), c.steps);
        // This matters most in the case after option 1, which ends with Next and leaves the page
        // on the folder sub-step. The click on option 3 must bring it back to the first one, as
        // the folder sub-step no longer exists.
        EXPECT_EQ(page->mCInstallWizardSubFormManager->sCurrentStep, "frameTextureMethod");
        // Next depends on there being a further sub-step, so a fixed folder disables it and leaves
        // OK as the way on.
        EXPECT_EQ(page->cmdNext->isEnabled(), c.steps.size() > 1);
        EXPECT_EQ(page->chkNewAircraftVariant->isEnabled(), c.option == 1);
        EXPECT_TRUE(Copy(*page).boolAddonInstallationWasChangedByUser);
        if (c.option == 3) {
            EXPECT_EQ(FilesFolder(Copy(*page)), AddonSceneryFolder + "Texture\\");
        }
        if (c.option == 1) {
            EXPECT_EQ(Primary(page->stsbarForm), "Press Next to select the texture folder.");
            page->cmdNext->click();
            EXPECT_EQ(page->windowTitle(), "Configure Scenery/Misc. Textures - Set Installation Folder");
            EXPECT_EQ(page->folderStep.lblHeader->text(), "Install the texture files to");
        }
    }
    // A group whose stored method is 1 shows the global folder's option.
    Group(Copy(*page)).enumTextureInstallationMethod = 1;
    // The line above changes the plan behind the widgets' back, so they have to be built again to
    // show it. Option 0 is still checked from the last case; the stored 1 must move the mark to
    // option 2, the same exchange as in the table, read backwards.
    page->Rebuild();
    EXPECT_TRUE(page->optTextureMethod.at(2)->isChecked());

    // A text that names no sub-step leaves the frames alone.
    page->Step_SetCurrent("frameNowhere");
    // An unknown name has no caption, so the title ends after the dash, and the frame shown before
    // stays in view.
    EXPECT_EQ(page->windowTitle(), "Configure Scenery/Misc. Textures - ");
    EXPECT_TRUE(page->frameTextureMethod->isVisible());
}

TEST_F(TexturesPageTest, ANewVariantTakesItsDetailsFromTheAircraftAndTheDialogWritingNothing)
{
    const QString base = BasePlane();
    const QString empty = SimObjectsFolder + "Airplanes\\Empty Hangar\\";
    // The folder has to exist, so that the page's complaint is about the missing aircraft in it
    // and not about the folder.
    ASSERT_TRUE(Folder_Create(empty));
    auto *page = OnSelectAircraft();
    EXPECT_EQ(page->windowTitle(), "Configure Scenery/Misc. Textures - Select Aircraft");
    EXPECT_EQ(page->folderStep.lblHeader->text(),
              "Install the texture files from Texture Group 1 as a new skin/repaint for the following aircraft");
    // The variant box adds two sub-steps to the usual pair: one for the variant's details and one
    // for its picture.
    EXPECT_EQ(SubSteps(*page), QStringList({"frameTextureMethod", "frameDestinationFolder", "frameNewAircraftVariant",
                                            "frameSetPicture"}));
    // The details are drawn from an aircraft, so there is nothing to customize until one has been
    // found.
    EXPECT_FALSE(page->cmdCustomizeAddNewVariant->isEnabled());
    // The typed folder is bounded by the aircraft root.
    QString start, constraint, title, message;
    page->ConstraintFolderDetails_Get(start, constraint, title, message);
    EXPECT_EQ(constraint, SimObjectsFolder);
    EXPECT_EQ(message, "Select the aircraft folder for the new aircraft variant.");

    // A folder without an aircraft: recorded, its reason kept in view.
    page->Folder_UpdateForCurrentStep(empty);
    EXPECT_EQ(Primary(page->stsbarForm), "Could not locate base aircraft.");
    EXPECT_EQ(Group(Copy(*page)).sTextureDefaultFolder, empty);
    EXPECT_EQ(Group(Copy(*page)).sTitle, UiText_NotSelected());

    page->Folder_UpdateForCurrentStep(base);
    CTextureGroup &group = Group(Copy(*page));
    EXPECT_EQ(Primary(page->stsbarForm), "Press Next to specify aircraft variant details.");
    // This test does not switch automatic advance on, so a good aircraft changes the hint and
    // leaves the move to Next.
    EXPECT_EQ(page->mCInstallWizardSubFormManager->sCurrentStep, "frameDestinationFolder"); // no advance
    EXPECT_EQ(group.sTextureDefaultFolder, base);
    // The proposal is the title of the aircraft's first entry with a number added: "Base Plane" is
    // already taken by fltsim.0, so the variant becomes "Base Plane (2)".
    EXPECT_EQ(group.sTitle, "Base Plane (2)");
    // This repeats the rule for the variation's name: the preferred name of the add-on if it has
    // one, otherwise its ordinary name. The assertion below keeps two empty texts from passing as
    // equal.
    const QString addonName = !Copy(*page).sAddonName_PrimaryChoice.isEmpty() ? Copy(*page).sAddonName_PrimaryChoice
                                                                               : Copy(*page).sAddonName;
    ASSERT_FALSE(addonName.isEmpty());
    EXPECT_EQ(group.sVariation, addonName);
    // The paths are compared in lower case because Windows does not tell Panel.1 from panel.1, and
    // the spelling may come from the disk or from the program.
    EXPECT_EQ(group.sPanel.toLower(), (base + "Panel.1\\panel.cfg").toLower());
    EXPECT_EQ(group.sSound.toLower(), (base + "Sound.1\\sound.cfg").toLower());
    EXPECT_EQ(group.sTexture.toLower(), (base + "Texture.1\\").toLower());
    EXPECT_EQ(FilesFolder(Copy(*page)), group.sTexture);
    page->cmdNext->click();
    EXPECT_EQ(page->windowTitle(), "Configure Scenery/Misc. Textures - Specify Aircraft Variant Details");
    EXPECT_EQ(page->lblTitle->text(), "Base Plane (2)");
    EXPECT_EQ(page->lblVariation->text(), addonName);
    EXPECT_EQ(page->lblTexture->text(), group.sTexture);
    EXPECT_TRUE(page->cmdCustomizeAddNewVariant->isEnabled());

    // Cancelled: nothing changes.
    dialog.confirm = false;
    page->cmdCustomizeAddNewVariant->click();
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_TRUE(dialog.preset);
    EXPECT_EQ(dialog.shown.sTitle, "Base Plane (2)");
    EXPECT_EQ(dialog.shown.sTextureFolder, "Texture.1"); // the folder's name is the preset
    EXPECT_EQ(Primary(page->stsbarForm), "Operation canceled.");
    EXPECT_EQ(Group(Copy(*page)).sTitle, "Base Plane (2)");

    // Confirmed: the answers become the group's details and the labels.
    dialog.confirm = true;
    dialog.answer.sTitle = "Base Plane Red Tails";
    dialog.answer.sVariation = "Red Tails";
    dialog.answer.sPanelFile = base + "panel\\panel.cfg";
    dialog.answer.sSoundFile = base + "sound\\sound.cfg";
    // The answer has no closing backslash on purpose. The page has to add it, because the group,
    // the label and the target folder of the files are all expected to end in one.
    dialog.answer.sTextureFolder = base + "Texture.RedTails";
    page->cmdCustomizeAddNewVariant->click();
    // The group is looked up again, so the checks do not rely on the earlier reference still
    // pointing to the group that is in the plan.
    CTextureGroup &edited = Group(Copy(*page));
    EXPECT_EQ(Primary(page->stsbarForm), "Aircraft variant details were updated.");
    EXPECT_EQ(edited.sTitle, "Base Plane Red Tails");
    EXPECT_EQ(edited.sVariation, "Red Tails");
    EXPECT_EQ(edited.sTexture, base + "Texture.RedTails\\");
    EXPECT_EQ(page->lblTitle->text(), "Base Plane Red Tails");
    EXPECT_EQ(page->lblTexture->text(), base + "Texture.RedTails\\");
    EXPECT_EQ(FilesFolder(Copy(*page)), base + "Texture.RedTails\\");
    EXPECT_EQ(page->mCInstallWizardSubFormManager->sCurrentStep, "frameNewAircraftVariant");
    ExpectUntouched(base);

    // Back on the program's own folders the variant still needs its
    // aircraft, although the box cannot be changed there.
    page->Initialize();
    page->optTextureMethod.at(0)->click();
    EXPECT_FALSE(page->chkNewAircraftVariant->isEnabled());
    EXPECT_EQ(SubSteps(*page), QStringList({"frameTextureMethod", "frameDestinationFolder",
                                            "frameNewAircraftVariant", "frameSetPicture"}));
    // Option 0 alone has no second sub-step, so the fact that Next leads to the aircraft shows
    // that the ticked box, though disabled, still counts.
    page->cmdNext->click();
    EXPECT_EQ(page->windowTitle(), "Configure Scenery/Misc. Textures - Select Aircraft");
    // A typed folder that climbs out of the aircraft root is refused.
    const QString before = Group(Copy(*page)).sTextureDefaultFolder;
    page->folderStep.txtFolder->setFocus();
    page->folderStep.txtFolder->clear();
    // As text the path begins with the permitted root. Followed step by step it goes down to
    // Airplanes, up to SimObjects, up once more to its parent and then into Texture, outside the
    // root. Comparing the beginnings alone would let it through.
    QTest::keyClicks(page->folderStep.txtFolder, SimObjectsFolder + "Airplanes\\..\\..\\Texture\\");
    page->folderStep.cmdSelectFolder->click();
    EXPECT_EQ(Primary(page->stsbarForm), "Select the aircraft folder for the new aircraft variant.");
    EXPECT_EQ(Group(Copy(*page)).sTextureDefaultFolder, before);
}

TEST_F(TexturesPageTest, ADamagedBaseAircraftIsReportedAndLeavesGroupAndFileAlone)
{
    // The aircraft model counts an entry without its sim= line as missing.
    const struct {
        const char *cfg;
        // A null reason marks the file as usable. An empty file and one that starts at fltsim.1
        // are reported as missing. The third breaks off inside its sim= line but still has an
        // entry 0 with a title, which is enough for "Cut Plane (2)".
        const char *reason;
    } cases[] = {
        {"", "The aircraft configuration file does not exist."},
        {"[fltsim.1]\r\ntitle=Only One\r\nsim=Base\r\n", "The aircraft configuration file does not exist."},
        {"[fltsim.0]\r\ntitle=Cut Plane\r\nsim=Ba", nullptr}, // read as far as it goes
    };
    // One page serves all the cases, so the order counts: both unusable files come first, while
    // the title is still unset. Once the third has filled it in, a later failure leaves that title
    // standing.
    auto *page = OnSelectAircraft();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cfg);
        const QString folder = SimObjectsFolder + "Airplanes\\Damaged\\";
        WriteFile(folder + "Aircraft.cfg", c.cfg);
        page->Folder_UpdateForCurrentStep(folder);
        const CTextureGroup &group = Group(Copy(*page));
        if (c.reason) {
            EXPECT_EQ(Primary(page->stsbarForm), c.reason);
            EXPECT_EQ(group.sTitle, UiText_NotSelected());
        } else {
            EXPECT_EQ(group.sTitle, "Cut Plane (2)");
        }
        EXPECT_EQ(WinePrefixFixture::readFile(folder + "Aircraft.cfg"), QByteArray(c.cfg));
        EXPECT_FALSE(Folder_Exists(folder + "Panel.1\\"));
        // Customize reads the aircraft again and writes nothing either.
        page->Step_SetCurrent("frameNewAircraftVariant");
        dialog.confirm = false;
        page->cmdCustomizeAddNewVariant->click();
        EXPECT_EQ(WinePrefixFixture::readFile(folder + "Aircraft.cfg"), QByteArray(c.cfg));
        // For an unusable file the button reports the reason again. Only the usable one gets as
        // far as the dialog, whose cancelling then sets the message.
        EXPECT_EQ(Primary(page->stsbarForm), c.reason ? c.reason : "Operation canceled.");
    }

    // A configuration file that is no regular file is never read (a pipe
    // would block the page).
    const QString folder = SimObjectsFolder + "Airplanes\\Odd\\";
    const QString host = WinePrefixFixture::hostPath(folder);
    // A pipe opened for reading waits for a writer, a folder has no text to read, and /dev/zero
    // delivers bytes without end. The kind of file must therefore be checked before it is opened,
    // and for the link it is the target's kind that counts.
    const struct {
        const char *what;
        std::function<bool()> make;
    } odd[] = {
        {"pipe", [&] { return ::mkfifo(QFile::encodeName(host + "Aircraft.cfg").constData(), 0644) == 0; }},
        {"folder", [&] { return QDir().mkpath(host + "Aircraft.cfg"); }},
        {"device", [&] { return QFile::link("/dev/zero", host + "Aircraft.cfg"); }},
    };
    for (const auto &c : odd) {
        SCOPED_TRACE(c.what);
        // The previous object has the same name and would make the next one fail, so the folder is
        // emptied first. This removes links themselves, not what they point to.
        QDir(host).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(host));
        ASSERT_TRUE(c.make());
        Drives_Cache_Invalidate(host);
        // The count starts at zero for each kind, so the last check shows that even a click on the
        // button did not open the dialog. The title saved below is still the one from the cut
        // file.
        dialog.runs = 0;
        const QString title = Group(Copy(*page)).sTitle;
        page->Folder_UpdateForCurrentStep(folder);
        EXPECT_EQ(Primary(page->stsbarForm), "The aircraft configuration file does not exist.");
        EXPECT_EQ(Group(Copy(*page)).sTitle, title);
        page->cmdCustomizeAddNewVariant->click();
        EXPECT_EQ(dialog.runs, 0);
    }
}

TEST_F(TexturesPageTest, ChangeFolderOffersTheAircraftToTheUnassignedGroups)
{
    const QString base = BasePlane();
    for (const int answer : {vbYes, vbNo}) {
        SCOPED_TRACE(answer);
        // Automatic advance is tied to the answer, so two rounds cover both settings: Yes with it
        // on and No with it off.
        AutoAdvance_Set(answer == vbYes);
        auto *page = OnSelectAircraft(3);
        EXPECT_EQ(hintAfterBox, "Press Next to select the aircraft folder.");
        PickerChooses(base);
        // Earlier boxes are dropped before the click, so the count of one below means that one
        // question covers both unassigned groups, not one question each.
        boxes.clear();
        boxes.plan(answer);
        page->folderStep.cmdChangeFolder->click();
        EXPECT_EQ(asked.caption, "Select Aircraft Folder");
        EXPECT_EQ(asked.msFolder_Constraint, SimObjectsFolder);
        EXPECT_EQ(asked.msFolder_Constraint_Message, "Select the aircraft folder for the new aircraft variant.");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Apply Aircraft to all Unassigned Texture Groups?");
        EXPECT_EQ(boxes.last().icon, vbQuestion);
        EXPECT_TRUE(boxes.last().prompt.contains("?\n\nChoose Yes"));
        CAddonInstallationDetails &copy = Copy(*page);
        for (int key = 2; key <= 3; ++key) {
            const CTextureGroup &other = Group(copy, key);
            if (answer == vbYes) {
                EXPECT_EQ(other.sTextureDefaultFolder, base);
                // Method 2 is a folder of the group's own, the value stored for option 1.
                // Answering Yes thus sets the other groups up just as the clicks did for the
                // first.
                EXPECT_EQ(other.enumTextureInstallationMethod, 2);
                EXPECT_TRUE(other.boolCreateNewAircraftVariant);
                // The first twelve characters are "Base Plane (", so the number after the bracket
                // is left open; several variants of one aircraft are planned at once here.
                EXPECT_EQ(other.sTitle.left(12), "Base Plane (");
                EXPECT_EQ(FilesFolder(copy, key), other.sTexture);
            } else {
                EXPECT_EQ(other.sTextureDefaultFolder, UiText_NotSelected());
                EXPECT_FALSE(other.boolCreateNewAircraftVariant);
            }
        }
        // With automatic advance the page goes on to the details, for the
        // group in view only.
        EXPECT_EQ(page->mCInstallWizardSubFormManager->sCurrentStep,
                  answer == vbYes ? "frameNewAircraftVariant" : "frameDestinationFolder");
        EXPECT_EQ(TabStrip_Tab_Key(page->tabstripAddonItems, page->tabstripAddonItems->currentIndex()),
                  "Texture Group 1");
        ExpectUntouched(base);
    }

    // A single group: nothing to offer.
    auto *single = OnSelectAircraft(1);
    boxes.clear();
    // The picker from the last round is still installed and answers with the same aircraft, so the
    // missing question can be put down to there being no other group.
    single->folderStep.cmdChangeFolder->click();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(Group(Copy(*single)).sTextureDefaultFolder, base);
    // A cancelled picker changes nothing.
    FileSystemPicker_Install([](const FileSystemPickerOptions &) { return FileSystemPickerResult(); });
    single->folderStep.cmdChangeFolder->click();
    EXPECT_EQ(Group(Copy(*single)).sTextureDefaultFolder, base);
}

TEST_F(TexturesPageTest, AnIncompleteVariantOpensItsGroupsTabWithItsReason)
{
    const QString base = BasePlane();
    auto *page = Load<frmInstall_ConfigureTextures>(Repaints(2));
    EXPECT_EQ(Primary(page->stsbarForm), "Click a texture group tab then select an installation method for the texture files.");
    CAddonInstallationDetails &copy = Copy(*page);
    // Group 1 in the global folder; group 2 a variant whose files have a
    // folder but whose aircraft is not chosen.
    copy.Texture_InstallationDetails_ModifyPerInstallationMethod(Group(copy, 1), 2);
    // This reference goes into the page's own plan and is used to the end of the test: each case
    // spoils the group through it, and the last block puts it right.
    CTextureGroup &second = Group(copy, 2);
    second.boolCreateNewAircraftVariant = true;
    ASSERT_TRUE(copy.Texture_AircraftVariant_Update(base, second));
    // The details are copied out first, so the call that writes to the group does not take its
    // values from the group it is changing. The title is also needed later to restore the group.
    QString panel = second.sPanel, panelAlias = second.sPanelAliasEntry, sound = second.sSound,
            soundAlias = second.sSoundAliasEntry, texture = second.sTexture, title = second.sTitle,
            variation = second.sVariation;
    copy.Texture_InstallationDetails_Modify(2, base, panel, panelAlias, sound, soundAlias, texture, title, variation);
    // Kept for comparison, since a refused OK must not move the files that already have a folder.
    const QString fine = FilesFolder(copy, 2);
    const QString intro = "There is a problem with the aircraft variant configuration related to Texture Group 2.\n\n";
    const struct {
        QString folder;
        // The three cases spoil one thing each: no folder, no title, and a folder that is named
        // but does not exist. The last gets the same reason as the first.
        QString title;
        QString reason;
    } cases[] = {
        {UiText_NotSelected(), title, "No aircraft folder has been specified."},
        {base, "", "Aircraft variant details have not been specified or are incomplete."},
        {SimObjectsFolder + "Airplanes\\No Such Plane\\", title, "No aircraft folder has been specified."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        second.sTextureDefaultFolder = c.folder;
        second.sTitle = c.title;
        // Every round starts on the first tab, so finding group 2 open afterwards shows that the
        // refused OK switched to it.
        TabStrip_Tab_Select(page->tabstripAddonItems, 0);
        boxes.clear();
        page->cmdOK->click();
        EXPECT_TRUE(page->isVisible());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Variant Configuration Problem");
        EXPECT_EQ(boxes.last().prompt, intro + c.reason);
        EXPECT_EQ(boxes.last().icon, vbExclamation);
        EXPECT_EQ(TabStrip_Tab_Key(page->tabstripAddonItems, page->tabstripAddonItems->currentIndex()),
                  "Texture Group 2");
        EXPECT_EQ(FilesFolder(copy, 2), fine);
    }
    // Without the box the check still opens the tab.
    TabStrip_Tab_Select(page->tabstripAddonItems, 0);
    boxes.clear();
    // The folder of the third case is still in place, so the check must fail. It reports this
    // through its result and the opened tab, with no box.
    EXPECT_FALSE(page->Validate(true, true));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(TabStrip_Tab_Key(page->tabstripAddonItems, page->tabstripAddonItems->currentIndex()), "Texture Group 2");

    // With the folder and the title back, nothing else stands in the way, so the same click now
    // closes the page as accepted.
    second.sTextureDefaultFolder = base;
    second.sTitle = title;
    page->cmdOK->click();
    EXPECT_FALSE(page->isVisible());
    EXPECT_FALSE(page->mboolExitTypeCancel);
}

TEST_F(TexturesPageTest, TheWizardTakesTheAcceptedPageOverAndClearPictureMarksTheCopy)
{
    auto plan = Repaints();
    frmInstall_Wizard *frame = FrameWith(plan);
    ShowPage<frmInstall_ConfigureTextures>(frame, TexturesStep, [](frmInstall_ConfigureTextures &page) {
        page.optTextureMethod.at(2)->click();
        page.cmdOK->click();
    });
    // Option 2, the global folder, is stored as method 1, and the files' folder has come over
    // together with it.
    EXPECT_EQ(Group(*frame->mCAddonInstallationDetails).enumTextureInstallationMethod, 1);
    EXPECT_EQ(FilesFolder(*frame->mCAddonInstallationDetails), TextureFolder);

    ShowPage<frmInstall_ConfigureTextures>(frame, TexturesStep, [this](frmInstall_ConfigureTextures &page) {
        EXPECT_TRUE(page.optTextureMethod.at(2)->isChecked());
        // The change accepted in the first showing does not mark the new copy. The mark found
        // after the click on Clear Picture can therefore come from that click alone.
        EXPECT_FALSE(Copy(page).boolAddonInstallationWasChangedByUser);
        page.pictureStep.cmdClearPicture->click();
        EXPECT_EQ(Primary(page.stsbarForm), "No picture assigned to texture group.");
        EXPECT_TRUE(Copy(page).boolAddonInstallationWasChangedByUser);
        page.cmdCancel->click();
    });
}

// The variant box's caption is shown whole, beside its option where there is
// room, else on a row of its own with the options below moved down; nothing
// overlaps and nothing leaves the frame.
TEST_F(TexturesPageTest, TheVariantBoxShowsItsWholeCaptionBesideOrBelowItsOption)
{
    auto *page = Load<frmInstall_ConfigureTextures>(Repaints());
    page->optTextureMethod.at(1)->click();
    // 900 appears twice to test the way back: after the narrow widths the box must return to its
    // option's row and the options below must move up again. At 760 and 640 it needs a row of its
    // own.
    const struct {
        int width;
        bool beside;
    } cases[] = {{900, true}, {760, false}, {640, false}, {900, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        page->resize(c.width, 560);
        page->show();
        // Resize events and layout work may still be waiting, so they are handled before any
        // geometry is read.
        QApplication::processEvents();
        const QWidget *frame = page->frameTextureMethod;
        const QRect box = page->chkNewAircraftVariant->geometry();
        // The size hint is the room the whole caption needs; a narrower box would cut it off.
        EXPECT_GE(box.width(), page->chkNewAircraftVariant->sizeHint().width());
        EXPECT_LE(box.right(), frame->width());
        const QRect folderOption = page->optTextureMethod.at(1)->geometry();
        // Equal tops mean that box and option share a row. The loop below then checks each option
        // against the box, including those that had to move down.
        EXPECT_EQ(box.top() == folderOption.top(), c.beside);
        for (const QRadioButton *option : std::as_const(page->optTextureMethod)) {
            EXPECT_FALSE(option->geometry().intersects(box)) << option->text().toStdString();
            EXPECT_LE(option->geometry().bottom(), frame->height());
        }
    }
}

TEST_F(TexturesPageTest, TheSelectAircraftHeaderIsReadWholeAtEverySize)
{
    auto *page = OnSelectAircraft();
    QLabel *header = page->folderStep.lblHeader;
    // The checks below mean little unless the long header is in place, so the test stops here
    // without it.
    ASSERT_TRUE(header->text().endsWith("for the following aircraft")) << header->text().toStdString();
    // The smallest page, the width the screenshots use, and a wide one.
    for (const int width : {100, 800, 1100}) {
        SCOPED_TRACE(width);
        // Qt does not make a widget smaller than its minimum size, so asking for 100 gives the
        // narrowest page that is allowed, where the header needs the most lines.
        page->resize(width, 540);
        QApplication::processEvents();
        EXPECT_TRUE(Label_TextFits(*header)) << header->width();
        // The folder row follows the header, inside the frame.
        EXPECT_GT(page->folderStep.txtFolder->y(), header->geometry().bottom());
        // A header with more lines pushes the folder row down, and the button must still end
        // inside the frame.
        EXPECT_LE(page->folderStep.cmdChangeFolder->geometry().bottom(), page->folderStep.frame->height());
    }
}

} // namespace

} // namespace tarvo_test_ConfigureTextures
