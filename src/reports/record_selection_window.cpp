// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/record_selection_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/program_state.h"
#include "displays/investment_grid_window.h"
#include "displays/records_view_refresh.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "widgets/button_3d.h"
#include "widgets/masked_entry_field.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

namespace {

// The caption beside a check box: a click on it toggles the box.
class ToggleLabel : public QLabel {
public:
    ToggleLabel(const QString& text, QCheckBox* box, QWidget* parent)
        : QLabel(text, parent), m_box(box) {
        // Lets the & letter in the caption act on the box, which has no text of its own.
        setBuddy(box);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        // A press that is dragged off the caption before the button is released leaves the box as
        // it was.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_box->setChecked(!m_box->isChecked());
    }

private:
    // Not owned. The box and its caption share one parent, which deletes both.
    QCheckBox* m_box;
};

} // namespace

RecordSelectionWindow::RecordSelectionWindow(ProgramState& state, Platform& platform,
                                             QWidget* parent)
    : RecordSelectionWindow(SelectionWindow::IndexDisplay, state, platform, parent) {}

// The other constructors all end here, with the variant fixed by the class. m_texts has to be
// filled before BuildControls, which takes captions, button names and the search length from it.
// The request is still empty at this point; Load supplies it later.
RecordSelectionWindow::RecordSelectionWindow(SelectionWindow variant, ProgramState& state,
                                             Platform& platform, QWidget* parent)
    : QDialog(parent), m_variant(variant), m_state(state), m_platform(platform),
      m_texts(SelectionTextsOf(variant, {})) {
    setObjectName(variant == SelectionWindow::IndexDisplay ? QStringLiteral("RecSelectForm")
                  : variant == SelectionWindow::Graph      ? QStringLiteral("GRRecSelectForm")
                                                           : QStringLiteral("PTRecSelectForm"));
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

RecordSelectionWindow::~RecordSelectionWindow() = default;

GRRecSelectForm::GRRecSelectForm(ProgramState& state, Platform& platform, QWidget* parent)
    : RecordSelectionWindow(SelectionWindow::Graph, state, platform, parent) {}

PTRecSelectForm::PTRecSelectForm(ProgramState& state, Platform& platform, QWidget* parent)
    : RecordSelectionWindow(SelectionWindow::Print, state, platform, parent) {}

// Runs once, from the constructor, and sets the control pointers that the other methods use
// without checking. The controls have the window or one of its frames as parent, so Qt deletes
// them with it.
void RecordSelectionWindow::BuildControls() {
    setWindowTitle(m_texts.caption);
    auto* label1 = CaptionLabel(
        QStringLiteral("                           Check the appropriate Box or Boxes that you "
                       "wish to use as the active file is searched."),
        this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);

    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    m_textInput = EntryField("TextInput", QStringLiteral("?"), m_texts.searchMaxLength, frame1);
    auto* label5 = CaptionLabel(
        QStringLiteral("Enter Search String (Minimum 2, Maximum 10 Characters)"), frame1);
    label5->setObjectName(QStringLiteral("Label5"));
    auto* boxes = new QGridLayout;
    // Each logical column takes two grid columns, the box in the first and its caption in the
    // second: "Year Sold" in column 1 lands in grid columns 2 and 3.
    const auto addBox = [&](const char* boxName, const char* labelName, const QString& caption,
                            bool checked, int row, int column) {
        auto* box = new QCheckBox(frame1);
        box->setObjectName(QLatin1String(boxName));
        box->setChecked(checked);
        auto* label = new ToggleLabel(caption, box, frame1);
        label->setObjectName(QLatin1String(labelName));
        boxes->addWidget(box, row, column * 2);
        boxes->addWidget(label, row, column * 2 + 1);
        return box;
    };
    // The initial check marks repeat the defaults of SearchFields and have to be kept equal to
    // them. Load does not reset the boxes.
    m_iName = addBox("IName", "SSName", QStringLiteral("Investment &Name"), true, 0, 0);
    m_iRtype = addBox("IRtype", "SSRecType", QStringLiteral("&Record Type"), false, 1, 0);
    m_iSymb = addBox("ISymb", "SSISymb", QStringLiteral("&Investment Symbol"), false, 2, 0);
    m_iSyear = addBox("ISyear", "SSSYear", QStringLiteral("Year &Sold"), true, 0, 1);
    m_iBYear = addBox("IBYear", "SSBYear", QStringLiteral("Year &Bought"), true, 1, 1);
    // Grid column 3 holds the right-hand captions. Giving it the spare width keeps the boxes close
    // to their captions.
    boxes->setColumnStretch(3, 1);
    auto* label6 = CaptionLabel(m_texts.example, frame1);
    label6->setObjectName(QStringLiteral("Label6"));
    label6->setWordWrap(true);
    auto* frame1Layout = new QVBoxLayout(frame1);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_textInput);
    searchRow->addWidget(label5, 1);
    frame1Layout->addLayout(searchRow);
    frame1Layout->addLayout(boxes);
    frame1Layout->addWidget(label6);

    auto* frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* label2 = CaptionLabel(m_texts.beginAtPrompt, frame2);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setWordWrap(true);
    m_begRecNo = EntryField("BegRecNo", QStringLiteral("#"), 3, frame2);
    m_begRecNo->setFixedWidth(TwipsToPixels(700));
    m_beginAt = CommandButton("PrintBeginAt", m_texts.beginAtCaption, frame2, 1200);
    auto* frame2Layout = new QHBoxLayout(frame2);
    frame2Layout->addWidget(label2, 1);
    frame2Layout->addWidget(m_begRecNo);
    frame2Layout->addWidget(m_beginAt);

    // The byte array from toLatin1 lives only to the end of this statement, so its pointer can be
    // passed to the call but must not be kept in a variable.
    m_all = CommandButton(m_texts.allName.toLatin1().constData(), m_texts.allCaption, this, 1600);
    m_search =
        CommandButton(m_texts.searchName.toLatin1().constData(), m_texts.searchCaption, this, 2000);
    m_cancel = CommandButton("Command1", QStringLiteral("&Cancel"), this, 1200);
    m_cancel->setCancel(true);
    // m_default has to point to a button before the fields are connected below, because
    // ChooseDefaultButton uses it unchecked.
    m_default = m_texts.defaultButton == m_texts.searchName ? m_search : m_all;
    m_default->setDefault(true);

    connect(m_beginAt, &QPushButton::clicked, this, &RecordSelectionWindow::BeginAt);
    connect(m_all, &QPushButton::clicked, this, &RecordSelectionWindow::AllRecords);
    connect(m_search, &QPushButton::clicked, this, &RecordSelectionWindow::Search);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // The handler is copied first, so calling it after reject() does not depend on what
        // closing the window may do to m_cancelled.
        const auto handler = m_cancelled;
        reject();
        if (handler)
            handler();
    });
    for (MaskedEntryField* field : {m_textInput, m_begRecNo}) {
        connect(field, &MaskedEntryField::focusReceived, this,
                &RecordSelectionWindow::ChooseDefaultButton);
        connect(field, &MaskedEntryField::entryChanged, this,
                &RecordSelectionWindow::ChooseDefaultButton);
        connect(field, &MaskedEntryField::confirmed, this, &RecordSelectionWindow::PressDefault);
    }
    // The display variant has no message for this check; it tests the number in BeginAt and Search
    // instead.
    if (m_variant != SelectionWindow::IndexDisplay)
        connect(m_begRecNo, &MaskedEntryField::focusLost, this,
                &RecordSelectionWindow::CheckBeginAtEntry);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_all);
    buttons->addWidget(m_search);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(frame1);
    layout->addWidget(frame2);
    layout->addLayout(buttons);
    // The window follows the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(TwipsToPixels(7800));
}

// An opener replaces OpenDisplay. The graph and print variants need one before a choice is made,
// since Run has no display of its own for them.
void RecordSelectionWindow::SetSelectionOpener(SelectionOpener opener) {
    m_opener = std::move(opener);
}

// Called from the Cancel button only, after the window has been rejected; the close that follows
// the loss of the last record does not call it.
void RecordSelectionWindow::SetCancelHandler(std::function<void()> handler) {
    m_cancelled = std::move(handler);
}

// Prepares the window for a new use without showing it. With no records it returns false before
// anything has changed, so the caller can leave the window closed.
bool RecordSelectionWindow::Load(const SelectionRequest& request) {
    if (m_state.RecordCount() < 1)
        return false;
    m_request = request;
    m_texts = SelectionTextsOf(m_variant, m_request);
    setWindowTitle(m_texts.caption);
    // Starting from a fresh selection keeps the kind, text and begin-at number of an earlier use
    // out of this one. The analysis year is carried over because a fresh selection would hold 0.
    m_selection = RecordSelection();
    m_selection.AnalysisYear = m_state.Selection.AnalysisYear;
    // The position below is worked out from width and height, so the size has to be settled first.
    // On an area 1920 pixels wide, a window of 520 starts 700 from the left edge.
    adjustSize();
    const QRect area = ScreenAreaOf(*this);
    move(area.left() + (area.width() - width()) / 2,
         area.top() + (area.height() - height()) / 2 + TwipsToPixels(200));
    m_textInput->setFocus(Qt::OtherFocusReason);
    return true;
}

void RecordSelectionWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_platform.SetPointer(Pointer::Normal);
}

// Qt sends this event both when the window becomes active and when it stops being so; the second
// test keeps only the first case.
void RecordSelectionWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_platform.SetPointer(Pointer::Normal);
}

// Enter presses the search button when a search text is typed, Begin At when
// only a number is, and the all-records button otherwise.
void RecordSelectionWindow::ChooseDefaultButton() {
    // Blanks alone count as empty. The search text takes precedence: with "sto" and 50 both typed,
    // Enter searches.
    Button3D* chosen = !m_textInput->text().trimmed().isEmpty()  ? m_search
                       : !m_begRecNo->text().trimmed().isEmpty() ? m_beginAt
                                                                 : m_all;
    if (chosen == m_default)
        return;
    m_default->setDefault(false);
    m_default = chosen;
    m_default->setDefault(true);
}

// The focus moves before the click so that a field being left finishes its entry first. In the
// print variant this lets CheckBeginAtEntry store a typed number before Search uses
// SelectedRecord.
void RecordSelectionWindow::PressDefault() {
    ChooseDefaultButton();
    m_default->setFocus(Qt::OtherFocusReason);
    m_default->click();
}

void RecordSelectionWindow::CheckBeginAtEntry() {
    const int value = LeadingNumber(m_begRecNo->text());
    // Stored before the check, so a refused number stays here although the field is cleared. A
    // print search copes with that: after 80 in a file of 50 records it starts at 1, as
    // SelectionReader::Print describes.
    m_selection.SelectedRecord = value;
    // The same range as BeginAtAccepted; the two have to change together.
    if (value >= 2 && value <= m_state.RecordCount())
        return;
    ShowMessage(m_platform, BeginAtEntryMessage(m_variant, m_state.RecordCount()));
    m_begRecNo->clear();
}

// Tests the number again against the current record count, whatever the focus check has done. A
// refused number stays in the field for correction, and Run is reached only with 2 to the record
// count.
void RecordSelectionWindow::BeginAt() {
    const int value = LeadingNumber(m_begRecNo->text());
    m_selection.SelectedRecord = value;
    if (!BeginAtAccepted(value, m_state.RecordCount())) {
        ShowMessage(m_platform, BeginAtNotValidMessage(m_variant, m_state.RecordCount()));
        return;
    }
    Run(SelectionKind::BeginAt);
}

// Anything but OK counts as a refusal, so the caller stops.
bool RecordSelectionWindow::AskToGoOn(const Message& question) {
    return ShowMessage(m_platform, question) == MessageAnswer::OK;
}

// The number is asked about first, then the text, and each field is cleared as soon as its
// question is answered with OK. Cancelling the second question therefore leaves the number already
// gone and nothing run.
void RecordSelectionWindow::AllRecords() {
    if (const int value = LeadingNumber(m_begRecNo->text()); value > 0) {
        if (!AskToGoOn(IgnoreNumberQuestion(m_variant, value)))
            return;
        m_selection.SelectedRecord = 1;
        m_begRecNo->clear();
    }
    if (const QString entry = m_textInput->text(); !entry.isEmpty()) {
        if (!AskToGoOn(IgnoreSearchQuestion(m_variant, entry)))
            return;
        m_selection.SelectedRecord = 1;
        m_textInput->clear();
    }
    // Needed even when no question was asked: an earlier check or a refused Begin At may have left
    // another number in SelectedRecord.
    m_selection.SelectedRecord = 1;
    Run(SelectionKind::AllRecords);
}

void RecordSelectionWindow::Search() {
    // The graph's search begins at whatever number is typed; the print
    // window's at the number its own entry check took.
    if (m_variant == SelectionWindow::Graph)
        m_selection.SelectedRecord = LeadingNumber(m_begRecNo->text());
    // The checks run in a fixed order: fields, then the display's number, then the text. The first
    // to fail shows its message and ends the search, and SearchText and Fields are stored only
    // once all have passed.
    SearchFields fields;
    fields.SearchByName = m_iName->isChecked();
    fields.SearchByType = m_iRtype->isChecked();
    fields.SearchBySymbol = m_iSymb->isChecked();
    fields.SearchBySellYear = m_iSyear->isChecked();
    fields.SearchByBuyYear = m_iBYear->isChecked();
    if (!fields.Any()) {
        ShowMessage(m_platform, NoSearchFieldsMessage());
        return;
    }
    if (m_variant == SelectionWindow::IndexDisplay) {
        // The display covers the whole file, but a number typed must still
        // be one it could begin at.
        const int value = LeadingNumber(m_begRecNo->text());
        // 0 means no number typed and passes. In a file of 50 records, 2 to 50 pass too, while 1
        // and 51 stop the search.
        if (value != 0 && !BeginAtAccepted(value, m_state.RecordCount())) {
            ShowMessage(m_platform, BeginAtNotValidMessage(m_variant, m_state.RecordCount()));
            return;
        }
        m_selection.SelectedRecord = std::max(value, 1);
    }
    // The text comes back trimmed and in upper case, as SearchMatches needs it: " sto " becomes
    // "STO". A single letter gives nothing.
    const std::optional<QString> text = SearchTextOf(m_textInput->text());
    if (!text) {
        ShowMessage(m_platform, SearchLengthMessage());
        return;
    }
    m_selection.SearchText = *text;
    m_selection.Fields = fields;
    Run(SelectionKind::Search);
}

// The common end of the three choices, called once their entries have been checked. It records the
// choice for the program and then hands a copy to the opener or the display.
void RecordSelectionWindow::Run(SelectionKind choice) {
    m_selection.Kind = choice;
    // The program keeps the last choice made; an analysis year chosen
    // meanwhile stays.
    const int year = m_state.Selection.AnalysisYear;
    // This overwrites the whole program selection, including the year, with the one copied at
    // Load. If that was 1993 and 1994 has been chosen since, the two lines below put 1994 into
    // both copies.
    m_state.Selection = m_selection;
    m_state.Selection.AnalysisYear = year;
    m_selection.AnalysisYear = year;
    m_platform.SetPointer(Pointer::Hourglass);
    // Only a display search hides the window, and it does so before the grid opens; OpenDisplay
    // brings it back when none does.
    if (m_variant == SelectionWindow::IndexDisplay && choice == SelectionKind::Search)
        hide();
    // A separate copy, so a change to m_selection while the opener runs, such as a new Load, does
    // not alter what is being opened.
    const RecordSelection selection = m_selection;
    if (m_opener)
        m_opener(selection);
    else if (m_variant == SelectionWindow::IndexDisplay)
        OpenDisplay(selection);
    // Still uses a member, so an opener must not delete this window before it returns.
    m_platform.SetPointer(Pointer::Normal);
}

// When no grid opens, the window is shown again so that the user can choose anew. This matters
// after a search, for which Run has hidden it.
void RecordSelectionWindow::OpenDisplay(const RecordSelection& selection) {
    if (!OpenGridFrom(*this, m_state, m_platform, m_display, selection))
        show();
}
