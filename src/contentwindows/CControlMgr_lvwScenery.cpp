#include "contentwindows/CControlMgr_lvwScenery.h"

#include "common/modFileCommands.h"
#include "common/modFiles.h"
#include "common/modFolderListings.h"
#include "common/modText.h"
#include "contentwindows/CSceneryPresentationManager.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modStatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QMenu>

namespace {

const QString SceneryHeading_Title = QStringLiteral("Title");
const QString SceneryHeading_Priority = QStringLiteral("Priority");
const QString SceneryHeading_FolderDate = QStringLiteral("Folder Date");

// The entries of the menu whose availability depends on the selection.
const char *const SceneryMenu_RuledEntries[] = {
    "mnuSceneryExploreFolder",     "mnuSceneryViewFiles",           "mnuSceneryAddArea",
    "mnuOpenSceneryCfg",           "mnuCreateSceneryCfgBackup",     "mnuEditSceneryAutosizeColumns",
    "mnuEditSceneryCustomizeColumns", "mnuRestoreSceneryCfgBackup", "mnuSceneryEnable",
    "mnuSceneryDisable",           "mnuChangeSceneryPicture",       "mnuCopySceneryPicturetoClipboard",
    "mnuSetSceneryPictureFromClipboard", "mnuSceneryMoveTo",        "mnuSceneryEditArea",
    "mnuSceneryDeleteArea",        "mnuEditSceneryRenameMoveFolder", "mnuSceneryMoveUp",
    "mnuSceneryMoveDown",          "mnuEditSceneryValidate",        "mnuEditSceneryWorkWithAddons",
    "mnuSceneryImportAddon",       "mnuClearSceneryPicture"};

bool sceneryCheckBoxChecked(const QCheckBox *box)
{
    return box && box->isChecked();
}

// The area under a row's "Order" text. The library numbers its areas in list
// order, so the number names the place to look first; any other text is
// looked up by key.
const CSceneryCfgItem *sceneryArea_ByOrder(const CSceneryCfgItems &items, const QString &order)
{
    bool number = false;
    const int at = order.toInt(&number) - 1;
    if (number && at >= 0 && at < items.Count() && items.KeyAt(at) == order)
        return items.At(at).get();
    return items.Item(order).get();
}

} // namespace

CControlMgr_lvwScenery::CControlMgr_lvwScenery(QObject *parent)
    : CListManagerFrame(QStringLiteral("lvwScenery"),
                        [] {
                            Traits traits;
                            traits.multiSelect = true;
                            traits.checkboxes = true;
                            traits.tabStopFollowsRows = false;
                            traits.selectFirstWhenNotKept = false;
                            traits.restoreByRowKey = true;
                            traits.refillKeepsRows = true;
                            return traits;
                        }(),
                        parent)
{
    CListViewSupport &support = ListViewSupport();
    support.Reporting().sTitle = QStringLiteral("Scenery");
    support.sColumnHeadings_MainItemName = SceneryHeading_Title;
    // Before any sort is saved the list shows the library's own order.
    support.sColumnHeadings_Default_Sort_Column = SceneryHeading_Priority;
    Columns_Rig({{SceneryHeading_Title, QStringLiteral("1"), true, true},
                 {SceneryHeading_Priority, QStringLiteral("2"), false, true},
                 {SceneryHeading_FolderDate, QStringLiteral("3"), false, true}});
}

CControlMgr_lvwScenery::~CControlMgr_lvwScenery() = default;

CSceneryCfgItemsPtr CControlMgr_lvwScenery::areas() const
{
    if (!CSceneryPresentationManager || !CSceneryPresentationManager->CSceneryMgr)
        return nullptr;
    const auto &library = CSceneryPresentationManager->CSceneryMgr->CSceneryCfgMgr;
    return library ? library->colSceneryItems() : nullptr;
}

bool CControlMgr_lvwScenery::Form_InterfaceElementsFree(bool showDebugInformation) const
{
    if (CSceneryPresentationManager)
        return CSceneryPresentationManager->Form_InterfaceElementsFree(showDebugInformation);
    return CListManagerFrame::Form_InterfaceElementsFree(showDebugInformation);
}

QString CControlMgr_lvwScenery::RowKey_Get(const CSceneryCfgItem &area)
{
    // Read in place: one new text per row, lowered where it stands.
    QStringView folder = QStringView(area.sLocal).trimmed();
    if (folder.isEmpty())
        folder = QStringView(area.sRemote).trimmed();
    if (folder.isEmpty())
        folder = QStringView(area.sArea).trimmed();
    while (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder.toString().toLower();
}

bool CControlMgr_lvwScenery::FolderDate_Get(const CSceneryCfgItem &area, QDateTime &created)
{
    if (QStringView(area.sLocal).trimmed().isEmpty())
        return false;
    return File_CreationTime_Get(CSceneryMgr::SceneryArea_Folder_Get(area), created) && created.isValid();
}

// --- Filling ----------------------------------------------------------------------------------

bool CControlMgr_lvwScenery::Source_HasRecords() const
{
    const CSceneryCfgItemsPtr items = areas();
    return items && items->Count() > 0;
}

void CControlMgr_lvwScenery::FillControlWithItems()
{
    const CSceneryCfgItemsPtr items = areas();
    if (!items || items->IsEmpty())
        return;
    const CSceneryCfgMgr &library = *CSceneryPresentationManager->CSceneryMgr->CSceneryCfgMgr;
    ListView *list = List();
    CListViewSupport &support = ListViewSupport();

    QString search;
    if (CSceneryPresentationManager->cboSearchBarCriteria)
        search = CSceneryPresentationManager->cboSearchBarCriteria->currentText();
    const bool matchCase = sceneryCheckBoxChecked(CSceneryPresentationManager->chkSearchBarMatchCase);
    const bool wholeWord = sceneryCheckBoxChecked(CSceneryPresentationManager->chkSearchBarMatchWholeWord);
    const bool searching = !search.isEmpty();

    if (support.boolShowIcons)
        list->setSmallIcons(support.imglstRowImages);

    const int titleAt = Column_Position(SceneryHeading_Title);
    const int priorityAt = Column_Position(SceneryHeading_Priority);
    const int dateAt = Column_Position(SceneryHeading_FolderDate);
    const int orderAt = Column_Position(ColumnHeading_Order());

    // The folder dates are read as one run: a folder that is gone (often the
    // one that holds many areas) is looked up once, not once per area.
    FolderListings_Scope folderFacts;
    QHash<QString, int> keysSeen;
    keysSeen.reserve(items->Count());
    for (const CSceneryCfgItemPtr &area : *items) {
        if (!area)
            continue;
        const QString name = area->Name_Get();
        const int priority = library.Layer_ConvertRealToDisplayFormat(area->intLayer);
        const QString priorityText = QString::number(priority);
        QDateTime created;
        QString dateText;
        if (dateAt > 0 && FolderDate_Get(*area, created))
            dateText = FileList_DateTime_Text(created.date(), created.time());

        if (searching && !String_Contains(name, search, matchCase, wholeWord) &&
            !(dateAt > 0 && String_Contains(dateText, search, matchCase, wholeWord)) &&
            !(priorityAt > 0 && String_Contains(priorityText, search, matchCase, wholeWord)))
            continue;

        QString key = RowKey_Get(*area);
        const int seen = ++keysSeen[key];
        if (seen > 1)
            key += QLatin1Char('|') + QString::number(seen);

        ListItem *row = list->addItem(name, key);
        row->setChecked(area->boolEnabled);
        if (support.boolShowIcons)
            row->setSmallIcon(area->boolEnabled ? QStringLiteral("SCENERY_16X16") : QStringLiteral("SCENERY_GRAY_16X16"));
        if (priorityAt > 0)
            ListView_ItemColumnText_Set(priorityAt, titleAt, row, priorityText, priority);
        if (dateAt > 0)
            ListView_ItemColumnText_Set(dateAt, titleAt, row, dateText, created.isValid() ? QVariant(created) : QVariant());
        if (orderAt > 0)
            ListView_ItemColumnText_Set(orderAt, titleAt, row, QString::number(area->lngKey), area->lngKey);
    }
}

void CControlMgr_lvwScenery::Rebuild_End()
{
    boolAddonIsInDatabase = false;
}

// --- Selection ----------------------------------------------------------------------------------

void CControlMgr_lvwScenery::Analyze_Begin()
{
    StatusBar_PanelText_Set(QString(), stsbarForm.data(), QStringLiteral("Primary"));
}

void CControlMgr_lvwScenery::Selection_Report(const QStringList &selected)
{
    if (CSceneryPresentationManager)
        CSceneryPresentationManager->Scenery_Selected(selected, false);
}

void CControlMgr_lvwScenery::lvwScenery_UpdateSelectedRow_SceneryTitle(const QString &sNewValue)
{
    ListView_SelectedItem_ColumnText_Set(List(), sNewValue, 0);
}

void CControlMgr_lvwScenery::lvwScenery_UpdateSelectedRow_SceneryActive(bool boolSceneryActive)
{
    ListView_SelectedItem_Checked_Set(List(), boolSceneryActive);
}

bool CControlMgr_lvwScenery::lvwScenery_Priorities_Refresh()
{
    ListView *list = List();
    const CSceneryCfgItemsPtr items = areas();
    if (!list || !items || list->count() != items->Count())
        return false;
    // A search may match a priority, so the rows it shows depend on them.
    if (CSceneryPresentationManager->cboSearchBarCriteria &&
        !CSceneryPresentationManager->cboSearchBarCriteria->currentText().isEmpty())
        return false;
    int orderIndex = 0;
    if (!ListView_Column_Find(list, ColumnHeading_Order(), &orderIndex))
        return false;
    const CSceneryCfgMgr &library = *CSceneryPresentationManager->CSceneryMgr->CSceneryCfgMgr;
    const int titleAt = Column_Position(SceneryHeading_Title);
    const int priorityAt = Column_Position(SceneryHeading_Priority);
    int priorityIndex = 0;
    const bool priorityShown = priorityAt > 0 && ListView_Column_Find(list, SceneryHeading_Priority, &priorityIndex);
    QList<QPair<ListItem *, int>> changed;
    for (int row = 0; row < list->count(); ++row) {
        ListItem *item = list->item(row);
        const CSceneryCfgItem *area = sceneryArea_ByOrder(*items, item->cell(orderIndex - 1).trimmed());
        if (!area)
            return false;
        const int priority = library.Layer_ConvertRealToDisplayFormat(area->intLayer);
        if (priorityShown && item->cell(priorityIndex - 1) != QString::number(priority))
            changed.append({item, priority});
    }
    if (changed.isEmpty())
        return true;
    ListViewBatch batch(list);
    for (const auto &[item, priority] : std::as_const(changed))
        ListView_ItemColumnText_Set(priorityAt, titleAt, item, QString::number(priority), priority);
    CListViewSupport &support = ListViewSupport();
    if (support.sColumnHeadings_Sort_Column.compare(SceneryHeading_Priority, Qt::CaseInsensitive) == 0) {
        ListView_Items_Sort_Restore(list, support, stsbarForm.data());
        ListView_SelectedItem_EnsureVisible(list, true);
    }
    return true;
}

void CControlMgr_lvwScenery::ItemCheck(ListItem *item)
{
    ListView *list = List();
    if (!item || !list)
        return;
    CurrentProcedureName = QStringLiteral("Private Sub mlvwScenery_ItemCheck");
    // A failing step is passed over without a message.
    try {
        int orderIndex = 0;
        if (!ListView_Column_Find(list, ColumnHeading_Order(), &orderIndex))
            return;
        const CSceneryCfgItemsPtr items = areas();
        const CSceneryCfgItemPtr area = items ? items->Item(item->cell(orderIndex - 1).trimmed()) : nullptr;
        if (!area)
            return;
        if (!CSceneryPresentationManager->boolAllowChangesToAffectData) {
            // While the window fills its controls a click would change the
            // box but not the area: the box shows the area as it is.
            item->setChecked(area->boolEnabled);
            return;
        }
        area->boolEnabled = item->checked();
        CSceneryPresentationManager->Scenery_EditableDataWasChanged();
        // The detail panel's box shows the selected area's state.
        if (area == CSceneryPresentationManager->mCSceneryCfgItem && CSceneryPresentationManager->chkSceneryActive) {
            ::CSceneryPresentationManager &presenter = *CSceneryPresentationManager;
            presenter.boolAllowChangesToAffectData = false;
            presenter.chkSceneryActive->setChecked(area->boolEnabled);
            presenter.boolAllowChangesToAffectData = true;
        }
    } catch (...) {
    }
}

void CControlMgr_lvwScenery::DblClick()
{
    CurrentProcedureName = QStringLiteral("Private Sub mlvwScenery_DblClick");
    QStringList selected;
    Items_Selected_Get(selected);
    if (CSceneryPresentationManager) {
        CSceneryPresentationManager->Scenery_Picture_Set(selected, false, true);
        // Shown as the menu's command shows it: the window laid out around it.
        CSceneryPresentationManager->Scenery_Picture_Get();
    }
}

// --- Keys and mouse ---------------------------------------------------------------------------

bool CControlMgr_lvwScenery::KeyDown_List(int &keyCode, int shift)
{
    ::CSceneryPresentationManager *presenter = CSceneryPresentationManager;
    const int key = keyCode;
    if (shift == 2 && key == Qt::Key_A) {
        keyCode = 0;
        Items_SelectAll();
        return true;
    }
    if (shift == 2 && (key == Qt::Key_H || key == Qt::Key_S)) {
        keyCode = 0;
        QStringList selected;
        Items_Selected_Get(selected);
        if (presenter && key == Qt::Key_H)
            presenter->Scenery_DisableArea(selected);
        else if (presenter)
            presenter->Scenery_EnableArea(selected);
        return false;
    }
    if (key == Qt::Key_F2) {
        keyCode = 0;
        if (presenter)
            presenter->Scenery_RenameFolder();
        return true;
    }
    if (key == Qt::Key_F10) {
        keyCode = 0;
        return true;
    }
    if (key == Qt::Key_Delete) {
        keyCode = 0;
        if (presenter)
            presenter->Scenery_DeleteArea();
        return true;
    }
    return false;
}

void CControlMgr_lvwScenery::MouseDown_End(int)
{
    Control_SetFocus(List());
}

// --- Menu -----------------------------------------------------------------------------------------

bool CControlMgr_lvwScenery::MenuItem_SetDisableStatus(const frmContextMenus &menus, const QString &sMenuItemName,
                                                       const QStringList &, qint32 count) const
{
    const auto is = [&](const char *member) { return sMenuItemName == menus.smnu(QString::fromLatin1(member)); };
    const CSceneryCfgItemPtr area =
        CSceneryPresentationManager ? CSceneryPresentationManager->mCSceneryCfgItem : CSceneryCfgItemPtr();
    const CSceneryCfgItemsPtr items = areas();
    const int areaCount = items ? items->Count() : 0;

    bool enabled = true;
    if (is("smnuSceneryExploreFolder") || is("smnuSceneryViewFiles")) {
        enabled = count == 1;
    } else if (is("smnuSceneryAddArea") || is("smnuOpenSceneryCfg") || is("smnuCreateSceneryCfgBackup") ||
               is("smnuEditSceneryAutosizeColumns") || is("smnuEditSceneryCustomizeColumns")) {
        enabled = true;
    } else if (is("smnuRestoreSceneryCfgBackup")) {
        const auto &library = CSceneryPresentationManager && CSceneryPresentationManager->CSceneryMgr
                                  ? CSceneryPresentationManager->CSceneryMgr->CSceneryCfgMgr
                                  : nullptr;
        enabled = library && File_Exists(library->sSceneryConfigurationFile_PrimaryBackup);
    } else if (is("smnuSceneryEnable")) {
        enabled = count >= 1 && (count != 1 || (area && !area->boolEnabled));
    } else if (is("smnuSceneryDisable")) {
        enabled = count >= 1 && (count != 1 || (area && area->boolEnabled));
    } else if (is("smnuChangeSceneryPicture") || is("smnuCopySceneryPicturetoClipboard") ||
               is("smnuSetSceneryPictureFromClipboard") || is("smnuSceneryMoveTo") || is("smnuSceneryEditArea") ||
               is("smnuSceneryDeleteArea") || is("smnuEditSceneryRenameMoveFolder")) {
        enabled = count == 1;
    } else if (is("smnuSceneryMoveUp")) {
        enabled = count == 1 && area && area->intLayer < areaCount;
    } else if (is("smnuSceneryMoveDown")) {
        enabled = count == 1 && area && area->intLayer >= 2;
    } else if (is("smnuEditSceneryValidate") || is("smnuEditSceneryWorkWithAddons") || is("smnuSceneryImportAddon") ||
               is("smnuClearSceneryPicture")) {
        enabled = count >= 1;
    }
    return !enabled;
}

QMenu *CControlMgr_lvwScenery::Menu_Build(frmContextMenus &menus, const QStringList &selected, int count)
{
    for (const char *name : SceneryMenu_RuledEntries) {
        QAction *entry = menus.entry(QString::fromLatin1(name));
        if (!entry)
            continue;
        const QString caption = menus.smnu(QStringLiteral("s") + QString::fromLatin1(name));
        entry->setEnabled(!MenuItem_SetDisableStatus(menus, caption, selected, count));
    }
    if (QAction *icons = menus.entry(QStringLiteral("mnuEditSceneryShowIcons"))) {
        icons->setCheckable(true);
        icons->setChecked(ListViewSupport().boolShowIcons);
    }
    return menus.mnuEditScenery;
}

bool CControlMgr_lvwScenery::Menu_Command_IsForAll(const frmContextMenus &captions, const QString &caption) const
{
    const auto is = [&](const char *member) { return caption == captions.smnu(QString::fromLatin1(member)); };
    return is("smnuSceneryExploreFolder") || is("smnuSceneryViewFiles") || is("smnuSceneryAddArea") ||
           is("smnuAutosizeColumns") || is("smnuCustomizeColumns") || is("smnuShowIcons");
}

void CControlMgr_lvwScenery::Folder_Explore_Selected()
{
    const CSceneryCfgItemPtr area = CSceneryPresentationManager->mCSceneryCfgItem;
    if (!area || area->sLocal.trimmed().isEmpty())
        return;
    Folder_Explore(CSceneryMgr::SceneryArea_Folder_Get(*area));
}

void CControlMgr_lvwScenery::Menu_Command(const frmContextMenus &captions, const QString &caption,
                                          const QStringList &selected, int)
{
    ::CSceneryPresentationManager *presenter = CSceneryPresentationManager;
    if (!presenter)
        return;
    const auto is = [&](const char *member) { return caption == captions.smnu(QString::fromLatin1(member)); };
    const auto &library = presenter->CSceneryMgr->CSceneryCfgMgr;

    if (is("smnuSceneryExploreFolder")) {
        Folder_Explore_Selected();
    } else if (is("smnuSceneryViewFiles")) {
        presenter->Scenery_Files_View();
    } else if (is("smnuSceneryAddArea")) {
        presenter->Scenery_AddArea();
    } else if (is("smnuChangeSceneryPicture")) {
        presenter->Scenery_Picture_Set(selected, false, true);
        presenter->Scenery_Picture_Get();
    } else if (is("smnuCopySceneryPicturetoClipboard")) {
        Picture_CopyToClipboard(presenter->imageScenery);
    } else if (is("smnuSetSceneryPictureFromClipboard")) {
        presenter->Scenery_Picture_Set(selected, true, true);
        presenter->Scenery_Picture_Get();
    } else if (is("smnuClearSceneryPicture")) {
        presenter->Scenery_Picture_Clear(selected);
        presenter->Scenery_Picture_Get();
    } else if (is("smnuSceneryMoveUp")) {
        presenter->Scenery_MoveUp();
    } else if (is("smnuSceneryMoveDown")) {
        presenter->Scenery_MoveDown();
    } else if (is("smnuSceneryMoveTo")) {
        presenter->Scenery_MoveTo();
    } else if (is("smnuSceneryEditArea")) {
        presenter->Scenery_EditArea();
    } else if (is("smnuSceneryDeleteArea")) {
        presenter->Scenery_DeleteArea();
    } else if (is("smnuSceneryEnable")) {
        presenter->Scenery_EnableArea(selected);
    } else if (is("smnuSceneryDisable")) {
        presenter->Scenery_DisableArea(selected);
    } else if (is("smnuEditSceneryValidate")) {
        presenter->boolPositionToReportTab = true;
        presenter->Scenery_Selected(selected, true);
    } else if (is("smnuEditSceneryRenameMoveFolder")) {
        presenter->Scenery_RenameFolder();
    } else if (is("smnuEditSceneryWorkWithAddons")) {
        presenter->Scenery_WorkWith(selected);
    } else if (is("smnuSceneryImportAddon")) {
        presenter->Scenery_Import(selected);
        mlvwScenery_Click();
    } else if (is("smnuOpenSceneryCfg")) {
        library->SceneryCfg_OpenFile();
    } else if (is("smnuCreateSceneryCfgBackup")) {
        const QString message = library->SceneryCfg_BackupFile_Create();
        if (!message.isEmpty())
            StatusBar_PanelText_Set(message, stsbarForm.data(), QStringLiteral("Primary"));
    } else if (is("smnuRestoreSceneryCfgBackup")) {
        QString message;
        if (library->SceneryCfg_BackupFile_Restore(message)) {
            presenter->Form_Rebuild(false, false);
            // Queued after the reload's analysis, which empties the panel.
            if (!message.isEmpty())
                presenter->Message_Queue(message);
        } else if (!message.isEmpty()) {
            StatusBar_PanelText_Set(message, stsbarForm.data(), QStringLiteral("Primary"));
        }
    }
}
