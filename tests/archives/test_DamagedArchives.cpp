// Damaged and hostile archives as users receive them: cut short, with wrong
// check values, with names that try to leave the target, with links and with
// names in code page 437 and UTF-8.

#include "ArchiveTestSupport.h"

#include "archives/CUnRAR.h"
#include "archives/CZIP.h"
#include "common/modFileReplace.h"
#include "common/modMessages.h"
#include "common/modFileSelect.h"
#include "platform/Drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace tarvo_test_DamagedArchives {

namespace {

class DamagedArchiveTest : public ArchiveTest
{
protected:
    // Extracts the names into the target; the CZIP's message.
    QString extract(const QString &archive, const QStringList &names, const QString &target, bool folders)
    {
        WinePrefixFixture::makeFolder(target);
        CZIP zip;
        zip.boolErrorMessages_Show = false;
        zip.boolExtract_ConfirmOverwrite = false;
        zip.sZIPFile(archive);
        zip.sExtract_Folder(target);
        zip.varItemsToExtract = names;
        zip.varStatusBar = &bar;
        zip.Extract(folders);
        return zip.msErrorMessage;
    }
};

} // namespace

// A damaged archive never replaces a file that is already there and never
// leaves a part of a file or a temporary file behind.
TEST_F(DamagedArchiveTest, DamagedZipDataKeepsTheOldFile)
{
    const QByteArray content = QByteArray("stored content that is long enough to be cut. ").repeated(40);
    ZipSpec stored = ZipSpec::file("addon.cfg", content);
    stored.store = true;
    const QString good = makeZip(QStringLiteral("good.zip"), {stored});
    const QByteArray bytes = read(good);
    const qsizetype data = bytes.indexOf(content.left(20));
    ASSERT_GT(data, 0);

    QByteArray flipped = bytes;
    flipped[data + 100] = char(flipped.at(data + 100) ^ 0x01);
    // Both check values changed, the data left as it was.
    QByteArray wrongCrc = bytes;
    for (qsizetype at = wrongCrc.indexOf("PK\x03\x04"); at >= 0; at = -1)
        wrongCrc[at + 14] = char(wrongCrc.at(at + 14) ^ 0x5a);
    const qsizetype central = wrongCrc.indexOf("PK\x01\x02");
    ASSERT_GT(central, 0);
    wrongCrc[central + 16] = char(wrongCrc.at(central + 16) ^ 0x5a);

    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"flipped.zip", flipped},
        {"wrongcrc.zip", wrongCrc},
        {"cut-half.zip", bytes.left(bytes.size() / 2)},
        {"cut-end.zip", bytes.left(bytes.size() - 10)},
        {"cut-header.zip", bytes.left(20)},
    };
    for (const auto &c : cases) {
        const QString archive = work(QString::fromLatin1(c.name));
        ASSERT_TRUE(WinePrefixFixture::writeFile(archive, c.bytes));
        const QString target = work(QStringLiteral("T-%1\\").arg(QString::fromLatin1(c.name)));
        ASSERT_TRUE(WinePrefixFixture::writeFile(target + QStringLiteral("addon.cfg"), "old"));
        bool ok = true;
        CZIP tester;
        tester.boolErrorMessages_Show = false;
        tester.sZIPFile(archive);
        EXPECT_FALSE(tester.Test(ok)) << c.name;
        EXPECT_FALSE(ok) << c.name;

        const QString message = extract(archive, {QStringLiteral("addon.cfg")}, target, false);
        EXPECT_TRUE(message.startsWith(QStringLiteral("Could not extract 'addon.cfg'."))) << c.name;
        EXPECT_EQ(read(target + QStringLiteral("addon.cfg")), QByteArray("old")) << c.name;
        EXPECT_EQ(filesBelow(host(target)), QStringList{QStringLiteral("addon.cfg")}) << c.name;
    }
}

// Every name that tries to leave the target lands inside it or is refused.
TEST_F(DamagedArchiveTest, NamesThatTryToLeaveTheTarget)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QStringLiteral("Outside\\"))));
    ZipSpec link;
    link.name = "lnk";
    link.data = QFile::encodeName(host(work(QStringLiteral("Outside"))));
    link.kind = ZipSpec::Symlink;
    ZipSpec upLink = link;
    upLink.name = "up";
    upLink.data = "..";
    const QList<ZipSpec> entries{
        link,
        upLink,
        ZipSpec::file("lnk/through-link.txt", "1"),
        ZipSpec::file("up/through-up.txt", "2"),
        ZipSpec::file("C:relative-drive.txt", "3"),
        ZipSpec::file("\\\\server\\share\\unc.txt", "4"),
        ZipSpec::file("a/../../../climb.txt", "5"),
        ZipSpec::file("...\\dots.txt", "6"),
        ZipSpec::file(" ..\\blank-dots.txt", "7"),
        ZipSpec::file("SUB/case-variant-link.txt", "8"),
        ZipSpec::file("tab\tname.txt", "9"),
        ZipSpec::file("Z:/host-root.txt", "10"),
    };
    const QString archive = makeZip(QStringLiteral("hostile2.zip"), entries);
    const QStringList names = entryNames(archive);
    ASSERT_EQ(names.size(), entries.size());

    for (const bool folders : {true, false}) {
        const QString target = work(QStringLiteral("Target%1\\").arg(folders));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(target));
        // A folder of the target that is a link leading out of it.
        ASSERT_EQ(::symlink(QFile::encodeName(host(work(QStringLiteral("Outside")))).constData(),
                            QFile::encodeName(host(target) + QStringLiteral("sub")).constData()),
                  0);
        Drives_Cache_Clear();
        const QString message = extract(archive, names, target, folders);
        EXPECT_FALSE(message.isEmpty()); // the refused names are reported
        EXPECT_TRUE(filesBelow(host(work(QStringLiteral("Outside")))).isEmpty()) << folders;
        EXPECT_EQ(QDir(host(work())).entryList(QDir::Files), (QStringList{QStringLiteral("hostile2.zip")}));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/host-root.txt")));
        // Links became plain files; names were kept inside.
        EXPECT_FALSE(QFileInfo(host(target + QStringLiteral("lnk"))).isSymLink());
        EXPECT_TRUE(fileThere(target + QStringLiteral("relative-drive.txt")));
        EXPECT_TRUE(fileThere(target + (folders ? QStringLiteral("server\\share\\unc.txt") : QStringLiteral("unc.txt"))));
        EXPECT_TRUE(fileThere(target + (folders ? QStringLiteral("a\\climb.txt") : QStringLiteral("climb.txt"))));
        EXPECT_TRUE(fileThere(target + QStringLiteral("dots.txt")));
        EXPECT_TRUE(fileThere(target + QStringLiteral("host-root.txt")));
        EXPECT_FALSE(fileThere(target + QStringLiteral("tab\tname.txt")));
    }
}

namespace {

// Entries named after Windows devices are never written (the simulator could
// never open them) and are reported as unsafe names; the rest is extracted.
TEST_F(DamagedArchiveTest, DeviceNamesAreRefusedLikeNamesThatLeaveTheTarget)
{
    const QString archive = makeZip(QStringLiteral("devices.zip"),
                                    {ZipSpec::file("CON", "1"), ZipSpec::file("docs/nul.txt", "2"),
                                     ZipSpec::file("Com1.cfg", "3"), ZipSpec::file("LPT9/readme.txt", "4"),
                                     ZipSpec::file("docs/console.txt", "5")});
    const QStringList names = entryNames(archive);
    for (const bool folders : {true, false}) {
        const QString target = work(QStringLiteral("Devices%1\\").arg(folders));
        const QString message = extract(archive, names, target, folders);
        EXPECT_TRUE(message.contains(QStringLiteral("keeps for a device"))) << message.toStdString();
        // Without folders the device folder of "LPT9/readme.txt" is not written.
        EXPECT_EQ(filesBelow(host(target)),
                  folders ? QStringList{QStringLiteral("docs/console.txt")}
                          : (QStringList{QStringLiteral("console.txt"), QStringLiteral("readme.txt")}))
            << folders;
    }
}

} // namespace

// Names in code page 437 (no UTF-8 flag) and in UTF-8 reach the disk as the
// letters they stand for.
TEST_F(DamagedArchiveTest, CodePageAndUtf8NamesAreWrittenAsTheirLetters)
{
    ZipSpec dos = ZipSpec::file("Caf\x82\\\x8e" "bersicht.txt", "dos"); // é, Ä in code page 437
    dos.cp437 = true;
    const QString archive = makeZip(QStringLiteral("names.zip"),
                                    {dos, ZipSpec::file("Z\xc3\xbcrich/\xc3\x96l.txt", "utf8")});
    const QStringList names = entryNames(archive);
    ASSERT_EQ(names, (QStringList{QStringLiteral("Café\\Äbersicht.txt"), QStringLiteral("Zürich\\Öl.txt")}));
    EXPECT_EQ(extract(archive, names, work(QStringLiteral("Out\\")), true), QString());
    EXPECT_EQ(filesBelow(host(work(QStringLiteral("Out\\")))),
              (QStringList{QStringLiteral("Café/Äbersicht.txt"), QStringLiteral("Zürich/Öl.txt")}));
}

// A RAR cut short inside its blocks fails its test, and an extraction from it
// writes only whole files. RAR 5 archives always end with an end block, so
// every cut shows; of a RAR 4 archive (whose oldest kind has no end block)
// cuts inside a header, inside data and inside the end block are tried.
TEST_F(DamagedArchiveTest, RarCutShort)
{
    const struct {
        const char *fixture;
        QList<qsizetype> cuts; // bytes cut from the end; empty: every third
    } cases[] = {
        {"folders5.rar", {}},
        // folders.rar: 418 bytes, its last file block at 364..410, the end block 411..417.
        {"folders.rar", {3, 8, 30, 52, 98}},
    };
    for (const auto &c : cases) {
        const QString fixture = QString::fromLatin1(c.fixture);
        QFile source(RarFixture_HostPath(fixture));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        CUnRAR whole;
        whole.sRARFile = copyRar(fixture);
        ASSERT_TRUE(whole.Test()) << c.fixture;
        QStringList names;
        {
            CZIP lister;
            lister.boolErrorMessages_Show = false;
            lister.sZIPFile(whole.sRARFile);
            lister.GetItems();
            ASSERT_FALSE(lister.colZIPContents.isEmpty());
            for (const auto &item : lister.colZIPContents.first()->varZIPItems())
                if (!item->sFilename.isEmpty())
                    names.append(item->FullName());
        }
        ASSERT_FALSE(names.isEmpty());
        const QString wholeOut = work(QStringLiteral("Whole-%1\\").arg(fixture));
        ASSERT_EQ(extract(whole.sRARFile, names, wholeOut, true), QString());

        QList<qsizetype> cuts = c.cuts;
        if (cuts.isEmpty())
            for (qsizetype cut = 1; cut < bytes.size(); cut += 3)
                cuts.append(cut);
        for (const qsizetype cut : std::as_const(cuts)) {
            const QString archive = work(QStringLiteral("cut%1-%2").arg(cut).arg(fixture));
            ASSERT_TRUE(WinePrefixFixture::writeFile(archive, bytes.left(bytes.size() - cut)));
            CUnRAR rar;
            rar.sRARFile = archive;
            EXPECT_FALSE(rar.Test()) << c.fixture << " cut " << cut;
            const QString target = work(QStringLiteral("Cut%1-%2\\").arg(cut).arg(fixture));
            extract(archive, names, target, true);
            for (const QString &f : filesBelow(host(target))) {
                QString relative = f;
                relative.replace(QLatin1Char('/'), QLatin1Char('\\'));
                EXPECT_EQ(read(target + relative), read(wholeOut + relative))
                    << c.fixture << " cut " << cut << " " << f.toStdString();
            }
        }
    }
}

// Without services of its own the archive layer asks the program's replace
// dialog and folder picker, so an extraction can replace a file when the user
// says Yes and the "Extract..." command reaches its folder.
TEST_F(DamagedArchiveTest, DefaultServicesAskTheProgramsDialogs)
{
    IArchiveServices *fake = ArchiveServices_Install(nullptr);
    QStringList asked;
    qint16 answer = vbYes;
    ReplaceQuestion_Install([&](const ReplaceQuestion &q, qint16 &) -> qint16 {
        asked.append(q.target);
        return answer;
    });
    FileSystemPicker_Install([&](const FileSystemPickerOptions &o) {
        FileSystemPickerResult r;
        EXPECT_EQ(o.caption, QStringLiteral("Select Extraction Folder"));
        r.mboolExitTypeCancel = false;
        r.folder = work(QStringLiteral("Picked\\"));
        r.mboolGenericCheckboxValue = true;
        return r;
    });

    const QString archive = makeZip(QStringLiteral("a.zip"), {ZipSpec::file("Docs/readme.txt", "new")});
    const QString target = work(QStringLiteral("Out\\"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(target + QStringLiteral("readme.txt"), "old"));
    CZIP zip;
    zip.boolErrorMessages_Show = false;
    zip.sZIPFile(archive);
    zip.sExtract_Folder(target);
    zip.varItemsToExtract = {QStringLiteral("Docs\\readme.txt")};
    zip.Extract(false);
    EXPECT_EQ(asked, QStringList{target + QStringLiteral("readme.txt")});
    EXPECT_EQ(read(target + QStringLiteral("readme.txt")), QByteArray("new"));

    answer = vbNo;
    ASSERT_TRUE(WinePrefixFixture::writeFile(target + QStringLiteral("readme.txt"), "old"));
    zip.Extract(false);
    EXPECT_EQ(read(target + QStringLiteral("readme.txt")), QByteArray("old"));

    // "Extract..." with the picked folder and its "Use folder names" box.
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QStringLiteral("Picked\\"))));
    CZIP lister;
    lister.boolErrorMessages_Show = false;
    lister.sZIPFile(archive);
    lister.GetItems();
    ASSERT_EQ(lister.colZIPContents.size(), 1);
    lister.colZIPContents.first()->ZIPItems_Items_Selected_SetAll();
    lister.colZIPContents.first()->ZIP_Items_Extract_ShowDialog(archive, &bar, nullptr, QString());
    EXPECT_EQ(read(work(QStringLiteral("Picked\\Docs\\readme.txt"))), QByteArray("new"));

    ReplaceQuestion_Install(nullptr);
    FileSystemPicker_Install(nullptr);
    ArchiveServices_Install(fake);
}

} // namespace tarvo_test_DamagedArchives
