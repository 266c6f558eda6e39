// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/conversion_figures.h"

#include "records/number_text.h"

// Builds the wording of a data file conversion: message boxes with text, title and style, and
// short lines for the window's message label. Nothing here shows anything or keeps state; the
// caller displays what it gets back. Outcomes that end without the converted file open carry
// ConversionErrorTitle, while notes about a conversion that goes ahead carry the plainer "Data
// Conversion Msg".
Message NotAnOldDataFileMessage() {
    return {QStringLiteral("This file is not a valid Tallyport data file, or is from an old "
                           "version.  Please select another data file.  If you want to retain "
                           "the data in this file, it will have to be entered manually."),
            ConversionErrorTitle, MessageStyle::OK + MessageStyle::IconExclamation};
}

// OK is the only button, so this informs the user and offers no way to decline.
Message ConversionNoteMessage() {
    return {QStringLiteral("Note!  Incomptible Tallyport Windows Data File Format.") + LineBreak +
                LineBreak +
                QStringLiteral("We will convert this file to the Tallyport for Windows Format.  "
                               "The Original data File will remain unaltered.") +
                QStringLiteral("  The new file will be stored in the same directory, but with "
                               "the '.wat' suffix.") +
                LineBreak + LineBreak +
                QStringLiteral("If this file currently exists, it will be renamed using an "
                               "'.xat' suffix."),
            QStringLiteral("Data Conversion Msg"),
            MessageStyle::OK + MessageStyle::IconInformation};
}

Message ConversionReadFailedMessage(const QString& source, const FileResult& result) {
    return {QStringLiteral("The data file") + LineBreak + source + LineBreak +
                QStringLiteral("could not be read.") + LineBreak + LineBreak + result.error,
            ConversionErrorTitle, MessageStyle::OK + MessageStyle::IconExclamation};
}

// The text promises that no file was changed, so it fits only a failure whose new content is not
// in place. ConvertAndOpen tests that flag before using it.
Message ConversionSaveFailedMessage(const QString& target, const FileResult& result) {
    return {QStringLiteral("The converted data file") + LineBreak + target + LineBreak +
                QStringLiteral("could not be stored; no file was changed.") + LineBreak +
                LineBreak + result.error,
            ConversionErrorTitle, MessageStyle::OK + MessageStyle::IconExclamation};
}

Message ConvertedFileNotOpenedMessage(const QString& target, const FileResult& result) {
    return {QStringLiteral("The converted data file") + LineBreak + target + LineBreak +
                QStringLiteral("was stored, but it could not be opened.") + LineBreak + LineBreak +
                result.error,
            ConversionErrorTitle, MessageStyle::OK + MessageStyle::IconExclamation};
}

// The error text is the whole message, so the result passed in must carry one.
Message ConversionNotSyncedMessage(const FileResult& result) {
    return {result.error, QStringLiteral("Data Conversion Msg"),
            MessageStyle::OK + MessageStyle::IconExclamation};
}

Message BackupKeptMessage(const QString& target, const QString& backup) {
    return {QStringLiteral("The file that had the name") + LineBreak + target + LineBreak +
                QStringLiteral("before the conversion is kept as") + LineBreak + backup,
            QStringLiteral("Data Conversion Msg"),
            MessageStyle::OK + MessageStyle::IconInformation};
}

QString ConvertingRecordText(const QString& name, int i) {
    return name + QStringLiteral("   Rec: ") + NumberText(i);
}

// Shown before the error count is looked at, so this line can be followed by ConversionErrorsText.
QString ConversionCompleteText(int records) {
    return QStringLiteral("Conversion Complete: ") + NumberText(records) +
           QStringLiteral(" Records");
}

QString ConvertedFileText(const QString& target) {
    const QString name = target.trimmed();
    // The length is taken after trimming. The 22 characters of "/home/user/data/my.wat" are shown
    // whole; the 23 of "/home/user/data/own.wat" become "Data File:.../user/data/own.wat", which
    // keeps the end, where the file name is.
    if (name.size() >= 23)
        return QStringLiteral("Data File:...") + name.right(18);
    return QStringLiteral("Data File:") + name;
}

// Serves both as the message line and as the error text of the failure that ConvertAndOpen
// returns.
QString ConversionErrorsText(int errors) {
    return QStringLiteral("Conversion contained ") + NumberText(errors) + QStringLiteral(" Errors");
}
