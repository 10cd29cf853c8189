// The aircraft and panel pages with what they share with the other
// configuration pages: the destination folder box and its check, Apply,
// Quick Picks, Change Category and the picture sub-step.
#include "InstallWizardTest.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/CFileSystem_Folder.h"
#include "common/modFileSelect.h"
#include "installwizard/frmInstall_ConfigureAircraft.h"
#include "installwizard/frmInstall_ConfigurePanel.h"
#include "plan/CAircraftGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "platform/Drives.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelMgr.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsAccessors.h"
#include "simconfig/ISceneryStatusBar.h"
#include "support/ChildProcess.h"
#include "ui/CStatusBarService.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modAddonItemTabs.h"
#include "ui/modComboBoxFilters.h"
#include "ui/modImages.h"
#include "ui/modStatusBar.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <sys/resource.h>

namespace tarvo_test_AircraftPanelPages
{

namespace
{

// Encodes a one-colour picture of the given size as JPEG in memory, so that the tests have real
// picture bytes to write, cut short and load without a sample file on disk. The size matters to
// callers: they compare it with the size of the picture that the page shows.
QByteArray jpegBytes(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(90, 140, 210));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes;
}

// A page that records what the folder sub-step applies.
class FolderPage : public InstallWizardTestPage
{
  public:
    // Builds by hand what a loaded page would have: a sub-form manager that points at this page's
    // own controls. The manager gets no plan here, so a test that needs one sets it, together with
    // the selected aircraft or panel, before it calls Setup.
    explicit FolderPage(const QString &name, qint32 kind) : InstallWizardTestPage(name)
    {
        txtFolder = new QLineEdit(this);
        txtFolder->setObjectName(QStringLiteral("txtFolder"));
        cmdQuickPicks = new QPushButton(QStringLiteral(">"), this);
        cmdChangeCategory = new QPushButton(QStringLiteral("Change Ca&tegory"), this);
        // The page owns the manager, while the controls handed to it below are children of the
        // page; the manager holds plain pointers to them and must not outlive the page.
        mCInstallWizardSubFormManager = std::make_unique<CInstallWizardSubFormManager>();
        CInstallWizardSubFormManager &m = *mCInstallWizardSubFormManager;
        m.frmHost = this;
        // The kind decides which rules the manager applies, for example whether a folder has to
        // lie under SimObjects, so one page class can stand for several configuration pages.
        m.enumAddonItemCategory = kind;
        m.txtFolder = txtFolder;
        m.cmdQuickPicks = cmdQuickPicks;
        m.cmdChangeCategory = cmdChangeCategory;
        m.stsbarForm = bar;
        // The panels have to exist before a test reads "Primary", because primary() uses the panel
        // it looks up without a check.
        StatusBar_Panels_Setup(bar);
    }
    void Folder_UpdateForCurrentStep(const QString &sFolder_Selected) override
    {
        // The folder is only recorded and the plan stays as it is, so a test can tell "nothing
        // applied" (an empty list) from a folder applied once or more.
        applied << sFolder_Selected;
    }

    QLineEdit *txtFolder;
    QPushButton *cmdQuickPicks, *cmdChangeCategory;
    QStringList applied;
};

// Fixture for the real aircraft and panel pages and for FolderPage. It builds plans either through
// the analysis (analysedPlan) or by hand (aircraftPlan, panelPlan), loads a page on them, and
// replaces popup menus and file pickers with scripts. Those scripts and the status bar writer are
// global, so SetUp and TearDown put them in place and take them away around each test.
class PagesTest : public InstallWizardTest
{
  protected:
    void SetUp() override
    {
        InstallWizardTest::SetUp();
        // With automatic advance off, the page stays on its sub-step after a folder is applied, so
        // the tests can check the result there and press Next themselves.
        Registry_SaveSetting("Addon Installation", "Advance Addon Installation Wizard steps automatically",
                             "False");
        // The plan's messages reach the page's own bar, as in the program.
        SceneryStatusBar_Writer_Install();
    }
    void TearDown() override
    {
        // The hooks go before the base class tears down: the menu script holds a pointer to this
        // fixture, and a picker script may refer to local variables of a test that has already
        // ended.
        SceneryStatusBar_Writer_Set(nullptr);
        frmContextMenus::PopupRunner_Install(nullptr);
        FileSystemPicker_Install({});
        QGuiApplication::clipboard()->clear();
        InstallWizardTest::TearDown();
    }

    // An unpacked aircraft with its panel, sound and thumbnail, analysed as
    // the wizard does.
    std::shared_ptr<CAddonInstallationDetails> analysedPlan()
    {
        // One folder with a file for each thing the analysis should find: aircraft, panel, sound
        // and picture, plus a readme. The thumbnail is a real 64 x 36 JPEG, because the page loads
        // and measures it later.
        const QString folder = QStringLiteral("C:\\Downloads\\Cessna 182 Skylane\\");
        const QList<std::pair<QString, QByteArray>> files = {
            {"aircraft.cfg", "[fltsim.0]\r\ntitle=Cessna 182 Skylane RG\r\nsim=C182\r\n"},
            {"C182.air", QByteArray(300, 'a')},
            {"panel.cfg", "[Window Titles]\r\nWindow00=Main Panel\r\n"},
            {"sound.cfg", "[Config]\r\nmax_gain=1\r\n"},
            {"thumbnail.jpg", jpegBytes(64, 36)},
            {"Readme.txt", "Cessna 182.\r\n"},
        };
        auto listing = std::make_shared<CFileSystem_Folder>();
        listing->sFolderName = folder;
        QStringList keys;
        for (int i = 0; i < files.size(); ++i) {
            EXPECT_TRUE(WinePrefixFixture::writeFile(folder + files.at(i).first, files.at(i).second));
            auto file = std::make_unique<CFileSystem_File>();
            // The file's key is its position in the list, and the same number goes into keys as
            // text. The two must agree, since the group is created from keys that refer to this
            // listing: "aircraft.cfg" is 0 and "thumbnail.jpg" is 4.
            file->lngKey = i;
            file->sName = files.at(i).first;
            file->dblSize = files.at(i).second.size();
            listing->Item_Add(std::move(file));
            keys << QString::number(i);
        }
        auto plan = std::make_shared<CAddonInstallationDetails>();
        // The order counts: the keys refer to files of the listing, so the listing must be in the
        // plan before the group is created, and the group must exist before it is analysed.
        plan->CFileSystem_Folder = listing;
        plan->AddonItemGroup_Create(keys);
        plan->AddonItemGroup_AnalyzeForWizard();
        return plan;
    }

    // A plan with the given number of aircraft groups of one aircraft each.
    std::shared_ptr<CAddonInstallationDetails> aircraftPlan(int groups)
    {
        // The add-on has a single file whatever the number of groups; the groups are put in by
        // hand below, without the analysis. That keeps titles and folders predictable: "Cub 1" in
        // "Airplanes\Cub 1\", "Cub 2" in "Airplanes\Cub 2\".
        auto plan = FolderPlan("Cubs", {{"aircraft.cfg", "a", sim("SimObjects\\Airplanes\\Cub\\")}});
        plan->CAddon_ItemGroup->boolFoundAircraftConfiguration = true;
        plan->CAircraftMetaGroup = std::make_shared<CAircraftMetaGroup>();
        for (int g = 1; g <= groups; ++g) {
            auto group = std::make_shared<CAircraftGroup>();
            auto aircraft = std::make_shared<CAircraft>();
            aircraft->sTitle = QStringLiteral("Cub %1").arg(g);
            aircraft->sAircraftDefaultFolder = sim(QStringLiteral("SimObjects\\Airplanes\\Cub %1\\").arg(g));
            // Each group holds one aircraft under the key "1", so the first aircraft is found at
            // tab "1-1" and is changed in the plan as group 1, aircraft 1.
            group->colAircraftGroup().Add(QStringLiteral("1"), aircraft);
            qint32 key = 0;
            plan->CAircraftMetaGroup->Add(group, key);
        }
        return plan;
    }

    // Panels with the folders given; the add-on's files are mapped to the first.
    std::shared_ptr<CAddonInstallationDetails> panelPlan(const QStringList &folders,
                                                         const QString &alias = {})
    {
        // Two files, one of them a gauge outside the panel folder, so that a test can see whether
        // a choice for the panel reaches files in other folders too.
        auto plan = FolderPlan("Panels", {{"panel.cfg", "p", sim("SimObjects\\Airplanes\\Cub\\panel\\")},
                                          {"gauge.gau", "g", sim("Gauges\\")}});
        plan->CAddon_ItemGroup->boolFoundPanelConfiguration = true;
        plan->CPanelMetaGroup = std::make_shared<CPanelMetaGroup>();
        for (const QString &folder : folders) {
            // Panels are added in the order of the folders, and the tests fetch them by the keys 1
            // and 2 in that order. A non-empty alias applies to every panel of the plan.
            auto panel = std::make_shared<CPanel>();
            panel->sPanelDefaultFolder = folder;
            panel->sAlias = alias;
            qint32 key = 0;
            plan->CPanelMetaGroup->Add(panel, key);
        }
        // Without this link the files would belong to no panel, and unticking Install for "Panel
        // 1" would have no files to hold back.
        for (const auto &item : plan->CAddon_ItemGroup->colAddonItems)
            item.item->lngKey_AssociatedPanel = 1;
        return plan;
    }

    template <class Page> std::unique_ptr<Page> load(const std::shared_ptr<CAddonInstallationDetails> &plan)
    {
        // Loads a page without the frame. The manager and the plan are in place before Form_Load,
        // which fills the page from them. The page works on the plan passed in, not on a copy, so
        // a test that keeps the plan sees the page's changes in it.
        auto page = std::make_unique<Page>();
        page->mCInstallWizardSubFormManager = std::make_unique<CInstallWizardSubFormManager>();
        page->mCInstallWizardSubFormManager->CAddonInstallationDetails = plan;
        page->Form_Load();
        page->show();
        return page;
    }

    static QString primary(QStatusBar *bar) { return StatusBar_Panel(bar, "Primary")->text(); }
    static void select(QTabBar *tabs, const QString &key)
    {
        // Tabs are found by key, not by position, because a page may put an "All" tab ahead of the
        // others. A missing key is reported as a failure, but the test goes on with the tab that
        // was selected before.
        for (int i = 0; i < tabs->count(); ++i)
            if (TabStrip_Tab_Key(tabs, i) == key) {
                TabStrip_Tab_Select(tabs, i);
                return;
            }
        ADD_FAILURE() << "no tab " << key.toStdString();
    }
    // The user types into the box.
    static void type(QLineEdit *box, const QString &text)
    {
        // Key clicks raise the box's textEdited signal as typing does; setText would raise only
        // textChanged. The box is emptied first because the keys are added to the text already
        // there.
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, text);
    }

    // Plays the popup menus: records their captions and picks the item with
    // the caption (none: dismissed).
    void playMenus(const QString &choose = {})
    {
        // Replaces the runner of an earlier call, so a test can choose an item in one menu and
        // dismiss the next. The list of recorded menus is not emptied here and grows over the
        // test; returning no action stands for a dismissed menu.
        frmContextMenus::PopupRunner_Install([this, choose](QMenu *menu) -> QAction * {
            QStringList captions;
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions())
                if (action->isVisible() && !action->isSeparator()) {
                    captions << action->text();
                    // The caption is compared by its end, so a test can name a folder without its
                    // long path. The empty text needs its own check because every caption ends
                    // with it. If several captions match, the last one is chosen.
                    if (!choose.isEmpty() && action->text().endsWith(choose))
                        chosen = action;
                }
            menus << captions;
            return chosen;
        });
    }
    QList<QStringList> menus;
};

// --- The folder box -------------------------------------------------------------------------------------

TEST_F(PagesTest, ATypedFolderIsCheckedBeforeApplyEnterNextOrOkTakeIt)
{
    // One aircraft is enough: the test sends different texts through the four ways a user can
    // leave the box, and each has to run the same check before it acts.
    auto page = load<frmInstall_ConfigureAircraft>(aircraftPlan(1));
    select(page->tabstripAddonItems, "1-1");
    QLineEdit *box = page->folderStep.txtFolder;
    const CAircraft &aircraft = *page->mCSelectedTabAircraft;
    // A copy of the folder, "Cub 1", taken before anything is typed. It is the expected value for
    // refused input and the value put back after each case.
    const QString before = aircraft.sAircraftDefaultFolder;
    const QString constraint = "Select a folder beneath Flight Simulator X's SimObjects folder.";
    const QString noPath = "Please enter a valid path name including drive and folder.";
    // The same kind of folder written as a path of the host system, to show that the box turns it
    // back into a program path before it is checked and stored.
    const QString hostNew = HostPath_FromProgramPath(sim("SimObjects\\Airplanes\\Host Cub\\"));

    const struct {
        QString typed;
        const char *action; // "apply", "enter", "next", "ok"
        QString message;    // "Primary" afterwards
        QString applied;    // the aircraft's folder afterwards ("" unchanged)
    } cases[] = {
        {"C:\\Elsewhere\\Cub\\", "enter", constraint, {}},
        {"C:\\Elsewhere\\Cub\\", "next", constraint, {}},
        {"C:\\Elsewhere\\Cub\\", "ok", constraint, {}},
        {"Airplanes\\Cub", "apply", noPath, {}},
        {"*** not selected ***", "apply", "Please select a valid folder first.", {}},
        // A folder that does not exist yet is fine; blanks around it go.
        {"  " + sim("SimObjects\\Airplanes\\New Cub\\") + " ", "enter",
         "Press Next to assign a picture to this aircraft.", sim("SimObjects\\Airplanes\\New Cub\\")},
        // A host path is read as the program path it stands for.
        {hostNew, "apply", "Press Next to assign a picture to this aircraft.",
         sim("SimObjects\\Airplanes\\Host Cub\\")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " / " + c.action);
        // Each case starts on the folder sub-step with an empty message, so the text found
        // afterwards comes from this case and is not left over from the previous one.
        page->Step_SetCurrent("frameDestinationFolder");
        StatusBar_PanelText_Set(QString(), page->stsbarForm, "Primary");
        type(box, c.typed);
        const QString action = QLatin1String(c.action);
        // Enter is sent to the box itself, while the other three press a button. A refused Next or
        // OK must also leave the page where it is, which the block for refused input checks.
        if (action == "enter")
            QTest::keyClick(box, Qt::Key_Return);
        else if (action == "apply")
            page->folderStep.cmdSelectFolder->click();
        else if (action == "next")
            page->cmdNext->click();
        else
            page->cmdOK->click();
        EXPECT_EQ(primary(page->stsbarForm), c.message);
        // The selected aircraft is read again through the page, so the check looks at what the
        // page holds after the action.
        const CAircraft &now = *page->mCSelectedTabAircraft;
        EXPECT_EQ(now.sAircraftDefaultFolder, c.applied.isEmpty() ? before : c.applied);
        // The "not selected" text is left out of this block: for it only the message and the
        // unchanged folder are checked, not the focus or the current step.
        if (c.applied.isEmpty() && c.message != "Please select a valid folder first.") {
            // Refused: the focus stays in the box, the action did not happen.
            EXPECT_EQ(page->focusWidget(), box);
            EXPECT_EQ(page->mCInstallWizardSubFormManager->sCurrentStep, "frameDestinationFolder");
            EXPECT_TRUE(page->isVisible());
        }
        // Put back for the next case.
        page->show();
        // An accepted folder stays in the plan, so it is set back for group 1, aircraft 1 and the
        // page is rebuilt from it. Otherwise the case after "New Cub" would start from that folder
        // instead of "Cub 1".
        page->mCInstallWizardSubFormManager->CAddonInstallationDetails->Aircraft_InstallationDetails_Modify(
            1, 1, before);
        page->Rebuild();
    }
    Q_UNUSED(aircraft)
}

TEST_F(PagesTest, OnlyTheAircraftPanelAndSoundPagesKeepFoldersUnderSimObjects)
{
    // The same folder outside SimObjects is refused for kinds 0, 1 and 4 and accepted for 2 and 8.
    // Kind 2 still needs a full path: "Scenery\X" has no drive and is refused. Kind 4 passes once
    // the folder lies under SimObjects.
    const struct {
        qint32 kind;
        QString folder;
        bool passes;
    } cases[] = {
        {0, "C:\\Scenery Elsewhere\\X\\", false},
        {1, "C:\\Scenery Elsewhere\\X\\", false},
        {4, "C:\\Scenery Elsewhere\\X\\", false},
        {2, "C:\\Scenery Elsewhere\\X\\", true},
        {8, "C:\\Scenery Elsewhere\\X\\", true},
        {2, "Scenery\\X", false},
        {4, sim("SimObjects\\Airplanes\\Cub\\sound.new\\"), true},
    };
    for (const auto &c : cases) {
        // The page name is the same in every case, so a different outcome can only come from the
        // kind and the folder. The check needs neither a plan nor Setup.
        FolderPage page("frmInstall_ConfigureSound", c.kind);
        page.mCInstallWizardSubFormManager->sFolder_Constraint_Message = "beneath";
        page.txtFolder->setText(c.folder);
        EXPECT_EQ(page.mCInstallWizardSubFormManager->txtFolder_Validate(), c.passes)
            << c.kind << " " << c.folder.toStdString();
    }
}

// --- Quick Picks ----------------------------------------------------------------------------------------

TEST_F(PagesTest, QuickPicksListEachPickOnceWithTheFirstGroupCandidateAhead)
{
    const QString base = sim("SimObjects\\Airplanes\\");
    // Picks made from names lie in the simulator's panel folder.
    QString panels;
    ASSERT_TRUE(CPanelMgr::Panel_Folder_DefaultInstallation_Get(panels));
    // 3 characters for the drive, 296 for the name and 1 for the closing backslash make 300, long
    // enough to be shortened in the menu.
    const QString longFolder = "C:\\" + QString(296, 'x') + "\\";
    // Panel 1 has the ordinary folder and panel 2 the long one. The first menu is opened for panel
    // 1, and the long folder of panel 2 is not expected in it.
    auto plan = panelPlan({base + "Cub\\panel\\", longFolder});
    plan->colAddonNamePossibilities =
        std::make_shared<QStringList>(QStringList{"Cub & Co", "..", "CUB & CO", "Trailing. "});
    FolderPage page("frmInstall_ConfigurePanel", 1);
    // The plan and the selected panel are set before Setup, and the picks are gathered from both:
    // folders from the panels, further folders from the add-on's possible names.
    page.mCInstallWizardSubFormManager->CAddonInstallationDetails = plan;
    page.mCSelectedTabPanel = plan->CPanelMetaGroup->GetPanelForPanelKey(1);
    page.mCInstallWizardSubFormManager->Setup();

    // Menus read a single "&" as the mark of a shortcut key, so captions double it. The script
    // must look for the doubled form, though the folder applied has just one.
    playMenus("Cub && Co\\");
    page.cmdQuickPicks->click();
    ASSERT_EQ(menus.size(), 1);
    // Names of one case count once; ".." gives no folder; the name loses its trailing dot and blank.
    EXPECT_EQ(menus.at(0),
              (QStringList{base + "Cub\\panel\\", panels + "Cub && Co\\", panels + "Trailing\\"}));
    // The chosen pick keeps its one "&".
    EXPECT_EQ(page.applied, QStringList{panels + "Cub & Co\\"});

    // Another panel: the first candidate met still heads the menu; a long
    // folder is cut to 234 characters and a "\".
    page.mCSelectedTabPanel = plan->CPanelMetaGroup->GetPanelForPanelKey(2);
    // Called without a caption, this dismisses the menu. The earlier menu is still recorded, which
    // is why two are expected next.
    playMenus();
    page.cmdQuickPicks->click();
    ASSERT_EQ(menus.size(), 2);
    // Only the first two entries matter here, and the check keeps at(1) within the list.
    ASSERT_GE(menus.at(1).size(), 2);
    EXPECT_EQ(menus.at(1).at(0), base + "Cub\\panel\\");
    // 234 characters of the 300 remain and a backslash is added, 235 in all, so the shortened
    // entry still ends like a folder.
    EXPECT_EQ(menus.at(1).at(1), longFolder.left(234) + "\\");
    EXPECT_EQ(page.applied.size(), 1); // dismissed: nothing applied
}

TEST_F(PagesTest, APageWithoutPicksSaysSoAndTheOptionsPageWithoutNamesSaysNothing)
{
    // The single file is a text file, so the plan offers no folder of an aircraft, panel or
    // scenery that could become a pick.
    auto plan = FolderPlan("Empty", {{"a.txt", "a", sim("Docs\\")}});
    plan->colAddonNamePossibilities = std::make_shared<QStringList>();
    playMenus();
    FolderPage scenery("frmInstall_ConfigureScenery", 2);
    scenery.mCInstallWizardSubFormManager->CAddonInstallationDetails = plan;
    scenery.mCInstallWizardSubFormManager->Setup();
    // A scenery page holds no candidates; only ".." among the names.
    *plan->colAddonNamePossibilities = QStringList{".."};
    // The name list was changed after Setup, so the picks have to be worked out at the click. ".."
    // gives no usable folder, which leaves the menu without entries, and the page says so instead
    // of opening it.
    scenery.cmdQuickPicks->click();
    EXPECT_EQ(primary(scenery.bar), "No Quick Picks available.");

    // The list is shared through the plan, so emptying it here is seen by the options page created
    // next.
    plan->colAddonNamePossibilities->clear();
    FolderPage options("frmInstall_ConfigureOptions", 11);
    options.mCInstallWizardSubFormManager->CAddonInstallationDetails = plan;
    options.mCInstallWizardSubFormManager->Setup();
    options.cmdQuickPicks->click();
    EXPECT_EQ(primary(options.bar), "");
    // The menu script was installed before both clicks, so a menu opened by either page, even an
    // empty one, would have been recorded.
    EXPECT_TRUE(menus.isEmpty());
}

TEST_F(PagesTest, NamePicksFillTheAddonNameAndTheSceneryTitleAsTheyStand)
{
    // The names are chosen to show the difference from folder picks: the trailing dot and even
    // ".." are kept, since a name is plain text and does not have to work as a path.
    auto plan = FolderPlan("Names", {{"a.txt", "a", sim("Docs\\")}});
    plan->colAddonNamePossibilities =
        std::make_shared<QStringList>(QStringList{"Lake Tahoe & Truckee.", ".."});

    // The options page: the name goes into the name box.
    FolderPage options("frmInstall_ConfigureOptions", 11);
    auto *name = new QLineEdit(&options);
    // The options page's manager is given the name box directly; the title box of the scenery page
    // below is not handed over but found by its object name.
    options.mCInstallWizardSubFormManager->txtAddonName = name;
    options.mCInstallWizardSubFormManager->CAddonInstallationDetails = plan;
    options.mCInstallWizardSubFormManager->Setup();
    playMenus("Lake Tahoe && Truckee.");
    options.cmdQuickPicks->click();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus.at(0), (QStringList{"Lake Tahoe && Truckee.", ".."}));
    EXPECT_EQ(name->text(), "Lake Tahoe & Truckee.");

    // The scenery library title: the title box, not the folder.
    FolderPage scenery("frmInstall_ConfigureScenery", 2);
    auto *title = new QLineEdit(&scenery);
    title->setObjectName("txtSceneryLibraryTitle");
    // This flag sends the pick to the title box. Without it a scenery page treats picks as
    // folders, which the last check of this test would notice as an applied folder.
    scenery.mCInstallWizardSubFormManager->boolSceneryQuickPicksIsForTitle = true;
    scenery.mCInstallWizardSubFormManager->CAddonInstallationDetails = plan;
    scenery.mCInstallWizardSubFormManager->Setup();
    playMenus("Lake Tahoe && Truckee.");
    scenery.cmdQuickPicks->click();
    EXPECT_EQ(title->text(), "Lake Tahoe & Truckee.");
    EXPECT_TRUE(scenery.applied.isEmpty());
}

TEST_F(PagesTest, ChangeCategoryReplacesOnlyTheCategoryBelowTheAircraftRoot)
{
    // A simulator in a folder that is named like a category.
    const QString oldSimObjects = SimObjectsFolder;
    // Both folder settings are global and are replaced for this test, so the old values are kept
    // and put back at the end.
    const QStringList oldCategories = AircraftFolders;
    const QString root = "C:\\Airplanes Sims\\FSX\\SimObjects\\";
    SimObjectsFolder = root;
    // The third entry differs from the first only in case. It must not show up as a second
    // "Airplanes" in the menu.
    AircraftFolders = {root + "Airplanes\\", root + "Rotorcraft\\", root + "AIRPLANES\\"};

    const struct {
        QString folder;
        QStringList applied;
    } cases[] = {
        {root + "Airplanes\\Cub\\", {root + "Rotorcraft\\Cub\\"}},
        // The category name twice: only the category part changes.
        {root + "Airplanes\\Airplanes\\", {root + "Rotorcraft\\Airplanes\\"}},
        // Not below the aircraft root: left alone.
        {"C:\\Other\\Airplanes\\Cub\\", {}},
    };
    for (const auto &c : cases) {
        FolderPage page("frmInstall_ConfigureAircraft", 0);
        // The page has no plan here: the selected aircraft's folder is all that the category
        // change starts from.
        page.mCSelectedTabAircraft = std::make_shared<CAircraft>();
        page.mCSelectedTabAircraft->sAircraftDefaultFolder = c.folder;
        page.mCInstallWizardSubFormManager->Setup();
        // Emptied for each case, so that exactly one menu is expected per click.
        menus.clear();
        playMenus("Rotorcraft");
        page.cmdChangeCategory->click();
        ASSERT_EQ(menus.size(), 1);
        EXPECT_EQ(menus.at(0), (QStringList{"Airplanes", "Rotorcraft"})); // one per name, case ignored
        // In the last case the menu opens and "Rotorcraft" is chosen as in the others, but the
        // folder does not start with the root, so nothing is applied.
        EXPECT_EQ(page.applied, c.applied) << c.folder.toStdString();
    }
    SimObjectsFolder = oldSimObjects;
    AircraftFolders = oldCategories;
}

// --- The aircraft page ----------------------------------------------------------------------------------

TEST_F(PagesTest, TheAircraftPageHintsByTheNumberOfAircraft)
{
    // With two aircraft the hint first asks for a tab, because a folder is set for one aircraft at
    // a time; with a single one that step is left out.
    const struct {
        int groups;
        QString hint;
    } cases[] = {
        {1, "Press Change Folder to create an installation folder."},
        {2, "Click an aircraft tab then press Change Folder to create an installation folder."},
    };
    for (const auto &c : cases) {
        auto page = load<frmInstall_ConfigureAircraft>(aircraftPlan(c.groups));
        EXPECT_EQ(primary(page->stsbarForm), c.hint);
        EXPECT_EQ(page->windowTitle(), "Configure Aircraft - Set Installation Folder");
    }
}

TEST_F(PagesTest, TheAnalysedAircraftGetsAFolderAndAPictureOfItsOwnFiles)
{
    // Unlike the tests on hand-made plans, this one runs the whole path: analysis, folder, picture
    // chosen by the analysis, picture chosen by the user, and picture cleared. Each part builds on
    // the one before.
    auto page = load<frmInstall_ConfigureAircraft>(analysedPlan());
    CInstallWizardSubFormManager &m = *page->mCInstallWizardSubFormManager;
    ASSERT_EQ(m.intAircraftGroupTally, 1);
    // If the first tab is "All", the second is taken, because "All" stands for no single aircraft
    // and the folder and picture steps need one.
    select(page->tabstripAddonItems, TabStrip_Tab_Key(page->tabstripAddonItems, 0) == "All"
                                         ? TabStrip_Tab_Key(page->tabstripAddonItems, 1)
                                         : TabStrip_Tab_Key(page->tabstripAddonItems, 0));
    ASSERT_TRUE(page->mCSelectedTabAircraft);
    // The order of the sub-steps is also the order in which Next walks through them: from the
    // folder to the picture.
    EXPECT_EQ(m.SubSteps(), (QStringList{"frameDestinationFolder", "frameSetPicture"}));

    type(page->folderStep.txtFolder, sim("SimObjects\\Airplanes\\Skylane RG\\"));
    page->folderStep.cmdSelectFolder->click();
    EXPECT_EQ(page->mCSelectedTabAircraft->sAircraftDefaultFolder,
              sim("SimObjects\\Airplanes\\Skylane RG\\"));
    EXPECT_TRUE(m.CAddonInstallationDetails->boolAddonInstallationWasChangedByUser);

    // The analysis chose the thumbnail: it is selected and shown.
    page->cmdNext->click();
    EXPECT_EQ(page->windowTitle(), "Configure Aircraft - Set Picture");
    ListView *candidates = page->pictureStep.lvwAddonPictureItems;
    // Of the six files only thumbnail.jpg is a picture, so it is the one candidate.
    ASSERT_EQ(candidates->count(), 1);
    EXPECT_EQ(candidates->selectedCount(), 1);
    EXPECT_TRUE(page->pictureStep.imagePicture->isEnabled());
    // 64 x 36 is the size that analysedPlan wrote, so the page shows the add-on's own picture at
    // its full size.
    EXPECT_EQ(Control_Picture_Get(page->pictureStep.imagePicture).size(), QSize(64, 36));

    // Chosen again in the list, it becomes the aircraft's picture with its key.
    candidates->clearSelection();
    candidates->setSelected(0, true);
    // The selection was changed by code, so the control manager is told directly to take it over;
    // the checks below can then follow at once.
    m.CControlMgr_lvwAddonPictureItems->lvwAddonItems_Analyze();
    const CAircraft &aircraft = *page->mCSelectedTabAircraft;
    EXPECT_TRUE(aircraft.sAircraftPictureFile.endsWith("thumbnail.jpg"));
    // The picture type tells where the picture comes from. In these tests 0 means none, 1 a file
    // of the add-on, 2 the clipboard and 3 another file.
    EXPECT_EQ(aircraft.enumSelectedPictureFileType, 1);
    EXPECT_GT(aircraft.lngAircraftPicture_AssociatedAddonItemKey, 0);
    EXPECT_EQ(aircraft.imageAircraftPicture.size(), QSize(64, 36));

    // Clearing must reset file name, image, item key and type together. If one stayed behind, the
    // aircraft would still refer to a picture it no longer has.
    page->pictureStep.cmdClearPicture->click();
    EXPECT_EQ(primary(page->stsbarForm), "No picture assigned to aircraft.");
    EXPECT_TRUE(aircraft.sAircraftPictureFile.isEmpty());
    EXPECT_TRUE(aircraft.imageAircraftPicture.isNull());
    EXPECT_EQ(aircraft.lngAircraftPicture_AssociatedAddonItemKey, 0);
    EXPECT_EQ(aircraft.enumSelectedPictureFileType, 0);
    EXPECT_FALSE(page->pictureStep.imagePicture->isEnabled());
}

TEST_F(PagesTest, ClosingThePageKeepsThePictureListsSettingsAndFilter)
{
    auto page = load<frmInstall_ConfigureAircraft>(aircraftPlan(1));
    // Called with 1 the function sets the filter, here to 4; called with 0 it returns the current
    // one without changing it, as the checks below use it.
    ComboBox_ImageFilter_Sync(page->pictureStep.cboPictureFilter, 1, 4);
    page->mCInstallWizardSubFormManager->CControlMgr_lvwAddonPictureItems->CListViewSupport
        .sColumnHeadings_Sort_Column = "Name";
    EXPECT_EQ(ComboBox_ImageFilter_Sync(page->pictureStep.cboPictureFilter, 0, 0), 4);
    // The flag is set first so that Form_Unload closes the page for good, and the list's settings
    // are written at that point.
    page->mboolPerformTrueUnload = true;
    page->Form_Unload();
    EXPECT_EQ(Registry_GetSetting("Install - Set Picture", "Picture Filter", QString()), "4");
    // The values themselves depend on the list's defaults, so the test only asks that each one was
    // written.
    for (const char *value : {"Sort By", "Sort Descending", "Current Columns", "Show Icons", "View Type"})
        EXPECT_FALSE(Registry_GetSetting("Install - Set Picture", value, QString()).isEmpty()) << value;

    // The next page opens with that filter.
    auto again = load<frmInstall_ConfigureAircraft>(aircraftPlan(1));
    // The new page shares no controls with the first one, so the filter and the sort column can
    // only have come through the saved settings.
    EXPECT_EQ(ComboBox_ImageFilter_Sync(again->pictureStep.cboPictureFilter, 0, 0), 4);
    EXPECT_EQ(again->mCInstallWizardSubFormManager->CControlMgr_lvwAddonPictureItems->CListViewSupport
                  .sColumnHeadings_Sort_Column,
              "Name");
}

// --- Pictures from outside the add-on -------------------------------------------------------------------

TEST_F(PagesTest, AnEmptyClipboardChangesNothing)
{
    auto page = load<frmInstall_ConfigurePanel>(panelPlan({sim("SimObjects\\Airplanes\\Cub\\panel\\")}));
    select(page->tabstripAddonItems, "Panel 1");
    // Text counts as an empty clipboard here: what the page looks for is a picture.
    QGuiApplication::clipboard()->setText("no picture here");
    page->pictureStep.cmdClipboard->click();
    ASSERT_FALSE(boxes.calls().isEmpty());
    EXPECT_EQ(boxes.last().prompt, "There is no picture in the Windows Clipboard.");
    EXPECT_EQ(boxes.last().title, "Missing Picture");
    // The user is told by a message box, while the panel and the status bar stay as they were.
    EXPECT_EQ(page->mCSelectedTabPanel->enumSelectedPictureFileType, 0);
    EXPECT_TRUE(page->mCSelectedTabPanel->sPanelPictureFile.isEmpty());
    EXPECT_EQ(primary(page->stsbarForm), "");
}

TEST_F(PagesTest, AClipboardPictureIsSavedInTheTemporaryPictureFolderAndAnnounced)
{
    auto page = load<frmInstall_ConfigurePanel>(panelPlan({sim("SimObjects\\Airplanes\\Cub\\panel\\")}));
    select(page->tabstripAddonItems, "Panel 1");
    // 40 x 30 is checked again on the panel, to show that the picture is taken over at its own
    // size.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QGuiApplication::clipboard()->setImage(picture);

    page->pictureStep.cmdClipboard->click();
    const CPanel &panel = *page->mCSelectedTabPanel;
    EXPECT_EQ(panel.enumSelectedPictureFileType, 2);
    // The panel stores a path as the program sees it. It has to be turned into a host path before
    // QFile can open it, as done below.
    EXPECT_TRUE(panel.sPanelPictureFile.startsWith(TempFolder_IFO, Qt::CaseInsensitive));
    EXPECT_TRUE(panel.sPanelPictureFile.endsWith(".jpg"));
    QFile saved(WinePrefixFixture::hostPath(panel.sPanelPictureFile));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // A JPEG file begins with the bytes FF D8, so this checks the content and not just the ".jpg"
    // ending.
    EXPECT_TRUE(saved.read(2) == QByteArray("\xFF\xD8", 2)) << "not a JPEG";
    EXPECT_EQ(panel.imagePanelPicture.size(), QSize(40, 30));
    EXPECT_EQ(primary(page->stsbarForm), "Clipboard picture assigned to panel.");
    // The notice stands in for the candidates.
    EXPECT_TRUE(page->pictureStep.lvwAddonPictureItems->isHidden());
    EXPECT_FALSE(page->pictureStep.lblSetPictureNotice->isHidden());
    EXPECT_EQ(
        page->pictureStep.lblSetPictureNotice->text(),
        "NOTE: the Windows clipboard picture has been assigned to 'Panel 1'. Press Clear Picture, Other File "
        "or Use Clipboard to select a different picture for the panel.");

    // A second picture in the same second gets a name of its own.
    page->pictureStep.cmdClipboard->click();
    EXPECT_NE(page->mCSelectedTabPanel->sPanelPictureFile, saved.fileName());
    // Two files on disk show that the second picture did not overwrite the first.
    EXPECT_EQ(QDir(WinePrefixFixture::hostPath(TempFolder_IFO)).entryList({"*.jpg"}).size(), 2);
}

TEST_F(PagesTest, AClipboardPictureThatCannotBeSavedChangesNothing)
{
    auto plan = panelPlan({sim("SimObjects\\Airplanes\\Cub\\panel\\")});
    auto page = load<frmInstall_ConfigurePanel>(plan);
    select(page->tabstripAddonItems, "Panel 1");
    // The panel has a picture of the add-on's files already.
    CPanel &panel = *page->mCSelectedTabPanel;
    // The panel starts with a picture of type 1, so the test can tell "left as it was" from "reset
    // to none".
    panel.sPanelPictureFile = "C:\\Downloads\\Test Pack\\panel.jpg";
    panel.enumSelectedPictureFileType = 1;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QGuiApplication::clipboard()->setImage(picture);

    // A full disk.
    const int child = ChildProcess_Run({64, false}, [&] {
        page->pictureStep.cmdClipboard->click();
        // The child process reports its result as a number, so each failed check has its own: 1
        // for a wrong message, 2 for a changed picture, 3 for a candidate list hidden as if the
        // clipboard picture had been assigned.
        if (primary(page->stsbarForm) != "Could not save the Clipboard picture.")
            return 1;
        if (panel.enumSelectedPictureFileType != 1 ||
            panel.sPanelPictureFile != "C:\\Downloads\\Test Pack\\panel.jpg")
            return 2;
        return page->pictureStep.lvwAddonPictureItems->isHidden() ? 3 : 0;
    });
    EXPECT_EQ(child, 0);

    // A temporary folder that cannot be made (a file stands in its way).
    const QString oldTemp = TempFolder_IFO;
    // "Blocked" is written as a file, so the folder "Blocked\IFO\" cannot be created beneath it.
    // This makes the save fail before there is anywhere to write the picture.
    ASSERT_TRUE(WinePrefixFixture::writeFile(TempFolder + "Blocked", "x"));
    TempFolder_IFO = TempFolder + "Blocked\\IFO\\";
    page->pictureStep.cmdClipboard->click();
    // The folder setting is global and is put back right after the click, before the results are
    // checked.
    TempFolder_IFO = oldTemp;
    EXPECT_EQ(primary(page->stsbarForm), "Could not save the Clipboard picture.");
    EXPECT_EQ(panel.enumSelectedPictureFileType, 1);
    EXPECT_EQ(panel.sPanelPictureFile, "C:\\Downloads\\Test Pack\\panel.jpg");
}

TEST_F(PagesTest, AnotherPictureFileIsDesignatedOnlyWhenItLoads)
{
    const QString folder = "C:\\Pictures\\";
    // Three files with the same ending: a whole picture, the first third of it, and plain text.
    // The cut file still starts like a JPEG, so neither the name nor the first bytes are enough to
    // accept it.
    const QByteArray whole = jpegBytes(50, 40);
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + "good.jpg", whole));
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + "cut.jpg", whole.left(whole.size() / 3)));
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + "text.jpg", "just some words"));
    QString picked;
    // The script stands in for the file dialog. It refers to the variable picked, so each case
    // below selects its file by changing that variable, and it also checks that the page asks for
    // a single graphics file.
    FileSystemPicker_Install([&](const FileSystemPickerOptions &options) {
        EXPECT_EQ(options.caption, "Select Picture File");
        EXPECT_TRUE(options.mboolUserMustSelectSingleFile);
        EXPECT_TRUE(options.mboolUserMustSelectGraphicsFile);
        FileSystemPickerResult result;
        // An empty name stands for Cancel. The folder and file list are filled in all the same, so
        // the page has to go by the cancel flag.
        result.mboolExitTypeCancel = picked.isEmpty();
        result.folder = folder;
        result.files = {picked};
        return result;
    });
    auto page = load<frmInstall_ConfigurePanel>(panelPlan({sim("SimObjects\\Airplanes\\Cub\\panel\\")}));
    select(page->tabstripAddonItems, "Panel 1");
    const CPanel &panel = *page->mCSelectedTabPanel;

    // The good file comes last: the cases before it expect type 0, which would no longer hold once
    // a picture had been assigned.
    const struct {
        QString file;
        qint32 type;
        QString message;
    } cases[] = {
        {"", 0, ""}, // cancelled
        {"cut.jpg", 0, "Could not load the picture file."},
        {"text.jpg", 0, "Could not load the picture file."},
        {"good.jpg", 3, "Other picture assigned to panel."},
    };
    for (const auto &c : cases) {
        picked = c.file;
        // Emptied before each click, because two cases in a row expect the same text and the
        // cancelled one expects none.
        StatusBar_PanelText_Set(QString(), page->stsbarForm, "Primary");
        page->pictureStep.cmdOther->click();
        EXPECT_EQ(panel.enumSelectedPictureFileType, c.type) << c.file.toStdString();
        EXPECT_EQ(primary(page->stsbarForm), c.message) << c.file.toStdString();
    }
    EXPECT_EQ(panel.sPanelPictureFile, folder + "good.jpg");
    EXPECT_EQ(panel.imagePanelPicture.size(), QSize(50, 40));
}

// --- The panel page -------------------------------------------------------------------------------------

TEST_F(PagesTest, ThePanelPageNamesOneOrSeveralPanels)
{
    // The number of panels alone decides between singular and plural, in the window title and in
    // the header line.
    const struct {
        QStringList folders;
        QString caption, header;
    } cases[] = {
        {{sim("SimObjects\\Airplanes\\Cub\\panel\\")},
         "Configure Panel - Select Installation Method",
         "Customize the way the panel will be installed by making changes below."},
        {{sim("SimObjects\\Airplanes\\Cub\\panel\\"), sim("SimObjects\\Airplanes\\Cub\\panel.ifr\\")},
         "Configure Panels - Select Installation Method",
         "Customize the way the panels will be installed by making changes below."},
    };
    for (const auto &c : cases) {
        auto page = load<frmInstall_ConfigurePanel>(panelPlan(c.folders));
        EXPECT_EQ(page->windowTitle(), c.caption);
        EXPECT_EQ(page->lblHeader->text(), c.header);
    }
}

TEST_F(PagesTest, AChosenPanelFolderStartsUnsetAndUntickingInstallKeepsTheFilesBack)
{
    auto page = load<frmInstall_ConfigurePanel>(panelPlan({sim("SimObjects\\Airplanes\\Cub\\panel\\")}));
    select(page->tabstripAddonItems, "Panel 1");
    const CPanel &panel = *page->mCSelectedTabPanel;
    // This is the plan that the page edits, needed below to look at the add-on's files.
    CAddonInstallationDetails &copy = *page->mCInstallWizardSubFormManager->CAddonInstallationDetails;

    page->optPanelType[1]->click();
    EXPECT_EQ(panel.enumPanelInstallationMethod, 1);
    // Choosing method 1 discards the default folder and puts a placeholder in its place, so that
    // the user has to pick a folder. Until then the plan holds no usable folder, the folder
    // sub-step is offered and Validate refuses the page.
    EXPECT_EQ(page->mCSelectedTabPanel->sPanelDefaultFolder, "*** Not Selected ***");
    EXPECT_EQ(page->folderStep.txtFolder->text(), "*** Not Selected ***");
    EXPECT_EQ(primary(page->stsbarForm), "Press Next to choose or create the installation folder.");
    EXPECT_TRUE(page->mCInstallWizardSubFormManager->SubSteps().contains("frameDestinationFolder"));
    // The first argument keeps the check from opening a message box; only its result matters here.
    EXPECT_FALSE(page->Validate(true, false));

    // Going back to method 0 takes the folder sub-step out of the list again, since no folder has
    // to be chosen.
    page->optPanelType[0]->click();
    EXPECT_FALSE(page->mCInstallWizardSubFormManager->SubSteps().contains("frameDestinationFolder"));

    // Ticked first so that unticking is a real change: a check box sends no signal when it is set
    // to the state it already has.
    page->chkInstall->setChecked(true);
    page->chkInstall->setChecked(false);
    // Both files are linked to panel 1 in panelPlan, so the gauge outside the panel folder is held
    // back as well.
    for (const auto &item : copy.CAddon_ItemGroup->colAddonItems)
        EXPECT_FALSE(item.item->boolProcess) << item.item->sName.toStdString();
    EXPECT_EQ(primary(page->stsbarForm), "Do not install files for 'Panel 1'.");
}

TEST_F(PagesTest, AnAliasPanelKeepsItsPictureWhenCleared)
{
    // The second argument gives the panel an alias, which marks it as referring to another panel's
    // definition instead of being an original one.
    auto page = load<frmInstall_ConfigurePanel>(
        panelPlan({sim("SimObjects\\Airplanes\\Cub\\panel\\")}, "Cub\\panel"));
    select(page->tabstripAddonItems, "Panel 1");
    CPanel &panel = *page->mCSelectedTabPanel;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The picture is set on the panel directly, with image, file and type together, so that the
    // refusal can be checked against all three.
    panel.imagePanelPicture = picture;
    panel.sPanelPictureFile = "C:\\Pictures\\alias.jpg";
    panel.enumSelectedPictureFileType = 3;

    page->pictureStep.cmdClearPicture->click();
    EXPECT_EQ(primary(page->stsbarForm), "You can only clear the pictures of original panel definitions.");
    // Had Clear Picture gone through, the file would be empty, the type 0 and the image null, as
    // the aircraft test shows for its page.
    EXPECT_EQ(panel.sPanelPictureFile, "C:\\Pictures\\alias.jpg");
    EXPECT_EQ(panel.enumSelectedPictureFileType, 3);
    EXPECT_FALSE(panel.imagePanelPicture.isNull());
    EXPECT_FALSE(page->pictureStep.imagePicture->isEnabled());
}

} // namespace

} // namespace tarvo_test_AircraftPanelPages
