#pragma once

#include <QString>

class QWidget;

// The program's fixed names (files, folders, extensions, database names,
// configuration-file keys, short interface words, layout numbers), the paths
// derived from the program folder, and the program-wide state.
// Other modules call these functions instead of writing the literals, so a
// name changes in one place.

// ---------------------------------------------------------------------------
// Program state. Folder values end with "\". The comment after each value
// names who sets it; names in [brackets] are other names by which parts of
// the program's design refer to the same value, listed so they can be found.
// ---------------------------------------------------------------------------

// Simulator kind: 2 FS2002, 4 FS2004, 5 FSX (always 5 in this edition). Set at start-up.
extern int SimulatorKind;              // [gintSimulatorKind]

// The simulator (set when the simulator folder is located and validated).
extern QString SimulatorExeName;       // [gsSimulatorExeName]
extern QString SimulatorFolder;        // [gsSimulatorFolder]
extern QString SimObjectsFolder;       // [AircraftRootFolder]
extern QString AirplanesFolder;
extern QString AddonSceneryFolder;
extern QString AdventureSoundsFolder;  // [AdventureSoundFolder]
extern QString EffectsFolder;
extern QString GaugesFolder;
extern QString FontsFolder;
extern QString ModulesFolder;
extern QString MissionsFolder;         // [SimMissionsFolder]
extern QString FlightsFolder;
extern QString SceneryFolder;          // [SimulatorSceneryFolder]
extern QString SoundFolder;            // [SimSoundFolder, SimulatorSoundFolder]
extern QString TextureFolder;          // [SimTextureFolder, SimulatorTextureFolder]

// The program's own folders under the program folder (set at start-up).
extern QString OriginalsFolder;
extern QString AddonsFolder;
extern QString BackupsFolder;
extern QString CabinetFolder;
extern QString ImagesFolder;
extern QString TempFolder;             // [ProgramTempFolder]
extern QString TempFolder_GFO;         // [TempFolder_General]
extern QString TempFolder_IFO;         // [PictureTempFolder, TempPictureFolder]
extern QString TempFolder_INA;         // [TempInstallFolder, TempFolder_CabinetStaging]
extern QString TempFolder_RA;

// The add-on database (set at start-up).
extern QString DatabasePath;           // [gsDatabasePath]
extern QString DatabaseConnect;        // [DatabaseConnectString]

extern QString HelpFilePath;           // program folder + "TARVOPRO.CHM"
extern QString QuoteChar;              // the double-quote character

// The main window's shared file/colour/font dialog host; may stay null.
extern QWidget *SharedCommonDialog;    // [gdlgCommonDialog]

// Layout margins in twips: left 30; right 175 on Windows Vista and later, else 60.
extern int glngFormLeftOffset;
extern int glngFormRightOffset;

// File to install named on the command line or handed over by a second start.
extern QString CommandLineFileToInstall;

// Tick of the windows' process queues, ms (250). [ProcessQueueDefaultInterval,
// glngProcessQueue_DefaultInterval]
extern int ProcessQueueInterval;

// Name or progress text of the running guarded procedure, shown by the error reporter.
extern QString CurrentProcedureName;   // [gsCurrentProcedure]

// The last answer of the error reporter (4 Retry).
extern int ErrorReportAnswer;

// Success flag of the last operation whose caller stores it.
extern bool LastResultFlag;            // [gboolLastResult]

// Answer code of the last message box whose caller stores it (6 Yes, 7 No,
// 1 OK, 2 Cancel). [LastMessageBoxResult, LastMessageBoxAnswer, gintMessageBoxAnswer]
extern int LastMessageAnswer;

// The last fixed failure sentence a message procedure stored for its caller.
extern QString LastMessageText;

// True when the simulator was running while content was last installed or
// removed; cleared when the simulator is started by the program.
extern bool SimulatorRestartNeeded;    // [gboolRestartReminder]

// True while windows are unloaded for good: from the main window's unload to
// the end of the program, and while all windows are closed at once. Dialogs
// that otherwise hide when closed then really close. [gboolProgramUnloading]
extern bool ProgramUnloading;

// Set when the desktop session ends or the program is told to terminate
// while it runs; the database optimisation at exit reads it. [gboolWindowsShuttingDown]
extern bool WindowsShuttingDown;

// Set by a click on the main status bar; a long operation that finds it set
// clears it and asks whether to abort. [gboolAbortRequested]
extern bool AbortRequested;

// ---------------------------------------------------------------------------
// Paths of the program's own files and folders
// ---------------------------------------------------------------------------

// The program folder as a program path ending in "\": the host folder named by
// the environment variable TARVO_HOME, else the per-user data folder
// (QStandardPaths::AppDataLocation). Not created here. [ProgramFolder]
QString Path_ProgramFolder_Get();
// The folder as the environment names it: TARVO_HOME as given, else the
// per-user data folder as a host path ("" when the system names none).
QString Path_ProgramFolder_HostGet();
QString Path_SettingsFolder_Get();     // program folder + "Settings\"
QString Path_ReportsFolder_Get();      // program folder + "Reports\"
QString Path_ErrorLog_Get();           // program folder + "ERROR.LOG"
QString Path_InstallLog_Get();         // program folder + "INSTALL.LOG"
QString Path_ImportLog_Get();          // program folder + "IMPORT.LOG"
QString Path_DevTestLog_Get();         // program folder + "DEVTEST.LOG"
QString Path_FavoritesFile_Get();      // settings folder + "FSO_FAV.FIL"
QString Path_RecentItemsFile_Get();    // settings folder + "ISF_SEL.RIL"

// Paths in the simulator's domain.
QString Path_WeatherThemesFolder_Get();        // SimulatorFolder + "Weather\themes\"
QString Path_RewardsFolder_Get();              // SimulatorFolder + "Rewards\"
QString Path_SimulatorCommonDataFolder_Get();  // common application data + "Microsoft\FSX\"

// ---------------------------------------------------------------------------
// Names and titles
// ---------------------------------------------------------------------------

// 0 "Tarvo! Pro"; 1 "Tarvo! Pro For FS X" (kind 5) / "Tarvo! Pro For FS 2004" (kind 4);
// 2 Registry_AppName_Get; other variants "Tarvo! Pro". For kinds other than
// 4 and 5 every variant but 0 gives "".
QString ProgramTitle_Get(int variant);
// Kind 5: 0 "FS", 2 "Flight Simulator X", 3 "FS X", other "Flight Simulator".
QString SimulatorName_Get(int form);
QString SimulatorFullName_Get();
// The application name under which the settings live.
QString Registry_AppName_Get();
// major.minor.revision
QString ProgramVersion_Get();
QString DefaultFontName_Get();
QString MakerWebSite_Get();
QString SimulatorWebSite_Get();
QString SupportEmailAddress_Get();
QString PlaceholderText_Get();

// Executable names.
QString FileName_ProgramExe();
QString FileName_Fs2000Exe();
QString FileName_Fs2002Exe();
QString FileName_Fs9Exe();
QString FileName_FsxExe();

// Database names.
QString DbTable_Addon_Master();
QString DbTable_Addon_Details();
QString DbTable_Addon_Details_Picture();
QString DbTable_Addon_History();
QString DbField_Addon_Master_Key();
QString DbField_Addon_Details_Key();
QString DbField_AddonTypeCategory();
QString DbField_PrimaryAddonPicture();
QString DbField_AI_Flight_Plans();
QString DbField_Airport_Facilities_Data();
QString DbField_Aircraft_Skins_And_Repaints();
QString DbField_Movies();
QString DbField_Path();
QString DbIndex_Preferred_Install_To();
QString DbIndex_Installed_To();

// File names, extensions and folder names of the simulator's content.
QString FileName_AircraftCfg();
QString FileName_SimCfg();
QString FileName_HiddenCfg();
QString FileName_PanelCfg();
QString FileName_SoundCfg();
QString FileName_ModelCfg();
QString FileName_SceneryDat();
QString FileName_AircraftCfgBackup();
QString FileName_PanelCfgBackup();
QString FileName_SoundCfgBackup();
QString FileExt_Tvb();
QString FileExt_Cfg();
QString FileExt_Ini();
QString FileExt_Txt();
QString FileExt_Htm();
QString FileExt_Jpg();
QString FileExt_Flt();
QString FileExt_Wtb();
QString FileExt_Zip();
QString FileExt_Rar();
QString FileExt_Separator();
QString FileNameWord_Thumbnail();
QString FileNameWord_Backup();
QString FileTypeName_WeatherTheme();
QString FileTypeName_WeatherThemeBinary();
QString FolderName_SimObjects();
QString FolderName_Airplanes();
QString FolderName_Rotorcraft();
QString FolderName_Aircraft();
QString FolderName_Model();
QString FolderName_Panel();
QString FolderName_Sound();
QString FolderName_SoundAI();
QString FolderName_Texture();
QString FolderName_Scenery();
QString FolderName_Missions();
QString AddonTypeWord_Mission();
QString AircraftDocName_Configuration();
QString AircraftDocName_Checklist();
QString AircraftDocName_ReferenceList();

// Key and section names of the simulator's configuration files and of the
// aircraft-variant data file.
QString CfgSection_Fltsim();
QString CfgKey_Title();
QString CfgKey_Description();
QString CfgKey_UiVariation();
QString CfgKey_UiType();
QString CfgKey_UiTypeRole();
QString CfgKey_UiManufacturer();
QString CfgKey_UiCreatedBy();
QString CfgKey_Category();
QString CfgKey_Performance();
QString CfgKey_AtcId();
QString CfgKey_AtcAirline();
QString CfgKey_AtcFlightNumber();
QString VariantKey_Locator();
QString VariantKey_PanelFile();
QString VariantKey_SoundFile();
QString VariantKey_TexturePath();
QString VariantKey_TextureAddonMasterKey();

// User-interface texts.
QString UiText_ClickHereToCancel();
QString UiText_Install();
QString UiText_Overwrite();
QString UiText_DoNotInstall();
QString UiText_NotSelected();
QString UiText_StorageFolder_Get();
QString UiText_CopyToClipboard();
QString UiText_Report();
QString UiText_Merge();
QString UiText_ViewArchive();
QString UiText_ImportAddon();
QString UiText_StatusFilter();
QString UiText_PressHelpForMoreAssistance();
QString UiText_SearchForReplacements();

// Numbers.
constexpr int KeyCode_F11 = 122;
constexpr int KeyCode_F12 = 123;
constexpr int Layout_Twips60 = 60;
constexpr int Layout_Twips240 = 240;
constexpr int Layout_Twips315 = 315;
constexpr int Layout_Twips450 = 450;

// The program's version numbers.
constexpr int ProgramVersion_Major = 1;
constexpr int ProgramVersion_Minor = 0;
constexpr int ProgramVersion_Revision = 0;
