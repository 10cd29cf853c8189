// Finding and checking the simulator folder at start-up.
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSimLocation.h"

#include "common/modAircraftPaths.h"
#include "common/modRunners.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Registry.h"
#include "support/QtTestPrinters.h"
#include "support/ScriptedMsgBox.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tarvo_test_SimLocation {

namespace {

// Installs itself as the help service when constructed and keeps what HelpService_Install hands
// back; the destructor installs that again, so a test that ends early still leaves the earlier
// service in place.
class RecordingHelp : public IHelpService
{
public:
    RecordingHelp() { m_previous = HelpService_Install(this); }
    ~RecordingHelp() override { HelpService_Install(m_previous); }
    // The contents page is recorded as topic 0 in the same list, so a comparison with {5000} also
    // proves that the contents page was not opened.
    void showContents() override { topics.append(0); }
    void showTopic(int topicId) override { topics.append(topicId); }
    QList<int> topics;

private:
    IHelpService *m_previous = nullptr;
};

// Googletest builds a new fixture object for each test, so planned answers, recorded boxes and
// help topics start empty every time. SimulatorFolder and the registry folder live outside the
// object and have to be reset by hand.
class SimLocationTest : public WinePrefixTest
{
protected:
    ScriptedMsgBox boxes;
    RecordingHelp help;

    void SetUp() override
    {
        WinePrefixTest::SetUp();
        // The base SetUp runs first because the path comes from fx. The program's own hive then
        // lies in "config" below the fixture's root, apart from Wine's system.reg, so tests can
        // check the two separately.
        Registry_Folder_Set(fx.rootHostPath() + QStringLiteral("/config"));
        SimulatorFolder.clear();
    }
    void TearDown() override { Registry_Folder_Set(QString()); }

    QString systemReg() const { return fx.prefixHostPath() + QStringLiteral("/system.reg"); }
    // Makes a folder that passes the checks at a program path.
    static void makeSimulator(const QString &folder)
    {
        // The folder must end in "\", since the names are appended directly. A failed ASSERT
        // leaves only this helper, not the calling test, which then goes on with an incomplete
        // folder.
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + "fsx.exe", "MZ"));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(folder + "ShadersHLSL\\"));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(folder + "Missions\\"));
    }
    // The bytes go out exactly as given, so each test decides on line ends, trailing blanks and
    // further lines.
    void writeSimPath(const QByteArray &content) const
    {
        ASSERT_TRUE(WinePrefixFixture::writeHostFile(fx.programHostPath() + QStringLiteral("/SimPath.txt"), content));
    }
    // Wine's registry names no simulator.
    void emptyWineRegistry() const
    {
        ASSERT_TRUE(WinePrefixFixture::writeHostFile(systemReg(), "WINE REGISTRY Version 2\n"));
    }
    // The result of the read is not checked. Callers compare the text with QString(), and as a
    // null QString equals an empty one, a missing value and an empty one look alike here.
    static QString setupPathInOwnHive()
    {
        QString v;
        Registry_Value_Read(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0",
                            "SetupPath", &v);
        return v;
    }
};

TEST_F(SimLocationTest, TheWineRegistryNamesTheSimulator)
{
    // Taken before the run and compared at the end, to show that looking up the simulator leaves
    // Wine's own registry file unchanged byte for byte.
    const QByteArray wineBefore = WinePrefixFixture::readFile("Z:" + QString(systemReg()).replace('/', '\\'));
    ASSERT_TRUE(ConfigureFlightSimulator());
    EXPECT_EQ(SimulatorFolder.toLower(), fx.simulatorFolder().toLower());
    EXPECT_EQ(SimulatorExeName, "fsx.exe");
    EXPECT_EQ(SimObjectsFolder, SimulatorFolder + "SimObjects\\");
    EXPECT_EQ(AirplanesFolder, SimulatorFolder + "SimObjects\\Airplanes\\");
    EXPECT_EQ(AddonSceneryFolder, SimulatorFolder + "Addon Scenery\\");
    EXPECT_EQ(AdventureSoundsFolder, SimulatorFolder + "Adv\\Wav\\");
    EXPECT_TRUE(FlightsFolder.endsWith("\\Flight Simulator X Files\\"));
    EXPECT_TRUE(AircraftFolders.contains(AirplanesFolder, Qt::CaseInsensitive)); // the aircraft folder list is loaded
    EXPECT_EQ(CurrentProcedureName, "Application_Startup : ConfigureFlightSimulator (END)");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(boxes.inputCalls().isEmpty());
    EXPECT_FALSE(QFile::exists(fx.rootHostPath() + "/config/HKEY_LOCAL_MACHINE.reg")); // nothing written
    EXPECT_EQ(WinePrefixFixture::readFile("Z:" + QString(systemReg()).replace('/', '\\')), wineBefore);
}

TEST_F(SimLocationTest, SimPathOverridesTheRegistryAlsoAsAHostPath)
{
    makeSimulator("C:\\Other Sim\\");
    // Only the first line may count: if the text after the first line end were taken in, the
    // folder would not match.
    writeSimPath("C:\\Other Sim\r\nignored\r\n");
    ASSERT_TRUE(ConfigureFlightSimulator());
    EXPECT_EQ(SimulatorFolder.toLower(), QString("C:\\Other Sim\\").toLower());

    writeSimPath((fx.driveCHostPath() + "/Other Sim").toUtf8());
    // Without this the folder left by the run before could satisfy the next comparison even if the
    // new run set nothing.
    SimulatorFolder.clear();
    ASSERT_TRUE(ConfigureFlightSimulator());
    EXPECT_EQ(SimulatorFolder.toLower(), QString("C:\\Other Sim\\").toLower());
    EXPECT_EQ(boxes.count(), 0);

    // An empty first line means no override.
    writeSimPath("\r\nC:\\Other Sim\r\n");
    SimulatorFolder.clear();
    ASSERT_TRUE(ConfigureFlightSimulator());
    EXPECT_EQ(SimulatorFolder.toLower(), fx.simulatorFolder().toLower());
}

// A folder written or typed with "/", "." or ".." parts, or a trailing
// blank in a part, is the same folder, and is taken in the form every later
// path check and comparison expects.
TEST_F(SimLocationTest, AFolderInAnotherSpellingIsTakenInThePlainForm)
{
    makeSimulator("C:\\Other Sim\\");
    // Gives the spellings that go through Games and back out with ".." a real folder to pass
    // through.
    ASSERT_TRUE(WinePrefixFixture::makeFolder("C:\\Games\\"));
    // Every entry must come out as C:\Other Sim\. In the last one the trailing blank is dropped,
    // then ".." takes away Missions, which leaves C:\Other Sim and gains the closing "\". "C:Other
    // Sim", with no "\" after the colon, is expected to count from the drive's root.
    const QByteArray spellings[] = {
        "C:/Other Sim/",
        "C:\\Games\\..\\Other Sim",
        "C:\\.\\Other Sim\\\\",
        "C:\\Other Sim \\\r\n",
        "C:Other Sim",
        // The blank at the end goes first, so the ".." is a ".." as before.
        "C:\\Other Sim\\Missions\\.. ",
    };
    for (const QByteArray &line : spellings) {
        SCOPED_TRACE(line.toStdString());
        writeSimPath(line);
        SimulatorFolder.clear();
        ASSERT_TRUE(ConfigureFlightSimulator());
        // Compared with letter case, unlike the tests above, because the exact spelling is what
        // matters here.
        EXPECT_EQ(SimulatorFolder, "C:\\Other Sim\\");
        EXPECT_EQ(SimObjectsFolder, "C:\\Other Sim\\SimObjects\\");
    }
    EXPECT_EQ(boxes.count(), 0);

    // Typed when nothing names the simulator; the registry gets the plain form.
    ASSERT_TRUE(QFile::remove(fx.programHostPath() + QStringLiteral("/SimPath.txt")));
    // With SimPath.txt removed and no simulator in Wine's registry, the search has to reach the
    // question to the user. If either source were left, the planned input would not be used.
    emptyWineRegistry();
    boxes.planInput("C:/Games/../Other Sim");
    // Answers the question whether to update the registry. The yes is what puts the SetupPath
    // checked below into the program's own hive.
    boxes.plan(vbYes);
    SimulatorFolder.clear();
    ASSERT_TRUE(ConfigureFlightSimulator());
    EXPECT_EQ(SimulatorFolder, "C:\\Other Sim\\");
    EXPECT_EQ(setupPathInOwnHive(), "C:\\Other Sim\\");
}

// The plain form changes nothing else: the drive letter stays as written
// (and so do the paths recorded under it), and a text that names no folder
// from a drive's root, or has blanks after its last "\", is checked and
// reported exactly as written.
TEST_F(SimLocationTest, OnlyTheSpellingOfAFolderIsMadePlain)
{
    makeSimulator("C:\\Other Sim\\");
    struct Case {
        const char *line;
        const char *folder; // the folder taken, or the one the refusal shows
        bool taken;
    };
    const Case cases[] = {
        {"c:\\Other Sim\r\n", "c:\\Other Sim\\", true},
        {"c:/Other Sim/", "c:\\Other Sim\\", true},
        {"C:\\Other Sim\\ ", "C:\\Other Sim\\ ", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        writeSimPath(c.line);
        SimulatorFolder.clear();
        // The boxes add up over the whole loop, so each case is measured against the count before
        // it: none more when the folder is taken, exactly one more when it is refused.
        const int before = boxes.count();
        if (c.taken) {
            ASSERT_TRUE(ConfigureFlightSimulator());
            EXPECT_EQ(SimulatorFolder, c.folder);
            EXPECT_EQ(boxes.count(), before);
        } else {
            boxes.plan(vbOK);
            EXPECT_FALSE(ConfigureFlightSimulator());
            ASSERT_EQ(boxes.count(), before + 1);
            EXPECT_EQ(boxes.last().title, "Unknown Version Detected");
            // The blanks in front and the line end behind pin both ends of the folder. A version
            // with the blank trimmed, or with another "\" added after it, would not match.
            EXPECT_TRUE(boxes.last().prompt.contains("     " + QString::fromUtf8(c.folder) + "\r\n"))
                << boxes.last().prompt.toStdString();
        }
    }

    // Typed in lower case: the registry gets the letter as typed.
    ASSERT_TRUE(QFile::remove(fx.programHostPath() + QStringLiteral("/SimPath.txt")));
    emptyWineRegistry();
    boxes.planInput("c:\\Other Sim");
    boxes.plan(vbYes);
    SimulatorFolder.clear();
    ASSERT_TRUE(ConfigureFlightSimulator());
    EXPECT_EQ(setupPathInOwnHive(), "c:\\Other Sim\\");
}

TEST_F(SimLocationTest, AnInvalidOverrideEndsTheProgramWithItsMessage)
{
    // The folder exists but holds no fsx.exe, so the refusal comes from the check of its contents
    // and not from a missing folder.
    ASSERT_TRUE(WinePrefixFixture::makeFolder("C:\\Not A Sim\\"));
    writeSimPath("C:\\Not A Sim");
    EXPECT_FALSE(ConfigureFlightSimulator());
    ASSERT_EQ(boxes.count(), 1);
    const auto &box = boxes.last();
    EXPECT_EQ(box.title, "Unknown Version Detected");
    EXPECT_EQ(box.icon, vbExclamation);
    EXPECT_EQ(box.helpTopic, 5000);
    // The file's line has no closing "\", yet the message shows C:\Not A Sim\, so the folder is
    // completed before it is checked and reported.
    EXPECT_EQ(box.prompt,
              "Tarvo! Pro has been directed to work with Flight Simulator X located in:\r\n\r\n"
              "     C:\\Not A Sim\\\r\n\r\n"
              "however this does not appear to be a valid version of Flight Simulator X. Please specify a valid "
              "version in:\r\n\r\n     " +
                  Path_ProgramFolder_Get() +
                  "SimPath.txt\r\n\r\nor delete this file to use the version specified in the registry.");
    // A bad override is final: the user is not asked for another folder.
    EXPECT_TRUE(boxes.inputCalls().isEmpty());
}

TEST_F(SimLocationTest, TheUserIsAskedUntilAFolderHoldsTheSimulator)
{
    emptyWineRegistry();
    makeSimulator("C:\\Typed Sim\\");
    // Answers are used in the order planned. The first folder fails and brings the question up
    // again, so exactly two input calls are expected; the yes then belongs to the message box, not
    // to an input.
    boxes.planInput("C:\\Nowhere");                           // no executable: asked again
    boxes.planInput(fx.driveCHostPath() + "/Typed Sim");      // a host path
    boxes.plan(vbYes);                                        // update the registry
    ASSERT_TRUE(ConfigureFlightSimulator());
    EXPECT_EQ(SimulatorFolder.toLower(), QString("C:\\Typed Sim\\").toLower());
    ASSERT_EQ(boxes.inputCalls().size(), 2);
    const auto &ask = boxes.inputCalls().first();
    EXPECT_EQ(ask.title, "Flight Simulator X was not found");
    EXPECT_EQ(ask.prompt, "Tarvo! Pro could not locate Flight Simulator X (Error code=2).\r\n\r\n"
                          "Please enter the folder where Flight Simulator is installed:");
    // Only the end is compared, which leaves the drive letter of the suggested folder open.
    EXPECT_TRUE(ask.defaultText.endsWith(":\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Update Registry?");
    EXPECT_EQ(boxes.last().prompt, "Would you like Tarvo! Pro to update the Windows registry with the correct "
                                   "path to Flight Simulator?");
    EXPECT_EQ(setupPathInOwnHive(), SimulatorFolder);
    // The yes writes to the program's own hive alone; Wine's file must still hold just its header
    // line.
    EXPECT_EQ(WinePrefixFixture::readFile("Z:" + QString(systemReg()).replace('/', '\\')),
              QByteArray("WINE REGISTRY Version 2\n"));
}

TEST_F(SimLocationTest, ATypedFolderOfAnotherVersionEndsTheProgram)
{
    emptyWineRegistry();
    // The folder would pass by itself, so the refusal can come only from the two executables added
    // next. ValidationCodes expects the same code 6 for this pair.
    makeSimulator("C:\\Newer\\");
    ASSERT_TRUE(WinePrefixFixture::writeFile("C:\\Newer\\fs2009.exe", "MZ"));
    ASSERT_TRUE(WinePrefixFixture::writeFile("C:\\Newer\\fs2010.exe", "MZ"));
    boxes.planInput("C:\\Newer");
    // Unlike a folder without the simulator, this one does not bring the question up again: one
    // input is planned, and the run ends after one message.
    EXPECT_FALSE(ConfigureFlightSimulator());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Unknown Version Detected");
    EXPECT_EQ(boxes.last().prompt,
              "A version of Flight Simulator was found that is not recognized by Tarvo! Pro (Error code = 6). "
              "Tarvo! Pro is designed to work only with Flight Simulator X. It cannot and should not be used with "
              "earlier versions or with future versions.");
    // This ending opens no help topic and writes no SetupPath, whereas cancelling the input shows
    // topic 5000.
    EXPECT_TRUE(help.topics.isEmpty());
    EXPECT_EQ(setupPathInOwnHive(), QString());
}

TEST_F(SimLocationTest, GivingUpShowsHelpAndEndsTheProgram)
{
    emptyWineRegistry();
    boxes.planInputCancel();
    EXPECT_FALSE(ConfigureFlightSimulator());
    EXPECT_EQ(help.topics, QList<int>{5000});
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(SimLocationTest, TheDevelopmentKitKeyIsAFallback)
{
    const QString sdk = fx.simulatorFolder().chopped(1) + " SDK\\";
    QByteArray escaped = sdk.toUtf8();
    // Text in a registry file has its backslashes doubled, so the path must be escaped before it
    // is placed between the quotes.
    escaped.replace("\\", "\\\\");
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(
        systemReg(), "WINE REGISTRY Version 2\n\n"
                     "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator X SDK] 1700000000\n"
                     "@=\"" + escaped + "\"\n"));
    ASSERT_TRUE(ConfigureFlightSimulator());
    EXPECT_EQ(SimulatorFolder.toLower(), fx.simulatorFolder().toLower());
    EXPECT_EQ(boxes.count(), 0);
}

// A folder stored in a registry key in another spelling is taken in the plain
// form a SimPath.txt line gets, and the key is left as it was; a value that
// names no folder from a drive's root is refused as any unusable key is: the
// user is asked for the folder.
TEST_F(SimLocationTest, ARegistryFolderInAnotherSpellingIsTakenInThePlainForm)
{
    makeSimulator("C:\\Other Sim\\");
    ASSERT_TRUE(WinePrefixFixture::makeFolder("C:\\Games\\"));
    struct Case {
        bool developmentKit; // the value is the development kit's fallback key
        QString value;
        const char *folder;
    };
    // The kit's rows are made plain and also lose their " SDK" ending: C:\Games\..\Other Sim SDK
    // becomes C:\Other Sim SDK and then C:\Other Sim\. The row with the small "c" keeps its
    // letter, as a SimPath.txt line does.
    const Case cases[] = {
        {false, "C:\\Other Sim", "C:\\Other Sim\\"},
        {false, "C:/Other Sim/", "C:\\Other Sim\\"},
        {false, "c:/Games/../Other Sim", "c:\\Other Sim\\"},
        {false, "C:\\Other Sim\\Missions\\..", "C:\\Other Sim\\"},
        {false, "C:\\.\\Other Sim\\\\", "C:\\Other Sim\\"},
        {false, fx.driveCHostPath() + "/Other Sim", "C:\\Other Sim\\"},
        {true, "C:/Other Sim SDK/", "C:\\Other Sim\\"},
        {true, "C:\\Games\\..\\Other Sim SDK", "C:\\Other Sim\\"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        if (c.developmentKit) {
            QByteArray escaped = c.value.toUtf8();
            escaped.replace("\\", "\\\\");
            ASSERT_TRUE(WinePrefixFixture::writeHostFile(
                systemReg(),
                "WINE REGISTRY Version 2\n\n"
                "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator X SDK] 1700000000\n"
                "@=\"" +
                    escaped + "\"\n"));
        } else {
            emptyWineRegistry();
        }
        // Written for both kinds of case. For the kit it is empty, so that the SetupPath of an
        // earlier row cannot be found before the fallback key. The key is given here without
        // "Software\", while setupPathInOwnHive reads the same value by its full path.
        ASSERT_TRUE(Registry_SaveKey(HKEY_LOCAL_MACHINE, "Microsoft\\Microsoft Games\\Flight Simulator",
                                     "10.0", "SetupPath", c.developmentKit ? QString() : c.value));
        SimulatorFolder.clear();
        ASSERT_TRUE(ConfigureFlightSimulator());
        EXPECT_EQ(SimulatorFolder, c.folder);
        EXPECT_EQ(SimObjectsFolder, SimulatorFolder + "SimObjects\\");
        // The stored text must be the original spelling, so the plain form is used for this run
        // and not saved back.
        EXPECT_EQ(setupPathInOwnHive(), c.developmentKit ? QString() : c.value);
    }
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(boxes.inputCalls().isEmpty());

    emptyWineRegistry();
    // The quotes are part of the value. It therefore starts with a quote and not with a drive, and
    // is refused although the folder inside the quotes is valid.
    ASSERT_TRUE(Registry_SaveKey(HKEY_LOCAL_MACHINE, "Microsoft\\Microsoft Games\\Flight Simulator", "10.0",
                                 "SetupPath", "\"C:\\Other Sim\""));
    boxes.planInputCancel();
    SimulatorFolder.clear();
    EXPECT_FALSE(ConfigureFlightSimulator());
    ASSERT_EQ(boxes.inputCalls().size(), 1);
    EXPECT_EQ(boxes.inputCalls().first().title, "Flight Simulator X was not found");
    EXPECT_EQ(help.topics, QList<int>{5000});
    EXPECT_EQ(setupPathInOwnHive(), "\"C:\\Other Sim\"");
}

TEST_F(SimLocationTest, RegistryFolderIsUsedAsStoredAndNeverRewritten)
{
    emptyWineRegistry();
    // The blanks around the path are there to be trimmed on reading. Calling
    // FlightSimulator_Folder_GetFromRegistry directly also shows that it adds no closing "\",
    // which the folder has after ConfigureFlightSimulator.
    ASSERT_TRUE(Registry_SaveKey(HKEY_LOCAL_MACHINE, "Microsoft\\Microsoft Games\\Flight Simulator", "10.0",
                                 "SetupPath", "  D:\\Sims+\\FSX  "));
    const QByteArray hive = WinePrefixFixture::readFile("Z:" + fx.rootHostPath().replace('/', '\\') +
                                                        "\\config\\HKEY_LOCAL_MACHINE.reg");
    QString path;
    // The return value and LastResultFlag tell different things: the path is found and handed over
    // with its "+", while the flag reports the character.
    EXPECT_TRUE(FlightSimulator_Folder_GetFromRegistry(5, path));
    EXPECT_EQ(path, "D:\\Sims+\\FSX");
    EXPECT_FALSE(LastResultFlag); // "+" is outside the allowed characters
    EXPECT_EQ(WinePrefixFixture::readFile("Z:" + fx.rootHostPath().replace('/', '\\') +
                                          "\\config\\HKEY_LOCAL_MACHINE.reg"),
              hive);
    // With 3 nothing is found. The path still holds the text from the call before, so this also
    // checks that a failed lookup empties it.
    EXPECT_FALSE(FlightSimulator_Folder_GetFromRegistry(3, path));
    EXPECT_EQ(path, QString());
}

TEST_F(SimLocationTest, ValidationCodes)
{
    struct Case { const char *name; std::function<void(const QString &)> make; bool ok; qint16 code; };
    // Each row starts from a complete simulator and changes one thing. The sizes mark a limit:
    // fs9.exe with 400001 bytes is refused with code 4, while 400000 bytes still pass. The files
    // for codes 6 and 9 are written without a chosen size.
    const Case cases[] = {
        {"complete", [](const QString &) {}, true, 77},
        {"no shaders, no missions",
         [](const QString &f) {
             QDir(WinePrefixFixture::hostPath(f + "ShadersHLSL")).removeRecursively();
             QDir(WinePrefixFixture::hostPath(f + "Missions")).removeRecursively();
         },
         false, 2},
        {"large fs9.exe", [](const QString &f) { WinePrefixFixture::writeFile(f + "fs9.exe", QByteArray(400001, 'x')); }, false, 4},
        {"small fs9.exe", [](const QString &f) { WinePrefixFixture::writeFile(f + "fs9.exe", QByteArray(400000, 'x')); }, true, 77},
        {"large Fs2002.exe", [](const QString &f) { WinePrefixFixture::writeFile(f + "Fs2002.exe", QByteArray(140001, 'x')); }, false, 3},
        {"fs2009 and fs2010",
         [](const QString &f) {
             WinePrefixFixture::writeFile(f + "fs2009.exe");
             WinePrefixFixture::writeFile(f + "fs2010.exe");
         },
         false, 6},
        {"fsxi", [](const QString &f) { WinePrefixFixture::writeFile(f + "fsxi.exe"); }, false, 9},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString folder = QStringLiteral("C:\\Check%1\\").arg(++n);
        makeSimulator(folder);
        c.make(folder);
        SimulatorFolder = folder;
        // Set to 77 beforehand to show that success leaves the code alone: rows that pass expect
        // 77 back, rows that fail expect their own number. The folder itself is passed through the
        // global SimulatorFolder.
        qint16 code = 77;
        EXPECT_EQ(FlightSimulator_Folder_Validate(code), c.ok) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
}

} // namespace

} // namespace tarvo_test_SimLocation
