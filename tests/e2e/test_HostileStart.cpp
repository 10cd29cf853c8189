// Starts over a set-up the user wrote by hand: whatever spelling names the
// simulator folder, the program that starts on it can also install into it;
// a program folder the simulator's drives cannot reach ends the start at once.
#include "E2ETest.h"

#include "app/modMain.h"
#include "installwizard/frmInstall_Wizard.h"
#include "mainwindow/frmControl.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "support/QtTestPrinters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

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

class ProgramFolderTest : public E2ETest
{
};

// A program folder on no drive of the Wine prefix (its "z:" leads elsewhere,
// or the folder is named on a drive the prefix lacks): one message names the
// folder and the prefix and says the program ends; it ends before anything
// is written, and no box with an empty name follows.
TEST_F(ProgramFolderTest, AProgramFolderOnNoDriveOfThePrefixEndsTheStartWithOneMessage)
{
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString home; // TARVO_HOME as the message names it
    };
    const QString z = world.prefixHost() + QStringLiteral("/dosdevices/z:");
    // The drive that stood for "/" leads to a folder of its own. The program
    // folder is named afresh, so that it is looked up again on the new map.
    const Case cases[] = {
        {"z: elsewhere",
         [&] {
             ASSERT_TRUE(QFile::remove(z));
             ASSERT_TRUE(QDir().mkpath(world.demoHost() + QStringLiteral("/elsewhere")));
             ASSERT_TRUE(QFile::link(world.demoHost() + QStringLiteral("/elsewhere"), z));
         },
         world.homeHost() + QLatin1Char('/')},
        {"a drive the prefix lacks", [] {}, QStringLiteral("Q:\\Tarvo\\")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        c.arrange();
        qputenv("TARVO_HOME", QFile::encodeName(c.home));
        Drives_Reload();
        const TreeSnapshot before = Tree_Snapshot(world.demoHost());

        // Should the start go on, its event loop ends here.
        QTimer stop;
        stop.setSingleShot(true);
        QObject::connect(&stop, &QTimer::timeout, qApp, &QCoreApplication::quit);
        stop.start(30000);
        const int code = Tarvo_Main(*qApp);
        stop.stop();

        EXPECT_NE(code, 0);
        EXPECT_EQ(frmControl_Get(), nullptr);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Tarvo! Pro Program Folder Error"));
        EXPECT_EQ(boxes.last().icon, vbCritical);
        EXPECT_EQ(
            boxes.last().prompt,
            QStringLiteral("The program folder, '") + c.home +
                QStringLiteral("', is not on any drive of the Wine prefix '") + world.prefixHost() +
                QStringLiteral(
                    "'. Tarvo! Pro keeps its database, logs and backups there and cannot work without it: it "
                    "will now end.\r\n\r\nGive the prefix a drive that holds this folder, or set "
                    "TARVO_HOME to a folder on one of its drives."));
        EXPECT_EQ(Tree_Differences(before, Tree_Snapshot(world.demoHost())), QStringList());
    }
}

} // namespace

} // namespace tarvo_test_HostileStart
