#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <functional>

class CListViewSupport;
class ListItem;
class ListView;
class QLabel;
class QDate;
class QPoint;
class QTime;
class QStatusBar;
class QWidget;
class frmContextMenus;

// What the file windows' lists share (folder contents, archive contents,
// remembered items, documents): setting a list up, the load bracket, row
// icons keyed by type name, the selection command, the column chooser, the
// several-items prompt and the right-click menu's protocol and common items.
// Each list's own procedures build on these.

// The busy texts a file window's list carries in its Tag.
QString ListBusy_LoadText();    // "load event in progress"
QString ListBusy_AnalyzeText(); // "analyze event in progress"
// True while the Tag reads either of the two.
bool ListBusy_LoadOrAnalyze(const ListView *list);

// Sets the list's Tag to the busy text for the life of the scope and clears
// it on every way out, an exception included, so that a failed handler never
// leaves the list ignoring the user.
class ListBusyMarker
{
public:
    ListBusyMarker(ListView *list, const QString &busyText);
    ~ListBusyMarker();
    ListBusyMarker(const ListBusyMarker &) = delete;
    ListBusyMarker &operator=(const ListBusyMarker &) = delete;

private:
    ListView *m_list;
};

// Shift state of a mouse or key event as the menus take it: 1 Shift, 2 Ctrl,
// 4 Alt, added.
int ShiftState_FromModifiers(Qt::KeyboardModifiers modifiers);

// Clears the list and sets it up with the model's current columns ("Name" the
// main column), "Size", "Packed" and "Ratio" right-aligned; the stored view
// type is applied unless the list always shows report view.
void FileList_Initialize(ListView *list, CListViewSupport &support, bool applyViewType = true);

// The hourglass and a busy section (the list is not repainted) for the life of
// the scope: a fill runs inside one.
class FileListLoadScope
{
public:
    explicit FileListLoadScope(ListView *list);
    ~FileListLoadScope();
    FileListLoadScope(const FileListLoadScope &) = delete;
    FileListLoadScope &operator=(const FileListLoadScope &) = delete;

private:
    ListView *m_list;
};

// Puts back the stored sort after a fill through the window's sort member:
// asking for the sort column again turns the direction round, so the stored
// direction is flipped first and the list ends as stored.
void FileList_Sort_Restore(CListViewSupport &support, const std::function<void(const QString &)> &sortMember);

// 1-based position of the column among the current columns (any case), 0
// when it is not shown.
int FileList_ColumnPosition(const QStringList &current, const QString &name);
// Writes the text of column position n (the main column at m) into the row.
void FileList_ColumnText_Set(ListItem *item, int n, int m, const QString &text, const QVariant &sortValue = {});

// "<date> <time>" in the user's short date and long time forms, without a
// time zone: the "Date" column of the file lists.
QString FileList_DateTime_Text(const QDate &date, const QTime &time);
// Gives the file and archive lists' size and date columns ("Size", "Packed",
// "Date") their widest texts as samples, so that a window opening with the
// list still empty opens wide enough for them (CListViewSupport).
void FileList_Columns_Samples_Set(CListViewSupport &support);

// The desktop's type name of a file ("PNG image"); "" for an empty name.
QString FileList_TypeName_Get(const QString &fileName);
// Most distinct type icons one list draws.
constexpr int FileList_RowIcons_Max = 110;
// Makes the icon canvas a 16 x 16 surface in the list's background colour.
void FileList_IconCanvas_Prepare(QLabel *canvas, ListView *list);
// Gives the row the icon of its file type when the model shows icons and the
// row image list has room: drawn once per type name, which is its key.
// Without honourSettings the icon is given always (the documents list).
void FileList_RowIcon_Set(ListItem *item, ListView *list, CListViewSupport &support, QLabel *canvas,
                          const QString &fileName, const QString &typeName, bool honourSettings = true);

// A file's row: a new one when create is set (returned in item), else the
// row passed in item. Its text, the desktop's small icon for the text's file
// type drawn on the canvas and kept once per type name in the model's row
// images (no limit, shown whatever boolShowIcons says), and with showNumber
// the number in the first sub-item (the "Order" column).
void ListView_FileItem_Add(const QString &text, qint32 number, QLabel *canvas, ListView *list,
                           CListViewSupport &support, ListItem *&item, bool create, bool showNumber);

// Selection command: 1 all, 2 none, 3 invert, 4 the rows whose text is one of
// the names; any other mode changes nothing. Focus gives the list the focus.
void FileList_Items_Select(ListView *list, int mode, const QStringList &names, bool focus);

// Runs the column chooser; on a change the window's initialise and load
// members rebuild the list in a busy section. True on a change.
bool FileList_Columns_Customize(ListView *list, CListViewSupport &support, QStatusBar *bar,
                                const std::function<void()> &initializeMember,
                                const std::function<void()> &loadMember);

// Before a file action on several items: the question "You have selected
// several items. Would you like to process all of them?" when the setting
// asks for it. False when the user answered No.
bool FileList_SeveralItems_Confirm(qint64 selectedCount);

// "Select &All", "Select &None" and "In&vert Selection", each when offered.
void FileList_SelectionMenuItems_Add(frmContextMenus *host, qint16 &n, bool selectAll, bool selectNone,
                                     bool invertSelection);
// "Report", "A&uto-size Columns", "Customize Co&lumns..." (both only in
// report view) and "Sho&w Icons".
void FileList_ReportMenuItems_Add(frmContextMenus *host, qint16 &n, const ListView *list,
                                  const CListViewSupport &support);
// The common items that end the folder and archive lists' menus.
void FileList_CommonMenuItems_Add(frmContextMenus *host, qint16 &n, const ListView *list,
                                  const CListViewSupport &support, bool offerSelectAllByDefault,
                                  bool offerViewItems);

// The window's members the common items call.
struct FileListCommonActions {
    std::function<void(int mode)> select;       // the window's selection member
    std::function<void()> autosize;             // the window's autosize member
    std::function<void()> customize;            // the window's column-chooser member
    std::function<void()> showIconsChanged;     // rebuilds the list after "Show Icons"
};
// Runs the common item with that caption; False when the caption is none of them.
bool FileList_CommonMenuCommand_Run(const QString &caption, ListView *list, CListViewSupport &support,
                                    const FileListCommonActions &actions);

// Shows the host's item menu for the window and returns the chosen caption
// ("" when the menu was closed without a choice).
QString FileList_Menu_Show(frmContextMenus *host, QWidget *window);
