// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_viewer_figures.h"

#include <QFile>
#include <QStringDecoder>

QString ViewerText(const QString& fileText) {
    QString buffer;
    QString text = fileText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (text.isEmpty())
        return {};
    for (const QString& line : text.split(u'\n')) {
        const QString piece = QStringLiteral("   ") + line + QStringLiteral("\r\n");
        if (buffer.size() + piece.size() > ViewerBufferLength)
            break;
        buffer += piece;
    }
    // The buffer was blanks beyond the pieces; those blanks are not shown.
    return buffer;
}

bool ReadViewerFile(const QString& path, QString& text, QString& problem) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    // Enough for the buffer whatever the line breaks; a huge file is not
    // read whole.
    const QByteArray bytes = file.read(8 * ViewerBufferLength);
    // The program's text files are Windows-1252, as it always wrote them;
    // a file that is valid UTF-8 is read as such.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    if (!utf8.hasError()) {
        text = decoded;
        return true;
    }
    QStringDecoder windows1252("windows-1252", QStringConverter::Flag::Stateless);
    text = windows1252.decode(bytes);
    return true;
}

Message PrintViewedFileQuestion() {
    return {QStringLiteral("Click on OK to print this current pricing import file to your "
                           "printer.") +
                LineBreak + LineBreak +
                QStringLiteral("Make sure your printer is connected and is on line."),
            QStringLiteral("Print Current Pricing Import File!"),
            MessageStyle::OKCancel + MessageStyle::IconInformation};
}

Message ViewerFileUnreadableMessage(const QString& problem) {
    return {QStringLiteral("The file could not be read.") + LineBreak + LineBreak + problem,
            QStringLiteral("Tallyport Release Notes..."), MessageStyle::IconExclamation};
}
