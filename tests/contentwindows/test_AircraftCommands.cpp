// The aircraft window's single commands: Fly Now (the startup flight, then
// the simulator unless Shift was held), opening the configuration and
// kneeboard files (never a program), and the add-on commands Work With and
// Import.
#include "AircraftCommandsTestSupport.h"

#include "common/modFiles.h"
#include "simconfig/CAircraft.h"
#include "startup/modIniEngine.h"
#include "support/ChildProcess.h"

#include <QFile>

#include <sys/resource.h>

namespace tarvo_test_AircraftCommands {

using namespace aircraftwindowtest;

namespace {

// The tests append names such as "Aircraft.cfg" straight to the result, so it has to end in a
// backslash.
QString folderOf(const QString &folder)
{
    return SimulatorFixture::aircraft(QStringLiteral("Airplanes\\") + folder);
}

} // namespace

// Adds nothing to the shared fixture; deriving from it gives these tests a suite name of their
// own.
class AircraftCommandsSingleTest : public AircraftCommandsTest
{
};

TEST_F(AircraftCommandsSingleTest, FlyNowWritesTheStartupFlightAndStartsTheSimulatorWithoutShift)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Flyer"), QStringLiteral("Flyer Plane")));
    // The flight starts out naming a different aircraft, so finding "Flyer Plane" in it later
    // proves that the command wrote it.
    ASSERT_TRUE(startupFlight(QStringLiteral("Learjet 45")));
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    choose(window, {QStringLiteral("Flyer Plane")});

    // The second argument is the Shift state: with 1 only the flight is written, with 0 further
    // down the simulator starts too.
    p.Aircraft_FlyNow(*p.mCAircraft_Selected, 1);
    EXPECT_EQ(INI_Profile_ReadKey(QStringLiteral("Sim.0"), QStringLiteral("Sim"), QString(), 255, flight),
              "Flyer Plane");
    // The whole list is compared, so an additional message fails the test as well as a wrong one.
    EXPECT_EQ(queuedMessages(window), QStringList{"The default flight will use 'Flyer Plane'."});
    EXPECT_FALSE(simulatorStarted());

    // Without Shift the simulator starts, also when the flight could not be written.
    ContentManagerServices_Get().GetFSCFGFileDefaultFlight = {};
    // The lookup of the default flight was just emptied, which makes the update fail while the
    // start still has to happen.
    p.Aircraft_FlyNow(*p.mCAircraft_Selected, 0);
    EXPECT_EQ(queuedMessages(window).last(), "The default flight was not updated.");
    EXPECT_TRUE(simulatorStarted());
    // Until the window is drained the text is only queued; afterwards it has to be the one shown
    // in the status.
    drain(window);
    EXPECT_EQ(primary(), "The default flight was not updated.");
}

// A startup flight that cannot be rewritten (a full disk) stays as it was, and the user is told.
TEST_F(AircraftCommandsSingleTest, AFullDiskLeavesTheStartupFlightAsItWas)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Flyer"), QStringLiteral("Flyer Plane")));
    ASSERT_TRUE(startupFlight(QStringLiteral("Learjet 45")));
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    choose(window, {QStringLiteral("Flyer Plane")});
    // An unreadable file yields a marker text instead of empty bytes, so a flight that was deleted
    // and one that was truncated to nothing stay distinguishable.
    const auto flightText = [this] {
        QFile f(WinePrefixFixture::hostPath(flight));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const QByteArray before = flightText();
    // The command runs in a child process, so the limit on writing does not touch the test itself.
    // Only a number comes back, which is why the message check is folded into 0 for the expected
    // text and 1 for anything else.
    const int child = ChildProcess_Run({1, false}, [&] {
        p.Aircraft_FlyNow(*p.mCAircraft_Selected, 1);
        return queuedMessages(window) == QStringList{"The default flight was not updated."} ? 0 : 1;
    });
    EXPECT_EQ(child, 0);
    // Read again by the parent from the disk, which also catches a partly written file.
    EXPECT_EQ(flightText(), before);
}

TEST_F(AircraftCommandsSingleTest, OpeningFilesNamesWhatIsMissingAndNeverRunsAProgram)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Reader"), QStringLiteral("Reader Plane")));
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Writer"), QStringLiteral("Writer Plane")));
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Third"), QStringLiteral("Third Plane")));
    RecordingDesktop desktop;
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);

    // No kneeboard checklist: the status names the kind for one aircraft only.
    choose(window, {QStringLiteral("Reader Plane")});
    // The first argument picks the kind of file: 0 the configuration, 1 the model.cfg, 2 the
    // checklist. The second tells whether several rows need a confirmation first.
    p.Aircraft_Configuration_OpenFile(2, false);
    EXPECT_EQ(primary(), "A checklist is not available for this aircraft.");
    choose(window, {QStringLiteral("Reader Plane"), QStringLiteral("Writer Plane"), QStringLiteral("Third Plane")});
    // With three rows the same lack is passed over silently: no singular message and nothing
    // opened.
    p.Aircraft_Configuration_OpenFile(2, false);
    EXPECT_TRUE(primary().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());

    choose(window, {QStringLiteral("Reader Plane"), QStringLiteral("Writer Plane")});
    // Two rows without the confirmation give two opened files, one for each aircraft.
    p.Aircraft_Configuration_OpenFile(0, false);
    EXPECT_EQ(desktop.opened.size(), 2);
    EXPECT_EQ(primary(), "Files were opened.");

    // Several rows from a button ask once; No opens nothing.
    desktop.opened.clear();
    boxes.plan(vbNo);
    p.Aircraft_Configuration_OpenFile(0, true);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Confirm Group Action");
    EXPECT_TRUE(desktop.opened.isEmpty());

    // A model.cfg that is a script is not started: its folder is shown.
    const QString script = folderOf(QStringLiteral("Reader")) + QStringLiteral("model\\Model.cfg");
    ASSERT_TRUE(WinePrefixFixture::writeFile(script, "#!/bin/sh\necho run\n"));
    // Together with the "#!" line the execute permission makes this a file the host could really
    // run, despite its .cfg name.
    QFile::setPermissions(WinePrefixFixture::hostPath(script), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                   QFileDevice::ExeOwner);
    choose(window, {QStringLiteral("Reader Plane")});
    p.Aircraft_Configuration_OpenFile(1, false);
    // Stops here when nothing was opened, since first() must not be called on an empty list.
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_FALSE(desktop.opened.first().endsWith(QStringLiteral("Model.cfg"))) << desktop.opened.first().toStdString();
    EXPECT_EQ(primary(), FileCommand_ProgramRefused_Text(script));
}

TEST_F(AircraftCommandsSingleTest, WorkWithOffersTheImportAndOpensOnlyOnRecordedAddons)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Known"), QStringLiteral("Known Plane")));
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Stranger"), QStringLiteral("Stranger Plane")));
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);

    choose(window, {QStringLiteral("Known Plane")});
    boxes.plan(vbYes);
    // Starts as false, so a true afterwards can only have been set by the import.
    bool refresh = false;
    p.Aircraft_Import(selectedKeys(window), refresh);
    EXPECT_TRUE(refresh);
    EXPECT_EQ(queuedMessages(window), QStringList{"The aircraft was imported."});
    // Recorded: Work With opens the add-on window on its add-on.
    p.Aircraft_WorkWith(selectedKeys(window));
    ASSERT_EQ(FakeWorkWithWindow::opened.size(), 1);
    EXPECT_EQ(FakeWorkWithWindow::opened.last()->status, 20);
    EXPECT_EQ(FakeWorkWithWindow::opened.last()->addonType, 1);
    EXPECT_EQ(FakeWorkWithWindow::opened.last()->keys.size(), 1);

    // One of two recorded: "The" and "are"; No imports nothing.
    choose(window, {QStringLiteral("Known Plane"), QStringLiteral("Stranger Plane")});
    // The import above already asked a question, so the next check counts from here instead of
    // from zero.
    const int before = boxes.count();
    boxes.plan(vbNo);
    p.Aircraft_WorkWith(selectedKeys(window));
    ASSERT_EQ(boxes.count(), before + 1);
    EXPECT_EQ(boxes.last().title, "Import Addons?");
    EXPECT_EQ(boxes.last().prompt,
              "The aircraft are not in Tarvo! Pro's database. Would you like to import them?");
    EXPECT_EQ(primary(), "The aircraft are not in Tarvo! Pro's database.");
    // Still the one window from before: after No, not even the recorded aircraft of the two gets a
    // window.
    EXPECT_EQ(FakeWorkWithWindow::opened.size(), 1);

    // None recorded: Yes, then the import is declined: no window shows every add-on.
    choose(window, {QStringLiteral("Stranger Plane")});
    // The answers are used in order: Yes to the offer of Work With, then No to the question the
    // import asks itself.
    boxes.plan({vbYes, vbNo});
    p.Aircraft_WorkWith(selectedKeys(window));
    EXPECT_EQ(FakeWorkWithWindow::opened.size(), 1);
    // A fresh object that knows only its configuration file is looked up, so the answer does not
    // depend on what the window holds.
    CAircraft stranger;
    stranger.sConfigurationFile = folderOf(QStringLiteral("Stranger")) + QStringLiteral("Aircraft.cfg");
    QStringList addons, files;
    EXPECT_FALSE(stranger.Database_AircraftIsInDatabase(addons, files));
}

TEST_F(AircraftCommandsSingleTest, ImportTakesOneGroupPerFileAndSaysWhenAllAreRecorded)
{
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    const QStringList keys = keysInFolder(window, QStringLiteral("Multi Variant"));
    ASSERT_EQ(keys.size(), 3);
    chooseKeys(window, keys);

    // One planned answer is enough for three keys, because the variants share a file and are asked
    // about as one group.
    boxes.plan(vbYes);
    bool refresh = false;
    p.Aircraft_Import(keys, refresh);
    EXPECT_TRUE(refresh);
    EXPECT_EQ(queuedMessages(window), QStringList{"The aircraft were imported."});
    // Every variant belongs to the one add-on made of the file.
    QStringList seen;
    // Collects the add-ons found for each variant. Three variants with an add-on each would leave
    // three names after the duplicates are removed; a shared one leaves a single name.
    for (const QString &key : keys) {
        QStringList addons, files;
        ASSERT_TRUE(p.Aircraft_ForKey(key)->Database_AircraftIsInDatabase(addons, files));
        seen += addons;
    }
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 1);

    // refresh is still true from the first import, so the call has to reset it. No answer is
    // planned, as nothing is left to import.
    p.Aircraft_Import(keys.mid(0, 2), refresh);
    EXPECT_FALSE(refresh);
    EXPECT_EQ(primary(), "The aircraft are already in Tarvo! Pro's database.");
}

// An import that cannot be written (a full disk) records nothing and does not say it imported.
TEST_F(AircraftCommandsSingleTest, AnImportOnAFullDiskRecordsNothingAndClaimsNothing)
{
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    const QStringList keys = keysInFolder(window, QStringLiteral("Multi Variant"));
    ASSERT_EQ(keys.size(), 3);
    chooseKeys(window, keys);
    // Yes starts the import; the Cancels are there for questions that the failing writes may
    // raise.
    boxes.plan({vbYes, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel});
    const int child = ChildProcess_Run({qint64(1) << 30, false}, [&] {
        // Soft and hard limit are both one byte, so no file can be written past its first byte. It
        // is set inside the child, whose own starting limit is a roomy 1 GiB, and the parent can
        // go on writing.
        const rlimit full{1, 1};
        setrlimit(RLIMIT_FSIZE, &full);
        bool refresh = false;
        p.Aircraft_Import(keys, refresh);
        // Only the claim of success is ruled out; the wording of the failure is left open.
        return queuedMessages(window).contains(QStringLiteral("The aircraft were imported.")) ? 1 : 0;
    });
    EXPECT_EQ(child, 0);
    // The parent asks the database after the child has ended, so a record left behind for even one
    // variant would show.
    for (const QString &key : keys) {
        QStringList addons, files;
        EXPECT_FALSE(p.Aircraft_ForKey(key)->Database_AircraftIsInDatabase(addons, files));
    }
}

} // namespace tarvo_test_AircraftCommands
