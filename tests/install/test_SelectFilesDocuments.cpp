/*
 * Drives the select-files page's documents list and checks which files each view lists, how the
 * preview follows the selection and what changes once an archive is open. The fixture fills a
 * folder in a Wine prefix and installs runners for popup menus and the picture viewer, so a test
 * scripts a menu choice through one shared string and reads the outcome from recorded lists. A
 * test must call open() before the other helpers, because they use the page it creates. Selecting
 * rows and telling the page about it are separate steps, which lets a test change a selection
 * without an analysis. After an archive is selected the process queue has to be ticked until
 * empty, since the page stays busy until then.
 */
#include "archives/CZIPFile.h"
#include "common/CFileSystem_Folder.h"
#include "common/CFileSystem_File.h"
#include "fixtures/PictureFixture.h"
#include "fixtures/WinePrefixFixture.h"
#include "fixtures/ZipFixture.h"
#include "install/frmInstall_SelectFiles.h"
#include "startup/modGlobals_App.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"
#include "ui/CProcessQueue.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/frmItem_Rename.h"
#include "ui/modImages.h"
#include "ui/modStatusBar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace tarvo_test_SelectFilesDocuments {

namespace {

// Ends with a backslash because file names are appended directly and the page's current folder is
// compared with it in that form.
const QString Docs = QStringLiteral("C:\\Downloads\\Docs\\");
// Expected in two places: as the message ValidateItemName hands back and as the text in the rename
// dialog's status bar.
const QString Refusal = QStringLiteral("Please enter one or more file extensions, separated by spaces.");

class SelectFilesDocumentsTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        // The content does not matter, only the extension. The first two belong to the documents
        // view, .bmp and .dds are pictures the image view leaves out, and the last two appear in
        // neither view.
        for (const char *file : {"readme.txt", "manual.pdf", "paint.bmp", "tex.dds", "LICENSE", "model.mdl"})
            ASSERT_TRUE(WinePrefixFixture::writeFile(Docs + QString::fromLatin1(file), "x"));
        // The sizes differ, so the size of a preview tells which picture it came from. The
        // capitals in "photo.PNG" also check that extensions match in any letter case.
        ASSERT_TRUE(picture(80, 40).save(WinePrefixFixture::hostPath(Docs + "shot.jpg"), "JPG"));
        ASSERT_TRUE(picture(30, 60).save(WinePrefixFixture::hostPath(Docs + "photo.PNG"), "PNG"));
        // A picture that does not load.
        ASSERT_TRUE(WinePrefixFixture::writeFile(Docs + "broken.jpg", QByteArray(300, '\x7f')));

        // Takes the place of showing the menu: it notes the captions and returns the action to
        // carry out, or null for a menu closed without a choice.
        frmContextMenus::PopupRunner_Install([this](QMenu *menu) -> QAction * {
            QStringList captions;
            QAction *chosen = nullptr;
            for (QAction *a : menu->actions()) {
                // Each caption is stored with its state in front: "-" for a separator, "!" for
                // disabled, "*" for checked. A disabled "&View" is therefore recorded as "!&View".
                captions << (a->isSeparator() ? QStringLiteral("-")
                                              : (a->isEnabled() ? QString() : QStringLiteral("!")) +
                                                    (a->isChecked() ? QStringLiteral("*") : QString()) + a->text());
                // Compares the raw action text, so a choice must be spelled with its "&" and
                // without the state marks used in the recorded captions.
                if (!a->isSeparator() && a->text() == menuChoice)
                    chosen = a;
            }
            // Recorded whether or not something was chosen, so the size of popups counts the menus
            // opened.
            popups << captions;
            return chosen;
        });
        PictureViewer_Install([this](const QPixmap &shown) { viewed << shown.size(); });
    }
    void TearDown() override
    {
        // The installed lambdas hold this fixture's address, so they are removed before its
        // members are destroyed.
        frmContextMenus::PopupRunner_Install(nullptr);
        CFormBase::ModalRunner_Install(nullptr);
        PictureViewer_Install(nullptr);
    }

    static QImage picture(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before it is saved or compared.
        image.fill(Qt::darkCyan);
        return image;
    }

    // A prepared, shown page listing the documents folder.
    void open()
    {
        page = std::make_unique<frmInstall_SelectFiles>();
        page->Form_PrepareToShow();
        page->show();
        // The tick comes before the move to the documents folder, so that start-up work in the
        // queue is not left to run after it.
        page->processQueue()->tick();
        page->JamShellTree1_OnChange(Docs);
        ASSERT_EQ(page->msFolder_Current, Docs);
    }
    // Gives the names in list order, so comparisons with it also check the sorting. Where the
    // order is not part of a test, the result is sorted first.
    QStringList rows() const
    {
        QStringList names;
        for (int row = 0; row < page->lvwDocuments->count(); ++row)
            names << page->lvwDocuments->item(row)->text();
        return names;
    }
    // Names that are not in the list are ignored, and an empty list of names clears the selection.
    // Only the rows are set here; the callers run the page's handler.
    static void selectRows(ListView *list, const QStringList &names)
    {
        QList<int> selected;
        for (int row = 0; row < list->count(); ++row)
            if (names.contains(list->item(row)->text(), Qt::CaseInsensitive))
                selected << row;
        list->setSelectedRows(selected);
    }
    // Selected as a click on the documents list does it.
    void selectDocuments(const QStringList &names)
    {
        selectRows(page->lvwDocuments, names);
        page->lvwDocuments_ItemClick();
    }
    // The analysis also rebuilds the documents list and empties the preview, so tests call this
    // before they select documents.
    void selectFiles(const QStringList &names)
    {
        selectRows(page->lvwFiles, names);
        page->lvwFiles_Analyze();
    }
    // Right button on the list, choosing the caption.
    void menu(const QString &caption)
    {
        // Set just for this one menu and cleared afterwards, so that a menu opened later by key or
        // mouse chooses nothing. The 2 passed below is the right button.
        menuChoice = caption;
        page->lvwDocuments_MouseDown(2, 0, 0, 0);
        menuChoice.clear();
    }
    // Both conditions are needed: a visible but empty preview does not count as shown. isHidden()
    // looks at the widget's own state and not at whether its parents are visible.
    bool previewShown() const { return !page->imagePreview->isHidden() && !page->PreviewPicture().isNull(); }

    // Declared before the page and therefore destroyed after it, so the message box script and the
    // status service outlive the page.
    ScriptedMsgBox boxes;
    RecordingStatusService mainStatus;
    std::unique_ptr<frmInstall_SelectFiles> page;
    QString menuChoice;
    QList<QStringList> popups;
    QList<QSize> viewed;
};

TEST_F(SelectFilesDocumentsTest, EachViewListsItsFilesOfTheWholeFolder)
{
    open();
    // One file selected in the file list does not narrow the documents list.
    selectFiles({"model.mdl"});
    // View numbers as used below: 0 is documents, 1 is images and 2 is the custom view. A new page
    // starts with 0.
    EXPECT_EQ(page->enumDocListViewType, 0);
    EXPECT_EQ(rows(), (QStringList{"manual.pdf", "readme.txt"}));

    struct Case {
        const char *caption;
        qint32 view;
        QStringList listed;
    };
    const Case cases[] = {
        {"View Images", 1, {"broken.jpg", "photo.PNG", "shot.jpg"}}, // never .bmp nor .dds
        {"View Documents", 0, {"manual.pdf", "readme.txt"}},
    };
    for (const Case &c : cases) {
        menu(QString::fromLatin1(c.caption));
        EXPECT_EQ(page->enumDocListViewType, c.view) << c.caption;
        EXPECT_EQ(rows(), c.listed) << c.caption;
    }
    ASSERT_EQ(popups.size(), 2);
    // The captions are recorded before the choice takes effect, so each menu has the check mark on
    // the view being left: the first on documents, the second on images.
    EXPECT_TRUE(popups.at(0).contains("*View Documents"));
    EXPECT_TRUE(popups.at(1).contains("*View Images"));
    EXPECT_TRUE(popups.at(1).contains("!&View")) << "views 1 and 2 offer View, disabled with nothing selected";
    EXPECT_FALSE(popups.at(0).contains("&View") || popups.at(0).contains("!&View"));

    // Each row carries its file's key in the folder listing.
    const int order = page->lvwDocuments->columnFind("Order");
    // Column 0 is the item's own text and sub-items count from 0, so column n is subItem(n - 1).
    // With "Order" in column 2, for example, the key is read from subItem(1).
    ASSERT_GE(order, 1);
    for (int row = 0; row < page->lvwDocuments->count(); ++row) {
        QString name;
        ASSERT_TRUE(page->mclsFileSystem_Folder->Item_Filename_GetUsingKey(
            page->lvwDocuments->item(row)->subItem(order - 1).toInt(), name));
        EXPECT_EQ(name, page->lvwDocuments->item(row)->text());
    }

    // Another analysis of the file list rebuilds the list under the same view,
    // with nothing selected.
    menu("View Images");
    // Two rows are selected first so that the count of 0 below shows that the rebuild dropped
    // them.
    page->lvwDocuments->setSelectedRows({0, 1});
    selectFiles({"readme.txt", "LICENSE"});
    EXPECT_EQ(rows(), (QStringList{"broken.jpg", "photo.PNG", "shot.jpg"}));
    EXPECT_EQ(page->lvwDocuments->selectedCount(), 0);
}

TEST_F(SelectFilesDocumentsTest, TheCustomViewTakesExtensionsWithoutDots)
{
    open();
    // The page judges the typed text.
    struct Case {
        // The call edits the typed text in place; "becomes" is what it holds afterwards, for
        // refused input too.
        const char *typed;
        const char *previous;
        bool accepted;
        const char *becomes;
    };
    // ".jpg .PNG" loses its dots but keeps its letter case, and "..." loses everything and is
    // refused as empty. Three blanks are refused yet stay as typed. Text equal to the previous
    // criteria, or differing only in case, is accepted.
    const Case cases[] = {
        {".jpg .PNG", "", true, "jpg PNG"}, {"", "", false, ""},       {"   ", "", false, "   "},
        {"...", "", false, ""},             {"txt", "TXT", true, "txt"}, {"jpg PNG", "jpg PNG", true, "jpg PNG"},
    };
    for (const Case &c : cases) {
        // A fresh message for each case, because an accepted text must leave it empty.
        QString typed = QString::fromLatin1(c.typed), message, previous = QString::fromLatin1(c.previous);
        EXPECT_EQ(page->ValidateItemName(typed, message, previous), c.accepted) << c.typed;
        EXPECT_EQ(typed, QString::fromLatin1(c.becomes)) << c.typed;
        EXPECT_EQ(message, c.accepted ? QString() : Refusal) << c.typed;
    }

    // Through the menu: refusals keep the dialog open with the message; the
    // accepted text, without dots, becomes the criteria and view 2.
    QStringList refusals;
    QWidget *owner = nullptr;
    // Called where the dialog would run modally, so all typing and clicking happens inside the
    // lambda, and the menu call below returns only when it is done.
    CFormBase::ModalRunner_Install([&](CFormBase *window) {
        auto *dialog = qobject_cast<frmItem_Rename *>(window);
        ASSERT_TRUE(dialog);
        owner = dialog->parentWidget();
        EXPECT_EQ(dialog->windowTitle(), "Enter Custom View Criteria");
        // The third text comes down to a single blank once its three dots are gone, so it is
        // refused like the blank one before it.
        for (const char *text : {"", "  ", ". .."}) {
            dialog->txtItem->setText(QString::fromLatin1(text));
            dialog->cmdOK_Click();
            refusals << StatusBar_SimpleText(dialog->stsbarForm);
        }
        // The blanks at both ends must be gone as well as the dots: the criteria checked below are
        // exactly "jpg PNG".
        dialog->txtItem->setText(" .jpg .PNG ");
        dialog->cmdOK_Click();
    });
    menu("Custom View...");
    EXPECT_EQ(owner, page.get());
    EXPECT_EQ(refusals, (QStringList{Refusal, Refusal, Refusal}));
    EXPECT_EQ(page->enumDocListViewType, 2);
    EXPECT_EQ(page->sCustomViewCriteria, "jpg PNG");
    // Listing goes by extension alone, so the picture that does not load is listed too.
    EXPECT_EQ(rows(), (QStringList{"broken.jpg", "photo.PNG", "shot.jpg"}));

    // The last criteria are offered again; OK on them unchanged is accepted,
    // Cancel changes nothing.
    QString offered;
    CFormBase::ModalRunner_Install([&](CFormBase *window) {
        auto *dialog = static_cast<frmItem_Rename *>(window);
        offered = dialog->txtItem->text();
        dialog->cmdOK_Click();
    });
    menu("Custom View...");
    EXPECT_EQ(offered, "jpg PNG");
    EXPECT_EQ(page->sCustomViewCriteria, "jpg PNG");
    CFormBase::ModalRunner_Install([&](CFormBase *window) {
        auto *dialog = static_cast<frmItem_Rename *>(window);
        // This text would be accepted by OK, so unchanged criteria can only come from the Cancel.
        dialog->txtItem->setText("txt");
        dialog->cmdCancel_Click();
    });
    // Leaves view 2 first; otherwise a cancelled dialog that still switched to the custom view
    // would go unnoticed.
    menu("View Documents");
    menu("Custom View...");
    EXPECT_EQ(page->enumDocListViewType, 0);
    EXPECT_EQ(page->sCustomViewCriteria, "jpg PNG");
    EXPECT_EQ(rows(), (QStringList{"manual.pdf", "readme.txt"}));
}

TEST_F(SelectFilesDocumentsTest, OnePictureDocumentIsPreviewedAndOpensTheViewer)
{
    open();
    // Clears the file list's selection so that the preview can only come from the documents list.
    selectFiles({});
    menu("View Images");

    selectDocuments({"shot.jpg"});
    ASSERT_TRUE(previewShown());
    EXPECT_EQ(page->PreviewPicture().size(), QSize(80, 40));
    // The next picture is upright where this one is wide, so a preview area that followed the
    // picture's shape would change here.
    const QRect before = page->imagePreview->geometry();
    selectDocuments({"photo.PNG"});
    EXPECT_EQ(page->PreviewPicture().size(), QSize(30, 60));
    EXPECT_EQ(page->imagePreview->geometry(), before) << "the preview keeps its size";

    // A left click opens the viewer with the picture; a right press offers the clipboard.
    QTest::mouseClick(page->imagePreview, Qt::LeftButton);
    // The viewer gets the picture in its own size, not scaled to the preview area.
    EXPECT_EQ(viewed, (QList<QSize>{QSize(30, 60)}));
    menuChoice = "Copy to Clipboard";
    QTest::mousePress(page->imagePreview, Qt::RightButton);
    menuChoice.clear();
    // One menu from choosing "View Images" and one from the right press; the left click opened
    // none.
    ASSERT_EQ(popups.size(), 2);
    EXPECT_EQ(popups.last(), (QStringList{"Copy to Clipboard"}));
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(30, 60));

    // No preview: two selected, a picture that does not load, previews off.
    selectDocuments({"photo.PNG", "shot.jpg"});
    EXPECT_FALSE(previewShown());
    selectDocuments({"broken.jpg"});
    EXPECT_FALSE(previewShown());
    // The same picture was previewed above, so the switch is the only reason for the preview to
    // stay away.
    page->mboolPreviewImages = false;
    selectDocuments({"shot.jpg"});
    EXPECT_FALSE(previewShown());
    // With no picture to show, the click must not reach the viewer: the count stays at the one
    // from the earlier click.
    page->imagePreview_Click();
    EXPECT_EQ(viewed.size(), 1);

    // An analysis of the file list empties the preview first.
    page->mboolPreviewImages = true;
    selectDocuments({"shot.jpg"});
    ASSERT_TRUE(previewShown());
    selectFiles({"readme.txt"});
    EXPECT_FALSE(previewShown());
}

// A picture that cannot be read is previewed neither from the file list nor
// from the documents list, nor from inside an archive: the preview hides and
// the page's "Primary" says why.
TEST_F(SelectFilesDocumentsTest, APictureThatCannotBeReadIsNotPreviewedAndSaysWhy)
{
    // 16000 x 16000 is 256 million pixels, four times the limit of 64 megapixels. The 60000 x
    // 60000 of the next file is 3600 million, which no longer fits a signed 32-bit integer, so the
    // check must also hold for products of that size.
    ASSERT_TRUE(WinePrefixFixture::writeFile(Docs + "bomb.jpg", PictureFixture_JpegClaiming(16000, 16000)));
    ASSERT_TRUE(WinePrefixFixture::writeFile(Docs + "huge.png", PictureFixture_Png(60000, 60000, false)));
    ASSERT_TRUE(Zip_Write(WinePrefixFixture::hostPath(Docs + "bombs.zip"),
                          {ZipSpec::file("Pictures/bomb.jpg", PictureFixture_JpegClaiming(16000, 16000)),
                           ZipSpec::file("Readme.txt", "Read me")}));
    // Needed for the last part of the test, where an archive entry is extracted before it can be
    // looked at.
    ASSERT_TRUE(WinePrefixFixture::makeFolder(TempFolder_INA));
    open();
    const QString said = "'bomb.jpg' is too large to read: 16000 x 16000 pixels (at most 64 megapixels).";
    auto pagePrimary = [&] { return StatusBar_Panel(page->stsbarForm, QStringLiteral("Primary"))->text(); };

    // The file list.
    selectFiles({"photo.PNG"});
    // A good picture is shown before each bad one from the folder, so the following check proves
    // that the preview was taken away and not just never filled.
    ASSERT_TRUE(previewShown());
    selectFiles({"huge.png"});
    EXPECT_FALSE(previewShown());
    EXPECT_EQ(pagePrimary(), "'huge.png' is too large to read: 60000 x 60000 pixels (at most 64 megapixels).");

    // The documents list.
    selectFiles({});
    menu("View Images");
    selectDocuments({"shot.jpg"});
    ASSERT_TRUE(previewShown());
    selectDocuments({"bomb.jpg"});
    EXPECT_FALSE(previewShown());
    EXPECT_EQ(pagePrimary(), said);

    // The documents of an archive: the entry is extracted, then refused.
    selectFiles({"bombs.zip"});
    // Limited to 10 ticks, so a queue that never empties leads to a failed check instead of an
    // endless loop.
    for (int i = 0; i < 10 && !page->timerProcessQueue_IsEmpty(); ++i)
        page->processQueue()->tick();
    ASSERT_EQ(page->Form_Addon_SourceFiles_Determine(), "ZIP");
    menu("View Images");
    selectDocuments({"bomb.jpg"});
    EXPECT_FALSE(previewShown());
    EXPECT_EQ(pagePrimary(), said);
    // The refusals are reported in the status bar alone, without a message box.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(SelectFilesDocumentsTest, MenuKeysWorkAndABusyPageDropsClicks)
{
    open();
    selectFiles({});
    menu("View Images");
    selectDocuments({"shot.jpg"});
    ASSERT_TRUE(previewShown());

    // The keys go to the list's view that is showing.
    QWidget *keys = nullptr;
    // A header is an item view too and would be found by this search, so it is left out along with
    // the views that are hidden.
    for (QAbstractItemView *view : page->lvwDocuments->findChildren<QAbstractItemView *>())
        if (view->isVisible() && !qobject_cast<QHeaderView *>(view))
            keys = view;
    ASSERT_TRUE(keys);
    QTest::keyClick(keys, Qt::Key_F4);
    QTest::keyClick(keys, Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(keys, Qt::Key_F10); // F10 alone opens nothing
    // One menu from choosing the view, one from F4 and one from Shift+F10. No choice is set for
    // the keys, so the view stays as it is.
    ASSERT_EQ(popups.size(), 3);
    EXPECT_EQ(popups.at(1).first(), "View Documents");
    EXPECT_TRUE(popups.at(1).contains("&View")) << "one picture selected";
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(page->lvwDocuments->selectedCount(), page->lvwDocuments->count());
    // Two or more selected documents of a folder have no preview, so a preview still on show means
    // that no analysis ran.
    EXPECT_TRUE(previewShown()) << "selecting all does not analyse";

    // Busy: the list's clicks, keys and menu and the preview's left click are
    // dropped; the preview's right button still offers the clipboard.
    selectDocuments({"shot.jpg"});
    page->lvwFiles->setTag("load event in progress");
    // Emptied without telling the page. Had either click below been handled, the analysis of an
    // empty selection would have removed the preview.
    page->lvwDocuments->setSelectedRows({});
    page->lvwDocuments_Click();
    page->lvwDocuments_ItemClick();
    EXPECT_TRUE(previewShown());
    EXPECT_EQ(page->lvwDocuments->selectedCount(), 0);
    QTest::keyClick(keys, Qt::Key_F4);
    EXPECT_EQ(page->lvwDocuments->selectedCount(), 0);
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(page->lvwDocuments->selectedCount(), 0);
    page->lvwDocuments_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(popups.size(), 3);
    EXPECT_EQ(page->lvwDocuments->selectedCount(), 0);
    page->imagePreview_Click();
    EXPECT_TRUE(viewed.isEmpty());
    page->imagePreview_MouseDown(2, 0, 5, 5);
    ASSERT_EQ(popups.size(), 4);
    EXPECT_EQ(popups.last(), (QStringList{"Copy to Clipboard"}));

    // An analysis already running is not entered again.
    page->lvwFiles->setTag(QString());
    // This mark is on the documents list itself, unlike the busy mark on the file list, which has
    // to be cleared first so that it is not what stops the analysis.
    page->lvwDocuments->setTag("analyze event in progress");
    selectDocuments({"photo.PNG"});
    // Still the 80 x 40 of "shot.jpg"; an analysis of "photo.PNG" would have given 30 x 60.
    EXPECT_EQ(page->PreviewPicture().size(), QSize(80, 40));
    page->lvwDocuments->setTag(QString());
}

TEST_F(SelectFilesDocumentsTest, AnArchiveListsTheDocumentsOfTheListingShown)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(TempFolder_INA));
    // Encodes in memory, so the pictures go straight into the archive without becoming files in a
    // folder.
    auto encoded = [](const QImage &image, const char *format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    };
    // The embedded archive is written to a folder outside the one listed and read back as bytes,
    // which then become an entry of the outer archive.
    QByteArray inner;
    {
        const QString host = WinePrefixFixture::hostPath("C:\\Build\\panel.zip");
        ASSERT_TRUE(WinePrefixFixture::makeFolder("C:\\Build\\"));
        ASSERT_TRUE(Zip_Write(host, {ZipSpec::file("panel/Panel Notes.txt", "notes"),
                                     ZipSpec::file("panel/panel.cfg", "[Window00]")}));
        inner = WinePrefixFixture::readFile("C:\\Build\\panel.zip");
    }
    ASSERT_TRUE(Zip_Write(WinePrefixFixture::hostPath(Docs + "addon.zip"),
                          {ZipSpec::file("Readme.txt", "Read me"), ZipSpec::file("Docs/Manual.pdf", "%PDF"),
                           ZipSpec::file("Pictures/shot.jpg", encoded(picture(64, 48), "JPG")),
                           ZipSpec::file("Pictures/front.png", encoded(picture(20, 40), "PNG")),
                           ZipSpec::file("aircraft.cfg", "[fltsim.0]"), ZipSpec::file("Extras/panel.zip", inner)}));
    open();
    selectFiles({"addon.zip"});
    // The entry list's analysis keeps the page busy until the queue clears it.
    for (int i = 0; i < 10 && !page->timerProcessQueue_IsEmpty(); ++i)
        page->processQueue()->tick();
    ASSERT_TRUE(page->Form_InterfaceElementsFree());
    ASSERT_EQ(page->Form_Addon_SourceFiles_Determine(), "ZIP");
    QStringList listed = rows();
    listed.sort(Qt::CaseInsensitive);
    // The list shows bare file names: "Docs/Manual.pdf" appears as "Manual.pdf". The .cfg and the
    // embedded archive are not documents.
    EXPECT_EQ(listed, (QStringList{"Manual.pdf", "Readme.txt"}));

    // Two pictures selected in the documents list: the first is previewed,
    // extracted from the archive.
    menu("View Images");
    listed = rows();
    listed.sort(Qt::CaseInsensitive);
    ASSERT_EQ(listed, (QStringList{"front.png", "shot.jpg"}));
    selectDocuments({"front.png", "shot.jpg"});
    // The order of the archive's rows is left open, so the expected size is worked out from the
    // row that comes first: 64 x 48 for "shot.jpg", otherwise 20 x 40.
    const QString first = page->lvwDocuments->item(page->lvwDocuments->selectedRows().first())->text();
    ASSERT_TRUE(previewShown());
    EXPECT_EQ(page->PreviewPicture().size(), first == "shot.jpg" ? QSize(64, 48) : QSize(20, 40));

    // The commands get the entries with their folders.
    DocumentSelection selection;
    page->Form_Addon_DocumentFiles_Get(selection);
    EXPECT_EQ(selection.sourceKind, "ZIP");
    EXPECT_EQ(selection.count, 2);
    EXPECT_EQ(selection.pictures, 2);
    selection.names.sort(Qt::CaseInsensitive);
    // Unlike the rows, these names keep their folder, and the "/" written into the archive has
    // become a backslash.
    EXPECT_EQ(selection.names, (QStringList{"Pictures\\front.png", "Pictures\\shot.jpg"}));
    ASSERT_TRUE(selection.listing);

    // Showing the embedded archive lists its documents. (A view change with
    // two documents selected asks first.)
    boxes.plan(vbYes);
    menu("View Documents");
    QTreeWidget *tree = page->tvwZIPItemsControl;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    // Changing the tree's current item is enough to switch the listing; the test calls no handler
    // of the page here.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    ASSERT_EQ(page->mlngZIPContents_Current, 2);
    // "panel.cfg" in the same embedded archive is left out, so the documents filter applies to its
    // listing as well.
    EXPECT_EQ(rows(), (QStringList{"Panel Notes.txt"}));

    // Closing the archive brings the folder's documents back.
    selectFiles({"readme.txt"});
    EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "FILE");
    EXPECT_EQ(rows(), (QStringList{"manual.pdf", "readme.txt"}));
}

} // namespace

} // namespace tarvo_test_SelectFilesDocuments
