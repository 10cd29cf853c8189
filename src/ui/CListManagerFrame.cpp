/*
 * Drives one list view for its window: it builds the columns, refills the rows, tracks the
 * selection and runs the popup menu. List_Set connects the list's signals to handlers, and clicks
 * lead to Analyze, directly or through the process queue, which reports the selection to
 * Selection_Report. Rebuild saves the selection, runs Initialize and Load, then selects rows
 * again. The list's tag is the shared busy mark: while it holds text, clicks and menu requests are
 * dropped, apart from the cases Analyze and MouseDown let through. Columns_Rig has to supply the
 * headings before a rebuild can use them.
 */
#include "ui/CListManagerFrame.h"

#include "common/HourglassScope.h"
#include "common/modErrors.h"
#include "common/modRunners.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "ui/CProcessQueue.h"
#include "ui/CReporting.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QWidget>

#include <memory>
#include <optional>

namespace {

// The hourglass for the life of a scope, counted with every other request.
int listFrameButtonCode(Qt::MouseButton button)
{
    // Any button other than left or right counts as 4, not just the middle one.
    return button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4;
}

QString listFrameCaption_Autosize()
{
    return QStringLiteral("A&uto-size Columns");
}

QString listFrameCaption_Customize()
{
    return QStringLiteral("Customize Co&lumns...");
}

QString listFrameCaption_ShowIcons()
{
    return QStringLiteral("Sho&w Icons");
}

} // namespace

CListManagerFrame::CListManagerFrame(const QString &listName, const Traits &traits, QObject *parent)
    : QObject(parent), m_traits(traits), m_listName(listName), m_support(new CListViewSupport(this))
{
}

CListManagerFrame::~CListManagerFrame() = default;

// The busy texts are written to the list's tag and compared as whole strings, so setting and
// testing must both go through these functions.
QString CListManagerFrame::Busy_Click()
{
    return QStringLiteral("click event in progress");
}

QString CListManagerFrame::Busy_Analyze()
{
    return ListBusy_AnalyzeText();
}

QString CListManagerFrame::Busy_Load()
{
    return ListBusy_LoadText();
}

QString CListManagerFrame::AnalyzeCommand() const
{
    // This text is both the key the command is registered under and the one Click_Queue adds, so
    // the two must stay equal. A list named Orders gives "Run Orders_Analyze".
    return QStringLiteral("Run ") + m_listName + QStringLiteral("_Analyze");
}

CProcessQueue *CListManagerFrame::ProcessQueue() const
{
    return m_queue.data();
}

void CListManagerFrame::ProcessQueue_Set(CProcessQueue *queue)
{
    m_queue = queue;
    // Registers the command once for a queue, so handing over the same queue again does not add a
    // second one. Frames without analysis register nothing.
    if (!queue || !m_traits.analysis || m_registeredOn == queue)
        return;
    m_registeredOn = queue;
    // The queue can outlive this frame; the guarded pointer turns a late command into a no-op.
    const QPointer<CListManagerFrame> self(this);
    queue->addCommand(AnalyzeCommand(), CProcessQueue::Containing, [self] {
        if (self)
            self->Analyze();
    });
}

QLabel *CListManagerFrame::Graphic_Create(QWidget *host)
{
    auto *graphic = new QLabel(host);
    graphic->setObjectName(QStringLiteral("mpicGraphic"));
    graphic->hide();
    return graphic;
}

ImageList &CListManagerFrame::ImageLists_Create(QObject *owner, const QString &manager)
{
    auto *rows = new ImageList(owner);
    rows->setObjectName(QStringLiteral("imglstRowImages_") + manager);
    m_support->imglstRowImages = rows;
    auto *headings = new ImageList(owner);
    headings->setObjectName(QStringLiteral("imglstColumnHeadings_") + manager);
    // Only the heading images are loaded here; the row image list is returned for the caller to
    // fill.
    ImageList_SortArrows_Load(*headings);
    m_support->imglstColumnHeadings = headings;
    return *rows;
}

void CListManagerFrame::Window_Take(QWidget *host, ListView *list, QLabel *graphic, QStatusBar *statusBar,
                                    CProgressBarEx *progress, CProcessQueue *queue)
{
    frmHost = host;
    List_Set(list);
    picGraphic = graphic;
    stsbarForm = statusBar;
    progressBar = progress;
    ProcessQueue_Set(queue);
}

void CListManagerFrame::Report_Connect(ListView *view, QStatusBar *bar)
{
    CReporting &report = m_support->Reporting();
    report.lvwReportSource = view;
    report.lvwReportSource_CListViewSupport = m_support;
    report.stsbarForm = bar;
}

void CListManagerFrame::List_Set(ListView *list)
{
    // Without this, the previous list would go on driving the handlers, and setting the same list
    // twice would run each of them twice.
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    m_support->lvwHost_Set(list);
    if (!list)
        return;
    connect(list, &ListView::mouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                                     const QPoint &at) {
        // The right button opens the menu when it is released, once the
        // press has selected the row under it.
        if (button != Qt::RightButton)
            MouseDown(listFrameButtonCode(button), ShiftState_FromModifiers(modifiers), at.x(), at.y());
    });
    // A right release runs the MouseDown that the press held back. A left release stands for the
    // click, and matters only to frames that analyse their selection.
    connect(list, &ListView::mouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                                   const QPoint &at) {
        if (button == Qt::RightButton)
            MouseDown(2, ShiftState_FromModifiers(modifiers), at.x(), at.y());
        else if (button == Qt::LeftButton && m_traits.analysis)
            Click();
    });
    connect(list, &ListView::itemClick, this, [this] {
        if (m_traits.analysis)
            ItemClick();
    });
    connect(list, &ListView::columnClick, this, [this](int index) {
        if (m_list)
            ColumnClick(m_list->columnText(index));
    });
    // The empty name leaves CurrentProcedureName as it was; the step is still run through the
    // guard.
    connect(list, &ListView::dblClick, this, [this] { handler(QString(), [this] { DblClick(); }); });
    connect(list, &ListView::itemCheck, this, [this](ListItem *item) { ItemCheck(item); });
    connect(list, &ListView::keyDown, this, [this](int *keyCode, Qt::KeyboardModifiers modifiers) {
        // Passed on by reference, so a key code set to 0 by the handler reaches the sender of the
        // signal.
        KeyDown(*keyCode, ShiftState_FromModifiers(modifiers));
    });
}

void CListManagerFrame::handler(const QString &procedure, const std::function<void()> &step)
{
    if (!procedure.isEmpty())
        CurrentProcedureName = procedure;
    Guard_Step(frmHost.data(), step);
}

// --- Columns --------------------------------------------------------------------------------

void CListManagerFrame::Columns_Rig(const QList<Column> &columns)
{
    QStringList all, required, byDefault;
    m_support->colColumnHeadings_DataTypes = Collection();
    QList<Column> rig = columns;
    // The order column is added to every rig as required and default, because
    // Items_KeyDefinition_Get identifies selected rows by it.
    rig.append({ColumnHeading_Order(), QStringLiteral("2"), true, true});
    for (const Column &column : rig) {
        all.append(column.heading);
        m_support->colColumnHeadings_DataTypes.add(column.dataType, column.heading);
        if (column.required)
            required.append(column.heading);
        if (column.byDefault)
            byDefault.append(column.heading);
    }
    m_support->colColumnHeadings_AllPossible = all;
    m_support->colColumnHeadings_Required = required;
    m_support->colColumnHeadings_Default = byDefault;
    // Takes the first of the caller's columns, not of the extended rig, so an empty rig never
    // makes the order column the main one. A name set earlier is kept.
    if (m_support->sColumnHeadings_MainItemName.isEmpty() && !columns.isEmpty())
        m_support->sColumnHeadings_MainItemName = columns.first().heading;
    // Assigning the current headings back runs the setter again, now that the possible, required
    // and default lists are in place.
    m_support->colColumnHeadings_Current_Set(m_support->colColumnHeadings_Current());
}

// Counts from 1, so that 0 can mean the column is not shown. Case and blanks around the current
// heading are ignored: with "Name" and " Size " current, "size" gives 2.
int CListManagerFrame::Column_Position(const QString &heading) const
{
    const QStringList &current = m_support->colColumnHeadings_Current();
    for (int i = 0; i < current.size(); ++i)
        if (current.at(i).trimmed().compare(heading, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

void CListManagerFrame::Columns_Autosize()
{
    m_support->Columns_Autosize(m_support->sColumnHeadings_MainItemName, frmHost.data());
}

// --- Refill -----------------------------------------------------------------------------------

void CListManagerFrame::Initialize()
{
    // Needs a list: m_list is used unchecked here, and Rebuild tests it before calling.
    ListView_Initialize(m_list);
    m_list->setMultiSelect(m_traits.multiSelect);
    ListView_Columns_Build(m_list, m_support->colColumnHeadings_Current(), m_support->sColumnHeadings_MainItemName);
    ListView_Columns_Align(m_list);
    m_list->setCheckboxes(m_traits.checkboxes);
}

void CListManagerFrame::Load(ListViewRefill *refill)
{
    // With no records the list stays as Initialize left it, and the refill is closed by its owner
    // in Rebuild instead of here.
    if (!Source_HasRecords())
        return;
    HourglassScope hourglass;
    ListViewBusy busy(m_list);
    {
        // Thousands of rows reach the views as one change.
        ListViewBatch batch(m_list);
        FillControlWithItems();
        // Sorting inside the batch lets the views receive the rows already in their restored
        // order.
        ListView_Items_Sort_Restore(m_list, *m_support, stsbarForm.data());
    }
    // Comes after the batch has closed and before the autosize, which then works on the finished
    // rows.
    if (refill)
        refill->end();
    Columns_Autosize();
}

void CListManagerFrame::Rebuild(bool keepSelection)
{
    if (!m_list)
        return;
    // Must be read before Initialize, since the rows that carry the selection are about to be
    // replaced.
    SavedSelection saved;
    if (keepSelection)
        saved = Selection_Save();
    {
        // Lives in this block so that the refill is over before focus and selection are dealt with
        // below.
        std::optional<ListViewRefill> refill;
        // Only over the columns the refill builds again: the views learn of
        // both at the reset.
        if (m_traits.refillKeepsRows && m_list->count() > 0 &&
            ListView_Columns_AreBuilt(m_list, m_support->colColumnHeadings_Current(),
                                      m_support->sColumnHeadings_MainItemName))
            refill.emplace(m_list);
        Initialize();
        Load(refill ? &*refill : nullptr);
    }
    // An empty list drops out of the tab order and takes no focus from clicks; it becomes
    // reachable again with its first row.
    if (m_traits.tabStopFollowsRows)
        m_list->setFocusPolicy(m_list->count() > 0 ? Qt::StrongFocus : Qt::NoFocus);
    if (keepSelection)
        Selection_Restore(saved);
    else if (m_traits.selectFirstWhenNotKept)
        ListView_Items_SelectFirst(m_list);
    Rebuild_End();
}

CListManagerFrame::SavedSelection CListManagerFrame::Selection_Save() const
{
    // Saves both kinds of key, since the restoreByRowKey trait decides only at restore time which
    // of them is used.
    SavedSelection saved;
    Items_Selected_Get(saved.orderKeys);
    saved.rowKeys = selectedRowKeys();
    return saved;
}

void CListManagerFrame::Selection_Restore(const SavedSelection &saved)
{
    if (!m_traits.restoreByRowKey) {
        RestorePreviousSelections(saved.orderKeys);
        return;
    }
    // Stays false when nothing was saved or no saved row exists any more; the first row is then
    // selected instead.
    bool any = false;
    if (!saved.rowKeys.isEmpty())
        any = ListView_Items_SelectByRowKey(m_list, saved.rowKeys, true);
    if (!any)
        ListView_Items_SelectFirst(m_list, true);
    ListView_SelectedItem_EnsureVisible(m_list, true);
}

void CListManagerFrame::RestorePreviousSelections(const QStringList &orderKeys)
{
    if (!m_list)
        return;
    bool any = false;
    // An empty first order key counts as no saved selection, so the search is skipped and the
    // first row is taken.
    if (!orderKeys.isEmpty() && !orderKeys.first().isEmpty())
        any = ListView_Items_SelectByOrder(m_list, orderKeys, true);
    if (!any)
        ListView_Items_SelectFirst(m_list, true);
    ListView_SelectedItem_EnsureVisible(m_list, true);
}

QStringList CListManagerFrame::selectedRowKeys() const
{
    QStringList keys;
    if (!m_list)
        return keys;
    for (int row : m_list->selectedRows())
        keys.append(m_list->item(row)->key());
    return keys;
}

// --- Selection ----------------------------------------------------------------------------------

QStringList CListManagerFrame::Items_KeyDefinition_Get() const
{
    return {ColumnHeading_Order()};
}

int CListManagerFrame::Items_Selected_Get(QStringList &selected) const
{
    selected.clear();
    QVariant result;
    const int count = ListView_Items_Selected_Get(m_list, Items_KeyDefinition_Get(), result);
    // The result is converted only when rows are selected; otherwise the caller gets the list
    // cleared above and the count.
    if (count > 0)
        selected = result.toStringList();
    return count;
}

bool CListManagerFrame::Form_InterfaceElementsFree(bool showDebugInformation) const
{
    // Any text in the tag means busy, whichever operation wrote it. Without a list there is
    // nothing to wait for, so the frame counts as free.
    const bool free = !m_list || m_list->tag().isEmpty();
    if (showDebugInformation && !free)
        ErrorLog_Append(m_listName + QStringLiteral(" is busy: ") + m_list->tag());
    return free;
}

void CListManagerFrame::Analyze()
{
    CurrentProcedureName = QStringLiteral("Public Sub ") + m_listName + QStringLiteral("_Analyze");
    if (!m_list)
        return;
    const QString tag = m_list->tag();
    // The click mark is deliberately not tested: Click_Queue sets it and this is the call it waits
    // for. Only a load or another analysis in progress turns the call away.
    if (tag == Busy_Load() || tag == Busy_Analyze())
        return;
    ListBusyMarker busy(m_list, Busy_Analyze());
    Analyze_Begin();
    lngSelectedItemKey = 0;
    QStringList selected;
    lngSelectedItems_Total = Items_Selected_Get(selected);
    // The key is set for exactly one selected row and stays 0 for none or several. An order key of
    // " 42 " gives 42; text that is no number gives 0.
    if (lngSelectedItems_Total == 1)
        lngSelectedItemKey = selected.first().trimmed().toInt();
    // Remembered so that PopupMenu_Run can tell whether the selection has changed since this
    // analysis. It is stored before the report, which may run code of the window.
    m_lastAnalysedRows = selectedRowKeys() + selected;
    Selection_Report(selected);
}

void CListManagerFrame::Items_SelectAll()
{
    ListView_Items_SelectAll(m_list);
    // Analysed at once, not through the queue, so the presenter is up to date when this returns.
    Analyze();
}

void CListManagerFrame::Items_SelectNone()
{
    ListView_Items_SelectNone(m_list);
    Analyze();
}

void CListManagerFrame::Items_InvertSelection()
{
    ListView_Items_InvertSelection(m_list);
    Analyze();
}

// --- Handlers -----------------------------------------------------------------------------------

void CListManagerFrame::Click_Queue()
{
    if (!Form_InterfaceElementsFree(false))
        return;
    if (!m_queue) {
        Analyze();
        return;
    }
    // Marks the list before queueing, so that further clicks are dropped until the analysis has
    // run: a quick second click adds no second command.
    m_list->setTag(Busy_Click());
    try {
        m_queue->add(AnalyzeCommand(), ProcessQueueInterval, true);
    } catch (...) {
        // Left marked, the list would ignore every click from now on.
        m_list->setTag(QString());
        throw;
    }
}

void CListManagerFrame::Click()
{
    // The press that came before is over, whether or not a row click followed it.
    m_support->boolSkipItemClickEvent = false;
    if (!m_list)
        return;
    handler(QStringLiteral("Private Sub ") + m_listName + QStringLiteral("_Click"), [this] { Click_Queue(); });
}

void CListManagerFrame::ItemClick()
{
    if (!m_list)
        return;
    handler(QStringLiteral("Private Sub ") + m_listName + QStringLiteral("_ItemClick"), [this] {
        if (!Form_InterfaceElementsFree(false))
            return;
        // The flag swallows a single item click and resets itself, so the next one is handled
        // normally. Click and PopupMenu_Run also clear it, or a flag left over would eat a later
        // click.
        if (m_support->boolSkipItemClickEvent) {
            m_support->boolSkipItemClickEvent = false;
            return;
        }
        Click_Queue();
    });
}

void CListManagerFrame::ColumnClick(const QString &heading)
{
    handler(QStringLiteral("Private Sub ") + m_listName + QStringLiteral("_ColumnClick"), [this, heading] {
        // The captured heading is const inside the lambda, so the sort is given a copy of its own.
        QString column = heading;
        ListView_Items_Sort(m_list, *m_support, column, stsbarForm.data());
    });
}

void CListManagerFrame::KeyDown(int &keyCode, int shift)
{
    // Keeps the original code, because the step below may set keyCode to 0 while the test for Ctrl
    // still needs the real key.
    const int key = keyCode;
    bool focusAfter = true;
    handler(QStringLiteral("Private Sub ") + m_listName + QStringLiteral("_KeyDown"), [&] {
        // F4 and Shift+F10 open the popup menu as a right click would. The code is cleared first,
        // so the list does not act on the key as well.
        if (key == Qt::Key_F4 || (key == Qt::Key_F10 && shift == 1)) {
            keyCode = 0;
            MouseDown(2, 0, 0, 0);
        } else {
            focusAfter = KeyDown_List(keyCode, shift);
        }
    });
    // Pressing Ctrl by itself must not move the focus, as it may be the start of a key combination
    // or a multiple selection.
    if (key == Qt::Key_Control && shift == 2)
        return;
    Control_SetFocus_AndRestoreActive(m_list);
    if (focusAfter)
        Control_SetFocus(m_list);
}

bool CListManagerFrame::KeyDown_List(int &, int)
{
    // By default the key is left unchanged, and false tells KeyDown not to put the focus back on
    // the list.
    return false;
}

void CListManagerFrame::MouseDown(int button, int shift, int x, int y)
{
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    handler(QStringLiteral("Private Sub ") + m_listName + QStringLiteral("_MouseDown"), [this, button] {
        // A right click may arrive while the analysis of an earlier click is still queued.
        // Dropping the mark lets the menu open, and PopupMenu_Run analyses the selection itself if
        // it has changed. Load and analysis marks are left in place and still block.
        if (button == 2 && m_traits.menuRunsPendingAnalysis && m_traits.analysis && m_list &&
            m_list->tag() == Busy_Click())
            m_list->setTag(QString());
        if (!Form_InterfaceElementsFree(false))
            return;
        if (button == 2)
            PopupMenu_Run();
        MouseDown_End(button);
    });
}

void CListManagerFrame::MouseDown_End(int) {}

void CListManagerFrame::ItemCheck(ListItem *) {}

// --- Popup menu -----------------------------------------------------------------------------------

void CListManagerFrame::PopupMenu_Run()
{
    if (!m_list)
        return;
    QStringList selected;
    int count = Items_Selected_Get(selected);
    // The press of the right button selects the row under it without a
    // click: the presenter learns of that selection before the menu is
    // built from it.
    if (m_traits.analysis && selectedRowKeys() + selected != m_lastAnalysedRows) {
        Analyze();
        // Read again, because the analysis ran the window's own code in between.
        count = Items_Selected_Get(selected);
    }
    m_lastMenuCaption.clear();
    std::unique_ptr<frmContextMenus> menus(new frmContextMenus);
    QMenu *root = Menu_Build(*menus, selected, count);
    // The tag carries the chosen caption back from the menu, so it is emptied first; still empty
    // afterwards means the menu was closed without a choice.
    menus->Tag.clear();
    menus->PopupMenu_Show(frmHost ? frmHost.data() : m_list.data(), root);
    const QString caption = menus->Tag;
    m_lastMenuCaption = caption;
    m_support->boolSkipItemClickEvent = false;
    if (caption.isEmpty())
        return;
    // Commands for the whole list are never questioned. A row command with three rows selected
    // asks first, and the answer 7 drops it; with one row it runs straight away.
    if (!Menu_Command_IsForAll(*menus, caption) && count > 1 && GroupAction_Confirm() == 7)
        return;
    // The shared commands are tried first; only a caption they do not know reaches Menu_Command.
    if (!Menu_CommonCommand(caption))
        Menu_Command(*menus, caption, selected, count);
}

QMenu *CListManagerFrame::Menu_Build(frmContextMenus &menus, const QStringList &selected, int count)
{
    // One running index serves all entries: Menu_Items_Add takes it by reference, so the shared
    // entries follow the window's own.
    qint16 index = 0;
    Menu_Items_Add(menus, index, selected, count);
    if (m_traits.menuReportItem) {
        if (m_traits.menuSeparatorBeforeReport)
            mnuItems_Item_Set(&menus, index, QStringLiteral("-"), false, false);
        mnuItems_Item_Set(&menus, index, UiText_Report(), false, false);
    }
    // The two column commands depend on the view: their last flag is set whenever the list is not
    // in report view.
    const bool report = m_list->view() == ListView::Report;
    mnuItems_Item_Set(&menus, index, listFrameCaption_Autosize(), false, !report);
    mnuItems_Item_Set(&menus, index, listFrameCaption_Customize(), false, !report);
    return menus.mnuBlank;
}

void CListManagerFrame::Menu_Items_Add(frmContextMenus &, qint16 &, const QStringList &, int) {}

bool CListManagerFrame::Menu_Command_IsForAll(const frmContextMenus &, const QString &caption) const
{
    // Captions are compared whole, ampersand included, so an entry must be added with the same
    // text function that is tested here.
    return caption == UiText_Report() || caption == listFrameCaption_Autosize() ||
           caption == listFrameCaption_Customize() || caption == listFrameCaption_ShowIcons();
}

void CListManagerFrame::Menu_Command(const frmContextMenus &, const QString &, const QStringList &, int) {}

bool CListManagerFrame::Menu_CommonCommand(const QString &caption)
{
    if (caption == UiText_Report()) {
        m_support->Reporting().ListViewToBasicReport();
    } else if (caption == listFrameCaption_Autosize()) {
        Columns_Autosize();
    } else if (caption == listFrameCaption_Customize()) {
        // Headers the user dragged are the order the chooser starts from.
        m_support->ColumnsStructure_SyncWithControl();
        // The list is rebuilt only when the dialog reports true; the selection is kept across the
        // change.
        if (m_support->Columns_Customize_ShowDialog(stsbarForm.data()))
            Rebuild(true);
    } else if (caption == listFrameCaption_ShowIcons()) {
        // The flag is switched before the rebuild, so the rows are filled again under the new
        // setting.
        m_support->boolShowIcons = !m_support->boolShowIcons;
        Rebuild(true);
    } else {
        return false;
    }
    return true;
}
