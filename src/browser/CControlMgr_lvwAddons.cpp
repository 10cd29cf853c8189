/*
 * Fills and runs a list of add-ons whose columns, filters and keys depend on the host that shows
 * it: import, history or another. A rebuild lays out the columns, adds a row for each group that
 * passes the host's filter and the search text, then sorts. Cells find their place through
 * positions worked out from the current headings, so these must be set before rows are written.
 * Clicks only queue an analysis; lvwAddons_Analyze records the selection and then informs the
 * presenter. The row key links a row to its group, and in history it also includes the
 * installation date.
 */
#include "browser/CControlMgr_lvwAddons.h"

#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/modAddonBrowserCodes.h"
#include "common/modErrors.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "install/modAddonWindowOpeners.h"
#include "startup/modGlobals_App.h"
#include "ui/CProcessQueue.h"
#include "ui/CProgressBarEx.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStatusBar>

namespace {

// These texts are both the visible headings and the names by which the code finds a column, its
// data type and its cell text. Comparing against a copy with another spelling would leave the
// column empty.
const QString AddonName = QStringLiteral("Addon Name");
const QString DateInstalled = QStringLiteral("Date Installed");
const QString DateRemoved = QStringLiteral("Date Removed");
const QString FolderDate = QStringLiteral("Folder Date");
const QString ReferenceNumber = QStringLiteral("Reference #");
const QString GroupColumn = QStringLiteral("Group");
const QString Authors = QStringLiteral("Author(s)");
const QString SourceName = QStringLiteral("Source Name");
const QString SizeColumn = QStringLiteral("Size");
const QString FilesColumn = QStringLiteral("Files");
const QString Origin = QStringLiteral("Origin");
const QString Rating = QStringLiteral("Rating");
const QString Order = QStringLiteral("Order");

const QString ClickEventText = QStringLiteral("click event in progress");
// This is a command text for the process queue. mlvwAddons_Click adds it there instead of calling
// lvwAddons_Analyze itself.
const QString RunAnalyze = QStringLiteral("Run lvwAddons_Analyze");
// The start, value and stop calls of the progress bar all pass this same owner name.
const QString ProgressOwner = QStringLiteral("lvwAddons");

// Rows per step of the progress bar while the list fills.
constexpr int AddonRows_ProgressStep = 1000;

// The row icon of an installation status ("" none).
QString addonRow_IconKey(qint32 category)
{
    // A status outside these three gives an empty key, and addonRow_Write then sets no icon for
    // the row.
    switch (category) {
    case AddonStatus_Installed: return QStringLiteral("FS_16X16X256");
    case AddonStatus_FileCabinet: return QStringLiteral("TV_16X16");
    case AddonStatus_Removed: return QStringLiteral("TRASHCAN_16X16X256");
    default: return QString();
    }
}

} // namespace

// Sets up the columns for hosts other than import and history. Those two replace the set through
// their ColumnHeadings_RigFor methods.
CControlMgr_lvwAddons::CControlMgr_lvwAddons(QObject *parent) : QObject(parent)
{
    CListViewSupport.Reporting().sTitle = QStringLiteral("Addons");
    CListViewSupport.sColumnHeadings_MainItemName = AddonName;
    // The dates, sizes, counts and ratings stay whole beside long names.
    CListViewSupport.colColumnHeadings_GivingWay = {SourceName, Authors, AddonName};
    // Each heading is paired with a type code: "1" for text, "2" for numbers and "3" for dates.
    // Order is in every set and is always required, because it shows the group's key, which
    // Items_Selected_Get falls back on.
    columnSets_Set(QList<AddonColumn>{{AddonName, "1"}, {DateInstalled, "3"}, {ReferenceNumber, "2"}} +
                       ColumnHeadings_AddCommonColumns() + QList<AddonColumn>{{Order, "2"}},
                   {AddonName, Order}, {AddonName, DateInstalled, Order});
}

CControlMgr_lvwAddons::~CControlMgr_lvwAddons() = default;

// The constructor and the history set both insert these columns before Order. The import set does
// without them.
QList<CControlMgr_lvwAddons::AddonColumn> CControlMgr_lvwAddons::ColumnHeadings_AddCommonColumns()
{
    return {{Authors, "1"}, {SourceName, "1"}, {SizeColumn, "2"}, {FilesColumn, "2"}, {Origin, "1"}, {Rating, "2"}};
}

// Replaces the whole column set. The old headings and types are cleared first, so nothing from
// another host's set remains.
void CControlMgr_lvwAddons::columnSets_Set(const QList<AddonColumn> &all, const QStringList &required,
                                           const QStringList &defaults)
{
    Collection &types = CListViewSupport.colColumnHeadings_DataTypes;
    types.clear();
    CListViewSupport.colColumnHeadings_AllPossible.clear();
    for (const AddonColumn &column : all) {
        CListViewSupport.colColumnHeadings_AllPossible.append(column.heading);
        types.add(QString::fromLatin1(column.type), column.heading);
    }
    CListViewSupport.colColumnHeadings_Required = required;
    CListViewSupport.colColumnHeadings_Default = defaults;
    // The current columns go back to the defaults, so a choice of columns made before a call to
    // one of the rig methods is lost.
    CListViewSupport.colColumnHeadings_Current_Set(defaults);
}

// Here Folder Date is filled from the group's dteDateInstalled, and Group shows the same number as
// Order.
void CControlMgr_lvwAddons::ColumnHeadings_RigForImportAddons()
{
    columnSets_Set({{AddonName, "1"}, {FolderDate, "3"}, {GroupColumn, "2"}, {Order, "2"}}, {AddonName, Order},
                   {AddonName, GroupColumn, FolderDate, Order});
}

// Date Installed is required here as well, because in history a row is identified by its key
// together with that date.
void CControlMgr_lvwAddons::ColumnHeadings_RigForAddonHistory()
{
    columnSets_Set(QList<AddonColumn>{{AddonName, "1"}, {DateInstalled, "3"}, {DateRemoved, "3"}, {ReferenceNumber, "2"}} +
                       ColumnHeadings_AddCommonColumns() + QList<AddonColumn>{{Order, "2"}},
                   {AddonName, DateInstalled, Order}, {AddonName, DateInstalled, Order});
}

// Positions count from 1: with Addon Name, Date Installed and Order current, they become 1, 2 and
// 3. A heading that is not current leaves its field untouched, so callers pass a new structure and
// take a position above 0 to mean that the column is shown.
void CControlMgr_lvwAddons::ColumnHeadings_GetColumnPositions(AddonColumnPositions &p) const
{
    const QList<QPair<QString, qint32 *>> columnSlots = {
        {AddonName, &p.lngColumn_First_Position}, {DateInstalled, &p.intDATEINSTALLED}, {DateRemoved, &p.intDATEREMOVED},
        {FolderDate, &p.intFolderDate},           {ReferenceNumber, &p.intREFNUM},       {GroupColumn, &p.intGROUP},
        {Authors, &p.intAUTHOR},                  {SourceName, &p.intSOURCENAME},       {SizeColumn, &p.intFILESIZE},
        {FilesColumn, &p.intFILETOTAL},           {Origin, &p.intSOURCETYPE},           {Rating, &p.intRATING},
        {Order, &p.intListView_Key}};
    const QStringList &current = CListViewSupport.colColumnHeadings_Current();
    for (int i = 0; i < current.size(); ++i)
        for (const auto &slot : columnSlots)
            if (String_Trim(current.at(i)).compare(slot.first, Qt::CaseInsensitive) == 0)
                *slot.second = i + 1;
}

// --- The list and its rows ---------------------------------------------------------------

void CControlMgr_lvwAddons::lvwAddons(ListView *list)
{
    // The old list is disconnected first. Otherwise it would go on calling this object, and
    // setting the same list twice would make each event arrive twice. A null list just detaches.
    if (mlvwAddons)
        disconnect(mlvwAddons, nullptr, this, nullptr);
    mlvwAddons = list;
    CListViewSupport.lvwHost_Set(list);
    if (!list)
        return;
    // A click is taken on release of the mouse button. An item click has its own handler, because
    // it can be told to skip one event.
    connect(list, &ListView::mouseUp, this, [this] { mlvwAddons_Click(); });
    connect(list, &ListView::itemClick, this, [this] { mlvwAddons_ItemClick(); });
    connect(list, &ListView::columnClick, this, [this](int index) { mlvwAddons_ColumnClick(index); });
    // The key code arrives as a pointer and is passed on by reference, so the sender sees the 0
    // that mlvwAddons_KeyDown writes for a handled key.
    connect(list, &ListView::keyDown, this, [this](int *keyCode, Qt::KeyboardModifiers modifiers) {
        mlvwAddons_KeyDown(*keyCode, ShiftState_FromModifiers(modifiers));
    });
    connect(list, &ListView::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &at) {
                // The right button becomes 2, the middle one 4 and any other 1.
                // mlvwAddons_MouseDown opens the popup for 2.
                const int code = button == Qt::RightButton ? 2 : button == Qt::MiddleButton ? 4 : 1;
                mlvwAddons_MouseDown(code, ShiftState_FromModifiers(modifiers), at.x(), at.y());
            });
}

// Without a presenter the result is AddonHost_None, so isHistory and isImport are both false and
// the general behaviour applies.
qint32 CControlMgr_lvwAddons::hostKind() const
{
    return CAddonPresentationManager ? CAddonPresentationManager->enumHostClient : AddonHost_None;
}

bool CControlMgr_lvwAddons::isHistory() const
{
    return hostKind() == AddonHost_History;
}

bool CControlMgr_lvwAddons::isImport() const
{
    return hostKind() == AddonHost_Import;
}

void CControlMgr_lvwAddons::lvwAddons_Rebuild(bool boolRestoreCurrentSelectionsAfterRebuild,
                                              bool boolSelectFirstItemAfterSort)
{
    // The selection has to be read before the columns and rows are built again, since it is taken
    // from the rows themselves.
    SelectedRows saved;
    if (boolRestoreCurrentSelectionsAfterRebuild)
        Items_Selected_Get(saved);
    lvwAddons_Columns_Build();
    lvwAddons_Items_Load(boolSelectFirstItemAfterSort);
    // The saved rows are selected again only while the host window is visible.
    if (boolRestoreCurrentSelectionsAfterRebuild && frmHost && frmHost->isVisible())
        lvwAddons_RestorePreviousSelections(saved);
}

void CControlMgr_lvwAddons::lvwAddons_Columns_Build()
{
    if (!mlvwAddons)
        return;
    // The order matters here: the columns must exist before they can be aligned.
    ListView_Initialize(mlvwAddons);
    ListView_ViewType_Apply(mlvwAddons, CListViewSupport);
    ListView_Columns_Build(mlvwAddons, CListViewSupport.colColumnHeadings_Current(), AddonName);
    ListView_Columns_Align(mlvwAddons);
}

void CControlMgr_lvwAddons::lvwAddons_Items_Load(bool boolSelectFirstItemAfterSort)
{
    // With no groups nothing is loaded, sorted or selected.
    if (!mlvwAddons || !CAddons_ItemGroups || CAddons_ItemGroups->colAddonItemGroups.IsEmpty())
        return;
    {
        // The inner block limits the load scope to adding, sorting and sizing. The first row is
        // selected after the scope has ended.
        FileListLoadScope load(mlvwAddons);
        lvwAddons_Items_Add();
        ListView_Items_Sort_Restore(mlvwAddons, CListViewSupport, stsbarForm);
        CListViewSupport.Columns_Autosize(AddonName, frmHost);
    }
    if (boolSelectFirstItemAfterSort)
        ListView_Items_SelectFirst(mlvwAddons);
}

// The text of one of the list's columns for an add-on.
static QString addonCell_Text(const QString &column, const CAddon_ItemGroup &group)
{
    // Import has no date field of its own: Folder Date and Date Installed read the same member.
    if (column == DateInstalled || column == FolderDate)
        return AddonDate_Text(group.dteDateInstalled);
    if (column == DateRemoved)
        return AddonDate_Text(group.dteDateRemoved);
    // These three headings all show the key, so group 12 has "12" in each of them that is
    // displayed.
    if (column == ReferenceNumber || column == GroupColumn || column == Order)
        return QString::number(group.lngKey);
    if (column == Authors)
        return group.sAuthors;
    if (column == SourceName)
        return group.sSource_Name;
    if (column == SizeColumn)
        return Size_Format(group.lngSource_Size, false);
    if (column == FilesColumn)
        return Number_Format(double(group.lngSource_Total_Files));
    if (column == Origin)
        return AddonSourceType_Text_Get(group.lngSource_Type);
    if (column == Rating)
        return AddonRating_Text_Get(group.lngRating);
    // Addon Name needs no case, because its text is given to addItem when the row is created.
    return QString();
}

// The value a number or date cell sorts by.
static QVariant addonCell_SortValue(const QString &column, const CAddon_ItemGroup &group)
{
    // A date that is shown as empty text gets an empty sort value, so the two agree and no date is
    // sorted that the user cannot see.
    if (column == DateInstalled || column == FolderDate)
        return AddonDate_Text(group.dteDateInstalled).isEmpty() ? QVariant() : QVariant(group.dteDateInstalled);
    if (column == DateRemoved)
        return AddonDate_Text(group.dteDateRemoved).isEmpty() ? QVariant() : QVariant(group.dteDateRemoved);
    // Sizes are sorted by the raw number. As formatted text, a value starting with 10 would come
    // before one starting with 9.
    if (column == SizeColumn)
        return QVariant(group.lngSource_Size);
    if (column == Rating)
        return QVariant(group.lngRating);
    return QVariant();
}

bool CControlMgr_lvwAddons::addonRow_MatchesSearch(const CAddon_ItemGroup &group, const AddonColumnPositions &p,
                                                   const QString &search, bool matchCase, bool wholeWord) const
{
    // The name is searched whether or not its column is shown. Every other column counts only
    // while it is displayed, so the same search can find fewer add-ons when columns are hidden.
    if (String_Contains(group.sGroupName, search, matchCase, wholeWord))
        return true;
    const QList<QPair<qint32, QString>> searched = {
        {p.intDATEINSTALLED, DateInstalled}, {p.intDATEREMOVED, DateRemoved}, {p.intREFNUM, ReferenceNumber},
        {p.intAUTHOR, Authors},              {p.intSOURCENAME, SourceName},   {p.intFILESIZE, SizeColumn},
        {p.intFILETOTAL, FilesColumn},       {p.intSOURCETYPE, Origin},       {p.intRATING, Rating},
        {p.intFolderDate, FolderDate},       {p.intGROUP, GroupColumn}};
    // The search looks at the formatted text, as the user sees it, and not at the stored number or
    // date.
    for (const auto &column : searched)
        if (column.first > 0 && String_Contains(addonCell_Text(column.second, group), search, matchCase, wholeWord))
            return true;
    return false;
}

void CControlMgr_lvwAddons::addonRow_Write(ListItem *item, CAddon_ItemGroup &group, const AddonColumnPositions &p)
{
    const qint32 main = p.lngColumn_First_Position;
    // Hidden columns have position 0 or below and are skipped, so the calls below can name every
    // column that might be shown.
    auto write = [&](qint32 position, const QString &column) {
        if (position > 0)
            ListView_ItemColumnText_Set(position, main, item, addonCell_Text(column, group),
                                        addonCell_SortValue(column, group));
    };
    if (isImport()) {
        // Together with the reset in lvwAddons_Items_Add, this leaves the flag set for exactly
        // those import groups that got a row.
        group.boolProcess = true;
        write(p.intFolderDate, FolderDate);
        write(p.intGROUP, GroupColumn);
    } else {
        // Icons are used only if they are switched on, an image list exists and it holds fewer
        // images than the limit.
        if (CListViewSupport.boolShowIcons && CListViewSupport.imglstRowImages &&
            CListViewSupport.imglstRowImages->count() < FileList_RowIcons_Max) {
            const QString icon = addonRow_IconKey(group.enumAddonInstallationCategory);
            if (!icon.isEmpty())
                item->setSmallIcon(icon);
        }
        write(p.intDATEINSTALLED, DateInstalled);
        write(p.intDATEREMOVED, DateRemoved);
        write(p.intAUTHOR, Authors);
        write(p.intSOURCENAME, SourceName);
        write(p.intFILESIZE, SizeColumn);
        write(p.intFILETOTAL, FilesColumn);
        write(p.intSOURCETYPE, Origin);
        write(p.intRATING, Rating);
        write(p.intREFNUM, ReferenceNumber);
    }
    write(p.intListView_Key, Order);
}

void CControlMgr_lvwAddons::lvwAddons_Items_Add()
{
    const KeyedCollection<CAddon_ItemGroup> &groups = CAddons_ItemGroups->colAddonItemGroups;
    if (groups.IsEmpty())
        return;
    ::CAddonPresentationManager *presenter = CAddonPresentationManager;
    QString search;
    bool matchCase = false, wholeWord = false;
    // Without a presenter the search text stays empty and both filters stay at their "all" value,
    // so every group is listed.
    if (presenter) {
        if (presenter->cboSearchBarCriteria)
            search = presenter->cboSearchBarCriteria->currentText();
        matchCase = presenter->chkSearchBarMatchCase && presenter->chkSearchBarMatchCase->isChecked();
        wholeWord = presenter->chkSearchBarMatchWholeWord && presenter->chkSearchBarMatchWholeWord->isChecked();
    }
    if (CListViewSupport.boolShowIcons && CListViewSupport.imglstRowImages)
        mlvwAddons->setSmallIcons(CListViewSupport.imglstRowImages);
    // Looked up once for the whole fill, since the headings do not change while rows are added.
    AddonColumnPositions positions;
    ColumnHeadings_GetColumnPositions(positions);

    StatusBar_PanelText_Set(QStringLiteral("Building display..."), stsbarForm, QStringLiteral("Primary"));
    ProgressBarEx_Start(CProgressBarEx, 1, groups.Count(), ProgressOwner, QString());
    const qint32 typeFilter = presenter ? presenter->enumAddonTypeCategory : AddonType_All;
    const qint32 statusFilter = presenter ? presenter->enumAddonInstallationCategory : AddonStatus_All;
    int examined = 0;
    for (const auto &entry : groups) {
        // Groups that are filtered out are counted too, because the end of the progress bar is the
        // number of all groups.
        ++examined;
        CAddon_ItemGroup &group = *entry.item;
        // Import filters by add-on type and history by installation status. Other hosts use
        // neither, so only the search text can leave out a group there.
        if (isImport()) {
            // Cleared before any filter is applied, so a group hidden by this fill does not keep
            // the mark from an earlier one.
            group.boolProcess = false;
            if (typeFilter != AddonType_All && typeFilter != group.enumAddonTypeCategory)
                continue;
        } else if (isHistory()) {
            if (statusFilter != AddonStatus_All && statusFilter != group.enumAddonInstallationCategory)
                continue;
        }
        if (!search.isEmpty() && !addonRow_MatchesSearch(group, positions, search, matchCase, wholeWord))
            continue;
        // With 2500 groups the bar moves at most twice, at 1000 and at 2000.
        if (examined % AddonRows_ProgressStep == 0)
            ProgressBarEx_Value_Set(CProgressBarEx, examined, ProgressOwner);
        // The row gets the key of the collection entry. Items_Selected_Get later uses it to find
        // the group again.
        ListItem *item = mlvwAddons->addItem(group.sGroupName, entry.key);
        addonRow_Write(item, group, positions);
    }
    ProgressBarEx_Stop(CProgressBarEx, true, ProgressOwner, true);
    StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
}

// --- Selection ---------------------------------------------------------------------------

void CControlMgr_lvwAddons::lvwAddons_Analyze()
{
    CurrentProcedureName = QStringLiteral("Public Sub lvwAddons_Analyze");
    // Nothing is analysed while the list is loading or another analysis is running, so events
    // raised by that work do not start a second pass.
    if (!mlvwAddons || ListBusy_LoadOrAnalyze(mlvwAddons))
        return;
    ListBusyMarker busy(mlvwAddons, ListBusy_AnalyzeText());
    StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
    // Key and date are reset first, so with no row or several rows selected they stay at 0 and
    // empty. Only a single selected row fills them.
    lngSelectedItemKey = 0;
    dteDateInstalled = QDateTime();
    SelectedRows selected;
    lngSelectedItems_Total = Items_Selected_Get(selected);
    if (lngSelectedItems_Total == 1) {
        lngSelectedItemKey = selected.first().value(0).toInt();
        // Only history needs the date, as it is part of the row's identity there.
        if (isHistory())
            if (const auto group = Addon_Get(ListKey_Get(selected.first())))
                dteDateInstalled = group->dteDateInstalled;
    }
    // The presenter is told last, when the total, the key and the date already describe the new
    // selection.
    if (CAddonPresentationManager)
        CAddonPresentationManager->Addon_Selected();
}

std::shared_ptr<CAddon_ItemGroup> CControlMgr_lvwAddons::Addon_Get(const QString &listKey) const
{
    // Returns null for an empty key or when there are no groups, so callers test the result before
    // using it.
    if (!CAddons_ItemGroups || listKey.isEmpty())
        return nullptr;
    return CAddons_ItemGroups->Item(listKey);
}

QString CControlMgr_lvwAddons::ListKey_Get(const QStringList &selectedRow) const
{
    if (selectedRow.isEmpty())
        return QString();
    // The parts of a history row are joined with a hyphen: "12" and a date text "D" give "12-D".
    // Elsewhere the key alone is enough.
    if (isHistory())
        return selectedRow.value(0) + QLatin1Char('-') + selectedRow.value(1);
    return selectedRow.first();
}

// Returns the number of selected rows and fills one string list for each: the key alone, or the
// key and the date text in history. ListKey_Get and Items_KeyDefinition_Get rely on this layout.
qint32 CControlMgr_lvwAddons::Items_Selected_Get(SelectedRows &sarrayItems_Selected) const
{
    sarrayItems_Selected.clear();
    if (!mlvwAddons)
        return 0;
    const int order = mlvwAddons->columnFind(Order);
    for (const int row : mlvwAddons->selectedRows()) {
        const ListItem *item = mlvwAddons->item(row);
        const auto group = Addon_Get(item->key());
        // The key comes from the group if the row still leads to one. Otherwise the text of the
        // Order cell is used, and in history the date part is then empty.
        const QString key = group ? QString::number(group->lngKey) : String_Trim(item->cell(order - 1));
        if (isHistory())
            sarrayItems_Selected.append(
                {key, group ? CAddon_ItemGroup::DateInstalled_KeyText(group->dteDateInstalled) : QString()});
        else
            sarrayItems_Selected.append({key});
    }
    return qint32(sarrayItems_Selected.size());
}

void CControlMgr_lvwAddons::Items_KeyDefinition_Get(QStringList &sarrayKeyDefinition) const
{
    // These names must stay in the same order as the values that Items_Selected_Get puts into each
    // row.
    sarrayKeyDefinition = isHistory() ? QStringList{Order, DateInstalled} : QStringList{Order};
}

void CControlMgr_lvwAddons::Items_SelectAll()
{
    // The analysis is called directly in these three methods, not queued as after a click, so the
    // presenter is up to date when they return.
    ListView_Items_SelectAll(mlvwAddons);
    lvwAddons_Analyze();
}

void CControlMgr_lvwAddons::Items_SelectNone()
{
    ListView_Items_SelectNone(mlvwAddons);
    lvwAddons_Analyze();
}

void CControlMgr_lvwAddons::Items_InvertSelection()
{
    ListView_Items_InvertSelection(mlvwAddons);
    lvwAddons_Analyze();
}

void CControlMgr_lvwAddons::lvwAddons_RestorePreviousSelections(const SelectedRows &sarrayItems_Selected_Saved)
{
    if (!mlvwAddons)
        return;
    QStringList keys;
    // The saved rows are turned back into row keys, which still identify an add-on after sorting
    // or filtering has moved its row.
    for (const QStringList &row : sarrayItems_Selected_Saved)
        keys.append(ListKey_Get(row));
    // If nothing was saved or the saved rows cannot be selected, for instance because the filter
    // now hides them, the first row is selected instead.
    if (keys.isEmpty() || !ListView_Items_SelectByRowKey(mlvwAddons, keys)) {
        ListView_Items_SelectNone(mlvwAddons);
        ListView_Items_SelectFirst(mlvwAddons, true);
    }
    ListView_SelectedItem_EnsureVisible(mlvwAddons, true);
}

void CControlMgr_lvwAddons::Items_TallyStatus(const SelectedRows &sarrayItems_Selected,
                                              qint32 &intTotalAddonsInstalledToFS,
                                              qint32 &intTotalAddonsInstalledToFileCabinet) const
{
    intTotalAddonsInstalledToFS = 0;
    intTotalAddonsInstalledToFileCabinet = 0;
    // In history both totals stay 0.
    if (isHistory())
        return;
    for (const QStringList &row : sarrayItems_Selected) {
        const auto group = Addon_Get(ListKey_Get(row));
        if (!group)
            continue;
        // Any other status adds to neither total: two installed, one in the cabinet and one
        // removed give 2 and 1.
        if (group->enumAddonInstallationCategory == AddonStatus_Installed)
            ++intTotalAddonsInstalledToFS;
        else if (group->enumAddonInstallationCategory == AddonStatus_FileCabinet)
            ++intTotalAddonsInstalledToFileCabinet;
    }
}

void CControlMgr_lvwAddons::column_Update(qint32 position, const QString &text)
{
    // Writes only if the column is shown and exactly one row is selected, so there is no doubt
    // about which row is meant. Just the cell changes here, not the group behind it.
    if (!mlvwAddons || position <= 0 || mlvwAddons->selectedCount() != 1)
        return;
    AddonColumnPositions p;
    ColumnHeadings_GetColumnPositions(p);
    ListView_ItemColumnText_Set(position, p.lngColumn_First_Position, mlvwAddons->selectedItem(), text);
}

// If the Author(s) column is hidden, its position is not above 0 and column_Update does nothing.
void CControlMgr_lvwAddons::Item_UpdateAuthors(const QString &sNewValue)
{
    AddonColumnPositions p;
    ColumnHeadings_GetColumnPositions(p);
    column_Update(p.intAUTHOR, sNewValue);
}

void CControlMgr_lvwAddons::Item_UpdateRating(const QString &sNewValue)
{
    AddonColumnPositions p;
    ColumnHeadings_GetColumnPositions(p);
    // The new value arrives as the text of a number and is shown as the rating's wording. Text
    // that is not a number counts as 0.
    column_Update(p.intRATING, AddonRating_Text_Get(String_ToLong(sNewValue, 0)));
}

// --- Events ------------------------------------------------------------------------------

void CControlMgr_lvwAddons::mlvwAddons_Click()
{
    CurrentProcedureName = QStringLiteral("Private Sub lvwAddons_Click");
    if (!CAddonPresentationManager || !CAddonPresentationManager->Form_InterfaceElementsFree(false) || !mlvwAddons)
        return;
    // The tag marks the list as handling a click before the analysis is queued.
    mlvwAddons->setTag(ClickEventText);
    if (mcolProcessQueue)
        mcolProcessQueue->add(RunAnalyze, ProcessQueueInterval, true);
}

void CControlMgr_lvwAddons::mlvwAddons_ItemClick()
{
    CurrentProcedureName = QStringLiteral("Private Sub lvwAddons_ItemClick");
    if (!CAddonPresentationManager || !CAddonPresentationManager->Form_InterfaceElementsFree(false))
        return;
    // The flag works once: it is cleared here, so only this item click is dropped and the next one
    // counts again.
    if (CListViewSupport.boolSkipItemClickEvent) {
        CListViewSupport.boolSkipItemClickEvent = false;
        return;
    }
    mlvwAddons_Click();
}

void CControlMgr_lvwAddons::mlvwAddons_ColumnClick(int columnIndex)
{
    CurrentProcedureName = QStringLiteral("Private Sub lvwAddons_ColumnClick");
    if (!CAddonPresentationManager || !CAddonPresentationManager->Form_InterfaceElementsFree(false) || !mlvwAddons)
        return;
    Guard_Step(frmHost, [&] {
        // The sort goes by the heading's text, so it is read from the list for the clicked column.
        QString heading = mlvwAddons->columnText(columnIndex);
        ListView_Items_Sort(mlvwAddons, CListViewSupport, heading, stsbarForm);
    });
}

void CControlMgr_lvwAddons::mlvwAddons_KeyDown(int &keyCode, int shift)
{
    ::CAddonPresentationManager *presenter = CAddonPresentationManager;
    if (!presenter || !presenter->Form_InterfaceElementsFree(false) || !mlvwAddons)
        return;
    // Worked out before the branches below set keyCode to 0, as the focus test at the end needs
    // the key that was pressed.
    const bool ctrlAlone = keyCode == Qt::Key_Control && shift == 2;
    if (keyCode == Qt::Key_A && shift == 2) {
        keyCode = 0;
        // This also runs the analysis, so nothing has to be queued here.
        Items_SelectAll();
    } else if (keyCode == Qt::Key_F2 && !isImport()) {
        keyCode = 0;
        // Renaming goes ahead only while the selected add-on is still recorded. The list gets the
        // focus back either way.
        if (presenter->Addons_Selected_AreCurrent())
            presenter->Addon_Rename();
        Control_SetFocus(mlvwAddons);
    } else if (keyCode == Qt::Key_F4 || (keyCode == Qt::Key_F10 && shift == 1)) {
        keyCode = 0;
        Guard_Step(frmHost, [&] { PopupMenu_Show(); });
    } else if (keyCode == Qt::Key_Delete && mlvwAddons->selectedCount() > 0) {
        keyCode = 0;
        SelectedRows selected;
        Items_Selected_Get(selected);
        // Delete takes whole groups off an import list, which is what the 1 stands for beside
        // their keys. In history, or where the removal entries are allowed, it starts the removal
        // of the add-ons. In other hosts the key is consumed without effect.
        if (isImport()) {
            QStringList keys;
            for (const QStringList &row : selected)
                keys.append(row.value(0));
            presenter->Addon_Import_Items_Remove(keys, 1);
            Control_SetFocus(mlvwAddons);
        } else if (isHistory() || presenter->boolRightClickMenu_AllowRemovalMenuItems) {
            if (presenter->Addons_Selected_AreCurrent())
                presenter->Addons_Remove(selected, 1, QString(), false, false);
        }
    }
    // The pointer is tested again because the commands above may have run dialogs in the meantime.
    if (!ctrlAlone && mlvwAddons)
        Control_SetFocus_AndRestoreActive(mlvwAddons);
}

void CControlMgr_lvwAddons::mlvwAddons_MouseDown(int button, int, int, int)
{
    CurrentProcedureName = QStringLiteral("Private Sub lvwAddons_MouseDown");
    if (!CAddonPresentationManager || !CAddonPresentationManager->Form_InterfaceElementsFree(false))
        return;
    bool focusList = true;
    // Only button 2 opens the popup, and its result decides whether the list takes the focus. For
    // the other buttons focusList stays true.
    if (button == 2)
        Guard_Step(frmHost, [&] { focusList = PopupMenu_Show(); });
    if (focusList && mlvwAddons)
        Control_SetFocus(mlvwAddons);
}
