// SPDX-License-Identifier: GPL-3.0-or-later
#include "displays/grid_window_parts.h"

#include <QAction>
#include <QColor>
#include <QItemSelectionModel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QShortcut>

#include "app/program_state.h"
#include "platform/clipboard_text.h"
#include "platform/platform.h"
#include "platform/printer_check.h"
#include "reports/record_coverage.h"
#include "widgets/progress_panel.h"
#include "widgets/spreadsheet_grid.h"
#include "widgets/twips.h"
#include "widgets/window_placement.h"

namespace {

// The coloured scheme: a black background, a text colour per column, and
// one colour for each role.
QColor ColumnColour(int column) {
    static const QColor colours[] = {QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0xC8, 0xE6),
                                     QColor(0x80, 0xFF, 0xFF), QColor(0xC0, 0xC0, 0xFF)};
    // The four colours repeat across the grid, so column 5 gets the same colour as column 1. The
    // column must not be negative.
    return colours[column % 4];
}

// Only Plain depends on the column; the other roles look the same wherever they stand. A role
// added without a case here would come out white.
QColor RoleColour(CellRole role, int column) {
    switch (role) {
    case CellRole::Plain:
        return ColumnColour(column);
    case CellRole::SoldThisYear:
        return QColor(0xFF, 0xA0, 0x40);
    case CellRole::Placeholder:
        return QColor(0x80, 0x80, 0x80);
    case CellRole::Gain:
        return QColor(0x00, 0xFF, 0x00);
    case CellRole::Loss:
        return QColor(0xFF, 0x40, 0x40);
    case CellRole::Note:
        return QColor(0xFF, 0xFF, 0x00);
    case CellRole::OpenShort:
        return QColor(0xFF, 0x00, 0xFF);
    case CellRole::NotApplicable:
        return QColor(0xA0, 0xA0, 0xA0);
    case CellRole::OpenAmount:
        return QColor(0x40, 0xC0, 0xFF);
    }
    return Qt::white;
}

} // namespace

PortfolioGrid::PortfolioGrid(SpreadsheetGrid* grid, std::map<int, int> alignments, QObject* parent)
    : QObject(parent), m_grid(grid), m_alignments(std::move(alignments)) {
    // Contiguous selection keeps what the user marks to one block, the shape CopySelection puts on
    // the clipboard.
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    auto* copy = new QShortcut(QKeySequence::Copy, m_grid);
    // The shortcut acts only while the grid or a child of it has the focus, so Ctrl+C elsewhere in
    // the window is left alone.
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, &PortfolioGrid::CopySelection);
}

// Builds both menus and keeps their actions so that Tick can show the state in force. Call it once
// per window; without it the setters still work, as Tick then has no actions to update.
void PortfolioGrid::AddMenus(QMenuBar* bar, const MenuCaptions& captions) {
    QMenu* grid = bar->addMenu(QStringLiteral("&Grid"));
    grid->setObjectName(QStringLiteral("GridMenu"));
    const std::pair<const char*, std::pair<QString, int>> lines[] = {
        {"GridOff", {captions.gridOff, SpreadsheetGrid::NoLines}},
        {"GridHor", {QStringLiteral("&Horizontal"), SpreadsheetGrid::HorizontalLines}},
        {"GridVert", {QStringLiteral("&Vertical"), SpreadsheetGrid::VerticalLines}},
        {"GridBoth", {QStringLiteral("Horiz &and Vert"), SpreadsheetGrid::BothLines}}};
    for (const auto& [name, entry] : lines) {
        QAction* action = grid->addAction(entry.first);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        const int kind = entry.second;
        connect(action, &QAction::triggered, this, [this, kind] { SetGridLines(kind); });
        m_lineActions.emplace_back(action, kind);
    }
    QMenu* colour = bar->addMenu(QStringLiteral("&Color"));
    colour->setObjectName(QStringLiteral("ColorMenu"));
    m_blackOnWhite = new QAction(captions.blackOnWhite, colour);
    m_blackOnWhite->setObjectName(QStringLiteral("BlackOnWhite"));
    m_coloursOnBlack = new QAction(captions.coloursOnBlack, colour);
    m_coloursOnBlack->setObjectName(QStringLiteral("ColorsOnBlack"));
    if (captions.blackOnWhiteFirst)
        colour->addActions({m_blackOnWhite, m_coloursOnBlack});
    else
        colour->addActions({m_coloursOnBlack, m_blackOnWhite});
    for (QAction* action : {m_blackOnWhite, m_coloursOnBlack})
        action->setCheckable(true);
    connect(m_blackOnWhite, &QAction::triggered, this, [this] { SetColoured(false); });
    connect(m_coloursOnBlack, &QAction::triggered, this, [this] { SetColoured(true); });
    // This sets the kind to be ticked without calling the grid, so it has to agree with the lines
    // a new SpreadsheetGrid draws.
    m_lines = SpreadsheetGrid::BothLines;
    Tick();
}

void PortfolioGrid::Show(const GridContents& contents) {
    // The copy is kept because recolouring, measuring the width and copying to the clipboard all
    // work from it later, without the records.
    m_contents = contents;
    // Painting is held back until the end, so the many cell changes below do not each cause a
    // repaint.
    m_grid->setUpdatesEnabled(false);
    // The heading row and number column are not part of the model's size: contents of 21 rows and
    // 15 columns give a model of 20 by 14.
    m_grid->setColumnCount(contents.columnCount() - 1);
    m_grid->setRowCount(contents.rowCount - 1);
    for (int c = 1; c < contents.columnCount(); ++c) {
        const auto found = m_alignments.find(c);
        m_grid->setColumnAlignment(c, found == m_alignments.end() ? SpreadsheetGrid::AlignRight
                                                                  : found->second);
    }
    for (int r = 0; r < contents.rowCount; ++r) {
        for (int c = 0; c < contents.columnCount(); ++c) {
            const QString text = contents.Text(r, c);
            // An unused row shows no number rather than its row number.
            m_grid->setCellText(r, c, text.isEmpty() ? QStringLiteral("") : text);
        }
    }
    // Colours are applied after the grid has its new size, from the roles in m_contents.
    ApplyColours();
    // Every column as wide as its widest text, so nothing is cut off.
    const QFontMetrics metrics(m_grid->font());
    // The margin adds two average characters to the widest text: a text of 60 pixels with an
    // average of 7 gives a column of 74. Hidden columns are measured too, so they have their width
    // when a view shows them.
    const int margin = metrics.averageCharWidth() * 2;
    for (int c = 0; c < contents.columnCount(); ++c) {
        int width = 0;
        for (int r = 0; r < contents.rowCount; ++r)
            width = std::max(width, metrics.horizontalAdvance(contents.Text(r, c)));
        m_grid->setColumnWidth(c, width + margin);
    }
    m_grid->setUpdatesEnabled(true);
}

// Places are in model positions, with x the column and y the row. With no current cell, current
// stays at -1, -1, which Restore takes as nothing to put back.
PortfolioGrid::Place PortfolioGrid::CurrentPlace() const {
    Place place;
    if (const QModelIndex current = m_grid->currentIndex(); current.isValid())
        place.current = {current.column(), current.row()};
    for (const QItemSelectionRange& range : m_grid->selectionModel()->selection())
        place.selected.append(
            QRect(QPoint(range.left(), range.top()), QPoint(range.right(), range.bottom())));
    place.scrolled = {m_grid->horizontalScrollBar()->value(), m_grid->verticalScrollBar()->value()};
    return place;
}

void PortfolioGrid::Restore(const Place& place) {
    const QAbstractItemModel* model = m_grid->model();
    const QRect cells(0, 0, model->columnCount(), model->rowCount());
    QItemSelection selection;
    for (const QRect& block : place.selected) {
        // Each block is cut to the cells that still exist: rows 5 to 9 in a grid now of 8 rows
        // become 5 to 7. A block wholly outside is dropped.
        const QRect kept = block & cells;
        if (kept.isValid())
            selection.select(model->index(kept.top(), kept.left()),
                             model->index(kept.bottom(), kept.right()));
    }
    QItemSelectionModel* selecting = m_grid->selectionModel();
    if (place.current.x() >= 0 && !cells.isEmpty()) {
        // A current cell beyond the new edge moves to the last row or column, so row 12 of a grid
        // now of 10 rows becomes row 9.
        const QPoint current(std::min(place.current.x(), cells.right()),
                             std::min(place.current.y(), cells.bottom()));
        // NoUpdate moves the current cell without selecting it; the saved blocks then replace the
        // whole selection in one step.
        selecting->setCurrentIndex(model->index(current.y(), current.x()),
                                   QItemSelectionModel::NoUpdate);
    }
    selecting->select(selection, QItemSelectionModel::ClearAndSelect);
    // The scroll bars take their new ranges from the laid-out rows first.
    m_grid->doItemsLayout();
    // A scroll bar limits the value to its range, so a shorter grid ends up at its last position.
    m_grid->horizontalScrollBar()->setValue(place.scrolled.x());
    m_grid->verticalScrollBar()->setValue(place.scrolled.y());
}

// Room for the vertical scroll bar is counted whether or not it is showing, so its appearance does
// not cover a column. Before Show has been called the contents are empty and only the number
// column counts.
int PortfolioGrid::WidthShown() const {
    int width = m_grid->columnWidth(0) + 2 * m_grid->frameWidth() +
                m_grid->verticalScrollBar()->sizeHint().width();
    for (int c = 1; c < m_contents.columnCount(); ++c) {
        if (!m_grid->isColumnHidden(c))
            width += m_grid->columnWidth(c);
    }
    return width;
}

void PortfolioGrid::SetGridLines(int lines) {
    m_lines = lines;
    m_grid->setGridLines(lines);
    Tick();
}

// The flag is set first because ApplyColours and Tick both read it.
void PortfolioGrid::SetColoured(bool coloured) {
    m_coloured = coloured;
    ApplyColours();
    Tick();
}

void PortfolioGrid::ApplyColours() {
    const QColor background = m_coloured ? QColor(Qt::black) : QColor(Qt::white);
    m_grid->setDefaultBackgroundColour(background);
    m_grid->setDefaultTextColour(m_coloured ? QColor(Qt::white) : QColor(Qt::black));
    m_grid->setGridLineColour(m_coloured ? QColor(0x60, 0x60, 0x60) : QColor(0xC0, 0xC0, 0xC0));
    // Row 0 and column 0 are skipped, so headings and record numbers get no role colour. In black
    // on white every other cell is black, but its role stays in m_contents, ready for the coloured
    // scheme.
    for (int r = 1; r < m_contents.rowCount; ++r) {
        for (int c = 1; c < m_contents.columnCount(); ++c) {
            m_grid->setCellTextColour(
                r, c, m_coloured ? RoleColour(m_contents.Role(r, c), c) : QColor(Qt::black));
        }
    }
    m_grid->viewport()->update();
}

// Clicking a checkable action flips its own tick, so this sets them all from the state: picking
// the one already ticked leaves it ticked. setChecked does not emit triggered, so the handlers are
// not called again.
void PortfolioGrid::Tick() {
    for (const auto& [action, kind] : m_lineActions)
        action->setChecked(kind == m_lines);
    if (m_blackOnWhite) {
        m_blackOnWhite->setChecked(!m_coloured);
        m_coloursOnBlack->setChecked(m_coloured);
    }
}

// Finds the rectangle around the selected cells and hands it to CellsAsTabText. With nothing
// selected the clipboard keeps what it had.
void PortfolioGrid::CopySelection() {
    const QModelIndexList selected = m_grid->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    int top = selected.front().row(), bottom = top;
    int left = selected.front().column(), right = left;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    // The model's rows and columns start with the first cell; the contents
    // count the heading row and the number column too. The record number
    // always goes with its row.
    std::vector<int> hidden;
    for (int c = 1; c < m_contents.columnCount(); ++c) {
        if (m_grid->isColumnHidden(c))
            hidden.push_back(c);
    }
    // The block runs from column 0 to bring in the record number, and the columns between it and
    // the selection are skipped. Model rows 2 to 4 and columns 3 to 5 are contents rows 3 to 5 and
    // columns 4 to 6: columns 1 to 3 are skipped, and four lines come out, the headings first.
    CopyTextToClipboard(CellsAsTabText(m_contents, top + 1, 0, bottom + 1, right + 1, [&] {
        std::vector<int> skip = hidden;
        for (int c = 1; c < left + 1; ++c)
            skip.push_back(c);
        return skip;
    }()));
}

void PortfolioGrid::PrintScreen(Platform& platform, QWidget& window) {
    // A failed check returns before the pointer or the colours change, so there is nothing to put
    // back.
    if (!CheckPrinterReady(platform))
        return;
    platform.SetPointer(Pointer::Hourglass);
    // The scheme is remembered here because SetColoured(false) overwrites m_coloured.
    const bool coloured = m_coloured;
    if (coloured) {
        SetColoured(false);
        // The window repaints in black on white before its image is taken.
        platform.ProcessEvents();
    }
    PrintWindowImageOrReport(platform, window);
    if (coloured)
        SetColoured(true);
    platform.SetPointer(Pointer::Normal);
}

std::vector<NumberedRecord> PortfolioGrid::ReadRecords(ProgramState& state, Platform& platform,
                                                       ProgressPanel& panel,
                                                       const RecordSelection& selection,
                                                       int limit) {
    panel.setCaption(ReadingPleaseWait);
    panel.setPercent(0);
    ReadingProgress progress;
    const int count = state.RecordCount();
    const SelectedRecords read = SelectRecords(
        state.Portfolio.Reader(), count, selection, SelectionReader::IndexDisplay,
        [&](int r, int) {
            // The bar moves for each record reported, but events are processed only when the
            // caption changes, which keeps repainting from slowing the read. The percentage is of
            // all records in the file, not of the selection.
            panel.setPercent(progress.Percent(r, count));
            if (const QString caption = progress.Step(r, count); !caption.isEmpty()) {
                panel.setCaption(caption);
                platform.ProcessEvents();
            }
        },
        limit);
    std::vector<NumberedRecord> records;
    records.reserve(read.records.size());
    // numbers and records run in parallel: entry i of one belongs to entry i of the other.
    for (size_t i = 0; i < read.records.size(); ++i)
        records.push_back({read.numbers[i], read.records[i]});
    // The bar is set to the end here because a selection may stop before the file's last record.
    panel.setPercent(100);
    return records;
}

void PortfolioGrid::FitWindowWidth(QWidget& window) const {
    const QRect area = ScreenAreaOf(window);
    const int margins = window.layout() ? 2 * window.layout()->contentsMargins().left() : 0;
    // The window is widened if need be but not narrowed to its columns: with 922 pixels needed, a
    // width of 800 becomes 922 and one of 1000 stays. The screen limit on the next line comes last
    // and overrides both. Hide the unwanted columns before calling this.
    const int wanted = std::max(WidthShown() + margins, window.width());
    window.resize(std::min(wanted, area.width() - TwipsToPixels(300)), window.height());
    CentreOnScreen(window);
}
