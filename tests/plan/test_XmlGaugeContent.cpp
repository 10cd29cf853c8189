// An XML file is judged a gauge by the start of its content: its root
// element, and for a gauge document of the newer format the gauge among the
// root's children. Markup the judgement walks past (declaration, comments,
// document types with entities, attribute values) never fools it, and a
// file that is no XML, is cut off or is hostile is no gauge.
#include "plan/modXmlGaugeContent.h"

#include <QString>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace tarvo_test_XmlGaugeContent {

namespace {

// Both tests compare verdicts through this text form, so a failing check prints a word such as
// "NotGauge" in place of a bare enumerator value.
const char *Name(XmlGaugeContent c)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // here when a verdict is added. Until it gets a case, such a value falls through to "?", which
    // matches none of the expected names.
    switch (c) {
    case XmlGaugeContent::Gauge: return "Gauge";
    case XmlGaugeContent::NotGauge: return "NotGauge";
    case XmlGaugeContent::Unknown: return "Unknown";
    }
    return "?";
}

// The gauge is the third child of the root, after Descr and Filename, so a Gauge verdict needs the
// walk to pass the declaration, the comment and two complete sibling elements. The text is pure
// ASCII, which lets the UTF-16 rows reuse it through Utf16.
const QByteArray NewFormat = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<!-- ECAM upper display -->\r\n"
                             "<SimBase.Document Type=\"AceXML\" version=\"1,0\" id=\"ecams\">\r\n"
                             "  <Descr>AceXML Document</Descr>\r\n"
                             "  <Filename>ecams.xml</Filename>\r\n"
                             "  <SimGauge.Gauge id=\"Gauge\" ArtDirectory=\"\">\r\n"
                             "  </SimGauge.Gauge>\r\n"
                             "</SimBase.Document>\r\n";

// The callers name the byte order outright, so the bytes are the same on every host. fromLatin1
// turns each byte into one code unit: keep the text ASCII, since a UTF-8 "ä" would become two
// characters.
QByteArray Utf16(const QByteArray &text, QStringConverter::Encoding encoding, bool mark)
{
    QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(QString::fromLatin1(text));
}

// NotGauge needs a root that was read and rules a gauge out, while Unknown means the start settles
// nothing. A SimBase.Document that closes without a gauge child is NotGauge; the same root cut off
// among its children is Unknown, because the gauge could still follow.
TEST(XmlGaugeContentTest, TheRootElementSaysWhetherAnXmlFileIsAGauge)
{
    const struct {
        const char *what;
        // A literal converted to QByteArray ends at its first NUL. The binary row therefore passes
        // its length, 9: six bytes of "<Gauge" and three control bytes.
        QByteArray start;
        XmlGaugeContent judged;
    } cases[] = {
        {"a gauge document of the newer format", NewFormat, XmlGaugeContent::Gauge},
        {"the older format", "<?xml version=\"1.0\"?>\n<Gauge Name=\"vs\" Version=\"1.0\">\n</Gauge>\n",
         XmlGaugeContent::Gauge},
        {"the older format without a declaration, any case", "\n\n<gauge name='x'/>", XmlGaugeContent::Gauge},
        {"with a byte-order mark", "\xEF\xBB\xBF<Gauge Name=\"x\">", XmlGaugeContent::Gauge},
        {"UTF-16 with its mark", Utf16(NewFormat, QStringConverter::Utf16LE, true), XmlGaugeContent::Gauge},
        {"UTF-16 without a mark", Utf16("<Gauge Name=\"x\"/>", QStringConverter::Utf16BE, false),
         XmlGaugeContent::Gauge},
        {"UTF-16 without a mark after white space", Utf16(" \r\n\t" + NewFormat, QStringConverter::Utf16LE, false),
         XmlGaugeContent::Gauge},
        {"the same big-endian", Utf16("\r\n<Gauge Name=\"x\"/>", QStringConverter::Utf16BE, false),
         XmlGaugeContent::Gauge},
        {"a '>' in an attribute value",
         "<SimBase.Document id=\"a>b\" note='<SimGauge.Gauge>'><Descr/><SimGauge.Gauge id=\"g\">",
         XmlGaugeContent::Gauge},
        {"a document type with entities, never expanded",
         "<?xml version=\"1.0\"?><!DOCTYPE Gauge [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">"
         "<!-- ] > --><!ENTITY c SYSTEM \"file:///etc/passwd\">]><Gauge Name=\"&b;&c;\"/>",
         XmlGaugeContent::Gauge},
        // Documents of other kinds.
        {"the add-on description", "<?xml version=\"1.0\"?>\n<SimBase.Document Type=\"AddOnXml\">\n"
                                   "  <AddOn.Name>Radar</AddOn.Name>\n</SimBase.Document>\n",
         XmlGaugeContent::NotGauge},
        {"the gauge deeper than the root's children",
         "<SimBase.Document><Samples><SimGauge.Gauge id=\"g\"/></Samples></SimBase.Document>",
         XmlGaugeContent::NotGauge},
        {"the gauge in a comment and in a text section",
         "<SimBase.Document><!-- <SimGauge.Gauge> --><![CDATA[<SimGauge.Gauge>]]></SimBase.Document>",
         XmlGaugeContent::NotGauge},
        {"an empty document", "<SimBase.Document Type=\"AceXML\"/>", XmlGaugeContent::NotGauge},
        {"scenery data", "<?xml version=\"1.0\"?>\n<FSData version=\"9.0\"><Airport/></FSData>",
         XmlGaugeContent::NotGauge},
        {"a root whose name only begins like one", "<Gauges><Gauge/></Gauges>", XmlGaugeContent::NotGauge},
        {"a gauge that only an entity would make",
         "<!DOCTYPE x [<!ENTITY g \"<Gauge/>\">]><x>&g;</x>", XmlGaugeContent::NotGauge},
        // Nothing to judge by.
        {"an empty file", "", XmlGaugeContent::Unknown},
        {"plain text", "Copy the folder into Gauges.\r\n<Gauge> is the root.", XmlGaugeContent::Unknown},
        {"binary data", QByteArray("<Gauge\0\x01\x02", 9), XmlGaugeContent::Unknown},
        {"UTF-16 without a mark, text before the markup",
         Utf16("\r\nx<Gauge Name=\"x\"/>", QStringConverter::Utf16LE, false), XmlGaugeContent::Unknown},
        {"a declaration cut off", "<?xml version=\"1.0\"", XmlGaugeContent::Unknown},
        {"a comment cut off", "<!-- " + QByteArray(20000, '-'), XmlGaugeContent::Unknown},
        {"children cut off before the gauge",
         "<SimBase.Document><Descr>AceXML Document</Descr>" + QByteArray(20000, ' '), XmlGaugeContent::Unknown},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(Name(XmlGaugeContent_Judge(c.start)), Name(c.judged)) << c.what;
}

// Hostile starts as long as the judgement reads: nesting is counted, not
// followed, entities are never expanded, an unclosed value ends the walk.
TEST(XmlGaugeContentTest, HostileStartsAreWalkedWithoutExpandingAnything)
{
    QByteArray nested = "<SimBase.Document>";
    // No element is closed, so nearly every three bytes add a level and the root's children never
    // end. That leaves the verdict open: Unknown, not NotGauge.
    while (nested.size() < XmlGaugeContent_BytesRead)
        nested += "<a>";
    QByteArray entities = "<!DOCTYPE Gauge [<!ENTITY x0 \"lol\">";
    // Each entity names the one before it twice, so x1 stands for 6 characters, x2 for 12, and x40
    // would stand for 3 * 2^40, over three trillion. The 100 bytes held back leave room for the
    // last declaration and the closing text below, so the root still lies within the bytes read.
    for (int i = 1; entities.size() < XmlGaugeContent_BytesRead - 100; ++i)
        entities += "<!ENTITY x" + QByteArray::number(i) + " \"&x" + QByteArray::number(i - 1) + ";&x"
                    + QByteArray::number(i - 1) + ";\">";
    entities += "]><Gauge>&x40;</Gauge>";
    // The quote is never closed, so the root's start tag has no end and none of the '<' characters
    // may count as markup.
    QByteArray quotes = "<SimBase.Document id=\"" + QByteArray(XmlGaugeContent_BytesRead, '<');

    EXPECT_STREQ(Name(XmlGaugeContent_Judge(nested)), "Unknown");
    EXPECT_STREQ(Name(XmlGaugeContent_Judge(entities)), "Gauge");
    EXPECT_STREQ(Name(XmlGaugeContent_Judge(quotes)), "Unknown");
    // The byte 0xFF never occurs in UTF-8, and a pair of them is no UTF-16 byte-order mark.
    EXPECT_STREQ(Name(XmlGaugeContent_Judge(QByteArray(XmlGaugeContent_BytesRead, '\xff'))), "Unknown");
}

} // namespace

} // namespace tarvo_test_XmlGaugeContent
