/*
 * Fills a file list from a folder listing, reads and sets its selection by name, and loads the
 * picture for a preview. The images are stored under text keys, and the rows ask for theirs by the
 * same key, so the image list has to be filled with matching names. The column headings set up on
 * the support object are the texts that the fill later compares to decide what goes in each cell.
 * Nothing is kept here between calls: the list, the support object, the listing and the loaded
 * picture all belong to the caller.
 */
#include "install/modFileList.h"

#include "common/CFileSystem_Folder.h"
#include "common/modFileKinds.h"
#include "common/modText.h"
#include "common/modPaths.h"
#include "ui/CListViewSupport.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace {

QPixmap iconPixmap(QWidget *source, QStyle::StandardPixmap kind)
{
    return source->style()->standardIcon(kind).pixmap(16, 16);
}

// The "invalid" form of an image: greyed out and struck through in red.
QPixmap invalidForm(const QPixmap &picture)
{
    // A new pixmap has undefined content, so it is cleared to transparent before the faded picture
    // goes on. Full opacity is set again before the stroke, or the red would be faded too. For a
    // 16 by 16 picture the stroke runs from (2, 13) to (13, 2).
    QPixmap out(picture.size());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setOpacity(0.45);
    p.drawPixmap(0, 0, picture);
    p.setOpacity(1);
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(2, out.height() - 3, out.width() - 3, 2);
    return out;
}

QPixmap signPicture(bool plus)
{
    QPixmap out(16, 16);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setPen(QPen(QColor(0, 100, 0), 2));
    p.drawLine(3, 8, 13, 8);
    if (plus)
        p.drawLine(8, 3, 8, 13);
    return out;
}

// The letters come in the fixed order R, H, S, A: a read-only file with the archive flag gives
// "RA", a file with no flags an empty text.
QString attributesText(const CFileSystem_File &file)
{
    QString text;
    if (file.boolAttribute_ReadOnly)
        text += QLatin1Char('R');
    if (file.boolAttribute_Hidden)
        text += QLatin1Char('H');
    if (file.boolAttribute_System)
        text += QLatin1Char('S');
    if (file.boolAttribute_Archive)
        text += QLatin1Char('A');
    return text;
}

QString typeText(const QString &name)
{
    // Only the part after the last dot counts: "scenery.tar.gz" gives "GZ File" and ".cfg" gives
    // "CFG File". A name with no dot, or with the dot at its end, gives plain "File".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == name.size() - 1)
        return QStringLiteral("File");
    return name.mid(dot + 1).toUpper() + QStringLiteral(" File");
}

} // namespace

void FileWindows_CommonImages_Fill(ImageList &images, QWidget *styleSource)
{
    // Emptied first, so that a repeated call replaces the images instead of adding them again.
    images.clear();
    const QPixmap drive = iconPixmap(styleSource, QStyle::SP_DriveHDIcon);
    const QPixmap folder = iconPixmap(styleSource, QStyle::SP_DirIcon);
    const QPixmap item = iconPixmap(styleSource, QStyle::SP_FileIcon);
    images.add(QStringLiteral("NEWFOLDER_16X16X256"), iconPixmap(styleSource, QStyle::SP_FileDialogNewFolder));
    images.add(QStringLiteral("DELETE_16X16X256"), iconPixmap(styleSource, QStyle::SP_DialogDiscardButton));
    images.add(QStringLiteral("ITEM_DELETE_16X16X256"), invalidForm(item));
    images.add(QStringLiteral("DRIVE98_16X16X256"), drive);
    images.add(QStringLiteral("DRIVE98_INVALID_16X16X256"), invalidForm(drive));
    images.add(QStringLiteral("FOLDER98_16X16X256"), folder);
    images.add(QStringLiteral("FOLDER98_INVALID_16X16X256"), invalidForm(folder));
    images.add(QStringLiteral("ITEM98_16X16X256"), item);
    images.add(QStringLiteral("ITEM98_INVALID_16X16X256"), invalidForm(item));
    images.add(QStringLiteral("TRASHCAN_16X16X256"), iconPixmap(styleSource, QStyle::SP_TrashIcon));
    images.add(QStringLiteral("PLUS_16X16"), signPicture(true));
    images.add(QStringLiteral("MINUS_16X16"), signPicture(false));
    images.add(QStringLiteral("LISTVIEW_16X16X256"), iconPixmap(styleSource, QStyle::SP_FileDialogListView));
    images.add(QStringLiteral("DETAILSVIEW_16X16X256"), iconPixmap(styleSource, QStyle::SP_FileDialogDetailedView));
}

void lvwFiles_Support_Prepare(CListViewSupport &support)
{
    // These texts must stay equal to the ones lvwFiles_Fill tests, "Order" to
    // ColumnHeading_Order(): a heading that matches none of them leaves its cells empty.
    support.colColumnHeadings_AllPossible = {QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Size"),
                                             QStringLiteral("Date"), QStringLiteral("Attributes"),
                                             QStringLiteral("Order")};
    support.colColumnHeadings_Required = {QStringLiteral("Name")};
    support.colColumnHeadings_Default = {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Date"),
                                         QStringLiteral("Order")};
    support.sColumnHeadings_MainItemName = QStringLiteral("Name");
}

void lvwFiles_Fill(ListView *list, CListViewSupport &support, const CFileSystem_Folder &folder)
{
    if (!list)
        return;
    {
        // The inner block ends the life of this object before the list is sorted, sized and
        // selected.
        ListViewBusy busy(list);
        list->clearItems();
        // The columns come before the rows, because the row loop reads each heading back from the
        // list to choose the cell's content.
        ListView_Columns_Build(list, support.colColumnHeadings_Current(), support.sColumnHeadings_MainItemName);
        ListView_Columns_Align(list);
        const QLocale locale;
        for (const auto &file : folder.Items()) {
            ListItem *row = list->addItem(file->sName, QString(),
                                          support.boolShowIcons ? QStringLiteral("ITEM98_16X16X256") : QString());
            const QDateTime when(file->dteDate, file->dteTime);
            // Columns count from 1 and the first is the item text, so sub-item numbers are one
            // lower. With Name, Size, Date, Order, the size is column 2 and sub-item 1.
            for (int column = 2; column <= list->columnCount(); ++column) {
                const QString heading = list->columnText(column);
                if (heading == QLatin1String("Type"))
                    row->setSubItem(column - 1, typeText(file->sName));
                else if (heading == QLatin1String("Size"))
                    row->setSubItem(column - 1, Size_Format(qint64(file->dblSize), true), file->dblSize);
                else if (heading == QLatin1String("Date"))
                    row->setSubItem(column - 1, locale.toString(when, QLocale::ShortFormat), when);
                else if (heading == QLatin1String("Attributes"))
                    row->setSubItem(column - 1, attributesText(*file));
                else if (heading == ColumnHeading_Order())
                    row->setSubItem(column - 1, QString::number(file->lngKey), file->lngKey);
            }
        }
    }
    // From here on a row's position need not match the file's place in the listing.
    ListView_Items_Sort_Restore(list, support, nullptr);
    support.Columns_Autosize(support.sColumnHeadings_MainItemName, list->window());
    if (support.boolDefault_SelectAll)
        ListView_Items_SelectAll(list);
    else
        ListView_Items_SelectNone(list);
}

bool lvwFiles_Item_SelectByName(ListView *list, const QString &name, bool alone)
{
    if (!list || name.isEmpty())
        return false;
    // The first matching row wins. Without a match the selection and focus stay as they were, even
    // with alone set.
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().compare(name, Qt::CaseInsensitive) == 0) {
            if (alone)
                list->setSelectedRows({row});
            else
                list->setSelected(row, true);
            list->setFocusedRow(row);
            list->ensureVisible(row);
            return true;
        }
    }
    return false;
}

QStringList lvwFiles_SelectedNames(const ListView *list)
{
    QStringList names;
    if (!list)
        return names;
    for (int row : list->selectedRows())
        names.append(list->item(row)->text());
    return names;
}

bool lvwFiles_ImagePreview_Show(int selectedCount, bool previewImages, const QStringList &selectedKeys,
                                const CFileSystem_Folder *listing, QLabel *imagePreview, QPixmap &shown)
{
    // Cleared before any test, so each early return leaves no picture from an earlier selection.
    shown = QPixmap();
    if (imagePreview) {
        imagePreview->clear();
        imagePreview->hide();
    }
    // The count and the keys arrive separately, so the list is also checked before its first entry
    // is read.
    if (selectedCount != 1 || !previewImages || !listing || selectedKeys.isEmpty())
        return false;
    bool ok = false;
    const int key = selectedKeys.constFirst().trimmed().toInt(&ok);
    QString name;
    // The order matters: only a key that is a number is looked up, and the lookup supplies the
    // name that the picture test needs.
    if (!ok || !listing->Item_Filename_GetUsingKey(key, name) || !File_IsImage(name))
        return false;
    QPixmap picture;
    // Folder and name are joined as they are, so sFolderName has to end with its separator.
    if (!PictureFile_Load(listing->sFolderName + name, picture) || picture.isNull())
        return false;
    // Without a label the picture is still handed over and the result is true.
    shown = picture;
    if (imagePreview) {
        imagePreview->setPixmap(picture);
        imagePreview->show();
    }
    return true;
}
