// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_contents.h"

#include <QFile>

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

bool WriteAll(const QString& path, const QByteArray& content) {
    QFile file(path);
    // Flushing here brings out a write error that closing the file would swallow.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size() && file.flush();
}

QByteArray LittleEndian(qint64 value, int width) {
    QByteArray bytes;
    // A negative value gives its two's complement bytes: -2 in width 2 is fe ff. Width may be at
    // most 8.
    for (int i = 0; i < width; ++i)
        bytes.append(static_cast<char>((static_cast<quint64>(value) >> (8 * i)) & 0xff));
    return bytes;
}

// Text longer than width comes back whole, not cut.
QByteArray Padded(const QByteArray& text, int width) {
    return text + QByteArray(width - text.size(), ' ');
}
