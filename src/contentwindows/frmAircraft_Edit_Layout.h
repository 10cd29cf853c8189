#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <QtGlobal>

// The arrangement of the aircraft window, computed in twips from its size,
// the bar that is open, the picture arrangement chosen and the sizes of the
// two pictures. Kept apart from the window so that the arrangement can be
// checked without one.
//
// The window keeps a fixed-height details pane above its bottom button row;
// the two pictures stand at the top right (side by side, or one above the
// other when the area is tall enough or the user chose it) and the list takes
// the width they leave. Positions of controls inside the detail frames are
// relative to their frame.
struct AircraftWindowLayoutInput
{
    qint32 W = 0;           // the window's width (its frame's, as the bars take it)
    qint32 Hw = 0;          // the window's height
    qint32 innerWidth = 0;  // the client area
    qint32 innerHeight = 0;
    qint32 L0 = 30;         // left offset
    qint32 R0 = 175;        // right allowance for the frame
    qint32 presentation = 0; // 0 automatic, 1 side by side, 2 one above the other
    qint32 aircraftWidth = 0, aircraftHeight = 0, panelWidth = 0, panelHeight = 0;
    // The open bar's frame (twips, window coordinates); empty when none.
    bool barOpen = false;
    QRect barFrame;
    // Height of the details tab row (the client area starts below it).
    qint32 tabRowHeight = 345;
    // The report's Repair button is shown: the report ends beside it.
    bool repairShown = false;
    // Sizes that the layout keeps from the controls.
    qint32 buttonWidth = 1216, buttonHeight = 390;      // cmdHelp, cmdRebuild, cmdOK
    qint32 addonsButtonWidth = 1500;                    // cmdAircraftAddons
    qint32 saveButtonWidth = 750, saveButtonHeight = 315; // Save and Undo of the two tabs
    qint32 reportButtonSize = 688;
    // Widths the captions need in the window's font (their designed widths
    // when these are smaller): the configuration frame's caption column, and
    // the visible part of the identity frame's left and right captions.
    qint32 configCaptionWidth = 990;
    qint32 identityCaptionWidth = 1100;
    qint32 identityRightCaptionWidth = 1500;
    // The width the list needs for its columns (ListView::neededWidth): the
    // pictures side by side leave it that much before they grow.
    qint32 listNeed = 0;
    // Current geometry by control name, for sizes that come out below 1.
    QHash<QString, QRect> current;
};

struct AircraftWindowLayout
{
    // Every placed control by name (twips, relative to its parent).
    QHash<QString, QRect> rects;
    // The details tab strip's client area, which the four frames take.
    QRect tabClient;
    qint32 picTop = 0;
    qint32 minW = 0;
    qint32 H = 0;             // height of the picture and list area
    bool stacked = false;     // the pictures one above the other
    bool aircraftOnTop = true; // stacked: which picture is the upper one
    // The picture sizes after a single picture gave both boxes its shape.
    qint32 aircraftWidth = 0, aircraftHeight = 0, panelWidth = 0, panelHeight = 0;

    QRect rect(const QString &name) const { return rects.value(name); }
};

AircraftWindowLayout AircraftWindow_Layout_Compute(const AircraftWindowLayoutInput &in);
