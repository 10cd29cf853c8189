// An installation killed at any moment: the run in a forked child is killed
// with SIGKILL at each file-operation boundary and at random moments, then
// the journal is settled and the invariants checked: every file the add-on
// left in the simulator or its storage folder is recorded, every row names a
// file that is there, every replaced file can be restored, the database is
// sound and no temporary file is left outside Temp.
#include "InstallerTestFixture.h"
#include "BoundaryKill.h"
#include "CrashWorld.h"

#include "addonmodel/modAddonFolders.h"
#include "common/modErrors.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "database/modAddonMaster.h"
#include "common/modFileOps.h"
#include "database/modCreatedFoldersDb.h"
#include "install/modInstallRecovery.h"
#include "install/modRemovalRecovery.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "support/ForkedChild.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <functional>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvo_test_InstallRecovery {

// The content of every file below a host folder, by relative path.
using FileContents = QHash<QString, QByteArray>;

FileContents ContentsBelow(const QString &hostRoot, const QString &skipPrefix = QString())
{
    FileContents files;
    QDirIterator it(hostRoot, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!skipPrefix.isEmpty() && path.startsWith(skipPrefix))
            continue;
        QFile f(path);
        files.insert(path.mid(hostRoot.size()), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

// The add-on of the crash runs: 20 files, 5 of them replacing stock files of
// the simulator, large enough that a random kill often lands inside a copy.
class CrashAddon
{
public:
    struct File {
        QString entry;   // name in the archive
        QString target;  // target folder (or the storage marker)
        QByteArray content;
        bool replaces = false;
    };
    QList<File> files;

    CrashAddon()
    {
        const QString storage = UiText_StorageFolder_Get();
        const QStringList simTargets{GaugesFolder, EffectsFolder, SimulatorFolder + QStringLiteral("Texture\\"),
                                     SimulatorFolder + QStringLiteral("Addon Scenery\\Crash\\scenery\\"),
                                     SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\Crash Jet\\")};
        for (int i = 0; i < 20; ++i) {
            File f;
            const bool replaces = i % 4 == 1; // 1, 5, 9, 13, 17
            f.replaces = replaces;
            if (replaces) {
                f.target = simTargets.at((i / 4) % 2); // Gauges or Effects, where stock files are
                f.entry = QStringLiteral("stock_%1.bin").arg(i);
            } else if (i % 5 == 0) {
                f.target = storage + (i % 10 == 0 ? QString() : QStringLiteral("\\Docs\\"));
                f.entry = QStringLiteral("doc_%1.txt").arg(i);
            } else {
                f.target = simTargets.at(i % simTargets.size());
                f.entry = QStringLiteral("file_%1.bin").arg(i);
            }
            QByteArray content(8 * 1024 + (i * 37 % 11) * 16 * 1024, Qt::Uninitialized);
            quint32 x = 2463534242u + quint32(i);
            for (char &c : content) {
                x ^= x << 13;
                x ^= x >> 17;
                x ^= x << 5;
                c = char(x);
            }
            f.content = content;
            files << f;
        }
    }

    static QByteArray Stock(const File &f) { return "stock content of " + f.entry.toUtf8(); }

    // The archive, written once at a host path outside every world.
    bool Archive_Write(const QString &hostPath) const
    {
        QList<ZipSpec> entries;
        for (const File &f : files) {
            entries << ZipSpec::file(f.entry.toUtf8(), f.content);
            entries.last().store = true;
        }
        return Zip_Write(hostPath, entries);
    }

    // The stock files and the plan in the current world.
    std::shared_ptr<CAddonInstallationDetails> Prepare(const QString &archiveHost) const
    {
        for (const File &f : files) {
            if (f.replaces) {
                EXPECT_TRUE(WinePrefixFixture::writeFile(f.target + f.entry, Stock(f)));
            }
        }
        return Plan(archiveHost);
    }

    // A fresh plan (a run changes the one it is given).
    std::shared_ptr<CAddonInstallationDetails> Plan(const QString &archiveHost) const
    {
        QList<InstallFileSpec> specs;
        for (const File &f : files)
            specs << InstallFileSpec{f.entry, f.content, f.target};
        return InstallerTest::ListedArchivePlan(ProgramPath_FromHostPath(archiveHost), QStringLiteral("Crash Pack"),
                                                specs);
    }
};

// Runs the installation in a child that the parent kills after killAfterUs.
// Returns true when the child was killed.
bool Install_InChild(const std::shared_ptr<CAddonInstallationDetails> &plan, qint64 killAfterUs)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        installer.Install_Begin();
        ::_exit(0);
    }
    if (pid < 0)
        return false;
    QThread::usleep(quint64(killAfterUs));
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The invariants after recovery. Returns the problems found.
QStringList Invariants_Check(WinePrefixFixture &fx, const CrashAddon &addon, const FileContents &before)
{
    QStringList problems;
    if (!CFileOperationJournal().Intents_Open().isEmpty())
        problems << QStringLiteral("an intent is still open");

    // What the add-on may have written: its targets (resolved like the run does).
    QHash<QString, QByteArray> addonFiles; // lower-cased program path -> content
    QString addonsFolder;
    const QList<qint32> masters = InstallerTest::MasterKeys();
    for (const qint32 key : masters) {
        QString cabinet, zip;
        AddonAndCabinetFolders_Get(QStringLiteral("Crash Pack"), key, cabinet, zip, addonsFolder);
    }
    for (const CrashAddon::File &f : addon.files) {
        QString folder = f.target;
        const QString storage = UiText_StorageFolder_Get();
        if (folder.startsWith(storage))
            folder = addonsFolder + folder.mid(storage.size() + 1);
        addonFiles.insert((Path_AddBackslash(folder) + f.entry).toLower(), f.content);
    }

    // Every row names a file that is there, with the add-on's content.
    QSet<QString> recorded;
    for (const InstalledRow &r : InstallerTest::Rows()) {
        const QString path = Path_Detokenize(r.installedFolder) + r.installedName;
        recorded.insert(path.toLower());
        const QByteArray content = WinePrefixFixture::readFile(path);
        if (content.isEmpty() || content != addonFiles.value(path.toLower()))
            problems << QStringLiteral("row without its file: ") + path;
    }

    // Every file that is new or changed is the add-on's and recorded.
    const QString root = fx.rootHostPath();
    const QString programHost = fx.programHostPath();
    const QString tempHost = programHost + QStringLiteral("/Temp/");
    const FileContents after = ContentsBelow(root, tempHost);
    static const QRegularExpression temporary(QStringLiteral("(^|/)(\\.[^/]*\\.tmp|\\.~tarvo-extract-[^/]*|[^/]*\\.tmp)$"));
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        const QString rel = it.key();
        if (temporary.match(rel).hasMatch())
            problems << QStringLiteral("temporary file left: ") + rel;
        if (before.contains(rel) && before.value(rel) == it.value())
            continue;
        const QString full = root + rel;
        if (full.startsWith(programHost + QStringLiteral("/Tarvopro.mdb"))
            || full.startsWith(programHost + QStringLiteral("/Originals/")))
            continue;
        const QString program = ProgramPath_FromHostPath(full).toLower();
        if (!addonFiles.contains(program))
            problems << QStringLiteral("written outside the targets: ") + rel;
        else if (!recorded.contains(program))
            problems << QStringLiteral("file not recorded: ") + rel;
    }

    // Every replaced stock file is still there or kept whole.
    for (const CrashAddon::File &f : addon.files) {
        if (!f.replaces)
            continue;
        const QByteArray stock = CrashAddon::Stock(f);
        const QByteArray target = WinePrefixFixture::readFile(f.target + f.entry);
        const QByteArray kept = WinePrefixFixture::readFile(OriginalsFolder_ForPath_Get(f.target) + f.entry);
        if (target != stock && kept != stock)
            problems << QStringLiteral("original lost: ") + f.entry;
        if (target != stock && target != f.content)
            problems << QStringLiteral("target damaged: ") + f.entry;
    }

    CDbDatabasePtr db;
    if (!Addon_Database_Open(db)) {
        problems << QStringLiteral("database does not open");
    } else {
        const QStringList check = db->IntegrityCheck();
        if (!check.isEmpty())
            problems << QStringLiteral("integrity: ") + check.join(QLatin1Char(' '));
        Addon_Database_Close(db);
    }
    return problems;
}

// --- named boundaries, one at a time ----------------------------------------------

class InstallRecoveryTest : public InstallerTest
{
protected:
    // The Test Pack again: a storage file and a replaced effects file.
    std::shared_ptr<CAddonInstallationDetails> Pack()
    {
        EXPECT_TRUE(WinePrefixFixture::writeFile(EffectsFolder + QStringLiteral("fx_a.fx"), "stock effect"));
        return FolderPlan(QStringLiteral("Test Pack"),
                          {{QStringLiteral("fx_a.fx"), "new effect", EffectsFolder},
                           {QStringLiteral("readme.txt"), "read me", UiText_StorageFolder_Get()}});
    }
    // Runs the installation in a child, armed first (in the child) to kill
    // itself; true when it was killed.
    bool KilledRun(const std::shared_ptr<CAddonInstallationDetails> &plan, const std::function<void()> &arm)
    {
        replaceAnswers.clear();
        replaceAnswers << vbYesToAll;
        const pid_t pid = ::fork();
        if (pid == 0) {
            arm();
            CAddonInstaller installer;
            installer.CAddonInstallationDetails = plan;
            installer.Install_Begin();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFSIGNALED(status);
    }
    // Kills the run at the n-th time it reaches the named boundary.
    bool KillAt(const std::shared_ptr<CAddonInstallationDetails> &plan, const QString &point, int n = 1)
    {
        return KilledRun(plan, [point, n] {
            CFileOperationJournal::BoundaryHook_Set([point, n, seen = 0](const QString &p) mutable {
                if (p == point && ++seen == n)
                    ::raise(SIGKILL);
            });
        });
    }
    // Kills the run when it shows the message box of that title.
    bool KillAtBox(const std::shared_ptr<CAddonInstallationDetails> &plan, const QString &title)
    {
        struct KillingBox : ScriptedMsgBox {
            QString title;
            int msgBox(const QString &prompt, int style, const QString &boxTitle, int helpTopic) override
            {
                if (boxTitle == title)
                    ::raise(SIGKILL);
                return ScriptedMsgBox::msgBox(prompt, style, boxTitle, helpTopic);
            }
        };
        // Lives until the child ends.
        return KilledRun(plan, [title] { (new KillingBox)->title = title; });
    }
    QString Original() const { return OriginalsFolder + QStringLiteral("Effects\\fx_a.fx"); }
    // The newest add-on's master record goes (as a removal would take it).
    static void LastMasterDelete()
    {
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr rs;
        ASSERT_TRUE(AddonMaster_Table_Open(db, rs));
        const QList<qint32> keys = MasterKeys();
        ASSERT_FALSE(keys.isEmpty());
        ASSERT_TRUE(AddonMaster_Record_Delete(db, rs, keys.last()));
        Addon_Database_Recordset_Close(rs);
        Addon_Database_Close(db);
    }
};

TEST_F(InstallRecoveryTest, AFilePlacedBeforeItsRowIsRecordedByRecovery)
{
    // Killed once the effects file is in place, before its row.
    ASSERT_TRUE(KillAt(Pack(), QStringLiteral("file placed")));
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(CFileOperationJournal().Intents_Open().size(), 2); // the run and the file
    EXPECT_EQ(InstallJournal_Recover(), 0);
    ASSERT_EQ(Rows().size(), 1);
    EXPECT_EQ(Rows()[0].installedFolder, QStringLiteral("[FS]\\Effects\\"));
    EXPECT_EQ(Read(EffectsFolder + QStringLiteral("fx_a.fx")), "new effect");
    EXPECT_EQ(Read(Original()), "stock effect");
}

TEST_F(InstallRecoveryTest, AnOriginalKeptForAFileThatWasNeverPlacedIsDropped)
{
    ASSERT_TRUE(KillAt(Pack(), QStringLiteral("original kept")));
    EXPECT_EQ(Read(Original()), "stock effect");
    EXPECT_EQ(InstallJournal_Recover(), 0);
    EXPECT_FALSE(Exists(Original()));
    EXPECT_EQ(Read(EffectsFolder + QStringLiteral("fx_a.fx")), "stock effect");
    EXPECT_TRUE(Rows().isEmpty());
    // The next installation of the add-on keeps the original afresh.
    replaceAnswers << vbYes;
    ASSERT_TRUE(Install(Pack()));
    EXPECT_EQ(Read(Original()), "stock effect");
}

TEST_F(InstallRecoveryTest, WithoutItsAddonAPlacedFileIsTakenBackAndTheOriginalPutBack)
{
    // The replacing file is in place when the run dies, and its add-on is
    // gone before anything could record it: the stock file comes back.
    ASSERT_TRUE(KillAt(Pack(), QStringLiteral("file placed")));
    LastMasterDelete();
    EXPECT_EQ(InstallJournal_Recover(), 0);
    EXPECT_EQ(Read(EffectsFolder + QStringLiteral("fx_a.fx")), "stock effect");
    EXPECT_FALSE(Exists(Original()));
    EXPECT_TRUE(Rows().isEmpty());

    // A new file in the same case is taken away.
    auto plan = FolderPlan(QStringLiteral("New"), {{QStringLiteral("new.gau"), "new", GaugesFolder}});
    ASSERT_TRUE(KillAt(plan, QStringLiteral("file placed")));
    ASSERT_TRUE(Exists(GaugesFolder + QStringLiteral("new.gau")));
    LastMasterDelete();
    EXPECT_EQ(InstallJournal_Recover(), 0);
    EXPECT_FALSE(Exists(GaugesFolder + QStringLiteral("new.gau")));
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(InstallRecoveryTest, AfterItsRowOnlyTheRunIsLeftAndItsMasterRecordFollowsTheRecordedFiles)
{
    ASSERT_TRUE(KillAt(Pack(), QStringLiteral("row recorded")));
    EXPECT_EQ(InstallJournal_Recover(), 0);
    EXPECT_EQ(Rows().size(), 1);
    CDbDatabasePtr db;
    ASSERT_TRUE(Addon_Database_Open(db));
    CDbRecordsetPtr rs;
    ASSERT_TRUE(AddonMaster_Table_Open(db, rs));
    AddonMasterValues values;
    ASSERT_TRUE(AddonMaster_Record_Get(rs, MasterKeys().value(0), values));
    EXPECT_EQ(values.installationStatus, 1);
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
}

// The folders a run made for its add-on, when it was killed after making
// them (before or after their records): recovery records them with the
// add-on, or, when the add-on is gone, takes them away where they hold nothing.
TEST_F(InstallRecoveryTest, TheFoldersARunMadeAreRecordedOrTakenBackByRecovery)
{
    struct Case {
        const char *point;
        bool addonGone;
    };
    const QString made = GaugesFolder + QStringLiteral("Docs Made\\");
    for (const Case &c : {Case{"folders created", false}, Case{"folders recorded", false}, Case{"folders created", true}}) {
        SCOPED_TRACE(std::string(c.point) + (c.addonGone ? " and the add-on gone" : ""));
        ASSERT_TRUE(KillAt(FolderPlan(QStringLiteral("Docs"), {{QStringLiteral("a.txt"), "a", made + QStringLiteral("Deep\\")}}),
                           QString::fromLatin1(c.point)));
        ASSERT_TRUE(Exists(made + QStringLiteral("Deep\\")));
        const qint32 key = MasterKeys().value(0);
        ASSERT_GT(key, 0);
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        if (c.addonGone) {
            CDbRecordsetPtr rs;
            ASSERT_TRUE(AddonMaster_Table_Open(db, rs));
            ASSERT_TRUE(AddonMaster_Record_Delete(db, rs, key));
            Addon_Database_Recordset_Close(rs);
        }
        Addon_Database_Close(db);
        EXPECT_EQ(InstallJournal_Recover(), 0);
        QStringList recorded;
        ASSERT_TRUE(Addon_Database_Open(db));
        EXPECT_TRUE(AddonCreatedFolders_Get(db, key, recorded));
        Addon_Database_Close(db);
        if (c.addonGone) {
            EXPECT_FALSE(Exists(made));
            EXPECT_TRUE(recorded.isEmpty());
        } else {
            EXPECT_EQ(recorded, (QStringList{made + QStringLiteral("Deep\\"), made}));
        }
        // The next case starts without the add-on and its folders.
        ASSERT_TRUE(Addon_Database_Open(db));
        EXPECT_TRUE(AddonCreatedFolders_Delete(db, key));
        CDbRecordsetPtr rs;
        ASSERT_TRUE(AddonMaster_Table_Open(db, rs));
        AddonMaster_Record_Delete(db, rs, key);
        Addon_Database_Recordset_Close(rs);
        Addon_Database_Close(db);
        Folder_Contents_Delete(made, false);
    }
}

// An add-on that recovery leaves listed with part of what its run meant to
// do is named to the user once, with what to do about it; an add-on that is
// gone is not.
TEST_F(InstallRecoveryTest, AnAddonLeftIncompleteIsToldOnceWithWhatToDo)
{
    const QString installed =
        QStringLiteral("The installation of the addon 'Test Pack' was interrupted. It is listed as installed "
                       "with the files it "
                       "had placed, but it is incomplete. Remove the addon, then install it again.");
    const QString cabinet = QStringLiteral(
        "The installation of the addon 'Kept <b>Pack</b>' was interrupted. It is listed in the File Cabinet "
        "with "
        "the files it had placed, but it is incomplete. Remove the addon, then install it again.");
    const struct {
        const char *name;
        std::function<bool()> kill;
        bool addonGone;
        QString told;
    } cases[] = {
        // The master record just committed, nothing placed yet: listed, so told.
        {"installed, at its master record", [&] { return KillAt(Pack(), QStringLiteral("master created")); },
         false, installed},
        {"installed, after a row", [&] { return KillAt(Pack(), QStringLiteral("row recorded")); }, false,
         installed},
        {"installed, before a row", [&] { return KillAt(Pack(), QStringLiteral("file placed")); }, false,
         installed},
        {"File Cabinet",
         [&] {
             return KillAt(FolderPlan(QStringLiteral("Kept <b>Pack</b>"),
                                      {{QStringLiteral("readme.txt"), "read me", UiText_StorageFolder_Get()}},
                                      2),
                           QStringLiteral("cabinet archive written"));
         },
         false, cabinet},
        {"add-on gone", [&] { return KillAt(Pack(), QStringLiteral("file placed")); }, true, QString()},
        // Every file placed, the program killed while it asks whether to
        // delete the source: the add-on is whole, and the source may be half
        // gone, so "install it again" would be wrong.
        {"whole, at the source",
         [&] {
             auto plan = Pack();
             plan->boolDeleteSourceFilesAfterInstallation = true;
             return KillAtBox(plan, QStringLiteral("Confirm Delete Source Files"));
         },
         false, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype listed = MasterKeys().size();
        ASSERT_TRUE(c.kill());
        if (c.addonGone)
            LastMasterDelete();
        boxes.clear();
        EXPECT_EQ(InstallJournal_Recover(), 0);
        // An add-on that stays listed is told of (or whole).
        EXPECT_EQ(MasterKeys().size(), listed + (c.addonGone ? 0 : 1));
        if (c.told.isEmpty()) {
            EXPECT_EQ(boxes.count(), 0);
        } else {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().prompt, c.told);
            EXPECT_EQ(boxes.last().buttons, vbOKOnly);
            EXPECT_EQ(boxes.last().icon, vbExclamation);
        }
        // Once: the next start has nothing to tell.
        EXPECT_EQ(InstallJournal_Recover(), 0);
        EXPECT_EQ(boxes.count(), c.told.isEmpty() ? 0 : 1);
    }
}

// A removal cut short: the add-on it meant to take away whole is still
// listed, and the user is told to finish the removal. A removal that keeps
// the add-on (a move into the File Cabinet names no folder of its own to
// delete) or that got as far as the master record tells nothing.
TEST_F(InstallRecoveryTest, AnAddonWhoseRemovalWasCutShortIsToldOnce)
{
    ASSERT_TRUE(Install(FolderPlan(QStringLiteral("Gone Pack"),
                                   {{QStringLiteral("readme.txt"), "read me", UiText_StorageFolder_Get()}})));
    const qint32 key = MasterKeys().last();
    QString cabinetFolder, cabinetZip, addonsFolder;
    AddonAndCabinetFolders_Get(QStringLiteral("Gone Pack"), key, cabinetFolder, cabinetZip, addonsFolder);
    const struct {
        const char *name;
        QVariantList folders;
        bool told;
    } cases[] = {
        {"whole removal", {addonsFolder, cabinetFolder}, true},
        {"move into the File Cabinet", {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CFileOperationJournal journal;
        CFileOperationJournal::Intent run;
        run.sKind = RemovalIntent_RunKind();
        run.lngAddonMasterKey = key;
        run.values.insert(QStringLiteral("folders"), c.folders);
        run.values.insert(QStringLiteral("partials"),
                          QVariantList{cabinetZip + RemovalArchive_PartialSuffix()});
        ASSERT_TRUE(journal.Intent_Open(run));
        boxes.clear();
        EXPECT_EQ(InstallJournal_Recover(), 0);
        if (c.told) {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().prompt,
                      QStringLiteral(
                          "The removal of the addon 'Gone Pack' was interrupted. It is still listed, but "
                          "some of its files may already be gone. Remove the addon again to finish the "
                          "removal."));
            EXPECT_EQ(boxes.last().icon, vbExclamation);
        } else {
            EXPECT_EQ(boxes.count(), 0);
        }
        EXPECT_EQ(InstallJournal_Recover(), 0);
        EXPECT_EQ(boxes.count(), c.told ? 1 : 0);
        EXPECT_EQ(MasterKeys().last(), key);
    }
}

// The archive cut short goes, and so does the File Cabinet folder the run
// made when nothing else is in it; a file of the user's there stays. Whatever
// has taken the archive's name since (a pipe, another file) is not the run's:
// it stays, and the error log says so.
TEST_F(InstallRecoveryTest, AFileCabinetArchiveCutShortIsDeletedByRecovery)
{
    enum class Replaced { No, ByAPipe, ByAnotherFile };
    const struct {
        const char *name;
        bool usersFile;
        // The run's entry as an earlier version wrote it, without the note of
        // whether the folder was there before: the folder is left as it was.
        bool noNote;
        Replaced replaced;
    } cases[] = {{"Cabinet Pack", true, false, Replaced::No},
                 {"Bare Cabinet Pack", false, false, Replaced::No},
                 {"Unnoted Cabinet Pack", false, true, Replaced::No},
                 {"Piped Cabinet Pack", false, false, Replaced::ByAPipe},
                 {"Swapped Cabinet Pack", false, false, Replaced::ByAnotherFile}};
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        auto plan = FolderPlan(name,
                               {{QStringLiteral("fx_a.fx"), "new effect", EffectsFolder},
                                {QStringLiteral("readme.txt"), "read me", UiText_StorageFolder_Get()}},
                               2);
        ASSERT_TRUE(KillAt(plan, QStringLiteral("cabinet archive written"))) << c.name;
        const QList<qint32> keys = MasterKeys();
        ASSERT_FALSE(keys.isEmpty());
        const qint32 key = *std::max_element(keys.begin(), keys.end());
        QString cabinet, zip, addons;
        AddonAndCabinetFolders_Get(name, key, cabinet, zip, addons);
        const QString partial = zip + QStringLiteral(".partial");
        ASSERT_TRUE(Exists(partial)) << c.name;
        ASSERT_FALSE(Exists(zip)) << c.name;
        // What the archive library leaves when a rewrite of it is killed, and a
        // file of the user's beside it.
        ASSERT_TRUE(WinePrefixFixture::writeFile(partial + QStringLiteral(".Ab12cD"), QByteArray("PK\x03\x04"
                                                                                                 "cut",
                                                                                                 7)));
        if (c.usersFile) {
            ASSERT_TRUE(WinePrefixFixture::writeFile(zip + QStringLiteral(".notes"), "the user's"));
        }
        if (c.noNote) {
            CFileOperationJournal journal;
            int runs = 0;
            for (CFileOperationJournal::Intent intent : journal.Intents_Open()) {
                if (intent.sKind != InstallIntent_RunKind() || intent.lngAddonMasterKey != key)
                    continue;
                ++runs;
                ASSERT_TRUE(intent.values.remove(QStringLiteral("cabinetFolderExisted")) == 1) << c.name;
                ASSERT_TRUE(journal.Intent_Close(intent)) << c.name;
                ASSERT_TRUE(journal.Intent_Open(intent)) << c.name;
            }
            ASSERT_EQ(runs, 1) << c.name;
        }
        const QString partialHost = WinePrefixFixture::hostPath(partial);
        const QByteArray archived = Read(partial);
        if (c.replaced != Replaced::No) {
            ASSERT_TRUE(QFile::remove(partialHost)) << c.name;
            if (c.replaced == Replaced::ByAPipe) {
                ASSERT_EQ(::mkfifo(QFile::encodeName(partialHost).constData(), 0644), 0) << c.name;
            } else {
                ASSERT_TRUE(WinePrefixFixture::writeFile(partial, archived)) << c.name;
            }
        }
        ErrorLog_Delete();

        EXPECT_EQ(InstallJournal_Recover(), 0) << c.name;
        const QString logged = QString::fromUtf8(Read(Path_ErrorLog_Get()));
        const QString left = QStringLiteral("Recovery of an interrupted installation left '") + partial +
                             QStringLiteral("' in place: it is not known to be the unfinished File Cabinet "
                                            "archive that the installation wrote.");
        if (c.replaced == Replaced::No) {
            EXPECT_FALSE(Exists(partial)) << c.name;
            EXPECT_FALSE(logged.contains(left)) << c.name;
        } else {
            const QFileInfo info(partialHost);
            EXPECT_TRUE(c.replaced == Replaced::ByAPipe ? !info.isFile() && info.exists()
                                                        : Read(partial) == archived)
                << c.name;
            EXPECT_TRUE(logged.contains(left)) << c.name << ": " << logged.toStdString();
            QFile::remove(partialHost);
        }
        EXPECT_FALSE(Exists(partial + QStringLiteral(".Ab12cD"))) << c.name;
        if (c.usersFile) {
            EXPECT_EQ(Read(zip + QStringLiteral(".notes")), "the user's");
        }
        // The folder holds what was left at the archive's name.
        EXPECT_EQ(Exists(cabinet), c.usersFile || c.noNote || c.replaced != Replaced::No) << c.name;
        // Without its archive the add-on records no file, and stays listed in
        // the File Cabinet as a run that failed leaves it; its source is whole.
        EXPECT_TRUE(Rows().isEmpty()) << c.name;
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr rs;
        ASSERT_TRUE(AddonMaster_Table_Open(db, rs));
        AddonMasterValues values;
        EXPECT_TRUE(AddonMaster_Record_Get(rs, key, values)) << c.name;
        EXPECT_EQ(values.installationStatus, 2) << c.name;
        Addon_Database_Recordset_Close(rs);
        Addon_Database_Close(db);
        EXPECT_EQ(Read(sourceFolder() + QStringLiteral("fx_a.fx")), "new effect") << c.name;
        EXPECT_EQ(Read(sourceFolder() + QStringLiteral("readme.txt")), "read me") << c.name;
    }
}

// --- the crash run --------------------------------------------------------------------

TEST(InstallCrash, AKillAtAnyMomentLeavesEveryFileRecordedAndEveryOriginalRestorable)
{
    // The worlds live below the home folder: every path the program resolves
    // walks through their parent, and a busy /tmp is read again each time.
    QTemporaryDir quiet(QDir::homePath() + QStringLiteral("/.tarvo-crash-XXXXXX"));
    ASSERT_TRUE(quiet.isValid());
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(quiet.path()));
    const auto restoreTemp = qScopeGuard([&] {
        if (oldTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTemp);
    });
    ScriptedMsgBox boxes;
    const bool showReport = ShowInstallationReport;
    ShowInstallationReport = false;
    ReplaceQuestion_Install([](const ReplaceQuestion &, qint16 &) { return qint16(vbYesToAll); });
    intFileReplaceYesMethod = 0;
    QTemporaryDir source;
    ASSERT_TRUE(source.isValid());
    const QString archiveHost = source.filePath(QStringLiteral("crash pack.zip"));
    ASSERT_TRUE(CrashAddon().Archive_Write(archiveHost));

    // The world is prepared once; one undisturbed run counts the boundaries
    // and times the run, and each killed run starts from the prepared world.
    CrashWorld world;
    ASSERT_TRUE(world.ok());
    const CrashAddon addon; // its targets are the world's folders
    const auto plan = addon.Prepare(archiveHost);
    ASSERT_EQ(plan->CAddon_ItemGroup->colAddonItems.Count(), 20);
    const FileContents before = ContentsBelow(world.fx().rootHostPath());
    ASSERT_TRUE(world.Keep());
    BoundaryRecord record;
    qint64 durationUs = 0;
    {
        CFileOperationJournal::BoundaryHook_Set([&](const QString &point) { record.Add(point); });
        QElapsedTimer timer;
        timer.start();
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        ASSERT_TRUE(installer.Install_Begin());
        durationUs = timer.nsecsElapsed() / 1000;
        CFileOperationJournal::BoundaryHook_Set({});
        ASSERT_EQ(installer.Lines_Installed().size(), 20) << installer.Lines_NotInstalled().join('\n').toStdString();
        EXPECT_EQ(Invariants_Check(world.fx(), addon, before), QStringList{});
    }
    const int boundaries = int(record.points.size());
    ASSERT_GT(boundaries, 60);
    ASSERT_LT(boundaries, 200);

    // Every boundary in turn, then a score of kills at random moments.
    const int runs = boundaries + 20;
    const quint32 seed = 4404;
    QRandomGenerator random(seed);
    int killed = 0;
    for (int run = 0; run < runs; ++run) {
        ASSERT_TRUE(world.Restore());
        ASSERT_EQ(ContentsBelow(world.fx().rootHostPath()), before);
        const bool deterministic = run < boundaries;
        // The random kills fall anywhere in a run, the child's start included.
        const qint64 delay = deterministic ? -1 : qint64(random.bounded(quint32(durationUs * 3 / 2 + 1)));
        if (deterministic) {
            // Killed at each boundary the undisturbed run passed, in turn.
            const auto plan = addon.Plan(archiveHost);
            const BoundaryKillEnd end = BoundaryKill_Run(record.At(run), [&] {
                CAddonInstaller installer;
                installer.CAddonInstallationDetails = plan;
                installer.Install_Begin();
            });
            EXPECT_TRUE(end.killed) << "run " << run << ": " << end.how.toStdString();
            killed += end.killed ? 1 : 0;
        } else if (Install_InChild(addon.Plan(archiveHost), delay)) {
            ++killed;
        }
        InstallJournal_Recover();
        const QStringList problems = Invariants_Check(world.fx(), addon, before);
        EXPECT_EQ(problems, QStringList{}) << "run " << run << (deterministic ? " at boundary " : " after us ")
                                           << (deterministic ? run : delay) << " (seed " << seed << ")";
        if (!problems.isEmpty())
            break;
    }
    EXPECT_GE(killed, boundaries);
    ShowInstallationReport = showReport;
    ReplaceQuestion_Install({});
}

} // namespace tarvo_test_InstallRecovery
