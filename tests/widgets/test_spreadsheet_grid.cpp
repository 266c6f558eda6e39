// SPDX-License-Identifier: GPL-3.0-or-later
#include <QHeaderView>
#include <QImage>
#include <QTest>

#include <algorithm>

#include "widgets/spreadsheet_grid.h"

namespace {

// A small grid in black on white with red lines, drawn offscreen.
struct DrawnGrid {
    SpreadsheetGrid grid;
    DrawnGrid() {
        grid.setRowCount(3);
        grid.setColumnCount(3);
        grid.setRowHeight(20);
        // The grid counts columns from 1, while the Qt model behind it counts from 0; At below
        // converts with the two subtractions.
        for (int c = 1; c <= 3; ++c)
            grid.setColumnWidth(c, 40);
        grid.setGridLineColour(Qt::red);
        grid.resize(400, 200);
        grid.show();
    }
    // The colour drawn at a point of a cell (row and column from 1).
    QColor At(int row, int column, int dx, int dy) {
        // The viewport is rendered anew for each call, so a changed line mode is seen without
        // waiting for a paint event. Offsets count from the cell's top left corner: with cells of
        // 40 by 20, the last pixels are at dx 39 and dy 19.
        const QImage image = grid.viewport()->grab().toImage();
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, column - 1));
        return image.pixelColor(cell.topLeft() + QPoint(dx, dy));
    }
};

} // namespace

// The cases read the grid back through its own calls and, in places, through the Qt model and
// headers, so that both views of a cell are held together. Row 0 and column 0 of the grid's
// addressing are the headings and the row numbers; the data cells start at (1, 1).
class TestSpreadsheetGrid : public QObject {
    Q_OBJECT
private slots:
    void lineModes_data();
    void lineModes();
    void headingsNumbersAndCellsShareOneAddressing();
    void hiddenColumns();
    void coloursAndAlignment();
    void resizingKeepsTheCellsThatFit();
    void columnsFillTheWidth();
};

void TestSpreadsheetGrid::lineModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("0 both") << 0 << true << true;
    QTest::newRow("1 horizontal") << 1 << true << false;
    QTest::newRow("2 vertical") << 2 << false << true;
    QTest::newRow("3 none") << 3 << false << false;
}

void TestSpreadsheetGrid::lineModes() {
    QFETCH(int, mode);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    DrawnGrid drawn;
    drawn.grid.setGridLines(mode);
    QCOMPARE(drawn.grid.gridLines(), mode);
    const QColor red(Qt::red);
    // The bottom edge of cell (1,1) away from its corner, and its right edge.
    QCOMPARE(drawn.At(1, 1, 20, 19) == red, horizontal);
    QCOMPARE(drawn.At(1, 1, 39, 10) == red, vertical);
    // Taken from the middle of the cell, so a line drawn in the wrong place or a fill in the line
    // colour fails in all four modes.
    QCOMPARE(drawn.At(1, 1, 20, 10), QColor(Qt::white)); // inside stays clear
}

void TestSpreadsheetGrid::headingsNumbersAndCellsShareOneAddressing() {
    SpreadsheetGrid grid;
    grid.setRowCount(21);
    grid.setColumnCount(14);
    // Row 0 goes to the horizontal header: grid column 2 is section 1 there, as the headerData
    // comparison below confirms.
    grid.setCellText(0, 2, QStringLiteral(" Investment Name"));
    grid.setCellText(5, 0, QStringLiteral("17"));
    grid.setCellText(5, 2, QStringLiteral("Ford Motor"));
    grid.setCellText(22, 1, QStringLiteral("outside")); // ignored
    grid.setCellText(1, 15, QStringLiteral("outside"));

    QCOMPARE(grid.cellText(0, 2), QStringLiteral(" Investment Name"));
    QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral(" Investment Name"));
    QCOMPARE(grid.cellText(5, 0), QStringLiteral("17"));
    QCOMPARE(grid.cellText(6, 0), QStringLiteral("6")); // a row number by default
    QCOMPARE(grid.cellText(5, 2), QStringLiteral("Ford Motor"));
    // Grid cell (5, 2) is model index (4, 1), one less in both directions.
    QCOMPARE(grid.model()->index(4, 1).data().toString(), QStringLiteral("Ford Motor"));
    QCOMPARE(grid.cellText(22, 1), QString());

    // Clearing empties the data cells and leaves the column headings standing.
    grid.clearCells();
    QCOMPARE(grid.cellText(5, 2), QString());
    QCOMPARE(grid.cellText(0, 2), QStringLiteral(" Investment Name"));

    // Row 21 is the last one, so this also shows that the current cell is counted from 1: counted
    // from 0, it would lie outside.
    grid.setCurrentCell(21, 3);
    QCOMPARE(grid.currentRow(), 21);
    QCOMPARE(grid.currentColumn(), 3);
}

void TestSpreadsheetGrid::hiddenColumns() {
    SpreadsheetGrid grid;
    grid.setRowCount(3);
    grid.setColumnCount(14);
    grid.setColumnHidden(13, true);
    grid.setColumnHidden(14, true);
    QVERIFY(grid.isColumnHidden(13));
    QVERIFY(grid.isColumnHidden(14));
    QVERIFY(!grid.isColumnHidden(12));
    QVERIFY(grid.horizontalHeader()->isSectionHidden(12)); // column 13
    grid.setColumnHidden(13, false);
    QVERIFY(!grid.horizontalHeader()->isSectionHidden(12));

    // Column 0 has no section in the horizontal header. Hiding it hides the whole vertical header
    // instead.
    grid.setColumnHidden(0, true); // the record numbers
    QVERIFY(grid.isColumnHidden(0));
    QVERIFY(grid.verticalHeader()->isHidden());
}

void TestSpreadsheetGrid::coloursAndAlignment() {
    SpreadsheetGrid grid;
    grid.setRowCount(5);
    grid.setColumnCount(4);
    grid.setDefaultTextColour(Qt::white);
    grid.setDefaultBackgroundColour(Qt::black);
    // The corners span rows 2 to 4 and columns 1 to 3. Cells (2, 1) and (4, 3) are opposite ends
    // of that block, while (1, 1) and (5, 4) lie just outside and keep the default.
    grid.setBlockTextColour(4, 3, 2, 1, Qt::green); // corners in any order
    grid.setCellTextColour(3, 2, Qt::red);
    grid.setCellBackgroundColour(1, 4, Qt::blue);

    QCOMPARE(grid.cellTextColour(2, 1), QColor(Qt::green));
    QCOMPARE(grid.cellTextColour(4, 3), QColor(Qt::green));
    QCOMPARE(grid.cellTextColour(3, 2), QColor(Qt::red));
    QCOMPARE(grid.cellTextColour(1, 1), QColor(Qt::white));
    QCOMPARE(grid.cellTextColour(5, 4), QColor(Qt::white));
    QCOMPARE(grid.cellBackgroundColour(1, 4), QColor(Qt::blue));
    QCOMPARE(grid.cellBackgroundColour(2, 4), QColor(Qt::black));
    // An invalid colour removes the cell's own colour. The result is the default white and not the
    // green of the block, because the red had replaced the green in this cell.
    grid.setCellTextColour(3, 2, QColor()); // back to the default
    QCOMPARE(grid.cellTextColour(3, 2), QColor(Qt::white));

    grid.setColumnAlignment(2, SpreadsheetGrid::AlignRight);
    // The cell's own alignment wins over that of its column: (3, 2) reads 2 for centred, (1, 2)
    // reads 1 from the column, and (1, 1), where neither is set, reads 0.
    grid.setCellAlignment(3, 2, SpreadsheetGrid::AlignCentre);
    QCOMPARE(grid.cellAlignment(1, 2), 1);
    QCOMPARE(grid.cellAlignment(3, 2), 2);
    QCOMPARE(grid.cellAlignment(1, 1), 0);
    // The role's value also carries a vertical part, which the mask removes before the comparison.
    QCOMPARE(grid.model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                 Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
}

void TestSpreadsheetGrid::resizingKeepsTheCellsThatFit() {
    SpreadsheetGrid grid;
    grid.setRowCount(3);
    grid.setColumnCount(3);
    grid.setCellText(2, 2, QStringLiteral("kept"));
    grid.setCellText(3, 3, QStringLiteral("dropped"));
    grid.setCellTextColour(2, 2, Qt::red);
    // Column 3 goes away and takes the text of (3, 3) with it. Cell (2, 2) is inside both the old
    // and the new size, so its text and colour must survive the change of columns and the growth
    // to 600 rows.
    grid.setColumnCount(2);
    grid.setRowCount(600);
    QCOMPARE(grid.cellText(2, 2), QStringLiteral("kept"));
    QCOMPARE(grid.cellTextColour(2, 2), QColor(Qt::red));
    // Bringing the column back must not bring back its old text.
    grid.setColumnCount(3);
    QCOMPARE(grid.cellText(3, 3), QString());
    QCOMPARE(grid.rowCount(), 600);
}

// No empty area right of the last column, whichever column is last shown;
// columns wider than the grid keep their widths and scroll.
void TestSpreadsheetGrid::columnsFillTheWidth() {
    DrawnGrid drawn;
    SpreadsheetGrid& grid = drawn.grid;
    // Gives the right edge of the rightmost shown column in viewport coordinates. The position
    // call takes Qt's column from 0 and the width call the grid's column from 1, hence c - 1
    // beside c.
    const auto filled = [&grid] {
        int right = 0;
        for (int c = 1; c <= grid.columnCount(); ++c)
            if (!grid.isColumnHidden(c))
                right = std::max(right, grid.columnViewportPosition(c - 1) + grid.columnWidth(c));
        return right;
    };
    // Three columns of 40 make 120, far less than the viewport, so the last one has to be
    // stretched.
    QCOMPARE(filled(), grid.viewport()->width());
    grid.setColumnHidden(3, true);
    QCOMPARE(filled(), grid.viewport()->width());
    // With column 3 hidden the extra width goes to column 2, now the last shown; column 1 keeps
    // the 40 it was given.
    QCOMPARE(grid.columnWidth(1), 40);
    grid.resize(700, 200);
    QCOMPARE(filled(), grid.viewport()->width());
    grid.setColumnHidden(3, false);
    // At 900, column 1 alone is wider than the 700 of the grid, so there is nothing left to fill
    // and the columns run past the viewport.
    grid.setColumnWidth(1, 900);
    QCOMPARE(grid.columnWidth(1), 900);
    QVERIFY(filled() > grid.viewport()->width());
}

QTEST_MAIN(TestSpreadsheetGrid)
#include "test_spreadsheet_grid.moc"
