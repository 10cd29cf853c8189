/*
 * Shows the aircraft variants that pass the presenter's filter as a two-level tree, grouped by
 * manufacturer and model, and drives the aircraft list from it. A rebuild clears the tree, walks
 * the presenter's arrays and inserts the sorted groups; m_variantNodes then leads from a variant's
 * array index to its node. Choosing a node selects the matching row of the list and runs the
 * list's own click, and keys and mouse buttons are likewise passed to the list. While code changes
 * the tree, m_moving keeps its signals from being taken for the user's choice. Nodes carry array
 * indexes, so the tree must be rebuilt when the arrays are renumbered.
 */
#include "contentwindows/CControlMgr_tvwAircraft.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modValues.h"
#include "contentwindows/CAircraftPresentationManager.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/ImageList.h"
#include "ui/ListSortValues.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVariant>

#include <QCollatorSortKey>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The tree keeps its busy text as a property, as the list keeps its Tag.
const char *const kAircraftTreeTagProperty = "Tag";
// Item data of a node: its kind and, for a variant, its array index.
constexpr int kAircraftTreeKindRole = Qt::UserRole + 0x61;
constexpr int kAircraftTreeIndexRole = Qt::UserRole + 0x62;

// A combo box that is not there counts as an empty filter text.
QString aircraftTreeComboText(const QComboBox *combo)
{
    return combo ? combo->currentText() : QString();
}

// Marks the tree busy while it is rebuilt (cleared on every way out).
class AircraftTreeBusy
{
public:
    explicit AircraftTreeBusy(CControlMgr_tvwAircraft &tree) : m_tree(tree) { m_tree.Tag_Set(ListBusy_LoadText()); }
    ~AircraftTreeBusy() { m_tree.Tag_Set(QString()); }

private:
    CControlMgr_tvwAircraft &m_tree;
};

// A variant node. Its kind, array index and key ("K" + index) follow from
// the index it is made with, so that the thousands of nodes of a rebuild
// store no item data for them; a value set later with setData wins.
class AircraftTreeVariantNode : public QTreeWidgetItem
{
public:
    AircraftTreeVariantNode(QTreeWidgetItem *group, const QString &title, qint32 index)
        : QTreeWidgetItem(group, QStringList(title)), m_index(index)
    {
    }

    QVariant data(int column, int role) const override
    {
        // Text, icon and the other roles below Qt::UserRole go straight to the base class, which
        // keeps these frequent queries short.
        if (column != 0 || role < Qt::UserRole)
            return QTreeWidgetItem::data(column, role);
        static const int keyRole = TreeNode_KeyRole();
        if (role != kAircraftTreeKindRole && role != kAircraftTreeIndexRole && role != keyRole)
            return QTreeWidgetItem::data(column, role);
        // The stored value is asked first, so a key given later replaces the derived one;
        // otherwise index 12 answers with key "K12".
        const QVariant stored = QTreeWidgetItem::data(column, role);
        if (stored.isValid())
            return stored;
        if (role == kAircraftTreeKindRole)
            return int(CControlMgr_tvwAircraft::VariantNode);
        if (role == kAircraftTreeIndexRole)
            return m_index;
        return QString(QLatin1Char('K') + QString::number(m_index));
    }

private:
    qint32 m_index;
};

// A group node with its text, kept for the sort.
struct AircraftTreeGroup {
    QString text;
    QTreeWidgetItem *node;
};

// Sets a flag for the length of a scope and puts back the value it found, not False, so that an
// inner scope does not end the protection of an outer one.
struct AircraftTreeMoving {
    bool &flag;
    bool before;
    explicit AircraftTreeMoving(bool &f) : flag(f), before(f) { flag = true; }
    ~AircraftTreeMoving() { flag = before; }
};

} // namespace

CControlMgr_tvwAircraft::CControlMgr_tvwAircraft(QObject *parent) : QObject(parent) {}

CControlMgr_tvwAircraft::~CControlMgr_tvwAircraft() = default;

void CControlMgr_tvwAircraft::tvwAircraft_Set(QTreeWidget *tree)
{
    // The former tree is let go completely first; otherwise its signals and events would still
    // arrive here and act on the new one. A null tree only detaches.
    if (m_tree) {
        disconnect(m_tree, nullptr, this, nullptr);
        m_tree->removeEventFilter(this);
        m_tree->viewport()->removeEventFilter(this);
    }
    m_tree = tree;
    // The node pointers belong to the former tree and must not outlive the change.
    m_variantNodes.clear();
    if (!tree)
        return;
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    auto clicked = [this](QTreeWidgetItem *node) {
        CurrentProcedureName = QStringLiteral("Private Sub tvwAircraft_NodeClick");
        Guard_Step(frmHost, [&] { tvwAircraft_NodeClick(node); });
    };
    // A mouse click and a move with the keys are both the user's choice of node.
    connect(tree, &QTreeWidget::currentItemChanged, this, [this, clicked](QTreeWidgetItem *node) {
        if (!m_moving && node)
            clicked(node);
    });
    // A click on the node that is already current raises no currentItemChanged, so this signal is
    // needed to choose it again. A click on another node raises both, and tvwAircraft_NodeClick
    // then runs twice for the same node.
    connect(tree, &QTreeWidget::itemClicked, this, [this, clicked](QTreeWidgetItem *node) {
        if (!m_moving && node)
            clicked(node);
    });
    // Two filters are needed: Qt delivers key presses to the tree itself but mouse presses to its
    // viewport.
    tree->installEventFilter(this);
    tree->viewport()->installEventFilter(this);
}

QTreeWidget *CControlMgr_tvwAircraft::tvwAircraft() const
{
    return m_tree;
}

// --- Node data ----------------------------------------------------------------------------------

int CControlMgr_tvwAircraft::Node_Kind(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kAircraftTreeKindRole).toInt() : 0;
}

qint32 CControlMgr_tvwAircraft::Node_Index(const QTreeWidgetItem *node)
{
    // A group or a null node gives -1, which no variant has; tvwAircraft_NodeClick relies on this.
    return Node_Kind(node) == VariantNode ? node->data(0, kAircraftTreeIndexRole).toInt() : -1;
}

// "Maker" and "M1" give "Maker M1"; an empty model gives just "Maker", as the outer trim takes the
// blank away. Without a manufacturer the model is ignored, so all such variants share one group.
QString CControlMgr_tvwAircraft::Node_GroupText(const QString &sManufacturer, const QString &sModel)
{
    const QString manufacturer = sManufacturer.trimmed();
    if (manufacturer.isEmpty())
        return QStringLiteral("(No Manufacturer)");
    return (manufacturer + QLatin1Char(' ') + sModel).trimmed();
}

// Text that begins with K or k is taken for a finished key: "12" becomes "K12", "k12" stays as it
// is.
QString CControlMgr_tvwAircraft::NodeKey_Make(const QString &text)
{
    if (text.startsWith(QLatin1Char('K'), Qt::CaseInsensitive))
        return text;
    return QLatin1Char('K') + text;
}

QTreeWidgetItem *CControlMgr_tvwAircraft::Node_Selected() const
{
    if (!m_tree)
        return nullptr;
    const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// --- Expanding and selecting -------------------------------------------------------------------

void CControlMgr_tvwAircraft::SelectedNode_ScrollIntoView()
{
    if (QTreeWidgetItem *node = Node_Selected())
        m_tree->scrollToItem(node, QAbstractItemView::EnsureVisible);
}

void CControlMgr_tvwAircraft::tvwAircraft_Nodes_ExpandAll()
{
    if (!m_tree)
        return;
    TreeView_Nodes_ExpandAll(m_tree);
    SelectedNode_ScrollIntoView();
}

void CControlMgr_tvwAircraft::tvwAircraft_Nodes_CollapseAll()
{
    if (!m_tree)
        return;
    TreeView_Nodes_CollapseAll(m_tree);
    // Scrolling to a node opens its collapsed parents, so a variant that is still selected has its
    // group open again after this.
    SelectedNode_ScrollIntoView();
}

void CControlMgr_tvwAircraft::Items_SelectNone()
{
    if (!m_tree)
        return;
    AircraftTreeMoving moving(m_moving);
    // Qt clears only the selection here; the current item stays, and clicking it again is reported
    // by itemClicked alone.
    m_tree->clearSelection();
}

// Accepts an array index or a variant key and selects that variant's node, or the first group when
// the key names no node that is shown. An empty tree is left as it is.
void CControlMgr_tvwAircraft::tvwAircraft_RestorePreviousSelections(const QString &sKey)
{
    if (!m_tree)
        return;
    // Without the flag setCurrentItem would raise currentItemChanged, and tvwAircraft_NodeClick
    // would set the list's selection in turn.
    AircraftTreeMoving moving(m_moving);
    QTreeWidgetItem *node = nullptr;
    const QString key = sKey.trimmed();
    if (!key.isEmpty()) {
        // An index or a variant key; a group's text names no variant.
        const QString digits = NodeKey_Make(key).mid(1);
        // "7" and "K7" both leave "7"; a lone "K" leaves nothing and counts as no number, and so
        // does any text with another character in it.
        bool number = !digits.isEmpty();
        for (const QChar c : digits)
            number = number && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // The result is null for an index past the end and for a variant the filter left out; both
        // then fall back to the first group.
        if (number)
            node = m_variantNodes.value(digits.toInt(), nullptr);
    }
    if (!node && m_tree->topLevelItemCount() > 0)
        node = m_tree->topLevelItem(0);
    if (!node)
        return;
    m_tree->clearSelection();
    m_tree->setCurrentItem(node);
    node->setSelected(true);
    // A variant under a collapsed group opens it, as the list shows its row.
    m_tree->scrollToItem(node, QAbstractItemView::EnsureVisible);
}

// --- Rebuild ---------------------------------------------------------------------------------------

void CControlMgr_tvwAircraft::tvwAircraft_Rebuild(bool boolRestoreCurrentSelectionsAfterRebuild)
{
    if (!m_tree)
        return;
    // The index has to be read before tvwAircraft_Clear, which takes the nodes away. It is kept as
    // a number because the node pointer does not survive the rebuild.
    QString remembered;
    if (boolRestoreCurrentSelectionsAfterRebuild) {
        // A group selected before gives way to the first node.
        if (QTreeWidgetItem *node = Node_Selected(); node && Node_Kind(node) == VariantNode)
            remembered = QString::number(Node_Index(node));
    }
    // Stays in place until the method returns, so the tree counts as busy during the restoring of
    // the selection too.
    AircraftTreeBusy busy(*this);
    tvwAircraft_Clear();
    tvwAircraft_Nodes_Fill();
    if (boolRestoreCurrentSelectionsAfterRebuild)
        tvwAircraft_RestorePreviousSelections(remembered);
}

void CControlMgr_tvwAircraft::tvwAircraft_Clear()
{
    AircraftTreeMoving moving(m_moving);
    // The pointers are dropped before the tree is reset, so that no lookup can meet a node that is
    // gone.
    m_variantNodes.clear();
    TreeView_Initialize(m_tree);
    boolBypassSelectionAnalysis = false;
}

void CControlMgr_tvwAircraft::tvwAircraft_Nodes_Fill()
{
    // With no presenter or no aircraft the tree simply stays empty after the clearing.
    if (!CAircraftPresentationManager || !Value_HasContent(CAircraftPresentationManager->msarrayAircraftConfigurationFiles))
        return;
    MousePointer_Set(11);
    Guard_Step(frmHost, [this] { tvwAircraft_Nodes_AddAll(); });
    MousePointer_Set(0);
}

// Builds the groups with their variants outside the tree, sorts them and hands them over in one
// call, so the view is not updated node by node. The presenter's arrays must not change meanwhile,
// as the loop keeps pointers into them.
void CControlMgr_tvwAircraft::tvwAircraft_Nodes_AddAll()
{
    ::CAircraftPresentationManager &owner = *CAircraftPresentationManager;
    AircraftTreeMoving moving(m_moving);

    // 1. The filter inputs and the icons, once.
    const QString manufacturer = aircraftTreeComboText(owner.cboManufacturer);
    const QString model = aircraftTreeComboText(owner.cboModel);
    const QString variation = aircraftTreeComboText(owner.cboVariation);
    const QString search = aircraftTreeComboText(owner.cboSearchBarCriteria);
    const bool matchCase = owner.chkSearchBarMatchCase && owner.chkSearchBarMatchCase->isChecked();
    const bool wholeWord = owner.chkSearchBarMatchWholeWord && owner.chkSearchBarMatchWholeWord->isChecked();
    qint16 folderDate = 0;
    QIcon hiddenIcon, shownIcon;
    bool icons = false;
    if (::CControlMgr_lvwAircraft *list = owner.CControlMgr_lvwAircraft) {
        // Without a list folderDate stays 0 and the nodes get no icons; the filter still runs.
        const ::CListViewSupport &columns = *list->CListViewSupport;
        // The list's own column decides whether a search looks at folder dates.
        folderDate = qint16(FileList_ColumnPosition(columns.colColumnHeadings_Current(), columns.sColumnName_FolderDate));
        if (columns.boolShowIcons && columns.imglstRowImages) {
            icons = true;
            hiddenIcon = columns.imglstRowImages->icon(QStringLiteral("FSF_16X16X256"));
            shownIcon = columns.imglstRowImages->icon(QStringLiteral("FS_16X16X256"));
        }
    }

    // 2. The variants from the last down: a group's children come in that order.
    std::vector<AircraftTreeGroup> groups;
    // Finds a group again when its variants are not next to each other in the arrays.
    QHash<QString, QTreeWidgetItem *> groupsByText;
    QString previous;
    QTreeWidgetItem *group = nullptr;
    const qint32 count = qint32(owner.msarrayAircraftConfigurationFiles.size());
    const qint32 complete = owner.Aircraft_Details_Count();
    const QString *groupManufacturer = nullptr;
    const QString *groupModel = nullptr;
    // One slot for each variant, shown or not, so that the position is the array index; a variant
    // left out keeps its null.
    m_variantNodes.fill(nullptr, qMax(count, 0));
    // Going down matters beyond the looks: variants 3, 5 and 9 of a group become the children 9,
    // 5, 3, and tvwAircraft_NodeClick takes the last child as the lowest index.
    for (qint32 i = count - 1; i >= 0; --i) {
        bool fetched = false;
        QDateTime created;
        if (!owner.Aircraft_Filter_UseItem(i, manufacturer, model, variation, search, matchCase, wholeWord, folderDate,
                                           fetched, created))
            continue;
        // The arrays read below are used only up to the count of complete details: with 10 files
        // and 8 complete, variants 9 and 8 get no node.
        if (i >= complete)
            continue;
        const QString &rowManufacturer = owner.msarrayAircraftManufacturers.at(i);
        const QString &rowModel = owner.msarrayAircraftModels.at(i);
        // The same manufacturer and model as the variant before stay in its group.
        if (!group || rowManufacturer != *groupManufacturer || rowModel != *groupModel) {
            // Pointers into the arrays save copying the strings for each variant. They are set
            // whenever group is, so the test above never follows a null one.
            groupManufacturer = &rowManufacturer;
            groupModel = &rowModel;
            const QString groupText = Node_GroupText(rowManufacturer, rowModel);
            // Groups differing only in letter case are one group, wherever
            // their variants stand in the arrays.
            if (!group || groupText.compare(previous, Qt::CaseInsensitive) != 0) {
                previous = groupText;
                // "MAKER M1" and "Maker M1" fold to the same key and share a node. The text shown
                // is that of the variant met first, the one with the highest index.
                const QString folded = groupText.toCaseFolded();
                group = groupsByText.value(folded, nullptr);
                if (!group) {
                    // Has no parent yet; insertTopLevelItems at the end hands it, with its
                    // children, to the tree.
                    group = new QTreeWidgetItem(QStringList(groupText));
                    TreeNode_Key_Set(group, groupText);
                    group->setData(0, kAircraftTreeKindRole, int(GroupNode));
                    groupsByText.insert(folded, group);
                    groups.push_back({groupText, group});
                }
            }
        }
        // Passing the group as parent appends the node to its children and gives the group
        // ownership.
        auto *node = new AircraftTreeVariantNode(group, owner.msarrayAircraftNames.at(i).trimmed(), i);
        if (icons)
            node->setIcon(0, owner.mlngarrayAircraftState.at(i) == 2 ? hiddenIcon : shownIcon);
        m_variantNodes[i] = node;
    }

    // The groups in alphabetical order, as the list sorts names, letter case
    // ignored; texts equal but for case (or, in the locale's collation, for
    // other small differences) by their exact text, so that the order does
    // not depend on the order the variants came in. Children keep the order
    // they came in. One collation key per group.
    const ListTextOrder order;
    if (order.usesCollation()) {
        // Holds pointers to the elements of groups, so groups must not grow or be reordered from
        // here on.
        std::vector<std::pair<QCollatorSortKey, const AircraftTreeGroup *>> keyed;
        keyed.reserve(groups.size());
        for (const AircraftTreeGroup &g : groups)
            keyed.emplace_back(order.sortKey(g.text), &g);
        std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
            const int c = a.first.compare(b.first);
            return c != 0 ? c < 0 : a.second->text < b.second->text;
        });
        QList<QTreeWidgetItem *> sorted;
        sorted.reserve(qsizetype(keyed.size()));
        for (const auto &k : keyed)
            sorted.append(k.second->node);
        m_tree->insertTopLevelItems(0, sorted);
        return;
    }
    // Without collation the order compares the texts directly, so the groups are sorted in place
    // and no keys are made.
    std::sort(groups.begin(), groups.end(), [&order](const AircraftTreeGroup &a, const AircraftTreeGroup &b) {
        return order.compare(a.text, b.text) < 0;
    });
    QList<QTreeWidgetItem *> sorted;
    sorted.reserve(qsizetype(groups.size()));
    for (const AircraftTreeGroup &g : groups)
        sorted.append(g.node);
    m_tree->insertTopLevelItems(0, sorted);
}

// --- Events ------------------------------------------------------------------------------------------

void CControlMgr_tvwAircraft::tvwAircraft_NodeClick(QTreeWidgetItem *node)
{
    // While the window is busy the click is dropped altogether, without even moving the focus.
    if (!CAircraftPresentationManager || !CAircraftPresentationManager->Form_InterfaceElementsFree() || !node)
        return;
    if (boolBypassSelectionAnalysis)
        return;
    // Stays -1 for a group without children; the list is then left alone and only the focus is
    // set.
    qint32 index = -1;
    if (Node_Kind(node) == VariantNode)
        index = Node_Index(node);
    else if (node->childCount() > 0)
        // The last child is the group's variant with the lowest index.
        index = Node_Index(node->child(node->childCount() - 1));
    if (index >= 0) {
        ::CControlMgr_lvwAircraft &list = *CAircraftPresentationManager->CControlMgr_lvwAircraft;
        // The row must be selected before the click is run, since the click acts on the list's
        // selection.
        list.lvwAircraft_RestorePreviousSelections({QString::number(index)});
        list.mlvwAircraft_Click();
    }
    Control_SetFocus(m_tree);
}

void CControlMgr_tvwAircraft::tvwAircraft_MouseDown(int button, int shift, float x, float y)
{
    // The list's handler is reached only when the tree has a selected node.
    if (!CAircraftPresentationManager || !Node_Selected())
        return;
    CAircraftPresentationManager->CControlMgr_lvwAircraft->mlvwAircraft_MouseDown(button, shift, x, y);
}

void CControlMgr_tvwAircraft::tvwAircraft_KeyDown(int keyCode, int shift)
{
    if (!CAircraftPresentationManager)
        return;
    ::CControlMgr_lvwAircraft &list = *CAircraftPresentationManager->CControlMgr_lvwAircraft;
    // These commands act on the list's selection, which tvwAircraft_NodeClick has brought in line
    // with the tree. The menu keys pass button 2, the number eventFilter gives a right click.
    if (keyCode == Qt::Key_F2)
        list.Item_Aircraft_RenameFolder();
    else if (keyCode == Qt::Key_F4 || (keyCode == Qt::Key_F10 && shift == 1))
        list.mlvwAircraft_MouseDown(2, 0, 0, 0);
    else if (keyCode == Qt::Key_Delete)
        list.Item_Aircraft_RemoveVariant();
    // Pressing Ctrl by itself leaves the focus untouched; after any other key it is put back on
    // the tree.
    if (!(keyCode == Qt::Key_Control && shift == 2))
        Control_SetFocus_AndRestoreActive(m_tree);
}

bool CControlMgr_tvwAircraft::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_tree)
        return QObject::eventFilter(watched, event);
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = key->key();
        CurrentProcedureName = QStringLiteral("Private Sub tvwAircraft_KeyDown");
        // Runs for every key press, before the tree sees it. The value returned below then decides
        // whether the tree gets the key as well, as it does for the arrows.
        Guard_Step(frmHost, [&] { tvwAircraft_KeyDown(code, ShiftState_FromModifiers(key->modifiers())); });
        // The keys that run a command are not the tree's own.
        return code == Qt::Key_F2 || code == Qt::Key_F4 || code == Qt::Key_Delete ||
               (code == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
    }
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        const int shift = ShiftState_FromModifiers(mouse->modifiers());
        CurrentProcedureName = QStringLiteral("Private Sub tvwAircraft_MouseDown");
        // m_moving must not be set here: setCurrentItem has to raise currentItemChanged so that
        // the list selects the same variant before its menu opens. Over an empty spot the
        // selection stays, and the menu acts on that. Returning True keeps the press from the
        // tree.
        if (mouse->button() == Qt::RightButton) {
            // The node under the pointer becomes the selection first, as a
            // click would make it, so the menu acts on it.
            if (QTreeWidgetItem *node = m_tree->itemAt(at); node && node != m_tree->currentItem())
                m_tree->setCurrentItem(node);
            Guard_Step(frmHost, [&] { tvwAircraft_MouseDown(2, shift, float(at.x()), float(at.y())); });
            return true;
        }
        const int button = mouse->button() == Qt::LeftButton ? 1 : 4;
        // The filter runs before the tree handles the press, so the selection seen by the handler
        // is still the one from before this click.
        Guard_Step(frmHost, [&] { tvwAircraft_MouseDown(button, shift, float(at.x()), float(at.y())); });
    }
    return QObject::eventFilter(watched, event);
}

// Detaches from the tree but keeps m_tree, so the tag can still be read and set afterwards.
void CControlMgr_tvwAircraft::Class_Close()
{
    m_variantNodes.clear();
    if (m_tree) {
        disconnect(m_tree, nullptr, this, nullptr);
        m_tree->removeEventFilter(this);
        m_tree->viewport()->removeEventFilter(this);
    }
}

QString CControlMgr_tvwAircraft::Tag() const
{
    return m_tree ? m_tree->property(kAircraftTreeTagProperty).toString() : QString();
}

// An empty text stands for not busy; AircraftTreeBusy sets it at the end of a rebuild.
void CControlMgr_tvwAircraft::Tag_Set(const QString &text)
{
    if (m_tree)
        m_tree->setProperty(kAircraftTreeTagProperty, text);
}
