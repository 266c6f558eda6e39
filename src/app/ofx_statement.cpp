// SPDX-License-Identifier: GPL-3.0-or-later
// The OFX side of the transaction import: libofx reads the statement (OFX 1
// in SGML and OFX 2 in XML) and hands over its securities and investment
// transactions, which become trade lines here.

#include <QDateTime>
#include <QFile>
#include <QHash>

#include <libofx/libofx.h>

#include <cmath>

#include "app/online_facilities.h"
#include "app/transaction_import.h"
#include "core/csv_cells.h"

namespace {

// Turns an OFX statement into trade lines, refused entries or one failure for the whole file.
// While libofx parses, its callbacks only collect securities and transactions into a Reading. Once
// parsing has ended, the reader walks the collected transactions, skips those that are not
// investments, and either refuses an entry with a reason or completes a trade line. A last pass
// gives each accepted trade its fingerprint, so that equal entries stay distinct.
struct Security {
    QString name;
    QString ticker;
};

struct Reading {
    QHash<QString, Security> securities; // by unique id
    struct Entry {
        OfxTransactionData data;
        // Counts from 1 over all collected transactions, bank ones included, so numbers may have
        // gaps: a purchase that follows one bank transaction is number 2.
        int place = 0;
    };
    QList<Entry> transactions;
};

int OnSecurity(const OfxSecurityData data, void* context) {
    auto* reading = static_cast<Reading*>(context);
    // Without a unique id no transaction could be matched to this security, so it is left out. The
    // same id seen twice keeps the later entry.
    if (!data.unique_id_valid)
        return 0;
    Security security;
    if (data.secname_valid)
        security.name = QString::fromUtf8(data.secname).trimmed();
    if (data.ticker_valid)
        security.ticker = QString::fromUtf8(data.ticker).trimmed();
    reading->securities.insert(QString::fromUtf8(data.unique_id), security);
    return 0;
}

int OnTransaction(const OfxTransactionData data, void* context) {
    auto* reading = static_cast<Reading*>(context);
    // The security's pointer belongs to libofx, which may free it once the
    // statement ends; the names are taken from the security list instead.
    Reading::Entry entry{data, int(reading->transactions.size()) + 1};
    // The entry outlives the libofx context, so neither pointer may stay in the copy.
    entry.data.security_data_ptr = nullptr;
    entry.data.account_ptr = nullptr;
    reading->transactions.append(entry);
    return 0;
}

QDate DateOf(time_t time) {
    // The calendar day is taken in the local time zone, so a time near midnight can fall on a
    // different day than it does in UTC.
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(time)).date();
}

QString Text(const char* text) {
    return QString::fromUtf8(text).trimmed();
}

} // namespace

TradeFile ReadOfxStatementWithLibofx(const QString& path) {
    TradeFile file;
    file.statement = true;
    // libofx writes its progress and complaints to the terminal; the import
    // reports what matters itself.
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg =
        ofx_DEBUG4_msg = ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg =
            ofx_ERROR_msg = false;
    // The callbacks write here through the context pointer, so this must live until
    // libofx_proc_file has returned.
    Reading reading;
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_security_cb(context, OnSecurity, &reading);
    ofx_set_transaction_cb(context, OnTransaction, &reading);
    const int status = libofx_proc_file(context, QFile::encodeName(path).constData(), OFX);
    libofx_free_context(context);
    // An error status alone does not discard the statement: whatever transactions arrived are
    // still worked through. Only an error with nothing collected fails the file.
    if (status != 0 && reading.transactions.isEmpty()) {
        file.result = FileResult::failure(QStringLiteral("the OFX statement could not be read"));
        return file;
    }

    QStringList contents;
    for (const Reading::Entry& entry : std::as_const(reading.transactions)) {
        const OfxTransactionData& d = entry.data;
        if (!d.invtransactiontype_valid)
            continue; // a bank account's transaction: no security in it
        // An id missing from the security list yields an empty Security. The name then falls back
        // from security name to ticker to the id itself.
        const Security security = reading.securities.value(Text(d.unique_id));
        TradeLine trade;
        trade.line = entry.place;
        trade.name = security.name.isEmpty() ? security.ticker : security.name;
        trade.ticker = security.ticker;
        if (trade.name.isEmpty())
            trade.name = Text(d.unique_id);
        // The day the trade was made is preferred to the day it was posted. With neither the date
        // stays invalid and is refused below.
        trade.date = d.date_initiated_valid ? DateOf(d.date_initiated)
                     : d.date_posted_valid  ? DateOf(d.date_posted)
                                            : QDate();
        const QString where = QStringLiteral("transaction %1").arg(entry.place);
        const QString fitid = d.fi_id_valid ? Text(d.fi_id) : QString();
        // Captures by reference, so it reports the trade as filled in at the time of the call. The
        // name and date must therefore be set before the first refusal; an invalid date prints as
        // nothing.
        auto refuse = [&](const QString& reason) {
            file.refused.append(
                {entry.place,
                 QStringLiteral("%1: %2 %3%4")
                     .arg(where, trade.date.toString(Qt::ISODate), trade.name,
                          fitid.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(fitid)),
                 reason});
        };
        // A break goes on to the checks below, while a continue moves to the next transaction and
        // leaves no trade line behind.
        switch (d.invtransactiontype) {
        case OFX_BUYDEBT:
        case OFX_BUYMF:
        case OFX_BUYOTHER:
        case OFX_BUYSTOCK:
            trade.kind = TradeKind::Buy;
            break;
        case OFX_SELLDEBT:
        case OFX_SELLMF:
        case OFX_SELLOTHER:
        case OFX_SELLSTOCK:
            trade.kind = TradeKind::Sell;
            trade.shortSale =
                d.sell_type_valid && d.sell_type == OfxTransactionData::OFX_SELL_TYPE_SELLSHORT;
            break;
        case OFX_REINVEST:
            trade.kind = TradeKind::Reinvest;
            break;
        case OFX_SPLIT:
            trade.kind = TradeKind::Split;
            break;
        case OFX_INCOME:
            refuse(QStringLiteral("a cash dividend or other income, which no investment record "
                                  "holds"));
            continue;
        default:
            refuse(QStringLiteral("no purchase, sale, reinvested dividend or split"));
            continue;
        }
        if (!trade.date.isValid()) {
            refuse(QStringLiteral("it has no trade date"));
            continue;
        }
        // A split carries a ratio instead of units and money, so its value and fees keep their
        // defaults. Two new shares for one old give splitNew 2 and splitOld 1.
        if (trade.kind == TradeKind::Split) {
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // numbers.
            if (!d.numerator_valid || !d.denominator_valid || !(d.numerator > 0) ||
                !(d.denominator > 0)) {
                refuse(QStringLiteral("the split has no ratio"));
                continue;
            }
            trade.splitNew = d.numerator;
            trade.splitOld = d.denominator;
        } else {
            // A missing commission or fee counts as zero.
            const double fees =
                (d.commission_valid ? d.commission : 0) + (d.fees_valid ? d.fees : 0);
            if (!d.units_valid || !std::isfinite(d.units) || d.units == 0 || !std::isfinite(fees) ||
                std::abs(fees) > 1e11) {
                refuse(QStringLiteral("it has no number of units"));
                continue;
            }
            // The sign of the units is dropped because the kind already tells a purchase from a
            // sale.
            trade.shares = std::abs(d.units);
            double value = 0;
            // A stated nonzero total wins. Otherwise the total comes from the unit price, with
            // fees added to a cost and taken from proceeds: 10 units at 5 with fees of 2 make 52
            // for a purchase and 48 for a sale.
            if (d.amount_valid && std::isfinite(d.amount) && d.amount != 0)
                value = std::abs(d.amount);
            else if (d.unitprice_valid && std::isfinite(d.unitprice))
                value = trade.kind == TradeKind::Sell ? trade.shares * d.unitprice - fees
                                                      : trade.shares * d.unitprice + fees;
            else {
                refuse(QStringLiteral("it has neither a total nor a unit price"));
                continue;
            }
            // Checked before the conversion to Money. A computed sale can fall below zero: 1 unit
            // at 5 with fees of 8 gives -3 and is refused.
            if (!std::isfinite(value) || value > 1e11 || value < 0) {
                refuse(QStringLiteral("its amount is beyond what a record can hold"));
                continue;
            }
            trade.value = Money::fromReal(value);
            trade.fees = Money::fromReal(std::abs(fees));
        }
        // The place number stands before the first colon. The fingerprint text without a FITID
        // starts after that colon, so a trade's position in the statement does not alter it, and
        // colons within the name are kept.
        trade.shown = where + QStringLiteral(": ") + trade.date.toString(Qt::ISODate) +
                      QLatin1Char(' ') +
                      (trade.kind == TradeKind::Split
                           ? QStringLiteral("Split %1 for %2")
                                 .arg(Real32CsvText(float(trade.splitNew)),
                                      Real32CsvText(float(trade.splitOld)))
                           : QStringLiteral("%1 %2").arg(
                                 trade.kind == TradeKind::Buy        ? QStringLiteral("Buy")
                                 : trade.kind == TradeKind::Sell     ? QStringLiteral("Sell")
                                 : trade.kind == TradeKind::Reinvest ? QStringLiteral("Reinvest")
                                                                     : QStringLiteral("Delivery"),
                                 Real32CsvText(float(trade.shares)))) +
                      QLatin1Char(' ') + trade.name;
        // A broker's FITID names the transaction for good; without one, what
        // it says.
        contents << (fitid.isEmpty()
                         ? QStringList{QStringLiteral("ofx"),
                                       trade.shown.section(QLatin1Char(':'), 1),
                                       MoneyCsvText(trade.value), MoneyCsvText(trade.fees)}
                               .join(QLatin1Char('|'))
                         : QStringLiteral("ofx|%1|%2").arg(Text(d.account_id), fitid));
        // Each accepted trade adds one entry to contents and one to file.trades, so both lists
        // share their indexes. A refusal placed between the two would break the loop below.
        file.trades.append(trade);
    }
    // The same fingerprints as the CSV's, counted over equal contents.
    QHash<QString, int> seen;
    // Equal contents are numbered in statement order: two identical purchases without a FITID get
    // occurrences 0 and 1, and so are told apart.
    for (qsizetype i = 0; i < file.trades.size(); ++i) {
        const int occurrence = seen.value(contents.at(i));
        seen.insert(contents.at(i), occurrence + 1);
        file.trades[i].fingerprint = TradeFingerprint(contents.at(i), occurrence);
    }
    return file;
}
