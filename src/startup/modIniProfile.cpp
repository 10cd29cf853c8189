#include "startup/modIniProfile.h"

#include "platform/Drives.h"
#include "platform/TextFile.h"

#include <QFileInfo>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

QStringView trimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s.at(b)))
        ++b;
    while (e > b && isBlank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

enum class LineKind { Other, Header, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QString name;  // section or key name
    QString value; // key value, trimmed
};

ParsedLine parseLine(const QString &line)
{
    ParsedLine p;
    const QStringView t = trimBlanks(line);
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return p;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        p.kind = LineKind::Header;
        p.name = trimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1)).toString();
        return p;
    }
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    p.kind = LineKind::Key;
    if (eq < 0) {
        p.name = t.toString();
        return p;
    }
    p.name = trimBlanks(t.left(eq)).toString();
    p.value = trimBlanks(t.mid(eq + 1)).toString();
    return p;
}

QString unquote(const QString &v)
{
    if (v.size() >= 2) {
        const QChar f = v.front();
        if ((f == QLatin1Char('"') || f == QLatin1Char('\'')) && v.back() == f)
            return v.mid(1, v.size() - 2);
    }
    return v;
}

QString cut(const QString &s, int bufferSize)
{
    if (bufferSize <= 0)
        return QString();
    return s.left(bufferSize - 1);
}

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Line range [header, end) of the first occurrence of a section; -1 when missing.
struct SectionRange {
    qsizetype header = -1;
    qsizetype end = -1;
    qsizetype lastKey = -1; // last key line inside, -1 when none
    qsizetype keyLine = -1; // the requested key's first line
    QString keyName;        // that key as written
};

SectionRange findSection(const QStringList &lines, const QString &section, const QString &key)
{
    SectionRange r;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ParsedLine p = parseLine(lines.at(i));
        if (r.header < 0) {
            if (p.kind == LineKind::Header && same(p.name, section))
                r.header = i;
            continue;
        }
        if (p.kind == LineKind::Header) {
            r.end = i;
            return r;
        }
        if (p.kind == LineKind::Key) {
            r.lastKey = i;
            if (r.keyLine < 0 && !key.isNull() && same(p.name, key)) {
                r.keyLine = i;
                r.keyName = p.name;
            }
        }
    }
    if (r.header >= 0)
        r.end = lines.size();
    return r;
}

// False when the file is there but cannot be read: writing it anew would lose
// its contents.
bool readFile(const QString &file, QStringList &lines, TextFileFormat &format, bool *exists)
{
    QString error;
    *exists = TextFile_ReadLines(file, lines, &format, &error);
    if (!*exists) {
        if (QFileInfo::exists(HostPath_FromProgramPath(file)))
            return false;
        // A new profile file is one the simulator reads: Windows-1252, CR LF.
        lines.clear();
        format = TextFileFormat();
    }
    return true;
}

} // namespace

QString Profile_GetString(const QString &section, const QString &key, const QString &defaultText, int bufferSize,
                          const QString &file)
{
    QStringList lines;
    if (TextFile_ReadLines(file, lines)) {
        const SectionRange r = findSection(lines, section, key);
        if (r.keyLine >= 0)
            return cut(unquote(parseLine(lines.at(r.keyLine)).value), bufferSize);
    }
    return cut(defaultText, bufferSize);
}

QStringList Profile_GetSectionNames(const QString &file)
{
    QStringList lines, names;
    if (!TextFile_ReadLines(file, lines))
        return names;
    for (const QString &line : std::as_const(lines)) {
        const ParsedLine p = parseLine(line);
        if (p.kind == LineKind::Header && !names.contains(p.name, Qt::CaseInsensitive))
            names.append(p.name);
    }
    return names;
}

QStringList Profile_GetKeyNames(const QString &section, const QString &file)
{
    QStringList lines, names;
    if (!TextFile_ReadLines(file, lines))
        return names;
    const SectionRange r = findSection(lines, section, QString());
    for (qsizetype i = r.header + 1; r.header >= 0 && i < r.end; ++i) {
        const ParsedLine p = parseLine(lines.at(i));
        if (p.kind == LineKind::Key && !names.contains(p.name, Qt::CaseInsensitive))
            names.append(p.name);
    }
    return names;
}

bool Profile_WriteString(const QString &section, const QString &key, const QString &value, const QString &file)
{
    if (section.isEmpty() || key.isEmpty())
        return false;
    QStringList lines;
    TextFileFormat format;
    bool exists = false;
    if (!readFile(file, lines, format, &exists))
        return false;
    const SectionRange r = findSection(lines, section, key);
    const QString newLine = (r.keyLine >= 0 ? r.keyName : key) + QLatin1Char('=') + value;
    if (r.keyLine >= 0) {
        if (lines.at(r.keyLine) == newLine && exists)
            return true;
        lines[r.keyLine] = newLine;
    } else if (r.header >= 0) {
        lines.insert((r.lastKey >= 0 ? r.lastKey : r.header) + 1, newLine);
    } else {
        if (!lines.isEmpty() && !trimBlanks(lines.last()).isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(newLine);
    }
    if (!exists)
        format.finalLineEnd = true;
    return TextFile_WriteLines(file, lines, format);
}

bool Profile_DeleteKey(const QString &section, const QString &key, const QString &file)
{
    QStringList lines;
    TextFileFormat format;
    bool exists = false;
    if (!readFile(file, lines, format, &exists))
        return false;
    const SectionRange r = findSection(lines, section, key);
    if (r.keyLine < 0)
        return true;
    lines.removeAt(r.keyLine);
    return TextFile_WriteLines(file, lines, format);
}

bool Profile_DeleteSection(const QString &section, const QString &file)
{
    QStringList lines;
    TextFileFormat format;
    bool exists = false;
    if (!readFile(file, lines, format, &exists))
        return false;
    bool changed = false;
    for (;;) {
        const SectionRange r = findSection(lines, section, QString());
        if (r.header < 0)
            break;
        lines.remove(r.header, r.end - r.header);
        changed = true;
    }
    return changed ? TextFile_WriteLines(file, lines, format) : true;
}
