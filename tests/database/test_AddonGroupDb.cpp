// Whole add-ons: saving a group with its files, loading it back, and the
// add-on's own folders.
#include "test_AddonFilesSupport.h"

#include "database/modAddonGroupDb.h"
#include "database/modAddonPictures.h"

namespace tarvo_test_AddonGroupDb {

namespace {

class AddonGroupDb : public AddonFilesTest
{
protected:
    // An add-on of several kinds of files, as the installer hands it over:
    // items keyed 1, 2, 3... and no rows yet.
    std::shared_ptr<CAddon_ItemGroup> newAddon(qint32 addonKey)
    {
        auto g = std::make_shared<CAddon_ItemGroup>();
        CDbRecordsetPtr rs = table(QStringLiteral("Addon_Master"));
        EXPECT_TRUE(AddonItemGroup_MasterRecord_Read(rs, addonKey, *g, false));

        const QString jet = sim(QStringLiteral("SimObjects\\Airplanes\\Jet Ä\\"));
        const QString area = sim(QStringLiteral("Addon Scenery\\Area\\scenery\\"));
        auto cfg = makeItem(QStringLiteral("Aircraft.cfg"), jet);
        auto pic = makeItem(QStringLiteral("thumbnail.jpg"), jet + QStringLiteral("texture\\"));
        auto bgl1 = makeItem(QStringLiteral("Area.bgl"), area);
        bgl1->sScenery_Title = QStringLiteral("My Area");
        bgl1->sScenery_Path = QStringLiteral("Addon Scenery\\Area");
        bgl1->intScenery_Area = 101;
        bgl1->intSceneryLayer = 101;
        bgl1->boolScenery_Activate = true;
        bgl1->colScenery_Parameters =
            std::make_shared<QStringList>(QStringList{QStringLiteral("Required=FALSE"), QStringLiteral("Exclude=x")});
        auto bgl2 = makeItem(QStringLiteral("Area2.bgl"), area);
        bgl2->sScenery_Title = QStringLiteral("Second");
        bgl2->sScenery_Path = QStringLiteral("Addon Scenery\\Area");
        auto doc = makeItem(QStringLiteral("Read Me.txt"), sim(QStringLiteral("Docs\\")));
        for (const auto &item : {cfg, pic, bgl1, bgl2, doc}) {
            qint32 key = 0;
            g->Add(item, false, key);
        }
        return g;
    }
};

TEST_F(AddonGroupDb, SavedGroupLoadsBackEqualAndSavingAgainAddsNothing)
{
    const qint32 addon = addAddon(QStringLiteral("Mixed Add-on"));
    auto saved = newAddon(addon);
    ASSERT_TRUE(AddonItemGroup_Database_Save(*saved));
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details")), 5);
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details_SceneryLibrary")), 2);

    // The items now carry their file keys and are stored under them, in order.
    QStringList names;
    for (const auto &e : saved->colAddonItems) {
        EXPECT_EQ(e.key, QString::number(e.item->lngKey));
        names << e.item->sName;
    }
    EXPECT_EQ(names.first(), QStringLiteral("Aircraft.cfg"));
    EXPECT_EQ(names.last(), QStringLiteral("Read Me.txt"));

    // A picture row for one of the files.
    const qint32 picKey = saved->colAddonItems.At(1)->lngKey;
    CDbRecordsetPtr pictures;
    ASSERT_TRUE(AddonDetailsPicture_Table_Open(db, pictures));
    ASSERT_TRUE(AddonDetailsPicture_Record_Add(pictures, addon, picKey, 3, true));
    pictures.reset();

    saved->colAddonItems.At(4)->sName_Installation = QStringLiteral("README.txt");
    ASSERT_TRUE(AddonItemGroup_Database_Save(*saved));
    ASSERT_TRUE(AddonItemGroup_Database_Save(*saved));
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details")), 5) << "saving again rewrites the rows";
    EXPECT_EQ(rowCount(QStringLiteral("Addon_Details_SceneryLibrary")), 2);

    std::shared_ptr<CAddon_ItemGroup> loaded;
    QString cabinetFolder, cabinetArchive, addonsFolder;
    ASSERT_TRUE(AddonItemGroup_Database_Load(addon, loaded, cabinetFolder, cabinetArchive, addonsFolder));
    EXPECT_EQ(loaded->lngKey, addon);
    EXPECT_EQ(loaded->sGroupName, QStringLiteral("Mixed Add-on"));
    ASSERT_EQ(loaded->colAddonItems.Count(), saved->colAddonItems.Count());
    for (int i = 0; i < saved->colAddonItems.Count(); ++i) {
        const auto &s = saved->colAddonItems.At(i);
        const auto &l = loaded->colAddonItems.At(i);
        SCOPED_TRACE(s->sName.toStdString());
        EXPECT_EQ(loaded->colAddonItems.KeyAt(i), saved->colAddonItems.KeyAt(i));
        EXPECT_EQ(l->lngKey, s->lngKey);
        // The load names the file by its installed name.
        EXPECT_EQ(l->sName, s->sName_Installation);
        EXPECT_EQ(l->sName_Installation, s->sName_Installation);
        EXPECT_EQ(l->sName_PreferredInstallation, s->sName_PreferredInstallation);
        EXPECT_EQ(l->sFolder_Installation, s->sFolder_Installation);
        EXPECT_EQ(l->sFolder_Current, s->sFolder_Installation);
        EXPECT_EQ(l->sFolder_PreferredInstallation, s->sFolder_PreferredInstallation);
        EXPECT_FALSE(l->boolProcess);
        if (s->enumAddonFileType() == 17) {
            EXPECT_EQ(l->sScenery_Title, s->sScenery_Title);
            EXPECT_EQ(l->sScenery_Path, s->sScenery_Path);
            EXPECT_EQ(l->intScenery_Area, s->intScenery_Area);
            EXPECT_EQ(l->intSceneryLayer, s->intSceneryLayer);
            EXPECT_EQ(l->boolScenery_Activate, s->boolScenery_Activate);
            const QStringList expected = s->colScenery_Parameters ? *s->colScenery_Parameters : QStringList();
            ASSERT_TRUE(l->colScenery_Parameters);
            EXPECT_EQ(*l->colScenery_Parameters, expected);
        }
    }
    EXPECT_EQ(cabinetFolder, CabinetFolder + QStringLiteral("Mixed Add-on - %1\\").arg(addon));
    EXPECT_EQ(cabinetArchive, cabinetFolder + QStringLiteral("Mixed Add-on - %1.zip").arg(addon));
    EXPECT_EQ(addonsFolder, AddonsFolder + QStringLiteral("Mixed Add-on - %1\\").arg(addon));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AddonGroupDb, LoadOfAMissingAddonGivesAnEmptyGroupAndNoPaths)
{
    std::shared_ptr<CAddon_ItemGroup> loaded;
    QString cabinetFolder = QStringLiteral("kept"), cabinetArchive, addonsFolder;
    EXPECT_FALSE(AddonItemGroup_Database_Load(999, loaded, cabinetFolder, cabinetArchive, addonsFolder));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->lngKey, 999);
    EXPECT_TRUE(loaded->colAddonItems.IsEmpty());
    EXPECT_EQ(cabinetFolder, QStringLiteral("kept"));

    const qint32 empty = addAddon(QStringLiteral("Nothing Yet"));
    EXPECT_TRUE(AddonItemGroup_Database_Load(empty, loaded, cabinetFolder, cabinetArchive, addonsFolder));
    EXPECT_TRUE(loaded->colAddonItems.IsEmpty());
    EXPECT_EQ(cabinetFolder, CabinetFolder + QStringLiteral("Nothing Yet - %1\\").arg(empty));
}

TEST_F(AddonGroupDb, SceneryFileWithoutLibraryRowIsStillLoaded)
{
    const qint32 addon = addAddon(QStringLiteral("Area"));
    CDbRecordsetPtr rs = table(QStringLiteral("Addon_Details"));
    rs->AddNew();
    rs->SetField(QStringLiteral("Addon_Master_Key"), addon);
    for (const char *f : {"Filename", "Installed_To_FileName", "Preferred_Install_To_Filename"})
        rs->SetField(QLatin1String(f), QStringLiteral(" lonely.bgl "));
    rs->SetField(QStringLiteral("Installed_To_Location"), QStringLiteral("[FS]\\Addon Scenery\\X\\"));
    rs->SetField(QStringLiteral("Preferred_Install_To_Location"), QStringLiteral("[fs]\\Addon Scenery\\X\\"));
    rs->Update();
    rs.reset();

    std::shared_ptr<CAddon_ItemGroup> loaded;
    QString f1, f2, f3;
    ASSERT_TRUE(AddonItemGroup_Database_Load(addon, loaded, f1, f2, f3));
    ASSERT_EQ(loaded->colAddonItems.Count(), 1);
    const auto item = loaded->colAddonItems.At(0);
    EXPECT_EQ(item->sName, QStringLiteral("lonely.bgl"));
    EXPECT_EQ(item->sFolder_Installation, sim(QStringLiteral("Addon Scenery\\X\\")));
    EXPECT_EQ(item->sFolder_PreferredInstallation, sim(QStringLiteral("Addon Scenery\\X\\")));
    EXPECT_FALSE(item->boolScenery_Activate);
    EXPECT_TRUE(item->sScenery_Title.isEmpty());
}

TEST_F(AddonGroupDb, AddonFoldersStayShortAndInsideTheirParents)
{
    QString cabinetFolder, cabinetArchive, addonsFolder;
    AddonAndCabinetFolders_Get(QStringLiteral("..\\..\\Evil: \"one\"?"), 7, cabinetFolder, cabinetArchive,
                               addonsFolder);
    EXPECT_EQ(addonsFolder, AddonsFolder + QStringLiteral("Evil one - 7\\"));
    EXPECT_EQ(cabinetArchive, cabinetFolder + QStringLiteral("Evil one - 7.zip"));

    AddonAndCabinetFolders_Get(QString(400, QLatin1Char('n')), 12345, cabinetFolder, cabinetArchive, addonsFolder);
    EXPECT_LE(cabinetArchive.size(), 259);
    EXPECT_LE(addonsFolder.size(), 259);
    EXPECT_TRUE(cabinetArchive.endsWith(QStringLiteral("n - 12345.zip")));
    EXPECT_TRUE(cabinetFolder.startsWith(CabinetFolder));
}

// No add-on gets a hidden folder (a leading "."), and a name the file system
// would change (trailing dots and blanks) is not used either.
TEST_F(AddonGroupDb, AddonFolderNamesDropLeadingDotsAndTrailingDotsAndBlanks)
{
    const struct
    {
        const char *name;
        const char *entry;
    } cases[] = {
        {"Plain Name", "Plain Name - 3"},
        {".Hidden", "Hidden - 3"},
        {"...Dots.", "Dots - 3"},
        {" . .Mixed . ", "Mixed - 3"},
        {"Middle.Dots..Kept", "Middle.Dots..Kept - 3"},
        {"....", " - 3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString cabinetFolder, cabinetArchive, addonsFolder;
        AddonAndCabinetFolders_Get(QString::fromUtf8(c.name), 3, cabinetFolder, cabinetArchive, addonsFolder);
        const QString entry = QString::fromUtf8(c.entry);
        EXPECT_EQ(addonsFolder, AddonsFolder + entry + QStringLiteral("\\"));
        EXPECT_EQ(cabinetFolder, CabinetFolder + entry + QStringLiteral("\\"));
        EXPECT_EQ(cabinetArchive, cabinetFolder + entry + QStringLiteral(".zip"));
    }
}

// An add-on installed while its folders kept the leading dots still finds
// them; once a folder of the new name exists, that one is used.
TEST_F(AddonGroupDb, FoldersMadeWithLeadingDotsAreStillFound)
{
    for (const QString &parent : {CabinetFolder, AddonsFolder}) {
        SCOPED_TRACE(parent.toStdString());
        const QString oldFolder = parent + QStringLiteral(".Old Add-on - 8\\");
        ASSERT_TRUE(WinePrefixFixture::makeFolder(oldFolder));
        QString cabinetFolder, cabinetArchive, addonsFolder;
        AddonAndCabinetFolders_Get(QStringLiteral(".Old Add-on"), 8, cabinetFolder, cabinetArchive, addonsFolder);
        EXPECT_EQ(cabinetFolder, CabinetFolder + QStringLiteral(".Old Add-on - 8\\"));
        EXPECT_EQ(cabinetArchive, cabinetFolder + QStringLiteral(".Old Add-on - 8.zip"));
        EXPECT_EQ(addonsFolder, AddonsFolder + QStringLiteral(".Old Add-on - 8\\"));

        ASSERT_TRUE(WinePrefixFixture::makeFolder(parent + QStringLiteral("Old Add-on - 8\\")));
        AddonAndCabinetFolders_Get(QStringLiteral(".Old Add-on"), 8, cabinetFolder, cabinetArchive, addonsFolder);
        EXPECT_EQ(addonsFolder, AddonsFolder + QStringLiteral("Old Add-on - 8\\"));
        ASSERT_TRUE(QDir(WinePrefixFixture::hostPath(oldFolder)).removeRecursively());
        ASSERT_TRUE(QDir(WinePrefixFixture::hostPath(parent + QStringLiteral("Old Add-on - 8\\"))).removeRecursively());
    }
}

TEST(AddonGroupRekey, ItemsFollowTheirKeysInOrderUnlessTwoWouldClash)
{
    CAddon_ItemGroup g;
    QList<std::shared_ptr<CAddon_Item>> items;
    for (int i = 0; i < 3; ++i) {
        items << std::make_shared<CAddon_Item>();
        qint32 key = 0;
        g.Add(items.last(), false, key);
    }
    items[0]->lngKey = 40;
    items[2]->lngKey = 7;
    AddonItemGroup_Items_Rekey(g);
    EXPECT_EQ(g.colAddonItems.KeyAt(0), QStringLiteral("40"));
    EXPECT_EQ(g.colAddonItems.KeyAt(1), QStringLiteral("2"));
    EXPECT_EQ(g.colAddonItems.KeyAt(2), QStringLiteral("7"));
    EXPECT_EQ(g.GetCAddon_ItemGivenKey(7), items[2]);

    items[1]->lngKey = 7;
    AddonItemGroup_Items_Rekey(g);
    EXPECT_EQ(g.colAddonItems.KeyAt(1), QStringLiteral("2")) << "a clash leaves the keys as they were";
    EXPECT_EQ(g.GetCAddon_ItemGivenKey(7), items[2]);
}

} // namespace

} // namespace tarvo_test_AddonGroupDb
