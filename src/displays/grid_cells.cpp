// SPDX-License-Identifier: GPL-3.0-or-later
#include "displays/grid_cells.h"

#include <algorithm>
#include <cmath>

#include "records/entry_parsing.h"
#include "records/format_picture.h"
#include "records/number_text.h"

// At least one row is made whatever is asked for, so the headings have a place: a request for 0
// rows gives rowCount 1. rowCount is therefore taken again from the rows really made.
GridContents::GridContents(int rowsWanted, const QStringList& headings) : rowCount(rowsWanted) {
    rows.assign(static_cast<size_t>(std::max(rowsWanted, 1)),
                std::vector<GridCell>(static_cast<size_t>(headings.size())));
    rowCount = static_cast<int>(rows.size());
    for (int c = 0; c < headings.size(); ++c)
        rows[0][static_cast<size_t>(c)].text = headings[c];
}

QString GridContents::Text(int row, int column) const {
    if (row < 0 || row >= rowCount || column < 0 || column >= columnCount())
        return {};
    return rows[static_cast<size_t>(row)][static_cast<size_t>(column)].text;
}

CellRole GridContents::Role(int row, int column) const {
    if (row < 0 || row >= rowCount || column < 0 || column >= columnCount())
        return CellRole::Plain;
    return rows[static_cast<size_t>(row)][static_cast<size_t>(column)].role;
}

// A position outside the grid is ignored. Text and role are replaced together, so setting a cell
// without naming a role turns it back to Plain.
void GridContents::Set(int row, int column, const QString& text, CellRole role) {
    if (row < 0 || row >= rowCount || column < 0 || column >= columnCount())
        return;
    rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = {text, role};
}

QString SharesText(double shares) {
    // A damaged record's count shows as what it is rather than as nothing.
    if (!std::isfinite(shares))
        return NumberText(static_cast<float>(shares)).trimmed();
    // The tests run from the largest size down. 1234567 is divided to 1234.567 and shown as
    // "1,235K", while 999999 itself still falls to the next test.
    if (shares > 999999)
        return FormatPicture(shares / 1000, QStringLiteral("#,###,##0K"));
    if (shares > 9999)
        return FormatPicture(shares, QStringLiteral("###,##0"));
    // Decimals are counted on the float's text, so the noise of a double does not count: 0.1 + 0.2
    // has one decimal, not seventeen. 12.3456 then takes the three-place picture, but 1234.5678,
    // being over 999, takes two.
    const int decimals = CountDecimals(NumberText(static_cast<float>(shares)));
    QString picture;
    if (decimals < 1)
        picture = QStringLiteral("##,##0");
    else if (decimals == 1)
        picture = QStringLiteral("##,##0.0");
    else if (decimals == 2 || shares > 999)
        picture = QStringLiteral("##,##0.00");
    else
        picture = QStringLiteral("##,##0.000");
    return FormatPicture(shares, picture);
}

// A name of blanks alone gives an empty text; trailing blanks are kept.
QString NameCellText(const QString& name) {
    qsizetype first = 0;
    while (first < name.size() && name[first] == u' ')
        ++first;
    return name.mid(first);
}

// Only the first character is tested, so zero and empty texts count as Gain.
CellRole ProfitRole(const QString& text) {
    return text.startsWith(u'(') ? CellRole::Loss : CellRole::Gain;
}

int ReadingProgress::Percent(int r, int count) const {
    if (count <= 0)
        return 100;
    // The product is formed in 64 bits because r * 100 overflows an int beyond about 21 million
    // records. The division truncates: 2 of 3 gives 66.
    return static_cast<int>(static_cast<qint64>(r) * 100 / count);
}

QString ReadingProgress::Step(int r, int count) {
    const int percent = Percent(r, count);
    // With 100 records the captions come at 6, 12, 18 and so on to 96; 100 is only 4 above that
    // and gives none. m_lastShown does not go back, so each read needs a new object.
    if (percent - m_lastShown <= 5)
        return {};
    m_lastShown = percent;
    return QStringLiteral("Reading Investment Data File - ") + NumberText(percent) +
           QStringLiteral(" % Complete");
}

QString CellsAsTabText(const GridContents& grid, int row1, int column1, int row2, int column2,
                       const std::vector<int>& hiddenColumns) {
    if (row1 > row2)
        std::swap(row1, row2);
    if (column1 > column2)
        std::swap(column1, column2);
    std::vector<int> columns;
    // The block is cut to the grid's columns, so a caller may pass corners beyond its edges.
    for (int c = std::max(column1, 0); c <= std::min(column2, grid.columnCount() - 1); ++c) {
        if (std::find(hiddenColumns.begin(), hiddenColumns.end(), c) == hiddenColumns.end())
            columns.push_back(c);
    }
    std::vector<int> rows;
    // A block that starts at row 0 gets the headings from the loop below, so they are added here
    // only for a lower start.
    if (row1 > 0)
        rows.push_back(0);
    for (int r = std::max(row1, 0); r <= std::min(row2, grid.rowCount - 1); ++r)
        rows.push_back(r);
    QString text;
    for (const int r : rows) {
        QStringList cells;
        for (const int c : columns)
            cells.append(grid.Text(r, c).trimmed());
        text += cells.join(u'\t') + u'\n';
    }
    return text;
}
