// The wizard frame on damaged input: a handed-over archive that is broken
// or cut, a database that is gone at Finish, a full disk and a simulator
// folder the user may not write to.
#include "InstallWizardTest.h"

#include "common/modFiles.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/resource.h>

namespace tarvo_test_WizardDamaged {

namespace {

class WizardDamagedTest : public InstallWizardTest
{
protected:
    // Plays the file selection as a user would: its queued work runs, then
    // Cancel when it has not accepted by itself.
    void playSelection(CFormBase *window)
    {
        // The cast gives null for a window of another kind. ASSERT_TRUE then leaves this helper,
        // not the calling test.
        auto *page = qobject_cast<frmInstall_SelectFiles *>(window);
        ASSERT_TRUE(page);
        page->show();
        // The page may accept and hide itself during a tick, which ends the loop early. The limit
        // of 20 keeps a page that never accepts from hanging the test.
        for (int i = 0; i < 20 && page->isVisible(); ++i)
            page->processQueue()->tick();
        if (page->isVisible()) {
            // The flag is set before hiding, so that the page already counts as cancelled when its
            // closing is noticed.
            page->mboolExitTypeCancel = true;
            page->hide();
        }
    }
};

TEST_F(WizardDamagedTest, ABrokenOrCutHandedOverArchiveLeavesAnEmptyUsableFrame)
{
    const QString folder = QStringLiteral("C:\\Downloads\\");
    ASSERT_TRUE(Zip_Write(WinePrefixFixture::hostPath(folder + "whole.zip"),
                          {ZipSpec::file("aircraft.cfg", "[fltsim.0]\r\ntitle=Cub\r\n"),
                           ZipSpec::file("cub.air", QByteArray(4000, 'a'))}));
    QFile whole(WinePrefixFixture::hostPath(folder + "whole.zip"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Three kinds of damage: a ZIP signature with no archive behind it, the first half of a sound
    // archive, and no bytes at all. A ZIP keeps its central directory at the end, so the cut file
    // has lost it.
    const QList<std::pair<QString, QByteArray>> damaged = {
        {"garbage.zip", QByteArray("PK\x03\x04 this is not an archive")},
        {"cut.zip", bytes.left(bytes.size() / 2)},
        {"empty.zip", QByteArray()},
    };
    for (const auto &[name, content] : damaged) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + name, content));
        // Has to be set before open(), which picks the file up, and is cleared at the end of the
        // round so that no later frame takes it in.
        CommandLineFileToInstall = folder + name;
        onModal = [this](CFormBase *window) { playSelection(window); };
        for (int i = 0; i < 8; ++i)
        boxes.plan(vbOK);
        frmInstall_Wizard *frame = open();
        onModal = nullptr;
        EXPECT_TRUE(frame->isEnabled());
        // Either outcome counts as empty: no plan at all, or a plan without an item group.
        EXPECT_FALSE(frame->mCAddonInstallationDetails && frame->mCAddonInstallationDetails->CAddon_ItemGroup);
        EXPECT_TRUE(shownSteps(*frame).isEmpty());
        EXPECT_FALSE(frame->cmdOK->isEnabled());
        // The archive said why.
        EXPECT_GT(boxes.count(), 0);
        // Resets the count, so the next archive has to bring up a message of its own.
        boxes.clear();
        CommandLineFileToInstall.clear();
    }
}

TEST_F(WizardDamagedTest, ADatabaseGoneAtFinishKeepsThePlanAndTheSteps)
{
    frmInstall_Wizard *frame = open();
    takeIn(frame, aircraftAndSoundFolder());
    ASSERT_TRUE(frame->mCAddonInstallationDetails);
    // A shared copy keeps the plan alive, so the comparison after Finish proves that the frame
    // still holds the same object and not an equal one.
    const auto plan = frame->mCAddonInstallationDetails;
    // Removed after the intake, so that Finish is the step that meets the missing database.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(DatabasePath)));
    for (int i = 0; i < 8; ++i)
        boxes.plan(vbOK);
    frame->Install_Finish();
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_EQ(frame->mCAddonInstallationDetails, plan);
    EXPECT_EQ(frame->msarraySteps.size(), 5);
    // Searches all texts told so far, since a success message could have been overwritten by a
    // later one.
    EXPECT_FALSE(status.primaryTexts.contains("The addon was installed."));
}

TEST_F(WizardDamagedTest, AFullDiskAtFinishIsNotReportedAsAPlainSuccess)
{
    frmInstall_Wizard *frame = open();
    takeIn(frame, aircraftAndSoundFolder());
    ASSERT_TRUE(frame->mCAddonInstallationDetails);
    for (int i = 0; i < 40; ++i)
        boxes.plan(vbCancel);
    // The limit is set inside the child, so the test process keeps its own. The lambda answers
    // with a number: 0 when all held, 1 for a frame left disabled, 2 for a plain success, 3 for
    // lost steps or a disabled Finish button.
    const int child = ChildProcess_Run({qint64(1) << 30, false}, [&] {
        // Stands in for the full disk: no file may grow beyond 2 bytes, so a write past that size
        // fails. The hard limit is equally low.
        const rlimit limit{2, 2};
        setrlimit(RLIMIT_FSIZE, &limit);
        frame->Install_Finish();
        if (!frame->isEnabled())
            return 1;
        if (status.primaryTexts.contains(QStringLiteral("The addon was installed.")))
            return 2;
        // Nothing was recorded: the plan and its steps stay for another try.
        if (frame->msarraySteps.size() != 5 || !frame->cmdOK->isEnabled())
            return 3;
        return 0;
    });
    EXPECT_EQ(child, 0);
}

TEST_F(WizardDamagedTest, AReadOnlySimulatorFolderAtFinishIsNotReportedAsAPlainSuccess)
{
    frmInstall_Wizard *frame = open();
    takeIn(frame, aircraftAndSoundFolder());
    ASSERT_TRUE(frame->mCAddonInstallationDetails);
    // Everything the user may write but the simulator's tree.
    const QString root = fx.rootHostPath();
    ASSERT_EQ(QProcess::execute("chmod", {"-R", "a+rwX", root}), 0);
    const QString simHost = WinePrefixFixture::hostPath(SimulatorFolder);
    // Has to follow the chmod above, which would give the write permission back.
    ASSERT_EQ(QProcess::execute("chmod", {"-R", "a-w", simHost}), 0);
    for (int i = 0; i < 40; ++i)
        boxes.plan(vbCancel);
    const int child = ChildProcess_Run({-1, true}, [&] {
        frame->Install_Finish();
        if (!frame->isEnabled())
            return 1;
        // Looks through the whole history of texts, while the check after it wants the final one
        // to say that nothing was installed.
        if (status.primaryTexts.contains(QStringLiteral("The addon was installed.")))
            return 2;
        // Nothing could be placed: the add-on is not installed.
        if (status.primary != QLatin1String("The addon was not installed."))
            return 3;
        return 0;
    });
    // Write permission is restored whatever the child returned, because entries of a read-only
    // folder cannot be removed by an ordinary user.
    QProcess::execute("chmod", {"-R", "u+w", simHost});
    EXPECT_EQ(child, 0);
}

} // namespace

} // namespace tarvo_test_WizardDamaged
