// The add-on browser on a database of 1,000 add-ons (1,200 history rows) and
// 200,000 file rows:
//   - loading the Work With list (Addon_Master) and the history list
//     (Addon_History with each row's present status), against raw SQLite
//     reading the same rows with one prepared statement (goal: at most 3
//     times). A load opens the database, reads and closes it, as the
//     program does; so does the raw read;
//   - rebuilding the add-on list of the 1,000 add-ons with ten columns,
//     against a bare QTreeWidget filled with the same cell texts, sorted and
//     sized to its contents (goal: at most 2 times);
//   - selecting an add-on of 200 files (the presenter's whole selection:
//     its file rows read and listed, details, description and health
//     report), beside raw SQLite reading those 200 rows (goal: at most 200
//     times, a guard against a selection that grows with the size of the
//     database).
// Each figure is the median of nine rounds, ours and the baseline taken
// alternately, after one warm-up round of each.
#include "BenchFigures.h"

#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonFiles.h"
#include "database/engine/CDbEngine.h"
#include "database/engine/DbSqlite.h"
#include "database/schema/DbSchema.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace {

constexpr int kAddons = 1000;
constexpr int kFilesPerAddon = 200;
constexpr int kRemovedInstallations = 200;
constexpr int kRounds = 9;

// One warm-up round of each side, then the alternating rounds.
BenchTimes warmTimes(const std::function<void()> &ours, const std::function<void()> &baseline)
{
    ours();
    baseline();
    return Bench_Alternate(kRounds, ours, baseline);
}

// The database: every add-on installed (every third in the File Cabinet), a
// history row per installation and one more for 200 earlier, removed ones,
// and 200 file rows each.
bool database_Build(const QString &path)
{
    CDbDatabasePtr db = DbEngine_Get().CreateDatabase(path);
    DbSchema_Create(*db, DbSchemaForm::Current);
    CDbRecordsetPtr master = db->OpenRecordset(QStringLiteral("Addon_Master"));
    CDbRecordsetPtr history = db->OpenRecordset(QStringLiteral("Addon_History"));
    CDbRecordsetPtr details = db->OpenRecordset(QStringLiteral("Addon_Details"));
    const QDateTime base(QDate(2023, 1, 1), QTime(8, 0));
    db->BeginTrans();
    for (int a = 0; a < kAddons; ++a) {
        const QDateTime installed = base.addSecs(qint64(a) * 3607);
        const QString name = QStringLiteral("Generated Addon %1 \"Deluxe\"").arg(a, 4, 10, QLatin1Char('0'));
        master->AddNew();
        const qint32 key = master->Field(QStringLiteral("Addon_Master_Key")).toInt();
        master->SetField(QStringLiteral("Addon_Name"), name);
        master->SetField(QStringLiteral("Installation_Status"), a % 3 == 0 ? 2 : 1);
        master->SetField(QStringLiteral("Date_Installed"), installed);
        master->SetField(QStringLiteral("Aircraft"), a % 2 == 0);
        master->SetField(QStringLiteral("Textures"), true);
        master->SetField(QStringLiteral("Authors"), QStringLiteral("Author %1").arg(a % 50));
        master->SetField(QStringLiteral("Rating"), a % 11);
        master->SetField(QStringLiteral("Source_Name"), QStringLiteral("addon_%1.zip").arg(a));
        master->SetField(QStringLiteral("Source_Size"), qint64(a) * 104729 + 4096);
        master->SetField(QStringLiteral("Source_Type"), 1 + a % 2);
        master->SetField(QStringLiteral("Source_Total_Files"), kFilesPerAddon);
        master->Update();
        auto historyRow = [&](const QDateTime &date, bool removed) {
            history->AddNew();
            history->SetField(QStringLiteral("Addon_Master_Key"), key);
            history->SetField(QStringLiteral("Date_Installed"), date);
            history->SetField(QStringLiteral("Addon_Name"), name);
            history->SetField(QStringLiteral("Installation_Status"), 1);
            history->SetField(QStringLiteral("Authors"), QStringLiteral("Author %1").arg(a % 50));
            history->SetField(QStringLiteral("Source_Name"), QStringLiteral("addon_%1.zip").arg(a));
            if (removed)
                history->SetField(QStringLiteral("Date_Uninstalled"), date.addSecs(60));
            history->Update();
        };
        historyRow(installed, false);
        if (a < kRemovedInstallations)
            historyRow(installed.addDays(-3), true);
        for (int f = 0; f < kFilesPerAddon; ++f) {
            const QString file = QStringLiteral("texture_%1.dds").arg(f);
            const QString folder =
                QStringLiteral("[FS]\\SimObjects\\Airplanes\\Generated %1\\Texture\\").arg(a);
            details->AddNew();
            details->SetField(QStringLiteral("Addon_Master_Key"), key);
            details->SetField(QStringLiteral("Filename"), file);
            details->SetField(QStringLiteral("Installed_To_Location"), folder);
            details->SetField(QStringLiteral("Installed_To_FileName"), file);
            details->SetField(QStringLiteral("Preferred_Install_To_Location"), folder);
            details->SetField(QStringLiteral("Preferred_Install_To_Filename"), file);
            details->Update();
        }
    }
    db->CommitTrans();
    master->Close();
    history->Close();
    details->Close();
    db->Close();
    return QFile::exists(path);
}

// Raw SQLite: step the statement's rows, reading every column as the engine
// reads it (numbers as numbers, texts and dates as texts). A step that fails
// fails the benchmark: a baseline that gave up would time nothing.
qint64 raw_Read(sqlite3 *db, const char *query, qint64 key = -1)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, query, -1, &st, nullptr) != SQLITE_OK) {
        Bench_Fail(QStringLiteral("raw SQLite: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
        return 0;
    }
    if (key >= 0)
        sqlite3_bind_int64(st, 1, key);
    qint64 cells = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                const QString text = QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
                cells += text.size() > 0;
            } else {
                cells += sqlite3_column_int64(st, c) != 0;
            }
        }
    }
    if (rc != SQLITE_DONE)
        Bench_Fail(QStringLiteral("raw SQLite: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
    sqlite3_finalize(st);
    return cells;
}

// The same as one operation: open the file as the engine does (read-write,
// WAL journal, the case-folding collation, waiting for another connection's
// lock as the engine's connections do), read, close.
qint64 raw_Load(const QString &path, const char *query)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Bench_Fail(QStringLiteral("raw SQLite could not open the file"));
        sqlite3_close(db);
        return 0;
    }
    sqlite3_busy_timeout(db, 5000);
    DbSqlite::Collation_Register(db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    const qint64 cells = raw_Read(db, query);
    sqlite3_close_v2(db);
    if (cells == 0)
        Bench_Fail(QStringLiteral("raw SQLite read no rows"));
    return cells;
}

const char *const MasterQuery = "SELECT * FROM Addon_Master ORDER BY Addon_Master_Key";
const char *const HistoryQuery =
    "SELECT h.*, m.Installation_Status FROM Addon_History h LEFT JOIN Addon_Master m "
    "ON m.Addon_Master_Key = h.Addon_Master_Key ORDER BY h.Addon_Master_Key, h.Date_Installed";

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench_Start();
    QTemporaryDir dir;
    qputenv("WINEPREFIX", QFile::encodeName(dir.filePath(QStringLiteral("no-prefix"))));
    qputenv("TARVO_HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    Drives_Reload();
    const QString path = dir.filePath(QStringLiteral("Tarvopro.mdb"));
    if (!database_Build(path)) {
        std::fprintf(stderr, "the benchmark database could not be made\n");
        return 1;
    }
    DatabasePath = path;

    // The two loads, through presenters that no window shows.
    QWidget window;
    window.resize(1000, 700);
    struct Load {
        const char *name;
        qint32 host;
        const char *query;
    };
    for (const Load &l : {Load{"addons_load_workwith", AddonHost_WorkWith, MasterQuery},
                          Load{"addons_load_history", AddonHost_History, HistoryQuery}}) {
        CAddonPresentationManager loader;
        loader.enumHostClient = l.host;
        loader.frmHost = &window;
        loader.Setup();
        const BenchTimes times =
            // The program's load ends once its file is settled (its connection
            // closes in the background), so that each side starts on a settled file.
            warmTimes(
                [&] {
                    loader.Form_Rebuild(false, false);
                    CDbEngine::Closes_Wait(path);
                },
                [&] { raw_Load(path, l.query); });
        Bench_Figure(QString::fromLatin1(l.name), times,
                     QStringLiteral("raw SQLite open, read and close of the same rows"), 3);
    }

    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    DbSqlite::Collation_Register(raw);

    // The list rebuild, ten columns, in a shown window.
    QWidget host;
    host.resize(1000, 700);
    auto *list = new ListView(&host);
    list->setGeometry(0, 0, 1000, 600);
    auto *bar = new QStatusBar(&host);
    auto *queue = new CProcessQueue(&host, bar);
    CAddonPresentationManager p;
    p.enumHostClient = AddonHost_WorkWith;
    p.frmHost = &host;
    p.lvwAddons = list;
    p.stsbarForm = bar;
    p.colProcessQueue = queue;
    p.Setup();
    ::CControlMgr_lvwAddons &addons = p.CControlMgr_lvwAddons();
    addons.CListViewSupport.colColumnHeadings_Current_Set(
        addons.CListViewSupport.colColumnHeadings_AllPossible);
    addons.CListViewSupport.sColumnHeadings_Sort_Column = QStringLiteral("Addon Name");
    host.show();
    p.Form_Rebuild(false, false);
    addons.lvwAddons_Rebuild(false, false);

    QList<QStringList> cells;
    for (int r = 0; r < list->count(); ++r) {
        QStringList row;
        for (int c = 1; c <= list->columnCount(); ++c)
            row << list->item(r)->cell(c - 1);
        cells << row;
    }
    QWidget bareHost;
    bareHost.resize(1000, 700);
    auto *tree = new QTreeWidget(&bareHost);
    tree->setGeometry(0, 0, 1000, 600);
    tree->setColumnCount(list->columnCount());
    tree->setSortingEnabled(false);
    bareHost.show();
    auto bareFill = [&] {
        tree->setUpdatesEnabled(false);
        tree->clear();
        QList<QTreeWidgetItem *> items;
        items.reserve(cells.size());
        for (const QStringList &row : cells)
            items << new QTreeWidgetItem(row);
        tree->addTopLevelItems(items);
        tree->sortItems(0, Qt::DescendingOrder);
        for (int c = 0; c < tree->columnCount(); ++c)
            tree->resizeColumnToContents(c);
        tree->setUpdatesEnabled(true);
    };
    const BenchTimes rebuild = warmTimes([&] { addons.lvwAddons_Rebuild(false, false); }, bareFill);
    Bench_Figure(QStringLiteral("addons_list_rebuild"), rebuild, QStringLiteral("bare QTreeWidget fill"), 2);

    // Selecting one add-on of 200 files: the presenter's whole selection (its
    // file rows read and listed, details, description, health report).
    auto *files = new ListView(&host);
    p.CControlMgr_lvwAddonItems().lvwAddonItems(files);
    const qint32 key = list->item(list->count() / 2)->key().toInt();
    const BenchTimes select = warmTimes(
        [&] {
            list->setSelectedRows({list->findItemByKey(QString::number(key))->index()});
            addons.lvwAddons_Analyze();
        },
        [&] { raw_Read(raw, "SELECT * FROM Addon_Details WHERE Addon_Master_Key = ?1", key); });
    Bench_Figure(QStringLiteral("addon_select_200_files"), select,
                 QStringLiteral("raw SQLite read of its file rows"), 200);
    sqlite3_close(raw);
    return Bench_Exit();
}
