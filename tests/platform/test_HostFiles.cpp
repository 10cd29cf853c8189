// The lean facts of a host path agree with the full ones; the bytes a
// system call gets for a path are QFile::encodeName's.
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "platform/HostPathBytes.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tarvo_test_HostFiles {

// Makes one path of each kind and looks each up twice, through HostFile_Stat and HostFile_Info, so
// the full facts serve as the expected values.
TEST(HostFileStat, AgreesWithTheFullFactsForEveryKindOfPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("a file.bin"));
    const QString readOnly = dir.filePath(QStringLiteral("locked.txt"));
    const QString folder = dir.filePath(QStringLiteral("Folder"));
    const QString link = dir.filePath(QStringLiteral("link"));
    const QString dangling = dir.filePath(QStringLiteral("dangling"));
    for (const QString &path : {file, readOnly}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The bytes may stay in QFile's buffer until f is destroyed at the end of the pass, so
        // both files have their 1234 bytes before the look-ups below.
        f.write(QByteArray(1234, 'x'));
    }
    ASSERT_TRUE(HostFile_SetReadOnly(readOnly, true));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), dangling));

    for (const QString &path : {file, readOnly, folder, link, dangling, dir.filePath(QStringLiteral("missing")), QString()}) {
        SCOPED_TRACE(path.toStdString());
        const HostFileInfo full = HostFile_Info(path);
        const HostFileStat lean = HostFile_Stat(path);
        EXPECT_EQ(lean.exists, full.exists);
        EXPECT_EQ(lean.isFolder, full.isFolder);
        EXPECT_EQ(lean.readOnly, (full.attributes & FileAttr_ReadOnly) != 0);
        EXPECT_EQ(lean.size, full.size);
        EXPECT_EQ(lean.device, full.device);
        EXPECT_EQ(lean.inode, full.inode);
        // A path that leads nowhere has no write date to compare; the dangling link, the missing
        // name and the empty path end here.
        if (full.exists) {
            EXPECT_EQ(lean.lastWriteMs, full.lastWrite.toMSecsSinceEpoch());
        }
    }
    // The loop only shows that both look-ups agree, and they would also agree if both missed the
    // flag. This pins the answer itself.
    EXPECT_TRUE(HostFile_Stat(readOnly).readOnly);
    // A link is followed: its inode is that of the file it leads to, not its own.
    EXPECT_EQ(HostFile_Stat(link).inode, HostFile_Stat(file).inode);
    HostFile_SetReadOnly(readOnly, false);
}

TEST(HostFolderFacts, AreWhatALookUpOfEachEntrysPathGives)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString top = dir.path();
    for (const char *name : {"a file.bin", "locked.txt", ".hidden", "\u00c4rger.cfg", "Zed"}) {
        QFile f(top + QLatin1Char('/') + QString::fromUtf8(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(int(std::strlen(name)) * 100, 'x'));
    }
    ASSERT_TRUE(HostFile_SetReadOnly(top + QStringLiteral("/locked.txt"), true));
    ASSERT_TRUE(QDir().mkdir(top + QStringLiteral("/Folder")));
    ASSERT_TRUE(QDir().mkdir(top + QStringLiteral("/.hiddenFolder")));
    ASSERT_TRUE(QFile::link(top + QStringLiteral("/locked.txt"), top + QStringLiteral("/link to file")));
    ASSERT_TRUE(QFile::link(top + QStringLiteral("/Folder"), top + QStringLiteral("/link to folder")));
    ASSERT_TRUE(QFile::link(top + QStringLiteral("/nowhere"), top + QStringLiteral("/dangling")));
    // A name that is not UTF-8: its decoded name leads nowhere, as a look-up
    // of the path made from that name does.
    const QByteArray raw = QFile::encodeName(top) + "/bad\xff\xfename";
    // Made with open() because QFile takes a QString, and no QString encodes to the bytes ff fe.
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // The temporary folder's removal goes by decoded names: this one is
    // removed by its bytes.
    const auto rawRemoved = qScopeGuard([&raw] { ::unlink(raw.constData()); });

    QList<HostFolderFactsEntry> listed;
    ASSERT_TRUE(HostFolder_EntriesWithFacts_Get(top, listed));
    QStringList names, listedNames;
    ASSERT_TRUE(HostFolder_Entries_Get(top, names));
    for (const HostFolderFactsEntry &e : std::as_const(listed))
        listedNames << e.name;
    // The listing with facts must match the plain listing entry for entry, since QStringList
    // equality also compares order.
    EXPECT_EQ(listedNames, names) << "the same names in the same order";

    int links = 0, missing = 0;
    for (const HostFolderFactsEntry &e : std::as_const(listed)) {
        SCOPED_TRACE(e.name.toStdString());
        // The path is built from the decoded name. For the name that is not UTF-8, encoding it
        // again gives the bytes of U+FFFD instead of ff fe, so nothing is found.
        const HostFileInfo full = HostFile_Info(top + QLatin1Char('/') + e.name);
        EXPECT_EQ(e.info.exists, full.exists);
        EXPECT_EQ(e.times.known, full.exists);
        EXPECT_EQ(e.info.isFolder, full.isFolder);
        EXPECT_EQ(e.info.isSymLink, full.isSymLink);
        EXPECT_EQ(e.info.attributes, full.attributes);
        EXPECT_EQ(e.info.size, full.size);
        EXPECT_EQ(e.info.device, full.device);
        EXPECT_EQ(e.info.inode, full.inode);
        EXPECT_FALSE(e.info.lastWrite.isValid() || e.info.lastAccess.isValid() || e.info.created.isValid())
            << "no date is made while listing";
        links += e.info.isSymLink;
        missing += !e.info.exists;
        if (!e.info.exists)
            continue;
        // The entry is const, so a copy takes the dates. They come from e.times alone: no path is
        // handed over for a second look-up.
        HostFileInfo dated = e.info;
        HostFileTimes_Dates_Set(e.times, HostDate_All, dated);
        EXPECT_EQ(dated.lastWrite, full.lastWrite);
        EXPECT_EQ(dated.lastAccess, full.lastAccess);
        EXPECT_EQ(dated.created, full.created);
        // One date alone is the same date.
        for (const int which : {int(HostDate_LastWrite), int(HostDate_LastAccess), int(HostDate_Created)}) {
            // A fresh info for each date shows that the other two stay unset: with
            // HostDate_LastAccess, lastWrite and created must still equal an empty QDateTime.
            HostFileInfo one;
            HostFileTimes_Dates_Set(e.times, which, one);
            EXPECT_EQ(one.lastWrite, which == HostDate_LastWrite ? full.lastWrite : QDateTime());
            EXPECT_EQ(one.lastAccess, which == HostDate_LastAccess ? full.lastAccess : QDateTime());
            EXPECT_EQ(one.created, which == HostDate_Created ? full.created : QDateTime());
        }
    }
    // The folder holds three links, but the dangling one has no facts and so is not flagged as a
    // link; it counts under missing instead.
    EXPECT_EQ(links, 2);
    EXPECT_EQ(missing, 2) << "the dangling link and the name that is not UTF-8";
    // listed still holds the entries of top here, so a failed listing has to empty the list as
    // well as return false.
    EXPECT_FALSE(HostFolder_EntriesWithFacts_Get(top + QStringLiteral("/none"), listed));
    EXPECT_TRUE(listed.isEmpty());
    HostFile_SetReadOnly(top + QStringLiteral("/locked.txt"), false);
}

TEST(HostFolderFacts, OfANameThatIsNotUtf8AreThoseOfTheNameItDecodesTo)
{
    // A link whose name is not UTF-8 and a plain file named as that name
    // decodes: both entries are looked up by the decoded name, so both are
    // the plain file, as a look-up of their path says, link or not.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString top = dir.path();
    const QByteArray topBytes = QFile::encodeName(top);
    ASSERT_TRUE(QDir().mkdir(top + QStringLiteral("/target")));
    // The byte e9 starts a longer UTF-8 sequence that "i" cannot continue, so it decodes to one
    // U+FFFD, the same name as the plain file made next. The relative target is resolved from the
    // link's own folder.
    ASSERT_EQ(::symlink("target", (topBytes + "/tw\xe9in").constData()), 0);
    QFile twin(top + QStringLiteral("/tw\ufffdin"));
    ASSERT_TRUE(twin.open(QIODevice::WriteOnly));
    // These 12 bytes tell the plain file from the folder the link leads to. The close that follows
    // writes them out before the listing, as twin itself lives to the end of the test.
    twin.write("twelve bytes");
    twin.close();
    // The other way round: a plain file whose name is not UTF-8 beside a
    // link named as it decodes.
    const int fd = ::open((topBytes + "/tr\xe9").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_EQ(::symlink("target", (topBytes + "/tr\xef\xbf\xbd").constData()), 0);

    QList<HostFolderFactsEntry> listed;
    ASSERT_TRUE(HostFolder_EntriesWithFacts_Get(top, listed));
    int decoded = 0;
    for (const HostFolderFactsEntry &e : std::as_const(listed)) {
        SCOPED_TRACE(e.name.toStdString());
        // Both entries of a pair give the same path here. The two "tw" entries must therefore both
        // be the 12-byte file, and the two "tr" entries both the link to the target folder.
        const HostFileInfo full = HostFile_Info(top + QLatin1Char('/') + e.name);
        EXPECT_EQ(e.info.exists, full.exists);
        EXPECT_EQ(e.info.isSymLink, full.isSymLink);
        EXPECT_EQ(e.info.isFolder, full.isFolder);
        EXPECT_EQ(e.info.size, full.size);
        EXPECT_EQ(e.info.inode, full.inode);
        decoded += e.name.contains(QChar(0xfffd));
    }
    // Two names hold the byte e9 and two hold a real U+FFFD, so four of the five entries contain
    // that character; "target" does not. This proves that neither half of a pair was dropped.
    EXPECT_EQ(decoded, 4);
    // Names that do not come back from decoding are removed by their bytes.
    for (const char *raw : {"/tw\xe9in", "/tr\xe9"})
        ::unlink((topBytes + raw).constData());
}

TEST(HostPathBytes, AreTheEncodedNameForEveryKindOfPath)
{
    const QString longAscii = QStringLiteral("/tmp/") + QString(1200, QLatin1Char('a'));
    // Covers the empty path, a control character, names of two and three bytes a letter, half a
    // surrogate pair and a whole one. The long ASCII paths have 1023, 1024 and 1205 characters;
    // with the closing null, the first takes exactly 1024 bytes and the second 1025.
    const QString paths[] = {
        QString(),
        QStringLiteral("/"),
        QStringLiteral("/tmp/a b/Aircraft.cfg"),
        QStringLiteral("/tmp/tab\there\x7f"),
        QStringLiteral("/tmp/\u00c4rger/\u65e5\u672c"),
        QStringLiteral("/tmp/") + QString(900, QLatin1Char('b')) + QStringLiteral("\u00e9"),
        QStringLiteral("/tmp/lone") + QChar(0xd800) + QStringLiteral("x"),
        QStringLiteral("/tmp/pair") + QChar(0xd83d) + QChar(0xde00),
        longAscii.left(1023),
        longAscii.left(1024),
        longAscii,
    };
    for (const QString &path : paths) {
        SCOPED_TRACE(path.left(40).toStdString());
        const QByteArray expected = QFile::encodeName(path);
        const HostPathBytes bytes(path);
        // Even the empty path must give a pointer to a terminated string, not null.
        ASSERT_NE(bytes.constData(), nullptr);
        // QByteArray reads up to the first null byte, so a missing terminator or a cut path would
        // show up as a difference.
        EXPECT_EQ(QByteArray(bytes.constData()), expected);
    }
}

} // namespace tarvo_test_HostFiles
