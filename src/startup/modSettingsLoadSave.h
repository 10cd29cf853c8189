#pragma once

#include <QColor>
#include <QString>

// The program-wide options, loaded once at start-up and saved at exit and
// whenever the options dialog applies its changes. The rest of the program
// reads these fields instead of the registry. They hold zero values (False,
// 0, "") until Registry_LoadSettings runs.

extern bool DeleteSourceFilesAfterInstallation;
extern bool StartFlightSimulatorAfterInstallation;
extern bool WarnAboutProgramFiles;
extern bool WarnAboutArchiveFiles;
extern bool ShowInstallationReport;
extern bool ConfirmReinstall;
extern bool ShowReinstallReport;
extern bool ConfirmFullExtraction;
extern qint32 MaxPictureWidth;          // 0 no limit, else at least 64
extern bool ConfirmRemoval;
extern bool ShowRemovalReport;
extern bool ShowRunningFSWarnings;
extern bool AutoOptimize;
extern qint16 OptimizationFactor;       // 0 none .. 3 high
extern qint16 OptimizationHistory;      // the automatic optimisation's counter
extern qint32 HighlightTextColor;       // 0x00BBGGRR
extern qint32 MDIBackgroundColor;       // 0x00BBGGRR
extern bool ActiveTooltips;
extern bool MDIOpenMaximized;
extern QString DisplayFontName;
extern bool UseRegisteredAppsDuringOpens;
extern bool ConfirmStart;
extern bool ShowSplashScreen;
extern bool PlaySplashSound;
extern qint16 OpenWith;                 // start action, 0..12
extern bool ToolbarOn;
extern bool ToolbarCaptions;

// True once Registry_LoadSettings has completed. Registry_SaveSettings writes
// nothing before that, so a save after a failed or missing load cannot put
// zero values over the user's settings.
extern bool SettingsLoaded;

// Colour from its parts, as stored (0x00BBGGRR).
constexpr qint32 Color_FromRgb(int red, int green, int blue)
{
    return qint32((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}

// The colour of a stored value (0x00BBGGRR: &H400000 is RGB(0, 0, 64)), and back.
inline QColor Color_FromStored(qint32 value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
inline qint32 Color_ToStored(const QColor &color)
{
    return Color_FromRgb(color.red(), color.green(), color.blue());
}

// Fills every field above from the registry (defaults for what is missing).
void Registry_LoadSettings();
// Writes every field back, with the program folder and version.
void Registry_SaveSettings();

// Puts every field back to its zero value and clears SettingsLoaded (tests).
void Settings_Fields_Reset();
