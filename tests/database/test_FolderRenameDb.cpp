// Stored paths following a renamed folder.
#include "test_AddonFilesSupport.h"

#include "database/engine/DbSqlite.h"
#include "database/modConfigFileRecords.h"
#include "database/modFolderRenameDb.h"
#include "database/modSceneryLibraryDb.h"
#include "database/modSoundSettings.h"

namespace tarvo_test_FolderRenameDb {

namespace {

// Two kinds of rows are written here. detailsRow sets raw fields, so a test fixes the exact letter
// case and spaces, while settingsRows and sceneryRow go through the same Record_Add functions that
// other tests use. The tests then call Addon_Database_FolderPath_Replace and compare whole
// columns, so a row changed by mistake shows up as well as one left behind.
class FolderRenameDb : public AddonFilesTest
{
protected:
    // Ends in a backslash, so a test appends the folder name directly.
    QString airplanes() const { return sim(QStringLiteral("SimObjects\\Airplanes\\")); }

    // A raw Addon_Details row with the two locations as given.
    void detailsRow(const QString &installed, const QString &preferred)
    {
        // Written through the recordset itself, so the text reaches the table exactly as the test
        // spells it, outer spaces included.
        CDbRecordsetPtr rs = table(QStringLiteral("Addon_Details"));
        rs->AddNew();
        rs->SetField(QStringLiteral("Addon_Master_Key"), 1);
        rs->SetField(QStringLiteral("Filename"), QStringLiteral("f"));
        rs->SetField(QStringLiteral("Installed_To_FileName"), QStringLiteral("f"));
        rs->SetField(QStringLiteral("Preferred_Install_To_Filename"), QStringLiteral("f"));
        rs->SetField(QStringLiteral("Installed_To_Location"), installed);
        rs->SetField(QStringLiteral("Preferred_Install_To_Location"), preferred);
        rs->Update();
    }

    // The folder must end in a backslash, since the file names are appended as they are. A failed
    // ASSERT ends only this helper, not the test that called it.
    void settingsRows(const QString &folder)
    {
        CDbRecordsetPtr a, p, s;
        ASSERT_TRUE(AircraftDetails_Table_Open(db, a));
        ASSERT_TRUE(PanelDetails_Table_Open(db, p));
        ASSERT_TRUE(SoundDetails_Table_Open(db, s));
        ASSERT_TRUE(AircraftDetails_Record_Add(a, folder + QStringLiteral("Aircraft.cfg"), QStringLiteral("fltsim.0"),
                                               true, QDateTime(), 1));
        ASSERT_TRUE(AircraftDetails_Record_Add(a, folder + QStringLiteral("sub\\Sim.cfg"), QStringLiteral("fltsim.0"),
                                               true, QDateTime(), 1));
        ASSERT_TRUE(PanelDetails_Record_Add(p, folder + QStringLiteral("panel\\Panel.cfg"), true, QDateTime(), 1));
        ASSERT_TRUE(SoundDetails_Record_Add(s, folder + QStringLiteral("sound\\Sound.cfg"), true, QDateTime(), 1));
    }

    // The add-on key is fixed at 1, so the tests tell their rows apart by giving each one its own
    // fileKey.
    void sceneryRow(qint32 fileKey, const QString &path)
    {
        CDbRecordsetPtr rs;
        ASSERT_TRUE(AddonDetailsSceneryLibrary_Table_Open(db, rs));
        ASSERT_TRUE(AddonDetailsSceneryLibrary_Record_Add(rs, 1, fileKey, 1, true, 1, {}, path, QStringLiteral("t")));
    }
};

TEST_F(FolderRenameDb, FileFoldersFollowWithoutTouchingSiblings)
{
    // The second location differs from the renamed folder in letter case only, and still has to
    // follow it.
    detailsRow(QStringLiteral("[FS]\\SimObjects\\Airplanes\\Old\\Model\\"),
               QStringLiteral("[fs]\\simobjects\\airplanes\\OLD\\"));
    // "Older" begins with "Old", so a plain text replacement would turn it into "Newer". Both of
    // its locations must stay.
    detailsRow(QStringLiteral("[FS]\\SimObjects\\Airplanes\\Older\\Model\\"),
               QStringLiteral("[FS]\\SimObjects\\Airplanes\\Older\\"));
    // Holds the folder twice and has spaces at both ends. Both occurrences are expected to change
    // and the outer spaces to go, while the D: location has nothing to replace.
    detailsRow(QStringLiteral("  [FS]\\SimObjects\\Airplanes\\Old\\x\\[FS]\\SimObjects\\Airplanes\\Old\\  "),
               QStringLiteral("D:\\Elsewhere\\"));

    // The old folder is passed without a closing backslash and the new one with it. The result
    // must not depend on that, so no doubled or lost backslash may appear below.
    ASSERT_TRUE(Addon_Database_FolderPath_Replace(airplanes() + QStringLiteral("Old"),
                                                  airplanes() + QStringLiteral("New\\"), 88));
    EXPECT_EQ(column(QStringLiteral("Addon_Details"), QStringLiteral("Installed_To_Location")),
              (QStringList{QStringLiteral("[FS]\\SimObjects\\Airplanes\\New\\Model\\"),
                           QStringLiteral("[FS]\\SimObjects\\Airplanes\\Older\\Model\\"),
                           QStringLiteral("[FS]\\SimObjects\\Airplanes\\New\\x\\[FS]\\SimObjects\\Airplanes\\New\\")}));
    EXPECT_EQ(column(QStringLiteral("Addon_Details"), QStringLiteral("Preferred_Install_To_Location")),
              (QStringList{QStringLiteral("[FS]\\SimObjects\\Airplanes\\New\\"),
                           QStringLiteral("[FS]\\SimObjects\\Airplanes\\Older\\"), QStringLiteral("D:\\Elsewhere\\")}));
    EXPECT_EQ(boxes.count(), 0);
}

// Runs the same rename once for each kind and checks which of the three settings tables follow it.
// The keys are written in mixed case but are expected in lower case, before and after the rename.
TEST_F(FolderRenameDb, KindChoosesTheSettingsTablesAndKeysStayLowerCase)
{
    const QString oldFolder = airplanes() + QStringLiteral("Old\\");
    const QString newFolder = airplanes() + QStringLiteral("New Jet\\");
    // The three flags say whether that table is expected to follow the rename for this kind.
    struct Case
    {
        int kind;
        bool aircraft, panel, sound;
    };
    // Kinds 0 and 99 change all three tables, 1 only the panels, 4 only the sounds and 2 none of
    // them.
    for (const Case &c : {Case{0, true, true, true}, Case{1, false, true, false}, Case{4, false, false, true},
                          Case{2, false, false, false}, Case{99, true, true, true}}) {
        SCOPED_TRACE(c.kind);
        // Emptied for each case, as rows left by the case before would add to the columns compared
        // below.
        for (const char *t : {"Aircraft_Details", "Panel_Details", "Sound_Details"})
            DbSqlite::Exec(db->Handle(), QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(t)));
        settingsRows(oldFolder);
        // A second set under a sibling folder whose name starts the same way. It must come through
        // every case unchanged.
        settingsRows(airplanes() + QStringLiteral("Older\\"));

        ASSERT_TRUE(Addon_Database_FolderPath_Replace(oldFolder, newFolder, c.kind));
        // The expected text is lower case although the folder was passed as "Old\", and the new
        // name "New Jet\" must be lowered in the same way.
        const QString was = QStringLiteral("[fs]\\simobjects\\airplanes\\old\\");
        const QString now = QStringLiteral("[fs]\\simobjects\\airplanes\\new jet\\");
        const QString older = QStringLiteral("[fs]\\simobjects\\airplanes\\older\\");
        // Picks the expected folder for each table. For kind 1, p becomes the "new jet" folder
        // while a and s keep "old", so only the panel key may move.
        const QString a = c.aircraft ? now : was, p = c.panel ? now : was, s = c.sound ? now : was;
        // A stored key ends in a backslash even after a file name, so Aircraft.cfg is expected as
        // "aircraft.cfg\".
        EXPECT_EQ(column(QStringLiteral("Aircraft_Details"), QStringLiteral("Aircraft")),
                  (QStringList{a + QStringLiteral("aircraft.cfg\\"), a + QStringLiteral("sub\\sim.cfg\\"),
                               older + QStringLiteral("aircraft.cfg\\"), older + QStringLiteral("sub\\sim.cfg\\")}));
        EXPECT_EQ(column(QStringLiteral("Panel_Details"), QStringLiteral("Panel")),
                  (QStringList{p + QStringLiteral("panel\\panel.cfg\\"), older + QStringLiteral("panel\\panel.cfg\\")}));
        EXPECT_EQ(column(QStringLiteral("Sound_Details"), QStringLiteral("Sound")),
                  (QStringList{s + QStringLiteral("sound\\sound.cfg\\"), older + QStringLiteral("sound\\sound.cfg\\")}));
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(FolderRenameDb, SceneryPathsFollowOnlyTheWholeFolder)
{
    const QString area = sim(QStringLiteral("Addon Scenery\\Area"));
    // Four neighbours of one folder: the folder itself, a sibling with "2" added, a subfolder in
    // upper case, and the relative form without the simulator's folder.
    sceneryRow(1, area);
    sceneryRow(2, area + QStringLiteral("2"));
    sceneryRow(3, area.toUpper() + QStringLiteral("\\scenery"));
    sceneryRow(4, QStringLiteral("Addon Scenery\\Area"));

    // The old folder has a closing backslash here, but row 1 is stored without one and must still
    // match. Row 3 takes the new folder's spelling and keeps its own "\scenery". Row 4 stays,
    // because the full path does not occur in it.
    ASSERT_TRUE(Addon_Database_FolderPath_Replace(area + QStringLiteral("\\"), sim(QStringLiteral("Addon Scenery\\Zone")), 2));
    EXPECT_EQ(column(QStringLiteral("Addon_Details_SceneryLibrary"), QStringLiteral("Path")),
              (QStringList{sim(QStringLiteral("Addon Scenery\\Zone")), area + QStringLiteral("2"),
                           sim(QStringLiteral("Addon Scenery\\Zone\\scenery")), QStringLiteral("Addon Scenery\\Area")}));

    // The relative form as scenery.cfg may hold it, under the whole-folder rule too.
    ASSERT_TRUE(Addon_Database_FolderPath_Replace(QStringLiteral("Addon Scenery\\Area"),
                                                  QStringLiteral("Addon Scenery\\Zone"), 99));
    // The last row is the relative one, which the first call left alone.
    EXPECT_EQ(column(QStringLiteral("Addon_Details_SceneryLibrary"), QStringLiteral("Path")).last(),
              QStringLiteral("Addon Scenery\\Zone"));

    // A match has to fill the whole space between separators, whatever its letter case. The two
    // "Area" parts stand side by side and share one backslash, and both must change, while
    // "MyArea" only ends in the name and stays.
    EXPECT_EQ(FolderPath_ReplaceWhole(QStringLiteral("X\\Area\\Area\\MyArea"), QStringLiteral("area"),
                                      QStringLiteral("Z")),
              QStringLiteral("X\\Z\\Z\\MyArea"));
}

// After the rename both rows would have the same panel key. The row that moves must win and the
// one already there must go.
TEST_F(FolderRenameDb, StaleRowUnderTheNewNameGivesWay)
{
    const QString oldFolder = airplanes() + QStringLiteral("Old\\");
    const QString newFolder = airplanes() + QStringLiteral("New\\");
    CDbRecordsetPtr p;
    ASSERT_TRUE(PanelDetails_Table_Open(db, p));
    // The values differ on purpose, true and 7 here against false and 1 below, so the checks can
    // tell which row survived.
    ASSERT_TRUE(PanelDetails_Record_Add(p, oldFolder + QStringLiteral("panel\\panel.cfg"), true, QDateTime(), 7));
    ASSERT_TRUE(PanelDetails_Record_Add(p, newFolder + QStringLiteral("panel\\panel.cfg"), false, QDateTime(), 1));
    p.reset();

    ASSERT_TRUE(Addon_Database_FolderPath_Replace(oldFolder, newFolder, 1));
    ASSERT_TRUE(PanelDetails_Table_Open(db, p));
    // These start with values other than the expected ones, so the checks pass only if the record
    // was really read.
    bool suppress = false;
    QDateTime when;
    qint32 size = 0;
    QStringList custom;
    ASSERT_TRUE(PanelDetails_Record_Get(p, newFolder + QStringLiteral("panel\\panel.cfg"), suppress, when, size, custom));
    EXPECT_TRUE(suppress);
    EXPECT_EQ(size, 7);
    // One row left shows that the stale one was removed and not merely hidden behind the other.
    EXPECT_EQ(rowCount(QStringLiteral("Panel_Details")), 1);
}

TEST_F(FolderRenameDb, AFailedStepLeavesEveryTableAsItWas)
{
    // This row would follow the rename if the call succeeded, so it shows whether a partial change
    // was left behind.
    detailsRow(QStringLiteral("[FS]\\SimObjects\\Airplanes\\Old\\"), QStringLiteral("[FS]\\SimObjects\\Airplanes\\Old\\"));
    // Kind 0 needs the sound table, so dropping it makes the call fail in that step.
    DbSqlite::Exec(db->Handle(), QStringLiteral("DROP TABLE \"Sound_Details\""));
    db->Close();
    db = open();

    // Answers for the message boxes that the failure brings up, in the order they appear.
    boxes.plan({vbCancel, vbOK});
    EXPECT_FALSE(Addon_Database_FolderPath_Replace(airplanes() + QStringLiteral("Old"),
                                                   airplanes() + QStringLiteral("New"), 0));
    EXPECT_TRUE(prompts().contains(QStringLiteral("Could not open the sound details table.")));
    // The location must still name the old folder although the file folders are part of the same
    // rename.
    EXPECT_EQ(column(QStringLiteral("Addon_Details"), QStringLiteral("Installed_To_Location")),
              QStringList{QStringLiteral("[FS]\\SimObjects\\Airplanes\\Old\\")});

    // An old folder of nothing but spaces is refused, since it names no folder to look for.
    EXPECT_FALSE(Addon_Database_FolderPath_Replace(QStringLiteral("  "), airplanes(), 88));
}

} // namespace

} // namespace tarvo_test_FolderRenameDb
