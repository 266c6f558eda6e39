// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>

// Passes plain text to and from QGuiApplication's clipboard; without one, writing does nothing and
// reading gives a null string.
void CopyTextToClipboard(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString ClipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}
