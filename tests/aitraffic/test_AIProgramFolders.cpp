// Finding, checking and choosing the folders of the two outside AI tools,
// starting their programs (through a recording Wine stand-in), and the
// options dialog's view of both folders.
#include "AITrafficTestSupport.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/DesktopEntry.h"
#include "platform/Registry.h"
#include "support/ScriptedMsgBox.h"
#include "support/WineMissingScope.h"

#include "aitraffic/CAFCAD.h"
#include "aitraffic/CTrafficTools.h"
#include "aitraffic/modAIToolCommands.h"
#include "common/modFileSelect.h"
#include "startup/modGlobals_App.h"
#include "startup/CRegistry_Manipulation.h"
#include "startup/modSettingsAccessors.h"
#include "mainwindow/CustomizeServices.h"
#include "mainwindow/frmCustomize.h"

#include <QFile>
#include <QLabel>
#include <QThread>

#include <gtest/gtest.h>

namespace tarvo_test_AIProgramFolders {

using Fx = WinePrefixFixture;

// Runs CAFCAD and CTrafficTools against folders the tests build. The folder picker is replaced by
// one that records each question in asked and returns answer, so a test can check both what was
// asked and what a choice leads to.
class AIProgramFoldersTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        // Has to come before the saves below, or they would go to another settings folder.
        Registry_Folder_Set(fx.rootHostPath() + "/config");
        // The settings outlive a test when several run in one process.
        Registry_TrafficToolsFolder_Save(QString());
        Registry_AFCADFolder_Save(QString());
        // The handler captures this fixture, so TearDown() must take it out again before the
        // fixture is destroyed.
        FileSystemPicker_Install([this](const FileSystemPickerOptions &options) {
            asked << options;
            return answer;
        });
    }
    // Undoes what is shared by the whole process: settings folder, picker, dialog services,
    // simulator kind and WINE.
    void TearDown() override
    {
        Registry_Folder_Set(QString());
        FileSystemPicker_Install({});
        Customize_Services() = CustomizeServices();
        // Some tests switch to 2 or 4; the others count on 5, for which AFCAD needs no airport
        // installer.
        SimulatorKind = 5;
        qunsetenv("WINE");
    }
    QString sim(const QString &rest) const { return fx.simulatorFolder() + rest; }
    // Without a call to this, answer keeps its default value, which the programs take as a
    // cancelled question.
    void choose(const QString &folder)
    {
        answer.mboolExitTypeCancel = false;
        answer.folder = folder;
    }
    // Reads the stored text directly instead of through the accessors, with an empty default, so
    // "" means that nothing was saved.
    QString savedSetting(const QString &value) const
    {
        return CRegistry_Manipulation().GetSetting(QStringLiteral("Program Identity"), value, QString());
    }
    // A Wine stand-in that writes its arguments, one per line in brackets.
    QString wineStub() { return AITrafficTest_WineStub(fx); }
    static QByteArray waitForCall(const QString &out) { return AITrafficTest_WaitForCall(out); }

    // Records the message boxes, so a test can check their text or that none appeared.
    ScriptedMsgBox boxes;
    QList<FileSystemPickerOptions> asked;
    FileSystemPickerResult answer;
};

TEST_F(AIProgramFoldersTest, TrafficToolsBelowTheSimulatorIsFoundAndSaved)
{
    ASSERT_TRUE(Fx::writeFile(sim("Traffic Tools\\TTools.exe")));
    CTrafficTools tools;
    EXPECT_TRUE(tools.Initialize(0, nullptr, nullptr));
    // The folder is held and saved with its closing backslash, so a file name can be added to it
    // directly.
    EXPECT_EQ(tools.sProgramFolder, sim("Traffic Tools\\"));
    EXPECT_EQ(savedSetting("Traffic Tools Folder"), sim("Traffic Tools\\"));
    EXPECT_EQ(boxes.count(), 0);

    // A saved folder wins over the default one, and is reported when invalid.
    ASSERT_TRUE(Registry_TrafficToolsFolder_Save("C:\\Elsewhere\\"));
    CTrafficTools again;
    // TTools.exe still stands in the default folder, yet the call fails: a saved folder that is
    // not valid is kept and reported, not quietly replaced by one that would work.
    EXPECT_FALSE(again.Initialize(0, nullptr, nullptr));
    EXPECT_EQ(again.sProgramFolder, "C:\\Elsewhere\\");
}

TEST_F(AIProgramFoldersTest, WithoutTheProgramNothingIsSaved)
{
    CTrafficTools tools;
    EXPECT_FALSE(tools.Initialize(0, nullptr, nullptr));
    EXPECT_EQ(tools.sProgramFolder, "");
    // A folder saved here would win over the default ones from then on, even after the program was
    // installed there, so a failed search has to leave the setting empty.
    EXPECT_EQ(savedSetting("Traffic Tools Folder"), "");
    CAFCAD afcad;
    EXPECT_FALSE(afcad.Initialize(nullptr));
    EXPECT_EQ(savedSetting("AFCAD Folder"), "");
}

TEST_F(AIProgramFoldersTest, AnOutdatedTrafficToolsIsExplained)
{
    const QString folder = sim("Old Tools\\");
    // One of the older programs without TTools.exe is what marks the folder as an outdated version
    // and adds the paragraph about version 2.02.
    ASSERT_TRUE(Fx::writeFile(folder + "TCompiler.exe"));
    CTrafficTools tools;
    // Set directly instead of through Initialize(), so no search takes place and the folder is
    // checked as it stands.
    tools.sProgramFolder = folder;
    // The argument decides whether a failure is shown: false only returns the result, true also
    // opens the message box.
    EXPECT_FALSE(tools.ProgramConfiguration_Validate(false));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(tools.ProgramConfiguration_Validate(true));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Invalid Program Configuration");
    EXPECT_EQ(boxes.last().icon, vbCritical);
    EXPECT_EQ(boxes.last().prompt,
              "Traffic Tools program configuration is not valid.\r\n\r\n" + folder +
                  "TTools.exe was not found.\r\n\r\n"
                  "Traffic Tools version 2.02 or higher is required. Open the Help system and search for the topic "
                  "'Getting Started with Traffic Tools' to learn how to download and install the latest version."
                  "\r\n\r\nPlease specify the location where Traffic Tools is installed.");

    // Without the older programs only the missing program is named.
    ASSERT_TRUE(QFile::remove(Fx::hostPath(folder + "TCompiler.exe")));
    EXPECT_FALSE(tools.ProgramConfiguration_Validate(true));
    EXPECT_EQ(boxes.last().prompt, "Traffic Tools program configuration is not valid.\r\n\r\n" + folder +
                                       "TTools.exe was not found.\r\n\r\n"
                                       "Please specify the location where Traffic Tools is installed.");
}

TEST_F(AIProgramFoldersTest, ChoosingTheTrafficToolsFolder)
{
    ASSERT_TRUE(Fx::writeFile("C:\\Tools\\TT\\TTools.exe"));
    ASSERT_TRUE(Fx::makeFolder("C:\\Empty\\"));
    CTrafficTools tools;
    // Fails, as no default folder holds the program; the object starts with an empty folder.
    tools.Initialize(0, nullptr, nullptr);

    // Cancelled: nothing changes, and the flight-plan checks can tell.
    EXPECT_FALSE(tools.ProgramLocation_Specify());
    EXPECT_EQ(tools.sProgramFolder, "");
    // Tells a cancelled question apart from a wrong folder, since ProgramLocation_Specify()
    // returns false for both.
    EXPECT_TRUE(tools.boolProgramLocationCancelled);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.last().caption, "Please specify the location where Traffic Tools is installed.");

    // A folder without the program is reported and not saved.
    choose("C:\\Empty\\");
    EXPECT_FALSE(tools.ProgramLocation_Specify());
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(savedSetting("Traffic Tools Folder"), "");

    // Chosen without a closing backslash; the folder is stored with one, as the next checks show.
    choose("C:\\Tools\\TT");
    EXPECT_TRUE(tools.ProgramLocation_Specify());
    EXPECT_EQ(tools.sProgramFolder, "C:\\Tools\\TT\\");
    EXPECT_EQ(savedSetting("Traffic Tools Folder"), "C:\\Tools\\TT\\");
    // Still the one message from the empty folder: a valid choice adds none.
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(AIProgramFoldersTest, AFCADIsLookedForInBothDefaultFolders)
{
    ASSERT_TRUE(Fx::writeFile(sim("AFCAD2\\AFCAD.exe")));
    CAFCAD afcad;
    EXPECT_TRUE(afcad.Initialize(nullptr)); // the installer is not needed for this simulator
    EXPECT_EQ(afcad.sProgramFolder, sim("AFCAD2\\"));
    EXPECT_EQ(savedSetting("AFCAD Folder"), sim("AFCAD2\\"));
    // True although no AFInstaller.exe exists here, because this simulator kind does not require
    // it.
    EXPECT_TRUE(afcad.boolAFInstallerValidated);

    // The first default folder holding the program comes first.
    ASSERT_TRUE(Registry_AFCADFolder_Save(QString()));
    ASSERT_TRUE(Fx::writeFile(sim("AFCAD\\AFCAD.exe")));
    CAFCAD first;
    EXPECT_TRUE(first.Initialize(nullptr));
    // Both folders now hold AFCAD.exe, and AFCAD is tried before AFCAD2. The setting had to be
    // emptied first, or the saved AFCAD2 folder would have been used without a search.
    EXPECT_EQ(first.sProgramFolder, sim("AFCAD\\"));
}

TEST_F(AIProgramFoldersTest, TheOlderSimulatorAlsoNeedsTheAirportInstaller)
{
    ASSERT_TRUE(Fx::writeFile(sim("AFCAD\\AFCAD.exe")));
    // Set before the object is created and initialized, so that the check already runs for the
    // older simulator.
    SimulatorKind = 2;
    CAFCAD afcad;
    EXPECT_FALSE(afcad.Initialize(nullptr));
    // Each program has its own flag; the configuration is valid only when both are set, and the
    // message names the one that is missing.
    EXPECT_TRUE(afcad.boolAFCADValidated);
    EXPECT_FALSE(afcad.boolAFInstallerValidated);
    EXPECT_FALSE(afcad.ProgramConfiguration_Validate(true));
    EXPECT_EQ(boxes.last().prompt, "AFCAD program configuration is not valid.\r\n\r\n" + sim("AFCAD\\") +
                                       "AFInstaller.exe was not found.\r\n\r\n"
                                       "Please specify the location where AFCAD is installed.");
    ASSERT_TRUE(Fx::writeFile(sim("AFCAD\\AFInstaller.exe")));
    // Validation looks at the disk again instead of relying on the earlier flags, so adding the
    // file is enough. The message count stays at 1.
    EXPECT_TRUE(afcad.ProgramConfiguration_Validate(true));
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(AIProgramFoldersTest, ChoosingTheAFCADFolder)
{
    ASSERT_TRUE(Fx::writeFile("C:\\Airports\\AFCAD.exe"));
    CAFCAD afcad;
    afcad.Initialize(nullptr);
    // No folder has been chosen yet, so this question counts as cancelled.
    EXPECT_FALSE(afcad.ProgramLocation_Specify());
    EXPECT_EQ(asked.last().caption, "Please specify the location where AFCAD is installed.");
    choose("C:\\Airports\\");
    EXPECT_TRUE(afcad.ProgramLocation_Specify());
    // Chosen with its backslash, and saved with one, not two.
    EXPECT_EQ(savedSetting("AFCAD Folder"), "C:\\Airports\\");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AIProgramFoldersTest, TrafficToolsIsStartedWithItsSwitches)
{
    ASSERT_TRUE(Fx::writeFile(sim("Traffic Tools\\TTools.exe")));
    const QString out = wineStub();
    CTrafficTools tools;
    ASSERT_TRUE(tools.Initialize(0, nullptr, nullptr));
    EXPECT_TRUE(tools.Program_TTools_LaunchToCompile());
    // The program comes first by its Windows path, followed by each argument on a line of its own.
    // The brackets would show a stray space or two switches run together.
    EXPECT_EQ(waitForCall(out), "[" + sim("Traffic Tools\\TTools.exe").toUtf8() + "]\n[/fp]\n[/co]\nEND\n");
    // Removed before the second launch, or the wait would return the compile call again.
    QFile::remove(out);
    EXPECT_TRUE(tools.Program_TTools_LaunchToDecompile());
    EXPECT_EQ(waitForCall(out), "[" + sim("Traffic Tools\\TTools.exe").toUtf8() + "]\n[/fp]\n[/de]\nEND\n");

    // The older simulator's switches and traffic file number join the line.
    SimulatorKind = 4;
    TrafficToolsKindTexts texts;
    // Joined directly to the switch: /co and 2 give /co2.
    texts.trafficBglNumber = "2";
    // The leading space belongs to the text, which is added to the command line as it is; the
    // space makes /fs9 an argument of its own after /fp.
    texts.ttoolsUse = " /fs9";
    TrafficTools_KindTexts_Set(4, texts);
    CTrafficTools older;
    // The texts are cleared right after the object is created, and the launch below still uses
    // them. So a CTrafficTools takes its texts on construction, and they must be set before that.
    TrafficTools_KindTexts_Set(4, {});
    ASSERT_TRUE(older.Initialize(0, nullptr, nullptr));
    QFile::remove(out);
    EXPECT_TRUE(older.Program_TTools_LaunchToCompile());
    EXPECT_EQ(waitForCall(out), "[" + sim("Traffic Tools\\TTools.exe").toUtf8() + "]\n[/fp]\n[/fs9]\n[/co2]\nEND\n");
}

TEST_F(AIProgramFoldersTest, ALauncherWithoutAFolderAsksAndStartsNothing)
{
    const QString out = wineStub();
    CTrafficTools tools;
    tools.Initialize(0, nullptr, nullptr);
    EXPECT_FALSE(tools.Program_TTools_LaunchToCompile()); // the question is cancelled
    // One launch, one question; cancelling it does not lead to another.
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(tools.Program_SourceFile_Open(0));
    // Opening a source file without a folder leaves its reason in sErrorMessage.
    EXPECT_EQ(tools.sErrorMessage, "Please specify the location where Traffic Tools is installed.");
    // Time for a wrongly started program to write its record before its absence is checked.
    QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(out));

    // A source file outside the four: an empty name, reported in quotes.
    ASSERT_TRUE(Fx::writeFile(sim("Traffic Tools\\TTools.exe")));
    CTrafficTools found;
    ASSERT_TRUE(found.Initialize(0, nullptr, nullptr));
    EXPECT_FALSE(found.Program_SourceFile_Open(7));
    EXPECT_EQ(found.sErrorMessage, "'" + sim("Traffic Tools\\") + "' was not found.");
}

TEST_F(AIProgramFoldersTest, MainWindowCommandsNameTheMissingProgram)
{
    const QString out = wineStub();
    EXPECT_EQ(AITools_Run("compile"), "TTools.exe not found."); // the folder question is cancelled
    EXPECT_EQ(AITools_Run("collect"), "CollectAirports.exe not found.");
    EXPECT_EQ(AITools_Run("afcad"), "AFCAD.exe not found.");
    EXPECT_EQ(AITools_Run("source2"), "Please specify the location where Traffic Tools is installed.");
    QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(out));

    ASSERT_TRUE(Fx::writeFile(sim("Traffic Tools\\TTools.exe")));
    // The same command works once the program stands in the default folder; the launch is the
    // first to leave a record.
    EXPECT_EQ(AITools_Run("decompile"), "");
    EXPECT_EQ(waitForCall(out), "[" + sim("Traffic Tools\\TTools.exe").toUtf8() + "]\n[/fp]\n[/de]\nEND\n");
}

// Without Wine no tool can start: every command says that Wine is missing
// and how to name it, not that the tool was not found, and asks for no folder.
TEST_F(AIProgramFoldersTest, WithoutWineTheCommandsSayWineIsMissing)
{
    // All three programs are there, so a complaint can only be about Wine.
    for (const char *program :
         {"Traffic Tools\\TTools.exe", "Traffic Tools\\CollectAirports.exe", "AFCAD\\AFCAD.exe"})
        ASSERT_TRUE(Fx::writeFile(sim(program)));
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "WINE names a missing program" : "no wine on the PATH");
        // A fresh scope for each round sets up one of the two situations: WINE naming a program
        // that does not exist, or no wine to be found at all.
        const WineMissingScope noWine(fx.rootHostPath(), named);
        const QString &missing = noWine.missing;
        for (const char *operation : {"ttools", "compile", "decompile", "collect", "afcad"}) {
            const QString said = AITools_Run(operation);
            EXPECT_TRUE(said.startsWith("Wine was not found")) << operation << ": " << said.toStdString();
            EXPECT_TRUE(said.contains("WINE")) << said.toStdString();
            // Comparing with named checks both ways: the missing path must appear when WINE names
            // it and must not appear otherwise. The next line does the opposite for the PATH
            // advice.
            EXPECT_EQ(said.contains(missing), named) << said.toStdString();
            EXPECT_EQ(said.contains("\"wine\" is on the PATH"), !named) << said.toStdString();
        }
        // The install road's compile gives the reason after its own words.
        CTrafficTools tools;
        // Finding the folder looks at files alone, so it succeeds without Wine; the failure comes
        // when a program has to be started.
        ASSERT_TRUE(tools.Initialize(0, nullptr, nullptr));
        EXPECT_FALSE(tools.Program_MakeSureAllThreeSourceFilesExist());
        EXPECT_TRUE(tools.sErrorMessage.startsWith("Could not create source files. Wine was not found"))
            << tools.sErrorMessage.toStdString();
    }
    // Asking for a folder would send the user looking in the wrong place, since the tools
    // themselves were found.
    EXPECT_TRUE(asked.isEmpty()) << "no folder is asked for";
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AIProgramFoldersTest, TheOptionsDialogShowsBothFolders)
{
    ASSERT_TRUE(Fx::writeFile(sim("Traffic Tools\\TTools.exe")));
    // The dialog gets its tools from these factories, so they must be set before it is created;
    // TearDown() puts the defaults back.
    Customize_Services().afcadCreate = [] { return std::make_unique<CAFCAD>(); };
    Customize_Services().trafficToolsCreate = [] { return std::make_unique<CTrafficTools>(); };
    ASSERT_TRUE(Fx::makeFolder(fx.programFolder() + "Settings\\"));
    // Keeps desktop entries inside the fixture instead of the user's own applications folder.
    DesktopEntry_Folder_Set(fx.rootHostPath() + "/applications");
    auto *dialog = new frmCustomize;
    dialog->Form_PrepareToShow();
    auto *afcadLabel = dialog->findChild<QLabel *>("lblAFCADLocation");
    auto *toolsLabel = dialog->findChild<QLabel *>("lblTrafficToolsLocation");
    ASSERT_TRUE(afcadLabel && toolsLabel);
    // A long path may be shortened on the label, with the full text in the tooltip, so the tooltip
    // is preferred when there is one.
    const auto shown = [](QLabel *label) { return label->toolTip().isEmpty() ? label->text() : label->toolTip(); };
    EXPECT_EQ(shown(toolsLabel), sim("Traffic Tools\\"));
    // No AFCAD.exe was written, so the label shows the request in place of a folder.
    EXPECT_EQ(shown(afcadLabel), "Please specify the location where AFCAD is installed.");
    dialog->mboolPerformTrueUnload = true;
    dialog->Form_Unload();
    DesktopEntry_Folder_Set(QString());
}

} // namespace tarvo_test_AIProgramFolders
