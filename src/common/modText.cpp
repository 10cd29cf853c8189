/*
 * Turns numbers and sizes into display text, and searches, splits and cleans strings. Positions
 * passed in or returned count from 1, with 0 for not found, while the Qt calls underneath count
 * from 0, hence the shifts by one. The trimming helper strips plain blanks alone, and the suffix
 * and cleaning routines build on it. The word splitters reset the caller's list to one blank entry
 * before they fill it through the array helpers, so code that walks such a list must cope with a
 * blank entry. No state is kept between calls.
 */
#include "common/modText.h"

#include "common/modArrays.h"
#include "common/modPaths.h"
#include "platform/TextFile.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace {

bool singular(double count)
{
    return count == 0 || count == 1;
}

// The regional settings, always with thousands separators.
QLocale numberLocale()
{
    QLocale locale;
    // Clearing the flag matters for locales that omit the separators by default, as Qt's C locale
    // does.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale;
}

// Halves away from zero, as the display formats round.
double roundTo(double value, int decimals)
{
    // Scaling moves the wanted decimal in front of the point, where std::round works: 0.25 to one
    // decimal becomes 2.5, then 3, then 0.3.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

QString wholeFormat(double value)
{
    return numberLocale().toString(qint64(roundTo(value, 0)));
}

// "#,#.0": one decimal, thousands separators, no leading zero below 1.
QString oneDecimalFormat(double value)
{
    const QLocale locale = numberLocale();
    // Rounding first leaves the formatter nothing to decide at a half, so the result keeps the
    // away-from-zero rule.
    QString text = locale.toString(roundTo(value, 1), 'f', 1);
    // Digit, point and minus sign come from the locale, so the zero is also found where these
    // differ from "0", "." and "-". 0.5 becomes ".5", -0.5 becomes "-.5", and 10.5 is untouched
    // because it does not start with zero and point.
    const QString zero = locale.zeroDigit() + locale.decimalPoint();
    if (text.startsWith(zero))
        text.remove(0, locale.zeroDigit().size());
    else if (text.startsWith(locale.negativeSign() + zero))
        text.remove(locale.negativeSign().size(), locale.zeroDigit().size());
    return text;
}

// Gives each character one bit that a caller's mask can accept: 1 blank, 2 other characters, 4
// control characters, 8 digits. The letters A to Z return 0, so no mask ever takes one as a word
// boundary. Upper-casing first lets one range cover both cases; an accented letter falls under 2.
int characterClass(QChar c)
{
    const ushort code = c.toUpper().unicode();
    if (code < 32)
        return 4;
    if (code == 32)
        return 1;
    if (code >= '0' && code <= '9')
        return 8;
    if (code >= 'A' && code <= 'Z')
        return 0;
    return 2;
}

bool isWordSeparator(QChar c)
{
    static const QString separators = QStringLiteral(" _-!#$%&'()*+,./:;<=>?[\\]^@`{|}~");
    return separators.contains(c);
}

} // namespace

// Strips blanks only; tabs and line breaks at the ends stay, unlike with QString::trimmed. A text
// of blanks alone ends with begin equal to end and gives an empty string.
QString String_Trim(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

// The result is appended directly to a noun: "file" becomes "file was" or "files were" with the
// verb, "file" or "files" without.
QString Plural_Suffix(double count, bool withVerb)
{
    if (singular(count))
        return withVerb ? QStringLiteral(" was") : QString();
    return withVerb ? QStringLiteral("s were") : QStringLiteral("s");
}

QString Plural_IsAre(double count) { return singular(count) ? QStringLiteral("is") : QStringLiteral("are"); }
QString Plural_TheSome(double count) { return singular(count) ? QStringLiteral("the") : QStringLiteral("some"); }
QString Plural_ItThem(double count) { return singular(count) ? QStringLiteral("it") : QStringLiteral("them"); }
QString Plural_ItThey(double count) { return singular(count) ? QStringLiteral("it") : QStringLiteral("they"); }
QString Plural_WasWere(double count) { return singular(count) ? QStringLiteral("was") : QStringLiteral("were"); }
QString Plural_ThisThese(double count) { return singular(count) ? QStringLiteral("this") : QStringLiteral("these"); }

QString Number_Format(double number)
{
    return wholeFormat(number);
}

QString ItemCount_Format(double count)
{
    return Number_Format(count) + QStringLiteral(" item") + Plural_Suffix(count, false);
}

QString Boolean_ToYesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString Size_Format(qint64 bytes, bool atLeast1KB)
{
    // Negative sizes also take this branch, and with atLeast1KB they read "1 KB", as 0 does.
    if (bytes < 1024)
        return atLeast1KB ? QStringLiteral("1 KB") : Size_Format_Bytes(bytes);
    // A KB is 1024 bytes, but each larger unit is 1000 of the one before, so each limit equals
    // 1000 of its unit and the divisors in the functions below must match. 1,024,000 bytes is
    // still 1000 KB; 1,536,000 bytes is 1.5 MB.
    if (bytes <= 1024000LL)
        return Size_Format_KB(bytes);
    if (bytes <= 1024000000LL)
        return Size_Format_MB(bytes, true);
    if (bytes <= 1024000000000LL)
        return Size_Format_GB(bytes);
    return Size_Format_TB(bytes);
}

QString Size_Format_Bytes(qint64 bytes)
{
    // Only 1 and -1 are singular here, so zero reads "0 bytes", unlike the counts that go through
    // singular().
    return wholeFormat(double(bytes)) + (std::llabs(bytes) == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
}

QString Size_Format_KB(qint64 bytes)
{
    // Whole KB, halves rounded up: 1536 bytes is 1.5 and shows as 2 KB.
    return wholeFormat(double(bytes) / 1024.0) + QStringLiteral(" KB");
}

QString Size_Format_MB(qint64 bytes, bool withUnit)
{
    return oneDecimalFormat(double(bytes) / 1024000.0) + (withUnit ? QStringLiteral(" MB") : QString());
}

QString Size_Format_GB(qint64 bytes)
{
    return oneDecimalFormat(double(bytes) / 1024000000.0) + QStringLiteral(" GB");
}

QString Size_Format_TB(qint64 bytes)
{
    return oneDecimalFormat(double(bytes) / 1024000000000.0) + QStringLiteral(" TB");
}

// Tests the characters on both sides of each hit and moves on when either one fails. With mask 1,
// "cat" in "concat cat" is first hit at position 4, rejected because of the "n" in front, then
// found at position 8.
int String_FindWholeWord(const QString &text, const QString &word, int start, bool caseSensitive, int mask,
                         const QString &boundaryText)
{
    if (word.isEmpty() || start < 1)
        return 0;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Used only with mask 0, where both neighbours must equal this one character in either case;
    // an empty boundaryText makes it the null character.
    const QChar boundary = boundaryText.isEmpty() ? QChar() : boundaryText.at(0).toUpper();
    auto passes = [&](QChar neighbour) {
        if (mask == 0)
            return neighbour.toUpper() == boundary;
        return (characterClass(neighbour) & mask) != 0;
    };
    qsizetype from = start - 1;
    for (;;) {
        const qsizetype hit = text.indexOf(word, from, cs);
        if (hit < 0)
            return 0;
        // The ends of the text count as blanks, so a word there passes when the mask includes 1
        // or, with mask 0, when the boundary is a blank.
        const QChar before = hit == 0 ? QLatin1Char(' ') : text.at(hit - 1);
        const qsizetype afterIndex = hit + word.size();
        const QChar after = afterIndex >= text.size() ? QLatin1Char(' ') : text.at(afterIndex);
        if (passes(before) && passes(after))
            return int(hit + 1);
        // Advancing by one instead of by the word's length keeps overlapping candidates in the
        // search.
        from = hit + 1;
    }
}

bool String_Contains(const QString &text, const QString &search, bool caseSensitive, bool wholeWord)
{
    // Mask 1 accepts blanks and the text's ends alone, so "cat" is no whole word in "cat, dog". An
    // empty search gives false here but true in the plain search below.
    if (wholeWord)
        return String_FindWholeWord(text, search, 1, caseSensitive, 1) > 0;
    return text.contains(search, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

int String_Occurrences_Count(const QString &search, const QString &text)
{
    // An empty search would match at every position, so it is defined as no occurrence.
    if (search.isEmpty())
        return 0;
    int count = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = text.indexOf(search, from, Qt::CaseInsensitive);
        if (hit < 0)
            return count;
        ++count;
        // Stepping by one counts overlapping hits: "aa" occurs three times in "aaaa".
        from = hit + 1;
    }
}

// Mode 0 compares the whole text, 1 its start, 2 its end, all ignoring case; other modes never
// match. Two empty strings match in mode 0, but modes 1 and 2 refuse an empty pattern, which Qt
// itself would accept.
bool String_Match(const QString &pattern, const QString &text, int mode)
{
    switch (mode) {
    case 0:
        return text.compare(pattern, Qt::CaseInsensitive) == 0;
    case 1:
        if (pattern.isEmpty() || text.isEmpty() || text.size() < pattern.size())
            return false;
        return text.startsWith(pattern, Qt::CaseInsensitive);
    case 2:
        if (pattern.isEmpty() || text.isEmpty() || text.size() < pattern.size())
            return false;
        return text.endsWith(pattern, Qt::CaseInsensitive);
    default:
        return false;
    }
}

bool String_IsUpperCase(const QString &text)
{
    // Text without letters, such as "123" or "", passes this test and the lower-case one alike.
    return text == text.toUpper();
}

bool String_IsLowerCase(const QString &text)
{
    return text == text.toLower();
}

bool FileNames_AreRelated(const QString &name1, const QString &name2)
{
    if (name1.compare(name2, Qt::CaseInsensitive) == 0)
        return true;
    QStringList words1;
    QStringList words2;
    String_Words_SplitOnPunctuation(FileName_WithoutExtension_Get(name1), words1);
    String_Words_SplitOnPunctuation(FileName_WithoutExtension_Get(name2), words2);
    // One shared word is enough. Both lists begin as a single blank entry, and the blank test
    // keeps such an entry from counting as common to the two names.
    for (const QString &word : std::as_const(words1)) {
        if (!word.isEmpty() && Array_Item_Find(words2, word, true, true) > 0)
            return true;
    }
    return false;
}

bool Bytes_FindText(const QString &text, const QByteArray &bytes, int *position, bool zeroDelimited)
{
    // Cleared before any exit, so position is 0 whenever the result is false.
    if (position)
        *position = 0;
    if (text.isEmpty())
        return false;
    QByteArray pattern = TextFile_EncodeWindows1252(text);
    bool zeroInFront = false;
    // A text with blanks is sought as NUL-separated pieces with a NUL in front: "a b" becomes NUL,
    // a, NUL, b.
    if (zeroDelimited && pattern.contains(' ')) {
        pattern.replace(' ', '\0');
        pattern.prepend('\0');
        zeroInFront = true;
    }
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = bytes.indexOf(pattern, from);
        if (hit < 0)
            return false;
        // The start of the bytes delimits like a NUL.
        if (!zeroDelimited || hit == 0 || bytes.at(hit - 1) == '\0') {
            // Counts from 1 and skips the added NUL, so the position is that of the text's first
            // character: a hit at offset 0 gives 2 with the NUL in front, 1 without.
            if (position)
                *position = int(hit + 1 + (zeroInFront ? 1 : 0));
            return true;
        }
        from = hit + 1;
    }
}

QString String_MidSafe(const QString &text, int start, int length)
{
    // Guards the shift to Qt's counting from 0 and a negative length, which mid would take as "up
    // to the end".
    if (start < 1 || length < 1)
        return QString();
    return text.mid(start - 1, length);
}

QString String_AfterLastChar_Get(const QString &text, int charCode)
{
    if (text.isEmpty())
        return QString();
    const qsizetype at = text.lastIndexOf(QChar(charCode));
    // A missing character gives an empty result, not the whole text.
    if (at < 0)
        return QString();
    return String_Trim(text.mid(at + 1));
}

QString String_Suffix_Add(const QString &text, const QString &suffix, bool force)
{
    const QString trimmedText = String_Trim(text);
    const QString trimmedSuffix = String_Trim(suffix);
    // An empty suffix counts as present, so the trimmed text comes back unchanged. Both parts lose
    // their outer blanks first: "Report " and " .txt" give "Report.txt".
    if (!force && trimmedText.endsWith(trimmedSuffix, Qt::CaseInsensitive))
        return trimmedText;
    return trimmedText + trimmedSuffix;
}

// Removes one occurrence at most. The text is trimmed even when the suffix is absent, but not
// again afterwards, so "name .txt" without ".txt" keeps its blank at the end.
void String_Suffix_Remove(QString &text, const QString &suffix)
{
    text = String_Trim(text);
    const QString trimmedSuffix = String_Trim(suffix);
    if (!trimmedSuffix.isEmpty() && text.endsWith(trimmedSuffix, Qt::CaseInsensitive))
        text.chop(trimmedSuffix.size());
}

void String_Words_Split(const QString &text, QStringList &words, const QString &separator)
{
    words = QStringList{QString()};
    bool slot0Used = false;
    if (separator.isEmpty()) {
        Array_Item_Append(text, words, slot0Used, true);
        return;
    }
    QString whole = text;
    // The closing separator lets the loop treat the last piece like the others. "a,b" and "a,b,"
    // therefore both give a and b, while "a,,b" has an empty piece between them.
    if (!whole.endsWith(separator))
        whole += separator;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = whole.indexOf(separator, from);
        if (at < 0)
            break;
        Array_Item_Append(whole.mid(from, at - from), words, slot0Used, true);
        from = at + separator.size();
    }
}

void String_Words_SplitOnPunctuation(const QString &text, QStringList &words)
{
    words = QStringList{QString()};
    QString word;
    for (QChar c : text) {
        if (isWordSeparator(c)) {
            // Runs of separators leave word empty and add nothing, so "my_-file" gives my and
            // file.
            if (!word.isEmpty())
                Array_Item_AppendUnique(word, words);
            word.clear();
        } else {
            word.append(c);
        }
    }
    // The last word has no separator behind it and would be lost without this.
    if (!word.isEmpty())
        Array_Item_AppendUnique(word, words);
}

bool String_RepeatedCharWords_Remove(QString &text)
{
    if (text.isEmpty())
        return false;
    QStringList words;
    String_Words_Split(text, words);
    QString result;
    bool removed = false;
    for (const QString &word : std::as_const(words)) {
        // Words of one or two characters are always kept: "aa" stays, while "----" and "Xxx" go,
        // since case is ignored.
        bool repeated = word.size() > 2;
        for (qsizetype i = 1; repeated && i < word.size(); ++i)
            repeated = QString(word.at(i)).compare(QString(word.at(0)), Qt::CaseInsensitive) == 0;
        if (repeated) {
            removed = true;
            continue;
        }
        result += QLatin1Char(' ') + word;
    }
    // Takes off the blank put in front of the first word. The text is rebuilt even when the result
    // is false.
    text = String_Trim(result);
    return removed;
}

QString String_Spaces_Collapse(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        // Compares with the last character kept, so a run shrinks to one blank, also at the ends
        // of the text, which are not trimmed.
        if (c == QLatin1Char(' ') && result.endsWith(QLatin1Char(' ')))
            continue;
        result.append(c);
    }
    return result;
}

QString String_Capitalize(const QString &text)
{
    if (text.isEmpty())
        return text;
    // A character outside the basic plane takes two QChars, and half of such a pair has no upper
    // case of its own.
    const qsizetype firstLength = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(firstLength).toUpper() + text.mid(firstLength);
}

QString String_ProperCase(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool upper = true; // the first character, and every one after a space
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        result += upper ? character.toUpper() : character.toLower();
        // A blank alone starts a new word: "mary-ann o'neil" becomes "Mary-ann O'neil".
        upper = character == QLatin1String(" ");
        i += length;
    }
    return result;
}

QString String_LowerTrim(const QString &text)
{
    return String_Trim(text).toLower();
}

QString String_ControlChars_Remove(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        const ushort code = c.unicode();
        // Dropping these joins their neighbours, so "a", tab, "b" becomes "ab"; other control
        // characters stay. The next function puts blanks instead.
        if (code == 9 || code == 13 || code == 10 || code == 0 || code == 8)
            continue;
        result.append(c);
    }
    return result;
}

QString String_ControlChars_ToBlanks(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        const ushort code = c.unicode();
        // Covers the control characters below the blank, those from 0x7F to 0x9F, and the Unicode
        // line and paragraph separators. Each is replaced one for one, so length and positions
        // hold.
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029)
            c = QLatin1Char(' ');
    }
    return result;
}

QString String_Quotes_Remove(const QString &text, bool enclosingOnly)
{
    QString result = text;
    if (enclosingOnly) {
        // Each end is tested on its own, so a lone quote at one end goes too, and at most one is
        // taken from each.
        if (result.startsWith(QLatin1Char('"')))
            result.remove(0, 1);
        if (result.endsWith(QLatin1Char('"')))
            result.chop(1);
        return result;
    }
    // Single quotes go as well, apostrophes included: "don't" becomes "dont".
    result.remove(QLatin1Char('"'));
    result.remove(QLatin1Char('\''));
    return result;
}

QString String_TrimNull(const QString &text)
{
    // Keeps what stands before the first NUL, as for a C string in a fixed buffer; a NUL in front
    // gives an empty string.
    const qsizetype at = text.indexOf(QChar(0));
    return at < 0 ? text : text.left(at);
}
