// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

// What a Windows message-box style number asks for: the buttons in their
// order, the icon, the preselected button and the answer of Esc or of
// closing the box. The answers are MessageAnswer values.
struct MessageBoxLayout {
    enum class Icon { None, Stop, Question, Exclamation, Information };

    QList<int> buttons;
    Icon icon = Icon::None;
    int defaultAnswer = 0;
    // Cancel where there is one; OK in an OK box; No, Abort otherwise.
    int escapeAnswer = 0;

    bool operator==(const MessageBoxLayout&) const = default;
};

// Button set (style & 15): 0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore,
// 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel; an unknown set gives OK.
// Icon (style & 240): 16 stop, 32 question, 48 exclamation, 64 information.
// Default button (style & 3840): 0 first, 256 second, 512 third; one beyond
// the buttons falls back to the first. Other bits are ignored.
MessageBoxLayout DecodeMessageStyle(int style);

// What a message box's title bar holds besides the title: the window icon
// and up to three buttons, drawn by the window manager. A box is at least as
// wide as its title in a bold title font plus this, so the title is never
// cut ("Year Input Error" over a one-line text).
inline constexpr int TitleBarAllowanceTwips = 2400;
