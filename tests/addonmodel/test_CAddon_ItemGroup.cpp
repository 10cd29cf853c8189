/*
 * Exercises an add-on as a keyed list of files: adding and removing, the flags and counters drawn
 * from the files, the mapping of archive folders to installation folders, the renaming of clashing
 * names, cloning and the searches. A typical test builds a group with NewAddon, fetches items by
 * key, changes their fields and calls the method under test. The items are shared pointers, so
 * such a change is seen by the group at once. Flags, counters and key arrays are only as fresh as
 * the last Analyze call, which has to be repeated after files change.
 */
#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIP.h"
#include "startup/modGlobals_App.h"

#include <gtest/gtest.h>

namespace tarvo_test_CAddon_ItemGroup {

namespace {

// All names start out equal and the file is marked for processing. Because each item also gets the
// same installation folder, two items with equal names clash without further setup. lngKey is left
// alone, since Add assigns it.
std::shared_ptr<CAddon_Item> NewFile(const QString &name, const QString &folder = QStringLiteral("C:\\Src\\"))
{
    auto item = std::make_shared<CAddon_Item>();
    item->sName = name;
    item->sName_Installation = name;
    item->sName_PreferredInstallation = name;
    item->sFolder_Current = folder;
    item->sFolder_Installation = QStringLiteral("C:\\FSX\\Texture\\");
    item->boolProcess = true;
    return item;
}

// An add-on of the given files, added without keys (1, 2, 3, ...).
std::shared_ptr<CAddon_ItemGroup> NewAddon(const QStringList &names)
{
    // Keys follow the position, so the first name has key 1, and the tests fetch items on that
    // assumption. The second argument of Add is false, which allows the same name more than once.
    auto group = std::make_shared<CAddon_ItemGroup>();
    for (const QString &n : names) {
        // Add reports the assigned key through this variable. It is not needed here, but the
        // parameter is a reference and wants one.
        qint32 key = 0;
        group->Add(NewFile(n), false, key);
    }
    return group;
}

// Follows the order of the collection, so a test can compare the names of a whole group in one
// step.
QStringList InstallationNames(const CAddon_ItemGroup &group)
{
    QStringList names;
    for (const auto &e : group.colAddonItems)
        names << e.item->sName_Installation;
    return names;
}

} // namespace

// Keys must be unique but may have gaps. With 2 removed, the keys 1 and 3 are left. The search for
// a free key starts above the count and goes upwards, so the gap at 2 is not filled again and an
// old reference to 2 does not suddenly find another file.
TEST(CAddon_ItemGroup, AddWithoutKeySkipsKeysInUse)
{
    auto group = NewAddon({QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("c.bmp")});
    group->Remove(2);
    auto d = NewFile(QStringLiteral("d.bmp"));
    qint32 key = 0;
    EXPECT_TRUE(group->Add(d, false, key));
    EXPECT_EQ(key, 4); // count 2 + 1 = 3 is taken
    EXPECT_EQ(d->lngKey, 4);
    EXPECT_EQ(group->GetCAddon_ItemGivenKey(4), d);
    // KeyAt counts positions from 0 and gives the key as text. The positions 0, 1 and 2 now hold
    // the keys 1, 3 and 4.
    EXPECT_EQ(group->colAddonItems.KeyAt(2), QStringLiteral("4"));

    // Removal and look-up of a missing key change nothing.
    group->Remove(2);
    group->Remove(99);
    EXPECT_EQ(group->colAddonItems.Count(), 3);
    EXPECT_EQ(group->GetCAddon_ItemGivenKey(2), nullptr);
}

// The fourth argument asks for a certain key, which need not follow on from the others: 40 is
// taken right after 1. It comes back in the out parameter and is written to the item as well.
TEST(CAddon_ItemGroup, AddWithAKey)
{
    auto group = NewAddon({QStringLiteral("a.bmp")});
    auto b = NewFile(QStringLiteral("b.bmp"));
    qint32 key = 0;
    EXPECT_TRUE(group->Add(b, false, key, 40));
    EXPECT_EQ(key, 40);
    EXPECT_EQ(b->lngKey, 40);

    // A key in use is refused: no replacement, no duplicate.
    auto c = NewFile(QStringLiteral("c.bmp"));
    key = 0;
    EXPECT_FALSE(group->Add(c, false, key, 40));
    EXPECT_EQ(group->colAddonItems.Count(), 2);
    EXPECT_EQ(group->GetCAddon_ItemGivenKey(40), b);
    // The refused item is left as it was, so its lngKey does not point to b.
    EXPECT_EQ(c->lngKey, 0);
}

// With the second argument set to true, a file is the same when sName and sFolder_Current agree.
// The installation folder plays no part: NewFile gives it the same value for each item, and the
// file from the other source folder is still accepted.
TEST(CAddon_ItemGroup, AddUniquelyRefusesTheSameFileInAnyCase)
{
    auto group = NewAddon({QStringLiteral("Panel.cfg")});
    qint32 key = 0;

    auto same = NewFile(QStringLiteral("PANEL.CFG"), QStringLiteral("c:\\src\\"));
    EXPECT_FALSE(group->Add(same, true, key));
    // A refusal still fills in the key, here that of the file already present, so the caller can
    // go on with that one.
    EXPECT_EQ(key, 1);
    EXPECT_EQ(group->colAddonItems.Count(), 1);

    // Same name in another folder is another file.
    auto other = NewFile(QStringLiteral("panel.cfg"), QStringLiteral("C:\\Src\\Panel.2\\"));
    EXPECT_TRUE(group->Add(other, true, key));
    EXPECT_EQ(key, 2);
}

// Analyze works out its flags, counters and key arrays anew from the kinds of the files and leaves
// alone the flags it does not own. It also resets both folder mapping tables, so mappings have to
// be entered after it and not before.
TEST(CAddon_ItemGroup, AnalyzeSetsFlagsCountersAndDocumentKeys)
{
    // The positions give the keys used below: "readme.txt" is 2 and "file_id.diz" is 3. "odd.xyz"
    // fits no rule, gets the fallback kind 27 and therefore counts as a texture.
    auto group = NewAddon({QStringLiteral("gauges.dll"), QStringLiteral("readme.txt"), QStringLiteral("file_id.diz"),
                           QStringLiteral("odd.xyz"), QStringLiteral("a.gif"), QStringLiteral("b.jpg"),
                           QStringLiteral("c.jpg"), QStringLiteral("intro.avi"), QStringLiteral("Aircraft.cfg"),
                           QStringLiteral("skin.bmp")});
    group->boolFoundAircraftSkinRepaint = true; // owned by other classes
    group->boolFoundScenery = true;             // stale, recomputed
    group->AddonItemZipFolderEntryMappingTable_Update(QStringLiteral("old\\"), QStringLiteral("C:\\Old\\"));
    group->Analyze(false);
    // A reset table is not an empty list: it keeps one row with an empty text.
    EXPECT_EQ(group->Array_sarrayAddonItemZipFolderEntryMappingTable_Get(), QStringList{QString()});
    EXPECT_EQ(group->Array_sarrayAddonItemInstallationFolderMappingTable_Get(), QStringList{QString()});

    EXPECT_TRUE(group->boolFoundPanelGauge);
    EXPECT_EQ(group->intTotalDLLFiles, 1);
    EXPECT_TRUE(group->boolFoundDocument);
    // "file_id.diz" is kept in an array of its own and does not turn up among the documentation
    // texts.
    EXPECT_EQ(group->Array_lngarrayDocumentationTextFiles_AddonItemKeys_Get(), QList<qint32>{2});
    EXPECT_EQ(group->Array_lngarrayFILE_IDAddonItemKeys_Get(), QList<qint32>{3});
    EXPECT_TRUE(group->boolFoundTexture); // odd.xyz and skin.bmp
    EXPECT_TRUE(group->boolFoundBitmap);
    EXPECT_TRUE(group->boolFoundOther);
    EXPECT_EQ(group->intTotalGIFFiles, 1);
    EXPECT_EQ(group->intTotalJPGFiles, 2);
    EXPECT_TRUE(group->boolFoundMovie);
    EXPECT_EQ(group->intTotalMovieFiles, 1);
    EXPECT_TRUE(group->boolFoundAircraftConfiguration);
    // No model and no .air file is in the list, so the aircraft configuration file is enough for
    // this answer.
    EXPECT_TRUE(group->ContainsACompleteAircraft());
    EXPECT_FALSE(group->boolFoundScenery);
    EXPECT_TRUE(group->boolFoundAircraftSkinRepaint);

    // A second run after the files changed starts from scratch.
    group->Clear();
    group->Analyze(false);
    EXPECT_FALSE(group->boolFoundPanelGauge);
    EXPECT_EQ(group->intTotalJPGFiles, 0);
    // With nothing found the array holds a single 0 and is not empty. A reader has to take 0 as
    // "no file"; the keys that Add assigns by itself start at 1.
    EXPECT_EQ(group->Array_lngarrayFILE_IDAddonItemKeys_Get(), QList<qint32>{0});
}

TEST(CAddon_ItemGroup, ContainsAMissionNeedsFlightXmlAndWeather)
{
    auto group = NewAddon({QStringLiteral("m.flt"), QStringLiteral("m.wx")});
    group->Analyze(false);
    EXPECT_FALSE(group->ContainsAMission());
    EXPECT_FALSE(group->boolFoundMission);

    qint32 key = 0;
    group->Add(NewFile(QStringLiteral("m.xml")), false, key);
    group->Analyze(false);
    EXPECT_TRUE(group->ContainsAMission());
    EXPECT_TRUE(group->boolFoundMission);
}

// The same files are judged differently under another SimulatorKind. The DLL still counts in
// intTotalDLLFiles but raises the "other" flag instead of the gauge flag, even with a panel key
// set. The three files that make a mission in the test before do not make one here.
TEST(CAddon_ItemGroup, OlderSimulatorTakesDllsAsOtherFilesAndFindsNoMission)
{
    // SimulatorKind is global, so a changed value would leak into later tests. The destructor puts
    // the saved value back however the test is left, also through a failed assertion.
    struct KindGuard {
        int saved = SimulatorKind;
        ~KindGuard() { SimulatorKind = saved; }
    } guard;
    // Has to come after the guard is built, or the guard would save 4 as the value to restore.
    SimulatorKind = 4;

    auto group = NewAddon({QStringLiteral("gauges.dll"), QStringLiteral("m.flt"), QStringLiteral("m.wx")});
    auto dll = group->GetCAddon_ItemGivenKey(1);
    dll->lngKey_AssociatedPanel = 1;
    group->Analyze(false);
    EXPECT_EQ(group->intTotalDLLFiles, 1);
    EXPECT_TRUE(group->boolFoundOther);
    EXPECT_FALSE(group->boolFoundPanelGauge);
    EXPECT_EQ(dll->AnalyzeType(), 88); // mapped to a panel, still not a panel file here

    qint32 key = 0;
    group->Add(NewFile(QStringLiteral("m.xml")), false, key);
    group->Analyze(false);
    EXPECT_FALSE(group->ContainsAMission());
    EXPECT_FALSE(group->boolFoundMission);
}

// The search first looks for the entry itself and then for the folders above it. It answers in two
// outputs: the installation folder, and whether that was derived from a parent folder.
TEST(CAddon_ItemGroup, MappingTableSearchUsesTheNearestMappedFolder)
{
    CAddon_ItemGroup group;
    // Both outputs start with values that a failed search has to overwrite, so leftovers of an
    // earlier call cannot pass for a result.
    bool byParent = true;
    QString folder = QStringLiteral("x");
    // The empty starting row maps nothing.
    EXPECT_FALSE(group.AddonItemZipFolderEntryMappingTable_Search(QStringLiteral("textures\\"), folder, byParent));
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_FALSE(byParent);

    group.AddonItemZipFolderEntryMappingTable_Update(QStringLiteral("textures\\"),
                                                     QStringLiteral("c:\\sim\\addon\\texture\\"));
    EXPECT_TRUE(
        group.AddonItemZipFolderEntryMappingTable_Search(QStringLiteral("Textures\\extra\\"), folder, byParent));
    // The row is found in spite of the capital T. The part of the entry below it, "extra\", is
    // appended to the mapped folder.
    EXPECT_EQ(folder, QStringLiteral("c:\\sim\\addon\\texture\\extra\\"));
    EXPECT_TRUE(byParent);

    // A row for the sub-folder itself wins over the row of its parent, so the result is no longer
    // derived and byParent goes back to false.
    group.AddonItemZipFolderEntryMappingTable_Update(QStringLiteral("textures\\extra\\"),
                                                     QStringLiteral("c:\\sim\\other\\"));
    EXPECT_TRUE(
        group.AddonItemZipFolderEntryMappingTable_Search(QStringLiteral("textures\\extra\\"), folder, byParent));
    EXPECT_EQ(folder, QStringLiteral("c:\\sim\\other\\"));
    EXPECT_FALSE(byParent);

    EXPECT_FALSE(group.AddonItemZipFolderEntryMappingTable_Search(QStringLiteral("sound\\"), folder, byParent));
    // An empty entry names no folder to look up and finds nothing, although the table has rows by
    // now.
    EXPECT_FALSE(group.AddonItemZipFolderEntryMappingTable_Search(QString(), folder, byParent));
}

// Rows are identified by the archive folder without regard to letter case. A known folder has its
// row rewritten in place, a new one is appended. Installation folders are trimmed and given a
// closing backslash, but the two marker texts are not paths and are stored unchanged.
TEST(CAddon_ItemGroup, MappingTableUpdateReplacesRowsAndKeepsTheBackslash)
{
    CAddon_ItemGroup group;
    group.AddonItemZipFolderEntryMappingTable_Update(QStringLiteral("Gauges\\"), QStringLiteral("C:\\X"));
    group.AddonItemZipFolderEntryMappingTable_Update(QStringLiteral("scenery\\"), QStringLiteral(" C:\\S\\ "));
    group.AddonItemZipFolderEntryMappingTable_Update(QStringLiteral("GAUGES\\"), QStringLiteral("C:\\Y"));
    group.AddonItemZipFolderEntryMappingTable_Update(QString(), QStringLiteral("C:\\Z\\")); // ignored
    group.AddonItemZipFolderEntryMappingTable_Update(QStringLiteral("docs\\"), QStringLiteral("*** Not Selected ***"));
    group.AddonItemZipFolderEntryMappingTable_Update(QStringLiteral("cab\\"), UiText_StorageFolder_Get());

    // Six calls leave four rows. The first call takes the place of the empty starting row, the
    // third rewrites row 0 including its spelling, and the one with an empty archive folder adds
    // nothing. The second list has to match this one index by index.
    EXPECT_EQ(group.Array_sarrayAddonItemZipFolderEntryMappingTable_Get(),
              (QStringList{QStringLiteral("GAUGES\\"), QStringLiteral("scenery\\"), QStringLiteral("docs\\"),
                           QStringLiteral("cab\\")}));
    EXPECT_EQ(group.Array_sarrayAddonItemInstallationFolderMappingTable_Get(),
              (QStringList{QStringLiteral("C:\\Y\\"), QStringLiteral("C:\\S\\"),
                           QStringLiteral("*** Not Selected ***"), UiText_StorageFolder_Get()}));

    // A folder stored without "\" is joined with the rest of the entry properly.
    QString folder;
    bool byParent = false;
    ASSERT_TRUE(group.AddonItemZipFolderEntryMappingTable_Search(QStringLiteral("gauges\\extra\\"), folder, byParent));
    // Without the closing backslash added on storing, the parts would run together as
    // "C:\Yextra\".
    EXPECT_EQ(folder, QStringLiteral("C:\\Y\\extra\\"));
    // A folder marker stays a marker for the sub-folders.
    ASSERT_TRUE(group.AddonItemZipFolderEntryMappingTable_Search(QStringLiteral("docs\\en\\"), folder, byParent));
    // Appending "en\" would give a text that no longer equals the marker, and code that compares
    // with the marker would take it for a real folder.
    EXPECT_EQ(folder, QStringLiteral("*** Not Selected ***"));
    ASSERT_TRUE(group.AddonItemZipFolderEntryMappingTable_Search(QStringLiteral("cab\\x\\"), folder, byParent));
    EXPECT_EQ(folder, UiText_StorageFolder_Get());
}

// A row is a pair held in two lists at the same index, so the lists must have one length at all
// times. A setter given a longer list fills the other up with empty texts, and one given a shorter
// list cuts the other down.
TEST(CAddon_ItemGroup, MappingTablesSetToDifferentLengthsStayParallel)
{
    // Setting either table gives the other its length, whichever comes first.
    CAddon_ItemGroup group;
    group.Array_sarrayAddonItemZipFolderEntryMappingTable_Set(
        {QStringLiteral("a\\"), QStringLiteral("b\\"), QStringLiteral("c\\")});
    EXPECT_EQ(group.Array_sarrayAddonItemInstallationFolderMappingTable_Get().size(), 3);
    // The single folder shortens both tables to one row, so "b\" and "c\" are lost together with
    // their folders.
    group.Array_sarrayAddonItemInstallationFolderMappingTable_Set({QStringLiteral("C:\\A\\")});
    ASSERT_EQ(group.Array_sarrayAddonItemZipFolderEntryMappingTable_Get(), QStringList{QStringLiteral("a\\")});

    // An update of a row past the shorter table's end used to write past it.
    CAddon_ItemGroup other;
    other.Array_sarrayAddonItemInstallationFolderMappingTable_Set({QStringLiteral("C:\\A\\")});
    other.Array_sarrayAddonItemZipFolderEntryMappingTable_Set(
        {QStringLiteral("a\\"), QStringLiteral("b\\"), QStringLiteral("c\\")});
    // "c\" is found at index 2, where the padded folder list holds an empty text until now. "b\"
    // at index 1 keeps its empty text, as the next checks show.
    other.AddonItemZipFolderEntryMappingTable_Update(QStringLiteral("c\\"), QStringLiteral("C:\\C\\"));
    EXPECT_EQ(other.Array_sarrayAddonItemZipFolderEntryMappingTable_Get(),
              (QStringList{QStringLiteral("a\\"), QStringLiteral("b\\"), QStringLiteral("c\\")}));
    EXPECT_EQ(other.Array_sarrayAddonItemInstallationFolderMappingTable_Get(),
              (QStringList{QStringLiteral("C:\\A\\"), QString(), QStringLiteral("C:\\C\\")}));
    QString folder;
    bool byParent = false;
    ASSERT_TRUE(other.AddonItemZipFolderEntryMappingTable_Search(QStringLiteral("c\\d\\"), folder, byParent));
    EXPECT_EQ(folder, QStringLiteral("C:\\C\\d\\"));
}

// A problem is a list of item keys, as text, whose files would land on the same name. The first
// file keeps its name. Each later one gets a number before the extension, starting with _2 and
// counting up until the name is free. Nothing is renamed unless the group's switch is on.
TEST(CAddon_ItemGroup, ResolveConflictsRenamesWithTheNextFreeSuffix)
{
    auto group = NewAddon({QStringLiteral("a.bmp"), QStringLiteral("a.bmp"), QStringLiteral("a.bmp")});
    group->GetCAddon_ItemGivenKey(1)->sFilenameConflictDetails = QStringLiteral("conflict");
    group->GetCAddon_ItemGivenKey(2)->sFilenameConflictDetails = QStringLiteral("conflict");
    const QList<QStringList> problems{{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}};

    group->AutomaticallyResolveConflicts(problems); // renaming is off
    EXPECT_EQ(InstallationNames(*group), (QStringList{"a.bmp", "a.bmp", "a.bmp"}));

    group->boolAutomaticallyRenameDuplicateFilenames = true;
    group->AutomaticallyResolveConflicts(problems);
    EXPECT_EQ(InstallationNames(*group), (QStringList{"a.bmp", "a_2.bmp", "a_3.bmp"}));
    EXPECT_EQ(group->GetCAddon_ItemGivenKey(3)->sName_PreferredInstallation, QStringLiteral("a_3.bmp"));
    // The conflict note is emptied for the renamed file and also for the first one, which kept its
    // name, since neither clashes any longer.
    EXPECT_TRUE(group->GetCAddon_ItemGivenKey(1)->sFilenameConflictDetails.isEmpty());
    EXPECT_TRUE(group->GetCAddon_ItemGivenKey(2)->sFilenameConflictDetails.isEmpty());

    // Running it again gives the same names.
    group->AutomaticallyResolveConflicts(problems);
    // The names given by the first run must not count as taken in the second. Otherwise items 2
    // and 3 would move on to higher numbers each time the method is called.
    EXPECT_EQ(InstallationNames(*group), (QStringList{"a.bmp", "a_2.bmp", "a_3.bmp"}));
}

TEST(CAddon_ItemGroup, ResolveConflictsSkipsANameAlreadyInTheFolder)
{
    // The add-on already brings its own a_2.bmp for the same folder.
    auto group = NewAddon({QStringLiteral("a.bmp"), QStringLiteral("a_2.bmp"), QStringLiteral("a.bmp"),
                           QStringLiteral("a.bmp"), QStringLiteral("README")});
    group->boolAutomaticallyRenameDuplicateFilenames = true;
    // "a_2.bmp" is not part of the problem, yet its name counts as taken because the whole add-on
    // is looked through. Item 3 therefore skips _2 and gets _3, and item 4 then finds _3 taken and
    // gets _4.
    group->AutomaticallyResolveConflicts({{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}});
    EXPECT_EQ(InstallationNames(*group), (QStringList{"a.bmp", "a_2.bmp", "a_3.bmp", "a_4.bmp", "README"}));

    // A name without an extension gets no trailing dot.
    qint32 key = 0;
    group->Add(NewFile(QStringLiteral("README")), false, key);
    // Item 5 is the first "README" and keeps its name. The new file, whose key comes from Add,
    // gets the suffix at the very end.
    group->AutomaticallyResolveConflicts({{QStringLiteral("5"), QString::number(key)}});
    EXPECT_EQ(group->GetCAddon_ItemGivenKey(key)->sName_Installation, QStringLiteral("README_2"));
}

// The clone has new item objects under the old keys, while the archive object and the scenery
// library details are the same objects in both groups. A change made inside one of those two is
// therefore seen from either group.
TEST(CAddon_ItemGroup, CloneIsIndependentButSharesArchiveAndSceneryDetails)
{
    // Keys with gaps, as in every add-on read from the database.
    auto group = std::make_shared<CAddon_ItemGroup>();
    qint32 key = 0;
    group->Add(NewFile(QStringLiteral("readme.txt")), false, key, 11);
    group->Add(NewFile(QStringLiteral("file_id.diz")), false, key, 25);
    group->Add(NewFile(QStringLiteral("b737.air")), false, key, 30);
    group->Analyze(false);
    group->Array_sarrayEliminatedDuplicateItems_Set({QStringLiteral("30")});
    group->sGroupName = QStringLiteral("Boeing 737");
    // The size does not fit in 32 bits, so a copy that went through a narrower type would come out
    // as another number.
    group->lngSource_Size = Q_INT64_C(5000000000); // over 4 GB
    group->dteDateInstalled = QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30));
    group->CAddon_Item_SceneryLibraryDetails = std::make_shared<CAddon_Item>();
    // The clone refers to the very same archive object.
    group->CZIP = std::make_shared<CZIP>();

    auto clone = group->Clone();
    EXPECT_EQ(clone->CZIP.get(), group->CZIP.get());
    EXPECT_EQ(clone->CAddon_Item_SceneryLibraryDetails, group->CAddon_Item_SceneryLibraryDetails);
    EXPECT_EQ(clone->sGroupName, group->sGroupName);
    EXPECT_EQ(clone->lngSource_Size, Q_INT64_C(5000000000));
    EXPECT_EQ(clone->dteDateInstalled, group->dteDateInstalled);
    EXPECT_TRUE(clone->boolFoundAircraft);

    // The clone's files keep their keys, so the key arrays still name them.
    const QList<qint32> docs = clone->Array_lngarrayDocumentationTextFiles_AddonItemKeys_Get();
    // Had the clone numbered its files anew, they would have the keys 1, 2 and 3, and the copied
    // 11 in this array would find nothing.
    ASSERT_EQ(docs, QList<qint32>{11});
    EXPECT_EQ(clone->GetCAddon_ItemGivenKey(docs.first())->sName, QStringLiteral("readme.txt"));
    EXPECT_EQ(clone->GetCAddon_ItemGivenKey(clone->Array_lngarrayFILE_IDAddonItemKeys_Get().first())->sName,
              QStringLiteral("file_id.diz"));

    // Editing the clone leaves the source untouched.
    clone->GetCAddon_ItemGivenKey(30)->sName_Installation = QStringLiteral("renamed.air");
    qint32 newKey = 0;
    clone->Add(NewFile(QStringLiteral("extra.txt")), false, newKey);
    clone->Remove(11);
    clone->AddonItemZipFolderEntryMappingTable_Update(QStringLiteral("a\\"), QStringLiteral("C:\\A\\"));
    clone->boolFoundAircraft = false;
    EXPECT_EQ(group->GetCAddon_ItemGivenKey(30)->sName_Installation, QStringLiteral("b737.air"));
    EXPECT_EQ(group->colAddonItems.Count(), 3);
    EXPECT_NE(group->GetCAddon_ItemGivenKey(11), nullptr);
    // The mapping tables are copies too: the row added to the clone did not reach the source,
    // which still has its one empty row.
    EXPECT_EQ(group->Array_sarrayAddonItemZipFolderEntryMappingTable_Get(), QStringList{QString()});
    EXPECT_TRUE(group->boolFoundAircraft);
    // Equal keys but different objects, which is what keeps an edit of a file in the clone out of
    // the source.
    EXPECT_NE(clone->GetCAddon_ItemGivenKey(25), group->GetCAddon_ItemGivenKey(25));
}

// Both groups have the key 12 and the same minute, 9:15, so the seconds 1 and 42 are all that can
// tell them apart. A composite key cut off at the minute would make the two equal.
TEST(CAddon_ItemGroup, CompositeKeyCarriesTheSeconds)
{
    CAddon_ItemGroup a, b;
    a.lngKey = b.lngKey = 12;
    a.dteDateInstalled = QDateTime(QDate(2026, 5, 4), QTime(9, 15, 1));
    b.dteDateInstalled = QDateTime(QDate(2026, 5, 4), QTime(9, 15, 42));
    EXPECT_TRUE(a.Key_lngKeydteInstalled_CompositeKey_Get().startsWith(QStringLiteral("12-")));
    EXPECT_NE(a.Key_lngKeydteInstalled_CompositeKey_Get(), b.Key_lngKeydteInstalled_CompositeKey_Get());
}

// The searches go through the files in collection order, compare texts without regard to letter
// case and hand back keys. They differ in what must agree with the probe: name and current folder,
// name alone, name and panel, archive folder, or installation name and folder.
TEST(CAddon_ItemGroup, Searches)
{
    auto group = NewAddon({QStringLiteral("Panel.cfg"), QStringLiteral("gauge.gau"), QStringLiteral("panel.cfg")});
    auto p1 = group->GetCAddon_ItemGivenKey(1);
    auto g2 = group->GetCAddon_ItemGivenKey(2);
    auto p3 = group->GetCAddon_ItemGivenKey(3);
    p1->lngKey_AssociatedPanel = 1;
    p3->lngKey_AssociatedPanel = 2;
    p3->sFolder_Current = QStringLiteral("C:\\Src\\Panel.vc\\");
    // Another spelling of the folder that NewFile sets, so the installation search further down
    // finds this item only if it ignores letter case in folders.
    p3->sFolder_Installation = QStringLiteral("c:\\fsx\\TEXTURE\\");
    p1->sZIPFolderEntry = QStringLiteral("B737\\panel\\");
    g2->sZIPFolderEntry = QStringLiteral("B737\\panel\\");
    p1->boolProcess = false;
    // Moves item 1 away from the common installation folder; it does not clash with item 3 until
    // it is moved back below.
    p1->sFolder_Installation = QStringLiteral("C:\\FSX\\Airplanes\\B737\\panel\\");

    CAddon_Item probe;
    probe.sName = QStringLiteral("PANEL.CFG");
    probe.sFolder_Current = QStringLiteral("c:\\src\\panel.vc\\");
    qint32 key = -1;
    // By name item 1 would fit as well and comes first. The current folder rules it out and leaves
    // item 3.
    EXPECT_TRUE(group->Search(probe, key));
    EXPECT_EQ(key, 3);

    key = -1;
    EXPECT_TRUE(group->SearchByName(probe, key));
    EXPECT_EQ(key, 1);
    // The last argument is a key to pass over, so a caller can look for another file with the name
    // of one it already has.
    EXPECT_TRUE(group->SearchByName(probe, key, 1));
    EXPECT_EQ(key, 3);
    probe.sName = QStringLiteral("none.cfg");
    key = -1;
    EXPECT_FALSE(group->SearchByName(probe, key));
    EXPECT_EQ(key, -1); // untouched without a match

    probe.sName = QStringLiteral("panel.cfg");
    // The name fits two files here; the panel key 2 decides for item 3.
    EXPECT_TRUE(group->SearchByNameAndKey_AssociatedPanel(probe, 2, key));
    EXPECT_EQ(key, 3);

    // Zip folder entry: files not marked for processing count only on request.
    probe.sZIPFolderEntry = QStringLiteral("b737\\PANEL\\");
    QString folder;
    // Items 1 and 2 share this archive folder. With false, item 1 is passed over because it is not
    // marked for processing. Item 2 is found although it is called "gauge.gau", so the probe's
    // name plays no part.
    EXPECT_TRUE(group->SearchByZipFolderEntry(false, probe, folder, key));
    EXPECT_EQ(key, 2);
    EXPECT_TRUE(group->SearchByZipFolderEntry(true, probe, folder, key));
    EXPECT_EQ(key, 1);
    EXPECT_EQ(folder, QStringLiteral("C:\\FSX\\Airplanes\\B737\\panel\\"));
    probe.sZIPFolderEntry.clear();
    // Item 3 has no archive folder either, but two empty entries do not count as a match. The
    // folder from the call before is emptied as well.
    EXPECT_FALSE(group->SearchByZipFolderEntry(true, probe, folder, key));
    EXPECT_TRUE(folder.isEmpty());

    // Same installation name and folder.
    probe.sName_Installation = QStringLiteral("panel.cfg");
    probe.sFolder_Installation = QStringLiteral("C:\\FSX\\Texture\\");
    QStringList matches;
    // The arguments after the probe are a key to pass over, whether to stop at the first match,
    // whether to take marked files only, and the list that receives the keys as text. Item 1 still
    // has another installation folder, so item 3 is the one match.
    EXPECT_TRUE(group->SearchByInstallationNameandInstallationFolder(probe, 0, false, false, matches));
    EXPECT_EQ(matches, QStringList{QStringLiteral("3")});
    p1->sFolder_Installation = QStringLiteral("C:\\FSX\\Texture\\");
    matches.clear();
    group->SearchByInstallationNameandInstallationFolder(probe, 0, false, false, matches);
    EXPECT_EQ(matches, (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    matches.clear();
    group->SearchByInstallationNameandInstallationFolder(probe, 0, true, false, matches);
    EXPECT_EQ(matches, QStringList{QStringLiteral("1")});
    matches.clear();
    group->SearchByInstallationNameandInstallationFolder(probe, 3, false, true, matches);
    EXPECT_TRUE(matches.isEmpty()); // 1 is not marked, 3 is ignored
    // Through the index of places: the same matches in the same order.
    const auto places = group->InstallationPlaces_Index();
    // Runs all 2 x 2 x 3 = 12 combinations through both overloads. The passed-over keys are 0 for
    // none, then each of the two files that match, so either one can be missing from the result.
    for (const bool stopAtFirst : {false, true}) {
        for (const bool onlyMarked : {false, true}) {
            for (const qint32 ignore : {0, 1, 3}) {
                QStringList plain, indexed;
                EXPECT_EQ(group->SearchByInstallationNameandInstallationFolder(probe, ignore, stopAtFirst, onlyMarked,
                                                                               indexed, places),
                          group->SearchByInstallationNameandInstallationFolder(probe, ignore, stopAtFirst, onlyMarked,
                                                                               plain));
                EXPECT_EQ(indexed, plain) << stopAtFirst << onlyMarked << ignore;
            }
        }
    }

    // Items 1 and 3 have names that differ in letter case alone and by now share an installation
    // folder. Without item 3 the names left are different.
    EXPECT_TRUE(group->SearchQuicklyForDuplicateFilenames());
    group->Remove(3);
    EXPECT_FALSE(group->SearchQuicklyForDuplicateFilenames());
}

// Each row is checked from both sides, since a clash has to be found no matter which of the two
// files asks. The result also has to name exactly the other file, by its key.
TEST(CAddon_ItemGroup, SameTargetComparesNamesAsTheyAreCreated)
{
    // A created name loses trailing dots and blanks from each part, so these
    // land on one file.
    struct Case {
        const char *name, *folder, *otherName, *otherFolder;
        bool same;
    };
    // Trailing dots and blanks are removed in any mixture: "readme.txt. ." loses dot, blank and
    // dot until "readme.txt" is left, and "Docs. " becomes "Docs". A blank before the extension or
    // a dot at the front belongs to the name and stays, so those rows differ. Letters are folded
    // one to one, which is why "ß" does not equal "SS".
    const Case cases[] = {
        {"readme.txt", "C:\\FSX\\Docs\\", "readme.txt.", "C:\\FSX\\Docs\\", true},
        {"readme.txt", "C:\\FSX\\Docs\\", "README.TXT  ", "C:\\FSX\\Docs\\", true},
        {"readme.txt", "C:\\FSX\\Docs\\", "readme.txt. .", "C:\\FSX\\Docs. \\", true},
        {"readme.txt", "C:\\FSX\\Docs\\", "readme.txt", "C:\\FSX\\Docs..\\", true},
        {"readme.txt", "C:\\FSX\\Docs\\", "readme.txt", "C:/FSX/Docs/", true},
        {"readme.txt", "C:\\FSX\\Docs\\", "readme .txt", "C:\\FSX\\Docs\\", false},
        {"readme.txt", "C:\\FSX\\Docs\\", ".readme.txt", "C:\\FSX\\Docs\\", false},
        {"readme.txt", "C:\\FSX\\Docs\\", "readme.txt", "C:\\FSX\\Doc\\", false},
        // Letters beyond ASCII, as a comparison ignoring letter case folds them.
        {"Ärzte.txt", "C:\\FSX\\Dökumente\\", "äRZTE.TXT", "C:\\FSX\\DÖKUMENTE\\", true},
        {"ΟΔΟΣ.txt", "C:\\FSX\\Docs\\", "οδος.txt", "C:\\FSX\\Docs\\", true},
        {"\xF0\x90\x90\x80.txt", "C:\\FSX\\Docs\\", "\xF0\x90\x90\xA8.txt", "C:\\FSX\\Docs\\", true},
        {"straße.txt", "C:\\FSX\\Docs\\", "STRASSE.txt", "C:\\FSX\\Docs\\", false},
    };
    for (const Case &c : cases) {
        // The checks below compare just a truth value and a key, so this adds the row to the
        // message of a failure.
        SCOPED_TRACE(std::string(c.otherName) + " in " + c.otherFolder);
        auto group = NewAddon({QString::fromUtf8(c.name), QString::fromUtf8(c.otherName), QStringLiteral("other.txt")});
        auto first = group->GetCAddon_ItemGivenKey(1);
        auto second = group->GetCAddon_ItemGivenKey(2);
        first->sName_Installation = QString::fromUtf8(c.name);
        first->sFolder_Installation = QString::fromUtf8(c.folder);
        second->sName_Installation = QString::fromUtf8(c.otherName);
        second->sFolder_Installation = QString::fromUtf8(c.otherFolder);
        // The third file stays in the first one's folder under another name. A search that looked
        // at the folder alone would report it.
        group->GetCAddon_ItemGivenKey(3)->sFolder_Installation = QString::fromUtf8(c.folder);
        // The search through the index of places answers as the plain one.
        const auto places = group->InstallationPlaces_Index();
        for (const bool indexed : {false, true}) {
            SCOPED_TRACE(indexed ? "indexed" : "plain");
            // Puts both overloads behind one call, so the same four checks run with and without
            // the index. The index was built after names and folders had been set, as it has to
            // reflect them.
            const auto search = [&](const CAddon_Item &item, qint32 ignore, QStringList &matches) {
                return indexed ? group->SearchByInstallationNameandInstallationFolder(item, ignore, false, false, matches,
                                                                                      places)
                               : group->SearchByInstallationNameandInstallationFolder(item, ignore, false, false, matches);
            };
            QStringList matches;
            // An item is in the group it searches, so it has to pass its own key to be left out;
            // otherwise it would find itself.
            EXPECT_EQ(search(*first, 1, matches), c.same);
            EXPECT_EQ(matches, c.same ? QStringList{QStringLiteral("2")} : QStringList());
            matches.clear();
            EXPECT_EQ(search(*second, 2, matches), c.same);
            EXPECT_EQ(matches, c.same ? QStringList{QStringLiteral("1")} : QStringList());
        }
    }
}

// The reset goes back to sName for both the installation name and the preferred one, and marks
// files for processing again only if they were eliminated as duplicates. The model keeps its
// changed name, because aircraft files are left out.
TEST(CAddon_ItemGroup, ResetNamesAndProcessFlagTouchesOnlyOtherFiles)
{
    auto group = NewAddon({QStringLiteral("readme.txt"), QStringLiteral("readme.txt"), QStringLiteral("b737.mdl"),
                           QStringLiteral("notes.txt")});
    auto doc2 = group->GetCAddon_ItemGivenKey(2);
    auto model = group->GetCAddon_ItemGivenKey(3);
    auto notes = group->GetCAddon_ItemGivenKey(4);
    doc2->sName_Installation = doc2->sName_PreferredInstallation = QStringLiteral("readme_2.txt");
    doc2->boolProcess = false;
    notes->boolProcess = false;
    model->sName_Installation = QStringLiteral("b737_new.mdl");
    // The list holds keys as text. It is what separates items 2 and 4, which are both unmarked at
    // this point.
    group->Array_sarrayEliminatedDuplicateItems_Set({QStringLiteral("2")});

    group->AddonItems_ResetNamesAndProcessFlag();
    EXPECT_EQ(doc2->sName_Installation, QStringLiteral("readme.txt"));
    EXPECT_EQ(doc2->sName_PreferredInstallation, QStringLiteral("readme.txt"));
    EXPECT_TRUE(doc2->boolProcess);
    EXPECT_FALSE(notes->boolProcess); // not an eliminated duplicate
    EXPECT_EQ(model->sName_Installation, QStringLiteral("b737_new.mdl"));

    // In contrast to the reset this makes no exceptions: the model is unmarked together with the
    // documents.
    group->AddonItems_SetProcessFlagForAllItems(false);
    for (const auto &e : group->colAddonItems)
        EXPECT_FALSE(e.item->boolProcess);
}

// Either condition alone is not enough: one group has a file but category 1, the other has
// category 2 but no files, and both get nullptr. For the first this is an ordinary answer, so
// msErrorMessage stays empty.
TEST(CAddon_ItemGroup, CabinetArchiveNeedsACabinetAddonWithFiles)
{
    auto group = NewAddon({QStringLiteral("readme.txt")});
    group->enumAddonInstallationCategory = 1;
    EXPECT_EQ(group->Addon_ConfigureZipClass(true), nullptr);
    EXPECT_TRUE(group->msErrorMessage.isEmpty());

    CAddon_ItemGroup empty;
    empty.enumAddonInstallationCategory = 2;
    EXPECT_EQ(empty.Addon_ConfigureZipClass(true), nullptr);
}

namespace {

// Sets the simulator and cabinet staging folders for one test.
class ProgramFolders
{
public:
    // The initialiser list saves the old folders before the body overwrites the globals. Assigning
    // first would save the new values and restore those.
    ProgramFolders(const QString &simulator, const QString &staging)
        : m_simulator(SimulatorFolder), m_staging(TempFolder_INA)
    {
        SimulatorFolder = simulator;
        TempFolder_INA = staging;
    }
    // Runs when the test's scope ends, also after a failed assertion, so the folders of one test
    // do not reach the next.
    ~ProgramFolders()
    {
        SimulatorFolder = m_simulator;
        TempFolder_INA = m_staging;
    }

private:
    QString m_simulator, m_staging;
};

} // namespace

// Two rules can match a file of the right name. An entry below the staging folder is compared by
// the rest of its path, any other by its folder relative to the simulator folder.
TEST(CAddon_ItemGroup, SearchByNameAndCabinetFolder)
{
    // Has to live for the whole test, since the searches below work with both global folders.
    ProgramFolders folders(QStringLiteral("C:\\FSX\\"), QStringLiteral("C:\\Tarvo\\Temp\\INA\\"));
    auto group = std::make_shared<CAddon_ItemGroup>();
    qint32 key = 0;
    // The first folder name is the beginning of the second, "B737" and "B737 Cargo", so a loose
    // comparison would answer 1 where 2 is expected. The third is stored relative to the simulator
    // folder.
    for (const char *folder : {"C:\\FSX\\SimObjects\\Airplanes\\B737\\", "C:\\FSX\\SimObjects\\Airplanes\\B737 Cargo\\",
                               "SimObjects\\Airplanes\\Old\\"}) {
        auto item = NewFile(QStringLiteral("B737.air"));
        item->sFolder_PreferredInstallation = QString::fromLatin1(folder);
        group->Add(item, false, key);
    }

    // An entry laid out below the staging folder matches by the rest of its folder.
    CAddon_Item entry;
    entry.sName = QStringLiteral("b737.air");
    // Written in lower case and without a drive. After "tarvo\temp\ina\" the rest is
    // "fsx\simobjects\airplanes\b737 cargo\", which is the folder of item 2 without its "C:\".
    entry.sFolder_Installation = QStringLiteral("tarvo\\temp\\ina\\fsx\\simobjects\\airplanes\\b737 cargo\\");
    key = 0;
    EXPECT_TRUE(group->SearchByNameandFSZipFolder(entry, entry.sFolder_Installation, key));
    EXPECT_EQ(key, 2);

    // Otherwise the preferred folder must be the entry's folder relative to the simulator.
    entry.sFolder_Installation = QStringLiteral("C:\\FSX\\SimObjects\\Airplanes\\Old\\");
    key = 0;
    // The second argument is the relative folder, equal to the one stored for item 3 except for
    // letter case.
    EXPECT_TRUE(group->SearchByNameandFSZipFolder(entry, QStringLiteral("simobjects\\airplanes\\old\\"), key));
    EXPECT_EQ(key, 3);

    entry.sName = QStringLiteral("other.air");
    key = 0;
    EXPECT_FALSE(group->SearchByNameandFSZipFolder(entry, entry.sFolder_Installation, key));
    // Without a file of that name the key keeps the 0 it had, so the return value is what a caller
    // has to go by.
    EXPECT_EQ(key, 0);
}

} // namespace tarvo_test_CAddon_ItemGroup
