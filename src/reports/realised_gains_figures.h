// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "displays/grid_cells.h"
#include "records/investment_record.h"
#include "records/money.h"
#include "reports/report_lines.h"

struct ReportDocument;
struct ListingFrame;

// The realised gains of a tax year: every record closed in the year (its
// closing year, record_coverage.h) as one lot, with its proceeds, cost basis,
// gain or loss, days held and term, the totals of each term, and the losses
// that a purchase of the same security within 30 days of the sale flags as a
// possible wash sale. The figures are the year analysis' own (AnalysisCost,
// AnalysisProceeds), so the year's total gain is the profit the "PY"
// analysis reports for the same year. The flag only informs: it changes no
// figure.

enum class GainTerm { Short, Long };

// A purchase of the same security near a loss's sale.
struct WashPurchase {
    int record = 0; // its number in the data file
    QDate bought;
    QString description;
    bool operator==(const WashPurchase&) const = default;
};

struct GainLot {
    int record = 0;
    QString description; // shares and name: "100 Acme Corp"
    // As the record holds them; a covered short sale was sold first and
    // bought later. Invalid for a date that is not on the calendar.
    QDate acquired;
    QDate sold;
    QDate closed; // the later of the two: the day the lot closed
    // The dates as the record holds them, "03/15/2026" and "2026-03-15", so a
    // damaged date that is on no calendar still shows what it is.
    QString acquiredText;
    QString soldText;
    QString acquiredIso;
    QString soldIso;
    bool shortSale = false;
    Money proceeds; // shares x sell price - sell commission
    Money basis;    // shares x buy price + buy commission
    Money gain;     // proceeds - basis
    int daysHeld = 0;
    GainTerm term = GainTerm::Short;
    QList<WashPurchase> washPurchases; // empty unless the lot is a flagged loss

    bool WashFlagged() const { return !washPurchases.isEmpty(); }
};

struct TermTotals {
    int lots = 0;
    Money proceeds;
    Money basis;
    Money gain;
    void Add(const GainLot& lot);
};

struct RealisedGains {
    int year = 0;
    QList<GainLot> lots; // in the order they closed, then by record number
    TermTotals shortTerm;
    TermTotals longTerm;
    TermTotals all;
    int washFlagged = 0;
};

// Held more than one year: the holding period starts the day after the
// purchase, so a lot sold on the purchase's anniversary (or, for a purchase
// on 29 February, on 28 February) is short term and one sold a day later
// long term. Short sales are always short term.
GainTerm TermOf(const QDate& acquired, const QDate& sold, bool shortSale);

// Whether two records hold the same security: the same symbol when both
// carry one, else the same name (blanks around it and letter case aside).
bool SameSecurity(const InvestmentRecord& a, const InvestmentRecord& b);

// The lots of every record (all of the file: purchases of other years and
// open investments can flag a loss) closed in year.
RealisedGains RealisedGainsOf(const QList<NumberedRecord>& records, int year);

// --- Texts ------------------------------------------------------------------------
QString GainTermText(GainTerm term);     // "Short", "Long"
QString GainDateText(const QDate& date); // "03/15/2026"; "" for no date
QString GainMoneyText(Money amount);     // "$1,234.50", "($250.00)"
// "W: bought again in record #12 on 01/15/2027 (100 Acme Corp)"
QString WashPurchaseText(const WashPurchase& purchase);
// "Realised Gains for the Tax Year: 2026": the printed report's title and
// its print window's caption.
QString RealisedGainsTitle(int year);

// The window's grid: row 0 the headings, column 0 the record numbers, a row
// for each lot with a row for each further purchase that flags it, then an
// empty row and the totals of each term and of the year.
GridContents RealisedGainsGrid(const RealisedGains& gains);
// The summary under the grid, keyed by control name: ShortTotal,
// LongTotal, YearTotal, WashNote.
struct GainsSummary {
    QString shortTotal;
    QString longTotal;
    QString yearTotal;
    QString washNote;
};
GainsSummary RealisedGainsSummary(const RealisedGains& gains);

// The printed report: the listing page frame with its own column headings,
// a line for each lot followed by a line for each purchase that flags it,
// and the totals of each term at the end.
QStringList RealisedGainsHeadingLines();
ReportDocument RealisedGainsDocument(const RealisedGains& gains, const ListingFrame& frame);

// The CSV of a capital-gains form: Description, DateAcquired, DateSold,
// Proceeds, CostBasis, AdjustmentCode, Adjustment, GainOrLoss, Term; ISO
// dates, "W" as the adjustment code of a flagged loss with no adjustment
// made (0.0000).
QByteArray RealisedGainsCsv(const RealisedGains& gains);
