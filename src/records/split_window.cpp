// SPDX-License-Identifier: GPL-3.0-or-later
#include "split_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/outside_change.h"
#include "app/program_state.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "records/split_figures.h"
#include "widgets/button_3d.h"
#include "widgets/masked_entry_field.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

namespace {

// Asks for a split ratio, applies it to a copy of the record given to the constructor and writes
// the result over record CurrentRecord. The caller runs Load before showing the window and must
// not go on when it returns false. CompleteSplit does the rest in one pass: read the ratio, work
// out the split, write it, show a notice and close. A refusal of the ratio or of the split leaves
// the window open for another try.
MaskedEntryField* RatioField(const char* name, QWidget* parent) {
    auto* field = new MaskedEntryField(parent);
    field->setObjectName(QLatin1String(name));
    field->setMask(QStringLiteral("#"));
    field->setMaxLength(8);
    field->setFixedWidth(TwipsToPixels(900));
    return field;
}

} // namespace

SplitWindow::SplitWindow(ProgramState& state, Platform& platform, const InvestmentRecord& record,
                         QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform), m_record(record) {
    setObjectName(QStringLiteral("SSPLIT"));
    SetFixedDialogFlags(*this);
    setModal(true);
    BuildControls();
}

SplitWindow::~SplitWindow() = default;

void SplitWindow::BuildControls() {
    setWindowTitle(SplitTitle);
    m_enterMsg = new QLabel(this);
    m_enterMsg->setObjectName(QStringLiteral("EnterMsg"));
    m_enterMsg->setTextFormat(Qt::PlainText);
    m_enterMsg->setWordWrap(true);
    m_enterMsg->setAlignment(Qt::AlignCenter);
    // The width is fixed so that a longer text wraps and adds height instead of widening the
    // dialog.
    m_enterMsg->setFixedWidth(TwipsToPixels(4200));
    m_enterMsg->setMinimumHeight(TwipsToPixels(600));
    m_in1 = RatioField("In1", this);
    m_in2 = RatioField("In2", this);
    auto* between = CaptionLabel(QStringLiteral("For/To"), this);

    m_complete = CommandButton("Complete", QStringLiteral("Complete Sp&lit"), this);
    m_cancel = CommandButton("Cancel", QStringLiteral("&Cancel"), this);
    m_cancel->setCancel(true);
    connect(m_complete, &QPushButton::clicked, this, [this] { CompleteSplit(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto* ratio = new QHBoxLayout;
    ratio->addStretch();
    ratio->addWidget(m_in1);
    ratio->addWidget(between);
    ratio->addWidget(m_in2);
    ratio->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_complete);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_enterMsg);
    layout->addLayout(ratio);
    layout->addLayout(buttons);
    // Ties the dialog's size to its layout's size hint, so the user cannot resize it and it
    // follows the height of the message.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(m_in1, m_in2);
    setTabOrder(m_in2, m_complete);
    setTabOrder(m_complete, m_cancel);
}

bool SplitWindow::Load() {
    m_platform.SetPointer(Pointer::Normal);
    m_enterMsg->setText(SplitPrompt());
    // The prompt has to be set before this, since its wrapped height decides the size, and the
    // size has to be settled before the window is centred.
    adjustSize();
    CentreOnScreen(*this);
    // Records are numbered from 1, so 0 and anything past RecordCount() name no record that could
    // be overwritten.
    if (m_state.CurrentRecord < 1 || m_state.CurrentRecord > m_state.RecordCount())
        return false;
    m_in1->setFocus(Qt::OtherFocusReason);
    return true;
}

void SplitWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_platform.SetPointer(Pointer::Normal);
}

void SplitWindow::CompleteSplit() {
    // The events handled while the notice is up could bring a click back here; without this test
    // the split would be written a second time.
    if (m_completed)
        return;
    const SplitRatio ratio = ReadSplitRatio(m_in1->text(), m_in2->text());
    // The fields show the filtered texts even when the ratio is refused, so the user sees exactly
    // what was read.
    m_in1->setText(ratio.first);
    m_in2->setText(ratio.second);
    if (!ratio.refusal.isEmpty()) {
        ShowMessage(m_platform, ratio.refusal);
        return;
    }
    // m_record is const and the split is a separate copy, so a retry after a failed write starts
    // again from the unsplit figures rather than splitting twice.
    const SplitResult split = SplitRecord(m_record, ratio.a, ratio.b);
    if (!split.refusal.isEmpty()) {
        ShowMessage(m_platform, split.refusal);
        return;
    }

    m_platform.SetPointer(Pointer::Hourglass);
    const FileResult written = m_state.Portfolio.WriteRecord(m_state.CurrentRecord, split.record);
    // Restored before the result is looked at, so that messages below do not appear under the
    // hourglass.
    m_platform.SetPointer(Pointer::Normal);
    // The record split is not the file's any more: its opener shows the file
    // as it is now.
    if (ReadAgainAfterRefusal(m_state, m_platform, written)) {
        done(QDialog::Rejected);
        return;
    }
    if (!written) {
        ShowMessage(m_platform, SplitFailedMessage(m_state.CurrentRecord, written));
        return;
    }

    // Set only once the write has succeeded, and before events are processed, because Completed()
    // and the test at the top rely on it.
    m_completed = true;
    m_enterMsg->setText(SplitNotice(ratio.first, ratio.second));
    // The casts give the braced list a single element type; without them the mixed pointer types
    // would not let the loop deduce one.
    for (QWidget* control : {static_cast<QWidget*>(m_in1), static_cast<QWidget*>(m_in2),
                             static_cast<QWidget*>(m_complete), static_cast<QWidget*>(m_cancel)})
        control->setEnabled(false);
    // Lets the notice and the disabled controls be drawn before the wait starts.
    m_platform.ProcessEvents();
    // Long enough to read the notice.
    m_platform.WaitSeconds(3);
    done(QDialog::Accepted);
}
