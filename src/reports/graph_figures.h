// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/message.h"
#include "records/investment_record.h"
#include "reports/record_coverage.h"

// What the graph window GraphForm draws: the kind of graph asked for, the
// records it covers, the point values, labels, legends and titles, and
// the presentation choices of its menus.

enum class GraphKind { None, Profit, Percent, Summary, Fees, Current };

// The four kinds drawn over a record selection, as opposed to the current
// investments of the whole file.
bool IsSelectionGraph(GraphKind kind);

QString GraphCaption(GraphKind kind);
QString GraphTitle(GraphKind kind);
inline const QString GraphBottomTitle = QStringLiteral("Individual Investment Records");

// At most this many points are drawn.
constexpr int MaxGraphPoints = 300;

struct GraphSet {
    QString legend; // empty for one-set graphs
    int colour = 9; // palette index
    QList<double> values;
};

struct GraphData {
    GraphKind kind = GraphKind::None;
    QList<GraphSet> sets;
    QStringList labels;      // one per point, blank where a point has none
    bool labelPoints = true; // false beyond 50 points: only the value axis
    // A record beyond the 300th qualified; the graph holds the first 300.
    bool limitReached = false;
    // Records that qualified (before any padding point).
    int recordCount = 0;

    int PointCount() const { return sets.isEmpty() ? 0 : int(sets.front().values.size()); }
};

// The points of a graph from the records it may use, in file order: the
// selected records for the four selection graphs (closed ones are taken),
// every record of the file for the current investments (current ones are
// taken). A one-point graph of a selection kind gets a blank second point
// of value 0, so that its bar can be drawn.
GraphData BuildGraphData(GraphKind kind, const QList<NumberedRecord>& records);

// The records a graph may use from the active data file, in file order: the
// whole file for the current investments, the records of the selection for
// the others.
QList<NumberedRecord> GraphRecords(const RecordReader& read, int recordCount, GraphKind kind,
                                   const RecordSelection& selection);

// Profit or loss of a closed record.
double GraphProfit(const InvestmentRecord& record);
// 100 x profit / basis, 0 when the basis is 0. The basis is the cost when the
// purchase is not dated after the sale, else (a short sale) the proceeds of
// the sale, net of its commission.
double GraphPercent(const InvestmentRecord& record);
// 100 x commission / (shares x price) of the buy and of the sell side; 0
// where the product is 0.
double GraphBuyFeePercent(const InvestmentRecord& record);
double GraphSellFeePercent(const InvestmentRecord& record);

// The label of point k (1-based) of n points, for the record number and name:
// the number and the whole name up to 14 points, the number alone up to 29,
// every second number up to 50, none beyond.
QString GraphPointLabel(int recordNumber, const QString& name, int k, int n);

// Fill patterns of points 1 to n: 16, 17, ... 30, then 16 again.
QList<int> GraphPointPatterns(int n);

// The colour entries of the Color menu: object name, background and text
// colour (palette indexes).
struct GraphColourChoice {
    const char* name;
    int background;
    int text;
};
const QList<GraphColourChoice>& GraphColourChoices();

Message NoGraphRecordsMessage();
Message MaxGraphPointsMessage();
Message GraphCopiedMessage();
// The graph was saved as path (the graph file in the program's home).
Message GraphSavedMessage(const QString& path);
// The graph file could not be written: where, and why.
Message GraphNotSavedMessage(const QString& path, const QString& reason);

// The graph's image file, named without a folder, lives in the program's home.
inline const QString GraphFileName = QStringLiteral("TY$graph.WMF");
