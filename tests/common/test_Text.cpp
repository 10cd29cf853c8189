/*
 * Pins down the exact results of the text helpers: wording for counts, size and number formats,
 * searching, trimming, case changes and word splitting. Most tests feed fixed inputs and compare
 * whole results, so small rules such as one-based positions, a missing leading zero or a tab that
 * survives trimming are part of what callers rely on. The size formats depend on the default
 * locale, which those tests set for their own duration. Several helpers change the text or list
 * they are given instead of returning a new one.
 */
#include "common/modText.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace tarvo_test_Text {

namespace {
// Number formats follow the regional settings: fix them per test.
class LocaleScope
{
public:
    // The current default has to be saved before the body replaces it; the destructor then puts it
    // back, also when a check ends the test early.
    explicit LocaleScope(const QLocale &locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};
const QLocale kUnitedStates(QLocale::English, QLocale::UnitedStates);
} // namespace

TEST(Wording, SingularForZeroAndOne)
{
    // Only exactly 0 and 1 are singular. A count of -1 or 1.5 takes the plural, so the rule is
    // neither "below 2" nor "rounds to 1".
    const struct { double count; QString suffix, suffixVerb, isAre, theSome, itThem, itThey, wasWere, thisThese; } cases[] = {
        {0, "", " was", "is", "the", "it", "it", "was", "this"},
        {1, "", " was", "is", "the", "it", "it", "was", "this"},
        {2, "s", "s were", "are", "some", "them", "they", "were", "these"},
        {-1, "s", "s were", "are", "some", "them", "they", "were", "these"},
        {1.5, "s", "s were", "are", "some", "them", "they", "were", "these"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Plural_Suffix(c.count), c.suffix);
        // With the flag set the verb comes along, space included, so it can follow the noun
        // directly: file becomes file was or files were.
        EXPECT_EQ(Plural_Suffix(c.count, true), c.suffixVerb);
        EXPECT_EQ(Plural_IsAre(c.count), c.isAre);
        EXPECT_EQ(Plural_TheSome(c.count), c.theSome);
        EXPECT_EQ(Plural_ItThem(c.count), c.itThem);
        EXPECT_EQ(Plural_ItThey(c.count), c.itThey);
        EXPECT_EQ(Plural_WasWere(c.count), c.wasWere);
        EXPECT_EQ(Plural_ThisThese(c.count), c.thisThese);
    }
    EXPECT_EQ("0 file" + Plural_Suffix(0), "0 file");
    EXPECT_EQ(Boolean_ToYesNo(true), "yes");
    EXPECT_EQ(Boolean_ToYesNo(false), "no");
}

TEST(SizeFormat, ThresholdsAndUnits)
{
    LocaleScope locale(kUnitedStates);
    // A KB is 1,024 bytes, but each larger unit is 1,000 of the one below, so an MB is 1,024,000
    // bytes: 5,000,000 / 1,024,000 is 4.88 and shows as 4.9 MB. A unit is kept up to and including
    // 1,000, and one byte more moves to the next. Here -1 is singular, unlike in Plural_Suffix.
    const struct { qint64 bytes; bool atLeast1KB; QString text; } cases[] = {
        {0, false, "0 bytes"},
        {1, false, "1 byte"},
        {-1, false, "-1 byte"},
        {500, true, "1 KB"},
        {1023, false, "1,023 bytes"},
        {1024, false, "1 KB"},
        {1024, true, "1 KB"},
        {1024000, false, "1,000 KB"},
        {1024001, false, "1.0 MB"},
        {5000000, false, "4.9 MB"},
        {1024000000LL, false, "1,000.0 MB"},
        {1024000001LL, false, "1.0 GB"},
        {1024000000000LL, false, "1,000.0 GB"},
        {1024000000001LL, false, "1.0 TB"},
        {5120000000000000LL, false, "5,000.0 TB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Size_Format(c.bytes, c.atLeast1KB), c.text) << c.bytes;

    // 500,000 / 1,024,000 is 0.488, which rounds to .5. The second argument decides whether the
    // unit is added.
    EXPECT_EQ(Size_Format_MB(500000, true), ".5 MB"); // no leading zero
    EXPECT_EQ(Size_Format_MB(500000, false), ".5");
    EXPECT_EQ(Size_Format_MB(0, true), ".0 MB");
    // 1,535 / 1,024 is just under 1.5 and rounds down to 1.
    EXPECT_EQ(Size_Format_KB(1535), "1 KB");
    EXPECT_EQ(Size_Format_Bytes(1234567), "1,234,567 bytes");
    EXPECT_EQ(ItemCount_Format(1234), "1,234 items");
    EXPECT_EQ(ItemCount_Format(1), "1 item");
    EXPECT_EQ(ItemCount_Format(0), "0 item");
    EXPECT_EQ(Number_Format(1234567.4), "1,234,567");
    EXPECT_EQ(Number_Format(0), "0");
}

TEST(SizeFormat, FollowsTheRegionalSettings)
{
    LocaleScope locale(QLocale(QLocale::German, QLocale::Germany));
    // 1,234,567,890 / 1,024,000 is about 1,205.6. The German settings swap the roles of point and
    // comma, and the leading zero stays away here as well.
    EXPECT_EQ(Size_Format_MB(1234567890), "1.205,6 MB");
    EXPECT_EQ(Size_Format(1234567890), "1,2 GB");
    EXPECT_EQ(Size_Format_MB(500000), ",5 MB");
    EXPECT_EQ(Size_Format(2000000), "2,0 MB");
    EXPECT_EQ(Size_Format(1023), "1.023 bytes");
}

TEST(TextSearch, WholeWordsNeedSpacesAround)
{
    EXPECT_FALSE(String_Contains("my gauge.gau", "gauge", false, true)); // "." is no boundary
    EXPECT_TRUE(String_Contains("my gauge gau", "GAUGE", false, true));
    // The third argument asks for matching case and the fourth for whole words; each is tried on
    // its own and together with the other.
    EXPECT_FALSE(String_Contains("my gauge gau", "GAUGE", true, true));
    EXPECT_TRUE(String_Contains("gauge", "gauge", true, true)); // text start and end count as spaces
    EXPECT_TRUE(String_Contains("gauges gauge", "gauge", false, true)); // the search goes on after a miss
    EXPECT_TRUE(String_Contains("my gauge.gau", "GAUGE", false, false));
    EXPECT_FALSE(String_Contains("my gauge.gau", "GAUGE", true, false));

    // Other masks and the boundary-character mode.
    EXPECT_EQ(String_FindWholeWord("a,key,b", "key", 1, false, 2), 3); // punctuation neighbours
    EXPECT_EQ(String_FindWholeWord("a1key2b", "key", 1, false, 8), 3); // digit neighbours
    // With a mask of 0 only the characters in the last argument are boundaries. The first key
    // stands between two x and is passed over; the second stands between two y and starts at 8.
    EXPECT_EQ(String_FindWholeWord("xkeyx ykeyy", "key", 1, false, 0, "y"), 8);
    EXPECT_EQ(String_FindWholeWord("key key", "key", 2, false, 1), 5); // start position
}

TEST(TextSearch, CountsMatchesAndCase)
{
    // Counting moves on by one character after a hit, so AAAA contains aa at 1, 2 and 3. Case is
    // ignored.
    EXPECT_EQ(String_Occurrences_Count("aa", "AAAA"), 3); // overlapping
    EXPECT_EQ(String_Occurrences_Count("", "abc"), 0);

    // Mode 0 needs the whole text to be equal apart from case, while 1 and 2 accept a part of it.
    // An empty pattern fails in mode 1 but equals an empty text in mode 0, and the unknown mode 3
    // fails even for equal texts.
    const struct { QString pattern; QString text; int mode; bool result; } matches[] = {
        {"Air", "aircraft", 1, true},   {"CRAFT", "aircraft", 2, true}, {"aircraft", "AIRCRAFT", 0, true},
        {"", "aircraft", 1, false},     {"aircraftx", "aircraft", 1, false}, {"air", "", 2, false},
        {"air", "air", 3, false},       {"", "", 0, true},
    };
    for (const auto &m : matches)
        EXPECT_EQ(String_Match(m.pattern, m.text, m.mode), m.result) << m.pattern.toStdString() << " " << m.mode;

    EXPECT_TRUE(String_IsUpperCase("ABC 12"));
    // A text without letters counts as upper case, since nothing in it would change.
    EXPECT_TRUE(String_IsUpperCase("12"));
    EXPECT_FALSE(String_IsUpperCase("ABc"));
    EXPECT_TRUE(String_IsLowerCase("äbc"));
    EXPECT_FALSE(String_IsLowerCase("Äbc"));
}

TEST(TextSearch, RelatedFileNames)
{
    EXPECT_TRUE(FileNames_AreRelated("C:\\A\\Readme.TXT", "c:\\a\\readme.txt"));
    // The folders and extensions differ, but both names begin with the same word in different
    // case, and that is enough.
    EXPECT_TRUE(FileNames_AreRelated("C:\\dl\\Boeing 737-800.zip", "boeing_readme.doc"));
    EXPECT_TRUE(FileNames_AreRelated("LearJet45.zip", "learjet45 (repaint).txt"));
    EXPECT_FALSE(FileNames_AreRelated("alpha.txt", "beta.txt"));
    EXPECT_FALSE(FileNames_AreRelated("alpha.zip", "zip.txt")); // extensions do not count
}

TEST(TextSearch, BytesFindText)
{
    // The length is given because the data starts with a NUL, which would otherwise end the text
    // at once.
    const QByteArray airports("\0KSEA\0KJFK\0", 11);
    int position = -1;
    EXPECT_TRUE(Bytes_FindText("KJFK", airports, &position, true));
    // Positions count from 1: KJFK starts at index 6. A failed search sets the position to 0, so
    // no old value is left behind.
    EXPECT_EQ(position, 7);
    EXPECT_FALSE(Bytes_FindText("SEA", airports, &position, true)); // not after a NUL
    EXPECT_EQ(position, 0);
    EXPECT_TRUE(Bytes_FindText("SEA", airports, &position, false));
    EXPECT_EQ(position, 3);

    // A space stands for a NUL; the position points at the text's first byte.
    const QByteArray pairs("x\0A\0B\0\0C\0D", 11);
    // The bytes of A B are present behind a single NUL and are still refused, while C D, which has
    // two NULs in front of it, is found.
    EXPECT_FALSE(Bytes_FindText("A B", pairs, &position, true));
    EXPECT_TRUE(Bytes_FindText("C D", pairs, &position, true));
    EXPECT_EQ(position, 8);

    // A hit at the very start counts; the text is searched as Windows-1252 bytes.
    EXPECT_TRUE(Bytes_FindText("Zürich", QByteArray("Z\xFCrich\0", 7), &position, true));
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(Bytes_FindText("", airports, &position, false));
}

TEST(TextChange, SuffixesQuotesAndSmallHelpers)
{
    // The suffix is compared without regard to case and is not added twice, unless the third
    // argument forces it.
    EXPECT_EQ(String_Suffix_Add("sim.AIR", ".air"), "sim.AIR");
    EXPECT_EQ(String_Suffix_Add("sim.AIR", ".air", true), "sim.AIR.air");
    EXPECT_EQ(String_Suffix_Add(" sim ", " .air "), "sim.air");
    QString text = "  Panel.CFG ";
    String_Suffix_Remove(text, ".cfg");
    EXPECT_EQ(text, "Panel");
    text = " Panel ";
    // An empty suffix removes nothing, but the text is still trimmed.
    String_Suffix_Remove(text, "");
    EXPECT_EQ(text, "Panel");

    // With true only the quotes at the ends go, even if just the opening one is there. With false
    // every double and single quote goes, which turns It's into Its.
    EXPECT_EQ(String_Quotes_Remove("\"C:\\My Folder\\\"", true), "C:\\My Folder\\");
    EXPECT_EQ(String_Quotes_Remove("\"open", true), "open");
    EXPECT_EQ(String_Quotes_Remove("It's \"x\"", false), "Its x");

    EXPECT_EQ(String_MidSafe("abcdef", 2, 3), "bcd");
    // Positions start at 1, so a start of 0 gives an empty text. A length beyond the end is cut
    // off there.
    EXPECT_EQ(String_MidSafe("abcdef", 0, 3), "");
    EXPECT_EQ(String_MidSafe("abcdef", 5, 10), "ef");
    EXPECT_EQ(String_AfterLastChar_Get("a=b= c ", '='), "c");
    EXPECT_EQ(String_AfterLastChar_Get("abc", '='), "");
    EXPECT_EQ(String_Spaces_Collapse("a   b  c"), "a b c");
    EXPECT_EQ(String_Capitalize("élan vital"), "Élan vital");
    EXPECT_EQ(String_Capitalize(""), "");
    // Only spaces are trimmed, so the tab and the space in front of it stay. String_Trim below
    // treats tabs the same way.
    EXPECT_EQ(String_LowerTrim("  MiXed \t"), "mixed \t");
    EXPECT_EQ(String_ControlChars_Remove(QString("a\tb\r\nc") + QChar(0) + QChar(8) + "d"), "abcd");
    EXPECT_EQ(String_TrimNull(QString("text") + QChar(0) + "garbage"), "text");
    EXPECT_EQ(String_TrimNull("plain"), "plain");
    EXPECT_EQ(String_Trim("\t a \t"), "\t a \t");
    EXPECT_EQ(String_Trim("  a b  "), "a b");
}

TEST(TextChange, ProperCaseKeepsEveryCharacter)
{
    EXPECT_EQ(String_ProperCase("hello WORLD"), "Hello World");
    // A hyphen does not begin a new word, so flughafen keeps its small letter.
    EXPECT_EQ(String_ProperCase("élan ÖL zürich-flughafen"), "Élan Öl Zürich-flughafen");
    EXPECT_EQ(String_ProperCase("東京 airport ΑΘΗΝΑ"), "東京 Airport Αθηνα");
    // These characters lie outside the basic plane and take two UTF-16 units each. Handling the
    // units separately must not damage the pair.
    EXPECT_EQ(String_ProperCase(QString::fromUtf8("\xF0\x9D\x90\x80 emoji \xF0\x9F\x98\x80 ok")),
              QString::fromUtf8("\xF0\x9D\x90\x80 Emoji \xF0\x9F\x98\x80 Ok"));
    // A question mark is what a conversion to a narrow code page typically leaves for characters
    // it cannot hold.
    EXPECT_FALSE(String_ProperCase("東京 ΑΘΗΝΑ").contains('?'));
}

TEST(TextChange, WordSplitting)
{
    // Two separators in a row give an empty word, but one at the very end adds none. An empty text
    // gives one empty word, and spaces around a word are dropped.
    const struct { QString text; QString separator; QStringList words; } cases[] = {
        {"a b", " ", {"a", "b"}},
        {"a  b", " ", {"a", "", "b"}},
        {"a b ", " ", {"a", "b"}},
        {"", " ", {""}},
        {"x;; y ;z", ";", {"x", "", "y", "z"}},
    };
    for (const auto &c : cases) {
        // The old entry shows that the list is replaced and not added to.
        QStringList words{"stale"};
        String_Words_Split(c.text, words, c.separator);
        EXPECT_EQ(words, c.words) << c.text.toStdString();
    }

    // No limit on the text's length.
    QStringList many;
    String_Words_Split(QString("w ").repeated(40000), many);
    EXPECT_EQ(many.size(), 40000);

    QStringList words;
    String_Words_SplitOnPunctuation("Boeing_737-800 (boeing) v1.2 \"Pro\"", words);
    // Spaces, underscores, hyphens, brackets and dots separate here, while double quotes stay with
    // their word. The second boeing is missing because a word already listed is not repeated,
    // whatever its case.
    EXPECT_EQ(words, (QStringList{"Boeing", "737", "800", "v1", "2", "\"Pro\""}));
    String_Words_SplitOnPunctuation("...", words);
    EXPECT_EQ(words, QStringList{""});

    QString line = "Readme ---- *** == x AAAa";
    EXPECT_TRUE(String_RepeatedCharWords_Remove(line));
    // Words made of one repeated character go from three characters up, ignoring case, so AAAa is
    // dropped but == and x stay. The return value tells whether anything was removed.
    EXPECT_EQ(line, "Readme == x");
    line = "nothing to drop";
    EXPECT_FALSE(String_RepeatedCharWords_Remove(line));
    EXPECT_EQ(line, "nothing to drop");
    line = "";
    EXPECT_FALSE(String_RepeatedCharWords_Remove(line));
}

} // namespace tarvo_test_Text
