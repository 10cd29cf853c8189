// The aircraft list's right-button menu: what is available for no row, one
// row, several rows and a hidden aircraft, the menu built for the row the
// right button selected, Fly Now from the menu and from the keys, and the
// restore of the original configuration.
#include "AircraftCommandsTestSupport.h"

#include "common/modFiles.h"
#include "contentwindows/CControlMgr_tvwAircraft.h"
#include "simconfig/CAircraft.h"
#include "startup/modIniEngine.h"
#include "support/ChildProcess.h"
#include "ui/CStatusBarService.h"
#include "ui/frmContextMenus.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>

#include <functional>

namespace tarvo_test_AircraftMenu {

using namespace aircraftwindowtest;

namespace {

// Every entry of the menu and its submenus: caption -> shown, enabled, checked.
struct MenuState
{
    // Keyed by caption across all levels, so two entries with the same caption would leave only
    // the later one here. The actions still belong to the menu and must not be used once it is
    // gone.
    QMap<QString, QAction *> entries;
    QStringList enabled() const
    {
        QStringList names;
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            if (it.value()->isVisible() && it.value()->isEnabled())
                names.append(it.key());
        return names;
    }
    // A caption the menu does not have reads as off, so a misspelt one would satisfy an
    // EXPECT_FALSE; the same goes for shown().
    bool on(const QString &caption) const { return entries.value(caption) && entries.value(caption)->isEnabled(); }
    bool shown(const QString &caption) const { return entries.value(caption) && entries.value(caption)->isVisible(); }
};

// Walks the submenus depth first. The action that opens a submenu is recorded too, which is why
// submenu titles count among the enabled entries. Separators are left out, having no command to
// look up.
void menuState_Collect(QMenu *menu, MenuState &state)
{
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        state.entries.insert(action->text(), action);
        if (action->menu())
            menuState_Collect(action->menu(), state);
    }
}

} // namespace

// The popup does not wait for a user here: a runner installed in frmContextMenus receives the
// finished menu, lets the test inspect it and returns the action to carry out. The tests then read
// the outcome from the flight file, the configuration files on disk, the message boxes and the
// queued messages.
class AircraftMenuTest : public AircraftCommandsTest
{
protected:
    void TearDown() override
    {
        // A test left early by a failed ASSERT can leave its runner behind, and that runner may
        // refer to locals of the test, so it is removed here before the base class cleans up.
        frmContextMenus::PopupRunner_Install(nullptr);
        AircraftCommandsTest::TearDown();
    }

    // Opens the menu as the right button would (after the press selected
    // rows), lets check look at it and chooses the entry with that caption
    // ("" closes the menu without a choice).
    static void menu(frmAircraft_Edit *window, const QString &choice, int shift = 0,
                     const std::function<void(const MenuState &)> &check = {})
    {
        // Capturing by reference works because the menu is opened and closed within
        // mlvwAircraft_MouseDown; the runner is removed again before these arguments go out of
        // scope.
        frmContextMenus::PopupRunner_Install([&](QMenu *popup) -> QAction * {
            MenuState state;
            menuState_Collect(popup, state);
            if (check)
                check(state);
            // An unknown caption yields nullptr as well, which counts as closing the menu, so the
            // command then simply does not run.
            return choice.isEmpty() ? nullptr : state.entries.value(choice);
        });
        // Button 2 is the right button, and shift 1 is the held Shift key.
        list(window).mlvwAircraft_MouseDown(2, shift, 0, 0);
        frmContextMenus::PopupRunner_Install(nullptr);
    }
};

TEST_F(AircraftMenuTest, WithoutARowOnlyTheSubmenusReportAndLayoutsAreAvailable)
{
    frmAircraft_Edit *window = open();
    drain(window);
    window->lvwAircraft->setSelectedRows({});
    list(window).mlvwAircraft_Click();
    drain(window);
    QStringList enabled;
    menu(window, QString(), 0, [&](const MenuState &state) { enabled = state.enabled(); });
    enabled.sort();
    QStringList expected{"Aircraft Picture",         "Aircraft Variant",
                         "Aircraft Configuration",   "Original Aircraft Configuration",
                         "Panel Picture",            "Panel Configuration",
                         "Original Panel Configuration", "Sound Configuration",
                         "Original Sound Configuration", "Addon",
                         "Show Pictures",            "Automatic",
                         "Side by Side",             "One Above the Other",
                         "Report"};
    expected.sort();
    EXPECT_EQ(enabled, expected);
}

TEST_F(AircraftMenuTest, SeveralRowsDisableTheOneAircraftEntriesAndAskBeforeACommand)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("First"), QStringLiteral("First Plane")));
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Second"), QStringLiteral("Second Plane")));
    frmAircraft_Edit *window = open();
    drain(window);
    choose(window, {QStringLiteral("First Plane"), QStringLiteral("Second Plane")});
    ReportCapture results;
    // The answer has to be planned before the menu opens, as the question comes up while the
    // command runs inside menu().
    boxes.plan(vbNo);
    MenuState seen;
    menu(window, QStringLiteral("&Validate"), 0, [&](const MenuState &state) {
        // With two rows selected these must be off, while the group after them, from &Hide to
        // Suppress Aircraft Configuration Errors, stays on because it can be applied to several
        // aircraft.
        for (const char *caption :
             {"Fly Now!", "Add...", "Remove", "&Rename Folder...", "E&xplore Folder", "Set as &Default Aircraft",
              "&Change Aircraft Picture...", "Paste Aircraft Picture from Clipboard",
              "Copy Aircraft Picture to Clipboard", "C&hange Panel Picture...", "Paste Panel Picture from Clipboard",
              "Copy Panel Picture to Clipboard", "Change &Panel...", "Change &Sound...", "View Effects Files",
              "View Gauge Files", "View Sound Files", "Open Original Aircraft Configuration",
              "Restore Original Aircraft Configuration", "Open Original Panel Configuration",
              "Restore Original Panel Configuration", "Open Original Sound Configuration",
              "Restore Original Sound Configuration"})
            EXPECT_FALSE(state.on(QString::fromLatin1(caption))) << caption;
        for (const char *caption : {"&Hide", "Sho&w", "&Validate", "&Open Aircraft.cfg", "Clear Aircraft Picture",
                                    "&Work With...", "Suppress Aircraft Configuration Errors"})
            EXPECT_TRUE(state.on(QString::fromLatin1(caption))) << caption;
        EXPECT_TRUE(state.shown("A&uto-size Columns"));
        EXPECT_FALSE(state.shown("Expand All"));
    });
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Confirm Group Action");
    EXPECT_TRUE(results.reports.isEmpty());

    // Yes runs it over both.
    boxes.plan(vbYes);
    menu(window, QStringLiteral("&Validate"));
    // One report covers both aircraft; a separate run for each row would have left two.
    ASSERT_EQ(results.reports.size(), 1);
    EXPECT_EQ(results.reports.last().title, "Validation Summary Report for 2 Aircraft");
}

TEST_F(AircraftMenuTest, TheMenuIsBuiltForTheRowTheRightButtonSelected)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Seen"), QStringLiteral("Seen Plane")));
    ASSERT_TRUE(startupFlight(QStringLiteral("Learjet 45")));
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    // Choosing the hidden aircraft first leaves the window's state describing it, so a menu built
    // from that old state would offer Hide switched off.
    choose(window, {QStringLiteral("Hidden Only")});
    // The press moved the selection; no click was analysed.
    window->lvwAircraft->setSelectedRows({rowOf(window, QStringLiteral("Seen Plane"))});
    bool hideOn = false;
    menu(window, QStringLiteral("Set as &Default Aircraft"), 0,
         [&](const MenuState &state) { hideOn = state.on(QStringLiteral("&Hide")); });
    // Hide is off for a hidden aircraft, so finding it on shows that the menu was built for Seen
    // Plane and not for the earlier choice.
    EXPECT_TRUE(hideOn);
    EXPECT_EQ(p.mCAircraft_Selected->sTitle, "Seen Plane");
    EXPECT_EQ(INI_Profile_ReadKey(QStringLiteral("Sim.0"), QStringLiteral("Sim"), QString(), 255, flight),
              "Seen Plane");
    EXPECT_FALSE(simulatorStarted());
}

TEST_F(AircraftMenuTest, AHiddenAircraftIsShownBeforeItFliesAndStaysOutOfTheFlightWhenItCannotBe)
{
    ASSERT_TRUE(startupFlight(QStringLiteral("Learjet 45")));
    frmAircraft_Edit *window = open();
    drain(window);
    choose(window, {QStringLiteral("Hidden Only")});
    // Both start at the opposite of what is expected, so the test fails if the check never runs.
    bool hideOn = true, showOn = false;
    menu(window, QStringLiteral("Fly Now!"), 0, [&](const MenuState &state) {
        hideOn = state.on(QStringLiteral("&Hide"));
        showOn = state.on(QStringLiteral("Sho&w"));
    });
    EXPECT_FALSE(hideOn);
    EXPECT_TRUE(showOn);
    const QString folder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\HiddenOnly"));
    // Showing an aircraft means that Hidden.cfg gets the name Aircraft.cfg back; the flight and
    // the simulator start depend on this having worked.
    EXPECT_TRUE(File_Exists(folder + QStringLiteral("Aircraft.cfg")));
    EXPECT_FALSE(File_Exists(folder + QStringLiteral("Hidden.cfg")));
    EXPECT_EQ(INI_Profile_ReadKey(QStringLiteral("Sim.0"), QStringLiteral("Sim"), QString(), 255, flight),
              "Hidden Only");
    EXPECT_TRUE(simulatorStarted());
}

TEST_F(AircraftMenuTest, AnAircraftThatStaysHiddenIsNotMadeTheStartupAircraft)
{
    ASSERT_TRUE(startupFlight(QStringLiteral("Learjet 45")));
    frmAircraft_Edit *window = open();
    drain(window);
    choose(window, {QStringLiteral("Hidden Only")});
    // A folder in the way: the rename back cannot be done.
    const QString folder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\HiddenOnly"));
    // Writing a file below it turns Aircraft.cfg into a folder, so Hidden.cfg cannot take that
    // name.
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("Aircraft.cfg\\blocker.txt"), "x"));
    menu(window, QStringLiteral("Set as &Default Aircraft"));
    EXPECT_TRUE(File_Exists(folder + QStringLiteral("Hidden.cfg")));
    EXPECT_EQ(INI_Profile_ReadKey(QStringLiteral("Sim.0"), QStringLiteral("Sim"), QString(), 255, flight),
              "Learjet 45");
}

TEST_F(AircraftMenuTest, TheKeysOpenTheMenuWithoutShiftAndTheShiftedButtonOnlySetsTheFlight)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Keyed"), QStringLiteral("Keyed Plane")));
    ASSERT_TRUE(startupFlight(QStringLiteral("Learjet 45")));
    frmAircraft_Edit *window = open();
    drain(window);
    choose(window, {QStringLiteral("Keyed Plane")});

    // A right button with Shift held: only the startup flight changes.
    menu(window, QStringLiteral("Fly Now!"), 1);
    EXPECT_EQ(INI_Profile_ReadKey(QStringLiteral("Sim.0"), QStringLiteral("Sim"), QString(), 255, flight),
              "Keyed Plane");
    EXPECT_FALSE(simulatorStarted());

    for (const auto &[key, modifiers] : {std::pair{Qt::Key_F4, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        SCOPED_TRACE(int(key));
        // Removes the output of an earlier start, so that the second key cannot pass on what the
        // first one launched.
        QFile::remove(wineOut);
        bool opened = false;
        frmContextMenus::PopupRunner_Install([&](QMenu *popup) -> QAction * {
            opened = true;
            MenuState state;
            menuState_Collect(popup, state);
            return state.entries.value(QStringLiteral("Fly Now!"));
        });
        // The list hands its key presses on as its keyDown.
        int code = key;
        // The key code goes by pointer so that the handler can set it to 0, which marks the key as
        // used up; the test emits the signal itself instead of sending a key event.
        emit window->lvwAircraft->keyDown(&code, modifiers);
        EXPECT_EQ(code, 0);
        frmContextMenus::PopupRunner_Install(nullptr);
        EXPECT_TRUE(opened);
        // The Shift of Shift+F10 belongs to the key that opens the menu and is not taken as the
        // Shift that only sets the flight, so the simulator starts for both keys.
        EXPECT_TRUE(simulatorStarted());
    }
}

TEST_F(AircraftMenuTest, RestoringTheOriginalConfigurationQueuesItsMessage)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Restorer"), QStringLiteral("Restorer Plane")));
    const QString folder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Restorer"));
    const QString original = QStringLiteral("[fltsim.0]\ntitle=Restorer Plane\nsim=Plane\n");
    ASSERT_TRUE(SimulatorFixture::writeText(folder + QStringLiteral("Aircraft.tvb"), original));
    frmAircraft_Edit *window = open();
    drain(window);
    choose(window, {QStringLiteral("Restorer Plane")});
    menu(window, QStringLiteral("Restore Original Aircraft Configuration"));
    // The backup is used up by the restore, which is why the second half of the test finds both
    // entries off.
    EXPECT_FALSE(File_Exists(folder + QStringLiteral("Aircraft.tvb")));
    EXPECT_TRUE(queuedMessages(window).contains("Original aircraft configuration was restored."));

    // Without a backup both entries are off.
    drain(window);
    // The aircraft is chosen again so that the window looks at it anew, now without the backup.
    choose(window, {QStringLiteral("Restorer Plane")});
    bool openOn = true, restoreOn = true;
    menu(window, QString(), 0, [&](const MenuState &state) {
        openOn = state.on(QStringLiteral("Open Original Aircraft Configuration"));
        restoreOn = state.on(QStringLiteral("Restore Original Aircraft Configuration"));
    });
    EXPECT_FALSE(openOn);
    EXPECT_FALSE(restoreOn);
}

// A restore that cannot be written (a full disk) keeps the file and its
// backup as they were, and its error stays in the status bar.
TEST_F(AircraftMenuTest, ARestoreOnAFullDiskKeepsTheFileAndItsBackup)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Restorer"), QStringLiteral("Restorer Plane")));
    const QString folder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Restorer"));
    // The extra comment line makes the backup differ from the current file, so a restore that went
    // through, even in part, would show in the bytes compared below.
    const QString original = QStringLiteral("[fltsim.0]\ntitle=Restorer Plane\nsim=Plane\n; the original\n");
    ASSERT_TRUE(SimulatorFixture::writeText(folder + QStringLiteral("Aircraft.tvb"), original));
    // A file that has vanished gives a marker instead of an empty text, so losing it cannot be
    // mistaken for finding it empty.
    const auto text = [&folder](const QString &name) {
        QFile f(WinePrefixFixture::hostPath(folder + name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const QByteArray cfg = text(QStringLiteral("Aircraft.cfg"));
    const QByteArray backup = text(QStringLiteral("Aircraft.tvb"));
    frmAircraft_Edit *window = open();
    drain(window);
    choose(window, {QStringLiteral("Restorer Plane")});
    // The full disk is confined to a child process, so the parent can still work with the files
    // afterwards. The lambda's result comes back as the child's result: 1 if the success message
    // was queued, 2 if the status bar stayed empty, 0 if the restore failed and said so.
    const int child = ChildProcess_Run({1, false}, [&] {
        // The model tells its error on the main window's bar, as in the program.
        CStatusBarService service(mainBar, nullptr);
        service.install();
        menu(window, QStringLiteral("Restore Original Aircraft Configuration"));
        if (queuedMessages(window).contains("Original aircraft configuration was restored."))
            return 1;
        // The failure is told in the status bar.
        return primary().isEmpty() ? 2 : 0;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(text(QStringLiteral("Aircraft.cfg")), cfg);
    EXPECT_EQ(text(QStringLiteral("Aircraft.tvb")), backup);
}

TEST_F(AircraftMenuTest, InTheTreeTheColumnEntriesGiveWayToExpandAndCollapse)
{
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    window->tabstrip_ViewType->setCurrentIndex(1);
    drain(window);
    ASSERT_EQ(p.enumViewStyle, 1);
    QTreeWidget *tree = window->tvwAircraft;
    // Children of a collapsed group have no rectangle, so the click position below needs the tree
    // expanded.
    tree->expandAll();
    QTreeWidgetItem *variant = nullptr;
    // Text alone is not enough to find the node, as a group could carry the same words; the kind
    // makes sure it is a variant.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (CControlMgr_tvwAircraft::Node_Kind(*it) == CControlMgr_tvwAircraft::VariantNode && (*it)->text(0) == "Learjet 45")
            variant = *it;
    ASSERT_NE(variant, nullptr);
    // A right press on a node selects its row before the menu is built.
    const QPoint at = tree->visualItemRect(variant).center();
    bool shownAutosize = true, shownReport = true, shownExpand = false;
    frmContextMenus::PopupRunner_Install([&](QMenu *popup) -> QAction * {
        MenuState state;
        menuState_Collect(popup, state);
        shownAutosize = state.shown(QStringLiteral("A&uto-size Columns"));
        shownReport = state.shown(QStringLiteral("Report"));
        shownExpand = state.shown(QStringLiteral("Expand All")) && state.on(QStringLiteral("Expand All"));
        return nullptr;
    });
    // Item views take mouse events on their viewport, and the item's rectangle is in viewport
    // coordinates too; the global position is derived from the same point.
    QMouseEvent press(QEvent::MouseButtonPress, at, tree->viewport()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    // sendEvent returns after the event has been handled, so the runner has filled the three flags
    // by the next line.
    QApplication::sendEvent(tree->viewport(), &press);
    EXPECT_FALSE(shownAutosize);
    EXPECT_FALSE(shownReport);
    EXPECT_TRUE(shownExpand);
    EXPECT_EQ(p.mCAircraft_Selected->sTitle, "Learjet 45");
}

} // namespace tarvo_test_AircraftMenu
