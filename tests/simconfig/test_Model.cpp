// model.cfg: the model entries and the model folder's files.
#include "test_AircraftSupport.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "simconfig/CModel.h"

namespace tarvo_test_Model {

namespace {

QStringList names(const CAddon_ItemGroup &group)
{
    QStringList list;
    for (const auto &entry : group.colAddonItems)
        list.append(entry.item->sName);
    return list;
}

} // namespace

TEST_F(AircraftTest, ModelEntriesAndFileNames)
{
    auto a = loaded(ac.lear45Cfg, "fltsim.0");
    CModel model;
    model.set_sConfigurationFile(a->sModelFile);
    model.Load();
    EXPECT_EQ(model.sModelEntry_Normal(), "lear45");
    // Written with its extension (and a comment): ".mdl" is not added twice.
    EXPECT_EQ(model.sModelEntry_Crash(), "lear45_crash.mdl");
    EXPECT_EQ(model.ModelFilename_Normal_Get(), "lear45.mdl");
    EXPECT_EQ(model.ModelFilename_Crash_Get(), "lear45_crash.mdl");

    // An empty path keeps the entries; a file without crash= gives ".mdl".
    model.set_sConfigurationFile(QString());
    model.Load();
    EXPECT_EQ(model.sModelEntry_Normal(), "lear45");
    ASSERT_TRUE(WinePrefixFixture::writeFile(ac.lear45Folder + "m2\\model.cfg", "[models]\r\nnormal=x\r\n"));
    model.set_sConfigurationFile(ac.lear45Folder + "m2\\model.cfg");
    model.Load();
    EXPECT_EQ(model.ModelFilename_Crash_Get(), ".mdl");
}

TEST_F(AircraftTest, ModelFilesCollected)
{
    auto a = loaded(ac.lear45Cfg, "fltsim.0");
    CModel model;
    model.set_sConfigurationFile(a->sModelFile);
    model.Load();

    // Only model.cfg and the two models (LEAR45.MDL matches "lear45" in any case).
    CAddon_ItemGroup wanted;
    double total = 0;
    model.ModelFiles_Get(*a, wanted, false, true, total);
    EXPECT_EQ(names(wanted), (QStringList{"LEAR45.MDL", "lear45_crash.mdl", "model.cfg"}));
    EXPECT_DOUBLE_EQ(total, 3 + 3 + double(WinePrefixFixture::readFile(a->sModelFile).size()));
    for (const auto &entry : wanted.colAddonItems) {
        EXPECT_TRUE(entry.item->boolProcess);
        EXPECT_EQ(entry.item->sFolder_Current, ac.lear45Folder + "Model\\");
        EXPECT_EQ(entry.item->sName_PreferredInstallation, entry.item->sName);
    }
    // Collecting again adds no duplicate; everything brings the spare model too.
    model.ModelFiles_Get(*a, wanted, true, false, total);
    EXPECT_EQ(names(wanted), (QStringList{"LEAR45.MDL", "lear45_crash.mdl", "model.cfg", "spare.mdl"}));

    // A model folder that does not exist adds nothing.
    a->sModelFile = ac.lear45Folder + "Model.None\\Model.cfg";
    CAddon_ItemGroup none;
    model.ModelFiles_Get(*a, none, true, false, total);
    EXPECT_EQ(none.colAddonItems.Count(), 0);
}

} // namespace tarvo_test_Model
