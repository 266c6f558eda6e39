// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Fixed-length text fields are padded with blanks, and the program compares
// and stores texts without them. Only the blank counts: a tab or line break
// the user typed stays part of the text, as it always did.

inline QStringView WithoutTrailingBlanks(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.first(end);
}

inline QString WithoutTrailingBlanks(const QString& text) {
    return WithoutTrailingBlanks(QStringView(text)).toString();
}

inline QByteArrayView WithoutTrailingBlanks(QByteArrayView bytes) {
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] == ' ')
        --end;
    return bytes.first(end);
}

// Without the blanks at either end.
inline QString WithoutSurroundingBlanks(const QString& text) {
    QStringView view = WithoutTrailingBlanks(QStringView(text));
    qsizetype begin = 0;
    while (begin < view.size() && view[begin] == u' ')
        ++begin;
    return view.sliced(begin).toString();
}
