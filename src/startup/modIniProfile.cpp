#include "startup/modIniProfile.h"

#include "common/modFolderListings.h"
#include "common/modMessages.h"
#include "platform/Drives.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <cstring>
#include <memory>

#include <sys/stat.h>
#include <time.h>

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

// One line as the profile functions see it; the views point into the line.
struct LineView {
    LineKind kind = LineKind::Other;
    QStringView name;  // section or key name
    QStringView value; // key value, trimmed
};

bool isBlankUnit(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r';
}

LineView parseLine(QStringView line)
{
    LineView p;
    // The line trimmed of blanks is [b, e); its ends are not blank.
    const char16_t *u = line.utf16();
    qsizetype b = 0, e = line.size();
    while (b < e && isBlankUnit(u[b]))
        ++b;
    while (e > b && isBlankUnit(u[e - 1]))
        --e;
    if (b == e || u[b] == u';')
        return p;
    if (u[b] == u'[') {
        const QStringView t = line.mid(b, e - b);
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        p.kind = LineKind::Header;
        p.name = trimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1));
        return p;
    }
    p.kind = LineKind::Key;
    qsizetype eq = b;
    while (eq < e && u[eq] != u'=')
        ++eq;
    if (eq == e) {
        p.name = line.mid(b, e - b);
        return p;
    }
    // Name: up to "=" less the blanks before it; value: after "=" less the
    // blanks after it (a value of blanks alone is empty, never null).
    qsizetype nameEnd = eq;
    while (nameEnd > b && isBlankUnit(u[nameEnd - 1]))
        --nameEnd;
    p.name = line.mid(b, nameEnd - b);
    qsizetype valueBegin = eq + 1;
    while (valueBegin < e && isBlankUnit(u[valueBegin]))
        ++valueBegin;
    p.value = line.mid(valueBegin, e - valueBegin);
    return p;
}

QString unquote(QStringView v)
{
    if (v.size() >= 2) {
        const QChar f = v.front();
        if ((f == QLatin1Char('"') || f == QLatin1Char('\'')) && v.back() == f)
            return v.mid(1, v.size() - 2).toString();
    }
    return v.toString();
}

QString cut(const QString &s, int bufferSize)
{
    if (bufferSize <= 0)
        return QString();
    return s.left(bufferSize - 1);
}

bool same(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString fold(QStringView s)
{
    return s.toString().toCaseFolded();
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
        const LineView p = parseLine(lines.at(i));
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
                r.keyName = p.name.toString();
            }
        }
    }
    if (r.header >= 0)
        r.end = lines.size();
    return r;
}

// What identifies one version of a file on disk.
struct ProfileFileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified {};
    timespec changed {}; // also moves on a change of permissions
    quint64 writes = 0;  // this process's file writes so far

    bool operator==(const ProfileFileStamp &o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec && writes == o.writes;
    }
};

// False when the file is missing, not a regular file, or was modified in the
// last second: file times move in coarse steps, so a change in the same step
// as the one seen could keep size and times, and such a file is not cached.
bool profileFileStamp(const QString &hostPath, ProfileFileStamp &stamp)
{
    stamp.writes = TextFile_Writes_Count();
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct stat st {};
    if (::stat(QFile::encodeName(hostPath).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (st.st_mtim.tv_sec >= now.tv_sec - 1)
        return false;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    stamp.changed = st.st_ctim;
    return true;
}

// The lines of the profile file read last, for as long as it stays the same
// version: a caller reading key after key of a large file decodes it once.
struct ProfileLinesCache {
    QMutex mutex;
    QString hostPath;
    ProfileFileStamp stamp;
    QStringList lines;
    // Those lines by section and key, made on the first key read: a caller
    // asking for key after missing key no longer scans the file each time.
    std::shared_ptr<const ProfileSnapshot> index;
};

ProfileLinesCache &profileLinesCache()
{
    static ProfileLinesCache cache;
    return cache;
}

// TextFile_ReadLines for the reading functions, through the cache. With
// index, also the lines by section and key when the cache holds this version
// of the file (null otherwise: a file changed in the last second is not kept).
bool readProfileLines(const QString &file, QStringList &lines,
                      std::shared_ptr<const ProfileSnapshot> *index = nullptr, bool wholeFile = false)
{
    // Within a read-only run (see FolderListings_Scope) a file read once
    // answers every later read until anything changes.
    if (FolderListings_Active()) {
        KeptProfileFile *kept = nullptr;
        if (!FolderListings_ReadLines(file, lines, nullptr, &kept))
            return false;
        if (index)
            index->reset();
        // Many files are read for one key (an alias): those are searched
        // line by line, and only a file asked again is parsed whole.
        if (index && kept && (kept->index || wholeFile || ++kept->keyReads > 1)) {
            if (!kept->index) {
                auto made = std::make_shared<ProfileSnapshot>();
                made->Parse(kept->lines);
                kept->index = std::move(made);
            }
            *index = kept->index;
        }
        return true;
    }
    ProfileLinesCache &cache = profileLinesCache();
    const QString host = HostPath_FromProgramPath(file);
    ProfileFileStamp stamp;
    const bool stamped = profileFileStamp(host, stamp);
    if (index)
        index->reset();
    bool cached = false;
    if (stamped) {
        QMutexLocker lock(&cache.mutex);
        if (cache.hostPath == host && cache.stamp == stamp) {
            lines = cache.lines;
            cached = true;
        }
    }
    if (!cached) {
        if (!TextFile_ReadLines(file, lines))
            return false;
        QMutexLocker lock(&cache.mutex);
        cache.index.reset();
        if (stamped) {
            cache.hostPath = host;
            cache.stamp = stamp;
            cache.lines = lines;
        } else {
            cache.hostPath.clear();
            cache.lines.clear();
            return true;
        }
    }
    if (index) {
        QMutexLocker lock(&cache.mutex);
        if (cache.hostPath != host || !(cache.stamp == stamp))
            return true; // another thread cached another file meanwhile
        if (!cache.index) {
            auto made = std::make_shared<ProfileSnapshot>();
            made->Parse(cache.lines);
            cache.index = std::move(made);
        }
        *index = cache.index;
    }
    return true;
}

// The first refusal for each file is reported; later ones only fail.
void reportRefusal(const QString &file, const QString &reason)
{
    static QSet<QString> reported;
    const QString key = file.toCaseFolded();
    if (reported.contains(key))
        return;
    reported.insert(key);
    MsgBox(TextFile_Unreadable_Text(file, reason) +
               QStringLiteral("\r\n\r\nThe file was left as it is; the change was not saved."),
           vbOKOnly + vbExclamation);
}

// False when the file is there but cannot be read, or cannot be written back
// as it was read: writing it anew would lose or change its contents.
bool readFile(const QString &file, QStringList &lines, TextFileFormat &format, bool *exists)
{
    QString error;
    *exists = TextFile_ReadLines(file, lines, &format, &error);
    if (!*exists) {
        QByteArray ignored;
        QString reason;
        const QString host = HostPath_FromProgramPath(file);
        if (QFileInfo(host).exists() || QFileInfo(host).isSymLink()) {
            TextFile_ReadBytesHost(host, ignored, &reason);
            reportRefusal(file, reason.isEmpty() ? QStringLiteral("it cannot be opened") : reason);
            return false;
        }
        // A new profile file is one the simulator reads: Windows-1252, CR LF.
        lines.clear();
        format = TextFileFormat();
        return true;
    }
    if (!format.unwritable.isEmpty()) {
        reportRefusal(file, format.unwritable);
        return false;
    }
    return true;
}

} // namespace

QString Profile_GetString(const QString &section, const QString &key, const QString &defaultText, int bufferSize,
                          const QString &file)
{
    QStringList lines;
    std::shared_ptr<const ProfileSnapshot> index;
    if (readProfileLines(file, lines, &index)) {
        if (index)
            return index->GetString(section, key, defaultText, bufferSize);
        const SectionRange r = findSection(lines, section, key);
        if (r.keyLine >= 0)
            return cut(unquote(parseLine(lines.at(r.keyLine)).value), bufferSize);
    }
    return cut(defaultText, bufferSize);
}

QStringList Profile_GetSectionNames(const QString &file)
{
    ProfileSnapshot snapshot;
    snapshot.Load(file);
    return snapshot.SectionNames();
}

QStringList Profile_GetKeyNames(const QString &section, const QString &file)
{
    QStringList lines, names;
    if (!readProfileLines(file, lines))
        return names;
    const SectionRange r = findSection(lines, section, QString());
    for (qsizetype i = r.header + 1; r.header >= 0 && i < r.end; ++i) {
        const LineView p = parseLine(lines.at(i));
        if (p.kind == LineKind::Key && !names.contains(p.name, Qt::CaseInsensitive))
            names.append(p.name.toString());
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

namespace {

// Sections and keys above these counts are found through a hash.
constexpr qsizetype kIndexedSections = 16;
constexpr qsizetype kIndexedKeys = 24;

// Names compared as the profile functions compare them (letter case ignored,
// as the folded forms compare), ASCII without the folding tables.
bool sameName(QStringView a, QStringView b)
{
    // Folding keeps the length of a text.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return same(a, b);
        if (x >= u'A' && x <= u'Z')
            x += 32;
        if (y >= u'A' && y <= u'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

void ProfileSnapshot::clear()
{
    m_text.clear();
    m_lines.clear();
    m_sectionNames.clear();
    m_sections.clear();
    m_keys.clear();
    m_bySection.clear();
}

bool ProfileSnapshot::Load(const QString &file)
{
    clear();
    QStringList lines;
    std::shared_ptr<const ProfileSnapshot> index;
    if (!readProfileLines(file, lines, &index, true))
        return false;
    if (index) {
        *this = *index;
        return true;
    }
    Parse(lines);
    return true;
}

bool ProfileSnapshot::LoadHost(const QString &hostPath, const QString &file)
{
    clear();
    QString text;
    if (!TextFile_ReadTextHost(hostPath, file, text))
        return false;
    parseText(text);
    return true;
}

void ProfileSnapshot::Parse(const QStringList &lines)
{
    clear();
    m_lines = lines;
    bool inFirst = false;
    for (const QString &line : std::as_const(m_lines))
        addLine(line, inFirst);
    finish();
}

// Lines as the text-file layer splits them: at LF, a CR right before the LF
// belonging to the line end, no line after a final LF.
void ProfileSnapshot::parseText(const QString &text)
{
    m_text = text;
    const QStringView t(m_text);
    bool inFirst = false;
    qsizetype start = 0;
    const char16_t *units = t.utf16();
    const qsizetype size = t.size();
    while (start < size) {
        // Lines are short: an inline search four units at a time finds their
        // end sooner than a search call.
        qsizetype nl = start;
        for (; nl + 4 <= size; nl += 4) {
            quint64 word;
            std::memcpy(&word, units + nl, sizeof word);
            const quint64 x = word ^ 0x000A000A000A000AULL; // a line feed unit becomes 0
            if ((x - 0x0001000100010001ULL) & ~x & 0x8000800080008000ULL)
                break;
        }
        while (nl < size && units[nl] != u'\n')
            ++nl;
        if (nl == size)
            nl = -1;
        if (nl < 0) {
            addLine(t.mid(start), inFirst);
            break;
        }
        const qsizetype end = (nl > start && t.at(nl - 1) == QLatin1Char('\r')) ? nl - 1 : nl;
        addLine(t.mid(start, end - start), inFirst);
        start = nl + 1;
    }
    finish();
}

void ProfileSnapshot::addLine(QStringView line, bool &inFirstOccurrence)
{
    const LineView p = parseLine(line);
    if (p.kind == LineKind::Header) {
        // A repeated section is never read.
        inFirstOccurrence = !findSection(p.name);
        if (!inFirstOccurrence)
            return;
        Section section;
        section.name = p.name;
        section.firstKey = section.endKey = m_keys.size();
        m_sections.append(section);
        m_sectionNames.append(p.name.toString());
        if (m_sections.size() > kIndexedSections) {
            if (m_bySection.isEmpty())
                for (qsizetype i = 0; i < m_sections.size() - 1; ++i)
                    m_bySection.insert(fold(m_sections.at(i).name), i);
            m_bySection.insert(fold(p.name), m_sections.size() - 1);
        }
        return;
    }
    if (p.kind != LineKind::Key || !inFirstOccurrence)
        return;
    m_keys.append(Key{p.name, p.value});
    ++m_sections.last().endKey;
}

void ProfileSnapshot::finish()
{
    for (Section &section : m_sections) {
        if (section.endKey - section.firstKey <= kIndexedKeys)
            continue;
        for (qsizetype i = section.firstKey; i < section.endKey; ++i) {
            const QString key = fold(m_keys.at(i).name);
            if (!section.byKey.contains(key))
                section.byKey.insert(key, i);
        }
    }
}

const ProfileSnapshot::Section *ProfileSnapshot::findSection(QStringView name) const
{
    if (!m_bySection.isEmpty()) {
        const auto it = m_bySection.constFind(fold(name));
        return it == m_bySection.cend() ? nullptr : &m_sections.at(*it);
    }
    for (const Section &section : m_sections)
        if (sameName(section.name, name))
            return &section;
    return nullptr;
}

const ProfileSnapshot::Key *ProfileSnapshot::findKey(const Section &section, QStringView name) const
{
    if (!section.byKey.isEmpty()) {
        const auto it = section.byKey.constFind(fold(name));
        return it == section.byKey.cend() ? nullptr : &m_keys.at(*it);
    }
    for (qsizetype i = section.firstKey; i < section.endKey; ++i)
        if (sameName(m_keys.at(i).name, name))
            return &m_keys.at(i);
    return nullptr;
}

bool ProfileSnapshot::HasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

QString ProfileSnapshot::GetString(const QString &section, const QString &key, const QString &defaultText,
                                   int bufferSize) const
{
    return Keys_Get(section).GetString(key, defaultText, bufferSize);
}

ProfileSnapshot::SectionKeys ProfileSnapshot::Keys_Get(const QString &section) const
{
    SectionKeys keys;
    keys.m_file = this;
    keys.m_section = findSection(section);
    return keys;
}

QString ProfileSnapshot::SectionKeys::GetString(const QString &key, const QString &defaultText, int bufferSize) const
{
    if (m_section) {
        if (const Key *k = m_file->findKey(*m_section, key))
            return cut(unquote(k->value), bufferSize);
    }
    return cut(defaultText, bufferSize);
}
