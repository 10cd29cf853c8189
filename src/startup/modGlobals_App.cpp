/*
 * Defines the program-wide variables and answers requests for names, titles and paths. The
 * variables are plain globals whose folder values other code fills in, while the functions build
 * their answer at the call, so a changed SimulatorKind or SimulatorFolder shows at once. Paths
 * grow by appending: the program folder comes from the environment or the per-user data folder, is
 * turned into a program path and closed with a backslash, and the settings, report and log paths
 * add their own part to it. Fixed names come from small functions, some of which are built out of
 * others, so one changed literal can alter a file or folder name elsewhere.
 */
#include "startup/modGlobals_App.h"

#include "common/modMessages.h"
#include "platform/Drives.h"
#include "platform/ShellFolders.h"

#include <QDir>
#include <QStandardPaths>

// Program state. Simulator kind 5 is the only kind of this edition.
int SimulatorKind = 5;
// Empty until start-up code assigns them. The path functions below put their own text straight
// after such a value, so a folder stored here has to end with a backslash already.
QString SimulatorExeName;
QString SimulatorFolder;
QString SimObjectsFolder;
QString AirplanesFolder;
QString AddonSceneryFolder;
QString AdventureSoundsFolder;
QString EffectsFolder;
QString GaugesFolder;
QString FontsFolder;
QString ModulesFolder;
QString MissionsFolder;
QString FlightsFolder;
QString SceneryFolder;
QString SoundFolder;
QString TextureFolder;
QString OriginalsFolder;
QString AddonsFolder;
QString BackupsFolder;
QString CabinetFolder;
QString ImagesFolder;
QString TempFolder;
QString TempFolder_GFO;
QString TempFolder_IFO;
QString TempFolder_INA;
QString TempFolder_RA;
QString DatabasePath;
QString DatabaseConnect;
QString HelpFilePath;
QString QuoteChar = QStringLiteral("\"");
QWidget *SharedCommonDialog = nullptr;
int glngFormLeftOffset = 30;
int glngFormRightOffset = 175;
QString CommandLineFileToInstall;
int ProcessQueueInterval = 250;
QString CurrentProcedureName;
int ErrorReportAnswer = 0;
bool LastResultFlag = false;
int LastMessageAnswer = 0;
QString LastMessageText;
bool SimulatorRestartNeeded = false;
bool ProgramUnloading = false;
bool WindowsShuttingDown = false;
bool AbortRequested = false;

namespace {

// The application title and the build's product name.
const QString ApplicationTitle = QStringLiteral("Tarvo! Pro For Flight Simulator X");
// Has to stay non-empty: Registry_AppName_Get tests it before it hands out ApplicationTitle, the
// name under which the settings are found.
const QString ProductName = QStringLiteral("Tarvo! Pro");

// Closes a folder path so that a name can be appended directly: "C:\Sim" becomes "C:\Sim\", while
// "C:\Sim\" is returned unchanged. The parameter is a copy, so the caller's string is not touched.
QString WithBackslash(QString p)
{
    // An empty path stays empty, because a lone backslash would name the root of the current drive
    // instead of saying that no folder is known.
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('\\')))
        p += QLatin1Char('\\');
    return p;
}

} // namespace

// A TARVO_HOME that is set but empty counts as not set. The value is read anew at each call and
// gets no closing separator, unlike the answer of Path_ProgramFolder_Get.
QString Path_ProgramFolder_HostGet()
{
    const QString home = qEnvironmentVariable("TARVO_HOME");
    if (!home.isEmpty())
        return home;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// The remembered answer is tied to TARVO_HOME and WINEPREFIX alone. Qt derives the per-user data
// folder from the application and organisation names too, so these have to be set before the first
// call; a later change of them would not be noticed here.
QString Path_ProgramFolder_Get()
{
    // Remember the last answer: the conversion asks the file system, and
    // tokenising paths asks for the program folder many times.
    static QString lastHome, lastPrefix, lastResult;
    const QString home = qEnvironmentVariable("TARVO_HOME");
    const QString prefix = qEnvironmentVariable("WINEPREFIX");
    // On the first call the remembered strings are all empty and would equal two unset variables,
    // so the test of lastResult is what forces the first computation. It also means that an empty
    // result is worked out again next time.
    if (!lastResult.isEmpty() && home == lastHome && prefix == lastPrefix)
        return lastResult;
    QString result;
    // A drive letter marks a program path: "C:\Tarvo" has its colon at index 1 and is used as it
    // is, while "/data/tarvo" goes through the conversion. The size test keeps at(1) inside the
    // string.
    if (!home.isEmpty() && home.size() >= 2 && home.at(1) == QLatin1Char(':'))
        result = home; // given as a program path already
    else
        result = ProgramPath_FromHostPath(Path_ProgramFolder_HostGet());
    // The closing backslash is added before the result is remembered, so both return paths give
    // the same form and the getters below can append without checking.
    result = WithBackslash(result);
    lastHome = home;
    lastPrefix = prefix;
    lastResult = result;
    return result;
}

QString Path_SettingsFolder_Get() { return Path_ProgramFolder_Get() + QStringLiteral("Settings\\"); }
// The folder name is made from an interface word: "Report" plus "s\" gives "Reports\".
QString Path_ReportsFolder_Get() { return Path_ProgramFolder_Get() + UiText_Report() + QStringLiteral("s\\"); }
QString Path_ErrorLog_Get() { return Path_ProgramFolder_Get() + QStringLiteral("ERROR.LOG"); }
QString Path_InstallLog_Get() { return Path_ProgramFolder_Get() + QStringLiteral("INSTALL.LOG"); }
QString Path_ImportLog_Get() { return Path_ProgramFolder_Get() + QStringLiteral("IMPORT.LOG"); }
QString Path_DevTestLog_Get() { return Path_ProgramFolder_Get() + QStringLiteral("DEVTEST.LOG"); }
QString Path_FavoritesFile_Get() { return Path_SettingsFolder_Get() + QStringLiteral("FSO_FAV.FIL"); }
QString Path_RecentItemsFile_Get() { return Path_SettingsFolder_Get() + QStringLiteral("ISF_SEL.RIL"); }

// Follows SimulatorFolder at the time of the call. While that is still empty the result is the
// relative path "Weather\themes\", so ask only after the simulator has been located.
QString Path_WeatherThemesFolder_Get() { return SimulatorFolder + QStringLiteral("Weather\\themes\\"); }
QString Path_RewardsFolder_Get() { return SimulatorFolder + QStringLiteral("Rewards\\"); }
QString Path_SimulatorCommonDataFolder_Get()
{
    // The special folder's path may come with or without a closing backslash; WithBackslash makes
    // both forms join correctly.
    return WithBackslash(SpecialFolder_ProgramPath_Get(SpecialFolder_CommonAppData)) + QStringLiteral("Microsoft\\FSX\\");
}

QString ProgramTitle_Get(int variant)
{
    // Answered ahead of the test of the simulator kind, so the short name, and the storage folder
    // text built from it, are the same for all kinds.
    if (variant == 0)
        return ProductName;
    // Past this test the kind is 4 or 5, which is why case 1 can treat "not 5" as FS 2004.
    if (SimulatorKind != 4 && SimulatorKind != 5)
        return QString();
    switch (variant) {
    case 1:
        return SimulatorKind == 5 ? QStringLiteral("Tarvo! Pro For FS X") : QStringLiteral("Tarvo! Pro For FS 2004");
    case 2:
        return Registry_AppName_Get();
    default:
        return ProductName;
    }
}

// Picks the name by kind first and then by form. With kind 5, form 3 gives "FS X"; form 1 has no
// case of its own and gives "Flight Simulator", as an unknown number does.
QString SimulatorName_Get(int form)
{
    if (SimulatorKind == 5) {
        switch (form) {
        case 0: return QStringLiteral("FS");
        case 2: return QStringLiteral("Flight Simulator X");
        case 3: return QStringLiteral("FS X");
        default: return QStringLiteral("Flight Simulator");
        }
    }
    if (SimulatorKind == 4) {
        switch (form) {
        case 0: return QStringLiteral("FS");
        case 2: return QStringLiteral("Flight Simulator 2004");
        case 3: return QStringLiteral("FS 2004");
        default: return QStringLiteral("Flight Simulator");
        }
    }
    // Kind 2 ends here with an empty name, although SimulatorFullName_Get has a text for it.
    return QString();
}

QString SimulatorFullName_Get()
{
    // Knows kind 2 besides 4 and 5, so a non-empty full name does not mean that SimulatorName_Get
    // or ProgramTitle_Get has one as well.
    switch (SimulatorKind) {
    case 2: return QStringLiteral("Microsoft Flight Simulator 2002");
    case 4: return QStringLiteral("Microsoft Flight Simulator 2004 - A Century of Flight");
    case 5: return QStringLiteral("Microsoft Flight Simulator X");
    default: return QString();
    }
}

QString Registry_AppName_Get()
{
    // ProductName is only tested; the name returned is the longer ApplicationTitle. Changing that
    // title therefore changes where settings are looked up, and those saved under the old title
    // would not be found.
    if (!ProductName.isEmpty())
        return ApplicationTitle;
    // Nothing records that the warning was shown, so with an empty product name it would appear at
    // each call, including those made through ProgramTitle_Get(2).
    MsgBox(QStringLiteral("Project has no Product Name defined in Options. Registry functions will assume 'TEST APPLICATION'."),
           vbOKOnly, QStringLiteral("Registry Class Warning"));
    return QStringLiteral("TEST APPLICATION");
}

QString ProgramVersion_Get()
{
    // Each arg call fills the lowest marker still left, so the order of the calls sets the order
    // of the numbers: 1, 0 and 0 give "1.0.0".
    return QStringLiteral("%1.%2.%3").arg(ProgramVersion_Major).arg(ProgramVersion_Minor).arg(ProgramVersion_Revision);
}

// Only kind 4 gets Arial; other kinds, unknown ones included, get Tahoma.
QString DefaultFontName_Get() { return SimulatorKind == 4 ? QStringLiteral("Arial") : QStringLiteral("Tahoma"); }
QString MakerWebSite_Get() { return QStringLiteral("https://tarvo.example.org/"); }
QString SimulatorWebSite_Get() { return QStringLiteral("https://simulator.example.org/"); }
QString SupportEmailAddress_Get() { return QStringLiteral("support@tarvo.example.org"); }
QString PlaceholderText_Get() { return QStringLiteral("---"); }

// The dot belongs to the literal because FileExt_Tvb returns the bare extension; the result is
// "Aircraft.tvb".
QString FileName_AircraftCfgBackup() { return QStringLiteral("Aircraft.") + FileExt_Tvb(); }
QString FileName_PanelCfgBackup() { return QStringLiteral("Panel.") + FileExt_Tvb(); }
QString FileName_SoundCfgBackup() { return QStringLiteral("Sound.") + FileExt_Tvb(); }
QString UiText_StorageFolder_Get() { return QStringLiteral("*** ") + ProgramTitle_Get(0) + QStringLiteral("'s Storage Folder ***"); }

// Fixed names.
QString FileName_ProgramExe() { return QStringLiteral("Tarvopro.exe"); }
// Letter case differs between these names, and on a case-sensitive file system a changed letter
// names a different file.
QString FileName_Fs2000Exe() { return QStringLiteral("Fs2000.exe"); }
QString FileName_Fs2002Exe() { return QStringLiteral("Fs2002.exe"); }
QString FileName_Fs9Exe() { return QStringLiteral("fs9.exe"); }
QString FileName_FsxExe() { return QStringLiteral("fsx.exe"); }
// Table, field and index names have to match those in the database; changing one here renames
// nothing there.
QString DbTable_Addon_Master() { return QStringLiteral("Addon_Master"); }
QString DbTable_Addon_Details() { return QStringLiteral("Addon_Details"); }
QString DbTable_Addon_Details_Picture() { return QStringLiteral("Addon_Details_Picture"); }
QString DbTable_Addon_History() { return QStringLiteral("Addon_History"); }
QString DbField_Addon_Master_Key() { return QStringLiteral("Addon_Master_Key"); }
QString DbField_Addon_Details_Key() { return QStringLiteral("Addon_Details_Key"); }
QString DbField_AddonTypeCategory() { return QStringLiteral("AddonTypeCategory"); }
QString DbField_PrimaryAddonPicture() { return QStringLiteral("PrimaryAddonPicture"); }
QString DbField_AI_Flight_Plans() { return QStringLiteral("AI_Flight_Plans"); }
QString DbField_Airport_Facilities_Data() { return QStringLiteral("Airport_Facilities_Data"); }
QString DbField_Aircraft_Skins_And_Repaints() { return QStringLiteral("Aircraft_Skins_And_Repaints"); }
QString DbField_Movies() { return QStringLiteral("Movies"); }
QString DbField_Path() { return QStringLiteral("Path"); }
QString DbIndex_Preferred_Install_To() { return QStringLiteral("Preferred_Install_To"); }
QString DbIndex_Installed_To() { return QStringLiteral("Installed_To"); }
QString FileName_AircraftCfg() { return QStringLiteral("Aircraft.cfg"); }
QString FileName_SimCfg() { return QStringLiteral("Sim.cfg"); }
QString FileName_HiddenCfg() { return QStringLiteral("Hidden.cfg"); }
QString FileName_PanelCfg() { return QStringLiteral("Panel.cfg"); }
QString FileName_SoundCfg() { return QStringLiteral("Sound.cfg"); }
QString FileName_ModelCfg() { return QStringLiteral("Model.cfg"); }
QString FileName_SceneryDat() { return QStringLiteral("scenery.dat"); }
// Extensions are kept without their dot, so code that builds a file name has to supply it, from
// FileExt_Separator or its own literal.
QString FileExt_Tvb() { return QStringLiteral("tvb"); }
QString FileExt_Cfg() { return QStringLiteral("cfg"); }
QString FileExt_Ini() { return QStringLiteral("ini"); }
QString FileExt_Txt() { return QStringLiteral("txt"); }
QString FileExt_Htm() { return QStringLiteral("htm"); }
QString FileExt_Jpg() { return QStringLiteral("jpg"); }
QString FileExt_Flt() { return QStringLiteral("flt"); }
QString FileExt_Wtb() { return QStringLiteral("wtb"); }
QString FileExt_Zip() { return QStringLiteral("zip"); }
QString FileExt_Rar() { return QStringLiteral("rar"); }
QString FileExt_Separator() { return QStringLiteral("."); }
QString FileNameWord_Thumbnail() { return QStringLiteral("Thumbnail"); }
QString FileNameWord_Backup() { return QStringLiteral("Backup"); }
QString FileTypeName_WeatherTheme() { return QStringLiteral("Weather Theme"); }
QString FileTypeName_WeatherThemeBinary() { return QStringLiteral("Weather Theme Binary"); }
QString FolderName_SimObjects() { return QStringLiteral("SimObjects"); }
QString FolderName_Airplanes() { return QStringLiteral("Airplanes"); }
QString FolderName_Rotorcraft() { return QStringLiteral("Rotorcraft"); }
QString FolderName_Aircraft() { return QStringLiteral("Aircraft"); }
QString FolderName_Model() { return QStringLiteral("Model"); }
QString FolderName_Panel() { return QStringLiteral("Panel"); }
QString FolderName_Sound() { return QStringLiteral("Sound"); }
QString FolderName_SoundAI() { return QStringLiteral("SoundAI"); }
QString FolderName_Texture() { return QStringLiteral("texture"); }
QString FolderName_Scenery() { return QStringLiteral("scenery"); }
QString FolderName_Missions() { return QStringLiteral("Missions"); }
QString AddonTypeWord_Mission() { return QStringLiteral("mission"); }
QString AircraftDocName_Configuration() { return QStringLiteral("configuration"); }
QString AircraftDocName_Checklist() { return QStringLiteral("checklist"); }
QString AircraftDocName_ReferenceList() { return QStringLiteral("reference list"); }
// Given without brackets, as the section search in modIniEngine.cpp compares names after removing
// them. It ignores case but compares the whole name, so "fltsim" does not match a header
// "[fltsim.0]".
QString CfgSection_Fltsim() { return QStringLiteral("fltsim"); }
// The key search ignores case and takes blanks out of the key read from the file before comparing,
// so a key name containing a blank would not be found.
QString CfgKey_Title() { return QStringLiteral("title"); }
QString CfgKey_Description() { return QStringLiteral("description"); }
QString CfgKey_UiVariation() { return QStringLiteral("ui_variation"); }
QString CfgKey_UiType() { return QStringLiteral("ui_type"); }
QString CfgKey_UiTypeRole() { return QStringLiteral("ui_typerole"); }
QString CfgKey_UiManufacturer() { return QStringLiteral("ui_manufacturer"); }
QString CfgKey_UiCreatedBy() { return QStringLiteral("ui_createdby"); }
QString CfgKey_Category() { return QStringLiteral("Category"); }
QString CfgKey_Performance() { return QStringLiteral("performance"); }
QString CfgKey_AtcId() { return QStringLiteral("atc_id"); }
QString CfgKey_AtcAirline() { return QStringLiteral("atc_airline"); }
QString CfgKey_AtcFlightNumber() { return QStringLiteral("atc_flight_number"); }
// Keys of stored variant data: a changed spelling, other than in letter case, no longer matches
// entries already written.
QString VariantKey_Locator() { return QStringLiteral("tvlocator"); }
QString VariantKey_PanelFile() { return QStringLiteral("panelfile"); }
QString VariantKey_SoundFile() { return QStringLiteral("soundfile"); }
QString VariantKey_TexturePath() { return QStringLiteral("texturepath"); }
QString VariantKey_TextureAddonMasterKey() { return QStringLiteral("tv_texture_addon_master_key"); }
QString UiText_ClickHereToCancel() { return QStringLiteral("Click here to cancel."); }
QString UiText_Install() { return QStringLiteral("Install"); }
QString UiText_Overwrite() { return QStringLiteral("Overwrite"); }
QString UiText_DoNotInstall() { return QStringLiteral("Do not install"); }
QString UiText_NotSelected() { return QStringLiteral("*** Not Selected ***"); }
QString UiText_CopyToClipboard() { return QStringLiteral("Copy to Clipboard"); }
// Path_ReportsFolder_Get uses this word too, so translating or rewording it would also move the
// reports folder.
QString UiText_Report() { return QStringLiteral("Report"); }
QString UiText_Merge() { return QStringLiteral("Merge..."); }
QString UiText_ViewArchive() { return QStringLiteral("View Archive..."); }
QString UiText_ImportAddon() { return QStringLiteral("Import Addon"); }
QString UiText_StatusFilter() { return QStringLiteral("Status Filter"); }
QString UiText_PressHelpForMoreAssistance() { return QStringLiteral("Press Help for more assistance."); }
QString UiText_SearchForReplacements() { return QStringLiteral("Search for replacements for missing/corrupt addon components."); }
