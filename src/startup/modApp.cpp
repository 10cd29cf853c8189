/*
 * Gathers program-wide helpers: starting the simulator, asking the user for confirmation, opening
 * web addresses, warning about small screens and converting text to numbers. Two hooks, the
 * running probe and the column chooser, are kept here as functions that other modules supply, and
 * each has a defined answer while it is empty. Several of the prompts leave their answer in the
 * shared LastMessageAnswer, which FlightSimulator_Start and WebNavigation_Confirm then overwrite
 * with the result of the launch.
 */
#include "startup/modApp.h"

#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "platform/Process.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

SimulatorRunningProbe g_probe;
ColumnChooserFunction g_columnChooser;

// Finds the window by its object name, so renaming "frmControl" would break this. The result is
// nullptr while no such window exists.
QWidget *mainWindow()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        if (w->objectName() == QLatin1String("frmControl"))
            return w;
    return nullptr;
}

} // namespace

void FlightSimulator_RunningProbe_Set(SimulatorRunningProbe probe)
{
    g_probe = std::move(probe);
}

// An installed probe replaces the process search entirely; its answer is not checked against the
// process list.
bool FlightSimulator_IsRunning()
{
    if (g_probe)
        return g_probe();
    return !Processes_FindByExeName(SimulatorExeName).isEmpty();
}

// True only when a new process was started. A running simulator, a No, missing Wine and a failed
// launch all give False, so the caller cannot tell them apart by the result.
bool FlightSimulator_Start(bool &restartNeeded, bool confirm, const QString &argument)
{
    CurrentProcedureName = QStringLiteral("Public Function FlightSimulator_Start");
    if (FlightSimulator_IsRunning()) {
        if (restartNeeded) {
            LastMessageAnswer =
                MsgBox(QStringLiteral("The addon(s) you last installed or removed may not take effect until ") +
                           SimulatorName_Get(2) + QStringLiteral(" is restarted. "),
                       vbOKOnly + vbInformation, QStringLiteral("Please Restart ") + SimulatorName_Get(2));
            // Cleared once the message has been shown, so further attempts while the simulator
            // runs return without repeating it.
            restartNeeded = false;
        }
        // Raising another program's window is left to the desktop: the
        // simulator runs under Wine, outside this program's windows.
        return false;
    }

    // No running simulator is left to restart, so the flag is dropped even if the user then
    // answers No.
    restartNeeded = false;
    if (confirm) {
        LastMessageAnswer = MsgBox(QStringLiteral("Are you sure you want to start ") + SimulatorName_Get(1) +
                                       QStringLiteral(" now?"),
                                   vbYesNo + vbQuestion, QStringLiteral("Confirm Start"));
        if (LastMessageAnswer != vbYes)
            return false;
    }

    // Without Wine nothing can start: the user is told what is missing, not
    // that the simulator could not be started.
    QString wineMissing;
    if (!Wine_IsAvailable(&wineMissing)) {
        LastMessageAnswer = MsgBox(wineMissing, vbOKOnly + vbExclamation, QStringLiteral("Wine Not Found"));
        return false;
    }

    if (QWidget *w = mainWindow())
        w->showMinimized();

    // Joined without a separator, so SimulatorFolder has to end with one.
    const QString exe = SimulatorFolder + SimulatorExeName;
    bool started = false;
    Guard_Step(nullptr, [&] {
        // With an empty program name the path would be just the folder, so that case is caught
        // separately.
        if (SimulatorExeName.isEmpty() || !File_Exists(exe))
            Error_Raise(53, QStringLiteral("File not found: ") + exe);
        QStringList args;
        if (!argument.isEmpty())
            args.append(argument); // one argument, never quoted into a command line
        qint64 pid = 0;
        QString error;
        if (!WindowsProgram_StartDetached(exe, args, SimulatorFolder, &pid, &error))
            Error_Raise(53, error);
        // On success the process id replaces the answer of the earlier prompt, cut to int.
        LastMessageAnswer = int(pid);
        // Set as the last act of the step, so an error raised before it leaves the function's
        // answer at False.
        started = true;
    });
    return started;
}

bool ConfirmAbort_Prompt()
{
    // The second button, No, is the default, so pressing Enter by reflex does not abort.
    return MsgBox(QStringLiteral("Do you really want to abort?"), vbYesNo + vbQuestion + vbDefaultButton2,
                  QStringLiteral("Confirm Abort")) == vbYes;
}

// Returns a message box answer, not a bool: compare it with vbYes. With the confirmation setting
// off it answers vbYes without asking.
int GroupAction_Confirm()
{
    if (!Registry_GetBoolean(QStringLiteral("File Related"), QStringLiteral("Confirm Actions On Multiple Items"),
                             true))
        return vbYes;
    return MsgBox(QStringLiteral("You have selected several items. Would you like to process all of them?"),
                  vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Confirm Group Action"));
}

QString WebAddress_WithScheme(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return text;
    // The "://" is required, so a name followed by a port, as in "name:8080", is not mistaken for
    // a scheme. "mailto:" has no slashes and therefore needs its own test.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (scheme.match(text).hasMatch() || text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return text;
    return QStringLiteral("https://") + text;
}

bool WebNavigation_Confirm(const QString &address)
{
    if (MsgBox(QStringLiteral("Would you like to open your browser and go to ") + address + QStringLiteral(" now?"),
               vbYesNo + vbQuestion, QStringLiteral("Confirm Web Navigation")) != vbYes)
        return false;
    MousePointer_Set(11);
    // Url_Open gets a copy, so the failure message below shows the address exactly as it was
    // passed in.
    QString a = address;
    const bool opened = Url_Open(mainWindow(), a);
    LastMessageAnswer = opened ? 1 : 0;
    MousePointer_Set(0);
    // Without a browser nothing would show that the Yes was heard.
    if (!opened)
        MsgBox(QStringLiteral("No web browser could be started to go to ") + address +
                   QStringLiteral(".\r\n\r\nCheck that a web browser is installed and set as the desktop's default "
                                  "browser."),
               vbOKOnly + vbExclamation, QStringLiteral("Web Navigation"));
    // True reports that the user agreed, even when no browser opened; LastMessageAnswer holds 1 or
    // 0 for the opening itself.
    return true;
}

void SmallScreen_Warning()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen)
        SmallScreen_Warning_ForWidth(screen->geometry().width());
}

// Takes the width as a parameter, so the rule can be exercised without a real screen. A width of
// 799 warns, 800 does not.
void SmallScreen_Warning_ForWidth(int screenWidthPixels)
{
    if (!Registry_GetBoolean(QStringLiteral("Startup"), QStringLiteral("Check Screen Res"), true))
        return;
    if (screenWidthPixels >= 800)
        return;
    LastMessageAnswer = MsgBox(
        QStringLiteral("Your Windows screen resolution is less than optimal. Some of ") + ProgramTitle_Get(0) +
            QStringLiteral("'s screens will not display properly. Increasing your screen resolution to 800x600 or "
                           "better will solve this problem. Would you like more information?") +
            QStringLiteral("\r\n\r\nPress Yes to read more about the problem, or press No to continue."),
        vbYesNo + vbExclamation, QStringLiteral("Warning:  Small Screen Resolution"));
    if (LastMessageAnswer == vbYes)
        HelpTopic_Show(4000);
    // Saved whichever button was pressed, so the warning appears once. A wide enough screen
    // returns earlier and leaves the check switched on for a later, smaller one.
    Registry_SaveBoolean(QStringLiteral("Startup"), QStringLiteral("Check Screen Res"), false);
}

void ColumnChooser_Install(ColumnChooserFunction function)
{
    g_columnChooser = std::move(function);
}

bool ColumnChooser_ShowModal(const QString &caption, bool showingCustomizeColumns, QStringList &allColumns,
                             QStringList &currentColumns, const QStringList &requiredColumns, QObject *statusBar)
{
    if (!g_columnChooser)
        return false;
    // The chooser edits copies, so a cancelled dialog leaves both of the caller's lists as they
    // were, even if it had already changed its own.
    QStringList all = allColumns, current = currentColumns;
    if (!g_columnChooser(caption, showingCustomizeColumns, all, current, requiredColumns, statusBar))
        return false;
    allColumns = all;
    currentColumns = current;
    return true;
}

QString AddonType_Name_Get(int typeCode)
{
    // The codes have gaps: 3, 6 and 9, like other unlisted numbers, give an empty string, which
    // callers have to expect.
    switch (typeCode) {
    case 0:
        return QStringLiteral("aircraft");
    case 1:
        return QStringLiteral("panel");
    case 2:
        return QStringLiteral("scenery");
    case 4:
        return QStringLiteral("sound");
    case 5:
        return QStringLiteral("texture");
    case 7:
        return QStringLiteral("document");
    case 8:
        return QStringLiteral("mission");
    case 10:
        return QStringLiteral("A.I. traffic");
    case 11:
        return QStringLiteral("options");
    case 12:
        return QStringLiteral("movies");
    case 88:
        return QStringLiteral("other");
    case 99:
        return QStringLiteral("all");
    default:
        return QString();
    }
}

// Text that is no number as a whole gives 0, so "12abc" and "0" cannot be told apart. "1e3" gives
// 1000 by way of the floating-point branch.
qint32 Text_ToLong(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong whole = t.toLongLong(&ok);
    // Whole numbers are settled here without rounding; "3000000000" is beyond 32 bits and gives 0
    // rather than a wrapped value.
    if (ok)
        return (whole < INT32_MIN || whole > INT32_MAX) ? 0 : qint32(whole);
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    // Under the default rounding mode "2.5" gives 2 and "3.5" gives 4.
    const double rounded = std::nearbyint(value); // to the even neighbour, as a whole-number conversion does
    // The range is tested after rounding, because rounding can cross the limit: 2147483647.4 still
    // fits, while 2147483647.5 becomes 2147483648 and gives 0.
    if (rounded < double(INT32_MIN) || rounded > double(INT32_MAX))
        return 0;
    return qint32(rounded);
}

// A log that does not exist is no error; the outcome of the removal is not reported.
void InstallLog_Delete()
{
    const QString path = Path_InstallLog_Get();
    if (File_Exists(path))
        File_Remove(path);
}

void LongArray_Copy(const QList<qint32> &source, QList<qint32> &target)
{
    // Replaces whatever target held. Qt shares the data until one list is changed, so later edits
    // to either do not show in the other.
    target = source;
}

void InstallLog_Write(const QString &line)
{
    Q_UNUSED(line);
}

void RemovalLog_Write(const QString &line)
{
    Q_UNUSED(line);
}
