/*
 * Shows the entries of one archive listing in a list control and runs the user's commands on them.
 * Loading turns each entry into a row; from then on the selection lives both in the control and in
 * the listing's own record, and the save and restore functions carry it between the two. Opening
 * and the context menu work from the record, not from the rows, so they first have the window save
 * the selection. Work that depends on the window, such as sorting, sizing and analysing, goes back
 * through its interface. A listing number without a listing ends a call early.
 */
#include "ui/modZIPItemsList.h"

#include "archives/ArchiveEntryNames.h"
#include "archives/CZIPFile.h"
#include "common/modFileCommands.h"
#include "common/modFileKinds.h"
#include "common/modFiles.h"
#include "common/modText.h"
#include "ui/CListViewSupport.h"
#include "ui/IZIPRelatedWindow.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modArchiveView.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QLocale>

#include <memory>

namespace {

// These captions are also the commands' identities: the popup menu compares the chosen text with
// them. They must stay distinct from each other and from the common items added to the same menu.
const QString Extract = QStringLiteral("E&xtract...");
const QString Open = QStringLiteral("&Open");
const QString Play = QStringLiteral("Pla&y");
const QString Properties = QStringLiteral("Prop&erties");
const QString ViewImage = QStringLiteral("View Ima&ge...");
const QString ViewArchive = QStringLiteral("View Archive...");

// Turns a number counted from 1 into a list index: with three listings, 3 gives index 2, while 0
// and 4 give null. Callers test the result before using it.
std::shared_ptr<CZIPFile> listingAt(const CZIPFileList &listings, qint32 n)
{
    return n >= 1 && n <= listings.size() ? listings.at(n - 1) : nullptr;
}

qint64 selectedCount(const CZIPFile &listing)
{
    // Blank keys in the record do not count as selected items: "4", " " and "" give 1.
    qint64 count = 0;
    for (const QString &key : std::as_const(listing.mclsItems_Selected->colItems))
        count += key.trimmed().isEmpty() ? 0 : 1;
    return count;
}

} // namespace

bool lvwZIPItems_ShowsListing(const ListView *list, const CZIPFile &listing)
{
    // The comparison goes by number of rows, not by their content. A listing of five entries, two
    // of them nameless, expects three rows. A null list never matches.
    qsizetype rows = 0;
    for (const std::shared_ptr<CZIPFileItem> &entry : listing.varZIPItems())
        rows += entry->sFilename.isEmpty() ? 0 : 1;
    return list && list->count() == rows;
}

QStringList lvwZIPItems_Columns_AllPossible_Get()
{
    // The fill function looks its columns up by these exact words, so a heading changed here has
    // to change there and in the default and fitting sets too.
    return {QStringLiteral("Name"),   QStringLiteral("Type"),   QStringLiteral("Size"),   QStringLiteral("Date"),
            QStringLiteral("Attributes"), QStringLiteral("Ratio"), QStringLiteral("Method"), QStringLiteral("Packed"),
            QStringLiteral("Folder"), QStringLiteral("Order")};
}

QStringList lvwZIPItems_Columns_Default_Get()
{
    return {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Date"), QStringLiteral("Order")};
}

void lvwZIPItems_Columns_Fitting_Set(CListViewSupport &support)
{
    support.colColumnHeadings_GivingWay = {QStringLiteral("Folder"), QStringLiteral("Name")};
    support.colColumnHeadings_Paths_Set({QStringLiteral("Folder")});
    FileList_Columns_Samples_Set(support);
}

void lvwZIPItems_Initialize(ListView *list, CListViewSupport &support)
{
    FileList_Initialize(list, support);
}

void lvwZIPItems_Load(IZIPRelatedWindow &window, ListView *list, CListViewSupport &support, QLabel *canvas,
                      const CZIPFileList &listings, qint32 n, bool skipNamelessEntries, QStatusBar *bar)
{
    // Without a listing or a list the function returns before touching anything, so the old rows
    // and totals stay.
    const std::shared_ptr<CZIPFile> listing = listingAt(listings, n);
    if (!listing || !list)
        return;
    {
        // The scope object covers the whole refill and ends with this block, before the totals are
        // shown. Clearing comes first because the fill only appends; sorting and sizing need the
        // rows in place. The listing's recorded selection is not applied here; that takes a
        // separate restore call after the load.
        FileListLoadScope scope(list);
        list->clearItems();
        lvwZIPItems_FillControlWithItems(list, support, canvas, *listing, skipNamelessEntries);
        FileList_Sort_Restore(support, [&](const QString &heading) { window.lvwZIPItems_SortFE(heading); });
        window.lvwZIPItems_Autosize();
        ListView_Items_SelectNone(list);
    }
    StatusBar_ArchiveTotals_Show(listings, n, bar);
}

QString ZIPItem_Attributes_Text(const CZIPFileItem &item)
{
    QString text;
    // The order of this table is the order of the letters: an entry that is read-only and archive
    // gives "RA", one with no flag set gives an empty text.
    const std::pair<bool, char> flags[] = {{item.boolAttribute_ReadOnly, 'R'},  {item.boolAttribute_Hidden, 'H'},
                                           {item.boolAttribute_Archive, 'A'},   {item.boolAttribute_System, 'S'},
                                           {item.boolAttribute_Directory, 'D'}, {item.boolAttribute_VolumeLabel, 'V'}};
    for (const auto &[set, letter] : flags)
        if (set)
            text += QLatin1Char(letter);
    return text;
}

void lvwZIPItems_FillControlWithItems(ListView *list, CListViewSupport &support, QLabel *canvas,
                                      const CZIPFile &listing, bool skipNamelessEntries)
{
    // An empty listing adds nothing and does not clear old rows; the load function has done that
    // already.
    if (!list || listing.varZIPItems().isEmpty())
        return;
    FileList_IconCanvas_Prepare(canvas, list);
    // Positions follow the columns as currently arranged and are looked up once, since they hold
    // for all rows of this fill.
    const QStringList &current = support.colColumnHeadings_Current();
    auto pos = [&](const char *name) { return FileList_ColumnPosition(current, QLatin1String(name)); };
    const int m = pos("Name"), date = pos("Date"), size = pos("Size"), packed = pos("Packed"), ratio = pos("Ratio"),
              attributes = pos("Attributes"), method = pos("Method"), folder = pos("Folder"), type = pos("Type"),
              order = pos("Order");
    for (const std::shared_ptr<CZIPFileItem> &entry : listing.varZIPItems()) {
        if (skipNamelessEntries && entry->sFilename.isEmpty())
            continue;
        ListItem *row = list->addItem(String_Capitalize(entry->sFilename));
        const QString typeName = FileList_TypeName_Get(entry->sFilename);
        FileList_RowIcon_Set(row, list, support, canvas, entry->sFilename, typeName);
        // Dates, sizes, ratio and order hand over the raw value beside the formatted text; the
        // plain text columns pass text alone.
        FileList_ColumnText_Set(row, date, m,
                                FileList_DateTime_Text(entry->dteDate, entry->dteTime),
                                entry->DateTime());
        FileList_ColumnText_Set(row, size, m, Size_Format(entry->lngSize_Uncompressed), entry->lngSize_Uncompressed);
        FileList_ColumnText_Set(row, packed, m, Size_Format(entry->lngSize_Compressed), entry->lngSize_Compressed);
        FileList_ColumnText_Set(row, ratio, m, QString::number(entry->intRatio) + QLatin1Char('%'),
                                int(entry->intRatio));
        FileList_ColumnText_Set(row, attributes, m, ZIPItem_Attributes_Text(*entry));
        // Everything that is not stored reads "Packed", whatever compression method the entry
        // uses.
        FileList_ColumnText_Set(row, method, m,
                                entry->boolMethodStore ? QStringLiteral("Stored") : QStringLiteral("Packed"));
        FileList_ColumnText_Set(row, folder, m, entry->sPath);
        // A nameless entry gets an empty type text, although its type name still went into
        // choosing the icon.
        FileList_ColumnText_Set(row, type, m, entry->sFilename.isEmpty() ? QString() : typeName);
        FileList_ColumnText_Set(row, order, m, QString::number(entry->lngKey), entry->lngKey);
    }
}

void lvwZIPItems_SelectedItems_Save(ListView *list, const CZIPFileList &listings, qint32 n)
{
    const std::shared_ptr<CZIPFile> listing = listingAt(listings, n);
    // Saving replaces the recorded selection. Without the row check, a list that is still empty
    // would wipe what the user had selected in this listing.
    if (!listing || !list || !lvwZIPItems_ShowsListing(list, *listing))
        return;
    QStringList keys;
    ListView_Items_Selected_GetKeysUsingAPI(list, keys);
    listing->ZIPItems_Items_Selected_Set(keys);
}

void lvwZIPItems_SelectedItems_Restore(ListView *list, const CZIPFileList &listings, qint32 n)
{
    const std::shared_ptr<CZIPFile> listing = listingAt(listings, n);
    if (!listing || !list)
        return;
    QStringList names, keys;
    listing->ZIPItems_Items_Selected_Get(names, false, false, keys);
    // Only the keys matter here, the names are just filled along. When no key is left the list's
    // selection stays untouched, which after a load means nothing selected.
    keys.removeAll(QString());
    if (!keys.isEmpty())
        ListView_Items_SelectByOrder(list, keys);
}

void lvwZIPItems_Items_Select(IZIPRelatedWindow &window, ListView *list, int mode, const QStringList &names,
                              bool analyse, bool focus)
{
    FileList_Items_Select(list, mode, names, focus);
    // Analysing comes after the selection has changed, so that it sees the new state.
    if (analyse)
        window.lvwZIPItems_Analyze();
}

void lvwZIPItems_SelectedItems_Open(IZIPRelatedWindow &window, const CZIPFileList &listings, qint32 n,
                                    QStatusBar *bar, CProgressBarEx *progress)
{
    if (listings.isEmpty())
        return;
    // The record has to be brought up to date before it is counted and opened below.
    window.lvwZIPItems_SelectedItems_SaveFE();
    const std::shared_ptr<CZIPFile> listing = listingAt(listings, n);
    if (!listing)
        return;
    const qint64 count = selectedCount(*listing);
    // Nothing selected ends quietly, without a question; a refused question ends before anything
    // is opened.
    if (count == 0 || !FileList_SeveralItems_Confirm(count))
        return;
    listing->ZIP_Items_Selected_Open(FileOpenType_Get(512), bar, progress);
    // Opening was given the same status bar, so the totals are written again afterwards.
    StatusBar_ArchiveTotals_Show(listings, n, bar);
}

void lvwZIPItems_ImagePreview_Show(const QStringList &keys, bool previewsOn, const CZIPFileList &listings, qint32 n,
                                   QWidget *imageControl, QStatusBar *bar, CProgressBarEx *progress)
{
    // Clearing and hiding come first, so each early return below leaves no stale picture.
    Image_Clear(imageControl);
    if (imageControl)
        imageControl->setVisible(false);
    const std::shared_ptr<CZIPFile> listing = listingAt(listings, n);
    if (!listing || !previewsOn)
        return;
    QStringList names;
    // Only the first key counts. If it is blank, the recorded selection is used instead, even when
    // later keys are filled.
    QString firstKey = keys.isEmpty() ? QString() : keys.first().trimmed();
    if (!firstKey.isEmpty()) {
        QString fileName, folder;
        // Folder and name are joined directly, so the folder must bring its trailing separator. A
        // failed lookup leaves the names empty, and the count check below ends the call.
        if (listing->ZIP_Item_FilenameAndFolder_GetUsingKey(firstKey.toInt(), fileName, folder))
            names.append(folder + fileName);
    } else {
        QStringList selectedKeys;
        listing->ZIPItems_Items_Selected_Get(names, true, false, selectedKeys);
        names.removeAll(QString());
    }
    // Two selected pictures show no preview, just as none does.
    if (names.size() != 1)
        return;
    // The file as the extraction writes it, never the raw entry name.
    const QString fileName = ArchiveEntry_FileName(names.first());
    // Tested before extracting, so that entries which are no pictures are not unpacked just for a
    // preview.
    if (fileName.isEmpty() || !File_IsImage(fileName))
        return;
    QString folder;
    // The extraction reports its folder through the last argument; an empty folder or a missing
    // file leaves the control hidden.
    listing->ZIP_Items_ExtractToTemporaryFolder(bar, progress, names, folder);
    if (folder.isEmpty() || !File_Exists(folder + fileName))
        return;
    Image_Show(imageControl);
    Image_Picture_LoadFromFile(imageControl, folder + fileName, bar);
}

void lvwZIPItems_PopupMenu_Show(ListView *list, IZIPRelatedWindow &window, const CZIPFileList &listings, qint32 n,
                                CListViewSupport &support, int button, int shift, bool offerSelectAllByDefault,
                                QStatusBar *bar, CProgressBarEx *progress)
{
    if (button != 2 || listings.isEmpty())
        return;
    // The totals that decide which menu items are available come from the record, so it must match
    // the list before the menu is built.
    window.lvwZIPItems_SelectedItems_SaveFE();
    const std::shared_ptr<CZIPFile> listing = listingAt(listings, n);
    if (!listing)
        return;
    const CFileSystem_Items_Selected &selected = *listing->mclsItems_Selected;
    const qint64 count = selectedCount(*listing);

    QString chosen;
    {
        std::unique_ptr<frmContextMenus> host(new frmContextMenus);
        // The unique_ptr owns the form. Were Qt to delete it on closing as well, it would be
        // destroyed twice. The block ends the form's life before the chosen command runs.
        host->setAttribute(Qt::WA_DeleteOnClose, false);
        qint16 i = 0;
        // The last argument is true when the selection holds nothing for the command. With three
        // valid entries, one of them an image and none audio, it is true for Play and false for
        // View Image.
        mnuItems_Item_Set(host.get(), i, Extract, false, selected.lngItems_Selected_Total_Valid == 0);
        mnuItems_Item_Set(host.get(), i, Open, false, selected.lngItems_Selected_Total_Valid == 0);
        mnuItems_Item_Set(host.get(), i, Play, false, selected.lngItems_Selected_Total_Audio == 0);
        mnuItems_Item_Set(host.get(), i, Properties, false, selected.lngItems_Selected_Total_Valid == 0);
        mnuItems_Item_Set(host.get(), i, ViewImage, false, selected.lngItems_Selected_Total_Images == 0);
        mnuItems_Item_Set(host.get(), i, ViewArchive, false, selected.lngItems_Selected_Total_ZIP == 0);
        mnuItems_Item_Set(host.get(), i, QStringLiteral("-"), false, false);
        FileList_CommonMenuItems_Add(host.get(), i, list, support, offerSelectAllByDefault, true);
        chosen = FileList_Menu_Show(host.get(), window.Form_Widget());
    }

    // Three outcomes follow: a command on the selected entries, a common list command, or an empty
    // text, for which only the totals are shown again.
    const bool fileAction = chosen == Extract || chosen == Open || chosen == Play || chosen == Properties ||
                            chosen == ViewImage || chosen == ViewArchive;
    if (fileAction) {
        // Uses the count taken before the menu opened. Both view commands share the last branch,
        // and Open passes on the shift state of the click.
        if (FileList_SeveralItems_Confirm(count)) {
            if (chosen == Extract)
                listing->ZIP_Items_Extract_ShowDialog(listing->Path(), bar, progress, QString());
            else if (chosen == Open)
                listing->ZIP_Items_Selected_Open(FileOpenType_Get(qint16(shift)), bar, progress);
            else if (chosen == Play)
                listing->ZIP_Items_Selected_Play(bar, progress);
            else if (chosen == Properties)
                listing->ZIP_Items_Selected_ShowFileProperties(window.Form_Widget(), bar, progress);
            else
                listing->ZIP_Items_Selected_View(bar, progress);
        }
    } else if (!chosen.isEmpty()) {
        // The callbacks capture this call's parameters by reference, so they must not be kept
        // beyond it.
        FileListCommonActions actions;
        actions.select = [&](int mode) { window.lvwZIPItems_Items_SelectFE(mode, QStringList(), true, false); };
        actions.autosize = [&] { window.lvwZIPItems_Autosize(); };
        actions.customize = [&] { window.lvwZIPItems_Columns_CustomizeFE(); };
        actions.showIconsChanged = [&] { window.Form_ZIPRelated_BuildFE(); };
        FileList_CommonMenuCommand_Run(chosen, list, support, actions);
    }
    StatusBar_ArchiveTotals_Show(listings, n, bar);
}

void lvwZIPItems_DefaultSelection_Apply(IZIPRelatedWindow &window, const CZIPFileList &,
                                        const CListViewSupport &support)
{
    // Mode 1 when the default is to select everything, otherwise mode 2.
    window.Form_ZIPRelated_Items_SelectAllContentsFE(support.boolDefault_SelectAll ? 1 : 2);
}

void lvwZIPItems_Columns_Customize(IZIPRelatedWindow &window, ListView *list, CListViewSupport &support,
                                   QStatusBar *bar)
{
    FileList_Columns_Customize(
        list, support, bar, [&] { window.lvwZIPItems_InitializeFE(); }, [&] { window.lvwZIPItems_LoadFE(); });
}

void ZIPContents_ImbeddedZips_Sync(const CZIPFileList &listings, qint32 n)
{
    const std::shared_ptr<CZIPFile> listing = listingAt(listings, n);
    // With a single listing there is no embedded archive's listing to adjust. The whole set is
    // passed because the embedded ones are found in it.
    if (listings.size() >= 2 && listing)
        listing->Zip_Items_ImbeddedZips_SelectOrDeselectAll(listings);
}
