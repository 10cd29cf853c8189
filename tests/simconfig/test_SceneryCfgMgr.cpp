// Scenery library file: load, save with renumbering, backups, outside changes.
#include "fixtures/WinePrefixFixture.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"
#include "support/ChildProcess.h"

#include "platform/TextFile.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "startup/modGlobals_App.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace tarvo_test_SceneryCfgMgr {

namespace {

// Test texts are written with LF for easy reading and converted here. Texts about LF files or
// mixed line ends go to the file without this step.
QByteArray crlf(QByteArray text)
{
    text.replace("\n", "\r\n");
    return text;
}

// A messy library: Windows-1252 title, "Active= FALSE", a gap in the area
// numbers, "[Area.01]" and "[Area.1]" headers, key names in any case, keys
// that only begin like known ones, comments, runs of blank lines, key lines
// before the first header, an absolute Local, duplicate layers, no Layer at
// all, a cache section and an unknown section.
const char *const kMessy =
    "; leading comment\n"
    "Title=Junk before any header\n"
    "[General]\n"
    "Title=FS9 World Scenery\n"
    "Description=FS9 Scenery Data\n"
    "Clean_on_Exit=TRUE\n"
    "   \n"
    "\n"
    "[Area.001]\n"
    "Title=Default Terrain\n"
    "Local=Scenery\\World\n"
    "Layer=1\n"
    "Active=TRUE\n"
    "Required=TRUE\n"
    "\n"
    "[Area.002]\n"
    "Title=Caf\xe9 de Paris\n"
    "Local=Addon Scenery\\Caf\xe9\n"
    "Layer=5\n"
    "Active= FALSE\n"
    "Required=FALSE\n"
    "Texture_ID=1\n"
    "; a comment inside an area\n"
    "\n"
    "\n"
    "\n"
    "[Area.005]\n"
    "TITLE=Upper Case\n"
    "local=Addon Scenery\\Upper\n"
    "LAYER=3\n"
    "ACTIVE=false\n"
    "Remote=\\\\server\\share\n"
    "[Area.01]\n"
    "Title=Short Header\n"
    "Local=Addon Scenery\\Short\n"
    "Layer=2\n"
    "Active=TRUE\n"
    "Layered=5\n"
    "Titles=Not the title\n"
    "\n"
    "[Area.010]\n"
    "Title=Absolute\n"
    "Local=C:\\MyScenery\\Abs\n"
    "Layer=4\n"
    "Active=No\n"
    "\n"
    "[Area.011]\n"
    "Title=No layer\n"
    "Local=Addon Scenery\\NoLayer\n"
    "Active=TRUE\n"
    "\n"
    "[Area.012]\n"
    "Title=Dup Layer A\n"
    "Local=Addon Scenery\\DupA\n"
    "Layer=6\n"
    "Active=TRUE\n"
    "\n"
    "[Area.013]\n"
    "Title=Dup Layer B\n"
    "Local=Addon Scenery\\DupB\n"
    "Layer=6\n"
    "Active=TRUE\n"
    "\n"
    "[Cache.001]\n"
    "Title=Cache One\n"
    "Active=TRUE\n"
    "Layer=9\n"
    "Local=cache\\one\n"
    "Remote=\\\\srv\\c\n"
    "Extra=1\n"
    "\n"
    "[Area.1]\n"
    "Title=Bare Header\n"
    "Local=Addon Scenery\\Bare\n"
    "Layer=7\n"
    "Active=FALSE\n"
    "[Unknown Section]\n"
    "Whatever=1\n";

// What the messy library becomes after one save: areas renumbered by layer
// (equal layers in file order), each with the blank and comment lines that
// led it, the cache after the area it followed; a section nothing changed keeps its lines, only its header number
// and Layer value following the renumbering. The area that had no Layer
// line gains one at its end.
const char *const kMessySaved =
    "; leading comment\n"
    "Title=Junk before any header\n"
    "[General]\n"
    "Title=FS9 World Scenery\n"
    "Description=FS9 Scenery Data\n"
    "Clean_on_Exit=TRUE\n"
    "\n"
    "[Area.001]\nTitle=No layer\nLocal=Addon Scenery\\NoLayer\nActive=TRUE\nLayer=1\n"
    "   \n"
    "\n"
    "[Area.002]\nTitle=Default Terrain\nLocal=Scenery\\World\nLayer=2\nActive=TRUE\nRequired=TRUE\n"
    "[Area.003]\nTitle=Short Header\nLocal=Addon Scenery\\Short\nLayer=3\nActive=TRUE\nLayered=5\nTitles=Not the title\n"
    "; a comment inside an area\n"
    "\n"
    "\n"
    "\n"
    "[Area.004]\nTITLE=Upper Case\nlocal=Addon Scenery\\Upper\nLAYER=4\nACTIVE=false\nRemote=\\\\server\\share\n"
    "\n"
    "[Area.005]\nTitle=Absolute\nLocal=C:\\MyScenery\\Abs\nLayer=5\nActive=No\n"
    "\n"
    "[Area.006]\nTitle=Caf\xe9 de Paris\nLocal=Addon Scenery\\Caf\xe9\nLayer=6\nActive= FALSE\nRequired=FALSE\n"
    "Texture_ID=1\n"
    "\n"
    "[Area.007]\nTitle=Dup Layer A\nLocal=Addon Scenery\\DupA\nLayer=7\nActive=TRUE\n"
    "\n"
    "[Area.008]\nTitle=Dup Layer B\nLocal=Addon Scenery\\DupB\nLayer=8\nActive=TRUE\n"
    "\n"
    "[Cache.001]\nTitle=Cache One\nActive=TRUE\nLayer=9\nLocal=cache\\one\nRemote=\\\\srv\\c\nExtra=1\n"
    "\n"
    "[Area.009]\nTitle=Bare Header\nLocal=Addon Scenery\\Bare\nLayer=9\nActive=FALSE\n[Unknown Section]\nWhatever=1\n";

// The paths are Windows paths, and the fixture maps them to files on the host before the disk is
// touched. Tests compare raw bytes, so that line ends, blanks and encoding count as well as the
// values.
class SceneryCfgTest : public WinePrefixTest
{
protected:
    QString cfg() const { return fx.sceneryCfgPath(); }
    QByteArray read(const QString &path) const { return WinePrefixFixture::readFile(path); }
    bool exists(const QString &path) const { return QFileInfo::exists(WinePrefixFixture::hostPath(path)); }
    void write(const QByteArray &content) { ASSERT_TRUE(WinePrefixFixture::writeFile(cfg(), content)); }
    // Primary backup: the library as it was before the latest save. The save after that moves it
    // on to scenery.tv2.
    QString tvb() const { return QStringLiteral("C:\\ProgramData\\Microsoft\\FSX\\scenery.tvb"); }
    QString tv2() const { return QStringLiteral("C:\\ProgramData\\Microsoft\\FSX\\scenery.tv2"); }
    using Replacements = QList<std::pair<QByteArray, QByteArray>>;
    // The text with each replacement made in turn; each replaced text must be there.
    static QByteArray replaced(QByteArray text, const Replacements &replacements, bool mustBeThere = true)
    {
        // The pairs are applied one after the other, so a later pair sees the result of the
        // earlier ones. replace() changes each occurrence of the text, which means that a search
        // text has to be long enough to hit just the intended place.
        for (const auto &[from, to] : replacements) {
            EXPECT_TRUE(!mustBeThere || text.contains(from)) << from.toStdString();
            text.replace(from, to);
        }
        return text;
    }
    // Writes the library, loads it, lets edit change it and saves it: no question is asked.
    void saveEdited(const QByteArray &library, const std::function<void(CSceneryCfgMgr &)> &edit)
    {
        write(crlf(library));
        // The box script exists before the manager does, so that a question from the load, the
        // edit or the save would be counted.
        ScriptedMsgBox boxes;
        CSceneryCfgMgr mgr;
        ASSERT_TRUE(mgr.SceneryCfg_Load());
        edit(mgr);
        ASSERT_TRUE(mgr.SceneryCfg_Save());
        EXPECT_EQ(boxes.count(), 0);
    }
    // Another program appends to the file, so that time or size differ.
    void touchOutside(const QByteArray &extra = "; outside\r\n")
    {
        QFile f(WinePrefixFixture::hostPath(cfg()));
        // Appending makes the file longer, so the change can be noticed even if the time stamp has
        // not moved on since the last save.
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(extra);
    }
};

TEST_F(SceneryCfgTest, DefaultPathAndBackupNamesFollowTheFile)
{
    CSceneryCfgMgr mgr;
    EXPECT_EQ(mgr.sSceneryConfigurationFile(), QStringLiteral("C:\\ProgramData\\Microsoft\\FSX\\Scenery.cfg"));
    EXPECT_EQ(mgr.sSceneryConfigurationFile_PrimaryBackup, QStringLiteral("C:\\ProgramData\\Microsoft\\FSX\\Scenery.tvb"));
    EXPECT_GT(mgr.lngSceneryConfigurationFile, 0); // the fixture's file was seen
    // Setting the path also derives both backup names: the extension is swapped for tvb and tv2,
    // while folder, blanks and letter case of the name stay.
    mgr.sSceneryConfigurationFile_Set(QStringLiteral("C:\\Other\\my lib.cfg"));
    EXPECT_EQ(mgr.sSceneryConfigurationFile_PrimaryBackup, QStringLiteral("C:\\Other\\my lib.tvb"));
    EXPECT_EQ(mgr.sSceneryConfigurationFile_SecondaryBackup, QStringLiteral("C:\\Other\\my lib.tv2"));
}

TEST_F(SceneryCfgTest, MessyLibraryLoadsEveryArea)
{
    write(crlf(kMessy));
    CSceneryCfgMgr mgr;
    ASSERT_TRUE(mgr.SceneryCfg_Load());

    // Layers as the file orders them, numbered 1..N: no Layer line is the
    // lowest, two areas on one layer keep their file order.
    struct Row { const char *header, *title, *local, *remote; bool enabled, required; int layer; };
    // The rows are in file order, and the last column is the layer after the load. Sorted by the
    // Layer lines, the order is none, 1, 2, 3, 4, 5, 6, 6, 7, which becomes 1 to 9. "Upper Case"
    // on 3 is thus the fourth, and the two areas on 6 get 7 and 8.
    const Row rows[] = {
        {"[Area.001]", "Default Terrain", "Scenery\\World", "", true, true, 2},
        {"[Area.002]", "Caf\u00e9 de Paris", "Addon Scenery\\Caf\u00e9", "", false, false, 6},
        {"[Area.005]", "Upper Case", "Addon Scenery\\Upper", "\\\\server\\share", false, false, 4},
        {"[Area.01]", "Short Header", "Addon Scenery\\Short", "", true, false, 3},
        {"[Area.010]", "Absolute", "C:\\MyScenery\\Abs", "", true, false, 5},
        {"[Area.011]", "No layer", "Addon Scenery\\NoLayer", "", true, false, 1},
        {"[Area.012]", "Dup Layer A", "Addon Scenery\\DupA", "", true, false, 7},
        {"[Area.013]", "Dup Layer B", "Addon Scenery\\DupB", "", true, false, 8},
        {"[Area.1]", "Bare Header", "Addon Scenery\\Bare", "", false, false, 9},
    };
    const auto items = mgr.colSceneryItems();
    // The loop below indexes rows with the collection's count, so a different number of areas has
    // to stop the test here.
    ASSERT_EQ(items->Count(), int(std::size(rows)));
    for (int i = 0; i < items->Count(); ++i) {
        SCOPED_TRACE(rows[i].title);
        const auto &it = items->At(i);
        // Keys are text in the collection and a number in the item, and both count from 1, while
        // positions count from 0.
        EXPECT_EQ(items->KeyAt(i), QString::number(i + 1));
        EXPECT_EQ(it->lngKey, i + 1);
        // The header is kept as written. "[Area.001]", "[Area.01]" and "[Area.1]" share the number
        // 1 and are still three separate areas.
        EXPECT_EQ(it->sArea, QString::fromUtf8(rows[i].header));
        EXPECT_EQ(it->sTitle, QString::fromUtf8(rows[i].title));
        EXPECT_EQ(it->sLocal, QString::fromUtf8(rows[i].local));
        EXPECT_EQ(it->sRemote, QString::fromUtf8(rows[i].remote));
        // "Active=No" leaves the area "Absolute" enabled, because FALSE is the value that switches
        // an area off. An area without a Required line counts as not required.
        EXPECT_EQ(it->boolEnabled, rows[i].enabled);
        EXPECT_EQ(it->boolRequired, rows[i].required);
        EXPECT_EQ(it->intLayer, rows[i].layer);
    }
    // The comment line inside this area is not among the other lines, which hold keys the manager
    // has no field for.
    EXPECT_EQ(*items->At(1)->colOtherLines, QStringList{QStringLiteral("Texture_ID=1")});
    // Keys are compared as a whole: "Layered" is not read as Layer, and "Titles" does not replace
    // the title.
    EXPECT_EQ(*items->At(3)->colOtherLines,
              (QStringList{QStringLiteral("Layered=5"), QStringLiteral("Titles=Not the title")}));
    // The unknown section's lines stay with the area before it.
    EXPECT_EQ(*items->At(8)->colOtherLines, QStringList{QStringLiteral("Whatever=1")});

    // Cache sections go to a collection of their own. They get no place in the numbering of the
    // areas, and their Layer=9 stays as it is.
    ASSERT_EQ(mgr.colCacheSceneryItems()->Count(), 1);
    EXPECT_EQ(mgr.colCacheSceneryItems()->At(0)->sTitle, QStringLiteral("Cache One"));
    // The highest number in any area header, 13, even though there are nine areas. A new area
    // takes the number after it, so that it cannot clash with a header already in use.
    EXPECT_EQ(mgr.intHighestArea, 13);
    EXPECT_EQ(mgr.intHighestLayer, 9); // the top of the areas' layers, whatever the cache's Layer says
    EXPECT_EQ(mgr.sWorldTitle(), QStringLiteral("FS9 World Scenery"));
    EXPECT_EQ(mgr.sWorldDescription(), QStringLiteral("FS9 Scenery Data"));
    EXPECT_TRUE(mgr.boolCleanOnExit());
}

TEST_F(SceneryCfgTest, SaveRenumbersByLayerAndKeepsEveryLineItDidNotChange)
{
    write(crlf(kMessy));
    {
        // The block ends the manager's life before the files are compared, so its destructor has
        // run as well.
        CSceneryCfgMgr mgr;
        ASSERT_TRUE(mgr.SceneryCfg_Load());
        ASSERT_TRUE(mgr.SceneryCfg_Save());
        // The save renumbers the headers without gaps, and the counter in memory follows from 13
        // down to 9.
        EXPECT_EQ(mgr.intHighestArea, 9);
        EXPECT_EQ(mgr.intHighestLayer, 9);
    }
    EXPECT_EQ(read(cfg()), crlf(kMessySaved));
    EXPECT_EQ(read(tvb()), crlf(kMessy));

    // A second load gives the same areas, and saving again changes nothing.
    CSceneryCfgMgr again;
    ASSERT_TRUE(again.SceneryCfg_Load());
    const auto items = again.colSceneryItems();
    ASSERT_EQ(items->Count(), 9);
    for (int i = 0; i < 9; ++i) {
        // After the save the file order is the layer order, so position, layer and header number
        // now agree.
        EXPECT_EQ(items->At(i)->intLayer, i + 1);
        EXPECT_EQ(items->At(i)->sArea, CSceneryCfgMgr::Area_GetSectionString(i + 1));
    }
    EXPECT_EQ(items->At(5)->sTitle, QStringLiteral("Caf\u00e9 de Paris"));
    EXPECT_FALSE(items->At(5)->boolEnabled);
    // A library that is already in order must come out of a further save with the same bytes, or
    // each save would shift blank lines or keys a little more.
    ASSERT_TRUE(again.SceneryCfg_Save());
    EXPECT_EQ(read(cfg()), crlf(kMessySaved));
}

// Combines the three kinds of change in one save, to show that adding, removing and moving areas
// do not disturb each other or the cache section between them.
TEST_F(SceneryCfgTest, MessyLibraryGainsLosesAndReLayersAreas)
{
    write(crlf(kMessy));
    ScriptedMsgBox boxes;
    CSceneryCfgMgr mgr;
    ASSERT_TRUE(mgr.SceneryCfg_Load());
    qint32 key = 0;
    auto params = std::make_shared<QStringList>(QStringList{QStringLiteral("Exclude=1")});
    ASSERT_EQ(mgr.SceneryCfg_AddArea(QStringLiteral("New Field"), SimulatorFolder + QStringLiteral("Addon Scenery\\New Field\\"),
                                     true, params, key),
              -1);
    // The number is 14, one above the highest header, not 10 as the count of areas would suggest.
    // It lasts until the save renumbers the library.
    EXPECT_EQ(mgr.colSceneryItems()->Item(QString::number(key))->sArea, QStringLiteral("[Area.014]"));
    ASSERT_EQ(mgr.SceneryCfg_RemoveArea(SimulatorFolder + QStringLiteral("Addon Scenery\\Upper\\")), -1);
    CSceneryCfgItemPtr bare;
    // The removed area was on layer 4, and "Bare Header" is still on 9. A removal therefore leaves
    // a gap in the layers, which the save closes.
    ASSERT_TRUE(mgr.SceneryItem_SearchByLayer(9, bare));
    ASSERT_EQ(bare->sTitle, QStringLiteral("Bare Header"));
    // The areas from layer 2 up to the one below "Bare Header" go up by one, which frees layer 2.
    // The item itself is set on the next line, as the method leaves that to its caller.
    ASSERT_TRUE(mgr.SceneryItem_UpdateLayer(bare, 2));
    bare->intLayer = 2;
    ASSERT_TRUE(mgr.SceneryCfg_Save());
    EXPECT_EQ(boxes.count(), 0);

    // Lowest layer first, as the file lists them. "Upper Case" is missing, "Bare Header" has moved
    // up from the end to second place, and the new area closes the list.
    const QStringList expected{QStringLiteral("No layer"),    QStringLiteral("Bare Header"),
                               QStringLiteral("Default Terrain"), QStringLiteral("Short Header"),
                               QStringLiteral("Absolute"),    QStringLiteral("Caf\u00e9 de Paris"),
                               QStringLiteral("Dup Layer A"), QStringLiteral("Dup Layer B"),
                               QStringLiteral("New Field")};
    const QByteArray first = read(cfg());
    for (int i = 0; i < expected.size(); ++i) {
        // The search text joins header, line end and title, so it proves that the title stands
        // directly under the right number and not just somewhere in the file.
        const QByteArray header = CSceneryCfgMgr::Area_GetSectionString(i + 1).toLatin1() + "\r\nTitle=";
        EXPECT_TRUE(first.contains(header + expected.at(i).toLatin1() + "\r\n")) << i;
    }
    // The cache keeps its place after the area it followed; the new area is on top.
    EXPECT_TRUE(first.contains("Title=Dup Layer B\r\nLocal=Addon Scenery\\DupB\r\nLayer=8\r\nActive=TRUE\r\n\r\n[Cache.001]"));
    // The caller's extra line comes after the keys the manager writes itself. The file ends with a
    // single line end and no added blank line.
    EXPECT_TRUE(first.endsWith("Local=Addon Scenery\\New Field\r\nExclude=1\r\n"));
    EXPECT_FALSE(first.contains("Upper"));
    EXPECT_EQ(read(tvb()), crlf(kMessy));

    CSceneryCfgMgr again;
    ASSERT_TRUE(again.SceneryCfg_Load());
    QStringList titles;
    for (const auto &it : *again.colSceneryItems())
        titles << it->sTitle;
    EXPECT_EQ(titles, expected);
    // A small edit through a second manager gives a second save, and with it a second backup step:
    // the first result becomes the primary backup and the original moves to the secondary one.
    again.colSceneryItems()->At(0)->boolEnabled = false;
    ASSERT_TRUE(again.SceneryCfg_Save());
    EXPECT_EQ(read(tvb()), first);
    EXPECT_EQ(read(tv2()), crlf(kMessy));
}

// An add-on's area added to a library as the simulator writes it and taken
// out again: every byte as before, whatever blank and comment lines the file
// has and wherever it ends; while the area is there the others keep theirs.
TEST_F(SceneryCfgTest, AnAreaAddedAndRemovedAgainLeavesTheLibraryByteForByte)
{
    // Header numbers and layers are 1 and 2 in order already, so renumbering has nothing to change
    // here and a difference in the bytes would come from the add or the remove.
    const QByteArray fsx = crlf("[General]\nTitle=FS9 World Scenery\nDescription=FS9 Scenery Data\nClean_on_Exit=TRUE\n\n"
                                "[Area.001]\nTitle=Default Terrain\nLocal=Scenery\\World\nLayer=1\nActive=TRUE\nRequired=TRUE\n\n"
                                "[Area.002]\nTitle=Addon Scenery\nLocal=Addon Scenery\nLayer=2\nActive=TRUE\nRequired=FALSE\n");
    // The cases differ in what is easily lost at the ends of a section: trailing blank lines,
    // comments before and after keys, LF line ends, blanks around "=" and a line with just a tab.
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"as the simulator writes it", fsx},
        {"ending with blank lines", fsx + "\r\n\r\n"},
        {"with comments", crlf("; my library\n[General]\nTitle=W\n; areas below\n\n[Area.001]\nTitle=Base\n"
                               "Local=Scenery\\World\nLayer=1\nActive=TRUE\n; the base\n")},
        {"with line feeds and odd spacing", QByteArray("[GENERAL]\n  Title = W\n\n\n[Area.001]\ntitle=Base\n"
                                                       "local=Scenery\\World\nlayer = 1\nactive=TRUE\n\t\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        write(c.bytes);
        const QString folder = SimulatorFolder + QStringLiteral("Addon Scenery\\Demo Field\\");
        {
            ScriptedMsgBox boxes;
            CSceneryCfgMgr mgr;
            ASSERT_TRUE(mgr.SceneryCfg_Load());
            qint32 key = 0;
            ASSERT_EQ(mgr.SceneryCfg_AddArea(QStringLiteral("Demo Field"), folder, true, nullptr, key), -1);
            ASSERT_TRUE(mgr.SceneryCfg_Save());
        }
        const QByteArray installed = read(cfg());
        EXPECT_TRUE(installed.contains("\nTitle=Demo Field")) << installed.toStdString();
        const QByteArray kept = c.bytes.left(c.bytes.lastIndexOf("Active=TRUE"));
        EXPECT_TRUE(installed.startsWith(kept)) << installed.toStdString();
        {
            // The removal works on a library read from disk again, so the layout has to be
            // restored from what the first save wrote and not from anything kept in memory.
            ScriptedMsgBox boxes;
            CSceneryCfgMgr mgr;
            ASSERT_TRUE(mgr.SceneryCfg_Load());
            ASSERT_EQ(mgr.SceneryCfg_RemoveArea(folder), -1);
            ASSERT_TRUE(mgr.SceneryCfg_Save());
        }
        EXPECT_EQ(read(cfg()), c.bytes);
    }
}

// One edit of a library as users have them (a cache before the areas, gaps
// in the layers, a comment, blanks around "=", a key of the user's own):
// the save changes the lines the edit changed, the area headers and Layer
// values the renumbering changed, and nothing else; a library without
// [General] and without a line end at its end stays so.
TEST_F(SceneryCfgTest, AnEditChangesOnlyItsOwnLinesAndTheRenumbering)
{
    // The first two areas have the right numbers already, while 5 and 9 will become 3 and 4. The
    // third area has blanks around "=" and a key of its own, so a rewritten section would be easy
    // to tell from an edited line.
    const QByteArray library = "[General]\nTitle=FS9 World Scenery\nDescription=FS9 Scenery Data\nClean_on_Exit=TRUE\n\n"
                               "[Cache.001]\nTitle=Cache\nActive=TRUE\nLocal=cache\n\n"
                               "[Area.001]\nTitle=Default Terrain\nLocal=Scenery\\World\nLayer=1\nActive=TRUE\nRequired=TRUE\n\n"
                               "[Area.002]\nTitle=Default Scenery\nLocal=Scenery\\BASE\nLayer=2\nActive=TRUE\nRequired=TRUE\n\n"
                               "; my airports\n"
                               "[Area.005]\nTitle = KXYZ Field\nLocal = Addon Scenery\\KXYZ\nLayer = 5\nActive = TRUE\n"
                               "Required = FALSE\nTexture_ID=1\n\n"
                               "[Area.009]\nTitle=Addon Scenery\nLocal=Addon Scenery\nLayer=9\nActive=TRUE\nRequired=FALSE\n";
    // These changes come with any save of this library, edited or not, which is why they are
    // listed once and applied to each expected text.
    const QList<std::pair<QByteArray, QByteArray>> renumbering{
        {"[Area.005]", "[Area.003]"}, {"Layer = 5", "Layer = 3"}, {"[Area.009]", "[Area.004]"}, {"Layer=9", "Layer=4"}};
    const QString kxyz = SimulatorFolder + QStringLiteral("Addon Scenery\\KXYZ\\");
    // Position 2 is the third area in the file, the one titled "KXYZ Field".
    const auto field = [](CSceneryCfgMgr &mgr) { return mgr.colSceneryItems()->At(2); };
    // changes holds the lines the edit itself touches, written with the old numbers, since the
    // renumbering is applied after it. appended is text expected at the very end of the file.
    const struct {
        const char *what;
        std::function<void(CSceneryCfgMgr &)> edit;
        QList<std::pair<QByteArray, QByteArray>> changes; // before the renumbering
        QByteArray appended;
    } cases[] = {
        {"no edit", [](CSceneryCfgMgr &) {}, {}, {}},
        {"an area disabled", [&](CSceneryCfgMgr &mgr) { field(mgr)->boolEnabled = false; },
         {{"Active = TRUE\nRequired = FALSE", "Active = FALSE\nRequired = FALSE"}}, {}},
        {"an area retitled", [&](CSceneryCfgMgr &mgr) { field(mgr)->sTitle = QStringLiteral("KXYZ v2"); },
         {{"Title = KXYZ Field", "Title = KXYZ v2"}}, {}},
        {"an area's folder changed", [&](CSceneryCfgMgr &mgr) { field(mgr)->sLocal = QStringLiteral("Addon Scenery\\KXYZ2"); },
         {{"Local = Addon Scenery\\KXYZ\n", "Local = Addon Scenery\\KXYZ2\n"}}, {}},
        {"an area's remote place given and then its required flag", [&](CSceneryCfgMgr &mgr) {
             // The library has no Remote line for this area, so the new one goes after its last
             // key. Required exists and is changed where it stands, although it was edited second.
             field(mgr)->sRemote = QStringLiteral("\\\\server\\kxyz");
             field(mgr)->boolRequired = true;
         },
         {{"Required = FALSE\nTexture_ID=1\n", "Required = TRUE\nTexture_ID=1\nRemote=\\\\server\\kxyz\n"}}, {}},
        {"the world retitled", [](CSceneryCfgMgr &mgr) { mgr.sWorldTitle_Set(QStringLiteral("My World")); },
         {{"Title=FS9 World Scenery", "Title=My World"}}, {}},
        {"an area removed", [&](CSceneryCfgMgr &mgr) { ASSERT_EQ(mgr.SceneryCfg_RemoveArea(kxyz), -1); },
         {{"\n; my airports\n[Area.005]\nTitle = KXYZ Field\nLocal = Addon Scenery\\KXYZ\nLayer = 5\nActive = TRUE\n"
           "Required = FALSE\nTexture_ID=1\n",
           ""},
          {"[Area.009]", "[Area.003]"}, {"Layer=9", "Layer=3"}},
         {}},
        {"an area added", [](CSceneryCfgMgr &mgr) {
             // Four areas are in the library, so after the renumbering the new one is number 5 on
             // layer 5, with one blank line between it and the area before.
             qint32 key = 0;
             ASSERT_EQ(mgr.SceneryCfg_AddArea(QStringLiteral("Demo"), SimulatorFolder + QStringLiteral("Addon Scenery\\Demo\\"),
                                              true, nullptr, key), -1);
         },
         {}, "\n[Area.005]\nTitle=Demo\nActive=TRUE\nLayer=5\nRequired=FALSE\nLocal=Addon Scenery\\Demo\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        saveEdited(library, c.edit);
        // The renumbering need not find its texts. When the third area is removed, its own changes
        // have turned 9 into 3 already, and the pairs for 5 and 9 then have nothing left to
        // replace.
        const QByteArray expected = replaced(replaced(library, c.changes), renumbering, false) + c.appended;
        EXPECT_EQ(read(cfg()), crlf(expected)) << read(cfg()).toStdString();
    }

    // No [General], no line end at the end: an area added and taken out again.
    const QByteArray bare = crlf("[Area.001]\nTitle=Base\nLocal=Scenery\\World\nLayer=1\nActive=TRUE\n\n"
                                 "[Cache.001]\nTitle=Cache\nLocal=cache\n\n"
                                 "[Area.002]\nTitle=Mine\nLocal=Addon Scenery\\Mine\nLayer=2\nActive=TRUE");
    // The last line has no line end, and a cache section stands between the two areas. Both have
    // to be the same after the add and the remove.
    write(bare);
    const QString demo = SimulatorFolder + QStringLiteral("Addon Scenery\\Demo\\");
    {
        ScriptedMsgBox boxes;
        CSceneryCfgMgr mgr;
        ASSERT_TRUE(mgr.SceneryCfg_Load());
        qint32 key = 0;
        ASSERT_EQ(mgr.SceneryCfg_AddArea(QStringLiteral("Demo"), demo, true, nullptr, key), -1);
        ASSERT_TRUE(mgr.SceneryCfg_Save());
    }
    // The first line end completes the line that had none, the second makes the blank line before
    // the new section. The file again ends without a line end, which lets the later removal give
    // back the exact bytes.
    EXPECT_EQ(read(cfg()), bare + crlf("\n\n[Area.003]\nTitle=Demo\nActive=TRUE\nLayer=3\nRequired=FALSE\n"
                                       "Local=Addon Scenery\\Demo"));
    {
        ScriptedMsgBox boxes;
        CSceneryCfgMgr mgr;
        ASSERT_TRUE(mgr.SceneryCfg_Load());
        ASSERT_EQ(mgr.SceneryCfg_RemoveArea(demo), -1);
        ASSERT_TRUE(mgr.SceneryCfg_Save());
    }
    EXPECT_EQ(read(cfg()), bare);
}

// A key given twice in one area (a damaged or hand-edited library): the
// first line is the one the simulator reads, and the one the load reads. A
// save that rewrites such a key drops its other lines in that area, so the
// saved file says one thing; a key the save does not touch keeps its lines.
TEST_F(SceneryCfgTest, AKeyGivenTwiceInAnAreaReadsItsFirstLineAndARewriteDropsTheOthers)
{
    // The second area repeats Layer and Title, the third repeats Active and Local. The repeated
    // lines carry other values than the first ones, so a load that took the last line would be
    // noticed.
    const QByteArray library =
        "[Area.001]\nTitle=Base\nLocal=Scenery\\World\nLayer=1\nActive=TRUE\n\n"
        "[Area.002]\nTitle=Field\nLocal=Addon Scenery\\Field\nLayer=2\nActive=TRUE\nLayer=3\n"
        "Texture_ID=1\nTitle=Old Field\n\n"
        "[Area.005]\nTitle=Mine\nLocal=Addon Scenery\\Mine\nLayer=5\nActive=TRUE\nActive=FALSE\n"
        "Local=Addon Scenery\\Elsewhere\n";
    const Replacements renumbering{{"[Area.005]", "[Area.003]"}, {"Layer=5", "Layer=3"}};
    const auto field = [](CSceneryCfgMgr &mgr) { return mgr.colSceneryItems()->At(1); };
    const auto mine = [](CSceneryCfgMgr &mgr) { return mgr.colSceneryItems()->At(2); };
    const struct {
        const char *what;
        std::function<void(CSceneryCfgMgr &)> edit;
        Replacements changes; // before the renumbering
        // Replacing texts in place cannot describe areas that change places, so that case gives
        // the full file. With the second area on layer 4 and the third on 3, the order becomes
        // Base, Mine, Field. Field's layer line turns from 2 to 3 and its repeated line goes,
        // while its second Title stays.
        QByteArray whole;     // the saved file, when the areas move
    } cases[] = {
        {"no edit", [](CSceneryCfgMgr &) {}, {}, {}},
        {"repeated keys rewritten",
         [&](CSceneryCfgMgr &mgr) {
             // Title is rewritten and loses its second line. The same area's repeated Layer line
             // stays, because its layer is still 2 and the save has no reason to touch that key.
             field(mgr)->sTitle = QStringLiteral("Field v2");
             // The new value equals the second Active line. The save writes it to the first line
             // and drops the second, so one line is left. The repeated Local of this area is not
             // edited and stays.
             mine(mgr)->boolEnabled = false;
         },
         {{"Title=Field\n", "Title=Field v2\n"},
          {"Texture_ID=1\nTitle=Old Field\n", "Texture_ID=1\n"},
          {"Active=TRUE\nActive=FALSE\n", "Active=FALSE\n"}},
         {}},
        {"a repeated folder emptied",
         [&](CSceneryCfgMgr &mgr) { mine(mgr)->sLocal.clear(); },
         {{"Local=Addon Scenery\\Mine\n", ""}, {"Local=Addon Scenery\\Elsewhere\n", ""}},
         {}},
        {"a repeated layer moved",
         [&](CSceneryCfgMgr &mgr) { field(mgr)->intLayer = 4; },
         {},
         "[Area.001]\nTitle=Base\nLocal=Scenery\\World\nLayer=1\nActive=TRUE\n\n"
         "[Area.002]\nTitle=Mine\nLocal=Addon Scenery\\Mine\nLayer=2\nActive=TRUE\nActive=FALSE\n"
         "Local=Addon Scenery\\Elsewhere\n\n"
         "[Area.003]\nTitle=Field\nLocal=Addon Scenery\\Field\nLayer=3\nActive=TRUE\n"
         "Texture_ID=1\nTitle=Old Field\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        saveEdited(library, [&](CSceneryCfgMgr &mgr) {
            ASSERT_EQ(mgr.colSceneryItems()->Count(), 3);
            // These checks run before the edit and show that the first line counted for each
            // repeated key: "Field" and not "Old Field", layer 2 and not 3, active and not
            // inactive, the first folder and not the second.
            EXPECT_EQ(field(mgr)->sTitle, QStringLiteral("Field"));
            EXPECT_EQ(field(mgr)->intLayer, 2);
            EXPECT_TRUE(mine(mgr)->boolEnabled);
            EXPECT_EQ(mine(mgr)->sLocal, QStringLiteral("Addon Scenery\\Mine"));
            c.edit(mgr);
        });
        // An empty whole means that the areas keep their order. The expected text is then built
        // from the library by the edit's changes followed by the renumbering.
        const QByteArray expected =
            c.whole.isEmpty() ? replaced(replaced(library, c.changes), renumbering, false) : c.whole;
        EXPECT_EQ(read(cfg()), crlf(expected)) << read(cfg()).toStdString();
    }
}

TEST_F(SceneryCfgTest, ActiveAndRequiredValues)
{
    struct Case { const char *value; bool expected; };
    // FALSE in any of these letter cases, with blanks or a tab around it, switches the flag off.
    // Anything else leaves it on, including "No", "0" and an empty value.
    const Case cases[] = {{"FALSE", false}, {"false", false}, {"False", false}, {" FALSE", false},
                          {"FALSE ", false}, {"\tfalse", false}, {"No", true}, {"", true},
                          {"TRUE", true}, {"0", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // The same text is used for both keys, since they follow the same rule.
        write(crlf(QByteArray("[Area.001]\nTitle=A\nLocal=x\nLayer=1\nActive=") + c.value +
                   "\nRequired=" + c.value + "\n"));
        CSceneryCfgMgr mgr;
        ASSERT_TRUE(mgr.SceneryCfg_Load());
        ASSERT_EQ(mgr.colSceneryItems()->Count(), 1);
        EXPECT_EQ(mgr.colSceneryItems()->At(0)->boolEnabled, c.expected);
        EXPECT_EQ(mgr.colSceneryItems()->At(0)->boolRequired, c.expected);
    }
}

TEST_F(SceneryCfgTest, ALibraryWithoutGeneralGainsNoLineButItsRenumbering)
{
    // The number 3 in header and layer gives the save something to renumber, so the comparison
    // below shows that it wrote the file and still added no [General] section and no Required
    // line.
    write(crlf("[Area.003]\nTitle=Only\nLocal=Addon Scenery\\Only\nLayer=3\nActive=TRUE\n"));
    CSceneryCfgMgr mgr;
    ASSERT_TRUE(mgr.SceneryCfg_Load());
    mgr.sWorldTitle_Set(QStringLiteral("ignored")); // no [GENERAL]: nothing changes
    ASSERT_TRUE(mgr.SceneryCfg_Save());
    EXPECT_EQ(read(cfg()), crlf("[Area.001]\nTitle=Only\nLocal=Addon Scenery\\Only\nLayer=1\nActive=TRUE\n"));
}

TEST_F(SceneryCfgTest, LoneCarriageReturnsDoNotChangeHowTheSavedFileSplits)
{
    // An LF file whose lines carry a stray CR: written back with LF, a kept CR
    // would make a CR LF pair and the next load would split the file at it.
    write("[Area.004]\nTitle=A\r\rLocal=a\nLayer=1\nActive=TRUE\nTexture_ID=1\r");
    CSceneryCfgMgr mgr;
    ASSERT_TRUE(mgr.SceneryCfg_Load());
    ASSERT_EQ(mgr.colSceneryItems()->Count(), 1);
    // The file is split at LF alone. The two CRs are ordinary characters inside the line, so
    // "Local=a" belongs to the title and the area has no folder.
    EXPECT_EQ(mgr.colSceneryItems()->At(0)->sTitle, QStringLiteral("A\r\rLocal=a"));
    ASSERT_TRUE(mgr.SceneryCfg_Save());
    // This area is written out in full, in the order used for a new one: Active comes before
    // Layer, Required is added, and the empty Local is left out. The CR at the end of the last
    // line is gone, those inside the title stay.
    EXPECT_EQ(read(cfg()), QByteArray("\n[Area.001]\nTitle=A\r\rLocal=a\nActive=TRUE\nLayer=1\nRequired=FALSE\n"
                                      "Texture_ID=1\n\n"));
    CSceneryCfgMgr again;
    ASSERT_TRUE(again.SceneryCfg_Load());
    EXPECT_EQ(again.colSceneryItems()->Count(), 1);
}

TEST_F(SceneryCfgTest, AValueWithLineBreaksIsSavedAsOneLine)
{
    for (const bool crlfFile : {false, true}) {
        SCOPED_TRACE(crlfFile ? "CR LF" : "LF");
        const QByteArray text("[Area.001]\nTitle=Juneau\nLocal=Addon Scenery\\Juneau\nLayer=1\nActive=TRUE\n");
        write(crlfFile ? crlf(text) : text);
        CSceneryCfgMgr mgr;
        ASSERT_TRUE(mgr.SceneryCfg_Load());
        ASSERT_EQ(mgr.colSceneryItems()->Count(), 1);
        // Written as it is, this value would open a second section in the file. With each break
        // turned into a blank it stays one long title.
        mgr.colSceneryItems()->At(0)->sTitle = QStringLiteral("Juneau\r\n[Area.999]\nLayer=1");
        mgr.colSceneryItems()->At(0)->sLocal = QStringLiteral("Addon Scenery\\Juneau\nRequired=TRUE");
        ASSERT_TRUE(mgr.SceneryCfg_Save());
        CSceneryCfgMgr again;
        ASSERT_TRUE(again.SceneryCfg_Load());
        ASSERT_EQ(again.colSceneryItems()->Count(), 1);
        // The area has no Required line, which reads as not required. If the break in the folder
        // had been written, the text after it would have been read as a line of its own and the
        // flag would be true.
        EXPECT_FALSE(again.colSceneryItems()->At(0)->boolRequired);
        EXPECT_TRUE(again.colSceneryItems()->At(0)->sTitle.startsWith(QStringLiteral("Juneau")));
        // Start and end of the title are checked apart, which leaves open how many blanks take the
        // place of the CR LF pair. The single LF before "Layer=1" becomes one blank.
        EXPECT_TRUE(again.colSceneryItems()->At(0)->sTitle.endsWith(QStringLiteral("[Area.999] Layer=1")));
        EXPECT_EQ(again.colSceneryItems()->At(0)->sLocal, QStringLiteral("Addon Scenery\\Juneau Required=TRUE"));
        EXPECT_FALSE(read(cfg()).contains("\n[Area.999]"));
    }
}

TEST_F(SceneryCfgTest, WorldPropertiesEditTheGeneralBlock)
{
    // The block has one key, in lower case, and no Description or Clean_on_Exit. That gives the
    // setters one line to change and two to add.
    write(crlf("[GENERAL]\ntitle=Old\n[Area.001]\nTitle=A\nLocal=a\nLayer=1\nActive=TRUE\n"));
    CSceneryCfgMgr mgr;
    ASSERT_TRUE(mgr.SceneryCfg_Load());
    // A missing Clean_on_Exit line reads as false.
    EXPECT_FALSE(mgr.boolCleanOnExit());
    mgr.sWorldTitle_Set(QStringLiteral("New World"));
    mgr.sWorldDescription_Set(QStringLiteral("Described"));
    mgr.boolCleanOnExit_Set(true);
    // The getters answer from the lines in memory, so a new value can be read back at once. This
    // test does not save.
    EXPECT_EQ(mgr.sWorldTitle(), QStringLiteral("New World"));
    EXPECT_TRUE(mgr.boolCleanOnExit());
    // The existing key keeps its spelling; missing keys follow the header.
    EXPECT_EQ(mgr.GeneralLines().first(), QStringLiteral("[GENERAL]"));
    EXPECT_TRUE(mgr.GeneralLines().contains(QStringLiteral("title=New World")));
    EXPECT_TRUE(mgr.GeneralLines().contains(QStringLiteral("Description=Described")));
    EXPECT_TRUE(mgr.GeneralLines().contains(QStringLiteral("Clean_on_Exit=TRUE")));
}

// Walks through four saves: two plain ones, one declined by the user and one accepted. Each
// completed save moves the primary backup to the secondary and copies the current file to the
// primary; the declined one must do neither.
TEST_F(SceneryCfgTest, BackupsRotateOncePerConfirmedSave)
{
    const QByteArray original = crlf("[Area.001]\nTitle=A\nLocal=a\nLayer=1\nActive=TRUE\n");
    write(original);
    ScriptedMsgBox boxes;
    CSceneryCfgMgr mgr;
    ASSERT_TRUE(mgr.SceneryCfg_Load());

    ASSERT_TRUE(mgr.SceneryCfg_Save());
    const QByteArray first = read(cfg());
    EXPECT_EQ(read(tvb()), original);
    // There was no primary backup before the first save, so there is nothing to move to the
    // secondary one.
    EXPECT_FALSE(exists(tv2()));

    mgr.colSceneryItems()->At(0)->sTitle = QStringLiteral("B");
    ASSERT_TRUE(mgr.SceneryCfg_Save());
    const QByteArray second = read(cfg());
    // The backup holds the file as it was before this save, which is the result of the first one.
    // The original has moved one step back.
    EXPECT_EQ(read(tvb()), first);
    EXPECT_EQ(read(tv2()), original);
    EXPECT_EQ(boxes.count(), 0); // own saves are not outside changes

    // Another program changes the file; the user declines: nothing moves.
    touchOutside();
    const QByteArray outside = read(cfg());
    boxes.plan(vbNo);
    // The title is changed in memory before the refusal, and the accepted save below must still
    // write it: a declined save does not lose the edits.
    mgr.colSceneryItems()->At(0)->sTitle = QStringLiteral("C");
    EXPECT_FALSE(mgr.SceneryCfg_Save());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Update"));
    EXPECT_EQ(boxes.last().defaultAnswer, int(vbNo));
    EXPECT_TRUE(boxes.last().prompt.startsWith(
        QStringLiteral("Another process has modified the scenery configuration file. Would you still like to update "
                       "it?\r\n\r\nSelect Yes to update the configuration file. The existing file will be backed up "
                       "as 'Scenery.tvb'. Or select No to abort.")));
    EXPECT_EQ(read(cfg()), outside);
    EXPECT_EQ(read(tvb()), first);
    EXPECT_EQ(read(tv2()), original);

    // Accepted: one rotation, the outside version kept as the primary backup.
    boxes.plan(vbYes);
    ASSERT_TRUE(mgr.SceneryCfg_Save());
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(read(tvb()), outside);
    // The original has dropped out after this third completed save, since two backups are kept.
    EXPECT_EQ(read(tv2()), first);
    EXPECT_TRUE(read(cfg()).contains("Title=C\r\n"));
    // The bytes of the second save are in no backup by themselves; the outside version contains
    // them with one line appended. The macro keeps the compiler from warning about the unused
    // variable.
    Q_UNUSED(second);
}

TEST_F(SceneryCfgTest, ReadOnlyLibraryIsAskedForAndReplacedInPlace)
{
    write(crlf("[Area.001]\nTitle=A\nLocal=a\nLayer=1\nActive=TRUE\n"));
    const QString host = WinePrefixFixture::hostPath(cfg());
    // Without the write bit for the owner the file counts as read-only. It can still be read, so
    // the load works as usual.
    QFile::setPermissions(host, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    ScriptedMsgBox boxes;
    CSceneryCfgMgr mgr;
    ASSERT_TRUE(mgr.SceneryCfg_Load());
    const QByteArray before = read(cfg());

    boxes.plan(vbNo);
    EXPECT_FALSE(mgr.SceneryCfg_Save());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("' is marked read-only. Update it anyway?")));
    EXPECT_EQ(boxes.last().icon, int(vbExclamation));
    EXPECT_EQ(read(cfg()), before);
    // Saying No must also leave the permission as it was, so the question comes before anything is
    // done to the file.
    EXPECT_FALSE(QFileInfo(host).permissions() & QFileDevice::WriteOwner);
    EXPECT_FALSE(exists(tvb())); // declined: no backup taken

    boxes.plan(vbYes);
    // An edit is made so that the new content can be told from the old one: the backup keeps the
    // bytes from before, the library says FALSE.
    mgr.colSceneryItems()->At(0)->boolEnabled = false;
    ASSERT_TRUE(mgr.SceneryCfg_Save());
    EXPECT_EQ(read(tvb()), before);
    EXPECT_TRUE(read(cfg()).contains("Active=FALSE"));
}

TEST_F(SceneryCfgTest, StatusTextsGoToTheGivenBar)
{
    RecordingStatusService status;
    // mgr is given the address of this bar, so the bar is declared first and is destroyed after
    // the manager.
    QStatusBar bar;
    CSceneryCfgMgr mgr;
    // The path leads to a file that does not exist, so the load fails and has something to report.
    mgr.sSceneryConfigurationFile_Set(QStringLiteral("C:\\nowhere\\scenery.cfg"));
    EXPECT_FALSE(mgr.SceneryCfg_Load());
    EXPECT_TRUE(status.primaryTexts.isEmpty()); // no bar: silent
    mgr.stsbarForm = &bar;
    EXPECT_FALSE(mgr.SceneryCfg_Load());
    EXPECT_EQ(status.primary, QStringLiteral("Scenery configuration file 'C:\\nowhere\\scenery.cfg' was not found."));
    // Nothing loaded, nothing to write: no file appears.
    EXPECT_FALSE(mgr.SceneryCfg_Save());
    EXPECT_EQ(status.primary, QStringLiteral("Nothing to write to scenery configuration file."));
    EXPECT_FALSE(exists(QStringLiteral("C:\\nowhere\\scenery.cfg")));

    // A library with a [GENERAL] block and no areas is a valid one: the load succeeds with a hint,
    // and the save writes the same bytes back. This differs from the case above, where nothing had
    // been loaded.
    write(crlf("[GENERAL]\nTitle=W\n"));
    mgr.sSceneryConfigurationFile_Set(cfg());
    EXPECT_TRUE(mgr.SceneryCfg_Load());
    EXPECT_EQ(status.primary, QStringLiteral("Scenery configuration file does not have any scenery areas."));
    EXPECT_TRUE(mgr.SceneryCfg_Save());
    EXPECT_EQ(status.primary, QStringLiteral("Scenery configuration file was updated."));
    EXPECT_EQ(read(cfg()), crlf("[GENERAL]\nTitle=W\n"));
}

TEST_F(SceneryCfgTest, UnreadableLibraryBlocksTheSave)
{
    // A folder where the file should be: it exists but cannot be read as lines.
    ASSERT_TRUE(WinePrefixFixture::makeFolder(QStringLiteral("C:\\Broken\\scenery.cfg\\")));
    ScriptedMsgBox boxes;
    CSceneryCfgMgr mgr;
    mgr.sSceneryConfigurationFile_Set(QStringLiteral("C:\\Broken\\scenery.cfg"));
    EXPECT_FALSE(mgr.SceneryCfg_Load());
    // An area is added by hand so that there is something to write. Otherwise the save would stop
    // because it has nothing to save, and the unreadable file would not be the reason.
    auto item = std::make_shared<CSceneryCfgItem>();
    item->sArea = QStringLiteral("[Area.001]");
    qint32 key = 0;
    ASSERT_TRUE(mgr.SceneryItem_Add(item, false, key));
    EXPECT_FALSE(mgr.SceneryCfg_Save());
    EXPECT_TRUE(QFileInfo(WinePrefixFixture::hostPath(QStringLiteral("C:\\Broken\\scenery.cfg\\"))).isDir());
    // One message box for the load and the save together, and it names the path.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("C:\\Broken\\scenery.cfg")));
}

TEST_F(SceneryCfgTest, DamagedLayerIsReportedAndTheRestLoads)
{
    // "abc" is no number, 99999 is more than a layer can hold, and " 2.5" is accepted with its
    // blank and its fraction. The area on layer 3 stands before the one with 2.5, which makes the
    // rounding visible.
    write(crlf("[Area.001]\nTitle=Bad\nLocal=a\nLayer=abc\nActive=TRUE\n"
               "[Area.002]\nTitle=Huge\nLocal=b\nLayer=99999\n"
               "[Area.004]\nTitle=Next\nLocal=d\nLayer=3\n"
               "[Area.003]\nTitle=Good\nLocal=c\nLayer= 2.5\nActive=FALSE\n"));
    ScriptedMsgBox boxes;
    // Retry and the first Cancel belong to "abc", which is read twice. The second Cancel belongs
    // to 99999.
    boxes.plan({vbRetry, vbCancel, vbCancel});
    CSceneryCfgMgr mgr;
    // The load reports false because of the damaged values, although the four areas are in the
    // collection and can be used.
    EXPECT_FALSE(mgr.SceneryCfg_Load());
    EXPECT_EQ(boxes.count(), 3); // Retry read the bad value again
    EXPECT_TRUE(boxes.calls().at(0).prompt.contains(QStringLiteral("Type mismatch")));
    EXPECT_TRUE(boxes.calls().at(2).prompt.contains(QStringLiteral("Overflow")));
    const auto items = mgr.colSceneryItems();
    ASSERT_EQ(items->Count(), 4);
    // The damaged layers are the lowest; 2.5 rounds half to even, below the
    // area on layer 3 that comes before it in the file.
    EXPECT_EQ(items->At(0)->intLayer, 1);
    EXPECT_EQ(items->At(1)->intLayer, 2);
    EXPECT_EQ(items->At(2)->intLayer, 4);
    // 2.5 becomes 2, below the area on 3, so this area is third and the other fourth. Rounded up
    // to 3 it would have tied with that area and come after it, as equal layers keep their file
    // order.
    EXPECT_EQ(items->At(3)->intLayer, 3);
    EXPECT_FALSE(items->At(3)->boolEnabled);
}

// A library with a damaged area saved after an edit: the damaged Layer line
// takes the area's number, every other line stays, and the library loads
// without an error again.
TEST_F(SceneryCfgTest, ADamagedLayerTakesItsNumberAtTheNextSaveAndTheRestStays)
{
    const QByteArray damaged = crlf("[Area.001]\nTitle=Base\nLocal=Scenery\\World\nLayer=1\nActive=TRUE\n\n"
                                    "; broken by hand\n[Area.002]\nTitle=Bad\nLocal=Addon Scenery\\Bad\nLayer = x2\n"
                                    "Active=TRUE\nTexture_ID=7\n\n"
                                    "[Area.003]\nTitle=Mine\nLocal=Addon Scenery\\Mine\nLayer=3\nActive=TRUE\n");
    write(damaged);
    {
        ScriptedMsgBox boxes;
        // A single answer is enough, as one Layer line in the file is damaged.
        boxes.plan(vbCancel);
        CSceneryCfgMgr mgr;
        EXPECT_FALSE(mgr.SceneryCfg_Load());
        EXPECT_EQ(boxes.count(), 1);
        ASSERT_EQ(mgr.colSceneryItems()->Count(), 3);
        mgr.colSceneryItems()->At(2)->boolEnabled = false;
        // The save is allowed although the load returned false, because the areas were read. "Bad"
        // goes first and takes its blank and comment line along, "Base" becomes 2, and "Mine"
        // keeps 3 with its Active line edited.
        ASSERT_TRUE(mgr.SceneryCfg_Save());
    }
    // The damaged area is the lowest; the others follow it.
    EXPECT_EQ(read(cfg()), crlf("\n; broken by hand\n[Area.001]\nTitle=Bad\nLocal=Addon Scenery\\Bad\nLayer = 1\n"
                                "Active=TRUE\nTexture_ID=7\n"
                                "[Area.002]\nTitle=Base\nLocal=Scenery\\World\nLayer=2\nActive=TRUE\n\n"
                                "[Area.003]\nTitle=Mine\nLocal=Addon Scenery\\Mine\nLayer=3\nActive=FALSE\n"))
        << read(cfg()).toStdString();
    ScriptedMsgBox boxes;
    CSceneryCfgMgr again;
    EXPECT_TRUE(again.SceneryCfg_Load());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(SceneryCfgTest, BinaryGarbageLoadsWithoutAreasAndSavesNothing)
{
    // The bytes follow a fixed formula, so a failure can be repeated. 37 is odd, so each run of
    // 256 steps passes through all byte values once, among them zero, CR and LF.
    QByteArray junk;
    for (int i = 0; i < 2048; ++i)
        junk.append(char((i * 37 + 11) % 256));
    write(junk);
    ScriptedMsgBox boxes;
    CSceneryCfgMgr mgr;
    // The result is not checked. What counts is that no areas come out of it and that the save
    // afterwards leaves the bytes alone.
    mgr.SceneryCfg_Load();
    EXPECT_EQ(mgr.colSceneryItems()->Count(), 0);
    EXPECT_FALSE(mgr.SceneryCfg_Save());
    EXPECT_EQ(read(cfg()), junk);
}

TEST_F(SceneryCfgTest, FailedWriteLeavesTheLibraryAndOffersNoRestoreOverIt)
{
    // The library is written beside itself and renamed: a failed write leaves
    // it whole, newer than any backup, and nothing is restored over it.
    const QByteArray original = crlf("[Area.001]\nTitle=A\nLocal=a\nLayer=1\nActive=TRUE\n");
    write(original);
    ScriptedMsgBox boxes;
    RecordingStatusService status;
    {
        CSceneryCfgMgr mgr;
        ASSERT_TRUE(mgr.SceneryCfg_Load());
        // The switch applies to later writes too, so it is set right before the save and taken
        // back with -1 directly after it. The result is kept in a variable so that a failed check
        // cannot skip the reset.
        TextFile_SetWriteFailureAfterBytes(10);
        // The Yes stands ready for a question about restoring the backup. The count of 1 below
        // shows that this question was not asked and the answer not used.
        boxes.plan({vbCancel, vbYes});
        const bool saved = mgr.SceneryCfg_Save();
        TextFile_SetWriteFailureAfterBytes(-1);
        EXPECT_FALSE(saved);
        ASSERT_EQ(boxes.count(), 1); // the error itself; no "Confirm Restore"
        EXPECT_EQ(read(cfg()), original);
    }
    // Checked again after the block, because the destructor can restore a backup after a failed
    // save and must leave an intact library alone.
    EXPECT_EQ(read(cfg()), original);
}

TEST_F(SceneryCfgTest, SaveOnAFullDiskKeepsTheCurrentLibraryAndTheBackups)
{
    // An old primary backup, small enough to be copied under the limit; the
    // current library and the new one are too large to be written.
    const QByteArray older = crlf("[Area.001]\nTitle=Older\nLocal=o\nLayer=1\nActive=TRUE\n");
    // With the 38 areas added below, the library grows well past the limit, so neither its backup
    // copy nor the new version can be written.
    QByteArray current = crlf("[Area.001]\nTitle=Current\nLocal=c\nLayer=1\nActive=TRUE\n");
    for (int i = 2; i < 40; ++i)
        current += crlf(QStringLiteral("[Area.%1]\nTitle=Area %1\nLocal=Addon Scenery\\%1\nLayer=%1\nActive=TRUE\n")
                            .arg(i, 3, 10, QLatin1Char('0'))
                            .toLatin1());
    ASSERT_TRUE(WinePrefixFixture::writeFile(tvb(), older));
    write(current);
    // The limit lies between the two sizes: the older backup could still be copied under it, the
    // current library could not. The assertion below keeps this true if the texts change.
    const qint64 limit = older.size() + 100;
    ASSERT_GT(current.size(), limit);

    // The limit is set for a child process, so the test program itself can go on writing. The
    // result comes back as an exit number: 1 and 2 mean that the load or the add did not work, 3
    // and 4 are explained at the check.
    const int result = ChildProcess_Run({limit, false}, [&] {
        ScriptedMsgBox boxes;
        // The two spare Yes answers would agree to a restore or a similar question, so an unwanted
        // action would really happen and be seen in the files.
        boxes.plan({vbCancel, vbYes, vbYes}); // the error, then Yes to whatever else is asked
        CSceneryCfgMgr mgr;
        if (!mgr.SceneryCfg_Load())
            return 1;
        auto item = std::make_shared<CSceneryCfgItem>();
        item->sArea = QStringLiteral("[Area.040]");
        item->sTitle = QStringLiteral("New Area");
        item->sLocal = QStringLiteral("Addon Scenery\\New");
        item->intLayer = 40;
        qint32 key = 0;
        if (!mgr.SceneryItem_Add(item, false, key))
            return 2;
        if (mgr.SceneryCfg_Save())
            return 3;
        // The user is told that the disk is full, not of an unknown error.
        for (const auto &call : boxes.calls())
            if (call.prompt.contains(QLatin1String("scenery.cfg\"")) && call.prompt.contains(QLatin1String("disk is full")))
                return 0;
        // Reached when the save failed as it should, but no message box named the file and the
        // full disk in the same text.
        return 4;
    });
    EXPECT_EQ(result, 0) << "3: reported as saved, 4: the message does not say the disk is full";
    // The files are compared in the parent process after the child has ended, so they show what
    // was left on disk.
    EXPECT_EQ(read(cfg()), current);
    EXPECT_EQ(read(tvb()), older); // the failed backup copy replaced nothing
    EXPECT_FALSE(exists(tv2()));   // and the rotation waited for it
}

TEST_F(SceneryCfgTest, BackupRotatesOnlyOnceTheNewPrimaryCopyExists)
{
    write(crlf("[Area.001]\nTitle=Live\nLocal=l\nLayer=1\nActive=TRUE\n"));
    // The backups hold plain words and not libraries, since they are copied and moved without
    // being read. That makes it easy to see which one ended up where.
    ASSERT_TRUE(WinePrefixFixture::writeFile(tvb(), "primary"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(tv2(), "secondary"));
    CSceneryCfgMgr mgr;
    // A folder where the new copy would go: the copy fails, both backups stay.
    ASSERT_TRUE(WinePrefixFixture::makeFolder(QStringLiteral("C:\\ProgramData\\Microsoft\\FSX\\.scenery.tvb.new\\")));
    // An empty text means that no backup was made; otherwise the text is a message for the user.
    // No load is needed first, as the file is copied by its path.
    EXPECT_TRUE(mgr.SceneryCfg_BackupFile_Create().isEmpty());
    EXPECT_EQ(read(tvb()), QByteArray("primary"));
    EXPECT_EQ(read(tv2()), QByteArray("secondary"));
    // With the folder out of the way the same call succeeds, so it was the only obstacle.
    QDir(WinePrefixFixture::hostPath(QStringLiteral("C:\\ProgramData\\Microsoft\\FSX\\.scenery.tvb.new"))).removeRecursively();

    EXPECT_FALSE(mgr.SceneryCfg_BackupFile_Create().isEmpty());
    EXPECT_EQ(read(tvb()), read(cfg()));
    // The old primary moves on and "secondary" is dropped, but not before the new copy is
    // complete. With the order reversed, a failed copy would cost one of the two backups.
    EXPECT_EQ(read(tv2()), QByteArray("primary"));
    EXPECT_FALSE(exists(QStringLiteral("C:\\ProgramData\\Microsoft\\FSX\\.scenery.tvb.new")));
}

TEST_F(SceneryCfgTest, ALibraryWithoutAReadableSectionIsNeverSavedOver)
{
    // In the first two cases the sections are there for a human reader, but without LF the whole
    // file is one line and no section is found. The third has proper lines and no header at all.
    const struct {
        const char *label;
        QByteArray bytes;
    } cases[] = {
        {"lone CR line ends", "[General]\rTitle=World\r\r[Area.001]\rTitle=A\rLocal=a\rLayer=1\rActive=TRUE\r"},
        {"no line ends at all", "[General] Title=World [Area.001] Title=A Local=a Layer=1"},
        {"only text", "Title=A\r\nLocal=a\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        write(c.bytes);
        ScriptedMsgBox boxes;
        CSceneryCfgMgr mgr;
        EXPECT_FALSE(mgr.SceneryCfg_Load());
        EXPECT_EQ(mgr.colSceneryItems()->Count(), 0);
        auto item = std::make_shared<CSceneryCfgItem>();
        item->sArea = QStringLiteral("[Area.001]");
        // The added area makes a save possible in principle, so the refusal has to come from the
        // failed load. Otherwise the file would be replaced by this one area and its content lost.
        item->sTitle = QStringLiteral("Added");
        qint32 key = 0;
        ASSERT_TRUE(mgr.SceneryItem_Add(item, false, key));
        EXPECT_FALSE(mgr.SceneryCfg_Save());
        EXPECT_EQ(read(cfg()), c.bytes);
        ASSERT_EQ(boxes.count(), 1);
        // Letter case is ignored because the manager spells its own default path with a capital S.
        EXPECT_TRUE(boxes.last().prompt.contains(cfg(), Qt::CaseInsensitive)) << boxes.last().prompt.toStdString();
    }

    // Blank lines only: an empty library, which a save may fill.
    write("\r\n  \r\n");
    // Nothing can be lost in a file of blank lines, so it loads as an empty library and not as an
    // unreadable one.
    CSceneryCfgMgr empty;
    EXPECT_TRUE(empty.SceneryCfg_Load());
}

TEST_F(SceneryCfgTest, MixedLineEndsAndUtf16LoadEveryArea)
{
    // A CR LF library with one area a Linux editor appended with LF alone.
    write(crlf("[General]\nTitle=World\n\n[Area.001]\nTitle=A\nLocal=a\nLayer=1\nActive=TRUE\n\n") +
          QByteArray("[Area.002]\nTitle=Appended\nLocal=Addon Scenery\\New\nLayer=2\nActive=FALSE\n"));
    {
        ScriptedMsgBox boxes;
        CSceneryCfgMgr mgr;
        ASSERT_TRUE(mgr.SceneryCfg_Load());
        ASSERT_EQ(mgr.colSceneryItems()->Count(), 2);
        const auto appended = mgr.colSceneryItems()->At(1);
        EXPECT_EQ(appended->sTitle, QStringLiteral("Appended"));
        EXPECT_EQ(appended->sLocal, QStringLiteral("Addon Scenery\\New"));
        EXPECT_EQ(appended->intLayer, 2);
        EXPECT_FALSE(appended->boolEnabled);
        ASSERT_TRUE(mgr.SceneryCfg_Save());
        const QByteArray saved = read(cfg());
        // The appended area gets CR LF as well, so the saved file has one kind of line end. Apart
        // from that nothing changes, since numbers and layers were in order.
        EXPECT_EQ(saved, crlf("[General]\nTitle=World\n\n[Area.001]\nTitle=A\nLocal=a\nLayer=1\nActive=TRUE\n\n"
                              "[Area.002]\nTitle=Appended\nLocal=Addon Scenery\\New\nLayer=2\nActive=FALSE\n"));
    }

    // UTF-16 with its mark: read, and written back in UTF-16.
    const QString text = QStringLiteral("[General]\r\nTitle=W\u00E9lt\r\n[Area.001]\r\nTitle=\u00C5\r\nLocal=a\r\nLayer=1\r\n");
    // The byte order mark FF FE announces UTF-16 with the low byte first. The loop below writes
    // the characters in that order: U+00C5 becomes C5 00.
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar c : text) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    write(utf16);
    ScriptedMsgBox boxes;
    CSceneryCfgMgr mgr;
    ASSERT_TRUE(mgr.SceneryCfg_Load());
    ASSERT_EQ(mgr.colSceneryItems()->Count(), 1);
    EXPECT_EQ(mgr.colSceneryItems()->At(0)->sTitle, QStringLiteral("\u00C5"));
    EXPECT_EQ(mgr.sWorldTitle(), QStringLiteral("W\u00E9lt"));
    ASSERT_TRUE(mgr.SceneryCfg_Save());
    const QByteArray saved = read(cfg());
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end. It counts 2 bytes for the mark and 2 for each of the 4 characters.
    EXPECT_TRUE(saved.startsWith(QByteArray("\xFF\xFE[\0G\0e\0n\0", 10)));
    CSceneryCfgMgr again;
    ASSERT_TRUE(again.SceneryCfg_Load());
    EXPECT_EQ(again.colSceneryItems()->At(0)->sTitle, QStringLiteral("\u00C5"));
}

TEST_F(SceneryCfgTest, RestoreUsesTheObjectsOwnFile)
{
    // A library in another folder than the default one, so that a restore to the wrong place would
    // show up in the default file.
    const QString lib = QStringLiteral("C:\\Libs\\scenery.cfg");
    const QString libTvb = QStringLiteral("C:\\Libs\\scenery.tvb");
    ASSERT_TRUE(WinePrefixFixture::writeFile(lib, crlf("[GENERAL]\nTitle=Mine\n")));
    const QByteArray defaultBefore = read(cfg());
    ScriptedMsgBox boxes;
    CSceneryCfgMgr mgr;
    mgr.sSceneryConfigurationFile_Set(lib);
    EXPECT_EQ(mgr.SceneryCfg_BackupFile_Create(), QStringLiteral("'C:\\Libs\\scenery.tvb' was created."));
    // The content is replaced after the backup was made, so the file can tell whether a restore
    // has taken place.
    ASSERT_TRUE(WinePrefixFixture::writeFile(lib, "changed"));

    // The message is written when something was restored. After a No it must keep its old text,
    // which is why it starts with a known one.
    QString message = QStringLiteral("unchanged");
    boxes.plan(vbNo);
    EXPECT_FALSE(mgr.SceneryCfg_BackupFile_Restore(message));
    EXPECT_EQ(message, QStringLiteral("unchanged"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Restore"));
    EXPECT_EQ(read(lib), QByteArray("changed"));

    boxes.plan(vbYes);
    EXPECT_TRUE(mgr.SceneryCfg_BackupFile_Restore(message));
    EXPECT_EQ(message, QStringLiteral("'") + libTvb + QStringLiteral("' was restored."));
    EXPECT_EQ(read(lib), crlf("[GENERAL]\nTitle=Mine\n"));
    EXPECT_EQ(read(cfg()), defaultBefore); // the default library was not touched
}

// The destructor can bring a missing library back, but just when the save of the same object
// failed. The first block covers a good save, the second a failed one.
TEST_F(SceneryCfgTest, DestructorRestoresOnlyAfterItsOwnFailedSave)
{
    const QByteArray original = crlf("[Area.001]\nTitle=A\nLocal=a\nLayer=1\nActive=TRUE\n");
    write(original);
    ScriptedMsgBox boxes;
    {
        CSceneryCfgMgr mgr;
        ASSERT_TRUE(mgr.SceneryCfg_Load());
        ASSERT_TRUE(mgr.SceneryCfg_Save());
        // Removed while the manager still exists, so its destructor finds the file missing.
        QFile::remove(WinePrefixFixture::hostPath(cfg()));
    }
    EXPECT_FALSE(exists(cfg())); // a good save: a file removed later is none of its business

    write(original);
    {
        CSceneryCfgMgr mgr;
        ASSERT_TRUE(mgr.SceneryCfg_Load());
        TextFile_SetWriteFailureAfterBytes(5);
        boxes.plan({vbCancel, vbNo});
        EXPECT_FALSE(mgr.SceneryCfg_Save());
        // The failure is switched off before the block ends, because the destructor has to write
        // the file when it restores it.
        TextFile_SetWriteFailureAfterBytes(-1);
        QFile::remove(WinePrefixFixture::hostPath(cfg()));
    }
    // The library is back with the content it had before the failed save, although it was deleted
    // in between.
    EXPECT_EQ(read(cfg()), original);
}

TEST_F(SceneryCfgTest, KeysStayUniqueAfterRemovalWithoutRenumbering)
{
    CSceneryCfgMgr mgr;
    qint32 key = 0;
    // These empty items are equal to each other and are accepted, because false turns the
    // duplicate check off. They get the keys 1, 2 and 3.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(mgr.SceneryItem_Add(std::make_shared<CSceneryCfgItem>(), false, key));
    // Leaves the keys 1 and 3. The keys of the others do not move up, so code that holds a key can
    // go on using it.
    ASSERT_TRUE(mgr.SceneryCfg_RemoveAreaByKey(2));
    auto added = std::make_shared<CSceneryCfgItem>();
    ASSERT_TRUE(mgr.SceneryItem_Add(added, false, key));
    EXPECT_EQ(key, 4); // 3 (count + 1) is still taken
    EXPECT_EQ(added->lngKey, 4);
    // A key given by the caller is taken as it is or refused; the search for a free one applies
    // when no key is given.
    EXPECT_FALSE(mgr.SceneryItem_Add(std::make_shared<CSceneryCfgItem>(), false, key, 1)); // explicit, taken
    EXPECT_EQ(mgr.colSceneryItems()->Count(), 3);

    // The duplicate check finds an equal section, letter case ignored.
    auto a = std::make_shared<CSceneryCfgItem>();
    a->sArea = QStringLiteral("[Area.009]");
    a->sTitle = QStringLiteral("Same");
    ASSERT_TRUE(mgr.SceneryItem_Add(a, true, key));
    const qint32 first = key;
    // The clone is a separate item with the same values, so the only difference left is the letter
    // case of the title.
    auto b = a->Clone();
    b->sTitle = QStringLiteral("SAME");
    EXPECT_FALSE(mgr.SceneryItem_Add(b, true, key));
    // After the refusal key still names the area that was there before.
    EXPECT_EQ(key, first);
}

// The name shown for an area is its title, then its folder if there is no title, then its header.
// The fields are filled in reverse order here, so that each step is seen.
TEST(SceneryCfgItem, CloneSharesTheOtherLinesAndNameFallsBack)
{
    CSceneryCfgItem item;
    item.sArea = QStringLiteral("[Area.004]");
    EXPECT_EQ(item.Name_Get(), QStringLiteral("[Area.004]"));
    item.sLocal = QStringLiteral("Addon Scenery\\X");
    EXPECT_EQ(item.Name_Get(), QStringLiteral("Addon Scenery\\X"));
    item.sTitle = QStringLiteral("X");
    EXPECT_EQ(item.Name_Get(), QStringLiteral("X"));
    auto clone = item.Clone();
    // The clone copies the pointer to the list and not the list, so a line added through one item
    // appears in the other. Text fields such as the title are separate.
    clone->colOtherLines->append(QStringLiteral("Texture_ID=2"));
    EXPECT_EQ(item.colOtherLines->size(), 1);
    clone->sTitle = QStringLiteral("Y");
    EXPECT_EQ(item.sTitle, QStringLiteral("X"));
}

// Three digits are the least width, not a limit: 7 is padded to 007, while 1234 and 32767 are
// written in full.
TEST(SceneryCfgNumbers, AreaHeadersAndDigits)
{
    EXPECT_EQ(CSceneryCfgMgr::Area_GetSectionString(7), QStringLiteral("[Area.007]"));
    EXPECT_EQ(CSceneryCfgMgr::Area_GetSectionString(1234), QStringLiteral("[Area.1234]"));
    EXPECT_EQ(CSceneryCfgMgr::Area_GetSectionString(0), QStringLiteral("[Area.000]"));
    EXPECT_EQ(CSceneryCfgMgr::Area_GetSectionString(40), QStringLiteral("[Area.040]"));
    EXPECT_EQ(CSceneryCfgMgr::Area_GetSectionString(100), QStringLiteral("[Area.100]"));
    EXPECT_EQ(CSceneryCfgMgr::Area_GetSectionString(32767), QStringLiteral("[Area.32767]"));
    EXPECT_EQ(CSceneryCfgMgr::Area_ConvertTextToInteger(QStringLiteral("[Area.012]")), 12);
    // A header without digits gives 0 and no error, so 0 cannot be told from a real "[Area.000]".
    EXPECT_EQ(CSceneryCfgMgr::Area_ConvertTextToInteger(QStringLiteral("[Area.]")), 0);
}

} // namespace

} // namespace tarvo_test_SceneryCfgMgr
