#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;

// Application routines many windows share: starting the simulator, the
// standard confirmations, the small-screen warning, the column chooser, the
// add-on type words and a few small helpers.

// Starts the simulator (under Wine, with "/CFG:<name>.cfg" or another
// argument as one separate argument) unless it is running already. True when
// it was started. restartNeeded is reported and cleared when the simulator
// runs, cleared when it is started.
bool FlightSimulator_Start(bool &restartNeeded, bool confirm, const QString &argument = QString());

// Whether the simulator runs: a process of this user running the simulator's
// executable (SimulatorExeName). Tests install their own probe; nullptr
// restores the real one.
using SimulatorRunningProbe = std::function<bool()>;
void FlightSimulator_RunningProbe_Set(SimulatorRunningProbe probe);
bool FlightSimulator_IsRunning();

bool ConfirmAbort_Prompt();
int GroupAction_Confirm(); // 6 Yes, 7 No
// Asks before the address opens in the browser; says so when no browser
// could be started. True when the user said Yes.
bool WebNavigation_Confirm(const QString &address);
// A web address as a browser takes it: "https://" put before an address that
// names no scheme ("tarvo.example.org/"); one that does ("http://...",
// "mailto:...") is kept as it is. Blanks around it are dropped.
QString WebAddress_WithScheme(const QString &address);
void SmallScreen_Warning();
// The same for a given screen width in pixels (SmallScreen_Warning passes the
// primary screen's).
void SmallScreen_Warning_ForWidth(int screenWidthPixels);

// The column dialog installs a function here; it returns whether the user
// changed the columns (and then the new lists). Without one nothing changes.
using ColumnChooserFunction =
    std::function<bool(const QString &caption, bool showingCustomizeColumns, QStringList &allColumns,
                       QStringList &currentColumns, const QStringList &requiredColumns, QObject *statusBar)>;
void ColumnChooser_Install(ColumnChooserFunction function);
bool ColumnChooser_ShowModal(const QString &caption, bool showingCustomizeColumns, QStringList &allColumns,
                             QStringList &currentColumns, const QStringList &requiredColumns, QObject *statusBar);

// The lower-case word of an add-on type code ("" for codes without one).
QString AddonType_Name_Get(int typeCode);
// A whole number from a text; 0 when it is empty, not a number or out of range.
qint32 Text_ToLong(const QString &text);
void InstallLog_Delete();
void LongArray_Copy(const QList<qint32> &source, QList<qint32> &target);
// Hooks for one line of the installation and removal logs; they keep nothing.
void InstallLog_Write(const QString &line);
void RemovalLog_Write(const QString &line);
