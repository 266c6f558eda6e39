// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/caption_panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "widgets/bevel_painting.h"

// Paints a caption on a bevelled background and reports a left click on it. The setters store a
// value and ask for a repaint; paintEvent then fills, draws the bevel and writes the caption.
// CaptionArea and CaptionFlags serve both captionFont and paintEvent, so the font is measured for
// the same space and wrapping it is drawn with, and the two must stay shared.
CaptionPanel::CaptionPanel(QWidget* parent) : QWidget(parent) {}

CaptionPanel::CaptionPanel(const QString& caption, QWidget* parent)
    : QWidget(parent), m_caption(caption) {}

void CaptionPanel::setCaption(const QString& caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void CaptionPanel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void CaptionPanel::setTextColour(const QColor& colour) {
    m_textColour = colour;
    update();
}

// An invalid m_textColour means none was set, and the palette's current colour is used.
QColor CaptionPanel::textColour() const {
    return m_textColour.isValid() ? m_textColour : palette().color(QPalette::WindowText);
}

void CaptionPanel::setShadowColour(const QColor& colour) {
    m_shadowColour = colour;
    update();
}

void CaptionPanel::setBackgroundColour(const QColor& colour) {
    m_backgroundColour = colour;
    update();
}

QColor CaptionPanel::backgroundColour() const {
    return m_backgroundColour.isValid() ? m_backgroundColour : palette().color(QPalette::Button);
}

void CaptionPanel::setBevel(Bevel bevel) {
    m_bevel = bevel;
    update();
}

// A negative width becomes 0, which draws no bevel and keeps CaptionArea from growing past its
// two-pixel gap.
void CaptionPanel::setBevelWidth(int pixels) {
    m_bevelWidth = qMax(0, pixels);
    update();
}

// Measures the caption on one line. With a bevel of 2, a 60 by 13 text asks for 76 by 23;
// CaptionArea then takes 4 from each side and leaves 68 by 15.
QSize CaptionPanel::sizeHint() const {
    const QSize text = fontMetrics().size(Qt::TextSingleLine, m_caption);
    return text + QSize(4 * m_bevelWidth + 8, 2 * m_bevelWidth + 6);
}

QRect CaptionPanel::CaptionArea() const {
    const int margin = m_bevelWidth + 2;
    return rect().adjusted(margin, margin, -margin, -margin);
}

int CaptionPanel::CaptionFlags() const {
    return static_cast<int>(m_alignment) | Qt::TextWordWrap;
}

// Worked out anew from the widget's own font each time, so a panel that grows gets its larger size
// back.
QFont CaptionPanel::captionFont() const {
    return Bevel3D::FittingFont(font(), CaptionArea(), CaptionFlags(), m_caption);
}

void CaptionPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColour());
    if (m_bevel != Bevel::None)
        Bevel3D::Draw(painter, rect(), m_bevelWidth, m_bevel == Bevel::Raised);
    QColor text = textColour();
    // Disabled wins even over a colour set with setTextColour.
    if (!isEnabled())
        text = palette().color(QPalette::Disabled, QPalette::WindowText);
    painter.setFont(captionFont());
    Bevel3D::DrawCaption(painter, CaptionArea(), CaptionFlags(), m_caption, text, m_shadowColour);
}

void CaptionPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QWidget::mousePressEvent(event);
}

// A click needs the left button pressed on the panel and released inside it; dragging out before
// letting go cancels it. The flag is cleared before clicked() goes out, so no press is left over
// for a later release.
void CaptionPanel::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (event->button() == Qt::LeftButton && wasPressed &&
        rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
