#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class CAddons_ItemGroups;

// The import of content already on disk: what the add-on presenter of the
// import window needs of the import manager. The presenter makes one
// (AddonImportManager_Create) and owns it.
class IAddonImportManager
{
public:
    virtual ~IAddonImportManager() = default;

    // Reads the import options again from section "Import Addons".
    virtual void ImportOptions_Load() = 0;
    // Gathers the add-ons to import for every kind the options select into
    // its list; once the abort flag is set, every remaining kind is skipped.
    // The flag comes back set when the user aborted.
    virtual void Addons_Import_GatherAddons(bool &boolClientAbortedProcess) = 0;
    // The gathered add-ons (each an import candidate group).
    virtual std::shared_ptr<::CAddons_ItemGroups> CAddons_ItemGroups() const = 0;
    virtual void CAddons_ItemGroups_Set(const std::shared_ptr<::CAddons_ItemGroups> &groups) = 0;
    // Opens the import window without modality; with the flag the window
    // lists this manager's add-ons instead of gathering its own. False when
    // no import window was left open; the manager tells the user why.
    virtual bool Addons_Import_ShowDialog(bool boolSendCAddons_ItemGroupsTofrmAddons_Import)
    {
        Q_UNUSED(boolSendCAddons_ItemGroupsTofrmAddons_Import);
        return false;
    }
};

// A new import manager: the installed factory's, else one that gathers nothing.
std::unique_ptr<IAddonImportManager> AddonImportManager_Create();
using AddonImportManagerFactory = std::function<std::unique_ptr<IAddonImportManager>()>;
// Installs the factory (an empty one restores the default); returns the one before.
AddonImportManagerFactory AddonImportManager_Factory_Install(AddonImportManagerFactory factory);
