// Folder listings and configuration files kept for one read-only run: the
// same answers as the disk, the program's own changes seen at once, other
// programs' changes seen by the next run.
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modFolderListings.h"
#include "common/modPaths.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "startup/modIniEngine.h"
#include "startup/modIniProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace tarvo_test_FolderListings {

namespace {

const QString R = QStringLiteral("C:\\Kept\\");

class FolderListingsTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        for (const char *name : {"Aircraft.cfg", "README.txt", "readme.txt", "model\\Jet.mdl", "Texture.Blue\\a.bmp",
                                 "sub\\deep\\b.bmp"})
            ASSERT_TRUE(WinePrefixFixture::writeFile(R + QLatin1String(name), "12345"));
        // Configuration files: a repeated section, quotes, a comment, one
        // without a final line end.
        ASSERT_TRUE(WinePrefixFixture::writeFile(R + "model\\model.cfg",
                                                 "[models]\r\nnormal=Jet\r\ncrash = \"Crash\"\r\n; note\r\n"
                                                 "[MODELS]\r\nnormal=second\r\n[fltsim.0]\r\ntitle=A"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(R + "panel.cfg", "[Window Titles]\nWindow00=Main\n"));
        // A link back up the tree, and one that leads out of it.
        ASSERT_TRUE(QFile::link(WinePrefixFixture::hostPath(R), WinePrefixFixture::hostPath(R + "sub\\deep\\") + "up"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(QStringLiteral("C:\\Elsewhere\\x.bmp"), "BM"));
        ASSERT_TRUE(QFile::link(WinePrefixFixture::hostPath(QStringLiteral("C:\\Elsewhere\\")),
                                WinePrefixFixture::hostPath(R + "Texture.Blue\\") + "out"));
        // A link into the tree from a folder whose listing the run never reads.
        ASSERT_TRUE(QFile::link(WinePrefixFixture::hostPath(R), WinePrefixFixture::hostPath(Elsewhere) + "in"));
    }

    static inline const QString Elsewhere = QStringLiteral("C:\\Elsewhere\\");

    // Every question the run asks, answered as text.
    static QStringList answers()
    {
        QStringList out;
        for (const QString &path :
             {R + "Aircraft.cfg", R + "AIRCRAFT.CFG", R + "aircraft.cfg.", R + "readme.txt", R + "missing.txt",
              R + "model", R + "MODEL\\jet.mdl", R + "texture.blue\\A.BMP", R + "Texture.Blue\\a.bmp",
              R + "sub\\deep\\up\\Aircraft.cfg", R + "model\\", R + "*.cfg"}) {
            QDateTime when;
            qint64 size = -1;
            const bool sized = File_GetDateTimeAndSize(path, when, size);
            out << QStringLiteral("%1 file=%2 folder=%3 sized=%4 size=%5 time=%6")
                       .arg(path)
                       .arg(File_Exists(path))
                       .arg(Folder_Exists(path))
                       .arg(sized)
                       .arg(size)
                       .arg(when.toString(Qt::ISODate));
        }
        for (const QString &folder : {R, R + "TEXTURE.BLUE\\", R + "sub\\", R + "nothing\\"}) {
            QList<FolderEntry> entries;
            const bool ok = Folder_Entries_Get(folder, QStringLiteral("*.*"), entries);
            QStringList names;
            for (const FolderEntry &e : entries)
                names << e.name + (e.info.isFolder ? QStringLiteral("\\") : QString());
            out << folder + QStringLiteral(" ok=%1 ").arg(ok) + names.join(QLatin1Char(' '));
            QList<FolderEntry> cfgs;
            Folder_Entries_Get(folder, QStringLiteral("*.CFG"), cfgs);
            out << QString::number(cfgs.size());
        }
        // Walks from the top, from a folder below it and from a link back up.
        for (const QString &top : {R, R + "sub\\", R + "sub\\deep\\up\\"}) {
            QString folder = top;
            QStringList subfolders;
            Folder_Subfolders_Get(folder, subfolders, false);
            out << top + QStringLiteral(": ") + subfolders.join(QLatin1Char(' '));
        }
        // Paths below folders that are not there, asked after them and
        // before; ".", ".." and trimmed names that lead back to what is there;
        // a file taken for a folder; letter case of a folder that is there.
        for (const QString &path :
             {R + "sub", R + "gone\\deeper\\a", R + "gone\\b", R + "gone\\deeper\\c", R + "gone", R + "GONE\\x",
              R + "gone\\..\\model", R + "gone\\deeper\\..\\..\\Aircraft.cfg", R + "gone\\.\\b",
              R + "gone.\\..\\panel.cfg", R + "gone\\x.\\..\\..\\README.txt", R + "Aircraft.cfg\\x",
              R + "Aircraft.cfg\\x\\y", R + "SUB\\deep", R + "sub\\gone\\x", R + "sub\\DEEP\\b.bmp",
              QStringLiteral("Q:\\none\\x"), QStringLiteral("Q:\\none\\y")}) {
            QDateTime created;
            out << path + QStringLiteral(" created=%1 %2 file=%3 folder=%4")
                              .arg(File_CreationTime_Get(path, created))
                              .arg(created.toString(Qt::ISODate))
                              .arg(File_Exists(path))
                              .arg(Folder_Exists(path));
        }
        // Links below a folder, letter case, parts that are not there.
        for (const QString &path : {R + "model\\Jet.mdl", R + "MODEL\\JET.MDL", R + "texture.blue\\out\\x.bmp",
                                    R + "Texture.Blue\\OUT", R + "sub\\deep\\up\\model", R + "nothing\\deeper\\x",
                                    R + "Texture.Blue\\a.bmp\\x", R + "sub\\deep\\..\\..\\model"})
            out << path + QStringLiteral(" under=%1 %2").arg(Path_IsUnderFolder(path, R)).arg(Path_IsUnderFolder(path, R + "Texture.Blue\\"));
        // Against folders whose own listing is not read (the drive, and the
        // folder a link leads into the tree from).
        for (const QString &path : {R + "model\\Jet.mdl", R + "texture.blue\\out\\x.bmp", Elsewhere + "in\\model\\Jet.mdl",
                                    Elsewhere + "IN\\nothing\\x", Elsewhere + "x.bmp", QStringLiteral("C:\\None\\x")})
            out << path + QStringLiteral(" under drive=%1 elsewhere=%2")
                              .arg(Path_IsUnderFolder(path, QStringLiteral("C:\\")))
                              .arg(Path_IsUnderFolder(path, Elsewhere));
        // Configuration files, read key by key, whole and as lines.
        for (const QString &file : {R + "model\\model.cfg", R + "MODEL\\Model.CFG", R + "panel.cfg", R + "none.cfg"}) {
            out << file + QStringLiteral(" normal=%1 crash=%2 title=%3 window=%4 missing=%5")
                              .arg(Profile_GetString("Models", "NORMAL", "-", 256, file),
                                   Profile_GetString("models", "crash", "-", 4, file),
                                   Profile_GetString("FLTSIM.0", "title", "-", 256, file),
                                   Profile_GetString("window titles", "window00", "-", 256, file),
                                   Profile_GetString("models", "nothing", "-", 256, file));
            out << Profile_GetSectionNames(file).join('|') + " / " + Profile_GetKeyNames("models", file).join('|');
            ProfileSnapshot snapshot;
            out << QStringLiteral("loaded=%1 ").arg(snapshot.Load(file)) + snapshot.SectionNames().join('|')
                       + snapshot.GetString("models", "normal", "-", 256);
            QStringList lines;
            out << QStringLiteral("array=%1 ").arg(INI_File_ReadToArray(file, lines)) + lines.join('|');
        }
        return out;
    }
};

} // namespace

TEST_F(FolderListingsTest, KeptListingsAnswerAsTheDiskDoes)
{
    // Compared as text, for a readable difference.
    const std::string fromDisk = answers().join(QLatin1Char('\n')).toStdString();
    FolderListings_Scope scope;
    EXPECT_EQ(answers().join(QLatin1Char('\n')).toStdString(), fromDisk);
    EXPECT_EQ(answers().join(QLatin1Char('\n')).toStdString(), fromDisk) << "asked again, from what was kept";
}

// Whether a path lies below a folder: a run that keeps listings answers as
// the disk does for every kind of entry, listed before it asks or not.
TEST_F(FolderListingsTest, AKeptRunTellsWhatLiesUnderAFolderAsTheDiskDoes)
{
    const QString U = QStringLiteral("C:\\Under\\");
    ASSERT_TRUE(WinePrefixFixture::writeFile(U + "file.txt", "1"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(U + "Mixed.TXT", "1"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(U + "Folder\\inner.txt", "1"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(QStringLiteral("C:\\Outside\\x.txt"), "1"));
    const QString host = WinePrefixFixture::hostPath(U);
    ASSERT_TRUE(QFile::link(host + "/file.txt", host + "/linkIn"));
    ASSERT_TRUE(QFile::link(host + "/Folder", host + "/linkFolder"));
    ASSERT_TRUE(QFile::link(WinePrefixFixture::hostPath(QStringLiteral("C:\\Outside\\x.txt")), host + "/linkOut"));
    ASSERT_TRUE(QFile::link(host + "/nowhere", host + "/dangling"));
    ASSERT_TRUE(QFile::link(host + "/loopB", host + "/loopA"));
    ASSERT_TRUE(QFile::link(host + "/loopA", host + "/loopB"));
    Drives_Cache_Invalidate(host);

    struct Case
    {
        const char *path; // below U
        int under;        // as the disk answers: 1 under, 0 not, -1 either (a loop leads nowhere)
    };
    const Case cases[] = {
        {"file.txt", 1},          {"FILE.TXT", 1},           {"mixed.txt", 1},    {"Folder", 1},
        {"folder\\INNER.txt", 1}, {"Folder\\missing", 1},   {"missing.txt", 1},  {"linkIn", 1},
        {"LINKIN", 1},            {"linkFolder\\inner.txt", 1}, {"linkOut", 0}, {"LinkOut", 0},
        {"dangling", 0},          {"DANGLING", 0},           {"dangling\\x", 0}, {"loopA", -1},
        {"LOOPB", -1},            {"loopA\\x", -1},
    };
    QHash<QString, bool> fromDisk;
    for (const Case &c : cases) {
        const bool under = Path_IsUnderFolder(U + QLatin1String(c.path), U);
        fromDisk.insert(QLatin1String(c.path), under);
        if (c.under >= 0) {
            EXPECT_EQ(under, c.under == 1) << c.path << " on the disk";
        }
    }
    auto ask = [&](const char *how) {
        for (const Case &c : cases)
            EXPECT_EQ(Path_IsUnderFolder(U + QLatin1String(c.path), U), fromDisk.value(QLatin1String(c.path)))
                << c.path << " " << how;
    };
    {
        FolderListings_Scope scope;
        ask("in a run, before a listing");
        QList<FolderEntry> entries;
        ASSERT_TRUE(Folder_Entries_Get(U, QStringLiteral("*.*"), entries));
        ASSERT_TRUE(Folder_Entries_Get(U + "Folder\\", QStringLiteral("*.*"), entries));
        ask("in a run, after the listing");
    }
    {
        FolderListings_Scope scope;
        QList<FolderEntry> entries;
        ASSERT_TRUE(Folder_Entries_Get(U, QStringLiteral("*.*"), entries));
        ask("in a run, listed first");
    }
}

TEST_F(FolderListingsTest, TheProgramsOwnChangesShowAtOnceAndOthersByTheNextRun)
{
    {
        FolderListings_Scope scope;
        QList<FolderEntry> entries;
        ASSERT_TRUE(Folder_Entries_Get(R, QStringLiteral("*.*"), entries));
        ASSERT_TRUE(File_Exists(R + "Aircraft.cfg"));

        // Written by the program: every kept listing goes.
        ASSERT_TRUE(File_Copy(R + "Aircraft.cfg", R + "copy.cfg"));
        EXPECT_TRUE(File_Exists(R + "copy.cfg"));
        File_Remove(R + "Aircraft.cfg");
        EXPECT_FALSE(File_Exists(R + "aircraft.CFG"));
        QString folder = R;
        QStringList files;
        double total = 0;
        Folder_Files_Get(folder, files, false, total);
        EXPECT_TRUE(files.contains("copy.cfg"));
        EXPECT_FALSE(files.contains("Aircraft.cfg"));

        // The program's own change of a configuration file read in the run.
        const QString cfg = R + "model\\model.cfg";
        ASSERT_EQ(Profile_GetString("models", "normal", "", 256, cfg), "Jet");
        ASSERT_TRUE(Profile_WriteString("models", "normal", "Changed", cfg));
        EXPECT_EQ(Profile_GetString("models", "normal", "", 256, cfg), "Changed");
        ProfileSnapshot snapshot;
        snapshot.Load(cfg);
        EXPECT_EQ(snapshot.GetString("models", "normal", "", 256), "Changed");
        QStringList lines;
        ASSERT_TRUE(INI_File_ReadToArray(cfg, lines));
        EXPECT_TRUE(lines.contains("normal=Changed"));

        // A folder found not there, then made by the program.
        EXPECT_FALSE(File_Exists(R + "later\\deeper\\x.cfg"));
        EXPECT_FALSE(Folder_Exists(R + "later\\other"));
        ASSERT_TRUE(Folder_CreateAllLevels(R + "later\\deeper\\"));
        ASSERT_TRUE(File_Copy(R + "copy.cfg", R + "later\\deeper\\x.cfg"));
        EXPECT_TRUE(File_Exists(R + "later\\deeper\\x.cfg"));
        QDateTime created;
        EXPECT_TRUE(File_CreationTime_Get(R + "later\\deeper", created));

        // Another program's file in a folder listed during the run.
        ASSERT_TRUE(QFile(WinePrefixFixture::hostPath(R + "model\\")).exists());
        QStringList before;
        QString model = R + "model\\";
        Folder_Files_Get(model, before, false, total);
        QFile other(WinePrefixFixture::hostPath(R + "model\\") + "Other.mdl");
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.close();
        QStringList during;
        Folder_Files_Get(model, during, false, total);
        EXPECT_EQ(during, before) << "the run answers from what it read";
        ASSERT_TRUE(WinePrefixFixture::writeFile(R + "panel.cfg", "[Window Titles]\nWindow00=Main\n"));
        ASSERT_EQ(Profile_GetString("window titles", "window00", "", 256, R + "panel.cfg"), "Main");
    }
    ASSERT_TRUE(WinePrefixFixture::writeFile(R + "panel.cfg", "[Window Titles]\nWindow00=Other\n"));
    // A folder on the way to a path, replaced by a link out of the tree.
    const QString outer = QStringLiteral("C:\\Outer\\");
    const QString swapped = outer + "Swap\\x.bmp";
    const auto linkOut = [&] {
        ASSERT_TRUE(QFile::link(WinePrefixFixture::hostPath(Elsewhere), WinePrefixFixture::hostPath(outer) + "Swap"));
    };
    ASSERT_TRUE(WinePrefixFixture::writeFile(swapped, "BM"));
    {
        FolderListings_Scope scope;
        ASSERT_TRUE(Path_IsUnderFolder(swapped, outer));
        // By the program: seen at once.
        File_Remove(swapped);
        ASSERT_TRUE(Folder_Remove(outer + "Swap\\"));
        linkOut();
        EXPECT_FALSE(Path_IsUnderFolder(swapped, outer));
    }
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(outer) + "Swap"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(swapped, "BM"));
    {
        FolderListings_Scope scope;
        ASSERT_TRUE(Path_IsUnderFolder(swapped, outer));
        // By another program: seen by the next run.
        ASSERT_TRUE(QDir(WinePrefixFixture::hostPath(outer) + "Swap").removeRecursively());
        linkOut();
    }
    {
        FolderListings_Scope scope;
        EXPECT_FALSE(Path_IsUnderFolder(swapped, outer));
    }
    {
        FolderListings_Scope next;
        EXPECT_EQ(Profile_GetString("window titles", "window00", "", 256, R + "panel.cfg"), "Other")
            << "the next run reads the file again";
    }
    QString model = R + "model\\";
    QStringList after;
    double total = 0;
    Folder_Files_Get(model, after, false, total);
    EXPECT_TRUE(after.contains("Other.mdl"));
    EXPECT_TRUE(File_Exists(R + "model\\Other.mdl"));
    FolderListings_Scope next;
    EXPECT_TRUE(File_Exists(R + "model\\Other.mdl"));
}

// The facts of every entry of a folder as the run answers them: sizes,
// dates, attributes, kinds, existence. (Not the last access: looking into a
// folder may change its own.)
QString factsText(const QString &folder, const QStringList &names)
{
    QStringList out;
    QList<FolderEntry> entries;
    out << QStringLiteral("listed=%1").arg(Folder_Entries_Get(folder, QStringLiteral("*.*"), entries));
    for (const FolderEntry &e : std::as_const(entries))
        out << QStringLiteral("%1 folder=%2 link=%3 attributes=%4 size=%5 dates=%6 %7")
                   .arg(e.name)
                   .arg(e.info.isFolder)
                   .arg(e.info.isSymLink)
                   .arg(e.info.attributes)
                   .arg(e.info.size)
                   .arg(e.info.lastWrite.toString(Qt::ISODateWithMs), e.info.created.toString(Qt::ISODateWithMs));
    for (const QString &name : names) {
        const QString path = folder + name;
        QDateTime when, created, accessed, written, createdOnly;
        // File_Times_Get's last access is left out (see above).
        qint64 size = -1;
        const bool sized = File_GetDateTimeAndSize(path, when, size);
        const bool timed = File_Times_Get(path, created, accessed, written);
        const bool made = File_CreationTime_Get(path, createdOnly);
        out << QStringLiteral("%1 file=%2 folder=%3 sized=%4 %5 %6 timed=%7 %8 %9 made=%10 %11")
                   .arg(path)
                   .arg(File_Exists(path))
                   .arg(Folder_Exists(path))
                   .arg(sized)
                   .arg(size)
                   .arg(when.toString(Qt::ISODate))
                   .arg(timed)
                   .arg(created.toString(Qt::ISODate), written.toString(Qt::ISODate))
                   .arg(made)
                   .arg(createdOnly.toString(Qt::ISODate));
    }
    return out.join(QLatin1Char('\n'));
}

TEST_F(FolderListingsTest, FactsAskedAfterAListingAreThoseItWasListedWith)
{
    // A read-only file, a hidden one, links to a file and to a folder, a
    // dangling link.
    const QString host = WinePrefixFixture::hostPath(R);
    ASSERT_TRUE(WinePrefixFixture::writeFile(R + "locked.txt", "123"));
    ASSERT_TRUE(HostFile_SetReadOnly(WinePrefixFixture::hostPath(R + "locked.txt"), true));
    ASSERT_TRUE(WinePrefixFixture::writeFile(R + ".hidden", "1"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(R + "gone.txt", "1234567"));
    ASSERT_TRUE(QFile::link(WinePrefixFixture::hostPath(R + "gone.txt"), host + "/link.txt"));
    ASSERT_TRUE(QFile::link(WinePrefixFixture::hostPath(R + "model\\"), host + "/linked model"));
    ASSERT_TRUE(QFile::link(host + "/nowhere", host + "/dangling"));
    Drives_Cache_Invalidate(host);
    const QStringList names{"Aircraft.cfg", "gone.txt", "locked.txt", ".hidden", "link.txt", "linked model",
                            "LINKED MODEL\\Jet.mdl", "model", "dangling", "missing.txt", "panel.cfg"};

    // Each fact as a look-up of its own gives it.
    const QString fromDisk = factsText(R, names);
    for (const char *name : {"locked.txt", ".hidden", "link.txt", "linked model", "model"}) {
        QList<FolderEntry> one;
        ASSERT_TRUE(Folder_Entries_Get(R, QString::fromLatin1(name), one));
        ASSERT_EQ(one.size(), 1) << name;
        const HostFileInfo direct = HostFile_Info(host + "/" + QString::fromLatin1(name));
        EXPECT_EQ(one.first().info.attributes, direct.attributes) << name;
        EXPECT_EQ(one.first().info.isSymLink, direct.isSymLink) << name;
    }
    EXPECT_TRUE(File_Attributes_Get(R + "locked.txt") & FileAttr_ReadOnly);
    EXPECT_TRUE(File_Attributes_Get(R + ".hidden") & FileAttr_Hidden);

    {
        // Listed first without any date, then asked for each fact.
        FolderListings_Scope scope;
        QList<FolderEntry> listed;
        ASSERT_TRUE(Folder_Entries_Get(R, QStringLiteral("*.*"), listed, 0));
        for (const FolderEntry &e : std::as_const(listed)) {
            EXPECT_FALSE(e.info.lastWrite.isValid()) << e.name.toStdString();
            EXPECT_TRUE(e.times.known) << e.name.toStdString();
        }
        EXPECT_EQ(factsText(R, names).toStdString(), fromDisk.toStdString());
    }
    {
        // Another program deletes one file and rewrites another after the
        // listing: the run answers as the listing read them.
        FolderListings_Scope scope;
        QList<FolderEntry> listed;
        ASSERT_TRUE(Folder_Entries_Get(R, QStringLiteral("*.*"), listed, 0));
        ASSERT_TRUE(QFile::remove(host + "/gone.txt"));
        QFile rewritten(host + "/Aircraft.cfg");
        ASSERT_TRUE(rewritten.open(QIODevice::WriteOnly));
        rewritten.write("a longer text than before");
        rewritten.close();
        ASSERT_TRUE(HostFile_SetTimes(host + "/Aircraft.cfg", QDateTime::currentDateTime().addDays(-3), QDateTime()));
        EXPECT_EQ(factsText(R, names).toStdString(), fromDisk.toStdString());
    }
    {
        // The next run sees both changes.
        FolderListings_Scope scope;
        QDateTime when;
        qint64 size = -1;
        EXPECT_FALSE(File_Exists(R + "gone.txt"));
        EXPECT_FALSE(File_GetDateTimeAndSize(R + "gone.txt", when, size));
        ASSERT_TRUE(File_GetDateTimeAndSize(R + "Aircraft.cfg", when, size));
        EXPECT_EQ(size, 25);
        EXPECT_EQ(when.date(), QDate::currentDate().addDays(-3));
        // The program's own change drops what was kept: the facts asked
        // afterwards are the disk's.
        const QString before = factsText(R, names);
        ASSERT_TRUE(File_Copy(R + "panel.cfg", R + "gone.txt"));
        EXPECT_NE(factsText(R, names).toStdString(), before.toStdString());
        EXPECT_TRUE(File_GetDateTimeAndSize(R + "gone.txt", when, size));
        EXPECT_EQ(size, QFileInfo(host + "/panel.cfg").size());
    }
    HostFile_SetReadOnly(WinePrefixFixture::hostPath(R + "locked.txt"), false);
}

} // namespace tarvo_test_FolderListings
