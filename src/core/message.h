// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Message boxes are described by a text, a title and a Windows message-box
// style number (button set + icon + default button). Core functions return
// the message that is due; the windows show it through the platform layer.
namespace MessageStyle {
inline constexpr int OK = 0;
inline constexpr int OKCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int IconStop = 16;
inline constexpr int IconQuestion = 32;
inline constexpr int IconExclamation = 48;
inline constexpr int IconInformation = 64;
inline constexpr int DefaultButton1 = 0;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;
} // namespace MessageStyle

// The button that closed a message box.
namespace MessageAnswer {
inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace MessageAnswer

// Carriage return + line feed, the line break inside message texts.
inline const QString LineBreak = QStringLiteral("\r\n");

struct Message {
    QString text;
    QString title;
    int style = MessageStyle::OK;

    bool isEmpty() const { return text.isEmpty(); }
    bool operator==(const Message&) const = default;
};
