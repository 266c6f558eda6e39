// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include "money.h"

// Field encodings shared by every fixed-length record of the program's files:
// little-endian integers and reals, Money as a 64-bit count of ten-thousandths,
// and text in Windows-1252, padded with blanks and cut to the field width.

// Text as stored: Windows-1252, a character the code page cannot hold becomes
// "?", cut to width bytes or padded with blanks to it.
QByteArray EncodeTextField(const QString& text, int width);
// Whether every character of the text survives a text field: the code page
// holds it, so nothing is stored as "?".
bool IsStorableText(const QString& text);
// Text as read: decoded from Windows-1252 with trailing blanks removed.
QString DecodeTextField(QByteArrayView bytes);

// Readers and writers of one field at a byte offset of a record buffer (or
// of a whole file's records). The buffer must be long enough; records are
// always allocated at full length.
qint16 GetInt16(const QByteArray& record, qsizetype offset);
qint32 GetInt32(const QByteArray& record, qsizetype offset);
float GetReal32(const QByteArray& record, qsizetype offset);
Money GetMoney(const QByteArray& record, qsizetype offset);
QString GetText(const QByteArray& record, qsizetype offset, int width);

void PutInt16(QByteArray& record, qsizetype offset, qint16 value);
void PutInt32(QByteArray& record, qsizetype offset, qint32 value);
void PutReal32(QByteArray& record, qsizetype offset, float value);
void PutMoney(QByteArray& record, qsizetype offset, Money value);
void PutText(QByteArray& record, qsizetype offset, int width, const QString& text);
