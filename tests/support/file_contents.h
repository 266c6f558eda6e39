// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Files and raw bytes as the tests build and compare them, written out by
// hand so that an expected record never leans on the code under test.

// The whole file, or "<unreadable>" when it cannot be opened, so that a
// missing file never compares equal to an empty one.
QByteArray ReadAll(const QString& path);
// Creates or truncates the file and writes the bytes; false on any failure.
bool WriteAll(const QString& path, const QByteArray& content);

// The low `width` bytes of value, least significant first.
QByteArray LittleEndian(qint64 value, int width);
// text followed by blanks up to width bytes.
QByteArray Padded(const QByteArray& text, int width);
