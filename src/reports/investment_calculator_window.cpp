// SPDX-License-Identifier: GPL-3.0-or-later
#include "investment_calculator_window.h"

#include <QAction>
#include <QActionGroup>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/platform.h"
#include "widgets/button_3d.h"
#include "widgets/masked_entry_field.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

namespace {

// Runs a modal dialog in which a menu picks one of six calculations and four entry fields supply
// its working values. A field is emptied when it receives focus. When it is left,
// EnterCalculatorField updates m_values and returns the text to show, and Recalculate then hands
// the shown texts and the values to CalculateShown. Changing the calculation empties the fields
// but keeps m_values, apart from the periods per year. Load must run before the window is shown,
// because BuildControls leaves the labels blank and no menu entry checked.
const QString CaptionStart = QStringLiteral("Tallyport Personal Banker  ");

struct MenuEntry {
    const char* name;
    const char* caption;
    Calculation calculation;
};

// Row e belongs to m_entries[e], and both loops over the table run to a literal 6. A new
// calculation therefore needs a row here, a larger m_entries and both loop limits raised.
const MenuEntry Entries[] = {
    {"CFutureValue", "&Future Value", Calculation::FutureValue},
    {"CPresentValue", "&Present Value", Calculation::PresentValue},
    {"CEffectiveInt", "&Effective Interest Rate", Calculation::EffectiveInterest},
    {"CTimeGoal", "&Time For Goal", Calculation::TimeForGoal},
    {"CLoanPmt", "&Loan - Payment", Calculation::LoanPayment},
    {"CAnnuity", "&Annuity FV/PV", Calculation::Annuity},
};

} // namespace

// The platform is kept as a reference, so it must outlive the window.
InvestmentCalculatorWindow::InvestmentCalculatorWindow(ProgramState&, Platform& platform,
                                                       QWidget* parent)
    : QDialog(parent), m_platform(platform) {
    setObjectName(QStringLiteral("InvestCalc"));
    SetFixedDialogFlags(*this);
    setModal(true);
    BuildControls();
}

InvestmentCalculatorWindow::~InvestmentCalculatorWindow() = default;

void InvestmentCalculatorWindow::BuildControls() {
    auto* menuBar = new QMenuBar(this);
    QMenu* type = menuBar->addMenu(QStringLiteral("Change Calculator &Type"));
    type->setObjectName(QStringLiteral("CalcType"));
    // An action group is exclusive by default, so checking one entry unchecks the one before.
    auto* group = new QActionGroup(this);
    for (int e = 0; e < 6; ++e) {
        QAction* action = type->addAction(QLatin1String(Entries[e].caption));
        action->setObjectName(QLatin1String(Entries[e].name));
        action->setCheckable(true);
        group->addAction(action);
        const Calculation calculation = Entries[e].calculation;
        // Qt emits triggered for a user's choice but not for setChecked, so SelectCalculation can
        // set the check marks without calling itself again.
        connect(action, &QAction::triggered, this,
                [this, calculation] { SelectCalculation(calculation); });
        m_entries[e] = action;
    }

    auto* grid = new QGridLayout;
    // Labels 0 to 3 stand beside the entry fields and label 4 beside the answer. The object names
    // count from 1, so m_label[4] is "Label5".
    for (int i = 0; i < 5; ++i) {
        m_label[i] = CaptionLabel(QString(), this);
        m_label[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        m_label[i]->setMinimumWidth(TwipsToPixels(3000));
        grid->addWidget(m_label[i], i, 0);
    }
    for (int i = 0; i < 4; ++i) {
        auto* field = new MaskedEntryField(this);
        field->setObjectName(QStringLiteral("In%1").arg(i + 1));
        field->setMask(QStringLiteral("##########"));
        field->setMaxLength(10);
        field->setAlignment(Qt::AlignRight);
        field->setMinimumWidth(TwipsToPixels(2000));
        // The index is captured by value, because the loop variable is gone by the time the signal
        // arrives.
        connect(field, &MaskedEntryField::focusReceived, this, [this, i] { FieldReceived(i); });
        connect(field, &MaskedEntryField::focusLost, this, [this, i] { FieldLeft(i); });
        // Enter takes the entry as Tab does.
        connect(field, &MaskedEntryField::confirmed, this, [this] { focusNextChild(); });
        grid->addWidget(field, i, 1);
        m_in[i] = field;
    }
    m_answer = ValueLabel("Answer", this, 2000, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_answer, 4, 1);

    m_calcCmd = CommandButton("CalcCmd", QStringLiteral("&Calculate"), this, 1500);
    m_endIC = CommandButton("EndIC", QStringLiteral("&Main Menu"), this, 1500);
    connect(m_calcCmd, &QPushButton::clicked, this, [this] {
        // A field being typed in is taken first.
        m_calcCmd->setFocus(Qt::OtherFocusReason);
        // Needed when no field had the focus. If one had, FieldLeft has already worked out the
        // answer, and this repeats it from the same inputs.
        Recalculate();
    });
    connect(m_endIC, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_calcCmd);
    buttons->addWidget(m_endIC);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(grid);
    layout->addSpacing(TwipsToPixels(120));
    layout->addLayout(buttons);
    // The dialog keeps to its layout's size hint, so it shrinks or grows by itself when the fourth
    // row is hidden or shown, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Wide enough for the longest caption in a bold title font, with room
    // for the title bar's buttons: the calculation's name must not be cut.
    QFont bold = font();
    bold.setBold(true);
    // This one caption stands for all six. If another calculation's caption becomes longer, that
    // one has to be measured here.
    const int caption = QFontMetrics(bold).horizontalAdvance(
        CaptionStart + LayoutOf(Calculation::EffectiveInterest).caption);
    // In a vertical layout a strut sets a least width and adds no height.
    layout->addStrut(caption + TwipsToPixels(2400));
}

// The calculation is chosen first, since its texts and its number of fields decide the size, and
// the size must be settled before the window is centred. The focus is not moved, as the window is
// not yet on the screen.
bool InvestmentCalculatorWindow::Load() {
    SelectCalculation(Calculation::FutureValue, false);
    adjustSize();
    CentreOnScreen(*this);
    m_platform.SetPointer(Pointer::Normal);
    return true;
}

void InvestmentCalculatorWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_platform.SetPointer(Pointer::Normal);
}

void InvestmentCalculatorWindow::SelectCalculation(Calculation calculation, bool moveFocus) {
    // Set before any control changes, so that a focus change caused by the steps below is judged
    // by the new layout.
    m_calculation = calculation;
    const CalculationLayout layout = LayoutOf(calculation);
    setWindowTitle(CaptionStart + layout.caption);
    m_answer->clear();
    for (MaskedEntryField* field : m_in)
        field->clear();
    for (int e = 0; e < 6; ++e)
        m_entries[e]->setChecked(Entries[e].calculation == calculation);
    for (int i = 0; i < 4; ++i)
        m_label[i]->setText(layout.labels[i]);
    m_label[4]->setText(layout.answerLabel);
    const bool fourFields = layout.fieldCount == 4;
    m_label[3]->setVisible(fourFields);
    m_in[3]->setVisible(fourFields);
    if (fourFields) {
        m_in[3]->setText(layout.fourthPreset);
        // Each choice of a four-field calculation starts again at 12 periods a year, replacing a
        // number typed earlier. The value is set directly because the preset above is only text
        // and has not passed through FieldLeft.
        m_values.PeriodsPerYear = 12;
    }
    if (moveFocus)
        m_in[0]->setFocus(Qt::OtherFocusReason);
}

// Because the field is emptied here, leaving it without typing hands an empty text to
// EnterCalculatorField, which brings back a value already given. The answer goes too, since it no
// longer matches what is shown.
void InvestmentCalculatorWindow::FieldReceived(int field) {
    m_in[field]->clear();
    m_answer->clear();
}

void InvestmentCalculatorWindow::FieldLeft(int field) {
    const CalculationLayout layout = LayoutOf(m_calculation);
    // Hiding the fourth field while it has the focus can still report it as left. With three
    // fields in the layout, index 3 must not change a value.
    if (field >= layout.fieldCount)
        return;
    const CalculatorEntry entry =
        EnterCalculatorField(m_values, layout.fields[field], field, m_in[field]->text());
    if (entry.warning) {
        const QString caption = windowTitle();
        setWindowTitle(CalculatorInputErrorCaption);
        // Lets the changed caption be painted before the wait, which would otherwise hold it back.
        m_platform.ProcessEvents();
        m_platform.WaitSeconds(1);
        setWindowTitle(caption);
    }
    // Written after the wait, so the refused text stays in view while the caption reports the
    // error.
    m_in[field]->setText(entry.text);
    Recalculate();
}

// Reads all four fields, the hidden one too, which SelectCalculation has emptied. The answer's
// label is set each time because the time calculation changes its unit with the result.
void InvestmentCalculatorWindow::Recalculate() {
    QString shown[4];
    for (int i = 0; i < 4; ++i)
        shown[i] = m_in[i]->text();
    const CalculatorAnswer answer = CalculateShown(m_calculation, m_values, shown);
    m_answer->setText(answer.answer);
    m_label[4]->setText(answer.answerLabel);
}
