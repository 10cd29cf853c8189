// An aircraft with repaints taken through the File Cabinet and back: moved
// there by the removal wizard, reinstalled from there by the Work With
// window, and finally removed. Its texture folders hold files of the same
// name, so the archive must keep each file under its own folder.
#include "E2ECabinetTest.h"

#include "archives/CZIP.h"
#include "archives/CZIPFile.h"
#include "archives/CZIPFileItem.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddons.h"
#include "browser/IAddonRemover.h"
#include "browser/frmAddons_WorkWith.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "mainwindow/frmControl.h"
#include "platform/Drives.h"
#include "removal/CAddonRemover.h"
#include "removal/frmRemove_Wizard.h"
#include "startup/modGlobals_App.h"
#include "support/QtTestPrinters.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace tarvo_test_CabinetRoundTrip
{

namespace
{

class CabinetRoundTripTest : public E2ECabinetTest
{
  public:
    // The recorded files of the one add-on, by lower-case program path.
    static QMap<QString, QString> filesOf(const E2ERecordedAddon &addon)
    {
        QMap<QString, QString> files;
        for (const E2ERecordedFile &f : addon.files)
            files.insert(f.path.toLower(), f.path);
        return files;
    }
};

TEST_F(CabinetRoundTripTest, AnAircraftWithRepaintsGoesToTheFileCabinetAndComesBackWhole)
{
    ASSERT_TRUE(startUp());
    const TreeSnapshot before = snapshot();
    installWizard_Finish(installWizard_Open(world.addonsFolder(), QStringLiteral("Demo Cessna 182.zip")));
    const QList<E2ERecordedAddon> installed = recordedAddons();
    ASSERT_EQ(installed.size(), 1);
    ASSERT_EQ(installed.first().installationCategory, 1);
    const qint32 key = installed.first().key;

    // Every installed file with its bytes, and the entry it is kept under:
    // its folder relative to the simulator folder (its whole path without
    // the drive outside it).
    QMap<QString, QByteArray> bytes;
    QStringList expectedEntries;
    int thumbnails = 0;
    for (const E2ERecordedFile &f : installed.first().files) {
        bytes.insert(f.path, read(HostPath_FromProgramPath(f.path)));
        ASSERT_NE(bytes.value(f.path), QByteArray("<missing>")) << f.path.toStdString();
        expectedEntries
            << (Path_RelativeToSimFolder_Get(Path_GetFolder(f.path)) + Path_GetFileName(f.path)).toLower();
        if (Path_GetFileName(f.path).compare(QStringLiteral("Thumbnail.jpg"), Qt::CaseInsensitive) == 0)
            ++thumbnails;
    }
    ASSERT_GE(thumbnails, 2) << "the demo aircraft has a thumbnail in each texture folder";
    expectedEntries.sort();

    // 1. Into the File Cabinet: the files leave the simulator, the rows
    // point into the Cabinet, the archive keeps each under its folder.
    reports.clear();
    ASSERT_TRUE(removeWith(key, RemovalMethod_FileCabinet));
    const QList<E2ERecordedAddon> kept = recordedAddons();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().installationCategory, 2) << reports.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(kept.first().files.size(), installed.first().files.size());
    for (const E2ERecordedFile &f : kept.first().files)
        EXPECT_TRUE(Path_IsUnderFolder(f.path, CabinetFolder)) << f.path.toStdString();
    for (auto it = bytes.cbegin(); it != bytes.cend(); ++it)
        EXPECT_FALSE(QFileInfo::exists(HostPath_FromProgramPath(it.key()))) << it.key().toStdString();

    QDirIterator found(HostPath_FromProgramPath(CabinetFolder), {QStringLiteral("*.zip")}, QDir::Files,
                       QDirIterator::Subdirectories);
    ASSERT_TRUE(found.hasNext());
    ::CZIP zip;
    zip.boolErrorMessages_Show = false;
    zip.sZIPFile(ProgramPath_FromHostPath(found.next()));
    zip.GetItems();
    ASSERT_FALSE(zip.colZIPContents.isEmpty());
    QStringList entries;
    for (const auto &entry : zip.colZIPContents.first()->varZIPItems())
        if (!entry->boolAttribute_Directory)
            entries << entry->FullName().toLower();
    entries.sort();
    EXPECT_EQ(entries, expectedEntries);

    // 2. Back from the File Cabinet: every file at its own folder, byte for byte.
    reports.clear();
    reinstall();
    const QList<E2ERecordedAddon> back = recordedAddons();
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back.first().installationCategory, 1) << reports.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(filesOf(back.first()).keys(), filesOf(installed.first()).keys());
    for (auto it = bytes.cbegin(); it != bytes.cend(); ++it)
        EXPECT_EQ(read(HostPath_FromProgramPath(it.key())), it.value()) << it.key().toStdString();

    // 3. Removed: the simulator as it was before the installation.
    ASSERT_TRUE(removeWith(key, RemovalMethod_Delete));
    EXPECT_TRUE(recordedAddons().isEmpty());
    EXPECT_EQ(Tree_Differences_AfterRemoval(before, snapshot()), QStringList());
}

} // namespace

} // namespace tarvo_test_CabinetRoundTrip
