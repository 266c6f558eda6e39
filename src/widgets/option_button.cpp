// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/option_button.h"

#include <QShortcutEvent>

// Turns an unambiguous access key into an immediate click. OptionButton::event() asks
// ActOnAccessKey() first and leaves to QRadioButton the events it declines.
bool ActOnAccessKey(QAbstractButton& button, QEvent* event) {
    if (event->type() != QEvent::Shortcut || !button.isEnabled() || !button.isVisible())
        return false;
    // Two controls with one access key: Qt moves between them instead.
    if (static_cast<QShortcutEvent*>(event)->isAmbiguous())
        return false;
    if (button.focusPolicy() != Qt::NoFocus)
        button.setFocus(Qt::ShortcutFocusReason);
    button.click();
    // True makes event() stop here; passed on, the shortcut would have QRadioButton start a click
    // of its own as well.
    return true;
}

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {}

bool OptionButton::event(QEvent* event) {
    if (ActOnAccessKey(*this, event))
        return true;
    return QRadioButton::event(event);
}
