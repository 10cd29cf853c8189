/*
 * Finds the prefix's special folders by scanning Wine's registry files as text. Each folder getter
 * asks FolderFromRegistry, which reads the value through WineRegistryFile_String_Get and accepts
 * it only when it looks like a full drive path; an empty answer selects the built-in default.
 * Nothing is cached, so a lookup opens the file anew and sees what is on disk at that moment. Key
 * lines and quoted strings both pass through Unescape before they are compared or returned.
 */
#include "platform/ShellFolders.h"

#include "platform/Drives.h"

#include <QDir>
#include <QFile>

namespace {

// Undoes the escapes of a Wine registry string (\\ \" \n \r \t \0 \xHHHH).
QString Unescape(QStringView text)
{
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            r += c;
            continue;
        }
        const QChar n = text.at(++i);
        switch (n.unicode()) {
        case u'n': r += QLatin1Char('\n'); break;
        case u'r': r += QLatin1Char('\r'); break;
        case u't': r += QLatin1Char('\t'); break;
        case u'0': r += QChar(0); break;
        case u'x': {
            uint v = 0;
            int digits = 0;
            // Takes up to four hex digits and stops at the first other character: "\x41" gives 4 *
            // 16 + 1 = 65, the letter A. With no digit at all the result is character 0.
            while (digits < 4 && i + 1 < text.size()) {
                const int h = QChar(text.at(i + 1)).digitValue() >= 0 ? text.at(i + 1).digitValue()
                              : (text.at(i + 1).toLower() >= QLatin1Char('a') && text.at(i + 1).toLower() <= QLatin1Char('f'))
                                  ? text.at(i + 1).toLower().unicode() - u'a' + 10
                                  : -1;
                if (h < 0)
                    break;
                v = v * 16 + uint(h);
                ++i;
                ++digits;
            }
            r += QChar(char16_t(v));
            break;
        }
        // Covers "\\" and "\"", and drops the backslash before a character that has no escape of
        // its own.
        default: r += n; break;
        }
    }
    return r;
}

// Reads a quoted string starting at text[pos] == '"'; pos ends after the closing quote.
bool ReadQuoted(const QString &text, qsizetype &pos, QString &out)
{
    if (pos >= text.size() || text.at(pos) != QLatin1Char('"'))
        return false;
    const qsizetype start = ++pos;
    while (pos < text.size()) {
        // Steps over the escaped character too, so that "\"" does not end the string. After a
        // trailing backslash pos may pass the end of the text, which the size check below catches
        // as an unclosed string.
        if (text.at(pos) == QLatin1Char('\\'))
            pos += 2;
        else if (text.at(pos) == QLatin1Char('"'))
            break;
        else
            ++pos;
    }
    if (pos >= text.size())
        return false;
    out = Unescape(QStringView(text).mid(start, pos - start));
    ++pos;
    return true;
}

QString WithBackslash(QString p)
{
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('\\')))
        p += QLatin1Char('\\');
    return p;
}

// A registry value that names a folder of the prefix: "X:\..." without variables.
QString FolderFromRegistry(const QString &file, const QString &key, const QString &value)
{
    QString v;
    if (!WineRegistryFile_String_Get(file, key, value, v))
        return QString();
    v = v.trimmed();
    // Variables are not expanded here, so a value such as "%USERPROFILE%\Documents" is refused and
    // the caller uses its default.
    if (v.size() < 2 || v.at(1) != QLatin1Char(':') || !v.at(0).isLetter() || v.contains(QLatin1Char('%')))
        return QString();
    if (v.size() == 2)
        v += QLatin1Char('\\');
    return WithBackslash(v);
}

// Written with single separators, because key lines are compared after their doubled backslashes
// are undone.
const QString ShellFoldersKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");

} // namespace

// The home folder's name is the last resort, when neither USER nor LOGNAME is set.
QString WineUserName_Get()
{
    QString u = qEnvironmentVariable("USER");
    if (u.isEmpty())
        u = qEnvironmentVariable("LOGNAME");
    if (u.isEmpty())
        u = QDir::home().dirName();
    return u;
}

// Scans line by line and stops at the first match; value is left untouched on failure.
bool WineRegistryFile_String_Get(const QString &fileName, const QString &key, const QString &valueName,
                                 QString &value)
{
    QFile f(WinePrefix_HostPath_Get() + QLatin1Char('/') + fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString wantedKey = key.toLower();
    const QString wantedValue = valueName.toLower();
    bool inKey = false;
    while (!f.atEnd()) {
        QString line = QString::fromUtf8(f.readLine());
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('['))) {
            // The last bracket is taken, since a key name may itself contain "]" and Wine writes a
            // timestamp after the closing one.
            const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
            if (close < 0) {
                inKey = false;
                continue;
            }
            // For "[Software\\Wine] 123" close is 15, so the 14 characters between the brackets
            // are taken and unescaped to "Software\Wine".
            const QString k = Unescape(QStringView(line).mid(1, close - 1));
            inKey = k.toLower() == wantedKey;
            continue;
        }
        // Passes over lines that do not open with a quoted name, among them "@", the key's default
        // value.
        if (!inKey || !line.startsWith(QLatin1Char('"')))
            continue;
        qsizetype pos = 0;
        QString name;
        if (!ReadQuoted(line, pos, name) || name.toLower() != wantedValue)
            continue;
        if (pos >= line.size() || line.at(pos) != QLatin1Char('='))
            continue;
        ++pos;
        // An expandable string carries this seven-character prefix before its quote. It is
        // returned like a plain one, with its variables still in it.
        if (QStringView(line).mid(pos).startsWith(QLatin1String("str(2):")))
            pos += 7;
        QString v;
        // Other types, such as dword, have no quote at this place, so the line is passed over and
        // the scan goes on.
        if (!ReadQuoted(line, pos, v))
            continue;
        value = v;
        return true;
    }
    return false;
}

QString SpecialFolder_CommonAppData_Get()
{
    const QString r = FolderFromRegistry(QStringLiteral("system.reg"), ShellFoldersKey, QStringLiteral("Common AppData"));
    return r.isEmpty() ? QStringLiteral("C:\\ProgramData\\") : r;
}

QString SpecialFolder_AppData_Get()
{
    const QString r = FolderFromRegistry(QStringLiteral("user.reg"), ShellFoldersKey, QStringLiteral("AppData"));
    // The user name is looked up only when the registry gave no usable folder.
    return r.isEmpty() ? QStringLiteral("C:\\users\\") + WineUserName_Get() + QStringLiteral("\\AppData\\Roaming\\") : r;
}

QString SpecialFolder_Personal_Get()
{
    const QString r = FolderFromRegistry(QStringLiteral("user.reg"), ShellFoldersKey, QStringLiteral("Personal"));
    return r.isEmpty() ? QStringLiteral("C:\\users\\") + WineUserName_Get() + QStringLiteral("\\Documents\\") : r;
}

QString SpecialFolder_Windows_Get()
{
    const QString r = FolderFromRegistry(QStringLiteral("system.reg"),
                                         QStringLiteral("Software\\Microsoft\\Windows NT\\CurrentVersion"),
                                         QStringLiteral("SystemRoot"));
    return r.isEmpty() ? QStringLiteral("C:\\windows\\") : r;
}

QString SpecialFolder_ProgramPath_Get(int folderId)
{
    switch (folderId) {
    case SpecialFolder_Personal: return SpecialFolder_Personal_Get();
    case SpecialFolder_AppData: return SpecialFolder_AppData_Get();
    case SpecialFolder_CommonAppData: return SpecialFolder_CommonAppData_Get();
    case SpecialFolder_Windows: return SpecialFolder_Windows_Get();
    default: return QString();
    }
}
