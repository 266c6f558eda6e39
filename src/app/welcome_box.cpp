// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/welcome_box.h"

#include <QFrame>
#include <QLabel>

#include "app/program_state.h"
#include "app/shell_resources.h"
#include "app/shell_texts.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "widgets/button_3d.h"
#include "widgets/picture_control.h"
#include "widgets/twips.h"
#include "widgets/window_placement.h"

namespace {

// Sizes are in twips and pass through TwipsToPixels or TwipsRect before Qt sees them.
constexpr int BoxWidth = 5640;
constexpr int BoxHeight = 4485;
// Tall enough for the return button of the about box.
constexpr int AboutBoxHeight = 5300;
constexpr int BarThickness = 135;

const QColor LightGrey(0xC0, 0xC0, 0xC0);
const QColor Blue(0x00, 0x00, 0xC0);

// The parent owns the frame and deletes it, so callers keep plain pointers. rect is in pixels,
// relative to the parent.
QFrame* GreyFrame(const char* name, QWidget* parent, QRect rect) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(rect);
    return frame;
}

QLabel* Bar(const char* name, QWidget* parent, QRect rect) {
    auto* bar = new QLabel(parent);
    bar->setObjectName(QLatin1String(name));
    SetBackground(bar, Blue);
    bar->setGeometry(rect);
    return bar;
}

} // namespace

WelcomeBox::WelcomeBox(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    RegisterShellResources();
    setObjectName(QStringLiteral("WelcomeBox"));
    SetFixedDialogFlags(*this);
    setWindowTitle(QStringLiteral("Welcome !"));
    // The program's icon is the application's (set once the splash shows): one icon,
    // whose pictures the desktop's sizes are rendered into once for every
    // window, where an icon of the window's own would be rendered again.
    BuildControls();
}

WelcomeBox::~WelcomeBox() = default;

void WelcomeBox::BuildControls() {
    SetBackground(this, LightGrey);
    setFixedSize(TwipsToPixels(BoxWidth, BoxHeight));

    const int frameWidth = 4895;
    const int frameHeight = 3855;
    // Frame2, Frame3, the title, the status label and the bars are children of this frame, so
    // their positions count from its corner and not from the box's.
    QFrame* frame1 = GreyFrame("Frame1", this, TwipsRect(360, 240, frameWidth, frameHeight));

    auto* title = new QLabel(QStringLiteral("Tallyport for Windows"), frame1);
    title->setObjectName(QStringLiteral("Label1(0)"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPointSizeF(11.25);
    title->setFont(titleFont);
    title->setGeometry(TwipsRect(120, 480, 4575, 255));

    QFrame* frame2 = GreyFrame("Frame2", frame1, TwipsRect(1200, 960, 3405, 1695));
    m_version = new QLabel(frame2);
    m_version->setObjectName(QStringLiteral("version"));
    m_version->setAlignment(Qt::AlignCenter);
    SetTextColour(m_version, Blue.rgb());
    m_version->setGeometry(TwipsRect(30, 360, 3345, 255));

    QFrame* frame3 = GreyFrame("Frame3", frame1, TwipsRect(195, 960, 840, 870));
    auto* icon = new PictureControl(frame3);
    icon->setObjectName(QStringLiteral("Picture1"));
    icon->setPictureFile(QStringLiteral(":/images/icon.svg"));
    icon->setStretch(false);
    const QSize iconSize(32, 32);
    // The icon is sized in pixels, not twips, so it is centred from the frame's converted size.
    // This needs the geometry that GreyFrame has already set.
    icon->setGeometry(QRect(QPoint((frame3->width() - iconSize.width()) / 2,
                                   (frame3->height() - iconSize.height()) / 2),
                            iconSize));

    m_regTo = new QLabel(frame1);
    m_regTo->setObjectName(QStringLiteral("RegTo(2)"));
    m_regTo->setAlignment(Qt::AlignCenter);
    SetBackground(m_regTo, Qt::white);
    m_regTo->setGeometry(TwipsRect(240, 3480, 4440, 255));

    // Thin blue bars along the edges of the frame.
    Bar("Label2(3)", frame1, TwipsRect(0, 0, frameWidth, BarThickness));
    // The bar's top is 3855 - 135 = 3720, which puts its lower edge exactly on the frame's.
    Bar("Label2(5)", frame1, TwipsRect(0, frameHeight - BarThickness, frameWidth, BarThickness));
    Bar("Label2(6)", frame1, TwipsRect(0, 0, BarThickness, frameHeight));
    Bar("Label2(7)", frame1, TwipsRect(frameWidth - BarThickness, 0, BarThickness, frameHeight));

    m_canit = new Button3D(QStringLiteral("&Return to Tallyport"), this);
    m_canit->setObjectName(QStringLiteral("Canit"));
    // The button ends at 4320 + 375 = 4695, below the splash height of 4485 but within the about
    // box's 5300. That is why it stays hidden until Load has enlarged the box.
    m_canit->setGeometry(TwipsRect(1800, 4320, 3615, 375));
    m_canit->setDefault(true);
    m_canit->hide();
    connect(m_canit, &QPushButton::clicked, this, &QDialog::accept);
}

void WelcomeBox::TakeSettings() {
    // Once the program runs (the about box), the data file it works on
    // stays the active one, in the settings record too: it may be a file
    // named on the command line, which the settings file does not keep.
    const QString active = m_state.ActiveDataFile();
    m_state.Settings = m_settings.record1;
    if (!active.isEmpty())
        m_state.SetActiveDataFile(active);
}

void WelcomeBox::FinishStart() {
    // A file that could not be read has been said already.
    if (!m_settings.result)
        return;
    WriteStartupSettings(m_state.ProgramDir, m_platform.Now(), m_settings);
    if (m_settings.result)
        TakeSettings();
    else
        ShowMessage(m_platform, SettingsFileErrorMessage(m_settings.result.error));
}

bool WelcomeBox::Load(WelcomeRole role) {
    m_platform.SetPointer(Pointer::Hourglass);
    CentreOnScreen(*this);
    m_version->setText(ProductVersionText);

    // The splash only reads the settings; the start writes its time into
    // them once the splash is on the screen (FinishStart). The about box
    // refreshes them at once.
    m_settings = role == WelcomeRole::Splash
                     ? ReadStartupSettings(m_state.ProgramDir, m_platform.Now())
                     : CreateOrRefreshSettings(m_state.ProgramDir, m_platform.Now());
    if (m_settings.result) {
        m_state.PreviousActive = m_settings.previousActive;
        TakeSettings();
    } else {
        ShowMessage(m_platform, SettingsFileErrorMessage(m_settings.result.error));
    }
    m_regTo->setText(SplashStatusLine(m_state.PreviousActive, m_platform.Today()));

    if (role == WelcomeRole::About) {
        m_platform.SetPointer(Pointer::Normal);
        m_regTo->setText(AboutStatusLine);
        setFixedSize(TwipsToPixels(BoxWidth, AboutBoxHeight));
        CentreOnScreen(*this);
        m_canit->show();
        m_canit->setFocus();
    }
    return true;
}
