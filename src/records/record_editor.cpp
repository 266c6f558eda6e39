// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/record_editor.h"

#include "core/blank_trimming.h"
#include "records/amount_limit.h"
#include "records/edit_investment_figures.h"
#include "records/investment_file.h"

// Holds the investment record being entered or edited and applies the rules of the add window or
// the edit window, chosen once at construction. Start loads a record; the Store methods then turn
// field texts into record values and mark the record changed. What the record has no place for,
// the day number and an extra fee waiting for its commission, is kept per trade side. The methods
// that write to a file return a StoreOutcome, which the message methods turn into text for the
// user.
RecordEditor::RecordEditor(EntryWindow window) : m_window(window) {}

void RecordEditor::Start(const InvestmentRecord& record) {
    m_record = record;
    // Both sides are reset so that a fee entered for the previous record cannot end up in this
    // one's commission. m_pricingNoteShown is left alone, so the pricing note comes once per
    // editor and not once per record.
    m_purchase = Side();
    m_sale = Side();
    m_changed = false;
}

// --- entry fields -------------------------------------------------------------

bool RecordEditor::FieldTyped(const QString& text, const QString& entryText,
                              bool emptiesItself) const {
    if (m_window == EntryWindow::Add)
        return true;
    // In the edit window a field counts as typed only if it differs from what it held on entry. A
    // field that empties itself is not counted when left blank, so a price of 12.50 is not
    // replaced just because its field was cleared for typing.
    return text != entryText && !(emptiesItself && text.trimmed().isEmpty());
}

bool RecordEditor::NameRefused(const QString& text) const {
    // The edit window accepts any name here; an incomplete record is caught later by
    // CheckBeforeStoring.
    return m_window == EntryWindow::Add && NameIsRefused(text);
}

void RecordEditor::StoreName(const QString& text) {
    m_record.Name = WithoutTrailingBlanks(text);
    m_changed = true;
}

SharesEntry RecordEditor::StoreShares(const QString& text, SharesExit exit) {
    const SharesEntry entry = m_window == EntryWindow::Add ? NormaliseSharesField(text, exit)
                                                           : NormaliseEditSharesField(text);
    m_record.Shares = entry.shares;
    m_changed = true;
    return entry;
}

void RecordEditor::StoreDate(TradeSide side, const DateFieldResult& date) {
    const bool purchase = side == TradeSide::Purchase;
    (purchase ? m_record.BuyYear : m_record.SellYear) = static_cast<qint16>(date.year);
    (purchase ? m_record.BuyMonth : m_record.SellMonth) = static_cast<qint16>(date.month);
    (purchase ? m_record.BuyDay : m_record.SellDay) = static_cast<qint16>(date.day);
    // The day number is not part of the record, so it is kept with the side for DayNumber to
    // return.
    SideOf(side).dayNumber = date.dayNumber;
    m_changed = true;
}

int RecordEditor::DayNumber(TradeSide side) const {
    return SideOf(side).dayNumber;
}

MoneyEntry RecordEditor::StorePrice(TradeSide side, const QString& text) {
    const MoneyEntry price =
        m_window == EntryWindow::Add ? NormalisePriceField(text) : NormaliseEditPriceField(text);
    (side == TradeSide::Purchase ? m_record.BuyPrice : m_record.SellPrice) = price.amount;
    m_changed = true;
    return price;
}

MoneyEntry RecordEditor::EnterExtraFee(TradeSide side, const QString& text) {
    MoneyEntry fee = NormaliseExtraFeeField(text, m_window);
    // The fee is only held here. It enters the record when StoreCommission runs for the same side,
    // and a new entry replaces one still waiting.
    SideOf(side).extraFee = fee.amount;
    // In the edit window a fee of zero leaves the field blank instead of showing a zero amount.
    if (m_window == EntryWindow::Edit && fee.amount.isZero())
        fee.text.clear();
    return fee;
}

bool RecordEditor::ExtraFeeWaiting(TradeSide side) const {
    return !SideOf(side).extraFee.isZero();
}

bool RecordEditor::StoreCommission(TradeSide side, const QString& text, bool typed,
                                   MoneyEntry* shown) {
    // A reference, so that clearing the fee at the end clears the side's own value.
    Money& fee = SideOf(side).extraFee;
    Money& commission =
        side == TradeSide::Purchase ? m_record.BuyCommission : m_record.SellCommission;
    // In the edit window the stored commission is left alone unless the user typed one or a fee is
    // waiting to be added to it.
    const bool store = m_window == EntryWindow::Add || typed || !fee.isZero();
    if (store) {
        const MoneyEntry entry = m_window == EntryWindow::Add
                                     ? NormaliseCommissionField(text, fee)
                                     : NormaliseEditCommissionField(text, fee, commission);
        commission = entry.amount;
        m_changed = true;
        // The caller may pass null for shown. When nothing is stored it is not written to, so the
        // caller should look at the return value first.
        if (shown)
            *shown = entry;
    }
    // Cleared once used, so that leaving the commission field a second time does not add the same
    // fee again.
    fee = Money();
    return store;
}

void RecordEditor::StoreRecordType(const QString& text) {
    m_record.RecordType = text;
    m_changed = true;
}

void RecordEditor::StoreComment(const QString& text) {
    m_record.Comment =
        m_window == EntryWindow::Add ? CommentOfField(text) : WithoutTrailingBlanks(text);
    m_changed = true;
}

QString RecordEditor::ChangedSymbol(const QString& text) const {
    const QString symbol = SymbolOfField(text);
    // The result is an empty string when the symbol is the one already stored, blanks around the
    // stored one not counting.
    return symbol == m_record.Symbol.trimmed() ? QString() : symbol;
}

bool RecordEditor::SymbolNoteApplies() const {
    // True while either side has no date, which means the investment is still open; a record with
    // both dates gets no note.
    return m_record.BuyYear == 0 || m_record.SellYear == 0;
}

void RecordEditor::StoreSymbol(const QString& symbol) {
    m_record.Symbol = symbol;
    m_changed = true;
}

void RecordEditor::StorePricing(PricingField field, const QString& text) {
    switch (field) {
    case PricingField::CurrentPrice:
        m_record.CurrentPrice = CurrentPriceOfField(text);
        break;
    case PricingField::PERatio:
        m_record.PERatio = PERatioOfField(text);
        break;
    case PricingField::DividendYield:
        m_record.DividendYield = DividendYieldOfField(text);
        break;
    }
    m_changed = true;
}

bool RecordEditor::PricingTyped(PricingField field, const QString& text,
                                const QString& entryText) const {
    if (field != PricingField::DividendYield)
        return text != entryText;
    // The add window takes any dividend typed, the same value again too.
    const bool typed = !text.trimmed().isEmpty();
    // A blank dividend field does not count as typed in either window, so it leaves the stored
    // yield as it is.
    return m_window == EntryWindow::Add ? typed : typed && text != entryText;
}

bool RecordEditor::PricingNoteDue(bool typed) {
    if (m_pricingNoteShown || (m_window == EntryWindow::Edit && !typed))
        return false;
    // Asking also marks the note as shown, so call this only when a true answer will be followed
    // by the note.
    m_pricingNoteShown = true;
    return true;
}

// --- kind of record ------------------------------------------------------------

void RecordEditor::ChooseKind(EntryKind kind) {
    // Standard has no sale yet and ShortSale no purchase, so the side that does not apply is
    // emptied. Any other kind keeps both sides.
    if (kind == EntryKind::Standard)
        ClearSide(TradeSide::Sale);
    else if (kind == EntryKind::ShortSale)
        ClearSide(TradeSide::Purchase);
}

void RecordEditor::ClearSide(TradeSide side) {
    const bool purchase = side == TradeSide::Purchase;
    (purchase ? m_record.BuyYear : m_record.SellYear) = 0;
    (purchase ? m_record.BuyMonth : m_record.SellMonth) = 0;
    (purchase ? m_record.BuyDay : m_record.SellDay) = 0;
    (purchase ? m_record.BuyPrice : m_record.SellPrice) = Money();
    (purchase ? m_record.BuyCommission : m_record.SellCommission) = Money();
    // The day number and a waiting fee go with the record's fields, or the fee would turn up in a
    // commission entered later.
    SideOf(side) = Side();
    m_changed = true;
}

// --- storing -----------------------------------------------------------------

namespace {

StoreOutcome Refused(StoreRefusal refusal, SaveProblem problem = SaveProblem::None) {
    StoreOutcome outcome;
    outcome.refusal = refusal;
    outcome.problem = problem;
    return outcome;
}

// Amounts no file of the program could add up are refused, so nothing
// stored ever wraps round in a total.
StoreOutcome CheckAmounts(const InvestmentRecord& record) {
    return FitsMoneyRange(record) ? StoreOutcome() : Refused(StoreRefusal::AmountTooLarge);
}

StoreOutcome OutcomeOf(const FileResult& written, int recordNumber) {
    StoreOutcome outcome;
    // The number is set for a failed write too, because the edit window's failure message names
    // the record.
    outcome.recordNumber = recordNumber;
    if (!written) {
        outcome.refusal = StoreRefusal::FileFailed;
        outcome.file = written;
    }
    return outcome;
}

StoreOutcome Append(InvestmentFile& file, const InvestmentRecord& record) {
    int newNumber = 0;
    const FileResult appended = file.AppendRecord(record, &newNumber);
    // A failed append has no record number, so 0 is passed on whatever newNumber holds.
    return OutcomeOf(appended, appended ? newNumber : 0);
}

} // namespace

StoreOutcome RecordEditor::CheckBeforeStoring() const {
    // Completeness comes before the amounts, so a record with both problems is reported as
    // incomplete first.
    if (const SaveProblem problem = CheckBeforeSave(m_record); problem != SaveProblem::None)
        return Refused(StoreRefusal::Incomplete, problem);
    return CheckAmounts(m_record);
}

StoreOutcome RecordEditor::AppendTo(InvestmentFile& file) {
    if (StoreOutcome checked = CheckBeforeStoring(); !checked)
        return checked;
    // Set only after the checks have passed, so a refused record keeps the marker it came with.
    m_record.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    return Append(file, m_record);
}

StoreOutcome RecordEditor::WriteTo(InvestmentFile& file, int n) {
    if (StoreOutcome checked = CheckBeforeStoring(); !checked)
        return checked;
    m_record.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    const StoreOutcome written = OutcomeOf(file.WriteRecord(n, m_record), n);
    // Only a successful write ends the changed state; after a failure the edits still count as
    // unsaved.
    if (written)
        m_changed = false;
    return written;
}

StoreOutcome RecordEditor::AppendCopyTo(InvestmentFile& file) {
    // Only the amounts are checked, so an incomplete record can be appended as a copy.
    if (StoreOutcome checked = CheckAmounts(m_record); !checked)
        return checked;
    // The marker is set on a copy, so the record being edited stays as it is even if the append
    // fails.
    InvestmentRecord copy = m_record;
    copy.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    const StoreOutcome appended = Append(file, copy);
    if (appended)
        m_changed = false;
    return appended;
}

StoreOutcome RecordEditor::AppendDividendTo(InvestmentFile& file, const QDate& today) const {
    // The dividend record is derived from the edited one, which keeps its values and its changed
    // state.
    return Append(file, DividendRecordOf(m_record, today));
}

Message RecordEditor::RefusalMessage(const StoreOutcome& outcome) const {
    const bool add = m_window == EntryWindow::Add;
    switch (outcome.refusal) {
    case StoreRefusal::Incomplete:
        return add ? SaveProblemMessage(outcome.problem) : EditIncompleteMessage();
    case StoreRefusal::AmountTooLarge:
        return AmountTooLargeMessage();
    // Both leave the switch for the file messages below, so this method is meant for an outcome
    // that was refused.
    case StoreRefusal::FileFailed:
    case StoreRefusal::None:
        break;
    }
    return add ? AppendFailedMessage(outcome.file.error)
               : EditWriteFailedMessage(outcome.recordNumber, outcome.file.error);
}

Message RecordEditor::AppendRefusalMessage(const StoreOutcome& outcome) const {
    // Serves the edit window's appends. AppendCopyTo checks only amounts and AppendDividendTo
    // makes no check, so Incomplete cannot arrive here and what remains is a file failure.
    if (outcome.refusal == StoreRefusal::AmountTooLarge)
        return AmountTooLargeMessage();
    return EditAppendFailedMessage(outcome.file.error);
}
