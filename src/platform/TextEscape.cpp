/*
 * Builds the escaped copy in one pass over the input, so an added backslash is never escaped
 * again.
 */
#include "platform/TextEscape.h"

QString TextEscape_Backslash(const QString &text, QStringView escaped)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (!escaped.contains(c)) {
            out += c;
            continue;
        }
        switch (c.unicode()) {
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        // Any other listed character follows its backslash unchanged: with " listed, a"b becomes
        // a\"b.
        default:
            out += QLatin1Char('\\');
            out += c;
        }
    }
    return out;
}
