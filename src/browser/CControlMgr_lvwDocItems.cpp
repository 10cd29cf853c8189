/*
 * Shows the items of one add-on group in a list view and acts on the selected ones: previewing,
 * opening, viewing, showing properties and counting by type. The host first hands over the
 * controls and the add-on, then asks for a rebuild, which sets up the columns and fills the rows.
 * User events lead to an analysis that resolves a single selected key to its item and passes it on
 * for display. File commands first make the selected items available as paths and go on only if
 * that worked. Busy markers on the list keep loading and analysing from running into each other.
 */
#include "browser/CControlMgr_lvwDocItems.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIP.h"
#include "archives/modZIPRoutines.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/modAddonItemFiles.h"
#include "common/HourglassScope.h"
#include "common/modErrors.h"
#include "common/modFileCommands.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modApp.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modDocumentsList.h"
#include "ui/modListView.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QLabel>
#include <QStatusBar>

namespace {

// The headings also act as keys: the data types are stored under them, and the column build, the
// autosizing and the key definition refer to them.
const QString DocItems_Name = QStringLiteral("Name");
const QString DocItems_Order = QStringLiteral("Order");

} // namespace

// Both columns are possible, required and default at once, so the list has one fixed column set.
CControlMgr_lvwDocItems::CControlMgr_lvwDocItems(QObject *parent) : QObject(parent)
{
    ::CListViewSupport &support = CListViewSupport_lvwDocumentItems;
    support.sColumnHeadings_MainItemName = DocItems_Name;
    support.colColumnHeadings_AllPossible = {DocItems_Name, DocItems_Order};
    support.colColumnHeadings_Required = {DocItems_Name, DocItems_Order};
    support.colColumnHeadings_Default = {DocItems_Name, DocItems_Order};
    // Starts from an empty collection, then adds each type under its heading: the value comes
    // first, the key second. Name sorts as text (1) and Order as a number (2), so item 10 comes
    // after item 9 and not after item 1.
    support.colColumnHeadings_DataTypes = Collection();
    support.colColumnHeadings_DataTypes.add(QStringLiteral("1"), DocItems_Name);
    support.colColumnHeadings_DataTypes.add(QStringLiteral("2"), DocItems_Order);
    // lvwDocumentItems_Initialize builds the columns from this current set, so it has to be filled
    // before the first rebuild.
    support.colColumnHeadings_Current_Set({DocItems_Name, DocItems_Order});
}

CControlMgr_lvwDocItems::~CControlMgr_lvwDocItems() = default;

// --- The host's hand-over ----------------------------------------------------------------------

void CControlMgr_lvwDocItems::Controls_Set(QWidget *frmHostIN, ListView *list, QLabel *picGraphicIN,
                                           QStatusBar *stsbarFormIN, ::CProgressBarEx *progressBar)
{
    frmHost = frmHostIN;
    picGraphic = picGraphicIN;
    stsbarForm = stsbarFormIN;
    CProgressBarEx = progressBar;
    // Comes last, so that the host window, picture label and status bar are already in place when
    // the list's events are connected.
    lvwDocumentItems(list);
}

void CControlMgr_lvwDocItems::RowImages_Set(ImageList *images)
{
    CListViewSupport_lvwDocumentItems.imglstRowImages = images;
}

// Only stores the references; the rows on screen stay as they are until lvwDocumentItems_Rebuild
// is called. The shared pointers keep the group and plan alive, and a null group makes loading and
// item lookup do nothing.
void CControlMgr_lvwDocItems::Addon_Set(const std::shared_ptr<::CAddon_ItemGroup> &group,
                                        const std::shared_ptr<::CAddonInstallationDetails> &plan,
                                        ::CAddonPresentationManager *presenter)
{
    CAddon_ItemGroup = group;
    CAddonInstallationDetails = plan;
    CAddonPresentationManager = presenter;
}

void CControlMgr_lvwDocItems::lvwDocumentItems(ListView *list)
{
    // Drops the old list's connections to this object. Without it, setting the same list twice
    // would run each handler twice per event, and a replaced list would still reach this manager.
    if (mlvwDocumentItems)
        disconnect(mlvwDocumentItems, nullptr, this, nullptr);
    mlvwDocumentItems = list;
    // Done before the null check, so that passing null also detaches the list support from the
    // former list.
    CListViewSupport_lvwDocumentItems.lvwHost_Set(list);
    if (!list)
        return;
    // The documents show as a list from the start, before the first add-on.
    list->setView(ListView::List);
    // The control raises these for the user's own actions only.
    connect(list, &ListView::mouseUp, this, [this] { mlvwDocumentItems_Click(); });
    connect(list, &ListView::itemClick, this, [this] { mlvwDocumentItems_ItemClick(); });
    connect(list, &ListView::dblClick, this, [this] { mlvwDocumentItems_DblClick(); });
    // The key code is passed on by reference through the control's pointer, so a handler that sets
    // it to 0 changes the value the control sees.
    connect(list, &ListView::keyDown, this, [this](int *keyCode, Qt::KeyboardModifiers modifiers) {
        mlvwDocumentItems_KeyDown(*keyCode, ShiftState_FromModifiers(modifiers));
    });
    connect(list, &ListView::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &at) {
                // The right button becomes 2, the middle one 4, and every other button counts as
                // 1; the popup test in mlvwDocumentItems_MouseDown relies on the 2.
                const int code = button == Qt::RightButton ? 2 : button == Qt::MiddleButton ? 4 : 1;
                mlvwDocumentItems_MouseDown(code, ShiftState_FromModifiers(modifiers), at.x(), at.y());
            });
}

// --- Building the list ---------------------------------------------------------------------------

void CControlMgr_lvwDocItems::lvwDocumentItems_Initialize()
{
    ListView *list = mlvwDocumentItems;
    if (!list)
        return;
    ListView_Initialize(list);
    list->setView(ListView::List);
    list->setSorted(true);
    ListView_Columns_Build(list, CListViewSupport_lvwDocumentItems.colColumnHeadings_Current(), DocItems_Name);
    ListView_Columns_Align(list);
}

// The order matters: the rows need the columns that the first call builds. With no group or an
// empty one, the list stays as the first call left it.
void CControlMgr_lvwDocItems::lvwDocumentItems_Rebuild()
{
    lvwDocumentItems_Initialize();
    lvwDocumentItems_Load();
}

void CControlMgr_lvwDocItems::lvwDocumentItems_Load()
{
    ListView *list = mlvwDocumentItems;
    if (!list || !CAddon_ItemGroup || CAddon_ItemGroup->colAddonItems.IsEmpty())
        return;
    // The group may be replaced by the host while the list fills.
    const std::shared_ptr<::CAddon_ItemGroup> group = CAddon_ItemGroup;
    // Prepared before the loop because each row is added with this label as its drawing surface.
    FileList_IconCanvas_Prepare(picGraphic, list);
    HourglassScope hourglass;
    // While this marker lives, lvwDocumentItems_Analyze returns at once, so selection changes
    // during the fill do not trigger a picture display.
    ListBusyMarker loading(list, ListBusy_LoadText());
    {
        // The inner block ends this busy state before the load marker and the hourglass are
        // released, as locals are destroyed in reverse order.
        ListViewBusy busy(list);
        for (const auto &entry : group->colAddonItems)
            if (entry.item)
                lvwDocuments_AddonItem_Add(list, CListViewSupport_lvwDocumentItems, picGraphic, *entry.item,
                                           qint16(enumDocListViewType), sCustomViewCriteria);
        CListViewSupport_lvwDocumentItems.Columns_Autosize(DocItems_Name, frmHost);
        // Calls the list routine directly and not Items_SelectNone, which would go on to an
        // analysis.
        ListView_Items_SelectNone(list);
    }
}

// --- Selection ---------------------------------------------------------------------------------

std::shared_ptr<CAddon_Item> CControlMgr_lvwDocItems::item_Get(const QString &key) const
{
    if (!CAddon_ItemGroup)
        return nullptr;
    // Brings the row key into the form the collection uses: " 007" becomes 7 and is looked up as
    // "7". Text that is not a number becomes "0".
    return CAddon_ItemGroup->colAddonItems.Item(QString::number(key.trimmed().toInt()));
}

qint32 CControlMgr_lvwDocItems::Items_Selected_Get(QStringList &sarrayItems_Selected) const
{
    sarrayItems_Selected.clear();
    if (!mlvwDocumentItems)
        return 0;
    ListView_Items_Selected_GetKeysUsingAPI(mlvwDocumentItems, sarrayItems_Selected);
    // Rows without a key are dropped here, so the returned count can be lower than the number of
    // highlighted rows.
    sarrayItems_Selected.removeAll(QString());
    return qint32(sarrayItems_Selected.size());
}

void CControlMgr_lvwDocItems::Items_KeyDefinition_Get(QStringList &sarrayKeyDefinition) const
{
    // A selected row is identified by its Order value alone, which item_Get turns back into the
    // item.
    sarrayKeyDefinition = QStringList{DocItems_Order};
}

void CControlMgr_lvwDocItems::Items_SelectAll()
{
    ListView_Items_SelectAll(mlvwDocumentItems);
    // Selecting from code raises no user event, so the analysis has to be started by hand.
    lvwDocumentItems_Analyze();
}

void CControlMgr_lvwDocItems::Items_SelectNone()
{
    ListView_Items_SelectNone(mlvwDocumentItems);
    lvwDocumentItems_Analyze();
}

void CControlMgr_lvwDocItems::Items_InvertSelection()
{
    ListView_Items_InvertSelection(mlvwDocumentItems);
}

void CControlMgr_lvwDocItems::lvwDocumentItems_Analyze()
{
    ListView *list = mlvwDocumentItems;
    // Keeps the analysis from starting inside a load or inside another analysis of the same list.
    if (!list || ListBusy_LoadOrAnalyze(list))
        return;
    ListBusyMarker analyzing(list, ListBusy_AnalyzeText());
    QStringList keys;
    const qint32 count = Items_Selected_Get(keys);
    // Only a single selected row is resolved. With two rows the display gets a null item, count 2
    // and key 0; with one row of key "5" it gets that item, count 1 and key 5.
    const std::shared_ptr<CAddon_Item> item = count == 1 ? item_Get(keys.first()) : nullptr;
    picture_Display(item.get(), count, count == 1 ? keys.first().trimmed().toInt() : 0);
}

// The presenter takes precedence and also receives the plan, the archive, the count and the key.
// Without one, the AddonItem_DisplayPicture callback is used if it is set, and it gets only the
// item, which may be null.
void CControlMgr_lvwDocItems::picture_Display(CAddon_Item *item, qint32 count, qint32 key)
{
    if (CAddonPresentationManager)
        CAddonPresentationManager->AddonItem_DisplayPicture(item, CAddonInstallationDetails.get(), CZIP.get(), count,
                                                            key);
    else if (AddonItem_DisplayPicture)
        AddonItem_DisplayPicture(item);
}

bool CControlMgr_lvwDocItems::ValidateItemName(QString &sNewItemName, QString &sValidationMessage,
                                               const QString &sOriginalItemName)
{
    // The parser needs somewhere to put the extensions, but they are discarded; the caller gets
    // the verdict and the message.
    QStringList extensions;
    return lvwDocuments_CustomViewCriteria_Parse(sNewItemName, sValidationMessage, sOriginalItemName, extensions);
}

// --- The selected files -------------------------------------------------------------------------

bool CControlMgr_lvwDocItems::lvwDocumentItems_SelectedItems_Extract(const QStringList &sarrayItems_Selected,
                                                                     QStringList &sarrayPaths)
{
    return AddonItems_Selected_MakeAvailable(CAddon_ItemGroup.get(), CAddonInstallationDetails.get(), CZIP.get(),
                                             sarrayItems_Selected, sarrayPaths);
}

void CControlMgr_lvwDocItems::lvwDocumentItems_SelectedItems_Open(const QStringList &sarrayItems_Selected,
                                                                  qint16 intOpenType)
{
    ProcedureGuard guard(frmHost, QStringLiteral("Private Sub lvwDocumentItems_SelectedItems_Open"));
    HourglassScope hourglass;
    QStringList paths;
    // Starts as false, so a preparation step that ends early counts as a failure and nothing is
    // opened.
    bool extracted = false;
    guard.step([&] { extracted = lvwDocumentItems_SelectedItems_Extract(sarrayItems_Selected, paths); });
    if (!extracted)
        return;
    guard.step([&] {
        // Takes the keys as well as the prepared paths, unlike the view and properties commands,
        // which work from the paths alone.
        AddonItems_Selected_OpenPrepared(CAddon_ItemGroup.get(), CAddonInstallationDetails.get(), CZIP.get(),
                                         sarrayItems_Selected, paths, intOpenType, stsbarForm, CProgressBarEx);
    });
}

void CControlMgr_lvwDocItems::lvwDocumentItems_SelectedItems_View(const QStringList &sarrayItems_Selected)
{
    ProcedureGuard guard(frmHost, QStringLiteral("Private Sub lvwDocumentItems_SelectedItems_View"));
    QStringList paths;
    bool extracted = false;
    guard.step([&] { extracted = lvwDocumentItems_SelectedItems_Extract(sarrayItems_Selected, paths); });
    // Viewing is a guarded step of its own and is skipped when the paths could not be prepared.
    if (extracted)
        guard.step([&] { Files_View(paths, stsbarForm, CProgressBarEx); });
}

void CControlMgr_lvwDocItems::lvwDocumentItems_SelectedItems_ShowProperties(const QStringList &sarrayItems_Selected)
{
    ProcedureGuard guard(frmHost, QStringLiteral("Private Sub lvwDocumentItems_SelectedItems_ShowProperties"));
    QStringList paths;
    bool extracted = false;
    guard.step([&] { extracted = lvwDocumentItems_SelectedItems_Extract(sarrayItems_Selected, paths); });
    if (extracted)
        guard.step([&] { Files_Properties_Show(paths, frmHost, stsbarForm, CProgressBarEx); });
}

void CControlMgr_lvwDocItems::lvwDocumentItems_SelectedItems_TallyTypes(const QStringList &sarrayItems_Selected,
                                                                        qint32 &lngTotalWAVs, qint32 &lngTotalImages,
                                                                        qint32 &lngTotalZips) const
{
    // Zeroed before the early return, so the caller gets fresh totals and not sums added to old
    // values, even with nothing selected.
    lngTotalWAVs = lngTotalImages = lngTotalZips = 0;
    if (sarrayItems_Selected.isEmpty() || !CAddon_ItemGroup || CAddon_ItemGroup->colAddonItems.IsEmpty())
        return;
    for (const QString &key : sarrayItems_Selected)
        if (const std::shared_ptr<CAddon_Item> item = item_Get(key))
            item->Item_TallyTypes(lngTotalWAVs, lngTotalImages, lngTotalZips);
}

// --- Events --------------------------------------------------------------------------------------

void CControlMgr_lvwDocItems::mlvwDocumentItems_Click()
{
    // Runs on mouse release, next to the item click handler. The analysis reads the selection anew
    // each time, so a second call for the same click shows the same result.
    lvwDocumentItems_Analyze();
}

void CControlMgr_lvwDocItems::mlvwDocumentItems_ItemClick()
{
    lvwDocumentItems_Analyze();
}

void CControlMgr_lvwDocItems::mlvwDocumentItems_DblClick()
{
    ProcedureGuard guard(frmHost, QStringLiteral("Private Sub mlvwDocumentItems_DblClick"));
    QStringList keys;
    const qint32 count = Items_Selected_Get(keys);
    // Asks only for two or more rows; answering No leaves the files untouched.
    if (count > 1 && GroupAction_Confirm() == vbNo)
        return;
    guard.step([&] { lvwDocumentItems_SelectedItems_Open(keys, 512); });
}

void CControlMgr_lvwDocItems::mlvwDocumentItems_KeyDown(int &keyCode, int shift)
{
    // The shift state must be exactly 2; with a further modifier held the key passes through
    // unchanged.
    if (keyCode == 65 && shift == 2) {
        keyCode = 0;
        Items_SelectAll();
    } else if (keyCode == 115 || (keyCode == 121 && shift == 1)) {
        // Zeroing the code marks the key as used. The menu then opens as if by a right click, with
        // shift 0, so the modifier of the key combination does not reach PopupMenu_Show.
        keyCode = 0;
        mlvwDocumentItems_MouseDown(2, 0, 0, 0);
    }
}

void CControlMgr_lvwDocItems::mlvwDocumentItems_MouseDown(int button, int shift, int x, int y)
{
    // The position is not needed, which is why the keyboard path can pass zeros; only the button
    // and the shift state count.
    Q_UNUSED(x)
    Q_UNUSED(y)
    if (button == 2)
        PopupMenu_Show(shift);
}
