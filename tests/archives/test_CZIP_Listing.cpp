/*
 * Exercises reading of ZIP and RAR archives: the entries, sizes and parent links a listing holds,
 * and the messages left when reading fails. Many tests build or copy an archive into the work
 * folder, pass it to the fixture's list(), and compare the CZIPFile objects that come back, the
 * outer archive first and the archives embedded in it after. The fixture also keeps the CZIP
 * object and the totals of the call, so they can be checked next to the listings. Where an error
 * text or a counter matters, CZIP and CUnRAR are driven directly. The ratio and DOS time
 * calculations are checked with plain values and need no archive.
 */
#include "ArchiveTestSupport.h"

#include "archives/CTKUnrar.h"
#include "archives/CUnRAR.h"
#include "archives/CZIP.h"
#include "archives/CZipEngine.h"
#include "archives/modZIPRoutines.h"
#include "archives/MTKUnrar.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvo_test_CZIP_Listing {

namespace {

// Keeps the output arguments of ZIP_Items_Get as members, so that a test can look at the CZIP
// object and the totals once list() has returned. GoogleTest builds a new fixture for each test,
// so nothing carries over from one test to the next.
class ListingTest : public ArchiveTest
{
protected:
    // Lists an archive with the archives inside it, extracted under "Imbedded\".
    bool list(const QString &archive, CZIPFileList &listings, bool imbedded = true)
    {
        // The extraction folder must exist before the call: when an archive holds another one and
        // this folder is missing, ZIP_Items_Get returns false.
        WinePrefixFixture::makeFolder(work(QStringLiteral("Imbedded\\")));
        bool hasImbedded = false;
        return ZIP_Items_Get(archive, listings, hasImbedded, imbedded, work(QStringLiteral("Imbedded\\")), zip,
                             totalItems, totalCompressed, totalUncompressed, false, &bar, nullptr);
    }

    // Folder and file name are joined by '|', which Windows does not allow in names, so the split
    // stays visible: "Aircraft\|" is a folder entry with an empty file name, "|Readme.txt" a file
    // at the root.
    QStringList names(const CZIPFile &listing) const
    {
        QStringList n;
        for (const auto &item : listing.varZIPItems())
            n.append(item->sPath + QLatin1Char('|') + item->sFilename);
        return n;
    }

    // Set by ZIP_Items_Get, also when the listing fails; tests read its msErrorMessage afterwards.
    std::shared_ptr<CZIP> zip;
    // No archive can give a count of -1, so a total the call left alone can be told from the zero
    // of an empty archive.
    qint64 totalItems = -1, totalCompressed = -1, totalUncompressed = -1;
};

} // namespace

TEST_F(ListingTest, ZipEntriesKeepTheirOrderFoldersNamesAndFacts)
{
    ZipSpec readme = ZipSpec::file("Readme.txt", QByteArray(1000, 'r'));
    ZipSpec stored = ZipSpec::file("Aircraft/Model/plane.mdl", "model");
    // Stored without compression, to be recognised by boolMethodStore below.
    stored.store = true;
    stored.readOnly = true;
    ZipSpec cp437 = ZipSpec::file("Docs/B\x84r.txt", "cp437 name"); // 0x84 is "ä" in code page 437
    cp437.cp437 = true;
    // The literal for the last name is split after \x9c because 'b' and 'e' are hex digits and
    // would otherwise be read as part of the escape.
    const QString archive =
        makeZip(QStringLiteral("pack.zip"), {readme, ZipSpec::folder("Aircraft/"), stored, cp437,
                                             ZipSpec::file("Docs/\xc3\x9c" "ber.txt", "utf-8 name")});
    CZIPFileList listings;
    ASSERT_TRUE(list(archive, listings));
    ASSERT_EQ(listings.size(), 1);
    const CZIPFile &l = *listings.first();
    // Slashes in the archive come out as backslashes, and both name encodings end up as the same
    // kind of Unicode text.
    EXPECT_EQ(names(l), (QStringList{QStringLiteral("|Readme.txt"), QStringLiteral("Aircraft\\|"),
                                     QStringLiteral("Aircraft\\Model\\|plane.mdl"),
                                     QStringLiteral("Docs\\|B\u00e4r.txt"), QStringLiteral("Docs\\|\u00dcber.txt")}));
    // The key is the zero-based position in the archive, folder entries included. Look-ups by key
    // and mlngParentItemKey depend on this.
    for (int k = 0; k < l.varZIPItems().size(); ++k)
        EXPECT_EQ(l.varZIPItems().at(k)->lngKey, k);

    const CZIPFileItem &r = *l.varZIPItems().at(0);
    EXPECT_EQ(r.lngSize_Uncompressed, 1000);
    EXPECT_LT(r.lngSize_Compressed, 1000);
    // The ratio is the percentage saved, not the percentage left: a thousand equal bytes shrink to
    // a few, so it lies near 100.
    EXPECT_GT(r.intRatio, 90);
    EXPECT_FALSE(r.boolMethodStore);
    EXPECT_TRUE(r.boolCRC32Known);
    EXPECT_EQ(r.dteDate, QDate(2020, 6, 15));
    // DOS time stores seconds in steps of two, so an even value such as 30 comes back exactly.
    EXPECT_EQ(r.dteTime, QTime(10, 20, 30));
    EXPECT_TRUE(l.varZIPItems().at(1)->boolAttribute_Directory);
    const CZIPFileItem &m = *l.varZIPItems().at(2);
    EXPECT_TRUE(m.boolMethodStore);
    EXPECT_TRUE(m.boolAttribute_ReadOnly);
    EXPECT_EQ(m.lngCRC32, 0xD79572D9u); // CRC-32 of "model"

    // Folders are not counted as entries, but their sizes count.
    EXPECT_EQ(l.lngTotal_Items, 4);
    // The terms are Readme.txt, "model", "cp437 name" and "utf-8 name"; the folder entry adds
    // nothing.
    EXPECT_EQ(l.lngTotal_SizeUncompressed, 1000 + 5 + 10 + 10);
    EXPECT_EQ(l.sFilename, QStringLiteral("pack.zip"));
    EXPECT_EQ(l.sFolder, work());
    EXPECT_FALSE(l.boolHasImbeddedZIPs);
    EXPECT_TRUE(zip->boolZipItemsUseFolderNames);
    // With a single listing the totals of the call equal those of that listing.
    EXPECT_EQ(totalItems, 4);
    EXPECT_EQ(totalUncompressed, l.lngTotal_SizeUncompressed);
    EXPECT_EQ(totalCompressed, l.lngTotal_SizeCompressed);
}

// Sizes come from the archive as it declares them; a ratio out of range is
// bounded before it is rounded (rounding it first has no defined result).
TEST(ZipListing, CompressionRatiosStayWithinZeroToAHundred)
{
    constexpr quint64 Max = std::numeric_limits<quint64>::max();
    // The ratio is 100 * (1 - packed / size), rounded: 3 and 2 give 33.3, so 33, and 200 and 1
    // give 99.5, so 100. A size of 0 gives 0 instead of a division by zero, and a packed size
    // above the real one gives 0 instead of a negative number. The last row would overflow 64 bits
    // if 2^61 were multiplied by 100 as an integer.
    const struct {
        quint64 size, packed;
        int ratio;
    } cases[] = {
        {100, 50, 50},  {3, 2, 33},          {1000, 0, 100},    {0, 5, 0},
        {10, 10, 0},    {10, 4000000000, 0}, {1, Max, 0},       {Max, 1, 100},
        {Max, Max, 0},  {200, 1, 100},       {1ull << 62, 1ull << 61, 50},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZipCompressionRatio_Get(c.size, c.packed), c.ratio) << c.size << " " << c.packed;
}

TEST_F(ListingTest, EmbeddedArchivesFollowTheArchiveThatHoldsThem)
{
    // The archives are built from the inside out, because the bytes of one become an entry of the
    // next. The src folder keeps these building blocks away from the outer archive that is listed.
    const QString inner = makeZip(QStringLiteral("src/inner.zip"), {ZipSpec::file("deep.txt", "deep")});
    const QString middle =
        makeZip(QStringLiteral("src/middle.zip"), {ZipSpec::file("mid.txt", "mid"),
                                                   ZipSpec::file("Packs/inner.zip", read(inner))});
    // The upper-case extension makes sure that embedded archives are recognised whatever the case
    // of their name.
    const QString outer = makeZip(QStringLiteral("outer.zip"), {ZipSpec::file("Middle.ZIP", read(middle)),
                                                                ZipSpec::file("top.txt", "top")});
    CZIPFileList listings;
    ASSERT_TRUE(list(outer, listings));
    ASSERT_EQ(listings.size(), 3);
    EXPECT_EQ(listings.at(0)->sFilename, QStringLiteral("outer.zip"));
    EXPECT_TRUE(listings.at(0)->sFilename_Parent.isEmpty());
    EXPECT_TRUE(listings.at(0)->boolHasImbeddedZIPs);

    const CZIPFile &mid = *listings.at(1);
    EXPECT_EQ(mid.sFilename, QStringLiteral("Middle.ZIP"));
    EXPECT_EQ(mid.sFilename_Parent, QStringLiteral("outer.zip"));
    EXPECT_EQ(mid.sFolder_Parent, work());
    // The extracted copy lies in a folder of its own whose name begins with IMB. Just the start is
    // compared, as the rest of the path is not fixed by this test.
    EXPECT_TRUE(mid.sFolder.startsWith(work(QStringLiteral("Imbedded\\IMB")), Qt::CaseInsensitive));
    // The link to the parent is weak: lock() gives the parent only as long as something else, here
    // the list, still owns it.
    EXPECT_EQ(mid.mclsParentListing.lock(), listings.at(0));
    // Middle.ZIP is the first entry of outer.zip, hence key 0.
    EXPECT_EQ(mid.mlngParentItemKey, 0);

    // The third names the second, as extracted, as its parent.
    const CZIPFile &deep = *listings.at(2);
    EXPECT_EQ(deep.sFilename, QStringLiteral("inner.zip"));
    EXPECT_EQ(deep.sFilename_Parent, QStringLiteral("Middle.ZIP"));
    EXPECT_EQ(deep.sFolder_Parent, mid.sFolder);
    EXPECT_EQ(names(deep), QStringList{QStringLiteral("|deep.txt")});

    // Each archive's entries count once.
    EXPECT_EQ(totalItems, 2 + 2 + 1);
    // The 4 is the length of "deep", the one entry of the innermost archive.
    EXPECT_EQ(totalUncompressed, listings.at(0)->lngTotal_SizeUncompressed + mid.lngTotal_SizeUncompressed + 4);

    // Without embedded processing only the archive itself is listed, and it
    // still knows it holds archives.
    CZIPFileList alone;
    ASSERT_TRUE(list(outer, alone, false));
    ASSERT_EQ(alone.size(), 1);
    EXPECT_TRUE(alone.first()->boolHasImbeddedZIPs);
}

TEST_F(ListingTest, AnArchiveHoldingItselfIsListedFourLevelsDeep)
{
    // self.zip holds self.zip, six times over.
    QByteArray bytes;
    // The first pass makes an archive with a text file, and each later pass wraps the result of
    // the one before. With the wrapping after the loop that makes seven archives in one another,
    // more than the five that get listed, so it is the depth limit that ends the descent and not a
    // lack of archives.
    for (int level = 0; level < 6; ++level) {
        const QString path = makeZip(QStringLiteral("build/self.zip"),
                                     level == 0 ? QList<ZipSpec>{ZipSpec::file("end.txt", "end")}
                                                : QList<ZipSpec>{ZipSpec::file("self.zip", bytes)});
        // The next pass writes to the same path, so the bytes have to be taken before that.
        bytes = read(path);
    }
    const QString archive = makeZip(QStringLiteral("self.zip"), {ZipSpec::file("self.zip", bytes)});
    CZIPFileList listings;
    ASSERT_TRUE(list(archive, listings));
    ASSERT_EQ(listings.size(), 5);
    // Index 0 is the outer archive, so the index of a listing equals its level. The folder check
    // shows that each level was extracted from the one just above it.
    for (int k = 1; k < 5; ++k) {
        EXPECT_EQ(listings.at(k)->mintImbeddedLevel, k);
        EXPECT_EQ(listings.at(k)->sFolder_Parent, listings.at(k - 1)->sFolder);
    }
    // The last level lists its archive as a plain entry.
    EXPECT_TRUE(listings.at(4)->boolHasImbeddedZIPs);
    EXPECT_EQ(names(*listings.at(4)), QStringList{QStringLiteral("|self.zip")});
}

TEST_F(ListingTest, FailuresAreNamedAndLeaveTheCallersValues)
{
    // A file that is no archive: no listings, totals untouched, the object answered.
    WinePrefixFixture::writeFile(work(QStringLiteral("broken.zip")), "this is not a zip archive");
    // The list starts with one element, so finding it empty afterwards proves that a failing call
    // clears it.
    CZIPFileList listings{std::make_shared<CZIPFile>()};
    EXPECT_FALSE(list(work(QStringLiteral("broken.zip")), listings));
    EXPECT_TRUE(listings.isEmpty());
    EXPECT_EQ(totalItems, -1);
    ASSERT_TRUE(zip);
    EXPECT_TRUE(zip->msErrorMessage.startsWith(QStringLiteral("An error occurred while reading zip file contents.")));
    EXPECT_TRUE(zip->msErrorMessage.contains(QStringLiteral("Zip error code: 3 (")));

    // A missing folder for embedded archives: the listing stays, but the call fails.
    const QString outer = makeZip(QStringLiteral("outer.zip"), {ZipSpec::file("inner.zip", "x")});
    // CZIP is used directly here because its colZIPContents shows that the outer listing survives
    // the error, while ZIP_Items_Get below reports the same case just as false.
    CZIP direct;
    direct.boolErrorMessages_Show = false;
    direct.boolImbeddedZIPs_Process = true;
    direct.sImbeddedZIPs_ExtractionFolder = work(QStringLiteral("Missing\\"));
    direct.sZIPFile(outer);
    direct.GetItems();
    EXPECT_EQ(direct.msErrorMessage,
              QStringLiteral("Invalid extraction folder specified for extracting imbedded zip files."));
    EXPECT_EQ(direct.colZIPContents.size(), 1);
    bool hasImbedded = false;
    std::shared_ptr<CZIP> routineZip;
    CZIPFileList routineListings;
    EXPECT_FALSE(ZIP_Items_Get(outer, routineListings, hasImbedded, true, work(QStringLiteral("Missing\\")),
                               routineZip, totalItems, totalCompressed, totalUncompressed, false, nullptr, nullptr));

    // An inner archive that cannot be listed is skipped.
    CZIPFileList skipped;
    // list() creates the extraction folder, so what is left to go wrong is the inner file itself,
    // whose content "x" is no archive. That costs its listing but not the success of the call.
    ASSERT_TRUE(list(outer, skipped));
    EXPECT_EQ(skipped.size(), 1);

    CZIP empty;
    empty.GetItems();
    EXPECT_EQ(empty.msErrorMessage, QStringLiteral("Nothing specified for extraction."));
}

TEST_F(ListingTest, RarEntriesFillTheSameModel)
{
    // The same add-on as a RAR 4 and a RAR 5 archive.
    for (const QString &fixture : {QStringLiteral("folders.rar"), QStringLiteral("folders5.rar")}) {
        CZIPFileList listings;
        ASSERT_TRUE(list(copyRar(fixture), listings)) << fixture.toStdString();
        ASSERT_EQ(listings.size(), 1);
        const CZIPFile &l = *listings.first();
        // The order is the one stored in the archive and is not sorted: the model file comes
        // before the folder entry that contains it.
        EXPECT_EQ(names(l), (QStringList{QStringLiteral("Aircraft\\Model\\|plane.mdl"), QStringLiteral("Aircraft\\|"),
                                         QStringLiteral("|readme.txt"), QStringLiteral("Docs\\|Umlaut\u00e4.txt"),
                                         QStringLiteral("x\\|f.txt"), QStringLiteral("y\\|f.txt")}))
            << fixture.toStdString();
        const CZIPFileItem &model = *l.varZIPItems().at(0);
        EXPECT_EQ(model.lngSize_Uncompressed, 28);
        EXPECT_EQ(model.lngSize_Compressed, 28);
        EXPECT_TRUE(model.boolMethodStore);
        EXPECT_EQ(model.dteDate, QDate(2021, 3, 14));
        EXPECT_EQ(model.dteTime, QTime(15, 9, 26));
        EXPECT_TRUE(l.varZIPItems().at(1)->boolAttribute_Directory);
        // Six entries are listed, but the folder entry does not count as an item.
        EXPECT_EQ(l.lngTotal_Items, 5);
        EXPECT_TRUE(zip->boolZipItemsUseFolderNames);
        EXPECT_FALSE(zip->mboolTotalSize_Miscalc);
    }
    // This is the copy that the loop above left in the work folder.
    const QString archive = work(QStringLiteral("folders.rar"));

    // The reader keeps the entry names of its last listing.
    CUnRAR rar;
    rar.sRARFile = archive;
    std::shared_ptr<CZIPFile> listing;
    CZIP counters;
    ASSERT_TRUE(rar.List(listing, &counters));
    QStringList entryNames;
    rar.sarrayFilenames_Get(entryNames);
    // The names include the folder entry, so there are six, while the counter below takes in the
    // five files.
    EXPECT_EQ(entryNames.size(), 6);
    EXPECT_EQ(entryNames.first(), QStringLiteral("Aircraft\\Model\\plane.mdl"));
    EXPECT_EQ(counters.mlngTotalFiles_Current, 5);
}

TEST_F(ListingTest, RarListingsThatCannotBeRead)
{
    // An empty archive lists as empty, as an empty ZIP does.
    CZIPFileList listings;
    ASSERT_TRUE(list(copyRar(QStringLiteral("empty.rar")), listings));
    ASSERT_EQ(listings.size(), 1);
    EXPECT_TRUE(listings.first()->varZIPItems().isEmpty());

    // Each row pairs an archive with the text CUnRAR must leave in strLastErrorMsg.
    const struct {
        const char *fixture; // "" for a text file named .rar
        const char *reason;
    } cases[] = {
        {"", "File is not RAR archive"},
        {"truncated.rar", "CRC error"},
        {"volume.rar", "Volume open error"},
    };
    for (const auto &c : cases) {
        QString path;
        if (*c.fixture) {
            path = copyRar(QString::fromLatin1(c.fixture));
        } else {
            path = work(QStringLiteral("text.rar"));
            WinePrefixFixture::writeFile(path, "just text");
        }
        CUnRAR rar;
        rar.sRARFile = path;
        std::shared_ptr<CZIPFile> listing;
        CZIP counters;
        EXPECT_FALSE(rar.List(listing, &counters)) << c.fixture;
        EXPECT_EQ(rar.objTKUnrar.strLastErrorMsg, QString::fromLatin1(c.reason)) << c.fixture;

        CZIPFileList failed;
        EXPECT_FALSE(list(path, failed)) << c.fixture;
        // The whole text is compared: for a RAR file the specific reason stays in the reader and
        // no error code is appended, unlike the message for a broken ZIP.
        EXPECT_EQ(zip->msErrorMessage, QStringLiteral("An error occurred while reading zip file contents."));
    }
}

TEST_F(ListingTest, RarInsideZipIsListedAsAnEmbeddedArchive)
{
    const QString outer = makeZip(QStringLiteral("outer.zip"),
                                  {ZipSpec::file("Scenery/pack.RAR", read(copyRar(QStringLiteral("folders.rar"))))});
    CZIPFileList listings;
    ASSERT_TRUE(list(outer, listings));
    ASSERT_EQ(listings.size(), 2);
    EXPECT_EQ(listings.at(1)->sFilename, QStringLiteral("pack.RAR"));
    // Five files and one folder entry, the same as when the RAR file is listed by itself.
    EXPECT_EQ(listings.at(1)->varZIPItems().size(), 6);
    int zips = 0, rars = 0;
    zip->ArchiveFiles_Count(zips, rars);
    EXPECT_EQ(zips, 1);
    EXPECT_EQ(rars, 1);
}

TEST_F(ListingTest, LookUpsByListingPositionAndEntryKey)
{
    const QString outer = makeZip(QStringLiteral("outer.zip"),
                                  {ZipSpec::file("a.txt", "a"), ZipSpec::file("in.zip", read(makeZip(
                                                                    QStringLiteral("src/in.zip"),
                                                                    {ZipSpec::file("b.txt", "bb")})))});
    CZIPFileList listings;
    ASSERT_TRUE(list(outer, listings));
    std::shared_ptr<CZIPFile> listing;
    // Listing positions count from 1 but entry keys from 0: position 2 is listings.at(1), and key
    // 0 in it is b.txt. With two listings, 0 and 3 are the nearest positions out of range.
    EXPECT_TRUE(zip->CZIPFile_GetGivenCAddon_Item(2, listing));
    EXPECT_EQ(listing, listings.at(1));
    EXPECT_FALSE(zip->CZIPFile_GetGivenCAddon_Item(0, listing));
    EXPECT_FALSE(zip->CZIPFile_GetGivenCAddon_Item(3, listing));

    std::shared_ptr<CZIPFileItem> item;
    EXPECT_TRUE(zip->CZIPFileItem_GetGivenCAddon_Item(2, 0, item));
    EXPECT_EQ(item->sFilename, QStringLiteral("b.txt"));
    EXPECT_FALSE(zip->CZIPFileItem_GetGivenCAddon_Item(1, 5, item));
    // After a failed look-up the item is still a valid object but has no name, so the b.txt found
    // before cannot be mistaken for the result.
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->sFilename.isEmpty());

    // The folder starts with a text so that the check below can tell a root entry, which sets it
    // to empty, from a call that never wrote to it.
    QString name, folder = QStringLiteral("kept");
    EXPECT_TRUE(listings.first()->ZIP_Item_FilenameAndFolder_GetUsingKey(1, name, folder));
    EXPECT_EQ(name, QStringLiteral("in.zip"));
    EXPECT_EQ(folder, QString());
    EXPECT_FALSE(listings.first()->ZIP_Item_FilenameAndFolder_GetUsingKey(9, name, folder));
}

TEST(RarReader, DosTimesAndSizeHalves)
{
    // The start values differ from the expected ones, so the checks below prove that both were
    // written.
    QDate date(2000, 1, 1);
    QTime time(1, 1, 1);
    // 14 March 2021, 15:09:26.
    const quint32 dos = (quint32(41) << 25) | (3u << 21) | (14u << 16) | (15u << 11) | (9u << 5) | 13u;
    // The year field holds 41, counted from 1980, which gives 2021; the seconds field holds 13
    // steps of two, which gives 26.
    EXPECT_EQ(CTKUnrar::RARFileTimeToVBDate(dos, date, time), QDateTime(QDate(2021, 3, 14), QTime(15, 9, 26)));
    EXPECT_EQ(date, QDate(2021, 3, 14));
    EXPECT_EQ(time, QTime(15, 9, 26));
    // Months 0 and 13 lie just outside the calendar. The return value falls back to the first day
    // of 1980, while the two reference arguments keep what they had.
    for (const quint32 month : {0u, 13u}) {
        QDate d(2000, 1, 1);
        QTime t(1, 1, 1);
        EXPECT_EQ(CTKUnrar::RARFileTimeToVBDate((month << 21) | (1u << 16), d, t),
                  QDateTime(QDate(1980, 1, 1), QTime(0, 0)));
        EXPECT_EQ(d, QDate(2000, 1, 1));
        EXPECT_EQ(t, QTime(1, 1, 1));
    }
    // A signed 32-bit value is taken by its bits: -1 has all of them set, which is 2^32 - 1.
    EXPECT_EQ(CTKUnrar::LongToUnsigned(-1), 4294967295.0);
    EXPECT_EQ(CTKUnrar::LongToUnsigned(7), 7.0);
    // The first argument is the high half and weighs 2^32. The low half is taken as unsigned, so
    // -1 there adds 4294967295 instead of subtracting one.
    EXPECT_EQ(SizeHalves_Combine(1, 0), 4294967296.0);
    EXPECT_EQ(SizeHalves_Combine(0, -1), 4294967295.0);
}

TEST_F(ListingTest, AMissingRarLibraryIsNamedAndTheNextReadWorksOnceItIsThere)
{
    const QString archive = copyRar(QStringLiteral("folders.rar"));
    // The destructor puts the library name back even when an ASSERT leaves the test early;
    // otherwise later RAR tests in this process would fail too.
    struct Restore {
        ~Restore() { rarlib::RarLibrary_Set(QStringLiteral("archive"), 13); }
    } restore;
    rarlib::RarLibrary_Set(QStringLiteral("tarvo-no-such-archive-library"), 13);
    CUnRAR rar;
    rar.sRARFile = archive;
    std::shared_ptr<CZIPFile> listing;
    CZIP counters;
    EXPECT_FALSE(rar.List(listing, &counters));
    EXPECT_EQ(rar.objTKUnrar.strLastErrorMsg, QStringLiteral("The RAR library (libarchive) could not be loaded."));

    // Reading again in the same process shows that a failed load is not remembered once the name
    // is right.
    rarlib::RarLibrary_Set(QStringLiteral("archive"), 13);
    CUnRAR again;
    again.sRARFile = archive;
    EXPECT_TRUE(again.List(listing, &counters));
}

} // namespace tarvo_test_CZIP_Listing
