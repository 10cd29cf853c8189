// Scenery manager: area files as add-ons, stock scenery, folder rename, INDEX_FILE names.
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Drives.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "simconfig/CSceneryMgr.h"
#include "simconfig/ISceneryDatabase.h"
#include "simconfig/ISceneryFolderRenamer.h"
#include "startup/modGlobals_App.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QThread>

#include <gtest/gtest.h>

namespace tarvo_test_SceneryMgr {

namespace {

// Builds an area in memory, for tests that call the manager without loading a library. A relative
// Local or Remote path is taken from the simulator folder. The number 17, the layer 4 and the
// extra line are fixed here, and AreaFilesBecomeAnAddon expects to find them again in the add-on's
// library details.
CSceneryCfgItem makeArea(const QString &local, const QString &title = QString(), const QString &remote = QString())
{
    CSceneryCfgItem a;
    a.sArea = QStringLiteral("[Area.017]");
    a.sTitle = title;
    a.sLocal = local;
    a.sRemote = remote;
    a.intLayer = 4;
    a.boolEnabled = true;
    a.colOtherLines->append(QStringLiteral("Texture_ID=2"));
    return a;
}

// Keeps the order of the group, so comparing the result also checks the order in which files were
// added.
QStringList names(const CAddon_ItemGroup &group)
{
    QStringList out;
    for (int i = 0; i < group.colAddonItems.Count(); ++i)
        out << group.colAddonItems.At(i)->sName;
    return out;
}

// Stands in for the database while it is in scope: the constructor installs it, the destructor
// puts the earlier service back. It records what it is asked and gives the planned answers.
// Several of them must go out of scope in reverse order, which local variables do by themselves.
class FakeDatabase : public ISceneryDatabase
{
public:
    FakeDatabase() { m_before = SceneryDatabase_Install(this); }
    ~FakeDatabase() override { SceneryDatabase_Install(m_before); }
    bool Addon_Database_IsAlreadyIn(const CAddon_ItemGroup &group, QStringList &keys, bool installedOnly) override
    {
        askedFor = names(group);
        askedInstalledOnly = installedOnly;
        // The keys are overwritten even when there are none, and the return value follows from
        // them: no planned key means not in the database.
        keys = answerKeys;
        return !answerKeys.isEmpty();
    }
    bool Addon_Database_FolderPath_Replace(const QString &oldFolder, const QString &newFolder, int kind) override
    {
        // One call becomes one string, old>new>kind. Windows does not allow '>' in file names, so
        // the parts cannot run together.
        replaced << oldFolder + QLatin1Char('>') + newFolder + QLatin1Char('>') + QString::number(kind);
        return replaceResult;
    }
    QStringList answerKeys, askedFor, replaced;
    bool askedInstalledOnly = false;
    bool replaceResult = true;

private:
    ISceneryDatabase *m_before;
};

// Answers the rename window with a planned folder name and moves the folder on disk.
class FakeRenamer : public ISceneryFolderRenamer
{
public:
    // Takes the place of the rename window from here on. Tests that need the behaviour without one
    // must call the manager before they create this object.
    FakeRenamer() { m_before = SceneryFolderRenamer_Install(this); }
    ~FakeRenamer() override { SceneryFolderRenamer_Install(m_before); }
    bool ItemFolder_NewName_Prompt(const QString &itemPath, int addonKind, const NameValidator &validator, bool,
                                   QStatusBar *, QString &pathBefore, QString &currentPortion,
                                   QString &newPortion) override
    {
        // Recorded before the cancel below, so a test can see which folder was offered even if the
        // user cancels, and can tell a cancel from a window that was not opened.
        prompted = itemPath;
        kind = addonKind;
        // An empty planned name plays the user who cancels. The three output texts are then left
        // untouched.
        if (newName.isEmpty())
            return false;
        QString message;
        // The search starts at the last character but one, so the closing backslash is passed
        // over. "C:\A\Field\" is split into "C:\A\" and "Field\".
        pathBefore = itemPath.left(itemPath.lastIndexOf(QLatin1Char('\\'), -2) + 1);
        currentPortion = itemPath.mid(pathBefore.size());
        newPortion = newName;
        // The validator gets the whole proposed path and also the present one, which lets it
        // accept an unchanged name. A refusal ends like a cancel, and the message is dropped.
        validated = validator(pathBefore + newPortion, message, itemPath);
        return validated;
    }
    bool ItemFolder_RenameOrMove(const QString &oldFolder, const QString &newFolder, QStatusBar *) override
    {
        // The new name as typed, beside the old folder: a new name that
        // differs only in letter case would otherwise find the old folder.
        const QString from = WinePrefixFixture::hostPath(oldFolder);
        // cleanPath drops the closing slash. With it, absolutePath would return the folder itself
        // instead of its parent, and the new name would be placed inside the folder being moved.
        const QString parent = QFileInfo(QDir::cleanPath(from)).absolutePath();
        // The closing backslash has to go first, as the last section after it would be empty.
        // "C:\A\Renamed\" gives "Renamed".
        const QString name = Path_WithoutBackslash(newFolder).section(QLatin1Char('\\'), -1);
        const bool moved = QDir().rename(from, parent + QLatin1Char('/') + name);
        // The rename went straight to the host, so what is cached about the parent folder is out
        // of date and must be dropped before paths are looked up again.
        Drives_Cache_Invalidate(parent);
        return moved;
    }
    // The new name is given with its closing backslash, in the same form as the present portion of
    // the path.
    QString newName, prompted;
    // Stays at -1 until the prompt runs, which is no kind that the tests expect.
    int kind = -1;
    bool validated = false;

private:
    ISceneryFolderRenamer *m_before;
};

// Gives each test the area folder Addon Scenery\Field with two scenery files, one text file and
// three textures. Tests either hand the manager an area made in memory or write a library file and
// load it. The latter is needed for renames, where the manager has to change its own areas.
class SceneryMgrTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the simulator folder read on the next line belongs to
        // the prefix it sets up.
        WinePrefixTest::SetUp();
        const QString f = SimulatorFolder + QStringLiteral("Addon Scenery\\Field\\");
        // The length of each content is the file's size, and the sizes are added up in
        // AreaFilesBecomeAnAddon. The two scenery files differ in the letter case of their
        // extension, and both have to be found.
        ASSERT_TRUE(WinePrefixFixture::writeFile(f + QStringLiteral("Scenery\\b_runway.bgl"), "12345"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(f + QStringLiteral("Scenery\\A_objects.BGL"), "123"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(f + QStringLiteral("Scenery\\readme.txt"), "hello"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(f + QStringLiteral("Texture\\grass.bmp"), "1"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(f + QStringLiteral("Texture\\roof.dds"), "22"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(f + QStringLiteral("Texture\\Caf\u00e9.bmp"), "333"));
    }
};

TEST_F(SceneryMgrTest, StockSceneryIsTheSimulatorsOwnFolders)
{
    const QString sc = SceneryFolder;
    struct Case { QString path; bool stock; };
    const Case cases[] = {
        {sc + QStringLiteral("World\\"), true},
        {sc.toLower() + QStringLiteral("cities\\rio\\"), true},
        {sc + QStringLiteral("BASE\\"), true},
        {sc + QStringLiteral("World"), false},
        {sc + QStringLiteral("Cities\\"), false},
        {QStringLiteral("D:\\Downloads\\Scenery\\World\\"), false},
        {AddonSceneryFolder + QStringLiteral("Scenery\\World\\"), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CSceneryMgr::Scenery_IsStockScenery(c.path), c.stock) << c.path.toStdString();

    // The two lists run in parallel: an index names a folder in one and its picture in the other.
    // A folder without a picture has an empty entry, as at index 16, so that the later ones stay
    // in step.
    QStringList folders, pictures;
    CSceneryMgr::Pictures_Scenery_List_Get(folders, pictures);
    ASSERT_EQ(folders.size(), 18);
    ASSERT_EQ(pictures.size(), 18);
    EXPECT_EQ(folders.at(2), QStringLiteral("Cities\\Rio\\"));
    EXPECT_EQ(pictures.at(2), QStringLiteral("riodejan"));
    EXPECT_EQ(folders.at(17), QStringLiteral("Props\\"));
    EXPECT_TRUE(pictures.at(16).isEmpty());
}

TEST_F(SceneryMgrTest, AreaFilesBecomeAnAddon)
{
    CSceneryMgr mgr;
    const CSceneryCfgItem area = makeArea(QStringLiteral("Addon Scenery\\Field"), QStringLiteral("Field"));
    CAddon_ItemGroup group;
    // The false leaves out files that are neither scenery nor textures, and the final 0 names the
    // group after the area's title. Further down, true and 1 bring in the text file and a general
    // name.
    ASSERT_TRUE(mgr.SceneryFiles_Get(area, group, false, 0));
    EXPECT_EQ(names(group), (QStringList{QStringLiteral("A_objects.BGL"), QStringLiteral("b_runway.bgl"),
                                         QStringLiteral("Caf\u00e9.bmp"), QStringLiteral("grass.bmp"),
                                         QStringLiteral("roof.dds")}));
    const auto first = group.colAddonItems.At(0);
    EXPECT_EQ(first->sFolder_Current, SimulatorFolder + QStringLiteral("Addon Scenery\\Field\\Scenery\\"));
    // Files already in place have nothing to be renamed to, so all three names are the same.
    EXPECT_EQ(first->sName_Installation, first->sName);
    EXPECT_EQ(first->sName_PreferredInstallation, first->sName);
    EXPECT_TRUE(first->boolProcess);
    EXPECT_EQ(group.sGroupName, QStringLiteral("Field scenery"));
    EXPECT_EQ(group.sSource_Name, SimulatorFolder + QStringLiteral("Addon Scenery\\Field\\"));
    EXPECT_EQ(group.lngSource_Type, 2);
    // Count and size cover different sets. Five files are taken, but the size is that of
    // everything in the two subfolders: 5 + 3 + 5 in Scenery and 1 + 2 + 3 in Texture, 19 bytes
    // together.
    EXPECT_EQ(group.lngSource_Total_Files, 5);
    EXPECT_EQ(group.lngSource_Size, 5 + 3 + 5 + 1 + 2 + 3); // both listings, readme included
    EXPECT_TRUE(group.sAuthors.isEmpty());
    EXPECT_FALSE(group.boolOriginalFSAddon);
    const auto lib = group.CAddon_Item_SceneryLibraryDetails;
    ASSERT_TRUE(lib);
    // makeArea sets no number apart from the section name, so 17 is read out of "[Area.017]", with
    // the leading zero dropped.
    EXPECT_EQ(lib->intScenery_Area, 17);
    EXPECT_EQ(lib->intSceneryLayer, 4);
    EXPECT_TRUE(lib->boolScenery_Activate);
    EXPECT_EQ(lib->sScenery_Title, QStringLiteral("Field"));
    // This compares the pointers and not the lines behind them. Area and add-on share one list, so
    // a line added through either is seen by both.
    EXPECT_EQ(lib->colScenery_Parameters, area.colOtherLines); // the area's own list

    CAddon_ItemGroup all;
    ASSERT_TRUE(mgr.SceneryFiles_Get(area, all, true, 1));
    // The five files from above and readme.txt.
    EXPECT_EQ(all.colAddonItems.Count(), 6);
    EXPECT_TRUE(all.sGroupName.startsWith(QStringLiteral("Scenery addon imported ")));

    CAddon_ItemGroup remoteOnly;
    // A Remote path does not stand in for a missing Local one here, unlike in
    // SceneryFiles_GetFirst.
    EXPECT_FALSE(mgr.SceneryFiles_Get(makeArea(QString(), QStringLiteral("R"), QStringLiteral("\\\\srv\\x")),
                                      remoteOnly, true, 0));
    ASSERT_TRUE(remoteOnly.CAddon_Item_SceneryLibraryDetails); // the library entry is set all the same
    CAddon_ItemGroup missing;
    EXPECT_FALSE(mgr.SceneryFiles_Get(makeArea(QStringLiteral("Addon Scenery\\Nowhere")), missing, true, 0));
}

// An area whose folder is one of the stock folders gets the simulator's maker as author and the
// flag for an original add-on. For the Field area above both stay unset.
TEST_F(SceneryMgrTest, StockAreaIsMarkedAsTheSimulatorsOwn)
{
    CSceneryMgr mgr;
    // The subfolder is in lower case here and capitalised in Field; both have to be found, though
    // the host tells them apart.
    ASSERT_TRUE(WinePrefixFixture::writeFile(SceneryFolder + QStringLiteral("BASE\\scenery\\base.bgl"), "x"));
    CAddon_ItemGroup group;
    ASSERT_TRUE(mgr.SceneryFiles_Get(makeArea(QStringLiteral("Scenery\\BASE")), group, false, 0));
    EXPECT_EQ(group.sAuthors, QStringLiteral("Microsoft"));
    EXPECT_TRUE(group.boolOriginalFSAddon);
}

TEST_F(SceneryMgrTest, PrimaryAndFirstFiles)
{
    CSceneryMgr mgr;
    CAddon_ItemGroup primary;
    // The primary file is the first scenery file in the listing; the textures are not considered.
    ASSERT_TRUE(mgr.SceneryFiles_GetPrimary(makeArea(QStringLiteral("Addon Scenery\\Field")), primary));
    EXPECT_EQ(names(primary), QStringList{QStringLiteral("A_objects.BGL")}); // listing order
    CAddon_ItemGroup none;
    // Here the Remote path leads to a folder with scenery files, so the refusal can only come from
    // the empty Local path.
    EXPECT_FALSE(mgr.SceneryFiles_GetPrimary(makeArea(QString(), QString(), QStringLiteral("Addon Scenery\\Field")),
                                             none));
    // A Scenery subfolder alone is not enough. It must hold a scenery file, and a text file does
    // not count as one.
    ASSERT_TRUE(WinePrefixFixture::writeFile(AddonSceneryFolder + QStringLiteral("Docs\\Scenery\\notes.txt"), "n"));
    EXPECT_FALSE(mgr.SceneryFiles_GetPrimary(makeArea(QStringLiteral("Addon Scenery\\Docs")), none));

    // The first files fall back to the Remote path.
    CAddon_ItemGroup first;
    ASSERT_TRUE(mgr.SceneryFiles_GetFirst(makeArea(QString(), QString(), QStringLiteral("Addon Scenery\\Field")), first));
    // Both scenery files but none of the three textures.
    EXPECT_EQ(names(first), (QStringList{QStringLiteral("A_objects.BGL"), QStringLiteral("b_runway.bgl")}));
}

TEST_F(SceneryMgrTest, DatabaseTestAsksWithTheFirstFiles)
{
    CSceneryMgr mgr;
    QStringList keys;
    const CSceneryCfgItem area = makeArea(QStringLiteral("Addon Scenery\\Field"));
    // Installed after the manager was built and asked all the same: the manager fetches the
    // service at the time of the call and does not keep the one it started with.
    FakeDatabase db;
    db.answerKeys = QStringList{QStringLiteral("12")};
    EXPECT_TRUE(mgr.SceneryItem_IsInDatabase(area, keys));
    EXPECT_EQ(keys, QStringList{QStringLiteral("12")});
    // Only add-ons marked as installed are of interest to this question.
    EXPECT_TRUE(db.askedInstalledOnly);
    // The two scenery files that SceneryFiles_GetFirst finds.
    EXPECT_EQ(db.askedFor.size(), 2);
    // Emptied so that the check below proves there was no second question. Otherwise the two names
    // from the first would still be there.
    db.askedFor.clear();
    EXPECT_FALSE(mgr.SceneryItem_IsInDatabase(makeArea(QStringLiteral("Addon Scenery\\Empty")), keys));
    EXPECT_TRUE(db.askedFor.isEmpty()); // no files: not asked
}

TEST_F(SceneryMgrTest, DatabaseServiceDefaultsToTheDatabaseLayer)
{
    ISceneryDatabase *standard = SceneryDatabase_Get();
    ASSERT_NE(standard, nullptr); // works without the application wiring one in
    {
        // The inner block ends the life of this fake, and its destructor has to bring the default
        // back.
        FakeDatabase db;
        EXPECT_EQ(SceneryDatabase_Get(), &db);
    }
    EXPECT_EQ(SceneryDatabase_Get(), standard);
    FakeDatabase other;
    // Installing null does not leave the program without a service: the next request gets the
    // default again.
    SceneryDatabase_Install(nullptr); // removing an installed one puts the default back
    EXPECT_EQ(SceneryDatabase_Get(), standard);
    // Puts the fake back in place. The call below still reaches the database layer, because it
    // goes through the pointer kept in standard and not through the installed service.
    SceneryDatabase_Install(&other);
    // Forwarded: the database layer refuses an empty folder without touching anything.
    EXPECT_FALSE(standard->Addon_Database_FolderPath_Replace(QString(), SimulatorFolder + QStringLiteral("X\\"), 2));
}

TEST_F(SceneryMgrTest, FileViewListsSceneryAndTextures)
{
    CSceneryMgr mgr;
    QString title;
    QStringList scenery, textures;
    // The files are split by subfolder into two lists, and readme.txt appears in neither.
    ASSERT_TRUE(mgr.Scenery_Files_View_Lists(makeArea(QStringLiteral("Addon Scenery\\Field"), QStringLiteral("Field")),
                                             title, scenery, textures));
    EXPECT_EQ(title, QStringLiteral("Scenery Files for 'Field'"));
    EXPECT_EQ(scenery, (QStringList{QStringLiteral("A_objects.BGL"), QStringLiteral("b_runway.bgl")}));
    EXPECT_EQ(textures, (QStringList{QStringLiteral("Caf\u00e9.bmp"), QStringLiteral("grass.bmp"),
                                     QStringLiteral("roof.dds")}));
}

TEST_F(SceneryMgrTest, DefaultInstallationFolderAndSubfolders)
{
    CSceneryMgr mgr;
    QString folder;
    EXPECT_TRUE(mgr.Scenery_Folder_DefaultInstallation_Get(folder));
    EXPECT_EQ(folder, AddonSceneryFolder);

    // The old texts show that both results are overwritten. The base is changed as well: it gains
    // the closing backslash it lacks.
    QString base = QStringLiteral("C:\\X"), scenery = QStringLiteral("stale"), texture = QStringLiteral("stale");
    CSceneryMgr::Scenery_Folder_GetScenerySubfolderNames(base, scenery, texture);
    EXPECT_EQ(base, QStringLiteral("C:\\X\\"));
    EXPECT_EQ(scenery, QStringLiteral("C:\\X\\Scenery\\"));
    EXPECT_EQ(texture, QStringLiteral("C:\\X\\Texture\\"));
    // Without a base both results are emptied. Simply joining the parts would give "\Scenery\", a
    // path at the root of the drive.
    base.clear();
    CSceneryMgr::Scenery_Folder_GetScenerySubfolderNames(base, scenery, texture);
    EXPECT_TRUE(scenery.isEmpty());
    EXPECT_TRUE(texture.isEmpty());
}

TEST_F(SceneryMgrTest, ProposedFolderNames)
{
    CSceneryMgr mgr;
    const QString current = SimulatorFolder + QStringLiteral("Addon Scenery\\Field\\");
    QString message;
    // The present name is accepted in any letter case before the test for an existing folder is
    // made. Otherwise a rename that changes only letter case would be refused because of the
    // folder itself.
    EXPECT_TRUE(mgr.ValidateItemName(current.toUpper(), message, current)); // unchanged, though it exists
    // An existing folder is recognised without its closing backslash too.
    EXPECT_FALSE(mgr.ValidateItemName(SimulatorFolder + QStringLiteral("Scenery\\World"), message, current));
    EXPECT_EQ(message, QStringLiteral("Folder already exists."));
    EXPECT_TRUE(mgr.ValidateItemName(SimulatorFolder + QStringLiteral("Addon Scenery\\Field 2\\"), message, current));
    // The form of the path is checked as well: without drive and folder there is nothing that
    // could be looked up.
    EXPECT_FALSE(mgr.ValidateItemName(QStringLiteral("no drive"), message, current));
    EXPECT_EQ(message, QStringLiteral("Please enter a valid path name including drive and folder."));
}

// Scenery_Folder_Rename returns 0 when all is done, 1 for an area without a Local path, and 2 when
// the user cancels or a step fails. A 2 therefore does not mean that the folder is still in its
// old place, as the last part shows.
TEST_F(SceneryMgrTest, FolderRenameMovesTheFolderAndUpdatesLibraryAndDatabase)
{
    RecordingStatusService status;
    ScriptedMsgBox boxes;
    QStatusBar bar;
    CSceneryMgr mgr;
    ASSERT_TRUE(WinePrefixFixture::writeFile(
        fx.sceneryCfgPath(), "[Area.001]\r\nTitle=Field\r\nLocal=Addon Scenery\\Field\r\nLayer=1\r\nActive=TRUE\r\n"));
    mgr.CSceneryCfgMgr->sSceneryConfigurationFile_Set(fx.sceneryCfgPath());
    ASSERT_TRUE(mgr.Scenery_All_Load());
    // This is the manager's own area and not a copy, so the path changed by each rename can be
    // read from it below.
    const auto area = mgr.CSceneryCfgMgr->colSceneryItems()->At(0);

    // Remote-only areas cannot be renamed.
    EXPECT_EQ(mgr.Scenery_Folder_Rename(makeArea(QString(), QStringLiteral("R"), QStringLiteral("\\\\srv\\x")), &bar), 1);
    EXPECT_EQ(status.primary, QStringLiteral("Only scenery areas covering Local locations may be renamed."));
    // Without the rename window nothing happens.
    EXPECT_EQ(mgr.Scenery_Folder_Rename(*area, &bar), 2);

    // Both fakes come only now, because the call above has to run without a rename window.
    FakeDatabase db;
    FakeRenamer renamer;
    // The planned name is still empty, which the fake takes as a cancel.
    EXPECT_EQ(mgr.Scenery_Folder_Rename(*area, &bar), 2); // the user cancels
    EXPECT_EQ(renamer.prompted, SimulatorFolder + QStringLiteral("Addon Scenery\\Field\\"));
    EXPECT_EQ(renamer.kind, 2);

    renamer.newName = QStringLiteral("Renamed\\");
    EXPECT_EQ(mgr.Scenery_Folder_Rename(*area, &bar), 0);
    EXPECT_TRUE(renamer.validated);
    EXPECT_TRUE(QFileInfo::exists(
        WinePrefixFixture::hostPath(SimulatorFolder + QStringLiteral("Addon Scenery\\Renamed\\Scenery\\b_runway.bgl"))));
    // The path keeps the form it had in the library: relative to the simulator folder and without
    // a closing backslash.
    EXPECT_EQ(area->sLocal, QStringLiteral("Addon Scenery\\Renamed"));
    // Neither the cancelled call nor the one without a window has reached the database. The
    // folders are passed in full with a closing backslash, and the 2 is the same kind that the
    // prompt received.
    ASSERT_EQ(db.replaced.size(), 1);
    EXPECT_EQ(db.replaced.first(), SimulatorFolder + QStringLiteral("Addon Scenery\\Field\\>") + SimulatorFolder +
                                       QStringLiteral("Addon Scenery\\Renamed\\>2"));
    EXPECT_TRUE(status.primaryTexts.contains(QStringLiteral("Updating database...")));
    EXPECT_EQ(boxes.count(), 0);

    // A database failure is reported; the folder has moved all the same.
    db.replaceResult = false;
    // The second rename starts from Renamed, the folder the area has by now.
    renamer.newName = QStringLiteral("Again\\");
    EXPECT_EQ(mgr.Scenery_Folder_Rename(*area, &bar), 2);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("An error occured while updating the database"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Error"));
    // The library follows the disk even though the database did not. Keeping the old path would
    // leave the area pointing to a folder that is gone.
    EXPECT_EQ(area->sLocal, QStringLiteral("Addon Scenery\\Again"));
}

// A folder that holds the folders of other areas takes them along: after
// the rename no area names a folder that is gone, and the records of an area
// written with "/" follow under the form they were kept in.
TEST_F(SceneryMgrTest, ARenamedFolderTakesTheAreasBelowItAlong)
{
    RecordingStatusService status;
    ScriptedMsgBox boxes;
    QStatusBar bar;
    FakeDatabase db;
    FakeRenamer renamer;
    const QString pack = SimulatorFolder + QStringLiteral("Addon Scenery\\Pack\\");
    // Pack2 begins with the same letters as Pack but lies beside it, so a plain comparison of the
    // beginnings would wrongly take it along.
    for (const QString &folder :
         {pack, pack + QStringLiteral("Airport A\\"), pack + QStringLiteral("Airport B\\"),
          SimulatorFolder + QStringLiteral("Addon Scenery\\Pack2\\")})
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("Scenery\\a.bgl"), "a"));
    // Each area writes its path in another way: plain, with a closing backslash, with "/" and
    // other letter case, and last the neighbour that must not change.
    ASSERT_TRUE(WinePrefixFixture::writeFile(
        fx.sceneryCfgPath(),
        "[Area.001]\r\nTitle=Pack\r\nLocal=Addon Scenery\\Pack\r\nLayer=1\r\nActive=TRUE\r\n\r\n"
        "[Area.002]\r\nTitle=A\r\nLocal=Addon Scenery\\Pack\\Airport A\\\r\nLayer=2\r\nActive=TRUE\r\n\r\n"
        "[Area.003]\r\nTitle=B\r\nLocal=addon scenery/PACK/Airport B\r\nLayer=3\r\nActive=TRUE\r\n\r\n"
        "[Area.004]\r\nTitle=Pack2\r\nLocal=Addon Scenery\\Pack2\r\nLayer=4\r\nActive=TRUE\r\n"));
    CSceneryMgr mgr;
    mgr.CSceneryCfgMgr->sSceneryConfigurationFile_Set(fx.sceneryCfgPath());
    ASSERT_TRUE(mgr.Scenery_All_Load());
    const auto areas = mgr.CSceneryCfgMgr->colSceneryItems();
    // Taken before the rename, since the area's path is rewritten then and its old form could no
    // longer be worked out.
    const QString folderOfB = mgr.SceneryArea_Folder_Get(*areas->At(2));

    renamer.newName = QStringLiteral("Island Pack\\");
    ASSERT_EQ(mgr.Scenery_Folder_Rename(*areas->At(0), &bar), 0);
    EXPECT_EQ(boxes.count(), 0);
    // The strings could look right and still miss the disk, so each area's folder is also looked
    // up.
    for (const auto &area : *areas) {
        SCOPED_TRACE(area->sTitle.toStdString());
        EXPECT_TRUE(Folder_Exists(mgr.SceneryArea_Folder_Get(*area))) << area->sLocal.toStdString();
    }
    EXPECT_EQ(areas->At(0)->sLocal, QStringLiteral("Addon Scenery\\Island Pack"));
    // Only the part that names the renamed folder is exchanged. This area keeps its closing
    // backslash, and the next one, written with "/", comes out with backslashes throughout and
    // without one at the end.
    EXPECT_EQ(areas->At(1)->sLocal, QStringLiteral("Addon Scenery\\Island Pack\\Airport A\\"));
    EXPECT_EQ(areas->At(2)->sLocal, QStringLiteral("Addon Scenery\\Island Pack\\Airport B"));
    EXPECT_EQ(areas->At(3)->sLocal, QStringLiteral("Addon Scenery\\Pack2"));
    const QString renamed = SimulatorFolder + QStringLiteral("Addon Scenery\\Island Pack\\");
    // Three areas moved but two calls are enough. The path of Airport A begins with the old Pack
    // folder exactly as the first call gives it, so that call covers it. Airport B was kept in
    // another spelling, which the first call does not match, and needs its own.
    EXPECT_EQ(db.replaced,
              (QStringList{pack + QLatin1Char('>') + renamed + QStringLiteral(">2"),
                           folderOfB + QLatin1Char('>') + renamed + QStringLiteral("Airport B\\>2")}));

    // The library written and read again names the folders where they are.
    ASSERT_TRUE(mgr.CSceneryCfgMgr->SceneryCfg_Save());
    // A second manager has only the file to go by, so this tests what was saved and not what the
    // first one holds in memory.
    CSceneryMgr reread;
    ASSERT_TRUE(reread.Scenery_All_Load());
    for (const auto &area : *reread.CSceneryCfgMgr->colSceneryItems())
        EXPECT_TRUE(Folder_Exists(reread.SceneryArea_Folder_Get(*area))) << area->sLocal.toStdString();

    // A database that cannot follow every area is reported; the library follows the disk.
    db.replaceResult = false;
    // The name Pack is free again since the first rename, so the folder can go back to it.
    renamer.newName = QStringLiteral("Pack\\");
    EXPECT_EQ(mgr.Scenery_Folder_Rename(*areas->At(0), &bar), 2);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("An error occured while updating the database"));
    // An area below the renamed folder follows as well when the database fails, not just the area
    // that was renamed.
    EXPECT_EQ(areas->At(1)->sLocal, QStringLiteral("Addon Scenery\\Pack\\Airport A\\"));
}

// The host keeps folders apart that Windows would take for one: an area in
// a folder named as the renamed one but for letter case did not move and
// keeps its folder; one in the renamed folder follows it, also when only
// the letter case of the new name differs.
TEST_F(SceneryMgrTest, AFolderNamedAsTheRenamedOneButForLetterCaseStaysWhereItIs)
{
    ScriptedMsgBox boxes;
    QStatusBar bar;
    FakeDatabase db;
    FakeRenamer renamer;
    const QString scenery = SimulatorFolder + QStringLiteral("Addon Scenery\\");
    ASSERT_TRUE(WinePrefixFixture::writeFile(scenery + QStringLiteral("Pack\\Airport A\\Scenery\\a.bgl"), "a"));
    // Made on the host: the program's own calls would find "Pack" for "pack".
    ASSERT_TRUE(QDir().mkpath(WinePrefixFixture::hostPath(scenery) + QStringLiteral("/pack/Airport B/Scenery")));
    // The folder was made directly on the host, so the cached contents of its parent have to be
    // dropped before "pack" can be told from "Pack".
    Drives_Cache_Invalidate(WinePrefixFixture::hostPath(scenery));
    // Areas 2 and 3 name parents that differ only in the case of one letter. Ignoring case, as
    // Windows does, would count both as being below the renamed folder.
    ASSERT_TRUE(WinePrefixFixture::writeFile(
        fx.sceneryCfgPath(),
        "[Area.001]\r\nTitle=Pack\r\nLocal=Addon Scenery\\Pack\r\nLayer=1\r\nActive=TRUE\r\n\r\n"
        "[Area.002]\r\nTitle=A\r\nLocal=Addon Scenery\\Pack\\Airport A\r\nLayer=2\r\nActive=TRUE\r\n\r\n"
        "[Area.003]\r\nTitle=B\r\nLocal=Addon Scenery\\pack\\Airport B\r\nLayer=3\r\nActive=TRUE\r\n"));
    CSceneryMgr mgr;
    mgr.CSceneryCfgMgr->sSceneryConfigurationFile_Set(fx.sceneryCfgPath());
    ASSERT_TRUE(mgr.Scenery_All_Load());
    const auto areas = mgr.CSceneryCfgMgr->colSceneryItems();

    // The second round starts from the result of the first, so Island Pack becomes ISLAND PACK:
    // the same folder to Windows, but a real rename on the host.
    for (const QString &name : {QStringLiteral("Island Pack\\"), QStringLiteral("ISLAND PACK\\")}) {
        SCOPED_TRACE(name.toStdString());
        renamer.newName = name;
        ASSERT_EQ(mgr.Scenery_Folder_Rename(*areas->At(0), &bar), 0);
        const QString renamed = QStringLiteral("Addon Scenery\\") + Path_WithoutBackslash(name);
        EXPECT_EQ(areas->At(1)->sLocal, renamed + QStringLiteral("\\Airport A"));
        // Unchanged in both rounds, since its folder on the host was not the one that moved.
        EXPECT_EQ(areas->At(2)->sLocal, QStringLiteral("Addon Scenery\\pack\\Airport B"));
        for (const auto &area : *areas)
            EXPECT_TRUE(Folder_Exists(mgr.SceneryArea_Folder_Get(*area))) << area->sLocal.toStdString();
    }
}

// Areas on another drive or elsewhere on C: are ordinary and are renamed;
// drives and the folders the program depends on are refused, by name.
TEST_F(SceneryMgrTest, FoldersOutsideTheSimulatorAreRenamedButProtectedOnesAreNot)
{
    RecordingStatusService status;
    ScriptedMsgBox boxes;
    QStatusBar bar;
    FakeDatabase db;
    FakeRenamer renamer;
    renamer.newName = QStringLiteral("Moved\\");
    // Wine takes its drives from links in dosdevices. A host folder linked as "d:" becomes drive
    // D:, and the drives are read again because the link is added after the prefix was set up.
    const QString dHost = fx.rootHostPath() + QStringLiteral("/drive_d");
    ASSERT_TRUE(QDir().mkpath(dHost));
    ASSERT_TRUE(QFile::link(dHost, fx.prefixHostPath() + QStringLiteral("/dosdevices/d:")));
    Drives_Reload();
    ASSERT_TRUE(WinePrefixFixture::writeFile(QStringLiteral("D:\\Scenery\\Abs\\Scenery\\a.bgl"), "a"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(QStringLiteral("C:\\FlightPort\\Abs\\Scenery\\b.bgl"), "b"));
    // Made so that the Windows folder exists and its refusal further down is about protection, not
    // about a missing folder.
    ASSERT_TRUE(WinePrefixFixture::makeFolder(QStringLiteral("C:\\windows")));
    ASSERT_TRUE(WinePrefixFixture::writeFile(
        fx.sceneryCfgPath(), "[Area.001]\r\nTitle=On D\r\nLocal=D:\\Scenery\\Abs\r\nLayer=1\r\nActive=TRUE\r\n\r\n"
                             "[Area.002]\r\nTitle=Port\r\nLocal=..\\..\\..\\FlightPort\\Abs\r\nLayer=2\r\nActive=TRUE\r\n"));
    CSceneryMgr mgr;
    mgr.CSceneryCfgMgr->sSceneryConfigurationFile_Set(fx.sceneryCfgPath());
    ASSERT_TRUE(mgr.Scenery_All_Load());

    const auto onD = mgr.CSceneryCfgMgr->colSceneryItems()->At(0);
    EXPECT_EQ(mgr.Scenery_Folder_Rename(*onD, &bar), 0);
    EXPECT_EQ(WinePrefixFixture::readFile(QStringLiteral("D:\\Scenery\\Moved\\Scenery\\a.bgl")), QByteArray("a"));
    // The old folder must be gone, which tells a move from a copy.
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(QStringLiteral("D:\\Scenery\\Abs\\"))));
    EXPECT_EQ(mgr.SceneryArea_Folder_Get(*onD), QStringLiteral("D:\\Scenery\\Moved\\"));

    const auto port = mgr.CSceneryCfgMgr->colSceneryItems()->At(1);
    EXPECT_EQ(mgr.Scenery_Folder_Rename(*port, &bar), 0);
    EXPECT_EQ(WinePrefixFixture::readFile(QStringLiteral("C:\\FlightPort\\Moved\\Scenery\\b.bgl")), QByteArray("b"));
    // Compared in lower case, so the check does not depend on how the letters of this path are
    // written.
    EXPECT_EQ(mgr.SceneryArea_Folder_Get(*port).toLower(), QStringLiteral("c:\\flightport\\moved\\"));
    // The old folder of the second area is worked out by the manager from the same relative path,
    // so the expected text has exactly the form the manager uses. D: needs no such step, as its
    // path was absolute from the start.
    EXPECT_EQ(db.replaced, (QStringList{QStringLiteral("D:\\Scenery\\Abs\\>D:\\Scenery\\Moved\\>2"),
                                        mgr.SceneryArea_Folder_Get(makeArea(QStringLiteral("..\\..\\..\\FlightPort\\Abs"))) +
                                            QStringLiteral(">") + mgr.SceneryArea_Folder_Get(*port) + QStringLiteral(">2")}));
    EXPECT_EQ(boxes.count(), 0);

    // Each case gives a folder and the part of the message that must say why it is protected.
    // Program Files is not special in itself; it is refused because the simulator lies below it.
    const struct
    {
        QString local, named;
    } refused[] = {
        {QStringLiteral("D:\\"), QStringLiteral("'D:\\' is the root of drive D:")},
        {QStringLiteral("C:\\Program Files"), QStringLiteral("'C:\\Program Files\\' holds the simulator's folder")},
        {SimulatorFolder, QStringLiteral("' is the simulator's folder")},
        {QStringLiteral("C:\\windows"), QStringLiteral("'C:\\windows\\' is the Windows folder")},
        {fx.programFolder(), QStringLiteral("' is the program's folder")},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.local.toStdString());
        // Reset for each case, so that a prompt or a box left from an earlier one cannot count for
        // this one.
        renamer.prompted.clear();
        boxes.clear();
        EXPECT_EQ(mgr.Scenery_Folder_Rename(makeArea(c.local), &bar), 2);
        // The refusal comes before the rename window opens, so the user is not asked for a name
        // that could not be used.
        EXPECT_TRUE(renamer.prompted.isEmpty());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Folder Protected"));
        EXPECT_TRUE(boxes.last().prompt.contains(c.named)) << boxes.last().prompt.toStdString();
    }
    EXPECT_TRUE(QFileInfo(dHost).isDir());
    EXPECT_TRUE(File_Exists(SimulatorFolder + QStringLiteral("fsx.exe")));
    // Still the two calls from the renames that succeeded: no refused folder reached the database.
    EXPECT_EQ(db.replaced.size(), 2);
}

// INDEX_FILE: an airport's name lies in the 53 bytes that start 106 bytes
// before its zero-terminated ID.
class IndexFileTest : public WinePrefixTest
{
protected:
    QString indexPath() const { return SimulatorFolder + QStringLiteral("INDEX_FILE"); }
    // Puts a record for the ID at the 0-based offset, with the name ending the name field.
    static void record(QByteArray &bytes, int idOffset, const QByteArray &id, const QByteArray &name)
    {
        // p is the position counted from 1. For an ID at 300, p is 301 and the name field ends at
        // 246; it starts at 300 - 106 = 194, which makes 53 bytes. "Wittman Regional" has 16 and
        // fills 231 to 246.
        const int p = idOffset + 1;
        if (!name.isEmpty()) {
            const int end = p - 55; // last byte of the name field
            // As many bytes are taken out as are put in, so the offsets of the other records stay
            // valid. The name may have 53 bytes at most, or it would run out of its field.
            bytes.replace(end - name.size() + 1, name.size(), name);
        }
        // The closing zero is written with the ID. The zero that must stand before it comes from
        // the filled array, so records may not touch each other.
        bytes.replace(idOffset, id.size() + 1, id + QByteArray(1, '\0'));
    }
};

TEST_F(IndexFileTest, NamesFromTheAirportIndex)
{
    CSceneryMgr mgr;
    // An empty result means that the ID was not found, while "?" below means it was found but has
    // no name. The missing file is not remembered either: the same manager finds KOSH once the
    // file is there.
    EXPECT_EQ(mgr.SceneryINDEX_FILE_GetAirportName(QStringLiteral("KOSH")), QString()); // no file

    QByteArray bytes(1200, '\0');
    record(bytes, 300, "KOSH", "Wittman Regional");
    // The length 4 is needed because the text would otherwise end at the zero inside it. In the
    // name, \xc9 and \xe9 are single bytes and must come back as the accented letters.
    record(bytes, 500, QByteArray("KX\0Y", 4), "Blank \xc9t\xe9"); // blanks in the ID are zeros
    record(bytes, 700, "NONAME", "");
    // The name field would start at 60 - 106, which is before the beginning of the file.
    record(bytes, 60, "EARLY", "");                 // too close to the start for a name
    bytes.replace(900, 6, QByteArray("AKOSH\0", 6)); // not preceded by a zero: not a match
    // Here KOS is followed by a zero but preceded by L, while in the record at 300 it follows a
    // zero but goes on with H. A match needs both zeros, so the search for KOS below finds
    // neither.
    bytes.replace(1000, 5, QByteArray("LKOS\0", 5));
    ASSERT_TRUE(WinePrefixFixture::writeFile(indexPath(), bytes));

    EXPECT_EQ(mgr.SceneryINDEX_FILE_GetAirportName(QStringLiteral("KOSH")), QStringLiteral("Wittman Regional"));
    EXPECT_EQ(mgr.SceneryINDEX_FILE_GetAirportName(QStringLiteral("KX Y")), QStringLiteral("Blank \u00c9t\u00e9"));
    EXPECT_EQ(mgr.SceneryINDEX_FILE_GetAirportName(QStringLiteral("NONAME")), QStringLiteral("?"));
    EXPECT_EQ(mgr.SceneryINDEX_FILE_GetAirportName(QStringLiteral("EARLY")), QStringLiteral("?"));
    EXPECT_EQ(mgr.SceneryINDEX_FILE_GetAirportName(QStringLiteral("KOS")), QString()); // "KOS\0" is not there
    EXPECT_EQ(mgr.SceneryINDEX_FILE_GetAirportName(QStringLiteral("ZZZZ")), QString());

    // A newer file is read again.
    QThread::msleep(1100);
    // The pause is longer than a second, so the file times differ even if they are kept in whole
    // seconds. Both versions have 1200 bytes, so the size would not give the change away.
    QByteArray changed(1200, '\0');
    record(changed, 300, "KOSH", "Renamed Field");
    ASSERT_TRUE(WinePrefixFixture::writeFile(indexPath(), changed));
    // Asked of the same manager, which has to notice the newer file by itself and drop the name it
    // gave before.
    EXPECT_EQ(mgr.SceneryINDEX_FILE_GetAirportName(QStringLiteral("KOSH")), QStringLiteral("Renamed Field"));
}

} // namespace

} // namespace tarvo_test_SceneryMgr
