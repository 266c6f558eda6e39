// SPDX-License-Identifier: GPL-3.0-or-later
#include "displays/current_summary_window.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/program_state.h"
#include "displays/grid_window_parts.h"
#include "displays/records_view_refresh.h"
#include "platform/platform.h"
#include "records/income_store.h"
#include "reports/record_coverage.h"
#include "widgets/figure_display.h"
#include "widgets/progress_panel.h"
#include "widgets/spreadsheet_grid.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

namespace C = SummaryColumn;

// Construction reads no records: it makes the widgets and registers for changes, and the figures
// come when Load is called.
CurrentSummaryWindow::CurrentSummaryWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("DCForm"));
    setWindowTitle(SummaryCaption(SummaryView::ProfitLoss));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    BuildControls();
    // This comes after BuildControls because ShowAgain works on the grid, labels and panel made
    // there. RefreshOnIncome::Yes asks for a refresh on income changes too, since Fill also loads
    // the income entries.
    RefreshWhenRecordsChange(
        *this, m_state.Portfolio, [this] { ShowAgain(); }, RefreshOnIncome::Yes);
}

// Nothing is deleted by hand: the grid, its PortfolioGrid and the progress panel have this window
// as their parent, so Qt destroys them with it.
CurrentSummaryWindow::~CurrentSummaryWindow() = default;

void CurrentSummaryWindow::BuildControls() {
    auto* bar = new QMenuBar(this);
    QMenu* views = bar->addMenu(QStringLiteral("&View"));
    views->setObjectName(QStringLiteral("ViewMenu"));
    const std::pair<const char*, std::pair<QString, SummaryView>> entries[] = {
        {"StdDisplay", {QStringLiteral("Profit / &Loss"), SummaryView::ProfitLoss}},
        {"Details", {QStringLiteral("&Date Details"), SummaryView::DateDetails}},
        {"AmtInvest", {QStringLiteral("&Amount Invested"), SummaryView::AmountInvested}},
        {"AmtValue", {QStringLiteral("Investment &Value"), SummaryView::CurrentValue}}};
    for (const auto& [name, entry] : entries) {
        QAction* action = views->addAction(entry.first);
        action->setObjectName(QLatin1String(name));
        // The view is copied into the handler because the entries array is local and gone by the
        // time the user picks a menu item.
        const SummaryView view = entry.second;
        connect(action, &QAction::triggered, this, [this, view] { SetView(view); });
        m_viewActions.append({action, view});
    }

    m_mainData = new SpreadsheetGrid(this);
    m_mainData->setObjectName(QStringLiteral("MainData"));
    // Columns left out of this map are right-aligned by PortfolioGrid::Show, which suits the
    // number columns.
    m_grid = new PortfolioGrid(m_mainData,
                               {{C::Type, SpreadsheetGrid::AlignCentre},
                                {C::Symbol, SpreadsheetGrid::AlignCentre},
                                {C::BuyDate, SpreadsheetGrid::AlignCentre},
                                {C::SellDate, SpreadsheetGrid::AlignCentre},
                                {C::Name, SpreadsheetGrid::AlignLeft}},
                               this);
    m_grid->AddMenus(bar, {QStringLiteral("Grid O&ff"), QStringLiteral("Black On White"),
                           QStringLiteral("Colors On Black"), false});

    auto* labels = new QGridLayout;
    // The object names are those listed for CurrentSummaryFigures::labels, and Fill passes the
    // window and those figures to ShowFigures together, so keep the two in step. Caption and value
    // are both returned so that a pair can be hidden as one.
    const auto addLabel = [&](const char* name, const QString& caption, int row, int column) {
        auto* captionLabel = CaptionLabel(caption, this);
        auto* value = ValueLabel(name, this, 1800, Qt::AlignRight | Qt::AlignVCenter);
        labels->addWidget(captionLabel, row, column);
        labels->addWidget(value, row, column + 1);
        return std::pair<QLabel*, QLabel*>{captionLabel, value};
    };
    addLabel("NoCurr", QStringLiteral(" Number of Current Investments:"), 0, 0);
    addLabel("TTLRec", QStringLiteral(" Total $ P/L at Current Prices:"), 1, 0);
    addLabel("TTLSold", QStringLiteral(" Total Recieved if Sold as Shown:"), 0, 2);
    addLabel("TTLinv", QStringLiteral(" Total Invested at Purchase:"), 1, 2);
    // This label has no caption of its own, so it spans the caption and value columns of the third
    // pair.
    auto* soldYear = ValueLabel("SoldYear", this, 3000);
    labels->addWidget(soldYear, 0, 4, 1, 2);
    const auto ytd = addLabel("YTDPL", QStringLiteral("YTD $ P/L:"), 1, 4);
    const auto total = addLabel("TTLYTDPL", QStringLiteral(" Total + YTD P/L:"), 2, 4);
    const auto income = addLabel("TTLIncome", QStringLiteral(" Income Received:"), 2, 0);
    const auto totalReturn =
        addLabel("TTLReturn", QStringLiteral(" Total Return with Income:"), 2, 2);
    // Fill shows or hides this group by whether income was loaded; Load does the same for the
    // year-to-date group by the kind of sales asked for.
    m_incomeControls = {income.first, income.second, totalReturn.first, totalReturn.second};
    m_ytdControls = {soldYear, ytd.first, ytd.second, total.first, total.second};

    m_continue = new ProgressPanel(this);
    m_continue->setObjectName(QStringLiteral("Continue"));
    connect(m_continue, &ProgressPanel::clicked, this, [this] { close(); });
    m_printTheForm = CommandButton("PrintTheForm", QStringLiteral("&Print Screen"), this, 1600);
    m_continueCmd = CommandButton("ContinueCmd", QStringLiteral("&Main Menu"), this, 1600);
    m_continueCmd->setDefault(true);
    connect(m_printTheForm, &QPushButton::clicked, this,
            [this] { m_grid->PrintScreen(m_platform, *this); });
    connect(m_continueCmd, &QPushButton::clicked, this, [this] { close(); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_continue, 1);
    bottom->addWidget(m_printTheForm);
    bottom->addWidget(m_continueCmd);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(m_mainData, 1);
    layout->addLayout(labels);
    layout->addLayout(bottom);
    resize(TwipsToPixels(12000), TwipsToPixels(7200));
}

// An empty file returns false before anything in the window changes. Otherwise m_withYTD has to be
// set before Fill, which passes it on to CurrentSummary, and it stays in force for later refreshes
// through ShowAgain.
bool CurrentSummaryWindow::Load(SummarySales sales) {
    if (m_state.RecordCount() < 1)
        return false;
    m_platform.SetPointer(Pointer::Hourglass);
    m_withYTD = sales == SummarySales::WithYearToDate;
    for (QWidget* control : m_ytdControls)
        control->setVisible(m_withYTD);
    Fill();
    // The view is set before the width is fitted, because WidthShown leaves hidden columns out of
    // its sum.
    SetView(SummaryView::ProfitLoss);
    // The grid fills the window's width.
    m_grid->FitWindowWidth(*this);
    m_platform.SetPointer(Pointer::Normal);
    return true;
}

// Shared by Load and ShowAgain: it reads the records, works out the figures and writes grid and
// labels. It leaves the choice of visible columns to SetView, which both callers run next.
void CurrentSummaryWindow::Fill() {
    const std::vector<NumberedRecord> records =
        PortfolioGrid::ReadRecords(m_state, m_platform, *m_continue, RecordSelection());
    // The income columns once there is income to show; income the database
    // cannot give is left out rather than shown as none.
    std::vector<IncomeEntry> income;
    // A failed load and an empty list both end in a null pointer for CurrentSummary, so the income
    // columns and labels are left out together.
    const bool withIncome = LoadIncome(m_state.ProgramDir, income).ok && !income.empty();
    const CurrentSummaryFigures figures =
        CurrentSummary(records, m_platform.Today(), m_withYTD, withIncome ? &income : nullptr);
    m_grid->Show(figures.grid);
    ShowFigures(*this, figures.labels);
    for (QWidget* control : m_incomeControls)
        control->setVisible(withIncome);
    // Replaces the reading progress text that ReadRecords left on the panel.
    m_continue->setCaption(SummaryDoneCaption);
}

void CurrentSummaryWindow::ShowAgain() {
    if (m_state.RecordCount() < 1) {
        close();
        return;
    }
    // The place must be taken before Fill rewrites the grid. It is restored last, after SetView
    // has hidden its columns, so that the scroll positions apply to the final set of columns.
    const PortfolioGrid::Place place = m_grid->CurrentPlace();
    Fill();
    SetView(m_view);
    m_grid->Restore(place);
}

// Remembers the view so that ShowAgain can apply it again after a refresh. It changes column
// visibility and menu state without touching cells or records.
void CurrentSummaryWindow::SetView(SummaryView view) {
    m_view = view;
    setWindowTitle(SummaryCaption(view));
    const std::vector<int> shown = SummaryViewColumns(view);
    // The loop covers columns 7 to 14 (BuyDate to InvValue). Columns 0 to 6 and the income
    // columns, which start at Count (15), are outside it and stay as they are in every view.
    for (int c = C::BuyDate; c < C::Count; ++c)
        m_mainData->setColumnHidden(c, std::find(shown.begin(), shown.end(), c) == shown.end());
    // The action of the view on show is disabled, which also marks it in the menu.
    for (const auto& [action, v] : m_viewActions)
        action->setEnabled(v != view);
}
