// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/platform.h"
#include "widgets/button_3d.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

// The dark grey panel that holds the keys and takes what is typed.
class CalculatorPanel : public QWidget {
public:
    // The constructor makes the calculator window the parent. A key the panel passes up therefore
    // reaches the dialog next.
    explicit CalculatorPanel(CalculatorWindow& calculator)
        : QWidget(&calculator), m_calc(calculator) {
        setObjectName(QStringLiteral("Picture1"));
        setFixedSize(TwipsToPixels(3975, 3975));
        setFocusPolicy(Qt::StrongFocus);
        SetBackground(this, QColor(0x80, 0x80, 0x80));
    }

protected:
    // The lookup runs first just to decide who owns the key. A keystroke the calculator has no use
    // for goes to QWidget, which leaves it unaccepted so that the dialog and its menu can still
    // act on it. An accepted key goes no further.
    void keyPressEvent(QKeyEvent* event) override {
        const bool alt = event->modifiers().testFlag(Qt::AltModifier);
        if (!CalculatorKeyFor(event->key(), event->text(), alt, m_calc.m_figures.Mode())) {
            QWidget::keyPressEvent(event);
            return;
        }
        m_calc.KeyTyped(event->key(), event->text(), alt);
        event->accept();
    }

private:
    CalculatorWindow& m_calc;
};

namespace {

// Positions and sizes here are in twips, converted when the geometry is set. Columns are 480
// apart, so keys 435 wide leave a gap of 45.
constexpr int KeyWidth = 435;
constexpr int KeyHeight = 375;
constexpr int HexKeyHeight = 255;
constexpr int KeyColumns[3] = {120, 600, 1080};

// The caption follows from the key's index in the Numbers array: 7 gives "7", and 12 gives 'A' +
// 12 - 10, which is "C". Of the two indexes past the letters, 16 is the sign key and 17 the point.
QString NumberCaption(int index) {
    if (index < CalculatorNumbers::FirstLetter)
        return QString::number(index);
    if (index < CalculatorNumbers::Sign)
        return QString(QChar(u'A' + index - CalculatorNumbers::FirstLetter));
    return index == CalculatorNumbers::Sign ? QStringLiteral("+/-") : QStringLiteral(".");
}

// The key rows, top to bottom, of the standard keys and of the letters.
const int NumberRows[4][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}, {0, 16, 17}};
// The entries are indexes into the Numbers array, not captions: 13 to 15 are D, E and F, which
// stand above A, B and C.
const int LetterRows[2][3] = {{13, 14, 15}, {10, 11, 12}};

} // namespace

CalculatorTapeWindow::CalculatorTapeWindow(CalculatorWindow& calculator)
    : QDialog(&calculator), m_calculator(calculator) {
    setObjectName(QStringLiteral("PopTape"));
    setWindowTitle(QStringLiteral("Tape"));
    setModal(false);
    SetBackground(this, Qt::white);
    m_list1 = new QListWidget(this);
    m_list1->setObjectName(QStringLiteral("List1"));
    // A click in the list must not draw the keyboard away from the calculator's panel.
    m_list1->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list1);
    resize(TwipsToPixels(1605, 4485));
}

// ShowEntry calls this after each key while the tape is shown. Returning early on equal lines
// keeps the user's scroll position when a key adds nothing to the tape. Otherwise the list is
// rebuilt and scrolled to its last line.
void CalculatorTapeWindow::ShowLines(const QStringList& lines) {
    if (Lines() == lines)
        return;
    m_list1->clear();
    m_list1->addItems(lines);
    // An empty list asks for item -1, which gives null, so nothing is selected or scrolled to.
    if (QListWidgetItem* newest = m_list1->item(m_list1->count() - 1)) {
        m_list1->setCurrentItem(newest);
        m_list1->scrollToItem(newest);
    }
}

QStringList CalculatorTapeWindow::Lines() const {
    QStringList lines;
    for (int i = 0; i < m_list1->count(); ++i)
        lines.append(m_list1->item(i)->text());
    return lines;
}

// Hands the keyboard back to the calculator whenever the tape becomes the active window, for
// instance after a click on it. The event also arrives when activation is lost, which the test of
// isActiveWindow filters out.
void CalculatorTapeWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // Once the activation is done, and only if nothing else took it meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The queued call runs later, when the calculator may have been closed or another
            // window activated, so both conditions are tested at that point.
            if (isActiveWindow() && m_calculator.isVisible())
                m_calculator.TakeKeyboard();
        },
        Qt::QueuedConnection);
}

// QRect::right() is the last pixel inside the frame: with left 100 and width 300 it is 399, so
// adding 1 gives 400, the first free pixel, and the 10 twips are the gap. The frame geometry
// includes the title bar, so the tops of both windows line up.
void CalculatorTapeWindow::PlaceBesideCalculator() {
    const QRect calculator = m_calculator.frameGeometry();
    move(calculator.right() + 1 + TwipsToPixels(10), calculator.top());
}

CalculatorWindow::CalculatorWindow(ProgramState&, Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform) {
    setObjectName(QStringLiteral("PopCalc"));
    setWindowTitle(QStringLiteral("Tallyport Calculator"));
    SetFixedDialogFlags(*this);
    setModal(false);
    BuildControls();
    m_tape = new CalculatorTapeWindow(*this);
    // However the tape is closed, it is empty when it comes back.
    connect(m_tape, &QDialog::finished, this, [this] { TapeClosed(); });
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::BuildControls() {
    auto* menuBar = new QMenuBar(this);
    QMenu* mode = menuBar->addMenu(QStringLiteral("M&ode"));
    mode->setObjectName(QStringLiteral("CalcMode"));
    // An action group is exclusive by default, so checking one mode unchecks the others.
    auto* group = new QActionGroup(this);
    const char* names[3] = {"StdMode", "DollarMode", "HexMode"};
    const QString captions[3] = {QStringLiteral("&Standard"), QStringLiteral("&Dollar"),
                                 QStringLiteral("&Hex")};
    // The loop index is cast to CalculatorMode, so names and captions must stay in the order of
    // the enum values. The signal triggered comes from the user's choice and not from setChecked,
    // so checking an action in code does not run ChooseMode again.
    for (int i = 0; i < 3; ++i) {
        QAction* action = mode->addAction(captions[i]);
        action->setObjectName(QLatin1String(names[i]));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, i] { ChooseMode(static_cast<CalculatorMode>(i)); });
        m_modes[i] = action;
    }

    m_picture1 = new CalculatorPanel(*this);
    m_text1 = new QLineEdit(m_picture1);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setReadOnly(true);
    m_text1->setFocusPolicy(Qt::NoFocus);
    m_text1->installEventFilter(this);
    QPalette display = m_text1->palette();
    display.setColor(QPalette::Base, Qt::cyan);
    display.setColor(QPalette::Text, Qt::black);
    m_text1->setPalette(display);
    QFont displayFont = m_text1->font();
    displayFont.setPointSize(12);
    m_text1->setFont(displayFont);
    m_text1->setGeometry(TwipsRect(120, 120, 3735, 420));

    m_label1 = new QLabel(m_picture1);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setTextFormat(Qt::PlainText);
    SetBackground(m_label1, Qt::blue);
    SetTextColour(m_label1, qRgb(0xFF, 0xFF, 0xFF));
    m_label1->setGeometry(TwipsRect(120, 720, KeyWidth, KeyHeight));

    // Creates one key and ties its click to Press. The array and index are captured by value, so a
    // click takes the same path as a typed key.
    auto key = [this](const QString& name, const QString& caption, CalculatorKey pressed) {
        Button3D* button = CommandButton(name.toLatin1().constData(), caption, m_picture1);
        // The keys leave the focus on the panel, which takes the keyboard.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, pressed] { Press(pressed); });
        return button;
    };
    // The number keys get no geometry here, since their places depend on the mode; ApplyModeLayout
    // sets them.
    for (int i = 0; i < CalculatorNumbers::Count; ++i)
        m_numbers[i] = key(QStringLiteral("Numbers%1").arg(i), NumberCaption(i),
                           {CalculatorArray::Numbers, i});
    const QString operations[CalculatorOperationCount] = {
        QStringLiteral("/"),     QStringLiteral("*"), QStringLiteral("-"),   QStringLiteral("+"),
        QStringLiteral("s&qrt"), QStringLiteral("%"), QStringLiteral("1/x"), QStringLiteral("=")};
    for (int i = 0; i < CalculatorOperationCount; ++i) {
        m_operations[i] = key(QStringLiteral("Operations%1").arg(i), operations[i],
                              {CalculatorArray::Operations, i});
        // The first four operations fill the left column and the other four the right one.
        // Percent, index 5, goes to column 2100 and row 5 % 4 = 1, so its top is 1320 + 480 =
        // 1800.
        m_operations[i]->setGeometry(
            TwipsRect(i < 4 ? 1620 : 2100, 1320 + (i % 4) * 480, KeyWidth, KeyHeight));
    }
    const QString controls[CalculatorControlCount] = {
        QStringLiteral("Back"),       QStringLiteral("C&E"),   QStringLiteral("&C"),
        QStringLiteral("&MC"),        QStringLiteral("M&R"),   QStringLiteral("M&S"),
        QStringLiteral("M&A"),        QStringLiteral("E&xit"), QStringLiteral("Show &Tape"),
        QStringLiteral("Clear Ta&pe")};
    for (int i = 0; i < CalculatorControlCount; ++i)
        m_mainControl[i] = key(QStringLiteral("MainControl%1").arg(i), controls[i],
                               {CalculatorArray::MainControl, i});
    // Captions and places are matched by index with CalculatorControl, so a new control must be
    // added at the same position in the enum and both lists.
    const QRect controlPlaces[CalculatorControlCount] = {
        TwipsRect(660, 720, 1000, KeyHeight),   TwipsRect(1740, 720, 1000, KeyHeight),
        TwipsRect(2820, 720, 1035, KeyHeight),  TwipsRect(2640, 1320, 1215, KeyHeight),
        TwipsRect(2640, 1800, 1215, KeyHeight), TwipsRect(2640, 2280, 1215, KeyHeight),
        TwipsRect(2640, 2760, 1215, KeyHeight), TwipsRect(120, 3300, 1155, KeyHeight),
        TwipsRect(1380, 3300, 1200, KeyHeight), TwipsRect(2680, 3300, 1175, KeyHeight)};
    for (int i = 0; i < CalculatorControlCount; ++i)
        m_mainControl[i]->setGeometry(controlPlaces[i]);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    const int margin = TwipsToPixels((4200 - 3975) / 2);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(m_picture1);
    // The dialog is held at the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The checked action must match the mode the figures start in, which is Standard. The size is
// settled before centring, because the centred position depends on it.
bool CalculatorWindow::Load() {
    m_modes[0]->setChecked(true);
    ApplyModeLayout();
    ShowEntry();
    adjustSize();
    CentreOnScreen(*this);
    m_platform.SetPointer(Pointer::Normal);
    return true;
}

// The row counter runs on from the letters to the digits, so the digits start at row 2 in
// hexadecimal mode and at row 0 otherwise. Both layouts end at the same height: 1305 + 5 * 315 +
// 255 = 3135 and 1320 + 3 * 480 + 375 = 3135, which stays clear of the controls at 3300.
void CalculatorWindow::ApplyModeLayout() {
    const bool hex = m_figures.Mode() == CalculatorMode::Hex;
    for (int i = CalculatorNumbers::FirstLetter; i < CalculatorNumbers::Sign; ++i)
        m_numbers[i]->setVisible(hex);
    // Hexadecimal mode fits two more rows of lower keys into the same space.
    const int height = hex ? HexKeyHeight : KeyHeight;
    const int firstTop = hex ? 1305 : 1320;
    const int step = hex ? 315 : 480;
    int row = 0;
    if (hex) {
        for (const auto& letters : LetterRows) {
            for (int column = 0; column < 3; ++column)
                m_numbers[letters[column]]->setGeometry(
                    TwipsRect(KeyColumns[column], firstTop + row * step, KeyWidth, height));
            ++row;
        }
    }
    for (const auto& keys : NumberRows) {
        for (int column = 0; column < 3; ++column)
            m_numbers[keys[column]]->setGeometry(
                TwipsRect(KeyColumns[column], firstTop + row * step, KeyWidth, height));
        ++row;
    }
}

void CalculatorWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_picture1->setFocus();
}

// Acts only on gaining activation. The first time, it also sets the display's alignment and fills
// it afresh.
void CalculatorWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (m_firstActivation) {
        m_firstActivation = false;
        m_text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_text1->clear();
        ShowEntry();
    }
    m_platform.SetPointer(Pointer::Normal);
    // Closing the tape by its own window leaves TapeWanted set, so the tape comes back, empty, the
    // next time the calculator is activated.
    if (m_figures.TapeWanted() && !m_tapeShown)
        ShowTape();
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
    // The display only shows: the focus goes on to the panel.
    if (watched == m_text1 && event->type() == QEvent::FocusIn)
        m_picture1->setFocus();
    return QDialog::eventFilter(watched, event);
}

void CalculatorWindow::KeyTyped(int key, const QString& text, bool alt) {
    if (const std::optional<CalculatorKey> pressed =
            CalculatorKeyFor(key, text, alt, m_figures.Mode()))
        Press(*pressed);
}

// Clicks and typed keys both arrive here. The figures change their state first, and the window
// then follows that state.
void CalculatorWindow::Press(const CalculatorKey& key) {
    const bool control = key.array == CalculatorArray::MainControl;
    if (control && key.index == static_cast<int>(CalculatorControl::Exit)) {
        // The entry is kept as the result before the dialog closes. Leaving by any other way does
        // not set it here.
        m_result = m_figures.Entry();
        done(QDialog::Accepted);
        return;
    }
    if (control && key.index == static_cast<int>(CalculatorControl::ClearTape)) {
        // Closing the tape runs TapeClosed, which resets m_tapeShown, so the flag is read
        // beforehand to know whether to open the tape again.
        const bool shown = m_tapeShown;
        m_figures.PressControl(CalculatorControl::ClearTape);
        if (shown) {
            m_tape->close();
            ShowTape();
        }
    } else {
        m_figures.Press(key);
    }
    if (control && key.index == static_cast<int>(CalculatorControl::ShowTape)) {
        // The caption is read after the figures have handled the key, so it names what the next
        // press will do.
        m_mainControl[key.index]->setCaption(m_figures.TapeCaption());
        if (m_figures.TapeWanted())
            ShowTape();
        else
            HideTape();
    }
    ShowEntry();
}

// Choosing the mode already in force leaves the figures and the key layout alone and only
// refreshes the display.
void CalculatorWindow::ChooseMode(CalculatorMode mode) {
    m_modes[static_cast<int>(mode)]->setChecked(true);
    if (mode != m_figures.Mode()) {
        m_figures.SetMode(mode);
        ApplyModeLayout();
    }
    ShowEntry();
}

// Lines are passed to the tape only while it is shown; ShowTape fetches them all when it opens.
void CalculatorWindow::ShowEntry() {
    m_text1->setText(m_figures.Entry());
    m_label1->setText(m_figures.MemoryIndicator());
    if (m_tapeShown)
        m_tape->ShowLines(m_figures.TapeLines());
    m_picture1->setFocus();
}

// The tape is filled and placed before it appears.
void CalculatorWindow::ShowTape() {
    m_tape->ShowLines(m_figures.TapeLines());
    m_tape->PlaceBesideCalculator();
    // Set before the window is shown, because showing it and taking the keyboard back can cause
    // activation changes, and changeEvent would otherwise call ShowTape again.
    m_tapeShown = true;
    m_platform.ShowModeless(*m_tape);
    // Typing goes on in the calculator, not in the tape.
    TakeKeyboard();
    // activateWindow is only a request to the window system. If it has not taken effect yet, this
    // makes Qt treat the calculator as active at once.
    if (!isActiveWindow())
        QApplication::setActiveWindow(this);
}

void CalculatorWindow::TakeKeyboard() {
    activateWindow();
    m_picture1->setFocus();
}

// Hiding does not emit finished as closing does, so TapeClosed does not run and the lines are kept
// for the next showing.
void CalculatorWindow::HideTape() {
    m_tapeShown = false;
    m_tape->hide();
}

// Runs on the tape's finished signal and empties both the figures' lines and the list.
void CalculatorWindow::TapeClosed() {
    m_tapeShown = false;
    m_figures.TapeClosed();
    m_tape->ShowLines({});
}

// Exit and the window's own close button both end here. A tape that is merely hidden is not
// closed, so its lines are not emptied.
void CalculatorWindow::done(int result) {
    // The tape goes with the calculator.
    if (m_tape->isVisible())
        m_tape->close();
    // Set before QDialog::done hides the window and emits finished, so slots called from there
    // already see it.
    m_finished = true;
    QDialog::done(result);
}
