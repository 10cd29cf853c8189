// The panel and sound windows' arrangement, computed from the window's size
// alone, and the window sizes their placement objects are given.
#include "contentwindows/CPanelSoundPresentationManager_Layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tarvo_test_PanelSoundLayout {

// Gives the baseline input, in twips, that the tests alter one or two fields at a time. Width and
// scaleWidth are equal here, so a test for another window width has to change both. The button row
// is a separate input: a test that changes scaleHeight must move buttonRowTop with it, or the row
// stays at 6425.
PanelSoundLayoutInput defaultWindow(bool sound)
{
    PanelSoundLayoutInput in;
    in.sound = sound;
    in.width = 11415;
    in.scaleWidth = 11415;
    in.scaleHeight = 6885;
    in.widthAllowance = 175;
    in.leftOffset = 30;
    in.buttonRowTop = 6885 - 460;
    in.okWidth = 1215;
    // The tab strip's present size. It matters only when the computed size is unusable, as the
    // tiny-window test shows, because the steps after it then measure from this width.
    in.tabWidth = 5000;
    in.tabHeight = 1000;
    in.nameHeaderWidth = 1005;
    // Both label widths differ from what the default panel window computes (8950 and 8140), so a
    // label left at its incoming width would fail the width checks.
    in.configurationLabelWidth = 4000;
    in.aliasLabelWidth = 3000;
    in.gotoAliasWidth = 735;
    return in;
}

// Follows one complete arrangement from the outside in: button row, tab strip, header, picture,
// list, then the controls inside the frames. Many expected values are written as sums so that the
// gaps they consist of stay visible.
TEST(PanelSoundLayout, PanelWindowAtItsDefaultSize)
{
    const PanelSoundLayoutResult r = PanelSound_Layout_Compute(defaultWindow(false));
    EXPECT_EQ(r.cmdHelp.left, 105);
    EXPECT_EQ(r.cmdHelp.top, 6425);
    // Measured from the right: 11415 less the button's 1215, a gap of 75 and the left offset of 30
    // gives 10095.
    EXPECT_EQ(r.cmdOK.left, 11415 - 1215 - 75 - 30);
    EXPECT_EQ(r.cmdOK.top, 6425);
    EXPECT_EQ(r.tabstrip.left, 105);
    // The strip starts 2100 above the bottom of the window, 6885 - 2100 = 4785, and its height of
    // 1580 ends it 60 above the button row at 6425.
    EXPECT_EQ(r.tabstrip.top, 4785);
    EXPECT_EQ(r.tabstrip.width, 10195);
    EXPECT_EQ(r.tabstrip.height, 1580);
    EXPECT_EQ(r.lblHeader.top, 60);
    EXPECT_EQ(r.lblHeader.height, 315);

    // No picture: 4/3 as wide as the available height.
    EXPECT_EQ(r.listTop, 375);
    // What remains between the list's top and the tab strip after a gap of 75: 4785 - 375 - 75 =
    // 4335.
    EXPECT_EQ(r.availableHeight, 4335);
    EXPECT_EQ(r.picture.width, 5780);
    EXPECT_EQ(r.picture.height, 4335);
    EXPECT_EQ(r.picture.top, 375);
    // The picture stands 215 + A from the right edge, the list 60 twips left of it.
    EXPECT_EQ(r.picture.left + r.picture.width, 11415 - 215 - 175);
    EXPECT_EQ(r.list.left, 105);
    EXPECT_EQ(r.list.top, 375);
    EXPECT_EQ(r.list.height, 4335);
    EXPECT_EQ(r.picture.left - (r.list.left + r.list.width), 60);

    // The frames cover the tab strip; the detail controls chain from the header labels.
    EXPECT_EQ(r.frameConfiguration.left, 105);
    EXPECT_EQ(r.frameConfiguration.width, 10195);
    EXPECT_EQ(r.frameReport.top, r.frameConfiguration.top);
    EXPECT_EQ(r.lblNameHdr.left, 105);
    EXPECT_EQ(r.lblConfigurationFile.left, 105 + 1005 + 75);
    EXPECT_EQ(r.lblConfigurationFile.top, 75);
    // Both lines end 60 twips inside the frame, whatever the header's width.
    EXPECT_EQ(r.lblConfigurationFile.left + r.lblConfigurationFile.width, 10195 - 60);
    EXPECT_EQ(r.lblFolderHdr.top, 75 + 315 + 75);
    EXPECT_EQ(r.lblAlias.top, 75 + 315 + 60);
    // The alias line gives up room for the "go to" button and a gap of 75: 8950 - 735 - 75 = 8140.
    // The button then starts at 1185 + 8140 + 75 = 9400 and ends at 10135, the same right end as
    // the line above.
    EXPECT_EQ(r.lblAlias.width, r.lblConfigurationFile.width - 735 - 75);
    EXPECT_EQ(r.cmdGotoAlias.left + 735, 10195 - 60);
    EXPECT_EQ(r.cmdGotoAlias.left, r.lblAlias.left + r.lblAlias.width + 75);
    EXPECT_EQ(r.cmdGotoAlias.top, r.lblAlias.top);
    EXPECT_EQ(r.lblCfgButtonHeader.top, r.lblFolderHdr.top + 315 + 115);
    EXPECT_EQ(r.cmdCfg.top, r.lblCfgButtonHeader.top + 12);
    EXPECT_EQ(r.cmdCfg.width, 1275);
    EXPECT_EQ(r.txtMessages.width, 10195 - 75);
    EXPECT_EQ(r.txtMessages.height, 1580 - 75);
    // The repair button is placed from the message box's own size, so it stays in the lower right
    // corner when the frame changes: 10120 - 1200 = 8920 across and 1505 - 450 = 1055 down.
    EXPECT_EQ(r.cmdRepair.left, r.txtMessages.width - 1200);
    EXPECT_EQ(r.cmdRepair.top, r.txtMessages.height - 450);
    EXPECT_EQ(r.cmdViewReport.left, 105 + 10195 + 75);
    EXPECT_EQ(r.cmdViewReport.top, 4785 + 100);
}

// The label starts after the header, 105 + 780 + 75 = 960, and ends at 10135, which leaves 9175.
// The 1020 is therefore not a fixed margin but follows from this header width.
TEST(PanelSoundLayout, ConfigurationLabelIsTheFrameLess1020BesideAHeaderOf780)
{
    PanelSoundLayoutInput in = defaultWindow(false);
    in.nameHeaderWidth = 780;
    EXPECT_EQ(PanelSound_Layout_Compute(in).lblConfigurationFile.width, 10195 - 1020);
}

// The tab row of the platform's style is taller than designed, and the frame
// below it lower: the configuration rows still stand inside it, clear of its
// edges and of each other.
TEST(PanelSoundLayout, TheConfigurationRowsStayInsideALowFrame)
{
    for (const bool sound : {false, true}) {
        for (const qint32 tabRow : {0, 330, 375, 450}) {
            PanelSoundLayoutInput in = defaultWindow(sound);
            in.tabInsetTop = tabRow;
            const PanelSoundLayoutResult r = PanelSound_Layout_Compute(in);
            SCOPED_TRACE(std::string(sound ? "sound, tab row " : "panel, tab row ") + std::to_string(tabRow));
            const qint32 frameHeight = r.frameConfiguration.height;
            const PanelSoundLayoutBox rows[][2] = {{r.lblNameHdr, r.lblConfigurationFile},
                                                   {r.lblFolderHdr, r.lblAlias},
                                                   {r.lblCfgButtonHeader, r.cmdCfg}};
            // Carries the lower edge of the row before, taken from the taller of its two boxes, so
            // that neither box of the next row may overlap either box above it.
            qint32 previousBottom = 0;
            for (const auto &row : rows) {
                for (const PanelSoundLayoutBox &box : row) {
                    EXPECT_GE(box.left, 90);
                    EXPECT_GE(box.top, previousBottom);
                    EXPECT_LE(box.top + box.height, frameHeight - 30);
                }
                previousBottom = std::max(row[0].top + row[0].height, row[1].top + row[1].height);
            }
            // The "go to" button is not among the rows, so its lower edge is checked separately,
            // with a height of 315.
            EXPECT_LE(r.cmdGotoAlias.top + 315, frameHeight - 30);
        }
    }
}

// The sound window shares its width between two lists. The entries list starts 75 after the first
// one, at 6458, and its width of 4602 ends it at 11060. The tab strip loses the width allowance
// twice, where the panel window's loses it once.
TEST(PanelSoundLayout, SoundWindowSplitsItsListsAndNarrowsTheTabStrip)
{
    const PanelSoundLayoutResult r = PanelSound_Layout_Compute(defaultWindow(true));
    EXPECT_EQ(r.tabstrip.width, 11415 - 1045 - 2 * 175);
    EXPECT_EQ(r.list.width, 6278); // 0.55 x W, halves to even
    EXPECT_EQ(r.list.left, 105);
    EXPECT_EQ(r.entries.left, 105 + 6278 + 75);
    EXPECT_EQ(r.entries.width, 11415 - 175 - 6278 - 360);
    EXPECT_EQ(r.entries.top, r.list.top);
    EXPECT_EQ(r.entries.height, r.list.height);
    EXPECT_EQ(r.lblFolderHdr.width, 1005); // as wide as the header above it
    PanelSoundLayoutInput narrowHeader = defaultWindow(true);
    // With a header of 600 the folder header does not follow it down but stops at 795, its lower
    // limit.
    narrowHeader.nameHeaderWidth = 600;
    EXPECT_EQ(PanelSound_Layout_Compute(narrowHeader).lblFolderHdr.width, 795);
    // The sound window computes no picture width, so the result carries the marker value instead
    // of a measure.
    EXPECT_EQ(r.picture.width, PanelSoundLayout_Keep);
}

// The box starts from the available height and the picture's proportions, then is held between
// limits. Pmax is the width less the allowance and 4563, at most 7300: 11415 - 175 - 4563 = 6677.
// On the short window 2745 is available; a square of that is narrower than Pmin, so the box
// becomes 3045 wide and 3/4 as high, 2284.
TEST(PanelSoundLayout, PictureBoxFollowsThePictureWithinItsLimits)
{
    struct Case {
        const char *what;
        qint32 width, scaleHeight, pictureWidth, pictureHeight;
        qint32 boxWidth, boxHeight;
    };
    const Case cases[] = {
        {"no picture", 11415, 6885, 0, 0, 5780, 4335},
        {"ordinary 4:3 picture", 11415, 6885, 800, 600, 5780, 4335},
        {"very wide: Pmax wide, half as high", 11415, 6885, 3000, 1000, 6677, 3338},
        {"very tall: raised to square", 11415, 6885, 300, 600, 4335, 4335},
        {"tall on a short window: Pmin wide, 3/4 high", 10140, 5295, 300, 600, 3045, 2284},
        {"narrow window: Pmax below Pmin wins", 7000, 5295, 0, 0, 2262, 1696},
        {"wide window: Pmax at most 7300", 14000, 9000, 3000, 1000, 7300, 3650},
    };
    for (const Case &c : cases) {
        PanelSoundLayoutInput in = defaultWindow(false);
        in.width = in.scaleWidth = c.width;
        in.scaleHeight = c.scaleHeight;
        // Keeps the button row 460 above the bottom, as in the default window, for each height
        // tried.
        in.buttonRowTop = c.scaleHeight - 460;
        in.pictureWidth = c.pictureWidth;
        in.pictureHeight = c.pictureHeight;
        const PanelSoundLayoutResult r = PanelSound_Layout_Compute(in);
        EXPECT_EQ(r.picture.width, c.boxWidth) << c.what;
        EXPECT_EQ(r.picture.height, c.boxHeight) << c.what;
        EXPECT_EQ(r.picture.left, c.width - c.boxWidth - 215 - 175) << c.what;
        // The list takes what the picture leaves, so any change of the box's width shows up here
        // with the opposite sign: for the first case 11415 - 175 - 5780 - 380 = 5080.
        EXPECT_EQ(r.list.width, c.width - 175 - c.boxWidth - 380) << c.what;
    }
}

TEST(PanelSoundLayout, AnOpenBarPutsTheListBelowIt)
{
    // At 445 panel and sound windows both get 3890, so that height cannot tell the two rules
    // apart. At 600 they differ: 3735 for panels and still 3890 for sounds.
    for (const qint32 barHeight : {445, 600}) {
        PanelSoundLayoutInput in = defaultWindow(false);
        in.barOpen = true;
        in.barTop = 315;
        in.barHeight = barHeight;
        const PanelSoundLayoutResult panel = PanelSound_Layout_Compute(in);
        EXPECT_EQ(panel.listTop, 315 + barHeight + 60);
        EXPECT_EQ(panel.list.top, panel.listTop);
        // An open bar also lowers the picture's minimum width, from the 3045 used without one to
        // 2175.
        EXPECT_EQ(panel.pictureMin, 2175);
        // Panels lose the bar's height, sounds a fixed 445 twips whatever the bar.
        EXPECT_EQ(panel.availableHeight, 4785 - 450 - barHeight);
        in.sound = true;
        const PanelSoundLayoutResult sound = PanelSound_Layout_Compute(in);
        EXPECT_EQ(sound.availableHeight, 4785 - 895);
        EXPECT_EQ(sound.list.top, 315 + barHeight + 60);
    }
}

// The allowance drops from 175 to 60, so whatever subtracts it once moves by 115. Pmax goes from
// 6677 to 6792, still under its cap of 7300, which would otherwise hide the difference.
TEST(PanelSoundLayout, EarlierWindowsVersionsMoveOnlyWhatIsMeasuredFromTheOuterWidth)
{
    PanelSoundLayoutInput vista = defaultWindow(false);
    PanelSoundLayoutInput older = vista;
    older.widthAllowance = 60;
    const PanelSoundLayoutResult a = PanelSound_Layout_Compute(vista);
    const PanelSoundLayoutResult b = PanelSound_Layout_Compute(older);
    EXPECT_EQ(b.picture.left + b.picture.width - (a.picture.left + a.picture.width), 115);
    EXPECT_EQ(b.tabstrip.width - a.tabstrip.width, 115);
    EXPECT_EQ(b.cmdViewReport.left - a.cmdViewReport.left, 115);
    EXPECT_EQ(b.pictureMax - a.pictureMax, 115);
    // The OK button is placed without the allowance and must not move.
    EXPECT_EQ(b.cmdOK.left, a.cmdOK.left);
    vista.sound = older.sound = true;
    // The sound window's tab strip subtracts the allowance twice, hence 2 x 115.
    EXPECT_EQ(PanelSound_Layout_Compute(older).tabstrip.width - PanelSound_Layout_Compute(vista).tabstrip.width, 230);
}

TEST(PanelSoundLayout, TinyWindowKeepsSizesBelowOneAndPlacesTheRest)
{
    PanelSoundLayoutInput in = defaultWindow(false);
    in.width = in.scaleWidth = 900;
    in.scaleHeight = 2000;
    in.buttonRowTop = 1540;
    const PanelSoundLayoutResult r = PanelSound_Layout_Compute(in);
    // 900 - 1045 - 175 is -320. The result reports this as computed instead of raising it to a
    // valid size.
    EXPECT_LT(r.tabstrip.width, 1);
    // Later steps measure from the size the tab strip keeps.
    EXPECT_EQ(r.frameConfiguration.width, in.tabWidth);
    EXPECT_EQ(r.cmdViewReport.left, 105 + in.tabWidth + 75);
    EXPECT_EQ(r.cmdHelp.top, 1540);
    // Positions are not limited either: the strip's top comes out at -100.
    EXPECT_EQ(r.tabstrip.top, 2000 - 2100);
}

// Only the panel picker opens at the minimum size; the other three kinds share the larger default.
// The minimum is the same for all four.
TEST(PanelSoundLayout, WindowSizes)
{
    struct Case {
        bool sound, picker;
        qint32 width, height;
    };
    for (const Case &c : {Case{false, false, 11415, 6885}, Case{true, false, 11415, 6885},
                          Case{false, true, 10140, 5295}, Case{true, true, 11415, 6885}}) {
        // Zeros to begin with, so a size the function fails to fill in cannot pass for an expected
        // one.
        qint32 w = 0, h = 0, mw = 0, mh = 0;
        PanelSound_WindowSizes_Get(c.sound, c.picker, w, h, mw, mh);
        EXPECT_EQ(w, c.width) << c.sound << c.picker;
        EXPECT_EQ(h, c.height) << c.sound << c.picker;
        EXPECT_EQ(mw, 10140);
        EXPECT_EQ(mh, 5295);
    }
}

} // namespace tarvo_test_PanelSoundLayout
