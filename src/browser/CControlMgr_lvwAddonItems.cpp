#include "browser/CControlMgr_lvwAddonItems.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"

#include <QStatusBar>

CControlMgr_lvwAddonItems::CControlMgr_lvwAddonItems(QObject *parent)
    : QObject(parent), CAddon_ItemGroup(std::make_shared<::CAddon_ItemGroup>())
{
    CListViewSupport.sColumnHeadings_MainItemName = QStringLiteral("Name");
    CListViewSupport.Reporting().sTitle = QStringLiteral("Addon Items");
    ColumnHeadings_RigForWorkWithAddons();
}

CControlMgr_lvwAddonItems::~CControlMgr_lvwAddonItems() = default;

void CControlMgr_lvwAddonItems::lvwAddonItems(ListView *list)
{
    m_list = list;
    CListViewSupport.lvwHost_Set(list);
}

void CControlMgr_lvwAddonItems::columnSets_Set(const QStringList &all, const QStringList &defaults)
{
    CListViewSupport.colColumnHeadings_AllPossible = all;
    CListViewSupport.colColumnHeadings_Required = {QStringLiteral("Name"), QStringLiteral("Order")};
    CListViewSupport.colColumnHeadings_Default = defaults;
    CListViewSupport.colColumnHeadings_DataTypes.clear();
    for (const QString &heading : all)
        CListViewSupport.colColumnHeadings_DataTypes.add(heading == QLatin1String("Order") ? QStringLiteral("2")
                                                                                           : QStringLiteral("1"),
                                                         heading);
    CListViewSupport.colColumnHeadings_Current_Set(defaults);
}

void CControlMgr_lvwAddonItems::ColumnHeadings_RigForImportAddons()
{
    columnSets_Set({QStringLiteral("Name"), QStringLiteral("Folder"), QStringLiteral("Order")},
                   {QStringLiteral("Name"), QStringLiteral("Folder"), QStringLiteral("Order")});
}

void CControlMgr_lvwAddonItems::ColumnHeadings_RigForWorkWithAddons()
{
    columnSets_Set({QStringLiteral("Name"), QStringLiteral("Target Folder"), QStringLiteral("Order")},
                   {QStringLiteral("Name"), QStringLiteral("Target Folder"), QStringLiteral("Order")});
}

void CControlMgr_lvwAddonItems::lvwAddonItems_Rebuild(bool)
{
    if (!m_list)
        return;
    ListViewBusy busy(m_list);
    ListView_Initialize(m_list);
    ListView_Columns_Build(m_list, CListViewSupport.colColumnHeadings_Current(), QStringLiteral("Name"));
    lngSelectedItems_Total = 0;
    lngSelectedItemKey = 0;
    if (!CAddon_ItemGroup)
        return;
    const int order = m_list->columnFind(QStringLiteral("Order"));
    for (const auto &entry : CAddon_ItemGroup->colAddonItems) {
        ListItem *row = m_list->addItem(entry.item->sName, entry.key);
        if (order > 0)
            row->setCell(order - 1, QString::number(entry.item->lngKey));
    }
}

void CControlMgr_lvwAddonItems::Items_SelectAll()
{
    ListView_Items_SelectAll(m_list);
}
