// Per-file settings of aircraft, panel and sound configuration files.
#include "test_AddonFilesSupport.h"

#include "common/modValues.h"
#include "database/modConfigFileRecords.h"
#include "database/modSoundSettings.h"

namespace tarvo_test_ConfigFileRecords {

namespace {

// The panel and sound tables behave alike; the aircraft table adds a section.
struct SettingsTable
{
    // Goes to SCOPED_TRACE, so a failed check inside a loop reports which table it was running on.
    const char *name;
    QString table;
    QString keyField;
    std::function<bool(const CDbDatabasePtr &, CDbRecordsetPtr &)> open;
    // Both take the path, the suppress flag, the date, the size and the free texts, in that order.
    // One declaration covers both members because their signatures are identical.
    std::function<bool(const CDbRecordsetPtr &, const QString &, bool, const QDateTime &, qint32, const QStringList &)>
        add, update;
    // The values come back through the reference parameters; the bool result tells whether a row
    // was read.
    std::function<bool(const CDbRecordsetPtr &, const QString &, bool &, QDateTime &, qint32 &, QStringList &)> get;
    QString addError;
};

// Brings the three families of record functions to one signature, so a test can loop over them.
// The aircraft functions also need a section, which the lambdas fix, so that here too one path
// stands for one row.
QList<SettingsTable> singleKeyTables()
{
    return {
        {"panel", QStringLiteral("Panel_Details"), QStringLiteral("Panel"), PanelDetails_Table_Open,
         PanelDetails_Record_Add, PanelDetails_Record_Update, PanelDetails_Record_Get,
         QStringLiteral("Could not create panel details record.")},
        {"sound", QStringLiteral("Sound_Details"), QStringLiteral("Sound"), SoundDetails_Table_Open,
         SoundDetails_Record_Add, SoundDetails_Record_Update, SoundDetails_Record_Get,
         QStringLiteral("Could not create sound details record.")},
        {"aircraft", QStringLiteral("Aircraft_Details"), QStringLiteral("Aircraft"), AircraftDetails_Table_Open,
         [](const CDbRecordsetPtr &rs, const QString &p, bool s, const QDateTime &d, qint32 z, const QStringList &c) {
             // The section must be the same in all three lambdas; otherwise update and get would
             // look for a row that add never wrote.
             return AircraftDetails_Record_Add(rs, p, QStringLiteral("fltsim.0"), s, d, z, c);
         },
         [](const CDbRecordsetPtr &rs, const QString &p, bool s, const QDateTime &d, qint32 z, const QStringList &c) {
             return AircraftDetails_Record_Update(rs, p, QStringLiteral("fltsim.0"), s, d, z, c);
         },
         [](const CDbRecordsetPtr &rs, const QString &p, bool &s, QDateTime &d, qint32 &z, QStringList &c) {
             return AircraftDetails_Record_Get(rs, p, QStringLiteral("fltsim.0"), s, d, z, c);
         },
         QStringLiteral("Could not create aircraft details record.")},
    };
}

// Adds nothing to the base fixture; the separate type gives these tests their own suite name.
class ConfigFileRecords : public AddonFilesTest
{
};

TEST_F(ConfigFileRecords, SaveUpdatesOrAddsOneRowPerFileWhateverTheLetterCase)
{
    const QString path = sim(QStringLiteral("SimObjects\\Airplanes\\A\\sound\\Sound.cfg"));
    // The 450 milliseconds are there to be lost: the read below must return 7:08:09 exactly.
    const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9, 450));
    for (const SettingsTable &t : singleKeyTables()) {
        SCOPED_TRACE(t.name);
        CDbRecordsetPtr rs;
        ASSERT_TRUE(t.open(db, rs));

        // An update must not insert. It returns false on the empty table and the row count stays
        // at 0.
        EXPECT_FALSE(t.update(rs, path, true, when, 1234, {})) << "no row yet";
        EXPECT_EQ(rowCount(t.table), 0);
        // Three of the ten free texts are given, one padded and one null, to exercise trimming and
        // filling up.
        ASSERT_TRUE(t.add(rs, path, true, when, 1234, {QStringLiteral("  spare "), QString(), QStringLiteral("x")}));
        // The stored key is lower case, has [fs] in place of the simulator root, and ends in a
        // backslash even though it names a file.
        EXPECT_EQ(column(t.table, t.keyField),
                  QStringList{QStringLiteral("[fs]\\simobjects\\airplanes\\a\\sound\\sound.cfg\\")});

        bool suppress = false;
        QDateTime stored;
        qint32 size = 0;
        QStringList custom;
        // The upper-case path finds the row because the lookup reduces it to the same lower-case
        // key.
        ASSERT_TRUE(t.get(rs, path.toUpper(), suppress, stored, size, custom));
        EXPECT_TRUE(suppress);
        EXPECT_EQ(stored, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))) << "kept at whole seconds";
        EXPECT_EQ(size, 1234);
        // The read returns ten texts however many were saved, so index 9 exists and is empty
        // although only indexes 0 to 2 were passed.
        ASSERT_EQ(custom.size(), 10);
        EXPECT_EQ(custom.at(0), QStringLiteral("spare"));
        EXPECT_EQ(custom.at(2), QStringLiteral("x"));
        EXPECT_TRUE(custom.at(9).isEmpty());

        // A third spelling of the path must hit the same row: the count stays at 1 while the size
        // goes from 1234 to 99.
        ASSERT_TRUE(t.update(rs, path.toLower(), false, when, 99, {}));
        EXPECT_EQ(rowCount(t.table), 1);
        ASSERT_TRUE(t.get(rs, path, suppress, stored, size, custom));
        EXPECT_FALSE(suppress);
        EXPECT_EQ(size, 99);
    }
    // The refused update counts here too: a row that is not found is reported by the return value
    // alone, without a message box.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ConfigFileRecords, KeysOfPathsOutsideTheKnownFolders)
{
    // With no known folder to replace, the drive and folders stay; the path is only lower-cased
    // and given its closing backslash.
    EXPECT_EQ(ConfigFile_Key(QStringLiteral("D:\\Other\\Panel.CFG")), QStringLiteral("d:\\other\\panel.cfg\\"));
    EXPECT_EQ(ConfigFile_Key(Path_ProgramFolder_Get() + QStringLiteral("Originals\\Sound.cfg")),
              QStringLiteral("[tv]\\originals\\sound.cfg\\"));
    // A section key is trimmed and lower-cased but, unlike a file key, gets no backslash.
    EXPECT_EQ(ConfigFile_SectionKey(QStringLiteral("  FLTSIM.3 ")), QStringLiteral("fltsim.3"));
}

TEST_F(ConfigFileRecords, MissingRowLeavesOutValuesAndEmptyFieldsReadAsZero)
{
    const QString path = sim(QStringLiteral("SimObjects\\Airplanes\\A\\panel\\panel.cfg"));
    for (const SettingsTable &t : singleKeyTables()) {
        SCOPED_TRACE(t.name);
        CDbRecordsetPtr rs;
        ASSERT_TRUE(t.open(db, rs));
        // These start values differ from what an empty row yields (false, zero date, 0), so the
        // checks can tell an untouched variable from one that was reset.
        bool suppress = true;
        QDateTime stored = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        qint32 size = 5;
        QStringList custom{QStringLiteral("kept")};
        EXPECT_FALSE(t.get(rs, path, suppress, stored, size, custom));
        EXPECT_TRUE(suppress);
        EXPECT_EQ(size, 5);
        EXPECT_EQ(custom, QStringList{QStringLiteral("kept")});

        // A row with its flag, date and size never written (its free texts set).
        ASSERT_TRUE(t.add(rs, path, false, QDateTime(), 0, {}));
        // A second recordset on the same table reaches the field directly, because the record
        // functions take a plain bool and could not store a null.
        CDbRecordsetPtr raw = table(t.table, dbOpenDynaset);
        raw->MoveFirst();
        // Edit has to come before SetField, and the change reaches the table only with Update.
        raw->Edit();
        raw->SetField(QStringLiteral("SuppressCfgFileSize"), QVariant());
        raw->Update();
        ASSERT_TRUE(t.get(rs, path, suppress, stored, size, custom));
        EXPECT_FALSE(suppress);
        EXPECT_TRUE(Date_IsZero(stored));
        EXPECT_EQ(size, 0);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ConfigFileRecords, AircraftRowsAreKeyedByFileAndTrimmedLowerCaseSection)
{
    // One file serves both aircraft rows, so only the section tells them apart.
    const QString cfg = sim(QStringLiteral("SimObjects\\Airplanes\\A\\Aircraft.cfg"));
    CDbRecordsetPtr rs;
    ASSERT_TRUE(AircraftDetails_Table_Open(db, rs));
    ASSERT_TRUE(AircraftDetails_Record_Add(rs, cfg, QStringLiteral(" FLTSIM.0 "), true, QDateTime(), 10));
    ASSERT_TRUE(AircraftDetails_Record_Add(rs, cfg, QStringLiteral("fltsim.1"), false, QDateTime(), 11));
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(column(QStringLiteral("Aircraft_Details"), QStringLiteral("Section")),
              (QStringList{QStringLiteral("fltsim.0"), QStringLiteral("fltsim.1")}));

    bool suppress = false;
    QDateTime when;
    qint32 size = 0;
    QStringList custom;
    // The section is found as the add stored it: trimmed, any case.
    ASSERT_TRUE(AircraftDetails_Record_Get(rs, cfg, QStringLiteral("  FltSim.0 "), suppress, when, size, custom));
    EXPECT_TRUE(suppress);
    EXPECT_EQ(size, 10);
    // The file matches but the section does not, and both must match for a row to be found.
    EXPECT_FALSE(AircraftDetails_Record_Get(rs, cfg, QStringLiteral("fltsim.2"), suppress, when, size, custom));

    EXPECT_FALSE(AircraftDetails_Record_Delete(rs, cfg, QStringLiteral("fltsim.2")));
    // The delete normalises path and section as the add does, so this removes fltsim.1 and leaves
    // one of the two rows.
    EXPECT_TRUE(AircraftDetails_Record_Delete(rs, cfg.toUpper(), QStringLiteral(" FLTSIM.1")));
    EXPECT_EQ(rowCount(QStringLiteral("Aircraft_Details")), 1);

    CDbRecordsetPtr panels;
    ASSERT_TRUE(PanelDetails_Table_Open(db, panels));
    const QString panel = sim(QStringLiteral("SimObjects\\Airplanes\\A\\panel\\panel.cfg"));
    ASSERT_TRUE(PanelDetails_Record_Add(panels, panel, true, QDateTime(), 1));
    // One extra character must prevent a match; the key is compared whole, not as a prefix.
    EXPECT_FALSE(PanelDetails_Record_Delete(panels, panel + QStringLiteral("x")));
    EXPECT_TRUE(PanelDetails_Record_Delete(panels, panel.toUpper()));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ConfigFileRecords, FailuresShowTheTablesOwnSentence)
{
    // The same path works for all three tables, since the file name is not checked against the
    // kind of table.
    const QString path = sim(QStringLiteral("x\\Aircraft.cfg"));
    for (const SettingsTable &t : singleKeyTables()) {
        SCOPED_TRACE(t.name);
        CDbRecordsetPtr rs;
        ASSERT_TRUE(t.open(db, rs));
        ASSERT_TRUE(t.add(rs, path, false, QDateTime(), 0, {}));
        // Each pass needs an empty box list, or the count of 2 below would include boxes from the
        // previous table.
        boxes.clear();
        // The answer is planned before the call because the boxes appear while the add is running.
        boxes.plan(vbCancel);
        EXPECT_FALSE(t.add(rs, path, true, QDateTime(), 0, {})) << "a second row for the file is refused";
        // Two boxes appear for one failure, and the table's own sentence is the last.
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(boxes.last().prompt, t.addError);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Addon Database Error"));
        EXPECT_EQ(boxes.last().icon, vbCritical);
        EXPECT_EQ(rowCount(t.table), 1);
    }
}

// A null free text makes the whole read fail, whereas the null field in the missing-row test reads
// as false or zero.
TEST_F(ConfigFileRecords, AFreeTextWithoutValueFailsTheRead)
{
    const QString cfg = sim(QStringLiteral("A\\Aircraft.cfg"));
    CDbRecordsetPtr aircraft, panels;
    ASSERT_TRUE(AircraftDetails_Table_Open(db, aircraft));
    ASSERT_TRUE(PanelDetails_Table_Open(db, panels));
    ASSERT_TRUE(AircraftDetails_Record_Add(aircraft, cfg, QStringLiteral("fltsim.0"), true, QDateTime(), 1));
    ASSERT_TRUE(PanelDetails_Record_Add(panels, cfg, true, QDateTime(), 1));
    for (const QString &name : {QStringLiteral("Aircraft_Details"), QStringLiteral("Panel_Details")}) {
        CDbRecordsetPtr raw = table(name, dbOpenDynaset);
        raw->MoveFirst();
        raw->Edit();
        raw->SetField(QStringLiteral("Custom7"), QVariant());
        raw->Update();
    }

    bool suppress = false;
    QDateTime when;
    qint32 size = 0;
    QStringList custom;
    // The answers are used in order: two for the aircraft read, the third for the panel read.
    boxes.plan({vbCancel, vbOK, vbCancel});
    EXPECT_FALSE(AircraftDetails_Record_Get(aircraft, cfg, QStringLiteral("fltsim.0"), suppress, when, size, custom));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Could not read aircraft details table record."));
    // The row holds true, so a suppress still false shows that the failed read did not hand over
    // the flag.
    EXPECT_FALSE(suppress) << "out values untouched";

    EXPECT_FALSE(PanelDetails_Record_Get(panels, cfg, suppress, when, size, custom));
    // The boxes are not cleared in between, so 3 means the two from the aircraft read plus a
    // single one here.
    EXPECT_EQ(boxes.count(), 3) << "the panel read has no sentence of its own";
}

} // namespace

} // namespace tarvo_test_ConfigFileRecords
