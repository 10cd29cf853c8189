// Default pictures: which of an add-on's images becomes the picture of its
// aircraft, panel and scenery.
#include "PlanTestFixture.h"

#include "common/CFileSystem_Folder.h"
#include "plan/CAircraftGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/IPlanServices.h"
#include "startup/modSettingsAccessors.h"

#include <QBuffer>
#include <QImage>

namespace tarvo_test_Pictures {

namespace {

// The images differ in nothing but their edge length, so a test orders them by size through this
// one number: Jpeg(64) beats Jpeg(8) in both pixels and bytes.
QByteArray Jpeg(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    // QBuffer writes straight into the array it is given, so bytes holds the encoded file once
    // save has run; being declared first, it also outlives the buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 100);
    return bytes;
}

class PicturesTest : public PlanTest
{
protected:
    // A folder add-on of one aircraft and the given images, analysed.
    std::unique_ptr<CAddonInstallationDetails> Analysed(const QList<std::pair<QString, QByteArray>> &images)
    {
        const QString folder = fx.programFolder() + QStringLiteral("Source\\Cub\\");
        // These two files give every add-on its one aircraft, which Picture later looks up under
        // group key 1 and aircraft key 1.
        QList<std::pair<QString, QByteArray>> files = {
            {"Aircraft.cfg", "[fltsim.0]\r\ntitle=Piper Cub\r\nsim=Cub\r\n"},
            {"cub.air", "air"},
        };
        files += images;
        auto plan = FolderPlanOf(folder, files);
        // The analysis picks the picture, so a setting that affects the choice has to be saved
        // before Analysed is called.
        plan->AddonItemGroup_AnalyzeForWizard();
        return plan;
    }
    // Follows the key stored in the aircraft to the add-on item and returns that item's name. A
    // missing aircraft and key 0, which means no picture, both give an empty string.
    static QString Picture(const CAddonInstallationDetails &plan)
    {
        const auto aircraft = plan.CAircraftMetaGroup->GetAircraftForAircraftGroupKeyAndAircraftKey(1, 1);
        if (!aircraft || aircraft->lngAircraftPicture_AssociatedAddonItemKey == 0)
            return QString();
        return plan.CAddon_ItemGroup->GetCAddon_ItemGivenKey(aircraft->lngAircraftPicture_AssociatedAddonItemKey)
            ->sName;
    }
};

TEST_F(PicturesTest, TheLargerImageWinsUntilOneIsNamedTheAircraftPicture)
{
    auto plan = Analysed({{"small.jpg", Jpeg(8)}, {"big.jpg", Jpeg(64)}});
    ASSERT_TRUE(plan->boolNeedAircraftStep);
    EXPECT_EQ(Picture(*plan), "big.jpg");
    const auto aircraft = plan->CAircraftMetaGroup->GetAircraftForAircraftGroupKeyAndAircraftKey(1, 1);
    EXPECT_FALSE(aircraft->imageAircraftPicture.isNull());
    EXPECT_TRUE(aircraft->sAircraftPictureFile.endsWith("big.jpg"));

    // The named picture has an edge of 4 and stands between 64 and 128, so neither an earlier nor
    // a later larger image may displace it.
    plan = Analysed({{"big.jpg", Jpeg(64)}, {"Cub Aircraft Picture.jpg", Jpeg(4)}, {"huge.jpg", Jpeg(128)}});
    EXPECT_EQ(Picture(*plan), "Cub Aircraft Picture.jpg");

    // A thumbnail beats a larger picture that is none.
    plan = Analysed({{"big.jpg", Jpeg(64)}, {"Thumbnail.jpg", Jpeg(4)}, {"huge.jpg", Jpeg(128)}});
    EXPECT_EQ(Picture(*plan), "Thumbnail.jpg");
}

TEST_F(PicturesTest, CockpitViewsAndBitmapsAreNoAircraftPictures)
{
    // The image of edge 8 wins over the cockpit view of edge 64, so size counts only among images
    // the name rules leave in.
    auto plan = Analysed({{"cockpit.jpg", Jpeg(64)}, {"cub_vc.jpg", Jpeg(8)}, {"paint.bmp", QByteArray(5000, 'b')}});
    // The panel test matches cockpit.jpg by a word, cub_vc.jpg only by its ending.
    EXPECT_EQ(Picture(*plan), "cub_vc.jpg");

    auto bitmaps = Analysed({{"paint.bmp", QByteArray(5000, 'b')}});
    EXPECT_TRUE(Picture(*bitmaps).isEmpty());
}

TEST_F(PicturesTest, TheSettingsSwitchTheOffersOff)
{
    Registry_SaveBoolean(QStringLiteral("Addon Installation"), QStringLiteral("Auto Assign Pictures To Aircraft"), false);
    auto plan = Analysed({{"big.jpg", Jpeg(64)}});
    EXPECT_TRUE(Picture(*plan).isEmpty());
}

TEST_F(PicturesTest, ThePictureNameRules)
{
    // Kind 0 takes aircraft names, 1 panel names and 2 scenery names; kind 7 is unknown and
    // matches nothing. A row can match without being strong, as boeing.air.jpg does.
    const struct {
        const char *name;
        int kind;
        bool match;
        bool strong;
    } cases[] = {
        {"Aircraft Picture.jpg", 0, true, true},  {"my_aircraft.gif", 0, true, true}, {"boeing.air.jpg", 0, true, false},
        {"panel picture.jpg", 0, false, false},   {"Panel.jpg", 1, true, true},        {"cockpit.jpg", 1, true, true},
        {"b737_vc.jpg", 1, true, false},          {"shot_p.jpg", 1, true, false},      {"aircraft picture.jpg", 1, false, false},
        {"Scenery view.jpg", 2, true, false},     {"field.jpg", 2, false, false},      {"x.jpg", 7, false, false},
    };
    for (const auto &c : cases) {
        // Reset for each row, so a strong result cannot carry over into a row that expects false.
        bool strong = false;
        EXPECT_EQ(PlanPicture_Filename_MatchesKind(QString::fromLatin1(c.name), c.kind, strong), c.match) << c.name;
        EXPECT_EQ(strong, c.strong) << c.name;
    }
}

} // namespace

} // namespace tarvo_test_Pictures
