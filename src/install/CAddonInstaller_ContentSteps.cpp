// The content steps of an installation: configuration files, scenery files,
// aircraft variants, the File Cabinet archive, the scenery library, the
// add-on picture and the source. Until each is built its file is installed
// like any other and its chain step does nothing.
#include "install/CAddonInstaller.h"

#include "addonmodel/CAddon_Item.h"
#include "startup/modGlobals_App.h"

void CAddonInstaller::InstallSceneryFile()
{
    CurrentProcedureName = QStringLiteral("Private Sub InstallSceneryFile");
    bool copy = true, record = true, quiet = false;
    InstallFileFrontEnd(*mCAddon_ItemCurrent, copy, record, quiet);
}

void CAddonInstaller::InstallAircraftConfigurationFile()
{
    CurrentProcedureName = QStringLiteral("Private Sub InstallAircraftConfigurationFile");
    bool copy = true, record = true, quiet = false;
    InstallFileFrontEnd(*mCAddon_ItemCurrent, copy, record, quiet);
}

void CAddonInstaller::InstallPanelConfigurationFile()
{
    CurrentProcedureName = QStringLiteral("Private Sub InstallPanelConfigurationFile");
    bool copy = true, record = true, quiet = false;
    InstallFileFrontEnd(*mCAddon_ItemCurrent, copy, record, quiet);
}

void CAddonInstaller::InstallSoundConfigurationFile()
{
    CurrentProcedureName = QStringLiteral("Private Sub InstallSoundConfigurationFile");
    bool copy = true, record = true, quiet = false;
    InstallFileFrontEnd(*mCAddon_ItemCurrent, copy, record, quiet);
}

void CAddonInstaller::AircraftVariants_Install()
{
    CurrentProcedureName = QStringLiteral("Private Sub AircraftVariants_Install");
}

void CAddonInstaller::Install_AddToCabinetZip()
{
    CurrentProcedureName = QStringLiteral("Private Sub Install_AddToCabinetZip");
}

void CAddonInstaller::SceneryLibrary_Update()
{
    CurrentProcedureName = QStringLiteral("Private Sub SceneryLibrary_Update");
}

void CAddonInstaller::AddonPicture_Set()
{
    CurrentProcedureName = QStringLiteral("Private Sub AddonPicture_Set");
}

void CAddonInstaller::SourceZipFile_Archive()
{
    CurrentProcedureName = QStringLiteral("Private Sub SourceZipFile_Archive");
}

void CAddonInstaller::SourceFiles_Delete()
{
    CurrentProcedureName = QStringLiteral("Private Sub SourceFiles_Delete");
}
