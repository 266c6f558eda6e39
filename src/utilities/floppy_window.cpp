// SPDX-License-Identifier: GPL-3.0-or-later
#include "utilities/floppy_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "platform/platform.h"
#include "platform/show_message.h"
#include "system/floppy_drive.h"
#include "widgets/button_3d.h"
#include "widgets/option_button.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

// Runs the format dialog from choosing a drive to reporting the result. Load fills the drive list
// and must succeed before the window is of use; choosing an entry sets the capacities offered for
// it. BeginFormat then gathers the choices, locks the controls and calls the format routine on the
// window's own thread. That routine reports back through ShowProgress, which processes waiting
// events, so Cancel, Esc and a close request arrive in the middle of BeginFormat. The handlers
// therefore ask m_run whether a format is running before they act.
FloppyWindow::FloppyWindow(ProgramState&, Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_drives(DefaultFloppyDrives()) {
    setObjectName(QStringLiteral("FormatForm"));
    setWindowTitle(FormatWindowCaption);
    SetFixedDialogFlags(*this);
    // A format takes minutes on a real drive: the window may be put aside
    // meanwhile, and its caption then tells the progress.
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setModal(true);
    BuildControls();
}

FloppyWindow::~FloppyWindow() = default;

// The previous drives are destroyed here. Load lists the drives once, while BeginFormat opens
// through whatever m_drives holds then, so a swap after Load would pair old entries with new
// drives.
void FloppyWindow::SetDrives(std::unique_ptr<FloppyDrives> drives) {
    m_drives = std::move(drives);
}

void FloppyWindow::BuildControls() {
    const char* frameNames[] = {"Frame(0)", "Frame(1)", "Frame(2)"};
    const char* frameCaptions[] = {"&Disk Drive", "&Capacity", "&Format Options"};
    for (int i = 0; i < 3; ++i) {
        m_frames[i] = new QGroupBox(QLatin1String(frameCaptions[i]), this);
        m_frames[i]->setObjectName(QLatin1String(frameNames[i]));
    }
    m_combo1 = new QComboBox(m_frames[0]);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    (new QVBoxLayout(m_frames[0]))->addWidget(m_combo1);
    // The frame's access key goes to the list inside it.
    m_frames[0]->setFocusProxy(m_combo1);

    auto* capacities = new QVBoxLayout(m_frames[1]);
    for (int i = 0; i < 2; ++i) {
        m_capacity[i] = new OptionButton(QString(), m_frames[1]);
        m_capacity[i]->setObjectName(QStringLiteral("Capacity(%1)").arg(i));
        capacities->addWidget(m_capacity[i]);
    }

    auto* options = new QVBoxLayout(m_frames[2]);
    // Adds the box to the options column and returns it, so the three members can be set in the
    // order the boxes appear.
    auto checkBox = [&](const char* name, const char* caption) {
        auto* box = new QCheckBox(QLatin1String(caption), m_frames[2]);
        box->setObjectName(QLatin1String(name));
        options->addWidget(box);
        return box;
    };
    m_quickFormat = checkBox("QuickFormat", "Quick Format OK");
    m_addSystem = checkBox("AddSystem", "Add System");
    m_verify = checkBox("Verify", "Verify");

    auto* figures = new QGridLayout;
    const char* captions[] = {"Track:", "Head:", "% Complete:"};
    m_trackNumber = ValueLabel("TrackNumber", this, 600, Qt::AlignRight | Qt::AlignVCenter);
    m_headNumber = ValueLabel("HeadNumber", this, 600, Qt::AlignRight | Qt::AlignVCenter);
    m_percentComplete = ValueLabel("PercentComplete", this, 600, Qt::AlignRight | Qt::AlignVCenter);
    // Runs parallel to captions: pair i takes grid columns 2i and 2i + 1, so "% Complete:" (i = 2)
    // lands in column 4 with its value in column 5.
    QLabel* values[] = {m_trackNumber, m_headNumber, m_percentComplete};
    for (int i = 0; i < 3; ++i) {
        QLabel* caption = CaptionLabel(QLatin1String(captions[i]), this);
        caption->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        figures->addWidget(caption, 0, 2 * i);
        figures->addWidget(values[i], 0, 2 * i + 1);
    }
    m_message = ValueLabel("Message", this, 3000);

    m_formatButton = CommandButton("FormatButton", QStringLiteral("&Begin Format"), this, 1500);
    m_okButton = CommandButton("OKButton", QStringLiteral("&Main Menu"), this, 1500);
    m_cancelButton = CommandButton("CancelButton", QStringLiteral("&Cancel"), this, 1500);
    // Enabled in BeginFormat for the length of a format, the opposite of the controls
    // SetControlsEnabled locks.
    m_cancelButton->setEnabled(false);

    connect(m_combo1, &QComboBox::currentIndexChanged, this, [this] { DriveChosen(); });
    connect(m_formatButton, &QPushButton::clicked, this, [this] { BeginFormat(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { CancelFormat(); });
    connect(m_okButton, &QPushButton::clicked, this, [this] { close(); });

    auto* frames = new QHBoxLayout;
    for (QGroupBox* frame : m_frames)
        frames->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_formatButton);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(figures);
    layout->addWidget(m_message);
    layout->addLayout(buttons);
    // The window keeps to the size its layout asks for, so it follows when DriveChosen hides or
    // shows the second capacity.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool FloppyWindow::Load() {
    // A failed list or a computer without diskette drives closes this window
    // only: the user's other windows stay as they are.
    const EquipmentList equipment = m_drives->EquipmentWindow();
    // Checked before the entries, so that a failed list is reported with its error and not as a
    // computer without drives.
    if (equipment.error != 0) {
        ShowMessage(m_platform, EquipmentListFailedMessage(equipment.error));
        return false;
    }
    const QStringList entries = FloppyDriveEntries(equipment.drives);
    if (entries.isEmpty()) {
        ShowMessage(m_platform, NoDiskDrivesMessage());
        return false;
    }
    m_combo1->addItems(entries);
    m_combo1->setCurrentIndex(0);
    // Called directly so the capacities are set whether or not the lines above emitted an index
    // change. A repeated call just sets the same texts again.
    DriveChosen();
    adjustSize();
    CentreOnScreen(*this);
    return true;
}

void FloppyWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_platform.SetPointer(Pointer::Normal);
}

// Rebuilds the capacity choice from the text of the chosen entry. The first capacity is checked
// again on each change of drive, and the second button is hidden when the drive offers just one.
// The captions matter beyond display: BeginFormat turns the chosen one back into a capacity code.
void FloppyWindow::DriveChosen() {
    const CapacityChoice choice = CapacitiesOfEntry(m_combo1->currentText());
    m_capacity[0]->setText(choice.first);
    m_capacity[0]->setChecked(true);
    m_capacity[1]->setText(choice.second);
    m_capacity[1]->setVisible(!choice.second.isEmpty());
}

// Disabling a frame also disables the controls inside it. The Cancel button is left out because it
// must work while these are locked.
void FloppyWindow::SetControlsEnabled(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{m_frames[0], m_frames[1], m_frames[2],
                                                            m_formatButton, m_okButton})
        control->setEnabled(enabled);
}

void FloppyWindow::ClearProgress() {
    for (QLabel* label : {m_trackNumber, m_headNumber, m_percentComplete, m_message})
        label->clear();
}

bool FloppyWindow::Report(const FormatOutcome& outcome) {
    if (outcome.Succeeded())
        return true;
    // A failure may have no message; it is then passed over in silence, but the caller still gets
    // false and stops.
    const Message message = FormatErrorMessage(outcome);
    if (!message.isEmpty())
        ShowMessage(m_platform, message);
    return false;
}

// Carries a format through from start to end before it returns, with events handled in between by
// ShowProgress. Both success and failure fall through to the unlocking at the end, so a new early
// return after the controls are locked would leave them locked.
void FloppyWindow::BeginFormat() {
    // Clicks waiting while a format lets the window repaint find it running.
    if (m_run.Running())
        return;
    // The index is -1 when the list has no current entry.
    if (m_combo1->currentIndex() < 0) {
        ShowMessage(m_platform, NoDriveSelectedMessage());
        return;
    }
    SetControlsEnabled(false);
    ClearProgress();
    FormatParameters parameters;
    // Kept in a member because ShowProgress needs it for the caption of a minimised window.
    m_driveNumber = DriveNumberOfEntry(m_combo1->currentText());
    parameters.drive = m_driveNumber;
    const OptionButton* chosen = m_capacity[1]->isChecked() ? m_capacity[1] : m_capacity[0];
    parameters.capacity = CapacityCodeOfCaption(chosen->text());
    parameters.quick = m_quickFormat->isChecked();
    parameters.verify = m_verify->isChecked();
    // Seconds since 1970, cut to 32 bits, so formats begun in different seconds get different
    // serials.
    parameters.serial = static_cast<quint32>(m_platform.Now().toSecsSinceEpoch());
    m_cancelButton->setEnabled(true);
    // Lets the locked controls and emptied figures be drawn before opening the drive holds up this
    // thread.
    m_platform.ProcessEvents();

    const auto progress = [this](const FormatProgress& step) { ShowProgress(step); };
    FormatOutcome opened;
    std::unique_ptr<FloppyDevice> device =
        m_drives->Open(parameters.drive, parameters.capacity, opened);
    // Without a device, the reason is in opened, which Open filled in.
    if (!device) {
        Report(opened);
    } else if (Report(m_run.Format(*device, parameters, progress))) {
        m_message->setText(FormattedText);
        // Add System runs only when its box is checked and the format succeeded, and on the same
        // open device. If it fails, the completion notice below is skipped.
        if (!m_addSystem->isChecked() || Report(m_run.AddSystem(*device, progress))) {
            if (m_addSystem->isChecked())
                m_message->setText(SystemAddedText);
            // A minimised window can't show its message label, so the caption and a message box
            // tell of the end.
            if (isMinimized()) {
                setWindowTitle(MinimisedDoneCaption);
                ShowMessage(m_platform, FormatCompleteMessage());
            }
        }
    }
    m_cancelButton->setEnabled(false);
    SetControlsEnabled(true);
    // Must follow the unlocking, since a disabled button can't take the focus; it lost it when the
    // controls were locked.
    m_formatButton->setFocus();
}

// Called by the running routine for each report. Track figures go to their labels even when
// minimised, while a status text goes either to the caption or to the message label, not to both.
void FloppyWindow::ShowProgress(const FormatProgress& progress) {
    if (progress.IsTrack()) {
        m_trackNumber->setText(QString::number(progress.track.track));
        m_headNumber->setText(QString::number(progress.track.head));
        m_percentComplete->setText(QString::number(progress.track.percent));
        if (isMinimized())
            setWindowTitle(MinimisedTrackCaption(m_driveNumber, progress.track.track));
    } else {
        const QString text = FormatStatusText(progress.status);
        if (isMinimized())
            setWindowTitle(text);
        else
            m_message->setText(text);
    }
    // This is where repainting happens and where a cancel or close request gets in during a
    // format. Handlers run from here are nested inside BeginFormat.
    m_platform.ProcessEvents();
}

void FloppyWindow::CancelFormat() {
    // Read before the request is made, so the choice below rests on the state the user acted in.
    const bool running = m_run.Running();
    Report(m_run.Cancel());
    // A running format stops at its next track and puts the window back
    // itself; the controls stay locked until it has.
    if (!running) {
        m_message->clear();
        SetControlsEnabled(true);
    }
}

void FloppyWindow::keyPressEvent(QKeyEvent* event) {
    // QDialog would take a plain Esc as a rejection and close the window, even in mid-format.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelFormat();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FloppyWindow::closeEvent(QCloseEvent* event) {
    // The window stays until a running format has stopped.
    if (m_run.Running()) {
        // The outcome is dropped, so no message appears. The window doesn't close by itself once
        // the format has stopped; the user has to close it again.
        m_run.Cancel();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void FloppyWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Restoring the window replaces the track, status or completion caption set while it was
    // minimised. Minimising it leaves the caption alone until the next report.
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        setWindowTitle(FormatWindowCaption);
}
