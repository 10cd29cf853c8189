// The default folder of a lone panel or sound set, named after the add-on.
#include "PlanTestFixture.h"

#include "plan/CPanelSoundMetaGroups.h"
#include "simconfig/CPanelMgr.h"
#include "simconfig/CSoundMgr.h"

namespace tarvo_test_LoneFolders {

namespace {

// Checks how a plan chooses the folder for its single panel or sound set. The set-up reads the
// default panel and sound folders, builds a plan without files and adds one panel and one sound to
// it. The tests keep shared pointers to both, so they change the plan, call a placing method and
// read the result from the object itself. The panel starts with the text "untouched", which tells
// a call that placed nothing from one that cleared the folder.
class LoneFoldersTest : public PlanTest
{
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        CPanelMgr::Panel_Folder_DefaultInstallation_Get(panels);
        CSoundMgr::Sound_Folder_DefaultInstallation_Get(sounds);
        plan = PlanOf({});
        qint32 key = 0;
        panel = std::make_shared<CPanel>();
        panel->sPanelDefaultFolder = QStringLiteral("untouched");
        plan->CPanelMetaGroup->Add(panel, key);
        sound = std::make_shared<CSound>();
        plan->CSoundMetaGroup->Add(sound, key);
    }
    QString panels, sounds;
    std::unique_ptr<CAddonInstallationDetails> plan;
    std::shared_ptr<CPanel> panel;
    std::shared_ptr<CSound> sound;
};

TEST_F(LoneFoldersTest, TheAddonsNameCleanedBecomesAFreeFolder)
{
    // With an empty root the expected folders below would be bare relative names, and the
    // comparisons would prove little.
    ASSERT_FALSE(panels.isEmpty());
    // Separators and the drive colon are dropped, not followed: "C:\Windows" becomes the single
    // folder "CWindows" below the panel root.
    const struct {
        const char *name;
        QString folder;
    } cases[] = {
        {"My Panel?", panels + "My Panel\\"},
        {"Glass/Cockpit", panels + "GlassCockpit\\"},
        {"C:\\Windows", panels + "CWindows\\"},
        {"..\\..", QStringLiteral("untouched")}, // nothing usable is left
        {"???", QStringLiteral("untouched")},
    };
    for (const auto &c : cases) {
        // The panel is shared by all rows, so without this reset "..\.." would still show the
        // folder of the row before it.
        panel->sPanelDefaultFolder = QStringLiteral("untouched");
        plan->sAddonName_PrimaryChoice = QString::fromLatin1(c.name);
        plan->Panel_DefaultFolder_SetForLonePanel();
        EXPECT_EQ(panel->sPanelDefaultFolder, c.folder) << c.name;
    }

    // A folder of that name with files in it is passed over; an empty one is used.
    ASSERT_TRUE(WinePrefixFixture::writeFile(panels + "My Panel\\panel.cfg"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(sounds + "My Panel"));
    plan->sAddonName_PrimaryChoice = QStringLiteral("My Panel?");
    plan->Panel_DefaultFolder_SetForLonePanel();
    EXPECT_EQ(panel->sPanelDefaultFolder, panels + "My Panel_1\\");
    // The sound set is checked against its own root, so the occupied panel folder of the same name
    // does not cost it a suffix.
    plan->Sound_DefaultFolder_SetForLoneSound();
    EXPECT_EQ(sound->sSoundDefaultFolder, sounds + "My Panel\\");
}

TEST_F(LoneFoldersTest, OnlyALonePanelOfAnAddonWithoutAircraftIsPlaced)
{
    // The name is usable and the panel is alone, so the aircraft flag is all that holds the
    // placing back here.
    plan->sAddonName_PrimaryChoice = QStringLiteral("Name");
    plan->boolNeedAircraftStep = true;
    plan->Panel_DefaultFolder_SetForLonePanel();
    EXPECT_EQ(panel->sPanelDefaultFolder, "untouched");

    // With the flag lifted, the second panel added below becomes the reason nothing is placed.
    plan->boolNeedAircraftStep = false;
    qint32 key = 0;
    plan->CPanelMetaGroup->Add(std::make_shared<CPanel>(), key);
    plan->Panel_DefaultFolder_SetForLonePanel();
    EXPECT_EQ(panel->sPanelDefaultFolder, "untouched");

    // The sound set is still alone, so here it is the empty name that stops it.
    plan->sAddonName_PrimaryChoice.clear();
    plan->Sound_DefaultFolder_SetForLoneSound();
    EXPECT_TRUE(sound->sSoundDefaultFolder.isEmpty());
}

TEST_F(LoneFoldersTest, AFolderFromAPathTakesItsLastPart)
{
    // The first argument picks the root: 1 gives panels, 4 gives sounds, and 2 gives an empty
    // result. A path ending in a separator has an empty last part and also gives nothing.
    EXPECT_EQ(plan->PanelOrSound_DefaultFolder_GetFromPath(1, QStringLiteral("Pack\\Panel.Cub")), panels + "Panel.Cub\\");
    EXPECT_EQ(plan->PanelOrSound_DefaultFolder_GetFromPath(4, QStringLiteral("Sound:Cub")), sounds + "SoundCub\\");
    EXPECT_EQ(plan->PanelOrSound_DefaultFolder_GetFromPath(1, QStringLiteral("Pack\\Panel\\")), QString());
    EXPECT_EQ(plan->PanelOrSound_DefaultFolder_GetFromPath(1, QStringLiteral("Pack\\..")), QString());
    EXPECT_EQ(plan->PanelOrSound_DefaultFolder_GetFromPath(2, QStringLiteral("Pack\\Panel")), QString());
}

} // namespace

} // namespace tarvo_test_LoneFolders
