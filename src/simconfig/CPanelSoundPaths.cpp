#include "simconfig/CPanelSoundPaths.h"

#include "common/modPaths.h"

#include <QStringList>

namespace {

// True when normalising would give the path back unchanged: "\" separators
// only, no empty, "." or ".." part, and a drive followed by "\".
bool configPath_IsNormal(QStringView path)
{
    const qsizetype n = path.size();
    qsizetype start = 0;
    if (n >= 2 && path.at(1) == QLatin1Char(':')) {
        if (n == 2 || path.at(2) != QLatin1Char('\\'))
            return false;
        start = 3;
    } else if (n >= 1 && path.at(0) == QLatin1Char('\\')) {
        start = 1;
    }
    // A part is refused when it is empty (but for the end of a trailing
    // "\"), "." or "..".
    const auto isDotPart = [](const char16_t *from, const char16_t *to) {
        const qsizetype length = to - from;
        return (length == 1 && from[0] == u'.') || (length == 2 && from[0] == u'.' && from[1] == u'.');
    };
    const char16_t *text = path.utf16();
    const char16_t *end = text + n;
    const char16_t *partStart = text + start;
    for (const char16_t *p = partStart; p != end; ++p) {
        const char16_t c = *p;
        if (c == u'/')
            return false;
        if (c != u'\\')
            continue;
        if (p == partStart || isDotPart(partStart, p))
            return false;
        partStart = p + 1;
    }
    if (isDotPart(partStart, end))
        return false;
    return true;
}

// The path without its trailing "\" characters.
QStringView configPath_WithoutTrailing(const QString &path)
{
    qsizetype n = path.size();
    while (n > 0 && path.at(n - 1) == QLatin1Char('\\'))
        --n;
    return QStringView(path).left(n);
}

} // namespace

QString ConfigPath_Normalize(const QString &path)
{
    if (path.isEmpty() || configPath_IsNormal(path))
        return path;
    QString p = path;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const bool trailing = p.endsWith(QLatin1Char('\\'));
    QString root;
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':')) {
        root = p.left(2) + QLatin1Char('\\');
        p = p.mid(2);
    } else if (p.startsWith(QLatin1Char('\\'))) {
        root = QStringLiteral("\\");
    }
    QStringList kept;
    for (const QString &part : p.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!kept.isEmpty() && kept.last() != QLatin1String(".."))
                kept.removeLast();
            else if (root.isEmpty())
                kept.append(part);
            continue;
        }
        kept.append(part);
    }
    QString result = root + kept.join(QLatin1Char('\\'));
    if (trailing && !result.endsWith(QLatin1Char('\\')))
        result += QLatin1Char('\\');
    return result;
}

bool ConfigPath_IsWithin(const QString &path, const QString &folder)
{
    return ConfigPath_IsWithin(path, folder, ConfigPath_UnderTest());
}

bool ConfigPath_IsWithin(const QString &path, const QString &folder, const ConfigPath_UnderTest &isUnder)
{
    if (folder.trimmed().isEmpty() || path.trimmed().isEmpty())
        return false;
    const QString p = ConfigPath_Normalize(path.trimmed());
    // A relative path is never taken as inside.
    if (!(p.size() >= 3 && p.at(1) == QLatin1Char(':')) && !p.startsWith(QLatin1Char('\\')))
        return false;
    // Also refuses a path that leaves the folder through a link on the host.
    return isUnder ? isUnder(p, folder) : Path_IsUnderFolder(p, folder);
}

namespace {

// Letter case is ignored one character at a time: texts of different
// lengths never compare equal, and most pairs differ in length. Texts that
// differ only in the case of ASCII letters are equal without the full
// compare, which is needed only where characters outside ASCII differ.
bool configPath_SameNormal(QStringView va, QStringView vb)
{
    if (va.size() != vb.size())
        return false;
    bool outsideAscii = false;
    for (qsizetype i = va.size(); i-- > 0;) {
        const char16_t x = va.at(i).unicode(), y = vb.at(i).unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80) {
            outsideAscii = true;
            continue;
        }
        const char16_t lx = x >= u'A' && x <= u'Z' ? char16_t(x + 32) : x;
        const char16_t ly = y >= u'A' && y <= u'Z' ? char16_t(y + 32) : y;
        if (lx != ly)
            return false;
    }
    return !outsideAscii || va.compare(vb, Qt::CaseInsensitive) == 0;
}

} // namespace

bool ConfigPath_IsSame(const QString &path1, const QString &path2)
{
    const QString a = ConfigPath_Normalize(path1.trimmed());
    const QString b = ConfigPath_Normalize(path2.trimmed());
    return configPath_SameNormal(configPath_WithoutTrailing(a), configPath_WithoutTrailing(b));
}

ConfigPath_Prepared::ConfigPath_Prepared(const QString &path)
    : m_normal(ConfigPath_Normalize(path.trimmed()))
    , m_size(configPath_WithoutTrailing(m_normal).size())
{
}

bool ConfigPath_Prepared::IsSame(const ConfigPath_Prepared &other) const
{
    return configPath_SameNormal(QStringView(m_normal).left(m_size), QStringView(other.m_normal).left(other.m_size));
}

QString InstallSubfolder_Sanitize(const QString &subfolder)
{
    QString p = subfolder.trimmed();
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':'))
        p = p.mid(2);
    QString result;
    for (const QString &part : p.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        const QString t = part.trimmed();
        if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String(".."))
            continue;
        result += t + QLatin1Char('\\');
    }
    return result;
}
