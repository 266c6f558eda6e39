// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data_file_commands.h"

#include <QFileInfo>
#include <QWidget>

#include <utility>

#include "app/data_file_command_texts.h"
#include "app/program_state.h"
#include "app/start_file.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "records/conversion_window.h"
#include "records/data_file_selection.h"
#include "records/investment_file.h"
#include "system/system_utilities.h"

namespace {

// The data file dialogs open in the active file's folder, where the user's
// other data files are, not wherever the program was started from.
QString DataFolderOf(const ProgramState& state) {
    return state.ActiveDataFile().isEmpty() ? QString()
                                            : QFileInfo(state.ActiveDataFile()).absolutePath();
}

OpenFileRequest SelectRequest(const QString& title, const ProgramState& state) {
    OpenFileRequest request;
    request.title = title;
    request.initialDirectory = DataFolderOf(state);
    request.filters = {{WinDataFilesDescription, WinDataFilesPatterns},
                       {AllDataFilesDescription, AllDataFilesPatterns}};
    request.selectedFilter = 1;
    request.defaultExtension = DataFileDefaultExtension;
    return request;
}

OpenFileRequest CopyRequest(const ProgramState& state) {
    OpenFileRequest request;
    request.title = CopyDialogTitle;
    request.initialDirectory = DataFolderOf(state);
    request.filters = {{WinDataFilesDescription, WinDataFilesPatterns}};
    request.selectedFilter = 0;
    request.defaultExtension = DataFileDefaultExtension;
    return request;
}

// The open-file dialog, with the window disabled while it is open.
// pointer: the one the command shows around the dialog; the normal pointer
// shows while the dialog waits for the user.
QString AskForFile(Platform& platform, QWidget* window, const OpenFileRequest& request,
                   Pointer pointer = Pointer::Normal) {
    if (window)
        window->setEnabled(false);
    if (pointer != Pointer::Normal)
        platform.SetPointer(Pointer::Normal);
    const QString chosen = platform.OpenFileDialog(request);
    if (pointer != Pointer::Normal)
        platform.SetPointer(pointer);
    if (window) {
        window->setEnabled(true);
        window->repaint();
    }
    // The name as the dialog gives it: a blank at its end is part of a
    // Linux file's name, and trimming it would name another file.
    return chosen;
}

// A newly chosen file of older records goes to the conversion window; on
// success the converted file is the active one, open and counted.
bool ConvertToCurrentFormat(ProgramState& state, Platform& platform, QWidget* window) {
    ConversionWindow conversion(state, platform, window);
    if (conversion.Load())
        platform.ShowModal(conversion);
    return conversion.Converted();
}

} // namespace

QString SelectActiveDataFile(ProgramState& state, Platform& platform, QWidget* window,
                             const QString& offered) {
    platform.SetPointer(Pointer::Hourglass);
    // A refused choice brings back the file that was active before.
    const QString previous = state.ActiveDataFile();
    // The views hear of the file chosen once it is open, and of nothing
    // when the one that was active is open again.
    const PortfolioModel::Hold hold(state.Portfolio);
    state.Portfolio.Close();

    QString firstAnswer = offered;
    for (;;) {
        QString chosen = !firstAnswer.isEmpty()
                             ? std::exchange(firstAnswer, QString())
                             : AskForFile(platform, window, SelectRequest(SelectDialogTitle, state),
                                          Pointer::Hourglass);
        DataFileNameProblem problem = DataFileNameProblem::None;
        while (!chosen.isEmpty() &&
               (problem = CheckDataFileName(chosen)) != DataFileNameProblem::None) {
            if (ShowMessage(platform, InvalidDataFileNameMessage(problem)) !=
                MessageAnswer::Retry) {
                chosen.clear();
                break;
            }
            chosen = AskForFile(platform, window, SelectRequest(SelectDialogTitle, state),
                                Pointer::Hourglass);
        }
        const bool newChoice = !chosen.isEmpty();
        if (newChoice)
            state.SetActiveDataFile(chosen);

        // The file's lock first: a file another copy of Tallyport has open,
        // or a command is writing, is refused as a file that cannot be opened.
        FileResult opened = LockActiveDataFile(state);
        if (opened)
            opened = state.Portfolio.OpenActiveDataFile(state.ActiveDataFile());
        if (!opened) {
            ShowMessage(platform, DataFileOpenFailedMessage(state.ActiveDataFile(), opened.error));
            if (newChoice) {
                state.SetActiveDataFile(previous);
                continue;
            }
            break;
        }
        // A file that was active already is converted only when chosen again;
        // cancelling the dialog never starts a conversion.
        if (state.Portfolio.HoldsUnconvertedRecords() &&
            !(newChoice && ConvertToCurrentFormat(state, platform, window))) {
            ShowMessage(platform, UnconvertibleDataFileMessage());
            state.Portfolio.Close();
            if (newChoice) {
                state.SetActiveDataFile(previous);
                continue;
            }
            // The file that was already active stays open but unusable, as
            // at start-up, rather than asking for a file again and again.
            if (const FileResult reopened =
                    state.Portfolio.OpenActiveDataFile(state.ActiveDataFile());
                !reopened)
                ShowMessage(platform,
                            DataFileOpenFailedMessage(state.ActiveDataFile(), reopened.error));
        }
        // A conversion makes its new file the active one, under its own lock.
        if (const FileResult locked = LockActiveDataFile(state); !locked && newChoice) {
            ShowMessage(platform, DataFileOpenFailedMessage(state.ActiveDataFile(), locked.error));
            state.Portfolio.Close();
            state.SetActiveDataFile(previous);
            continue;
        }
        break;
    }

    const FileResult remembered =
        UpdateSettingsRecord(state.ProgramDir, IndexPrintRecord, [&state](SettingsRecord& record) {
            record.FilePath = state.ActiveDataFile();
        });
    if (!remembered)
        ShowMessage(platform, SettingsNotSavedMessage(remembered.error));

    platform.SetPointer(Pointer::Normal);
    return DataFileStatusLine(state.ActiveDataFile(), state.RecordCount(), true);
}

void CopyDataFile(ProgramState& state, Platform& platform, QWidget* window) {
    for (;;) {
        const QString source = AskForFile(platform, window, CopyRequest(state));
        if (source.isEmpty())
            return;
        if (SameDataFile(source, state.ActiveDataFile())) {
            ShowMessage(platform, CopyActiveFileMessage());
            return;
        }
        if (!FileExists(source) || !IsCopyableDataFileName(source)) {
            if (ShowMessage(platform, CopySourceInvalidMessage()) == MessageAnswer::Retry)
                continue;
            return;
        }
        const QString answer =
            platform.InputBox(CopyTargetPrompt(FileTitle(source)), CopyTitle, CopyTargetDefault)
                .trimmed();
        if (answer.isEmpty())
            return;
        // A name typed without a folder is a file of the home, as on the
        // original system, where the program's own directory was current.
        const QString target = CopyTargetPath(answer, state.ProgramDir);
        // The copy must be a file Select accepts: a name before ".wat", a
        // path the settings can hold.
        if (const DataFileNameProblem problem = CheckDataFileName(target);
            problem != DataFileNameProblem::None) {
            if (ShowMessage(platform, CopyTargetNameMessage(problem)) == MessageAnswer::OK)
                continue;
            return;
        }
        if (SameDataFile(target, source)) {
            if (ShowMessage(platform, CopySameFileMessage()) == MessageAnswer::OK)
                continue;
            return;
        }
        // The active file stays open for the whole run; copying over it would
        // leave the program working on records that are no longer on disk.
        if (SameDataFile(target, state.ActiveDataFile())) {
            ShowMessage(platform, CopyOntoActiveFileMessage());
            return;
        }
        if (FileExists(target) &&
            ShowMessage(platform, CopyOverwriteQuestion(target, source)) != MessageAnswer::Yes)
            return;
        if (!CopyFile(source, target)) {
            if (ShowMessage(platform, CopyFailedMessage(source, target)) == MessageAnswer::OK)
                continue;
            return;
        }
        ShowMessage(platform, CopySucceededMessage(source, target));
        return;
    }
}

void DeleteDataFile(ProgramState& state, Platform& platform, QWidget* window) {
    for (;;) {
        const QString name = AskForFile(platform, window, SelectRequest(DeleteDialogTitle, state));
        if (name.isEmpty())
            return;
        if (SameDataFile(name, state.ActiveDataFile())) {
            ShowMessage(platform, DeleteActiveFileMessage());
            return;
        }
        if (!FileExists(name) || !IsDeletableDataFileName(name)) {
            if (ShowMessage(platform, DeleteSourceInvalidMessage()) == MessageAnswer::Retry)
                continue;
            return;
        }
        if (ShowMessage(platform, DeleteConfirmation(name)) != MessageAnswer::OK)
            return;
        if (!DeleteFiles(name))
            ShowMessage(platform, DeleteFailedMessage());
        return;
    }
}
