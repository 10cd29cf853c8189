// The repair window: what it shows on opening, the tree and the candidate
// list, the one-check rule, "&Auto Select", leaving it, and its menu.
#include "RepairTestSupport.h"

#include "maintenance/CControlMgr_lvwRepairItems.h"
#include "maintenance/CControlMgr_tvwRepairItems.h"
#include "maintenance/frmRepairItems.h"
#include "common/modTwips.h"
#include "ui/CFormBase.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "support/WidgetGeometry.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace tarvo_test_frmRepairItems {

namespace {

// Each test fills a CRepairPresentationManager, has it analyse the items, and hands runWindow a
// lambda that plays the user while the window is up. Checks on what the user did belong inside
// that lambda, and checks on the repair come after runWindow has returned.
class RepairWindowTest : public RepairTest
{
protected:
    // T is the folder the items are repaired in, and R1 to R3 are the folders searched for
    // replacements. Only T is created in SetUp.
    QString T, R1, R2, R3;

    void SetUp() override
    {
        RepairTest::SetUp();
        method(0);
        T = sim(QStringLiteral("Repair\\T\\"));
        R1 = sim(QStringLiteral("Repair\\R1\\"));
        R2 = sim(QStringLiteral("Repair\\R2\\"));
        R3 = sim(QStringLiteral("Repair\\R3\\"));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(T));
    }

    void TearDown() override
    {
        // The runners are static hooks, and the lambdas given to them hold references to locals of
        // the test. Those locals are gone by now, so a hook left in place would call into dead
        // stack memory in the next test.
        CFormBase::ModalRunner_Install(nullptr);
        frmContextMenus::PopupRunner_Install(nullptr);
        // Objects released with deleteLater wait for an event loop, which no longer runs here.
        // Delivering the deferred deletes by hand destroys them before the base fixture is taken
        // down.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RepairTest::TearDown();
    }

    // Runs the window of the presenter with the user's part; the result of
    // RepairDialog_Show.
    bool runWindow(CRepairPresentationManager &presenter, const std::function<void(frmRepairItems &)> &user)
    {
        // The runner stands in for the modal loop, so the user's part runs to its end inside
        // RepairDialog_Show. A failed ASSERT_TRUE leaves this lambda only; the dialog call still
        // returns and the test goes on with its result.
        CFormBase::ModalRunner_Install([&](CFormBase *window) {
            auto *repair = qobject_cast<frmRepairItems *>(window);
            ASSERT_TRUE(repair);
            repair->show();
            // Pending show and layout events are handled first, so that the user's part sees final
            // visibility and geometry.
            QApplication::processEvents();
            user(*repair);
        });
        const bool result = presenter.RepairDialog_Show();
        CFormBase::ModalRunner_Install(nullptr);
        return result;
    }

    // The rows of the list as "<Order>" with "*" for the checked row and
    // ">" for the selected row, in the list's order.
    static QStringList rows(const ListView &list)
    {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row) {
            const ListItem *item = list.item(row);
            // The key is used instead of the row's text or position, so a row keeps its name after
            // sorting. A checked and selected second find reads "*>2".
            texts << (item->checked() ? QStringLiteral("*") : QString()) +
                         (item->isSelected() ? QStringLiteral(">") : QString()) + item->key();
        }
        return texts;
    }

    // A user's click on a row's check box.
    static void check(CRepairPresentationManager &presenter, ListView &list, const QString &order)
    {
        ListItem *row = list.findItemByKey(order);
        ASSERT_TRUE(row);
        // The mark is flipped before ItemCheck is told. A click on the row that is already checked
        // therefore hands the handler an unchecked row, and the handler has to put the mark back.
        row->setChecked(!row->checked());
        presenter.CControlMgr_lvwRepairItems->ItemCheck(row);
    }

    // Three files, the second without finds; the first with three finds,
    // the newest second.
    void threeItems(CRepairPresentationManager &presenter)
    {
        presenter.CRepairItemGroup.sGroupName = QStringLiteral("Jet");
        // Each file holds its own two characters. Reading the repaired file thus tells which find
        // was copied, and the size column can be compared with "2 bytes".
        place(R1 + QStringLiteral("a.gau"), "a1", QDate(2020, 1, 1));
        place(R2 + QStringLiteral("a.gau"), "a2", QDate(2022, 1, 1));
        place(R3 + QStringLiteral("a.gau"), "a3", QDate(2021, 1, 1));
        // There is no c.wav in R2, so its finds are numbered 1 and 2, not 1 and 3. Here the first
        // one, from 2020, is the newest.
        place(R1 + QStringLiteral("c.wav"), "c1", QDate(2020, 1, 1));
        place(R3 + QStringLiteral("c.wav"), "c3", QDate(2019, 1, 1));
        add(presenter, item(QStringLiteral("a.gau"), T, {R1, R2, R3}));
        add(presenter, item(QStringLiteral("b.gau"), T, {R1, R2, R3}));
        add(presenter, item(QStringLiteral("c.wav"), T, {R1, R2, R3}));
        // The result is 1 although b.gau has no find, and the test without a single find expects 1
        // as well. It does not tell whether something was found.
        ASSERT_EQ(presenter.RepairItems_Analyze(), 1);
    }
};

TEST_F(RepairWindowTest, TheUserChecksAFindAndRepairsWithIt)
{
    CRepairPresentationManager presenter;
    threeItems(presenter);
    const bool goOn = runWindow(presenter, [&](frmRepairItems &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Repair 'Jet'"));
        EXPECT_EQ(w.lblHeader->text(),
                  QStringLiteral("The items you select below will be used to repair damaged or missing addon files."));
        // Three items give two nodes, because b.gau has no finds and is left out of the tree. From
        // here on a node's index and an item's position differ: node 1 is item 3.
        ASSERT_EQ(w.tvwRepairItems->topLevelItemCount(), 2);
        EXPECT_EQ(w.tvwRepairItems->topLevelItem(1)->text(0), QStringLiteral("c.wav"));
        EXPECT_TRUE(w.cmdOK->isEnabled());
        EXPECT_TRUE(w.cmdAutoSelectItems->isEnabled());
        // The newest find is checked and selected on opening.
        EXPECT_EQ(rows(*w.lvwRepairItems), QStringList({QStringLiteral("1"), QStringLiteral("*>2"), QStringLiteral("3")}));
        EXPECT_EQ(w.lvwRepairItems->item(0)->text(), R1) << "the folder, its first letter in capitals";

        // The second node lists the third item's finds.
        presenter.CControlMgr_tvwRepairItems->tvwRepairItems_NodeClick(w.tvwRepairItems->topLevelItem(1));
        // The key is the item's position in the group, counted from 1, and not the index of the
        // clicked node.
        EXPECT_EQ(presenter.CControlMgr_tvwRepairItems->lngSelectedItemKey, 3);
        EXPECT_EQ(rows(*w.lvwRepairItems), QStringList({QStringLiteral("*>1"), QStringLiteral("2")}));

        presenter.CControlMgr_tvwRepairItems->tvwRepairItems_NodeClick(w.tvwRepairItems->topLevelItem(0));
        check(presenter, *w.lvwRepairItems, QStringLiteral("3"));
        // The filter keeps the texts that contain "*". Expecting "*3" and not "*>3" also shows
        // that checking a row does not select it.
        EXPECT_EQ(rows(*w.lvwRepairItems).filter(QStringLiteral("*")), QStringList{QStringLiteral("*3")})
            << "one row checked at a time";
        // The check mark is carried over to the item at once, before OK. The index counts from 1
        // and equals the key of the checked row.
        EXPECT_EQ(presenter.CRepairItemGroup.Item_AtPosition(1)->lngIndexOfSelectedMatch, 3);
        // Clicking the checked row's box leaves it checked.
        check(presenter, *w.lvwRepairItems, QStringLiteral("3"));
        EXPECT_EQ(rows(*w.lvwRepairItems).filter(QStringLiteral("*")), QStringList{QStringLiteral("*3")});

        // "&Auto Select" makes the newest the only check and the choice again.
        w.cmdAutoSelectItems->click();
        EXPECT_EQ(rows(*w.lvwRepairItems), QStringList({QStringLiteral("1"), QStringLiteral("*>2"), QStringLiteral("3")}));
        EXPECT_EQ(presenter.CRepairItemGroup.Item_AtPosition(1)->lngIndexOfSelectedMatch, 2);

        // The user settles on the first find and repairs.
        check(presenter, *w.lvwRepairItems, QStringLiteral("1"));
        // Sorting keeps each row's check mark.
        presenter.CControlMgr_lvwRepairItems->ColumnClick(QStringLiteral("Date"));
        // After sorting, a find may sit in another row, so it is looked up by key and not by
        // position.
        EXPECT_TRUE(w.lvwRepairItems->findItemByKey(QStringLiteral("1"))->checked());
        EXPECT_EQ(rows(*w.lvwRepairItems).filter(QStringLiteral("*")).size(), 1);
        w.cmdOK->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(goOn);
    // The file nothing was found for stays missing: the repair says so.
    ASSERT_EQ(presenter.RepairItems_Fix({QString()}, {}), 0);
    // "a1" is the user's choice, although a2 is newer. c.wav was never checked by hand, so "c1"
    // comes from the choice of the newest find made beforehand.
    EXPECT_EQ(WinePrefixFixture::readFile(T + QStringLiteral("a.gau")), QByteArray("a1"));
    EXPECT_EQ(WinePrefixFixture::readFile(T + QStringLiteral("c.wav")), QByteArray("c1"));
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(T + QStringLiteral("b.gau"))));
    ASSERT_FALSE(boxes.calls().isEmpty());
    EXPECT_TRUE(boxes.last().prompt.contains(T + QStringLiteral("b.gau")))
        << boxes.last().prompt.toStdString();
}

TEST_F(RepairWindowTest, ClosingTheWindowIsCancelAndItKeepsItsMinimumSize)
{
    CRepairPresentationManager presenter;
    threeItems(presenter);
    const bool goOn = runWindow(presenter, [&](frmRepairItems &w) {
        w.resize(100, 100);
        QApplication::processEvents();
        // A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips and the limits come to 593 by
        // 313 pixels. Taking 15 off allows for one pixel of rounding.
        EXPECT_GE(Twips_FromPixels(w.width()), 8895 - 15);
        EXPECT_GE(Twips_FromPixels(w.height()), 4695 - 15);
        // The lists sit side by side above the buttons.
        EXPECT_LT(w.tvwRepairItems->geometry().right(), w.lvwRepairItems->geometry().left());
        EXPECT_LT(w.lvwRepairItems->geometry().bottom(), w.cmdOK->geometry().top());
        // Long folders that share their start stay apart: each keeps its
        // last folder whole ("…\R1\").
        ListView &list = *w.lvwRepairItems;
        const int folder = list.columnFind(QStringLiteral("Folder"));
        ASSERT_GT(folder, 0);
        for (int row = 0; row < list.count(); ++row) {
            const QString shown = Cell_ShownText(list, row, QStringLiteral("Folder"));
            EXPECT_TRUE(shown.endsWith(QStringLiteral("\\R%1\\").arg(row + 1))) << shown.toStdString();
        }
        // In a larger display font the header reads whole above the lists.
        QFont font = w.font();
        font.setPointSize(font.pointSize() + 3);
        w.setFont(font);
        QApplication::processEvents();
        // The layout step is called directly, so that the positions measured below belong to the
        // new font and do not depend on a resize.
        w.Form_Resize_FinalPositions();
        QLabel *header = w.lblHeader;
        // This is the height the text needs, not the height the label has. A wrapped header needs
        // its lines at the present width, an unwrapped one its size hint. Comparing the label's
        // own height would miss text that is cut off.
        const int text = header->wordWrap() ? header->heightForWidth(header->width()) : header->sizeHint().height();
        EXPECT_TRUE(header->wordWrap() || header->sizeHint().width() <= header->width());
        EXPECT_LE(header->geometry().right(), w.width());
        EXPECT_LE(header->y() + text, w.tvwRepairItems->y());
        // Closing the window without a button has to give the same false as Cancel.
        w.close();
    });
    EXPECT_FALSE(goOn);
}

TEST_F(RepairWindowTest, TheFolderColumnFitsTheWindowAsShownAndResized)
{
    CRepairPresentationManager presenter;
    threeItems(presenter);
    const bool goOn = runWindow(presenter, [&](frmRepairItems &w) {
        ListView &list = *w.lvwRepairItems;
        ASSERT_TRUE(list.reportView());
        const int folder = list.columnFind(QStringLiteral("Folder"));
        ASSERT_GT(folder, 0);
        int longest = 0;
        // Measured in the font of the view itself, since the folder column has to hold the text as
        // drawn there. The item's text is the folder.
        for (int row = 0; row < list.count(); ++row)
            longest = std::max(longest, list.reportView()->fontMetrics().horizontalAdvance(list.item(row)->text()));
        auto shownWidth = [&] {
            int width = 0;
            for (int column = 1; column <= list.columnCount(); ++column)
                width += list.columnWidth(column);
            return width;
        };
        // Wide: every folder whole, every column in sight. Smallest: the
        // folder gives way, keeping its last folder, so that the date and
        // the size stay in sight. Wide again: whole again.
        const int date = list.columnFind(QStringLiteral("Date"));
        ASSERT_GT(date, 0);
        // The third size repeats the first to show that shrinking is not lasting: a column
        // narrowed for the small window has to grow back.
        for (const QSize size : {QSize(1200, 500), QSize(100, 100), QSize(1200, 500)}) {
            SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
            w.resize(size);
            QApplication::processEvents();
            const int viewport = list.reportView()->viewport()->width();
            // Only the two wide passes ask for full folders. At 100 x 100 the window stops at its
            // minimum size, where the folder may be shortened but the checks below still hold.
            if (size.width() > 1000) {
                EXPECT_GE(list.columnWidth(folder), longest);
                // With the sum of the columns no wider than the viewport, nothing has to be
                // scrolled sideways.
                EXPECT_LE(shownWidth(), viewport);
            }
            EXPECT_TRUE(Column_RightEdgeVisible(list, QStringLiteral("Size")));
            EXPECT_TRUE(Cell_ShownText(list, 0, QStringLiteral("Folder")).endsWith(QStringLiteral("\\R1\\")));
        }
        w.cmdCancel->click();
    });
    EXPECT_FALSE(goOn);
}

TEST_F(RepairWindowTest, NothingFoundLeavesOnlyCancelAndSaysSo)
{
    CRepairPresentationManager presenter;
    presenter.CRepairItemGroup.sGroupName = QStringLiteral("Jet panel");
    presenter.CRepairItemGroup.enumAddonItemCategory = 1;
    add(presenter, item(QStringLiteral("gone.gau"), T, {R1}));
    ASSERT_EQ(presenter.RepairItems_Analyze(), 1);
    const bool goOn = runWindow(presenter, [&](frmRepairItems &w) {
        EXPECT_EQ(w.tvwRepairItems->topLevelItemCount(), 0);
        // runWindow has already shown the window, so a false here means that the list itself is
        // hidden and not merely that its parent is.
        EXPECT_FALSE(w.tvwRepairItems->isVisible());
        EXPECT_FALSE(w.lvwRepairItems->isVisible());
        EXPECT_FALSE(w.cmdOK->isEnabled());
        EXPECT_FALSE(w.cmdAutoSelectItems->isEnabled());
        EXPECT_TRUE(w.cmdCancel->isEnabled());
        EXPECT_EQ(w.lblHeader->text(),
                  QStringLiteral("Tarvo! Pro could not locate any files to use to repair this panel."));
        // Centred.
        const int left = w.lblHeader->geometry().left();
        // QRect::right() is left + width - 1, so this margin comes out one too large. In a window
        // 600 wide, a label 400 wide at 100 gives 100 on the left and 101 on the right, well
        // within the 4 allowed.
        const int right = w.width() - w.lblHeader->geometry().right();
        EXPECT_LE(std::abs(left - right), 4);
        w.cmdCancel->click();
    });
    EXPECT_FALSE(goOn);
}

// The candidate menu: which entries are offered for which file and selection.
TEST_F(RepairWindowTest, TheMenuFollowsTheSelectionAndTheKindOfFile)
{
    place(R1 + QStringLiteral("s.wav"), "s", QDate(2020, 1, 1));
    place(R1 + QStringLiteral("p.bmp"), "p", QDate(2020, 1, 1));
    place(R2 + QStringLiteral("p.bmp"), "p", QDate(2020, 1, 1));
    CRepairPresentationManager presenter;
    add(presenter, item(QStringLiteral("s.wav"), T, {R1}));
    add(presenter, item(QStringLiteral("p.bmp"), T, {R1, R2}));
    ASSERT_EQ(presenter.RepairItems_Analyze(), 1);

    QStringList entries;
    // Instead of opening the menu, the runner notes its visible entries, with "!" before a
    // disabled one. Returning null means that no entry was chosen, so no command runs.
    frmContextMenus::PopupRunner_Install([&](QMenu *menu) -> QAction * {
        entries.clear();
        for (QAction *a : menu->actions())
            if (!a->isSeparator() && a->isVisible())
                entries << (a->isEnabled() ? QString() : QStringLiteral("!")) + a->text();
        return nullptr;
    });
    runWindow(presenter, [&](frmRepairItems &w) {
        ListView &list = *w.lvwRepairItems;
        CControlMgr_lvwRepairItems &manager = *presenter.CControlMgr_lvwRepairItems;
        const struct
        {
            int node;
            bool selected;
            QStringList expected;
        } cases[] = {
            {0, false, {"!&Open", "!Pla&y", "!Prop&erties", "!View Ima&ge...", "A&uto-size Columns", "Customize Co&lumns..."}},
            {0, true, {"&Open", "Pla&y", "Prop&erties", "!View Ima&ge...", "A&uto-size Columns", "Customize Co&lumns..."}},
            {1, true, {"&Open", "!Pla&y", "Prop&erties", "View Ima&ge...", "A&uto-size Columns", "Customize Co&lumns..."}},
        };
        for (const auto &c : cases) {
            // The node click fills the list and selects a find by itself, so only the case without
            // a row needs a further step.
            presenter.CControlMgr_tvwRepairItems->tvwRepairItems_NodeClick(w.tvwRepairItems->topLevelItem(c.node));
            if (!c.selected)
                list.clearSelection();
            manager.MouseDown(2, 0, 0, 0);
            EXPECT_EQ(entries, c.expected) << "node " << c.node << (c.selected ? " with" : " without") << " a row";
        }
        // Not offered while the tree is busy.
        entries.clear();
        presenter.CControlMgr_tvwRepairItems->Tag_Set(QStringLiteral("load event in progress"));
        manager.MouseDown(2, 0, 0, 0);
        EXPECT_TRUE(entries.isEmpty());
        presenter.CControlMgr_tvwRepairItems->Tag_Set(QString());
        w.cmdCancel->click();
    });
}

TEST_F(RepairWindowTest, AFindWhoseDateCannotBeReadShowsTheZeroDateAndNoSize)
{
    CRepairPresentationManager presenter;
    threeItems(presenter);
    // The file goes after the analysis, so its find is still listed although nothing can be read
    // from it any more.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(R1 + QStringLiteral("a.gau"))));
    Drives_Reload();
    runWindow(presenter, [&](frmRepairItems &w) {
        ListView &list = *w.lvwRepairItems;
        const ListItem *gone = list.findItemByKey(QStringLiteral("1"));
        const ListItem *there = list.findItemByKey(QStringLiteral("2"));
        ASSERT_TRUE(gone && there);
        // Header numbers count from 1; cell 0 is the row's text.
        const int date = list.columnFind(QStringLiteral("Date")) - 1;
        const int size = list.columnFind(QStringLiteral("Size")) - 1;
        // Positive after the subtraction means that the column exists and is not the row's text in
        // cell 0.
        ASSERT_GT(date, 0);
        ASSERT_GT(size, 0);
        // A zero date is midnight on 30 December 1899. It is shown as a bare time, which reads
        // 00:00:00 or, on a 12-hour clock, 12:00:00.
        EXPECT_FALSE(gone->cell(date).contains(QStringLiteral("1899")));
        EXPECT_TRUE(gone->cell(date).startsWith(QStringLiteral("00:00:00")) ||
                    gone->cell(date).startsWith(QStringLiteral("12:00:00")))
            << gone->cell(date).toStdString();
        EXPECT_EQ(gone->cell(size), QStringLiteral("0 bytes"));
        EXPECT_TRUE(there->cell(date).contains(QStringLiteral("2022")) || there->cell(date).contains(QStringLiteral("22")));
        EXPECT_EQ(there->cell(size), QStringLiteral("2 bytes"));
        w.cmdCancel->click();
    });
}

} // namespace

} // namespace tarvo_test_frmRepairItems
