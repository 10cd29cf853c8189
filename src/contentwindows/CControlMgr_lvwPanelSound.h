#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CListViewSupport;
class CPanelSoundPresentationManager;
class CProcessQueue;
class CProgressBarEx;
class ListView;
class PictureBox;
class QStatusBar;
class QVariant;
class QWidget;
struct PanelSoundPresenterTraits;

// Gives a list's column model its report title, main column, possible
// columns with their sort kinds ("1" text, "2" number, "3" date), required and
// default columns, and makes the default set the current one.
void ListViewSupport_Columns_Define(CListViewSupport &support, const QString &reportTitle, const QString &mainColumn,
                                    const QList<QPair<QString, QString>> &columnsAndKinds,
                                    const QStringList &required, const QStringList &defaults);

// The list of a panel or sound window (lvwPanels, lvwSounds): its columns
// ("Name", "Folder Date", "Order"), the rows built from the presenter's
// package arrays through the picker exclusion, the item filter and the
// search, the selection and its keys, and the list's clicks and keys. A click
// only marks the list busy and queues the analysis; the window's queue timer
// runs it and the presenter's details pane follows the selection.
//
// Each row carries two keys: the array index in its zero-width "Order" column
// (the key handed to the presenter) and, as its row key, the configuration
// file in lower case, by which a full reload selects the same packages again
// although the arrays were reloaded in another order.
//
// Neutral names; CControlMgr_lvwPanels and CControlMgr_lvwSounds offer the
// kind's own.
class CControlMgr_lvwPanelSound : public QObject
{
    Q_OBJECT
public:
    ~CControlMgr_lvwPanelSound() override;

    const PanelSoundPresenterTraits &traits() const { return m_traits; }

    // --- Handed in by the presenter's Setup ---------------------------------------------
    QPointer<QWidget> frmHost;
    QPointer<PictureBox> picGraphic; // held for the presenter
    QPointer<QStatusBar> stsbarForm;
    using CProgressBarExPtr = ::CProgressBarEx *;
    CProgressBarExPtr CProgressBarEx = nullptr; // held for the presenter
    CPanelSoundPresentationManager *presenter = nullptr;
    // The window's process queue (its timer is timerProcessQueue).
    CProcessQueue *mcolProcessQueue = nullptr;

    // The list's column and sort model, made here.
    using CListViewSupportPtr = ::CListViewSupport *;
    CListViewSupportPtr CListViewSupport = nullptr;

    // Rows selected at the last analysis, and the "Order" key of the only one (else 0).
    qint32 lngSelectedItems_Total = 0;
    qint32 lngSelectedItemKey = 0;

    void List_Set(ListView *list);
    ListView *List() const;

    // Columns and rows again; keepSelection selects the same packages afterwards.
    void List_Rebuild(bool boolKeepSelection);
    void List_Analyze();
    int Items_Selected_Get(QStringList &keys) const;
    void Items_KeyDefinition_Get(QStringList &keyColumns) const;
    void Items_SelectNone();
    void Items_SelectAll();
    void Items_InvertSelection();
    // Selects the rows whose row key is among rowKeys; none found: the first row.
    void List_RestorePreviousSelections(const QStringList &rowKeys);
    void Item_SelectByName(const QString &name, bool boolStartWithFirstRow);

    // The list's events.
    void List_Click();
    void List_ItemClick();
    void List_DblClick();
    void List_ColumnClick(int index);
    void List_KeyDown(int &keyCode, int shift);
    void List_MouseDown(int button, int shift, int x, int y);

    void Class_Close();

    // The folder date of a package as the list writes it: the creation time of
    // the folder that holds its configuration file; "" when it cannot be read.
    static QString FolderDate_Text(const QString &configurationFile, QVariant *sortValue = nullptr);
    // The row key of a configuration file.
    static QString RowKey_Get(const QString &configurationFile);

protected:
    CControlMgr_lvwPanelSound(const PanelSoundPresenterTraits &traits, QObject *parent);

private:
    void List_Initialize();
    void List_Load();
    void List_Fill();
    QStringList selectedRowKeys() const;
    bool Presenter_Free() const;

    const PanelSoundPresenterTraits &m_traits;
    QPointer<ListView> m_list;
    // The keys the last analysis handed to the presenter.
    QStringList m_lastAnalysedKeys;
    bool m_analysedOnce = false;
};
