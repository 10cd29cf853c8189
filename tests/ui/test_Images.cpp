// Image lists from resources, file-type icons, picture files and the
// shown picture's save, copy and background operations.
#include "UiTestSupport.h"

#include "common/TarvoError.h"
#include "fixtures/WinePrefixFixture.h"
#include "pictures/FreeImageIO.h"
#include "platform/HostFiles.h"
#include "startup/modRegistry_Manipulation.h"
#include "ui/ImageList.h"
#include "ui/modCommonDialog.h"
#include "ui/modImages.h"
#include "ui/modResources.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMimeData>

namespace tarvo_test_Images {

namespace {

// The fixture adds a sample picture to UiTest and takes the save dialog's runner away after each
// test, whether or not the test had installed one.
class ImagesTest : public UiTest
{
protected:
    void TearDown() override
    {
        // SaveImageAs installs a lambda that holds references to its local variables. These are
        // gone when the test body returns, so the runner must not stay installed for a later test.
        CommonDialog_SaveAsRunner_Install(nullptr);
        UiTest::TearDown();
    }
    // The sides differ, 90 by 60, so a mix-up of width and height shows in the size checks.
    static QPixmap sample()
    {
        QPixmap picture(90, 60);
        picture.fill(QColor(10, 100, 200));
        return picture;
    }
};

TEST_F(ImagesTest, ResourceImagesFillImageLists)
{
    ImageList images;
    // With 0 as the size the list takes its image size from the picture, here 32. The last three
    // numbers are the mask colour's red, green and blue.
    ImageList_ResourceImage_Add(images, "HELP_32X32X256", 0, -1, 0, 0);
    EXPECT_EQ(images.ImageWidth, 32);
    EXPECT_EQ(images.picture("HELP_32X32X256").size(), QSize(32, 32));
    EXPECT_FALSE(images.UseMaskColor) << "a red value below 0 sets no mask colour";
    // This picture goes in front of the first one, and its mask colour becomes that of the whole
    // list. Keys are counted from 1.
    ImageList_ResourceImage_Add(images, "BLANK_DOCUMENT_32X32", 32, 128, 64, 64);
    EXPECT_EQ(images.key(1), "BLANK_DOCUMENT_32X32") << "inserted at position 1";
    EXPECT_EQ(images.MaskColor, QColor(128, 64, 64));
    EXPECT_THROW(ImageList_ResourceImage_Add(images, "NO_SUCH_BITMAP", 16, -1, 0, 0), TarvoError);
    // Resource names are found in any letter case.
    EXPECT_EQ(Resource_Bitmap_Load("AddonHistory_32x32x256").toImage(),
              Resource_Bitmap_Load("ADDONHISTORY_32X32X256").toImage());

    ImageList types;
    ImageList_AddonTypeIcons_Load(types);
    EXPECT_EQ(types.count(), 7);
    EXPECT_EQ(types.key(5), "DOCUMENT_16x16");
    // The mask colour is transparent in the list's pictures.
    EXPECT_EQ(types.picture("AIRCRAFT_16X16").toImage().pixelColor(0, 0).alpha(), 0);
    ImageList states;
    ImageList_ItemStateIcons_Load(states);
    EXPECT_EQ(states.key(4), "TRASHCAN_16X16X256");
    EXPECT_THROW(ImageList_ItemStateIcons_Load(states), TarvoError) << "keys already present";

    QWidget window;
    QLabel target(&window);
    // The picture passes through an image list made for the moment as a child of the window. The
    // lookup by name below would find it if it were left behind.
    Control_Picture_FromResource(&window, &target, "ZIP_16X16X256", 16, 0, 255, 255);
    EXPECT_EQ(target.pixmap().size(), QSize(16, 16));
    EXPECT_EQ(window.findChild<ImageList *>("imglstGraphics"), nullptr) << "the temporary list is gone";
    // The window is passed twice, once as the owner and once as the control that gets the icon.
    Control_Icon_FromResource(&window, &window, "HELP_32X32X256", 32, 128, 64, 64);
    EXPECT_FALSE(window.windowIcon().isNull());

    EXPECT_EQ(ImageList_ImageIndex_Get(types, "scenery_16x16"), 6);
    // A key that is not in the list gives -1, which cannot be taken for a position.
    EXPECT_EQ(ImageList_ImageIndex_Get(types, "missing"), -1);
    // The label still holds the ZIP picture from above, so the null pixmap proves that a missing
    // key empties the control and does not leave the old picture.
    Control_Picture_FromImageList(&target, types, "missing", Qt::green);
    EXPECT_TRUE(target.pixmap().isNull());
}

TEST_F(ImagesTest, ZipIconsFallBackToTheProgramsOwn)
{
    ImageList images;
    // This entry is there to be dropped. If the call merely added its icons, the count below would
    // be 3 and not 2.
    images.add("Old", sample());
    QLabel canvas;
    ImageList_ZipIcons_Add(images, &canvas, "ZIP Image", "Selected ZIP Image");
    // Offscreen there is no desktop icon theme: the list holds exactly the two.
    if (FileType_Icon_Get("filename.zip").isNull()) {
        EXPECT_EQ(images.count(), 2);
        EXPECT_EQ(images.MaskColor, QColor(0, 255, 255));
    }
    // Both keys must exist whether the icons come from the desktop's theme or from the program's
    // resources, so these checks stand outside the condition.
    EXPECT_TRUE(images.containsKey("ZIP Image"));
    EXPECT_TRUE(images.containsKey("Selected ZIP Image"));
    EXPECT_NE(images.picture("ZIP Image").toImage(), images.picture("Selected ZIP Image").toImage());
}

TEST_F(ImagesTest, CopyingAPictureKeepsTheClipboardText)
{
    QLabel label;
    label.setPixmap(sample());
    QGuiApplication::clipboard()->setText("KSEA");
    Picture_CopyToClipboard(&label);
    // The clipboard owns this object and may replace it when its content changes. It is read
    // before the clear() below and fetched afresh afterwards.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(data->hasImage());
    EXPECT_EQ(data->text(), "KSEA");

    QGuiApplication::clipboard()->clear();
    Picture_CopyToClipboard(&label);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());
    // With no text to keep, the copy must not put an empty text beside the picture.
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText());
}

class PictureFilesTest : public ImagesTest
{
protected:
    WinePrefixFixture fx;
    // A fatal failure here makes the framework skip the test body, so the tests can count on the
    // program folder being there.
    void SetUp() override
    {
        ImagesTest::SetUp();
        ASSERT_TRUE(fx.isValid());
        ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.programFolder()));
    }
};

TEST_F(PictureFilesTest, LoadingIntoAControl)
{
    const QString file = fx.programFolder() + "shot.png";
    ASSERT_TRUE(FreeImage_File_Write(sample().toImage(), file));
    QLabel image;
    int width = 0, height = 0;
    ASSERT_TRUE(PictureFile_LoadIntoControl(file, &image, width, height));
    EXPECT_EQ(QSize(width, height), QSize(90, 60));

    // The file begins as a PNG does and ends after six bytes, so its start looks right but there
    // is no picture to decode.
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.programFolder() + "broken.png", "\x89PNG\r\n"));
    EXPECT_FALSE(PictureFile_LoadIntoControl(fx.programFolder() + "broken.png", &image, width, height));
    EXPECT_EQ(image.pixmap().size(), QSize(90, 60)) << "the control keeps its picture";
    EXPECT_FALSE(Image_Picture_Set(fx.programFolder() + "missing.png", &image));
}

TEST_F(PictureFilesTest, SaveImageAs)
{
    QString asked;
    int filterIndex = 0;
    QString answer;
    // The lambda plays the part of the dialog: it notes what it was asked and returns the answer.
    // As answer is captured by reference, a later assignment decides what the next dialog gives
    // back. Until then it acts as Cancel.
    CommonDialog_SaveAsRunner_Install([&](const QString &title, const QString &, int &index, const QString &suggested) {
        asked = title + "|" + suggested;
        filterIndex = index;
        return answer;
    });
    // Not a picture control: no dialog at all.
    QLineEdit text;
    QString folder;
    Picture_SaveAs_ShowDialog(&text, folder);
    EXPECT_TRUE(asked.isEmpty());

    QLabel picture;
    picture.setPixmap(sample());
    // Cancelled: nothing written, the folder as it was.
    folder = fx.programFolder();
    Picture_SaveAs_ShowDialog(&picture, folder);
    EXPECT_EQ(asked, "Save Image As|" + fx.programFolder());
    EXPECT_EQ(filterIndex, 2) << "JPEG first";
    EXPECT_EQ(folder, fx.programFolder());

    // Saved: the folder follows the file.
    ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.programFolder() + "Pictures\\"));
    answer = fx.programFolder() + "Pictures\\cub.jpg";
    Picture_SaveAs_ShowDialog(&picture, folder);
    // The folder is the saved path up to and including its last backslash, in the form the next
    // dialog is given.
    EXPECT_EQ(folder, fx.programFolder() + "Pictures\\");
    QImage back;
    EXPECT_TRUE(FreeImage_File_Read(answer, back));
    EXPECT_TRUE(boxes.calls().isEmpty());

    // A failed save is reported, and the remembered folder stays.
    const QString locked = fx.programFolder() + "locked.jpg";
    ASSERT_TRUE(WinePrefixFixture::writeFile(locked, "old"));
    // The read-only mark makes the save fail. The file lies in the program folder while the
    // remembered one is Pictures, so a folder updated too early would show.
    ASSERT_TRUE(HostFile_SetReadOnly(WinePrefixFixture::hostPath(locked), true));
    answer = locked;
    Picture_SaveAs_ShowDialog(&picture, folder);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains("could not be saved"));
    EXPECT_EQ(folder, fx.programFolder() + "Pictures\\");
    EXPECT_EQ(WinePrefixFixture::readFile(locked), "old");
}

TEST_F(PictureFilesTest, MainWindowBackground)
{
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(300, 200);
    area->setBackground(Qt::red);
    ASSERT_TRUE(FreeImage_File_Write(sample().toImage(), fx.programFolder() + "Bckgrnd.jpg"));

    Registry_SaveSetting("Display", "View Image", "False");
    MDIForm_BackgroundPicture_Set(&main);
    EXPECT_EQ(area->background().color(), QColor(Qt::red)) << "the setting keeps the background";
    MDIForm_BackgroundPicture_Set(&main, false);
    EXPECT_EQ(area->background().color(), QColor(Qt::red));

    Registry_SaveSetting("Display", "View Image", "True");
    MDIForm_BackgroundPicture_Set(&main);
    // The texture has the main window's 300 by 200, not the file's 90 by 60: the picture is fitted
    // to the window.
    EXPECT_EQ(area->background().texture().size(), QSize(300, 200));

    // The setting is still True, so it is the argument alone that takes the picture away.
    MDIForm_BackgroundPicture_Set(&main, true);
    EXPECT_TRUE(area->background().texture().isNull());
}

TEST_F(ImagesTest, IntegerSettingsZeroToTwo)
{
    // Values outside 0 to 2 are not moved to the nearest limit: 3 reads as 0, not as 2. Text that
    // is no number reads as 0 too.
    for (const auto &[stored, read] : {std::pair{"3", 0}, {"-1", 0}, {"0", 0}, {"1", 1}, {"2", 2}, {"x", 0}}) {
        Registry_SaveSetting("Aircraft Edit", "Status Filter", stored);
        EXPECT_EQ(Registry_GetInteger_0To2("Aircraft Edit", "Status Filter"), read) << stored;
    }
    Registry_SaveInteger_FromLong("Aircraft Edit", "Status Filter", 2);
    EXPECT_EQ(Registry_GetSetting("Aircraft Edit", "Status Filter", ""), "2");
    // 70000 does not fit in 16 bits. It is refused with an error and not cut down to a smaller
    // number.
    EXPECT_THROW(Registry_SaveInteger_FromLong("Aircraft Edit", "Status Filter", 70000), TarvoError);
}

} // namespace

} // namespace tarvo_test_Images
