// The aircraft commands that the window's keys, buttons, labels and the list
// reach: open the configuration files, fly, repair, hide or show, suppress
// error reports, work with or import the aircraft's add-ons. Each is the one
// entry point its callers use; until a command is built it says so in the
// status bar and changes nothing.
#include "contentwindows/CAircraftPresentationManager.h"

#include "ui/modStatusBar.h"

#include <QStatusBar>

void CAircraftPresentationManager::Command_NotAvailable(const QString &what)
{
    StatusBar_PanelText_Set(what + QStringLiteral(" is not available in this version."), stsbarForm,
                            QStringLiteral("Primary"));
}

void CAircraftPresentationManager::Aircraft_Configuration_OpenFile(qint32, bool)
{
    if (Form_InterfaceElementsFree())
        Command_NotAvailable(QStringLiteral("Opening configuration files"));
}

void CAircraftPresentationManager::Aircraft_FlyNow(const QStringList &, bool)
{
    Command_NotAvailable(QStringLiteral("Fly Now"));
}

void CAircraftPresentationManager::Aircraft_Repair(const QStringList &, bool, bool &boolRebuildList)
{
    boolRebuildList = false;
    Command_NotAvailable(QStringLiteral("Repair"));
}

void CAircraftPresentationManager::Aircraft_State_Set(const QStringList &, qint32 enumDesiredAddonState,
                                                      QString &sMessage, bool)
{
    sMessage = (enumDesiredAddonState == 2 ? QStringLiteral("Hiding aircraft") : QStringLiteral("Showing aircraft")) +
               QStringLiteral(" is not available in this version.");
}

void CAircraftPresentationManager::Aircraft_SuppressionStatus_Set(const QStringList &, bool, QString &sResultsMessage)
{
    sResultsMessage.clear();
    Command_NotAvailable(QStringLiteral("Suppressing aircraft configuration errors"));
}

void CAircraftPresentationManager::Panel_SuppressionStatus_Set(const QStringList &, bool, QString &sResultsMessage)
{
    sResultsMessage.clear();
    Command_NotAvailable(QStringLiteral("Suppressing panel configuration errors"));
}

void CAircraftPresentationManager::Sound_SuppressionStatus_Set(const QStringList &, bool, QString &sResultsMessage)
{
    sResultsMessage.clear();
    Command_NotAvailable(QStringLiteral("Suppressing sound configuration errors"));
}

void CAircraftPresentationManager::Aircraft_WorkWith(const QStringList &)
{
    Command_NotAvailable(QStringLiteral("Work With"));
}

void CAircraftPresentationManager::Aircraft_Import(const QStringList &, bool &boolRefreshNeeded)
{
    boolRefreshNeeded = false;
    Command_NotAvailable(QStringLiteral("Import"));
}
