/*
 * Runs the folder list and the documents list of the file windows against small host windows that
 * stand in for the real forms. For the folder list, the fixture writes four files to a folder on
 * drive C:, reads them into a folder object, and the host passes each callback on to the shared
 * list functions or counts it. The list has to be initialised before it is loaded, and loaded
 * before rows are selected, as the selection is made by row number. Menu choices and message box
 * answers are planned before the call that needs them, and the tests then read back the captured
 * menus, counters and list rows.
 */
#include "UiTestSupport.h"

#include "addonmodel/CAddon_Item.h"
#include "common/CFileSystem_Folder.h"
#include "common/modFiles.h"
#include "common/modText.h"
#include "fixtures/WinePrefixFixture.h"
#include "support/FakeFileCommandWindows.h"
#include "ui/CListViewSupport.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modDocumentsList.h"
#include "ui/modFilesList.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QFile>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

namespace tarvo_test_FileWindowLists {

namespace {

// A file window around a folder list, counting what the list calls.
class FilesHost : public IFilesListWindow
{
public:
    FilesHost()
    {
        support.colColumnHeadings_AllPossible = lvwFiles_ColumnHeadings_AllPossible_Get();
        support.colColumnHeadings_Default = lvwFiles_ColumnHeadings_Default_Get();
        support.colColumnHeadings_Required = {QStringLiteral("Name")};
        // Every possible column is made current instead of the default set, so that the tests can
        // look up Attributes, Size and Type in the list.
        support.colColumnHeadings_Current_Set(lvwFiles_ColumnHeadings_AllPossible_Get());
        support.sViewType = QStringLiteral("Details");
        support.lvwHost_Set(&list);
    }
    QWidget *Form_Widget() override { return &window; }
    void lvwFiles_Analyze() override { ++analyses; }
    void lvwFiles_InitializeFE() override { lvwFiles_Initialize(&list, support); }
    void lvwFiles_LoadFE() override { lvwFiles_Load(*this, &list, &canvas, support, folder.get()); }
    void lvwFiles_SortFE(const QString &heading) override
    {
        // The heading arrives as const, so the sort gets a local copy to work on.
        QString column = heading;
        ListView_Items_Sort(&list, support, column, nullptr);
    }
    void lvwFiles_Autosize() override { support.Columns_Autosize(QStringLiteral("Name")); }
    void lvwFiles_Items_SelectFE(int mode, const QStringList &names, bool analyse, bool focus) override
    {
        lvwFiles_Items_Select(*this, &list, mode, names, analyse, focus);
    }
    // The result lands in the member that lvwFiles_Tally hands out by reference, so each call
    // writes over the selection counted before.
    void lvwFiles_SelectedItemKeys_GetFE() override { lvwFiles_SelectedItems_Get(&list, folder.get(), tally); }
    FilesSelectionTally &lvwFiles_Tally() override { return tally; }
    void lvwFiles_Columns_CustomizeFE() override {}
    void statusbarForm_DriveAttributes_ShowFE() override { ++driveAttributes; }
    void Form_Refresh() override { ++refreshes; }

    // The window must stay declared before the list and the label. Members are destroyed in
    // reverse order, so both children are gone before their parent, which would otherwise try to
    // delete members it did not allocate. The support object, which is given the list's address,
    // goes before the list for the same reason.
    QWidget window;
    ListView list{&window};
    QLabel canvas{&window};
    CListViewSupport support;
    std::unique_ptr<CFileSystem_Folder> folder;
    FilesSelectionTally tally;
    int analyses = 0, driveAttributes = 0, refreshes = 0;
};

class FileWindowListsTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(fx.isValid());
        // The folder ends in a backslash because file names are appended to it directly.
        folder = QStringLiteral("C:\\Files\\");
        ASSERT_TRUE(WinePrefixFixture::makeFolder(folder));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(WinePrefixFixture::hostPath(folder + QStringLiteral("photo.jpg")), "JPG"));
        // The sizes of 5000, 200 and 20 bytes are fixed so that the first and last row of a sort
        // by size are known. The size of photo.jpg is up to the JPEG encoder.
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("archive.zip"), QByteArray(5000, 'z')));
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("engine.wav"), QByteArray(200, 'w')));
        // The leading dot and the mode 0444 set next are what the list later shows as hidden and
        // read-only, the H and R in "RHA".
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral(".readme.txt"), QByteArray(20, 't')));
        ::chmod(QFile::encodeName(WinePrefixFixture::hostPath(folder + QStringLiteral(".readme.txt"))).constData(),
                0444);
        // File_GetAll works on a copy, so the folder path kept for the other steps cannot change.
        QString f = folder;
        File_GetAll(f, host.folder);
        ASSERT_TRUE(host.folder);
        ASSERT_EQ(host.folder->Count(), 4);
    }

    // Finds a row by its exact shown text, or gives -1. The list shows names with a capital first
    // letter, so engine.wav on the disk has to be looked up as Engine.wav.
    int row(const QString &text) const
    {
        for (int i = 0; i < host.list.count(); ++i)
            if (host.list.item(i)->text() == text)
                return i;
        return -1;
    }
    QString cell(const QString &name, const QString &column) const
    {
        // columnFind counts from 1 and anything lower means there is no such column, while cell
        // counts from 0 with the name as cell 0. The second column is therefore read as cell(1). A
        // missing row or column gives "?", which no expected value equals.
        const int r = row(name);
        const int c = host.list.columnFind(column);
        return r < 0 || c < 1 ? QStringLiteral("?") : host.list.item(r)->cell(c - 1);
    }

    // The disk fixture is declared before the host and so outlives it.
    WinePrefixFixture fx;
    QString folder;
    FilesHost host;
};

} // namespace

TEST_F(FileWindowListsTest, TheFolderListShowsAttributesSizesAndSortsByValue)
{
    // These settings have to be in place before the load, because loading itself sorts the rows
    // and selects them.
    host.support.boolDefault_SelectAll = true;
    host.support.sColumnHeadings_Sort_Column = QStringLiteral("Size");
    host.support.boolColumnHeadings_Sort_Descending = true;
    host.lvwFiles_InitializeFE();
    host.lvwFiles_LoadFE();

    ASSERT_EQ(host.list.count(), 4);
    EXPECT_EQ(cell(QStringLiteral(".readme.txt"), QStringLiteral("Attributes")), QStringLiteral("RHA"));
    EXPECT_EQ(cell(QStringLiteral("Engine.wav"), QStringLiteral("Attributes")), QStringLiteral("A"));
    // The expected text comes from the program's own formatter, so this checks which value is
    // shown and not how a size is written.
    EXPECT_EQ(cell(QStringLiteral("Archive.zip"), QStringLiteral("Size")), Size_Format(5000));
    EXPECT_FALSE(cell(QStringLiteral("Photo.jpg"), QStringLiteral("Type")).isEmpty());
    // Sorted by the bytes, largest first, as stored; every row selected and analysed once.
    EXPECT_EQ(host.list.item(0)->text(), QStringLiteral("Archive.zip"));
    EXPECT_EQ(host.list.item(3)->text(), QStringLiteral(".readme.txt"));
    // Sorting during a load must use the stored direction without turning it round, or each reload
    // would flip the list.
    EXPECT_TRUE(host.support.boolColumnHeadings_Sort_Descending);
    EXPECT_EQ(host.list.selectedCount(), 4);
    EXPECT_EQ(host.analyses, 1);

    // A never-read folder leaves the list empty.
    host.folder.reset();
    // The folder pointer is null now. The four rows of the earlier load must disappear too, not
    // just stay as they were.
    host.lvwFiles_LoadFE();
    EXPECT_EQ(host.list.count(), 0);
}

TEST_F(FileWindowListsTest, TheFolderMenuFollowsTheSelectionAndAsksBeforeSeveralFiles)
{
    // Records the file commands instead of carrying them out, so an empty call list proves that
    // the answer No stopped the opening.
    FakeFileCommandWindows windows;
    host.lvwFiles_InitializeFE();
    host.lvwFiles_LoadFE();
    host.list.setSelectedRows({row(QStringLiteral("Engine.wav")), row(QStringLiteral("Photo.jpg"))});

    // The middle button opens no menu, but the drive attributes are refreshed.
    lvwFiles_PopupMenu_Show(&host.list, host, host.folder.get(), host.support, 4, 0, false, false, nullptr, nullptr);
    EXPECT_TRUE(popups.isEmpty());
    EXPECT_EQ(host.driveAttributes, 1);

    // Both the answer and the menu choice are planned first, because the menu call below runs
    // through the menu and the question before it returns.
    boxes.plan(vbNo);
    choosePopupCaption(QStringLiteral("&Open"));
    lvwFiles_PopupMenu_Show(&host.list, host, host.folder.get(), host.support, 2, 0, false, false, nullptr, nullptr);
    ASSERT_EQ(popups.size(), 1);
    // In a captured menu "!" marks a disabled item, "*" a checked one and "-" a separator. View
    // Archive is disabled here since the selection is a sound and a picture.
    EXPECT_EQ(popups.first().mid(0, 6),
              (QStringList{"&Open", "Pla&y", "Prop&erties", "View Ima&ge...", "!View Archive...", "-"}));
    // The picker offers neither the view items nor "Select All By Default".
    EXPECT_FALSE(popups.first().contains(QStringLiteral("Details View")));
    EXPECT_FALSE(popups.first().contains(QStringLiteral("Select All By Default")));
    EXPECT_EQ(boxes.count(), 1); // several items: asked, No
    EXPECT_TRUE(windows.calls.isEmpty());

    // The install page's menu, in list view: the column items are disabled.
    host.support.sViewType = QStringLiteral("List");
    host.list.setView(ListView::List);
    choosePopupCaption(QString());
    // The two true arguments bring in the items that were absent when both were false above.
    lvwFiles_PopupMenu_Show(&host.list, host, host.folder.get(), host.support, 2, 0, true, true, nullptr, nullptr);
    const QStringList install = popups.last();
    EXPECT_TRUE(install.contains(QStringLiteral("Select All By Default")));
    EXPECT_TRUE(install.contains(QStringLiteral("!A&uto-size Columns")));
    EXPECT_TRUE(install.contains(QStringLiteral("*List View")));
}

// A file row with the icon of its type: one icon per type name in the
// model's row images, given whatever the model's icon setting says.
TEST_F(FileWindowListsTest, FileItemRowsShareOneIconPerType)
{
    ListView list;
    CListViewSupport model;
    model.boolShowIcons = false;
    ListView_Columns_Build(&list, {QStringLiteral("Name"), QStringLiteral("Order")}, QStringLiteral("Name"));
    QLabel canvas;
    ListItem *row = nullptr;
    // The row pointer is filled in by the call. The flag before the last decides between adding a
    // row and reusing the one passed in; the last one decides whether the number is written to the
    // second column.
    ListView_FileItem_Add(QStringLiteral("first.txt"), 7, &canvas, &list, model, row, true, true);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(), QStringLiteral("first.txt"));
    EXPECT_EQ(row->cell(1), QStringLiteral("7"));
    ASSERT_NE(model.imglstRowImages, nullptr);
    EXPECT_EQ(model.imglstRowImages->count(), 1);
    EXPECT_EQ(list.smallIcons(), model.imglstRowImages);
    // The icon is found by the type name of the file, which is how first.txt and Second.TXT come
    // to share one.
    EXPECT_EQ(row->smallIcon(), FileList_TypeName_Get(QStringLiteral("first.txt")));

    ListItem *second = nullptr;
    ListView_FileItem_Add(QStringLiteral("Second.TXT"), 8, &canvas, &list, model, second, true, false);
    EXPECT_EQ(model.imglstRowImages->count(), 1); // the same type: no second icon
    EXPECT_EQ(second->smallIcon(), row->smallIcon());
    EXPECT_EQ(second->cell(1), QString());

    // An existing row is reused: new text, the icon of its new type.
    ListView_FileItem_Add(QStringLiteral("photo.jpg"), 9, &canvas, &list, model, second, false, true);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(second->text(), QStringLiteral("photo.jpg"));
    EXPECT_EQ(second->cell(1), QStringLiteral("9"));
    // The reused row had the icon of the text type. That icon stays, as the first row still needs
    // it, and the picture type adds a second.
    EXPECT_EQ(model.imglstRowImages->count(), 2);
    EXPECT_NE(second->smallIcon(), row->smallIcon());
}

TEST_F(FileWindowListsTest, ThePreviewShowsOnePictureOnly)
{
    host.lvwFiles_InitializeFE();
    host.lvwFiles_LoadFE();
    QLabel image;
    // Selects exactly the named rows and returns the resulting tally by value, so a later call
    // does not change one already taken. The list must be loaded first.
    auto keysOf = [&](const QStringList &names) {
        host.list.clearSelection();
        QList<int> rows;
        for (const QString &n : names)
            rows.append(row(n));
        host.list.setSelectedRows(rows);
        host.lvwFiles_SelectedItemKeys_GetFE();
        return host.tally;
    };
    FilesSelectionTally one = keysOf({QStringLiteral("Photo.jpg")});
    lvwFiles_ImagePreview_Show(one.count, true, one.keys, host.folder.get(), &image, folder);
    // A widget without a parent counts as hidden until it is shown, so this proves that the
    // preview call showed the label.
    EXPECT_FALSE(image.isHidden());
    EXPECT_FALSE(image.pixmap().isNull());

    FilesSelectionTally two = keysOf({QStringLiteral("Photo.jpg"), QStringLiteral("Engine.wav")});
    lvwFiles_ImagePreview_Show(two.count, true, two.keys, host.folder.get(), &image, folder);
    EXPECT_TRUE(image.isHidden());
    FilesSelectionTally sound = keysOf({QStringLiteral("Engine.wav")});
    lvwFiles_ImagePreview_Show(sound.count, true, sound.keys, host.folder.get(), &image, folder);
    EXPECT_TRUE(image.isHidden());

    // A picture that cannot be read leaves no empty frame.
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("cut.jpg"), QByteArray("\xFF\xD8 not a picture")));
    QString f = folder;
    // The listing was read before cut.jpg existed. It is read again and the list loaded from it,
    // so that the selected key belongs to the new listing.
    File_GetAll(f, host.folder);
    host.lvwFiles_LoadFE();
    FilesSelectionTally cut = keysOf({QStringLiteral("Cut.jpg")});
    ASSERT_EQ(cut.count, 1);
    lvwFiles_ImagePreview_Show(cut.count, true, cut.keys, host.folder.get(), &image, folder);
    EXPECT_TRUE(image.isHidden());
    // Hiding the label is not enough: a picture left in it could come back the next time it is
    // shown.
    EXPECT_TRUE(image.pixmap().isNull());
}

namespace {

// Stands in for the window that owns the documents list. It answers questions about the selection
// from the list itself, but only records requests to rebuild the list or open its menu, so the
// rows stay the same after a change of view.
class DocumentsHost : public IDocumentsListWindow
{
public:
    QWidget *Form_Widget() override { return &window; }
    void Form_Addon_DocumentFiles_Get(DocumentSelection &selection) override
    {
        selection.count = list.selectedCount();
        selection.sourceKind = QStringLiteral("Folder");
        for (int r : list.selectedRows())
            selection.names.append(list.item(r)->text());
    }
    void lvwDocuments_Build() override { ++builds; }
    void lvwDocuments_MouseDown(int button, int, int, int) override { menus.append(button); }
    void statusbarForm_DriveAttributes_ShowFE() override {}
    QWidget window;
    ListView list{&window};
    CListViewSupport support;
    int builds = 0;
    QList<int> menus;
};

} // namespace

TEST_F(FileWindowListsTest, TheDocumentsListTakesEachFileOnceUnderItsView)
{
    DocumentsHost docs;
    lvwDocuments_ColumnHeadings_Set(docs.support);
    lvwDocuments_Initialize(&docs.list, docs.support);
    struct Case {
        // Mode 0 is the documents view, 1 the images view and 2 the custom view, the only one
        // given criteria here.
        qint16 mode;
        const char *criteria;
        const char *file;
        int rows;
    };
    // Leading dots and case do not matter in the criteria, so ".JPG png" takes photo.jpg but not
    // photo.gif. Naming jpg three times still gives one row, and " . . " holds no extension and
    // gives none. The images view takes png but leaves out bmp and dds.
    const Case cases[] = {
        {2, ".JPG png", "photo.jpg", 1}, {2, ".JPG png", "photo.gif", 0}, {2, "jpg JPG .jpg", "photo.jpg", 1},
        {2, " . . ", "photo.jpg", 0},    {1, "", "paint.bmp", 0},         {1, "", "paint.dds", 0},
        {1, "", "shot.png", 1},          {0, "", "readme.txt", 1},        {0, "", "shot.png", 0},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty list, so the count belongs to that case alone.
        docs.list.clearItems();
        CAddon_Item item;
        item.sName = QString::fromLatin1(c.file);
        // The installed name differs from the plain one to show which of the two the row displays.
        item.sName_Installation = QStringLiteral("Installed ") + item.sName;
        item.lngKey = 7;
        lvwDocuments_AddonItem_Add(&docs.list, docs.support, nullptr, item, c.mode, QString::fromLatin1(c.criteria));
        EXPECT_EQ(docs.list.count(), c.rows) << c.mode << " " << c.criteria << " " << c.file;
        if (c.rows == 1) {
            EXPECT_EQ(docs.list.item(0)->text(), item.sName_Installation);
            EXPECT_EQ(docs.list.item(0)->subItem(1), QStringLiteral("7"));
        }
    }

    QString criteria = QStringLiteral(".JPG png");
    QString message;
    QStringList extensions;
    EXPECT_TRUE(lvwDocuments_CustomViewCriteria_Parse(criteria, message, QString(), extensions));
    // The parser tidies the caller's text in place: dots go, but the typed case stays, both here
    // and in the list of extensions.
    EXPECT_EQ(criteria, QStringLiteral("JPG png"));
    EXPECT_EQ(extensions, (QStringList{"JPG", "png"}));
    QString again = QStringLiteral("jpg");
    // The third argument equals the new entry, and an unchanged entry is still accepted.
    EXPECT_TRUE(lvwDocuments_CustomViewCriteria_Parse(again, message, QStringLiteral("jpg"), extensions));
    QString blank = QStringLiteral("  ");
    EXPECT_FALSE(lvwDocuments_CustomViewCriteria_Parse(blank, message, QString(), extensions));
    EXPECT_EQ(message, QStringLiteral("Please enter one or more file extensions, separated by spaces."));
}

TEST_F(FileWindowListsTest, TheDocumentsListsKeysAndMenu)
{
    DocumentsHost docs;
    lvwDocuments_ColumnHeadings_Set(docs.support);
    lvwDocuments_Initialize(&docs.list, docs.support);
    for (const char *name : {"readme.txt", "manual.pdf"}) {
        CAddon_Item item;
        item.sName = item.sName_Installation = QString::fromLatin1(name);
        lvwDocuments_AddonItem_Add(&docs.list, docs.support, nullptr, item, 0, QString());
    }
    ASSERT_EQ(docs.list.count(), 2);

    // The last argument adds up the modifier keys: 1 for Shift and 2 for Ctrl, so 3 is both.
    lvwDocuments_KeyDownCode(docs, &docs.list, 121, 1); // Shift+F10
    lvwDocuments_KeyDownCode(docs, &docs.list, 121, 3); // Ctrl+Shift+F10: nothing
    lvwDocuments_KeyDownCode(docs, &docs.list, 115, 7); // F4 with anything
    // Three key presses leave two entries. Each 2 is the right mouse button, as the keys open the
    // menu by reporting a right click to the host.
    EXPECT_EQ(docs.menus, (QList<int>{2, 2}));
    lvwDocuments_KeyDownCode(docs, &docs.list, 65, 3); // Ctrl+Shift+A: nothing
    EXPECT_EQ(docs.list.selectedCount(), 0);
    // Ctrl+A selects both rows, and the menu steps below rely on that selection.
    lvwDocuments_KeyDownCode(docs, &docs.list, 65, 2);
    EXPECT_EQ(docs.list.selectedCount(), 2);

    // Two selected, "View Images", answered No: the view stays.
    qint32 mode = 0;
    QString criteria;
    boxes.plan(vbNo);
    choosePopupCaption(QStringLiteral("View Images"));
    // The menu changes the mode and criteria variables passed to it, and asks the host to rebuild
    // the list when the view changes.
    lvwDocuments_PopupMenu_Show(&docs.list, docs, {}, 0, nullptr, mode, criteria, 2, 0, nullptr, nullptr);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(docs.builds, 0);
    ASSERT_EQ(popups.size(), 1);
    EXPECT_FALSE(popups.first().contains(QStringLiteral("&View"))); // mode 0 has no "&View"
    EXPECT_TRUE(popups.first().contains(QStringLiteral("*View Documents")));

    // With one row selected the view changes without an answer being planned: the mode becomes 1
    // and one rebuild is requested.
    docs.list.setSelectedRows({0});
    choosePopupCaption(QStringLiteral("View Images"));
    lvwDocuments_PopupMenu_Show(&docs.list, docs, {}, 0, nullptr, mode, criteria, 2, 0, nullptr, nullptr);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(docs.builds, 1);
}

} // namespace tarvo_test_FileWindowLists
