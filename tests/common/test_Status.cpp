#include "common/modStatus.h"
#include "support/RecordingStatusService.h"

#include <gtest/gtest.h>

namespace tarvo_test_Status {

namespace {

struct Range
{
    qint64 minimum, maximum;
};

void expectRange(const ProgressRun &run, qint64 minimum, qint64 maximum, qint64 value)
{
    EXPECT_EQ(run.minimum(), minimum);
    EXPECT_EQ(run.maximum(), maximum);
    EXPECT_EQ(run.value(), value);
}

} // namespace

TEST(ProgressRun, StartRanges)
{
    struct Case
    {
        Range before; // the bar's range when the run starts
        Range asked;
        Range got;
    } cases[] = {
        {{0, 100}, {-5, 10}, {0, 10}},     // a negative minimum counts from 0
        {{0, 100}, {0, 0}, {0, 1}},        // an empty range still has one step
        {{0, 100}, {7, 3}, {7, 8}},        // a maximum below the minimum
        {{0, 100}, {200, 300}, {200, 300}}, // above the bar's range: starts at its minimum
        {{0, 100}, {100, 100}, {100, 101}},
        {{50, 60}, {0, 20}, {0, 20}},       // below the bar's range
    };
    for (const Case &c : cases) {
        ProgressRun run;
        ASSERT_TRUE(run.setBarMaximum(c.before.maximum));
        ASSERT_TRUE(run.setBarMinimum(c.before.minimum));
        ASSERT_TRUE(run.start(c.asked.minimum, c.asked.maximum, QString()));
        SCOPED_TRACE(testing::Message() << c.asked.minimum << ".." << c.asked.maximum);
        expectRange(run, c.got.minimum, c.got.maximum, c.got.minimum);
    }
}

TEST(ProgressRun, BarPropertiesKeepTheRangeOrdered)
{
    ProgressRun run;
    expectRange(run, 0, 100, 0);
    EXPECT_FALSE(run.setBarMaximum(0));   // not above the minimum
    EXPECT_FALSE(run.setBarMinimum(100)); // not below the maximum
    run.setBarValue(150);
    EXPECT_EQ(run.value(), 100);
    run.setBarValue(-5);
    EXPECT_EQ(run.value(), 0);
    run.setBarValue(80);
    EXPECT_TRUE(run.setBarMaximum(50));   // the value follows into the range
    EXPECT_EQ(run.value(), 50);
}

TEST(ProgressRun, OwnerRules)
{
    ProgressRun run;
    ASSERT_TRUE(run.start(0, 10, "Remove"));
    EXPECT_EQ(run.owner(), "Remove");

    // Unkeyed calls made while a keyed run owns the bar change nothing.
    EXPECT_FALSE(run.start(0, 3, ""));
    EXPECT_FALSE(run.setValue(4, ""));
    EXPECT_FALSE(run.stop(""));
    expectRange(run, 0, 10, 0);

    // The owner's key in any case sets values within the range only.
    EXPECT_TRUE(run.setValue(4, "REMOVE"));
    EXPECT_FALSE(run.setValue(11, "Remove")); // ignored, not clamped
    EXPECT_EQ(run.value(), 4);
    EXPECT_TRUE(run.setValue(10, "remove"));
    EXPECT_FALSE(run.setValue(5, "Copy"));
    EXPECT_EQ(run.value(), 10);

    // Another key takes the bar over.
    ASSERT_TRUE(run.start(0, 300, "Copy"));
    EXPECT_EQ(run.owner(), "Copy");
    EXPECT_FALSE(run.stop("Remove"));

    // Stop frees the bar and puts it back to its minimum; the maximum stays.
    EXPECT_TRUE(run.stop("cOPY"));
    EXPECT_TRUE(run.owner().isEmpty());
    expectRange(run, 0, 300, 0);
}

TEST(ProgressRun, UnkeyedRunsShareAFreeBar)
{
    ProgressRun run;
    ASSERT_TRUE(run.start(1, 40, ""));
    EXPECT_TRUE(run.setValue(20, ""));
    ASSERT_TRUE(run.start(1, 5, "")); // a nested walk starts its own run
    expectRange(run, 1, 5, 1);
    EXPECT_TRUE(run.stop(""));
    expectRange(run, 0, 5, 0);
}

TEST(Status, CallsReachTheInstalledService)
{
    ProgressBarEx_Start(0, 5, ""); // no service: nothing happens
    ControlStatusBar_PanelText_Set("lost");

    RecordingStatusService status;
    ProgressBarEx_Start(-5, 10, "copy", "Copying");
    ProgressBarEx_Start(0, 3, "");    // refused: "copy" owns the bar
    ProgressBarEx_Value_Set(4, "copy");
    ProgressBarEx_Value_Set(4, "");
    ProgressBarEx_Stop("copy", true, true);
    EXPECT_EQ(status.starts, 1);
    EXPECT_EQ(status.stops, 1);
    EXPECT_EQ(status.values, QList<qint64>{4});
    EXPECT_EQ(status.progressText, "");

    // The bar-taking forms with no bar go to the main window's bar as well.
    ProgressBarEx_Start(nullptr, 0, 2, "", "");
    ProgressBarEx_Value_Set(nullptr, 2, "");
    ProgressBarEx_Stop(nullptr, true, "", false);
    EXPECT_EQ(status.starts, 2);
    EXPECT_EQ(status.values, (QList<qint64>{4, 2}));
    EXPECT_EQ(status.stops, 2);

    ControlStatusBar_PanelText_Set("Reading scenery.cfg");
    ControlStatusBar_PanelText_Set("");
    EXPECT_EQ(status.primaryTexts, (QStringList{"Reading scenery.cfg", ""}));
}

} // namespace tarvo_test_Status
