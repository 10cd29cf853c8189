/*
 * Opens the archive window on archives built for each case and checks what its list, tree, status
 * bar panels, menus and message boxes show. The fixture holds the window together with scripted
 * answers: a popup choice, a message box reply or a picked folder has to be set before the signal
 * that uses it is emitted. User actions are mostly emitted as signals straight from the controls,
 * followed by processEvents() so that the window has caught up before the checks. Choices such as
 * the view mode live in the registry, so a test can store one first and then open the window with
 * it.
 */
#include "ArchiveWindowTestSupport.h"

#include "archives/CZIPFile.h"
#include "common/TarvoError.h"
#include "common/modFileCommands.h"
#include "common/modWorkArea.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsAccessors.h"
#include "archivewindow/CArchiveWindowServices.h"
#include "ui/CListViewSupport.h"
#include "ui/ListView.h"
#include "archivewindow/frmZIP_WorkWith.h"
#include "ui/modArchiveView.h"
#include "ui/modZIPItemsList.h"
#include "ui/modFileWindows.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modStatusBar.h"
#include "ui/CStatusBarPanel.h"
#include "ui/CReporting.h"
#include "support/WidgetGeometry.h"

#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tarvo_test_ZIPWorkWith {

namespace {

// Adds readers and selectors over the window's controls. Each works on the window open at the
// time, so a test has to call open() first.
class ZIPWorkWithTest : public ArchiveWindowTest
{
protected:

    // Closing comes before the pointer is dropped, so what the window does on closing runs while
    // it still exists. References taken from open() must not be used afterwards.
    void close()
    {
        window->close();
        window.reset();
    }

    // Sorting makes the result independent of the order the list shows. Expected lists must follow
    // the same case-sensitive order, in which "Readme.txt" comes before "a.txt".
    QStringList rowTexts() const
    {
        QStringList texts;
        for (int i = 0; i < window->lvwZIPItemsControl->count(); ++i)
            texts.append(window->lvwZIPItemsControl->item(i)->text());
        texts.sort();
        return texts;
    }

    // Keeps the order of the tree, unlike rowTexts(), and shows depth as two spaces per level: an
    // archive inside an embedded archive reads "    Liveries.zip". Only two levels are told apart,
    // so anything deeper would be indented like the second.
    QStringList nodeTexts() const
    {
        QStringList texts;
        for (QTreeWidgetItem *node : TreeView_Nodes_Get(window->tvwZIPItemsControl))
            texts.append(QString(node->parent() ? QStringLiteral("  ") : QString()) +
                         (node->parent() && node->parent()->parent() ? QStringLiteral("  ") : QString()) +
                         node->text(0));
        return texts;
    }

    // A missing panel reads as an empty text, so a comparison with an expected text fails instead
    // of dereferencing null.
    QString panel(const QString &key) const
    {
        CStatusBarPanel *p = StatusBar_Panel(window->stsbarFormControl, key);
        return p ? p->text() : QString();
    }

    // Compares the plain caption, without the indent nodeTexts() adds. When several nodes share
    // it, each becomes current in turn and the last one stays, so a test with twin names has to
    // pick its node by position.
    void selectNode(const QString &text)
    {
        for (QTreeWidgetItem *node : TreeView_Nodes_Get(window->tvwZIPItemsControl))
            if (node->text(0) == text)
                window->tvwZIPItemsControl->setCurrentItem(node);
        processEvents();
    }

    // Collects the matching rows first and passes them on in one call. Names that are not in the
    // list are passed over without a failure.
    void selectRows(const QStringList &texts)
    {
        ListView *list = window->lvwZIPItemsControl;
        QList<int> rows;
        for (int i = 0; i < list->count(); ++i)
            if (texts.contains(list->item(i)->text()))
                rows.append(i);
        list->setSelectedRows(rows);
    }

};

} // namespace

TEST_F(ZIPWorkWithTest, SingleViewFirstThenTheTreeOfEveryArchiveAndTheModeIsRemembered)
{
    const QString archive = addonArchive();
    frmZIP_WorkWith &w = open(archive);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Work With ZIP File"));
    EXPECT_EQ(w.mintZIP_View_Mode, 0);
    EXPECT_EQ(w.cmdViewModeButton->text(), QStringLiteral("Full View"));
    // The first pane of the splitter is the one that holds the tree, hidden in single view.
    EXPECT_FALSE(w.SSSplitter_Form->widget(0)->isVisible());
    EXPECT_EQ(rowTexts(), (QStringList{"Aircraft.cfg", "C172.mdl", "Cockpit.jpg", "Exterior.png", "Panel.zip",
                                       "Readme.txt"}));
    // The part after the first comma is taken from the panel itself, so only the wording and the
    // item count are fixed here, not the size. A text without a comma would fail, as the expected
    // side keeps its ", ".
    EXPECT_EQ(panel(QStringLiteral("Secondary")), QStringLiteral("ZIP totals:  6 items, ") +
                                                        panel(QStringLiteral("Secondary")).section(", ", 1));
    EXPECT_TRUE(panel(QStringLiteral("Secondary")).startsWith(QStringLiteral("ZIP totals:  6 items, ")));

    w.cmdViewModeButton->click();
    processEvents();
    EXPECT_EQ(w.cmdViewModeButton->text(), QStringLiteral("Single View"));
    EXPECT_TRUE(w.SSSplitter_Form->widget(0)->isVisible());
    // Listed again with the archives inside: each under the one that holds it.
    EXPECT_EQ(nodeTexts(), (QStringList{"C172_skyhawk.zip", "  Panel.zip", "    Liveries.zip"}));
    // A visible pane can still have been squeezed to no width, so the width is checked as well.
    EXPECT_GT(w.SSSplitter_Form->sizes().value(0), 0);
    close();

    frmZIP_WorkWith &again = open(archive);
    // The mode was not set by this window: it comes from what the click in the first window
    // stored.
    EXPECT_EQ(again.mintZIP_View_Mode, 1);
    EXPECT_TRUE(again.SSSplitter_Form->widget(0)->isVisible());
    EXPECT_EQ(again.cmdViewModeButton->text(), QStringLiteral("Single View"));
    EXPECT_EQ(nodeTexts().size(), 3);

    // Made smaller than its design size, the window springs back.
    again.resize(200, 150);
    processEvents();
    EXPECT_GE(again.width(), 640);
    EXPECT_GE(again.height(), 429);
}

TEST_F(ZIPWorkWithTest, EachListingKeepsItsSelectionAndTheSelectionIsExtracted)
{
    // Stores the tree view before the window opens, since the mode is taken up on opening. The
    // temporary number lives until the end of the whole statement and so outlasts the call.
    Registry_ZipViewMode_Save(QStringLiteral("Work With Zip"), QStringLiteral("Zip - View Mode"),
                              *std::make_unique<qint16>(1));
    frmZIP_WorkWith &w = open(addonArchive());
    ASSERT_EQ(nodeTexts().size(), 3);
    selectRows({"Readme.txt", "Cockpit.jpg"});

    selectNode(QStringLiteral("Panel.zip"));
    // The current listing is counted from 1, while the collection starts at 0: the outer archive
    // is 1 and Panel.zip, the first archive inside it, is 2.
    EXPECT_EQ(w.ZIPState().lngZIPContents_Current, 2);
    EXPECT_EQ(rowTexts(), (QStringList{"Gauges.cab", "Liveries.zip", "Panel.cfg"}));
    // The two rows chosen in the outer archive must not carry over to this listing.
    EXPECT_EQ(w.lvwZIPItemsControl->selectedCount(), 0);
    EXPECT_TRUE(panel(QStringLiteral("Secondary")).startsWith(QStringLiteral("ZIP totals:  3 items")));
    selectRows({"Panel.cfg"});

    selectNode(QStringLiteral("C172_skyhawk.zip"));
    EXPECT_EQ(w.ZIPState().lngZIPContents_Current, 1);
    // Read back after a visit to another listing, which replaced the rows, so these two names can
    // only come from the selection kept with the outer archive.
    QStringList selected;
    for (int row : w.lvwZIPItemsControl->selectedRows())
        selected.append(w.lvwZIPItemsControl->item(row)->text());
    selected.sort();
    EXPECT_EQ(selected, (QStringList{"Cockpit.jpg", "Readme.txt"}));

    // "Extract..." writes the selection of the listing shown, with its folders.
    const QString target = work(QStringLiteral("Out\\"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(target));
    services.pickedFolder = target;
    boxes.plan(vbYes); // several items: go on
    choosePopupCaption(QStringLiteral("E&xtract..."));
    // The menu is shown and answered while this signal is handled, which is why the folder, the
    // reply and the caption are all set above.
    emit w.lvwZIPItemsControl->mouseUp(Qt::RightButton, Qt::NoModifier, QPoint());
    processEvents();
    // The names on disk keep the spelling stored in the archive: the list shows "Cockpit.jpg", yet
    // the file is written as "cockpit.jpg". Panel.cfg, still selected in the other listing, must
    // not appear.
    EXPECT_EQ(filesBelow(host(target)), (QStringList{"Pictures/cockpit.jpg", "Readme.txt"}));
    ASSERT_FALSE(popups.isEmpty());
    // Only the first seven entries are compared, so what follows the separator may change without
    // touching this check.
    EXPECT_EQ(popups.first().mid(0, 7), (QStringList{"E&xtract...", "&Open", "!Pla&y", "Prop&erties",
                                                     "View Ima&ge...", "!View Archive...", "-"}));
    // Joining the captions turns this into a substring search, which also finds the text when the
    // caption carries extra characters.
    EXPECT_FALSE(popups.first().join(QLatin1Char('|')).contains(QStringLiteral("Select All By Default")));
}

TEST_F(ZIPWorkWithTest, EmbeddedArchivesFollowTheirEntryFoundByTheirOwnListing)
{
    // Two archives of one name in two folders: each listing belongs to its own entry.
    const QString pack = makeZip(QStringLiteral("p\\pack.zip"), {ZipSpec::file("a.txt", "a")});
    QFile packFile(host(pack));
    ASSERT_TRUE(packFile.open(QIODevice::ReadOnly));
    // The same bytes go into both entries, so neither name nor content can tell the two listings
    // apart, only the entry each came from.
    const QByteArray bytes = packFile.readAll();
    Registry_ZipViewMode_Save(QStringLiteral("Work With Zip"), QStringLiteral("Zip - View Mode"),
                              *std::make_unique<qint16>(1));
    frmZIP_WorkWith &w = open(makeZip(QStringLiteral("twins.zip"), {ZipSpec::file("left/pack.zip", bytes),
                                                                     ZipSpec::file("right/pack.zip", bytes)}));
    const CZIPFileList &listings = w.ZIPState().colZIPContents;
    ASSERT_EQ(listings.size(), 3);
    EXPECT_EQ(nodeTexts(), (QStringList{"Twins.zip", "  Pack.zip", "  Pack.zip"}));

    // Select the entry under "right" only.
    int rightKey = -1;
    // The archive was built with "right/pack.zip", but the listing holds the folder with a
    // backslash at both its separator and its end, so "right\" is what has to be compared.
    for (const auto &item : listings.first()->varZIPItems())
        if (item->sPath == QLatin1String("right\\"))
            rightKey = item->lngKey;
    ASSERT_GE(rightKey, 0);
    listings.first()->ZIPItems_Items_Selected_Set({QString::number(rightKey)});
    // Takes the selection of listing 1, the outer archive, down to the archives inside it.
    ZIPContents_ImbeddedZips_Sync(listings, 1);
    for (int i = 1; i < listings.size(); ++i) {
        // The parent key ties a listing to its entry in the outer archive. Each pack.zip holds
        // just a.txt, so a selected one has one selected item and the other has none.
        const bool isRight = listings.at(i)->mlngParentItemKey == rightKey;
        EXPECT_EQ(listings.at(i)->mclsItems_Selected->colItems.size(), isRight ? 1 : 0) << i;
    }

    // The node of the second "Pack.zip" shows its own listing.
    QList<QTreeWidgetItem *> nodes = TreeView_Nodes_Get(w.tvwZIPItemsControl);
    ASSERT_EQ(nodes.size(), 3);
    w.tvwZIPItemsControl->setCurrentItem(nodes.at(2));
    processEvents();
    const int shown = w.ZIPState().lngZIPContents_Current;
    w.tvwZIPItemsControl->setCurrentItem(nodes.at(1));
    processEvents();
    // Which twin comes first is left open; it is enough that the two nodes lead to different
    // listings.
    EXPECT_NE(w.ZIPState().lngZIPContents_Current, shown);
}

TEST_F(ZIPWorkWithTest, ABusyListIgnoresCommandsAndAFailedLoadClearsItsMarker)
{
    frmZIP_WorkWith &w = open(addonArchive());
    ASSERT_EQ(w.lvwZIPItemsControl->count(), 6);

    // The busy state is carried by the list's tag alone, so setting the loading text is enough to
    // imitate a load in progress.
    w.lvwZIPItemsControl->setTag(ListBusy_LoadText());
    w.ZIPState().colZIPContents.first()->ZIPItems_Items_Selected_SetNone();
    EXPECT_FALSE(w.Form_InterfaceElementsFree());
    // The signal passes the key by pointer, so it needs a variable that outlives the call.
    int key = Qt::Key_F5;
    emit w.lvwZIPItemsControl->keyDown(&key, Qt::NoModifier);
    w.cmdViewModeButton->click();
    EXPECT_EQ(w.mintZIP_View_Mode, 0); // nothing ran
    // Ends the imitated load, so that the first window is free again.
    w.lvwZIPItemsControl->setTag(QString());

    // A sort that fails inside the load: the error is reported, the marker goes.
    class FailingSort : public frmZIP_WorkWith
    {
    public:
        // The load calls this virtual method, so the override throws from the middle of it, after
        // the marker has been set.
        void lvwZIPItems_SortFE(const QString &) override { throw TarvoError(5, QStringLiteral("Invalid call")); }
    };
    FailingSort failing;
    failing.msZIPFile_TopLevel = w.msZIPFile_TopLevel;
    // Several replies are planned because the number of boxes is not part of the check, only that
    // at least one appeared.
    boxes.plan({vbCancel, vbCancel, vbCancel, vbCancel});
    failing.Form_PrepareToShow();
    EXPECT_GT(boxes.count(), 0); // reported
    // A marker left behind would make the window ignore commands from then on, as the first half
    // of this test shows.
    EXPECT_TRUE(failing.lvwZIPItemsControl->tag().isEmpty());
    EXPECT_TRUE(failing.Form_InterfaceElementsFree());
}

TEST_F(ZIPWorkWithTest, ADamagedArchiveShowsTheErrorAndAnEmptyList)
{
    const QString archive = addonArchive();
    QFile file(host(archive));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    // A ZIP file keeps its central directory at the end, so cutting the file in half removes the
    // index the listing depends on.
    file.resize(bytes.size() / 2);
    file.close();

    frmZIP_WorkWith &w = open(archive);
    EXPECT_EQ(panel(QStringLiteral("Primary")), QStringLiteral("An error occurred getting zip contents."));
    EXPECT_EQ(w.lvwZIPItemsControl->count(), 0);
    EXPECT_TRUE(w.ZIPState().colZIPContents.isEmpty());
    // The menus and the double click have nothing to act on.
    choosePopupCaption(QStringLiteral("E&xtract..."));
    // With no listing loaded, neither the right click nor the double click may reach a menu or an
    // action, even though a menu choice is waiting.
    emit w.lvwZIPItemsControl->mouseUp(Qt::RightButton, Qt::NoModifier, QPoint());
    emit w.lvwZIPItemsControl->dblClick();
    EXPECT_TRUE(popups.isEmpty());
    EXPECT_TRUE(services.actions.isEmpty());
    EXPECT_GT(boxes.count(), 0); // the lister said what went wrong
}

TEST_F(ZIPWorkWithTest, ViewingOrOpeningAnArchiveShowsThisWindow)
{
    FileCommandWindows windows;
    // The installer returns the previous windows, which have to be put back below because the
    // local object ends with this test.
    IFileCommandWindows *before = FileCommandWindows_Install(&windows);
    ArchiveViewer_Install([](const QString &path) { frmZIP_WorkWith_Show(path); });
    QStringList shown;
    // Takes the place of the modal loop: it notes the title and row count, then presses OK so that
    // the call showing the window can return. A failed ASSERT in here leaves only this function,
    // not the test.
    CFormBase::ModalRunner_Install([&](CFormBase *form) {
        auto *w = qobject_cast<frmZIP_WorkWith *>(form);
        ASSERT_NE(w, nullptr);
        shown << w->windowTitle() + QStringLiteral(" ") + QString::number(w->lvwZIPItemsControl->count());
        w->cmdOK_Click();
    });
    const QString archive = addonArchive();
    File_View(archive);
    File_OpenWithAssociatedProgram(archive, 1);
    FileCommandWindows_Install(before);
    ArchiveViewer_Install(nullptr);
    // One entry for viewing and one for opening; a route that bypassed the window would leave the
    // list shorter.
    EXPECT_EQ(shown, (QStringList{"Work With ZIP File 6", "Work With ZIP File 6"}));
}

TEST_F(ZIPWorkWithTest, TheTreeMenuOffersTheArchiveCommandsOnly)
{
    frmZIP_WorkWith &w = open(addonArchive());
    choosePopupCaption(QStringLiteral("&Test"));
    emit w.tvwZIPItemsControl->customContextMenuRequested(QPoint());
    processEvents();
    ASSERT_EQ(popups.size(), 1);
    EXPECT_EQ(popups.first(), (QStringList{"&Open", "Prop&erties", "&Test", "View Archive...", "-", "Summa&ry"}));
    // Choosing "&Test" really ran the command, and the totals checked next must have survived it.
    EXPECT_TRUE(services.texts.contains(QStringLiteral("Zip file is OK.")));
    EXPECT_TRUE(panel(QStringLiteral("Secondary")).startsWith(QStringLiteral("ZIP totals:  6 items")));

    // A dismissed menu changes nothing.
    choosePopupCaption(QString());
    emit w.tvwZIPItemsControl->customContextMenuRequested(QPoint());
    // The second menu was offered and counted, but the empty caption chose nothing from it.
    EXPECT_EQ(popups.size(), 2);
    EXPECT_EQ(w.lvwZIPItemsControl->count(), 6);
}

TEST_F(ZIPWorkWithTest, ARarArchiveNamesItselfSo)
{
    // The path is joined at compile time, so the macro has to expand to a string literal.
    QFile source(QStringLiteral(TARVO_ARCHIVE_FIXTURES "/folders.rar"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The window is opened on a copy in the work folder, which leaves the shared fixture file
    // untouched.
    const QString archive = work(QStringLiteral("folders.rar"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(archive, source.readAll()));
    frmZIP_WorkWith &w = open(archive);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Work With RAR File"));
    EXPECT_EQ(w.lvwZIPItems_Support().Reporting().sTitle, QStringLiteral("RAR Items"));
    EXPECT_TRUE(panel(QStringLiteral("Secondary")).startsWith(QStringLiteral("RAR totals:  ")));
    EXPECT_GT(w.lvwZIPItemsControl->count(), 0);
}

TEST_F(ZIPWorkWithTest, NamesWithUmlautsQuotesAndMarkupAreShownAndExtractedAsTheyAre)
{
    // In code page 437 the bytes 94 and e1 are "ö" and "ß", giving "Größe.cfg". The literal is
    // split because the following "e" would otherwise be read as another hex digit of the escape.
    ZipSpec oem = ZipSpec::file("Ordner\\Gr\x94\xe1"
                                "e.cfg",
                                "cp437");
    oem.cp437 = true;
    frmZIP_WorkWith &w = open(makeZip(QStringLiteral("Umlaute.zip"),
                                      {ZipSpec::file("Flügel.txt", "utf8"), oem,
                                       ZipSpec::file("Say \"hi\" <b>now<i> &amp;.txt", "markup")}));
    EXPECT_EQ(rowTexts(), (QStringList{QStringLiteral("Flügel.txt"), QStringLiteral("Größe.cfg"),
                                       QStringLiteral("Say \"hi\" <b>now<i> &amp;.txt")}));

    const QString target = work(QStringLiteral("Ausgabe Ä\\"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(target));
    services.pickedFolder = target;
    w.lvwZIPItemsControl->selectAll();
    boxes.plan(vbYes); // several items: go on
    choosePopupCaption(QStringLiteral("E&xtract..."));
    emit w.lvwZIPItemsControl->mouseUp(Qt::RightButton, Qt::NoModifier, QPoint());
    processEvents();
    // A name a file name cannot hold is skipped and said by name; the others are written.
    EXPECT_EQ(filesBelow(host(target)), (QStringList{QStringLiteral("Flügel.txt"), QStringLiteral("Ordner/Größe.cfg")}));
    // One box is the question about several items, the other names the entry left out: Windows
    // file names cannot contain quotes or angle brackets.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("Could not extract 'Say \"hi\" <b>now<i> &amp;.txt'.")))
        << boxes.last().prompt.toStdString();
}

// With every column chosen beside the tree, on a 1600 x 1000 screen: at the
// size it opens at and maximized every size, date, ratio, type, method and
// attribute is whole and each name and folder shows at least 16 average
// characters of the list's font. The window opens inside the screen and can
// still be made as small as before, its list then scrolling sideways.
TEST_F(ZIPWorkWithTest, AtItsOpeningSizeAndMaximizedEveryValueIsWholeAndTheNamesReadable)
{
    // The size is given in twips at 15 to the pixel: 24000 / 15 = 1600 and 15000 / 15 = 1000.
    Screen_WorkArea_Set(true, 24000, 15000);
    Registry_ZipViewMode_Save(QStringLiteral("Work With Zip"), QStringLiteral("Zip - View Mode"),
                              *std::make_unique<qint16>(1));
    // Ten columns are named here, which is the number the list must report below.
    Registry_SaveSetting(QStringLiteral("Work With Zip"), QStringLiteral("Zip - Current Columns"),
                         QStringLiteral("Name,Type,Size,Date,Attributes,Ratio,Method,Packed,Folder,Order"));
    // Long names, a deep folder and a size of 250000 bytes put pressure on the column widths.
    const QString archive =
        makeZip(QStringLiteral("kenmore_beaver.zip"),
                {ZipSpec::file("Kenmore Air Harbor DHC-2 Beaver Floats readme.txt", QByteArray(900, 'r')),
                 ZipSpec::file("Aircraft/DHC2 Beaver Kenmore/Texture.Kenmore N900KA/dhc2_fuselage_t.bmp",
                               QByteArray(250000, 't')),
                 ZipSpec::file("Aircraft/DHC2 Beaver Kenmore/aircraft.cfg", QByteArray(1400, 'a')),
                 ZipSpec::file("Aircraft/DHC2 Beaver Kenmore/model/dhc2.mdl", QByteArray(5000, 'm'))});
    frmZIP_WorkWith &w = open(archive);
    const ListView &list = *w.lvwZIPItemsControl;
    ASSERT_EQ(list.columnCount(), 10);
    ASSERT_EQ(list.count(), 4);
    EXPECT_TRUE(w.SSSplitter_Form->widget(0)->isVisible());
    EXPECT_GT(w.width(), 640);
    EXPECT_LE(w.frameGeometry().right(), 1600);
    // The opening size is read when this list is built, before the first resize changes it.
    for (const QSize &size : {w.size(), QSize(1600, 960)}) {
        SCOPED_TRACE(size.width());
        w.resize(size);
        processEvents();
        // Name and Folder are the two columns allowed to be shortened; an empty result means that
        // no text broke its rule.
        EXPECT_EQ(ListTexts_Faults(list, {QStringLiteral("Name"), QStringLiteral("Folder")}), QStringList());
    }
    w.resize(200, 100);
    processEvents();
    // The request for 200 x 100 must end at exactly the smallest size, even with ten columns to
    // show.
    EXPECT_EQ(w.size(), QSize(640, 429));
    EXPECT_EQ(ListTexts_Faults(list, {QStringLiteral("Name"), QStringLiteral("Folder")}), QStringList());
}

} // namespace tarvo_test_ZIPWorkWith
