/*
 * Connects the program's modules at run time: it puts lambdas into the function slots of shared
 * service objects and calls the modules' own install and register functions, so that code behind
 * those interfaces can reach windows and engines it does not include. Program_Services_Install is
 * the entry point and calls the four smaller installers defined here. Control comes back later,
 * when another module calls a filled slot and the lambda forwards to a window, a manager or a free
 * function. The slots have to be filled before Application_Startup runs, since it tests two of
 * them and passes over an empty one.
 */
#include "app/modProgramServices.h"

#include "aitraffic/CAFCAD.h"
#include "aitraffic/CTrafficTools.h"
#include "aitraffic/frmAITrafficManager.h"
#include "aitraffic/modAIToolCommands.h"
#include "app/frmAboutFSX.h"
#include "app/modAITrafficPresentation.h"
#include "app/modStartup.h"
#include "archivewindow/CArchiveWindowServices.h"
#include "browser/frmAddon_History.h"
#include "browser/frmAddons_Import.h"
#include "browser/frmAddons_ImportOptions.h"
#include "browser/frmAddons_WorkWith.h"
#include "browser/frmMergeEntities.h"
#include "common/modFileSelect.h"
#include "browser/CAddonImportMgr.h"
#include "browser/CControlMgr_lvwDocItems.h"
#include "contentwindows/frmAircraft_Edit.h"
#include "contentwindows/frmAircraft_Variant_Add.h"
#include "contentwindows/PanelSoundImportService.h"
#include "contentwindows/frmPanelSound_Window.h"
#include "contentwindows/frmScenery_Edit.h"
#include "install/CAddonInstaller.h"
#include "install/frmFileSystem_SelectObject.h"
#include "install/modAddonFileInstall.h"
#include "install/modAddonImport.h"
#include "install/modAddonWindowOpeners.h"
#include "install/modItemFolderRename.h"
#include "installwizard/modInstallWizardForms.h"
#include "maintenance/CFSCFGFilesPresentationMgr.h"
#include "maintenance/CFSCFGManager.h"
#include "maintenance/frmFSCFGManager.h"
#include "mainwindow/CToolBarManager.h"
#include "mainwindow/CustomizeServices.h"
#include "mainwindow/frmControl.h"
#include "mainwindow/frmCustomize.h"
#include "mainwindow/frmDatabase_Optimize.h"
#include "mainwindow/modMainWindowServices.h"
#include "maintenance/CRepairTool.h"
#include "pictures/modDefaultPictures.h"
#include "pictures/modPictureServices.h"
#include "removal/CAddonRemover.h"
#include "removal/frmRemove_Wizard.h"
#include "plan/IPlanServices.h"
#include "plan/modPlanServices.h"
#include "simconfig/IContentManagerServices.h"
#include "simconfig/ISimConfigServices.h"
#include "ui/CStatusBarService.h"
#include "ui/frmColumns_Customize.h"
#include "ui/frmItem_Rename.h"
#include "ui/frmProcessResults.h"
#include "ui/frmSceneryParameters.h"
#include "ui/modFileWindows.h"
#include "ui/modFormsByName.h"
#include "ui/modOpenWindows.h"

#include <QMdiArea>
#include <QToolBar>

namespace {

// The main window's tool-bar manager, or nullptr before the main window exists.
CToolBarManager *mainToolBar()
{
    // Looked up afresh on each call and not kept, so a hook cannot hold on to a main window that
    // has since gone. A main window without a manager gives nullptr as well.
    frmControl *main = frmControl_Get();
    return main ? main->clsToolBarManager : nullptr;
}

} // namespace

// The hooks capture nothing and look for the main window when they are called, so they can be
// installed before it is made.
void Customize_MainWindowHooks_Install()
{
    // A reference to the shared object: assigning to a copy would lose the hooks on return.
    CustomizeServices &services = Customize_Services();
    services.toolbarReinitialize = [] {
        // mainToolBar() is not enough here, because Initialize also takes the main window's own
        // tool bar, image list and status bar.
        if (frmControl *main = frmControl_Get(); main && main->clsToolBarManager)
            main->clsToolBarManager->Initialize(main->ControlToolbar, main->imagelistToolbar, main->ControlStatusBar);
    };
    services.toolbarCustomizeButtons = [] {
        if (CToolBarManager *manager = mainToolBar())
            manager->CustomizeButtons();
    };
    services.toolbarResetAndBuildButtons = [] {
        if (CToolBarManager *manager = mainToolBar()) {
            // The reset comes first; the other way round it would act on the buttons just built.
            manager->ResetButtons();
            manager->BuildButtons();
        }
    };
    services.toolbarCaptionsSet = [](bool on) {
        CToolBarManager *manager = mainToolBar();
        if (!manager)
            return;
        // Turning off is passed on each time, turning on just when the captions are off, so a
        // second call with true changes nothing.
        if (!on)
            manager->TurnOffCaptions();
        else if (!manager->CaptionsOn())
            manager->TurnOnCaptions();
    };
    services.toolbarConfigure = [] {
        // The call goes to the main window, yet it is skipped while there is no manager.
        if (frmControl *main = frmControl_Get(); main && main->clsToolBarManager)
            main->Toolbar_Configure();
    };
    services.toolbarVisibleSet = [](bool visible) {
        if (frmControl *main = frmControl_Get())
            main->Toolbar_Visible_Set(visible);
    };
    // A picture is recognised by the brush style: a brush made from a pixmap has
    // Qt::TexturePattern. In that case the colour is dropped here and not stored.
    services.mainBackColorSet = [](const QColor &color) {
        frmControl *main = frmControl_Get();
        // A background picture covers the whole area: it stays, and the colour
        // shows once the picture is switched off.
        if (main && main->mdiArea && main->mdiArea->background().style() != Qt::TexturePattern)
            main->mdiArea->setBackground(color);
    };
}

// folder is both input and result. It is written after a confirmed choice, so a cancelled call
// leaves the caller's value as it was.
bool FoldersBrowse_Run(const QString &caption, QString &folder)
{
    QString title = caption;
    QString start = folder;
    // cancelled starts as true, so a picker that returns without setting it counts as cancelled.
    bool checkBox = false, cancelled = true;
    QString drive, chosen;
    QStringList files;
    FileSystem_SelectObject(title, start, QString(), QString(), false, QString(), false, QString(), false, QString(),
                            checkBox, drive, chosen, files, cancelled, true);
    // An empty choice counts as cancelled too, so a result of true comes with a folder that is not
    // empty.
    if (cancelled || chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

void PlanServices_Windows_Install()
{
    // The file list's "Change Target Folder..." picks with the program's folder picker.
    PlanServices_Get().Folder_Select = [](const QString &title, const QString &startFolder) {
        QString start = startFolder;
        bool cancelled = false;
        const QString folder = Folder_Select(title, start, QString(), QString(), cancelled);
        // A cancelled pick is reported as an empty string; the slot has no separate flag for it.
        return cancelled ? QString() : folder;
    };
    // Its "Rename..." asks with the program's rename window.
    PlanServices_Get().ItemRename_Dialog = [](const QString &text, const QString &caption, const QString &header,
                                              const std::function<bool(const QString &, QString &)> &validate,
                                              QString &accepted) {
        std::unique_ptr<frmItem_Rename> dialog(new frmItem_Rename);
        // The unique_ptr owns the dialog. If closing deleted it, the reads after the modal run
        // would touch freed memory and the pointer would delete it a second time.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        // The form's validator has a third string that the plan's validate does not know; this
        // adapter leaves it untouched. validate is captured by copy, so the form does not depend
        // on the caller's reference.
        dialog->InitializeForm(text, caption, header, [validate](QString &name, QString &message, QString &) {
            return validate(name, message);
        });
        dialog->Form_ShowModal();
        // The outcome and the name are read before Form_Unload. accepted is written even after a
        // cancel, so callers must go by the returned bool.
        const bool cancelled = dialog->mboolExitTypeCancel;
        accepted = dialog->sItemName;
        // Set before Form_Unload so that the unload already finds the flag.
        dialog->mboolPerformTrueUnload = true;
        dialog->Form_Unload();
        return !cancelled;
    };
}

void Program_Services_Install()
{
    OpenWindows_Install();
    InstallationPlan_Services_Install();
    PlanServices_Windows_Install();
    ProcessResults_Window_Install();
    frmColumns_Customize_Install();
    frmCustomize_Install();
    // Each call makes a new object and hands its ownership to the caller.
    Customize_Services().afcadCreate = [] { return std::make_unique<CAFCAD>(); };
    Customize_Services().trafficToolsCreate = [] { return std::make_unique<CTrafficTools>(); };
    MainWindow_Services().aiToolRun = [](const QString &operation) { return AITools_Run(operation); };
    PlanServices_Get().AITrafficTools_Initialize = [] { AITools_Initialize(); };
    // The install wizard's A.I. Traffic page lists the add-on's flight plans.
    AITrafficPresentation_Services_Install();
    Customize_MainWindowHooks_Install();
    FileWindows_Install();
    ArchiveWindows_Install();
    FileSystemPicker_WindowInstall();
    Pictures_Services_Install();
    MainWindow_Services().defaultPicturesReload = [] { DefaultPictures_Reload(); };
    // The slot passes a bool that the clearing does not use.
    MainWindow_Services().defaultPicturesClear = [](bool) { DefaultPictures_Clear(); };
    // Must be in place before Application_Startup: its first-run step saves the "pictures loaded"
    // setting even when this slot is empty, and later starts would then skip the loading.
    Startup_Services().defaultPicturesReload = [] { DefaultPictures_Reload(); };
    SceneryStatusBar_Writer_Install();
    SceneryParameters_Window_Install();
    frmDatabase_Optimize_Register();
    // No window is made at this point; the factory makes a new one each time it runs.
    Forms_Factory_Register(QStringLiteral("frmAboutFSX"), [] { return new frmAboutFSX; });
    frmAircraft_Edit_Register();
    frmAircraft_Variant_Add_Install();
    frmScenery_Edit_Register();
    frmAddons_WorkWith_Register();
    InstallWizard_Forms_Register();
    MainWindow_Services().addonsWorkWithOpen = [](qint32 status, qint32 addonType) {
        Window_AddonsWorkWith_Open(status, addonType);
    };
    frmAddon_History_Register();
    // The add-on browser's removal command runs the removal engine.
    AddonRemover_Factory_Install([] { return std::make_unique<CAddonRemover>(); });
    // The main window's remove command opens the removal wizard.
    RemovalWizard_Forms_Register();
    MainWindow_Services().addonHistoryOpen = [](qint32 status, qint32 addonType) {
        Window_AddonHistory_Open(status, addonType);
    };
    frmMergeEntities_Register();
    MainWindow_Services().foldersBrowse = [](const QString &caption, QString &folder) {
        return FoldersBrowse_Run(caption, folder);
    };
    // The aircraft, panel and sound repairs look for kept originals here.
    SimConfigServices_Get().OriginalsFolder_ForPath_Get = [](const QString &path) {
        return OriginalsFolder_ForPath_Get(path);
    };
    // After an aircraft, panel or sound folder was renamed, the add-ons'
    // variant data files follow.
    ContentManagerServices_Get().Install_AircraftVariants_InstallDataFile_Update_Begin =
        [](int kind, const QString &oldFile, const QString &newFile) {
            // A new installer for each rename, so no state passes from one to the next.
            CAddonInstaller installer;
            return installer.Install_AircraftVariants_InstallDataFile_Update_Begin(kind, oldFile, newFile);
        };
    frmPanelSound_Windows_Register();
    PanelSoundImporter_Install(PanelSound_Import_Addons);
    // The naming rules and the rename window of the aircraft, panel, sound
    // and scenery folder renames.
    ItemFolderRenamer_Install();
    ConfigurationManager_Services_Install();
    // The aircraft, panel and sound repairs search, ask and copy through the repair tool.
    RepairTool_Install();
    // The window is passed on because Application_Shutdown leaves it out when it rejects open
    // modal dialogs. The bool result is dropped.
    MainWindow_Services().exitRoutine = [](QWidget *mainWindow) { Application_Shutdown(mainWindow); };
    AddonImport_Services_Install();
}

void ConfigurationManager_Services_Install()
{
    frmFSCFGManager_Register();
    frmAITrafficManager_Register();
    // The options dialog and the task launcher ask the main window's services.
    MainWindow_Services().configurationManagerTitle = [] {
        // Asked for on each call and not stored, so a title that changes later is picked up.
        return CFSCFGFilesPresentationMgr::GetFSConfigurationManagerTitle();
    };
    // The aircraft manager reads and writes the default aircraft in the
    // primary configuration file's start-up flight.
    ContentManagerServices_Get().GetFSCFGFileDefaultFlight = [](QString &situation, QString &flightFile) {
        CFSCFGManager manager;
        return manager.GetFSCFGFileDefaultFlight(situation, flightFile);
    };
}

void AddonImport_Services_Install()
{
    AddonImportManager_Factory_Install([] { return std::make_unique<CAddonImportMgr>(); });
    AddonImport_GroupsRecorder_Install(Addon_Install_ImportGroups);
    frmAddons_Import_Register();
    frmAddons_ImportOptions_Register();
    AddonDocumentList_Factory_Install([] { return std::make_unique<CControlMgr_lvwDocItems>(); });
    // The options dialog gets the same class as the add-on presenter, but an instance of its own.
    Customize_Services().importOptionsCreate = [] { return std::make_unique<CAddonImportMgr>(); };
    MainWindow_Services().addonsImport = [] {
        CAddonImportMgr manager;
        // The manager is new on each call, so the options are loaded before the dialog uses them.
        manager.ImportOptions_Load();
        manager.Addons_Import_ShowDialog(false);
    };
    // Called as the last step of Application_Startup, after the start window, and skipped if the
    // main window has unloaded by then. This lambda does not test whether the import is switched
    // on.
    Startup_Services().importAtStartup = [] {
        CAddonImportMgr manager;
        manager.ImportOptions_Load();
        manager.Addons_ImportAtStartup();
    };
}
