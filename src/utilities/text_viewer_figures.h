// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/message.h"

// The text file viewer shows at most this many characters of a file.
inline constexpr int ViewerBufferLength = 5'000;

// What the viewer shows of a text: each line indented by three blanks and
// ended by CR LF, as many whole lines as fit into the buffer. A line that
// would end exactly at the last character of the buffer still fits.
QString ViewerText(const QString& fileText);

// Reads the file for the viewer; false with problem set when it cannot be
// read (it may have gone since the caller looked).
bool ReadViewerFile(const QString& path, QString& text, QString& problem);

Message PrintViewedFileQuestion();
Message ViewerFileUnreadableMessage(const QString& problem);
