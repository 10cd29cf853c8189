/*
 * Fills the archive tree from the archive listings and carries the user's choices in it back to
 * the window. Loading gives a node to each listing whose parent node can be found, and stores a
 * key and a 1-based position in it. Selecting a node turns these two back into a listing number,
 * which becomes the window's current listing. The popup menu acts on the current listing or on all
 * listings together. Both user actions first save the list's row selection, so that the listings
 * know it before they are counted or another one is shown.
 */
#include "ui/modArchiveTree.h"

#include "common/modFileCommands.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "archives/modZIPRoutines.h"
#include "ui/IZIPRelatedWindow.h"
#include "ui/ImageList.h"
#include "ui/ListSortValues.h"
#include "ui/frmContextMenus.h"
#include "ui/modArchiveView.h"
#include "ui/modFormMembers.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modStatusBar.h"

#include <QTreeWidget>

#include <memory>

namespace {

// The 1-based position of the node's listing, beside its key.
constexpr int ListingPositionRole = Qt::UserRole + 7;

// These captions serve twice: the popup menu is built from them, and its answer is compared with
// them, ampersand included.
const QString kTreeOpen = QStringLiteral("&Open");
const QString kTreeProperties = QStringLiteral("Prop&erties");
const QString kTreeTest = QStringLiteral("&Test");
const QString kTreeViewArchive = QStringLiteral("View Archive...");
const QString kTreeExtractAll = QStringLiteral("Extract Selected Files From All Zips");
const QString kTreeSelectAllZips = QStringLiteral("&Select All Files In All Zips");
const QString kTreeSelectNoZips = QStringLiteral("Select &No Files In Any Zip");
const QString kTreeSummary = QStringLiteral("Summa&ry");

// A node of the archive tree: its children sort as the lists sort their texts
// (letter case ignored under every locale, the C locale included).
class ArchiveTreeNode : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Qt calls this while it sorts siblings. A node outside a tree has no sort column to ask for
    // and compares by column 0.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return ListTextOrder().compare(text(column), other.text(column)) < 0;
    }
};

// Has to build the same form as tvwZIPItems_NodeKey, because the result is looked up among the
// keys that function gave to the nodes.
QString parentKey(const CZIPFile &listing)
{
    return Path_AddBackslash(listing.sFolder_Parent) + listing.sFilename_Parent;
}

} // namespace

QString tvwZIPItems_NodeKey(const CZIPFile &listing)
{
    return Path_AddBackslash(listing.sFolder) + listing.sFilename;
}

void tvwZIPItems_InitializeFE(QTreeWidget *tree)
{
    TreeView_Initialize(tree);
    if (!tree)
        return;
    // Sorting stays on while nodes are added, so a node's row says nothing about its place in the
    // listings. That place is therefore stored in the node itself.
    tree->setSortingEnabled(true);
    tree->sortByColumn(0, Qt::AscendingOrder);
}

void tvwZIPItems_Load(IZIPRelatedWindow &, QTreeWidget *tree, ImageList *images, const QString &imageKey,
                      const QString &selectedImageKey, const CZIPFileList &listings)
{
    if (!tree)
        return;
    tree->clear();
    const QIcon icon = images ? images->icon(imageKey) : QIcon();
    // Starts as the plain icon, so a node looks the same selected or not when there is no picture
    // for the selected state.
    QIcon both = icon;
    if (images && images->containsKey(selectedImageKey))
        both.addPixmap(images->picture(selectedImageKey), QIcon::Selected);
    // Nodes by listing, so that an embedded archive finds the node of the very
    // listing that holds it.
    QHash<const CZIPFile *, QTreeWidgetItem *> nodes;
    // A parent has to come before its embedded archives in the listings, since a child finds only
    // nodes made in earlier rounds.
    for (int i = 0; i < listings.size(); ++i) {
        const CZIPFile &listing = *listings.at(i);
        QTreeWidgetItem *node = nullptr;
        if (listing.sFilename_Parent.isEmpty()) {
            node = new ArchiveTreeNode(tree);
        } else {
            const std::shared_ptr<CZIPFile> parent = listing.mclsParentListing.lock();
            QTreeWidgetItem *parentNode = parent ? nodes.value(parent.get()) : nullptr;
            // The key is tried only when the parent listing no longer exists. For a living parent
            // without a node, a lookup by key could put the child under another archive of the
            // same name and folder.
            if (!parentNode && !parent) {
                const int index = TreeView_NodeIndex_Get(tree, parentKey(listing));
                // The index counts from 1 and the node list from 0, so index 3 is entry 2.
                if (index > 0)
                    parentNode = TreeView_Nodes_Get(tree).value(index - 1);
            }
            if (!parentNode)
                continue; // its parent has no node: neither has it
            node = new ArchiveTreeNode(parentNode);
        }
        node->setText(0, String_Capitalize(listing.sFilename));
        node->setIcon(0, both);
        TreeNode_Key_Set(node, tvwZIPItems_NodeKey(listing));
        // The first listing stores 1, which leaves 0, the value read from a node without this
        // data, out of range.
        node->setData(0, ListingPositionRole, i + 1);
        nodes.insert(&listing, node);
    }
    TreeView_Nodes_ExpandAll(tree);
    if (tree->topLevelItemCount() > 0)
        TreeView_FirstNode_Select(tree);
}

// The caller has to pass the very variable from which the window's reload reads its current
// listing; with a copy the reload would show the old listing again.
void tvwZIPItems_Node_Select(IZIPRelatedWindow &window, QTreeWidget *tree, const CZIPFileList &listings,
                             qint32 &current, QStatusBar *bar)
{
    QTreeWidgetItem *node = tree ? tree->currentItem() : nullptr;
    if (node) {
        const QString key = TreeNode_Key_Get(node);
        // The node's own listing when it is still in the collection, else the
        // first listing of that key.
        int position = node->data(0, ListingPositionRole).toInt();
        // With 2 listings left, a node that stores 3 goes to the search by key, and so does a node
        // whose position now holds an archive of another key.
        if (position < 1 || position > listings.size() || tvwZIPItems_NodeKey(*listings.at(position - 1)) != key) {
            position = 0;
            for (int i = 0; i < listings.size() && position == 0; ++i)
                if (tvwZIPItems_NodeKey(*listings.at(i)) == key)
                    position = i + 1;
        }
        if (position > 0) {
            // The rows are saved under the current listing, so this has to come before the number
            // changes. Restoring comes last, when the rows of the new listing are there.
            window.lvwZIPItems_SelectedItems_SaveFE();
            current = position;
            window.lvwZIPItems_LoadFE();
            window.lvwZIPItems_SelectedItems_RestoreFE();
            Control_SetFocus(tree);
        }
    }
    StatusBar_PanelText_Set(QString(), bar, QStringLiteral("Primary"));
}

void tvwZIPItems_PopupMenu_Show(IZIPRelatedWindow &window, const CZIPFileList &listings, qint32 current,
                                qint64 totalItems, qint64 totalCompressed, qint64 totalUncompressed,
                                bool allowSelectAll, bool showAllArchivesCommands, int button, int shift,
                                QStatusBar *bar)
{
    if (button != 2 || listings.isEmpty())
        return;
    window.lvwZIPItems_SelectedItems_SaveFE();
    // Counted after the save, so that rows selected just now are included.
    const qint16 selected = ZIP_Items_Selected_Count(listings);
    // A current number out of range falls back to the first listing. The shared pointer keeps the
    // listing alive for the commands below even if the collection changes.
    const std::shared_ptr<CZIPFile> listing =
        current >= 1 && current <= listings.size() ? listings.at(current - 1) : listings.first();
    const QString path = Path_AddBackslash(listing->sFolder) + listing->sFilename;

    QString chosen;
    {
        std::unique_ptr<frmContextMenus> host(new frmContextMenus);
        // The unique_ptr owns the menu host; deletion on close as well would destroy it twice. The
        // host is gone before the chosen command runs.
        host->setAttribute(Qt::WA_DeleteOnClose, false);
        qint16 n = 0;
        mnuItems_Item_Set(host.get(), n, kTreeOpen, false, false);
        mnuItems_Item_Set(host.get(), n, kTreeProperties, false, false);
        mnuItems_Item_Set(host.get(), n, kTreeTest, false, false);
        mnuItems_Item_Set(host.get(), n, kTreeViewArchive, false, false);
        mnuItems_Item_Set(host.get(), n, QStringLiteral("-"), false, false);
        if (showAllArchivesCommands) {
            mnuItems_Item_Set(host.get(), n, kTreeExtractAll, false, selected < 1);
            mnuItems_Item_Set(host.get(), n, kTreeSelectAllZips, false, !allowSelectAll);
            mnuItems_Item_Set(host.get(), n, kTreeSelectNoZips, false, !allowSelectAll);
            mnuItems_Item_Set(host.get(), n, QStringLiteral("-"), false, false);
        }
        mnuItems_Item_Set(host.get(), n, kTreeSummary, false, false);
        chosen = FileList_Menu_Show(host.get(), window.Form_Widget());
    }
    if (chosen == kTreeOpen) {
        File_OpenWithAssociatedProgram(path, FileOpenType_Get(qint16(shift)));
    } else if (chosen == kTreeProperties) {
        File_Properties_Show(path, window.Form_Widget());
    } else if (chosen == kTreeTest) {
        bool ok = false;
        listing->ZIP_Test(bar, ok);
    } else if (chosen == kTreeViewArchive) {
        File_View(path);
    } else if (chosen == kTreeSummary) {
        listing->ZIP_Summary_ShowDialog(totalItems, totalCompressed, totalUncompressed);
    } else if (chosen == kTreeSelectAllZips || chosen == kTreeSelectNoZips) {
        window.Form_ZIPRelated_Items_SelectAllContentsFE(chosen == kTreeSelectAllZips ? 1 : 2);
    } else if (chosen == kTreeExtractAll) {
        window.Form_ZIPRelated_Items_Selected_ExtractAndSelectAllFE(true, true, false);
    }
    // Reached after each command and also without a choice. It uses the number as passed, not the
    // fallback to the first listing.
    StatusBar_ArchiveTotals_Show(listings, current, bar);
}
