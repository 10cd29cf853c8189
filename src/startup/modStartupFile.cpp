#include "startup/modStartupFile.h"

#include "common/modFileOps.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "platform/Drives.h"
#include "platform/TextFile.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

const QString Section = QStringLiteral("STARTUP");
const QString Key = QStringLiteral("FileToInstall");

// Why the file named on the command line cannot be an add-on, judged from
// its kind and size without opening it (a named pipe would block the
// reader); "" for a file that may be one.
QString commandLineFile_Refusal(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(HostPath_FromProgramPath(path)).constData(), &st) != 0)
        return QString();
    QString why;
    if (S_ISDIR(st.st_mode))
        why = QStringLiteral("it is a folder");
    else if (!S_ISREG(st.st_mode))
        why = QStringLiteral("it is a device, a pipe or another special file");
    else if (st.st_size == 0)
        why = QStringLiteral("it is empty");
    else
        return QString();
    return QLatin1Char('\'') + path + QStringLiteral("' cannot be installed: ") + why +
           QStringLiteral(", not an addon file.");
}

} // namespace

QString Path_StartupFile_Get()
{
    return Path_ProgramFolder_Get() + QStringLiteral("Startup.txt");
}

void CommandLine_File_Get(const QString &commandLine)
{
    const QString word = QStringLiteral("-file");
    const qsizetype at = commandLine.indexOf(word, 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    QString path = commandLine.mid(at + word.size() + 1);
    if (path.isEmpty())
        return;
    path.remove(QLatin1Char('"'));
    // No Windows name holds a control character.
    for (const QChar c : path) {
        if (c.unicode() < 32) {
            CommandLineFileToInstall.clear();
            return;
        }
    }
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
    if (!driveLetter.match(path).hasMatch())
        path = ProgramPath_FromHostPath(QDir::current().absoluteFilePath(path));
    CommandLineFileToInstall = Path_LongName_Get(path);
    // Only a file with content can be an add-on: anything else is told and
    // not handed on.
    const QString refusal =
        CommandLineFileToInstall.isEmpty() ? QString() : commandLineFile_Refusal(CommandLineFileToInstall);
    if (!refusal.isEmpty()) {
        CommandLineFileToInstall.clear();
        MsgBox(refusal, vbExclamation);
    }
}

void StartupFile_FileToInstall_Save(const QString &path)
{
    if (path.isEmpty())
        return;
    TextFileFormat format;
    format.encoding = TextFileFormat::Utf8;
    format.lineEnd = QStringLiteral("\r\n");
    TextFile_WriteLines(Path_StartupFile_Get(), {QLatin1Char('[') + Section + QLatin1Char(']'), Key + QLatin1Char('=') + path},
                        format);
}

QString StartupFile_FileToInstall_Get()
{
    QStringList lines;
    if (!INI_File_ReadToArray(Path_StartupFile_Get(), lines))
        return QString();
    QString raw;
    if (!INI_Array_GetKeyValue(lines, Section, Key, true, raw))
        return QString();
    return raw;
}

void StartupFile_Delete()
{
    File_Remove(Path_StartupFile_Get());
}
