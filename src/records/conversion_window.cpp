// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/conversion_window.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

#include "app/program_state.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "records/conversion_figures.h"
#include "widgets/gauge.h"
#include "widgets/task_runner.h"
#include "widgets/twips.h"
#include "widgets/window_placement.h"

// Converts the active data file from an older format into a new file and makes that the active
// one, with a gauge and a message line to show progress. Load comes first: it closes the
// portfolio, reads the old records into m_old and schedules Convert for when the window is shown.
// Convert runs ConvertAndOpen through the task runner and closes the dialog, accepted only if the
// new file was opened. When Load returns false nothing has been scheduled.
ConversionWindow::ConversionWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("FConvertForm"));
    SetFixedDialogFlags(*this);
    setModal(true);
    BuildControls();
}

ConversionWindow::~ConversionWindow() = default;

void ConversionWindow::BuildControls() {
    setWindowTitle(ConversionTitle);
    m_gauge = new Gauge(this);
    m_gauge->setObjectName(QStringLiteral("ConvertGauge"));
    m_gauge->setFillColour(QColor(0x00, 0x00, 0x80));
    m_gauge->setFixedSize(TwipsToPixels(4500, 400));

    m_msg = new QLabel(this);
    m_msg->setObjectName(QStringLiteral("MSG"));
    m_msg->setTextFormat(Qt::PlainText);
    m_msg->setAlignment(Qt::AlignCenter);
    m_msg->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_msg->setFixedWidth(TwipsToPixels(4500));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    m_msg->setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_gauge);
    layout->addWidget(m_msg);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_runner = new TaskRunner(*this);
    m_runner->DriveGauge(m_gauge);
    // Each finished step puts its name and running count on the message line.
    m_conversion.Watch({.stepDone = [this](const LongTask& task) {
        ShowMsg(ConvertingRecordText(task.About(), task.Done()));
    }});
}

bool ConversionWindow::Load() {
    m_platform.SetPointer(Pointer::Hourglass);
    // The portfolio stays closed on both refusals below, so after a false return the caller has no
    // open data file.
    m_state.Portfolio.Close();
    m_source = m_state.ActiveDataFile().trimmed();

    m_old = ReadOldDataFile(m_source);
    // The pointer goes back to normal before the message box, which waits for the user.
    if (!m_old.result) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, ConversionReadFailedMessage(m_source, m_old.result));
        return false;
    }
    if (m_old.format == OldFormat::Unknown) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, NotAnOldDataFileMessage());
        return false;
    }
    ShowMessage(m_platform, ConversionNoteMessage());
    m_gauge->setRange(0, m_old.count);
    m_gauge->setValue(0);
    adjustSize();
    CentreOnScreen(*this);
    // Load has to return before the window can appear, so the work is only scheduled here.
    m_runner->StartOnceShown([this] { Convert(); });
    return true;
}

void ConversionWindow::reject() {
    // Escape and the close box end up here. They are ignored until the conversion has finished;
    // Convert closes the window through done(), which does not pass this check.
    if (m_runner->RefusesClose() || !m_conversion.Finished())
        return;
    QDialog::reject();
}

void ConversionWindow::ShowMsg(const QString& text) {
    m_msg->setText(text);
    // The conversion keeps the event loop waiting, so events are handled here to let the new text
    // be painted.
    m_platform.ProcessEvents();
}

void ConversionWindow::Convert() {
    const FileResult& result =
        m_runner->Run(m_conversion, [this](LongTask& task) { return ConvertAndOpen(task); });
    m_converted = result.ok;
    done(m_converted ? QDialog::Accepted : QDialog::Rejected);
}

// The conversion, then the new file as the active one; success only when it
// is open.
FileResult ConversionWindow::ConvertAndOpen(LongTask& task) {
    m_platform.SetPointer(Pointer::Hourglass);
    // Uses the records Load read, so m_old must stay untouched until this call returns.
    m_outcome = ConvertOldDataFile(m_source, m_old, task);
    // The old records are no longer needed.
    m_old = OldDataFile();

    // A failed result with its new content in place does not stop here: the converted file exists,
    // so the user is told further down and the work goes on.
    if (!m_outcome.result && !m_outcome.result.newContentInPlace) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, ConversionSaveFailedMessage(m_outcome.target, m_outcome.result));
        return m_outcome.result;
    }
    ShowMsg(ConversionCompleteText(m_outcome.records));

    // Any record error ends the run before the active file name is changed, so the old file
    // remains the active one.
    if (m_outcome.errors > 0) {
        m_platform.WaitSeconds(1);
        ShowMsg(ConversionErrorsText(m_outcome.errors));
        m_platform.Beep();
        m_platform.WaitSeconds(2);
        m_platform.Beep();
        m_platform.SetPointer(Pointer::Normal);
        return FileResult::failure(ConversionErrorsText(m_outcome.errors));
    }

    if (m_outcome.result.newContentInPlace) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, ConversionNotSyncedMessage(m_outcome.result));
        m_platform.SetPointer(Pointer::Hourglass);
    }
    // The name is switched before the file is opened, so if opening fails the converted file is
    // still the active name.
    m_state.SetActiveDataFile(m_outcome.target);
    if (const FileResult opened = m_state.Portfolio.OpenActiveDataFile(m_outcome.target); !opened) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, ConvertedFileNotOpenedMessage(m_outcome.target, opened));
        return opened;
    }

    // The pauses give the user time to read each line before the next replaces it.
    m_platform.WaitSeconds(1);
    ShowMsg(ConversionSucceededText);
    m_platform.WaitSeconds(2);
    ShowMsg(ConvertedFileText(m_outcome.target));
    m_platform.WaitSeconds(3);
    m_platform.SetPointer(Pointer::Normal);
    if (!m_outcome.backup.isEmpty())
        ShowMessage(m_platform, BackupKeptMessage(m_outcome.target, m_outcome.backup));
    return FileResult::success();
}
