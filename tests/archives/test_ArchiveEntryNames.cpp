/*
 * Checks how names stored in archive entries become relative Windows paths or bare file names, and
 * how a file name decides the archive kind. The tests work on strings alone, so they need no
 * archive and no Wine prefix. Path handling is checked through one table, the rest through single
 * cases.
 */
#include "archives/ArchiveEntryNames.h"

#include <gtest/gtest.h>

namespace tarvo_test_ArchiveEntryNames {

TEST(ArchiveEntryNames, RelativePathKeepsEveryNameInsideItsTarget)
{
    // Parts that climb or restart the path are dropped, not resolved: a\..\..\b\x.txt gives
    // a\b\x.txt. At the very start, a: counts as a drive and a:b.txt gives b.txt; further in, only
    // a part that is nothing but a drive is dropped, and x\a:b.txt is refused.
    const struct {
        const char *name;
        bool ok;
        const char *relative;
    } cases[] = {
        {"a\\b\\c.txt", true, "a\\b\\c.txt"},
        {"a/b/c.txt", true, "a\\b\\c.txt"},
        {"..\\x", true, "x"},
        {"a\\..\\..\\b\\x.txt", true, "a\\b\\x.txt"},
        {"/abs", true, "abs"},
        {"\\\\server\\share\\f.txt", true, "server\\share\\f.txt"},
        {"C:\\x", true, "x"},
        {"C:x\\y.txt", true, "x\\y.txt"},
        {"a\\.\\b.txt", true, "a\\b.txt"},
        {"docs. \\read me .txt ", true, "docs\\read me .txt"},
        {"folder\\", true, "folder\\"},
        {"a\\C:\\b.txt", true, "a\\b.txt"},
        {"..", false, ""},
        {"\\", false, ""},
        {"a:b.txt", true, "b.txt"},
        {"x\\a:b.txt", false, ""},
        {"what?.txt", false, ""},
        {"bad\x01name", false, ""},
        // Names Windows keeps for devices, in any part, with any extension.
        {"CON", false, ""},
        {"docs\\nul.txt", false, ""},
        {"Com1.cfg", false, ""},
        {"LPT9/readme.txt", false, ""},
        {"aux.tar.gz", false, ""},
        {"prn .txt", false, ""},
        {"Con. \\x.txt", false, ""},
        {"console.txt", true, "console.txt"},
        {"COM10.txt", true, "COM10.txt"},
        {"lpt0\\nul_.txt", true, "lpt0\\nul_.txt"},
    };
    for (const auto &c : cases) {
        // Starting from a non-empty value shows that a refused name also clears the result.
        QString relative = QStringLiteral("previous");
        EXPECT_EQ(ArchiveEntry_RelativePath(QString::fromLatin1(c.name), relative), c.ok) << c.name;
        EXPECT_EQ(relative, QString::fromLatin1(c.relative)) << c.name;
    }
}

TEST(ArchiveEntryNames, FileNameIsTheLastPartAsWritten)
{
    EXPECT_EQ(ArchiveEntry_FileName(QStringLiteral("a/b/Readme.TXT")), QStringLiteral("Readme.TXT"));
    EXPECT_EQ(ArchiveEntry_FileName(QStringLiteral("..\\x")), QStringLiteral("x"));
    EXPECT_EQ(ArchiveEntry_FileName(QStringLiteral("notes.")), QStringLiteral("notes"));
    // A trailing separator or a closing ".." leaves no last part, so the result is empty.
    EXPECT_EQ(ArchiveEntry_FileName(QStringLiteral("folder\\")), QString());
    EXPECT_EQ(ArchiveEntry_FileName(QStringLiteral("a\\..")), QString());
}

TEST(ArchiveEntryNames, ArchiveKindsIgnoreLetterCase)
{
    EXPECT_TRUE(ArchiveName_IsArchive(QStringLiteral("Pack.ZIP")));
    EXPECT_TRUE(ArchiveName_IsArchive(QStringLiteral("pack.Rar ")));
    EXPECT_FALSE(ArchiveName_IsArchive(QStringLiteral("pack.zipx")));
    EXPECT_TRUE(ArchiveName_IsRar(QStringLiteral("C:\\A\\PACK.RAR")));
    EXPECT_FALSE(ArchiveName_IsRar(QStringLiteral("pack.zip")));
}

} // namespace tarvo_test_ArchiveEntryNames
