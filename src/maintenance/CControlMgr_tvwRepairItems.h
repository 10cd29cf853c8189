#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CProcessQueue;
class CProgressBarEx;
class CRepairPresentationManager;
class QLabel;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The repair window's tree: one root node per file to repair that has at
// least one find, keyed and captioned by the file's name. A node click
// shows that file's finds in the candidate list with its current choice
// checked.
class CControlMgr_tvwRepairItems : public QObject
{
    Q_OBJECT
public:
    explicit CControlMgr_tvwRepairItems(QObject *parent = nullptr);
    ~CControlMgr_tvwRepairItems() override;

    QPointer<::CRepairPresentationManager> CRepairPresentationManager;
    QPointer<QWidget> frmHost;
    QPointer<QLabel> picGraphic;
    QPointer<QStatusBar> stsbarForm;
    ::CProgressBarEx *CProgressBarEx = nullptr;
    qint32 lngSelectedItems_Total = 0;
    // Key of the repair item whose node was clicked last (0: none); the
    // candidate list shows that item.
    qint32 lngSelectedItemKey = 0;
    QPointer<CProcessQueue> timerProcessQueue;

    // Binds the tree: its node clicks come here.
    void tvwRepairItems_Set(QTreeWidget *tree);
    QTreeWidget *tvwRepairItems() const;

    void tvwRepairItems_Rebuild(bool boolRestoreCurrentSelectionsAfterRebuild);
    // Selects the node with that key (any case), else the first node; an
    // empty key changes nothing.
    void tvwRepairItems_RestorePreviousSelections(const QString &sNodeKey);
    void tvwRepairItems_Nodes_ExpandAll();
    void Items_SelectNone();
    void tvwRepairItems_NodeClick(QTreeWidgetItem *node);

    // The tree's busy text (empty: free).
    QString Tag() const;
    void Tag_Set(const QString &text);

private:
    void tvwRepairItems_Fill();

    QPointer<QTreeWidget> m_tree;
};
