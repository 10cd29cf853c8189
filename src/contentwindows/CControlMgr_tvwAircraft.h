#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CAircraftPresentationManager;
class CProcessQueue;
class CProgressBarEx;
class QLabel;
class QStatusBar;
class QTreeWidget;
class QWidget;

using CTreeOwnerPtr = CAircraftPresentationManager *;
using CTreeProgressBarPtr = CProgressBarEx *;

// The manager of the aircraft window's tree (tvwAircraft): the same variants
// as the list, grouped under one node per manufacturer and model. The list
// stays the master of the selection; the tree follows it and hands its keys
// and right clicks to the list manager.
//
// For now the tree holds no nodes: the members below are the ones the
// presenter and the list manager call, so that the tree's own building can
// come without touching them.
class CControlMgr_tvwAircraft : public QObject
{
    Q_OBJECT
public:
    explicit CControlMgr_tvwAircraft(QObject *parent = nullptr);
    ~CControlMgr_tvwAircraft() override;

    CTreeOwnerPtr CAircraftPresentationManager = nullptr;
    QPointer<QWidget> frmHost;
    QPointer<QLabel> picGraphic;
    QPointer<QStatusBar> stsbarForm;
    CTreeProgressBarPtr CProgressBarEx = nullptr;
    qint32 lngSelectedItems_Total = 0;
    qint32 lngSelectedItemKey = 0;
    CProcessQueue *timerProcessQueue = nullptr;
    // Set by the presenter while it moves the tree's selection itself.
    bool boolBypassSelectionAnalysis = false;

    void tvwAircraft_Set(QTreeWidget *tree);
    QTreeWidget *tvwAircraft() const;

    void tvwAircraft_Nodes_ExpandAll();
    void tvwAircraft_Nodes_CollapseAll();
    void tvwAircraft_Rebuild(bool boolRestoreCurrentSelectionsAfterRebuild);
    // Selects the node of the variant with that array index (or node key).
    void tvwAircraft_RestorePreviousSelections(const QString &sKey);
    void Items_SelectNone();
    void Class_Close();

    // The tree's busy text (as the list's Tag).
    QString Tag() const;
    void Tag_Set(const QString &text);

private:
    QPointer<QTreeWidget> m_tree;
};
