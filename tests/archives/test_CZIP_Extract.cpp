/*
 * Runs extractions from real ZIP and RAR archives into a work folder and checks the files on disk,
 * the error text, the status texts and the message boxes. A test builds or copies an archive, sets
 * up a CZIP through prepare, changes single options after that, and then calls Extract. Other
 * tests go through the listings that GetItems or ZIP_Items_Get produce, including those of
 * archives inside archives. Size budgets and the free-space probe are shared by the whole process,
 * so the tests that change them restore them through guard objects.
 */
#include "ArchiveTestSupport.h"

#include "archives/ArchiveFileWriter.h"
#include "archives/CUnRAR.h"
#include "archives/CZIP.h"
#include "archives/modZIPRoutines.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <gtest/gtest.h>

#include <unistd.h>

namespace tarvo_test_CZIP_Extract {

namespace {

// The members inherited from ArchiveTest (status, boxes, services, bar) collect what the
// extraction reports and asks. They last for a whole test, so counts and texts add up over several
// extractions within it.
class ExtractTest : public ArchiveTest
{
protected:
    // A CZIP set up to extract names of the archive into the target folder.
    void prepare(CZIP &zip, const QString &archive, const QStringList &names, const QString &target = QString())
    {
        // Messages are off by default, so a failure is seen only in msErrorMessage. A test that
        // wants message boxes must switch them on after this call, since the call resets the flag.
        // The overwrite option is not touched here and keeps the value the object already has.
        zip.boolErrorMessages_Show = false;
        // The target is created before extracting. An empty target stands for the Out folder, the
        // same one that out() names.
        WinePrefixFixture::makeFolder(target.isEmpty() ? work(QStringLiteral("Out\\")) : target);
        zip.sZIPFile(archive);
        zip.sExtract_Folder(target.isEmpty() ? work(QStringLiteral("Out\\")) : target);
        zip.varItemsToExtract = names;
        zip.varStatusBar = &bar;
    }

    QString out(const QString &relative = QString()) const { return work(QStringLiteral("Out\\")) + relative; }

    // The listings of an archive and of the archives inside it.
    CZIPFileList listAll(const QString &archive, bool showMessages = false)
    {
        // Embedded archives are unpacked into this folder to be listed, so it has to exist before
        // the call.
        WinePrefixFixture::makeFolder(work(QStringLiteral("Imb\\")));
        CZIPFileList listings;
        bool hasImbedded = false;
        std::shared_ptr<CZIP> lister;
        qint64 items = 0, compressed = 0, uncompressed = 0;
        // The result holds the outer archive's listing first, followed by one for each embedded
        // archive that could be unpacked. The running totals are required by the call but not
        // looked at here.
        EXPECT_TRUE(ZIP_Items_Get(archive, listings, hasImbedded, true, work(QStringLiteral("Imb\\")), lister, items,
                                  compressed, uncompressed, showMessages, nullptr, nullptr));
        return listings;
    }

    // A ZIP holding the kinds of entries an add-on has, and a RAR with the same.
    QString addonZip()
    {
        // Two entries share the name f.txt in different folders. Extracted without folder names
        // they meet in one file, and their different contents tell which one won.
        return makeZip(QStringLiteral("addon.zip"),
                       {ZipSpec::file("Aircraft/Model/plane.mdl", "model"), ZipSpec::file("readme.txt", "read me"),
                        ZipSpec::file("x/f.txt", "first f"), ZipSpec::file("y/f.txt", "second f")});
    }
};

} // namespace

TEST_F(ExtractTest, OneOrSeveralEntriesWithTheirTimesAndStatus)
{
    const QString archive = addonZip();
    CZIP zip;
    prepare(zip, archive, {QStringLiteral("Aircraft\\Model\\plane.mdl")});
    zip.Extract(true);
    EXPECT_EQ(zip.msErrorMessage, QString());
    EXPECT_EQ(read(out(QStringLiteral("Aircraft\\Model\\plane.mdl"))), QByteArray("model"));
    EXPECT_EQ(status.primaryTexts.last(), QStringLiteral("File was extracted."));
    // The progress text shows the name with a capital first letter, although the entry and the
    // extracted file are written plane.mdl.
    EXPECT_TRUE(status.primaryTexts.contains(QStringLiteral("Extracting 'Plane.mdl'...")));
    // The file carries the entry's stored time, read as local time.
    EXPECT_EQ(QFileInfo(host(out(QStringLiteral("Aircraft\\Model\\plane.mdl")))).lastModified(),
              QDateTime(QDate(2020, 6, 15), QTime(10, 20, 30)));
    // Asking for folder names through the argument of Extract does not leave this flag set on the
    // object afterwards.
    EXPECT_FALSE(zip.boolPreservePaths);

    // Without folder names; of two files of one name the later one stays.
    CZIP flat;
    // The archive stores its names with "/", and both ways of writing the separator in a request
    // find their entry.
    prepare(flat, archive, {QStringLiteral("readme.txt"), QStringLiteral("x/f.txt"), QStringLiteral("y\\f.txt")},
            work(QStringLiteral("Flat\\")));
    // y\f.txt lands on the f.txt just written from x/f.txt. The fake services answer No when no
    // answer is planned, so the question is switched off to let the later file win.
    flat.boolExtract_ConfirmOverwrite = false;
    flat.Extract(false);
    EXPECT_EQ(flat.msErrorMessage, QString());
    EXPECT_EQ(status.primaryTexts.last(), QStringLiteral("Files were extracted."));
    EXPECT_EQ(filesBelow(host(work(QStringLiteral("Flat\\")))),
              (QStringList{QStringLiteral("f.txt"), QStringLiteral("readme.txt")}));
    EXPECT_EQ(read(work(QStringLiteral("Flat\\f.txt"))), QByteArray("second f"));

    // A name the archive lacks fails by name; the others are still extracted.
    CZIP partly;
    prepare(partly, archive, {QStringLiteral("missing.txt"), QStringLiteral("readme.txt")},
            work(QStringLiteral("Partly\\")));
    partly.Extract(false);
    // Only the start is compared, because the wording after the bracket is not part of what this
    // test fixes.
    EXPECT_TRUE(partly.msErrorMessage.startsWith(QStringLiteral("Could not extract 'missing.txt'.\r\n\r\n  Zip error code: 8 (")));
    EXPECT_TRUE(fileThere(work(QStringLiteral("Partly\\readme.txt"))));
    // Even though readme.txt was written, one failed name is enough to end with an empty status
    // text instead of a success text.
    EXPECT_EQ(status.primary, QString()); // an entry was not extracted

    // A leading "*" matches by the end of the name.
    CZIP wild;
    // The part after the star is compared with the end of the full entry name, so *plane.mdl finds
    // Aircraft/Model/plane.mdl.
    prepare(wild, archive, {QStringLiteral("*plane.mdl")}, work(QStringLiteral("Wild\\")));
    wild.Extract(false);
    EXPECT_EQ(wild.msErrorMessage, QString());
    EXPECT_TRUE(fileThere(work(QStringLiteral("Wild\\plane.mdl"))));

    // Neither an archive nor a folder is set here, and the message is still the one about missing
    // items.
    CZIP nothing;
    nothing.Extract(false);
    EXPECT_EQ(nothing.msErrorMessage, QStringLiteral("Nothing specified for extraction."));
    CZIP folderOnly;
    // A folder name asks for no file. That is not an error, but nothing counts as extracted
    // either, so the status text stays empty.
    prepare(folderOnly, archive, {QStringLiteral("Aircraft\\")});
    folderOnly.Extract(false);
    EXPECT_EQ(folderOnly.msErrorMessage, QString());
    EXPECT_EQ(status.primary, QString());
    CZIP noName;
    // With nothing after the star there is no name to search for, so the request is refused
    // instead of matching every entry.
    prepare(noName, archive, {QStringLiteral("*")});
    noName.Extract(false);
    EXPECT_EQ(noName.msErrorMessage, QStringLiteral("Could not resolve a proper filename for '*'."));
}

TEST_F(ExtractTest, HostileNamesNeverWriteOutsideTheTarget)
{
    ZipSpec link;
    link.name = "link.txt";
    // The data of a link entry is the path the link points to. If it were recreated as a link, it
    // would lead out of the target.
    link.data = "../../../../etc/passwd";
    link.kind = ZipSpec::Symlink;
    const QString zipArchive =
        makeZip(QStringLiteral("hostile.zip"),
                {ZipSpec::file("..\\x.txt", "dots"), ZipSpec::file("/abs.txt", "abs"), ZipSpec::file("C:\\c.txt", "c"),
                 ZipSpec::file("../../up.txt", "up"), link, ZipSpec::file("sub/inside.txt", "inside")});
    const QString rarArchive = copyRar(QStringLiteral("hostile.rar"));
    // A link inside the target that leads out of it.
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QStringLiteral("Elsewhere\\"))));

    // The names at the top of drive C are recorded before any extraction and compared after the
    // last one. A file that escaped to the root would show up as a new name.
    const QString before = QDir(host(QStringLiteral("C:\\"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(',');
    for (const bool folders : {true, false}) {
        for (const QString &archive : {zipArchive, rarArchive}) {
            // Each of the four combinations of folder names and archive type has its own target,
            // so files left by one run cannot satisfy the checks of another.
            const QString target = work(QStringLiteral("T%1%2\\").arg(folders).arg(archive.endsWith(QLatin1String("rar"))));
            ASSERT_TRUE(WinePrefixFixture::makeFolder(target));
            // The link must exist before the extraction: the entry sub/inside.txt would then be
            // written through it into Elsewhere. It is made with the host call because it has to
            // be a real link in the file system under the prefix.
            ASSERT_EQ(::symlink(QFile::encodeName(host(work(QStringLiteral("Elsewhere")))).constData(),
                                QFile::encodeName(host(target) + QStringLiteral("sub")).constData()),
                      0);
            Drives_Cache_Clear();
            CZIP lister;
            lister.sZIPFile(archive);
            lister.boolErrorMessages_Show = false;
            lister.GetItems();
            ASSERT_EQ(lister.msErrorMessage, QString());
            QStringList names;
            // The names are taken from the archive's own listing and handed back unchanged, so
            // each listed entry is requested exactly as the listing spells it.
            for (const auto &item : lister.colZIPContents.first()->varZIPItems())
                names.append(item->FullName());

            CZIP zip;
            prepare(zip, archive, names, target);
            zip.boolExtract_ConfirmOverwrite = false;
            zip.Extract(folders);
            // Everything lands inside the target; the linked folder stays empty.
            EXPECT_TRUE(filesBelow(host(work(QStringLiteral("Elsewhere")))).isEmpty());
            for (const QString &f : filesBelow(host(target)))
                EXPECT_FALSE(f.contains(QLatin1String(".."))) << f.toStdString();
            // With folder names kept, the leading ".." or root is dropped and the rest used:
            // ..\x.txt becomes x.txt and /abs.txt becomes abs.txt, both directly in the target.
            if (folders) {
                EXPECT_TRUE(fileThere(target + (archive == zipArchive ? QStringLiteral("x.txt") : QStringLiteral("escape.txt"))));
                EXPECT_TRUE(fileThere(target + (archive == zipArchive ? QStringLiteral("abs.txt") : QStringLiteral("rooted.txt"))));
            }
            if (archive == zipArchive) {
                // The link entry is a plain file holding the link's text.
                const QFileInfo linkFile(host(target + QStringLiteral("link.txt")));
                // QFileInfo follows links, so isFile alone would also be true for a link to a
                // file. The second check is what rules a link out.
                EXPECT_TRUE(linkFile.isFile());
                EXPECT_FALSE(linkFile.isSymLink());
                // Only with folder names does sub\inside.txt have to pass through the linked
                // folder, so only then is its failure expected.
                if (folders) {
                    EXPECT_TRUE(zip.msErrorMessage.startsWith(QStringLiteral("Could not extract 'sub\\inside.txt'.")))
                        << zip.msErrorMessage.toStdString();
                }
            }
        }
    }
    EXPECT_EQ(QDir(host(QStringLiteral("C:\\"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(','), before);
    // The work folder is the direct parent of the targets, so this looks one level above them for
    // the entry that tried to climb out.
    EXPECT_FALSE(QFileInfo::exists(host(work(QStringLiteral("up.txt")))));
}

TEST_F(ExtractTest, ExistingFilesAreReplacedOnlyAsAnswered)
{
    const QString archive = addonZip();
    const QString existing = out(QStringLiteral("readme.txt"));
    // An ASSERT inside a lambda leaves only the lambda, not the test. If the write fails the test
    // is marked as failed but runs on.
    auto reset = [&] { ASSERT_TRUE(WinePrefixFixture::writeFile(existing, "old")); };
    // Each call sets the archive, folder and items again on the same object, while the object's
    // remembered answer to the replace question is left alone. The checks below depend on that.
    auto extract = [&](CZIP &zip) {
        prepare(zip, archive, {QStringLiteral("readme.txt")});
        zip.Extract(false);
    };

    CZIP zip; // answers persist for the object's life
    reset();
    services.replaceAnswers = {vbNo};
    extract(zip);
    EXPECT_EQ(read(existing), QByteArray("old"));
    // The question is asked with the full program path of the file to be replaced, not with the
    // entry's name.
    EXPECT_EQ(services.replaceAsked, QStringList{existing});
    services.replaceAnswers = {vbYes};
    extract(zip);
    EXPECT_EQ(read(existing), QByteArray("read me"));
    reset();
    services.replaceAnswers = {vbYesToAll};
    extract(zip);
    reset();
    extract(zip); // not asked again
    EXPECT_EQ(read(existing), QByteArray("read me"));
    // Four extractions met an existing file but only three asked: No, Yes and Yes to all. The
    // fourth used the remembered answer.
    EXPECT_EQ(services.replaceAsked.size(), 3);

    // A new object does not know the answer given to the earlier one, so it asks once, which makes
    // four questions in all. Its second extraction keeps the file without asking.
    CZIP never;
    reset();
    services.replaceAnswers = {vbNoToAll};
    extract(never);
    extract(never);
    EXPECT_EQ(read(existing), QByteArray("old"));
    EXPECT_EQ(services.replaceAsked.size(), 4);

    CZIP cancel;
    // The old readme.txt is still in place, so the first item raises the question. Cancel ends the
    // whole extraction, not just this item, and x/f.txt is never reached.
    services.replaceAnswers = {vbCancel};
    prepare(cancel, archive, {QStringLiteral("readme.txt"), QStringLiteral("x/f.txt")});
    cancel.Extract(false);
    EXPECT_EQ(status.primaryTexts.last(), QStringLiteral("Extraction aborted."));
    EXPECT_FALSE(fileThere(out(QStringLiteral("f.txt"))));

    CZIP unasked;
    unasked.boolExtract_ConfirmOverwrite = false;
    extract(unasked);
    EXPECT_EQ(read(existing), QByteArray("read me"));
    // The total is 3 from the first object, 1 from the second and 1 from the cancelled one. The
    // object with the question switched off adds none.
    EXPECT_EQ(services.replaceAsked.size(), 5);
}

TEST_F(ExtractTest, AFailedExtractionLeavesTheOldFile)
{
    // Damaged data: the entry's check value fails at the end.
    const QString archive = makeZip(QStringLiteral("damaged.zip"), {ZipSpec::file("data.bin", QByteArray(4000, 'd'))});
    QByteArray bytes = read(archive);
    // The first place the name occurs is the entry's local header, where the data follows the
    // name. Adding 8 skips the name itself and 5 more bytes reach into the data. The copy of the
    // name in the central directory comes later in the file, so the listing stays readable.
    const qsizetype at = bytes.indexOf("data.bin") + 8 + 5; // inside the compressed data
    // An exclusive or with a value other than zero changes the byte whatever it was, so the damage
    // cannot turn out to be no change.
    bytes[at] = char(bytes.at(at) ^ 0x5a);
    ASSERT_TRUE(WinePrefixFixture::writeFile(archive, bytes));
    ASSERT_TRUE(WinePrefixFixture::writeFile(out(QStringLiteral("data.bin")), "old"));

    CZIP zip;
    prepare(zip, archive, {QStringLiteral("data.bin")});
    zip.boolExtract_ConfirmOverwrite = false;
    zip.Extract(false);
    EXPECT_TRUE(zip.msErrorMessage.startsWith(QStringLiteral("Could not extract 'data.bin'.")));
    EXPECT_EQ(read(out(QStringLiteral("data.bin"))), QByteArray("old"));
    EXPECT_EQ(filesBelow(host(out())), QStringList{QStringLiteral("data.bin")}); // no part of a file left

    // With messages on, the box offers to go on or stop.
    CZIP shown;
    // The same item is named twice so that something is left to do after the first failure. Cancel
    // must stop there; going on would show a second box.
    prepare(shown, archive, {QStringLiteral("data.bin"), QStringLiteral("data.bin")});
    shown.boolErrorMessages_Show = true;
    shown.boolExtract_ConfirmOverwrite = false;
    boxes.plan({vbCancel});
    shown.Extract(false);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Extraction Error"));
    EXPECT_EQ(boxes.last().buttons, vbOKCancel);
    EXPECT_EQ(status.primaryTexts.last(), QStringLiteral("Extraction aborted."));

    // An encrypted entry is not read.
    ZipSpec secret = ZipSpec::file("secret.txt", "secret");
    secret.encrypt = true;
    const QString locked = makeZip(QStringLiteral("locked.zip"), {secret});
    CZIP encrypted;
    prepare(encrypted, locked, {QStringLiteral("secret.txt")});
    encrypted.Extract(false);
    // The entry fails with an error code of its own, and no file, not even an empty one, is
    // created for it.
    EXPECT_TRUE(encrypted.msErrorMessage.contains(QStringLiteral("Zip error code: 5 (")));
    EXPECT_FALSE(fileThere(out(QStringLiteral("secret.txt"))));
}

TEST_F(ExtractTest, AFullDiskFailsTheExtractionAndKeepsTheOldFile)
{
    const QString archive = makeZip(QStringLiteral("big.zip"), {ZipSpec::file("big.bin", QByteArray(512 * 1024, 'b'))});
    ASSERT_TRUE(WinePrefixFixture::writeFile(out(QStringLiteral("big.bin")), "old"));
    Drives_Cache_Clear();
    // The limit stands in for a full disk: the entry unpacks to 512 KB, but no file may grow
    // beyond 64 KB. It is applied in a child process so that the test program itself can go on
    // writing.
    ChildProcessLimits fullDisk;
    fullDisk.fileSizeLimit = 64 * 1024;
    EXPECT_EQ(ChildProcess_Run(fullDisk,
                               [&] {
                                   // The object is set up by hand here, without a status bar. The
                                   // target folder already exists, since the old big.bin was
                                   // written into it above.
                                   CZIP zip;
                                   zip.boolErrorMessages_Show = false;
                                   zip.boolExtract_ConfirmOverwrite = false;
                                   zip.sZIPFile(archive);
                                   zip.sExtract_Folder(out());
                                   zip.varItemsToExtract = {QStringLiteral("big.bin")};
                                   zip.Extract(false);
                                   // The child's verdict comes back as a number, 0 when the
                                   // expected error code is in the message. The files are checked
                                   // afterwards from the test itself.
                                   return zip.msErrorMessage.contains(QStringLiteral("Zip error code: 7 (")) ? 0 : 1;
                               }),
              0);
    EXPECT_EQ(read(out(QStringLiteral("big.bin"))), QByteArray("old"));
    // The partly written data must be gone as well, so the old file is the only one in the folder.
    EXPECT_EQ(filesBelow(host(out())), QStringList{QStringLiteral("big.bin")});
}

TEST_F(ExtractTest, NewNamesAreWrittenStraightToTheTarget)
{
    const QString archive = addonZip();
    CZIP zip;
    prepare(zip, archive, {QStringLiteral("x\\f.txt"), QStringLiteral("y\\f.txt")});
    zip.varExtract_ItemsToProcess_Renamed = {QStringLiteral("f_2.txt"), QStringLiteral("f_3.txt")};
    zip.Extract(false);
    EXPECT_EQ(zip.msErrorMessage, QString());
    EXPECT_EQ(status.primaryTexts.last(), QStringLiteral("Files were extracted."));
    EXPECT_EQ(filesBelow(host(out())), (QStringList{QStringLiteral("f_2.txt"), QStringLiteral("f_3.txt")}));
    EXPECT_EQ(read(out(QStringLiteral("f_3.txt"))), QByteArray("second f"));

    // A new name that cannot replace its target is a failure, also without messages.
    ASSERT_TRUE(WinePrefixFixture::writeFile(out(QStringLiteral("locked.txt")), "locked"));
    // Replacing is allowed by the option below, so the read-only mark is the only thing in the
    // way. The failure must reach msErrorMessage and leave the contents as they were.
    ASSERT_TRUE(HostFile_SetReadOnly(host(out(QStringLiteral("locked.txt"))), true));
    CZIP blocked;
    prepare(blocked, archive, {QStringLiteral("readme.txt")});
    blocked.boolExtract_ConfirmOverwrite = false;
    blocked.varExtract_ItemsToProcess_Renamed = {QStringLiteral("locked.txt")};
    blocked.Extract(false);
    EXPECT_TRUE(blocked.msErrorMessage.startsWith(QStringLiteral("An error occured renaming/copying temporary file.")));
    EXPECT_EQ(read(out(QStringLiteral("locked.txt"))), QByteArray("locked"));

    // RAR entries too.
    CZIP rar;
    prepare(rar, copyRar(QStringLiteral("folders.rar")), {QStringLiteral("readme.txt")});
    rar.varExtract_ItemsToProcess_Renamed = {QStringLiteral("Read Me.txt")};
    rar.Extract(false);
    EXPECT_EQ(rar.msErrorMessage, QString());
    EXPECT_EQ(status.primaryTexts.last(), QStringLiteral("File was extracted."));
    EXPECT_TRUE(fileThere(out(QStringLiteral("Read Me.txt"))));
    // The target holds no folder after the extraction, so nothing used on the way to the new name
    // stays behind.
    EXPECT_EQ(QDir(host(out())).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(ExtractTest, RarEntriesGoStraightToTheirFinalNames)
{
    const QString archive = copyRar(QStringLiteral("folders.rar"));
    CZIP zip;
    // The entries come from four different folders of the archive and one has a letter outside
    // ASCII. Without folder names they all end up side by side in the target.
    prepare(zip, archive, {QStringLiteral("Aircraft\\Model\\plane.mdl"), QStringLiteral("x\\f.txt"),
                           QStringLiteral("y\\f.txt"), QStringLiteral("Docs\\Umlaut\u00e4.txt")});
    zip.boolExtract_ConfirmOverwrite = false;
    zip.Extract(false);
    EXPECT_EQ(zip.msErrorMessage, QString());
    // No folders of the archive below the target, and the later f.txt stays.
    EXPECT_EQ(filesBelow(host(out())), (QStringList{QStringLiteral("Umlaut\u00e4.txt"), QStringLiteral("f.txt"),
                                                    QStringLiteral("plane.mdl")}));
    EXPECT_EQ(QDir(host(out())).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(read(out(QStringLiteral("f.txt"))), QByteArray("second f"));
    // RAR files get the time stored with the entry too, not the time of extraction.
    EXPECT_EQ(QFileInfo(host(out(QStringLiteral("plane.mdl")))).lastModified(),
              QDateTime(QDate(2021, 3, 14), QTime(15, 9, 26)));

    // With folder names, into a folder whose name is not ASCII.
    CZIP withFolders;
    // Here the target path itself has a letter outside ASCII, and the archive's folders have to be
    // created below it.
    prepare(withFolders, archive, {QStringLiteral("Aircraft\\Model\\plane.mdl")},
            work(QStringLiteral("Zielordner \u00c4\\")));
    withFolders.Extract(true);
    EXPECT_EQ(withFolders.msErrorMessage, QString());
    EXPECT_EQ(read(work(QStringLiteral("Zielordner \u00c4\\Aircraft\\Model\\plane.mdl"))),
              QByteArray("model bytes of a small plane"));
}

TEST_F(ExtractTest, RarExtractionsThatFail)
{
    // The reason is the text expected from the RAR layer. An empty one means that only the failure
    // is checked, not its text.
    const struct {
        const char *fixture;
        const char *entry;
        const char *reason;
    } cases[] = {
        {"folders.rar", "not-there.txt", ""},
        {"badcrc.rar", "Aircraft\\Model\\plane.mdl", "CRC error"},
        {"truncated.rar", "y\\f.txt", "CRC error"},
        {"volume.rar", "big.bin", "Volume open error"},
        {"encrypted.rar", "secret.txt", "CRC error - Wrong password?"},
        {"badcrc5.rar", "Aircraft\\Model\\plane.mdl", "CRC error"},
        {"volume5.rar", "big.bin", "Volume open error"},
    };
    // Each case runs twice: through CZIP, which reports the failed entry by name, and directly
    // through CUnRAR, which keeps the reason.
    for (const auto &c : cases) {
        const QString target = work(QStringLiteral("Fail\\%1\\").arg(QString::fromLatin1(c.fixture)));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(target));
        CZIP zip;
        prepare(zip, copyRar(QString::fromLatin1(c.fixture)), {QString::fromLatin1(c.entry)}, target);
        zip.Extract(false);
        // The whole message is compared, so for RAR entries it ends after the name, without the
        // error code that ZIP entries add.
        EXPECT_EQ(zip.msErrorMessage, QStringLiteral("Could not extract '%1'.").arg(QString::fromLatin1(c.entry)))
            << c.fixture;
        EXPECT_TRUE(filesBelow(host(target)).isEmpty()) << c.fixture;

        CUnRAR rar;
        // This is the copy made for the CZIP run just above, which keeps the fixture's own name in
        // the work folder.
        rar.sRARFile = work(QString::fromLatin1(c.fixture));
        rar.sExtract_Folder = target;
        EXPECT_FALSE(rar.Extract({QString::fromLatin1(c.entry)}, false)) << c.fixture;
        if (*c.reason) {
            EXPECT_EQ(rar.objTKUnrar.strLastErrorMsg, QString::fromLatin1(c.reason)) << c.fixture;
        }
    }
    // A missing extraction folder is refused before the archive is read.
    CUnRAR rar;
    // The archive is there, copied by the first case of the loop, so the missing folder is the
    // only cause for the refusal.
    rar.sRARFile = work(QStringLiteral("folders.rar"));
    rar.sExtract_Folder = work(QStringLiteral("Nowhere\\"));
    EXPECT_FALSE(rar.Extract({QStringLiteral("readme.txt")}, false));
}

TEST_F(ExtractTest, TheSizeBudgetCountsTheBytesWritten)
{
    struct BudgetGuard {
        // Setting the budget returns the previous one, which the destructor puts back even when an
        // ASSERT leaves the test early.
        qint64 before = ArchiveExtraction_SizeBudget_Set(64 * 1024);
        ~BudgetGuard() { ArchiveExtraction_SizeBudget_Set(before); }
    } guard;

    // A direct extraction that hits the budget fails and leaves nothing.
    const QString bomb = makeZip(QStringLiteral("bomb.zip"), {ZipSpec::file("zeros.bin", QByteArray(1024 * 1024, '\0'))});
    CZIP zip;
    prepare(zip, bomb, {QStringLiteral("zeros.bin")});
    zip.Extract(false);
    EXPECT_TRUE(zip.msErrorMessage.contains(QStringLiteral("Zip error code: 10 (")));
    EXPECT_TRUE(filesBelow(host(out())).isEmpty());

    // An embedded archive that hits it is skipped by the listing.
    const QString big = makeZip(QStringLiteral("src/inner.zip"), {ZipSpec::file("x.txt", "x")});
    QByteArray padded = read(big);
    // Both entries hold the same inner archive, but this one carries 200 KB of zeros after it and
    // breaks the 64 KB budget. The plain copy fits, so two listings remain: the outer archive and
    // small.zip.
    ZipSpec innerEntry = ZipSpec::file("inner.zip", padded + QByteArray(200 * 1024, '\0'));
    const QString outer = makeZip(QStringLiteral("outer.zip"), {innerEntry, ZipSpec::file("small.zip", padded)});
    const CZIPFileList listings = listAll(outer);
    ASSERT_EQ(listings.size(), 2);
    EXPECT_EQ(listings.at(1)->sFilename, QStringLiteral("small.zip"));
}

namespace {

// Replaces the size budgets and the free-space probe for one test.
struct BudgetsGuard {
    // Both values are read when the guard is created, so it has to be declared before the test
    // sets a budget. The destructor also removes a probe the test has installed.
    qint64 entry = ArchiveExtraction_SizeBudget();
    qint64 total = ArchiveExtraction_TotalBudget();
    ~BudgetsGuard()
    {
        ArchiveExtraction_SizeBudget_Set(entry);
        ArchiveExtraction_TotalBudget_Set(total);
        ArchiveExtraction_FreeSpaceProbe_Set(nullptr);
    }
};

// Bytes that deflate does not shrink.
QByteArray Noise(int size, quint32 seed)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        // The seed wraps around at 32 bits, which is well defined for unsigned numbers. The top
        // byte is used because the low bits of such a generator repeat after short cycles. One
        // seed always gives the same bytes.
        seed = seed * 1664525u + 1013904223u;
        data[i] = char(seed >> 24);
    }
    return data;
}

} // namespace

TEST_F(ExtractTest, ManyEntriesTogetherStopAtTheTotalBudget)
{
    BudgetsGuard guard;
    // With entries of 40 KB, a.bin and b.bin make 80 KB and fit; c.bin would bring the sum to 120
    // KB and is where the extraction stops.
    ArchiveExtraction_TotalBudget_Set(100 * 1024);
    // Each entry is well inside the bound of one entry; four of them are not.
    const QString archive = makeZip(QStringLiteral("many.zip"),
                                    {ZipSpec::file("a.bin", QByteArray(40 * 1024, 'a')),
                                     ZipSpec::file("b.bin", QByteArray(40 * 1024, 'b')),
                                     ZipSpec::file("c.bin", QByteArray(40 * 1024, 'c')),
                                     ZipSpec::file("d.bin", QByteArray(40 * 1024, 'd'))});
    const QStringList all{QStringLiteral("a.bin"), QStringLiteral("b.bin"), QStringLiteral("c.bin"),
                          QStringLiteral("d.bin")};
    // The budget has to hold whether the entries are named one by one or all found by a single
    // wildcard.
    for (const QStringList &names : {all, QStringList{QStringLiteral("*.bin")}}) {
        SCOPED_TRACE(names.join(QLatin1Char(',')).toStdString());
        // The folder and its files from the previous pass are removed; prepare creates it again.
        QDir(host(out())).removeRecursively();
        boxes.clear();
        CZIP zip;
        prepare(zip, archive, names);
        zip.boolErrorMessages_Show = true;
        zip.Extract(true);
        // What was written before the budget ran out stays, whole.
        EXPECT_EQ(filesBelow(host(out())), (QStringList{QStringLiteral("a.bin"), QStringLiteral("b.bin")}));
        EXPECT_EQ(read(out(QStringLiteral("b.bin"))), QByteArray(40 * 1024, 'b'));
        EXPECT_TRUE(zip.msErrorMessage.contains(QStringLiteral("'many.zip'"))) << zip.msErrorMessage.toStdString();
        EXPECT_TRUE(zip.msErrorMessage.contains(QStringLiteral("stopped")));
        ASSERT_EQ(boxes.count(), 1); // reported once, not once per entry left
        EXPECT_EQ(boxes.last().title, QStringLiteral("Extraction Error"));
    }

    // The next extraction has a budget of its own.
    QDir(host(out())).removeRecursively();
    CZIP again;
    // These two entries need 80 KB together. They fit only if the 80 KB written by the extraction
    // before are not counted any more.
    prepare(again, archive, {QStringLiteral("c.bin"), QStringLiteral("d.bin")});
    again.Extract(false);
    EXPECT_TRUE(again.msErrorMessage.isEmpty()) << again.msErrorMessage.toStdString();
}

TEST_F(ExtractTest, ExtractingEveryListingStopsAtTheBudgetAndTellsItOnce)
{
    BudgetsGuard guard;
    const QString inner = makeZip(QStringLiteral("src/inner.zip"), {ZipSpec::file("c.bin", QByteArray(40 * 1024, 'c'))});
    const QString outer = makeZip(QStringLiteral("outer.zip"),
                                  {ZipSpec::file("a.bin", QByteArray(40 * 1024, 'a')),
                                   ZipSpec::file("b.bin", QByteArray(40 * 1024, 'b')),
                                   ZipSpec::file("inner.zip", read(inner))});
    const CZIPFileList listings = listAll(outer);
    ASSERT_EQ(listings.size(), 2);
    // ZIP_Items_Selected_ExtractAll works on the marked items, so every entry of both listings is
    // marked first.
    for (const std::shared_ptr<CZIPFile> &listing : std::as_const(listings))
        listing->ZIPItems_Items_Selected_SetAll();
    ASSERT_TRUE(WinePrefixFixture::makeFolder(out()));
    // The budget is lowered only after the listing, because listing the outer archive unpacks
    // inner.zip and would draw on it too.
    ArchiveExtraction_TotalBudget_Set(60 * 1024);
    boxes.clear();
    EXPECT_FALSE(ZIP_Items_Selected_ExtractAll(listings, out(), true, true, true, false, nullptr));
    // The first listing ran out; the second writes nothing and adds no second box.
    EXPECT_EQ(filesBelow(host(out())), QStringList{QStringLiteral("a.bin")});
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(ExtractTest, EmbeddedArchivesShareTheListingsBudget)
{
    BudgetsGuard guard;
    ArchiveExtraction_TotalBudget_Set(100 * 1024);
    QList<ZipSpec> entries{ZipSpec::file("readme.txt", "r")};
    for (const char *name : {"one", "two", "three"}) {
        // The noise keeps each inner archive slightly above 40 KB. Two of them stay under the 100
        // KB budget and the third would pass 120 KB. Seeding by name gives each archive different
        // contents.
        ZipSpec noise = ZipSpec::file("noise.bin", Noise(40 * 1024, quint32(qHash(QByteArray(name)))));
        noise.store = true;
        const QString inner = makeZip(QStringLiteral("src/%1.zip").arg(QLatin1String(name)), {noise});
        entries.append(ZipSpec::file(QByteArray(name) + ".zip", read(inner)));
    }
    const QString outer = makeZip(QStringLiteral("outer.zip"), entries);
    // Two embedded archives fit in the budget of the one listing, the third does not.
    CZIPFileList listings = listAll(outer);
    // The first listing is the outer archive itself; the other two are the embedded archives that
    // fitted, in their order in the archive.
    ASSERT_EQ(listings.size(), 3);
    EXPECT_EQ(listings.at(1)->sFilename, QStringLiteral("one.zip"));
    EXPECT_EQ(listings.at(2)->sFilename, QStringLiteral("two.zip"));

    // Shown to the user, the stop is one box, not one per archive left.
    for (const char *name : {"four", "five", "six"})
        entries.append(ZipSpec::file(QByteArray(name) + ".zip", entries.at(1).data));
    boxes.clear();
    listings = listAll(makeZip(QStringLiteral("many.zip"), entries), true);
    EXPECT_EQ(listings.size(), 3);
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(ExtractTest, TooLittleFreeSpaceFailsBeforeAnythingIsWritten)
{
    BudgetsGuard guard;
    const QString archive = makeZip(QStringLiteral("big.zip"), {ZipSpec::file("a.bin", QByteArray(3000, 'a')),
                                                                ZipSpec::file("b.bin", QByteArray(3000, 'b'))});
    const QString rar = copyRar(QStringLiteral("folders.rar"));
    struct Case {
        qint64 free;
        bool extracted;
    };
    // The two entries need 3000 + 3000 = 6000 bytes. One byte less is refused, exactly enough is
    // accepted, and a negative answer from the probe does not block the extraction.
    for (const Case c : {Case{5999, false}, Case{6000, true}, Case{-1, true}}) {
        SCOPED_TRACE(c.free);
        QDir(host(out())).removeRecursively();
        QString asked;
        // The probe writes to a variable of this pass, so each pass installs its own probe before
        // extracting.
        ArchiveExtraction_FreeSpaceProbe_Set([&asked, c](const QString &folder) {
            asked = folder;
            return c.free;
        });
        CZIP zip;
        prepare(zip, archive, {QStringLiteral("a.bin"), QStringLiteral("b.bin")});
        zip.Extract(false);
        // The space is asked for at the extraction target, in the form of a program path.
        EXPECT_EQ(asked, out());
        EXPECT_EQ(zip.msErrorMessage.isEmpty(), c.extracted) << zip.msErrorMessage.toStdString();
        // The sizes are added up beforehand: with 5999 bytes free, a.bin alone would fit, but it
        // is not written either.
        EXPECT_EQ(filesBelow(host(out())).size(), c.extracted ? 2 : 0);
        if (!c.extracted) {
            EXPECT_TRUE(zip.msErrorMessage.contains(QStringLiteral("'big.zip'")));
            EXPECT_TRUE(zip.msErrorMessage.contains(QStringLiteral("not enough free space")));
        }
    }

    // A RAR archive declares its sizes in its listing.
    QDir(host(out())).removeRecursively();
    ArchiveExtraction_FreeSpaceProbe_Set([](const QString &) { return qint64(0); });
    CZIP zip;
    prepare(zip, rar, {});
    // The listing is read first so that the entry sizes are known when Extract compares them with
    // the free space. The item to extract is filled in only after that.
    zip.GetItems();
    ASSERT_FALSE(zip.colZIPContents.isEmpty());
    zip.varItemsToExtract = {QStringLiteral("readme.txt")};
    zip.Extract(false);
    EXPECT_TRUE(zip.msErrorMessage.contains(QStringLiteral("not enough free space"))) << zip.msErrorMessage.toStdString();
    EXPECT_TRUE(filesBelow(host(out())).isEmpty());
}

TEST_F(ExtractTest, AnAddonFileComesFromTheListingItCameFrom)
{
    const QString inner = makeZip(QStringLiteral("src/inner.zip"), {ZipSpec::file("Gauges/deep.gau", "gauge")});
    const QString archive = makeZip(QStringLiteral("outer.zip"), {ZipSpec::file("Docs/a.txt", "a"),
                                                                 ZipSpec::file("inner.zip", read(inner))});
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QStringLiteral("Imb\\"))));
    CZIP zip;
    zip.boolErrorMessages_Show = false;
    zip.boolImbeddedZIPs_Process = true;
    zip.sImbeddedZIPs_ExtractionFolder = work(QStringLiteral("Imb\\"));
    zip.sZIPFile(archive);
    zip.GetItems();
    ASSERT_EQ(zip.colZIPContents.size(), 2);

    bool ok = false;
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QStringLiteral("A\\"))));
    // Listings are counted from 1 and keys from 0: listing 2 is the embedded archive and key 0 its
    // first entry. The file lands directly in the folder, without its Gauges folder.
    zip.Addon_Item_Extract(2, 0, work(QStringLiteral("A\\")), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(read(work(QStringLiteral("A\\deep.gau"))), QByteArray("gauge"));
    EXPECT_EQ(zip.sZIPFile(), archive); // the object keeps its own archive
    zip.Addon_Item_Extract(1, 0, work(QStringLiteral("A\\")), ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(fileThere(work(QStringLiteral("A\\a.txt"))));

    // In turn these have no target folder, a listing number below the first, one beyond the last
    // of two, and a key the listing does not hold.
    for (const auto &[listing, key, folder] :
         {std::tuple{1, 0, QString()}, std::tuple{0, 0, work(QStringLiteral("A\\"))},
          std::tuple{3, 0, work(QStringLiteral("A\\"))}, std::tuple{1, 7, work(QStringLiteral("A\\"))}}) {
        // Starting from true makes sure that the call itself reports the failure.
        ok = true;
        zip.Addon_Item_Extract(listing, key, folder, ok);
        EXPECT_FALSE(ok) << listing << " " << key;
        EXPECT_FALSE(zip.msErrorMessage.isEmpty());
    }
}

TEST_F(ExtractTest, TwinEntriesNeverReplaceEachOtherSilently)
{
    // One path twice, told apart only by letter case and separator.
    const QString archive =
        makeZip(QStringLiteral("twins.zip"), {ZipSpec::file("Docs/readme.txt", "first"),
                                              ZipSpec::file("docs\\README.TXT", "second"),
                                              ZipSpec::file("other.txt", "other")});
    CZIP zip;
    zip.boolErrorMessages_Show = false;
    zip.sZIPFile(archive);
    zip.GetItems();
    ASSERT_EQ(zip.colZIPContents.size(), 1);
    const auto entries = zip.colZIPContents.first()->varZIPItems();
    ASSERT_EQ(entries.size(), 3); // the listing keeps both
    // The occurrence counts earlier entries with the same path, ignoring letter case and the kind
    // of separator. That gives 0 and 1 for the twins and 0 again for other.txt.
    EXPECT_EQ(entries.at(0)->intNameOccurrence, 0);
    EXPECT_EQ(entries.at(1)->intNameOccurrence, 1);
    EXPECT_EQ(entries.at(2)->intNameOccurrence, 0);

    // By name or by wildcard, with or without folders, the first stays and
    // the second is a failure.
    struct Case {
        QString name;
        bool paths;
        QString file;
    };
    for (const Case &c : {Case{QStringLiteral("Docs\\readme.txt"), false, QStringLiteral("readme.txt")},
                          Case{QStringLiteral("*.txt"), true, QStringLiteral("Docs\\readme.txt")},
                          Case{QStringLiteral("*.txt"), false, QStringLiteral("readme.txt")}}) {
        SCOPED_TRACE(c.name.toStdString());
        QDir(host(out())).removeRecursively();
        CZIP x;
        prepare(x, archive, {c.name});
        // Replacing without a question is allowed here, yet the second twin must not replace the
        // first. The option covers files that were there before, not those written by the same
        // extraction.
        x.boolExtract_ConfirmOverwrite = false;
        x.Extract(c.paths);
        EXPECT_TRUE(x.msErrorMessage.contains(QStringLiteral("Zip error code: 16 ("))) << x.msErrorMessage.toStdString();
        EXPECT_EQ(read(out(c.file)), QByteArray("first"));
    }

    // Each listed entry extracts as itself.
    for (int key = 0; key < 2; ++key) {
        // Each twin gets a folder of its own, so the second does not meet the file of the first.
        const QString folder = work(QStringLiteral("Item%1\\").arg(key));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(folder));
        bool ok = false;
        zip.Addon_Item_Extract(1, key, folder, ok);
        EXPECT_TRUE(ok) << zip.msErrorMessage.toStdString();
        // The occurrence lets the right twin be picked although both names match: key 0 gives
        // "first" and key 1 gives "second".
        EXPECT_EQ(read(folder + entries.at(key)->sFilename), key == 0 ? QByteArray("first") : QByteArray("second"));
    }
}

// The first bytes of entries are read straight from the archive, an embedded
// one included, and nothing is written: each entry as itself, at most the
// bytes asked for however much the entry unpacks to; what cannot be read
// (a folder, an encrypted entry, a key the listing does not hold) is left
// out.
TEST_F(ExtractTest, TheStartsOfEntriesAreReadWithoutWritingAnything)
{
    const QString inner = makeZip(QStringLiteral("src/inner.zip"), {ZipSpec::file("deep.xml", "<Gauge/> deep")});
    ZipSpec secret = ZipSpec::file("secret.xml", "<Gauge/> secret");
    secret.encrypt = true;
    const QString archive = makeZip(
        QStringLiteral("starts.zip"),
        {ZipSpec::folder("Docs/"), ZipSpec::file("Gauges/a.xml", "<Gauge/>"),
         ZipSpec::file("big.bin", QByteArray(4 << 20, 'x')), secret, ZipSpec::file("Docs/readme.txt", "first"),
         ZipSpec::file("docs\\README.TXT", "second"), ZipSpec::file("inner.zip", read(inner))});
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QStringLiteral("Imb\\"))));
    // Lists the archive, reads the starts of all entries of one listing and returns them under
    // "name#key". The key keeps entries apart whatever their names, and the sorted map makes the
    // result independent of the order of reading.
    const auto starts = [this](const QString &path, qint32 listing, qint64 bytes) {
        CZIP zip;
        zip.boolErrorMessages_Show = false;
        zip.boolImbeddedZIPs_Process = true;
        zip.sImbeddedZIPs_ExtractionFolder = work(QStringLiteral("Imb\\"));
        zip.sZIPFile(path);
        zip.GetItems();
        QMap<QString, QByteArray> byName;
        std::shared_ptr<CZIPFile> files;
        // A listing number that does not exist ends here with an empty map, which is what the call
        // with listing 3 expects.
        if (!zip.CZIPFile_GetGivenCAddon_Item(listing, files))
            return byName;
        // No listing in this test has a key 99, so each call also includes one key that has to be
        // passed over.
        QList<qint32> keys{99};
        for (const auto &entry : files->varZIPItems())
            keys << entry->lngKey;
        // The files are recorded after GetItems, because listing the embedded archive writes it
        // into the Imb folder. Only the reading itself must add nothing.
        const QStringList before = filesBelow(host(work()));
        QHash<qint32, QByteArray> found;
        zip.Items_Start_Read(listing, keys, bytes, found);
        EXPECT_EQ(filesBelow(host(work())), before);
        EXPECT_EQ(zip.sZIPFile(), path);
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            byName.insert(files->Item(it.key())->FullName() + QLatin1Char('#') + QString::number(it.key()), it.value());
        return byName;
    };

    // Keys follow the order in the archive. Key 0, the folder, and key 3, the encrypted entry, are
    // missing, and only 16 bytes of the 4 MB in big.bin come back.
    const QMap<QString, QByteArray> expected{{QStringLiteral("Gauges\\a.xml#1"), "<Gauge/>"},
                                             {QStringLiteral("big.bin#2"), QByteArray(16, 'x')},
                                             {QStringLiteral("Docs\\readme.txt#4"), "first"},
                                             {QStringLiteral("docs\\README.TXT#5"), "second"},
                                             {QStringLiteral("inner.zip#6"), read(inner).left(16)}};
    EXPECT_EQ(starts(archive, 1, 16), expected);
    EXPECT_EQ(starts(archive, 2, 8), (QMap<QString, QByteArray>{{QStringLiteral("deep.xml#0"), "<Gauge/>"}}));
    EXPECT_EQ(starts(archive, 3, 8), (QMap<QString, QByteArray>{}));

    QMap<QString, QByteArray> rar;
    for (const char *fixture : {"folders.rar", "folders5.rar", "encrypted.rar"})
        for (const auto &[name, start] : starts(copyRar(QString::fromLatin1(fixture)), 1, 6).asKeyValueRange())
            rar.insert(QString::fromLatin1(fixture) + QLatin1Char(':') + name.section(QLatin1Char('#'), 0, 0), start);
    EXPECT_EQ(rar.value(QStringLiteral("folders.rar:Aircraft\\Model\\plane.mdl")), "model ");
    EXPECT_EQ(rar.value(QStringLiteral("folders.rar:readme.txt")), "A smal");
    EXPECT_EQ(rar.value(QStringLiteral("folders.rar:x\\f.txt")), "first ");
    EXPECT_EQ(rar.value(QStringLiteral("folders.rar:y\\f.txt")), "second");
    EXPECT_EQ(rar.value(QStringLiteral("encrypted.rar:plain.txt")), "plain ");
    // Six bytes were asked for and five come back: a short entry gives what it has. The encrypted
    // entry beside it does not keep the readable ones from being read.
    EXPECT_EQ(rar.value(QStringLiteral("encrypted.rar:after.txt")), "after");
    EXPECT_FALSE(rar.contains(QStringLiteral("encrypted.rar:secret.txt")));
    EXPECT_EQ(rar.value(QStringLiteral("folders5.rar:y\\f.txt")), "second");
}

} // namespace tarvo_test_CZIP_Extract
