// The installation run: files placed into the simulator and the program's
// storage, originals kept, replace answers, the File Cabinet category, the
// database rows and the results report, and what a failing step leaves.
#include "InstallerTestFixture.h"

#include "addonmodel/modAddonFolders.h"
#include "archives/ArchiveFileWriter.h"
#include "common/modFiles.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modText.h"
#include "database/modAddonMaster.h"
#include "fixtures/SimulatorFixture.h"
#include "install/modInstallRecovery.h"
#include "support/ChildProcess.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QFile>
#include <QSet>

#include <sqlite3.h>
#include <sys/resource.h>

namespace tarvo_test_AddonInstaller {

namespace {

// The storage-folder marker (its text needs the program state).
QString Storage()
{
    return UiText_StorageFolder_Get();
}

// Every file below a host folder (relative paths), for "nothing else was written".
QSet<QString> FilesBelow(const QString &hostRoot)
{
    // Each entry is the full path with the root's length cut off the front, so root plus entry
    // gives the host path back, whether or not the root ends in a slash. A set is returned so that
    // two snapshots can be compared, or subtracted, without regard to the order in which the
    // folders are walked.
    QSet<QString> files;
    // Hidden and System widen the listing to dot files and, on this platform, to special files and
    // links that lead nowhere, so a stray of that kind also shows up in a comparison. Folders are
    // not listed: an empty folder left behind needs a check of its own.
    QDirIterator it(hostRoot, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(it.next().mid(hostRoot.size()));
    return files;
}

// The rows of one add-on's key in a table of its records (-1 when the
// table cannot be read).
int RowsOfKey(const QString &table, qint32 key)
{
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return -1;
    // Stays -1 until the table has opened; the loop below then starts it at 0. An empty table
    // therefore gives 0 and an unreadable one -1, and a check for 0 rows cannot pass because the
    // table failed to open.
    int count = -1;
    CDbRecordsetPtr rs;
    if (Addon_Database_Table_OpenAs(db, table, dbOpenDynaset, rs)) {
        // Walks the whole table and compares keys row by row. With rows for the keys 3, 4 and 3,
        // asking for 3 gives 2 and asking for 5 gives 0.
        for (count = 0; !rs->Eof(); rs->MoveNext())
            count += rs->Field(QStringLiteral("Addon_Master_Key")).toInt() == key ? 1 : 0;
        Addon_Database_Recordset_Close(rs);
    }
    Addon_Database_Close(db);
    return count;
}

// Folder and name are joined without a separator because the recorded folders end in a backslash.
// The path tokens stay as stored, so "[FS]\Gauges\" and "compass.gau" give
// "[FS]\Gauges\compass.gau". The order is that of the rows, which lets a test check the order of
// recording as well.
QStringList InstalledLocations(const QList<InstalledRow> &rows)
{
    QStringList locations;
    for (const InstalledRow &r : rows)
        locations << r.installedFolder + r.installedName;
    return locations;
}

} // namespace

// Adds one existing simulator file to the base fixture, so that a plan can meet a file already in
// place. Tests queue their replies in replaceAnswers before the run, then read replaceQuestions,
// reports and status after it. Those belong to the fixture and not to an installer, so a test that
// runs several installations must clear what an earlier run left.
class AddonInstallerTest : public InstallerTest
{
protected:
    // A stock effects file the add-ons replace, older than theirs.
    void SetUp() override
    {
        // The base set-up comes first because the effects folder is written to right after it.
        InstallerTest::SetUp();
        ASSERT_TRUE(WinePrefixFixture::writeFile(EffectsFolder + QStringLiteral("fx_a.fx"), "stock effect"));
        // The date is fixed and well in the past so that the age comparison of the only-if-newer
        // method does not stand in the way of a replacement. A test that wants the existing file
        // to win moves this time forward itself.
        ASSERT_TRUE(SetTime(EffectsFolder + QStringLiteral("fx_a.fx"), QDateTime(QDate(2006, 10, 1), QTime(12, 0))));
    }
    static bool SetTime(const QString &path, const QDateTime &when) { return SimulatorFixture::setTime(path, when); }
    // One file is new and the other already exists, so a run of this plan has a single replace
    // question to ask, about fx_a.fx. The readme comes first, and the tests rely on that order for
    // the recorded rows and for the report lines.
    std::shared_ptr<CAddonInstallationDetails> TestPack()
    {
        return FolderPlan(QStringLiteral("Test Pack"),
                          {{QStringLiteral("readme.txt"), "read me", Storage()},
                           {QStringLiteral("fx_a.fx"), "new effect", EffectsFolder}});
    }
    // The folder carries the add-on's key, so it can be worked out only once Install_Begin has
    // assigned one: key 1 gives "Test Pack - 1\" below the Addons folder. The name is fixed here,
    // so the helper suits plans made by TestPack and no others.
    QString AddonFolder(qint32 key) const
    {
        QString cabinet, zip, addons;
        AddonAndCabinetFolders_Get(QStringLiteral("Test Pack"), key, cabinet, zip, addons);
        return addons;
    }
};

// The reference run for a successful installation: files, kept original, rows, report and the
// state of the window are all checked, then a second add-on is laid over the first.
TEST_F(AddonInstallerTest, ATestPackGoesToItsStorageFolderAndTheSimulatorKeepingTheReplacedOriginal)
{
    // The reply is queued before the run because the question comes up inside Install_Begin.
    replaceAnswers << vbYes;
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = TestPack();
    ASSERT_TRUE(installer.Install_Begin());
    // The key is read back from the installer, as the folder name and the rows below are built
    // from it.
    const qint32 key = installer.AddonMasterKey();
    ASSERT_GT(key, 0);
    EXPECT_EQ(installer.Lines_NotInstalled(), QStringList{});

    EXPECT_EQ(Read(AddonFolder(key) + QStringLiteral("readme.txt")), "read me");
    EXPECT_EQ(Read(EffectsFolder + QStringLiteral("fx_a.fx")), "new effect");
    // The kept copy lies at the same place below Originals as the file had below the simulator
    // folder: "Effects\fx_a.fx" in both.
    EXPECT_EQ(Read(OriginalsFolder + QStringLiteral("Effects\\fx_a.fx")), "stock effect");
    // readme.txt had no file in its way, so it is installed without a question.
    EXPECT_EQ(replaceQuestions, QStringList{EffectsFolder + QStringLiteral("fx_a.fx")});

    // Stored with the path tokens.
    const QList<InstalledRow> rows = Rows();
    // Stops the test when the count is wrong, since the rows are read by index below.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].installedFolder, QStringLiteral("[TV]\\Addons\\Test Pack - %1\\").arg(key));
    EXPECT_EQ(rows[0].installedName, QStringLiteral("readme.txt"));
    EXPECT_EQ(rows[1].installedFolder, QStringLiteral("[FS]\\Effects\\"));
    // Outside the File Cabinet category the place a file should have and the place it got are the
    // same; the cabinet test further down shows them apart.
    EXPECT_EQ(rows[1].preferredFolder, QStringLiteral("[FS]\\Effects\\"));
    EXPECT_EQ(rows[1].addonKey, key);

    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].title, QStringLiteral("Installation Results - 'Test Pack'"));
    // A section appears only when it has lines, so a run without failures has no "Not Installed"
    // section.
    EXPECT_EQ(reports[0].names, QStringList{QStringLiteral("Installed")});
    EXPECT_EQ(reports[0].sections[0],
              (QStringList{QStringLiteral("Readme.txt was installed."), QStringLiteral("Fx_a.fx was installed.")}));
    // The tab to show first is asked for by name even though this report has no such section.
    EXPECT_EQ(reports[0].firstTab, QStringLiteral("Not Installed"));
    EXPECT_FALSE(reports[0].checkBox);
    EXPECT_FALSE(installer.boolFailuresReported());
    // The run leaves the status bar, the progress bar and the pointer as it found them.
    EXPECT_TRUE(status.primary.isEmpty());
    EXPECT_EQ(status.starts, 1);
    EXPECT_EQ(status.stops, 1);
    // The count goes up and down with the wait pointer, so 0 means each request for it was taken
    // back.
    EXPECT_EQ(HourglassCount, 0);
    // An entry is opened in the journal for a file operation and closed when it is finished; one
    // still open here would be work left for the recovery.
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());

    // A second add-on replacing the same file keeps the first original.
    replaceAnswers << vbYes;
    // The file it replaces now comes from the first add-on. Were the original kept again, "new
    // effect" would overwrite "stock effect" in Originals and the simulator's own file would be
    // lost.
    auto second = FolderPlan(QStringLiteral("Second"), {{QStringLiteral("fx_a.fx"), "second effect", EffectsFolder}});
    ASSERT_TRUE(Install(second));
    EXPECT_EQ(Read(EffectsFolder + QStringLiteral("fx_a.fx")), "second effect");
    EXPECT_EQ(Read(OriginalsFolder + QStringLiteral("Effects\\fx_a.fx")), "stock effect");
}

// The user's Yes permits a replacement but does not force it: the age comparison still decides
// afterwards.
TEST_F(AddonInstallerTest, ANewerExistingFileStaysWithTheOnlyIfNewerMethodEvenAfterYes)
{
    // Method 1 is the only-if-newer rule: after a Yes, the existing file is replaced only if it is
    // not the more recent one.
    intFileReplaceYesMethod = 1;
    // A day ahead of now makes the existing file newer than the source just written, whatever the
    // resolution of the file times.
    ASSERT_TRUE(SetTime(EffectsFolder + QStringLiteral("fx_a.fx"), QDateTime::currentDateTime().addDays(1)));
    replaceAnswers << vbYes;
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = TestPack();
    ASSERT_TRUE(installer.Install_Begin());
    EXPECT_EQ(Read(EffectsFolder + QStringLiteral("fx_a.fx")), "stock effect");
    // No original is kept for a file that stays. A copy here would look like the trace of a
    // replacement that never took place.
    EXPECT_FALSE(Exists(OriginalsFolder + QStringLiteral("Effects\\fx_a.fx")));
    EXPECT_EQ(installer.Lines_NotInstalled(),
              QStringList{QStringLiteral("Fx_a.fx was NOT installed because the existing file was more recent.")});
    // The one row is the readme's; a file that was not placed gets no row, or the removal of the
    // add-on would take the simulator's own file away.
    EXPECT_EQ(Rows().size(), 1);
    // Install_Begin returns true because the run reached its end; whether single files were left
    // out is told by this flag and by the lines.
    EXPECT_TRUE(installer.boolFailuresReported());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].names, (QStringList{QStringLiteral("Installed"), QStringLiteral("Not Installed")}));
}

// The answer holds for the rest of the run but applies only to files that already exist. Of the
// three here, fx_a.fx is asked about, radio.gau is declined without a question, and compass.gau is
// new and gets copied.
TEST_F(AddonInstallerTest, NoToAllSkipsTheLaterExistingFilesButCopiesNewOnes)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(GaugesFolder + QStringLiteral("radio.gau"), "stock radio"));
    auto plan = FolderPlan(QStringLiteral("Gauges"), {{QStringLiteral("fx_a.fx"), "new effect", EffectsFolder},
                                                      {QStringLiteral("radio.gau"), "new radio", GaugesFolder},
                                                      {QStringLiteral("compass.gau"), "compass", GaugesFolder}});
    // One answer is queued for two existing files.
    replaceAnswers << vbNoToAll;
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    // A second question would mean the No to All had been forgotten after the first file.
    EXPECT_EQ(replaceQuestions.size(), 1);
    EXPECT_EQ(Read(GaugesFolder + QStringLiteral("radio.gau")), "stock radio");
    EXPECT_EQ(Read(GaugesFolder + QStringLiteral("compass.gau")), "compass");
    const QString declined = QStringLiteral(" was NOT installed because the client decided not to install the file.");
    // Both files carry the same reason, although the user was asked about just one of them. The
    // report capitalizes the first letter of the name, while the row keeps "compass.gau" as it
    // was.
    EXPECT_EQ(installer.Lines_NotInstalled(),
              (QStringList{QStringLiteral("Fx_a.fx") + declined, QStringLiteral("Radio.gau") + declined}));
    EXPECT_EQ(InstalledLocations(Rows()), QStringList{QStringLiteral("[FS]\\Gauges\\compass.gau")});
    EXPECT_FALSE(Exists(OriginalsFolder + QStringLiteral("Gauges\\radio.gau")));
}

// In this category the files are unpacked for the cabinet's archive and only recorded. Each row
// names the cabinet folder as the place where the file is, and the simulator or storage folder as
// the place where it belongs.
TEST_F(AddonInstallerTest, AFileCabinetAddonIsRecordedAtItsCabinetFolderAndNothingReachesTheSimulator)
{
    const QString archive = QStringLiteral("C:\\Downloads\\cabinet pack.zip");
    // The closing 2 selects the File Cabinet category. The three files aim at two simulator
    // folders and a storage subfolder, so each kind of target is covered.
    auto plan = ArchivePlan(archive, QStringLiteral("Cabinet Pack"),
                            {{QStringLiteral("Effects/fx_b.fx"), "effect b", EffectsFolder},
                             {QStringLiteral("Docs/manual.txt"), "manual", Storage() + QStringLiteral("\\Docs\\")},
                             {QStringLiteral("Gauges/alt.gau"), "alt", GaugesFolder}},
                            2);
    // Taken before the run, so that any file added to the simulator or missing from it shows as a
    // difference, not just the three of the plan.
    const QSet<QString> simulatorBefore = FilesBelow(WinePrefixFixture::hostPath(SimulatorFolder));
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    const qint32 key = installer.AddonMasterKey();
    EXPECT_EQ(FilesBelow(WinePrefixFixture::hostPath(SimulatorFolder)), simulatorBefore);

    QString cabinet, zip, addons;
    AddonAndCabinetFolders_Get(QStringLiteral("Cabinet Pack"), key, cabinet, zip, addons);
    const QList<InstalledRow> rows = Rows();
    ASSERT_EQ(rows.size(), 3);
    // All three share one folder whatever subfolder they had, because the place recorded is that
    // of the add-on in the cabinet.
    for (const InstalledRow &r : rows)
        EXPECT_EQ(r.installedFolder, QStringLiteral("[TV]\\Cabinet\\Cabinet Pack - %1\\").arg(key));
    EXPECT_EQ(rows[0].preferredFolder, QStringLiteral("[FS]\\Effects\\"));
    // The storage marker is resolved to the add-on's own folder, key included, and then shortened
    // to the program's token. What follows the marker, here "\Docs\", is kept.
    EXPECT_EQ(rows[1].preferredFolder, QStringLiteral("[TV]\\Addons\\Cabinet Pack - %1\\Docs\\").arg(key));
    // Extracted below Temp at their places, for the File Cabinet archive.
    EXPECT_EQ(Read(TempFolder + QStringLiteral("effects\\fx_b.fx")), "effect b");
    EXPECT_TRUE(Exists(cabinet));
    // The manual belongs in the add-on's storage folder, but that folder is not made as long as
    // the file only lies in the cabinet.
    EXPECT_FALSE(Exists(addons));
    EXPECT_EQ(installer.Lines_Installed().size(), 3);
}

// Neither function needs an installation run, so this is a plain test without the fixture.
TEST(AddonInstallerTexts, ResultTextsAndAddonFolders)
{
    // The second column changes "installed" to "reinstalled" and leaves the reason alone. Code 9
    // gets the same reason as code 3, so a code without a reason of its own still ends in a full
    // sentence.
    const struct {
        qint32 code;
        bool reinstall;
        const char *text;
    } cases[] = {
        {0, false, " was installed."},
        {0, true, " was reinstalled."},
        {1, false, " was NOT installed because the existing file was more recent."},
        {2, false, " was NOT installed because the client decided not to install the file."},
        {3, false, " was NOT installed due to an error."},
        {4, true, " was NOT reinstalled because the file could not be extracted from the zip file."},
        {9, true, " was NOT reinstalled due to an error."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CAddonInstaller::ResultText_Get(c.code, c.reinstall), QString::fromLatin1(c.text)) << c.code;

    // Made after the loop because the result texts need no folders, while the folder names below
    // are built on the prefix's program paths.
    WinePrefixFixture fx;
    QString cabinet, zip, addons;
    // Characters that a file name cannot hold are dropped, not replaced: "My:Addon?" becomes
    // "MyAddon". The key is added after that, so two names that become equal this way still get
    // different folders.
    AddonAndCabinetFolders_Get(QStringLiteral("My:Addon?"), 12, cabinet, zip, addons);
    EXPECT_EQ(cabinet, CabinetFolder + QStringLiteral("MyAddon - 12\\"));
    EXPECT_EQ(zip, CabinetFolder + QStringLiteral("MyAddon - 12\\MyAddon - 12.zip"));
    EXPECT_EQ(addons, AddonsFolder + QStringLiteral("MyAddon - 12\\"));
    // The add-on's name appears twice in the archive's path, as folder and as file name, so a name
    // of 300 letters has to be cut to fit.
    AddonAndCabinetFolders_Get(QString(300, QLatin1Char('a')), 12, cabinet, zip, addons);
    EXPECT_LE(zip.size(), 259);
    // Taking one letter off the name shortens the path by two, so the limit of 259 cannot always
    // be met exactly. The lower bound makes sure that no more is cut than needed.
    EXPECT_GE(zip.size(), 257);
    // The folder and the archive must be cut to the same name, or the archive would be looked for
    // in a folder that was never made.
    EXPECT_TRUE(zip.startsWith(cabinet));
}

// An add-on with no file runs the whole chain to a report with no section,
// and leaves no add-on without files listed.
TEST_F(AddonInstallerTest, AnEmptyAddonRunsTheChainToAnEmptyReportAndIsNotListed)
{
    // An empty list leaves the per-file work with nothing to do, so what is checked is the frame
    // around it: creating the record, dropping it again and reporting.
    auto plan = FolderPlan(QStringLiteral("Nothing"), {});
    ASSERT_TRUE(Install(plan));
    // The run counts as successful, yet the master row it began with is gone at the end.
    EXPECT_TRUE(MasterKeys().isEmpty());
    EXPECT_TRUE(Rows().isEmpty());
    // The report still appears once, so the user sees that the run is over even when it has
    // nothing to list.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].sections.isEmpty());
    EXPECT_TRUE(reports[0].names.isEmpty());
}

// An installation that installed no file and changed nothing in the
// simulator leaves no add-on in any list: its master, description, history
// and made-folders rows go, and so does its own Addons folder; the report
// keeps a line for each file.
TEST_F(AddonInstallerTest, AnInstallThatInstalledNothingLeavesNoAddonInAnyList)
{
    // A second existing file, so that the first case has two replacements to decline.
    ASSERT_TRUE(WinePrefixFixture::writeFile(EffectsFolder + QStringLiteral("fx_b.fx"), "stock effect b"));
    ASSERT_TRUE(
        SetTime(EffectsFolder + QStringLiteral("fx_b.fx"), QDateTime(QDate(2006, 10, 1), QTime(12, 0))));
    const struct {
        const char *what;
        QList<InstallFileSpec> files;
        QList<qint16> answers; // to the replace questions
        bool sourcesGone;      // the files are no longer where the plan reads them
        const char *line;      // what follows each file's name
    } cases[] = {
        {"both replacements answered Cancel",
         {{QStringLiteral("fx_a.fx"), "new a", EffectsFolder},
          {QStringLiteral("fx_b.fx"), "new b", EffectsFolder}},
         {vbCancel, vbCancel},
         false,
         " was NOT installed because the client decided not to install the file."},
        {"every file failing",
         {{QStringLiteral("a.gau"), "a", GaugesFolder}, {QStringLiteral("readme.txt"), "r", Storage()}},
         {},
         true,
         " was NOT installed due to an error."},
    };
    // The cases run in the same database and folders. The checks at the end of each pass thus also
    // show that the pass before it left nothing behind.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto plan = FolderPlan(QStringLiteral("Nothing Done"), c.files);
        if (c.sourcesGone) {
            // Removed after the plan was made from them, so the plan still lists the files but
            // each copy finds no source.
            ASSERT_TRUE(QDir(WinePrefixFixture::hostPath(sourceFolder())).removeRecursively());
        }
        // The user asked for the sources to go: with nothing installed they
        // are all there is of the add-on.
        plan->boolDeleteSourceFilesAfterInstallation = !c.sourcesGone;
        // The second case queues nothing: its files have no existing counterpart, so no question
        // comes up.
        for (const qint16 answer : c.answers)
            replaceAnswers << answer;
        // The fixture collects reports across runs; without this the second pass would find two.
        reports.clear();
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        ASSERT_TRUE(installer.Install_Begin());
        const qint32 key = installer.AddonMasterKey();
        // The installer still holds the key it was given, although the rows under it are gone by
        // now. The table checks below need that key.
        ASSERT_GT(key, 0);
        EXPECT_TRUE(installer.Lines_Installed().isEmpty());
        const QStringList lines = installer.Lines_NotInstalled();
        ASSERT_EQ(lines.size(), c.files.size()) << lines.join(QLatin1Char('\n')).toStdString();
        // Compares the start only, because a line about an error goes on with its cause after the
        // fixed sentence.
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines.at(i).startsWith(String_Capitalize(c.files.at(i).name) + QLatin1String(c.line)))
                << lines.at(i).toStdString();
        ASSERT_EQ(reports.size(), 1);
        if (c.sourcesGone) {
            EXPECT_EQ(reports[0].names, QStringList{QStringLiteral("Not Installed")});
            EXPECT_EQ(reports[0].sections, QList<QStringList>{lines});
        } else {
            // The deletion of the sources was asked for but is held back when nothing was
            // installed, and each file it would have covered is told with a line of its own.
            QStringList kept;
            for (const auto &file : c.files)
                kept << QLatin1Char('\'') + file.name + QStringLiteral("' was NOT deleted.");
            EXPECT_EQ(installer.Lines_FailedSpecialActions(), kept);
            // Uses value() so that a report without sections fails the comparison instead of
            // reading past the end of the list.
            EXPECT_EQ(reports[0].sections.value(0), lines);
            for (const auto &file : c.files)
                EXPECT_EQ(Read(sourceFolder() + file.name), file.content) << file.name.toStdString();
        }
        EXPECT_TRUE(installer.boolNothingInstalled());

        EXPECT_EQ(MasterKeys(), QList<qint32>{});
        // RowsOfKey gives -1 for a table it cannot read, so a wrong table name fails here instead
        // of passing as empty.
        for (const char *table : {"Addon_Description", "Addon_History", "Addon_History_Description",
                                  "Addon_Created_Folders", "Addon_Details"})
            EXPECT_EQ(RowsOfKey(QString::fromLatin1(table), key), 0) << table;
        QString cabinet, zip, addons;
        AddonAndCabinetFolders_Get(QStringLiteral("Nothing Done"), key, cabinet, zip, addons);
        EXPECT_FALSE(Exists(addons));
        EXPECT_EQ(Read(EffectsFolder + QStringLiteral("fx_a.fx")), "stock effect");
        EXPECT_EQ(Read(EffectsFolder + QStringLiteral("fx_b.fx")), "stock effect b");
        // Even the folder below Originals must be absent: it is needed only when an original is
        // really kept.
        EXPECT_FALSE(Exists(OriginalsFolder + QStringLiteral("Effects\\")));
        EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
    }
}

// Whatever the run placed keeps the add-on listed, so that its removal
// takes it away again: a file installed beside a declined one, or a folder
// made for a file whose copy then failed.
TEST_F(AddonInstallerTest, AnInstallThatPlacedSomethingKeepsItsRecord)
{
    // Two ways of leaving a trace. In the first a file was placed, so there is a file row. In the
    // second no file was placed, but the folder "New Set" was made and has to be taken away again
    // at removal, so it has a row beside the marker: 0 file rows and 2 folder rows.
    const struct {
        const char *what;
        QList<InstallFileSpec> files;
        int rows;       // file rows of the add-on
        int folderRows; // made-folders rows (the marker among them)
    } cases[] = {
        {"one file installed, one declined",
         {{QStringLiteral("readme.txt"), "r", Storage()},
          {QStringLiteral("fx_a.fx"), "new a", EffectsFolder}},
         1,
         1},
        {"a folder made, its file's copy failed",
         {{QStringLiteral("a.gau"), "a", GaugesFolder + QStringLiteral("New Set\\")}},
         0,
         2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto plan = FolderPlan(QStringLiteral("Something Done"), c.files);
        // The case without file rows is the one whose copy has to fail, so its sources are taken
        // away after the plan was made.
        if (c.rows == 0) {
            ASSERT_TRUE(QDir(WinePrefixFixture::hostPath(sourceFolder())).removeRecursively());
        }
        // Queued for both cases, though only the first one meets an existing file.
        replaceAnswers << vbCancel;
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        ASSERT_TRUE(installer.Install_Begin());
        const qint32 key = installer.AddonMasterKey();
        // One file is left out in each case, for different reasons: declined in the first, failed
        // in the second.
        EXPECT_EQ(installer.Lines_NotInstalled().size(), 1);
        EXPECT_TRUE(MasterKeys().contains(key));
        EXPECT_EQ(RowsOfKey(QStringLiteral("Addon_Details"), key), c.rows);
        EXPECT_EQ(RowsOfKey(QStringLiteral("Addon_Created_Folders"), key), c.folderRows);
        EXPECT_EQ(RowsOfKey(QStringLiteral("Addon_History"), key), 1);
        // Drops the answer the second case does not use, so that no pass begins with a leftover.
        replaceAnswers.clear();
    }
}

// The same download installed again after a run that installed nothing is
// a new installation like any other: asked again, installed whole, listed
// once, with one history row.
TEST_F(AddonInstallerTest, AnAddonThatInstalledNothingIsInstalledAfreshTheNextTime)
{
    // Cancel declines the single replacement, which makes the first run one that installs nothing.
    replaceAnswers << vbCancel;
    CAddonInstaller first;
    first.CAddonInstallationDetails = TestPack();
    // Its readme left out: only the effect, whose replacement is declined.
    for (const auto &e : first.CAddonInstallationDetails->CAddon_ItemGroup->colAddonItems)
        e.item->boolProcess = e.item->sName != QLatin1String("readme.txt");
    ASSERT_TRUE(first.Install_Begin());
    // Kept to show that the second run gets another key and that no history stays under this one.
    const qint32 dropped = first.AddonMasterKey();
    // Ends the test here if the first run left a record, since the rest is about starting from
    // none.
    ASSERT_EQ(MasterKeys(), QList<qint32>{});

    // Leaves the list with the second run's question alone. That question has to come again: the
    // earlier Cancel is not remembered.
    replaceQuestions.clear();
    replaceAnswers << vbYes;
    CAddonInstaller second;
    second.CAddonInstallationDetails = TestPack();
    ASSERT_TRUE(second.Install_Begin());
    const qint32 key = second.AddonMasterKey();
    EXPECT_EQ(replaceQuestions, QStringList{EffectsFolder + QStringLiteral("fx_a.fx")});
    EXPECT_EQ(second.Lines_NotInstalled(), QStringList{});
    EXPECT_EQ(MasterKeys(), QList<qint32>{key});
    // The key of the dropped record is not used again, so anything still named after it cannot be
    // taken for part of the new add-on.
    EXPECT_NE(key, dropped);
    EXPECT_EQ(InstalledLocations(Rows()),
              (QStringList{QStringLiteral("[TV]\\Addons\\Test Pack - %1\\readme.txt").arg(key),
                           QStringLiteral("[FS]\\Effects\\fx_a.fx")}));
    EXPECT_EQ(RowsOfKey(QStringLiteral("Addon_History"), key), 1);
    EXPECT_EQ(RowsOfKey(QStringLiteral("Addon_History"), dropped), 0);
    // The first run replaced nothing and kept nothing, so the original is kept now, at the first
    // real replacement.
    EXPECT_EQ(Read(OriginalsFolder + QStringLiteral("Effects\\fx_a.fx")), "stock effect");
    EXPECT_EQ(Read(AddonFolder(key) + QStringLiteral("readme.txt")), "read me");
}

// The database opens but its master table does not. Without a master row there is no key to record
// files under, so the run has to stop before it places any.
TEST_F(AddonInstallerTest, AMasterTableThatWillNotOpenEndsTheRunWithItsBoxAndNoReport)
{
    {
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        // Renaming keeps the database sound and its other tables readable, so the failure falls on
        // the opening of this one table. The connection is closed before the run starts.
        ASSERT_EQ(sqlite3_exec(db->Handle(), "ALTER TABLE Addon_Master RENAME TO Addon_Master_Gone", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        Addon_Database_Close(db);
    }
    boxes.plan({vbCancel}); // the error reporter's Retry or Cancel
    replaceAnswers << vbYes;
    CAddonInstaller installer;
    auto plan = TestPack();
    plan->boolStartFSAfterInstallation = true;
    installer.CAddonInstallationDetails = plan;
    EXPECT_FALSE(installer.Install_Begin());
    QStringList prompts;
    for (const auto &c : boxes.calls())
        prompts << c.prompt;
    // Looks for the text among all boxes, because the error reporter shows one of its own as well.
    EXPECT_TRUE(prompts.contains(QStringLiteral("Could not open the addon master table."))) << prompts.join('|').toStdString();
    EXPECT_TRUE(reports.isEmpty());
    // The early way out has to clear the status text and the wait pointer just as a full run does.
    EXPECT_TRUE(status.primary.isEmpty());
    EXPECT_EQ(HourglassCount, 0);
    EXPECT_EQ(Read(EffectsFolder + QStringLiteral("fx_a.fx")), "stock effect");
}

// A database that cannot be written (read-only for root too) ends the run at
// its open: the database's own error and "Could not open the addon database.",
// no file placed, no record tried, the database's bytes as they were.
TEST_F(AddonInstallerTest, ADatabaseThatCannotBeWrittenEndsTheRunAtItsOpenBeforeAnyFile)
{
    const QByteArray database = QFile::encodeName(Addon_Database_HostPath());
    // Taken before the run and compared at the end, so a file placed anywhere in the simulator
    // would show.
    const QSet<QString> simulatorBefore = FilesBelow(WinePrefixFixture::hostPath(SimulatorFolder));
    ASSERT_EQ(::chmod(database.constData(), 0400), 0);
    // Gives write access back however the test ends, a failed ASSERT included, so the clean-up
    // after it meets an ordinary file.
    const auto writable = qScopeGuard([&] { ::chmod(database.constData(), 0600); });
    // Reads the file directly and not through the database layer, so the comparison does not
    // depend on the layer under test.
    const auto bytesOf = [&] {
        QFile f(QFile::decodeName(database));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray bytes = bytesOf();
    // One reply for each box the run is expected to show, in their order.
    boxes.plan({vbCancel, vbOK}); // the error reporter's Retry or Cancel, then the open's own box
    replaceAnswers << vbYes;
    CAddonInstaller installer;
    auto plan = TestPack();
    plan->boolStartFSAfterInstallation = true;
    installer.CAddonInstallationDetails = plan;
    EXPECT_FALSE(installer.Install_Begin());
    QStringList prompts;
    for (const auto &c : boxes.calls())
        prompts << c.prompt;
    // Exactly two: a third box would mean that the run went on to try a record after the open had
    // failed. The check also guards the two index reads below.
    ASSERT_EQ(prompts.size(), 2) << prompts.join('|').toStdString();
    EXPECT_TRUE(prompts.at(0).contains(QStringLiteral("Database or object is read-only.")))
        << prompts.at(0).toStdString();
    EXPECT_EQ(prompts.at(1), QStringLiteral("Could not open the addon database."));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(HourglassCount, 0);
    EXPECT_EQ(Read(EffectsFolder + QStringLiteral("fx_a.fx")), "stock effect");
    EXPECT_EQ(FilesBelow(WinePrefixFixture::hostPath(SimulatorFolder)), simulatorBefore);
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
    // A byte for byte comparison also catches changes that no table would show, such as a
    // rewritten header.
    EXPECT_EQ(bytesOf(), bytes);
}

TEST_F(AddonInstallerTest, WithoutShowReportNoWindowAppears)
{
    // Turns off the window alone: the run installs as usual and still returns true.
    ShowInstallationReport = false;
    replaceAnswers << vbYes;
    ASSERT_TRUE(Install(TestPack()));
    EXPECT_TRUE(reports.isEmpty());
}

// --- mended behaviour --------------------------------------------------------

TEST_F(AddonInstallerTest, TheTemporaryFolderKeepsWhatOpenPlansAndWindowsStillRead)
{
    // Two groups have to survive: what lies in the subfolders that have a constant of their own,
    // and the IMB and OPN folders directly below Temp. Loose files, CDF folders and folders from
    // an earlier extraction are cleared when an installation starts.
    const QStringList kept{TempFolder_GFO + QStringLiteral("OPN1A2B\\picture.jpg"),
                           TempFolder_IFO + QStringLiteral("chosen.png"), TempFolder_INA + QStringLiteral("IMB77\\x.zip"),
                           TempFolder_RA + QStringLiteral("staged.txt"), TempFolder + QStringLiteral("IMB0F3C\\inner.zip"),
                           TempFolder + QStringLiteral("OPN99\\open.txt")};
    const QStringList gone{TempFolder + QStringLiteral("old.txt"), TempFolder + QStringLiteral("CDF12\\data.txt"),
                           TempFolder + QStringLiteral("effects\\fx.fx")};
    // All files are put in place before the run, so the same clearing has to tell the two lists
    // apart.
    for (const QString &f : kept + gone)
        ASSERT_TRUE(WinePrefixFixture::writeFile(f, "x"));
    replaceAnswers << vbYes;
    ASSERT_TRUE(Install(TestPack()));
    for (const QString &f : kept)
        EXPECT_TRUE(Exists(f)) << f.toStdString();
    for (const QString &f : gone)
        EXPECT_FALSE(Exists(f)) << f.toStdString();
    // The folder has to go as well as its content, or empty folders would pile up with each run.
    EXPECT_FALSE(Exists(TempFolder + QStringLiteral("CDF12")));
}

TEST(OriginalsFolders, EachDriveKeepsItsOwnBranchAndMapsBack)
{
    WinePrefixFixture fx;
    // The simulator's folders map straight below Originals, whatever their case and with or
    // without the closing backslash. Other folders go below a branch named after the drive letter,
    // in upper case: "e:\Other\Sub\" becomes "{E}\Other\Sub\". Without that branch "D:\Effects\"
    // and the simulator's Effects folder would share one place and overwrite each other's
    // originals.
    const struct {
        QString folder;
        QString originals;
    } cases[] = {
        {QString(), OriginalsFolder},
        {SimulatorFolder + QStringLiteral("Effects"), OriginalsFolder + QStringLiteral("Effects\\")},
        {SimulatorFolder.toUpper() + QStringLiteral("Gauges\\"), OriginalsFolder + QStringLiteral("Gauges\\")},
        {QStringLiteral("D:\\Other\\Sub\\"), OriginalsFolder + QStringLiteral("{D}\\Other\\Sub\\")},
        {QStringLiteral("e:\\Other\\Sub\\"), OriginalsFolder + QStringLiteral("{E}\\Other\\Sub\\")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(OriginalsFolder_ForPath_Get(c.folder), c.originals) << c.folder.toStdString();
        // The way back for the empty folder is checked after the loop, since its result is the
        // simulator folder and not the empty text that went in. The comparison ignores case
        // because the case of the drive letter and of the simulator's path is not kept on the way.
        if (!c.folder.isEmpty()) {
            EXPECT_EQ(FSFolder_ForOriginalsPath_Get(c.originals).compare(Path_AddBackslash(c.folder), Qt::CaseInsensitive), 0)
                << c.folder.toStdString();
        }
    }
    EXPECT_EQ(FSFolder_ForOriginalsPath_Get(QString()), SimulatorFolder);
    // A path outside Originals has no counterpart in the simulator, and the empty result says so.
    EXPECT_EQ(FSFolder_ForOriginalsPath_Get(QStringLiteral("C:\\Elsewhere\\")), QString());
}

TEST_F(AddonInstallerTest, AFailedCopyIsAnErrorNotADecline)
{
    // A file where the target's folder should be: the copy cannot be made.
    ASSERT_TRUE(WinePrefixFixture::writeFile(SimulatorFolder + QStringLiteral("Blocked"), "a file"));
    auto plan = FolderPlan(QStringLiteral("Blocked"),
                           {{QStringLiteral("a.gau"), "a", SimulatorFolder + QStringLiteral("Blocked\\Deeper\\")},
                            {QStringLiteral("b.gau"), "b", GaugesFolder}});
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    // A failing file does not end the run: the result is still true and the next file gets its
    // turn.
    ASSERT_TRUE(installer.Install_Begin());
    // The line says which folder could not be made and why.
    EXPECT_EQ(installer.Lines_NotInstalled(),
              QStringList{QStringLiteral("A.gau was NOT installed due to an error. Could not create the folder '")
                          + SimulatorFolder + QStringLiteral("Blocked\\Deeper\\': the file 'Blocked' is in the way.")});
    // The second file proves that the failure stayed with the first one and that only what was
    // placed is recorded.
    EXPECT_EQ(InstalledLocations(Rows()), QStringList{QStringLiteral("[FS]\\Gauges\\b.gau")});
}

TEST_F(AddonInstallerTest, AFolderOnADriveThatIsNotThereSaysSo)
{
    // Typed in the wizard: a drive letter the simulator's system does not have.
    auto plan = FolderPlan(QStringLiteral("Nowhere"),
                           {{QStringLiteral("a.gau"), "a", QStringLiteral("Q:\\Nowhere\\")},
                            {QStringLiteral("b.gau"), "b", GaugesFolder}});
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    // The cause differs from that of a blocked folder: here no existing part of the path is in the
    // way, the drive itself is missing.
    EXPECT_EQ(installer.Lines_NotInstalled(),
              QStringList{QStringLiteral("A.gau was NOT installed due to an error. Could not create the folder "
                                         "'Q:\\Nowhere\\': the path lies on no drive.")});
    EXPECT_EQ(InstalledLocations(Rows()), QStringList{QStringLiteral("[FS]\\Gauges\\b.gau")});
}

TEST_F(AddonInstallerTest, AFileCabinetFolderThatCannotBeMadeFailsEveryFile)
{
    // The Cabinet folder is a file: no add-on folder can be made in it.
    ASSERT_TRUE(QDir(WinePrefixFixture::hostPath(CabinetFolder)).removeRecursively());
    // chopped(1) takes the closing backslash off, so the text names a file where the folder used
    // to be.
    ASSERT_TRUE(WinePrefixFixture::writeFile(CabinetFolder.chopped(1), "in the way"));
    auto plan = FolderPlan(QStringLiteral("Cabinet Pack"), {{QStringLiteral("fx_b.fx"), "b", EffectsFolder},
                                                            {QStringLiteral("alt.gau"), "alt", GaugesFolder}},
                           2);
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    ASSERT_GE(boxes.count(), 1);
    // The box names the folder that could not be made; the lines below repeat the cause for each
    // file it concerns.
    EXPECT_TRUE(boxes.calls()[0].prompt.startsWith(QStringLiteral("Error creating:\n\n") + CabinetFolder));
    EXPECT_EQ(boxes.calls()[0].title, QStringLiteral("Error"));
    // The key in the folder name is 1 because this is the first add-on in the test's new database.
    // Both files get the same text because in this category they share one target folder, whatever
    // their own folders are.
    const QString why = QStringLiteral(" was NOT installed due to an error. Could not create the folder '") + CabinetFolder
                        + QStringLiteral("Cabinet Pack - 1\\': the file 'Cabinet' is in the way.");
    EXPECT_EQ(installer.Lines_NotInstalled(), (QStringList{QStringLiteral("Fx_b.fx") + why, QStringLiteral("Alt.gau") + why}));
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(AddonInstallerTest, AnAddonsFolderThatCannotBeMadeFailsOnlyTheStorageFiles)
{
    // The storage folder is blocked the same way as the cabinet above, but in the ordinary
    // category only files that go to storage need it.
    ASSERT_TRUE(QDir(WinePrefixFixture::hostPath(AddonsFolder)).removeRecursively());
    ASSERT_TRUE(WinePrefixFixture::writeFile(AddonsFolder.chopped(1), "in the way"));
    replaceAnswers << vbYes;
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = TestPack();
    ASSERT_TRUE(installer.Install_Begin());
    EXPECT_EQ(installer.Lines_NotInstalled(),
              QStringList{QStringLiteral("Readme.txt was NOT installed due to an error. Could not create the folder '")
                          + AddonsFolder + QStringLiteral("Test Pack - 1\\': the file 'Addons' is in the way.")});
    // The effect goes straight to the simulator, so its replacement is carried out and recorded as
    // usual.
    EXPECT_EQ(InstalledLocations(Rows()), QStringList{QStringLiteral("[FS]\\Effects\\fx_a.fx")});
}

TEST_F(AddonInstallerTest, AFileThatCannotBeExtractedIsReportedAndTheMasterFlagsFollowTheRecordedFiles)
{
    const QString archive = QStringLiteral("C:\\Downloads\\gone.zip");
    auto plan = ArchivePlan(archive, QStringLiteral("Gone"),
                            {{QStringLiteral("alt.gau"), "alt", GaugesFolder},
                             {QStringLiteral("texture/plane.bmp"), "bmp", sim(QStringLiteral("Texture\\"))}});
    // Sets the flags from the planned files. The texture flag is on at this point because of
    // plane.bmp, which gives the check of the master row at the end its meaning.
    plan->CAddon_ItemGroup->Analyze();
    ASSERT_TRUE(plan->CAddon_ItemGroup->boolFoundTexture);
    // The archive is gone by the time the second file is wanted.
    CFileOperationJournal::BoundaryHook_Set([&](const QString &point) {
        // The hook is called at named points of the run. The first placed file triggers the
        // removal, so alt.gau has already been extracted and plane.bmp finds no archive.
        if (point == QStringLiteral("file placed"))
            QFile::remove(WinePrefixFixture::hostPath(archive));
    });
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    // The result is stored first so that the hook can be taken off before an ASSERT may leave the
    // test. The hook refers to local variables and must not outlive them.
    const bool ran = installer.Install_Begin();
    CFileOperationJournal::BoundaryHook_Set({});
    ASSERT_TRUE(ran);
    EXPECT_EQ(installer.Lines_NotInstalled(),
              QStringList{QStringLiteral(
                  "Plane.bmp was NOT installed because the file could not be extracted from the "
                  "zip file. Could not extract 'texture\\plane.bmp'. Zip error code: 2 (The "
                  "archive could not be opened.)")});
    EXPECT_EQ(InstalledLocations(Rows()), QStringList{QStringLiteral("[FS]\\Gauges\\alt.gau")});
    // The bar moves by installed files: 1 after alt.gau, and no second value for plane.bmp.
    EXPECT_EQ(status.values, QList<qint64>{1}); // the progress bar did not move for the failed file
    CDbDatabasePtr db;
    ASSERT_TRUE(Addon_Database_Open(db));
    CDbRecordsetPtr rs;
    ASSERT_TRUE(AddonMaster_Table_Open(db, rs));
    AddonMasterValues values;
    ASSERT_TRUE(AddonMaster_Record_Get(rs, installer.AddonMasterKey(), values));
    // The master row follows the files that were recorded, not the plan: the single texture
    // failed, so the add-on must not be listed as having any.
    EXPECT_FALSE(values.flags.Textures);
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
}

// A File Cabinet add-on extracts each file below Temp at its own place: when
// that folder cannot be made, the file's line names the folder, not what the
// archive said about an earlier file.
TEST_F(AddonInstallerTest, AnExtractionFolderThatCannotBeMadeIsNamedOnItsOwnLine)
{
    const QString archive = QStringLiteral("C:\\Downloads\\gone.zip");
    auto plan = ArchivePlan(archive, QStringLiteral("Gone"),
                            {{QStringLiteral("alt.gau"), "alt", GaugesFolder},
                             {QStringLiteral("plane.bmp"), "bmp", sim(QStringLiteral("Texture\\"))}},
                            2);
    // Gone before the run begins, so the first file fails with the archive's own error. That error
    // must not carry over to the second file.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(archive)));
    // Temp is emptied as the run starts: the file in the way comes after.
    CFileOperationJournal::BoundaryHook_Set([](const QString &point) {
        // At this point the clearing of Temp is over and no file has been extracted yet. Planted
        // any earlier, the file would be cleared away and the folder could be made.
        if (point == QLatin1String("master created"))
            WinePrefixFixture::writeFile(TempFolder + QStringLiteral("Texture"), "in the way");
    });
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    installer.Install_Begin();
    CFileOperationJournal::BoundaryHook_Set({});
    const QString tail = QStringLiteral(" was NOT installed because the file could not be extracted from the zip file.");
    // Both lines begin with the same sentence and differ in the cause. alt.gau has no folder to
    // make and gets as far as the archive; plane.bmp stops at its folder "Texture" before the
    // archive is tried.
    EXPECT_EQ(installer.Lines_NotInstalled(),
              (QStringList{QStringLiteral("Alt.gau") + tail
                               + QStringLiteral(" Could not extract 'alt.gau'. Zip error code: 2 (The archive could not be opened.)"),
                           QStringLiteral("Plane.bmp") + tail + QStringLiteral(" Could not create the folder '") + TempFolder
                               + QStringLiteral("Texture\\': the file 'Texture' is in the way.")}));
}

TEST_F(AddonInstallerTest, AFileThatIsItsOwnTargetIsRecordedButNeitherCopiedNorKept)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(GaugesFolder + QStringLiteral("own.gau"), "own"));
    // Built by hand because the source has to be the very file that is the target, while the plans
    // of the fixture read from a folder of their own.
    auto plan = std::make_shared<CAddonInstallationDetails>();
    plan->CAddon_ItemGroup = std::make_shared<CAddon_ItemGroup>();
    auto item = std::make_shared<CAddon_Item>();
    item->sName = item->sName_Installation = item->sName_PreferredInstallation = QStringLiteral("own.gau");
    // The same folder in another case: the two paths have to be recognized as one file although
    // their text differs.
    item->sFolder_Current = GaugesFolder.toUpper();
    item->sFolder_Installation = GaugesFolder;
    item->boolProcess = true;
    qint32 key = 0;
    plan->CAddon_ItemGroup->Add(item, false, key);
    plan->sAddonName = QStringLiteral("Own");
    // Category 1 is the ordinary installation into the target folders, against 2 for the File
    // Cabinet.
    plan->enumAddonInstallationCategory = 1;
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    // An existing file normally brings up the question, but a file cannot replace itself. Copying
    // it onto itself could also empty it.
    EXPECT_TRUE(replaceQuestions.isEmpty());
    EXPECT_EQ(installer.Lines_Installed(), QStringList{QStringLiteral("Own.gau was installed.")});
    EXPECT_FALSE(Exists(OriginalsFolder + QStringLiteral("Gauges\\own.gau")));
    EXPECT_EQ(Read(GaugesFolder + QStringLiteral("own.gau")), "own");
    // The row is still written, so the file belongs to the add-on like any other.
    EXPECT_EQ(Rows().size(), 1);
}

TEST_F(AddonInstallerTest, StorageSubfoldersAndCabinetExtractionFoldersNeverLeaveTheirParents)
{
    // Each refused target is told with its cause, "<addon>" standing for the
    // add-on's own folder.
    const QString refused = QStringLiteral("Evil.txt was NOT installed due to an error.");
    // The %1 takes the part of the path below the add-on's folder. "<addon>" stays in the text
    // until the run has given the key that the folder name needs.
    const QString outOfAddon = QStringLiteral(" Could not place 'evil.txt' in '<addon>%1': the folder is not inside the "
                                              "addon's own folder '<addon>' (a link may lead elsewhere).");
    const QString unsound = QStringLiteral(" Could not place 'evil.txt' in '%1': %2.");
    const QString dots = QStringLiteral("the folder path holds \"/\", \".\", \"..\" or an empty part");
    // %1 occurs twice and is filled with the temporary folder in both places; %2 is the part that
    // climbs out of it.
    const QString outOfTemp =
        QStringLiteral(" Could not extract 'evil.txt' to '%1%2': the folder is not inside the "
                       "temporary folder '%1' (a link may lead elsewhere).");
    // Each target meets the check of its own kind. Storage paths are measured against the add-on's
    // folder and cabinet files against Temp. Other paths are refused for their form, before any
    // question of where they lead. "\Docs\..\..\Escaped\" shows that a path which begins inside
    // the folder is refused as well once it climbs back out.
    const struct {
        QString target;
        qint32 category;
        QString cause;
    } cases[] = {
        {Storage() + QStringLiteral("\\..\\..\\..\\Escaped\\"), 1,
         outOfAddon.arg(QStringLiteral("..\\..\\..\\Escaped\\"))},
        {Storage() + QStringLiteral("\\Docs\\..\\..\\Escaped\\"), 1,
         outOfAddon.arg(QStringLiteral("Docs\\..\\..\\Escaped\\"))},
        {SimulatorFolder + QStringLiteral("..\\..\\..\\..\\Escaped\\"), 2,
         outOfTemp.arg(TempFolder, QStringLiteral("..\\..\\..\\..\\Escaped\\"))},
        {SimulatorFolder + QStringLiteral("Gauges\\..\\..\\Escaped\\"), 1,
         unsound.arg(SimulatorFolder + QStringLiteral("Gauges\\..\\..\\Escaped\\"), dots)},
        {QStringLiteral("Relative\\Folder\\"), 1,
         unsound.arg(QStringLiteral("Relative\\Folder\\"),
                     QStringLiteral("the folder is not a full path with a drive"))},
    };
    for (const auto &c : cases) {
        const QString archive = QStringLiteral("C:\\Downloads\\escape.zip");
        auto plan = ArchivePlan(archive, QStringLiteral("Escape"), {{QStringLiteral("evil.txt"), "evil", c.target}},
                                c.category);
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        ASSERT_TRUE(installer.Install_Begin());
        QString cabinet, zip, addon;
        AddonAndCabinetFolders_Get(QStringLiteral("Escape"), installer.AddonMasterKey(), cabinet, zip, addon);
        // The cause is copied before the replacement because replace() changes the text it is
        // called on and the cases are constant.
        EXPECT_EQ(installer.Lines_NotInstalled(), QStringList{refused + QString(c.cause).replace(QStringLiteral("<addon>"), addon)})
            << c.target.toStdString();
        EXPECT_TRUE(Rows().isEmpty()) << c.target.toStdString();
    }
    // Searches the whole prefix by name, so the file would be found wherever a wrong path had
    // taken it. Below Temp it may lie, as that is where archives are unpacked.
    QDirIterator it(fx.rootHostPath(), {QStringLiteral("evil.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString found = it.next();
        EXPECT_TRUE(found.contains(QStringLiteral("/Temp/"))) << found.toStdString();
    }
    // The climbing paths name a folder "Escaped", which must not have been made either. The search
    // above lists files and would miss it if it were empty.
    EXPECT_FALSE(QFileInfo::exists(fx.driveCHostPath() + QStringLiteral("/Escaped")));
    EXPECT_FALSE(QFileInfo::exists(fx.rootHostPath() + QStringLiteral("/Escaped")));
}

// --- hostile and damaged input -----------------------------------------------------

TEST_F(AddonInstallerTest, HostileEntryNamesWriteNothingOutsideTheTargetsTempAndOriginals)
{
    const QString archive = QStringLiteral("C:\\Downloads\\hostile.zip");
    // Each entry tries another way out or a clash: climbing, an absolute path, a drive, and two
    // names that differ only in case and in the separator. ok.gau shows that an ordinary entry
    // beside them is still installed.
    ASSERT_TRUE(Zip_Write(WinePrefixFixture::hostPath(archive),
                          {ZipSpec::file("../../../outside.txt", "climb"), ZipSpec::file("/rooted/abs.txt", "rooted"),
                           ZipSpec::file("C:/drive.txt", "drive"), ZipSpec::file("docs/Readme.txt", "first"),
                           ZipSpec::file("DOCS\\README.TXT", "twin"), ZipSpec::file("ok.gau", "ok")}));
    // Taken after the archive was written, so the archive does not count as something the run
    // added.
    const QSet<QString> before = FilesBelow(fx.rootHostPath());
    auto plan = ListedArchivePlan(archive, QStringLiteral("Hostile"), {});
    // Every file the plan made of the archive goes to the gauges folder.
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems) {
        // Chosen by hand so that no entry is left out just because the plan would have skipped it
        // or sent it elsewhere.
        e.item->boolProcess = true;
        e.item->sFolder_Installation = GaugesFolder;
    }
    replaceAnswers << vbYes << vbYes << vbYes;
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    const QString programHost = fx.programHostPath();
    const QString gaugesHost = WinePrefixFixture::hostPath(GaugesFolder);
    // The set difference leaves what is new since the snapshot; a file that was merely changed
    // does not appear.
    for (const QString &added : FilesBelow(fx.rootHostPath()) - before) {
        const QString full = fx.rootHostPath() + added;
        // The database is matched by the start of its name, which also admits files beside it
        // whose names extend it. The Journal folder is not in the list, so an entry left there
        // after the run fails the test.
        const bool allowed = full.startsWith(gaugesHost) || full.startsWith(programHost + QStringLiteral("/Temp/"))
                             || full.startsWith(programHost + QStringLiteral("/Originals/"))
                             || full.startsWith(programHost + QStringLiteral("/Tarvopro.mdb"));
        EXPECT_TRUE(allowed) << full.toStdString();
    }
    // The twins never replace each other silently, and what is recorded is there.
    for (const InstalledRow &r : Rows())
        EXPECT_TRUE(Exists(Path_Detokenize(r.installedFolder) + r.installedName)) << r.installedName.toStdString();
    EXPECT_EQ(Read(GaugesFolder + QStringLiteral("ok.gau")), "ok");
}

TEST_F(AddonInstallerTest, PastTheRunsSizeBudgetTheRestAreNotExtractedAndTheArchiveIsNamedOnce)
{
    // Returns the former limit, which is put back right after the run and before any ASSERT, so
    // that later tests do not inherit the small one.
    const qint64 oldBudget = ArchiveExtraction_TotalBudget_Set(2500);
    QList<InstallFileSpec> files;
    // Five files of 1000 bytes against a budget of 2500: two make 2000 and fit, the third would
    // bring the sum to 3000. So bomb1 and bomb2 are installed and the other three are not.
    for (int i = 1; i <= 5; ++i)
        files << InstallFileSpec{QStringLiteral("bomb%1.gau").arg(i), QByteArray(1000, 'b'), GaugesFolder};
    auto plan = ArchivePlan(QStringLiteral("C:\\Downloads\\bomb.zip"), QStringLiteral("Bomb"), files);
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    const bool ok = installer.Install_Begin();
    ArchiveExtraction_TotalBudget_Set(oldBudget);
    ASSERT_TRUE(ok);
    EXPECT_EQ(installer.Lines_Installed().size(), 2);
    const QStringList notInstalled = installer.Lines_NotInstalled();
    // Three files and one line about the archive. The limit concerns the archive as a whole, so
    // its name is given once and not on each file's line.
    ASSERT_EQ(notInstalled.size(), 4);
    EXPECT_EQ(notInstalled.filter(QStringLiteral("'bomb.zip'")).size(), 1);
    EXPECT_EQ(notInstalled.filter(QStringLiteral("could not be extracted from the zip file.")).size(), 3);
    EXPECT_EQ(Rows().size(), 2);
    EXPECT_FALSE(Exists(GaugesFolder + QStringLiteral("bomb5.gau")));
}

TEST_F(AddonInstallerTest, AFullDiskFailsTheFileThatDoesNotFitAndLeavesNoPartBehind)
{
    // The database is written as the files are: the limit lies above its size.
    const qint64 limit = QFileInfo(WinePrefixFixture::hostPath(DatabasePath)).size() + 512 * 1024;
    auto plan = FolderPlan(QStringLiteral("Big"), {{QStringLiteral("small.gau"), "small", GaugesFolder},
                                                   {QStringLiteral("big.bmp"), QByteArray(int(limit) + 4096, 'x'),
                                                    sim(QStringLiteral("Texture\\"))}});
    // The limit holds for the whole process, so the run happens in a child and the test process
    // keeps writing freely. The child reports through its exit code, and a different number for
    // each check tells which one failed.
    const int child = ChildProcess_Run({limit, false}, [&] {
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        if (!installer.Install_Begin())
            return 1;
        if (installer.Lines_Installed() != QStringList{QStringLiteral("Small.gau was installed.")})
            return 2;
        // The line names the file that did not fit and the system's reason.
        const QStringList failed = installer.Lines_NotInstalled();
        // Only the start and the end are compared, since the source path between them belongs to
        // the fixture's folder.
        if (failed.size() != 1
            || !failed[0].startsWith(QStringLiteral("Big.bmp was NOT installed due to an error. Could not copy '"))
            || !failed[0].endsWith(QStringLiteral("big.bmp' to '") + sim(QStringLiteral("Texture\\big.bmp"))
                                   + QStringLiteral("': File too large.")))
            return 3;
        return 0;
    });
    EXPECT_EQ(child, 0);
    EXPECT_FALSE(Exists(sim(QStringLiteral("Texture\\big.bmp"))));
    // Hidden files are included in the listing, so a partly written copy under another name would
    // be found too.
    EXPECT_EQ(QDir(WinePrefixFixture::hostPath(sim(QStringLiteral("Texture\\")))).entryList(QDir::Files | QDir::Hidden),
              QStringList{});
    // Read in the parent, which shows that the child's row really reached the database file.
    EXPECT_EQ(InstalledLocations(Rows()), QStringList{QStringLiteral("[FS]\\Gauges\\small.gau")});
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
}

TEST_F(AddonInstallerTest, RowsThatCannotBeCommittedAreReportedAndRecordedByTheNextRecovery)
{
    // The database's log may not grow once the first row is written: the
    // rows of the files placed since cannot be committed.
    auto plan = FolderPlan(QStringLiteral("Unsaved"), {{QStringLiteral("a.gau"), "a", GaugesFolder},
                                                       {QStringLiteral("b.gau"), "b", GaugesFolder},
                                                       {QStringLiteral("c.gau"), "c", GaugesFolder}});
    // A gigabyte is far above anything written here, so this limit does not act by itself. The
    // tight one is set during the run, at the first recorded row.
    const int child = ChildProcess_Run({qint64(1) << 30, false}, [&] {
        bool limited = false;
        DatabaseLog_FullFrom(QStringLiteral("row recorded"), &limited);
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        // The flag shows that the log limit was really applied. Without it the run could succeed
        // and the child would report the wrong failure.
        if (!installer.Install_Begin() || !limited)
            return 1;
        // The files are in the simulator, but without a row they cannot count as installed, since
        // a removal would not find them.
        if (!installer.Lines_Installed().isEmpty())
            return 2;
        const QString unsaved = QStringLiteral(" was installed but the addon file record was NOT saved due to a record "
                                               "creation error.");
        // The cause once, before the files it concerns.
        const QString full = QStringLiteral("The addon database could not save file records: the disk that holds its "
                                            "folder '")
                             + Path_GetFolder(DatabasePath) + QStringLiteral("' is full.");
        const QStringList lines = installer.Lines_NotInstalled();
        // Four lines: the shared cause first, then one for each of the three files. The first is
        // compared by its start only.
        if (lines.size() != 4 || !lines.first().startsWith(full)
            || lines.mid(1) != QStringList{QStringLiteral("A.gau") + unsaved, QStringLiteral("B.gau") + unsaved,
                                           QStringLiteral("C.gau") + unsaved})
            return 3;
        return 0;
    });
    ASSERT_EQ(child, 0);
    EXPECT_EQ(Read(GaugesFolder + QStringLiteral("c.gau")), "c");
    EXPECT_TRUE(Rows().isEmpty());
    // Each file's journal entry stays open until its row is committed. These three entries are
    // what the recovery works from.
    EXPECT_EQ(CFileOperationJournal().Intents_Open().size(), 3);
    // With room again the files are recorded.
    EXPECT_EQ(InstallJournal_Recover(), 0);
    EXPECT_EQ(InstalledLocations(Rows()),
              (QStringList{QStringLiteral("[FS]\\Gauges\\a.gau"), QStringLiteral("[FS]\\Gauges\\b.gau"),
                           QStringLiteral("[FS]\\Gauges\\c.gau")}));
}

TEST_F(AddonInstallerTest, AJournalThatCannotBeWrittenLeavesEveryTargetAlone)
{
    // A file under the folder's name keeps the journal from being made. The other tests of this
    // kind use the same means to block a folder.
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.programFolder() + QStringLiteral("Journal"), "not a folder"));
    replaceAnswers << vbYes;
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = TestPack();
    ASSERT_TRUE(installer.Install_Begin());
    // Both say the journal's folder could not be made.
    const QString why = QStringLiteral(" was NOT installed due to an error. Could not create the folder '") + fx.programFolder()
                        + QStringLiteral("Journal\\': the file 'Journal' is in the way.");
    // The intent is written before the target is touched, so when it cannot be written the file is
    // given up, even though its own folder is free. That order is what lets an interrupted run be
    // put right afterwards.
    EXPECT_EQ(installer.Lines_NotInstalled(), (QStringList{QStringLiteral("Readme.txt") + why, QStringLiteral("Fx_a.fx") + why}));
    EXPECT_EQ(Read(EffectsFolder + QStringLiteral("fx_a.fx")), "stock effect");
    // Keeping the original is also a change that needs the journal first, so no copy may appear
    // here in spite of the Yes.
    EXPECT_FALSE(Exists(OriginalsFolder + QStringLiteral("Effects\\fx_a.fx")));
    EXPECT_TRUE(Rows().isEmpty());
}

// The same for a file whose folder is new: the folder is not made either.
TEST_F(AddonInstallerTest, AJournalThatCannotBeWrittenMakesNoFolder)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.programFolder() + QStringLiteral("Journal"), "not a folder"));
    CAddonInstaller installer;
    installer.CAddonInstallationDetails =
        FolderPlan(QStringLiteral("New Docs"), {{QStringLiteral("a.txt"), "a", GaugesFolder + QStringLiteral("New Docs\\Sub\\")}});
    ASSERT_TRUE(installer.Install_Begin());
    EXPECT_EQ(installer.Lines_NotInstalled().size(), 1);
    // Checks the upper of the two missing folders: if that one is absent, "Sub" below it cannot
    // have been made. A folder made without an entry would stay behind with nothing to tell who
    // made it.
    EXPECT_FALSE(Exists(GaugesFolder + QStringLiteral("New Docs\\")));
    EXPECT_TRUE(Rows().isEmpty());
}

// A target the installer refuses before anything is written: the line gives
// the cause after the sentence, the simulator's file and the source stay as
// they were, and no row or journal entry is left.
TEST_F(AddonInstallerTest, ARefusedTargetIsToldWithItsCauseAndTouchesNothing)
{
    const QString outside = fx.rootHostPath() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    // The name with the control character is written as two adjoining literals because the hex
    // escape would otherwise take in the "a" that follows it.
    const struct {
        const char *what;
        QString name;   // the installed name ("" keeps fx_a.fx)
        QString target; // its folder
        bool linkedDocs; // the add-on's "Docs" folder is a link out of it
        QString cause;   // after "<Name> was NOT installed due to an error. "
    } cases[] = {
        {"name", QStringLiteral("fx:a.fx"), EffectsFolder, false,
         QStringLiteral("Could not place 'fx:a.fx' in '") + EffectsFolder + QStringLiteral("': not a name a file can have.")},
        {"control character", QStringLiteral("fx\x01" "a.fx"), EffectsFolder, false,
         QStringLiteral("Could not place 'fx\x01" "a.fx' in '") + EffectsFolder + QStringLiteral("': not a name a file can have.")},
        {"no drive", QString(), QStringLiteral("Effects\\"), false,
         QStringLiteral("Could not place 'fx_a.fx' in 'Effects\\': the folder is not a full path with a drive.")},
        {"link out of the add-on's folder", QString(), Storage() + QStringLiteral("\\Docs\\"), true,
         QStringLiteral("Could not place 'fx_a.fx' in '<addon>Docs\\': the folder is not inside the addon's own folder "
                        "'<addon>' (a link may lead elsewhere).")},
    };
    // The add-on's folder is named after the key it will get (keys are
    // never given again, and a run that installs nothing leaves no record).
    qint32 next = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto plan = FolderPlan(QStringLiteral("Refused"), {{QStringLiteral("fx_a.fx"), "new effect", c.target}});
        // Only the name to install under is changed; the source keeps its real name and can be
        // read, so the refusal comes from the target alone.
        if (!c.name.isEmpty())
            for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
                e.item->sName_Installation = e.item->sName_PreferredInstallation = c.name;
        QString cabinet, zip, addon;
        AddonAndCabinetFolders_Get(QStringLiteral("Refused"), next, cabinet, zip, addon);
        if (c.linkedDocs) {
            // The add-on's folder is made in advance to hold the link. The path "Docs\" itself
            // looks harmless, so the refusal has to come from where the link leads.
            ASSERT_TRUE(WinePrefixFixture::makeFolder(addon));
            ASSERT_TRUE(QFile::link(outside, WinePrefixFixture::hostPath(addon) + QStringLiteral("/Docs")));
        }
        replaceAnswers << vbYes;
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        ASSERT_TRUE(installer.Install_Begin());
        // A target refused early brings up no question, and the unused Yes must not wait for the
        // next case.
        replaceAnswers.clear();
        // Confirms the key the folder was named after and moves on to the next. After a mismatch
        // the remaining cases would prepare the wrong folder, so the test ends here.
        ASSERT_EQ(installer.AddonMasterKey(), next++);
        // The expected name begins with a capital F in all cases, because each name starts with
        // "f" and the report changes only the first letter.
        const QString name = c.name.isEmpty() ? QStringLiteral("Fx_a.fx") : QStringLiteral("F") + c.name.mid(1);
        EXPECT_EQ(installer.Lines_NotInstalled(),
                  QStringList{name + QStringLiteral(" was NOT installed due to an error. ")
                              + QString(c.cause).replace(QStringLiteral("<addon>"), addon)});
        EXPECT_TRUE(installer.Lines_Installed().isEmpty());
        EXPECT_EQ(Read(EffectsFolder + QStringLiteral("fx_a.fx")), "stock effect");
        EXPECT_EQ(Read(sourceFolder() + QStringLiteral("fx_a.fx")), "new effect");
        EXPECT_FALSE(Exists(OriginalsFolder + QStringLiteral("Effects\\fx_a.fx")));
        // Nothing was written through the link: the folder it leads to is still empty, hidden
        // entries included.
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        EXPECT_TRUE(Rows().isEmpty());
        EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
    }
}

// A journal folder the user may not write in: nothing is placed, and each
// file's line gives the journal's refusal as its cause.
TEST_F(AddonInstallerTest, AJournalFolderThatRefusesWritingIsToldOnEachLine)
{
    // Made before the child starts, so preparing the sources does not depend on the journal and
    // the parent can check them afterwards.
    auto plan = TestPack();
    const QString why = QStringLiteral(" was NOT installed due to an error. Could not write an entry in the journal "
                                       "folder '")
                        + CFileOperationJournal().Folder() + QStringLiteral("': Permission denied.");
    // The missing permission applies inside the call, and its result is the lambda's return value,
    // with a number of its own for each failed check.
    const int child = WithReadOnlyJournal([&] {
        replaceAnswers << vbYes;
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        if (!installer.Install_Begin())
            return 1;
        if (installer.Lines_NotInstalled() != QStringList{QStringLiteral("Readme.txt") + why, QStringLiteral("Fx_a.fx") + why}) {
            // The exit code says only that the lines differ, so the lines themselves are written
            // out to make the failure readable.
            qWarning().noquote() << installer.Lines_NotInstalled().join(QLatin1Char('\n'));
            return 2;
        }
        return installer.Lines_Installed().isEmpty() ? 0 : 3;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(Read(EffectsFolder + QStringLiteral("fx_a.fx")), "stock effect");
    EXPECT_FALSE(Exists(OriginalsFolder + QStringLiteral("Effects\\fx_a.fx")));
    // The sources have to be intact too, so that the installation can be repeated once the folder
    // accepts writing.
    EXPECT_EQ(Read(sourceFolder() + QStringLiteral("fx_a.fx")), "new effect");
    EXPECT_EQ(Read(sourceFolder() + QStringLiteral("readme.txt")), "read me");
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
}

} // namespace tarvo_test_AddonInstaller
