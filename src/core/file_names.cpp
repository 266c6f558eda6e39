// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_names.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace {

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that
// starts none.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong forms, so
    // they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

bool IsValidUtf8(QByteArrayView bytes) {
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call. The decoding runs when the result is converted to QString, so that must happen before
    // hasError() is asked.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

QString ShownName(QByteArrayView bytes) {
    QString shown;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const int length = SequenceLength(static_cast<unsigned char>(bytes.at(at)));
        // The length is checked before slicing, which must stay within bytes.
        if (length > 0 && at + length <= bytes.size() && IsValidUtf8(bytes.sliced(at, length))) {
            shown += QString::fromUtf8(bytes.sliced(at, length));
            at += length;
            continue;
        }
        shown +=
            QStringLiteral("\\x") + QString::number(static_cast<unsigned char>(bytes.at(at)), 16)
                                        .toUpper()
                                        .rightJustified(2, QLatin1Char('0'));
        // Only one byte is skipped, so valid characters after it still show: the bytes 61 E9 62
        // give "a\xE9b".
        ++at;
    }
    return shown;
}

bool NameLostInDecoding(const QString& name) {
    return name.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(name);
}

QString UnreadableNameText(const QString& shownName) {
    return QStringLiteral("%1: the name is not in UTF-8, the encoding of this system, so it "
                          "cannot be read; rename the file (or folder) with a name in UTF-8")
        .arg(shownName);
}
