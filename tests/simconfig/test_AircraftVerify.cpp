// Aircraft verification and repair: the problem lines of a variant with a
// missing texture folder, missing effect files and a missing effect texture,
// the model checks, the report and its summary, and a repair that numbers a
// shared title and hands the missing effects to the repair tool.
#include "simconfig/CAircraftVerify.h"

#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modRunners.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/IRepairTool.h"
#include "simconfig/ISimConfigServices.h"
#include "test_AircraftVariantsFixture.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace tarvo_test_AircraftVerify {

namespace {

// A repair tool that copies each missing file from the first search folder
// that holds it, and remembers what it was given. As the real one, it
// answers 1 only when every file was copied.
class CopyingRepairTool : public IRepairTool
{
public:
    // Owned by the test and not by the tool, so what the tool was given can still be checked after
    // Repair is done with it. The group stored here is also the input of RepairItems_Fix.
    struct Record {
        RepairToolGroup group;
        bool dialogShown = false;
        bool fixed = false;
    };
    // Keeps a reference to the record, which must outlive the tool, but copies confirm, so the
    // answer is fixed when the tool is made.
    CopyingRepairTool(Record &record, bool confirm) : m_record(record), m_confirm(confirm) {}

    // Must run before RepairItems_Fix, which works from the group stored here. One file found in
    // one folder is enough for 1; an empty group or files that are nowhere give 0.
    int RepairItems_Analyze(const RepairToolGroup &group, CProgressBarEx *) override
    {
        m_record.group = group;
        for (const RepairToolItem &item : group.colRepairItems)
            for (const QString &folder : item.colFoldersToSearch)
                if (File_Exists(folder + item.sName))
                    return 1;
        return 0;
    }
    // Plays the user's answer: with m_confirm false the window counts as shown but cancelled.
    bool RepairDialog_Show() override
    {
        m_record.dialogShown = true;
        return m_confirm;
    }
    // Ignores both arguments and walks the stored group. A file that cannot be copied does not end
    // the loop, so later items still get their turn. An empty group gives 1.
    int RepairItems_Fix(const QStringList &, const QStringList &) override
    {
        bool all = true;
        for (const RepairToolItem &item : m_record.group.colRepairItems) {
            bool copied = false;
            // Folder and name are joined without a separator, so both the search folders and
            // sFolder_Installation must end in a backslash. A failed copy falls through to the
            // next folder.
            for (const QString &folder : item.colFoldersToSearch)
                if (File_Exists(folder + item.sName) && File_Copy(folder + item.sName, item.sFolder_Installation + item.sName)) {
                    copied = true;
                    // Set by the first copied file, so it can be true while the method returns 0:
                    // with one file found and one nowhere, fixed is true and the result is 0.
                    m_record.fixed = true;
                    break;
                }
            all = all && copied;
        }
        return all ? 1 : 0;
    }

private:
    Record &m_record;
    bool m_confirm;
};

class AircraftVerifyTest : public AircraftVariantsTest
{
protected:
    // The factory and the originals hook are global and outlive a test. The factories capture the
    // test's locals by reference, and those are gone by now, so a later call would reach dead
    // objects.
    void TearDown() override
    {
        RepairTool_SetFactory({});
        SimConfigServices_Get().OriginalsFolder_ForPath_Get = {};
        AircraftVariantsTest::TearDown();
    }

    // A variant whose effects are loaded, ready for Verify.
    static std::unique_ptr<CAircraft> loadedVariant(const QString &cfg, const QString &header)
    {
        // The bitmaps are named inside the effect files, so the effects are loaded before their
        // textures.
        auto a = entry(cfg, header);
        a->Load_GetEffects();
        a->Load_GetEffectsTextures();
        // Lets Verify keep the names of the missing files; without it the sarray lists stay empty.
        a->boolRememberAddonIssues = true;
        return a;
    }
};

TEST_F(AircraftVerifyTest, ReportsAMissingTextureFolderMissingEffectsAndAMissingEffectTexture)
{
    const QString folder = aircraft(QStringLiteral("Fx Test"));
    writeAircraftFolders(folder);
    // The shared helper writes only VarTest.air, while the sections below name sim=FxTest.
    WinePrefixFixture::writeFile(folder + QStringLiteral("FxTest.air"), "AIR");
    // One problem per part: texture=Missing asks for the folder Texture.Missing\, section 1 is
    // absent between 0 and 2, and old_fltsim.1 does not fill that gap. The effect name is the text
    // before the comma in water_effect, but the last field of the light line.
    writeText(folder + QStringLiteral("Aircraft.cfg"),
              QStringLiteral("[fltsim.0]\ntitle=Fx Test\nsim=FxTest\ntexture=Missing\n\n"
                             "[fltsim.2]\ntitle=Fx Test Two\nsim=FxTest\n\n"
                             "[old_fltsim.1]\ntitle=Old\n\n"
                             "[EFFECTS]\nwake=fx_wake\nwater_effect=fx_spray_gone, 1\n\n"
                             "[LIGHTS]\nlight.0 = 3, -37.5, 0, 3.7, fx_navred_gone\n"));
    // The effect itself exists, so only its bitmaps are in question: fx_wake_tex is written
    // nowhere, fx_shared is written below.
    writeText(EffectsFolder + QStringLiteral("fx_wake.fx"),
              QStringLiteral("[Emitter.0]\nTexture=fx_wake_tex\n\n[Emitter.1]\nTexture=fx_shared\n"));
    // Placed in TextureFolder and not in Effects\Texture\, and still not reported, so a bitmap
    // found here counts as present.
    ASSERT_TRUE(WinePrefixFixture::writeFile(TextureFolder + QStringLiteral("fx_shared.bmp"), "BM"));

    auto a = loadedVariant(folder + QStringLiteral("Aircraft.cfg"), QStringLiteral("fltsim.0"));
    CAircraftVerify verify(*a);
    EXPECT_FALSE(verify.Verify(nullptr));
    // The whole list is compared, so the order matters too: texture folder, effect files, effect
    // bitmaps, section order, then the closing hint. Missing effects follow the file, [EFFECTS]
    // before [LIGHTS].
    EXPECT_EQ(a->colVerificationResults,
              QStringList({
                  QStringLiteral("- The aircraft's texture folder does not exist. The folder '") + folder
                      + QStringLiteral("Texture.Missing\\' was not found."),
                  "- One or more effects files specified in the aircraft configuration file are missing:",
                  "\tfx_spray_gone.fx",
                  "\tfx_navred_gone.fx",
                  "- One or more texture files specified by an effects file are missing:",
                  "\tfx_wake_tex.bmp (used by fx_wake.fx)",
                  "- One or more aircraft sections are out of continuous order (fltsim.0->fltsim.2). The out of "
                  "order aircraft sections will not appear in Flight Simulator.",
                  "Use Repair to attempt to fix aircraft issues.",
              }));
    // These lists hold bare file names, without the tab and the "(used by ...)" part of the report
    // lines, because Repair needs names it can look for.
    EXPECT_EQ(verify.sarrayEffectsMissing(), QStringList({"fx_spray_gone.fx", "fx_navred_gone.fx"}));
    EXPECT_EQ(verify.sarrayEffectsTexturesMissing(), QStringList({"fx_wake_tex.bmp"}));

    // Without the remember flag the problems are reported but not kept.
    a->boolRememberAddonIssues = false;
    // Run on the same object, which also shows that the names kept by the first run are dropped.
    EXPECT_FALSE(verify.Verify(nullptr));
    EXPECT_TRUE(verify.sarrayEffectsMissing().isEmpty());
    EXPECT_TRUE(verify.sarrayEffectsTexturesMissing().isEmpty());

    // A missing configuration file gives exactly two lines.
    a->sConfigurationFile = folder + QStringLiteral("Gone.cfg");
    // The verifier works on the entry itself, so the changed path takes effect at once. Two lines
    // instead of the earlier eight show that the results are rebuilt and not appended to.
    EXPECT_FALSE(verify.Verify(nullptr));
    EXPECT_EQ(a->colVerificationResults.size(), 2);
}

// Each case rewrites the same Model.cfg, loads the variant afresh and compares only the lines
// about that file.
TEST_F(AircraftVerifyTest, ModelChecks)
{
    const QString folder = aircraft(QStringLiteral("Model Test"));
    writeAircraftFolders(folder);
    writeText(folder + QStringLiteral("Aircraft.cfg"), QStringLiteral("[fltsim.0]\ntitle=Model Test\nsim=VarTest\n"));
    // Target of the alias in the second case, given relative to the Airplanes folder. Its normal=o
    // has no o.mdl, yet that case expects no line, so the models of an alias target are not
    // reported.
    writeText(aircraft(QStringLiteral("Other")) + QStringLiteral("model\\Model.cfg"), QStringLiteral("[models]\nnormal=o\n"));
    // Makes normal=c172 valid, so the fourth case reports only the missing c172_crash.mdl.
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("Model\\c172.mdl"), "MDL"));
    const QString model = folder + QStringLiteral("Model\\Model.cfg");

    struct Case {
        const char *modelCfg; // nullptr: no model.cfg
        QStringList lines;
    };
    // An empty normal is a problem only without an alias. The alias is read from [fltsim] in the
    // second case and from [models] in the third, where its target does not exist.
    const Case cases[] = {
        {"[models]\nnormal=\n",
         {"- The aircraft's model configuration file does not specify a normal model file nor does it alias another "
          "model configuration file."}},
        {"[models]\nnormal=\n[fltsim]\nalias=Other\\model\n", {}},
        {"[models]\nalias=Nowhere\\model\n",
         {"- The aircraft's model configuration file refers to another model configuration file but the referenced "
          "model configuration file does not exist."}},
        {"[models]\nnormal=c172\ncrash=c172_crash\n",
         {QStringLiteral("- The aircraft's model configuration file specifies a model file that does not exist. The "
                         "file '")
          + folder + QStringLiteral("Model\\c172_crash.mdl' was not found.")}},
        {nullptr,
         {QStringLiteral("- The aircraft's model configuration file does not exist. The file '") + model
          + QStringLiteral("' was not found.")}},
    };
    for (const Case &c : cases) {
        // Earlier cases leave their Model.cfg behind, so the case without one has to delete it.
        if (c.modelCfg)
            writeText(model, QString::fromLatin1(c.modelCfg));
        else
            File_Remove(model);
        // Loaded after the file is written, so that nothing read for the previous case is carried
        // over.
        auto a = loadedVariant(folder + QStringLiteral("Aircraft.cfg"), QStringLiteral("fltsim.0"));
        CAircraftVerify verify(*a);
        verify.Verify(nullptr);
        QStringList modelLines;
        // The expected lines all contain this phrase, which filters out others such as the closing
        // Repair hint. as_const keeps the loop from detaching the Qt list.
        for (const QString &line : std::as_const(a->colVerificationResults))
            if (line.contains(QStringLiteral("model configuration file")))
                modelLines.append(line);
        EXPECT_EQ(modelLines, c.lines) << (c.modelCfg ? c.modelCfg : "(none)");
    }
}

// The variant is loaded from Hidden.cfg instead of Aircraft.cfg. That is no problem for Verify,
// but it adds the closing note to the report.
TEST_F(AircraftVerifyTest, ACleanVariantPassesAndTheReportAddsTheHiddenNote)
{
    const QString folder = aircraft(QStringLiteral("Clean"));
    writeAircraftFolders(folder);
    writeText(folder + QStringLiteral("Hidden.cfg"), QStringLiteral("[fltsim.0]\ntitle=Clean One\nsim=VarTest\n"));
    auto a = loadedVariant(folder + QStringLiteral("Hidden.cfg"), QStringLiteral("fltsim.0"));
    CAircraftVerify verify(*a);
    ASSERT_TRUE(verify.Verify(nullptr)) << a->colVerificationResults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(a->colVerificationResults.isEmpty());

    // A widget needs a running QApplication, so the test program must have created one.
    QPlainTextEdit box;
    box.setPlainText(QStringLiteral("earlier\n"));
    // With a text box the report is appended to what the box already holds; without one it goes to
    // the results window, as the last test shows.
    verify.Verify_Report(true, &box);
    EXPECT_EQ(box.toPlainText().remove(QLatin1Char('\r')),
              QStringLiteral("earlier\nAircraft Configuration Report for 'Clean One'\n"
                             "No aircraft configuration problems were detected. \n"
                             "NOTE: This aircraft is hidden and therefore not available in Flight Simulator. To "
                             "reveal it, right click in the Aircraft list then select Show.\n"));
}

TEST_F(AircraftVerifyTest, RepairNumbersASharedTitleAndCopiesBackMissingEffects)
{
    // Both folders get the same title and two different effect problems: fx_gone has no file at
    // all, while fx_smoky exists but lacks its bitmap.
    for (const char *name : {"Dup A", "Dup B"}) {
        const QString folder = aircraft(QString::fromLatin1(name));
        writeAircraftFolders(folder);
        writeText(folder + QStringLiteral("Aircraft.cfg"),
                  QStringLiteral("[fltsim.0]\ntitle=Dup Jet\nsim=VarTest\n\n[EFFECTS]\nwake=fx_gone\nsmoke=fx_smoky\n"));
    }
    writeText(EffectsFolder + QStringLiteral("fx_smoky.fx"), QStringLiteral("[Emitter.0]\nTexture=fx_smoky_tex\n"));
    const QString originals = fx.programFolder() + QStringLiteral("Originals\\");
    ASSERT_TRUE(WinePrefixFixture::writeFile(originals + QStringLiteral("Effects\\fx_gone.fx"), "FX"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(originals + QStringLiteral("Effects\\Texture\\fx_smoky_tex.bmp"), "BM"));
    // Swaps the simulator folder at the start of a path for the originals folder, so
    // SimulatorFolder + "Effects\" becomes originals + "Effects\". The path must begin with
    // SimulatorFolder.
    SimConfigServices_Get().OriginalsFolder_ForPath_Get = [originals](const QString &path) {
        return originals + path.mid(SimulatorFolder.size());
    };
    CopyingRepairTool::Record record;
    bool confirm = true;
    // Every call makes a new tool, but they all write to the one record.
    RepairTool_SetFactory([&] { return std::make_unique<CopyingRepairTool>(record, confirm); });

    // The shared title can only be found against a loaded list, so the manager loads the aircraft
    // before Verify gets it.
    CAircraftMgr manager;
    manager.Initialize(false, false, false, false, nullptr, nullptr);
    ASSERT_TRUE(manager.Aircraft_LoadAll(false));

    const QString cfgB = aircraft(QStringLiteral("Dup B")) + QStringLiteral("Aircraft.cfg");
    auto b = loadedVariant(cfgB, QStringLiteral("fltsim.0"));
    CAircraftVerify verify(*b);
    EXPECT_FALSE(verify.Verify(&manager));
    ASSERT_GE(b->colVerificationResults.size(), 1);
    EXPECT_TRUE(b->colVerificationResults.first().startsWith(
        QStringLiteral("This aircraft's title is shared with other aircraft but each aircraft must have a unique "
                       "title name.")))
        << b->colVerificationResults.first().toStdString();

    bool rebuild = false;
    // Works on what the Verify call above found. Across these tests the result is 1 when
    // everything was repaired, 2 when something is still missing and 0 when nothing was repaired.
    EXPECT_EQ(verify.Repair(&manager, false, nullptr, rebuild), 1);
    EXPECT_TRUE(rebuild);
    // Only the variant under repair is numbered; Dup A keeps the plain title, which is enough to
    // make both unique.
    EXPECT_TRUE(readText(cfgB).startsWith(QStringLiteral("[fltsim.0]\ntitle=Dup Jet (2)\n"))) << readText(cfgB).toStdString();
    EXPECT_TRUE(readText(aircraft(QStringLiteral("Dup A")) + QStringLiteral("Aircraft.cfg"))
                    .startsWith(QStringLiteral("[fltsim.0]\ntitle=Dup Jet\n")));

    EXPECT_EQ(record.group.enumAddonItemCategory, 0);
    // The group carries the title without the new number.
    EXPECT_EQ(record.group.sGroupName, "Dup Jet");
    ASSERT_EQ(record.group.colRepairItems.size(), 2);
    EXPECT_EQ(record.group.colRepairItems.at(0).sName, "fx_gone.fx");
    EXPECT_EQ(record.group.colRepairItems.at(0).sFolder_Installation, EffectsFolder);
    // The search folder is what the originals hook returns for the installation folder. Effects
    // and bitmaps go to the tool in one group, effects first.
    EXPECT_EQ(record.group.colRepairItems.at(0).colFoldersToSearch, QStringList({originals + "Effects\\"}));
    EXPECT_EQ(record.group.colRepairItems.at(1).sName, "fx_smoky_tex.bmp");
    EXPECT_EQ(record.group.colRepairItems.at(1).sFolder_Installation, EffectsFolder + "Texture\\");
    EXPECT_TRUE(record.dialogShown);
    EXPECT_TRUE(exists(EffectsFolder + QStringLiteral("fx_gone.fx")));
    EXPECT_TRUE(exists(EffectsFolder + QStringLiteral("Texture\\fx_smoky_tex.bmp")));
    // Repair brings the verifier's own list up to date, without another Verify.
    EXPECT_TRUE(verify.sarrayEffectsMissing().isEmpty());

    // Nothing left to repair: the title is unique now and the effects are back.
    record = {};
    // The old entry still holds the shared title, so it is loaded again. This destroys the object
    // that verify refers to; use only again from here on.
    b = loadedVariant(cfgB, QStringLiteral("fltsim.0"));
    CAircraftVerify again(*b);
    // Reloads the list too, so that titles are compared with the numbered one and not with the two
    // equal ones read earlier.
    manager.Aircraft_LoadAll(false);
    EXPECT_TRUE(again.Verify(&manager)) << b->colVerificationResults.join(QLatin1Char('\n')).toStdString();
    rebuild = false;
    EXPECT_EQ(again.Repair(&manager, false, nullptr, rebuild), 0);
    EXPECT_FALSE(rebuild);
    // With nothing missing, Repair does not even open the repair window.
    EXPECT_FALSE(record.dialogShown);
}

TEST_F(AircraftVerifyTest, ACancelledRepairWindowRepairsNothing)
{
    const QString folder = aircraft(QStringLiteral("Solo"));
    writeAircraftFolders(folder);
    writeText(folder + QStringLiteral("Aircraft.cfg"),
              QStringLiteral("[fltsim.0]\ntitle=Solo Jet\nsim=VarTest\n\n[EFFECTS]\nwake=fx_lost\n"));
    const QString originals = fx.programFolder() + QStringLiteral("Originals\\");
    // The file can be found, so it is the cancelled window and not a missing source that stops the
    // copy.
    ASSERT_TRUE(WinePrefixFixture::writeFile(originals + QStringLiteral("Effects\\fx_lost.fx"), "FX"));
    SimConfigServices_Get().OriginalsFolder_ForPath_Get = [originals](const QString &path) {
        return originals + path.mid(SimulatorFolder.size());
    };
    CopyingRepairTool::Record record;
    RepairTool_SetFactory([&] { return std::make_unique<CopyingRepairTool>(record, false); });

    auto a = loadedVariant(folder + QStringLiteral("Aircraft.cfg"), QStringLiteral("fltsim.0"));
    CAircraftVerify verify(*a);
    EXPECT_FALSE(verify.Verify(nullptr));
    bool rebuild = false;
    // The same 0 as when there is nothing to repair; the dialogShown check below tells the two
    // apart.
    EXPECT_EQ(verify.Repair(nullptr, false, nullptr, rebuild), 0);
    EXPECT_TRUE(record.dialogShown);
    EXPECT_FALSE(record.fixed);
    EXPECT_FALSE(exists(EffectsFolder + QStringLiteral("fx_lost.fx")));
}

// One findable file makes RepairItems_Analyze answer 1, so the window opens. RepairItems_Fix then
// copies fx_found, fails on fx_nowhere and returns 0, which Repair turns into 2.
TEST_F(AircraftVerifyTest, ARepairThatLeavesAnEffectMissingIsPartial)
{
    const QString folder = aircraft(QStringLiteral("Half"));
    writeAircraftFolders(folder);
    writeText(folder + QStringLiteral("Aircraft.cfg"),
              QStringLiteral("[fltsim.0]\ntitle=Half Jet\nsim=VarTest\n\n[EFFECTS]\nwake=fx_found\nsmoke=fx_nowhere\n"));
    const QString originals = fx.programFolder() + QStringLiteral("Originals\\");
    ASSERT_TRUE(WinePrefixFixture::writeFile(originals + QStringLiteral("Effects\\fx_found.fx"), "FX"));
    SimConfigServices_Get().OriginalsFolder_ForPath_Get = [originals](const QString &path) {
        return originals + path.mid(SimulatorFolder.size());
    };
    CopyingRepairTool::Record record;
    RepairTool_SetFactory([&] { return std::make_unique<CopyingRepairTool>(record, true); });

    auto a = loadedVariant(folder + QStringLiteral("Aircraft.cfg"), QStringLiteral("fltsim.0"));
    CAircraftVerify verify(*a);
    EXPECT_FALSE(verify.Verify(nullptr));
    bool rebuild = false;
    EXPECT_EQ(verify.Repair(nullptr, false, nullptr, rebuild), 2);
    EXPECT_TRUE(exists(EffectsFolder + QStringLiteral("fx_found.fx")));
    EXPECT_FALSE(exists(EffectsFolder + QStringLiteral("fx_nowhere.fx")));
}

TEST_F(AircraftVerifyTest, TheResultsWindowShowsTheReportAndTheEffects)
{
    const QString folder = aircraft(QStringLiteral("Shown"));
    writeAircraftFolders(folder);
    // Numbering has to start at 0, so a lone fltsim.1 already counts as out of order. It is the
    // one problem here, as the effect and its bitmap both exist.
    writeText(folder + QStringLiteral("Aircraft.cfg"),
              QStringLiteral("[fltsim.1]\ntitle=Shown Jet\nsim=VarTest\n\n[EFFECTS]\nwake=fx_wake2\n"));
    writeText(EffectsFolder + QStringLiteral("fx_wake2.fx"), QStringLiteral("[Emitter.0]\nTexture=fx_w2\n"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(EffectsFolder + QStringLiteral("Texture\\fx_w2.bmp"), "BM"));
    QString title;
    QList<QStringList> shown;
    QStringList categories;
    // Takes the place of the results window and captures locals by reference. TearDown does not
    // remove it, so the reset at the end of the test must be reached: use EXPECT and not ASSERT in
    // between.
    ProcessResults_Install([&](const QString &t, const QList<QStringList> &messages, bool, bool, bool,
                               const QString &, const QStringList &c) {
        title = t;
        shown = messages;
        categories = c;
        return false;
    });
    auto a = loadedVariant(folder + QStringLiteral("Aircraft.cfg"), QStringLiteral("fltsim.1"));
    CAircraftVerify verify(*a);
    // A manager without a loaded aircraft list has nothing to compare titles with.
    CAircraftMgr unloaded;
    EXPECT_FALSE(verify.Verify(&unloaded));
    verify.Verify_Report(true, nullptr);
    EXPECT_EQ(title, "Aircraft Configuration Report for 'Shown Jet'");
    EXPECT_TRUE(categories.isEmpty());
    // The report arrives as a single list without categories.
    EXPECT_EQ(shown, QList<QStringList>{QStringList({"- One or more aircraft sections are out of continuous order (fltsim.1). The out of "
                                  "order aircraft sections will not appear in Flight Simulator.",
                                  "Use Repair to attempt to fix aircraft issues."})});

    verify.Effects_View();
    EXPECT_EQ(title, "Aircraft Effects Files for 'Shown Jet'");
    EXPECT_EQ(categories, (QStringList{"Effects", "Effects Bitmaps"}));
    // One list per category, in the same order as the category names.
    EXPECT_EQ(shown, (QList<QStringList>{{"fx_wake2.fx"}, {"fx_w2.bmp"}}));
    ProcessResults_Install({});
}

} // namespace

} // namespace tarvo_test_AircraftVerify
