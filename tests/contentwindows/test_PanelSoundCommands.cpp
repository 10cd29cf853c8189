// The commands of the panel and sound windows: the list menu and what it
// enables, suppression, folder rename, validation and repair reports, the
// database commands and opening configuration files.
#include "LosingRepairTool.h"
#include "PanelSoundEditTestSupport.h"

#include "contentwindows/PanelSoundImportService.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"
#include "simconfig/ISceneryFolderRenamer.h"
#include "startup/modApp.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "support/ChildProcess.h"
#include "support/RecordingStatusService.h"

#include <QDir>

#include <sys/resource.h>

namespace tarvo_test_PanelSoundCommands {

// Answers the folder question with a new last folder name and moves the folder.
class MovingRenamer : public ISceneryFolderRenamer
{
public:
    // Installing returns the renamer that was active before, and the destructor puts that one
    // back. Objects of this class must therefore end in the reverse order of their creation.
    MovingRenamer() { m_before = SceneryFolderRenamer_Install(this); }
    ~MovingRenamer() override { SceneryFolderRenamer_Install(m_before); }
    // Copying is ruled out because the destructor of a copy would reinstall the earlier renamer
    // while the first object still counts on being active.
    MovingRenamer(const MovingRenamer &) = delete;
    MovingRenamer &operator=(const MovingRenamer &) = delete;
    // Splits the path at the item's own folder. For "...\Clean\panel\panel.cfg" the folder is
    // "...\Clean\panel\". Without its last backslash, its parent is "...\Clean\", which goes to
    // pathBefore, and the remaining "panel\" is the current portion.
    bool ItemFolder_NewName_Prompt(const QString &itemPath, int, const NameValidator &, bool, QStatusBar *,
                                   QString &pathBefore, QString &currentPortion, QString &newPortion) override
    {
        prompted.append(itemPath);
        const QString folder = Path_GetFolder(itemPath);
        pathBefore = Path_GetFolder(folder.chopped(1));
        currentPortion = folder.mid(pathBefore.size());
        newPortion = newName;
        // An empty newName plays the user who cancels. The path is recorded in prompted even then.
        return !newName.isEmpty();
    }
    bool ItemFolder_RenameOrMove(const QString &oldFolder, const QString &newFolder, QStatusBar *) override
    {
        // The folder is really moved on the host's disk, so a window that reloads afterwards finds
        // the package in its new place.
        return QDir().rename(WinePrefixFixture::hostPath(oldFolder), WinePrefixFixture::hostPath(newFolder));
    }
    // Must end in a backslash, as the current portion does, for example "panel.renamed\". Empty
    // means that the question is cancelled.
    QString newName;
    // The configuration files asked about, in order, which shows the row a command really worked
    // on.
    QStringList prompted;

private:
    ISceneryFolderRenamer *m_before = nullptr;
};

// Records the reports the results window was asked to show.
struct RecordedReport
{
    QString title;
    QStringList categories;
    // Runs parallel to categories: names.at(i) holds the items listed under categories.at(i).
    QList<QStringList> names;
};

// Puts a recorder in place of the results window, so that tests can compare whole reports, and
// adds helpers that hide the differences between panel and sound windows. Most tests start with
// writePackages(), then select rows by name and run a command through menu() or the presenter.
class PanelSoundCommandsTest : public PanelSoundEditTest
{
protected:
    void SetUp() override
    {
        PanelSoundEditTest::SetUp();
        // The callback receives the messages before the categories, while the record keeps the
        // categories first. It captures this fixture, so TearDown has to remove it.
        ProcessResults_Install([this](const QString &title, const QList<QStringList> &messages, bool, bool, bool,
                                      const QString &, const QStringList &categories) {
            reports.append({title, categories, messages});
            return false;
        });
    }
    void TearDown() override
    {
        // Both hooks are cleared here and not in the tests, because a failed ASSERT leaves a test
        // early. Importers installed by tests may refer to local variables that are gone by then.
        ProcessResults_Install(nullptr);
        PanelSoundImporter_Install(nullptr);
        PanelSoundEditTest::TearDown();
    }

    // Clean, missing-gauge and suppressed packages of each kind.
    void writePackages()
    {
        write(panelCfg(QStringLiteral("Clean")), "[Window Titles]\nwindow00=Main\n");
        write(panelCfg(QStringLiteral("Tidy")), "[Window Titles]\nwindow00=Main\n");
        // The gauge named here does not exist, which makes the panel faulty. Just the panel has a
        // "Broken" package, so tests that need a broken sound write it themselves.
        write(panelCfg(QStringLiteral("Broken")), "[Window Titles]\nwindow00=Main\n[Window00]\ngauge00=nothere,1,1\n");
        // Has the same fault as "Broken". What sets it apart is the suppression saved to the
        // database below.
        write(panelCfg(QStringLiteral("Quiet")), "[Window Titles]\nwindow00=Main\n[Window00]\ngauge00=nothere,1,1\n");
        write(soundCfg(QStringLiteral("Clean")), "[fltsim]\n");
        write(soundCfg(QStringLiteral("Tidy")), "[fltsim]\n");
        write(soundCfg(QStringLiteral("Quiet")), "[fltsim]\n[ENGINE]\nfilename=gone\n");
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        CPanel panel;
        panel.sConfigurationFile = panelCfg(QStringLiteral("Quiet"));
        // The package is loaded from its file before its suppression is saved, and the database is
        // closed again before a test opens a window.
        panel.Load();
        ASSERT_TRUE(panel.SuppressionStatus_Save(db, true, true));
        CSound sound;
        sound.sConfigurationFile = soundCfg(QStringLiteral("Quiet"));
        sound.Load();
        ASSERT_TRUE(sound.SuppressionStatus_Save(db, true, true));
        Addon_Database_Close(db);
    }

    // Builds the name under which the list shows a package, for example from "Clean\sound" for the
    // sound of Clean.
    static QString item(bool sound, const QString &aircraft)
    {
        return nameOf(aircraft + (sound ? QStringLiteral("\\sound") : QStringLiteral("\\panel")));
    }
    static QString cfg(bool sound, const QString &aircraft) { return sound ? soundCfg(aircraft) : panelCfg(aircraft); }

    // The entry as the last popup showed it ("!" disabled, "*" checked).
    QString shown(const QString &caption) const
    {
        // Searches the latest popup, so one must have been opened. Leading marks are stripped for
        // the comparison, but the entry is returned with them: asking for "Repair" can give
        // "!Repair". A missing entry gets a text of its own, so it can't pass for a disabled one.
        for (const QString &entry : popups.last()) {
            QString plain = entry;
            while (plain.startsWith(QLatin1Char('!')) || plain.startsWith(QLatin1Char('*')))
                plain.remove(0, 1);
            if (plain == caption)
                return entry;
        }
        return QStringLiteral("<missing>");
    }

    // The answer must be set before the right click, which opens the popup. An empty choice runs
    // no command and leaves just the recorded entries.
    void menu(frmPanelSound_Window &w, const QString &choose)
    {
        answerPopups(choose);
        rightClick(w);
    }

    // Every report since the test began, unless the test clears it, so tests that don't clear it
    // check a growing count.
    QList<RecordedReport> reports;
};

TEST_F(PanelSoundCommandsTest, MenuEntriesFollowTheSelection)
{
    writePackages();
    for (const bool sound : {false, true}) {
        frmPanelSound_Window *w = openWindow(sound);
        ASSERT_TRUE(w);
        const std::string what = sound ? "sounds" : "panels";
        const QString kind = sound ? QStringLiteral("Sound") : QStringLiteral("Panel");
        const QString suppress = QStringLiteral("Suppress %1 Configuration Errors").arg(kind);
        const QString show = QStringLiteral("Show %1 Configuration Errors").arg(kind);
        const QString open = sound ? QStringLiteral("&Open Sound.cfg") : QStringLiteral("&Open Panel.cfg");
        const QString viewFiles = kind + QStringLiteral(" Files");
        // Submenu titles are recorded among the commands and stay enabled even when everything
        // inside them is not, so the check below has to excuse them.
        const QStringList submenus = sound ? QStringList{QStringLiteral("Sound Configuration"), QStringLiteral("Addon")}
                                           : QStringList{QStringLiteral("Panel Picture"),
                                                         QStringLiteral("Panel Configuration"), QStringLiteral("Addon")};

        // Nothing selected: every command but Report is unavailable.
        selectNames(*w, {});
        menu(*w, QString());
        for (const QString &entry : popups.last()) {
            const bool enabled = !entry.startsWith(QLatin1Char('!'));
            EXPECT_EQ(enabled, entry == "Report" || submenus.contains(entry)) << what << ' ' << entry.toStdString();
        }
        // The picture submenu belongs to panels alone. It is looked up without a mark, so for
        // panels this also confirms that it is enabled.
        EXPECT_EQ(popups.last().contains(QStringLiteral("Panel Picture")), !sound) << what;

        // Two rows: the one-row commands are unavailable, nothing is checked.
        selectNames(*w, {item(sound, QStringLiteral("Clean")), item(sound, QStringLiteral("Quiet"))});
        menu(*w, QString());
        QStringList oneRow{QStringLiteral("E&xplore Folder"), QStringLiteral("View ") + viewFiles,
                           QStringLiteral("&Rename/Move Folder...")};
        // These are added for panels only, since for sounds shown() would answer "<missing>" and
        // not a disabled caption.
        if (!sound)
            oneRow << QStringLiteral("C&hange Panel Picture...") << QStringLiteral("Copy Panel Picture to Clipboard")
                   << QStringLiteral("Paste Panel Picture from Clipboard");
        for (const QString &caption : oneRow)
            EXPECT_EQ(shown(caption), QStringLiteral("!") + caption) << what;
        // Comparing with the bare caption rules out both marks. One of the two rows is suppressed
        // and the other is not, so neither Suppress nor Show may carry a check.
        QStringList several{open, QStringLiteral("&Validate"), QStringLiteral("&Work With..."), QStringLiteral("&Import"),
                            suppress, show, QStringLiteral("A&uto-size Columns")};
        if (!sound)
            several << QStringLiteral("Clear Panel Picture");
        for (const QString &caption : several)
            EXPECT_EQ(shown(caption), caption) << what;

        // One suppressed row: Suppress is checked, Show is not; Repair is
        // there for a package with problems.
        selectNames(*w, {item(sound, QStringLiteral("Quiet"))});
        menu(*w, QString());
        EXPECT_EQ(shown(suppress), QStringLiteral("*") + suppress) << what;
        EXPECT_EQ(shown(show), show) << what;
        EXPECT_EQ(shown(QStringLiteral("Repair")), QStringLiteral("Repair")) << what;
        // Clean is healthy and not suppressed, so the check mark moves over to Show and Repair
        // becomes unavailable.
        selectNames(*w, {item(sound, QStringLiteral("Clean"))});
        menu(*w, QString());
        EXPECT_EQ(shown(suppress), suppress) << what;
        EXPECT_EQ(shown(show), QStringLiteral("*") + show) << what;
        EXPECT_EQ(shown(QStringLiteral("Repair")), QStringLiteral("!Repair")) << what;

        // A package the database records cannot be imported again.
        record(QStringLiteral("Clean Pack"), cfg(sound, QStringLiteral("Clean")));
        menu(*w, QString());
        EXPECT_EQ(shown(QStringLiteral("&Import")), QStringLiteral("!&Import")) << what;
    }
}

TEST_F(PanelSoundCommandsTest, ClearWithSeveralRowsAsksTheGroupQuestionFirst)
{
    writePackages();
    frmPanelSound_Window *w = openWindow(false);
    ASSERT_TRUE(w);
    selectNames(*w, {item(false, QStringLiteral("Clean")), item(false, QStringLiteral("Tidy")),
                     item(false, QStringLiteral("Quiet"))});
    allowBoxes = true;
    // The answer No must end the command. The count of exactly one box shows that no further
    // question follows the refusal.
    boxes.plan(vbNo);
    menu(*w, QStringLiteral("Clear Panel Picture"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Confirm Group Action");
}

TEST_F(PanelSoundCommandsTest, SuppressionAndRenameTellTheOtherWindows)
{
    writePackages();
    // Lives for the whole test, so both passes rename through it. What it recorded has to be
    // cleared before each prompt that is checked.
    MovingRenamer renamer;
    for (const bool sound : {false, true}) {
        const std::string what = sound ? "sounds" : "panels";
        frmPanelSound_Window *w = openWindow(sound);
        frmPanelSound_Window *other = openWindow(!sound);
        ASSERT_TRUE(w && other);
        const QString kind = sound ? QStringLiteral("Sound") : QStringLiteral("Panel");
        // The mark a command leaves on the window of the other kind: "30" after a change to
        // panels, "40" after a change to sounds.
        const QString level = sound ? QStringLiteral("40") : QStringLiteral("30");

        selectNames(*w, {item(sound, QStringLiteral("Clean"))});
        menu(*w, QStringLiteral("Suppress %1 Configuration Errors").arg(kind));
        EXPECT_EQ(primary(), QStringLiteral("Supressing %1 configuration error reporting for the selected items.")
                                 .arg(kind.toLower()))
            << what;
        EXPECT_EQ(other->Tag, level) << what;
        // The window that ran the command must not mark itself.
        EXPECT_TRUE(w->Tag.isEmpty()) << what;
        EXPECT_TRUE(w->Presenter()->Current_Get().suppressed) << what;
        // Undoes the suppression just made, so the rename below starts with a package that is not
        // suppressed.
        menu(*w, QStringLiteral("Show %1 Configuration Errors").arg(kind));
        EXPECT_EQ(primary(), QStringLiteral("Allowing %1 configuration error reporting for the selected items.")
                                 .arg(kind.toLower()))
            << what;
        EXPECT_FALSE(w->Presenter()->Current_Get().suppressed) << what;

        // A right press on a row the last analysis did not see renames that row's folder.
        other->Tag.clear();
        // The sound pass moves a different aircraft's folder from the one the panel pass renamed.
        const QString moved = sound ? QStringLiteral("Tidy") : QStringLiteral("Clean");
        selectNames(*w, {item(sound, QStringLiteral("Quiet"))});
        // Quiet was analysed by the selection above. The row is now changed directly in the list,
        // so a command that relied on the last analysis would ask about Quiet's file.
        listOf(*w).setSelectedRows({rowOf(&listOf(*w), item(sound, moved))});
        renamer.newName = kind.toLower() + QStringLiteral(".renamed\\");
        renamer.prompted.clear();
        menu(*w, QStringLiteral("&Rename/Move Folder..."));
        EXPECT_EQ(renamer.prompted, QStringList{cfg(sound, moved)}) << what;
        // The list reloads through pending events, so they have to run before the status text and
        // the rows are read.
        drain(*w);
        EXPECT_EQ(primary(), "Folder was changed.") << what;
        EXPECT_EQ(other->Tag, level) << what;
        // The list shows folders without the closing backslash, so it is cut off: "Clean\" and
        // "panel.renamed\" give "Clean\panel.renamed".
        const QString renamed = nameOf(moved + QLatin1Char('\\') + renamer.newName.chopped(1));
        EXPECT_GE(rowOf(&listOf(*w), renamed), 0) << what;
        // Both directions are needed: the new name is listed and the old one is gone, so the row
        // was replaced and not added a second time.
        EXPECT_LT(rowOf(&listOf(*w), item(sound, moved)), 0) << what;

        // Nobody named a new folder: nothing reloads, nothing is told.
        ControlStatusBar_PanelText_Set(QString());
        other->Tag.clear();
        renamer.newName.clear();
        selectNames(*w, {renamed});
        menu(*w, QStringLiteral("&Rename/Move Folder..."));
        drain(*w);
        EXPECT_TRUE(other->Tag.isEmpty()) << what;
        EXPECT_NE(primary(), "Folder was changed.") << what;
    }
}

// The package whose folder was renamed or moved stays selected under its new
// configuration file, and the pane shows it there; the list does not jump to
// its first row.
TEST_F(PanelSoundCommandsTest, ARenamedPackageStaysSelectedUnderItsNewFile)
{
    writePackages();
    MovingRenamer renamer;
    for (const bool sound : {false, true}) {
        const std::string what = sound ? "sounds" : "panels";
        frmPanelSound_Window *w = openWindow(sound);
        ASSERT_TRUE(w);
        const QString kind = sound ? QStringLiteral("sound") : QStringLiteral("panel");
        selectNames(*w, {item(sound, QStringLiteral("Tidy"))});
        // Tidy must not be in the first row. Otherwise a list that jumped back to its top after
        // the reload would look just like one that kept the selection.
        ASSERT_NE(listOf(*w).selectedRows(), QList<int>{0}) << what;
        renamer.newName = kind + QStringLiteral(".moved\\");
        menu(*w, QStringLiteral("&Rename/Move Folder..."));
        drain(*w);
        ASSERT_EQ(primary(), "Folder was changed.") << what;

        const QString renamed = nameOf(QStringLiteral("Tidy\\") + renamer.newName.chopped(1));
        // The new path is the aircraft's folder, the new last folder and the unchanged file name:
        // "...\Tidy\", "panel.moved\" and "panel.cfg".
        const QString newFile = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Tidy")) +
                                renamer.newName + Path_GetFileName(cfg(sound, QStringLiteral("Tidy")));
        // The selection is checked in three places that could drift apart: the rows of the list,
        // the manager's count and the package the presenter holds for the pane.
        EXPECT_EQ(selected(&listOf(*w)), QStringList{renamed}) << what;
        EXPECT_EQ(managerOf(*w).lngSelectedItems_Total, 1) << what;
        EXPECT_EQ(w->Presenter()->Current_Get().configurationFile, newFile) << what;
    }
}

TEST_F(PanelSoundCommandsTest, ValidationAndRepairReports)
{
    writePackages();
    frmPanelSound_Window *panels = openWindow(false);
    ASSERT_TRUE(panels);
    // One panel for each outcome: Clean passes, Broken may contain errors and Quiet is left out
    // because it is suppressed.
    selectNames(*panels, {item(false, QStringLiteral("Clean")), item(false, QStringLiteral("Broken")),
                          item(false, QStringLiteral("Quiet"))});
    allowBoxes = true;
    boxes.plan(vbYes); // the group question
    menu(*panels, QStringLiteral("&Validate"));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.last().title, "Validation Summary Report for 3 panels");
    EXPECT_EQ(reports.last().categories,
              (QStringList{"Passed Validation", "May Contain Errors", "Not Checked (suppressed)"}));
    // The groups are compared by position, so each panel must stand under its own category in the
    // order given above.
    EXPECT_EQ(reports.last().names,
              (QList<QStringList>{{item(false, QStringLiteral("Clean"))},
                                  {item(false, QStringLiteral("Broken"))},
                                  {item(false, QStringLiteral("Quiet"))}}));

    // Repair of one healthy panel: its report too, without a progress run.
    selectNames(*panels, {item(false, QStringLiteral("Clean"))});
    {
        // The block limits this recorder to the single repair. The batch run below gets a recorder
        // of its own, with counts that start at zero.
        RecordingStatusService status;
        panels->Presenter()->cmdRepair_Click();
        // One item is repaired without starting the status display, whereas the two items further
        // down start it once.
        EXPECT_EQ(status.starts, 0);
    }
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports.last().title, "Repair Summary Report for 1 Panel");
    EXPECT_EQ(reports.last().categories, QStringList{"Healthy"});

    frmPanelSound_Window *sounds = openWindow(true);
    ASSERT_TRUE(sounds);
    // Quiet's sound names a missing file but is suppressed, so it must be reported as skipped and
    // not as repaired.
    selectNames(*sounds, {item(true, QStringLiteral("Clean")), item(true, QStringLiteral("Quiet"))});
    sounds->Presenter()->cmdRepair_Click();
    ASSERT_EQ(reports.size(), 3);
    EXPECT_EQ(reports.last().title, "Repair Summary Report for 2 Sounds");
    EXPECT_EQ(reports.last().categories, (QStringList{"Healthy", "Skipped (suppressed)"}));

    // "Show Report" off: no report, and the run and its text end all the same.
    Registry_SaveBoolean(RegSection_AddonRepair(), RegValue_ShowReport(), false);
    selectNames(*panels, {item(false, QStringLiteral("Clean")), item(false, QStringLiteral("Tidy"))});
    RecordingStatusService status;
    panels->Presenter()->cmdRepair_Click();
    // Still the three reports from before: the repair ran without adding one.
    EXPECT_EQ(reports.size(), 3);
    EXPECT_EQ(status.starts, 1);
    // Each start needs its stop, and the run must have no owner left. Otherwise the progress
    // display would stay in use after a repair that shows no report.
    EXPECT_EQ(status.stops, 1);
    EXPECT_TRUE(status.run.owner().isEmpty());
    EXPECT_EQ(primary(), QString());
}

// A batch repair tells the files it left missing once, after the last item:
// in the summary report, or in one window of their own without it, never in a
// box per panel or sound.
TEST_F(PanelSoundCommandsTest, RepairTellsTheFilesLeftMissingOnceForTheWholeBatch)
{
    writePackages();
    // A second faulty package of each kind, because one alone could not show whether the missing
    // files are told once per batch or once per item.
    write(panelCfg(QStringLiteral("Cracked")),
          "[Window Titles]\nwindow00=Main\n[Window00]\ngauge00=lost,1,1\n");
    // writePackages() makes a broken panel but no broken sound, so the sound is added here.
    write(soundCfg(QStringLiteral("Broken")), "[fltsim]\n[ENGINE]\nfilename=gone\n");
    write(soundCfg(QStringLiteral("Cracked")), "[fltsim]\n[ENGINE]\nfilename=lost\n");
    RepairTool_SetFactory([] { return std::make_unique<LosingRepairTool>(); });
    // Resets the factory in a destructor, so that it happens even when a failed ASSERT leaves the
    // test early. Other tests would otherwise be given the losing tool too.
    struct Uninstall {
        ~Uninstall() { RepairTool_SetFactory({}); }
    } uninstall;
    for (const bool sound : {false, true}) {
        const std::string what = sound ? "sounds" : "panels";
        frmPanelSound_Window *w = openWindow(sound);
        ASSERT_TRUE(w);
        const QStringList broken{item(sound, QStringLiteral("Broken")),
                                 item(sound, QStringLiteral("Cracked"))};
        // Expects one line for each broken package and none for the healthy one. A failed ASSERT
        // in here leaves just the lambda, and the test itself goes on.
        const auto expectEachOnce = [&](const QStringList &lines) {
            ASSERT_EQ(lines.size(), 2) << what << "\n" << lines.join(QLatin1Char('\n')).toStdString();
            // The ": " after the name ties the match to the start of a message. A package told
            // twice would give two lines, and one that was left out would give none.
            for (const QString &name : broken)
                EXPECT_EQ(lines.filter(name + QStringLiteral(": ")).size(), 1)
                    << what << " " << name.toStdString() << "\n"
                    << lines.join(QLatin1Char('\n')).toStdString();
            for (const QString &line : lines)
                EXPECT_TRUE(line.endsWith(QStringLiteral(" (no file of the same name was found or chosen)")))
                    << line.toStdString();
        };
        // Set again in every pass, because the first pass ends with the report switched off.
        Registry_SaveBoolean(RegSection_AddonRepair(), RegValue_ShowReport(), true);
        reports.clear();
        selectNames(*w, broken + QStringList{item(sound, QStringLiteral("Clean"))});
        w->Presenter()->cmdRepair_Click();
        ASSERT_EQ(reports.size(), 1) << what;
        // The summary has other categories too, so the place of this one is looked up by name and
        // then used for the parallel list of names.
        const qsizetype at = reports.last().categories.indexOf(QStringLiteral("Files Left Missing"));
        ASSERT_GE(at, 0) << what;
        expectEachOnce(reports.last().names.at(at));

        // Without the report: one window holds them.
        Registry_SaveBoolean(RegSection_AddonRepair(), RegValue_ShowReport(), false);
        reports.clear();
        // Selected anew so that the second repair runs on the same three packages. The files left
        // missing are still missing, so the same two lines are due.
        selectNames(*w, broken + QStringList{item(sound, QStringLiteral("Clean"))});
        w->Presenter()->cmdRepair_Click();
        ASSERT_EQ(reports.size(), 1) << what << " " << selected(&listOf(*w)).join('|').toStdString();
        EXPECT_EQ(reports.last().title, "Files Left Missing");
        // This window has a single group, where the summary report had one for each outcome.
        ASSERT_EQ(reports.last().names.size(), 1) << what;
        expectEachOnce(reports.last().names.first());
        EXPECT_EQ(boxes.count(), 0) << what;
    }
}

// A full disk: the suppression says how many records it could not write, and
// a repair that cannot write leaves the file as it was and says so.
TEST_F(PanelSoundCommandsTest, AFullDiskLosesNothingAndIsTold)
{
    writePackages();
    write(soundCfg(QStringLiteral("Broken")), "[fltsim]\n[ENGINE]\nfilename=gone\n");
    allowBoxes = true;
    for (const bool sound : {false, true}) {
        const std::string what = sound ? "sounds" : "panels";
        frmPanelSound_Window *w = openWindow(sound);
        ASSERT_TRUE(w);
        selectNames(*w, {item(sound, QStringLiteral("Clean")), item(sound, QStringLiteral("Broken"))});
        QStringList keys;
        // The keys are collected here, before the child starts, and both commands in the child
        // work on this same pair.
        ASSERT_EQ(managerOf(*w).Items_Selected_Get(keys), 2);
        // The bytes are kept from before the run, so that a file that was cut short or emptied is
        // noticed as well as one that was changed.
        const QByteArray before = WinePrefixFixture::readFile(cfg(sound, QStringLiteral("Broken")));
        ChildProcessLimits full;
        // A limit of zero bytes stands in for the full disk. It is meant for the child alone, so
        // the test itself can go on writing.
        full.fileSizeLimit = 0;
        // Each failed check names itself by a bit of the child's result.
        const int result = ChildProcess_Run(full, [&] {
            int failed = 0;
            QString message;
            w->Presenter()->Item_SuppressionStatus_Set(keys, true, message);
            // Both selected items must be counted as failed, since neither record could be
            // written.
            if (!message.endsWith(QStringLiteral(" 2 of 2 could not be updated.")))
                failed |= 1;
            reports.clear();
            w->Presenter()->Items_Repair(keys, true);
            // "Not Repaired" has to be present and "Repaired" absent. Checking one alone would
            // accept a report that lists the same failure as a success.
            if (reports.size() != 1 || !reports.last().categories.contains(QStringLiteral("Not Repaired")) ||
                reports.last().categories.contains(QStringLiteral("Repaired")))
                failed |= 2;
            return failed;
        });
        EXPECT_EQ(result, 0) << what;
        EXPECT_EQ(WinePrefixFixture::readFile(cfg(sound, QStringLiteral("Broken"))), before) << what;
        // Nothing was written: the packages are as they were.
        selectNames(*w, {item(sound, QStringLiteral("Clean"))});
        EXPECT_FALSE(w->Presenter()->Current_Get().suppressed) << what;
    }
}

TEST_F(PanelSoundCommandsTest, ImportRecordsOnlyWhatTheDatabaseLacks)
{
    writePackages();
    QList<PanelSoundImportLists> asked;
    // Plays a successful import: it notes what it was asked for and records each file, so the
    // packages count as known afterwards. The base lists are kept whole for the checks below.
    PanelSoundImporter_Install([&](bool sound, const PanelSoundImportLists &lists) {
        asked.append(lists);
        for (const QString &file : lists.configurationFiles)
            record(QStringLiteral("Imported ") + file, file);
        Q_UNUSED(sound);
        return true;
    });
    const QString title = ProgramTitle_Get(0);
    frmPanelSound_Window *w = openWindow(false);
    frmPanelSound_Window *other = openWindow(true);
    ASSERT_TRUE(w && other);

    // Both selected panels are recorded before the import, so nothing is left to hand over.
    record(QStringLiteral("Clean Pack"), panelCfg(QStringLiteral("Clean")));
    record(QStringLiteral("Tidy Pack"), panelCfg(QStringLiteral("Tidy")));
    selectNames(*w, {item(false, QStringLiteral("Clean")), item(false, QStringLiteral("Tidy"))});
    QStringList keys;
    managerOf(*w).Items_Selected_Get(keys);
    w->Presenter()->Items_Import(keys);
    EXPECT_EQ(primary(), QStringLiteral("The panels are already in ") + title + QStringLiteral("'s database."));
    // The importer must not even be called with empty lists, and without an import the other
    // window has nothing to hear about.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(other->Tag.isEmpty());

    // Three with one recorded: the other two are imported, the message counts all three.
    selectNames(*w, {item(false, QStringLiteral("Clean")), item(false, QStringLiteral("Broken")),
                     item(false, QStringLiteral("Quiet"))});
    // The import works from the keys it is given, so they are collected again after every change
    // of selection.
    managerOf(*w).Items_Selected_Get(keys);
    w->Presenter()->Items_Import(keys);
    ASSERT_EQ(asked.size(), 1);
    // Clean is left out because it is recorded. The three lists run parallel, so Broken and Quiet
    // must stand at the same positions in each.
    EXPECT_EQ(asked.first().configurationFiles,
              (QStringList{panelCfg(QStringLiteral("Broken")), panelCfg(QStringLiteral("Quiet"))}));
    EXPECT_EQ(asked.first().names, (QStringList{item(false, QStringLiteral("Broken")), item(false, QStringLiteral("Quiet"))}));
    // "Main" comes from the window00 line under [Window Titles] in each panel.cfg.
    EXPECT_EQ(asked.first().firstWindowTitles, (QStringList{QStringLiteral("Main"), QStringLiteral("Main")}));
    drain(*w);
    EXPECT_EQ(primary(), "The panels were imported.");
    EXPECT_EQ(other->Tag, "10");
    EXPECT_TRUE(w->Tag.isEmpty());

    // A refused recording tells nothing and marks no window.
    other->Tag.clear();
    PanelSoundImporter_Install([](bool, const PanelSoundImportLists &) { return false; });
    ControlStatusBar_PanelText_Set(QString());
    // All four packages are recorded by now, so a refusal can be tested only with a new one. The
    // rebuild that follows gives it a row to select.
    write(panelCfg(QStringLiteral("Unrecorded")), "[Window Titles]\nwindow00=Main\n");
    w->Presenter()->Form_Rebuild(false, false);
    drain(*w);
    selectNames(*w, {item(false, QStringLiteral("Unrecorded"))});
    managerOf(*w).Items_Selected_Get(keys);
    w->Presenter()->Items_Import(keys);
    drain(*w);
    // The status text was emptied before, so an empty text here means that neither success nor
    // anything else was announced.
    EXPECT_EQ(primary(), QString());
    EXPECT_TRUE(other->Tag.isEmpty());
}

// The program's own import, for both kinds: nothing is said to be imported
// on a full disk, where nothing could be recorded; with room every package
// becomes an add-on of its own.
TEST_F(PanelSoundCommandsTest, TheImportSaysImportedOnlyWhenThePackagesAreRecorded)
{
    writePackages();
    PanelSoundImporter_Install(PanelSound_Import_Addons);
    // Fixes the answer to "not running", so the result does not depend on what else runs on the
    // machine.
    FlightSimulator_RunningProbe_Set([] { return false; });
    allowBoxes = true;
    for (const bool sound : {false, true}) {
        const char *what = sound ? "sounds" : "panels";
        const QString imported = sound ? QStringLiteral("The sounds were imported.") : QStringLiteral("The panels were imported.");
        frmPanelSound_Window *w = openWindow(sound);
        ASSERT_TRUE(w);
        const QStringList files{cfg(sound, QStringLiteral("Clean")), cfg(sound, QStringLiteral("Tidy"))};
        selectNames(*w, {item(sound, QStringLiteral("Clean")), item(sound, QStringLiteral("Tidy"))});
        QStringList keys;
        managerOf(*w).Items_Selected_Get(keys);
        ASSERT_EQ(keys.size(), 2) << what;
        // Asks through a new package object that knows just its file, so the answer comes from the
        // database and not from anything a window remembers.
        const auto isRecorded = [sound](const QString &file) {
            QStringList masterKeys, fileKeys;
            if (sound) {
                CSound package;
                package.sConfigurationFile = file;
                return package.Database_SoundIsInDatabase(masterKeys, fileKeys);
            }
            CPanel package;
            package.sConfigurationFile = file;
            return package.Database_PanelIsInDatabase(masterKeys, fileKeys);
        };

        // Answers are planned ahead for the message boxes that the failing import may open in the
        // child, where nobody could close them.
        boxes.plan({vbCancel, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel});
        const int child = ChildProcess_Run({qint64(1) << 30, false}, [&] {
            // Painting after a fork can wait for the parent's painting threads.
            for (QWidget *top : QApplication::topLevelWidgets())
                top->hide();
            const rlimit full{1, 1};
            // The limit is lowered inside the child, after its windows are hidden. It covers that
            // process alone, so the parent can still write when it repeats the import.
            setrlimit(RLIMIT_FSIZE, &full);
            w->Presenter()->Items_Import(keys);
            drain(*w);
            // The result is 1 when the child claims success although nothing could be written, so
            // 0 is the good outcome.
            return primary() == imported ? 1 : 0;
        });
        EXPECT_EQ(child, 0) << what;
        // The parent looks in the database itself, so a record that reached the disk in spite of
        // the limit would show up here.
        for (const QString &file : files)
            EXPECT_FALSE(isRecorded(file)) << what;

        // The child used up its own copy of the planned answers, and this process still has all
        // six. Without clearing them, a box in the second run could be answered unnoticed.
        boxes.clear();
        reports.clear();
        w->Presenter()->Items_Import(keys);
        drain(*w);
        EXPECT_EQ(primary(), imported) << what;
        EXPECT_EQ(boxes.count(), 0) << what;
        ASSERT_EQ(reports.size(), 1) << what;
        EXPECT_EQ(reports.first().categories, QStringList{QStringLiteral("Imported")}) << what;
        // value(0) gives an empty list when there is no group, so a missing one fails this check
        // instead of ending the test run.
        EXPECT_EQ(reports.first().names.value(0).size(), 2) << what;
        for (const QString &file : files)
            EXPECT_TRUE(isRecorded(file)) << what;
    }
    // The probe is global, so it is removed for the tests that come later.
    FlightSimulator_RunningProbe_Set(nullptr);
}

TEST_F(PanelSoundCommandsTest, WorkWithOffersTheImportForUnrecordedPackages)
{
    writePackages();
    const QString title = ProgramTitle_Get(0);
    frmPanelSound_Window *w = openWindow(false);
    ASSERT_TRUE(w);
    allowBoxes = true;

    // Two unrecorded, No: only the status text stays.
    selectNames(*w, {item(false, QStringLiteral("Clean")), item(false, QStringLiteral("Tidy"))});
    // Yes answers the group question for two rows, and No declines the import.
    boxes.plan({vbYes, vbNo});
    menu(*w, QStringLiteral("&Work With..."));
    const QString sentence = QStringLiteral("The panels are not in ") + title + QStringLiteral("'s database.");
    ASSERT_EQ(boxes.count(), 2); // the group question, then the import question
    EXPECT_EQ(boxes.last().prompt, sentence + QStringLiteral(" Would you like to import them?"));
    EXPECT_EQ(boxes.last().title, "Import Addons?");
    EXPECT_EQ(boxes.last().helpTopic, 3010);
    EXPECT_EQ(primary(), sentence);
    EXPECT_TRUE(PanelSoundFakeWorkWith::opened.isEmpty());

    // Yes, but nothing could be recorded: no add-on window on every add-on.
    PanelSoundImporter_Install([](bool, const PanelSoundImportLists &) { return false; });
    boxes.plan({vbYes, vbYes});
    menu(*w, QStringLiteral("&Work With..."));
    // The count goes on from the first attempt: two boxes then and two now.
    EXPECT_EQ(boxes.count(), 4);
    EXPECT_TRUE(PanelSoundFakeWorkWith::opened.isEmpty());

    // Two of three recorded: "Some", and after the import every add-on.
    const qint32 clean = record(QStringLiteral("Clean Pack"), panelCfg(QStringLiteral("Clean")));
    const qint32 tidy = record(QStringLiteral("Tidy Pack"), panelCfg(QStringLiteral("Tidy")));
    qint32 imported = 0;
    PanelSoundImporter_Install([&](bool, const PanelSoundImportLists &lists) {
        // Just Broken is unrecorded, so the loop runs once and imported ends up with that one
        // number.
        for (const QString &file : lists.configurationFiles)
            imported = record(QStringLiteral("Imported"), file);
        return true;
    });
    selectNames(*w, {item(false, QStringLiteral("Clean")), item(false, QStringLiteral("Tidy")),
                     item(false, QStringLiteral("Broken"))});
    boxes.plan({vbYes, vbYes});
    menu(*w, QStringLiteral("&Work With..."));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Some panels are not in ") + title +
                                       QStringLiteral("'s database. Would you like to import them?"));
    ASSERT_EQ(PanelSoundFakeWorkWith::opened.size(), 1);
    // The add-ons already recorded come first, in the order of the selection, and the newly
    // imported one follows.
    EXPECT_EQ(PanelSoundFakeWorkWith::opened.first()->keys,
              (QStringList{QString::number(clean), QString::number(tidy), QString::number(imported)}));
    EXPECT_EQ(PanelSoundFakeWorkWith::opened.first()->status, 20);
    EXPECT_EQ(PanelSoundFakeWorkWith::opened.first()->addonType, 1);
}

TEST_F(PanelSoundCommandsTest, ConfigurationFilesOpenThroughTheDesktop)
{
    writePackages();
    // Takes the place of the desktop and notes each file, so no outside program is started.
    PanelSoundRecordingDesktop desktop;
    frmPanelSound_Window *w = openWindow(false);
    ASSERT_TRUE(w);
    allowBoxes = true;
    selectNames(*w, {item(false, QStringLiteral("Clean")), item(false, QStringLiteral("Tidy")),
                     item(false, QStringLiteral("Quiet"))});
    // The button is there for one row; its handler with several asks first.
    EXPECT_FALSE(w->controls.cmdItemCfg->isEnabled());
    boxes.plan(vbYes);
    // Called directly because the button is disabled for three rows, and clicking a disabled
    // button does nothing.
    w->Presenter()->cmdItemCfg_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Confirm Group Action");
    EXPECT_EQ(desktop.opened.size(), 3);
    EXPECT_EQ(primary(), "Files opened.");

    // From the menu the group question is the menu's own: asked once.
    desktop.opened.clear();
    boxes.plan(vbYes);
    menu(*w, QStringLiteral("&Open Panel.cfg"));
    // One box came from the handler above and one from the menu. A third would mean that the menu
    // command had asked again.
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(desktop.opened.size(), 3);

    // A lone panel.cfg deleted since the list was read: nothing opens, the status empties.
    desktop.opened.clear();
    selectNames(*w, {item(false, QStringLiteral("Tidy"))});
    // The file goes after its row was selected, so the button is still enabled and the handler has
    // to find out by itself that the file is missing.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(panelCfg(QStringLiteral("Tidy")))));
    // Needed because click() on a disabled button has no effect, and the check that nothing opened
    // would then pass without the handler having run.
    ASSERT_TRUE(w->controls.cmdItemCfg->isEnabled());
    w->controls.cmdItemCfg->click();
    EXPECT_TRUE(desktop.opened.isEmpty());
    // The text was "Files opened." until now, so an empty text shows that the handler replaced it.
    EXPECT_EQ(primary(), QString());
}

} // namespace tarvo_test_PanelSoundCommands
