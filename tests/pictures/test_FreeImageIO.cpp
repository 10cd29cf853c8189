// Picture files read and written through FreeImage.
#include "PictureTestSupport.h"
#include "fixtures/PictureFixture.h"
#include "fixtures/WinePrefixFixture.h"

#include "pictures/FreeImageIO.h"
#include "platform/HostFiles.h"
#include "startup/modSettingsLoadSave.h"
#include "support/ChildProcess.h"
#include "support/ScriptedMsgBox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <iterator>
#include <tuple>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvo_test_FreeImageIO {

namespace {

class FreeImageIOTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        ASSERT_TRUE(WinePrefixFixture::makeFolder(folder()));
    }
    QString folder() const { return fx.programFolder(); }

    static QImage sample(int width = 120, int height = 80)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(QColor(20, 120, 200));
        QPainter p(&image);
        p.fillRect(0, 0, width / 2, height / 2, QColor(230, 40, 30));
        return image;
    }
};

TEST_F(FreeImageIOTest, WritesAndReadsEveryCommonFormat)
{
    for (const char *name : {"a.png", "b.jpg", "c.bmp", "d.gif", "e.tga"}) {
        const QString path = folder() + QString::fromLatin1(name);
        ASSERT_TRUE(FreeImage_File_Write(sample(), path)) << name;
        QImage back;
        ASSERT_TRUE(FreeImage_File_Read(path, back)) << name;
        EXPECT_EQ(back.size(), QSize(120, 80)) << name;
        // The top-left quarter stays red, right side up (JPEG and GIF approximately).
        const QColor corner = back.pixelColor(5, 5);
        EXPECT_GT(corner.red(), 180) << name;
        EXPECT_LT(corner.blue(), 90) << name;
    }
    QImage scaled;
    ASSERT_TRUE(FreeImage_File_ReadScaled(folder() + "a.png", 30, 50, scaled));
    EXPECT_EQ(scaled.size(), QSize(30, 50));
}

TEST_F(FreeImageIOTest, BadFilesAndTargetsFailAndLeaveThingsAsTheyWere)
{
    QImage image = sample(3, 3);
    // Missing, damaged and non-picture files.
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder() + "broken.jpg", QByteArray("\xFF\xD8\xFF\xE0garbage", 12)));
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder() + "notes.txt", "just text"));
    for (const char *name : {"missing.png", "broken.jpg", "notes.txt"})
        EXPECT_FALSE(FreeImage_File_Read(folder() + QString::fromLatin1(name), image)) << name;
    EXPECT_EQ(image.size(), QSize(3, 3));

    // An unknown extension and a read-only target are refused; the target keeps its bytes.
    EXPECT_FALSE(FreeImage_File_Write(sample(), folder() + "picture.unknownext"));
    const QString locked = folder() + "locked.png";
    ASSERT_TRUE(WinePrefixFixture::writeFile(locked, "old"));
    ASSERT_TRUE(HostFile_SetReadOnly(WinePrefixFixture::hostPath(locked), true));
    EXPECT_FALSE(FreeImage_File_Write(sample(), locked));
    EXPECT_EQ(WinePrefixFixture::readFile(locked), "old");
}

TEST_F(FreeImageIOTest, FullDiskLeavesTheOldPictureWhole)
{
    const QString path = folder() + "photo.bmp";
    ASSERT_TRUE(FreeImage_File_Write(sample(), path));
    const QByteArray before = WinePrefixFixture::readFile(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(FreeImage_File_Write(sample(800, 600), path) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success on a full disk";
    EXPECT_EQ(WinePrefixFixture::readFile(path), before);
    const QStringList leftovers = QDir(fx.programHostPath()).entryList({".photo.bmp*"}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(", ").toStdString();
}

// A disk that fills up in the file's last bytes: the encoder has already
// handed everything over, and only the final flush fails.
TEST_F(FreeImageIOTest, ADiskFullInTheLastBytesStillFailsTheSave)
{
    QImage noise(900, 700, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise.setPixel(x, y, seed >> 8);
        }
    const qint32 widthBefore = MaxPictureWidth;
    MaxPictureWidth = 2000;
    const QString probe = folder() + "probe.jpg";
    ASSERT_TRUE(PictureObject_SaveToImageFile(noise, probe));
    const qint64 size = QFileInfo(WinePrefixFixture::hostPath(probe)).size();
    ASSERT_GT(size, 3 * 4096);

    const QString path = folder() + "photo.jpg";
    ASSERT_TRUE(PictureObject_SaveToImageFile(sample(), path));
    const QByteArray before = WinePrefixFixture::readFile(path);
    for (const qint64 limit : {size - 1, size - 4096 / 2, (size / 4096) * 4096 + 1}) {
        ChildProcessLimits full;
        full.fileSizeLimit = limit;
        EXPECT_EQ(ChildProcess_Run(full, [&] { return PictureObject_SaveToImageFile(noise, path) ? 1 : 0; }), 0)
            << "a truncated picture passed as saved, limit " << limit << " of " << size;
        EXPECT_EQ(WinePrefixFixture::readFile(path), before) << limit;
    }
    MaxPictureWidth = widthBefore;
    const QStringList leftovers = QDir(fx.programHostPath()).entryList({".photo.jpg*"}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(", ").toStdString();
}

TEST_F(FreeImageIOTest, SavedPicturesKeepToTheMaximumWidth)
{
    const qint32 before = MaxPictureWidth;
    MaxPictureWidth = 64;
    ASSERT_TRUE(PictureObject_SaveToImageFile(sample(128, 96), folder() + "small.jpg"));
    MaxPictureWidth = 0;
    ASSERT_TRUE(PictureObject_SaveToImageFile(sample(128, 96), folder() + "full.jpg"));
    MaxPictureWidth = before;
    QImage small, full;
    ASSERT_TRUE(FreeImage_File_Read(folder() + "small.jpg", small));
    ASSERT_TRUE(FreeImage_File_Read(folder() + "full.jpg", full));
    EXPECT_EQ(small.size(), QSize(64, 48));
    EXPECT_EQ(full.size(), QSize(128, 96));
}

} // namespace

namespace {

// A picture with fine detail, so that the JPEG quality shows in the file size.
QImage noisy(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, qRgb(int(seed >> 24), int((seed >> 16) & 255), (x * 7 + y * 3) & 255));
        }
    return image;
}

TEST_F(FreeImageIOTest, ScaledSavingKeepsTheTrueProportions)
{
    struct Case {
        int max;
        QSize source, written;
    };
    const Case cases[] = {
        {300, {800, 600}, {300, 225}},  {300, {1200, 400}, {300, 100}}, {300, {600, 900}, {300, 450}},
        {300, {200, 150}, {200, 150}},  {300, {300, 999}, {300, 999}},  {0, {1200, 400}, {1200, 400}},
        {64, {100, 400}, {64, 256}},    {256, {1024, 768}, {256, 192}}, {64, {129, 1}, {64, 1}},
        {300, {301, 3}, {300, 3}},
    };
    const qint32 before = MaxPictureWidth;
    int n = 0;
    for (const Case &c : cases) {
        MaxPictureWidth = c.max;
        const QString path = folder() + QStringLiteral("scaled%1.png").arg(n++);
        ASSERT_TRUE(PictureObject_SaveToImageFile(sample(c.source.width(), c.source.height()), path, 300));
        QImage back;
        ASSERT_TRUE(FreeImage_File_Read(path, back));
        EXPECT_EQ(back.size(), c.written) << c.max << " " << c.source.width() << "x" << c.source.height();
    }
    MaxPictureWidth = before;
}

TEST_F(FreeImageIOTest, OnlyALowerCaseJpgExtensionGetsTheBestJpegQuality)
{
    const qint32 before = MaxPictureWidth;
    MaxPictureWidth = 0;
    const QImage picture = noisy(200, 150);
    ASSERT_TRUE(PictureObject_SaveToImageFile(picture, folder() + "best.jpg"));
    ASSERT_TRUE(PictureObject_SaveToImageFile(picture, folder() + "plain.JPG"));
    ASSERT_TRUE(PictureObject_SaveToImageFile(picture, folder() + "plain.jpeg"));
    ASSERT_TRUE(PictureObject_SaveToImageFile(picture, folder() + "other.png"));
    MaxPictureWidth = before;
    const QByteArray best = WinePrefixFixture::readFile(folder() + "best.jpg");
    const QByteArray plain = WinePrefixFixture::readFile(folder() + "plain.JPG");
    // Both JPEG; the default quality makes a clearly smaller file.
    EXPECT_TRUE(best.startsWith("\xFF\xD8"));
    EXPECT_TRUE(plain.startsWith("\xFF\xD8"));
    EXPECT_LT(plain.size() * 4, best.size() * 3);
    EXPECT_EQ(WinePrefixFixture::readFile(folder() + "plain.jpeg").size(), plain.size());
    EXPECT_TRUE(WinePrefixFixture::readFile(folder() + "other.png").startsWith("\x89PNG"));
}

TEST_F(FreeImageIOTest, AFailedScaledSaveSaysSoAndLeavesNothing)
{
    // No picture, an unknown format, a folder for a file.
    EXPECT_FALSE(PictureObject_SaveToImageFile(QImage(), folder() + "empty.jpg"));
    EXPECT_FALSE(PictureObject_SaveToImageFile(sample(), folder() + "picture.nothing"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(folder() + "taken.jpg\\"));
    EXPECT_FALSE(PictureObject_SaveToImageFile(sample(), folder() + "taken.jpg"));

    // A folder the user may not write to.
    const QString locked = folder() + "Locked\\";
    ASSERT_TRUE(WinePrefixFixture::makeFolder(locked));
    const QString lockedHost = WinePrefixFixture::hostPath(locked);
    ASSERT_TRUE(Folder_OpenToOthers(fx, lockedHost, false));
    const QString target = locked + "picture.jpg";
    ChildProcessLimits asNobody;
    asNobody.asNobody = true;
    EXPECT_EQ(ChildProcess_Run(asNobody, [&] { return PictureObject_SaveToImageFile(sample(), target) ? 1 : 0; }), 0);
    EXPECT_FALSE(QFileInfo::exists(lockedHost + "/picture.jpg"));

    // A full disk: False, and no half-written file.
    ChildProcessLimits full;
    full.fileSizeLimit = 2048;
    EXPECT_EQ(ChildProcess_Run(full, [&] {
                  return PictureObject_SaveToImageFile(noisy(600, 400), folder() + "big.jpg") ? 1 : 0;
              }),
              0);
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(folder() + "big.jpg")));
    const QStringList leftovers = QDir(fx.programHostPath()).entryList({".big.jpg*"}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(leftovers.isEmpty());
}

} // namespace

TEST_F(FreeImageIOTest, ACutPictureIsAFailedRead)
{
    for (const char *name : {"whole.bmp", "whole.jpg", "whole.tga"})
        ASSERT_TRUE(FreeImage_File_Write(sample(), folder() + QString::fromLatin1(name))) << name;
    const QByteArray bmp = WinePrefixFixture::readFile(folder() + "whole.bmp");
    const QByteArray jpg = WinePrefixFixture::readFile(folder() + "whole.jpg");
    ASSERT_TRUE(jpg.endsWith(QByteArray("\xFF\xD9", 2)));
    // The TGA's pixels end after its header and 120 x 80 pixels of 4 bytes;
    // a footer may follow them.
    const QByteArray tga = WinePrefixFixture::readFile(folder() + "whole.tga");
    const qsizetype tgaPixelsEnd = 18 + quint8(tga.at(0)) + 120 * 80 * 4;
    ASSERT_GE(tga.size(), tgaPixelsEnd);
    const QByteArray tgaRle = PictureFixture_TgaRle4x2();
    const QByteArray dds = PictureFixture_Dds4x4();
    // An icon as Qt writes it: a BMP without its file header and a mask.
    ASSERT_TRUE(sample(32, 32).save(WinePrefixFixture::hostPath(folder() + "whole.ico"), "ICO"));
    const QByteArray ico = WinePrefixFixture::readFile(folder() + "whole.ico");
    QByteArray noPixels = tga.left(18);
    noPixels[2] = '\0'; // image type 0: a header that holds no picture

    struct Case {
        const char *name;
        QByteArray bytes;
        bool reads;
    };
    const Case cases[] = {
        {"cut.bmp", bmp.left(bmp.size() - 1), false},
        {"half.bmp", bmp.left(bmp.size() / 2), false},
        {"header.bmp", bmp.left(40), false},
        {"padded.bmp", bmp + QByteArray(16, '\0'), true},
        {"cut.jpg", jpg.left(jpg.size() - 2), false},
        {"half.jpg", jpg.left(jpg.size() / 2), false},
        {"trailer.jpg", jpg + QByteArray("appended by a camera"), true},
        // Appended data may hold marker bytes: a video after the picture.
        {"video.jpg", jpg + QByteArray("\xFF\xDA\x00\x08video\xFF\xD8", 11), true},
        {"whole.tga", tga, true},
        {"cut.tga", tga.left(tgaPixelsEnd - 1), false},
        {"half.tga", tga.left(tga.size() / 2), false},
        {"header.tga", tga.left(18), false},
        {"nopixels.tga", noPixels, false},
        {"rle.tga", tgaRle, true},
        {"cut-rle.tga", tgaRle.left(tgaRle.size() - 1), false},
        {"rle-header.tga", tgaRle.left(18), false},
        {"whole.ico", ico, true},
        {"cut.ico", ico.left(ico.size() - 1), false},
        {"directory.ico", ico.left(22), false},
        {"whole.dds", dds, true},
        {"cut.dds", dds.left(dds.size() - 1), false},
        {"header.dds", dds.left(128), false},
        {"half-header.dds", dds.left(60), false},
    };
    for (const Case &c : cases) {
        const QString path = folder() + QString::fromLatin1(c.name);
        ASSERT_TRUE(WinePrefixFixture::writeFile(path, c.bytes)) << c.name;
        QImage image;
        EXPECT_EQ(FreeImage_File_Read(path, image), c.reads) << c.name;
        EXPECT_EQ(FreeImage_File_ReadScaled(path, 30, 20, image), c.reads) << c.name;
    }
}

TEST(PictureBudget, SizesAreMeasuredAgainstPixelsAndBytes)
{
    const struct {
        qint64 width, height;
        int bits;
        bool within;
    } cases[] = {
        {8192, 8192, 24, true},         // 64 megapixels exactly
        {8193, 8192, 24, false},        {1, 64 * 1024 * 1024 + 1, 8, false},
        {4096, 4096, 128, true},        // 256 MB at 16 bytes a pixel
        {8192, 8192, 128, false},       // 1 GB
        {0, 100, 24, false},            {100, -1, 24, false},
        {qint64(1) << 40, qint64(1) << 40, 32, false},
        {65535, 65535, 8, false},       {1, 1, 1, true},
        {64 * 1024 * 1024, 64 * 1024 * 1024, 1 << 16, false}, // a PSD's most: bytes beyond 64 bits
    };
    for (const auto &c : cases)
        EXPECT_EQ(Picture_Size_IsWithinBudget(c.width, c.height, c.bits), c.within)
            << c.width << " x " << c.height << " x " << c.bits;
}

namespace {

// Small files claiming huge pictures: each is measured by its header and
// refused before a pixel is decoded, with a message that says why, within
// 100 MB of memory; a picture within the budget still reads under the same
// limits. The CPU limit only stops a runaway decode (a real one of these
// takes most of a minute); it is generous so that a loaded machine passes.
TEST_F(FreeImageIOTest, PictureBombsAreRefusedBeforeTheyAreDecoded)
{
    QList<PictureBomb> bombs = PictureFixture_Bombs(60000, 60000);
    bombs.append({"claims16k.jpg", PictureFixture_JpegClaiming(16000, 16000)});
    bombs.append({"claims16k.png", PictureFixture_Png(16000, 16000, true)});
    ASSERT_LT(bombs.at(bombs.size() - 2).bytes.size(), 1000);
    ASSERT_LT(bombs.last().bytes.size(), 40 * 1024);
    const QString good = folder() + "good.png";
    ASSERT_TRUE(FreeImage_File_Write(sample(2000, 1500), good));

    ChildProcessLimits small;
    small.addressSpaceHeadroom = 100 * 1024 * 1024;
    small.cpuSeconds = 20;
    QImage image = sample(3, 3);
    ASSERT_TRUE(FreeImage_File_Read(good, image)); // the library is loaded before the children start
    // The same memory; more time, as decoding 3 million pixels in a fresh
    // child (every page faulted in anew) takes up to a second of a busy machine.
    ChildProcessLimits decoding = small;
    decoding.cpuSeconds = 5;
    EXPECT_EQ(ChildProcess_Run(decoding, [&] {
                  QImage read;
                  return FreeImage_File_Read(good, read) && read.size() == QSize(2000, 1500) ? 0 : 1;
              }),
              0)
        << "a picture within the budget did not read in 100 MB";

    for (const PictureBomb &bomb : std::as_const(bombs)) {
        SCOPED_TRACE(bomb.name);
        const QString path = folder() + QString::fromLatin1(bomb.name);
        ASSERT_TRUE(WinePrefixFixture::writeFile(path, bomb.bytes));
        image = sample(3, 3);
        QSize size;
        EXPECT_FALSE(FreeImage_File_Measure(path, size));
        EXPECT_TRUE(FreeImage_LastReadError().startsWith(QLatin1Char('\'') + QLatin1String(bomb.name) +
                                                         QStringLiteral("' is too large to read: ")))
            << FreeImage_LastReadError().toStdString();
        EXPECT_FALSE(FreeImage_File_Read(path, image));
        EXPECT_TRUE(FreeImage_LastReadError().contains(QStringLiteral("(at most 64 megapixels)")));
        EXPECT_FALSE(FreeImage_File_ReadScaled(path, 64, 48, image));
        EXPECT_EQ(image.size(), QSize(3, 3));
        EXPECT_EQ(ChildProcess_Run(small, [&] {
                      QImage read;
                      return FreeImage_File_Read(path, read) || FreeImage_File_ReadScaled(path, 64, 48, read) ? 1 : 0;
                  }),
                  0);
    }
    // A good read clears the reason.
    EXPECT_TRUE(FreeImage_File_Read(good, image));
    EXPECT_EQ(FreeImage_LastReadError(), QString());
}

// Each scan of a progressive JPEG is a pass over the whole picture: a file of
// a few megabytes repeating one scan thousands of times would keep the
// decoder busy for an hour. Such a file is refused by its count of scans
// before it is decoded; pictures of up to 500 scans still read.
TEST_F(FreeImageIOTest, AJpegOfThousandsOfScansIsRefusedBeforeItIsDecoded)
{
    const struct {
        const char *name;
        int scans;
        bool reads;
    } cases[] = {{"ten.jpg", 10, true}, {"limit.jpg", 500, true}, {"over.jpg", 501, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder() + QString::fromLatin1(c.name);
        ASSERT_TRUE(WinePrefixFixture::writeFile(path, PictureFixture_JpegScans(64, 48, c.scans)));
        QImage image;
        EXPECT_EQ(FreeImage_File_Read(path, image), c.reads) << FreeImage_LastReadError().toStdString();
        if (c.reads) {
            EXPECT_EQ(image.size(), QSize(64, 48));
            EXPECT_NEAR(qGray(image.pixel(30, 20)), 128, 2);
        } else {
            EXPECT_EQ(FreeImage_LastReadError(),
                      QStringLiteral("'over.jpg' is too complex to read: it holds 501 scans (at most 500)."));
        }
    }

    // 64 megapixels of 20000 scans in 2.6 MB: refused at once, whole or scaled.
    const QString bomb = folder() + "scans.jpg";
    ASSERT_TRUE(WinePrefixFixture::writeFile(bomb, PictureFixture_JpegScans(8000, 8000, 20000)));
    QSize size;
    EXPECT_FALSE(FreeImage_File_Measure(bomb, size));
    EXPECT_EQ(FreeImage_LastReadError(),
              QStringLiteral("'scans.jpg' is too complex to read: it holds 20000 scans (at most 500)."));
    ChildProcessLimits limits;
    limits.cpuSeconds = 20;
    EXPECT_EQ(ChildProcess_Run(limits, [&] {
                  QImage read;
                  return FreeImage_File_Read(bomb, read) || FreeImage_File_ReadScaled(bomb, 100, 100, read) ? 1 : 0;
              }),
              0);
}

// FreeImage decodes the thumbnail of a JPEG's Exif segment and of a PSD's
// resources along with the picture, a PSD's even when asked for its header
// alone, and the thumbnail's own thumbnail in turn: a small picture whose
// thumbnails claim more than the budget of one picture, or one that holds a
// thousand scans, is refused before any is decoded; fair thumbnails still
// read.
TEST_F(FreeImageIOTest, APictureWhoseThumbnailBreaksTheLimitsIsRefused)
{
    const QByteArray picture = PictureFixture_JpegScans(64, 48, 3);
    const struct {
        const char *name;
        QByteArray thumbnail;
        const char *error;
    } cases[] = {
        {"fair", PictureFixture_JpegClaiming(16, 16), ""},
        {"claims", PictureFixture_JpegClaiming(60000, 60000),
         "' is too large to read: its thumbnail claims 60000 x 60000 pixels (at most 64 megapixels)."},
        {"scans", PictureFixture_JpegScans(64, 64, 1000),
         "' is too complex to read: its thumbnail holds 1000 scans (at most 500)."},
        {"nothing", QByteArray("not a picture"), ""},
        // A thumbnail's own thumbnail is decoded too, and kept with it.
        {"fair-in-fair",
         PictureFixture_JpegWithThumbnail(PictureFixture_JpegClaiming(16, 16),
                                          PictureFixture_JpegClaiming(16, 16)),
         ""},
        {"claims-in-fair",
         PictureFixture_JpegWithThumbnail(PictureFixture_JpegClaiming(16, 16),
                                          PictureFixture_JpegClaiming(60000, 60000)),
         "' is too large to read: its thumbnail claims 60000 x 60000 pixels (at most 64 megapixels)."},
        {"two-halves",
         PictureFixture_JpegWithThumbnail(PictureFixture_JpegClaiming(6000, 6000),
                                          PictureFixture_JpegClaiming(6000, 6000)),
         "' is too large to read: its thumbnails claim 72000000 pixels together (at most 64 megapixels)."},
    };
    ChildProcessLimits limits;
    limits.cpuSeconds = 20;
    limits.addressSpaceHeadroom = 400 * 1024 * 1024;
    for (const auto &c : cases) {
        // A PSD is read whatever its name says; ".jpg" as an add-on would name it.
        for (const bool psd : {false, true}) {
            const QString name = QString::fromLatin1(c.name) + (psd ? "-psd.jpg" : ".jpg");
            SCOPED_TRACE(name.toStdString());
            const QString path = folder() + name;
            const QSize expected = psd ? QSize(4, 4) : QSize(64, 48);
            ASSERT_TRUE(WinePrefixFixture::writeFile(path, psd ? PictureFixture_PsdWithThumbnail(c.thumbnail)
                                                               : PictureFixture_JpegWithThumbnail(picture, c.thumbnail)));
            const bool reads = QByteArray(c.error).isEmpty();
            QSize size;
            EXPECT_EQ(ChildProcess_Run(limits, [&] { return FreeImage_File_Measure(path, size) == reads ? 0 : 1; }), 0);
            EXPECT_EQ(FreeImage_File_Measure(path, size), reads);
            EXPECT_EQ(FreeImage_LastReadError(), reads ? QString() : QLatin1Char('\'') + name + QLatin1String(c.error));
            if (reads) {
                EXPECT_EQ(size, expected);
            }
            EXPECT_EQ(ChildProcess_Run(limits, [&] {
                          QImage read;
                          return FreeImage_File_Read(path, read) == reads && (!reads || read.size() == expected) ? 0 : 1;
                      }),
                      0);
        }
    }

    // A PSD thumbnail of raw rows (format 0) is allocated by the width,
    // height and row bytes of its resource header, whatever data follow,
    // even none: the file may end after the header.
    const struct {
        quint32 width, height, rowBytes;
        const char *error;
        bool cut = false;
    } raw[] = {
        {160, 120, 480, ""},
        {20000, 20000, 60000,
         "' is too large to read: its thumbnail claims 20000 x 20000 pixels (at most 64 megapixels)."},
        {160, 120, 0x78000001, "' is too large to read: its thumbnails need 1920 MB (at most 512 MB)."},
        {160, 120, 0x78000001, "' is too large to read: its thumbnails need 1920 MB (at most 512 MB).", true},
    };
    for (const auto &c : raw) {
        QByteArray psd = PictureFixture_PsdWithThumbnail(QByteArray(100, '\0'));
        // The resource's data start at 46: format, width, height, row bytes.
        for (const auto &[at, value] : {std::pair{46, 0u}, {50, c.width}, {54, c.height}, {58, c.rowBytes}})
            for (int i = 0; i < 4; ++i)
                psd[at + i] = char(value >> (24 - 8 * i));
        if (c.cut)
            psd.truncate(46 + 28);
        const QString name =
            QStringLiteral("raw%1x%2%3-psd.jpg").arg(c.width).arg(c.rowBytes).arg(c.cut ? "-cut" : "");
        SCOPED_TRACE(name.toStdString());
        const QString path = folder() + name;
        ASSERT_TRUE(WinePrefixFixture::writeFile(path, psd));
        const bool fair = QByteArray(c.error).isEmpty();
        QSize size;
        EXPECT_EQ(FreeImage_File_Measure(path, size), fair);
        EXPECT_EQ(FreeImage_LastReadError(),
                  fair ? QString() : QLatin1Char('\'') + name + QLatin1String(c.error));
        if (!fair) {
            EXPECT_EQ(ChildProcess_Run(limits,
                                       [&] {
                                           QImage read;
                                           return FreeImage_File_Read(path, read) ? 1 : 0;
                                       }),
                      0);
        }
    }

    // A PSD's JPEG thumbnail is decoded from the file as it comes, whatever
    // the sizes say: here its resource holds the thumbnail header alone and
    // the JPEG follows the resources.
    QByteArray outside = PictureFixture_PsdWithThumbnail(QByteArray());
    outside.insert(74, PictureFixture_JpegClaiming(60000, 60000));
    const QString path = folder() + "outside-psd.jpg";
    ASSERT_TRUE(WinePrefixFixture::writeFile(path, outside));
    QSize size;
    EXPECT_FALSE(FreeImage_File_Measure(path, size));
    EXPECT_EQ(FreeImage_LastReadError(),
              QStringLiteral("'outside-psd.jpg' is too large to read: its thumbnail claims "
                             "60000 x 60000 pixels (at most 64 megapixels)."));

    // So each JPEG thumbnail of a PSD is walked from its place to its end
    // marker: hundreds of them over a long file without one cost what they
    // walk together, so much as one read at most.
    QByteArray resources;
    for (int i = 0; i < 600; ++i) {
        QByteArray resource("8BIM\x04\x0c\0\0\0\0\0\x22", 12);        // thumbnail, no name, 34 bytes
        resource += QByteArray("\0\0\0\1", 4) + QByteArray(24, '\0'); // a JPEG
        resources += resource + QByteArray("\xff\xd8\xff\xda\0\2", 6);
    }
    QByteArray many = PictureFixture_PsdWithThumbnail(QByteArray()).left(30);
    for (int i = 0; i < 4; ++i)
        many.append(char((resources.size() >> (24 - 8 * i)) & 0xff));
    many += resources + QByteArray(1024 * 1024, '\0');
    const QString manyPath = folder() + "many-psd.jpg";
    ASSERT_TRUE(WinePrefixFixture::writeFile(manyPath, many));
    EXPECT_FALSE(FreeImage_File_Measure(manyPath, size));
    EXPECT_TRUE(FreeImage_LastReadError().startsWith(
        QStringLiteral("'many-psd.jpg' is too complex to read: its thumbnails run to ")))
        << FreeImage_LastReadError().toStdString();
    EXPECT_TRUE(FreeImage_LastReadError().endsWith(QStringLiteral(" MB together (at most 512 MB).")));
}

namespace {

// A 4 x 4 grey TIFF with a thumbnail of width x height, 8 bits a pixel,
// where route puts it: "exif" the next directory, with an Exif directory in
// the first; "sub" the first's sub-directory; "page" a second page (no
// thumbnail); "raw" and "jpeg" a Photoshop resource (1036) in the first,
// raw rows or the given JPEG.
QByteArray TiffWithThumbnail(const QString &route, quint32 width, quint32 height, bool bigEndian = false,
                             const QByteArray &jpeg = QByteArray())
{
    struct Entry {
        quint16 tag, type;
        quint32 count, value;
    };
    const auto picture = [](quint32 w, quint32 h) {
        return QList<Entry>{{256, 4, 1, w}, {257, 4, 1, h}, {258, 3, 1, 8}, {259, 3, 1, 1}, {262, 3, 1, 1},
                            {273, 4, 1, 8}, {277, 3, 1, 1}, {278, 4, 1, h}, {279, 4, 1, 16}};
    };
    QByteArray out;
    const auto put = [&out, bigEndian](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(char(value >> (8 * (bigEndian ? bytes - 1 - i : i))));
    };
    const auto directory = [&](QList<Entry> entries, quint32 next) {
        std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.tag < b.tag; });
        put(quint32(entries.size()), 2);
        for (const Entry &e : entries) {
            put(e.tag, 2);
            put(e.type, 2);
            put(e.count, 4);
            put(e.value, e.type == 3 ? 2 : 4);
            if (e.type == 3)
                put(0, 2);
        }
        put(next, 4);
    };
    const quint32 second = 24 + 2 + 10 * 12 + 4;
    const quint32 third = second + 2 + 9 * 12 + 4;
    QByteArray resource;
    if (route == "raw" || route == "jpeg") {
        const auto be = [&resource](quint32 value, int bytes) {
            for (int i = bytes - 1; i >= 0; --i)
                resource.append(char(value >> (8 * i)));
        };
        const QByteArray data = route == "jpeg" ? jpeg : QByteArray();
        resource = "8BIM";
        be(1036, 2);
        be(0, 2);
        be(28 + quint32(data.size()), 4);
        for (const quint32 value : {route == "jpeg" ? 1u : 0u, width, height, width * 3, width * 3 * height,
                                    quint32(data.size())})
            be(value, 4);
        be(24, 2);
        be(1, 2);
        resource += data;
    }
    out = bigEndian ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4);
    put(24, 4);
    out += QByteArray(16, '\x80');
    QList<Entry> first = picture(4, 4);
    if (route == "exif")
        first.append({34665, 4, 1, third});
    else if (route == "sub")
        first.append({330, 4, 1, second});
    else if (!resource.isEmpty())
        first.append({34377, 7, quint32(resource.size()), second});
    else
        first.append({254, 4, 1, 0});
    directory(first, route == "exif" || route == "page" ? second : 0);
    if (!resource.isEmpty()) {
        out += resource;
        return out;
    }
    directory(picture(width, height), 0);
    if (route == "exif")
        directory({{36864, 7, 4, 0x30333230}}, 0);
    return out;
}

} // namespace

// FreeImage decodes a TIFF's thumbnail with its first page, even for the
// header alone, and from a few hundred bytes: a huge one is refused before
// either read, a fair one still reads, and a second page is no thumbnail.
TEST_F(FreeImageIOTest, ATiffWhoseThumbnailBreaksTheLimitsIsRefused)
{
    const QString claims = QStringLiteral("' is too large to read: its thumbnail claims %1 x %1 pixels (at most 64 megapixels).");
    const struct {
        const char *name;
        QByteArray file;
        QString error;
    } cases[] = {
        {"exif16.tif", TiffWithThumbnail("exif", 16, 16), ""},
        {"exif20000.tif", TiffWithThumbnail("exif", 20000, 20000), claims.arg(20000)},
        {"sub16.tif", TiffWithThumbnail("sub", 16, 16), ""},
        {"sub60000.tif", TiffWithThumbnail("sub", 60000, 60000), claims.arg(60000)},
        {"sub60000-mm.tif", TiffWithThumbnail("sub", 60000, 60000, true), claims.arg(60000)},
        {"raw160.tif", TiffWithThumbnail("raw", 160, 160), ""},
        {"raw20000.tif", TiffWithThumbnail("raw", 20000, 20000), claims.arg(20000)},
        {"jpeg60000.tif", TiffWithThumbnail("jpeg", 160, 160, false, PictureFixture_JpegClaiming(60000, 60000)),
         claims.arg(60000)},
        {"page20000.tif", TiffWithThumbnail("page", 20000, 20000), ""},
        {"sub60000-tif.jpg", TiffWithThumbnail("sub", 60000, 60000), claims.arg(60000)},
    };
    ChildProcessLimits limits;
    limits.cpuSeconds = 20;
    limits.addressSpaceHeadroom = 100 * 1024 * 1024;
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        SCOPED_TRACE(name.toStdString());
        const QString path = folder() + name;
        ASSERT_LT(c.file.size(), 1000);
        ASSERT_TRUE(WinePrefixFixture::writeFile(path, c.file));
        const bool reads = c.error.isEmpty();
        const QString error = reads ? QString() : QLatin1Char('\'') + name + c.error;
        // In a small child first: before the check a huge thumbnail took
        // gigabytes and more than 20 seconds.
        const int measured = ChildProcess_Run(limits, [&] {
            QSize size;
            return FreeImage_File_Measure(path, size) == reads && FreeImage_LastReadError() == error &&
                           (!reads || size == QSize(4, 4))
                       ? 0
                       : 1;
        });
        EXPECT_EQ(measured, 0);
        EXPECT_EQ(ChildProcess_Run(limits, [&] {
                      QImage read;
                      return FreeImage_File_Read(path, read) == reads && (!reads || read.size() == QSize(4, 4)) ? 0
                                                                                                                 : 1;
                  }),
                  0);
        if (measured == 0) {
            QSize size;
            QImage image = sample(3, 3);
            EXPECT_EQ(FreeImage_File_Measure(path, size), reads);
            EXPECT_EQ(FreeImage_LastReadError(), error);
            EXPECT_EQ(FreeImage_File_Read(path, image), reads);
            EXPECT_EQ(image.size(), reads ? QSize(4, 4) : QSize(3, 3));
        }
    }
}

namespace {

QByteArray bigEndian(quint64 value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char(value >> (8 * i)));
    return out;
}

// A PSD (version 1) or a large document (version 2) of 8 bits a channel
// with no layers: the header, colour-mode data of the length given (none
// follow), the resources and the pixel data (compression first) as given.
QByteArray PsdFile(quint16 version, quint16 channels, quint32 width, quint32 height, quint16 mode,
                   const QByteArray &resources, const QByteArray &pixels, quint32 colourLength = 0)
{
    return "8BPS" + bigEndian(version, 2) + QByteArray(6, '\0') + bigEndian(channels, 2) +
           bigEndian(height, 4) + bigEndian(width, 4) + bigEndian(8, 2) + bigEndian(mode, 2) +
           bigEndian(colourLength, 4) + bigEndian(quint64(resources.size()), 4) + resources +
           bigEndian(0, version == 1 ? 4 : 8) + pixels;
}

QByteArray PsdResource(quint16 id, quint32 size, const QByteArray &data)
{
    return "8BIM" + bigEndian(id, 2) + QByteArray(2, '\0') + bigEndian(size, 4) + data;
}

// Run-length pixel data: the table of the rows' sizes, then the rows.
QByteArray PsdRows(const QList<QByteArray> &rows, int sizeBytes)
{
    QByteArray table = bigEndian(1, 2), data;
    for (const QByteArray &row : rows) {
        table += bigEndian(quint64(row.size()), sizeBytes);
        data += row;
    }
    return table + data;
}

// A table of picture files: each is written under its name in folder, then
// measured and read in a child within limits. A case without an error reads
// as a picture of 4 x 4 pixels; one with an error is refused, measured or
// read, with "'<name>" and that error, and nothing is read. A child that
// meets another message writes it to its error output.
struct PictureCase {
    const char *name;
    QByteArray file;
    QString error;
};

void PictureCases_Check(const QString &folder, std::initializer_list<PictureCase> cases, qint64 headroom)
{
    ChildProcessLimits limits;
    limits.cpuSeconds = 20;
    limits.addressSpaceHeadroom = headroom;
    for (const PictureCase &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        SCOPED_TRACE(name.toStdString());
        const QString path = folder + name;
        ASSERT_TRUE(WinePrefixFixture::writeFile(path, c.file));
        const bool reads = c.error.isEmpty();
        const QString error = reads ? QString() : QLatin1Char('\'') + name + c.error;
        const auto told = [&error] {
            if (FreeImage_LastReadError() == error)
                return true;
            std::fprintf(stderr, "told \"%s\"\n", qPrintable(FreeImage_LastReadError()));
            return false;
        };
        EXPECT_EQ(ChildProcess_Run(limits,
                                   [&] {
                                       QSize size;
                                       return FreeImage_File_Measure(path, size) == reads && told() &&
                                                      (!reads || size == QSize(4, 4))
                                                  ? 0
                                                  : 1;
                                   }),
                  0)
            << "measured";
        EXPECT_EQ(ChildProcess_Run(limits,
                                   [&] {
                                       QImage read;
                                       return FreeImage_File_Read(path, read) == reads && told() &&
                                                      (reads ? read.size() == QSize(4, 4) : read.isNull())
                                                  ? 0
                                                  : 1;
                                   }),
                  0)
            << "read";
    }
}

} // namespace

// FreeImage's PSD reader allocates the colour-mode data, the resources it
// keeps (ICC profile, IPTC, Exif, XMP) and the run-length rows' table at the
// sizes the file declares, steps over a block that is not a resource four
// bytes at a time, and unpacks a run-length row into the row whatever its
// packets claim: an 80-byte file took 1.3 GB, a file of a few bytes 448 MB,
// and a row that claims more than its width corrupted the heap. Each such
// file is refused before it is decoded, with the reason; sound pictures of
// every kind still read, in a small child as well.
TEST_F(FreeImageIOTest, APsdWhoseSectionsClaimMoreThanTheFileHoldsIsRefused)
{
    const QByteArray raw = bigEndian(0, 2) + QByteArray(4 * 4 * 3, '\x80');
    // A row of 4 pixels: one run, or a literal packet of 4 bytes.
    const QByteArray run("\xFD\x40", 2), literal("\x03\x10\x20\x30\x40", 5);
    QList<QByteArray> sound;
    for (int r = 0; r < 12; ++r)
        sound << (r % 2 ? run : literal);
    QList<QByteArray> overrun = sound;
    overrun[0] = '\x7F' + QByteArray(128, '\x55') + QByteArray("\x00\x66", 2); // 128 bytes into 4, then more
    QList<QByteArray> missing = sound;
    missing[11] = missing[11].left(1); // the last row's packet runs past its row
    // The 80-byte input the fuzzer found (its first byte picked the name):
    // colour-mode data of 1,396,911,433 bytes.
    const QByteArray found = QByteArray::fromBase64("CDhCUFMAAQAAAAAAAAADAAAABwAAAAcAAABEU0MtSW1hZ2UAAAAAAAMA"
                                                    "AAAHAAAACAADAAAAAAAAAAAAAAAAAABAQEBAQEBAQEBAQEBA"
                                                    "QEBA")
                                 .mid(1);
    QByteArray iccInTiff = TiffWithThumbnail("raw", 16, 16);
    const qsizetype resourceAt = iccInTiff.indexOf("8BIM");
    iccInTiff.replace(resourceAt + 4, 2, bigEndian(1039, 2));
    iccInTiff.replace(resourceAt + 8, 4, bigEndian(600000000, 4));

    const QString cut = QStringLiteral("' is damaged: it ends before its picture data.");
    const QString damaged = QStringLiteral("' could not be read: the picture is damaged.");
    const QString tables = QStringLiteral(
        "' is too large to read: its colour data, resources and row tables need %1 MB (at most 512 MB).");
    PictureCases_Check(
        folder(),
        {
            {"raw.psd", PsdFile(1, 3, 4, 4, 3, PsdResource(1005, 16, QByteArray(16, '\0')), raw), ""},
            {"rows.psd", PsdFile(1, 3, 4, 4, 3, {}, PsdRows(sound, 2)), ""},
            {"rows.psb", PsdFile(2, 3, 4, 4, 3, {}, PsdRows(sound, 4)), ""},
            {"found.psd", found, cut},
            {"colour.psd", PsdFile(1, 3, 4, 4, 3, {}, raw, 700000000), cut},
            // A resource behind a block that is none, its data past the file.
            {"hidden.psd",
             PsdFile(1, 3, 4, 4, 3, "XXXX" + PsdResource(1039, 300000000, QByteArray(16, '\0')), raw), cut},
            // Resources that do not add up to their length.
            {"resources.psd", PsdFile(1, 3, 4, 4, 3, PsdResource(1005, 16, QByteArray(18, '\0')), raw),
             damaged},
            {"short.psd", PsdFile(1, 3, 4, 4, 3, {}, raw.left(40)), cut},
            {"overrun.psd", PsdFile(1, 3, 4, 4, 3, {}, PsdRows(overrun, 2)), damaged},
            {"missing.psd", PsdFile(1, 3, 4, 4, 3, {}, PsdRows(missing, 2)), damaged},
            {"rows-past-end.psd", PsdFile(1, 3, 4, 4, 3, {}, PsdRows(sound, 2).chopped(3)), cut},
            // 56 channels of 3,000,000 rows: a table of 4 bytes a row.
            {"tall.psb", PsdFile(2, 56, 1, 3000000, 3, {}, bigEndian(1, 2)), tables.arg(640)},
            {"channels.psd", PsdFile(1, 20000, 1, 30000, 0, {}, bigEndian(1, 2)),
             QStringLiteral("' is damaged: its size cannot be read.")},
            {"icc.tif", iccInTiff, tables.arg(572)},
        },
        200 * 1024 * 1024);
}

namespace
{

// A 4 x 4 grey little-endian TIFF whose thumbnail is told in types other than
// the usual ones, which libtiff converts all the same: "byte" a sub-directory
// whose width is one BYTE; "short" Photoshop resources stored as SHORT
// values, one byte each, holding a raw thumbnail of width x height.
QByteArray TiffWithOddlyTypedThumbnail(const QString &route, quint32 width, quint32 height)
{
    struct Entry {
        quint16 tag, type;
        quint32 count, value;
    };
    QByteArray out("II*\0", 4);
    const auto put = [&out](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(char(value >> (8 * i)));
    };
    const auto directory = [&](const QList<Entry> &entries) {
        put(quint32(entries.size()), 2);
        for (const Entry &e : entries) {
            put(e.tag, 2);
            put(e.type, 2);
            put(e.count, 4);
            put(e.value, 4);
        }
        put(0, 4);
    };
    QByteArray resource("8BIM");
    const auto be = [&resource](quint32 value, int bytes) {
        for (int i = bytes - 1; i >= 0; --i)
            resource.append(char(value >> (8 * i)));
    };
    be(1036, 2);
    be(0, 2);
    be(28, 4);
    for (const quint32 value : {0u, width, height, width * 3, width * 3 * height, 0u})
        be(value, 4);
    be(24, 2);
    be(1, 2);
    put(8, 4);
    const quint32 second = 8 + 2 + 10 * 12 + 4;
    const quint32 pixels = second + 2 + 9 * 12 + 4;
    const bool sub = route == "byte";
    const quint32 data = sub ? pixels : second;
    directory({{256, 4, 1, 4}, {257, 4, 1, 4}, {258, 3, 1, 8}, {259, 3, 1, 1}, {262, 3, 1, 1}, {273, 4, 1, data + 64},
               {277, 3, 1, 1}, {278, 4, 1, 4}, {279, 4, 1, 16},
               sub ? Entry{330, 4, 1, second} : Entry{34377, 3, quint32(resource.size()), second}});
    if (sub) {
        directory({{256, 1, 1, width}, {257, 4, 1, height}, {258, 3, 1, 8}, {259, 3, 1, 1}, {262, 3, 1, 1},
                   {273, 4, 1, pixels}, {277, 3, 1, 1}, {278, 4, 1, height}, {279, 4, 1, 16}});
    } else {
        for (const char c : std::as_const(resource))
            put(quint8(c), 2);
    }
    out += QByteArray(int(second + 2 + 9 * 12 + 4 + 64 + 16) - int(out.size()), '\x80');
    return out;
}

} // namespace

// libtiff converts a value of another integer type to the one a tag wants,
// and FreeImage takes the thumbnail so converted: it is measured the same.
TEST_F(FreeImageIOTest, ATiffThumbnailToldInAnotherTypeIsMeasuredAllTheSame)
{
    PictureCases_Check(
        folder(),
        {
            {"byte-width.tif", TiffWithOddlyTypedThumbnail("byte", 250, 400000),
             QStringLiteral("' is too large to read: its thumbnail claims 250 x 400000 pixels (at most 64 "
                            "megapixels).")},
            {"short-resources.tif", TiffWithOddlyTypedThumbnail("short", 20000, 20000),
             QStringLiteral("' is too large to read: its thumbnail claims 20000 x 20000 pixels (at most 64 "
                            "megapixels).")},
            {"short-resources-fair.tif", TiffWithOddlyTypedThumbnail("short", 16, 16), QString()},
        },
        100 * 1024 * 1024);
}

namespace {

// A little-endian grey TIFF of width x height, 8 bits a pixel, its one
// strip or tile (tileWidth x tileLength when given) holding data, plain or
// compressed (7: JPEG, 6: the old JPEG, whose stream tag 513 names); extra
// entries (tag, type, values) are added to its directory or replace the
// entry of their tag, values of more than one LONG after the directory.
QByteArray GreyTiff(quint32 width, quint32 height, const QByteArray &data, quint16 compression = 1,
                    QSize tile = QSize(), const QList<std::tuple<quint16, quint16, QList<quint32>>> &extra = {})
{
    struct Entry {
        quint16 tag, type;
        QList<quint32> values;
    };
    const quint32 dataAt = 8;
    QList<Entry> entries = {{256, 4, {width}}, {257, 4, {height}}, {258, 3, {8}},
                            {259, 3, {compression}}, {262, 3, {1}}, {277, 3, {1}}};
    if (tile.isValid())
        entries += QList<Entry>{{322, 4, {quint32(tile.width())}}, {323, 4, {quint32(tile.height())}},
                    {324, 4, {dataAt}}, {325, 4, {quint32(data.size())}}};
    else
        entries += QList<Entry>{{273, 4, {dataAt}}, {278, 4, {height}}, {279, 4, {quint32(data.size())}}};
    if (compression == 6)
        entries += QList<Entry>{{513, 4, {dataAt}}, {514, 4, {quint32(data.size())}}};
    for (const auto &[tag, type, values] : extra) {
        entries.removeIf([tag = tag](const Entry &e) { return e.tag == tag; });
        entries += Entry{tag, type, values};
    }
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.tag < b.tag; });
    QByteArray out("II*\0", 4);
    const auto put = [&out](QByteArray &to, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            to.append(char(value >> (8 * i)));
    };
    const quint32 ifdAt = dataAt + quint32(data.size() + data.size() % 2);
    put(out, ifdAt, 4);
    out += data;
    if (data.size() % 2)
        out.append('\0');
    QByteArray ifd, after;
    const quint32 afterAt = ifdAt + 2 + 12 * quint32(entries.size()) + 4;
    put(ifd, quint32(entries.size()), 2);
    for (const Entry &e : entries) {
        put(ifd, e.tag, 2);
        put(ifd, e.type, 2);
        put(ifd, quint32(e.values.size()), 4);
        if (e.values.size() == 1) {
            put(ifd, e.values.first(), e.type == 3 ? 2 : 4);
            if (e.type == 3)
                put(ifd, 0, 2);
        } else {
            put(ifd, afterAt + quint32(after.size()), 4);
            for (const quint32 v : e.values)
                put(after, v, 4);
        }
    }
    put(ifd, 0, 4);
    return out + ifd + after;
}

// A JPEG of the given picture with segments of nothing after its start,
// bytes in all: a thumbnail of a fair size that is large in the file.
QByteArray JpegPadded(const QByteArray &jpeg, qint64 bytes)
{
    QByteArray padded = jpeg.left(2);
    const QByteArray segment = QByteArray("\xFF\xEF\xFF\xFF", 4) + QByteArray(0xFFFD, '\0');
    while (padded.size() + segment.size() + jpeg.size() <= bytes)
        padded += segment;
    return padded + jpeg.mid(2);
}

} // namespace

// A tiled TIFF is allocated and decoded by whole tiles, however little of
// them the picture takes: a picture of 4 x 4 pixels in a tile of 65520 x 65520
// took gigabytes and was killed, one of 32768 x 32768 took a gigabyte and
// seconds, and a JPEG tile of 16384 x 16384 in half a megabyte seconds more.
// Tiles that cover more than the budget are refused before either read, as a
// thumbnail's are; fair tiles, larger than the picture too, still read.
TEST_F(FreeImageIOTest, ATiffWhoseTilesOutgrowThePictureIsRefused)
{
    const QString cover = QStringLiteral("' is too large to read: its tiles cover %1 x %1 pixels (at most 64 megapixels).");
    // A 40 x 40 picture in four tiles of 32 x 32, each of its own grey.
    QByteArray fourTiles;
    for (const char grey : {'\x20', '\x60', '\xa0', '\xe0'})
        fourTiles += QByteArray(32 * 32, grey);
    // A 4 x 4 picture whose sub-directory thumbnail of 16 x 16 lies in one
    // tile of 65520 x 65520, its directory after the picture's.
    QByteArray subTiled = GreyTiff(4, 4, QByteArray(16, '\x80'), 1, QSize(), {{330, 4, {0u}}});
    subTiled = GreyTiff(4, 4, QByteArray(16, '\x80'), 1, QSize(), {{330, 4, {quint32(subTiled.size())}}});
    const quint32 thumbnail[][2] = {{256, 16}, {257, 16}, {258, 8}, {259, 1}, {262, 1},
                                    {277, 1}, {322, 65520}, {323, 65520}, {324, 8}, {325, 16}};
    const auto put = [&subTiled](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            subTiled.append(char(value >> (8 * i)));
    };
    put(std::size(thumbnail), 2);
    for (const auto &[tag, value] : thumbnail) {
        put(tag, 2);
        put(4, 2);
        put(1, 4);
        put(value, 4);
    }
    put(0, 4);
    const struct {
        const char *name;
        QByteArray file;
        QSize size; // read; otherwise the error
        QString error;
    } cases[] = {
        {"tile16.tif", GreyTiff(4, 4, QByteArray(256, '\x80'), 1, QSize(16, 16)), QSize(4, 4), ""},
        {"four-tiles.tif",
         GreyTiff(40, 40, fourTiles, 1, QSize(32, 32), {{324, 4, {8, 8 + 1024, 8 + 2048, 8 + 3072}},
                                                         {325, 4, {1024, 1024, 1024, 1024}}}),
         QSize(40, 40), ""},
        {"tile65520.tif", GreyTiff(4, 4, QByteArray(64, '\x80'), 1, QSize(65520, 65520)), QSize(), cover.arg(65520)},
        {"tile32768.tif", GreyTiff(4, 4, QByteArray(64, '\x80'), 1, QSize(32768, 32768)), QSize(), cover.arg(32768)},
        {"jpeg-tile16384.tif", GreyTiff(4, 4, PictureFixture_JpegScans(16384, 16384, 3), 7, QSize(16384, 16384)),
         QSize(), cover.arg(16384)},
        {"tile65520-tif.jpg", GreyTiff(4, 4, QByteArray(64, '\x80'), 1, QSize(65520, 65520)), QSize(),
         cover.arg(65520)},
        {"sub-tile65520.tif", subTiled, QSize(),
         QStringLiteral("' is too large to read: its thumbnail claims 65520 x 65520 pixels (at most 64 megapixels).")},
        // Tile sizes told as SHORT values count as well.
        {"short-tile65520.tif",
         GreyTiff(4, 4, QByteArray(64, '\x80'), 1, QSize(65520, 65520), {{322, 3, {65520}}, {323, 3, {65520}}}),
         QSize(), cover.arg(65520)},
        // A picture too large by itself is told by its own size, not its tiles'.
        {"large-tiled.tif",
         GreyTiff(10000, 10000, QByteArray(64, '\x80'), 1, QSize(256, 256),
                  {{324, 4, QList<quint32>(40 * 40, 8)}, {325, 4, QList<quint32>(40 * 40, 64)}}),
         QSize(), QStringLiteral("' is too large to read: 10000 x 10000 pixels (at most 64 megapixels).")},
    };
    ChildProcessLimits limits;
    limits.cpuSeconds = 20;
    limits.addressSpaceHeadroom = 100 * 1024 * 1024;
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        SCOPED_TRACE(name.toStdString());
        const QString path = folder() + name;
        ASSERT_TRUE(WinePrefixFixture::writeFile(path, c.file));
        const bool reads = c.error.isEmpty();
        const QString error = reads ? QString() : QLatin1Char('\'') + name + c.error;
        const int measured = ChildProcess_Run(limits, [&] {
            QSize size;
            return FreeImage_File_Measure(path, size) == reads && FreeImage_LastReadError() == error &&
                           (!reads || size == c.size)
                       ? 0
                       : 1;
        });
        EXPECT_EQ(measured, 0);
        const int read = ChildProcess_Run(limits, [&] {
            QImage image;
            return FreeImage_File_Read(path, image) == reads && (!reads || image.size() == c.size) ? 0 : 1;
        });
        EXPECT_EQ(read, 0);
        if (measured != 0 || read != 0)
            continue;
        QImage image = sample(3, 3);
        EXPECT_EQ(FreeImage_File_Read(path, image), reads);
        EXPECT_EQ(FreeImage_LastReadError(), error);
        EXPECT_EQ(image.size(), reads ? c.size : QSize(3, 3));
        if (name == "four-tiles.tif") {
            EXPECT_EQ(qGray(image.pixel(0, 0)), 0x20);
            EXPECT_EQ(qGray(image.pixel(39, 0)), 0x60);
            EXPECT_EQ(qGray(image.pixel(0, 39)), 0xa0);
            EXPECT_EQ(qGray(image.pixel(39, 39)), 0xe0);
        }
    }
}

// What libtiff bounds by itself, tried all the same and kept so: a JPEG page
// of thousands of scans stops at libtiff's hundred, the old JPEG refuses a
// progressive stream and table counts beyond three; strip sizes far beyond
// the file are cut to it. Each ends within the limits, whatever it gives.
TEST_F(FreeImageIOTest, AJpegCompressedOrOddlyStrippedTiffEndsWithinTheLimits)
{
    const QByteArray scans = PictureFixture_JpegScans(8000, 8000, 20000);
    QList<quint32> tables(60000, 8u);
    const struct {
        const char *name;
        QByteArray file;
    } cases[] = {
        {"jpeg-scans.tif", GreyTiff(8000, 8000, scans, 7)},
        {"old-jpeg-scans.tif", GreyTiff(8000, 8000, scans, 6)},
        {"old-jpeg-tables.tif",
         GreyTiff(64, 48, PictureFixture_JpegScans(64, 48, 3), 6, QSize(),
                  {{519, 4, tables}, {520, 4, tables}, {521, 4, tables}})},
        {"strip-bytes.tif", GreyTiff(4, 4, QByteArray(16, '\x80'), 5, QSize(), {{279, 4, {0xFFFFFFF0u}}})},
        {"strip-rows.tif", GreyTiff(4, 4, QByteArray(16, '\x80'), 1, QSize(), {{278, 4, {0xFFFFFFFFu}}})},
    };
    ChildProcessLimits limits;
    limits.cpuSeconds = 20;
    limits.addressSpaceHeadroom = 400 * 1024 * 1024;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder() + QString::fromLatin1(c.name);
        ASSERT_TRUE(WinePrefixFixture::writeFile(path, c.file));
        EXPECT_EQ(ChildProcess_Run(limits, [&] {
                      QImage image;
                      FreeImage_File_Read(path, image);
                      return image.width() <= 8000 && image.height() <= 8000 ? 0 : 1;
                  }),
                  0);
    }
    // A fair JPEG page reads.
    const QString fair = folder() + "jpeg.tif";
    ASSERT_TRUE(WinePrefixFixture::writeFile(fair, GreyTiff(64, 48, PictureFixture_JpegScans(64, 48, 10), 7)));
    QImage image;
    EXPECT_TRUE(FreeImage_File_Read(fair, image)) << FreeImage_LastReadError().toStdString();
    EXPECT_EQ(image.size(), QSize(64, 48));
    EXPECT_NEAR(qGray(image.pixel(30, 20)), 128, 2);
}

// A thumbnail of a fair size may still be large in the file: 50 MB of JPEG
// inside a 4 x 4 PSD or TIFF is walked once, within the budget, and read.
TEST_F(FreeImageIOTest, AFiftyMegabyteThumbnailInASmallPictureReads)
{
    const QByteArray thumbnail = JpegPadded(PictureFixture_JpegClaiming(16, 16), 50 * 1024 * 1024);
    ASSERT_GT(thumbnail.size(), 49 * 1024 * 1024);
    const struct {
        const char *name;
        QByteArray file;
    } cases[] = {
        {"fat-psd.jpg", PictureFixture_PsdWithThumbnail(thumbnail)},
        {"fat.tif", TiffWithThumbnail("jpeg", 160, 160, false, thumbnail)},
    };
    ChildProcessLimits limits;
    limits.cpuSeconds = 20;
    limits.addressSpaceHeadroom = 400 * 1024 * 1024;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder() + QString::fromLatin1(c.name);
        ASSERT_TRUE(WinePrefixFixture::writeFile(path, c.file));
        EXPECT_EQ(ChildProcess_Run(limits, [&] {
                      QSize size;
                      QImage image;
                      if (!FreeImage_File_Measure(path, size) || size != QSize(4, 4))
                          return 1;
                      return FreeImage_File_Read(path, image) && image.size() == QSize(4, 4) ? 0 : 2;
                  }),
                  0);
    }
}

// A picture the user may not read is told as such, not as a damaged one.
TEST_F(FreeImageIOTest, APictureTheUserMayNotReadSaysSo)
{
    const QString locked = folder() + "Locked\\";
    ASSERT_TRUE(WinePrefixFixture::makeFolder(locked));
    ASSERT_TRUE(Folder_OpenToOthers(fx, WinePrefixFixture::hostPath(locked), false));
    for (const char *name : {"secret.jpg", "secret.png", "secret.gif"}) {
        SCOPED_TRACE(name);
        const QString path = locked + QString::fromLatin1(name);
        ASSERT_TRUE(FreeImage_File_Write(sample(), path));
        ASSERT_TRUE(QFile::setPermissions(WinePrefixFixture::hostPath(path), QFile::ReadOwner | QFile::WriteOwner));
        ChildProcessLimits nobody;
        nobody.asNobody = true;
        EXPECT_EQ(ChildProcess_Run(nobody, [&] {
                      QImage read;
                      QSize size;
                      const QString expected = QLatin1Char('\'') + QLatin1String(name) +
                                               QStringLiteral("' could not be opened: Permission denied.");
                      if (FreeImage_File_Measure(path, size) || FreeImage_LastReadError() != expected)
                          return 1;
                      return FreeImage_File_Read(path, read) || FreeImage_LastReadError() != expected ? 2 : 0;
                  }),
                  0);
    }
}

// A big JPEG wanted small is decoded at an eighth of its size: a 6000 x 6000
// picture that needs more than 100 MB to read whole reads scaled in less.
TEST_F(FreeImageIOTest, AJpegWantedSmallIsDecodedSmall)
{
    QImage big(6000, 6000, QImage::Format_Grayscale8);
    big.fill(90);
    const QString path = folder() + "big.jpg";
    ASSERT_TRUE(big.save(WinePrefixFixture::hostPath(path), "JPG", 40));
    big = QImage();
    QImage image;
    ASSERT_TRUE(FreeImage_File_ReadScaled(path, 300, 200, image));
    EXPECT_EQ(image.size(), QSize(300, 200));
    EXPECT_NEAR(qGray(image.pixel(150, 100)), 90, 3);

    ChildProcessLimits small;
    small.addressSpaceHeadroom = 100 * 1024 * 1024;
    EXPECT_EQ(ChildProcess_Run(small, [&] {
                  QImage read;
                  return FreeImage_File_ReadScaled(path, 700, 500, read) && read.size() == QSize(700, 500) ? 0 : 1;
              }),
              0);
    EXPECT_EQ(ChildProcess_Run(small, [&] {
                  QImage read;
                  return FreeImage_File_Read(path, read) ? 1 : 0;
              }),
              0)
        << "the whole picture fits in 100 MB: the limit shows nothing";
}

// A small picture padded with a gigabyte of nothing (an archive entry of a
// few kilobytes can unpack to that): the formats whose headers are read from
// the whole file are refused by the file's size, without reading it, within
// 100 MB of memory.
TEST_F(FreeImageIOTest, AGigabyteFileIsRefusedWithoutBeingRead)
{
    ChildProcessLimits small;
    small.addressSpaceHeadroom = 100 * 1024 * 1024;
    for (const char *name : {"padded.jpg", "padded.gif", "padded.tga", "padded.ico"}) {
        SCOPED_TRACE(name);
        const QString path = folder() + QString::fromLatin1(name);
        ASSERT_TRUE(FreeImage_File_Write(sample(32, 32), path));
        QFile file(WinePrefixFixture::hostPath(path));
        ASSERT_TRUE(file.resize(qint64(1024) * 1024 * 1024 + 1));
        file.close();
        EXPECT_EQ(ChildProcess_Run(small, [&] {
                      QImage read;
                      if (FreeImage_File_Read(path, read) || FreeImage_File_ReadScaled(path, 16, 16, read))
                          return 1;
                      const QString expected = QLatin1Char('\'') + QLatin1String(name) +
                                               QStringLiteral("' is too large to read: the file holds 1024 MB");
                      return FreeImage_LastReadError().startsWith(expected) ? 0 : 2;
                  }),
                  0);
        ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(path)));
    }
}

} // namespace

TEST_F(FreeImageIOTest, AMissingPictureLibraryFailsEveryCallAndIsToldOnce)
{
    const QString good = folder() + "good.png";
    ASSERT_TRUE(FreeImage_File_Write(sample(), good));
    struct Restore {
        ~Restore() { FreeImage_Library_Set(QStringLiteral("freeimage"), 3); }
    } restore;
    FreeImage_Library_Set(QStringLiteral("tarvo-no-such-picture-library"), 3);
    ScriptedMsgBox boxes;

    // A file that is not there never needs the library (the main window's
    // optional background picture): nothing is told.
    QImage image = sample(3, 3);
    EXPECT_FALSE(FreeImage_File_ReadScaled(folder() + "Bckgrnd.jpg", 40, 30, image));
    EXPECT_TRUE(boxes.calls().isEmpty());

    EXPECT_FALSE(FreeImage_File_Read(good, image));
    EXPECT_FALSE(FreeImage_File_ReadScaled(good, 30, 20, image));
    EXPECT_EQ(image.size(), QSize(3, 3));
    const QString target = folder() + "new.jpg";
    EXPECT_FALSE(FreeImage_File_Write(sample(), target));
    EXPECT_FALSE(PictureObject_SaveToImageFile(sample(), folder() + "scaled.png"));
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(target)));
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_EQ(boxes.last().prompt, "The picture library (FreeImage) could not be loaded.");

    // The library found again, pictures work again.
    FreeImage_Library_Set(QStringLiteral("freeimage"), 3);
    EXPECT_TRUE(FreeImage_File_Read(good, image));
    EXPECT_EQ(image.size(), QSize(120, 80));
    EXPECT_EQ(boxes.calls().size(), 1);
}

} // namespace tarvo_test_FreeImageIO
