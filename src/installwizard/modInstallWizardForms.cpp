#include "installwizard/modInstallWizardForms.h"

#include "installwizard/frmInstall_Wizard.h"
#include "ui/modFormsByName.h"

void InstallWizard_Forms_Register()
{
    Forms_Factory_Register(QStringLiteral("frmInstall_Wizard"), [] { return new frmInstall_Wizard(MainWindow_Get()); });
    // The pages register here as they are built, each under its window name.
}
