// The Edit Scenery window: opening on a missing or damaged library, closing
// with unsaved edits, the saved list settings, activation after other
// windows changed data, reloads that keep the selected area, the window's
// keys and the layout at the minimum size.
#include "SceneryEditTestSupport.h"

#include "common/modTwips.h"
#include "platform/Registry.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "support/ChildProcess.h"
#include "startup/modRegistry_Manipulation.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/modFormGeometry.h"
#include "ui/modImages.h"
#include "ui/PictureLabel.h"
#include "ui/modListView.h"
#include "support/WidgetGeometry.h"

#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>

#include <sys/stat.h>

namespace tarvo_test_frmScenery_Edit {

using SceneryWindowTest = SceneryEditTest;

// The default "<missing>" tells a value that was not saved from one that was saved empty.
QString setting(const QString &value)
{
    return Registry_GetSetting(QStringLiteral("Edit Scenery"), value, QStringLiteral("<missing>"));
}

// Delivers the activation event directly and at once, so the tests do not depend on a window
// manager to switch windows.
void activate(QWidget *window)
{
    QEvent event(QEvent::WindowActivate);
    QApplication::sendEvent(window, &event);
}

// Without a library there is nothing to edit: the window turns to the World page, shows its notice
// in red, and keeps adding, the list and Save disabled.
TEST_F(SceneryWindowTest, MissingLibraryShowsTheWorldPageTheNoticeAndTheLoadError)
{
    // Removed before the window is made, because the window looks for the library while it opens.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(fx.sceneryCfgPath())));
    frmScenery_Edit_Register();
    window = qobject_cast<frmScenery_Edit *>(Forms_Create(QStringLiteral("frmScenery_Edit")));
    ASSERT_TRUE(window);
    window->Form_Show();
    // Runs the work the window queued while opening; the status text and the empty queue are
    // checked after it.
    drain();

    const QString path = presenter().CSceneryMgr->CSceneryCfgMgr->sSceneryConfigurationFile();
    EXPECT_EQ(window->windowTitle(), "Edit Scenery - " + path);
    EXPECT_EQ(window->tabstripScenery->currentIndex(), 1);
    EXPECT_EQ(window->tabstripScenery->tabText(1), "World");
    EXPECT_TRUE(window->frameGlobal->isVisible());
    EXPECT_FALSE(window->frameConfiguration->isVisible());
    EXPECT_EQ(window->txtSceneryFile->text(), "(Scenery configuration file was not found or is not valid.)");
    EXPECT_EQ(window->txtSceneryFile->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_FALSE(window->cmdAddArea->isEnabled());
    EXPECT_FALSE(window->lvwScenery->isEnabled());
    EXPECT_FALSE(window->cmdSave->isEnabled());
    EXPECT_EQ(list().count(), 0);
    EXPECT_TRUE(window->ProcessQueue()->queue().isEmpty());
    EXPECT_EQ(primary(), "Could not load scenery information from the scenery configuration file.");
}

// A file that cannot be read as a library must survive even when the user answers Yes to saving,
// since writing the empty list would destroy what was there.
TEST_F(SceneryWindowTest, DamagedLibraryShowsTheLoadErrorAndIsNeverSavedOver)
{
    static const char raw[] = "\x01\x02 not a scenery library \xff\xfe\x00 garbage";
    // The length is given because the text holds a zero byte, where a plain C string would end.
    // The 1 taken off is the closing zero that the compiler adds.
    const QByteArray damaged(raw, sizeof raw - 1);
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.sceneryCfgPath(), damaged));
    open();
    EXPECT_EQ(primary(), "Could not load scenery information from the scenery configuration file.");
    EXPECT_EQ(list().count(), 0);

    // Even with an edit marked, Save writes nothing and closing stays open.
    presenter().Scenery_EditableDataWasChanged();
    ASSERT_TRUE(presenter().boolEditableDataWasChanged);
    boxes.plan(vbYes);
    QTest::mouseClick(window->cmdOK, Qt::LeftButton);
    // Had the window closed, this would delete it and window would turn null, so the next line
    // really tests that it stayed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(boxes.calls().first().title, "Save Changes?");
    EXPECT_EQ(WinePrefixFixture::readFile(fx.sceneryCfgPath()), damaged);
    drain();
    EXPECT_EQ(primary(), "Could not save scenery information to the scenery configuration file.");
}

// A named pipe in the library's place is never read (it would block the
// window): the window opens on the load error.
TEST_F(SceneryWindowTest, PipeInTheLibrarysPlaceShowsTheLoadError)
{
    const QString host = WinePrefixFixture::hostPath(fx.sceneryCfgPath());
    // mkfifo() fails if the name is taken, so the ordinary file has to go first.
    ASSERT_TRUE(QFile::remove(host));
    // Opening a pipe for reading waits for a writer, and there is none here, so a window that
    // tried it would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(QFile::encodeName(host).constData(), 0644), 0);
    open();
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(primary(), "Could not load scenery information from the scenery configuration file.");
}

// A full disk: Save says it did not write and the library keeps its bytes.
TEST_F(SceneryWindowTest, SaveOnAFullDiskKeepsTheLibraryAsItWas)
{
    write(areas(3));
    open();
    ListItem *item = nullptr;
    // Searched by title because the rows do not have to stand in the order of the file.
    for (int row = 0; row < list().count(); ++row)
        if (list().item(row)->text() == "Area 2")
            item = list().item(row);
    ASSERT_TRUE(item);
    item->setChecked(false);
    // The row is changed by the test, so the signal a user's click would send is emitted by hand;
    // it is what makes the presenter mark the edit.
    emit list().itemCheck(item);
    ASSERT_TRUE(presenter().boolEditableDataWasChanged);
    const QByteArray before = WinePrefixFixture::readFile(fx.sceneryCfgPath());
    ChildProcessLimits full;
    // A limit of 100 bytes on file size makes the write fail partway, as a full disk would. It is
    // applied to a child process, so the test itself can go on writing files.
    full.fileSizeLimit = 100;
    boxes.plan(vbCancel); // whatever the error reporter asks
    // The child's answer comes back as a number: 1 if Save() claimed success, 0 if it reported
    // failure.
    const int saved = ChildProcess_Run(full, [&] { return presenter().Save() ? 1 : 0; });
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(WinePrefixFixture::readFile(fx.sceneryCfgPath()), before);
}

// Goes through the three answers in turn. Cancel keeps the window and the edit, No closes and
// drops the edit, and Yes closes and writes it.
TEST_F(SceneryWindowTest, ClosingAsksForUnsavedEditsAndWritesOnlyOnYes)
{
    write(areas(3));
    const QByteArray before = WinePrefixFixture::readFile(fx.sceneryCfgPath());
    open();
    ListItem *item = list().item(0); // Area 3, the top one
    item->setChecked(false);
    emit list().itemCheck(item);

    boxes.plan(vbCancel);
    window->cmdOK_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window);
    EXPECT_TRUE(presenter().boolEditableDataWasChanged);
    EXPECT_EQ(boxes.last().prompt, "Would you like to save the changes you made to the scenery configuration?");

    boxes.plan(vbNo);
    window->cmdOK_Click();
    // Sends the pending deletion, so window turns null once the form is really gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_EQ(WinePrefixFixture::readFile(fx.sceneryCfgPath()), before);

    open();
    item = list().item(0);
    item->setChecked(false);
    emit list().itemCheck(item);
    boxes.plan(vbYes);
    window->cmdOK_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    // A separate manager reads the file again, so the result comes from the disk and not from the
    // closed window's data.
    CSceneryCfgMgr saved;
    ASSERT_TRUE(saved.SceneryCfg_Load());
    ASSERT_EQ(saved.colSceneryItems()->Count(), 3);
    // Area 3 alone was unticked, so it must be the one disabled area; the others keep their state.
    for (const CSceneryCfgItemPtr &area : *saved.colSceneryItems())
        EXPECT_EQ(area->boolEnabled, area->sTitle != "Area 3") << area->sTitle.toStdString();
}

// A library with gaps in its layers (numbered 1..N while it is shown), a
// comment and odd spacing, looked through area by area and on both pages:
// closing asks nothing and writes nothing, not even a backup.
TEST_F(SceneryWindowTest, ClosingWithoutAnEditWritesNothing)
{
    for (const char *folder : {"Addon Scenery\\KXYZ\\", "Addon Scenery\\Mine\\"})
        ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.simulatorFolder() + QString::fromLatin1(folder)));
    // Area numbers 4 and 9, layers 7 and 12, spaces around "=", a comment and no line end at the
    // close: a rewrite that tidied even one of these would show in the byte comparison.
    const QByteArray library = "[General]\r\nTitle=FSX World Scenery\r\n\r\n; mine\r\n"
                               "[Area.004]\r\nTitle = KXYZ\r\nLocal = Addon Scenery\\KXYZ\r\nLayer = 7\r\nActive = TRUE\r\n\r\n"
                               "[Area.009]\r\nTitle=Mine\r\nLocal=Addon Scenery\\Mine\r\nLayer=12\r\nActive=FALSE\r\nTexture_ID=2";
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.sceneryCfgPath(), library));
    const QString host = WinePrefixFixture::hostPath(fx.sceneryCfgPath());
    // The time stamp catches a save that happened to write identical bytes.
    const QDateTime written = QFileInfo(host).lastModified();
    open();
    ASSERT_EQ(list().count(), 2);
    // Selecting an area fills the window's boxes, which must not be taken for an edit by the user.
    for (int row = 0; row < list().count(); ++row)
        select({list().item(row)->text()});
    window->tabstripScenery->setCurrentIndex(1);
    window->tabstripScenery->setCurrentIndex(0);
    drain();
    EXPECT_FALSE(presenter().boolEditableDataWasChanged);
    window->cmdOK_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(WinePrefixFixture::readFile(fx.sceneryCfgPath()), library);
    EXPECT_EQ(QFileInfo(host).lastModified(), written);
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(QStringLiteral("C:\\ProgramData\\Microsoft\\FSX\\Scenery.tvb"))));
}

// Changes the sort and opens the search bar in one window, checks what was stored on closing, then
// opens a second window that must come up the same way without a click.
TEST_F(SceneryWindowTest, ClosingSavesTheListSettingsAndTheNextWindowUsesThem)
{
    write(areas(4));
    open();
    manager().ColumnClick(QStringLiteral("Title"));
    // The second click on the same heading turns the sort round to descending, so Area 4 comes
    // first in the next window.
    manager().ColumnClick(QStringLiteral("Title"));
    presenter().CFlipBarPresentationMgr->imageSearchBar_Click();
    window->cmdOK_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(window);

    EXPECT_EQ(setting("Sort By"), "Title");
    EXPECT_EQ(setting("Sort Descending"), "True");
    EXPECT_EQ(setting("Current Columns"), "Title,Priority,Folder Date,Order");
    EXPECT_EQ(setting("Show Icons"), "True");
    EXPECT_EQ(setting("View Type"), "Details");
    EXPECT_EQ(setting("Flip Bar"), "1");

    open();
    EXPECT_TRUE(window->frameSearchBar->isVisible());
    ASSERT_EQ(list().count(), 4);
    EXPECT_EQ(list().item(0)->text(), "Area 4");
    EXPECT_EQ(list().item(3)->text(), "Area 1");
    EXPECT_EQ(manager().ListViewSupport().sColumnHeadings_Sort_Column, "Title");
}

// The window's Tag carries the level of a change made elsewhere, and activation acts on it. Levels
// 10 and 70 reload the list, asking first if there are unsaved edits, while 30 is left alone.
TEST_F(SceneryWindowTest, ActivationRebuildsForLevelsTenAndSeventyAskingOnceForUnsavedEdits)
{
    write(areas(3));
    open();
    struct Case
    {
        const char *level; // "" leaves the window's Tag as it is
        bool edit;         // toggles the top row's box first
        int answer;        // 0: no question expected
        int rows;
        bool changed;      // unsaved edits afterwards
    };
    // Each case first adds an area to the file; a rebuild shows it.
    const QList<Case> cases = {
        {"30", false, 0, 3, false},
        {"10", false, 0, 5, false},
        {"70", true, vbCancel, 5, true}, // the edits stay, the file is not read
        {"", false, 0, 5, true},         // Cancel emptied the level: nothing asked
        {"70", true, vbNo, 8, false},
    };
    // The file gains one area per case, so it holds 4, 5, 6, 7 and 8 areas in turn while the list
    // shows 3, 5, 5, 5 and 8. A count that lags behind means that the file was not read.
    int onDisk = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        write(areas(++onDisk));
        if (c.edit) {
            // The box is flipped rather than set, so it counts as a change even if an earlier case
            // already flipped it.
            ListItem *item = list().item(0);
            item->setChecked(!item->checked());
            emit list().itemCheck(item);
        }
        const int asked = boxes.count();
        if (c.answer)
            boxes.plan(c.answer);
        if (*c.level)
            window->Tag = QString::fromLatin1(c.level);
        activate(window);
        drain();
        EXPECT_EQ(boxes.count(), asked + (c.answer ? 1 : 0));
        EXPECT_EQ(list().count(), c.rows);
        // A level that was handled is emptied, even after Cancel, so the next activation does not
        // ask again. Level 30 stays in place.
        EXPECT_EQ(window->Tag, QString(c.level) == "30" ? "30" : "");
        EXPECT_EQ(presenter().boolEditableDataWasChanged, c.changed);
    }
}

// A reload has to find the selected area again by what it is and not by its key, and the window
// must see its shortcut keys before the text box that has the focus.
TEST_F(SceneryWindowTest, ReloadSelectsTheSameAreaAndTheWindowKeysComeFirst)
{
    write(areas(5));
    open();
    select({"Area 3"});
    ASSERT_EQ(presenter().mCSceneryCfgItem->sTitle, "Area 3");

    // Another program put a new area first: every key moves up by one.
    QList<SceneryEditArea> changed = areas(5);
    changed.prepend({QStringLiteral("Newcomer"), QStringLiteral("Addon Scenery\\Newcomer"), 6, true});
    write(changed);
    window->txtWorldTitle->setFocus();
    // F5 goes to the text box on purpose: the reload must start although the focus is not on the
    // list.
    QTest::keyClick(window->txtWorldTitle, Qt::Key_F5);
    drain();
    ASSERT_EQ(list().count(), 6);
    QStringList selected;
    ASSERT_EQ(manager().Items_Selected_Get(selected), 1);
    EXPECT_EQ(list().item(list().selectedRows().first())->text(), "Area 3");
    // The area's key has gone from 3 to 4, so keeping the old key would have selected a different
    // area.
    EXPECT_EQ(selected, QStringList{"4"});
    EXPECT_EQ(presenter().mCSceneryCfgItem->sTitle, "Area 3");

    // Ctrl+W belongs to the window; a plain W to the box.
    const QString title = window->txtWorldTitle->text();
    QTest::keyClick(window->txtWorldTitle, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(window->txtWorldTitle->text(), title);
    QTest::keyClick(window->txtWorldTitle, Qt::Key_W);
    // The plain key arrives as a lower-case letter at the end of the text, which shows that the
    // earlier Ctrl+W was held back by the window and not by a box that ignores typing.
    EXPECT_EQ(window->txtWorldTitle->text(), title + "w");
}

// Sizes and positions here are in twips, as the form and control helpers use them, so they can be
// compared with the form's width directly.
TEST_F(SceneryWindowTest, LayoutAtTheMinimumSizeWithTheSearchBarClosedAndOpen)
{
    write(areas(10));
    open();
    Form_Width_Put(window, 11415);
    Form_Height_Put(window, 6885);
    QApplication::processEvents();
    // Called after the resize events have run, so the final positions are worked out from the new
    // size.
    window->Form_Resize_FinalPositions();
    EXPECT_EQ(Control_Top_Get(window->lvwScenery), 375);
    EXPECT_GE(Control_Width_Get(window->imageScenery), 3310);
    EXPECT_EQ(Control_Top_Get(window->imageScenery), 375);
    // The picture stands right of the list, the area buttons below both.
    EXPECT_GT(Control_Left_Get(window->imageScenery),
              Control_Left_Get(window->lvwScenery) + Control_Width_Get(window->lvwScenery));
    EXPECT_LE(Control_Left_Get(window->imageScenery) + Control_Width_Get(window->imageScenery), 11415);
    EXPECT_LT(Control_Top_Get(window->lvwScenery) + Control_Height_Get(window->lvwScenery),
              Control_Top_Get(window->cmdMoveUp));
    EXPECT_LT(Control_Top_Get(window->cmdMoveUp) + Control_Height_Get(window->cmdMoveUp),
              Control_Top_Get(window->tabstripScenery));

    presenter().CFlipBarPresentationMgr->imageSearchBar_Click();
    ASSERT_TRUE(window->frameSearchBar->isVisible());
    // With the search bar open the list begins 60 twips below it instead of at its usual top of
    // 375.
    EXPECT_EQ(Control_Top_Get(window->lvwScenery),
              Control_Top_Get(window->frameSearchBar) + Control_Height_Get(window->frameSearchBar) + 60);
    // The lower limit is smaller than the 3310 above, because the open bar leaves less room and
    // the picture may shrink with it.
    EXPECT_GE(Control_Width_Get(window->imageScenery), 2675);
}

TEST_F(SceneryWindowTest, TheFolderAndSceneryFileBoxesEndBeforeTheirButtonsAtAnySize)
{
    write(areas(3));
    open();
    // The minimum size and a much larger one, so that a box with a fixed width would fail at one
    // of them.
    for (const QSize size : {QSize(11415, 6885), QSize(16000, 9000)}) {
        Form_Width_Put(window, size.width());
        Form_Height_Put(window, size.height());
        QApplication::processEvents();
        window->Form_Resize_FinalPositions();
        const std::pair<QWidget *, QWidget *> rows[] = {{window->txtSceneryLocation, window->cmdSceneryLocation},
                                                       {window->txtSceneryFile, window->cmdSceneryFileProperties}};
        for (const auto &[box, button] : rows) {
            // QRect::right() is the last pixel inside the box, so being less than the button's x
            // means that the two do not overlap.
            EXPECT_LT(box->geometry().right(), button->x()) << box->objectName().toStdString() << " " << size.width();
            EXPECT_GT(box->width(), button->width()) << box->objectName().toStdString();
        }
        // Both boxes leave their buttons the same gap.
        EXPECT_EQ(window->cmdSceneryFileProperties->x() - window->txtSceneryFile->geometry().right(),
                  window->cmdSceneryLocation->x() - window->txtSceneryLocation->geometry().right());
    }
}

TEST_F(SceneryWindowTest, AtTheDefaultSizeEveryColumnIsInSightAndAnAreaWithoutPictureSaysSo)
{
    // This local hides the fixture's list(), which is why the checks below write this->list().
    QList<SceneryEditArea> list = areas(4);
    // A title too long for its column has to be cut there instead of pushing the other columns out
    // of sight.
    list[1].title = QStringLiteral("Pacific Northwest Cascade Mountains Photoreal Mesh 38 m Update");
    write(list);
    open();
    QApplication::processEvents();
    for (const char *heading : {"Title", "Priority", "Folder Date"})
        EXPECT_TRUE(Column_RightEdgeVisible(this->list(), QString::fromLatin1(heading))) << heading;

    // No add-on, no picture: the picture's place says so, rather than stand
    // blank beside the list.
    select({list[1].title});
    ASSERT_TRUE(Control_Picture_Get(window->imageScenery).isNull());
    // Looks at what the widget paints, so a notice that was set but not drawn would still fail.
    EXPECT_FALSE(Widget_DrawsNothing(*window->imageScenery));
    auto *place = dynamic_cast<PictureLabel *>(window->imageScenery);
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(place->blankText().startsWith(QStringLiteral("No picture")));

    // A picture is shown in its frame.
    QPixmap picture(40, 30);
    picture.fill(Qt::darkGreen);
    Control_Picture_Set(window->imageScenery, picture);
    EXPECT_FALSE(Widget_DrawsNothing(*window->imageScenery));
}

} // namespace tarvo_test_frmScenery_Edit
