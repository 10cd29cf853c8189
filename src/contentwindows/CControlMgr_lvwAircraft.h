#pragma once

#include "database/engine/CDbDatabase.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class CAircraft;
class CAircraftPresentationManager;
class CListViewSupport;
class CProcessQueue;
class CProgressBarEx;
class ListView;
class QLabel;
class QStatusBar;
class QWidget;
class frmContextMenus;

using CAircraftPresentationManagerPtr = CAircraftPresentationManager *;
using CListViewSupportPtr = CListViewSupport *;
using CListProgressBarPtr = CProgressBarEx *;

// The manager of the aircraft window's list (lvwAircraft): one row per
// aircraft variant that passes the window's filters, drawn from the
// presenter's arrays. Row i carries index i of the arrays in its hidden
// "Order" column and, as its row key, the variant's configuration file and
// section in lower case, by which a rebuild finds the selected rows again
// after the arrays were reloaded.
//
// Clicks never analyse at once: they mark the list busy and queue "Run
// lvwAircraft_Analyze" (a burst of clicks leaves one entry). The commands the
// keys run on the selected variant make sure the last analysis is the
// selection's first, so they never act on the row selected before.
class CControlMgr_lvwAircraft : public QObject
{
    Q_OBJECT
public:
    explicit CControlMgr_lvwAircraft(QObject *parent = nullptr);
    ~CControlMgr_lvwAircraft() override;

    CAircraftPresentationManagerPtr CAircraftPresentationManager = nullptr;
    QPointer<QWidget> frmHost;
    QPointer<QLabel> picGraphic;
    QPointer<QStatusBar> stsbarForm;
    CListProgressBarPtr CProgressBarEx = nullptr;
    // The column, sort and icon model; made by the list manager.
    CListViewSupportPtr CListViewSupport = nullptr;
    // Rows selected at the last analysis, and the Order of the one row (else 0).
    qint32 lngSelectedItems_Total = 0;
    qint32 lngSelectedItemKey = 0;
    // The window's process queue.
    CProcessQueue *timerProcessQueue = nullptr;

    // Binds the list view: its events come here and it becomes the host of
    // the column model.
    void lvwAircraft_Set(ListView *list);
    ListView *lvwAircraft() const;

    // --- Rows of the selected variant (one row selected) --------------------------
    void Item_UpdateTitle(const QString &sNewValue);
    void Item_UpdateCreatedBy(const QString &sNewValue);
    void Item_UpdateRole(const QString &sNewValue);
    void Item_UpdateCategory(const QString &sNewValue);
    void Item_UpdateVariation(const QString &sNewValue);
    void Item_UpdateManufacturer(const QString &sNewValue);
    void Item_UpdateATCID(const QString &sNewValue);
    void Item_UpdateATCAirline(const QString &sNewValue);
    void Item_UpdateATCFlightNumber(const QString &sNewValue);
    void Item_UpdateATCType(const QString &sNewValue);
    // Writes the variant's stored title, manufacturer, created by, role,
    // variation and category into the row whose Order is the index, wherever
    // the selection is now.
    void Item_Values_RestoreByOrder(qint32 lngIndex, const CAircraft &clsAircraft);
    // 1-based display positions of the headings shown; outputs of headings
    // not shown are left as passed.
    void ColumnHeadings_GetColumnPositions(qint32 &lngColumn_First_Position, qint16 &intDATE, qint16 &intMANUFACTURER,
                                           qint16 &intCREATED_BY, qint16 &intROLE, qint16 &intVARIATION,
                                           qint16 &intCATEGORY, qint16 &intATC_ID, qint16 &intATC_AIRLINE,
                                           qint16 &intATC_FLIGHT_NUMBER, qint16 &intTYPE,
                                           qint16 &intListView_Key) const;

    void Class_Close();

    // --- Commands on the selected variant ---------------------------------------------
    void Item_Aircraft_RemoveVariant();
    void Item_Aircraft_AddVariant();
    void Item_Aircraft_RenameFolder();
    // 1 show, 2 hide.
    void Items_Aircraft_HideOrShow(qint32 enumDesiredAddonState);

    // --- Selection ----------------------------------------------------------------------
    void lvwAircraft_Analyze();
    // Runs the analysis now when one is pending (a click queued it), the rows
    // were rebuilt since, or the selection differs from the one analysed last.
    void Selection_AnalyzeIfStale();
    // Selects the rows of the last analysis again (in the list and the tree).
    void Selection_RestoreAnalyzed();
    qint16 Items_Selected_Get(QStringList &sarrayItems_Selected) const;
    void Items_KeyDefinition_Get(QStringList &sarrayKeyDefinition) const;
    void Items_SelectNone();
    void Items_SelectAll();
    void Items_InvertSelection();
    void lvwAircraft_ResetAfterUpdate();
    void lvwAircraft_RestorePreviousSelections(const QStringList &sarrayItems_Selected_Saved);
    // Selects the rows with these row keys (none found, or none given: the
    // first row) and scrolls to them.
    void lvwAircraft_RestoreSelectionsByRowKey(const QStringList &sarrayRowKeys);
    void mlvwAircraft_Click();
    // The right-button menu of the list (and, forwarded, of the tree).
    // Shift: 1 Shift, 2 Ctrl, 4 Alt held when the menu was opened (0 from
    // the keyboard); "Fly Now!" starts the simulator only with 0.
    void mlvwAircraft_MouseDown(int Button, int Shift, float x, float y);
    // Whether the menu entry with this caption is unavailable for the
    // selection (n rows) and the aircraft the details pane shows.
    bool ContextMenu_ItemUnavailable(const frmContextMenus &menus, const QString &caption,
                                     const QStringList &sarrayItems_Selected, qint32 n) const;
    // The same rule for the menu entry of this name ("mnuAircraftVariant_Remove")
    // and the selection now: a key that runs an entry's command asks it
    // first, so that no key does what the menu withholds.
    bool Command_Unavailable(const char *sEntryName);
    void lvwAircraft_Rebuild(bool boolRestoreCurrentSelectionsAfterRebuild);

    // The Order keys of the last analysis.
    const QStringList &Items_Analyzed() const { return m_analyzed; }

private:
    void lvwAircraft_Columns_Build();
    void lvwAircraft_Items_Load();
    void lvwAircraft_Items_Add();
    void Item_Update(const QString &heading, const QString &value);

    void mlvwAircraft_ItemClick();
    void mlvwAircraft_ColumnClick(int index);
    void mlvwAircraft_DblClick();
    void mlvwAircraft_KeyDown(int *keyCode, int shift);
    // A command on the one selected variant: current analysis first.
    bool SingleSelection_Ready();
    void SelectedRow_Focus();
    // The menu's availability rule; is tells whether the entry asked about
    // is the one of that name.
    bool Entry_Unavailable(const std::function<bool(const char *)> &is, qint32 n) const;
    void ContextMenu_Configure(const frmContextMenus &menus, const QStringList &selected, qint32 n);
    void ContextMenu_Dispatch(const frmContextMenus &menus, const QString &caption, const QStringList &selected,
                              qint32 n, qint16 Shift);

    QPointer<ListView> m_list;
    CDbDatabasePtr m_database;
    bool m_variantRemoved = false;
    // The rows were rebuilt (or the arrays reloaded) since the last analysis.
    bool m_analysisStale = true;
    QStringList m_analyzed;
    // The last menu command opened a window that keeps the focus.
    bool m_menuKeepsFocus = false;
};
