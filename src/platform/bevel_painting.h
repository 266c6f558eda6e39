#pragma once

#include <QColor>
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

} // namespace Bevel3D
