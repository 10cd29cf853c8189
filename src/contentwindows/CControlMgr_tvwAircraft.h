#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class CAircraftPresentationManager;
class CProcessQueue;
class CProgressBarEx;
class QLabel;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

using CTreeOwnerPtr = CAircraftPresentationManager *;
using CTreeProgressBarPtr = CProgressBarEx *;

// The manager of the aircraft window's tree (tvwAircraft): the same variants
// as the list, grouped under one node per manufacturer and model. The list
// stays the master of the selection; the tree follows it and hands its keys
// and right clicks to the list manager.
//
// Nodes keep their kind and, for a variant, its array index as item data:
// a group whose text looks like a variant key ("K12", "Kite 12") is still a
// group. Variant nodes are keyed "K" + index, groups by their text.
class CControlMgr_tvwAircraft : public QObject
{
    Q_OBJECT
public:
    explicit CControlMgr_tvwAircraft(QObject *parent = nullptr);
    ~CControlMgr_tvwAircraft() override;

    // Node kinds, as item data.
    enum NodeKind : int { GroupNode = 1, VariantNode = 2 };

    CTreeOwnerPtr CAircraftPresentationManager = nullptr;
    QPointer<QWidget> frmHost;
    QPointer<QLabel> picGraphic;
    QPointer<QStatusBar> stsbarForm;
    CTreeProgressBarPtr CProgressBarEx = nullptr;
    // Held for the window; the tree's own operations do not use them.
    qint32 lngSelectedItems_Total = 0;
    qint32 lngSelectedItemKey = 0;
    CProcessQueue *timerProcessQueue = nullptr;
    // Set by the presenter while it moves the tree's selection itself: the
    // tree's own node events then select no list rows.
    bool boolBypassSelectionAnalysis = false;

    // Binds the tree view: its node clicks, right button and keys come here.
    void tvwAircraft_Set(QTreeWidget *tree);
    QTreeWidget *tvwAircraft() const;

    void tvwAircraft_Nodes_ExpandAll();
    void tvwAircraft_Nodes_CollapseAll();
    // Rebuilds every node from the presenter's arrays with the list's
    // filters; with the flag the variant selected before is selected again
    // (a group selected before gives way to the first node).
    void tvwAircraft_Rebuild(bool boolRestoreCurrentSelectionsAfterRebuild);
    // Selects the node of the variant with that array index ("12") or node
    // key ("K12"); empty, or no such variant: the first node.
    void tvwAircraft_RestorePreviousSelections(const QString &sKey);
    void Items_SelectNone();
    void Class_Close();

    // The tree's busy text (as the list's Tag).
    QString Tag() const;
    void Tag_Set(const QString &text);

    // The kind of a node (0 for none) and, for a variant, its array index.
    static int Node_Kind(const QTreeWidgetItem *node);
    static qint32 Node_Index(const QTreeWidgetItem *node);
    // The group text of a variant: manufacturer, a blank and model, trimmed;
    // "(No Manufacturer)" without a manufacturer.
    static QString Node_GroupText(const QString &sManufacturer, const QString &sModel);
    // "K" + the text, unless it begins with "K" already (case ignored).
    static QString NodeKey_Make(const QString &text);

    // Node events (public for the tests that play the user's part).
    void tvwAircraft_NodeClick(QTreeWidgetItem *node);
    void tvwAircraft_MouseDown(int button, int shift, float x, float y);
    // Qt key code; shift 1 Shift, 2 Ctrl, 4 Alt, added.
    void tvwAircraft_KeyDown(int keyCode, int shift);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tvwAircraft_Clear();
    void tvwAircraft_Nodes_Fill();
    void tvwAircraft_Nodes_AddAll();
    void SelectedNode_ScrollIntoView();
    QTreeWidgetItem *Node_Selected() const;

    QPointer<QTreeWidget> m_tree;
    // The variant nodes of the last fill, by array index (null for a
    // variant the filters left out).
    QList<QTreeWidgetItem *> m_variantNodes;
    // Set while the manager moves the tree's current node itself.
    bool m_moving = false;
};
