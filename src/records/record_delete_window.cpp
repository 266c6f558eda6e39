// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_delete_window.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/outside_change.h"
#include "app/program_state.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "records/record_delete_figures.h"
#include "widgets/button_3d.h"
#include "widgets/gauge.h"
#include "widgets/task_runner.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

// Asks for confirmation, deletes one record from the data file and shows the progress as it goes.
// Load must come first and return true: it fixes the record number that the later steps use. A
// click on Delete leads through DeleteThisRecord and the task runner to DeleteAndShow, whose file
// call advances the task; the watcher set in BuildControls turns these steps into views for Show.
// EditOperation is emptied on the ways out, and m_deleted decides the dialog's result.
RecordDeleteWindow::RecordDeleteWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("StatusForm"));
    SetFixedDialogFlags(*this);
    setModal(true);
    BuildControls();
}

RecordDeleteWindow::~RecordDeleteWindow() = default;

void RecordDeleteWindow::BuildControls() {
    setWindowTitle(DeleteStatusTitle);
    SetBackground(this, QColor(0xFF, 0xFF, 0x00));
    setFixedSize(TwipsToPixels(4695, 2280));

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    m_label->setFont(font);
    SetBackground(m_label, QColor(0xC0, 0xC0, 0xC0));

    m_gauge = new Gauge(this);
    m_gauge->setObjectName(QStringLiteral("Gauge"));
    m_gauge->setFillColour(QColor(0xFF, 0x00, 0x00));
    m_gauge->setFixedSize(TwipsToPixels(2745, 525));

    m_delete = CommandButton("Delete", QStringLiteral("&Delete This Record"), this);
    m_cancel = CommandButton("Cancel", QStringLiteral("&Cancel"), this);
    m_cancel->setCancel(true);
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteThisRecord(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_delete);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_gauge, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    setTabOrder(m_delete, m_cancel);

    m_runner = new TaskRunner(*this);
    // The file keeps its count while the delete runs; it is recounted after.
    m_deletion.Watch({.stepDone = [this](const LongTask& task) {
        // The count and m_record are read when a step is done, not when the watcher is set, so it
        // can be installed before Load has chosen the record.
        for (const DeleteView& view :
             DeleteProgress(m_state.RecordCount(), m_record).Copied(task.Done()))
            Show(view);
    }});
}

bool RecordDeleteWindow::Load() {
    CentreOnScreen(*this);
    m_platform.SetPointer(Pointer::Normal);
    // The number is kept apart from CurrentRecord, which DeleteAndShow moves after a successful
    // delete while the messages still need the old one.
    m_record = m_state.CurrentRecord;
    if (m_record < 1 || m_record > m_state.RecordCount()) {
        m_state.EditOperation.clear();
        ShowMessage(m_platform, NoRecordToDeleteMessage(m_record, m_state.RecordCount()));
        return false;
    }
    m_label->setText(DeleteStageText(DeleteStage::Confirm, m_record));
    // This range only gives an empty gauge during the confirmation; DeleteAndShow sets the real
    // one.
    m_gauge->setRange(0, 1);
    m_gauge->setValue(0);
    m_delete->setFocus(Qt::OtherFocusReason);
    return true;
}

void RecordDeleteWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_platform.SetPointer(Pointer::Normal);
}

void RecordDeleteWindow::reject() {
    if (m_runner->RefusesClose())
        return;
    // Once m_deleted is set, DeleteAndShow has already emptied the operation.
    if (!m_deleted)
        m_state.EditOperation.clear();
    QDialog::reject();
}

void RecordDeleteWindow::Show(const DeleteView& view) {
    m_label->setText(DeleteStageText(view.stage, m_record));
    m_gauge->setValue(view.gauge);
    // The delete runs inside a button click, so events are processed here to let the label and
    // gauge repaint before the next record is copied.
    m_platform.ProcessEvents();
}

void RecordDeleteWindow::DeleteThisRecord() {
    // Show processes events during the delete, so another click could get here; a task that is
    // running or finished is not started again.
    if (m_deletion.Running() || m_deletion.Finished())
        return;
    m_runner->Run(m_deletion, [this](LongTask& task) { return DeleteAndShow(task); });
    done(m_deleted ? QDialog::Accepted : QDialog::Rejected);
}

FileResult RecordDeleteWindow::DeleteAndShow(LongTask& task) {
    m_delete->setEnabled(false);
    m_cancel->setEnabled(false);
    m_platform.SetPointer(Pointer::Hourglass);

    // Built from the count before the delete, so that Completed still fills the gauge to the old n
    // when the file has become shorter.
    const DeleteProgress progress(m_state.RecordCount(), m_record);
    m_gauge->setRange(progress.GaugeMinimum(), progress.GaugeMaximum());
    for (const DeleteView& view : progress.Starting())
        Show(view);
    // The new file receives one record fewer than the old one, so a file of 5 takes 4 steps.
    task.SetSteps(m_state.RecordCount() - 1);
    const FileResult result =
        m_state.Portfolio.DeleteRecord(m_record, [&task](int done, int) { task.Advance(done); });

    // The edit window reloads its record once the operation is over, however
    // it ended.
    m_state.EditOperation.clear();
    // The record to delete is not the file's any more: the opener shows the
    // file as it is now.
    if (ReadAgainAfterRefusal(m_state, m_platform, result)) {
        // m_deleted is still false here, so DeleteThisRecord closes the window as rejected.
        return result;
    }
    // A result that reports an error can still have the new file in place; the record is gone
    // then, and the window counts it as deleted.
    m_deleted = result.ok || result.newContentInPlace;
    if (m_deleted) {
        // The last record of the shortened file becomes current, since the old number may now lie
        // past the end.
        m_state.CurrentRecord = m_state.RecordCount();
        Show(progress.Completed());
    }
    // Tested apart from m_deleted: a delete that took effect but reported a problem shows the
    // completed view first and then the message.
    if (!result) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, DeleteFailedMessage(m_record, result));
    } else {
        // Long enough to read that the delete is done.
        m_platform.WaitSeconds(1);
        m_platform.SetPointer(Pointer::Normal);
    }
    return result;
}
