// The lean facts of a host path agree with the full ones.
#include "platform/HostFiles.h"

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

} // namespace tarvo_test_HostFiles
