// The import window over a fake gathering (what it shows, Import and its
// outcomes, edits of the groups, keys, activation, settings, layout) and the
// import options window (loading, the enabling rules, Defaults, OK, Cancel).
#include "AddonBrowserFixture.h"
#include "frmAddonsTestHost.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonImportMgr.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "browser/IAddonImportManager.h"
#include "browser/frmAddons_Import.h"
#include "browser/frmAddons_ImportOptions.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "common/modValues.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonFiles.h"
#include "install/modAddonImport.h"
#include "platform/Registry.h"
#include "platform/TextFile.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsAccessors.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormsByName.h"
#include "ui/modOpenWindows.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"
#include "support/WidgetGeometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace tarvo_test_ImportWindows
{

// The settings section that both windows of these tests use: the import window for its layout, the
// options window for its choices.
const QString Section = QStringLiteral("Import Addons");

// Keeps the requested help topics in the order of the calls, with 0 for the contents. A test
// compares the list to see that F1 and the Help button lead to the same topic.
class RecordingHelp : public IHelpService
{
public:
    void showContents() override { topics.append(0); }
    void showTopic(int topicId) override { topics.append(topicId); }
    QList<int> topics;
};

// Gathers copies of the test's groups, or reports an abort.
class FakeGathering : public IAddonImportManager
{
public:
    // The list and the counter belong to the test and must outlive this object; through the
    // pointers a test can change what the next gathering finds. The abort flag is copied, so a
    // later change of it only reaches managers made afterwards.
    FakeGathering(QList<std::shared_ptr<CAddon_ItemGroup>> *groups, int *gatherings, bool abort)
        : m_groups(groups), m_gatherings(gatherings), m_abort(abort)
    {
    }
    void ImportOptions_Load() override {}
    void Addons_Import_GatherAddons(bool &aborted) override
    {
        // Counted before the abort is looked at, so an aborted gathering counts as one too.
        ++*m_gatherings;
        // Each gathering starts with a fresh list. After an abort it stays empty, and nothing from
        // an earlier run is left in it.
        m_list = std::make_shared<::CAddons_ItemGroups>();
        if (m_abort) {
            aborted = true;
            return;
        }
        // The window gets copies, so names typed there do not reach the test's groups. Each copy
        // is filed under the group's own key, by which a test finds it again.
        for (const auto &group : *m_groups)
            m_list->Add(true, group->Clone(), true, group->lngKey);
    }
    std::shared_ptr<::CAddons_ItemGroups> CAddons_ItemGroups() const override { return m_list; }
    void CAddons_ItemGroups_Set(const std::shared_ptr<::CAddons_ItemGroups> &groups) override { m_list = groups; }

private:
    QList<std::shared_ptr<CAddon_ItemGroup>> *m_groups;
    int *m_gatherings;
    bool m_abort;
    // Filled from the start, so that asking for the groups before any gathering gives an empty
    // list, not a null pointer.
    std::shared_ptr<::CAddons_ItemGroups> m_list = std::make_shared<::CAddons_ItemGroups>();
};

// A group of one kind with one file in a folder of the simulator.
std::shared_ptr<CAddon_ItemGroup> candidate(qint32 key, const QString &name, qint32 type, const QString &folder,
                                            const QString &file)
{
    auto group = std::make_shared<CAddon_ItemGroup>();
    group->lngKey = key;
    group->sGroupName = name;
    group->enumAddonTypeCategory = type;
    // A fixed date, so that the groups do not differ from one run to the next.
    group->dteDateInstalled = QDateTime(QDate(2023, 5, 6), QTime(7, 8, 9));
    auto item = std::make_shared<CAddon_Item>();
    item->sName = file;
    item->sFolder_Current = folder;
    qint32 itemKey = 0;
    group->Add(item, false, itemKey);
    return group;
}

class ImportWindowTest : public AddonBrowserTest
{
protected:
    // The fake gathering reads this list through a pointer each time it runs. A test that adds or
    // removes a group here sees the change after the next rebuild, not before.
    QList<std::shared_ptr<CAddon_ItemGroup>> groups;
    int gatherings = 0;
    // Read at the moment the window's import manager is made, so it has to be set before the
    // window is opened.
    bool abortGathering = false;
    // What was installed before the test, for both the factory and the recording routine, so that
    // TearDown can put it back.
    AddonImportManagerFactory previousFactory;
    AddonImportGroupsRecorder previousRecorder;
    // What the installer's import routine was asked to record.
    QStringList recorded;
    QList<bool> confirmations;
    int recordCalls = 0;
    // Runs while the routine works, as the user's clicks would.
    std::function<void()> during;
    // Holds import windows as well as the test hosts opened by name, hence the plain widget type.
    // A window that deletes itself leaves a null entry, which TearDown can pass over.
    QList<QPointer<QWidget>> windows;

    void SetUp() override
    {
        AddonBrowserTest::SetUp();
        const QString sim = SimulatorFolder;
        // Three groups of three different types, 3, 5 and 6, so that a type filter has something
        // to leave out: "Show Only Aircraft" lists the first one alone. Each has a single file in
        // its own folder below the simulator's.
        groups = {candidate(1, QStringLiteral("Piper J-3 Cub"), 3, sim + QStringLiteral("SimObjects\\Airplanes\\Cub\\"),
                            QStringLiteral("aircraft.cfg")),
                  candidate(2, QStringLiteral("Lear45 panel"), 5, sim + QStringLiteral("SimObjects\\Airplanes\\Lear\\panel\\"),
                            QStringLiteral("panel.cfg")),
                  candidate(3, QStringLiteral("Cub Field"), 6, sim + QStringLiteral("Addon Scenery\\Cub Field\\scenery\\"),
                            QStringLiteral("cubfield.bgl"))};
        previousFactory = AddonImportManager_Factory_Install(
            [this] { return std::make_unique<FakeGathering>(&groups, &gatherings, abortGathering); });
        // The installer's routine as the window sees it: nothing listed, or a
        // No to the confirmation, records nothing and answers False.
        previousRecorder = AddonImport_GroupsRecorder_Install(
            [this](CAddons_ItemGroups &list, CProgressBarEx *, bool confirm, qint32 *recordedCount) {
                ++recordCalls;
                confirmations << confirm;
                // Called once the request has been noted but before anything is decided, so a test
                // can look at the window in the middle of an import.
                if (during)
                    during();
                QStringList names;
                // The whole list is handed over, also the groups a filter hides; the mark on each
                // entry says which ones are to be imported. With three groups and the aircraft
                // filter on, one name is left here.
                for (const auto &entry : list.colAddonItemGroups)
                    if (entry.item->boolProcess)
                        names << entry.item->sGroupName;
                if (names.isEmpty()) {
                    ControlStatusBar_PanelText_Set(QStringLiteral("No groups to import."));
                    return false;
                }
                // The number of marked groups goes into the title, so a test can read from the box
                // how many the window had marked. A planned answer of No ends the run before
                // anything is recorded.
                if (confirm && MsgBox(QStringLiteral("Are you sure you want to import these addons?"),
                                      vbYesNo | vbQuestion,
                                      QStringLiteral("Confirm Import of %1 Addons").arg(names.size())) == vbNo)
                    return false;
                recorded << names;
                // The caller may pass no place for the count.
                if (recordedCount)
                    *recordedCount = qint32(names.size());
                return true;
            });
    }
    // The windows go first, while the factory and the routine that refer to this object can still
    // be called by them. After their last events have run, the earlier ones are put back, and the
    // base class comes last.
    void TearDown() override
    {
        for (const auto &w : windows)
            delete w.data();
        QApplication::processEvents();
        AddonImport_GroupsRecorder_Install(previousRecorder);
        AddonImportManager_Factory_Install(previousFactory);
        AddonBrowserTest::TearDown();
    }

    frmAddons_Import *open(int width = 900, int height = 640)
    {
        auto *w = new frmAddons_Import;
        windows.append(w);
        // Showing the form is what starts the gathering, so the list is filled when this function
        // returns. The size is set afterwards and the events are run, so that the layout is
        // settled for tests that measure it.
        w->Form_Show();
        w->resize(width, height);
        QApplication::processEvents();
        return w;
    }
    static CAddonPresentationManager &presenter(frmAddons_Import *w) { return *w->Presenter(); }
    static QStringList rows(frmAddons_Import *w)
    {
        QStringList names;
        for (int r = 0; r < w->lvwAddons->count(); ++r)
            names << w->lvwAddons->item(r)->text();
        // Sorted, so that the expected names can be written down without knowing how the window
        // orders its rows.
        names.sort();
        return names;
    }
    // Selects by name because the row numbers depend on the sorting. Names that are not listed are
    // passed over, so a misspelt one leaves nothing selected. The last call lets the window take
    // in the new selection before the test goes on.
    static void select(frmAddons_Import *w, const QStringList &names)
    {
        QList<int> selected;
        for (int r = 0; r < w->lvwAddons->count(); ++r)
            if (names.contains(w->lvwAddons->item(r)->text()))
                selected << r;
        w->lvwAddons->setSelectedRows(selected);
        presenter(w).CControlMgr_lvwAddons().lvwAddons_Analyze();
    }
    // A window counts as closed both when it has been deleted and when it still exists but is no
    // longer in the list of open windows.
    static bool isOpen(const QPointer<frmAddons_Import> &w) { return w && OpenWindows_List().contains(w.data()); }
};

TEST_F(ImportWindowTest, TheWindowListsTheGatheredGroupsUnderItsCaptions)
{
    frmAddons_Import *w = open();
    EXPECT_EQ(gatherings, 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Import Addons"));
    EXPECT_EQ(w->lblHeader->text(), QStringLiteral("The addons below will be imported. Each group will become an "
                                                   "addon. Select an item and right-click."));
    EXPECT_EQ(rows(w), (QStringList{"Cub Field", "Lear45 panel", "Piper J-3 Cub"}));
    // For each button its caption and its tooltip, the latter compared as plain text.
    const QList<QPair<QPushButton *, QPair<QString, QString>>> buttons = {
        {w->cmdOK, {"&Import", "Import addons."}},
        {w->cmdCancel, {"&Cancel", "Close."}},
        {w->cmdHelp, {"&Help!", "Get help using this window."}},
        {w->cmdRebuild, {"&Rebuild", "Rebuild the display."}},
        {w->cmdImportOptions, {"&Options", "Change settings."}}};
    for (const auto &b : buttons) {
        EXPECT_EQ(b.first->text(), b.second.first);
        EXPECT_EQ(Widget_ToolTip_Plain(b.first), b.second.second) << b.second.first.toStdString();
    }
    EXPECT_EQ(w->lblAddonName->text(), QStringLiteral("Name:"));
    EXPECT_EQ(w->lblAddonDescription->text(), QStringLiteral("Description:"));
    EXPECT_EQ(w->lblOptional->text(), QStringLiteral("(optional)"));

    // Selecting one group fills the frame below with its name and the lower list with its single
    // file.
    select(w, {QStringLiteral("Lear45 panel")});
    EXPECT_EQ(w->frameAddonGroup->title(), QStringLiteral(" Options for Group 2 "));
    EXPECT_EQ(w->txtAddonName->text(), QStringLiteral("Lear45 panel"));
    EXPECT_TRUE(w->cmdOK->isEnabled());
    EXPECT_EQ(w->lvwAddonItems->count(), 1);
}

TEST_F(ImportWindowTest, TheAddonTypeIsWholeBesideALongFolderThatKeepsItsLastFolders)
{
    frmAddons_Import *w = open();
    select(w, {QStringLiteral("Lear45 panel")});
    const ListView &items = *w->lvwAddonItems;
    ASSERT_EQ(items.count(), 1);
    // Greater than 0, so the column has to exist and must not be the first one.
    ASSERT_GT(items.columnFind(QStringLiteral("Folder")), 0);
    for (const QSize size : {QSize(900, 640), w->minimumSize()}) {
        SCOPED_TRACE(size.width());
        w->resize(size);
        QApplication::processEvents();
        EXPECT_TRUE(Column_WholeInSight(items, QStringLiteral("Addon Type")));
        // What the cell really shows, not what it holds. The full path begins with the simulator's
        // folder; when room is short the front may be left out, but the last two folders must
        // stay, because they tell one add-on from another.
        const QString shown = Cell_ShownText(items, 0, QStringLiteral("Folder"));
        EXPECT_TRUE(shown.endsWith(QStringLiteral("\\Lear\\panel\\"))) << shown.toStdString();
    }
}

// The group frame sits above the button row, the two lists share the height
// between the header and the frame, at the smallest size and a larger one.
TEST_F(ImportWindowTest, TheListsShareTheHeightAboveTheGroupFrameAtAnySize)
{
    frmAddons_Import *w = open();
    // Asks for half of the smallest size. Qt does not go below a window's minimum, so the window
    // must come out at exactly that minimum.
    w->resize(w->minimumSize() / 2);
    QApplication::processEvents();
    EXPECT_EQ(w->size(), Pixels_FromTwips(QSize(11415, 6885)));
    for (const QSize size : {w->minimumSize(), QSize(1100, 800)}) {
        w->resize(size);
        QApplication::processEvents();
        const QRect header = w->lblHeader->geometry(), addons = w->lvwAddons->geometry(),
                    items = w->lvwAddonItems->geometry(), frame = w->frameAddonGroup->geometry();
        EXPECT_GE(addons.top(), header.bottom());
        // One pixel of difference is allowed, since an odd height cannot be split into equal
        // halves.
        EXPECT_NEAR(addons.height(), items.height(), 1);
        EXPECT_GT(items.top(), addons.bottom());
        EXPECT_GT(frame.top(), items.bottom());
        EXPECT_LT(frame.bottom(), w->cmdHelp->geometry().top());
        EXPECT_EQ(addons.left(), frame.left());
        EXPECT_EQ(addons.width(), frame.width());
        // This and the next three checks fix the button row from left to right: Rebuild, Options,
        // Cancel, and Import at the right edge, with no two of them overlapping.
        EXPECT_LE(w->cmdOK->geometry().right(), w->width());
        EXPECT_LT(w->cmdCancel->geometry().right(), w->cmdOK->geometry().left());
        EXPECT_LT(w->cmdRebuild->geometry().right(), w->cmdImportOptions->geometry().left());
        EXPECT_LT(w->cmdImportOptions->geometry().right(), w->cmdCancel->geometry().left());
        // A child's position is counted from its frame's corner, so the box is compared with the
        // frame's height and not with its place in the window.
        EXPECT_LT(w->txtAddonDescription->geometry().bottom(), w->frameAddonGroup->height());
    }
    // An open bar pushes the lists down.
    const int listTop = w->lvwAddons->y();
    presenter(w).CFlipBarPresentationMgr().imageFlipBarToggler_Click();
    QApplication::processEvents();
    ASSERT_TRUE(w->frameSearchBar->isVisible());
    EXPECT_GT(w->lvwAddons->y(), listTop);
    EXPECT_GT(w->lvwAddons->y(), w->frameSearchBar->geometry().bottom());
}

TEST_F(ImportWindowTest, ImportRecordsTheListedGroupsMarksTheOtherWindowsAndCloses)
{
    // Stands for another open window of the program, one that has to be told about new add-ons
    // through its tag.
    frmAddonsTestHost other(AddonHost_WorkWith, QStringLiteral("Other Window"));
    QPointer<frmAddons_Import> w = open();
    // Highlighted or not, every listed group is recorded.
    select(w, {QStringLiteral("Cub Field")});
    // The answer has to be planned before the click, because the question is asked while the click
    // is still being handled.
    boxes.plan(vbYes);
    w->cmdOK->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Import of 3 Addons"));
    EXPECT_EQ(confirmations, QList<bool>{true});
    recorded.sort();
    EXPECT_EQ(recorded, (QStringList{"Cub Field", "Lear45 panel", "Piper J-3 Cub"}));
    // The change level that the import leaves in the other windows; it makes them rebuild when
    // they are next activated.
    EXPECT_EQ(other.Tag, QStringLiteral("10"));
    EXPECT_FALSE(isOpen(w));
}

TEST_F(ImportWindowTest, ImportRecordsOnlyWhatTheTypeFilterAndTheSearchList)
{
    QPointer<frmAddons_Import> w = open();
    // "Show Only Aircraft".
    w->cboAddonTypeCategory->setCurrentIndex(1);
    // The handler is called directly after the index is set, so the list is surely filtered before
    // its rows are read.
    presenter(w).cboAddonTypeCategory_Click();
    ASSERT_EQ(rows(w), QStringList{"Piper J-3 Cub"});
    // While the import runs the window is disabled and cannot be closed.
    bool enabledDuring = true;
    // The state is read from inside the import, because the window is enabled again by the time
    // the click returns. The close() that follows must be refused; the checks below find the
    // window still open.
    during = [&] {
        enabledDuring = w->isEnabled();
        w->close();
    };
    boxes.plan(vbNo);
    w->cmdOK->click();
    // Removed before the second import, which is meant to close the window. The function also
    // refers to a variable of this test and must not outlive it.
    during = nullptr;
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Import of 1 Addons"));
    // No: nothing recorded, the window open and usable.
    EXPECT_TRUE(recorded.isEmpty());
    EXPECT_TRUE(isOpen(w));
    EXPECT_TRUE(w->isEnabled());
    // An import that was refused is no change, so the window has not been marked for a rebuild.
    EXPECT_TRUE(w->Tag.isEmpty());

    // The second try shows that the refusal left the window in working order, and that the filter
    // still decides what is recorded.
    boxes.plan(vbYes);
    w->cmdOK->click();
    EXPECT_EQ(recorded, QStringList{"Piper J-3 Cub"});
}

TEST_F(ImportWindowTest, ASearchThatListsNothingImportsNothingAndTheWindowStays)
{
    QPointer<frmAddons_Import> w = open();
    w->cboSearchBarCriteria->setCurrentText(QStringLiteral("Concorde"));
    presenter(w).cmdSearch_Click();
    ASSERT_EQ(w->lvwAddons->count(), 0);
    // Calls the handler itself, since a click on a disabled button does nothing and would hide
    // what the import does with an empty list.
    w->cmdOK_Click();
    // With no group marked the routine ends before its question, so the user gets a line in the
    // status bar and no box.
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(recorded.isEmpty());
    EXPECT_EQ(status.primary, QStringLiteral("No groups to import."));
    EXPECT_TRUE(isOpen(w));
    EXPECT_TRUE(w->isEnabled());
}

// With the installer's own routine: a run in which no group could be recorded
// is a failed import (the report says "Not Imported"): the window stays open
// and usable with its list, and no other window is told of a change. Once one
// group is recorded the window closes as after any import.
TEST_F(ImportWindowTest, ARunThatRecordsNoGroupKeepsTheWindowOpen)
{
    // Replaces the fake routine of SetUp with the real one. TearDown puts back the one from before
    // the test, so this needs no undoing here.
    AddonImport_GroupsRecorder_Install(Addon_Install_ImportGroups);
    // The answer is fixed, so that the run does not depend on what is running on the test machine.
    FlightSimulator_RunningProbe_Set([] { return false; });
    QList<QStringList> firstTabs;
    // Catches the report instead of showing it. For each run one entry is kept: the tab to be
    // opened first, followed by the names of all the categories.
    ProcessResults_Install([&](const QString &, const QList<QStringList> &, bool, bool, bool,
                               const QString &firstTab, const QStringList &categories) {
        firstTabs << (QStringList{firstTab} + categories);
        return false;
    });
    // A file name longer than the file table keeps: the group's rows are refused.
    const QString sim = SimulatorFolder;
    // A name of 304 characters: 300 letters and the ending.
    groups = {candidate(1, QStringLiteral("Broken Gauges"), 5, sim + QStringLiteral("Gauges\\"),
                        QString(300, QLatin1Char('n')) + QStringLiteral(".gau"))};
    frmAddonsTestHost other(AddonHost_WorkWith, QStringLiteral("Other Window"));
    QPointer<frmAddons_Import> w = open();
    ASSERT_EQ(rows(w), QStringList{"Broken Gauges"});
    // Yes to the confirmation, then enough Cancels for the boxes that the refused group may bring
    // up.
    boxes.plan({vbYes, vbCancel, vbCancel, vbCancel, vbCancel});
    w->cmdOK->click();
    EXPECT_EQ(boxes.calls().first().title, QStringLiteral("Confirm Import of "));
    ASSERT_EQ(firstTabs.size(), 1);
    // The first entry is the tab that opens, the second the only category. No other category means
    // that nothing was reported as imported.
    EXPECT_EQ(firstTabs.first(), (QStringList{"Not Imported", "Not Imported"}));
    // The refused file takes its add-on along: no master row is left behind without its files.
    EXPECT_TRUE(tableDump(QStringLiteral("Addon_Master")).isEmpty());
    EXPECT_TRUE(isOpen(w));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(rows(w), QStringList{"Broken Gauges"});
    EXPECT_TRUE(other.Tag.isEmpty());

    // One group of two recorded: an import that did something.
    groups.append(candidate(2, QStringLiteral("Lear45 panel"), 5,
                            sim + QStringLiteral("SimObjects\\Airplanes\\Lear\\panel\\"),
                            QStringLiteral("panel.cfg")));
    presenter(w).cmdRebuild_Click();
    ASSERT_EQ(rows(w), (QStringList{"Broken Gauges", "Lear45 panel"}));
    boxes.clear();
    boxes.plan({vbYes, vbCancel, vbCancel, vbCancel, vbCancel});
    w->cmdOK->click();
    // One row for the panel; the group with the long name was refused again. One success out of
    // two is enough to mark the other window and to close this one.
    EXPECT_EQ(tableDump(QStringLiteral("Addon_Master")).size(), 1);
    EXPECT_EQ(other.Tag, QStringLiteral("10"));
    EXPECT_FALSE(isOpen(w));

    // The report function refers to a list of this test, so it is taken out before that list goes
    // away.
    ProcessResults_Install({});
    FlightSimulator_RunningProbe_Set(nullptr);
}

TEST_F(ImportWindowTest, WithoutTheInstallersRoutineImportSaysSoAndKeepsTheWindow)
{
    // With no routine installed the window must notice this before it starts: it says so in the
    // status bar, asks nothing and stays usable.
    AddonImport_GroupsRecorder_Install(nullptr);
    QPointer<frmAddons_Import> w = open();
    w->cmdOK_Click();
    EXPECT_EQ(status.primary, QStringLiteral("Importing addons is not available in this version."));
    EXPECT_TRUE(isOpen(w));
    EXPECT_TRUE(w->isEnabled());
}

// Nothing found leaves the window open with its message and empty, disabled
// group fields; an aborted gathering is told to the import manager, which
// unloads the window.
TEST_F(ImportWindowTest, AnEmptyGatheringStaysOpenAndAnAbortedOneIsUnloaded)
{
    groups.clear();
    // Looked at before the event loop runs, so that the queue still holds its
    // message however slow the machine.
    QPointer<frmAddons_Import> w = new frmAddons_Import;
    windows.append(w.data());
    w->Form_Show();
    // Finding nothing is not an abort. The two must be kept apart, because an aborted window is
    // unloaded and an empty one stays.
    EXPECT_FALSE(w->boolClientAbortedProcess);
    // The message waits in the queue as a command: its name, a colon, then the text to be shown.
    EXPECT_EQ(w->ProcessQueue()->commands(),
              QStringList{"Issue Message:There is nothing to import. No files met the search criteria."});
    EXPECT_TRUE(w->txtAddonName->text().isEmpty());
    EXPECT_FALSE(w->txtAddonName->isEnabled());
    EXPECT_FALSE(w->txtAddonDescription->isEnabled());
    EXPECT_FALSE(w->cmdOK->isEnabled());

    // The import manager opens its window by name. This function makes a real one and also keeps
    // it in the list, so that the test can get hold of it.
    Forms_Factory_Register(QStringLiteral("frmAddons_Import"), [this] {
        auto *window = new frmAddons_Import;
        windows.append(window);
        return window;
    });
    abortGathering = true;
    CAddonImportMgr manager;
    // Leads straight to the import window, without the options window in front of it.
    manager.boolShowOptionsWindowBeforeAddonImportWindow = false;
    EXPECT_FALSE(manager.Addons_Import_ShowDialog(false));
    // The empty window from above and the one the manager has just opened.
    ASSERT_EQ(windows.size(), 2);
    const QPointer<frmAddons_Import> aborted = qobject_cast<frmAddons_Import *>(windows.last().data());
    // The manager may already have deleted the window. If it still exists, it must carry the mark
    // of the abort, and in both cases it must no longer count as open.
    EXPECT_TRUE(!aborted || aborted->boolClientAbortedProcess);
    EXPECT_FALSE(isOpen(aborted));
    Forms_Factory_Register(QStringLiteral("frmAddons_Import"), nullptr);
}

// The import manager's groups are listed without a gathering of the window's own.
TEST_F(ImportWindowTest, TheManagersGroupsAreListedWithoutGatheringAgain)
{
    CAddonImportMgr manager;
    manager.CAddons_ItemGroups()->Add(true, groups.first()->Clone(), true, 1);
    auto *w = new frmAddons_Import;
    windows.append(w);
    // Both the mark and the manager have to be set before the form is shown, since showing it is
    // what decides between gathering and using the groups at hand.
    w->boolUsePreloadedCAddons_ItemGroups = true;
    w->CAddonImportMgr = &manager;
    w->Form_Show();
    // The window could have gathered, as the fake is installed and has three groups. The count of
    // 0 and the single row below show that it took the manager's list.
    EXPECT_EQ(gatherings, 0);
    // The mark is good for one showing and is cleared by it.
    EXPECT_FALSE(w->boolUsePreloadedCAddons_ItemGroups);
    EXPECT_EQ(rows(w), QStringList{"Piper J-3 Cub"});
}

// Typed names and descriptions change the groups only; names with markup
// and "&" are shown as typed.
TEST_F(ImportWindowTest, EditsChangeTheGroupsNotTheDatabase)
{
    // Renamed before the window is opened, because the gathering makes its copies then.
    groups.first()->sGroupName = QStringLiteral("Cub <b>Special</b> & Co");
    frmAddons_Import *w = open();
    const QStringList masterBefore = tableDump(QStringLiteral("Addon_Master"));
    select(w, {QStringLiteral("Cub <b>Special</b> & Co")});
    EXPECT_EQ(w->txtAddonName->text(), QStringLiteral("Cub <b>Special</b> & Co"));
    w->txtAddonName->setFocus();
    // With the old name selected, the first typed character replaces it instead of being added to
    // it.
    w->txtAddonName->selectAll();
    QTest::keyClicks(w->txtAddonName, QStringLiteral("Yellow Cub"));
    w->txtAddonDescription->setFocus();
    QTest::keyClicks(w->txtAddonDescription, QStringLiteral("Tundra tyres"));
    // The window's own copy, found by the group's key and not by its name, which has just been
    // changed. Both typed texts are in it without any step of saving.
    const auto group = presenter(w).CAddons_ItemGroups->Item(QStringLiteral("1"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->sGroupName, QStringLiteral("Yellow Cub"));
    EXPECT_EQ(group->sGroupDescription, QStringLiteral("Tundra tyres"));
    EXPECT_EQ(tableDump(QStringLiteral("Addon_Master")), masterBefore);
    // A customised list asks before it is gathered again (F5).
    boxes.plan(vbNo);
    int key = Qt::Key_F5;
    w->Form_KeyDown(key, 0);
    // The key counts as used even though the answer was No. The unchanged count of gatherings
    // below shows that the edits were not thrown away.
    EXPECT_EQ(key, 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Rebuild"));
    EXPECT_EQ(gatherings, 1);
}

TEST_F(ImportWindowTest, KeysRebuildHelpAndWorkWithTheRecordedAddons)
{
    RecordingHelp help;
    IHelpService *helpBefore = HelpService_Install(&help);
    QList<QStringList> workWith;
    Forms_Factory_Register(QStringLiteral("frmAddons_WorkWith"), [this, &workWith] {
        auto *window = new frmAddonsTestHost(AddonHost_WorkWith, QStringLiteral("Recorded Work With"));
        windows.append(window);
        // Only the number of entries matters: one for each opening. The keys are read from the
        // window itself, as they are not yet set when it is being made.
        workWith.append(QStringList());
        return window;
    });
    // Two of the groups' files are recorded already, under two add-ons.
    QStringList keys;
    // A group in this window has no add-on key of its own. What ties it to a recorded add-on is
    // the file, so each of the two add-ons gets a detail row with the same file name and folder as
    // its group. Their keys are what the opened window should receive.
    for (int i : {0, 1}) {
        AddonFixtureRow row;
        row.name = groups.at(i)->sGroupName;
        const qint32 key = addAddon(row);
        keys << QString::number(key);
        const CAddon_Item &item = *groups.at(i)->colAddonItems.begin()->item;
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr details;
        ASSERT_TRUE(AddonDetails_Table_Open(db, details));
        qint32 fileKey = 0;
        ASSERT_TRUE(AddonDetails_Record_Add(details, key, fileKey, item.sName, item.sFolder_Current, item.sName,
                                            item.sFolder_Current, item.sName, false, nullptr, nullptr));
        // The recordset is closed before the database it was opened from.
        Addon_Database_Recordset_Close(details);
        Addon_Database_Close(db);
    }
    frmAddons_Import *w = open();
    select(w, {groups.at(0)->sGroupName, groups.at(1)->sGroupName});

    int key = Qt::Key_W;
    // Without Ctrl the letter is not a command and is passed on unchanged.
    w->Form_KeyDown(key, 0);
    EXPECT_EQ(key, int(Qt::Key_W));
    EXPECT_TRUE(workWith.isEmpty());
    w->Form_KeyDown(key, 2);
    EXPECT_EQ(key, 0);
    ASSERT_EQ(workWith.size(), 1);
    // The import window was added to the list when it was opened, so the last entry is the one
    // that Ctrl+W has just made.
    auto *opened = qobject_cast<frmAddonsTestHost *>(windows.last().data());
    ASSERT_TRUE(opened);
    QStringList openedKeys = opened->keys;
    openedKeys.sort();
    keys.sort();
    EXPECT_EQ(openedKeys, keys);

    key = Qt::Key_F5;
    w->Form_KeyDown(key, 0);
    EXPECT_EQ(key, 0);
    // Gathered again without a question, because nothing in the list was edited.
    EXPECT_EQ(gatherings, 2);
    key = Qt::Key_F1;
    w->Form_KeyDown(key, 0);
    w->cmdHelp->click();
    // The key and the button each ask once for the topic of this window.
    EXPECT_EQ(help.topics, (QList<int>{1030, 1030}));
    Forms_Factory_Register(QStringLiteral("frmAddons_WorkWith"), nullptr);
    HelpService_Install(helpBefore);
}

TEST_F(ImportWindowTest, AChangeAnnouncedByAnotherWindowRebuildsOnActivation)
{
    frmAddons_Import *w = open();
    ASSERT_EQ(gatherings, 1);
    groups.removeLast();
    // Marks the open windows as another window does after a change. Nothing is gathered yet; that
    // waits until the window is activated.
    Forms_ChangeLevel_Set(10, nullptr);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    // The activation gathers a second time and finds the two groups that are left. It also clears
    // the tag, so the change is handled once.
    EXPECT_EQ(gatherings, 2);
    EXPECT_EQ(w->lvwAddons->count(), 2);
    EXPECT_TRUE(w->Tag.isEmpty());
    // Other levels are the database windows' own.
    Forms_ChangeLevel_Set(50, nullptr);
    QApplication::sendEvent(w, &activate);
    EXPECT_EQ(gatherings, 2);
}

TEST_F(ImportWindowTest, TheSettingsGoToTheImportSection)
{
    QPointer<frmAddons_Import> w = open();
    select(w, {QStringLiteral("Piper J-3 Cub")});
    ListView *items = w->lvwAddonItems;
    ASSERT_GT(items->columnCount(), 1);
    // Taken from the list itself, so the test does not depend on which column happens to stand in
    // second place.
    const QString column = items->columnText(1);
    // Set directly instead of by a click on the heading; what is tested is that the value is
    // stored and comes back.
    presenter(w).CControlMgr_lvwAddonItems().CListViewSupport.sColumnHeadings_Sort_Column = column;
    presenter(w).CFlipBarPresentationMgr().imageFlipBarToggler_Click();
    // The settings are written as the window closes, so they can only be looked up after this.
    // Cancel gives up the import, not the layout.
    w->cmdCancel->click();
    QApplication::processEvents();
    EXPECT_FALSE(isOpen(w));
    // Read from the store by their names, with an empty text as the answer for a missing value.
    // The open bar is stored as "1".
    EXPECT_EQ(Registry_GetSetting(Section, QStringLiteral("Addon Items - Files - Sort By"), QString()), column);
    EXPECT_FALSE(Registry_GetSetting(Section, QStringLiteral("Addons - Current Columns"), QString()).isEmpty());
    EXPECT_FALSE(Registry_GetSetting(Section, QStringLiteral("Window State"), QString()).isEmpty());
    EXPECT_EQ(Registry_GetSetting(Section, QStringLiteral("Flip Bar"), QString()), QStringLiteral("1"));

    // The next window opens with them.
    frmAddons_Import *again = open();
    // A second window, made from scratch, must show the same sorting and the open bar; it can have
    // them only from the settings.
    EXPECT_EQ(presenter(again).CControlMgr_lvwAddonItems().CListViewSupport.sColumnHeadings_Sort_Column, column);
    EXPECT_TRUE(again->frameSearchBar->isVisible());
}

// A settings file that cannot be written when the window closes: told once,
// and the window still closes.
TEST_F(ImportWindowTest, ClosingOnAFullDiskIsToldOnceAndCloses)
{
    Registry_SaveBoolean(Section, QStringLiteral("Import Aircraft"), true);
    QPointer<frmAddons_Import> w = open();
    const int before = boxes.count();
    // From here on the writing of a file fails before its first byte. The -1 below ends this and
    // has to come before anything else is to be saved.
    TextFile_SetWriteFailureAfterBytes(0);
    w->cmdCancel->click();
    QApplication::processEvents();
    TextFile_SetWriteFailureAfterBytes(-1);
    EXPECT_FALSE(isOpen(w));
    // The closing window stores several values, such as its columns, its state and the bar, but
    // the user is told a single time.
    ASSERT_EQ(boxes.count(), before + 1);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("The settings could not be saved")));
}

// --- The options window ---------------------------------------------------------------------------

class ImportOptionsWindowTest : public AddonBrowserTest
{
protected:
    // A closed window may already be deleted; its entry is then null and the delete in TearDown
    // does nothing.
    QList<QPointer<frmAddons_ImportOptions>> windows;
    void TearDown() override
    {
        for (const auto &w : windows)
            delete w.data();
        AddonBrowserTest::TearDown();
    }
    frmAddons_ImportOptions *open()
    {
        auto *w = new frmAddons_ImportOptions;
        windows.append(w);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // An empty answer means that there is no such value, or that it holds an empty text. The tests
    // use it to show that nothing was written.
    static QString stored(const QString &value) { return Registry_GetSetting(Section, value, QString()); }
    // The window's check boxes in the order of the value names in OptionNames.
    static QList<QCheckBox *> nine(frmAddons_ImportOptions *w)
    {
        return {w->chkImportAircraft, w->chkImportPanels, w->chkImportPanels_StandaloneOnly,
                w->chkImportSounds, w->chkImportScenery, w->chkImportMissions,
                w->chkImportSounds_StandaloneOnly, w->chkIncludeAllFoldersAndFiles,
                w->chkDoNotImportPreviouslyImportedAddons};
    }
};

// The value names in the order OK writes them.
const QStringList OptionNames = {"Import Aircraft",
                                 "Import Panels",
                                 "Import Only Standalone Panels",
                                 "Import Sounds",
                                 "Import Scenery",
                                 "Import Missions",
                                 "Import Only Standalone Sounds",
                                 "Include All Folders And Files",
                                 "Do Not Include Previously Imported Addons"};

TEST_F(ImportOptionsWindowTest, NothingStoredOrDamagedValuesShowTheDefaults)
{
    // The same expectations twice: first with nothing stored, then with a word that is neither
    // true nor false, an empty text, and a naming option of 7 where there are only 0 and 1. A
    // damaged value falls back to its default and does not disturb the others.
    for (const bool damaged : {false, true}) {
        if (damaged) {
            Registry_SaveSetting(Section, QStringLiteral("Import Panels"), QStringLiteral("maybe"));
            Registry_SaveSetting(Section, QStringLiteral("Import Missions"), QStringLiteral(""));
            Registry_SaveSetting(Section, QStringLiteral("Group Naming Option"), QStringLiteral("7"));
        }
        frmAddons_ImportOptions *w = open();
        for (QCheckBox *box : nine(w))
            EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_TRUE(w->optGroupNaming.at(0)->isChecked());
        EXPECT_EQ(w->lblGroupNamingExample->text(), QStringLiteral("Example:  Lear45 panel"));
        EXPECT_TRUE(w->cmdOK->isEnabled());
        // The answer counts as Cancel from the start and only OK changes it, so closing the window
        // in any other way needs no code of its own.
        EXPECT_TRUE(w->mboolExitTypeCancel);
    }
    frmAddons_ImportOptions *w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Import Options"));
    EXPECT_EQ(w->chkImportPanels_StandaloneOnly->text(),
              QStringLiteral("Only include standalone panels (i.e. panels installed in their own folders, not in an "
                             "aircraft's folder structure)"));
    EXPECT_EQ(w->frameGroupNaming->title(), QStringLiteral(" How would you like to name the imported addons? "));
    EXPECT_EQ(Widget_ToolTip_Plain(w->cmdOK), QStringLiteral("Accept selections and close."));
    EXPECT_EQ(Widget_ToolTip_Plain(w->cmdDefaults), QStringLiteral("Use program default values."));

    // The example names the present time, so it can only be checked against a span. The limits are
    // wide enough for a text that leaves out the seconds: a time of 10:15:40 shown as 10:15 is 40
    // seconds early and still passes.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    w->optGroupNaming.at(1)->click();
    const QString prefix = QStringLiteral("Example:  Panel imported ");
    const QString example = w->lblGroupNamingExample->text();
    ASSERT_TRUE(example.startsWith(prefix)) << example.toStdString();
    bool ok = false;
    const QDateTime shown = Value_ToDateTime(example.mid(prefix.size()), &ok);
    EXPECT_TRUE(ok) << example.toStdString();
    EXPECT_GE(shown, before.addSecs(-60));
    EXPECT_LE(shown, QDateTime::currentDateTime().addSecs(60));
}

TEST_F(ImportOptionsWindowTest, TheStoredOptionsAreShown)
{
    Registry_SaveBoolean(Section, QStringLiteral("Import Sounds"), false);
    Registry_SaveBoolean(Section, QStringLiteral("Import Only Standalone Sounds"), false);
    Registry_SaveBoolean(Section, QStringLiteral("Do Not Include Previously Imported Addons"), false);
    Registry_GroupNamingOption_Save(Section, 1);
    frmAddons_ImportOptions *w = open();
    EXPECT_FALSE(w->chkImportSounds->isChecked());
    EXPECT_FALSE(w->chkImportSounds_StandaloneOnly->isChecked());
    // The box shows its stored value, but it cannot be changed while sounds are not imported at
    // all.
    EXPECT_FALSE(w->chkImportSounds_StandaloneOnly->isEnabled());
    EXPECT_FALSE(w->chkDoNotImportPreviouslyImportedAddons->isChecked());
    // Nothing is stored for panels, so they are imported by default and their own restriction
    // stays open to choice.
    EXPECT_TRUE(w->chkImportPanels_StandaloneOnly->isEnabled());
    EXPECT_TRUE(w->optGroupNaming.at(1)->isChecked());
    EXPECT_TRUE(w->lblGroupNamingExample->text().startsWith(QStringLiteral("Example:  Panel imported ")));
}

TEST_F(ImportOptionsWindowTest, TheKindsDecideWhatCanBeChosen)
{
    frmAddons_ImportOptions *w = open();
    // All boxes are ticked at first, so a click takes the tick away.
    w->chkImportPanels->click();
    EXPECT_FALSE(w->chkImportPanels_StandaloneOnly->isEnabled());
    // Disabled, but not cleared: the choice is still there when panels are switched on again.
    // Sounds have a restriction of their own, which is not touched.
    EXPECT_TRUE(w->chkImportPanels_StandaloneOnly->isChecked());
    EXPECT_TRUE(w->chkImportSounds_StandaloneOnly->isEnabled());

    // The controls that make sense only when at least one kind is imported, OK among them.
    const QList<QWidget *> needAKind = {w->cmdOK, w->frameGroupNaming, w->optGroupNaming.at(0),
                                        w->optGroupNaming.at(1), w->lblGroupNamingExample,
                                        w->chkIncludeAllFoldersAndFiles, w->chkDoNotImportPreviouslyImportedAddons};
    // Panels are already off, so these four clicks switch off the last of the five kinds.
    for (QCheckBox *kind : {w->chkImportAircraft, w->chkImportSounds, w->chkImportScenery, w->chkImportMissions})
        kind->click();
    for (QWidget *control : needAKind)
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_FALSE(w->chkImportSounds_StandaloneOnly->isEnabled());

    // A single kind is enough to make everything in the list available again.
    w->chkImportMissions->click();
    for (QWidget *control : needAKind)
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
}

TEST_F(ImportOptionsWindowTest, OKWritesTheNineBoxesAndTheNamingOption)
{
    // Both stored values differ from the defaults, so that the Defaults button has something to
    // change.
    Registry_GroupNamingOption_Save(Section, 1);
    Registry_SaveBoolean(Section, QStringLiteral("Import Scenery"), false);
    frmAddons_ImportOptions *w = open();
    w->cmdDefaults->click();
    EXPECT_TRUE(w->chkImportScenery->isChecked());
    EXPECT_TRUE(w->optGroupNaming.at(0)->isChecked());
    // One departure from the defaults, to show that OK writes what the boxes say and not simply
    // the defaults.
    w->chkImportPanels->click();
    w->cmdOK->click();
    EXPECT_FALSE(w->mboolExitTypeCancel);
    EXPECT_FALSE(w->isVisible());
    QStringList written;
    for (const QString &name : OptionNames)
        written << stored(name);
    // Only the second value, for panels, is False. The third, for standalone panels, is written as
    // True although its box is disabled.
    EXPECT_EQ(written, (QStringList{"True", "False", "True", "True", "True", "True", "True", "True", "True"}));
    EXPECT_EQ(stored(QStringLiteral("Group Naming Option")), QStringLiteral("0"));
}

TEST_F(ImportOptionsWindowTest, CancelAndTheCloseBoxWriteNothing)
{
    // Stored as False, while Defaults ticks the box. If closing wrote anything, the value would
    // turn to True. The other two values are not stored at all and must remain missing.
    Registry_SaveBoolean(Section, QStringLiteral("Import Aircraft"), false);
    for (const bool closeBox : {false, true}) {
        frmAddons_ImportOptions *w = open();
        w->cmdDefaults->click();
        w->chkImportMissions->click();
        // The close box and the Cancel button take different paths out of the window and must have
        // the same result.
        if (closeBox)
            w->close();
        else
            w->cmdCancel->click();
        EXPECT_TRUE(w->mboolExitTypeCancel);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(stored(QStringLiteral("Import Aircraft")), QStringLiteral("False"));
        EXPECT_TRUE(stored(QStringLiteral("Import Missions")).isEmpty());
        EXPECT_TRUE(stored(QStringLiteral("Group Naming Option")).isEmpty());
    }
}

// OK on a full disk: told once, the settings file left as it was, and the
// answer still OK: the settings store has told the user.
TEST_F(ImportOptionsWindowTest, OKOnAFullDiskIsToldOnceAndLeavesTheFile)
{
    Registry_SaveBoolean(Section, QStringLiteral("Import Sounds"), true);
    // Reads the settings file byte for byte, past the settings functions, which might answer from
    // memory. A file that cannot be opened gives an empty result.
    const auto hiveBytes = [] {
        QFile hive(Registry_Folder_Get() + QStringLiteral("/HKEY_CURRENT_USER.reg"));
        return hive.open(QIODevice::ReadOnly) ? hive.readAll() : QByteArray();
    };
    const QByteArray before = hiveBytes();
    // Guards the comparison at the end: two empty results would be equal and prove nothing.
    ASSERT_FALSE(before.isEmpty());
    frmAddons_ImportOptions *w = open();
    w->chkImportSounds->click();
    w->optGroupNaming.at(1)->click();
    TextFile_SetWriteFailureAfterBytes(0);
    w->cmdOK->click();
    TextFile_SetWriteFailureAfterBytes(-1);
    // OK has ten values to write, nine boxes and the naming option, and still there is one
    // message.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("The settings could not be saved")));
    // The failure does not turn the answer into Cancel; the window closes as after any OK.
    EXPECT_FALSE(w->mboolExitTypeCancel);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(hiveBytes(), before);
}

TEST_F(ImportOptionsWindowTest, TheCaptionsFitTheWindowAndF1OpensItsHelp)
{
    frmAddons_ImportOptions *w = open();
    // The width is worked out from twips, the height only has a lower limit, because wrapped
    // captions may need more of it.
    EXPECT_EQ(w->width(), Pixels_FromTwips(glngFormLeftOffset + 5730));
    EXPECT_GE(w->height(), Pixels_FromTwips(5595));
    const QRect files = w->frameImportFiles->geometry(), naming = w->frameGroupNaming->geometry();
    EXPECT_LT(files.bottom(), naming.top());
    EXPECT_LT(naming.bottom(), w->cmdOK->geometry().top());
    EXPECT_EQ(files.right(), w->cmdOK->geometry().right());
    // The boxes are placed relative to their frame, so its width and height are the limits. The
    // last check asks how tall a box has to be for its caption at the given width; a smaller
    // height would cut off wrapped lines.
    for (QCheckBox *box : nine(w)) {
        EXPECT_LE(box->geometry().right(), files.width()) << box->objectName().toStdString();
        EXPECT_LE(box->geometry().bottom(), files.height());
        EXPECT_GE(box->height(), box->heightForWidth(box->width()));
    }
    // Missions on Scenery's row, to its right.
    EXPECT_EQ(w->chkImportMissions->y(), w->chkImportScenery->y());
    EXPECT_GT(w->chkImportMissions->x(), w->chkImportScenery->geometry().right());
    // The long captions take more than one line.
    EXPECT_GT(w->chkImportPanels_StandaloneOnly->height(), w->chkImportPanels->height());

    RecordingHelp help;
    IHelpService *before = HelpService_Install(&help);
    int key = Qt::Key_F1;
    w->Form_KeyDown(key);
    EXPECT_EQ(key, 0);
    // The same topic by the key and by the button.
    w->cmdHelp->click();
    EXPECT_EQ(help.topics, (QList<int>{1020, 1020}));
    HelpService_Install(before);
}

// The import manager opens the window modally and reads it again after OK;
// the import window's Options button rebuilds its list after OK only.
TEST_F(ImportOptionsWindowTest, TheOpenersReadTheAnswer)
{
    // The openers ask for the options window by name; this function also keeps each one, so that
    // the test can check afterwards that none stayed open.
    Forms_Factory_Register(QStringLiteral("frmAddons_ImportOptions"), [this] {
        auto *w = new frmAddons_ImportOptions;
        windows.append(w);
        return w;
    });
    bool answerOK = true;
    // Takes the place of the modal loop, which would wait for a user. It receives the window,
    // shows it and presses the buttons itself. The answer is held by reference, so the same
    // function can first accept and later cancel.
    const auto runner = CFormBase::ModalRunner_Install([&answerOK](CFormBase *window) {
        auto *w = qobject_cast<frmAddons_ImportOptions *>(window);
        ASSERT_TRUE(w);
        w->show();
        if (answerOK) {
            // Takes the tick from a box that is set by default, so there is a difference for the
            // manager to read.
            w->chkImportAircraft->click();
            w->cmdOK->click();
        } else {
            w->cmdCancel->click();
        }
    });

    CAddonImportMgr manager;
    EXPECT_TRUE(manager.Addons_ImportOptions_ShowDialog(nullptr));
    // The manager's own value has changed, so it has read the settings again after OK.
    EXPECT_FALSE(manager.boolImportAircraft);
    answerOK = false;
    EXPECT_FALSE(manager.Addons_ImportOptions_ShowDialog(nullptr));
    QApplication::processEvents();
    for (const auto &w : windows)
        EXPECT_FALSE(w && OpenWindows_List().contains(w.data()));

    // From the import window.
    int gatherings = 0;
    QList<std::shared_ptr<CAddon_ItemGroup>> none;
    // Replaces the gathering for the import window below: it finds no groups, and counting how
    // often it runs is all that is needed.
    const auto factory = AddonImportManager_Factory_Install(
        [&] { return std::make_unique<FakeGathering>(&none, &gatherings, false); });
    {
        auto *import = new frmAddons_Import;
        // Deletes the import window at the end of this block, before the factory that refers to
        // the local list and counter is taken out.
        const std::unique_ptr<frmAddons_Import> owner(import);
        import->Form_Show();
        ASSERT_EQ(gatherings, 1);
        import->cmdImportOptions->click();
        // After Cancel the options are as before, so the list need not be gathered again. After
        // OK, below, it is gathered once more.
        EXPECT_EQ(gatherings, 1);
        answerOK = true;
        import->cmdImportOptions->click();
        EXPECT_EQ(gatherings, 2);
    }
    QApplication::processEvents();
    for (const auto &w : windows)
        EXPECT_FALSE(w && OpenWindows_List().contains(w.data()));
    // The factory, the modal function and the registration all refer to variables of this test or
    // to the test itself, so each is undone before the test ends.
    AddonImportManager_Factory_Install(factory);
    CFormBase::ModalRunner_Install(runner);
    Forms_Factory_Register(QStringLiteral("frmAddons_ImportOptions"), nullptr);
}

} // namespace tarvo_test_ImportWindows
