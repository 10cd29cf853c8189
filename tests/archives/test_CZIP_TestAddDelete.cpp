/*
 * Exercises the operations that check or change an archive through CZIP, namely testing, adding
 * and deleting, and looks at what is on disk afterwards, above all when an operation fails. A test
 * names the archive with sZIPFile, runs the operation and then reads msErrorMessage, the recorded
 * status texts and message boxes, and the archive's entries or raw bytes. Error boxes are mostly
 * switched off so that the message alone tells the outcome. A full disk is imitated by a file size
 * limit in a child process, which keeps the limit away from the tests themselves. A missing ZIP
 * library is imitated by a changed library name, which has to be put back because it applies to
 * the whole process.
 */
#include "ArchiveTestSupport.h"

#include "archives/CZIP.h"
#include "archives/CZipEngine.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "startup/modGlobals_App.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <dlfcn.h>
#include <zip.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo_test_CZIP_TestAddDelete {

namespace {

class ArchiveEditTest : public ArchiveTest
{
protected:
    QStringList entries(const QString &archive) { return entryNames(archive); }

    // Runs the archive test with error boxes off and the status bar attached. It also checks that
    // the return value and the output argument agree, so callers need to look at just one of them.
    // The CZIP object belongs to the caller, who can read its msErrorMessage afterwards.
    bool test(const QString &archive, CZIP &zip)
    {
        zip.boolErrorMessages_Show = false;
        zip.varStatusBar = &bar;
        zip.sZIPFile(archive);
        bool ok = false;
        const bool result = zip.Test(ok);
        EXPECT_EQ(result, ok);
        return result;
    }
};

} // namespace

TEST_F(ArchiveEditTest, TestingZipArchives)
{
    const QString good = makeZip(QStringLiteral("good.zip"), {ZipSpec::file("a.txt", QByteArray(3000, 'a')),
                                                             ZipSpec::folder("Docs/")});
    CZIP zip;
    EXPECT_TRUE(test(good, zip));
    EXPECT_EQ(status.primaryTexts.last(), QStringLiteral("Zip file is OK."));
    EXPECT_TRUE(zip.msErrorMessage.isEmpty());

    // Truncated, or with damaged data.
    QByteArray bytes = read(good);
    // A ZIP file without a comment ends in a 22-byte closing record, so cutting 30 bytes removes
    // that record and the tail of the directory before it.
    ASSERT_TRUE(WinePrefixFixture::writeFile(work(QStringLiteral("truncated.zip")), bytes.left(bytes.size() - 30)));
    // The first "a.txt" in the file is the name in the entry's local header, which stands before
    // its data. The changed byte lies a little behind that name, and XOR with a value other than
    // zero is sure to change it. The directory at the end stays intact, so the damage has to be
    // found by reading the entry.
    bytes[bytes.indexOf("a.txt") + 5 + 3] = char(bytes.at(bytes.indexOf("a.txt") + 5 + 3) ^ 0x77);
    ASSERT_TRUE(WinePrefixFixture::writeFile(work(QStringLiteral("damaged.zip")), bytes));
    for (const QString &name : {QStringLiteral("truncated.zip"), QStringLiteral("damaged.zip")}) {
        CZIP bad;
        // The text of the successful test must go first, or the check below that a failing test
        // writes no verdict would find it.
        status.primaryTexts.clear();
        EXPECT_FALSE(test(work(name), bad)) << name.toStdString();
        EXPECT_TRUE(bad.msErrorMessage.startsWith(QStringLiteral("An error occurred while testing zip file contents.")))
            << name.toStdString();
        EXPECT_TRUE(bad.msErrorMessage.contains(QStringLiteral("Zip error code: "))) << name.toStdString();
        EXPECT_TRUE(status.primaryTexts.isEmpty());
    }

    // An encrypted entry cannot be checked: a warning.
    ZipSpec secret = ZipSpec::file("secret.txt", "secret");
    secret.encrypt = true;
    CZIP locked;
    // Unlike the damaged files above, this one does get a verdict in the status bar: the archive
    // can be opened, but its content cannot be confirmed.
    EXPECT_FALSE(test(makeZip(QStringLiteral("locked.zip"), {secret}), locked));
    EXPECT_TRUE(status.primaryTexts.last().startsWith(QStringLiteral("Zip file is NOT OK. An encrypted entry")));

    CZIP none;
    bool ok = true;
    EXPECT_FALSE(none.Test(ok));
    EXPECT_EQ(none.msErrorMessage, QStringLiteral("Nothing specified for testing."));
}

TEST_F(ArchiveEditTest, TestingRarArchives)
{
    // Sound, empty, damaged, incomplete and encrypted archives, with RAR 5 counterparts for some
    // of them.
    const struct {
        const char *fixture;
        bool ok;
    } cases[] = {
        {"folders.rar", true},  {"empty.rar", true},    {"truncated.rar", false}, {"badcrc.rar", false},
        {"volume.rar", false},  {"encrypted.rar", false}, {"folders5.rar", true}, {"badcrc5.rar", false},
        {"volume5.rar", false},
    };
    for (const auto &c : cases) {
        CZIP zip;
        EXPECT_EQ(test(copyRar(QString::fromLatin1(c.fixture)), zip), c.ok) << c.fixture;
        // A RAR file that fails still gets a verdict in the status bar, whereas a broken ZIP file
        // leaves the bar without one.
        EXPECT_EQ(status.primaryTexts.last(), c.ok ? QStringLiteral("RAR file is OK.") : QStringLiteral("RAR file is NOT OK."))
            << c.fixture;
    }
    // The listing model tests through its own object.
    CZIPFileList listings;
    CZIP lister;
    // Relies on the copy of folders.rar that the loop above put into the work folder.
    lister.sZIPFile(work(QStringLiteral("folders.rar")));
    lister.GetItems();
    ASSERT_EQ(lister.colZIPContents.size(), 1);
    bool ok = false;
    EXPECT_TRUE(lister.colZIPContents.first()->ZIP_Test(&bar, ok));
    EXPECT_TRUE(ok);
}

TEST_F(ArchiveEditTest, AddingFilesToAZipArchive)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(work(QStringLiteral("Src\\a.txt")), "a"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(work(QStringLiteral("Src\\Grüße.txt")), "non-ascii"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(work(QStringLiteral("Src\\ro.txt")), "read-only"));
    // The source is made read-only to show further down that the archive does not take over this
    // attribute.
    ASSERT_TRUE(HostFile_SetReadOnly(host(work(QStringLiteral("Src\\ro.txt"))), true));
    const QString archive = work(QStringLiteral("new.zip"));

    CZIP zip;
    zip.boolErrorMessages_Show = false;
    zip.varStatusBar = &bar;
    zip.sZIPFile(archive);
    // The second argument says whether the archive is expected to exist. With false a new one is
    // made, and the "Updating" text does not appear; with true the archive is updated, and a
    // missing one is an error, as absent.zip shows below.
    zip.Add({work(QStringLiteral("Src\\a.txt"))}, false, false, QString(), true, false);
    EXPECT_EQ(zip.msErrorMessage, QString());
    EXPECT_FALSE(status.primaryTexts.contains(QStringLiteral("Updating zip file, please wait...")));
    EXPECT_TRUE(status.primaryTexts.contains(QStringLiteral("File was added.")));
    // The bar is cleared at the end, so the closing message is found just in the recorded texts.
    EXPECT_EQ(status.primary, QString());

    zip.Add({work(QStringLiteral("Src\\Grüße.txt")), work(QStringLiteral("Src\\ro.txt"))}, true, false, QString(), true,
            false);
    EXPECT_EQ(zip.msErrorMessage, QString());
    EXPECT_TRUE(status.primaryTexts.contains(QStringLiteral("Updating zip file, please wait...")));
    EXPECT_TRUE(status.primaryTexts.contains(QStringLiteral("Files were added.")));
    EXPECT_EQ(entries(archive), (QStringList{QStringLiteral("a.txt"), QStringLiteral("Grüße.txt"), QStringLiteral("ro.txt")}));

    // New entries carry the UTF-8 flag only when their name is not ASCII.
    for (const auto &[name, flags] : Zip_EntryFlags(host(archive)))
        EXPECT_EQ((flags & 0x0800) != 0, name.contains('\xc3')) << name.toStdString();
    // No stored file is read-only.
    zip.sExtract_Folder(work(QStringLiteral("Back\\")));
    // The folder is made before Extract runs, so that the check of ro.txt does not depend on
    // extraction creating it.
    WinePrefixFixture::makeFolder(work(QStringLiteral("Back\\")));
    zip.varItemsToExtract = {QStringLiteral("ro.txt")};
    zip.Extract(false);
    EXPECT_FALSE(HostFile_IsReadOnly(host(work(QStringLiteral("Back\\ro.txt")))));
    CZIP lister;
    lister.sZIPFile(archive);
    lister.GetItems();
    // Index 2 is ro.txt, the last of the three entries compared above.
    EXPECT_FALSE(lister.colZIPContents.first()->varZIPItems().at(2)->boolAttribute_ReadOnly);

    // A file that is missing is asked about: OK leaves it out, Cancel stops asking.
    boxes.plan({vbOK, vbCancel});
    // The box for gone1.txt gets OK and the one for gone2.txt gets Cancel, so gone3.txt is never
    // asked about and two boxes appear. The archive already has an a.txt, so its count of three
    // holds whether or not that file is written again.
    zip.Add({work(QStringLiteral("Src\\gone1.txt")), work(QStringLiteral("Src\\gone2.txt")),
             work(QStringLiteral("Src\\gone3.txt")), work(QStringLiteral("Src\\a.txt"))},
            true, false, QString(), true, false);
    // These boxes appear although boolErrorMessages_Show is false: that switch does not silence
    // the question about a missing file.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.calls().first().prompt, QStringLiteral("'") + work(QStringLiteral("Src\\gone1.txt"))
                                                + QStringLiteral("' will not be added to '") + archive
                                                + QStringLiteral("' because it was not found."));
    EXPECT_EQ(boxes.calls().first().title, QStringLiteral("Zip Error"));
    EXPECT_EQ(entries(archive).size(), 3);

    CZIP missing;
    missing.boolErrorMessages_Show = false;
    missing.sZIPFile(work(QStringLiteral("absent.zip")));
    missing.Add({work(QStringLiteral("Src\\a.txt"))}, true, false, QString(), true, false);
    EXPECT_EQ(missing.msErrorMessage, QStringLiteral("Zip file '") + work(QStringLiteral("absent.zip"))
                                          + QStringLiteral("' does not exist."));
    // An empty file list is an error of its own, with a message that does not mention the archive.
    missing.Add({}, false, false, QString(), true, false);
    EXPECT_EQ(missing.msErrorMessage, QStringLiteral("Nothing specified for zipping."));
}

TEST_F(ArchiveEditTest, StoredFolderNamesFollowTheNamingRule)
{
    // The space in the name shows that such names are stored unchanged.
    ASSERT_TRUE(WinePrefixFixture::writeFile(SimulatorFolder + QStringLiteral("Gauges\\My Gauge.gau"), "g"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(work(QStringLiteral("Stage\\Addon\\Docs\\Read.txt")), "r"));
    const QString archive = work(QStringLiteral("cabinet.zip"));
    CZIP zip;
    zip.boolErrorMessages_Show = false;
    zip.sZIPFile(archive);
    // Below the simulator folder: relative to it; the staging folder (the cut
    // text) is taken out of the folder.
    zip.Add({SimulatorFolder + QStringLiteral("Gauges\\My Gauge.gau"), work(QStringLiteral("Stage\\Addon\\Docs\\Read.txt"))},
            false, true, work(QStringLiteral("Stage\\")), true, false);
    EXPECT_EQ(zip.msErrorMessage, QString());
    // For the second file, cutting "...\Stage\" from "...\Stage\Addon\Docs\Read.txt" leaves
    // "Addon\Docs\Read.txt"; the path above the staging folder does not reach the archive.
    EXPECT_EQ(entries(archive), (QStringList{QStringLiteral("Gauges\\My Gauge.gau"),
                                             QStringLiteral("Addon\\Docs\\Read.txt")}));
}

// Without libzip every ZIP operation fails with a message that names it and
// leaves the archive as it was; once the library is there again they work.
TEST_F(ArchiveEditTest, AMissingZipLibraryIsNamedAndChangesNothing)
{
    const QString archive = makeZip(QStringLiteral("lib.zip"), {ZipSpec::file("a.txt", "a"), ZipSpec::file("b.txt", "b")});
    ASSERT_TRUE(WinePrefixFixture::writeFile(work(QStringLiteral("Src\\c.txt")), "c"));
    // Everything the operations need is prepared while the library can still be loaded, so that a
    // failure below comes from the missing library and not from missing files.
    const QByteArray before = WinePrefixFixture::readFile(archive);
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QStringLiteral("Out\\"))));
    // Puts the normal library back even if an assertion ends the test early, since the setting
    // would otherwise spoil the ZIP tests that follow.
    struct Restore {
        ~Restore() { ZipLibrary_Default(); }
    } restore;
    ZipLibrary_Set(QStringLiteral("tarvo-no-such-zip-library"), 4);
    const QString named = QStringLiteral("Zip error code: 17 (The ZIP library (libzip) could not be loaded.)");
    // The five operations share one form so that the loop can put the same checks to each of them.
    // The name in front appears in the output when a check fails.
    const std::pair<const char *, std::function<void(CZIP &)>> operations[] = {
        {"list", [](CZIP &zip) { zip.GetItems(); }},
        {"test", [](CZIP &zip) { bool ok = true; zip.Test(ok); }},
        {"extract",
         [&](CZIP &zip) {
             zip.sExtract_Folder(work(QStringLiteral("Out\\")));
             zip.varItemsToExtract = {QStringLiteral("a.txt")};
             zip.Extract(false);
         }},
        {"add", [&](CZIP &zip) { zip.Add({work(QStringLiteral("Src\\c.txt"))}, false, false, QString(), true, false); }},
        {"delete", [](CZIP &zip) { zip.Delete({QStringLiteral("a.txt")}, false); }},
    };
    for (const auto &[what, operation] : operations) {
        SCOPED_TRACE(what);
        // A new object for each operation, so that no message from the one before can satisfy the
        // check.
        CZIP zip;
        zip.boolErrorMessages_Show = false;
        zip.varStatusBar = &bar;
        zip.sZIPFile(archive);
        operation(zip);
        // The text is searched for and not compared as a whole, because an operation may put its
        // own wording around the library error.
        EXPECT_TRUE(zip.msErrorMessage.contains(named)) << zip.msErrorMessage.toStdString();
        EXPECT_EQ(WinePrefixFixture::readFile(archive), before);
    }
    // The extraction must not leave even an empty a.txt behind.
    EXPECT_TRUE(QDir(host(work(QStringLiteral("Out\\")))).isEmpty());

    // Done here and not left to the destructor, because the deletion below has to succeed with the
    // library back in place.
    ZipLibrary_Default();
    CZIP zip;
    zip.boolErrorMessages_Show = false;
    zip.varStatusBar = &bar;
    zip.sZIPFile(archive);
    zip.Delete({QStringLiteral("a.txt")}, false);
    EXPECT_EQ(zip.msErrorMessage, QString());
    EXPECT_EQ(entries(archive), QStringList{QStringLiteral("b.txt")});
}

// The library loaded is the one the program was built against, found under
// its soname (which differs between releases of the system), not a fixed name.
TEST(ZipLibrary, TheLibraryLoadedIsTheOneBuiltAgainst)
{
    // dladdr tells which loaded file contains a given address. For zip_open that is the libzip
    // this program is linked with; a result of 0 would mean that no file was found.
    Dl_info linked = {};
    ASSERT_NE(::dladdr(reinterpret_cast<void *>(&::zip_open), &linked), 0);
    ASSERT_NE(linked.dli_fname, nullptr);
    const QString loaded = ZipLibrary_FileName();
    ASSERT_FALSE(loaded.isEmpty());
    // The linked library is found under its soname.
    EXPECT_EQ(QFileInfo(loaded).fileName(), QFileInfo(QFile::decodeName(linked.dli_fname)).fileName());
}

TEST_F(ArchiveEditTest, DeletingEntriesFromAZipArchive)
{
    const QString archive = makeZip(QStringLiteral("del.zip"), {ZipSpec::file("a.txt", "a"), ZipSpec::file("Docs/b.txt", "b"),
                                                               ZipSpec::file("c.txt", "c")});
    CZIP zip;
    zip.boolErrorMessages_Show = false;
    zip.varStatusBar = &bar;
    zip.sZIPFile(archive);
    // Without the confirmation flag "*" is refused before anything is removed, which the entry
    // count below confirms.
    zip.Delete({QStringLiteral("*")}, false);
    EXPECT_EQ(zip.msErrorMessage, QStringLiteral("Mass deletion specified but confirmation flag was not set."));
    EXPECT_EQ(entries(archive).size(), 3);

    // The entry was stored as "Docs/b.txt": letter case and the kind of slash do not matter when a
    // name is looked up.
    zip.Delete({QStringLiteral("docs\\B.TXT")}, false);
    EXPECT_EQ(zip.msErrorMessage, QString());
    EXPECT_EQ(status.primaryTexts.last(), QStringLiteral("File was deleted."));
    EXPECT_EQ(entries(archive), (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.txt")}));

    // A name that matches no entry is an error, not a deletion of nothing that passes as done.
    zip.Delete({QStringLiteral("missing.txt")}, false);
    EXPECT_TRUE(zip.msErrorMessage.startsWith(QStringLiteral("Could not delete 'missing.txt' from '") + archive
                                              + QStringLiteral("'.")));

    // With the flag, "*" removes everything; the archive stays, empty.
    zip.Delete({QStringLiteral("*")}, true);
    EXPECT_EQ(zip.msErrorMessage, QString());
    // libzip by itself removes the file when an archive is closed without entries, so keeping an
    // empty archive takes extra work that this check protects.
    EXPECT_TRUE(QFileInfo::exists(host(archive)));
    EXPECT_TRUE(entries(archive).isEmpty());
    // The empty file must also be a valid archive, which listing it without an error shows.
    CZIP lister;
    lister.sZIPFile(archive);
    lister.GetItems();
    EXPECT_EQ(lister.msErrorMessage, QString());

    CZIP absent;
    absent.boolErrorMessages_Show = false;
    absent.sZIPFile(work(QStringLiteral("none.zip")));
    absent.Delete({QStringLiteral("a.txt")}, false);
    EXPECT_EQ(absent.msErrorMessage,
              QStringLiteral("Zip file '") + work(QStringLiteral("none.zip")) + QStringLiteral("' does not exist."));
}

TEST_F(ArchiveEditTest, RarArchivesAreNotChanged)
{
    // The copy gets an upper-case extension, so the refusal must not depend on the case of the
    // name.
    const QString archive = copyRar(QStringLiteral("folders.rar"), QStringLiteral("PACK.RAR"));
    const QByteArray before = read(archive);
    CZIP zip;
    zip.sZIPFile(archive);
    // Error boxes stay switched on in this test, so both refusals need a planned answer.
    boxes.plan({vbOK, vbOK});
    zip.Delete({QStringLiteral("readme.txt")}, false);
    EXPECT_EQ(zip.msErrorMessage, QStringLiteral("Cannot delete from RAR file '") + archive + QStringLiteral("'."));
    ASSERT_TRUE(WinePrefixFixture::writeFile(work(QStringLiteral("x.txt")), "x"));
    zip.Add({work(QStringLiteral("x.txt"))}, true, false, QString(), true, false);
    EXPECT_EQ(zip.msErrorMessage, QStringLiteral("Cannot add to RAR file '") + archive + QStringLiteral("'."));
    // Both shown in "Zip Error" boxes.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Zip Error"));
    // Comparing the bytes catches a rewrite that keeps the same entries.
    EXPECT_EQ(read(archive), before);
}

TEST_F(ArchiveEditTest, AFullDiskOrADamagedArchiveLeavesTheArchiveAsItWas)
{
    // Data that does not compress, so that every rewrite needs its room.
    auto noise = [](int size) {
        QByteArray b(size, '\0');
        // The generator turns zero into zero for ever, so the start value must not be zero. It is
        // fixed, which gives the same bytes in every run.
        quint32 x = 2463534242u;
        for (char &c : b) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = char(x);
        }
        return b;
    };
    const QString archive =
        makeZip(QStringLiteral("keep.zip"), {ZipSpec::file("a.txt", noise(100 * 1024)), ZipSpec::file("b.txt", "b")});
    // Kept as raw bytes, because a rewritten archive could show the same entries and still be a
    // different file.
    const QByteArray before = read(archive);
    ASSERT_TRUE(WinePrefixFixture::writeFile(work(QStringLiteral("big.bin")), noise(300 * 1024)));
    Drives_Cache_Clear();
    ChildProcessLimits fullDisk;
    // The limit lies below the 100 KB of a.txt. Deleting the tiny b.txt therefore fails as well,
    // because the rewrite has to copy a.txt, and adding needs room for big.bin on top.
    fullDisk.fileSizeLimit = 32 * 1024;
    for (const bool adding : {true, false}) {
        // The limit must not touch the test program itself, so the operation runs in a child
        // process. A failed expectation in there would not reach this process, so the outcome
        // travels back as a number.
        EXPECT_EQ(ChildProcess_Run(fullDisk,
                                   [&] {
                                       CZIP zip;
                                       zip.boolErrorMessages_Show = false;
                                       zip.sZIPFile(archive);
                                       if (adding)
                                           zip.Add({work(QStringLiteral("big.bin"))}, true, false, QString(), true,
                                                   false);
                                       else
                                           zip.Delete({QStringLiteral("b.txt")}, true);
                                       // A missing message means that the operation claimed
                                       // success in spite of the limit. That gives 1, so the
                                       // expected 0 stands for a reported failure.
                                       return zip.msErrorMessage.isEmpty() ? 1 : 0;
                                   }),
                  0)
            << adding;
        EXPECT_EQ(read(archive), before) << adding;
    }

    // A file that is no archive is not overwritten by an add.
    ASSERT_TRUE(WinePrefixFixture::writeFile(work(QStringLiteral("text.zip")), "plain text"));
    // The add is told that the archive exists, so the content has to be recognised as no archive
    // before anything is written.
    CZIP zip;
    zip.boolErrorMessages_Show = false;
    zip.sZIPFile(work(QStringLiteral("text.zip")));
    zip.Add({work(QStringLiteral("big.bin"))}, true, false, QString(), true, false);
    EXPECT_TRUE(zip.msErrorMessage.startsWith(QStringLiteral("Could not add file(s) to '")));
    EXPECT_EQ(read(work(QStringLiteral("text.zip"))), QByteArray("plain text"));
}

namespace {

// Deleting every entry leaves an empty archive written beside the old one and
// renamed over it: on a full disk the old archive stays whole, never deleted.
TEST_F(ArchiveEditTest, EmptyingAnArchiveOnAFullDiskKeepsIt)
{
    const QString archive =
        makeZip(QStringLiteral("all.zip"), {ZipSpec::file("a.txt", "a"), ZipSpec::file("b.txt", "b")});
    const QByteArray before = read(archive);
    // The limit applies to the child alone; this process can still read and compare the files
    // afterwards.
    ChildProcessLimits full;
    full.fileSizeLimit = 10; // less than the 22 bytes of an empty archive
    EXPECT_EQ(ChildProcess_Run(full, [&] {
                  CZIP zip;
                  zip.boolErrorMessages_Show = false;
                  zip.sZIPFile(archive);
                  zip.Delete({QStringLiteral("*")}, true);
                  return zip.msErrorMessage.isEmpty() ? 1 : 0;
              }),
              0)
        << "emptying the archive on a full disk passed as done";
    EXPECT_EQ(read(archive), before);
    // The pattern has a wildcard at both ends and hidden files are included, so a temporary copy
    // left beside the archive would show up, whether its name adds something in front or behind.
    EXPECT_EQ(QDir(host(work())).entryList({QStringLiteral("*all.zip*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("all.zip")});
}

// A program killed while libzip rewrites an archive leaves "<name>.XXXXXX"
// beside it, empty or cut before the archive's closing record. The next add
// or delete of that archive removes such copies, and nothing else: a
// finished archive or a note of that form is the user's.
TEST_F(ArchiveEditTest, CopiesLeftByAKilledRewriteGoAtTheNextRewrite)
{
    const QString archive =
        makeZip(QStringLiteral("Plane.zip"), {ZipSpec::file("a.txt", "a"), ZipSpec::file("b.txt", "b")});
    const QByteArray copy = read(archive);
    // Without its closing record the copy cannot be a finished archive, which is what tells an
    // abandoned rewrite from a file of the user.
    const QByteArray cut = copy.left(copy.size() - 22); // no end-of-central-directory record
    // These names end in a dot and six letters or digits, and the contents are a cut archive,
    // nothing at all, and a piece of 40 bytes. All three must go.
    const QList<QPair<QString, QByteArray>> stale{{QStringLiteral("Plane.zip.Ab12Cd"), cut},
                                                  {QStringLiteral("Plane.zip.zzzzzz"), QByteArray()},
                                                  {QStringLiteral("Plane.zip.000000"), cut.left(40)}};
    // Each of these misses one condition. "bak" and "tmp" are too short, "Ab12Cd7" is too long,
    // "Ab-2Cd" has a hyphen, and "Other.zip" is a different archive. "backup" and "readme" do have
    // six letters, but the first is a complete archive and the second holds plain text, so the
    // content has to be looked at as well as the name.
    const QList<QPair<QString, QByteArray>> kept{
        {QStringLiteral("Plane.zip.bak"), copy},      {QStringLiteral("Plane.zip.Ab12Cd7"), cut},
        {QStringLiteral("Other.zip.Ab12Cd"), cut},    {QStringLiteral("Plane.zip.Ab-2Cd"), cut},
        {QStringLiteral("Plane.zip.tmp"), cut},       {QStringLiteral("Plane.zip.backup"), copy},
        {QStringLiteral("Plane.zip.readme"), "Unpack with folders."}};
    ASSERT_TRUE(WinePrefixFixture::writeFile(work(QStringLiteral("new.txt")), "new"));
    // Adding comes first and leaves a.txt in place, so the second pass still has an entry to
    // delete.
    for (const bool adding : {true, false}) {
        // The files are written anew in each pass, since the first one removes the stale copies.
        for (const auto &file : stale + kept)
            ASSERT_TRUE(WinePrefixFixture::writeFile(work(file.first), file.second)) << file.first.toStdString();
        // A link of that form is never followed nor removed.
        const QString link = host(work(QStringLiteral("Plane.zip.LnK001")));
        ::unlink(QFile::encodeName(link).constData());
        // symlink fails when the name is taken, and the link of the first pass is meant to
        // survive, so it is unlinked before it is made again.
        ASSERT_EQ(::symlink(QFile::encodeName(host(work(QStringLiteral("new.txt")))).constData(),
                            QFile::encodeName(link).constData()),
                  0);
        Drives_Cache_Clear();
        CZIP zip;
        zip.boolErrorMessages_Show = false;
        zip.varStatusBar = &bar;
        zip.sZIPFile(archive);
        if (adding)
            zip.Add({work(QStringLiteral("new.txt"))}, true, false, QString(), true, false);
        else
            zip.Delete({QStringLiteral("a.txt")}, false);
        EXPECT_EQ(zip.msErrorMessage, QString()) << adding;
        for (const auto &file : stale)
            EXPECT_FALSE(QFileInfo::exists(host(work(file.first)))) << file.first.toStdString() << " " << adding;
        for (const auto &file : kept)
            EXPECT_EQ(read(work(file.first)), file.second) << file.first.toStdString() << " " << adding;
        // The link's name has the six-character form and its target is no archive, so it is being
        // a link that keeps it.
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << adding;
        // Shows that the file behind the link was neither removed nor changed.
        EXPECT_EQ(read(work(QStringLiteral("new.txt"))), QByteArray("new"));
    }
}

} // namespace

// A read-only archive is never rewritten, as on Windows; an archive reached
// through a link is rewritten at its target and the link stays.
TEST_F(ArchiveEditTest, ReadOnlyAndLinkedArchives)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(work(QStringLiteral("new.txt")), "new"));
    const QString locked = makeZip(QStringLiteral("locked.zip"), {ZipSpec::file("a.txt", "a")});
    // Replacing a file by renaming another over it needs write access to the folder, not to the
    // file. Mode 0444 alone would therefore not stop a rewrite; the attribute has to be checked.
    ASSERT_EQ(::chmod(QFile::encodeName(host(locked)).constData(), 0444), 0);
    const QByteArray before = read(locked);
    CZIP zip;
    zip.boolErrorMessages_Show = false;
    zip.sZIPFile(locked);
    zip.Delete({QStringLiteral("a.txt")}, false);
    EXPECT_TRUE(zip.msErrorMessage.startsWith(QStringLiteral("Could not delete 'a.txt' from '")));
    zip.Add({work(QStringLiteral("new.txt"))}, true, false, QString(), true, false);
    EXPECT_TRUE(zip.msErrorMessage.startsWith(QStringLiteral("Could not add file(s) to '")));
    EXPECT_EQ(read(locked), before);
    // The archive must also keep its mode: clearing the write protection to get the work done
    // would be a change too.
    EXPECT_FALSE(QFileInfo(host(locked)).permissions() & QFileDevice::WriteOwner);

    const QString real = makeZip(QStringLiteral("Store/real.zip"), {ZipSpec::file("a.txt", "a")});
    // The link lies in the work folder and its target in Store, so a rewrite at the wrong place
    // would show.
    ASSERT_EQ(::symlink(QFile::encodeName(host(real)).constData(),
                        QFile::encodeName(host(work(QStringLiteral("linked.zip")))).constData()),
              0);
    Drives_Cache_Clear();
    CZIP linked;
    linked.boolErrorMessages_Show = false;
    linked.sZIPFile(work(QStringLiteral("linked.zip")));
    // Both kinds of rewrite go through the link, one after the other, so the second also depends
    // on the link having outlived the first.
    linked.Add({work(QStringLiteral("new.txt"))}, true, false, QString(), true, false);
    EXPECT_EQ(linked.msErrorMessage, QString());
    linked.Delete({QStringLiteral("a.txt")}, false);
    EXPECT_EQ(linked.msErrorMessage, QString());
    // Renaming the new archive onto the link's own path would put a plain file there and leave the
    // real archive out of date.
    EXPECT_TRUE(QFileInfo(host(work(QStringLiteral("linked.zip")))).isSymLink());
    // The target is read directly: new.txt shows that the add arrived there, and the missing a.txt
    // that the deletion did.
    EXPECT_EQ(entries(real), QStringList{QStringLiteral("new.txt")});
}

} // namespace tarvo_test_CZIP_TestAddDelete
