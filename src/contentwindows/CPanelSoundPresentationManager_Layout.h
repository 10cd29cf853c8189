#pragma once

#include <QtGlobal>

#include <climits>

// The arrangement of the panel and sound windows (edit windows and pickers),
// computed from the window's size alone so that it can be checked without a
// window. Twips throughout; controls inside the two detail frames are placed
// in frame coordinates.

// A control's place. A member left at PanelSoundLayout_Keep is not changed;
// a width or height the layout computed below 1 leaves the control's size
// as it is (the apply step skips it), so a tiny window never inverts a control.
constexpr qint32 PanelSoundLayout_Keep = INT_MIN;

struct PanelSoundLayoutBox
{
    qint32 left = PanelSoundLayout_Keep;
    qint32 top = PanelSoundLayout_Keep;
    qint32 width = PanelSoundLayout_Keep;
    qint32 height = PanelSoundLayout_Keep;
};

struct PanelSoundLayoutInput
{
    bool sound = false;
    qint32 width = 0;            // the window's outer width (W)
    qint32 scaleWidth = 0;       // its inner width
    qint32 scaleHeight = 0;      // its inner height (SH)
    qint32 widthAllowance = 175; // A: the frame allowance of the window's right edge
    qint32 leftOffset = 30;
    qint32 buttonRowTop = 0;     // the bottom button row (Form_ButtonRowTop_Get)
    qint32 okWidth = 0;
    // The open search or filter bar (none: barOpen false).
    bool barOpen = false;
    qint32 barTop = 0;
    qint32 barHeight = 0;
    // The panel picture last shown (0 when none).
    qint32 pictureWidth = 0;
    qint32 pictureHeight = 0;
    // The tab strip's client area, as insets from its outer rectangle.
    qint32 tabInsetLeft = 0, tabInsetTop = 0, tabInsetRight = 0, tabInsetBottom = 0;
    // Present sizes that later steps measure from (kept when a computed one is below 1).
    qint32 tabWidth = 0, tabHeight = 0;
    qint32 nameHeaderWidth = 0;
    qint32 configurationLabelWidth = 0;
    qint32 aliasLabelWidth = 0;
    qint32 gotoAliasWidth = 0;
    // The report's Repair button is shown.
    bool repairShown = false;
    // The width the list needs for its columns (ListView::neededWidth): the
    // panel's picture leaves it that much before it grows.
    qint32 listNeed = 0;
    // The width that shows the list's names whole: the picture gives way to
    // it down to its own least width.
    qint32 listWhole = 0;
};

struct PanelSoundLayoutResult
{
    PanelSoundLayoutBox cmdHelp, cmdOK, tabstrip, lblHeader;
    // Panels: the list and the picture. Sounds: the list and the entries list.
    PanelSoundLayoutBox list, picture, entries;
    // Both detail frames cover the tab strip's client area.
    PanelSoundLayoutBox frameConfiguration, frameReport;
    PanelSoundLayoutBox lblNameHdr, lblConfigurationFile, lblFolderHdr, lblAlias, cmdGotoAlias;
    PanelSoundLayoutBox lblCfgButtonHeader, cmdCfg;
    PanelSoundLayoutBox txtMessages, cmdRepair;
    PanelSoundLayoutBox cmdViewReport;
    // The values the picture box was sized from.
    qint32 listTop = 0, availableHeight = 0, pictureMin = 0, pictureMax = 0;
};

PanelSoundLayoutResult PanelSound_Layout_Compute(const PanelSoundLayoutInput &in);

// Inside the report frame (its size in twips): the messages box fills it, the
// Repair button sits at its lower right; while the button is shown the box
// ends beside it, so that the button covers no line of the report.
void PanelSound_ReportLayout_Compute(qint32 frameWidth, qint32 frameHeight, bool repairShown,
                                     PanelSoundLayoutBox &messages, PanelSoundLayoutBox &repair);

// The window sizes (twips) its placement object is given: the edit windows
// and the sound picker open at 11415 x 6885, the panel picker at its least
// size; every one of them can be made no smaller than 10140 x 5295.
void PanelSound_WindowSizes_Get(bool sound, bool picker, qint32 &defaultWidth, qint32 &defaultHeight,
                                qint32 &minimumWidth, qint32 &minimumHeight);
