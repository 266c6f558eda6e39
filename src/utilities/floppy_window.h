// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <memory>

#include "utilities/floppy_format.h"

class Button3D;
class OptionButton;
class Platform;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
struct ProgramState;

// The floppy format window: formats a diskette in one of the drives the
// equipment list reports, optionally quick and verified, and shows each
// track and step as it goes. Cancel (or Esc) stops a running format after
// the track it is on.
class FloppyWindow : public QDialog {
    Q_OBJECT

public:
    FloppyWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~FloppyWindow() override;

    // The drives to offer instead of the computer's own; before Load.
    void SetDrives(std::unique_ptr<FloppyDrives> drives);
    // False when there is no drive to format (after saying so).
    bool Load();

    void BeginFormat();
    void CancelFormat();
    bool Formatting() const { return m_run.Running(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void DriveChosen();
    void ShowProgress(const FormatProgress& progress);
    void SetControlsEnabled(bool enabled);
    void ClearProgress();
    // Shows the message of a failed routine; false when it failed.
    bool Report(const FormatOutcome& outcome);

    Platform& m_platform;
    std::unique_ptr<FloppyDrives> m_drives;
    FormatRun m_run;
    int m_driveNumber = 0;
    QGroupBox* m_frames[3] = {};
    QComboBox* m_combo1 = nullptr;
    OptionButton* m_capacity[2] = {};
    QCheckBox* m_quickFormat = nullptr;
    QCheckBox* m_addSystem = nullptr;
    QCheckBox* m_verify = nullptr;
    QLabel* m_trackNumber = nullptr;
    QLabel* m_headNumber = nullptr;
    QLabel* m_percentComplete = nullptr;
    QLabel* m_message = nullptr;
    Button3D* m_formatButton = nullptr;
    Button3D* m_okButton = nullptr;
    Button3D* m_cancelButton = nullptr;
};
