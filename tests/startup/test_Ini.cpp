// The INI line engine: comment and line parsing, key search and editing,
// section operations, byte-faithful file round trips and profile access.
#include "startup/modIniEngine.h"
#include "startup/modIniProfile.h"

#include "common/modFolderListings.h"
#include "platform/Drives.h"
#include "platform/TextFile.h"
#include "support/ChildProcess.h"
#include "support/ScriptedMsgBox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tarvo_test_Ini {

namespace {

// Makes a line list from UTF-8 literals. A final "" in such a list stands for the line end that
// closes the file: the bytes [A], CR LF, x=1, CR LF are read as "[A]", "x=1", "".
QStringList L(std::initializer_list<const char *> lines)
{
    QStringList out;
    for (const char *l : lines)
        out.append(QString::fromUtf8(l));
    return out;
}

TEST(IniLine, CommentSplitting)
{
    struct Case { const char *line, *text, *comment; };
    // The first slash decides for the rest of the line. In "path=a/b ; x" it comes before the
    // semicolon and has no blank beside it, so the whole line is kept, while in "key=v // note" a
    // blank precedes it and the comment starts there. A marker at the very start makes the entire
    // line a comment. An apostrophe counts only at the start or after a blank, so the one in
    // Pilot's stays text.
    const Case cases[] = {
        {"title = Pilot's Plane ; old", "title = Pilot's Plane", "; old"},
        {"path=c:/x;y", "path=c:/x;y", ""},                    // slash first, no blank beside it: no comment
        {"path=a/b ; x", "path=a/b ; x", ""},
        {"key=v // note", "key=v", "// note"},
        {" ; note", "", "; note"},
        {"// note", "", "// note"},
        {"[fltsim.0] // first", "[fltsim.0]", "// first"},
        {"'whole line", "", "'whole line"},
        {"key=v 'quoted remark", "key=v", "'quoted remark"},
        {"a='x' 'y", "a='x' 'y", ""},                           // a pair is skipped; the next after a blank is no marker
        {"\tkey\t=\tv\t", "key=v", ""},                           // tabs go, then spaces are trimmed
        {"k=v\r", "k=v", ""},
        {"x=/a", "x=/a", ""},
        {"/a", "", "/a"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        QString text, comment;
        INI_Line_SplitComment(true, QString::fromUtf8(c.line), text, comment);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.line;
        EXPECT_EQ(comment, QString::fromUtf8(c.comment)) << c.line;
        // With the first argument false nothing is split off, and the comment left in the variable
        // by the call before must be emptied.
        INI_Line_SplitComment(false, QString::fromUtf8(c.line), text, comment);
        EXPECT_TRUE(comment.isEmpty());
    }
}

TEST(IniLine, HeadersKeysAndBrackets)
{
    struct Header { const char *text; bool ok; const char *name; };
    // The bracket must be the first character, and the name ends at the first closing one: "[a]b]"
    // gives a. Blanks around the name go, and "[]" is a header with an empty name.
    const Header headers[] = {
        {"[ Sim ]", true, "Sim"}, {"[a]b]", true, "a"}, {"[]", true, ""}, {"[open", false, ""},
        {" [x]", false, ""}, {"x]", false, ""},
    };
    for (const Header &h : headers) {
        QString name = "stale";
        EXPECT_EQ(INI_Line_GetSectionName(QString::fromUtf8(h.text), name), h.ok) << h.text;
        EXPECT_EQ(name, QString::fromUtf8(h.name)) << h.text;
    }
    struct Key { const char *text; bool ok; const char *key, *value; };
    // The dividing "=" is looked for from the second character on, since a key needs at least one
    // character. So "==v" gives key "=" and value "v", while "=v" is refused. Blanks inside the
    // key are dropped: "a b" becomes "ab".
    const Key keys[] = {
        {"a b = c", true, "ab", "c"}, {"key==v", true, "key", "=v"}, {"=v", false, "", ""},
        {"==v", true, "=", "v"}, {"novalue", false, "", ""}, {"k=", true, "k", ""},
    };
    for (const Key &k : keys) {
        QString key, value;
        EXPECT_EQ(INI_Line_SplitKeyValue(QString::fromUtf8(k.text), key, value), k.ok) << k.text;
        EXPECT_EQ(key, QString::fromUtf8(k.key)) << k.text;
        EXPECT_EQ(value, QString::fromUtf8(k.value)) << k.text;
    }
    EXPECT_EQ(INI_Section_AddBrackets("[x]"), "[x]");
    EXPECT_EQ(INI_Section_AddBrackets("x"), "[x]");
    // Closing brackets at the end all go, but the blank inside is kept, unlike in
    // INI_Line_GetSectionName.
    EXPECT_EQ(INI_Section_StripBrackets("[ a]]"), " a");
    EXPECT_TRUE(INI_Char_IsComment("'"));
    EXPECT_FALSE(INI_Char_IsComment("#"));
    EXPECT_TRUE(INI_Line_IsSectionStart("[x"));
}

TEST(IniArray, ReadingKeys)
{
    const QStringList lines = L({"top=0", "[General]", "Title = Pilot's Plane ; old", "KEY=1", "path=c:/x;y",
                                  "dup=first", "dup=second", "\t[Tabbed]", "t=1", "[general]", "late=2", ""});
    struct Case { const char *section, *key; bool raw; bool found; const char *value; };
    // With raw set the comment stays in the value: Title gives "Pilot's Plane ; old" instead of
    // "Pilot's Plane". Of two lines with the same key the first one answers, so dup gives "first".
    const Case cases[] = {
        {"general", "title", false, true, "Pilot's Plane"},
        {"General", "Title", true, true, "Pilot's Plane ; old"},
        {"GENERAL", "key", false, true, "1"},
        {"General", "path", false, true, "c:/x;y"},
        {"General", "dup", false, true, "first"},
        {"General", "late", false, true, "2"},     // a later occurrence of the section is searched too
        {"Tabbed", "t", false, true, "1"},         // a tab-indented header counts for the key search
        {"", "top", false, true, "0"},             // lines above the first header
        {"General", "missing", false, false, ""},
        {"Missing", "title", false, false, ""},
        {"General", "my key", false, false, ""},   // the caller's key keeps its blank
    };
    for (const Case &c : cases) {
        // A key that is not found must leave an empty value, not the text the variable held.
        QString value = "stale";
        EXPECT_EQ(INI_Array_GetKeyValue(lines, c.section, c.key, c.raw, value), c.found) << c.section << "/" << c.key;
        EXPECT_EQ(value, QString::fromUtf8(c.value)) << c.section << "/" << c.key;
    }
    QString value;
    EXPECT_FALSE(INI_Array_GetKeyValue(QStringList{QString()}, "", "x", false, value));
}

// A section is found under its whole name, without regard to letter case
// (beyond ASCII too), however its header is written; a name that merely
// begins a longer one is not it.
TEST(IniArray, SectionsAreFoundUnderTheirWholeNameInAnyCase)
{
    // Because [fltsim.10] stands before [fltsim.1], a search that compared only the beginning of a
    // name would answer "ten" for fltsim.1.
    const QStringList lines =
        L({"[fltsim.10]", "k=ten", "[fltsim.1]", "k=one", "[Caf\u00e9 \u00c5]", "k=cafe", "[\u212aelvin]",
           "k=kelvin", "[ a\tb ] ; tabbed", "k=tab", "[[x]", "k=bracket", "[y] ; c", "k=comment", ""});
    struct Case { const char *section; bool found; const char *value; };
    const Case cases[] = {
        {"fltsim.1", true, "one"},
        {"FLTSIM.10", true, "ten"},
        {"fltsim.", false, ""},          // begins both names
        {"fltsim.100", false, ""},       // begun by both
        {"CAF\u00c9 \u00e5", true, "cafe"},
        {"caf\u00e9 \u00c5", true, "cafe"},
        {"CAFE \u00e5", false, ""},
        {"KELVIN", true, "kelvin"},      // the header's first letter is the Kelvin sign
        {"ab", true, "tab"},             // a tab inside the brackets is dropped
        {"x", true, "bracket"},
        {"Y", true, "comment"},
    };
    for (const Case &c : cases) {
        const QString section = QString::fromUtf8(c.section);
        QString value = "stale";
        EXPECT_EQ(INI_Array_GetKeyValue(lines, section, "K", false, value), c.found) << c.section;
        EXPECT_EQ(value, QString::fromUtf8(c.value)) << c.section;
        // Setting finds the same line, or adds the section at the end.
        QStringList edited = lines;
        ASSERT_TRUE(INI_Array_SetKey(edited, section, "k", false, "new"));
        // An unknown section adds two lines, its header and the key, so the 15 lines become 17; a
        // known one changes a line in place.
        EXPECT_EQ(edited.size(), lines.size() + (c.found ? 0 : 2)) << c.section;
        // For a section that is not found this is -1, so the index is used only under c.found.
        const qsizetype at = lines.indexOf(QStringLiteral("k=") + QString::fromUtf8(c.value));
        if (c.found) {
            EXPECT_EQ(edited.at(at), QStringLiteral("k=new")) << c.section;
        }
    }
}

TEST(IniArray, SettingKeys)
{
    struct Case { const char *line; const char *after; };
    // An old value is replaced together with its comment and the blanks round the "=": "K = old ;
    // note" becomes "K=new", with the key's own spelling kept. An empty value is filled in
    // instead, and the rest of the line stays: "k= ; note" becomes "k=new ; note".
    const Case cases[] = {
        {"k=", "k=new"},
        {"k = ", "k = new"},
        {"K = old ; note", "K=new"},
        {"k= ; note", "k=new ; note"},     // an empty value followed by a comment
        {"  k=\t; note", "  k=new\t; note"},
    };
    for (const Case &c : cases) {
        QStringList lines{"[S]", QString::fromUtf8(c.line), "other=1"};
        QString value;
        // The last two arguments turn the search into a replacement; value then returns the new
        // text, not the old one.
        EXPECT_TRUE(INI_Array_FindKey(lines, "s", "k", false, value, true, "new"));
        EXPECT_EQ(value, "new");
        EXPECT_EQ(lines, (QStringList{"[S]", QString::fromUtf8(c.after), "other=1"})) << c.line;
    }

    // A missing key goes right after the first header of the section.
    QStringList lines = L({"[A]", "x=1", "[B]", "y=2", "[A]", "z=3", ""});
    EXPECT_TRUE(INI_Array_SetKeyInSection(lines, "a", "New", "v", false));
    EXPECT_EQ(lines, L({"[A]", "New=v", "x=1", "[B]", "y=2", "[A]", "z=3", ""}));
    // The first of two lines of a key is set.
    lines = L({"[A]", "k=1", "k=2"});
    EXPECT_TRUE(INI_Array_SetKey(lines, "A", "k", false, "9"));
    EXPECT_EQ(lines, L({"[A]", "k=9", "k=2"}));
    // A section that is missing: SetKeyInSection changes nothing, SetKey adds it at the end.
    lines = L({"  indented=1", "[A]", "x=1", ""});
    EXPECT_FALSE(INI_Array_SetKeyInSection(lines, "B", "k", "v", false));
    EXPECT_EQ(lines, L({"  indented=1", "[A]", "x=1", ""}));
    EXPECT_TRUE(INI_Array_SetKey(lines, "B", "k", false, "v"));
    EXPECT_EQ(lines, L({"  indented=1", "[A]", "x=1", "", "[B]", "k=v"}));
    // Nothing is set in an array that holds nothing.
    lines = QStringList{QString()};
    // Reading a file that cannot be opened gives this same list, so refusing here keeps a failed
    // read from being turned into new file content.
    EXPECT_FALSE(INI_Array_SetKey(lines, "A", "k", false, "v"));
    EXPECT_EQ(lines, QStringList{QString()});
}

TEST(IniArray, RemovingKeysLeavesOtherLinesAlone)
{
    QStringList lines = L({"  [A]  ", "k=1 ; c", "\tkeep = me\t", "k=2", "[B]", "k=3"});
    // Removes just the first line with the key, so "k=2" in the same section stays. Blanks round
    // the header do not hide the section, and the remaining lines keep their own blanks and tabs.
    INI_Array_RemoveKey(lines, "a", "K");
    EXPECT_EQ(lines, L({"  [A]  ", "\tkeep = me\t", "k=2", "[B]", "k=3"}));
    // An unknown key and the empty section name both change nothing: the five lines left by the
    // first removal remain.
    INI_Array_RemoveKey(lines, "A", "missing");
    INI_Array_RemoveKey(lines, "", "k");
    EXPECT_EQ(lines.size(), 5);
}

TEST(IniArray, SectionOperations)
{
    const QStringList file = L({"; leading", "", "key=skipped", "[A]", "a=1", "[A]", "a=2", "[B] ; c", "b=1",
                                "\t[T]", "t=1", "[a]", "a=3", ""});
    QStringList block;
    // The block runs on through repeated headers of the same name and ends at the first header
    // with another name. The later [a] after [B] is therefore not part of it.
    EXPECT_TRUE(INI_Array_GetSectionLines(file, "a", block));
    EXPECT_EQ(block, L({"[A]", "a=1", "[A]", "a=2"}));
    EXPECT_TRUE(INI_Array_GetSectionLines(file, "B", block));
    EXPECT_EQ(block, L({"[B] ; c", "b=1", "\t[T]", "t=1"})); // a tab-indented header is no header here
    EXPECT_FALSE(INI_Array_GetSectionLines(file, "T", block));
    EXPECT_EQ(block, QStringList{QString()});

    QStringList names;
    // Each occurrence is listed in file order with its own spelling, so a repeated section appears
    // repeatedly; Profile_GetSectionNames gives a name once.
    EXPECT_TRUE(INI_Array_ListSectionNames(file, names));
    EXPECT_EQ(names, L({"A", "A", "B", "a"}));
    QString first;
    EXPECT_TRUE(INI_Array_GetFirstSectionName(file, first));
    EXPECT_EQ(first, "A");
    QStringList comments;
    // Leading lines end at the first one that is neither blank nor a comment, here "key=skipped",
    // even before a header.
    EXPECT_TRUE(INI_File_GetLeadingComments(file, comments));
    EXPECT_EQ(comments, L({"; leading", ""}));

    QStringList lines = file;
    // Removal takes all three occurrences, including the later [a], with everything up to the next
    // header. The empty last line goes too, since it belongs to the last section.
    EXPECT_TRUE(INI_Section_Remove(lines, "A"));
    EXPECT_EQ(lines, L({"; leading", "", "key=skipped", "[B] ; c", "b=1", "\t[T]", "t=1"}));
    EXPECT_FALSE(INI_Section_Remove(lines, "A"));
    lines = L({"[A]", "x=1"});
    // Taking out the only section leaves one empty line, the same form an empty file has, and not
    // a list of no lines.
    EXPECT_TRUE(INI_Section_Remove(lines, "A"));
    EXPECT_EQ(lines, QStringList{QString()});

    lines = file;
    // Only the first occurrence is renamed, so the second [A] at index 5 keeps its name.
    EXPECT_TRUE(INI_Array_RenameSection(lines, "a", "Renamed"));
    EXPECT_EQ(lines.at(3), "[Renamed]");
    EXPECT_EQ(lines.at(5), "[A]");
    // Renaming a section to the name it already has still returns true; an unknown or empty name
    // returns false.
    EXPECT_TRUE(INI_Array_RenameSection(lines, "b", "B"));
    EXPECT_FALSE(INI_Array_RenameSection(lines, "Missing", "X"));
    EXPECT_FALSE(INI_Array_RenameSection(lines, "", "X"));
}

TEST(IniArray, AppendingBlocks)
{
    // At the end of every occurrence; at the end of the file for the last section.
    QStringList lines = L({"[A]", "x=1", "[B]", "y=1", "[A]", "z=1"});
    // The added line is trimmed, while lines already in the list keep their blanks, as the cases
    // below show.
    INI_Array_AppendLinesToSection(lines, L({"  n=1  "}), "a");
    EXPECT_EQ(lines, L({"[A]", "x=1", "n=1", "[B]", "y=1", "[A]", "z=1", "n=1"}));
    INI_Array_AppendLinesToSection(lines, L({"q=1"}), "Missing");
    EXPECT_EQ(lines.size(), 8);

    // Under the empty name: after the lines above the first header, nothing else touched.
    lines = L({"  ; top  ", "[A]", "  x = 1  "});
    INI_Array_AppendLinesToSection(lines, L({"new=1"}), "");
    EXPECT_EQ(lines, L({"  ; top  ", "new=1", "[A]", "  x = 1  "}));
    lines = L({"a=1", ""});
    // The line goes before the final "", so the file still ends with a line end.
    INI_Array_AppendLinesToSection(lines, L({"b=1"}), "");
    EXPECT_EQ(lines, L({"a=1", "b=1", ""}));
    lines = QStringList{QString()};
    // The single empty line stands for no content, so it is replaced rather than kept beside the
    // new line.
    INI_Array_AppendLinesToSection(lines, L({"b=1"}), "");
    EXPECT_EQ(lines, L({"b=1"}));

    lines = L({"[A]", "  a = 1  ", "[B]", "b=1", "[C]", "c=1"});
    // The section goes with its own lines, and the given lines are put at the end of the section
    // before it, here [A].
    EXPECT_TRUE(INI_Array_RemoveSection_AppendToPrevious("b", L({"moved=1"}), lines));
    EXPECT_EQ(lines, L({"[A]", "  a = 1  ", "moved=1", "[C]", "c=1"}));
    // No section comes before [A], so the lines go to the top of the file. The moved=1 line, now
    // part of [A], is removed with it.
    EXPECT_TRUE(INI_Array_RemoveSection_AppendToPrevious("A", L({"top=1"}), lines));
    EXPECT_EQ(lines, L({"top=1", "[C]", "c=1"}));
    EXPECT_FALSE(INI_Array_RemoveSection_AppendToPrevious("Missing", L({"x"}), lines));
}

// Gives each test its own folder. The functions under test get the program's form of a path from
// path(), while write() and read() use QFile on the host path, so the bytes compared have not
// passed through the code being tested.
class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const char *name) const { return ProgramPath_FromHostPath(dir.filePath(QString::fromUtf8(name))); }
    void write(const char *name, const QByteArray &bytes) const
    {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const char *name) const
    {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(IniFileTest, UneditedFilesComeBackByteForByte)
{
    struct Case { const char *name; QByteArray bytes, written; };
    // The Windows-1252 bytes 81 and 8D have no character of their own in that code page but must
    // come back unchanged. The lone CR inside a value is no line end. A UTF-8 mark at the start is
    // kept.
    const Case cases[] = {
        {"crlf.cfg", "[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n"},
        {"nofinal.cfg", "[A]\r\nx=1", "[A]\r\nx=1\r\n"},  // gains its final line end
        {"lf.cfg", "[A]\nx=1\n\n", "[A]\nx=1\n\n"},
        {"cp1252.cfg", "[A]\r\nt=Caf\xe9 \x81\x8d\x93q\x94\r\n", "[A]\r\nt=Caf\xe9 \x81\x8d\x93q\x94\r\n"},
        {"utf8bom.cfg", "\xef\xbb\xbf[A]\r\nt=\xc3\xa9\r\n", "\xef\xbb\xbf[A]\r\nt=\xc3\xa9\r\n"},
        {"lone.cfg", "[A]\r\nx=a\rb\r\n", "[A]\r\nx=a\rb\r\n"},
        {"empty.cfg", "", ""},
    };
    for (const Case &c : cases) {
        write(c.name, c.bytes);
        QStringList lines;
        ASSERT_TRUE(INI_File_ReadToArray(path(c.name), lines)) << c.name;
        ASSERT_TRUE(INI_File_WriteFromArray(path(c.name), lines)) << c.name;
        EXPECT_EQ(read(c.name), c.written) << c.name;
    }
    QStringList lines;
    ASSERT_TRUE(INI_File_ReadToArray(path("crlf.cfg"), lines));
    EXPECT_EQ(lines, L({"[A]", "x=1", ""}));
    ASSERT_TRUE(INI_File_ReadToArray(path("empty.cfg"), lines));
    EXPECT_EQ(lines, QStringList{QString()});
}

TEST_F(IniFileTest, EditedWindows1252FileKeepsItsOtherBytes)
{
    write("aircraft.cfg", "[fltsim.0]\r\ntitle=Caf\xe9\r\nui_type=\r\n\r\n[General]\r\natc_type=X\r\n");
    QStringList lines;
    TextFileFormat format;
    ASSERT_TRUE(INI_File_ReadToArray(path("aircraft.cfg"), lines, &format));
    ASSERT_TRUE(INI_Array_SetKey(lines, "fltsim.0", "ui_type", false, QString::fromUtf8("K\xc3\xbc")));
    ASSERT_TRUE(INI_File_WriteFromArray(path("aircraft.cfg"), lines, &format));
    // The u with two dots comes in as UTF-8 C3 BC and is written as the single byte FC, the file's
    // own encoding, while E9 in the title stays as it was.
    EXPECT_EQ(read("aircraft.cfg"), QByteArray("[fltsim.0]\r\ntitle=Caf\xe9\r\nui_type=K\xfc\r\n\r\n[General]\r\natc_type=X\r\n"));
}

TEST_F(IniFileTest, AMissingFileReadsAsNothing)
{
    QStringList lines{"stale"};
    EXPECT_FALSE(INI_File_ReadToArray(path("missing.cfg"), lines));
    EXPECT_EQ(lines, QStringList{QString()});
    // INI_Array_SetKey refuses the one empty line a failed read leaves, so an unchecked failure
    // does not grow into a new section.
    EXPECT_FALSE(INI_Array_SetKey(lines, "A", "k", false, "v"));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.cfg")));
}

TEST_F(IniFileTest, ProfileReadingFollowsTheSystemRules)
{
    write("p.ini", "[Main]\r\n Name = \"quoted\" \r\nSingle='x'\r\nHalf=\"x\r\nNote=v ; "
                   "c\r\n[main]\r\nName=second\r\n[Other]\r\n");
    // A file changed in the last second is scanned line by line; an older one
    // is answered from the lines kept by section and key. Both answer alike.
    for (const bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "settled" : "fresh");
        if (settled) {
            QFile f(dir.filePath("p.ini"));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // An hour back puts the file well past the one-second limit, so the second round takes
            // the kept lines.
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                      QFileDevice::FileModificationTime));
        }
        struct Case {
            const char *section, *key, *dflt;
            int size;
            const char *expected;
        };
        // A matching pair of quotes is removed, a single one stays. The size counts the closing
        // NUL: 4 leaves three characters, so "quoted" becomes "quo", and the default is cut the
        // same way, "dflt" with size 3 giving "df". The comment after Note stays in the value.
        const Case cases[] = {
            {"MAIN", "name", "d", 100, "quoted"}, {"Main", "Single", "d", 100, "x"},
            {"Main", "Half", "d", 100, "\"x"},    {"Main", "Note", "d", 100, "v ; c"},
            {"Main", "Name", "d", 4, "quo"},      {"Main", "Missing", "dflt", 3, "df"},
            {"None", "Name", "d", 100, "d"},
        };
        for (const Case &c : cases)
            EXPECT_EQ(Profile_GetString(c.section, c.key, c.dflt, c.size, path("p.ini")),
                      QString::fromUtf8(c.expected))
                << c.section << "/" << c.key;
        // INI_Profile_ReadKey adds the line rules on top: the comment that Profile_GetString
        // returned is dropped, from the default text as well.
        EXPECT_EQ(INI_Profile_ReadKey("Main", "Note", "d", 100, path("p.ini")), "v");
        EXPECT_EQ(INI_Profile_ReadKey("Main", "Missing", "  dflt // c", 100, path("p.ini")), "dflt");
        QStringList names;
        INI_Profile_GetSectionNames(path("p.ini"), names);
        EXPECT_EQ(names, L({"Main", "Other"}));
        EXPECT_EQ(Profile_GetKeyNames("main", path("p.ini")), L({"Name", "Single", "Half", "Note"}));
    }
}

// A key read as a program reads it: the value up to a NUL, without its
// comment, tabs and CRs, trimmed; anything else comes back as it is.
TEST_F(IniFileTest, AReadKeyDropsWhatTheBufferAndTheLineRulesDrop)
{
    // "a;b" ends at the semicolon, which needs no blank before it, while the slashes in
    // "path/to/file" and the apostrophe in "it's mine" are text.
    struct Case {
        const char *value;
        const char *expected;
    } cases[] = {
        {"plain value", "plain value"}, {"x // comment", "x"},   {"path/to/file", "path/to/file"},
        {"a;b", "a"},                   {"it's mine", "it's mine"}, {"x 'note", "x"},
        {"tab\there", "tabhere"},       {"cr\rinside", "crinside"}, {"ends in ;", "ends in"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
    };
    QByteArray text = "[Main]\n";
    for (int i = 0; i < int(std::size(cases)); ++i)
        text += "k" + QByteArray::number(i) + "=" + cases[i].value + "\n";
    static const char nul[] = "nul=before\0after\n";
    // The length is given, because a plain C string would end at the inner NUL. sizeof counts the
    // closing NUL too, so one is taken off.
    text += QByteArray(nul, sizeof nul - 1);
    write("values.ini", text);
    ProfileSnapshot snapshot;
    ASSERT_TRUE(snapshot.Load(path("values.ini")));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString key = QStringLiteral("k%1").arg(i);
        EXPECT_EQ(INI_Profile_ReadKey("Main", key, "d", 255, path("values.ini")), QString::fromUtf8(cases[i].expected))
            << cases[i].value;
        EXPECT_EQ(INI_Profile_ReadKey("Main", key, "d", 255, snapshot), QString::fromUtf8(cases[i].expected))
            << cases[i].value;
    }
    // Makes sure the NUL really reached the text; the 12 bytes are six for "before", the NUL and
    // five for "after". Without it the checks below would prove nothing.
    ASSERT_TRUE(text.contains(QByteArray("before\0after", 12)));
    EXPECT_EQ(INI_Profile_ReadKey("Main", "nul", "d", 255, snapshot), QStringLiteral("before"));
    EXPECT_EQ(INI_Profile_ReadKey("Main", "nul", "d", 255, path("values.ini")), QStringLiteral("before"));
}

TEST_F(IniFileTest, ProfileWritingChangesOnlyTheKeysLine)
{
    write("p.ini", "; top\n[A]\nx = 1\n\n; gap\ny=2\n\n[B]\nz=3\n");
    // The line keeps the file's key spelling: asked for X, "x = 1" becomes "x=10" without the
    // blanks.
    EXPECT_TRUE(INI_Profile_WriteKey("a", "X", "10", path("p.ini")));
    // A new key goes after the section's last line with text, before the blank line that separates
    // it from [B].
    EXPECT_TRUE(INI_Profile_WriteKey("A", "new", "n", path("p.ini")));
    EXPECT_TRUE(INI_Profile_WriteKey("C", "k", "v", path("p.ini")));
    EXPECT_EQ(read("p.ini"), QByteArray("; top\n[A]\nx=10\n\n; gap\ny=2\nnew=n\n\n[B]\nz=3\n\n[C]\nk=v\n"));
    // An absent value (null) deletes the key, an empty one keeps it as "k=".
    EXPECT_TRUE(INI_Profile_WriteKey("A", "y", QString(), path("p.ini")));
    // Deleting a key that is not there counts as success and leaves the file as it is.
    EXPECT_TRUE(INI_Profile_WriteKey("A", "absent", QString(), path("p.ini")));
    EXPECT_TRUE(Profile_DeleteKey("B", "absent", path("p.ini")));
    EXPECT_EQ(read("p.ini"), QByteArray("; top\n[A]\nx=10\n\n; gap\nnew=n\n\n[B]\nz=3\n\n[C]\nk=v\n"));
    // QStringLiteral("") is empty but not null, unlike the QString() above; passing the wrong one
    // would delete the key.
    EXPECT_TRUE(INI_Profile_WriteKey("C", "k", QStringLiteral(""), path("p.ini")));
    EXPECT_TRUE(read("p.ini").endsWith("[C]\nk=\n"));
    EXPECT_EQ(Profile_GetKeyNames("C", path("p.ini")), L({"k"}));
    EXPECT_TRUE(INI_Profile_WriteKey("C", "k", "v", path("p.ini")));
    EXPECT_TRUE(Profile_DeleteSection("b", path("p.ini")));
    EXPECT_EQ(read("p.ini"), QByteArray("; top\n[A]\nx=10\n\n; gap\nnew=n\n\n[C]\nk=v\n"));

    // A missing file is created as the simulator reads it: Windows-1252 with
    // CR LF, a character outside the code page becoming "?".
    EXPECT_TRUE(INI_Profile_WriteKey("fltsim", "alias", QString::fromUtf8("Caf\xc3\xa9 \xe4\xb8\xad"), path("new.cfg")));
    EXPECT_EQ(read("new.cfg"), QByteArray("[fltsim]\r\nalias=Caf\xe9 ?\r\n"));
}

TEST_F(IniFileTest, ProfileWritesNeverReplaceAFileTheyCannotRead)
{
    write("locked.cfg", "[fltsim]\r\nalias=a\r\nother=1\r\n");
    // Root reads every file: an ordinary user, whose file it is, cannot read it.
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), ChildProcess_NobodyUid(), ChildProcess_NobodyGid()), 0);
    ASSERT_EQ(::chown(QFile::encodeName(dir.filePath("locked.cfg")).constData(), ChildProcess_NobodyUid(),
                      ChildProcess_NobodyGid()),
              0);
    // Write permission alone is the hard case: opening for writing would work, so a writer must
    // notice that it could not read the content first.
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("locked.cfg"), QFileDevice::WriteOwner));
    // The checks run in a child process and come back as its result, one number for each step,
    // because a gtest failure recorded in the child would not reach this process. 0 means that all
    // held.
    const int result = ChildProcess_Run({-1, true}, [&] {
        ScriptedMsgBox boxes;
        if (INI_Profile_WriteKey("fltsim", "alias", "b", path("locked.cfg")))
            return 1;
        if (Profile_DeleteKey("fltsim", "alias", path("locked.cfg")))
            return 2;
        if (Profile_DeleteSection("fltsim", path("locked.cfg")))
            return 3;
        // Reported once, naming the file and its folder.
        if (boxes.count() != 1 || !boxes.last().prompt.contains(QLatin1String("\"locked.cfg\"")) ||
            !boxes.last().prompt.contains(ProgramPath_FromHostPath(dir.path())))
            return 4;
        return 0;
    });
    EXPECT_EQ(result, 0);
    QFile::setPermissions(dir.filePath("locked.cfg"), QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    EXPECT_EQ(read("locked.cfg"), QByteArray("[fltsim]\r\nalias=a\r\nother=1\r\n"));
}

TEST_F(IniFileTest, AMarkBeforeWindows1252KeepsItsBytesThroughEveryWriter)
{
    // E9 followed by CR is not valid UTF-8, so despite the mark the text is Windows-1252. Decoding
    // it as UTF-8 would lose the letter, and dropping the mark would change the first three bytes.
    const QByteArray original("\xEF\xBB\xBF[fltsim.0]\r\ntitle=Caf\xE9\r\nsim=a\r\n");
    const QByteArray edited("\xEF\xBB\xBF[fltsim.0]\r\ntitle=Caf\xE9\r\nsim=b\r\n");
    write("engine.cfg", original);
    QStringList lines;
    ASSERT_TRUE(INI_File_ReadToArray(path("engine.cfg"), lines));
    ASSERT_TRUE(INI_Array_SetKey(lines, "fltsim.0", "sim", false, "b"));
    ASSERT_TRUE(INI_File_WriteFromArray(path("engine.cfg"), lines));
    EXPECT_EQ(read("engine.cfg"), edited);

    write("profile.cfg", original);
    ASSERT_TRUE(INI_Profile_WriteKey("fltsim.0", "sim", "b", path("profile.cfg")));
    EXPECT_EQ(read("profile.cfg"), edited);
    EXPECT_EQ(INI_Profile_ReadKey("fltsim.0", "title", "", 255, path("profile.cfg")), QStringLiteral("Caf\u00E9"));
}

TEST_F(IniFileTest, Utf16ProfilesAreReadAndWrittenInUtf16)
{
    // Builds the bytes one by one, so the order does not depend on the machine. U+20AC gives 20 AC
    // in big-endian and AC 20 in little-endian, after the mark FE FF or FF FE.
    auto utf16 = [](const QString &text, bool bigEndian) {
        QByteArray out(bigEndian ? "\xFE\xFF" : "\xFF\xFE", 2);
        for (const QChar c : text) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
            out.append(bigEndian ? hi : lo);
            out.append(bigEndian ? lo : hi);
        }
        return out;
    };
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        write("u16.ini", utf16(QStringLiteral("[Main]\r\nName=Caf\u00E9 \u20AC\r\n"), bigEndian));
        EXPECT_EQ(INI_Profile_ReadKey("main", "name", "", 255, path("u16.ini")), QStringLiteral("Caf\u00E9 \u20AC"));
        QStringList names;
        INI_Profile_GetSectionNames(path("u16.ini"), names);
        EXPECT_EQ(names, L({"Main"}));

        ASSERT_TRUE(INI_Profile_WriteKey("Main", "Seen", "\u00FC", path("u16.ini")));
        ASSERT_TRUE(INI_Profile_WriteKey("Extra", "k", "1", path("u16.ini")));
        EXPECT_EQ(read("u16.ini"), utf16(QStringLiteral("[Main]\r\nName=Caf\u00E9 \u20AC\r\nSeen=\u00FC\r\n\r\n"
                                                       "[Extra]\r\nk=1\r\n"),
                                         bigEndian));
        EXPECT_EQ(INI_Profile_ReadKey("MAIN", "seen", "", 255, path("u16.ini")), QStringLiteral("\u00FC"));
    }

    // Half a character at the end: read, but never written back.
    ScriptedMsgBox boxes;
    const QByteArray cut = utf16(QStringLiteral("[Main]\r\nName=x\r\n"), false) + QByteArray("\x41", 1);
    write("cut.ini", cut);
    EXPECT_EQ(INI_Profile_ReadKey("Main", "Name", "", 255, path("cut.ini")), QStringLiteral("x"));
    EXPECT_FALSE(INI_Profile_WriteKey("Main", "Name", "y", path("cut.ini")));
    EXPECT_EQ(read("cut.ini"), cut);
    // The read before gave no box; the refused write is what reports the half character.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains(QLatin1String("half a character"))) << boxes.last().prompt.toStdString();
}

TEST_F(IniFileTest, ANamedPipeIsRefusedAtOnceByEveryReaderAndWriter)
{
    // Opening a pipe for reading normally waits until something opens it for writing, and here
    // nothing does, so a plain open would hang. The calls therefore run in a child, which the
    // alarm can end alone.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.cfg")).constData(), 0644), 0);
    const int result = ChildProcess_Run({}, [&] {
        ::alarm(10); // a reader that waits on the pipe is ended, and the test fails
        ScriptedMsgBox boxes;
        QStringList lines;
        if (INI_File_ReadToArray(path("pipe.cfg"), lines))
            return 1;
        if (INI_Profile_ReadKey("a", "b", "default", 255, path("pipe.cfg")) != QLatin1String("default"))
            return 2;
        QStringList names;
        INI_Profile_GetSectionNames(path("pipe.cfg"), names);
        if (!names.isEmpty())
            return 3;
        if (INI_Profile_WriteKey("a", "b", "c", path("pipe.cfg")))
            return 4;
        if (INI_File_WriteFromArray(path("pipe.cfg"), L({"[a]", "b=c"})))
            return 5;
        return 0;
    });
    EXPECT_EQ(result, 0);
    QFileInfo fi(dir.filePath("pipe.cfg"));
    // The pipe must still be there as a pipe; a writer that replaced it would have left a regular
    // file.
    EXPECT_FALSE(fi.isFile());
}

TEST_F(IniFileTest, ASnapshotAnswersAsTheProfileFunctionsDo)
{
    // Mixes what could make two parsers disagree: a repeated key and section, a line without "=",
    // an empty section name, quotes followed by a comment, and LF among CR LF line ends.
    write("many.cfg", "; top\r\n[fltsim.0]\r\ntitle = \"Quoted\" ; c\r\nTitle=second\r\nnovalue\r\n\r\n"
                      "[FLTSIM.0]\r\nsim=repeated\r\n[General]\nperformance='x'\n[]\r\nk=v\r\n");
    ProfileSnapshot snapshot;
    ASSERT_TRUE(snapshot.Load(path("many.cfg")));
    EXPECT_EQ(snapshot.SectionNames(), Profile_GetSectionNames(path("many.cfg")));
    const struct { const char *section, *key; int buffer; } reads[] = {
        {"fltsim.0", "title", 255}, {"FLTSIM.0", "TITLE", 4}, {"fltsim.0", "sim", 255}, {"fltsim.0", "novalue", 255},
        {"general", "performance", 255}, {"", "k", 255}, {"missing", "k", 255}, {"fltsim.0", "title", 0},
    };
    for (const auto &r : reads) {
        SCOPED_TRACE(std::string(r.section) + "/" + r.key);
        // Compares the two ways with each other rather than with fixed texts, so a change to the
        // reading rules must be made in both.
        EXPECT_EQ(snapshot.GetString(r.section, r.key, "dflt", r.buffer),
                  Profile_GetString(r.section, r.key, "dflt", r.buffer, path("many.cfg")));
        EXPECT_EQ(INI_Profile_ReadKey(r.section, r.key, "d", r.buffer, snapshot),
                  INI_Profile_ReadKey(r.section, r.key, "d", r.buffer, path("many.cfg")));
        EXPECT_EQ(INI_Profile_ReadKey(snapshot.Keys_Get(r.section), r.key, "d", r.buffer),
                  INI_Profile_ReadKey(r.section, r.key, "d", r.buffer, path("many.cfg")));
        // Inside a run that keeps its reads, the first key read of a file
        // searches its lines and later ones ask the parsed file.
        FolderListings_Scope run;
        for (int ask = 0; ask < 3; ++ask)
            EXPECT_EQ(Profile_GetString(r.section, r.key, "dflt", r.buffer, path("many.cfg")),
                      snapshot.GetString(r.section, r.key, "dflt", r.buffer))
                << "ask " << ask;
    }
    ProfileSnapshot missing;
    EXPECT_FALSE(missing.Load(path("missing.cfg")));
    EXPECT_EQ(missing.GetString("a", "b", "dflt", 255), QStringLiteral("dflt"));
    // A snapshot that failed to load acts as an empty file, also through the keys object taken
    // from it.
    EXPECT_EQ(missing.Keys_Get("a").GetString("b", "dflt", 255), QStringLiteral("dflt"));
}

// Files with many sections, and sections with many keys, are answered through
// an index; the answers stay those of the profile functions, which search the
// lines of a file that changed a moment ago.
TEST_F(IniFileTest, ASnapshotOfManySectionsAndKeysAnswersAsTheProfileFunctionsDo)
{
    struct Case {
        const char *name;
        int sections;
        int keys;
    } cases[] = {{"few.cfg", 3, 4}, {"manysections.cfg", 40, 3}, {"manykeys.cfg", 2, 60}, {"both.cfg", 30, 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated sections and keys, names in other letter cases, names that
        // only case folding makes equal (U+017F folds to "s", U+212A to "k"),
        // a line feed file with a lone CR inside a value.
        QString text = QStringLiteral("stray=before\n");
        QStringList sections, keys;
        for (int s = 0; s < c.sections; ++s) {
            const QString name = s % 3 == 0 ? QStringLiteral("Sec%1").arg(s) : QStringLiteral("sEC%1").arg(s);
            sections.append(name);
            text += QStringLiteral("[ %1 ]\n").arg(name);
            for (int k = 0; k < c.keys; ++k) {
                const QString key = k % 2 ? QStringLiteral("Key%1").arg(k) : QStringLiteral("kEY%1").arg(k);
                // All sections use the same key names, so the first one supplies the list to ask
                // for.
                if (s == 0)
                    keys.append(key);
                // Section 1 and key 2 give: kEY2 = "v1.2". The value names its place, so an answer
                // from the wrong section or line shows up.
                text += QStringLiteral("%1 = \"v%2.%3\"\n").arg(key).arg(s).arg(k);
            }
            // key0 comes a second time in each section, so an index that kept the last line
            // instead of the first would be noticed.
            text += QStringLiteral("key0=repeated\n\u017fim=folded%1\n\u212aelvin=k\rcr\nnovalue\n").arg(s);
            if (s % 5 == 1)
                text += QStringLiteral("[%1]\nkey1=repeated section\n").arg(name.toUpper());
        }
        write(c.name, text.toUtf8());
        ProfileSnapshot loaded, host, parsed;
        // Three ways to fill a snapshot: from the program path, from a host path with the program
        // path beside it, and from lines already read. They must answer alike.
        ASSERT_TRUE(loaded.Load(path(c.name)));
        ASSERT_TRUE(host.LoadHost(dir.filePath(QString::fromUtf8(c.name)), path(c.name)));
        QStringList lines;
        ASSERT_TRUE(TextFile_ReadLines(path(c.name), lines));
        parsed.Parse(lines);
        EXPECT_EQ(loaded.SectionNames(), Profile_GetSectionNames(path(c.name)));
        EXPECT_EQ(host.SectionNames(), loaded.SectionNames());
        EXPECT_EQ(parsed.SectionNames(), loaded.SectionNames());
        sections << QStringLiteral("") << QStringLiteral("missing") << QStringLiteral("SEC1");
        keys << QStringLiteral("sim") << QStringLiteral("SIM") << QStringLiteral("kelvin") << QStringLiteral("novalue")
             << QStringLiteral("stray") << QStringLiteral("missing");
        for (const QString &section : std::as_const(sections)) {
            const bool has = Profile_GetSectionNames(path(c.name)).contains(section, Qt::CaseInsensitive);
            for (const ProfileSnapshot *snapshot : {&loaded, &host, &parsed})
                EXPECT_EQ(snapshot->HasSection(section.toLower()), has) << section.toStdString();
            for (const QString &key : std::as_const(keys)) {
                const QString expected = Profile_GetString(section, key, QStringLiteral("dflt"), 255, path(c.name));
                for (const ProfileSnapshot *snapshot : {&loaded, &host, &parsed}) {
                    // The letter case is turned round from call to call, so the match cannot rest
                    // on equal spelling.
                    EXPECT_EQ(snapshot->GetString(section.toLower(), key.toUpper(), QStringLiteral("dflt"), 255), expected)
                        << section.toStdString() << "/" << key.toStdString();
                    // The section found once, then its keys.
                    EXPECT_EQ(snapshot->Keys_Get(section.toUpper()).GetString(key.toLower(), QStringLiteral("dflt"), 255),
                              expected)
                        << section.toStdString() << "/" << key.toStdString();
                }
            }
        }
    }
    ProfileSnapshot missing, folder;
    EXPECT_FALSE(missing.LoadHost(dir.filePath(QStringLiteral("missing.cfg")), path("missing.cfg")));
    EXPECT_TRUE(missing.SectionNames().isEmpty());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.cfg")));
    // A folder has a valid path but no lines; loading it fails and the defaults are given.
    EXPECT_FALSE(folder.LoadHost(dir.filePath(QStringLiteral("folder.cfg")), path("folder.cfg")));
    EXPECT_EQ(folder.GetString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("dflt"), 255),
              QStringLiteral("dflt"));
}


// Reading key after key of one large file decoded the whole file for every
// key. Now an unchanged file is decoded once, and any change is still seen.
TEST_F(IniFileTest, KeyAfterKeyOfAnUnchangedFileDecodesItOnce)
{
    const auto settle = [this](const char *name) {
        // An hour old: a file modified within the last second is always read anew.
        QFile f(dir.filePath(QString::fromUtf8(name)));
        // setFileTime needs the file open; ReadWrite opens it without emptying it.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    };
    write("panel.cfg", "[Window Titles]\r\nWINDOW00 = \"Main\"\r\n\r\n[fltsim]\r\nalias=\r\n[window titles]\r\nwindow01=x\r\n");
    settle("panel.cfg");
    const QString file = path("panel.cfg");

    const quint64 before = TextFile_Reads_Count();
    EXPECT_EQ(INI_Profile_ReadKey("window titles", "window00", "", 255, file), "Main");
    // The number is padded to two digits: 1 becomes window01. That key does exist, in the second
    // [window titles], but the profile functions look only in the first section of a name, unlike
    // INI_Array_GetKeyValue.
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(INI_Profile_ReadKey("Window Titles", QStringLiteral("window%1").arg(n, 2, 10, QLatin1Char('0')), "",
                                      255, file),
                  "");
    EXPECT_EQ(Profile_GetKeyNames("FLTSIM", file), L({"alias"}));
    EXPECT_EQ(Profile_GetSectionNames(file), L({"Window Titles", "fltsim"}));
    // Eleven questions, counting names as well as values, and one decoding.
    EXPECT_EQ(TextFile_Reads_Count() - before, 1u);

    // Rewritten in place by another program, and by a write of ours.
    write("panel.cfg", "[Window Titles]\nwindow00=Other\n");
    // Aged again, so that the answer may come from kept lines and the change has to be noticed by
    // other means than the file's freshness.
    settle("panel.cfg");
    EXPECT_EQ(INI_Profile_ReadKey("Window Titles", "window00", "", 255, file), "Other");
    ASSERT_TRUE(INI_Profile_WriteKey("Window Titles", "window00", "Third", file));
    EXPECT_EQ(INI_Profile_ReadKey("Window Titles", "window00", "", 255, file), "Third");
    EXPECT_EQ(Profile_GetString("Window Titles", "window00", "", 255, file), "Third");

    // Replaced by a UTF-16 file, then by a file the reader refuses, then gone.
    QByteArray utf16("\xff\xfe");
    const QString text = QStringLiteral("[Window Titles]\r\nwindow00=Caf\u00E9\r\n");
    utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    write("panel.cfg", utf16);
    settle("panel.cfg");
    EXPECT_EQ(INI_Profile_ReadKey("Window Titles", "window00", "", 255, file), QStringLiteral("Caf\u00E9"));
    ASSERT_TRUE(QFile::remove(dir.filePath("panel.cfg")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("panel.cfg")).constData(), 0600), 0);
    // The default shows that the earlier lines are not used for a path that now holds a pipe.
    EXPECT_EQ(INI_Profile_ReadKey("Window Titles", "window00", "gone", 255, file), "gone");
    ASSERT_TRUE(QFile::remove(dir.filePath("panel.cfg")));
    EXPECT_EQ(INI_Profile_ReadKey("Window Titles", "window00", "gone", 255, file), "gone");
    EXPECT_TRUE(Profile_GetSectionNames(file).isEmpty());
}

} // namespace

} // namespace tarvo_test_Ini
