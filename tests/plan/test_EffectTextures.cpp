// Where the analysis puts the textures of effects: a texture folder beside
// effect files goes to the simulator's "Effects\Texture" folder, as one named
// so does; an aircraft's, a scenery area's and any other texture folder keep
// their own places.
#include "PlanTestFixture.h"

#include "fixtures/AddonShapeFixture.h"
#include "plan/CAircraftGroups.h"

namespace tarvo_test_EffectTextures {

namespace {

using EffectTexturesTest = PlanTest;

QString FolderOf(const CAddonInstallationDetails &plan, const QString &name)
{
    const auto item = PlanTest::Named(plan, name);
    return item ? item->sFolder_Installation : QStringLiteral("<no file %1>").arg(name);
}

TEST_F(EffectTexturesTest, ATextureFolderBesideEffectsGoesToTheEffectsTextures)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    const QString effectTextures = EffectsFolder + QStringLiteral("Texture\\");
    const struct {
        const char *name;
        QList<ZipSpec> entries;
        const char *file;
        QString folder;
    } cases[] = {
        {"the pack as published", AddonShape_EffectsPack(), "fx_2.bmp", effectTextures},
        {"a texture of another kind in the same folder",
         AddonShape_EffectsPack() << ZipSpec::file("Smoke Effects/src/texture/fx_3.dds", "DDS"), "fx_3.dds",
         effectTextures},
        {"effects at the archive's root",
         {ZipSpec::file("fx_flare.fx", "[Library Effect]"), ZipSpec::file("Texture/fx_flare.bmp", "BM")},
         "fx_flare.bmp", effectTextures},
        {"a folder of textures named otherwise",
         {ZipSpec::file("Pack/fx/fx_dust.fx", "[Library Effect]"), ZipSpec::file("Pack/fx/Textures/fx_dust.bmp", "BM")},
         "fx_dust.bmp", effectTextures},
        {"a folder named after the simulator's",
         {ZipSpec::file("Pack/Effects/Texture/fx_spark.bmp", "BM"), ZipSpec::file("Pack/readme.txt", "r")},
         "fx_spark.bmp", effectTextures},
        // Keep their rule: no effect file in the folder above the textures.
        {"no effects beside",
         {ZipSpec::file("Pack/src/texture/tex.bmp", "BM"), ZipSpec::file("Pack/src/readme.txt", "r")}, "tex.bmp",
         TextureFolder},
        {"effects in a sibling folder",
         {ZipSpec::file("Pack/effects/fx_a.fx", "[Library Effect]"), ZipSpec::file("Pack/texture/tex.bmp", "BM")},
         "tex.bmp", TextureFolder},
        {"effects two folders up",
         {ZipSpec::file("Pack/fx_a.fx", "[Library Effect]"), ZipSpec::file("Pack/src/texture/tex.bmp", "BM")},
         "tex.bmp", TextureFolder},
        {"effects below the texture folder",
         {ZipSpec::file("Pack/texture/fx/fx_a.fx", "[Library Effect]"), ZipSpec::file("Pack/texture/tex.bmp", "BM")},
         "tex.bmp", TextureFolder},
        {"a repaint's textures (a texture.cfg) with an effect beside",
         {ZipSpec::file("C182/fx_exhaust.fx", "[Library Effect]"), ZipSpec::file("C182/texture.red/c182_t.bmp", "BM"),
          ZipSpec::file("C182/texture.red/texture.cfg", "[fltsim]\r\nfallback.1=..\\texture\r\n")},
         "c182_t.bmp", TextureFolder},
        {"a scenery area's textures with an effect beside",
         {ZipSpec::file("Field/scenery/field.bgl", "BGL"), ZipSpec::file("Field/texture/field.bmp", "BM"),
          ZipSpec::file("Field/fx_beacon.fx", "[Library Effect]")},
         "field.bmp", SimulatorFolder + QStringLiteral("Addon Scenery\\Field\\Texture\\")},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto plan = PlanOfArchive(QStringLiteral("fx%1.zip").arg(++n), c.entries);
        plan->AddonItemGroup_AnalyzeForWizard();
        EXPECT_EQ(FolderOf(*plan, QString::fromLatin1(c.file)), c.folder);
    }

    // The pack's effects and readme go where they went before.
    auto pack = PlanOfArchive(QStringLiteral("Smoke Effects.zip"), AddonShape_EffectsPack());
    pack->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(FolderOf(*pack, "fx_smoke_heavy.fx"), EffectsFolder);
    EXPECT_EQ(FolderOf(*pack, "fx_smoke_light.fx"), EffectsFolder);
    EXPECT_EQ(FolderOf(*pack, "readme.txt"), UiText_StorageFolder_Get());
}

// An aircraft's texture folders stay the aircraft's with an effect of the
// aircraft beside its configuration: its own folder, and the shared one its
// variants fall back on (no texture.cfg of its own), exactly where they go
// without the effect; also with the aircraft at the top of the archive,
// where no folder of the download names the aircraft's.
TEST_F(EffectTexturesTest, AnAircraftsTexturesStayWithTheAircraft)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    // The download without its top folder.
    const auto atTop = [](const QList<ZipSpec> &entries) {
        QList<ZipSpec> top;
        for (ZipSpec e : entries) {
            e.name = e.name.mid(e.name.indexOf('/') + 1);
            if (!e.name.isEmpty())
                top << e;
        }
        return top;
    };
    const QList<ZipSpec> jet{ZipSpec::file("Jet/aircraft.cfg", "[fltsim.0]\r\ntitle=Demo Jet\r\nsim=Jet\r\n"),
                             ZipSpec::file("Jet/model/jet.mdl", "m"), ZipSpec::file("Jet/texture/jet_t.bmp", "t"),
                             ZipSpec::file("Jet/jet.air", "a")};
    const struct {
        const char *name;
        QList<ZipSpec> withEffect, withoutEffect;
        QString textures; // the folder the textures of "<aircraft>\texture\" go to
    } cases[] = {
        {"its own texture folder", QList<ZipSpec>(jet) << ZipSpec::file("Jet/fx_jet_exhaust.fx", "[Library Effect]"),
         jet, SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\Jet\\Texture\\")},
        {"the shared textures of its variants", AddonShape_AircraftWithSharedTextures("Otter"),
         AddonShape_AircraftWithSharedTextures("Otter", false),
         SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\Otter\\texture\\")},
        {"the shared textures at the top of the archive", atTop(AddonShape_AircraftWithSharedTextures("Otter")),
         atTop(AddonShape_AircraftWithSharedTextures("Otter", false)),
         SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\Otter\\texture\\")},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto with = PlanOfArchive(QStringLiteral("a%1.zip").arg(++n), c.withEffect);
        with->AddonItemGroup_AnalyzeForWizard();
        auto without = PlanOfArchive(QStringLiteral("a%1.zip").arg(++n), c.withoutEffect);
        without->AddonItemGroup_AnalyzeForWizard();
        for (const auto &e : without->CAddon_ItemGroup->colAddonItems) {
            const QString name = e.item->sName;
            EXPECT_EQ(FolderOf(*with, name), e.item->sFolder_Installation) << name.toStdString();
            if ((QLatin1Char('\\') + e.item->sZIPFolderEntry).endsWith(QStringLiteral("\\texture\\"))) {
                EXPECT_EQ(e.item->sFolder_Installation.toLower(), c.textures.toLower()) << name.toStdString();
            }
        }
    }
}

} // namespace

} // namespace tarvo_test_EffectTextures
