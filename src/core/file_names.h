// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// File names come from the system as bytes and are decoded as UTF-8, the
// encoding of every Linux desktop. A name in another encoding (Latin-1 from
// an old archive or a Windows share, say) does not survive that: its bytes
// become replacement characters, and the name decoded names no file. The
// program says so rather than report such a file missing.

// Whether bytes are valid UTF-8.
bool IsValidUtf8(QByteArrayView bytes);

// A name for a message: its valid UTF-8 as it reads, each other byte as
// \xNN, so the user can tell which file is meant.
QString ShownName(QByteArrayView bytes);

// Whether a name given as text lost bytes when it was decoded: it holds a
// replacement character (U+FFFD), and nothing exists under it.
bool NameLostInDecoding(const QString& name);

// Why a name (shown as ShownName gives it) cannot be used: one sentence
// without a full stop, e.g. for "tallyport: <this>".
QString UnreadableNameText(const QString& shownName);
