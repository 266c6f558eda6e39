// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "money.h"

// One investment as the data files store it: 306 bytes, fields at fixed
// offsets, little-endian, text in Windows-1252 padded with blanks.
struct InvestmentRecord {
    static constexpr int Length = 306;
    static constexpr qint16 CurrentFormatMarker = 9631; // 0x259F

    QString Name;            // text*20 at 0
    float Shares = 0;        // real32 at 20
    qint16 BuyYear = 0;      // int16 at 24; 0 = not bought
    qint16 BuyMonth = 0;     // 26
    qint16 BuyDay = 0;       // 28
    Money BuyPrice;          // 30
    Money BuyCommission;     // 38
    qint16 SellYear = 0;     // 46; 0 = not sold
    qint16 SellMonth = 0;    // 48
    qint16 SellDay = 0;      // 50
    Money SellPrice;         // 52
    Money SellCommission;    // 60
    QString Symbol;          // text*6 at 68; blank = none
    Money CurrentPrice;      // 74
    Money DividendYield;     // 82; a fraction (0.035 = 3.5 %)
    qint16 PriceYear = 0;    // 90
    qint16 PriceMonth = 0;   // 92
    qint16 PriceDay = 0;     // 94
    float PERatio = 0;       // real32 at 96
    QString RecordType;      // text*4 at 100
    QString Comment;         // text*200 at 104
    qint16 FormatMarker = 0; // int16 at 304

    bool operator==(const InvestmentRecord&) const = default;
};

// A record as read from the file, with its number there (1-based).
struct NumberedRecord {
    int number = 0;
    InvestmentRecord record;
};

// What a record is follows from which dates are set.
enum class RecordKind { Invalid, Open, ShortSale, Complete };
RecordKind KindOf(const InvestmentRecord& record);

// Exactly InvestmentRecord::Length bytes.
QByteArray EncodeInvestmentRecord(const InvestmentRecord& record);
// bytes must hold at least InvestmentRecord::Length bytes.
InvestmentRecord DecodeInvestmentRecord(const QByteArray& bytes);

// The fields a symbol's current data sets in the investments that carry it:
// bytes 74 to 99 of the record, side by side.
struct InvestmentPrice {
    Money CurrentPrice;
    Money DividendYield;
    qint16 PriceYear = 0;
    qint16 PriceMonth = 0;
    qint16 PriceDay = 0;
    float PERatio = 0;

    bool operator==(const InvestmentPrice&) const = default;
};
InvestmentPrice PriceOf(const InvestmentRecord& record);
void SetPrice(InvestmentRecord& record, const InvestmentPrice& price);

// The stored records of a whole data file, changed without decoding them: a
// price update touches a few fields of a few hundred records, and a decode
// and encode of each would cost far more than the save. recordStart is the
// offset of the record's first byte; the content must hold the whole record.
//
// The price fields written over the record's bytes as EncodeInvestmentRecord
// writes them; every other byte stays as it is.
void PutInvestmentPrice(QByteArray& content, qsizetype recordStart, const InvestmentPrice& price);
// What a price update looks at before it writes: the record's Symbol,
// BuyYear and SellYear as DecodeInvestmentRecord reads them, every other
// field left empty.
InvestmentRecord DecodeInvestmentHolding(const QByteArray& content, qsizetype recordStart);
