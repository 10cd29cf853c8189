/*
 * Gives file list windows their common behaviour: setting up columns, restoring the sort, row
 * icons and type names, selection, and the popup menu with its commands. The windows' settings
 * live in a CListViewSupport passed by reference, which the menu builders read for their marks and
 * FileList_CommonMenuCommand_Run changes. Work that differs per window comes in as callbacks, and
 * an empty callback is skipped. Two scope objects mark a list as busy for as long as they live.
 * Columns must exist before rows are filled, so the rebuilding code initializes first and loads
 * second.
 */
#include "ui/modRoutines_CustomObject_ListView.h"

#include "common/modRunners.h"
#include "startup/modApp.h"
#include "common/modMessages.h"
#include "common/modText.h"
#include "ui/CListViewSupport.h"
#include "ui/CReporting.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QPalette>

namespace {

// These captions are also the commands' identities: FileList_CommonMenuCommand_Run compares the
// whole text, including the ampersand and the tab with its shortcut. Menu building and command
// handling must therefore keep using the same constants.
const QString SelectAllByDefault = QStringLiteral("Select All By Default");
const QString SelectAll = QStringLiteral("Select &All\tCtrl-A");
const QString SelectNone = QStringLiteral("Select &None");
const QString InvertSelection = QStringLiteral("In&vert Selection");
const QString Report = QStringLiteral("Report");
const QString AutosizeColumns = QStringLiteral("A&uto-size Columns");
const QString CustomizeColumns = QStringLiteral("Customize Co&lumns...");
const QString ShowIcons = QStringLiteral("Sho&w Icons");
const QString DetailsView = QStringLiteral("Details View");
const QString ListViewCaption = QStringLiteral("List View");

} // namespace

QString ListBusy_LoadText()
{
    return QStringLiteral("load event in progress");
}

QString ListBusy_AnalyzeText()
{
    return QStringLiteral("analyze event in progress");
}

// The busy state is carried by the list's tag, so any other use of the tag hides it. A null list
// counts as not busy.
bool ListBusy_LoadOrAnalyze(const ListView *list)
{
    return list && (list->tag() == ListBusy_LoadText() || list->tag() == ListBusy_AnalyzeText());
}

ListBusyMarker::ListBusyMarker(ListView *list, const QString &busyText) : m_list(list)
{
    if (m_list)
        m_list->setTag(busyText);
}

// Empties the tag instead of restoring an earlier one, so of two markers on one list the first to
// go ends the busy state. The list must outlive the marker.
ListBusyMarker::~ListBusyMarker()
{
    if (m_list)
        m_list->setTag(QString());
}

int ShiftState_FromModifiers(Qt::KeyboardModifiers modifiers)
{
    // Each conditional needs its parentheses because + binds tighter than ?:. Shift with Ctrl
    // gives 1 + 2 = 3, Ctrl alone exactly 2, the state TextBox_CtrlC_Handle expects.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) + (modifiers & Qt::ControlModifier ? 2 : 0) +
           (modifiers & Qt::AltModifier ? 4 : 0);
}

void FileList_Initialize(ListView *list, CListViewSupport &support, bool applyViewType)
{
    if (!list)
        return;
    ListView_Initialize(list);
    if (applyViewType)
        ListView_ViewType_Apply(list, support);
    // The columns have to be built before the next call can align them.
    ListView_Columns_Build(list, support.colColumnHeadings_Current(), QStringLiteral("Name"));
    ListView_Columns_Align(list);
}

FileListLoadScope::FileListLoadScope(ListView *list) : m_list(list)
{
    MousePointer_Set(11);
    if (m_list)
        m_list->busyBegin();
}

FileListLoadScope::~FileListLoadScope()
{
    // Undoes the constructor's steps in reverse order. The pointer goes to 0, not to whatever it
    // was before the scope began.
    if (m_list)
        m_list->busyEnd();
    MousePointer_Set(0);
}

void FileList_Sort_Restore(CListViewSupport &support, const std::function<void(const QString &)> &sortMember)
{
    const bool stored = support.boolColumnHeadings_Sort_Descending;
    // The direction is inverted beforehand for a sortMember that toggles it when asked to sort by
    // the current column. Stored true becomes false here, and the toggle brings it back to true.
    support.boolColumnHeadings_Sort_Descending = !stored;
    if (sortMember)
        sortMember(support.sColumnHeadings_Sort_Column);
    // A stored column that is not shown sorts nothing: the direction stays as stored.
    if (support.boolColumnHeadings_Sort_Descending != stored)
        support.boolColumnHeadings_Sort_Descending = stored;
}

// Positions count from 1, so 0 is free to mean that the column is not shown. Only the list's
// entries are trimmed, not the name: "Size" in {"Name", " size "} gives 2.
int FileList_ColumnPosition(const QStringList &current, const QString &name)
{
    for (int i = 0; i < current.size(); ++i)
        if (current.at(i).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

void FileList_ColumnText_Set(ListItem *item, int n, int m, const QString &text, const QVariant &sortValue)
{
    // Position 0, FileList_ColumnPosition's answer for a column not shown, writes nothing, so a
    // row can be filled without testing each column first.
    if (n > 0)
        ListView_ItemColumnText_Set(n, m, item, text, sortValue);
}

QString FileList_DateTime_Text(const QDate &date, const QTime &time)
{
    const QLocale locale;
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // In Qt's formats "t" stands for the time zone, which the long format includes. "h:mm:ss AP t"
    // loses it here, and the trimming below removes the blank left behind.
    timeFormat.remove(QLatin1Char('t'));
    return locale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') + locale.toString(time, timeFormat.trimmed());
}

void FileList_Columns_Samples_Set(CListViewSupport &support)
{
    // Widths depend on the font, so the samples hold for the list's font at the time of the call;
    // without a list the application's font is measured.
    const QFontMetrics metrics(support.lvwHost() ? support.lvwHost()->font() : QApplication::font());
    const auto widest = [&](const QStringList &texts) {
        QString wide;
        // Only a strictly wider text replaces the current one, so the first of equally wide texts
        // wins.
        for (const QString &text : texts)
            if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(wide))
                wide = text;
        return wide;
    };
    // Below a kilobyte a size is told in bytes, up to a thousand kilobytes
    // in kilobytes, and so on.
    const QString size = widest({Size_Format(1023), Size_Format(1023999), Size_Format(1023999999),
                                 Size_Format(1023999999999LL), Size_Format(9999999999999LL)});
    QStringList dates;
    // All twelve months are tried because a locale's short date may spell the month, with varying
    // width. Day 28 exists in every month, and hour 23 has two digits on a 12-hour clock too (11).
    for (int month = 1; month <= 12; ++month)
        dates << FileList_DateTime_Text(QDate(2026, month, 28), QTime(23, 58, 58));
    support.colColumnHeadings_Samples.insert(QStringLiteral("Size"), size);
    support.colColumnHeadings_Samples.insert(QStringLiteral("Packed"), size);
    support.colColumnHeadings_Samples.insert(QStringLiteral("Date"), widest(dates));
}

QString FileList_TypeName_Get(const QString &fileName)
{
    if (fileName.trimmed().isEmpty())
        return QString();
    static QMimeDatabase types;
    // MatchExtension judges by the name alone, so the file is not opened and need not exist.
    const QMimeType type = types.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    QString name = type.comment();
    // The default type means the extension is unknown, so a name is made from it: "data.xyz"
    // becomes "XYZ File". A name whose only dot is first or last, such as ".profile" or "data.",
    // becomes plain "File".
    if (name.isEmpty() || type.isDefault()) {
        const int dot = fileName.lastIndexOf(QLatin1Char('.'));
        name = dot > 0 && dot < fileName.size() - 1 ? fileName.mid(dot + 1).toUpper() + QStringLiteral(" File")
                                                    : QStringLiteral("File");
    }
    return name.left(79);
}

void FileList_IconCanvas_Prepare(QLabel *canvas, ListView *list)
{
    if (!canvas)
        return;
    PictureBox_IconCanvas_Prepare(canvas);
    if (list) {
        QPalette palette = canvas->palette();
        // Row pictures are taken from this canvas in fileListTypeIcon_Key, so its background
        // follows the list's own. The palette is copied first, which keeps its other colours.
        palette.setColor(QPalette::Window, list->palette().color(QPalette::Base));
        canvas->setPalette(palette);
    }
}

namespace {

// The key of the file's type icon in the model's row images, drawn on the
// canvas and added the first time the type name comes up; "" when no icon
// could be drawn. The list then draws its small icons from those images.
QString fileListTypeIcon_Key(ListView *list, CListViewSupport &support, QLabel *canvas, const QString &fileName,
                             const QString &typeName)
{
    if (!support.imglstRowImages)
        support.imglstRowImages = new ImageList(&support);
    ImageList &images = *support.imglstRowImages;
    // Images are shared per type name, not per file: the first file of a type supplies the picture
    // for all later ones.
    const QString key = typeName.isEmpty() ? QStringLiteral("File") : typeName;
    if (!images.containsKey(key)) {
        QIcon icon = FileType_Icon_Get(fileName);
        if (icon.isNull())
            icon = QFileIconProvider().icon(QAbstractFileIconProvider::File);
        // This picture stands when there is no canvas or the canvas yields nothing.
        QPixmap picture = icon.pixmap(16, 16);
        if (canvas) {
            PictureBox_ShellIcon_Draw(canvas, icon);
            const QPixmap drawn = Control_Picture_Get(canvas);
            if (!drawn.isNull())
                picture = drawn;
        }
        // Leaving before the add keeps empty pictures out of the images, so the next file of this
        // type tries again.
        if (picture.isNull())
            return QString();
        images.add(key, picture);
    }
    if (list->smallIcons() != &images)
        list->setSmallIcons(&images);
    return key;
}

} // namespace

void FileList_RowIcon_Set(ListItem *item, ListView *list, CListViewSupport &support, QLabel *canvas,
                          const QString &fileName, const QString &typeName, bool honourSettings)
{
    if (!item || !list || (honourSettings && !support.boolShowIcons))
        return;
    // The limit is tested before the type is looked up, so once it is reached a row gets no icon
    // even if its type already has an image. With honourSettings false neither the limit nor the
    // icon setting applies.
    if (honourSettings && support.imglstRowImages && support.imglstRowImages->count() >= FileList_RowIcons_Max)
        return;
    const QString key = fileListTypeIcon_Key(list, support, canvas, fileName, typeName);
    if (!key.isEmpty())
        item->setSmallIcon(key);
}

void ListView_FileItem_Add(const QString &text, qint32 number, QLabel *canvas, ListView *list,
                           CListViewSupport &support, ListItem *&item, bool create, bool showNumber)
{
    if (!list)
        return;
    // With create, the new row is handed back through item; without it, the caller's existing row
    // is refilled, and a null one ends the call below.
    if (create)
        item = list->addItem(text);
    if (!item)
        return;
    const QString key = fileListTypeIcon_Key(list, support, canvas, text, FileList_TypeName_Get(text));
    if (!key.isEmpty())
        item->setSmallIcon(key);
    item->setText(text);
    if (showNumber && list->columnCount() > 1)
        item->setSubItem(1, QString::number(number), number);
}

void FileList_Items_Select(ListView *list, int mode, const QStringList &names, bool focus)
{
    // Modes 1 to 3 are the numbers FileList_CommonMenuCommand_Run passes to its select action;
    // names matter only for mode 4. Any other mode leaves the selection alone but can still set
    // the focus.
    switch (mode) {
    case 1: ListView_Items_SelectAll(list); break;
    case 2: ListView_Items_SelectNone(list); break;
    case 3: ListView_Items_InvertSelection(list); break;
    case 4: ListView_Items_SelectByText(list, names); break;
    default: break;
    }
    if (focus)
        Control_SetFocus(list);
}

bool FileList_Columns_Customize(ListView *list, CListViewSupport &support, QStatusBar *bar,
                                const std::function<void()> &initializeMember,
                                const std::function<void()> &loadMember)
{
    if (!ListView_Columns_Customize(support, bar))
        return false;
    {
        // The inner block ends the busy state before the list is given the focus.
        ListViewBusy busy(list);
        if (initializeMember)
            initializeMember();
        if (loadMember)
            loadMember();
    }
    Control_SetFocus(list);
    return true;
}

bool FileList_SeveralItems_Confirm(qint64 selectedCount)
{
    // With none or one selected the question is never asked. Otherwise any answer but vbNo counts
    // as consent.
    return selectedCount <= 1 || GroupAction_Confirm() != vbNo;
}

void FileList_SelectionMenuItems_Add(frmContextMenus *host, qint16 &n, bool selectAll, bool selectNone,
                                     bool invertSelection)
{
    if (selectAll)
        mnuItems_Item_Set(host, n, SelectAll, false, false);
    if (selectNone)
        mnuItems_Item_Set(host, n, SelectNone, false, false);
    if (invertSelection)
        mnuItems_Item_Set(host, n, InvertSelection, false, false);
}

void FileList_ReportMenuItems_Add(frmContextMenus *host, qint16 &n, const ListView *list,
                                  const CListViewSupport &support)
{
    // Sizing and choosing columns only make sense in Report view, so both items are disabled in
    // other views or without a list.
    const bool notReport = !list || list->view() != ListView::Report;
    mnuItems_Item_Set(host, n, Report, false, false);
    mnuItems_Item_Set(host, n, AutosizeColumns, false, notReport);
    mnuItems_Item_Set(host, n, CustomizeColumns, false, notReport);
    mnuItems_Item_Set(host, n, ShowIcons, support.boolShowIcons, false);
}

void FileList_CommonMenuItems_Add(frmContextMenus *host, qint16 &n, const ListView *list,
                                  const CListViewSupport &support, bool offerSelectAllByDefault, bool offerViewItems)
{
    if (offerSelectAllByDefault)
        mnuItems_Item_Set(host, n, SelectAllByDefault, support.boolDefault_SelectAll, false);
    FileList_SelectionMenuItems_Add(host, n, true, true, true);
    mnuItems_Item_Set(host, n, QStringLiteral("-"), false, false);
    FileList_ReportMenuItems_Add(host, n, list, support);
    if (offerViewItems) {
        mnuItems_Item_Set(host, n, DetailsView, support.sViewType == QLatin1String("Details"), false);
        mnuItems_Item_Set(host, n, ListViewCaption, support.sViewType == QLatin1String("List"), false);
    }
}

// Returns true when the caption is one of the common commands, even if its callback is empty.
// False tells the caller to handle the caption itself.
bool FileList_CommonMenuCommand_Run(const QString &caption, ListView *list, CListViewSupport &support,
                                    const FileListCommonActions &actions)
{
    auto call = [](const std::function<void()> &f) {
        if (f)
            f();
    };
    if (caption == SelectAllByDefault) {
        support.boolDefault_SelectAll = !support.boolDefault_SelectAll;
    } else if (caption == SelectAll || caption == SelectNone || caption == InvertSelection) {
        if (actions.select)
            actions.select(caption == SelectAll ? 1 : caption == SelectNone ? 2 : 3);
    } else if (caption == Report) {
        support.Reporting().ListViewToBasicReport();
    } else if (caption == AutosizeColumns) {
        call(actions.autosize);
    } else if (caption == CustomizeColumns) {
        call(actions.customize);
    } else if (caption == ShowIcons) {
        // The setting changes before the callback runs, so the callback already sees the new
        // value.
        support.boolShowIcons = !support.boolShowIcons;
        call(actions.showIconsChanged);
    } else if (caption == DetailsView || caption == ListViewCaption) {
        support.sViewType = caption == DetailsView ? QStringLiteral("Details") : QStringLiteral("List");
        ListView_ViewType_Apply(list, support);
    } else {
        return false;
    }
    return true;
}

QString FileList_Menu_Show(frmContextMenus *host, QWidget *window)
{
    if (!host)
        return QString();
    // Cleared first so that a menu closed without a choice cannot return the previous one. The tag
    // is read as soon as PopupMenu_Show returns.
    host->Tag.clear();
    host->PopupMenu_Show(window, host->mnuBlank);
    return host->Tag;
}
