// What the sub-form manager gives every page: one size for all pages, the
// items list's problem mode and settings, and the add-on items tab strip
// that decides which group the page's controls edit.
#include "InstallWizardTest.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIPFile.h"
#include "common/modTwips.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "installwizard/frmInstall_Summary.h"
#include "plan/CAITrafficMetaGroups.h"
#include "plan/CAircraftGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CTextureGroups.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsAccessors.h"
#include "ui/CFormSupport.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/modAddonItemTabs.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>

namespace tarvo_test_PageLayoutAndTabs {

namespace {

// Steps_Initialize below opens the first of these, so a test that moves to
// "frameDestinationFolder" can tell whether the manager went back to the earlier sub-step or
// stayed on the default one.
const QStringList SubSteps = {"framePanelType", "frameDestinationFolder", "frameSetPicture"};

// A page with the group controls of the configuration pages, by name; it
// records what the tab strip asks of it.
class TabsPage : public InstallWizardTestPage
{
public:
    // makePage hands the manager only the list, the tabs, the folder box, the picture and the
    // status bar. The labels, check boxes and option buttons are tied to it by object name alone,
    // so renaming one here cuts it off from the tab strip's fills.
    explicit TabsPage(const QString &name) : InstallWizardTestPage(name)
    {
        for (const char *label : {"lblPanelTypeHeader", "lblDestinationFolderHeader", "lblHeader6", "lblHeader2"})
            make<QLabel>(this, label);
        txtFolder = make<QLineEdit>(this, "txtFolder");
        chkInstall = make<QCheckBox>(this, "chkInstall");
        chkAutoAlias = make<QCheckBox>(this, "chkAutoAlias");
        imagePicture = make<QLabel>(this, "imagePicture");
        tabs = make<QTabBar>(this, "tabstripAddonItems");
        list = make<ListView>(this, "lvwAddonItems");
        // The buttons are named array, underscore, index: optPanelType_0 and _1,
        // optTextureMethod_0 to _4. Qt keeps radio buttons exclusive among siblings, so with one
        // shared parent, checking a texture method would clear the panel type.
        for (const auto &[array, count] : {std::pair<const char *, int>{"optPanelType", 2}, {"optTextureMethod", 5}}) {
            auto *group = new QWidget(this); // one exclusive group per array
            for (int i = 0; i < count; ++i)
                make<QRadioButton>(group, (QString::fromLatin1(array) + "_" + QString::number(i)).toLatin1().data());
        }
        // The fills run with changes held off: the handler sees the flag.
        connect(chkInstall, &QCheckBox::toggled, this, [this] { installClicks << mboolAllowChangesToAffectData; });
    }

    // The Qt parent owns the widget, so callers keep plain pointers and never delete them. The
    // name is copied into a QString at once, which is why a temporary byte array may be passed.
    template <class W> W *make(QWidget *parent, const char *name)
    {
        auto *w = new W(parent);
        w->setObjectName(QLatin1String(name));
        return w;
    }
    using CInstallWizardPage::Header_Place;
    // findChild searches the whole tree below the page, which it must, since the option buttons
    // are grandchildren under their group widget. An unknown name gives null; caption needs a
    // label that exists.
    QRadioButton *option(const QString &name) const { return findChild<QRadioButton *>(name); }
    QString caption(const char *name) const { return findChild<QLabel *>(QLatin1String(name))->text(); }

    void Form_Controls_Interactivity(bool enable) override { interactivity << enable; }
    // Builds the steps before showing one, and always falls back to the first. Whoever calls this
    // and wants another sub-step has to set it again afterwards; the tab tests check that through
    // shown.
    void Steps_Initialize() override
    {
        ++stepsInitialized;
        mCInstallWizardSubFormManager->Steps_Build(SubSteps);
        Step_SetCurrent(SubSteps.first());
    }
    void Step_SetCurrent(const QString &sStepText) override
    {
        shown << sStepText;
        mCInstallWizardSubFormManager->Steps_Determine(sStepText);
    }
    // Notes only the path and the picture type and loads nothing, so any picture seen on the page
    // was put there by other code.
    void Form_SetPicture_DesignatePicture(QLabel *, QString &path, qint32 &, qint32 pictureType, bool) override
    {
        designated << std::make_pair(path, pictureType);
    }

    // All of these are children of the page and go with it.
    QLineEdit *txtFolder;
    QCheckBox *chkInstall, *chkAutoAlias;
    QLabel *imagePicture;
    QTabBar *tabs;
    ListView *list;
    // installClicks holds the value of mboolAllowChangesToAffectData at each toggle, not whether
    // the box was ticked. A false entry therefore means that the box changed during a fill.
    QList<bool> interactivity, installClicks;
    int stepsInitialized = 0;
    QStringList shown;
    // Path and picture type of each request, oldest first.
    QList<std::pair<QString, qint32>> designated;
};

class PageLayoutTest : public InstallWizardTest
{
protected:
    // A page of the kind with its manager set up over the plan.
    std::unique_ptr<TabsPage> makePage(const QString &name, qint32 kind,
                                       const std::shared_ptr<CAddonInstallationDetails> &plan)
    {
        // The page owns the manager and the manager points back through frmHost. Returning the
        // unique_ptr moves only the pointer, so that address stays good for as long as the page
        // lives.
        auto page = std::make_unique<TabsPage>(name);
        page->mCInstallWizardSubFormManager = std::make_unique<CInstallWizardSubFormManager>();
        CInstallWizardSubFormManager &m = *page->mCInstallWizardSubFormManager;
        m.CAddonInstallationDetails = plan;
        m.frmHost = page.get();
        // The number has to match the page name. The tests here pair 0 with aircraft, 1 with
        // panel, 4 with sound, 5 with textures, 8 with missions, 10 with A.I. traffic, 11 with
        // options and 88 with the other files.
        m.enumAddonItemCategory = kind;
        m.lvwAddonItems = page->list;
        m.tabstripAddonItems = page->tabs;
        m.txtFolder = page->txtFolder;
        m.imagePicture = page->imagePicture;
        m.stsbarForm = page->bar;
        StatusBar_Panels_Setup(page->bar);
        m.CControlMgr_lvwAddonItems->ColumnHeadings_RigForStandardInstallationWizardWindow();
        // Starts from two columns only, so that any further column a test finds was added by the
        // manager or loaded from the settings.
        m.CControlMgr_lvwAddonItems->CListViewSupport.colColumnHeadings_Current_Set({"Name", "Order"});
        // Comes last because it works on the members filled above. Once it returns the tab strip
        // has its tabs: the panel test counts them straight after makePage.
        m.Setup();
        return page;
    }
    static QString primary(const TabsPage &page) { return StatusBar_Panel(page.bar, "Primary")->text(); }
    // Looks a tab up by its key rather than by position or caption, so tests do not depend on the
    // tab order. A missing key fails the test but does not stop it; the checks that follow then
    // run on the tab selected before.
    static void select(TabsPage &page, const QString &key)
    {
        for (int i = 0; i < page.tabs->count(); ++i)
            if (TabStrip_Tab_Key(page.tabs, i) == key) {
                TabStrip_Tab_Select(page.tabs, i);
                return;
            }
        ADD_FAILURE() << "no tab " << key.toStdString();
    }

    // Files of two folders, one without a target and two with the same one.
    std::shared_ptr<CAddonInstallationDetails> problemPlan()
    {
        // Both readme.txt files would land on the same path, and notes.txt has the marker text in
        // place of a folder. One plan thus holds both kinds of problem, and the flags passed to
        // the manager choose which one is reported.
        return FolderPlan("Docs", {{"readme.txt", "a", sim("Docs\\")},
                                   {"Manual\\readme.txt", "b", sim("Docs\\")},
                                   {"notes.txt", "c", "*** Not Selected ***"}});
    }
};

TEST_F(PageLayoutTest, SynchronisingGivesEveryPageTheSizeOfThisOne)
{
    // This page writes to "Install - Configure Panel", the section every other page's placement is
    // compared with below.
    auto page = makePage("frmInstall_ConfigurePanel", 1, FolderPlan("P", {{"panel.cfg", "p", sim("P\\")}}));
    page->Form_Load();
    page->show();
    // Sized after Form_Load and show, so that the placement applied on loading cannot replace it.
    // Registry sizes are in twips, widget sizes in pixels; at 15 twips to the pixel this is 780 by
    // 480.
    page->resize(Pixels_FromTwips(QSize(11700, 7200)));
    // A marker rather than a real placement: if the synchronising wrote to this section as well,
    // the text would be gone.
    Registry_SaveSetting("Install - Configure AI Traffic", "Window State", "untouched");
    page->Form_SyncSubFormSizes(); // the default page forwards nothing
    page->mCInstallWizardSubFormManager->Form_SyncSubFormSizes();

    const QString state = Registry_GetSetting("Install - Configure Panel", "Window State", QString());
    // Width and height are the second and third fields. What follows them is not spelled out here,
    // but the loop below compares the whole string, so the other sections must match in those
    // fields too.
    EXPECT_TRUE(state.startsWith("0,11700,7200,")) << state.toStdString();
    for (const char *section : {"Install - Configure Missions", "Install - Configure Aircraft", "Install - Set Options",
                                "Install - Configure Other", "Install - Configure Scenery", "Install - Configure Sound",
                                "Install - Configure Textures", "Install - Summary"})
        EXPECT_EQ(Registry_GetSetting(section, "Window State", QString()), state) << section;
    EXPECT_EQ(Registry_GetSetting("Install - Configure AI Traffic", "Window State", QString()), "untouched");
    EXPECT_EQ(primary(*page), "Synchronize all Install Wizard window sizes complete.");

    // The next page loaded opens at that size, or wider where its list needs
    // more to show its values whole and its names readable.
    frmInstall_Summary summary;
    // This page is built without makePage, so it needs its manager and plan before Form_Load. Its
    // size comes from the "Install - Summary" section that the synchronising has just written.
    summary.mCInstallWizardSubFormManager = std::make_unique<CInstallWizardSubFormManager>();
    summary.mCInstallWizardSubFormManager->CAddonInstallationDetails = FolderPlan("S", {{"a.txt", "a", sim("D\\")}});
    summary.Form_Load();
    summary.show();
    EXPECT_EQ(Twips_FromPixels(summary.height()), 7200);
    // The height must match exactly, but the width is only a lower bound, because the page may
    // grow to fit its list.
    EXPECT_GE(Twips_FromPixels(summary.width()), 11700);
    for (const ListView *list : summary.findChildren<ListView *>()) {
        // Only lists on show are measured; a hidden one need not have been given its width.
        if (list->isVisible()) {
            EXPECT_GE(list->width(), list->neededWidth()) << list->objectName().toStdString();
        }
    }

    // A damaged placement opens the page at its minimum size, widened alike.
    Registry_SaveSetting("Install - Summary", "Window State", "wide,tall");
    frmInstall_Summary damaged;
    damaged.mCInstallWizardSubFormManager = std::make_unique<CInstallWizardSubFormManager>();
    damaged.mCInstallWizardSubFormManager->CAddonInstallationDetails = FolderPlan("S", {{"a.txt", "a", sim("D\\")}});
    damaged.Form_Load();
    damaged.show();
    // 6885 and 11415 twips are the smallest page, the same size the header test below uses.
    // Neither part of "wide,tall" reads as a number, so nothing of the stored text may reach the
    // window.
    EXPECT_EQ(Twips_FromPixels(damaged.height()), 6885);
    EXPECT_GE(Twips_FromPixels(damaged.width()), 11415);
    for (const ListView *list : damaged.findChildren<ListView *>()) {
        if (list->isVisible()) {
            EXPECT_GE(list->width(), list->neededWidth()) << list->objectName().toStdString();
        }
    }
}

TEST_F(PageLayoutTest, TheSharedArrangementPlacesTheFrameTheDocumentsAndTheTabbedList)
{
    auto page = makePage("frmInstall_ConfigurePanel", 1, FolderPlan("P", {{"panel.cfg", "p", sim("P\\")}}));
    // Handed over after Setup has run, so the arrangement has to read lvwDocumentItems when it is
    // called rather than remember it from the set-up.
    auto *documents = page->make<ListView>(page.get(), "lvwDocumentItems");
    page->mCInstallWizardSubFormManager->lvwDocumentItems = documents;
    auto *frame = page->make<QWidget>(page.get(), "frameDestinationFolder");
    page->resize(Pixels_FromTwips(QSize(12000, 7500)));
    page->show();
    CInstallWizardSubFormManager &m = *page->mCInstallWizardSubFormManager;
    // A known top for the header makes the frame's place predictable: 60 plus the header's height
    // of 315 gives 375 twips.
    Control_Top_Put(page->lblHeader, 60);

    // Without a frame only the header and the buttons move.
    const QRect listBefore = page->list->geometry();
    // The null frame is a valid argument and means that the page has nothing to arrange between
    // the header and the buttons. The list must then keep its geometry to the pixel.
    m.Form_Resize_FinalPositions(page->lblHeader, page->cmdHelp, page->cmdOK, nullptr);
    EXPECT_EQ(Control_Height_Get(page->lblHeader), 315);
    EXPECT_EQ(Control_Left_Get(page->lblHeader), glngFormLeftOffset + 75);
    EXPECT_EQ(Control_Left_Get(page->cmdHelp), glngFormLeftOffset + 75);
    EXPECT_EQ(page->list->geometry(), listBefore);

    m.Form_Resize_FinalPositions(page->lblHeader, page->cmdHelp, page->cmdOK, frame);
    EXPECT_EQ(Control_Left_Get(frame), glngFormLeftOffset + 75);
    EXPECT_EQ(Control_Top_Get(frame), 60 + 315);
    EXPECT_NEAR(Control_Height_Get(frame), 2600, 15); // whole pixels
    // The documents beside the frame, the list under the tabs down to the buttons.
    EXPECT_EQ(Control_Left_Get(documents), Control_Left_Get(frame) + Control_Width_Get(frame) + 75);
    EXPECT_EQ(page->list->x(), page->tabs->x());
    // QRect::bottom() is the last row inside the rectangle, y + height - 1, so one more is the
    // first row under the tabs: the list touches them without a gap or an overlap.
    EXPECT_EQ(page->list->y(), page->tabs->geometry().bottom() + 1);
    // Pixels here, unlike the twips above.
    EXPECT_GT(page->list->height(), 30);
    EXPECT_LT(page->list->geometry().bottom(), page->cmdHelp->y());
    EXPECT_EQ(page->list->width(), page->tabs->width());
}

TEST_F(PageLayoutTest, TheFramesTopLineRunsBelowTheHeadersTextAtAnyFont)
{
    // At the larger size the header wraps on the smallest page.
    for (const int points : {9, 20}) {
        // A new page for each size, so that nothing laid out at 9 points is left over at 20.
        auto page = makePage("frmInstall_ConfigureAircraft", 0, FolderPlan("A", {{"aircraft.cfg", "a", sim("A\\")}}));
        auto *frame = page->make<QFrame>(page.get(), "frameDestinationFolder");
        frame->setFrameShape(QFrame::Box);
        QFont font = page->lblHeader->font();
        font.setPointSize(points);
        page->lblHeader->setFont(font);
        page->lblHeader->setText("Customize the way the aircraft will be installed by making changes below.");
        Form_HeaderLabel_Style(page->lblHeader);
        // The narrowest page is the hard case: the less width the label has, the more lines its
        // text takes.
        page->resize(Pixels_FromTwips(QSize(11415, 6885)));
        page->show();
        // The header gets its height first, because the arrangement puts the frame under the
        // header as it then stands. In the other order the frame would be placed by a height the
        // wrapped text has outgrown.
        page->Header_Place(page->lblHeader);
        page->mCInstallWizardSubFormManager->Form_Resize_FinalPositions(page->lblHeader, page->cmdHelp, page->cmdOK,
                                                                        frame);
        const QRect header = page->lblHeader->geometry();
        // The height the wrapped text needs at the width the label really got; sizeHint would not
        // answer for that width.
        const int text = page->lblHeader->heightForWidth(header.width());
        EXPECT_GE(header.height(), text) << points;
        EXPECT_GT(frame->y(), header.bottom()) << points;
        // 315 twips is the least distance between the two tops, the header's one-line height in
        // the arrangement test above. A wrapped header may push the frame further down but a small
        // font may not pull it up.
        EXPECT_GE(Twips_FromPixels(frame->y() - header.y()), 315) << points;
    }
}

TEST_F(PageLayoutTest, ProblemModeShowsTheProblemColumnsSortedOnceAndTellsEachTime)
{
    // With both flags set the row equals the one for shared alone: identical targets take
    // precedence over missing ones in columns, sorting and message.
    const struct
    {
        bool missing, shared;
        QStringList columns;
        QString sortColumn;
        bool descending;
        QString message;
    } cases[] = {
        {true, false, {"Name", "Target Folder", "Zip Folder Entry", "Order"}, "Target Folder", false,
         "Some target folders are not specified. See Target Folder column."},
        // The details follow the name: they are in sight without scrolling past the folders.
        {false, true, {"Name", "Problem Details", "Item Number", "Target Folder", "Zip Folder Entry", "Order"},
         "Problem Details", true, "Some names and target folders are identical. See Problem Details column."},
        {true, true, {"Name", "Problem Details", "Item Number", "Target Folder", "Zip Folder Entry", "Order"},
         "Problem Details", true, "Some names and target folders are identical. See Problem Details column."},
    };
    for (const auto &c : cases) {
        auto page = makePage("frmInstall_ConfigureOther", 88, problemPlan());
        // An extra tab to stand on, so that finding "All" selected afterwards shows that problem
        // mode switched to it.
        TabStrip_Tab_Add(page->tabs, "Other", "Other");
        select(*page, "Other"); // problem mode shows every file
        CInstallWizardSubFormManager &m = *page->mCInstallWizardSubFormManager;
        ::CListViewSupport &columns = m.CControlMgr_lvwAddonItems->CListViewSupport;
        m.Form_ReconfigureToBattleProblems(c.missing, c.shared);
        EXPECT_EQ(TabStrip_SelectedKey(page->tabs), "All");
        EXPECT_EQ(columns.colColumnHeadings_Current(), c.columns);
        EXPECT_EQ(columns.sColumnHeadings_Sort_Column, c.sortColumn);
        EXPECT_EQ(columns.boolColumnHeadings_Sort_Descending, c.descending);
        EXPECT_EQ(primary(*page), c.message);

        // The user sorts otherwise; the next failure keeps it and tells again.
        columns.sColumnHeadings_Sort_Column = "Name";
        // Cleared first; otherwise the text of the first call would still be there and the second
        // message could not be told from it.
        StatusBar_PanelText_Set(QString(), page->bar, "Primary");
        m.Form_ReconfigureToBattleProblems(c.missing, c.shared);
        EXPECT_EQ(columns.sColumnHeadings_Sort_Column, "Name");
        EXPECT_EQ(primary(*page), c.message);

        // Without problems the detail columns go; the folders stay.
        m.Form_ReconfigureForNoProblems();
        // The same four columns in all three cases. In the first case that is already the list, so
        // there the call must change nothing; in the others "Problem Details" and "Item Number"
        // drop out.
        EXPECT_EQ(columns.colColumnHeadings_Current(), (QStringList{"Name", "Target Folder", "Zip Folder Entry", "Order"}));
    }
}

TEST_F(PageLayoutTest, TheArchiveColumnIsShownOnlyForArchivesInsideTheArchive)
{
    for (const bool inner : {false, true}) {
        // Two files of one name and one target, so the shared-target problem is real whether or
        // not there is an inner archive.
        auto plan = ArchivePlan("C:\\Downloads\\docs.zip", "Docs",
                                {{"readme.txt", "a", sim("Docs\\")}, {"b/readme.txt", "b", sim("Docs\\")}});
        // One entry in colZIPContents is enough to count as an archive inside the archive, even an
        // empty one.
        if (inner)
            plan->CZIP->colZIPContents.append(std::make_shared<CZIPFile>());
        auto page = makePage("frmInstall_ConfigureOther", 88, plan);
        page->mCInstallWizardSubFormManager->Form_ReconfigureToBattleProblems(false, true);
        EXPECT_EQ(page->mCInstallWizardSubFormManager->CControlMgr_lvwAddonItems->CListViewSupport
                      .colColumnHeadings_Current()
                      .contains("Archive File"),
                  inner);
    }
}

TEST_F(PageLayoutTest, ListSettingsRoundTripThroughThePagesSection)
{
    // pictures tells whether saving this page also fills the "Install - Set Picture" section. The
    // panel page must stay last: the section keeps its values from one round to the next, so any
    // page after it would find them and fail its false.
    const struct
    {
        const char *page;
        qint32 kind;
        bool pictures;
    } cases[] = {{"frmInstall_ConfigureSound", 4, false},
                 {"frmInstall_ConfigureMissions", 8, false},
                 {"frmInstall_ConfigureOptions", 11, false},
                 {"frmInstall_ConfigurePanel", 1, true}};
    for (const auto &c : cases) {
        auto page = makePage(c.page, c.kind, FolderPlan("P", {{"a.txt", "a", sim("D\\")}}));
        page->Form_Load();
        CInstallWizardSubFormManager &m = *page->mCInstallWizardSubFormManager;
        ::CListViewSupport &items = m.CControlMgr_lvwAddonItems->CListViewSupport;
        // Sort direction, icons and view type are set to the opposite of the defaults checked at
        // the end of this test, so a value that was not stored shows up as its default.
        items.sColumnHeadings_Sort_Column = "Target Folder";
        items.boolColumnHeadings_Sort_Descending = true;
        items.colColumnHeadings_Current_Set({"Name", "Target Folder", "Order"});
        items.boolShowIcons = false;
        items.sViewType = "List";
        m.Form_Settings_SaveForlvwAddonItems(page->mCFormSupport);

        // A second page with a manager of its own, its columns reset to two by makePage. The
        // values can reach it only through the stored settings.
        auto again = makePage(c.page, c.kind, FolderPlan("P", {{"a.txt", "a", sim("D\\")}}));
        again->Form_Load();
        CInstallWizardSubFormManager &n = *again->mCInstallWizardSubFormManager;
        n.Form_Settings_LoadForlvwAddonItems(again->mCFormSupport);
        const ::CListViewSupport &loaded = n.CControlMgr_lvwAddonItems->CListViewSupport;
        EXPECT_EQ(loaded.sColumnHeadings_Sort_Column, "Target Folder") << c.page;
        EXPECT_TRUE(loaded.boolColumnHeadings_Sort_Descending) << c.page;
        EXPECT_EQ(loaded.colColumnHeadings_Current(), (QStringList{"Name", "Target Folder", "Order"})) << c.page;
        EXPECT_FALSE(loaded.boolShowIcons) << c.page;
        EXPECT_EQ(loaded.sViewType, "List") << c.page;
        EXPECT_EQ(!Registry_GetSetting("Install - Set Picture", "Sort Descending", QString()).isEmpty(), c.pictures)
            << c.page;
        EXPECT_EQ(!Registry_GetSetting("Install - Set Picture", "Picture Filter", QString()).isEmpty(), c.pictures)
            << c.page;
    }

    // Damaged values read as the defaults.
    const QString section = "Install - Configure Sound";
    // Text that reads as neither true nor false; each of the four settings is damaged in its own
    // way and must fall back without spoiling the others.
    Registry_SaveSetting(section, "Sort Descending", "perhaps");
    Registry_SaveSetting(section, "Show Icons", "x");
    Registry_SaveSetting(section, "View Type", "<Tiles>");
    Registry_SaveSetting(section, "Current Columns", ",,Bogus&Column");
    auto damaged = makePage("frmInstall_ConfigureSound", 4, FolderPlan("P", {{"a.txt", "a", sim("D\\")}}));
    damaged->Form_Load();
    damaged->mCInstallWizardSubFormManager->Form_Settings_LoadForlvwAddonItems(damaged->mCFormSupport);
    const ::CListViewSupport &read = damaged->mCInstallWizardSubFormManager->CControlMgr_lvwAddonItems->CListViewSupport;
    EXPECT_FALSE(read.boolColumnHeadings_Sort_Descending);
    EXPECT_TRUE(read.boolShowIcons);
    EXPECT_EQ(read.sViewType, "Details");
    // Two empty names and an unknown one leave no usable column, so the whole default list comes
    // back rather than an empty list.
    EXPECT_EQ(read.colColumnHeadings_Current(), (QStringList{"Name", "Action", "Target Folder", "Zip Folder Entry", "Order"}));
}

// --- The tab strip ---------------------------------------------------------------------------------------------

class TabStripTest : public PageLayoutTest
{
protected:
    // Only method 1 installs the group's files. Going to such a panel from an unticked Install box
    // therefore toggles it, which the tab test relies on.
    static std::shared_ptr<CPanel> panel(qint32 method, const QString &folder)
    {
        auto p = std::make_shared<CPanel>();
        p->enumPanelInstallationMethod = method;
        p->sPanelDefaultFolder = folder;
        p->boolInstallGroupFiles = method == 1;
        return p;
    }
    // The meta group numbers panels in the order they are added, so the first is "Panel 1" with
    // method 0 and the second "Panel 2" with method 1.
    std::shared_ptr<CAddonInstallationDetails> panelPlan()
    {
        auto plan = FolderPlan("Panels", {{"panel.cfg", "p", sim("P1\\")}, {"other.cfg", "q", sim("P2\\")}});
        plan->CPanelMetaGroup = std::make_shared<CPanelMetaGroup>();
        qint32 key = 0;
        plan->CPanelMetaGroup->Add(panel(0, sim("Airplanes\\Cub\\panel\\")), key);
        plan->CPanelMetaGroup->Add(panel(1, sim("Airplanes\\Cub\\panel.ifr\\")), key);
        return plan;
    }
};

TEST_F(TabStripTest, APanelTabFillsThePageWithChangesHeldOffAndAGeneralTabKeepsIt)
{
    auto page = makePage("frmInstall_ConfigurePanel", 1, panelPlan());
    ASSERT_EQ(page->tabs->count(), 3); // Panel 1, Panel 2, All
    // Starts as false so that true after the selection can only come from the fill, which turns
    // the flag on when it is done.
    page->mboolAllowChangesToAffectData = false;

    select(*page, "Panel 2");
    EXPECT_EQ(page->interactivity, QList<bool>{true});
    EXPECT_EQ(page->mlngSelectedTabPanelKey, 2);
    ASSERT_TRUE(page->mCSelectedTabPanel);
    EXPECT_EQ(page->caption("lblPanelTypeHeader"), "Install the panel files for 'Panel 2' to");
    EXPECT_EQ(page->caption("lblDestinationFolderHeader"), "Install the panel files for 'Panel 2' to this folder");
    EXPECT_EQ(page->caption("lblHeader6"), "Select a picture for 'Panel 2'.");
    EXPECT_EQ(page->txtFolder->text(), sim("Airplanes\\Cub\\panel.ifr\\"));
    EXPECT_TRUE(page->option("optPanelType_1")->isChecked());
    // Follows the installation method: available for method 1, greyed out for method 0, as the
    // switch to "Panel 1" shows.
    EXPECT_TRUE(page->chkAutoAlias->isEnabled());
    // The Install box changed while changes were held off; afterwards they are allowed.
    EXPECT_EQ(page->installClicks, QList<bool>{false});
    EXPECT_TRUE(page->mboolAllowChangesToAffectData);
    // Filling the controls sets off their change signals, and these must not pass for edits by the
    // user.
    EXPECT_FALSE(page->copy().boolAddonInstallationWasChangedByUser);
    // The sub-step is shown again.
    EXPECT_EQ(page->stepsInitialized, 1);

    // Leaves the default sub-step. Steps_Initialize always opens the first one, so ending on this
    // one proves that the manager restored it after the rebuild.
    page->Step_SetCurrent("frameDestinationFolder");
    select(*page, "Panel 1");
    EXPECT_TRUE(page->option("optPanelType_0")->isChecked());
    EXPECT_FALSE(page->chkAutoAlias->isEnabled());
    EXPECT_EQ(page->shown.last(), "frameDestinationFolder");

    // "All": group controls off, the last group and its folder kept, the sub-step again.
    page->interactivity.clear();
    select(*page, "All");
    EXPECT_EQ(page->interactivity, QList<bool>{false});
    EXPECT_EQ(page->mlngSelectedTabPanelKey, 1);
    EXPECT_EQ(page->txtFolder->text(), sim("Airplanes\\Cub\\panel\\"));
    // One rebuild for each tab chosen so far: Panel 2, Panel 1 and All.
    EXPECT_EQ(page->stepsInitialized, 3);
    EXPECT_EQ(page->shown.last(), "frameDestinationFolder");
}

TEST_F(TabStripTest, ATabWithoutItsGroupCountsAsNoGroupTab)
{
    auto page = makePage("frmInstall_ConfigurePanel", 1, panelPlan());
    // Gives the page a last good group, whose key and captions the three odd tabs must leave
    // alone.
    select(*page, "Panel 1");
    // A group the copy lacks, a number that does not read, the gauges tab.
    for (const char *key : {"Panel 9", "Panel x", "Gauges"}) {
        page->interactivity.clear();
        TabStrip_Tab_Add(page->tabs, key, key);
        select(*page, key);
        EXPECT_EQ(page->interactivity, QList<bool>{false}) << key;
        EXPECT_EQ(page->mlngSelectedTabPanelKey, 1) << key;
        EXPECT_EQ(page->caption("lblPanelTypeHeader"), "Install the panel files for 'Panel 1' to") << key;
    }
    // The other-files page only filters its list.
    auto other = makePage("frmInstall_ConfigureOther", 88, problemPlan());
    TabStrip_Tab_Select(other->tabs, 0);
    // No call at all, not even one with false: this page has no group controls to switch on or
    // off.
    EXPECT_TRUE(other->interactivity.isEmpty());
    EXPECT_EQ(other->stepsInitialized, 0);
}

TEST_F(TabStripTest, TextureMethodsOneAndTwoSitOnTheOptionsTwoAndOne)
{
    auto plan = FolderPlan("Repaints", {{"texture\\a.bmp", "t", sim("T\\")}});
    plan->CTextureMetaGroup = std::make_shared<CTextureMetaGroup>();
    // Method 1 belongs to option 2 and method 2 to option 1, while 4 keeps its number. 7 is no
    // known method. The groups become tabs 1 to 4 in this order, although key starts from 0 each
    // time.
    for (const qint32 method : {1, 2, 4, 7}) {
        auto group = std::make_shared<CTextureGroup>();
        group->enumTextureInstallationMethod = method;
        group->sTitle = "Cub <b>&</b> Co";
        group->boolAtLeastOneAddonItemIsMappedToThisGroup = true;
        qint32 key = 0;
        plan->CTextureMetaGroup->Add(group, false, key);
    }
    auto page = makePage("frmInstall_ConfigureTextures", 5, plan);
    // Made after Setup but before the first tab is chosen, since choosing a tab is what writes the
    // title into it.
    auto *lblTitle = page->make<QLabel>(page.get(), "lblTitle");
    const struct
    {
        const char *tab;
        const char *option;
    } cases[] = {{"Texture Group 1", "optTextureMethod_2"},
                 {"Texture Group 2", "optTextureMethod_1"},
                 {"Texture Group 3", "optTextureMethod_4"},
                 {"Texture Group 4", "optTextureMethod_4"}}; // an unknown method leaves the options
    // The order counts: group 4 has the unknown method and is expected to show option 4 only
    // because group 3 checked it just before.
    for (const auto &c : cases) {
        select(*page, c.tab);
        EXPECT_TRUE(page->option(c.option)->isChecked()) << c.tab;
    }
    // A title from the add-on is shown as it stands.
    EXPECT_EQ(lblTitle->text(), "Cub <b>&</b> Co");
    // text() returns the same string in any format, so it cannot show how the label draws it. With
    // QLabel's automatic format the tags would be taken as rich text and vanish from view.
    EXPECT_EQ(lblTitle->textFormat(), Qt::PlainText);
}

TEST_F(TabStripTest, EveryAircraftShowsItsOwnPicture)
{
    auto plan = FolderPlan("Cubs", {{"aircraft.cfg", "a", sim("Airplanes\\Cub\\")}});
    plan->CAircraftMetaGroup = std::make_shared<CAircraftMetaGroup>();
    auto group = std::make_shared<CAircraftGroup>();
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Counts from 1 because the keys become the second half of the tab keys "1-1" and "1-2"; At()
    // below counts from 0.
    for (int i = 1; i <= 2; ++i) {
        auto aircraft = std::make_shared<CAircraft>();
        aircraft->sTitle = QStringLiteral("Cub %1").arg(i);
        aircraft->sAircraftDefaultFolder = sim("Airplanes\\Cub\\");
        group->colAircraftGroup().Add(QString::number(i), aircraft);
    }
    // Cub 1 took a picture from the clipboard, Cub 2 one of the add-on's files.
    auto first = group->colAircraftGroup().At(0);
    // The test writes no clip.jpg, so the red seen later can come only from the image held in the
    // aircraft object.
    first->enumSelectedPictureFileType = 2;
    first->sAircraftPictureFile = TempFolder_IFO + "clip.jpg";
    first->imageAircraftPicture = red;
    qint32 key = 0;
    plan->CAircraftMetaGroup->Add(group, key);
    auto page = makePage("frmInstall_ConfigureAircraft", 0, plan);

    select(*page, "1-1");
    EXPECT_EQ(page->caption("lblHeader2"), "Install the aircraft files for 'Cub 1' to this folder");
    select(*page, "1-2");
    EXPECT_FALSE(page->imagePicture->isEnabled()); // the candidates list will show it
    // Cub 1's red must not stay behind when the tab changes, or it would look like Cub 2's
    // picture.
    EXPECT_TRUE(Control_Picture_Get(page->imagePicture).isNull());
    // Going back checks that the aircraft kept its picture while the label was emptied for the
    // other one.
    select(*page, "1-1");
    EXPECT_EQ(Control_Picture_Get(page->imagePicture).toImage().pixelColor(2, 2), QColor(Qt::red));
    ASSERT_FALSE(page->designated.isEmpty());
    EXPECT_EQ(page->designated.last(), std::make_pair(TempFolder_IFO + "clip.jpg", qint32(2)));
    // Compares pointers: the page has to hold the very aircraft of the plan, not an equal copy,
    // for edits to reach it.
    EXPECT_EQ(page->mCSelectedTabAircraft, first);
}

// A flight-plan source that yields statements, so that it gets a tab.
class FlightPlanSource : public CAITrafficSource
{
public:
    // Copies as this class and not as the base, so a cloned source still reports its statements
    // and keeps its tab.
    std::shared_ptr<CAITrafficSource> Clone() const override { return std::make_shared<FlightPlanSource>(*this); }
    bool FlightPlansStatements_Exist() const override { return true; }
};

// The A.I. traffic page: its frames configured for the tab's source.
class TrafficPage : public TabsPage
{
public:
    TrafficPage() : TabsPage(QStringLiteral("frmInstall_ConfigureAI")) {}
    // Keeps only whether each source was given, which is enough to tell which of the two frames is
    // being set up.
    void Frames_Configure(qint16 kind, qint32 key, const std::shared_ptr<CAITrafficSource> &afcad,
                          const std::shared_ptr<CAITrafficSource> &trafficTools) override
    {
        frames << std::make_tuple(kind, key, afcad != nullptr, trafficTools != nullptr);
    }
    QList<std::tuple<qint16, qint32, bool, bool>> frames;
};

TEST_F(TabStripTest, AFlightPlanTabConfiguresTheTrafficToolsFrameOnly)
{
    auto plan = FolderPlan("Traffic", {{"flightplans.txt", "f", sim("T\\")}});
    plan->CTrafficToolsMetaGroup = std::make_shared<CTrafficToolsMetaGroup>();
    qint32 key = 0;
    plan->CTrafficToolsMetaGroup->Add(std::make_shared<FlightPlanSource>(), key);
    // makePage builds a plain TabsPage, so the manager is wired by hand here, with just the
    // members this page needs.
    auto page = std::make_unique<TrafficPage>();
    page->mCInstallWizardSubFormManager = std::make_unique<CInstallWizardSubFormManager>();
    CInstallWizardSubFormManager &m = *page->mCInstallWizardSubFormManager;
    m.CAddonInstallationDetails = plan;
    m.frmHost = page.get();
    m.enumAddonItemCategory = 10;
    m.tabstripAddonItems = page->tabs;
    m.lvwAddonItems = page->list;
    m.Setup();
    ASSERT_EQ(TabStrip_Tab_Key(page->tabs, 0), "Flight Plan 1");

    select(*page, "Flight Plan 1");
    ASSERT_EQ(page->frames.size(), 1);
    // Kind 2 with key 1, no source for the first frame and one for the second.
    EXPECT_EQ(page->frames.first(), std::make_tuple(qint16(2), qint32(1), false, true));
    select(*page, "All");
    EXPECT_EQ(page->frames.size(), 1);
    // The single entry comes from "All". Choosing the flight plan went through Frames_Configure
    // instead and never called Form_Controls_Interactivity; otherwise a true would stand before
    // it.
    EXPECT_EQ(page->interactivity, QList<bool>{false});
    EXPECT_EQ(page->stepsInitialized, 0); // this page keeps its sub-steps
}

} // namespace

} // namespace tarvo_test_PageLayoutAndTabs
