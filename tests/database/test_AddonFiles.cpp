// File rows of add-ons: row routines, owner look-ups, item routines,
// recording a file, the File Cabinet hook and the already-recorded test.
#include "test_AddonFilesSupport.h"

#include "common/modRunners.h"
#include "database/modAddonFiles.h"
#include "database/modSceneryLibraryDb.h"
#include "database/engine/DbSqlite.h"

#include <QSet>

#include <functional>

namespace tarvo_test_AddonFiles {

namespace {

// Adds two open recordsets to the inherited fixture, so that tests can hand the row routines a
// table directly. The owner look-ups take no recordset: they open the database themselves or
// answer from a running look-up session, which is why some tests drop these handles first.
class AddonFiles : public AddonFilesTest
{
protected:
    // Both are opened from the inherited db in SetUp. details is the table of file rows and
    // scenery the table of library entries that can hang on a file row through the same add-on key
    // and file key.
    CDbRecordsetPtr details, scenery;

    void SetUp() override
    {
        // The base set-up has to come first, because both opens below work on the db it leaves
        // behind.
        AddonFilesTest::SetUp();
        ASSERT_TRUE(AddonDetails_Table_Open(db, details));
        ASSERT_TRUE(AddonDetailsSceneryLibrary_Table_Open(db, scenery));
    }

    // Adds a row whose installed and proposed places are the same.
    qint32 record(qint32 addonKey, const QString &name, const QString &folder)
    {
        // Stays 0 unless the add fills it in, so a caller that compares keys after a failed add
        // does not read an undefined number.
        qint32 key = 0;
        // EXPECT is used since ASSERT_TRUE leaves its function with a plain return, which does not
        // compile in one that gives back a value. The last three arguments ask for a file row
        // alone, without a library entry.
        EXPECT_TRUE(AddonDetails_Record_Add(details, addonKey, key, name, folder, name, folder, name, false, nullptr,
                                            nullptr));
        return key;
    }
};

// Follows one row through add, raw column, read and update. The raw columns show what is stored,
// the read shows what callers get back, so a fault in one direction cannot be hidden by the
// opposite fault in the other.
TEST_F(AddonFiles, RowIsStoredTokenisedAndTrimmedAndReadBackExpanded)
{
    const qint32 addon = addAddon(QStringLiteral("Jet"));
    qint32 key = 0;
    // The three names carry blanks at different ends and the two folders lack a closing backslash,
    // so trimming and completing are both exercised. The order is name, installed folder,
    // installed name, proposed folder, proposed name.
    ASSERT_TRUE(AddonDetails_Record_Add(details, addon, key, QStringLiteral("  Model.mdl "),
                                        sim(QStringLiteral("SimObjects\\Airplanes\\Jet\\Model")),
                                        QStringLiteral(" jet.mdl "), QStringLiteral("D:\\Other Place"),
                                        QStringLiteral("Model.mdl  "), false, nullptr, nullptr));
    EXPECT_GT(key, 0);

    // The simulator folder at the front is replaced by the [FS] token and a backslash is added at
    // the end: the folder given as SimObjects\Airplanes\Jet\Model under the simulator is stored as
    // [FS]\SimObjects\Airplanes\Jet\Model\.
    EXPECT_EQ(column(QStringLiteral("Addon_Details"), QStringLiteral("Installed_To_Location")),
              QStringList{QStringLiteral("[FS]\\SimObjects\\Airplanes\\Jet\\Model\\")});
    // A folder outside the simulator gets no token. It is stored as given, apart from the closing
    // backslash.
    EXPECT_EQ(column(QStringLiteral("Addon_Details"), QStringLiteral("Preferred_Install_To_Location")),
              QStringList{QStringLiteral("D:\\Other Place\\")});
    EXPECT_EQ(column(QStringLiteral("Addon_Details"), QStringLiteral("Filename")), QStringList{QStringLiteral("Model.mdl")});

    QString name, installedName, installedFolder, preferredName, preferredFolder;
    // Reading reverses the token, but not the trimming or the closing backslash: callers get the
    // cleaned form, not the text that was handed in.
    ASSERT_TRUE(AddonDetails_Record_Get(details, addon, key, name, installedName, installedFolder, preferredName,
                                        preferredFolder));
    EXPECT_EQ(name, QStringLiteral("Model.mdl"));
    // The installed name differs from the other two names on purpose. If the read mixed up the
    // columns, this is where it would show.
    EXPECT_EQ(installedName, QStringLiteral("jet.mdl"));
    EXPECT_EQ(installedFolder, sim(QStringLiteral("SimObjects\\Airplanes\\Jet\\Model\\")));
    EXPECT_EQ(preferredName, QStringLiteral("Model.mdl"));
    EXPECT_EQ(preferredFolder, QStringLiteral("D:\\Other Place\\"));

    // The simulator folder itself is "[FS]\" alone.
    ASSERT_TRUE(AddonDetails_Record_Update(details, addon, key, QStringLiteral("a.txt"), SimulatorFolder,
                                           QStringLiteral("a.txt"), SimulatorFolder, QStringLiteral("a.txt")));
    EXPECT_EQ(column(QStringLiteral("Addon_Details"), QStringLiteral("Installed_To_Location")),
              QStringList{QStringLiteral("[FS]\\")});
    // Still one row, so the update rewrote the existing row instead of adding a second one.
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details")), 1);
    EXPECT_EQ(boxes.count(), 0);
}

// A row that is not there is an ordinary answer: get, update and delete return false, show no box
// and change nothing. Compare the damaged row further down, which does raise a box.
TEST_F(AddonFiles, MissingRowIsNoFailure)
{
    const qint32 addon = addAddon(QStringLiteral("Jet"));
    const qint32 key = record(addon, QStringLiteral("a.txt"), sim());

    QString name = QStringLiteral("kept"), n2, f1, n3, f2;
    // The key lies 100 above the one row of the table, so it cannot exist.
    EXPECT_FALSE(AddonDetails_Record_Get(details, addon, key + 100, name, n2, f1, n3, f2));
    // The output strings are left alone on a miss. A caller that reuses its variables must
    // therefore look at the return value, not at the strings.
    EXPECT_EQ(name, QStringLiteral("kept"));
    // The file key exists but belongs to another add-on. Both keys have to match, which keeps one
    // add-on from reading the rows of another.
    EXPECT_FALSE(AddonDetails_Record_Get(details, addon + 1, key, name, n2, f1, n3, f2));
    EXPECT_FALSE(AddonDetails_Record_Update(details, addon, key + 100, QStringLiteral("x"), sim(), QStringLiteral("x"),
                                            sim(), QStringLiteral("x")));
    EXPECT_FALSE(AddonDetails_Record_Delete(details, addon, key + 100));
    // The count is taken before the real delete, to show that the failed update added no row and
    // the failed delete removed none.
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details")), 1);

    EXPECT_TRUE(AddonDetails_Record_Delete(details, addon, key));
    // The same call a second time finds nothing, which again counts as a miss and not as an error.
    EXPECT_FALSE(AddonDetails_Record_Delete(details, addon, key));
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details")), 0);
    EXPECT_EQ(boxes.count(), 0);
}

// Checks the delete of many keys at once: it is limited to the given add-on, reports in a set
// which rows really went, and clears that set when the statement fails.
TEST_F(AddonFiles, ManyRowsGoInOneStatementOnlyTheAddonsOwnAndOnlyWhole)
{
    const qint32 addon = addAddon(QStringLiteral("Jet"));
    const qint32 other = addAddon(QStringLiteral("Prop"));
    const qint32 a = record(addon, QStringLiteral("a.bgl"), sim());
    const qint32 b = record(addon, QStringLiteral("b.bgl"), sim());
    const qint32 c = record(addon, QStringLiteral("c.bgl"), sim());
    // Has the same name and folder as row a, so only the add-on key tells the two apart.
    const qint32 foreign = record(other, QStringLiteral("a.bgl"), sim());
    // Row c gets no library entry. The later delete of a and c from the scenery table can
    // therefore report a alone.
    for (const qint32 key : {a, b})
        ASSERT_TRUE(AddonDetailsSceneryLibrary_Record_Add(scenery, addon, key, 1, true, 1, {}, sim(), QStringLiteral("A")));

    // Nothing goes when the statement fails, and nothing is reported: the
    // caller then goes one row at a time.
    QSet<qint32> deleted{42};
    // A second recordset is opened just to be closed, which makes the statement fail while details
    // stays usable for the rest of the test.
    CDbRecordsetPtr closed = table(QStringLiteral("Addon_Details"));
    closed->Close();
    EXPECT_FALSE(AddonDetails_Records_Delete(closed, addon, {a}, deleted));
    // The set came in holding 42 and must come back empty. Otherwise a caller would take a stale
    // key for a deleted row and skip it when it goes on one row at a time.
    EXPECT_TRUE(deleted.isEmpty());
    EXPECT_EQ(boxes.count(), 0);

    // A key without a row, or of another add-on, is not among those deleted.
    ASSERT_TRUE(AddonDetails_Records_Delete(details, addon, {a, c, foreign, c + 100}, deleted));
    // Four keys were asked for: two rows of the add-on, one of the other add-on and one without a
    // row. The return value is true all the same, so the set is what tells the caller which keys
    // went.
    EXPECT_EQ(deleted, (QSet<qint32>{a, c}));
    ASSERT_TRUE(AddonDetailsSceneryLibrary_Records_Delete(scenery, addon, {a, c}, deleted));
    // The set now holds a and not c, so it was filled afresh by this call and not added to the
    // result of the one before.
    EXPECT_EQ(deleted, QSet<qint32>{a});
    // Four rows less a and c leave b and the row of the other add-on, which the two reads below
    // confirm by key.
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details")), 2);
    QString name, n2, f1, n3, f2;
    EXPECT_TRUE(AddonDetails_Record_Get(details, addon, b, name, n2, f1, n3, f2));
    EXPECT_TRUE(AddonDetails_Record_Get(details, other, foreign, name, n2, f1, n3, f2));
    // Row b keeps its library entry, since its key was not among those given.
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details_SceneryLibrary")), 1);
    EXPECT_EQ(boxes.count(), 0);
}

// A row that exists but lacks its texts is a damaged row, not a missing one: the read fails with a
// box and hands out no half-read values.
TEST_F(AddonFiles, RowWithoutAnyTextIsReportedAndLeavesOutValues)
{
    const qint32 addon = addAddon(QStringLiteral("Jet"));
    // The row is written field by field because the add routine sets the text fields as well and
    // so would not leave them out.
    CDbRecordsetPtr raw = table(QStringLiteral("Addon_Details"));
    raw->AddNew();
    raw->SetField(QStringLiteral("Addon_Master_Key"), addon);
    // The key is read between AddNew and Update, while the new row is still the one being edited.
    // After Update the recordset need not stand on that row.
    const qint32 key = raw->Field(QStringLiteral("Addon_Details_Key")).toInt();
    raw->Update();

    // Scripts the answer to the error box, so that the failing read can return instead of waiting
    // for a user.
    boxes.plan(vbCancel);
    QString name = QStringLiteral("kept"), n2, f1, n3, f2;
    EXPECT_FALSE(AddonDetails_Record_Get(details, addon, key, name, n2, f1, n3, f2));
    // As with a missing row, the caller's strings stay as they were. Only the box tells the two
    // cases apart.
    EXPECT_EQ(name, QStringLiteral("kept"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("An unexpected error occurred.")));
}

// Runs the owner look-ups from one table of cases, first alone and then within a session. The rows
// are laid out so that a name without its folder, a folder without its name, or a stop at the
// first hit would each give a wrong list.
TEST_F(AddonFiles, OwnerLookupsWalkEveryRowOfTheSoughtKey)
{
    const QString folder = sim(QStringLiteral("SimObjects\\Airplanes\\Jet\\"));
    const qint32 a = addAddon(QStringLiteral("A"));
    const qint32 b = addAddon(QStringLiteral("B"));
    const qint32 a1 = record(a, QStringLiteral("Aircraft.cfg"), folder);
    const qint32 a2 = record(a, QStringLiteral("Aircraft.cfg"), folder); // the same file twice
    const qint32 b1 = record(b, QStringLiteral("Aircraft.cfg"), folder);
    // Jet2 begins with the same letters as Jet, so a comparison by prefix would wrongly count this
    // row for the Jet folder.
    record(b, QStringLiteral("Aircraft.cfg"), sim(QStringLiteral("SimObjects\\Airplanes\\Jet2\\")));
    record(b, QStringLiteral("Other.cfg"), folder);
    const qint32 b4 = record(b, QStringLiteral("Flügel.cfg"), folder);

    // Puts the whole path in capitals, the simulator folder at its front included, so the
    // replacement by the token has to ignore letter case as well.
    const QString otherCase = folder.toUpper();
    const QString A = QString::number(a), B = QString::number(b);
    const QString A1 = QString::number(a1), A2 = QString::number(a2), B1 = QString::number(b1);
    // One look-up with its expected answer. files holds one key per matching row and addons one
    // key per owner, both as text.
    struct Case
    {
        const char *what;
        // Takes the two lists as outputs, so look-ups with different arguments can run through the
        // same loop.
        std::function<bool(QStringList &, QStringList &)> lookup;
        bool found;
        QStringList files, addons;
    };
    // The expected keys stand in row order. For the first case that is a1, a2 and b1, while the
    // owners come out as A and B, because a second row of the same add-on does not repeat its key.
    const QList<Case> cases{
        {"installed place, other letter case",
         [&](QStringList &f, QStringList &o) {
             return AddonDetails_Keys_GetByInstalledTo(QStringLiteral("AIRCRAFT.CFG"), otherCase, f, o, false);
         },
         true, {A1, A2, B1}, {A, B}},
        {"installed place, first only",
         [&](QStringList &f, QStringList &o) {
             // The last flag stops the search at the first match, so neither the second row of A
             // nor the row of B is listed.
             return AddonDetails_Keys_GetByInstalledTo(QStringLiteral("aircraft.cfg"), folder, f, o, true);
         },
         true, {A1}, {A}},
        {"name with blanks around it is not trimmed",
         [&](QStringList &f, QStringList &o) {
             // The stored name is trimmed, the name asked for is not, so one leading blank is
             // enough to miss. The answer is then a list with one empty string, not an empty list.
             return AddonDetails_Keys_GetByInstalledTo(QStringLiteral(" aircraft.cfg"), folder, f, o, false);
         },
         false, {QString()}, {QString()}},
        {"installed name in any folder",
         [&](QStringList &f, QStringList &o) {
             // Takes no folder at all. The expected b1 + 2 counts on file keys going up by one:
             // b1, then the Jet2 row, then Other.cfg.
             return AddonDetails_Keys_GetByInstalledFileName(QStringLiteral("other.CFG"), f, o, false);
         },
         true, {QString::number(b1 + 2)}, {B}},
        {"proposed place",
         [&](QStringList &f, QStringList &o) {
             return AddonDetails_Keys_GetByPreferredInstallTo(QStringLiteral("Aircraft.cfg"), folder, f, o, false,
                                                              false, false);
         },
         true, {A1, A2, B1}, {A, B}},
        {"proposed place, other letter case beyond ASCII",
         [&](QStringList &f, QStringList &o) {
             return AddonDetails_Keys_GetByPreferredInstallTo(QStringLiteral("FLÜGEL.CFG"), otherCase, f, o, false,
                                                              false, false);
         },
         true, {QString::number(b4)}, {B}},
        {"proposed name known, in another folder",
         [&](QStringList &f, QStringList &o) {
             // The name exists in Jet and the folder exists with another file in it. Name and
             // folder have to match in the same row, so this is a miss.
             return AddonDetails_Keys_GetByPreferredInstallTo(
                 QStringLiteral("Other.cfg"), sim(QStringLiteral("SimObjects\\Airplanes\\Jet2\\")), f, o, false,
                 false, false);
         },
         false, {QString()}, {QString()}},
        {"unknown file",
         [&](QStringList &f, QStringList &o) {
             // The flag that allows a second try under the hidden name is on here, yet the answer
             // stays a plain miss.
             return AddonDetails_Keys_GetByPreferredInstallTo(QStringLiteral("nothing.cfg"), folder, f, o, false,
                                                              true, false);
         },
         false, {QString()}, {QString()}},
    };
    // Alone, and inside a session that keeps its connection (and what it
    // read of the table at its first look-up): the same answers.
    for (const bool inSession : {false, true}) {
        // Declared outside the if, so that the session lives through all cases of this pass and
        // ends before the next one.
        std::unique_ptr<AddonDetails_LookupSession> session;
        if (inSession)
            session = std::make_unique<AddonDetails_LookupSession>();
        for (const Case &c : cases) {
            // Both lists start with a stale entry, which shows that a look-up replaces their
            // content on a hit and on a miss alike.
            QStringList files{QStringLiteral("stale")}, addons{QStringLiteral("stale")};
            EXPECT_EQ(c.lookup(files, addons), c.found) << c.what << (inSession ? " (session)" : "");
            EXPECT_EQ(files, c.files) << c.what;
            EXPECT_EQ(addons, c.addons) << c.what;
        }
    }
    // The count is checked once after both passes, so a request left open by any of the look-ups,
    // on a hit or a miss, shows up here.
    EXPECT_EQ(HourglassCount, 0) << "every hourglass request is released";
    EXPECT_EQ(boxes.count(), 0);
}

// A database that cannot be opened gives the same false and the same one-empty-string lists as an
// unknown file. What differs is the box.
TEST_F(AddonFiles, OwnerLookupWithoutADatabaseFailsWithEmptyLists)
{
    // The fixture's own handles go before the files are deleted, so that the look-up cannot find a
    // database held open by this test.
    db->Close();
    db.reset();
    details.reset();
    scenery.reset();
    // SQLite keeps its write-ahead log and shared-memory index beside the database under these
    // suffixes. They are removed too, so nothing of the old database is left for the next open.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(Addon_Database_HostPath() + suffix);

    QStringList files{QStringLiteral("stale")}, addons{QStringLiteral("stale")};
    EXPECT_FALSE(AddonDetails_Keys_GetByPreferredInstallTo(QStringLiteral("Aircraft.cfg"), sim(), files, addons, false,
                                                           true, false));
    EXPECT_EQ(files, QStringList{QString()});
    EXPECT_EQ(addons, QStringList{QString()});
    EXPECT_TRUE(prompts().contains(QStringLiteral("Could not open the addon database.")));
    // The hourglass has to be released on the failing path as well, or it would stay on after the
    // error box.
    EXPECT_EQ(HourglassCount, 0);
}

// Proves by deleting the file that a session needs no further open: only a connection that is
// already there can still answer. The same look-up after the session then fails, which shows that
// the connection ended with it.
TEST_F(AddonFiles, ALookupSessionAnswersFromItsOwnConnectionAndSeesRowsRecordedMeanwhile)
{
    const QString jet = sim(QStringLiteral("SimObjects\\Airplanes\\Jet\\"));
    const qint32 addon = addAddon(QStringLiteral("Jet"));
    QStringList files, addons;
    {
        AddonDetails_LookupSession session;
        ASSERT_TRUE(session.isOpen());
        // This miss comes before the row is recorded. Had the session kept its first reading of
        // the table for good, the look-ups below would go on missing.
        EXPECT_FALSE(AddonDetails_Keys_GetByPreferredInstallTo(QStringLiteral("Aircraft.cfg"), jet, files, addons,
                                                                false, false, true));
        // A row recorded through another connection while the session is open.
        record(addon, QStringLiteral("Aircraft.cfg"), jet);
        // Without its file no look-up could open the database again: the
        // session's connection answers.
        ASSERT_TRUE(QFile::remove(Addon_Database_HostPath()));
        // Repeated, so that the first answer after the change and the later ones, which may rest
        // on what the session has read by then, are both covered.
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(AddonDetails_Keys_GetByPreferredInstallTo(QStringLiteral("aircraft.CFG"), jet.toUpper(), files,
                                                                  addons, false, false, true));
            EXPECT_EQ(addons, QStringList{QString::number(addon)});
        }
        // No box means that no look-up tried to open the deleted file.
        EXPECT_EQ(boxes.count(), 0);
    }
    // Closed with the session: the next look-up opens the database itself.
    EXPECT_FALSE(AddonDetails_Keys_GetByPreferredInstallTo(QStringLiteral("Aircraft.cfg"), jet, files, addons, false,
                                                           false, true));
    EXPECT_TRUE(prompts().contains(QStringLiteral("Could not open the addon database.")));

    // A session over a database that cannot be opened says so once and stays closed.
    boxes.clear();
    // The constructor does not fail the caller when the open goes wrong. isOpen is how the caller
    // finds out.
    AddonDetails_LookupSession closed;
    EXPECT_FALSE(closed.isOpen());
    // The boxes were cleared just before, so the one message counted here comes from the session's
    // own attempt.
    EXPECT_EQ(prompts().count(QStringLiteral("Could not open the addon database.")), 1);
}

// Covers the pairs output and the second try under Hidden.cfg. The pairs are needed because the
// two lists do not line up: files has an entry per row, addons only one per owner.
TEST_F(AddonFiles, ProposedPlaceLookupGivesOnePairPerRowAndRetriesTheHiddenName)
{
    const QString folder = sim(QStringLiteral("SimObjects\\Airplanes\\Hidden One\\"));
    const qint32 a = addAddon(QStringLiteral("A"));
    const qint32 k1 = record(a, QStringLiteral("Hidden.cfg"), folder);
    const qint32 k2 = record(a, QStringLiteral("Hidden.cfg"), folder);

    QStringList files, addons;
    QList<AddonDetailsKeyPair> pairs;
    // The second try is off, so the two Hidden.cfg rows in this very folder are not found and the
    // pairs stay empty.
    EXPECT_FALSE(AddonDetails_Keys_GetByPreferredInstallTo(QStringLiteral("Aircraft.cfg"), folder, files, addons,
                                                           false, false, true, &pairs));
    EXPECT_TRUE(pairs.isEmpty());

    // Same folder with the second try on: no row is named aircraft.cfg there, so the search goes
    // on with the hidden name and finds k1 and k2.
    ASSERT_TRUE(AddonDetails_Keys_GetByPreferredInstallTo(QStringLiteral("aircraft.CFG"), folder, files, addons, false,
                                                          true, true, &pairs));
    EXPECT_EQ(files, (QStringList{QString::number(k1), QString::number(k2)}));
    EXPECT_EQ(addons, QStringList{QString::number(a)}) << "two rows of one add-on give its key once";
    // Each row is tied to its owner here, even though both rows have the same one.
    EXPECT_EQ(pairs, (QList<AddonDetailsKeyPair>{{k1, a}, {k2, a}}));

    // The retry is for the aircraft configuration file only.
    record(a, QStringLiteral("Hidden.cfg"), sim(QStringLiteral("X\\")));
    // A Hidden.cfg row does lie in X\, and the second try is allowed, but the name sought is
    // model.cfg, so the result is a miss.
    EXPECT_FALSE(AddonDetails_Keys_GetByPreferredInstallTo(QStringLiteral("model.cfg"), sim(QStringLiteral("X\\")),
                                                           files, addons, false, true, true));
}

// Reads one row into an item, then a missing one into the same item, to show which fields the read
// owns.
TEST_F(AddonFiles, ItemReadFillsOrClearsItsNamesAndFolders)
{
    const qint32 addon = addAddon(QStringLiteral("Jet"));
    qint32 key = 0;
    // All three names and both folders differ, so a value that lands in the wrong member cannot go
    // unnoticed.
    ASSERT_TRUE(AddonDetails_Record_Add(details, addon, key, QStringLiteral("orig.bmp"), sim(QStringLiteral("Texture")),
                                        QStringLiteral("inst.bmp"), sim(QStringLiteral("Pref")),
                                        QStringLiteral("pref.bmp"), false, nullptr, nullptr));
    CAddon_Item item;
    ASSERT_TRUE(AddonItem_DetailsRecord_Read(details, addon, key, item));
    EXPECT_EQ(item.sName, QStringLiteral("orig.bmp"));
    EXPECT_EQ(item.sName_Installation, QStringLiteral("inst.bmp"));
    EXPECT_EQ(item.sFolder_Installation, sim(QStringLiteral("Texture\\")));
    EXPECT_EQ(item.sName_PreferredInstallation, QStringLiteral("pref.bmp"));
    EXPECT_EQ(item.sFolder_PreferredInstallation, sim(QStringLiteral("Pref\\")));

    // Set by hand before the failing read, since this folder is not among the fields that the row
    // read fills or clears.
    item.sFolder_Current = QStringLiteral("untouched");
    // Unlike AddonDetails_Record_Get, which leaves its outputs alone on a miss, the item read
    // empties its five fields, so an item used again cannot keep the names of the row before.
    EXPECT_FALSE(AddonItem_DetailsRecord_Read(details, addon, key + 1, item));
    EXPECT_TRUE(item.sName.isEmpty() && item.sName_Installation.isEmpty() && item.sFolder_Installation.isEmpty() &&
                item.sName_PreferredInstallation.isEmpty() && item.sFolder_PreferredInstallation.isEmpty());
    EXPECT_EQ(item.sFolder_Current, QStringLiteral("untouched"));
}

// Loading an add-on's files gives one item per row of that add-on, in row
// order, keyed by the row's key, each holding what a read of its own row
// gives: the installed name as the file's name, both folders expanded, a
// file kind from the name and, for a scenery file, its library entry.
TEST_F(AddonFiles, LoadedGroupHoldsEveryRowOfTheAddonAsItsOwnReadGivesIt)
{
    const qint32 addon = addAddon(QStringLiteral("Messy"));
    const qint32 other = addAddon(QStringLiteral("Other"));
    // One row gives the simulator folder in small letters, so the token replacement has to work
    // without regard to letter case in a bulk load too.
    const QString lowerSim = SimulatorFolder.toLower();

    // The texts handed to the add, plus what the load must make of them: kind is the expected file
    // type number, and scenery says whether a library entry is written along with the row.
    struct Row {
        QString name, folder, installedName, preferredFolder, preferredName;
        bool scenery;
        qint32 kind;
    };
    // Positions matter: the spot checks further down refer to rows 1, 4 and 12 counted from 0. A
    // new row belongs at the end, or those numbers must move with it.
    const Row rows[] = {
        {QStringLiteral("Model.MDL"), sim(QStringLiteral("SimObjects\\Airplanes\\Jet\\model")), QStringLiteral("Model.MDL"),
         sim(QStringLiteral("SimObjects\\Airplanes\\Jet\\model")), QStringLiteral("Model.MDL"), false, 4},
        // The same name in another folder and in another letter case.
        {QStringLiteral("model.mdl"), sim(QStringLiteral("SimObjects\\Airplanes\\Jet\\MODEL.2")),
         QStringLiteral(" model.mdl  "), QStringLiteral("D:\\Elsewhere\\"), QStringLiteral("other.mdl "), false, 4},
        {QStringLiteral("Aircraft.CFG"), lowerSim + QStringLiteral("SimObjects\\Airplanes\\Jet"),
         QStringLiteral("Aircraft.CFG"), sim(QStringLiteral("SimObjects\\Airplanes\\Jet")), QStringLiteral("aircraft.cfg"),
         false, 34},
        {QString(), sim(QStringLiteral("Empty")), QString(), sim(QStringLiteral("Empty")), QString(), false, 27},
        {QStringLiteral("   "), sim(QStringLiteral("Empty")), QStringLiteral("   "), sim(QStringLiteral("Empty")),
         QStringLiteral("  "), false, 27},
        {QStringLiteral("Area.BGL"), sim(QStringLiteral("Addon Scenery\\Area\\scenery")), QStringLiteral("Area.BGL"),
         sim(QStringLiteral("Addon Scenery\\Area\\scenery")), QStringLiteral("Area.BGL"), true, 17},
        // A scenery file without a library entry reads as one with empty values.
        {QStringLiteral("Lone.bgl"), sim(QStringLiteral("Addon Scenery\\Area\\scenery")), QStringLiteral("Lone.bgl"),
         sim(QStringLiteral("Addon Scenery\\Area\\scenery")), QStringLiteral("Lone.bgl"), false, 17},
        {QStringLiteral("thumbs.db"), sim(QStringLiteral("Texture")), QStringLiteral("Thumbs.DB"), sim(QStringLiteral("Texture")),
         QStringLiteral("Thumbs.DB"), false, 21},
        {QStringLiteral("Paint.PAF"), sim(QStringLiteral("Texture")), QStringLiteral("Paint.PAF"), sim(QStringLiteral("Texture")),
         QStringLiteral("Paint.PAF"), false, 33},
        // Kelvin sign: lowers to an ASCII "k".
        {QStringLiteral("Paint.\u212AAF"), sim(QStringLiteral("Texture")), QStringLiteral("Paint.\u212AAF"),
         sim(QStringLiteral("Texture")), QStringLiteral("Paint.\u212AAF"), false, 33},
        {QStringLiteral("\u00C4rger \u0130.TXT"), QStringLiteral("E:\\D\u00E9j\u00E0\\"), QStringLiteral("\u00C4rger \u0130.TXT"),
         QStringLiteral("e:\\d\u00E9j\u00E0"), QStringLiteral("\u00E4rger.txt"), false, 20},
        {QStringLiteral("smoke.FX"), sim(QStringLiteral("Effects")), QStringLiteral("smoke.FX"), sim(QStringLiteral("Effects")),
         QStringLiteral("smoke.FX"), false, 28},
        {QStringLiteral("page.HTML"), QStringLiteral("[fs]\\Docs"), QStringLiteral("page.HTML"), QStringLiteral("[FS]\\Docs\\"),
         QStringLiteral("page.HTML"), false, 20},
        {QStringLiteral("texture"), sim(QStringLiteral("Texture")), QStringLiteral("texture"), sim(QStringLiteral("Texture")),
         QStringLiteral("texture"), false, 27},
    };

    // Filled in the order of the rows, so keys, rows and the loaded group can be compared by the
    // same position.
    QList<qint32> keys;
    qint32 n = 0;
    for (const Row &r : rows) {
        // A row of another add-on between the rows of this one.
        if (n++ % 3 == 1)
            record(other, QStringLiteral("x.txt"), sim(QStringLiteral("X")));
        qint32 key = 0;
        CAddon_Item sceneryItem;
        sceneryItem.sScenery_Title = QStringLiteral("Area ") + QString::number(n);
        sceneryItem.sScenery_Path = r.folder;
        // Each row gets its own numbers, so entries cannot be swapped unnoticed. For Area.BGL, the
        // sixth row, n is 6: title "Area 6", area 106, layer 6.
        sceneryItem.intScenery_Area = qint16(100 + n);
        sceneryItem.intSceneryLayer = qint16(n);
        sceneryItem.boolScenery_Activate = true;
        *sceneryItem.colScenery_Parameters = QStringList{QStringLiteral("Required=False"), QStringLiteral("Local=x")};
        // The scenery item is passed for every row, but only the flag of the row decides whether
        // it is stored.
        ASSERT_TRUE(AddonDetails_Record_Add(details, addon, key, r.name, r.folder, r.installedName, r.preferredFolder,
                                            r.preferredName, r.scenery, scenery, &sceneryItem));
        keys << key;
    }
    // Closes the add-on's rows with one of another add-on, so the load also has to stop at a
    // foreign row and not just at the end of the table.
    record(other, QStringLiteral("y.txt"), sim(QStringLiteral("Y")));

    CAddon_ItemGroup group;
    ASSERT_TRUE(AddonDetails_Records_Load(addon, group, details, scenery));
    // An ASSERT, because the loop below reads the group by position and would reach past its end
    // if rows were missing.
    ASSERT_EQ(group.colAddonItems.Count(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(rows[i].name.toStdString());
        const qint32 key = keys.at(i);
        // The group is keyed by the row key written as text, not by position.
        EXPECT_EQ(group.colAddonItems.KeyAt(i), QString::number(key));
        const std::shared_ptr<CAddon_Item> item = group.colAddonItems.At(i);
        ASSERT_TRUE(item);
        EXPECT_EQ(group.colAddonItems.Item(QString::number(key)), item);

        CAddon_Item own;
        ASSERT_TRUE(AddonItem_DetailsRecord_Read(details, addon, key, own));
        // True is expected for every row here, also for those without a library entry: a missing
        // entry counts as a successful read with empty values.
        ASSERT_TRUE(AddonItem_SceneryLibraryRecord_Read(scenery, addon, key, own));
        EXPECT_EQ(item->lngKey, key);
        // The load names an item after its installed name, not after the Filename column. The row
        // added as thumbs.db with the installed name Thumbs.DB therefore loads as Thumbs.DB.
        EXPECT_EQ(item->sName, own.sName_Installation);
        EXPECT_EQ(item->sName_Installation, own.sName_Installation);
        EXPECT_EQ(item->sName_PreferredInstallation, own.sName_PreferredInstallation);
        EXPECT_EQ(item->sFolder_Installation, own.sFolder_Installation);
        // Both folder members get the installed folder, since an installed file currently lies
        // where it was put.
        EXPECT_EQ(item->sFolder_Current, own.sFolder_Installation);
        EXPECT_EQ(item->sFolder_PreferredInstallation, own.sFolder_PreferredInstallation);
        // The field is looked at before the accessor is called, so the kind must already have been
        // set by the load itself.
        EXPECT_EQ(item->menumAddonFileType, rows[i].kind);
        EXPECT_EQ(item->enumAddonFileType(), rows[i].kind);
        // 17 is the kind expected for the two .bgl rows, the only ones whose library values are
        // compared.
        if (rows[i].kind == 17) {
            EXPECT_EQ(item->sScenery_Title, own.sScenery_Title);
            EXPECT_EQ(item->sScenery_Path, own.sScenery_Path);
            EXPECT_EQ(item->intScenery_Area, own.intScenery_Area);
            EXPECT_EQ(item->intSceneryLayer, own.intSceneryLayer);
            EXPECT_EQ(item->boolScenery_Activate, own.boolScenery_Activate);
            ASSERT_TRUE(item->colScenery_Parameters);
            EXPECT_EQ(*item->colScenery_Parameters, *own.colScenery_Parameters);
            // Tells the two .bgl rows apart: Area.BGL was stored with an entry and has a title,
            // Lone.bgl was not and has none.
            EXPECT_EQ(!item->sScenery_Title.isEmpty(), rows[i].scenery);
        } else {
            EXPECT_TRUE(item->sScenery_Title.isEmpty() && item->sScenery_Path.isEmpty());
            // The parameter list exists even when there is nothing in it, so code that walks it
            // needs no null test for a loaded item.
            ASSERT_TRUE(item->colScenery_Parameters);
            EXPECT_TRUE(item->colScenery_Parameters->isEmpty());
        }
        // Nothing else of the item is set by the load.
        EXPECT_EQ(item->sFolderCurrentlyExtractedTo, QString());
        // Zero stands for no association here. The load leaves both links and the process mark at
        // the values of an untouched item.
        EXPECT_EQ(item->lngKey_AssociatedItem, 0);
        EXPECT_EQ(item->lngKey_AssociatedZip, 0);
        EXPECT_FALSE(item->boolProcess);
        // Items are not shared between rows.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(group.colAddonItems.At(j).get(), item.get());
    }
    // Spot checks of the expansions, written out.
    EXPECT_EQ(group.colAddonItems.At(1)->sName, QStringLiteral("model.mdl"));
    EXPECT_EQ(group.colAddonItems.At(1)->sFolder_PreferredInstallation, QStringLiteral("D:\\Elsewhere\\"));
    EXPECT_EQ(group.colAddonItems.At(1)->sName_PreferredInstallation, QStringLiteral("other.mdl"));
    // A name made of blanks alone is trimmed to nothing, yet its row still yields an item.
    EXPECT_EQ(group.colAddonItems.At(4)->sName, QString());
    // The row was given the token itself in small letters, [fs]\Docs. It is recognised all the
    // same and expands to the simulator folder.
    EXPECT_EQ(group.colAddonItems.At(12)->sFolder_Installation, sim(QStringLiteral("Docs\\")));

    // Loading again into a group that holds items adds nothing under a key in use.
    ASSERT_TRUE(AddonDetails_Records_Load(addon, group, details, scenery));
    // The repeated load still returns true. Rows whose key is already taken are passed over, so
    // the count stays at 14.
    EXPECT_EQ(group.colAddonItems.Count(), keys.size());

    // An add-on without rows loads nothing; the rows after it are not read.
    CAddon_ItemGroup empty;
    // Finding no rows is a success with an empty group, not a failure.
    EXPECT_TRUE(AddonDetails_Records_Load(other + 100, empty, details, scenery));
    EXPECT_EQ(empty.colAddonItems.Count(), 0);
    EXPECT_EQ(boxes.count(), 0);
}

// The read with one statement gives what the walk over the add-on's key
// gives, row for row, also where the rows are odd: keys the database holds as
// a fraction, as a number beyond 32 bits or as text, and a row without a text.
TEST_F(AddonFiles, ReadInOneStatementGivesWhatTheWalkGives)
{
    // The order in which these are created matters: last has to get the highest key, because the
    // number beyond 32 bits must follow its rows directly in key order.
    const qint32 messy = addAddon(QStringLiteral("Messy"));
    const qint32 other = addAddon(QStringLiteral("Other"));
    const qint32 fraction = addAddon(QStringLiteral("Fraction"));
    const qint32 wide = addAddon(QStringLiteral("Wide"));
    const qint32 broken = addAddon(QStringLiteral("Broken"));
    const qint32 last = addAddon(QStringLiteral("Last"));

    // Writes through the program's own routine, so these rows are stored as the program would
    // store them.
    const auto add = [&](qint32 addon, const QString &name, const QString &folder, const QString &preferredName,
                         bool sceneryRow = false) {
        qint32 key = 0;
        CAddon_Item entry;
        entry.sScenery_Title = name;
        entry.sScenery_Path = folder;
        ASSERT_TRUE(AddonDetails_Record_Add(details, addon, key, name, folder, name, folder, preferredName, sceneryRow,
                                            scenery, &entry));
    };
    // Writes past the program's routines, whose key parameter is a 32-bit integer and cannot carry
    // a fraction, a wide number or a text. The master key and the proposed name go in as SQL
    // literals, so NULL is possible as well.
    const auto raw = [&](const QString &masterKey, qint32 fileKey, const QString &preferredName) {
        DbSqlite::Exec(db->Handle(),
                       QStringLiteral("INSERT INTO Addon_Details (Addon_Details_Key, Addon_Master_Key, Filename, "
                                      "Installed_To_Location, Installed_To_FileName, Preferred_Install_To_Location, "
                                      "Preferred_Install_To_Filename) VALUES (%1, %2, 'r.txt', '[FS]\\Raw\\', "
                                      "'r.txt', '[FS]\\Raw\\', %3)")
                           .arg(fileKey)
                           .arg(masterKey, preferredName));
    };
    const QString folder = sim(QStringLiteral("SimObjects\\Airplanes\\Jet\\texture"));
    // Gives each of the five add-ons five rows, with one row of other in between, so the rows of
    // an add-on do not lie side by side in the table and the order has to come from its key.
    for (const qint32 addon : {messy, fraction, wide, broken, last}) {
        add(addon, QStringLiteral("Paint.BMP"), folder, QStringLiteral("paint.bmp"));
        add(other, QStringLiteral("x.txt"), sim(QStringLiteral("X")), QStringLiteral("x.txt"));
        add(addon, QStringLiteral("paint.bmp"), folder + QStringLiteral(".2"), QStringLiteral(" Paint.bmp "));
        add(addon, QStringLiteral("Paint.BMP"), sim(QStringLiteral("Texture")), QStringLiteral("\u00C4rger.bmp"));
        add(addon, QStringLiteral("  "), folder, QStringLiteral(""));
        add(addon, QStringLiteral("Area.BGL"), sim(QStringLiteral("Addon Scenery\\Area\\scenery")),
            QStringLiteral("Area.BGL"), true);
    }
    // Odd keys: a fraction and a number beyond 32 bits that read as an
    // add-on's key (the wide one after the last add-on's rows), text, and a
    // row of an add-on without its proposed name.
    raw(QString::number(fraction) + QStringLiteral(".5"), 900001, QStringLiteral("'f.txt'"));
    // Adding 2 to the power of 32 leaves the low 32 bits unchanged: for a key of 7 it stores
    // 4294967303, which reads as 7 again when cut to 32 bits.
    raw(QString::number(qint64(last) + (qint64(1) << 32)), 900002, QStringLiteral("'w.txt'"));
    // SQLite sorts text after all numbers, so this row ends the key order and stands behind the
    // wide number.
    raw(QStringLiteral("'text'"), 900003, QStringLiteral("'t.txt'"));
    raw(QString::number(broken), 900004, QStringLiteral("NULL"));
    // Stands behind the broken row of the same add-on. It must not appear in the result, which
    // shows that the load really stops and does not skip.
    add(broken, QStringLiteral("after.txt"), folder, QStringLiteral("after.txt"));

    // Runs one of the two loads under equal conditions: a fresh recordset, cleared boxes and one
    // planned answer. It adds to group and prompts without clearing them, so a caller that uses
    // them again has to do that itself.
    const auto load = [&](qint32 addon, bool oneStatement, CAddon_ItemGroup &group, QStringList &prompts) {
        boxes.clear();
        boxes.plan(vbCancel);
        CDbRecordsetPtr rows;
        EXPECT_TRUE(AddonDetails_Table_Open(db, rows));
        // The transaction is needed for the comparison to mean anything: without it
        // AddonDetails_Records_Read walks the rows too, and the test would compare the walk with
        // itself.
        db->BeginReadTrans();
        const bool ok = oneStatement ? AddonDetails_Records_Read(addon, group, db, rows, scenery)
                                     : AddonDetails_Records_Load(addon, group, rows, scenery);
        db->CommitTrans();
        Addon_Database_Recordset_Close(rows);
        for (int i = 0; i < boxes.count(); ++i)
            prompts << boxes.calls().at(i).prompt;
        return ok;
    };
    // last + 1 belongs to no add-on, so the case without rows is compared as well.
    for (const qint32 addon : {messy, other, fraction, wide, broken, last, last + 1}) {
        SCOPED_TRACE(addon);
        CAddon_ItemGroup walked, read;
        QStringList walkPrompts, readPrompts;
        // C++ does not fix which of the two loads runs first. That does no harm, as each clears
        // the boxes and opens its own recordset.
        EXPECT_EQ(load(addon, false, walked, walkPrompts), load(addon, true, read, readPrompts));
        // The messages have to agree too, so the faster read must report a broken row in the same
        // words as the walk.
        EXPECT_EQ(walkPrompts, readPrompts);
        // Checked with ASSERT, since the loop uses one count for both groups.
        ASSERT_EQ(walked.colAddonItems.Count(), read.colAddonItems.Count());
        for (int i = 0; i < walked.colAddonItems.Count(); ++i) {
            CAddon_Item &a = *walked.colAddonItems.At(i);
            CAddon_Item &b = *read.colAddonItems.At(i);
            EXPECT_EQ(walked.colAddonItems.KeyAt(i), read.colAddonItems.KeyAt(i));
            EXPECT_EQ(a.lngKey, b.lngKey);
            EXPECT_EQ(a.sName, b.sName);
            EXPECT_EQ(a.sName_Installation, b.sName_Installation);
            EXPECT_EQ(a.sName_PreferredInstallation, b.sName_PreferredInstallation);
            EXPECT_EQ(a.sFolder_Current, b.sFolder_Current);
            EXPECT_EQ(a.sFolder_Installation, b.sFolder_Installation);
            EXPECT_EQ(a.sFolder_PreferredInstallation, b.sFolder_PreferredInstallation);
            EXPECT_EQ(a.enumAddonFileType(), b.enumAddonFileType());
            EXPECT_EQ(a.sScenery_Title, b.sScenery_Title);
            EXPECT_EQ(a.sScenery_Path, b.sScenery_Path);
        }
    }
    // What the odd rows give, written out: the walk takes the fraction and
    // the wide number that follow an add-on's rows for its key, and stops at
    // the row without text.
    CAddon_ItemGroup group;
    QStringList prompts;
    EXPECT_TRUE(load(fraction, true, group, prompts));
    // Five regular rows and the one with the fraction.
    EXPECT_EQ(group.colAddonItems.Count(), 6);
    // r.txt is the installed name that the raw insert writes, so the sixth item is the odd row and
    // it comes last.
    EXPECT_EQ(group.colAddonItems.At(5)->sName, QStringLiteral("r.txt"));
    group.Clear();
    EXPECT_TRUE(load(last, true, group, prompts));
    // Five regular rows and the wide number. The text key behind it ends the walk.
    EXPECT_EQ(group.colAddonItems.Count(), 6);
    group.Clear();
    EXPECT_TRUE(load(wide, true, group, prompts));
    // Just the regular five: despite the name of this add-on, the wide number was built on the key
    // of last.
    EXPECT_EQ(group.colAddonItems.Count(), 5);
    group.Clear();
    EXPECT_FALSE(load(broken, true, group, prompts));
    // The items read before the broken row stay in the group although the load fails, so after a
    // false result a caller may hold a partly filled group.
    EXPECT_EQ(group.colAddonItems.Count(), 5);
    // The list has been collecting since the fraction load, so a size of 1 also shows that the
    // three loads before this one raised no box.
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts.first().contains(QStringLiteral("Preferred_Install_To_Filename")));
    group.Clear();
    EXPECT_TRUE(load(messy, true, group, prompts));
    ASSERT_EQ(group.colAddonItems.Count(), 5);
    // The proposed name was stored from " Paint.bmp ", so the single statement has to deliver
    // trimmed texts just as the walk does.
    EXPECT_EQ(group.colAddonItems.At(1)->sName_PreferredInstallation, QStringLiteral("Paint.bmp"));
    EXPECT_EQ(group.colAddonItems.At(2)->sName_PreferredInstallation, QStringLiteral("\u00C4rger.bmp"));
    EXPECT_EQ(group.colAddonItems.At(4)->sScenery_Title, QStringLiteral("Area.BGL"));

    // Outside a transaction the rows are walked.
    group.Clear();
    EXPECT_TRUE(AddonDetails_Records_Read(messy, group, db, details, scenery));
    EXPECT_EQ(group.colAddonItems.Count(), 5);
}

// A table of another shape than the program makes (a file altered or written
// elsewhere) is walked as before: its index decides the order, its declared
// types how the keys and texts read, and a missing index is the walk's error.
TEST_F(AddonFiles, ReadOfATableOfAnotherShapeIsTheWalk)
{
    // Runs a statement on the raw handle, as the table is rebuilt here in shapes that the
    // program's own routines do not create.
    const auto exec = [&](const QString &sql) { DbSqlite::Exec(db->Handle(), sql); };
    QString tableSql;
    QStringList indexSql;
    {
        // The statements that made the table and its indexes are read back, so each shape is a
        // small change to the real definition and not a copy that could drift from it. Indexes
        // that SQLite makes by itself have no statement and are left out. The block ends the query
        // before the table is dropped.
        DbStatement s(db->Handle(), QStringLiteral("SELECT type, sql FROM sqlite_master WHERE tbl_name = "
                                                   "'Addon_Details' AND type IN ('table', 'index') AND sql IS NOT NULL"));
        // The conditional picks where the text goes: into tableSql for the table, into a fresh
        // entry at the end of indexSql for an index.
        while (s.step())
            (s.text(0) == QLatin1String("table") ? tableSql : indexSql.emplace_back()) = s.text(1);
    }
    const QString keyIndex = QStringLiteral("\"Addon_Details.Addon_Master_Key\"");
    // Each shape changes one thing, either the key index or the declared type of one column. Where
    // from and to are both empty the replacement changes nothing, so the table keeps its own
    // definition.
    const struct {
        const char *name;
        QString from, to; // in the table's statement
        QString index;    // the add-on key's index; none when empty
    } shapes[] = {
        {"as made", {}, {}, QStringLiteral("(\"Addon_Master_Key\")")},
        {"index over two fields", {}, {}, QStringLiteral("(\"Addon_Master_Key\", \"Installed_To_FileName\")")},
        {"no index", {}, {}, {}},
        {"key as text", QStringLiteral("\"Addon_Master_Key\" LONG"), QStringLiteral("\"Addon_Master_Key\" TEXT(255)"),
         QStringLiteral("(\"Addon_Master_Key\")")},
        {"name as number", QStringLiteral("\"Installed_To_FileName\" TEXT(255)"),
         QStringLiteral("\"Installed_To_FileName\" LONG"), QStringLiteral("(\"Addon_Master_Key\")")},
    };
    for (const auto &shape : shapes) {
        SCOPED_TRACE(shape.name);
        // Dropping the table drops its indexes with it, so they have to be made again for each
        // shape.
        exec(QStringLiteral("DROP TABLE Addon_Details"));
        exec(QString(tableSql).replace(shape.from, shape.to));
        // The other indexes come back unchanged. The one on the add-on key is left out here, since
        // the shape decides whether and how it is made.
        for (const QString &sql : std::as_const(indexSql))
            if (!sql.contains(keyIndex))
                exec(sql);
        if (!shape.index.isEmpty())
            exec(QStringLiteral("CREATE INDEX %1 ON Addon_Details %2").arg(keyIndex, shape.index));
        // Names out of order, a name held as a number with leading zeros, and
        // the add-on key as text.
        int fileKey = 0;
        // Five names times three add-on keys make 15 rows, ten of them for add-on 3. The declared
        // type settles what is kept: a TEXT column holds '007' as it is and 7.50 as 7.5, a LONG
        // column turns '007' into the number 7. In the same way 3 and '3' become equal once
        // stored.
        for (const char *name : {"'b.txt'", "'007'", "'a.txt'", "7.50", "'C.txt'"})
            for (const char *addon : {"3", "'3'", "4"})
                exec(QStringLiteral("INSERT INTO Addon_Details (Addon_Details_Key, Addon_Master_Key, Filename, "
                                    "Installed_To_Location, Installed_To_FileName, Preferred_Install_To_Location, "
                                    "Preferred_Install_To_Filename) VALUES (%1, %2, 'f', '[FS]\\A\\', %3, "
                                    "'[FS]\\A\\', %3)")
                         .arg(++fileKey)
                         .arg(QString::fromLatin1(addon), QString::fromLatin1(name)));
        // Turns one load into a list of lines, items first and messages after them, so that order,
        // values and errors can be compared in one go. index reports which index the recordset was
        // left on.
        const auto load = [&](bool oneStatement, QStringList &got, QString &index) {
            boxes.clear();
            boxes.plan(vbCancel);
            CAddon_ItemGroup group;
            CDbRecordsetPtr rows;
            EXPECT_TRUE(AddonDetails_Table_Open(db, rows));
            db->BeginReadTrans();
            const bool ok = oneStatement ? AddonDetails_Records_Read(3, group, db, rows, scenery)
                                         : AddonDetails_Records_Load(3, group, rows, scenery);
            db->CommitTrans();
            // Has to be read before the recordset is closed.
            index = rows->Index();
            Addon_Database_Recordset_Close(rows);
            for (const auto &e : group.colAddonItems)
                got << QStringLiteral("%1 %2 %3").arg(e.item->lngKey).arg(e.item->sName, e.item->sFolder_Current);
            for (int i = 0; i < boxes.count(); ++i)
                got << boxes.calls().at(i).prompt;
            return ok;
        };
        QStringList walked, read;
        QString walkIndex, readIndex;
        EXPECT_EQ(load(false, walked, walkIndex), load(true, read, readIndex));
        // Compares the order too. With the index over two fields the rows come sorted by installed
        // name, not by row, and the read has to follow that.
        EXPECT_EQ(walked, read);
        // Only the table as made is read with the one statement (which sets no
        // index); without an index the walk fails as it did.
        if (shape.index.isEmpty())
            EXPECT_TRUE(read.join(QString()).contains(QStringLiteral("3015"))) << qPrintable(read.join(u'\n'));
        else
            EXPECT_EQ(readIndex.isEmpty(), std::string(shape.name) == "as made") << qPrintable(readIndex);
    }
}

// An item that was never saved gets a new row whatever its key says. Once saved it carries the key
// of that row, and the next write goes there.
TEST_F(AddonFiles, ItemWriteAddsOnceThenRewritesItsRow)
{
    const qint32 addon = addAddon(QStringLiteral("Area"));
    auto item = makeItem(QStringLiteral("area.BGL"), sim(QStringLiteral("Addon Scenery\\Area\\scenery")));
    item->lngKey = 9999; // an installation key, not a row
    item->sScenery_Title = QStringLiteral(" Area ");
    item->sScenery_Path = QStringLiteral("Addon Scenery\\Area");
    item->intScenery_Area = 120;
    item->intSceneryLayer = 121;
    item->boolScenery_Activate = true;
    item->colScenery_Parameters = std::make_shared<QStringList>(QStringList{QStringLiteral("Required=False")});

    ASSERT_TRUE(AddonItem_DetailsRecord_Write(details, scenery, addon, *item));
    // Kept to show that the second write neither changes the key nor takes a new one.
    const qint32 newKey = item->lngKey;
    EXPECT_NE(newKey, 9999) << "the item takes the key of its new row";
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details_SceneryLibrary")), 1);

    item->sName_Installation = QStringLiteral("renamed.bgl");
    // The library entry is rewritten along with the file row, so both counts have to stay at one.
    ASSERT_TRUE(AddonItem_DetailsRecord_Write(details, scenery, addon, *item));
    EXPECT_EQ(item->lngKey, newKey);
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details")), 1) << "a second save rewrites the row";
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details_SceneryLibrary")), 1);
    EXPECT_EQ(column(QStringLiteral("Addon_Details"), QStringLiteral("Installed_To_FileName")),
              QStringList{QStringLiteral("renamed.bgl")});

    auto back = std::make_shared<CAddon_Item>();
    back->sName = QStringLiteral("area.bgl");
    ASSERT_TRUE(AddonItem_SceneryLibraryRecord_Read(scenery, addon, newKey, *back));
    // The title was written with a blank at either end, so library texts are trimmed like file
    // names.
    EXPECT_EQ(back->sScenery_Title, QStringLiteral("Area"));
    EXPECT_EQ(back->intScenery_Area, 120);
    EXPECT_EQ(back->intSceneryLayer, 121);
    EXPECT_EQ(*back->colScenery_Parameters, QStringList{QStringLiteral("Required=False")});
}

// The library entry depends on the key of the file row. If the file row fails, an entry written
// anyway would belong to no file.
TEST_F(AddonFiles, SceneryRowIsNotWrittenForAFileRowThatFailed)
{
    const qint32 addon = addAddon(QStringLiteral("Area"));
    auto item = makeItem(QStringLiteral("area.bgl"), sim(QStringLiteral("Addon Scenery\\Area\\scenery")));
    item->sScenery_Title = QStringLiteral("Area");
    // A file name longer than the field holds makes the save fail.
    boxes.plan(vbCancel);
    // Set to a value that no row has, to show that the failed add does not touch the caller's key.
    qint32 key = -1;
    EXPECT_FALSE(AddonDetails_Record_Add(details, addon, key, QString(300, QLatin1Char('x')), item->sFolder_Installation,
                                         item->sName_Installation, item->sFolder_PreferredInstallation,
                                         item->sName_PreferredInstallation, true, scenery, item.get()));
    EXPECT_EQ(key, -1);
    // A single box: the failure is reported once for the whole save, not once for each table.
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details")), 0);
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details_SceneryLibrary")), 0);
}

// The first flag of AddonItem_Database_Add lets it take over an existing row instead of adding
// one. The cases below draw the limits of that: same add-on, same proposed place, letter case
// ignored.
TEST_F(AddonFiles, RecordingReusesOnlyARowOfTheSameAddon)
{
    const QString folder = sim(QStringLiteral("Gauges\\"));
    const qint32 a = addAddon(QStringLiteral("A"));
    const qint32 b = addAddon(QStringLiteral("B"));
    // Dropped because AddonItem_Database_Add is given no recordset and works on tables that it
    // opens itself.
    details.reset();

    auto gauge = makeItem(QStringLiteral("Gauge.gau"), folder);
    qint32 keyA = 0, keyB = 0, again = 0, other = 0;
    ASSERT_TRUE(AddonItem_Database_Add(a, *gauge, true, false, keyA));
    ASSERT_GT(keyA, 0);
    EXPECT_EQ(gauge->lngKey, 0) << "the new key goes to the caller only";

    // The same add-on: the row is taken over, nothing is added.
    auto sameFile = makeItem(QStringLiteral("GAUGE.gau"), folder.toLower());
    // Both the name and the folder come in another letter case and still lead to the first row.
    ASSERT_TRUE(AddonItem_Database_Add(a, *sameFile, true, false, again));
    EXPECT_EQ(again, keyA);
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details")), 1);

    // Another add-on's row stays that add-on's.
    ASSERT_TRUE(AddonItem_Database_Add(b, *gauge, true, false, keyB));
    EXPECT_NE(keyB, keyA);
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details")), 2);

    // Without the flag a row is always added.
    ASSERT_TRUE(AddonItem_Database_Add(a, *gauge, false, false, other));
    EXPECT_NE(other, keyA);
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details")), 3);

    // Only the proposed place counts: a file installed there under another
    // proposal is not reused.
    auto moved = makeItem(QStringLiteral("m.gau"), folder, sim(QStringLiteral("Elsewhere\\")));
    qint32 m1 = 0, m2 = 0;
    ASSERT_TRUE(AddonItem_Database_Add(a, *moved, false, false, m1));
    // The same item was recorded a moment ago, and reuse is allowed this time. Since its two
    // places differ, the earlier row is still not taken and a new key results.
    ASSERT_TRUE(AddonItem_Database_Add(a, *moved, true, false, m2));
    EXPECT_NE(m1, m2);
}

// The second flag of AddonItem_Database_Add asks for the file to be archived as well. A recording
// adder stands in for the archive layer, which shows when it is called, with which files marked
// and for which path.
TEST_F(AddonFiles, CabinetHookArchivesOnlyTheNewFileOfACabinetAddon)
{
    // The second argument is the add-on's state: 1 for installed, 2 for kept in the File Cabinet.
    const qint32 installed = addAddon(QStringLiteral("Installed"), 1);
    const qint32 kept = addAddon(QStringLiteral("Kept"), 2);
    // File keys with gaps: the kept add-on holds keys 2 and 4 of four rows.
    record(installed, QStringLiteral("a.txt"), sim());
    const qint32 k2 = record(kept, QStringLiteral("b.txt"), sim());
    const qint32 k3 = record(installed, QStringLiteral("c.txt"), sim());
    const qint32 k4 = record(kept, QStringLiteral("d.txt"), sim());
    // Leaves a hole in the file keys, so a key worked out from a count or a position would clash
    // with one already in use.
    ASSERT_TRUE(AddonDetails_Record_Delete(details, installed, k3));
    details.reset();

    int calls = 0;
    QStringList selected, keys;
    QString archive;
    // The adder in place before is kept and put back at the end, because this one refers to local
    // variables of the test and must not outlive them.
    AddonCabinetArchiveAdder before = AddonCabinetArchiveAdder_Install([&](CAddon_ItemGroup &g, const QString &path) {
        ++calls;
        archive = path;
        for (const auto &e : g.colAddonItems) {
            keys << e.key;
            // The process mark is how the hook tells the adder which files to archive. The others
            // are in the group but must be left alone.
            if (e.item->boolProcess)
                selected << e.item->sName;
        }
        return true;
    });

    auto newFile = makeItem(QStringLiteral("new.txt"), sim());
    qint32 key = 0;
    ASSERT_TRUE(AddonItem_Database_Add(installed, *newFile, false, true, key));
    EXPECT_EQ(calls, 0) << "an installed add-on has no archive to add to";

    ASSERT_TRUE(AddonItem_Database_Add(kept, *newFile, false, true, key));
    ASSERT_EQ(calls, 1);
    // The older files of the add-on were loaded too but are not marked, so they are not archived a
    // second time.
    EXPECT_EQ(selected, QStringList{QStringLiteral("new.txt")});
    EXPECT_EQ(keys.size(), 4) << "the loaded files and the new one, each under its own key";
    // As a set there are still four, so no key occurs twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 4);
    EXPECT_TRUE(keys.contains(QString::number(k2)) && keys.contains(QString::number(k4)));
    // Folder and archive share one name made of title and add-on key: for a key of 2 that is Kept
    // - 2\Kept - 2.zip below the cabinet folder.
    EXPECT_EQ(archive, CabinetFolder + QStringLiteral("Kept - %1\\Kept - %1.zip").arg(kept));

    // Without an archive layer the step fails instead of pretending success.
    AddonCabinetArchiveAdder_Install(nullptr);
    // The caller learns through false that the file is not in the archive.
    EXPECT_FALSE(AddonItem_Database_Add(kept, *newFile, false, true, key));
    AddonCabinetArchiveAdder_Install(before);
}

// The hook needs the add-on's master data to find its archive. Without a database it reports that
// and fails before any archive work.
TEST_F(AddonFiles, CabinetHookReportsAnAddonThatCannotBeLoaded)
{
    CAddon_Item item;
    EXPECT_FALSE(AddonItem_CabinetZip_Add(nullptr, 4711, item));
    // The step that fails first is the only one reported.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Could not open the addon master table."));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Addon Database Error"));
}

// Adds an in-memory group, the files about to be installed, to compare with the rows on record.
// Tests fill the one with addToGroup and the other with record.
class AlreadyIn : public AddonFiles
{
protected:
    CAddon_ItemGroup group;

    void addToGroup(const QString &name, const QString &folder)
    {
        qint32 key = 0;
        // The key given out by the group is not needed, as the checks go by name and folder.
        group.Add(makeItem(name, folder), false, key);
    }
};

// The two cases without anything to look up differ: an empty group counts as not recorded, while a
// group that holds only secondary files counts as recorded, since no primary file speaks against
// it.
TEST_F(AlreadyIn, EmptyGroupAndGroupWithoutPrimaryFiles)
{
    QStringList keys{QStringLiteral("stale")};
    EXPECT_FALSE(Addon_Database_IsAlreadyIn(group, keys, false));

    addToGroup(QStringLiteral("skin.bmp"), sim(QStringLiteral("Texture\\")));
    addToGroup(QStringLiteral("readme.txt"), sim());
    EXPECT_TRUE(Addon_Database_IsAlreadyIn(group, keys, false));
    // True comes with no owner at all here, so a caller must not take the result as proof that
    // keys names an add-on.
    EXPECT_EQ(keys, QStringList{QString()});
    EXPECT_EQ(CurrentProcedureName, QStringLiteral("Public Function Addon_Database_IsAlreadyIn"));
}

// All examined files have to be on record for a true result. Of the scenery files only the first
// is examined, while a later primary file of another kind still counts.
TEST_F(AlreadyIn, OnlyTheFirstSceneryFileCountsButEveryOtherPrimaryFileDoes)
{
    const QString area = sim(QStringLiteral("Addon Scenery\\Area\\scenery\\"));
    const QString jet = sim(QStringLiteral("SimObjects\\Airplanes\\Jet\\"));
    const qint32 a = addAddon(QStringLiteral("A"));
    const qint32 b = addAddon(QStringLiteral("B"));
    record(a, QStringLiteral("one.bgl"), area);
    record(b, QStringLiteral("one.bgl"), area);

    addToGroup(QStringLiteral("ONE.bgl"), area.toUpper());
    addToGroup(QStringLiteral("two.bgl"), area); // not recorded, but not looked up either
    addToGroup(QStringLiteral("Aircraft.cfg"), jet);

    QStringList keys;
    EXPECT_FALSE(Addon_Database_IsAlreadyIn(group, keys, false)) << "the aircraft.cfg after them is examined";
    // one.bgl had two owners by then, but they are dropped when a later file fails, so a false
    // result never hands out half a list.
    EXPECT_EQ(keys, QStringList{QString()});

    record(a, QStringLiteral("Aircraft.cfg"), jet);
    EXPECT_TRUE(Addon_Database_IsAlreadyIn(group, keys, false));
    // Add-on B owns the scenery file only and is listed all the same. The keys are the owners of
    // the examined files taken together, not just those that own every one.
    EXPECT_EQ(keys, (QStringList{QString::number(a), QString::number(b)}));
}

// With the last argument on, owners in state 2 do not count. The same file is asked for before and
// after an installed owner joins.
TEST_F(AlreadyIn, InstalledOnlyIgnoresOwnersInTheFileCabinet)
{
    const QString jet = sim(QStringLiteral("SimObjects\\Airplanes\\Jet\\"));
    const qint32 kept = addAddon(QStringLiteral("Kept"), 2);
    record(kept, QStringLiteral("Aircraft.cfg"), jet);
    addToGroup(QStringLiteral("Aircraft.cfg"), jet);

    QStringList keys;
    EXPECT_TRUE(Addon_Database_IsAlreadyIn(group, keys, false));
    EXPECT_EQ(keys, QStringList{QString::number(kept)});
    EXPECT_FALSE(Addon_Database_IsAlreadyIn(group, keys, true)) << "kept only in the File Cabinet: not installed";
    EXPECT_EQ(keys, QStringList{QString()});

    const qint32 installed = addAddon(QStringLiteral("Installed"), 1);
    record(installed, QStringLiteral("Aircraft.cfg"), jet);
    EXPECT_TRUE(Addon_Database_IsAlreadyIn(group, keys, true));
    // Both add-ons own the file now, and the one in the File Cabinet is filtered out of the list
    // as well, not just out of the result.
    EXPECT_EQ(keys, QStringList{QString::number(installed)});
}

// Asks for each file twice, within a group of one and on its own, and compares the two answers.
// The group form is covered by the tests above and serves as the yardstick.
TEST_F(AlreadyIn, OneFileAskedOnItsOwnAnswersAsAGroupHoldingIt)
{
    const QString jet = sim(QStringLiteral("SimObjects\\Airplanes\\Jet\\"));
    const QString prop = sim(QStringLiteral("SimObjects\\Airplanes\\Prop\\"));
    const qint32 kept = addAddon(QStringLiteral("Kept"), 2);
    const qint32 installed = addAddon(QStringLiteral("Installed"), 1);
    record(kept, QStringLiteral("Aircraft.cfg"), jet);
    record(installed, QStringLiteral("Aircraft.cfg"), jet);
    record(kept, QStringLiteral("Aircraft.cfg"), prop);

    // Chosen so that the outcomes differ: two owners, one owner in the File Cabinet, no owner, and
    // a file that is not looked up at all.
    const struct {
        QString name;
        QString folder;
    } files[] = {
        {QStringLiteral("AIRCRAFT.CFG"), jet.toLower()}, // two owners, one in the File Cabinet
        {QStringLiteral("Aircraft.cfg"), prop},          // kept only in the File Cabinet
        {QStringLiteral("Aircraft.cfg"), sim(QStringLiteral("SimObjects\\Airplanes\\Glider\\"))},
        {QStringLiteral("readme.txt"), jet}, // no primary file: nothing to look up
    };
    for (const auto &f : files)
        for (const bool installedOnly : {false, true}) {
            // A new group for each round, so that no file of an earlier round is examined along
            // with it.
            CAddon_ItemGroup one;
            qint32 key = 0;
            one.Add(makeItem(f.name, f.folder), false, key);
            QStringList groupKeys{QStringLiteral("stale")}, fileKeys{QStringLiteral("stale")};
            const bool inGroup = Addon_Database_IsAlreadyIn(one, groupKeys, installedOnly);
            // The group call has just set this name. Clearing it makes the check below depend on
            // the single-file call alone.
            CurrentProcedureName.clear();
            // A separate item, so nothing that the group call may have done to its own item can
            // influence the second answer.
            auto item = makeItem(f.name, f.folder);
            EXPECT_EQ(Addon_Database_FileIsAlreadyIn(*item, fileKeys, installedOnly), inGroup)
                << f.name.toStdString() << " in " << f.folder.toStdString() << " installed only " << installedOnly;
            EXPECT_EQ(fileKeys, groupKeys) << f.name.toStdString() << " installed only " << installedOnly;
            EXPECT_EQ(CurrentProcedureName, QStringLiteral("Public Function Addon_Database_IsAlreadyIn"));
        }
}

// The places of every row, read in one pass, are keyed as the owner look-up
// compares them: trimmed name and stored folder, letter case folded. Rows
// written by hand hold what a foreign or damaged table may: names in other
// letters and with blanks around them, non-ASCII names, numbers, blobs, a
// NUL inside a name, missing texts, and folders that differ in their bytes
// but not once trimmed and folded.
TEST_F(AddonFiles, InstalledPlacesAreKeyedByTheirTrimmedFoldedTexts)
{
    // Takes name and folder as SQL literals, quotes included, so NULL, numbers, blobs and
    // expressions can be stored. The add-on key is the same for all, as it plays no part in the
    // place.
    const auto raw = [&](qint32 fileKey, const QString &name, const QString &folder) {
        DbSqlite::Exec(db->Handle(),
                       QStringLiteral("INSERT INTO Addon_Details (Addon_Details_Key, Addon_Master_Key, Filename, "
                                      "Installed_To_Location, Installed_To_FileName) VALUES (%1, 1, 'f', %2, %3)")
                           .arg(fileKey)
                           .arg(folder, name));
    };
    const QString gauges = QStringLiteral("'[FS]\\Gauges\\'");
    // Same folder as gauges once the case is folded, but with other bytes, as is the next one with
    // its blanks.
    const QString gaugesUpper = QStringLiteral("'[fs]\\GAUGES\\'");
    const QString gaugesBlank = QStringLiteral("' [FS]\\Gauges\\  '");
    const QString umlaut = QStringLiteral("'[FS]\\Fl\u00FCgel\\'");
    const QString umlautUpper = QStringLiteral("'[FS]\\FL\u00DCGEL\\'");
    // Gives every handwritten row a known key: 12 folders times 18 names fill 100 to 315, and the
    // row for folder f and name n, both counted from 0, has the key 100 + 18f + n.
    int key = 100;
    // Folders in runs, repeated after others, and back in other bytes.
    for (const QString &folder : {gauges, gauges, gaugesUpper, umlaut, gauges, gaugesBlank, umlautUpper,
                                  QStringLiteral("NULL"), QStringLiteral("''"), QStringLiteral("NULL"), gauges,
                                  QStringLiteral("'[FS]\\Sounds\\'")}) {
        for (const QString &name :
             {QStringLiteral("'Shared.GAU'"), QStringLiteral("'  shared.gau '"), QStringLiteral("'SHARED.gau'"),
              QStringLiteral("'\u00C4rger.bmp'"), QStringLiteral("'\u00E4RGER.BMP'"),
              QStringLiteral("'\u03A3\u039F\u03A6\u0399\u0391.bmp'"), QStringLiteral("'stra\u00DFe.bmp'"),
              QStringLiteral("'\tTab.bmp'"), QStringLiteral("'A'||char(0)||'B.bmp'"), QStringLiteral("42"),
              QStringLiteral("4.5"), QStringLiteral("X'4142'"), QStringLiteral("NULL"), QStringLiteral("''"),
              QStringLiteral("'   '"), QStringLiteral("'[@]^_`{~.gau'"), QStringLiteral("'ZULU.gau'"),
              QStringLiteral("'zulu.GAU'")})
            raw(key++, name, folder);
    }
    // Through the program's own writes too.
    qint32 written = 0;
    // The name is given with blanks and the folder without a closing backslash, so this place
    // matches only if the write and the read agree on the stored form.
    ASSERT_TRUE(AddonDetails_Record_Add(details, 2, written, QStringLiteral("Own.gau"), sim(QStringLiteral("Gauges")),
                                        QStringLiteral(" Own.GAU "), sim(QStringLiteral("Gauges")),
                                        QStringLiteral("Own.gau"), false, nullptr, nullptr));

    // Each row's place as the look-up sees it: the texts decoded, trimmed of
    // blanks and folded whole.
    AddonDetailsInstalledNameRows expected;
    {
        // Builds the expected answer the slow way, decoding, trimming and folding each row by
        // itself, so that shortcuts for plain names or repeated folders in the real reading are
        // measured against it.
        DbStatement read(db->Handle(), QStringLiteral("SELECT Installed_To_FileName, Installed_To_Location, "
                                                      "Addon_Details_Key FROM Addon_Details"));
        while (read.step())
            expected[AddonDetails_InstalledPlace_Key(Db_Text_Trim(read.text(0)), Db_Text_Trim(read.text(1)))].append(
                qint32(read.int64(2)));
    }
    AddonDetailsInstalledNameRows rows;
    ASSERT_TRUE(AddonDetails_InstalledNameRows_Get(rows, db));
    // Compares places and key lists together, so a row lost, doubled, out of order or put under a
    // wrong place fails here.
    EXPECT_EQ(rows, expected);
    // Written out: one place for the three spellings in every spelling of the
    // folder, blanks around it included, in row order.
    const QList<qint32> shared = rows.value(AddonDetails_InstalledPlace_Key(QStringLiteral("shared.gau"),
                                                                           QStringLiteral("[FS]\\Gauges\\")));
    // The folder occurs in six of the twelve runs, at positions 0, 1, 2, 4, 5 and 10, which start
    // at keys 100, 118, 136, 172, 190 and 280. The three spellings are the first names of each
    // run, hence three keys from each start.
    EXPECT_EQ(shared, (QList<qint32>{100, 101, 102, 118, 119, 120, 136, 137, 138, 172, 173, 174, 190, 191, 192, 280, 281, 282}));
    // The folder with the umlaut makes up runs 3 and 6, starting at 154 and 208. The two spellings
    // of the name stand at positions 3 and 4, which gives 157, 158, 211 and 212.
    EXPECT_EQ(rows.value(AddonDetails_InstalledPlace_Key(QStringLiteral("\u00E4rger.bmp"),
                                                         QStringLiteral("[FS]\\fl\u00FCgel\\"))),
              (QList<qint32>{157, 158, 211, 212}));
    // Two spellings in each of the six runs of the folder give 12.
    EXPECT_EQ(rows.value(AddonDetails_InstalledPlace_Key(QStringLiteral("Zulu.gau"), QStringLiteral("[FS]\\Gauges\\")))
                  .size(),
              12);
    // The stored name has a NUL between its first two letters. It must not be found under the name
    // without it, so the NUL may not be dropped on the way to the key.
    EXPECT_EQ(rows.value(AddonDetails_InstalledPlace_Key(QStringLiteral("ab.bmp"), QStringLiteral("[FS]\\Gauges\\")))
                  .size(),
              0);
    EXPECT_EQ(rows.value(AddonDetails_InstalledPlace_Key(QStringLiteral("own.gau"), QStringLiteral("[FS]\\gauges\\"))),
              QList<qint32>{written});
    EXPECT_EQ(boxes.count(), 0);

    // Without the table nothing is known, and the failure is told.
    DbSqlite::Exec(db->Handle(), QStringLiteral("ALTER TABLE Addon_Details RENAME TO Addon_Details_Gone"));
    boxes.plan(vbCancel);
    // rows still holds the places of the successful read, so the emptiness checked next shows that
    // a failed read clears it.
    EXPECT_FALSE(AddonDetails_InstalledNameRows_Get(rows, db));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_GE(boxes.count(), 1);
}

} // namespace

} // namespace tarvo_test_AddonFiles
