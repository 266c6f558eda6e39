// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/message.h"
#include "platform/platform.h"

// Shows a message that a core function produced; returns the pressed button.
inline int ShowMessage(Platform& platform, const Message& message) {
    return platform.MessageBox(message.text, message.title, message.style);
}
