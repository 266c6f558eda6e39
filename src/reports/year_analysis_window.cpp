// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/year_analysis_window.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/program_state.h"
#include "displays/investment_grid_window.h"
#include "displays/records_view_refresh.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "records/format_picture.h"
#include "reports/year_analysis_figures.h"
#include "widgets/button_3d.h"
#include "widgets/masked_entry_field.h"
#include "widgets/option_button.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

// Runs the dialog in which the user picks one kind of analysis and, for the two yearly kinds, a
// year; one class serves screen and printer, told apart by m_printing. Load() sets the starting
// choices and refuses when there are no records. Clicks go through the handlers wired in
// BuildControls(), which keep the options exclusive and the year box in step with them. Execute()
// turns the controls into a RecordSelection, stores an accepted year in the shared ProgramState
// and hands the selection to the opener or, on screen without one, to OpenDisplay().
YearAnalysisWindow::YearAnalysisWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : YearAnalysisWindow(false, state, platform, parent) {}

// m_printing has to be set before BuildControls() runs, because the print variant gets one more
// option and another button caption.
YearAnalysisWindow::YearAnalysisWindow(bool printing, ProgramState& state, Platform& platform,
                                       QWidget* parent)
    : QDialog(parent), m_printing(printing), m_state(state), m_platform(platform) {
    setObjectName(printing ? QStringLiteral("PTAnalysis") : QStringLiteral("DispAnalysis"));
    setWindowTitle(printing ? QStringLiteral("Investment Analysis Print Options ")
                            : QStringLiteral("Display Analysis Selection"));
    SetFixedDialogFlags(*this);
    BuildControls();
    // Each choice takes the records as the file holds them when it runs, so
    // a change of them leaves the window as it is; a file left without
    // records has nothing to choose from.
    RefreshWhenRecordsChange(*this, m_state.Portfolio, [this] {
        if (m_state.RecordCount() < 1)
            close();
    });
}

YearAnalysisWindow::~YearAnalysisWindow() = default;

PTAnalysis::PTAnalysis(ProgramState& state, Platform& platform, QWidget* parent)
    : YearAnalysisWindow(true, state, platform, parent) {
    setModal(true);
}

void YearAnalysisWindow::BuildControls() {
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    m_singleYr = new OptionButton(QStringLiteral("Investments for a Single Year"), frame1);
    m_singleYr->setObjectName(QStringLiteral("SingleYr"));
    m_profitYr = new OptionButton(QStringLiteral("Profit Analysis For a Single Year"), frame1);
    m_profitYr->setObjectName(QStringLiteral("ProfitYr"));
    auto* label1 = CaptionLabel(QStringLiteral("Enter Year to Analyze:"), frame1);
    label1->setObjectName(QStringLiteral("Label1"));
    m_yearSelected = EntryField("YearSelected", QStringLiteral("####"), 4, frame1);
    m_yearSelected->setFixedWidth(TwipsToPixels(800));
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(label1);
    yearRow->addWidget(m_yearSelected);
    yearRow->addStretch(1);
    auto* frame1Layout = new QVBoxLayout(frame1);
    frame1Layout->addWidget(m_singleYr);
    frame1Layout->addWidget(m_profitYr);
    frame1Layout->addLayout(yearRow);

    auto* frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* frame2Layout = new QVBoxLayout(frame2);
    // Only the print variant creates this option. On screen m_currentPrices stays null, so each
    // use of it outside this block is guarded by a null check.
    if (m_printing) {
        m_currentPrices =
            new OptionButton(QStringLiteral("Current Inv with (Current Prices)"), frame2);
        m_currentPrices->setObjectName(QStringLiteral("CurrentPrices"));
        frame2Layout->addWidget(m_currentPrices);
    }
    m_currentYr = new OptionButton(QStringLiteral("Current Investments Now Held"), frame2);
    m_currentYr->setObjectName(QStringLiteral("CurrentYr"));
    frame2Layout->addWidget(m_currentYr);
    // The options sit in two frames; the window keeps them exclusive itself.
    for (OptionButton* option : {m_singleYr, m_profitYr, m_currentYr, m_currentPrices}) {
        if (option)
            option->setAutoExclusive(false);
    }

    m_execute = CommandButton("Execute",
                              m_printing ? QStringLiteral("&Print Analysis")
                                         : QStringLiteral("&Execute Analysis"),
                              this, 1800);
    m_execute->setDefault(true);
    m_cancel = CommandButton("Cancel", QStringLiteral("&Cancel"), this, 1200);
    m_cancel->setCancel(true);

    // With auto-exclusion off, a click on the option already chosen would uncheck it and leave
    // nothing selected. Each handler therefore checks its own button again before it clears the
    // other one in its frame; the shared handler called last clears the other frame.
    connect(m_singleYr, &QAbstractButton::clicked, this, [this] {
        m_singleYr->setChecked(true);
        m_profitYr->setChecked(false);
        YearOptionChosen();
    });
    connect(m_profitYr, &QAbstractButton::clicked, this, [this] {
        m_profitYr->setChecked(true);
        m_singleYr->setChecked(false);
        YearOptionChosen();
    });
    connect(m_currentYr, &QAbstractButton::clicked, this, [this] {
        m_currentYr->setChecked(true);
        if (m_currentPrices)
            m_currentPrices->setChecked(false);
        CurrentOptionChosen();
    });
    if (m_currentPrices) {
        connect(m_currentPrices, &QAbstractButton::clicked, this, [this] {
            m_currentPrices->setChecked(true);
            m_currentYr->setChecked(false);
            CurrentOptionChosen();
        });
    }
    connect(m_yearSelected, &MaskedEntryField::focusReceived, this,
            &YearAnalysisWindow::YearFocused);
    connect(m_yearSelected, &MaskedEntryField::confirmed, this, &YearAnalysisWindow::Execute);
    connect(m_execute, &QPushButton::clicked, this, &YearAnalysisWindow::Execute);
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_execute);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame1);
    layout->addWidget(frame2);
    layout->addLayout(buttons);
    // The dialog keeps to its layout's size hint and cannot be resized by the user, so the minimum
    // width set on the frame below widens the whole window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Wide enough for the caption on the title bar.
    frame1->setMinimumWidth(TwipsToPixels(5000));
}

QString YearAnalysisWindow::ThisYearText() {
    return FormatPicture(m_platform.Today(), QStringLiteral("yyyy"));
}

// Returns false before any control is touched when the file has no records.
bool YearAnalysisWindow::Load() {
    if (m_state.RecordCount() < 1)
        return false;
    // setChecked() does not emit clicked, so none of the handlers from BuildControls() run here.
    // All the options and the year text have to be set one by one, whatever an earlier use of the
    // window left in them.
    m_profitYr->setChecked(true);
    m_singleYr->setChecked(false);
    m_currentYr->setChecked(false);
    if (m_currentPrices)
        m_currentPrices->setChecked(false);
    m_yearSelected->setText(ThisYearText());
    // The size has to be settled first, since centring depends on it.
    adjustSize();
    CentreOnScreen(*this);
    // The year is what the user changes most; typing replaces it.
    m_yearSelected->setFocus(Qt::OtherFocusReason);
    m_yearSelected->selectAll();
    m_platform.SetPointer(Pointer::Normal);
    return true;
}

void YearAnalysisWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event arrives both when the window gains activation and when it loses it; the second
    // test lets only the gain reset the pointer.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_platform.SetPointer(Pointer::Normal);
}

void YearAnalysisWindow::YearOptionChosen() {
    m_currentYr->setChecked(false);
    if (m_currentPrices)
        m_currentPrices->setChecked(false);
    // The print variant leaves the year box as it is.
    if (m_printing)
        return;
    // Zero means that no year has been accepted yet, so the box falls back to the current year.
    // After an accepted 1998, going back to a yearly option brings 1998 up again.
    const int year = m_state.Selection.AnalysisYear;
    m_yearSelected->setText(year == 0 ? ThisYearText() : QString::number(year));
}

// Clears only the yearly options; the two current ones are settled between themselves in the click
// handlers. The box can be emptied because Execute() does not read it for these kinds.
void YearAnalysisWindow::CurrentOptionChosen() {
    m_yearSelected->clear();
    m_singleYr->setChecked(false);
    m_profitYr->setChecked(false);
}

void YearAnalysisWindow::YearFocused() {
    if (m_printing) {
        // For the printer the box starts empty each time it gains the focus, and the chosen option
        // is left alone.
        m_yearSelected->clear();
    } else if (m_currentYr->isChecked()) {
        // Entering the year box on screen means a yearly analysis is wanted, and Execute() would
        // ignore the year while this option is checked. Profit is the yearly kind picked, as in
        // Load(). The year text is not touched, because setChecked() does not run the click
        // handlers.
        m_currentYr->setChecked(false);
        m_profitYr->setChecked(true);
    }
}

// Reached from the button and from a confirmed year entry. The kind is decided first, and an empty
// or refused year returns with the focus in the box before the pointer changes or anything opens.
void YearAnalysisWindow::Execute() {
    RecordSelection selection;
    // The two current kinds carry along the last accepted year, or zero if there was none.
    selection.AnalysisYear = m_state.Selection.AnalysisYear;
    if (m_currentPrices && m_currentPrices->isChecked()) {
        selection.Kind = SelectionKind::CurrentPrices;
    } else if (m_currentYr->isChecked()) {
        selection.Kind = SelectionKind::CurrentHeld;
    } else {
        // Anything but a checked single year counts as profit here, so this branch relies on the
        // handlers keeping one option checked.
        selection.Kind =
            m_singleYr->isChecked() ? SelectionKind::SingleYear : SelectionKind::ProfitYear;
        const YearEntry entry = ReadYearEntry(m_yearSelected->text());
        if (entry.empty) {
            if (m_printing)
                ShowMessage(m_platform, EnterDesiredYearMessage());
            m_yearSelected->setFocus(Qt::OtherFocusReason);
            return;
        }
        // A refused year is not kept: a later analysis at current prices
        // would otherwise cover a year the user saw refused.
        if (!entry.year) {
            m_yearSelected->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The year goes both into the selection and into the program state, and before the opener
        // runs, as the opener may read either. YearOptionChosen() offers it again later.
        selection.AnalysisYear = *entry.year;
        m_state.Selection.AnalysisYear = *entry.year;
    }
    m_platform.SetPointer(Pointer::Hourglass);
    // An opener that has been set takes precedence in both variants. Without one the screen
    // variant opens its own grid, while the print variant does nothing.
    if (m_opener)
        m_opener(selection);
    else if (!m_printing)
        OpenDisplay(selection);
    m_platform.SetPointer(Pointer::Normal);
}

void YearAnalysisWindow::SetAnalysisOpener(AnalysisOpener opener) {
    m_opener = std::move(opener);
}

// m_display is a QPointer, so it turns null by itself once the grid is destroyed. When no grid
// could be opened, this window is made visible so that the user can choose again.
void YearAnalysisWindow::OpenDisplay(const RecordSelection& selection) {
    if (!OpenGridFrom(*this, m_state, m_platform, m_display, selection))
        show();
}
