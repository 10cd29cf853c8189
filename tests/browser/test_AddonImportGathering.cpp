// Gathering the simulator's content for import: every kind in name order,
// recorded content left out or taken again, standalone panels, empty kinds,
// aborting, and damaged or hostile content.
#include "ImportTestSupport.h"

#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "support/ForkedChild.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <algorithm>

namespace tarvo_test_AddonImportGathering {

// Runs the add-on manager's gathering over a fixture simulator and checks the groups it builds,
// the message boxes it shows and the state it leaves in the status bar. Tests prepare content on
// disk, switch kinds on or off through the manager's flags, gather, and then find groups by kind
// or by the path of a file they hold. Boxes, status and fixture come from the shared ImportTest
// base; an answer to an expected question must be planned before gathering, because the box opens
// inside that call. An abort is requested through the global AbortRequested and reported back
// through the bool argument.
constexpr qint32 Aircraft = 3, Panel = 5, Scenery = 6, Sound = 7, Mission = 10;

// Everything of the fixture readable by others, as an installation is.
void openToOthers(const QString &hostRoot)
{
    // The root gets its bits here because the iterator below yields just the entries beneath it.
    // The present permissions are kept and only added to, so the owner loses no access.
    QFile::setPermissions(hostRoot, QFile::permissions(hostRoot) | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // Without the FollowSymlinks flag the walk does not descend into linked folders, so a link
    // that points back up the tree cannot make it endless. Hidden and System are named so that
    // such entries are widened too.
    QDirIterator it(hostRoot, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Setting permissions on a link would change its target instead, which need not lie in
        // this tree.
        if (info.isSymLink())
            continue;
        // A folder also needs the execute bit, or others could list it but not enter it; a file
        // gets the read bit alone. For example, a folder with 0750 becomes 0755 and a file with
        // 0640 becomes 0644.
        QFile::setPermissions(info.filePath(), info.permissions() | QFileDevice::ReadOther |
                                                   (info.isDir() ? QFileDevice::ExeOther : QFileDevice::Permissions()));
    }
}

// The comparison is case-sensitive and goes by character code, so "Zulu" sorts before "alpha".
// Equal neighbours count as sorted, which matters because several groups may carry the same name.
bool sortedByCharacterCode(const QStringList &names)
{
    return std::is_sorted(names.begin(), names.end(),
                          [](const QString &a, const QString &b) { return QString::compare(a, b) < 0; });
}

// Adds nothing to ImportTest; a type of its own gives these tests their own suite name.
class Gathering : public ImportTest
{
};

TEST_F(Gathering, EveryKindInNameOrderTickedTypedAndDatedFromItsFolder)
{
    // Zulu is created before Alpha on purpose: a list in order of creation would fail the sort
    // check on the panels below.
    addStandalonePanel(QStringLiteral("Zulu Panel"), QStringLiteral("Zulu Main"));
    addStandalonePanel(QStringLiteral("Alpha Panel"), QStringLiteral("Alpha Main"));
    // A sound package and an AI sound package in folders of their own.
    ASSERT_TRUE(SimulatorFixture::writeText(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Engine Pack")) +
                                                QStringLiteral("sound\\sound.cfg"),
                                            QStringLiteral("[fltsim]\nversion=1\n")));
    ASSERT_TRUE(SimulatorFixture::writeText(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\AI Pack")) +
                                                QStringLiteral("soundai\\soundai.cfg"),
                                            QStringLiteral("[fltsim]\nversion=1\n")));
    CAddonImportMgr manager;
    bool aborted = false;
    manager.Addons_Import_GatherAddons(aborted);
    EXPECT_FALSE(aborted);

    // Kinds in the gathering's order, keys counting up, every group ticked.
    const auto all = groups(manager);
    ASSERT_FALSE(all.isEmpty());
    QList<qint32> kinds;
    for (int i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all.at(i)->lngKey, i + 1);
        EXPECT_TRUE(all.at(i)->boolProcess) << all.at(i)->sGroupName.toStdString();
        EXPECT_FALSE(all.at(i)->colAddonItems.IsEmpty()) << all.at(i)->sGroupName.toStdString();
        // Runs of the same kind shrink to one entry, so 3, 3, 5, 5, 7 becomes 3, 5, 7. A kind that
        // turned up again later would be appended a second time, so the comparison below also
        // proves that the groups of one kind stand together.
        if (kinds.isEmpty() || kinds.last() != all.at(i)->enumAddonTypeCategory)
            kinds.append(all.at(i)->enumAddonTypeCategory);
    }
    EXPECT_EQ(kinds, (QList<qint32>{Aircraft, Panel, Sound, Scenery, Mission}));

    // Aircraft: one group per configuration file, named by the collector
    // after the first variant, in the order of those names.
    const QStringList aircraft = names(manager, Aircraft);
    EXPECT_TRUE(sortedByCharacterCode(aircraft)) << aircraft.join(" | ").toStdString();
    EXPECT_TRUE(aircraft.contains(QStringLiteral("Learjet 45 aircraft")));
    EXPECT_FALSE(aircraft.contains(QStringLiteral("Learjet 45 Paint2 aircraft")));
    EXPECT_TRUE(aircraft.contains(QStringLiteral("Multi A aircraft")));
    EXPECT_TRUE(aircraft.contains(QStringLiteral("Robinson R22 aircraft"))) << "a Sim.cfg is an aircraft file too";
    // Equal titles are not merged: three configuration files with the same title stay three
    // groups. A name therefore does not identify a group, which is why other checks look groups up
    // by file path.
    EXPECT_EQ(aircraft.count(QStringLiteral("Dup Title aircraft")), 3);

    // Standalone panels only (every fixture panel lies in an aircraft's folder).
    EXPECT_EQ(names(manager, Panel).size(), 2);
    EXPECT_TRUE(sortedByCharacterCode(names(manager, Panel)));
    // The panel file may well be found, as part of its aircraft's group, so the check is that no
    // group of the Panel kind holds it. The first lookup guards the second against a null result.
    EXPECT_FALSE(groupWith(manager, SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172")) +
                                        QStringLiteral("panel\\panel.cfg")) &&
                 groupWith(manager, SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172")) +
                                        QStringLiteral("panel\\panel.cfg"))
                         ->enumAddonTypeCategory == Panel);

    // The date is the creation time of the configuration file's folder.
    const QString lear = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Lear45"));
    const auto learGroup = groupWith(manager, lear);
    ASSERT_TRUE(learGroup);
    QDateTime created;
    ASSERT_TRUE(File_CreationTime_Get(Path_GetFolder(lear), created));
    EXPECT_EQ(learGroup->dteDateInstalled, created);
    const QString zulu = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Zulu Panel")) + QStringLiteral("panel\\");
    const auto zuluGroup = groupWith(manager, zulu + QStringLiteral("panel.cfg"));
    ASSERT_TRUE(zuluGroup);
    ASSERT_TRUE(File_CreationTime_Get(zulu, created));
    EXPECT_EQ(zuluGroup->dteDateInstalled, created);

    // Stock content is gathered, only marked.
    const auto c172 = groupWith(manager, SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\C172")));
    ASSERT_TRUE(c172);
    EXPECT_EQ(c172->sAuthors, QStringLiteral("Microsoft"));
    EXPECT_TRUE(c172->boolOriginalFSAddon);
    // A folder that merely has C172 in its name must not be marked as stock: it stays without an
    // author and without the original flag.
    const auto mod = groupWith(manager, SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\MyC172Mod")));
    ASSERT_TRUE(mod);
    EXPECT_TRUE(mod->sAuthors.isEmpty());
    EXPECT_FALSE(mod->boolOriginalFSAddon);

    // The status bar ends empty and the progress bar free.
    EXPECT_TRUE(status.primary.isEmpty());
    EXPECT_EQ(status.starts, status.stops);
    EXPECT_EQ(boxes.count(), 0) << boxPrompts().join(" | ").toStdString();
}

TEST_F(Gathering, AnAircraftWithSeveralVariantsIsOneGroupDescribedByItsLastVariant)
{
    const QString cfg = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Five"));
    QString text;
    // arg() replaces both %1 markers with the same number, so variant 4 gets "texture=4" and
    // "Paint number 4".
    for (int v = 0; v < 5; ++v)
        text += SimulatorFixture::variant(v, QStringLiteral("Five %1").arg(v), QStringLiteral("Five"),
                                          QStringLiteral("texture=%1\ndescription=Paint number %1").arg(v));
    ASSERT_TRUE(SimulatorFixture::writeText(cfg, text));
    // Each variant has a texture folder of its own. Finding all five files in the group at the end
    // shows that every variant was read, although only the first title is passed in.
    for (int v = 0; v < 5; ++v)
        ASSERT_TRUE(WinePrefixFixture::writeFile(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Five")) +
                                                     QStringLiteral("texture.%1\\five.bmp").arg(v),
                                                 "BM"));

    CAddonImportMgr manager;
    bool aborted = false;
    // The aircraft step is called directly with lists of one entry each, so the fixture's other
    // aircraft stay out and exactly one group is expected.
    manager.Addons_Import_GatherAddons_GetAircraft({QStringLiteral("Five 0")}, {cfg}, {QString()}, true, aborted, true);
    ASSERT_EQ(groups(manager).size(), 1);
    const auto group = groups(manager).first();
    EXPECT_EQ(group->sGroupName, QStringLiteral("Five 0 aircraft"));
    // Name and description come from opposite ends of the file: variant 0 gives "Five 0 aircraft",
    // variant 4 gives "Paint number 4".
    EXPECT_EQ(group->sGroupDescription, QStringLiteral("Paint number 4"));
    EXPECT_EQ(group->enumAddonTypeCategory, Aircraft);
    for (int v = 0; v < 5; ++v)
        EXPECT_TRUE(groupWith(manager, SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Five")) +
                                           QStringLiteral("texture.%1\\five.bmp").arg(v)))
            << v;
}

// The variants of one file share what was read of it within one gathering;
// the next gathering reads the disk again.
TEST_F(Gathering, TheNextGatheringSeesWhatChangedOnDisk)
{
    const QString folder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Three"));
    const QString cfg = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Three"));
    // Rewrites the whole configuration file with three variants, of which only the second takes
    // the argument: write("New") gives the textures 0, New and 2.
    const auto write = [&](const QString &secondTexture) {
        QString text;
        for (int v = 0; v < 3; ++v)
            text += SimulatorFixture::variant(v, QStringLiteral("Three %1").arg(v), QStringLiteral("Three"),
                                              QStringLiteral("texture=%1").arg(v == 1 ? secondTexture : QString::number(v)));
        return SimulatorFixture::writeText(cfg, text);
    };
    ASSERT_TRUE(write(QStringLiteral("1")));
    for (int v = 0; v < 3; ++v)
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("texture.%1\\three.bmp").arg(v), "BM"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("model\\three.mdl"), "MDL"));

    CAddonImportMgr manager;
    manager.boolImportPanels = manager.boolImportSounds = false;
    manager.boolImportScenery = manager.boolImportMissions = false;
    bool aborted = false;
    manager.Addons_Import_GatherAddons(aborted);
    ASSERT_TRUE(groupWith(manager, folder + QStringLiteral("texture.1\\three.bmp")));
    // The size is taken out as a number now, so that it can still be compared after the same
    // manager has gathered again.
    const qint64 sizeBefore = groupWith(manager, cfg)->lngSource_Size;

    // The second variant moves to a new texture folder; the shared model
    // folder gains a file and the old texture folder loses its own.
    ASSERT_TRUE(write(QStringLiteral("New")));
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("texture.New\\new.bmp"), "BM"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("model\\extra.mdl"), "MDL-EXTRA"));
    File_Remove(folder + QStringLiteral("texture.1\\three.bmp"));
    ASSERT_FALSE(File_Exists(folder + QStringLiteral("texture.1\\three.bmp")));

    manager.Addons_Import_GatherAddons(aborted);
    const auto group = groupWith(manager, cfg);
    ASSERT_TRUE(group);
    // Comparing with the group itself, not just with null, shows that the new files joined the
    // aircraft's own group rather than some other one.
    EXPECT_EQ(groupWith(manager, folder + QStringLiteral("texture.New\\new.bmp")), group);
    EXPECT_EQ(groupWith(manager, folder + QStringLiteral("model\\extra.mdl")), group);
    // The first gathering did hold this file, so a null result also shows that the second one
    // replaced the earlier groups instead of adding to them.
    EXPECT_FALSE(groupWith(manager, folder + QStringLiteral("texture.1\\three.bmp")));
    // The changes cannot cancel out: three.bmp takes 2 bytes away, new.bmp brings 2, extra.mdl
    // brings 9, and "New" in place of "1" makes the configuration file 2 bytes longer, 11 more in
    // all.
    EXPECT_NE(group->lngSource_Size, sizeBefore);
}

TEST_F(Gathering, RecordedContentIsLeftOutOnlyWhileTheOptionSaysSo)
{
    const QString panel = addStandalonePanel(QStringLiteral("Recorded Panel"), QStringLiteral("Recorded Main"));
    addStandalonePanel(QStringLiteral("Fresh Panel"), QStringLiteral("Fresh Main"));
    const QString mission = MissionsFolder + QStringLiteral("My Pack\\Outer\\outer.flt");
    const QString lear = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Lear45"));
    {
        // The inner block ends this manager's life before the cases below run, so they cannot draw
        // on anything it held, only on what record() stored.
        CAddonImportMgr first;
        bool aborted = false;
        first.Addons_Import_GatherAddons(aborted);
        // One path from each of three kinds, so that leaving out recorded content is tested for
        // panels, missions and aircraft alike.
        for (const QString &path : {panel, mission, lear}) {
            const auto group = groupWith(first, path);
            ASSERT_TRUE(group) << path.toStdString();
            record(*group);
        }
    }
    // One setting of the option together with the result it must give for the recorded groups.
    struct Case
    {
        bool skipRecorded;
        bool expectRecorded;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        CAddonImportMgr manager;
        manager.boolDoNotImportPreviouslyImportedAddons = c.skipRecorded;
        bool aborted = false;
        manager.Addons_Import_GatherAddons(aborted);
        for (const QString &path : {panel, mission, lear})
            EXPECT_EQ(groupWith(manager, path) != nullptr, c.expectRecorded) << path.toStdString() << c.skipRecorded;
        // This aircraft was not recorded and must appear in both cases; without the check, a
        // gathering that found nothing would pass for one that filtered correctly.
        EXPECT_TRUE(groupWith(manager, SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Extra300"))));
        // Two standalone panels exist and one of them is recorded, which leaves 1 when recorded
        // content is skipped and 2 when it is not.
        EXPECT_EQ(names(manager, Panel).size(), c.expectRecorded ? 2 : 1);
    }
}

TEST_F(Gathering, APanelInsideAnAircraftFolderWithOnlyASimCfgBelongsToThatAircraft)
{
    const QString panel = SimulatorFixture::aircraft(QStringLiteral("Rotorcraft\\Robinson_R22")) +
                          QStringLiteral("panel\\panel.cfg");
    ASSERT_TRUE(SimulatorFixture::writeText(panel, QStringLiteral("[Window Titles]\nWindow00=R22 Main\n")));
    // With standalone panels only, the Sim.cfg in the folder above must count as an aircraft file
    // and keep the panel out; a rule that knew just Aircraft.cfg would gather it. With the option
    // off, the same panel must come through as a group of its own.
    for (const bool standaloneOnly : {true, false}) {
        CAddonImportMgr manager;
        manager.boolImportAircraft = false;
        manager.boolImportSounds = manager.boolImportScenery = manager.boolImportMissions = false;
        manager.boolImportPanels_StandaloneOnly = standaloneOnly;
        bool aborted = false;
        manager.Addons_Import_GatherAddons(aborted);
        const auto group = groupWith(manager, panel);
        EXPECT_EQ(group != nullptr, !standaloneOnly);
        if (group) {
            EXPECT_EQ(group->enumAddonTypeCategory, Panel);
        }
        // Aircraft are switched off, so the panel's owner must not slip in by way of its panel.
        EXPECT_EQ(names(manager, Aircraft).size(), 0);
    }
}

TEST_F(Gathering, WithoutAircraftTheBoxSaysSoAndTheOtherKindsAreStillGathered)
{
    // Only the missions and the scenery library are left.
    for (const char *folder : {"Airplanes", "Rotorcraft"})
        ASSERT_TRUE(QDir(WinePrefixFixture::hostPath(SimObjectsFolder + QLatin1String(folder))).removeRecursively());
    // The folders were removed through their host paths, past the program's own file functions, so
    // this call has to come after the removal and before the gathering.
    Drives_Reload();
    CAddonImportMgr manager;
    bool aborted = false;
    manager.Addons_Import_GatherAddons(aborted);
    EXPECT_FALSE(aborted);

    // This has to be an assertion that ends the test, because first() below needs a list with at
    // least one call in it.
    ASSERT_GE(boxes.count(), 1);
    const ScriptedMsgBox::Call &box = boxes.calls().first();
    EXPECT_EQ(box.prompt, QStringLiteral("No aircraft to import."));
    EXPECT_EQ(box.title, QStringLiteral("Import Error"));
    EXPECT_EQ(box.icon, int(vbCritical));
    EXPECT_EQ(box.helpTopic, 3010);
    // The whole list is compared, so order and number count: one message for each empty kind, in
    // gathering order, and none for scenery or missions. An empty kind is told and passed over; it
    // does not end the gathering.
    EXPECT_EQ(boxPrompts(), (QStringList{QStringLiteral("No aircraft to import."), QStringLiteral("No panels to import."),
                                         QStringLiteral("No sounds to import.")}));
    EXPECT_EQ(names(manager, Aircraft).size(), 0);
    EXPECT_FALSE(names(manager, Scenery).isEmpty());
    EXPECT_FALSE(names(manager, Mission).isEmpty());
}

TEST_F(Gathering, ALibraryWithoutAreasSaysSoAndStartsNoProgressRun)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.sceneryCfgPath(), "[General]\r\nTitle=Empty Library\r\n"));
    CSceneryMgr sceneryMgr;
    // The scenery step is handed a manager by its caller, so the library is loaded here before the
    // step is called directly.
    sceneryMgr.Scenery_All_Load();
    CAddonImportMgr manager;
    bool aborted = false;
    manager.Addons_Import_GatherAddons_GetScenery(sceneryMgr, aborted, true);
    EXPECT_FALSE(aborted);
    EXPECT_EQ(boxPrompts(), QStringList{QStringLiteral("No scenery to import.")});
    EXPECT_EQ(boxes.last().title, QStringLiteral("Import Error"));
    // Stricter than equal starts and stops: the empty library must be noticed before a progress
    // run begins at all.
    EXPECT_EQ(status.starts, 0);
    EXPECT_TRUE(groups(manager).isEmpty());
}

TEST_F(Gathering, YesToAbortDuringPanelsKeepsWhatWasFoundAndSearchesNothingMore)
{
    for (const char *name : {"Panel One", "Panel Two", "Panel Three", "Panel Four"})
        addStandalonePanel(QLatin1String(name), QLatin1String(name) + QStringLiteral(" Main"));
    // The user clicks the status bar while the second panel is examined.
    status.onValue = [](const QString &primary, qint64 value) {
        if (primary == QStringLiteral("Searching for addons to import (panels)...") && value == 1)
            AbortRequested = true;
    };
    boxes.plan(vbYes);
    CAddonImportMgr manager;
    manager.boolImportPanels_StandaloneOnly = false;
    bool aborted = false;
    manager.Addons_Import_GatherAddons(aborted);

    EXPECT_TRUE(aborted);
    // The flag is global and outlives the manager; left set, it would stop the next gathering as
    // well.
    EXPECT_FALSE(AbortRequested) << "the loop clears the request it saw";
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Do you really want to abort?"));
    EXPECT_FALSE(names(manager, Aircraft).isEmpty());
    // The values count from 0, so the request made at 1 falls on the second panel. That panel is
    // still finished before the loop reacts, which gives two groups.
    EXPECT_EQ(names(manager, Panel).size(), 2);
    EXPECT_TRUE(names(manager, Sound).isEmpty());
    EXPECT_TRUE(names(manager, Scenery).isEmpty());
    EXPECT_TRUE(names(manager, Mission).isEmpty());
    // Empty result lists alone could also come from a search that found nothing. The recorded
    // status texts show that the later kinds were not even started.
    for (const QString &text : status.primaryTexts)
        EXPECT_FALSE(text.contains(QStringLiteral("sound packages")) || text.contains(QStringLiteral("scenery")) ||
                     text.contains(QStringLiteral("missions")))
            << text.toStdString();
    EXPECT_EQ(status.starts, status.stops);
}

TEST_F(Gathering, NoToAbortGoesOn)
{
    status.onValue = [](const QString &primary, qint64 value) {
        if (primary == QStringLiteral("Searching for addons to import (aircraft)...") && value == 2)
            AbortRequested = true;
    };
    boxes.plan(vbNo);
    CAddonImportMgr manager;
    manager.boolImportPanels = manager.boolImportSounds = false;
    bool aborted = false;
    manager.Addons_Import_GatherAddons(aborted);
    EXPECT_FALSE(aborted);
    // Exactly one question shows that No clears the request too; if it stayed set, the loop would
    // meet it again and ask once more.
    EXPECT_EQ(boxes.count(), 1);
    // Missions are the last kind in the gathering's order, so finding them shows that it ran on to
    // the end.
    EXPECT_FALSE(names(manager, Mission).isEmpty());
}

TEST_F(Gathering, AMissionFileStandsOnceInItsGroup)
{
    for (const bool skipRecorded : {true, false}) {
        CAddonImportMgr manager;
        manager.boolImportAircraft = manager.boolImportPanels = manager.boolImportSounds = false;
        manager.boolImportScenery = false;
        manager.boolDoNotImportPreviouslyImportedAddons = skipRecorded;
        bool aborted = false;
        manager.Addons_Import_GatherAddons(aborted);
        const auto outer = groupWith(manager, MissionsFolder + QStringLiteral("My Pack\\Outer\\outer.flt"));
        ASSERT_TRUE(outer);
        int count = 0;
        // File names are compared without regard to case, as Windows treats them, so a second
        // entry spelled "OUTER.FLT" would count as a duplicate too.
        for (const auto &entry : outer->colAddonItems)
            if (entry.item->sName.compare(QStringLiteral("outer.flt"), Qt::CaseInsensitive) == 0)
                ++count;
        EXPECT_EQ(count, 1) << skipRecorded;
        EXPECT_EQ(outer->enumAddonTypeCategory, Mission);
    }
}

TEST_F(Gathering, ASecondGatheringWhileOneRunsIsRefused)
{
    CAddonImportMgr other;
    bool otherAborted = false;
    bool ran = false;
    // While the first gathering lets events run, another one is asked for.
    QTimer::singleShot(0, [&] {
        ran = true;
        EXPECT_TRUE(CAddonImportMgr::Gathering_IsRunning());
        other.Addons_Import_GatherAddons(otherAborted);
    });
    CAddonImportMgr manager;
    manager.boolImportPanels = manager.boolImportSounds = manager.boolImportScenery = false;
    bool aborted = false;
    manager.Addons_Import_GatherAddons(aborted);
    // If the timer had not fired during the gathering, the checks on the other manager would mean
    // nothing, so the test stops here in that case.
    ASSERT_TRUE(ran);
    // A refused gathering reports itself as aborted and leaves no groups, while the running one
    // goes on undisturbed. The running state belongs to the class, not to one manager, which is
    // why a different manager is refused as well.
    EXPECT_TRUE(otherAborted);
    EXPECT_TRUE(groups(other).isEmpty());
    EXPECT_FALSE(aborted);
    EXPECT_FALSE(groups(manager).isEmpty());
    EXPECT_FALSE(CAddonImportMgr::Gathering_IsRunning());

    // Afterwards a gathering runs again.
    other.boolImportPanels = other.boolImportSounds = other.boolImportScenery = false;
    // Still true from the refusal, so it is reset by hand; the check below then does not depend on
    // the gathering clearing it.
    otherAborted = false;
    other.Addons_Import_GatherAddons(otherAborted);
    EXPECT_FALSE(otherAborted);
    EXPECT_FALSE(groups(other).isEmpty());
}

TEST_F(Gathering, AWindowClosedWhileGatheringIsDeletedOnlyAfterwards)
{
    // QPointer turns null when the widget is destroyed, so it can be asked safely whether the
    // window still exists.
    QPointer<QWidget> window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    bool aliveAfterClose = false;
    QTimer::singleShot(0, [&] {
        window->close();
        // Closing queued a deferred deletion because of WA_DeleteOnClose. Processing events at
        // this depth must not carry it out, or code further up the stack could be left with a dead
        // window.
        QCoreApplication::processEvents();
        aliveAfterClose = !window.isNull();
    });
    CAddonImportMgr manager;
    manager.boolImportPanels = manager.boolImportSounds = manager.boolImportScenery = false;
    bool aborted = false;
    manager.Addons_Import_GatherAddons(aborted);
    EXPECT_TRUE(aliveAfterClose);
    EXPECT_FALSE(window.isNull()) << "still there when the gathering returns";
    // No event loop is running to deliver the queued deletion, so it is sent explicitly. Only
    // after this may the pointer be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(Gathering, ADatabaseThatCannotBeOpenedIsToldOnceAndNothingCountsAsRecorded)
{
    // The database is replaced, not just removed, so that the open meets an existing file with
    // unusable content instead of a missing one.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(DatabasePath)));
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(WinePrefixFixture::hostPath(DatabasePath), "not a database"));
    CAddonImportMgr manager;
    bool aborted = false;
    manager.Addons_Import_GatherAddons(aborted);
    // One failed open: its report and its message, not one per entry.
    EXPECT_EQ(boxPrompts().count(QStringLiteral("Could not open the addon database.")), 1);
    EXPECT_LE(boxes.count(), 2) << boxPrompts().join(" | ").toStdString();
    // An unreadable record must not be taken to mean that everything was imported before: the
    // content is still gathered.
    EXPECT_FALSE(names(manager, Aircraft).isEmpty());
    EXPECT_FALSE(names(manager, Mission).isEmpty());
}

// --- Damaged and hostile content -------------------------------------------------------------------

class HostileContent : public ImportTest
{
};

TEST_F(HostileContent, CutOrUntitledFilesLinkLoopsAndMarkupAreSkippedOrNamedAndNothingIsWritten)
{
    auto write = [](const QString &folder, const QByteArray &bytes) {
        EXPECT_TRUE(WinePrefixFixture::writeFile(SimulatorFixture::aircraftCfg(folder), bytes));
    };
    // The first section is whole and only the header after it is cut, so the aircraft must survive
    // under its title. The next file has nothing but a cut header and must give no group.
    write(QStringLiteral("Airplanes\\Cut Header"), "[fltsim.0]\r\ntitle=Cut Header\r\nsim=Cut\r\n[flts");
    write(QStringLiteral("Airplanes\\Cut Inside"), "[flts");
    write(QStringLiteral("Airplanes\\No Title"), "[fltsim.0]\r\nsim=NoTitle\r\nmodel=\r\n");
    write(QStringLiteral("Airplanes\\Markup"), "[fltsim.0]\r\ntitle=<b>Bold</b> & <i>Co</i>\r\nsim=Markup\r\n");
    // The explicit length is needed because the data begins with a zero byte; read as a plain C
    // string it would be empty.
    write(QStringLiteral("Airplanes\\Binary"), QByteArray("\x00\x01\x02[fltsim.0\xff\xfe", 12));
    // A second link loop, below an aircraft folder.
    ASSERT_TRUE(SimulatorFixture::link(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Markup")) +
                                           QStringLiteral("Again"),
                                       WinePrefixFixture::hostPath(SimulatorFixture::aircraft(QStringLiteral("Airplanes")))));
    // Taken after all the preparation and directly before the gathering, so a difference later on
    // can only come from the gathering.
    const QStringList before = simulatorSnapshot();

    CAddonImportMgr manager;
    bool aborted = false;
    manager.Addons_Import_GatherAddons(aborted);
    EXPECT_FALSE(aborted);
    EXPECT_EQ(boxes.count(), 0) << boxPrompts().join(" | ").toStdString();
    EXPECT_EQ(simulatorSnapshot(), before);

    const QStringList aircraft = names(manager, Aircraft);
    EXPECT_TRUE(aircraft.contains(QStringLiteral("Cut Header aircraft")));
    EXPECT_FALSE(groupWith(manager, SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Cut Inside"))));
    EXPECT_FALSE(groupWith(manager, SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Binary"))));
    // With no title line the folder's name stands in. The sim line reads "NoTitle" without a
    // space, so the expected name does not come from there.
    EXPECT_TRUE(aircraft.contains(QStringLiteral("No Title aircraft"))) << aircraft.join(" | ").toStdString();
    // Markup characters stay in the group name exactly as the title has them, so code that shows
    // such a name has to treat it as plain text.
    EXPECT_TRUE(aircraft.contains(QStringLiteral("<b>Bold</b> & <i>Co</i> aircraft")));
    // The loop is walked once: every aircraft once.
    EXPECT_EQ(aircraft.count(QStringLiteral("Extra 300S aircraft")), 1);
    EXPECT_EQ(aircraft.count(QStringLiteral("Dup Title aircraft")), 3);
}

TEST_F(HostileContent, AnUnreadableFolderLeavesTheOthersGathered)
{
    const QString locked = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Locked"));
    ASSERT_TRUE(SimulatorFixture::writeText(locked + QStringLiteral("Aircraft.cfg"),
                                            SimulatorFixture::variant(0, QStringLiteral("Locked Trainer"),
                                                                      QStringLiteral("Plane"))));
    ASSERT_TRUE(WinePrefixFixture::writeFile(locked + QStringLiteral("panel\\panel.cfg"),
                                             "[Window Titles]\r\nWindow00=Locked\r\n"));
    const QString lockedPanel = addStandalonePanel(QStringLiteral("Locked Panel"), QStringLiteral("Locked Panel"));
    const QString lockedPanelFolder = WinePrefixFixture::hostPath(Path_GetFolder(lockedPanel));
    // The program folder is the user's own: its aircraft filter file exists.
    CAircraftMgr().Aircraft_Filter_ExclusionList_Get();
    // Must come before the folders are locked: it adds rights to every entry, so running it later
    // would open the locked ones to others again.
    openToOthers(fx.rootHostPath());
    const QString lockedHost = WinePrefixFixture::hostPath(locked);
    ASSERT_TRUE(QFile::setPermissions(lockedHost, QFileDevice::Permissions()));
    // The two locks differ. The aircraft folder above loses every right and can be neither listed
    // nor entered; this one keeps the execute bit, so a file in it can be reached by name but the
    // folder cannot be listed.
    ASSERT_TRUE(QFile::setPermissions(lockedPanelFolder, QFileDevice::ExeOwner | QFileDevice::ExeOther));
    Drives_Reload();
    const QStringList before = simulatorSnapshot();

    // The child's checks reach the parent as a number only: 2 is an abort or an unexpected box, 3
    // a locked aircraft that was gathered after all, 4 readable content that went missing, and 0
    // success.
    const int code = ForkedChild_Run(
        [] {
            ScriptedMsgBox childBoxes;
            CAddonImportMgr manager;
            manager.boolDoNotImportPreviouslyImportedAddons = false;
            manager.boolImportPanels_StandaloneOnly = false;
            bool aborted = false;
            manager.Addons_Import_GatherAddons(aborted);
            if (aborted || childBoxes.count() != 0)
                return 2;
            const QStringList all = names(manager);
            if (all.contains(QStringLiteral("Locked Trainer aircraft")))
                return 3;
            if (!all.contains(QStringLiteral("Learjet 45 aircraft")) || names(manager, Mission).isEmpty())
                return 4;
            return 0;
        },
        true);
    // Rights are restored before the result is checked, whatever the child returned, since
    // emptying these folders takes the owner's write and execute bits.
    QFile::setPermissions(lockedHost, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(lockedPanelFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(simulatorSnapshot(), before);
}

} // namespace tarvo_test_AddonImportGathering
