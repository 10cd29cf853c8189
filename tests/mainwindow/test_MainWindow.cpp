// The main window: menus, tool bar, status bar, commands and shut-down.
#include "MainWindowTest.h"

#include "common/modBusy.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "mainwindow/CToolBarManager.h"
#include "mainwindow/frmControl.h"
#include "mainwindow/modMainWindowServices.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CStatusBarPanel.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormsByName.h"
#include "ui/modOpenWindows.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <algorithm>

namespace tarvo_test_MainWindow {

namespace {

QStringList captions(const QList<QAction *> &actions)
{
    QStringList list;
    for (QAction *a : actions)
        list << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}

TEST_F(MainWindowTest, StartsWithMenusToolBarAndStatusBar)
{
    EXPECT_EQ(main->objectName(), "frmControl");
    EXPECT_EQ(main->windowTitle(), "Tarvo! Pro For Flight Simulator X");
    EXPECT_EQ(captions(main->menuBar()->actions()),
              (QStringList{"&File", "&Options", "&Addons", "&Tools", "&Window", "&Help"}));
    EXPECT_EQ(captions(main->menu("mnuMainFile")->actions()),
              (QStringList{"&Install an Addon...", "&Remove an Addon...", "Imp&ort Addons...", "-", "&Browse Folders...",
                           "&Program Info...", "Toys", "-", "E&xit"}));
    EXPECT_EQ(main->menuItem("mnuFSWebSite")->text(), "Flight Simulator X Web Site");
    // Simulator kind 5: the A.I. tools are hidden, missions shown.
    for (const char *hidden : {"mnuAITrafficManager", "mnuRunAFCAD", "mnuTrafficTools", "mnuToys", "mnuCompileAITraffic"})
        EXPECT_FALSE(main->menuItem(hidden)->isVisible()) << hidden;
    EXPECT_TRUE(main->menuItem("mnuMissions")->isVisible());
    EXPECT_TRUE(main->menuItem("mnuToolbar")->isChecked());

    // The default tool bar, with captions.
    EXPECT_EQ(main->ControlToolbar->actions().size(), 17);
    // The button is looked up by its lower-case key, while iconText is the caption the user sees.
    // The 17 actions counted above include separators, so they are not 17 buttons.
    EXPECT_EQ(main->clsToolBarManager->button("install")->iconText(), "Install");

    // One-line results reach the status bar's "Primary" panel.
    ControlStatusBar_PanelText_Set("Scenery library saved.");
    CStatusBarPanel *primary = StatusBar_Panel(main->ControlStatusBar, "Primary");
    // An ASSERT rather than an EXPECT, because the next line dereferences the panel and would
    // crash on null.
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->text(), "Scenery library saved.");
    EXPECT_NE(StatusBar_Panel(main->ControlStatusBar, "Secondary"), nullptr);
    // value(0) gives a null pointer for an empty list, so a window that was never listed fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(OpenWindows_List().value(0), main.data());
}

TEST_F(MainWindowTest, AltFIRunsInstallAnAddon)
{
    Forms_Factory_Register("frmInstall_Wizard", [] { return new StandInWindow("frmInstall_Wizard"); });
    main->show();
    // Qt runs a menu bar mnemonic only for the active window, so without this the Alt+F key press
    // could go unanswered.
    QApplication::setActiveWindow(main);
    QTest::keyClick(main, Qt::Key_F, Qt::AltModifier);
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "Alt+F opens the File menu";
    QTest::keyClick(popup, Qt::Key_I);
    processEvents();
    EXPECT_EQ(StandInWindow::opened, 1);
    Forms_UnloadAllButMain("frmControl", false);
}

TEST_F(MainWindowTest, CommandsOfLaterModulesSayTheyAreMissing)
{
    // The recorder has to exist before the command runs, since the sentence is sent to the status
    // service during the click.
    RecordingStatusService status;
    main->mnuEditAircraft_Click();
    EXPECT_EQ(status.primary, "Edit Aircraft is not available in this version.");
    // Once its module registers the window, the command opens a new one each time.
    Forms_Factory_Register("frmAircraft_Edit", [] { return new StandInWindow("frmAircraft_Edit"); });
    main->mnuEditAircraft_Click();
    main->mnuEditAircraft_Click();
    EXPECT_EQ(StandInWindow::opened, 2);

    QList<QPair<int, int>> opened;
    // Stores the two arguments of each call in order, so the final comparison checks both which
    // commands got through and in what sequence.
    MainWindow_Services().addonsWorkWithOpen = [&](qint32 s, qint32 t) { opened.append({s, t}); };
    main->mnuWorkWithAllAddons_Click();
    main->mnuFileCabinet_Click();
    main->menuItem("mnuMovies")->trigger();
    main->ControlToolbar_ButtonMenuClick("Work with Sound Addons");
    main->ControlToolbar_ButtonMenuClick("work with sound addons"); // letter case differs: nothing
    // Five commands give four entries: all addons {20, 1}, file cabinet {2, 1}, movies {20, 14}
    // and the sound entry of the drop-down {20, 7}. The lower-case text adds none, because
    // drop-down texts are matched exactly.
    EXPECT_EQ(opened, (QList<QPair<int, int>>{{20, 1}, {2, 1}, {20, 14}, {20, 7}}));
    Forms_UnloadAllButMain("frmControl", false);
}

TEST_F(MainWindowTest, BrowseFoldersRemembersOnlyAChosenFolder)
{
    QString started;
    bool choose = false;
    MainWindow_Services().foldersBrowse = [&](const QString &caption, QString &folder) {
        EXPECT_EQ(caption, "Browse Folders");
        started = folder;
        folder = fx.simulatorFolder();
        return choose;
    };
    main->mnuFile_FSO_Browse_Click();
    EXPECT_EQ(started, fx.programFolder());
    EXPECT_EQ(Registry_GetSetting("File Related", "Last Browse Folder", "<none>"), "<none>");
    choose = true;
    main->mnuFile_FSO_Browse_Click();
    EXPECT_EQ(Registry_GetSetting("File Related", "Last Browse Folder", "<none>"), fx.simulatorFolder());
}

TEST_F(MainWindowTest, TheWebSiteItemsOfferTheAddressWithOneScheme)
{
    boxes.plan(vbNo);
    main->menuItem("mnuWebSite")->trigger();
    ASSERT_EQ(boxes.count(), 1);
    const QString prompt = "Would you like to open your browser and go to %1 now?";
    EXPECT_EQ(boxes.last().prompt, prompt.arg(MakerWebSite_Get()));
    EXPECT_EQ(boxes.last().title, "Confirm Web Navigation");
    boxes.plan(vbNo);
    main->menuItem("mnuFSWebSite")->trigger();
    // The count runs on from the first item, so 2 means that the second item asked exactly once.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().prompt, prompt.arg(SimulatorWebSite_Get()));
    EXPECT_TRUE(MakerWebSite_Get().startsWith("https://") && SimulatorWebSite_Get().startsWith("https://"));
}

TEST_F(MainWindowTest, ReloadingDefaultPicturesMarksTheOpenWindows)
{
    int reloads = 0;
    MainWindow_Services().defaultPicturesReload = [&] { ++reloads; };
    auto *list = new StandInWindow("frmAircraft_Edit");
    // The answers are used in order: No for the first command, which must leave the counter at 0
    // and the tag empty, then Yes for the second, which reloads once and sets the tag to "10".
    boxes.plan({vbNo, vbYes});
    main->mnuReloadDefaultPictures_Click();
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(list->Tag, "");
    main->mnuReloadDefaultPictures_Click();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(list->Tag, "10");
    EXPECT_EQ(boxes.last().title, "Confirm Reload");
    EXPECT_EQ(boxes.last().helpTopic, 1000);
    // No is the preselected answer, so pressing Enter by habit does not start a reload.
    EXPECT_EQ(boxes.last().defaultAnswer, vbNo);
    delete list;
}

TEST_F(MainWindowTest, ToolBarMenuAndToggle)
{
    // Right click on the tool bar: "&Choose Buttons" opens the chooser.
    int chooser = 0;
    // Returning false stands for a cancelled chooser: the call is counted, but the layout must
    // stay as it was.
    ColumnChooser_Install([&](const QString &, bool, QStringList &, QStringList &, const QStringList &, QObject *) {
        ++chooser;
        return false;
    });
    QStringList offered;
    // Takes the place of showing the menu, which would wait for a user. It notes the first entry
    // and returns it as the one chosen, and that leads on to the chooser.
    frmContextMenus::PopupRunner_Install([&](QMenu *menu) {
        offered = {menu->actions().value(0)->text()};
        return menu->actions().value(0);
    });
    main->show();
    QTest::mouseClick(main->ControlToolbar, Qt::RightButton, {}, QPoint(main->ControlToolbar->width() - 3, 5));
    EXPECT_EQ(offered, QStringList{"&Choose Buttons"});
    EXPECT_EQ(chooser, 1);

    // "Toolbar" twice: hidden, then shown, the buttons untouched.
    QAction *first = main->ControlToolbar->actions().value(0);
    main->menuItem("mnuToolbar")->trigger();
    EXPECT_FALSE(main->ControlToolbar->isVisible());
    EXPECT_FALSE(main->menuItem("mnuToolbar")->isChecked());
    main->menuItem("mnuToolbar")->trigger();
    EXPECT_TRUE(main->ControlToolbar->isVisible());
    EXPECT_TRUE(ToolbarOn);
    // The same QAction pointer is still first, so hiding and showing changed only the visibility
    // and did not rebuild the buttons.
    EXPECT_EQ(main->ControlToolbar->actions().value(0), first);

    // A click on the status bar asks a long run to stop.
    QTest::mouseClick(main->ControlStatusBar, Qt::LeftButton);
    EXPECT_TRUE(AbortRequested);
}

TEST_F(MainWindowTest, ShutDownUnloadsTheOtherWindowsBeforeTheExitRoutine)
{
    auto *child = new StandInWindow("frmScenery_Edit");
    // QPointer turns null when the window is deleted, so the test can ask about child after the
    // shut-down without touching freed memory.
    QPointer<StandInWindow> guard(child);
    QStringList openAtExit;
    // Takes the list of open windows at the moment the exit routine is called. A check after the
    // command returned could not tell which of the two came first.
    MainWindow_Services().exitRoutine = [&](QWidget *) {
        for (QWidget *w : OpenWindows_List())
            openAtExit << w->objectName();
    };
    main->show();
    main->mnuFile_MainExit_Click();
    EXPECT_EQ(openAtExit, QStringList{"frmControl"});
    EXPECT_TRUE(ProgramUnloading);
    EXPECT_NE(Registry_GetSetting("Startup", "Window State", ""), "");
    // Seventeen names joined by commas contain 16 commas, so the whole default layout was saved,
    // separators included.
    EXPECT_EQ(Registry_GetSetting("Toolbar", "Buttons", "").count(','), 16);
    // The child has already left the list of open windows, but its object may be deleted only once
    // pending events are handled.
    processEvents();
    EXPECT_FALSE(guard);
}

TEST_F(MainWindowTest, CloseDuringALongRunWaitsForTheRun)
{
    int exits = 0;
    MainWindow_Services().exitRoutine = [&](QWidget *) { ++exits; };
    main->show();
    {
        // The long run lasts as long as this guard, so the closing brace of the block is what ends
        // it.
        BusyGuard busy;
        main->close();
        EXPECT_TRUE(main->isVisible());
        EXPECT_TRUE(AbortRequested);
        // The close request is refused for now but remembered, and that is what lets the window
        // close by itself after the run.
        EXPECT_TRUE(main->closePending());
        EXPECT_EQ(exits, 0) << "the temporary folder is not emptied under a running install";
    }
    QElapsedTimer timer;
    timer.start();
    // The postponed close needs a running event loop, which qWait provides. The limit of 3000 ms
    // turns an exit that never comes into a failed check instead of a hang.
    while (exits == 0 && timer.elapsed() < 3000)
        QTest::qWait(20);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(main->isVisible());
}


// Three children of the list windows' least size, larger than the area,
// where they cannot stand side by side whole: Window > Cascade and Window >
// Tile keep every one inside the area (nothing reached by scrolling, unless
// it is taller than the whole area), at least its least size; Cascade gives
// each a spot of its own, a step from the others; Tile puts them side by
// side from the left edge.
TEST_F(MainWindowTest, CascadeAndTileKeepTheChildrenInsideTheArea)
{
    struct Case
    {
        const char *what;
        QSize size;
        bool toolbar;
    };
    // Room for one child whole, not for three side by side nor for three
    // whole steps of a cascade.
    const QList<Case> cases = {{"a little lower than its design size, without its tool bar", {872, 540}, false},
                               {"its starting size", {872, 571}, true}};
    // At 15 twips per pixel (96 dpi) this is 761 by 459 pixels. One such child fits in a width of
    // 872, but three side by side would need 2283.
    const QSize least = Pixels_FromTwips(QSize(11415, 6885));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        main->Toolbar_Visible_Set(c.toolbar);
        main->show();
        processEvents();
        main->resize(c.size);
        processEvents();
        for (int i = 0; i < 3; ++i) {
            auto *child = new StandInWindow(QStringLiteral("frmChild%1").arg(i));
            child->setMinimumSize(least);
            // Must come before Form_Show, so that the child is shown inside a frame in the area;
            // parentWidget() below is that frame.
            child->setMDIChild(true);
            child->Form_Show();
            // Larger than the area and partly outside it, so the commands have to shrink the
            // children as well as move them.
            child->parentWidget()->setGeometry(40 * i, 30 * i, 1100, 800);
        }
        processEvents();
        QMdiArea *area = main->mdiArea;
        ASSERT_EQ(area->subWindowList().size(), 3);
        for (const bool tile : {false, true}) {
            SCOPED_TRACE(tile ? "tile" : "cascade");
            if (tile)
                main->mnuTile_Click();
            else
                main->mnuCascade_Click();
            processEvents();
            const QRect room(QPoint(0, 0), area->viewport()->size());
            // Guards the premise of the test: in a higher area the children would fit easily and
            // the checks below would prove little.
            ASSERT_LT(room.height(), 700);
            QList<int> lefts;
            QList<QPoint> spots;
            for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
                const QRect at = sub->geometry();
                const QString where = QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                          .arg(at.x())
                                          .arg(at.y())
                                          .arg(at.width())
                                          .arg(at.height())
                                          .arg(room.width())
                                          .arg(room.height());
                if (sub->height() <= room.height()) {
                    EXPECT_TRUE(room.contains(at)) << where.toStdString();
                } else {
                    // A child higher than the area must start at the top, so that its title bar
                    // can be reached, and may run out only at the bottom.
                    EXPECT_TRUE(at.y() == 0 && at.left() >= 0 && at.right() <= room.right()) << where.toStdString();
                }
                EXPECT_GE(sub->width(), least.width());
                EXPECT_GE(sub->height(), least.height());
                lefts.append(sub->x());
                // The distance is the larger of the two offsets. Spots at 0,0 and 20,20 are 20
                // apart and pass; 0,0 and 5,3 are only 5 apart and fail, since one child would
                // nearly cover the other.
                for (const QPoint &other : std::as_const(spots))
                    EXPECT_GE(std::max(std::abs(other.x() - at.x()), std::abs(other.y() - at.y())), 8)
                        << where.toStdString() << " beside " << other.x() << "," << other.y();
                spots.append(at.topLeft());
            }
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
            if (least.height() <= room.height()) {
                EXPECT_FALSE(area->verticalScrollBar()->isVisible());
            }
            if (tile) {
                // Tile may place the children in any order, so the left edges are sorted before
                // they are compared. With a width of 872 and children of at least 761, the edges
                // lie between 0 and 111: the children overlap, but no two may start at the same
                // place.
                std::sort(lefts.begin(), lefts.end());
                EXPECT_EQ(lefts.first(), 0);
                EXPECT_LT(lefts.at(0), lefts.at(1));
                EXPECT_LT(lefts.at(1), lefts.at(2));
                for (QMdiSubWindow *sub : area->subWindowList())
                    EXPECT_EQ(sub->y(), 0);
            }
        }
        // Deleting a frame deletes the child inside it. The next case counts on an empty area, as
        // it expects exactly three children again.
        for (QMdiSubWindow *sub : area->subWindowList())
            delete sub;
        processEvents();
    }
}

} // namespace

} // namespace tarvo_test_MainWindow
