// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_fields.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

#include <algorithm>
#include <cstring>

#include "core/blank_trimming.h"

namespace {

// Building a converter looks the code page up by name; every field of every
// record goes through these, so each thread builds its pair once. Stateless:
// no call leaves anything behind for the next.
QStringEncoder& Windows1252Encoder() {
    thread_local QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    return encoder;
}

QStringDecoder& Windows1252Decoder() {
    thread_local QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    return decoder;
}

bool IsAscii(QByteArrayView bytes) {
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QByteArray EncodeTextField(const QString& input, int width) {
    // ASCII is its own code, and composed already.
    if (std::all_of(input.begin(), input.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        QByteArray out = input.left(width).toLatin1();
        if (out.size() < width)
            out.append(width - out.size(), ' ');
        return out;
    }
    // Composed first, so that a letter typed or named as base + accent ("e"
    // followed by a combining acute) is stored as the one byte the code page
    // has for it rather than as "e?".
    const QString text = input.normalized(QString::NormalizationForm_C);
    QByteArray out;
    out.reserve(width);
    QStringEncoder& encoder = Windows1252Encoder();
    // Encoded one character at a time: the encoder's own substitute for an
    // unencodable character is the control byte 0x1A, which must not reach
    // the file as if it had been typed.
    for (qsizetype i = 0; i < text.size() && out.size() < width; ++i) {
        // ASCII and the Latin-1 letters from U+00A0 on are their own bytes in
        // the code page; only the rest needs the encoder.
        const char16_t unit = text.at(i).unicode();
        if (unit < 0x80 || (unit >= 0xa0 && unit <= 0xff)) {
            out.append(static_cast<char>(unit));
            continue;
        }
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            length = 2;
        const QStringView piece = QStringView(text).mid(i, length);
        QByteArray encoded = encoder.encode(piece);
        if (encoded.size() != 1 || (encoded.at(0) == '\x1a' && piece != u"\x1a"))
            encoded = QByteArrayLiteral("?");
        out.append(encoded);
        i += length - 1;
    }
    out.truncate(width);
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

bool IsStorableText(const QString& text) {
    const QString composed = text.normalized(QString::NormalizationForm_C);
    const QByteArray stored = EncodeTextField(composed, static_cast<int>(composed.size()));
    return QString(Windows1252Decoder().decode(stored)) == composed;
}

QString DecodeTextField(QByteArrayView bytes) {
    const QByteArrayView text = WithoutTrailingBlanks(bytes);
    // Nearly every stored text is ASCII, which is its own code in both.
    if (IsAscii(text))
        return QString::fromLatin1(text);
    return Windows1252Decoder().decode(text);
}

qint16 GetInt16(const QByteArray& record, qsizetype offset) {
    return qFromLittleEndian<qint16>(record.constData() + offset);
}

qint32 GetInt32(const QByteArray& record, qsizetype offset) {
    return qFromLittleEndian<qint32>(record.constData() + offset);
}

float GetReal32(const QByteArray& record, qsizetype offset) {
    const quint32 bits = qFromLittleEndian<quint32>(record.constData() + offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

Money GetMoney(const QByteArray& record, qsizetype offset) {
    return Money::fromRaw(qFromLittleEndian<qint64>(record.constData() + offset));
}

QString GetText(const QByteArray& record, qsizetype offset, int width) {
    return DecodeTextField(QByteArrayView(record).sliced(offset, width));
}

void PutInt16(QByteArray& record, qsizetype offset, qint16 value) {
    qToLittleEndian<qint16>(value, record.data() + offset);
}

void PutInt32(QByteArray& record, qsizetype offset, qint32 value) {
    qToLittleEndian<qint32>(value, record.data() + offset);
}

void PutReal32(QByteArray& record, qsizetype offset, float value) {
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<quint32>(bits, record.data() + offset);
}

void PutMoney(QByteArray& record, qsizetype offset, Money value) {
    qToLittleEndian<qint64>(value.raw(), record.data() + offset);
}

void PutText(QByteArray& record, qsizetype offset, int width, const QString& text) {
    const QByteArray encoded = EncodeTextField(text, width);
    std::memcpy(record.data() + offset, encoded.constData(), static_cast<size_t>(width));
}
