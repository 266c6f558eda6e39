// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "records/investment_record.h"

// What the two portfolio grids show, worked out without a window: the text
// of every cell and the role its colour follows. The windows turn roles into
// colours of the scheme chosen ("Colors On Black" or "Black On White"), so a
// switch of scheme never needs the records again.

enum class CellRole {
    Plain,         // headings, names, numbers
    SoldThisYear,  // a row of an investment completed this year
    Placeholder,   // the "-" of a sold row's yield and P/E
    Gain,          // a profit or loss column that is not a loss
    Loss,          // a profit or loss column in brackets
    Note,          // "Short Sale", "Not Sold"
    OpenShort,     // the profit column of an open short sale
    NotApplicable, // "N/A"
    OpenAmount,    // the "*" amount of an open row
};

struct GridCell {
    QString text;
    CellRole role = CellRole::Plain;
    bool operator==(const GridCell&) const = default;
};

// The cells of a grid: row 0 the headings, column 0 the record numbers.
// rowCount counts the heading row as well (a 21-row grid has rows 0 to 20).
struct GridContents {
    int rowCount = 0;
    std::vector<std::vector<GridCell>> rows; // rowCount rows of equal length

    GridContents() = default;
    GridContents(int rows, const QStringList& headings);
    int columnCount() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
    // Empty for a cell outside the grid.
    QString Text(int row, int column) const;
    CellRole Role(int row, int column) const;
    void Set(int row, int column, const QString& text, CellRole role = CellRole::Plain);
};

// The picture of a number of shares or items, by size and decimals:
// 1.5 -> "1.5", 1000.25 -> "1,000.25", 25000 -> "25,000", above 999999 in
// thousands ("1,235K").
QString SharesText(double shares);

// A name as the grids show it: without leading blanks.
QString NameCellText(const QString& name);

// A profit or loss column's role: a text in brackets is a loss.
CellRole ProfitRole(const QString& text);

// The caption of a grid's progress panel while it reads the file. Percentages
// step in whole numbers; the caption changes only when the percentage is more
// than 5 above the one it last showed.
inline const QString ReadingPleaseWait =
    QStringLiteral("Reading Investment Data File - Please Wait...");
class ReadingProgress {
public:
    // Record r of count read: the bar's percentage, and the caption when it
    // changes (empty otherwise).
    int Percent(int r, int count) const;
    QString Step(int r, int count);

private:
    int m_lastShown = 0;
};

// Cells of a rectangular block as tab-separated lines for the clipboard,
// with the headings of its columns first (row 0 included once even when the
// block starts lower). Blanks that pad a cell on the left are dropped.
// hiddenColumns are left out.
QString CellsAsTabText(const GridContents& grid, int row1, int column1, int row2, int column2,
                       const std::vector<int>& hiddenColumns = {});
