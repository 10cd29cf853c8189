// The Work With window on a fixture database: the details of the selected
// add-on, its health report, the one-file details, the layout, activation
// after other windows changed data, its keys and buttons, and the opener.
#include "AddonBrowserFixture.h"
#include "PopupRecorder.h"
#include "frmAddonsTestHost.h"
#include "support/WidgetGeometry.h"
#include "support/FakeFileCommandWindows.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFolders.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "browser/IAddonImportManager.h"
#include "browser/IAddonRemover.h"
#include "browser/frmAddons_WorkWith.h"
#include "browser/modAddonWindowLayout.h"
#include "common/modFiles.h"
#include "common/modRunners.h"
#include "common/modText.h"
#include "common/modTwips.h"
#include "database/modAddonFiles.h"
#include "database/modSceneryLibraryDb.h"
#include "install/modAddonWindowOpeners.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modFormsByName.h"
#include "ui/modFormGeometry.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <QScopeGuard>

#include <functional>
#include <memory>

namespace tarvo_test_WorkWithWindow
{

// Stands in for the help service and records each request as a number. A request for the contents
// is stored as topic 0, so one list shows both kinds of call in the order they came.
class RecordingHelp : public IHelpService
{
  public:
    void showContents() override { topics.append(0); }
    void showTopic(int topicId) override { topics.append(topicId); }
    QList<int> topics;
};

// Records the calls that reach the import manager. The factory hands out a new object whenever it
// is asked, and a test never holds that object, so the list is static and outlives it. Being
// static, it also outlives a test and has to be cleared before use.
class RecordingImporter : public IAddonImportManager
{
  public:
    static inline QStringList calls;
    void ImportOptions_Load() override { calls << QStringLiteral("load"); }
    void Addons_Import_GatherAddons(bool &) override { calls << QStringLiteral("gather"); }
    // No groups are held here, and the setter below drops what it is given; only the order of the
    // recorded calls matters to the test.
    std::shared_ptr<::CAddons_ItemGroups> CAddons_ItemGroups() const override { return nullptr; }
    void CAddons_ItemGroups_Set(const std::shared_ptr<::CAddons_ItemGroups> &) override {}
    // The argument is kept in the recorded word: true gives "show preloaded", false gives "show".
    // A test can therefore tell which way the dialog was asked for.
    bool Addons_Import_ShowDialog(bool send) override
    {
        calls << (send ? QStringLiteral("show preloaded") : QStringLiteral("show"));
        return true;
    }
};

class WorkWithWindowTest : public AddonBrowserTest
{
  protected:
    // Guarded pointers, because a window can go before TearDown does: a test may delete it, or the
    // area that holds it may be destroyed. The entry then turns null, and deleting null does
    // nothing.
    QList<QPointer<frmAddons_WorkWith>> windows;

    void SetUp() override
    {
        AddonBrowserTest::SetUp();
        // The base SetUp has to run first. A failed assertion here ends only this function;
        // GoogleTest then skips the test body but still calls TearDown.
        ASSERT_TRUE(WinePrefixFixture::makeFolder(TempFolder));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(CabinetFolder));
    }
    void TearDown() override
    {
        // The windows go before the base fixture is taken down, and events already posted are
        // handled while it still stands.
        for (const auto &w : windows)
            delete w.data();
        QApplication::processEvents();
        AddonBrowserTest::TearDown();
    }

    QString installed(const QString &rest = QString()) const
    {
        // Gives a path in the program's own form, with backslashes; it needs
        // WinePrefixFixture::hostPath before QFile can use it. The parts are joined without adding
        // a separator, so the simulator folder must end with one. Add-ons of other names that use
        // this helper share the Cub folder.
        return fx.simulatorFolder() + QStringLiteral("Addon Scenery\\Cub\\") + rest;
    }

    // Opens the window as the opener does and shows it at a size in pixels.
    frmAddons_WorkWith *open(qint32 status = 20, qint32 type = 1, const QStringList &keys = {},
                             int width = 900, int height = 620)
    {
        // The window is listed for deletion at once, so a test that stops at a failed assertion
        // leaves nothing behind. The subset is set before Form_Show, because the list is filled
        // for it. The resize comes last, and the event loop then delivers the resulting layout
        // before the test reads any size.
        auto *w = new frmAddons_WorkWith;
        windows.append(w);
        w->Form_Subsetting_Set(status, type, keys);
        w->Form_Show();
        w->resize(width, height);
        QApplication::processEvents();
        return w;
    }

    // Dereferences without a check, so it may be used only on a window that already has its
    // presenter.
    static CAddonPresentationManager &presenter(frmAddons_WorkWith *w) { return *w->Presenter(); }

    // Selects the add-ons' rows (by key) and lets the list analyse.
    static void selectAddons(frmAddons_WorkWith *w, const QList<qint32> &keys)
    {
        // Rows are found by the add-on's key, written as text in the "Order" column, and not by
        // position, so sorting doesn't matter. columnFind counts one higher than cell does, hence
        // the order - 1. A key that isn't listed is passed over without a failure. The analysis is
        // called directly, so the details, files and report are up to date when this returns.
        QList<int> rows;
        const int order = w->lvwAddons->columnFind(QStringLiteral("Order"));
        for (int r = 0; r < w->lvwAddons->count(); ++r) {
            for (qint32 key : keys) {
                if (w->lvwAddons->item(r)->cell(order - 1) == QString::number(key))
                    rows.append(r);
            }
        }
        w->lvwAddons->setSelectedRows(rows);
        presenter(w).CControlMgr_lvwAddons().lvwAddons_Analyze();
    }
    // Selects the files' rows by name and lets the file list analyse.
    static void selectFiles(frmAddons_WorkWith *w, const QStringList &names)
    {
        // Names are compared without regard to case, and names not in the list are ignored. Two
        // files of the same name would both be selected, so a test that wants the one-file details
        // needs names that differ.
        QList<int> rows;
        for (int r = 0; r < w->lvwAddonItems->count(); ++r)
            if (names.contains(w->lvwAddonItems->item(r)->text(), Qt::CaseInsensitive))
                rows.append(r);
        w->lvwAddonItems->setSelectedRows(rows);
        presenter(w).CControlMgr_lvwAddonItems().lvwAddonItems_Analyze();
    }
    static void selectTab(frmAddons_WorkWith *w, const QString &caption)
    {
        // A caption that no tab bears leaves the current tab as it is and raises no failure; the
        // checks that follow have to notice it.
        for (int i = 0; i < w->tabstripAddon->count(); ++i)
            if (w->tabstripAddon->tabText(i) == caption)
                w->tabstripAddon->setCurrentIndex(i);
    }
    // The window becomes the active one.
    static void activate(frmAddons_WorkWith *w)
    {
        // sendEvent calls the window's handler directly and returns when it is done. The tests
        // thus don't depend on the platform really giving the window the focus.
        QEvent event(QEvent::WindowActivate);
        QApplication::sendEvent(w, &event);
    }
    static QString report(frmAddons_WorkWith *w) { return w->txtMessages->toPlainText(); }
    static QString missingReport(const QStringList &paths)
    {
        // Builds the expected report word for word, including the space before the first line
        // break. One path gives "A file can no longer be found: ", then a tab and the path on a
        // line of its own, then the advice. Two or more paths change only the opening words and
        // add one line each.
        QString text = (paths.size() == 1 ? QStringLiteral("A file ") : QStringLiteral("Several files ")) +
                       QStringLiteral("can no longer be found: \n");
        for (const QString &path : paths)
            text += QLatin1Char('\t') + path + QLatin1Char('\n');
        return text +
               QStringLiteral("Restore the missing files to correct the problem. If these files are not "
                              "important, go to the Files tab, select these items, right click then pick "
                              "'Remove Addon Records'.");
    }
    QStringList everyTable()
    {
        // A snapshot of six add-on tables as text. Tests take it before opening the window and
        // compare it afterwards, which shows that looking at add-ons wrote nothing to them.
        QStringList rows;
        for (const char *table :
             {"Addon_Master", "Addon_History", "Addon_Details", "Addon_Details_SceneryLibrary",
              "Addon_Description", "Addon_History_Description"})
            rows += tableDump(QString::fromLatin1(table));
        return rows;
    }
};

const QString GoodHealth =
    QStringLiteral("This addon appears to be in good health. No problems were detected.");

// --- Details ------------------------------------------------------------------------------

TEST_F(WorkWithWindowTest, TheDetailsSayWhereTheAddonCameFromAndWhereItIs)
{
    // The source serves as the add-on's name too. The type and location are the texts expected for
    // that source, source type and status.
    struct Case {
        QString source;
        qint32 sourceType, status;
        QString type, location;
    };
    const QString installedTo = QStringLiteral("This addon is installed to Flight Simulator.");
    const QString cabinet = QStringLiteral("This addon is stored in the File Cabinet.");
    // Source type 1 reads "Installed", 2 "Imported" and 0 "Unknown". The file's extension decides
    // the rest: "Pack.RAR" counts as rar in spite of its capitals, while ".7z" and a name without
    // extension are both expected to read "a zip file". Status 1 gives the Flight Simulator text
    // and 2 the File Cabinet text.
    const QList<Case> cases = {
        {QStringLiteral("C:\\Downloads\\Cub.zip"), 1, 1, QStringLiteral("Installed from a zip file"),
         installedTo},
        {QStringLiteral("C:\\Addons\\Cub\\"), 2, 1, QStringLiteral("Imported from a folder"), installedTo},
        {QStringLiteral("C:\\Downloads\\Pack.RAR"), 1, 1, QStringLiteral("Installed from a rar file"),
         installedTo},
        {QStringLiteral("C:\\Downloads\\Pack.7z"), 1, 2, QStringLiteral("Installed from a zip file"),
         cabinet},
        {QStringLiteral("C:\\Downloads\\Pack"), 0, 2, QStringLiteral("Unknown from a zip file"), cabinet},
    };
    QList<qint32> keys;
    // Keys are collected in the order of the cases, so keys.at(i) belongs to cases.at(i) however
    // the list sorts its rows.
    for (const Case &c : cases) {
        AddonFixtureRow row;
        row.name = c.source;
        row.source = c.source;
        row.sourceType = c.sourceType;
        row.status = c.status;
        // 12 x 1024 x 1024 bytes. The expected label goes through Size_Format as well, so the test
        // checks which value is shown and leaves the wording to that function.
        row.size = 12'582'912;
        row.files = 37;
        keys << addAddon(row);
    }
    frmAddons_WorkWith *w = open();
    for (int i = 0; i < cases.size(); ++i) {
        selectAddons(w, {keys.at(i)});
        EXPECT_EQ(w->lblSource_Type->text(), cases.at(i).type) << i;
        EXPECT_EQ(Widget_ToolTip_Plain(w->imageLocation), cases.at(i).location) << i;
        EXPECT_FALSE(Control_Picture_Get(w->imageLocation).isNull()) << i;
        EXPECT_EQ(w->lblSource_Name->text(), cases.at(i).source);
        EXPECT_EQ(w->lblSource_Size->text(), Size_Format(12'582'912, false));
        EXPECT_EQ(w->lblSource_Total_Files->text(), QStringLiteral("37"));
        EXPECT_TRUE(w->frameSource->isEnabled());
    }
}

TEST_F(WorkWithWindowTest, NamesWithMarkupAreShownAsTheyAre)
{
    AddonFixtureRow row;
    row.name = QStringLiteral("<b>Bold</b> & <i>Co</i>");
    row.source = QStringLiteral("C:\\<img src=x>\\pack.zip");
    row.authors = QStringLiteral("<u>Me</u>");
    addWithFiles(row, {{QStringLiteral("<script>.txt"), installed()}});
    // Taken once the add-on is stored, so any difference at the end comes from opening and showing
    // the window.
    const QStringList before = everyTable();
    frmAddons_WorkWith *w = open();
    EXPECT_EQ(w->lblSource_Name->text(), row.source);
    // The text comparison alone isn't enough: a QLabel returns the same text() whether it draws
    // the tags or obeys them. Its format has to be plain text, because Qt's default guesses from
    // the content.
    EXPECT_EQ(w->lblSource_Name->textFormat(), Qt::PlainText);
    EXPECT_EQ(w->txtAuthors->text(), row.authors);
    ASSERT_EQ(w->lvwAddonItems->count(), 1);
    EXPECT_EQ(w->lvwAddonItems->item(0)->text(), QStringLiteral("<script>.txt"));
    EXPECT_EQ(w->txtAddonItemCurrentFile->text(), installed(QStringLiteral("<script>.txt")));
    EXPECT_EQ(everyTable(), before);
}

TEST_F(WorkWithWindowTest, AHistoryRowOfARemovedAddonShowsTheTrashCanAndTheDate)
{
    AddonFixtureRow row;
    row.name = QStringLiteral("Old Cub");
    row.uninstalled = QDateTime(QDate(2024, 6, 2), QTime(8, 15, 0));
    const qint32 key = addAddon(row, false);
    addHistory(key, row);
    // The host window stands in for the history window. Its status is set before
    // Form_PrepareToShow, which fills the list; set later, it would not take part in choosing the
    // rows.
    frmAddonsTestHost host(AddonHost_History, QStringLiteral("Addon History"));
    host.status = AddonStatus_Removed;
    host.Form_PrepareToShow();
    ASSERT_EQ(host.lvwAddons->count(), 1);
    EXPECT_EQ(Widget_ToolTip_Plain(host.imageLocation), QStringLiteral("This addon was removed on ") +
                                                            AddonDate_Text(row.uninstalled) +
                                                            QLatin1Char('.'));
    EXPECT_EQ(host.lblDateRemoved->text(), AddonDate_Text(row.uninstalled));
    EXPECT_FALSE(host.lblDateRemoved->isHidden());
    // The history window keeps no health report: a tab click validates nothing.
    host.tabstripAddon->setCurrentIndex(1);
    EXPECT_FALSE(host.presenter().tabstripAddon_ReportHighlighted());
}

// --- The health report ----------------------------------------------------------------------

TEST_F(WorkWithWindowTest, MissingFilesAreReportedAndTheReportTabHighlighted)
{
    AddonFixtureRow row;
    row.name = QStringLiteral("Cub");
    const qint32 cub = addWithFiles(row, {{QStringLiteral("cub.bgl"), installed()},
                                          {QStringLiteral("cub.bmp"), installed()},
                                          {QStringLiteral("readme.txt"), installed()}});
    const QStringList before = everyTable();
    frmAddons_WorkWith *w = open();
    CAddonPresentationManager &p = presenter(w);
    // No selection was made by the test: the only add-on comes up selected, and its three files
    // are on disk.
    EXPECT_EQ(report(w), GoodHealth);
    EXPECT_FALSE(p.tabstripAddon_ReportHighlighted());

    // One file gone; the tab click rebuilds the report, whichever tab is chosen.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(installed(QStringLiteral("cub.bmp")))));
    // The file vanished behind the window's back and nothing announced it. The report is rebuilt
    // by the tab click, and the chosen tab is still the one shown: the Report tab is highlighted
    // but its frame stays hidden.
    selectTab(w, QStringLiteral("Details"));
    EXPECT_EQ(report(w), missingReport({installed(QStringLiteral("cub.bmp"))}));
    EXPECT_TRUE(p.tabstripAddon_ReportHighlighted());
    EXPECT_TRUE(w->frameDetails->isVisible());
    EXPECT_FALSE(w->frameReport->isVisible());

    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(installed(QStringLiteral("readme.txt")))));
    // Selecting the same add-on again checks its files afresh, so the second missing file appears
    // without a tab click. The paths come in the order the files were recorded.
    selectAddons(w, {cub});
    EXPECT_TRUE(report(w).startsWith(QStringLiteral("Several files can no longer be found: \n")));
    EXPECT_EQ(report(w),
              missingReport({installed(QStringLiteral("cub.bmp")), installed(QStringLiteral("readme.txt"))}));

    // Asked to, the report shows its tab.
    p.Addon_Validate(true, true);
    EXPECT_EQ(w->tabstripAddon->tabText(w->tabstripAddon->currentIndex()), QStringLiteral("Report"));
    EXPECT_TRUE(w->frameReport->isVisible());
    EXPECT_EQ(everyTable(), before);

    // A path too long for the box goes on under its own start, not at the
    // box's left edge.
    w->txtMessages->resize(220, 300);
    QApplication::processEvents();
    // Block 0 is the "Several files" line, so block 1 is the first path.
    const QTextBlock path = w->txtMessages->document()->findBlockByNumber(1);
    ASSERT_TRUE(path.text().startsWith(QLatin1Char('\t')));
    ASSERT_GT(path.layout()->lineCount(), 1);
    // The block starts with a tab, so the position after character 1 is where the path itself
    // begins. Each continued line must start there, give or take one pixel; without a hanging
    // indent it would start near 0.
    const qreal start = path.layout()->lineAt(0).cursorToX(1);
    EXPECT_GT(start, 10);
    for (int i = 1; i < path.layout()->lineCount(); ++i)
        EXPECT_NEAR(path.layout()->lineAt(i).x(), start, 1) << i;
}

TEST_F(WorkWithWindowTest, AFileCabinetAddonIsWellWhileItsArchiveExists)
{
    AddonFixtureRow row;
    row.name = QStringLiteral("Stored Cub");
    row.status = AddonStatus_FileCabinet;
    // The files were installed once; only the archive keeps them now.
    const qint32 key = addWithFiles(row, {{QStringLiteral("cub.air"), installed(), false},
                                          {QStringLiteral("aircraft.cfg"), installed(), false}});
    // The archive's path depends on the name and on the key, so it can be asked for only after the
    // add-on is stored.
    QString cabinetFolder, archive, addonsFolder;
    AddonAndCabinetFolders_Get(row.name, key, cabinetFolder, archive, addonsFolder);
    // The signature and 18 zero bytes make up the 22-byte end record of an empty zip archive.
    // Neither recorded file is inside, and the add-on is still expected to be well: the archive's
    // existence is what counts here, not its contents.
    ASSERT_TRUE(WinePrefixFixture::writeFile(archive, "PK\x05\x06" + QByteArray(18, '\0')));

    frmAddons_WorkWith *w = open();
    EXPECT_EQ(report(w), GoodHealth);
    EXPECT_FALSE(presenter(w).tabstripAddon_ReportHighlighted());
    selectFiles(w, {QStringLiteral("cub.air")});
    // For a stored add-on the current file is the archive itself, whichever of its files is
    // selected.
    EXPECT_EQ(w->txtAddonItemCurrentFile->text(), archive);
    EXPECT_NE(w->txtAddonItemCurrentFile->palette().color(QPalette::Text), QColor(255, 0, 0));

    // Its only copy gone: the archive is the missing file, red in the box.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(archive)));
    selectAddons(w, {key});
    // Two files are recorded but one path is reported: both are kept in the same archive, so it is
    // named once.
    EXPECT_EQ(report(w), missingReport({archive}));
    EXPECT_TRUE(presenter(w).tabstripAddon_ReportHighlighted());
    selectFiles(w, {QStringLiteral("aircraft.cfg")});
    EXPECT_EQ(w->txtAddonItemCurrentFile->text(), archive);
    EXPECT_EQ(w->txtAddonItemCurrentFile->palette().color(QPalette::Text), QColor(255, 0, 0));
}

// A File Cabinet add-on with no file recorded (its installation was cut
// short before the archive was written) has no archive to read from either:
// it is not in good health.
TEST_F(WorkWithWindowTest, AFileCabinetAddonWithoutFilesIsWellOnlyWithItsArchive)
{
    AddonFixtureRow row;
    row.name = QStringLiteral("Bare Cub");
    row.status = AddonStatus_FileCabinet;
    const qint32 key = addAddon(row);
    QString cabinetFolder, archive, addonsFolder;
    AddonAndCabinetFolders_Get(row.name, key, cabinetFolder, archive, addonsFolder);

    frmAddons_WorkWith *w = open();
    // With no file records there is nothing to check file by file, yet the archive is still asked
    // for. An empty list of files must not pass for good health.
    EXPECT_EQ(report(w), missingReport({archive}));
    EXPECT_TRUE(presenter(w).tabstripAddon_ReportHighlighted());

    ASSERT_TRUE(WinePrefixFixture::writeFile(archive, "PK\x05\x06" + QByteArray(18, '\0')));
    selectAddons(w, {key});
    EXPECT_EQ(report(w), GoodHealth);
    EXPECT_FALSE(presenter(w).tabstripAddon_ReportHighlighted());
}

// A file that a reinstallation could not place is recorded in the File
// Cabinet folder of an installed add-on: the report sends the user to
// Reinstall rather than to removing its record, and names the archive as
// missing once it is gone.
TEST_F(WorkWithWindowTest, FilesLeftInTheArchiveOfAnInstalledAddonAskForAReinstall)
{
    AddonFixtureRow row;
    row.name = QStringLiteral("Half Cub");
    // The first file is on disk and the second isn't. The second is then recorded as lying in the
    // File Cabinet folder, which gives one add-on with files in both places.
    const qint32 key = addWithFiles(
        row, {{QStringLiteral("cub.air"), installed()}, {QStringLiteral("cub.fx"), installed(), false}});
    QString cabinetFolder, archive, addonsFolder;
    AddonAndCabinetFolders_Get(row.name, key, cabinetFolder, archive, addonsFolder);
    {
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr details, scenery;
        ASSERT_TRUE(AddonDetails_Table_Open(db, details));
        ASSERT_TRUE(AddonDetailsSceneryLibrary_Table_Open(db, scenery));
        CAddon_ItemGroup group;
        // The add-on's records are loaded to find the key of cub.fx, since the update below needs
        // the file's own key besides the add-on's.
        ASSERT_TRUE(AddonDetails_Records_Load(key, group, details, scenery));
        qint32 fileKey = 0;
        for (const auto &e : group.colAddonItems)
            if (e.item->sName == QLatin1String("cub.fx"))
                fileKey = e.item->lngKey;
        // Zero means that no file of that name was found. The test stops here and does not update
        // a record that isn't there.
        ASSERT_GT(fileKey, 0);
        // Only the current place moves, to the cabinet folder; the place of installation stays the
        // Cub folder. That difference is what the report and the two path boxes are expected to
        // show below.
        ASSERT_TRUE(AddonDetails_Record_Update(details, key, fileKey, QStringLiteral("cub.fx"), cabinetFolder,
                                               QStringLiteral("cub.fx"), installed(),
                                               QStringLiteral("cub.fx")));
        // The recordsets are closed before the database they were opened on, and all of it before
        // the window opens and reads the same records.
        Addon_Database_Recordset_Close(scenery);
        Addon_Database_Recordset_Close(details);
        Addon_Database_Close(db);
    }
    ASSERT_TRUE(WinePrefixFixture::writeFile(archive, "PK\x05\x06" + QByteArray(18, '\0')));

    frmAddons_WorkWith *w = open();
    // This wording differs from that of a missing file, because the file can still be had from the
    // archive. The advice is therefore to reinstall, not to remove the record.
    EXPECT_EQ(report(w), QStringLiteral("A file is not where it belongs: \n\t") +
                             installed(QStringLiteral("cub.fx")) +
                             QStringLiteral("\nIt is kept only in the File Cabinet archive '") + archive +
                             QStringLiteral("'. Reinstall the addon to put it in its place."));
    EXPECT_TRUE(presenter(w).tabstripAddon_ReportHighlighted());
    selectFiles(w, {QStringLiteral("cub.fx")});
    EXPECT_EQ(w->txtAddonItemCurrentFile->text(), archive);
    EXPECT_NE(w->txtAddonItemCurrentFile->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(w->txtAddonItemPreferredFile->text(), installed(QStringLiteral("cub.fx")));

    // Without the archive the file is nowhere.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(archive)));
    selectAddons(w, {key});
    // With the archive gone the report falls back to the missing-file text. It names the archive
    // and not cub.fx, because the archive is where the file was last recorded.
    EXPECT_EQ(report(w), missingReport({archive}));
    selectFiles(w, {QStringLiteral("cub.fx")});
    EXPECT_EQ(w->txtAddonItemCurrentFile->palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST_F(WorkWithWindowTest, TwoSelectedAddonsEmptyTheDetailsFilesAndReport)
{
    AddonFixtureRow a, b;
    a.name = QStringLiteral("Alpha");
    // Alpha carries a rating, so index 0 after both add-ons are selected is expected from the
    // emptied details and not from the add-on.
    a.rating = 7;
    b.name = QStringLiteral("Beta");
    // This file isn't on disk, so Alpha alone highlights the Report tab. The check further down
    // that the highlight stays needs that start.
    const qint32 alpha = addWithFiles(a, {{QStringLiteral("gone.txt"), installed(), false}});
    const qint32 beta = addWithFiles(b, {{QStringLiteral("b.txt"), installed()}});
    frmAddons_WorkWith *w = open();
    selectAddons(w, {alpha});
    // These three assertions make sure that the files, the report and the details were filled
    // first; otherwise finding them empty later would prove nothing.
    ASSERT_EQ(w->lvwAddonItems->count(), 1);
    ASSERT_TRUE(presenter(w).tabstripAddon_ReportHighlighted());
    ASSERT_FALSE(w->lblSource_Type->text().isEmpty());

    selectAddons(w, {alpha, beta});
    EXPECT_EQ(w->lvwAddonItems->count(), 0);
    EXPECT_TRUE(report(w).isEmpty());
    for (QLabel *label : {w->lblDateInstalled, w->lblSource_Name, w->lblSource_Size, w->lblSource_Type,
                          w->lblSource_Total_Files})
        EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
    EXPECT_EQ(w->cboAddonRating->currentIndex(), 0);
    EXPECT_TRUE(Control_Picture_Get(w->imageLocation).isNull());
    EXPECT_FALSE(w->frameSource->isEnabled());
    EXPECT_FALSE(w->lblRating->isEnabled());
    // The highlight stays as the last report left it; a tab click reports nothing.
    EXPECT_TRUE(presenter(w).tabstripAddon_ReportHighlighted());
    selectTab(w, QStringLiteral("Report"));
    EXPECT_TRUE(report(w).isEmpty());
}

TEST_F(WorkWithWindowTest, AnUnreadableFileTableShowsItsMessageAndWritesNothing)
{
    AddonFixtureRow row;
    row.name = QStringLiteral("Cub");
    addWithFiles(row, {{QStringLiteral("cub.air"), installed()}});
    sql(QStringLiteral("DROP TABLE Addon_Details"));
    // Taken after the table is dropped, so both snapshots see the same database and differ only if
    // the window wrote something.
    const QStringList before = everyTable();
    frmAddons_WorkWith *w = open();
    // The failure may be told more than once, so only a lower bound is checked and the last
    // message is compared. The add-on list still fills, because it doesn't need the dropped table.
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Could not open the addon details table."));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Addon Database Error"));
    EXPECT_EQ(w->lvwAddons->count(), 1);
    EXPECT_EQ(w->lvwAddonItems->count(), 0);
    EXPECT_EQ(everyTable(), before);
}

// --- The file list and the one-file details -----------------------------------------------------

TEST_F(WorkWithWindowTest, OneSelectedFileShowsItsDetailsBelowTheShortenedList)
{
    AddonFixtureRow row;
    row.name = QStringLiteral("Cub Field");
    const QString scenery = fx.simulatorFolder() + QStringLiteral("Addon Scenery\\Cub Field\\");
    // The first scenery file has neither area nor layer and is expected to show "(next available)"
    // in both boxes; the second has area 12 and layer 3. The third is no scenery and should show
    // "(n/a)", with the scenery boxes disabled.
    addWithFiles(row, {FixtureFile::scenery(QStringLiteral("field.bgl"),
                                            scenery + QStringLiteral("scenery\\"), scenery),
                       FixtureFile::scenery(QStringLiteral("hangar.bgl"),
                                            scenery + QStringLiteral("scenery\\"), scenery, 12, 3),
                       {QStringLiteral("readme.txt"), scenery}});
    frmAddons_WorkWith *w = open();
    ASSERT_EQ(w->lvwAddonItems->count(), 3);
    // Every file is selected after the add-on was chosen: no details.
    EXPECT_EQ(w->lvwAddonItems->selectedCount(), 3);
    EXPECT_TRUE(w->frameAddonItemDetails->isHidden());
    // Kept as a reference and read again after each selection, so the rectangles below are those
    // of the latest layout.
    const AddonWindowLayout &layout = presenter(w).Form_Layout_Last();
    // With no details the list fills its frame except for 30 twips, which is 2 pixels at 15 twips
    // a pixel.
    EXPECT_EQ(layout.rect("lvwAddonItems").height(), layout.rect("frameAddonItems").height() - 30);

    selectFiles(w, {QStringLiteral("field.bgl")});
    EXPECT_FALSE(w->frameAddonItemDetails->isHidden());
    // 1700 high, or more when the font's rows need it.
    const QRect details = layout.rect("frameAddonItemDetails");
    EXPECT_GE(details.height(), 1700);
    EXPECT_EQ(layout.rect("lvwAddonItems").height(), details.top());
    EXPECT_EQ(details.top(), layout.rect("frameAddonItems").height() - details.height());
    // Every caption, box and button lies inside the frame, clear of the others.
    const QList<QWidget *> parts =
        w->frameAddonItemDetails->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    ASSERT_GE(parts.size(), 14);
    const QRect inside = w->frameAddonItemDetails->contentsRect();
    for (QWidget *part : parts) {
        const std::string name = part->objectName().toStdString();
        EXPECT_TRUE(inside.contains(part->geometry())) << name;
        for (QWidget *other : parts) {
            if (other != part) {
                EXPECT_FALSE(part->geometry().intersects(other->geometry()))
                    << name << " over " << other->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(w->txtSceneryLibraryFolder->text(), scenery);
    EXPECT_EQ(w->txtSceneryLibraryTitle->text(), QStringLiteral("Cub Field"));
    EXPECT_EQ(w->txtSceneryLibraryArea->text(), QStringLiteral("(next available)"));
    EXPECT_EQ(w->txtSceneryLibraryLayer->text(), QStringLiteral("(next available)"));
    EXPECT_TRUE(w->txtSceneryLibraryArea->isEnabled());
    EXPECT_FALSE(w->chkSceneryLibraryEnabled->isEnabled());

    selectFiles(w, {QStringLiteral("hangar.bgl")});
    EXPECT_EQ(w->txtSceneryLibraryArea->text(), QStringLiteral("12"));
    EXPECT_EQ(w->txtSceneryLibraryLayer->text(), QStringLiteral("3"));

    selectFiles(w, {QStringLiteral("readme.txt")});
    EXPECT_EQ(w->txtAddonItemCurrentFile->text(), scenery + QStringLiteral("readme.txt"));
    EXPECT_EQ(w->txtSceneryLibraryArea->text(), QStringLiteral("(n/a)"));
    EXPECT_EQ(w->txtSceneryLibraryLayer->text(), QStringLiteral("(n/a)"));
    EXPECT_EQ(w->txtSceneryLibraryFolder->text(), PlaceholderText_Get());
    // The casts give the list a single element type; without them the compiler can't deduce one
    // from several widget classes.
    for (QWidget *box :
         {static_cast<QWidget *>(w->txtSceneryLibraryFolder),
          static_cast<QWidget *>(w->txtSceneryLibraryTitle), static_cast<QWidget *>(w->txtSceneryLibraryArea),
          static_cast<QWidget *>(w->txtSceneryLibraryLayer),
          static_cast<QWidget *>(w->chkSceneryLibraryEnabled),
          static_cast<QWidget *>(w->cmdSceneryParameters)})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();

    // Going from one file to two has to undo the one-file state: the frame hides, its boxes empty,
    // and the list gets its height back.
    selectFiles(w, {QStringLiteral("field.bgl"), QStringLiteral("readme.txt")});
    EXPECT_TRUE(w->frameAddonItemDetails->isHidden());
    EXPECT_TRUE(w->txtAddonItemCurrentFile->text().isEmpty());
    EXPECT_EQ(layout.rect("lvwAddonItems").height(), layout.rect("frameAddonItems").height() - 30);
}

// An add-on's files come back whole and in the order they were recorded when
// its rows lie among another add-on's, past the rows one statement reads at a
// time, with the scenery details of a file far down; a row the program could
// not have written is told and changes nothing.
TEST_F(WorkWithWindowTest, AnAddonsFilesAreReadWholeAmongAnotherAddonsRows)
{
    AddonFixtureRow first, second;
    first.name = QStringLiteral("First");
    second.name = QStringLiteral("Second");
    // Both add-ons start without files. The loop below adds the records itself, so that it
    // controls their order in the table.
    const qint32 a = addWithFiles(first, {});
    const qint32 b = addWithFiles(second, {});
    const QString folder = installed(QStringLiteral("scenery\\"));
    constexpr int PerAddon = 150, SceneryAt = 137;
    QList<qint32> keysOfFirst;
    {
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr details, scenery;
        ASSERT_TRUE(AddonDetails_Table_Open(db, details));
        ASSERT_TRUE(AddonDetailsSceneryLibrary_Table_Open(db, scenery));
        for (int i = 0; i < PerAddon; ++i) {
            // The inner loop alternates the two add-ons, so no two neighbouring records belong to
            // the same one. Of the 300 records only number 137 of the first add-on is scenery; it
            // is named "file 137 of" its key and ends in .bgl, the others in .bmp.
            for (const qint32 addon : {a, b}) {
                const bool isScenery = addon == a && i == SceneryAt;
                CAddon_Item item;
                item.sName = QStringLiteral("file %1 of %2.%3").arg(i).arg(addon).arg(isScenery ? "bgl" : "bmp");
                if (isScenery) {
                    item.sScenery_Path = installed();
                    item.sScenery_Title = QStringLiteral("Far Down");
                    item.intScenery_Area = 21;
                    item.intSceneryLayer = 4;
                }
                qint32 fileKey = 0;
                // fileKey receives the new record's key. Those of the first add-on are kept in the
                // order written, which is the order the window must give back.
                ASSERT_TRUE(AddonDetails_Record_Add(details, addon, fileKey, item.sName, folder, item.sName, folder,
                                                    item.sName, isScenery, scenery, &item));
                if (addon == a)
                    keysOfFirst << fileKey;
            }
        }
        Addon_Database_Recordset_Close(scenery);
        Addon_Database_Recordset_Close(details);
        Addon_Database_Close(db);
    }
    const QStringList before = everyTable();

    frmAddons_WorkWith *w = open();
    // Selects the add-on and copies the shared pointers of its files. The copies stay valid when a
    // later selection puts another group in the manager, so the first result can be checked at
    // leisure. Without a group the list is empty, and the size check then fails.
    const auto filesOf = [&](qint32 addon) {
        selectAddons(w, {addon});
        QList<std::shared_ptr<CAddon_Item>> files;
        if (const auto group = presenter(w).CControlMgr_lvwAddonItems().CAddon_ItemGroup)
            for (const auto &e : group->colAddonItems)
                files << e.item;
        return files;
    };
    const QList<std::shared_ptr<CAddon_Item>> files = filesOf(a);
    ASSERT_EQ(files.size(), PerAddon);
    EXPECT_EQ(w->lvwAddonItems->count(), PerAddon);
    for (int i = 0; i < PerAddon; ++i) {
        SCOPED_TRACE(i);
        // Keys and names are compared position by position, so a missing, doubled or swapped
        // record shows up at the index where it happens.
        EXPECT_EQ(files.at(i)->lngKey, keysOfFirst.at(i));
        EXPECT_EQ(files.at(i)->sName,
                  QStringLiteral("file %1 of %2.%3").arg(i).arg(a).arg(i == SceneryAt ? "bgl" : "bmp"));
        EXPECT_EQ(files.at(i)->sFolder_Installation, folder);
    }
    EXPECT_EQ(files.at(SceneryAt)->sScenery_Title, QStringLiteral("Far Down"));
    EXPECT_EQ(files.at(SceneryAt)->intScenery_Area, 21);
    EXPECT_EQ(files.at(SceneryAt)->intSceneryLayer, 4);
    // Switching to the other add-on and back checks that one selection's reading leaves no rows
    // behind in the next.
    EXPECT_EQ(filesOf(b).size(), PerAddon);
    EXPECT_EQ(filesOf(a).size(), PerAddon) << "read again, the same files";
    EXPECT_EQ(boxes.count(), 0);

    // A file row without its folder, far down the add-on's rows.
    sql(QStringLiteral("UPDATE Addon_Details SET Installed_To_Location = NULL WHERE Addon_Details_Key = %1")
            .arg(keysOfFirst.at(SceneryAt - 1)));
    const QStringList damaged = everyTable();
    // The answer is planned before the selection, because the box comes up while filesOf is still
    // reading.
    boxes.plan(vbCancel); // the error reporter: go on without the rest
    filesOf(a);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("Invalid use of Null"))) << boxes.last().prompt.toStdString();
    EXPECT_EQ(everyTable(), damaged);
    // Shows that the UPDATE really changed a row; otherwise the comparison above would say nothing
    // about damaged data.
    EXPECT_NE(damaged, before);
    EXPECT_EQ(filesOf(b).size(), PerAddon) << "the other add-on reads as before";
}

TEST_F(WorkWithWindowTest, ASelectedPictureGivesItsBoxItsShape)
{
    // Equal sides give a box as high as it is wide, which can't be mistaken for the 4 to 3 shape
    // of the box without a picture.
    QImage square(64, 64, QImage::Format_RGB32);
    square.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "PNG");
    AddonFixtureRow row;
    row.name = QStringLiteral("Cub");
    const qint32 cub = addWithFiles(row, {{QStringLiteral("thumbnail.png"), installed(), true, png},
                                          {QStringLiteral("readme.txt"), installed()}});
    // The same row is used again with a new name; each addWithFiles call stores a separate add-on.
    row.name = QStringLiteral("Lear");
    const qint32 lear = addWithFiles(row, {{QStringLiteral("lear.txt"), installed()}});
    frmAddons_WorkWith *w = open();
    selectAddons(w, {cub});
    const AddonWindowLayout &layout = presenter(w).Form_Layout_Last();
    // No picture: a box 4/3 as high as wide, which says that it has none
    // rather than stand blank under the documents.
    QRect box = layout.rect("imagePicture");
    // For example, a box 1500 twips wide should be 2000 high.
    EXPECT_EQ(box.height(), Twips_Whole(box.width() * 4.0 / 3.0));
    // Three conditions together: the box is visible, holds no picture, and still draws something.
    // The last one tells a box with a message from one that is just blank.
    const auto saysNoPicture = [w] {
        return !w->imagePicture->isHidden() && Control_Picture_Get(w->imagePicture).isNull() &&
               !Widget_DrawsNothing(*w->imagePicture);
    };
    EXPECT_TRUE(saysNoPicture());

    selectFiles(w, {QStringLiteral("thumbnail.png")});
    EXPECT_FALSE(w->imagePicture->isHidden());
    box = layout.rect("imagePicture");
    EXPECT_EQ(box.height(), box.width());
    // It stands on the button row; the document list ends above it.
    EXPECT_EQ(box.top() + box.height() + 75, layout.rect("cmdOK").top());
    EXPECT_EQ(layout.rect("lvwDocumentItems").top() + layout.rect("lvwDocumentItems").height() + 30,
              box.top());

    selectFiles(w, {QStringLiteral("readme.txt")});
    EXPECT_TRUE(saysNoPicture());
    // Another add-on selected: its place says so again.
    selectFiles(w, {QStringLiteral("thumbnail.png")});
    ASSERT_FALSE(Control_Picture_Get(w->imagePicture).isNull());
    selectAddons(w, {lear});
    EXPECT_TRUE(saysNoPicture());
}

// --- Layout ----------------------------------------------------------------------------------

TEST_F(WorkWithWindowTest, TheListTakesAShareOfTheWindowsHeight)
{
    // Heights on both sides of the steps. 8900 still belongs to 0.30 and 8901 already to 0.33, so
    // the upper limit counts as part of the lower step. At 8900 the list is to be 8900 x 0.30 =
    // 2670 twips high.
    const QList<QPair<qint32, double>> cases = {{6950, 0.27},  {6960, 0.30},  {8900, 0.30}, {8901, 0.33},
                                                {10900, 0.33}, {12900, 0.36}, {12915, 0.38}};
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(AddonWindow_ListHeightFactor_Get(c.first), c.second) << c.first;
        AddonWindowLayoutInput in;
        in.W = 12000;
        in.H = c.first;
        in.current.insert(QStringLiteral("lvwAddons"), QRect(0, 0, 100, 100));
        EXPECT_EQ(AddonWindow_Layout_Compute(in).rect(QStringLiteral("lvwAddons")).height(),
                  Twips_Whole(c.first * c.second))
            << c.first;
    }
    // A window too small for a size keeps the fallback control's width.
    AddonWindowLayoutInput tiny;
    tiny.W = 100;
    // 4321 is a width no other value here leads to, so finding it in the result shows that it came
    // from the control's current rectangle.
    tiny.current.insert(QStringLiteral("lvwAddons"), QRect(0, 0, 4321, 100));
    EXPECT_EQ(AddonWindow_Layout_Compute(tiny).rect(QStringLiteral("lvwAddons")).width(), 4321);

    // The window: 464 pixels are 6960 twips.
    AddonFixtureRow row;
    addAddon(row);
    frmAddons_WorkWith *w = open(20, 1, {}, 1000, 464);
    // The figures below hold only at this height, so the test stops if the window came out
    // different. 6960 lies in the 0.30 step, and 6960 x 0.30 = 2088. The width of 1000 pixels is
    // 15000 twips, three quarters of which is 11250 before the right offset is taken off.
    ASSERT_EQ(Twips_FromPixels(w->height()), 6960);
    const AddonWindowLayout &layout = presenter(w).Form_Layout_Last();
    EXPECT_EQ(layout.rect("lvwAddons").height(), 2088);
    EXPECT_EQ(layout.rect("lvwAddons").width(), Twips_Whole(15000 * 0.75 - glngFormRightOffset));
    EXPECT_EQ(w->lvwAddons->height(), Pixels_FromTwips(2088));
}

// Captions wider than designed (a larger font) push their values right; the
// values' right ends stay.
TEST_F(WorkWithWindowTest, WideCaptionsPushTheirValuesRightKeepingTheirRightEnds)
{
    AddonWindowLayoutInput in;
    in.W = 15000;
    in.H = 9000;
    // Gives each control a rectangle of the same size, since the layout starts from the controls
    // as they are. No window is needed: the computation takes its input as plain numbers.
    for (const char *name : {"lvwAddons", "tabstripAddon", "lblAuthors", "txtAuthors", "cboAddonRating",
                             "lblDateInstalled", "lblSource_NameHdr", "lblSource_Name"})
        in.current.insert(QString::fromLatin1(name), QRect(0, 0, 600, 285));
    // The caption widths are left at their defaults here, which gives the positions that the wide
    // layout is compared with.
    const AddonWindowLayout designed = AddonWindow_Layout_Compute(in);
    EXPECT_EQ(designed.rect("txtAuthors").left(), 1000);
    EXPECT_EQ(designed.rect("lblSource_Name").left(), 930);

    in.detailsCaptionWidth = 1400;
    in.sourceCaptionWidth = 800;
    const AddonWindowLayout wide = AddonWindow_Layout_Compute(in);
    // 75 before the caption, 1400 for it and 75 after it: the values start at in.L0 + 1550.
    const qint32 valuesLeft = in.L0 + 75 + 1400 + 75;
    for (const char *value : {"txtAuthors", "cboAddonRating", "lblDateInstalled"})
        EXPECT_EQ(wide.rect(value).left(), valuesLeft) << value;
    // The left edge moved and the right one did not, so the box became narrower by the same
    // amount. A layout that merely shifted the box would fail here.
    EXPECT_EQ(wide.rect("txtAuthors").right(), designed.rect("txtAuthors").right());
    EXPECT_EQ(wide.rect("lblSource_Name").left(), 930 + 300);
    EXPECT_EQ(wide.rect("lblSource_Name").right(), designed.rect("lblSource_Name").right());
}

TEST_F(WorkWithWindowTest, TheWindowCannotBeMadeSmallerThanItsMinimum)
{
    frmAddons_WorkWith *w = open();
    w->resize(100, 100);
    QApplication::processEvents();
    // 11415 twips are 761 pixels and 6885 are 459. One pixel, 15 twips, is allowed for rounding
    // between the two units.
    EXPECT_GE(Twips_FromPixels(w->width()), 11415 - 15);
    EXPECT_GE(Twips_FromPixels(w->height()), 6885 - 15);
}

// --- Activation, keys and buttons ---------------------------------------------------------------

TEST_F(WorkWithWindowTest, AnAnnouncedChangeRebuildsOnceOnActivation)
{
    AddonFixtureRow row;
    row.name = QStringLiteral("First");
    addAddon(row);
    frmAddons_WorkWith *w = open();
    ASSERT_EQ(w->lvwAddons->count(), 1);

    row.name = QStringLiteral("Second");
    addAddon(row);
    // The announcement only leaves a note: the level is written into the window's Tag, and the
    // list isn't read again until the window is activated.
    Forms_ChangeLevel_Set(20, nullptr);
    ASSERT_EQ(w->Tag, QStringLiteral("20"));
    activate(w);
    EXPECT_EQ(w->lvwAddons->count(), 2);
    // The rebuild clears the Tag. The next activation therefore finds nothing to do, which the
    // third add-on shows: it is stored without an announcement, and the list stays at two rows.
    EXPECT_TRUE(w->Tag.isEmpty());

    row.name = QStringLiteral("Third");
    addAddon(row);
    activate(w);
    EXPECT_EQ(w->lvwAddons->count(), 2);
}

TEST_F(WorkWithWindowTest, F5RebuildsOnlyWhileNoListIsBusyAndF1OpensTheWindowsHelp)
{
    RecordingHelp help;
    // The service is installed as a plain pointer to a local object. The former one is kept and
    // has to be put back before the test returns.
    IHelpService *before = HelpService_Install(&help);
    AddonFixtureRow row;
    addAddon(row);
    frmAddons_WorkWith *w = open();
    addAddon(row);

    // This tag marks the file list as busy. F5 is then left alone: the key keeps its value and the
    // add-on stored above doesn't appear yet.
    w->lvwAddonItems->setTag(QStringLiteral("click event in progress"));
    int key = Qt::Key_F5;
    w->Form_KeyDown(key, 0);
    EXPECT_EQ(key, int(Qt::Key_F5));
    EXPECT_EQ(w->lvwAddons->count(), 1);

    w->lvwAddonItems->setTag(QString());
    w->Form_KeyDown(key, 0);
    // The key is passed by reference, and 0 means that the window has used it up.
    EXPECT_EQ(key, 0);
    EXPECT_EQ(w->lvwAddons->count(), 2);

    // The list's own queued analysis runs before the next key.
    while (!w->ProcessQueue()->commands().isEmpty())
        w->ProcessQueue()->tick();
    key = Qt::Key_F1;
    w->Form_KeyDown(key, 0);
    // F1 and the Help button are expected to open the same topic, so the second check finds the
    // number twice.
    EXPECT_EQ(help.topics, QList<int>{1220});
    w->cmdHelp->click();
    EXPECT_EQ(help.topics, (QList<int>{1220, 1220}));
    HelpService_Install(before);
}

TEST_F(WorkWithWindowTest, AnEmptyDatabaseOffersImportAddonsWhichReachesTheImportManager)
{
    RecordingImporter::calls.clear();
    // Installing a factory returns the former one, which is put back at the end so that later
    // tests don't get the recorder.
    const auto previous =
        AddonImportManager_Factory_Install([] { return std::make_unique<RecordingImporter>(); });
    frmAddons_WorkWith *w = open();
    EXPECT_FALSE(w->lvwAddons->isVisible());
    EXPECT_TRUE(w->lblNoAddonsToWorkWith->isVisible());
    EXPECT_EQ(w->lblNoAddonsToWorkWith->text(),
              QStringLiteral("There are no addons to work with. Press Import Addons to import some."));
    ASSERT_TRUE(w->cmdImportAddons->isVisible());
    EXPECT_EQ(w->focusWidget(), w->cmdImportAddons);
    // The text and the button are centred, the button below the text.
    const AddonWindowLayout &layout = presenter(w).Form_Layout_Last();
    const QRect text = layout.rect("lblNoAddonsToWorkWith"), button = layout.rect("cmdImportAddons");
    // The two centres may differ by 15 twips, one pixel, since halving and rounding to pixels can
    // move them apart.
    EXPECT_NEAR(text.left() + text.width() / 2, Twips_FromPixels(w->width()) / 2, 15);
    EXPECT_EQ(button.top(), text.top() + text.height() + 75);

    // Cleared again, so that calls made while the window opened don't count towards those of the
    // click.
    RecordingImporter::calls.clear();
    w->cmdImportAddons->click();
    // The options are loaded before the dialog is shown, and the dialog is asked for without
    // preloaded add-ons.
    EXPECT_EQ(RecordingImporter::calls, (QStringList{"load", "show"}));
    AddonImportManager_Factory_Install(previous);
}

TEST_F(WorkWithWindowTest, TheOpenerMakesANewWindowForEachCallWithItsSubset)
{
    // The opener makes its window by name, so the name needs a factory first. The empty one
    // registered at the end takes this one out of use again.
    Forms_Factory_Register(QStringLiteral("frmAddons_WorkWith"), [] { return new frmAddons_WorkWith; });
    AddonFixtureRow row;
    row.name = QStringLiteral("Cub");
    const qint32 cub = addAddon(row);
    row.name = QStringLiteral("Lear");
    addAddon(row);
    auto *first =
        qobject_cast<frmAddons_WorkWith *>(Window_AddonsWorkWith_Open(20, 1, {QString::number(cub)}));
    auto *second = qobject_cast<frmAddons_WorkWith *>(Window_AddonsWorkWith_Open(20, 1));
    // Listed before the assertions, so that both windows are deleted even when one of these fails.
    // A null entry does no harm.
    windows << first << second;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Work With a Custom Set of Addons"));
    EXPECT_EQ(first->lvwAddons->count(), 1);
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Work With All Addons"));
    EXPECT_EQ(second->lvwAddons->count(), 2);
    // The list's focus is on its inner view.
    EXPECT_TRUE(first->lvwAddons->isAncestorOf(first->focusWidget()));
    Forms_Factory_Register(QStringLiteral("frmAddons_WorkWith"), {});
}

// --- Rows of add-ons that changed elsewhere -----------------------------------------------------

// Removes an add-on's records as the removal does (through the hook the test
// sets) and announces the change as every removal run's end does.
class RecordsRemover : public IAddonRemover
{
  public:
    // Static for the same reason as in the import recorder: the factory makes the remover, and the
    // test never sees the object.
    static inline QStringList runs;
    static inline std::function<void(qint32)> records_Remove;

    bool Remove_Begin() override
    {
        // The add-on to remove isn't passed in but taken from the shared installation details,
        // which must be set before this runs. Each run is noted as the method's number and the
        // add-on's name, for example "1 Cub".
        const std::shared_ptr<CAddon_ItemGroup> group = CAddonInstallationDetails->CAddon_ItemGroup;
        runs << QString::number(enumRemovalMethod) + QLatin1Char(' ') + group->sGroupName;
        // The records go first and the announcement follows. The other way round, a list that
        // rebuilds on the announcement would still read the add-on.
        if (records_Remove)
            records_Remove(group->lngKey);
        Forms_ChangeLevel_Set(10);
        return true;
    }
};

// Adds what is needed to change add-ons behind an open window: a remover that only deletes
// records, and recorders for the dialogs and file windows that a command might open. It swaps
// several global settings in SetUp and puts them back in TearDown.
class WorkWithChangedElsewhereTest : public WorkWithWindowTest
{
  protected:
    AddonRemoverFactory m_factory;
    // Read when the fixture is constructed, before SetUp turns the setting off, so TearDown can
    // restore the value found.
    bool m_confirm = ConfirmRemoval;
    QStringList modalWindows;
    FakeFileCommandWindows fileWindows;

    void SetUp() override
    {
        WorkWithWindowTest::SetUp();
        RecordsRemover::runs.clear();
        // The function holds this fixture's pointer, so TearDown has to empty it; the static
        // member lives on after the test.
        RecordsRemover::records_Remove = [this](qint32 key) { records_Remove(key); };
        m_factory = AddonRemover_Factory_Install([] { return std::make_unique<RecordsRemover>(); });
        ConfirmRemoval = false;
        // A fixed answer, so the result doesn't depend on whether the simulator happens to run on
        // the test machine.
        FlightSimulator_RunningProbe_Set([] { return false; });
        // A command that went ahead would show its window (file properties, the merge choice).
        CFormBase::ModalRunner_Install([this](CFormBase *window) {
            modalWindows << window->objectName();
            window->mboolExitTypeCancel = true;
            window->hide();
        });
    }
    void TearDown() override
    {
        // The shared hooks are undone before the base class takes its own things down.
        CFormBase::ModalRunner_Install(nullptr);
        FlightSimulator_RunningProbe_Set(nullptr);
        ConfirmRemoval = m_confirm;
        AddonRemover_Factory_Install(m_factory);
        RecordsRemover::records_Remove = nullptr;
        WorkWithWindowTest::TearDown();
    }

    void records_Remove(qint32 key)
    {
        // Deletes the add-on's rows from three tables and leaves the history and the files on disk
        // alone, which lets a test check that the files are still there.
        for (const char *table : {"Addon_Details", "Addon_Description", "Addon_Master"})
            sql(QStringLiteral("DELETE FROM %1 WHERE Addon_Master_Key = %2")
                    .arg(QLatin1String(table))
                    .arg(key));
    }
    // The files are named after the add-on: "Cub" gets Cub.bgl and Cub.txt, so a file's name tells
    // which add-on it belongs to although they share one folder.
    qint32 addonOnDisk(const QString &name)
    {
        AddonFixtureRow row;
        row.name = name;
        return addWithFiles(row, {{name + QStringLiteral(".bgl"), installed()},
                                  {name + QStringLiteral(".txt"), installed()}});
    }
    // The names come in the order shown, so comparing them checks the order as well as the
    // content.
    static QStringList listed(frmAddons_WorkWith *w)
    {
        QStringList names;
        for (int r = 0; r < w->lvwAddons->count(); ++r)
            names << w->lvwAddons->item(r)->text();
        return names;
    }
    static QStringList files(frmAddons_WorkWith *w)
    {
        QStringList names;
        for (int r = 0; r < w->lvwAddonItems->count(); ++r)
            names << w->lvwAddonItems->item(r)->text();
        return names;
    }
};

// Installed Addons and All Addons open in the main window's area: a removal
// run from elsewhere leaves neither showing the removed add-on or its files
// when it ends, without bringing either forward, and the window the user
// works in stays the current one.
TEST_F(WorkWithChangedElsewhereTest, EveryOpenListDropsAnAddonRemovedElsewhereWhenTheRunEnds)
{
    QWidget main;
    main.resize(1100, 800);
    QMdiArea area(&main);
    area.resize(1100, 800);
    main.show();
    MdiArea_Install(&area);
    // Declared after the area, so it runs before the area is destroyed, also when an assertion
    // ends the test early. No pointer to the dead area is left installed.
    const auto uninstall = qScopeGuard([] { MdiArea_Install(nullptr); });
    const qint32 cub = addonOnDisk(QStringLiteral("Cub"));
    addonOnDisk(QStringLiteral("Lear"));
    // The order matters: the window opened last becomes the current one, and the next line makes
    // sure of it.
    frmAddons_WorkWith *behind = open(AddonStatus_All);
    frmAddons_WorkWith *current = open(AddonStatus_Installed);
    ASSERT_EQ(area.currentSubWindow()->widget(), current);
    int activations = 0;
    for (frmAddons_WorkWith *w : {behind, current}) {
        ASSERT_EQ(listed(w), (QStringList{QStringLiteral("Cub"), QStringLiteral("Lear")}));
        // Both windows show Cub's files before the removal, so each has something out of date to
        // drop. The counter is connected only now and doesn't see the activations caused by
        // opening.
        selectAddons(w, {cub});
        ASSERT_EQ(w->lvwAddonItems->count(), 2);
        QObject::connect(w, &CFormBase::activated, w, [&activations] { ++activations; });
    }

    // The removal runs from its own selection window, outside the main
    // window's area: neither list window is the active one while it runs.
    frmAddonsTestHost selection(AddonHost_RemovalSelection, QStringLiteral("Remove - Select Addon"));
    selection.resize(700, 500);
    selection.show();
    selection.Form_PrepareToShow();
    QApplication::processEvents();
    ::CControlMgr_lvwAddons::SelectedRows rows{{QString::number(cub)}};
    EXPECT_TRUE(selection.presenter().Addons_Remove(rows, RemovalMethod_Delete, QString(), false, false));
    ASSERT_EQ(RecordsRemover::runs, QStringList{QStringLiteral("1 Cub")});

    // Nothing activates the two windows here; they must have rebuilt by themselves at the end of
    // the run. An empty Tag shows that no rebuild is still waiting. The files shown may by now be
    // Lear's, so only the absence of Cub.bgl is checked.
    for (frmAddons_WorkWith *w : {behind, current}) {
        EXPECT_EQ(listed(w), QStringList{QStringLiteral("Lear")});
        EXPECT_FALSE(files(w).contains(QStringLiteral("Cub.bgl"))) << files(w).join(',').toStdString();
        EXPECT_TRUE(w->Tag.isEmpty());
    }
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(area.currentSubWindow()->widget(), current);
}

TEST_F(WorkWithChangedElsewhereTest, ACommandOnAStaleRowSaysWhatBecameOfTheAddonAndRebuilds)
{
    // The command is a function of the window, so each case can run on a window of its own. The
    // flag chooses both what happens elsewhere and which message is expected.
    struct Case {
        const char *what;
        std::function<void(frmAddons_WorkWith *)> command;
        bool toCabinet; // moved to the File Cabinet elsewhere (else removed)
    };
    // Makes a command that right-clicks the list and picks the given menu item. The recorder must
    // exist before the click, because the menu opens inside that call. The caption is captured by
    // value, since the returned function is called after this one has ended.
    auto addonsMenu = [](const QString &caption) {
        return [caption](frmAddons_WorkWith *w) {
            PopupRecorder menu(caption);
            presenter(w).CControlMgr_lvwAddons().mlvwAddons_MouseDown(2, 0, 5, 5);
        };
    };
    auto filesMenu = [](const QString &caption) {
        return [caption](frmAddons_WorkWith *w) {
            PopupRecorder menu(caption);
            presenter(w).CControlMgr_lvwAddonItems().mlvwAddonItems_MouseDown(2, 0, 5, 5);
        };
    };
    const QList<Case> cases = {
        {"Validate", addonsMenu(QStringLiteral("Validate")), false},
        {"Delete", addonsMenu(QStringLiteral("&Delete")), false},
        {"Move to File Cabinet", addonsMenu(QStringLiteral("Move to File &Cabinet")), false},
        {"Delete key",
         [](frmAddons_WorkWith *w) {
             int key = Qt::Key_Delete;
             presenter(w).CControlMgr_lvwAddons().mlvwAddons_KeyDown(key, 0);
         },
         false},
        {"file Properties", filesMenu(QStringLiteral("Prop&erties")), false},
        {"Delete after a move to the File Cabinet", addonsMenu(QStringLiteral("&Delete")), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the add-ons of the case before, so that the list holds just this case's Cub and
        // Lear.
        sql(QStringLiteral("DELETE FROM Addon_Master"));
        const qint32 cub = addonOnDisk(QStringLiteral("Cub"));
        addonOnDisk(QStringLiteral("Lear"));
        frmAddons_WorkWith *w = open();
        selectAddons(w, {cub});
        ASSERT_EQ(w->lvwAddonItems->count(), 2);
        // Another window changed the add-on since; this list was not rebuilt.
        if (c.toCabinet)
            sql(QStringLiteral("UPDATE Addon_Master SET Installation_Status = 2 WHERE Addon_Master_Key = %1")
                    .arg(cub));
        else
            records_Remove(cub);
        // The recorders are emptied after the preparations, so they hold only what the command
        // itself causes.
        boxes.clear();
        RecordsRemover::runs.clear();
        modalWindows.clear();
        fileWindows.calls.clear();

        c.command(w);

        EXPECT_EQ(boxes.count(), 1);
        // The count is only expected, not asserted, so the case goes on to its end; this guard
        // keeps first() from being called on an empty list.
        if (boxes.count() > 0) {
            EXPECT_EQ(boxes.calls().first().title, QStringLiteral("Addon List Out of Date"));
            EXPECT_EQ(boxes.calls().first().prompt,
                      QStringLiteral("The addon 'Cub' ") +
                          (c.toCabinet ? QStringLiteral("has been moved to the File Cabinet.")
                                       : QStringLiteral("is no longer installed.")) +
                          QStringLiteral("\n\nThe list will now be rebuilt to show the addons as they are."));
        }
        // The command must stop after its message: no removal, no dialog and no file window may
        // follow.
        EXPECT_TRUE(RecordsRemover::runs.isEmpty());
        EXPECT_TRUE(modalWindows.isEmpty()) << modalWindows.join(',').toStdString();
        EXPECT_TRUE(fileWindows.calls.isEmpty()) << fileWindows.calls.join(',').toStdString();
        // A move to the File Cabinet keeps Cub in this list, which was opened for all add-ons; a
        // removal leaves only Lear.
        const QStringList expected = c.toCabinet ? QStringList{QStringLiteral("Cub"), QStringLiteral("Lear")}
                                                 : QStringList{QStringLiteral("Lear")};
        EXPECT_EQ(listed(w), expected);
        EXPECT_TRUE(File_Exists(installed(QStringLiteral("Cub.bgl"))));
        // Deleted here so that it doesn't stay open during the next case. Its entry in windows
        // turns null by itself.
        delete w;
    }
}

// The counterpart of the test above: the same Delete command on an unchanged add-on must reach the
// remover, so the check for stale rows doesn't hold back ordinary work.
TEST_F(WorkWithChangedElsewhereTest, ACommandOnRowsStillRecordedAsShownGoesAhead)
{
    const qint32 cub = addonOnDisk(QStringLiteral("Cub"));
    addonOnDisk(QStringLiteral("Lear"));
    frmAddons_WorkWith *w = open();
    selectAddons(w, {cub});
    boxes.clear();
    {
        PopupRecorder menu(QStringLiteral("&Delete"));
        presenter(w).CControlMgr_lvwAddons().mlvwAddons_MouseDown(2, 0, 5, 5);
    }
    EXPECT_EQ(RecordsRemover::runs, QStringList{QStringLiteral("1 Cub")});
    // Other messages are allowed; only the one about an outdated list must not appear.
    for (const ScriptedMsgBox::Call &call : boxes.calls())
        EXPECT_NE(call.title, QStringLiteral("Addon List Out of Date"));
    // The remover announced its change, so the list has been rebuilt without Cub by the time the
    // menu command returns.
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("Lear")});
}

} // namespace tarvo_test_WorkWithWindow
