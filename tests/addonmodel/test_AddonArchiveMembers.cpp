// The add-on model's members that reach the archive layer: a file made
// available on disk from its archive, its listing entry, and a File Cabinet
// add-on's archive object.

#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFolders.h"
#include "archives/CZIP.h"
#include "fixtures/WinePrefixFixture.h"
#include "fixtures/ZipFixture.h"
#include "startup/modGlobals_App.h"
#include "support/ScriptedMsgBox.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace tarvo_test_AddonArchiveMembers {

namespace {

class AddonArchiveTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        ASSERT_TRUE(WinePrefixFixture::makeFolder(TempFolder_GFO));
        archive = QStringLiteral("C:\\Downloads\\addon.zip");
        ASSERT_TRUE(Zip_Write(WinePrefixFixture::hostPath(archive),
                              {ZipSpec::file("Docs/readme.txt", "read me"), ZipSpec::file("Gauges/alt.gau", "gauge")}));
        zip.boolErrorMessages_Show = false;
        zip.sZIPFile(archive);
        zip.GetItems();
        ASSERT_EQ(zip.colZIPContents.size(), 1);
    }

    // An add-on file taken from entry key of the archive's own listing.
    static CAddon_Item FromEntry(const QString &name, qint32 key)
    {
        CAddon_Item item;
        item.sName = name;
        item.sName_Installation = name;
        item.lngKey_AssociatedZip = 1;
        item.lngKey_AssociatedItem = key;
        return item;
    }

    QString archive;
    CZIP zip;
    ScriptedMsgBox boxes;
};

} // namespace

TEST_F(AddonArchiveTest, SmartUnzipExtractsTheFileFromItsArchive)
{
    CAddon_Item gauge = FromEntry(QStringLiteral("alt.gau"), 1);
    QString folder;
    ASSERT_TRUE(gauge.SmartUnzip(folder, nullptr, &zip));
    EXPECT_TRUE(folder.startsWith(TempFolder_GFO + QStringLiteral("OPN"), Qt::CaseInsensitive));
    EXPECT_EQ(WinePrefixFixture::readFile(folder + QStringLiteral("alt.gau")), QByteArray("gauge"));
    EXPECT_TRUE(gauge.msErrorMessage.isEmpty());

    // A second call extracts again into a new folder (only the plan's
    // extraction is remembered for reuse).
    QString again;
    ASSERT_TRUE(gauge.SmartUnzip(again, nullptr, &zip));
    EXPECT_NE(again, folder);

    // An object without an archive answers the current folder.
    CZIP none;
    gauge.sFolder_Current = QStringLiteral("C:\\Here\\");
    ASSERT_TRUE(gauge.SmartUnzip(folder, nullptr, &none));
    EXPECT_EQ(folder, QStringLiteral("C:\\Here\\"));

    // An entry the archive lacks, or no temporary folder: failures with a text.
    CAddon_Item lost = FromEntry(QStringLiteral("lost.txt"), 9);
    EXPECT_FALSE(lost.SmartUnzip(folder, nullptr, &zip));
    EXPECT_FALSE(lost.msErrorMessage.isEmpty());
    const QString general = TempFolder_GFO;
    TempFolder_GFO = QStringLiteral("C:\\No Such Folder\\");
    EXPECT_FALSE(gauge.SmartUnzip(folder, nullptr, &zip));
    EXPECT_FALSE(gauge.msErrorMessage.isEmpty());
    TempFolder_GFO = general;
}

TEST_F(AddonArchiveTest, TheListingEntryOfAFile)
{
    const CAddon_Item readme = FromEntry(QStringLiteral("readme.txt"), 0);
    const std::shared_ptr<CZIPFileItem> entry = readme.GetAssociatedZipFileItemDetails(&zip);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->sPath, QStringLiteral("Docs\\"));
    EXPECT_EQ(entry->sFilename, QStringLiteral("readme.txt"));

    EXPECT_EQ(readme.GetAssociatedZipFileItemDetails(nullptr), nullptr);
    CAddon_Item fromFolder = readme;
    fromFolder.lngKey_AssociatedZip = 0;
    EXPECT_EQ(fromFolder.GetAssociatedZipFileItemDetails(&zip), nullptr);
    EXPECT_EQ(FromEntry(QStringLiteral("x"), 5).GetAssociatedZipFileItemDetails(&zip), nullptr);
    CZIP unlisted;
    EXPECT_EQ(readme.GetAssociatedZipFileItemDetails(&unlisted), nullptr);
}

TEST_F(AddonArchiveTest, AFileCabinetAddonGetsItsArchiveObject)
{
    CAddon_ItemGroup group;
    group.sGroupName = QStringLiteral("Cub \"Tundra\"");
    group.lngKey = 42;
    group.enumAddonInstallationCategory = 2;
    auto add = [&group](const QString &name, const QString &folder) {
        auto item = std::make_shared<CAddon_Item>();
        item->sName = name;
        item->sName_Installation = name;
        item->sFolder_PreferredInstallation = folder;
        qint32 key = 0;
        group.Add(item, false, key);
        return item;
    };
    const auto cfg = add(QStringLiteral("aircraft.cfg"), QStringLiteral("simobjects\\airplanes\\cub\\"));
    const auto notes = add(QStringLiteral("notes.txt"), QStringLiteral("docs\\"));
    const auto absent = add(QStringLiteral("absent.bmp"), QStringLiteral("texture\\"));

    // No cabinet archive yet: nothing.
    EXPECT_EQ(group.Addon_ConfigureZipClass(true), nullptr);

    QString cabinetFolder, cabinetArchive, addonsFolder;
    AddonAndCabinetFolders_Get(group.sGroupName, group.lngKey, cabinetFolder, cabinetArchive, addonsFolder);
    ASSERT_TRUE(Zip_Write(WinePrefixFixture::hostPath(cabinetArchive),
                          {ZipSpec::file("SimObjects/Airplanes/Cub/Aircraft.cfg", "[fltsim.0]"),
                           ZipSpec::file("Other/Notes.TXT", "notes")}));

    const std::shared_ptr<CZIP> cabinet = group.Addon_ConfigureZipClass(true);
    ASSERT_TRUE(cabinet);
    EXPECT_EQ(cabinet->sZIPFile(), cabinetArchive);
    EXPECT_FALSE(cabinet->boolExtract_ConfirmOverwrite);
    EXPECT_TRUE(cabinet->boolErrorMessages_Show);
    ASSERT_EQ(cabinet->colZIPContents.size(), 1);
    // Matched by name and installation folder, else by name alone.
    EXPECT_EQ(cfg->lngKey_AssociatedZip, 1);
    EXPECT_EQ(cfg->lngKey_AssociatedItem, 0);
    EXPECT_EQ(cfg->sZIPFolderEntry, QStringLiteral("SimObjects\\Airplanes\\Cub\\"));
    EXPECT_EQ(notes->lngKey_AssociatedItem, 1);
    EXPECT_EQ(notes->sZIPFolderEntry, QStringLiteral("Other\\"));
    EXPECT_EQ(absent->lngKey_AssociatedZip, 0);

    // Its files can then be made available from it.
    ASSERT_TRUE(WinePrefixFixture::makeFolder(TempFolder_GFO));
    QString folder;
    ASSERT_TRUE(notes->SmartUnzip(folder, nullptr, cabinet.get()));
    EXPECT_EQ(WinePrefixFixture::readFile(folder + QStringLiteral("Notes.TXT")), QByteArray("notes"));

    // Without listing, the object comes unlisted; an installed add-on has none.
    const std::shared_ptr<CZIP> unlisted = group.Addon_ConfigureZipClass(false);
    ASSERT_TRUE(unlisted);
    EXPECT_TRUE(unlisted->colZIPContents.isEmpty());
    group.enumAddonInstallationCategory = 1;
    EXPECT_EQ(group.Addon_ConfigureZipClass(true), nullptr);

    // A clone shares the group's own archive object; each new group has one.
    EXPECT_TRUE(group.CZIP);
    EXPECT_EQ(group.Clone()->CZIP, group.CZIP);
    EXPECT_NE(CAddon_ItemGroup().CZIP, group.CZIP);
}

// Files of one name in several folders each find the entry of their own
// folder when the File Cabinet archive keeps folders (relative to the
// simulator folder, the whole path without the drive outside it); an
// archive of bare names still maps by name alone.
TEST_F(AddonArchiveTest, FileCabinetEntriesFindTheFileOfTheirOwnFolder)
{
    CAddon_ItemGroup group;
    group.sGroupName = QStringLiteral("C182");
    group.lngKey = 7;
    group.enumAddonInstallationCategory = 2;
    auto add = [&group](const QString &folder) {
        auto item = std::make_shared<CAddon_Item>();
        item->sName = item->sName_Installation = QStringLiteral("Thumbnail.jpg");
        item->sFolder_PreferredInstallation = folder;
        qint32 key = 0;
        group.Add(item, false, key);
        return item;
    };
    ASSERT_FALSE(SimulatorFolder.isEmpty());
    const QString aircraft = SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\C182\\");
    const auto white = add(aircraft + QStringLiteral("Texture\\"));
    const auto blue = add(aircraft + QStringLiteral("Texture.Blue\\"));
    const auto stored = add(QStringLiteral("Z:\\data\\Tarvo\\Addons\\C182\\"));

    QString cabinetFolder, cabinetArchive, addonsFolder;
    AddonAndCabinetFolders_Get(group.sGroupName, group.lngKey, cabinetFolder, cabinetArchive, addonsFolder);
    ASSERT_TRUE(Zip_Write(WinePrefixFixture::hostPath(cabinetArchive),
                          {ZipSpec::file("SimObjects/Airplanes/C182/Texture.Blue/Thumbnail.jpg", "blue"),
                           ZipSpec::file("data/Tarvo/Addons/C182/thumbnail.JPG", "stored"),
                           ZipSpec::file("simobjects/airplanes/c182/texture/thumbnail.jpg", "white")}));
    ASSERT_TRUE(group.Addon_ConfigureZipClass(true));
    for (const auto &item : {white, blue, stored})
        EXPECT_EQ(item->lngKey_AssociatedZip, 1) << item->sFolder_PreferredInstallation.toStdString();
    EXPECT_EQ(blue->lngKey_AssociatedItem, 0);
    EXPECT_EQ(blue->sZIPFolderEntry, QStringLiteral("SimObjects\\Airplanes\\C182\\Texture.Blue\\"));
    EXPECT_EQ(stored->lngKey_AssociatedItem, 1);
    EXPECT_EQ(stored->sZIPFolderEntry, QStringLiteral("data\\Tarvo\\Addons\\C182\\"));
    EXPECT_EQ(white->lngKey_AssociatedItem, 2);
    EXPECT_EQ(white->sZIPFolderEntry, QStringLiteral("simobjects\\airplanes\\c182\\texture\\"));

    for (const auto &item : {white, blue, stored}) {
        item->lngKey_AssociatedZip = item->lngKey_AssociatedItem = 0;
        item->sZIPFolderEntry.clear();
    }
    ASSERT_TRUE(
        Zip_Write(WinePrefixFixture::hostPath(cabinetArchive), {ZipSpec::file("Thumbnail.jpg", "white")}));
    ASSERT_TRUE(group.Addon_ConfigureZipClass(true));
    EXPECT_EQ(white->lngKey_AssociatedZip, 1);
    EXPECT_EQ(white->lngKey_AssociatedItem, 0);
    EXPECT_EQ(blue->lngKey_AssociatedZip, 0);
    EXPECT_EQ(stored->lngKey_AssociatedZip, 0);
}

// In an archive that keeps folders, an entry without one holds the file of
// the simulator folder itself: a file of the same name in a subfolder, even
// one listed first, keeps the entry of its own folder, in either entry order.
TEST_F(AddonArchiveTest, AFileOfTheSimulatorFolderItselfKeepsItsEntryBesideFolderEntries)
{
    ASSERT_FALSE(SimulatorFolder.isEmpty());
    const QByteArray sub("SimObjects/Airplanes/C182/readme.txt");
    for (const bool subFirst : {true, false}) {
        SCOPED_TRACE(subFirst ? "subfolder entry first" : "bare entry first");
        CAddon_ItemGroup group;
        group.sGroupName = QStringLiteral("C182");
        group.lngKey = 7;
        group.enumAddonInstallationCategory = 2;
        auto add = [&group](const QString &folder) {
            auto item = std::make_shared<CAddon_Item>();
            item->sName = item->sName_Installation = QStringLiteral("readme.txt");
            item->sFolder_PreferredInstallation = folder;
            qint32 key = 0;
            group.Add(item, false, key);
            return item;
        };
        const auto inAircraft = add(SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\C182\\"));
        const auto atTop = add(SimulatorFolder);

        QString cabinetFolder, cabinetArchive, addonsFolder;
        AddonAndCabinetFolders_Get(group.sGroupName, group.lngKey, cabinetFolder, cabinetArchive,
                                   addonsFolder);
        const QList<ZipSpec> entries =
            subFirst ? QList<ZipSpec>{ZipSpec::file(sub, "aircraft"), ZipSpec::file("readme.txt", "top")}
                     : QList<ZipSpec>{ZipSpec::file("readme.txt", "top"), ZipSpec::file(sub, "aircraft")};
        ASSERT_TRUE(Zip_Write(WinePrefixFixture::hostPath(cabinetArchive), entries));
        ASSERT_TRUE(group.Addon_ConfigureZipClass(true));
        EXPECT_EQ(inAircraft->lngKey_AssociatedZip, 1);
        EXPECT_EQ(inAircraft->lngKey_AssociatedItem, subFirst ? 0 : 1);
        EXPECT_EQ(inAircraft->sZIPFolderEntry, QStringLiteral("SimObjects\\Airplanes\\C182\\"));
        EXPECT_EQ(atTop->lngKey_AssociatedZip, 1);
        EXPECT_EQ(atTop->lngKey_AssociatedItem, subFirst ? 1 : 0);
        EXPECT_EQ(atTop->sZIPFolderEntry, QString());
    }
}

} // namespace tarvo_test_AddonArchiveMembers
