// The Edit Scenery window's checks and add-on commands on the real add-on
// database: the validation summary of several areas, recording areas as
// add-ons, and the pictures of the add-ons behind the areas.
#include "SceneryEditTestSupport.h"

#include "fixtures/PictureFixture.h"
#include "support/ChildProcess.h"
#include "support/RecordingStatusService.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonImportMgr.h"
#include "common/modFileSelect.h"
#include "common/modRunners.h"
#include "database/AddonContentFlags.h"
#include "database/engine/CDbRecordset.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Environment.h"
#include "database/modAddonDatabase_Supplied.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "database/modAddonPictures.h"
#include "pictures/CAddonPictureManager.h"
#include "pictures/FreeImageIO.h"
#include "platform/Drives.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "ui/modImages.h"
#include "ui/modOpenWindows.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>

#include <sys/resource.h>

namespace tarvo_test_SceneryAddons {

// Notes the "Primary" text whenever the progress moves, to see what the
// status bar said while the run went on.
class SceneryAddonsStatus : public RecordingStatusService
{
public:
    explicit SceneryAddonsStatus(QStatusBar *bar) : m_bar(bar) {}
    void progressValue(qint64 value, const QString &ownerKey) override
    {
        // The base class records the value first, then the bar's text is read at that same moment.
        // Reading it after the command would be too late, since the "Primary" text is empty again
        // by the time a validation has ended.
        RecordingStatusService::progressValue(value, ownerKey);
        textsDuringProgress.append(StatusBar_Panel(m_bar, QStringLiteral("Primary"))->text());
    }
    QStringList textsDuringProgress;

private:
    // Borrowed, not deleted here, and read on each progress call, so the bar has to outlive this
    // service.
    QStatusBar *m_bar;
};

// Fixture for the tests below. It replaces the outside world with hooks: summary reports land in
// the reports list instead of a window, and a bare widget stands in the list of open windows so
// that a test can see which change level a command left for other windows. The static helpers open
// and close the database themselves, so what they return comes from the stored tables and not from
// the window under test.
class SceneryAddonsTest : public SceneryEditTest
{
protected:
    // One call of the report hook, kept for later checks. The sections and headers run in
    // parallel: in the validation tests index 0 holds the areas that passed and index 1 those that
    // may contain errors.
    struct Report {
        QString title;
        QList<QStringList> sections;
        QStringList headers;
        QString firstTab;
        bool checkBox = false;
    };

    void SetUp() override
    {
        // The base has to run first, because the lines below use the folders it prepares through
        // fx.
        SceneryEditTest::SetUp();
        // The database layer itself answers whether an area is recorded.
        SceneryDatabase_Install(nullptr);
        ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.programFolder()));
        // The pause hook gets an empty body, so database code that calls it goes on at once and a
        // failing open costs the tests no waiting time. The environment is shared state, which is
        // why TearDown ends with its reset.
        AddonDatabase_Environment().pause = [](int) {};
        ASSERT_TRUE(Addon_Database_Supplied_Install());
        for (const QString &folder : {TempFolder, TempFolder_IFO, AddonsFolder, ImagesFolder})
            ASSERT_TRUE(WinePrefixFixture::makeFolder(folder));
        // A fixed answer keeps the result independent of what runs on the machine that executes
        // the tests.
        FlightSimulator_RunningProbe_Set([] { return false; });
        // The lambda holds this, so TearDown has to take it out before the fixture object goes. It
        // returns at once, where a real report window would wait for the user.
        ProcessResults_Install([this](const QString &title, const QList<QStringList> &messages, bool, bool,
                                      bool showCheckBox, const QString &firstTab, const QStringList &categories) {
            reports.append(Report{title, messages, categories, firstTab, showCheckBox});
            return false;
        });
        // The widget needs a Tag property from the start: level() reads it, and an empty text
        // there means that no command has announced a change yet.
        other.setObjectName(QStringLiteral("frmOther"));
        other.setProperty("Tag", QString());
        OpenWindows_Add(&other);
    }

    void TearDown() override
    {
        // The list of open windows holds the address of a member, so the widget has to leave it
        // before the fixture is destroyed. The two hooks go for the same reason: nothing may call
        // into this fixture once the test is over.
        OpenWindows_Remove(&other);
        ProcessResults_Install(nullptr);
        FlightSimulator_RunningProbe_Set(nullptr);
        QApplication::clipboard()->clear();
        SceneryEditTest::TearDown();
        AddonDatabase_Environment_Reset();
    }

    QString sceneryFolder(int area) const
    {
        // The trailing backslash belongs to the result, because sceneryFile appends the file name
        // directly. Area 2 gives the simulator folder followed by "Addon Scenery\Area 2\Scenery\".
        return fx.simulatorFolder() + QStringLiteral("Addon Scenery\\Area %1\\Scenery\\").arg(area);
    }
    // One scenery file in the area's Scenery folder.
    void sceneryFile(int area, const QString &name = QStringLiteral("area.bgl"))
    {
        // A failed ASSERT leaves this helper but not the test that called it. The test is marked
        // as failed and still runs on without its file.
        ASSERT_TRUE(WinePrefixFixture::writeFile(sceneryFolder(area) + name, "BGL"));
    }

    // Records the area's scenery file as the file of a new add-on, as an
    // earlier installation would have; returns the add-on's key.
    static qint32 record(const QString &addonName, const QString &folder, const QString &file = QStringLiteral("area.bgl"))
    {
        // The add-on is built in two steps: a row in the master table, which yields the key, and
        // then one file item stored under that key. The checks are EXPECT and not ASSERT because
        // ASSERT needs a function that returns void.
        CDbDatabasePtr db;
        EXPECT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr rs;
        EXPECT_TRUE(AddonMaster_Table_Open(db, rs));
        const qint32 key = AddonMaster_Record_Add(db, rs, addonName, QStringLiteral("About"), 1, AddonContentFlags{},
                                                  QStringLiteral("Ann"), 0, QStringLiteral("src.zip"), 10, 1, 1);
        // The recordset is released before its database is closed, and the database is closed
        // before AddonItem_Database_Add runs.
        rs.reset();
        Addon_Database_Close(db);
        CAddon_Item item;
        // The three names are set alike, and so are the three folders below: the file counts as
        // lying where it was installed and where it was meant to go. The folder has to be the
        // area's own Scenery folder for the area to be found as recorded.
        item.sName = item.sName_Installation = item.sName_PreferredInstallation = file;
        item.sFolder_Current = item.sFolder_Installation = item.sFolder_PreferredInstallation = folder;
        qint32 fileKey = 0;
        EXPECT_TRUE(AddonItem_Database_Add(key, item, false, false, fileKey));
        return key;
    }

    // Gives the add-on a primary picture of the given size.
    void pictureFor(qint32 addon, int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        // The add-on's key is part of the file name, so pictures made for several add-ons in one
        // test do not overwrite one another in the program folder.
        const QString file = fx.programFolder() + QStringLiteral("Shot %1.jpg").arg(addon);
        ASSERT_TRUE(FreeImage_File_Write(picture, file));
        CAddonPictureManager pictures;
        pictures.Initialize(nullptr, nullptr, nullptr, addon, 6);
        ASSERT_TRUE(pictures.Picture_Addon_Set_DirectFromFile(file));
    }

    // The picture rows of an add-on: its file keys, primary ones marked "*".
    static QStringList pictureRows(qint32 addon)
    {
        CDbDatabasePtr db;
        EXPECT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr rs;
        EXPECT_TRUE(AddonDetailsPicture_Table_Open(db, rs));
        QList<qint32> keys, categories;
        QList<bool> primary;
        QStringList rows;
        // If no records are found the list stays empty, which is what the tests for a cleared
        // picture rely on. A primary picture with key 12 gives "12*" and another one gives "12",
        // so comparing two results shows both a changed key and a changed primary mark.
        if (AddonDetailsPicture_Records_Get(addon, keys, categories, primary, rs))
            for (qsizetype i = 0; i < keys.size(); ++i)
                rows << QString::number(keys.at(i)) + (primary.value(i) ? QStringLiteral("*") : QString());
        rs.reset();
        Addon_Database_Close(db);
        return rows;
    }

    // The names of the recorded add-ons, in key order.
    static QStringList addonNames()
    {
        QStringList names;
        CDbDatabasePtr db;
        // A database that cannot be opened gives one odd entry and not an empty list. Otherwise a
        // test that expects no add-ons would pass for the wrong reason.
        if (!Addon_Database_Open(db))
            return {QStringLiteral("<no database>")};
        CDbRecordsetPtr rs;
        if (Addon_Database_Table_OpenAs(db, QStringLiteral("Addon_Master"), dbOpenDynaset, rs)) {
            for (; !rs->Eof(); rs->MoveNext())
                names << rs->Field(QStringLiteral("Addon_Name")).toString();
            Addon_Database_Recordset_Close(rs);
        }
        Addon_Database_Close(db);
        return names;
    }

    bool recorded(const QString &title) const
    {
        // The area is looked up by title among the areas the window has loaded, and the first
        // match decides. False therefore has two meanings: the area is not recorded, or the window
        // has no area with that title.
        for (const CSceneryCfgItemPtr &area : *presenter().CSceneryMgr->CSceneryCfgMgr->colSceneryItems())
            if (area->sTitle == title) {
                QStringList keys;
                return presenter().CSceneryMgr->SceneryItem_IsInDatabase(*area, keys);
            }
        return false;
    }

    QStringList selectedKeys() const
    {
        // The keys come back as text, in the form QString::number gives for an area's lngKey, and
        // can be handed straight to the presenter's commands.
        QStringList keys;
        manager().Items_Selected_Get(keys);
        return keys;
    }

    // Runs a command of the list's menu on the selection.
    void menu(const QString &caption)
    {
        // The choice has to be arranged before the key is pressed, because F4 opens the menu and
        // the answer must already be waiting for it. Draining afterwards lets the command's queued
        // work finish before the test looks at results.
        answerPopups(caption);
        QTest::keyClick(list().reportView(), Qt::Key_F4);
        drain();
    }

    // Empty until a command announces a change. In these tests an import leaves "10" and a changed
    // or cleared picture leaves "70".
    QString level() const { return other.property("Tag").toString(); }

    // Grows by one entry for each report shown and is not emptied between the commands of a test,
    // so an unchanged size proves that a later command showed nothing.
    QList<Report> reports;
    QWidget other;
};

// --- Validation summary ------------------------------------------------------------------------------------

TEST_F(SceneryAddonsTest, ValidatingSeveralAreasEndsWithTheSummaryOpenedOnTheErrors)
{
    QList<SceneryEditArea> library = areas(3);
    // The areas count from 1 and the list from 0, so index 2 is Area 3. Being inactive is what
    // puts it in the second section of the report.
    library[2].active = false; // Area 3
    write(library);
    for (int area : {1, 2, 3})
        sceneryFile(area);
    open();
    SceneryAddonsStatus status(bar);
    select({"Area 1", "Area 2", "Area 3"});
    const int tab = window->tabstripScenery->currentIndex();

    // The answer to the question that comes before a command runs on several areas.
    boxes.plan(vbYes);
    menu("&Validate");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].title, "Validation Summary Report for 3 Scenery Areas");
    EXPECT_EQ(reports[0].headers, QStringList({"Passed Validation", "May Contain Errors"}));
    ASSERT_EQ(reports[0].sections.size(), 2);
    // Compared as sets, so the test does not depend on the order in which the two passing areas
    // were checked.
    EXPECT_EQ(QSet<QString>(reports[0].sections[0].begin(), reports[0].sections[0].end()),
              QSet<QString>({"Area 1", "Area 2"}));
    EXPECT_EQ(reports[0].sections[1], QStringList{"Area 3"});
    EXPECT_EQ(reports[0].firstTab, "May Contain Errors");
    EXPECT_FALSE(reports[0].checkBox);
    // One run covers the whole selection: it starts once, has 3 as its maximum, ends on the value
    // 3 and stops once. Three separate runs would show three starts.
    EXPECT_EQ(status.starts, 1);
    EXPECT_EQ(status.run.maximum(), 3);
    EXPECT_EQ(status.values.last(), 3);
    EXPECT_EQ(status.textsDuringProgress.value(0), "Validating 3 scenery areas...");
    EXPECT_EQ(status.stops, 1);
    EXPECT_EQ(primary(), QString());

    // The next single selection keeps the tab the user had.
    select({"Area 1"});
    EXPECT_EQ(window->tabstripScenery->currentIndex(), tab);

    // Without the report flag only the first key is checked, and nothing is shown.
    select({"Area 1", "Area 2", "Area 3"});
    const QStringList keys = selectedKeys();
    ASSERT_EQ(keys.size(), 3);
    // The counter is set back so that the 0 checked below speaks for this call alone. The reports
    // are not emptied, so their number has to stay at 1.
    status.starts = 0;
    presenter().Scenery_Validate(keys, false);
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(status.starts, 0);
    EXPECT_EQ(presenter().mCSceneryCfgItem->lngKey, 0);
    const CSceneryCfgItemPtr first = presenter().CSceneryMgr->CSceneryCfgMgr->colSceneryItems()->Item(keys.first());
    ASSERT_TRUE(first);
    // The test does not assume which area the first key belongs to. An enabled area has to end
    // with code 0, and the disabled Area 3 with code 4.
    EXPECT_EQ(presenter().CSceneryMgr->CSceneryCfgMgr->enumErrorCode, first->boolEnabled ? 0 : 4);
}

TEST_F(SceneryAddonsTest, RemoteAreasPassAndAnAreaWithoutTitleIsListedByItsFolder)
{
    // Three special cases in one file. "Far Away" is inactive and lies on a server, yet has to
    // pass, unlike the inactive local area of the test above. The second area has no title, so its
    // Local path stands for it in the report. The third has a Scenery folder with nothing in it
    // and lands among the errors.
    QByteArray text = "[General]\r\nTitle=FSX World Scenery\r\n"
                      "\r\n[Area.001]\r\nTitle=Far Away\r\nRemote=\\\\server\\scenery\r\nLayer=1\r\nActive=FALSE\r\n"
                      "\r\n[Area.002]\r\nTitle=\r\nLocal=Addon Scenery\\No Title\r\nLayer=2\r\nActive=TRUE\r\n"
                      "\r\n[Area.003]\r\nTitle=Empty Scenery\r\nLocal=Addon Scenery\\Empty\r\nLayer=3\r\nActive=TRUE\r\n";
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.sceneryCfgPath(), text));
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.simulatorFolder() + "Addon Scenery\\No Title\\Scenery\\a.bgl", "BGL"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.simulatorFolder() + "Addon Scenery\\Empty\\Scenery\\"));
    open();
    // The rows are chosen by number because one of the areas has no title to select it by. The
    // click handler is then called directly so that the window takes up the new selection.
    list().setSelectedRows({0, 1, 2});
    manager().mlvwScenery_Click();
    drain();
    boxes.plan(vbYes);
    menu("&Validate");
    ASSERT_EQ(reports.size(), 1);
    ASSERT_EQ(reports[0].sections.size(), 2);
    EXPECT_EQ(QSet<QString>(reports[0].sections[0].begin(), reports[0].sections[0].end()),
              QSet<QString>({"Far Away", "Addon Scenery\\No Title"}));
    EXPECT_EQ(reports[0].sections[1], QStringList{"Empty Scenery"});
}

TEST_F(SceneryAddonsTest, ValidatingOneAreaWhoseFolderIsMissingOpensItsReport)
{
    write(areas(2));
    ASSERT_TRUE(QDir(WinePrefixFixture::hostPath(fx.simulatorFolder() + "Addon Scenery\\Area 1")).removeRecursively());
    // Folder lookups are cached, so the cache has to be dropped after the folder was removed
    // behind its back. Otherwise the area could still look present when it is validated.
    Drives_Cache_Invalidate(WinePrefixFixture::hostPath(fx.simulatorFolder() + "Addon Scenery"));
    open();
    select({"Area 1"});
    // Starting on tab 0 makes the jump to tab 2 visible. A single area is reported on its own tab
    // and in red, not through the summary hook, so the reports list stays empty.
    window->tabstripScenery->setCurrentIndex(0);
    menu("&Validate");
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(window->tabstripScenery->currentIndex(), 2);
    EXPECT_EQ(window->tabstripScenery->tabTextColor(2), QColor(255, 0, 0));
    EXPECT_EQ(primary(), "This scenery area may have a configuration problem. View the Report for details.");
    EXPECT_EQ(window->txtSceneryLocation->palette().color(QPalette::Text), QColor(255, 0, 0));
}

// An area folder that cannot be listed: it may contain errors, and the
// import finds nothing in it to record.
TEST_F(SceneryAddonsTest, AnUnreadableAreaFolderMayContainErrorsAndGivesNothingToImport)
{
    write(areas(2));
    sceneryFile(1);
    sceneryFile(2);
    open();
    select({"Area 1", "Area 2"});
    const QStringList keys = selectedKeys();
    // From here on the name open means these permission flags and no longer the fixture's method,
    // which is why the window was opened further up. The flags let other users list and pass
    // through the folders, while writing stays with the owner.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                      QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(fx.rootHostPath(), open);
    // The child process runs as another user, who has to get through each folder on the way to
    // Area 2. Without this, Area 2 could fail as well and the test would not show that Area 1
    // alone is the cause.
    QDirIterator it(fx.rootHostPath(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::setPermissions(it.next(), open);
    const QString locked = WinePrefixFixture::hostPath(fx.simulatorFolder() + "Addon Scenery\\Area 1");
    ASSERT_TRUE(QFile::setPermissions(locked, {}));

    ChildProcessLimits nobody;
    // A superuser is not held back by permission bits, so the locked folder would still be
    // readable if the tests ran as root. Running the check as an unprivileged user makes the lock
    // count.
    nobody.asNobody = true;
    const int result = ChildProcess_Run(nobody, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            top->hide();
        Drives_Cache_Invalidate(fx.rootHostPath());
        // A failed EXPECT inside the child would not reach the parent's test result, so the
        // outcome travels as the exit code. Bit 1 stands for a wrong validation report and bit 2
        // for a wrong import search: 3 means both went wrong, 0 neither.
        int failed = 0;
        presenter().Scenery_Validate(keys, true);
        // value() gives an empty list when a section does not exist, so a report with too few
        // sections sets the bit and does not crash the child.
        if (reports.size() != 1 || reports[0].sections.value(1) != QStringList{"Area 1"} ||
            reports[0].sections.value(0) != QStringList{"Area 2"})
            failed |= 1;
        CSceneryMgr unreadable;
        for (const CSceneryCfgItemPtr &area : *presenter().CSceneryMgr->CSceneryCfgMgr->colSceneryItems())
            if (area->sTitle == "Area 1") {
                qint32 key = 0;
                // The area is cloned into a second manager, so the search works on that one area
                // and the window's own object keeps its place and key.
                unreadable.CSceneryCfgMgr->SceneryItem_Add(area->Clone(), false, key);
            }
        CAddonImportMgr importer;
        importer.boolImportAllFoldersAndFiles = true;
        importer.boolDoNotImportPreviouslyImportedAddons = false;
        bool aborted = false;
        importer.Addons_Import_GatherAddons_GetScenery(unreadable, aborted, true);
        if (aborted || !importer.CAddons_ItemGroups() || importer.CAddons_ItemGroups()->colAddonItemGroups.Count() != 0)
            failed |= 2;
        return failed;
    });
    // The permissions come back before the result is checked, so that the folder can be removed
    // again when the fixture is taken down.
    QFile::setPermissions(locked, open);
    EXPECT_EQ(result, 0);
}

// --- Import ------------------------------------------------------------------------------------------------

TEST_F(SceneryAddonsTest, ImportRecordsOnlyTheAreasTheDatabaseLacksAndTheAreasKeepTheirKeys)
{
    write(areas(4));
    for (int area : {1, 2, 3, 4})
        sceneryFile(area);
    // Area 1 is recorded from the start, so the number of add-ons can be followed through the
    // test: 1 at first, still 1 after Area 1 is refused, 2 after Area 2, and 4 after the last
    // selection, where Areas 3 and 4 are new.
    record("Area One Pack", sceneryFolder(1));
    open();

    // One recorded area: nothing to do.
    select({"Area 1"});
    menu("&Import Addon(s)");
    EXPECT_EQ(primary(), "The scenery is already in " + ProgramTitle_Get(0) + "'s database.");
    EXPECT_EQ(addonNames().size(), 1);
    EXPECT_EQ(level(), QString());

    // One area outside the database.
    select({"Area 2"});
    menu("&Import Addon(s)");
    EXPECT_EQ(primary(), "The scenery was imported.");
    EXPECT_EQ(addonNames().size(), 2);
    EXPECT_TRUE(recorded("Area 2"));
    EXPECT_EQ(level(), "10");
    EXPECT_TRUE(boxes.calls().isEmpty());
    // The level is emptied so that the "10" checked after the next import must come from that
    // import and not from this one.
    other.setProperty("Tag", QString());
    boxes.clear();

    // Three areas, one of them recorded: two more add-ons, one per area.
    select({"Area 1", "Area 3", "Area 4"});
    const QStringList keys = selectedKeys();
    // Shared pointers to the areas are kept, so the comparison after the import is one of
    // identity. A reload that built equal but new objects would fail it.
    QList<CSceneryCfgItemPtr> before;
    for (const QString &key : keys)
        before << presenter().CSceneryMgr->CSceneryCfgMgr->colSceneryItems()->Item(key);
    boxes.plan(vbYes); // the question for several areas
    menu("&Import Addon(s)");
    EXPECT_EQ(primary(), "The scenery were imported.");
    EXPECT_EQ(addonNames().size(), 4);
    EXPECT_TRUE(recorded("Area 3"));
    EXPECT_TRUE(recorded("Area 4"));
    EXPECT_EQ(level(), "10");
    // The window's areas are the same objects under the same keys.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const CSceneryCfgItemPtr area = presenter().CSceneryMgr->CSceneryCfgMgr->colSceneryItems()->Item(keys[i]);
        EXPECT_EQ(area, before[i]);
        EXPECT_EQ(QString::number(area->lngKey), keys[i]);
    }
    // Deleting an imported area removes that very area.
    select({"Area 3"});
    boxes.plan(vbYes);
    presenter().Scenery_DeleteArea();
    drain();
    QStringList titles;
    for (int row = 0; row < list().count(); ++row)
        titles << list().item(row)->text();
    EXPECT_FALSE(titles.contains("Area 3"));
    EXPECT_EQ(titles.size(), 3);
}

TEST_F(SceneryAddonsTest, AnAbortedSearchOrARunThatRecordsNothingSaysNothing)
{
    write(areas(3));
    for (int area : {1, 2, 3})
        sceneryFile(area);
    open();
    select({"Area 1", "Area 2"});
    const QStringList keys = selectedKeys();

    // The user stops the search at its first area.
    QTimer::singleShot(0, [] { AbortRequested = true; });
    boxes.plan(vbYes);
    presenter().Scenery_Import(keys);
    drain();
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.calls().first().title, "Confirm Abort");
    EXPECT_TRUE(addonNames().isEmpty());
    EXPECT_EQ(primary(), QString());
    EXPECT_EQ(level(), QString());

    // A full disk: every group fails, nothing is said to be imported.
    boxes.clear();
    // More answers than one are planned because several messages may appear while the groups fail,
    // and each needs its answer for the run to go on.
    boxes.plan({vbCancel, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel});
    const int child = ChildProcess_Run({qint64(1) << 30, false}, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            top->hide();
        // A file size limit of one byte makes writes fail as they would on a full disk. It holds
        // for the whole process, and an ordinary user cannot raise the hard limit again, so it is
        // set in the child and leaves the other tests alone.
        const rlimit full{1, 1};
        setrlimit(RLIMIT_FSIZE, &full);
        presenter().Scenery_Import(keys);
        drain();
        // Bit 1 is set if the status bar claims an import, bit 2 if other windows were told of a
        // change. The parent expects 0 and then looks into the database itself.
        return (primary().contains("imported") ? 1 : 0) | (level().isEmpty() ? 0 : 2);
    });
    EXPECT_EQ(child, 0);
    EXPECT_TRUE(addonNames().isEmpty());
    EXPECT_FALSE(recorded("Area 1"));
}

TEST_F(SceneryAddonsTest, ADamagedDatabaseFailsTheImportWithItsMessageAndKeepsTheFile)
{
    write(areas(2));
    sceneryFile(1);
    sceneryFile(2);
    open();
    select({"Area 1"});
    // The file is overwritten after the window has opened and the area is selected, so the import
    // is the step that meets the damage.
    ASSERT_TRUE(WinePrefixFixture::writeFile(DatabasePath, "this is not a database"));
    boxes.plan({vbCancel, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel});
    presenter().Scenery_Import(selectedKeys());
    drain();
    // The database's own report of the failed open, once.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().title, "Addon Database Error");
    EXPECT_EQ(boxes.last().prompt, "Could not open the addon database.");
    EXPECT_NE(primary(), "The scenery was imported.");
    EXPECT_EQ(level(), QString());
    // The bytes have to be the same as before: a failed open must not replace the user's file with
    // a fresh database.
    EXPECT_EQ(WinePrefixFixture::readFile(DatabasePath), QByteArray("this is not a database"));
}

TEST_F(SceneryAddonsTest, WorkWithImportsOnYesAndOpensTheAddonsOfBothAreas)
{
    write(areas(2));
    sceneryFile(1);
    sceneryFile(2);
    const qint32 one = record("Area One Pack", sceneryFolder(1));
    QStringList opened;
    // The factory notes the request and returns no window, which is enough to count how often one
    // was asked for. It refers to a local variable, so it has to be unregistered before the test
    // ends.
    Forms_Factory_Register(QStringLiteral("frmAddons_WorkWith"), [&opened]() -> CFormBase * {
        opened << QStringLiteral("opened");
        return nullptr;
    });
    open();
    select({"Area 1", "Area 2"});

    // The first answer accepts the command for two areas, the second declines the import. Nothing
    // may be opened or recorded after that, even though Area 1 already has its add-on.
    boxes.plan({vbYes, vbNo});
    menu("Wor&k With Addon(s)");
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.calls().first().title, "Confirm Group Action");
    EXPECT_EQ(boxes.last().title, "Import Addons?");
    EXPECT_TRUE(boxes.last().prompt.startsWith("The scenery must first be imported into " + ProgramTitle_Get(0) +
                                                "'s database."));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(addonNames().size(), 1);

    boxes.clear();
    boxes.plan(vbYes);
    // The call goes straight to the presenter, past the menu's question about several areas, so
    // the single Yes answers the import question. One window has to open for both areas together.
    presenter().Scenery_WorkWith(selectedKeys());
    drain();
    EXPECT_TRUE(recorded("Area 2"));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_GT(one, 0);
    Forms_Factory_Register(QStringLiteral("frmAddons_WorkWith"), nullptr);
}

// --- Pictures ----------------------------------------------------------------------------------------------

TEST_F(SceneryAddonsTest, TheSelectedAreasAddonPictureIsShownAndTheWindowLaidOutAroundIt)
{
    write(areas(2));
    sceneryFile(1);
    sceneryFile(2);
    const qint32 addon = record("Lakes", sceneryFolder(1));
    pictureFor(addon, 400, 100);
    open();
    select({"Area 2"});
    EXPECT_TRUE(Control_Picture_Get(window->imageScenery).isNull());
    // Area 2 has no add-on and so no picture. Its box size is the baseline that shows the layout
    // really changes for Area 1.
    const QSize without = window->imageScenery->size();

    select({"Area 1"});
    EXPECT_FALSE(Control_Picture_Get(window->imageScenery).isNull());
    EXPECT_EQ(presenter().CAddonPictureManager->lngWidth, 400);
    // A wide picture makes a wide, low picture box (at most twice as wide as high).
    const QSize with = window->imageScenery->size();
    // Whole-number arithmetic: a box 100 high has to be wider than 150. The picture itself is 400
    // x 100, four times as wide as high, so a box that ignored its shape would not pass.
    EXPECT_GT(with.width(), 3 * with.height() / 2);
    EXPECT_NE(with, without);

    select({"Area 1", "Area 2"});
    EXPECT_TRUE(Control_Picture_Get(window->imageScenery).isNull());
}

// A picture chosen by double click or F8 is shown as the menu's command shows
// it: the window is laid out around its shape at once.
TEST_F(SceneryAddonsTest, APictureChosenByDoubleClickOrF8IsLaidOutAtOnce)
{
    write(areas(2));
    sceneryFile(1);
    sceneryFile(2);
    const qint32 one = record("Lakes", sceneryFolder(1));
    const qint32 two = record("Hills", sceneryFolder(2));
    QImage wide(600, 100, QImage::Format_RGB32);
    wide.fill(Qt::darkBlue);
    const QString folder = fx.programFolder() + QStringLiteral("Shots\\");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(folder));
    ASSERT_TRUE(FreeImage_File_Write(wide, folder + QStringLiteral("wide.jpg")));
    // The hook takes the place of the file dialog and returns the same file each time. It refers
    // to local variables and is therefore removed at the end of the test.
    FileSystemPicker_Install([&](const FileSystemPickerOptions &) {
        FileSystemPickerResult result;
        result.mboolExitTypeCancel = false;
        result.folder = folder;
        result.files = {QStringLiteral("wide.jpg")};
        result.picture = wide;
        return result;
    });
    open();

    // Each way of choosing gets its own area and add-on. Both start without a picture, so the
    // second pass cannot succeed on what the first one left behind.
    const struct {
        const char *title;
        qint32 addon;
        std::function<void()> choose;
    } ways[] = {
        {"Area 1", one, [&] { emit list().dblClick(); }},
        {"Area 2", two,
         [&] {
             // The window has to be active and the list focused before F8 is sent, because the
             // test stands for a user pressing the key in the list.
             window->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(window));
             list().reportView()->setFocus();
             QTest::keyClick(list().reportView(), Qt::Key_F8);
         }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.title);
        select({QString::fromLatin1(way.title)});
        ASSERT_TRUE(Control_Picture_Get(window->imageScenery).isNull());
        way.choose();
        drain();
        ASSERT_EQ(pictureRows(way.addon).size(), 1);
        EXPECT_EQ(presenter().CAddonPictureManager->lngWidth, 600);
        const QSize box = window->imageScenery->size();
        EXPECT_GT(box.width(), 3 * box.height() / 2) << box.width() << "x" << box.height();
    }
    FileSystemPicker_Install(nullptr);
}

// A picture file chosen with F8 is read whole before it replaces the add-on's
// picture: a cut or oversized file leaves the picture, its rows and the
// add-on's folder as they were, and the user is told why.
TEST_F(SceneryAddonsTest, AChosenPictureThatCannotBeReadWholeLeavesTheOldOne)
{
    write(areas(1));
    sceneryFile(1);
    const qint32 addon = record("Lakes", sceneryFolder(1));
    pictureFor(addon, 400, 100);
    const QStringList rowsBefore = pictureRows(addon);
    ASSERT_EQ(rowsBefore.size(), 1);
    const QString folder = fx.programFolder() + QStringLiteral("Shots\\");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(folder));
    QImage good(300, 200, QImage::Format_RGB32);
    good.fill(Qt::darkRed);
    ASSERT_TRUE(FreeImage_File_Write(good, folder + QStringLiteral("good.jpg")));
    const QByteArray whole = WinePrefixFixture::readFile(folder + QStringLiteral("good.jpg"));
    const struct {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } files[] = {
        {"cut.jpg", whole.left(whole.size() / 2), "'cut.jpg' is damaged: it ends before its picture data."},
        {"bomb.jpg", PictureFixture_JpegClaiming(16000, 16000),
         "'bomb.jpg' is too large to read: 16000 x 16000"},
    };
    // The hook refers to this variable, so setting it changes what the picker returns next without
    // installing the hook again.
    QString chosen;
    FileSystemPicker_Install([&](const FileSystemPickerOptions &) {
        FileSystemPickerResult result;
        result.mboolExitTypeCancel = false;
        result.folder = folder;
        result.files = {chosen};
        // The picker's preview of a cut file is a picture too.
        result.picture = good;
        return result;
    });
    open();
    select({"Area 1"});
    ASSERT_EQ(presenter().CAddonPictureManager->lngWidth, 400);
    // The state before the attempts: the shown image here and the add-on's files below, next to
    // the rows read earlier. Together they would reveal a replacement that was begun and then
    // broken off.
    const QImage shownBefore = Control_Picture_Get(window->imageScenery).toImage();
    const QString addonFolder = presenter().CAddonPictureManager->customFolder();
    const QStringList addonFiles = QDir(WinePrefixFixture::hostPath(addonFolder)).entryList(QDir::Files);

    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        chosen = QString::fromLatin1(file.name);
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + chosen, file.bytes));
        boxes.clear();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        list().reportView()->setFocus();
        QTest::keyClick(list().reportView(), Qt::Key_F8);
        drain();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Addon Picture Error");
        EXPECT_TRUE(boxes.last().prompt.startsWith(QString::fromLatin1(file.reason)))
            << boxes.last().prompt.toStdString();
        EXPECT_TRUE(boxes.last().prompt.endsWith("The picture was not changed."))
            << boxes.last().prompt.toStdString();
        EXPECT_NE(primary(), "Picture was changed.");
        EXPECT_EQ(pictureRows(addon), rowsBefore);
        EXPECT_EQ(QDir(WinePrefixFixture::hostPath(addonFolder)).entryList(QDir::Files), addonFiles);
        EXPECT_EQ(Control_Picture_Get(window->imageScenery).toImage(), shownBefore);
        EXPECT_NE(level(), "70");
    }

    // The whole file replaces it.
    chosen = QStringLiteral("good.jpg");
    boxes.clear();
    QTest::keyClick(list().reportView(), Qt::Key_F8);
    drain();
    EXPECT_EQ(boxes.count(), 0);
    // The width goes from 400 to 300, so the new file is what the picture store now holds. This
    // also shows that the refusals above came from the files and not from the way they were
    // chosen.
    EXPECT_EQ(presenter().CAddonPictureManager->lngWidth, 300);
    EXPECT_NE(pictureRows(addon), rowsBefore);
    FileSystemPicker_Install(nullptr);
}

TEST_F(SceneryAddonsTest, AClipboardPictureBecomesThePrimaryPictureOfTheAreasAddon)
{
    write(areas(2));
    sceneryFile(1);
    sceneryFile(2);
    const qint32 addon = record("Lakes", sceneryFolder(1));
    open();
    select({"Area 1"});

    // Nothing on the clipboard: the picture store's notice, nothing recorded.
    QApplication::clipboard()->clear();
    menu("Paste Scenery Picture from Clipboard");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "There is no picture in the Windows Clipboard.");
    EXPECT_TRUE(pictureRows(addon).isEmpty());

    QImage clip(120, 90, QImage::Format_RGB32);
    clip.fill(Qt::cyan);
    QApplication::clipboard()->setImage(clip);
    boxes.clear();
    menu("Paste Scenery Picture from Clipboard");
    EXPECT_TRUE(boxes.calls().isEmpty());
    ASSERT_EQ(pictureRows(addon).size(), 1);
    // The star is the primary mark added by pictureRows.
    EXPECT_TRUE(pictureRows(addon).first().endsWith("*"));
    EXPECT_FALSE(Control_Picture_Get(window->imageScenery).isNull());
    EXPECT_EQ(level(), "70");

    // The picture cannot be written: the store's reason under "Addon Picture Error".
    ASSERT_TRUE(QDir(WinePrefixFixture::hostPath(TempFolder_IFO)).removeRecursively());
    // A file now has the name of the folder. The last character, the closing backslash, is cut off
    // to get that name, and as long as the file is there the folder cannot be created again.
    ASSERT_TRUE(WinePrefixFixture::writeFile(TempFolder_IFO.chopped(1), "not a folder"));
    boxes.clear();
    boxes.plan({vbYes, vbOK});
    menu("Paste Scenery Picture from Clipboard");
    ASSERT_FALSE(boxes.calls().isEmpty());
    EXPECT_EQ(boxes.last().title, "Addon Picture Error");
    EXPECT_TRUE(boxes.last().prompt.startsWith("Could not create '")) << boxes.last().prompt.toStdString();
    // The row from the first paste is still there: the failed one neither removed it nor added a
    // second.
    EXPECT_EQ(pictureRows(addon).size(), 1);
}

TEST_F(SceneryAddonsTest, APictureForAnAreaOutsideTheDatabaseOffersTheImportFirst)
{
    write(areas(2));
    sceneryFile(1);
    sceneryFile(2);
    open();
    select({"Area 2"});
    QImage clip(64, 48, QImage::Format_RGB32);
    clip.fill(Qt::yellow);
    QApplication::clipboard()->setImage(clip);

    boxes.plan(vbNo);
    // The first flag picks the source: true takes the clipboard picture, while the call with false
    // further down goes to the file picker. Declining the import makes the call return false and
    // leaves the database empty.
    EXPECT_FALSE(presenter().Scenery_Picture_Set(selectedKeys(), true, true));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Import Addon?");
    EXPECT_TRUE(boxes.last().prompt.startsWith("The scenery must first be imported"));
    EXPECT_TRUE(boxes.last().prompt.endsWith("Would you like to import it now?"));
    EXPECT_TRUE(addonNames().isEmpty());

    boxes.clear();
    boxes.plan(vbYes);
    EXPECT_TRUE(presenter().Scenery_Picture_Set(selectedKeys(), true, true));
    EXPECT_EQ(boxes.count(), 1);
    ASSERT_EQ(addonNames().size(), 1);
    ASSERT_TRUE(recorded("Area 2"));
    // With no key in the list value(0) is an empty text and toInt gives 0, so the check below also
    // catches an import that left the presenter without the add-on's key.
    const qint32 addon = presenter().AddonMasterKeys().value(0).toInt();
    ASSERT_GT(addon, 0);
    ASSERT_EQ(pictureRows(addon).size(), 1);
    // The picture store was set up for this window before it set the picture.
    EXPECT_EQ(presenter().CAddonPictureManager->frmHost.data(), static_cast<QWidget *>(window.data()));
    // The import's notice comes first; the picture's stays the last word.
    drain();
    EXPECT_EQ(primary(), "Picture was changed.");

    // No file chosen: the import's notice is the last word.
    FileSystemPicker_Install([](const FileSystemPickerOptions &) { return FileSystemPickerResult{}; });
    select({"Area 1"});
    boxes.clear();
    boxes.plan(vbYes);
    presenter().Scenery_Picture_Set(selectedKeys(), false, true);
    FileSystemPicker_Install(nullptr);
    EXPECT_TRUE(recorded("Area 1"));
    drain();
    EXPECT_EQ(primary(), "The scenery was imported.");
}

TEST_F(SceneryAddonsTest, ClearingCountsOnlyTheAddonsThatHadAPrimaryPicture)
{
    write(areas(5));
    for (int area : {1, 2, 3, 4, 5})
        sceneryFile(area, QStringLiteral("area%1.bgl").arg(area));
    // Areas 1 and 2 belong to one add-on, 3 and 4 to one each; 5 is not recorded.
    const qint32 shared = record("Shared", sceneryFolder(1), "area1.bgl");
    {
        // A second file is added under the key of "Shared", so two areas lead to one add-on. That
        // is what tells counting add-ons apart from counting areas.
        CAddon_Item item;
        item.sName = item.sName_Installation = item.sName_PreferredInstallation = "area2.bgl";
        item.sFolder_Current = item.sFolder_Installation = item.sFolder_PreferredInstallation = sceneryFolder(2);
        qint32 fileKey = 0;
        ASSERT_TRUE(AddonItem_Database_Add(shared, item, false, false, fileKey));
    }
    const qint32 third = record("Third", sceneryFolder(3), "area3.bgl");
    const qint32 fourth = record("Fourth", sceneryFolder(4), "area4.bgl");
    pictureFor(shared, 80, 60);
    pictureFor(third, 80, 60);
    open();

    struct Case {
        QStringList areas;
        QString message; // "" : nothing cleared, nothing said
    };
    // The cases run in order and build on one another. The second clears the one picture that
    // Areas 1 and 2 share, hence the singular for two areas, and the third repeats it to find
    // nothing left. In the fourth, two add-ons are selected but just one had a picture, so the
    // singular is right again.
    const Case cases[] = {
        {{"Area 5"}, ""},
        {{"Area 1", "Area 2"}, "Picture was cleared."},
        {{"Area 1", "Area 2"}, ""},           // cleared already
        {{"Area 3", "Area 4"}, "Picture was cleared."}, // the fourth has none
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.areas.join(", ").toStdString());
        select(c.areas);
        // The text, the level and the boxes are emptied before each case. Without that, a case
        // that should say nothing would find the message of the case before it.
        StatusBar_PanelText_Set(QString(), bar, "Primary");
        other.setProperty("Tag", QString());
        boxes.clear();
        if (c.areas.size() > 1)
            boxes.plan(vbYes); // the question for several areas
        menu("Clear Scenery Picture");
        EXPECT_EQ(primary(), c.message);
        EXPECT_EQ(level(), c.message.isEmpty() ? QString() : "70");
        // No picture is shown for several areas: nothing to confirm.
        EXPECT_EQ(boxes.count(), c.areas.size() > 1 ? 1 : 0);
    }
    EXPECT_TRUE(pictureRows(shared).isEmpty());
    EXPECT_TRUE(pictureRows(third).isEmpty());

    // Two add-ons with pictures: the plural.
    pictureFor(shared, 80, 60);
    pictureFor(fourth, 80, 60);
    // Area 2 leads to "Shared" and Area 4 to "Fourth", so two different add-ons lose a picture.
    select({"Area 2", "Area 4"});
    boxes.plan(vbYes);
    menu("Clear Scenery Picture");
    EXPECT_EQ(primary(), "Pictures were cleared.");

    // One shown picture: the question first; No keeps it.
    pictureFor(third, 80, 60);
    select({"Area 3"});
    // The question depends on a picture being in sight, so this has to hold before the command
    // runs. The boxes checked earlier in the loop show the opposite case, where a single area
    // without a picture is not asked about.
    ASSERT_FALSE(Control_Picture_Get(window->imageScenery).isNull());
    boxes.clear();
    boxes.plan(vbNo);
    menu("Clear Scenery Picture");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Confirm Clear");
    EXPECT_EQ(pictureRows(third).size(), 1);
    boxes.plan(vbYes);
    menu("Clear Scenery Picture");
    EXPECT_EQ(primary(), "Picture was cleared.");
    EXPECT_TRUE(pictureRows(third).isEmpty());
    EXPECT_TRUE(Control_Picture_Get(window->imageScenery).isNull());
}

} // namespace tarvo_test_SceneryAddons
