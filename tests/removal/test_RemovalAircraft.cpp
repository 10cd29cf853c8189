// Aircraft during a removal: the variants an add-on added to other aircraft,
// hidden aircraft shown for the run and hidden again (also after a run cut
// short), and the backups beside an aircraft's configuration file.
#include "RemovalSafeguardsFixture.h"

#include "common/modFileOps.h"
#include "common/modPathTokens.h"
#include "common/modFiles.h"
#include "database/modAddonFiles.h"
#include "install/modInstallRecovery.h"
#include "install/modRemovalAircraftRecovery.h"

#include "platform/Drives.h"

#include <QDirIterator>

namespace tarvo_test_RemovalAircraft {

namespace {

// Gives the text of a small configuration file: a stock section [fltsim.0] and a [General] section
// after it, with CRLF line ends. Tests compare it whole to show that a file was not touched, and
// Repaints() cuts it at [General] to put a variant in between.
QByteArray aircraftCfg(const QByteArray &title, const QByteArray &sim)
{
    return "[fltsim.0]\r\ntitle=" + title + "\r\nsim=" + sim + "\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=\r\n"
           "ui_variation=Default\r\n\r\n[General]\r\natc_type=TEST\r\n";
}

// The section of a variant that an add-on put into another aircraft. The
// tv_texture_addon_master_key line carries the add-on's key, so the section can be made only after
// the add-on is installed.
QByteArray variantSection(int number, const QByteArray &title, const QByteArray &variation, qint32 key)
{
    return "[fltsim." + QByteArray::number(number) + "]\r\ntitle=" + title + "\r\nsim=Stock\r\nmodel=\r\npanel=\r\n"
           "sound=\r\ntexture=rp\r\nui_variation=" + variation + "\r\ntv_texture_addon_master_key="
           + QByteArray::number(key) + "\r\n\r\n";
}

} // namespace

// Adds to the safeguards fixture the add-ons these tests share: one kept hidden, and one with
// variants in two stock aircraft. Its helpers write a row straight to the database and read back a
// configuration file or one archive entry. The tests mostly install through InstallAddon, then
// alter files or rows behind the program's back before Remove or the recovery runs.
class RemovalAircraftTest : public RemovalSafeguardsTest
{
protected:
    // "Hid Jet": an aircraft kept hidden (its configuration file is Hidden.cfg).
    qint32 HiddenJet()
    {
        const QString folder = Airplane(QStringLiteral("HidJet"));
        // No Aircraft.cfg is installed, only Hidden.cfg, so the two names tell afterwards whether
        // the aircraft is hidden or shown. Two rows are recorded.
        return InstallAddon(QStringLiteral("Hid Jet"),
                            {{QStringLiteral("Hidden.cfg"), aircraftCfg("Hid Jet", "HidJet"), folder},
                             {QStringLiteral("HidJet.mdl"), "model", folder + QStringLiteral("model\\")}});
    }

    // "Repaints": a texture of its own, and a variant in each of two stock
    // aircraft, listed in its variant data file.
    qint32 Repaints(QString &dataFile)
    {
        // The installation comes first because the key goes into the variant sections; the add-on
        // itself installs just the texture.
        const qint32 key = InstallAddon(QStringLiteral("Repaints"),
                                        {{QStringLiteral("rp.bmp"), "paint", Airplane(QStringLiteral("StockA")) + QStringLiteral("texture.rp\\")}});
        if (key <= 0)
            return key;
        const QByteArray a = aircraftCfg("Stock A", "StockA");
        // In Stock A the variant stands between [fltsim.0] and [General]: left() keeps what comes
        // before [General], and the end is written anew. In Stock B it follows [General] as the
        // last section. A removal thus has to cut out one section from the middle and one at the
        // end.
        EXPECT_TRUE(WinePrefixFixture::writeFile(Airplane(QStringLiteral("StockA")) + QStringLiteral("Aircraft.cfg"),
                                                 a.left(a.indexOf("[General]")) + variantSection(1, "Stock A Repaint", "Red", key)
                                                     + "[General]\r\natc_type=TEST\r\n"));
        EXPECT_TRUE(WinePrefixFixture::writeFile(Airplane(QStringLiteral("StockB")) + QStringLiteral("Aircraft.cfg"),
                                                 aircraftCfg("Stock B", "StockB") + "\r\n" + variantSection(1, "Stock B Repaint", "Blue", key)));
        QString cabinet, zip, addons;
        AddonAndCabinetFolders_Get(QStringLiteral("Repaints"), key, cabinet, zip, addons);
        dataFile = addons + QStringLiteral("TV Aircraft Variant Data File.txt");
        // Both variants are [fltsim.1] of their aircraft.
        EXPECT_TRUE(WinePrefixFixture::writeFile(
            dataFile, "[fltsim.1]\r\ntitle=Stock A Repaint\r\nui_variation=Red\r\ntvlocator=[FS]\\SimObjects\\Airplanes\\StockA\\\r\n\r\n"
                      "[fltsim.1]\r\ntitle=Stock B Repaint\r\nui_variation=Blue\r\ntvlocator=[FS]\\SimObjects\\Airplanes\\StockB\\\r\n"));
        // The data file was written by hand, so a row is added for it; the removal then meets it
        // as one of the add-on's files.
        DetailRow_Add(key, QStringLiteral("TV Aircraft Variant Data File.txt"), addons);
        return key;
    }

    // Records a file of the add-on without installing it.
    static void DetailRow_Add(qint32 key, const QString &name, const QString &folder)
    {
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr rs, none;
        EXPECT_TRUE(AddonDetails_Table_Open(db, rs));
        qint32 fileKey = 0;
        EXPECT_TRUE(AddonDetails_Record_Add(rs, key, fileKey, name, folder, name, folder, name, false, none, nullptr));
        Addon_Database_Recordset_Close(rs);
        Addon_Database_Close(db);
    }

    static QByteArray CfgOf(const QString &aircraft) { return Read(Airplane(aircraft) + QStringLiteral("Aircraft.cfg")); }

    static QByteArray EntryOf(const QString &archive, const QString &entry)
    {
        // Unpacks one entry to a temporary folder and reads it there. The entry's path inside the
        // archive plays no part in the reading: the file is looked for under its bare name.
        const QString folder = TempFolder + QStringLiteral("EntryOf\\");
        Folder_CreateAllLevels(folder);
        CZIP zip;
        zip.boolErrorMessages_Show = false;
        zip.sZIPFile(archive);
        zip.sExtract_Folder(folder);
        zip.varItemsToExtract = {entry};
        zip.Extract(false);
        return Read(folder + Path_GetFileName(entry));
    }
};

TEST_F(RemovalAircraftTest, VariantsInOtherAircraftGoWithTheAddon)
{
    struct Case {
        const char *what;
        qint32 method;
        bool subset;
        bool variantsGo;
    };
    // The variants are expected to go when the add-on's files leave and the data file is among the
    // processed items. Records only and copy leave the files, and the subset leaves out the data
    // file that lists the variants.
    const Case cases[] = {
        {"delete", 1, false, true},
        {"File Cabinet", 2, false, true},
        {"records only", 4, false, false},
        {"copy", 5, false, false},
        {"a subset without the data file", 1, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString dataFile;
        const qint32 key = Repaints(dataFile);
        ASSERT_GT(key, 0);
        auto plan = RemovalPlan(key);
        // Items other than rp.bmp are unmarked, so the data file stays out of the run.
        if (c.subset)
            for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
                e.item->boolProcess = e.item->sName.compare(QStringLiteral("rp.bmp"), Qt::CaseInsensitive) == 0;
        const Outcome o = Remove(plan, c.method, QStringLiteral("C:\\Backup\\"), true, c.subset);
        EXPECT_TRUE(o.result);
        EXPECT_EQ(CfgOf(QStringLiteral("StockA")).contains("Stock A Repaint"), !c.variantsGo);
        EXPECT_EQ(CfgOf(QStringLiteral("StockB")).contains("Stock B Repaint"), !c.variantsGo);
        // With the variant gone, only the stock [fltsim.0] section can still hold this text.
        EXPECT_TRUE(CfgOf(QStringLiteral("StockB")).contains("title=Stock B"));
        const QStringList lines = o.special.filter(QStringLiteral("Aircraft variant"));
        if (c.variantsGo) {
            // The lines come in the order of the data file and name a variant by its title, a
            // hyphen and its variation.
            EXPECT_EQ(lines, (QStringList{QStringLiteral("Aircraft variant 'Stock A Repaint-Red' was removed."),
                                          QStringLiteral("Aircraft variant 'Stock B Repaint-Blue' was removed.")}));
        } else {
            EXPECT_TRUE(lines.isEmpty());
        }
        if (c.method == 2) {
            // The archive keeps the variants for a reinstallation.
            // Kept under its folder in the program's storage, without the drive.
            QString cabinetFolder, cabinetArchive, addonsFolder;
            AddonAndCabinetFolders_Get(QStringLiteral("Repaints"), key, cabinetFolder, cabinetArchive,
                                       addonsFolder);
            // The tvlocator line says which aircraft a variant belongs in, so the archived copy
            // has to keep it. The key line that the sections in the aircraft carry must not get
            // into that copy.
            const QByteArray archived =
                EntryOf(cabinetArchive, Path_RelativeToSimFolder_Get(addonsFolder) +
                                            QStringLiteral("TV Aircraft Variant Data File.txt"));
            EXPECT_TRUE(archived.contains("title=Stock A Repaint")) << archived.toStdString();
            EXPECT_TRUE(archived.contains("title=Stock B Repaint"));
            EXPECT_TRUE(archived.contains("tvlocator=[FS]\\SimObjects\\Airplanes\\StockB\\"));
            EXPECT_FALSE(archived.contains("tv_texture_addon_master_key"));
        }
        Folder_Contents_Delete(QStringLiteral("C:\\Backup\\"), true);
        // A copy and a subset leave the add-on recorded, so a second removal drops the records
        // before the next round installs it again.
        if (c.method == 5 || c.subset)
            Remove(key, 4);
        // Removing the records only, here or as the tested method, leaves the texture on disk; it
        // is deleted so that the next round starts without it.
        File_Remove(Airplane(QStringLiteral("StockA")) + QStringLiteral("texture.rp\\rp.bmp"));
    }
}

TEST_F(RemovalAircraftTest, AHiddenAircraftIsShownForTheRunAndHiddenWhenItStays)
{
    struct Case {
        const char *what;
        qint32 method;
        bool hiddenAfter;
        bool shownAfter;
    };
    // A copy leaves the add-on installed, so it ends hidden as before. The File Cabinet takes the
    // files, so neither name is left. With records only the files stay but no add-on is recorded
    // for them any more, and the aircraft stays shown as Aircraft.cfg.
    const Case cases[] = {
        {"copy", 5, true, false},
        {"File Cabinet", 2, false, false},
        {"records only", 4, false, true},
    };
    const QString folder = Airplane(QStringLiteral("HidJet"));
    const QString backup = QStringLiteral("C:\\Backup\\");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qint32 key = HiddenJet();
        ASSERT_GT(key, 0);
        const int rows = RowsOf(key).size();
        const Outcome o = Remove(key, c.method, backup, true);
        EXPECT_TRUE(o.result) << o.failedSpecial.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Exists(folder + QStringLiteral("Hidden.cfg")), c.hiddenAfter);
        EXPECT_EQ(Exists(folder + QStringLiteral("Aircraft.cfg")), c.shownAfter);
        if (c.method == 5) {
            // The package must hold Aircraft.cfg although the disk has Hidden.cfg before and
            // after, which shows that the packing took place while the aircraft was shown. The
            // entries are compared in capitals.
            EXPECT_TRUE(ArchiveEntries(backup + QStringLiteral("Hid Jet - ") + QString::number(key) + QStringLiteral(".zip"))
                            .contains(QStringLiteral("SIMOBJECTS\\AIRPLANES\\HIDJET\\AIRCRAFT.CFG")));
            EXPECT_EQ(RowsOf(key).size(), rows) << "a copy adds no row";
        }
        if (c.method == 2) {
            EXPECT_TRUE(ArchiveEntries(CabinetZip(QStringLiteral("Hid Jet"), key))
                            .contains(QStringLiteral("SIMOBJECTS\\AIRPLANES\\HIDJET\\AIRCRAFT.CFG")));
        }
        // An entry left open here would make the next recovery hide an aircraft that the run has
        // already dealt with.
        EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
        Folder_Contents_Delete(backup, true);
        if (c.method == 5)
            Remove(key, 4);
        // Records only leaves the aircraft on disk, shown; the folder must be empty before the
        // next HiddenJet().
        Folder_Contents_Delete(folder, true);
    }
}

TEST_F(RemovalAircraftTest, AHiddenCfgThatCannotBeShownIsListed)
{
    const qint32 key = HiddenJet();
    ASSERT_GT(key, 0);
    // An Aircraft.cfg beside it that is not the add-on's.
    const QString folder = Airplane(QStringLiteral("HidJet"));
    // This file holds the name that Hidden.cfg would need to be shown, and replacing it would
    // destroy a file the add-on does not own.
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("Aircraft.cfg"), aircraftCfg("Other", "Other")));
    const Outcome o = Remove(key, 5, QStringLiteral("C:\\Backup\\"), true);
    EXPECT_EQ(o.failedSpecial.filter(QStringLiteral("could not be shown")).size(), 1) << o.failedSpecial.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Read(folder + QStringLiteral("Hidden.cfg")), aircraftCfg("Hid Jet", "HidJet"));
    EXPECT_EQ(Read(folder + QStringLiteral("Aircraft.cfg")), aircraftCfg("Other", "Other"));
}

// A hidden aircraft whose showing cannot be journalled (the journal folder
// may not be written in) stays hidden, and its line gives the cause.
TEST_F(RemovalAircraftTest, AHiddenCfgWhoseShowingCannotBeJournalledStaysAndSaysWhy)
{
    const qint32 key = HiddenJet();
    ASSERT_GT(key, 0);
    const QString folder = Airplane(QStringLiteral("HidJet"));
    // The expected end begins with the quote that closes the path in the line. The path itself is
    // not compared, just the fixed start and this cause.
    const QString cause = QStringLiteral("'. Could not write an entry in the journal folder '")
                          + CFileOperationJournal().Folder() + QStringLiteral("': Permission denied.");
    // The body gives its verdict as a return value, 2 for a wrong line and 0 for a right one, and
    // prints the lines in the first case; the test checks that value.
    const int child = WithReadOnlyJournal([&] {
        const Outcome o = Remove(key, 5, QStringLiteral("C:\\Backup\\"), true);
        const QStringList lines = o.failedSpecial.filter(QStringLiteral("could not be shown"));
        if (lines.size() != 1 || !lines[0].startsWith(QStringLiteral("Hidden aircraft 'Hid Jet' could not be shown: '"))
            || !lines[0].endsWith(cause)) {
            qWarning().noquote() << o.failedSpecial.join(QLatin1Char('\n'));
            return 2;
        }
        return 0;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(Read(folder + QStringLiteral("Hidden.cfg")), aircraftCfg("Hid Jet", "HidJet"));
    EXPECT_FALSE(Exists(folder + QStringLiteral("Aircraft.cfg")));
    EXPECT_EQ(Read(folder + QStringLiteral("model\\HidJet.mdl")), "model");
    EXPECT_EQ(RowsOf(key).size(), 2);
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
}

TEST_F(RemovalAircraftTest, RecoveryHidesAnAircraftARunCutShortHadShown)
{
    struct Case {
        const char *what;
        bool aircraftCfg;
        bool hiddenCfg;
        bool hiddenAfter;
        bool shownAfter;
    };
    // Only the first case has something to rename. With no Aircraft.cfg the aircraft went with the
    // removal; with Hidden.cfg already there, a rename would overwrite it, so both names stay.
    const Case cases[] = {
        {"shown", true, false, true, false},
        {"gone with the removal", false, false, false, false},
        {"hidden again already", true, true, true, true},
    };
    const QString folder = Airplane(QStringLiteral("CutJet"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Folder_Contents_Delete(folder, true);
        if (c.aircraftCfg) {
            ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("Aircraft.cfg"), "shown"));
        }
        if (c.hiddenCfg) {
            ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("Hidden.cfg"), "hidden"));
        }
        CFileOperationJournal journal;
        CFileOperationJournal::Intent intent;
        // The open entry is made by hand, with no add-on or removal behind it, to get what a run
        // that died after showing the aircraft leaves.
        ASSERT_TRUE(RemovalShownAircraftIntent_Open(journal, 7, folder, intent));
        EXPECT_EQ(InstallJournal_Recover(), 0);
        EXPECT_EQ(Exists(folder + QStringLiteral("Hidden.cfg")), c.hiddenAfter);
        EXPECT_EQ(Exists(folder + QStringLiteral("Aircraft.cfg")), c.shownAfter);
        // Recovery has to close the entry in the cases without a rename too, or it would come up
        // again at the next start.
        EXPECT_TRUE(journal.Intents_Open().isEmpty());
    }
}

TEST_F(RemovalAircraftTest, TheBackupsBesideAnAircraftGoWithIt)
{
    const QString folder = Airplane(QStringLiteral("BackJet"));
    const auto install = [&] {
        const qint32 key = InstallAddon(QStringLiteral("Back Jet"),
                                        {{QStringLiteral("Aircraft.cfg"), aircraftCfg("Back Jet", "BackJet"), folder},
                                         {QStringLiteral("BackJet.mdl"), "model", folder + QStringLiteral("model\\")}});
        // The backup is written after the installation, so no row records it; the removal has to
        // find it by its place beside Aircraft.cfg.
        EXPECT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("Aircraft.tvb"), "backup"));
        return key;
    };
    // A copy takes the backup into the package and records nothing new.
    qint32 key = install();
    ASSERT_GT(key, 0);
    const int rows = RowsOf(key).size();
    // With false as the last argument the package is a plain folder, named "Back Jet - " and the
    // key; the hidden aircraft test passes true and reads a .zip.
    Outcome o = Remove(key, 5, QStringLiteral("C:\\Backup\\"), false);
    EXPECT_TRUE(o.result);
    EXPECT_EQ(Read(QStringLiteral("C:\\Backup\\Back Jet - ") + QString::number(key)
                   + QStringLiteral("\\SimObjects\\Airplanes\\BackJet\\Aircraft.tvb")),
              QByteArray("backup"));
    EXPECT_EQ(RowsOf(key).size(), rows);
    EXPECT_TRUE(Exists(folder + QStringLiteral("Aircraft.tvb")));

    // Deleting takes it too, and then the emptied aircraft folder.
    o = Remove(key, 1);
    EXPECT_TRUE(o.result) << o.notProcessed.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(Exists(folder + QStringLiteral("Aircraft.tvb")));
    EXPECT_TRUE(RowsOf(key).isEmpty());
}

// A removal cut short after the aircraft's configuration file went with its
// row: the next removal knows the aircraft's folders only from the files
// left, and takes every level of them that it empties.
TEST_F(RemovalAircraftTest, AnAircraftWithoutItsConfigurationFileLeavesNoFolders)
{
    const QString folder = Airplane(QStringLiteral("HalfJet"));
    // The stock aircraft gives the parent folder other content, so taking the emptied folders has
    // to end at HalfJet.
    ASSERT_TRUE(WinePrefixFixture::writeFile(Airplane(QStringLiteral("Stock")) + QStringLiteral("Aircraft.cfg"),
                                             aircraftCfg("Stock", "Stock")));
    const qint32 key = InstallAddon(QStringLiteral("Half Jet"),
                                    {{QStringLiteral("Aircraft.cfg"), aircraftCfg("Half Jet", "HalfJet"), folder},
                                     {QStringLiteral("HalfJet.mdl"), "model", folder + QStringLiteral("model\\")},
                                     {QStringLiteral("notes.txt"), "notes", folder + QStringLiteral("docs\\en\\")},
                                     {QStringLiteral("HalfJet.bmp"), "paint", folder + QStringLiteral("texture\\")}});
    ASSERT_GT(key, 0);
    // Drops what is noted about folders the installation created, so the removal must work them
    // out from the paths of the remaining files. For notes.txt that means two steps up, first en
    // and then docs.
    ForgetCreatedFolders(key);
    std::shared_ptr<CAddon_Item> cfg;
    const auto recorded = RecordedAddon(key);
    for (const auto &e : recorded->colAddonItems)
        if (e.item->sName.compare(QStringLiteral("Aircraft.cfg"), Qt::CaseInsensitive) == 0)
            cfg = e.item;
    ASSERT_TRUE(cfg);
    File_Remove(folder + QStringLiteral("Aircraft.cfg"));
    ASSERT_FALSE(Exists(folder + QStringLiteral("Aircraft.cfg")));
    {
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr rs;
        ASSERT_TRUE(AddonDetails_Table_Open(db, rs));
        EXPECT_TRUE(AddonDetails_Record_Delete(rs, key, cfg->lngKey));
        Addon_Database_Recordset_Close(rs);
        Addon_Database_Close(db);
    }
    const Outcome o = Remove(key, 1);
    EXPECT_TRUE(o.result) << o.notProcessed.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(Exists(folder));
    EXPECT_TRUE(Exists(Airplane(QStringLiteral("Stock")) + QStringLiteral("Aircraft.cfg")));
    EXPECT_TRUE(Exists(Airplane(QString())));
}

// An aircraft folder that is a link to a folder outside the simulator (the
// import records such an aircraft as any other): deleting or moving the
// add-on takes nothing out there, its picture and backups included. The
// add-on's records go, and the report says which files stayed and why.
TEST_F(RemovalAircraftTest, NothingBehindALinkOutOfTheSimulatorIsDeleted)
{
    const QString folder = Airplane(QStringLiteral("LinkJet"));
    QString host = WinePrefixFixture::hostPath(folder);
    // The trailing slash has to go: a path with it means the folder a link leads to, while rename,
    // link and isSymLink below are about the name itself.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    const QString outside = fx.rootHostPath() + QStringLiteral("/Outside/LinkJet");
    // Takes a picture of what is under the outside folder: path and content, with a marker for
    // folders. Comparing two such maps finds a deleted, changed or added file at once, hidden ones
    // included.
    const auto outsideTree = [&] {
        QMap<QString, QByteArray> tree;
        QDirIterator it(outside, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            tree.insert(path, it.fileInfo().isDir() ? QByteArray("<folder>")
                                                    : file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return tree;
    };
    for (const qint32 method : {1, 3}) {
        SCOPED_TRACE(method);
        const qint32 key = InstallAddon(QStringLiteral("Link Jet"),
                                        {{QStringLiteral("Aircraft.cfg"), aircraftCfg("Link Jet", "LinkJet"), folder},
                                         {QStringLiteral("LinkJet.mdl"), "model", folder + QStringLiteral("model\\")}});
        ASSERT_GT(key, 0);
        // Neither this picture nor the backup below is recorded, so a removal could reach them
        // only through its handling of the aircraft, not through a row.
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("texture\\thumbnail.jpg"), "picture"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("Aircraft.tvb"), "backup"));
        // The aircraft moves out of the simulator and a link takes its place.
        ASSERT_TRUE(QDir().mkpath(fx.rootHostPath() + QStringLiteral("/Outside")));
        ASSERT_TRUE(QDir().rename(host, outside));
        ASSERT_TRUE(QFile::link(outside, host));
        Drives_Reload();
        const QMap<QString, QByteArray> before = outsideTree();
        // Aircraft.cfg, Aircraft.tvb, the folders model and texture, and one file in each of the
        // two make six. A different number means the setup is not what the test assumes.
        ASSERT_EQ(before.size(), 6);

        const Outcome o = Remove(key, method, QStringLiteral("C:\\Backup\\"));
        EXPECT_EQ(outsideTree(), before);
        EXPECT_TRUE(QFileInfo(host).isSymLink());
        EXPECT_TRUE(o.result);
        EXPECT_TRUE(RowsOf(key).isEmpty());
        // Starting with true makes sure that the false checked below was set by Master().
        bool master = true;
        Master(key, &master);
        EXPECT_FALSE(master);
        // One line for each recorded file, Aircraft.cfg and LinkJet.mdl; the unrecorded picture
        // and backup add none with this cause.
        EXPECT_EQ(o.notProcessed.filter(QStringLiteral("a link that leads out of")).size(), 2)
            << o.notProcessed.join(QLatin1Char('\n')).toStdString();
        // The link goes first, then its target. The next round needs both names free, as it
        // installs into a real folder and renames that to the same outside path.
        ASSERT_TRUE(QFile::remove(host));
        ASSERT_TRUE(QDir(outside).removeRecursively());
        Folder_Contents_Delete(QStringLiteral("C:\\Backup\\"), true);
        Drives_Reload();
    }
}

// An aircraft folder that is a link to another folder inside the simulator
// is the simulator's as any other: the add-on's files behind it are deleted
// as usual. One that is a link round a loop, or to a folder that is gone,
// holds nothing to delete: the records go, and the report gives that cause,
// not a link out of the simulator.
TEST_F(RemovalAircraftTest, ALinkInsideTheSimulatorIsFollowedAndABrokenOneDeletesNothing)
{
    const QString folder = Airplane(QStringLiteral("InJet"));
    QString host = WinePrefixFixture::hostPath(folder);
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    const QString stash = WinePrefixFixture::hostPath(sim(QStringLiteral("Stash\\InJet")));
    struct Case {
        const char *what;
        const char *reported; // nullptr: nothing reported
    };
    for (const Case &c : {Case{"a link inside the simulator", nullptr}, Case{"a loop", "a loop of links"},
                          Case{"a link to a folder that is gone", "a folder that does not exist"}}) {
        SCOPED_TRACE(c.what);
        const qint32 key =
            InstallAddon(QStringLiteral("In Jet"),
                         {{QStringLiteral("Aircraft.cfg"), aircraftCfg("In Jet", "InJet"), folder},
                          {QStringLiteral("InJet.mdl"), "model", folder + QStringLiteral("model\\")}});
        ASSERT_GT(key, 0);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(stash).absolutePath()));
        ASSERT_TRUE(QDir().rename(host, stash));
        if (!c.reported) {
            ASSERT_TRUE(QFile::link(stash, host));
        } else if (QByteArray(c.reported).contains("loop")) {
            ASSERT_TRUE(QFile::link(host, host));
        } else {
            // The files still exist in the stash, but the link leads to a neighbouring name that
            // was never created.
            ASSERT_TRUE(QFile::link(stash + QStringLiteral("-gone"), host));
        }
        Drives_Reload();

        const Outcome o = Remove(key, 1);
        const std::string report = o.notProcessed.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(o.result) << report;
        EXPECT_TRUE(o.notProcessed.filter(QStringLiteral("leads out of")).isEmpty()) << report;
        // For the good link a line with the word "link" in it counts, and none is expected; for
        // the broken ones the cause must be given for both recorded files.
        EXPECT_EQ(o.notProcessed.filter(QLatin1String(c.reported ? c.reported : "link")).size(),
                  c.reported ? 2 : 0)
            << report;
        EXPECT_TRUE(RowsOf(key).isEmpty());
        bool master = true;
        Master(key, &master);
        EXPECT_FALSE(master);
        if (!c.reported) {
            EXPECT_FALSE(QFileInfo::exists(stash + QStringLiteral("/Aircraft.cfg")));
            EXPECT_FALSE(QFileInfo::exists(stash + QStringLiteral("/model/InJet.mdl")));
        } else {
            EXPECT_TRUE(QFileInfo::exists(stash + QStringLiteral("/model/InJet.mdl")));
        }
        // Whether the removal left the link is no part of this test, so the result is ignored.
        // removeRecursively() returns true for a missing folder as well.
        QFile::remove(host);
        ASSERT_TRUE(QDir(stash).removeRecursively());
        Drives_Reload();
    }
}

TEST_F(RemovalAircraftTest, TheBackupsStayWithAConfigurationFileAnotherAddonKeeps)
{
    const QString folder = Airplane(QStringLiteral("SharedJet"));
    const qint32 key = InstallAddon(QStringLiteral("Shared Jet"),
                                    {{QStringLiteral("Aircraft.cfg"), aircraftCfg("Shared Jet", "SharedJet"), folder},
                                     {QStringLiteral("SharedJet.mdl"), "model", folder + QStringLiteral("model\\")}});
    ASSERT_GT(key, 0);
    // No row records the backup, so what happens to it hangs on the Aircraft.cfg beside it.
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("Aircraft.tvb"), "backup"));
    // A later add-on that records the same aircraft.cfg as its own.
    const qint32 other = InstallAddon(QStringLiteral("Shared Jet Update"),
                                      {{QStringLiteral("update.txt"), "notes", sim(QStringLiteral("Docs\\SharedJet\\"))}});
    ASSERT_GT(other, 0);
    // Now two add-ons record the file. Removing the first must leave it, while SharedJet.mdl,
    // which has one owner, goes.
    DetailRow_Add(other, QStringLiteral("Aircraft.cfg"), folder);
    Remove(key, 1);
    EXPECT_TRUE(Exists(folder + QStringLiteral("Aircraft.cfg")));
    EXPECT_FALSE(Exists(folder + QStringLiteral("model\\SharedJet.mdl")));
    EXPECT_EQ(Read(folder + QStringLiteral("Aircraft.tvb")), QByteArray("backup")) << "the backup of a file that stays";
}

} // namespace tarvo_test_RemovalAircraft
