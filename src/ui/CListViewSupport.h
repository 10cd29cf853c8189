#pragma once

#include "common/Collection.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class CReporting;
class ImageList;
class QStatusBar;
class QWidget;

// The column and sort model of one list: which columns it can show, must
// show and shows now (in display order), the set to fall back to, how each
// column sorts, which column carries the item text, the sort column and
// direction, icons, view type, and the longest text of each column at the
// last autosize. The list manager creates one per list and keeps it for the
// life of the window; the window loads it from the list's settings when it
// opens and saves it when it closes. Columns are named by their heading text.
class CListViewSupport : public QObject
{
    Q_OBJECT
public:
    explicit CListViewSupport(QObject *parent = nullptr);
    ~CListViewSupport() override;

    QPointer<ImageList> imglstRowImages;
    // Header icons: holds the sort arrows.
    QPointer<ImageList> imglstColumnHeadings;
    // Set when the mouse goes down on the list; the list manager's next item
    // click clears it and ignores that click.
    bool boolSkipItemClickEvent = false;
    bool boolShowSystemFileTypeIcons = false;
    // The sort used when a sort is asked without a column.
    bool boolColumnHeadings_Default_Sort_Descending = false;
    QString sColumnHeadings_Default_Sort_Column;
    // The set the current set falls back to when it is not valid.
    QStringList colColumnHeadings_Default;
    // Sort kind per heading: key the heading, item "1" text, "2" number, "3" date.
    Collection colColumnHeadings_DataTypes;
    // Heading of the column that carries the item text.
    QString sColumnHeadings_MainItemName;
    // Headings of the name and path columns, in the order they give way (a
    // folder, the item's name); none named: the item column. Every list is
    // fitted to its report's width. A value column (size, date, ratio,
    // attributes, type, counts: any column not named here) keeps the width
    // of its longest text, heading included. When the columns at their
    // autosized widths are wider than the report, first every column's
    // margin narrows (down to what its longest text and its header need);
    // then the name columns narrow in their order, each to its fair share (a
    // path column to "…\" and its last folder, the item column to its
    // longest name, either at most half the list; another to an even share
    // of the list); then, in their order, down to the least they keep: their
    // whole text, or 16 average characters (and their header) when that is
    // shorter. Below that the list scrolls sideways. A text cut short ends
    // with "…" and shows itself whole as its tooltip. Fitted at each
    // autosize and whenever the list's width changes (a hidden list when
    // shown), until a column is sized by other means.
    QStringList colColumnHeadings_GivingWay;
    // The item column takes the room the fitted columns leave, so that its
    // rows are selected across the whole list.
    bool boolColumns_FillRoom = false;
    QString sColumnName_FolderDate = QStringLiteral("Folder Date");
    // The widest text a value column is expected to show (a date, a size),
    // by heading: the list's needed width counts it before the rows are
    // loaded, so that a window opening empty opens wide enough for them.
    QHash<QString, QString> colColumnHeadings_Samples;

    // "Details" or "List".
    QString sViewType;
    bool boolShowIcons = false;
    // Select every row after a load.
    bool boolDefault_SelectAll = false;
    bool boolColumnHeadings_Sort_Descending = false;
    QString sColumnHeadings_Sort_Column;
    QStringList colColumnHeadings_AllPossible;
    QStringList colColumnHeadings_Required;

    // The shown columns in display order. Setting them validates them.
    const QStringList &colColumnHeadings_Current() const { return m_current; }
    void colColumnHeadings_Current_Set(const QStringList &columns);

    // The host list; the model watches its mouse presses.
    ListView *lvwHost() const { return m_host; }
    void lvwHost_Set(ListView *list);
    // Headings of the columns whose cells hold paths: the host shortens them
    // at a backslash (ListView::setPathColumns).
    const QStringList &colColumnHeadings_Paths() const { return m_paths; }
    void colColumnHeadings_Paths_Set(const QStringList &headings);

    // The list's report writer. [CReporting]
    CReporting &Reporting() { return *m_reporting; }

    // Length in characters of the column's longest text at the last autosize
    // (heading compared in any case, the last match wins); 0 when never measured.
    int Column_LongestValue_Get(const QString &columnName) const;
    // Shows a column just before "Order" (lists whose current set holds
    // "Order" only), or hides it. The caller rebuilds the columns.
    void Columns_Customize_ForceDisplayOfSpecifiedColumn(const QString &columnName);
    void Columns_Customize_ForceHidingOfSpecifiedColumn(const QString &columnName);
    // Falls back to a copy of the default set when the current set is empty,
    // holds a heading outside the possible set or lacks a required one. A
    // model without a possible set accepts any current set.
    void Columns_Validate();
    // Sizes every header to its longest text (heading included) plus 44
    // pixels, "Order" to 0, then fits the columns to the list's width (see
    // colColumnHeadings_GivingWay). Texts are measured in the list's font.
    void Columns_Autosize(const QString &mainItemName, QWidget *window = nullptr);
    // Fits the columns to the list's width (see colColumnHeadings_GivingWay).
    void Columns_FitGivingWay();
    // The width (pixels) the host list needs for the current set in report
    // view: every value column its longest text (or its sample, when wider)
    // and its header, every name column the least it keeps (whatever names
    // the rows hold now: other rows may come), with the list's frame and a
    // vertical scroll bar. 0 without a host or in another view. The host's
    // neededWidth() answers with it. With `whole`, a name column counts its
    // longest text of the rows now, heading included, when that is wider.
    int Columns_NeededWidth(bool whole = false) const;
    // Runs the column chooser; true when the user changed the columns (the
    // possible and current sets then hold the chooser's result).
    bool Columns_Customize_ShowDialog(QStatusBar *statusBar);
    // The current set becomes the host's headers in their order on screen.
    void ColumnsStructure_SyncWithControl();

    // The five per-list settings in a window's section, names behind the
    // list's prefix ("Files - ", or "" for a window with one list), read in
    // the order sort column, direction, current set, show icons, view type.
    void Settings_Load(const QString &section, const QString &prefix, const QString &listName,
                       bool showIconsDefault);
    // Writes them; "Current Columns" is stored completed for the list's name.
    void Settings_Save(const QString &section, const QString &prefix, const QString &listName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Longest
    {
        QString column;
        QString text;
    };

    // What the last autosize measured of a column, for fitting it.
    struct ColumnFit
    {
        QString heading;
        int decoration = 0; // the item column's check box and icon
        int text = 0;       // the longest text (heading included) and the decoration
        int shortest = 0;   // a path column: its shortest form (PathColumn_ShortestWidth) and the decoration
        int applied = 0;    // the width the last fit gave it
    };

    void measureLongestTexts();
    int ItemColumn_Decoration_Width(int index) const;
    // The width of a path column's shortest form: "…\" and the longest last
    // part of its paths, or its longest text that is no path when wider.
    int PathColumn_ShortestWidth(int index) const;
    // The width the header needs to show its heading (and its icon) whole.
    int Column_HeaderWidth(int index) const;
    int Column_HeaderWidth(const QString &heading, bool withIcon) const;
    // The name and path columns' headings (colColumnHeadings_GivingWay, else
    // the item column's).
    QStringList NameColumns() const;
    // The least a name column keeps: 16 average characters of the list's
    // font and a "…" beside its check box and icon, and its header.
    int NameColumn_Least(int decoration, int headerLeast) const;

    QPointer<ListView> m_host;
    QList<ColumnFit> m_fit;
    QStringList m_paths;
    // The report's viewport the model watches, held as a plain object: its
    // events come in while the list's widgets are destroyed, when the list
    // is no ListView any more and the host must not be read.
    QPointer<QObject> m_viewport;
    QStringList m_current;
    QList<Longest> m_longest{Longest()};
    std::unique_ptr<CReporting> m_reporting;
};

// True when the list of headings holds the name, compared trimmed and in any
// case, as the column sets are searched.
bool ColumnHeadings_Contains(const QStringList &headings, const QString &name);
// The name of the hidden key column.
QString ColumnHeading_Order();
