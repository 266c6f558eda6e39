// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/sort_window.h"

#include <QActionGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/outside_change.h"
#include "app/program_state.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "records/data_file_sort.h"
#include "reports/sort_figures.h"
#include "widgets/button_3d.h"
#include "widgets/option_button.h"
#include "widgets/progress_panel.h"
#include "widgets/task_runner.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

namespace {

// Runs the modal dialog that sorts the active data file by a chosen key and shows the progress in
// a panel. BuildControls wires the controls once and Load sets their starting state. DoSort hands
// m_sort to the task runner, whose work is SortAndShow, and closes the dialog with a result taken
// from m_sorted. During the sort m_sort reports back to ShowExchange, and m_fastSort decides how
// often the window repaints.
const QColor SortingFill(0x00, 0x00, 0x80);
const QColor CompleteFill(0x00, 0x80, 0x00);

OptionButton* KeyOption(const char* name, const QString& caption, QWidget* parent) {
    auto* option = new OptionButton(caption, parent);
    option->setObjectName(QLatin1String(name));
    return option;
}

} // namespace

SortWindow::SortWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("SortDataForm"));
    SetFixedDialogFlags(*this);
    setModal(true);
    BuildControls();
}

SortWindow::~SortWindow() = default;

void SortWindow::BuildControls() {
    setWindowTitle(SortWindowTitle);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    QMenu* status = m_menuBar->addMenu(QStringLiteral("&Detail Sort Progress"));
    status->setObjectName(QStringLiteral("Status"));
    m_srtFast = status->addAction(QStringLiteral("&Fast (No Progress Monitor)"));
    m_srtFast->setObjectName(QStringLiteral("SRTFast"));
    m_srtSlow = status->addAction(QStringLiteral("&Slower (With Progress Monitor)"));
    m_srtSlow->setObjectName(QStringLiteral("SRTSlow"));
    for (QAction* speed : {m_srtFast, m_srtSlow})
        speed->setCheckable(true);
    // The triggered signal comes from the user's choice and not from setChecked, so ChooseSpeed
    // can set both check marks without calling itself again.
    connect(m_srtFast, &QAction::triggered, this, [this] { ChooseSpeed(true); });
    connect(m_srtSlow, &QAction::triggered, this, [this] { ChooseSpeed(false); });

    m_fileStatus = new ProgressPanel(this);
    m_fileStatus->setObjectName(QStringLiteral("FileStatus"));
    m_fileStatus->setFillColour(SortingFill);
    m_fileStatus->setMinimumSize(TwipsToPixels(5400, 400));

    auto* frame = new QGroupBox(QStringLiteral("      Data File Sort Options"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_sDate = KeyOption("SDate", QStringLiteral("Sort by Investment &Date"), frame);
    m_sName = KeyOption("SName", QStringLiteral("Sort by Investment &Name"), frame);
    m_sType = KeyOption("SType", QStringLiteral("Sort by Investment Type"), frame);
    auto* options = new QVBoxLayout(frame);
    for (OptionButton* option : {m_sDate, m_sName, m_sType})
        options->addWidget(option);

    m_doSort = CommandButton("DOSort", QStringLiteral("&Sort Data File"), this, 1800);
    m_doSort->setDefault(true);
    m_canIt = CommandButton("CanIt", QStringLiteral("&Cancel"), this, 1800);
    m_canIt->setCancel(true);
    connect(m_doSort, &QPushButton::clicked, this, [this] { DoSort(); });
    connect(m_canIt, &QPushButton::clicked, this, [this] { reject(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_doSort);
    buttons->addWidget(m_canIt);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_fileStatus);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // Keeps the dialog at the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(m_sDate, m_sName);
    setTabOrder(m_sName, m_sType);
    setTabOrder(m_sType, m_doSort);
    setTabOrder(m_doSort, m_canIt);

    m_runner = new TaskRunner(*this);
    // The callbacks run while the sort is working, inside the call to Run in DoSort. They capture
    // this, so the window has to exist until the sort has ended.
    m_sort.Watch({.stepDone = [this](const LongTask& task) { ShowExchange(task.Done()); },
                  .roundEnded =
                      [this](const LongTask&) {
                          // The fast sort repaints only between passes.
                          if (m_fastSort)
                              m_platform.ProcessEvents();
                      }});
}

bool SortWindow::Load() {
    ChooseSpeed(true);
    m_sDate->setChecked(true);
    m_fileStatus->setCaption(SortFileStatusText(m_state.ActiveDataFile()));
    m_fileStatus->setFillColour(SortingFill);
    m_fileStatus->setPercent(0);
    // The size must be settled before the move, which centres with width(): on a 1920 pixel wide
    // area starting at 0, a 400 pixel window goes to 760.
    adjustSize();
    // Centred across the screen; the window manager places it vertically.
    const QRect area = ScreenAreaOf(*this);
    move(area.left() + (area.width() - width()) / 2, y());
    m_doSort->setFocus(Qt::OtherFocusReason);
    m_platform.SetPointer(Pointer::Normal);
    return true;
}

void SortWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show event during a sort must not replace the hourglass that SortAndShow has set.
    if (!m_runner->Running())
        m_platform.SetPointer(Pointer::Normal);
}

// Cancel, the Escape key and the window's close button all arrive here, so one test keeps the
// dialog open whenever the runner refuses. DoSort ends through done() and does not pass this test.
void SortWindow::reject() {
    if (m_runner->RefusesClose())
        return;
    QDialog::reject();
}

// Sets both marks explicitly, because clicking the entry already checked would otherwise uncheck
// it and leave neither chosen.
void SortWindow::ChooseSpeed(bool fast) {
    m_fastSort = fast;
    m_srtFast->setChecked(fast);
    m_srtSlow->setChecked(!fast);
}

void SortWindow::ShowFill(int value) {
    m_fileStatus->setPercent(SortFillPercent(value, m_state.RecordCount()));
}

void SortWindow::ShowExchange(int i) {
    if (!m_fastSort)
        m_fileStatus->setCaption(SwappingText(i));
    // From 100 records on, the bar does not follow the exchanges; it stays as it was until
    // SortAndShow fills it after a successful sort.
    if (m_state.RecordCount() < 100)
        ShowFill(i);
    // The monitor repaints at every exchange.
    if (!m_fastSort)
        m_platform.ProcessEvents();
}

void SortWindow::DoSort() {
    // A task that is running or has finished is not started again, for instance by a second click
    // handled while the sort processes events.
    if (m_sort.Running() || m_sort.Finished())
        return;
    m_runner->Run(m_sort, [this](LongTask& task) { return SortAndShow(task); });
    // Reads m_sorted, which SortAndShow sets, so this relies on Run returning only after the work
    // is done.
    done(m_sorted ? QDialog::Accepted : QDialog::Rejected);
}

// Does the sort as the runner's work: it locks the controls, sorts, then shows either the failure
// or the two closing texts. The controls stay disabled, as DoSort closes the dialog right
// afterwards.
FileResult SortWindow::SortAndShow(LongTask& task) {
    m_fileStatus->setCaption(SortingText);
    m_platform.SetPointer(Pointer::Hourglass);
    m_doSort->setEnabled(false);
    m_canIt->setEnabled(false);
    m_menuBar->setEnabled(false);
    // Lets the waiting text and the disabled buttons appear before the work holds up the event
    // loop. The start time is taken after this, so the repaint is not counted.
    m_platform.ProcessEvents();
    const QDateTime start = m_platform.Now();

    // Date is the fallback when neither of the other two options is checked.
    const SortKey key = m_sName->isChecked()   ? SortKey::Name
                        : m_sType->isChecked() ? SortKey::Type
                                               : SortKey::Date;
    const FileResult result = m_state.Portfolio.Change(
        [&](InvestmentFile& file) { return SortDataFile(file, key, task); });
    // Also true when an error is reported although the new order is in the file, so the dialog
    // then still ends as accepted.
    m_sorted = result.ok || result.newContentInPlace;

    if (!result) {
        m_platform.SetPointer(Pointer::Normal);
        // The sort's own message appears only when ReadAgainAfterRefusal returns false, so the
        // user is not told twice about one failure.
        if (!ReadAgainAfterRefusal(m_state, m_platform, result))
            ShowMessage(m_platform, SortFailedMessage(result));
    } else {
        // Measured before the two pauses below, so their four seconds do not count as sorting
        // time.
        const int seconds = SortSeconds(start, m_platform.Now());
        m_fileStatus->setFillColour(CompleteFill);
        m_fileStatus->setPercent(100);
        m_fileStatus->setCaption(SortCompleteText(key));
        // The events are processed before each pause so that the new caption is painted and can be
        // read while the window waits.
        m_platform.ProcessEvents();
        m_platform.WaitSeconds(2);
        m_fileStatus->setCaption(SortTimeText(seconds));
        m_platform.ProcessEvents();
        m_platform.WaitSeconds(2);
        m_platform.SetPointer(Pointer::Normal);
    }
    return result;
}
