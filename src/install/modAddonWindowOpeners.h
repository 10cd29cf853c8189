#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QWidget;

// The texts the add-on lists show for an add-on's source type and rating,
// and the openers of the add-on list windows. The windows themselves belong
// to the add-on browser: the openers create them by name ("frmAddons_WorkWith",
// "frmAddon_History"), so every call opens a new window.

// 0 "Unknown", 1 "Installed", 2 "Imported", any other value "".
QString AddonSourceType_Text_Get(qint32 sourceType);
// 0 "(unrated)", else the rating as decimal text.
QString AddonRating_Text_Get(qint32 rating);

// True while the simulator runs (the program's process probe): the test the
// reinstallation, removal, import and folder renames make before they touch
// the simulator's files.
bool FlightSimulator_Window_Exists();

// Told before a removal while the simulator runs and the "Show Running FS
// Warnings" setting is on: with boolInformOnly an OK box, otherwise Yes/No
// with No the default. False only when the user answers No.
bool FSRunning_RemovalWarning_Show(bool boolInformOnly);

// Opens a new Work With window for the status (1 installed, 2 File Cabinet,
// 20 all) and add-on type (1 to 14), limited to the add-ons whose master keys
// are listed when the list holds any, and puts the focus on its add-on list.
// Without a registered window the status bar says that the list is not
// available. Returns the window (nullptr when none was made).
QWidget *Window_AddonsWorkWith_Open(qint32 status, qint32 addonType, const QStringList &keys = {});
// The same with the history window.
QWidget *Window_AddonHistory_Open(qint32 status, qint32 addonType, const QStringList &keys = {});
