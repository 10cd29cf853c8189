// The aircraft window's commands over the selected aircraft: validate and
// repair with their summaries, hide and show (one rename per file, the
// aircraft the simulator starts with refused), and the suppression of
// configuration errors, which lapses when the file changes.
#include "AircraftCommandsTestSupport.h"
#include "LosingRepairTool.h"

#include "common/modFiles.h"
#include "database/modAddonDatabase.h"
#include "platform/Drives.h"
#include "simconfig/CAircraft.h"
#include "startup/modRegistry_Manipulation.h"
#include "support/ChildProcess.h"
#include "support/ForkedChild.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <sys/resource.h>

namespace tarvo_test_AircraftBatchCommands {

using namespace aircraftwindowtest;

namespace {

// Returns a program path, so host file calls pass it through WinePrefixFixture::hostPath first. No
// separator is added between folder and name: aircraft() has to end its result with one. The name
// may lead into a subfolder, as cfgOf("Bad", "model\\P.mdl") does.
QString cfgOf(const QString &folder, const QString &name = QStringLiteral("Aircraft.cfg"))
{
    return SimulatorFixture::aircraft(QStringLiteral("Airplanes\\") + folder) + name;
}

// Leaves the existing text alone and adds at the end. Callers begin their text with a newline, so
// that a section header starts its own line even if the file does not end in one. Append mode also
// creates a file that is not there, so a mistyped name in an existing folder does not give false.
bool appendText(const QString &programPath, const QString &text)
{
    QFile file(WinePrefixFixture::hostPath(programPath));
    if (!file.open(QIODevice::Append))
        return false;
    file.write(text.toUtf8());
    return true;
}

// An aircraft with two variants of different flight models in one file.
bool writeTwinVariants(const QString &folder, const QString &first, const QString &second)
{
    // Nothing is appended when the first aircraft could not be written. The second variant names
    // sim=OtherPlane, so the two titles share a configuration file but not a flight model.
    return writeCompleteAircraft(folder, first) &&
           appendText(cfgOf(folder), QStringLiteral("\n[fltsim.1]\ntitle=") + second +
                                         QStringLiteral("\nsim=OtherPlane\nmodel=\npanel=\nsound=\ntexture=\n"));
}

} // namespace

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class AircraftBatchCommandsTest : public AircraftCommandsTest
{
};

TEST_F(AircraftBatchCommandsTest, ValidateReportsSeveralAircraftBySectionAndOneInThePane)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Good"), QStringLiteral("Good Plane")));
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Bad"), QStringLiteral("Bad Plane")));
    // Bad Plane loses its flight model and its model file while Good Plane stays complete, so the
    // two must land in different sections of one report.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(cfgOf(QStringLiteral("Bad"), QStringLiteral("Plane.air")))));
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(cfgOf(QStringLiteral("Bad"), QStringLiteral("model\\P.mdl")))));
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    ReportCapture results;

    choose(window, {QStringLiteral("Good Plane"), QStringLiteral("Bad Plane")});
    p.Aircraft_Validate(selectedKeys(window), true);
    // Fatal on purpose: the checks below read reports.last(), which must not be called on an empty
    // list.
    ASSERT_EQ(results.reports.size(), 1);
    EXPECT_EQ(results.reports.last().title, "Validation Summary Report for 2 Aircraft");
    // Empty sections are left out.
    EXPECT_EQ(results.reports.last().categories, (QStringList{"Passed Validation", "May Contain Errors"}));
    EXPECT_TRUE(results.section("Passed Validation").contains("Good Plane"));
    EXPECT_TRUE(results.section("May Contain Errors").contains("Bad Plane"));
    // The title must not appear in both sections, which the two positive checks alone would let
    // through.
    EXPECT_FALSE(results.section("Passed Validation").contains("Bad Plane"));
    // An aircraft, its panel and its sound each give one line.
    EXPECT_EQ(results.section("Passed Validation").size() + results.section("May Contain Errors").size(), 6);
    // The finished run leaves no text in the status bar.
    EXPECT_TRUE(primary().isEmpty());

    // One row: no window, the pane shows the results.
    choose(window, {QStringLiteral("Bad Plane")});
    p.Aircraft_Validate(selectedKeys(window), true);
    // The count is still the 1 from the run over two aircraft, so this run opened no report.
    EXPECT_EQ(results.reports.size(), 1);
    // With one row the results are kept on the selected aircraft itself, so the test looks there
    // and not in the captured reports.
    EXPECT_EQ(p.mCAircraft_Selected->sTitle, "Bad Plane");
    EXPECT_FALSE(p.mCAircraft_Selected->colVerificationResults.isEmpty());
}

TEST_F(AircraftBatchCommandsTest, RepairCallsAClaimWithFilesStillMissingPartialAndObeysShowReport)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Smoky"), QStringLiteral("Smoky Plane")));
    // The effect named here has no file, so Smoky Plane still misses something after the repair
    // whatever the tool answers. Tidy Plane gets no such entry and has to come out healthy.
    ASSERT_TRUE(appendText(cfgOf(QStringLiteral("Smoky")), QStringLiteral("\n[EFFECTS]\nwake=fx_nowhere\n")));
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Tidy"), QStringLiteral("Tidy Plane")));
    // Installed before the repair command runs, so that the command gets this tool from the
    // factory.
    RepairTool_SetFactory([] { return std::make_unique<ClaimingRepairTool>(); });
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    ReportCapture results;

    choose(window, {QStringLiteral("Smoky Plane"), QStringLiteral("Tidy Plane")});
    // Starts as true so that the check after the call proves the command itself wrote false.
    bool rebuild = true;
    p.Aircraft_Repair(selectedKeys(window), true, rebuild);
    EXPECT_FALSE(rebuild);
    ASSERT_EQ(results.reports.size(), 1);
    EXPECT_EQ(results.reports.last().title, "Repair Summary Report for 2 Aircraft");
    // The whole section is compared: one line, with the suffix that tells a partial repair from a
    // full one. The claim still keeps the aircraft out of "Not Repaired", which is checked below.
    EXPECT_EQ(results.section("Repaired"), QStringList{"Smoky Plane (partial)"});
    EXPECT_TRUE(results.section("Healthy").contains("Tidy Plane"));
    EXPECT_TRUE(results.section("Not Repaired").isEmpty());

    // Without the report: no window, and the run leaves no status text.
    ASSERT_TRUE(Registry_SaveSetting(QStringLiteral("Addon Repair"), QStringLiteral("Show Report"),
                                     QStringLiteral("False")));
    p.Aircraft_Repair(selectedKeys(window), true, rebuild);
    // Still the one report of the first run. The setting is saved between two calls on the same
    // presenter, so the command has to heed it without the window being opened again.
    EXPECT_EQ(results.reports.size(), 1);
    EXPECT_TRUE(primary().isEmpty());
}

// A batch repair tells the files it left missing once, after the last
// aircraft: in the summary report, or in one window of their own without it,
// never in a box per aircraft.
TEST_F(AircraftBatchCommandsTest, RepairTellsTheFilesLeftMissingOnceForTheWholeBatch)
{
    const QStringList planes{QStringLiteral("Smoky Plane"), QStringLiteral("Sooty Plane"),
                             QStringLiteral("Dusty Plane")};
    for (const QString &plane : planes) {
        // The folder is the first word of the title: "Smoky Plane" is written to the folder Smoky.
        const QString folder = plane.section(QLatin1Char(' '), 0, 0);
        ASSERT_TRUE(writeCompleteAircraft(folder, plane));
        // Every aircraft misses the same effect, so only the title at the start of a line tells
        // the lines apart.
        ASSERT_TRUE(appendText(cfgOf(folder), QStringLiteral("\n[EFFECTS]\nwake=fx_nowhere\n")));
    }
    RepairTool_SetFactory([] { return std::make_unique<LosingRepairTool>(); });
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    ReportCapture results;
    choose(window, planes);
    // Checks the lines in two steps. Their number must equal the number of planes, here 3, and
    // each title must match exactly one line, so neither a repeated nor a foreign line can slip
    // in. The pattern is anchored at both ends: title and colon first, the reason in brackets
    // last. A failed ASSERT leaves only this lambda, not the test around it.
    const auto expectEachPlaneOnce = [&](const QStringList &lines) {
        ASSERT_EQ(lines.size(), planes.size()) << lines.join(QLatin1Char('\n')).toStdString();
        for (const QString &plane : planes)
            EXPECT_EQ(lines
                          .filter(QRegularExpression(QStringLiteral("^") + plane +
                                                     QStringLiteral(": .*fx_nowhere.* \\(no file of the same "
                                                                    "name was found or chosen\\)$")))
                          .size(),
                      1)
                << plane.toStdString() << "\n"
                << lines.join(QLatin1Char('\n')).toStdString();
    };

    bool rebuild = false;
    p.Aircraft_Repair(selectedKeys(window), true, rebuild);
    // No message box at all came up, which is what rules out one per aircraft.
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_EQ(results.reports.size(), 1);
    EXPECT_EQ(results.reports.last().title, "Repair Summary Report for 3 Aircraft");
    EXPECT_EQ(results.section("Not Repaired").size(), 3);
    expectEachPlaneOnce(results.section("Files Left Missing"));

    // Without the report: one window holds them.
    ASSERT_TRUE(Registry_SaveSetting(QStringLiteral("Addon Repair"), QStringLiteral("Show Report"),
                                     QStringLiteral("False")));
    // The files are still missing after the first run, so the second has the same three to tell.
    p.Aircraft_Repair(selectedKeys(window), true, rebuild);
    EXPECT_EQ(boxes.count(), 0);
    // One more than before: the three aircraft share a single new window.
    ASSERT_EQ(results.reports.size(), 2);
    EXPECT_EQ(results.reports.last().title, "Files Left Missing");
    // Exactly one section, so the check that follows sees every line of the window.
    ASSERT_EQ(results.reports.last().sections.size(), 1);
    expectEachPlaneOnce(results.reports.last().sections.first());
}

TEST_F(AircraftBatchCommandsTest, HidingVariantsOfOneFileRenamesItOnceAndMovesItsRecord)
{
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    const QStringList keys = keysInFolder(window, QStringLiteral("Multi Variant"));
    // Three rows, but one configuration file behind them. The rest of the test depends on that
    // difference between rows and files.
    ASSERT_EQ(keys.size(), 3);
    chooseKeys(window, keys);

    // Recorded first, so that the database learns of the rename.
    boxes.plan(vbYes);
    bool refresh = false;
    // The answer has to be planned before this call, so that a question asked while it runs finds
    // one waiting.
    p.Aircraft_Import(keys, refresh);
    CAircraft recorded;
    // Only the path is set on this object, so the database lookup has nothing else to go by. The
    // same object can therefore ask about the old name again after each rename.
    recorded.sConfigurationFile = cfgOf(QStringLiteral("Multi Variant"));
    QStringList addons, files;
    ASSERT_TRUE(recorded.Database_AircraftIsInDatabase(addons, files));

    ReportCapture results;
    QString message;
    // State 2 hides and state 1, further down, reveals. The message speaks of aircraft in the
    // plural because three rows were given, though a single file is renamed.
    p.Aircraft_State_Set(keys, 2, message, true);
    EXPECT_EQ(message, "The aircraft were hidden. They will not appear in Flight Simulator's aircraft list.");
    // Nothing was refused, so no summary report comes up.
    EXPECT_TRUE(results.reports.isEmpty());
    EXPECT_FALSE(File_Exists(cfgOf(QStringLiteral("Multi Variant"))));
    EXPECT_TRUE(File_Exists(cfgOf(QStringLiteral("Multi Variant"), QStringLiteral("Hidden.cfg"))));
    // The old path must be gone from the database and the new one present; together the two checks
    // show that the record moved and was not copied.
    EXPECT_FALSE(recorded.Database_AircraftIsInDatabase(addons, files));
    CAircraft hidden;
    hidden.sConfigurationFile = cfgOf(QStringLiteral("Multi Variant"), QStringLiteral("Hidden.cfg"));
    EXPECT_TRUE(hidden.Database_AircraftIsInDatabase(addons, files));

    // Revealing one variant reveals the file.
    p.Form_Rebuild(false, false);
    // Keys are read again after the rebuild, since a key is a position in the presenter's list and
    // the old ones need not fit the new list.
    const QStringList again = keysInFolder(window, QStringLiteral("Multi Variant"));
    chooseKeys(window, {again.first()});
    // One key of the three is enough: the rename brings back the whole file, and the record
    // returns to the path it had at first.
    p.Aircraft_State_Set({again.first()}, 1, message, true);
    EXPECT_EQ(message, "The aircraft was revealed. It will appear in Flight Simulator's aircraft list.");
    EXPECT_TRUE(File_Exists(cfgOf(QStringLiteral("Multi Variant"))));
    EXPECT_TRUE(recorded.Database_AircraftIsInDatabase(addons, files));
}

TEST_F(AircraftBatchCommandsTest, TheStartupAircraftAndEveryVariantOfItsFileStayVisible)
{
    // Only Twin One is named by the startup flight. Twin Two lives in the same file, so hiding it
    // would take the startup aircraft away too.
    ASSERT_TRUE(writeTwinVariants(QStringLiteral("Twin Sims"), QStringLiteral("Twin One"), QStringLiteral("Twin Two")));
    ASSERT_TRUE(startupFlight(QStringLiteral("Twin One")));
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    ReportCapture results;

    // Each title is tried alone, so that Twin Two is refused for its own sake and not because Twin
    // One was in the same selection.
    for (const QString &title : {QStringLiteral("Twin One"), QStringLiteral("Twin Two")}) {
        SCOPED_TRACE(title.toStdString());
        choose(window, {title});
        QString message;
        p.Aircraft_State_Set(selectedKeys(window), 2, message, true);
        EXPECT_EQ(message, "Aircraft could not be updated.");
        EXPECT_TRUE(File_Exists(cfgOf(QStringLiteral("Twin Sims"))));
        ASSERT_FALSE(results.reports.isEmpty());
        EXPECT_EQ(results.reports.last().title, "Hide/Show Summary Report");
        // The whole list is compared, so the report has no section for hidden aircraft beside the
        // refusal.
        EXPECT_EQ(results.reports.last().categories, QStringList{"Not Hidden"});
        const QStringList refused = results.section("Not Hidden");
        ASSERT_EQ(refused.size(), 1);
        // The refusal names the row that was asked for, Twin Two included, although the startup
        // flight names only Twin One. Text after this sentence is left unchecked.
        EXPECT_TRUE(refused.first().startsWith(QLatin1Char('\'') + title +
                                               QStringLiteral("' cannot be hidden because it is the default aircraft "
                                                              "used by Flight Simulator's startup flight. ")))
            << refused.first().toStdString();
    }
}

TEST_F(AircraftBatchCommandsTest, SuppressionIsStoredPerVariantAndLapsesWhenTheFileChanges)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Quiet"), QStringLiteral("Quiet Plane")));
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Calm"), QStringLiteral("Calm Plane")));
    // Without its flight model Quiet Plane would be reported as faulty, so its later place under
    // "Not Checked (suppressed)" can only come from the suppression.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(cfgOf(QStringLiteral("Quiet"), QStringLiteral("Plane.air")))));
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    choose(window, {QStringLiteral("Quiet Plane"), QStringLiteral("Calm Plane")});
    const QStringList keys = selectedKeys(window);

    QString message;
    p.Aircraft_SuppressionStatus_Set(keys, true, message);
    // No count follows the sentence when every row was written; compare the "1 of 2" message
    // below.
    EXPECT_EQ(message, "Supressing aircraft configuration error reporting for the selected items.");
    CDbDatabasePtr db;
    ASSERT_TRUE(Addon_Database_Open(db));
    for (const QString &key : keys) {
        // The status is loaded from the database into an aircraft object obtained for this check,
        // so a flag held only in the window's memory would not pass.
        std::unique_ptr<CAircraft> a = p.Aircraft_ForKey(key);
        a->SuppressionStatus_Load(db);
        EXPECT_TRUE(a->boolSuppressErrors) << a->sConfigurationFile.toStdString();
    }
    ReportCapture results;
    p.Aircraft_Validate(keys, true);
    EXPECT_TRUE(results.section("Not Checked (suppressed)").contains("Quiet Plane"));

    // Changed after the suppression: checked again.
    ASSERT_TRUE(appendText(cfgOf(QStringLiteral("Quiet")), QStringLiteral("\n; edited later\n")));
    // The appended line is an INI comment, so no setting of the aircraft differs; the change to
    // the file alone ends the suppression. The key is the title's position in
    // msarrayAircraftNames, written as text.
    std::unique_ptr<CAircraft> quiet =
        p.Aircraft_ForKey(QString::number(p.msarrayAircraftNames.indexOf(QStringLiteral("Quiet Plane"))));
    quiet->SuppressionStatus_Load(db);
    EXPECT_FALSE(quiet->boolSuppressErrors);
    p.Aircraft_Validate(keys, true);
    EXPECT_TRUE(results.section("May Contain Errors").contains("Quiet Plane"));
    EXPECT_FALSE(results.section("Not Checked (suppressed)").contains("Quiet Plane"));

    // A row that cannot be written is counted in the message.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(cfgOf(QStringLiteral("Calm")))));
    // Calm's file was removed through its host path and not by the program, so the drives are
    // reloaded before the next command.
    Drives_Reload();
    p.Aircraft_SuppressionStatus_Set(keys, false, message);
    // Quiet Plane is written and Calm Plane, whose file is gone, is not: 1 of the 2 keys fails,
    // and the other is still handled.
    EXPECT_EQ(message, "Allowing aircraft configuration error reporting for the selected items. 1 of 2 could not be "
                       "updated.");
    // Only the start of the panel and sound messages is fixed here; whether a count follows is
    // left open.
    p.Panel_SuppressionStatus_Set(keys, true, message);
    EXPECT_TRUE(message.startsWith("Supressing panel configuration error reporting for the selected items."));
    p.Sound_SuppressionStatus_Set(keys, true, message);
    EXPECT_TRUE(message.startsWith("Supressing sound configuration error reporting for the selected items."));
    Addon_Database_Close(db);
}

// Rows that cannot be written (a full disk) are counted, never told as done.
TEST_F(AircraftBatchCommandsTest, SuppressionOnAFullDiskCountsEveryRowNotWritten)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Quiet"), QStringLiteral("Quiet Plane")));
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Calm"), QStringLiteral("Calm Plane")));
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    choose(window, {QStringLiteral("Quiet Plane"), QStringLiteral("Calm Plane")});
    const QStringList keys = selectedKeys(window);
    // Carries titles to the child instead of keys, because a key is valid only for the list of the
    // presenter it came from.
    const QStringList names = {p.msarrayAircraftNames.value(keys.value(0).toInt()),
                               p.msarrayAircraftNames.value(keys.value(1).toInt())};
    // The file size limit set below holds for a whole process, so it is set in a child and the
    // tests that follow keep their own limits. A failed EXPECT in the child would not reach this
    // process, so the lambda returns a code: 1 for the aircraft message, 2 for the panel message,
    // 0 when both fit.
    const int child = ChildProcess_Run({qint64(1) << 30, false}, [&] {
        // The child's own window and connection, then the disk fills.
        CAircraftPresentationManager fresh;
        // Loaded before the limit is set, so that only the suppression commands meet the full
        // disk.
        fresh.Aircraft_Retrieve(false);
        QStringList childKeys;
        for (const QString &name : names)
            childKeys << QString::number(fresh.msarrayAircraftNames.indexOf(name));
        // Soft and hard limit are both one byte: from here on no file can be written past its
        // first byte, which acts on the database like a disk without room.
        const rlimit full{1, 1};
        setrlimit(RLIMIT_FSIZE, &full);
        QString message;
        fresh.Aircraft_SuppressionStatus_Set(childKeys, true, message);
        // Both rows are counted as not written, and the message still comes back in the normal
        // way.
        if (message != QStringLiteral("Supressing aircraft configuration error reporting for the selected items. "
                                      "2 of 2 could not be updated."))
            return 1;
        fresh.Panel_SuppressionStatus_Set(childKeys, true, message);
        return message.endsWith(QStringLiteral(" 2 of 2 could not be updated.")) ? 0 : 2;
    });
    EXPECT_EQ(child, 0);
    // The parent reads the stored rows for itself, so the test does not rest on the child's
    // message alone: neither aircraft may have become suppressed.
    CDbDatabasePtr db;
    ASSERT_TRUE(Addon_Database_Open(db));
    for (const QString &key : keys) {
        std::unique_ptr<CAircraft> a = p.Aircraft_ForKey(key);
        a->SuppressionStatus_Load(db);
        EXPECT_FALSE(a->boolSuppressErrors) << a->sConfigurationFile.toStdString();
    }
    Addon_Database_Close(db);
}

// Root renames in any folder: the read-only folder is tried as another user.
TEST_F(AircraftBatchCommandsTest, HidingInAReadOnlyFolderRenamesAndRecordsNothing)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Locked"), QStringLiteral("Locked Plane")));
    // Hidden entries are listed too, so that the other user can reach the whole tree.
    QDirIterator it(fx.rootHostPath(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // The root gets its rights separately, since the iterator returns what is below it and not the
    // root itself.
    QFile::setPermissions(fx.rootHostPath(), QFile::permissions(fx.rootHostPath()) | QFileDevice::ReadOther |
                                                 QFileDevice::ExeOther | QFileDevice::WriteOther);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Setting permissions follows a link to its target, so links are left out. Folders also
        // get the execute right, without which another user could not enter them.
        if (!info.isSymLink())
            QFile::setPermissions(info.filePath(), info.permissions() | QFileDevice::ReadOther |
                                                       QFileDevice::WriteOther |
                                                       (info.isDir() ? QFileDevice::ExeOther : QFileDevice::Permissions()));
    }
    const QString locked = WinePrefixFixture::hostPath(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Locked")));
    // Comes after the loop, which would otherwise give the write right back. Renaming needs write
    // access to the folder, not to the file, so Aircraft.cfg itself can stay writable and the
    // rename still fails.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther));
    Drives_Reload();

    // As in any child process, the result comes back as a code, and each code from 2 to 5 marks
    // one check. The child makes its own message box script and report capture, because what it
    // records in its memory is not seen by the parent.
    const int code = ForkedChild_Run(
        [] {
            ScriptedMsgBox childBoxes;
            ReportCapture childResults;
            CAircraftPresentationManager presenter;
            presenter.Aircraft_Retrieve(false);
            const qsizetype i = presenter.msarrayAircraftNames.indexOf(QStringLiteral("Locked Plane"));
            if (i < 0)
                return 2;
            // Set by hand, as no window is open here in which a row could be chosen.
            presenter.CControlMgr_lvwAircraft->lngSelectedItems_Total = 1;
            QString message;
            presenter.Aircraft_State_Set({QString::number(i)}, 2, message, true);
            if (message != QStringLiteral("Aircraft could not be updated."))
                return 3;
            // The line is the bare title, unlike the startup aircraft's, which carries its reason
            // in the same section.
            if (childResults.section(QStringLiteral("Not Hidden")) != QStringList{QStringLiteral("Locked Plane")})
                return 4;
            // No database update was tried, so no database error was told.
            return childBoxes.count() == 0 ? 0 : 5;
        },
        true);
    // Restored before the checks, whatever the child returned, so that the folder can be cleaned
    // up afterwards.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(code, 0);
    // Both names are checked: the file kept the old one and nothing was left under the new one.
    EXPECT_TRUE(File_Exists(cfgOf(QStringLiteral("Locked"))));
    EXPECT_FALSE(File_Exists(cfgOf(QStringLiteral("Locked"), QStringLiteral("Hidden.cfg"))));
}

} // namespace tarvo_test_AircraftBatchCommands
