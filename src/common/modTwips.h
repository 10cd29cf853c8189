#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Window sizes and positions are kept in twips, as the stored settings hold
// them: 15 twips to one device-independent pixel, whatever the screen scale.
// Every conversion between the two goes through these routines.

constexpr int TwipsPerPixel = 15;

constexpr int Twips_FromPixels(int pixels)
{
    return pixels * TwipsPerPixel;
}

// Rounded to the nearest pixel, halves away from zero.
constexpr int Pixels_FromTwips(int twips)
{
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

inline QSize Twips_FromPixels(const QSize &pixels)
{
    return {Twips_FromPixels(pixels.width()), Twips_FromPixels(pixels.height())};
}

inline QRect Twips_FromPixels(const QRect &pixels)
{
    return {Twips_FromPixels(pixels.left()), Twips_FromPixels(pixels.top()), Twips_FromPixels(pixels.width()),
            Twips_FromPixels(pixels.height())};
}

inline QPoint Pixels_FromTwips(const QPoint &twips)
{
    return {Pixels_FromTwips(twips.x()), Pixels_FromTwips(twips.y())};
}

inline QSize Pixels_FromTwips(const QSize &twips)
{
    return {Pixels_FromTwips(twips.width()), Pixels_FromTwips(twips.height())};
}
