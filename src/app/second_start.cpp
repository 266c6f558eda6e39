// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/second_start.h"

#include <QDir>

#include "core/file_names.h"

namespace {

// Builds and reads the bytes with which a second start reports to the running copy, and words the
// running copy's questions about the file. With a file the message is the header line followed
// directly by the field, such as "file /data/club.wat"; without one it is the header alone. Both
// directions share these two constants, so a change here alters what is sent and what is accepted
// together.
const QByteArray Header = QByteArrayLiteral("tallyport-start 1\n");
const QByteArray FileField = QByteArrayLiteral("file ");

} // namespace

QByteArray SecondStartMessage(const QString& dataFile) {
    if (dataFile.isEmpty())
        return Header;
    return Header + FileField + dataFile.toUtf8();
}

// An empty string and nullopt mean different things to the caller: the first is a valid message
// without a file, the second is no message at all.
std::optional<QString> ParseSecondStartMessage(const QByteArray& message) {
    if (!message.startsWith(Header))
        return std::nullopt;
    const QByteArrayView rest = QByteArrayView(message).sliced(Header.size());
    if (rest.isEmpty())
        return QString();
    if (!rest.startsWith(FileField))
        return std::nullopt;
    const QByteArrayView path = rest.sliced(FileField.size());
    // UTF-8 is checked before decoding because fromUtf8 replaces bad bytes instead of failing,
    // which would yield another name.
    if (path.isEmpty() || !IsValidUtf8(path) || path.contains('\0'))
        return std::nullopt;
    const QString file = QString::fromUtf8(path);
    // The second start made its file absolute against its own folder; a
    // relative name would be taken in this copy's folder, another file.
    if (!QDir::isAbsolutePath(file))
        return std::nullopt;
    // Resolves dots and doubled separators in the text alone: "/data/old/../club.wat" becomes
    // "/data/club.wat".
    return QDir::cleanPath(file);
}

Message OfferedDataFileQuestion(const QString& path) {
    return {QStringLiteral("Tallyport was started again with the data file") + LineBreak + path +
                LineBreak + LineBreak + QStringLiteral("Make it the active data file?"),
            QStringLiteral("File Selection"), MessageStyle::YesNo + MessageStyle::IconQuestion};
}

Message OfferedDataFileRefusedMessage(const QString& path, const QString& reason) {
    return {QStringLiteral("The data file") + LineBreak + path + LineBreak +
                QStringLiteral("given to Tallyport can not be used.  ") + reason + LineBreak +
                LineBreak + QStringLiteral("The active data file stays open."),
            QStringLiteral("File Selection Error"),
            MessageStyle::OK + MessageStyle::IconExclamation};
}
