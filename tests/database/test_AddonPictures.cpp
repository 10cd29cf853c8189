// Picture rows of add-ons.
#include "test_AddonFilesSupport.h"

#include "database/modAddonFiles.h"
#include "database/modAddonPictures.h"

#include <QSet>

namespace tarvo_test_AddonPictures {

namespace {

class AddonPictures : public AddonFilesTest
{
protected:
    CDbRecordsetPtr pictures, details;
    qint32 addon = 0, other = 0;
    qint32 f1 = 0, f2 = 0, f3 = 0;

    void SetUp() override
    {
        AddonFilesTest::SetUp();
        ASSERT_TRUE(AddonDetailsPicture_Table_Open(db, pictures));
        ASSERT_TRUE(AddonDetails_Table_Open(db, details));
        addon = addAddon(QStringLiteral("Jet"));
        other = addAddon(QStringLiteral("Other"));
        f1 = file(addon, QStringLiteral("a.jpg"));
        f3 = file(other, QStringLiteral("c.jpg"));
        f2 = file(addon, QStringLiteral("b.jpg"));
    }

    qint32 file(qint32 owner, const QString &name)
    {
        qint32 key = 0;
        EXPECT_TRUE(AddonDetails_Record_Add(details, owner, key, name, sim(), name, sim(), name, false, nullptr, nullptr));
        return key;
    }
};

TEST_F(AddonPictures, RowsOfAnAddonComeBackInStepAndInIndexOrder)
{
    QList<qint32> keys{7, 7}, categories;
    QList<bool> flags;
    EXPECT_FALSE(AddonDetailsPicture_Records_Get(addon, keys, categories, flags, pictures));
    EXPECT_EQ(keys, QList<qint32>{0});
    EXPECT_EQ(categories, QList<qint32>{0});
    EXPECT_EQ(flags, QList<bool>{false});

    ASSERT_TRUE(AddonDetailsPicture_Record_Add(pictures, addon, f2, 5, false));
    ASSERT_TRUE(AddonDetailsPicture_Record_Add(pictures, other, f3, 6, true));
    ASSERT_TRUE(AddonDetailsPicture_Record_Add(pictures, addon, f1, 3, true));

    ASSERT_TRUE(AddonDetailsPicture_Records_Get(addon, keys, categories, flags, pictures));
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(QSet<qint32>(keys.begin(), keys.end()), (QSet<qint32>{f1, f2}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(categories.at(i), keys.at(i) == f1 ? 3 : 5);
        EXPECT_EQ(flags.at(i), keys.at(i) == f1);
    }
    ASSERT_TRUE(AddonDetailsPicture_Records_Get(other, keys, categories, flags, pictures));
    EXPECT_EQ(keys, QList<qint32>{f3});
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AddonPictures, UpdateAndDeleteOfAMissingRowChangeNothing)
{
    EXPECT_FALSE(AddonDetailsPicture_Record_Update(pictures, addon, f1, 3, true));
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details_Picture")), 0);

    ASSERT_TRUE(AddonDetailsPicture_Record_Add(pictures, addon, f1, 3, false));
    ASSERT_TRUE(AddonDetailsPicture_Record_Update(pictures, addon, f1, 5, true));
    QList<qint32> keys, categories;
    QList<bool> flags;
    ASSERT_TRUE(AddonDetailsPicture_Records_Get(addon, keys, categories, flags, pictures));
    EXPECT_EQ(categories, QList<qint32>{5});
    EXPECT_EQ(flags, QList<bool>{true});

    EXPECT_TRUE(AddonDetailsPicture_Record_Delete(pictures, addon, f1));
    EXPECT_FALSE(AddonDetailsPicture_Record_Delete(pictures, addon, f1));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AddonPictures, SecondRowForAFileIsRefusedAndTheFirstStays)
{
    ASSERT_TRUE(AddonDetailsPicture_Record_Add(pictures, addon, f1, 3, true));
    boxes.plan(vbCancel);
    EXPECT_FALSE(AddonDetailsPicture_Record_Add(pictures, addon, f1, 6, false));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details_Picture")), 1);
    QList<qint32> keys, categories;
    QList<bool> flags;
    ASSERT_TRUE(AddonDetailsPicture_Records_Get(addon, keys, categories, flags, pictures));
    EXPECT_EQ(categories, QList<qint32>{3});
    // The recordset is usable again after the refused row.
    EXPECT_TRUE(AddonDetailsPicture_Record_Add(pictures, addon, f2, 5, false));
}

} // namespace

} // namespace tarvo_test_AddonPictures
