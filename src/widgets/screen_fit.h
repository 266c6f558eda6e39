// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Every window fits the screen area it opens on, at any scale factor
// (QT_SCALE_FACTOR, or a 4K screen at 200 %): the platform calls
// FitOnScreen before it shows a window.
//
// - A designed fixed-size window that fits keeps its size and layout. One
//   larger than the room on the screen keeps its layout too, at its designed
//   size, inside a scroll area; the window takes what room there is (its
//   frame included) and keeps that size, with scroll bars for the rest.
// - A window the user may resize is made no larger than the room, and its
//   minimum size no larger either.
// - Then the window is moved, as little as needed, so that its frame lies
//   within the screen area.
void FitOnScreen(QWidget& window);

// The room of the screen area a window's contents may take: the area less
// the frame the window manager puts around a window.
QRect ContentRoomOf(const QWidget& window);

// What the window manager puts around a window: the margins of a window
// already framed, else an estimate of a title bar and thin borders.
QMargins ExpectedFrameMargins(const QWidget& window);

// Whether FitOnScreen put the window's content into a scroll area.
bool ScrollsToFit(const QWidget& window);
