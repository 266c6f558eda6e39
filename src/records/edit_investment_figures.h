// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

#include "core/message.h"
#include "core/window_figures.h"
#include "records/add_investment_figures.h"
#include "records/investment_record.h"
#include "records/money.h"

// The decisions of the edit investment window that need no window: what it
// shows of a stored record, what each entry field makes of its text, the
// records that Copy Record and Dividend append, and every message and
// caption of the window. Where the add window's rule is the same (the checks
// before a save, the extra fees, the pricing fields) the add window's
// functions are used.

// "Tallyport - Now Editing Record #  3 of  10".
QString EditRecordCaption(int n, int recordCount);
// Shown in the caption for a moment after a save.
inline const QString ChangesSavedCaption = QStringLiteral("Your Changes Have Been Saved ...");

// The captions of the holding-period label DaysToDate: a complete record
// (and the label before any record), a short sale, an open investment.
namespace HoldingPeriodCaptions {
inline const QString HeldToDate = QStringLiteral(" Days Held To Date:");
inline const QString SinceShortSale = QStringLiteral("Days Since Short Sale:");
inline const QString SinceInvestment = QStringLiteral("Days Since Investment:");
} // namespace HoldingPeriodCaptions

// Everything the window shows of the record buffer: every entry field and
// result label (empty where there is nothing to show), the weekday labels,
// the caption of the holding-period label DaysToDate, and the loss colour
// of the three profit labels. The day numbers of the two dates are taken
// from the record; today counts the days of an open side.
WindowFigures ShowEditRecordFigures(const InvestmentRecord& record, int today);

// A stored price as the edit window shows it: thousands above 9,999,999,
// cents above 999, three decimals below, and whole numbers without decimals.
QString EditPriceText(Money price);
// A stored date as the edit window's date fields show it: "03/15/1993".
QString EditDateText(int year, int month, int day);

// --- entry fields -----------------------------------------------------------

// The shares field takes at most 9,000,000, however it is left.
inline constexpr double EditSharesLimit = 9'000'000;
SharesEntry NormaliseEditSharesField(const QString& text);

// A price is at most 10,000,000; typed as a decimal or a fraction.
MoneyEntry NormaliseEditPriceField(const QString& text);
// The extra fee: NormaliseExtraFeeField(text, EntryWindow::Edit).
// A commission field left with no extra fee waiting: "0", "0.0" or "0.00"
// is no commission; a field emptied (or holding nothing numeric) gets the
// stored commission back. Otherwise the typed amount plus the extra fee.
MoneyEntry NormaliseEditCommissionField(const QString& text, Money extraFee, Money stored);

// The symbol as stored: trimmed and upper-cased.
QString SymbolOfField(const QString& text);
// Shown when the symbol of an open investment or a short sale is changed
// here rather than through the symbol definitions.
Message SymbolAssignmentNote();

// The pricing note and the invalid-date message are the add window's, with
// EntryWindow::Edit.

// --- buttons --------------------------------------------------------------

Message SaveChangesQuestion();
// The record cannot be stored: no shares, no name or no date.
Message EditIncompleteMessage();
Message EditWriteFailedMessage(int n, const QString& reason);

Message CopyRecordNote();
Message DividendNote();
// Copy Record and Dividend could not append their record.
Message EditAppendFailedMessage(const QString& reason);

// A record whose sale is entered (a sale year or a sale price).
bool IsSold(const InvestmentRecord& record);
Message PartialSaleOfSoldMessage();
Message SplitOfSoldMessage();

// The record Dividend appends: bought today at no cost, no shares yet, not
// sold, "Dividend Paid"; name, symbol, type and current pricing kept.
InvestmentRecord DividendRecordOf(const InvestmentRecord& record, const QDate& today);
