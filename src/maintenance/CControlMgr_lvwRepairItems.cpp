/*
 * Lists the folders in which the file of the current repair item was found, and lets the user tick
 * the one to use. The current item is looked up anew through the presenter and its tree each time,
 * so the list must be refilled when the tree's selection changes. A row's key is the match number,
 * counted from 1, and links the row to colFoldersOfMatches and to the best and selected indexes
 * kept on the item. File commands turn the selected keys into full paths and pass these to the
 * shared file routines. Ticks behave like option buttons: choosing one clears the others.
 */
#include "maintenance/CControlMgr_lvwRepairItems.h"

#include "common/HourglassScope.h"
#include "common/modFileCommands.h"
#include "common/modFileKinds.h"
#include "common/modFiles.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "maintenance/CControlMgr_tvwRepairItems.h"
#include "maintenance/CRepairPresentationManager.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QTreeView>

namespace {

// These texts are both the visible headings and the keys for finding the columns, so the constants
// must be used in both places.
const QString RepairHeading_Folder = QStringLiteral("Folder");
const QString RepairHeading_Date = QStringLiteral("Date");
const QString RepairHeading_Size = QStringLiteral("Size");

// Menu_Command recognises an entry by its whole caption, ampersand and dots included, so building
// and handling must share these constants.
const QString RepairMenu_Open = QStringLiteral("&Open");
const QString RepairMenu_Play = QStringLiteral("Pla&y");
const QString RepairMenu_Properties = QStringLiteral("Prop&erties");
const QString RepairMenu_ViewImage = QStringLiteral("View Ima&ge...");
const QString RepairMenu_ViewArchive = QStringLiteral("View Archive...");
const QString RepairMenu_Autosize = QStringLiteral("A&uto-size Columns");
const QString RepairMenu_Customize = QStringLiteral("Customize Co&lumns...");

// A date as the general date-time text; the zero date (a date that could
// not be read) shows as the time alone.
QString repairDateText(const QDateTime &when)
{
    if (when.isValid() && !Date_IsZero(when))
        return FileList_DateTime_Text(when.date(), when.time());
    const QLocale locale;
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // Takes the time zone mark out of the long format, and the trim removes the blank it leaves:
    // "HH:mm:ss t" becomes "HH:mm:ss", so midnight shows as 00:00:00.
    timeFormat.remove(QLatin1Char('t'));
    return locale.toString(QTime(0, 0), timeFormat.trimmed());
}

} // namespace

CControlMgr_lvwRepairItems::CControlMgr_lvwRepairItems(QObject *parent)
    : CListManagerFrame(QStringLiteral("lvwRepairItems"),
                        [] {
                            Traits traits;
                            traits.checkboxes = true;
                            traits.analysis = false;
                            traits.tabStopFollowsRows = false;
                            traits.selectFirstWhenNotKept = false;
                            traits.menuReportItem = false;
                            return traits;
                        }(),
                        parent)
{
    ListViewSupport().sColumnHeadings_MainItemName = RepairHeading_Folder;
    // The date and size stay in sight beside long folders; a folder too long
    // for its column keeps its last folders, where finds under one root differ.
    ListViewSupport().colColumnHeadings_GivingWay = {RepairHeading_Folder};
    ListViewSupport().colColumnHeadings_Paths_Set({RepairHeading_Folder});
    Columns_Rig({{RepairHeading_Folder, QStringLiteral("1"), true, true},
                 {RepairHeading_Date, QStringLiteral("3"), false, true},
                 {RepairHeading_Size, QStringLiteral("2"), false, true}});
}

CControlMgr_lvwRepairItems::~CControlMgr_lvwRepairItems() = default;

// The presenter's answer replaces the base class's and is not combined with it; the base class is
// asked only while there is no presenter.
bool CControlMgr_lvwRepairItems::Form_InterfaceElementsFree(bool showDebugInformation) const
{
    if (CRepairPresentationManager)
        return CRepairPresentationManager->Form_InterfaceElementsFree(showDebugInformation);
    return CListManagerFrame::Form_InterfaceElementsFree(showDebugInformation);
}

// The key selected in the tree serves as the position in the group. The result can be null, so
// callers test it before use. The presenter must have its tree manager before this is called.
CRepairItemPtr CControlMgr_lvwRepairItems::Item_Current() const
{
    if (!CRepairPresentationManager)
        return nullptr;
    const ::CRepairPresentationManager &presenter = *CRepairPresentationManager;
    return presenter.CRepairItemGroup.Item_AtPosition(presenter.CControlMgr_tvwRepairItems->lngSelectedItemKey);
}

// Turns a row key into a file path. With three folders, key "2" gives the second folder plus the
// item's name, while "0", "4" and text that is no number give an empty string. Folder and name are
// joined as they are, so the stored folders must end with a separator.
QString CControlMgr_lvwRepairItems::Item_FilePath_Get(const QString &orderKey) const
{
    const CRepairItemPtr item = Item_Current();
    bool ok = false;
    const int n = orderKey.trimmed().toInt(&ok);
    if (!item || !ok || n < 1 || n > item->colFoldersOfMatches.size())
        return QString();
    return item->colFoldersOfMatches.at(n - 1) + item->sName;
}

// --- Filling ----------------------------------------------------------------------------------

bool CControlMgr_lvwRepairItems::Source_HasRecords() const
{
    // Asks about the whole group, not the current item: this can be true while no item is current,
    // and then the fill adds no rows.
    return CRepairPresentationManager && CRepairPresentationManager->CRepairItemGroup.Count() > 0;
}

void CControlMgr_lvwRepairItems::FillControlWithItems()
{
    const CRepairItemPtr item = Item_Current();
    if (!item)
        return;
    ListView *list = List();
    CListViewSupport &support = ListViewSupport();
    // File type icons need both settings, the general one for icons and the one for system types.
    const bool typeIcons = support.boolShowIcons && support.boolShowSystemFileTypeIcons;
    if (support.boolShowIcons) {
        // The canvas has to be ready before the loop draws the first row's icon on it.
        if (typeIcons)
            FileList_IconCanvas_Prepare(picGraphic, list);
        if (support.imglstRowImages)
            list->setSmallIcons(support.imglstRowImages);
    }
    const int folderAt = Column_Position(RepairHeading_Folder);
    const int dateAt = Column_Position(RepairHeading_Date);
    const int sizeAt = Column_Position(RepairHeading_Size);
    const int orderAt = Column_Position(ColumnHeading_Order());
    // Every row stands for the same file name in another folder, so one lookup of the type serves
    // all rows.
    const QString typeName = typeIcons ? FileList_TypeName_Get(item->sName) : QString();
    for (qsizetype n = 1; n <= item->colFoldersOfMatches.size(); ++n) {
        const QString folder = item->colFoldersOfMatches.at(n - 1);
        // Capitalising is for display only; the file is read below through the folder as stored.
        // The key n is the match number that the other methods read back.
        ListItem *row = list->addItem(String_Capitalize(folder), QString::number(n));
        QDateTime when = Date_Zero();
        qint64 size = 0;
        // Reading date and size touches the disk for each folder, so it is skipped when neither
        // column is there.
        if (dateAt > 0 || sizeAt > 0) {
            // The call may have filled in one value before failing, so both are reset together. A
            // date that is not valid also discards the size, and the row then shows the zero date
            // and size 0.
            if (!File_GetDateTimeAndSize(folder + item->sName, when, size) || !when.isValid()) {
                when = Date_Zero();
                size = 0;
            }
        }
        if (dateAt > 0)
            ListView_ItemColumnText_Set(dateAt, folderAt, row, repairDateText(when), when);
        if (sizeAt > 0)
            ListView_ItemColumnText_Set(sizeAt, folderAt, row, Size_Format(size), size);
        if (orderAt > 0)
            ListView_ItemColumnText_Set(orderAt, folderAt, row, QString::number(n), qlonglong(n));
        if (typeIcons)
            FileList_RowIcon_Set(row, list, support, picGraphic, item->sName, typeName);
    }
}

// --- The choice --------------------------------------------------------------------------------------

void CControlMgr_lvwRepairItems::Item_CheckOnly(int orderKey)
{
    ListView *list = List();
    if (!list)
        return;
    // The row is found before anything is cleared, so a number without a row leaves the present
    // tick and selection alone.
    ListItem *row = list->findItemByKey(QString::number(orderKey));
    if (!row)
        return;
    ListView_Items_UncheckAll(list);
    row->setChecked(true);
    list->clearSelection();
    list->setSelected(row->index(), true);
    list->setFocusedRow(row->index());
    list->ensureVisible(row->index());
}

// Match numbers start at 1, and 0 or less means none. With best match 2 and the user's choice 3,
// (true, false) ticks 2 and keeps 3 stored, (true, true) ticks 2 and stores 2, and (false, either)
// ticks 3. The second flag has no effect when the first is false.
void CControlMgr_lvwRepairItems::Item_Best_Select(bool boolSelectCalculatedBestItem,
                                                  bool boolResetUserSelectedBestMatchStatus)
{
    const CRepairItemPtr item = Item_Current();
    if (!item || !List())
        return;
    if (boolSelectCalculatedBestItem) {
        if (item->lngIndexOfBestMatch > 0)
            Item_CheckOnly(item->lngIndexOfBestMatch);
        // Runs outside the test above, so an item without a best match has its stored choice reset
        // as well, although no tick is moved.
        if (boolResetUserSelectedBestMatchStatus)
            item->lngIndexOfSelectedMatch = item->lngIndexOfBestMatch;
    } else if (item->lngIndexOfSelectedMatch > 0) {
        Item_CheckOnly(item->lngIndexOfSelectedMatch);
    }
}

void CControlMgr_lvwRepairItems::ItemCheck(ListItem *row)
{
    CurrentProcedureName = QStringLiteral("Private Sub mlvwRepairItems_ItemCheck");
    ::CRepairPresentationManager *presenter = CRepairPresentationManager;
    ListView *list = List();
    if (!row || !list || !presenter || !presenter->boolAllowChangesToAffectData)
        return;
    const CRepairItemPtr item = Item_Current();
    if (!item)
        return;
    bool ok = false;
    // The key is checked against the folders before any tick changes, because the number stored
    // below is later used as an index into them.
    const int n = row->key().toInt(&ok);
    if (!ok || n < 1 || n > item->colFoldersOfMatches.size())
        return;
    // Clearing the other ticks may call this handler again; with the flag off such a call returns
    // at the top.
    presenter->boolAllowChangesToAffectData = false;
    ListView_Items_UncheckAll(list);
    // The clicked row ends up ticked even if the click had just removed its tick, so the user can
    // change the choice but not leave it empty.
    row->setChecked(true);
    item->lngIndexOfSelectedMatch = n;
    presenter->boolAllowChangesToAffectData = true;
}

// --- File commands -------------------------------------------------------------------------------------

QStringList CControlMgr_lvwRepairItems::Items_Paths_Get(const QStringList &selected) const
{
    QStringList paths;
    for (const QString &key : selected) {
        const QString path = Item_FilePath_Get(key);
        // Keys that lead to no path are dropped, so the result can be shorter than the selection,
        // or empty.
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

void CControlMgr_lvwRepairItems::Items_Open(const QStringList &selected, qint16 method)
{
    // The scope object lasts until the method returns and so covers the whole opening of the
    // files.
    HourglassScope hourglass;
    Files_Open(Items_Paths_Get(selected), method, stsbarForm.data(), progressBar);
}

void CControlMgr_lvwRepairItems::DblClick()
{
    CurrentProcedureName = QStringLiteral("Private Sub mlvwRepairItems_DblClick");
    QStringList selected;
    // Method 0 is passed directly and no held keys are read, unlike the menu's Open.
    if (Items_Selected_Get(selected) > 0)
        Items_Open(selected, 0);
}

QMenu *CControlMgr_lvwRepairItems::Menu_Build(frmContextMenus &menus, const QStringList &, int count)
{
    qint16 index = 0;
    // Without a selected row the item is not looked up, and the null pointer then disables the
    // file entries.
    const CRepairItemPtr item = count > 0 ? Item_Current() : nullptr;
    const bool any = count > 0 && item;
    mnuItems_Item_Set(&menus, index, RepairMenu_Open, false, !any);
    // The item's name alone decides whether Play and View Image are enabled, since all matches
    // share it. The test of any comes first and protects the access to a null item.
    mnuItems_Item_Set(&menus, index, RepairMenu_Play, false, !(any && File_IsWave(item->sName)));
    mnuItems_Item_Set(&menus, index, RepairMenu_Properties, false, !any);
    mnuItems_Item_Set(&menus, index, RepairMenu_ViewImage, false, !(any && File_IsImage(item->sName)));
    mnuItems_Item_Set(&menus, index, QStringLiteral("-"), false, false);
    mnuItems_Item_Set(&menus, index, RepairMenu_Autosize, false, false);
    // Columns can be customised only in the report view. The list must be set before the menu is
    // built.
    mnuItems_Item_Set(&menus, index, RepairMenu_Customize, false, List()->view() != ListView::Report);
    return menus.mnuBlank;
}

void CControlMgr_lvwRepairItems::Menu_Command(const frmContextMenus &, const QString &caption,
                                              const QStringList &selected, int)
{
    const QStringList paths = Items_Paths_Get(selected);
    if (caption == RepairMenu_Open) {
        // Shift, Ctrl and both ask for the methods 1, 2 and 3; no key the saved one.
        const int shift = ShiftState_FromModifiers(QApplication::keyboardModifiers()) & 3;
        // Takes the keys rather than the paths worked out above, because Items_Open converts them
        // itself.
        Items_Open(selected, FileOpenType_Get(qint16(shift)));
    } else if (caption == RepairMenu_Play) {
        HourglassScope hourglass;
        Files_Play(paths, stsbarForm.data(), progressBar);
    } else if (caption == RepairMenu_Properties) {
        HourglassScope hourglass;
        Files_Properties_Show(paths, frmHost.data(), stsbarForm.data(), progressBar);
    } else if (caption == RepairMenu_ViewImage || caption == RepairMenu_ViewArchive) {
        Files_View(paths, stsbarForm.data(), progressBar);
    }
}

// The argument is ignored, so the focus goes to the list whatever value is passed.
void CControlMgr_lvwRepairItems::MouseDown_End(int)
{
    Control_SetFocus(List());
}
