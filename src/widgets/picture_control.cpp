#include "widgets/picture_control.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {}

PictureControl::~PictureControl() = default;

void PictureControl::setPicture(const QPixmap& picture) {
    m_svg.reset();
    m_picture = picture;
    update();
}

QPixmap PictureControl::picture() const {
    if (!m_svg)
        return m_picture;
    QPixmap rendered(size().isEmpty() ? m_svg->defaultSize() : size());
    rendered.fill(Qt::transparent);
    QPainter painter(&rendered);
    m_svg->render(&painter);
    return rendered;
}

bool PictureControl::setPictureFile(const QString& path) {
    clearPicture();
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        auto svg = std::make_unique<QSvgRenderer>(path);
        if (!svg->isValid())
            return false;
        m_svg = std::move(svg);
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
    m_picture = QPixmap();
    update();
}

void PictureControl::setStretch(bool stretch) {
    m_stretch = stretch;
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
        m_svg->render(&painter,
                      m_stretch ? QRectF(rect()) : QRectF(QPointF(0, 0), m_svg->defaultSize()));
        return;
    }
    if (m_picture.isNull())
        return;
    if (m_stretch)
        painter.drawPixmap(rect(), m_picture);
    else
        painter.drawPixmap(0, 0, m_picture);
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
