#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Wording by count, number and size formats, and text helpers. Trimming here
// removes spaces only, never tabs or line ends. Number formats follow the
// regional settings (QLocale(), which tests fix with QLocale::setDefault).

// Removes leading and trailing spaces (only spaces).
QString String_Trim(const QString &text);

// Wording: counts 0 and 1 take the singular word, all others the plural.
QString Plural_Suffix(double count, bool withVerb = false); // "" / "s"; " was" / "s were"
QString Plural_IsAre(double count);
QString Plural_TheSome(double count);
QString Plural_ItThem(double count);
QString Plural_ItThey(double count);
QString Plural_WasWere(double count);
QString Plural_ThisThese(double count);

// "#,###,###,##0": whole number with thousands separators.
QString Number_Format(double number);
// Number_Format(count) + " item" + Plural_Suffix(count): "0 item", "1 item", "1,234 items".
QString ItemCount_Format(double count);
QString Boolean_ToYesNo(bool value); // "yes" / "no"

// Sizes. The divisors above the kilobyte are 1,024,000, 1,024,000,000 and
// 1,024,000,000,000. Below 1,024 bytes: "1 KB" when atLeast1KB, else bytes;
// up to 1,024,000 KB; up to 1,024,000,000 MB; up to 1,024,000,000,000 GB;
// above TB. Megabytes and up have one decimal and no leading zero (".5 MB").
QString Size_Format(qint64 bytes, bool atLeast1KB = false);
QString Size_Format_Bytes(qint64 bytes);               // "1 byte", "1,023 bytes"
QString Size_Format_KB(qint64 bytes);                  // "#,0 KB"
QString Size_Format_MB(qint64 bytes, bool withUnit = true); // "#,#.0 MB"
QString Size_Format_GB(qint64 bytes);
QString Size_Format_TB(qint64 bytes);

// Text tests and searches.
// True when search occurs in text; with wholeWord the occurrence must have a
// space (or the text's start or end) on both sides.
bool String_Contains(const QString &text, const QString &search, bool caseSensitive, bool wholeWord);
// Finds word from start (1-based) and returns its position (1-based) or 0. An
// occurrence counts when both neighbours pass: a neighbour's class (after
// upper-casing: below 32 control 4, space 1, digits 8, A-Z 0, others 2) shares
// a bit with mask; with mask 0 it must equal the first character of
// boundaryText (upper-cased). The text's start and end count as a space.
int String_FindWholeWord(const QString &text, const QString &word, int start, bool caseSensitive, int mask,
                         const QString &boundaryText = QString());
// Occurrences of search in text, any case, overlapping ones counted.
int String_Occurrences_Count(const QString &search, const QString &text);
// Mode 0 equal, 1 text begins with pattern, 2 text ends with pattern; any case.
bool String_Match(const QString &pattern, const QString &text, int mode);
bool String_IsUpperCase(const QString &text);
bool String_IsLowerCase(const QString &text);
// Equal in any case, or their file names without extension share a word.
bool FileNames_AreRelated(const QString &name1, const QString &name2);
// Finds text (Windows-1252 bytes) in bytes. With zeroDelimited, spaces of the
// text stand for NUL bytes, a NUL is put in front when there was a space, and
// a hit counts only after a NUL byte (or at the start of the bytes).
// *position gets the 1-based position of the text's first byte, 0 on a miss.
bool Bytes_FindText(const QString &text, const QByteArray &bytes, int *position, bool zeroDelimited);

// Text changes.
QString String_MidSafe(const QString &text, int start, int length); // 1-based; "" when start or length < 1
QString String_AfterLastChar_Get(const QString &text, int charCode);
QString String_Suffix_Add(const QString &text, const QString &suffix, bool force = false);
void String_Suffix_Remove(QString &text, const QString &suffix);
// Splits at separator (exact); words trimmed; two separators in a row give
// an empty word. The result is one empty element for an empty text.
void String_Words_Split(const QString &text, QStringList &words, const QString &separator = QStringLiteral(" "));
// Words between the punctuation separators, each once (any case).
void String_Words_SplitOnPunctuation(const QString &text, QStringList &words);
// Drops words of one character repeated, longer than 2 ("----", "***");
// true when one was dropped.
bool String_RepeatedCharWords_Remove(QString &text);
QString String_Spaces_Collapse(const QString &text);
QString String_Capitalize(const QString &text);
// First character and every character after a space in upper case, all
// others lower case (any Unicode text).
QString String_ProperCase(const QString &text);
QString String_LowerTrim(const QString &text);
// Without tab, CR, LF, NUL and backspace.
QString String_ControlChars_Remove(const QString &text);
// Every control character (C0, DEL, C1) and the Unicode line and paragraph
// separators as a blank: a one-line value typed or pasted into a box can
// then never split a line of a file it is written to.
QString String_ControlChars_ToBlanks(const QString &text);
// enclosingOnly: one leading and one trailing double quote removed
// (independently); otherwise every double quote and apostrophe.
QString String_Quotes_Remove(const QString &text, bool enclosingOnly);
QString String_TrimNull(const QString &text);
