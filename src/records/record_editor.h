// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

#include "core/file_result.h"
#include "core/message.h"
#include "records/add_investment_figures.h"
#include "records/date_entry.h"
#include "records/entry_pictures.h"
#include "records/investment_record.h"
#include "records/money.h"

class InvestmentFile;

// The purchase or the sale of an investment: each has a date, a price, a
// commission and an extra fee waiting for that commission.
enum class TradeSide { Purchase, Sale };

// What the kind options of the add and edit windows choose.
enum class EntryKind { Standard, ShortSale, Complete };

// Why a record was not stored; None when it was.
enum class StoreRefusal { None, Incomplete, AmountTooLarge, FileFailed };

struct StoreOutcome {
    StoreRefusal refusal = StoreRefusal::None;
    // Incomplete: the first check that failed.
    SaveProblem problem = SaveProblem::None;
    // FileFailed: what the file answered; file.changedOutside when another
    // program changed the data file, which must be read again and shown
    // before anything is written to it.
    FileResult file;
    // The record written (edit), or the number the appended record got.
    int recordNumber = 0;
    explicit operator bool() const { return refusal == StoreRefusal::None; }
};

// The record buffer of the add and edit windows and the rules that change
// it: what each entry field stores, the extra fees waiting for their
// commissions, what a change of kind clears, and the checks and the format
// marker before a record reaches the data file. The windows decide when a
// field counts as typed in; the editor stores what they hand it.
//
// The two windows differ where their rules always have (the shares and price
// limits, how an emptied commission reads, the comment prompt): the editor
// applies the rules of the window it was made for.
class RecordEditor {
public:
    explicit RecordEditor(EntryWindow window);

    EntryWindow Window() const { return m_window; }

    // Starts over on record (a fresh one for the add window, the one read
    // from the file for the edit window): no fee waiting, no day numbers
    // typed, nothing changed.
    void Start(const InvestmentRecord& record = InvestmentRecord());
    const InvestmentRecord& Record() const { return m_record; }

    // Whether anything was stored since Start (or since ForgetChanges).
    bool Changed() const { return m_changed; }
    void ForgetChanges() { m_changed = false; }

    // --- entry fields -------------------------------------------------------

    // Whether a field left with text counts as typed in; entryText is what it
    // showed on receiving the focus. The add window takes every field as
    // typed. The edit window reads back only a changed text, since it shows
    // stored values in pictures that round; a field that empties itself on
    // entering (emptiesItself) and is left empty keeps its value.
    bool FieldTyped(const QString& text, const QString& entryText, bool emptiesItself) const;

    // The add window refuses a name holding "&".
    bool NameRefused(const QString& text) const;
    void StoreName(const QString& text);
    // What the field shows afterwards; the edit window clamps at
    // EditSharesLimit however the field is left.
    SharesEntry StoreShares(const QString& text, SharesExit exit = SharesExit::FocusLost);
    // A date the field accepted; its day number counts for the add window's
    // figures (DayNumber).
    void StoreDate(TradeSide side, const DateFieldResult& date);
    // The day number of the date typed on that side since Start; 0 for none.
    int DayNumber(TradeSide side) const;
    MoneyEntry StorePrice(TradeSide side, const QString& text);
    // The extra fee waits until its commission field is left; the edit
    // window's field shows no fee as empty.
    MoneyEntry EnterExtraFee(TradeSide side, const QString& text);
    bool ExtraFeeWaiting(TradeSide side) const;
    // Leaving a commission field: typed says whether its text was changed.
    // The add window stores every commission left; the edit window only one
    // typed or with a fee waiting, and reads an emptied field as the stored
    // commission. Either way the waiting fee is used up. True when stored.
    bool StoreCommission(TradeSide side, const QString& text, bool typed, MoneyEntry* shown);
    void StoreRecordType(const QString& text);
    // The add window's prompt is no comment.
    void StoreComment(const QString& text);
    // The symbol typed into the edit window's CSymb, when it names another
    // symbol than the record's; else empty (the field keeps the symbol).
    QString ChangedSymbol(const QString& text) const;
    // The symbol of an open investment or a short sale belongs to the symbol
    // definitions: changing it here shows SymbolAssignmentNote.
    bool SymbolNoteApplies() const;
    void StoreSymbol(const QString& symbol);

    // The current pricing fields.
    void StorePricing(PricingField field, const QString& text);
    // Whether a pricing field left now counts as typed in. Its entry text is
    // what it showed on receiving the focus; the dividend field empties
    // itself then, so left empty it keeps its value.
    bool PricingTyped(PricingField field, const QString& text, const QString& entryText) const;
    // True the first time only, until ResetPricingNote: the pricing note is
    // shown once a visit, by the add window on leaving any pricing field, by
    // the edit window on storing one (typed).
    bool PricingNoteDue(bool typed);
    void ResetPricingNote() { m_pricingNoteShown = false; }

    // --- kind of record -----------------------------------------------------

    // A standard investment has no sale and a short sale no purchase: the
    // side dropped loses its date, price, commission and waiting fee.
    void ChooseKind(EntryKind kind);
    void ClearSide(TradeSide side);

    // --- storing ------------------------------------------------------------

    // The checks before a save: shares, name and date, then every amount
    // within LargestRecordAmount. Nothing is written when one fails.
    StoreOutcome CheckBeforeStoring() const;
    // The add window's save: the checks, then the buffer (with the format
    // marker) at the end of the file.
    StoreOutcome AppendTo(InvestmentFile& file);
    // The edit window's save: the checks, then the buffer (with the format
    // marker) over record n. Nothing is changed any more once it is stored.
    StoreOutcome WriteTo(InvestmentFile& file, int n);
    // Copy Record: the buffer, marked, at the end of the file; the edits
    // went into the copy, so nothing is left changed. A stored record may be
    // incomplete, so only the amounts are checked.
    StoreOutcome AppendCopyTo(InvestmentFile& file);
    // Dividend: DividendRecordOf the buffer at the end of the file; the
    // buffer and its changes stay as they are.
    StoreOutcome AppendDividendTo(InvestmentFile& file, const QDate& today) const;

    // The message a refused store shows, in the words of the window (and of
    // the command: a save, or the edit window's Copy Record and Dividend).
    Message RefusalMessage(const StoreOutcome& outcome) const;
    Message AppendRefusalMessage(const StoreOutcome& outcome) const;

private:
    struct Side {
        int dayNumber = 0;
        Money extraFee;
    };
    Side& SideOf(TradeSide side) { return side == TradeSide::Purchase ? m_purchase : m_sale; }
    const Side& SideOf(TradeSide side) const {
        return side == TradeSide::Purchase ? m_purchase : m_sale;
    }

    EntryWindow m_window;
    InvestmentRecord m_record;
    Side m_purchase;
    Side m_sale;
    bool m_changed = false;
    bool m_pricingNoteShown = false;
};
