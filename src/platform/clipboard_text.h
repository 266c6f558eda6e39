// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Puts plain text on the desktop's clipboard (and, where there is one, the
// selection buffer stays as it is).
void CopyTextToClipboard(const QString& text);
// What the clipboard holds as plain text.
QString ClipboardText();
