// SPDX-License-Identifier: GPL-3.0-or-later
#include "notepad_figures.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

#include "core/blank_trimming.h"
#include "core/save_file.h"
#include "records/file_fields.h"

// Converts the notepad's text to and from its file record, and supplies the notepad's messages.
// The record is a 16-bit length followed by the text in a blank-filled field of fixed size. For
// saving, text goes through NotesForSaving, which sets the line breaks and the length, and then
// WriteNotesFile; ReadNotesFile and NotesWithShownBreaks lead back.
QString DecodeNotes(const QByteArray& record) {
    if (record.size() < 2)
        return {};
    // A negative length counts as no text.
    const qsizetype length = std::max<qint16>(GetInt16(record, 0), 0);
    // Bounds the stored length by the bytes really there: a record of 102 bytes that claims 500
    // characters yields 100.
    const qsizetype available = std::min<qsizetype>(record.size(), NotesRecordLength) - 2;
    // The text is taken as long as the record says, trailing blanks and all.
    QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(record).sliced(2, std::min(length, available)));
}

QByteArray EncodeNotes(const QString& text) {
    const QString kept = text.left(NotesTextLimit);
    // One byte a character: a character the code page lacks becomes "?".
    const QByteArray bytes = EncodeTextField(kept, static_cast<int>(kept.size()));
    QByteArray record(NotesRecordLength, ' ');
    PutInt16(record, 0, static_cast<qint16>(bytes.size()));
    // Overwrites as many blanks as it inserts bytes, so the record keeps its length as long as the
    // text limit fits behind the two length bytes.
    record.replace(2, bytes.size(), bytes);
    return record;
}

bool ReadNotesFile(const QString& path, QString& text, QString& problem) {
    text.clear();
    QFile file(path);
    // No file yet means empty notes, not a failure; problem is left untouched.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    text = DecodeNotes(file.read(NotesRecordLength));
    return true;
}

FileResult WriteNotesFile(const QString& path, const QString& text) {
    const QByteArray record = EncodeNotes(text);
    // A short write counts as a failure, so a partly written record is not reported as saved.
    return SaveWholeFile(path, [&](QIODevice& out) { return out.write(record) == record.size(); });
}

NotesToSave NotesForSaving(const QString& shownText) {
    // Breaks are converted before measuring, because each takes two characters in the file and
    // would otherwise be undercounted.
    NotesToSave notes{NotesWithFileBreaks(shownText), false};
    // The longest text that passes unchanged is one character short of the limit. From there on it
    // is cut to the limit, loses its trailing blanks and is marked as cut.
    if (notes.text.size() > NotesTextLimit - 1) {
        notes.text = WithoutTrailingBlanks(notes.text.left(NotesTextLimit));
        notes.cut = true;
    }
    return notes;
}

QString NotesWithFileBreaks(const QString& shown) {
    QString text = shown;
    // Brings existing pairs down to a single line feed first; otherwise the next step would turn
    // "\r\n" into "\r\r\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString NotesWithShownBreaks(const QString& stored) {
    // Works on a copy, since replace changes the string it is called on. A carriage return without
    // a line feed stays.
    return QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

Message NotesTooLongMessage() {
    return {QStringLiteral("You have exceeded the amount of text that can be saved in the "
                           "Tallyport For Windows notepad.  The first 10,000 characters will be "
                           "saved."),
            QStringLiteral("NotePad Text Length Error"), MessageStyle::IconExclamation};
}

Message SaveNotesQuestion() {
    return {QStringLiteral("Your Notepad has been changed.  Do you wish to save the changes "
                           "before exiting?"),
            QString(), MessageStyle::YesNo + MessageStyle::IconExclamation};
}

Message PrintNotesQuestion() {
    return {QStringLiteral("This will print your investment notes.  Make sure your printer is "
                           "connected and is on line."),
            QStringLiteral("Print Investment Notepad!"),
            MessageStyle::OKCancel + MessageStyle::IconInformation};
}

Message EraseNotesQuestion() {
    return {QStringLiteral("This will permanently erase any notes you have saved in this "
                           "notepad.  Are you sure?"),
            QStringLiteral("Notepad Erase Warning"),
            MessageStyle::OKCancel + MessageStyle::IconQuestion};
}

// The reason stands in a paragraph of its own between the two fixed sentences.
Message NotesFileErrorMessage(const QString& reason) {
    return {QStringLiteral("Your notes could not be saved.") + LineBreak + LineBreak + reason +
                LineBreak + LineBreak +
                QStringLiteral("They are still in the notepad; please try again."),
            QStringLiteral("Investment Note Pad"), MessageStyle::IconExclamation};
}
