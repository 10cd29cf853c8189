/*
 * Exercises the routines that start programs, find windows, fill the clipboard and show results,
 * mostly against real processes and widgets. Small shell scripts stand in for the programs: each
 * writes what it received to a file under the fixture's root folder, and the test reads that file
 * back. Much of what is touched is shared by the whole process, such as HourglassCount,
 * TempFolder, the WINE and PATH variables and the installed help and results handlers. A test that
 * changes one of these therefore sets a known start value or puts the old one back before it ends.
 */
#include "common/modRunners.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Process.h"
#include "platform/Shell.h"
#include "startup/modGlobals_App.h"
#include "support/RecordingStatusService.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>

namespace tarvo_test_Runners {

namespace {

using Fx = WinePrefixFixture;

// Waits for a file a detached stub writes (generously: CI machines can be
// very busy).
QByteArray waitForFile(const QString &hostPath)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000) {
        QFile f(hostPath);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray b = f.readAll();
            // The scripts print END last, so a file without it is still being written and is read
            // again on the next round. Returning it early would give the caller half a result.
            if (b.endsWith("END\n"))
                return b;
        }
        QThread::msleep(20);
    }
    // A file that never gets finished yields an empty array, which makes the caller's comparison
    // fail instead of hanging the run.
    return QByteArray();
}

// Puts the shebang line in front of the body, so callers pass only the commands. Returns false
// when either the writing or the permission change fails, and callers assert on that.
bool writeScript(const QString &hostPath, const QByteArray &body)
{
    if (!Fx::writeHostFile(hostPath, "#!/bin/sh\n" + body))
        return false;
    // The owner's execute bit is what lets the script be started as a program at all.
    return QFile::setPermissions(hostPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(Hourglass, NestingCountKeepsTheHourglassUntilTheLastRelease)
{
    RecordingStatusService status;
    // The count is a global that an earlier test may have left above zero, so it is set before the
    // first call.
    HourglassCount = 0;
    // Both 11 and 13 raise the count and 0 lowers it: it goes 0, 1, 2 and then back to 1, so the
    // busy state must still be on after the first release.
    MousePointer_Set(11);
    MousePointer_Set(13);
    MousePointer_Set(0);
    EXPECT_EQ(HourglassCount, 1);
    EXPECT_TRUE(status.busy);
    MousePointer_Set(0);
    EXPECT_EQ(HourglassCount, 0);
    EXPECT_FALSE(status.busy);
    // A release too many stops at 0. If it went to -1, the next request would only bring the count
    // back to 0.
    MousePointer_Set(0);
    EXPECT_EQ(HourglassCount, 0);
    MousePointer_Set(11);
    MousePointer_Set(1); // shown directly, count unchanged
    EXPECT_EQ(HourglassCount, 1);
    MousePointer_Set(0);
    EXPECT_EQ(HourglassCount, 0);
}

TEST(CommandLineSplit, QuotedPartsAreOneArgument)
{
    // A quote only switches whether spaces separate, so d"e f" joins into one argument, de f. Runs
    // of spaces outside quotes add nothing, but an empty pair of quotes is an argument of its own.
    EXPECT_EQ(CommandLine_Split(QStringLiteral("  /a \"b c\"  d\"e f\" \"\"")),
              (QStringList{"/a", "b c", "de f", ""}));
    EXPECT_TRUE(CommandLine_Split(QString()).isEmpty());
}

// The tests built on this class use the fx member of WinePrefixTest, which supplies the root,
// prefix and program folders.
class RunnersTest : public WinePrefixTest {};

TEST_F(RunnersTest, RunAndWaitPassesAnArgumentListAndTheProgramsFolder)
{
    const QString tools = QStringLiteral("C:\\My Tools\\");
    const QString out = fx.rootHostPath() + "/out.txt";
    // The script prints its working folder and then each argument in brackets on its own line, so
    // the borders between arguments can be seen in the output.
    ASSERT_TRUE(writeScript(Fx::hostPath(tools) + "tool.sh",
                            "{ pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; echo END; } > '" + out.toUtf8() + "'\n"));
    // Starts as true so that the check below proves the call really wrote to it.
    bool timedOut = true;
    EXPECT_TRUE(Program_RunAndWait(tools + "tool.sh", QStringLiteral("/x \"two words\" $HOME;rm"), 30000, &timedOut));
    EXPECT_FALSE(timedOut);
    // The text $HOME;rm arrives unchanged as one argument, which shows that no shell expanded or
    // split it. The folder loses its last character because pwd prints no closing slash.
    EXPECT_EQ(waitForFile(out), Fx::hostPath(tools).chopped(1).toUtf8() + "\n[/x]\n[two words]\n[$HOME;rm]\nEND\n");

    // A missing program and an empty path both return false, in contrast to a time-out, which
    // returns true.
    EXPECT_FALSE(Program_RunAndWait(tools + "missing.sh", QString(), 1000));
    EXPECT_FALSE(Program_RunAndWait(QString(), QString(), 1000));
}

TEST_F(RunnersTest, ATimeOutIsReportedAndTheProgramKeepsRunning)
{
    const QString pidFile = fx.rootHostPath() + "/pid.txt";
    // The shell writes its own process id and then exec replaces it with sleep under the same id.
    // Without exec, the id in the file would be the shell's and sleep would be a separate child.
    ASSERT_TRUE(writeScript(Fx::hostPath("C:\\Tools\\slow.sh"),
                            "echo $$ > '" + pidFile.toUtf8() + "'\nexec sleep 30\n"));
    bool timedOut = false;
    // The wait ends after 300 ms while sleep has 30 seconds to go. The result is still true
    // because the program did start; only timedOut tells that it has not finished.
    EXPECT_TRUE(Program_RunAndWait("C:\\Tools\\slow.sh", QString(), 300, &timedOut));
    EXPECT_TRUE(timedOut);
    QFile f(pidFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const qint64 pid = f.readAll().trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(Process_IsRunning(pid));
    ::kill(pid_t(pid), SIGKILL);
    // Waits until the killed process is really gone, so that the test leaves nothing running.
    EXPECT_TRUE(Process_WaitForExit(pid, 5000));
}

TEST_F(RunnersTest, WindowsProgramsRunUnderWineWithThePrefix)
{
    const QString out = fx.rootHostPath() + "/wine.txt";
    const QString stub = fx.rootHostPath() + "/wine-stub";
    // The stub takes the place of Wine and records the prefix it was given, its working folder and
    // its arguments, so no Wine is needed on the machine.
    ASSERT_TRUE(writeScript(stub, "{ echo \"$WINEPREFIX\"; pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; echo END; } > '" +
                                      out.toUtf8() + "'\n"));
    qputenv("WINE", QFile::encodeName(stub));
    ASSERT_TRUE(Fx::writeFile("C:\\AI Tools\\tool.exe", "MZ"));
    // A Windows program that is not there is not handed to Wine.
    EXPECT_FALSE(Program_RunAndWait("C:\\AI Tools\\missing.exe", QString(), 1000));
    // The argument text starts with the program's own name. The expected output holds the full
    // Windows path once and then -c and the file, so that leading name must not be passed on as a
    // further argument.
    EXPECT_TRUE(Program_RunAndWait("C:\\AI Tools\\tool.exe", QStringLiteral("tool.exe -c \"C:\\My Plans\\x.txt\""),
                                   30000));
    qunsetenv("WINE");
    const QByteArray got = waitForFile(out);
    EXPECT_EQ(got, fx.prefixHostPath().toUtf8() + "\n" + Fx::hostPath("C:\\AI Tools\\").chopped(1).toUtf8() +
                                    "\n[C:\\AI Tools\\tool.exe]\n[-c]\n[C:\\My Plans\\x.txt]\nEND\n");

    // Wine that is not there: the reason names Wine and WINE, not the program.
    // A folder, or a file that may not be run, is no Wine either, named by
    // its path or found by its name on the PATH.
    const QString wineFolder = fx.rootHostPath() + "/wine-folder";
    ASSERT_TRUE(QDir().mkpath(wineFolder));
    const QString plainWine = fx.rootHostPath() + "/wine-plain";
    ASSERT_TRUE(Fx::writeHostFile(plainWine, "#!/bin/sh\nexit 0\n"));
    // Readable and writable but not executable: the file exists, yet it cannot serve as Wine.
    ASSERT_TRUE(QFile::setPermissions(plainWine, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QByteArray pathBefore = qgetenv("PATH");
    // With the root folder first on the PATH, the bare names wine-folder and wine-plain do lead to
    // existing entries, so their refusal comes from what they are and not from a failed search.
    qputenv("PATH", QFile::encodeName(fx.rootHostPath()) + ":" + pathBefore);
    for (const QString &wine :
         {fx.rootHostPath() + "/none/wine", QStringLiteral("no-such-wine-here"), wineFolder,
          QStringLiteral("wine-folder"), plainWine, QStringLiteral("wine-plain")}) {
        qputenv("WINE", QFile::encodeName(wine));
        QString error;
        EXPECT_FALSE(Program_Run("C:\\AI Tools\\tool.exe", {}, nullptr, &error));
        EXPECT_TRUE(error.startsWith("Wine was not found") && error.contains(wine)) << error.toStdString();
        EXPECT_TRUE(error.contains("WINE")) << error.toStdString();
        QString message;
        EXPECT_FALSE(Wine_IsAvailable(&message));
        // Both routines must give the same reason, so a check made beforehand tells the user what
        // a later start would say.
        EXPECT_EQ(message, error);
    }
    // A stub named without a folder is looked for on the PATH.
    qputenv("WINE", "wine-stub");
    // The same search that refused the folder and the plain file accepts the stub, because it has
    // its execute bit. PATH must still hold the root folder here, so it is restored only
    // afterwards.
    EXPECT_TRUE(Wine_IsAvailable());
    qputenv("PATH", pathBefore);
    qunsetenv("WINE");
}

TEST_F(RunnersTest, ProgramsUnpackedFromAddonsAreNeverRun)
{
    const QString ran = fx.rootHostPath() + "/ran.txt";
    const QByteArray body = "echo END > '" + ran.toUtf8() + "'\n";
    // TempFolder is a global used by other code too, so its value is kept and put back at the end.
    const QString saved = TempFolder;
    TempFolder = fx.programFolder() + "Temp\\";
    ASSERT_TRUE(writeScript(Fx::hostPath(TempFolder + "Addon\\setup.sh"), body));
    ASSERT_TRUE(Fx::writeFile(TempFolder + "Addon\\setup.exe", "MZ"));
    QString error;
    // The script exists and may be executed, so only its place below TempFolder can be the reason
    // for the refusal.
    EXPECT_FALSE(Program_Run(TempFolder + "Addon\\setup.sh", {}, nullptr, &error));
    EXPECT_TRUE(error.contains("add-on")) << error.toStdString();
    // Folder and file are spelled in another case than on disk: the comparison with TempFolder
    // must ignore case, as Windows paths do.
    EXPECT_FALSE(Program_Run(TempFolder + "ADDON\\Setup.EXE", {}));
    // The same program elsewhere runs.
    ASSERT_TRUE(writeScript(Fx::hostPath("C:\\Tools\\setup.sh"), body));
    EXPECT_TRUE(Program_RunAndWait("C:\\Tools\\setup.sh", QString(), 30000));
    TempFolder = saved;
    EXPECT_EQ(waitForFile(ran), QByteArray("END\n"));
}

TEST(ProcessFind, FindsThisUsersProcessesByExecutableName)
{
    QTemporaryDir dir;
    const QString fake = dir.filePath("Fsx.exe");
    // The link makes sleep run under the name Fsx.exe, so the search has to go by the name the
    // process was started with and not by the file behind the link.
    ASSERT_TRUE(QFile::link(QStringLiteral("/bin/sleep"), fake));
    qint64 pid = 0;
    ASSERT_TRUE(Process_StartDetached(fake, {"30"}, QString(), &pid));
    QElapsedTimer t;
    t.start();
    QList<qint64> found;
    // The id is known before the new process necessarily carries its new name, so the search is
    // repeated until it shows up.
    while (t.elapsed() < 30000 && !found.contains(pid)) {
        found = Processes_FindByExeName("fsx.EXE");
        QThread::msleep(20);
    }
    EXPECT_TRUE(found.contains(pid));
    EXPECT_TRUE(Processes_FindByExeName("nothing-like-this.exe").isEmpty());
    ::kill(pid_t(pid), SIGKILL);
    // The process must have ended before the last search, or it could still be listed.
    Process_WaitForExit(pid, 5000);
    EXPECT_FALSE(Processes_FindByExeName("fsx.exe").contains(pid));
}

TEST(WindowRoutines, ProgramWindowsAreFoundByTitleAndClass)
{
    QWidget w;
    w.setObjectName("frmToolWindow");
    w.setWindowTitle("Tarvo Test Window");
    QWidget *found = nullptr;
    // Without a title and a class there is nothing to look for, and the call fails.
    EXPECT_FALSE(Window_WaitFor(QString(), QString(), 1.0f, found));
    EXPECT_TRUE(Window_WaitFor(QString(), "Tarvo Test Window", 0.0f, found));
    EXPECT_EQ(found, &w);
    EXPECT_TRUE(Window_WaitFor("frmToolWindow", "Tarvo Test Window", 0.0f, found));
    // Title and class must both match when both are given. A miss also clears the pointer left by
    // the earlier hit, so callers cannot go on with an old window.
    EXPECT_FALSE(Window_WaitFor("frmOther", "Tarvo Test Window", 0.0f, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(Window_WaitFor(QString(), "No Such Window", 0.0f, found));

    // The widget has not been shown so far, so activating it has to make it visible as well.
    EXPECT_TRUE(Window_Activate(QString(), "Tarvo Test Window", QString()));
    EXPECT_TRUE(w.isVisible());
    Window_Close(&w);
    EXPECT_FALSE(w.isVisible());
    Window_Show(nullptr, 9); // no window: nothing happens
}

TEST(Clipboard, TextGoesToTheClipboardAndTheStatusBar)
{
    RecordingStatusService status;
    Clipboard_Text_Set("abc");
    EXPECT_EQ(status.primary, "'abc' copied to clipboard.");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc");
    Clipboard_Lines_Set({"a", "b"});
    // Every line gets a CR LF, the last one too.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\r\nb\r\n");
}

TEST(PictureRatio, ClampedByMode)
{
    struct Case {
        int w, h, mode;
        bool noLimit;
        double ratio;
    } cases[] = {{800, 600, 0, false, 4.0 / 3.0}, {100, 600, 0, false, 1.0}, {100, 0, 1, false, 0.75},
                 {100, 0, 0, false, 4.0 / 3.0},   {100, 0, 2, false, 0.0},   {3000, 600, 0, false, 2.0},
                 {3000, 600, 0, true, 5.0},       {-600, 800, 1, false, 0.75}, {100, 800, 1, false, 0.5},
                 {100, 800, 3, false, 0.125}};
    // Ratios worked out by hand: in mode 0, 100/600 is about 0.17 and is raised to 1.0, while
    // 3000/600 is 5 and is cut to 2.0 unless noLimit is set. In mode 1, 100/800 is 0.125 and is
    // raised to 0.5, but mode 3 leaves it alone. With a height of 0 the answer is a fixed value
    // for the mode.
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Picture_AspectRatio_Get(c.w, c.h, c.mode, c.noLimit), c.ratio)
            << c.w << "x" << c.h << " mode " << c.mode;
}

TEST(WebAddresses, OnlyWebAddressesAreOpened)
{
    EXPECT_EQ(Shell_Url_Normalize("  https://example.org/tarvo  "), "https://example.org/tarvo");
    EXPECT_EQ(Shell_Url_Normalize("www.example.org"), "http://www.example.org");
    EXPECT_EQ(Shell_Url_Normalize("mailto:support@example.org"), "mailto:support@example.org");
    QString empty;
    EXPECT_FALSE(Url_Open(nullptr, empty));
    // The Windows path is the tricky one, since its drive letter and colon have the shape of a
    // scheme. All of these must normalize to an empty text, and opening them must fail.
    for (const char *refused : {"file:///bin/sh", "C:\\windows\\notepad.exe", "javascript:alert(1)", "/etc/passwd",
                                "   "}) {
        EXPECT_TRUE(Shell_Url_Normalize(QLatin1String(refused)).isEmpty()) << refused;
        QString a = QLatin1String(refused);
        EXPECT_FALSE(Url_Open(nullptr, a)) << refused;
    }
}

// Records requests in the order they arrive; -1 marks the contents page, so one list covers both
// kinds of call.
class FakeHelp : public IHelpService {
public:
    QList<int> shown;
    void showContents() override { shown.append(-1); }
    void showTopic(int topicId) override { shown.append(topicId); }
};

TEST(HelpAndFonts, HelpGoesToTheInstalledWindowAndFontsAreChecked)
{
    HelpTopic_Show(5000); // nothing installed: nothing happens
    FakeHelp help;
    IHelpService *before = HelpService_Install(&help);
    HelpTopic_Show(4000);
    HelpContents_Show();
    // The earlier service goes back in before help is destroyed, so no pointer to a dead object
    // stays installed.
    HelpService_Install(before);
    EXPECT_EQ(help.shown, (QList<int>{4000, -1}));

    QString name = "   ";
    EXPECT_FALSE(FontName_Validate(name, "Fallback Sans"));
    EXPECT_EQ(name, "Fallback Sans");
    name = "No Such Font Family 123";
    EXPECT_FALSE(FontName_Validate(name, "Fallback Sans"));
    EXPECT_EQ(name, "Fallback Sans");
    const QStringList families = QFontDatabase::families();
    if (!families.isEmpty()) {
        // Spaces around a name are dropped and its case does not matter for the match, but the
        // caller's spelling is kept and not replaced by the family's own. The check needs at least
        // one installed font.
        name = "  " + families.first().toUpper() + " ";
        EXPECT_TRUE(FontName_Validate(name, "Fallback Sans"));
        EXPECT_EQ(name, families.first().toUpper());
    }
}

TEST(ResultsWindow, CaptionDefaultAndCheckBoxState)
{
    RecordingStatusService status;
    EXPECT_FALSE(ProcessResults_Show("Install", QStringList{"one"}, false, false, true)); // no window installed
    QString caption;
    QList<QStringList> shown;
    QStringList categories;
    // The handler captures local variables by reference, so it must be removed again before the
    // test returns.
    ProcessResults_Install([&](const QString &title, const QList<QStringList> &messages, bool, bool, bool,
                               const QString &, const QStringList &names) {
        caption = title;
        shown = messages;
        categories = names;
        return true; // "Show this report" ticked
    });
    EXPECT_TRUE(ProcessResults_Show("  ", QStringList{"a", "b"}, false, false, true));
    EXPECT_EQ(caption, "Results");
    EXPECT_EQ(shown, (QList<QStringList>{QStringList{"a", "b"}}));
    EXPECT_TRUE(categories.isEmpty());
    // The handler returns true here as well, but the fifth argument is false and the result is
    // false. In the call before, that argument was true and the ticked state came through.
    EXPECT_FALSE(ProcessResults_Show("Removal", {{"x"}, {"y"}}, false, false, false, "Not Processed",
                                     {"Processed", "Not Processed"}));
    EXPECT_EQ(categories, (QStringList{"Processed", "Not Processed"}));
    EXPECT_EQ(caption, "Removal");
    EXPECT_EQ(status.primary, QString()); // the status text is cleared afterwards
    ProcessResults_Install(nullptr);
}

TEST_F(RunnersTest, LogLinesAreAppended)
{
    const QString log = fx.programFolder() + "TEST.LOG";
    ASSERT_TRUE(Fx::makeFolder(fx.programFolder()));
    LogFile_Line_Append(log, "first \u00E9");
    LogFile_Line_Append(log, "second");
    const QList<QByteArray> lines = Fx::readFile(log).split('\n');
    // Two lines, each closed by CR LF, split at the line feed into three pieces, the last one
    // empty. The carriage return stays at the end of each line.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).endsWith(" - first \xC3\xA9\r"));
    EXPECT_TRUE(lines.at(1).endsWith(" - second\r"));
    LogFile_Line_Append("Q:\\nowhere\\x.log", "ignored"); // errors are ignored
}

} // namespace

} // namespace tarvo_test_Runners
