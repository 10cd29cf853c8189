// Window > Cascade and Window > Tile: where the main window's children go.
#include "common/modTwips.h"
#include "ui/modMdiArrange.h"

#include <gtest/gtest.h>

#include <QList>
#include <QRect>
#include <QSize>

namespace tarvo_test_MdiArrange {

namespace {

// The least size of the aircraft, add-on list and repair windows.
const QSize ListWindowLeast = Pixels_FromTwips(QSize(11415, 6885));

std::string text(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).toStdString();
}

void expectInsideAndAtLeast(const QList<QRect> &rects, const QSize &area, const QList<QSize> &least)
{
    ASSERT_EQ(rects.size(), least.size());
    for (qsizetype i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(text(rects.at(i)));
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(rects.at(i))) << "window " << i;
        EXPECT_GE(rects.at(i).width(), least.at(i).width()) << "window " << i;
        EXPECT_GE(rects.at(i).height(), least.at(i).height()) << "window " << i;
    }
}

} // namespace

TEST(MdiArrangeTest, TileLaysTheWindowsSideBySideInsideTheArea)
{
    const QList<QSize> three(3, ListWindowLeast);
    struct Case
    {
        const char *what;
        QSize area;
        QList<QSize> least;
        QList<int> lefts, widths;
    };
    const QList<Case> cases = {
        {"room for three at their least: even shares", {2400, 600}, three, {0, 800, 1600}, {800, 800, 800}},
        {"an odd width: the first windows take the pixels over", {2401, 600}, three, {0, 801, 1601}, {801, 800, 800}},
        {"too narrow for three: they overlap evenly, the last at the right edge",
         {1000, 600},
         three,
         {0, 120, 239},
         {761, 761, 761}},
        {"one needs more than its share: the others share the rest",
         {1500, 600},
         {QSize(300, 200), ListWindowLeast, QSize(100, 100)},
         {0, 370, 1131},
         {370, 761, 369}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QList<QRect> rects = MdiArrange_Tile(c.area, c.least);
        expectInsideAndAtLeast(rects, c.area, c.least);
        for (qsizetype i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects.at(i).left(), c.lefts.at(i)) << "window " << i;
            EXPECT_EQ(rects.at(i).width(), c.widths.at(i)) << "window " << i;
            EXPECT_EQ(rects.at(i).top(), 0);
            EXPECT_EQ(rects.at(i).height(), c.area.height());
        }
    }
    // A window taller than the area keeps its least height; nothing to tile
    // gives nothing.
    EXPECT_EQ(MdiArrange_Tile({2400, 300}, three).at(0).height(), ListWindowLeast.height());
    EXPECT_TRUE(MdiArrange_Tile({800, 600}, {}).isEmpty());
}

TEST(MdiArrangeTest, CascadeKeepsTheWindowsInsideTheAreaEachOnASpotOfItsOwn)
{
    const QList<QSize> three(3, ListWindowLeast);
    const int step = 26;
    // Room for the steps: each window keeps its size, one step further.
    {
        const QSize area(1200, 700);
        const QList<QSize> sizes = {QSize(900, 500), ListWindowLeast, QSize(800, 600)};
        const QList<QRect> rects = MdiArrange_Cascade(area, sizes, three, step);
        expectInsideAndAtLeast(rects, area, three);
        EXPECT_EQ(rects.at(0), QRect(0, 0, 900, 500));
        EXPECT_EQ(rects.at(1), QRect(QPoint(step, step), ListWindowLeast));
        EXPECT_EQ(rects.at(2), QRect(2 * step, 2 * step, 800, 600));
    }
    // Windows larger than the room from their step are made smaller, down to
    // their least size.
    {
        const QSize area(1000, 560);
        const QList<QSize> sizes(3, QSize(1400, 900));
        const QList<QRect> rects = MdiArrange_Cascade(area, sizes, three, step);
        expectInsideAndAtLeast(rects, area, three);
        EXPECT_EQ(rects.at(0), QRect(0, 0, 1000, 560));
        EXPECT_EQ(rects.at(1), QRect(step, step, 1000 - step, 560 - step));
        EXPECT_EQ(rects.at(2), QRect(2 * step, 2 * step, 1000 - 2 * step, 560 - 2 * step));
    }
    // Less room than whole steps at the least sizes: the steps get smaller,
    // across and down apart, so that no two windows share a spot.
    struct Case
    {
        const char *what;
        QSize area;
        int windows;
        QList<QPoint> spots;
    };
    const QSize least = ListWindowLeast;
    const QList<Case> cases = {
        {"room for short steps down, whole ones across",
         {1000, least.height() + 36},
         4,
         {{0, 0}, {step, 12}, {2 * step, 24}, {3 * step, 36}}},
        {"no room down at all: the steps go across only",
         {least.width() + 60, least.height()},
         3,
         {{0, 0}, {step, 0}, {2 * step, 0}}},
        {"taller than the area: at its top, steps across",
         {least.width() + 30, least.height() - 50},
         3,
         {{0, 0}, {15, 0}, {30, 0}}},
        {"not even a third of a step for each: by thirds, starting again at the edge",
         {least.width() + 10, least.height() + 10},
         3,
         {{0, 0}, {9, 9}, {0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QList<QSize> leasts(c.windows, least);
        const QList<QRect> rects = MdiArrange_Cascade(c.area, QList<QSize>(c.windows, QSize(1400, 900)), leasts, step);
        ASSERT_EQ(rects.size(), c.windows);
        for (qsizetype i = 0; i < rects.size(); ++i) {
            SCOPED_TRACE(text(rects.at(i)));
            EXPECT_EQ(rects.at(i).topLeft(), c.spots.at(i)) << "window " << i;
            EXPECT_GE(rects.at(i).width(), least.width());
            EXPECT_GE(rects.at(i).height(), least.height());
            if (least.height() <= c.area.height()) {
                EXPECT_TRUE(QRect(QPoint(0, 0), c.area).contains(rects.at(i))) << "window " << i;
            }
        }
    }
    // Only a window larger than the whole area reaches past it, from the top left.
    const QList<QRect> big = MdiArrange_Cascade({600, 400}, {QSize(500, 300)}, {ListWindowLeast}, step);
    EXPECT_EQ(big.at(0), QRect(QPoint(0, 0), ListWindowLeast));
}

} // namespace tarvo_test_MdiArrange
