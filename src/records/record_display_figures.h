#pragma once

#include <QString>

#include "core/message.h"
#include "investment_record.h"

// Everything the single record display shows for one record: the value
// labels, the caption of the days label, the window caption and which labels
// take the loss colour. Labels with nothing to show are empty.
struct RecordDisplayFigures {
    QString Caption;
    QString SName;
    QString Nshares;
    QString DatePur;
    QString BDOW;
    QString PricePur;
    QString CommPur;
    QString TTLPur;
    QString DateSold;
    QString SDOW;
    QString PriceSold;
    QString CommSold;
    QString TTLSold;
    QString TTLProfit;
    QString PftPercent;
    QString PftAnnual;
    QString NDaysLabel;
    QString NDaysHeld;
    QString CurPrice;
    QString Rtype;
    QString PPorL;
    QString CPERatio;
    QString Cdiv;
    QString Csymb;
    QString Comment;
    // TTLProfit, PftPercent and PftAnnual take the loss colour.
    bool profitIsLoss = false;
    // PPorL takes the loss colour.
    bool potentialIsLoss = false;
};

// Record n of recordCount, with today's day number for open investments and
// short sales. This display relates the profit to the cost.
RecordDisplayFigures ShowRecordFigures(const InvestmentRecord& record, int n, int recordCount,
                                       int today);

// "Tallyport Investment Record  2 of  3".
QString RecordDisplayCaption(int n, int recordCount);

// A record date as the display writes it: "03/15/93".
QString RecordDateText(int year, int month, int day);

// Record n could not be read from the active data file.
Message RecordUnreadableMessage(int n);
