// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

// Window and control positions are designed in twips (1/1440 inch). At the
// usual 96 dots per inch a pixel is 15 twips; halves round away from zero.
inline constexpr int TwipsPerPixel = 15;

inline int TwipsToPixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixel));
}

inline int PixelsToTwips(int pixels) {
    return pixels * TwipsPerPixel;
}

inline QSize TwipsToPixels(int widthTwips, int heightTwips) {
    return {TwipsToPixels(widthTwips), TwipsToPixels(heightTwips)};
}

// A designed rectangle (left, top, width, height in twips) in pixels.
inline QRect TwipsRect(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}
