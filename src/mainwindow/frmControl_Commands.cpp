// The main window's menu commands: the program's entry points.
#include "mainwindow/frmControl.h"

#include "common/modErrors.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "mainwindow/frmAddon_Wizard.h"
#include "mainwindow/frmProgramInfo.h"
#include "mainwindow/modMainWindowServices.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CFormBase.h"
#include "ui/modFormsByName.h"
#include "ui/modMdiArrange.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"

#include <QAction>
#include <QMdiArea>
#include <QPointer>
#include <QToolBar>

namespace {

// The add-on browser's codes: status 1 installed, 2 File Cabinet, 20 all.
constexpr qint32 StatusInstalled = 1, StatusCabinet = 2, StatusAll = 20;

} // namespace

// --- Windows of other modules ---------------------------------------------------

void frmControl::notAvailable(const QString &what)
{
    // Callers pass only the subject of the sentence, with its capital: "The install wizard"
    // becomes "The install wizard is not available in this version." It goes to the status bar, so
    // no message box has to be dismissed.
    ControlStatusBar_PanelText_Set(what + QStringLiteral(" is not available in this version."));
}

// Creates a form by name and shows it, either waiting for it as a modal dialog or leaving it open.
// focusControl is the object name of the child to focus and plays no part in the modal branch;
// what is used only as the subject of the "not available" text.
void frmControl::window_Open(const QString &formName, bool modal, const QString &focusControl, const QString &what)
{
    Guard_Step(this, [&] {
        // A QPointer turns null by itself when the form is destroyed. The later tests of window
        // depend on that, because showing a form runs its event handlers, and those may close it.
        QPointer<CFormBase> window = Forms_Create(formName);
        if (!window) {
            notAvailable(what);
            return;
        }
        if (modal) {
            window->Form_ShowModal();
            // The modal loop has ended by now and the form may already be gone. If it still exists
            // it is unloaded here, with the flag set first so that Form_Unload runs with it in
            // place.
            if (window) {
                window->mboolPerformTrueUnload = true;
                window->Form_Unload();
            }
            // Runs whether or not the dialog still existed, so activation returns to the main
            // window in both cases.
            activateWindow();
            return;
        }
        window->Form_Show();
        // The focus is set after Form_Show, since the child has to be on screen to take it. An
        // empty focusControl leaves the focus where the form itself put it.
        if (!focusControl.isEmpty() && window)
            Control_SetFocus(window->findChild<QWidget *>(focusControl));
    });
}

// Hands the request to a callable held in the services record. That member may be unset, and
// calling it then would fail, so it is tested first and the status bar text is the fallback.
// status takes one of the three codes above; the menu commands pass an addonType from 1 to 14.
void frmControl::addonsOpen(qint32 status, qint32 addonType)
{
    if (MainWindow_Services().addonsWorkWithOpen)
        MainWindow_Services().addonsWorkWithOpen(status, addonType);
    else
        notAvailable(QStringLiteral("The addon list"));
}

void frmControl::mnuFile_InstallAnAddon_Click()
{
    // Opened without waiting, so the main window stays usable while the wizard is up, and with no
    // control to focus.
    window_Open(QStringLiteral("frmInstall_Wizard"), false, QString(), QStringLiteral("The install wizard"));
}

void frmControl::mnuFile_RemoveAnAddon_Click()
{
    window_Open(QStringLiteral("frmRemove_Wizard"), false, QString(), QStringLiteral("The removal wizard"));
}

void frmControl::mnuSettings_Click()
{
    // The name must match the one frmCustomize_Install registers. The factory there has already
    // run Form_PrepareToShow, so window_Open only has to show the dialog modally and unload it
    // afterwards.
    window_Open(QStringLiteral("frmCustomize"), true, QString(), QStringLiteral("The options dialog"));
}

void frmControl::mnuEditAircraft_Click()
{
    // The third argument is looked up with findChild, so it must equal the object name of a child
    // of the form. Renaming the list there means changing it here too.
    window_Open(QStringLiteral("frmAircraft_Edit"), false, QStringLiteral("lvwAircraft"), QStringLiteral("Edit Aircraft"));
}

void frmControl::mnuEditPanels_Click()
{
    window_Open(QStringLiteral("frmPanel_Edit"), false, QStringLiteral("lvwPanels"), QStringLiteral("Edit Panels"));
}

void frmControl::mnuEditSounds_Click()
{
    window_Open(QStringLiteral("frmSound_Edit"), false, QStringLiteral("lvwSounds"), QStringLiteral("Edit Sounds"));
}

void frmControl::mnuScenery_Click()
{
    window_Open(QStringLiteral("frmScenery_Edit"), false, QStringLiteral("lvwScenery"), QStringLiteral("Edit Scenery"));
}

void frmControl::mnuOptimizeDatabase_Click()
{
    window_Open(QStringLiteral("frmDatabase_Optimize"), true, QString(), QStringLiteral("Optimize Database"));
}

void frmControl::mnuFS9CFGManager_Click()
{
    window_Open(QStringLiteral("frmFSCFGManager"), false, QStringLiteral("lvwFSCFGFiles"),
                ConfigurationManager_Title_Get());
}

void frmControl::mnuAITrafficManager_Click()
{
    window_Open(QStringLiteral("frmAITrafficManager"), false, QStringLiteral("tabstripAITraffic"),
                QStringLiteral("The A.I. Traffic Manager"));
}

void frmControl::mnuAbout_Click()
{
    window_Open(QStringLiteral("frmAboutFSX"), true, QString(), QStringLiteral("About"));
}

void frmControl::mnuFile_ProgramInfo_Click()
{
    Guard_Step(this, [&] {
        // Built directly from its class and not by name, so there is no null result to handle and
        // no "not available" branch.
        auto *info = new frmProgramInfo;
        MousePointer_Set(11);
        info->Form_Show();
        MousePointer_Set(0);
    });
}

void frmControl::mnuAddonWizard_Click()
{
    Guard_Step(this, [&] {
        auto *launcher = new frmAddon_Wizard;
        MousePointer_Set(11);
        // The wizard is loaded before it is shown, so it does not appear on screen half filled.
        // The pointer changed just above stays changed over both steps and goes back to 0 at the
        // end.
        launcher->Wizard_Load();
        launcher->Form_Show();
        // This has to follow Form_Show: isVisible is false for a child as long as its window is
        // hidden, so an earlier test would skip the focus. A list that is missing, hidden or
        // disabled is left alone.
        QWidget *list = launcher->findChild<QWidget *>(QStringLiteral("lstAddonWizard"));
        if (list && list->isVisible() && list->isEnabled())
            Control_SetFocus(list);
        MousePointer_Set(0);
    });
}

// --- Add-on lists --------------------------------------------------------------------

void frmControl::mnuWorkWithAllAddons_Click() { addonsOpen(StatusAll, 1); }
// This entry, the one above and the one below share type 1 and differ only in status: 20, 1 and 2.
void frmControl::mnuInstalledAddons_Click() { addonsOpen(StatusInstalled, 1); }
void frmControl::mnuFileCabinet_Click() { addonsOpen(StatusCabinet, 1); }
// From here to mnuMovies_Click the status stays StatusAll and the type runs from 2 to 14 without a
// gap, so mnuVideos_Click ends as addonsOpen(20, 9).
void frmControl::mnuAdventures_Click() { addonsOpen(StatusAll, 2); }
void frmControl::mnuAddons_WorkWithAircraftAddons_Click() { addonsOpen(StatusAll, 3); }
void frmControl::mnuWorkWithFlights_Click() { addonsOpen(StatusAll, 4); }
void frmControl::mnuWorkWithPanelAddons_Click() { addonsOpen(StatusAll, 5); }
void frmControl::mnuSceneryWorkWith_Click() { addonsOpen(StatusAll, 6); }
void frmControl::mnuWorkWithSoundAddons_Click() { addonsOpen(StatusAll, 7); }
void frmControl::mnuTextures_Click() { addonsOpen(StatusAll, 8); }
void frmControl::mnuVideos_Click() { addonsOpen(StatusAll, 9); }
void frmControl::mnuMissions_Click() { addonsOpen(StatusAll, 10); }
void frmControl::mnuAIFlightPlans_Click() { addonsOpen(StatusAll, 11); }
void frmControl::mnuAIAirportAndFacilities_Click() { addonsOpen(StatusAll, 12); }
void frmControl::mnuAircraftSkinsAndRepaints_Click() { addonsOpen(StatusAll, 13); }
void frmControl::mnuMovies_Click() { addonsOpen(StatusAll, 14); }

void frmControl::mnuAddonHistory_Click()
{
    // Takes the same pair as mnuWorkWithAllAddons_Click, status 20 and type 1, but goes to a
    // service of its own that is tested separately.
    if (MainWindow_Services().addonHistoryOpen)
        MainWindow_Services().addonHistoryOpen(StatusAll, 1);
    else
        notAvailable(QStringLiteral("The addon history"));
}

void frmControl::mnuAddons_Import_Click()
{
    Guard_Step(this, [&] {
        if (MainWindow_Services().addonsImport)
            MainWindow_Services().addonsImport();
        else
            notAvailable(QStringLiteral("Importing addons"));
    });
}

// --- File, tools and window commands -------------------------------------------------------

void frmControl::mnuFile_FSO_Browse_Click()
{
    Guard_Step(this, [&] {
        const QString section = QStringLiteral("File Related");
        const QString value = QStringLiteral("Last Browse Folder");
        // Serves in both directions: it goes into the browser as the remembered folder, and after
        // a confirmed choice it is the value written back under the same section and name.
        QString folder = Registry_LastFolder_Get(section, value);
        if (!MainWindow_Services().foldersBrowse) {
            notAvailable(QStringLiteral("Browse Folders"));
            // Leaves only the lambda, which is enough because nothing follows the guarded step.
            return;
        }
        const bool chosen = MainWindow_Services().foldersBrowse(QStringLiteral("Browse Folders"), folder);
        // Placed before the test of chosen, so the main window is reactivated after a cancelled
        // browse as well.
        activateWindow();
        // A cancelled browse keeps the remembered folder.
        if (chosen)
            Registry_LastFolder_Save(section, value, folder);
    });
}

void frmControl::mnuFile_MainExit_Click()
{
    Guard_Step(this, [&] {
        // close() delivers the close event before it returns, so the flag has to be set first for
        // code that runs during closing to see it.
        ProgramUnloading = true;
        close();
    });
}

void frmControl::mnuClearDefaultPictures_Click()
{
    Guard_Step(this, [&] {
        if (MainWindow_Services().defaultPicturesClear)
            MainWindow_Services().defaultPicturesClear(false);
        else
            notAvailable(QStringLiteral("Clearing default pictures"));
    });
}

void frmControl::mnuReloadDefaultPictures_Click()
{
    Guard_Step(this, [&] {
        const QString text =
            QStringLiteral("Are you sure you want to reload default addon pictures?\n\n") +
            QStringLiteral("This action will assign default pictures to the aircraft, panels and scenery that shipped with ") +
            SimulatorName_Get(1) +
            QStringLiteral(". Pictures already assigned to them will not be changed. Pictures assigned to third-party "
                           "addons will not be affected.\n\nSelect Yes to proceed. Select No to abort.");
        // vbDefaultButton2 makes No the default, so pressing Enter at once does not start the
        // reload. The answer is kept in the shared LastMessageAnswer and tested from there.
        LastMessageAnswer = MsgBox(text, vbYesNo + vbQuestion + vbDefaultButton2 + vbMsgBoxHelpButton,
                                   QStringLiteral("Confirm Reload"), 1000);
        if (LastMessageAnswer == vbNo)
            return;
        if (!MainWindow_Services().defaultPicturesReload) {
            notAvailable(QStringLiteral("Reloading default pictures"));
            return;
        }
        MainWindow_Services().defaultPicturesReload();
        // The level is set first because ActOnOpen takes no argument and relies on what was
        // stored. Reversed, the open forms would be handled with the previous level. cmdOK_Click
        // in the options dialog uses the same pair with the same level.
        Forms_ChangeLevel_Set(10);
        Forms_ChangeLevel_ActOnOpen();
    });
}

void frmControl::mnuStartFlying_Click()
{
    FlightSimulator_Start(SimulatorRestartNeeded, ConfirmStart);
}

void frmControl::mnuCascade_Click()
{
    // Cascade and tile go through one routine: mode 0 here, mode 1 in mnuTile_Click.
    Guard_Step(this, [&] { MdiArea_Arrange(mdiArea, 0); });
}

void frmControl::mnuTile_Click()
{
    Guard_Step(this, [&] { MdiArea_Arrange(mdiArea, 1); });
}

void frmControl::mnuCloseAll_Click()
{
    // This command does not run through Guard_Step, so it records its own name before the work
    // starts.
    CurrentProcedureName = QStringLiteral("Private Sub mnuCloseAll_Click");
    // The main window's own object name is passed so that it can be told apart from the forms to
    // unload.
    Forms_UnloadAllButMain(objectName(), false);
}

void frmControl::mnuOpenMaximized_Click()
{
    QAction *item = menuItem(QStringLiteral("mnuOpenMaximized"));
    // Qt flips the mark of a checkable action before the triggered signal goes out, so isChecked
    // already gives the new state and is copied as it stands, not inverted.
    MDIOpenMaximized = item->isChecked();
}

void frmControl::mnuToolbar_Click()
{
    // Here the flag itself holds the state, unlike mnuOpenMaximized_Click, so it is inverted first
    // and the new value is then applied to the tool bar.
    ToolbarOn = !ToolbarOn;
    Toolbar_Visible_Set(ToolbarOn);
}

void frmControl::mnuToys_Click() {}

// --- Help and web ---------------------------------------------------------------------------

void frmControl::mnuHelpTopics_Click()
{
    HelpContents_Show();
}

void frmControl::mnuHowToUseThisProgram_Click()
{
    HelpTopic_Show(3000);
}

void frmControl::mnuBugReport_Click()
{
    Guard_Step(this, [&] { HelpTopic_Show(5010); });
}

void frmControl::mnuWebSite_Click()
{
    // The stored address is given a scheme before it is passed on, and the outcome of the
    // confirmation goes into the shared LastResultFlag.
    LastResultFlag = WebNavigation_Confirm(WebAddress_WithScheme(MakerWebSite_Get()));
}

void frmControl::mnuFSWebSite_Click()
{
    LastResultFlag = WebNavigation_Confirm(WebAddress_WithScheme(SimulatorWebSite_Get()));
}

// --- Outside AI tools (simulator kind 4) ---------------------------------------------------

void frmControl::aiTool(const QString &operation)
{
    if (!MainWindow_Services().aiToolRun) {
        notAvailable(QStringLiteral("The A.I. traffic tools"));
        return;
    }
    // The service answers with text: empty means there is nothing to report, anything else is put
    // in the status bar unchanged.
    const QString failure = MainWindow_Services().aiToolRun(operation);
    if (!failure.isEmpty())
        ControlStatusBar_PanelText_Set(failure);
}

void frmControl::trafficToolsSource_Open(int source)
{
    // The number becomes part of the operation name, so 2 asks for "source2". The service has to
    // know the names in exactly this form.
    aiTool(QStringLiteral("source%1").arg(source));
}

void frmControl::mnuRunAFCAD_Click() { aiTool(QStringLiteral("afcad")); }
void frmControl::mnuTrafficTools_Run_Click() { aiTool(QStringLiteral("ttools")); }
void frmControl::mnuCompileAITraffic_Click() { aiTool(QStringLiteral("compile")); }
void frmControl::mnuCollectAirports_Click() { aiTool(QStringLiteral("collect")); }

void frmControl::mnuDecompileAITraffic_Click()
{
    aiTool(QStringLiteral("decompile"));
    // Follows the tool call, so open forms are told of the change only once the call has returned.
    // The level is 60 here, against 10 after a reload of default pictures.
    Forms_ChangeLevel_Set(60);
    Forms_ChangeLevel_ActOnOpen();
}

// --- Tool bar ----------------------------------------------------------------------------------

void frmControl::ControlToolbar_ButtonClick(const QString &key)
{
    // Built once, on the first click, and kept. Keys are compared exactly, with case and spaces,
    // so "all addons" matches and "All Addons" does not. A new button needs a row here, and its
    // command must take no arguments and return nothing.
    static const QHash<QString, void (frmControl::*)()> commands = {
        {QStringLiteral("wizard"), &frmControl::mnuAddonWizard_Click},
        {QStringLiteral("install"), &frmControl::mnuFile_InstallAnAddon_Click},
        {QStringLiteral("remove"), &frmControl::mnuFile_RemoveAnAddon_Click},
        {QStringLiteral("import"), &frmControl::mnuAddons_Import_Click},
        {QStringLiteral("customize"), &frmControl::mnuSettings_Click},
        {QStringLiteral("all addons"), &frmControl::mnuWorkWithAllAddons_Click},
        {QStringLiteral("installed addons"), &frmControl::mnuInstalledAddons_Click},
        {QStringLiteral("file cabinet"), &frmControl::mnuFileCabinet_Click},
        {QStringLiteral("history"), &frmControl::mnuAddonHistory_Click},
        {QStringLiteral("panels"), &frmControl::mnuEditPanels_Click},
        {QStringLiteral("scenery"), &frmControl::mnuScenery_Click},
        {QStringLiteral("sounds"), &frmControl::mnuEditSounds_Click},
        {QStringLiteral("aircraft"), &frmControl::mnuEditAircraft_Click},
        {QStringLiteral("fs"), &frmControl::mnuStartFlying_Click},
        {QStringLiteral("help"), &frmControl::mnuHelpTopics_Click},
        {QStringLiteral("exit"), &frmControl::mnuFile_MainExit_Click},
    };
    // For an unknown key value() returns a null member pointer, which tests false, so the click is
    // ignored.
    if (const auto command = commands.value(key))
        (this->*command)();
}

void frmControl::ControlToolbar_ButtonMenuClick(const QString &text)
{
    // The keys are the visible texts of the drop-down entries, so rewording or translating an
    // entry without changing its row here leaves it without effect.
    static const QHash<QString, void (frmControl::*)()> commands = {
        {QStringLiteral("Work with Installed Addons"), &frmControl::mnuInstalledAddons_Click},
        {QStringLiteral("Work with File Cabinet Addons"), &frmControl::mnuFileCabinet_Click},
        {QStringLiteral("Work with Addon History"), &frmControl::mnuAddonHistory_Click},
        {QStringLiteral("Work with Aircraft Addons"), &frmControl::mnuAddons_WorkWithAircraftAddons_Click},
        {QStringLiteral("Work with Aircraft Skins and Repaints"), &frmControl::mnuAircraftSkinsAndRepaints_Click},
        {QStringLiteral("Work with Panel Addons"), &frmControl::mnuWorkWithPanelAddons_Click},
        {QStringLiteral("Work with Scenery Addons"), &frmControl::mnuSceneryWorkWith_Click},
        {QStringLiteral("Work with Sound Addons"), &frmControl::mnuWorkWithSoundAddons_Click},
    };
    if (const auto command = commands.value(text))
        (this->*command)();
}
