/*
 * Runs the text file functions against real files in a temporary folder and compares the bytes on
 * disk with what was read, decoded and written. A typical test puts raw bytes, reads them as lines
 * plus a format, hands both back to the writer and fetches the bytes again. The format is what
 * carries encoding, line end and final line end from the read to the write, so a write given no
 * format uses the defaults for a new file. Cases that could hang, or that change limits of the
 * whole process, run in a child whose exit code tells which check failed.
 */
#include "platform/Drives.h"
#include "platform/TextFile.h"
#include "support/ChildProcess.h"
#include "support/ForkedChild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QDateTime>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo_test_TextFile {

namespace {

// Gives each test a temporary folder of its own, which goes away with the fixture. Helpers take
// bare names: put and get work on host paths, while prog gives the program path that the line and
// text functions expect.
class TextFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString host(const QString &name) const { return dir.filePath(name); }
    QString prog(const QString &name) const { return ProgramPath_FromHostPath(host(name)); }

    // The file is closed, and so flushed, when f goes out of scope, so the bytes are on disk when
    // put returns. A failed ASSERT here leaves only this helper, not the test that called it.
    void put(const QString &name, const QByteArray &bytes) const
    {
        QFile f(host(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray get(const QString &name) const
    {
        QFile f(host(name));
        // The marker keeps a file that cannot be opened apart from an empty one, which gives an
        // empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList leftovers() const
    {
        // The temporary files of a write start with a dot, so a listing without QDir::Hidden would
        // miss them and the checks would pass for nothing.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(".tmp");
    }
    // The write failure is state outside the fixture. Clearing it here keeps a test that stops
    // early from making the writes of later tests fail.
    void TearDown() override { TextFile_SetWriteFailureAfterBytes(-1); }
};

// What a read must report for the given bytes. With no LF to judge by, as in an empty file, the
// line end is CR LF, and a file with no lines still counts as having its final line end.
struct RoundTripCase {
    const char *label;
    QByteArray bytes;
    TextFileFormat::Encoding encoding;
    const char *lineEnd;
    bool finalLineEnd;
    int lineCount;
};

TEST_F(TextFileTest, ReadThenWriteBackIsByteForByte)
{
    // Besides defined characters this holds 0x81, 0x8D, 0x8F, 0x90 and 0x9D, to which Windows-1252
    // gives no character. They must survive the trip through QString too.
    const QByteArray cp1252 = QByteArray("[fltsim.0]\r\ntitle=Caf\xE9 \x80 \x81\x8D\x8F\x90\x9D \xFF\r\n");
    const RoundTripCase cases[] = {
        {"windows-1252 with undefined bytes", cp1252, TextFileFormat::Windows1252, "\r\n", true, 2},
        {"utf-8 without mark", QByteArray("title=Caf\xC3\xA9\r\nx=1\r\n"), TextFileFormat::Utf8, "\r\n", true, 2},
        {"utf-8 with mark", QByteArray("\xEF\xBB\xBFtitle=x\r\n"), TextFileFormat::Utf8Bom, "\r\n", true, 1},
        {"mark only", QByteArray("\xEF\xBB\xBF"), TextFileFormat::Utf8Bom, "\r\n", true, 0},
        {"lf only", QByteArray("a\nb\n"), TextFileFormat::Windows1252, "\n", true, 2},
        {"no final line end", QByteArray("a\r\nb"), TextFileFormat::Windows1252, "\r\n", false, 2},
        {"lone CR inside a CR LF file", QByteArray("a\r\nc\rd\r\n"), TextFileFormat::Windows1252, "\r\n", true, 2},
        {"empty file", QByteArray(), TextFileFormat::Windows1252, "\r\n", true, 0},
        {"blank lines", QByteArray("\r\n\r\n"), TextFileFormat::Windows1252, "\r\n", true, 2},
        {"broken utf-8 is windows-1252", QByteArray("a\xC3(\r\n"), TextFileFormat::Windows1252, "\r\n", true, 1},
        {"utf-8 mark before windows-1252", QByteArray("\xEF\xBB\xBF[fltsim.0]\r\ntitle=Caf\xE9\r\n"),
         TextFileFormat::Windows1252Bom, "\r\n", true, 2},
        {"utf-16 le", QByteArray("\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0\xE9\0\x3D\xD8\r\0\n\0", 24),
         TextFileFormat::Utf16LE, "\r\n", true, 2},
        {"utf-16 be", QByteArray("\xFE\xFF\0[\0a\0]\0\n\0k\0=\x20\xAC", 16), TextFileFormat::Utf16BE, "\n",
         false, 2},
        {"utf-32 le", QByteArray("\xFF\xFE\0\0k\0\0\0\n\0\0\0", 12), TextFileFormat::Utf32LE, "\n", true, 1},
        {"nul bytes", QByteArray("a\0b\r\n", 5), TextFileFormat::Windows1252, "\r\n", true, 1},
    };
    // Each case rewrites the same file, reads it by lines and as a whole, then writes the lines
    // back with the format just read. The explicit lengths in the table are needed because those
    // literals contain NUL bytes, at which a plain conversion would stop.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        put("f.cfg", c.bytes);
        QStringList lines;
        TextFileFormat format;
        format.encoding = TextFileFormat::Utf8; // must be overwritten
        QString error;
        ASSERT_TRUE(TextFile_ReadLines(prog("f.cfg"), lines, &format, &error)) << error.toStdString();
        EXPECT_EQ(format.encoding, c.encoding);
        EXPECT_EQ(format.lineEnd, QString::fromLatin1(c.lineEnd));
        EXPECT_EQ(format.finalLineEnd, c.finalLineEnd);
        EXPECT_EQ(lines.size(), c.lineCount);
        // The whole-text read finds the same facts and the same text.
        QString text;
        TextFileFormat textFormat;
        ASSERT_TRUE(TextFile_ReadText(prog("f.cfg"), text, &textFormat));
        EXPECT_EQ(textFormat.encoding, format.encoding);
        EXPECT_EQ(textFormat.lineEnd, format.lineEnd);
        EXPECT_EQ(textFormat.finalLineEnd, format.finalLineEnd);
        // The final line end is added only when there are lines. For the file holding just a mark,
        // finalLineEnd is true but the text must be empty, not a lone CR LF.
        EXPECT_EQ(text, lines.join(format.lineEnd) + (format.finalLineEnd && !lines.isEmpty() ? format.lineEnd : QString()));
        ASSERT_TRUE(TextFile_WriteLines(prog("f.cfg"), lines, format, &error)) << error.toStdString();
        EXPECT_EQ(get("f.cfg"), c.bytes);
    }
    EXPECT_TRUE(leftovers().isEmpty());
}

// Lines are split at LF, and a CR belongs to the line end only when it stands directly before that
// LF. The more frequent kind is then written after every line: three CR LF against two LF gives CR
// LF throughout, and one against one also gives CR LF. In "a\r\r\n" the first CR stays in the line
// as "a\r".
TEST_F(TextFileTest, EveryLfEndsALineAndTheMajorityLineEndIsWrittenBack)
{
    struct Case {
        const char *label;
        QByteArray bytes;
        QStringList lines;
        const char *lineEnd;
        QByteArray written;
    };
    // Unlike the round trip cases, the written bytes may differ from those read, since a mixed
    // file comes back with one kind of line end. Text inside the lines, lone CRs included, must
    // not change.
    const Case cases[] = {
        // An add-on's CR LF file with lines a Linux editor appended.
        {"crlf with lf lines appended", "[a]\r\nx=1\r\ny=2\r\n[b]\nz=3\n", {"[a]", "x=1", "y=2", "[b]", "z=3"},
         "\r\n", "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n"},
        {"lf file with a crlf tail", "a\nb\nc\r\n", {"a", "b", "c"}, "\n", "a\nb\nc\n"},
        {"a tie is crlf", "a\nb\r\n", {"a", "b"}, "\r\n", "a\r\nb\r\n"},
        {"lone cr stays inside", "a\rb\nc\n", {"a\rb", "c"}, "\n", "a\rb\nc\n"},
        {"cr before cr lf", "a\r\r\nb\r\n", {"a\r", "b"}, "\r\n", "a\r\r\nb\r\n"},
        {"lone cr only is one line", "a\rb\r", {"a\rb\r"}, "\r\n", "a\rb\r"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        put("m.cfg", c.bytes);
        QStringList lines;
        TextFileFormat format;
        ASSERT_TRUE(TextFile_ReadLines(prog("m.cfg"), lines, &format));
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(format.lineEnd, QString::fromLatin1(c.lineEnd));
        QString text;
        TextFileFormat textFormat;
        ASSERT_TRUE(TextFile_ReadText(prog("m.cfg"), text, &textFormat));
        EXPECT_EQ(textFormat.lineEnd, format.lineEnd);
        EXPECT_EQ(textFormat.finalLineEnd, format.finalLineEnd);
        ASSERT_TRUE(TextFile_WriteLines(prog("m.cfg"), lines, format));
        EXPECT_EQ(get("m.cfg"), c.written);
    }
}

// The byte 0xE9 followed by CR is not valid UTF-8, so the mark alone must not decide the encoding.
// Read as UTF-8, the letter would be lost and the untouched title line would change on writing.
TEST_F(TextFileTest, AMarkBeforeWindows1252BytesKeepsEveryByteOfUneditedLines)
{
    // Written by a tool that puts a UTF-8 mark before its code page's text.
    put("a.cfg", QByteArray("\xEF\xBB\xBF[fltsim.0]\r\ntitle=Caf\xE9\r\nsim=old\r\n"));
    QStringList lines;
    TextFileFormat format;
    ASSERT_TRUE(TextFile_ReadLines(prog("a.cfg"), lines, &format));
    EXPECT_EQ(lines.at(1), QStringLiteral("title=Caf\u00E9"));
    // The new character has to follow the file's real encoding: it becomes the single byte 0xFC,
    // not the two bytes UTF-8 would use, although the file starts with a UTF-8 mark.
    lines[2] = QStringLiteral("sim=new \u00FC");
    ASSERT_TRUE(TextFile_WriteLines(prog("a.cfg"), lines, format));
    EXPECT_EQ(get("a.cfg"), QByteArray("\xEF\xBB\xBF[fltsim.0]\r\ntitle=Caf\xE9\r\nsim=new \xFC\r\n"));
}

// The first case has 7 bytes: a mark, two whole characters and half of a third. The second ends in
// the value 0x7FFFFFFF, above the highest Unicode value 0x10FFFF. Neither can be rebuilt from a
// QString, so the read succeeds for display but sets format.unwritable, and a write with that
// format fails and leaves the bytes alone.
TEST_F(TextFileTest, TextThatCannotComeBackUnchangedIsReadButNeverWritten)
{
    const struct {
        const char *label;
        QByteArray bytes;
    } cases[] = {
        {"utf-16 cut in half a character", QByteArray("\xFF\xFEk\0=\0v", 7)},
        {"utf-32 with a value beyond unicode", QByteArray("\xFF\xFE\0\0k\0\0\0\xFF\xFF\xFF\x7F", 12)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        put("odd.ini", c.bytes);
        QStringList lines;
        TextFileFormat format;
        ASSERT_TRUE(TextFile_ReadLines(prog("odd.ini"), lines, &format));
        EXPECT_TRUE(lines.value(0).startsWith(QLatin1Char('k')));
        EXPECT_FALSE(format.unwritable.isEmpty());
        QString error;
        EXPECT_FALSE(TextFile_WriteLines(prog("odd.ini"), lines, format, &error));
        EXPECT_TRUE(error.contains(QLatin1String("odd.ini"))) << error.toStdString();
        EXPECT_EQ(get("odd.ini"), c.bytes);
    }
}

// Opening a pipe for reading normally blocks until someone opens the other end, and replacing it
// by a rename would turn it into an ordinary file. Each read function and the writer must refuse
// it instead.
TEST_F(TextFileTest, SpecialFilesAreNeitherWaitedOnNorReplaced)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(host("pipe.cfg")).constData(), 0644), 0);
    // In a child with an alarm: a reader that waited on the pipe would hang the suite.
    const int result = ChildProcess_Run({}, [&] {
        ::alarm(10);
        QStringList lines;
        QString text, error;
        QByteArray bytes;
        if (TextFile_ReadLines(prog("pipe.cfg"), lines, nullptr, &error) || !error.contains(QLatin1String("regular")))
            return 1;
        if (TextFile_ReadText(prog("pipe.cfg"), text))
            return 2;
        if (TextFile_ReadBytesHost(host("pipe.cfg"), bytes))
            return 3;
        if (TextFile_WriteLines(prog("pipe.cfg"), {QStringLiteral("x")}))
            return 4;
        if (TextFile_ReadBytesHostBounded(host("pipe.cfg"), 1024, bytes))
            return 5;
        if (TextFile_ReadBytesHostStart(host("pipe.cfg"), 1024, bytes))
            return 6;
        return 0;
    });
    EXPECT_EQ(result, 0);
    // lstat looks at the entry itself, so this proves the pipe is still there and no regular file
    // took its place.
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(host("pipe.cfg")).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A file from outside is read up to a limit: one past it is refused, as is
// an endless device, however little it holds at first.
TEST_F(TextFileTest, ABoundedReadRefusesAFileLargerThanItsLimit)
{
    const QByteArray text(100, 'x');
    put("mission.flt", text);
    QByteArray bytes;
    QString error;
    // The limit is inclusive: 100 bytes pass with a limit of 100 and fail with 99.
    EXPECT_TRUE(TextFile_ReadBytesHostBounded(host("mission.flt"), 100, bytes, &error)) << error.toStdString();
    EXPECT_EQ(bytes, text);
    EXPECT_FALSE(TextFile_ReadBytesHostBounded(host("mission.flt"), 99, bytes, &error));
    // The array still held the 100 bytes of the read before, so this shows that a refused read
    // clears it and hands out no partial content.
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(error, QStringLiteral("it is larger than 99 bytes"));
    // The device reports no useful size, so a check of size against limit alone would let it
    // through. The refusal has to come from the file type, as the message shows.
    EXPECT_FALSE(TextFile_ReadBytesHostBounded(QStringLiteral("/dev/zero"), 4096, bytes, &error));
    EXPECT_TRUE(error.contains(QLatin1String("regular"))) << error.toStdString();
    EXPECT_FALSE(TextFile_ReadBytesHostBounded(host("missing.flt"), 4096, bytes, &error));
    EXPECT_EQ(error, QStringLiteral("file not found"));
}

// Only the start of a file from outside is read, whatever its size; a file
// shorter than the start is read whole, one that is no regular file never.
TEST_F(TextFileTest, AStartReadTakesNoMoreThanItsLimit)
{
    QByteArray text(100, 'x');
    // A different first byte makes the start recognisable: ten bytes taken from any other place
    // would be all 'x' and not match.
    text[0] = '<';
    put("gauge.xml", text);
    QByteArray bytes;
    QString error;
    EXPECT_TRUE(TextFile_ReadBytesHostStart(host("gauge.xml"), 10, bytes, &error)) << error.toStdString();
    EXPECT_EQ(bytes, text.left(10));
    EXPECT_TRUE(TextFile_ReadBytesHostStart(host("gauge.xml"), 4096, bytes, &error)) << error.toStdString();
    EXPECT_EQ(bytes, text);
    // A limit of zero is a valid request that succeeds with nothing, and it must also drop the 100
    // bytes left from the previous read.
    EXPECT_TRUE(TextFile_ReadBytesHostStart(host("gauge.xml"), 0, bytes, &error));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(TextFile_ReadBytesHostStart(QStringLiteral("/dev/zero"), 4096, bytes, &error));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(error.contains(QLatin1String("regular"))) << error.toStdString();
    EXPECT_FALSE(TextFile_ReadBytesHostStart(host("missing.xml"), 4096, bytes, &error));
    EXPECT_EQ(error, QStringLiteral("file not found"));
}

// A write clears away old temporary files of its own target. To be removed, a file must match the
// target's name, have the form a write gives its temporary names, and be old enough; the files
// left here each break one of these rules, except the first two, which go.
TEST_F(TextFileTest, AWriteRemovesTheTemporaryFilesACrashedWriteLeft)
{
    put("aircraft.cfg", "[fltsim.0]\r\n");
    const qint64 hourAgo = QDateTime::currentSecsSinceEpoch() - 3600;
    // Leaves a file with a chosen age. The time is set after put, because writing the content
    // would set it to the present again.
    auto leave = [&](const QString &name, qint64 mtime) {
        put(name, "partial");
        const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(host(name)).constData(), times, 0), 0);
    };
    leave(".aircraft.cfg.1x2y3z.tmp", hourAgo);
    leave(".aircraft.cfg.k9.tmp", hourAgo);
    leave(".aircraft.cfg.notes.txt", hourAgo);      // not one of ours
    leave(".aircraft.cfg.AB12.tmp", hourAgo);       // not a name a write gives
    leave(".other.cfg.1x2y3z.tmp", hourAgo);        // another file's
    leave(".aircraft.cfg.fresh1.tmp", hourAgo + 7200); // a write still running elsewhere

    ASSERT_TRUE(TextFile_WriteLines(prog("aircraft.cfg"), {QStringLiteral("[fltsim.1]")}));
    EXPECT_EQ(get("aircraft.cfg"), QByteArray("[fltsim.1]\r\n"));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // Only 1x2y3z and k9 are gone. The file fresh1 stays because its time is hourAgo + 7200, one
    // hour ahead of now, though its name would qualify.
    EXPECT_EQ(left, (QStringList{".aircraft.cfg.AB12.tmp", ".aircraft.cfg.fresh1.tmp", ".aircraft.cfg.notes.txt",
                                 ".other.cfg.1x2y3z.tmp", "aircraft.cfg"}));
}

// The euro sign is 0x80 in one file and E2 82 AC in the other, so equal lines show that callers
// need not care which encoding a file had.
TEST_F(TextFileTest, DecodesWindows1252AndUtf8ToTheSameText)
{
    put("a.txt", QByteArray("Caf\xE9 \x80\r\n"));
    put("b.txt", QByteArray("Caf\xC3\xA9 \xE2\x82\xAC\r\n"));
    QStringList a, b;
    ASSERT_TRUE(TextFile_ReadLines(prog("a.txt"), a));
    ASSERT_TRUE(TextFile_ReadLines(prog("b.txt"), b));
    EXPECT_EQ(a, QStringList{QStringLiteral("Caf\u00E9 \u20AC")});
    EXPECT_EQ(a, b);
}

// One byte above 0x7F anywhere (first, inside a run of eight, last) decides
// the encoding; a file without one is read as it is.
TEST_F(TextFileTest, OneHighByteAnywhereIsFoundAndPlainTextIsReadAsItIs)
{
    // Includes a tab, 0x01 and 0x7F, the highest value that does not count as a high byte, so
    // control characters must not sway the decision.
    const QByteArray ascii = "[fltsim.0] title=x\tsim=y\x01\x7f";
    // The bound is inclusive because inserting at size() appends, which covers a high byte at the
    // very end.
    for (qsizetype at = 0; at <= ascii.size(); ++at) {
        SCOPED_TRACE(at);
        // Both forms stand for the same letter. A lone 0xE9 next to ASCII is broken UTF-8 and
        // means Windows-1252, while the pair C3 A9 is valid UTF-8, so the text is equal and only
        // the encoding differs.
        for (const QByteArray &high : {QByteArray("\xE9"), QByteArray("\xC3\xA9")}) {
            QByteArray bytes = ascii;
            bytes.insert(at, high);
            QString text;
            const bool utf8 = high.size() == 2;
            EXPECT_EQ(TextFile_DetectEncoding(bytes, &text), utf8 ? TextFileFormat::Utf8 : TextFileFormat::Windows1252);
            EXPECT_EQ(text, QString::fromLatin1(ascii).insert(at, QChar(0xE9)));
        }
    }
    QString text;
    // Pure ASCII would be valid in either encoding, and Windows-1252 is the one reported. Text
    // added later is therefore written in that code page.
    EXPECT_EQ(TextFile_DetectEncoding(ascii, &text), TextFileFormat::Windows1252);
    EXPECT_EQ(text, QString::fromLatin1(ascii));
    // The mark decides the encoding here, as there is no other high byte, and it is not part of
    // the decoded text.
    EXPECT_EQ(TextFile_DetectEncoding("\xEF\xBB\xBF" + ascii, &text), TextFileFormat::Utf8Bom);
    EXPECT_EQ(text, QString::fromLatin1(ascii));
    EXPECT_EQ(TextFile_DetectEncoding(QByteArray(), &text), TextFileFormat::Windows1252);
    EXPECT_TRUE(text.isEmpty());
}

// Each byte above 0x7F reads as the same character wherever it stands in a
// Windows-1252 text (at each place of a run of eight bytes and in the tail
// after the last run) and is written back as the same byte, from the text and
// from a file's lines alike.
TEST_F(TextFileTest, EveryHighByteReadsAsOneCharacterWhereverItStandsAndComesBack)
{
    // These are 24 bytes, three full runs of eight. With one byte inserted there are 25, so
    // positions 0 to 23 fall inside the runs and position 24 lands in the tail.
    const QByteArray ascii = "[fltsim.0]title=abcdefgh";
    QByteArray file;
    // An int counter is needed: a byte-sized one could not pass 0xFF and the loop would not end.
    for (int b = 0x80; b <= 0xFF; ++b) {
        SCOPED_TRACE(b);
        const QString alone = TextFile_DecodeWindows1252(QByteArray(1, char(b)));
        ASSERT_EQ(alone.size(), 1);
        for (qsizetype at = 0; at <= ascii.size(); ++at) {
            SCOPED_TRACE(at);
            QByteArray bytes = ascii;
            bytes.insert(at, char(b));
            QString text;
            ASSERT_EQ(TextFile_DetectEncoding(bytes, &text), TextFileFormat::Windows1252);
            ASSERT_EQ(text, QString::fromLatin1(ascii).insert(at, alone));
            ASSERT_EQ(TextFile_EncodeWindows1252(text), bytes);
        }
        // Collects one line for each byte value, with that byte last, for the check through a file
        // below.
        file += ascii + char(b) + "\r\n";
    }
    // Fixed pairs from the code page, so that a decoder and encoder wrong in the same way do not
    // pass. Bytes without a character, such as 0x81 and 0x9D, decode to the control code of the
    // same value.
    const struct { int byte; char16_t character; } known[] = {
        {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x9D, 0x009D},
        {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9},
    };
    for (const auto &k : known)
        EXPECT_EQ(TextFile_DecodeWindows1252(QByteArray(1, char(k.byte))), QString(QChar(k.character)))
            << k.byte;

    put("all.cfg", file);
    QStringList lines;
    TextFileFormat format;
    ASSERT_TRUE(TextFile_ReadLines(prog("all.cfg"), lines, &format));
    // One line for each value from 0x80 to 0xFF, which makes 128. The line for byte b has index b
    // - 0x80, so 0x8A is at index 10.
    ASSERT_EQ(lines.size(), 128);
    EXPECT_EQ(lines.at(0x8A - 0x80), QString::fromLatin1(ascii) + QChar(0x0160));
    ASSERT_TRUE(TextFile_WriteLines(prog("all.cfg"), lines, format));
    EXPECT_EQ(get("all.cfg"), file);
}

// A text is UTF-8 when all of it is: its first character outside ASCII alone
// may show that it is not, but never that it is.
TEST_F(TextFileTest, AFileIsUtf8OnlyWhenAllOfItIs)
{
    // The sequences sit on the borders of valid UTF-8. C1 BF would spell U+007F in two bytes where
    // one is enough, F4 8F BF BF is the last character U+10FFFF and F5 lies beyond it, and ED A0
    // 80 would be the surrogate U+D800. The last case starts with a valid pair and fails only at
    // its end.
    const struct {
        const char *label;
        QByteArray sequence;
        TextFileFormat::Encoding encoding;
    } cases[] = {
        {"lowest two-byte lead", "\xC2\x80", TextFileFormat::Utf8},
        {"highest two-byte character", "\xDF\xBF", TextFileFormat::Utf8},
        {"three bytes", "\xE2\x82\xAC", TextFileFormat::Utf8},
        {"four bytes", "\xF0\x9F\x98\x80", TextFileFormat::Utf8},
        {"highest four-byte lead", "\xF4\x8F\xBF\xBF", TextFileFormat::Utf8},
        {"overlong lead", "\xC1\xBF", TextFileFormat::Windows1252},
        {"lead beyond Unicode", "\xF5\x80\x80\x80", TextFileFormat::Windows1252},
        {"continuation first", "\x80\x80", TextFileFormat::Windows1252},
        {"letter before a blank", "\xE9 ", TextFileFormat::Windows1252},
        {"lead cut short", "\xE2\x82", TextFileFormat::Windows1252},
        {"surrogate", "\xED\xA0\x80", TextFileFormat::Windows1252},
        {"valid first, broken later", "\xC3\xA9 caf\xE9", TextFileFormat::Windows1252},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Each sequence is tried before a line end and as the last bytes of the text. For E2 82
        // the missing third byte is once a CR and once not there at all, and both must be noticed.
        for (const QByteArray &bytes : {"title=" + c.sequence + "\r\n", "title=" + c.sequence}) {
            QString text;
            ASSERT_EQ(TextFile_DetectEncoding(bytes, &text), c.encoding);
            EXPECT_EQ(text, c.encoding == TextFileFormat::Utf8 ? QString::fromUtf8(bytes)
                                                               : TextFile_DecodeWindows1252(bytes));
            // Encoding with the detected encoding must restore the input, also for broken
            // sequences, which come back as their single Windows-1252 bytes.
            EXPECT_EQ(TextFile_Encode(text, c.encoding), bytes);
        }
    }
}

// The accented letter in the untouched first line makes the file UTF-8, so the new letter must be
// written as C3 BC and both lines must keep their plain LF.
TEST_F(TextFileTest, EditedLineKeepsTheFilesEncodingAndLineEnd)
{
    put("u.cfg", QByteArray("k=\xC3\xA9\nz=1\n"));
    QStringList lines;
    TextFileFormat format;
    ASSERT_TRUE(TextFile_ReadLines(prog("u.cfg"), lines, &format));
    lines[1] = QStringLiteral("z=\u00FC");
    ASSERT_TRUE(TextFile_WriteLines(prog("u.cfg"), lines, format));
    EXPECT_EQ(get("u.cfg"), QByteArray("k=\xC3\xA9\nz=\xC3\xBC\n"));
}

TEST_F(TextFileTest, NewFileIsWindows1252WithCrLfAndQuestionMarks)
{
    // The euro sign and the Å exist in Windows-1252; the omega and the emoji do not. The emoji
    // takes two QChars but must give one question mark, not two.
    const QStringList lines{QStringLiteral("title=\u00C5se \u20AC"), QStringLiteral("x=\u03A9\U0001F600!")};
    ASSERT_TRUE(TextFile_WriteLines(prog("new.cfg"), lines));
    EXPECT_EQ(get("new.cfg"), QByteArray("title=\xC5se \x80\r\nx=?" "?!\r\n"));
    // U+0081 stands for the byte 0x81, which has no character of its own, and goes back to it.
    // U+0080 becomes a question mark, since the byte 0x80 already means the euro sign.
    EXPECT_EQ(TextFile_EncodeWindows1252(QStringLiteral("\u0081\u0080")), QByteArray("\x81?"));

    // A name near the host's length limit (255 bytes) is written and rewritten.
    const QString longName = QString(250, QLatin1Char('n')) + ".cfg";
    // The name has 254 bytes, so a temporary name made by adding a dot and a suffix to all of it
    // would pass the limit of 255. The second write covers the case where the target already
    // exists.
    ASSERT_TRUE(TextFile_WriteLines(prog(longName), {"a"}));
    ASSERT_TRUE(TextFile_WriteLines(prog(longName), {"b"}));
    EXPECT_EQ(get(longName), QByteArray("b\r\n"));
}

// Writing through a link must change the file it points to and leave the link a link. The mode
// 0640 is set explicitly, so it does not depend on the umask, and must still be there after the
// content is replaced.
TEST_F(TextFileTest, RewriteKeepsPermissionsAndReplacesASymlinksTarget)
{
    put("real.cfg", "old\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(host("real.cfg")).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(host("real.cfg"), host("link.cfg")));

    QString error;
    ASSERT_TRUE(TextFile_WriteLines(prog("link.cfg"), {QStringLiteral("new")}, {}, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(host("link.cfg")).isSymLink());
    EXPECT_EQ(get("real.cfg"), QByteArray("new\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(host("real.cfg")).constData(), &st), 0);
    // The mask drops the file type bits from st_mode and keeps the permissions with the set-id and
    // sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(TextFileTest, FailuresLeaveTheOriginalAndNoTemporaryFile)
{
    const QByteArray original("[General]\r\nkeep=1\r\n");
    put("aircraft.cfg", original);
    put("plainfile", "x");

    QString error;
    // A failure part-way through the write.
    TextFile_SetWriteFailureAfterBytes(4);
    EXPECT_FALSE(TextFile_WriteLines(prog("aircraft.cfg"), {QStringLiteral("[General]"), QStringLiteral("x=2")},
                                     {}, &error));
    EXPECT_FALSE(error.isEmpty());
    // Must be switched off before the next checks, or they would fail for this reason instead of
    // their own.
    TextFile_SetWriteFailureAfterBytes(-1);
    EXPECT_EQ(get("aircraft.cfg"), original);

    // A read-only target is refused, as Windows refuses it (root included).
    ASSERT_EQ(::chmod(QFile::encodeName(host("aircraft.cfg")).constData(), 0444), 0);
    // Emptied so that the text looked for next cannot come from the failure above.
    error.clear();
    EXPECT_FALSE(TextFile_WriteLines(prog("aircraft.cfg"), {QStringLiteral("x")}, {}, &error));
    EXPECT_TRUE(error.contains(QLatin1String("read-only"))) << error.toStdString();
    EXPECT_EQ(get("aircraft.cfg"), original);

    // A parent path that is a file, and a missing folder.
    EXPECT_FALSE(TextFile_WriteLines(prog("plainfile/sub.cfg"), {QStringLiteral("x")}, {}, &error));
    EXPECT_FALSE(TextFile_WriteLines(prog("nofolder/sub.cfg"), {QStringLiteral("x")}, {}, &error));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(TextFileTest, ReadingMissingFileOrFolderFails)
{
    // The stale entry shows that a failed read empties the caller's list, so old lines cannot be
    // taken for the file's content.
    QStringList lines{QStringLiteral("stale")};
    QString error;
    EXPECT_FALSE(TextFile_ReadLines(prog("missing.cfg"), lines, nullptr, &error));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(error.contains(QLatin1String("missing.cfg")));
    QDir(dir.path()).mkdir("sub");
    EXPECT_FALSE(TextFile_ReadLines(prog("sub"), lines, nullptr, &error));
}


// A full disk (here a file size limit) was reported as an unknown error. The
// message says the disk is full, and the file stays as it was.
TEST_F(TextFileTest, AFullDiskIsNamedInTheMessageAndLeavesTheFileAlone)
{
    const QByteArray original("[Area.001]\r\nTitle=Default Terrain\r\n");
    put("scenery.cfg", original);
    // The limit applies to a whole process and, with the hard value lowered too, an ordinary
    // process cannot raise it again. Setting it in a child keeps it away from the other tests.
    const int code = ForkedChild_Run([&] {
        // Passing the size limit raises SIGXFSZ, which ends the process by default. Ignored, the
        // write returns an error instead, and that error is what the message must explain.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        QStringList lines;
        // Gives 50 pairs of lines, 25 bytes a pair with their line ends, so 1250 bytes against the
        // limit of 64. The number is padded to three digits, as in [Area.007].
        for (int n = 0; n < 50; ++n)
            lines << QStringLiteral("[Area.%1]").arg(n, 3, 10, QLatin1Char('0')) << QStringLiteral("Active=TRUE");
        QString error;
        if (TextFile_WriteLines(prog("scenery.cfg"), lines, {}, &error))
            return 1;
        if (!error.contains(QLatin1String("scenery.cfg")) || !error.contains(QLatin1String("disk is full")) ||
            error.contains(QLatin1String("Unknown"), Qt::CaseInsensitive))
            return 2;
        return 0;
    });
    EXPECT_EQ(code, 0) << "1: reported as written, 2: the message does not say the disk is full";
    EXPECT_EQ(get("scenery.cfg"), original);
    EXPECT_TRUE(leftovers().isEmpty());
}

} // namespace

} // namespace tarvo_test_TextFile
