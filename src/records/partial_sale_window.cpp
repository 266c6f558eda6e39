// SPDX-License-Identifier: GPL-3.0-or-later
#include "partial_sale_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/outside_change.h"
#include "app/program_state.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "records/add_investment_figures.h"
#include "records/amount_limit.h"
#include "records/partial_sale_figures.h"
#include "widgets/button_3d.h"
#include "widgets/masked_entry_field.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

namespace {

// Runs the dialog that sells part of one investment, from asking for the number of shares to
// showing what remains. Load must run after construction: it fills in the prompt, hides what
// belongs to the finished sale, and returns false when the sale cannot start. CompleteSale then
// checks the entry, stores both parts through the shared program state and switches the window to
// its finished look. Until something is stored the user can correct the number or cancel;
// afterwards only the button back to the edit form is left showing.
QLabel* MessageLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFixedWidth(TwipsToPixels(5400));
    return label;
}

} // namespace

PartialSaleWindow::PartialSaleWindow(ProgramState& state, Platform& platform,
                                     const InvestmentRecord& record, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform), m_record(record) {
    setObjectName(QStringLiteral("PShares"));
    SetFixedDialogFlags(*this);
    setModal(true);
    BuildControls();
}

PartialSaleWindow::~PartialSaleWindow() = default;

void PartialSaleWindow::BuildControls() {
    setWindowTitle(PartialSaleTitle);
    m_enterMsg0 = MessageLabel("EnterMsg0", this);
    m_enterMsg1 = MessageLabel("EnterMsg1", this);
    m_inputShares = new MaskedEntryField(this);
    m_inputShares->setObjectName(QStringLiteral("InputShares"));
    m_inputShares->setMask(QStringLiteral("#"));
    m_inputShares->setMaxLength(14);
    m_inputShares->setFixedWidth(TwipsToPixels(1800));

    m_complete = CommandButton("Complete", QStringLiteral("Complete The &Partial Sale"), this);
    m_rtnToEdit = CommandButton("RtnToEdit", QStringLiteral("Return to &Edit Form"), this);
    m_cancel = CommandButton("Cancel", QStringLiteral("&Cancel"), this);
    m_cancel->setCancel(true);
    connect(m_complete, &QPushButton::clicked, this, [this] { CompleteSale(); });
    // Load hides this button and only a stored sale shows it again, so by this way Accepted tells
    // the opener that the file has changed.
    connect(m_rtnToEdit, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_complete);
    buttons->addWidget(m_rtnToEdit);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_enterMsg0);
    layout->addWidget(m_inputShares, 0, Qt::AlignHCenter);
    layout->addWidget(m_enterMsg1);
    layout->addLayout(buttons);
    // The window takes its size from its contents and cannot be resized by hand, so a control that
    // came or went without keeping its room would change the window's size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // What shows once the sale is complete and the buttons that hide then
    // hold their room from the start, so nothing moves.
    for (QWidget* later : {static_cast<QWidget*>(m_enterMsg1), static_cast<QWidget*>(m_rtnToEdit),
                           static_cast<QWidget*>(m_complete), static_cast<QWidget*>(m_cancel)}) {
        QSizePolicy policy = later->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        later->setSizePolicy(policy);
    }
    // The texts differ in length and the second label is empty until the sale is stored, so both
    // get a minimum height from the start.
    m_enterMsg0->setMinimumHeight(TwipsToPixels(720));
    m_enterMsg1->setMinimumHeight(TwipsToPixels(720));
    setTabOrder(m_inputShares, m_complete);
    setTabOrder(m_complete, m_rtnToEdit);
    setTabOrder(m_rtnToEdit, m_cancel);
}

bool PartialSaleWindow::Load() {
    m_platform.SetPointer(Pointer::Normal);
    m_enterMsg0->setText(PartialSalePrompt(m_record.Shares));
    m_enterMsg1->hide();
    m_rtnToEdit->hide();
    KeepSizeWhileOpen(*this);
    CentreOnScreen(*this);
    // Records are numbered from 1, so 0 or a number past the last one means there is no record to
    // divide.
    if (m_state.CurrentRecord < 1 || m_state.CurrentRecord > m_state.RecordCount())
        return false;
    // The remainder becomes a new record, which a full file has no room for.
    if (AddIsRefused(m_state.RecordCount())) {
        // Refused before the user types anything, since the sale could not be stored in the end.
        ShowMessage(m_platform, RecordLimitMessage());
        return false;
    }
    m_inputShares->setFocus(Qt::OtherFocusReason);
    return true;
}

void PartialSaleWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_platform.SetPointer(Pointer::Normal);
}

void PartialSaleWindow::CompleteSale() {
    // After a stored sale m_record still holds the investment as it was before. Running again
    // would divide the full number of shares a second time.
    if (m_completed)
        return;
    const SoldSharesEntry entry = ReadSoldShares(m_inputShares->text(), m_record.Shares);
    // Set before the refusal is looked at, because a refused entry changes the field too: it shows
    // the typed text again or is cleared.
    m_inputShares->setText(entry.fieldText);
    if (!entry.refusal.isEmpty()) {
        m_inputShares->setFocus(Qt::OtherFocusReason);
        ShowMessage(m_platform, entry.refusal);
        return;
    }
    // Both parts are smaller than the investment, so they fit when it does.
    if (!FitsMoneyRange(m_record)) {
        ShowMessage(m_platform, AmountTooLargeMessage(PartialSaleTitle));
        return;
    }

    m_platform.SetPointer(Pointer::Hourglass);
    int remainderNumber = 0;
    // The split starts from m_record, the copy this window was opened with, and is written over
    // the current record. remainderNumber is filled in through the reference and means something
    // only once the sale is stored.
    const FileResult stored = m_state.Portfolio.Change([&](InvestmentFile& file) {
        return PartialSale(file, m_state.CurrentRecord, m_record, entry.soldShares,
                           &remainderNumber);
    });
    // Put back before any of the messages below, so that none of them appears under an hourglass.
    m_platform.SetPointer(Pointer::Normal);
    // The record sold from is not the file's any more: its opener shows the
    // file as it is now.
    if (ReadAgainAfterRefusal(m_state, m_platform, stored)) {
        done(QDialog::Rejected);
        return;
    }
    // A save can report a failure and still have put the new file in place. The user then sees the
    // message, but the window goes on as after a success, since another try would sell the shares
    // twice.
    const bool inPlace = stored.ok || stored.newContentInPlace;
    if (!stored)
        ShowMessage(m_platform, PartialSaleFailedMessage(stored));
    if (!inPlace) {
        // Nothing was stored: the user may try again or cancel.
        m_inputShares->setFocus(Qt::OtherFocusReason);
        return;
    }

    m_completed = true;
    // Worked out again from the same record and shares that were stored, so the figures shown
    // match the appended record.
    const InvestmentRecord remainder = SplitForPartialSale(m_record, entry.soldShares).remainder;
    m_enterMsg0->setText(PartialSaleDoneText(remainder, entry.decimals, remainderNumber));
    m_enterMsg1->setText(PartialSaleNextStepText());
    m_complete->hide();
    m_cancel->hide();
    // The number stays readable as a record of what was sold, but can no longer be changed.
    m_inputShares->setEnabled(false);
    m_enterMsg1->show();
    m_rtnToEdit->show();
    // The button that was used is hidden and the entry field disabled, so the default and the
    // focus move to the one step left, and Enter returns to the edit form.
    m_rtnToEdit->setDefault(true);
    m_rtnToEdit->setFocus(Qt::OtherFocusReason);
}
