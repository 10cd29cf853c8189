// Scenery, document and mission groups: which files each takes, the links
// of HTML documents, and what the copies of the groups share.
#include "PlanTestFixture.h"

#include "plan/CDocumentGroups.h"
#include "plan/CMissionGroups.h"
#include "plan/CSceneryGroups.h"

namespace tarvo_test_OtherGroups {

namespace {

// Checks how scenery, mission and document groups claim files by archive folder. Each test fills a
// meta group with Add, which hands back a key counted from 1, then offers it files; mapping writes
// the key of the group found into the file, and 0 means no group. Folder entries are compared
// without regard to case. Mapping a document can also read it from disk and collect its links in
// the meta group, so the order of those calls matters. The last test needs no meta group and works
// on one document group's folder.
class OtherGroupsTest : public PlanTest
{
};

std::shared_ptr<CSceneryGroup> Scenery(const QString &entry)
{
    auto g = std::make_shared<CSceneryGroup>();
    g->sZIPFolderEntry = entry;
    return g;
}

// A mission claims files of its own archive only, so the group carries an archive key besides its
// folder.
std::shared_ptr<CMissionGroup> Mission(const QString &entry, qint32 zip = 1)
{
    auto g = std::make_shared<CMissionGroup>();
    g->sZIPFolderEntry = entry;
    g->lngKeyAssociatedZip = zip;
    return g;
}

TEST_F(OtherGroupsTest, OneSceneryGroupTakesEverySceneryFileTwoOnlyTheirOwn)
{
    CSceneryMetaGroup meta;
    qint32 key = 0;
    // While this is the only group, the file's folder is not compared at all, so even "Elsewhere\"
    // maps to 1.
    meta.Add(Scenery(QStringLiteral("Field\\scenery\\")), true, key);
    auto anywhere = File(QStringLiteral("x.bgl"), QStringLiteral("Elsewhere\\"));
    EXPECT_EQ(meta.MapAddonItemToSceneryGroup(*anywhere), 1);
    EXPECT_TRUE(meta.AtLeastOneAddonItemIsMappedToASceneryGroup());

    // With the uniqueness flag set, the same folder in another case adds no group; the key of the
    // existing one comes back.
    meta.Add(Scenery(QStringLiteral("FIELD\\SCENERY\\")), true, key);
    EXPECT_EQ(key, 1);
    meta.Add(Scenery(QStringLiteral("Town\\scenery\\")), true, key);
    EXPECT_EQ(key, 2);
    // The same folder that mapped to 1 above now maps to nothing, because a second group makes the
    // folder decide.
    auto stray = File(QStringLiteral("x.bgl"), QStringLiteral("Elsewhere\\"));
    EXPECT_EQ(meta.MapAddonItemToSceneryGroup(*stray), 0);
    auto town = File(QStringLiteral("t.bgl"), QStringLiteral("town\\Scenery\\"));
    EXPECT_EQ(meta.MapAddonItemToSceneryGroup(*town), 2);
    EXPECT_EQ(town->lngKey_AssociatedSceneryGroup, 2);
    EXPECT_EQ(meta.GetSceneryGroupForSceneryKey(3), nullptr);
    // Two values for three Add calls confirm that the duplicate was not stored.
    EXPECT_EQ(meta.LayerValues().size(), 2);
}

TEST_F(OtherGroupsTest, ASceneryCopySharesItsLibraryParameters)
{
    CSceneryMetaGroup meta;
    qint32 key = 0;
    auto g = Scenery(QStringLiteral("A\\"));
    g->boolUpdateSceneryLibrary = true;
    g->intSceneryArea = 7;
    g->sSceneryLibraryTitle = QStringLiteral("Field");
    meta.Add(g, false, key);
    meta.Add(Scenery(QStringLiteral("A\\")), false, key); // without the uniqueness check: a second group
    const auto copy = meta.Clone();
    ASSERT_EQ(copy->colSceneryMetaGroup.Count(), 2);
    const auto c = copy->GetSceneryGroupForSceneryKey(1);
    EXPECT_TRUE(c->boolUpdateSceneryLibrary);
    EXPECT_EQ(c->intSceneryArea, 7);
    EXPECT_EQ(c->sSceneryLibraryTitle, "Field");
    // The copy points to the same parameter list, so an append through it shows in the original.
    // The title is a separate value, and changing it in the copy leaves the original alone.
    c->colSceneryParameters->append(QStringLiteral("Exclude=1"));
    EXPECT_EQ(*g->colSceneryParameters, QStringList{"Exclude=1"});
    c->sSceneryLibraryTitle = QStringLiteral("Other");
    EXPECT_EQ(g->sSceneryLibraryTitle, "Field");

    // Searching for the folder while passing over group 2 finds group 1 only.
    std::shared_ptr<CSceneryGroup> match;
    QStringList matches;
    // Matches are group keys as text. The group searched with is itself in the meta group and
    // counts as a match; only the key passed as the fourth argument is left out.
    EXPECT_TRUE(meta.Search(CSceneryMetaGroup::ByZipFolderEntry, *g, false, 2, match, matches));
    EXPECT_EQ(matches, QStringList{"1"});
}

TEST_F(OtherGroupsTest, MissionsTakeTheFilesOfTheirFolderAndBelowInTheSameArchive)
{
    CMissionsMetaGroup meta;
    qint32 key = 0;
    meta.Add(Mission(QStringLiteral("Missions\\Tour\\")), true, key);
    // The group's folder must be the beginning of the file's folder. "Missions\Tour\Images\" fits,
    // while the parent "Missions\" is too short and "Other\Missions\Tour\" starts differently.
    const struct {
        const char *folder;
        qint32 zip;
        qint32 mission;
    } cases[] = {
        {"Missions\\Tour\\", 1, 1},
        {"missions\\tour\\Images\\", 1, 1},
        {"Missions\\Tour\\", 2, 0},          // a nested archive's file
        {"Other\\Missions\\Tour\\", 1, 0},   // the name further down is another folder
        {"Missions\\", 1, 0},
    };
    for (const auto &c : cases) {
        auto item = File(QStringLiteral("f.flt"), QString::fromLatin1(c.folder), c.zip);
        EXPECT_EQ(meta.MapAddonItemToMissionGroup(*item), c.mission) << c.folder;
    }

    // Of two fitting missions the later one wins.
    meta.Add(Mission(QStringLiteral("Missions\\")), true, key);
    // Both "Missions\Tour\" and "Missions\" fit this file. The more exact one has key 1 and still
    // loses, so the order in which missions are added decides, not the depth of the folder.
    auto both = File(QStringLiteral("f.flt"), QStringLiteral("Missions\\Tour\\"));
    EXPECT_EQ(meta.MapAddonItemToMissionGroup(*both), 2);

    // A file claimed by a panel stays with it; a document loses its group.
    auto panelFile = File(QStringLiteral("g.gau"), QStringLiteral("Missions\\"));
    // The folder would fit mission 2, so the panel key alone keeps the file out.
    panelFile->lngKey_AssociatedPanel = 1;
    EXPECT_EQ(meta.MapAddonItemToMissionGroup(*panelFile), 0);
    auto doc = File(QStringLiteral("brief.htm"), QStringLiteral("Missions\\"));
    // The keys 4 and 2 belong to no group here; any claim by a document or texture group is reset
    // to 0 when a mission takes the file.
    doc->lngKey_AssociatedDocumentGroup = 4;
    doc->lngKey_AssociatedTextureGroup = 2;
    EXPECT_EQ(meta.MapAddonItemToMissionGroup(*doc), 2);
    EXPECT_EQ(doc->lngKey_AssociatedDocumentGroup, 0);
    EXPECT_EQ(doc->lngKey_AssociatedTextureGroup, 0);
    EXPECT_TRUE(meta.AtLeastOneAddonItemIsMappedToAMissionGroup());

    // A flight at the top level takes every file of its archive.
    CMissionsMetaGroup top;
    // An empty folder entry is the beginning of every folder, so depth does not matter. Keys start
    // again at 1 in a new meta group.
    top.Add(Mission(QString()), true, key);
    auto any = File(QStringLiteral("x.bmp"), QStringLiteral("Deep\\Folder\\"));
    EXPECT_EQ(top.MapAddonItemToMissionGroup(*any), 1);
}

TEST_F(OtherGroupsTest, HtmlDocumentsRecordTheFilesTheyLinkTo)
{
    const QString folder = fx.programFolder() + QStringLiteral("Temp\\OPN2\\");
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + "guide.htm",
                                             "<html><img src=\"shot.gif\"><a href=\"notes.htm\">n</a>"
                                             "<img src=\"SHOT.GIF\"></html>\r\n"));
    CDocumentMetaGroup meta;
    qint32 key = 0;
    auto group = std::make_shared<CDocumentGroup>();
    group->sZIPFolderEntry = QStringLiteral("Docs\\");
    meta.Add(group, true, key);
    auto again = std::make_shared<CDocumentGroup>();
    again->sZIPFolderEntry = QStringLiteral("docs\\");
    meta.Add(again, true, key);
    EXPECT_EQ(meta.colDocumentMetaGroup.Count(), 1);

    // Not read without an extraction folder.
    auto plain = File(QStringLiteral("guide.htm"), QStringLiteral("Docs\\"));
    // The file gets its group even though no folder is passed; only the reading of links is
    // skipped.
    meta.MapAddonItemToDocumentGroup(*plain);
    EXPECT_EQ(plain->lngKey_AssociatedDocumentGroup, 1);
    EXPECT_TRUE(meta.LinkedFilenames().isEmpty());
    EXPECT_FALSE(meta.SomeHTMLDocumentsRequireGroupsWithSubfolders());

    auto html = File(QStringLiteral("guide.htm"), QStringLiteral("Docs\\"));
    // The document is looked for directly in the folder passed, without its archive folder "Docs\"
    // in between.
    meta.MapAddonItemToDocumentGroup(*html, folder);
    // The page has three links, but "SHOT.GIF" repeats "shot.gif" in another case. The first
    // spelling is kept, and the order is that of the page.
    EXPECT_EQ(meta.LinkedFilenames(), (QStringList{"shot.gif", "notes.htm"}));
    // This list runs parallel to the file names, with an empty entry for a link that names no
    // folder.
    EXPECT_EQ(meta.LinkedFileSubFolderEntries(), (QStringList{"", ""}));
    // Two links, even without folders, ask for document sub-folders.
    EXPECT_TRUE(meta.SomeHTMLDocumentsRequireGroupsWithSubfolders());
    // The starting text shows that a hit overwrites the argument even when the sub-folder found is
    // empty. Unlike the check for repeated links, this search respects case, so "NOTES.HTM" is not
    // found.
    QString sub = QStringLiteral("unchanged");
    EXPECT_TRUE(meta.SearchSubFolderItemsForFilename(QStringLiteral("notes.htm"), sub));
    EXPECT_EQ(sub, "");
    EXPECT_FALSE(meta.SearchSubFolderItemsForFilename(QStringLiteral("NOTES.HTM"), sub));

    // A document outside every group is not read.
    auto outside = File(QStringLiteral("guide.htm"), QStringLiteral("Elsewhere\\"));
    meta.MapAddonItemToDocumentGroup(*outside, folder);
    EXPECT_EQ(outside->lngKey_AssociatedDocumentGroup, 0);

    // The link lists stay with the original.
    EXPECT_TRUE(meta.Clone()->LinkedFilenames().isEmpty());
    // The very same group object comes back, not a copy, and a file with key 0 gets a null
    // pointer.
    EXPECT_EQ(meta.GetDocumentGroupForAddonItem(*html), group);
    EXPECT_EQ(meta.GetDocumentGroupForAddonItem(*outside), nullptr);
}

TEST_F(OtherGroupsTest, ADocumentSubFolderStaysInsideTheDocumentationFolder)
{
    // A missing separator is put between folder and sub-folder, but none is added at the end:
    // "C:\Docs\Plane" and "images" give "C:\Docs\Plane\images". An empty folder or the "Not
    // Selected" marker is no real path and stays as it is.
    const struct {
        const char *folder;
        const char *sub;
        const char *result;
    } cases[] = {
        {"C:\\Docs\\Plane\\", "images\\", "C:\\Docs\\Plane\\images\\"},
        {"C:\\Docs\\Plane", "images", "C:\\Docs\\Plane\\images"},
        {"C:\\Docs\\images", "images", "C:\\Docs\\images"},           // ends with it already
        {"C:\\Docs\\Plane\\", "..\\..\\Windows\\", "C:\\Docs\\Plane\\"}, // would leave the folder
        {"C:\\Docs\\Plane\\", "", "C:\\Docs\\Plane\\"},
        {"", "images\\", ""},
        {"*** Not Selected ***", "images\\", "*** Not Selected ***"},
    };
    for (const auto &c : cases) {
        // The method changes the folder in place, so each row starts with a new group.
        CDocumentGroup g;
        g.sDocumentationDefaultFolder = QString::fromLatin1(c.folder);
        g.DocumentationDefaultFolder_SetGivenSubFolderEntry(QString::fromLatin1(c.sub));
        EXPECT_EQ(g.sDocumentationDefaultFolder, QString::fromLatin1(c.result)) << c.folder << " + " << c.sub;
    }
}

} // namespace

} // namespace tarvo_test_OtherGroups
