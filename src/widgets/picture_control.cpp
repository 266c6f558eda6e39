// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/picture_control.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSvgRenderer>

// Shows either a bitmap or an SVG, and a loaded SVG takes precedence wherever both could answer.
// The setters replace or drop the stored picture and ask for a repaint; painting then draws the
// bitmap directly or goes through RenderedSvg(), which keeps the last drawing of the SVG.
PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {}

// Defined here because the header only forward-declares QSvgRenderer, and the unique_ptr needs the
// full type to delete it.
PictureControl::~PictureControl() = default;

void PictureControl::setPicture(const QPixmap& picture) {
    // The SVG has to go, or painting and picture() would go on preferring it to the new bitmap.
    m_svg.reset();
    m_rendered = QPixmap();
    m_picture = picture;
    update();
}

QPixmap PictureControl::picture() const {
    if (!m_svg)
        return m_picture;
    // A control without an area yet gives the SVG at its default size. A bitmap is returned above
    // as it was set, unscaled.
    QPixmap rendered(size().isEmpty() ? m_svg->defaultSize() : size());
    rendered.fill(Qt::transparent);
    QPainter painter(&rendered);
    m_svg->render(&painter);
    return rendered;
}

bool PictureControl::setPictureFile(const QString& path) {
    // Cleared before anything is read, so both failure returns leave the control empty.
    clearPicture();
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        auto svg = std::make_unique<QSvgRenderer>(path);
        if (!svg->isValid())
            return false;
        m_svg = std::move(svg);
        m_rendered = QPixmap();
        update();
        return true;
    }
    QPixmap picture;
    if (!picture.load(path))
        return false;
    setPicture(picture);
    return true;
}

bool PictureControl::hasPicture() const {
    return m_svg || !m_picture.isNull();
}

void PictureControl::clearPicture() {
    m_svg.reset();
    m_rendered = QPixmap();
    m_picture = QPixmap();
    update();
}

void PictureControl::setStretch(bool stretch) {
    m_stretch = stretch;
    m_rendered = QPixmap();
    update();
}

QSize PictureControl::sizeHint() const {
    if (m_svg)
        return m_svg->defaultSize();
    if (!m_picture.isNull())
        return m_picture.deviceIndependentSize().toSize();
    return {32, 32};
}

void PictureControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_svg) {
        // Unstretched, the size shown is the SVG's own and does not follow the control.
        const QSize shown = m_stretch ? size() : m_svg->defaultSize();
        painter.drawPixmap(QPoint(0, 0), RenderedSvg(shown, devicePixelRatioF()));
        return;
    }
    if (m_picture.isNull())
        return;
    if (m_stretch)
        painter.drawPixmap(rect(), m_picture);
    else
        painter.drawPixmap(0, 0, m_picture);
}

// Needs m_svg to be set. The size is in logical pixels: 100 x 50 at a ratio of 1.5 is kept as a
// 150 x 75 pixmap.
const QPixmap& PictureControl::RenderedSvg(const QSize& shown, qreal pixelRatio) {
    const QSize pixels = (QSizeF(shown) * pixelRatio).toSize();
    // The ratio is compared too, since 200 x 100 at 1 and 100 x 50 at 2 have equal pixel sizes. A
    // null m_rendered matches no real size, which is how the setters force a new drawing.
    if (m_rendered.size() != pixels || m_rendered.devicePixelRatio() != pixelRatio) {
        m_rendered = QPixmap(pixels);
        m_rendered.setDevicePixelRatio(pixelRatio);
        m_rendered.fill(Qt::transparent);
        QPainter painter(&m_rendered);
        // The pixmap already carries its ratio, so the painter works in logical units and the
        // target is the shown size, not the pixel size.
        m_svg->render(&painter, QRectF(QPointF(0, 0), QSizeF(shown)));
    }
    return m_rendered;
}

void PictureControl::resizeEvent(QResizeEvent* event) {
    // A stretched picture is drawn anew at its new size on the next paint.
    if (m_stretch)
        m_rendered = QPixmap();
    QWidget::resizeEvent(event);
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
