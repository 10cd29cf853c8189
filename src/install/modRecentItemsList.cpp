/*
 * Shows the remembered paths in a list control with an icon, the date added and a running number,
 * and opens a chosen one in the file window. The free functions do the filling, the menu and the
 * opening on a list and its support object passed in. The class wraps the same filling for the
 * managers: it copies the caller's settings into its support object, does the work, and copies
 * them back after a rebuild or a sort, so the settings carry the state from one call to the next.
 * Icon keys link the parts, since the key chosen for a path also decides whether its row is
 * greyed.
 */
#include "install/modRecentItemsList.h"

#include "common/modFiles.h"
#include "common/modPaths.h"
#include "install/CRecentItemGroup.h"
#include "install/CRecentListMgrBase.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modResources.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QLocale>

namespace {

// These captions are both what the menu shows and what its result is compared with, so they must
// stay distinct. The stored view types are the shorter "Details" and "List".
const QString DetailsView = QStringLiteral("Details View");
const QString ListViewCaption = QStringLiteral("List View");

} // namespace

QStringList lvwRecentItems_ColumnHeadings_AllPossible_Get()
{
    return {QStringLiteral("Name"), QStringLiteral("Date Added"), QStringLiteral("Order")};
}

QStringList lvwRecentItems_ColumnHeadings_Default_Get()
{
    return lvwRecentItems_ColumnHeadings_AllPossible_Get();
}

void lvwRecentItems_Initialize(ListView *list, CListViewSupport &support)
{
    FileList_Initialize(list, support);
}

// Looks at the disk on each call, so the mark is as current as the last fill. Every key returned
// here is one that ImageList_RecentItemMarks_Load adds, and "_INVALID_" within it is what the fill
// tests to grey a row.
QString RecentItem_ImageKey_Get(const QString &path)
{
    const QString kind = Path_Type_Get(path);
    if (kind == QLatin1String("Drive"))
        return Folder_Exists(path) ? QStringLiteral("DRIVE98_16X16X256") : QStringLiteral("DRIVE98_INVALID_16X16X256");
    if (kind == QLatin1String("Folder"))
        return Folder_Exists(path) ? QStringLiteral("FOLDER98_16X16X256")
                                   : QStringLiteral("FOLDER98_INVALID_16X16X256");
    return File_Exists(path) ? QStringLiteral("ITEM98_16X16X256") : QStringLiteral("ITEM98_INVALID_16X16X256");
}

void ImageList_RecentItemMarks_Load(ImageList &images)
{
    images.MaskColor = QColor(0, 255, 255);
    images.UseMaskColor = true;
    // Three kinds in two states give six keys, such as "FOLDER98_INVALID_16X16X256". Keys already
    // present are passed over, so a second call adds nothing.
    for (const char *kind : {"DRIVE98", "FOLDER98", "ITEM98"})
        for (const char *state : {"_16X16X256", "_INVALID_16X16X256"}) {
            const QString key = QLatin1String(kind) + QLatin1String(state);
            if (!images.containsKey(key))
                images.add(key, Resource_Bitmap_Load(key));
        }
}

// Appends rows without clearing the list, so the caller has to empty it first if old rows are to
// go. An empty group returns before icons and columns are touched.
void lvwRecentItems_FillControlWithItems(ListView *list, const CRecentItemGroup &group, ImageList *images,
                                         CListViewSupport &support)
{
    if (!list || group.Count() == 0)
        return;
    if (images) {
        list->setSmallIcons(images);
        images->MaskColor = QColor(0, 255, 255);
        images->UseMaskColor = true;
    }
    support.boolShowIcons = true;
    const QStringList &current = support.colColumnHeadings_Current();
    const int m = FileList_ColumnPosition(current, QStringLiteral("Name"));
    const QLocale locale;
    int order = 0;
    for (const CRecentItemGroup::Item &entry : group.colRecentItems()) {
        // Counts from 1 in the group's own order, so the number still tells that order after the
        // rows are sorted by another column.
        ++order;
        ListItem *row = list->addItem(QString());
        for (int n = 1; n <= current.size(); ++n) {
            // n counts columns from 1 while the string list counts from 0.
            const QString column = current.at(n - 1).trimmed();
            if (column.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) {
                // The path becomes the row's own text rather than a column text, wherever "Name"
                // stands among the headings. It is trimmed here and again for the icon, so both
                // refer to the same path.
                row->setText(entry->sRecentItem.trimmed());
                const QString icon = RecentItem_ImageKey_Get(entry->sRecentItem.trimmed());
                row->setSmallIcon(icon);
                // An entry whose drive, folder or file is gone is greyed as well as marked.
                row->setGhosted(icon.contains(QLatin1String("_INVALID_")));
            } else if (column.compare(QLatin1String("Date Added"), Qt::CaseInsensitive) == 0) {
                // The date is passed along with its text because a short local date does not order
                // by time when compared as text.
                FileList_ColumnText_Set(row, n, m, locale.toString(entry->dteDateAdded, QLocale::ShortFormat).trimmed(),
                                        entry->dteDateAdded);
            } else if (column.compare(QLatin1String("Order"), Qt::CaseInsensitive) == 0) {
                // The number goes with its text for the same reason: as text, "10" comes before
                // "9".
                FileList_ColumnText_Set(row, n, m, QString::number(order), order);
            }
        }
    }
}

void lvwRecentItems_PopupMenu_Show(ListView *list, QWidget *window, CListViewSupport &support, int button)
{
    if (button != 2)
        return;
    QString chosen;
    {
        std::unique_ptr<frmContextMenus> host(new frmContextMenus);
        // The unique_ptr deletes the menu's form at the end of this block, so closing must not
        // delete it too. The block ends before the view changes, and chosen outlives it.
        host->setAttribute(Qt::WA_DeleteOnClose, false);
        qint16 n = 0;
        mnuItems_Item_Set(host.get(), n, DetailsView, support.sViewType == QLatin1String("Details"), false);
        mnuItems_Item_Set(host.get(), n, ListViewCaption, support.sViewType == QLatin1String("List"), false);
        chosen = FileList_Menu_Show(host.get(), window);
    }
    // With neither caption chosen, for instance when the menu was dismissed, the view type stays
    // as it is.
    if (chosen == DetailsView || chosen == ListViewCaption) {
        support.sViewType = chosen == DetailsView ? QStringLiteral("Details") : QStringLiteral("List");
        ListView_ViewType_Apply(list, support);
    }
}

void lvwRecentItems_SelectedItem_Open(IRecentItemsWindow &window, ListView *list, CProcessQueue *queue,
                                      QString &folder)
{
    // The tag is the same one the marker below is given, so a second open that arrives while the
    // first is still running is turned away.
    if (!list || list->tag() == ListBusy_LoadText() || list->count() == 0)
        return;
    ListBusyMarker busy(list, ListBusy_LoadText());
    QStringList texts;
    ListView_SelectedItems_Text_Get(list, 0, texts);
    if (texts.isEmpty())
        return;
    // Only the first selected entry is opened, however many are selected.
    const QString path = texts.first();
    const RecentItemTarget target = RecentItem_Target_Get(path);
    if (target.exists) {
        if (target.kind == QLatin1String("File")) {
            // The caller's folder is updated for a file only. For a drive or folder target the
            // window switches but this value stays as it was.
            folder = target.folder;
            const bool switched = window.Form_FileRelated_SwitchToDriveOrFolder(target.folder);
            window.lvwFiles_Item_SelectFE(target.fileName, !switched);
        } else {
            window.Form_FileRelated_SwitchToDriveOrFolder(target.folder);
        }
    }
    // Reached whether or not the target exists, so a missing one is still answered with its
    // message.
    if (queue)
        queue->add(QStringLiteral("Issue Message:") + target.message, 4 * ProcessQueueInterval, false);
}

// --- The managers' list control -------------------------------------------------

CRecentItemsListView::CRecentItemsListView(ListView *list, ImageList *images, QWidget *window)
    : m_list(list), m_images(images), m_window(window), m_support(std::make_unique<CListViewSupport>())
{
    // The possible, default and required headings are the same three, so the lists have to be
    // changed together when a column is added.
    m_support->colColumnHeadings_AllPossible = lvwRecentItems_ColumnHeadings_AllPossible_Get();
    m_support->colColumnHeadings_Default = lvwRecentItems_ColumnHeadings_Default_Get();
    m_support->colColumnHeadings_Required = lvwRecentItems_ColumnHeadings_AllPossible_Get();
    m_support->sColumnHeadings_MainItemName = QStringLiteral("Name");
    // An item is a path: it keeps its last folders, and the date stays whole.
    m_support->colColumnHeadings_GivingWay = {QStringLiteral("Name")};
    m_support->colColumnHeadings_Paths_Set({QStringLiteral("Name")});
    m_support->lvwHost_Set(list);
    // Only an empty image list is filled; one that already holds images, perhaps shared with
    // another list, is used as it is.
    if (m_images && m_images->count() == 0)
        ImageList_RecentItemMarks_Load(*m_images);
}

// Defined here because destroying the unique_ptr needs the complete CListViewSupport, which this
// file includes.
CRecentItemsListView::~CRecentItemsListView() = default;

// Copies the same four values that toSettings copies back. A value added to one and not to the
// other would be lost between calls.
void CRecentItemsListView::fromSettings(const RecentListSettings &settings)
{
    m_support->sViewType = settings.sViewType;
    m_support->sColumnHeadings_Sort_Column = settings.sColumnHeadings_Sort_Column;
    m_support->boolColumnHeadings_Sort_Descending = settings.boolColumnHeadings_Sort_Descending;
    m_support->colColumnHeadings_Current_Set(settings.colColumnHeadings_Current);
}

void CRecentItemsListView::toSettings(RecentListSettings &settings) const
{
    settings.sViewType = m_support->sViewType;
    settings.sColumnHeadings_Sort_Column = m_support->sColumnHeadings_Sort_Column;
    settings.boolColumnHeadings_Sort_Descending = m_support->boolColumnHeadings_Sort_Descending;
    settings.colColumnHeadings_Current = m_support->colColumnHeadings_Current();
}

// The order counts: settings first, since the setup and the fill use the current headings, then
// rows, widths and sorting, and last the settings back to the caller.
void CRecentItemsListView::Rebuild(const CRecentItemGroup &group, RecentListSettings &settings)
{
    if (!m_list)
        return;
    fromSettings(settings);
    lvwRecentItems_Initialize(m_list, *m_support);
    {
        // Covers the fill and the width adjustment and ends with this block, before sorting
        // starts.
        FileListLoadScope scope(m_list);
        lvwRecentItems_FillControlWithItems(m_list, group, m_images, *m_support);
        m_support->Columns_Autosize(QStringLiteral("Name"), m_window);
    }
    FileList_Sort_Restore(*m_support, [this](const QString &heading) {
        // The sort function is given a string of its own because the heading arrives as const.
        QString column = heading;
        ListView_Items_Sort(m_list, *m_support, column, nullptr);
    });
    toSettings(settings);
}

void CRecentItemsListView::Clear()
{
    if (m_list)
        m_list->clearItems();
}

QStringList CRecentItemsListView::SelectedTexts() const
{
    QStringList texts;
    ListView_SelectedItems_Text_Get(m_list, 0, texts);
    return texts;
}

// Loading the settings first makes the sort start from the caller's last column and direction.
// Storing them afterwards lets the next Rebuild restore the result.
void CRecentItemsListView::Sort(const QString &heading, RecentListSettings &settings)
{
    fromSettings(settings);
    QString column = heading;
    ListView_Items_Sort(m_list, *m_support, column, nullptr);
    toSettings(settings);
}

// Returns the chosen caption and changes nothing, unlike lvwRecentItems_PopupMenu_Show. The caller
// translates it, "List View" to "List", stores it in the settings and then calls ViewType_Apply.
QString CRecentItemsListView::ViewTypeMenu_Show(const RecentListSettings &settings)
{
    std::unique_ptr<frmContextMenus> host(new frmContextMenus);
    host->setAttribute(Qt::WA_DeleteOnClose, false);
    qint16 n = 0;
    mnuItems_Item_Set(host.get(), n, DetailsView, settings.sViewType == QLatin1String("Details"), false);
    mnuItems_Item_Set(host.get(), n, ListViewCaption, settings.sViewType == QLatin1String("List"), false);
    return FileList_Menu_Show(host.get(), m_window);
}

// Takes over the view type alone, leaving columns and sorting in the support object untouched, so
// the rows need no refill.
void CRecentItemsListView::ViewType_Apply(const RecentListSettings &settings)
{
    m_support->sViewType = settings.sViewType;
    ListView_ViewType_Apply(m_list, *m_support);
}
