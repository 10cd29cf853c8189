// Thumbnails of aircraft variants and panels: where they live, writing,
// deleting with a backup of the original, the picture commands and the
// removal of a variant's thumbnail.
#include "PictureTestSupport.h"
#include "fixtures/PictureFixture.h"
#include "fixtures/SimulatorFixture.h"
#include "support/ChildProcess.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"

#include "common/modAircraftPaths.h"
#include "common/modFileSelect.h"
#include "pictures/CAddonPictureMgrFSX.h"
#include "pictures/FreeImageIO.h"
#include "pictures/modAircraftPanelPictures.h"
#include "pictures/modPictureServices.h"
#include "platform/Drives.h"
#include "platform/Registry.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CPanel.h"
#include "simconfig/IAircraftVariantServices.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/modImages.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>

namespace tarvo_test_AircraftPanelPictures {

namespace {

// Gives each test a simulator with a database and two extra folders, one for temporary files and
// "Source" for the pictures a test feeds in. Message boxes and status texts go to the two
// recorders below, so a test can plan answers and then check what the user would have been told.
class AircraftPanelPicturesTest : public SimulatorTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, since the steps after it work on the simulator it sets up. A
        // failed ASSERT here leaves SetUp, and GoogleTest then skips the test body.
        SimulatorTest::SetUp();
        ASSERT_TRUE(fx.installDatabase());
        AircraftFolders_Load();
        // With 0 the tests below find pictures stored at their own size, such as 80 x 60 or 120 x
        // 90. Tests about scaling set 64 themselves.
        MaxPictureWidth = 0;
        ASSERT_TRUE(WinePrefixFixture::makeFolder(TempFolder_IFO));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.programFolder() + "Source\\"));
    }
    void TearDown() override
    {
        // The picker, the variant services and the width limit are global and outlive the test.
        // The installed pickers capture locals of the test body by reference, so one left in place
        // would refer to variables that are gone.
        FileSystemPicker_Install(FileSystemPickerFunction());
        AircraftVariantServices_Get() = AircraftVariantServices();
        MaxPictureWidth = 0;
    }

    // Writes a red picture with a blue upper left quarter into the Source folder and returns its
    // path. The format follows from the extension in the name. A failed write is recorded as a
    // test failure but the path is still returned.
    QString source(const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(200, 60, 40));
        // The painter is a temporary: it is destroyed at the end of this statement and so has let
        // go of the image before the file is written.
        QPainter(&image).fillRect(0, 0, width / 2, height / 2, QColor(20, 40, 200));
        const QString path = fx.programFolder() + "Source\\" + name;
        EXPECT_TRUE(FreeImage_File_Write(image, path));
        return path;
    }
    static QString lear(const QString &rest)
    {
        return SimulatorFixture::aircraft("Airplanes\\Lear45") + rest;
    }
    // An unreadable file gives the invalid QSize(), which is -1 x -1, so a comparison with a real
    // size fails instead of needing a check of its own.
    static QSize sizeOf(const QString &path)
    {
        QImage image;
        return FreeImage_File_Read(path, image) ? image.size() : QSize();
    }

    // Answers are planned in the order the boxes will appear; clear() forgets the recorded boxes,
    // so that a count covers one step of a test.
    ScriptedMsgBox boxes;
    RecordingStatusService status;
};

// Initialize alone decides where a thumbnail belongs, so the test compares the path it works out
// and touches no picture. Kind 0 takes the folder from the aircraft's section, kind 1 from the
// panel.
TEST_F(AircraftPanelPicturesTest, ThumbnailsLiveInTheVariantsTextureFolderAndTheAliasedPanelsFolder)
{
    struct Case {
        qint32 kind;
        QString cfg, section, thumbnail;
    };
    const QString c172 = SimulatorFixture::aircraft("Airplanes\\C172");
    // Both sections of one Aircraft.cfg appear because they must lead to different folders:
    // fltsim.0 to "texture", fltsim.1 to "texture.2". Panels have no section, so theirs is empty.
    const Case cases[] = {
        {0, lear("Aircraft.cfg"), "fltsim.0", lear("texture\\Thumbnail.jpg")},
        {0, lear("Aircraft.cfg"), "fltsim.1", lear("texture.2\\Thumbnail.jpg")},
        {1, lear("panel\\panel.cfg"), "", lear("panel\\Thumbnail.jpg")},
        // An alias shares the thumbnail of the panel it points to.
        {1, SimulatorFixture::aircraft("Airplanes\\Piper Cub Addon") + "panel\\panel.cfg", "",
         c172 + "panel\\Thumbnail.jpg"},
    };
    for (const Case &c : cases) {
        CAircraft aircraft;
        aircraft.sConfigurationFile = c.cfg;
        aircraft.sHeader = c.section;
        CPanel panel;
        panel.sConfigurationFile = c.cfg;
        // Both objects are handed to Initialize, but just the one that the kind selects is loaded;
        // the other carries no more than its path.
        if (c.kind == 0)
            aircraft.Load(false);
        else
            panel.Load();
        CAddonPictureMgrFSX manager;
        ASSERT_TRUE(manager.Initialize(c.kind, QString(), &aircraft, &panel)) << c.cfg.toStdString();
        // Compared in lower case, as two Windows paths that differ in case name the same file.
        EXPECT_EQ(manager.sPictureTargetFile.toLower().toStdString(), c.thumbnail.toLower().toStdString());
    }
    // No object for the kind, or an unknown kind: no thumbnail.
    CAddonPictureMgrFSX manager;
    EXPECT_FALSE(manager.Initialize(0, QString(), nullptr, nullptr));
    EXPECT_FALSE(manager.Initialize(1, QString(), nullptr, nullptr));
    EXPECT_FALSE(manager.Initialize(7, QString(), nullptr, nullptr));
    // The manager's last Initialize failed, so loading into a real label has to be refused as
    // well, with the width still 0.
    QLabel image;
    manager.imagePicture = &image;
    EXPECT_FALSE(manager.Picture_LoadFile());
    EXPECT_EQ(manager.lngWidth, 0);
}

// The steps build on each other: save, save again, delete, delete again, all on fltsim.1. The
// backup is checked after both saves and at the end, because a second save or a delete could
// otherwise overwrite the simulator's original with a picture of the user's.
TEST_F(AircraftPanelPicturesTest, ANewThumbnailIsScaledAndTheOriginalStaysRestorable)
{
    MaxPictureWidth = 64;
    const QString thumbnail = lear("texture.2\\Thumbnail.jpg");
    const QString backup = lear("texture.2\\Thumbnail Backup.jpg");
    ASSERT_TRUE(Picture_Save("Aircraft_Details", lear("Aircraft.cfg"), 0, source("tall.png", 100, 400), "fltsim.1"));
    // The limit applies to the width and the height follows in proportion: 100 x 400 becomes 64
    // wide and 400 * 64 / 100 = 256 high, although 256 is itself above 64.
    EXPECT_EQ(sizeOf(thumbnail), QSize(64, 256));
    EXPECT_EQ(WinePrefixFixture::readFile(backup), SimulatorFixture::thumbnail()); // the simulator's original

    // A second picture replaces the first; the backup keeps the original.
    ASSERT_TRUE(Picture_Save("Aircraft_Details", lear("Aircraft.cfg"), 0, source("wide.png", 1024, 768), "fltsim.1"));
    // 1024 x 768 shrinks to 64 wide and 768 * 64 / 1024 = 48 high. The result depends on the new
    // source alone, not on the 64 x 256 thumbnail it replaces.
    EXPECT_EQ(sizeOf(thumbnail), QSize(64, 48));
    EXPECT_EQ(WinePrefixFixture::readFile(backup), SimulatorFixture::thumbnail());

    // Deleting: True once, then nothing is left to delete.
    EXPECT_TRUE(Picture_Delete("Aircraft_Details", lear("Aircraft.cfg"), 0, QString(), false, "fltsim.1"));
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(thumbnail)));
    EXPECT_FALSE(Picture_Delete("Aircraft_Details", lear("Aircraft.cfg"), 0, QString(), false, "fltsim.1"));
    // What was deleted last was the second picture, yet the backup still holds the original: a
    // delete keeps a backup that is already there.
    EXPECT_EQ(WinePrefixFixture::readFile(backup), SimulatorFixture::thumbnail());

    // A variant without a texture folder on disk gets nothing, and says so.
    EXPECT_FALSE(Picture_Save("Aircraft_Details", SimulatorFixture::aircraftCfg("Airplanes\\Extra300"), 0,
                              source("x.png", 30, 20), "fltsim.0"));
}

// Four ways for a save to fail, each followed by a byte comparison with the original thumbnail.
// The unreadable source and the full disk run in child processes, because their limits must not
// stay on the test process itself.
TEST_F(AircraftPanelPicturesTest, BadSourcesAndAFullDiskLeaveTheThumbnailAsItWas)
{
    const QString thumbnail = lear("texture\\Thumbnail.jpg");
    const QString cfg = lear("Aircraft.cfg");
    // The bytes FF D8 FF are how a JPEG begins, so this file passes for one by its start and fails
    // when it is decoded.
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.programFolder() + "Source\\broken.jpg", "\xFF\xD8\xFF garbage"));
    for (const QString &bad : {fx.programFolder() + "Source\\missing.png", fx.programFolder() + "Source\\broken.jpg"})
        EXPECT_FALSE(Picture_Save("Aircraft_Details", cfg, 0, bad, "fltsim.0")) << bad.toStdString();
    EXPECT_EQ(WinePrefixFixture::readFile(thumbnail), SimulatorFixture::thumbnail());

    // A source the user may not read.
    const QString secret = source("secret.png", 50, 40);
    // Leaves the source to its owner. The child runs as another user and has no right to read it,
    // whereas the test process could.
    ASSERT_TRUE(QFile::setPermissions(WinePrefixFixture::hostPath(secret), QFile::ReadOwner | QFile::WriteOwner));
    // The texture folder is opened for writing, so that a refused save cannot be put down to the
    // target folder's permissions.
    ASSERT_TRUE(Folder_OpenToOthers(fx, WinePrefixFixture::hostPath(lear("texture")), true));
    ChildProcessLimits nobody;
    nobody.asNobody = true;
    // The child reports a save that claimed success as 1 and a refused one as 0, so 0 is the
    // wanted result here. What it did to the files is checked afterwards by the parent.
    EXPECT_EQ(ChildProcess_Run(nobody, [&] { return Picture_Save("Aircraft_Details", cfg, 0, secret, "fltsim.0") ? 1 : 0; }),
              0);
    EXPECT_EQ(WinePrefixFixture::readFile(thumbnail), SimulatorFixture::thumbnail());

    // A full disk: False, the original (perhaps kept as the backup too) and no half-written thumbnail.
    const QString big = source("big.png", 900, 700);
    ChildProcessLimits full;
    // Stands in for a full disk: no file may grow beyond 1024 bytes, far too little for a 900 x
    // 700 picture that is not scaled down.
    full.fileSizeLimit = 1024;
    EXPECT_EQ(ChildProcess_Run(full, [&] { return Picture_Save("Aircraft_Details", cfg, 0, big, "fltsim.0") ? 1 : 0; }),
              0);
    EXPECT_EQ(WinePrefixFixture::readFile(thumbnail), SimulatorFixture::thumbnail());
    // Hidden files are listed too, so a temporary file with a leading dot would show up. QDir
    // sorts by name, and a space comes before a dot, which puts "Thumbnail Backup.jpg" ahead of
    // "Thumbnail.jpg" in the list expected below.
    const QStringList left =
        QDir(WinePrefixFixture::hostPath(lear("texture"))).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left == QStringList{"Thumbnail.jpg"} || left == QStringList({"Thumbnail Backup.jpg", "Thumbnail.jpg"}))
        << left.join(", ").toStdString();
}

// A source or a thumbnail that cannot be read is an unexpected failure: the
// error reporter says why (Retry reads it again, Cancel gives up) and the
// thumbnail there stays as it was, with no backup made for nothing.
TEST_F(AircraftPanelPicturesTest, UnreadablePicturesGoToTheErrorReporterAndTheThumbnailStays)
{
    MaxPictureWidth = 64;
    const QString thumbnail = lear("texture.2\\Thumbnail.jpg");
    const QString cfg = lear("Aircraft.cfg");
    const QString folder = fx.programFolder() + "Source\\";
    // Without its last two bytes the run-length data stops before all pixels are described, while
    // the header in front of it is whole.
    QByteArray cutTga = PictureFixture_TgaRle4x2();
    cutTga.chop(2);
    // Two kinds of failure: sizes too large to decode (16000 x 16000 is already 256 million
    // pixels) and files that stop early. A DDS file opens with 128 bytes of signature and header,
    // so the cut at 140 leaves 12 bytes after them.
    const struct {
        const char *name;
        QByteArray bytes;
        // The part of the message that follows the file name, starting with the name's closing
        // quote.
        const char *reason;
    } sources[] = {
        {"bomb.jpg", PictureFixture_JpegClaiming(16000, 16000), "' is too large to read: 16000 x 16000 pixels"},
        {"bomb.png", PictureFixture_Png(60000, 60000, false), "' is too large to read: 60000 x 60000 pixels"},
        {"cut.tga", cutTga, "' is damaged: it ends before its picture data."},
        {"cut.dds", PictureFixture_Dds4x4().left(140), "' is damaged: it ends before its picture data."},
    };
    for (const auto &c : sources) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + c.name, c.bytes));
        // Drops the boxes of the previous source, so that the count of 2 below belongs to this
        // one: the first box is answered with Retry, the second reading fails as well, and Cancel
        // ends it.
        boxes.clear();
        boxes.plan({vbRetry, vbCancel});
        EXPECT_FALSE(Picture_Save("Aircraft_Details", cfg, 0, folder + c.name, "fltsim.1"));
        ASSERT_EQ(boxes.count(), 2) << "Retry reads again";
        EXPECT_EQ(boxes.last().title, "Error");
        // Put together, the text looked for is, for example, "'cut.tga' is damaged: it ends before
        // its picture data." The opening quote directly before the name shows that the message
        // gives the bare file name and not its path.
        EXPECT_TRUE(boxes.last().prompt.contains(QLatin1Char('\'') + QLatin1String(c.name) + QLatin1String(c.reason)))
            << boxes.last().prompt.toStdString();
        EXPECT_EQ(WinePrefixFixture::readFile(thumbnail), SimulatorFixture::thumbnail());
        EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(lear("texture.2\\Thumbnail Backup.jpg"))));
    }

    // A thumbnail that is there but cannot be read is reported when shown;
    // the control is left empty and the sizes 0.
    ASSERT_TRUE(WinePrefixFixture::writeFile(thumbnail, PictureFixture_JpegClaiming(16000, 16000)));
    CAircraft aircraft;
    aircraft.sConfigurationFile = cfg;
    aircraft.sHeader = "fltsim.1";
    aircraft.Load(false);
    QLabel image;
    // The label starts with a picture, since an empty one could not show that a failed load clears
    // it.
    image.setPixmap(QPixmap(10, 10));
    qint32 width = -1, height = -1;
    boxes.clear();
    boxes.plan({vbRetry, vbCancel});
    EXPECT_FALSE(AircraftPicture_Show(&image, aircraft, width, height));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().prompt.contains("Thumbnail.jpg' is too large to read"))
        << boxes.last().prompt.toStdString();
    EXPECT_TRUE(image.pixmap().isNull());
    // A failed show leaves the caller's width alone: it still holds the -1 it was given above.
    EXPECT_EQ(width, -1);

    // A good thumbnail loads without a word.
    ASSERT_TRUE(FreeImage_File_Write(QImage(40, 30, QImage::Format_RGB32), thumbnail));
    boxes.clear();
    EXPECT_TRUE(AircraftPicture_Show(&image, aircraft, width, height));
    EXPECT_EQ(QSize(width, height), QSize(40, 30));
    EXPECT_EQ(boxes.count(), 0);
}

// A picture file the user chose is read whole before it replaces a
// thumbnail: a cut one leaves the thumbnail and the picture shown as they
// were, makes no backup, and says why in plain words (no error report).
TEST_F(AircraftPanelPicturesTest, AChosenPictureThatCannotBeReadWholeChangesNothing)
{
    const QString good = source("good.jpg", 80, 60);
    // Half of a real JPEG keeps its header, so the file can be recognised and its size known; the
    // loss shows when the picture data is read to the end.
    const QByteArray whole = WinePrefixFixture::readFile(good);
    ASSERT_TRUE(
        WinePrefixFixture::writeFile(fx.programFolder() + "Source\\cut.jpg", whole.left(whole.size() / 2)));
    QImage preview;
    // The picker will hand over this whole picture together with the name of the cut file. Code
    // that trusted the preview would report success, so the test fails unless the file itself is
    // read.
    ASSERT_TRUE(FreeImage_File_Read(good, preview));
    FileSystemPicker_Install([&](const FileSystemPickerOptions &) {
        FileSystemPickerResult result;
        result.mboolExitTypeCancel = false;
        result.folder = fx.programFolder() + "Source\\";
        result.files = QStringList{"cut.jpg"};
        result.picture = preview;
        return result;
    });
    const QString c172panel = SimulatorFixture::aircraft("Airplanes\\C172") + "panel\\";
    // Gives the panel the same thumbnail bytes as the aircraft variant, so that both cases below
    // can be compared with SimulatorFixture::thumbnail().
    ASSERT_TRUE(WinePrefixFixture::writeFile(c172panel + "Thumbnail.jpg", SimulatorFixture::thumbnail()));
    const struct {
        const char *name;
        qint32 kind;
        QString configurationFile, section, thumbnailFolder;
    } cases[] = {
        {"aircraft", 0, lear("Aircraft.cfg"), "fltsim.1", lear("texture.2\\")},
        {"panel", 1, c172panel + "panel.cfg", "", c172panel},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A plain yellow picture, found in none of the sources, so that any replacement of the
        // label's picture shows in the comparison.
        QPixmap old(10, 10);
        old.fill(Qt::yellow);
        QLabel image;
        image.setPixmap(old);
        QString lastFolder;
        boxes.clear();
        Picture_Change(c.kind, c.kind == 0 ? "Aircraft_Details" : "Panel_Details", "Chosen",
                       c.configurationFile, &image, nullptr, false, lastFolder, c.section);
        EXPECT_EQ(WinePrefixFixture::readFile(c.thumbnailFolder + "Thumbnail.jpg"),
                  SimulatorFixture::thumbnail());
        EXPECT_FALSE(
            QFileInfo::exists(WinePrefixFixture::hostPath(c.thumbnailFolder + "Thumbnail Backup.jpg")));
        EXPECT_EQ(Control_Picture_Get(&image).toImage(), old.toImage());
        EXPECT_EQ(status.primaryTexts.last(), "Picture was NOT changed due to an error.");
        // Exactly one box, without a planned answer: the user is told once and not offered Retry,
        // unlike the error reporter in the test before.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Picture Not Changed");
        EXPECT_EQ(boxes.last().prompt,
                  "'cut.jpg' is damaged: it ends before its picture data. The picture was not changed.");
    }

    // The whole file takes the thumbnail's place and is what the control shows.
    QLabel image;
    QString lastFolder;
    // Replaces the first picker. This one names the good file but supplies no picture, so both the
    // thumbnail and the label must be filled from the file.
    FileSystemPicker_Install([&](const FileSystemPickerOptions &) {
        FileSystemPickerResult result;
        result.mboolExitTypeCancel = false;
        result.folder = fx.programFolder() + "Source\\";
        result.files = QStringList{"good.jpg"};
        return result; // the preview was off: no picture from the picker
    });
    boxes.clear();
    Picture_Change(0, "Aircraft_Details", "Chosen", lear("Aircraft.cfg"), &image, nullptr, false, lastFolder,
                   "fltsim.1");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sizeOf(lear("texture.2\\Thumbnail.jpg")), QSize(80, 60));
    EXPECT_EQ(Control_Picture_Get(&image).size(), QSize(80, 60));
    // Qt counts a window that was not yet shown as hidden, so the change itself must have made the
    // label visible.
    EXPECT_FALSE(image.isHidden());
}

// A good picture whose thumbnail cannot be written (a full disk) is no
// change: the control keeps showing the old picture, chosen from a file or
// taken from the clipboard, and the thumbnail stays.
TEST_F(AircraftPanelPicturesTest, AThumbnailThatCannotBeWrittenLeavesTheOldPictureShown)
{
    const QString chosen = source("wide.png", 600, 400);
    FileSystemPicker_Install([&](const FileSystemPickerOptions &) {
        FileSystemPickerResult result;
        result.mboolExitTypeCancel = false;
        result.folder = fx.programFolder() + "Source\\";
        result.files = QStringList{"wide.png"};
        FreeImage_File_Read(chosen, result.picture);
        return result;
    });
    // As large as the chosen file's picture, so that neither can be stored within the child's 1024
    // bytes.
    QImage clip(600, 400, QImage::Format_RGB32);
    clip.fill(Qt::darkGreen);
    QApplication::clipboard()->setImage(clip);
    const QString thumbnail = lear("texture.2\\Thumbnail.jpg");
    const QByteArray before = WinePrefixFixture::readFile(thumbnail);
    // Guards the comparison at the end: if the thumbnail could not be read at all, an empty result
    // before and after would pass for unchanged.
    ASSERT_FALSE(before.isEmpty());
    QPixmap old(10, 10);
    old.fill(Qt::yellow);
    for (const bool fromClipboard : {false, true}) {
        SCOPED_TRACE(fromClipboard ? "clipboard" : "file");
        QLabel image;
        image.setPixmap(old);
        ChildProcessLimits full;
        full.fileSizeLimit = 1024;
        // Each failed check names itself by a bit of the child's result.
        const int result = ChildProcess_Run(full, [&] {
            boxes.plan({vbYes}); // the clipboard's question
            QString lastFolder;
            Picture_Change(0, "Aircraft_Details", "Chosen", lear("Aircraft.cfg"), &image, nullptr,
                           fromClipboard, lastFolder, "fltsim.1");
            int failed = 0;
            // The label and the status texts change in the child's memory alone, so they have to
            // be checked here and not in the parent. A result of 1 means the old picture is gone,
            // 2 a wrong status text, 3 both.
            if (Control_Picture_Get(&image).toImage() != old.toImage())
                failed |= 1;
            if (status.primaryTexts.isEmpty() ||
                status.primaryTexts.last() != "Picture was NOT changed due to an error.")
                failed |= 2;
            return failed;
        });
        EXPECT_EQ(result, 0);
        // The thumbnail is on disk, where the child's writes would be visible, so the parent can
        // check it.
        EXPECT_EQ(WinePrefixFixture::readFile(thumbnail), before);
    }
}

// Picture_Filename_MatchesKind gives two answers: whether a name suits the kind at all, and
// through its last argument whether it does so definitely.
TEST_F(AircraftPanelPicturesTest, FileNamesSuitPictureKinds)
{
    struct Case {
        const char *name;
        qint32 kind;
        bool match, definite;
    };
    // Whole words such as "panel" or "cockpit" settle a panel, while fragments such as "vc" or
    // "pnl" match without being definite. "AIRCRAFT.gif" shows that case is ignored, the C:\Pics
    // row that a full path is accepted, and the last row that an unknown kind matches nothing,
    // even with a fitting word. For kind 2 "Scenery of Paris.jpg" matches but is not definite.
    const Case cases[] = {
        {"Panel Picture created 2007.jpg", 0, false, false},
        {"Panel Picture created 2007.jpg", 1, true, true},
        {"b737vc.bmp", 1, true, false},
        {"mypnl.jpg", 1, true, false},
        {"C:\\Pics\\cockpit view.jpg", 1, true, true},
        {"my737mdl.jpg", 0, true, false},
        {"Aircraft picture - scenery.jpg", 2, false, false},
        {"Scenery of Paris.jpg", 2, true, false},
        {"AIRCRAFT.gif", 0, true, true},
        {"aircraft panel.jpg", 1, true, true},
        {"cloud.jpg", 0, false, false},
        {"panel.jpg", 5, false, false},
    };
    for (const Case &c : cases) {
        // Set anew for each name, so that a true from the row before cannot pass for this row's
        // answer.
        bool definite = false;
        EXPECT_EQ(Picture_Filename_MatchesKind(c.name, c.kind, definite), c.match) << c.name << " " << c.kind;
        EXPECT_EQ(definite, c.definite) << c.name << " " << c.kind;
    }
}

// One label and one lastFolder run through all the steps, so their order matters: the picture that
// the clipboard and the picker put into the label is what makes the later clearing ask first.
TEST_F(AircraftPanelPicturesTest, ChangingFromTheClipboardAndFromAFileAndClearingPanels)
{
    const QString c172panel = SimulatorFixture::aircraft("Airplanes\\C172") + "panel\\";
    QLabel image;
    QString lastFolder;

    // An empty clipboard: the notice, nothing written.
    QApplication::clipboard()->clear();
    Picture_Change(1, "Panel_Details", "C172 Main", c172panel + "panel.cfg", &image, nullptr, true, lastFolder, "");
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_EQ(boxes.last().title, "Missing Picture");
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(c172panel + "Thumbnail.jpg")));

    // The clipboard's picture becomes the (aliased) panel's thumbnail.
    QImage clip(120, 90, QImage::Format_RGB32);
    clip.fill(Qt::darkGreen);
    QApplication::clipboard()->setImage(clip);
    // The cub's panel.cfg is an alias of the C172 panel. The change is made through the cub, and
    // the thumbnail must appear in the C172's folder.
    CPanel cub;
    cub.sConfigurationFile = SimulatorFixture::aircraft("Airplanes\\Piper Cub Addon") + "panel\\panel.cfg";
    cub.Load();
    PanelPicture_Change(cub, &image, nullptr, true, lastFolder);
    EXPECT_EQ(sizeOf(c172panel + "Thumbnail.jpg"), QSize(120, 90));
    EXPECT_EQ(status.primaryTexts.last(), "Picture was changed.");
    EXPECT_FALSE(Control_Picture_Get(&image).isNull());

    // From a file chosen in the picker; the image now holds a picture, so no question.
    const QString chosen = source("cockpit.png", 80, 60);
    FileSystemPicker_Install([&](const FileSystemPickerOptions &options) {
        // The caption is built from the display name passed to Picture_Change, not from the
        // configuration file or its section.
        EXPECT_EQ(options.caption, "Select Picture for 'Learjet 45 Paint2'");
        FileSystemPickerResult result;
        result.mboolExitTypeCancel = false;
        result.folder = fx.programFolder() + "Source\\";
        result.files = QStringList{"cockpit.png"};
        FreeImage_File_Read(chosen, result.picture);
        return result;
    });
    Picture_Change(0, "Aircraft_Details", "Learjet 45 Paint2", lear("Aircraft.cfg"), &image, nullptr, false,
                   lastFolder, "fltsim.1");
    EXPECT_EQ(sizeOf(lear("texture.2\\Thumbnail.jpg")), QSize(80, 60));
    // The folder the picker returned is handed back through lastFolder.
    EXPECT_EQ(lastFolder, fx.programFolder() + "Source\\");

    // Clearing the panel through its alias: asked first (the image shows a picture).
    boxes.plan({vbYes});
    // Clears through the cub again, so the alias has to be followed for deleting as it was for
    // writing: the file that disappears is the C172's.
    PanelPictures_Clear({"1"}, {cub.sConfigurationFile}, &image, nullptr, true);
    EXPECT_EQ(boxes.last().prompt, "Are you sure you want to clear the picture?");
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(c172panel + "Thumbnail.jpg")));
    EXPECT_EQ(status.primaryTexts.last(), "Picture was cleared.");
    EXPECT_TRUE(Control_Picture_Get(&image).isNull());
    // Nothing left to clear: no message about clearing.
    PanelPictures_Clear({"1", "2"}, {cub.sConfigurationFile, lear("panel\\panel.cfg")}, &image, nullptr, true);
    EXPECT_EQ(status.primaryTexts.last(), "Picture was cleared.");
}

// Removing a variant reaches the picture code through a function in AircraftVariantServices, which
// is empty until Pictures_Services_Install fills it. TearDown empties it again for the next test.
TEST_F(AircraftPanelPicturesTest, RemovingAVariantDeletesItsThumbnailThroughTheInstalledService)
{
    Pictures_Services_Install();
    // The call below needs the function to be set, so its absence must end the test here.
    ASSERT_TRUE(AircraftVariantServices_Get().Picture_Delete);
    CAircraft variant;
    variant.sConfigurationFile = lear("Aircraft.cfg");
    variant.sHeader = "fltsim.1";
    // The service receives nothing but this object, so the variant is loaded first and "texture.2"
    // has to be found from it.
    variant.Load(false);
    AircraftVariantServices_Get().Picture_Delete(variant);
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(lear("texture.2\\Thumbnail.jpg"))));
    EXPECT_EQ(WinePrefixFixture::readFile(lear("texture.2\\Thumbnail Backup.jpg")), SimulatorFixture::thumbnail());
    // The other variant's thumbnail stays.
    EXPECT_EQ(WinePrefixFixture::readFile(lear("texture\\Thumbnail.jpg")), SimulatorFixture::thumbnail());
}

// A texture or panel folder that is a link leading out of the simulator: no
// thumbnail is written, replaced or renamed there, and the change says so.
TEST_F(AircraftPanelPicturesTest, NoThumbnailIsWrittenOrClearedBehindALinkOutOfTheSimulator)
{
    // Lies under the fixture's root but beside the simulator, so the links below really lead out
    // of it.
    const QString outside = fx.rootHostPath() + "/outside";
    // Reads by host path, without going through the Windows path and the link. A file that cannot
    // be opened gives no bytes and so differs from the expected thumbnail.
    const auto hostBytes = [](const QString &host) {
        QFile file(host);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const struct {
        const char *name;
        QString folder; // the folder moved out and linked back
        qint32 kind;
        QString configurationFile;
        QString section;
    } cases[] = {
        {"aircraft", lear("texture"), 0, lear("Aircraft.cfg"), "fltsim.0"},
        {"panel", SimulatorFixture::aircraft("Airplanes\\C172") + "panel", 1,
         SimulatorFixture::aircraft("Airplanes\\C172") + "panel\\panel.cfg", ""},
    };
    const QString chosen = source("cockpit.png", 80, 60);
    FileSystemPicker_Install([&](const FileSystemPickerOptions &) {
        FileSystemPickerResult result;
        result.mboolExitTypeCancel = false;
        result.folder = fx.programFolder() + "Source\\";
        result.files = QStringList{"cockpit.png"};
        FreeImage_File_Read(chosen, result.picture);
        return result;
    });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString moved = outside + "/" + c.name;
        ASSERT_TRUE(QDir().mkpath(outside));
        // The real folder is moved away first, because the link needs its name. Its contents go
        // with it: panel.cfg is then itself reached through the link, and it is the place for the
        // thumbnail that must be refused.
        ASSERT_TRUE(QDir().rename(WinePrefixFixture::hostPath(c.folder), moved));
        ASSERT_TRUE(QFile::link(moved, WinePrefixFixture::hostPath(c.folder)));
        // Puts a known thumbnail behind the link in both cases, so that a replacement, a deletion
        // and a renaming would each be noticed.
        ASSERT_TRUE(WinePrefixFixture::writeHostFile(moved + "/Thumbnail.jpg", SimulatorFixture::thumbnail()));
        // The folder was swapped on the host, past the program's own file functions, so the drives
        // are reloaded before the picture code looks at them.
        Drives_Reload();
        const QStringList before = QDir(moved).entryList(QDir::Files, QDir::Name);

        QLabel image;
        QString lastFolder;
        Picture_Change(c.kind, c.kind == 0 ? "Aircraft_Details" : "Panel_Details", "Linked", c.configurationFile,
                       &image, nullptr, false, lastFolder, c.section);
        EXPECT_EQ(status.primaryTexts.last(), "Picture was NOT changed due to an error.");
        // After the change, the two ways of removing a thumbnail are tried on the same link: the
        // direct delete and the panel command.
        EXPECT_FALSE(Picture_Delete("", c.configurationFile, c.kind, "", false, c.section));
        PanelPictures_Clear({"1"}, {c.configurationFile}, nullptr, nullptr, true);

        // Equal names rule out a new backup and a renamed or missing thumbnail; the byte
        // comparison after it rules out one overwritten in place.
        EXPECT_EQ(QDir(moved).entryList(QDir::Files, QDir::Name), before);
        EXPECT_EQ(hostBytes(moved + "/Thumbnail.jpg"), SimulatorFixture::thumbnail());
    }
    // The same folder inside the simulator takes the picture as before.
    const QString texture = lear("texture");
    // Removing a link takes away the link and not the folder it points to, so the real texture
    // folder can then be moved back under its old name.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(texture)));
    ASSERT_TRUE(QDir().rename(outside + "/aircraft", WinePrefixFixture::hostPath(texture)));
    Drives_Reload();
    QLabel image;
    QString lastFolder;
    Picture_Change(0, "Aircraft_Details", "Inside", lear("Aircraft.cfg"), &image, nullptr, false, lastFolder,
                   "fltsim.0");
    // With the same picker and the same section the change now succeeds, which shows that the link
    // was the reason for the refusal above.
    EXPECT_EQ(status.primaryTexts.last(), "Picture was changed.");
    EXPECT_EQ(sizeOf(lear("texture\\Thumbnail.jpg")), QSize(80, 60));
}

} // namespace

} // namespace tarvo_test_AircraftPanelPictures
