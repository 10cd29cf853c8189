/*
 * Sorts a list by one column and marks that column's header with an arrow. A sort resolves the
 * heading to a column, settles the direction from what the model stored last time, picks text,
 * number or date comparison, and then stores column and direction for the next call. Because a
 * repeated request reverses the direction, the stored state decides the outcome, and restoring a
 * sort has to set it up beforehand. The arrow images must be loaded into the image list before
 * headers refer to them by key.
 */
#include "ui/modListViewSort.h"

#include "common/modCollections.h"
#include "common/modRunners.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/ImageList.h"
#include "ui/modStatusBar.h"
#include "ui/ListView.h"
#include "ui/modListView.h"

#include <QPainter>
#include <QPolygon>

namespace
{

constexpr int LongSortNumberRows = 3000;
constexpr int LongSortTextRows = 30000;

QPixmap arrowImage(bool up)
{
    // White is the list's mask colour: everything but the arrow is clear.
    QPixmap image(8, 8);
    image.fill(Qt::white);
    QPainter painter(&image);
    // No outline is drawn and antialiasing is not switched on, so pixels are either the arrow's
    // grey or pure white. Blended edge pixels would not equal the mask colour and would show as a
    // pale fringe.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(64, 64, 64));
    const QPolygon triangle = up ? QPolygon({QPoint(0, 6), QPoint(7, 6), QPoint(3, 1), QPoint(4, 1)})
                                 : QPolygon({QPoint(0, 1), QPoint(7, 1), QPoint(4, 6), QPoint(3, 6)});
    painter.drawPolygon(triangle);
    return image;
}

ListSortKind builtInKind(const QString &heading)
{
    // Headings must match exactly, letter case included; the lists are built once, on the first
    // call.
    static const QStringList dates{QStringLiteral("Date"), QStringLiteral("Time"),
                                   QStringLiteral("Date Added"), QStringLiteral("Date Installed"),
                                   QStringLiteral("Folder Date")};
    static const QStringList numbers{QStringLiteral("Size"), QStringLiteral("Packed"),
                                     QStringLiteral("Group"), QStringLiteral("Reference #"),
                                     QStringLiteral("Order")};
    if (dates.contains(heading))
        return ListSort_Date;
    if (numbers.contains(heading))
        return ListSort_Number;
    return ListSort_Text;
}

} // namespace

// These keys differ in the case of their "x", so loading and assigning icons both take them from
// these functions instead of spelling them out.
QString SortArrow_Up()
{
    return QStringLiteral("ARROW_UP_8x8");
}

QString SortArrow_Down()
{
    return QStringLiteral("ARROW_DOWN_8X8");
}

QString SortArrow_Transparent()
{
    return QStringLiteral("TRANSPARENTSQUARE_8X8");
}

void ImageList_SortArrows_Load(ImageList &images)
{
    images.ImageWidth = 8;
    images.ImageHeight = 8;
    images.MaskColor = QColor(255, 255, 255);
    images.UseMaskColor = true;
    // Filled entirely with the mask colour, so it shows as clear while still giving unsorted
    // headers an icon of the same size as the arrows.
    QPixmap blank(8, 8);
    blank.fill(Qt::white);
    images.add(SortArrow_Transparent(), blank);
    images.add(SortArrow_Up(), arrowImage(true));
    images.add(SortArrow_Down(), arrowImage(false));
}

ListSortKind ListView_Column_SortKind(const CListViewSupport &support, const QString &heading)
{
    if (support.colColumnHeadings_DataTypes.count() > 0) {
        QVariant entry;
        if (Collection_Item_TryGet(support.colColumnHeadings_DataTypes, heading, entry)) {
            // The entry is read through its text, so a number stored as a string with blanks
            // around it works too. A value that is neither the number nor the date kind sorts as
            // text.
            const int kind = entry.toString().trimmed().toInt();
            return kind == ListSort_Number || kind == ListSort_Date ? ListSortKind(kind) : ListSort_Text;
        }
    }
    return builtInKind(heading);
}

void ListView_Items_Sort(ListView *list, CListViewSupport &support, QString &heading, QStatusBar *statusBar)
{
    if (!list)
        return;
    // Set only after the null check and with no return before the matching call at the end, so the
    // pointer is not left changed.
    MousePointer_Set(11);
    ListViewBusy busy(list);
    // The heading is passed by reference, so the caller also learns which default column was used.
    if (heading.isEmpty() && !support.sColumnHeadings_Default_Sort_Column.isEmpty()) {
        heading = support.sColumnHeadings_Default_Sort_Column;
        support.sColumnHeadings_Sort_Column = support.sColumnHeadings_Default_Sort_Column;
        // Asking for the sort column turns the direction round below, so the
        // default direction is what results.
        support.boolColumnHeadings_Sort_Descending = !support.boolColumnHeadings_Default_Sort_Descending;
    }
    bool messageShown = false;
    const int index = list->columnFind(heading);
    if (index > 0) {
        const QString header = list->columnText(index);
        // With a descending default the code above stored false, and this turn makes it true. A
        // different column starts ascending.
        if (support.sColumnHeadings_Sort_Column == header)
            support.boolColumnHeadings_Sort_Descending = !support.boolColumnHeadings_Sort_Descending;
        else
            support.boolColumnHeadings_Sort_Descending = false;
        const ListSortKind kind = ListView_Column_SortKind(support, header);
        const int threshold = kind == ListSort_Text ? LongSortTextRows : LongSortNumberRows;
        // Strictly more than the threshold: 3,000 rows of numbers show no message, 3,001 do.
        if (list->count() > threshold) {
            StatusBar_PanelText_Set(QStringLiteral("Sorting..."), statusBar, QStringLiteral("Primary"));
            messageShown = true;
        }
        const auto order =
            support.boolColumnHeadings_Sort_Descending ? ListView::Descending : ListView::Ascending;
        if (kind == ListSort_Text) {
            // The control's own text sort, which then keeps the list sorted.
            list->setSorted(false);
            // Key and order are set while sorting is off, so both are in place when it is switched
            // on again.
            list->setSortKey(index - 1);
            list->setSortOrder(order);
            list->setSorted(true);
        } else {
            // Switched off so that the control's text order from an earlier sort does not compete
            // with the order sortItems gives.
            list->setSorted(false);
            list->sortItems(index - 1, order, kind);
            list->refresh();
        }
        // Stored only after the comparison above; any earlier, and each request would look like a
        // repeat and reverse the direction.
        support.sColumnHeadings_Sort_Column = heading;
        ListView_SortArrows_Set(list, heading, support.boolColumnHeadings_Sort_Descending,
                                support.imglstColumnHeadings);
    }
    // Cleared only if this call wrote it, so another text in the panel survives a short sort.
    if (messageShown)
        StatusBar_PanelText_Set(QString(), statusBar, QStringLiteral("Primary"));
    MousePointer_Set(0);
}

void ListView_Items_Sort_Restore(ListView *list, CListViewSupport &support, QStatusBar *statusBar)
{
    const bool stored = support.boolColumnHeadings_Sort_Descending;
    // Asking for the sort column again turns the direction round.
    support.boolColumnHeadings_Sort_Descending = !stored;
    // A copy, because ListView_Items_Sort writes the default column into it when it is empty.
    QString heading = support.sColumnHeadings_Sort_Column;
    ListView_Items_Sort(list, support, heading, statusBar);
    // Without a matching column the sort never reversed the direction, so the value flipped above
    // is put back by hand.
    if (!list || list->columnFind(heading) == 0)
        support.boolColumnHeadings_Sort_Descending = stored;
}

void ListView_SortArrows_Set(ListView *list, const QString &heading, bool descending, ImageList *images)
{
    if (!list)
        return;
    // The images are attached even when the heading names no column; in that case the icons of the
    // headers stay as they were.
    list->setColumnHeaderIcons(images);
    int sorted = 0;
    LastResultFlag = ListView_Column_Find(list, heading, &sorted);
    if (!LastResultFlag)
        return;
    // Goes over all headers, so the arrow of the previously sorted column is replaced by the blank
    // image.
    for (int index = 1; index <= list->columnCount(); ++index) {
        if (index == sorted)
            list->setColumnIcon(index, descending ? SortArrow_Down() : SortArrow_Up());
        else
            list->setColumnIcon(index, SortArrow_Transparent());
    }
}
