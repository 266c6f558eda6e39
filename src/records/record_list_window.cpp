// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_list_window.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <QShowEvent>
#include <QStringList>
#include <QVBoxLayout>

#include "app/program_state.h"
#include "platform/platform.h"
#include "records/record_list_figures.h"
#include "widgets/button_3d.h"
#include "widgets/figure_display.h"
#include "widgets/masked_entry_field.h"
#include "widgets/tag_list.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

namespace {

// Lines the list shows at once.
constexpr int VisibleLines = 16;

} // namespace

// Lets the user pick a record by number, by line or by button, hands it to an opener and then
// offers the list again for the next pick. Load has to succeed before the window is shown: it sets
// the purpose, which decides captions, colour and what follows a pick, and fills the list. The
// ways of picking all meet in OpenRecord, which records the choice in the program state and runs
// the opener. The outcome then either closes the window through Leave or returns to the list
// through ShowListAgain.
RecordListWindow::RecordListWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("SelectRecord"));
    setWindowTitle(QStringLiteral("Tallyport Investment Selection List"));
    SetFixedDialogFlags(*this);
    setModal(true);
    BuildControls();
}

RecordListWindow::~RecordListWindow() = default;

void RecordListWindow::BuildControls() {
    // The columns of the lines are aligned by blanks, so the list and its
    // heading share one fixed-pitch font.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* prompt = CaptionLabel(
        QStringLiteral(" Enter Rec Number in Box at Right, or Select From List:"), this);
    // With three characters the box reaches records 1 to 999; later ones are opened from the list
    // or with the Last button.
    m_recInput = new MaskedEntryField(this);
    m_recInput->setObjectName(QStringLiteral("RecInput"));
    m_recInput->setMask(QStringLiteral("999"));
    m_recInput->setMaxLength(3);
    m_recInput->setFixedWidth(TwipsToPixels(600));
    connect(m_recInput, &MaskedEntryField::confirmed, this, [this] { OkChosen(); });

    auto* heading = CaptionLabel(RecordListHeading, this);
    heading->setObjectName(QStringLiteral("Heading"));
    heading->setFont(fixed);

    m_nameList = new TagList(this);
    m_nameList->setObjectName(QStringLiteral("NameList"));
    m_nameList->setFont(fixed);
    // The lines share one font and one height, so Qt can measure a single item instead of each
    // one, which counts in a long file.
    m_nameList->setUniformItemSizes(true);
    const QFontMetrics metrics(fixed);
    // Measured by the heading because it is the longer text: a line takes 4 + 1 + 24 + 12 + 14 =
    // 55 characters while the number fits in four, and the heading has 61. The scroll bar, both
    // frame edges and one spare character are added so that they do not cut into the text.
    m_nameList->setMinimumWidth(metrics.horizontalAdvance(RecordListHeading) +
                                m_nameList->verticalScrollBar()->sizeHint().width() +
                                2 * m_nameList->frameWidth() + metrics.averageCharWidth());
    m_nameList->setMinimumHeight(VisibleLines * metrics.lineSpacing() +
                                 2 * m_nameList->frameWidth());
    // A double click or Enter on a line opens that line's record.
    connect(m_nameList, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { LineActivated(index.row()); });

    auto* numberRecords = ValueLabel("NumberRecords", this, 2400);
    auto* fileName = ValueLabel("FileName", this, 2800);

    // A starting caption only; ShowPurpose replaces it at each Load.
    m_okBtn = CommandButton("OkBtn", QStringLiteral("&Display It"), this, 1200);
    m_first = CommandButton("First", QStringLiteral("&First"), this, 1200);
    m_last = CommandButton("Last", QStringLiteral("&Last"), this, 1200);
    m_cancelBtn = CommandButton("CancelBtn", QStringLiteral("&Cancel"), this, 1200);
    m_cancelBtn->setCancel(true);
    connect(m_okBtn, &QPushButton::clicked, this, [this] { OkChosen(); });
    connect(m_first, &QPushButton::clicked, this, [this] { OpenRecord(1); });
    // The count is read at the click, not when the button is built, so it is the count of the file
    // in use at that moment.
    connect(m_last, &QPushButton::clicked, this, [this] { OpenRecord(m_state.RecordCount()); });
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { reject(); });

    auto* entryRow = new QHBoxLayout;
    entryRow->addWidget(prompt, 1);
    entryRow->addWidget(m_recInput);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(numberRecords);
    fileRow->addWidget(fileName, 1);
    auto* buttonRow = new QHBoxLayout;
    for (QWidget* button : {m_okBtn, m_first, m_last, m_cancelBtn})
        buttonRow->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entryRow);
    layout->addSpacing(TwipsToPixels(60));
    layout->addWidget(heading);
    layout->setSpacing(TwipsToPixels(60));
    layout->addWidget(m_nameList);
    layout->addLayout(fileRow);
    layout->addSpacing(TwipsToPixels(60));
    layout->addLayout(buttonRow);
    // Ties the dialog to the size its layout asks for, so it follows its contents and cannot be
    // resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Without an opener a pick still sets the current record and then counts as Unchanged.
void RecordListWindow::SetRecordOpener(RecordOpener opener) {
    m_opener = std::move(opener);
}

bool RecordListWindow::Load(RecordListPurpose purpose) {
    // An empty file is turned down before anything is touched, so on false the pointer and the
    // previous contents are as they were. On true the hourglass stays until showEvent resets it.
    if (m_state.RecordCount() < 1)
        return false;
    m_platform.SetPointer(Pointer::Hourglass);
    // Leave sets this flag, and OpenRecord ignores picks while it is set; without the reset a
    // window used a second time would not open anything.
    m_leaving = false;
    m_purpose = purpose;
    ShowPurpose();
    FillList();
    adjustSize();
    CentreOnScreen(*this);
    m_recInput->setFocus(Qt::OtherFocusReason);
    return true;
}

void RecordListWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_platform.SetPointer(Pointer::Normal);
}

void RecordListWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event comes both when the window gains and when it loses activation; only the gain
    // resets the pointer, and not once the window is leaving.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_leaving)
        m_platform.SetPointer(Pointer::Normal);
}

// The captions say what a pick does, and the window's background tells
// editing and printing apart; its captions keep the standard background, so
// they read as well on either colour.
void RecordListWindow::ShowPurpose() {
    setWindowTitle(RecordListCaption(m_purpose));
    m_okBtn->setCaption(OkButtonCaption(m_purpose));
    const std::optional<quint32> colour = RecordListBackground(m_purpose);
    if (!colour)
        return;
    SetBackground(this, FromWindowsColour(*colour));
    for (QLabel* label : findChildren<QLabel*>())
        SetBackground(label, QApplication::palette(label).color(QPalette::Window));
}

void RecordListWindow::Leave() {
    // Set before done(), because closing can itself cause activation changes and changeEvent has
    // to know about the leaving by then.
    m_leaving = true;
    done(QDialog::Accepted);
}

void RecordListWindow::FillList() {
    const int count = m_state.RecordCount();
    ShowFigures(*this, RecordListFigures(count, m_state.ActiveDataFile()));
    // One pass over the file, and the list takes all lines at once.
    QStringList lines;
    lines.reserve(count);
    // Record n always gets row n - 1, since an unreadable record keeps a line too. ShowListAgain
    // relies on this to find a record's row.
    for (int n = 1; n <= count; ++n) {
        const std::optional<InvestmentRecord> record = m_state.Portfolio.ReadRecord(n);
        lines.append(record ? RecordListLine(*record, n, count)
                            : UnreadableRecordListLine(n, count));
    }
    m_nameList->setUpdatesEnabled(false);
    m_nameList->setItems(lines);
    m_nameList->setUpdatesEnabled(true);
}

void RecordListWindow::OkChosen() {
    int firstMarked = 0;
    if (const QList<int> marked = m_nameList->taggedRows(); !marked.isEmpty())
        firstMarked = LineRecordNumber(m_nameList->item(marked.first())->text());
    // In a file of 40 records, 57 in the box opens record 40. With the box empty, a first marked
    // line starting with 12 opens record 12, and with no mark either it is record 40 again.
    const int record = RecordChosenByOk(m_recInput->text(), firstMarked, m_state.RecordCount());
    OpenRecord(record);
}

void RecordListWindow::LineActivated(int row) {
    // A row outside the list gives null and is ignored. A line without a leading number reads as
    // 0, which OpenRecord refuses.
    if (const QListWidgetItem* line = m_nameList->item(row))
        OpenRecord(LineRecordNumber(line->text()));
}

void RecordListWindow::OpenRecord(int record) {
    if (record < 1 || record > m_state.RecordCount() || m_leaving)
        return;
    m_platform.SetPointer(Pointer::Hourglass);
    // Set before the opener runs and read again by ShowListAgain, so if the opened window moves on
    // to another record, the list follows it.
    m_state.CurrentRecord = record;
    m_recInput->clear();
    const bool detailReport = m_purpose == RecordListPurpose::PrintDetail;
    if (detailReport)
        m_state.WindowChoice = record;
    const WindowOutcome outcome = m_opener ? m_opener(record) : WindowOutcome::Unchanged;

    // Emptied a second time because a typed number wins over a marked line: anything left in the
    // box while the opener ran would decide the next OK.
    m_recInput->clear();
    // The report was the end of the selection.
    if (outcome == WindowOutcome::ReturnToMainMenu || detailReport)
        Leave();
    else
        ShowListAgain(outcome);
    m_platform.SetPointer(Pointer::Normal);
}

void RecordListWindow::ShowListAgain(WindowOutcome outcome) {
    // Names and dates may have changed; an edit window that stored nothing
    // left them as they are.
    if (m_purpose != RecordListPurpose::Edit || outcome != WindowOutcome::Unchanged)
        FillList();
    // The user goes on from the record last shown.
    if (QListWidgetItem* line = m_nameList->item(m_state.CurrentRecord - 1)) {
        // NoUpdate moves the current line without changing the selection, which making the item
        // current in the usual way could do. If the current record has no row, item() gives null
        // and the list stays where it is.
        m_nameList->selectionModel()->setCurrentIndex(m_nameList->indexFromItem(line),
                                                      QItemSelectionModel::NoUpdate);
        m_nameList->scrollToItem(line);
    }
}
