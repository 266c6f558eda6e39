// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/scroll_bar_3d.h"

#include <QEvent>
#include <QMouseEvent>

ScrollBar3D::ScrollBar3D(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    // Like the scroll bars of the classic desktop it takes the focus with Tab
    // or a click, and then the arrow, page and Home/End keys step it.
    setFocusPolicy(Qt::StrongFocus);
    // Every move of the user (arrow, page, repeat, drag, key, wheel) passes
    // actionTriggered before the value changes; a value set from code does
    // not, so the window itself can still put the thumb where it likes.
    connect(this, &QAbstractSlider::actionTriggered, this, [this] { RefuseWhileHandling(); });
    connect(this, &QAbstractSlider::valueChanged, this, [this](int value) {
        ++m_handling;
        emit recordChanged(value);
        --m_handling;
    });
}

void ScrollBar3D::RefuseWhileHandling() {
    if (m_handling == 0)
        return;
    // The position goes back before it becomes the value, so no second
    // valueChanged comes; a held arrow stops repeating.
    setSliderPosition(value());
    EndPress();
}

void ScrollBar3D::changeEvent(QEvent* event) {
    QScrollBar::changeEvent(event);
    // A message box took the activation while an arrow or the thumb was held:
    // the button comes up over the message box, where the bar never hears of
    // it, so the press ends here.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        EndPress();
}

void ScrollBar3D::EndPress() {
    setRepeatAction(SliderNoAction);
    const QPointF inside(width() / 2.0, height() / 2.0);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, mapToGlobal(inside), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // Does nothing when nothing is held.
    QScrollBar::mouseReleaseEvent(&release);
}
