// The shipped pictures of stock aircraft, panels and scenery: first start,
// reload, clear, and the add-on picture store underneath the scenery part.
#include "PictureTestSupport.h"
#include "fixtures/SimulatorFixture.h"
#include "support/ChildProcess.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"

#include "addonmodel/CAddon_Item.h"
#include "common/modAircraftPaths.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "database/modAddonPictures.h"
#include "pictures/CAddonPictureManager.h"
#include "pictures/DefaultPictureTables.h"
#include "pictures/FreeImageIO.h"
#include "pictures/modDefaultPictures.h"
#include "pictures/modPictureServices.h"
#include "platform/Drives.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/IAircraftVariantServices.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsLoadSave.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QLabel>
#include <QSet>

namespace tarvo_test_DefaultPictures {

namespace {

class DefaultPicturesTest : public SimulatorTest
{
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        ASSERT_TRUE(fx.installDatabase());
        AircraftFolders_Load();
        MaxPictureWidth = 0;
        Pictures_Services_Install();
    }
    void TearDown() override { AircraftVariantServices_Get() = AircraftVariantServices(); }

    static QString c172(const QString &rest) { return SimulatorFixture::aircraft("Airplanes\\C172") + rest; }
    static QString lear(const QString &rest) { return SimulatorFixture::aircraft("Airplanes\\Lear45") + rest; }
    static QByteArray bytes(const QString &path) { return WinePrefixFixture::readFile(path); }
    static bool exists(const QString &path) { return QFileInfo::exists(WinePrefixFixture::hostPath(path)); }
    static QSize sizeOf(const QString &path)
    {
        QImage image;
        return FreeImage_File_Read(path, image) ? image.size() : QSize();
    }

    // A user's repaint inside the stock C172 folder, with its own thumbnail.
    void addRepaint()
    {
        const QString cfg = c172("Aircraft.cfg");
        QByteArray text = bytes(cfg);
        text += SimulatorFixture::variant(6, "C172 My Repaint", "C172", "texture=MyRepaint\n").toLatin1().replace("\n", "\r\n");
        ASSERT_TRUE(WinePrefixFixture::writeFile(cfg, text));
        ASSERT_TRUE(WinePrefixFixture::writeFile(c172("texture.MyRepaint\\Thumbnail.jpg"), "REPAINT"));
    }

    ScriptedMsgBox boxes;
    RecordingStatusService status;
};

TEST_F(DefaultPicturesTest, EveryShippedPictureIsCopiedOutUnderItsListedName)
{
    ASSERT_TRUE(DefaultPictures_CopyOut());
    QSet<QString> names;
    for (const QString &name : QDir(WinePrefixFixture::hostPath(ImagesFolder)).entryList(QDir::Files))
        names.insert(name);
    for (const DefaultAircraftPictures &row : DefaultAircraftPictureTable)
        for (const char *picture : row.pictures)
            EXPECT_TRUE(names.contains(QString::fromLatin1(picture))) << picture;
    for (const DefaultPanelPicture &row : DefaultPanelPictureTable)
        EXPECT_TRUE(names.contains(QString::fromLatin1(row.picture))) << row.picture;
    EXPECT_TRUE(names.contains("lasvegas.jpg"));
    EXPECT_TRUE(names.contains("C1720.jpg"));
    EXPECT_EQ(sizeOf(ImagesFolder + "dg808s3.jpg"), QSize(256, 192));
    // A picture the user replaced stays his.
    ASSERT_TRUE(WinePrefixFixture::writeFile(ImagesFolder + "world.jpg", "mine"));
    ASSERT_TRUE(DefaultPictures_CopyOut());
    EXPECT_EQ(bytes(ImagesFolder + "world.jpg"), "mine");
}

// A disk that fills up while the pictures are copied out: the copy says so,
// and no empty or cut picture is left under a picture's name, where the
// next copy would take it for the user's own and keep it.
TEST_F(DefaultPicturesTest, AFullDiskLeavesNoCutPictureBehind)
{
    const QString images = WinePrefixFixture::hostPath(ImagesFolder);
    for (const qint64 limit : {qint64(0), qint64(1000)}) {
        SCOPED_TRACE(limit);
        QDir(images).removeRecursively();
        Drives_Cache_Invalidate(images);
        ASSERT_TRUE(QDir().mkpath(images));
        const int result = ChildProcess_Run({limit, false}, [] { return DefaultPictures_CopyOut() ? 1 : 0; });
        EXPECT_EQ(result, 0) << "the copy was reported as complete";
        Drives_Cache_Invalidate(images);
        for (const QFileInfo &info : QDir(images).entryInfoList(QDir::Files | QDir::Hidden))
            ADD_FAILURE() << "left behind: " << info.fileName().toStdString() << " of " << info.size() << " bytes";
        // With room again every picture comes out whole.
        ASSERT_TRUE(DefaultPictures_CopyOut());
        EXPECT_TRUE(sizeOf(ImagesFolder + "C1720.jpg").isValid());
    }
}

TEST_F(DefaultPicturesTest, FirstStartFillsMissingThumbnailsOnceAndKeepsExistingOnes)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(c172("texture\\Thumbnail.jpg"), QByteArray()));
    QFile::remove(WinePrefixFixture::hostPath(c172("texture\\Thumbnail.jpg")));
    DefaultPictures_FirstStart();
    EXPECT_TRUE(Registry_GetBoolean("Startup", "Default Pictures Loaded", false));
    // Missing ones get the shipped picture; existing ones stay.
    EXPECT_EQ(sizeOf(c172("texture\\Thumbnail.jpg")), QSize(256, 192));
    EXPECT_EQ(sizeOf(c172("panel\\Thumbnail.jpg")), QSize(256, 192));
    EXPECT_EQ(sizeOf(lear("panel\\Thumbnail.jpg")), QSize(256, 192));
    EXPECT_EQ(bytes(lear("texture\\Thumbnail.jpg")), SimulatorFixture::thumbnail());
    EXPECT_EQ(bytes(lear("texture.2\\Thumbnail.jpg")), SimulatorFixture::thumbnail());
    // No folder is made for stock aircraft that are not installed.
    EXPECT_FALSE(exists(SimObjectsFolder + "Airplanes\\Airbus_A321\\"));
    // Progress ran twice from 0 to 24, and the texts went back to empty.
    EXPECT_GE(status.starts, 2);
    EXPECT_TRUE(status.primaryTexts.contains("Assigning default pictures to aircraft..."));
    EXPECT_EQ(status.primary, QString());

    // Once only: a thumbnail removed afterwards is not put back by the next start.
    const QByteArray c172Picture = bytes(c172("texture\\Thumbnail.jpg"));
    QFile::remove(WinePrefixFixture::hostPath(c172("panel\\Thumbnail.jpg")));
    DefaultPictures_FirstStart();
    EXPECT_FALSE(exists(c172("panel\\Thumbnail.jpg")));
    // A reload fills it in again and changes nothing else.
    DefaultPictures_Reload();
    EXPECT_TRUE(exists(c172("panel\\Thumbnail.jpg")));
    EXPECT_EQ(bytes(c172("texture\\Thumbnail.jpg")), c172Picture);
}

TEST_F(DefaultPicturesTest, ClearTakesOnlyTheDefaultThumbnailsAndReloadRestoresTheOriginals)
{
    addRepaint();
    DefaultPictures_Reload();
    ASSERT_TRUE(exists(c172("panel\\Thumbnail.jpg")));
    const QByteArray panelPicture = bytes(c172("panel\\Thumbnail.jpg"));

    // No: nothing changes.
    boxes.plan({vbNo});
    DefaultPictures_Clear();
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_EQ(boxes.last().title, "Confirm Clear");
    EXPECT_EQ(boxes.last().icon, vbCritical);
    EXPECT_EQ(boxes.last().defaultAnswer, vbNo);
    EXPECT_TRUE(boxes.last().prompt.startsWith(
        "Are you sure you want to clear the default aircraft, panel and scenery pictures?\n\n"));
    EXPECT_EQ(bytes(c172("texture\\Thumbnail.jpg")), SimulatorFixture::thumbnail());

    // Yes: the stock thumbnails go, each kept as a backup; the user's stay.
    boxes.plan({vbYes});
    DefaultPictures_Clear();
    for (const QString &gone : {c172("texture\\Thumbnail.jpg"), c172("panel\\Thumbnail.jpg"),
                                lear("texture\\Thumbnail.jpg"), lear("texture.2\\Thumbnail.jpg")})
        EXPECT_FALSE(exists(gone)) << gone.toStdString();
    EXPECT_EQ(bytes(c172("texture\\Thumbnail Backup.jpg")), SimulatorFixture::thumbnail());
    EXPECT_EQ(bytes(c172("panel\\Thumbnail Backup.jpg")), panelPicture);
    EXPECT_EQ(bytes(c172("texture.MyRepaint\\Thumbnail.jpg")), "REPAINT");
    EXPECT_EQ(bytes(SimulatorFixture::aircraft("Airplanes\\MyC172Mod") + "texture\\Thumbnail.jpg"), SimulatorFixture::thumbnail());

    // Reload: the originals come back from their backups, which stay.
    DefaultPictures_Reload();
    EXPECT_EQ(bytes(c172("texture\\Thumbnail.jpg")), SimulatorFixture::thumbnail());
    EXPECT_EQ(bytes(lear("texture.2\\Thumbnail.jpg")), SimulatorFixture::thumbnail());
    EXPECT_EQ(bytes(c172("panel\\Thumbnail.jpg")), panelPicture);
    EXPECT_TRUE(exists(c172("texture\\Thumbnail Backup.jpg")));
}

// Whatever was installed first, a cleared stock thumbnail is kept as its
// folder's backup, as a replaced one is: through the menu command without
// the picture services, and through the aircraft manager on its own.
TEST_F(DefaultPicturesTest, ClearedThumbnailsKeepTheirBackupsInEveryOrderOfInstallation)
{
    const QString mod = SimulatorFixture::aircraft("Airplanes\\MyC172Mod") + "texture\\";
    for (const bool throughMenu : {true, false}) {
        SCOPED_TRACE(throughMenu);
        for (const QString &folder : {c172("texture\\"), lear("texture\\"), lear("texture.2\\"), mod}) {
            QFile::remove(WinePrefixFixture::hostPath(folder + "Thumbnail Backup.jpg"));
            ASSERT_TRUE(WinePrefixFixture::writeFile(folder + "Thumbnail.jpg", SimulatorFixture::thumbnail()));
        }
        Drives_Cache_Clear();
        AircraftVariantServices_Get() = AircraftVariantServices(); // nothing installed
        if (throughMenu) {
            boxes.plan({vbYes});
            DefaultPictures_Clear();
        } else {
            CAircraftMgr aircraft;
            aircraft.Initialize(false, false, true, false, nullptr, nullptr);
            aircraft.AircraftPanels_ClearPictures();
        }
        for (const QString &folder : {c172("texture\\"), lear("texture\\"), lear("texture.2\\")}) {
            EXPECT_FALSE(exists(folder + "Thumbnail.jpg")) << folder.toStdString();
            EXPECT_EQ(bytes(folder + "Thumbnail Backup.jpg"), SimulatorFixture::thumbnail()) << folder.toStdString();
        }
        // The menu command takes only what the default pictures assign; on
        // its own the manager takes every stock-named folder's, kept likewise.
        if (throughMenu || exists(mod + "Thumbnail.jpg"))
            EXPECT_EQ(bytes(mod + "Thumbnail.jpg"), SimulatorFixture::thumbnail());
        else
            EXPECT_EQ(bytes(mod + "Thumbnail Backup.jpg"), SimulatorFixture::thumbnail());
    }
}

class AddonPicturesTest : public DefaultPicturesTest
{
protected:
    // An add-on that installed the stock "World" area's first scenery file.
    qint32 addWorldAddon(const QString &name)
    {
        const QString folder = SceneryFolder + "World\\scenery\\";
        EXPECT_TRUE(WinePrefixFixture::writeFile(folder + "world.bgl", "BGL"));
        CDbDatabasePtr db;
        EXPECT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr rs;
        EXPECT_TRUE(AddonMaster_Table_Open(db, rs));
        const qint32 key = AddonMaster_Record_Add(db, rs, name, "About", 1, AddonContentFlags{}, "Ann", 0, "src.zip",
                                                  10, 1, 1);
        rs.reset();
        Addon_Database_Close(db);
        CAddon_Item item;
        item.sName = item.sName_Installation = item.sName_PreferredInstallation = "world.bgl";
        item.sFolder_Current = item.sFolder_Installation = item.sFolder_PreferredInstallation = folder;
        qint32 fileKey = 0;
        EXPECT_TRUE(AddonItem_Database_Add(key, item, false, false, fileKey));
        return key;
    }
    QList<qint32> pictureRows(qint32 addon)
    {
        CDbDatabasePtr db;
        EXPECT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr rs;
        EXPECT_TRUE(AddonDetailsPicture_Table_Open(db, rs));
        QList<qint32> keys, categories;
        QList<bool> primary;
        if (!AddonDetailsPicture_Records_Get(addon, keys, categories, primary, rs))
            keys.clear();
        rs.reset();
        Addon_Database_Close(db);
        return keys;
    }
};

TEST_F(AddonPicturesTest, StockSceneryAddonsGetTheirShippedPictureAndLoseItAgain)
{
    const qint32 addon = addWorldAddon("World Mesh");
    ASSERT_GT(addon, 0);
    DefaultPictures_Reload();
    ASSERT_EQ(pictureRows(addon).size(), 1);

    CAddonPictureManager manager;
    QLabel image;
    manager.Initialize(nullptr, nullptr, nullptr, addon, 6);
    manager.imageAddon = &image;
    ASSERT_TRUE(manager.Pictures_Addon_Get(true));
    EXPECT_EQ(manager.primaryPictureKey(), pictureRows(addon).first());
    EXPECT_EQ(QSize(manager.lngWidth, manager.lngHeight), QSize(256, 192));
    EXPECT_TRUE(exists(manager.customFolder() + "world.jpg"));

    // A second assignment leaves an add-on that has a picture alone.
    DefaultPictures_Reload();
    EXPECT_EQ(pictureRows(addon).size(), 1);

    // Clearing takes the row, the file stays a recorded file of the add-on.
    boxes.plan({vbYes});
    DefaultPictures_Clear();
    EXPECT_TRUE(pictureRows(addon).isEmpty());
    EXPECT_TRUE(exists(manager.customFolder() + "world.jpg"));
}

TEST_F(AddonPicturesTest, ANewPrimaryPictureTakesAFreeNameAndReplacesTheOldPrimary)
{
    const qint32 addon = addWorldAddon("Photo Scenery");
    ASSERT_TRUE(DefaultPictures_CopyOut());
    CAddonPictureManager manager;
    manager.Initialize(nullptr, nullptr, nullptr, addon, 6);
    ASSERT_TRUE(manager.Picture_Addon_Set_DirectFromFile(ImagesFolder + "world.jpg"));
    ASSERT_TRUE(manager.Pictures_Addon_Get(false));
    const qint32 first = manager.primaryPictureKey();

    // The same name again: a second file beside the first, now the only primary.
    ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.programFolder() + "Other\\"));
    QImage other(40, 30, QImage::Format_RGB32);
    other.fill(Qt::yellow);
    ASSERT_TRUE(FreeImage_File_Write(other, fx.programFolder() + "Other\\world.jpg"));
    ASSERT_TRUE(manager.Picture_Addon_Set_DirectFromFile(fx.programFolder() + "Other\\world.jpg"));
    EXPECT_EQ(sizeOf(manager.customFolder() + "world.jpg"), QSize(256, 192));
    EXPECT_EQ(sizeOf(manager.customFolder() + "world (1).jpg"), QSize(40, 30));
    ASSERT_TRUE(manager.Pictures_Addon_Get(false));
    EXPECT_EQ(manager.pictureKeys().size(), 1);
    EXPECT_NE(manager.primaryPictureKey(), first);

    // Only the primary row goes; no add-on key: nothing to do.
    EXPECT_TRUE(manager.Pictures_Addon_Clear(true));
    EXPECT_TRUE(pictureRows(addon).isEmpty());
    manager.lngAddonMasterKey = 0;
    EXPECT_FALSE(manager.Pictures_Addon_Get(false));
    EXPECT_TRUE(manager.Pictures_Addon_Clear(true));
}

// A picture that cannot be copied into the add-on's folder (a full disk) is
// no new picture: the primary one, its rows and the folder stay as they were.
TEST_F(AddonPicturesTest, APictureThatCannotBeCopiedInLeavesTheOldPrimary)
{
    const qint32 addon = addWorldAddon("Full Disk Scenery");
    ASSERT_TRUE(DefaultPictures_CopyOut());
    CAddonPictureManager manager;
    manager.Initialize(nullptr, nullptr, nullptr, addon, 6);
    ASSERT_TRUE(manager.Picture_Addon_Set_DirectFromFile(ImagesFolder + "world.jpg"));
    const QList<qint32> before = pictureRows(addon);
    const QString folder = manager.customFolder();
    const QStringList files = QDir(WinePrefixFixture::hostPath(folder)).entryList(QDir::Files | QDir::Hidden);

    // A picture whose copy cannot fit: a BMP is not compressed.
    QImage plain(1000, 800, QImage::Format_RGB32);
    plain.fill(Qt::darkCyan);
    ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.programFolder() + "Other\\"));
    const QString big = fx.programFolder() + "Other\\big.bmp";
    ASSERT_TRUE(FreeImage_File_Write(plain, big));
    // The limit leaves the database its room (its journal and index) but
    // not the picture's copy.
    ASSERT_GT(QFileInfo(WinePrefixFixture::hostPath(big)).size(), 1024 * 1024);
    ChildProcessLimits full;
    full.fileSizeLimit = 1024 * 1024;
    EXPECT_EQ(ChildProcess_Run(full,
                               [&] {
                                   CAddonPictureManager child;
                                   child.Initialize(nullptr, nullptr, nullptr, addon, 6);
                                   if (child.Picture_Addon_Set_DirectFromFile(big))
                                       return 1;
                                   return child.sErrorMessage.startsWith("Could not create '") ? 2 : 0;
                               }),
              2)
        << "the copy was not the step that failed";
    Drives_Cache_Invalidate(WinePrefixFixture::hostPath(folder));
    EXPECT_EQ(pictureRows(addon), before);
    EXPECT_EQ(QDir(WinePrefixFixture::hostPath(folder)).entryList(QDir::Files | QDir::Hidden), files);
    ASSERT_TRUE(manager.Pictures_Addon_Get(false));
    EXPECT_EQ(manager.primaryPictureKey(), before.first());
}

TEST_F(AddonPicturesTest, ADamagedDatabaseIsAFailureNotASuccess)
{
    const qint32 addon = addWorldAddon("Broken Base");
    ASSERT_TRUE(WinePrefixFixture::writeFile(DatabasePath, "this is not a database"));
    CAddonPictureManager manager;
    manager.Initialize(nullptr, nullptr, nullptr, addon, 6);
    EXPECT_FALSE(manager.Pictures_Addon_Clear(true));
    EXPECT_FALSE(manager.sErrorMessage.isEmpty());
    EXPECT_FALSE(manager.Pictures_Addon_Get(true));
    EXPECT_FALSE(manager.Picture_Addon_Set_DirectFromFile(ImagesFolder + "world.jpg"));
}

TEST_F(AddonPicturesTest, AClipboardPictureBecomesTheAddonsNamedPrimaryPicture)
{
    const qint32 addon = addWorldAddon("Clipboard Scenery");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(TempFolder_IFO));
    CAddonPictureManager manager;
    manager.Initialize(nullptr, nullptr, nullptr, addon, 6);
    // Nothing on the clipboard: the notice, no row.
    QApplication::clipboard()->clear();
    EXPECT_FALSE(manager.Picture_Addon_Set_FromClipboard());
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_EQ(boxes.last().title, "Missing Picture");
    EXPECT_TRUE(pictureRows(addon).isEmpty());

    // A picture, no image control: written as a JPEG named for scenery, recorded as primary.
    QImage clip(90, 60, QImage::Format_RGB32);
    clip.fill(Qt::cyan);
    QApplication::clipboard()->setImage(clip);
    ASSERT_TRUE(manager.Picture_Addon_Set_FromClipboard());
    ASSERT_EQ(pictureRows(addon).size(), 1);
    const QStringList files = QDir(WinePrefixFixture::hostPath(manager.customFolder())).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression("^Scenery picture created \\d{4}-\\d\\d-\\d\\d \\d{6}\\.jpg$").match(files.first()).hasMatch())
        << files.first().toStdString();
    EXPECT_EQ(sizeOf(manager.customFolder() + files.first()), QSize(90, 60));
    EXPECT_EQ(status.primary, "Picture was changed.");
}

} // namespace

} // namespace tarvo_test_DefaultPictures
