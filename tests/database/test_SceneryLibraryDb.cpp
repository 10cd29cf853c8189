// Scenery-library rows of scenery files.
#include "test_AddonFilesSupport.h"

#include "database/modSceneryLibraryDb.h"

namespace tarvo_test_SceneryLibraryDb {

namespace {

// Opens the scenery-library table before each test, so the tests share one recordset variable but
// start from their own set-up.
class SceneryLibraryDb : public AddonFilesTest
{
protected:
    CDbRecordsetPtr rs;
    void SetUp() override
    {
        // The base class comes first because the db that the next line opens the table on belongs
        // to it.
        AddonFilesTest::SetUp();
        ASSERT_TRUE(AddonDetailsSceneryLibrary_Table_Open(db, rs));
    }
};

TEST_F(SceneryLibraryDb, ParametersAreStoredAsLinesAndReadBackTrimmed)
{
    // One list goes in, one text is expected in the table, and another list is expected back. The
    // last two differ when lines are blank or padded.
    struct Case
    {
        QStringList written;
        QString stored;
        QStringList read;
    };
    // In the last case the four entries are stored untouched, each followed by a line break.
    // Trimming and dropping blank lines happens only on reading, which leaves "a" and "b".
    const QList<Case> cases{
        {{QStringLiteral("Required=FALSE"), QStringLiteral("Exclude=x")}, QStringLiteral("Required=FALSE\r\nExclude=x\r\n"),
         {QStringLiteral("Required=FALSE"), QStringLiteral("Exclude=x")}},
        {{}, QString(), {}},
        {{QStringLiteral("  a  "), QString(), QStringLiteral(" "), QStringLiteral("b")},
         QStringLiteral("  a  \r\n\r\n \r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
    };
    qint32 fileKey = 1;
    for (const Case &c : cases) {
        ASSERT_TRUE(AddonDetailsSceneryLibrary_Record_Add(rs, 5, fileKey, 3, true, 4, c.written,
                                                          QStringLiteral(" Addon Scenery\\A "), QStringLiteral(" A ")));
        // A second recordset reads the fields directly, as Record_Get would already have trimmed
        // the parameters.
        CDbRecordsetPtr raw = table(QStringLiteral("Addon_Details_SceneryLibrary"));
        // Seek works on the current index, so the index is chosen first.
        raw->SetIndex(QStringLiteral("PrimaryKey"));
        raw->Seek(QStringLiteral("="), 5, fileKey);
        ASSERT_FALSE(raw->NoMatch());
        EXPECT_EQ(raw->Field(QStringLiteral("Parameters")).toString(), c.stored);
        // Unlike the parameters, the path is trimmed when it is written.
        EXPECT_EQ(raw->Field(QStringLiteral("Path")).toString(), QStringLiteral("Addon Scenery\\A"));

        qint16 area = 0, layer = 0;
        bool enabled = false;
        // Filled beforehand to show that reading replaces the list. Otherwise the empty case would
        // come back with "stale" in it.
        QStringList parameters{QStringLiteral("stale")};
        QString path, title;
        ASSERT_TRUE(AddonDetailsSceneryLibrary_Record_Get(rs, 5, fileKey, area, enabled, layer, parameters, path, title));
        EXPECT_EQ(parameters, c.read);
        EXPECT_EQ(area, 3);
        EXPECT_EQ(layer, 4);
        EXPECT_TRUE(enabled);
        EXPECT_EQ(title, QStringLiteral("A"));
        ++fileKey;
    }
    // A lone carriage return ends a line just as a pair does.
    EXPECT_EQ(SceneryParameters_FromText(QStringLiteral(" x \r y \r\n\r\n")),
              (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
}

TEST_F(SceneryLibraryDb, MissingRowClearsAnItemButKeepsGetOutValues)
{
    // Values a successful read would overwrite, so the checks can see that a failed one leaves
    // them.
    qint16 area = 9, layer = 9;
    bool enabled = true;
    QStringList parameters{QStringLiteral("kept")};
    QString path = QStringLiteral("kept"), title;
    EXPECT_FALSE(AddonDetailsSceneryLibrary_Record_Get(rs, 1, 2, area, enabled, layer, parameters, path, title));
    EXPECT_EQ(area, 9);
    EXPECT_EQ(path, QStringLiteral("kept"));

    CAddon_Item item;
    item.boolScenery_Activate = true;
    item.intScenery_Area = 3;
    item.intSceneryLayer = 3;
    item.sScenery_Path = QStringLiteral("p");
    item.sScenery_Title = QStringLiteral("t");
    auto shared = std::make_shared<QStringList>(QStringList{QStringLiteral("shared line")});
    item.colScenery_Parameters = shared;
    // Returns true although there is no such row: a missing row counts as an item without scenery
    // data, not as an error.
    EXPECT_TRUE(AddonItem_SceneryLibraryRecord_Read(rs, 1, 2, item));
    EXPECT_FALSE(item.boolScenery_Activate);
    EXPECT_EQ(item.intScenery_Area, 0);
    EXPECT_EQ(item.intSceneryLayer, 0);
    EXPECT_TRUE(item.sScenery_Path.isEmpty() && item.sScenery_Title.isEmpty());
    ASSERT_TRUE(item.colScenery_Parameters);
    // The item gets a new empty list. Emptying the old one in place would also empty it for every
    // other holder of the pointer.
    EXPECT_TRUE(item.colScenery_Parameters->isEmpty());
    EXPECT_EQ(*shared, QStringList{QStringLiteral("shared line")}) << "a clone sharing the old list keeps it";
}

TEST_F(SceneryLibraryDb, DeleteFindsTheRowOnce)
{
    ASSERT_TRUE(AddonDetailsSceneryLibrary_Record_Add(rs, 1, 2, 0, false, 0, {}, QString(), QString()));
    // The same two numbers in the wrong order must find nothing, which proves that each key is
    // matched with its own field.
    EXPECT_FALSE(AddonDetailsSceneryLibrary_Record_Delete(rs, 2, 1));
    EXPECT_TRUE(AddonDetailsSceneryLibrary_Record_Delete(rs, 1, 2));
    EXPECT_FALSE(AddonDetailsSceneryLibrary_Record_Delete(rs, 1, 2));
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details_SceneryLibrary")), 0);
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace

} // namespace tarvo_test_SceneryLibraryDb
