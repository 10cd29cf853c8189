/*
 * Writes, reads back and deletes desktop entry files and their icons. DesktopEntry_Write and
 * DesktopEntry_Icon_Write make the folder, then write through writeUnlessSame, which leaves an
 * identical file alone. An Exec value carries two layers, argument quoting first and string
 * escapes over it, and DesktopEntry_Program takes them off in the reverse order. The folder kept
 * in g_folder applies to the entry functions but not to the icon ones.
 */
#include "platform/DesktopEntry.h"

#include "platform/TextEscape.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Empty means not set; a set folder wins even in test mode.
QString g_folder;

// The format's escapes for string values: \s is not needed inside a value,
// but backslashes, line breaks and tabs are.
QString escapeValue(const QString &value)
{
    return TextEscape_Backslash(value, u"\\\n\r\t");
}

// The inverse of escapeValue.
QString unescapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    // Goes pair by pair, so an escaped backslash uses up its partner: the text \\n gives a
    // backslash and the letter n, not a line break. A lone backslash at the end stays.
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        switch (value.at(++i).unicode()) {
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 's':
            out += QLatin1Char(' ');
            break;
        default:
            // Covers the escaped backslash itself; an unknown escape also loses its backslash and
            // keeps its character.
            out += value.at(i);
        }
    }
    return out;
}

// The first argument of an Exec value (string escapes already undone): a
// quoted argument loses its quotes and the backslashes before " ` $ and \.
QString execProgram(const QString &exec)
{
    QString out;
    qsizetype i = 0;
    // The value "/opt/my app/run" %f gives /opt/my app/run, because the closing quote ends the
    // argument. Without quotes the first space ends it.
    if (exec.startsWith(QLatin1Char('"'))) {
        for (i = 1; i < exec.size() && exec.at(i) != QLatin1Char('"'); ++i) {
            if (exec.at(i) == QLatin1Char('\\') && i + 1 < exec.size())
                ++i;
            out += exec.at(i);
        }
    } else {
        out = exec.section(QLatin1Char(' '), 0, 0);
    }
    // Undoes the doubling of % that DesktopEntry_QuoteArgument applies.
    return out.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QString entryPath(const QString &fileName)
{
    return DesktopEntry_Folder_Get() + QLatin1Char('/') + fileName;
}

QString iconPath(const QString &name, int size)
{
    // arg fills both places before the name is added, so a "%1" within name stays as it is. Size
    // 48 gives hicolor/48x48/apps/.
    return DesktopEntry_IconFolder_Get() + QStringLiteral("/hicolor/%1x%1/apps/").arg(size) + name +
           QStringLiteral(".png");
}

// Every start registers the entry and its icon: a file already as wanted is
// not written again (a synced write costs the start tens of milliseconds).
bool writeUnlessSame(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile current(path);
    // The size is compared first, so a file of another length is rejected without reading it.
    if (current.open(QIODevice::ReadOnly) && current.size() == bytes.size() && current.readAll() == bytes)
        return true;
    current.close();
    return TextFile_WriteBytesHost(path, bytes, error);
}

} // namespace

QString DesktopEntry_Folder_Get()
{
    if (!g_folder.isEmpty())
        return g_folder;
    if (QStandardPaths::isTestModeEnabled()) {
        // Tests never touch the user's own applications folder.
        static QTemporaryDir testFolder;
        // The directory object is static, so later calls in the process get the same folder, which
        // Qt removes at exit.
        return testFolder.path();
    }
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

void DesktopEntry_Folder_Set(const QString &hostFolder)
{
    g_folder = hostFolder.isEmpty() ? QString() : QDir::cleanPath(hostFolder);
}

QString DesktopEntry_QuoteArgument(const QString &argument)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        // The path /a$b becomes "/a\$b", and 100% becomes "100%%", since a single % would start a
        // field code.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

QString DesktopEntry_Text(const DesktopEntryInfo &entry)
{
    QString exec = DesktopEntry_QuoteArgument(entry.program);
    // Arguments go in as given: quoting would double the % of a code such as %f and turn it into
    // plain text. One that holds a space must therefore arrive already quoted.
    for (const QString &arg : entry.arguments)
        exec += QLatin1Char(' ') + arg;
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.0\n");
    text += QStringLiteral("Name=") + escapeValue(entry.name) + QLatin1Char('\n');
    // The desktop hides an entry whose TryExec is gone (a deleted build folder).
    text += QStringLiteral("TryExec=") + escapeValue(entry.program) + QLatin1Char('\n');
    // The string escapes go over the quoting, so the backslash put before a $ is itself doubled in
    // the file.
    text += QStringLiteral("Exec=") + escapeValue(exec) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    if (!entry.icon.isEmpty())
        text += QStringLiteral("Icon=") + escapeValue(entry.icon) + QLatin1Char('\n');
    if (!entry.mimeTypes.isEmpty())
        text += QStringLiteral("MimeType=") + entry.mimeTypes.join(QLatin1Char(';')) + QStringLiteral(";\n");
    if (entry.noDisplay)
        text += QStringLiteral("NoDisplay=true\n");
    return text;
}

bool DesktopEntry_Write(const QString &fileName, const DesktopEntryInfo &entry, QString *error)
{
    const QString folder = DesktopEntry_Folder_Get();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("The applications folder cannot be made.");
        return false;
    }
    return writeUnlessSame(entryPath(fileName), DesktopEntry_Text(entry).toUtf8(), error);
}

QString DesktopEntry_IconFolder_Get()
{
    if (QStandardPaths::isTestModeEnabled()) {
        static QTemporaryDir testFolder;
        return testFolder.path();
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/icons");
}

QString DesktopEntry_Icon_Write(const QString &name, int size, const QByteArray &png, QString *error)
{
    const QString path = iconPath(name, size);
    // The empty folder is tested before mkpath, since path would then begin with /hicolor at the
    // root of the file system.
    if (DesktopEntry_IconFolder_Get().isEmpty() || !QDir().mkpath(QFileInfo(path).path())) {
        if (error)
            *error = QStringLiteral("The icon folder cannot be made.");
        return QString();
    }
    return writeUnlessSame(path, png, error) ? path : QString();
}

bool DesktopEntry_Icon_Remove(const QString &name, int size)
{
    const QString path = iconPath(name, size);
    return QFileInfo(path).isFile() && QFile::remove(path);
}

bool DesktopEntry_Remove(const QString &fileName)
{
    const QString path = entryPath(fileName);
    if (!QFileInfo(path).isFile())
        return false;
    return QFile::remove(path);
}

bool DesktopEntry_Exists(const QString &fileName)
{
    return QFileInfo(entryPath(fileName)).isFile();
}

QString DesktopEntry_Program(const QString &fileName)
{
    QFile file(entryPath(fileName));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return QString();
    QString tryExec, exec;
    bool inMainGroup = false;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Another header switches reading off, so the Exec of a group such as [Desktop Action New]
        // does not replace the main one. Within the main group the last line of a key wins.
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.startsWith(QLatin1String("TryExec=")))
            tryExec = unescapeValue(line.mid(8).trimmed());
        else if (inMainGroup && line.startsWith(QLatin1String("Exec=")))
            exec = unescapeValue(line.mid(5).trimmed());
    }
    // TryExec holds a bare path, so only Exec needs its argument quoting removed.
    return !tryExec.isEmpty() ? tryExec : execProgram(exec);
}
