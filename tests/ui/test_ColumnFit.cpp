// Columns fitted to their list's width: the margins narrow first, then the
// name columns, down to sixteen average characters, while the values keep
// their texts; below that the list scrolls sideways; a text cut short ends
// with an ellipsis; a path column keeps its last folders and offers the
// whole path as its tooltip.
#include "UiTestSupport.h"

#include "common/modRunners.h"
#include "startup/modSettingsLoadSave.h"
#include "support/WidgetGeometry.h"
#include "ui/CListViewSupport.h"
#include "ui/ListView.h"
#include "ui/modListView.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QTreeView>

namespace tarvo_test_ColumnFit {

namespace {

using ColumnFitTest = UiTest;

// One character, not three full stops, so the path test can step over it with a single index.
const QString Dots = QString(QChar(0x2026));

// A shown list with a column model, filled with rows of texts.
struct FittedList
{
    // The members are destroyed in reverse order: the model goes first, then the host, which
    // deletes the list as its child. Keep the host first and the model last, so that the model
    // does not outlive its list.
    QWidget host;
    ListView *list = new ListView(&host);
    CListViewSupport model;

    // The name and path columns are given by heading. The model gets them before the columns are
    // built, and the autosize comes last, when the rows are in and the list is shown at a roomy
    // 1200 pixels, so the tests start from unsqueezed widths. A row may have fewer texts than
    // there are columns; the rest stay unset.
    FittedList(const QStringList &columns, const QStringList &givingWay, const QStringList &paths,
               const QList<QStringList> &rows)
    {
        model.lvwHost_Set(list);
        model.colColumnHeadings_GivingWay = givingWay;
        model.colColumnHeadings_Paths_Set(paths);
        model.colColumnHeadings_Current_Set(columns);
        ListView_Columns_Build(list, columns, columns.first());
        for (const QStringList &texts : rows) {
            ListItem *item = list->addItem(texts.first());
            for (int column = 1; column < texts.size(); ++column)
                item->setSubItem(column, texts.at(column));
        }
        host.show();
        resize(1200);
        model.Columns_Autosize(columns.first());
    }

    void resize(int width)
    {
        // No layout ties the two together, so the list is sized along with its host. The events
        // are processed so that the columns have been fitted before anyone measures them.
        host.resize(width, 200);
        list->setGeometry(0, 0, width, 200);
        QApplication::processEvents();
    }
    int width(const char *heading) const { return list->columnWidth(list->columnFind(QString::fromLatin1(heading))); }
    int text(const QString &text) const { return Text_Width_Get(list, text); }
    // What the row's cell shows in its column.
    QString shown(int row, const char *heading) const
    {
        return list->cellShownText(row, list->columnFind(QString::fromLatin1(heading)));
    }
    int viewport() const { return list->reportView()->viewport()->width(); }
    int total() const
    {
        // Columns count from 1 here, so the loop includes columnCount() itself.
        int sum = 0;
        for (int column = 1; column <= list->columnCount(); ++column)
            sum += list->columnWidth(column);
        return sum;
    }
    bool wholeInSight(const char *heading) const { return Column_WholeInSight(*list, QString::fromLatin1(heading)); }
};

const QString LongName = QStringLiteral("de Havilland Canada DHC-6 Twin Otter Series 300 Floats");
const QString Date = QStringLiteral("17 Dec 2026 14:05:33");

FittedList aircraftList(const QStringList &givingWay)
{
    // The result is built directly in the caller's variable. The struct holds a QWidget and cannot
    // be copied or moved, so returning a named local would not compile.
    return FittedList({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Folder Date"),
                       QStringLiteral("Order")},
                      givingWay, {},
                      {{LongName, QStringLiteral("1,234 KB"), Date, QStringLiteral("1")},
                       {QStringLiteral("Cub"), QStringLiteral("12 KB"), QStringLiteral("1 Jan 2020 09:00:00"),
                        QStringLiteral("2")}});
}

} // namespace

TEST_F(ColumnFitTest, ValuesKeepTheirTextsAndTheNameGivesWayDownToSixteenCharactersThenTheListScrolls)
{
    FittedList f = aircraftList({QStringLiteral("Name")});
    // An autosized column is its longest text plus a margin of 44 pixels.
    const int natural = f.text(LongName) + 44;
    ASSERT_EQ(f.width("Name"), natural);
    ASSERT_EQ(f.width("Folder Date"), f.text(Date) + 44);
    const int all = f.total();
    // Each of the two value columns can give up 28 of its 44 margin pixels, which leaves the text
    // plus 16.
    const int values = f.width("Size") + f.width("Folder Date") - 2 * 28; // their whole texts
    const int sixteen = 16 * f.list->reportView()->fontMetrics().averageCharWidth();

    // In the Scrolled state the name is cut as well; the difference is that the columns together
    // no longer fit the viewport.
    enum Shown { Whole, NameCut, Scrolled };
    struct Case
    {
        const char *what;
        int listWidth;
        Shown shown;
    };
    // The cases run in this order on one list, so the last one proves that the widths come back
    // after the list has been squeezed and scrolled. In the second case 40 pixels are missing,
    // less than the 3 * 28 = 84 that the margins of the three visible columns can give, so no text
    // is cut.
    const QList<Case> cases = {
        {"room for the autosized widths", all + 40, Whole},
        {"the margins narrow first", all - 40, Whole},
        {"then the name gives way", values + sixteen + 120, NameCut},
        {"below sixteen characters of it the list scrolls sideways", values + sixteen / 2, Scrolled},
        {"far too narrow: the same", 120, Scrolled},
        {"wide again: as autosized", all + 40, Whole},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        f.resize(c.listWidth);
        EXPECT_EQ(ListTexts_Faults(*f.list), QStringList());
        // Compared as two truth values, so a list that scrolls without need fails just as one that
        // should scroll and does not.
        EXPECT_EQ(f.total() > f.viewport(), c.shown == Scrolled);
        EXPECT_EQ(f.wholeInSight("Name"), c.shown == Whole);
        // The shown text is compared with the stored one. Columns count from 1 but cells from 0,
        // hence the - 1.
        for (const char *value : {"Size", "Folder Date"})
            for (int row = 0; row < f.list->count(); ++row)
                EXPECT_EQ(f.shown(row, value),
                          f.list->item(row)->cell(f.list->columnFind(QString::fromLatin1(value)) - 1))
                    << value;
        if (c.shown != Whole) {
            EXPECT_TRUE(f.shown(0, "Name").endsWith(Dots));
        }
        // "Order" is kept at width 0, and no resize may bring it into sight.
        EXPECT_EQ(f.width("Order"), 0);
        // With room to spare the name returns to exactly its autosized width; the extra pixels are
        // not added to it.
        if (c.listWidth > all) {
            EXPECT_EQ(f.width("Name"), natural);
        }
    }
}

// A list with check boxes and rows enough for a vertical scroll bar, as the
// entry list of an archive: at the width it says it needs it shows every
// value whole and sixteen characters of each name beside its check box,
// without scrolling sideways; narrower, it scrolls rather than cut a value.
TEST_F(ColumnFitTest, AtItsNeededWidthAListWithCheckBoxesAndAScrollBarShowsItsValuesAndNamesWithoutScrolling)
{
    // Built by hand instead of through FittedList, because the check boxes must be on before the
    // autosize that measures the columns.
    QWidget host;
    auto *list = new ListView(&host);
    CListViewSupport model;
    model.lvwHost_Set(list);
    model.colColumnHeadings_GivingWay = {QStringLiteral("Name")};
    const QStringList columns = {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Date"),
                                 QStringLiteral("Order")};
    model.colColumnHeadings_Current_Set(columns);
    ListView_Columns_Build(list, columns, columns.first());
    list->setCheckboxes(true);
    // Forty rows in a list 160 pixels high force the vertical scroll bar, which takes its width
    // from the columns.
    for (int row = 0; row < 40; ++row) {
        ListItem *item = list->addItem(QStringLiteral("C182\\texture\\c182_fuselage_t%1.bmp").arg(row));
        item->setSubItem(1, QStringLiteral("1,023 bytes"));
        item->setSubItem(2, Date);
        item->setSubItem(3, QString::number(row + 1));
    }
    list->setGeometry(0, 0, 600, 160);
    host.resize(600, 160);
    host.show();
    model.Columns_Autosize(QStringLiteral("Name"));
    const int needed = list->neededWidth();
    QTreeView *view = list->reportView();
    // The second width is 20 pixels short, which must be enough to bring up the horizontal scroll
    // bar: the needed width is a true minimum, not a generous guess.
    for (const int width : {needed, needed - 20}) {
        SCOPED_TRACE(width);
        list->setGeometry(0, 0, width, 160);
        // The scroll bars follow the columns a round of events later.
        QApplication::processEvents();
        QApplication::processEvents();
        // Without the vertical bar the widths below would not test the room it takes.
        ASSERT_TRUE(view->verticalScrollBar()->isVisible());
        EXPECT_EQ(ListTexts_Faults(*list), QStringList());
        EXPECT_EQ(view->horizontalScrollBar()->isVisible(), width < needed);
        // The name is cut at the needed width too, since that width allows it only sixteen
        // characters and not its whole text.
        EXPECT_TRUE(list->cellShownText(0, 1).endsWith(Dots));
        EXPECT_EQ(list->cellShownText(0, 2), QStringLiteral("1,023 bytes"));
    }
}

TEST_F(ColumnFitTest, WithoutNameColumnsNamedTheItemColumnGivesWay)
{
    // With no heading named as giving way, the item column takes that part.
    FittedList f = aircraftList({});
    const int all = f.total();
    f.resize(all - 40);
    // 40 missing pixels come out of the margins alone, so all three texts stay whole.
    EXPECT_LE(f.total(), f.viewport());
    for (const char *heading : {"Name", "Size", "Folder Date"})
        EXPECT_TRUE(f.wholeInSight(heading)) << heading;
    // Narrower: the name gives way, the size and date stay whole.
    f.resize(all - 150);
    // 150 missing pixels are more than the 84 the three margins can give, so some 66 have to come
    // out of the name's text.
    EXPECT_EQ(ListTexts_Faults(*f.list), QStringList());
    EXPECT_FALSE(f.wholeInSight("Name"));
    EXPECT_TRUE(f.wholeInSight("Folder Date"));
    EXPECT_TRUE(f.wholeInSight("Size"));
}

TEST_F(ColumnFitTest, AColumnSizedByHandIsLeftAsItIsUntilTheNextAutosize)
{
    FittedList f = aircraftList({QStringLiteral("Name")});
    f.list->setColumnWidth(1, 90); // the user drags the name's edge
    f.resize(400);
    // 400 pixels would call for a new fit, yet the width set by hand stays. Only the autosize
    // below takes the column back into the fitting.
    EXPECT_EQ(f.width("Name"), 90);
    f.model.Columns_Autosize(QStringLiteral("Name"));
    EXPECT_LE(f.total(), f.viewport());
    EXPECT_GT(f.width("Name"), 90);
    EXPECT_TRUE(f.wholeInSight("Folder Date"));
    EXPECT_EQ(ListTexts_Faults(*f.list), QStringList());
}

TEST_F(ColumnFitTest, APathColumnGivesWayToItsLastFoldersAndShowsTheWholePathAsItsTooltip)
{
    // The path ends in a backslash, so appending a folder gives a whole path again.
    const QString aircraft = QStringLiteral(
        "C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\SimObjects\\Airplanes\\DHC-2 Beaver\\");
    const QString storage = QStringLiteral("*** Storage Folder ***");
    FittedList f({QStringLiteral("Name"), QStringLiteral("Target Folder"), QStringLiteral("Date"),
                  QStringLiteral("Order")},
                 {QStringLiteral("Target Folder")}, {QStringLiteral("Target Folder")},
                 {{QStringLiteral("Beaver_t.bmp"), aircraft + QStringLiteral("Texture.1\\"), Date},
                  {QStringLiteral("Panel.cfg"), aircraft + QStringLiteral("Panel\\"), Date},
                  {QStringLiteral("readme.txt"), storage, Date}});
    // Column numbers count from 1, so 2 is "Target Folder".
    EXPECT_TRUE(f.list->isPathColumn(2));
    EXPECT_FALSE(f.list->isPathColumn(1));
    // Room for the whole name and date and for the short form of the path, but not for the whole
    // path, so only the path column has to shorten its text.
    f.resize(f.text(QStringLiteral("Beaver_t.bmp")) + f.text(Dots + QStringLiteral("\\Texture.1\\")) +
             f.text(Date) + 150);

    EXPECT_TRUE(f.wholeInSight("Name"));
    EXPECT_TRUE(f.wholeInSight("Date"));
    EXPECT_TRUE(Column_RightEdgeVisible(*f.list, QStringLiteral("Target Folder")));
    const QStringList expectedEnds = {QStringLiteral("\\Texture.1\\"), QStringLiteral("\\Panel\\")};
    for (int row = 0; row < 2; ++row) {
        const QString shown = f.list->cellShownText(row, 2);
        // The drive, "…" and the last folders, whole.
        const qsizetype dots = shown.indexOf(Dots);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("C:\\") + Dots + QLatin1Char('\\')))
            << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(expectedEnds.at(row))) << shown.toStdString();
        // What follows the ellipsis must be the path's real end: from "C:\…\Texture.1\" the part
        // "\Texture.1\" is compared. Sub-item 1 is the second column.
        EXPECT_TRUE(f.list->item(row)->subItem(1).endsWith(shown.mid(dots + 1)));
    }
    // A text that is no path is kept whole in the path column's short form.
    EXPECT_EQ(f.list->cellShownText(2, 2), storage);

    // The shortened cell offers its whole path; a whole cell offers nothing.
    const bool tooltips = ActiveTooltips;
    ActiveTooltips = true;
    QTreeView *view = f.list->reportView();
    // Sends the help event that a resting mouse would cause, to the viewport and at the middle of
    // the cell. Model columns count from 0, so 1 is the path column. An empty result means that no
    // tooltip is up.
    auto tipAt = [&](int row) {
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QHelpEvent help(QEvent::ToolTip, cell.center(), view->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(view->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The whole cell is asked first: the tooltip is shared by the application, and one still up
    // from the shortened cell would be read as this cell's answer.
    EXPECT_EQ(tipAt(2), QString());
    EXPECT_EQ(tipAt(0), aircraft + QStringLiteral("Texture.1\\"));
    // The switch is global, so the value found is put back for the tests that follow.
    ActiveTooltips = tooltips;
    QToolTip::hideText();
}

TEST_F(ColumnFitTest, ACutTextOffersItsWholeTextAsItsTooltip)
{
    FittedList f = aircraftList({QStringLiteral("Name")});
    f.resize(260);
    // The tooltip checks mean something only if one cell is cut and the other is whole at this
    // width, so both are required first.
    ASSERT_TRUE(f.shown(0, "Name").endsWith(Dots));
    ASSERT_EQ(f.shown(1, "Name"), QStringLiteral("Cub"));
    const bool tooltips = ActiveTooltips;
    ActiveTooltips = true;
    QTreeView *view = f.list->reportView();
    auto tipAt = [&](int row) {
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QHelpEvent help(QEvent::ToolTip, cell.center(), view->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(view->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The whole cell comes before the cut one here too, so that no earlier tooltip is mistaken for
    // its own.
    EXPECT_EQ(tipAt(1), QString());
    EXPECT_EQ(tipAt(0), LongName);
    ActiveTooltips = tooltips;
    QToolTip::hideText();
}

} // namespace tarvo_test_ColumnFit
