/*
 * Drives a favorites manager through its buttons and list events, with a fake list, a small host
 * object and a scripted picker around it. A click on Add reaches the installed picker callback,
 * which notes the caption and start folder and hands back the prepared answer. The manager then
 * updates the data file, the list rows and the status text, and the tests read those. The saved
 * view type is stored before Initialize, which takes it into the settings.
 */
#include "FakeRecentItemsList.h"
#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "fixtures/WinePrefixFixture.h"
#include "install/CFavoriteItemsMgr.h"
#include "install/modRecentItemsFile.h"
#include "platform/TextFile.h"
#include "startup/CRegistry_Manipulation.h"
#include "support/RecordingStatusService.h"

#include <QFileInfo>
#include <QObject>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Managers given this path share one file, which is how two windows see each other's entries.
const QString Data = QStringLiteral("C:\\Tarvo\\Settings\\FSO_FAV.FIL");

// A host window with the busy test the manager asks for by name.
class Host : public QObject
{
    Q_OBJECT
public:
    bool free = true;
    // Q_INVOKABLE enters the method in the meta-object; without it a call by name would not find
    // it.
    Q_INVOKABLE bool Form_InterfaceElementsFree() { return free; }
};

class FavoriteItemsTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        ASSERT_TRUE(WinePrefixFixture::writeFile("C:\\Addons\\b737.zip", "x"));
        ASSERT_TRUE(WinePrefixFixture::makeFolder("C:\\Addons\\Folder\\"));
        CRegistry_Manipulation().SaveSetting("Select FSO", "Favorite - View Type", "List");
        mgr.Initialize(&host, &list, &clearAll, &clearInvalid, &add, &remove, Data, "Select FSO", nullptr, nullptr);
        FileSystemPicker_Install([this](const FileSystemPickerOptions &options) {
            asked << options.caption + " @ " + options.msFolder_Default;
            return answer;
        });
    }
    // The installed callback captures this fixture, so it must be taken out before the fixture is
    // destroyed.
    void TearDown() override { FileSystemPicker_Install({}); }

    // Prepares an accepted choice. A default FileSystemPickerResult counts as cancelled, so the
    // flag has to be cleared here.
    void choose(const QString &folder, const QStringList &files)
    {
        answer.mboolExitTypeCancel = false;
        answer.folder = folder;
        answer.files = files;
    }

    Host host;
    FakeRecentItemsList list;
    QPushButton clearAll, clearInvalid, add, remove;
    // Declared after the host, list and buttons it is given pointers to, so it is destroyed before
    // them.
    CFavoriteItemsMgr mgr;
    RecordingStatusService status;
    FileSystemPickerResult answer;
    QStringList asked;
};

TEST_F(FavoriteItemsTest, TheButtonsAddAndRemoveEntriesWithoutLimit)
{
    EXPECT_EQ(add.toolTip(), "Add a new favorite item.");
    EXPECT_EQ(mgr.settings.sViewType, "List");
    mgr.Build();
    EXPECT_TRUE(mgr.boolBuildExecuted);

    choose("C:\\Addons\\", {"b737.zip", "other.zip"}); // only the first file counts
    add.click();
    EXPECT_EQ(asked, QStringList{"Select a favorite file or folder @ " + Program_Folder_Get()});
    EXPECT_EQ(status.primary, "Item was added.");
    // A single empty file name stands for the folder itself, so the entry is the folder path with
    // its trailing backslash.
    choose("C:\\Addons\\Folder\\", {QString()});
    mgr.sFolder_NewFavorite = "C:\\Addons";
    add.click();
    EXPECT_EQ(asked.last(), "Select a favorite file or folder @ C:\\Addons\\");
    EXPECT_EQ(list.rows, (QStringList{"C:\\Addons\\b737.zip", "C:\\Addons\\Folder\\"}));

    // Same file in other letter case: it counts as a duplicate and the list keeps its two rows.
    choose("c:\\addons\\", {"B737.ZIP"});
    add.click();
    EXPECT_EQ(status.primary, "Item was already in the list.");
    EXPECT_EQ(list.rows.size(), 2);

    answer = FileSystemPickerResult(); // cancelled
    add.click();
    EXPECT_EQ(list.rows.size(), 2);

    // These files do not exist, yet all are taken: 2 + 100 = 102 rows.
    for (int i = 0; i < 100; ++i)
        mgr.AddPath(QStringLiteral("C:\\Many\\%1.zip").arg(i));
    EXPECT_EQ(list.rows.size(), 102);

    list.selected = {"C:\\ADDONS\\FOLDER\\"};
    remove.click();
    EXPECT_EQ(status.primary, "Item was removed.");
    EXPECT_FALSE(list.rows.contains("C:\\Addons\\Folder\\"));
    // A marker text: removing an unknown path, or nothing at all, must leave the status as it was.
    status.primary = "unchanged";
    list.selected = {"C:\\Not\\There"};
    remove.click();
    list.selected = {};
    remove.click();
    EXPECT_EQ(status.primary, "unchanged");
}

TEST_F(FavoriteItemsTest, AChangeInAnotherWindowSurvivesThisWindowsNextChange)
{
    mgr.Build();
    // A second manager on the same file, without host or buttons. Both are built while the file is
    // still empty.
    CFavoriteItemsMgr picker;
    FakeRecentItemsList pickerList;
    picker.Initialize(nullptr, &pickerList, nullptr, nullptr, nullptr, nullptr, Data, "Select FSO", nullptr,
                      nullptr);
    picker.Build();
    picker.AddPath("C:\\Addons\\Folder\\");
    // This manager has not seen the picker's entry yet. It must take in the file's current content
    // before saving, or its save would drop that entry.
    mgr.AddPath("C:\\Addons\\b737.zip");
    CRecentItemGroup onDisk;
    ASSERT_TRUE(RecentItemsFile_Load(Data, onDisk));
    EXPECT_EQ(onDisk.Count(), 2);
    EXPECT_EQ(list.rows, (QStringList{"C:\\Addons\\Folder\\", "C:\\Addons\\b737.zip"}));
}

TEST_F(FavoriteItemsTest, AFailedSaveIsReported)
{
    mgr.Build();
    TextFile_SetWriteFailureAfterBytes(3);
    EXPECT_EQ(mgr.AddPath("C:\\Addons\\b737.zip"), "Item was NOT added.");
    // Lifts the write limit again, so that it does not reach later writes.
    TextFile_SetWriteFailureAfterBytes(-1);
    // The entry must not stay in the list when it could not be saved.
    EXPECT_TRUE(list.rows.isEmpty());
}

TEST_F(FavoriteItemsTest, NothingRunsWhileTheWindowIsBusy)
{
    // No such file is made, so this is the invalid entry that clearInvalid has to find later.
    mgr.AddPath("C:\\Addons\\gone.zip");
    host.free = false;
    clearInvalid.click();
    clearAll.click();
    mgr.lvwFavoriteItems_ColumnClick("Name");
    EXPECT_EQ(list.rows, QStringList{"C:\\Addons\\gone.zip"});
    EXPECT_TRUE(list.sorts.isEmpty());

    host.free = true;
    clearInvalid.click();
    EXPECT_EQ(status.primary, "Invalid items were removed.");
    EXPECT_TRUE(list.rows.isEmpty());
    clearAll.click();
    EXPECT_EQ(status.primary, QString());
    // Clearing everything removes the data file itself instead of leaving an empty one.
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(Data)));
}

TEST_F(FavoriteItemsTest, SortAndViewTypeAreKeptInTheWindowsSection)
{
    mgr.lvwFavoriteItems_ColumnClick("Date Added");
    // The second click on the same column turns the order round, which is why "True" is saved for
    // descending below.
    mgr.lvwFavoriteItems_ColumnClick("Date Added");
    list.menuChoice = QString(); // dismissed: no change
    mgr.lvwFavoriteItems_MouseDown(2);
    list.menuChoice = "Details View";
    mgr.lvwFavoriteItems_MouseDown(1); // only the right button
    EXPECT_TRUE(list.applied.isEmpty());
    mgr.lvwFavoriteItems_MouseDown(2);
    // The menu text "Details View" is applied and saved as the shorter "Details".
    EXPECT_EQ(list.applied, QStringList{"Details"});
    mgr.Settings_Save("Select FSO");
    CRegistry_Manipulation reg;
    EXPECT_EQ(reg.GetSetting("Select FSO", "Favorite - Sort By", ""), "Date Added");
    EXPECT_EQ(reg.GetSetting("Select FSO", "Favorite - Sort Descending", ""), "True");
    EXPECT_EQ(reg.GetSetting("Select FSO", "Favorite - View Type", ""), "Details");
    EXPECT_EQ(reg.GetSetting("Select FSO", "Favorite - Current Columns", ""), "Name,Date Added,Order");
}

} // namespace

#include "test_FavoriteItems.moc"

namespace tarvo_test_FavoriteItems {

} // namespace tarvo_test_FavoriteItems
