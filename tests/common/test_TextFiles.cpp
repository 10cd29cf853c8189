/*
 * Checks reading and writing of text files addressed by Windows paths, comparing results with
 * exact text or bytes. The fixture plants an input, then a reader, the line writer, the readme
 * parser or the HTML link scanner works on it. Message boxes are scripted, so their count tells a
 * reported failure from a silent one. The simulated write failure outlives the call that sets it
 * and has to be switched off again.
 */
#include "common/modTextFiles.h"
#include "fixtures/WinePrefixFixture.h"
#include "support/AddonNameCases.h"
#include "support/ScriptedMsgBox.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvo_test_TextFiles {

namespace {

const QString D = QStringLiteral("C:\\Docs\\");

using Fx = WinePrefixFixture;

class TextFilesTest : public WinePrefixTest {
protected:
    ScriptedMsgBox boxes;
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        ASSERT_TRUE(Fx::makeFolder(D));
    }
    // Runs after a failed assertion as well, so a byte limit set by one test cannot break the
    // writes of the next; -1 means no limit.
    void TearDown() override { TextFile_SetWriteFailureAfterBytes(-1); }
};

// A line end closes one element and opens the next, so "a CR LF b CR LF" reads as three elements,
// the last one empty. The list carries neither the line-end style nor the encoding, yet LF and
// UTF-8 files must come back unchanged.
TEST_F(TextFilesTest, ReadLinesKeepsTheFinalEmptyElementAndWritesBackByteForByte)
{
    // A lone E9 is not valid UTF-8, so that text is taken as Windows-1252, while C3 A9 is read as
    // one UTF-8 character. Bytes 81 and 8D have no Windows-1252 character; they become U+0081 and
    // U+008D, which lets them be written back without loss.
    struct Case {
        const char *label;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"crlf", QByteArray("a\r\nb\r\n"), {"a", "b", ""}},
        {"no final line end", QByteArray("a\r\nb"), {"a", "b"}},
        {"empty", QByteArray(), {""}},
        {"lf only", QByteArray("a\nb\n"), {"a", "b", ""}},
        {"windows-1252", QByteArray("title=Caf\xE9 \x81\x8D\r\n\r\nx\r\n"), {"title=Caf\u00E9 \u0081\u008D", "", "x", ""}},
        {"utf-8", QByteArray("title=Caf\xC3\xA9\r\n"), {"title=Caf\u00E9", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(Fx::writeFile(D + "f.cfg", c.bytes));
        QStringList lines;
        ASSERT_TRUE(File_ReadLines(D + "f.cfg", lines));
        EXPECT_EQ(lines, c.lines);
        ASSERT_TRUE(File_WriteLines(D + "f.cfg", lines, true));
        // "a CR LF b" without a final line end gains one, as the file is written line by line.
        const QByteArray expected = QByteArray(c.label) == "no final line end" ? QByteArray("a\r\nb\r\n") : c.bytes;
        EXPECT_EQ(Fx::readFile(D + "f.cfg"), expected);
    }
    QStringList lines{"stale"};
    EXPECT_FALSE(File_ReadLines(D + "missing.cfg", lines));
    // A failed read replaces the old content but still leaves one element, the same list an empty
    // file gives.
    EXPECT_EQ(lines, QStringList{""});
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(TextFilesTest, ReadAllAndReadBytes)
{
    ASSERT_TRUE(Fx::writeFile(D + "t.txt", "Caf\xE9\r\n"));
    ASSERT_TRUE(Fx::writeFile(D + "empty.bin"));
    QString text = "stale";
    // The file was created as t.txt: the lookup has to ignore letter case even where the host file
    // system does not.
    EXPECT_TRUE(File_ReadAll(D + "T.TXT", text));
    EXPECT_EQ(text, "Caf\u00E9\r\n");
    EXPECT_FALSE(File_ReadAll(D + "missing.txt", text));
    EXPECT_TRUE(text.isEmpty());

    QByteArray bytes = "stale";
    EXPECT_TRUE(File_ReadBytes(D + "t.txt", bytes));
    EXPECT_EQ(bytes, QByteArray("Caf\xE9\r\n"));
    EXPECT_TRUE(File_ReadBytes(D + "empty.bin", bytes));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(File_ReadBytes(D + "missing.bin", bytes));
    EXPECT_EQ(boxes.count(), 0);
}

// The flag decides about empty elements inside the list: true writes them as blank lines, false
// drops them. The empty last element adds no line end in either mode.
TEST_F(TextFilesTest, WriteLinesLeavesOutEmptyElements)
{
    QStringList lines{"a", "", "b", ""};
    ASSERT_TRUE(File_WriteLines(D + "k.txt", lines, true));
    EXPECT_EQ(Fx::readFile(D + "k.txt"), QByteArray("a\r\n\r\nb\r\n"));
    ASSERT_TRUE(File_WriteLines(D + "k.txt", lines, false));
    EXPECT_EQ(Fx::readFile(D + "k.txt"), QByteArray("a\r\nb\r\n"));

    QStringList none;
    ASSERT_TRUE(File_WriteLines(D + "empty.txt", none, true));
    EXPECT_EQ(Fx::readFile(D + "empty.txt"), QByteArray());
    EXPECT_EQ(none, QStringList{""});

    // New files are Windows-1252; characters outside it become "?".
    QStringList odd{"\u00C5 \u03A9"};
    ASSERT_TRUE(File_WriteLines(D + "new.cfg", odd, true));
    EXPECT_EQ(Fx::readFile(D + "new.cfg"), QByteArray("\xC5 ?\r\n"));
}

TEST_F(TextFilesTest, AFailedWriteLeavesTheOriginalAndIsReported)
{
    const QByteArray original("[fltsim.0]\r\ntitle=Keep me\r\n");
    ASSERT_TRUE(Fx::writeFile(D + "aircraft.cfg", original));
    QStringList lines{"[fltsim.0]", "title=Half"};

    // The limit of 5 bytes falls inside the first line, "[fltsim.0]". The original must survive
    // whole, so new text may not take its place before it is complete.
    TextFile_SetWriteFailureAfterBytes(5);
    boxes.plan(vbCancel);
    EXPECT_FALSE(File_WriteLines(D + "aircraft.cfg", lines, true));
    EXPECT_EQ(Fx::readFile(D + "aircraft.cfg"), original);
    EXPECT_EQ(boxes.count(), 1);

    // Retry writes again (and fails again here).
    boxes.clear();
    boxes.plan({vbRetry, vbCancel});
    EXPECT_FALSE(File_WriteLines(D + "aircraft.cfg", lines, true));
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(Fx::readFile(D + "aircraft.cfg"), original);

    TextFile_SetWriteFailureAfterBytes(-1);
    EXPECT_TRUE(File_WriteLines(D + "aircraft.cfg", lines, true));
    EXPECT_EQ(Fx::readFile(D + "aircraft.cfg"), QByteArray("[fltsim.0]\r\ntitle=Half\r\n"));

    // A read-only file and a parent path that is a file are refused and reported.
    ASSERT_TRUE(Fx::writeFile(D + "ro.cfg", original));
    ::chmod(QFile::encodeName(Fx::hostPath(D + "ro.cfg")).constData(), 0444);
    boxes.clear();
    boxes.plan({vbCancel, vbCancel});
    EXPECT_FALSE(File_WriteLines(D + "ro.cfg", lines, true));
    EXPECT_EQ(Fx::readFile(D + "ro.cfg"), original);
    EXPECT_FALSE(File_WriteLines(D + "ro.cfg\\inner.cfg", lines, true));
    EXPECT_EQ(boxes.count(), 2);
}

// The title ends at the full stop or the line end, and its words are capitalised. The rest of the
// title line becomes the description only if no text follows: "By someone" is dropped, "A small
// plane." is kept. Rules of = or * are skipped.
TEST_F(TextFilesTest, ReadmeTitleAndDescription)
{
    struct Case {
        const char *label;
        QByteArray text;
        QString title;
        QString description;
    } cases[] = {
        {"upper-case title with a dot", "SUPER JET 737. By someone\r\nFast.\r\n", "Super Jet 737", "Fast.\r\n"},
        {"one line", "Cessna. A small plane.\r\n", "Cessna", "A small plane."},
        {"rule before the title", "=====\r\nMy Plane\r\n\r\n*****\r\nFirst line\r\nsecond.\r\n",
         "My Plane", "First line second.\r\n"},
        {"paragraphs", "Title\r\nOne\r\n\r\nTwo\r\n\r\nThree\r\n", "Title", "One Two \r\nThree \r\n"},
        {"rule words in the title", "==== my plane ====\r\n", "My Plane", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(Fx::writeFile(D + "readme.txt", c.text));
        QString title, description;
        EXPECT_TRUE(ReadmeFile_TitleAndDescription_Get(D + "readme.txt", title, description));
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(description, c.description);
    }
    ASSERT_TRUE(Fx::writeFile(D + "long.txt", QByteArray(300, 'x') + "y\r\n"));
    QString title, description;
    EXPECT_TRUE(ReadmeFile_TitleAndDescription_Get(D + "long.txt", title, description));
    EXPECT_EQ(title.size(), 255);
    EXPECT_FALSE(ReadmeFile_TitleAndDescription_Get(D + "missing.txt", title, description));
    // The title still held 255 characters from the long file, so this shows that a failed call
    // clears it.
    EXPECT_TRUE(title.isEmpty());
}

// Links with a folder part, a web address or a page anchor are left out. PIC.GIF differs from
// pic.gif only in letter case, so the first spelling stays alone. In "Second%20Pic%.JPG" both %20
// and the stray % become a space.
TEST_F(TextFilesTest, HtmlLinksArePlainFileNamesOnly)
{
    ASSERT_TRUE(Fx::writeFile(D + "page.htm",
                              "<html><img src=\"pic.gif\" alt=x>\r\n"
                              "<a href=\"docs/page.htm\">no</a> <a HREF=\"http://x.com/a.htm\">no</a>\r\n"
                              "<img src=pic.gif> <img src=\"Second%20Pic%.JPG\">\r\n"
                              "<img src=\"PIC.GIF\"><a href=\"#top\">top</a>\r\n"));
    QStringList folders, files;
    EXPECT_TRUE(HtmlFile_LinkedFiles_Get(D + "page.htm", folders, files));
    EXPECT_EQ(files, (QStringList{"pic.gif", "Second Pic .JPG"}));

    // Encoded separators do not smuggle in a folder part.
    ASSERT_TRUE(Fx::writeFile(D + "none.htm", "<a href=\"sub/x.htm\">x</a>\r\n"
                                              "<img src=\"..%2F..%2Fx.gif\"><img src=\"a%5Cb.gif\"><img src=\"c%3A.gif\">\r\n"));
    QStringList f2, d2;
    // Names have to be judged after decoding, when %2F, %5C and %3A are a slash, a backslash and a
    // colon. False covers both a page without usable links and a missing page.
    EXPECT_FALSE(HtmlFile_LinkedFiles_Get(D + "none.htm", d2, f2));
    EXPECT_FALSE(HtmlFile_LinkedFiles_Get(D + "missing.htm", d2, f2));
}

// A link names a file of the add-on: it keeps every character Windows
// allows, written as it is or percent-encoded; one Windows forbids is no link.
TEST_F(TextFilesTest, HtmlLinksKeepEveryNameWindowsAllows)
{
    QByteArray page = "<html>\r\n";
    for (const QString &name : AddonNames_WindowsAllows())
        page += "<img src=\"" + name.toUtf8() + "\">\r\n";
    page += "<a href=\"caf%C3%A9.htm\">encoded</a> <a href=\" Spaced.htm \">spaced</a>\r\n";
    // Here a%3Ab.gif stands for a:b.gif, and "AUX .txt" still counts as a device name despite the
    // space and the extension.
    for (const char *name : {"..", "CON.txt", "trailing.", "x*y.gif", "a%3Ab.gif", "p|q.gif", "why%3F.gif",
                             "nul.txt", "bell%07.gif", "a%3Cb.gif", "AUX%20.txt"})
        page += QByteArray("<img src=\"") + name + "\">\r\n";
    ASSERT_TRUE(Fx::writeFile(D + "names.htm", page));
    QStringList folders, files;
    EXPECT_TRUE(HtmlFile_LinkedFiles_Get(D + "names.htm", folders, files));
    const QStringList expected =
        AddonNames_WindowsAllows() + QStringList{QString::fromUtf8("café.htm"), "Spaced.htm"};
    EXPECT_EQ(files, expected);
    for (const QString &folder : std::as_const(folders))
        EXPECT_TRUE(folder.isEmpty()) << folder.toStdString();
}

} // namespace

} // namespace tarvo_test_TextFiles
