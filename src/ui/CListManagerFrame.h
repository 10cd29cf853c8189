#pragma once

#include "ui/CListViewSupport.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class CProcessQueue;
class CProgressBarEx;
class ImageList;
class ListItem;
class ListView;
class ListViewRefill;
class QLabel;
class QMenu;
class QStatusBar;
class QWidget;
class frmContextMenus;

// The frame every list manager of the content, AI-traffic and maintenance
// windows is built on (a list manager is named "CControlMgr_" + its list).
// It owns the list's column model, refills the list from the presenter's
// records keeping the selection, turns clicks and keys into the queued
// command "Run <list>_Analyze" so that the presenter learns of a new
// selection one step later, sorts on a header click and runs the popup
// menu with its common tail ("Report", "A&uto-size Columns",
// "Customize Co&lumns..."). A subclass gives its columns, rows, menu
// commands and what it reports to its presenter through the virtual
// members below, and picks the variations in Traits.
//
// The presenter creates the manager, makes its image lists
// (ImageLists_Create), hands over the window, the list, the status bar, the
// progress bar and the window's process queue (Window_Take), loads the
// saved columns and sort into ListViewSupport() and calls Rebuild whenever
// its data change.
//
// The list's Tag is its busy state: "click event in progress" from a click
// until the queued analysis runs, "analyze event in progress" while it
// runs, then empty. While it is not empty clicks, menus and the analysis
// are dropped, not delayed. Every handler clears what it set on every way
// out, an exception included, and sends unexpected errors to the error
// reporter with frmHost as the window.
class CListManagerFrame : public QObject
{
    Q_OBJECT
public:
    // The variations among the list managers.
    struct Traits
    {
        bool multiSelect = false;        // several rows may be selected
        bool checkboxes = false;         // a check box per row
        bool analysis = true;            // clicks queue "Run <list>_Analyze"
        bool tabStopFollowsRows = true;  // an empty list takes no tab stop
        bool selectFirstWhenNotKept = true; // a refill that keeps nothing selects the first row
        bool menuReportItem = true;      // the menu's tail begins with "Report"
        bool menuSeparatorBeforeReport = false;
        // The saved selection is found again by the row keys the list gives
        // its rows (ListView::addItem), not by "Order": for lists whose
        // records are read again and numbered anew on a refill.
        bool restoreByRowKey = false;
        // A right button that comes while a click's analysis still waits in
        // the queue runs that analysis first instead of being dropped, so
        // the menu acts on the rows the user sees selected.
        bool menuRunsPendingAnalysis = false;
        // A refill keeps the row objects of the records that come again
        // (by row key, ListViewRefill) instead of deleting and making them:
        // for long lists refilled after every change. The list ends exactly
        // as an emptied and filled one.
        bool refillKeepsRows = false;
    };

    CListManagerFrame(const QString &listName, const Traits &traits, QObject *parent = nullptr);
    ~CListManagerFrame() override;

    // Set by the presenter before the first refill.
    QPointer<QWidget> frmHost;     // owner of the menu, font of the autosize
    QPointer<QLabel> picGraphic;   // icon canvas of lists that draw icons
    QPointer<QStatusBar> stsbarForm; // its "Primary" panel carries notices
    CProgressBarEx *progressBar = nullptr;
    // The window's process queue, shared with the presenter and every list
    // of the window; setting it registers "Run <list>_Analyze".
    void ProcessQueue_Set(CProcessQueue *queue);
    CProcessQueue *ProcessQueue() const;

    // The selection at the last analysis.
    qint32 lngSelectedItems_Total = 0;
    qint32 lngSelectedItemKey = 0; // "Order" of the one selected row, else 0

    CListViewSupport &ListViewSupport() { return *m_support; }
    const CListViewSupport &ListViewSupport() const { return *m_support; }

    // The hidden picture the lists of a window draw their icons on
    // ("mpicGraphic"), made on the window.
    static QLabel *Graphic_Create(QWidget *host);
    // The column model's two image lists, owned by owner and named after the
    // list's manager: "imglstColumnHeadings_" + manager with the sort
    // arrows, and "imglstRowImages_" + manager, returned for the caller to fill.
    ImageList &ImageLists_Create(QObject *owner, const QString &manager);
    // Everything the presenter hands over before the first refill, in one
    // call: the window, the list (List_Set), the icon canvas, the status
    // bar, the progress bar and the window's process queue (ProcessQueue_Set).
    void Window_Take(QWidget *host, ListView *list, QLabel *graphic, QStatusBar *statusBar, CProgressBarEx *progress,
                     CProcessQueue *queue);
    // The popup menu's "Report" reads view and tells where it went on bar.
    void Report_Connect(ListView *view, QStatusBar *bar);

    // Takes the list: from now on its events arrive here.
    void List_Set(ListView *list);
    ListView *List() const { return m_list; }
    const QString &ListName() const { return m_listName; }
    // "Run <list>_Analyze".
    QString AnalyzeCommand() const;

    // Refills the list; with keepSelection the rows selected before are
    // selected again (the first row when none of them is left).
    void Rebuild(bool keepSelection);
    // Selects the rows whose "Order" is among the keys; the first row when
    // none is; then scrolls the selection into view.
    void RestorePreviousSelections(const QStringList &orderKeys);

    // The key column: {"Order"}.
    QStringList Items_KeyDefinition_Get() const;
    // The "Order" texts of the selected rows; returns their number.
    int Items_Selected_Get(QStringList &selected) const;

    // True when the list is not busy (its Tag is empty). The flag only asks
    // for a trace.
    virtual bool Form_InterfaceElementsFree(bool showDebugInformation = false) const;

    // Reads the selection and reports it to the presenter; dropped while a
    // load or another analysis runs.
    void Analyze();

    // The handlers of the list's events, public so that presenters and
    // tests run them as the user would.
    void Click();
    void ItemClick();
    void ColumnClick(const QString &heading);
    // Key codes are Qt's; shift 1 Shift, 2 Ctrl, 4 Alt. A handled key comes
    // back as 0.
    void KeyDown(int &keyCode, int shift);
    // Buttons 1 left, 2 right (opens the popup menu), 4 middle.
    void MouseDown(int button, int shift, int x, int y);

    // Select all, none, invert; each followed by the analysis.
    void Items_SelectAll();
    void Items_SelectNone();
    void Items_InvertSelection();

    // The busy texts of the list's Tag.
    static QString Busy_Click();   // "click event in progress"
    static QString Busy_Analyze(); // "analyze event in progress"
    static QString Busy_Load();    // "load event in progress"

protected:
    // The column sets in one call, each heading with its sort kind ("1"
    // text, "2" number, "3" date); "Order" is added to every set.
    struct Column
    {
        QString heading;
        QString dataType;
        bool required = false;
        bool byDefault = true;
    };
    void Columns_Rig(const QList<Column> &columns);

    // 1-based position of the heading among the shown columns, 0 when hidden.
    int Column_Position(const QString &heading) const;

    // --- What each list gives -------------------------------------------------
    // False when the presenter holds no records: the refill leaves the list empty.
    virtual bool Source_HasRecords() const = 0;
    // Adds one row per record (the list is empty, its columns built).
    virtual void FillControlWithItems() = 0;
    // The presenter learns of the selection read by the analysis.
    virtual void Selection_Report(const QStringList &selected) = 0;
    // Runs at the start of the analysis, after the busy mark is set.
    virtual void Analyze_Begin() {}
    // After a refill (selection restored).
    virtual void Rebuild_End() {}

    // The popup menu. The default builds mnuBlank from Menu_Items_Add and
    // the tail; a list with a prebuilt menu returns that menu instead.
    virtual QMenu *Menu_Build(frmContextMenus &menus, const QStringList &selected, int count);
    // The list's own entries before the tail (mnuItems_Item_Set).
    virtual void Menu_Items_Add(frmContextMenus &menus, qint16 &index, const QStringList &selected, int count);
    // True for a command that runs without the several-items question
    // (the default: the tail's commands).
    virtual bool Menu_Command_IsForAll(const frmContextMenus &menus, const QString &caption) const;
    // Carries out one of the list's own commands.
    virtual void Menu_Command(const frmContextMenus &menus, const QString &caption, const QStringList &selected,
                              int count);
    // The list's own keys; true when the list takes the focus back afterwards.
    virtual bool KeyDown_List(int &keyCode, int shift);
    // After a press of any button (and after its menu).
    virtual void MouseDown_End(int button);
    virtual void DblClick() {}
    virtual void ItemCheck(ListItem *item);

    // The tail's commands: report, autosize, column chooser, icons on and off.
    bool Menu_CommonCommand(const QString &caption);
    // The caption chosen in the last popup menu ("" when it was dismissed).
    const QString &Menu_LastCaption() const { return m_lastMenuCaption; }
    void Columns_Autosize();

    // Runs a handler step: records the procedure, reports an unexpected
    // error (Retry runs it again).
    void handler(const QString &procedure, const std::function<void()> &step);

    Traits m_traits;

private:
    struct SavedSelection
    {
        QStringList orderKeys;
        QStringList rowKeys;
    };
    void Initialize();
    // Fills the emptied list; a refill in progress ends before the columns
    // are sized (the views reset at its end).
    void Load(ListViewRefill *refill = nullptr);
    SavedSelection Selection_Save() const;
    void Selection_Restore(const SavedSelection &saved);
    void Click_Queue();
    void PopupMenu_Run();
    QStringList selectedRowKeys() const;

    QString m_listName;
    CListViewSupport *m_support;
    QPointer<ListView> m_list;
    QPointer<CProcessQueue> m_queue;
    QPointer<CProcessQueue> m_registeredOn;
    QStringList m_lastAnalysedRows; // row positions and keys seen by the last analysis
    QString m_lastMenuCaption;
};
