#pragma once

// The install wizard's windows are opened by name: the frame
// "frmInstall_Wizard" by the main window's install command, and each page
// (its step's page name, "frmInstall_ConfigureAircraft"...) by the frame,
// which shows a step whose page is not registered as not available. Every
// page class derives from CInstallWizardPage.
void InstallWizard_Forms_Register();
