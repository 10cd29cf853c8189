/*
 * Checks the file-system helpers against real files in a Wine prefix: listings, walks through
 * folder trees, searches, existence, attributes, sizes, dates and wildcard matching. The fixture
 * builds one small tree whose names and modes the listing and attribute tests rely on; tests of
 * walks and searches build trees of their own. Many expected values depend on the exact order of a
 * result, so adding a file to the shared tree changes counts, totals and positions in several
 * tests.
 */
#include "common/CFileSystem_File.h"
#include "common/CFileSystem_Folder.h"
#include "common/modFiles.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Drives.h"
#include "support/ForkedChild.h"
#include "support/QtTestPrinters.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace tarvo_test_Files {

namespace {

// Ends in a backslash, so names can be appended directly.
const QString T = QStringLiteral("C:\\Tree\\");

class FilesTest : public WinePrefixTest {
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        // Seven files of 5 bytes each, 35 in total. README.txt and readme.txt are two files on the
        // case-sensitive host, and the other names mix letter cases and leading characters to make
        // the sort order visible.
        for (const char *name : {"b.cfg", "Apple.txt", "_under.txt", "zeta.TXT", ".hidden", "README.txt", "readme.txt"})
            ASSERT_TRUE(WinePrefixFixture::writeFile(T + QLatin1String(name), "12345"));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(T + "sub"));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(T + "Locked"));
        // Mode 0555 takes away write permission, which makes the folder appear read-only; TearDown
        // gives it back.
        chmodProg(T + "Locked", 0555);
    }
    void TearDown() override { chmodProg(T + "Locked", 0755); }
    static void chmodProg(const QString &prog, mode_t mode)
    {
        ::chmod(QFile::encodeName(WinePrefixFixture::hostPath(prog)).constData(), mode);
    }
};

TEST_F(FilesTest, ListingsComeInNtfsOrderAndSkipEveryFolder)
{
    QString folder = QStringLiteral("C:\\Tree"); // gets its trailing "\"
    QStringList files{QString()};              // one empty element is filled first
    // A value no listing can produce, so the check below shows that the total was really set.
    double total = -1;
    Folder_Files_Get(folder, files, true, total);
    EXPECT_EQ(folder, T);
    // "." before letters, "_" after them, equal upper-case forms by exact code units;
    // the read-only folder "Locked" is a folder, not a file.
    EXPECT_EQ(files, (QStringList{".hidden", "Apple.txt", "b.cfg", "README.txt", "readme.txt", "zeta.TXT",
                                  "_under.txt"}));
    EXPECT_EQ(total, 35.0);

    QStringList matched;
    // An empty pattern stands for all files and is written back as "*.*".
    QString pattern;
    Folder_Files_GetByPattern(folder, matched, pattern);
    EXPECT_EQ(pattern, QStringLiteral("*.*"));
    EXPECT_EQ(matched.size(), 7);

    matched.clear();
    pattern = QStringLiteral("*.TXT");
    Folder_Files_GetByPattern(folder, matched, pattern);
    EXPECT_EQ(matched, (QStringList{"Apple.txt", "README.txt", "readme.txt", "zeta.TXT", "_under.txt"}));

    matched.clear();
    pattern = QStringLiteral("?.cfg");
    Folder_Files_GetByPattern(folder, matched, pattern);
    EXPECT_EQ(matched, QStringList{"b.cfg"});

    // A missing folder lists nothing and leaves the list alone.
    QString missing = T + "nothing\\";
    // The entry must survive a listing of a missing folder, while the total, 35 from the first
    // call, must go back to 0.
    QStringList none{QStringLiteral("keep")};
    Folder_Files_Get(missing, none, false, total);
    EXPECT_EQ(none, QStringList{"keep"});
    EXPECT_EQ(total, 0.0);
}

// The walk lists all children of a folder together and then enters each child in turn. From the
// top that gives a and b, then x and y below a, then deep below a\x, and z below b last. It is
// therefore not a strict level-by-level order: a\x\deep comes before b\z.
TEST_F(FilesTest, SubfoldersComeChildrenFirstAndLinkLoopsEnd)
{
    const QString R = QStringLiteral("C:\\Walk\\");
    for (const char *f : {"b\\z", "a\\x\\deep", "a\\y"})
        ASSERT_TRUE(WinePrefixFixture::makeFolder(R + QLatin1String(f)));
    // A link back up the tree.
    ASSERT_TRUE(QFile::link(WinePrefixFixture::hostPath(R), WinePrefixFixture::hostPath(R + "a\\x\\") + "loop"));

    QString folder = R;
    QStringList subs;
    Folder_Subfolders_Get(folder, subs, false);
    // The link leads to a folder already on the walk: it is skipped, so
    // nothing below the top comes twice.
    EXPECT_EQ(subs, (QStringList{R + "a\\", R + "b\\", R + "a\\x\\", R + "a\\y\\", R + "a\\x\\deep\\",
                                 R + "b\\z\\"}));

    QStringList top;
    // With true as the last argument only the direct children are listed.
    Folder_Subfolders_Get(folder, top, true);
    EXPECT_EQ(top, (QStringList{R + "a\\", R + "b\\"}));

    QString leaf = R + "b\\z\\";
    // A folder without subfolders adds nothing and does not clear what the list already holds.
    QStringList untouched{QStringLiteral("x")};
    Folder_Subfolders_Get(leaf, untouched, false);
    EXPECT_EQ(untouched, QStringList{"x"});

    QStringList found;
    ASSERT_TRUE(WinePrefixFixture::writeFile(R + "a\\y\\hit.txt"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(R + "b\\z\\HIT.TXT"));
    EXPECT_TRUE(File_FindInFolderTree("hit.txt", R, true, found));
    // The second file is HIT.TXT on the host, but the result carries the spelling that was
    // searched for.
    EXPECT_EQ(found, (QStringList{R + "a\\y\\hit.txt", R + "b\\z\\hit.txt"}));
    found.clear();
    // Without the subfolders only the top folder is searched, and neither file lies there.
    EXPECT_FALSE(File_FindInFolderTree("hit.txt", R, false, found));

    bool noFiles = false, noSubfolders = false;
    // The folder now holds hit.txt and no subfolder, so the two outputs must differ.
    Folder_IsEmpty(R + "a\\y\\", noFiles, noSubfolders);
    EXPECT_FALSE(noFiles);
    EXPECT_TRUE(noSubfolders);
}

// Only a folder already on the walk is skipped: a link deeper down back to a
// folder above it ends there, while two links beside each other that lead to
// one folder are two places, both listed and both searched.
TEST_F(FilesTest, LinksToOneFolderBesideEachOtherAreBothWalked)
{
    const QString R = QStringLiteral("C:\\Twins\\");
    for (const char *f : {"a\\x", "b\\z", "c"})
        ASSERT_TRUE(WinePrefixFixture::makeFolder(R + QLatin1String(f)));
    ASSERT_TRUE(WinePrefixFixture::writeFile(R + "b\\z\\hit.txt"));
    const QString host = WinePrefixFixture::hostPath(R);
    // Leads from a\x back up to a, a folder the walk is still inside, so it must not appear in the
    // list.
    ASSERT_TRUE(QFile::link(host + "/a", host + "/a/x/up"));
    ASSERT_TRUE(QFile::link(host + "/b", host + "/c/one"));
    ASSERT_TRUE(QFile::link(host + "/b", host + "/c/two"));
    // The links were made directly on the host, so cached look-ups are dropped before the walk.
    Drives_Cache_Clear();

    QString folder = R;
    QStringList subs;
    Folder_Subfolders_Get(folder, subs, false);
    EXPECT_EQ(subs, (QStringList{R + "a\\", R + "b\\", R + "c\\", R + "a\\x\\", R + "b\\z\\", R + "c\\one\\",
                                 R + "c\\two\\", R + "c\\one\\z\\", R + "c\\two\\z\\"}));
    QStringList found;
    EXPECT_TRUE(File_FindInFolderTree("hit.txt", R, true, found));
    // The file exists once on the disk but is reached by three paths, and each path is reported.
    EXPECT_EQ(found, (QStringList{R + "b\\z\\hit.txt", R + "c\\one\\z\\hit.txt", R + "c\\two\\z\\hit.txt"}));
}

// The search for a file through a tree answers, folder by folder, what a
// look-up of folder + name answers, over the folders of Folder_Subfolders_Get:
// the exact name before another letter case, a dangling link found as
// nothing, a link out followed, a link back up skipped, and an
// unreadable folder as the user who cannot read it sees it.
TEST_F(FilesTest, FindInFolderTreeAnswersAsALookUpInEveryFolder)
{
    const QString R = QStringLiteral("C:\\Find\\");
    const QString O = QStringLiteral("C:\\Elsewhere\\");
    // Folder a holds the name in two letter cases, where the exact one must win. Folder b holds
    // only another case, beside which a dangling link with the exact name is made below; that link
    // hides the real file, so b is absent from the expected result.
    for (const char *f : {"Hit.gau", ".hidden\\hit.gau", "a\\hit.gau", "a\\HIT.GAU", "a\\deep\\hit.gau",
                          "b\\HIT.gau", "e\\other.gau", "locked\\hit.gau", "xonly\\hit.gau",
                          "xonly\\sub\\hit.gau"})
        ASSERT_TRUE(WinePrefixFixture::writeFile(R + QLatin1String(f), "x"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(O + "hit.gau", "x"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(O + "sub\\hit.gau", "x"));
    const QString host = WinePrefixFixture::hostPath(R);
    ASSERT_TRUE(QFile::link("nowhere", host + "/b/hit.gau")); // the exact name, dangling
    // A host folder whose name a look-up cuts to "d", which does not exist.
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(host + "/d./hit.gau", "x"));
    ASSERT_TRUE(QFile::link(host, host + "/e/loop"));
    ASSERT_TRUE(QFile::link(WinePrefixFixture::hostPath(O), host + "/out"));
    // Open to others but these two: one not readable at all, one to be
    // entered but not listed.
    const QString top = fx.rootHostPath();
    // Climbs from the tree to the top of the prefix and opens each folder on the way, since a user
    // who cannot pass a parent could not reach the tree at all.
    for (QString h = host; h.startsWith(top); h = QFileInfo(h).path())
        ::chmod(QFile::encodeName(h).constData(), 0755);
    ::chmod(QFile::encodeName(WinePrefixFixture::hostPath(O)).constData(), 0755);
    for (const char *f : {"a", "a/deep", "b", "d.", "e", ".hidden", "xonly/sub"})
        ::chmod(QFile::encodeName(host + "/" + f).constData(), 0755);
    ::chmod(QFile::encodeName(host + "/locked").constData(), 0700);
    ::chmod(QFile::encodeName(host + "/xonly").constData(), 0711);
    Drives_Cache_Clear();

    // What looking up folder + name in every folder of the walk answers.
    const auto byLookUp = [](const QString &name, const QString &root) {
        // Builds the expected answer from two simpler functions: the root first, then each folder
        // in the order of Folder_Subfolders_Get. Comparing whole lists thus checks the order of
        // the hits as well as the hits.
        QStringList expected;
        if (File_Exists(root + name))
            expected.append(root + name);
        QString folder = root;
        QStringList subs;
        Folder_Subfolders_Get(folder, subs, false);
        for (const QString &sub : std::as_const(subs))
            if (!sub.isEmpty() && File_Exists(sub + name))
                expected.append(sub + name);
        return expected;
    };

    QStringList found;
    ASSERT_TRUE(File_FindInFolderTree("hit.gau", R, true, found));
    EXPECT_EQ(found,
              (QStringList{R + "hit.gau", R + ".hidden\\hit.gau", R + "a\\hit.gau", R + "locked\\hit.gau",
                           R + "out\\hit.gau", R + "xonly\\hit.gau", R + "a\\deep\\hit.gau",
                           R + "out\\sub\\hit.gau", R + "xonly\\sub\\hit.gau"}))
        << "the link back up to the top finds its files no second time";
    EXPECT_EQ(found, byLookUp("hit.gau", R));
    // Names that a look-up may treat specially: another letter case, a trailing dot, a part with a
    // subfolder, a wildcard and a name that is nowhere. No fixed results are given; the search
    // must simply agree with the look-up.
    for (const char *name : {"HIT.GAU", "other.gau", "hit.gau.", "sub\\hit.gau", "*.gau", "none.gau"}) {
        // Starts with one empty element, which the first hit fills. Without a hit it stays, so an
        // empty expected list is given the same element before the comparison.
        QStringList mine{QString()};
        File_FindInFolderTree(QLatin1String(name), R, true, mine);
        QStringList expected = byLookUp(QLatin1String(name), R);
        if (expected.isEmpty())
            expected.append(QString());
        EXPECT_EQ(mine, expected) << name;
    }

    // Repeats the comparison in a child process, where the modes set above take effect. The exit
    // code names the failure: 2 when search and look-up disagree, 3 when they agree but show the
    // wrong files for the restricted folders.
    const int code = ForkedChild_Run(
        [&] {
            // The child inherits the parent's memory, so look-ups cached there under the parent's
            // permissions must go first.
            Drives_Cache_Clear();
            QStringList mine;
            File_FindInFolderTree("hit.gau", R, true, mine);
            if (mine != byLookUp("hit.gau", R))
                return 2;
            // The unreadable folder hides its file; the one that can be
            // entered shows it but nothing below it.
            if (mine.contains(R + "locked\\hit.gau") || !mine.contains(R + "xonly\\hit.gau") ||
                mine.contains(R + "xonly\\sub\\hit.gau") || !mine.contains(R + "out\\sub\\hit.gau"))
                return 3;
            return 0;
        },
        true);
    ::chmod(QFile::encodeName(host + "/locked").constData(), 0755);
    ::chmod(QFile::encodeName(host + "/xonly").constData(), 0755);
    EXPECT_EQ(code, 0);
}

TEST_F(FilesTest, ExistenceTests)
{
    // The flags are the expected answers of File_Exists and Folder_Exists. A folder without its
    // final backslash satisfies both, with it only the second. File_Exists also accepts a wildcard
    // when at least one file matches. A path without a drive, or on a drive that is not there,
    // satisfies neither.
    struct Case {
        QString path;
        bool file;
        bool folder;
    } cases[] = {
        {"", false, false},
        {"C:\\Tree\\", false, true},
        {"C:\\Tree", true, true},
        {"c:\\tree\\APPLE.TXT", true, false},
        {"C:\\Tree\\*.txt", true, false},
        {"C:\\Tree\\*.none", false, false},
        {"C:\\Tree\\missing.txt", false, false},
        {"C:\\", false, true},
        {"C:", false, true},
        {"Q:\\", false, false},
        {"Q:\\x.txt", false, false},
        {"Tree\\Apple.txt", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(File_Exists(c.path), c.file);
        EXPECT_EQ(Folder_Exists(c.path), c.folder);
    }
    // The letter case of the drive does not matter, but the backslash does: "C:" alone is refused
    // here although Folder_Exists accepts it.
    EXPECT_TRUE(Drive_Exists("c:\\"));
    EXPECT_FALSE(Drive_Exists("C:"));
    QStringList drives;
    Drives_Get(drives);
    EXPECT_EQ(drives, (QStringList{"C:\\", "Z:\\"}));
}

// The numbers are sums of the Windows attribute bits: 1 read-only, 2 hidden, 16 folder, 32
// archive. A write-protected file gives 32 + 1 = 33, a file whose name starts with a dot 32 + 2 =
// 34, and a write-protected folder 16 + 1 = 17. A missing path gives -1, which has every bit set,
// so test for it before testing single bits.
TEST_F(FilesTest, AttributesFollowTheModeAndTheName)
{
    chmodProg(T + "b.cfg", 0444);
    ASSERT_TRUE(WinePrefixFixture::makeFolder(T + ".cache"));
    EXPECT_EQ(File_Attributes_Get(T + "Apple.txt"), 32);
    EXPECT_EQ(File_Attributes_Get(T + "b.cfg"), 33);
    EXPECT_EQ(File_Attributes_Get(T + ".hidden"), 34);
    EXPECT_EQ(File_Attributes_Get(T + "sub\\"), 16);
    EXPECT_EQ(File_Attributes_Get(T + "Locked"), 17);
    EXPECT_EQ(File_Attributes_Get(T + ".cache"), 18);
    EXPECT_EQ(File_Attributes_Get(T + "gone"), -1);

    std::unique_ptr<CFileSystem_Folder> listing;
    QString folder = QStringLiteral("C:\\Tree");
    File_GetAll(folder, listing);
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->sFolderName, T);
    // Only the seven files count; the folders sub, Locked and .cache are left out.
    ASSERT_EQ(listing->Count(), 7);
    EXPECT_EQ(listing->Item(0).sName, ".hidden");
    EXPECT_TRUE(listing->Item(0).boolAttribute_Hidden);
    EXPECT_EQ(listing->Item(2).sName, "b.cfg");
    // The key equals the position in the sorted listing: .hidden is 0, Apple.txt 1 and b.cfg 2.
    EXPECT_EQ(listing->Item(2).lngKey, 2);
    EXPECT_TRUE(listing->Item(2).boolAttribute_ReadOnly);
    EXPECT_TRUE(listing->Item(2).boolAttribute_Archive);
    EXPECT_FALSE(listing->Item(2).boolAttribute_System);
    EXPECT_EQ(listing->dblTotalSize, 35.0);
    chmodProg(T + "b.cfg", 0644);

    QString emptyFolder = T + "sub";
    // The same pointer is used again, so nothing of the previous listing, neither its items nor
    // its total, may remain.
    File_GetAll(emptyFolder, listing);
    EXPECT_EQ(listing->sFolderName, T + "sub\\");
    EXPECT_EQ(listing->Count(), 0);
    EXPECT_EQ(listing->dblTotalSize, 0.0);
    QString none;
    File_GetAll(none, listing);
    // An empty folder name still yields a listing object, so the pointer can be used without a
    // null check.
    EXPECT_TRUE(listing->sFolderName.isEmpty());
}

TEST_F(FilesTest, SizesAreSixtyFourBitAndLongPathsWork)
{
    // The first part counts units of 2^32: 4294967296 + 705032704 = 5000000000.
    EXPECT_EQ(Size64_FromParts(1, 705032704u), 5000000000.0);
    // The low part is above 2147483647, so treating it as a signed 32-bit number would give a
    // negative size.
    EXPECT_EQ(Size64_FromParts(0, 3221225472u), 3221225472.0);

    // A sparse file of five thousand million bytes takes no room.
    const QString big = T + "big.bin";
    ASSERT_TRUE(WinePrefixFixture::writeFile(big));
    ASSERT_EQ(::truncate(QFile::encodeName(WinePrefixFixture::hostPath(big)).constData(), 5000000000LL), 0);
    QDateTime when;
    qint64 size = 0;
    ASSERT_TRUE(File_GetDateTimeAndSize(big, when, size));
    EXPECT_EQ(size, 5000000000LL);
    QStringList files;
    double total = 0;
    QString folder = T;
    Folder_Files_Get(folder, files, true, total);
    // The 5000000000 bytes of the new file plus the 35 of the seven fixture files.
    EXPECT_EQ(total, 5000000035.0);

    // Deeper than 259 characters.
    QString deep = T;
    // Each round adds 19 characters to the 8 of the tree's path, so the loop stops after 16 rounds
    // at 312.
    while (deep.size() < 300)
        deep += QStringLiteral("a long folder name\\");
    ASSERT_TRUE(WinePrefixFixture::writeFile(deep + "x.txt", "x"));
    EXPECT_TRUE(File_Exists(deep + "x.txt"));
    std::unique_ptr<CFileSystem_Folder> listing;
    File_GetAll(deep, listing);
    EXPECT_EQ(listing->Count(), 1);
}

TEST_F(FilesTest, DatesAndTimes)
{
    const QString f = T + "Apple.txt";
    QDateTime when;
    qint64 size = 0;
    ASSERT_TRUE(File_GetDateTimeAndSize(f, when, size));
    EXPECT_EQ(size, 5);
    EXPECT_EQ(when.time().msec(), 0); // whole seconds
    EXPECT_FALSE(File_SizeOrDateDiffers(f, 5, when));
    EXPECT_TRUE(File_SizeOrDateDiffers(f, 6, when));
    // One second is enough to count as a difference; there is no tolerance.
    EXPECT_TRUE(File_SizeOrDateDiffers(f, 5, when.addSecs(1)));
    EXPECT_TRUE(File_SizeOrDateDiffers(T + "gone.txt", 5, when)); // a vanished file differs

    QDateTime created, access, write;
    ASSERT_TRUE(File_Times_Get(f, created, access, write));
    EXPECT_EQ(write, when);
    EXPECT_TRUE(created.isValid());
    EXPECT_TRUE(File_Times_Get(T + "sub\\", created, access, write)); // a folder, trailing "\" dropped

    // A recognisable date that shows whether a failed call has written to its outputs; it must
    // not.
    const QDateTime marker(QDate(2001, 1, 1), QTime(1, 2, 3));
    QDateTime c = marker, a = marker, w = marker;
    EXPECT_FALSE(File_Times_Get(T + "gone.txt", c, a, w));
    EXPECT_EQ(c, marker);
    EXPECT_EQ(w, marker);
    EXPECT_FALSE(File_CreationTime_Get(QString(), c));

    // The result is 1 when the first file is newer, 2 when the second is newer and 3 when they are
    // equal.
    CFileSystem_File one, two;
    one.DateAndTime_SetValuesFromSingleDate(QDateTime(QDate(2020, 5, 1), QTime(10, 0, 0, 700)));
    two.DateAndTime_SetValuesFromSingleDate(QDateTime(QDate(2020, 5, 1), QTime(10, 0, 0)));
    // The times differ by 700 milliseconds and still compare as equal, since only whole seconds
    // count.
    EXPECT_EQ(FileSystemFiles_CompareDate(one, two), 3);
    two.DateAndTime_SetValuesFromSingleDate(QDateTime(QDate(2020, 5, 1), QTime(11, 0, 0)));
    EXPECT_EQ(FileSystemFiles_CompareDate(one, two), 2);
    // The date outranks the time of day: 23:00 in 2019 is still older than 10:00 in 2020.
    two.DateAndTime_SetValuesFromSingleDate(QDateTime(QDate(2019, 5, 1), QTime(23, 0, 0)));
    EXPECT_EQ(FileSystemFiles_CompareDate(one, two), 1);
}

TEST_F(FilesTest, RememberedDriveFoldersAndDeepestExisting)
{
    // Each element holds the remembered folder of one drive, and an empty element is a free slot.
    // The list never grows in these calls.
    QStringList remembered{"C:\\Games\\", "", "D:\\Old\\"};
    // Drive letters are compared without regard to case, so the D: entry is replaced in place and
    // the free slot stays free.
    DriveFolder_Remembered_Set("d:\\New\\", remembered);
    EXPECT_EQ(remembered, (QStringList{"C:\\Games\\", "", "d:\\New\\"}));
    // A drive without an entry takes the free slot.
    DriveFolder_Remembered_Set("E:\\x\\", remembered);
    EXPECT_EQ(remembered, (QStringList{"C:\\Games\\", "E:\\x\\", "d:\\New\\"}));
    // No slot is free and no entry belongs to F:, so the folder is dropped and no other drive
    // loses its entry.
    DriveFolder_Remembered_Set("F:\\full\\", remembered);
    EXPECT_EQ(remembered.size(), 3);
    EXPECT_FALSE(remembered.contains("F:\\full\\"));
    EXPECT_EQ(DriveFolder_Remembered_Get("D:\\", remembered), "d:\\New\\");
    // A drive with nothing remembered gives back the drive itself.
    EXPECT_EQ(DriveFolder_Remembered_Get("G:\\", remembered), "G:\\");

    // Missing parts are cut from the end until a folder exists, so Deeper and Gone go and the tree
    // remains.
    EXPECT_EQ(Folder_DeepestExisting_Get("C:\\Tree\\Gone\\Deeper"), T);
    // Nothing on Q: exists, so the default is returned. An empty default is first filled with the
    // program folder, and the caller sees this in its variable; one that is already set, as in the
    // last case, is used unchanged.
    QString def;
    EXPECT_EQ(Folder_DeepestExisting_Get("Q:\\Gone\\", &def), fx.programFolder());
    EXPECT_EQ(def, fx.programFolder());
    QString mine = QStringLiteral("C:\\Tree\\sub\\");
    EXPECT_EQ(Folder_DeepestExisting_Get("Q:\\Gone\\", &mine), mine);
}

// Needs no prefix, since it only compares strings. As in Windows patterns, "*.*" also matches a
// name without a dot, "?" stands for exactly one character, and "*?" therefore refuses an empty
// name.
TEST(FileNamePattern, WildcardsIgnoreCase)
{
    struct Case {
        const char *name, *pattern;
        bool match;
    } cases[] = {
        {"README", "*.*", true},  {"a.b.c", "*.c", true},   {"abc.TXT", "*.txt", true}, {"abc.txt", "?bc.*", true},
        {"bc.txt", "?bc.*", false}, {"abc", "a*c", true},   {"abd", "a*c", false},      {"\u00E9t\u00E9", "\u00C9*", true},
        // A plain ending after "*": the whole ending, at the very end, in any case.
        {"Aircraft.Cfg", "*.cfg", true}, {".CFG", "*.cfg", true}, {"cfg", "*.cfg", false},
        {"a.cfg.bak", "*.cfg", false}, {"x.cfgx", "*.cfg", false}, {"caf\u00E9", "*\u00C9", true},
        {"ax", "*?", true}, {"", "*?", false},
    };
    // The names are decoded from UTF-8, so that an accented letter is one character and its two
    // letter cases can be matched.
    for (const Case &c : cases)
        EXPECT_EQ(FileName_MatchesPattern(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.match)
            << c.name << " " << c.pattern;
}

} // namespace

} // namespace tarvo_test_Files
