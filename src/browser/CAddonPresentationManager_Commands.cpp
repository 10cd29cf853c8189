// The commands on the selected add-ons.
#include "browser/CAddonPresentationManager.h"
#include "ui/modStatusBar.h"

namespace {

const QString CommandUnavailable = QStringLiteral("This command is not available in this version.");

} // namespace

bool CAddonPresentationManager::Addons_Remove(const ::CControlMgr_lvwAddons::SelectedRows &, qint32, const QString &,
                                              bool, bool)
{
    StatusBar_PanelText_Set(CommandUnavailable, stsbarForm, QStringLiteral("Primary"));
    return false;
}

bool CAddonPresentationManager::Addons_Reinstall()
{
    StatusBar_PanelText_Set(CommandUnavailable, stsbarForm, QStringLiteral("Primary"));
    return false;
}

void CAddonPresentationManager::Addon_Import_Items_Remove(const QStringList &, qint32)
{
    StatusBar_PanelText_Set(CommandUnavailable, stsbarForm, QStringLiteral("Primary"));
}

bool CAddonPresentationManager::Addon_Rename(const QString &)
{
    StatusBar_PanelText_Set(CommandUnavailable, stsbarForm, QStringLiteral("Primary"));
    return false;
}

void CAddonPresentationManager::Addon_Merge()
{
    StatusBar_PanelText_Set(CommandUnavailable, stsbarForm, QStringLiteral("Primary"));
}
