/*
 * Connects window names with the code that constructs the wizard frame and its pages, so that
 * other code can open them by name without including their classes. Registration only hands over
 * small functions; a window comes into being when its function is called, and each call makes a
 * new one.
 */
#include "installwizard/modInstallWizardForms.h"

#include "installwizard/frmInstall_ConfigureAI.h"
#include "installwizard/frmInstall_ConfigureAircraft.h"
#include "installwizard/frmInstall_ConfigureMissions.h"
#include "installwizard/frmInstall_ConfigureOptions.h"
#include "installwizard/frmInstall_ConfigureOther.h"
#include "installwizard/frmInstall_ConfigurePanel.h"
#include "installwizard/frmInstall_ConfigureScenery.h"
#include "installwizard/frmInstall_ConfigureSound.h"
#include "installwizard/frmInstall_ConfigureTextures.h"
#include "installwizard/frmInstall_Summary.h"
#include "installwizard/frmInstall_Wizard.h"
#include "ui/modFormsByName.h"

// The page names must match the pageName values of the step table, since that is the name a step
// carries for its page. A new step therefore needs an entry in both places.
void InstallWizard_Forms_Register()
{
    // MainWindow_Get is called when the frame is created, not at registration, so the main window
    // need not exist yet when this line runs.
    Forms_Factory_Register(QStringLiteral("frmInstall_Wizard"), [] { return new frmInstall_Wizard(MainWindow_Get()); });
    // The pages register here as they are built, each under its window name;
    // the frame creates them as its own windows.
    Forms_Factory_Register(QStringLiteral("frmInstall_ConfigureOther"), [] { return new frmInstall_ConfigureOther; });
    Forms_Factory_Register(QStringLiteral("frmInstall_ConfigureOptions"),
                           [] { return new frmInstall_ConfigureOptions; });
    Forms_Factory_Register(QStringLiteral("frmInstall_Summary"), [] { return new frmInstall_Summary; });
    Forms_Factory_Register(QStringLiteral("frmInstall_ConfigureAircraft"),
                           [] { return new frmInstall_ConfigureAircraft; });
    Forms_Factory_Register(QStringLiteral("frmInstall_ConfigurePanel"), [] { return new frmInstall_ConfigurePanel; });
    Forms_Factory_Register(QStringLiteral("frmInstall_ConfigureSound"), [] { return new frmInstall_ConfigureSound; });
    Forms_Factory_Register(QStringLiteral("frmInstall_ConfigureMissions"),
                           [] { return new frmInstall_ConfigureMissions; });
    Forms_Factory_Register(QStringLiteral("frmInstall_ConfigureScenery"),
                           [] { return new frmInstall_ConfigureScenery; });
    Forms_Factory_Register(QStringLiteral("frmInstall_ConfigureTextures"),
                           [] { return new frmInstall_ConfigureTextures; });
    Forms_Factory_Register(QStringLiteral("frmInstall_ConfigureAI"), [] { return new frmInstall_ConfigureAI; });
}
