// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_display_window.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/program_state.h"
#include "platform/platform.h"
#include "platform/printer_check.h"
#include "platform/show_message.h"
#include "records/day_numbers.h"
#include "records/record_display_figures.h"
#include "widgets/button_3d.h"
#include "widgets/figure_display.h"
#include "widgets/scroll_bar_3d.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

// Shows one record of the data file at a time and lets the user page through them with a scroll
// bar. Load has to succeed before the window is shown: it sets the bar to the range of records and
// shows the first one. After that a change of the bar's value, by the user or by SetRecord, calls
// ShowRecord, which moves CurrentRecord, reads the record and fills the labels. The closing
// buttons both accept the dialog, and the opener tells them apart by Outcome.
RecordDisplayWindow::RecordDisplayWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("DRForm"));
    SetFixedDialogFlags(*this);
    setModal(true);
    BuildControls();
}

RecordDisplayWindow::~RecordDisplayWindow() = default;

void RecordDisplayWindow::BuildControls() {
    // Apart from the comment, the value labels are not kept in members. They are reached by name,
    // so a name given here must match the key used in record_display_figures.cpp.
    auto value = [this](const char* name) { return ValueLabel(name, this, 1600); };
    m_comment = value("Comment");
    // This text stands only until a record is shown, when the record's own comment replaces it.
    m_comment->setText(QStringLiteral(" Comment:"));
    m_comment->setWordWrap(true);
    m_comment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_comment->setMinimumHeight(TwipsToPixels(900));
    auto* daysCaption = CaptionLabel(QStringLiteral(" Number of Days Investment Held:"), this);
    // This caption needs a name, unlike the others, because its wording changes with the kind of
    // record shown.
    daysCaption->setObjectName(QStringLiteral("NDaysLabel"));

    CaptionValueGrid values(this, 2);
    values.AddRow(QStringLiteral(" Investment Item Description:"), {value("SName")});
    values.AddRow(QStringLiteral(" Number Shares / Items This Investment:"), {value("Nshares")});
    values.AddRow(QStringLiteral(" Date Investment Purchased:"), {value("DatePur"), value("BDOW")});
    values.AddRow(QStringLiteral(" Price Per Share or Item (Bought):"), {value("PricePur")});
    values.AddRow(QStringLiteral(" Total Commissions and Fees (Bought):"), {value("CommPur")});
    values.AddRow(QStringLiteral(" Total Investment Cost:"), {value("TTLPur")});
    values.AddRow(QStringLiteral(" Date Investment Sold:"), {value("DateSold"), value("SDOW")});
    values.AddRow(QStringLiteral(" Price Per Share or Item (Sold):"), {value("PriceSold")});
    values.AddRow(QStringLiteral(" Total Commission and Fees (Sold):"), {value("CommSold")});
    values.AddRow(QStringLiteral(" Total Amount Recieved at Sale:"), {value("TTLSold")});
    values.AddRow(QStringLiteral(" Total Amount of Profit:"), {value("TTLProfit")});
    values.AddRow(QStringLiteral(" Profit as a Percent of Investment:"), {value("PftPercent")});
    values.AddRow(QStringLiteral(" Effective Annual Percentage Profit:"), {value("PftAnnual")});
    values.AddRow(daysCaption, {value("NDaysHeld")});

    CaptionValueGrid pricing(this, 1);
    pricing.AddRow(QStringLiteral(" Record Type:"), {value("Rtype")});
    pricing.AddRow(QStringLiteral("Track Symbol:"), {value("Csymb")});
    pricing.AddRow(QStringLiteral(" Current Price:"), {value("CurPrice")});
    pricing.AddRow(QStringLiteral("  Potential Profit/Loss:"), {value("PPorL")});
    pricing.AddRow(QStringLiteral(" PE Ratio:"), {value("CPERatio")});
    pricing.AddRow(QStringLiteral(" Dividend %:"), {value("Cdiv")});
    pricing.AddFullRow(m_comment);
    pricing.EndWithStretch();

    m_scrollBar = new ScrollBar3D(this);
    m_scrollBar->setObjectName(QStringLiteral("ScrollBar"));
    m_scrollBar->setOrientation(Qt::Vertical);
    // Both the user's scrolling and SetRecord come through this connection, so the bar and the
    // record on display stay in step.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int n) { ShowRecord(n); });

    m_selectNewRec =
        CommandButton("SelectNewRec", QStringLiteral("&Select New Record"), this, 2000);
    m_rtnMain = CommandButton("RtnMain", QStringLiteral("Return to Main &Menu"), this, 2000);
    m_printIt = CommandButton("PrintIt", QStringLiteral("&Print Form"), this, 2000);
    connect(m_selectNewRec, &QPushButton::clicked, this, [this] { SelectNewRecord(); });
    connect(m_rtnMain, &QPushButton::clicked, this, [this] { ReturnToMainMenu(); });
    connect(m_printIt, &QPushButton::clicked, this, [this] { PrintForm(); });
    LayOutRecordWindow(this, values.Layout(), pricing.Layout(), m_scrollBar,
                       {m_selectNewRec, m_rtnMain, m_printIt});
}

bool RecordDisplayWindow::Load() {
    adjustSize();
    CentreOnScreen(*this);
    if (m_state.RecordCount() < 1)
        return false;

    // The count has been checked above, so the lower bound cannot exceed the upper one. In a file
    // of 5 records a CurrentRecord of 7 becomes 5, and 0 becomes 1.
    const int first = qBound(1, m_state.CurrentRecord, m_state.RecordCount());
    {
        // Setting the limits can move the bar's value and emit valueChanged, which would read a
        // record and overwrite CurrentRecord before the bar is ready. The signals stay blocked
        // until the end of this block.
        const QSignalBlocker quiet(m_scrollBar);
        m_scrollBar->setMinimum(1);
        m_scrollBar->setMaximum(m_state.RecordCount());
        m_scrollBar->setSmallStep(1);
        m_scrollBar->setLargeStep(1);
        m_scrollBar->setValue(first);
    }
    // Called directly, since the blocked setValue above has not triggered it.
    ShowRecord(first);
    // The records page from the keyboard at once: PgDn shows the next one.
    m_scrollBar->setFocus(Qt::OtherFocusReason);
    return true;
}

void RecordDisplayWindow::SetRecord(int n) {
    // The bar keeps n within its limits. When n is already its value no signal follows, so the
    // record is not read again.
    m_scrollBar->setValue(n);
}

void RecordDisplayWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_platform.SetPointer(Pointer::Normal);
}

void RecordDisplayWindow::ShowRecord(int n) {
    // Set before the read, so CurrentRecord agrees with the scroll bar even when the record turns
    // out to be unreadable.
    m_state.CurrentRecord = n;
    const std::optional<InvestmentRecord> record = m_state.Portfolio.ReadRecord(n);
    // The date is asked for at each record, so the days of an open investment stay right if the
    // window is left open past midnight. The labels are filled before the message below, so the
    // previous record's figures are not on screen behind it.
    ShowFigures(*this, record ? ShowRecordFigures(*record, n, m_state.RecordCount(),
                                                  DayNumber(m_platform.Today()))
                              : UnreadableRecordFigures(n, m_state.RecordCount()));
    if (!record)
        ShowMessage(m_platform, RecordUnreadableMessage(n));
}

void RecordDisplayWindow::PrintForm() {
    // Nothing is printed unless the printer check succeeds.
    if (CheckPrinterReady(m_platform))
        PrintWindowImageOrReport(m_platform, *this);
}

void RecordDisplayWindow::SelectNewRecord() {
    // m_outcome keeps its initial Unchanged, which is how the opener knows that another record is
    // wanted and not the main menu.
    done(QDialog::Accepted);
}

void RecordDisplayWindow::ReturnToMainMenu() {
    // Set before done, so the outcome is in place by the time the opener sees the dialog close.
    m_outcome = WindowOutcome::ReturnToMainMenu;
    done(QDialog::Accepted);
}
