// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/graph_figures.h"

#include <QDir>
#include <QFileInfo>

#include "app/shell_texts.h"
#include "records/investment_terms.h"
#include "records/money.h"

namespace {

// Turns investment records into what a graph shows: values, legends, colours, point labels and the
// texts around them. GraphRecords picks the records, and BuildGraphData then keeps those that suit
// the graph's kind and works out one or two sets of values with a label for each point. Both give
// back an empty result for GraphKind::None. Percentages share one helper that yields 0 when the
// base is zero, so a record without a price plots as 0 instead of dividing by zero.
double Percent(Money part, Money whole) {
    return whole.isZero() ? 0.0 : 100.0 * part.toReal() / whole.toReal();
}

} // namespace

// Current is left out because GraphRecords ignores the user's selection for it and reads the whole
// file.
bool IsSelectionGraph(GraphKind kind) {
    return kind == GraphKind::Profit || kind == GraphKind::Percent || kind == GraphKind::Summary ||
           kind == GraphKind::Fees;
}

QString GraphCaption(GraphKind kind) {
    // There is no default case, so a compiler can warn when a new kind is added without a caption;
    // None falls through to the empty string.
    switch (kind) {
    case GraphKind::Profit:
        return QStringLiteral("Tallyport - Profit and Loss Analysis");
    case GraphKind::Percent:
        return QStringLiteral("Tallyport - Percent Profit/Loss Analysis");
    case GraphKind::Summary:
        return QStringLiteral("Tallyport - Cum Sum Analysis");
    case GraphKind::Fees:
        return QStringLiteral("Tallyport - % Commission Paid");
    case GraphKind::Current:
        return QStringLiteral("Tallyport - Current Investments Graph");
    case GraphKind::None:
        break;
    }
    return {};
}

QString GraphTitle(GraphKind kind) {
    switch (kind) {
    case GraphKind::Profit:
        return QStringLiteral("Profit or Loss for Selected Investments");
    case GraphKind::Percent:
        return QStringLiteral("Percent P/L for Selected Investments");
    case GraphKind::Summary:
        return QStringLiteral("Cum-Sum Profit/Loss for Selected Investments");
    case GraphKind::Fees:
        return QStringLiteral("Percent Commisssions/Fees Paid");
    case GraphKind::Current:
        return QStringLiteral("Investment Cost / Current Value of Current Investments");
    case GraphKind::None:
        break;
    }
    return {};
}

double GraphProfit(const InvestmentRecord& record) {
    return TermsOf(record, 0).profit.toReal();
}

// A profit of 150 on a cost of 1000 gives 15; a loss gives a negative figure.
double GraphPercent(const InvestmentRecord& record) {
    const InvestmentTerms terms = TermsOf(record, 0);
    // A short sale is measured against what the sale brought in, after its
    // commission, as its proceeds are everywhere else.
    return Percent(terms.profit, BoughtBeforeSold(record) ? terms.cost : terms.proceeds);
}

// The base is the bare price times the shares, without the commission: 20.00 paid on 100 shares at
// 10.00 gives 2.
double GraphBuyFeePercent(const InvestmentRecord& record) {
    return Percent(record.BuyCommission, MoneyTimesShares(record.BuyPrice, record.Shares));
}

double GraphSellFeePercent(const InvestmentRecord& record) {
    return Percent(record.SellCommission, MoneyTimesShares(record.SellPrice, record.Shares));
}

// k is the point's position counted from 1 and n the number of points, padding included. The more
// points, the less each label says: number and name up to 14, the number alone up to 29, the
// number on even positions only up to 50, and nothing beyond. With 30 points, point 3 gets a blank
// and point 4 its record number.
QString GraphPointLabel(int recordNumber, const QString& name, int k, int n) {
    const QString number = QString::number(recordNumber);
    // Leading spaces are skipped so that only one space separates number and name; a name of
    // nothing but spaces leaves the number and that space.
    qsizetype start = 0;
    while (start < name.size() && name[start] == u' ')
        ++start;
    // The graph fits the name under its bar, on as many lines as it needs
    // or ending in an ellipsis at a word (FitPointLabel).
    if (n <= 14)
        return number + u' ' + name.mid(start);
    if (n <= 29)
        return number;
    if (n <= 50)
        return k % 2 == 0 ? number : QStringLiteral(" ");
    return {};
}

GraphData BuildGraphData(GraphKind kind, const QList<NumberedRecord>& records) {
    GraphData data;
    data.kind = kind;
    if (kind == GraphKind::None)
        return data;
    const bool twoSets = kind == GraphKind::Fees || kind == GraphKind::Current;
    data.sets.resize(twoSets ? 2 : 1);
    if (kind == GraphKind::Fees) {
        data.sets[0].legend = QStringLiteral("To Buy");
        data.sets[0].colour = 3;
        data.sets[1].legend = QStringLiteral("To Sell");
        data.sets[1].colour = 4;
    } else if (kind == GraphKind::Current) {
        data.sets[0].legend = QStringLiteral("$ Invest");
        data.sets[0].colour = 1;
        data.sets[1].legend = QStringLiteral("$ Current");
        data.sets[1].colour = 2;
    }

    // Holds pointers into records, which stay valid because the list is neither copied nor changed
    // here. The labels are made from them after the loop, once the number of points is known.
    QList<const NumberedRecord*> used;
    Money runningTotal;
    for (const NumberedRecord& numbered : records) {
        const InvestmentRecord& record = numbered.record;
        // The current graph takes current investments and the others take closed ones, so records
        // of the wrong state are dropped even if they were selected.
        if (kind == GraphKind::Current ? !IsCurrent(record) : !IsClosed(record))
            continue;
        // Tested only after a record has qualified, so limitReached means that at least one more
        // suitable record was left out. Exactly MaxGraphPoints suitable records do not set it.
        if (used.size() == MaxGraphPoints) {
            data.limitReached = true;
            break;
        }
        used << &numbered;
        const InvestmentTerms terms = TermsOf(record, 0);
        switch (kind) {
        case GraphKind::Profit:
            data.sets[0].values << terms.profit.toReal();
            break;
        case GraphKind::Percent:
            data.sets[0].values << GraphPercent(record);
            break;
        case GraphKind::Summary:
            // Each point is the total so far, so the order of the records matters: profits of 100,
            // -40 and 25 plot as 100, 60 and 85.
            runningTotal += terms.profit;
            data.sets[0].values << runningTotal.toReal();
            break;
        case GraphKind::Fees:
            data.sets[0].values << GraphBuyFeePercent(record);
            data.sets[1].values << GraphSellFeePercent(record);
            break;
        case GraphKind::Current:
            // Without a sale year the first bar is what the investment cost; a current record that
            // already has one shows the proceeds of that sale instead.
            data.sets[0].values << (record.SellYear == 0 ? terms.cost : terms.proceeds).toReal();
            data.sets[1].values << terms.currentValue.toReal();
            break;
        // Ruled out by the early return; listed only to keep the switch complete.
        case GraphKind::None:
            break;
        }
    }
    // Taken before padding, so it counts real records and not the blank point added below.
    data.recordCount = int(used.size());
    if (used.isEmpty())
        return data;

    // A single closed investment gets a second point with value 0 and a blank label, so its graph
    // has two points. Every set is padded, which keeps values and labels equally long.
    const bool padded = used.size() == 1 && kind != GraphKind::Current;
    const int n = int(used.size()) + (padded ? 1 : 0);
    for (int k = 1; k <= int(used.size()); ++k)
        data.labels << GraphPointLabel(used[k - 1]->number, used[k - 1]->record.Name, k, n);
    if (padded) {
        for (GraphSet& set : data.sets)
            set.values << 0.0;
        data.labels << QStringLiteral(" ");
    }
    // Uses the same bound as GraphPointLabel, which returns empty labels above 50 points.
    data.labelPoints = n <= 50;
    return data;
}

// Returns the records together with their numbers in the file, which the point labels need.
// Records are not yet sorted into current and closed here; BuildGraphData does that.
QList<NumberedRecord> GraphRecords(const RecordReader& read, int recordCount, GraphKind kind,
                                   const RecordSelection& selection) {
    QList<NumberedRecord> records;
    if (kind == GraphKind::None)
        return records;
    // The current investments are those of the whole file, whatever was
    // selected last.
    const SelectedRecords selected =
        SelectRecords(read, recordCount, kind == GraphKind::Current ? RecordSelection() : selection,
                      SelectionReader::Graph);
    // Numbers and records are matched by index, so entry i of both must describe the same
    // investment.
    for (size_t i = 0; i < selected.numbers.size(); ++i)
        records.append({selected.numbers[i], selected.records[i]});
    return records;
}

QList<int> GraphPointPatterns(int n) {
    QList<int> patterns;
    // Runs through 16 to 30 and starts over: point 0 gets 16, point 14 gets 30 and point 15 gets
    // 16 again.
    for (int k = 0; k < n; ++k)
        patterns << 16 + k % 15;
    return patterns;
}

const QList<GraphColourChoice>& GraphColourChoices() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The first number of the entries covers 0 to 15, each once.
    static const QList<GraphColourChoice> choices = {
        {"GWhite", 15, 0},    {"GBlack", 0, 15},      {"GBlueDark", 1, 15},
        {"GBlueLight", 9, 0}, {"GGreenDark", 2, 15},  {"GGreenLight", 10, 0},
        {"GCyanDark", 3, 0},  {"GCyanLight", 11, 0},  {"GRedDark", 4, 15},
        {"GRedLight", 12, 0}, {"GMagentaDark", 5, 0}, {"GMagentaLight", 13, 0},
        {"GYellow", 14, 0},   {"GBrown", 6, 0},       {"GGrayDark", 8, 15},
        {"GGrayLight", 7, 0},
    };
    return choices;
}

Message NoGraphRecordsMessage() {
    return {QStringLiteral("No graph can be generated, since no investment records were found "
                           "which meet the critera selected.  Please Try Again."),
            QStringLiteral("Data Search Error"), MessageStyle::IconExclamation};
}

// The title spells out the limit, so it has to be changed together with MaxGraphPoints.
Message MaxGraphPointsMessage() {
    return {QStringLiteral("You have reached the maximum number of points that can be graphed.  "
                           "Please Try again."),
            QStringLiteral("Max 300 Data Points"), MessageStyle::IconExclamation};
}

Message GraphCopiedMessage() {
    return {QStringLiteral("The graph currently displayed has been copied to the clipboard."),
            ProgramTitle, MessageStyle::IconInformation};
}

Message GraphSavedMessage(const QString& path) {
    // The file lives in the program's home, not wherever the program was
    // started from: the message names that folder, and the name as written.
    const QFileInfo file(path);
    // Both values go into one arg() call, which replaces them in a single pass; chained calls
    // would take a "%2" inside a file name for a placeholder.
    return {QStringLiteral("The current Graph has been saved with the file name of "
                           "'%1' in the directory %2.")
                    .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())) +
                LineBreak + LineBreak +
                QStringLiteral("The graph has been saved in the standard Windows Metafile "
                               "format that can be imported to other windows applications such "
                               "as MS Word etc."),
            QStringLiteral("File Format Information"), MessageStyle::IconInformation};
}

Message GraphNotSavedMessage(const QString& path, const QString& reason) {
    QString text = QStringLiteral("The graph could not be saved as '%1'.").arg(path);
    // The reason is optional; without one the message ends after the path, with no empty lines
    // trailing.
    if (!reason.isEmpty())
        text += LineBreak + LineBreak + reason;
    return {text, QStringLiteral("File Format Information"), MessageStyle::IconExclamation};
}
