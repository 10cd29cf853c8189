// Files deleted through a folder with a release: each name is gone when its
// unlink returns, a failed unlink holds nothing, and nothing deleted is held
// open once the release has waited or is gone.
#include "platform/HostFolder.h"
#include "platform/HostUnlinkRelease.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace tarvo_test_HostUnlinkRelease {

namespace {

// What this process's descriptors lead to inside folder (a deleted file
// reads "<path> (deleted)").
QStringList HeldInside(const QString &folder)
{
    QStringList held;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(folder + QLatin1Char('/')))
            held << target;
    }
    return held;
}

void Write(const QString &path, qsizetype size)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
}

} // namespace

TEST(HostUnlinkRelease, DeletedNamesGoAtOnceAndNothingStaysHeld)
{
    QTemporaryDir dir, elsewhere;
    ASSERT_TRUE(dir.isValid() && elsewhere.isValid());
    const QString outside = elsewhere.filePath(QStringLiteral("kept.bin"));
    Write(outside, 100);
    // More files than the release holds at once.
    QStringList names;
    for (int i = 0; i < 300; ++i) {
        names << QStringLiteral("file %1.bin").arg(i);
        Write(dir.filePath(names.last()), 16 * 1024);
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Sub")));
    ASSERT_TRUE(QFile::link(outside, dir.filePath(QStringLiteral("link"))));

    {
        HostUnlinkRelease release;
        HostFolder folder(dir.path());
        ASSERT_TRUE(folder.isOpen());
        folder.UnlinkRelease_Set(&release);
        for (const QString &name : std::as_const(names)) {
            ASSERT_EQ(HostFolder_UnlinkAt(folder, name), 0) << name.toStdString();
            EXPECT_FALSE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
        }
        // Failures keep their entry and hold nothing.
        EXPECT_NE(HostFolder_UnlinkAt(folder, QStringLiteral("Sub")), 0);
        EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("Sub"))).isDir());
        EXPECT_EQ(HostFolder_UnlinkAt(folder, QStringLiteral("missing")), ENOENT);
        // A link goes itself; what it leads to stays.
        EXPECT_EQ(HostFolder_UnlinkAt(folder, QStringLiteral("link")), 0);
        EXPECT_FALSE(QFileInfo(dir.filePath(QStringLiteral("link"))).isSymLink());
        EXPECT_TRUE(QFileInfo::exists(outside));

        release.Wait();
        EXPECT_EQ(HeldInside(dir.path()), QStringList());
        EXPECT_EQ(HeldInside(elsewhere.path()), QStringList());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("Sub")});
    }

    // A release that goes without waiting lets go of everything, too.
    for (int i = 0; i < 50; ++i)
        Write(dir.filePath(QStringLiteral("late %1.bin").arg(i)), 16 * 1024);
    {
        HostUnlinkRelease release;
        HostFolder folder(dir.path());
        folder.UnlinkRelease_Set(&release);
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(HostFolder_UnlinkAt(folder, QStringLiteral("late %1.bin").arg(i)), 0);
    }
    EXPECT_EQ(HeldInside(dir.path()), QStringList());
}

} // namespace tarvo_test_HostUnlinkRelease
