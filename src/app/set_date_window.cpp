// SPDX-License-Identifier: GPL-3.0-or-later
#include "set_date_window.h"

#include <QGridLayout>
#include <QLabel>

#include "app/program_state.h"
#include "platform/platform.h"
#include "widgets/button_3d.h"
#include "widgets/masked_entry_field.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

namespace {

// Shows the computer's date or time and sets a new one, with one dialog serving both. Load picks
// the part, and m_part then decides the caption, mask, visible button and handler, so Load has to
// run before the dialog is used. StoreDate and StoreTime read the entry, combine it with the other
// half of the current clock and close the dialog on success. On failure both go through Rejected,
// which warns, clears the field and leaves the dialog open for another try.
const QColor NormalColour(0, 255, 255);
const QColor WarningColour(255, 64, 64);

} // namespace

SetDateWindow::SetDateWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("SetDateForm"));
    SetFixedDialogFlags(*this);
    setModal(true);

    m_currentDate = new QLabel(this);
    m_currentDate->setObjectName(QStringLiteral("CurrentDate"));
    m_currentDate->setAlignment(Qt::AlignCenter);
    m_currentDate->setMinimumHeight(TwipsToPixels(400));
    SetBackground(m_currentDate, Qt::black);
    SetTextColour(m_currentDate, NormalColour.rgb());
    m_promptLabel = CaptionLabel(QString(), this);
    m_promptLabel->setObjectName(QStringLiteral("PromptLabel"));
    m_newValue = new MaskedEntryField(this);
    m_newValue->setObjectName(QStringLiteral("NewValue"));
    m_storeIt = CommandButton("StoreIt", QStringLiteral("&Set New Date"), this, 1400);
    m_storeTime = CommandButton("StoreTime", QStringLiteral("&Set New Time"), this, 1400);
    m_canIt = CommandButton("CanIt", QStringLiteral("&Cancel"), this, 1400);
    connect(m_storeIt, &QPushButton::clicked, this, [this] { StoreDate(); });
    connect(m_storeTime, &QPushButton::clicked, this, [this] { StoreTime(); });
    connect(m_canIt, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // Enter in the field sets the entry, as the default button would.
    connect(m_newValue, &MaskedEntryField::confirmed, this, [this] {
        if (m_part == ClockPart::Date)
            StoreDate();
        else
            StoreTime();
    });

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_currentDate, 0, 0, 1, 3);
    grid->addWidget(m_promptLabel, 1, 0, 1, 2);
    grid->addWidget(m_newValue, 1, 2);
    grid->addWidget(m_storeIt, 2, 0);
    grid->addWidget(m_storeTime, 2, 1);
    grid->addWidget(m_canIt, 2, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

SetDateWindow::~SetDateWindow() = default;

bool SetDateWindow::Load(ClockPart part) {
    m_part = part;
    m_entryRefused = false;
    setWindowTitle(SetDateCaption(m_part));
    SetBackground(this, m_part == ClockPart::Date ? QColor(255, 255, 128) : QColor(128, 255, 128));
    m_promptLabel->setText(ClockPrompt(m_part));
    // The entry is read by position, not by separator, so the mask has to keep its groups starting
    // at columns 1, 4 and 7.
    m_newValue->setMask(m_part == ClockPart::Date ? QStringLiteral("99/99/9999")
                                                  : QStringLiteral("99:99:99"));
    m_newValue->setText(EmptyClockEntry(m_part));
    // Both buttons exist all the time; showing one and hiding the other keeps a handler from
    // reading the wrong kind of entry.
    m_storeIt->setVisible(m_part == ClockPart::Date);
    m_storeTime->setVisible(m_part == ClockPart::Time);
    (m_part == ClockPart::Date ? m_storeIt : m_storeTime)->setDefault(true);
    ShowCurrent();
    adjustSize();
    CentreOnScreen(*this);
    m_newValue->setFocus(Qt::OtherFocusReason);
    return true;
}

// Also takes back the warning colour left by Rejected. The text is a snapshot of the clock and
// does not tick.
void SetDateWindow::ShowCurrent() {
    SetTextColour(m_currentDate, NormalColour.rgb());
    m_currentDate->setText(CurrentClockText(m_part, m_platform.Now()));
}

// The clock is touched only when the entry gives a real date. 02-30-2024 passes the month and day
// ranges but is no calendar day, so it is refused before SetSystemClock is called. A clock that
// will not be set ends in the same refusal.
void SetDateWindow::StoreDate() {
    m_entryRefused = false;
    const std::optional<QDate> date = ReadDateEntry(m_newValue->text());
    // The time of day stays as it is.
    if (!date || !m_platform.SetSystemClock(QDateTime(*date, m_platform.Now().time()))) {
        Rejected();
        return;
    }
    done(QDialog::Accepted);
}

// Today's date is kept and only the time replaced. Seconds may be left out: "09:05" with blank
// seconds sets 09:05:00, while a blank hour or minute is refused.
void SetDateWindow::StoreTime() {
    m_entryRefused = false;
    const std::optional<QTime> time = ReadTimeEntry(m_newValue->text());
    if (!time || !m_platform.SetSystemClock(QDateTime(m_platform.Now().date(), *time))) {
        Rejected();
        return;
    }
    done(QDialog::Accepted);
}

// Shows two messages in turn in the label that normally holds the clock, about four seconds in
// all, and then puts the dialog back as Load left it, with an empty field that has the focus.
void SetDateWindow::Rejected() {
    SetTextColour(m_currentDate, WarningColour.rgb());
    m_currentDate->setText(ClockEntryRejectedText(m_part));
    m_platform.SetPointer(Pointer::Hourglass);
    // Lets the label repaint before the wait; otherwise the message might not appear until the
    // wait is over.
    m_platform.ProcessEvents();
    m_platform.WaitSeconds(2);
    m_currentDate->setText(ClockTryAgainText);
    m_platform.ProcessEvents();
    m_platform.WaitSeconds(2);
    m_entryRefused = true;
    m_newValue->setText(EmptyClockEntry(m_part));
    // Has to come after the messages, since it writes to the same label and restores its normal
    // colour.
    ShowCurrent();
    m_newValue->setFocus(Qt::OtherFocusReason);
    m_platform.SetPointer(Pointer::Normal);
}
