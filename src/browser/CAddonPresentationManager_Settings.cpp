// The list settings of the add-on windows: sort, columns, icons and view
// type of the add-on list and the file list, and the open bar, in the host's
// settings section.
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CFormSupport.h"
#include "ui/ListView.h"

namespace {

const QString AddonsListName = QStringLiteral("lvwAddons");
const QString ItemsListName = QStringLiteral("lvwAddonItems");
const QString FlipBarValue = QStringLiteral("Flip Bar");

// The value-name prefixes of the two lists: the import window's names begin
// with "Addons - " and "Addon Items - "; the file list's with "Files - ".
struct ListSettingPrefixes
{
    QString addons, items;
    explicit ListSettingPrefixes(qint32 host)
    {
        const bool import = host == AddonHost_Import;
        addons = import ? QStringLiteral("Addons - ") : QString();
        items = (import ? QStringLiteral("Addon Items - ") : QString()) + QStringLiteral("Files - ");
    }
};

} // namespace

void CAddonPresentationManager::Form_Settings_Load()
{
    const QString section = mCFormSupport ? mCFormSupport->sRegistrySection : QString();
    if (section.isEmpty())
        return;
    const ListSettingPrefixes prefixes(enumHostClient);
    m_lvwAddons->CListViewSupport.Settings_Load(section, prefixes.addons, AddonsListName,
                                                enumHostClient != AddonHost_Import);
    if (enumHostClient != AddonHost_History)
        m_lvwAddonItems->CListViewSupport.Settings_Load(section, prefixes.items, ItemsListName, true);
    m_flipBar->FlipBar_StartingState_Get(section, FlipBarValue);
}

void CAddonPresentationManager::Form_Settings_Save()
{
    const QString section = mCFormSupport ? mCFormSupport->sRegistrySection : QString();
    if (section.isEmpty())
        return;
    const ListSettingPrefixes prefixes(enumHostClient);
    // Columns the user dragged into another order are saved in that order.
    if (lvwAddons && lvwAddons->columnCount() > 0)
        m_lvwAddons->CListViewSupport.ColumnsStructure_SyncWithControl();
    m_lvwAddons->CListViewSupport.Settings_Save(section, prefixes.addons, AddonsListName);
    if (lvwAddonItems) {
        if (lvwAddonItems->columnCount() > 0)
            m_lvwAddonItems->CListViewSupport.ColumnsStructure_SyncWithControl();
        m_lvwAddonItems->CListViewSupport.Settings_Save(section, prefixes.items, ItemsListName);
    }
    m_flipBar->FlipBar_StartingState_Set(section, FlipBarValue);
}
