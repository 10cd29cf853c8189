// The status-bar progress bar: block layout, lit blocks, the panel it draws
// in, and the progress runs on a window's own bar.
#include "StatusBarWindow.h"

#include "common/TarvoError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace tarvo_test_ProgressBarEx {

namespace {

// A bar without a host, on a surface of the given inner size, laid out as it is.
struct LooseBar
{
    LooseBar(int width, int height)
    {
        box.resize(width, height);
        bar.Client(&box);
        box.resize(width, height); // Client fits nothing without a host
        bar.Resize();
    }
    // The colour in the middle of block n (from 0).
    QColor blockColour(int n) const
    {
        const int x = 2 + n * (bar.BlockWidth() + 3) + bar.BlockWidth() / 2;
        return box.image().pixelColor(x, 2 + bar.BlockHeight() / 2);
    }
    PictureBox box;
    CProgressBarEx bar;
};

} // namespace

TEST(ProgressBarEx, NewBarDefaultsAndPropertyRules)
{
    CProgressBarEx bar;
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.LitCount(), 0);
    EXPECT_TRUE(bar.sDominatedBy().isEmpty());
    bar.Max(0);   // not above Min
    bar.Min(100); // not below Max
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    bar.Value(150);
    EXPECT_EQ(bar.Value(), 100);
    bar.Value(-5);
    EXPECT_EQ(bar.Value(), 0);
}

TEST(ProgressBarEx, ClientAndHostMustBeOfTheirKinds)
{
    CProgressBarEx bar;
    QLabel label;
    try {
        bar.Client(&label);
        FAIL() << "a label was taken as the drawing surface";
    } catch (const TarvoError &e) {
        EXPECT_EQ(e.number(), 13);
        EXPECT_EQ(e.message(), "Client property must be of type PictureBox.");
    }
    try {
        bar.Host(&label);
        FAIL() << "a label was taken as the status bar";
    } catch (const TarvoError &e) {
        EXPECT_EQ(e.number(), 13);
        EXPECT_EQ(e.message(), "Host property must be of type StatusBar.");
    }
    EXPECT_EQ(bar.Client(), nullptr);
    EXPECT_EQ(bar.Host(), nullptr);
}

TEST(ProgressBarEx, BlockLayoutFitsTheSurface)
{
    // 17 pixels high: blocks 13 high and 9 wide; 100 wide gives 9 blocks
    // laid out, of which ResizeEx drops the one that does not fit.
    LooseBar loose(100, 17);
    EXPECT_EQ(loose.bar.BlockHeight(), 13);
    EXPECT_EQ(loose.bar.BlockWidth(), 9);
    EXPECT_EQ(loose.bar.BlockCount(), 9);
    loose.bar.ResizeEx();
    EXPECT_EQ(loose.bar.BlockCount(), 8);
    EXPECT_EQ(loose.box.width(), 99);

    // The surface keeps its border allowance when it is narrowed.
    PictureBox framed;
    framed.setBorderStyle(1);
    CProgressBarEx bar;
    bar.Client(&framed);
    framed.resize(104, 21); // inner 100 x 17
    bar.ResizeEx();
    EXPECT_EQ(bar.BlockCount(), 8);
    EXPECT_EQ(framed.width(), 103);
    EXPECT_EQ(framed.innerWidth(), 99);
}

TEST(ProgressBarEx, LitBlocksRoundHalvesToEven)
{
    LooseBar loose(240, 17); // 21 blocks laid out, 20 after fitting
    loose.bar.ResizeEx();
    ASSERT_EQ(loose.bar.BlockCount(), 20);
    struct Case
    {
        qint64 max, value;
        int lit;
    } cases[] = {
        {100, 2, 0}, {100, 3, 1}, {100, 12, 2}, {100, 13, 3}, // 0.4, 0.6, 2.4, 2.6
        {8, 1, 2},                                            // 2.5 rounds to 2
        {8, 3, 8},                                            // 7.5 rounds to 8
        {100, 100, 20},
    };
    for (const Case &c : cases) {
        loose.bar.Max(c.max);
        loose.bar.Value(c.value);
        SCOPED_TRACE(testing::Message() << c.value << " of " << c.max);
        EXPECT_EQ(loose.bar.LitCount(), c.lit);
        if (c.lit > 0) {
            EXPECT_EQ(loose.blockColour(c.lit - 1), loose.bar.ForeColor());
        }
        if (c.lit < 20) {
            EXPECT_EQ(loose.blockColour(c.lit), loose.bar.BackColor());
        }
    }
}

TEST(ProgressBarEx, SurfaceTooLowForABlockDrawsNothing)
{
    for (int height : {0, 1, 4}) {
        SCOPED_TRACE(height);
        LooseBar loose(100, height);
        EXPECT_EQ(loose.bar.BlockCount(), 0);
        loose.bar.ResizeEx();
        loose.bar.Value(50);
        EXPECT_EQ(loose.bar.LitCount(), 0);
        EXPECT_EQ(loose.box.width(), 100);
    }
    // The lowest surface that holds a block: 5 pixels, a block 1 high.
    LooseBar loose(100, 5);
    EXPECT_EQ(loose.bar.BlockHeight(), 1);
    EXPECT_GT(loose.bar.BlockCount(), 0);
}

TEST(ProgressBarEx, EachDrawingLooksLikeAWholeNewDrawing)
{
    // After every step each block equals the block of a bar drawn afresh at
    // the same value in the same colours, whichever blocks a step touched.
    enum Kind { SetValue, SetFore, SetBack, Clear, Fit };
    struct Step
    {
        Kind kind;
        qint64 value;
        QColor colour;
    };
    const QColor red(200, 0, 0), blue(0, 0, 200);
    const QList<QList<Step>> runs = {
        {{SetValue, 10, {}}, {SetValue, 30, {}}, {SetValue, 100, {}}},
        {{SetValue, 80, {}}, {SetValue, 20, {}}, {SetValue, 0, {}}, {SetValue, 55, {}}},
        {{SetValue, 40, {}}, {SetFore, 0, red}, {SetValue, 45, {}}, {SetValue, 90, {}}},
        {{SetValue, 60, {}}, {SetBack, 0, blue}, {SetValue, 50, {}}},
        {{SetValue, 50, {}}, {Clear, 0, {}}, {SetValue, 70, {}}, {SetValue, 65, {}}},
        {{SetValue, 50, {}}, {Fit, 0, {}}, {SetValue, 75, {}}, {SetValue, 5, {}}},
    };
    for (qsizetype r = 0; r < runs.size(); ++r) {
        SCOPED_TRACE(testing::Message() << "run " << r);
        LooseBar loose(240, 17);
        QColor fore = loose.bar.ForeColor(), back = loose.bar.BackColor();
        bool fitted = false;
        for (const Step &step : runs.at(r)) {
            switch (step.kind) {
            case SetValue: loose.bar.Value(step.value); break;
            case SetFore: loose.bar.ForeColor(fore = step.colour); break;
            case SetBack: loose.bar.BackColor(back = step.colour); break;
            case Clear: loose.bar.Refresh(true); break;
            case Fit:
                loose.bar.ResizeEx();
                fitted = true;
                break;
            }
            // A colour alone redraws nothing until the lit count changes.
            if (step.kind == SetFore || step.kind == SetBack)
                continue;
            LooseBar fresh(240, 17);
            if (fitted)
                fresh.bar.ResizeEx();
            fresh.bar.ForeColor(fore);
            fresh.bar.BackColor(back);
            fresh.bar.Refresh(true);
            fresh.bar.Value(loose.bar.Value());
            SCOPED_TRACE(testing::Message() << "value " << loose.bar.Value());
            ASSERT_EQ(loose.bar.LitCount(), fresh.bar.LitCount());
            ASSERT_EQ(loose.bar.BlockCount(), fresh.bar.BlockCount());
            // Every block whole (the gaps keep the colour of the last clearing).
            for (int n = 0; n < loose.bar.BlockCount(); ++n) {
                const QRect block(2 + n * (loose.bar.BlockWidth() + 3), 2, loose.bar.BlockWidth() + 1,
                                  loose.bar.BlockHeight());
                EXPECT_TRUE(loose.box.image().copy(block) == fresh.box.image().copy(block)) << "block " << n;
            }
        }
    }
}

TEST(ProgressBarEx, ADrawingShowsAtOnceWithTheOtherPanelsNewTexts)
{
    // Counts the paints of each panel.
    struct Paints : QObject
    {
        QHash<QObject *, int> count;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++count[watched];
            return false;
        }
    };
    // What a drawing "soon after" one shown at once does can only be judged
    // when the test itself got there within the bar's 40 ms; on a loaded
    // machine the sequence is tried again.
    const qint64 soonMs = 40;
    for (int attempt = 0; attempt < 5; ++attempt) {
        Paints paints;
        StatusBarWindow w;
        w.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
        CStatusBarPanel *primary = w.panel("Primary");
        CStatusBarPanel *secondary = w.panel("Secondary");
        ProgressBarEx_Start(w.progress.get(), 0, 100, "", "");
        QCoreApplication::processEvents();
        primary->installEventFilter(&paints);
        secondary->installEventFilter(&paints);

        // Without going back to the event loop, as a long run does.
        QThread::msleep(50);
        primary->setText("Removing texture_1.bmp");
        QElapsedTimer sinceShown; // started before the bar's own clock
        sinceShown.start();
        w.progress->Value(50);
        EXPECT_EQ(paints.count.value(secondary), 1);
        EXPECT_EQ(paints.count.value(primary), 1);

        // A drawing soon after the last one shown waits for the event loop...
        w.progress->Value(70);
        if (sinceShown.elapsed() >= soonMs)
            continue;
        EXPECT_EQ(paints.count.value(secondary), 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.count.value(secondary), 2);
        // ...or for the next one shown at once, which shows the latest blocks.
        w.progress->Value(80);
        if (sinceShown.elapsed() >= soonMs)
            continue;
        QThread::msleep(50);
        // Nothing else waits: only the bar's panel is painted.
        w.progress->Value(90);
        EXPECT_EQ(paints.count.value(secondary), 3);
        EXPECT_EQ(paints.count.value(primary), 1);
        EXPECT_TRUE(secondary->picture().toImage() == w.picture->image());

        // A bar showing its simple text hides its panels: the bar is painted.
        StatusBar_Style_Set(w.bar, 1);
        StatusBar_SimpleText_Set(w.bar, "Working...");
        QCoreApplication::processEvents();
        w.bar->installEventFilter(&paints);
        QThread::msleep(50);
        w.progress->Value(20);
        EXPECT_EQ(paints.count.value(w.bar), 1);
        EXPECT_EQ(paints.count.value(secondary), 3);
        return;
    }
    GTEST_SKIP() << "the machine never let the test reach a drawing within 40 ms of the last one shown";
}

TEST(ProgressBarEx, AWindowTooNarrowForTheBarsPanelStillShowsTheOtherPanelsNewTexts)
{
    struct Paints : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++count;
            return false;
        }
    } paints;
    StatusBarWindow w;
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    ProgressBarEx_Start(w.progress.get(), 0, 100, "", "");
    // Made narrower during the run: the bar's panel begins past the end of
    // the status bar and is hidden.
    w.window.resize(200, 200);
    w.bar->setGeometry(0, 174, 200, 26);
    QCoreApplication::processEvents();
    CStatusBarPanel *primary = w.panel("Primary");
    ASSERT_TRUE(primary->isVisible());
    ASSERT_FALSE(w.panel("Secondary")->isVisible());
    primary->installEventFilter(&paints);

    // Without going back to the event loop, as a long run does.
    QThread::msleep(50);
    primary->setText("Removing texture_1.bmp");
    w.progress->Value(50);
    EXPECT_EQ(paints.count, 1);
}

TEST(ProgressBarEx, DrawsIntoItsPanelOnlyWhenTheLitCountChanges)
{
    StatusBarWindow w;
    CStatusBarPanel *secondary = w.panel("Secondary");
    ASSERT_NE(secondary, nullptr);
    EXPECT_EQ(w.progress->PanelKey(), "Secondary");
    EXPECT_TRUE(secondary->picture().isNull()); // until a run starts
    // A run fits the surface to the panel less 4 pixels and draws into it.
    ProgressBarEx_Start(w.progress.get(), 0, 100, "", "");
    EXPECT_EQ(w.picture->height(), 22);
    EXPECT_TRUE(w.picture->isHidden());
    EXPECT_FALSE(secondary->picture().isNull());

    secondary->setPicture(QPixmap());
    secondary->setText("Drive totals");
    w.progress->Value(1); // still no block lit
    EXPECT_TRUE(secondary->picture().isNull());
    EXPECT_EQ(secondary->text(), "Drive totals");
    w.progress->Value(50);
    EXPECT_FALSE(secondary->picture().isNull());
    EXPECT_EQ(secondary->picture().size(), w.picture->image().size());
    EXPECT_EQ(secondary->text(), ""); // a drawing without run text clears the panel's text

    w.progress->sProgressBarText = "Installing";
    w.progress->Value(100);
    EXPECT_EQ(w.panel("Secondary")->text(), "Click here to abort." + QString(50, ' '));
    EXPECT_EQ(w.panel("Secondary")->alignment(), 1);
}

TEST(ProgressBarEx, RunsOnAWindowsOwnBar)
{
    StatusBarWindow w(600);
    CProgressBarEx *bar = w.progress.get();
    StatusBar_PanelWidths_Fit(w.bar, true);
    w.panel("Primary")->setText("Ready");

    ProgressBarEx_Start(bar, -5, 10, "", "");
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 10);
    EXPECT_EQ(bar->Value(), 0);
    // Both panels share the window's width while the run shows.
    EXPECT_EQ(w.panel("Primary")->panelWidth(), 4500);
    EXPECT_EQ(w.panel("Secondary")->panelWidth(), 4500);
    EXPECT_EQ(w.picture->height(), 22);

    ProgressBarEx_Value_Set(bar, 11, ""); // above Max: ignored
    EXPECT_EQ(bar->Value(), 0);
    ProgressBarEx_Value_Set(bar, 10, "");
    EXPECT_EQ(bar->LitCount(), bar->BlockCount());

    ProgressBarEx_Stop(bar, true, "", true);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(bar->LitCount(), 0);
    EXPECT_EQ(w.panel("Primary")->panelWidth(), 9000);
    EXPECT_EQ(w.panel("Primary")->text(), "");

    ProgressBarEx_Start(bar, 0, 0, "", "");
    EXPECT_EQ(bar->Max(), 1);
}

TEST(ProgressBarEx, KeyedRunIgnoresUnkeyedCalls)
{
    StatusBarWindow w;
    CProgressBarEx *bar = w.progress.get();
    ProgressBarEx_Start(bar, 0, 40, "Removal", "");
    ProgressBarEx_Value_Set(bar, 10, "removal");

    // An engine's unkeyed run meanwhile changes nothing.
    ProgressBarEx_Start(bar, 0, 5, "", "");
    ProgressBarEx_Value_Set(bar, 5, "");
    ProgressBarEx_Stop(bar, true, "", true);
    EXPECT_EQ(bar->sDominatedBy(), "Removal");
    EXPECT_EQ(bar->Max(), 40);
    EXPECT_EQ(bar->Value(), 10);

    // ProgressBarEx_Create keeps an owned bar.
    ProgressBarEx_Create(w.progress, w.picture, w.bar);
    EXPECT_EQ(w.progress.get(), bar);
    EXPECT_EQ(bar->Value(), 10);

    ProgressBarEx_Stop(bar, false, "REMOVAL", false);
    EXPECT_TRUE(bar->sDominatedBy().isEmpty());
    EXPECT_EQ(bar->Max(), 40); // Stop leaves the maximum

    // A free bar is made new in place: a pointer that an engine keeps stays good.
    ProgressBarEx_Create(w.progress, w.picture, w.bar);
    EXPECT_EQ(w.progress.get(), bar);
    EXPECT_EQ(bar->Max(), 100);
    EXPECT_EQ(bar->Client(), w.picture);
    EXPECT_EQ(bar->Host(), w.bar);
}

} // namespace tarvo_test_ProgressBarEx
