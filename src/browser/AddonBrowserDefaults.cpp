// The default document list, import manager and remover of the add-on
// presenter, and the factories that replace them.
#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/IAddonDocumentList.h"
#include "browser/IAddonImportManager.h"
#include "browser/IAddonRemover.h"
#include "common/modStatus.h"

namespace {

// Lists nothing: a window without a document list manager.
class AddonDocumentList_None : public IAddonDocumentList
{
public:
    // Does nothing with the widgets it is handed, so whatever the window puts into them stays as
    // it is.
    void Controls_Set(QWidget *, ListView *, QLabel *, QStatusBar *, CProgressBarEx *) override {}
    void RowImages_Set(ImageList *) override {}
    // The archive is the one thing this class remembers: CZIP_Get returns the same shared pointer,
    // or null until one has been set.
    void CZIP_Set(const std::shared_ptr<CZIP> &zip) override { m_zip = zip; }
    std::shared_ptr<CZIP> CZIP_Get() const override { return m_zip; }
    void Addon_Set(const std::shared_ptr<CAddon_ItemGroup> &, const std::shared_ptr<CAddonInstallationDetails> &,
                   CAddonPresentationManager *) override
    {
    }
    void lvwDocumentItems_Rebuild() override {}

private:
    std::shared_ptr<CZIP> m_zip;
};

// Gathers nothing.
class AddonImportManager_None : public IAddonImportManager
{
public:
    void ImportOptions_Load() override {}
    // Swaps in a fresh empty list and leaves the abort flag as the caller set it, so a caller that
    // passed false sees a finished gathering with no groups. Holders of the earlier pointer keep
    // the earlier list.
    void Addons_Import_GatherAddons(bool &) override { m_groups = std::make_shared<::CAddons_ItemGroups>(); }
    std::shared_ptr<::CAddons_ItemGroups> CAddons_ItemGroups() const override { return m_groups; }
    void CAddons_ItemGroups_Set(const std::shared_ptr<::CAddons_ItemGroups> &groups) override { m_groups = groups; }
    bool Addons_Import_ShowDialog(bool) override
    {
        ControlStatusBar_PanelText_Set(QStringLiteral("Importing addons is not available in this version."));
        return false;
    }

private:
    // Made together with the object, so CAddons_ItemGroups has an empty list to return even before
    // a gathering.
    std::shared_ptr<::CAddons_ItemGroups> m_groups = std::make_shared<::CAddons_ItemGroups>();
};

// Removes nothing: a program without the removal engine.
class AddonRemover_None : public IAddonRemover
{
public:
    bool Remove_Begin() override
    {
        ControlStatusBar_PanelText_Set(QStringLiteral("Removing addons is not available in this version."));
        return false;
    }
};

// The slot is a function-local static, built on the first call, so a factory can be installed even
// while other files' statics are still being initialised. It starts out empty, which
// AddonRemover_Create tests for.
AddonRemoverFactory &removerFactory()
{
    static AddonRemoverFactory factory;
    return factory;
}

AddonDocumentListFactory &documentListFactory()
{
    static AddonDocumentListFactory factory;
    return factory;
}

AddonImportManagerFactory &importManagerFactory()
{
    static AddonImportManagerFactory factory;
    return factory;
}

} // namespace

// Falls back in two cases: no factory is installed, or the installed one returns null. The caller
// therefore gets an object either way and owns it.
std::unique_ptr<IAddonDocumentList> AddonDocumentList_Create()
{
    if (documentListFactory())
        if (auto list = documentListFactory()())
            return list;
    return std::make_unique<AddonDocumentList_None>();
}

// Returns the factory that was in place, so a caller can put it back later with a second call.
// Lists created earlier are not affected.
AddonDocumentListFactory AddonDocumentList_Factory_Install(AddonDocumentListFactory factory)
{
    return std::exchange(documentListFactory(), std::move(factory));
}

// Same two-step fallback as AddonDocumentList_Create; the factory runs again on each call.
std::unique_ptr<IAddonImportManager> AddonImportManager_Create()
{
    if (importManagerFactory())
        if (auto manager = importManagerFactory()())
            return manager;
    return std::make_unique<AddonImportManager_None>();
}

AddonImportManagerFactory AddonImportManager_Factory_Install(AddonImportManagerFactory factory)
{
    return std::exchange(importManagerFactory(), std::move(factory));
}

std::unique_ptr<IAddonRemover> AddonRemover_Create()
{
    if (removerFactory())
        if (auto remover = removerFactory()())
            return remover;
    return std::make_unique<AddonRemover_None>();
}

// An empty factory brings AddonRemover_None back into use.
AddonRemoverFactory AddonRemover_Factory_Install(AddonRemoverFactory factory)
{
    return std::exchange(removerFactory(), std::move(factory));
}
