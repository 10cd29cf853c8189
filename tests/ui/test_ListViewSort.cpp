// Sorting a list by a column header: direction protocol, kinds by heading or
// by the model's data types, the header arrows, the "Sorting..." message of
// long lists, and re-applying a stored sort.
#include "ListTestSupport.h"

#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"

#include <QLocale>

namespace tarvo_test_ListViewSort {

namespace {

// Reads the first column from top to bottom, so comparing the result with a literal list checks
// the row order a sort left behind. Rows count from 0 here.
QStringList names(const ListView &list)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result.append(list.item(row)->text());
    return result;
}

// One entry for each column, in column order. Icons count from 1 while sub-items count from 0, so
// the "Size" cells set as sub-item 1 belong to the icon at index 2.
QStringList icons(const ListView &list)
{
    QStringList result;
    for (int index = 1; index <= list.columnCount(); ++index)
        result.append(list.columnIcon(index));
    return result;
}

// A list of three rows wired to its model and arrow images. The model is given the addresses of
// sibling members, so a fixture must stay where it was built; each test makes its own for a fresh
// sort state.
struct SortFixture
{
    ListView list;
    CListViewSupport model;
    ImageList arrows;
    QStatusBar bar;
    SortFixture()
    {
        // The cells hold US forms, such as "12/31/2004 11:59 PM" and "1.5 MB". Fixing the locale
        // keeps their reading independent of the machine's regional settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ImageList_SortArrows_Load(arrows);
        model.imglstColumnHeadings = &arrows;
        model.lvwHost_Set(&list);
        ListView_Columns_Build(&list, {"Name", "Size", "Date", "Order"}, QStringLiteral("Name"));
        struct Row {
            const char *name, *size, *date;
        };
        // Insertion order (beta, alpha, Gamma) differs from every order the tests expect after a
        // sort, so a sort that does nothing cannot pass. One date is empty to cover cells without
        // a value.
        const Row rows[] = {{"beta", "900 KB", "3/1/2005 10:00 AM"},
                            {"alpha", "1.5 MB", ""},
                            {"Gamma", "12 KB", "12/31/2004 11:59 PM"}};
        int key = 1;
        for (const Row &r : rows) {
            ListItem *item = list.addItem(QString::fromLatin1(r.name));
            item->setSubItem(1, QString::fromLatin1(r.size));
            item->setSubItem(2, QString::fromLatin1(r.date));
            item->setSubItem(3, QString::number(key++));
        }
    }
    void sort(const char *heading)
    {
        // The sort takes the heading by reference and can write to it, as the default-column test
        // shows, so it needs a named variable rather than a temporary.
        QString h = QString::fromLatin1(heading);
        ListView_Items_Sort(&list, model, h, &bar);
    }
};

class ListSortTest : public ListSettingsTest
{
};

} // namespace

TEST_F(ListSortTest, ClickingAColumnTwiceTurnsTheDirectionAndAnotherStartsAscending)
{
    SortFixture f;
    const QString up = SortArrow_Up(), down = SortArrow_Down(), blank = SortArrow_Transparent();

    // The first sort has no previous column to match, so it starts ascending. Sizes compare by
    // value across units: 900 KB stays below 1.5 MB although 900 is the larger number.
    f.sort("Size");
    EXPECT_EQ(names(f.list), QStringList({"Gamma", "beta", "alpha"})); // 12 KB, 900 KB, 1.5 MB
    EXPECT_FALSE(f.model.boolColumnHeadings_Sort_Descending);
    EXPECT_EQ(f.model.sColumnHeadings_Sort_Column, QStringLiteral("Size"));
    EXPECT_EQ(icons(f.list), QStringList({blank, up, blank, blank}));
    EXPECT_EQ(f.list.columnHeaderIcons(), &f.arrows);

    f.sort("Size");
    EXPECT_EQ(names(f.list), QStringList({"alpha", "beta", "Gamma"}));
    EXPECT_TRUE(f.model.boolColumnHeadings_Sort_Descending);
    EXPECT_EQ(icons(f.list), QStringList({blank, down, blank, blank}));

    // Size was left descending, so the ascending flag below shows that a new column does not
    // inherit the direction.
    f.sort("Name");
    // Case is ignored: by character codes "Gamma" would come before "alpha", since capitals
    // precede small letters.
    EXPECT_EQ(names(f.list), QStringList({"alpha", "beta", "Gamma"}));
    EXPECT_FALSE(f.model.boolColumnHeadings_Sort_Descending);
    EXPECT_TRUE(f.list.sorted()); // texts: the control keeps itself sorted
    f.sort("Name");
    EXPECT_EQ(names(f.list), QStringList({"Gamma", "beta", "alpha"}));

    // Dates: the empty cell first ascending, last descending.
    f.sort("Date");
    // As plain text these cells would fall in the same order ("", "12/31/2004", "3/1/2005"), so
    // this flag, not the row order, tells a date sort from a text sort.
    EXPECT_FALSE(f.list.sorted());
    EXPECT_EQ(names(f.list), QStringList({"alpha", "Gamma", "beta"}));
    f.sort("Date");
    EXPECT_EQ(names(f.list), QStringList({"beta", "Gamma", "alpha"}));
    EXPECT_EQ(icons(f.list), QStringList({blank, blank, down, blank}));
    EXPECT_EQ(f.list.busyCount(), 0);
}

TEST_F(ListSortTest, AHeadingThatNamesNoColumnChangesNothing)
{
    SortFixture f;
    f.sort("Date");
    const QStringList before = names(f.list);
    const QStringList arrowsBefore = icons(f.list);
    f.sort("Colour");
    f.sort("date"); // headings compare exactly
    EXPECT_EQ(names(f.list), before);
    EXPECT_EQ(icons(f.list), arrowsBefore);
    EXPECT_EQ(f.model.sColumnHeadings_Sort_Column, QStringLiteral("Date"));
    // Had "date" matched the current column "Date", it would have counted as a second click and
    // turned the direction.
    EXPECT_FALSE(f.model.boolColumnHeadings_Sort_Descending);

    // Asked directly, the arrow routine reports the unknown heading through the global
    // LastResultFlag, and it must not blank the arrow already shown.
    ListView_SortArrows_Set(&f.list, QStringLiteral("Colour"), true, &f.arrows);
    EXPECT_FALSE(LastResultFlag);
    EXPECT_EQ(icons(f.list), arrowsBefore);
}

TEST_F(ListSortTest, TheModelsDataTypesDecideTheKind)
{
    SortFixture f;
    EXPECT_EQ(ListView_Column_SortKind(f.model, QStringLiteral("Date Added")), ListSort_Date);
    EXPECT_EQ(ListView_Column_SortKind(f.model, QStringLiteral("Reference #")), ListSort_Number);
    EXPECT_EQ(ListView_Column_SortKind(f.model, QStringLiteral("Title")), ListSort_Text);

    // The value comes first, then the heading as key. The lookup below finds it as "size", so this
    // match ignores case, unlike the heading passed to a sort.
    f.model.colColumnHeadings_DataTypes.add(QStringLiteral("1"), QStringLiteral("Size"));
    EXPECT_EQ(ListView_Column_SortKind(f.model, QStringLiteral("size")), ListSort_Text);
    // A heading without an entry keeps its built-in kind.
    EXPECT_EQ(ListView_Column_SortKind(f.model, QStringLiteral("Date")), ListSort_Date);
    f.sort("Size");
    EXPECT_EQ(names(f.list), QStringList({"alpha", "Gamma", "beta"})); // "1.5 MB" < "12 KB" < "900 KB"
    EXPECT_TRUE(f.list.sorted());
}

TEST_F(ListSortTest, LongListsShowSortingMeanwhile)
{
    struct Case {
        const char *heading;
        int rows;
        bool message;
    };
    // The limit is exclusive: 3001 date rows bring the message, 3000 do not. A text column of 3001
    // rows shows none either.
    const Case cases[] = {{"Date", 3001, true}, {"Date", 3000, false}, {"Name", 3001, false}};
    for (const Case &c : cases) {
        SortFixture f;
        // Counting starts at the fixture's three rows, so the total is exactly c.rows: 2998 are
        // added to reach 3001.
        for (int i = f.list.count(); i < c.rows; ++i)
            f.list.addItem(QStringLiteral("row %1").arg(i))->setSubItem(2, QStringLiteral("1/1/2001"));
        // Created after the rows are filled in, so that it records only what the sort writes to
        // the bar.
        StatusTexts status(&f.bar);
        f.sort(c.heading);
        if (c.message) {
            // The empty text at the end matters: the message must be cleared once the sort is
            // done.
            EXPECT_EQ(status.texts, QStringList({"Sorting...", ""}));
        } else {
            EXPECT_TRUE(status.texts.isEmpty()) << c.heading << c.rows;
        }
    }
}

TEST_F(ListSortTest, TheDefaultColumnAndDirectionApplyWhenNoColumnIsAsked)
{
    SortFixture f;
    f.model.sColumnHeadings_Default_Sort_Column = QStringLiteral("Size");
    f.model.boolColumnHeadings_Default_Sort_Descending = true;
    // Left empty to ask for the default; the sort fills in the heading it used.
    QString heading;
    ListView_Items_Sort(&f.list, f.model, heading, &f.bar);
    EXPECT_EQ(heading, QStringLiteral("Size"));
    EXPECT_TRUE(f.model.boolColumnHeadings_Sort_Descending);
    EXPECT_EQ(names(f.list), QStringList({"alpha", "beta", "Gamma"}));
}

TEST_F(ListSortTest, RestoringAStoredSortKeepsItsDirectionEvenForAColumnNotShown)
{
    SortFixture f;
    f.model.sColumnHeadings_Sort_Column = QStringLiteral("Size");
    f.model.boolColumnHeadings_Sort_Descending = true;
    // An ordinary sort by the column already stored would count as a second click and turn
    // descending into ascending. Restoring has to end with the stored direction.
    ListView_Items_Sort_Restore(&f.list, f.model, &f.bar);
    EXPECT_EQ(names(f.list), QStringList({"alpha", "beta", "Gamma"}));
    EXPECT_TRUE(f.model.boolColumnHeadings_Sort_Descending);
    ListView_Items_Sort_Restore(&f.list, f.model, &f.bar); // a reload ends the same way
    EXPECT_TRUE(f.model.boolColumnHeadings_Sort_Descending);

    // "Type" is stored but no longer shown: the direction must not flip at
    // every load and be saved flipped.
    f.model.sColumnHeadings_Sort_Column = QStringLiteral("Type");
    // Checked after every load, because a flip on each one would look right again after an even
    // number of them.
    for (int load = 0; load < 3; ++load) {
        ListView_Items_Sort_Restore(&f.list, f.model, &f.bar);
        EXPECT_TRUE(f.model.boolColumnHeadings_Sort_Descending);
    }
    f.model.Settings_Save(QStringLiteral("W"), QString(), QStringLiteral("lvwGeneric"));
    EXPECT_EQ(stored(QStringLiteral("W"), QStringLiteral("Sort Descending")), QStringLiteral("True"));
}

TEST_F(ListSortTest, TheArrowImagesAreEightPixelSquaresUnderTheirKeys)
{
    ImageList images;
    ImageList_SortArrows_Load(images);
    // Stops the test here on a wrong count, since the keys below are read by position, from 1 to
    // 3.
    ASSERT_EQ(images.count(), 3);
    EXPECT_EQ(images.key(1), QStringLiteral("TRANSPARENTSQUARE_8X8"));
    EXPECT_EQ(images.key(2), QStringLiteral("ARROW_UP_8x8"));
    EXPECT_EQ(images.key(3), QStringLiteral("ARROW_DOWN_8X8"));
    // The lower-case spelling still finds "ARROW_UP_8x8": picture keys ignore case.
    EXPECT_EQ(images.picture(QStringLiteral("arrow_up_8x8")).size(), QSize(8, 8));
    // The blank square is wholly clear; an arrow is not.
    const QImage blank = images.picture(SortArrow_Transparent()).toImage();
    const QImage upArrow = images.picture(SortArrow_Up()).toImage();
    // Counts the pixels of each 8 by 8 image, 64 in all, that have any opacity; a comparison adds
    // 1 when true.
    int blankOpaque = 0, arrowOpaque = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            blankOpaque += qAlpha(blank.pixel(x, y)) > 0;
            arrowOpaque += qAlpha(upArrow.pixel(x, y)) > 0;
        }
    EXPECT_EQ(blankOpaque, 0);
    EXPECT_GT(arrowOpaque, 10);
    EXPECT_ANY_THROW(ImageList_SortArrows_Load(images)); // keys already there
}

} // namespace tarvo_test_ListViewSort
