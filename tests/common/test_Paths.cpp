/*
 * Checks the functions that take Windows paths apart, build names and decide whether one path lies
 * under another. The table tests feed in literal text and pin down the results for blanks, doubled
 * backslashes, missing parts and empty input. The PathsOnDisk test works on a real folder tree: it
 * makes links through host paths and then asks through Windows paths, because a path can read as
 * inside a folder and still lead out of it. Its steps build on one another and must stay in order.
 */
#include "common/modPaths.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"

#include <QDir>
#include <QFile>

namespace tarvo_test_Paths {

namespace {

// Reads the literals as UTF-8, which the rows with "Flüge" depend on.
QString S(const char *s) { return QString::fromUtf8(s); }

TEST(Paths, TrailingAndLeadingBackslash)
{
    const struct { const char *in, *add, *removed; } cases[] = {
        {"", "", ""},
        {"C:\\Games", "C:\\Games\\", "C:\\Games"},
        {"C:\\Games  ", "C:\\Games\\", "C:\\Games  "},
        {"C:\\Games\\  ", "C:\\Games\\  ", "C:\\Games"},
        {"   ", "\\", "   "},
        {"C:\\a\\\\", "C:\\a\\\\", "C:\\a\\"},
        {"C:\\", "C:\\", "C:"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Path_AddBackslash(S(c.in)), S(c.add)) << c.in;
        EXPECT_EQ(Path_WithoutBackslash(S(c.in)), S(c.removed)) << c.in;
        // The in-place variant must agree with the returning one on every row.
        QString inPlace = S(c.in);
        Path_AddBackslash_InPlace(inPlace);
        EXPECT_EQ(inPlace, S(c.add));
    }
    // Blanks in front of the leading "\" go together with it.
    QString p = S("  \\a\\b");
    Path_RemoveLeadingBackslash(p);
    EXPECT_EQ(p, S("a\\b"));
    p = S("a\\b");
    Path_RemoveLeadingBackslash(p);
    EXPECT_EQ(p, S("a\\b"));
}

TEST(Paths, DriveRoots)
{
    // The first two characters are taken as the drive without asking for a colon, which is why
    // "ab" gives "ab\". A single character is too short and gives empty text.
    EXPECT_EQ(Path_GetDriveRoot("C:"), S("C:\\"));
    EXPECT_EQ(Path_GetDriveRoot("C"), QString());
    EXPECT_EQ(Path_GetDriveRoot("C:\\Games"), S("C:\\"));
    EXPECT_EQ(Path_GetDriveRoot("ab"), S("ab\\"));
    QString root, rest;
    // Both results are written through the references. The rest gains a closing "\" unless nothing
    // follows the drive, in which case it is empty and does not keep the value of the call before.
    Path_SplitDrive("C:\\Games\\FSX", root, rest);
    EXPECT_EQ(root, S("C:\\"));
    EXPECT_EQ(rest, S("Games\\FSX\\"));
    Path_SplitDrive("C:", root, rest);
    EXPECT_EQ(root, S("C:\\"));
    EXPECT_EQ(rest, QString());
    // A root needs its "\": "C:" alone is refused, and so is "C:x", where no "\" follows the
    // colon.
    EXPECT_TRUE(Path_IsDriveRoot("C:\\"));
    EXPECT_FALSE(Path_IsDriveRoot("C:"));
    EXPECT_FALSE(Path_IsDriveRoot("C:\\Games\\"));
    EXPECT_TRUE(Path_HasDriveRoot("C:\\x"));
    EXPECT_FALSE(Path_HasDriveRoot("C:x"));
    EXPECT_FALSE(Path_HasDriveRoot("\\\\srv"));
}

TEST(Paths, FolderFileNameAndExtension)
{
    // The folder and the name treat "/" differently. For C:/Games/a.cfg the folder comes back with
    // backslashes, but the name starts after the colon and keeps its slashes. A dot in a folder
    // name is not an extension; "name." has none and keeps its dot in the stem, while ".cfg" is
    // all extension and leaves an empty stem.
    const struct { const char *path, *folder, *name, *ext, *stem; } cases[] = {
        {"C:\\Games\\fsx.exe", "C:\\Games\\", "fsx.exe", "exe", "fsx"},
        {"C:\\fsx.exe", "C:\\", "fsx.exe", "exe", "fsx"},
        {"C:\\", "C:\\", "", "", ""},
        {"C:\\Games\\", "C:\\Games\\", "", "", ""},
        {"Games\\", "Games\\", "", "", ""},
        {"C:/Games/a.cfg", "C:\\Games\\", "/Games/a.cfg", "cfg", "/Games/a"},
        {"\\\\server\\share\\a.txt", "\\\\server\\share\\", "a.txt", "txt", "a"},
        {"a.txt", "", "a.txt", "txt", "a"},
        {"C:", "", "", "", ""},
        {"\\", "", "", "", ""},
        {"", "", "", "", ""},
        {"C:b.txt", "", "b.txt", "txt", "b"},
        {"C:\\a\\readme.TXT", "C:\\a\\", "readme.TXT", "TXT", "readme"},
        {"C:\\my.folder\\readme", "C:\\my.folder\\", "readme", "", "readme"},
        {"name.", "", "name.", "", "name."},
        {".cfg", "", ".cfg", "cfg", ""},
        {"C:\\a\\b", "C:\\a\\", "b", "", "b"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Path_GetFolder(S(c.path)), S(c.folder)) << c.path;
        EXPECT_EQ(Path_GetFileName(S(c.path)), S(c.name)) << c.path;
        EXPECT_EQ(File_GetExtension(S(c.path)), S(c.ext)) << c.path;
        EXPECT_EQ(FileName_WithoutExtension_Get(S(c.path)), S(c.stem)) << c.path;
    }
    // Drive-like parts anywhere: the name follows the last "\", then the last ":".
    for (const auto &c : {std::pair{"a:b:c.txt", "c.txt"}, std::pair{"C:\\x:y\\a:b", "b"},
                          std::pair{"a\\b:c\\d", "d"}, std::pair{"x:\\", ""}, std::pair{"a\\b:", ""},
                          std::pair{"a/b:c/d", "c/d"}})
        EXPECT_EQ(Path_GetFileName(S(c.first)), S(c.second)) << c.first;
    // Gives the last three characters in lower case unless another length is passed. A text of two
    // characters is too short and gives empty text, not what there is of it.
    EXPECT_EQ(String_Ending_Get("Readme.TXT"), S("txt"));
    EXPECT_EQ(String_Ending_Get("ab"), QString());
    EXPECT_EQ(String_Ending_Get("abcdef", 5), S("bcdef"));
}

TEST(Paths, SplitAndParts)
{
    // A doubled "\" inside the path yields an empty part, a closing one yields no part, and each
    // part loses its outer blanks. A path that starts with "\" gives a single empty part, even a
    // server path.
    EXPECT_EQ(Path_Split("C:\\a\\b.txt"), (QStringList{"C:", "a", "b.txt"}));
    EXPECT_EQ(Path_Split("C:\\a\\\\b"), (QStringList{"C:", "a", "", "b"}));
    EXPECT_EQ(Path_Split("C:\\ Program Files \\Game\\"), (QStringList{"C:", "Program Files", "Game"}));
    EXPECT_EQ(Path_Split("\\\\server\\share"), QStringList{QString()});
    EXPECT_EQ(Path_Split("\\a"), QStringList{QString()});
    QStringList kept{"x", "y"};
    Path_Split(QString(), kept);
    EXPECT_EQ(kept, (QStringList{"x", "y"})); // an empty path leaves the array alone

    EXPECT_EQ(Path_GetLastPart("C:\\a\\b.txt"), S("b.txt"));
    EXPECT_EQ(Path_GetLastPart("C:\\a\\b\\"), S("b"));
    EXPECT_EQ(Path_GetLastPart("\\a"), QString());
    // The marker text shows whether the function writes to its results; for an empty path it must
    // not.
    QString last = "unchanged", rest = "unchanged";
    Path_LastFolderAndRest_Get(QString(), last, rest);
    EXPECT_EQ(last, S("unchanged"));
    Path_LastFolderAndRest_Get("C:\\a\\b\\", last, rest);
    EXPECT_EQ(last, S("b\\"));
    EXPECT_EQ(rest, S("a\\b\\"));
    Path_LastFolderAndRest_Get("Only", last, rest);
    EXPECT_EQ(last, S("Only\\"));
    EXPECT_EQ(rest, QString());
    EXPECT_TRUE(Path_IsSinglePart("C:\\"));
    EXPECT_TRUE(Path_IsSinglePart("C:"));
    EXPECT_FALSE(Path_IsSinglePart("C:\\a"));
    EXPECT_FALSE(Path_IsSinglePart(""));

    QString first, second;
    const QStringList parts{"C:", "a", "b"};
    PathParts_SplitAt(parts, 1, first, second);
    EXPECT_EQ(first, S("C:\\"));
    EXPECT_EQ(second, S("a\\b\\"));
    PathParts_SplitAt(parts, 3, first, second);
    EXPECT_EQ(first, S("C:\\a\\b\\"));
    EXPECT_EQ(second, QString());
    PathParts_SplitAt(parts, 4, first, second);
    EXPECT_TRUE(first.isEmpty() && second.isEmpty());
}

TEST(Paths, TypeAndForm)
{
    // The closing "\" makes the difference between Folder and File, so C:\Games counts as a file.
    // A drive is recognised with or without it, and outer blanks are ignored.
    const struct { const char *path, *type; } types[] = {
        {"", ""}, {"a", "File"}, {"C:", "Drive"}, {"ab", "File"}, {"C:\\", "Drive"}, {"abc", "File"},
        {"C:\\Games\\", "Folder"}, {"C:\\Games", "File"}, {"  C:\\  ", "Drive"},
    };
    for (const auto &c : types)
        EXPECT_EQ(Path_Type_Get(S(c.path)), S(c.type)) << c.path;

    // Forms 1 to 3 start at a drive, 4 to 6 do not. A dot in a name turns a folder form into a
    // file form, 2 into 3 and 4 into 5, and a bare file name is 6. The dots of ".." do not count
    // for this; they are reported through the flag.
    const struct { const char *path; int form; bool dotDot; } forms[] = {
        {"", 0, false},
        {"C:\\", 1, false},
        {"C:\\Games\\FSX", 2, false},
        {"C:\\Games\\fsx.exe", 3, false},
        {"C:\\readme.txt", 3, false},
        {"Games\\FSX", 4, false},
        {"..\\Games\\FSX", 4, true},
        {"Games\\fsx.exe", 5, false},
        {"fsx.exe", 6, false},
        {"C:\\my.folder\\x", 3, false}, // a dotted folder counts as a file
        {"..\\a.txt", 5, true},
    };
    for (const auto &c : forms) {
        // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
        // fails.
        bool dotDot = !c.dotDot;
        EXPECT_EQ(Path_Form_Get(S(c.path), dotDot), c.form) << c.path;
        EXPECT_EQ(dotDot, c.dotDot) << c.path;
    }
}

TEST(Paths, BuildingNames)
{
    // The suffix goes in front of the extension's dot. A name without an extension still gets a
    // dot, so b becomes "b_old."; an empty suffix leaves the name as it is.
    EXPECT_EQ(FileName_InsertSuffix("C:\\a\\b.txt", "_old"), S("C:\\a\\b_old.txt"));
    EXPECT_EQ(FileName_InsertSuffix("C:\\a\\b", "_old"), S("C:\\a\\b_old."));
    EXPECT_EQ(FileName_InsertSuffix("C:\\a\\b.txt", ""), S("C:\\a\\b.txt"));
    // A dot already at the end is not doubled, and an extension that differs only in letter case
    // counts as present and keeps its spelling.
    EXPECT_EQ(FileName_Extension_Ensure("scene.", ".BGL"), S("scene.BGL"));
    EXPECT_EQ(FileName_Extension_Ensure("scene.bgl", ".BGL"), S("scene.bgl"));
    EXPECT_EQ(FileName_Extension_Ensure("scene", ".bgl"), S("scene.bgl"));
    EXPECT_EQ(FileName_Extension_Ensure("scene", ""), S("scene"));
}

// Both sides are brought to one form first: slashes become backslashes, "." and ".." are worked
// out, and blanks or dots closing a name are dropped. Whole names are then compared without regard
// to letter case. A folder is not under itself, and an empty path or folder gives false.
TEST(Paths, IsUnderFolderNormalisesBeforeComparing)
{
    // C:\FSX\Gauges\..\x comes down to C:\FSX\x and is inside; one more ".." makes it C:\x, which
    // is not. Parts made only of dots and blanks, as in C:\FSX\...\. .\x\y, vanish and leave
    // C:\FSX\x\y. A ".." directly below the drive climbs nowhere.
    const struct { const char *path, *folder; bool under; } cases[] = {
        {"C:\\A\\b.txt", "c:\\a", true},
        {"C:\\a", "C:\\a\\", false},
        {"C:\\a\\", "C:\\a", false},
        {"C:\\ab\\x", "C:\\a\\", false},
        {"C:\\FSX\\..\\Windows\\x", "C:\\FSX\\", false},
        {"C:\\FSX\\Gauges\\..\\..\\x", "C:\\FSX", false},
        {"C:\\FSX\\Gauges\\..\\x", "C:\\FSX", true},
        {"C:/FSX//./Scenery/", "C:\\FSX\\", true},
        {"C:\\FSX\\.\\", "C:\\FSX\\", false},
        {"c:\\fsx\\x", "C:\\FSX\\", true},
        {"D:\\FSX\\x", "C:\\FSX\\", false},
        {"C:\\FSX\\x. \\y", "C:\\FSX\\x", true},
        {"", "C:\\", false},
        {"C:\\x", "", false},
        {"a\\b", "a", true},
        {"a\\..\\..\\b", "", false},
        {"  C:\\FSX\\x  ", "C:\\FSX ", true},
        {"C:\\FSX\\...\\. .\\x\\y", "C:\\FSX\\x", true},
        {"C:\\..\\FSX\\x", "C:\\FSX", true},
        {"C:\\Flüge\\x", "c:\\FLÜGE\\", true},
        {"C:\\Flügel\\x", "c:\\FLÜGE\\", false},
        {"a\\b", "A/", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Path_IsUnderFolder(S(c.path), S(c.folder)), c.under) << c.path << " in " << c.folder;
}

class PathsOnDisk : public WinePrefixTest
{
};

TEST_F(PathsOnDisk, IsUnderFolderRefusesLinksThatLeadOut)
{
    // One folder under two names: sim is the Windows path given to the functions under test,
    // simHost the host path used to make links.
    const QString sim = fx.simulatorFolder();
    const QString simHost = fx.hostPath(sim);
    // A folder link inside the simulator pointing outside it, one pointing
    // inside it, and a dangling one.
    ASSERT_TRUE(QFile::link(fx.driveCHostPath() + "/windows", simHost + "Outside"));
    // QFile::link takes the target first and the path of the new link second.
    ASSERT_TRUE(QFile::link(simHost + "Gauges", simHost + "GaugesLink"));
    ASSERT_TRUE(QFile::link(fx.rootHostPath() + "/nowhere", simHost + "Dangling"));
    // The links are made directly on the host's disk, so what is remembered about this path is
    // dropped before the first check.
    Drives_Cache_Invalidate(simHost + "Outside");

    // As text these paths lie inside the simulator folder; only following the link shows that they
    // end up in C:\windows.
    EXPECT_FALSE(Path_IsUnderFolder(sim + "Outside\\system32\\x.dll", sim));
    EXPECT_FALSE(Path_IsUnderFolder(sim + "OUTSIDE\\new.txt", sim));   // letter case does not hide it
    EXPECT_FALSE(Path_IsUnderFolder(sim + "Dangling\\x", sim));
    // A link in a loop of links leads nowhere either.
    ASSERT_TRUE(QFile::link("Loop2", simHost + "Loop1"));
    // The two links name each other by relative targets, so following them never arrives. The
    // check must give up and answer false, whether the link is the last part or a folder on the
    // way.
    ASSERT_TRUE(QFile::link("Loop1", simHost + "Loop2"));
    EXPECT_FALSE(Path_IsUnderFolder(sim + "Loop1", sim));
    EXPECT_FALSE(Path_IsUnderFolder(sim + "Loop2\\x", sim));
    EXPECT_TRUE(Path_IsUnderFolder(sim + "GaugesLink\\x.gau", sim));
    EXPECT_TRUE(Path_IsUnderFolder(sim + "Gauges\\New\\Deeper\\x.gau", sim)); // not there yet
    EXPECT_TRUE(Path_IsUnderFolder(sim + "Outside", "C:\\"));              // the link's target is on the drive

    // A file link as the last part, pointing out of the folder.
    ASSERT_TRUE(fx.writeFile("C:\\windows\\win.ini", "x"));
    ASSERT_TRUE(QFile::link(fx.driveCHostPath() + "/windows/win.ini", simHost + "Gauges/panel.cfg"));
    Drives_Cache_Invalidate(simHost + "Gauges/panel.cfg");
    // The link resolves to C:\windows\win.ini, which is outside the simulator folder but still on
    // C:\, so the same file gets two different answers.
    EXPECT_FALSE(Path_IsUnderFolder(sim + "Gauges\\PANEL.CFG", sim));
    EXPECT_TRUE(Path_IsUnderFolder(sim + "Gauges\\panel.cfg", "C:\\"));

    // Another program replaces a folder deep below with a link out after an
    // earlier check said yes: the next check sees the link, in any case.
    ASSERT_TRUE(fx.writeFile(sim + "Addon\\Texture\\Paint\\x.bmp"));
    const QString deep = sim + "Addon\\Texture\\Paint\\x.bmp";
    // These checks run while Texture is still a plain folder. No Drives_Cache_Invalidate follows
    // the swap below, so the later answers must be right without it.
    EXPECT_TRUE(Path_IsUnderFolder(deep, sim));
    EXPECT_TRUE(Path_IsUnderFolder(deep, sim + "Addon\\"));
    // The folder has to go first, since a link cannot be created under a name that is taken.
    ASSERT_TRUE(QDir(simHost + "Addon/Texture").removeRecursively());
    ASSERT_TRUE(QFile::link(fx.driveCHostPath() + "/windows", simHost + "Addon/Texture"));
    EXPECT_FALSE(Path_IsUnderFolder(deep, sim));
    EXPECT_FALSE(Path_IsUnderFolder(sim + "ADDON\\texture\\PAINT\\x.bmp", sim + "addon"));
    EXPECT_TRUE(Path_IsUnderFolder(deep, "C:\\"));
    // A link to a place inside the folder it is checked against passes.
    ASSERT_TRUE(QFile::remove(simHost + "Addon/Texture"));
    ASSERT_TRUE(QFile::link(simHost + "Gauges", simHost + "Addon/Texture"));
    // Texture now leads to Gauges, which lies beside Addon but inside the simulator folder:
    // refused against the one, accepted against the other.
    EXPECT_FALSE(Path_IsUnderFolder(deep, sim + "Addon"));
    EXPECT_TRUE(Path_IsUnderFolder(deep, sim));

    // Unlike Path_IsUnderFolder, this accepts the simulator folder itself as well as what lies
    // below it.
    EXPECT_TRUE(Path_IsInsideSimulatorFolder(sim));
    EXPECT_TRUE(Path_IsInsideSimulatorFolder(sim + "SimObjects"));
    EXPECT_FALSE(Path_IsInsideSimulatorFolder(sim + "..\\x"));
    // An empty simulator folder must not act as a prefix that matches everything, so C:\x is
    // refused.
    SimulatorFolder.clear();
    EXPECT_FALSE(Path_IsInsideSimulatorFolder("C:\\x"));
}

} // namespace

} // namespace tarvo_test_Paths
