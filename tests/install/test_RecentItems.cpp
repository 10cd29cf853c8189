/*
 * Checks how recently chosen files and folders are kept as text records, limited in number and
 * offered again. Most tests put raw bytes in a data file and call Build, which loads them into the
 * manager's group and fills a fake list. SaveCurrentFileItemAndRebuild then adds a choice and
 * brings the file and the list up to date. The results are read from the list rows, the group and
 * the bytes on disk. The maximum has to be set before Build or a save, because both trim to it.
 */
#include "FakeRecentItemsList.h"
#include "fixtures/WinePrefixFixture.h"
#include "install/CRecentItemsManager.h"
#include "install/modRecentItemsFile.h"
#include "platform/TextFile.h"
#include "startup/CRegistry_Manipulation.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "support/RecordingStatusService.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <gtest/gtest.h>

namespace tarvo_test_RecentItems {

namespace {

const QString Data = QStringLiteral("C:\\Tarvo\\Settings\\ISF_SEL.RIL");

// Without a time the result is midnight, which the record format writes as a date alone.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// The assertion leaves only this helper. A failed write is reported, but the calling test goes on.
void writeData(const QByteArray &bytes)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(Data, bytes));
}

// Keeps the order of the group, so comparing the result checks the order as well as the content.
QStringList paths(const CRecentItemGroup &group)
{
    QStringList result;
    for (const auto &item : group.colRecentItems())
        result << item->sRecentItem;
    return result;
}

// Gives each test a manager wired to a fake list, a combo box and a label, along with two files
// and a folder that exist in the prefix.
class RecentItemsTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        // These exist on disk because some tests tell present items from missing ones, as
        // ClearInvalid does.
        ASSERT_TRUE(WinePrefixFixture::writeFile("C:\\Addons\\b737.zip", "x"));
        ASSERT_TRUE(WinePrefixFixture::writeFile("C:\\Addons\\Käfer.zip", "x"));
        ASSERT_TRUE(WinePrefixFixture::makeFolder("C:\\Addons\\Folder\\"));
        mgr.sDataFile = Data;
        mgr.list = &list;
        mgr.cboRecentItemsList_MaxItems = &combo;
        mgr.lblRecent_Remember_Hdr2 = &label;
        // setEditText works only on an editable combo box; without this the typed maximum would be
        // ignored.
        combo.setEditable(true);
    }

    CRecentItemsManager mgr;
    FakeRecentItemsList list;
    QComboBox combo;
    QLabel label{QStringLiteral("items.")};
};

// Writes and reads back each form, so the writer and the parser must agree. A date at midnight
// drops its time, and a time on 1899-12-30 drops its date: 09:05 on that day becomes #09:05:00#.
TEST(RecentItemsFile, RecordsWriteAndReadTheThreeDateForms)
{
    struct Case {
        QDateTime date;
        const char *record;
    };
    const Case cases[] = {
        {at(2008, 3, 15, 14, 7, 9), "\"C:\\A\\b.zip\",#2008-03-15 14:07:09#"},
        {at(2008, 3, 15), "\"C:\\A\\b.zip\",#2008-03-15#"},
        {at(1899, 12, 30, 9, 5, 0), "\"C:\\A\\b.zip\",#09:05:00#"},
    };
    for (const Case &c : cases) {
        CRecentItem item;
        item.sRecentItem = "C:\\A\\b.zip";
        item.dteDateAdded = c.date;
        EXPECT_EQ(RecentItemsFile_Record(item), QString::fromLatin1(c.record));
        QString path;
        QDateTime date;
        ASSERT_TRUE(RecentItemsFile_ParseRecord(QString::fromLatin1(c.record), path, date)) << c.record;
        EXPECT_EQ(path, "C:\\A\\b.zip");
        EXPECT_EQ(date, c.date) << c.record;
    }
    QString path;
    QDateTime date;
    // Each text breaks one rule: empty, no quotes, month 13, no closing #, no comma, text after
    // the record, and a double quote inside the path.
    for (const char *bad : {"", "C:\\x", "\"C:\\x\",#2008-13-01#", "\"C:\\x\",#2008-01-01", "\"C:\\x\" #2008-01-01#",
                            "\"C:\\x\",#2008-01-01# extra", "\"C:\\\"x\",#2008-01-01#"})
        EXPECT_FALSE(RecentItemsFile_ParseRecord(QString::fromLatin1(bad), path, date)) << bad;
    // Blanks around the two fields are allowed, though the writer puts none there.
    EXPECT_TRUE(RecentItemsFile_ParseRecord("  \"C:\\x\" , #2008-01-01#  ", path, date));
}

TEST_F(RecentItemsTest, LoadingSkipsBadLinesKeepsTheFirstOfAPathAndWritesUtf8)
{
    // Holds a good record, a cut one, plain garbage, the first path again in other letter case,
    // and a name with the single byte E4 for ä. The literal is split after \xe4 because the
    // letters f and e that follow would be read as more hex digits.
    writeData("\"C:\\Addons\\b737.zip\",#2008-03-15 14:07:09#\r\n"
              "\"C:\\Addons\\cut short\r\n"
              "garbage\n"
              "\"c:\\addons\\B737.ZIP\",#2009-01-01#\r\n"
              "\"C:\\Addons\\K\xe4" "fer.zip\",#2010-05-05 10:00:00#\r\n");
    CRecentItemGroup group;
    ASSERT_TRUE(RecentItemsFile_Load(Data, group));
    EXPECT_EQ(paths(group), (QStringList{"C:\\Addons\\b737.zip", QString::fromUtf8("C:\\Addons\\Käfer.zip")}));
    // The date of the first record stays; the later 2009 entry for the same path does not replace
    // it.
    EXPECT_EQ(group.colRecentItems().at(0)->dteDateAdded, at(2008, 3, 15, 14, 7, 9));
    // Keys count the items kept, not the lines read: the fifth line gets key 2.
    EXPECT_EQ(group.colRecentItems().at(1)->lngKey, 2);

    // Saving rewrites the file from the group alone, so the bad lines are gone and the byte E4
    // comes out as the UTF-8 pair C3 A4.
    ASSERT_TRUE(RecentItemsFile_Save(Data, group));
    EXPECT_EQ(WinePrefixFixture::readFile(Data),
              QByteArray("\"C:\\Addons\\b737.zip\",#2008-03-15 14:07:09#\r\n"
                         "\"C:\\Addons\\K\xc3\xa4" "fer.zip\",#2010-05-05 10:00:00#\r\n"));

    // A path holding a double quote is never added.
    mgr.lngMaximumItemsAllowed(10);
    // The double quote ends the path in a record, so such a path could not be read back.
    mgr.Add("C:\\Addons\\\"quoted\".zip");
    EXPECT_EQ(mgr.Group().Count(), 0);
}

// A name from an archive or a folder may hold any character. One with a line
// break or another control character would be written as a broken record and
// lost at the next load: it is refused as a double quote is, and the file
// keeps every other item.
TEST_F(RecentItemsTest, PathsWithControlCharactersAreNeverStored)
{
    writeData("\"C:\\Addons\\b737.zip\",#2008-03-15#\r\n");
    mgr.lngMaximumItemsAllowed(10);
    mgr.Build();
    // 0x7f and 0x85 are control characters too, but lie above the blank, so a check for low codes
    // alone would let them through.
    const QString bad[] = {
        QStringLiteral("Line\nbreak.zip"), QStringLiteral("Carriage\rreturn.zip"), QStringLiteral("Tab\tname.zip"),
        QStringLiteral("Bell\x07.zip"),    QStringLiteral("Delete\x7f.zip"),       QString(QChar(0x85)) + ".zip",
    };
    for (const QString &name : bad) {
        EXPECT_FALSE(RecentItem_PathIsStorable("C:\\Addons\\" + name)) << name.toStdString();
        // Goes through the whole save as well, so the refusal is proved for the file and not just
        // for the check.
        mgr.SaveCurrentFileItemAndRebuild({name}, "C:\\Addons\\");
    }
    // A good name saved after the refused ones must still be stored.
    mgr.SaveCurrentFileItemAndRebuild({QString::fromUtf8("Käfer.zip")}, "C:\\Addons\\");

    CRecentItemGroup group;
    ASSERT_TRUE(RecentItemsFile_Load(Data, group));
    EXPECT_EQ(paths(group), (QStringList{"C:\\Addons\\b737.zip", QString::fromUtf8("C:\\Addons\\Käfer.zip")}));
    // Two line feeds mean two records; a stored line break would have raised the count.
    EXPECT_EQ(WinePrefixFixture::readFile(Data).count('\n'), 2);
}

TEST_F(RecentItemsTest, AFailedWriteKeepsTheOldFile)
{
    writeData("\"C:\\Addons\\b737.zip\",#2008-03-15#\r\n");
    const QByteArray before = WinePrefixFixture::readFile(Data);
    mgr.lngMaximumItemsAllowed(10);
    mgr.Build();
    // The write breaks off after five bytes, in the middle of the first record. Writing straight
    // over the data file would leave it cut short.
    TextFile_SetWriteFailureAfterBytes(5);
    mgr.SaveCurrentFileItemAndRebuild({"Folder\\"}, "C:\\Addons\\");
    // The limit stays in force until it is changed, so it is lifted before anything else writes.
    TextFile_SetWriteFailureAfterBytes(-1);
    EXPECT_EQ(WinePrefixFixture::readFile(Data), before);
    // The list shows what is stored, so the choice that could not be saved does not appear either.
    EXPECT_EQ(list.rows, QStringList{"C:\\Addons\\b737.zip"});

    // A data file that cannot be read (a folder in its place) is never overwritten.
    CRecentItemsManager other;
    // Reading fails here because the path is a folder. The save must give up instead of treating
    // this as an empty list and writing over it.
    other.sDataFile = "C:\\Addons\\Folder";
    other.SaveCurrentFileItemAndRebuild({"b737.zip"}, "C:\\Addons\\");
    EXPECT_TRUE(QFileInfo(WinePrefixFixture::hostPath("C:\\Addons\\Folder\\")).isDir());
}

TEST_F(RecentItemsTest, TheMaximumFollowsOneRuleInTheSettingsAndTheManager)
{
    struct Case {
        const char *stored;
        qint32 expected;
    };
    // Values above 50 and zero both give 50, and text that is no number gives 10: 80 becomes 50, 0
    // becomes 50, x becomes 10, and 7 stays.
    for (const Case &c : {Case{"20", 20}, Case{"80", 50}, Case{"x", 10}, Case{"7", 7}, Case{"0", 50}}) {
        CRegistry_Manipulation().SaveSetting("Select FSO", "Recent - Maximum Items", c.stored);
        EXPECT_EQ(Registry_RecentMaximumItems_Get("Select FSO", "Recent - Maximum Items"), c.expected) << c.stored;
        // A new manager reads the setting itself, so the accessor and the manager are compared on
        // the same stored value.
        CRecentItemsManager fresh;
        fresh.Settings_Load("Select FSO");
        EXPECT_EQ(fresh.lngMaximumItemsAllowed(), c.expected) << c.stored;
    }

    struct Typed {
        const char *text;
        const char *shown;
        const char *label;
    };
    // The text box follows the same limits, with an empty text giving 10. The label takes the
    // singular only for 1, and the number shown decides it: 0 becomes 50 and keeps the plural.
    for (const Typed &t : {Typed{"0", "50", "items."}, Typed{"", "10", "items."}, Typed{"1", "1", "item."},
                           Typed{"75", "50", "items."}, Typed{"7", "7", "items."}}) {
        combo.setEditText(QString::fromLatin1(t.text));
        mgr.cboRecentItemsList_ItemsToRemember_Validate();
        EXPECT_EQ(combo.currentText(), QString::fromLatin1(t.shown)) << t.text;
        EXPECT_EQ(label.text(), QString::fromLatin1(t.label)) << t.text;
    }
}

TEST_F(RecentItemsTest, ChoicesAreRememberedTheOldestGoingFirst)
{
    // The oldest record stands last, so trimming by position would remove the wrong one.
    writeData("\"C:\\Addons\\Old1.zip\",#2001-01-01#\r\n"
              "\"C:\\Addons\\Old2.zip\",#2002-01-01#\r\n"
              "\"C:\\Addons\\Old0.zip\",#2000-01-01#\r\n");
    combo.setEditText("3");
    // Takes the typed 3 over as the maximum. It comes before Build so that all three records fit.
    mgr.cboRecentItemsList_ItemsToRemember_Validate();
    mgr.Build();
    EXPECT_EQ(combo.count(), 6);
    // Filling the combo box with its six entries must not replace the typed number.
    EXPECT_EQ(combo.currentText(), "3");

    // Choosing a remembered path again (any case) changes nothing: no trim, first date kept.
    mgr.SaveCurrentFileItemAndRebuild({"OLD1.ZIP", "b737.zip"}, "c:\\addons\\");
    EXPECT_EQ(list.rows, (QStringList{"C:\\Addons\\Old1.zip", "C:\\Addons\\Old2.zip", "C:\\Addons\\Old0.zip"}));
    EXPECT_EQ(mgr.Group().colRecentItems().at(0)->dteDateAdded, at(2001, 1, 1));

    // A new choice pushes out the oldest entry, wherever it stands.
    mgr.SaveCurrentFileItemAndRebuild({"b737.zip"}, "C:\\Addons\\");
    // Old0.zip from 2000 goes although it stood last, the others keep their places, and the new
    // item is put at the end.
    EXPECT_EQ(list.rows, (QStringList{"C:\\Addons\\Old1.zip", "C:\\Addons\\Old2.zip", "C:\\Addons\\b737.zip"}));
    EXPECT_EQ(mgr.Group().colRecentItems().at(2)->lngKey, 3);

    // Nothing selected: nothing happens.
    const QByteArray before = WinePrefixFixture::readFile(Data);
    mgr.SaveCurrentFileItemAndRebuild({}, "C:\\Addons\\");
    EXPECT_EQ(WinePrefixFixture::readFile(Data), before);

    // Lowering the maximum: the next load keeps the newest.
    combo.setEditText("1");
    // Only the maximum changes here; the list is trimmed by the Build that follows. b737.zip stays
    // because its date is the moment it was added, later than 2001 and 2002.
    mgr.cboRecentItemsList_ItemsToRemember_Validate();
    mgr.Build();
    EXPECT_EQ(list.rows, QStringList{"C:\\Addons\\b737.zip"});
}

TEST_F(RecentItemsTest, TwoWindowsSharingTheFileKeepEachOthersChoices)
{
    CRecentItemsManager picker;
    // Has no list, combo box or label, so saving must work with the data file alone.
    picker.sDataFile = Data;
    // Both managers load before either saves, so from then on each holds a group that the other
    // can make out of date.
    mgr.Build();
    picker.Build();
    mgr.SaveCurrentFileItemAndRebuild({"b737.zip"}, "C:\\Addons\\");
    // This manager loaded before b737.zip was stored. It must read the file again before adding,
    // or its save would drop that item; the same holds for the third save.
    picker.SaveCurrentFileItemAndRebuild({QString::fromUtf8("Käfer.zip")}, "C:\\Addons\\");
    mgr.SaveCurrentFileItemAndRebuild({"Folder\\"}, "C:\\Addons\\");
    CRecentItemGroup onDisk;
    ASSERT_TRUE(RecentItemsFile_Load(Data, onDisk));
    EXPECT_EQ(paths(onDisk), (QStringList{"C:\\Addons\\b737.zip", QString::fromUtf8("C:\\Addons\\Käfer.zip"),
                                          "C:\\Addons\\Folder\\"}));
}

TEST_F(RecentItemsTest, ClearInvalidAndClearAll)
{
    RecordingStatusService status;
    writeData("\"C:\\Addons\\b737.zip\",#2008-01-01#\r\n"
              "\"C:\\Addons\\gone.zip\",#2008-01-02#\r\n"
              "\"C:\\Addons\\Folder\\\",#2008-01-03#\r\n"
              "\"C:\\Addons\\Gone\\\",#2008-01-04#\r\n"
              "\"C:\",#2008-01-05#\r\n"
              "\"Q:\\\",#2008-01-06#\r\n");
    mgr.Build();
    mgr.ClearInvalid();
    EXPECT_EQ(list.rows, (QStringList{"C:\\Addons\\b737.zip", "C:\\Addons\\Folder\\", "C:"}));
    EXPECT_EQ(status.primary, "Invalid items were removed.");
    // With nothing left to remove, the second call leaves the status empty instead of repeating
    // the message.
    mgr.ClearInvalid();
    EXPECT_EQ(status.primary, QString());
    EXPECT_EQ(list.rows.size(), 3);

    mgr.ClearAll();
    EXPECT_EQ(status.primary, "All items were removed.");
    EXPECT_TRUE(list.rows.isEmpty());
    // Clearing deletes the data file itself and does not leave an empty one.
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(Data)));
    mgr.ClearAll();
    EXPECT_EQ(status.primary, QString());
}

TEST_F(RecentItemsTest, AClickedEntryLeadsToItsFolderWithOneSeparator)
{
    struct Case {
        const char *path;
        const char *kind;
        bool exists;
        const char *folder;
        const char *file;
    };
    const Case cases[] = {
        {"C:\\Addons\\Folder\\", "Folder", true, "C:\\Addons\\Folder\\", ""},
        {"C:", "Drive", true, "C:\\", ""},
        {"C:\\", "Drive", true, "C:\\", ""},
        {"C:\\Addons\\b737.zip", "File", true, "C:\\Addons\\", "b737.zip"},
        {"C:\\Addons\\Gone\\", "Folder", false, "C:\\Addons\\Gone\\", ""},
    };
    for (const Case &c : cases) {
        const RecentItemTarget target = RecentItem_Target_Get(QString::fromLatin1(c.path));
        EXPECT_EQ(target.kind, QString::fromLatin1(c.kind)) << c.path;
        EXPECT_EQ(target.exists, c.exists) << c.path;
        EXPECT_EQ(target.folder, QString::fromLatin1(c.folder)) << c.path;
        EXPECT_EQ(target.fileName, QString::fromLatin1(c.file)) << c.path;
        // The message quotes the path as it was stored, not the completed folder: C: gives 'C:'
        // was selected.
        EXPECT_EQ(target.message, "'" + QString::fromLatin1(c.path) + (c.exists ? "' was selected." : "' was not found."));
    }
}

TEST(RecentItemGroup, KeysFollowTheHighestAndTheEarliestGoesFirst)
{
    CRecentItemGroup group;
    auto make = [](const char *path, QDateTime date) {
        auto item = std::make_shared<CRecentItem>();
        item->sRecentItem = QString::fromLatin1(path);
        item->dteDateAdded = date;
        return item;
    };
    // The items get the keys 1, 2 and 3 in the order they are added. The fourth has the path of
    // the first in other letter case and is left out, even though its date is earlier.
    group.AddExisting(make("C:\\a", at(2005, 1, 1)));
    group.AddExisting(make("C:\\b", at(2004, 1, 1)));
    group.AddExisting(make("C:\\c", at(2004, 1, 1)));
    group.AddExisting(make("c:\\A", at(2000, 1, 1))); // already there
    EXPECT_EQ(group.Count(), 3);
    // Takes out C:\b and leaves a gap between the keys 1 and 3.
    group.Remove(2);
    auto d = make("C:\\d", QDateTime());
    group.Add(d);
    // The new key is the highest one plus one, 3 + 1 = 4. Counting the items instead would give 3,
    // which C:\c already has.
    EXPECT_EQ(d->lngKey, 4);
    // The item came with no date, so Add gives it one. The milliseconds are dropped because a
    // record holds only whole seconds, and the date would otherwise differ after loading.
    EXPECT_TRUE(d->dteDateAdded.isValid());
    EXPECT_EQ(d->dteDateAdded.time().msec(), 0);
    group.RemoveOldest(); // C:\c, 2004
    EXPECT_EQ(paths(group), (QStringList{"C:\\a", "C:\\d"}));
    // Starts at a value no item has, so the 4 below must come from the search, which finds C:\d
    // without regard to case.
    qint32 key = -1;
    CRecentItem probe;
    probe.sRecentItem = "c:\\D";
    EXPECT_TRUE(group.Search(probe, key));
    EXPECT_EQ(key, 4);
}

} // namespace

} // namespace tarvo_test_RecentItems
