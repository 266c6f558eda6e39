// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "core/message.h"
#include "core/window_figures.h"
#include "investment_record.h"
#include "money.h"
#include "records/entry_pictures.h"

// The decisions of the add investment window that need no window: the figures
// shown while an investment is typed, what each entry field makes of its text,
// the checks before a save and every message and caption of the window.

// A date counts as entered once its day number exceeds 10,000 (any date after
// May 1927); 0 means no date.
bool AddDatePresent(int dayNumber);

// The figures of the add window for the entry so far: the result labels
// TTLPur, TTLSold, TTLProfit, PftPercent, PftAnnual, NDaysHeld and DTD, empty
// where their figure does not apply (no purchase, no sale, not both dates),
// with the loss colour of the three profit labels; and, until both dates are
// in, the current pricing fields CurPrice, CPERatio and Cdiv showing the
// stored values back in their pictures.
WindowFigures CalculateAddInvestmentFigures(const InvestmentRecord& record, int buyDateValue,
                                            int sellDateValue, int today);

// What the window shows after a save or Clear: every field and result label
// emptied, the "+ " marks back, and the date fields and the comment with the
// texts they are given then.
WindowFigures ClearedEntryFigures();

// The "+ " beside an extra fee field while a fee may be typed.
inline const QString ExtraFeeMark = QStringLiteral("+ ");
// What the comment shows when the window opens.
inline const QString CommentPrompt = QStringLiteral("Enter Comment Here:");

// --- entry fields -----------------------------------------------------------

// Names may not contain "&".
bool NameIsRefused(const QString& text);
Message NameAmpersandMessage();

// How the user left the shares field.
enum class SharesExit { Enter, FocusLost };

struct SharesEntry {
    float shares = 0;
    QString text; // what the field shows
};
// Enter clamps anything above 1,999,999 to 1,000,000; leaving the field
// clamps anything above 5,000,000 to 5,000,000.
SharesEntry NormaliseSharesField(const QString& text, SharesExit exit);
// The shares a field's text gives, without limits, and how the field shows
// them.
SharesEntry SharesOfField(const QString& text);

struct MoneyEntry {
    Money amount;
    QString text; // what the field shows
};
// A purchase or sale price, typed as a decimal or a fraction ("12 3/8").
// The edit window shows two decimals without the add window's leading blank.
MoneyEntry NormalisePriceField(const QString& text, EntryWindow window = EntryWindow::Add);
// The extra fee typed in front of a commission field.
MoneyEntry NormaliseExtraFeeField(const QString& text, EntryWindow window = EntryWindow::Add);
// A commission field: what was typed plus the extra fee waiting beside it.
MoneyEntry NormaliseCommissionField(const QString& text, Money extraFee,
                                    EntryWindow window = EntryWindow::Add);

// The comment field: the prompt it shows until something is typed is no
// comment, so a comment left as the prompt is stored empty.
bool IsCommentPrompt(const QString& text);
QString CommentOfField(const QString& text);

// The current pricing fields.
Money CurrentPriceOfField(const QString& text);
float PERatioOfField(const QString& text);
Money DividendYieldOfField(const QString& text); // typed as a percentage

// The note shown the first time a current pricing field is left.
enum class PricingField { CurrentPrice, PERatio, DividendYield };
// The edit window's note says the values can be edited rather than added.
Message PricingNoteMessage(const QString& symbol, PricingField field,
                           EntryWindow window = EntryWindow::Add);

Message InvalidDateMessage(EntryWindow window = EntryWindow::Add);

// --- saving ---------------------------------------------------------------

// Every text the weekday labels BDOW and SDOW can show, for the room they
// keep.
QStringList WeekdayLabelTexts();

// More than 499 records: the window refuses to open (and to store more).
bool AddIsRefused(int recordCount);
Message RecordLimitMessage();

// More than 250 records: each save asks first.
bool SaveNeedsSizeWarning(int recordCount);
Message FileSizeWarningMessage();

// The first check that stops a save, in the order shares, name, date.
enum class SaveProblem { None, Shares, Name, Date };
SaveProblem CheckBeforeSave(const InvestmentRecord& record);
Message SaveProblemMessage(SaveProblem problem);

// The data file refused the new record.
Message AppendFailedMessage(const QString& reason);

Message AddAnotherQuestion();

// "Tallyport - This Investment Record Will Be # 5" for a file of 4 records.
QString NextRecordCaption(int recordCount);
// "Investment Information Has Been Stored as Record # 5".
QString StoredRecordCaption(int recordCount);
