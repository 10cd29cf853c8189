// The detail area of the selected add-on.
#include "addonmodel/CAddon_ItemGroup.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "ui/modComboBoxFilters.h"

#include <QComboBox>

void CAddonPresentationManager::Addon_Selected()
{
    ::CControlMgr_lvwAddonItems &items = *m_lvwAddonItems;
    const std::shared_ptr<CAddon_ItemGroup> group = Addon_SelectedGroup_Get();
    items.CAddon_ItemGroup = group ? group : std::make_shared<CAddon_ItemGroup>();
    if (enumHostClient != AddonHost_Import) {
        Addon_Description_Retrieve();
        Addon_Authors_Retrieve();
        if (cboAddonRating) {
            const bool allowed = boolAllowChangesToAffectData;
            boolAllowChangesToAffectData = false;
            ComboBox_Rating_Select(cboAddonRating, group ? group->lngRating : 0);
            boolAllowChangesToAffectData = allowed;
        }
    }
    items.lvwAddonItems_Rebuild(false);
    items.Items_SelectAll();
}

void CAddonPresentationManager::Addon_Validate(bool, bool)
{
}
