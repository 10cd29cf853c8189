// The folder renames of the aircraft and panel managers with the program's
// own naming rules and rename dialog installed: what the user types reaches
// the disk only when the rules allow it.
#include "fixtures/SimulatorFixture.h"
#include "install/modItemFolderRename.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelMgr.h"
#include "simconfig/IContentManagerServices.h"
#include "simconfig/ISceneryFolderRenamer.h"
#include "common/modFiles.h"
#include "startup/modApp.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"
#include "ui/frmItem_Rename.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tarvo_test_FolderRenameInManagers {

// Runs folder renames through the aircraft and panel managers against a simulator fixture, with a
// scripted user in place of a person at the dialog. SetUp swaps process-wide hooks for the test's
// own, and the modal runner it installs answers each rename dialog from the queue of planned texts
// while noting what the dialog first showed. The tests queue a text, call a manager's rename, then
// compare its result with the folders on disk. TearDown puts the saved hooks back, so later tests
// in the same process don't inherit them.
class FolderRenameInManagersTest : public SimulatorTest
{
protected:
    ScriptedMsgBox boxes;
    RecordingStatusService status;
    QStringList typed; // what the user types into each dialog; "" cancels
    QStringList shown; // each dialog's initial text

    void SetUp() override
    {
        SimulatorTest::SetUp();
        ASSERT_TRUE(fx.installDatabase());
        FlightSimulator_RunningProbe_Set([] { return false; });
        // The current hooks must be read before the installs below; read afterwards, they would be
        // the test's own and TearDown would restore the wrong ones.
        m_renamer = SceneryFolderRenamer_Get();
        m_validate = ContentManagerServices_Get().ItemFolder_NewName_Validate;
        m_dataFiles = ContentManagerServices_Get().Install_AircraftVariants_InstallDataFile_Update_Begin;
        // Reports success without touching any install data file, so a rename's result here
        // doesn't depend on that update.
        ContentManagerServices_Get().Install_AircraftVariants_InstallDataFile_Update_Begin =
            [](int, const QString &, const QString &) { return true; };
        ItemFolderRenamer_Install();
        // The user types each planned text, presses OK, and cancels a
        // dialog that stays open with a refusal.
        m_runner = CFormBase::ModalRunner_Install([this](CFormBase *window) {
            auto *dialog = qobject_cast<frmItem_Rename *>(window);
            // A fatal assertion inside a lambda leaves only the lambda: the test is marked failed,
            // but the rename call that opened the window still goes on.
            ASSERT_NE(dialog, nullptr);
            dialog->show();
            shown << dialog->txtItem->text();
            // One text is used up per dialog, and a queue that has run out counts as "", so an
            // unexpected extra dialog is cancelled instead of hanging the test.
            const QString text = typed.isEmpty() ? QString() : typed.takeFirst();
            if (!text.isEmpty()) {
                dialog->txtItem->setText(text);
                dialog->cmdOK->click();
            }
            // Still visible means that nothing was typed or that OK was refused. With "..", OK
            // leaves the dialog open, Cancel closes it and the rename returns false.
            if (dialog->isVisible())
                dialog->cmdCancel->click();
        });
    }
    void TearDown() override
    {
        CFormBase::ModalRunner_Install(m_runner);
        SceneryFolderRenamer_Install(m_renamer);
        ContentManagerServices_Get().ItemFolder_NewName_Validate = m_validate;
        ContentManagerServices_Get().Install_AircraftVariants_InstallDataFile_Update_Begin = m_dataFiles;
        FlightSimulator_RunningProbe_Set(nullptr);
    }

private:
    CFormBase::ModalRunner m_runner;
    ISceneryFolderRenamer *m_renamer = nullptr;
    decltype(ContentManagerServices::ItemFolder_NewName_Validate) m_validate;
    decltype(ContentManagerServices::Install_AircraftVariants_InstallDataFile_Update_Begin) m_dataFiles;
};

TEST_F(FolderRenameInManagersTest, AnAircraftFolderIsRenamedInPlaceAndNeverMovedOut)
{
    CAircraft c172;
    c172.sConfigurationFile = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\C172"));
    c172.sHeader = QStringLiteral("fltsim.0");
    c172.Load(false);
    CAircraftMgr m;

    // ".." would leave the aircraft branch: refused, nothing moves.
    typed << QStringLiteral("..");
    EXPECT_FALSE(m.Aircraft_Folder_Rename(c172, nullptr));
    // The list grows by one entry per dialog, so this also proves that the refusal opened no
    // second dialog.
    EXPECT_EQ(shown, QStringList{QStringLiteral("C172\\")});
    EXPECT_EQ(status.primary, QStringLiteral("Rename aborted."));
    // Fatal, because first() on an empty list is undefined.
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.calls().first().title, QStringLiteral("Naming Rules"));
    EXPECT_TRUE(Folder_Exists(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172"))));

    typed << QStringLiteral("C172 Renamed");
    ASSERT_TRUE(m.Aircraft_Folder_Rename(c172, nullptr));
    EXPECT_TRUE(File_Exists(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172 Renamed")) +
                            QStringLiteral("Aircraft.cfg")));
    // Together with the check above, this shows a move and not a copy.
    EXPECT_FALSE(Folder_Exists(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172"))));
}

TEST_F(FolderRenameInManagersTest, APanelOfAnAircraftTakesOnlyAPanelName)
{
    CPanelMgr m;
    QStringList names, files, aliases, titles;
    // Fills the files and aliases lists that both rename calls below take.
    m.Panels_All_Load(names, files, aliases, titles, nullptr);
    CPanel lear;
    const QString folder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Lear45"));
    lear.sConfigurationFile = folder + QStringLiteral("panel\\panel.cfg");
    lear.Load();

    typed << QStringLiteral("My Panel");
    EXPECT_FALSE(m.Panel_Folder_Rename(lear, files, aliases, nullptr, false));
    EXPECT_EQ(shown, QStringList{QStringLiteral("panel\\")});
    EXPECT_TRUE(Folder_Exists(folder + QStringLiteral("panel\\")));

    // Differs from the refused "My Panel" in starting with "panel", in other case; the file inside
    // keeps its name.
    typed << QStringLiteral("PANEL.IFR");
    ASSERT_TRUE(m.Panel_Folder_Rename(lear, files, aliases, nullptr, false));
    EXPECT_TRUE(File_Exists(folder + QStringLiteral("PANEL.IFR\\panel.cfg")));
}

} // namespace tarvo_test_FolderRenameInManagers
