/*
 * Checks how a group of recent paths is shown in a list view and what a click on a row sets off,
 * with a real widget and files in a Wine prefix. The fixture builds one group that mixes present
 * and missing paths. The tests fill the list from it and read back icons, texts and colours, or
 * select a row and open it. A recording window stands in for the real one, so the folder switch
 * and file selection are compared as strings, in call order. The last two tests go through the
 * manager with its list adapter, and through the choice of a start folder.
 */
#include "fixtures/WinePrefixFixture.h"
#include "install/CRecentItemGroup.h"
#include "install/CRecentItemsManager.h"
#include "install/modRecentItemsList.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QComboBox>
#include <QLabel>
#include <QTreeView>
#include <QWidget>

#include <gtest/gtest.h>

namespace tarvo_test_RecentItemsList {

namespace {

// Each call is logged as one string, so a test can check arguments and order with a single list
// comparison.
class Window : public IRecentItemsWindow
{
public:
    bool Form_FileRelated_SwitchToDriveOrFolder(const QString &folder) override
    {
        calls << QStringLiteral("switch ") + folder;
        return switches;
    }
    void lvwFiles_Item_SelectFE(const QString &fileName, bool analyseNow) override
    {
        // The bool is formatted as a number, so selecting b737.zip without analysis is logged as
        // "select b737.zip 0".
        calls << QStringLiteral("select %1 %2").arg(fileName).arg(analyseNow);
    }
    QStringList calls;
    // The answer given to a folder switch. With true the file is then selected with 0, with false
    // it is selected with 1.
    bool switches = true;
};

class RecentItemsListTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        // Only this file and the folder below are created. The Gone folder and gone.zip in the
        // group have nothing on disk, which makes rows 2 and 4 the missing ones.
        ASSERT_TRUE(WinePrefixFixture::writeFile(QStringLiteral("C:\\Addons\\b737.zip"), "x"));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(QStringLiteral("C:\\Addons\\Folder\\")));
        for (const char *path : {"C:", "C:\\Addons\\Folder\\", "C:\\Addons\\Gone\\", "C:\\Addons\\b737.zip",
                                 "C:\\Addons\\gone.zip"}) {
            auto item = std::make_shared<CRecentItem>();
            item->sRecentItem = QString::fromLatin1(path);
            item->dteDateAdded = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
            group.AddExisting(item);
        }
        support.colColumnHeadings_Current_Set({QStringLiteral("Name"), QStringLiteral("Date Added"),
                                               QStringLiteral("Order")});
        ImageList_RecentItemMarks_Load(images);
        lvwRecentItems_Initialize(&list, support);
    }

    // The host must stay declared before the list. Members are destroyed in reverse, so the list
    // leaves its parent first; the other way round the host would delete a child that is not on
    // the heap.
    QWidget host;
    ListView list{&host};
    ImageList images;
    CListViewSupport support;
    CRecentItemGroup group;
};

} // namespace

TEST_F(RecentItemsListTest, EachEntryShowsTheMarkOfItsKindAndWhetherItIsThere)
{
    lvwRecentItems_FillControlWithItems(&list, group, &images, support);
    ASSERT_EQ(list.count(), 5);
    // In the order of the group: drive, folder, missing folder, file, missing file. A missing
    // folder still gets a folder mark, so its kind has to come from the path text, here the
    // trailing backslash.
    const QStringList marks = {"DRIVE98_16X16X256", "FOLDER98_16X16X256", "FOLDER98_INVALID_16X16X256",
                               "ITEM98_16X16X256", "ITEM98_INVALID_16X16X256"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.item(i)->smallIcon(), marks.at(i)) << i;
        // The order column counts from 1, so row 0 shows "1" and row 4 shows "5".
        EXPECT_EQ(list.item(i)->subItem(2), QString::number(i + 1));
        EXPECT_FALSE(list.item(i)->subItem(1).isEmpty());
        EXPECT_TRUE(images.containsKey(marks.at(i)));
    }
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("C:\\Addons\\Folder\\"));
    EXPECT_TRUE(support.boolShowIcons);
    // The entries that are gone are drawn greyed, the others in the list's text colour.
    const QAbstractItemModel *model = list.reportView()->model();
    const QColor grey = list.palette().color(QPalette::Disabled, QPalette::Text);
    // If both colours were equal, a greyed row could not be told from a normal one.
    ASSERT_NE(grey, list.palette().color(QPalette::Active, QPalette::Text));
    for (int i = 0; i < 5; ++i) {
        const bool gone = i == 2 || i == 4;
        EXPECT_EQ(list.item(i)->ghosted(), gone) << i;
        for (int column = 0; column < 3; ++column) {
            const QVariant foreground = model->index(i, column).data(Qt::ForegroundRole);
            // A present row supplies no foreground at all; that is mapped to an invalid QColor,
            // the value expected for it.
            EXPECT_EQ(foreground.isValid() ? foreground.value<QBrush>().color() : QColor(),
                      gone ? grey : QColor())
                << i << ", " << column;
        }
    }

    // An empty group leaves the list and the flag as they were.
    ListView other;
    CListViewSupport otherSupport;
    lvwRecentItems_FillControlWithItems(&other, CRecentItemGroup(), &images, otherSupport);
    EXPECT_EQ(other.count(), 0);
    EXPECT_FALSE(otherSupport.boolShowIcons);
    EXPECT_EQ(other.smallIcons(), nullptr);
}

TEST_F(RecentItemsListTest, AClickGoesToTheEntryOrSaysItIsGone)
{
    lvwRecentItems_FillControlWithItems(&list, group, &images, support);
    CProcessQueue queue(&host);
    Window window;
    QString folder;
    // The window's log is cleared for each click but the queue is not, so a click that queues
    // nothing returns the message of an earlier one.
    auto click = [&](int row) {
        window.calls.clear();
        list.setSelectedRows({row});
        lvwRecentItems_SelectedItem_Open(window, &list, &queue, folder);
        return queue.commands().isEmpty() ? QString() : queue.commands().last();
    };

    EXPECT_EQ(click(3), QStringLiteral("Issue Message:'C:\\Addons\\b737.zip' was selected."));
    // The path is split after its last backslash: the folder is switched to first, then the bare
    // file name is selected.
    EXPECT_EQ(window.calls, (QStringList{"switch C:\\Addons\\", "select b737.zip 0"}));
    EXPECT_EQ(folder, QStringLiteral("C:\\Addons\\"));
    window.switches = false; // already there: the file is selected at once
    click(3);
    EXPECT_EQ(window.calls.last(), QStringLiteral("select b737.zip 1"));

    EXPECT_EQ(click(2), QStringLiteral("Issue Message:'C:\\Addons\\Gone\\' was not found."));
    EXPECT_TRUE(window.calls.isEmpty());
    // The tag must be empty again after a click, since a tag left set would make the next click be
    // ignored.
    EXPECT_TRUE(list.tag().isEmpty());

    // A click while the list is filled is ignored.
    list.setTag(QStringLiteral("load event in progress"));
    // The queue's size is compared because the returned text could be an old message. Row 1
    // exists, so a missing entry cannot explain the silence.
    const int queued = int(queue.commands().size());
    click(1);
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_EQ(int(queue.commands().size()), queued);
}

TEST_F(RecentItemsListTest, TheManagerShowsItsEntriesThroughTheList)
{
    // Declared before the manager, which keeps a plain pointer to it, so the view outlives its
    // user.
    CRecentItemsListView view(&list, &images, &host);
    CRecentItemsManager manager;
    QComboBox combo;
    QLabel label;
    ASSERT_TRUE(WinePrefixFixture::makeFolder(QStringLiteral("C:\\Tarvo\\")));
    manager.sDataFile = QStringLiteral("C:\\Tarvo\\recent.ril");
    manager.list = &view;
    manager.cboRecentItemsList_MaxItems = &combo;
    manager.lblRecent_Remember_Hdr2 = &label;
    manager.settings.sColumnHeadings_Sort_Column = QStringLiteral("Name");
    manager.settings.boolColumnHeadings_Sort_Descending = true;
    // QComboBox ignores setEditText unless it is editable, so this has to come first.
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("10"));
    manager.SaveCurrentFileItemAndRebuild({QStringLiteral("b737.zip")}, QStringLiteral("C:\\Addons\\"));
    manager.SaveCurrentFileItemAndRebuild({QStringLiteral("Folder\\")}, QStringLiteral("C:\\Addons\\"));
    ASSERT_EQ(manager.Group().Count(), 2);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.sortOrder(), ListView::Descending); // the stored sort, as stored
    EXPECT_TRUE(manager.settings.boolColumnHeadings_Sort_Descending);
    // Each row is compared with its own text, so the check holds whatever order the sort gives.
    for (int row = 0; row < 2; ++row) {
        list.setSelectedRows({row});
        EXPECT_EQ(view.SelectedTexts(), (QStringList{list.item(row)->text()}));
    }
}

TEST_F(RecentItemsListTest, AStartFolderThatIsGoneBecomesTheProgramFolder)
{
    Window window;
    QString there = QStringLiteral("C:\\Addons\\Folder\\");
    // The folder is passed as a variable because the call may replace it in place.
    Form_FileSystem_SelectDefaultDriveAndFolder(window, there);
    QString gone = QStringLiteral("C:\\Addons\\Gone\\");
    Form_FileSystem_SelectDefaultDriveAndFolder(window, gone);
    EXPECT_EQ(there, QStringLiteral("C:\\Addons\\Folder\\"));
    EXPECT_EQ(gone, fx.programFolder());
    // The log holds both calls: one switch each, and the missing folder itself is never tried.
    EXPECT_EQ(window.calls, (QStringList{"switch C:\\Addons\\Folder\\", "switch " + fx.programFolder()}));
}

} // namespace tarvo_test_RecentItemsList
