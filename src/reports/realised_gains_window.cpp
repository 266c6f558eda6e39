// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/realised_gains_window.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

#include "app/program_state.h"
#include "platform/clipboard_text.h"
#include "platform/platform.h"
#include "platform/printer_check.h"
#include "platform/show_message.h"
#include "records/format_picture.h"
#include "reports/print_status_figures.h"
#include "reports/print_status_window.h"
#include "reports/year_analysis_figures.h"
#include "widgets/button_3d.h"
#include "widgets/masked_entry_field.h"
#include "widgets/spreadsheet_grid.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

// Runs the dialog that shows, copies and prints one year's realised gains. Load starts it with the
// current year, and ShowYear checks a typed year; both hand over to ShowGains, which reads the
// records afresh and fills the grid, the totals and the note. ShowGains keeps its results in
// m_gains and m_contents. CopyCells and PrintReport work from these two, so they follow the year
// last shown and not what has since been typed in the field. The controls must exist before Load
// is called, which is why they are built here.
RealisedGainsWindow::RealisedGainsWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("GainsForm"));
    setWindowTitle(QStringLiteral("Realised Gains for a Tax Year"));
    setModal(true);
    BuildControls();
}

RealisedGainsWindow::~RealisedGainsWindow() = default;

// The widgets get this window as their parent, so Qt deletes them with it and the member pointers
// own nothing.
void RealisedGainsWindow::BuildControls() {
    auto* label1 = CaptionLabel(QStringLiteral("Enter Tax Year:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_yearSelected = EntryField("YearSelected", QStringLiteral("####"), 4, this);
    m_yearSelected->setFixedWidth(TwipsToPixels(800));
    m_execute = CommandButton("Execute", QStringLiteral("&Show Gains"), this, 1600);
    m_execute->setDefault(true);
    connect(m_yearSelected, &MaskedEntryField::confirmed, this, &RealisedGainsWindow::ShowYear);
    connect(m_execute, &QPushButton::clicked, this, &RealisedGainsWindow::ShowYear);

    m_grid = new SpreadsheetGrid(this);
    m_grid->setObjectName(QStringLiteral("GainsGrid"));
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setMinimumSize(TwipsToPixels(13500, 5200));
    m_grid->setDefaultBackgroundColour(Qt::white);
    m_grid->setDefaultTextColour(Qt::black);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &RealisedGainsWindow::CopyCells);

    m_shortTotal = ValueLabel("ShortTotal", this, 2000, Qt::AlignRight | Qt::AlignVCenter);
    m_longTotal = ValueLabel("LongTotal", this, 2000, Qt::AlignRight | Qt::AlignVCenter);
    m_yearTotal = ValueLabel("YearTotal", this, 2000, Qt::AlignRight | Qt::AlignVCenter);
    m_washNote = CaptionLabel(QString(), this);
    m_washNote->setObjectName(QStringLiteral("WashNote"));
    m_washNote->setWordWrap(true);

    m_printIt = CommandButton("PrintIt", QStringLiteral("&Print Report"), this, 1600);
    m_rtnMain = CommandButton("RtnMain", QStringLiteral("Main &Menu"), this, 1600);
    m_rtnMain->setCancel(true);
    connect(m_printIt, &QPushButton::clicked, this, &RealisedGainsWindow::PrintReport);
    connect(m_rtnMain, &QPushButton::clicked, this, [this] { accept(); });

    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(label1);
    yearRow->addWidget(m_yearSelected);
    yearRow->addWidget(m_execute);
    yearRow->addStretch(1);
    auto* totals = new QHBoxLayout;
    totals->addWidget(CaptionLabel(QStringLiteral("Short Term:"), this));
    totals->addWidget(m_shortTotal);
    totals->addWidget(CaptionLabel(QStringLiteral("Long Term:"), this));
    totals->addWidget(m_longTotal);
    totals->addWidget(CaptionLabel(QStringLiteral("Total Gain/Loss:"), this));
    totals->addWidget(m_yearTotal);
    totals->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_printIt);
    buttons->addWidget(m_rtnMain);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(yearRow);
    // The stretch of 1 gives the grid the extra height when the window grows; the other rows keep
    // theirs.
    layout->addWidget(m_grid, 1);
    layout->addLayout(totals);
    layout->addWidget(m_washNote);
    layout->addLayout(buttons);
}

bool RealisedGainsWindow::Load() {
    // Returns before a year is worked out or the window is placed, so the caller has nothing to
    // show.
    if (m_state.RecordCount() < 1)
        return false;
    const QString year = FormatPicture(m_platform.Today(), QStringLiteral("yyyy"));
    m_yearSelected->setText(year);
    ShowGains(year.toInt());
    // The order matters: the size hint is taken after ShowGains has filled the controls, and
    // centring needs the final size.
    resize(sizeHint());
    CentreOnScreen(*this);
    m_yearSelected->setFocus(Qt::OtherFocusReason);
    m_yearSelected->selectAll();
    m_platform.SetPointer(Pointer::Normal);
    return true;
}

void RealisedGainsWindow::ShowYear() {
    // The analysis windows' rules: two digits take their century, anything
    // else outside 1900 to 2100 sends the user back to the year.
    const YearEntry entry = ReadYearEntry(m_yearSelected->text());
    // A refused entry leaves the grid, the totals and m_gains as they were, still showing the
    // previous year.
    if (!entry.year) {
        m_yearSelected->setFocus(Qt::OtherFocusReason);
        m_yearSelected->selectAll();
        return;
    }
    // The full year is written back, so a two-digit entry is seen with the century it was given.
    m_yearSelected->setText(QString::number(*entry.year));
    ShowGains(*entry.year);
}

void RealisedGainsWindow::ShowGains(int year) {
    m_platform.SetPointer(Pointer::Hourglass);
    int unreadable = 0;
    // The selection carries no year. RealisedGainsOf picks the year's lots itself, because a
    // purchase in a neighbouring year can flag a loss.
    const QList<NumberedRecord> records = ReportRecords(
        [this](int n) { return m_state.Portfolio.ReadRecord(n); }, m_state.RecordCount(),
        {ReportKind::RealisedGains, ListingKind::Index}, RecordSelection{}, 0, &unreadable);
    m_gains = RealisedGainsOf(records, year);
    m_contents = RealisedGainsGrid(m_gains);

    // Painting is held back until all cells and widths are set, and has to be switched on again
    // below or the grid would stay frozen.
    m_grid->setUpdatesEnabled(false);
    m_grid->clearCells();
    // The contents count the heading row and the number column, and the grid's own counts do not:
    // 11 headings make 10 grid columns.
    m_grid->setColumnCount(m_contents.columnCount() - 1);
    m_grid->setRowCount(m_contents.rowCount - 1);
    for (int c = 1; c < m_contents.columnCount(); ++c) {
        // Descriptions and the purchases that flag a loss are text and go left, the W mark is
        // centred, and the rest go right. These numbers follow the order of the headings in
        // RealisedGainsGrid.
        const bool left = c == 1 || c == 10;
        m_grid->setColumnAlignment(
            c, left ? SpreadsheetGrid::AlignLeft
                    : (c == 9 ? SpreadsheetGrid::AlignCentre : SpreadsheetGrid::AlignRight));
    }
    const QFontMetrics metrics(m_grid->font());
    const int margin = metrics.averageCharWidth() * 2;
    for (int c = 0; c < m_contents.columnCount(); ++c) {
        int width = 0;
        for (int r = 0; r < m_contents.rowCount; ++r) {
            const QString text = m_contents.Text(r, c);
            // A row without a record (a further purchase, the totals) shows
            // no number rather than its row number.
            m_grid->setCellText(r, c, text.isEmpty() ? QStringLiteral("") : text);
            // Headings are measured too, so a column is as wide as its widest text, plus the
            // margin of two average characters.
            width = std::max(width, metrics.horizontalAdvance(text));
            if (r > 0 && c > 0) {
                const CellRole role = m_contents.Role(r, c);
                // Every body cell gets a colour, black included, so none is left over from the
                // year shown before.
                m_grid->setCellTextColour(r, c,
                                          role == CellRole::Loss   ? QColor(TextColours::Loss)
                                          : role == CellRole::Note ? QColor(0x80, 0x00, 0x80)
                                                                   : QColor(Qt::black));
            }
        }
        m_grid->setColumnWidth(c, width + margin);
    }
    m_grid->setUpdatesEnabled(true);

    const GainsSummary summary = RealisedGainsSummary(m_gains);
    m_shortTotal->setText(summary.shortTotal);
    m_longTotal->setText(summary.longTotal);
    m_yearTotal->setText(summary.yearTotal);
    // The sign is taken from the amounts and not from their formatted texts. A total of zero is
    // not coloured as a loss.
    for (auto [label, amount] :
         {std::pair{m_shortTotal, m_gains.shortTerm.gain},
          std::pair{m_longTotal, m_gains.longTerm.gain}, std::pair{m_yearTotal, m_gains.all.gain}})
        SetLossColour({label}, amount < Money());
    m_washNote->setText(summary.washNote);
    // The pointer goes back to normal before the message, which would otherwise wait for the user
    // under an hourglass. By then the readable records are already on the screen.
    m_platform.SetPointer(Pointer::Normal);
    if (unreadable > 0)
        ShowMessage(m_platform, UnreadableRecordsMessage(unreadable));
}

void RealisedGainsWindow::CopyCells() {
    const QModelIndexList selected = m_grid->selectionModel()->selectedIndexes();
    // The model's rows and columns start with the first cell; the contents
    // count the heading row and the number column too.
    int top = 1, bottom = m_contents.rowCount - 1, left = 1, right = m_contents.columnCount() - 1;
    if (!selected.isEmpty()) {
        // The range starts from one selected cell and grows to the smallest rectangle around them
        // all. Model rows 2 to 4 become contents rows 3 to 5.
        top = bottom = selected.front().row() + 1;
        left = right = selected.front().column() + 1;
        for (const QModelIndex& index : selected) {
            top = std::min(top, index.row() + 1);
            bottom = std::max(bottom, index.row() + 1);
            left = std::min(left, index.column() + 1);
            right = std::max(right, index.column() + 1);
        }
    }
    // The copy runs from column 0 so that the record numbers go along, and the columns between
    // them and the selection are skipped. For a selection starting at contents column 4, columns 1
    // to 3 are left out.
    std::vector<int> skipped;
    for (int c = 1; c < left; ++c)
        skipped.push_back(c);
    CopyTextToClipboard(CellsAsTabText(m_contents, top, 0, bottom, right, skipped));
}

void RealisedGainsWindow::PrintReport() {
    if (!CheckPrinterReady(m_platform))
        return;
    RecordSelection selection;
    // The year comes from the figures on the screen, so an unconfirmed entry in the field does not
    // change what is printed.
    selection.AnalysisYear = m_gains.year;
    PrintStatusWindow window(m_state, m_platform, this);
    window.SetSelection(selection);
    if (window.Load(ReportKind::RealisedGains))
        m_platform.ShowModal(window);
}
