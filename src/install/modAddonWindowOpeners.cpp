/*
 * Opens the add-on list windows by form name, turns source type and rating numbers into display
 * text, and warns before a removal while the simulator runs. Both window functions go through one
 * helper, which creates the form, hands it its filter and then shows it, so the list knows its
 * subset before it appears.
 */
#include "install/modAddonWindowOpeners.h"

#include "common/modErrors.h"
#include "common/modMessages.h"
#include "common/modStatus.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CFormBase.h"
#include "ui/modFormsByName.h"
#include "ui/modRoutines_Control.h"

#include <QMetaObject>

namespace {

QWidget *addonListWindow_Open(const QString &formName, const QString &unavailable, qint32 status, qint32 addonType,
                              const QStringList &keys)
{
    CurrentProcedureName = QStringLiteral("Public Sub Window_Open");
    CFormBase *window = nullptr;
    // The result is assigned inside the guarded step, so a failed creation leaves window null and
    // ends in the status bar message.
    Guard_Step(nullptr, [&] { window = Forms_Create(formName); });
    if (!window) {
        ControlStatusBar_PanelText_Set(unavailable);
        return nullptr;
    }
    Guard_Step(nullptr, [&] {
        // The method is called by name, so no form class has to be included here; the name and the
        // three argument types must match the form's invokable method. The direct connection runs
        // it at once, before Form_Show.
        QMetaObject::invokeMethod(window, "Form_Subsetting_Set", Qt::DirectConnection, Q_ARG(qint32, status),
                                  Q_ARG(qint32, addonType), Q_ARG(QStringList, keys));
    });
    Guard_Step(nullptr, [&] { window->Form_Show(); });
    // Focus goes to the list, found by object name, so the keyboard works on it straight away.
    Guard_Step(nullptr, [&] { Control_SetFocus(window->findChild<QWidget *>(QStringLiteral("lvwAddons"))); });
    return window;
}

} // namespace

QString AddonSourceType_Text_Get(qint32 sourceType)
{
    switch (sourceType) {
    case 0: return QStringLiteral("Unknown");
    case 1: return QStringLiteral("Installed");
    case 2: return QStringLiteral("Imported");
    default: return QString();
    }
}

QString AddonRating_Text_Get(qint32 rating)
{
    return rating == 0 ? QStringLiteral("(unrated)") : QString::number(rating);
}

bool FlightSimulator_Window_Exists()
{
    return FlightSimulator_IsRunning();
}

// True means the removal may go on, which is also the answer when the simulator is not running or
// these warnings are turned off.
bool FSRunning_RemovalWarning_Show(bool boolInformOnly)
{
    if (!FlightSimulator_Window_Exists() || !ShowRunningFSWarnings)
        return true;
    const QString g = SimulatorName_Get(1);
    const QString breaks = QStringLiteral("\r\n\r\n");
    QString text = g + QStringLiteral(" is running.");
    if (!boolInformOnly)
        text += QStringLiteral("  Continue anyway?");
    text += breaks + QStringLiteral("The removal process is about to delete files that may be open by ") + g
            + QStringLiteral(". Close ") + g + QStringLiteral(" now to prevent any conflicts.");
    if (!boolInformOnly)
        text += QStringLiteral("  Do you want to continue?") + breaks
                + QStringLiteral("Select Yes to continue with the removal process, or select No to abort.");
    // The second button, No, is the default, so pressing Enter by reflex does not start deleting.
    const int style = boolInformOnly ? vbOKOnly + vbQuestion : vbYesNo + vbQuestion + vbDefaultButton2;
    // Comparing with No rather than Yes lets the OK of the inform-only box count as consent.
    return MsgBox(text, style, QStringLiteral("Removal Warning")) != vbNo;
}

QWidget *Window_AddonsWorkWith_Open(qint32 status, qint32 addonType, const QStringList &keys)
{
    return addonListWindow_Open(QStringLiteral("frmAddons_WorkWith"),
                                QStringLiteral("The addon list is not available in this version."), status, addonType,
                                keys);
}

QWidget *Window_AddonHistory_Open(qint32 status, qint32 addonType, const QStringList &keys)
{
    return addonListWindow_Open(QStringLiteral("frmAddon_History"),
                                QStringLiteral("The addon history is not available in this version."), status,
                                addonType, keys);
}
