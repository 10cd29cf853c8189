/*
 * Covers a single add-on item: how its kind is worked out and kept, the category and mapping
 * answers, cloning, and the folder SmartUnzip reports. Items are filled directly through their
 * public fields. SmartUnzip answers with a remembered extraction folder, a new folder handed to
 * the installation plan, or the item's current folder. FakePlan takes the place of a real plan,
 * and temporary directories supply real files where the answer depends on the disk.
 */
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/IAddonInstallationPlan.h"

#include "common/CFileSystem_Folder.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarvo_test_CAddon_Item {

// menumAddonFileType is 0 until the first enumAddonFileType() call classifies the name and stores
// the result. A later change of sName does not reset it, so code that changes the name has to set
// the kind itself if it should follow.
TEST(CAddon_Item, FileKindIsClassifiedOnceAndAnExplicitSetWins)
{
    CAddon_Item item;
    item.sName = QStringLiteral("readme.xyz");
    EXPECT_EQ(item.menumAddonFileType, 0);
    EXPECT_EQ(item.enumAddonFileType(), 27);
    item.sName = QStringLiteral("readme.txt"); // the cached kind stays
    EXPECT_EQ(item.enumAddonFileType(), 27);
    item.enumAddonFileType(20);
    EXPECT_EQ(item.enumAddonFileType(), 20);
}

TEST(CAddon_Item, AnalyzeTypeWorksFromTheNameAlone)
{
    CAddon_Item item;
    // 0 is also the category of aircraft files, so the result alone does not tell a caller that
    // there was no name to classify.
    EXPECT_EQ(item.AnalyzeType(), 0); // empty name

    item.sName = QStringLiteral("notes.txt");
    item.enumAddonFileType(38); // a stored "Movie" code does not matter
    EXPECT_EQ(item.AnalyzeType(), 7);

    // These are tab categories, not kinds. The two do not run in parallel: "soundai.cfg" gives 5
    // like the textures, while "sound.cfg" gives 4, and many unrelated kinds share 88.
    const struct {
        const char *name;
        qint32 category;
    } cases[] = {
        {"b737.mdl", 0}, {"aircraft.cfg", 0}, {"x.cdp", 0},      {"skin.bmp", 5},    {"b.aaf", 5},
        {"skin.dds", 5}, {"texture.cfg", 5},  {"soundai.cfg", 5}, {"alt.gau", 1},    {"panel.xml", 1},
        {"g.cab", 1},    {"font.ttf", 1},     {"ap.bgl", 2},     {"eng.wav", 4},     {"sound.cfg", 4},
        {"intro.avi", 12}, {"a.flt", 88},     {"a.wx", 88},      {"fire.fx", 88},    {"setup.exe", 88},
        {"medal.rwd", 88}, {"tour.adv", 88},  {"a.vid", 88},     {"read.me", 7},
    };
    for (const auto &c : cases) {
        CAddon_Item probe;
        probe.sName = QString::fromLatin1(c.name);
        EXPECT_EQ(probe.AnalyzeType(), c.category) << c.name;
    }
}

// One object goes from 88 to 1 and back as its panel key changes, so the category has to be worked
// out at each call and must not be kept from an earlier one. A negative key counts as no mapping.
TEST(CAddon_Item, DllIsAPanelFileOnlyWhenMappedToAPanel)
{
    CAddon_Item dll;
    dll.sName = QStringLiteral("gauges.dll");
    EXPECT_EQ(dll.AnalyzeType(), 88);
    dll.lngKey_AssociatedPanel = 2;
    EXPECT_EQ(dll.AnalyzeType(), 1);
    dll.lngKey_AssociatedPanel = -1;
    EXPECT_EQ(dll.AnalyzeType(), 88);
}

TEST(CAddon_Item, MappingTests)
{
    CAddon_Item item;
    item.lngKey_AssociatedAircraftGroup = 1;
    EXPECT_FALSE(item.IsMappedToAircraft()); // the aircraft key is needed too
    item.lngKey_AssociatedAircraft = 1;
    EXPECT_TRUE(item.IsMappedToAircraft());

    // A negative key reads as unmapped here too, so a test for "not 0" would be wrong; the value
    // has to be above 0.
    item.lngKey_AssociatedSceneryGroup = -3;
    EXPECT_FALSE(item.IsMappedToSceneryGroup());
    item.lngKey_AssociatedTextureGroup = 1;
    EXPECT_TRUE(item.IsMappedToTextureGroup());
    EXPECT_FALSE(item.IsMappedToPanel());
}

TEST(CAddon_Item, TallyTypesAndNamesDiffer)
{
    const struct {
        const char *name;
        qint32 wav, img, zip;
    } cases[] = {{"song.WAV", 1, 0, 0}, {"pack.rar", 0, 0, 1}, {"shot.png", 0, 1, 0}, {"readme.txt", 0, 0, 0}};
    for (const auto &c : cases) {
        CAddon_Item item;
        item.sName = QString::fromLatin1(c.name);
        // The counters start at different values above 0 because the method adds to them: a call
        // that overwrote or swapped them would show. "shot.png" leaves 10, 21 and 30.
        qint32 wav = 10, img = 20, zip = 30;
        item.Item_TallyTypes(wav, img, zip);
        EXPECT_EQ(wav, 10 + c.wav) << c.name;
        EXPECT_EQ(img, 20 + c.img) << c.name;
        EXPECT_EQ(zip, 30 + c.zip) << c.name;
    }

    CAddon_Item item;
    item.sName = QStringLiteral("A.BMP");
    item.sName_Installation = QStringLiteral("a.bmp");
    // The comparison ignores letter case, so "A.BMP" installed as "a.bmp" does not count as
    // renamed.
    EXPECT_FALSE(item.Names_Differ());
    item.sName_Installation = QStringLiteral("a_2.bmp");
    EXPECT_TRUE(item.Names_Differ());
}

TEST(CAddon_Item, CloneCopiesValuesAndSharesOnlySceneryParameters)
{
    CAddon_Item source;
    source.sName = QStringLiteral("ap.bgl");
    source.sName_Installation = QStringLiteral("ap.bgl");
    source.sFolder_Installation = QStringLiteral("C:\\FSX\\Addon Scenery\\AP\\scenery\\");
    source.lngKey = 7;
    source.lngKey_AssociatedZip = 1;
    source.lngKey_AssociatedItem = 12;
    source.lngKey_AssociatedSceneryGroup = 3;
    source.intSceneryLayer = 40;
    source.sScenery_Title = QStringLiteral("Airport");
    source.boolProcess = true;
    source.colScenery_Parameters->append(QStringLiteral("Texture_ID=1"));
    source.intXmlGaugeContent = CAddon_Item::XmlContentNoGauge;

    // Cloning reads the kind through the classifying call, which fills in the source's stored kind
    // as a side effect: it goes from 0 to 17, and the clone starts with 17.
    auto clone = source.Clone();
    EXPECT_EQ(source.menumAddonFileType, 17); // the source got classified on the way
    EXPECT_EQ(clone->menumAddonFileType, 17);
    EXPECT_EQ(clone->lngKey, 7);
    EXPECT_EQ(clone->lngKey_AssociatedItem, 12);
    EXPECT_EQ(clone->lngKey_AssociatedSceneryGroup, 3);
    EXPECT_EQ(clone->intSceneryLayer, 40);
    EXPECT_EQ(clone->sFolder_Installation, source.sFolder_Installation);
    EXPECT_TRUE(clone->boolProcess);
    EXPECT_TRUE(clone->IsXmlNoGaugeByContent());

    // Shared on purpose: an element added through one is seen through the other.
    EXPECT_EQ(clone->colScenery_Parameters.get(), source.colScenery_Parameters.get());
    clone->colScenery_Parameters->append(QStringLiteral("Exclude=1"));
    // Two entries: "Texture_ID=1" from the source and "Exclude=1" appended through the clone. Code
    // that wants separate parameters has to give the clone a list of its own.
    EXPECT_EQ(source.colScenery_Parameters->size(), 2);

    // Every other member is the clone's own.
    clone->sName_Installation = QStringLiteral("ap_2.bgl");
    clone->lngKey_AssociatedSceneryGroup = 9;
    clone->boolProcess = false;
    clone->enumAddonFileType(21);
    EXPECT_EQ(source.sName_Installation, QStringLiteral("ap.bgl"));
    EXPECT_EQ(source.lngKey_AssociatedSceneryGroup, 3);
    EXPECT_TRUE(source.boolProcess);
    EXPECT_EQ(source.enumAddonFileType(), 17);
}

TEST(CAddon_Item, SmartUnzipWithoutSourceObjectsAnswersTheCurrentFolder)
{
    CAddon_Item item;
    item.sName = QStringLiteral("readme.txt");
    item.sFolder_Current = QStringLiteral("C:\\Downloads\\Addon\\");
    // The preset text proves that the argument is overwritten even when nothing is extracted.
    QString folder = QStringLiteral("stale");
    EXPECT_TRUE(item.SmartUnzip(folder, nullptr, nullptr));
    EXPECT_EQ(folder, item.sFolder_Current);
}

TEST(CAddon_Item, SmartUnzipReusesAnExtractionWhileTheFileIsThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Items hold folders in the program's backslash form and with a closing backslash, so the host
    // path has to be converted before it is stored in one.
    const QString extracted = ProgramPath_FromHostPath(dir.path()) + QLatin1Char('\\');

    CAddon_Item item;
    item.sName = QStringLiteral("readme.txt");
    item.sName_Installation = QStringLiteral("readme.txt");
    item.sFolder_Current = QStringLiteral("C:\\Downloads\\");
    item.sFolderCurrentlyExtractedTo = extracted;

    // Opened through the host path, while the item knows the same folder by its program path; both
    // have to lead to this one file.
    QFile file(QDir(dir.path()).filePath(QStringLiteral("readme.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file will do, because only its presence is looked at.
    file.close();

    QString folder;
    EXPECT_TRUE(item.SmartUnzip(folder, nullptr, nullptr));
    EXPECT_EQ(folder, extracted);

    // Once the extracted file is gone the remembered folder is dropped.
    ASSERT_TRUE(file.remove());
    EXPECT_TRUE(item.SmartUnzip(folder, nullptr, nullptr));
    EXPECT_EQ(folder, item.sFolder_Current);
    EXPECT_TRUE(item.sFolderCurrentlyExtractedTo.isEmpty());
}

namespace {

// A plan that records what it is asked to extract.
struct FakePlan : IAddonInstallationPlan {
    bool Plan_HasItemGroup() const override { return hasGroup; }
    bool Plan_SourceIsArchive() const override { return archive; }
    // Records the request as name, ">" and target folder, and answers with whatever the test put
    // in succeed. It extracts nothing and leaves the target folder as it came in.
    bool SmartUnzip(CAddon_Item &item, QString &sTargetFolder) override
    {
        asked << item.sName + QLatin1Char('>') + sTargetFolder;
        return succeed;
    }
    // The defaults describe a plan that has an add-on whose source is a plain folder; a test
    // changes single switches from there.
    bool hasGroup = true;
    bool archive = false;
    bool succeed = true;
    QStringList asked;
};

} // namespace

TEST(CAddon_Item, SmartUnzipThroughAPlanExtractsOnlyFromAnArchive)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString saved = TempFolder_GFO;
    // SmartUnzip makes its extraction folders below this global folder, so it is pointed at the
    // temporary directory, which is deleted with its content when dir goes out of scope.
    TempFolder_GFO = ProgramPath_FromHostPath(dir.path()) + QLatin1Char('\\');

    CAddon_Item item;
    item.sName = QStringLiteral("guide.htm");
    item.sFolder_Current = QStringLiteral("C:\\Downloads\\");
    FakePlan plan;
    QString folder;

    // A folder source: the file is where it is.
    EXPECT_TRUE(item.SmartUnzip(folder, &plan, nullptr));
    EXPECT_EQ(folder, item.sFolder_Current);
    EXPECT_TRUE(plan.asked.isEmpty());

    // An archive source: a new "OPN" folder in the general temporary folder.
    plan.archive = true;
    EXPECT_TRUE(item.SmartUnzip(folder, &plan, nullptr));
    ASSERT_EQ(plan.asked.size(), 1);
    EXPECT_TRUE(folder.startsWith(TempFolder_GFO + QStringLiteral("OPN"))) << folder.toStdString();
    EXPECT_EQ(plan.asked.first(), QStringLiteral("guide.htm>") + folder);
    // Looks at the disk through the host path. FakePlan creates nothing, so the folder found here
    // was made by SmartUnzip itself before it called the plan.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).first().startsWith("OPN"));

    plan.succeed = false;
    // The plan's failure is passed on to the caller, who must not use the folder as if the file
    // were in it.
    EXPECT_FALSE(item.SmartUnzip(folder, &plan, nullptr));

    // A plan without an add-on is no source: the current folder.
    plan.hasGroup = false;
    EXPECT_TRUE(item.SmartUnzip(folder, &plan, nullptr));
    EXPECT_EQ(folder, item.sFolder_Current);
    TempFolder_GFO = saved;
}

// lngKey_AssociatedItem is looked up in a folder listing. The entries have the keys 0, 1 and 2, so
// 2 finds the last one and 3 lies just past the end. A key outside the listing and a missing
// listing both give nullptr, which callers have to test for.
TEST(CAddon_Item, AssociatedFolderListingEntry)
{
    CFileSystem_Folder listing;
    for (int i = 0; i < 3; ++i) {
        auto file = std::make_unique<CFileSystem_File>();
        file->lngKey = i;
        file->sName = QStringLiteral("file%1.txt").arg(i);
        // Ownership moves into the listing, so file is empty after this line and the name and key
        // have to be set before it.
        listing.Item_Add(std::move(file));
    }
    CAddon_Item item;
    item.lngKey_AssociatedItem = 2;
    ASSERT_NE(item.GetAssociatedFileItemDetails(&listing), nullptr);
    EXPECT_EQ(item.GetAssociatedFileItemDetails(&listing)->sName, QStringLiteral("file2.txt"));
    EXPECT_EQ(item.GetAssociatedFileItemDetails(nullptr), nullptr);
    item.lngKey_AssociatedItem = 3; // outside the listing
    EXPECT_EQ(item.GetAssociatedFileItemDetails(&listing), nullptr);
}

} // namespace tarvo_test_CAddon_Item
