// Editing the scenery library in the Edit Scenery window: moving, adding,
// deleting, enabling areas, saving, the detail panel for a selection, the
// checks made when a field is left, renaming an area's folder, opening
// another library and working with the add-ons of the selected areas.
#include "SceneryEditTestSupport.h"
#include "support/ListViewShown.h"

#include "fixtures/SceneryLibraryFixture.h"

#include "common/modFileCommands.h"
#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "common/modRunners.h"
#include "platform/Drives.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "simconfig/ISceneryFolderRenamer.h"
#include "startup/modGlobals_App.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "addonmodel/CAddon_ItemGroup.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTabBar>

#include <algorithm>
#include <iterator>
#include <random>

#include <sys/stat.h>

namespace tarvo_test_SceneryEditing {

// Moves the folder on disk as the program's rename window would, to the
// name the test gives.
class SceneryEditRenamer : public ISceneryFolderRenamer
{
public:
    SceneryEditRenamer() { m_before = SceneryFolderRenamer_Install(this); }
    ~SceneryEditRenamer() override { SceneryFolderRenamer_Install(m_before); }
    SceneryEditRenamer(const SceneryEditRenamer &) = delete;
    SceneryEditRenamer &operator=(const SceneryEditRenamer &) = delete;
    bool ItemFolder_NewName_Prompt(const QString &itemPath, int, const NameValidator &, bool, QStatusBar *,
                                   QString &pathBefore, QString &currentPortion, QString &newPortion) override
    {
        ++prompts;
        if (newName.isEmpty())
            return false;
        pathBefore = itemPath.left(itemPath.lastIndexOf(QLatin1Char('\\'), -2) + 1);
        currentPortion = itemPath.mid(pathBefore.size());
        newPortion = newName;
        return true;
    }
    bool ItemFolder_RenameOrMove(const QString &oldFolder, const QString &newFolder, QStatusBar *) override
    {
        const QString from = WinePrefixFixture::hostPath(oldFolder);
        const bool moved = QDir().rename(from, WinePrefixFixture::hostPath(newFolder));
        Drives_Cache_Invalidate(QFileInfo(from).absolutePath());
        return moved;
    }
    QString newName;
    int prompts = 0;

private:
    ISceneryFolderRenamer *m_before = nullptr;
};

// Knows the areas whose first scenery file is named "recorded*.bgl"; a
// folder-path update succeeds when told to.
class SceneryEditDatabase : public ISceneryDatabase
{
public:
    SceneryEditDatabase() { m_before = SceneryDatabase_Install(this); }
    ~SceneryEditDatabase() override { SceneryDatabase_Install(m_before); }
    SceneryEditDatabase(const SceneryEditDatabase &) = delete;
    SceneryEditDatabase &operator=(const SceneryEditDatabase &) = delete;
    bool Addon_Database_IsAlreadyIn(const CAddon_ItemGroup &group, QStringList &keys, bool) override
    {
        keys.clear();
        for (int i = 0; i < group.colAddonItems.Count(); ++i)
            if (group.colAddonItems.At(i)->sName.startsWith(QStringLiteral("recorded"), Qt::CaseInsensitive)) {
                keys = {QStringLiteral("17")};
                return true;
            }
        return false;
    }
    bool Addon_Database_FolderPath_Replace(const QString &, const QString &, int) override { return updates; }
    bool updates = true;

private:
    ISceneryDatabase *m_before = nullptr;
};

class SceneryEditingTest : public SceneryEditTest
{
protected:
    void TearDown() override
    {
        FileSystemPicker_Install(nullptr);
        SceneryEditTest::TearDown();
    }

    // The library as saved on disk.
    std::unique_ptr<CSceneryCfgMgr> saved()
    {
        auto library = std::make_unique<CSceneryCfgMgr>();
        EXPECT_TRUE(library->SceneryCfg_Load());
        return library;
    }
    static CSceneryCfgItemPtr byTitle(const CSceneryCfgMgr &library, const QString &title)
    {
        for (const CSceneryCfgItemPtr &area : *library.colSceneryItems())
            if (area->sTitle == title)
                return area;
        return nullptr;
    }
    CSceneryCfgItemPtr shownArea(const QString &title) const
    {
        return byTitle(*presenter().CSceneryMgr->CSceneryCfgMgr, title);
    }

    // The list's row objects by key, and how many of them a refill kept.
    QHash<QString, const ListItem *> rowsByKey() const
    {
        QHash<QString, const ListItem *> rows;
        for (int row = 0; row < list().count(); ++row)
            rows.insert(list().item(row)->key(), list().item(row));
        return rows;
    }
    int rowsKept(const QHash<QString, const ListItem *> &before) const
    {
        int kept = 0;
        for (int row = 0; row < list().count(); ++row)
            kept += before.value(list().item(row)->key()) == list().item(row) ? 1 : 0;
        return kept;
    }

    // The picker answers with this folder (or is cancelled when empty) and
    // records the caption it was shown with.
    void pickFolder(const QString &folder, const QString &file = QString())
    {
        FileSystemPicker_Install([this, folder, file](const FileSystemPickerOptions &options) {
            pickerCaptions.append(options.caption);
            FileSystemPickerResult result;
            result.mboolExitTypeCancel = folder.isEmpty();
            result.folder = folder;
            if (!file.isEmpty())
                result.files = {file};
            return result;
        });
    }

    // Types into a box as the user would (its change events count).
    static void type(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        box->insert(text);
    }

    // Leaves the box with Tab, as the user would, and lets the check's
    // answer settle; True when the focus went on.
    bool leave(QWidget *box)
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        box->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        return QApplication::focusWidget() != box;
    }

    QString folderOf(const QString &relative) const { return fx.simulatorFolder() + relative + QStringLiteral("\\"); }

    // Renames the selected area's folder while scenery.cfg is read-only and
    // the user declines to write over it: the file stays as it was.
    void renameWithTheSaveRefused(SceneryEditRenamer &renamer, const QString &newName)
    {
        const QString host = WinePrefixFixture::hostPath(fx.sceneryCfgPath());
        ASSERT_EQ(chmod(QFile::encodeName(host).constData(), 0444), 0);
        const QByteArray before = WinePrefixFixture::readFile(fx.sceneryCfgPath());
        renamer.newName = newName;
        boxes.plan(vbNo); // "Confirm Update" of the read-only file
        presenter().Scenery_RenameFolder();
        drain();
        ASSERT_EQ(chmod(QFile::encodeName(host).constData(), 0644), 0);
        EXPECT_EQ(boxes.last().title, "Confirm Update");
        EXPECT_EQ(WinePrefixFixture::readFile(fx.sceneryCfgPath()), before);
    }

    QStringList pickerCaptions;
};

TEST_F(SceneryEditingTest, MoveUpAndSaveSwapTwoLayersAndReloadOnTheFirstRow)
{
    write(areas(5));
    open();
    select({"Area 4"});
    EXPECT_EQ(window->txtSceneryLayer->text(), "2");
    ASSERT_TRUE(window->cmdMoveUp->isEnabled());
    EXPECT_FALSE(window->cmdSave->isEnabled());

    QTest::mouseClick(window->cmdMoveUp, Qt::LeftButton);
    drain();
    EXPECT_EQ(list().item(list().selectedRows().first())->text(), "Area 4");
    EXPECT_EQ(window->txtSceneryLayer->text(), "1");
    EXPECT_FALSE(window->cmdMoveUp->isEnabled()); // now the top area
    ASSERT_TRUE(window->cmdSave->isEnabled());
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    drain();

    const auto library = saved();
    for (int i = 1; i <= 5; ++i) {
        const QString title = QStringLiteral("Area %1").arg(i);
        const int expected = i == 4 ? 5 : i == 5 ? 4 : i;
        EXPECT_EQ(byTitle(*library, title)->intLayer, expected) << title.toStdString();
    }
    EXPECT_FALSE(window->cmdSave->isEnabled());
    EXPECT_EQ(list().selectedRows(), QList<int>{0});
    EXPECT_EQ(presenter().mCSceneryCfgItem->sTitle, list().item(0)->text());

    // Beyond the top or the bottom nothing moves and nothing is marked.
    const QByteArray before = WinePrefixFixture::readFile(fx.sceneryCfgPath());
    select({"Area 4"});
    presenter().Scenery_MoveUp();
    select({"Area 1"});
    EXPECT_FALSE(window->cmdMoveDown->isEnabled());
    presenter().Scenery_MoveDown();
    drain();
    EXPECT_EQ(shownArea("Area 4")->intLayer, 5);
    EXPECT_EQ(shownArea("Area 1")->intLayer, 1);
    EXPECT_FALSE(presenter().boolEditableDataWasChanged);
    EXPECT_EQ(WinePrefixFixture::readFile(fx.sceneryCfgPath()), before);
}

// A move redraws the rows in place: the list shows what a refill shows, in
// the library's priority order and in another column's order.
TEST_F(SceneryEditingTest, AMoveDrawsTheListAsARefillWould)
{
    write(areas(6));
    open();
    const auto rows = [this] {
        QStringList shown;
        for (int row = 0; row < list().count(); ++row)
            shown << list().item(row)->text() + QLatin1Char('|') + list().item(row)->subItem(1) +
                         (list().isSelected(row) ? QStringLiteral("|selected") : QString());
        return shown;
    };
    for (const bool byTitle : {false, true}) {
        SCOPED_TRACE(byTitle ? "sorted by title" : "sorted by priority");
        if (byTitle)
            manager().ColumnClick(QStringLiteral("Title"));
        // Area 3 moves up once in each order.
        select({"Area 3"});
        presenter().Scenery_MoveUp();
        drain();
        const QStringList moved = rows();
        EXPECT_TRUE(moved.contains(byTitle ? "Area 3|2|selected" : "Area 3|3|selected")) << moved.join(' ').toStdString();
        manager().lvwScenery_Rebuild(true);
        EXPECT_EQ(moved, rows());
    }
    // Two areas on one layer, in the file's own order: both give it up to
    // the area that moves there.
    QList<SceneryEditArea> repeated = areas(6);
    repeated[4].layer = 3;
    std::reverse(repeated.begin(), repeated.end());
    write(repeated, false);
    presenter().Form_Rebuild(false, false);
    drain();
    manager().ColumnClick(QStringLiteral("Priority"));
    // A click sorts the rows as they stand; a refill puts equal priorities
    // in the library's order, as the move finds them.
    manager().lvwScenery_Rebuild(true);
    select({"Area 2"});
    presenter().Scenery_MoveUp();
    drain();
    const QStringList moved = rows();
    EXPECT_TRUE(moved.contains("Area 2|4|selected")) << moved.join(' ').toStdString();
    manager().lvwScenery_Rebuild(true);
    EXPECT_EQ(moved, rows());
    boxes.plan(vbNo);
    window->cmdOK_Click();
}

// Reading the library again keeps the rows of the areas that are still
// there, and the list ends as a list filled from empty ends: after moves,
// added, removed and renamed areas, a folder shared by two areas and a folder
// made meanwhile, in priority and in title order.
TEST_F(SceneryEditingTest, AReloadShowsTheLibraryAsAListFilledFromEmpty)
{
    QList<SceneryEditArea> base = areas(12);
    base[4].local = QStringLiteral("Addon Scenery\\Gone 5"); // no folder, so no date
    base[6].title = QStringLiteral("Area 1");                 // two titles alike
    base[9].active = false;
    struct Step
    {
        const char *what;
        std::function<void(QList<SceneryEditArea> &)> change;
        QStringList select;
        bool byTitle = false;
    };
    const QList<Step> steps = {
        {"moved up and written in another order",
         [](QList<SceneryEditArea> &a) {
             std::swap(a[2].layer, a[3].layer);
             std::reverse(a.begin(), a.end());
         },
         {"Area 3"}},
        {"added in the middle, on a folder another area has",
         [](QList<SceneryEditArea> &a) {
             for (SceneryEditArea &x : a)
                 ++x.layer;
             a.insert(5, {QStringLiteral("Twin"), a[8].local, 1, true});
         },
         {"Area 2", "Area 8"}},
        {"the selected area removed", [](QList<SceneryEditArea> &a) { a.removeAt(2); }, {"Area 3"}, true},
        {"renamed: a title, a folder, a folder's letter case",
         [](QList<SceneryEditArea> &a) {
             a[0].title = QStringLiteral("Zeta Field");
             a[1].local += QStringLiteral(" New");
             a[2].local = a[2].local.toUpper();
         },
         {"Area 4", "Area 11"}, true},
        {"a missing folder made meanwhile", [](QList<SceneryEditArea> &) {}, {"Area 5"}},
    };

    write(base, true);
    open();
    QList<SceneryEditArea> library = base;
    for (int s = 0; s < steps.size(); ++s) {
        const Step &step = steps.at(s);
        SCOPED_TRACE(step.what);
        QList<SceneryEditArea> next = library;
        step.change(next);
        std::string shown[2];
        // The same change twice from the same start: first kept in place,
        // then built from empty (headers dragged out of place make the list
        // build them, and its rows, again).
        for (int pass = 0; pass < 2; ++pass) {
            write(library, false);
            presenter().Form_Rebuild(false, false);
            drain();
            if (step.byTitle != (manager().ListViewSupport().sColumnHeadings_Sort_Column == QLatin1String("Title")))
                manager().ColumnClick(step.byTitle ? QStringLiteral("Title") : QStringLiteral("Priority"));
            select(step.select);
            if (pass == 1)
                list().setColumnPosition(list().columnFind(QStringLiteral("Folder Date")), 1);
            const QHash<QString, const ListItem *> before = rowsByKey();
            write(next, false);
            if (s == steps.size() - 1 && pass == 0) {
                ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.simulatorFolder() + QStringLiteral("Addon Scenery\\Gone 5\\")));
            }
            presenter().Form_Rebuild(false, false);
            drain();
            shown[pass] = ListView_Shown(list());
            if (pass == 0) {
                EXPECT_GE(rowsKept(before), list().count() - 2);
            }
        }
        EXPECT_EQ(shown[0], shown[1]);
        EXPECT_EQ(list().count(), next.size());
        library = next;
    }
    EXPECT_FALSE(presenter().boolEditableDataWasChanged);
}

// A save numbers every area anew and reads the library again: the rows stay
// with their areas, and the list ends as a list filled from empty ends, in
// each sort order, with two areas on one folder (whose "|2" passes to the
// other) and a folder made between the move and the save; and so again when
// every folder is an area's own, so that every row comes again under its key.
TEST_F(SceneryEditingTest, ASaveShowsTheLibraryAsAListFilledFromEmpty)
{
    QList<SceneryEditArea> shared = areas(10);
    write(shared, true); // the folders
    shared[4].local = QStringLiteral("Addon Scenery\\Made Later");
    shared[6].title = QStringLiteral("Area 1");
    shared[9].active = false;
    QList<SceneryEditArea> own = shared;
    shared[8].local = shared[2].local;
    // Written top layer first: the save numbers every area anew.
    std::reverse(shared.begin(), shared.end());
    std::reverse(own.begin(), own.end());
    struct Case
    {
        const char *sortBy;
        QString select;
        bool up;
    };
    const Case cases[] = {
        {"Priority", QStringLiteral("Area 4"), true},
        {"Title", QStringLiteral("Area 6"), false},
        {"Folder Date", QStringLiteral("Area 2"), true},
    };
    const QString madeLater = WinePrefixFixture::hostPath(fx.simulatorFolder() + QStringLiteral("Addon Scenery\\Made Later"));
    open();
    for (const bool repeated : {true, false}) {
        const QList<SceneryEditArea> &library = repeated ? shared : own;
        // Each library's first save finds the folder made after the move;
        // made once, it keeps its date for the passes compared.
        QDir(madeLater).removeRecursively();
        Drives_Cache_Invalidate(QFileInfo(madeLater).absolutePath());
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.sortBy) + (repeated ? ", a folder shared" : ", every folder its own"));
            std::string shown[2];
            // The same save twice from the same start: first keeping the rows,
            // then built from empty (a header dragged out of place makes the
            // list build its headers, and its rows, again).
            for (int pass = 0; pass < 2; ++pass) {
                write(library, false);
                presenter().Form_Rebuild(false, false);
                drain();
                if (manager().ListViewSupport().sColumnHeadings_Sort_Column != QLatin1String(c.sortBy))
                    manager().ColumnClick(QString::fromLatin1(c.sortBy));
                select({c.select});
                if (c.up)
                    presenter().Scenery_MoveUp();
                else
                    presenter().Scenery_MoveDown();
                drain();
                ASSERT_TRUE(presenter().boolEditableDataWasChanged);
                ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.simulatorFolder() + QStringLiteral("Addon Scenery\\Made Later\\")));
                if (pass == 1)
                    list().setColumnPosition(list().columnFind(QStringLiteral("Folder Date")), 1);
                const QHash<QString, const ListItem *> before = rowsByKey();
                // A row kept must end as a new one: without a tag or a large icon.
                list().item(3)->setTag(QStringLiteral("old"));
                list().item(4)->setIcon(QStringLiteral("OLD"));
                // The file was written anew under the window: "Confirm Update" asks.
                boxes.clear();
                boxes.plan(vbYes);
                ASSERT_TRUE(presenter().Save());
                drain();
                shown[pass] = ListView_Shown(list());
                if (pass == 0) {
                    EXPECT_GE(rowsKept(before), list().count() - (repeated ? 2 : 0));
                }
            }
            EXPECT_EQ(shown[0], shown[1]);
            EXPECT_EQ(list().count(), library.size());
            EXPECT_FALSE(presenter().boolEditableDataWasChanged);
        }
    }
    boxes.clear();
    boxes.plan(vbNo);
    window->cmdOK_Click();
}

// Libraries drawn at random, with folders repeated (in other letter cases
// too), equal layers and equal titles: after a move up or down at the top,
// the bottom or between, in each sort order and direction, a save that keeps
// the rows ends as the same save does on a list built from empty.
TEST_F(SceneryEditingTest, ASaveOfRandomLibrariesWithRepeatsShowsThemAsAListFilledFromEmpty)
{
    const QStringList folders{QStringLiteral("Addon Scenery\\Pool 1"), QStringLiteral("ADDON SCENERY\\pool 1"),
                              QStringLiteral("Addon Scenery\\Pool 2"), QStringLiteral("Addon Scenery\\Pool 3"),
                              QStringLiteral("Addon Scenery\\Pool 4\\"), QStringLiteral("Addon Scenery\\Pool 5")};
    // The last seeds also draw folders that read like a repeat of another.
    const QStringList moreFolders = folders + QStringList{QStringLiteral("Addon Scenery\\Pool 1|2"),
                                                          QStringLiteral("ADDON SCENERY\\POOL 1|3")};
    for (const QString &folder : moreFolders)
        ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.simulatorFolder() + folder +
                                                  (folder.endsWith(QLatin1Char('\\')) ? QString() : QStringLiteral("\\"))));
    const char *const sorts[] = {"Priority", "Title", "Folder Date"};
    open();
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const QStringList &drawn = seed <= 9 ? folders : moreFolders;
        std::mt19937 random(seed);
        const auto draw = [&](int below) { return int(random() % unsigned(below)); };
        QList<SceneryEditArea> library;
        const int count = 6 + draw(10);
        for (int i = 0; i < count; ++i)
            library.append({QStringLiteral("Area %1").arg(QChar(u'A' + draw(4))), drawn.at(draw(int(drawn.size()))),
                            1 + draw(count), draw(5) != 0});
        const char *sortBy = sorts[seed % 3];
        const bool descending = seed % 2 == 0;
        // The top row, the bottom row or one between.
        const int selected = seed / 3 == 0 ? 0 : seed / 3 == 1 ? count - 1 : draw(count);
        const bool up = draw(2) == 0;
        SCOPED_TRACE(QStringLiteral("seed %1: %2 areas by %3%4, row %5 %6")
                         .arg(seed)
                         .arg(count)
                         .arg(QLatin1String(sortBy), descending ? QStringLiteral(" descending") : QString())
                         .arg(selected)
                         .arg(up ? QStringLiteral("up") : QStringLiteral("down"))
                         .toStdString());
        std::string shown[2];
        for (int pass = 0; pass < 2; ++pass) {
            write(library, false);
            presenter().Form_Rebuild(false, false);
            drain();
            CListViewSupport &support = manager().ListViewSupport();
            if (support.sColumnHeadings_Sort_Column != QLatin1String(sortBy))
                manager().ColumnClick(QString::fromLatin1(sortBy));
            if (support.boolColumnHeadings_Sort_Descending != descending)
                manager().ColumnClick(QString::fromLatin1(sortBy));
            ASSERT_EQ(support.boolColumnHeadings_Sort_Descending, descending);
            // Equal rows in the order a reload sorts them, whatever the list
            // showed before.
            presenter().Form_Rebuild(false, false);
            drain();
            list().setSelectedRows({selected});
            manager().mlvwScenery_Click();
            drain();
            if (up)
                presenter().Scenery_MoveUp();
            else
                presenter().Scenery_MoveDown();
            drain();
            if (pass == 1)
                list().setColumnPosition(list().columnFind(QStringLiteral("Folder Date")), 1);
            boxes.clear();
            boxes.plan(vbYes);
            ASSERT_TRUE(presenter().Save());
            drain();
            shown[pass] = ListView_Shown(list());
        }
        EXPECT_EQ(shown[0], shown[1]);
        EXPECT_EQ(list().count(), library.size());
    }
    boxes.clear();
    boxes.plan(vbNo);
    window->cmdOK_Click();
}

// Folders that read like another folder's repeat ("X|2"), repeats in
// another letter case, and folders whose lowered texts differ but fold
// alike: the list opens with a row of its own for every area, each under a
// key no other row has as the list compares keys, and a save after a move
// ends as the same save does on a list built from empty.
TEST_F(SceneryEditingTest, FoldersThatReadLikeRepeatsStillGiveEveryAreaARowOfItsOwn)
{
    const QStringList libraries[] = {
        {QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X|2")},
        {QStringLiteral("X|2"), QStringLiteral("X"), QStringLiteral("X")},
        {QStringLiteral("X"), QStringLiteral("X|2"), QStringLiteral("X")},
        {QStringLiteral("X"), QStringLiteral("x"), QStringLiteral("X|2"), QStringLiteral("X|3")},
        {QStringLiteral("X|2|2"), QStringLiteral("X"), QStringLiteral("X|2"), QStringLiteral("x"), QStringLiteral("X|2")},
        // Micro sign and Greek mu; final and other sigma.
        {QString(QChar(0x00B5)), QString(QChar(0x03BC)), QString(QChar(0x039C))},
        {QString(QChar(0x03C2)), QString(QChar(0x03C3)), QString(QChar(0x03C2)) + QStringLiteral("|2")},
    };
    // Written as UTF-8, the areas in the order given, the first on top.
    const auto writeLibrary = [this](const QStringList &folders) {
        QByteArray text = "\xEF\xBB\xBF[General]\r\nTitle=FSX World Scenery\r\nDescription=FSX Scenery Data\r\n";
        for (int i = 0; i < folders.size(); ++i)
            text += QStringLiteral("\r\n[Area.%1]\r\nTitle=Area %2\r\nLocal=%3\r\nLayer=%4\r\nActive=TRUE\r\nRequired=FALSE\r\n")
                        .arg(i + 1, 3, 10, QLatin1Char('0'))
                        .arg(i + 1)
                        .arg(folders.at(i))
                        .arg(folders.size() - i)
                        .toUtf8();
        ASSERT_TRUE(WinePrefixFixture::writeFile(fx.sceneryCfgPath(), text));
    };
    // The rows as shown, each with its key.
    const auto shownWithKeys = [this]() {
        std::string shown = ListView_Shown(list());
        for (int row = 0; row < list().count(); ++row)
            shown += '\n' + list().item(row)->key().toStdString();
        return shown;
    };
    open();
    for (const QStringList &folders : libraries) {
        SCOPED_TRACE(folders.join(QStringLiteral(", ")).toStdString());
        for (const bool up : {true, false}) {
            std::string shown[2];
            for (int pass = 0; pass < 2; ++pass) {
                writeLibrary(folders);
                EXPECT_NO_THROW(presenter().Form_Rebuild(false, false));
                drain();
                ASSERT_EQ(list().count(), folders.size());
                QSet<QString> keys;
                for (int row = 0; row < list().count(); ++row)
                    keys.insert(list().item(row)->key().toCaseFolded());
                EXPECT_EQ(keys.size(), folders.size());
                select({up ? QStringLiteral("Area 2") : QStringLiteral("Area 1")});
                EXPECT_NO_THROW(up ? presenter().Scenery_MoveUp() : presenter().Scenery_MoveDown());
                drain();
                ASSERT_TRUE(presenter().boolEditableDataWasChanged);
                if (pass == 1)
                    list().setColumnPosition(list().columnFind(QStringLiteral("Folder Date")), 1);
                boxes.clear();
                boxes.plan(vbYes);
                bool savedOk = false;
                EXPECT_NO_THROW(savedOk = presenter().Save());
                ASSERT_TRUE(savedOk);
                drain();
                shown[pass] = shownWithKeys();
                ASSERT_EQ(list().count(), folders.size());
                keys.clear();
                for (int row = 0; row < list().count(); ++row)
                    keys.insert(list().item(row)->key().toCaseFolded());
                EXPECT_EQ(keys.size(), folders.size());
            }
            EXPECT_EQ(shown[0], shown[1]);
        }
    }
    boxes.clear();
    boxes.plan(vbNo);
    window->cmdOK_Click();
}

// Each row's Folder Date is its own folder's, read as for a single area,
// wherever the Local path points: below a folder that is gone (many areas),
// climbing out of it again, past a missing sibling, below a file, in another
// letter case or with blanks before the "\".
TEST_F(SceneryEditingTest, EachRowShowsTheDateItsOwnFolderHas)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(folderOf("Addon Scenery\\Area 1")));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(folderOf("Addon Scenery\\Area 2")));
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.simulatorFolder() + QStringLiteral("Plain.txt"), "x"));
    // In file order: the first areas below a missing folder come first.
    const struct
    {
        const char *local;
        bool dated;
    } cases[] = {
        {"Gone\\Area A", false},
        {"Gone\\Area B", false},
        {"Gone\\..", true}, // the simulator folder
        {"Gone\\..\\Addon Scenery\\Area 1", true},
        {"Gone\\...", false},
        {"Gone\\Are?", false},
        {"Gone\\x/..", false},
        {"GONE\\Area C", false},
        {"Gone \\Area D", false},
        {"Addon Scenery\\Nowhere", false},
        {"Addon Scenery\\Area 2", true},
        {"Plain.txt\\Area E", false},
        {"Plain.txt\\..", true},
    };
    QList<SceneryEditArea> library;
    for (const auto &c : cases)
        library.append({QStringLiteral("T%1").arg(library.size() + 1, 2, 10, QLatin1Char('0')),
                        QString::fromLatin1(c.local), int(library.size()) + 1, true});
    library.append({QStringLiteral("T99"), fx.simulatorFolder() + QStringLiteral("Addon Scenery\\Area 2"),
                    int(library.size()) + 1, true});
    write(library, false);
    open();
    const int dateAt = list().columnFind(QStringLiteral("Folder Date"));
    ASSERT_GT(dateAt, 0);
    ASSERT_EQ(list().count(), library.size());
    for (int row = 0; row < list().count(); ++row) {
        const ListItem &item = *list().item(row);
        const CSceneryCfgItemPtr area = shownArea(item.text());
        ASSERT_TRUE(area);
        SCOPED_TRACE(area->sLocal.toStdString());
        QDateTime created;
        const bool dated = CControlMgr_lvwScenery::FolderDate_Get(*area, created);
        EXPECT_EQ(item.cell(dateAt - 1), dated ? FileList_DateTime_Text(created.date(), created.time()) : QString());
        const int at = item.text().mid(1).toInt() - 1;
        EXPECT_EQ(dated, at < int(std::size(cases)) ? cases[at].dated : true);
    }
    boxes.plan(vbNo);
    window->cmdOK_Click();
}

TEST_F(SceneryEditingTest, DeleteAsksThenRemovesTheAreaAndSaveNumbersTheRestByLayer)
{
    QList<SceneryEditArea> list5 = areas(5);
    list5[2].title = QStringLiteral("Old Field");
    write(list5);
    open();
    select({"Old Field"});

    boxes.plan(vbNo);
    QTest::mouseClick(window->cmdDeleteArea, Qt::LeftButton);
    EXPECT_EQ(boxes.last().prompt, "Are you sure you wish to delete this scenery area?");
    EXPECT_EQ(boxes.last().title, "Confirm Delete");
    EXPECT_EQ(boxes.last().defaultAnswer, vbNo);
    EXPECT_EQ(list().count(), 5);
    EXPECT_FALSE(presenter().boolEditableDataWasChanged);

    boxes.plan(vbYes);
    QTest::mouseClick(window->cmdDeleteArea, Qt::LeftButton);
    drain();
    EXPECT_EQ(primary(), "'Old Field' was removed.");
    EXPECT_EQ(list().count(), 4);
    ASSERT_TRUE(window->cmdSave->isEnabled());
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    drain();

    const auto library = saved();
    ASSERT_EQ(library->colSceneryItems()->Count(), 4);
    EXPECT_FALSE(byTitle(*library, "Old Field"));
    const QStringList titles = {"Area 1", "Area 2", "Area 4", "Area 5"};
    for (int i = 0; i < titles.size(); ++i) {
        const CSceneryCfgItemPtr area = byTitle(*library, titles[i]);
        ASSERT_TRUE(area) << titles[i].toStdString();
        EXPECT_EQ(area->intLayer, i + 1);
        EXPECT_EQ(CSceneryCfgMgr::Area_ConvertTextToInteger(area->sArea), i + 1);
    }
    // No folder is deleted with its area.
    EXPECT_TRUE(QDir(WinePrefixFixture::hostPath(folderOf("Addon Scenery\\Area 3"))).exists());
}

TEST_F(SceneryEditingTest, AddAreaMakesTheChosenFolderTheSelectedTopAreaAndOnlyAnAddedAreaMarksTheLibrary)
{
    write(areas(3));
    const QString newFolder = folderOf("Addon Scenery\\New Field");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(newFolder));
    open();
    select({"Area 2"});

    // Cancelled, and a folder some area covers already answered No: nothing to save.
    pickFolder(QString());
    QTest::mouseClick(window->cmdAddArea, Qt::LeftButton);
    EXPECT_EQ(pickerCaptions.last(), "Add Scenery Area - Specify Scenery Folder");
    pickFolder(folderOf("Addon Scenery\\Area 1"));
    boxes.plan(vbNo);
    presenter().Scenery_AddArea();
    EXPECT_EQ(boxes.last().title, "Confirm Scenery Area Update");
    drain();
    EXPECT_EQ(list().count(), 3);
    EXPECT_FALSE(window->cmdSave->isEnabled());
    EXPECT_FALSE(presenter().boolEditableDataWasChanged);

    pickFolder(newFolder);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(window->cmdAddArea, Qt::LeftButton);
    drain();
    ASSERT_EQ(list().count(), 4);
    ASSERT_EQ(list().selectedRows().size(), 1);
    const CSceneryCfgItemPtr added = presenter().mCSceneryCfgItem;
    EXPECT_TRUE(added->sTitle.startsWith("Scenery Area Added ")) << added->sTitle.toStdString();
    EXPECT_GT(added->sTitle.size(), QString("Scenery Area Added ").size() + 8);
    EXPECT_EQ(added->sLocal, "Addon Scenery\\New Field");
    EXPECT_TRUE(added->boolEnabled);
    EXPECT_EQ(window->txtSceneryLayer->text(), "1");
    EXPECT_EQ(list().item(list().selectedRows().first())->text(), added->sTitle);
    EXPECT_EQ(QApplication::focusWidget(), window->txtSceneryLibraryTitle);
    EXPECT_EQ(window->txtSceneryLibraryTitle->selectedText(), added->sTitle);
    EXPECT_EQ(primary(), "Scenery area was added.");
    EXPECT_TRUE(window->cmdSave->isEnabled());
}

TEST_F(SceneryEditingTest, LeavingAFieldChecksItKeepsTheFocusOnARefusalAndStoresAValidValue)
{
    QList<SceneryEditArea> list12 = areas(12);
    write(list12);
    open();
    select({"Area 5"});
    QLineEdit *title = window->txtSceneryLibraryTitle;

    type(title, "   ");
    EXPECT_FALSE(leave(title));
    EXPECT_EQ(primary(), "Please provide a title for this scenery area.");
    EXPECT_EQ(shownArea("Area 5")->intLayer, 5);

    type(title, "  Harbour Field  ");
    EXPECT_TRUE(leave(title));
    EXPECT_EQ(title->text(), "Harbour Field");
    EXPECT_EQ(presenter().mCSceneryCfgItem->sTitle, "Harbour Field");
    EXPECT_EQ(list().item(list().selectedRows().first())->text(), "Harbour Field");
    EXPECT_EQ(primary(), "");

    // Letter case alone is not stored, and the panel is left alone.
    StatusBar_PanelText_Set("kept", bar, "Primary");
    type(title, "HARBOUR FIELD");
    EXPECT_TRUE(leave(title));
    EXPECT_EQ(presenter().mCSceneryCfgItem->sTitle, "Harbour Field");
    EXPECT_EQ(primary(), "kept");

    QLineEdit *layer = window->txtSceneryLayer;
    const QString refusal = "Please specify layer value, a number between 1 and 12, for this scenery area.";
    for (const char *text : {"13", "0", "twelve", "", "-3"}) {
        SCOPED_TRACE(text);
        type(layer, QString::fromLatin1(text));
        EXPECT_FALSE(leave(layer));
        EXPECT_EQ(primary(), refusal);
        EXPECT_EQ(presenter().mCSceneryCfgItem->intLayer, 5);
    }
    type(layer, "1");
    EXPECT_TRUE(leave(layer));
    drain();
    EXPECT_EQ(presenter().mCSceneryCfgItem->sTitle, "Harbour Field");
    EXPECT_EQ(presenter().mCSceneryCfgItem->intLayer, 12);
    EXPECT_EQ(shownArea("Area 12")->intLayer, 11);
    EXPECT_EQ(shownArea("Area 4")->intLayer, 4);

    QLineEdit *location = window->txtSceneryLocation;
    type(location, folderOf("Addon Scenery\\Not There Yet"));
    EXPECT_TRUE(leave(location));
    EXPECT_EQ(primary(), "Note: scenery location does not exist.");
    EXPECT_EQ(presenter().mCSceneryCfgItem->sLocal, "Addon Scenery\\Not There Yet");

    type(location, "");
    EXPECT_FALSE(leave(location));
    EXPECT_EQ(primary(), "Please provide a location for this scenery area.");

    QLineEdit *world = window->txtWorldTitle;
    window->tabstripScenery->setCurrentIndex(1);
    type(world, "");
    EXPECT_FALSE(leave(world));
    EXPECT_EQ(primary(), "Please provide a title for the scenery world.");
    type(world, " Islands ");
    EXPECT_TRUE(leave(world));
    EXPECT_EQ(presenter().CSceneryMgr->CSceneryCfgMgr->sWorldTitle(), "Islands");
}

TEST_F(SceneryEditingTest, ATypedTitleIsCheckedBeforeTheReloadAsksAndIsInTheSavedFile)
{
    write(areas(3));
    open();
    select({"Area 2"});
    QLineEdit *title = window->txtSceneryLibraryTitle;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    title->setFocus();
    type(title, "Typed Name");
    ASSERT_TRUE(window->cmdSave->isEnabled());

    boxes.plan(vbYes);
    QTest::keyClick(title, Qt::Key_F5);
    drain();
    EXPECT_EQ(boxes.last().title, "Save Changes?");
    EXPECT_TRUE(byTitle(*saved(), "Typed Name"));
    EXPECT_FALSE(byTitle(*saved(), "Area 2"));

    // A refused value stops the reload without a question.
    select({"Typed Name"});
    title->setFocus();
    type(title, "");
    const int asked = boxes.count();
    const QByteArray before = WinePrefixFixture::readFile(fx.sceneryCfgPath());
    QTest::keyClick(title, Qt::Key_F5);
    drain();
    EXPECT_EQ(boxes.count(), asked);
    EXPECT_EQ(primary(), "Please provide a title for this scenery area.");
    EXPECT_EQ(QApplication::focusWidget(), title);
    EXPECT_EQ(WinePrefixFixture::readFile(fx.sceneryCfgPath()), before);
    // Nor does the window close.
    window->cmdOK_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window);
}

TEST_F(SceneryEditingTest, TheDetailPanelFollowsTheSelection)
{
    QList<SceneryEditArea> list4 = areas(4);
    list4[0].local = QStringLiteral("Addon Scenery\\Gone");    // code 1, folder missing
    list4[1].active = false;                                     // disabled, but whole
    write(list4, false);
    for (int i = 2; i <= 4; ++i)
        ASSERT_TRUE(WinePrefixFixture::writeFile(folderOf(QStringLiteral("Addon Scenery\\Area %1\\Scenery").arg(i)) +
                                                     "field.bgl",
                                                 "bgl"));
    open();
    QTabBar *tabs = window->tabstripScenery;
    const QString notice = "This scenery area may have a configuration problem. View the Report for details.";

    select({"Area 1"});
    EXPECT_EQ(window->txtSceneryLocation->text(), folderOf("Addon Scenery\\Gone"));
    EXPECT_TRUE(window->optLocalRemote[0]->isChecked());
    EXPECT_EQ(window->txtSceneryLocation->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(tabs->tabTextColor(2), QColor(255, 0, 0));
    EXPECT_EQ(primary(), notice);
    EXPECT_EQ(window->txtSceneryLayer->text(), "4");
    EXPECT_EQ(window->txtSceneryArea->text(), "1");
    EXPECT_TRUE(window->txtMessages->toPlainText().contains("does not exist")) << window->txtMessages->toPlainText().toStdString();
    EXPECT_FALSE(window->cmdSave->isEnabled());

    select({"Area 2"});
    EXPECT_EQ(primary(), notice);
    EXPECT_EQ(tabs->tabTextColor(2), QColor(255, 0, 0));
    EXPECT_NE(window->txtSceneryLocation->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_FALSE(window->chkSceneryActive->isChecked());

    select({"Area 3"});
    EXPECT_EQ(primary(), "");
    EXPECT_FALSE(tabs->tabTextColor(2).isValid() && tabs->tabTextColor(2) == QColor(255, 0, 0));
    EXPECT_EQ(window->txtMessages->toPlainText().trimmed(), "No scenery area configuration problems were detected.");
    EXPECT_TRUE(window->chkSceneryActive->isChecked());
    for (QWidget *button : {static_cast<QWidget *>(window->cmdMoveUp), static_cast<QWidget *>(window->cmdMoveDown),
                            static_cast<QWidget *>(window->cmdMoveTo), static_cast<QWidget *>(window->cmdEditArea),
                            static_cast<QWidget *>(window->cmdDeleteArea), static_cast<QWidget *>(window->cmdAddArea)})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();

    select({"Area 3", "Area 4"});
    for (QLineEdit *box : {window->txtSceneryLibraryTitle, window->txtSceneryLocation, window->txtSceneryLayer,
                           window->txtSceneryArea}) {
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    }
    EXPECT_EQ(window->txtSceneryParameters->toPlainText(), "");
    EXPECT_EQ(window->txtMessages->toPlainText(), "");
    EXPECT_FALSE(window->optLocalRemote[0]->isChecked() || window->optLocalRemote[1]->isChecked());
    for (QWidget *button : {static_cast<QWidget *>(window->cmdMoveUp), static_cast<QWidget *>(window->cmdMoveDown),
                            static_cast<QWidget *>(window->cmdMoveTo), static_cast<QWidget *>(window->cmdEditArea),
                            static_cast<QWidget *>(window->cmdDeleteArea), static_cast<QWidget *>(window->imageScenery)})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(window->cmdAddArea->isEnabled());
    EXPECT_EQ(primary(), "");
    EXPECT_FALSE(window->cmdSave->isEnabled());
}

// Whatever the panel showed before, it ends as a panel emptied and then
// filled: texts, cursor and undo steps of every box, the option and check
// boxes, the colours and the notice.
TEST_F(SceneryEditingTest, ThePanelEndsAsAnEmptiedPanelFilledAgainWhateverItShowedBefore)
{
    const QByteArray text = "[General]\r\nTitle=FSX World Scenery\r\nDescription=FSX Scenery Data\r\n"
                            "\r\n[Area.001]\r\nTitle=Gone\r\nLocal=Addon Scenery\\Gone\r\nLayer=1\r\nActive=TRUE\r\n"
                            "Required=FALSE\r\nExclude=1\r\nTexture_ID=7\r\n"
                            "\r\n[Area.002]\r\nTitle=Far\r\nRemote=Addon Scenery\\Far\r\nLayer=2\r\nActive=FALSE\r\n"
                            "Required=TRUE\r\n"
                            "\r\n[Area.003]\r\nTitle=Home\r\nLocal=Addon Scenery\\Home\r\nLayer=3\r\nActive=TRUE\r\n"
                            "Required=FALSE\r\n"
                            "\r\n[Area.004]\r\nTitle=Nowhere\r\nLayer=4\r\nActive=TRUE\r\nRequired=FALSE\r\n";
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.sceneryCfgPath(), text));
    for (const char *folder : {"Addon Scenery\\Far\\Scenery", "Addon Scenery\\Home\\Scenery"})
        ASSERT_TRUE(WinePrefixFixture::writeFile(folderOf(QString::fromLatin1(folder)) + "field.bgl", "bgl"));
    open();
    ASSERT_EQ(list().count(), 4);

    const auto panel = [this] {
        QStringList shown;
        for (QLineEdit *box : {window->txtSceneryLibraryTitle, window->txtSceneryLocation, window->txtSceneryLayer,
                               window->txtSceneryArea})
            shown << QStringLiteral("%1 \"%2\" at %3 undo %4 modified %5 selected %6 enabled %7 colour %8")
                         .arg(box->objectName(), box->text())
                         .arg(box->cursorPosition())
                         .arg(box->isUndoAvailable())
                         .arg(box->isModified())
                         .arg(box->hasSelectedText())
                         .arg(box->isEnabled())
                         .arg(box->palette().color(QPalette::Text).name());
        for (QPlainTextEdit *box : {window->txtSceneryParameters, window->txtMessages})
            shown << QStringLiteral("%1 \"%2\" at %3 to %4 undo %5 modified %6 scrolled %7")
                         .arg(box->objectName(), box->toPlainText())
                         .arg(box->textCursor().position())
                         .arg(box->textCursor().anchor())
                         .arg(box->document()->isUndoAvailable())
                         .arg(box->document()->isModified())
                         .arg(box->verticalScrollBar()->value());
        shown << QStringLiteral("options %1 %2 active %3 required %4 folder button %5")
                     .arg(window->optLocalRemote[0]->isChecked())
                     .arg(window->optLocalRemote[1]->isChecked())
                     .arg(window->chkSceneryActive->isChecked())
                     .arg(window->chkSceneryRequired->isChecked())
                     .arg(window->cmdSceneryLocation->isEnabled());
        shown << QStringLiteral("report tab %1, \"%2\"").arg(window->tabstripScenery->tabTextColor(2).name(), primary());
        return shown;
    };
    const QStringList titles = {"Gone", "Far", "Home", "Nowhere"};
    QMap<QString, QStringList> expected;
    for (const QString &target : titles) {
        // Two rows empty the panel; the target then fills it.
        select({"Far", "Home"});
        select({target});
        expected[target] = panel();
        for (const QString &before : titles) {
            SCOPED_TRACE(QStringLiteral("%1 then %2").arg(before, target).toStdString());
            select({before});
            select({target});
            EXPECT_EQ(panel(), expected[target]);
        }
    }
    EXPECT_FALSE(window->cmdSave->isEnabled());
    // A box holding the same text through the user's typing, the parameters
    // typed over, a cursor moved: shown again, they are as a new fill leaves them.
    for (const QString &target : titles) {
        SCOPED_TRACE(QStringLiteral("typed over %1").arg(target).toStdString());
        select({target});
        type(window->txtSceneryLibraryTitle, window->txtSceneryLibraryTitle->text());
        window->txtSceneryParameters->textCursor().insertText(QStringLiteral("Flatten=1\n"));
        window->txtSceneryLayer->setCursorPosition(0);
        window->txtMessages->moveCursor(QTextCursor::End);
        select({target});
        EXPECT_EQ(panel(), expected[target]);
        // The same area shown again, untouched, stays as it is.
        select({target});
        EXPECT_EQ(panel(), expected[target]);
    }
    boxes.plan(vbNo);
    window->cmdOK_Click(); // the typing marked the library changed
}

TEST_F(SceneryEditingTest, RemoteLocationParametersAndTheActiveBox)
{
    write(areas(3));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(folderOf("Addon Scenery\\Elsewhere")));
    open();
    select({"Area 2"});

    QTest::mouseClick(window->optLocalRemote[1], Qt::LeftButton);
    type(window->txtSceneryLocation, folderOf("Addon Scenery\\Elsewhere"));
    EXPECT_TRUE(leave(window->txtSceneryLocation));
    CSceneryCfgItemPtr area = presenter().mCSceneryCfgItem;
    EXPECT_EQ(area->sRemote, "Addon Scenery\\Elsewhere");
    EXPECT_EQ(area->sLocal, "");
    // The same folder in other letters changes nothing.
    window->txtSceneryLocation->setText(folderOf("ADDON SCENERY\\elsewhere"));
    EXPECT_FALSE(presenter().Scenery_Data_UpdateSceneryLocation());

    // Lines the area keeps for itself are refused; the others are split at any line end.
    QPlainTextEdit *parameters = window->txtSceneryParameters;
    const QStringList before = *area->colOtherLines;
    for (const char *text : {"Exclude=1\nLayer=3", "[Area.099]", " remote = x"}) {
        SCOPED_TRACE(text);
        parameters->setPlainText(QString::fromLatin1(text));
        EXPECT_FALSE(leave(parameters));
        EXPECT_TRUE(primary().contains("cannot be a parameter")) << primary().toStdString();
        EXPECT_EQ(*area->colOtherLines, before);
    }
    parameters->setPlainText("Exclude=1\r\n\r\n  Flatten=2 \rTexture_ID=3\nCustom=4");
    EXPECT_TRUE(leave(parameters));
    EXPECT_EQ(*area->colOtherLines, QStringList({"Exclude=1", "Flatten=2", "Texture_ID=3", "Custom=4"}));
    EXPECT_EQ(primary(), "");

    // The row's box, then Enable: the area is active, and so is the panel's box.
    ListItem *row = list().item(list().selectedRows().first());
    row->setChecked(false);
    emit list().itemCheck(row);
    EXPECT_FALSE(area->boolEnabled);
    EXPECT_FALSE(window->chkSceneryActive->isChecked());
    QStringList selected;
    manager().Items_Selected_Get(selected);
    presenter().Scenery_EnableArea(selected);
    EXPECT_TRUE(area->boolEnabled);
    EXPECT_TRUE(window->chkSceneryActive->isChecked());
    EXPECT_TRUE(row->checked());

    // Several areas at once: each changes and the list is drawn again.
    select({"Area 1", "Area 2", "Area 3"});
    manager().Items_Selected_Get(selected);
    presenter().Scenery_DisableArea(selected);
    drain();
    for (int i = 0; i < list().count(); ++i)
        EXPECT_FALSE(list().item(i)->checked());
    boxes.plan(vbNo);
    window->cmdOK_Click(); // the window must not keep the edits in tests that follow
}

TEST_F(SceneryEditingTest, RenameSavesBeforeWhenAskedAndScenerycfgNamesTheFolderWhereItIs)
{
    SceneryEditDatabase database;
    SceneryEditRenamer renamer;
    write(areas(3));
    open();
    select({"Area 2"});
    ListItem *row = list().item(list().selectedRows().first());
    row->setChecked(false);
    emit list().itemCheck(row);

    for (int answer : {vbNo, vbCancel}) {
        boxes.plan(answer);
        presenter().Scenery_RenameFolder();
        drain();
        EXPECT_EQ(primary(), "Rename cancelled.");
        EXPECT_EQ(renamer.prompts, 0);
    }

    renamer.newName = QStringLiteral("Area Two");
    boxes.plan(vbYes);
    presenter().Scenery_RenameFolder();
    drain();
    EXPECT_EQ(primary(), "Folder was renamed.");
    auto library = saved();
    EXPECT_EQ(byTitle(*library, "Area 2")->sLocal, "Addon Scenery\\Area Two");
    EXPECT_FALSE(byTitle(*library, "Area 2")->boolEnabled); // the edit saved before
    EXPECT_FALSE(presenter().boolEditableDataWasChanged);

    // The database cannot follow, but the folder has moved: the library follows it.
    database.updates = false;
    select({"Area 3"});
    renamer.newName = QStringLiteral("Area Three");
    presenter().Scenery_RenameFolder();
    drain();
    EXPECT_TRUE(QDir(WinePrefixFixture::hostPath(folderOf("Addon Scenery\\Area Three"))).exists());
    library = saved();
    EXPECT_EQ(byTitle(*library, "Area 3")->sLocal, "Addon Scenery\\Area Three");
    EXPECT_NE(primary(), "Folder was renamed.");
}

// Renaming a folder that holds the folders of other areas: the areas below
// it follow it into scenery.cfg; a folder whose name merely begins alike stays.
TEST_F(SceneryEditingTest, RenamingAFolderThatHoldsOtherAreasTakesThemAlong)
{
    SceneryEditDatabase database;
    SceneryEditRenamer renamer;
    write({{QStringLiteral("Pack"), QStringLiteral("Addon Scenery\\Pack"), 1},
           {QStringLiteral("Airport A"), QStringLiteral("Addon Scenery\\Pack\\Airport A"), 2},
           {QStringLiteral("Airport B"), QStringLiteral("addon scenery\\pack\\Airport B"), 3},
           {QStringLiteral("Pack2"), QStringLiteral("Addon Scenery\\Pack2"), 4}});
    open();
    select({"Pack"});
    renamer.newName = QStringLiteral("Island Pack");
    presenter().Scenery_RenameFolder();
    drain();
    EXPECT_EQ(primary(), "Folder was renamed.");
    EXPECT_EQ(boxes.count(), 0);

    const auto library = saved();
    EXPECT_EQ(byTitle(*library, "Airport A")->sLocal, "Addon Scenery\\Island Pack\\Airport A");
    EXPECT_EQ(byTitle(*library, "Airport B")->sLocal, "Addon Scenery\\Island Pack\\Airport B");
    EXPECT_EQ(byTitle(*library, "Pack2")->sLocal, "Addon Scenery\\Pack2");
    for (const CSceneryCfgItemPtr &area : *library->colSceneryItems())
        EXPECT_TRUE(Folder_Exists(CSceneryMgr::SceneryArea_Folder_Get(*area))) << area->sLocal.toStdString();
    // The window shows the library as saved, with nothing left to save.
    EXPECT_EQ(shownArea("Airport B")->sLocal, "Addon Scenery\\Island Pack\\Airport B");
    EXPECT_FALSE(window->cmdSave->isEnabled());

    // Renamed again, but the library file may not be written: the areas below
    // follow in memory, with Save on offer, and the file stays as it was.
    select({"Pack"});
    renameWithTheSaveRefused(renamer, QStringLiteral("Pack"));
    EXPECT_EQ(shownArea("Airport A")->sLocal, "Addon Scenery\\Pack\\Airport A");
    EXPECT_TRUE(window->cmdSave->isEnabled());
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    drain();
    const auto written = saved();
    for (const CSceneryCfgItemPtr &area : *written->colSceneryItems())
        EXPECT_TRUE(Folder_Exists(CSceneryMgr::SceneryArea_Folder_Get(*area))) << area->sLocal.toStdString();
}

// A library whose layers skip numbers, as users' libraries do: priorities run
// 1..N, an area with others above it moves up, a typed priority puts the area
// there, Save writes the order the user set, and a look without an edit
// writes nothing.
TEST_F(SceneryEditingTest, ALibraryWithLayerGapsShowsPrioritiesOneToNAndSavesTheUsersOrder)
{
    const SceneryLibraryFixture fixture = SceneryLibraryFixture_WithLayerGaps();
    const int n = int(fixture.topToBottom.size());
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.sceneryCfgPath(), fixture.bytes));
    const QString priority = QStringLiteral("Priority");
    const auto shownOrder = [&] {
        // Titles by the Priority column, which must hold 1..N once each.
        QStringList order(n);
        const int column = list().columnFind(priority) - 1;
        for (int row = 0; row < list().count(); ++row) {
            const int p = list().item(row)->cell(column).toInt();
            if (p < 1 || p > n || !order[p - 1].isEmpty())
                return QStringList{QStringLiteral("priority '%1' of '%2'")
                                       .arg(list().item(row)->cell(column), list().item(row)->text())};
            order[p - 1] = list().item(row)->text();
        }
        return order;
    };

    open();
    ASSERT_EQ(list().count(), n);
    EXPECT_EQ(shownOrder(), fixture.topToBottom);
    EXPECT_FALSE(window->cmdSave->isEnabled());
    window->cmdOK_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(WinePrefixFixture::readFile(fx.sceneryCfgPath()), fixture.bytes);
    EXPECT_FALSE(File_Exists(CSceneryCfgMgr().sSceneryConfigurationFile_PrimaryBackup));

    open();
    QStringList expected = fixture.topToBottom;
    select({"Night Lights"}); // three areas above it
    EXPECT_EQ(window->txtSceneryLayer->text(), "4");
    ASSERT_TRUE(window->cmdMoveUp->isEnabled());
    ASSERT_TRUE(window->cmdMoveDown->isEnabled());
    QTest::mouseClick(window->cmdMoveUp, Qt::LeftButton);
    drain();
    EXPECT_EQ(window->txtSceneryLayer->text(), "3");
    expected.move(3, 2);
    EXPECT_EQ(shownOrder(), expected);

    select({"Island Pack"});
    EXPECT_EQ(window->txtSceneryLayer->text(), "7");
    type(window->txtSceneryLayer, "1");
    EXPECT_TRUE(leave(window->txtSceneryLayer));
    drain();
    expected.move(6, 0);
    EXPECT_EQ(shownOrder(), expected);
    EXPECT_EQ(presenter().mCSceneryCfgItem->sTitle, "Island Pack");
    ASSERT_TRUE(window->cmdSave->isEnabled());
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    drain();

    // Written from the lowest layer up, and shown again in the same order.
    const auto library = saved();
    QStringList written;
    for (const CSceneryCfgItemPtr &area : *library->colSceneryItems()) {
        written.prepend(area->sTitle);
        EXPECT_EQ(area->intLayer, int(written.size()));
    }
    EXPECT_EQ(written, expected);
    EXPECT_EQ(shownOrder(), expected);
    for (const QString &title : fixture.disabled)
        EXPECT_FALSE(byTitle(*library, title)->boolEnabled) << title.toStdString();
    EXPECT_FALSE(window->cmdSave->isEnabled());
}

// The folder has moved, but the library file may not be written: the moved
// folder stays in memory with Save on offer.
TEST_F(SceneryEditingTest, ARenameWhoseSaveIsRefusedKeepsTheLibraryMarkedChanged)
{
    SceneryEditDatabase database;
    SceneryEditRenamer renamer;
    write(areas(2));
    open();
    select({"Area 1"});
    renameWithTheSaveRefused(renamer, QStringLiteral("Area One"));
    EXPECT_EQ(shownArea("Area 1")->sLocal, "Addon Scenery\\Area One");
    EXPECT_TRUE(presenter().boolEditableDataWasChanged);
    EXPECT_TRUE(window->cmdSave->isEnabled());
    EXPECT_NE(primary(), "Folder was renamed.");

    // Saved now, the library names the folder where it is.
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    drain();
    EXPECT_EQ(byTitle(*saved(), "Area 1")->sLocal, "Addon Scenery\\Area One");
}

TEST_F(SceneryEditingTest, RenamingTheSimulatorFolderOrADriveRootIsRefused)
{
    SceneryEditRenamer renamer;
    renamer.newName = QStringLiteral("Elsewhere");
    for (const QString &protectedFolder : {fx.simulatorFolder(), QStringLiteral("Z:\\")}) {
        SCOPED_TRACE(protectedFolder.toStdString());
        QList<SceneryEditArea> list2 = areas(2);
        list2[1].local = protectedFolder;
        write(list2, false);
        const QByteArray before = WinePrefixFixture::readFile(fx.sceneryCfgPath());
        open();
        select({"Area 2"});
        boxes.plan(vbOK);
        presenter().Scenery_RenameFolder();
        drain();
        EXPECT_EQ(boxes.last().title, "Folder Protected");
        EXPECT_EQ(renamer.prompts, 0);
        EXPECT_EQ(WinePrefixFixture::readFile(fx.sceneryCfgPath()), before);
        EXPECT_TRUE(QDir(WinePrefixFixture::hostPath(fx.simulatorFolder())).exists());
        delete window.data();
    }
}

TEST_F(SceneryEditingTest, CancelToSaveChangesLeavesEverythingAndAFailedSaveKeepsTheWindow)
{
    write(areas(3));
    open();
    select({"Area 1"});
    presenter().Scenery_MoveUp();
    ASSERT_TRUE(presenter().boolEditableDataWasChanged);
    const QByteArray before = WinePrefixFixture::readFile(fx.sceneryCfgPath());
    pickFolder(fx.simulatorFolder(), "other.cfg");

    boxes.plan(vbCancel);
    QTest::mouseClick(window->cmdRebuild, Qt::LeftButton);
    boxes.plan(vbCancel);
    QTest::mouseClick(window->cmdOpen, Qt::LeftButton);
    drain();
    EXPECT_TRUE(pickerCaptions.isEmpty());
    EXPECT_EQ(shownArea("Area 1")->intLayer, 2);
    EXPECT_TRUE(presenter().boolEditableDataWasChanged);
    EXPECT_EQ(WinePrefixFixture::readFile(fx.sceneryCfgPath()), before);

    // A read-only library: Yes, then No to writing over it, keeps the window and its edits.
    const QString host = WinePrefixFixture::hostPath(fx.sceneryCfgPath());
    ASSERT_EQ(chmod(QFile::encodeName(host).constData(), 0444), 0);
    boxes.plan({vbYes, vbNo});
    window->cmdOK_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window);
    EXPECT_TRUE(presenter().boolEditableDataWasChanged);
    EXPECT_EQ(WinePrefixFixture::readFile(fx.sceneryCfgPath()), before);
    ASSERT_EQ(chmod(QFile::encodeName(host).constData(), 0644), 0);
    boxes.plan(vbNo);
    window->cmdOK_Click();
}

TEST_F(SceneryEditingTest, OpenLoadsTheChosenLibrary)
{
    write(areas(2));
    const QString other = fx.simulatorFolder() + QStringLiteral("other.cfg");
    ASSERT_TRUE(WinePrefixFixture::writeFile(
        other, "[General]\r\nTitle=Other World\r\n\r\n[Area.001]\r\nTitle=Only Area\r\nLocal=Scenery\\World\r\n"
               "Layer=1\r\nActive=TRUE\r\nRequired=FALSE\r\n"));
    open();
    pickFolder(fx.simulatorFolder(), QStringLiteral("other.cfg"));
    QTest::mouseClick(window->cmdOpen, Qt::LeftButton);
    drain();
    EXPECT_EQ(pickerCaptions.value(0), "Select a scenery configuration file");
    ASSERT_EQ(list().count(), 1);
    EXPECT_EQ(list().item(0)->text(), "Only Area");
    EXPECT_EQ(window->txtWorldTitle->text(), "Other World");
    EXPECT_EQ(presenter().CSceneryMgr->CSceneryCfgMgr->sSceneryConfigurationFile().toLower(), other.toLower());
}

TEST_F(SceneryEditingTest, WorkWithOffersTheImportOfAreasNotInTheDatabase)
{
    SceneryEditDatabase database;
    write(areas(3));
    ASSERT_TRUE(WinePrefixFixture::writeFile(folderOf("Addon Scenery\\Area 1\\Scenery") + "recorded.bgl", "bgl"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(folderOf("Addon Scenery\\Area 2\\Scenery") + "loose.bgl", "bgl"));
    open();
    select({"Area 1", "Area 2"});
    QStringList selected;
    manager().Items_Selected_Get(selected);

    boxes.plan(vbNo);
    presenter().Scenery_WorkWith(selected);
    ASSERT_EQ(boxes.count(), 1);
    const QString notice = "The scenery must first be imported into " + ProgramTitle_Get(0) + "'s database.";
    EXPECT_EQ(boxes.last().prompt, notice + " Would you like to import them now?");
    EXPECT_EQ(boxes.last().title, "Import Addons?");
    EXPECT_EQ(boxes.last().helpTopic, 3010);
    EXPECT_EQ(primary(), notice);
}

TEST_F(SceneryEditingTest, ThePictureMenuOffersItsFourCommands)
{
    write(areas(2));
    open();
    select({"Area 1"});
    answerPopups(QString());
    QTest::mousePress(window->imageScenery, Qt::RightButton);
    ASSERT_EQ(popups.size(), 1);
    EXPECT_EQ(popups.last(), QStringList({"&Change Scenery Picture...", "Copy Scenery Picture to Clipboard",
                                          "Paste Scenery Picture from Clipboard", "Clear Scenery Picture"}));
    select({"Area 1", "Area 2"});
    QTest::mousePress(window->imageScenery, Qt::RightButton);
    EXPECT_EQ(popups.size(), 1);
}

// Records which file's properties were asked for.
class SceneryEditFileWindows : public IFileCommandWindows
{
public:
    SceneryEditFileWindows() { m_before = FileCommandWindows_Install(this); }
    ~SceneryEditFileWindows() override { FileCommandWindows_Install(m_before); }
    SceneryEditFileWindows(const SceneryEditFileWindows &) = delete;
    SceneryEditFileWindows &operator=(const SceneryEditFileWindows &) = delete;
    void pictureShow(const QString &) override {}
    void archiveShow(const QString &) override {}
    void propertiesShow(const QString &path, QWidget *owner) override
    {
        shown.append(path);
        owners.append(owner);
    }
    bool soundPlay(const QString &, bool) override { return false; }
    bool documentOpen(const QString &) override { return false; }
    QStringList shown;
    QList<QWidget *> owners;

private:
    IFileCommandWindows *m_before = nullptr;
};

TEST_F(SceneryEditingTest, InfoShowsThePropertiesOfTheLibraryFile)
{
    SceneryEditFileWindows files;
    write(areas(2));
    open();
    window->tabstripScenery->setCurrentIndex(1);
    QTest::mouseClick(window->cmdSceneryFileProperties, Qt::LeftButton);
    ASSERT_EQ(files.shown.size(), 1);
    EXPECT_EQ(files.shown.first().toLower(), fx.sceneryCfgPath().toLower());
    EXPECT_EQ(files.owners.first(), window.data());
}

TEST_F(SceneryEditingTest, TheReportButtonAndTheValidateCommandShowTheAreasReport)
{
    write(areas(2), false);
    open();
    select({"Area 1"});
    QStringList shown;
    ProcessResults_Install([&](const QString &title, const QList<QStringList> &, bool, bool, bool, const QString &,
                               const QStringList &) {
        shown.append(title);
        return false;
    });
    QTest::mouseClick(window->cmdScenery_ViewReport, Qt::LeftButton);
    ProcessResults_Install(nullptr);
    EXPECT_EQ(shown, QStringList{"Scenery Area Configuration Report for 'Area 1'"});

    presenter().boolPositionToReportTab = true;
    select({"Area 2"});
    EXPECT_EQ(window->tabstripScenery->currentIndex(), 2);
    EXPECT_TRUE(window->frameReport->isVisible());
    window->tabstripScenery->setCurrentIndex(0);
    select({"Area 1"});
    EXPECT_EQ(window->tabstripScenery->currentIndex(), 0);
}

} // namespace tarvo_test_SceneryEditing
