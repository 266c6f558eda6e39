// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data_file_command_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <initializer_list>

#include "core/blank_trimming.h"
#include "system/posix_io.h"

namespace {

// Builds the texts, titles and button sets that the select, copy and delete commands show, and
// decides the name questions those commands ask. The message functions only fill a Message from
// their arguments; the calling command shows it and acts on the answer, so the buttons chosen here
// must include the answer the caller tests for. The name functions settle whether a suffix is
// allowed, whether two names mean one file, and which path a typed copy target stands for. Apart
// from the constant titles nothing is shared, and the functions may be called in any order.
const QString DataFileCopyErrorTitle = QStringLiteral("Data File Copy Error");
const QString DataFileDeleteErrorTitle = QStringLiteral("Data File Delete Error");

// Compares the last four characters, so every suffix passed in must be four characters long, dot
// included: "Fund.WAT" gives ".WAT" and matches ".wat". A longer suffix would never match. A name
// that is nothing but the suffix passes too.
bool EndsInOneOf(const QString& name, std::initializer_list<const char*> suffixes) {
    for (const char* suffix : suffixes) {
        if (name.right(4).compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

// Why a name breaks the rule, in the words of the selection message.
QString NameProblemText(DataFileNameProblem problem) {
    // There is no default branch, so a compiler that checks switches over enums can point out a
    // newly added problem that has no text yet.
    switch (problem) {
    case DataFileNameProblem::None:
        break;
    case DataFileNameProblem::Extension:
        return QStringLiteral("The data file must end in either .dat, .wat, or .xat.");
    case DataFileNameProblem::Unreadable:
        return QStringLiteral("The name of the file can not be read: it is not written in UTF-8, "
                              "the encoding of this system.  Rename the file, then choose it "
                              "again.");
    case DataFileNameProblem::TooLong:
        // The limit is only quoted here; the problem value arrives from CheckDataFileName, so a
        // change of the limit there has to be repeated in this sentence.
        return QStringLiteral("The full path of a data file may have at most 80 characters.");
    case DataFileNameProblem::NotStorable:
        return QStringLiteral("The path holds a character that the settings file cannot keep; "
                              "choose a folder and name made of the characters of Western "
                              "European languages.");
    case DataFileNameProblem::NoName:
        return QStringLiteral("The data file needs a name in front of its extension.");
    case DataFileNameProblem::NoFolder:
        return QStringLiteral("The data file must be named with its folder.");
    }
    // Reached for None, which leaves the sentence out of the message built around it.
    return {};
}

// Retry makes SelectActiveDataFile ask for a file again; any other answer drops the choice and the
// previously active file is opened again.
Message InvalidDataFileNameMessage(DataFileNameProblem problem) {
    return {QStringLiteral("The File You have choosen is not valid.  ") + NameProblemText(problem) +
                QStringLiteral("   Please Try Again."),
            QStringLiteral("File Selection Error"),
            MessageStyle::RetryCancel + MessageStyle::IconExclamation};
}

// OK starts the whole copy again, from the choice of the source file, not just from the typed
// name.
Message CopyTargetNameMessage(DataFileNameProblem problem) {
    return {QStringLiteral("The target file name is not valid.  ") + NameProblemText(problem) +
                LineBreak + LineBreak +
                QStringLiteral("Click on 'OK' to try again or 'Cancel' to abort the copy."),
            QStringLiteral("Data File Copy Error"),
            MessageStyle::OKCancel + MessageStyle::IconExclamation};
}

// Has no Cancel because the caller decides alone: after a new choice it puts the previous file
// name back and asks again, otherwise it carries on with the file that was already active.
Message UnconvertibleDataFileMessage() {
    return {QStringLiteral("You can not use this file.  It could not be converted successfully.  "
                           "Select another data File."),
            QStringLiteral("File Conversion Error"),
            MessageStyle::OK + MessageStyle::IconExclamation};
}

// The reason is the error text of the failed lock or open. SelectActiveDataFile builds this
// message before it restores the previous name, so the path shown is that of the refused file.
Message DataFileOpenFailedMessage(const QString& path, const QString& reason) {
    return {QStringLiteral("The data file") + LineBreak + path + LineBreak +
                QStringLiteral("could not be opened.") + LineBreak + LineBreak + reason,
            QStringLiteral("File Selection Error"),
            MessageStyle::OK + MessageStyle::IconExclamation};
}

// Shown when the file is already active, so the choice still holds for the running program.
Message SettingsNotSavedMessage(const QString& reason) {
    return {QStringLiteral("The active data file could not be stored in the settings file, so "
                           "Tallyport will not remember it at the next start.") +
                LineBreak + LineBreak + reason,
            QStringLiteral("Tallyport Settings File Error"),
            MessageStyle::OK + MessageStyle::IconExclamation};
}

namespace {

// The path with its folder's links and "." / ".." resolved, for a file that
// may not exist yet.
QString ResolvedPath(const QString& path) {
    const QFileInfo info(path);
    // canonicalFilePath returns an empty string for a path that does not exist, so it is asked
    // about the folder and not about the file. With /data a link to /mnt/d, "/data/New.wat"
    // becomes "/mnt/d/New.wat" even before New.wat is created.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    // A missing folder has no links to resolve; tidying the absolute path is the best that can
    // still be compared.
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(info.fileName());
}

} // namespace

bool SameDataFile(const QString& a, const QString& b) {
    const QString first = a.trimmed();
    const QString second = b.trimmed();
    // An empty name matches nothing, not even another empty one, so having no active file never
    // blocks a copy or a deletion.
    if (first.isEmpty() || second.isEmpty())
        return false;
    bool known = false;
    if (PosixIo::SameFile(QFile::encodeName(first), QFile::encodeName(second), known))
        return true;
    // With known set, the answer from the disk is final and the paths are not consulted. They
    // decide only while known is still false.
    return !known && ResolvedPath(first) == ResolvedPath(second);
}

// A .dat file is refused as a copy source, though IsDeletableDataFileName accepts it.
bool IsCopyableDataFileName(const QString& name) {
    return EndsInOneOf(name.trimmed(), {".wat", ".xat"});
}

bool IsDeletableDataFileName(const QString& name) {
    return EndsInOneOf(name.trimmed(), {".dat", ".wat", ".xat"});
}

Message CopyActiveFileMessage() {
    return {QStringLiteral("You can not copy the active data file.  You can copy this file by "
                           "first selecting another data file as your active data file, and then "
                           "copying this file."),
            DataFileCopyErrorTitle, MessageStyle::OK + MessageStyle::IconExclamation};
}

// One text serves two failures, a missing file and a wrong suffix; Retry leads back to the file
// dialog.
Message CopySourceInvalidMessage() {
    return {QStringLiteral("The File You have choosen does not exist or is not a valid Tallyport "
                           "windows data file.  Please Try Again, or Cancel"),
            DataFileCopyErrorTitle, MessageStyle::RetryCancel + MessageStyle::IconExclamation};
}

QString CopyTargetPrompt(const QString& sourceTitle) {
    return QStringLiteral("You have selected the ") + sourceTitle +
           QStringLiteral(" investment data file to copy.") + LineBreak + LineBreak +
           QStringLiteral("Enter the target file name.  The '.wat' suffix will be added for you.");
}

QString CopyTargetPath(const QString& answer, const QString& directory) {
    QString target;
    // A relative answer with folders stays below the directory: "old/Fund" in "/home/u" gives
    // "/home/u/old/Fund.wat".
    if (answer.startsWith(QLatin1Char('/')) || directory.isEmpty())
        target = answer;
    else if (directory.endsWith(QLatin1Char('/')))
        target = directory + answer;
    else
        target = directory + QLatin1Char('/') + answer;
    // Other suffixes are kept and extended, so "Fund.xat" becomes "Fund.xat.wat". The prompt's
    // default ".Wat" sent back unchanged gets nothing added and is left to CheckDataFileName.
    // Completing the name here lets the caller's later checks see the path that will be written.
    if (!EndsInOneOf(target, {".wat"}))
        target += QStringLiteral(".wat");
    return target;
}

Message CopySameFileMessage() {
    return {
        QStringLiteral("The Target file is the same as the source file name.  Please Try again"),
        CopyTitle, MessageStyle::OKCancel + MessageStyle::IconQuestion};
}

Message CopyOntoActiveFileMessage() {
    return {QStringLiteral("You can not copy over the active data file.  Select another data file "
                           "as your active data file, and then copy over this file."),
            DataFileCopyErrorTitle, MessageStyle::OK + MessageStyle::IconExclamation};
}

// Takes the target first, while CopyFailedMessage and CopySucceededMessage take the source first.
// Both are strings, so swapped arguments would compile and ask about the wrong file. Any answer
// but Yes ends the copy with the target untouched.
Message CopyOverwriteQuestion(const QString& target, const QString& source) {
    return {QStringLiteral("The Target file:") + LineBreak + target + LineBreak +
                QStringLiteral("already exists.") + LineBreak + LineBreak +
                QStringLiteral("Do you want to copy") + LineBreak + source + LineBreak +
                QStringLiteral("over this file?"),
            CopyTitle, MessageStyle::YesNo + MessageStyle::IconQuestion};
}

// The cause is worded as likely because the caller passes no reason along, only the two names. OK
// starts the copy again from the source dialog.
Message CopyFailedMessage(const QString& source, const QString& target) {
    return {QStringLiteral("The Requested Copy of:") + LineBreak + source + LineBreak +
                QStringLiteral("to:") + LineBreak + target + LineBreak +
                QStringLiteral("Was NOT Successful.") + LineBreak + LineBreak +
                QStringLiteral("This is likely due to an invalid file") + LineBreak +
                QStringLiteral("name, or lack of disk space."),
            QStringLiteral("Tallyport File Copy Error!"),
            MessageStyle::OKCancel + MessageStyle::IconExclamation};
}

Message CopySucceededMessage(const QString& source, const QString& target) {
    return {QStringLiteral("The Requested Copy of:") + LineBreak + source + LineBreak +
                QStringLiteral("to:") + LineBreak + target + LineBreak +
                QStringLiteral("Was Successful."),
            CopyTitle, MessageStyle::OK + MessageStyle::IconInformation};
}

Message DeleteActiveFileMessage() {
    return {QStringLiteral("You can not delete the active data file.  Select another data file as "
                           "your active file, and then delete this file."),
            DataFileDeleteErrorTitle, MessageStyle::OK + MessageStyle::IconExclamation};
}

Message DeleteSourceInvalidMessage() {
    return {QStringLiteral("The File You have choosen does not exist or is not a Tallyport data "
                           "file.") +
                LineBreak + LineBreak + QStringLiteral("Please Try Again, or Cancel"),
            DataFileDeleteErrorTitle, MessageStyle::RetryCancel + MessageStyle::IconExclamation};
}

// DeleteDataFile goes on to delete only after OK; any other answer leaves the file alone.
Message DeleteConfirmation(const QString& name) {
    // Shown as it will be deleted: on Linux another letter case names
    // another file.
    const QString shown = WithoutTrailingBlanks(name);
    return {QStringLiteral("Click 'OK' to confirm deletion of the file:") + LineBreak + LineBreak +
                shown + LineBreak + LineBreak + QStringLiteral("Or click on 'CANCEL' to abort."),
            QStringLiteral("Delete Data File"),
            MessageStyle::OKCancel + MessageStyle::IconExclamation};
}

// Ends the command without another attempt, hence the single button.
Message DeleteFailedMessage() {
    return {QStringLiteral("We are unable to delete this file.  You may be able to delete if from "
                           "DOS or another file manager."),
            DataFileDeleteErrorTitle, MessageStyle::OK + MessageStyle::IconStop};
}
