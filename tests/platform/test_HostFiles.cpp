// The lean facts of a host path agree with the full ones; the bytes a
// system call gets for a path are QFile::encodeName's.
#include "platform/HostFiles.h"
#include "platform/HostPathBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarvo_test_HostFiles {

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
        if (full.exists) {
            EXPECT_EQ(lean.lastWriteMs, full.lastWrite.toMSecsSinceEpoch());
        }
    }
    EXPECT_TRUE(HostFile_Stat(readOnly).readOnly);
    EXPECT_EQ(HostFile_Stat(link).inode, HostFile_Stat(file).inode);
    HostFile_SetReadOnly(readOnly, false);
}

TEST(HostPathBytes, AreTheEncodedNameForEveryKindOfPath)
{
    const QString longAscii = QStringLiteral("/tmp/") + QString(1200, QLatin1Char('a'));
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
        ASSERT_NE(bytes.constData(), nullptr);
        EXPECT_EQ(QByteArray(bytes.constData()), expected);
    }
}

} // namespace tarvo_test_HostFiles
