// Picture files read and written through FreeImage.
#include "fixtures/WinePrefixFixture.h"

#include "pictures/FreeImageIO.h"
#include "platform/HostFiles.h"
#include "startup/modSettingsLoadSave.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
