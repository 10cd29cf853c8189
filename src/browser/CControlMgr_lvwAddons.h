#pragma once

#include "ui/CListViewSupport.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class CAddonPresentationManager;
class CAddon_ItemGroup;
class CAddons_ItemGroups;
class CProcessQueue;
class CProgressBarEx;
class ListItem;
class ListView;
class QLabel;
class QStatusBar;
class QWidget;

// The positions (1-based, in display order) of the add-on list's columns in
// the current set; 0 for a column that is not shown.
struct AddonColumnPositions
{
    qint32 lngColumn_First_Position = 0; // "Addon Name"
    qint32 intDATEINSTALLED = 0;
    qint32 intDATEREMOVED = 0;
    qint32 intFolderDate = 0;
    qint32 intREFNUM = 0;
    qint32 intGROUP = 0;
    qint32 intAUTHOR = 0;
    qint32 intSOURCENAME = 0;
    qint32 intFILESIZE = 0;
    qint32 intFILETOTAL = 0;
    qint32 intSOURCETYPE = 0;
    qint32 intRATING = 0;
    qint32 intListView_Key = 0; // "Order"
};

// The add-on list (lvwAddons) of the windows the add-on presenter serves:
// one row per add-on of the presenter's list, columns by host kind, the
// search bar's text as a row filter, the selection kept across rebuilds and
// reported to the presenter, and the list's keys and popup menu, whose
// commands go to the presenter.
//
// A click never does the work itself: it marks the list busy and queues
// "Run lvwAddons_Analyze" on the window's request queue; the presenter's
// queue runs lvwAddons_Analyze a moment later.
//
// Rows carry their add-on's list key as their row key: the text of lngKey,
// or in the history list the composite key of key and installation date.
class CControlMgr_lvwAddons : public QObject
{
    Q_OBJECT
public:
    // The key columns of the selected rows, one row per selected row: {key},
    // or in the history list {key, date installed as key text}.
    using SelectedRows = QList<QStringList>;

    explicit CControlMgr_lvwAddons(QObject *parent = nullptr);
    ~CControlMgr_lvwAddons() override;

    // The add-ons shown; the manager reads it (and sets boolProcess of its
    // groups in the import list).
    std::shared_ptr<::CAddons_ItemGroups> CAddons_ItemGroups;
    ::CAddonPresentationManager *CAddonPresentationManager = nullptr;
    QPointer<QWidget> frmHost;
    QPointer<QLabel> picGraphic;
    QPointer<QStatusBar> stsbarForm;
    ::CProgressBarEx *CProgressBarEx = nullptr;
    // Column, sort and view model of the list.
    ::CListViewSupport CListViewSupport;
    qint32 lngSelectedItems_Total = 0;
    // The selected add-on's key when exactly one row is selected, else 0.
    qint32 lngSelectedItemKey = 0;
    // History list: the installation date of the one selected row, else invalid.
    QDateTime dteDateInstalled;
    // The window's request queue (with its timer).
    QPointer<CProcessQueue> mcolProcessQueue;

    // Holds the list (its events reach this manager from then on) and gives
    // it to the list support.
    void lvwAddons(ListView *list);
    ListView *lvwAddons() const { return mlvwAddons; }

    // The column sets of the import and the history list; without either call
    // the sets are those of the Work With and removal-selection lists.
    void ColumnHeadings_RigForImportAddons();
    void ColumnHeadings_RigForAddonHistory();
    void ColumnHeadings_GetColumnPositions(AddonColumnPositions &positions) const;

    // Rebuilds columns and rows; the selection comes back when asked (and the
    // window is visible), else the first row is selected when asked.
    void lvwAddons_Rebuild(bool boolRestoreCurrentSelectionsAfterRebuild, bool boolSelectFirstItemAfterSort);
    // Reads the selection and hands it to the presenter (Addon_Selected).
    void lvwAddons_Analyze();

    qint32 Items_Selected_Get(SelectedRows &sarrayItems_Selected) const;
    void Items_KeyDefinition_Get(QStringList &sarrayKeyDefinition) const;
    void Items_SelectAll();
    void Items_SelectNone();
    void Items_InvertSelection();
    // Selects the saved rows again; when none of them is listed, only the first row.
    void lvwAddons_RestorePreviousSelections(const SelectedRows &sarrayItems_Selected_Saved);
    // Counts the listed add-ons among the selected by status: installed (1)
    // and File Cabinet (2). Both stay 0 in the history list.
    void Items_TallyStatus(const SelectedRows &sarrayItems_Selected, qint32 &intTotalAddonsInstalledToFS,
                           qint32 &intTotalAddonsInstalledToFileCabinet) const;
    // Write the text into the one selected row's cell when its column is shown.
    void Item_UpdateAuthors(const QString &sNewValue);
    void Item_UpdateRating(const QString &sNewValue);

    // The list add-on of a row key ("" or unknown: null).
    std::shared_ptr<CAddon_ItemGroup> Addon_Get(const QString &listKey) const;
    // The list key of a selected row as Items_Selected_Get gives it.
    QString ListKey_Get(const QStringList &selectedRow) const;

    // The list's events.
    void mlvwAddons_Click();
    void mlvwAddons_ItemClick();
    void mlvwAddons_ColumnClick(int columnIndex);
    void mlvwAddons_KeyDown(int &keyCode, int shift);
    void mlvwAddons_MouseDown(int button, int shift, int x, int y);

private:
    // One column of a set: its heading and how it sorts ("1" text, "2" number, "3" date).
    struct AddonColumn
    {
        QString heading;
        const char *type;
    };
    // The six columns the Work With and history sets share.
    static QList<AddonColumn> ColumnHeadings_AddCommonColumns();
    void columnSets_Set(const QList<AddonColumn> &all, const QStringList &required, const QStringList &defaults);
    bool isHistory() const;
    bool isImport() const;
    qint32 hostKind() const;
    void lvwAddons_Columns_Build();
    void lvwAddons_Items_Load(bool boolSelectFirstItemAfterSort);
    void lvwAddons_Items_Add();
    void addonRow_Write(ListItem *item, CAddon_ItemGroup &group, const AddonColumnPositions &positions);
    bool addonRow_MatchesSearch(const CAddon_ItemGroup &group, const AddonColumnPositions &positions,
                                const QString &search, bool matchCase, bool wholeWord) const;
    void column_Update(qint32 position, const QString &text);
    // Shows the popup menu and runs the chosen command; False when that
    // command leaves the focus elsewhere ("Report", "Wor&k With Addon(s)").
    bool PopupMenu_Show();
    // Runs the chosen entry's command; False when the focus stays where the command left it.
    bool PopupMenu_Command(const QString &caption, const SelectedRows &selected, qint32 total,
                           const QStringList &workWithKeys);

    QPointer<ListView> mlvwAddons;
};
