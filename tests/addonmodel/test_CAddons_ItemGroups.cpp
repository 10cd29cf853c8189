/*
 * These tests pin down how an add-on list hands out keys, stores files under its add-ons and acts
 * on selected files. Add puts a shared add-on object in the list, and the key it gets there is
 * what later look-ups, removals and file calls use. File calls go through the owning add-on:
 * Items_Add reports the file keys, and a selection pairs an add-on key with a file key. Most tests
 * run in memory, while the one that opens files needs real ones in a Wine prefix, with fakes
 * recording windows and message boxes.
 */
#include "addonmodel/CAddons_ItemGroups.h"

#include "fixtures/WinePrefixFixture.h"
#include "support/FakeFileCommandWindows.h"
#include "support/ScriptedMsgBox.h"

#include <gtest/gtest.h>

namespace tarvo_test_CAddons_ItemGroups {

namespace {

// GoogleTest does not allow TEST and TEST_F under one suite name, so the test that needs the disk
// gets a suite of its own.
class ItemGroupsOnDisk : public WinePrefixTest {};

// The date defaults to a null QDateTime because it matters only to the tests that add with false
// as first argument. Returning a shared_ptr lets a test keep the object and check that the list
// holds that same one.
std::shared_ptr<CAddon_ItemGroup> NewAddon(const QString &name, const QDateTime &installed = QDateTime())
{
    auto group = std::make_shared<CAddon_ItemGroup>();
    group->sGroupName = name;
    group->dteDateInstalled = installed;
    return group;
}

// Keys come out in list order, so comparing the result checks the order as well as the set of
// keys.
QStringList ListKeys(const CAddons_ItemGroups &list)
{
    QStringList keys;
    for (const auto &e : list.colAddonItemGroups)
        keys << e.key;
    return keys;
}

} // namespace

TEST(CAddons_ItemGroups, AddWithoutKeySkipsKeysInUse)
{
    CAddons_ItemGroups list;
    for (const char *n : {"A", "B", "C"})
        ASSERT_TRUE(list.Add(true, NewAddon(QString::fromLatin1(n)), false));
    auto d = NewAddon(QStringLiteral("D"));
    ASSERT_TRUE(list.Add(true, d, true));
    // Add writes the chosen key into the add-on itself: A, B and C took 1 to 3, so D gets 4.
    EXPECT_EQ(d->lngKey, 4);
    EXPECT_TRUE(d->boolProcess);

    // After a removal count + 1 collides with the key of the last add-on.
    list.Remove(2);
    auto e = NewAddon(QStringLiteral("E"));
    ASSERT_TRUE(list.Add(true, e, false));
    // Three add-ons are left with keys 1, 3 and 4. Count + 1 gives 4, which D holds, so E gets 5;
    // the gap at 2 is not filled.
    EXPECT_EQ(e->lngKey, 5);
    EXPECT_EQ(ListKeys(list), (QStringList{"1", "3", "4", "5"}));
    EXPECT_EQ(list.Item(QStringLiteral("4")), d);
}

TEST(CAddons_ItemGroups, AddWithAKeyInUseIsRefused)
{
    CAddons_ItemGroups list;
    auto a = NewAddon(QStringLiteral("A"));
    // An explicit key need not follow the count: 7 is accepted in an empty list.
    ASSERT_TRUE(list.Add(true, a, false, 7));
    auto b = NewAddon(QStringLiteral("B"));
    EXPECT_FALSE(list.Add(true, b, true, 7));
    EXPECT_EQ(list.colAddonItemGroups.Count(), 1);
    EXPECT_EQ(list.Item(QStringLiteral("7")), a);
    EXPECT_EQ(b->lngKey, 0); // the refused add-on is left as it was
    EXPECT_FALSE(b->boolProcess);
}

TEST(CAddons_ItemGroups, HistoryListsKeepOneEntryPerInstallation)
{
    CAddons_ItemGroups history;
    const QDateTime first(QDate(2026, 1, 2), QTime(8, 0, 5));
    const QDateTime second(QDate(2026, 1, 2), QTime(8, 0, 50)); // same minute
    auto one = NewAddon(QStringLiteral("A"), first);
    auto two = NewAddon(QStringLiteral("A"), second);
    // With false as first argument the list key combines lngKey with the installation time, so
    // both add-ons can carry number 3. The times differ only in seconds (05 and 50), so the key
    // has to keep the seconds. Only the same number with the same time is refused.
    ASSERT_TRUE(history.Add(false, one, false, 3));
    ASSERT_TRUE(history.Add(false, two, false, 3));
    EXPECT_FALSE(history.Add(false, NewAddon(QStringLiteral("A"), first), false, 3));
    EXPECT_EQ(history.colAddonItemGroups.Count(), 2);

    // Look-ups and removals use the list's own key.
    const QString key = two->Key_lngKeydteInstalled_CompositeKey_Get();
    EXPECT_EQ(history.Item(key), two);
    history.Remove(3); // not a key of this list: ignored
    EXPECT_EQ(history.colAddonItemGroups.Count(), 2);
    history.Remove(key);
    EXPECT_EQ(history.colAddonItemGroups.Count(), 1);
    EXPECT_EQ(history.colAddonItemGroups.At(0), one);
}

TEST(CAddons_ItemGroups, ItemsAddReportsNewAndExistingKeys)
{
    CAddons_ItemGroups list;
    ASSERT_TRUE(list.Add(true, NewAddon(QStringLiteral("A")), false));
    // The list starts with one empty entry, and the expected result shows that it does not survive
    // the call: only the two new keys remain.
    QStringList keys{QString()};
    EXPECT_TRUE(list.Items_Add({QStringLiteral("readme.txt"), QStringLiteral("b.bmp")}, QStringLiteral("C:\\Dl\\"),
                               QStringLiteral("1"), true, keys));
    EXPECT_EQ(keys, (QStringList{"1", "2"}));

    // File keys follow the order of the names passed in, so key 2 is b.bmp. The source folder
    // fills both folder fields.
    auto item = list.Item(QStringLiteral("1"))->GetCAddon_ItemGivenKey(2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->sFolder_Current, QStringLiteral("C:\\Dl\\"));
    EXPECT_EQ(item->sFolder_PreferredInstallation, QStringLiteral("C:\\Dl\\"));
    EXPECT_EQ(item->sName_Installation, QStringLiteral("b.bmp"));

    // A name already in the folder adds nothing but still reports its key.
    EXPECT_TRUE(list.Items_Add({QStringLiteral("README.TXT")}, QStringLiteral("c:\\dl\\"), QStringLiteral("1"), true,
                               keys));
    EXPECT_EQ(keys, (QStringList{"1", "2", "1"}));
    EXPECT_EQ(list.Item(QStringLiteral("1"))->colAddonItems.Count(), 2);

    // No add-on has key 9, so there is nothing to attach the file to and the call returns false.
    EXPECT_FALSE(list.Items_Add({QStringLiteral("x.txt")}, QStringLiteral("C:\\"), QStringLiteral("9"), true, keys));
}

TEST(CAddons_ItemGroups, ItemsRemove)
{
    CAddons_ItemGroups list;
    for (const char *n : {"A", "B", "C"})
        ASSERT_TRUE(list.Add(true, NewAddon(QString::fromLatin1(n)), false));
    QStringList keys;
    list.Items_Add({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}, QStringLiteral("C:\\"),
                   QStringLiteral("1"), false, keys);

    // With method 0 the keys are files of the add-on given first. Removing 1 and 3 of three files
    // leaves file 2, and the add-on stays.
    list.Items_Remove(1, {QStringLiteral("1"), QStringLiteral("3")}, 0);
    ASSERT_NE(list.Item(QStringLiteral("1")), nullptr);
    EXPECT_EQ(list.Item(QStringLiteral("1"))->colAddonItems.Count(), 1);

    list.Items_Remove(1, {QStringLiteral("2"), QStringLiteral("7")}, 0); // last file goes: the add-on goes too
    EXPECT_EQ(list.Item(QStringLiteral("1")), nullptr);

    list.Items_Remove(0, {QStringLiteral("2")}, 5); // unknown method
    // With method 1 the keys name add-ons, and the first argument is 0 here. Key 99 is not in the
    // list and does not stop add-on 2 from being removed.
    list.Items_Remove(0, {QStringLiteral("2"), QStringLiteral("99")}, 1);
    EXPECT_EQ(ListKeys(list), QStringList{"3"});
}

TEST(CAddons_ItemGroups, SelectionsTallyAndBuildPaths)
{
    CAddons_ItemGroups list;
    ASSERT_TRUE(list.Add(true, NewAddon(QStringLiteral("A")), true));
    ASSERT_TRUE(list.Add(true, NewAddon(QStringLiteral("B")), false));
    QStringList keys;
    list.Items_Add({QStringLiteral("song.wav"), QStringLiteral("shot.jpg"), QStringLiteral("pack.zip")},
                   QStringLiteral("C:\\A\\"), QStringLiteral("1"), false, keys);
    list.Items_Add({QStringLiteral("other.wav")}, QStringLiteral("C:\\B\\"), QStringLiteral("2"), false, keys);
    // Add-on A holds three files but counts once, because the total is of add-ons flagged for
    // processing; B was added without the flag.
    EXPECT_EQ(list.Items_TotalToProcess(), 1);

    const CAddons_ItemGroups::Selection selection{
        {QStringLiteral("1"), QStringLiteral("1")}, {QStringLiteral("1"), QStringLiteral("2")},
        {QStringLiteral("1"), QStringLiteral("3")}, {QStringLiteral("2"), QStringLiteral("1")},
        {QStringLiteral("9"), QStringLiteral("1")}, // missing add-on: skipped
    };
    // Starting at 5 shows that the call sets the tallies afresh instead of adding to them. The two
    // wav files come from different add-ons.
    qint32 wav = 5, img = 5, zip = 5;
    list.Items_Selected_TallyTypes(selection, wav, img, zip);
    EXPECT_EQ(wav, 2);
    EXPECT_EQ(img, 1);
    EXPECT_EQ(zip, 1);

    list.Items_Selected_TallyTypes({}, wav, img, zip);
    EXPECT_EQ(wav + img + zip, 0);

    ScriptedMsgBox boxes; // the files are not on disk: each is reported
    // Each path is the stored folder plus the file name, in selection order; the pair for add-on 9
    // yields none.
    EXPECT_EQ(list.Items_Selected_Open(selection, 0),
              (QStringList{"C:\\A\\song.wav", "C:\\A\\shot.jpg", "C:\\A\\pack.zip", "C:\\B\\other.wav"}));
}

TEST_F(ItemGroupsOnDisk, ASelectionOpensPlaysAndViewsThroughTheFileCommands)
{
    FakeFileCommandWindows windows;
    ScriptedMsgBox boxes;
    CAddons_ItemGroups list;
    ASSERT_TRUE(list.Add(true, NewAddon(QStringLiteral("A")), true));
    // The files must exist on disk, since opening a missing one brings up a message box and the
    // test expects none.
    for (const char *name : {"song.wav", "shot.jpg", "readme.txt"})
        ASSERT_TRUE(WinePrefixFixture::writeFile(QStringLiteral("C:\\A\\") + QLatin1String(name), "x"));
    QStringList keys;
    list.Items_Add({"song.wav", "shot.jpg", "readme.txt"}, QStringLiteral("C:\\A\\"), QStringLiteral("1"), false,
                   keys);
    const CAddons_ItemGroups::Selection all{{"1", "1"}, {"1", "2"}, {"1", "3"}};
    // View and Play each get all three files but act only on their own type: the picture for View,
    // the wav for Play. The recorded calls are compared in order, so these four steps must stay in
    // this sequence.
    list.Items_Selected_View(all);
    list.Items_Selected_Play(all);
    list.Items_Selected_Open({{"1", "3"}}, 0);
    list.Items_Selected_Properties_Show({{"1", "2"}});
    EXPECT_EQ(windows.calls, (QStringList{"picture C:\\A\\shot.jpg", "play wait C:\\A\\song.wav",
                                          "desktop " + WinePrefixFixture::hostPath("C:\\A\\readme.txt"),
                                          "properties C:\\A\\shot.jpg"}));
    windows.calls.clear();
    list.Items_Selected_View({});
    // Neither an empty selection nor a selection whose add-ons are absent from the list may open a
    // window or show a message.
    CAddons_ItemGroups().Items_Selected_View(all);
    EXPECT_TRUE(windows.calls.isEmpty());
    EXPECT_EQ(boxes.count(), 0);
}

TEST(CAddons_ItemGroups, EmptyListAndClear)
{
    CAddons_ItemGroups list;
    EXPECT_EQ(list.Items_TotalToProcess(), 0);
    // Removing from an empty list must be harmless.
    list.Remove(1);
    ASSERT_TRUE(list.Add(true, NewAddon(QStringLiteral("A")), true));
    list.Clear();
    EXPECT_EQ(list.colAddonItemGroups.Count(), 0);
    auto b = NewAddon(QStringLiteral("B"));
    ASSERT_TRUE(list.Add(true, b, false));
    // Clear also restarts the numbering, so the next add-on gets 1 again.
    EXPECT_EQ(b->lngKey, 1);
}

} // namespace tarvo_test_CAddons_ItemGroups
