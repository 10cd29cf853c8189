/*
 * Holds the program-wide options as global fields and moves them between memory and the registry.
 * The load fills the fields group by group, putting a default in place of a missing value, and
 * raises SettingsLoaded as its last act. The save runs the other way, and does so only while that
 * flag is set, so a load has to come first. It gathers its writes into one batch and reports how
 * that batch ended. The reset returns the fields to the zero state they have at program start,
 * which also blocks saving until the next load.
 */
#include "startup/modSettingsLoadSave.h"

#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"

#include "common/modRunners.h"
#include "common/modValues.h"

#include "platform/Registry.h"

// These initial values are plain zeros, not the defaults a user sees; those are given in
// Registry_LoadSettings. A new option needs a definition here, a read in the load, a write in the
// save under the same section and value name, and a line in Settings_Fields_Reset.
bool DeleteSourceFilesAfterInstallation = false;
bool StartFlightSimulatorAfterInstallation = false;
bool WarnAboutProgramFiles = false;
bool WarnAboutArchiveFiles = false;
bool ShowInstallationReport = false;
bool ConfirmReinstall = false;
bool ShowReinstallReport = false;
bool ConfirmFullExtraction = false;
qint32 MaxPictureWidth = 0;
bool ConfirmRemoval = false;
bool ShowRemovalReport = false;
bool ShowRunningFSWarnings = false;
bool AutoOptimize = false;
qint16 OptimizationFactor = 0;
qint16 OptimizationHistory = 0;
qint32 HighlightTextColor = 0;
qint32 MDIBackgroundColor = 0;
bool ActiveTooltips = false;
bool MDIOpenMaximized = false;
QString DisplayFontName;
bool UseRegisteredAppsDuringOpens = false;
bool ConfirmStart = false;
bool ShowSplashScreen = false;
bool PlaySplashSound = false;
qint16 OpenWith = 0;
bool ToolbarOn = false;
bool ToolbarCaptions = false;
bool SettingsLoaded = false;

namespace {

// Brings the factor into 0 to 3. A negative value goes to 1, the default of the load, and not to
// the nearest bound 0, which would mean no optimisation. So -2 gives 1, 0 stays 0 and 7 gives 3.
qint16 optimizationFactorCorrected(qint16 factor)
{
    if (factor < 0)
        return 1;
    if (factor > 3)
        return 3;
    return factor;
}

// Puts the group being loaded into the global CurrentProcedureName, so that it shows how far the
// load has come.
void progress(const char *group)
{
    CurrentProcedureName = QStringLiteral("Registry_LoadSettings : ") + QLatin1String(group);
}

} // namespace

void Registry_LoadSettings()
{
    // Saving is allowed again only once this load has run to its end.
    SettingsLoaded = false;
    const QString inst = RegSection_AddonInstallation();
    progress("Addon Installation");
    DeleteSourceFilesAfterInstallation = Registry_GetBoolean(inst, RegValue_DeleteSourceFilesAfterInstallation(), false);
    StartFlightSimulatorAfterInstallation =
        Registry_GetBoolean(inst, RegValue_StartFlightSimulatorAfterInstallation(), false);
    WarnAboutProgramFiles = Registry_GetBoolean(inst, RegValue_WarnAboutProgramFiles(), true);
    WarnAboutArchiveFiles = Registry_GetBoolean(inst, RegValue_WarnAboutArchiveFiles(), true);
    ShowInstallationReport = Registry_GetBoolean(inst, RegValue_ShowReport(), true);
    ConfirmReinstall = Registry_GetBoolean(inst, RegValue_ConfirmReinstall(), true);
    ShowReinstallReport = Registry_GetBoolean(inst, RegValue_ShowReinstallReport(), true);
    ConfirmFullExtraction = Registry_GetBoolean(inst, RegValue_ConfirmFullExtraction(), true);
    // The accessor fills the field through its argument instead of returning a value; the save has
    // a matching accessor.
    Registry_ThumbnailMaxWidth_Get(MaxPictureWidth);

    const QString removal = RegSection_AddonRemoval();
    progress("Addon Removal");
    ConfirmRemoval = Registry_GetBoolean(removal, RegValue_Confirm(), true);
    // The value name is the same as for the installation report above; only the section keeps the
    // two settings apart.
    ShowRemovalReport = Registry_GetBoolean(removal, RegValue_ShowReport(), true);
    ShowRunningFSWarnings = Registry_GetBoolean(removal, RegValue_ShowRunningFSWarnings(), true);

    const QString db = RegSection_Database();
    progress("Database");
    AutoOptimize = Registry_GetBoolean(db, RegValue_AutoOptimize(), true);
    // Corrected on reading as well as on saving, since the registry text can hold a number outside
    // 0 to 3.
    OptimizationFactor = optimizationFactorCorrected(Registry_GetInteger(db, RegValue_OptimizationFactor(), 1));
    // A negative counter starts again at 0, so a stored -5 is read as 0. The explicit type makes
    // both sides of the comparison qint16.
    OptimizationHistory = qMax<qint16>(0, Registry_GetInteger(db, RegValue_History(), 0));

    const QString display = RegSection_Display();
    progress("Display");
    // The default is 64 << 16, so it is saved as the decimal text 4194304 if the user changes
    // nothing.
    HighlightTextColor = Registry_GetLong(display, RegValue_HighlightTextColor(), Color_FromRgb(0, 0, 64));
    MDIBackgroundColor = Registry_GetLong(display, RegValue_MDIBackgroundColor(), Color_FromRgb(251, 239, 223));
    ActiveTooltips = Registry_GetBoolean(display, RegValue_ActiveTooltips(), true);
    MDIOpenMaximized = Registry_GetBoolean(display, RegValue_MDIOpenMaximized(), false);
    DisplayFontName = Registry_GetSetting(display, RegValue_Font(), DefaultFontName_Get());
    FontName_Validate(DisplayFontName, DefaultFontName_Get());

    progress("Files");
    // Only 1 switches this off. The save writes just 0 or 1, so if the accessor gave 2 here, the
    // field would be true and 0 would be stored next time.
    UseRegisteredAppsDuringOpens = Registry_FileOpenType_Get() != 1;

    progress("Flight Simulator");
    ConfirmStart = Registry_GetBoolean(RegSection_FlightSimulator(), RegValue_ConfirmStart(), true);

    const QString startup = RegSection_Startup();
    progress("Startup");
    ShowSplashScreen = Registry_GetBoolean(startup, RegValue_ShowSplashScreen(), true);
    PlaySplashSound = Registry_GetBoolean(startup, RegValue_PlaySplashSound(), true);
    OpenWith = Registry_GetInteger(startup, RegValue_OpenWith(), 0);

    const QString toolbar = RegSection_Toolbar();
    progress("Toolbar");
    ToolbarOn = Registry_GetBoolean(toolbar, RegValue_On(), true);
    ToolbarCaptions = Registry_GetBoolean(toolbar, RegValue_Captions(), true);

    CurrentProcedureName = QStringLiteral("Registry_LoadSettings (END)");
    SettingsLoaded = true;
}

void Registry_SaveSettings()
{
    if (!SettingsLoaded)
        return;
    // One rewrite of the settings file for the whole save; its failure is told.
    struct Batch {
        // True while the batch still has to be ended. It makes sure that Registry_Batch_End runs
        // once for the one Registry_Batch_Begin in the constructor.
        bool open = true;
        Batch() { Registry_Batch_Begin(); }
        // Covers leaving the function early, for instance through an exception: the batch is still
        // closed, but its result is dropped, because reporting belongs to end().
        ~Batch()
        {
            if (open)
                Registry_Batch_End();
        }
        void end()
        {
            // Cleared before the batch is ended, so that the destructor does not end it a second
            // time, even if the report below throws.
            open = false;
            Registry_SettingsWrite_Report(Registry_Batch_End());
        }
    } batch;
    const auto saveBool = [](const QString &section, const QString &value, bool flag) {
        Registry_SaveSetting(section, value, Boolean_ToText(flag));
    };
    const QString inst = RegSection_AddonInstallation();
    saveBool(inst, RegValue_DeleteSourceFilesAfterInstallation(), DeleteSourceFilesAfterInstallation);
    saveBool(inst, RegValue_StartFlightSimulatorAfterInstallation(), StartFlightSimulatorAfterInstallation);
    saveBool(inst, RegValue_WarnAboutProgramFiles(), WarnAboutProgramFiles);
    saveBool(inst, RegValue_WarnAboutArchiveFiles(), WarnAboutArchiveFiles);
    saveBool(inst, RegValue_ShowReport(), ShowInstallationReport);
    saveBool(inst, RegValue_ConfirmReinstall(), ConfirmReinstall);
    saveBool(inst, RegValue_ShowReinstallReport(), ShowReinstallReport);
    saveBool(inst, RegValue_ConfirmFullExtraction(), ConfirmFullExtraction);
    Registry_ThumbnailMaxWidth_Save(MaxPictureWidth);

    const QString removal = RegSection_AddonRemoval();
    saveBool(removal, RegValue_Confirm(), ConfirmRemoval);
    saveBool(removal, RegValue_ShowReport(), ShowRemovalReport);
    saveBool(removal, RegValue_ShowRunningFSWarnings(), ShowRunningFSWarnings);

    const QString db = RegSection_Database();
    saveBool(db, RegValue_AutoOptimize(), AutoOptimize);
    // Corrects the field itself and not just the text written, so the running program and the
    // registry agree afterwards: a field set to 5 becomes 3 in both.
    OptimizationFactor = optimizationFactorCorrected(OptimizationFactor);
    Registry_SaveSetting(db, RegValue_OptimizationFactor(), QString::number(OptimizationFactor));
    Registry_SaveSetting(db, RegValue_History(), QString::number(OptimizationHistory));

    const QString display = RegSection_Display();
    Registry_SaveSetting(display, RegValue_HighlightTextColor(), QString::number(HighlightTextColor));
    Registry_SaveSetting(display, RegValue_MDIBackgroundColor(), QString::number(MDIBackgroundColor));
    saveBool(display, RegValue_ActiveTooltips(), ActiveTooltips);
    saveBool(display, RegValue_MDIOpenMaximized(), MDIOpenMaximized);
    Registry_SaveSetting(display, RegValue_Font(), DisplayFontName);

    // The reverse of the test in the load: true is stored as 0 and false as 1.
    qint16 openType = UseRegisteredAppsDuringOpens ? 0 : 1;
    Registry_FileOpenType_Save(openType);

    saveBool(RegSection_FlightSimulator(), RegValue_ConfirmStart(), ConfirmStart);

    // Folder and version have no field here and the load does not read them. They are taken afresh
    // at each save, so the registry names the program copy that saved last.
    Registry_SaveSetting(RegSection_ProgramIdentity(), RegValue_Folder(), Path_ProgramFolder_Get());
    Registry_SaveSetting(RegSection_ProgramIdentity(), RegValue_Version(), ProgramVersion_Get());

    const QString startup = RegSection_Startup();
    saveBool(startup, RegValue_ShowSplashScreen(), ShowSplashScreen);
    saveBool(startup, RegValue_PlaySplashSound(), PlaySplashSound);
    Registry_SaveSetting(startup, RegValue_OpenWith(), QString::number(OpenWith));

    const QString toolbar = RegSection_Toolbar();
    saveBool(toolbar, RegValue_On(), ToolbarOn);
    saveBool(toolbar, RegValue_Captions(), ToolbarCaptions);
    // Has to stay the last step, after all writes. Without this call the destructor would still
    // end the batch, but a failed write would go unreported.
    batch.end();
}

// Gives zeros and not defaults: WarnAboutProgramFiles becomes false here, while a load from an
// empty registry makes it true. The registry is not touched.
void Settings_Fields_Reset()
{
    DeleteSourceFilesAfterInstallation = StartFlightSimulatorAfterInstallation = false;
    WarnAboutProgramFiles = WarnAboutArchiveFiles = ShowInstallationReport = false;
    ConfirmReinstall = ShowReinstallReport = ConfirmFullExtraction = false;
    MaxPictureWidth = 0;
    ConfirmRemoval = ShowRemovalReport = ShowRunningFSWarnings = false;
    AutoOptimize = false;
    OptimizationFactor = OptimizationHistory = 0;
    HighlightTextColor = MDIBackgroundColor = 0;
    ActiveTooltips = MDIOpenMaximized = false;
    DisplayFontName.clear();
    UseRegisteredAppsDuringOpens = ConfirmStart = false;
    ShowSplashScreen = PlaySplashSound = false;
    OpenWith = 0;
    ToolbarOn = ToolbarCaptions = false;
    // With the flag down, a save after the reset returns at once and the zeros above cannot reach
    // the registry.
    SettingsLoaded = false;
}
