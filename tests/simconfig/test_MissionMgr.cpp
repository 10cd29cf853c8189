// The mission manager: finding missions, the simulator's own, and one
// mission as an add-on group.
#include "fixtures/SimulatorFixture.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "simconfig/CMissionMgr.h"
#include "startup/modGlobals_App.h"

#include <QFile>

namespace tarvo_test_MissionMgr {

// Runs CMissionMgr on the folder tree that SimulatorTest provides and checks three answers: which
// missions it lists, which folders count as the simulator's own, and which files it packs into a
// CAddon_ItemGroup for one mission. The class adds nothing to its base and only gives the tests
// their own suite name. Each test makes its own manager, as loaded missions pile up inside the
// object.
class MissionMgrTest : public SimulatorTest
{
};

TEST_F(MissionMgrTest, EveryMissionOnceNestedOnesIncluded)
{
    // A link back to the Missions folder must not list anything twice.
    ASSERT_TRUE(SimulatorFixture::link(MissionsFolder + QStringLiteral("My Pack\\Back"),
                                       WinePrefixFixture::hostPath(MissionsFolder)));
    CMissionMgr m;
    qint16 count = 0;
    ASSERT_TRUE(m.Missions_All_Load(count));
    QStringList folders, files;
    m.MissionFolders_Get(folders);
    m.MissionFilenames_Get(files);
    const QStringList expected{MissionsFolder + QStringLiteral("Solo\\"),
                               MissionsFolder + QStringLiteral("Tutorials\\Tutorial01\\"),
                               MissionsFolder + QStringLiteral("My Pack\\Outer\\"),
                               MissionsFolder + QStringLiteral("My Pack\\Outer\\Inner\\")};
    EXPECT_EQ(count, 4);
    ASSERT_EQ(folders.size(), 4);
    for (const QString &f : expected)
        EXPECT_EQ(folders.filter(f, Qt::CaseInsensitive).isEmpty() ? 0 : 1, 1) << f.toStdString();
    // The two lists run in parallel: a folder's position in one is its file's position in the
    // other. indexOf compares exactly, so the folder must come back in this very spelling.
    EXPECT_EQ(files.at(folders.indexOf(MissionsFolder + QStringLiteral("Solo\\"))), QStringLiteral("planflt"));
    EXPECT_EQ(files.at(folders.indexOf(MissionsFolder + QStringLiteral("Tutorials\\Tutorial01\\"))),
              QStringLiteral("Tutorial01.FLT"));
    // A second load appends again.
    ASSERT_TRUE(m.Missions_All_Load(count));
    // The four missions already counted plus the same four found again give 8.
    EXPECT_EQ(count, 8);
}

TEST_F(MissionMgrTest, ShippedMissionsAreComparedBelowTheMissionsFolder)
{
    CMissionMgr m;
    struct Case {
        QString folder;
        bool shipped;
    } cases[] = {
        {MissionsFolder + QStringLiteral("Tutorials\\Tutorial01\\"), true},
        {MissionsFolder + QStringLiteral("tutorials\\tutorial01"), true},
        {MissionsFolder + QStringLiteral("My Pack\\Tutorials\\Tutorial01\\"), false},
        {QStringLiteral("D:\\Other\\Tutorials\\Tutorial01\\"), false},
        {MissionsFolder + QStringLiteral("Tutorials\\"), false},
    };
    // The path directly below the Missions folder decides. Letter case and a missing final
    // backslash make no difference, but the same tail under My Pack or on drive D does not match,
    // nor does the parent folder alone.
    for (const Case &c : cases)
        EXPECT_EQ(m.Mission_IsAShippedFSMission(c.folder), c.shipped) << c.folder.toStdString();
}

TEST_F(MissionMgrTest, AMissionGroupStopsAtNestedMissions)
{
    CMissionMgr m;
    CAddon_ItemGroup group;
    const QString outer = MissionsFolder + QStringLiteral("My Pack\\Outer\\");
    ASSERT_TRUE(m.MissionsFiles_Get(QStringLiteral("outer.flt"), outer, group, false, 0));
    QStringList items;
    for (int i = 0; i < group.colAddonItems.Count(); ++i)
        items << group.colAddonItems.At(i)->sFolder_Current + group.colAddonItems.At(i)->sName;
    // Sorted so that the comparison does not depend on the order of collection. Data belongs to
    // the mission, while Inner holds a mission of its own and is left out.
    items.sort(Qt::CaseInsensitive);
    EXPECT_EQ(items, (QStringList{outer + QStringLiteral("briefing.htm"), outer + QStringLiteral("Data\\sky.bmp"),
                                  outer + QStringLiteral("outer.flt")}));
    EXPECT_EQ(group.lngSource_Total_Files, 3);
    EXPECT_EQ(group.lngSource_Type, 2);
    EXPECT_EQ(group.sSource_Name, outer + QStringLiteral("outer.flt"));
    EXPECT_GT(group.lngSource_Size, 0);
    EXPECT_EQ(group.sGroupName, QStringLiteral("OuterMission mission"));
    // The description contains both // and ; and must not be cut there as if a comment began.
    EXPECT_EQ(group.sGroupDescription, QStringLiteral("See http://example.org/x; more"));
    EXPECT_FALSE(group.boolOriginalFSAddon);

    CAddon_ItemGroup tutorial;
    ASSERT_TRUE(m.MissionsFiles_Get(QStringLiteral("Tutorial01.FLT"), MissionsFolder + QStringLiteral("Tutorials\\Tutorial01\\"),
                                    tutorial, false, 1));
    EXPECT_EQ(tutorial.sAuthors, QStringLiteral("Microsoft"));
    EXPECT_TRUE(tutorial.boolOriginalFSAddon);
    EXPECT_TRUE(tutorial.sGroupName.startsWith(QStringLiteral("Mission addon imported ")));

    CAddon_ItemGroup none;
    // Both an empty name and a folder that does not exist are answered with false.
    EXPECT_FALSE(m.MissionsFiles_Get(QString(), QString(), none, false, 0));
    EXPECT_FALSE(m.MissionsFiles_Get(QStringLiteral("x.flt"), MissionsFolder + QStringLiteral("Nowhere\\"), none, false, 0));
}

} // namespace tarvo_test_MissionMgr
