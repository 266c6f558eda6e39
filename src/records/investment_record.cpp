// SPDX-License-Identifier: GPL-3.0-or-later
#include "investment_record.h"

#include "file_fields.h"

namespace {

// Field offsets of the 306-byte record.
constexpr int NameAt = 0, NameWidth = 20;
// Each offset is the one before plus that field's width: Name fills bytes 0 to 19, the four-byte
// Shares starts at 20, the buy year at 24. Existing data files rely on these numbers, so moving
// one makes stored records read wrongly.
constexpr int SharesAt = 20;
constexpr int BuyYearAt = 24, BuyMonthAt = 26, BuyDayAt = 28;
// A Money field takes eight bytes, hence 30, 38 and then 46 for the sell year.
constexpr int BuyPriceAt = 30, BuyCommissionAt = 38;
constexpr int SellYearAt = 46, SellMonthAt = 48, SellDayAt = 50;
constexpr int SellPriceAt = 52, SellCommissionAt = 60;
constexpr int SymbolAt = 68, SymbolWidth = 6;
constexpr int CurrentPriceAt = 74, DividendYieldAt = 82;
constexpr int PriceYearAt = 90, PriceMonthAt = 92, PriceDayAt = 94;
constexpr int PERatioAt = 96;
constexpr int RecordTypeAt = 100, RecordTypeWidth = 4;
constexpr int CommentAt = 104, CommentWidth = 200;
constexpr int FormatMarkerAt = 304;

// The two-byte marker closes the record: 304 + 2 = 306. A layout that no longer adds up stops the
// build.
static_assert(FormatMarkerAt + 2 == InvestmentRecord::Length);
// The price fields follow each other, from the current price to the P/E
// ratio.
static_assert(DividendYieldAt == CurrentPriceAt + 8 && PriceYearAt == DividendYieldAt + 8 &&
              PERatioAt + 4 == RecordTypeAt);

} // namespace

// Only the two years decide; months and days are not looked at, and a negative year counts as not
// set. BuyYear 0 with SellYear 1995 gives ShortSale.
RecordKind KindOf(const InvestmentRecord& record) {
    const bool bought = record.BuyYear > 0;
    const bool sold = record.SellYear > 0;
    if (bought && sold)
        return RecordKind::Complete;
    if (bought)
        return RecordKind::Open;
    if (sold)
        return RecordKind::ShortSale;
    return RecordKind::Invalid;
}

QByteArray EncodeInvestmentRecord(const InvestmentRecord& record) {
    // Bytes start as zeros and every field goes to its absolute offset, so the order of the calls
    // below doesn't matter.
    QByteArray bytes(InvestmentRecord::Length, '\0');
    PutText(bytes, NameAt, NameWidth, record.Name);
    PutReal32(bytes, SharesAt, record.Shares);
    PutInt16(bytes, BuyYearAt, record.BuyYear);
    PutInt16(bytes, BuyMonthAt, record.BuyMonth);
    PutInt16(bytes, BuyDayAt, record.BuyDay);
    PutMoney(bytes, BuyPriceAt, record.BuyPrice);
    PutMoney(bytes, BuyCommissionAt, record.BuyCommission);
    PutInt16(bytes, SellYearAt, record.SellYear);
    PutInt16(bytes, SellMonthAt, record.SellMonth);
    PutInt16(bytes, SellDayAt, record.SellDay);
    PutMoney(bytes, SellPriceAt, record.SellPrice);
    PutMoney(bytes, SellCommissionAt, record.SellCommission);
    PutText(bytes, SymbolAt, SymbolWidth, record.Symbol);
    // The buffer holds a single record, hence start 0. Going through the in-place writer keeps a
    // full encode and a price update identical in bytes 74 to 99.
    PutInvestmentPrice(bytes, 0, PriceOf(record));
    PutText(bytes, RecordTypeAt, RecordTypeWidth, record.RecordType);
    PutText(bytes, CommentAt, CommentWidth, record.Comment);
    // The marker is written as the record holds it. A fresh record has 0 here until its creator
    // sets CurrentFormatMarker.
    PutInt16(bytes, FormatMarkerAt, record.FormatMarker);
    return bytes;
}

InvestmentRecord DecodeInvestmentRecord(const QByteArray& bytes) {
    // A short buffer is never read past its end: the missing bytes read as
    // zeros.
    QByteArray full = bytes;
    // With 300 bytes, six zeros are added: four end the comment and two make FormatMarker 0. Bytes
    // beyond 306 are ignored.
    if (full.size() < InvestmentRecord::Length)
        full.append(InvestmentRecord::Length - full.size(), '\0');

    InvestmentRecord record;
    record.Name = GetText(full, NameAt, NameWidth);
    record.Shares = GetReal32(full, SharesAt);
    record.BuyYear = GetInt16(full, BuyYearAt);
    record.BuyMonth = GetInt16(full, BuyMonthAt);
    record.BuyDay = GetInt16(full, BuyDayAt);
    record.BuyPrice = GetMoney(full, BuyPriceAt);
    record.BuyCommission = GetMoney(full, BuyCommissionAt);
    record.SellYear = GetInt16(full, SellYearAt);
    record.SellMonth = GetInt16(full, SellMonthAt);
    record.SellDay = GetInt16(full, SellDayAt);
    record.SellPrice = GetMoney(full, SellPriceAt);
    record.SellCommission = GetMoney(full, SellCommissionAt);
    record.Symbol = GetText(full, SymbolAt, SymbolWidth);
    record.CurrentPrice = GetMoney(full, CurrentPriceAt);
    record.DividendYield = GetMoney(full, DividendYieldAt);
    record.PriceYear = GetInt16(full, PriceYearAt);
    record.PriceMonth = GetInt16(full, PriceMonthAt);
    record.PriceDay = GetInt16(full, PriceDayAt);
    record.PERatio = GetReal32(full, PERatioAt);
    record.RecordType = GetText(full, RecordTypeAt, RecordTypeWidth);
    record.Comment = GetText(full, CommentAt, CommentWidth);
    // The marker is handed on unchecked; judging it is left to the caller.
    record.FormatMarker = GetInt16(full, FormatMarkerAt);
    return record;
}

InvestmentPrice PriceOf(const InvestmentRecord& record) {
    // Values are matched by position, so this order must follow the members of InvestmentPrice.
    // Swapping two of the same type, such as month and day, would still compile.
    return {record.CurrentPrice, record.DividendYield, record.PriceYear,
            record.PriceMonth,   record.PriceDay,      record.PERatio};
}

// Counterpart of PriceOf: it sets the same six fields and leaves the trade dates, shares and texts
// alone.
void SetPrice(InvestmentRecord& record, const InvestmentPrice& price) {
    record.CurrentPrice = price.CurrentPrice;
    record.DividendYield = price.DividendYield;
    record.PriceYear = price.PriceYear;
    record.PriceMonth = price.PriceMonth;
    record.PriceDay = price.PriceDay;
    record.PERatio = price.PERatio;
}

// For the second record recordStart is 306, so the current price lands at 306 + 74 = 380. No
// bounds are checked here.
void PutInvestmentPrice(QByteArray& content, qsizetype recordStart, const InvestmentPrice& price) {
    PutMoney(content, recordStart + CurrentPriceAt, price.CurrentPrice);
    // The yield is stored as Money too, so it keeps four decimals: 0.035 is held as 350.
    PutMoney(content, recordStart + DividendYieldAt, price.DividendYield);
    PutInt16(content, recordStart + PriceYearAt, price.PriceYear);
    PutInt16(content, recordStart + PriceMonthAt, price.PriceMonth);
    PutInt16(content, recordStart + PriceDayAt, price.PriceDay);
    PutReal32(content, recordStart + PERatioAt, price.PERatio);
}

// Unlike DecodeInvestmentRecord, this adds no padding to short content. KindOf works on the result
// because it needs only the two years, but encoding the result would lose the other fields.
InvestmentRecord DecodeInvestmentHolding(const QByteArray& content, qsizetype recordStart) {
    InvestmentRecord record;
    record.Symbol = GetText(content, recordStart + SymbolAt, SymbolWidth);
    record.BuyYear = GetInt16(content, recordStart + BuyYearAt);
    record.SellYear = GetInt16(content, recordStart + SellYearAt);
    return record;
}
