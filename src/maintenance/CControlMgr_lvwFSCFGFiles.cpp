/*
 * Shows the simulator's configuration files as rows with a tick on the primary one, and turns
 * clicks, keys and menu entries into calls on the presenter. The files come from the presenter's
 * manager. Each row carries the file's number in its tag, and that number is what goes back when a
 * row is ticked. The presenter is held by a guarded pointer that may be null, so it is tested
 * before use. While ticks are changed from code, the presenter's boolAllowChangesToAffectData is
 * off to keep the check handler from acting on them.
 */
#include "maintenance/CControlMgr_lvwFSCFGFiles.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modFiles.h"
#include "maintenance/CFSCFGFilesPresentationMgr.h"
#include "maintenance/CFSCFGManager.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modListView.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QDateTime>

namespace {

// The headings are also the keys by which the fill finds its columns, so rigging and lookup must
// use the same constants.
const QString FSCFGHeading_Name = QStringLiteral("Name");
const QString FSCFGHeading_Date = QStringLiteral("Date");

} // namespace

CControlMgr_lvwFSCFGFiles::CControlMgr_lvwFSCFGFiles(QObject *parent)
    : CListManagerFrame(QStringLiteral("lvwFSCFGFiles"),
                        [] {
                            Traits traits;
                            traits.multiSelect = true;
                            traits.checkboxes = true;
                            traits.tabStopFollowsRows = false;
                            traits.selectFirstWhenNotKept = false;
                            traits.menuSeparatorBeforeReport = true;
                            // New, Remove and Rename number the files anew.
                            traits.restoreByRowKey = true;
                            return traits;
                        }(),
                        parent)
{
    CListViewSupport &support = ListViewSupport();
    support.Reporting().sTitle = SimulatorName_Get(0) + QStringLiteral(" Configuration Files");
    support.sColumnHeadings_MainItemName = FSCFGHeading_Name;
    Columns_Rig({{FSCFGHeading_Name, QStringLiteral("1"), true, true}, {FSCFGHeading_Date, QStringLiteral("3"), false, true}});
}

CControlMgr_lvwFSCFGFiles::~CControlMgr_lvwFSCFGFiles() = default;

// Compares whole captions, ampersand included. With three rows selected Remove, Open and Explore
// Folder stay enabled while Switch To, Use Once and Rename are disabled. New and captions not
// named here are enabled for every count, zero included.
bool CControlMgr_lvwFSCFGFiles::MenuItem_SetDisableStatus(const QString &sMenuItemName,
                                                         qint32 lngItems_Selected_Total) const
{
    if (sMenuItemName == sSWITCHTO || sMenuItemName == sUSEONCE || sMenuItemName == sRENAME)
        return lngItems_Selected_Total != 1;
    if (sMenuItemName == sOPEN || sMenuItemName == sREMOVE || sMenuItemName == sEXPLOREFOLDER)
        return lngItems_Selected_Total == 0;
    return false;
}

// --- Filling ----------------------------------------------------------------------------------------

bool CControlMgr_lvwFSCFGFiles::Source_HasRecords() const
{
    // The presenter is tested first because the rest of the chain is reached through it; the fill
    // relies on this same test.
    return CFSCFGFilesPresentationMgr && CFSCFGFilesPresentationMgr->CFSCFGManager->CAddon_ItemGroup->colAddonItems.Count() > 0;
}

void CControlMgr_lvwFSCFGFiles::FillControlWithItems()
{
    if (!Source_HasRecords())
        return;
    const auto &items = CFSCFGFilesPresentationMgr->CFSCFGManager->CAddon_ItemGroup->colAddonItems;
    ListView *list = List();
    // Positions are looked up once for all rows. For Date and Order, a position of 0 or less means
    // the column is left out.
    const int nameAt = Column_Position(FSCFGHeading_Name);
    const int dateAt = Column_Position(FSCFGHeading_Date);
    const int orderAt = Column_Position(ColumnHeading_Order());
    for (int i = 0; i < items.Count(); ++i) {
        const auto item = items.At(i);
        // An empty slot in the collection gets no row, so row indexes can differ from collection
        // indexes; later code goes by the tag instead.
        if (!item)
            continue;
        // The row key names the file, which keeps it selected when a refill
        // numbers the files anew; the tag holds the file's number.
        ListItem *row = list->addItem(item->sName, (item->sFolder_Current + item->sName).toLower());
        row->setTag(item->lngKey);
        // File number 1 is the primary file. Checks_Reset applies the same rule and must change
        // together with this one.
        row->setChecked(item->lngKey == 1);
        if (dateAt > 0) {
            QDateTime created, accessed, written;
            QString text;
            // Only the last write time is used; the other two are there because the call fills all
            // three. If the times cannot be read, the text stays empty and the row is still
            // listed.
            if (File_Times_Get(item->sFolder_Current + item->sName, created, accessed, written) && written.isValid())
                text = FileList_DateTime_Text(written.date(), written.time());
            ListView_ItemColumnText_Set(dateAt, nameAt, row, text, written.isValid() ? QVariant(written) : QVariant());
        }
        if (orderAt > 0)
            ListView_ItemColumnText_Set(orderAt, nameAt, row, QString::number(item->lngKey), item->lngKey);
    }
}

// Sets every row, not just the primary one, so a tick left by ItemCheck on another file is cleared
// in the same pass. It goes by the tag and therefore works in whatever order the rows stand.
void CControlMgr_lvwFSCFGFiles::Checks_Reset()
{
    ListView *list = List();
    if (!list)
        return;
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setChecked(list->item(row)->tag().toInt() == 1);
}

// --- Selection and events -----------------------------------------------------------------------------

void CControlMgr_lvwFSCFGFiles::Selection_Report(const QStringList &selected)
{
    if (CFSCFGFilesPresentationMgr)
        CFSCFGFilesPresentationMgr->FSCFG_Selected(selected, lngSelectedItems_Total);
}

// A double click opens files and does not switch to them. No rows are passed along; the presenter
// works from the selection it knows.
void CControlMgr_lvwFSCFGFiles::DblClick()
{
    if (CFSCFGFilesPresentationMgr)
        CFSCFGFilesPresentationMgr->CFG_Open();
}

void CControlMgr_lvwFSCFGFiles::ItemCheck(ListItem *item)
{
    ::CFSCFGFilesPresentationMgr *presenter = CFSCFGFilesPresentationMgr;
    ListView *list = List();
    // With the flag off, the change comes from code, either from the block below or from the
    // presenter, and must not start a command.
    if (!item || !list || !presenter || !presenter->boolAllowChangesToAffectData)
        return;
    handler(QStringLiteral("Private Sub mlvwFSCFGFiles_ItemCheck"), [&] {
        // The index is taken before the other rows are changed, and the row is fetched again by it
        // afterwards, once the index has been checked against the list's count.
        const int row = item->index();
        presenter->boolAllowChangesToAffectData = false;
        ListView_Items_UncheckAll(list);
        ListView_Items_SelectNone(list);
        // The flag goes back on before the early return below, which would otherwise leave the
        // list deaf to later ticks.
        presenter->boolAllowChangesToAffectData = true;
        if (row < 0 || row >= list->count())
            return;
        ListItem *clicked = list->item(row);
        clicked->setChecked(true);
        ListView_Item_Select(list, row, true);
        // Passes the file's number, not the row's index: ticking the row tagged 3 sends 3,
        // wherever it stands. This comes last, when the tick and the selection already agree.
        presenter->CFSCFGFiles_Check(clicked->tag().toInt());
    });
}

bool CControlMgr_lvwFSCFGFiles::KeyDown_List(int &keyCode, int shift)
{
    ::CFSCFGFilesPresentationMgr *presenter = CFSCFGFilesPresentationMgr;
    const int key = keyCode;
    // The value 2 is Ctrl alone; Ctrl+Shift+A gives 3 and does not match.
    if (key == Qt::Key_A && shift == 2) {
        Items_SelectAll();
        return true;
    }
    // F2 and Delete count as handled even without a presenter, and modifiers held with them are
    // not looked at.
    if (key == Qt::Key_F2) {
        if (presenter)
            presenter->CFG_Rename();
        return true;
    }
    if (key == Qt::Key_Delete) {
        if (presenter)
            presenter->CFG_Remove();
        return true;
    }
    // F10 is reported as handled although nothing is done for it here; other keys return false.
    return key == Qt::Key_F10;
}

// --- Menu -------------------------------------------------------------------------------------------

void CControlMgr_lvwFSCFGFiles::Menu_Items_Add(frmContextMenus &menus, qint16 &index, const QStringList &,
                                               int count)
{
    // The list gives the order of the entries. A caption added here also needs a branch in
    // Menu_Command, or choosing it does nothing, and a place in Menu_Command_IsForAll if it is not
    // to be asked about row by row.
    for (const QString &caption : {sSWITCHTO, sUSEONCE, sNEW, sREMOVE, sRENAME, sOPEN, sEXPLOREFOLDER})
        mnuItems_Item_Set(&menus, index, caption, false, MenuItem_SetDisableStatus(caption, count));
}

// Captions not listed, such as Report, are left to the base class.
bool CControlMgr_lvwFSCFGFiles::Menu_Command_IsForAll(const frmContextMenus &menus, const QString &caption) const
{
    // New acts on no row; the presenter's commands ask about several rows
    // themselves, so the question is asked once.
    return caption == sNEW || caption == sSWITCHTO || caption == sUSEONCE || caption == sREMOVE ||
           caption == sRENAME || caption == sOPEN || caption == sEXPLOREFOLDER ||
           CListManagerFrame::Menu_Command_IsForAll(menus, caption);
}

void CControlMgr_lvwFSCFGFiles::Menu_Command(const frmContextMenus &, const QString &caption, const QStringList &,
                                             int)
{
    ::CFSCFGFilesPresentationMgr *presenter = CFSCFGFilesPresentationMgr;
    if (!presenter)
        return;
    // The captions must match exactly, ampersand included; an unknown one falls through without
    // effect. The selected rows are not handed over, so the presenter has to know the selection
    // already.
    if (caption == sSWITCHTO)
        presenter->CFG_SwitchTo();
    else if (caption == sUSEONCE)
        presenter->CFG_UseOnce();
    else if (caption == sNEW)
        presenter->CFG_New();
    else if (caption == sREMOVE)
        presenter->CFG_Remove();
    else if (caption == sRENAME)
        presenter->CFG_Rename();
    else if (caption == sOPEN)
        presenter->CFG_Open();
    else if (caption == sEXPLOREFOLDER)
        presenter->CFG_Explore();
}
