// Scenery library areas: add, remove, re-layer, find, and the layer prediction.
#include "fixtures/SceneryLibraryFixture.h"
#include "fixtures/WinePrefixFixture.h"
#include "support/ScriptedMsgBox.h"

#include "simconfig/CSceneryCfgMgr.h"
#include "startup/modGlobals_App.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tarvo_test_SceneryAreas {

namespace {

// Turns each LF into CR LF, so the input must use bare LF: a text that already had CR LF would
// come out with CR CR LF. The parameter is a copy, which leaves the caller's bytes as they were.
QByteArray crlf(QByteArray text)
{
    text.replace("\n", "\r\n");
    return text;
}

// Builds one active, not required area section with a blank line after it, so that calls can be
// joined with +. The number is padded with zeros to three digits: 7 gives "[Area.007]" and 42
// gives "[Area.042]".
QByteArray area(int number, const char *title, const char *local, int layer)
{
    // Each arg call fills the lowest placeholders still open, so the calls have to stay in this
    // order: the number takes %1, the two strings take %2 and %3 together, and the layer takes %4.
    return QStringLiteral("[Area.%1]\nTitle=%2\nLocal=%3\nLayer=%4\nActive=TRUE\nRequired=FALSE\n\n")
        .arg(number, 3, 10, QLatin1Char('0'))
        .arg(QLatin1String(title), QLatin1String(local))
        .arg(layer)
        .toLatin1();
}

// mgr is null until load() has run, so a test calls that first. titles() and layers() read the
// collection in its own order, which after a load is the order of the file, with areas added later
// at the end; neither list is sorted by layer.
class SceneryAreasTest : public WinePrefixTest
{
protected:
    // Writes the library and loads it into mgr.
    void load(const QByteArray &content)
    {
        ASSERT_TRUE(WinePrefixFixture::writeFile(fx.sceneryCfgPath(), crlf(content)));
        // A second load() in the same test starts from a new object, so counters, flags or a
        // changed file path from the previous library do not reach the checks that follow.
        mgr = std::make_unique<CSceneryCfgMgr>();
        ASSERT_TRUE(mgr->SceneryCfg_Load());
    }
    QStringList titles() const
    {
        QStringList out;
        for (const auto &it : *mgr->colSceneryItems())
            out << it->sTitle;
        return out;
    }
    // The position in the list stands for the same area before and after a move, so an expected
    // list reads as one layer number per area, not as a ranking.
    QList<int> layers() const
    {
        QList<int> out;
        for (const auto &it : *mgr->colSceneryItems())
            out << it->intLayer;
        return out;
    }
    std::unique_ptr<CSceneryCfgMgr> mgr;
};

// Follows a new area from the add to the file. In memory it takes the next header number (43) and
// the next layer (3); the save then numbers the headers by layer, so the same area is written as
// "[Area.003]".
TEST_F(SceneryAreasTest, NewAreaStacksOnTopAndIsWrittenLast)
{
    // Layers 1 and 40 leave a gap on purpose: the load turns them into 1 and 2, while the header
    // numbers 1 and 42 stay as read. This keeps the two counters apart in the checks below.
    load("[GENERAL]\nTitle=W\n\n" + area(1, "Base", "Scenery\\World", 1) + area(42, "Top", "Addon Scenery\\Top", 40));
    EXPECT_EQ(mgr->intHighestArea, 42);
    EXPECT_EQ(mgr->intHighestLayer, 2); // the layers as numbered at the load
    auto params = std::make_shared<QStringList>(QStringList{QStringLiteral("Texture_ID=3")});
    qint32 key = 0;
    // The result -1 means that the area was added. The folder goes in as a full path with a
    // trailing backslash, and is stored relative to the simulator folder without one.
    EXPECT_EQ(mgr->SceneryCfg_AddArea(QStringLiteral("Caf\u00e9 Field"), SimulatorFolder + QStringLiteral("Addon Scenery\\Caf\u00e9\\"),
                                      false, params, key),
              -1);
    // The key counts entries in the collection and has nothing to do with the header number: two
    // areas are there, so the third gets key 3 although its header says 43.
    EXPECT_EQ(key, 3);
    const auto added = mgr->colSceneryItems()->Item(QStringLiteral("3"));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->intLayer, 3);
    EXPECT_EQ(added->sArea, QStringLiteral("[Area.043]"));
    EXPECT_EQ(added->sLocal, QStringLiteral("Addon Scenery\\Caf\u00e9"));
    EXPECT_FALSE(added->boolRequired);
    EXPECT_FALSE(added->boolEnabled);
    EXPECT_EQ(added->colOtherLines, params); // the caller's list itself
    EXPECT_EQ(mgr->intHighestArea, 43);
    EXPECT_EQ(mgr->intHighestLayer, 3);

    ASSERT_TRUE(mgr->SceneryCfg_Save());
    const QByteArray saved = WinePrefixFixture::readFile(fx.sceneryCfgPath());
    // The accented letter must arrive as the single byte E9. A new area is written in a fixed
    // order: Title, Active, Layer, Required, Local, and then the caller's extra lines.
    EXPECT_TRUE(saved.endsWith(crlf("[Area.003]\nTitle=Caf\xe9 Field\nActive=FALSE\nLayer=3\nRequired=FALSE\n"
                                    "Local=Addon Scenery\\Caf\xe9\nTexture_ID=3\n\n")))
        << saved.constData();
}

// Covers the cases in which nothing is added and no question is asked. The result 0 stands for a
// folder that cannot be added, here an empty path or the Scenery folder itself, and 2 for the
// Addon Scenery folder that the library has already.
TEST_F(SceneryAreasTest, AddRefusals)
{
    load(area(1, "Base", "Scenery\\World", 1) + area(2, "Addons", "Addon Scenery", 2));
    // No answers are planned, and the count of 0 below shows that the refusals come without a
    // message box.
    ScriptedMsgBox boxes;
    qint32 key = -5;
    EXPECT_EQ(mgr->SceneryCfg_AddArea(QStringLiteral("T"), QString(), true, nullptr, key), 0);
    EXPECT_EQ(mgr->SceneryCfg_AddArea(QStringLiteral("T"), SceneryFolder.toUpper(), true, nullptr, key), 0);
    // The Addon Scenery folder is covered already: no question, nothing added.
    EXPECT_EQ(mgr->SceneryCfg_AddArea(QStringLiteral("T"), AddonSceneryFolder.toLower(), true, nullptr, key), 2);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(mgr->colSceneryItems()->Count(), 2);

    // A library file that was missing when the object was made: nothing is done.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(fx.sceneryCfgPath())));
    // The object looks for the file when it is made, so the library has to be removed before this
    // line. The 0 in lngSceneryConfigurationFile records that no file was seen, and add and remove
    // then both return 0.
    CSceneryCfgMgr fresh;
    EXPECT_EQ(fresh.lngSceneryConfigurationFile, 0);
    EXPECT_EQ(fresh.SceneryCfg_AddArea(QStringLiteral("T"), AddonSceneryFolder + QStringLiteral("X\\"), true, nullptr, key), 0);
    EXPECT_EQ(fresh.SceneryCfg_RemoveArea(AddonSceneryFolder + QStringLiteral("X\\")), 0);
    EXPECT_EQ(fresh.colSceneryItems()->Count(), 0);
}

// When an area already covers the folder, the answer decides: No returns 1 and leaves the library
// alone, Yes returns -1 and adds a second area with the same Local.
TEST_F(SceneryAreasTest, CoveredFolderAsksBeforeAddingASecondArea)
{
    load(area(7, "Old Field", "Addon Scenery\\Field", 1));
    ScriptedMsgBox boxes;
    const QString folder = SimulatorFolder + QStringLiteral("Addon Scenery\\Field\\");
    qint32 key = 0;
    // The answer has to be planned before the call that opens the box, since the add waits for it
    // and acts on it.
    boxes.plan(vbNo);
    EXPECT_EQ(mgr->SceneryCfg_AddArea(QStringLiteral("New Field"), folder, true, nullptr, key), 1);
    EXPECT_EQ(mgr->colSceneryItems()->Count(), 1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Scenery Area Update"));
    EXPECT_EQ(boxes.last().defaultAnswer, int(vbNo));
    // The existing area is shown with its header and layer, the proposed one without them, as it
    // has neither before the user agrees. Both folders appear in their relative form, though the
    // call passed a full path.
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("An existing scenery area already covers the path of the files you are adding. Add the "
                             "scenery area anyway?\r\n\r\nExisting area:\r\n"
                             "\tArea=\t\t[Area.007]\r\n\tTitle=\t\tOld Field\r\n\tLocal=\t\tAddon Scenery\\Field\r\n"
                             "\tActive=\t\tTrue\r\n\tRequired=\tFalse\r\n\tLayer=\t\t1\r\n"
                             "\r\nProposed new area:\r\n\tTitle=\t\tNew Field\r\n\tLocal=\t\tAddon Scenery\\Field\r\n"
                             "\tActive=\t\tTrue\r\n\r\nPress Yes to add the proposed new scenery area or press No to "
                             "leave the scenery library configuration as it is."));
    boxes.plan(vbYes);
    EXPECT_EQ(mgr->SceneryCfg_AddArea(QStringLiteral("New Field"), folder, true, nullptr, key), -1);
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Old Field"), QStringLiteral("New Field")}));
}

// The results to tell apart are 2 for a protected folder, 0 for a folder that no area has, and -1
// for a removed area.
TEST_F(SceneryAreasTest, RemoveProtectsTheFourFoldersAndLowersTheCounters)
{
    load(area(1, "Base", "Scenery\\World", 1) + area(2, "Addons", "Addon Scenery", 2) +
         area(3, "Gone", "Addon Scenery\\Gone", 3) + area(4, "Abs", "C:\\MyScenery\\Abs", 4));
    QStringList protectedFolders;
    mgr->SceneryFoldersToNeverRemove_Get(protectedFolders);
    // The size is checked with an ASSERT because at(2) needs it, and because the loop over an
    // empty list would pass without testing anything.
    ASSERT_EQ(protectedFolders.size(), 4);
    EXPECT_EQ(protectedFolders.at(2), AddonSceneryFolder + QStringLiteral("Scenery\\"));
    for (const QString &f : protectedFolders) {
        SCOPED_TRACE(f.toStdString());
        // Protection is decided before the library is searched: the folder Addon Scenery\Scenery
        // has no area here and still gives 2, not 0. The lower-case path shows that letter case
        // does not matter.
        EXPECT_EQ(mgr->SceneryCfg_RemoveArea(f.toLower()), 2);
    }
    EXPECT_EQ(mgr->SceneryCfg_RemoveArea(SimulatorFolder + QStringLiteral("Addon Scenery\\Nobody\\")), 0);
    // The area exists, but the path must end in a backslash to match it.
    EXPECT_EQ(mgr->SceneryCfg_RemoveArea(SimulatorFolder + QStringLiteral("Addon Scenery\\Gone")), 0); // no "\"
    EXPECT_EQ(mgr->colSceneryItems()->Count(), 4);

    // The first area has a relative Local and the second an absolute one. Both are found by their
    // full path in other letter case.
    EXPECT_EQ(mgr->SceneryCfg_RemoveArea(SimulatorFolder + QStringLiteral("ADDON SCENERY\\gone\\")), -1);
    EXPECT_EQ(mgr->SceneryCfg_RemoveArea(QStringLiteral("c:\\myscenery\\abs\\")), -1);
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Base"), QStringLiteral("Addons")}));
    // Areas 3 and 4 are gone, so both counters are down from 4 to 2, the highest header number and
    // layer still present.
    EXPECT_EQ(mgr->intHighestArea, 2);
    EXPECT_EQ(mgr->intHighestLayer, 2);
    EXPECT_FALSE(mgr->SceneryCfg_RemoveAreaByKey(3)); // already gone
    // This removes "Base" by its key. What is left is "Addons" with key 2, which sets up the key
    // search below.
    EXPECT_TRUE(mgr->SceneryCfg_RemoveAreaByKey(1));

    // After a removal without renumbering a new area takes a free key.
    qint32 key = 0;
    // One area is left, so the first candidate is count + 1 = 2. That key still belongs to
    // "Addons", and the new area therefore gets 3.
    EXPECT_EQ(mgr->SceneryCfg_AddArea(QStringLiteral("Next"), SimulatorFolder + QStringLiteral("Addon Scenery\\Next\\"),
                                      true, nullptr, key),
              -1);
    EXPECT_EQ(key, 3);
    EXPECT_EQ(mgr->colSceneryItems()->Count(), 2);
}

// SceneryItem_UpdateLayer makes room for the move by shifting the other areas, and leaves the
// moved area's own intLayer to the caller. A caller that skips that second step leaves two areas
// on one layer.
TEST_F(SceneryAreasTest, MovingAnAreaShiftsTheOnesInBetween)
{
    load(area(1, "A", "a", 1) + area(2, "B", "b", 2) + area(3, "C", "c", 3) + area(4, "D", "d", 4) +
         area(5, "E", "e", 5));
    const auto b = mgr->colSceneryItems()->At(1);
    // With five areas the valid layers are 1 to 5. A value outside that range is refused before
    // anything is shifted.
    for (int bad : {0, 6, -1}) {
        EXPECT_FALSE(mgr->SceneryItem_UpdateLayer(b, bad));
        EXPECT_FALSE(mgr->boolLayersWereChanged);
    }
    EXPECT_EQ(layers(), (QList<int>{1, 2, 3, 4, 5}));

    ASSERT_TRUE(mgr->SceneryItem_UpdateLayer(b, 4));
    EXPECT_TRUE(mgr->boolLayersWereChanged);
    // B goes from 2 to 4, so C and D, which were on 3 and 4, come down to 2 and 3. B still says 2
    // itself, which is why the number 2 appears twice until the next line.
    EXPECT_EQ(layers(), (QList<int>{1, 2, 2, 3, 5})); // the moved area itself is the caller's
    b->intLayer = 4;
    // The move starts from the 4 just stored in b. On the way down to 1 it passes D, C and A,
    // which go up by one: 3, 2 and 1 become 4, 3 and 2.
    ASSERT_TRUE(mgr->SceneryItem_UpdateLayer(b, 1));
    b->intLayer = 1;
    EXPECT_EQ(layers(), (QList<int>{2, 1, 3, 4, 5}));
    ASSERT_TRUE(mgr->SceneryItem_UpdateLayer(b, 1));
    // A move to the layer the area already has succeeds without shifting anything. The flag was
    // true after the earlier moves, so it describes the last call and does not add up over
    // several.
    EXPECT_FALSE(mgr->boolLayersWereChanged);
}

TEST_F(SceneryAreasTest, LayerTextsAndPriorities)
{
    QByteArray lib;
    // Title and folder are the same for the ten areas because just their number matters here: it
    // sets the upper limit of 10 for a typed layer.
    for (int i = 1; i <= 10; ++i)
        lib += area(i, "T", "x", i);
    load(lib);
    struct Case { const char *text; bool valid; };
    // The fractions fit rounding half to even: 0.5 becomes 0 and falls below the range, while 10.5
    // becomes 10 and stays inside it. Blanks around a number are accepted, letters after it are
    // not.
    const Case cases[] = {{"1", true}, {" 10 ", true}, {"2.5", true}, {"0.5", false}, {"10.5", true},
                          {"11", false}, {"0", false}, {"-3", false}, {"", false}, {"abc", false}, {"3x", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The old text must be gone after a valid value, so the method has to clear the message
        // and not just leave it alone.
        QString message = QStringLiteral("stale");
        EXPECT_EQ(mgr->Validate_SceneryAreaLayer(QLatin1String(c.text), message), c.valid);
        EXPECT_EQ(message, c.valid ? QString()
                                   : QStringLiteral("Please specify layer value, a number between 1 and 10, for this "
                                                    "scenery area."));
    }
    // The window counts from the top and the file from the bottom: with N areas, the one number is
    // N + 1 minus the other. For N = 10, layer 10 is priority 1 and layer 1 is priority 10, so
    // converting twice gives the first number back.
    EXPECT_EQ(mgr->Layer_ConvertRealToDisplayFormat(10), 1);
    EXPECT_EQ(mgr->Layer_ConvertDisplayFormatToReal(10), 1);
    for (int layer = 1; layer <= 10; ++layer)
        EXPECT_EQ(mgr->Layer_ConvertDisplayFormatToReal(mgr->Layer_ConvertRealToDisplayFormat(layer)), layer);
}

TEST_F(SceneryAreasTest, SearchByPathResolvesLocalAgainstTheSimulatorFolder)
{
    load(area(1, "Rel", "Addon Scenery\\Rel", 1) + area(2, "RelSlash", "Addon Scenery\\Slash\\", 2) +
         area(3, "Up", "..\\Outside", 3) + area(4, "Dup", "addon scenery\\rel", 4));
    // A null title marks a path that must not be found.
    struct Case { QString path; const char *title; };
    const QString sim = SimulatorFolder;
    // A match ignores letter case and outer blanks, needs the trailing backslash, and is on the
    // whole folder, so a parent does not match. "..\Outside" is resolved from the simulator folder
    // and ends up one level above it.
    const Case cases[] = {
        {sim + QStringLiteral("Addon Scenery\\Rel\\"), "Rel"},
        {sim.toUpper() + QStringLiteral("ADDON SCENERY\\REL\\"), "Rel"},
        {QStringLiteral("  ") + sim + QStringLiteral("Addon Scenery\\Slash\\ "), "RelSlash"},
        {sim + QStringLiteral("Addon Scenery\\Rel"), nullptr},
        {QStringLiteral("C:\\Program Files\\Microsoft Games\\Outside\\"), "Up"},
        {sim + QStringLiteral("Addon Scenery\\"), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        CSceneryCfgItemPtr found;
        EXPECT_EQ(mgr->SceneryItem_SearchByPath(c.path, found), c.title != nullptr);
        ASSERT_TRUE(found); // never null, an empty item when nothing matched
        EXPECT_EQ(found->sTitle, c.title ? QString::fromLatin1(c.title) : QString());
    }
    CSceneryCfgItemPtr found;
    // The last argument is a key to pass over. With key 1 skipped, the search goes on to the other
    // area of the same folder, "Dup", whose Local differs in letter case alone.
    ASSERT_TRUE(mgr->SceneryItem_SearchByPath(sim + QStringLiteral("Addon Scenery\\Rel\\"), found, 1));
    EXPECT_EQ(found->sTitle, QStringLiteral("Dup"));

    EXPECT_TRUE(mgr->SceneryItem_SearchByLayer(3, found));
    EXPECT_EQ(found->sTitle, QStringLiteral("Up"));
    // found still holds "Up" from the call before. A failed search replaces it with an empty item,
    // so a caller cannot go on with the earlier result by mistake.
    EXPECT_FALSE(mgr->SceneryItem_SearchByLayer(9, found));
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->sTitle.isEmpty());
}

TEST_F(SceneryAreasTest, LocalPathsFollowARenamedFolder)
{
    load(area(1, "Exact", "Addon Scenery\\Old", 1) + area(2, "Slash", "addon scenery\\old\\", 2) +
         area(3, "Absolute", "C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\Addon Scenery\\Old", 3) +
         area(4, "Other", "Addon Scenery\\Older", 4) + area(5, "Remote", "", 5));
    ASSERT_TRUE(mgr->SceneryItems_UpdateLocalPath(QStringLiteral("Addon Scenery\\Old"), QStringLiteral("Addon Scenery\\New")));
    QStringList locals;
    for (const auto &it : *mgr->colSceneryItems())
        locals << it->sLocal;
    const QString resolved = SimulatorFolder + QStringLiteral("Addon Scenery\\New\\");
    // An entry spelled exactly like the old path takes the new text as given. Entries that name
    // the same folder in another way get the full path with a trailing backslash. "Older" is
    // another folder, and the empty Local stays empty.
    EXPECT_EQ(locals, (QStringList{QStringLiteral("Addon Scenery\\New"), resolved, resolved,
                                   QStringLiteral("Addon Scenery\\Older"), QString()}));
}

// A renamed folder takes the areas of the folders below it along, however
// their Local is written; a folder whose name merely begins alike stays.
TEST_F(SceneryAreasTest, AreasInFoldersBelowARenamedFolderFollowIt)
{
    const QString sim = SimulatorFolder;
    struct Case
    {
        QString local, after;
    };
    // The spellings mix letter case, slashes, trailing separators, full paths and "..", since they
    // name folders below the same one. The part below the renamed folder keeps its own spelling,
    // with slashes turned into backslashes. The last four entries lie outside the folder and must
    // come back unchanged.
    const Case cases[] = {
        {QStringLiteral("Addon Scenery\\Pack"), QStringLiteral("Addon Scenery\\Renamed")},
        {QStringLiteral("Addon Scenery\\Pack\\Airport A"),
         QStringLiteral("Addon Scenery\\Renamed\\Airport A")},
        {QStringLiteral("addon scenery\\PACK\\Airport B\\"),
         QStringLiteral("Addon Scenery\\Renamed\\Airport B\\")},
        {QStringLiteral("Addon Scenery/Pack/Airport C"), QStringLiteral("Addon Scenery\\Renamed\\Airport C")},
        {QStringLiteral("Addon Scenery\\Pack\\Deep\\Airport D/"),
         QStringLiteral("Addon Scenery\\Renamed\\Deep\\Airport D\\")},
        {sim + QStringLiteral("Addon Scenery\\Pack\\Airport E"),
         sim + QStringLiteral("Addon Scenery\\Renamed\\Airport E")},
        {QStringLiteral("Addon Scenery\\Other\\..\\Pack\\Airport F"),
         QStringLiteral("Addon Scenery\\Renamed\\Airport F")},
        {QStringLiteral("Addon Scenery/Pack/"),
         sim + QStringLiteral("Addon Scenery\\Renamed\\")}, // the folder itself
        {QStringLiteral("Addon Scenery\\Pack2"), QStringLiteral("Addon Scenery\\Pack2")},
        {QStringLiteral("Addon Scenery\\Pack 2\\Airport A"),
         QStringLiteral("Addon Scenery\\Pack 2\\Airport A")},
        {QStringLiteral("Addon Scenery"), QStringLiteral("Addon Scenery")},
        {QStringLiteral("\\\\server\\Pack\\Airport A"), QStringLiteral("\\\\server\\Pack\\Airport A")},
    };
    QByteArray lib;
    int i = 0;
    for (const Case &c : cases) {
        ++i;
        // The running number serves as header number, title and layer, so the area of a case sits
        // at the position the case has in the table.
        lib += area(i, QByteArray::number(i).constData(), c.local.toLatin1().constData(), i);
    }
    // An area kept only as Remote below the folder follows it too.
    lib += "[Area.099]\nTitle=Remote\nRemote=Addon Scenery\\Pack\\Remote\nLayer=99\nActive=TRUE\n";
    load(lib);

    QList<QPair<QString, QString>> moved;
    ASSERT_TRUE(mgr->SceneryItems_UpdateLocalPath(QStringLiteral("Addon Scenery\\Pack"),
                                                  QStringLiteral("Addon Scenery\\Renamed"), &moved));
    i = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.local.toStdString());
        EXPECT_EQ(mgr->colSceneryItems()->At(i++)->sLocal, c.after);
    }
    // After the loop i equals the number of cases, which is the position of the Remote area added
    // behind them.
    EXPECT_EQ(mgr->colSceneryItems()->At(i)->sRemote, QStringLiteral("Addon Scenery\\Renamed\\Remote"));
    EXPECT_TRUE(mgr->colSceneryItems()->At(i)->sLocal.isEmpty());
    // Each area that followed is named with its folder before and after.
    ASSERT_EQ(moved.size(), 8);
    // The list does not open with the renamed folder's own area, though that is first in the
    // library: entry 0 is Airport A, the first area below it.
    EXPECT_EQ(moved.at(0), qMakePair(sim + QStringLiteral("Addon Scenery\\Pack\\Airport A\\"),
                                     sim + QStringLiteral("Addon Scenery\\Renamed\\Airport A\\")));
    // The path before the change keeps the slashes as the library had them, the path after it uses
    // backslashes. Both end in a backslash, whatever the Local looked like.
    EXPECT_EQ(moved.at(2), qMakePair(sim + QStringLiteral("Addon Scenery/Pack/Airport C\\"),
                                     sim + QStringLiteral("Addon Scenery\\Renamed\\Airport C\\")));

    // A new name in other letter case only: the areas below take it as well.
    ASSERT_TRUE(mgr->SceneryItems_UpdateLocalPath(QStringLiteral("Addon Scenery\\Renamed"),
                                                  QStringLiteral("Addon Scenery\\RENAMED")));
    EXPECT_EQ(mgr->colSceneryItems()->At(0)->sLocal, QStringLiteral("Addon Scenery\\RENAMED"));
    EXPECT_EQ(mgr->colSceneryItems()->At(1)->sLocal, QStringLiteral("Addon Scenery\\RENAMED\\Airport A"));
    EXPECT_EQ(mgr->colSceneryItems()->At(8)->sLocal, QStringLiteral("Addon Scenery\\Pack2"));
}

TEST_F(SceneryAreasTest, LayerPredictionForAnInstallation)
{
    // The 9s are leftovers that the call has to overwrite, in the group that is not selected as
    // well, which must end up with 0 and 0.
    SceneryGroupLayerValues a{true, 9, 9}, b{false, 9, 9}, c{true, 9, 9};
    load("[GENERAL]\nTitle=Empty world\n");
    EXPECT_FALSE(mgr->SceneryMetaGroup_SetDefaultLayerValues({}));
    ASSERT_TRUE(mgr->SceneryMetaGroup_SetDefaultLayerValues({&a, &b, &c}));
    EXPECT_EQ(a.intSceneryArea, 2); // both counters start at 1
    EXPECT_EQ(a.intSceneryLayer, 2);
    EXPECT_EQ(b.intSceneryArea, 0);
    EXPECT_EQ(b.intSceneryLayer, 0);
    // The group b is not selected and uses up no number, so c follows a directly with 3.
    EXPECT_EQ(c.intSceneryArea, 3);
    EXPECT_EQ(c.intSceneryLayer, 3);

    load(area(12, "A", "a", 30));
    ASSERT_TRUE(mgr->SceneryMetaGroup_SetDefaultLayerValues({&a}));
    // The area number continues from the highest header read, 12. The layer continues from the
    // numbering in memory, where the single area on layer 30 has become layer 1.
    EXPECT_EQ(a.intSceneryArea, 13);
    EXPECT_EQ(a.intSceneryLayer, 2); // the layer the save will write

    mgr->sSceneryConfigurationFile_Set(QStringLiteral("C:\\missing\\scenery.cfg"));
    a = {true, 0, 0};
    // A prediction needs the library file. Without it the call fails and leaves the values as they
    // were.
    EXPECT_FALSE(mgr->SceneryMetaGroup_SetDefaultLayerValues({&a}));
    EXPECT_EQ(a.intSceneryArea, 0);
}

// Layers that skip numbers are numbered 1..N in memory as the library is
// read, in their order: priorities run 1..N, a typed priority lands where
// the user put it, and every caller that adds, removes or predicts works on
// the same numbers the save writes.
TEST_F(SceneryAreasTest, ALibraryWithLayerGapsIsNumberedOneToNInItsOwnOrder)
{
    const SceneryLibraryFixture library = SceneryLibraryFixture_WithLayerGaps();
    const int n = int(library.topToBottom.size());
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.sceneryCfgPath(), library.bytes));
    mgr = std::make_unique<CSceneryCfgMgr>();
    ASSERT_TRUE(mgr->SceneryCfg_Load());
    ASSERT_EQ(mgr->colSceneryItems()->Count(), n);
    // Gives an empty pointer when no area has the title. The lambda's return type is deduced, so
    // both return statements must yield the same pointer type.
    const auto byTitle = [this](const QString &title) {
        for (const auto &it : *mgr->colSceneryItems())
            if (it->sTitle == title)
                return it;
        return CSceneryCfgItemPtr();
    };
    // Puts each title in the slot of its priority. A priority outside 1 to n, or a slot already
    // filled, returns a single line naming the area, so a comparison with the expected list also
    // proves that no number is missing or used twice.
    const auto priorities = [&] {
        QStringList order(n);
        for (const auto &it : *mgr->colSceneryItems()) {
            const int priority = mgr->Layer_ConvertRealToDisplayFormat(it->intLayer);
            if (priority < 1 || priority > n || !order[priority - 1].isEmpty())
                return QStringList{QStringLiteral("priority %1 of '%2'").arg(priority).arg(it->sTitle)};
            order[priority - 1] = it->sTitle;
        }
        return order;
    };
    EXPECT_EQ(priorities(), library.topToBottom);
    EXPECT_EQ(mgr->intHighestLayer, n);
    // The numbering done while loading is no edit by the user and must not set the flag.
    EXPECT_FALSE(mgr->boolLayersWereChanged);
    // File order, header numbers and the rest of each area are as read.
    EXPECT_EQ(titles().first(), QStringLiteral("Base Terrain"));
    EXPECT_EQ(byTitle(QStringLiteral("Summit Airpark"))->sArea, QStringLiteral("[Area.033]"));
    EXPECT_EQ(mgr->intHighestArea, 33);

    // The wizard's prediction for an add-on is the layer the save will write.
    SceneryGroupLayerValues predicted{true, 0, 0};
    ASSERT_TRUE(mgr->SceneryMetaGroup_SetDefaultLayerValues({&predicted}));
    EXPECT_EQ(predicted.intSceneryLayer, n + 1);

    // Priority 1 typed for an area with six above it, as the window does it.
    const auto island = byTitle(QStringLiteral("Island Pack"));
    ASSERT_EQ(mgr->Layer_ConvertRealToDisplayFormat(island->intLayer), 7);
    const int top = mgr->Layer_ConvertDisplayFormatToReal(1);
    ASSERT_TRUE(mgr->SceneryItem_UpdateLayer(island, top));
    island->intLayer = top;
    QStringList expected = library.topToBottom;
    // Priority 7 is index 6 in the list. Taking it out and putting it in front pushes the six
    // titles above it down by one, as the layers do.
    expected.move(6, 0);
    EXPECT_EQ(priorities(), expected);

    // An installed add-on goes on top; a removed area leaves the others in order.
    qint32 key = 0;
    ASSERT_EQ(mgr->SceneryCfg_AddArea(QStringLiteral("New Field"),
                                      SimulatorFolder + QStringLiteral("Addon Scenery\\New Field\\"), true,
                                      nullptr, key),
              -1);
    EXPECT_EQ(
        mgr->Layer_ConvertRealToDisplayFormat(mgr->colSceneryItems()->Item(QString::number(key))->intLayer),
        1);
    expected.prepend(QStringLiteral("New Field"));
    ASSERT_EQ(mgr->SceneryCfg_RemoveArea(SimulatorFolder + QStringLiteral("Addon Scenery\\Harbour Field\\")),
              -1);
    expected.removeOne(QStringLiteral("Harbour Field"));

    // One area came and one went, so the library has n areas again. priorities() relies on that,
    // because it keeps working with the n taken at the start.
    ASSERT_TRUE(mgr->SceneryCfg_Save());
    mgr = std::make_unique<CSceneryCfgMgr>();
    ASSERT_TRUE(mgr->SceneryCfg_Load());
    EXPECT_EQ(priorities(), expected);
    QStringList written; // the file lists the areas from the lowest layer up
    for (const auto &it : *mgr->colSceneryItems())
        written.prepend(it->sTitle);
    EXPECT_EQ(written, expected);
    for (const QString &title : library.disabled)
        EXPECT_FALSE(byTitle(title)->boolEnabled) << title.toStdString();
    EXPECT_EQ(*byTitle(QStringLiteral("Lake Ridge Mesh"))->colOtherLines,
              (QStringList{QStringLiteral("Texture_ID=1"), QStringLiteral("Exclude=0")}));
}

} // namespace

} // namespace tarvo_test_SceneryAreas
