/*
 * Exercises the routines that list, select, extract, open and summarise ZIP entries, against small
 * archives the tests build themselves. A test writes an archive with makeZip, has listAll turn it
 * into one CZIPFile per archive found, nested ones included, and calls the routine under test on
 * those listings. The selection lives in the listing objects, so each step of a test starts from
 * what the step before it left selected. Folder choices, replace questions and commands on
 * extracted files go to the services object, which answers as planned and records what it was
 * asked.
 */
#include "ArchiveTestSupport.h"

#include "archives/CZIP.h"
#include "archives/modZIPRoutines.h"
#include "startup/modGlobals_App.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace tarvo_test_ZIPRoutines {

namespace {

class RoutinesTest : public ArchiveTest
{
protected:
    CZIPFileList listAll(const QString &archive)
    {
        WinePrefixFixture::makeFolder(work(QStringLiteral("Imb\\")));
        CZIPFileList listings;
        bool hasImbedded = false;
        std::shared_ptr<CZIP> zip;
        // EXPECT is used because a fatal ASSERT needs a function that returns void. A failed
        // listing is therefore reported here but the caller still gets the list, and a test that
        // indexes into it does well to assert its size first.
        EXPECT_TRUE(ZIP_Items_Get(archive, listings, hasImbedded, true, work(QStringLiteral("Imb\\")), zip, items,
                                  compressed, uncompressed, false, nullptr, nullptr));
        return listings;
    }

    // An archive of an add-on with an archive inside it.
    QString nestedArchive()
    {
        // The inner archive is written as a file of its own first, because its finished bytes
        // become the data of the entry Packs/inner.zip below.
        const QString inner = makeZip(QStringLiteral("src/inner.zip"), {ZipSpec::file("Sound/engine.wav", "wav"),
                                                                       ZipSpec::file("pic.jpg", "jpg")});
        // The order of the entries fixes the keys the tests select by: 0 is readme.txt, 1 is
        // setup.exe, 2 is inner.zip and 3 is thumb.bmp. Inserting an entry anywhere but at the end
        // shifts those keys and breaks the selections.
        return makeZip(QStringLiteral("outer.zip"),
                       {ZipSpec::file("Docs/readme.txt", "readme"), ZipSpec::file("setup.exe", "exe"),
                        ZipSpec::file("Packs/inner.zip", read(inner)), ZipSpec::file("thumb.bmp", "bmp")});
    }

    // Totals over all listings, filled by listAll through ZIP_Items_Get and passed on to the
    // summary routines. For the nested archive items comes to 6, four outer entries and two inner
    // ones.
    qint64 items = 0, compressed = 0, uncompressed = 0;
};

} // namespace

TEST_F(RoutinesTest, SelectionsAndTheirTallies)
{
    // The outer archive comes first in the list and the one inside it second, which the indexing
    // below relies on.
    const CZIPFileList listings = listAll(nestedArchive());
    ASSERT_EQ(listings.size(), 2);
    CZIPFile &outer = *listings.first();
    CZIPFile &inner = *listings.at(1);

    outer.ZIPItems_Items_Selected_Set({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    const CFileSystem_Items_Selected &sel = *outer.mclsItems_Selected;
    // The total covers all four keys, while inner.zip, setup.exe and thumb.bmp each add one to the
    // tally of their kind. The readme shows up in none of the three kinds checked here, so they
    // add up to 3 and not 4.
    EXPECT_EQ(sel.lngItems_Selected_Total_Valid, 4);
    EXPECT_EQ(sel.lngItems_Selected_Total_ZIP, 1);
    EXPECT_EQ(sel.lngItems_Selected_Total_ProgramFiles, 1);
    EXPECT_EQ(sel.lngItems_Selected_Total_Images, 1);

    QStringList names, keys;
    // With both flags true the names keep their folders and the archive entry, key 2, is left out
    // of names and keys alike. With both false, further down, all four come back and
    // Packs\inner.zip is reduced to inner.zip.
    outer.ZIPItems_Items_Selected_Get(names, true, true, keys);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Docs\\readme.txt"), QStringLiteral("setup.exe"), QStringLiteral("thumb.bmp")}));
    EXPECT_EQ(keys, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")}));
    outer.ZIPItems_Items_Selected_Get(names, false, false, keys);
    EXPECT_EQ(names.size(), 4);
    EXPECT_EQ(names.at(2), QStringLiteral("inner.zip"));
    // Only the outer listing has a selection so far, so the count over both listings is its 4.
    EXPECT_EQ(ZIP_Items_Selected_Count(listings), 4);

    // The selection of an archive entry carries over to that archive's listing.
    outer.Zip_Items_ImbeddedZips_SelectOrDeselectAll(listings);
    // Key 2, the entry for inner.zip, is among the outer selection, so both entries of the inner
    // listing become selected. That raises the count over both listings from 4 to 6.
    EXPECT_EQ(inner.mclsItems_Selected->colItems, (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(inner.mclsItems_Selected->lngItems_Selected_Total_Audio, 1);
    EXPECT_EQ(ZIP_Items_Selected_Count(listings), 6);

    // Clearing empties the keys and the tallies.
    outer.ZIPItems_Items_Selected_Set({QStringLiteral("0")});
    // The outer selection is now key 0 alone. Since inner.zip is no longer in it, the same call
    // that selected everything in the inner listing now deselects it.
    outer.Zip_Items_ImbeddedZips_SelectOrDeselectAll(listings);
    EXPECT_TRUE(inner.mclsItems_Selected->colItems.isEmpty());
    outer.ZIPItems_Items_Selected_SetNone();
    EXPECT_TRUE(outer.mclsItems_Selected->colItems.isEmpty());
    EXPECT_EQ(outer.mclsItems_Selected->lngItems_Selected_Total_Valid, 0);
    outer.ZIPItems_Items_Selected_Get(names, true, false, keys);
    // An empty selection yields lists holding one empty string, not empty lists, so the size of
    // these lists can't be used to tell whether anything is selected.
    EXPECT_EQ(names, QStringList{QString()});
    EXPECT_EQ(keys, QStringList{QString()});
    EXPECT_EQ(ZIP_Items_Selected_Count(listings), 0);

    inner.ZIPItems_Items_Selected_SetAll();
    EXPECT_EQ(inner.mclsItems_Selected->colItems.size(), 2);
}

TEST_F(RoutinesTest, TheSelectionOfEveryListingIsExtracted)
{
    const CZIPFileList listings = listAll(nestedArchive());
    const QString target = work(QStringLiteral("Target\\"));
    // An empty target folder is refused even though nothing is selected, so it takes precedence
    // over the success that an empty selection gives with a real target.
    EXPECT_FALSE(ZIP_Items_Selected_ExtractAll(listings, QString(), true, true, false, false, nullptr));
    // Nothing selected anywhere: nothing to do, and that is a success.
    EXPECT_TRUE(ZIP_Items_Selected_ExtractAll(listings, target, true, true, false, false, nullptr));
    EXPECT_TRUE(filesBelow(host(target)).isEmpty());

    // Key 2 is inner.zip itself. It is selected here but missing from the expected files: its
    // entries come out through the second listing, directly under the target and not below Packs.
    listings.first()->ZIPItems_Items_Selected_Set({QStringLiteral("0"), QStringLiteral("2")});
    listings.at(1)->ZIPItems_Items_Selected_SetAll();
    ASSERT_TRUE(WinePrefixFixture::makeFolder(target));
    EXPECT_TRUE(ZIP_Items_Selected_ExtractAll(listings, target, true, true, false, false, nullptr));
    EXPECT_EQ(filesBelow(host(target)), (QStringList{QStringLiteral("Docs/readme.txt"), QStringLiteral("Sound/engine.wav"),
                                                     QStringLiteral("pic.jpg")}));
    // The routine for a single archive refuses an empty target as well, here with a name that does
    // exist in the archive.
    EXPECT_FALSE(ZIP_Items_Extract(listings.first()->Path(), {QStringLiteral("setup.exe")}, QString(), false, false,
                                   false, nullptr, nullptr));
}

TEST_F(RoutinesTest, CancelOnTheReplaceQuestionEndsTheExtractionAsAFailure)
{
    const CZIPFileList listings = listAll(nestedArchive());
    const QString target = work(QStringLiteral("Target\\"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(target));
    listings.first()->ZIPItems_Items_Selected_Set({QStringLiteral("0")});
    listings.at(1)->ZIPItems_Items_Selected_SetAll();
    // The first run puts all three files in place without a question. The runs below pass true as
    // the sixth argument, and it is then that existing files lead to the replace question.
    ASSERT_TRUE(ZIP_Items_Selected_ExtractAll(listings, target, true, true, false, false, nullptr));
    // Content that differs from the archive's "readme" makes an overwrite visible in the checks
    // below.
    WinePrefixFixture::writeFile(target + QStringLiteral("Docs\\readme.txt"), "mine");

    // Cancel at the first listing's question: False, and the other listing is not touched.
    services.replaceAnswers = {2};
    EXPECT_FALSE(ZIP_Items_Selected_ExtractAll(listings, target, true, true, false, true, nullptr));
    // All three selected files already exist in the target, so going on to the inner listing would
    // have asked about its files too. A single question shows that the extraction stopped at the
    // first one.
    EXPECT_EQ(services.replaceAsked.size(), 1);
    EXPECT_EQ(read(target + QStringLiteral("Docs\\readme.txt")), QByteArray("mine"));

    bool cancelled = false;
    services.replaceAnswers = {2};
    // The return value alone can't tell a cancel from another failure, so the last argument
    // reports it separately.
    EXPECT_FALSE(ZIP_Items_Extract(listings.first()->Path(), {QStringLiteral("Docs\\readme.txt")}, target, true,
                                   false, true, nullptr, nullptr, &cancelled));
    EXPECT_TRUE(cancelled);
    // No keeps the file and is no failure.
    services.replaceAnswers = {7};
    EXPECT_TRUE(ZIP_Items_Extract(listings.first()->Path(), {QStringLiteral("Docs\\readme.txt")}, target, true,
                                  false, true, nullptr, nullptr, &cancelled));
    // The flag was still true from the call before, so this also shows that the routine resets it
    // and callers may reuse one variable.
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(read(target + QStringLiteral("Docs\\readme.txt")), QByteArray("mine"));
}

TEST_F(RoutinesTest, PagesBringTheFilesTheyLinkTo)
{
    // The links cover distinct cases: pic.gif is named as a neighbour but stored in Manual/img,
    // pic2.gif is named only by the second page and stored under Other, img/deep.gif is a link
    // with a folder in it, and part2.html points back to index.htm, which must not start an
    // endless round.
    const QString archive = makeZip(
        QStringLiteral("manual.zip"),
        {ZipSpec::file("Manual/index.htm", "<a href=\"part2.html\">next</a>\n<img src=\"pic.gif\">\n"
                                           "<img src=\"img/deep.gif\">\n"),
         ZipSpec::file("Manual/part2.html", "<a href=\"index.htm\">back</a> <img src=\"pic2.gif\">"),
         ZipSpec::file("Manual/img/pic.gif", "gif"), ZipSpec::file("Other/pic2.gif", "gif2"),
         ZipSpec::file("Manual/img/deep.gif", "deep")});
    const CZIPFileList listings = listAll(archive);
    ASSERT_EQ(listings.size(), 1);
    CZIPFile &manual = *listings.first();

    // Only the first page is asked for. That pic2.gif arrives as well shows that linked pages are
    // searched in their turn: index.htm leads to part2.html, and that leads to pic2.gif.
    manual.ZIP_Items_Open({QStringLiteral("Manual\\index.htm")}, 1, &bar, nullptr);
    ASSERT_EQ(services.actions.size(), 1);
    const FakeArchiveServices::Action &open = services.actions.first();
    EXPECT_EQ(open.kind, QStringLiteral("open"));
    // The files brought along are written to the folder but not opened; just the requested name is
    // handed on.
    EXPECT_EQ(open.names, QStringList{QStringLiteral("index.htm")});
    ASSERT_TRUE(open.folder.startsWith(TempFolder + QStringLiteral("OPN"), Qt::CaseInsensitive));
    // Pages and pictures the pages name are placed beside them, each once,
    // wherever the archive keeps them; links into folders are not followed.
    EXPECT_EQ(filesBelow(host(open.folder)), (QStringList{QStringLiteral("index.htm"), QStringLiteral("part2.html"),
                                                          QStringLiteral("pic.gif"), QStringLiteral("pic2.gif")}));
}

TEST_F(RoutinesTest, EntryActionsHandTheExtractedNamesOn)
{
    const CZIPFileList listings = listAll(nestedArchive());
    CZIPFile &outer = *listings.first();
    outer.ZIPItems_Items_Selected_Set({QStringLiteral("0"), QStringLiteral("3")});
    outer.ZIP_Items_Selected_View(&bar, nullptr);
    outer.ZIP_Items_Selected_Play(&bar, nullptr);
    outer.ZIP_Items_Selected_ShowFileProperties(nullptr, &bar, nullptr);
    outer.ZIP_Items_ViewFiles({QStringLiteral("setup.exe")}, &bar, nullptr);
    ASSERT_EQ(services.actions.size(), 4);
    // The first three actions work from the selection, keys 0 and 3. The fourth was given
    // setup.exe by name, which isn't selected, so it is checked apart.
    for (int k = 0; k < 3; ++k) {
        // The names come without Docs because these actions extract straight into one folder,
        // where the next check finds readme.txt.
        EXPECT_EQ(services.actions.at(k).names, (QStringList{QStringLiteral("readme.txt"), QStringLiteral("thumb.bmp")}));
        EXPECT_TRUE(fileThere(services.actions.at(k).folder + QStringLiteral("readme.txt")));
    }
    EXPECT_EQ(services.actions.at(0).kind, QStringLiteral("view"));
    EXPECT_EQ(services.actions.at(1).kind, QStringLiteral("play"));
    EXPECT_EQ(services.actions.at(2).kind, QStringLiteral("properties"));
    EXPECT_EQ(services.actions.at(3).names, QStringList{QStringLiteral("setup.exe")});

    // Extraction into a chosen folder, or "Extraction aborted." without one.
    outer.ZIP_Items_Extract_ShowDialog(outer.Path(), &bar, nullptr, work());
    EXPECT_EQ(status.primaryTexts.last(), QStringLiteral("Extraction aborted."));
    services.pickedFolder = work(QStringLiteral("Chosen\\"));
    services.pickedUseFolderNames = true;
    WinePrefixFixture::makeFolder(services.pickedFolder);
    outer.ZIP_Items_Extract_ShowDialog(outer.Path(), &bar, nullptr, work());
    // The same selection lands under Docs this time, since the planned answer asks for folder
    // names to be used.
    EXPECT_EQ(filesBelow(host(services.pickedFolder)), (QStringList{QStringLiteral("Docs/readme.txt"), QStringLiteral("thumb.bmp")}));

    // The blanks around the path are trimmed before it is passed on, and the empty path in the
    // next call is dropped, which leaves exactly one recorded entry.
    ZIPFile_WorkWith_Show(QStringLiteral(" ") + outer.Path() + QStringLiteral(" "));
    ZIPFile_WorkWith_Show(QString());
    EXPECT_EQ(services.workWith, QStringList{outer.Path()});
}

TEST_F(RoutinesTest, TheArchiveSummary)
{
    // The summary holds numbers and a date, and the size is compared with plain QString::number
    // output, so the texts must not follow the machine's locale. The last line of the test sets
    // the default back to the system's.
    QLocale::setDefault(QLocale::c());
    const CZIPFileList listings = listAll(nestedArchive());
    const CZIPFile &outer = *listings.first();
    const QString top = outer.ZIP_Summary_Text(items, compressed, uncompressed);
    // The file was created as outer.zip; the summary shows it with a capital first letter.
    EXPECT_TRUE(top.startsWith(QStringLiteral("Filename:  \t\tOuter.zip\r\nFolder:  \t\t\t") + work()
                               + QStringLiteral("\r\nDate/Time:  \t\t")));
    EXPECT_TRUE(top.contains(QStringLiteral("\r\n\r\nEntries:  \t\t\t4 items\r\nCompressed:  \t\t")));
    EXPECT_TRUE(top.contains(QStringLiteral("Uncompressed:  \t\t") + QString::number(outer.lngTotal_SizeUncompressed)
                             + QStringLiteral(" bytes\r\n")));
    // Entries counts the 4 of this archive alone, while Total Entries adds the 2 of the embedded
    // one. The total lines belong to archives that contain others, so the embedded listing below
    // lacks them although it gets the same totals.
    EXPECT_TRUE(top.contains(QStringLiteral("\r\n\r\nImbedded Zips?  \t\tYes\r\nTotal Entries:  \t\t6 items\r\n")));
    EXPECT_TRUE(top.contains(QStringLiteral("Total Compressed:  \t")));
    EXPECT_FALSE(top.contains(QStringLiteral("Parent:")));

    const QString embedded = listings.at(1)->ZIP_Summary_Text(items, compressed, uncompressed);
    EXPECT_TRUE(embedded.contains(QStringLiteral("Parent:  \t\t\tOuter.zip\r\nParent Folder:  \t\t") + work()));
    EXPECT_TRUE(embedded.contains(QStringLiteral("Imbedded Zips?  \t\tNo\r\n")));
    EXPECT_FALSE(embedded.contains(QStringLiteral("Total Entries:")));

    // Nothing to save: no savings line.
    const CZIPFileList empty = listAll(makeZip(QStringLiteral("empty.zip"), {ZipSpec::file("zero.txt", "")}));
    // The archive's one entry has no bytes, and the totals passed in match it: 1 item, 0
    // compressed and 0 uncompressed.
    EXPECT_FALSE(empty.first()->ZIP_Summary_Text(1, 0, 0).contains(QStringLiteral("Savings")));
    EXPECT_TRUE(top.contains(QStringLiteral("Total Savings:  \t\t")));

    // listAll has run for another archive since the summaries above, so the totals need not be
    // those of the nested archive. Only the title and icon of the box are checked.
    listings.at(1)->ZIP_Summary_ShowDialog(items, compressed, uncompressed);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Archive Summary"));
    EXPECT_EQ(boxes.last().icon, vbInformation);
    QLocale::setDefault(QLocale::system());
}

} // namespace tarvo_test_ZIPRoutines
