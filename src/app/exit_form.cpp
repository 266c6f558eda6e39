// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/exit_form.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

#include "app/program_state.h"
#include "app/shell_resources.h"
#include "app/shell_texts.h"
#include "platform/platform.h"
#include "records/day_numbers.h"
#include "widgets/bevel_painting.h"
#include "widgets/button_3d.h"
#include "widgets/caption_panel.h"
#include "widgets/picture_control.h"
#include "widgets/twips.h"
#include "widgets/window_placement.h"

namespace {

const QColor Grey(0xC0, 0xC0, 0xC0);
const QColor Blue(0x00, 0x00, 0x80);

// The parent owns the picture, so a caller that has no further use for it may ignore the returned
// pointer.
PictureControl* Picture(const char* name, const QString& file, QWidget* parent, QRect rect) {
    auto* picture = new PictureControl(parent);
    picture->setObjectName(QLatin1String(name));
    picture->setPictureFile(file);
    picture->setGeometry(rect);
    return picture;
}

} // namespace

// The resources are registered before BuildControls, which loads its pictures from :/images paths.
ExitForm::ExitForm(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    RegisterShellResources();
    setObjectName(QStringLiteral("ExitForm"));
    SetFixedDialogFlags(*this);
    setWindowTitle(QStringLiteral("So Long For Now..."));
    BuildControls();
}

ExitForm::~ExitForm() = default;

void ExitForm::BuildControls() {
    SetBackground(this, Grey);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(12);
    setFont(font);
    // Sizes and places in this window are given in twips, 1440 to the inch, so the form measures
    // about 5.3 by 3.6 inches.
    setFixedSize(TwipsToPixels(7650, 5205));

    auto* thanks = new QLabel(QStringLiteral("Thank You for Selecting Tallyport and Good Luck with "
                                             "all Your Investments !"),
                              this);
    thanks->setObjectName(QStringLiteral("Label1"));
    thanks->setAlignment(Qt::AlignCenter);
    thanks->setWordWrap(true);
    SetBackground(thanks, Blue);
    SetTextColour(thanks, qRgb(0xFF, 0xFF, 0xFF));
    thanks->setGeometry(TwipsRect(1320, 600, 5055, 740));
    // The designed font may be wider on this system; the thanks shrink until
    // they fit their box rather than lose their last line.
    QFont thanksFont = font;
    thanksFont.setPointSizeF(13.5);
    thanks->setFont(Bevel3D::FittingFont(thanksFont, thanks->contentsRect(),
                                         Qt::AlignCenter | Qt::TextWordWrap, thanks->text()));

    const QRect logoPlace = TwipsRect(1080, 1680, 5520, 1815);
    m_picture1 = Picture("Picture1", QStringLiteral(":/images/logo.svg"), this, logoPlace);
    // The other pictures wait outside the visible area; the farewell swaps
    // one of them in.
    const QRect outside = logoPlace.translated(TwipsToPixels(9000), 0);
    // Moved 9000 twips to the right, the picture starts at 10080, beyond the form's width of 7650.
    // Only this one is kept in a member, because ExitProgram brings it in.
    m_picture2 = Picture("Picture2", QStringLiteral(":/images/farewell.svg"), this, outside);
    Picture("Picture3", QStringLiteral(":/images/logo.svg"), this, outside);
    Picture("Picture4", QStringLiteral(":/images/farewell.svg"), this, outside);

    // The caption stays empty until ShowActiveTime fills it, as the time is known only when the
    // window appears.
    m_activeTime = new CaptionPanel(this);
    m_activeTime->setObjectName(QStringLiteral("ActiveTime"));
    m_activeTime->setGeometry(TwipsRect(1080, 3720, 5535, 375));

    m_exitPgm = new Button3D(QStringLiteral("&Exit - Tallyport"), this);
    m_exitPgm->setObjectName(QStringLiteral("ExitPGM"));
    m_exitPgm->setGeometry(TwipsRect(240, 4440, 3255, 495));
    // Enter presses this button. Esc rejects the dialog instead, with the same outcome as Restart.
    m_exitPgm->setDefault(true);
    connect(m_exitPgm, &QPushButton::clicked, this, &ExitForm::ExitProgram);

    m_restart = new Button3D(QStringLiteral("&Restart"), this);
    m_restart->setObjectName(QStringLiteral("RESTART"));
    m_restart->setGeometry(TwipsRect(6480, 4440, 975, 495));
    m_restart->setCancel(true);
    connect(m_restart, &QPushButton::clicked, this, &ExitForm::Restart);
}

// Call it before each showing. Clearing the flag makes the next showing work out the active time
// again; otherwise a reused window would keep the old text.
bool ExitForm::Load() {
    m_timeShown = false;
    CentreOnScreen(*this);
    return true;
}

void ExitForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShowActiveTime();
}

void ExitForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Qt sends this event when the window loses activation too, hence the second test. Whichever
    // comes first, showing or activation, fills in the time.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ShowActiveTime();
}

void ExitForm::ShowActiveTime() {
    if (m_timeShown)
        return;
    // Set before the work, so that an event arriving meanwhile cannot start it a second time. The
    // time shown then stays fixed while the window is open.
    m_timeShown = true;
    m_platform.SetPointer(Pointer::Normal);
    m_activeTime->setCaption(ActiveTimeText(m_state.StartTime, m_platform.Now()));
}

// The order is what the user sees: the farewell picture replaces the logo, help closes, the other
// windows vanish, and this one stays for a second before the dialog ends.
void ExitForm::ExitProgram() {
    m_picture2->setGeometry(m_picture1->geometry());
    m_picture2->show();
    m_picture1->hide();
    m_platform.Help(QStringLiteral("TY$help.hlp"), HelpCommand::Quit);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // The other windows are hidden and not closed, so they receive no close event and cannot
        // object. This window is left out because it still has to show the farewell.
        if (window != this && window->isVisible())
            window->hide();
    }
    m_platform.WaitSeconds(1);
    // Set before accept(), so the opener finds the answer in EndsProgram() once the dialog has
    // ended.
    m_endsProgram = true;
    accept();
}

void ExitForm::Restart() {
    // Draws the window at once instead of waiting for the event loop. After that reject() leaves
    // m_endsProgram untouched.
    repaint();
    reject();
}
