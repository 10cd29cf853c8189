/*
 * Fills a tree with one root node for each distinct name among the repair items marked for
 * processing, and turns a node click into a rebuild of the candidate list. The node's key is the
 * link: it holds the item's name, which the click handler searches for in CRepairItemGroup to get
 * lngSelectedItemKey. A tree must be bound and CRepairPresentationManager set before filling or
 * clicking has an effect.
 */
#include "maintenance/CControlMgr_tvwRepairItems.h"

#include "common/HourglassScope.h"
#include "common/modErrors.h"
#include "maintenance/CControlMgr_lvwRepairItems.h"
#include "maintenance/CRepairPresentationManager.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/ImageList.h"
#include "ui/modRoutines_Control.h"

#include <QStyle>
#include <QTreeWidget>

namespace {

const char *const RepairTree_TagProperty = "Tag";

} // namespace

CControlMgr_tvwRepairItems::CControlMgr_tvwRepairItems(QObject *parent) : QObject(parent) {}

CControlMgr_tvwRepairItems::~CControlMgr_tvwRepairItems() = default;

void CControlMgr_tvwRepairItems::tvwRepairItems_Set(QTreeWidget *tree)
{
    // Without this a tree bound earlier would go on sending its clicks here, and binding the same
    // tree twice would run the handler twice per signal.
    if (m_tree)
        disconnect(m_tree, nullptr, this, nullptr);
    m_tree = tree;
    if (!tree)
        return;
    connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { tvwRepairItems_NodeClick(node); });
    // The keyboard moves the selection too.
    connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        // The node is null when no node is current any more. The flag keeps moves of the current
        // node from acting while the presenter has changes switched off.
        if (node && CRepairPresentationManager && CRepairPresentationManager->boolAllowChangesToAffectData)
            tvwRepairItems_NodeClick(node);
    });
}

QTreeWidget *CControlMgr_tvwRepairItems::tvwRepairItems() const
{
    return m_tree;
}

QString CControlMgr_tvwRepairItems::Tag() const
{
    return m_tree ? m_tree->property(RepairTree_TagProperty).toString() : QString();
}

void CControlMgr_tvwRepairItems::Tag_Set(const QString &text)
{
    if (m_tree)
        m_tree->setProperty(RepairTree_TagProperty, text);
}

void CControlMgr_tvwRepairItems::tvwRepairItems_Rebuild(bool boolRestoreCurrentSelectionsAfterRebuild)
{
    if (!m_tree)
        return;
    QString remembered;
    // The key is read before the refill because the nodes are made anew; only the text outlives
    // them.
    if (boolRestoreCurrentSelectionsAfterRebuild)
        TreeView_SelectedNode_Get(m_tree, remembered);
    // Filling moves the current node: no click may come of it.
    const QSignalBlocker quiet(m_tree);
    TreeView_Initialize(m_tree);
    m_tree->setRootIsDecorated(false);
    // The blocker holds until the method returns, so restoring the selection does not reach
    // tvwRepairItems_NodeClick either, and lngSelectedItemKey stays as it was.
    tvwRepairItems_Fill();
    if (boolRestoreCurrentSelectionsAfterRebuild)
        tvwRepairItems_RestorePreviousSelections(remembered);
}

void CControlMgr_tvwRepairItems::tvwRepairItems_Fill()
{
    if (!CRepairPresentationManager || CRepairPresentationManager->CRepairItemGroup.Count() == 0)
        return;
    HourglassScope hourglass;
    const CListViewSupport &support = CRepairPresentationManager->CControlMgr_lvwRepairItems->ListViewSupport();
    const bool icons = support.boolShowIcons && support.imglstRowImages;
    QStringList keys;
    for (const auto &entry : CRepairPresentationManager->CRepairItemGroup.colRepairItems) {
        const CRepairItem &item = *entry.item;
        if (!item.boolProcess)
            continue;
        // A second item of the same name gets no node of its own.
        if (keys.contains(item.sName, Qt::CaseInsensitive))
            continue;
        // The first spelling wins: Panel.bmp followed by PANEL.BMP gives one node, captioned and
        // keyed Panel.bmp.
        keys.append(item.sName);
        auto *node = new QTreeWidgetItem(m_tree, QStringList{item.sName});
        TreeNode_Key_Set(node, item.sName);
        if (icons)
            node->setIcon(0, m_tree->style()->standardIcon(QStyle::SP_FileIcon));
    }
}

void CControlMgr_tvwRepairItems::tvwRepairItems_RestorePreviousSelections(const QString &sNodeKey)
{
    if (!m_tree || sNodeKey.isEmpty())
        return;
    if (!TreeView_Node_SelectByKey(m_tree, sNodeKey))
        TreeView_FirstNode_Select(m_tree);
}

void CControlMgr_tvwRepairItems::tvwRepairItems_Nodes_ExpandAll()
{
    TreeView_Nodes_ExpandAll(m_tree);
    if (m_tree && m_tree->currentItem())
        m_tree->scrollToItem(m_tree->currentItem());
}

void CControlMgr_tvwRepairItems::Items_SelectNone()
{
    TreeView_Nodes_SelectNone(m_tree);
}

void CControlMgr_tvwRepairItems::tvwRepairItems_NodeClick(QTreeWidgetItem *node)
{
    CurrentProcedureName = QStringLiteral("Public Sub tvwRepairItems_NodeClick");
    // The key is 0 until the search succeeds, so every early return leaves no item selected.
    lngSelectedItemKey = 0;
    if (!node || !CRepairPresentationManager || !CRepairPresentationManager->Form_InterfaceElementsFree(false))
        return;
    ::CRepairPresentationManager &presenter = *CRepairPresentationManager;
    Guard_Step(frmHost.data(), [&] {
        CRepairItem probe;
        probe.sName = TreeNode_Key_Get(node).trimmed();
        qint32 key = 0;
        if (!presenter.CRepairItemGroup.Search(probe, key))
            return;
        lngSelectedItemKey = key;
        // lngSelectedItemKey has to be set before this call, since the list shows the item it
        // names. The choice is checked last because it needs the new rows; both arguments are
        // false so that the item's current choice is kept.
        presenter.CControlMgr_lvwRepairItems->lvwRepairItems_Rebuild(false);
        presenter.CControlMgr_lvwRepairItems->Item_Best_Select(false, false);
    });
}
