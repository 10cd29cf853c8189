#include "startup/modIniEngine.h"

#include "common/modFolderListings.h"
#include "startup/modIniProfile.h"

#include <algorithm>

namespace {

bool holdsNothing(const QStringList &lines)
{
    return lines.isEmpty() || (lines.size() == 1 && lines.first().isEmpty());
}

QStringView trimSpaces(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

bool isBlankChar(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The character's place in the text, -1 when absent. Lines are short: a plain
// loop beats a call into the library's search.
qsizetype findChar(QStringView text, char16_t c)
{
    const char16_t *const begin = text.utf16();
    const char16_t *const end = begin + text.size();
    const char16_t *const at = std::find(begin, end, c);
    return at == end ? -1 : at - begin;
}

bool equalNoCase(QStringView a, QStringView b)
{
    // Section names and keys are ASCII as a rule: compared here with ASCII
    // folding as long as both sides are; the first other character hands the
    // whole comparison to the library's full case folding.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return false;
    }
    // One is the other's start: a longer rest has a character of its own.
    return a.size() == b.size();
}

// Where the comment of a line starts (0-based), -1 when it has none.
qsizetype commentPos(QStringView line)
{
    // Most lines hold no marker at all.
    if (std::none_of(line.begin(), line.end(), [](QChar c) {
            return c == QLatin1Char('/') || c == QLatin1Char(';') || c == QLatin1Char('\'');
        }))
        return -1;
    const qsizetype s = line.indexOf(QLatin1Char('/'));
    const qsizetype m = line.indexOf(QLatin1Char(';'));

    // Apostrophes: one at the start or after a space is a marker; one inside
    // a word is not; a pair is skipped.
    qsizetype a = -1;
    qsizetype start = 0;
    for (;;) {
        qsizetype p = line.indexOf(QLatin1Char('\''), start);
        a = p;
        if (p > 0) {
            const qsizetype q = line.indexOf(QLatin1Char('\''), p + 1);
            if (q >= 0) {
                a = -1;
                start = q + 1;
                p = line.indexOf(QLatin1Char('\''), start);
            }
        }
        if (p > 0 && line.at(p - 1) != QLatin1Char(' ')) {
            a = -1;
            start = p + 1;
            continue;
        }
        break;
    }

    qsizetype c = -1;
    for (const qsizetype x : {s, m, a})
        if (x >= 0 && (c < 0 || x < c))
            c = x;
    if (c > 0 && c == s) {
        const bool before = isBlankChar(line.at(c - 1));
        const bool after = c + 1 < line.size() && isBlankChar(line.at(c + 1));
        if (!before && !after)
            return -1; // a slash inside a word: the line has no comment at all
    }
    return c;
}

// The text of a line: without its comment, tabs removed, trimmed, CRs
// removed; a view of the line itself when it holds no tab or CR, else of
// storage.
QStringView lineTextView(QStringView line, QString &storage)
{
    const qsizetype c = commentPos(line);
    const QStringView head = c < 0 ? line : line.left(c);
    if (findChar(head, u'\t') < 0 && findChar(head, u'\r') < 0)
        return trimSpaces(head);
    QString &text = storage;
    if (head.contains(QLatin1Char('\t'))) {
        QString noTabs;
        noTabs.reserve(head.size());
        for (const QChar ch : head)
            if (ch != QLatin1Char('\t'))
                noTabs += ch;
        text = trimSpaces(noTabs).toString();
    } else {
        text = trimSpaces(head).toString();
    }
    if (text.contains(QLatin1Char('\r')))
        text.remove(QLatin1Char('\r'));
    return text;
}

QString lineText(QStringView line)
{
    QString storage;
    const QStringView text = lineTextView(line, storage);
    // The slow path never leaves storage null.
    return storage.isNull() ? text.toString() : storage;
}

// The name of a header text: a view of the text itself when the usual
// header holds no tab or bracket between its own two, else of storage.
bool headerNameView(QStringView text, QStringView &name, QString &storage)
{
    if (text.isEmpty() || text.at(0) != QLatin1Char('['))
        return false;
    const qsizetype close = text.indexOf(QLatin1Char(']'), 1);
    if (close < 1)
        return false;
    const QStringView inner = text.mid(1, close - 1);
    if (findChar(inner, u'\t') < 0 && findChar(inner, u'[') < 0) {
        name = trimSpaces(inner);
        return true;
    }
    QString n;
    n.reserve(close);
    for (const QChar ch : text.left(close + 1))
        if (ch != QLatin1Char('\t') && ch != QLatin1Char('[') && ch != QLatin1Char(']'))
            n += ch;
    storage = trimSpaces(n).toString(); // never null: n holds room
    name = storage;
    return true;
}

bool headerName(QStringView text, QString *name)
{
    QString storage;
    QStringView view;
    if (!headerNameView(text, view, storage))
        return false;
    *name = storage.isNull() ? view.toString() : storage;
    return true;
}

bool keyLine(QStringView form, QString *key, QString *value)
{
    const qsizetype eq = form.indexOf(QLatin1Char('='), 1);
    if (eq < 1)
        return false;
    QString k;
    k.reserve(eq);
    for (const QChar ch : form.left(eq))
        if (!isBlankChar(ch))
            k += ch;
    *key = k;
    *value = trimSpaces(form.mid(eq + 1)).toString();
    return true;
}

// Header test of the section operations: on the line trimmed of spaces.
bool sectionHeaderOfLine(const QString &line, QString *name)
{
    if (!line.contains(QLatin1Char('[')))
        return false;
    return headerName(trimSpaces(line), name);
}

// Result of walking the array for a key.
struct KeySearch {
    qsizetype matchLine = -1;   // the key's line
    qsizetype firstLine = -1;   // first line of the section's first occurrence
    QString key;                // the key as written in the file
    QString value;              // its value
};

KeySearch searchKey(const QStringList &lines, const QString &section, const QString &key, bool useRawLine)
{
    KeySearch r;
    bool inSection = section.isEmpty(); // before the first header: the empty name
    bool haveKey = false;
    QString curKey, curValue;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // A line without "[" cannot be a header: outside the section it needs no parsing.
        const bool maybeHeader = findChar(line, u'[') >= 0;
        if (!maybeHeader && !inSection)
            continue;
        QString storage, nameStorage;
        const QStringView text = lineTextView(line, storage);
        QStringView name;
        if (maybeHeader && headerNameView(text, name, nameStorage))
            inSection = equalNoCase(name, section);
        if (!inSection)
            continue;
        if (r.firstLine < 0)
            r.firstLine = i;
        QString k, v;
        if (keyLine(useRawLine ? QStringView(line) : text, &k, &v)) {
            curKey = k;
            curValue = v;
            haveKey = true;
        }
        if (haveKey && equalNoCase(curKey, key)) {
            r.matchLine = i;
            r.key = curKey;
            r.value = curValue;
            return r;
        }
    }
    return r;
}

// Position of the "=" that divides a stored key line (-1 when none).
qsizetype dividingEquals(const QString &line, bool useRawLine)
{
    if (useRawLine)
        return line.indexOf(QLatin1Char('='), 1);
    // The text drops leading blanks: its first character cannot divide.
    bool seen = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('=') && seen)
            return i;
        if (!isBlankChar(c) && c != QLatin1Char('\r'))
            seen = true;
    }
    return -1;
}

QStringList trimmedBlock(const QStringList &block)
{
    QStringList out;
    out.reserve(block.size());
    for (const QString &l : block)
        out.append(trimSpaces(l).toString());
    return out;
}

} // namespace

bool INI_File_ReadToArray(const QString &path, QStringList &lines, TextFileFormat *format)
{
    lines = QStringList{QString()};
    QStringList read;
    TextFileFormat found;
    // A configuration file already read in this run (see FolderListings_Scope).
    if (!FolderListings_ReadLines(path, read, &found))
        return false;
    if (found.finalLineEnd || read.isEmpty())
        read.append(QString());
    lines = std::move(read);
    if (format)
        *format = found;
    return true;
}

bool INI_File_WriteFromArray(const QString &path, const QStringList &lines, const TextFileFormat *format)
{
    TextFileFormat f;
    if (format) {
        f = *format;
    } else {
        // Write back the way the file being replaced was written.
        QString text;
        if (!TextFile_ReadText(path, text, &f))
            f = TextFileFormat();
    }
    // Every line ends with a line end; an empty last element stands for the
    // final one (so the array is written as it is, without a copy).
    f.finalLineEnd = lines.isEmpty() || !lines.last().isEmpty();
    return TextFile_WriteLines(path, lines, f);
}

QString INI_Section_StripBrackets(const QString &name)
{
    QString s = name;
    s.remove(QLatin1Char('['));
    s.remove(QLatin1Char(']'));
    return s;
}

QString INI_Section_AddBrackets(const QString &name)
{
    if (name.contains(QLatin1Char('[')))
        return name;
    return QLatin1Char('[') + name + QLatin1Char(']');
}

bool INI_Char_IsComment(const QString &character)
{
    return character == QLatin1String("/") || character == QLatin1String(";") || character == QLatin1String("'");
}

bool INI_Line_IsSectionStart(const QString &line)
{
    return line.startsWith(QLatin1Char('['));
}

bool INI_Line_GetSectionName(const QString &text, QString &name)
{
    name.clear();
    return headerName(text, &name);
}

bool INI_Line_SplitKeyValue(const QString &text, QString &key, QString &value)
{
    key.clear();
    value.clear();
    return keyLine(text, &key, &value);
}

void INI_Line_SplitComment(bool wantComment, const QString &line, QString &text, QString &comment)
{
    comment.clear();
    text = lineText(line);
    if (wantComment) {
        const qsizetype c = commentPos(line);
        if (c >= 0)
            comment = trimSpaces(QStringView(line).mid(c)).toString();
    }
}

bool INI_File_GetLeadingComments(const QStringList &lines, QStringList &comments)
{
    comments.clear();
    for (const QString &line : lines) {
        const QStringView t = trimSpaces(line);
        if (t.startsWith(QLatin1Char('[')))
            break;
        if (t.isEmpty() || INI_Char_IsComment(t.left(1).toString()))
            comments.append(t.toString());
    }
    return !comments.isEmpty();
}

bool INI_Array_FindKey(QStringList &lines, const QString &section, const QString &key, bool useRawLine,
                       QString &value, bool setMode, const QString &newValue)
{
    value.clear();
    if (holdsNothing(lines))
        return false;
    const KeySearch r = searchKey(lines, section, key, useRawLine);
    if (r.matchLine >= 0) {
        value = r.value;
        if (!setMode)
            return true;
        QString &line = lines[r.matchLine];
        if (!r.value.isEmpty()) {
            line = r.key + QLatin1Char('=') + newValue;
        } else {
            // Put the value right after the "=", ahead of any comment; a line
            // that ends in blanks after the "=" just gets it appended.
            const qsizetype eq = dividingEquals(line, useRawLine);
            const QStringView after = eq >= 0 ? QStringView(line).mid(eq + 1) : QStringView();
            bool blankAfter = true;
            for (const QChar c : after)
                if (!isBlankChar(c) && c != QLatin1Char('\r'))
                    blankAfter = false;
            if (eq < 0 || blankAfter)
                line += newValue;
            else
                line.insert(eq + 1, newValue);
        }
        value = newValue;
        return true;
    }
    if (!setMode || r.firstLine < 0)
        return false;
    lines.insert(r.firstLine + 1, key + QLatin1Char('=') + newValue);
    value = newValue;
    return true;
}

bool INI_Array_GetKeyValue(const QStringList &lines, const QString &section, const QString &key, bool useRawLine,
                           QString &value)
{
    value.clear();
    if (holdsNothing(lines))
        return false;
    const KeySearch r = searchKey(lines, section, key, useRawLine);
    if (r.matchLine < 0)
        return false;
    value = r.value;
    return true;
}

bool INI_Array_SetKeyInSection(QStringList &lines, const QString &section, const QString &key,
                               const QString &newValue, bool useRawLine)
{
    QString value;
    return INI_Array_FindKey(lines, section, key, useRawLine, value, true, newValue);
}

bool INI_Array_SetKey(QStringList &lines, const QString &section, const QString &key, bool useRawLine,
                      const QString &newValue)
{
    if (holdsNothing(lines))
        return false;
    QString value;
    // The section is present when the key search finds its header.
    if (INI_Array_FindKey(lines, section, key, useRawLine, value, true, newValue))
        return true;
    lines.append(INI_Section_AddBrackets(section));
    lines.append(key + QLatin1Char('=') + newValue);
    return true;
}

void INI_Array_RemoveKey(QStringList &lines, const QString &section, const QString &key)
{
    if (section.isEmpty() || key.isEmpty() || holdsNothing(lines))
        return;
    const KeySearch r = searchKey(lines, section, key, false);
    if (r.matchLine >= 0)
        lines.removeAt(r.matchLine);
}

bool INI_Array_GetSectionLines(const QStringList &lines, const QString &section, QStringList &block)
{
    block = QStringList{QString()};
    if (section.isEmpty() || holdsNothing(lines))
        return false;
    QStringList out;
    bool inside = false;
    QString name;
    for (const QString &line : lines) {
        const bool header = sectionHeaderOfLine(line, &name);
        if (inside) {
            if (header && !equalNoCase(name, section))
                break;
            out.append(line);
        } else if (header && equalNoCase(name, section)) {
            inside = true;
            out.append(line);
        }
    }
    if (!inside)
        return false;
    block = out;
    return true;
}

bool INI_Array_ListSectionNames(const QStringList &lines, QStringList &names)
{
    names.clear();
    QString name;
    for (const QString &line : lines)
        if (sectionHeaderOfLine(line, &name))
            names.append(name);
    return !names.isEmpty();
}

bool INI_Array_GetFirstSectionName(const QStringList &lines, QString &name)
{
    name.clear();
    for (const QString &line : lines)
        if (sectionHeaderOfLine(line, &name))
            return true;
    name.clear();
    return false;
}

bool INI_Section_Remove(QStringList &lines, const QString &section)
{
    if (section.isEmpty() || holdsNothing(lines))
        return false;
    QStringList out;
    out.reserve(lines.size());
    bool removing = false;
    bool any = false;
    QString name;
    for (const QString &line : std::as_const(lines)) {
        if (sectionHeaderOfLine(line, &name)) {
            removing = equalNoCase(name, section);
            any = any || removing;
        }
        if (!removing)
            out.append(line);
    }
    if (!any)
        return false;
    if (out.isEmpty())
        out.append(QString());
    lines = std::move(out);
    return true;
}

bool INI_Array_RenameSection(QStringList &lines, const QString &oldName, const QString &newName)
{
    if (equalNoCase(newName, oldName))
        return true;
    if (oldName.isEmpty() || newName.isEmpty() || holdsNothing(lines))
        return false;
    QString name;
    for (QString &line : lines) {
        if (sectionHeaderOfLine(line, &name) && equalNoCase(name, oldName)) {
            const QString old = trimSpaces(oldName).toString();
            if (!old.isEmpty())
                line.replace(old, newName, Qt::CaseInsensitive);
            return true;
        }
    }
    return false;
}

void INI_Array_AppendLinesToSection(QStringList &lines, const QStringList &block, const QString &section)
{
    const QStringList add = trimmedBlock(block);
    QString name;
    if (section.isEmpty()) {
        if (holdsNothing(lines)) {
            lines = add;
            return;
        }
        qsizetype at = -1;
        for (qsizetype i = 0; i < lines.size() && at < 0; ++i)
            if (sectionHeaderOfLine(lines.at(i), &name))
                at = i;
        if (at < 0) {
            // No header: the end of the lines, ahead of the final line end's empty element.
            at = lines.size();
            if (at > 1 && lines.last().isEmpty())
                --at;
        }
        for (qsizetype i = 0; i < add.size(); ++i)
            lines.insert(at + i, add.at(i));
        return;
    }
    QStringList out;
    out.reserve(lines.size() + add.size());
    bool inside = false;
    bool changed = false;
    for (const QString &line : std::as_const(lines)) {
        if (sectionHeaderOfLine(line, &name)) {
            if (inside) {
                out.append(add);
                changed = true;
            }
            inside = equalNoCase(name, section);
        }
        out.append(line);
    }
    if (inside) {
        out.append(add);
        changed = true;
    }
    if (changed)
        lines = std::move(out);
}

bool INI_Array_RemoveSection_AppendToPrevious(const QString &section, const QStringList &block,
                                              QStringList &lines)
{
    QStringList names;
    if (!INI_Array_ListSectionNames(lines, names))
        return false;
    qsizetype at = -1;
    for (qsizetype i = 0; i < names.size() && at < 0; ++i)
        if (equalNoCase(names.at(i), section))
            at = i;
    if (at < 0)
        return false;
    const QString previous = at > 0 ? names.at(at - 1) : QString();
    if (!INI_Section_Remove(lines, section))
        return false;
    INI_Array_AppendLinesToSection(lines, block, previous);
    return true;
}

namespace {

// The names come back as one buffer of 32,767 characters, each name followed
// by a NUL: names that do not fit are left out.
void sectionNamesInBuffer(const QStringList &all, QStringList &names)
{
    qsizetype used = 0;
    for (const QString &n : all) {
        if (used + n.size() + 1 > 32766)
            break;
        used += n.size() + 1;
        names.append(n);
    }
}

// A profile read as the buffer holds it: up to its first NUL, then the text
// of the line (comment, tabs and CRs removed, trimmed).
QString profileValueText(QString raw)
{
    // Most values hold nothing that the steps below remove or cut at (a NUL,
    // a comment marker, a tab, a CR, blanks at either end): one pass tells.
    if (!raw.isEmpty() && raw.front() != QLatin1Char(' ') && raw.back() != QLatin1Char(' ')) {
        bool plain = true;
        for (const QChar ch : std::as_const(raw)) {
            const char16_t c = ch.unicode();
            if (c == 0 || c == u'\t' || c == u'\r' || c == u'/' || c == u';' || c == u'\'') {
                plain = false;
                break;
            }
        }
        if (plain)
            return raw;
    }
    const qsizetype nul = raw.indexOf(QChar(0));
    if (nul >= 0)
        raw.truncate(nul);
    // Most values hold nothing that lineText removes: they are returned as
    // they are, without a copy.
    const QStringView view(raw);
    if (!view.isEmpty() && commentPos(view) < 0 && !view.contains(QLatin1Char('\t'))
        && !view.contains(QLatin1Char('\r')) && view.front() != QLatin1Char(' ') && view.back() != QLatin1Char(' '))
        return raw;
    return lineText(raw);
}

} // namespace

void INI_Profile_GetSectionNames(const QString &file, QStringList &names)
{
    sectionNamesInBuffer(Profile_GetSectionNames(file), names);
}

void INI_Profile_GetSectionNames(const ProfileSnapshot &file, QStringList &names)
{
    sectionNamesInBuffer(file.SectionNames(), names);
}

QString INI_Profile_ReadKey(const QString &section, const QString &key, const QString &defaultText, int bufferSize,
                            const QString &file)
{
    return profileValueText(Profile_GetString(section, key, defaultText, bufferSize, file));
}

QString INI_Profile_ReadKey(const QString &section, const QString &key, const QString &defaultText, int bufferSize,
                            const ProfileSnapshot &file)
{
    return profileValueText(file.GetString(section, key, defaultText, bufferSize));
}

QString INI_Profile_ReadKey(const ProfileSnapshot::SectionKeys &section, const QString &key,
                            const QString &defaultText, int bufferSize)
{
    return profileValueText(section.GetString(key, defaultText, bufferSize));
}

bool INI_Profile_WriteKey(const QString &section, const QString &key, const QString &value, const QString &file)
{
    if (value.isNull())
        return Profile_DeleteKey(section, key, file);
    return Profile_WriteString(section, key, value, file);
}
