// Starts over a set-up the user wrote by hand: whatever spelling names the
// simulator folder, the program that starts on it can also install into it.
#include "E2ETest.h"

#include "installwizard/frmInstall_Wizard.h"
#include "startup/modGlobals_App.h"
#include "support/QtTestPrinters.h"

#include <QFile>

namespace tarvo_test_HostileStart {

namespace {

const QString SimFolder = QStringLiteral("C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\");

class HostileStartTest : public E2ETest, public ::testing::WithParamInterface<const char *>
{
};

// "SimPath.txt" written with "/" separators or a ".." part: the start takes
// the folder, so an installation must not then refuse every file of it.
TEST_P(HostileStartTest, ASimPathSpelledOtherwiseStillTakesInstallations)
{
    QFile simPath(world.homeHost() + QStringLiteral("/SimPath.txt"));
    ASSERT_TRUE(simPath.open(QIODevice::WriteOnly | QIODevice::Truncate));
    simPath.write(GetParam());
    simPath.close();
    const TreeSnapshot before = snapshot();

    ASSERT_TRUE(startUp());
    EXPECT_EQ(SimulatorFolder.toUpper(), SimFolder.toUpper()); // the drive letter stays as written
    frmInstall_Wizard *wizard = installWizard_Open(world.addonsFolder(), QStringLiteral("Demo Cessna 182.zip"));
    ASSERT_TRUE(wizard);
    const QString finished = installWizard_Finish(wizard);
    EXPECT_TRUE(finished.contains(QStringLiteral("Aircraft.cfg was installed."))) << finished.toStdString();
    EXPECT_FALSE(finished.contains(QStringLiteral("NOT installed"))) << finished.toStdString();
    const QList<E2ERecordedAddon> addons = recordedAddons();
    ASSERT_EQ(addons.size(), 1);
    QStringList inSimulator;
    for (const E2ERecordedFile &file : addons.first().files)
        if (file.path.startsWith(SimFolder + QStringLiteral("SimObjects\\Airplanes\\C182 Demo\\"), Qt::CaseInsensitive))
            inSimulator << file.path;
    EXPECT_EQ(inSimulator.size(), 11) << addons.first().files.size();

    EXPECT_TRUE(remove(addons.first().key));
    EXPECT_EQ(Tree_Differences_AfterRemoval(before, snapshot()), QStringList());
    shutDown();
}

INSTANTIATE_TEST_SUITE_P(Spellings, HostileStartTest,
                         ::testing::Values("c:/Program Files/Microsoft Games/Microsoft Flight Simulator X/\n",
                                           "C:\\Program Files\\Microsoft Games\\..\\Microsoft Games\\"
                                           "Microsoft Flight Simulator X\r\n"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return std::string(info.index == 0 ? "Slashes" : "DotDot");
                         });

} // namespace

} // namespace tarvo_test_HostileStart
