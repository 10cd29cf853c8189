// The three lists of a wizard page: the add-on's files, its documents and
// the picture candidates of the selected group.
#include "installwizard/CInstallWizardSubFormManager.h"

#include "browser/CControlMgr_lvwAddonItems.h"
#include "browser/CControlMgr_lvwDocItems.h"
#include "installwizard/CInstallWizardPage.h"
#include "plan/CAddonInstallationDetails.h"
#include "ui/ListView.h"
#include "ui/modComboBoxFilters.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modStatusBar.h"

#include <QLabel>
#include <QPixmap>

namespace {

// The host kind of the picture candidates list.
constexpr qint32 AddonItemsHost_PictureChooser = 40;

// Page kinds with a picture sub-step: aircraft, panel, scenery, textures.
bool wizardPageKind_HasPictures(qint32 kind)
{
    return kind == 0 || kind == 1 || kind == 2 || kind == 5;
}

} // namespace

void CInstallWizardSubFormManager::AddonItems_BuildDisplay()
{
    ::CControlMgr_lvwAddonItems &list = *CControlMgr_lvwAddonItems;
    if (list.enumHostClient() == 0)
        list.enumHostClient(AddonItemsHost_WizardPage);
    list.CAddonInstallationDetails = CAddonInstallationDetails;
    if (CAddonInstallationDetails && CAddonInstallationDetails->CAddon_ItemGroup)
        list.CAddon_ItemGroup = CAddonInstallationDetails->CAddon_ItemGroup;
    // The host kind resets the category: it is given afterwards.
    list.enumAddonItemCategory = enumAddonItemCategory;
    list.tabstripAddonItems = tabstripAddonItems;
    list.lvwAddonItems_Rebuild(false);
    if (lvwAddonItems)
        ListView_Items_SelectNone(lvwAddonItems);
}

void CInstallWizardSubFormManager::DocumentItems_BuildDisplay()
{
    ::CControlMgr_lvwDocItems &documents = *CControlMgr_lvwDocItems;
    documents.CAddonInstallationDetails = CAddonInstallationDetails;
    if (CAddonInstallationDetails && CAddonInstallationDetails->CAddon_ItemGroup)
        documents.CAddon_ItemGroup = CAddonInstallationDetails->CAddon_ItemGroup;
    documents.lvwDocumentItems_Rebuild();
}

void CInstallWizardSubFormManager::AddonPictureItems_BuildDisplay()
{
    if (!frmHost || !wizardPageKind_HasPictures(enumAddonItemCategory))
        return;
    qint32 pictureType = 0;
    QString pictureFile;
    if (!frmHost->SelectedTabGroup_Picture_Get(pictureType, pictureFile))
        return;
    statusPrimary_Clear();
    if (pictureType != 0 && pictureType != 1) {
        // A picture from outside the add-on is shown again; the candidates stay.
        qint32 key = 0;
        frmHost->Form_SetPicture_DesignatePicture(imagePicture, pictureFile, key, pictureType, false);
        return;
    }
    if (imagePicture) {
        imagePicture->setPixmap(QPixmap());
        imagePicture->setEnabled(false);
    }
    ::CControlMgr_lvwAddonItems &pictures = *CControlMgr_lvwAddonPictureItems;
    pictures.enumPictureFilterDefault = ComboBox_ImageFilter_Sync(cboPictureFilter, 0, 0);
    pictures.enumHostClient(AddonItemsHost_PictureChooser);
    pictures.CAddonInstallationDetails = CAddonInstallationDetails;
    if (CAddonInstallationDetails && CAddonInstallationDetails->CAddon_ItemGroup)
        pictures.CAddon_ItemGroup = CAddonInstallationDetails->CAddon_ItemGroup;
    pictures.lvwAddonItems_Rebuild(false);
    // The group's own picture, preselected in the list, shows in the preview.
    if (imagePicture && !pictureFile.isEmpty() && lvwAddonPictureItems &&
        lvwAddonPictureItems->selectedCount() == 1 && Image_Picture_Set(pictureFile, imagePicture)) {
        imagePicture->show();
        imagePicture->setEnabled(true);
    }
    frmHost->Form_SetPicture_RigForm();
}
