// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/income_report_lines.h"

#include "records/format_picture.h"

namespace {

// The part after the semicolon is for negative amounts and puts the minus before the dollar sign,
// so -12.5 reads -$12.50.
QString Amount(Money amount) {
    return FormatPicture(amount, QStringLiteral("$###,###,##0.00;-$###,###,##0.00"));
}

} // namespace

QString IncomeReportLine(const QString& security, const IncomeTotals& totals) {
    return QStringLiteral("     Income of ") + security + QStringLiteral(": ") +
           Amount(totals.income) + QStringLiteral("  Tax Withheld: ") + Amount(totals.taxWithheld) +
           QStringLiteral("  Return of Capital: ") + Amount(totals.returnOfCapital) +
           QStringLiteral("  Received: ") + Amount(totals.Received());
}

// The last figure adds Received() to the profit, not the income printed at the start of the line:
// a profit of 100.00 with 93.50 received gives $193.50.
QString IncomeTotalsLine(const IncomeTotals& totals, Money profit) {
    return QStringLiteral(" Income Received: ") + Amount(totals.income) +
           QStringLiteral(" -- Tax Withheld: ") + Amount(totals.taxWithheld) +
           QStringLiteral(" -- Return of Capital: ") + Amount(totals.returnOfCapital) +
           QStringLiteral(" -- Profit/Loss + Income: ") + Amount(profit + totals.Received());
}
