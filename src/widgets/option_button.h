// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRadioButton>

// An option button whose access key acts at once. Qt animates a mnemonic
// click for a tenth of a second with the focus on the button, so keys typed
// right after Alt+T went to the button and were lost; here the option is
// chosen as the key is pressed and whatever the handler focuses next gets
// the typing.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(const QString& caption, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};

// The access key of a button, acted on at once: the button takes the focus
// (so a field being left stores its text first) and is clicked. False when
// the event is no access key this button acts on.
class QAbstractButton;
bool ActOnAccessKey(QAbstractButton& button, QEvent* event);
