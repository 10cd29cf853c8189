// Adding an add-on's flight plans to the master file of Traffic Tools and
// taking them out again: the data file, the flags, the backup, a changed
// or unwritable master file and the compiler run.
#include "AITrafficTestSupport.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Registry.h"
#include "support/ScriptedMsgBox.h"

#include "aitraffic/CTrafficTools.h"
#include "aitraffic/modAIFlightPlanSteps.h"
#include "platform/TextFile.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace tarvo_test_FlightPlanInstall {

using Fx = WinePrefixFixture;

// Statement lines without a line end, so that each test can add CR LF or a bare LF. SetUp puts
// PlanA and PlanB into the master file; PlanC is the one a test can add without creating a
// duplicate.
const QByteArray PlanA = "AC#1,N123AB,25%,24Hr,VFR,08:00,09:10,250,F,1234,KSEA,12:00,13:10,250,F,1235,KLAX";
const QByteArray PlanB = "AC#2,N777,50%,24Hr,IFR,06:00,07:00,310,F,55,KSFO,09:00,10:00,310,F,56,KSEA";
const QByteArray PlanC = "AC#3,N5,100%,WEEK,IFR,1/06:00,1/07:00,90,R,7,KBFI,1/09:00,1/10:00,90,R,8,KSEA";

// Builds a Traffic Tools folder below the simulator folder of the Wine prefix for each test, with
// a small master file in it. Tests make a bridge with tools(), set its flags, call an install or
// remove step and then compare the master file byte for byte.
class FlightPlanInstallTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        Registry_Folder_Set(fx.rootHostPath() + "/config");
        // With no saved folder, the tests expect the bridge to work in the Traffic Tools folder
        // below the simulator folder, which is where the files are written here.
        Registry_TrafficToolsFolder_Save(QString());
        // Must be the same number as the key given to TrafficTools_KindTexts_Set, otherwise the
        // test file names would be stored for a kind that is not in use.
        SimulatorKind = 4;
        TrafficToolsKindTexts texts;
        texts.aircraftSourceFile = "Aircraft_Test.txt";
        texts.airportSourceFile = "Airports_Test.txt";
        texts.flightPlansSourceFile = "FlightPlans_Test.txt";
        TrafficTools_KindTexts_Set(4, texts);
        folder = fx.simulatorFolder() + "Traffic Tools\\";
        master = folder + "FlightPlans_Test.txt";
        ASSERT_TRUE(Fx::writeFile(folder + "TTools.exe"));
        ASSERT_TRUE(Fx::writeFile(folder + "Aircraft_Test.txt", "AC#1,120,\"Example Twin\"\r\n"));
        ASSERT_TRUE(Fx::writeFile(folder + "Airports_Test.txt", "KSEA,N47*,W122*,433\r\n"));
        // Among the statements PlanA has position 0 and PlanB position 1; comments and the empty
        // line do not count. The empty line is there on purpose: a rewritten file lacks it, while
        // a file left alone or restored still has it.
        ASSERT_TRUE(Fx::writeFile(master, "; my plans\r\n" + PlanA + "\r\n\r\n; second\r\n" + PlanB + "\r\n"));
    }
    // The settings undone here are global to the process and would carry over into the next test.
    // GoogleTest also calls TearDown after a failed ASSERT, so tests may leave early with a hook
    // or a write limit still set.
    void TearDown() override
    {
        Registry_Folder_Set(QString());
        TextFile_SetWriteFailureAfterBytes(-1);
        CTrafficTools::MasterFile_BeforeWrite_Hook_Set({});
        CTrafficTools::MasterFile_AfterRead_Hook_Set({});
        TrafficTools_KindTexts_Set(4, {});
        SimulatorKind = 5;
        qunsetenv("WINE");
    }
    QString wineStub() { return AITrafficTest_WineStub(fx); }
    // Takes the path that wineStub() returned and gives back the recorded call. The compiler is a
    // separate process, so its record has to be waited for rather than read at once.
    static QByteArray waitForCall(const QString &out) { return AITrafficTest_WaitForCall(out); }
    // A bridge on a source file of these lines (usage 1: an add-on's).
    std::unique_ptr<CTrafficTools> tools(const QString &source, int usage = 1)
    {
        auto t = std::make_unique<CTrafficTools>();
        // EXPECT is used because ASSERT contains a plain return and does not compile in a function
        // that returns a value.
        EXPECT_TRUE(t->Initialize(usage, nullptr, nullptr));
        t->sNewSourceTextFile = source;
        EXPECT_TRUE(t->NewSourceTextFile_Read());
        return t;
    }
    // The path is the same each time, so a second call replaces the first source. That does not
    // disturb a bridge made earlier, because tools() has already read its statements.
    QString addonSource(const QByteArray &lines)
    {
        const QString source = fx.simulatorFolder() + "Addon\\plans.txt";
        EXPECT_TRUE(Fx::writeFile(source, lines));
        return source;
    }

    // Answers are planned with plan() before the call that shows the box; count() and last() then
    // tell what was asked.
    ScriptedMsgBox boxes;
    QString folder, master;
};

TEST_F(FlightPlanInstallTest, TheDataFileHoldsThePlansFlaggedToProcess)
{
    auto t = tools(addonSource(PlanA + "\r\n" + PlanC + "\r\n" + PlanB + "\r\n"));
    // The source order is A, C, B, so position 1 is PlanC and the compiled list must be A, B.
    t->FlightPlan_ProcessFlag_Set(1, false);
    // Starts with one empty entry to show that compiling replaces the list's contents instead of
    // appending to them.
    QStringList plans{QString()};
    t->FlightPlansStatements_InstallDataFile_Compile(plans);
    EXPECT_EQ(plans, (QStringList{PlanA, PlanB}));
    t->sFlightPlansInstallDataFile = folder + t->sFLIGHTPLANINSTALLDATAFILEFILENAME;
    ASSERT_TRUE(t->FlightPlansStatements_InstallDataFile_Write(plans));
    EXPECT_EQ(Fx::readFile(folder + "TV A.I. Flight Plans Data File.txt"), PlanA + "\r\n" + PlanB + "\r\n");
    // A list holding just an empty string counts as nothing to write: the result is false, but no
    // error message is set.
    EXPECT_FALSE(t->FlightPlansStatements_InstallDataFile_Write({QString()}));
    EXPECT_EQ(t->sErrorMessage, "");

    // A full disk: a message, and the earlier file stays whole.
    TextFile_SetWriteFailureAfterBytes(10);
    EXPECT_FALSE(t->FlightPlansStatements_InstallDataFile_Write({PlanC}));
    EXPECT_EQ(t->sErrorMessage, "Could not write Traffic Tools install data file.");
    TextFile_SetWriteFailureAfterBytes(-1);
    EXPECT_EQ(Fx::readFile(folder + "TV A.I. Flight Plans Data File.txt"), PlanA + "\r\n" + PlanB + "\r\n");
    t->FlightPlansStatements_InstallDataFile_Delete();
    EXPECT_FALSE(QFile::exists(Fx::hostPath(folder + "TV A.I. Flight Plans Data File.txt")));
}

TEST_F(FlightPlanInstallTest, InstallingAppendsThePlansAndCompiles)
{
    const QString out = wineStub();
    auto t = tools(addonSource(PlanC + "\r\n"));
    ASSERT_TRUE(t->FlightPlansMasterSourceTextFile_Install());
    // PlanC goes behind the last line, and the empty line after PlanA is gone because the whole
    // file is written anew.
    EXPECT_EQ(Fx::readFile(master), "; my plans\r\n" + PlanA + "\r\n; second\r\n" + PlanB + "\r\n" + PlanC + "\r\n");
    // The stub records each argument in brackets: the compiler's path first, then its two
    // switches.
    EXPECT_EQ(waitForCall(out), "[" + (folder + "TTools.exe").toUtf8() + "]\n[/fp]\n[/co]\nEND\n");
    // The backup remains after a successful run too.
    EXPECT_TRUE(QFile::exists(Fx::hostPath(folder + "FlightPlans_Test.tvb")));

    // A source with nothing but a comment is read without error yet yields no statements, so both
    // directions stop with their own message.
    auto none = tools(addonSource("; nothing here\r\n"));
    EXPECT_FALSE(none->FlightPlansMasterSourceTextFile_Install());
    EXPECT_EQ(none->sErrorMessage, "Nothing to add to '" + master + "'.");
    EXPECT_FALSE(none->FlightPlansMasterSourceTextFile_Remove(false, false));
    EXPECT_EQ(none->sErrorMessage, "Nothing to remove from '" + master + "'.");
}

TEST_F(FlightPlanInstallTest, AFailedWriteLeavesTheMasterFileAsItWas)
{
    const QByteArray before = Fx::readFile(master);
    auto t = tools(addonSource(PlanC + "\r\n"));
    // The first comment line takes 12 bytes, so a limit of 20 falls inside PlanA. Writing straight
    // over the master file would leave it cut off there.
    TextFile_SetWriteFailureAfterBytes(20);
    EXPECT_FALSE(t->FlightPlansMasterSourceTextFile_Install());
    TextFile_SetWriteFailureAfterBytes(-1);
    EXPECT_EQ(t->sErrorMessage, "'" + master + "' could not be written.");
    EXPECT_EQ(Fx::readFile(master), before);
}

TEST_F(FlightPlanInstallTest, RemovalTakesOutOnlyTheLaterEquivalentLine)
{
    // PlanA stands at positions 0 and 2; the copy at the end is the one that must go, as
    // installing appends.
    ASSERT_TRUE(Fx::writeFile(master, PlanA + "\r\n" + PlanB + "\r\n" + PlanA + "\r\n"));
    // The times differ, 08:45 against 08:00, and the lines still count as the same plan. The copy
    // is needed because replace() changes the array it is called on.
    auto t = tools(addonSource(QByteArray(PlanA).replace("08:00", "08:45") + "\r\n"));
    ASSERT_TRUE(t->FlightPlansMasterSourceTextFile_Remove(false, false));
    EXPECT_EQ(Fx::readFile(master), PlanA + "\r\n" + PlanB + "\r\n");
}

TEST_F(FlightPlanInstallTest, SavingWithFlaggedPlansDropsExactlyThem)
{
    // The manager works on the master file itself: a flag is the position of
    // a plan among its statements, whatever comment lines come before.
    auto t = tools(master, 0);
    ASSERT_EQ(t->sarrayFlightPlansStatements.size(), 2);
    // Position 1 is PlanB, although it is the fifth line of the file. Its comment line "; second"
    // stays behind, since only statements are dropped.
    t->FlightPlan_ProcessFlag_Set(1, false);
    ASSERT_TRUE(t->FlightPlansMasterSourceTextFile_Remove(true, false));
    EXPECT_EQ(Fx::readFile(master), "; my plans\r\n" + PlanA + "\r\n; second\r\n");
}

// A master file kept with Linux line ends and a UTF-8 comment comes back
// with both: only the dropped or added plans change.
TEST_F(FlightPlanInstallTest, TheMasterFileKeepsItsEncodingAndLineEnds)
{
    // The literal is split before "d" because a hex escape takes in every hex digit that follows:
    // \xB3d would be read as one number.
    const QByteArray comment = "; \xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x80\x93 Z\xC3\xBC" "rich";
    ASSERT_TRUE(Fx::writeFile(master, comment + "\n" + PlanA + "\n" + PlanB + "\n"));
    auto saved = tools(master, 0);
    saved->FlightPlan_ProcessFlag_Set(1, false);
    ASSERT_TRUE(saved->FlightPlansMasterSourceTextFile_Remove(true, false));
    EXPECT_EQ(Fx::readFile(master), comment + "\n" + PlanA + "\n");

    wineStub();
    auto added = tools(addonSource(PlanC + "\r\n"));
    ASSERT_TRUE(added->FlightPlansMasterSourceTextFile_Install());
    // The add-on's line came with CR LF but is written with LF, so the line end follows the master
    // file and not the source.
    EXPECT_EQ(Fx::readFile(master), comment + "\n" + PlanA + "\n" + PlanC + "\n");
}

TEST_F(FlightPlanInstallTest, AMasterFileChangedMeanwhileIsNotOverwrittenBlindly)
{
    auto t = tools(master, 0);
    // Position 0 is PlanA when the file is read. After the rewrite below it is PlanB, so removing
    // by position alone would drop the wrong plan.
    t->FlightPlan_ProcessFlag_Set(0, false);
    // Another program rewrites the file after it was read: the flagged
    // position no longer holds the plan the user saw.
    ASSERT_TRUE(t->FlightPlansMasterSourceTextFile_Read());
    const QByteArray other = PlanB + "\r\n" + PlanA + "\r\n";
    ASSERT_TRUE(Fx::writeFile(master, other));
    EXPECT_FALSE(t->FlightPlansMasterSourceTextFile_Remove(true, false));
    EXPECT_EQ(t->sErrorMessage, "'" + master + "' could not be modified.");
    EXPECT_EQ(Fx::readFile(master), other);
}

// Another program changes the master file after a writer read it, or while
// it reads it: the user is asked first; No leaves the other program's file as
// it is, Yes writes what the user saw.
TEST_F(FlightPlanInstallTest, AMasterFileChangedBeforeTheWriteIsWrittenOnlyWhenTheUserSaysSo)
{
    // The four contents to tell apart: the file as read, the other program's version with a line
    // appended, the result of saving without PlanB, and the result of installing PlanC. The last
    // two lack the empty line.
    const QByteArray mine = Fx::readFile(master);
    const QByteArray theirs = mine + "; appended by Traffic Tools\r\n";
    const QByteArray saved = "; my plans\r\n" + PlanA + "\r\n; second\r\n";
    const QByteArray installed = saved + PlanB + "\r\n" + PlanC + "\r\n";
    const struct
    {
        bool save;
        bool duringRead;
        int answer;
    } cases[] = {{true, false, vbNo},  {true, false, vbYes}, {false, false, vbNo}, {false, false, vbYes},
                 {true, true, vbNo},   {true, true, vbYes},  {false, true, vbNo},  {false, true, vbYes}};
    wineStub();
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2, answer %3")
                         .arg(c.save ? "save" : "install", c.duringRead ? "during the read" : "before the write")
                         .arg(c.answer)
                         .toStdString());
        // Each case starts from the same file, because the one before has left either the other
        // program's version or a rewritten one.
        ASSERT_TRUE(Fx::writeFile(master, mine));
        auto t = c.save ? tools(master, 0) : tools(addonSource(PlanC + "\r\n"));
        if (c.save)
            t->FlightPlan_ProcessFlag_Set(1, false);
        // Limits the change to one write however often a hook is called, and shows afterwards that
        // the hook ran. If the write fails, ASSERT leaves only the lambda and the flag stays
        // false, which the check after the call catches.
        bool changed = false;
        const auto change = [&] {
            if (!changed) {
                ASSERT_TRUE(Fx::writeFile(master, theirs));
            }
            changed = true;
        };
        // The hooks are set after tools(), which in the save cases reads the master file itself;
        // the change has to fall into the remove or install call.
        if (c.duringRead)
            CTrafficTools::MasterFile_AfterRead_Hook_Set([&](const QString &path) {
                // The hook is told which file was read, and other files must not set off the
                // change. Case is ignored, as in Windows paths.
                if (path.compare(master, Qt::CaseInsensitive) == 0)
                    change();
            });
        else
            CTrafficTools::MasterFile_BeforeWrite_Hook_Set(change);
        const int asked = boxes.count();
        boxes.plan(c.answer);
        const bool written =
            c.save ? t->FlightPlansMasterSourceTextFile_Remove(true, false) : t->FlightPlansMasterSourceTextFile_Install();
        // Cleared before the ASSERT lines, which can leave the function: the hooks refer to local
        // variables of this loop pass.
        CTrafficTools::MasterFile_BeforeWrite_Hook_Set({});
        CTrafficTools::MasterFile_AfterRead_Hook_Set({});
        ASSERT_TRUE(changed);
        // Exactly one question per call, whether the change came during the read or just before
        // the write.
        ASSERT_EQ(boxes.count(), asked + 1);
        EXPECT_EQ(boxes.last().title, "Confirm Action");
        EXPECT_EQ(boxes.last().prompt, "FlightPlans_Test.txt was modified since it was last read. Continue anyway?");
        EXPECT_EQ(boxes.last().defaultAnswer, vbNo);
        EXPECT_EQ(written, c.answer == vbYes);
        // After Yes the line appended by the other program is lost, since the content prepared
        // from the earlier read is written in full.
        EXPECT_EQ(Fx::readFile(master), c.answer == vbNo ? theirs : c.save ? saved : installed);
    }
}

TEST_F(FlightPlanInstallTest, ACompilerThatDoesNotStartRestoresTheBackup)
{
    const QByteArray before = Fx::readFile(master);
    auto t = tools(addonSource(PlanC + "\r\n"));
    wineStub(); // Wine is there: the compiler itself is missing
    ASSERT_TRUE(QFile::remove(Fx::hostPath(folder + "TTools.exe")));
    boxes.plan(vbOK);
    EXPECT_FALSE(t->FlightPlansMasterSourceTextFile_Install());
    EXPECT_EQ(t->sErrorMessage, "Could not compile source files.");
    // The comparison includes the empty line that a rewrite drops, so it holds only if the old
    // bytes came back, not if PlanC was merely taken out again.
    EXPECT_EQ(Fx::readFile(master), before);
}

// A read-only master file is left whole with a message; its backup stays
// replaceable, so once the file is writable again a compiler that does not
// start still gets the file put back.
TEST_F(FlightPlanInstallTest, AReadOnlyMasterIsLeftWholeAndLaterBackupsStillWork)
{
    const QByteArray before = Fx::readFile(master);
    const QString host = Fx::hostPath(master);
    // Kept so that the second half can put back exactly these permissions.
    const QFileDevice::Permissions writable = QFile::permissions(host);
    ASSERT_TRUE(QFile::setPermissions(host, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    auto t = tools(addonSource(PlanC + "\r\n"));
    EXPECT_FALSE(t->FlightPlansMasterSourceTextFile_Install());
    EXPECT_EQ(t->sErrorMessage, "'" + master + "' could not be written.");
    EXPECT_EQ(Fx::readFile(master), before);

    ASSERT_TRUE(QFile::setPermissions(host, writable));
    // A new bridge makes the second attempt, so nothing remembered from the failed one can
    // influence it. A backup that had taken over the read-only state could get in the way here.
    auto again = tools(addonSource(PlanC + "\r\n"));
    wineStub(); // Wine is there: the compiler itself is missing
    ASSERT_TRUE(QFile::remove(Fx::hostPath(folder + "TTools.exe")));
    boxes.plan(vbOK);
    EXPECT_FALSE(again->FlightPlansMasterSourceTextFile_Install());
    EXPECT_EQ(again->sErrorMessage, "Could not compile source files.");
    EXPECT_EQ(Fx::readFile(master), before);
}

// The installer's and the remover's steps, one after the other: the plans
// flagged to process go in and come out again, each followed by the compiler.
TEST_F(FlightPlanInstallTest, AnAddonsPlansAreIncorporatedAndRemovedAgain)
{
    const QString calls = wineStub();
    auto addon = tools(addonSource(PlanC + "\r\n" + PlanA + "\r\n"));
    // The source order is C, A, so position 1 is PlanA.
    addon->FlightPlan_ProcessFlag_Set(1, false); // already in the master file
    QString dataFile, line, message;
    ASSERT_TRUE(AIFlightPlans_Install(*addon, nullptr, false, dataFile, line, message)) << message.toStdString();
    EXPECT_EQ(line, "The A.I. flight plans were incorporated into Flight Simulator 2004.");
    EXPECT_EQ(dataFile, folder + "TV A.I. Flight Plans Data File.txt");
    // The data file lists just what was put in. Removal works from it, which is why the user's own
    // PlanA survives the removal below.
    EXPECT_EQ(Fx::readFile(dataFile), PlanC + "\r\n");
    // The writer leaves out empty lines.
    EXPECT_EQ(Fx::readFile(master), "; my plans\r\n" + PlanA + "\r\n; second\r\n" + PlanB + "\r\n" + PlanC + "\r\n");
    EXPECT_TRUE(waitForCall(calls).contains("[/fp]\n[/co]"));
    // The add-on's object keeps its own statements and flags.
    EXPECT_EQ(addon->sarrayFlightPlansStatements.size(), 2);
    EXPECT_FALSE(addon->FlightPlan_ProcessFlag_Get(1));

    // Deletes the record of the first compiler run, so that the wait below can end only on the
    // second one.
    QFile::remove(Fx::hostPath(calls));
    ASSERT_TRUE(AIFlightPlans_Remove(dataFile, nullptr, line, message)) << message.toStdString();
    EXPECT_EQ(line, "The A.I. flight plans were removed.");
    EXPECT_EQ(Fx::readFile(master), "; my plans\r\n" + PlanA + "\r\n; second\r\n" + PlanB + "\r\n");
    EXPECT_TRUE(waitForCall(calls).contains("[/co]"));

    // A missing data file removes nothing and says why.
    QFile::remove(Fx::hostPath(dataFile));
    const QByteArray after = Fx::readFile(master);
    EXPECT_FALSE(AIFlightPlans_Remove(dataFile, nullptr, line, message));
    EXPECT_EQ(line, "The A.I. flight plans were NOT removed.");
    EXPECT_EQ(message, "Could not read source file '" + dataFile + "'.");
    EXPECT_EQ(Fx::readFile(master), after);
}

TEST_F(FlightPlanInstallTest, AnAddonWithEveryPlanFlaggedIncorporatesNothing)
{
    const QByteArray before = Fx::readFile(master);
    auto addon = tools(addonSource(PlanA + "\r\n"));
    // The add-on's single plan is switched off, which leaves nothing to install.
    addon->FlightPlan_ProcessFlag_Set(0, false);
    QString dataFile, line, message;
    EXPECT_FALSE(AIFlightPlans_Install(*addon, nullptr, true, dataFile, line, message));
    EXPECT_EQ(line, "The A.I. flight plans were NOT incorporated into Flight Simulator 2004.");
    EXPECT_FALSE(message.isEmpty());
    // The path stays empty, so the caller gets no data file from which to remove plans later.
    EXPECT_TRUE(dataFile.isEmpty());
    EXPECT_EQ(Fx::readFile(master), before);
}

} // namespace tarvo_test_FlightPlanInstall
