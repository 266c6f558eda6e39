// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// Drawing shared by the 3-D controls.
namespace Bevel3D {

// A bevel of the given width along the inside of rect: light on the top and
// left and dark on the bottom and right when raised, the other way round
// when sunk.
void Draw(QPainter& painter, const QRect& rect, int width, bool raised);

// A caption with an optional shadow one pixel down and to the right (an
// invalid shadow colour draws none). flags are Qt alignment and text flags.
void DrawCaption(QPainter& painter, const QRect& rect, int flags, const QString& caption,
                 const QColor& text, const QColor& shadow);

// The designed font, made smaller in half points as far as needed (down to
// 6 pt) for the caption to fit the area with the given flags. A system font
// wider than the designed one, or a long caption such as a data file's path,
// then shows whole instead of losing its end beyond the control's edge.
QFont FittingFont(const QFont& designed, const QRect& area, int flags, const QString& caption);

} // namespace Bevel3D
