#pragma once

#include <QString>
#include <QStringList>

// Starting outside programs. Programs are started with an argument list,
// never through a shell command line, and detached: they outlive the program
// and a time-out never kills them. Windows programs run under Wine ("wine",
// or the program the WINE environment variable names) with WINEPREFIX set to
// the prefix of the drive map.

// Splits an argument text at blanks; a double-quoted part is one element
// without its quotes ("a \"b c\" d" -> a, b c, d).
QStringList CommandLine_Split(const QString &commandLine);

// Starts a host program detached. workingFolder is a host folder ("" keeps
// ours). pid receives the process id. error receives a reason on failure.
bool Process_StartDetached(const QString &program, const QStringList &arguments, const QString &workingFolder,
                           qint64 *pid = nullptr, QString *error = nullptr);

// Waits until the process ends or the time-out passes (ms; negative waits
// without limit). True when it ended.
bool Process_WaitForExit(qint64 pid, int timeoutMs);

// True while a process with that id exists (and is not a zombie).
bool Process_IsRunning(qint64 pid);

// The Wine launcher: $WINE, else "wine".
QString Wine_Program_Get();

// The one check before a Windows program is started: True when the Wine
// launcher can be run (the program WINE names, as a path or a name on the
// PATH; else "wine" on the PATH). False, with a message for the user that
// says Wine is missing and how to name it, when not.
bool Wine_IsAvailable(QString *message = nullptr);

// True when the file name marks a Windows program (.exe, .com, .bat, .cmd, .msi).
bool Program_IsWindowsProgram(const QString &fileName);

// Starts a Windows program (a program path) under Wine with WINEPREFIX set;
// the working folder is the host folder behind workingFolder (a program path).
// Without Wine (Wine_IsAvailable) nothing is started and error says so.
bool WindowsProgram_StartDetached(const QString &programPath, const QStringList &arguments,
                                  const QString &workingFolder, qint64 *pid = nullptr, QString *error = nullptr);

// Ids of this user's processes that run an executable of that name: the
// process name (/proc/<pid>/comm, cut to 15 characters by the kernel) or the
// last part of argv[0] ("/" or "\" separated), letter case ignored. Wine names
// its processes after the .exe.
QList<qint64> Processes_FindByExeName(const QString &exeName);
