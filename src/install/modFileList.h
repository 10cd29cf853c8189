#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

class CFileSystem_Folder;
class CListViewSupport;
class ImageList;
class ListView;
class QLabel;
class QWidget;

// What the two file-selection windows (the install page and the picker)
// share about their file list lvwFiles, their recent and favourite lists and
// their picture preview.

// The small images of the file windows' lists and buttons, by their keys
// ("DRIVE98_16X16X256", "FOLDER98_16X16X256", "ITEM98_16X16X256", their
// "_INVALID_" forms, "NEWFOLDER_16X16X256", "DELETE_16X16X256",
// "TRASHCAN_16X16X256", "LISTVIEW_16X16X256", "DETAILSVIEW_16X16X256",
// "PLUS_16X16", "MINUS_16X16"), drawn from the desktop style.
void FileWindows_CommonImages_Fill(ImageList &images, QWidget *styleSource);

// The file list's column model: the possible, required and default columns,
// the main column "Name" and the sort kinds.
void lvwFiles_Support_Prepare(CListViewSupport &support);

// Empties the list and fills one row per file of the listing ("Name" the item
// text, "Type", "Size", "Date", "Attributes", "Order" the file's key), then
// sorts by the model's column, sizes the columns and selects every row when
// the model selects all by default, else none.
void lvwFiles_Fill(ListView *list, CListViewSupport &support, const CFileSystem_Folder &folder);
// Selects the row whose name equals the name (any case), keeping the others
// unless alone is set (and the row is found).
bool lvwFiles_Item_SelectByName(ListView *list, const QString &name, bool alone = false);
// The names of the selected rows, in list order.
QStringList lvwFiles_SelectedNames(const ListView *list);

// The preview of a selection: hidden and emptied, then, when exactly one key
// is selected, previews are on and its file is a picture, the picture of
// folder + name is loaded and shown. The loaded picture goes to shown (a null
// picture otherwise). True when a picture is shown.
bool lvwFiles_ImagePreview_Show(int selectedCount, bool previewImages, const QStringList &selectedKeys,
                                const CFileSystem_Folder *listing, QLabel *imagePreview, QPixmap &shown);
