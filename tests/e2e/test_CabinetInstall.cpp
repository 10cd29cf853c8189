// An aircraft with repaints installed straight into the File Cabinet, then
// reinstalled from there by the Work With window and removed. Its texture
// folders hold files of the same name: the archive must keep each under the
// folder an ordinary installation puts it in, so that the reinstallation
// brings every file to its place.
#include "E2ECabinetTest.h"

#include "archives/CZIP.h"
#include "archives/CZIPFile.h"
#include "archives/CZIPFileItem.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddons.h"
#include "browser/frmAddons_WorkWith.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "installwizard/frmInstall_Wizard.h"
#include "mainwindow/frmControl.h"
#include "plan/CAddonInstallationDetails.h"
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

namespace tarvo_test_CabinetInstall
{

namespace
{

class CabinetInstallTest : public E2ECabinetTest
{
  public:
    // Each recorded file's bytes by its path, the add-on's own folders
    // (named after its key) written without the key, in lower case.
    static QMap<QString, QByteArray> contentsOf(const E2ERecordedAddon &addon)
    {
        QMap<QString, QByteArray> contents;
        const QString own = QStringLiteral(" - ") + QString::number(addon.key) + QLatin1Char('\\');
        for (const E2ERecordedFile &f : addon.files) {
            QString path = f.path.toLower();
            path.replace(own, QStringLiteral(" - #\\"));
            contents.insert(path, read(HostPath_FromProgramPath(f.path)));
        }
        return contents;
    }


    // The file entries of the add-on's File Cabinet archive, in lower case.
    static QStringList cabinetEntries()
    {
        QDirIterator found(HostPath_FromProgramPath(CabinetFolder), {QStringLiteral("*.zip")}, QDir::Files,
                           QDirIterator::Subdirectories);
        if (!found.hasNext())
            return {QStringLiteral("<no archive>")};
        ::CZIP zip;
        zip.boolErrorMessages_Show = false;
        zip.sZIPFile(ProgramPath_FromHostPath(found.next()));
        zip.GetItems();
        QStringList entries;
        if (!zip.colZIPContents.isEmpty())
            for (const auto &entry : zip.colZIPContents.first()->varZIPItems())
                if (!entry->boolAttribute_Directory)
                    entries << entry->FullName().toLower();
        entries.sort();
        return entries;
    }
};

TEST_F(CabinetInstallTest, AnAircraftWithRepaintsInstalledIntoTheFileCabinetKeepsEveryFileAndComesBackInPlace)
{
    ASSERT_TRUE(startUp());
    const TreeSnapshot before = snapshot();

    // An ordinary installation shows where each file belongs and what it holds.
    installWizard_Finish(installWizard_Open(world.addonsFolder(), QStringLiteral("Demo Cessna 182.zip")));
    QList<E2ERecordedAddon> recorded = recordedAddons();
    ASSERT_EQ(recorded.size(), 1);
    ASSERT_EQ(recorded.first().installationCategory, 1);
    const QMap<QString, QByteArray> ordinary = contentsOf(recorded.first());
    int textures = 0;
    for (auto it = ordinary.cbegin(); it != ordinary.cend(); ++it) {
        ASSERT_NE(it.value(), QByteArray("<missing>")) << it.key().toStdString();
        textures += Path_GetFileName(it.key()) == QStringLiteral("c182_t.bmp");
    }
    ASSERT_EQ(textures, 2) << "the demo aircraft has a texture of one name in each texture folder";
    ASSERT_TRUE(removeWith(recorded.first().key, RemovalMethod_Delete));
    ASSERT_TRUE(recordedAddons().isEmpty());
    ASSERT_EQ(Tree_Differences_AfterRemoval(before, snapshot()), QStringList());

    // 1. Into the File Cabinet: nothing reaches the simulator, every file
    // is recorded there and kept in the archive.
    reports.clear();
    frmInstall_Wizard *wizard =
        installWizard_Open(world.addonsFolder(), QStringLiteral("Demo Cessna 182.zip"));
    ASSERT_TRUE(wizard && wizard->mCAddonInstallationDetails);
    wizard->mCAddonInstallationDetails->Options_InstallationDetails_ModifyInstallationMethod(1);
    installWizard_Finish(wizard);
    recorded = recordedAddons();
    ASSERT_EQ(recorded.size(), 1);
    const qint32 key = recorded.first().key;
    const qsizetype kept = recorded.first().files.size();
    EXPECT_EQ(recorded.first().installationCategory, 2);
    for (const E2ERecordedFile &f : recorded.first().files)
        EXPECT_TRUE(Path_IsUnderFolder(f.path, CabinetFolder)) << f.path.toStdString();
    for (const QString &line : std::as_const(reports))
        EXPECT_FALSE(line.contains(QStringLiteral("An error occurred adding files to the File Cabinet.")))
            << line.toStdString();
    const QStringList entries = cabinetEntries();

    // 2. Back from the File Cabinet: every file where the ordinary
    // installation put it, byte for byte. (The thumbnails an ordinary
    // installation makes from the aircraft's pictures are none of the
    // add-on's files: a File Cabinet installation makes none.)
    reports.clear();
    reinstall();
    recorded = recordedAddons();
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded.first().installationCategory, 1) << reports.join(QLatin1Char('\n')).toStdString();
    const QMap<QString, QByteArray> back = contentsOf(recorded.first());
    EXPECT_EQ(back.size(), kept);
    for (auto it = back.cbegin(); it != back.cend(); ++it) {
        EXPECT_TRUE(ordinary.contains(it.key())) << it.key().toStdString();
        EXPECT_EQ(it.value(), ordinary.value(it.key())) << it.key().toStdString();
    }
    for (auto it = ordinary.cbegin(); it != ordinary.cend(); ++it) {
        if (!back.contains(it.key())) {
            EXPECT_EQ(Path_GetFileName(it.key()), QStringLiteral("thumbnail.jpg")) << it.key().toStdString();
        }
    }

    // The archive held each file as a move into the File Cabinet keeps it:
    // under its folder relative to the simulator folder (its whole path
    // without the drive outside it).
    QStringList expected;
    for (const E2ERecordedFile &f : recorded.first().files)
        expected
            << (Path_RelativeToSimFolder_Get(Path_GetFolder(f.path)) + Path_GetFileName(f.path)).toLower();
    expected.sort();
    EXPECT_EQ(entries, expected);

    // 3. Removed: the simulator as it was before.
    ASSERT_TRUE(removeWith(key, RemovalMethod_Delete));
    EXPECT_TRUE(recordedAddons().isEmpty());
    EXPECT_EQ(Tree_Differences_AfterRemoval(before, snapshot()), QStringList());
}

} // namespace

} // namespace tarvo_test_CabinetInstall
