/*
 * Shows the files of one add-on in a list and turns the user's selection into what the rest of the
 * window acts on. A host sets its kind, hands over the list control and picks a column set; a
 * rebuild then lays out the columns, adds a row for each file that passes the filters, and
 * restores sorting and selection. A click marks the list busy through its tag and queues the
 * analysis, which reads the selected keys, has the picture shown and tells the presentation
 * manager. That tag is shared by the click handlers, the analysis and the queued commands, and a
 * list whose tag is not empty ignores clicks.
 */
#include "browser/CControlMgr_lvwAddonItems.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFileKinds.h"
#include "archives/CZIP.h"
#include "archives/CZIPFile.h"
#include "archives/CZIPFileItem.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/modAddonBrowserCodes.h"
#include "common/CFileSystem_Folder.h"
#include "common/modErrors.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"
#include "ui/CProcessQueue.h"
#include "ui/CReporting.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modAddonItemTabs.h"
#include "ui/modComboBoxFilters.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QComboBox>
#include <QLabel>
#include <QDateTime>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>

namespace
{

// Written into the list's tag while a click waits for its analysis. The wording does not matter to
// lvwAddonItems_IsFree, which only tests whether the tag is empty.
const QString ItemsClickEventText = QStringLiteral("click event in progress");
// The same text registers the command in queue_Get and queues it later, so both uses must go
// through this constant.
const QString ItemsAnalyzeCommand = QStringLiteral("Run lvwAddonItems_Analyze");
const QString ItemsClearTagCommand = QStringLiteral("Clear lvwAddonItems.Tag");
const QString ItemsChangedMessage = QStringLiteral("Issue Message:Items were changed.");

// "Folder Date": the creation time of the folder, empty when it cannot be read.
QString itemsFolderDate_Text(const QString &folder, QVariant &sortValue)
{
    QDateTime created;
    QString path = folder;
    // The creation time is asked for the folder itself, so a path such as "C:\Files\" loses its
    // closing backslash first.
    Path_RemoveBackslash(path);
    if (path.isEmpty() || !File_CreationTime_Get(path, created) || !created.isValid())
        return QString();
    // The date itself goes along as the sort value, so that rows sort by time and not by the
    // letters of the formatted text. When the time cannot be read it stays unset.
    sortValue = created;
    return FileList_DateTime_Text(created.date(), created.time());
}

// The file key a list key stands for: only the decimal text QString::number
// gives for it ("7", "-3"; not "07", "+7" or " 7").
bool itemsKey_FromText(const QString &text, qint32 &key)
{
    // Text outside the qint32 range fails as well, since toInt then reports no success. The key is
    // usable only when the function returns true.
    bool ok = false;
    key = text.toInt(&ok);
    return ok && QString::number(key) == text;
}

} // namespace

// Starts with an empty add-on of its own, so the group is not null before a host assigns one. The
// column set for working with add-ons applies until a host picks another.
CControlMgr_lvwAddonItems::CControlMgr_lvwAddonItems(QObject *parent)
    : QObject(parent), CAddon_ItemGroup(std::make_shared<::CAddon_ItemGroup>())
{
    CListViewSupport.sColumnHeadings_MainItemName = sName;
    CListViewSupport.Reporting().sTitle = QStringLiteral("Addon Items");
    // A folder too long for its column keeps its last folders, where the
    // files of one add-on differ.
    CListViewSupport.colColumnHeadings_Paths_Set(
        {sFolder, sCURRENTFOLDER, sTARGET_FOLDER, sZIP_FOLDER_ENTRY, sARCHIVE_FILE});
    ColumnHeadings_RigForWorkWithAddons();
}

CControlMgr_lvwAddonItems::~CControlMgr_lvwAddonItems() = default;

QString CControlMgr_lvwAddonItems::Command_Analyze()
{
    return ItemsAnalyzeCommand;
}

QString CControlMgr_lvwAddonItems::Command_ClearTag()
{
    return ItemsClearTagCommand;
}

// Sets which right-click commands the list offers for its host. The cases only turn their own
// permissions on and do not clear those of an earlier host, so one object should serve one kind of
// host. The picture chooser is the one that takes the three selection commands away again.
void CControlMgr_lvwAddonItems::enumHostClient(qint32 host)
{
    m_hostClient = host;
    enumAddonItemCategory = AddonItemCategory_All;
    boolRightClickMenu_AllowSelectAll = true;
    boolRightClickMenu_AllowSelectNone = true;
    boolRightClickMenu_AllowInvertSelection = true;
    switch (host) {
    case AddonHost_Import:
        boolRightClickMenu_AllowAddFiles = true;
        boolRightClickMenu_AllowRemoveFiles = true;
        break;
    case AddonItemsHost_WizardPage:
        boolRightClickMenu_AllowChangeTargetFolder = true;
        boolRightClickMenu_AllowDoNotInstall = true;
        boolRightClickMenu_AllowInstall = true;
        boolRightClickMenu_AllowInstallToStorageFolder = true;
        boolRightClickMenu_AllowInstallToZipFolderEntryDestination = true;
        break;
    case AddonHost_PictureChooser:
        boolRightClickMenu_AllowSelectAll = false;
        boolRightClickMenu_AllowSelectNone = false;
        boolRightClickMenu_AllowInvertSelection = false;
        break;
    default:
        break;
    }
}

// --- The list and its column sets ---------------------------------------------------------------

void CControlMgr_lvwAddonItems::lvwAddonItems(ListView *list)
{
    // A list that is being replaced must stop calling this object, or its clicks would be handled
    // as if they came from the new one.
    if (mlvwAddonItems)
        disconnect(mlvwAddonItems, nullptr, this, nullptr);
    mlvwAddonItems = list;
    // Passed on even when null, so that the list support does not keep pointing at the former
    // list.
    CListViewSupport.lvwHost_Set(list);
    if (!list)
        return;
    connect(list, &ListView::mouseUp, this, [this] { mlvwAddonItems_Click(); });
    connect(list, &ListView::itemClick, this, [this] { mlvwAddonItems_ItemClick(); });
    connect(list, &ListView::columnClick, this, [this](int index) { mlvwAddonItems_ColumnClick(index); });
    connect(list, &ListView::dblClick, this, [this] { mlvwAddonItems_DblClick(); });
    connect(list, &ListView::keyDown, this, [this](int *keyCode, Qt::KeyboardModifiers modifiers) {
        mlvwAddonItems_KeyDown(*keyCode, ShiftState_FromModifiers(modifiers));
    });
    connect(list, &ListView::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &at) {
                // Translates the button into the codes the handler expects: 2 for right, 4 for
                // middle, 1 for anything else. The popup menu depends on the 2.
                const int code = button == Qt::RightButton ? 2 : button == Qt::MiddleButton ? 4 : 1;
                mlvwAddonItems_MouseDown(code, ShiftState_FromModifiers(modifiers), at.x(), at.y());
            });
}

// Replaces the whole column definition in one go. Headings and their type codes are filled in the
// same loop, with the heading as the key of its code, so they cannot drift apart. The required and
// default columns must be in place before the validation at the end, which checks the shown set
// against them.
void CControlMgr_lvwAddonItems::columnSets_Set(const QList<QPair<QString, const char *>> &all,
                                               const QStringList &defaults, const QStringList &givingWay)
{
    CListViewSupport.colColumnHeadings_GivingWay = givingWay;
    Collection &types = CListViewSupport.colColumnHeadings_DataTypes;
    types.clear();
    CListViewSupport.colColumnHeadings_AllPossible.clear();
    for (const auto &column : all) {
        CListViewSupport.colColumnHeadings_AllPossible.append(column.first);
        types.add(QString::fromLatin1(column.second), column.first);
    }
    CListViewSupport.colColumnHeadings_Required = {sName, ColumnHeading_Order()};
    CListViewSupport.colColumnHeadings_Default = defaults;
    // The shown set stays unless it does not fit the new one.
    CListViewSupport.Columns_Validate();
}

// The last list names the columns that may be narrowed, first to give way first: here the current
// folder shrinks before the name. The reference number can be chosen but is not among the
// defaults.
void CControlMgr_lvwAddonItems::ColumnHeadings_RigForWorkWithAddons()
{
    const QString order = ColumnHeading_Order();
    columnSets_Set({{sName, "1"}, {sAddonType, "1"}, {sCURRENTFOLDER, "1"}, {sREFNUM, "2"}, {order, "2"}},
                   {sName, sAddonType, sCURRENTFOLDER, order}, {sCURRENTFOLDER, sName});
}

// The widest set, for files that may come from an archive: the folder inside the archive and the
// archive's own name are columns here. Sizes, dates, types, item numbers, problem details and the
// archive file are offered but not shown by default.
void CControlMgr_lvwAddonItems::ColumnHeadings_RigForStandardInstallationWizardWindow()
{
    const QString order = ColumnHeading_Order();
    columnSets_Set({{sName, "1"},
                    {sACTION, "1"},
                    {sZIP_FOLDER_ENTRY, "1"},
                    {sTARGET_FOLDER, "1"},
                    {sDate, "3"},
                    {sSize, "2"},
                    {sAddonType, "1"},
                    {sPROBLEM_DETAILS, "1"},
                    {sITEM_NUMBER, "2"},
                    {sARCHIVE_FILE, "1"},
                    {order, "2"}},
                   {sName, sACTION, sTARGET_FOLDER, sZIP_FOLDER_ENTRY, order},
                   // The action, dates, sizes, types and item numbers stay
                   // whole; the target folder gives way last, so that a file
                   // whose target is shared shows the whole folder beside its
                   // note.
                   {sName, sZIP_FOLDER_ENTRY, sARCHIVE_FILE, sPROBLEM_DETAILS, sTARGET_FOLDER});
}

// The picture chooser has no action or target folder column, as files are only looked at there.
// The folder inside the archive gives way before the name.
void CControlMgr_lvwAddonItems::ColumnHeadings_RigForChoosePicture()
{
    const QString order = ColumnHeading_Order();
    columnSets_Set(
        {{sName, "1"}, {sZIP_FOLDER_ENTRY, "1"}, {sDate, "3"}, {sSize, "2"}, {sAddonType, "1"}, {order, "2"}},
        {sName, sZIP_FOLDER_ENTRY, order}, {sZIP_FOLDER_ENTRY, sName});
}

// Uses the plain folder heading where the wizard uses the target folder; row_Write fills it from
// the current folder for this host. The folder date is left out of the defaults, and it costs a
// disk lookup per row once shown.
void CControlMgr_lvwAddonItems::ColumnHeadings_RigForImportAddons()
{
    const QString order = ColumnHeading_Order();
    columnSets_Set({{sName, "1"}, {sFolder, "1"}, {sFOLDERDATE, "3"}, {sAddonType, "1"}, {order, "2"}},
                   {sName, sFolder, sAddonType, order}, {sFolder, sName});
}

// --- Rebuild -----------------------------------------------------------------------------------

void CControlMgr_lvwAddonItems::lvwAddonItems_Rebuild(bool &boolRestoreCurrentSelectionsAfterRebuild)
{
    if (!mlvwAddonItems)
        return;
    // The selection has to be read before the columns and rows are built anew, because afterwards
    // the old rows are gone.
    QStringList saved;
    if (boolRestoreCurrentSelectionsAfterRebuild)
        Items_Selected_Get(saved);
    lvwAddonItems_Columns_Build();
    lvwAddonItems_Load();
    // A key set in advance beats the saved selection and works once: with 7 the saved list becomes
    // {"7"} and the field returns to 0, so the next rebuild keeps the user's own choice. The flag
    // is a reference, so the caller sees it turned on too.
    if (lngPreSelectedItemKey > 0) {
        saved = QStringList{QString::number(lngPreSelectedItemKey)};
        boolRestoreCurrentSelectionsAfterRebuild = true;
        lngPreSelectedItemKey = 0;
    } else if (m_hostClient == AddonHost_PictureChooser) {
        // The picture chooser opens with no file chosen. Without this branch a row the control
        // selected by itself would count as a choice.
        ListView_Items_SelectNone(mlvwAddonItems);
    }
    if (boolRestoreCurrentSelectionsAfterRebuild)
        lvwAddonItems_RestorePreviousSelections(saved);
}

// Prepares the control for the current view type and column set. It must run before the rows are
// loaded, as their texts are written to column positions taken from the same set.
void CControlMgr_lvwAddonItems::lvwAddonItems_Columns_Build()
{
    ListView_Initialize(mlvwAddonItems);
    ListView_ViewType_Apply(mlvwAddonItems, CListViewSupport);
    ListView_Columns_Build(mlvwAddonItems, CListViewSupport.colColumnHeadings_Current(), sName);
    ListView_Columns_Align(mlvwAddonItems);
}

// An add-on without files ends here, leaving the columns with no rows. Otherwise the last sort is
// applied again and the widths are fitted once the texts are in.
void CControlMgr_lvwAddonItems::lvwAddonItems_Load()
{
    if (!CAddon_ItemGroup || CAddon_ItemGroup->colAddonItems.IsEmpty())
        return;
    // Hourglass on, the list not repainted until it is filled, sorted and sized.
    FileListLoadScope load(mlvwAddonItems);
    lvwAddonItems_LoadItems();
    ListView_Items_Sort_Restore(mlvwAddonItems, CListViewSupport, stsbarForm);
    CListViewSupport.Columns_Autosize(sName, frmHost);
}

// Finds where each known column stands in the shown set, so that row_Write need not search
// headings for every file. The slots hold pointers into the local result, which is why they are
// used up before it is returned.
CControlMgr_lvwAddonItems::ColumnPositions CControlMgr_lvwAddonItems::columnPositions_Get() const
{
    ColumnPositions p;
    const QList<QPair<QString, qint32 *>> columnSlots = {
        {sName, &p.main},
        {sACTION, &p.action},
        // "Folder" and "Target Folder" share one position.
        {sFolder, &p.folder},
        {sTARGET_FOLDER, &p.folder},
        {sCURRENTFOLDER, &p.currentFolder},
        {sFOLDERDATE, &p.folderDate},
        {sAddonType, &p.addonType},
        {sREFNUM, &p.refNum},
        {sITEM_NUMBER, &p.itemNumber},
        {ColumnHeading_Order(), &p.order},
        {sORIGINALNAME, &p.originalName},
        {sPROBLEM_DETAILS, &p.problemDetails},
        {sDate, &p.date},
        {sSize, &p.size},
        {sZIP_FOLDER_ENTRY, &p.zipFolderEntry},
        {sRENAMED, &p.renamed},
        {sARCHIVE_FILE, &p.archiveFile},
    };
    const QStringList &current = CListViewSupport.colColumnHeadings_Current();
    // Positions count from 1: with Name shown first and Action second, main becomes 1 and action
    // 2. Only a position above 0 is written to. The two folder headings can share a position
    // because no column set here offers both.
    for (int i = 0; i < current.size(); ++i)
        for (const auto &slot : columnSlots)
            if (String_Trim(current.at(i)).compare(slot.first, Qt::CaseInsensitive) == 0)
                *slot.second = i + 1;
    return p;
}

// Without installation details the files are taken to lie in a folder. row_Write relies on this to
// choose between file and archive details for the size and the archive folder.
bool CControlMgr_lvwAddonItems::sourceIsFolder() const
{
    return !CAddonInstallationDetails || CAddonInstallationDetails->enumAddonSource == 0;
}

// The tests run in order and the first match decides, so a name that fits two kinds gets the icon
// of the earlier one. Whatever fits none is shown as a document.
QString CControlMgr_lvwAddonItems::rowIcon_Key(const QString &name) const
{
    if (AddonFile_IsAircraftKind(name))
        return QStringLiteral("AIRCRAFT_16X16");
    if (AddonFile_IsPanelKind(name))
        return QStringLiteral("PANELS_16X16");
    if (AddonFile_IsSoundKind(name))
        return QStringLiteral("SOUNDS_16X16");
    if (AddonFile_IsTextureKind(name))
        return QStringLiteral("TEXTURE_16X16");
    if (AddonFile_IsSceneryKind(name))
        return QStringLiteral("SCENERY_16X16");
    return QStringLiteral("DOCUMENT_16x16");
}

void CControlMgr_lvwAddonItems::lvwAddonItems_LoadItems()
{
    if (!CAddon_ItemGroup || CAddon_ItemGroup->colAddonItems.IsEmpty())
        return;
    ListView *list = mlvwAddonItems;
    const bool icons = CListViewSupport.boolShowIcons;
    // System file icons are a refinement of showing icons at all; with icons off, that setting has
    // no effect.
    const bool systemIcons = icons && CListViewSupport.boolShowSystemFileTypeIcons;
    if (icons) {
        if (systemIcons)
            FileList_IconCanvas_Prepare(picGraphic, list);
        list->setSmallIcons(CListViewSupport.imglstRowImages);
    }
    // Without a tab strip the key stays empty and the category match is told not to filter by tab.
    // Without a picture filter box that filter is 0.
    const bool tabFilter = tabstripAddonItems != nullptr;
    const QString tabKey = tabFilter ? TabStrip_SelectedKey(tabstripAddonItems) : QString();
    const qint32 pictureFilter = cboPictureFilter ? ComboBox_ImageFilter_Sync(cboPictureFilter, 0, 0) : 0;
    // Worked out once per load; the columns do not change while the rows are added.
    const ColumnPositions positions = columnPositions_Get();

    for (const auto &entry : CAddon_ItemGroup->colAddonItems) {
        CAddon_Item &item = *entry.item;
        if (!AddonItem_Category_Matches(item, tabFilter, enumAddonItemCategory, tabKey, pictureFilter))
            continue;
        // Rows show the name the file will have once installed; the name it has now goes to the
        // original name column.
        const QString text = String_Capitalize(item.sName_Installation);
        ListItem *row = list->addItem(text, entry.key);
        if (icons) {
            // System icons are made file by file. The program's own icons are set by kind, and
            // only while the image list holds fewer than FileList_RowIcons_Max images.
            if (systemIcons) {
                ListView_FileItem_Add(item.sName_Installation, item.lngKey, picGraphic, list,
                                      CListViewSupport, row, false, false);
            } else if (CListViewSupport.imglstRowImages &&
                       CListViewSupport.imglstRowImages->count() < FileList_RowIcons_Max) {
                row->setSmallIcon(rowIcon_Key(text));
            }
        }
        row_Write(row, item, positions);
    }
}

// Looks up the file or archive entry behind an item when a column first needs it, and keeps the
// answer for the rest of the row. The date, size and archive folder columns share one lookup this
// way, and a row showing none of them makes none. Installation details come first; the list's own
// archive is asked only when there are none.
void CControlMgr_lvwAddonItems::AddonItem_RelatedItemClass_GetOnce(const CAddon_Item &item,
                                                                   RelatedEntry &related) const
{
    if (related.fetched)
        return;
    // Set before the lookup, so that one that finds nothing is not repeated for the next column.
    related.fetched = true;
    if (CAddonInstallationDetails)
        CAddonInstallationDetails->AddonItem_GetRelatedItemClass(item, related.file, related.zipItem);
    else if (CZIP)
        related.zipItem = item.GetAssociatedZipFileItemDetails(CZIP.get());
}

// Fills the cells of one row. Values that need the disk, the archive or a lookup are worked out
// only when their column is shown, which keeps long lists quick to load; the cheap ones are left
// to the position test in the helper.
void CControlMgr_lvwAddonItems::row_Write(ListItem *row, CAddon_Item &item, const ColumnPositions &p)
{
    // A column that is not shown has no position above 0, and its text is dropped here. The sort
    // value is for columns whose text would sort wrongly.
    auto write = [&](qint32 position, const QString &text, const QVariant &sortValue = QVariant()) {
        if (position > 0)
            ListView_ItemColumnText_Set(position, p.main, row, text, sortValue);
    };
    RelatedEntry related;
    const bool folderSource = sourceIsFolder();

    // A file marked for processing reads as an overwrite when one of its installed name already
    // lies in the installation folder, and as an install otherwise. An unmarked file is not looked
    // up on disk.
    if (p.action > 0) {
        QString action;
        if (item.boolProcess)
            action = File_Exists(item.sFolder_Installation + item.sName_Installation) ? UiText_Overwrite()
                                                                                      : UiText_Install();
        else
            action = UiText_DoNotInstall();
        write(p.action, action);
    }
    // One position serves both folder headings: the import window shows where the file lies now,
    // the others where it will go.
    write(p.folder, m_hostClient == AddonHost_Import ? item.sFolder_Current : item.sFolder_Installation);
    write(p.currentFolder, item.sFolder_Current);
    if (p.folderDate > 0) {
        QVariant sortValue;
        const QString text = itemsFolderDate_Text(item.sFolder_Current, sortValue);
        write(p.folderDate, text, sortValue);
    }
    if (p.addonType > 0)
        write(p.addonType, AddonFileType_Name_Get(item));
    // Three columns show the same key. Passing the number as the sort value puts 9 before 10,
    // where text would put "10" first.
    const QString key = QString::number(item.lngKey);
    write(p.refNum, key, item.lngKey);
    write(p.itemNumber, key, item.lngKey);
    write(p.order, key, item.lngKey);
    write(p.originalName, String_Capitalize(item.sName));
    write(p.problemDetails, item.sFilenameConflictDetails);
    if (p.date > 0) {
        AddonItem_RelatedItemClass_GetOnce(item, related);
        QDate date;
        QTime time;
        if (related.file) {
            date = related.file->dteDate;
            time = related.file->dteTime;
        } else if (related.zipItem) {
            date = related.zipItem->dteDate;
            time = related.zipItem->dteTime;
        }
        // With neither a file nor an archive entry the date stays invalid and the cell is left
        // empty.
        if (date.isValid())
            write(p.date, FileList_DateTime_Text(date, time), QDateTime(date, time));
    }
    if (p.size > 0) {
        AddonItem_RelatedItemClass_GetOnce(item, related);
        // The bytes go with the text, so that "12 KB" sorts as a number.
        if (folderSource && related.file) {
            // A file from a folder shows its plain byte count, so 2048 bytes read "2048", while an
            // archive entry goes through Size_Format. Both sort by the bytes.
            const qint64 bytes = qint64(related.file->dblSize);
            write(p.size, QString::number(bytes), bytes);
        } else if (!folderSource && related.zipItem) {
            const qint64 bytes = related.zipItem->lngSize_Uncompressed;
            write(p.size, Size_Format(bytes), bytes);
        }
    }
    // Only an archive has folders inside it, so for files from a folder this cell stays empty.
    if (p.zipFolderEntry > 0 && !folderSource) {
        AddonItem_RelatedItemClass_GetOnce(item, related);
        if (related.zipItem)
            write(p.zipFolderEntry, related.zipItem->sPath);
    }
    write(p.renamed, item.Names_Differ() ? QStringLiteral("Yes") : QStringLiteral("No"));
    if (p.archiveFile > 0) {
        // When there are installation details their archive is used, even if it is null; the
        // list's own archive only stands in when there are no details.
        const std::shared_ptr<::CZIP> zip =
            CAddonInstallationDetails ? CAddonInstallationDetails->CZIP : CZIP;
        std::shared_ptr<CZIPFile> listing;
        if (zip && zip->CZIPFile_GetGivenCAddon_Item(item.lngKey_AssociatedZip, listing) && listing)
            write(p.archiveFile, listing->sFilename);
    }
}

// --- Selection ------------------------------------------------------------------------------

qint32 CControlMgr_lvwAddonItems::Items_Selected_Get(QStringList &sarrayItems_Selected) const
{
    // Emptied first, so that a caller's old keys do not survive when there is no list or nothing
    // is selected.
    sarrayItems_Selected.clear();
    if (!mlvwAddonItems)
        return 0;
    QStringList keys;
    const int count = ListView_Items_Selected_GetKeysUsingAPI(mlvwAddonItems, keys);
    if (count > 0)
        sarrayItems_Selected = keys;
    return count;
}

// Names the column that identifies a row. The order column can serve because columnSets_Set makes
// it required in every set, so the user cannot hide it.
void CControlMgr_lvwAddonItems::Items_KeyDefinition_Get(QStringList &sarrayKeyDefinition) const
{
    sarrayKeyDefinition = QStringList{ColumnHeading_Order()};
}

void CControlMgr_lvwAddonItems::lvwAddonItems_RestorePreviousSelections(
    const QStringList &sarrayItems_Selected_Saved)
{
    if (!mlvwAddonItems)
        return;
    bool selected = false;
    // The saved keys are matched against the order column, so a selection survives a new sort
    // order or other columns.
    if (!sarrayItems_Selected_Saved.isEmpty())
        selected = ListView_Items_SelectByOrder(mlvwAddonItems, sarrayItems_Selected_Saved, true);
    // When no saved file is in the list any more, after a removal or a change of tab for instance,
    // the first row is selected instead.
    if (!selected)
        ListView_Items_SelectFirst(mlvwAddonItems, true);
    ListView_SelectedItem_EnsureVisible(mlvwAddonItems, true);
}

void CControlMgr_lvwAddonItems::Items_SelectAll()
{
    if (!mlvwAddonItems)
        return;
    ListView_Items_SelectAll(mlvwAddonItems);
    // The totals are cleared before the analysis because it returns early on a list that is
    // loading or being analyzed. They then read as nothing selected and do not show the former
    // selection.
    lngSelectedItems_Total = 0;
    lngSelectedItemKey = 0;
    lvwAddonItems_Analyze();
}

void CControlMgr_lvwAddonItems::Items_SelectNone()
{
    ListView_Items_SelectNone(mlvwAddonItems);
    // Cleared for the same reason as in Items_SelectAll; the analysis counts again when it can
    // run.
    lngSelectedItems_Total = 0;
    lngSelectedItemKey = 0;
    lvwAddonItems_Analyze();
}

void CControlMgr_lvwAddonItems::Items_InvertSelection()
{
    ListView_Items_InvertSelection(mlvwAddonItems);
    // How many rows are selected now depends on what was selected before, so the count is left to
    // the analysis.
    lngSelectedItems_Total = 0;
    lngSelectedItemKey = 0;
    lvwAddonItems_Analyze();
}

// Marks the selected files for processing, clears the mark on the others and returns true when
// some file was left out. With files 1, 2 and 3 and only 2 selected, the marks become false, true,
// false and the result is true. With all selected it is false. It is also false when nothing is
// selected, and then the marks are not touched, so a caller must tell these two cases apart
// itself. A file hidden by a filter has no row and counts as left out.
bool CControlMgr_lvwAddonItems::AddonItems_IndicateSelectedItemsUsingProcessFlag()
{
    QStringList selected;
    if (Items_Selected_Get(selected) < 1 || !CAddon_ItemGroup || CAddon_ItemGroup->colAddonItems.IsEmpty())
        return false;
    bool partial = false;
    // The keys are looked up in a set, not searched per file, and as
    // numbers: the files' keys need no text made for them.
    QSet<qint32> chosenKeys;
    chosenKeys.reserve(selected.size());
    for (const QString &text : std::as_const(selected)) {
        qint32 key = 0;
        if (itemsKey_FromText(text, key))
            chosenKeys.insert(key);
    }
    for (const auto &entry : CAddon_ItemGroup->colAddonItems) {
        const bool chosen = chosenKeys.contains(entry.item->lngKey);
        entry.item->boolProcess = chosen;
        if (!chosen)
            partial = true;
    }
    return partial;
}

// --- Analysis -------------------------------------------------------------------------------

void CControlMgr_lvwAddonItems::lvwAddonItems_Analyze()
{
    CurrentProcedureName = QStringLiteral("Public Sub lvwAddonItems_Analyze");
    // Ignores a call that arrives while the list is being filled or is already in an analysis.
    if (!mlvwAddonItems || ListBusy_LoadOrAnalyze(mlvwAddonItems))
        return;
    // Marks the list busy for the rest of this method, so clicks made meanwhile are turned away.
    ListBusyMarker busy(mlvwAddonItems, ListBusy_AnalyzeText());
    // The key stays 0 unless exactly one file is selected; with several, only the total tells that
    // something is.
    lngSelectedItemKey = 0;
    QStringList selected;
    lngSelectedItems_Total = Items_Selected_Get(selected);
    if (lngSelectedItems_Total == 1)
        lngSelectedItemKey = selected.first().toInt();
    else if (lngSelectedItems_Total > 1)
        if (CProcessQueue *queue = queue_Get())
            queue->add(ItemsClearTagCommand, ProcessQueueInterval, false);

    // The import window shows no picture. For the other hosts the display is also called with a
    // null item when none or several files are selected, and the total tells it which.
    if (m_hostClient != AddonHost_Import) {
        std::shared_ptr<CAddon_Item> item;
        if (lngSelectedItems_Total == 1 && CAddon_ItemGroup)
            item = CAddon_ItemGroup->GetCAddon_ItemGivenKey(lngSelectedItemKey);
        if (CAddonPresentationManager) {
            CAddonPresentationManager->AddonItem_DisplayPicture(item.get(), CAddonInstallationDetails.get(),
                                                                CZIP.get(), lngSelectedItems_Total,
                                                                lngSelectedItemKey);
        } else if (m_hostClient == AddonHost_PictureChooser) {
            // The picture chooser has no presenter of its own: one made for
            // the moment shows the picture and tells the page.
            ::CAddonPresentationManager presenter;
            // It borrows the list's form and picture control and lives only until the end of this
            // block, so nothing may keep a pointer to it.
            presenter.frmHost = frmHost;
            presenter.imagePicture = imagePicture;
            presenter.enumHostClient = AddonHost_PictureChooser;
            presenter.AddonItem_DisplayPicture(item.get(), CAddonInstallationDetails.get(), CZIP.get(),
                                               lngSelectedItems_Total, lngSelectedItemKey);
        }
    }
    // Told last, when the key, the total and the picture already match the new selection. This
    // holds for the import window too.
    if (CAddonPresentationManager)
        CAddonPresentationManager->AddonItem_Selected();
}

bool CControlMgr_lvwAddonItems::lvwAddonItems_IsFree() const
{
    // Any text in the tag means a click or other work is under way. No list counts as not free, so
    // the handlers that ask here need no null test of their own.
    return mlvwAddonItems && mlvwAddonItems->tag().isEmpty();
}

// --- Queue -----------------------------------------------------------------------------------

CProcessQueue *CControlMgr_lvwAddonItems::queue_Get()
{
    CProcessQueue *queue = mcolProcessQueue;
    // The commands are registered once per queue: repeated calls add nothing, while a different
    // queue gets them on first use. Adding through queue_Get therefore ensures that the handlers
    // are in place.
    if (queue && m_registeredOn != queue) {
        m_registeredOn = queue;
        // The queue may run a command after this object is gone; the guarded pointer is then null
        // and the command does nothing.
        QPointer<CControlMgr_lvwAddonItems> self(this);
        queue->addCommand(ItemsClearTagCommand, CProcessQueue::Containing, [self] {
            if (self && self->mlvwAddonItems)
                self->mlvwAddonItems->setTag(QString());
        });
        // The analysis replaces the click's busy mark with its own and clears it.
        queue->addCommand(ItemsAnalyzeCommand, CProcessQueue::Containing, [self] {
            if (self)
                self->lvwAddonItems_Analyze();
        });
    }
    return queue;
}

void CControlMgr_lvwAddonItems::Message_ItemsWereChanged()
{
    // Puts only the message into the queue. Its text is not among the commands registered in
    // queue_Get, so this class does not react to it.
    if (CProcessQueue *queue = queue_Get())
        queue->add(ItemsChangedMessage, ProcessQueueInterval, false);
}

// --- Events ------------------------------------------------------------------------------------

void CControlMgr_lvwAddonItems::mlvwAddonItems_Click()
{
    CurrentProcedureName = QStringLiteral("Private Sub lvwAddonItems_Click");
    // A second click before the first was analyzed ends here, so quick clicking does not pile up
    // analyses.
    if (!lvwAddonItems_IsFree())
        return;
    if (CAddonPresentationManager && !CAddonPresentationManager->Form_InterfaceElementsFree(false))
        return;
    // The tag is set before the command is queued, so that the list is already busy while the
    // command waits. Without a queue nothing would come to clear it, and the list would refuse
    // clicks from then on; hence the reset below.
    mlvwAddonItems->setTag(ItemsClickEventText);
    if (CProcessQueue *queue = queue_Get())
        queue->add(ItemsAnalyzeCommand, ProcessQueueInterval, true);
    else
        mlvwAddonItems->setTag(QString());
}

void CControlMgr_lvwAddonItems::mlvwAddonItems_ItemClick()
{
    CurrentProcedureName = QStringLiteral("Private Sub lvwAddonItems_ItemClick");
    if (!lvwAddonItems_IsFree())
        return;
    if (CAddonPresentationManager && !CAddonPresentationManager->Form_InterfaceElementsFree(false))
        return;
    // A mouse click is handled by Click alone; ItemClick serves keyboard moves.
    if (CListViewSupport.boolSkipItemClickEvent) {
        // The mark covers one event. With the mouse, MouseDown sets it, ItemClick uses it up here
        // and the release of the button leads to Click; a later arrow key finds it cleared and
        // passes on to Click.
        CListViewSupport.boolSkipItemClickEvent = false;
        return;
    }
    mlvwAddonItems_Click();
}

void CControlMgr_lvwAddonItems::mlvwAddonItems_ColumnClick(int columnIndex)
{
    CurrentProcedureName = QStringLiteral("Private Sub lvwAddonItems_ColumnClick");
    if (!mlvwAddonItems)
        return;
    // An error while sorting stays within the guarded step and does not escape into the control's
    // event.
    Guard_Step(frmHost, [&] {
        QString heading = mlvwAddonItems->columnText(columnIndex);
        // The sort is given the list support object as well, from which lvwAddonItems_Load
        // restores the order after a rebuild.
        ListView_Items_Sort(mlvwAddonItems, CListViewSupport, heading, stsbarForm);
    });
}

void CControlMgr_lvwAddonItems::mlvwAddonItems_MouseDown(int button, int shift, int, int)
{
    CurrentProcedureName = QStringLiteral("Private Sub mlvwAddonItems_MouseDown");
    if (!lvwAddonItems_IsFree())
        return;
    // Set for every button, but the menu opens only for code 2, the right button as lvwAddonItems
    // translates it. The shift state is passed on to the menu.
    CListViewSupport.boolSkipItemClickEvent = true;
    if (button == 2)
        Guard_Step(frmHost, [&] { PopupMenu_Show(shift); });
}
