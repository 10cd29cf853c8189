/*
 * Decides from the first bytes of an XML file whether it is a gauge. Decoded turns the bytes into
 * text, MarkupWalk keeps one position in that text, and XmlGaugeContent_Judge drives it through
 * the prolog to the root element and, for a SimBase.Document, on through the elements inside. The
 * position only moves forward, and a construct whose end is not found makes the answer Unknown.
 * The first deciding tag ends the walk.
 */
#include "plan/modXmlGaugeContent.h"

#include <QString>
#include <QStringDecoder>
#include <QStringView>

namespace {

// UTF-16 without a byte-order mark: the markup's first "<", after any
// white space, as one of its code units in the given byte order.
bool Utf16_BeginsMarkup(const QByteArray &start, bool bigEndian)
{
    // Bytes are taken in pairs, so a lone last byte is ignored. The bytes 3C 00 answer true in
    // little-endian order; in big-endian order their high byte is 3C, which answers false at once.
    for (qsizetype i = 0; i + 1 < start.size(); i += 2) {
        const char high = bigEndian ? start.at(i) : start.at(i + 1);
        const char low = bigEndian ? start.at(i + 1) : start.at(i);
        if (high != '\0')
            return false;
        if (low == '<')
            return true;
        if (low != ' ' && low != '\t' && low != '\r' && low != '\n')
            return false;
    }
    return false;
}

QString Decoded(const QByteArray &start)
{
    const auto utf16 = [&start](QStringConverter::Encoding encoding, qsizetype skip) {
        QStringDecoder decoder(encoding);
        return QString(decoder.decode(QByteArrayView(start).sliced(skip)));
    };
    if (start.startsWith("\xEF\xBB\xBF"))
        return QString::fromLatin1(start.mid(3));
    if (start.startsWith("\xFF\xFE"))
        return utf16(QStringConverter::Utf16LE, 2);
    if (start.startsWith("\xFE\xFF"))
        return utf16(QStringConverter::Utf16BE, 2);
    // Without this test the zero bytes of unmarked UTF-16 would reach the 8-bit reading below as
    // null characters, and the judge would answer Unknown.
    if (Utf16_BeginsMarkup(start, false))
        return utf16(QStringConverter::Utf16LE, 0);
    if (Utf16_BeginsMarkup(start, true))
        return utf16(QStringConverter::Utf16BE, 0);
    // Element names are plain ASCII in every 8-bit code page.
    return QString::fromLatin1(start);
}

bool IsNameChar(QChar c)
{
    // Characters from 0x80 up count because UTF-8 without UTF-16 units is read byte by byte: "é"
    // arrives as C3 A9, and A9 alone is no letter, so the name would be cut there.
    return c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_' || c == u':' || c.unicode() >= 0x80;
}

// One forward pass over the markup; every step either moves on or ends.
class MarkupWalk
{
public:
    // The walk and the names it hands out are views into text, so the caller's string must outlive
    // them.
    explicit MarkupWalk(QStringView text) : t(text) {}

    bool AtEnd() const { return p >= t.size(); }
    QChar Current() const { return t.at(p); }
    bool At(QLatin1StringView s) const { return t.mid(p).startsWith(s); }
    void Skip(qsizetype n) { p += n; }

    void SpaceSkip()
    {
        while (p < t.size() && t.at(p).isSpace())
            ++p;
    }
    // Moves past the next occurrence of end; False when the text ends first.
    bool PastNext(QLatin1StringView end)
    {
        const qsizetype at = t.indexOf(end, p);
        if (at < 0)
            return false;
        p = at + end.size();
        return true;
    }
    bool ToNext(QChar c)
    {
        const qsizetype at = t.indexOf(c, p);
        if (at < 0)
            return false;
        p = at;
        return true;
    }
    QStringView Name()
    {
        const qsizetype from = p;
        while (p < t.size() && IsNameChar(t.at(p)))
            ++p;
        return t.mid(from, p - from);
    }
    // Moves past the ">" that ends the tag under way (attribute values may
    // hold one); bEmpty: the tag closed itself ("/>").
    bool TagEnd(bool &bEmpty)
    {
        // A null quote means outside an attribute value. Inside one only the same quote character
        // counts, so the ">" in title="a > b" does not end the tag.
        QChar quote;
        QChar last;
        for (; p < t.size(); ++p) {
            const QChar c = t.at(p);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'>') {
                ++p;
                bEmpty = last == u'/';
                return true;
            }
            // Keeps the last character outside quotes that is not a space. A tag ending in b="x"/>
            // has "/" here and is empty; one ending in b="/"> has the opening quote and is not.
            if (!c.isSpace())
                last = c;
        }
        return false;
    }
    // Moves past a document type declaration (at "<!DOCTYPE"); its internal
    // subset is passed over as text.
    bool DocumentTypeSkip()
    {
        p += 9;
        QChar quote;
        // Counts the open square brackets. A ">" inside them ends only an inner declaration, so
        // the whole declaration ends at the first ">" outside brackets and quotes.
        int subset = 0;
        while (p < t.size()) {
            const QChar c = t.at(p);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                ++p;
                continue;
            }
            // Tested before the quotes, since an apostrophe in a comment, as in "don't", would
            // open a quoted value that swallows the text after it.
            if (subset > 0 && At(QLatin1StringView("<!--"))) {
                if (!PastNext(QLatin1StringView("-->")))
                    return false;
                continue;
            }
            if (c == u'"' || c == u'\'')
                quote = c;
            else if (c == u'[')
                ++subset;
            else if (c == u']' && subset > 0)
                --subset;
            else if (c == u'>' && subset == 0) {
                ++p;
                return true;
            }
            ++p;
        }
        return false;
    }

private:
    QStringView t;
    qsizetype p = 0;
};

bool SameName(QStringView name, QLatin1StringView wanted)
{
    return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

} // namespace

XmlGaugeContent XmlGaugeContent_Judge(const QByteArray &start)
{
    const QString text = Decoded(start);
    // XML allows no null character, so one here means binary data or an encoding that was not
    // recognised.
    if (text.isEmpty() || text.contains(QChar(0)))
        return XmlGaugeContent::Unknown;
    MarkupWalk walk(text);

    // The prolog, up to the root element's name.
    QStringView root;
    while (root.isEmpty()) {
        walk.SpaceSkip();
        if (walk.AtEnd() || walk.Current() != u'<')
            return XmlGaugeContent::Unknown;
        if (walk.At(QLatin1StringView("<?"))) {
            if (!walk.PastNext(QLatin1StringView("?>")))
                return XmlGaugeContent::Unknown;
        } else if (walk.At(QLatin1StringView("<!--"))) {
            if (!walk.PastNext(QLatin1StringView("-->")))
                return XmlGaugeContent::Unknown;
        } else if (walk.At(QLatin1StringView("<!DOCTYPE"))) {
            if (!walk.DocumentTypeSkip())
                return XmlGaugeContent::Unknown;
        } else {
            walk.Skip(1);
            root = walk.Name();
            if (root.isEmpty())
                return XmlGaugeContent::Unknown;
        }
    }
    if (SameName(root, QLatin1StringView("Gauge")))
        return XmlGaugeContent::Gauge;
    if (!SameName(root, QLatin1StringView("SimBase.Document")))
        return XmlGaugeContent::NotGauge;

    // A gauge document holds its gauge as a child of the root.
    bool empty = false;
    if (!walk.TagEnd(empty))
        return XmlGaugeContent::Unknown;
    if (empty)
        return XmlGaugeContent::NotGauge;
    // Counts the open elements, the root being 1. A child of the root is met at depth 1; a
    // SimGauge.Gauge inside another child is met at depth 2 or more and does not count.
    qint64 depth = 1;
    while (walk.ToNext(u'<')) {
        if (walk.At(QLatin1StringView("<!--"))) {
            if (!walk.PastNext(QLatin1StringView("-->")))
                return XmlGaugeContent::Unknown;
        } else if (walk.At(QLatin1StringView("<![CDATA["))) {
            if (!walk.PastNext(QLatin1StringView("]]>")))
                return XmlGaugeContent::Unknown;
        } else if (walk.At(QLatin1StringView("<?"))) {
            if (!walk.PastNext(QLatin1StringView("?>")))
                return XmlGaugeContent::Unknown;
        } else if (walk.At(QLatin1StringView("</"))) {
            walk.Skip(2);
            if (!walk.TagEnd(empty))
                return XmlGaugeContent::Unknown;
            // End tag names are not compared, only counted. At 0 the root has closed without a
            // gauge child.
            if (--depth == 0)
                return XmlGaugeContent::NotGauge;
        } else if (walk.At(QLatin1StringView("<!"))) {
            return XmlGaugeContent::Unknown;
        } else {
            walk.Skip(1);
            const QStringView name = walk.Name();
            if (name.isEmpty())
                return XmlGaugeContent::Unknown;
            if (depth == 1 && SameName(name, QLatin1StringView("SimGauge.Gauge")))
                return XmlGaugeContent::Gauge;
            if (!walk.TagEnd(empty))
                return XmlGaugeContent::Unknown;
            if (!empty)
                ++depth;
        }
    }
    // The bytes ran out with the root still open, and a gauge may follow in the rest of the file,
    // so NotGauge would claim too much.
    return XmlGaugeContent::Unknown;
}
