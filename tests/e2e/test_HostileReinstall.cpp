// Reinstalling from the add-on list when the File Cabinet archive is damaged
// or gone: no file can be taken out of it, so the add-on stays in the File
// Cabinet, the command says it was not reinstalled, and the archive's trouble
// is told once.
#include "E2ETest.h"

#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddons.h"
#include "browser/frmAddons_WorkWith.h"
#include "common/modFileReplace.h"
#include "mainwindow/frmControl.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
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
#include <QHash>

#include <functional>
#include <tuple>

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

// A file whose place holds a read-only file cannot be reinstalled: the add-on
// is installed with the rest, the command says it was not reinstalled
// properly, and the archive keeps that file. Reinstall is offered for the
// installed add-on, and once the place is free it finishes the job.
TEST_F(HostileReinstallTest, APartialReinstallationIsOfferedAgainAndFinished)
{
    ASSERT_TRUE(startUp());
    installWizard_Finish(installWizard_Open(world.addonsFolder(), QStringLiteral("Demo Effects.zip")));
    const QList<E2ERecordedAddon> installed = recordedAddons();
    ASSERT_EQ(installed.size(), 1);
    ASSERT_GE(installed.first().files.size(), 2);
    QHash<QString, QByteArray> placed;
    for (const E2ERecordedFile &f : installed.first().files)
        placed.insert(f.path, read(HostPath_FromProgramPath(f.path)));
    ASSERT_TRUE(removeWith(installed.first().key, RemovalMethod_FileCabinet));
    const QString blocked = HostPath_FromProgramPath(installed.first().files.first().path);
    // What lies at the first file's place now (the file it had replaced,
    // put back by the move), or a file of the user's, made read-only; asked
    // whether to replace it, the user says No.
    if (!QFileInfo::exists(blocked)) {
        ASSERT_TRUE(write(blocked, "the user's own"));
    }
    const QByteArray blocking = read(blocked);
    ASSERT_TRUE(HostFile_SetReadOnly(blocked, true));
    Drives_Reload();
    ReplaceQuestion_Install([](const ReplaceQuestion &, qint16 &) { return qint16(vbNo); });

    auto *window = new frmAddons_WorkWith;
    window->Form_Subsetting_Set(20, 1, {});
    window->Form_Show();
    window->resize(900, 620);
    drain(window);
    const auto reinstall = [&] {
        EXPECT_EQ(window->lvwAddons->count(), 1);
        window->lvwAddons->setSelectedRows({0});
        window->Presenter()->CControlMgr_lvwAddons().lvwAddons_Analyze();
        drain(window);
        const bool offered = !window->Presenter()->MenuItem_SetDisableStatus(
            QStringLiteral("&Reinstall"), {QStringList{QString::number(installed.first().key)}}, 1);
        const bool done = offered && window->Presenter()->Addons_Reinstall();
        const QStringList told = messages(window);
        drain(window);
        return std::make_pair(done, told);
    };

    auto [done, told] = reinstall();
    EXPECT_FALSE(done);
    EXPECT_EQ(told, QStringList{QStringLiteral("The addon was not reinstalled properly.")});
    EXPECT_EQ(recordedAddons().first().installationCategory, 1);
    EXPECT_EQ(read(blocked), blocking);

    // The file made writable again, nothing is asked.
    ASSERT_TRUE(HostFile_SetReadOnly(blocked, false));
    Drives_Reload();
    std::tie(done, told) = reinstall();
    EXPECT_TRUE(done);
    EXPECT_EQ(told, QStringList{QStringLiteral("The addon was reinstalled.")});
    EXPECT_EQ(recordedAddons().first().installationCategory, 1);
    for (auto it = placed.constBegin(); it != placed.constEnd(); ++it)
        EXPECT_EQ(read(HostPath_FromProgramPath(it.key())), it.value()) << it.key().toStdString();
    QDirIterator archives(HostPath_FromProgramPath(CabinetFolder), {QStringLiteral("*.zip")}, QDir::Files,
                          QDirIterator::Subdirectories);
    EXPECT_FALSE(archives.hasNext());
    // Nothing is left to reinstall.
    EXPECT_TRUE(window->Presenter()->MenuItem_SetDisableStatus(
        QStringLiteral("&Reinstall"), {QStringList{QString::number(installed.first().key)}}, 1));
    window->mboolPerformTrueUnload = true;
    window->close();
    delete window;
    E2E_ProcessEvents();
}

} // namespace

} // namespace tarvo_test_HostileReinstall
