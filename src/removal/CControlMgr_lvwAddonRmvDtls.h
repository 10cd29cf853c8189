#pragma once

#include "ui/CListManagerFrame.h"

#include <QPointer>
#include <QString>

#include <memory>

class CAddonPresentationManager;
class CAddonRemover;
class CAddon_ItemGroup;
class CAddons_ItemGroups;
class ListView;

// The list of the removal summary: one row per add-on chosen in the
// selection step ("Addon Name", "Action", hidden "Order" with the add-on's
// key), the action read from the wizard's remover, a row icon by where the
// add-on is (File Cabinet or the simulator), and a popup menu with
// "A&uto-size Columns", "Customize Co&lumns..." (both only in report view)
// and "Sho&w Icons". It only shows; nothing is removed here.
class CControlMgr_lvwAddonRmvDtls : public CListManagerFrame
{
    Q_OBJECT
public:
    explicit CControlMgr_lvwAddonRmvDtls(QObject *parent = nullptr);
    ~CControlMgr_lvwAddonRmvDtls() override;

    QPointer<::CAddonPresentationManager> CAddonPresentationManager;
    std::shared_ptr<::CAddonRemover> CAddonRemover;

    // The list to manage (the list support gets it too).
    void lvwAddonRemovalDetails(ListView *list);
    ListView *lvwAddonRemovalDetails() const { return List(); }

    // The columns again, then the rows of the current selection and choices.
    void lvwAddonRemovalDetails_Rebuild();

    // What the removal will do with the add-on by the remover's method, as
    // the run names its targets ("" when the run would refuse it).
    static QString Action_Get(const CAddon_ItemGroup &group, const ::CAddonRemover *remover);

protected:
    bool Source_HasRecords() const override;
    void FillControlWithItems() override;
    void Selection_Report(const QStringList &) override {}
    QMenu *Menu_Build(frmContextMenus &menus, const QStringList &selected, int count) override;
    void MouseDown_End(int button) override;

private:
    std::shared_ptr<::CAddons_ItemGroups> mCAddons_ItemGroups;
};
