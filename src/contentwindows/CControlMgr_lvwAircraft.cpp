/*
 * Fills the flat list of aircraft, keeps track of its selection and turns its mouse and key events
 * into actions of the window's presenter. The rows come from the presenter's arrays, pass its
 * filter and carry their array index as Order, by which they are found again. A click merely marks
 * the list and queues an analysis; the analysis remembers the selected Orders and hands them to
 * the presenter. If the user's unsaved edits hold the analysis back, the remembered selection is
 * restored, for a single aircraft in the tree as well. Code that depends on the selection calls
 * Selection_AnalyzeIfStale first, which catches up on an analysis still waiting.
 */
#include "contentwindows/CControlMgr_lvwAircraft.h"

#include "common/modErrors.h"
#include "common/modValues.h"
#include "contentwindows/CAircraftPresentationManager.h"
#include "contentwindows/CControlMgr_tvwAircraft.h"
#include "database/modAddonDatabase.h"
#include "simconfig/CAircraft.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/CReporting.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSet>
#include <QStatusBar>

namespace {

// These texts are the column titles and also the names by which columns are looked up and their
// data types stored, so a changed text has to reach all those places through the constant.
const QString kAircraftColName = QStringLiteral("Name");
const QString kAircraftColManufacturer = QStringLiteral("Manufacturer");
const QString kAircraftColCreatedBy = QStringLiteral("Created By");
const QString kAircraftColRole = QStringLiteral("Role");
const QString kAircraftColVariation = QStringLiteral("Variation");
const QString kAircraftColCategory = QStringLiteral("Category");
// The list's tag holds this from a click until its analysis is dealt with.
// Selection_AnalyzeIfStale compares the tag with it to see whether one is waiting.
const QString kAircraftListClickBusy = QStringLiteral("click event in progress");
// Has to equal the text under which the presenter registers the command in
// ProcessQueue_Commands_Register.
const QString kAircraftListAnalyze = QStringLiteral("Run lvwAircraft_Analyze");
// Rows get icons while the row image list holds fewer images than this.
constexpr int kAircraftRowIconsMax = 110;

// A combo box the form does not have counts as empty text.
QString aircraftComboText(const QComboBox *combo)
{
    return combo ? combo->currentText() : QString();
}

} // namespace

CControlMgr_lvwAircraft::CControlMgr_lvwAircraft(QObject *parent) : QObject(parent)
{
    // The member has the same name as its class, so the class needs the leading :: here and
    // wherever else this type is named.
    CListViewSupport = new ::CListViewSupport(this);
    ::CListViewSupport &columns = *CListViewSupport;
    columns.Reporting().sTitle = QStringLiteral("Aircraft");
    columns.sColumnHeadings_MainItemName = kAircraftColName;
    const QString folderDate = columns.sColumnName_FolderDate;
    const QString order = ColumnHeading_Order();
    columns.colColumnHeadings_AllPossible = {kAircraftColName,    folderDate,          kAircraftColManufacturer,
                                             kAircraftColCreatedBy, kAircraftColRole,  kAircraftColVariation,
                                             kAircraftColCategory, order};
    // Each heading listed above has its type here. A new column needs an entry in both places.
    const QList<QPair<QString, QString>> types = {
        {kAircraftColName, QStringLiteral("1")},      {folderDate, QStringLiteral("3")},
        {kAircraftColManufacturer, QStringLiteral("1")}, {kAircraftColCreatedBy, QStringLiteral("1")},
        {kAircraftColRole, QStringLiteral("1")},      {kAircraftColVariation, QStringLiteral("1")},
        {kAircraftColCategory, QStringLiteral("1")},  {order, QStringLiteral("2")}};
    for (const auto &[heading, type] : types)
        columns.colColumnHeadings_DataTypes.add(type, heading);
    // Name and Order are required: the name is the row's main text, and without Order the
    // selection could not be traced back to the presenter's arrays.
    columns.colColumnHeadings_Required = {kAircraftColName, order};
    columns.colColumnHeadings_Default = {kAircraftColName, folderDate, order};
    // Long names give way beside the folder date and the other details.
    columns.colColumnHeadings_GivingWay = {kAircraftColName};
    columns.colColumnHeadings_Current_Set(columns.colColumnHeadings_Default);
    // The database is opened once and stays open for the life of this object, until Class_Close or
    // the destructor closes it.
    Addon_Database_Open(m_database);
}

CControlMgr_lvwAircraft::~CControlMgr_lvwAircraft()
{
    Addon_Database_Close(m_database);
}

void CControlMgr_lvwAircraft::Class_Close()
{
    // The destructor closes the same database again later, so the closing routine has to accept
    // one that is closed already.
    Addon_Database_Close(m_database);
}

ListView *CControlMgr_lvwAircraft::lvwAircraft() const
{
    return m_list;
}

// Takes over a list, or lets go of it when given null. The handlers connected here translate the
// list's signals into the mlvwAircraft methods, each under Guard_Step.
void CControlMgr_lvwAircraft::lvwAircraft_Set(ListView *list)
{
    // Cuts the connections from the former list to this object and leaves those to other receivers
    // alone. Without it, setting the same list twice would run each handler twice.
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    // The support object is told of null as well, so that it does not go on working with the
    // former list.
    CListViewSupport->lvwHost_Set(list);
    if (!list)
        return;
    // The procedure's name is noted before the step starts, so it is already in place if the step
    // fails.
    auto guarded = [this](const QString &procedure, std::function<void()> fn) {
        CurrentProcedureName = procedure;
        Guard_Step(frmHost, fn);
    };
    connect(list, &ListView::itemClick, this, [=, this] {
        guarded(QStringLiteral("Private Sub lvwAircraft_ItemClick"), [this] { mlvwAircraft_ItemClick(); });
    });
    // The right button opens the menu when it is released, once its press
    // has selected the row under it.
    connect(list, &ListView::mouseUp, this,
            [=, this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &at) {
                // A left release counts as the click. A right release is passed to the same
                // handler as a press, with the button code 2.
                if (button == Qt::LeftButton)
                    guarded(QStringLiteral("Private Sub lvwAircraft_Click"), [this] { mlvwAircraft_Click(); });
                else if (button == Qt::RightButton)
                    guarded(QStringLiteral("Private Sub lvwAircraft_MouseDown"), [&] {
                        mlvwAircraft_MouseDown(2, ShiftState_FromModifiers(modifiers), float(at.x()), float(at.y()));
                    });
            });
    connect(list, &ListView::mouseDown, this,
            [=, this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &at) {
                // The right button is dealt with on release; handling its press too would call the
                // menu handler twice for one click.
                if (button == Qt::RightButton)
                    return;
                // Left gives 1, and what remains after the right button was ruled out gives 4, the
                // middle button as well as extra ones.
                const int code = button == Qt::LeftButton ? 1 : 4;
                guarded(QStringLiteral("Private Sub lvwAircraft_MouseDown"), [&] {
                    mlvwAircraft_MouseDown(code, ShiftState_FromModifiers(modifiers), float(at.x()), float(at.y()));
                });
            });
    connect(list, &ListView::columnClick, this, [=, this](int index) {
        guarded(QStringLiteral("Private Sub lvwAircraft_ColumnClick"), [&] { mlvwAircraft_ColumnClick(index); });
    });
    connect(list, &ListView::dblClick, this, [=, this] {
        guarded(QStringLiteral("Private Sub lvwAircraft_DblClick"), [this] { mlvwAircraft_DblClick(); });
    });
    // The key code comes as a pointer so that the handler can set it to 0 for a key it has used.
    connect(list, &ListView::keyDown, this, [=, this](int *keyCode, Qt::KeyboardModifiers modifiers) {
        guarded(QStringLiteral("Private Sub lvwAircraft_KeyDown"),
                [&] { mlvwAircraft_KeyDown(keyCode, ShiftState_FromModifiers(modifiers)); });
    });
}

// --- Columns and rows ------------------------------------------------------------------------------

void CControlMgr_lvwAircraft::lvwAircraft_Columns_Build()
{
    if (!m_list)
        return;
    // The list is initialized before the columns are built from the current headings, and the
    // alignment comes last because it needs the columns to exist.
    ListView_Initialize(m_list);
    ListView_Columns_Build(m_list, CListViewSupport->colColumnHeadings_Current(), kAircraftColName);
    ListView_Columns_Align(m_list);
    m_list->setMultiSelect(true);
}

void CControlMgr_lvwAircraft::lvwAircraft_Items_Load()
{
    // With no files nothing is loaded, sorted or resized; the list keeps whatever
    // lvwAircraft_Columns_Build left.
    if (!m_list || !CAircraftPresentationManager ||
        !Value_HasContent(CAircraftPresentationManager->msarrayAircraftConfigurationFiles))
        return;
    {
        // The braces end the loading scope before the columns are resized. The sort order is
        // restored inside it, when the rows are complete.
        FileListLoadScope loading(m_list);
        lvwAircraft_Items_Add();
        ListView_Items_Sort_Restore(m_list, *CListViewSupport, stsbarForm);
    }
    CListViewSupport->Columns_Autosize(kAircraftColName, frmHost);
}

// Adds a row for each configuration file that passes the presenter's filter. Column positions and
// filter texts are read once before the loop, and data that takes extra calls, such as folder date
// and details, is fetched only for columns that are shown.
void CControlMgr_lvwAircraft::lvwAircraft_Items_Add()
{
    ::CAircraftPresentationManager &owner = *CAircraftPresentationManager;
    // The filter inputs, once per fill.
    const QString manufacturer = aircraftComboText(owner.cboManufacturer);
    const QString model = aircraftComboText(owner.cboModel);
    const QString variation = aircraftComboText(owner.cboVariation);
    const QString search = aircraftComboText(owner.cboSearchBarCriteria);
    // A missing check box counts as not checked.
    const bool matchCase = owner.chkSearchBarMatchCase && owner.chkSearchBarMatchCase->isChecked();
    const bool wholeWord = owner.chkSearchBarMatchWholeWord && owner.chkSearchBarMatchWholeWord->isChecked();
    const QStringList &files = owner.msarrayAircraftConfigurationFiles;
    if (!Value_HasContent(files))
        return;
    ::CListViewSupport &columns = *CListViewSupport;
    ImageList *rowImages = columns.imglstRowImages;
    // The test for rowImages is part of this flag, so code that runs under icons can use the
    // pointer.
    const bool icons = columns.boolShowIcons && rowImages;
    if (icons)
        m_list->setSmallIcons(rowImages);

    const QStringList &current = columns.colColumnHeadings_Current();
    // Positions above 0 mean that the column is shown; the tests below skip the others. The
    // position of Name is handed along with each cell's own position when its text is set.
    const int posName = FileList_ColumnPosition(current, kAircraftColName);
    const int posDate = FileList_ColumnPosition(current, columns.sColumnName_FolderDate);
    const int posManufacturer = FileList_ColumnPosition(current, kAircraftColManufacturer);
    const int posCreatedBy = FileList_ColumnPosition(current, kAircraftColCreatedBy);
    const int posRole = FileList_ColumnPosition(current, kAircraftColRole);
    const int posVariation = FileList_ColumnPosition(current, kAircraftColVariation);
    const int posCategory = FileList_ColumnPosition(current, kAircraftColCategory);
    const int posOrder = FileList_ColumnPosition(current, ColumnHeading_Order());
    // Spares the call of Aircraft_Details_Get for each row when none of these five columns is
    // shown.
    const bool details = posManufacturer > 0 || posCreatedBy > 0 || posRole > 0 || posVariation > 0 || posCategory > 0;

    QSet<QString> keys;
    for (qint32 i = 0; i < files.size(); ++i) {
        // The folder date belongs to this row only: an unreadable one stays empty.
        bool fetched = false;
        QDateTime created;
        // The filter may read the folder date itself. It then sets fetched and created, and the
        // date column below uses that value instead of reading it a second time.
        if (!owner.Aircraft_Filter_UseItem(i, manufacturer, model, variation, search, matchCase, wholeWord,
                                           qint16(posDate), fetched, created))
            continue;
        // A file that names one section twice still gives each row a key of its own.
        QString key = owner.Aircraft_RowKey_Get(i);
        // Repeated keys get a counter starting at 2: if the key K comes up three times, the rows
        // get K, K|2 and K|3. The search goes on past suffixes that are already taken.
        if (keys.contains(key)) {
            int n = 2;
            while (keys.contains(key + QLatin1Char('|') + QString::number(n)))
                ++n;
            key += QLatin1Char('|') + QString::number(n);
        }
        keys.insert(key);
        // value(i) gives an empty name, not an access past the end, if there are fewer names than
        // files.
        ListItem *item = m_list->addItem(owner.msarrayAircraftNames.value(i), key);
        // The number of images is read again for each row, so rows get no icon from the moment the
        // limit is reached.
        if (icons && rowImages->count() < kAircraftRowIconsMax)
            item->setSmallIcon(owner.Aircraft_State_Get(i) == 2 ? QStringLiteral("FSF_16X16X256")
                                                                : QStringLiteral("FS_16X16X256"));
        if (posDate > 0) {
            if (!fetched)
                created = owner.Aircraft_FolderDate_Get(i);
            // A date that could not be read leaves the cell empty. Otherwise the date itself goes
            // along with its text.
            if (created.isValid())
                FileList_ColumnText_Set(item, posDate, posName, FileList_DateTime_Text(created.date(), created.time()),
                                        created);
        }
        if (details) {
            QString name, file, header, rowManufacturer, createdBy, role, category, rowModel, rowVariation;
            qint32 state = 0;
            // If the details cannot be had, the row stays in the list with these cells empty.
            if (owner.Aircraft_Details_Get(i, name, file, header, rowManufacturer, createdBy, role, category, rowModel,
                                           rowVariation, state)) {
                const QList<QPair<int, QString>> cells = {{posManufacturer, rowManufacturer},
                                                          {posCreatedBy, createdBy},
                                                          {posRole, role},
                                                          {posVariation, rowVariation},
                                                          {posCategory, category}};
                for (const auto &[position, text] : cells)
                    if (position > 0)
                        FileList_ColumnText_Set(item, position, posName, text);
            }
        }
        // Order is the index in the presenter's array, not the row number: if files 0 and 2 pass
        // the filter and file 1 does not, the two rows carry 0 and 2. This lets the presenter find
        // the aircraft whatever the filter or sorting.
        if (posOrder > 0)
            FileList_ColumnText_Set(item, posOrder, posName, QString::number(i), i);
    }
}

// Saves the selection, builds columns and rows anew, selects again and then has the tree do the
// same. The selection must be saved first, because the old rows do not survive the build.
void CControlMgr_lvwAircraft::lvwAircraft_Rebuild(bool boolRestoreCurrentSelectionsAfterRebuild)
{
    if (!m_list)
        return;
    QStringList savedOrders;
    QStringList savedKeys;
    bool byOrder = false;
    if (boolRestoreCurrentSelectionsAfterRebuild) {
        // After a removal the row above the removed variant, by its Order;
        // otherwise the same variants, by configuration file and section,
        // whatever their new Order.
        if (m_variantRemoved && Items_Selected_Get(savedOrders) == 1) {
            // Order 5 becomes 4, the row above. For Order 0 the subtraction gives -1 and qAbs
            // makes it 1, so the number is not negative.
            savedOrders[0] = QString::number(qAbs(savedOrders.first().toInt() - 1));
            byOrder = true;
        } else {
            for (const int row : m_list->selectedRows())
                savedKeys.append(m_list->item(row)->key());
        }
    }
    {
        // The marker covers building, loading and selecting. While it stands, lvwAircraft_Analyze
        // returns at once, so the selection changes made here start no analysis.
        ListBusyMarker loading(m_list, ListBusy_LoadText());
        lvwAircraft_Columns_Build();
        lvwAircraft_Items_Load();
        if (boolRestoreCurrentSelectionsAfterRebuild) {
            if (byOrder)
                lvwAircraft_RestorePreviousSelections(savedOrders);
            else
                lvwAircraft_RestoreSelectionsByRowKey(savedKeys);
        }
    }
    // The mark of a removal counts for one rebuild, whether or not a selection was restored.
    m_variantRemoved = false;
    // After a rebuild the same Order can belong to another aircraft, so equal Orders no longer
    // prove that the analysis is up to date.
    m_analysisStale = true;
    if (CAircraftPresentationManager && CAircraftPresentationManager->CControlMgr_tvwAircraft)
        CAircraftPresentationManager->CControlMgr_tvwAircraft->tvwAircraft_Rebuild(
            boolRestoreCurrentSelectionsAfterRebuild);
}

void CControlMgr_lvwAircraft::lvwAircraft_RestorePreviousSelections(const QStringList &sarrayItems_Selected_Saved)
{
    if (!m_list)
        return;
    // With nothing saved, or when none of it can be selected, the first row is taken.
    if (!Value_HasContent(sarrayItems_Selected_Saved) ||
        !ListView_Items_SelectByOrder(m_list, sarrayItems_Selected_Saved, true))
        ListView_Items_SelectFirst(m_list, true);
    SelectedRow_Focus();
}

// The first selected row becomes the current one: a list that gets the focus
// without a current row would make its first row current, which counts as a
// move of the user's.
void CControlMgr_lvwAircraft::SelectedRow_Focus()
{
    // The callers have tested m_list already; this method relies on it.
    const QList<int> rows = m_list->selectedRows();
    if (!rows.isEmpty())
        m_list->setFocusedRow(rows.first());
    ListView_SelectedItem_EnsureVisible(m_list, true);
}

// Works like lvwAircraft_RestorePreviousSelections, but with row keys, which still find an
// aircraft after its Order has changed.
void CControlMgr_lvwAircraft::lvwAircraft_RestoreSelectionsByRowKey(const QStringList &sarrayRowKeys)
{
    if (!m_list)
        return;
    if (sarrayRowKeys.isEmpty() || !ListView_Items_SelectByRowKey(m_list, sarrayRowKeys, true))
        ListView_Items_SelectFirst(m_list, true);
    SelectedRow_Focus();
}

void CControlMgr_lvwAircraft::lvwAircraft_ResetAfterUpdate()
{
    if (CAircraftPresentationManager)
        CAircraftPresentationManager->Form_Rebuild(false, false);
}

// --- The selected row's cells ------------------------------------------------------------------------

void CControlMgr_lvwAircraft::Item_Update(const QString &heading, const QString &value)
{
    if (!m_list)
        return;
    int index = 0;
    // A column that is not shown has no cell to change, so the value is dropped.
    if (!ListView_Column_Find(m_list, heading, &index))
        return;
    // The column search counts from 1 and cells from 0: a column found at 3 is cell 2, and cell 0
    // is the title that Item_UpdateTitle sets.
    ListView_SelectedItem_ColumnText_Set(m_list, value, index - 1);
}

void CControlMgr_lvwAircraft::Item_UpdateTitle(const QString &sNewValue)
{
    if (m_list)
        ListView_SelectedItem_ColumnText_Set(m_list, sNewValue, 0);
}

void CControlMgr_lvwAircraft::Item_UpdateCreatedBy(const QString &sNewValue)
{
    Item_Update(kAircraftColCreatedBy, sNewValue);
}

void CControlMgr_lvwAircraft::Item_UpdateRole(const QString &sNewValue)
{
    Item_Update(kAircraftColRole, sNewValue);
}

void CControlMgr_lvwAircraft::Item_UpdateCategory(const QString &sNewValue)
{
    Item_Update(kAircraftColCategory, sNewValue);
}

void CControlMgr_lvwAircraft::Item_UpdateVariation(const QString &sNewValue)
{
    Item_Update(kAircraftColVariation, sNewValue);
}

void CControlMgr_lvwAircraft::Item_UpdateManufacturer(const QString &sNewValue)
{
    Item_Update(kAircraftColManufacturer, sNewValue);
}

// The list offers no ATC or type column: these change nothing it shows.
void CControlMgr_lvwAircraft::Item_UpdateATCID(const QString &sNewValue)
{
    Item_Update(QStringLiteral("ATC ID"), sNewValue);
}

void CControlMgr_lvwAircraft::Item_UpdateATCAirline(const QString &sNewValue)
{
    Item_Update(QStringLiteral("ATC Airline"), sNewValue);
}

void CControlMgr_lvwAircraft::Item_UpdateATCFlightNumber(const QString &sNewValue)
{
    Item_Update(QStringLiteral("ATC Flight Number"), sNewValue);
}

void CControlMgr_lvwAircraft::Item_UpdateATCType(const QString &sNewValue)
{
    Item_Update(QStringLiteral("Type"), sNewValue);
}

// Puts the values of clsAircraft back into the row with the given Order. Unlike the Item_Update
// methods it searches for the row, so it works whichever row is selected by now.
void CControlMgr_lvwAircraft::Item_Values_RestoreByOrder(qint32 lngIndex, const CAircraft &clsAircraft)
{
    if (!m_list)
        return;
    int orderIndex = 0;
    if (!ListView_Column_Find(m_list, ColumnHeading_Order(), &orderIndex))
        return;
    const QString order = QString::number(lngIndex);
    for (int row = 0; row < m_list->count(); ++row) {
        ListItem *item = m_list->item(row);
        // The whole text is compared, so Order 1 does not match 10 or 11.
        if (item->cell(orderIndex - 1).trimmed() != order)
            continue;
        item->setText(clsAircraft.sTitle);
        const QList<QPair<QString, QString>> cells = {{kAircraftColManufacturer, clsAircraft.sIdentity_Manufacturer},
                                                      {kAircraftColCreatedBy, clsAircraft.sIdentity_CreatedBy},
                                                      {kAircraftColRole, clsAircraft.sIdentity_Role},
                                                      {kAircraftColVariation, clsAircraft.sIdentity_Variation},
                                                      {kAircraftColCategory, clsAircraft.sIdentity_Category}};
        for (const auto &[heading, value] : cells) {
            int index = 0;
            // Headings not shown at the moment are skipped, and the remaining cells are still
            // written.
            if (ListView_Column_Find(m_list, heading, &index))
                item->setCell(index - 1, value);
        }
        // An Order stands for one array index, so no second row needs to be looked for.
        return;
    }
}

void CControlMgr_lvwAircraft::ColumnHeadings_GetColumnPositions(
    qint32 &lngColumn_First_Position, qint16 &intDATE, qint16 &intMANUFACTURER, qint16 &intCREATED_BY,
    qint16 &intROLE, qint16 &intVARIATION, qint16 &intCATEGORY, qint16 &intATC_ID, qint16 &intATC_AIRLINE,
    qint16 &intATC_FLIGHT_NUMBER, qint16 &intTYPE, qint16 &intListView_Key) const
{
    const QStringList &current = CListViewSupport->colColumnHeadings_Current();
    auto set = [&current](const QString &heading, auto &out) {
        // An output is written only if its column is shown; otherwise it keeps the caller's value.
        // Callers therefore have to preset the outputs to tell a missing column.
        if (const int position = FileList_ColumnPosition(current, heading); position > 0)
            out = position;
    };
    set(kAircraftColName, lngColumn_First_Position);
    set(CListViewSupport->sColumnName_FolderDate, intDATE);
    set(kAircraftColManufacturer, intMANUFACTURER);
    set(kAircraftColCreatedBy, intCREATED_BY);
    set(kAircraftColRole, intROLE);
    set(kAircraftColVariation, intVARIATION);
    set(kAircraftColCategory, intCATEGORY);
    set(QStringLiteral("ATC ID"), intATC_ID);
    set(QStringLiteral("ATC Airline"), intATC_AIRLINE);
    set(QStringLiteral("ATC Flight Number"), intATC_FLIGHT_NUMBER);
    set(QStringLiteral("Type"), intTYPE);
    set(ColumnHeading_Order(), intListView_Key);
}

// --- Selection ------------------------------------------------------------------------------------------

qint16 CControlMgr_lvwAircraft::Items_Selected_Get(QStringList &sarrayItems_Selected) const
{
    // Cleared before the test, so without a list the caller gets an empty result and not its old
    // content.
    sarrayItems_Selected.clear();
    if (!m_list)
        return 0;
    return qint16(ListView_Items_Selected_GetKeysUsingAPI(m_list, sarrayItems_Selected));
}

void CControlMgr_lvwAircraft::Items_KeyDefinition_Get(QStringList &sarrayKeyDefinition) const
{
    sarrayKeyDefinition = {ColumnHeading_Order()};
}

// Takes the current selection as the one to work with: offers to save open edits, records the
// selected Orders and passes them to the presenter. It does nothing while the list is being loaded
// or analyzed, which also keeps it from entering itself.
void CControlMgr_lvwAircraft::lvwAircraft_Analyze()
{
    CurrentProcedureName = QStringLiteral("Public Sub lvwAircraft_Analyze");
    if (!m_list || !CAircraftPresentationManager || ListBusy_LoadOrAnalyze(m_list))
        return;
    if (!CAircraftPresentationManager->Aircraft_Data_PromptToSave()) {
        // The edits stay: so does the selection they belong to.
        m_list->setTag(QString());
        Selection_RestoreAnalyzed();
        return;
    }
    // Tested again because the prompt may have let other events run, and one of them may have
    // started a load or an analysis.
    if (ListBusy_LoadOrAnalyze(m_list))
        return;
    ListBusyMarker analyzing(m_list, ListBusy_AnalyzeText());
    StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
    // Stays 0 unless exactly one row is selected. Since 0 is also the Order of the first aircraft,
    // the key means something only together with a total of 1.
    lngSelectedItemKey = 0;
    QStringList keys;
    lngSelectedItems_Total = Items_Selected_Get(keys);
    if (lngSelectedItems_Total == 1)
        lngSelectedItemKey = keys.first().toInt();
    // Recorded before the presenter is called, so that code it runs already finds this selection
    // marked as analyzed.
    m_analyzed = keys;
    m_analysisStale = false;
    CAircraftPresentationManager->Aircraft_Selected(keys, false);
}

// Returns to the selection of the last analysis. If that one was empty or there has been none, the
// current selection is left as it is.
void CControlMgr_lvwAircraft::Selection_RestoreAnalyzed()
{
    if (!m_list || m_analyzed.isEmpty())
        return;
    ListView_Items_SelectByOrder(m_list, m_analyzed, true);
    SelectedRow_Focus();
    if (m_analyzed.size() == 1 && CAircraftPresentationManager && CAircraftPresentationManager->CControlMgr_tvwAircraft) {
        ::CControlMgr_tvwAircraft &tree = *CAircraftPresentationManager->CControlMgr_tvwAircraft;
        // The flag keeps the tree from analyzing the selection that is set here, which would bring
        // up the prompt again. It has to be taken back right after.
        tree.boolBypassSelectionAnalysis = true;
        tree.tvwAircraft_RestorePreviousSelections(m_analyzed.first());
        tree.boolBypassSelectionAnalysis = false;
    }
}

// Brings the analysis up to date before an action uses its result. Without this, an action started
// soon after a click would still meet the aircraft selected before it.
void CControlMgr_lvwAircraft::Selection_AnalyzeIfStale()
{
    if (!m_list || ListBusy_LoadOrAnalyze(m_list))
        return;
    QStringList current;
    Items_Selected_Get(current);
    const bool pending = m_list->tag().compare(kAircraftListClickBusy, Qt::CaseInsensitive) == 0;
    // Nothing to do if no click is waiting, no rebuild has taken place since and the Orders are
    // the same: with 4 analyzed and 4 selected it returns, with 7 selected it goes on.
    if (!pending && !m_analysisStale && current == m_analyzed)
        return;
    // The waiting click is dealt with now, so its mark and its queue entry are removed; otherwise
    // the same selection would be analyzed a second time.
    if (pending) {
        m_list->setTag(QString());
        if (timerProcessQueue)
            timerProcessQueue->remove(kAircraftListAnalyze);
    }
    lvwAircraft_Analyze();
}

bool CControlMgr_lvwAircraft::SingleSelection_Ready()
{
    Selection_AnalyzeIfStale();
    // The total comes from the last analysis. If the user's edits held back the new one, it still
    // fits, because the earlier selection has been put back.
    return lngSelectedItems_Total == 1 && m_list && !ListBusy_LoadOrAnalyze(m_list);
}

void CControlMgr_lvwAircraft::Items_SelectNone()
{
    if (!m_list)
        return;
    ListView_Items_SelectNone(m_list);
    // The analysis is called directly here and in the two methods below, without the queue that
    // clicks go through.
    lvwAircraft_Analyze();
}

void CControlMgr_lvwAircraft::Items_SelectAll()
{
    if (!m_list)
        return;
    ListView_Items_SelectAll(m_list);
    lvwAircraft_Analyze();
}

void CControlMgr_lvwAircraft::Items_InvertSelection()
{
    if (!m_list)
        return;
    ListView_Items_InvertSelection(m_list);
    lvwAircraft_Analyze();
}

// --- Events ---------------------------------------------------------------------------------------------

void CControlMgr_lvwAircraft::mlvwAircraft_Click()
{
    if (!m_list || !CAircraftPresentationManager || !CAircraftPresentationManager->Form_InterfaceElementsFree())
        return;
    // The tag is set before the command is queued. Until the queue gets to it,
    // Selection_AnalyzeIfStale can see the mark and run the analysis early.
    m_list->setTag(kAircraftListClickBusy);
    if (timerProcessQueue)
        timerProcessQueue->add(kAircraftListAnalyze, ProcessQueueInterval, true);
}

void CControlMgr_lvwAircraft::mlvwAircraft_ItemClick()
{
    if (!CAircraftPresentationManager || !CAircraftPresentationManager->Form_InterfaceElementsFree())
        return;
    // The flag suppresses a single event and is taken back here. While the form is not free the
    // method returns above, and the flag stays set.
    if (CListViewSupport->boolSkipItemClickEvent) {
        CListViewSupport->boolSkipItemClickEvent = false;
        return;
    }
    mlvwAircraft_Click();
}

void CControlMgr_lvwAircraft::mlvwAircraft_ColumnClick(int index)
{
    if (!m_list || !CAircraftPresentationManager || !CAircraftPresentationManager->Form_InterfaceElementsFree())
        return;
    QString heading = m_list->columnText(index);
    ListView_Items_Sort(m_list, *CListViewSupport, heading, stsbarForm);
}

void CControlMgr_lvwAircraft::mlvwAircraft_DblClick()
{
    if (!CAircraftPresentationManager)
        return;
    // The picture goes to the aircraft double-clicked, not to the one shown before.
    Selection_AnalyzeIfStale();
    // The form is asked after the analysis, since that can change whether it is free.
    if (CAircraftPresentationManager->Form_InterfaceElementsFree())
        CAircraftPresentationManager->Aircraft_Picture_Set(false);
}

void CControlMgr_lvwAircraft::mlvwAircraft_KeyDown(int *keyCode, int shift)
{
    // The code is copied first, because *keyCode is set to 0 at the end.
    const int key = *keyCode;
    bool handled = true;
    // shift has to be exactly 2. With another value, A fits none of the tests below and is left to
    // the list.
    if (key == Qt::Key_A && shift == 2)
        Items_SelectAll();
    else if (key == Qt::Key_F2)
        Item_Aircraft_RenameFolder();
    else if (key == Qt::Key_F4 || (key == Qt::Key_F10 && shift == 1))
        mlvwAircraft_MouseDown(2, 0, 0, 0);
    else if (key == Qt::Key_Delete)
        Item_Aircraft_RemoveVariant();
    else if (key == Qt::Key_Insert)
        Item_Aircraft_AddVariant();
    else
        handled = false;
    // The 0 goes back through the pointer to the list as a sign that the key is used up. Other
    // keys keep their code.
    if (handled)
        *keyCode = 0;
}
