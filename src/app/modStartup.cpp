#include "app/modStartup.h"

#include "app/frmSplashFSX.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "database/modAddonDatabase_Checks.h"
#include "database/modAddonDatabase_Optimize.h"
#include "database/modAddonDatabase_Schema.h"
#include "database/modAddonDatabase_Supplied.h"
#include "install/modInstallRecovery.h"
#include "maintenance/CFSCFGManager.h"
#include "mainwindow/frmControl.h"
#include "mainwindow/modMainWindowServices.h"
#include "platform/Drives.h"
#include "platform/ShellFolders.h"
#include "simconfig/CAircraftMgr.h"
#include "startup/modApp.h"
#include "startup/modExplorerVerb.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "startup/modSettingsLoadSave.h"
#include "startup/modSimLocation.h"
#include "startup/modWindowsVersion.h"
#include "ui/modImages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDateTime>

#include <cstdlib>
#include <functional>

namespace {

// Copies a configuration file of the simulator into the backups folder the
// first time only: the backup keeps the file as it was at the first start.
void configurationFile_Backup(const QString &folder, const QString &name)
{
    const QString backup = BackupsFolder + name;
    if (!File_Exists(backup) && File_Exists(folder + name))
        File_Copy(folder + name, backup);
}

void folder_Ensure(const QString &folder)
{
    if (!Folder_Exists(folder) && !Folder_Create(folder))
        throw TarvoError(75, QStringLiteral("Path/File access error: '%1'").arg(folder));
}

void programFolders_Create()
{
    for (const QString &folder :
         {Path_ProgramFolder_Get(), OriginalsFolder, AddonsFolder, BackupsFolder, CabinetFolder, ImagesFolder,
          Path_SettingsFolder_Get()})
        folder_Ensure(folder);
}

void startWindow_Open(frmControl *main)
{
    if (!CommandLineFileToInstall.isEmpty()) {
        ControlStatusBar_PanelText_Set(StartWindow_StatusText(1));
        main->mnuFile_InstallAnAddon_Click();
        return;
    }
    // By "Open With", 0 to 12.
    static void (frmControl::*const commands[])() = {
        &frmControl::mnuAddonWizard_Click,      &frmControl::mnuFile_InstallAnAddon_Click,
        &frmControl::mnuFile_RemoveAnAddon_Click, &frmControl::mnuWorkWithAllAddons_Click,
        &frmControl::mnuInstalledAddons_Click,  &frmControl::mnuFileCabinet_Click,
        &frmControl::mnuEditAircraft_Click,     &frmControl::mnuEditPanels_Click,
        &frmControl::mnuEditSounds_Click,       &frmControl::mnuScenery_Click,
        &frmControl::mnuAddonHistory_Click,     &frmControl::mnuFS9CFGManager_Click,
        &frmControl::mnuAITrafficManager_Click,
    };
    const int choice = OpenWith;
    if (choice < 0 || choice >= int(std::size(commands)))
        return;
    // The A.I. Traffic Manager belongs to simulator kind 4 only.
    if (choice == 12 && SimulatorKind != 4)
        return;
    ControlStatusBar_PanelText_Set(StartWindow_StatusText(choice));
    (main->*commands[choice])();
    if (choice == 0)
        ControlStatusBar_PanelText_Set(QStringLiteral("Welcome to ") + ProgramTitle_Get(0) +
                                       QStringLiteral("! Need some help? Just press the Help button or pull down "
                                                      "the Help menu."));
}

} // namespace

StartupServices &Startup_Services()
{
    static StartupServices services;
    return services;
}

QString StartWindow_StatusText(int openWith)
{
    static const char *const texts[] = {
        "Opening the Addon Wizard...",       "Opening Install An Addon...",
        "Opening Remove An Addon...",        "Opening Work With All Addons...",
        "Opening Work With Installed Addons...", "Opening File Cabinet...",
        "Opening Edit Aircraft...",          "Opening Edit Panels...",
        "Opening Edit Sounds...",            "Opening Edit Scenery...",
        "Opening Addon History...",
    };
    if (openWith >= 0 && openWith < int(std::size(texts)))
        return QString::fromLatin1(texts[openWith]);
    if (openWith == 11)
        return QStringLiteral("Opening ") + ConfigurationManager_Title_Get() + QStringLiteral("...");
    if (openWith == 12 && SimulatorKind == 4)
        return QStringLiteral("Opening A.I. Traffic Manager...");
    return QString();
}

bool ProgramFolder_Check()
{
    const QString folder = Path_ProgramFolder_Get();
    if (!folder.isEmpty() && !HostPath_FromProgramPath(folder).isEmpty())
        return true;
    const QString crlf = QStringLiteral("\r\n");
    const QString text =
        QStringLiteral("The program folder, '") + Path_ProgramFolder_HostGet() +
        QStringLiteral("', is not on any drive of the Wine prefix '") + WinePrefix_HostPath_Get() +
        QStringLiteral("'. ") + ProgramTitle_Get(0) +
        QStringLiteral(
            " keeps its database, logs and backups there and cannot work without it: it will now end.") +
        crlf + crlf +
        QStringLiteral(
            "Give the prefix a drive that holds this folder, or set TARVO_HOME to a folder on one of its "
            "drives.");
    LastMessageAnswer =
        MsgBox(text, vbOKOnly + vbCritical, ProgramTitle_Get(0) + QStringLiteral(" Program Folder Error"));
    return false;
}

bool Application_Startup()
{
    ProcedureGuard guard(nullptr, QStringLiteral("Sub Application_Startup"));
    frmControl *main = nullptr;
    // Set again only by an unload during this start (see after the splash).
    ProgramUnloading = false;

    // 1. Constants.
    guard.step([&] { SimulatorKind = 5; });
    guard.step([&] {
        CDetectWinVersion version;
        version.WindowsName();
        const int code = version.enumWindowsVersion();
        glngFormLeftOffset = 30;
        glngFormRightOffset = code >= 8 ? 175 : 60;
    });
    guard.step([&] { std::srand(unsigned(QDateTime::currentMSecsSinceEpoch())); });
    guard.step([&] {
        QuoteChar = QStringLiteral("\"");
        HelpFilePath = Path_ProgramFolder_Get() + QStringLiteral("TARVOPRO.CHM");
    });
    guard.step([&] { ErrorLog_Delete(); });
    // The settings are loaded before the main window is made: its load reads
    // the tool bar, colour and font settings.
    guard.step([&] { Registry_LoadSettings(); });
    guard.step([&] { main = new frmControl; });
    if (!main)
        return false;
    // Once the main window has unloaded (a request to end came while a question
    // of the start was open) the rest of the start is skipped.
    const auto step = [&](const std::function<void()> &body) {
        guard.step([&] {
            if (!ProgramUnloading)
                body();
        });
    };
    step([&] { Registry_ProgramOptionsCategory_Access(1, QString()); });

    // The program folders exist before the default aircraft filter file is written.
    step([&] {
        OriginalsFolder = Path_ProgramFolder_Get() + QStringLiteral("Originals\\");
        AddonsFolder = Path_ProgramFolder_Get() + QStringLiteral("Addons\\");
        BackupsFolder = Path_ProgramFolder_Get() + QStringLiteral("Backups\\");
        CabinetFolder = Path_ProgramFolder_Get() + QStringLiteral("Cabinet\\");
        ImagesFolder = Path_ProgramFolder_Get() + QStringLiteral("Images\\");
    });
    step([&] { programFolders_Create(); });

    // 2. The aircraft filter file.
    step([&] {
        CAircraftMgr aircraft;
        aircraft.Aircraft_Filter_ExclusionList_Get();
    });

    // 4. The simulator.
    bool located = false;
    step([&] {
        CurrentProcedureName = QStringLiteral("Application_Startup : ConfigureFlightSimulator");
        located = ConfigureFlightSimulator();
        CurrentProcedureName = QStringLiteral("Application_Startup : ConfigureFlightSimulator (END)");
    });
    if (!located) {
        ProgramUnloading = true;
        main->deleteLater();
        return false;
    }

    // 5. One-time backups of the simulator's configuration files.
    step([&] {
        if (SimulatorKind == 4 || SimulatorKind == 5) {
            configurationFile_Backup(SimulatorFolder, QStringLiteral("suneffect.cfg"));
            configurationFile_Backup(SimulatorFolder, QStringLiteral("terrain.cfg"));
        }
    });
    step([&] { configurationFile_Backup(SimulatorFolder, QStringLiteral("Devices.cfg")); });
    step([&] {
        // The simulator's primary configuration file, in the user's application data.
        if (SimulatorKind != 4) {
            const QString primary = CFSCFGManager().GetPrimaryFSCFGFilespec();
            configurationFile_Backup(Path_GetFolder(primary), Path_GetFileName(primary));
        }
    });
    step([&] {
        configurationFile_Backup(SimulatorKind == 4 ? SimulatorFolder : Path_SimulatorCommonDataFolder_Get(),
                                 QStringLiteral("Scenery.cfg"));
    });

    // 6. Temporary folders.
    step([&] {
        TempFolder = Path_ProgramFolder_Get() + QStringLiteral("Temp\\");
        TempFolder_GFO = TempFolder + QStringLiteral("GFO\\");
        TempFolder_IFO = TempFolder + QStringLiteral("IFO\\");
        TempFolder_INA = TempFolder + QStringLiteral("INA\\");
        TempFolder_RA = TempFolder + QStringLiteral("RA\\");
    });
    for (const QString *folder : {&TempFolder, &TempFolder_GFO, &TempFolder_IFO, &TempFolder_INA, &TempFolder_RA})
        step([&] { folder_Ensure(*folder); });

    // 7. The database path; the supplied empty database takes the place of a missing one.
    step([&] { DatabasePath = Path_ProgramFolder_Get() + QStringLiteral("Tarvopro.mdb"); });
    step([&] { Addon_Database_Supplied_Install(); });
    // A folder in the file's place is no database: it is reported as a missing
    // file, and nothing of the start touches it.
    step([&] {
        if (!Addon_Database_File_Exists())
            LastMessageAnswer =
                MsgBox(QStringLiteral("The addon database, '") + DatabasePath +
                           QStringLiteral("', could not be loaded. The file itself is missing or the database is "
                                          "corrupt. "),
                       vbOKOnly + vbCritical, ProgramTitle_Get(0) + QStringLiteral(" Database File Error"));
    });
    // The database has no password: its connect string carries no secret.
    step([&] { DatabaseConnect.clear(); });

    // 8. The main window and the database checks.
    step([&] { MDIForm_BackgroundPicture_Set(main); });
    step([&] { main->boolBackgroundPictureReady = true; });
    step([&] {
        if (MDIOpenMaximized)
            main->menuItem(QStringLiteral("mnuOpenMaximized"))->setChecked(true);
    });
    step([&] {
        if (ShowSplashScreen && CommandLineFileToInstall.isEmpty()) {
            auto *splash = new frmSplashFSX;
            splash->Form_ShowModal();
        }
    });
    // A termination request or the session's end while the splash was up has
    // already unloaded the main window and run the exit routine: the start ends here.
    if (ProgramUnloading)
        return true;
    step([&] {
        main->show();
        main->raise();
        main->activateWindow();
    });
    // A database the user keeps damaged, or one this user may not write, is
    // neither upgraded nor size-checked; the checks end the program themselves
    // when the user asks to quit.
    step([&] {
        Addon_Database_KeepUnchanged_Set(false);
        if (!Addon_Database_File_Exists() || !Addon_Database_Damage_Check() || !Addon_Database_Writable_Check())
            return;
        Addon_Database_Schema_Upgrade();
        LastResultFlag = Addon_Database_Size_Check();
    });
    // File operations of an installation or removal that did not end are
    // settled before anything else can touch their files. Settling writes to
    // the database: over one it must leave as it is they wait for a later start.
    step([&] {
        if (Addon_Database_File_Exists() && !Addon_Database_KeepUnchanged())
            InstallJournal_Recover();
    });
    step([&] {
        const QString section = RegSection_Startup();
        const QString value = RegValue_DefaultPicturesLoaded();
        if (Registry_GetBoolean(section, value, false))
            return;
        if (Startup_Services().defaultPicturesReload)
            Startup_Services().defaultPicturesReload();
        Registry_SaveSetting(section, value, QStringLiteral("True"));
    });
    // With the option off the entry is not touched, unless its program is gone.
    step([&] {
        if (Registry_GetBoolean(RegSection_FileRelated(), RegValue_WindowsExplorerContextMenu(), true))
            LastResultFlag = Registry_ExplorerContextMenu_Set(true);
        else
            ExplorerContextMenu_Stale_Remove();
    });
    step([&] { startWindow_Open(main); });
    step([&] { SmallScreen_Warning(); });

    // 9. The automatic import of new content.
    step([&] {
        if (Startup_Services().importAtStartup)
            Startup_Services().importAtStartup();
    });
    return true;
}

bool Application_Shutdown(QWidget *mainWindow)
{
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function Application_Shutdown"));
    guard.step([&] { Registry_SaveSettings(); });
    guard.step([&] { LastMessageAnswer = Addon_Database_OptimizeOnExit(mainWindow) ? 1 : 0; });
    guard.step([&] {
        ControlStatusBar_PanelText_Set(QStringLiteral("Clearing temporary files..."));
        MousePointer_Set(11);
    });
    guard.step([&] {
        if (!TempFolder.isEmpty())
            Folder_Contents_Delete(TempFolder, true);
    });
    guard.step([&] {
        MousePointer_Set(0);
        ControlStatusBar_PanelText_Set(QString());
    });
    // A message box still open (the request to end came while it asked) runs
    // its own event loop, which would keep the program running before the
    // main event loop starts: it is answered as Escape would answer it.
    guard.step([&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(window);
            if (dialog && dialog != mainWindow && dialog->isVisible() && dialog->windowModality() != Qt::NonModal)
                dialog->reject();
        }
    });
    return true;
}
