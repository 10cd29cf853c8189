// The aircraft window's arrangement, computed without a window: which way
// the two pictures stand, how large they are, where the list ends, and the
// identity grid.
#include "contentwindows/frmAircraft_Edit_Layout.h"

#include <gtest/gtest.h>

namespace tarvo_test_AircraftWindowLayout {

// A window of the given width whose picture area (no bar open) is H high.
AircraftWindowLayoutInput inputForArea(qint32 W, qint32 H)
{
    AircraftWindowLayoutInput in;
    in.W = W;
    in.innerWidth = W;
    // The reverse of what the layout works out. The three constants surround the picture area: 375
    // above it, 45 below it and 3945 for the details pane under that. For H = 4000 this gives
    // 8365; the tab strip then starts at 8365 - 3945 = 4420, which is 375 + 4000 + 45. If the
    // layout's vertical distances change, these must change with them, or each test gets another
    // area than it asked for.
    in.Hw = H + 3945 + 375 + 45;
    in.innerHeight = in.Hw;
    in.L0 = 30;
    in.R0 = 175;
    return in;
}

// The edge just past the rectangle. QRect::right() is left + width - 1 and would put each distance
// measured between two boxes off by one.
qint32 rightEnd(const QRect &r)
{
    return r.left() + r.width();
}

TEST(AircraftWindowLayout, AutomaticArrangementTurnsAtTheHeightOfTheArea)
{
    // Presentation 0 lets the height decide, with the turn between 4963 and 4964. The values 1 and
    // 2 force side by side and stacked, so each is paired with a height at which the automatic
    // choice would go the other way.
    struct Case {
        qint32 H;
        qint32 presentation;
        bool stacked;
    };
    const Case cases[] = {
        {4963, 0, false}, {4964, 0, true}, {9000, 1, false}, {3000, 2, true},
    };
    for (const Case &c : cases) {
        AircraftWindowLayoutInput in = inputForArea(14000, c.H);
        in.presentation = c.presentation;
        const AircraftWindowLayout out = AircraftWindow_Layout_Compute(in);
        // Checks that the layout gets back the height inputForArea started from; the stacking
        // result below means little unless this holds.
        EXPECT_EQ(out.H, c.H) << c.H;
        EXPECT_EQ(out.stacked, c.stacked) << c.H << " presentation " << c.presentation;
        // Tree and list take the same place in both arrangements, so one can stand in for the
        // other without a new layout.
        EXPECT_EQ(out.rect(QStringLiteral("tvwAircraft")), out.rect(QStringLiteral("lvwAircraft")));
    }
}

TEST(AircraftWindowLayout, StackedPicturesPutTheWiderOneOnTop)
{
    AircraftWindowLayoutInput in = inputForArea(16000, 6000);
    in.presentation = 2;
    in.aircraftWidth = 1200; // ratio 1.2
    in.aircraftHeight = 1000;
    in.panelWidth = 2000; // ratio 2
    in.panelHeight = 1000;
    AircraftWindowLayout out = AircraftWindow_Layout_Compute(in);
    // Both stacked pictures get this height, and each width follows from its own ratio: 2 x 2962 =
    // 5924 for the panel. Rounding the half up to 2963 would shift the widths and the left edge as
    // well.
    const qint32 hh = 2962; // (6000 - 75) / 2 = 2962.5, a half to even
    EXPECT_FALSE(out.aircraftOnTop);
    const QRect panel = out.rect(QStringLiteral("imagePanel"));
    const QRect aircraft = out.rect(QStringLiteral("imageAircraft"));
    EXPECT_EQ(panel, QRect(16000 - 5924 - 200 - 175, 375, 5924, hh));
    EXPECT_EQ(aircraft, QRect(panel.left(), 375 + hh + 75, 3554, hh)); // 1.2 x 2962 = 3554.4
    // The list ends 110 before the upper picture.
    EXPECT_EQ(panel.left() - rightEnd(out.rect(QStringLiteral("lvwAircraft"))), 110);

    // Equal shapes: the aircraft stands on top.
    in.panelWidth = 1200;
    // Only the panel's width changed, so both ratios are now 1.2. The tie has to be settled the
    // same way each time, here in favour of the aircraft.
    out = AircraftWindow_Layout_Compute(in);
    EXPECT_TRUE(out.aircraftOnTop);
    EXPECT_EQ(out.rect(QStringLiteral("imageAircraft")).top(), 375);
}

TEST(AircraftWindowLayout, SideBySideWidthIsKeptBetweenItsLimits)
{
    // A low area raises the width to 3310, or 2675 below an open bar.
    AircraftWindowLayoutInput in = inputForArea(14000, 2000);
    in.presentation = 1;
    AircraftWindowLayout out = AircraftWindow_Layout_Compute(in);
    // At 4 : 3 a height of 2000 would give a width of only 2667, so the lower limit decides.
    EXPECT_EQ(out.rect(QStringLiteral("imagePanel")).width(), 3310);
    EXPECT_EQ(out.rect(QStringLiteral("imageAircraft")).width(), 3310);

    in.barOpen = true;
    in.barFrame = QRect(105, 315, 13000, 445);
    // The bar ends at 315 + 445 = 760 and the pictures start 60 lower, so 820 takes the place of
    // the 375 used by inputForArea. The height must be set anew for the area to come out at 1500;
    // at 4 : 3 that gives a width of 2000, again under the limit.
    in.Hw = 1500 + 3945 + 820 + 45;
    in.innerHeight = in.Hw;
    out = AircraftWindow_Layout_Compute(in);
    EXPECT_EQ(out.picTop, 820); // 60 below the bar
    EXPECT_EQ(out.H, 1500);
    EXPECT_EQ(out.rect(QStringLiteral("imagePanel")).width(), 2675);
    EXPECT_EQ(out.rect(QStringLiteral("lvwAircraft")).top(), 820);

    // A tall area in a narrow window: the width stops at W2.
    in = inputForArea(11415, 8000);
    // The fresh input has dropped the bar and the arrangement set above, so side by side must be
    // asked for again.
    in.presentation = 1;
    out = AircraftWindow_Layout_Compute(in);
    // From the height alone the width would be 8000 x 4/3 = 10667; two such pictures would leave
    // no room for the list.
    const qint32 W2 = 3301; // (11415 - 4813) / 2
    const QRect panel = out.rect(QStringLiteral("imagePanel"));
    const QRect aircraft = out.rect(QStringLiteral("imageAircraft"));
    EXPECT_EQ(panel.width(), W2);
    EXPECT_EQ(aircraft.width(), W2);
    EXPECT_EQ(panel.top(), aircraft.top());
    EXPECT_EQ(panel.left(), 11415 - W2 - 200 - 175);
    EXPECT_EQ(aircraft.left(), panel.left() - W2 - 75);
    EXPECT_EQ(panel.height(), 2476); // 3301 x 3/4 = 2475.75
    EXPECT_EQ(aircraft.left() - rightEnd(out.rect(QStringLiteral("lvwAircraft"))), 110);
}

TEST(AircraftWindowLayout, PictureShapesAreKeptWithinTheirLimits)
{
    // Five times as wide as high counts as 2 : 1; twice as high as wide as 1 : 1 (3/4 high).
    AircraftWindowLayoutInput in = inputForArea(20000, 3000);
    // The window is 20000 wide so that the upper limit of the previous test, (20000 - 4813) / 2 =
    // 7593, stays above the 6000 expected here and only the shape limits count.
    in.presentation = 1;
    in.aircraftWidth = 5000;
    in.aircraftHeight = 1000;
    in.panelWidth = 1000;
    in.panelHeight = 2000;
    const AircraftWindowLayout out = AircraftWindow_Layout_Compute(in);
    const qint32 w = 6000; // 3000 x 2, the larger landscape ratio
    EXPECT_EQ(out.rect(QStringLiteral("imageAircraft")).width(), w);
    EXPECT_EQ(out.rect(QStringLiteral("imageAircraft")).height(), 3000); // 6000 x 0.5
    EXPECT_EQ(out.rect(QStringLiteral("imagePanel")).height(), 3000);   // 6000 x 0.75, cut to H
}

TEST(AircraftWindowLayout, OnePictureShapesBothBoxesAndNoneGivesFourByThree)
{
    AircraftWindowLayoutInput in = inputForArea(16000, 3000);
    in.presentation = 1;
    in.aircraftWidth = 300;
    in.aircraftHeight = 200;
    AircraftWindowLayout out = AircraftWindow_Layout_Compute(in);
    // The panel's size was not given, so it takes over the aircraft's 300 x 200, and the result
    // reports the size used.
    EXPECT_EQ(out.panelWidth, 300);
    EXPECT_EQ(out.panelHeight, 200);
    EXPECT_EQ(out.rect(QStringLiteral("imagePanel")).width(), 4500); // 3000 x 1.5

    // The borrowed size went into the result and not into the input, so clearing the aircraft's
    // size leaves no picture at all.
    in.aircraftWidth = in.aircraftHeight = 0;
    out = AircraftWindow_Layout_Compute(in);
    EXPECT_EQ(out.rect(QStringLiteral("imagePanel")).width(), 4000); // 3000 x 4/3
    EXPECT_EQ(out.rect(QStringLiteral("imagePanel")).height(), 3000);
}

TEST(AircraftWindowLayout, IdentityRowsAndTheirRightEdges)
{
    // Two caption widths, because the boxes start after the captions: the rows and the common
    // right edge must hold for either.
    for (const qint32 captionWidth : {1100, 1700}) {
        AircraftWindowLayoutInput in = inputForArea(14000, 5000);
        in.identityCaptionWidth = captionWidth;
        const AircraftWindowLayout out = AircraftWindow_Layout_Compute(in);
        // Rows stand 335 apart; with boxes 315 high, 20 remains between them. The index pairs each
        // top with the name at the same place in the list below.
        const qint32 tops[] = {90, 425, 760, 1095, 1430, 1765};
        const char *left[] = {"txtAircraftTitle",         "txtIdentity_ATCID",
                              "txtIdentity_ATCAirline",   "txtIdentity_Manufacturer",
                              "txtAircraft_Identity_Variation", "txtAircraft_Category"};
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ(out.rect(QString::fromLatin1(left[row])).top(), tops[row]) << left[row];
        // These boxes share a row with another box and must end flush with the title box, which
        // spans the whole row.
        for (const char *box : {"txtIdentity_ATCFlightNumber", "txtIdentity_Type", "txtAircraft_Identity_Role",
                                "txtAircraft_CreatedBy"})
            EXPECT_EQ(rightEnd(out.rect(QString::fromLatin1(box))), rightEnd(out.rect(QStringLiteral("txtAircraftTitle"))))
                << box << " caption width " << captionWidth;
        EXPECT_EQ(out.rect(QStringLiteral("txtIdentity_ATCID")), QRect(out.rect(QStringLiteral("txtAircraftTitle")).left(),
                                                                       425, out.rect(QStringLiteral("txtAircraftTitle")).width(),
                                                                       315));
    }
    // The designed font: captions from 400 left of the frame, boxes at 1162.
    const AircraftWindowLayout out = AircraftWindow_Layout_Compute(inputForArea(14000, 5000));
    EXPECT_EQ(out.rect(QStringLiteral("lblIdentity_Title")).left(), -400);
    EXPECT_EQ(out.rect(QStringLiteral("txtAircraftTitle")).left(), 1162);
}

TEST(AircraftWindowLayout, TheDetailsPaneKeepsItsDistanceFromTheBottom)
{
    AircraftWindowLayoutInput in = inputForArea(12000, 4000);
    const AircraftWindowLayout out = AircraftWindow_Layout_Compute(in);
    const QRect help = out.rect(QStringLiteral("cmdHelp"));
    const QRect tabs = out.rect(QStringLiteral("tabstripAircraft"));
    // With an area of 4000 the height is 8365: the help button stands at 7905, the strip at 4420,
    // and the strip is 7905 - 4420 - 60 = 3425 high.
    EXPECT_EQ(help.top(), in.innerHeight - 460);
    EXPECT_EQ(tabs.top(), in.Hw - 3945);
    EXPECT_EQ(tabs.height(), help.top() - tabs.top() - 60);
    EXPECT_EQ(tabs.width(), 12000 - 1045 - 175);
    EXPECT_EQ(out.rect(QStringLiteral("cmdOK")).left(), 12000 - 1216 - 75 - 30);
    // The four pages take the tab strip's client area.
    for (const char *frame : {"frameAircraftConfiguration", "frameAircraftDescription", "frameAircraftIdentity",
                              "frameReport"})
        EXPECT_EQ(out.rect(QString::fromLatin1(frame)), out.tabClient) << frame;
    // The report buttons stand right of the strip.
    EXPECT_EQ(out.rect(QStringLiteral("cmdAircraft_ViewReport")).left(), rightEnd(tabs) + 75);
}

// The configuration page's captions and values stand clear of its frame's
// edges; a wider caption column moves the values, not their right ends.
TEST(AircraftWindowLayout, TheConfigurationPageStandsInsideItsFrame)
{
    for (const qint32 captionWidth : {990, 1400}) {
        AircraftWindowLayoutInput in = inputForArea(12000, 4000);
        in.configCaptionWidth = captionWidth;
        const AircraftWindowLayout out = AircraftWindow_Layout_Compute(in);
        const QRect frame = out.rect(QStringLiteral("frameAircraftConfiguration"));
        for (const char *name :
             {"lblAircraftConfigurationFileHdr", "lblAircraftConfigurationFile", "lblAircraftSectionHdr",
              "lblAircraftSection", "lblPanelHdr", "lblPanelName", "lblPanelAliasHdr", "lblPanelAlias",
              "lblPanelFileHdr", "lblPanelFile", "lblSoundHdr", "lblSoundName", "lblSoundAliasHdr",
              "lblSoundAlias", "lblSoundFileHdr", "lblSoundFile", "lblCfgButtonHeader", "cmdAircraftCfg"}) {
            // Positions on the page count from the frame's own corner, so they are compared with
            // its width and height and not with its place in the window.
            const QRect r = out.rect(QString::fromLatin1(name));
            EXPECT_GE(r.left(), 90) << name << " caption width " << captionWidth;
            EXPECT_LE(rightEnd(r), frame.width()) << name << " caption width " << captionWidth;
            EXPECT_LE(r.top() + r.height(), frame.height()) << name << " caption width " << captionWidth;
        }
        // This comes to 50 short of the frame's right edge. The 990 stays fixed and does not
        // follow captionWidth: at 1400 the value starts further right but must end at the same
        // place.
        EXPECT_EQ(rightEnd(out.rect(QStringLiteral("lblPanelFile"))), frame.width() - 1115 + 990 + 75)
            << captionWidth;
    }
}

} // namespace tarvo_test_AircraftWindowLayout
