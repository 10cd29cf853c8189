#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <QtGlobal>

// The arrangement of the add-on list windows (Work With, history, removal
// selection), in twips, computed from the window's size and the controls'
// present geometry. Kept apart from the presenter that applies it, so that
// the arrangement can be checked without a window.
//
// Header and bar area at the top, the add-on list below over three quarters
// of the width (in the history window the whole width), the tab strip with
// its four page frames under the list down to the button row, the file list
// with the one-file details frame at the bottom of the Files page, and to the
// right of the list the document list above the picture, which stands on the
// button row and keeps the picture's shape. Every control is placed
// relative to its parent: the page frames and the pictures in the window,
// the file list and its details frame in the Files page, the fields of the
// details frame, of the Details page and of the Source frame in their frames.
struct AddonWindowLayoutInput {
    // The host kind: 10 Work With, 50 history, 60 removal selection.
    qint32 host = 10;
    // The window's outer size and inner size.
    qint32 W = 0, H = 0;
    qint32 scaleWidth = 0, scaleHeight = 0;
    qint32 L0 = 30;  // left offset
    qint32 R0 = 175; // right allowance for the window's frame
    // The Top of the bottom button row.
    qint32 buttonRowTop = 0;
    // The open bar's frame (window coordinates); none while the bar area is closed.
    bool barOpen = false;
    QRect barFrame;
    // Height of the tab strip's row of tabs (its client area starts below).
    qint32 tabRowHeight = 345;
    // Exactly one file selected in the file list.
    bool oneItemSelected = false;
    // The shown picture's size in pixels; 0 x 0 without a picture.
    qint32 pictureWidth = 0, pictureHeight = 0;
    // Widths of captions and of the check box: the designed ones, or wider
    // when the font needs more (the boxes beside them then give way, their
    // right ends staying).
    qint32 itemCaptionWidth = 2340;  // the one-file details' captions
    qint32 layerCaptionWidth = 540;  // "Layer:"
    qint32 enabledWidth = 915;       // chkSceneryLibraryEnabled
    qint32 sourceCaptionWidth = 500; // the Source frame's captions
    qint32 detailsCaptionWidth = 820; // "Author(s):", "Rating:", "Installed:"
    // Present geometry of every control the window has, by name (relative to
    // its parent). A control that is not listed is not placed.
    QHash<QString, QRect> current;
};

struct AddonWindowLayout {
    // Every placed control by name (twips, relative to its parent).
    QHash<QString, QRect> rects;
    // The tab strip's client area, which the page frames take.
    QRect tabClient;
    // The share of the window's height the add-on list takes.
    double listHeightFactor = 0;

    QRect rect(const QString &name) const { return rects.value(name); }
};

// 0.27 up to 6950 twips, 0.30 to 8900, 0.33 to 10900, 0.36 to 12900, 0.38 above.
double AddonWindow_ListHeightFactor_Get(qint32 windowHeight);

AddonWindowLayout AddonWindow_Layout_Compute(const AddonWindowLayoutInput &in);
