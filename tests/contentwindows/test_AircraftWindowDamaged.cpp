// The aircraft window's loading when a folder of the simulator cannot be
// read: the other aircraft are listed. Run as an unprivileged user, since
// root reads every folder.
#include "contentwindows/CAircraftPresentationManager.h"
#include "fixtures/SimulatorFixture.h"
#include "platform/Drives.h"
#include "support/ForkedChild.h"
#include "support/ScriptedMsgBox.h"

#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>

namespace tarvo_test_AircraftWindowDamaged {

// Everything of the fixture readable by others, as an installation is.
void openToOthers(const QString &hostRoot)
{
    QFile::setPermissions(hostRoot, QFile::permissions(hostRoot) | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QDirIterator it(hostRoot, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isSymLink())
            continue;
        QFile::setPermissions(info.filePath(), info.permissions() | QFileDevice::ReadOther |
                                                   (info.isDir() ? QFileDevice::ExeOther : QFileDevice::Permissions()));
    }
}

class AircraftLoadingTest : public SimulatorTest
{
};

TEST_F(AircraftLoadingTest, AnUnreadableAircraftFolderLeavesTheOthersListed)
{
    ScriptedMsgBox boxes;
    ASSERT_TRUE(SimulatorFixture::writeText(SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Locked")),
                                            SimulatorFixture::variant(0, QStringLiteral("Locked Trainer"),
                                                                      QStringLiteral("Plane"))));
    openToOthers(fx.rootHostPath());
    const QString locked = WinePrefixFixture::hostPath(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Locked")));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    Drives_Reload();

    const int code = ForkedChild_Run(
        [] {
            CAircraftPresentationManager presenter;
            presenter.Aircraft_Retrieve(false);
            const QStringList &names = presenter.msarrayAircraftNames;
            if (names.contains(QStringLiteral("Locked Trainer")))
                return 2;
            if (!names.contains(QStringLiteral("Learjet 45")) || !names.contains(QStringLiteral("Cessna Skyhawk 172SP")))
                return 3;
            return 0;
        },
        true);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(code, 0);
}

// A configuration file that is a named pipe or a folder is no aircraft: the
// others are listed and nothing waits on the pipe.
TEST_F(AircraftLoadingTest, AConfigurationFileThatIsAPipeOrAFolderIsLeftOut)
{
    ScriptedMsgBox boxes;
    ASSERT_TRUE(fx.installDatabase());
    // The first walk of a start writes the filter of AI models; later walks use it.
    CAircraftPresentationManager presenter;
    presenter.Aircraft_Retrieve(false);
    presenter.Aircraft_Retrieve(false);
    const QStringList before = presenter.msarrayAircraftNames;
    const QString pipeFolder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Pipe"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(pipeFolder));
    const QString pipe = WinePrefixFixture::hostPath(pipeFolder) + QStringLiteral("/Aircraft.cfg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ASSERT_TRUE(WinePrefixFixture::makeFolder(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Folder")) +
                                              QStringLiteral("Aircraft.cfg\\")));
    Drives_Reload();
    presenter.Aircraft_Retrieve(false);
    EXPECT_EQ(presenter.msarrayAircraftNames, before);
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace tarvo_test_AircraftWindowDamaged
