// Starts over a program folder whose database is not what it should be: the
// user is told once what is wrong, and the file (or what stands in its place)
// is left as it was. An optimisation that cannot keep its backup leaves the
// folder as it was.
#include "E2ETest.h"

#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddons.h"
#include "browser/frmAddons_WorkWith.h"
#include "database/modAddonDatabase_Environment.h"
#include "installwizard/frmInstall_Wizard.h"
#include "mainwindow/frmControl.h"
#include "mainwindow/frmDatabase_Optimize.h"
#include "startup/modGlobals_App.h"
#include "ui/CProcessQueue.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>


namespace tarvo_test_HostileDatabase {

namespace {

class HostileDatabaseTest : public E2ETest
{
protected:
    QString databaseHost() const { return world.homeHost() + QStringLiteral("/Tarvopro.mdb"); }

    // Every box shown so far as "title: prompt".
    static QStringList shown(const ScriptedMsgBox &responder)
    {
        QStringList lines;
        for (const auto &call : responder.calls())
            lines << call.title + QStringLiteral(": ") + call.prompt;
        return lines;
    }

    static QByteArray bytes(const QString &host)
    {
        QFile f(host);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// A folder named as the database, holding a file of the user's: the start
// reports a missing database once and opens; nothing in the folder changes.
TEST_F(HostileDatabaseTest, AFolderInTheDatabasesPlaceIsToldOnceAndLeftAlone)
{
    QFile::remove(databaseHost());
    ASSERT_TRUE(QDir().mkpath(databaseHost() + QStringLiteral("/notes")));
    QFile kept(databaseHost() + QStringLiteral("/notes/kept.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("kept as it is");
    kept.close();
    const TreeSnapshot before = Tree_Snapshot(databaseHost());

    ASSERT_TRUE(startUp());
    const QStringList expected{ProgramTitle_Get(0) + QStringLiteral(" Database File Error: The addon database, '") +
                               DatabasePath +
                               QStringLiteral("', could not be loaded. The file itself is missing or the database is "
                                              "corrupt. ")};
    // The checks leave it alone: the message comes once, first; later work
    // that needs the database (the import) may still say it cannot open it.
    const QStringList lines = shown(boxes);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), expected.first());
    EXPECT_EQ(lines.filter(QStringLiteral("Database File Error")).size(), 1);
    EXPECT_TRUE(lines.filter(QStringLiteral("Database Optimization Required")).isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("Form_PrepareToShow")).isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_LE(lines.filter(QStringLiteral("3024")).size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo(databaseHost()).isDir());
    EXPECT_EQ(Tree_Differences(before, Tree_Snapshot(databaseHost())), QStringList());
    EXPECT_EQ(QDir(world.homeHost()).entryList({QStringLiteral("Tarvopro.mdb*")}, QDir::AllEntries | QDir::Hidden),
              QStringList{QStringLiteral("Tarvopro.mdb")});
    shutDown();
}

// Another program's SQLite file under the database's name: the start asks
// about it before anything is written; answered with the default buttons,
// the file is set aside untouched and the start goes on with an empty
// database, which gets none of the foreign tables.
TEST_F(HostileDatabaseTest, AnotherProgramsDatabaseIsSetAsideUntouched)
{
    QFile::remove(databaseHost());
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(databaseHost()).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(a TEXT); INSERT INTO notes VALUES('keep me');", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const QByteArray foreign = bytes(databaseHost());

    ASSERT_TRUE(startUp());
    QStringList titles;
    for (const auto &call : boxes.calls())
        titles << call.title;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Database Error"), QStringLiteral("Database Error")})) << shown(boxes).join(QLatin1Char('\n')).toStdString();
    const QStringList kept = QDir(world.homeHost()).entryList({QStringLiteral("Tarvopro.mdb.damaged-*")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(bytes(world.homeHost() + QLatin1Char('/') + kept.first()), foreign);
    EXPECT_FALSE(QFileInfo::exists(databaseHost() + QStringLiteral(".bak")));

    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(databaseHost()).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name IN ('notes', 'Addon_Master')", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);  // Addon_Master only
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    shutDown();
}

// Optimize Database from the main window, with and without the thorough
// repair, while the add-on list shows an installed add-on and its files, and
// with the backup's name taken by a folder: the list is closed as the user
// agrees, the optimisation's pauses keep the windows painted as the
// program's do, the user is told it failed at its third step, and the
// program folder holds what it held before, at once and after the program
// has ended: no compacted copy, none of its companions, no half-made backup.
TEST_F(HostileDatabaseTest, AFailedOptimisationLeavesTheProgramFolderAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(databaseHost() + QStringLiteral(".bak/occupied")));
    ASSERT_TRUE(startUp());
    AddonDatabaseEnvironment &env = AddonDatabase_Environment();
    const AddonDatabaseEnvironment played = env;
    AddonDatabase_Environment_Reset();
    const auto painting = env.pause;
    env = played;
    env.pause = painting;
    frmInstall_Wizard *wizard =
        installWizard_Open(world.addonsFolder(), QStringLiteral("Demo Cessna 182.zip"));
    ASSERT_TRUE(wizard);
    ASSERT_TRUE(installWizard_Finish(wizard).startsWith(QStringLiteral("Installation Results")));
    const auto names = [this] {
        return QDir(world.homeHost()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QStringList before = names();

    for (const bool repair : {false, true}) {
        SCOPED_TRACE(repair ? "with the repair" : "compaction only");
        auto *list = new frmAddons_WorkWith;
        list->Form_Subsetting_Set(1, 3, {});
        list->Form_Show();
        const auto drain = [list] {
            E2E_ProcessEvents();
            for (int i = 0; i < 50 && !list->ProcessQueue()->commands().isEmpty(); ++i)
                list->ProcessQueue()->tick();
            E2E_ProcessEvents();
        };
        drain();
        ASSERT_EQ(list->lvwAddons->count(), 1);
        list->lvwAddons->setSelectedRows({0});
        list->Presenter()->CControlMgr_lvwAddons().lvwAddons_Analyze();
        drain();
        ASSERT_GT(list->lvwAddonItems->count(), 0);
        boxes.clear();
        bool optimized = false;
        onModal = [&](CFormBase *window) {
            auto *optimize = qobject_cast<frmDatabase_Optimize *>(window);
            if (!optimize)
                return false;
            optimize->show();
            optimize->chkRepair->setChecked(repair);
            optimize->cmdOK_Click();
            optimized = true;
            return true;
        };
        main->mnuOptimizeDatabase_Click();
        ASSERT_TRUE(optimized);
        ASSERT_EQ(boxes.calls().size(), 1);
        EXPECT_EQ(boxes.calls().first().title, QStringLiteral(" Close open windows?"));
        EXPECT_EQ(StatusBar_Panel(main->ControlStatusBar, QStringLiteral("Primary"))->text(),
                  QStringLiteral("An error occurred during optimization. Error code: 3"));
        EXPECT_EQ(names(), before);
        E2E_ProcessEvents();
    }
    shutDown();
    EXPECT_EQ(names(), before);
    EXPECT_TRUE(QFileInfo(databaseHost() + QStringLiteral(".bak/occupied")).isDir());
}

} // namespace

} // namespace tarvo_test_HostileDatabase
