// The configuration manager window with its presenter and list: the rows
// and their tick, the buttons and menu for the selection, New, Remove and
// Switch To from the window, typed descriptions (saving, a read-only file,
// the questions before a reload and when closing), activation after other
// windows changed data, and the layout at the minimum size.
#include "fixtures/WinePrefixFixture.h"
#include "support/ScriptedMsgBox.h"

#include "common/modWorkArea.h"
#include "maintenance/CControlMgr_lvwFSCFGFiles.h"
#include "maintenance/CFSCFGFilesPresentationMgr.h"
#include "maintenance/CFSCFGManager.h"
#include "maintenance/frmFSCFGManager.h"
#include "platform/Registry.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CProcessQueue.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormsByName.h"
#include "ui/modStatusBar.h"

#include <QAction>
#include <QDateTime>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>

namespace tarvo_test_frmFSCFGManager {

using Fx = WinePrefixFixture;

// The bytes FSX.cfg starts with. Tests compare against them exactly to prove that a refused or
// cancelled command wrote nothing. The indent before HideMenuNormal matters too: a save rewrites
// the line without it, as the typed description test expects.
const QByteArray PrimaryText = "[Main]\r\n   HideMenuNormal=0\r\n[USERINTERFACE]\r\nSITUATION=FLIGHTS\\OTHER\\FLTSIM\r\n";

// Every test gets its own simulator folder, settings folder and main window. A test calls open(),
// acts through select(), type(), menu() or a real mouse click, lets drain() run the queued work,
// and then reads the list, the status bar, the message boxes or the files on disk.
class FSCFGWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fx.isValid());
        ASSERT_TRUE(settings.isValid());
        // Settings go to a folder inside the temporary directory, so nothing carries over from one
        // test to the next. The fields are reset only after the folder is set.
        Registry_Folder_Set(settings.filePath(QStringLiteral("config")));
        Registry_WineSystemHive_Set(settings.filePath(QStringLiteral("none.reg")));
        Settings_Fields_Reset();
        // A fixed work area keeps the window layout independent of the screen the tests run on.
        Screen_WorkArea_Set(true, 19200, 14400);
        glngFormLeftOffset = 30;
        glngFormRightOffset = 175;
        main.resize(900, 700);
        bar = new QStatusBar(&main);
        bar->setObjectName(QStringLiteral("ControlStatusBar"));
        main.setStatusBar(bar);
        StatusBar_Panels_Setup(bar);
        // The lambda holds this fixture's address, so TearDown has to uninstall it before the main
        // window goes away.
        MainWindow_Install([this] { return static_cast<QWidget *>(&main); });
        FlightSimulator_RunningProbe_Set([] { return false; });
        ASSERT_TRUE(Fx::writeFile(fx.fsxCfgPath(), PrimaryText));
        // Both alternates differ from the primary in HideMenuNormal, so a switch shows in the
        // file's bytes. Only Night.cfg carries a description.
        ASSERT_TRUE(Fx::writeFile(fx.simulatorFolder() + "Night.cfg",
                                  "[Main]\r\nHideMenuNormal=1\r\n[TV_FILE_DETAILS]\r\nDescription=Night flying\r\n"));
        ASSERT_TRUE(Fx::writeFile(fx.simulatorFolder() + "Winter.cfg", "[Main]\r\nHideMenuNormal=1\r\n"));
    }

    // The window is deleted first, while the main window, status bar and settings folder it may
    // use still exist. Only then are the hooks and folders put back. Deleting is harmless when a
    // test has already closed the window, because the pointer is null by then.
    void TearDown() override
    {
        frmContextMenus::PopupRunner_Install(nullptr);
        CFormBase::ModalRunner_Install(nullptr);
        delete window.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FlightSimulator_RunningProbe_Set(nullptr);
        MainWindow_Install(nullptr);
        Screen_WorkArea_Reset();
        Settings_Fields_Reset();
        Registry_Folder_Set(QString());
        Registry_WineSystemHive_Set(QString());
    }

    // Builds the window by its form name, shows it, and runs the work queued while opening. A test
    // may call it again after close(); the pointer then follows the new window.
    frmFSCFGManager *open()
    {
        frmFSCFGManager_Register();
        window = qobject_cast<frmFSCFGManager *>(Forms_Create(QStringLiteral("frmFSCFGManager")));
        EXPECT_TRUE(window);
        window->Form_Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        drain();
        return window;
    }
    // Runs the window's queued commands by hand instead of waiting for a timer. The limit of 50
    // ticks keeps a queue that refills itself from hanging the test. Without a window there is
    // nothing to run.
    void drain()
    {
        if (!window)
            return;
        CProcessQueue *queue = window->ProcessQueue();
        for (int i = 0; i < 50 && !queue->queue().isEmpty(); ++i)
            queue->tick();
    }
    CFSCFGFilesPresentationMgr &presenter() const { return *window->Presenter(); }
    CControlMgr_lvwFSCFGFiles &manager() const { return *presenter().CControlMgr_lvwFSCFGFiles; }
    ListView &list() const { return *window->lvwFSCFGFiles; }
    QString primary() const { return StatusBar_Panel(bar, QStringLiteral("Primary"))->text(); }
    // Finds a row by its exact, case-sensitive file name and gives -1 when it is not listed. Look
    // the row up again after anything that sorts or rebuilds the list, since the number is only a
    // position.
    int row(const QString &name) const
    {
        for (int r = 0; r < list().count(); ++r)
            if (list().item(r)->text() == name)
                return r;
        return -1;
    }
    // Lists the rows in display order with the tick as a two-character prefix, for example "x
    // FSX.cfg" and "  Night.cfg". Tests count ticks by filtering on "x ", which works as long as
    // no file name contains that text itself.
    QStringList rows() const
    {
        QStringList names;
        for (int r = 0; r < list().count(); ++r)
            names << (list().item(r)->checked() ? "x " : "  ") + list().item(r)->text();
        return names;
    }
    // Stands in for the user's click: it sets the selected rows, then calls the click handler
    // directly and runs what that queued. An empty list of names clears the selection.
    void select(const QStringList &names)
    {
        QList<int> picked;
        for (const QString &name : names)
            picked.append(row(name));
        list().setSelectedRows(picked);
        manager().mlvwFSCFGFiles_Click();
        drain();
    }
    // Replaces the whole description, as opposed to adding to it, and then runs whatever the
    // change queued.
    void type(const QString &text)
    {
        window->txtFSCFGFileDescription->setPlainText(text);
        drain();
    }
    // The buttons that are enabled, by caption.
    QStringList enabledButtons() const
    {
        QStringList names;
        // This order decides the order of the result, so the expected lists in the tests must
        // follow it. The Rebuild button is not included and has to be checked separately.
        for (QPushButton *b : {window->cmdSwitchTo, window->cmdUseOnce, window->cmdAdd, window->cmdDelete,
                               window->cmdRename, window->cmdOpen, window->cmdSave})
            if (b->isEnabled())
                names << b->text();
        return names;
    }
    // Opens the list's menu and records its entries ("!" before a disabled one).
    QStringList menu()
    {
        QStringList entries;
        // The runner takes the place of showing the menu, which would wait for a user. Returning
        // null means that no entry was chosen, so recording the menu carries out no command.
        frmContextMenus::PopupRunner_Install([&entries](QMenu *m) -> QAction * {
            for (QAction *a : m->actions())
                if (!a->isSeparator())
                    entries << (a->isEnabled() ? QString() : QStringLiteral("!")) + a->text();
            return nullptr;
        });
        int key = Qt::Key_F4;
        manager().KeyDown(key, 0);
        // The runner refers to the local list of entries, so it must be gone before this method
        // returns.
        frmContextMenus::PopupRunner_Install(nullptr);
        return entries;
    }
    // Closes through the OK button, then carries out deferred deletion, which would otherwise wait
    // for the event loop. Afterwards the window pointer is null if the close went through and
    // still set if it was refused; tests rely on both.
    void close()
    {
        window->cmdOK_Click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Members are destroyed in reverse order, so the main window goes before the settings and
    // simulator folders.
    WinePrefixFixture fx;
    QTemporaryDir settings;
    ScriptedMsgBox boxes;
    QMainWindow main;
    QStatusBar *bar = nullptr;
    // A QPointer turns null by itself when the window is deleted, which is how close(), drain()
    // and TearDown can tell whether it still exists.
    QPointer<frmFSCFGManager> window;
};

TEST_F(FSCFGWindowTest, OpensWithThePrimaryFirstAndTickedAndItsDescription)
{
    open();
    EXPECT_EQ(window->windowTitle(), "FS Configuration Manager");
    EXPECT_EQ(window->lblHeader->text(), "Change the active configuration file or manage alternate configuration files.");
    ASSERT_EQ(list().count(), 3);
    // Only the primary's position is fixed here; the two alternates may follow in either order.
    EXPECT_EQ(rows().first(), "x FSX.cfg");
    EXPECT_TRUE(rows().contains("  Night.cfg"));
    EXPECT_TRUE(rows().contains("  Winter.cfg"));
    EXPECT_FALSE(window->cmdSave->isEnabled());

    // Filling the box from a file must not count as typing, or merely selecting a row would enable
    // Save and raise the save question later.
    select({"Night.cfg"});
    EXPECT_EQ(window->txtFSCFGFileDescription->toPlainText(), "Night flying");
    EXPECT_FALSE(presenter().boolEditableDataWasChanged);
    EXPECT_FALSE(window->cmdSave->isEnabled());
}

TEST_F(FSCFGWindowTest, ButtonsAndMenuFollowTheSelection)
{
    open();
    // Switch To, Use Once and Rename work on exactly one file, so two selected rows disable them
    // while Remove and Open stay available. Save is missing from all the lists below because
    // nothing was typed.
    select({"Night.cfg", "Winter.cfg"});
    EXPECT_EQ(enabledButtons(), QStringList({"&New", "R&emove", "&Open"}));
    EXPECT_TRUE(window->cmdRebuild->isEnabled());
    const QStringList two = menu();
    for (const char *entry : {"!&Switch To", "!&Use Once", "&New", "R&emove", "!&Rename", "&Open", "E&xplore Folder",
                              "Report"})
        EXPECT_TRUE(two.contains(entry)) << entry << " in " << two.join('|').toStdString();

    select({"Night.cfg"});
    EXPECT_EQ(enabledButtons(), QStringList({"&Switch To", "&Use Once", "&New", "R&emove", "&Rename", "&Open"}));

    select({});
    EXPECT_EQ(enabledButtons(), QStringList({"&New"}));
    const QStringList none = menu();
    for (const char *entry : {"!R&emove", "!&Open", "!E&xplore Folder", "&New", "Report"})
        EXPECT_TRUE(none.contains(entry)) << entry << " in " << none.join('|').toStdString();
}

TEST_F(FSCFGWindowTest, NewTwiceAddsNumberedCopiesAndSaysSo)
{
    open();
    QTest::mouseClick(window->cmdAdd, Qt::LeftButton);
    drain();
    EXPECT_EQ(primary(), "'New FS configuration file.cfg' was created.");
    // The plain name is taken by now, so the second copy gets "(1)". With the three files from
    // SetUp that makes five rows.
    QTest::mouseClick(window->cmdAdd, Qt::LeftButton);
    drain();
    EXPECT_EQ(primary(), "'New FS configuration file (1).cfg' was created.");
    EXPECT_EQ(list().count(), 5);
    EXPECT_EQ(rows().first(), "x FSX.cfg");
    EXPECT_GE(row("New FS configuration file (1).cfg"), 0);
}

TEST_F(FSCFGWindowTest, TheSelectedFileStaysSelectedWhenTheListIsNumberedAnew)
{
    // Winter.cfg gets a description of its own, so the text box can show which file is really
    // selected after the rows have moved.
    ASSERT_TRUE(Fx::writeFile(fx.simulatorFolder() + "Winter.cfg",
                              "[Main]\r\nHideMenuNormal=1\r\n[TV_FILE_DETAILS]\r\nDescription=Snow\r\n"));
    open();
    select({"Winter.cfg"});
    // The new copy is listed before Night.cfg and Winter.cfg.
    QTest::mouseClick(window->cmdAdd, Qt::LeftButton);
    drain();
    ASSERT_EQ(list().count(), 4);
    ASSERT_EQ(list().selectedRows(), QList<int>({row("Winter.cfg")}));
    EXPECT_EQ(window->txtFSCFGFileDescription->toPlainText(), "Snow");

    // The tick still finds its file by the row, whatever the rows' order.
    manager().ColumnClick(QStringLiteral("Name"));
    // The second click on the same column reverses the order, so the rows no longer stand in the
    // order in which the files were listed.
    manager().ColumnClick(QStringLiteral("Name"));
    ListItem *item = list().item(row("Night.cfg"));
    // The box is ticked before the signal is sent, because the handler is meant to find the item
    // already changed, as after a user's click.
    item->setChecked(true);
    boxes.plan(vbYes);
    emit list().itemCheck(item);
    drain();
    EXPECT_EQ(boxes.last().prompt, "Are you sure you want to switch to 'Night.cfg'? The default configuration file, "
                                   "'FSX.cfg', will be overwritten.");
    EXPECT_TRUE(list().item(row("FSX.cfg"))->checked());
    EXPECT_EQ(rows().filter("x ").size(), 1);
}

TEST_F(FSCFGWindowTest, TickingAnAlternativeIsSwitchToAndTheTickReturnsToThePrimary)
{
    open();
    // Read before any switch, so the comparison at the end proves that FSX.cfg received the bytes
    // Night.cfg had at the start.
    const QByteArray night = Fx::readFile(fx.simulatorFolder() + "Night.cfg");
    // No comes first because Yes overwrites the primary. After either answer the tick must be back
    // on FSX.cfg alone, since the tick marks the primary file's name and not the file last chosen.
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer);
        ListItem *item = list().item(row("Night.cfg"));
        item->setChecked(true);
        boxes.plan(answer);
        emit list().itemCheck(item);
        drain();
        EXPECT_EQ(boxes.last().title, "Confirm New Configuration");
        EXPECT_EQ(rows().first(), "x FSX.cfg");
        EXPECT_EQ(rows().filter("x ").size(), 1);
    }
    EXPECT_EQ(Fx::readFile(fx.fsxCfgPath()), night);
    EXPECT_EQ(primary(), "'Night.cfg' was copied to 'FSX.cfg' and is now the primary configuration file.");
}

TEST_F(FSCFGWindowTest, TheDeleteKeyOnThePrimaryIsRefusedAndRemoveRebuilds)
{
    open();
    select({"FSX.cfg"});
    // Refusing the primary shows only a status bar message, so no answer is planned for this step.
    // Removing an alternate further down does ask, and takes Yes.
    int key = Qt::Key_Delete;
    manager().KeyDown(key, 0);
    drain();
    EXPECT_EQ(primary(), "Removing the primary configuration file is not allowed.");
    EXPECT_EQ(list().count(), 3);

    select({"Winter.cfg"});
    boxes.plan(vbYes);
    QTest::mouseClick(window->cmdDelete, Qt::LeftButton);
    drain();
    EXPECT_EQ(primary(), "The file 'Winter.cfg' was removed.");
    EXPECT_EQ(list().count(), 2);
    EXPECT_EQ(row("Winter.cfg"), -1);
}

TEST_F(FSCFGWindowTest, TypedDescriptionsAreSavedOnceForEveryFile)
{
    open();
    // The text is typed for FSX.cfg, but the selection then moves to the other two files before
    // saving. The description must be kept per file for the save to reach one that is no longer
    // selected.
    select({"FSX.cfg"});
    type("Winter setup");
    EXPECT_TRUE(presenter().boolEditableDataWasChanged);
    EXPECT_TRUE(window->cmdSave->isEnabled());
    // Save writes every listed file whatever the selection, without asking.
    select({"Night.cfg", "Winter.cfg"});
    const int asked = boxes.count();
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    drain();
    EXPECT_EQ(boxes.count(), asked);
    EXPECT_EQ(primary(), "Changes were saved.");
    EXPECT_FALSE(window->cmdSave->isEnabled());
    // The description section is put in front of the existing ones, whose order and values stay
    // the same; only the indent before HideMenuNormal is lost.
    EXPECT_EQ(Fx::readFile(fx.fsxCfgPath()),
              "[TV_FILE_DETAILS]\r\nDescription=Winter setup\r\n[Main]\r\nHideMenuNormal=0\r\n[USERINTERFACE]\r\n"
              "SITUATION=FLIGHTS\\OTHER\\FLTSIM\r\n");
    EXPECT_TRUE(Fx::readFile(fx.simulatorFolder() + "Night.cfg").contains("Description=Night flying\r\n"));
}

TEST_F(FSCFGWindowTest, AReadOnlyPrimaryKeepsTheDescriptionsUnsaved)
{
    open();
    select({"FSX.cfg"});
    type("Summer");
    ASSERT_EQ(chmod(QFile::encodeName(Fx::hostPath(fx.fsxCfgPath())).constData(), 0444), 0);
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    drain();
    // The message names the path as the configuration manager reports it, not the host path that
    // chmod needs.
    const QString path = CFSCFGManager().GetPrimaryFSCFGFilespec();
    EXPECT_EQ(primary(), "Could not update CFG file: '" + path + "'.");
    // A failed save must leave Save enabled and the changed flag set, otherwise the typed text
    // could be lost at closing without a question.
    EXPECT_TRUE(window->cmdSave->isEnabled());
    EXPECT_TRUE(presenter().boolEditableDataWasChanged);
    EXPECT_EQ(Fx::readFile(fx.fsxCfgPath()), PrimaryText);

    // Closing asks; Yes cannot save, so the window and the text stay.
    boxes.plan(vbYes);
    close();
    ASSERT_TRUE(window);
    EXPECT_EQ(boxes.last().title, "Save Changes?");
    EXPECT_EQ(window->txtFSCFGFileDescription->toPlainText(), "Summer");
}

TEST_F(FSCFGWindowTest, CommandsThatListAgainAskAboutTypedDescriptionsFirst)
{
    open();
    select({"FSX.cfg"});
    type("Winter setup");

    // F5: Cancel leaves everything as it was.
    boxes.plan(vbCancel);
    window->txtFSCFGFileDescription->setFocus();
    // The key goes to the text box and not to the list, so F5 has to work while the user is
    // typing.
    QTest::keyClick(window->txtFSCFGFileDescription, Qt::Key_F5);
    drain();
    EXPECT_EQ(boxes.last().prompt, "Would you like to save the changes you made to the configuration?");
    EXPECT_EQ(boxes.last().title, "Save Changes?");
    EXPECT_TRUE(presenter().boolEditableDataWasChanged);
    EXPECT_EQ(window->txtFSCFGFileDescription->toPlainText(), "Winter setup");

    // New: Cancel creates nothing.
    boxes.plan(vbCancel);
    QTest::mouseClick(window->cmdAdd, Qt::LeftButton);
    drain();
    EXPECT_EQ(list().count(), 3);
    EXPECT_FALSE(QFile::exists(Fx::hostPath(fx.simulatorFolder() + "New FS configuration file.cfg")));

    // The tick: Cancel keeps the tick on the primary and switches nothing.
    ListItem *item = list().item(row("Night.cfg"));
    item->setChecked(true);
    // Counted before the tick so that exactly one more box can be demanded. Cancel at the save
    // question ends the command, and the question about switching is never reached.
    const int asked = boxes.count();
    boxes.plan(vbCancel);
    emit list().itemCheck(item);
    drain();
    EXPECT_EQ(boxes.count(), asked + 1);
    EXPECT_EQ(rows().filter("x ").size(), 1);
    EXPECT_EQ(Fx::readFile(fx.fsxCfgPath()), PrimaryText);
    EXPECT_TRUE(presenter().boolEditableDataWasChanged);

    // F5 with Yes saves, then lists again.
    boxes.plan(vbYes);
    window->txtFSCFGFileDescription->setFocus();
    QTest::keyClick(window->txtFSCFGFileDescription, Qt::Key_F5);
    drain();
    EXPECT_FALSE(presenter().boolEditableDataWasChanged);
    EXPECT_TRUE(Fx::readFile(fx.fsxCfgPath()).startsWith("[TV_FILE_DETAILS]\r\nDescription=Winter setup\r\n"));
}

TEST_F(FSCFGWindowTest, ActivationAtLevelTenRebuildsOnceAndAsksOnce)
{
    open();
    ASSERT_TRUE(Fx::writeFile(fx.simulatorFolder() + "Spring.cfg", "[Main]\r\nHideMenuNormal=1\r\n"));
    // Spring.cfg is already on disk, but a Tag of 30 does not make activation rebuild the list, so
    // it still shows three files.
    window->Tag = QStringLiteral("30");
    // The activation event is sent straight to the window, so the test does not depend on the
    // desktop really changing the active window.
    QEvent other(QEvent::WindowActivate);
    QApplication::sendEvent(window, &other);
    drain();
    EXPECT_EQ(list().count(), 3);

    select({"FSX.cfg"});
    type("Winter setup");
    window->Tag = QStringLiteral("10");
    boxes.plan(vbCancel);
    QEvent first(QEvent::WindowActivate);
    QApplication::sendEvent(window, &first);
    drain();
    EXPECT_EQ(list().count(), 3);
    // The Tag is cleared even though the user cancelled. Without that, every later activation
    // would ask the same question again, which the second event below checks.
    EXPECT_EQ(window->Tag, "");
    EXPECT_EQ(window->txtFSCFGFileDescription->toPlainText(), "Winter setup");
    const int asked = boxes.count();
    QEvent again(QEvent::WindowActivate);
    QApplication::sendEvent(window, &again);
    drain();
    EXPECT_EQ(boxes.count(), asked);

    // Clearing the flag by hand removes the reason to ask, so this activation rebuilds at once and
    // Spring.cfg becomes the fourth row.
    presenter().boolEditableDataWasChanged = false;
    window->Tag = QStringLiteral("10");
    QEvent last(QEvent::WindowActivate);
    QApplication::sendEvent(window, &last);
    drain();
    EXPECT_EQ(list().count(), 4);
}

TEST_F(FSCFGWindowTest, AtTheMinimumSizeNothingOverlapsOrLeavesTheWindow)
{
    open();
    // Qt holds a resize to the widget's minimum size, so asking for 1 by 1 gives the smallest
    // window a user can reach.
    window->resize(1, 1);
    QApplication::processEvents();
    window->Form_Resize_FinalPositions();
    const QRect inside = window->rect();
    // Converts each widget's area to window coordinates, so that widgets with different parents
    // can be compared.
    const auto inWindow = [&](QWidget *w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    for (QWidget *w : std::initializer_list<QWidget *>{window->lvwFSCFGFiles, window->txtFSCFGFileDescription,
                                                       window->cmdSwitchTo, window->cmdOpen, window->cmdHelp,
                                                       window->cmdSave, window->cmdOK, window->lblDescriptionHeader})
        EXPECT_TRUE(inside.contains(inWindow(w))) << w->objectName().toStdString();
    // QRect counts the last pixel as inside: a widget at x 100 that is 50 wide has right() 149.
    // Strictly less therefore lets a neighbour start at 150 but not share a pixel column.
    EXPECT_LT(inWindow(window->lvwFSCFGFiles).right(), inWindow(window->cmdSwitchTo).left());
    EXPECT_LT(inWindow(window->txtFSCFGFileDescription).bottom(), inWindow(window->cmdHelp).top());
    EXPECT_LT(inWindow(window->cmdSave).right(), inWindow(window->cmdOK).left());
    EXPECT_LT(inWindow(window->cmdOpen).bottom(), inWindow(window->cmdOK).top());
    // The header reads whole: its lines within its width, above the list.
    QLabel *header = window->lblHeader;
    // A wrapped label needs more height the narrower it is, so its height is asked for at the
    // present width. An unwrapped one must instead fit its full text in one width, which the next
    // check covers.
    const int text = header->wordWrap() ? header->heightForWidth(header->width()) : header->sizeHint().height();
    EXPECT_TRUE(header->wordWrap() || header->sizeHint().width() <= header->width());
    EXPECT_TRUE(inside.contains(inWindow(header)));
    EXPECT_GE(header->height(), text);
    EXPECT_LE(header->y() + text, inWindow(window->lvwFSCFGFiles).top());
}

TEST_F(FSCFGWindowTest, DamagedOrUnreadablePrimaryFilesListNothing)
{
    // Bytes that are no configuration file: nothing to list, nothing to say.
    static const char garbage[] = "\x01\x02\xff\xfe garbage\x00\x00";
    // The length is passed explicitly because the text contains zero bytes, at which a plain C
    // string would end. Subtracting 1 drops only the closing terminator: 15 bytes in the array, 14
    // in the file.
    ASSERT_TRUE(Fx::writeFile(fx.fsxCfgPath(), QByteArray(garbage, sizeof garbage - 1)));
    open();
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(primary(), "");
    EXPECT_EQ(enabledButtons(), QStringList({"&New"}));
    EXPECT_FALSE(window->txtFSCFGFileDescription->isEnabled());
    // New stays enabled without a primary file, but clicking it must not create a copy.
    QTest::mouseClick(window->cmdAdd, Qt::LeftButton);
    drain();
    EXPECT_FALSE(QFile::exists(Fx::hostPath(fx.simulatorFolder() + "New FS configuration file.cfg")));
    close();

    // A named pipe in the primary file's place is never read (it would block).
    const QString host = Fx::hostPath(fx.fsxCfgPath());
    // mkfifo fails if the path already exists, so the damaged file has to go first.
    ASSERT_TRUE(QFile::remove(host));
    ASSERT_EQ(mkfifo(QFile::encodeName(host).constData(), 0644), 0);
    open();
    EXPECT_EQ(list().count(), 0);
    // Unlike the damaged file, which leaves the status bar empty, a primary that cannot be read is
    // reported.
    EXPECT_EQ(primary(), "Could not retrieve any configuration files.");
}

TEST_F(FSCFGWindowTest, TheDateColumnSortsByTheTimeNotTheText)
{
    // Text order and time order differ in every date form.
    const QList<QPair<QString, QDateTime>> times = {
        {fx.fsxCfgPath(), QDateTime(QDate(2024, 12, 30), QTime(9, 0))},
        {fx.simulatorFolder() + "Night.cfg", QDateTime(QDate(2025, 1, 2), QTime(9, 0))},
        {fx.simulatorFolder() + "Winter.cfg", QDateTime(QDate(2024, 2, 10), QTime(9, 0))},
    };
    // The times are set before the window opens so that its first listing already shows them.
    // setFileTime needs the file to be open.
    for (const auto &[path, time] : times) {
        QFile file(Fx::hostPath(path));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    open();
    manager().ColumnClick(QStringLiteral("Date"));
    // Written month first, the dates would sort as text to 1/2/2025, 12/30/2024, 2/10/2024, which
    // is Night, FSX, Winter. By time it is the reverse. The primary gets no fixed first place once
    // a column is sorted.
    EXPECT_EQ(rows(), QStringList({"  Winter.cfg", "x FSX.cfg", "  Night.cfg"}));
}

TEST_F(FSCFGWindowTest, ClosingKeepsTheListSettingsForTheNextWindow)
{
    open();
    manager().ColumnClick(QStringLiteral("Name"));
    manager().ColumnClick(QStringLiteral("Name"));
    close();
    ASSERT_FALSE(window);
    const auto setting = [](const char *value) {
        // The default is a text no setting would hold, so a value that was never written differs
        // from one stored as empty.
        return Registry_GetSetting(QStringLiteral("Manage FS Configuration Files"), QString::fromLatin1(value),
                                   QStringLiteral("<missing>"));
    };
    EXPECT_EQ(setting("Sort By"), "Name");
    EXPECT_EQ(setting("Sort Descending"), "True");
    EXPECT_EQ(setting("Current Columns"), "Name,Date,Order");
    EXPECT_EQ(setting("View Type"), "Details");

    open();
    // The new window applies the stored descending order by itself, without a click, which puts
    // the primary last.
    EXPECT_EQ(rows(), QStringList({"  Winter.cfg", "  Night.cfg", "x FSX.cfg"}));
}

} // namespace tarvo_test_frmFSCFGManager
