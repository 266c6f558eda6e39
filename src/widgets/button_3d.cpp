// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/button_3d.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "widgets/bevel_painting.h"
#include "widgets/option_button.h"

// Draws a push button entirely by itself and adds its own handling of Enter, Esc and the access
// key. Text and face colours live in the palette and the shadow in m_shadowColour; paintEvent
// reads them all. Enter and the Esc shortcut end in click(), so clicked() goes out as it does for
// the mouse.
Button3D::Button3D(QWidget* parent) : QPushButton(parent) {}

Button3D::Button3D(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

// Sets the Active and Inactive groups only, so the colour holds when the window loses focus while
// a disabled button keeps the palette's own disabled colour.
void Button3D::setTextColour(const QColor& colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::Active, QPalette::ButtonText, colour);
    colours.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
    setPalette(colours);
}

QColor Button3D::textColour() const {
    return palette().color(QPalette::Active, QPalette::ButtonText);
}

// The shadow is not part of the palette, so the repaint has to be asked for here.
void Button3D::setShadowColour(const QColor& colour) {
    m_shadowColour = colour;
    update();
}

// With no group named, the colour goes to all groups, and a disabled button keeps the same face.
void Button3D::setFaceColour(const QColor& colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::Button, colour);
    setPalette(colours);
}

// The shortcut's existence is the flag that isCancel() reads. Asking for the present state changes
// nothing; a second Esc shortcut in the same window would make the key ambiguous, and neither
// would be activated.
void Button3D::setCancel(bool cancel) {
    if (cancel == isCancel())
        return;
    if (!cancel) {
        delete m_cancel;
        m_cancel = nullptr;
        return;
    }
    m_cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_cancel->setContext(Qt::WindowShortcut);
    connect(m_cancel, &QShortcut::activated, this, [this] {
        // click() checks only that the button is enabled, so a hidden one has to be ruled out
        // here.
        if (isVisible() && isEnabled())
            click();
    });
}

// True means the access key has been dealt with, and QPushButton must not act on the same event
// again.
bool Button3D::event(QEvent* event) {
    if (ActOnAccessKey(*this, event))
        return true;
    return QPushButton::event(event);
}

void Button3D::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter arrives with KeypadModifier set, so that one is masked out; Enter with Ctrl,
    // Alt or Shift goes on to QPushButton.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Not auto-default: the window's default button stays the one it
        // names, and Enter in an entry field stays the field's.
        event->accept();
        if (isEnabled())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void Button3D::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect outer = rect();
    const bool sunk = isDown() || isChecked();
    painter.fillRect(outer, palette().color(QPalette::Button));

    // The default button carries a dark outline, as it always did.
    QRect face = outer;
    if (isDefault()) {
        painter.setPen(palette().color(QPalette::Shadow));
        // A one-pixel outline covers one pixel more than the rectangle's size, so 80 by 24 is
        // drawn as 79 by 23 to stay inside.
        painter.drawRect(outer.adjusted(0, 0, -1, -1));
        face = outer.adjusted(1, 1, -1, -1);
    }
    Bevel3D::Draw(painter, face, 2, !sunk);

    // Leaves the two bevel pixels and one more free; when sunk, icon and caption both move by one
    // pixel, as they share this rectangle.
    QRect textRect = face.adjusted(3, 3, -3, -3);
    if (sunk)
        textRect.translate(1, 1);
    if (!icon().isNull()) {
        const QSize size = iconSize();
        const QRect iconRect(textRect.left(), textRect.center().y() - size.height() / 2,
                             size.width(), size.height());
        icon().paint(&painter, iconRect, Qt::AlignCenter,
                     isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // right() is the icon's last column: a 16-pixel icon at 3 ends at 18, the text starts at
        // 22, and three columns stay clear.
        textRect.setLeft(iconRect.right() + 4);
    }
    const QColor text = isEnabled() ? palette().color(QPalette::Active, QPalette::ButtonText)
                                    : palette().color(QPalette::Disabled, QPalette::ButtonText);
    // The invalid colour passed for a disabled button leaves the shadow out.
    Bevel3D::DrawCaption(painter, textRect,
                         Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap, this->text(),
                         text, isEnabled() ? m_shadowColour : QColor());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = face.adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
