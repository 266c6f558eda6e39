// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QTableView>

class SpreadsheetGridModel;

// A spreadsheet-style grid addressed the classic way: row 0 is the fixed
// heading row, column 0 the fixed record-number column, and the cells run
// from row 1 and column 1 to rowCount() and columnCount(). Every setter
// takes these numbers, so setCellText(0, 3, " Shares") writes the heading of
// column 3 and setCellText(12, 0, "12") the number of row 12 (a row without
// its own number shows its row number). The user cannot edit cells.
//
// Filling is cheap: text and colours are kept in plain arrays, and a grid of
// 500 rows fills without a visible pause.
class SpreadsheetGrid : public QTableView {
    Q_OBJECT
public:
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };
    enum GridLines { BothLines = 0, HorizontalLines = 1, VerticalLines = 2, NoLines = 3 };

    explicit SpreadsheetGrid(QWidget* parent = nullptr);
    ~SpreadsheetGrid() override;

    // Sizes keep the cells that still fit; new cells are empty.
    void setRowCount(int rows);
    int rowCount() const;
    void setColumnCount(int columns);
    int columnCount() const;

    void setCellText(int row, int column, const QString& text);
    QString cellText(int row, int column) const;
    void setColumnHeading(int column, const QString& heading) { setCellText(0, column, heading); }
    // Empties every cell (headings and record numbers stay) and resets the
    // cell colours and alignments.
    void clearCells();

    // Alignment (0 left, 1 right, 2 centre) of one cell, or of a column's
    // cells that have none of their own. Headings are centred.
    void setCellAlignment(int row, int column, int alignment);
    void setColumnAlignment(int column, int alignment);
    int cellAlignment(int row, int column) const;

    // Colours of a cell, or of the block of cells between two corners
    // (inclusive). An invalid colour returns the cell to the grid's default.
    void setCellTextColour(int row, int column, const QColor& colour);
    void setCellBackgroundColour(int row, int column, const QColor& colour);
    void setBlockTextColour(int row1, int column1, int row2, int column2, const QColor& colour);
    void setBlockBackgroundColour(int row1, int column1, int row2, int column2,
                                  const QColor& colour);
    QColor cellTextColour(int row, int column) const;       // the colour drawn
    QColor cellBackgroundColour(int row, int column) const; // the colour drawn
    // The defaults for cells without colours of their own.
    void setDefaultTextColour(const QColor& colour);
    void setDefaultBackgroundColour(const QColor& colour);
    void setGridLineColour(const QColor& colour);

    // Column 0 hides the record-number column.
    void setColumnHidden(int column, bool hidden);
    bool isColumnHidden(int column) const;
    // Width in pixels; column 0 is the record-number column.
    void setColumnWidth(int column, int width);
    int columnWidth(int column) const;
    void setRowHeight(int height); // every row, in pixels
    void setHeadingRowVisible(bool visible);

    void setGridLines(int lines);
    int gridLines() const { return m_gridLines; }

    // The current cell (row and column from 1); scrolls it into view.
    void setCurrentCell(int row, int column);
    int currentRow() const;
    int currentColumn() const;
    // The first row shown at the top.
    void setTopRow(int row);
    int topRow() const;

private:
    friend class SpreadsheetGridDelegate;

    SpreadsheetGridModel* m_model;
    int m_gridLines = BothLines;
    QColor m_lineColour;
};
