// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/bevel_painting.h"

#include <QFontMetrics>
#include <QPainter>

namespace Bevel3D {

// Paints bevels and captions and picks a font size that fits, keeping no state between calls. Draw
// and DrawCaption save and restore the painter, so the caller's pen survives. DrawCaption writes
// in the painter's current font, so a font from FittingFont must be set on the painter first.
void Draw(QPainter& painter, const QRect& rect, int width, bool raised) {
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    const QColor topLeft = raised ? light : dark;
    const QColor bottomRight = raised ? dark : light;
    painter.save();
    for (int i = 0; i < width; ++i) {
        // Each pass draws a ring one pixel further in: width 2 on 20 by 10 draws 20 by 10, then 18
        // by 8.
        const QRect r = rect.adjusted(i, i, -i, -i);
        if (r.width() <= 1 || r.height() <= 1)
            break;
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        // Drawn second, so the two corners shared with the first pair take this colour.
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    painter.restore();
}

void DrawCaption(QPainter& painter, const QRect& rect, int flags, const QString& caption,
                 const QColor& text, const QColor& shadow) {
    painter.save();
    // The shadow goes first so that the caption lies over it.
    if (shadow.isValid()) {
        painter.setPen(shadow);
        painter.drawText(rect.translated(1, 1), flags, caption);
    }
    painter.setPen(text);
    painter.drawText(rect, flags, caption);
    painter.restore();
}

// From 9.75 pt the steps are 9.25, 8.75 and so on to 6.25, then 6; there it stops even if the
// caption still does not fit.
QFont FittingFont(const QFont& designed, const QRect& area, int flags, const QString& caption) {
    QFont font = designed;
    const auto fits = [&] {
        const QRect needed = QFontMetrics(font).boundingRect(area, flags, caption);
        return needed.height() <= area.height() && needed.width() <= area.width();
    };
    // A font set in pixels (pointSizeF() is -1) is left as it is.
    while (font.pointSizeF() > 6 && !fits())
        font.setPointSizeF(qMax(6.0, font.pointSizeF() - 0.5));
    return font;
}

} // namespace Bevel3D
