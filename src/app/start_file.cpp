// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_file.h"

#include <QFile>

#include <filesystem>
#include <system_error>

#include "app/data_file_command_texts.h"
#include "app/program_state.h"
#include "records/data_file_selection.h"
#include "records/investment_file.h"

// Judges whether a data file named on the command line can serve for one start, and opens the
// active data file under its lock. StartProgram stores an accepted path in
// state.Settings.FilePath, the field from which OpenLockedDataFileAtStartUp works out the active
// path, so the judging has to come first. Refusals travel as sentences for the user, and an empty
// one means accepted.
QString StartFileRefusal(const QString& path) {
    if (const DataFileNameProblem problem = CheckDataFileName(path);
        problem != DataFileNameProblem::None)
        return NameProblemText(problem);

    std::error_code error;
    // status follows symbolic links, so a link to a regular file passes. With the error argument
    // it reports failures there instead of throwing.
    const std::filesystem::file_status status =
        std::filesystem::status(QFile::encodeName(path).toStdString(), error);
    // Tested before error, which may also be set for a missing file and would give the vaguer
    // text.
    if (status.type() == std::filesystem::file_type::not_found)
        return QStringLiteral("The file does not exist.");
    if (error)
        return QStringLiteral("The file can not be reached: %1.")
            .arg(QString::fromLocal8Bit(error.message().c_str()));
    if (status.type() == std::filesystem::file_type::directory)
        return QStringLiteral("It is a folder, not a file.");
    // Pipes and devices are turned away before the open below, which could block on them.
    if (status.type() != std::filesystem::file_type::regular)
        return QStringLiteral("It is not a regular file.");

    InvestmentFile file;
    if (const FileResult opened = file.OpenActiveDataFile(path); !opened) {
        // The message names the file already.
        QString reason = opened.error;
        // "/d/a.wat: no access" becomes "no access"; the 2 covers the colon and the blank.
        if (reason.startsWith(path + QStringLiteral(": ")))
            reason = reason.mid(path.size() + 2);
        return QStringLiteral("It could not be opened: %1.").arg(reason);
    }
    if (file.HoldsUnconvertedRecords())
        return QStringLiteral("Its records are not in the current format, and it could not be "
                              "converted.");
    return QString();
}

Message StartFileRefusedMessage(const QString& path, const QString& reason) {
    return {QStringLiteral("The data file") + LineBreak + path + LineBreak +
                QStringLiteral("given to Tallyport can not be used.  ") + reason + LineBreak +
                LineBreak + QStringLiteral("Tallyport opens its usual data file instead."),
            QStringLiteral("File Selection Error"),
            MessageStyle::OK + MessageStyle::IconExclamation};
}

// Reads the path from state, so SetActiveDataFile must have run before.
FileResult LockActiveDataFile(ProgramState& state) {
    if (state.ActiveFileLock.Lock(state.ActiveDataFile()) == InstanceLock::HeldByOtherCopy)
        return FileResult::failure(
            QStringLiteral("The file is open in another copy of Tallyport (in its window with "
                           "another home, or a command that writes it)."));
    return FileResult::success();
}

DataFileOpening OpenLockedDataFileAtStartUp(ProgramState& state) {
    const QString path = StartUpDataFilePath(state.Settings.FilePath, state.ProgramDir);
    state.SetActiveDataFile(path);
    if (const FileResult locked = LockActiveDataFile(state); !locked) {
        // No earlier file may stay open while state already names the refused one.
        state.Portfolio.Close();
        DataFileOpening refused;
        refused.activeDataFile = path;
        refused.statusLine = DataFileStatusLine(path, 0);
        refused.result = FileResult::failure(path + QStringLiteral(": ") + locked.error);
        return refused;
    }
    DataFileOpening opening;
    // The callback replaces the whole opening, then what Change returns is stored as its final
    // result.
    opening.result = state.Portfolio.Change([&](InvestmentFile& file) {
        opening = OpenDataFileAtStartUp(file, path, state.ProgramDir);
        return opening.result;
    });
    return opening;
}
