// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/message_box_style.h"

#include "core/message.h"

MessageBoxLayout DecodeMessageStyle(int style) {
    using namespace MessageAnswer;
    MessageBoxLayout layout;
    // Each part of the style has its own hexadecimal digit. For example 4 + 32 + 256 = 292 is
    // 0x124: button set 4 (Yes/No), icon 0x20 (question) and default index 1, which is No.
    switch (style & 0xF) {
    case MessageStyle::OKCancel:
        layout.buttons = {OK, Cancel};
        layout.escapeAnswer = Cancel;
        break;
    case MessageStyle::AbortRetryIgnore:
        layout.buttons = {Abort, Retry, Ignore};
        layout.escapeAnswer = Abort;
        break;
    case MessageStyle::YesNoCancel:
        layout.buttons = {Yes, No, Cancel};
        layout.escapeAnswer = Cancel;
        break;
    case MessageStyle::YesNo:
        layout.buttons = {Yes, No};
        layout.escapeAnswer = No;
        break;
    case MessageStyle::RetryCancel:
        layout.buttons = {Retry, Cancel};
        layout.escapeAnswer = Cancel;
        break;
    default:
        layout.buttons = {OK};
        layout.escapeAnswer = OK;
        break;
    }

    // The icon constants are multiples of 16, so the masked digit is compared without shifting; an
    // unknown value leaves Icon::None.
    switch (style & 0xF0) {
    case MessageStyle::IconStop:
        layout.icon = MessageBoxLayout::Icon::Stop;
        break;
    case MessageStyle::IconQuestion:
        layout.icon = MessageBoxLayout::Icon::Question;
        break;
    case MessageStyle::IconExclamation:
        layout.icon = MessageBoxLayout::Icon::Exclamation;
        break;
    case MessageStyle::IconInformation:
        layout.icon = MessageBoxLayout::Icon::Information;
        break;
    default:
        break;
    }

    const int defaultIndex = (style & 0xF00) >> 8;
    // The first switch puts at least one button in the list, so front() is valid. Index 2 in a
    // Yes/No box is out of range and gives Yes.
    layout.defaultAnswer = defaultIndex < layout.buttons.size() ? layout.buttons[defaultIndex]
                                                                : layout.buttons.front();
    return layout;
}
