// SPDX-License-Identifier: GPL-3.0-or-later
#include "displays/investment_grid_window.h"

#include <algorithm>

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/program_state.h"
#include "displays/grid_window_parts.h"
#include "displays/records_view_refresh.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "records/income_store.h"
#include "widgets/figure_display.h"
#include "widgets/progress_panel.h"
#include "widgets/spreadsheet_grid.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

namespace C = IndexColumn;

// Shows the investment grid in a dialog and keeps it up to date while the records or income
// change. OpenGridFrom creates the window, hands it a selection and the two return handlers, and
// calls Load before showing it. Load and the later refreshes through ShowAgain both use Fill,
// which reads the records and income, has InvestmentGrid compute the figures and puts them into
// the grid and labels. The controls are built before the refresh is registered, since a refresh
// works on them.
InvestmentGridWindow::InvestmentGridWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("DIForm"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    BuildControls();
    RefreshWhenRecordsChange(
        *this, m_state.Portfolio, [this] { ShowAgain(); }, RefreshOnIncome::Yes);
}

InvestmentGridWindow::~InvestmentGridWindow() = default;

// Has to be called before Load to have an effect on it; the flag stops Load from taking the
// program's own selection instead.
void InvestmentGridWindow::SetSelection(const RecordSelection& selection) {
    m_selection = selection;
    m_selectionGiven = true;
}

// Either handler may be empty, in which case its button only closes the window.
void InvestmentGridWindow::SetReturnHandlers(std::function<void()> selectNew,
                                             std::function<void()> mainMenu) {
    m_selectNew = std::move(selectNew);
    m_mainMenu = std::move(mainMenu);
}

// The object names given here are more than decoration: Fill finds the labels by name, and the
// label texts from InvestmentGrid are keyed by the same names.
void InvestmentGridWindow::BuildControls() {
    auto* bar = new QMenuBar(this);
    QMenu* details = bar->addMenu(QStringLiteral("Inv &Details"));
    details->setObjectName(QStringLiteral("DetailsMenu"));
    m_detailsOff = details->addAction(QStringLiteral("O&ff"));
    m_detailsOff->setObjectName(QStringLiteral("DetailsOff"));
    m_detailsOnAction = details->addAction(QStringLiteral("&On"));
    m_detailsOnAction->setObjectName(QStringLiteral("DetailsOn"));
    for (QAction* action : {m_detailsOff, m_detailsOnAction})
        action->setCheckable(true);
    // The triggered signal comes from the user's choice and not from setChecked, so SetDetails can
    // set the ticks without calling itself again.
    connect(m_detailsOff, &QAction::triggered, this, [this] { SetDetails(false); });
    connect(m_detailsOnAction, &QAction::triggered, this, [this] { SetDetails(true); });

    m_mainData = new SpreadsheetGrid(this);
    m_mainData->setObjectName(QStringLiteral("MainData"));
    m_grid = new PortfolioGrid(m_mainData,
                               {{C::Type, SpreadsheetGrid::AlignCentre},
                                {C::BuyDate, SpreadsheetGrid::AlignCentre},
                                {C::SellDate, SpreadsheetGrid::AlignCentre},
                                {C::Name, SpreadsheetGrid::AlignLeft}},
                               this);
    m_grid->AddMenus(bar, {QStringLiteral("&Grid Off"), QStringLiteral("&Black On White"),
                           QStringLiteral("&Colors On Black"), true});

    auto* labels = new QGridLayout;
    const std::pair<const char*, const char*> rows[] = {
        {"Label14", "NoItems"},   {"Label13", "NoCurr"},  {"Label12", "TTLInvest"},
        {"Label11", "TTLRec"},    {"Label10", "AmtCurr"}, {"IncLabel", "TTLIncome"},
        {"RetLabel", "TTLReturn"}};
    int i = 0;
    for (const auto& [caption, value] : rows) {
        auto* captionLabel = CaptionLabel(QString(), this);
        captionLabel->setObjectName(QLatin1String(caption));
        auto* valueLabel = ValueLabel(value, this, 2000, Qt::AlignRight | Qt::AlignVCenter);
        // The pairs fill three rows downwards, then move two columns to the right. Label10 is
        // number 4, so it lands in row 1, column 2, with its value in column 3.
        labels->addWidget(captionLabel, i % 3, (i / 3) * 2);
        labels->addWidget(valueLabel, i % 3, (i / 3) * 2 + 1);
        ++i;
    }

    m_continue = new ProgressPanel(this);
    m_continue->setObjectName(QStringLiteral("Continue"));
    auto* printIt = CommandButton("PrintIt", QStringLiteral("&Print Screen"), this, 1500);
    auto* selectNew = CommandButton("SelectNew", QStringLiteral("&Select New Records"), this, 1800);
    selectNew->setCancel(true);
    auto* toMain = CommandButton("RtnToMainBtn", QStringLiteral("&Main Menu"), this, 1500);
    toMain->setDefault(true);
    connect(printIt, &QPushButton::clicked, this,
            [this] { m_grid->PrintScreen(m_platform, *this); });
    connect(selectNew, &QPushButton::clicked, this, [this] {
        // The handler is copied before closing because the close can start the deletion of this
        // window. It runs after the close, so the opener comes forward once the grid has gone.
        const auto handler = m_selectNew;
        close();
        if (handler)
            handler();
    });
    connect(toMain, &QPushButton::clicked, this, [this] {
        const auto handler = m_mainMenu;
        close();
        if (handler)
            handler();
    });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_continue, 1);
    bottom->addWidget(printIt);
    bottom->addWidget(selectNew);
    bottom->addWidget(toMain);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(m_mainData, 1);
    layout->addLayout(labels);
    layout->addLayout(bottom);
    resize(TwipsToPixels(11000), TwipsToPixels(7200));
}

// Returns false when there are no records, before the pointer is changed, so the caller has
// nothing to undo except the window itself.
bool InvestmentGridWindow::Load() {
    if (m_state.RecordCount() < 1)
        return false;
    if (!m_selectionGiven)
        m_selection = m_state.Selection;
    m_platform.SetPointer(Pointer::Hourglass);
    setWindowTitle(InvestmentGridCaption(m_selection));
    const RecordRange range =
        RangeRead(m_state.RecordCount(), m_selection, SelectionReader::IndexDisplay);
    // The test uses the full range, before it is cut. With 300 records the note appears and Fill
    // then works on the last 250.
    if (range.size() > InvestmentGridLimit)
        ShowMessage(m_platform, GridRecordLimitMessage());
    Fill();
    // A newly loaded grid starts with the dates visible. The columns are settled before the width
    // is fitted, so the fit works with those that are showing.
    SetDetails(false);
    // The grid fills the window's width.
    m_grid->FitWindowWidth(*this);
    m_platform.SetPointer(Pointer::Normal);
    return true;
}

void InvestmentGridWindow::Fill() {
    const std::vector<NumberedRecord> records = PortfolioGrid::ReadRecords(
        m_state, m_platform, *m_continue, m_selection, InvestmentGridLimit);
    // Cut to the same limit as the records just read, so its size fits as the read count that
    // InvestmentGrid sizes the grid by.
    const RecordRange range =
        LastRecordsOf(RangeRead(m_state.RecordCount(), m_selection, SelectionReader::IndexDisplay),
                      InvestmentGridLimit);
    // The income columns once there is income to show; income the database
    // cannot give is left out rather than shown as none.
    std::vector<IncomeEntry> income;
    const bool withIncome = LoadIncome(m_state.ProgramDir, income).ok && !income.empty();
    // The pointer to the local income vector is needed only during this call; the returned figures
    // do not keep it.
    const InvestmentGridFigures figures = InvestmentGrid(
        records, range.size(), m_selection, m_platform.Today(), withIncome ? &income : nullptr);
    m_grid->Show(figures.grid);
    ShowFigures(*this, figures.labels);
    // The four income labels exist from the start and are hidden without income, because
    // InvestmentGrid then gives them no text. Since this runs on each fill, they appear or vanish
    // as income is added or removed.
    for (const char* name : {"IncLabel", "TTLIncome", "RetLabel", "TTLReturn"})
        findChild<QWidget*>(QLatin1String(name))->setVisible(withIncome);
    m_continue->setCaption(InvestmentGridDoneCaption(m_selection.Kind));
}

void InvestmentGridWindow::ShowAgain() {
    if (m_state.RecordCount() < 1) {
        close();
        return;
    }
    // The place is taken before Fill replaces the contents and restored last, after the user's
    // choice of detail columns has been applied again.
    const PortfolioGrid::Place place = m_grid->CurrentPlace();
    Fill();
    SetDetails(m_detailsOn);
    m_grid->Restore(place);
}

void InvestmentGridWindow::SetDetails(bool on) {
    m_detailsOn = on;
    for (const int c : DetailColumnsShown(on))
        m_mainData->setColumnHidden(c, false);
    for (const int c : DetailColumnsHidden(on))
        m_mainData->setColumnHidden(c, true);
    // Both ticks are set each time. Choosing the item that is already ticked would otherwise clear
    // its tick and leave neither marked.
    m_detailsOff->setChecked(!on);
    m_detailsOnAction->setChecked(on);
}

InvestmentGridWindow* OpenGridFrom(QDialog& opener, ProgramState& state, Platform& platform,
                                   QPointer<InvestmentGridWindow>& last,
                                   const RecordSelection& selection) {
    // The guarded pointer becomes null once the earlier grid is deleted, so a window that is
    // already gone is not closed again.
    if (last)
        last->close();
    auto* display = new InvestmentGridWindow(state, platform, &opener);
    QObject::connect(display, &QDialog::finished, display, &QObject::deleteLater);
    display->SetSelection(selection);
    display->SetReturnHandlers(
        [&opener] {
            opener.show();
            opener.raise();
            opener.activateWindow();
        },
        [&opener] { opener.done(QDialog::Accepted); });
    // The window has not been shown, so no finished signal can be counted on to free it and it is
    // deleted directly. The caller's last pointer is set only after a successful load.
    if (!display->Load()) {
        delete display;
        return nullptr;
    }
    last = display;
    platform.ShowModeless(*display);
    return display;
}
