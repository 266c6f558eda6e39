/*
 * Translates between an InvestmentRecord and its 306 bytes, and tells from the two years what kind
 * of investment a record is. Encoding and decoding share one table of offsets, so a field must be
 * added or moved there and in both functions together. Neither one judges the values it carries.
 */
#include "investment_record.h"

#include "file_fields.h"

namespace {

// Field offsets of the 306-byte record.
constexpr int NameAt = 0, NameWidth = 20;
// Each offset is the previous one plus that field's width: 4 bytes for a real32, 2 for an int16, 8
// for a Money. Shares at 20 thus puts the buy year at 24, and the buy price at 30 puts its
// commission at 38.
constexpr int SharesAt = 20;
constexpr int BuyYearAt = 24, BuyMonthAt = 26, BuyDayAt = 28;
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

// Stops the build when the last field no longer ends exactly at the record length (304 + 2 = 306).
// Offsets in between are not checked, so an overlap there would go unnoticed.
static_assert(FormatMarkerAt + 2 == InvestmentRecord::Length);

} // namespace

RecordKind KindOf(const InvestmentRecord& record) {
    // Only the years decide; month and day are not looked at, and a negative year counts as not
    // set. A record with buy year 0 and sell year 1999 is a short sale.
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
    // The buffer has its full length from the start, so each field is put at its fixed offset and
    // the order of the calls does not matter.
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
    PutMoney(bytes, CurrentPriceAt, record.CurrentPrice);
    PutMoney(bytes, DividendYieldAt, record.DividendYield);
    PutInt16(bytes, PriceYearAt, record.PriceYear);
    PutInt16(bytes, PriceMonthAt, record.PriceMonth);
    PutInt16(bytes, PriceDayAt, record.PriceDay);
    PutReal32(bytes, PERatioAt, record.PERatio);
    PutText(bytes, RecordTypeAt, RecordTypeWidth, record.RecordType);
    PutText(bytes, CommentAt, CommentWidth, record.Comment);
    // The marker is written as the record holds it, and a new record holds 0. Whoever builds a
    // record must set CurrentFormatMarker, or CheckFormatMarker will not accept it as record 1.
    PutInt16(bytes, FormatMarkerAt, record.FormatMarker);
    return bytes;
}

InvestmentRecord DecodeInvestmentRecord(const QByteArray& bytes) {
    // A short buffer is never read past its end: the missing bytes read as
    // zeros.
    QByteArray full = bytes;
    // A buffer of 300 bytes gains 6 zeros, so its marker at 304 reads as 0. The padding goes into
    // the copy, leaving the caller's array as it was, and bytes beyond 306 are ignored.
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
    record.FormatMarker = GetInt16(full, FormatMarkerAt);
    return record;
}
