// Removing one recorded file by method: what is deleted, kept, copied or put
// back, and when a file is shared.
#include "InstallerTestFixture.h"

#include "addonmodel/modAddonFolders.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "install/modAddonFileRemove.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "platform/HostFiles.h"
#include "common/modFileOps.h"
#include "support/ChildProcess.h"

namespace tarvo_test_AddonFileRemove {

// Each test installs real add-ons through CAddonInstaller, reads their records back as a group and
// hands one recorded file to AddonFile_Remove through Remove(). The three fields are the shared
// input and output of those calls. A test that needs other settings changes the fields first, and
// archiveList keeps growing over the calls of one test. What counts afterwards is both the
// returned result and the files on disk.
class AddonFileRemoveTest : public InstallerTest
{
protected:
    // Installs an add-on from a folder; its key.
    qint32 InstallAddon(const QString &name, const QList<InstallFileSpec> &files, qint32 category = 1)
    {
        // The key is read from the same installer that ran. A failed Install_Begin is reported
        // here but does not stop the test, so later failures in the same test may only follow from
        // this one.
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = FolderPlan(name, files, category);
        EXPECT_TRUE(installer.Install_Begin());
        return installer.AddonMasterKey();
    }

    // Finds a file by its installed name without regard to letter case and returns the first
    // match; folders are not compared. When nothing matches, the failure is recorded and an empty
    // item comes back, so callers can dereference the result without a null check.
    static std::shared_ptr<CAddon_Item> File(const std::shared_ptr<CAddon_ItemGroup> &group, const QString &name)
    {
        for (const auto &e : group->colAddonItems)
            if (e.item->sName_Installation.compare(name, Qt::CaseInsensitive) == 0)
                return e.item;
        ADD_FAILURE() << "no file " << name.toStdString();
        return std::make_shared<CAddon_Item>();
    }

    // Turns the arguments into an AddonFileRemoval and runs it. The defaults describe a file of an
    // add-on installed in the simulator (status 1) with no recreate target and no archive. A File
    // Cabinet add-on needs status 2 and its zip.
    qint16 Remove(const CAddon_Item &item, qint32 method, qint32 status = 1, const QString &recreateFolder = {},
                  const QString &recreateZip = {}, CZIP *zip = nullptr, bool subset = false)
    {
        AddonFileRemoval r;
        // Only a pointer is kept, so the item must outlive the call. In Remove(*File(...), ...)
        // the temporary shared pointer lives until the whole expression ends, which is long
        // enough.
        r.item = &item;
        // Derived from the item's own folder by the same function the tests use to find a kept
        // original, so both look in one place.
        r.sOriginalsFolder = OriginalsFolder_ForPath_Get(item.sFolder_Installation);
        r.lngInstallationStatus = status;
        r.enumRemovalMethod = method;
        r.sRecreateFolder = recreateFolder;
        r.sRecreateZipName = recreateZip;
        r.dependencies = &dependencies;
        r.sWorkingFolder = TempFolder + QStringLiteral("RMV\\");
        r.cabinetZip = zip;
        r.boolASubsetOfItemsIsBeingRemoved = subset;
        r.installedNameRows = nameRows;
        return AddonFile_Remove(r, archiveList);
    }

    // Stays empty in the tests that call Remove(), so no aircraft, panel or sound set claims a
    // file there. Whether a file is kept then depends on what other add-ons record.
    AddonRemovalDependencies dependencies;
    // Not owned. Null means that no rows were read beforehand; a test that sets it points to a
    // local variable, which is valid until the test body ends.
    const AddonDetailsInstalledNameRows *nameRows = nullptr;
    // Receives the keys, as decimal text, of files meant for an archive. Remove() does not clear
    // it, so it shows the sum of the calls made so far.
    QStringList archiveList;
};

TEST_F(AddonFileRemoveTest, RecordsOnlyDeletesOnlyTheAddonsOwnStorageFile)
{
    // One file goes to the add-on's own storage and one into the simulator. Both are removed with
    // the same method below, so the different results come from where they lie.
    const qint32 key = InstallAddon(QStringLiteral("Mixed"), {{QStringLiteral("readme.txt"), "doc", UiText_StorageFolder_Get()},
                                                              {QStringLiteral("mixed.gau"), "gau", GaugesFolder}});
    auto group = RecordedAddon(key);
    const auto readme = File(group, QStringLiteral("readme.txt"));
    // The storage placeholder must have become a real folder below AddonsFolder. Without this and
    // the next check, the later "does not exist" could be true for a file that was never there.
    ASSERT_TRUE(Path_IsUnderFolder(readme->sFolder_Installation, AddonsFolder));
    ASSERT_TRUE(Exists(readme->sFolder_Installation + QStringLiteral("readme.txt")));

    EXPECT_EQ(Remove(*readme, AddonRemoval_RecordsOnly), AddonFileRemove_Done);
    EXPECT_FALSE(Exists(readme->sFolder_Installation + QStringLiteral("readme.txt")));
    // The result tells the two cases apart: Done for the storage file that was deleted,
    // RecordsOnly for the gauge that was left where it is.
    EXPECT_EQ(Remove(*File(group, QStringLiteral("mixed.gau")), AddonRemoval_RecordsOnly), AddonFileRemove_RecordsOnly);
    EXPECT_EQ(Read(GaugesFolder + QStringLiteral("mixed.gau")), "gau");
    EXPECT_TRUE(archiveList.isEmpty());
}

TEST_F(AddonFileRemoveTest, ADeletedFileGetsItsOriginalBackAndTheEmptiedOriginalsFoldersGo)
{
    const QString folder = sim(QStringLiteral("Effects\\Texture\\"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("smoke.bmp"), "stock"));
    // Answers the question about replacing smoke.bmp, which has to exist before the install.
    // Replacing it is what puts the stock file into the originals folder.
    replaceAnswers << vbYes;
    const qint32 key = InstallAddon(QStringLiteral("Smoke"), {{QStringLiteral("smoke.bmp"), "new", folder}});
    const QString kept = OriginalsFolder_ForPath_Get(folder) + QStringLiteral("smoke.bmp");
    ASSERT_EQ(Read(kept), "stock");
    ASSERT_EQ(Read(folder + QStringLiteral("smoke.bmp")), "new");

    EXPECT_EQ(Remove(*File(RecordedAddon(key), QStringLiteral("smoke.bmp")), AddonRemoval_Delete), AddonFileRemove_Done);
    EXPECT_EQ(Read(folder + QStringLiteral("smoke.bmp")), "stock");
    EXPECT_FALSE(Exists(kept));
    EXPECT_FALSE(Exists(OriginalsFolder + QStringLiteral("Effects\\")));
    EXPECT_TRUE(QFileInfo(WinePrefixFixture::hostPath(OriginalsFolder)).isDir());
}

// The disk fills up while the original goes back: the add-on's file is gone,
// the original stays kept, and the reason names both places.
TEST_F(AddonFileRemoveTest, AnOriginalThatCannotBePutBackIsAFailureThatSaysWhy)
{
    const QString folder = sim(QStringLiteral("Effects\\Texture\\"));
    // The original is 65,536 bytes and the child gets 32,768, so copying it back cannot finish.
    // The add-on's own file has 3 bytes and stays far below that size.
    const QByteArray stock(64 * 1024, 's');
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("smoke.bmp"), stock));
    replaceAnswers << vbYes;
    const qint32 key = InstallAddon(QStringLiteral("Smoke"), {{QStringLiteral("smoke.bmp"), "new", folder}});
    const QString kept = OriginalsFolder_ForPath_Get(folder) + QStringLiteral("smoke.bmp");
    ASSERT_EQ(Read(kept), stock);
    const auto file = File(RecordedAddon(key), QStringLiteral("smoke.bmp"));
    // The removal runs in a child process so that the size limit does not touch the test itself.
    // The outcome comes back as a number: 1 for a wrong result, 2 for a wrong reason, 0 when both
    // are right.
    const int child = ChildProcess_Run({32 * 1024, false}, [&] {
        // Clears the stored reason first, so the text compared below can only come from this
        // removal.
        FileOperation_Failure_Clear();
        if (Remove(*file, AddonRemoval_Delete) != AddonFileRemove_Failed)
            return 1;
        const QString expected = QStringLiteral("The file it had replaced could not be put back. Could not copy '") + kept
                                 + QStringLiteral("' to '") + folder + QStringLiteral("smoke.bmp': File too large.");
        return FileOperation_Failure_Get() == expected ? 0 : 2;
    });
    EXPECT_EQ(child, 0);
    // The order of the removal shows here: the add-on's file is deleted before the original is
    // copied back. After the failure the simulator has neither file, and the kept original is the
    // remaining copy.
    EXPECT_FALSE(Exists(folder + QStringLiteral("smoke.bmp")));
    EXPECT_EQ(Read(kept), stock);
}

TEST_F(AddonFileRemoveTest, AReadOnlyFileThatStaysIsAFailureAndItsOriginalStaysKept)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(GaugesFolder + QStringLiteral("ro.gau"), "stock"));
    replaceAnswers << vbYes;
    const qint32 key = InstallAddon(QStringLiteral("RO"), {{QStringLiteral("ro.gau"), "new", GaugesFolder}});
    // Set after the install, because the install itself still has to replace the file.
    ASSERT_TRUE(HostFile_SetReadOnly(WinePrefixFixture::hostPath(GaugesFolder + QStringLiteral("ro.gau")), true));
    FileOperation_Failure_Clear();
    EXPECT_EQ(Remove(*File(RecordedAddon(key), QStringLiteral("ro.gau")), AddonRemoval_Delete), AddonFileRemove_Failed);
    EXPECT_EQ(FileOperation_Failure_Get(),
              QLatin1Char('\'') + GaugesFolder + QStringLiteral("ro.gau' is read-only and was left in place."));
    // The original may only return once the add-on's file is gone. As that file stayed, it must
    // hold the new content, and the stock file must still wait in the originals folder.
    EXPECT_EQ(Read(GaugesFolder + QStringLiteral("ro.gau")), "new");
    EXPECT_EQ(Read(OriginalsFolder_ForPath_Get(GaugesFolder) + QStringLiteral("ro.gau")), "stock");
}

TEST_F(AddonFileRemoveTest, AFileAnotherInstalledAddonRecordsStays)
{
    const qint32 first = InstallAddon(QStringLiteral("One"), {{QStringLiteral("shared.gau"), "one", GaugesFolder}});
    replaceAnswers << vbYes;
    // The second install overwrites the first one's file. From here on the disk holds "two", while
    // both add-ons have a record of shared.gau in the same folder.
    InstallAddon(QStringLiteral("Two"), {{QStringLiteral("shared.gau"), "two", GaugesFolder}});
    const auto shared = File(RecordedAddon(first), QStringLiteral("shared.gau"));
    const QString recreate = QStringLiteral("C:\\Recreated\\");

    // Delete, File Cabinet and Recreate into a zip are all refused with Dependants while the other
    // record exists. None of them may touch the file, so the same item can be used again for each
    // call.
    EXPECT_EQ(Remove(*shared, AddonRemoval_Delete), AddonFileRemove_Dependants);
    EXPECT_EQ(Remove(*shared, AddonRemoval_FileCabinet), AddonFileRemove_Dependants);
    EXPECT_EQ(Remove(*shared, AddonRemoval_Recreate, 1, recreate, QStringLiteral("one.zip")),
              AddonFileRemove_Dependants);
    // A refused file must not be queued for an archive either, so no key was added by the two
    // archive methods.
    EXPECT_TRUE(archiveList.isEmpty());
    // Recreated into a folder it is copied, and kept.
    EXPECT_EQ(Remove(*shared, AddonRemoval_Recreate, 1, recreate), AddonFileRemove_Done);
    // The copy keeps its path relative to the simulator below the target folder. Its content is
    // "two", because the file on disk is copied and not what the first add-on once installed.
    EXPECT_EQ(Read(recreate + Path_RelativeToSimFolder_Get(GaugesFolder) + QStringLiteral("shared.gau")), "two");
    EXPECT_EQ(Read(GaugesFolder + QStringLiteral("shared.gau")), "two");
    // Records only never deletes what another add-on records.
    EXPECT_EQ(Remove(*shared, AddonRemoval_RecordsOnly), AddonFileRemove_RecordsOnly);

    qint32 owner = 0;
    // The search starts from the key of the first add-on's file record and must find the record of
    // the other one. The owner is an add-on key, so it can be compared with the key from the
    // install.
    EXPECT_TRUE(AddonDetails_OtherInstalledOwner_Find(shared->lngKey, QStringLiteral("shared.gau"), GaugesFolder, owner));
    EXPECT_NE(owner, first);
}

TEST_F(AddonFileRemoveTest, WithTheNamesReadOnceAnOwnerUnderAnotherLetterCaseStillKeepsTheFile)
{
    // own.gau is recorded by this add-on alone. It shows that the rows read beforehand do not
    // simply keep everything.
    const qint32 first = InstallAddon(QStringLiteral("One"), {{QStringLiteral("shared.gau"), "one", GaugesFolder},
                                                              {QStringLiteral("own.gau"), "own", GaugesFolder}});
    replaceAnswers << vbYes;
    InstallAddon(QStringLiteral("Two"), {{QStringLiteral("SHARED.GAU"), "two", GaugesFolder}});
    AddonDetailsInstalledNameRows rows;
    // The rows are a snapshot, so they must be read after both installs. Read before the second
    // one, they would not hold SHARED.GAU and the file would seem unshared.
    ASSERT_TRUE(AddonDetails_InstalledNameRows_Get(rows));
    nameRows = &rows;
    const auto group = RecordedAddon(first);

    EXPECT_EQ(Remove(*File(group, QStringLiteral("shared.gau")), AddonRemoval_Delete), AddonFileRemove_Dependants);
    EXPECT_TRUE(Exists(GaugesFolder + QStringLiteral("shared.gau")));
    EXPECT_EQ(Remove(*File(group, QStringLiteral("own.gau")), AddonRemoval_Delete), AddonFileRemove_Done);
    EXPECT_FALSE(Exists(GaugesFolder + QStringLiteral("own.gau")));
}

TEST_F(AddonFileRemoveTest, WithThePlacesReadOnceOnlyAnOwnerInTheSameFolderKeepsTheFile)
{
    const QString effects = SimulatorFolder + QStringLiteral("Effects\\");
    const qint32 first = InstallAddon(QStringLiteral("One"), {{QStringLiteral("shared.gau"), "one", GaugesFolder},
                                                              {QStringLiteral("elsewhere.gau"), "one", GaugesFolder}});
    // One answer is enough: of the second add-on's two files only Shared.gau meets an existing
    // file. Its elsewhere.gau goes to Effects, where none lies yet.
    replaceAnswers << vbYes;
    // The other add-on records the shared file under its folder in other
    // letters, and a file of the same name as the other one in another folder.
    InstallAddon(QStringLiteral("Two"), {{QStringLiteral("Shared.gau"), "two", GaugesFolder.toUpper()},
                                         {QStringLiteral("elsewhere.gau"), "two", effects}});
    AddonDetailsInstalledNameRows rows;
    ASSERT_TRUE(AddonDetails_InstalledNameRows_Get(rows));
    nameRows = &rows;
    const auto group = RecordedAddon(first);

    EXPECT_EQ(Remove(*File(group, QStringLiteral("shared.gau")), AddonRemoval_Delete), AddonFileRemove_Dependants);
    EXPECT_EQ(Read(GaugesFolder + QStringLiteral("shared.gau")), "two");
    // Both add-ons record the name elsewhere.gau, but one in Gauges and one in Effects. A match by
    // name alone would return Dependants here; the folder must match too, so the gauge is deleted.
    EXPECT_EQ(Remove(*File(group, QStringLiteral("elsewhere.gau")), AddonRemoval_Delete), AddonFileRemove_Done);
    EXPECT_FALSE(Exists(GaugesFolder + QStringLiteral("elsewhere.gau")));
    EXPECT_EQ(Read(effects + QStringLiteral("elsewhere.gau")), "two");
}

TEST_F(AddonFileRemoveTest, TheFileCabinetAndRecreateArchivesGetTheirEntries)
{
    const qint32 key = InstallAddon(QStringLiteral("Cab"), {{QStringLiteral("cab.gau"), "cab", GaugesFolder},
                                                            {QStringLiteral("gone.gau"), "gone", GaugesFolder}});
    auto group = RecordedAddon(key);
    const auto cab = File(group, QStringLiteral("cab.gau"));
    EXPECT_EQ(Remove(*cab, AddonRemoval_FileCabinet), AddonFileRemove_Done);
    EXPECT_EQ(Remove(*cab, AddonRemoval_Recreate, 1, QStringLiteral("C:\\Out\\"), QStringLiteral("cab.zip")),
              AddonFileRemove_Done);
    // The same file went through both archive methods, yet its key is in the list one time.
    EXPECT_EQ(archiveList, QStringList{QString::number(cab->lngKey)});
    // Deleted directly on the host, so the record still names a file that is no longer there. The
    // removal has to report Missing, not a failure.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(GaugesFolder + QStringLiteral("gone.gau"))));
    EXPECT_EQ(Remove(*File(group, QStringLiteral("gone.gau")), AddonRemoval_FileCabinet), AddonFileRemove_Missing);
    // Nothing was taken away by either.
    EXPECT_EQ(Read(GaugesFolder + QStringLiteral("cab.gau")), "cab");
}

TEST_F(AddonFileRemoveTest, CopyingTakesNothingAwayFromTheSimulatorOrTheCabinet)
{
    const qint32 installed = InstallAddon(QStringLiteral("Copy"), {{QStringLiteral("copy.gau"), "copy", GaugesFolder}});
    const QString out = QStringLiteral("C:\\Copies\\");
    EXPECT_EQ(Remove(*File(RecordedAddon(installed), QStringLiteral("copy.gau")), AddonRemoval_Copy, 1, out),
              AddonFileRemove_Done);
    EXPECT_EQ(Read(GaugesFolder + QStringLiteral("copy.gau")), "copy");
    EXPECT_EQ(Read(out + Path_RelativeToSimFolder_Get(GaugesFolder) + QStringLiteral("copy.gau")), "copy");

    // A File Cabinet add-on: the entry is copied out and stays in the archive.
    const qint32 kept = InstallAddon(QStringLiteral("Kept"), {{QStringLiteral("kept.gau"), "kept", GaugesFolder}}, 2);
    auto group = RecordedAddon(kept);
    // Category 2 left the file in an archive, so the removal needs the add-on's zip object. The
    // raw pointer passed on below stays valid as long as this shared pointer does.
    auto zip = group->Addon_ConfigureZipClass(true);
    ASSERT_TRUE(zip);
    zip->boolErrorMessages_Show = false;
    const QString archive = zip->sZIPFile();
    // The whole archive is compared byte for byte. Equal bytes show that it was not rewritten,
    // which a look at the list of entries could not.
    const QByteArray before = Read(archive);
    // The subset flag is true here, the setting with which a delete takes the entry out of the
    // archive. A copy must leave the archive alone even so.
    EXPECT_EQ(Remove(*File(group, QStringLiteral("kept.gau")), AddonRemoval_Copy, 2, out, {}, zip.get(), true),
              AddonFileRemove_Done);
    EXPECT_EQ(Read(out + Path_RelativeToSimFolder_Get(GaugesFolder) + QStringLiteral("kept.gau")), "kept");
    EXPECT_EQ(Read(archive), before);
}

TEST_F(AddonFileRemoveTest, AFileCabinetEntryIsTakenOutOnlyWhenPartOfTheAddonGoes)
{
    const qint32 kept = InstallAddon(QStringLiteral("Kept"), {{QStringLiteral("a.gau"), "a", GaugesFolder},
                                                              {QStringLiteral("b.gau"), "b", GaugesFolder}},
                                     2);
    auto group = RecordedAddon(kept);
    auto zip = group->Addon_ConfigureZipClass(true);
    ASSERT_TRUE(zip);
    zip->boolErrorMessages_Show = false;
    const QByteArray before = Read(zip->sZIPFile());
    // With the subset flag false the removal reports Done but leaves the archive as it was. The
    // entry is therefore still there for the second call, which differs in the flag alone.
    EXPECT_EQ(Remove(*File(group, QStringLiteral("a.gau")), AddonRemoval_Delete, 2, {}, {}, zip.get(), false),
              AddonFileRemove_Done);
    EXPECT_EQ(Read(zip->sZIPFile()), before);

    EXPECT_EQ(Remove(*File(group, QStringLiteral("a.gau")), AddonRemoval_Delete, 2, {}, {}, zip.get(), true),
              AddonFileRemove_Done);
    // A new CZIP reads the archive from disk, so the names do not depend on what the first object
    // still holds in memory.
    CZIP check;
    check.boolErrorMessages_Show = false;
    check.sZIPFile(zip->sZIPFile());
    check.GetItems();
    // Has to stop the test, because first() on an empty list is undefined.
    ASSERT_FALSE(check.colZIPContents.isEmpty());
    QStringList names;
    for (const auto &entry : check.colZIPContents.first()->varZIPItems())
        names << entry->sFilename;
    EXPECT_EQ(names, QStringList{QStringLiteral("b.gau")});
}

// A file is kept for a user that stays: an aircraft, panel or sound set the
// removal does not take away (leavingKeys), that is no alias, and that names
// the file in its folder.
TEST_F(AddonFileRemoveTest, SharedUseCountsOnlyDistinctUsers)
{
    const QString gauges = GaugesFolder;
    // One object serves all three parts below. Each part sets leavingKeys anew, and the entries of
    // earlier parts stay in it without affecting the later checks.
    AddonRemovalDependencies d;
    // The removed add-on's panel names the gauge; the other panel is an alias of it.
    d.panelKeys = {QStringLiteral("p1"), QStringLiteral("p2")};
    // Runs parallel to panelKeys: an empty text means no alias, and the second entry makes p2 an
    // alias of p1. With p1 leaving and p2 only an alias, no user is left.
    d.panelAliases = {QString(), QStringLiteral("p1")};
    d.leavingKeys = {QStringLiteral("p1")};
    for (const QString &p : d.panelKeys) {
        // The panel names the gauge without an extension, and the lookups below ask for
        // needle.gau. The two must still match.
        d.panelGaugeNames.insert(p, {QStringLiteral("needle")});
        d.panelGaugeFolders.insert(p, {gauges});
    }
    EXPECT_FALSE(PanelGauge_HasOtherDependants(QStringLiteral("needle.gau"), gauges, d));
    // Now p2 is a panel of its own and not in leavingKeys, so it keeps the gauge. The next check
    // asks for the same name in another folder and finds no user.
    d.panelAliases = {QString(), QString()};
    EXPECT_TRUE(PanelGauge_HasOtherDependants(QStringLiteral("needle.gau"), gauges, d));
    EXPECT_FALSE(PanelGauge_HasOtherDependants(QStringLiteral("needle.gau"), sim(QStringLiteral("Other\\")), d));
    d.leavingKeys = {QStringLiteral("p1"), QStringLiteral("p2")};
    EXPECT_FALSE(PanelGauge_HasOtherDependants(QStringLiteral("needle.gau"), gauges, d));

    // A sound file of one name in two folders is two files.
    d.leavingKeys = {QStringLiteral("s1")};
    d.soundKeys = {QStringLiteral("s1"), QStringLiteral("s2")};
    d.soundAliases = {QString(), QString()};
    d.soundFileNames.insert(QStringLiteral("s1"), {QStringLiteral("engine.wav")});
    // Written in other letters than the name asked for. The check that expects true further down
    // therefore also shows that letter case does not matter.
    d.soundFileNames.insert(QStringLiteral("s2"), {QStringLiteral("ENGINE.wav")});
    d.soundFileFolders.insert(QStringLiteral("s1"), {sim(QStringLiteral("SimObjects\\Airplanes\\A\\sound\\"))});
    d.soundFileFolders.insert(QStringLiteral("s2"), {sim(QStringLiteral("SimObjects\\Airplanes\\B\\sound\\"))});
    EXPECT_FALSE(SoundFile_HasOtherDependants(QStringLiteral("engine.wav"),
                                              sim(QStringLiteral("SimObjects\\Airplanes\\A\\sound\\")), d));
    // Moves the second sound set's file into folder A, the folder asked about. That alone turns
    // the answer from false to true.
    d.soundFileFolders[QStringLiteral("s2")] = {sim(QStringLiteral("SimObjects\\Airplanes\\A\\sound\\"))};
    EXPECT_TRUE(SoundFile_HasOtherDependants(QStringLiteral("engine.wav"),
                                             sim(QStringLiteral("SimObjects\\Airplanes\\A\\sound\\")), d));

    // Effects count only in the simulator's Effects folder; the removed
    // add-on's own aircraft, however many, keep nothing.
    d.aircraftKeys = {QStringLiteral("a1"), QStringLiteral("a2")};
    d.aircraftEffectsFiles.insert(QStringLiteral("a1"), {QStringLiteral("fx_smoke")});
    // The blanks around the name and the capitals must not prevent a match. With a1 leaving, this
    // entry of a2 is the one that keeps fx_smoke.
    d.aircraftEffectsFiles.insert(QStringLiteral("a2"), {QStringLiteral(" FX_SMOKE ")});
    d.leavingKeys = {QStringLiteral("a1")};
    EXPECT_TRUE(EffectsFile_HasOtherDependants(QStringLiteral("fx_smoke"), EffectsFolder, d));
    EXPECT_FALSE(EffectsFile_HasOtherDependants(QStringLiteral("fx_smoke"), GaugesFolder, d));
    // No effect textures are filled in, so an effect file of that name must not count as the user
    // of a texture.
    EXPECT_FALSE(EffectsTexture_HasOtherDependants(QStringLiteral("fx_smoke"), EffectsFolder + QStringLiteral("Texture\\"), d));
    d.leavingKeys = {QStringLiteral("a1"), QStringLiteral("a2")};
    EXPECT_FALSE(EffectsFile_HasOtherDependants(QStringLiteral("fx_smoke"), EffectsFolder, d));
}

// Starts with one entry of its own and expects 24, so 23 stock gauges are added behind it and the
// first of them is at index 1. The second call finds them present and must leave the size at 24.
TEST(DefaultFSGauges, TheStockGaugesAreAppendedOnceInOrder)
{
    QStringList gauges{QStringLiteral("[FS]\\Gauges\\mine.dll")};
    DefaultFSGauges_Get(gauges);
    // Stops the test on a wrong size, as the index and last() below need the entries to exist.
    ASSERT_EQ(gauges.size(), 24);
    EXPECT_EQ(gauges[1], QStringLiteral("[FS]\\Gauges\\737-400.dll"));
    EXPECT_EQ(gauges.last(), QStringLiteral("[FS]\\Gauges\\SimIcons.cab"));
    for (const QString &g : gauges)
        EXPECT_TRUE(g.startsWith(QStringLiteral("[FS]\\Gauges\\"))) << g.toStdString();
    DefaultFSGauges_Get(gauges);
    EXPECT_EQ(gauges.size(), 24);
}

} // namespace tarvo_test_AddonFileRemove
