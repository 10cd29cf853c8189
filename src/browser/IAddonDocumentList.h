#pragma once

#include <functional>
#include <memory>

class CAddonInstallationDetails;
class CAddonPresentationManager;
class CAddon_ItemGroup;
class CProgressBarEx;
class CZIP;
class ImageList;
class ListView;
class QLabel;
class QStatusBar;
class QWidget;

// The document list of an add-on (lvwDocumentItems of the Work With and
// removal-selection windows): what the add-on presenter needs of its
// manager. The presenter makes one per window (AddonDocumentList_Create) and
// owns it.
class IAddonDocumentList
{
public:
    virtual ~IAddonDocumentList() = default;

    // The host's controls, handed over once while the presenter sets up; the
    // list's events reach the manager from then on.
    virtual void Controls_Set(QWidget *frmHost, ListView *lvwDocumentItems, QLabel *picGraphic, QStatusBar *stsbarForm,
                              CProgressBarEx *progressBar) = 0;
    // The row images the presenter made on the host for the list (left empty).
    virtual void RowImages_Set(ImageList *images) = 0;
    // The archive the documents are opened from: the File Cabinet archive of
    // the selected add-on, or none for an installed one.
    virtual void CZIP_Set(const std::shared_ptr<CZIP> &zip) = 0;
    virtual std::shared_ptr<CZIP> CZIP_Get() const = 0;
    // The add-on whose documents are listed, the plan they are opened through
    // and the presenter that shows a selected picture.
    virtual void Addon_Set(const std::shared_ptr<CAddon_ItemGroup> &group,
                           const std::shared_ptr<CAddonInstallationDetails> &plan,
                           CAddonPresentationManager *presenter) = 0;
    // Re-initialises and refills the list.
    virtual void lvwDocumentItems_Rebuild() = 0;
};

// A new document list for a presenter: the installed factory's, else one
// that lists nothing.
std::unique_ptr<IAddonDocumentList> AddonDocumentList_Create();
using AddonDocumentListFactory = std::function<std::unique_ptr<IAddonDocumentList>()>;
// Installs the factory (an empty one restores the default); returns the one before.
AddonDocumentListFactory AddonDocumentList_Factory_Install(AddonDocumentListFactory factory);
