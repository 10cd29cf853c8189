#include "platform/DesktopEntry.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QString g_folder;

// The format's escapes for string values: \s is not needed inside a value,
// but backslashes, line breaks and tabs are.
QString escapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString entryPath(const QString &fileName)
{
    return DesktopEntry_Folder_Get() + QLatin1Char('/') + fileName;
}

} // namespace

QString DesktopEntry_Folder_Get()
{
    if (!g_folder.isEmpty())
        return g_folder;
    if (QStandardPaths::isTestModeEnabled()) {
        // Tests never touch the user's own applications folder.
        static QTemporaryDir testFolder;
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
    for (const QString &arg : entry.arguments)
        exec += QLatin1Char(' ') + arg;
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.0\n");
    text += QStringLiteral("Name=") + escapeValue(entry.name) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + escapeValue(exec) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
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
    const QString path = entryPath(fileName);
    const QByteArray bytes = DesktopEntry_Text(entry).toUtf8();
    // Every start registers the entry: one already as wanted is not written
    // again (a synced write costs the start tens of milliseconds).
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.size() == bytes.size() && current.readAll() == bytes)
        return true;
    return TextFile_WriteBytesHost(path, bytes, error);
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
