#pragma once

#include "platform/platform.h"
#include "records/message.h"

// Shows a message that a core function produced; returns the pressed button.
inline int ShowMessage(Platform& platform, const Message& message) {
    return platform.MessageBox(message.text, message.title, message.style);
}
