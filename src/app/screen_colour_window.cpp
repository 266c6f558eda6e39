// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_colour_window.h"

#include <QGridLayout>
#include <QLabel>

#include "app/program_state.h"
#include "app/screen_colour_figures.h"
#include "app/settings_file.h"
#include "app/shell_texts.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "widgets/button_3d.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

namespace {

// Lets the user choose where the main window's start colour comes from, and applies the choice at
// once. Load paints the dialog and its status line from the stored setting, so it has to run
// before the dialog is shown. Each of the three colour buttons hands the main window a colour
// through the m_colourer callback, saves a setting through Store and closes the dialog as
// accepted. The return button only closes it. The callback has to be set beforehand for the main
// window to change straight away; without it the choice is still stored.
Button3D* ChoiceButton(const char* name, const QString& caption, QWidget* parent, int width,
                       int height) {
    Button3D* button = CommandButton(name, caption, parent);
    button->setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
    return button;
}

Message SettingsNotWrittenMessage(const QString& reason) {
    return {QStringLiteral("The screen colour could not be stored.") + LineBreak + LineBreak +
                reason,
            QStringLiteral("Define Main Menu Color"), MessageStyle::IconExclamation};
}

} // namespace

ScreenColourWindow::ScreenColourWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("SetScreenColor"));
    setWindowTitle(QStringLiteral("Define Main Menu Color"));
    SetFixedDialogFlags(*this);
    setModal(true);

    m_statusBox = new QLabel(this);
    m_statusBox->setObjectName(QStringLiteral("StatusBox"));
    m_statusBox->setAlignment(Qt::AlignCenter);
    SetTextColour(m_statusBox, qRgb(0, 0, 255));
    Button3D* random = ChoiceButton(
        "RandomColor", QStringLiteral("Use Random Screen Colors Each Time Program Is Restarted."),
        this, 2295, 795);
    Button3D* set = ChoiceButton(
        "SetColor", QStringLiteral("Select Color and Use This Color Each Time Program Is Started."),
        this, 2295, 795);
    Button3D* defaultColour =
        ChoiceButton("DefaultColor", QStringLiteral("Use Default Screen Color - Cyan (Light Blue)"),
                     this, 4935, 375);
    Button3D* back =
        ChoiceButton("ReturnToMenu", QStringLiteral("Return To Main Menu"), this, 4935, 375);
    // Enter falls on the return button, so a stray key press leaves the stored colour alone.
    back->setDefault(true);
    connect(random, &QPushButton::clicked, this, [this] { UseRandom(); });
    connect(set, &QPushButton::clicked, this, [this] { PickColour(); });
    connect(defaultColour, &QPushButton::clicked, this, [this] { UseDefault(); });
    connect(back, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_statusBox, 0, 0, 1, 2);
    grid->addWidget(random, 1, 0);
    grid->addWidget(set, 1, 1);
    grid->addWidget(defaultColour, 2, 0, 1, 2);
    grid->addWidget(back, 3, 0, 1, 2);
    // The layout holds the dialog at its size hint, so it follows the length of the status text
    // set in Load.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

ScreenColourWindow::~ScreenColourWindow() = default;

void ScreenColourWindow::SetMainWindowColourer(Colourer colourer) {
    m_colourer = std::move(colourer);
}

bool ScreenColourWindow::Load() {
    // The random background goes on first and stays for both the random and the default setting;
    // only a fixed colour paints over it below.
    SetBackground(this, FromWindowsColour(RandomColourOf(m_platform.Random())));
    SettingsRecord record2;
    const FileResult read = ReadSettingsRecord(m_state.ProgramDir, DetailPrintRecord, record2);
    // A failed read is not reported here: the status line then speaks of the default setting.
    const qint32 setting = read ? record2.ScreenColour : DefaultScreenColourSetting;
    m_statusBox->setText(ScreenColourStatus(setting));
    // The two negative settings are markers, not colours, and must not reach the conversion. A
    // stored 255, for example, is 0x000000FF, which paints the dialog pure red.
    if (setting != RandomScreenColour && setting != DefaultScreenColourSetting)
        SetBackground(this, FromWindowsColour(static_cast<quint32>(setting)));
    // The status text is set by now, so the dialog is centred at its final size.
    adjustSize();
    CentreOnScreen(*this);
    return true;
}

// Changes the one field inside record 2 and leaves the record's fonts, page figures and file path
// as they were read.
bool ScreenColourWindow::Store(qint32 screenColour) {
    const FileResult written = UpdateSettingsRecord(
        m_state.ProgramDir, DetailPrintRecord,
        [screenColour](SettingsRecord& record) { record.ScreenColour = screenColour; });
    if (!written)
        ShowMessage(m_platform, SettingsNotWrittenMessage(written.error));
    return static_cast<bool>(written);
}

// Two constants are at work: the marker -2 goes into the file, while the real colour value goes to
// the dialog and the main window. The one-second wait comes before done, so the dialog stays up
// for that time in its new colour.
void ScreenColourWindow::UseDefault() {
    Store(DefaultScreenColourSetting);
    SetBackground(this, FromWindowsColour(DefaultScreenColour));
    // Calling an empty std::function throws, hence the test before each use of the callback.
    if (m_colourer)
        m_colourer(DefaultScreenColour);
    m_platform.WaitSeconds(1);
    done(QDialog::Accepted);
}

void ScreenColourWindow::UseRandom() {
    // This colour serves the present run only. The file gets just the marker -1, so the next start
    // draws another.
    if (m_colourer)
        m_colourer(RandomColourOf(m_platform.Random()));
    Store(RandomScreenColour);
    done(QDialog::Accepted);
}

// The chooser opens on the default cyan, whatever is stored. When the user cancels it, neither the
// file nor the main window changes, but the dialog still closes as accepted.
void ScreenColourWindow::PickColour() {
    const std::optional<QColor> chosen =
        m_platform.ChooseColour(FromWindowsColour(DefaultScreenColour));
    if (chosen) {
        const quint32 colour = ToWindowsColour(*chosen);
        if (m_colourer)
            m_colourer(colour);
        Store(static_cast<qint32>(colour));
    }
    done(QDialog::Accepted);
}
