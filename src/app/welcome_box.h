// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "app/settings_file.h"

class Button3D;
class Platform;
class QLabel;
struct ProgramState;

// The splash window of the start and, loaded again as WelcomeRole::About,
// the about box. Either way its load refreshes the last-active time of the
// settings file and shows the previous one.
enum class WelcomeRole { Splash, About };

class WelcomeBox : public QDialog {
    Q_OBJECT

public:
    WelcomeBox(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~WelcomeBox() override;

    // Centres the box, sets the version, creates or refreshes the settings
    // file and shows the previous start on the status line. As the about box
    // it then shows its farewell line and the return button. Always true:
    // a settings file that cannot be written is reported, and the box opens.
    bool Load(WelcomeRole role = WelcomeRole::Splash);

    // What the settings file held at load (the start-up reads the colour).
    const StartupSettings& SettingsAtLoad() const { return m_settings; }
    // The splash's second half, once it is on the screen: the settings get
    // this start's time (or are created), and a failure is said.
    void FinishStart();

private:
    void BuildControls();

    ProgramState& m_state;
    Platform& m_platform;
    void TakeSettings();

    StartupSettings m_settings;

    QLabel* m_version = nullptr;
    QLabel* m_regTo = nullptr;
    Button3D* m_canit = nullptr;
};
