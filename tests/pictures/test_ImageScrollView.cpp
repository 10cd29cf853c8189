// The picture viewer window: what it shows, panning, its placement and save
// folder, and how the program opens it.
#include "PictureTestSupport.h"
#include "fixtures/PictureFixture.h"
#include "fixtures/WinePrefixFixture.h"
#include "support/ScriptedMsgBox.h"

#include "common/modFileCommands.h"
#include "common/modRunners.h"
#include "common/modTwips.h"
#include "common/modWorkArea.h"
#include "pictures/FreeImageIO.h"
#include "pictures/frmImage_ScrollView.h"
#include "platform/Registry.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/frmContextMenus.h"
#include "ui/modCommonDialog.h"
#include "ui/modFileWindows.h"
#include "ui/modFormGeometry.h"
#include "ui/modImages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace tarvo_test_ImageScrollView {

namespace {

// Stands in for the help service and keeps the topic numbers in the order they were asked for.
// Opening the contents is logged as 0, so a test comparing the whole list also notices when the
// contents were shown in place of a topic.
class HelpRecorder : public IHelpService
{
public:
    QList<int> topics;
    void showContents() override { topics << 0; }
    void showTopic(int topic) override { topics << topic; }
};

// Runs the viewer through the program's own entry points while a replaced modal runner lets the
// test act on the window. SetUp points program-wide hooks and settings at the test's own objects,
// so TearDown has to detach them again before the fixture and its members go away.
class ImageScrollViewTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The registry lives in the test's temporary folder, so a remembered window size or save
        // folder lasts from one opening to the next within a test, but not into another test.
        Registry_Folder_Set(dir.filePath(QStringLiteral("config")));
        Registry_WineSystemHive_Set(dir.filePath(QStringLiteral("none.reg")));
        Settings_Fields_Reset();
        fx.setProgramState();
        // A fixed work area in twips keeps window placement independent of the real screen. At 96
        // dpi a pixel is 15 twips, so this is 1280 x 960 pixels.
        Screen_WorkArea_Set(true, 19200, 14400);
        // The layout depends on these offsets, so they are fixed too; the 60 reappears in the
        // width the first test expects for the scroll area.
        glngFormLeftOffset = 30;
        glngFormRightOffset = 60;
        // The earlier service is kept because help is a member of this fixture: TearDown must put
        // the old one back, or the program would hold a pointer to a destroyed object.
        previousHelp = HelpService_Install(&help);
        PictureViewer_Window_Install();
    }
    void TearDown() override
    {
        // The runners are lambdas that capture locals of the tests by reference. Those locals are
        // gone once a test body ends, so the runners must not stay installed.
        CFormBase::ModalRunner_Install(nullptr);
        frmContextMenus::PopupRunner_Install(nullptr);
        CommonDialog_SaveAsRunner_Install(nullptr);
        HelpService_Install(previousHelp);
        // An empty function clears a hook; the type of the argument tells the picture hook from
        // the file hook.
        PictureViewer_Install(PictureViewerFunction());
        PictureViewer_Install(FileViewerFunction());
        Screen_WorkArea_Reset();
        Settings_Fields_Reset();
        Registry_Folder_Set(QString());
        Registry_WineSystemHive_Set(QString());
        QApplication::processEvents();
    }

    // Makes a blue picture with a light line on every twentieth row, starting at row 0; a height
    // of 150 gives lines at rows 0 to 140. The tests compare only sizes, so no expected value
    // depends on the pattern.
    static QPixmap picture(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(60, 120, 200));
        for (int y = 0; y < height; y += 20)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(250, 250, 250));
        return QPixmap::fromImage(image);
    }

    // Opens the viewer as the program does and hands the shown window to body.
    void view(const QPixmap &shown, const std::function<void(frmImage_ScrollView *)> &body)
    {
        // Counts the windows opened. The expectations in body run only inside the runner, so
        // without the check for exactly one a viewer that never appeared would let the test pass.
        int opened = 0;
        CFormBase::ModalRunner_Install([&](CFormBase *window) {
            auto *viewer = qobject_cast<frmImage_ScrollView *>(window);
            // In a lambda this leaves only the lambda: opened stays 0 and body is skipped, so the
            // count check at the end fails as well.
            ASSERT_NE(viewer, nullptr);
            ++opened;
            window->show();
            // Lets the pending show and layout events run first, so that body reads final sizes
            // and scroll ranges. Body has to close the window itself, which the tests do by
            // clicking OK.
            QApplication::processEvents();
            body(viewer);
        });
        Picture_ShowInScrollViewer(shown);
        QApplication::processEvents();
        EXPECT_EQ(opened, 1);
    }

    static void mouse(frmImage_ScrollView *w, QEvent::Type type, Qt::MouseButton button, QPoint inView)
    {
        // Points are given in the visible area, but the picture receives its own coordinates,
        // which shift as it scrolls. With the horizontal bar at 100, x 150 in the view is x 250 in
        // the picture.
        const QPointF local = w->picImage->mapFrom(w->SSScrollImage->viewport(), QPointF(inView));
        // A move carries the held left button, as a drag does.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::MouseButtons()
                                      : type == QEvent::MouseMove        ? Qt::MouseButtons(Qt::LeftButton)
                                                                         : Qt::MouseButtons(button);
        QMouseEvent event(type, local, w->picImage->mapToGlobal(local), button, held, Qt::NoModifier);
        // The event is delivered at once rather than queued, so the scroll bars can be checked
        // straight after the call.
        QApplication::sendEvent(w->picImage, &event);
    }
    static void drag(frmImage_ScrollView *w, QPoint from, QPoint to)
    {
        mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, from);
        // In Qt a move event has no button of its own; mouse() adds the held left button
        // separately.
        mouse(w, QEvent::MouseMove, Qt::NoButton, to);
        mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, to);
    }

    QTemporaryDir dir;
    ScriptedMsgBox boxes;
    HelpRecorder help;
    IHelpService *previousHelp = nullptr;
};

TEST_F(ImageScrollViewTest, ShowsThePictureItsThumbnailAndSizeAtTheDefaultLayout)
{
    view(picture(1024, 768), [](frmImage_ScrollView *w) {
        EXPECT_EQ(w->windowTitle(), "View Image");
        EXPECT_EQ(w->lblImageWidth->text(), "1,024");
        EXPECT_EQ(w->lblImageHeight->text(), "768");
        EXPECT_EQ(w->picImage->size(), QSize(1024, 768));
        EXPECT_FALSE(w->windowIcon().isNull());
        // The smallest size is the default one; the area leaves 2000 + F twips on the right.
        EXPECT_EQ(Form_Width_Get(w), 9600);
        EXPECT_EQ(Control_Left_Get(w->SSScrollImage), 105);
        // The expected width is 7540 twips. The tolerance of 15 is one pixel at 96 dpi, since
        // controls sit on whole pixels while the layout is reckoned in twips.
        EXPECT_NEAR(Control_Width_Get(w->SSScrollImage), 9600 - 2000 - 60, 15);
        // The thumbnail sits in the middle of the free column, 1515 wide; 4:3 gives 1136 high.
        EXPECT_NEAR(Control_Left_Get(w->imagePreview) - Control_Left_Get(w->SSScrollImage) -
                        Control_Width_Get(w->SSScrollImage),
                    168, 15);
        EXPECT_NEAR(Control_Width_Get(w->imagePreview), 1515, 15);
        EXPECT_NEAR(Control_Height_Get(w->imagePreview), 1136, 15);
        // Buttons bottom up: OK level with the area's bottom, Save and Help above.
        const int areaBottom = Control_Top_Get(w->SSScrollImage) + Control_Height_Get(w->SSScrollImage);
        EXPECT_NEAR(Control_Top_Get(w->cmdOK) + Control_Height_Get(w->cmdOK), areaBottom, 15);
        EXPECT_LT(Control_Top_Get(w->cmdImage_Save), Control_Top_Get(w->cmdOK));
        EXPECT_LT(Control_Top_Get(w->cmdHelp), Control_Top_Get(w->cmdImage_Save));
        EXPECT_EQ(w->cmdImage_Save->toolTip(), "Save picture to disk.");
        w->cmdOK->click();
    });
}

TEST_F(ImageScrollViewTest, ThumbnailHeightFollowsTheClampedProportions)
{
    struct Case {
        QSize size;
        int height;
    };
    // The height is 1515 times the picture's height over width, held between 0.5 and 0.75. 900 x
    // 200 gives 0.22, raised to 0.5, so about 758; 200 x 900 gives 4.5, lowered to 0.75, so 1136;
    // 300 x 200 gives 0.67, which is within the limits, so 1010, or 1005 in whole pixels.
    for (const Case &c : {Case{{900, 200}, 758}, Case{{200, 900}, 1136}, Case{{300, 200}, 1005}}) {
        view(picture(c.size.width(), c.size.height()), [&](frmImage_ScrollView *w) {
            EXPECT_NEAR(Control_Height_Get(w->imagePreview), c.height, 15) << c.size.width() << "x" << c.size.height();
            w->cmdOK->click();
        });
    }
}

TEST_F(ImageScrollViewTest, PanningFollowsThePointerOnlyWhereThePictureOverflows)
{
    // Small: no hand, dragging moves nothing.
    view(picture(200, 150), [](frmImage_ScrollView *w) {
        EXPECT_FALSE(w->scrollsHorizontally());
        EXPECT_FALSE(w->scrollsVertically());
        // Qt sets this attribute when a widget is given its own cursor and clears it on
        // unsetCursor, so it tells whether the hand is on without comparing shapes.
        EXPECT_FALSE(w->picImage->testAttribute(Qt::WA_SetCursor));
        drag(w, {100, 100}, {20, 20});
        EXPECT_EQ(w->SSScrollImage->horizontalScrollBar()->value(), 0);
        EXPECT_FALSE(w->picImage->testAttribute(Qt::WA_SetCursor));
        w->cmdOK->click();
    });
    // Wide only: horizontal panning; vertical movement changes nothing.
    view(picture(2000, 200), [](frmImage_ScrollView *w) {
        EXPECT_TRUE(w->scrollsHorizontally());
        EXPECT_FALSE(w->scrollsVertically());
        EXPECT_TRUE(w->picImage->testAttribute(Qt::WA_SetCursor));
        QScrollBar *h = w->SSScrollImage->horizontalScrollBar();
        QScrollBar *v = w->SSScrollImage->verticalScrollBar();
        // The press at x 300 is the reference for the moves below: x 200 gives a bar value of 100
        // and x 150 gives 150. At x 350 the sum would be -50, which the bar holds at 0.
        mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, {300, 100});
        EXPECT_TRUE(w->isDragging());
        mouse(w, QEvent::MouseMove, Qt::NoButton, {200, 40}); // left 100, up 60
        EXPECT_EQ(h->value(), 100);
        EXPECT_EQ(v->value(), 0);
        mouse(w, QEvent::MouseMove, Qt::NoButton, {150, 40}); // further left: follows
        EXPECT_EQ(h->value(), 150);
        mouse(w, QEvent::MouseMove, Qt::NoButton, {350, 40}); // right by more than the position: the edge
        EXPECT_EQ(h->value(), 0);
        mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, {350, 40});
        EXPECT_FALSE(w->isDragging());
        w->cmdOK->click();
    });
}

TEST_F(ImageScrollViewTest, ResizingTurnsTheHandOnAndOffAndTheMinimumHolds)
{
    view(picture(700, 300), [](frmImage_ScrollView *w) {
        EXPECT_TRUE(w->scrollsHorizontally());
        // At the minimum width the area is about 502 pixels, too narrow for 700. At 1200 pixels,
        // or 18000 twips, it is about 1062 and the picture fits.
        w->resize(1200, 700);
        QApplication::processEvents();
        EXPECT_FALSE(w->scrollsHorizontally());
        EXPECT_FALSE(w->picImage->testAttribute(Qt::WA_SetCursor));
        w->resize(300, 200); // below the minimum: raised to it
        QApplication::processEvents();
        EXPECT_EQ(Form_Width_Get(w), 9600);
        EXPECT_EQ(Form_Height_Get(w), 6435);
        EXPECT_TRUE(w->scrollsHorizontally());
        EXPECT_TRUE(w->picImage->testAttribute(Qt::WA_SetCursor));
        w->cmdOK->click();
    });
}

TEST_F(ImageScrollViewTest, RightClicksHelpAndCopy)
{
    QStringList captions;
    frmContextMenus::PopupRunner_Install([&](QMenu *menu) -> QAction * {
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            // Hidden entries are skipped, so captions holds just what a user would see. Returning
            // a null action means nothing was chosen.
            if (!a->isVisible())
                continue;
            captions << a->text();
            if (a->text() == "Copy to Clipboard")
                chosen = a;
        }
        return chosen;
    });
    // Emptied first, so that an image left from earlier cannot satisfy the size check.
    QApplication::clipboard()->clear();
    view(picture(300, 200), [&](frmImage_ScrollView *w) {
        mouse(w, QEvent::MouseButtonPress, Qt::RightButton, {10, 10});
        EXPECT_EQ(captions, QStringList{"Copy to Clipboard"});
        const QImage copied = QApplication::clipboard()->image();
        EXPECT_EQ(copied.size(), QSize(300, 200));
        // Cleared so that the thumbnail's menu is checked by itself and not together with the
        // picture's.
        captions.clear();
        QTest::mouseClick(w->imagePreview, Qt::RightButton);
        EXPECT_EQ(captions, QStringList{"Copy to Clipboard"});
        // The key goes to a button, not to the window, so this also covers F1 being handled while
        // a child control has the focus.
        QTest::keyClick(w->cmdOK, Qt::Key_F1);
        w->cmdOK->click();
    });
    EXPECT_EQ(help.topics, QList<int>{1250});
}

TEST_F(ImageScrollViewTest, SavingUsesAndRemembersTheFolderAndTheWindowComesBackWhereItWas)
{
    // The trailing backslash matters: the folder remembered after saving is compared with this
    // text exactly.
    const QString saveFolder = fx.programFolder() + "Saved Pictures\\";
    ASSERT_TRUE(WinePrefixFixture::makeFolder(saveFolder));
    MaxPictureWidth = 300;
    // Cancelled: nothing written, the folder stays.
    CommonDialog_SaveAsRunner_Install([&](const QString &, const QString &, int &, const QString &) { return QString(); });
    view(picture(800, 600), [&](frmImage_ScrollView *w) {
        EXPECT_EQ(w->msFolder_SaveAs, fx.programFolder());
        w->cmdImage_Save->click();
        EXPECT_EQ(w->msFolder_SaveAs, fx.programFolder());
        w->cmdOK->click();
    });
    // Saved: scaled down to the maximum width although shown at full size.
    CommonDialog_SaveAsRunner_Install(
        [&](const QString &, const QString &, int &, const QString &) { return saveFolder + "copy.jpg"; });
    view(picture(800, 600), [&](frmImage_ScrollView *w) {
        w->cmdImage_Save->click();
        EXPECT_EQ(w->msFolder_SaveAs, saveFolder);
        // 900 x 600 pixels is 13500 x 9000 twips, above the minimum and inside the work area, so
        // neither limit should alter the size when the window is reopened.
        w->resize(900, 600);
        w->move(40, 30);
        QApplication::processEvents();
        w->cmdOK->click();
    });
    QImage saved;
    ASSERT_TRUE(FreeImage_File_Read(saveFolder + "copy.jpg", saved));
    // The height shrinks in proportion: 600 x 300 / 800 = 225.
    EXPECT_EQ(saved.size(), QSize(300, 225));
    // Reopened: the last folder and the last size.
    view(picture(100, 100), [&](frmImage_ScrollView *w) {
        EXPECT_EQ(w->msFolder_SaveAs, saveFolder);
        EXPECT_EQ(w->size(), QSize(900, 600));
        w->cmdOK->click();
    });
}

TEST_F(ImageScrollViewTest, ViewingAPictureFileOpensTheViewerAndABrokenOneSaysWhy)
{
    FileWindows_Install();
    const QString good = fx.programFolder() + "good.png";
    ASSERT_TRUE(FreeImage_File_Write(picture(120, 90).toImage(), good));
    QSize shown;
    // File_View opens the window here, so view() is not used. This runner notes the picture's size
    // and unloads the window without showing it.
    CFormBase::ModalRunner_Install([&](CFormBase *window) {
        auto *viewer = qobject_cast<frmImage_ScrollView *>(window);
        ASSERT_NE(viewer, nullptr);
        shown = viewer->picImage->size();
        viewer->Form_Unload();
    });
    File_View(good);
    QApplication::processEvents();
    EXPECT_EQ(shown, QSize(120, 90));
    EXPECT_TRUE(boxes.calls().isEmpty());

    // A default QSize is invalid, so shown stays invalid unless a viewer opens for one of the
    // files below.
    shown = QSize();
    const QString broken = fx.programFolder() + "broken.jpg";
    // The data starts as a JPEG does, but no picture follows. The length of 16 takes in the
    // literal's closing zero byte.
    ASSERT_TRUE(WinePrefixFixture::writeFile(broken, QByteArray("\xFF\xD8\xFF\xE0 not really", 16)));
    File_View(broken);
    EXPECT_FALSE(shown.isValid());
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains("broken.jpg"));
    EXPECT_EQ(boxes.last().title, "View Image");

    // The message gives the reader's reason: the file named, and why.
    const QString big = fx.programFolder() + "big.png";
    // 60000 x 60000 is 3600 megapixels, far over the limit of 64 that the message states.
    ASSERT_TRUE(WinePrefixFixture::writeFile(big, PictureFixture_Png(60000, 60000, false)));
    File_View(big);
    EXPECT_FALSE(shown.isValid());
    // The list still holds the box for the broken file, so the second refusal brings it to two.
    ASSERT_EQ(boxes.calls().size(), 2);
    // The full path appears in the viewer's own sentence, while the reader's reason gives only the
    // file name.
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("The picture '") + big +
                                       QStringLiteral("' could not be read. 'big.png' is too large to read: "
                                                      "60000 x 60000 pixels (at most 64 megapixels)."))
        << boxes.last().prompt.toStdString();
    EXPECT_EQ(boxes.last().title, "View Image");
}

} // namespace

} // namespace tarvo_test_ImageScrollView
