/*
 * Parses a configuration file into hashes in one pass and then answers every lookup from memory.
 * Load stores sections and keys under case-folded names with values only trimmed; ReadKey folds
 * its arguments the same way and does the unquoting, cutting and comment removal at lookup time.
 * Each Load drops the earlier contents first, so a failed one leaves the snapshot empty.
 */
#include "simconfig/CAircraftMgr_CfgSnapshot.h"

#include "platform/TextFile.h"
#include "startup/modIniEngine.h"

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

QString fold(QStringView s)
{
    return s.toString().toCaseFolded();
}

// Removes a single pair, and only if both ends carry the same mark. The size check keeps a lone
// quote from counting as its own partner.
QString unquote(const QString &v)
{
    if (v.size() >= 2) {
        const QChar f = v.front();
        if ((f == QLatin1Char('"') || f == QLatin1Char('\'')) && v.back() == f)
            return v.mid(1, v.size() - 2);
    }
    return v;
}

} // namespace

bool CAircraftCfgSnapshot::Load(const QString &configurationFile)
{
    m_sectionNames.clear();
    m_sections.clear();
    QStringList lines;
    if (!TextFile_ReadLines(configurationFile, lines))
        return false;
    Section *current = nullptr; // null outside a first occurrence
    qsizetype namesLength = 0;
    bool namesFull = false;
    for (const QString &line : std::as_const(lines)) {
        const QStringView t = trimBlanks(line);
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
            continue;
        if (t.startsWith(QLatin1Char('['))) {
            const qsizetype close = t.indexOf(QLatin1Char(']'));
            // An unclosed bracket still opens a section: "[abc" gives the name abc.
            const QStringView name = trimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1));
            const QString key = fold(name);
            if (m_sections.contains(key)) {
                current = nullptr; // a repeated section is never read
                continue;
            }
            // The pointer stays valid because m_sections grows only here, where current is
            // replaced as well.
            current = &m_sections[key];
            // The names come back in a buffer of 32,767 characters: names
            // that do not fit are left out.
            if (!namesFull && namesLength + name.size() + 1 <= 32766) {
                namesLength += name.size() + 1;
                m_sectionNames.append(name.toString());
            } else {
                // Once one name is left out, shorter ones after it are too, but HasSection and
                // ReadKey still find these sections.
                namesFull = true;
            }
            continue;
        }
        if (!current)
            continue;
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        const QStringView name = eq < 0 ? t : trimBlanks(t.left(eq));
        const QString key = fold(name);
        // A line without an equals sign also claims its key: after a bare "title", a later
        // "title=x" is ignored.
        if (!current->values.contains(key))
            current->values.insert(key, eq < 0 ? QString() : trimBlanks(t.mid(eq + 1)).toString());
    }
    return true;
}

bool CAircraftCfgSnapshot::HasSection(const QString &section) const
{
    return m_sections.contains(fold(section));
}

QString CAircraftCfgSnapshot::ReadKey(const QString &section, const QString &key, int bufferSize) const
{
    QString raw;
    const auto s = m_sections.constFind(fold(section));
    if (s != m_sections.cend()) {
        const auto v = s->values.constFind(fold(key));
        if (v != s->values.cend())
            raw = unquote(*v);
    }
    // One place is kept for the terminator, so 255 yields at most 254 characters. The cut comes
    // before the comment split, so comment text uses up room too.
    raw = bufferSize <= 0 ? QString() : raw.left(bufferSize - 1);
    const qsizetype nul = raw.indexOf(QChar(0));
    if (nul >= 0)
        raw.truncate(nul);
    QString text, comment;
    INI_Line_SplitComment(false, raw, text, comment);
    return text;
}
