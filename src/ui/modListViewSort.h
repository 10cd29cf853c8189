#pragma once

#include "ui/ListSortValues.h"

#include <QString>

class CListViewSupport;
class ImageList;
class ListView;
class QStatusBar;

// Sorting a list by a column header, and the header arrows that show it.

// Keys of the header images.
QString SortArrow_Up();          // "ARROW_UP_8x8"
QString SortArrow_Down();        // "ARROW_DOWN_8X8"
QString SortArrow_Transparent(); // "TRANSPARENTSQUARE_8X8"

// Appends the three 8 x 8 header images: "TRANSPARENTSQUARE_8X8",
// "ARROW_UP_8x8", "ARROW_DOWN_8X8" (a key already present raises 35602).
void ImageList_SortArrows_Load(ImageList &images);

// How a column sorts: the model's data-type entry for the heading when the
// model has any (a heading without one falls back to the built-in table),
// else the built-in table by heading ("Date", "Time", "Date Added", "Date
// Installed", "Folder Date" dates; "Size", "Packed", "Group", "Reference #",
// "Order" numbers; every other heading text).
ListSortKind ListView_Column_SortKind(const CListViewSupport &support, const QString &heading);

// Sorts the list by the column with the heading. An empty heading takes the
// model's default column and direction (and is set to it). Asking again for
// the column the list is sorted by turns the direction round; another column
// sorts ascending. The model keeps the column and direction, and the column
// gets its arrow. Long lists (over 3,000 rows for numbers and dates, over
// 30,000 for texts) show "Sorting..." meanwhile. A heading that names no
// column changes nothing.
void ListView_Items_Sort(ListView *list, CListViewSupport &support, QString &heading, QStatusBar *statusBar);

// Sorts a freshly filled list by the model's stored column and direction
// (the stored direction is kept even when the column is not shown).
void ListView_Items_Sort_Restore(ListView *list, CListViewSupport &support, QStatusBar *statusBar);

// Makes the images the list's header images and gives every header its icon:
// the sorted column the up or down arrow, every other the blank square.
// LastResultFlag tells whether the heading names a column.
void ListView_SortArrows_Set(ListView *list, const QString &heading, bool descending, ImageList *images);
