// Reinstalling from the add-on list when the File Cabinet archive is damaged
// or gone: no file can be taken out of it, so the add-on stays in the File
// Cabinet, the command says it was not reinstalled, and the archive's trouble
// is told once.
#include "E2ETest.h"

#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddons.h"
#include "browser/frmAddons_WorkWith.h"
#include "mainwindow/frmControl.h"
#include "platform/Drives.h"
#include "removal/CAddonRemover.h"
#include "removal/frmRemove_Wizard.h"
#include "startup/modGlobals_App.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace tarvo_test_HostileReinstall {

namespace {

class HostileReinstallTest : public E2ETest
{
public:
    static bool write(const QString &host, const QByteArray &bytes)
    {
        QFile file(host);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    static QByteArray read(const QString &host)
    {
        QFile file(host);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void drain(frmAddons_WorkWith *window)
    {
        E2E_ProcessEvents();
        for (int i = 0; i < 50 && !window->ProcessQueue()->commands().isEmpty(); ++i)
            window->ProcessQueue()->tick();
        E2E_ProcessEvents();
    }

    // The status messages the window has queued and not shown yet.
    static QStringList messages(frmAddons_WorkWith *window)
    {
        QStringList texts;
        for (const QString &c : window->ProcessQueue()->commands())
            if (c.startsWith(QLatin1String("Issue Message:")))
                texts << c.mid(14);
        return texts;
    }

    QStringList zipErrors() const
    {
        QStringList texts;
        for (const ScriptedMsgBox::Call &c : boxes.calls())
            if (c.title == QStringLiteral("Zip Error"))
                texts << c.prompt;
        return texts;
    }
};

TEST_F(HostileReinstallTest, NothingReinstalledIsNotReportedAsReinstalledAndTheArchiveErrorIsToldOnce)
{
    ASSERT_TRUE(startUp());
    installWizard_Finish(installWizard_Open(world.addonsFolder(), QStringLiteral("Demo Effects.zip")));
    const QList<E2ERecordedAddon> installed = recordedAddons();
    ASSERT_EQ(installed.size(), 1);
    ASSERT_TRUE(removeWith(installed.first().key, RemovalMethod_FileCabinet));
    ASSERT_EQ(recordedAddons().first().installationCategory, 2);
    QDirIterator it(HostPath_FromProgramPath(CabinetFolder), {QStringLiteral("*.zip")}, QDir::Files,
                    QDirIterator::Subdirectories);
    ASSERT_TRUE(it.hasNext());
    const QString archive = it.next();
    const QByteArray original = read(archive);

    const auto reinstall = [&] {
        boxes.clear();
        auto *window = new frmAddons_WorkWith;
        window->Form_Subsetting_Set(2, 1, {});
        window->Form_Show();
        window->resize(900, 620);
        drain(window);
        EXPECT_EQ(window->lvwAddons->count(), 1);
        window->lvwAddons->setSelectedRows({0});
        window->Presenter()->CControlMgr_lvwAddons().lvwAddons_Analyze();
        drain(window);
        boxes.clear();
        const bool done = window->Presenter()->Addons_Reinstall();
        const QStringList told = messages(window);
        window->mboolPerformTrueUnload = true;
        window->close();
        delete window;
        E2E_ProcessEvents();
        return std::make_pair(done, told);
    };

    struct Case
    {
        const char *name;
        std::function<bool()> damage;
        bool archiveError; // the archive itself cannot be read
    };
    const QList<Case> cases{
        {"cut", [&] { return write(archive, original.left(original.size() / 2)); }, true},
        {"garbage", [&] { return write(archive, QByteArray(4096, 'x')); }, true},
        {"gone", [&] { return QFile::remove(archive); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.damage());
        Drives_Reload();
        const auto [done, told] = reinstall();
        EXPECT_FALSE(done);
        EXPECT_EQ(told, QStringList{QStringLiteral("The addon was not reinstalled properly.")});
        EXPECT_EQ(recordedAddons().first().installationCategory, 2);
        const QStringList errors = zipErrors();
        if (c.archiveError)
            EXPECT_EQ(errors.size(), 1) << errors.join(QStringLiteral("\n---\n")).toStdString();
        else
            EXPECT_LE(errors.size(), 1) << errors.join(QStringLiteral("\n---\n")).toStdString();
    }

    // The archive put back: the reinstall goes through and says so.
    ASSERT_TRUE(write(archive, original));
    Drives_Reload();
    const auto [done, told] = reinstall();
    EXPECT_TRUE(done);
    EXPECT_EQ(told, QStringList{QStringLiteral("The addon was reinstalled.")});
    EXPECT_EQ(recordedAddons().first().installationCategory, 1);
    EXPECT_EQ(zipErrors(), QStringList{});
}

} // namespace

} // namespace tarvo_test_HostileReinstall
