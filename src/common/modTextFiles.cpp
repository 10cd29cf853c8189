/*
 * Reads and writes whole files through the TextFile_ routines, and picks titles, descriptions and
 * links out of readme and HTML text. The readers first reset the caller's result, return false
 * without a report for a missing file, and run the actual read inside withRetry, which hands a
 * failure to the error reporter. Both text scans build on File_ReadLines and depend on its shape:
 * at least one element, and an empty last one after a final line end. File_WriteLines drops that
 * last element again before it writes.
 */
#include "common/modTextFiles.h"

#include "common/modArrays.h"
#include "common/modErrors.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "platform/Drives.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Runs a read or write until it succeeds or the user cancels the error report.
bool withRetry(const std::function<bool(QString &error)> &step)
{
    // Retry runs the whole step again, so a step must be repeatable from its beginning. Each pass
    // starts with a fresh error text.
    for (;;) {
        QString error;
        if (step(error))
            return true;
        if (Error_Report(nullptr, 75, error) != vbRetry)
            return false;
    }
}

// A text longer than 2 characters in which every character equals the first (any case).
bool isRepeatedCharText(const QString &text)
{
    if (text.size() <= 2)
        return false;
    const QChar first = text.at(0).toUpper();
    for (const QChar c : text)
        if (c.toUpper() != first)
            return false;
    return true;
}

// "%20" and the like become their characters; a stray "%" becomes a blank.
QString percentDecoded(const QString &value)
{
    static const QRegularExpression escape(QStringLiteral("%[0-9A-Fa-f]{2}"));
    QString out;
    qsizetype i = 0;
    while (i < value.size()) {
        // Anchored at i, so a match means that an escape starts right here; otherwise a later
        // escape would match and the plain characters before it would be misread.
        const QRegularExpressionMatch m = escape.match(value, i, QRegularExpression::NormalMatch,
                                                       QRegularExpression::AnchorAtOffsetMatchOption);
        if (m.hasMatch()) {
            // Runs of escapes decode together (UTF-8 sequences).
            QByteArray run;
            while (i < value.size()) {
                const QRegularExpressionMatch r = escape.match(value, i, QRegularExpression::NormalMatch,
                                                               QRegularExpression::AnchorAtOffsetMatchOption);
                if (!r.hasMatch())
                    break;
                run.append(char(value.mid(i + 1, 2).toInt(nullptr, 16)));
                i += 3;
            }
            // The run is judged by its own bytes, apart from the plain text around it. "%C3%A9"
            // gives the bytes C3 A9, one letter in UTF-8; decoded one at a time they would become
            // two characters.
            out += TextFileFormat::Utf8 == TextFile_DetectEncoding(run) ? QString::fromUtf8(run)
                                                                          : TextFile_DecodeWindows1252(run);
        } else {
            out += value.at(i) == QLatin1Char('%') ? QChar(QLatin1Char(' ')) : value.at(i);
            ++i;
        }
    }
    return out;
}

// Takes the value after an attribute name with a delimiter; "" when there is no link.
QString takeLink(const QString &line, qsizetype start, QChar delimiter)
{
    const qsizetype first = line.indexOf(delimiter, start);
    if (first < 0)
        return QString();
    QString value;
    // A delimiter right at start opens the value, which then runs to the next one, as in
    // src="a.gif". Otherwise the value runs from start up to the delimiter, as in href=a.htm>.
    if (first == start) {
        const qsizetype next = line.indexOf(delimiter, first + 1);
        if (next < 0)
            return QString();
        value = line.mid(start + 1, next - start - 1);
    } else {
        value = line.mid(start, first - start);
    }
    // The dot test and the slash change come before decoding, so a "%2E" does not count as a dot
    // and a "%2F" does not become a backslash.
    if (!value.contains(QLatin1Char('.')))
        return QString();
    value.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // A page's address has no blanks at its ends; only a plain file name
    // that Windows allows is a link.
    value = percentDecoded(value).trimmed();
    return Name_IsWindowsName(value) ? value : QString();
}

} // namespace

bool File_ReadAll(const QString &path, QString &text)
{
    text.clear();
    if (!File_Exists(path))
        return false;
    return withRetry([&](QString &error) { return TextFile_ReadText(path, text, nullptr, &error); });
}

bool File_ReadBytes(const QString &path, QByteArray &bytes)
{
    bytes.clear();
    if (!File_Exists(path))
        return false;
    return withRetry([&](QString &error) {
        // Only a regular file: a named pipe would wait for ever.
        if (TextFile_ReadBytesHost(HostPath_FromProgramPath(path), bytes, &error))
            return true;
        error = QStringLiteral("Cannot read \"%1\": %2").arg(path, error);
        return false;
    });
}

bool File_ReadLines(const QString &path, QStringList &lines, TextFileFormat *format)
{
    lines = QStringList{QString()};
    if (!File_Exists(path))
        return false;
    // Reads into a list of its own, so a failed read leaves the caller with one empty element and
    // an untouched format.
    QStringList read;
    TextFileFormat found;
    if (!withRetry([&](QString &error) { return TextFile_ReadLines(path, read, &found, &error); }))
        return false;
    if (!read.isEmpty()) {
        // The flag for a final line end becomes an extra element: a file of "a" and "b", both with
        // line ends, gives "a", "b", "".
        if (found.finalLineEnd)
            read.append(QString());
        lines = read;
    }
    if (format)
        *format = found;
    return true;
}

bool File_WriteLines(const QString &path, QStringList &lines, bool keepEmpty, const TextFileFormat *format)
{
    bool hasContent = false;
    for (const QString &l : std::as_const(lines))
        if (!l.isEmpty())
            hasContent = true;
    if (!hasContent && lines.size() <= 1)
        lines = QStringList{QString()};

    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &l = lines.at(i);
        // An empty last element stands for the final line end and is dropped in both modes. "a",
        // "", "b", "" is written as three lines with keepEmpty and as two without.
        if (l.isEmpty() && (!keepEmpty || i == lines.size() - 1))
            continue;
        out.append(l);
    }

    TextFileFormat use;
    if (format) {
        use = *format;
    } else if (File_Exists(path)) {
        // Written back as it was read: same encoding and line end.
        QStringList ignored;
        TextFile_ReadLines(path, ignored, &use);
    }
    use.finalLineEnd = true;
    return withRetry([&](QString &error) { return TextFile_WriteLines(path, out, use, &error); });
}

// Walks the lines once in two phases: each line is a candidate until a title is found, and the
// lines after it feed the description. False means that both came out empty.
bool ReadmeFile_TitleAndDescription_Get(const QString &path, QString &title, QString &description)
{
    title.clear();
    description.clear();
    QStringList lines;
    if (File_ReadLines(path, lines)) {
        bool titleFound = false;
        bool emptySeen = false;
        for (const QString &raw : std::as_const(lines)) {
            const QString line = String_Trim(raw);
            if (!titleFound) {
                const qsizetype dot = line.indexOf(QLatin1Char('.'));
                if (dot >= 0) {
                    title = line.left(dot + 1);
                    // A file of one line, with or without a final line end, takes its description
                    // from the title line: "My Tool. Draws maps." gives "My Tool" and "Draws
                    // maps.". In longer files the text after the dot is left out.
                    if (lines.size() == 1 || (lines.size() == 2 && lines.at(1).isEmpty())) {
                        QString rest = line;
                        const qsizetype at = rest.indexOf(title, 0, Qt::CaseInsensitive);
                        if (at >= 0)
                            rest.remove(at, title.size());
                        description = String_Trim(rest);
                    }
                } else if (!isRepeatedCharText(line)) {
                    title = line;
                }
                if (title.endsWith(QLatin1Char('.')))
                    title.chop(1);
                // A line such as "....." yields a single dot and, once that is chopped, nothing,
                // so the search goes on with the next line.
                titleFound = !title.isEmpty();
                continue;
            }
            if (description.isEmpty() && (line.isEmpty() || isRepeatedCharText(line)))
                continue;
            if (line.isEmpty()) {
                // emptySeen is not set back, so the first empty line within the description adds
                // nothing and each later one adds a line break.
                if (!emptySeen)
                    emptySeen = true;
                else if (!description.isEmpty())
                    description += QStringLiteral("\r\n");
                continue;
            }
            QString extra = line;
            if (line.endsWith(QLatin1Char('.')))
                extra += QStringLiteral("\r\n");
            else if (!line.endsWith(QLatin1Char(' ')))
                extra += QLatin1Char(' ');
            description += extra;
        }
    }
    String_RepeatedCharWords_Remove(title);
    title = String_Trim(title);
    // Recased only when the whole title is in one case: "MAP TOOL" becomes "Map Tool", while
    // "MapTool" stays as it is.
    if (String_IsUpperCase(title) || String_IsLowerCase(title))
        title = String_ProperCase(title);
    title = title.left(255);
    return !title.isEmpty() || !description.isEmpty();
}

bool HtmlFile_LinkedFiles_Get(const QString &path, QStringList &folders, QStringList &files)
{
    QStringList lines;
    if (!File_ReadLines(path, lines))
        return false;
    bool taken = false;
    static const QString attributes[] = {QStringLiteral("src="), QStringLiteral("href=")};
    for (const QString &raw : std::as_const(lines)) {
        const QString line = String_Trim(raw);
        for (const QString &attr : attributes) {
            qsizetype from = 0;
            for (;;) {
                const qsizetype at = line.indexOf(attr, from, Qt::CaseInsensitive);
                if (at < 0)
                    break;
                // Moved past the attribute name before the value is examined, so the loop advances
                // even when no link is taken.
                from = at + attr.size();
                QString value = takeLink(line, from, QLatin1Char('"'));
                if (value.isEmpty())
                    value = takeLink(line, from, QLatin1Char('>'));
                if (value.isEmpty())
                    continue;
                taken = true;
                if (Array_Item_AppendUnique(Path_GetFileName(value), files))
                    Array_Item_Append(Path_GetFolder(value), folders);
            }
        }
    }
    return taken;
}
