/*
 * Launches host and Windows programs as detached processes and finds or watches them afterwards
 * through signal 0 and the /proc file system. A Windows program must pass the Wine check first;
 * its path then becomes the first argument of the launcher. Both starters hand back a bare process
 * id, and the waiting loop polls that id, since no QProcess object stays behind to report the end.
 * Nothing is kept between calls; a failed start gives false and, if wanted, a text.
 */
#include "platform/Process.h"

#include "platform/Drives.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

// A quote only toggles the flag, so touching pieces join: a"b c"d gives the one element ab cd.
// Only the space separates (a tab stays in its element), a backslash has no special meaning, and
// an unclosed quote runs to the end.
QStringList CommandLine_Split(const QString &commandLine)
{
    QStringList out;
    QString current;
    bool inQuotes = false;
    // Tells an empty quoted element from no element: "" sets it while current is still empty, so
    // the empty argument is kept, and repeated blanks add nothing.
    bool have = false;
    for (const QChar c : commandLine) {
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            have = true;
        } else if (c == QLatin1Char(' ') && !inQuotes) {
            if (have)
                out.append(current);
            current.clear();
            have = false;
        } else {
            current.append(c);
            have = true;
        }
    }
    if (have)
        out.append(current);
    return out;
}

bool Process_StartDetached(const QString &program, const QStringList &arguments, const QString &workingFolder,
                           qint64 *pid, QString *error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    // A detached program that reads its input gets end of file at once instead of sharing ours.
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 id = 0;
    if (!process.startDetached(&id)) {
        if (error)
            *error = QStringLiteral("\"%1\" could not be started: %2").arg(program, process.errorString());
        return false;
    }
    if (pid)
        *pid = id;
    return true;
}

bool Process_IsRunning(qint64 pid)
{
    // kill gives 0 and negative ids a meaning of their own (process groups), so they must not
    // reach it.
    if (pid <= 0)
        return false;
    // Signal 0 delivers nothing and only checks the id. Other errors, such as EPERM for another
    // user's process, still mean that it exists.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        // The name stands in parentheses and may itself hold blanks or ")", so the state letter is
        // sought from the last one: in "12 (a) b) Z 1" that is index 8, and index 10 is Z.
        const qsizetype close = line.lastIndexOf(')');
        if (close >= 0 && close + 2 < line.size() && (line.at(close + 2) == 'Z' || line.at(close + 2) == 'X'))
            return false;
    }
    // When the stat file cannot be opened or has no state letter, the answer of kill stands.
    return true;
}

// Polls every 10 ms. The process is looked at before the clock, so a time-out of 0 makes exactly
// one check.
bool Process_WaitForExit(qint64 pid, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (Process_IsRunning(pid)) {
        if (timeoutMs >= 0 && timer.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(10);
    }
    return true;
}

QString Wine_Program_Get()
{
    const QString wine = qEnvironmentVariable("WINE");
    return wine.isEmpty() ? QStringLiteral("wine") : wine;
}

bool Wine_IsAvailable(QString *message)
{
    // The variable is read here itself because the message differs between an unset WINE and one
    // that names a wrong program.
    const QString named = qEnvironmentVariable("WINE");
    const QString program = named.isEmpty() ? QStringLiteral("wine") : named;
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        if (info.isFile() && info.isExecutable())
            return true;
    } else if (!QStandardPaths::findExecutable(program).isEmpty()) {
        return true;
    }
    if (message)
        *message =
            named.isEmpty()
                ? QStringLiteral(
                      "Wine was not found. Windows programs (the simulator and the A.I. traffic tools) "
                      "are started through Wine: install it so that \"wine\" is on the PATH, or "
                      "name the Wine program in the environment variable WINE.")
                : QStringLiteral(
                      "Wine was not found: the environment variable WINE names \"%1\", which is not "
                      "a program that can be run. Name the Wine program in WINE, or clear WINE to "
                      "use \"wine\" on the PATH.")
                      .arg(named);
    return false;
}

bool Program_IsWindowsProgram(const QString &fileName)
{
    static const char *const exts[] = {".exe", ".com", ".bat", ".cmd", ".msi"};
    for (const char *e : exts)
        if (fileName.endsWith(QLatin1String(e), Qt::CaseInsensitive))
            return true;
    return false;
}

bool WindowsProgram_StartDetached(const QString &programPath, const QStringList &arguments,
                                  const QString &workingFolder, qint64 *pid, QString *error)
{
    // A working folder that has no host folder behind it is dropped without an error; the program
    // then starts in our own folder.
    QString hostWork;
    if (!workingFolder.isEmpty()) {
        hostWork = HostPath_FromProgramPath(workingFolder);
        if (!hostWork.isEmpty() && !QFileInfo(hostWork).isDir())
            hostWork.clear();
    }
    if (!Wine_IsAvailable(error))
        return false;
    QProcess process;
    process.setProgram(Wine_Program_Get());
    process.setArguments(QStringList{programPath} + arguments);
    if (!hostWork.isEmpty())
        process.setWorkingDirectory(hostWork);
    process.setStandardInputFile(QProcess::nullDevice());
    // setProcessEnvironment replaces the whole inherited environment, so the copy of ours is
    // needed to keep PATH and the rest. A WINEPREFIX already set is overridden.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), WinePrefix_HostPath_Get());
    process.setProcessEnvironment(env);
    qint64 id = 0;
    if (!process.startDetached(&id)) {
        if (error)
            *error = QStringLiteral("\"%1\" could not be started: %2").arg(programPath, process.errorString());
        return false;
    }
    if (pid)
        *pid = id;
    return true;
}

QList<qint64> Processes_FindByExeName(const QString &exeName)
{
    QList<qint64> found;
    if (exeName.isEmpty())
        return found;
    const QString wanted = exeName.toLower();
    const uid_t me = ::getuid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        // /proc also holds folders that are no processes; only the names that are numbers count.
        if (!ok)
            continue;
        const QString base = QStringLiteral("/proc/") + entry;
        struct stat st {};
        // A process that ended since the listing fails here and is skipped.
        if (::stat(QFile::encodeName(base).constData(), &st) != 0 || st.st_uid != me)
            continue;
        bool match = false;
        QFile comm(base + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly)) {
            const QString name = QString::fromUtf8(comm.readAll()).trimmed().toLower();
            // The kernel keeps 15 characters of the name.
            match = !name.isEmpty() && (name == wanted || (name.size() == 15 && wanted.startsWith(name)));
        }
        // The arguments in cmdline are separated by zero bytes; the first is argv[0], and
        // C:\Sim\Tool.exe is compared as tool.exe.
        if (!match) {
            QFile cmd(base + QStringLiteral("/cmdline"));
            if (cmd.open(QIODevice::ReadOnly)) {
                const QByteArray raw = cmd.readAll();
                QString argv0 = QString::fromUtf8(raw.left(raw.indexOf('\0') < 0 ? raw.size() : raw.indexOf('\0')));
                const qsizetype cut = std::max(argv0.lastIndexOf(QLatin1Char('/')), argv0.lastIndexOf(QLatin1Char('\\')));
                argv0 = argv0.mid(cut + 1).toLower();
                match = argv0 == wanted;
            }
        }
        if (match && pid != ::getpid() && Process_IsRunning(pid))
            found.append(pid);
    }
    return found;
}
