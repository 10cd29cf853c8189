// The file list of an add-on as the install wizard's pages host it (a
// configuration page, kind 30, and the picture chooser, kind 40), with an
// installation plan over a folder or an archive: its cells, icons, the
// selection kept and given by key, the click protocol and the picture the
// chooser designates.
#include "AddonBrowserFixture.h"
#include "PopupRecorder.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "archives/CZIP.h"
#include "archives/CZIPFile.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/CFileSystem_Folder.h"
#include "common/modAircraftPaths.h"
#include "fixtures/ZipFixture.h"
#include "support/FakeFileCommandWindows.h"
#include "common/modFileSelect.h"
#include "startup/modSettingsAccessors.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"
#include "ui/CProcessQueue.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modImages.h"
#include "ui/modListViewSort.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <memory>

namespace tarvo_test_AddonItemsList
{

// A wizard page that hosts the list: records what the list tells it.
class FakeWizardPage : public QWidget, public IAddonItemsListHost
{
  public:
    // Holds the arguments of one call. The fields stand in the order in which the braces in
    // Form_SetPicture_DesignatePicture fill them, so reordering them would mix up key and type.
    struct Designation {
        QString path;
        qint32 key = -1;
        qint32 type = -1;
        bool clear = false;
    };
    // Calls are kept in a list, so a test can check that no further designation was made as well
    // as what the last one said.
    QList<Designation> designated;
    int rigged = 0;

    bool Validate(bool, bool) override { return true; }
    // Path and key come by reference, but the page just copies them and leaves the caller's
    // variables as they are.
    void Form_SetPicture_DesignatePicture(QLabel *, QString &path, qint32 &key, qint32 type,
                                          bool clear) override
    {
        designated.append({path, key, type, clear});
    }
    void Form_SetPicture_RigForm() override { ++rigged; }
};

// A PNG of the given size.
QByteArray pngOf(int width, int height)
{
    // The picture is encoded in memory, which gives real PNG data of a known size without a
    // picture file beside the tests.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before save can use it; what it receives lands directly
    // in bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds the widgets a wizard page would own, a plan over a folder or an archive, and the list
// manager that ties them together. A test calls folderPlan or archivePlan first, then host, then a
// rebuild, because host reads the group out of the plan.
class AddonItemsListTest : public AddonBrowserTest
{
  protected:
    FakeWizardPage page;
    // This and the widgets below are children of the page, which deletes them. The pointers here
    // do not own anything.
    ListView *list = nullptr;
    QLabel *picture = nullptr;
    CProcessQueue *queue = nullptr;
    ImageList *rowImages = nullptr;
    // The manager refers to the page's widgets by raw pointer, so it must go before they do.
    std::unique_ptr<CControlMgr_lvwAddonItems> items;
    std::shared_ptr<CAddonInstallationDetails> plan;

    void SetUp() override
    {
        AddonBrowserTest::SetUp();
        ASSERT_TRUE(WinePrefixFixture::makeFolder(TempFolder));
        AircraftFolders_Load();
        list = new ListView(&page);
        list->setObjectName(QStringLiteral("lvwAddonItems"));
        picture = new QLabel(&page);
        picture->setObjectName(QStringLiteral("imagePicture"));
        queue = new CProcessQueue(&page);
        rowImages = new ImageList(&page);
        ImageList_AddonTypeIcons_Load(*rowImages);
    }
    void TearDown() override
    {
        // Releases the manager while its list, picture and queue still exist, and before the base
        // fixture clears up.
        items.reset();
        AddonBrowserTest::TearDown();
    }

    QString source(const QString &rest = QString()) const
    {
        // The rest is appended unchanged, so source() alone ends in a backslash and equals the
        // folder text that the list shows for such a file.
        return fx.programFolder() + QStringLiteral("Source\\") + rest;
    }

    // A plan over a folder whose files are written for the test, every file selected.
    void folderPlan(const QList<std::pair<QString, QByteArray>> &files)
    {
        auto listing = std::make_shared<CFileSystem_Folder>();
        listing->sFolderName = source();
        QStringList keys;
        // Writes each file to disk and describes it in the listing, so that the listing and the
        // disk agree when a test starts.
        for (int i = 0; i < files.size(); ++i) {
            ASSERT_TRUE(WinePrefixFixture::writeFile(source(files.at(i).first), files.at(i).second));
            auto file = std::make_unique<CFileSystem_File>();
            // The key is the position in the given list, so the first file has key 0.
            file->lngKey = i;
            file->sName = files.at(i).first;
            file->dblSize = double(files.at(i).second.size());
            // A fixed time makes the Date column predictable; the time at which the test wrote the
            // file does not matter.
            file->DateAndTime_SetValuesFromSingleDate(QDateTime(QDate(2023, 5, 17), QTime(14, 2, 9)));
            listing->Item_Add(std::move(file));
            // The keys are collected as text, and passing the complete list to
            // AddonItemGroup_Create is what selects every file.
            keys << QString::number(i);
        }
        plan = std::make_shared<CAddonInstallationDetails>();
        plan->CFileSystem_Folder = listing;
        plan->AddonItemGroup_Create(keys);
    }

    // A plan over a ZIP archive written for the test, every entry selected.
    void archivePlan(const QString &name, const QList<ZipSpec> &entries)
    {
        ASSERT_TRUE(WinePrefixFixture::makeFolder(source()));
        // The archive is written through the host path, while the CZIP object below is given the
        // Windows path of the same file.
        ASSERT_TRUE(Zip_Write(WinePrefixFixture::hostPath(source(name)), entries));
        auto zip = std::make_shared<CZIP>();
        // Keeps a reading problem from raising a message box in the middle of a test.
        zip->boolErrorMessages_Show = false;
        zip->sZIPFile(source(name));
        zip->GetItems();
        // Marks the entries as selected in the archive's own listings. That is why
        // AddonItemGroup_Create below gets an empty key list, unlike in folderPlan.
        for (const auto &listing : zip->colZIPContents)
            listing->ZIPItems_Items_Selected_SetAll();
        plan = std::make_shared<CAddonInstallationDetails>();
        plan->CZIP = zip;
        plan->AddonItemGroup_Create({});
    }

    // The list as a wizard page's manager sets it up.
    void host(qint32 kind)
    {
        // Replaces a manager left from an earlier call, so a test can host the same list again as
        // another kind. Options set on the old manager are lost.
        items = std::make_unique<CControlMgr_lvwAddonItems>();
        items->frmHost = &page;
        items->lvwAddonItems(list);
        items->imagePicture = picture;
        items->mcolProcessQueue = queue;
        items->CAddonInstallationDetails = plan;
        items->CAddon_ItemGroup = plan->CAddon_ItemGroup;
        items->CListViewSupport.imglstRowImages = rowImages;
        // Setting the kind also sets the menu permissions, so a test that wants others has to
        // change them after host returns.
        items->enumHostClient(kind);
        // The rig fills the column headings for this kind of page. Tests that need other columns
        // replace them afterwards and then rebuild.
        if (kind == AddonHost_PictureChooser)
            items->ColumnHeadings_RigForChoosePicture();
        else
            items->ColumnHeadings_RigForStandardInstallationWizardWindow();
    }

    int row(const QString &name) const
    {
        // Case is ignored because the list shows names with a capital first letter: "aircraft.cfg"
        // finds the row "Aircraft.cfg". An unknown name gives -1.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QString cell(const QString &name, const QString &column) const
    {
        const int r = row(name);
        const int c = list->columnFind(column);
        return r < 0 || c < 1 ? QStringLiteral("<none>") : list->item(r)->cell(c - 1);
    }
    QVariant sortValue(const QString &name, const QString &column) const
    {
        // There is no check here as in cell, so the row must exist and the column must be a
        // heading after the first.
        return list->item(row(name))->sortValue(list->columnFind(column) - 1);
    }
    std::shared_ptr<CAddon_Item> file(const QString &name) const
    {
        // Looks in the plan's group and not in the list, so it reports what the plan holds even
        // when the rows have not been rebuilt.
        for (const auto &entry : plan->CAddon_ItemGroup->colAddonItems)
            if (entry.item->sName.compare(name, Qt::CaseInsensitive) == 0)
                return entry.item;
        return nullptr;
    }
    // The user's click on a row: press, item click, release.
    void clickRow(int r)
    {
        // The handlers are called directly and no mouse event reaches the widget, so the selection
        // a real click would make has to be set first.
        list->setSelectedRows({r});
        items->mlvwAddonItems_MouseDown(1, 0, 5, 5);
        items->mlvwAddonItems_ItemClick();
        items->mlvwAddonItems_Click();
    }
};

TEST_F(AddonItemsListTest, EachHostKindOffersItsMenuGroups)
{
    folderPlan({{QStringLiteral("readme.txt"), "x"}});
    // One flag covers a group of permissions: select stands for two of them, files for two and
    // install for three.
    struct Case {
        qint32 kind;
        bool select, files, install;
    };
    for (const Case &c :
         {Case{AddonHost_WorkWith, true, false, false}, Case{AddonHost_Import, true, true, false},
          Case{AddonItemsHost_WizardPage, true, false, true},
          Case{AddonHost_PictureChooser, false, false, false}}) {
        CControlMgr_lvwAddonItems manager;
        // Starts from a different category, so that 99 afterwards must have been set by
        // enumHostClient.
        manager.enumAddonItemCategory = 5;
        manager.enumHostClient(c.kind);
        EXPECT_EQ(manager.enumAddonItemCategory, 99) << c.kind;
        EXPECT_EQ(manager.boolRightClickMenu_AllowSelectAll, c.select) << c.kind;
        EXPECT_EQ(manager.boolRightClickMenu_AllowInvertSelection, c.select) << c.kind;
        EXPECT_EQ(manager.boolRightClickMenu_AllowAddFiles, c.files) << c.kind;
        EXPECT_EQ(manager.boolRightClickMenu_AllowRemoveFiles, c.files) << c.kind;
        EXPECT_EQ(manager.boolRightClickMenu_AllowInstall, c.install) << c.kind;
        EXPECT_EQ(manager.boolRightClickMenu_AllowChangeTargetFolder, c.install) << c.kind;
        EXPECT_EQ(manager.boolRightClickMenu_AllowInstallToZipFolderEntryDestination, c.install) << c.kind;
    }
}

TEST_F(AddonItemsListTest, AWizardPageShowsWhatEachFileWillDoAndWhere)
{
    // Three files, one for each action text: the first also exists at the target, the second does
    // not, and the third is excluded from the installation.
    folderPlan({{QStringLiteral("aircraft.cfg"), "[fltsim.0]\r\n"},
                {QStringLiteral("Cub.air"), QByteArray(2048, 'a')},
                {QStringLiteral("readme.txt"), "Read me"}});
    const QString target = fx.simulatorFolder() + QStringLiteral("SimObjects\\Airplanes\\Cub\\");
    // Just this file is placed in the target folder. Its presence on disk turns "Install" into
    // "Overwrite".
    ASSERT_TRUE(WinePrefixFixture::writeFile(target + QStringLiteral("aircraft.cfg"), "old"));
    for (const auto &entry : plan->CAddon_ItemGroup->colAddonItems) {
        entry.item->sFolder_Installation = target;
        entry.item->boolProcess = true;
    }
    // Clears the flag the loop has just set; an excluded file must read "Do not install" whether
    // or not the target exists.
    file(QStringLiteral("readme.txt"))->boolProcess = false;
    host(AddonItemsHost_WizardPage);
    // Comes after host, which set the page's standard columns, and before the rebuild, which fills
    // the cells.
    items->CListViewSupport.colColumnHeadings_Current_Set(
        {"Name", "Action", "Target Folder", "Size", "Date", "Zip Folder Entry", "Item Number", "Order"});
    items->lvwAddonItems_Rebuild(false);

    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(cell("aircraft.cfg", "Action"), QStringLiteral("Overwrite"));
    EXPECT_EQ(cell("Cub.air", "Action"), QStringLiteral("Install"));
    EXPECT_EQ(cell("readme.txt", "Action"), QStringLiteral("Do not install"));
    // The wizard shows where a file will go; a folder source has no entry folder.
    EXPECT_EQ(cell("Cub.air", "Target Folder"), target);
    EXPECT_EQ(cell("Cub.air", "Zip Folder Entry"), QString());
    // A folder's file size is its byte count.
    EXPECT_EQ(cell("Cub.air", "Size"), QStringLiteral("2048"));
    EXPECT_TRUE(cell("Cub.air", "Date").contains(QStringLiteral("2023")));
    // The expected number is read from the plan's item, so the test does not depend on how the
    // plan assigns its keys.
    EXPECT_EQ(cell("Cub.air", "Item Number"), QString::number(file(QStringLiteral("Cub.air"))->lngKey));
    // Row texts begin with a capital letter.
    EXPECT_GE(row(QStringLiteral("Aircraft.cfg")), 0);
    // The lookup ignores case, so this exact comparison is what proves the capital letter.
    EXPECT_EQ(list->item(row(QStringLiteral("aircraft.cfg")))->text(), QStringLiteral("Aircraft.cfg"));
}

TEST_F(AddonItemsListTest, AnArchivesSizesSortAsBytesAndNameTheirEntryAndArchive)
{
    // The sizes are 12288, 900 and 3145728 bytes, chosen so that their order as numbers differs
    // from the order of the displayed texts.
    archivePlan(QStringLiteral("Pack.zip"), {ZipSpec::file("Docs/manual.txt", QByteArray(12 * 1024, 'm')),
                                             ZipSpec::file("Docs/notes.txt", QByteArray(900, 'n')),
                                             ZipSpec::file("gauge.gau", QByteArray(3 * 1024 * 1024, 'g'))});
    host(AddonItemsHost_WizardPage);
    items->CListViewSupport.colColumnHeadings_Current_Set(
        {"Name", "Size", "Zip Folder Entry", "Archive File", "Order"});
    items->lvwAddonItems_Rebuild(false);

    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(cell("manual.txt", "Size"), QStringLiteral("12 KB"));
    // The cell shows a rounded text, but the sort value beside it keeps the exact byte count: "12
    // KB" carries 12288.
    EXPECT_EQ(sortValue("manual.txt", "Size").toLongLong(), 12 * 1024);
    EXPECT_EQ(sortValue("gauge.gau", "Size").toLongLong(), 3 * 1024 * 1024);
    // The entry's folder appears with a backslash although the archive names it "Docs/", and the
    // file name is left out.
    EXPECT_EQ(cell("manual.txt", "Zip Folder Entry"), QStringLiteral("Docs\\"));
    EXPECT_EQ(cell("manual.txt", "Archive File"), QStringLiteral("Pack.zip"));

    // Sorted by size the 3 MB file comes last, though "3 MB" < "900 bytes" as text.
    QString size = QStringLiteral("Size");
    ListView_Items_Sort(list, items->CListViewSupport, size, nullptr);
    // The order checked below holds for an ascending sort: 900, then 12288, then 3145728 bytes.
    // With a descending one, rows 0 and 2 would change places.
    ASSERT_FALSE(items->CListViewSupport.boolColumnHeadings_Sort_Descending);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Gauge.gau"));
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Notes.txt"));
}

TEST_F(AddonItemsListTest, WithoutSystemIconsEachFileGetsTheIconOfItsKind)
{
    folderPlan({{QStringLiteral("aircraft.cfg"), "x"},
                {QStringLiteral("Airport.bgl"), "x"},
                {QStringLiteral("readme.txt"), "x"}});
    host(AddonItemsHost_WizardPage);
    // Both flags are set before the rebuild, because that is when the rows get their icons.
    items->CListViewSupport.boolShowIcons = true;
    items->CListViewSupport.boolShowSystemFileTypeIcons = false;
    items->lvwAddonItems_Rebuild(false);
    EXPECT_EQ(list->item(row("aircraft.cfg"))->smallIcon(), QStringLiteral("AIRCRAFT_16X16"));
    EXPECT_EQ(list->item(row("Airport.bgl"))->smallIcon(), QStringLiteral("SCENERY_16X16"));
    EXPECT_EQ(list->item(row("readme.txt"))->smallIcon(), QStringLiteral("DOCUMENT_16x16"));
    // Icon keys such as "AIRCRAFT_16X16" are looked up in an image list, so the list must use the
    // one that host handed to the manager.
    EXPECT_EQ(list->smallIcons(), rowImages);

    // The rows already have icons at this point; the next rebuild has to leave them without a key.
    items->CListViewSupport.boolShowIcons = false;
    items->lvwAddonItems_Rebuild(false);
    EXPECT_TRUE(list->item(0)->smallIcon().isEmpty());
}

TEST_F(AddonItemsListTest, ARebuildSelectsThePreselectedFileOnceAndKeepsOrDropsTheSelection)
{
    folderPlan(
        {{QStringLiteral("a.txt"), "a"}, {QStringLiteral("b.txt"), "b"}, {QStringLiteral("c.txt"), "c"}});
    host(AddonItemsHost_WizardPage);
    items->lvwAddonItems_Rebuild(false);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->selectedCount(), 0);

    // A pre-selected key wins even when nothing is to be restored; it is used once.
    const qint32 keyB = file(QStringLiteral("b.txt"))->lngKey;
    items->lngPreSelectedItemKey = keyB;
    // A variable is passed because the rebuild reports back through it: a pre-selected key turns
    // the false into true.
    bool restore = false;
    items->lvwAddonItems_Rebuild(restore);
    EXPECT_TRUE(restore);
    // Zero means that no key is waiting, so the next rebuild cannot select this file again by
    // itself.
    EXPECT_EQ(items->lngPreSelectedItemKey, 0);
    QStringList keys;
    ASSERT_EQ(items->Items_Selected_Get(keys), 1);
    EXPECT_EQ(keys, QStringList{QString::number(keyB)});

    // Restoring keeps the selected row; when it is gone, the first row is taken.
    items->lvwAddonItems_Rebuild(true);
    items->Items_Selected_Get(keys);
    EXPECT_EQ(keys, QStringList{QString::number(keyB)});
    // Takes the selected file out of the group, so the rebuild looks for a key that no longer has
    // a row and falls back to row 0.
    plan->CAddon_ItemGroup->Remove(keyB);
    items->lvwAddonItems_Rebuild(true);
    ASSERT_EQ(items->Items_Selected_Get(keys), 1);
    EXPECT_EQ(list->selectedRows(), QList<int>{0});

    // The picture chooser restores nothing and selects no row.
    host(AddonHost_PictureChooser);
    items->lvwAddonItems_Rebuild(false);
    EXPECT_EQ(list->selectedCount(), 0);
}

TEST_F(AddonItemsListTest, TheProcessFlagsFollowTheSelection)
{
    folderPlan(
        {{QStringLiteral("a.txt"), "a"}, {QStringLiteral("b.txt"), "b"}, {QStringLiteral("c.txt"), "c"}});
    host(AddonItemsHost_WizardPage);
    items->lvwAddonItems_Rebuild(false);

    // Nothing selected: nothing changes.
    EXPECT_FALSE(items->AddonItems_IndicateSelectedItemsUsingProcessFlag());
    for (const auto &entry : plan->CAddon_ItemGroup->colAddonItems)
        EXPECT_TRUE(entry.item->boolProcess);

    list->setSelectedRows({row("b.txt")});
    // With b selected out of three files, b keeps its flag, a and c lose theirs, and the result is
    // true.
    EXPECT_TRUE(items->AddonItems_IndicateSelectedItemsUsingProcessFlag());
    EXPECT_FALSE(file("a.txt")->boolProcess);
    EXPECT_TRUE(file("b.txt")->boolProcess);
    EXPECT_FALSE(file("c.txt")->boolProcess);

    list->selectAll();
    // Selecting everything gives false too, but the flags are written: a and c were cleared by the
    // step before and must be set again.
    EXPECT_FALSE(items->AddonItems_IndicateSelectedItemsUsingProcessFlag());
    for (const auto &entry : plan->CAddon_ItemGroup->colAddonItems)
        EXPECT_TRUE(entry.item->boolProcess);
}

TEST_F(AddonItemsListTest, AMouseClickQueuesOneAnalysisThatReadsTheSelection)
{
    folderPlan({{QStringLiteral("a.txt"), "a"}, {QStringLiteral("b.txt"), "b"}});
    host(AddonItemsHost_WizardPage);
    items->lvwAddonItems_Rebuild(false);

    clickRow(row("b.txt"));
    // The click handlers do not analyse the selection themselves. They queue a command, and the
    // tests run it with tick.
    EXPECT_EQ(queue->commands(), QStringList{QStringLiteral("Run lvwAddonItems_Analyze")});
    // The tag marks the list as busy, which is how a further click is recognised and ignored until
    // the analysis has run.
    EXPECT_EQ(list->tag(), QStringLiteral("click event in progress"));
    // A second click while busy adds nothing.
    items->mlvwAddonItems_Click();
    EXPECT_EQ(queue->commands().size(), 1);

    // After this tick both the queue and the busy mark are empty, so the next click can be
    // accepted.
    queue->tick();
    EXPECT_TRUE(queue->commands().isEmpty());
    EXPECT_TRUE(list->tag().isEmpty());
    EXPECT_EQ(items->lngSelectedItems_Total, 1);
    EXPECT_EQ(items->lngSelectedItemKey, file("b.txt")->lngKey);

    // Several rows: no single key, and the busy mark is cleared from the queue too.
    list->selectAll();
    // Called directly, without a click or a tick, so the command it leaves in the queue can be
    // seen before it runs.
    items->lvwAddonItems_Analyze();
    EXPECT_EQ(items->lngSelectedItems_Total, 2);
    // Zero stands for "no single file". Code that uses the key has to look at the total as well.
    EXPECT_EQ(items->lngSelectedItemKey, 0);
    EXPECT_EQ(queue->commands(), QStringList{QStringLiteral("Clear lvwAddonItems.Tag")});
}

TEST_F(AddonItemsListTest, ThePictureChooserDesignatesTheOneSelectedPicture)
{
    // The unequal sides, 40 by 30, let the size check below show that this very picture was loaded
    // and not turned.
    folderPlan({{QStringLiteral("panel.png"), pngOf(40, 30)}, {QStringLiteral("readme.txt"), "x"}});
    host(AddonHost_PictureChooser);
    items->lvwAddonItems_Rebuild(false);

    clickRow(row("panel.png"));
    // The click has just queued the analysis; the picture is loaded and designated when the queue
    // runs.
    queue->tick();
    ASSERT_EQ(page.designated.size(), 1);
    EXPECT_EQ(page.designated.last().path, source(QStringLiteral("panel.png")));
    EXPECT_EQ(page.designated.last().key, file("panel.png")->lngKey);
    EXPECT_EQ(page.designated.last().type, 1);
    EXPECT_FALSE(page.designated.last().clear);
    // The page is asked to rig itself on each of the two clicks, also for the file that is no
    // picture, so this count grows while the number of designations stays at 1.
    EXPECT_EQ(page.rigged, 1);
    // The page itself is not shown, which would make isVisible false in either case. isHidden
    // tells whether the label was hidden explicitly.
    EXPECT_FALSE(picture->isHidden());
    EXPECT_EQ(Control_Picture_Get(picture).size(), QSize(40, 30));

    // A file that is no picture shows nothing and designates nothing.
    clickRow(row("readme.txt"));
    queue->tick();
    EXPECT_EQ(page.designated.size(), 1);
    EXPECT_EQ(page.rigged, 2);
    EXPECT_TRUE(picture->isHidden());

    // Both selected: the page is told to clear its picture.
    list->selectAll();
    items->lvwAddonItems_Analyze();
    // The clearing call is a designation as well: it has the clear flag set, an empty path and key
    // 0.
    ASSERT_EQ(page.designated.size(), 2);
    EXPECT_TRUE(page.designated.last().clear);
    EXPECT_TRUE(page.designated.last().path.isEmpty());
    EXPECT_EQ(page.designated.last().key, 0);
}

TEST_F(AddonItemsListTest, APictureThatDoesNotLoadStaysHidden)
{
    folderPlan({{QStringLiteral("broken.jpg"), "not a picture"}, {QStringLiteral("gone.png"), pngOf(8, 8)}});
    // The file is removed after the plan was built, so its row still appears and the failure comes
    // when the picture is loaded.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(source(QStringLiteral("gone.png")))));
    host(AddonHost_PictureChooser);
    items->lvwAddonItems_Rebuild(false);
    // One file exists but cannot be decoded, the other cannot be found. Both must leave the label
    // hidden and without an image from before.
    for (const char *name : {"broken.jpg", "gone.png"}) {
        clickRow(row(QString::fromLatin1(name)));
        queue->tick();
        EXPECT_TRUE(picture->isHidden()) << name;
        EXPECT_TRUE(Control_Picture_Get(picture).isNull()) << name;
    }
    EXPECT_TRUE(page.designated.isEmpty());
}

TEST_F(AddonItemsListTest, TheImportListShowsWhereFilesAreAndTheirFolderDate)
{
    folderPlan({{QStringLiteral("a.txt"), "a"}, {QStringLiteral("b.txt"), "b"}});
    // Points the second file at a folder that does not exist, which is the case for the empty date
    // cell.
    file("b.txt")->sFolder_Current = fx.programFolder() + QStringLiteral("Gone\\");
    // Wired by hand and not through host, which would set the wizard page's columns. Page, picture
    // and queue are left out because a rebuild for the import list works without them.
    items = std::make_unique<CControlMgr_lvwAddonItems>();
    items->lvwAddonItems(list);
    items->CAddon_ItemGroup = plan->CAddon_ItemGroup;
    items->enumHostClient(AddonHost_Import);
    items->ColumnHeadings_RigForImportAddons();
    items->CListViewSupport.colColumnHeadings_Current_Set({"Name", "Folder", "Folder Date", "Order"});
    items->lvwAddonItems_Rebuild(false);
    EXPECT_EQ(cell("a.txt", "Folder"), source());
    EXPECT_FALSE(cell("a.txt", "Folder Date").isEmpty());
    // The sort value is a real date and time, so the column can be sorted by time whatever the
    // displayed format is.
    EXPECT_TRUE(sortValue("a.txt", "Folder Date").toDateTime().isValid());
    // A folder whose date cannot be read leaves its cell empty.
    EXPECT_EQ(cell("b.txt", "Folder Date"), QString());
}


// --- The popup menu and the file commands -------------------------------------------------------

class ItemsMenuTest : public AddonItemsListTest
{
protected:
    // The wizard page's list with every entry group that works on the plan.
    void wizardHost()
    {
        host(AddonItemsHost_WizardPage);
        // Set after host, because host creates a new manager and gives it the permissions of its
        // kind.
        items->boolRightClickMenu_AllowCopyPasteFolder = true;
        items->boolRightClickMenu_AllowRenameAddonItem = true;
        items->lvwAddonItems_Rebuild(false);
    }
    void select(const QStringList &names)
    {
        QList<int> rows;
        for (const QString &n : names)
            rows << row(n);
        // The names must exist in the list, since row gives -1 for an unknown one and that would
        // be passed on as a row.
        list->setSelectedRows(rows);
    }
    // A right click with the keys held, choosing the caption.
    QList<MenuEntry> rightClick(const QString &choose = QString(), int shift = 0)
    {
        // The recorder takes the place of the menu for as long as it is in scope. It notes the
        // entries and chooses the caption it was given; an empty caption chooses none.
        PopupRecorder menu(choose);
        // Button 2 opens the menu within this call, so the entries are complete and a chosen
        // command has been started when it returns.
        items->mlvwAddonItems_MouseDown(2, shift, 5, 5);
        return menu.entries;
    }
    static bool enabled(const QList<MenuEntry> &entries, const QString &caption)
    {
        for (const MenuEntry &e : entries)
            if (e.caption == caption)
                return e.enabled;
        // Without this a misspelt caption would pass as "disabled" in a check that expects false.
        ADD_FAILURE() << "no entry " << caption.toStdString();
        return false;
    }
    QStringList queued() const { return queue->commands(); }
};

TEST_F(ItemsMenuTest, TheSelectionDecidesWhichEntriesWork)
{
    folderPlan({{QStringLiteral("a.txt"), "a"}, {QStringLiteral("b.wav"), "RIFF"}, {QStringLiteral("c.zip"), "PK"}});
    wizardHost();
    struct Case
    {
        QStringList selected;
        QStringList enabledEntries, disabledEntries;
    };
    // Captions are compared exactly, including the "&" before the access key and the tab before a
    // shortcut.
    const QStringList perFile = {"Do No&t Install", "&Install", "Change Target &Folder...",
                                 "In&stall to Storage Folder", "In&stall to Folder Defined by Zip Folder Entry",
                                 "&Open", "Prop&erties"};
    // The table shows three rules. Entries for files need a selection, Copy Folder and Rename need
    // exactly one file, and Play and View Archive work as soon as one selected file is of the
    // fitting kind, as with b.wav and c.zip together.
    const QList<Case> cases = {
        {{}, {"Select &All\tCtrl-A", "Select &None", "In&vert Selection", "Report"},
         perFile + QStringList{"Copy Folder", "Paste/Set Folder", "Rena&me...\tF2", "Pla&y", "View Archive..."}},
        {{"a.txt"}, perFile + QStringList{"Copy Folder", "Rena&me...\tF2"},
         {"Paste/Set Folder", "Pla&y", "View Ima&ge...", "View Archive..."}},
        {{"b.wav", "c.zip"}, perFile + QStringList{"Pla&y", "View Archive..."},
         {"Copy Folder", "Rena&me...\tF2", "Paste/Set Folder"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selected.join(QLatin1Char(',')).toStdString());
        select(c.selected);
        const QList<MenuEntry> entries = rightClick();
        for (const QString &caption : c.enabledEntries)
            EXPECT_TRUE(enabled(entries, caption)) << caption.toStdString();
        for (const QString &caption : c.disabledEntries)
            EXPECT_FALSE(enabled(entries, caption)) << caption.toStdString();
    }
}

TEST_F(ItemsMenuTest, PasteWaitsForCopyFolder)
{
    folderPlan({{QStringLiteral("a.txt"), "a"}, {QStringLiteral("b.txt"), "b"}});
    wizardHost();
    select({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    // The selection is the same as in the last check, so the one thing that changes the answer is
    // the folder copied in between.
    EXPECT_FALSE(enabled(rightClick(), QStringLiteral("Paste/Set Folder")));
    // Copy Folder takes its folder from the selected file, so the file needs one before the
    // command is chosen.
    file(QStringLiteral("a.txt"))->sFolder_Installation = QStringLiteral("C:\\Target\\");
    select({QStringLiteral("a.txt")});
    rightClick(QStringLiteral("Copy Folder"));
    // The copied folder is kept in the plan and not on the system clipboard.
    EXPECT_FALSE(plan->sAddonItemClipboardFolder.isEmpty());
    select({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    EXPECT_TRUE(enabled(rightClick(), QStringLiteral("Paste/Set Folder")));
}

TEST_F(ItemsMenuTest, ShiftCtrlAndBothChooseHowOpenOpens)
{
    folderPlan({{QStringLiteral("pack.zip"), "PK"}});
    wizardHost();
    FakeFileCommandWindows windows;
    select({QStringLiteral("pack.zip")});
    // The second argument is the key state: 1 for Shift, 2 for Ctrl and 3 for both. Shift opens
    // the archive window and Ctrl the desktop's program; with both held, Ctrl wins.
    rightClick(QStringLiteral("&Open"), 1);
    ASSERT_EQ(windows.calls.size(), 1);
    EXPECT_TRUE(windows.calls[0].startsWith(QStringLiteral("archive "))) << windows.calls[0].toStdString();
    rightClick(QStringLiteral("&Open"), 2);
    ASSERT_EQ(windows.calls.size(), 2);
    EXPECT_TRUE(windows.calls[1].startsWith(QStringLiteral("desktop "))) << windows.calls[1].toStdString();
    rightClick(QStringLiteral("&Open"), 3);
    ASSERT_EQ(windows.calls.size(), 3);
    EXPECT_TRUE(windows.calls[2].startsWith(QStringLiteral("desktop ")));
}

TEST_F(ItemsMenuTest, TwoFilesAskTheGroupQuestionFirst)
{
    folderPlan({{QStringLiteral("a.txt"), "a"}, {QStringLiteral("b.txt"), "b"}});
    wizardHost();
    FakeFileCommandWindows windows;
    select({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    // The answer is planned before the click, because the question is asked and answered inside
    // rightClick.
    boxes.plan(vbNo);
    rightClick(QStringLiteral("&Open"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Group Action"));
    EXPECT_TRUE(windows.calls.isEmpty());

    boxes.plan(vbYes);
    rightClick(QStringLiteral("&Open"));
    // After Yes the command runs once for each selected file, which makes two calls.
    EXPECT_EQ(windows.calls.size(), 2);
}

TEST_F(ItemsMenuTest, AFileThatCannotBeMadeAvailableStopsTheRequest)
{
    // The source archive gone, cut short, or with the file's bytes damaged
    // (its check sum no longer matches): nothing half-made is opened.
    struct Case
    {
        const char *what;
        // Receives the closed archive file and may open it. The damage is done after the plan has
        // read the archive, so the rows still exist.
        std::function<void(QFile &)> damage;
    };
    const QList<Case> cases = {
        {"gone", [](QFile &f) { ASSERT_TRUE(f.remove()); }},
        {"cut",
         [](QFile &f) {
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // For "a.txt" the 30-byte header and the 5-byte name take 35 bytes. Forty bytes thus
             // keep the start of the first entry but lose most of its data and the directory at
             // the end of the archive.
             ASSERT_TRUE(f.resize(40));
         }},
        {"damaged",
         [](QFile &f) {
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             QByteArray bytes = f.readAll();
             // The first entry's data follows its 30-byte header, name and extra field.
             const int at = 30 + quint8(bytes[26]) + 256 * quint8(bytes[27]) + quint8(bytes[28]) +
                            256 * quint8(bytes[29]);
             ASSERT_LT(at + 4, bytes.size());
             // XOR with a value other than zero is certain to change each of the four bytes, while
             // the length of the file stays the same.
             for (int i = 0; i < 4; ++i)
                 bytes[at + i] = char(bytes[at + i] ^ 0x5a);
             // Reading left the position at the end, where the write would append. From the start,
             // the same number of bytes replaces the old contents exactly.
             f.seek(0);
             f.write(bytes);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The archive is written anew in each round, because the round before removed or damaged
        // it.
        archivePlan(QStringLiteral("pack.zip"),
                    {{"a.txt", QByteArray("the first file of the pack, long enough to be worth packing")},
                     {"b.txt", "b"}});
        host(AddonItemsHost_WizardPage);
        items->lvwAddonItems_Rebuild(false);
        {
            // The inner block closes the file before the command runs, so the changes are written
            // out and the archive is not held open.
            QFile f(WinePrefixFixture::hostPath(source(QStringLiteral("pack.zip"))));
            c.damage(f);
        }
        FakeFileCommandWindows windows;
        // The queue belongs to the fixture and outlives the manager. Clearing it keeps the message
        // of an earlier round from satisfying the check below.
        queue->queue().clear();
        select({QStringLiteral("a.txt")});
        // Properties needs the file itself, so it has to be taken out of the archive first, and
        // that is the step that fails here.
        rightClick(QStringLiteral("Prop&erties"));
        EXPECT_TRUE(windows.calls.isEmpty()) << windows.calls.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(queued().contains(QStringLiteral("Issue Message:Selected item(s) were not available.")));
    }
}

TEST_F(ItemsMenuTest, TheInstallEntriesAndTheDeleteKeyChangeThePlan)
{
    folderPlan({{QStringLiteral("a.txt"), "a"}, {QStringLiteral("b.txt"), "b"}});
    wizardHost();
    select({QStringLiteral("a.txt")});
    rightClick(QStringLiteral("Do No&t Install"));
    EXPECT_FALSE(file(QStringLiteral("a.txt"))->boolProcess);
    // Besides the flag of the file, the plan notes that the user has changed it.
    EXPECT_TRUE(plan->boolAddonInstallationWasChangedByUser);
    EXPECT_TRUE(queued().contains(QStringLiteral("Issue Message:Items were changed.")));
    select({QStringLiteral("a.txt")});
    rightClick(QStringLiteral("&Install"));
    EXPECT_TRUE(file(QStringLiteral("a.txt"))->boolProcess);

    // Delete on the wizard's page: not installed.
    select({QStringLiteral("b.txt")});
    // The key is passed as a variable because the handler sets it to 0 to say that the key press
    // has been dealt with.
    int key = Qt::Key_Delete;
    items->mlvwAddonItems_KeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_FALSE(file(QStringLiteral("b.txt"))->boolProcess);
}

TEST_F(ItemsMenuTest, TheImportWindowAddsFilesToItsGroup)
{
    // The import window's presenter and its gathered group.
    auto groups = std::make_shared<CAddons_ItemGroups>();
    auto group = std::make_shared<CAddon_ItemGroup>();
    group->sGroupName = QStringLiteral("Group");
    // The last argument is the group's number, which comes back in the menu captions, the picker's
    // caption and the status text as "group 3".
    groups->Add(true, group, true, 3);
    CAddonPresentationManager presenter;
    presenter.enumHostClient = AddonHost_Import;
    presenter.CAddons_ItemGroups = groups;
    items = std::make_unique<CControlMgr_lvwAddonItems>();
    items->frmHost = &page;
    items->lvwAddonItems(list);
    items->mcolProcessQueue = queue;
    // The import window's menu works through the presenter, which gives it the group's number and
    // takes the note that the list was customized.
    items->CAddonPresentationManager = &presenter;
    items->CAddon_ItemGroup = group;
    items->enumHostClient(AddonHost_Import);
    items->ColumnHeadings_RigForImportAddons();
    items->lvwAddonItems_Rebuild(false);
    // The file has to exist on disk, because the picker returns just a folder and a name.
    ASSERT_TRUE(WinePrefixFixture::writeFile(source(QStringLiteral("x.bgl")), "x"));

    FileSystemPickerOptions asked;
    // Answers in place of the file dialog and keeps the options it was asked with. It refers to
    // local variables, so it is taken out again right after the click.
    FileSystemPicker_Install([&](const FileSystemPickerOptions &o) {
        asked = o;
        FileSystemPickerResult r;
        // False means the user confirmed the choice; folder and files count just in that case.
        r.mboolExitTypeCancel = false;
        r.folder = source();
        r.files = {QStringLiteral("x.bgl")};
        return r;
    });
    const QList<MenuEntry> entries = rightClick(QStringLiteral("Add F&iles To Group 3..."));
    FileSystemPicker_Install(nullptr);
    EXPECT_TRUE(enabled(entries, QStringLiteral("Add F&iles To Group 3...")));
    // The entries were recorded when the menu opened. The group was still empty then, so there was
    // nothing to remove.
    EXPECT_FALSE(enabled(entries, QStringLiteral("&Remove Selected Files From Group 3")));
    EXPECT_EQ(asked.caption, QStringLiteral("Select Files To Add To Import Group 3"));
    ASSERT_EQ(group->colAddonItems.Count(), 1);
    // The command rebuilds the list itself; the test does not call for a rebuild after the click.
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(status.primary, QStringLiteral("File(s) were added to group 3."));
    EXPECT_TRUE(presenter.mboolImportListWasCustomized);
    // The chosen folder is remembered for the next time, under the import section's own value.
    EXPECT_EQ(Registry_LastFolder_Get(QStringLiteral("Import Addons"), QStringLiteral("Last Browse Folder")),
              source());
}

} // namespace tarvo_test_AddonItemsList
