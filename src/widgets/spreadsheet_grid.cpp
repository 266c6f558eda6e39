// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/spreadsheet_grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <vector>

namespace {

// A value that is neither right nor centre reads as left. The -1 of a cell without its own
// alignment does not reach this point, because Alignment() replaces it with the column's value
// first.
Qt::Alignment ToQtAlignment(int alignment) {
    switch (alignment) {
    case SpreadsheetGrid::AlignRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    case SpreadsheetGrid::AlignCentre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// The cells of the grid in one row-major array; the heading row and the
// record-number column live in the headers.
class SpreadsheetGridModel : public QAbstractTableModel {
public:
    // A default-constructed cell is a plain one: no text, the column's alignment, and invalid
    // colours, which stand for the grid's defaults. Resize() and ClearCells() rely on this.
    struct Cell {
        QString text;
        QColor textColour;
        QColor background;
        qint8 alignment = -1; // -1: the column's
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        // A valid parent means the view asks for the children of a cell, and a table has none.
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_columns;
    }

    // Colours and alignment are resolved here, fallbacks included, so the delegate gets values it
    // can paint with directly.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const Cell& cell = At(index.row(), index.column());
        switch (role) {
        case Qt::DisplayRole:
            return cell.text;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(ToQtAlignment(Alignment(index.row(), index.column())));
        case Qt::ForegroundRole:
            return TextColour(cell);
        case Qt::BackgroundRole:
            return Background(cell);
        default:
            return {};
        }
    }

    // Sections count from 0. A row whose stored text is null shows its number counted from 1, so
    // section 4 shows "5"; a text that is empty but not null is shown as it is, blank.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal)
            return section < m_headings.size() ? m_headings[section] : QString();
        if (section < m_rowNumbers.size() && !m_rowNumbers[section].isNull())
            return m_rowNumbers[section];
        return QString::number(section + 1);
    }

    // Changes the size and keeps the contents of the cells that exist both before and after; added
    // cells start plain. Negative sizes count as 0. The change is a model reset, so the view drops
    // its current cell.
    void Resize(int rows, int columns) {
        rows = qMax(0, rows);
        columns = qMax(0, columns);
        if (rows == m_rows && columns == m_columns)
            return;
        beginResetModel();
        // A new array is needed because a cell's place depends on the column count: going from 3
        // columns to 2, the cell at row 1, column 1 moves from place 4 to place 3.
        std::vector<Cell> cells(static_cast<size_t>(rows) * columns);
        for (int r = 0; r < qMin(rows, m_rows); ++r) {
            for (int c = 0; c < qMin(columns, m_columns); ++c)
                cells[static_cast<size_t>(r) * columns + c] = std::move(At(r, c));
        }
        m_cells = std::move(cells);
        // The sizes change only after the move above, since At() finds the old cells with the old
        // m_columns.
        m_rows = rows;
        m_columns = columns;
        m_headings.resize(columns);
        // Added columns start left-aligned; the columns that stay keep their alignment.
        m_columnAlignment.resize(columns, SpreadsheetGrid::AlignLeft);
        m_rowNumbers.resize(rows);
        endResetModel();
    }

    bool Contains(int row, int column) const {
        return row >= 0 && row < m_rows && column >= 0 && column < m_columns;
    }

    // Does not check its arguments, so callers make sure the cell exists, as with Contains(). The
    // reference holds until the next Resize() replaces the array.
    Cell& At(int row, int column) { return m_cells[static_cast<size_t>(row) * m_columns + column]; }
    const Cell& At(int row, int column) const {
        return m_cells[static_cast<size_t>(row) * m_columns + column];
    }

    // Tells the view that one role of one cell changed; call it after the cell has been altered.
    void CellChanged(int row, int column, int role) {
        const QModelIndex i = index(row, column);
        emit dataChanged(i, i, {role});
    }

    void BlockChanged(int row1, int column1, int row2, int column2) {
        // Without a list of roles the signal means that anything about these cells may have
        // changed.
        emit dataChanged(index(row1, column1), index(row2, column2));
    }

    // Gives the cells between two corners (inclusive, in either order, cut to
    // the cells that exist) one text or background colour.
    void ColourBlock(int row1, int column1, int row2, int column2, QColor Cell::*which,
                     const QColor& colour) {
        // Sorts the corners and cuts them to the grid: in a grid of 10 rows, corners 12 and 7
        // become rows 7 to 9, and a corner of -1 becomes 0.
        const int top = qMax(0, qMin(row1, row2));
        const int bottom = qMin(m_rows - 1, qMax(row1, row2));
        const int left = qMax(0, qMin(column1, column2));
        const int right = qMin(m_columns - 1, qMax(column1, column2));
        // A block wholly outside ends up reversed, such as rows 12 to 9, and so does any block in
        // a grid without rows or columns.
        if (top > bottom || left > right)
            return;
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right; ++c)
                At(r, c).*which = colour;
        }
        BlockChanged(top, left, bottom, right);
    }

    // The column counts from 0 and is not checked here; setCellText() does that.
    void SetHeading(int column, const QString& text) {
        m_headings[column] = text;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
    QString Heading(int column) const { return m_headings[column]; }

    void SetRowNumber(int row, const QString& text) {
        // A null text shows the row number; an empty one shows nothing.
        m_rowNumbers[row] = text.isNull() ? QStringLiteral("") : text;
        emit headerDataChanged(Qt::Vertical, row, row);
    }
    QString RowNumber(int row) const {
        // Read through headerData(), so a row without a text of its own gives the number it shows.
        return headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
    }

    // Resets text, colours and alignment of the cells. The size, the headings, the row texts and
    // the column alignments stay.
    void ClearCells() {
        for (Cell& cell : m_cells)
            cell = Cell();
        // An empty grid has no corner cells to make indexes for.
        if (m_rows > 0 && m_columns > 0)
            BlockChanged(0, 0, m_rows - 1, m_columns - 1);
    }

    // The cell's own alignment wins; -1 leaves the choice to the column.
    int Alignment(int row, int column) const {
        const Cell& cell = At(row, column);
        return cell.alignment >= 0 ? cell.alignment : m_columnAlignment[column];
    }
    void SetColumnAlignment(int column, int alignment) {
        m_columnAlignment[column] = alignment;
        // Cells with their own alignment keep it, though the whole column is announced as changed.
        if (m_rows > 0)
            BlockChanged(0, column, m_rows - 1, column);
    }

    QColor TextColour(const Cell& cell) const {
        // Looked up at each request, not stored in the cell, so a new default reaches the cells
        // without a colour of their own at their next paint.
        return cell.textColour.isValid() ? cell.textColour : m_defaultText;
    }
    QColor Background(const Cell& cell) const {
        return cell.background.isValid() ? cell.background : m_defaultBackground;
    }

    // The grid writes these two defaults directly. No model signal follows, so whoever changes
    // them must repaint the viewport.
    QColor m_defaultText{Qt::black};
    QColor m_defaultBackground{Qt::white};

private:
    int m_rows = 0;
    int m_columns = 0;
    std::vector<Cell> m_cells;
    // Resize() keeps these lists in step with the grid: one heading and one alignment for each
    // column, one text for each row.
    QList<QString> m_headings;
    QList<int> m_columnAlignment;
    QList<QString> m_rowNumbers;
};

// Draws a cell: its background, its text, and the grid lines that the grid's
// line mode asks for along the cell's right and bottom edges.
class SpreadsheetGridDelegate : public QStyledItemDelegate {
public:
    explicit SpreadsheetGridDelegate(SpreadsheetGrid* grid)
        : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect r = option.rect;
        // Selected cells (for copying) show in the highlight colours.
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = m_grid->palette();
        painter->fillRect(r, selected ? palette.color(QPalette::Highlight)
                                      : index.data(Qt::BackgroundRole).value<QColor>());
        painter->setPen(selected ? palette.color(QPalette::HighlightedText)
                                 : index.data(Qt::ForegroundRole).value<QColor>());
        painter->setFont(option.font);
        const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        // The text keeps 3 pixels clear of the left and right edges.
        painter->drawText(r.adjusted(3, 0, -3, 0), static_cast<int>(alignment),
                          index.data(Qt::DisplayRole).toString());

        // Drawn after the background and text so that neither covers the lines. They lie on the
        // cell's last pixel row and column, and a mode that names neither direction draws none.
        const int lines = m_grid->m_gridLines;
        painter->setPen(m_grid->m_lineColour);
        if (lines == SpreadsheetGrid::BothLines || lines == SpreadsheetGrid::HorizontalLines)
            painter->drawLine(r.bottomLeft(), r.bottomRight());
        if (lines == SpreadsheetGrid::BothLines || lines == SpreadsheetGrid::VerticalLines)
            painter->drawLine(r.topRight(), r.bottomRight());

        if (option.state & QStyle::State_HasFocus) {
            QPen focus(m_grid->palette().color(QPalette::Highlight));
            focus.setStyle(Qt::DotLine);
            painter->setPen(focus);
            // An outline drawn from a QRect reaches one pixel past its width and height. In a cell
            // 10 pixels wide, pixels 0 to 9, it runs from 1 to 8 and leaves the grid line at 9
            // visible.
            painter->drawRect(r.adjusted(1, 1, -2, -2));
        }
    }

private:
    SpreadsheetGrid* m_grid;
};

SpreadsheetGrid::SpreadsheetGrid(QWidget* parent)
    : QTableView(parent), m_model(new SpreadsheetGridModel(this)), m_lineColour(Qt::gray) {
    // The model and the delegate have the grid as their parent, which deletes them with it.
    setModel(m_model);
    setItemDelegate(new SpreadsheetGridDelegate(this));
    // The delegate draws the lines, in the chosen mode and colour; the view's own would come on
    // top of them.
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With no selection allowed, the delegate's highlight colours stay unused until another
    // selection mode is set.
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Columns narrower than the grid leave no empty area at their right:
    // the last one shown takes the rest of the width.
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
}

SpreadsheetGrid::~SpreadsheetGrid() = default;

void SpreadsheetGrid::setRowCount(int rows) {
    // The other dimension is passed on unchanged, so rows and columns can be set in either order.
    m_model->Resize(rows, m_model->columnCount());
}

int SpreadsheetGrid::rowCount() const {
    return m_model->rowCount();
}

void SpreadsheetGrid::setColumnCount(int columns) {
    m_model->Resize(m_model->rowCount(), columns);
}

int SpreadsheetGrid::columnCount() const {
    return m_model->columnCount();
}

// In the grid's coordinates row 0 is the heading and column 0 the row numbers, and the cells start
// at 1, one more than in the model: (2, 3) here is (1, 2) there. The corner (0, 0) and places
// outside the grid are ignored.
void SpreadsheetGrid::setCellText(int row, int column, const QString& text) {
    if (row == 0 && column >= 1 && column <= columnCount()) {
        m_model->SetHeading(column - 1, text);
    } else if (column == 0 && row >= 1 && row <= rowCount()) {
        m_model->SetRowNumber(row - 1, text);
    } else if (m_model->Contains(row - 1, column - 1)) {
        SpreadsheetGridModel::Cell& cell = m_model->At(row - 1, column - 1);
        // Rewriting the same text causes no repaint, which keeps a full refresh of unchanged data
        // cheap.
        if (cell.text == text)
            return;
        cell.text = text;
        m_model->CellChanged(row - 1, column - 1, Qt::DisplayRole);
    }
}

// Uses the coordinates of setCellText(). Column 0 reads as shown, so row 3 without a text of its
// own gives "3"; a place outside the grid gives a null string.
QString SpreadsheetGrid::cellText(int row, int column) const {
    if (row == 0 && column >= 1 && column <= columnCount())
        return m_model->Heading(column - 1);
    if (column == 0 && row >= 1 && row <= rowCount())
        return m_model->RowNumber(row - 1);
    if (m_model->Contains(row - 1, column - 1))
        return m_model->At(row - 1, column - 1).text;
    return {};
}

void SpreadsheetGrid::clearCells() {
    m_model->ClearCells();
}

void SpreadsheetGrid::setCellAlignment(int row, int column, int alignment) {
    if (!m_model->Contains(row - 1, column - 1))
        return;
    // The clamp also turns -1 into 0, so a cell cannot be handed back to its column's alignment
    // this way; clearCells() does that.
    m_model->At(row - 1, column - 1).alignment = static_cast<qint8>(qBound(0, alignment, 2));
    m_model->CellChanged(row - 1, column - 1, Qt::TextAlignmentRole);
}

void SpreadsheetGrid::setColumnAlignment(int column, int alignment) {
    // Column 0 and columns beyond the last are ignored.
    if (column >= 1 && column <= columnCount())
        m_model->SetColumnAlignment(column - 1, qBound(0, alignment, 2));
}

int SpreadsheetGrid::cellAlignment(int row, int column) const {
    // Places outside the grid get this answer too.
    if (!m_model->Contains(row - 1, column - 1))
        return AlignCentre; // headings
    return m_model->Alignment(row - 1, column - 1);
}

void SpreadsheetGrid::setCellTextColour(int row, int column, const QColor& colour) {
    // One cell is a block whose two corners coincide, so the cutting in ColourBlock() also
    // disposes of places outside the grid.
    setBlockTextColour(row, column, row, column, colour);
}

void SpreadsheetGrid::setCellBackgroundColour(int row, int column, const QColor& colour) {
    setBlockBackgroundColour(row, column, row, column, colour);
}

void SpreadsheetGrid::setBlockTextColour(int row1, int column1, int row2, int column2,
                                         const QColor& colour) {
    // Rows 0 to 2 here become -1 to 1 in the model and are cut to 0 to 1, so a block that takes in
    // the heading colours only its cells. An invalid colour gives the cells back their default.
    m_model->ColourBlock(row1 - 1, column1 - 1, row2 - 1, column2 - 1,
                         &SpreadsheetGridModel::Cell::textColour, colour);
}

void SpreadsheetGrid::setBlockBackgroundColour(int row1, int column1, int row2, int column2,
                                               const QColor& colour) {
    m_model->ColourBlock(row1 - 1, column1 - 1, row2 - 1, column2 - 1,
                         &SpreadsheetGridModel::Cell::background, colour);
}

QColor SpreadsheetGrid::cellTextColour(int row, int column) const {
    if (!m_model->Contains(row - 1, column - 1))
        return palette().color(QPalette::ButtonText);
    // The colour in effect, so a cell without its own gives the grid's default and not an invalid
    // colour.
    return m_model->TextColour(m_model->At(row - 1, column - 1));
}

QColor SpreadsheetGrid::cellBackgroundColour(int row, int column) const {
    if (!m_model->Contains(row - 1, column - 1))
        return palette().color(QPalette::Button);
    return m_model->Background(m_model->At(row - 1, column - 1));
}

void SpreadsheetGrid::setDefaultTextColour(const QColor& colour) {
    // An invalid colour brings back black, so the fallback used by TextColour() is itself valid.
    m_model->m_defaultText = colour.isValid() ? colour : QColor(Qt::black);
    viewport()->update();
}

void SpreadsheetGrid::setDefaultBackgroundColour(const QColor& colour) {
    m_model->m_defaultBackground = colour.isValid() ? colour : QColor(Qt::white);
    // Only the cells' area takes the colour. A palette of the grid's own
    // would pass to its headers and scroll bars, whose painted pieces the
    // style caches under the palette's identity: every window opened would
    // add its own copies to the cache, never used again.
    if (QPalette colours = viewport()->palette();
        colours.color(QPalette::Base) != m_model->m_defaultBackground) {
        // Base fills the part of the viewport that no cell covers, such as the space below the
        // last row.
        colours.setColor(QPalette::Base, m_model->m_defaultBackground);
        viewport()->setPalette(colours);
    }
    viewport()->update();
}

void SpreadsheetGrid::setGridLineColour(const QColor& colour) {
    m_lineColour = colour;
    viewport()->update();
}

void SpreadsheetGrid::setColumnHidden(int column, bool hidden) {
    // Column 0 is the vertical header, not a column of the model, so it is hidden and sized
    // through the header itself.
    if (column == 0)
        verticalHeader()->setVisible(!hidden);
    else if (column <= columnCount())
        QTableView::setColumnHidden(column - 1, hidden);
}

bool SpreadsheetGrid::isColumnHidden(int column) const {
    if (column == 0)
        return verticalHeader()->isHidden();
    return QTableView::isColumnHidden(column - 1);
}

void SpreadsheetGrid::setColumnWidth(int column, int width) {
    if (column == 0)
        verticalHeader()->setFixedWidth(width);
    else if (column <= columnCount())
        QTableView::setColumnWidth(column - 1, width);
}

int SpreadsheetGrid::columnWidth(int column) const {
    if (column == 0)
        return verticalHeader()->width();
    return QTableView::columnWidth(column - 1);
}

void SpreadsheetGrid::setRowHeight(int height) {
    // Set as the default size and not row by row, so rows added later get it too.
    verticalHeader()->setDefaultSectionSize(height);
}

void SpreadsheetGrid::setHeadingRowVisible(bool visible) {
    horizontalHeader()->setVisible(visible);
}

void SpreadsheetGrid::setGridLines(int lines) {
    // Values out of range go to the nearest mode, 0 or 3.
    m_gridLines = qBound(0, lines, 3);
    viewport()->update();
}

void SpreadsheetGrid::setCurrentCell(int row, int column) {
    // A place outside the grid, heading row and column 0 included, yields an invalid index, and
    // the current cell stays as it was.
    const QModelIndex index = m_model->index(row - 1, column - 1);
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    scrollTo(index);
}

int SpreadsheetGrid::currentRow() const {
    // 0 means there is no current cell; it cannot be mistaken for the heading row, which never
    // becomes current.
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

int SpreadsheetGrid::currentColumn() const {
    return currentIndex().isValid() ? currentIndex().column() + 1 : 0;
}

void SpreadsheetGrid::setTopRow(int row) {
    // Scrolling needs a column as well: the current one, or the first when there is no current
    // cell and its column reads -1.
    if (row >= 1 && row <= rowCount())
        scrollTo(m_model->index(row - 1, qMax(0, currentIndex().column())),
                 QAbstractItemView::PositionAtTop);
}

int SpreadsheetGrid::topRow() const {
    // The row under the viewport's top edge, even if partly scrolled out of sight; rowAt() gives
    // -1 when no row is there, which becomes 0.
    const int row = rowAt(0);
    return row < 0 ? 0 : row + 1;
}
