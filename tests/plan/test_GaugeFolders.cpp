// Where the analysis puts gauges and the files beside them: an XML gauge
// keeps the folder its panel names it by, a "Gauges" folder of the download
// is the simulator's own, gauges in a panel's folder go with the panel, and a
// download without gauges keeps its other files beside its scenery or with
// its documents.
#include "PlanTestFixture.h"

#include "common/modPaths.h"
#include "fixtures/AddonShapeFixture.h"
#include "plan/CAircraftGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CSceneryGroups.h"
#include "simconfig/CPanel.h"
#include "support/ChildProcess.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace tarvo_test_GaugeFolders {

namespace {

using GaugeFoldersTest = PlanTest;

QString FolderOf(const CAddonInstallationDetails &plan, const QString &name)
{
    const auto item = PlanTest::Named(plan, name);
    return item ? item->sFolder_Installation : QStringLiteral("<no file %1>").arg(name);
}

// Every file the plan puts into a "Gauges" folder below the simulator's own.
QStringList FilesInGaugesGauges(const CAddonInstallationDetails &plan)
{
    QStringList found;
    for (const auto &e : plan.CAddon_ItemGroup->colAddonItems)
        if (e.item->sFolder_Installation.startsWith(GaugesFolder + QStringLiteral("Gauges\\"),
                                                    Qt::CaseInsensitive))
            found << e.item->sFolder_Installation + e.item->sName;
    return found;
}

// The gauges the add-on's panels name ("folder!gauge") and the add-on ships,
// but which the plan does not put where the simulator looks for them:
// "<folder>\<gauge>.xml" or "<folder>.cab" in the simulator's "Gauges"
// folder or in the panel's own folder.
QStringList UnresolvedPanelGauges(const CAddonInstallationDetails &plan)
{
    QStringList targets, shipped;
    for (const auto &e : plan.CAddon_ItemGroup->colAddonItems) {
        targets << (e.item->sFolder_Installation + e.item->sName).toLower();
        shipped << e.item->sName.toLower();
    }
    QStringList missing;
    for (const auto &p : plan.CPanelMetaGroup->colPanelMetaGroup) {
        const QStringList gauges = p.item->GaugeEntries();
        const QStringList folders = p.item->GaugeCollectionEntries();
        for (qsizetype i = 0; i < gauges.size(); ++i) {
            const QString folder = folders.value(i), gauge = gauges.at(i);
            if (folder.isEmpty() || gauge.isEmpty())
                continue;
            const QString xml = gauge + QStringLiteral(".xml"), cab = folder + QStringLiteral(".cab");
            if (!shipped.contains(xml.toLower()) && !shipped.contains(cab.toLower()))
                continue;
            bool found = false;
            for (const QString &base : {GaugesFolder, Path_AddBackslash(p.item->sPanelDefaultFolder)})
                found = found || targets.contains((base + folder + QLatin1Char('\\') + xml).toLower()) ||
                        targets.contains((base + cab).toLower());
            if (!found)
                missing << folder + QLatin1Char('!') + gauge;
        }
    }
    return missing;
}

// The pack as published: each XML gauge in the folder its panel.cfg names it
// by, with the bitmaps below it; the sample panel itself is no gauge.
TEST_F(GaugeFoldersTest, AnXmlGaugePackKeepsTheFoldersItsPanelNames)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    auto plan = PlanOfArchive(QStringLiteral("PFD Gauges.zip"), AddonShape_XmlGaugePack());
    plan->AddonItemGroup_AnalyzeForWizard();
    ASSERT_EQ(plan->CPanelMetaGroup->colPanelMetaGroup.Count(), 1);
    EXPECT_EQ(plan->CPanelMetaGroup->colPanelMetaGroup.At(0)->GaugeCollectionEntries(),
              (QStringList{"PfdAlt", "PfdVS"}));

    EXPECT_EQ(FolderOf(*plan, "pfdAlt.xml"), GaugesFolder + "PfdAlt\\");
    EXPECT_EQ(FolderOf(*plan, "vs.xml"), GaugesFolder + "PfdVS\\");
    for (const char *bitmap : {"pfdAlt_back.bmp", "pfdAlt_needle.bmp"})
        EXPECT_EQ(FolderOf(*plan, bitmap), GaugesFolder + "PfdAlt\\640\\") << bitmap;
    EXPECT_EQ(UnresolvedPanelGauges(*plan), QStringList());
    EXPECT_FALSE(FolderOf(*plan, "panel.cfg").startsWith(GaugesFolder, Qt::CaseInsensitive));
    EXPECT_EQ(FolderOf(*plan, "Read me.txt"), UiText_StorageFolder_Get());

    // A readme beside a gauge that a panel names does not make the gauge a
    // document, also when two panels leave the gauge to none of them: a
    // gauge by its content is none; one whose content says nothing, or is
    // of another kind, is, and the panel still takes it to the simulator's
    // gauges.
    const struct {
        const char *what;
        QByteArray data; // "" keeps the pack's gauge
    } contents[] = {
        {"a gauge by its content", ""},
        {"content that says nothing", "vs"},
        {"content of another kind", "<?xml version=\"1.0\"?>\r\n<Settings/>\r\n"},
    };
    for (const auto &c : contents) {
        SCOPED_TRACE(c.what);
        const bool content = c.data.isEmpty();
        QList<ZipSpec> withReadme = AddonShape_XmlGaugePack();
        if (!content) {
            for (ZipSpec &entry : withReadme)
                if (entry.name.endsWith("vs.xml"))
                    entry.data = c.data;
        }
        withReadme << ZipSpec::file("PFD Gauges/PfdVS/vs readme.txt", "how to")
                   << ZipSpec::file("PFD Gauges/Panel 2D/panel.cfg", "[Window00]\r\ngauge00=PfdVS!vs, 0,0,80,480\r\n");
        auto documented = PlanOfArchive(QStringLiteral("PFD Gauges %1.zip").arg(&c - contents + 2), withReadme);
        documented->AddonItemGroup_AnalyzeForWizard();
        ASSERT_EQ(documented->CPanelMetaGroup->colPanelMetaGroup.Count(), 2);
        EXPECT_EQ(Named(*documented, "vs.xml")->IsMappedToDocumentGroup(), !content);
        EXPECT_EQ(FolderOf(*documented, "vs.xml"), GaugesFolder + "PfdVS\\");
        EXPECT_EQ(FolderOf(*documented, "vs readme.txt"), UiText_StorageFolder_Get());
        EXPECT_EQ(FolderOf(*documented, "pfdAlt.xml"), GaugesFolder + "PfdAlt\\");
    }

    // Gauge folders inside another gauge folder: each gauge the panel names
    // keeps the folder it is named by, the bitmaps below it go with it.
    auto nested = PlanOfArchive(
        QStringLiteral("Avionics.zip"),
        {ZipSpec::file("Pack/Avionics/avionics.xml", "<Gauge/>"), ZipSpec::file("Pack/Avionics/PfdAlt/pfdAlt.xml", "<Gauge/>"),
         ZipSpec::file("Pack/Avionics/PfdAlt/640/pfdAlt_back.bmp", "BM"), ZipSpec::file("Pack/Avionics/PfdVS/vs.xml", "<Gauge/>"),
         ZipSpec::file("Pack/Panel/panel.bmp", "BM"),
         ZipSpec::file("Pack/Panel/panel.cfg",
                       "[Window00]\r\ngauge00=PfdAlt!pfdAlt, 0,0,80,480\r\ngauge01=PfdVS!vs, 0,0,80,480\r\n")});
    nested->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(FolderOf(*nested, "pfdAlt.xml"), GaugesFolder + "PfdAlt\\");
    EXPECT_EQ(FolderOf(*nested, "pfdAlt_back.bmp"), GaugesFolder + "PfdAlt\\640\\");
    EXPECT_EQ(FolderOf(*nested, "vs.xml"), GaugesFolder + "PfdVS\\");
    EXPECT_EQ(FolderOf(*nested, "avionics.xml"), GaugesFolder + "Avionics\\");
    EXPECT_EQ(UnresolvedPanelGauges(*nested), QStringList());

    // A panel that names a gauge by the download's top folder keeps it too.
    auto top = PlanOfArchive(
        QStringLiteral("PfdVS.zip"),
        {ZipSpec::file("PfdVS/vs.xml", "<Gauge/>"), ZipSpec::file("PfdVS/Panel/panel.bmp", "BM"),
         ZipSpec::file("PfdVS/Panel/panel.cfg", "[Window00]\r\ngauge00=PfdVS!vs, 0,0,80,480\r\n")});
    top->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(FolderOf(*top, "vs.xml"), GaugesFolder + "PfdVS\\");
    EXPECT_EQ(UnresolvedPanelGauges(*top), QStringList());
}

// Without a panel.cfg the folder that holds an XML gauge is its name, also
// when it is the download's own top folder (but not the archive's root); a
// folder holding no XML gauge between the top and the gauge's folder drops
// out, and a folder below a gauge's folder stays below it. An XML file whose
// content cannot be read is placed by its folders alone.
TEST_F(GaugeFoldersTest, AnXmlGaugeKeepsTheFolderThatHoldsIt)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    const struct {
        QList<std::pair<QString, QString>> files;
        const char *name;
        QString folder;
    } cases[] = {
        {{{"Pack\\PfdVS\\", "vs.xml"}, {"Pack\\", "readme.txt"}}, "vs.xml", GaugesFolder + "PfdVS\\"},
        {{{"Pack\\PfdVS\\", "vs.xml"}, {"Pack\\PfdAlt\\", "pfdAlt.xml"}},
         "pfdAlt.xml",
         GaugesFolder + "PfdAlt\\"},
        {{{"Downloads\\Pack\\XML Gauges\\PfdAlt\\", "pfdAlt.xml"}, {"Downloads\\Pack\\", "readme.txt"}},
         "pfdAlt.xml",
         GaugesFolder + "PfdAlt\\"},
        {{{"Pack\\PfdAlt\\", "pfdAlt.xml"}, {"Pack\\PfdAlt\\Extra\\", "more.xml"}},
         "more.xml",
         GaugesFolder + "PfdAlt\\Extra\\"},
        // Names as the add-on writes them.
        {{{"Pack\\Höhe [v2]\\", "alt.xml"}, {"Pack\\", "a.txt"}}, "alt.xml", GaugesFolder + "Höhe [v2]\\"},
        // The download's top folder names the gauge folder, the archive's
        // own name that of a gauge at its top.
        {{{"PfdVS\\", "vs.xml"}, {"PfdVS\\640\\", "vs.bmp"}}, "vs.xml", GaugesFolder + "PfdVS\\"},
        {{{"", "vs.xml"}, {"Docs\\", "a.txt"}}, "vs.xml", GaugesFolder + "Case 7\\"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<ZipSpec> entries;
        for (const auto &[folder, name] : c.files)
            entries << ZipSpec::file(QString(folder + name).replace(QLatin1Char('\\'), QLatin1Char('/')).toUtf8(),
                                     name.endsWith(QLatin1String(".xml")) ? "<Gauge Name=\"g\" Version=\"1.0\"/>"
                                                                          : "bytes");
        auto plan = PlanOfArchive(QStringLiteral("Case %1.zip").arg(++n), entries);
        plan->AddonItemGroup_AnalyzeForWizard();
        EXPECT_EQ(FolderOf(*plan, c.name), c.folder);
    }

    // Unread: the top folder names no gauge folder; parts that would leave
    // the folder are dropped.
    const struct {
        QList<std::pair<QString, QString>> files;
        const char *name;
        QString folder;
    } unread[] = {
        {{{"PfdVS\\", "vs.xml"}, {"PfdVS\\640\\", "vs.bmp"}}, "vs.xml", GaugesFolder},
        {{{"Pack\\..\\..\\Evil\\", "x.xml"}, {"Pack\\", "a.txt"}}, "x.xml", GaugesFolder + "Evil\\"},
    };
    for (const auto &c : unread) {
        SCOPED_TRACE(c.name);
        auto plan = ArchivePlan(c.files);
        plan->AddonItemGroup_AnalyzeForWizard();
        EXPECT_EQ(FolderOf(*plan, c.name), c.folder);
    }
}

// A "Gauges" folder of the download is the simulator's "Gauges" folder,
// whichever gauge lies above it and whatever kind the gauge is.
TEST_F(GaugeFoldersTest, AGaugesFolderOfTheDownloadIsTheSimulatorsOwn)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    auto package = PlanOfArchive(QStringLiteral("Radar.zip"), AddonShape_GaugeDllPackage());
    package->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(FolderOf(*package, "Radar.xml"), GaugesFolder + "Radar\\");
    EXPECT_EQ(FolderOf(*package, "Radar.dll"), GaugesFolder);
    EXPECT_EQ(FilesInGaugesGauges(*package), QStringList());

    const struct {
        QList<std::pair<QString, QString>> files;
        const char *name;
        QString folder;
    } cases[] = {
        {{{"Content\\", "x.dll"}, {"Content\\Gauges\\", "a.gau"}}, "a.gau", GaugesFolder},
        {{{"Pack\\", "a.gau"}, {"Pack\\Gauges\\Sub\\", "b.gau"}}, "b.gau", GaugesFolder + "Sub\\"},
        {{{"Pack\\", "a.gau"}, {"Pack\\gauges\\Sub\\", "b.cab"}}, "b.cab", GaugesFolder + "Sub\\"},
        {{{"Pack\\Gauges\\Boeing\\", "b737.gau"}}, "b737.gau", GaugesFolder + "Boeing\\"},
        {{{"Pack\\", "a.gau"}, {"Pack\\Gauges\\PfdVS\\", "vs.xml"}, {"Pack\\Gauges\\PfdVS\\640\\", "vs.bmp"}},
         "vs.bmp",
         GaugesFolder + "PfdVS\\640\\"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto plan = ArchivePlan(c.files);
        plan->AddonItemGroup_AnalyzeForWizard();
        EXPECT_EQ(FolderOf(*plan, c.name), c.folder);
        EXPECT_EQ(FilesInGaugesGauges(*plan), QStringList());
    }
}

// A gauge in its panel's folder, or in a sub-folder the panel names it by,
// goes with the panel, whatever other gauges the download holds.
TEST_F(GaugeFoldersTest, GaugesInAPanelsFolderGoWithThePanel)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    const QByteArray panel = "[Window Titles]\r\nWindow00=Main\r\n[Window00]\r\nsize_mm=640,480\r\n"
                             "gauge00=PfdAlt!pfdAlt, 0,0,320,480\r\ngauge01=needle!needle, 320,0,80,80\r\n";
    auto jet = PlanOfArchive(
        QStringLiteral("Jet.zip"),
        {ZipSpec::file("Jet/aircraft.cfg", "[fltsim.0]\r\ntitle=Demo Jet\r\nsim=Jet\r\n"),
         ZipSpec::file("Jet/model/jet.mdl", "m"), ZipSpec::file("Jet/panel/panel.cfg", panel),
         ZipSpec::file("Jet/panel/needle.gau", "g"), ZipSpec::file("Jet/panel/PfdAlt/pfdAlt.xml", "<Gauge/>"),
         ZipSpec::file("Jet/helper.dll", "MZ")});
    jet->AddonItemGroup_AnalyzeForWizard();
    const auto aircraft = jet->CAircraftMetaGroup->GetAircraftForAircraftGroupKeyAndAircraftKey(1, 1);
    ASSERT_TRUE(aircraft);
    const QString panelFolder = aircraft->sAircraftPanelDefaultFolder;
    ASSERT_FALSE(panelFolder.isEmpty());
    EXPECT_EQ(FolderOf(*jet, "panel.cfg"), panelFolder);
    EXPECT_EQ(FolderOf(*jet, "needle.gau"), panelFolder);
    EXPECT_EQ(FolderOf(*jet, "pfdAlt.xml"), panelFolder + "PfdAlt\\");
    EXPECT_EQ(FolderOf(*jet, "helper.dll"), GaugesFolder);

    // A lone panel's folder is named after the add-on, not after its folder
    // in the download: a gauge beside its panel.cfg is still beside it.
    auto lone = PlanOfArchive(
        QStringLiteral("Cockpit Set.zip"),
        {ZipSpec::file("Pack/Panel/panel.cfg", panel), ZipSpec::file("Pack/Panel/panel.bmp", "BM"),
         ZipSpec::file("Pack/Panel/needle.gau", "g"), ZipSpec::file("Pack/extra.dll", "MZ")});
    lone->AddonItemGroup_AnalyzeForWizard();
    ASSERT_EQ(lone->CPanelMetaGroup->colPanelMetaGroup.Count(), 1);
    const QString loneFolder = lone->CPanelMetaGroup->colPanelMetaGroup.At(0)->sPanelDefaultFolder;
    ASSERT_FALSE(loneFolder.isEmpty());
    EXPECT_EQ(FolderOf(*lone, "panel.cfg"), loneFolder);
    EXPECT_EQ(FolderOf(*lone, "needle.gau"), loneFolder);
    EXPECT_EQ(FolderOf(*lone, "extra.dll"), GaugesFolder);

    // Without a bitmap (a panel of cabinet gauges, for an aircraft already
    // installed) the panel.cfg goes to the same folder as its cabinet.
    auto bare = PlanOfArchive(QStringLiteral("GPS Panel.zip"), AddonShape_PanelWithoutBitmaps());
    bare->AddonItemGroup_AnalyzeForWizard();
    ASSERT_EQ(bare->CPanelMetaGroup->colPanelMetaGroup.Count(), 1);
    const QString bareFolder = bare->CPanelMetaGroup->colPanelMetaGroup.At(0)->sPanelDefaultFolder;
    EXPECT_EQ(bareFolder, SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\Panels\\GPS Panel\\"));
    EXPECT_EQ(FolderOf(*bare, "panel.cfg"), bareFolder);
    EXPECT_EQ(FolderOf(*bare, "fs9gps.cab"), bareFolder);
    EXPECT_EQ(UnresolvedPanelGauges(*bare), QStringList());
    for (const char *kept : {"README.md", "LICENSE", "GPS Panel.png"})
        EXPECT_EQ(FolderOf(*bare, kept), UiText_StorageFolder_Get()) << kept;
}

// A freeware airport ships no gauge: the XML and INI files beside its
// scenery stay with it, the rest of its other files go with its documents.
TEST_F(GaugeFoldersTest, TheOtherFilesOfASceneryDownloadStayOutOfGauges)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    // With a preview picture at its top, whose folder the textures' rules map.
    QList<ZipSpec> airport = AddonShape_FreewareAirport();
    airport << ZipSpec::file("Sample Field/preview.bmp", "BM preview");
    auto plan = PlanOfArchive(QStringLiteral("Sample Field.zip"), airport);
    plan->AddonItemGroup_AnalyzeForWizard();
    const QString scenery = FolderOf(*plan, "Sample Field_ADEX.bgl");
    EXPECT_EQ(scenery, AddonSceneryFolder + "Sample Field\\scenery\\");
    EXPECT_EQ(FolderOf(*plan, "Sample Field_objects.bgl"), scenery);
    EXPECT_EQ(FolderOf(*plan, "Sample Field.xml"), scenery);
    EXPECT_EQ(FolderOf(*plan, "Sample Field_gs.ini"), scenery);
    for (const char *name : {"parking.ini", "vehicles.ini", "Sample Field manual.pdf", "add-on.xml"})
        EXPECT_EQ(FolderOf(*plan, name), UiText_StorageFolder_Get()) << name;
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
        EXPECT_FALSE(e.item->sFolder_Installation.startsWith(GaugesFolder, Qt::CaseInsensitive))
            << e.item->sName.toStdString();
    // Nor does the XML project file of the airport's design tool in a folder
    // of its own: the airport ships no gauge.
    {
        auto withProject = PlanOfArchive(QStringLiteral("Sample Field project.zip"),
                                         AddonShape_FreewareAirport()
                                             << ZipSpec::file("Sample Field/ADE/Sample Field.xml", "<Project/>"));
        withProject->AddonItemGroup_AnalyzeForWizard();
        for (const auto &e : withProject->CAddon_ItemGroup->colAddonItems) {
            if (e.item->sZIPFolderEntry.contains(QStringLiteral("ADE"), Qt::CaseInsensitive)) {
                EXPECT_EQ(e.item->sFolder_Installation, UiText_StorageFolder_Get()) << e.item->sName.toStdString();
            }
        }
    }

    // Another choice for the scenery takes them along.
    const auto group = plan->CSceneryMetaGroup->GetSceneryGroupForSceneryKey(
        Named(*plan, "Sample Field_ADEX.bgl")->lngKey_AssociatedSceneryGroup);
    ASSERT_TRUE(group);
    plan->Scenery_InstallationDetails_ModifyPerInstallationMethod(*group, 1);
    EXPECT_EQ(FolderOf(*plan, "Sample Field_ADEX.bgl"), SceneryFolder);
    EXPECT_EQ(FolderOf(*plan, "Sample Field.xml"), SceneryFolder);
    EXPECT_EQ(FolderOf(*plan, "Sample Field_gs.ini"), SceneryFolder);
    EXPECT_EQ(FolderOf(*plan, "add-on.xml"), UiText_StorageFolder_Get());

    // An airport that also ships a gauge (a jetway gauge in a "Gauges"
    // folder, one at its top, a gauge DLL): the gauge goes to the
    // simulator's Gauges folder, the airport's other files stay where they
    // went without it.
    const struct {
        const char *gauge, *name;
        QString folder;
    } gauged[] = {
        {"Sample Field/Gauges/jetway.gau", "jetway.gau", GaugesFolder},
        {"Sample Field/jetway.gau", "jetway.gau", GaugesFolder},
        {"Sample Field/AES/jetway.dll", "jetway.dll", GaugesFolder + "AES\\"},
    };
    for (const auto &g : gauged) {
        SCOPED_TRACE(g.gauge);
        auto both = PlanOfArchive(QStringLiteral("Sample Field and gauge.zip"),
                                  AddonShape_FreewareAirport() << ZipSpec::file(g.gauge, "gauge"));
        both->AddonItemGroup_AnalyzeForWizard();
        const QString area = AddonSceneryFolder + "Sample Field\\scenery\\";
        EXPECT_EQ(FolderOf(*both, g.name), g.folder);
        for (const char *name : {"Sample Field.xml", "Sample Field_gs.ini"})
            EXPECT_EQ(FolderOf(*both, name), area) << name;
        for (const char *name : {"parking.ini", "vehicles.ini", "add-on.xml"})
            EXPECT_EQ(FolderOf(*both, name), UiText_StorageFolder_Get()) << name;
    }

    // XML gauges without a panel.cfg are still gauges; their pack's
    // add-on.xml and documentation are not.
    auto gauges = ArchivePlan({{"Pack\\PfdVS\\", "vs.xml"},
                               {"Pack\\Docs\\", "guide.xml"},
                               {"Pack\\Docs\\", "guide.pdf"},
                               {"Pack\\Docs\\Samples\\", "sample.xml"},
                               {"Pack\\", "add-on.xml"}});
    gauges->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(FolderOf(*gauges, "vs.xml"), GaugesFolder + "PfdVS\\");
    for (const char *name : {"guide.xml", "sample.xml", "add-on.xml"})
        EXPECT_EQ(FolderOf(*gauges, name), UiText_StorageFolder_Get()) << name;
}

// A folder of XML gauges without a panel stands in for a gauge cabinet: an
// XML file whose content is a gauge is one wherever it lies and whatever
// lies beside it (a readme makes no document of it), and goes to the folder
// that holds it, the download's top folder too, with the bitmaps and
// sub-folders beside it; the readme goes with the documents, a .gau, .cab or
// gauge DLL beside it to the simulator's Gauges folder itself, an XML file
// of another kind stays with the add-on, a bitmap beside a gauge goes with
// it. A "Gauges" folder, a wrapper around gauge folders and XML files whose
// content tells nothing keep their rules.
TEST_F(GaugeFoldersTest, AnXmlGaugeByItsContentGoesToTheFolderThatHoldsIt)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    const QByteArray gauge = "<?xml version=\"1.0\"?>\r\n<SimBase.Document Type=\"AceXML\" version=\"1,0\">\r\n"
                             "  <Descr>AceXML Document</Descr>\r\n  <SimGauge.Gauge id=\"Gauge\"/>\r\n"
                             "</SimBase.Document>\r\n";
    const QByteArray settings = "<?xml version=\"1.0\"?>\r\n<Settings><Units>metric</Units></Settings>\r\n";
    const QString storage = UiText_StorageFolder_Get();
    const QString ecam = GaugesFolder + "ECAM\\";
    const QString area = AddonSceneryFolder + "Sample Field\\scenery\\";
    const struct {
        const char *shape;
        QList<ZipSpec> entries;
        QList<std::pair<const char *, QString>> folders;
    } cases[] = {
        {"a gauge folder with its readme",
         AddonShape_GaugeFolder("ECAM", true),
         {{"ecams.xml", ecam},
          {"ecams_ge.xml", ecam},
          {"ecams_back.bmp", ecam},
          {"ecams_ge_back.bmp", ecam},
          {"readme.txt", storage}}},
        {"a gauge folder without one",
         AddonShape_GaugeFolder("ECAM", false),
         {{"ecams.xml", ecam}, {"ecams_ge.xml", ecam}, {"ecams_back.bmp", ecam}, {"ecams_ge_back.bmp", ecam}}},
        {"sub-folders, and a gauge of some megabytes",
         {ZipSpec::file("ECAM/ecams.xml", gauge + "<!--" + QByteArray(3 << 20, '=') + "-->"),
          ZipSpec::file("ECAM/Images/lcd.bmp", "BM lcd"), ZipSpec::file("ECAM/Images/Night/night.bmp", "BM night"),
          ZipSpec::file("ECAM/read me.txt", "how to")},
         {{"ecams.xml", ecam},
          {"lcd.bmp", ecam + "Images\\"},
          {"night.bmp", ecam + "Images\\Night\\"},
          {"read me.txt", storage}}},
        {"gauges of the top folder beside a gauge folder",
         {ZipSpec::file("Pack/a.xml", gauge), ZipSpec::file("Pack/a_back.bmp", "BM a"),
          ZipSpec::file("Pack/PfdAlt/b.xml", gauge), ZipSpec::file("Pack/PfdAlt/b_back.bmp", "BM b"),
          ZipSpec::file("Pack/readme.txt", "read me")},
         {{"a.xml", GaugesFolder + "Pack\\"},
          {"a_back.bmp", GaugesFolder + "Pack\\"},
          {"b.xml", GaugesFolder + "PfdAlt\\"},
          {"b_back.bmp", GaugesFolder + "PfdAlt\\"},
          {"readme.txt", storage}}},
        {"a wrapper around a gauge folder",
         {ZipSpec::file("Pack-master/PfdAlt/pfdAlt.xml", gauge), ZipSpec::file("Pack-master/PfdAlt/alt.bmp", "BM"),
          ZipSpec::file("Pack-master/README.txt", "read me")},
         {{"pfdAlt.xml", GaugesFolder + "PfdAlt\\"}, {"alt.bmp", GaugesFolder + "PfdAlt\\"}}},
        {"a Gauges folder",
         {ZipSpec::file("Set/Gauges/ecams.xml", gauge), ZipSpec::file("Set/readme.txt", "read me")},
         {{"ecams.xml", GaugesFolder}}},
        {"a gauge beside scenery in the top folder",
         {ZipSpec::file("Pack/gauge.xml", gauge), ZipSpec::file("Pack/gauge.bmp", "BM gauge"),
          ZipSpec::file("Pack/Scenery/pack.bgl", "BGL"), ZipSpec::file("Pack/Texture/pack.bmp", "BM pack")},
         {{"gauge.xml", GaugesFolder + "Pack\\"},
          {"gauge.bmp", GaugesFolder + "Pack\\"},
          {"pack.bgl", AddonSceneryFolder + "Pack\\scenery\\"},
          {"pack.bmp", AddonSceneryFolder + "Pack\\Texture\\"}}},
        {"an XML file that is no gauge",
         {ZipSpec::file("Set/settings.xml", settings), ZipSpec::file("Set/readme.txt", "read me")},
         {{"settings.xml", storage}}},
        {"an airport with a gauge of its own",
         AddonShape_FreewareAirport() << ZipSpec::file("Sample Field/Jetway/jetway.xml", gauge),
         {{"jetway.xml", GaugesFolder + "Jetway\\"}, {"Sample Field.xml", area}, {"add-on.xml", storage}}},
        // Its other XML files, read and found of another kind, are no gauges
        // for it; one that tells nothing keeps the folders' rule.
        {"an airport with a gauge and XML files of other kinds",
         AddonShape_FreewareAirport() << ZipSpec::file("Sample Field/Jetway/jetway.xml", gauge)
                                      << ZipSpec::file("Sample Field/Objects/objects.xml", "<Objects/>")
                                      << ZipSpec::file("Sample Field/config.xml", settings)
                                      << ZipSpec::file("Sample Field/Notes/notes.xml", "plain notes"),
         {{"jetway.xml", GaugesFolder + "Jetway\\"},
          {"objects.xml", storage},
          {"config.xml", storage},
          {"notes.xml", GaugesFolder + "Notes\\"}}},
        {"an XML file of another kind beside gauges",
         {ZipSpec::file("Set/a.xml", gauge), ZipSpec::file("Set/settings.xml", settings),
          ZipSpec::file("Set/Sub/b.xml", gauge), ZipSpec::file("Set/Sub/more.xml", settings)},
         {{"a.xml", GaugesFolder + "Set\\"},
          {"settings.xml", storage},
          {"b.xml", GaugesFolder + "Sub\\"},
          {"more.xml", storage}}},
        // Elsewhere it still follows its folder; in a "Gauges" folder of the
        // download it lies where the download puts it.
        {"XML files of other kinds in an aircraft",
         {ZipSpec::file("Jet/aircraft.cfg", "[fltsim.0]\r\ntitle=Demo Jet\r\nsim=Jet\r\n"),
          ZipSpec::file("Jet/model/jet.mdl", "m"), ZipSpec::file("Jet/model/jet_info.xml", settings),
          ZipSpec::file("Jet/panel/panel.cfg", "[Window00]\r\ngauge00=ECAM!ecams, 0,0\r\n"),
          ZipSpec::file("Jet/panel/ECAM/ecams.xml", gauge), ZipSpec::file("Jet/panel/ECAM/ecams_cfg.xml", settings),
          ZipSpec::file("Jet/jet.air", "a"), ZipSpec::file("Jet/checklist.xml", settings)},
         {{"jet_info.xml", AirplanesFolder + "Jet\\Model\\"},
          {"ecams_cfg.xml", AirplanesFolder + "Jet\\Panel\\ECAM\\"},
          {"checklist.xml", AirplanesFolder + "Jet\\"}}},
        {"an XML file of another kind in a Gauges folder",
         {ZipSpec::file("Set/Radar.dll", "MZ"), ZipSpec::file("Set/Gauges/Radar/radar.xml", gauge),
          ZipSpec::file("Set/Gauges/Radar/radar_cfg.xml", settings), ZipSpec::file("Set/readme.txt", "read me")},
         {{"radar_cfg.xml", GaugesFolder + "Radar\\"}, {"Radar.dll", GaugesFolder}}},
        // The simulator loads these from its Gauges folder itself: a folder
        // of XML gauges, the top folder or another, keeps its place for them
        // and the files beside them, whichever comes first in the archive.
        {"a .gau, a .cab and a gauge DLL beside the top folder's gauge",
         {ZipSpec::file("Pack/fuel.gau", "MZ gau"), ZipSpec::file("Pack/a.xml", gauge),
          ZipSpec::file("Pack/old.cab", "MSCF"), ZipSpec::file("Pack/radar.dll", "MZ dll"),
          ZipSpec::file("Pack/a_back.bmp", "BM a"), ZipSpec::file("Pack/Images/lcd.bmp", "BM lcd"),
          ZipSpec::file("Pack/readme.txt", "read me")},
         {{"a.xml", GaugesFolder + "Pack\\"},
          {"a_back.bmp", GaugesFolder + "Pack\\"},
          {"lcd.bmp", GaugesFolder + "Pack\\Images\\"},
          {"fuel.gau", GaugesFolder},
          {"old.cab", GaugesFolder},
          {"radar.dll", GaugesFolder},
          {"readme.txt", storage}}},
        {"a .gau and a .cab in a gauge folder below the top",
         {ZipSpec::file("Pack/PfdAlt/b.xml", gauge), ZipSpec::file("Pack/PfdAlt/fuel.gau", "MZ gau"),
          ZipSpec::file("Pack/PfdAlt/old.cab", "MSCF"), ZipSpec::file("Pack/PfdAlt/b_back.bmp", "BM b"),
          ZipSpec::file("Pack/readme.txt", "read me")},
         {{"b.xml", GaugesFolder + "PfdAlt\\"},
          {"b_back.bmp", GaugesFolder + "PfdAlt\\"},
          {"fuel.gau", GaugesFolder},
          {"old.cab", GaugesFolder}}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shape);
        auto plan = PlanOfArchive(QStringLiteral("Shape %1.zip").arg(++n), c.entries);
        plan->AddonItemGroup_AnalyzeForWizard();
        for (const auto &[name, folder] : c.folders)
            EXPECT_EQ(FolderOf(*plan, name), folder) << name;
        for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
            if (e.item->sFolder_Installation.startsWith(GaugesFolder, Qt::CaseInsensitive)) {
                EXPECT_FALSE(e.item->IsMappedToDocumentGroup()) << e.item->sName.toStdString();
            }
    }
}

// XML gauges at the top of an archive, with no folder around them: they and
// the bitmaps beside them go to the folder named after the archive, as the
// gauges of a picked folder go to the folder named after it; a .gau, .cab or
// gauge DLL beside them to the simulator's Gauges folder itself. An
// archive's name that Windows would not open as a folder's is confined as
// Windows does: no trailing dots or blanks, no device name.
TEST_F(GaugeFoldersTest, XmlGaugesAtTheTopOfAnArchiveGoToTheFolderNamedAfterIt)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    const QByteArray gauge = "<?xml version=\"1.0\"?>\r\n<Gauge Name=\"rootgauge\" Version=\"1.0\">\r\n"
                             "  <Image Name=\"rootgauge_back.bmp\"/>\r\n</Gauge>\r\n";
    const QString storage = UiText_StorageFolder_Get();
    const struct {
        const char *archive;
        QList<ZipSpec> entries;
        QList<std::pair<const char *, QString>> folders;
    } cases[] = {
        {"rootgauge.zip",
         {ZipSpec::file("rootgauge.xml", gauge), ZipSpec::file("rootgauge_back.bmp", "BM back")},
         {{"rootgauge.xml", GaugesFolder + "rootgauge\\"}, {"rootgauge_back.bmp", GaugesFolder + "rootgauge\\"}}},
        {"Radio Stack v2.1.zip",
         {ZipSpec::file("radio.xml", gauge), ZipSpec::file("radio_back.bmp", "BM back"),
          ZipSpec::file("fuel.gau", "MZ gau"), ZipSpec::file("old.cab", "MSCF"), ZipSpec::file("radar.dll", "MZ dll"),
          ZipSpec::file("readme.txt", "read me")},
         {{"radio.xml", GaugesFolder + "Radio Stack v2.1\\"},
          {"radio_back.bmp", GaugesFolder + "Radio Stack v2.1\\"},
          {"fuel.gau", GaugesFolder},
          {"old.cab", GaugesFolder},
          {"radar.dll", GaugesFolder},
          {"readme.txt", storage}}},
        {"Beside folders.zip",
         {ZipSpec::file("ecams.xml", gauge), ZipSpec::file("ecams_back.bmp", "BM back"),
          ZipSpec::file("Docs/manual.txt", "read me"), ZipSpec::file("PfdAlt/b.xml", gauge)},
         {{"ecams.xml", GaugesFolder + "Beside folders\\"},
          {"ecams_back.bmp", GaugesFolder + "Beside folders\\"},
          {"b.xml", GaugesFolder + "PfdAlt\\"}}},
        {"Radio Stack . .zip",
         {ZipSpec::file("radio.xml", gauge), ZipSpec::file("radio_back.bmp", "BM back")},
         {{"radio.xml", GaugesFolder + "Radio Stack\\"}, {"radio_back.bmp", GaugesFolder + "Radio Stack\\"}}},
        {"CON.zip",
         {ZipSpec::file("radio.xml", gauge), ZipSpec::file("radio_back.bmp", "BM back")},
         {{"radio.xml", GaugesFolder + "CON_\\"}, {"radio_back.bmp", GaugesFolder + "CON_\\"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.archive);
        auto plan = PlanOfArchive(QString::fromUtf8(c.archive), c.entries);
        plan->AddonItemGroup_AnalyzeForWizard();
        for (const auto &[name, folder] : c.folders)
            EXPECT_EQ(FolderOf(*plan, name), folder) << name;
    }
    // Beside a panel.cfg at the top the gauge is the panel's, as in a
    // folder: the gauge, its bitmap and the panel lie together.
    for (const char *top : {"", "Root Pack v1/"}) {
        SCOPED_TRACE(top);
        const QByteArray t(top);
        auto plan = PlanOfArchive(QStringLiteral("Root Pack v1.zip"),
                                  {ZipSpec::file(t + "rootgauge.xml", gauge),
                                   ZipSpec::file(t + "rootgauge_back.bmp", "BM back"),
                                   ZipSpec::file(t + "panel.cfg", "[Window Titles]\r\nWindow00=Main\r\n\r\n"
                                                                  "[Window00]\r\ngauge00=rootgauge!rootgauge, 0,0\r\n")});
        plan->AddonItemGroup_AnalyzeForWizard();
        const QString panel = FolderOf(*plan, "panel.cfg");
        EXPECT_TRUE(panel.startsWith(SimObjectsFolder, Qt::CaseInsensitive)) << panel.toStdString();
        EXPECT_EQ(FolderOf(*plan, "rootgauge.xml"), panel);
        EXPECT_EQ(FolderOf(*plan, "rootgauge_back.bmp"), panel);
    }
}

// A folder the user picks holds its files without an archive's folder
// entries: the picked folder plays the download's top folder. Its XML gauges
// by content, and the bitmaps beside them, go to the folder of its name as
// the disk spells it (as Windows opens it: without a trailing dot), the
// readme to the documents, a .gau, .cab or gauge DLL to the simulator's
// Gauges folder itself; a picked "Gauges" folder is the simulator's own, and
// one without an XML gauge by content keeps the flat rule.
TEST_F(GaugeFoldersTest, APickedFolderOfXmlGaugesNamesTheirFolder)
{
    const QByteArray settings = "<?xml version=\"1.0\"?>\r\n<Settings><Units>metric</Units></Settings>\r\n";
    // The gauge set's files without its top folder.
    const auto gaugeSet = [](bool readme) {
        QList<std::pair<QString, QByteArray>> files;
        for (const ZipSpec &entry : AddonShape_GaugeFolder("ECAM", readme))
            files.append({QString::fromUtf8(entry.name.mid(entry.name.indexOf('/') + 1)), entry.data});
        return files;
    };
    const QString storage = UiText_StorageFolder_Get();
    const QString ecam = GaugesFolder + "ECAM\\";
    const QString odd = QStringLiteral("Höhe [v2]; A+B, ECAM");
    const struct {
        const char *shape;
        QString picked;
        QList<std::pair<QString, QByteArray>> files;
        QList<std::pair<const char *, QString>> folders;
    } cases[] = {
        {"a gauge set with its readme",
         "ECAM",
         gaugeSet(true),
         {{"ecams.xml", ecam},
          {"ecams_ge.xml", ecam},
          {"ecams_back.bmp", ecam},
          {"ecams_ge_back.bmp", ecam},
          {"readme.txt", storage}}},
        {"a gauge set without one",
         "ECAM",
         gaugeSet(false),
         {{"ecams.xml", ecam}, {"ecams_ge.xml", ecam}, {"ecams_back.bmp", ecam}, {"ecams_ge_back.bmp", ecam}}},
        {"a name as the disk spells it",
         odd,
         gaugeSet(true),
         {{"ecams.xml", GaugesFolder + odd + "\\"},
          {"ecams_back.bmp", GaugesFolder + odd + "\\"},
          {"readme.txt", storage}}},
        {"a picked Gauges folder", "Gauges", gaugeSet(true), {{"ecams.xml", GaugesFolder}, {"ecams_back.bmp", GaugesFolder}}},
        // The disk allows a name Windows does not: the gauges and their
        // bitmaps still lie together, in the folder Windows would open.
        {"a name with a trailing dot",
         "ECAM.",
         gaugeSet(true),
         {{"ecams.xml", ecam}, {"ecams_back.bmp", ecam}, {"readme.txt", storage}}},
        {"a .gau, a .cab and a gauge DLL beside the gauges",
         "ECAM",
         gaugeSet(false) << std::pair<QString, QByteArray>{"fuel.gau", "MZ gau"}
                         << std::pair<QString, QByteArray>{"old.cab", "MSCF"}
                         << std::pair<QString, QByteArray>{"radar.dll", "MZ dll"},
         {{"ecams.xml", ecam},
          {"ecams_back.bmp", ecam},
          {"fuel.gau", GaugesFolder},
          {"old.cab", GaugesFolder},
          {"radar.dll", GaugesFolder}}},
        {"no gauge by its content",
         "Needles",
         {{"needle.gau", "gauge"}, {"settings.xml", settings}, {"readme.txt", "read me"}},
         {{"needle.gau", GaugesFolder}, {"settings.xml", storage}, {"readme.txt", storage}}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shape);
        auto plan = FolderPlanOf(work(QStringLiteral("Case %1\\%2\\").arg(++n).arg(c.picked)), c.files);
        ASSERT_EQ(plan->enumAddonSource, CAddonInstallationDetails::SourceFolder);
        plan->AddonItemGroup_AnalyzeForWizard();
        for (const auto &[name, folder] : c.folders)
            EXPECT_EQ(FolderOf(*plan, name), folder) << name;
        for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
            if (e.item->sFolder_Installation.startsWith(GaugesFolder, Qt::CaseInsensitive)) {
                EXPECT_FALSE(e.item->IsMappedToDocumentGroup()) << e.item->sName.toStdString();
            }
    }
}

// The files of a picked folder are read where they lie: one that became a
// named pipe after the listing is never waited on and tells nothing, so it
// keeps the rule of its folder (with the gauges) instead of being taken for
// an XML file of another kind.
TEST_F(GaugeFoldersTest, APipeInAPickedFolderIsNotWaitedOn)
{
    QList<std::pair<QString, QByteArray>> files;
    for (const ZipSpec &entry : AddonShape_GaugeFolder("ECAM", false))
        files.append({QString::fromUtf8(entry.name.mid(entry.name.indexOf('/') + 1)), entry.data});
    files.append({QStringLiteral("notes.xml"), "<?xml version=\"1.0\"?>\r\n<Notes/>\r\n"});
    const QString folder = work(QStringLiteral("Piped\\ECAM\\"));
    auto plan = FolderPlanOf(folder, files);
    const QByteArray pipe = QFile::encodeName(WinePrefixFixture::hostPath(folder + QStringLiteral("notes.xml")));
    ASSERT_EQ(::unlink(pipe.constData()), 0);
    ASSERT_EQ(::mkfifo(pipe.constData(), 0644), 0);
    // In a child with an alarm: an analysis that waited on the pipe would
    // hang the suite.
    const int result = ChildProcess_Run({}, [&] {
        ::alarm(20);
        plan->AddonItemGroup_AnalyzeForWizard();
        const auto notes = Named(*plan, "notes.xml");
        if (!notes || notes->intXmlGaugeContent != CAddon_Item::XmlContentUnknown)
            return 1;
        if (FolderOf(*plan, "ecams.xml") != GaugesFolder + "ECAM\\")
            return 2;
        if (notes->sFolder_Installation != GaugesFolder + "ECAM\\")
            return 3;
        return 0;
    });
    EXPECT_EQ(result, 0);
}

} // namespace

} // namespace tarvo_test_GaugeFolders
