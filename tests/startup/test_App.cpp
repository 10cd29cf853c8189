/*
 * Checks the start-up helpers: starting the simulator through Wine, the yes/no prompts, opening
 * web addresses, the small screen warning and some text and number conversions. The fixture points
 * the WINE variable at a shell script that records how it was called, so tests compare that
 * record, or its absence, instead of running Wine. Boxes are answered from a script: a test plans
 * its answers first, makes the call, then looks at the count, title and prompt. The running probe,
 * URL opener, help service and column chooser are process-wide hooks, which tests set before the
 * call and hand back afterwards.
 */
#include "fixtures/WinePrefixFixture.h"
#include "common/modRunners.h"
#include "platform/Shell.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "support/ScriptedMsgBox.h"
#include "support/WineMissingScope.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace tarvo_test_App {

namespace {

using Fx = WinePrefixFixture;

class AppTest : public WinePrefixTest {
protected:
    ScriptedMsgBox boxes;
    // Written by the stub. A test that expects no start checks that this file does not exist.
    QString out;
    QString stub;

    void SetUp() override
    {
        WinePrefixTest::SetUp();
        out = fx.rootHostPath() + "/wine-call.txt";
        stub = fx.rootHostPath() + "/wine-stub";
        // The script writes the prefix, then one bracketed line per argument, then END. The
        // brackets show where an argument ends: "a b" passed whole gives [a b], while a split one
        // gives [a] and [b]. The output path stands in single quotes, so it must not contain one
        // itself.
        ASSERT_TRUE(Fx::writeHostFile(stub, "#!/bin/sh\n{ echo \"$WINEPREFIX\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; "
                                            "done; echo END; } > '" + out.toUtf8() + "'\n"));
        QFile::setPermissions(stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("WINE", QFile::encodeName(stub));
    }
    void TearDown() override
    {
        // The environment outlives the fixture object; left set, WINE would point later tests at
        // this test's script.
        qunsetenv("WINE");
        FlightSimulator_RunningProbe_Set(nullptr);
    }
    // Waits for the stub, which runs as a separate process and may finish after the start call
    // returns. The record counts as complete only when it ends with END, so a half-written file is
    // read again 20 ms later. After 30 seconds it gives an empty array, which then fails the
    // caller's comparison.
    QByteArray wineCall() const
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000) {
            QFile f(out);
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray b = f.readAll();
                if (b.endsWith("END\n"))
                    return b;
            }
            QThread::msleep(20);
        }
        return QByteArray();
    }
};

TEST_F(AppTest, RunningSimulatorIsNotStartedAgain)
{
    FlightSimulator_RunningProbe_Set([] { return true; });
    bool restart = false;
    // The second argument asks for a confirmation, yet no box appears: the running check comes
    // before the question.
    EXPECT_FALSE(FlightSimulator_Start(restart, true));
    EXPECT_EQ(boxes.count(), 0);

    restart = true;
    EXPECT_FALSE(FlightSimulator_Start(restart, true));
    // The flag is cleared once the notice was shown, so the next call does not repeat it.
    EXPECT_FALSE(restart);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Please Restart Flight Simulator X");
    EXPECT_EQ(boxes.last().prompt, "The addon(s) you last installed or removed may not take effect until Flight "
                                   "Simulator X is restarted. ");
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(AppTest, StartsUnderWineWithTheConfigurationAsOneArgument)
{
    FlightSimulator_RunningProbe_Set([] { return false; });
    QWidget mainWindow;
    mainWindow.setObjectName("frmControl");
    mainWindow.show();

    bool restart = true;
    // Answering No still clears the restart flag, and leaves the window as it was.
    boxes.plan(vbNo);
    EXPECT_FALSE(FlightSimulator_Start(restart, true));
    EXPECT_FALSE(restart);
    EXPECT_EQ(boxes.last().title, "Confirm Start");
    EXPECT_EQ(boxes.last().prompt, "Are you sure you want to start Flight Simulator now?");
    EXPECT_FALSE(mainWindow.isMinimized());
    // Gives a stub started by mistake time to write its file before its absence is checked.
    QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(out));

    EXPECT_TRUE(FlightSimulator_Start(restart, false, "/CFG:My Setup \"x\".cfg"));
    EXPECT_TRUE(mainWindow.isMinimized());
    // The configuration holds blanks and quotes and must arrive as one bracketed line.
    // SimulatorFolder ends with its separator, since the file name is appended directly.
    EXPECT_EQ(wineCall(), fx.prefixHostPath().toUtf8() + "\n[" + SimulatorFolder.toUtf8() +
                              "fsx.exe]\n[/CFG:My Setup \"x\".cfg]\nEND\n");
    EXPECT_GT(LastMessageAnswer, 0); // the process id
}

TEST_F(AppTest, MissingExecutableIsReported)
{
    FlightSimulator_RunningProbe_Set([] { return false; });
    SimulatorExeName = "missing.exe";
    bool restart = false;
    boxes.plan(vbCancel);
    EXPECT_FALSE(FlightSimulator_Start(restart, false));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains("missing.exe"));
}

// Without Wine the simulator cannot start: the user is told that Wine is
// missing and how to name it, the main window stays, nothing is started.
TEST_F(AppTest, WithoutWineTheMessageSaysWineIsMissing)
{
    FlightSimulator_RunningProbe_Set([] { return false; });
    QWidget mainWindow;
    mainWindow.setObjectName("frmControl");
    mainWindow.show();
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "WINE names a missing program" : "no wine on the PATH");
        const WineMissingScope noWine(fx.rootHostPath(), named);
        const QString &missing = noWine.missing;
        bool restart = false;
        boxes.clear();
        EXPECT_FALSE(FlightSimulator_Start(restart, false));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Wine Not Found");
        EXPECT_TRUE(boxes.last().prompt.startsWith("Wine was not found"))
            << boxes.last().prompt.toStdString();
        EXPECT_TRUE(boxes.last().prompt.contains("WINE"));
        // True in the first round and false in the second: the path is shown only when WINE named
        // one.
        EXPECT_EQ(boxes.last().prompt.contains(missing), named);
        EXPECT_FALSE(boxes.last().prompt.contains("fsx.exe")) << "the simulator is not to blame";
        EXPECT_FALSE(mainWindow.isMinimized());
    }
    QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(AppTest, ConfirmationsAndTheGroupActionSetting)
{
    boxes.plan(vbYes);
    EXPECT_TRUE(ConfirmAbort_Prompt());
    EXPECT_EQ(boxes.last().title, "Confirm Abort");
    EXPECT_EQ(boxes.last().defaultAnswer, vbNo);
    boxes.plan(vbNo);
    EXPECT_FALSE(ConfirmAbort_Prompt());

    boxes.plan(vbNo);
    EXPECT_EQ(GroupAction_Confirm(), vbNo);
    EXPECT_EQ(boxes.last().prompt, "You have selected several items. Would you like to process all of them?");
    Registry_SaveBoolean("File Related", "Confirm Actions On Multiple Items", false);
    // With the setting off the answer is Yes without a box, so the count must stay where it was.
    const int before = boxes.count();
    EXPECT_EQ(GroupAction_Confirm(), vbYes);
    EXPECT_EQ(boxes.count(), before);
    Registry_SaveBoolean("File Related", "Confirm Actions On Multiple Items", true);

    boxes.plan(vbNo);
    EXPECT_FALSE(WebNavigation_Confirm("https://example.org"));
    EXPECT_EQ(boxes.last().prompt, "Would you like to open your browser and go to https://example.org now?");
    EXPECT_EQ(boxes.last().title, "Confirm Web Navigation");
}

// Yes to a web site opens it in the browser; without a browser to start,
// the user is told so instead of nothing happening.
TEST_F(AppTest, AWebSiteWithoutABrowserSaysSo)
{
    QStringList opened;
    bool browser = true;
    // The lambda holds references, so setting browser in the loop changes its answer without
    // installing it again.
    const UrlOpener before = Shell_UrlOpener_Install([&](const QUrl &url) {
        opened << url.toString();
        return browser;
    });
    for (const bool withBrowser : {true, false}) {
        SCOPED_TRACE(withBrowser ? "a browser starts" : "no browser");
        browser = withBrowser;
        opened.clear();
        boxes.clear();
        boxes.plan(vbYes);
        // This answer is for the second box, which appears only when no browser starts.
        boxes.plan(vbOK);
        // True reports the user's Yes, not that a browser opened.
        EXPECT_TRUE(WebNavigation_Confirm("https://tarvo.example.org/"));
        EXPECT_EQ(opened, QStringList{"https://tarvo.example.org/"});
        EXPECT_EQ(LastMessageAnswer, withBrowser ? 1 : 0);
        ASSERT_EQ(boxes.count(), withBrowser ? 1 : 2);
        if (!withBrowser) {
            EXPECT_EQ(boxes.last().title, "Web Navigation");
            EXPECT_TRUE(boxes.last().prompt.startsWith(
                "No web browser could be started to go to https://tarvo.example.org/."))
                << boxes.last().prompt.toStdString();
        }
    }
    // No: nothing is opened and nothing more is said.
    opened.clear();
    boxes.clear();
    boxes.plan(vbNo);
    EXPECT_FALSE(WebNavigation_Confirm("https://tarvo.example.org/"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(boxes.count(), 1);
    // The installed lambda refers to this test's local variables and must not outlive them.
    Shell_UrlOpener_Install(before);
}

TEST(AppRoutines, AWebAddressGetsASchemeOnlyWhenItHasNone)
{
    struct Case {
        const char *address;
        const char *expected;
    };
    for (const Case c : {Case{"tarvo.example.org/", "https://tarvo.example.org/"},
                         Case{"https://tarvo.example.org/", "https://tarvo.example.org/"},
                         Case{"HTTP://tarvo.example.org", "HTTP://tarvo.example.org"},
                         Case{"ftp://files.example.org/a.zip", "ftp://files.example.org/a.zip"},
                         Case{"mailto:support@tarvo.example.org", "mailto:support@tarvo.example.org"},
                         Case{"  www.example.org:8080/x  ", "https://www.example.org:8080/x"}, Case{"", ""}})
        EXPECT_EQ(WebAddress_WithScheme(c.address), QString::fromLatin1(c.expected)) << c.address;
}

TEST_F(AppTest, SmallScreenWarningOnlyBelow800Pixels)
{
    // The offscreen test screen is 800 pixels wide or more: nothing to say.
    SmallScreen_Warning();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(Registry_GetBoolean("Startup", "Check Screen Res", true));

    // Below 800 pixels: asked once, help on Yes, and the check is switched off.
    struct Help : IHelpService {
        QList<int> topics;
        // -1 marks the contents page, to tell it from a topic number.
        void showContents() override { topics.append(-1); }
        void showTopic(int id) override { topics.append(id); }
    } help;
    IHelpService *before = HelpService_Install(&help);
    boxes.plan(vbYes);
    SmallScreen_Warning_ForWidth(640);
    // Put back before the assertions, because help is a local object and a failed ASSERT leaves
    // the test at once.
    HelpService_Install(before);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Warning:  Small Screen Resolution");
    EXPECT_TRUE(boxes.last().prompt.startsWith("Your Windows screen resolution is less than optimal. Some of "));
    EXPECT_TRUE(boxes.last().prompt.endsWith(
        "Would you like more information?\r\n\r\nPress Yes to read more about the problem, or press No to continue."));
    EXPECT_EQ(help.topics, QList<int>{4000});
    EXPECT_FALSE(Registry_GetBoolean("Startup", "Check Screen Res", true));
    SmallScreen_Warning_ForWidth(640);
    EXPECT_EQ(boxes.count(), 1);
}

TEST(AppRoutines, TypeNamesAndNumbers)
{
    const std::pair<int, const char *> types[] = {{0, "aircraft"}, {1, "panel"}, {2, "scenery"}, {3, ""},
                                                  {4, "sound"},    {5, "texture"}, {6, ""},     {7, "document"},
                                                  {8, "mission"},  {9, ""},      {10, "A.I. traffic"},
                                                  {11, "options"}, {12, "movies"}, {13, ""},   {88, "other"},
                                                  {99, "all"},     {-1, ""}};
    for (const auto &[code, word] : types)
        EXPECT_EQ(AddonType_Name_Get(code), QLatin1String(word)) << code;

    // The whole text must be a number, so 12abc gives 0, and so does a value beyond 32 bits such
    // as 2147483648. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const std::pair<const char *, qint32> numbers[] = {
        {"12abc", 0}, {"  42 ", 42}, {"", 0},          {"-7", -7},         {"2147483647", 2147483647},
        {"2147483648", 0}, {"1e20", 0}, {"2.5", 2},    {"3.5", 4},         {"abc", 0}};
    for (const auto &[text, value] : numbers)
        EXPECT_EQ(Text_ToLong(QLatin1String(text)), value) << text;

    // The 9 shows that copying replaces the old content instead of adding to it.
    QList<qint32> target{9};
    LongArray_Copy({1, 2, 3}, target);
    EXPECT_EQ(target, (QList<qint32>{1, 2, 3}));
}

TEST_F(AppTest, InstallLogIsDeletedAsNamed)
{
    ASSERT_TRUE(Fx::writeFile(Path_InstallLog_Get(), "log"));
    InstallLog_Delete();
    EXPECT_FALSE(QFile::exists(Fx::hostPath(Path_InstallLog_Get())));
    InstallLog_Delete(); // nothing there: nothing happens
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AppTest, ColumnChooserUsesTheInstalledDialog)
{
    QStringList all{"A", "B"}, current{"A"};
    EXPECT_FALSE(ColumnChooser_ShowModal("Columns", true, all, current, {"A"}, nullptr));
    // The lists are passed by reference, so what the dialog appends reaches the caller's own
    // lists.
    ColumnChooser_Install([](const QString &, bool, QStringList &a, QStringList &c, const QStringList &, QObject *) {
        a.append("C");
        c.append("B");
        return true;
    });
    EXPECT_TRUE(ColumnChooser_ShowModal("Columns", true, all, current, {"A"}, nullptr));
    EXPECT_EQ(all, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(current, (QStringList{"A", "B"}));
    ColumnChooser_Install(nullptr);
}

} // namespace

} // namespace tarvo_test_App
