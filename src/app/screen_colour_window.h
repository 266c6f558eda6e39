// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

class Button3D;
class Platform;
class QLabel;
struct ProgramState;

// Where the main window's colour comes from at every start: the default
// cyan, a random colour, or one colour the user picks. The choice is stored
// in settings record 2 and applied to the main window at once.
class ScreenColourWindow : public QDialog {
    Q_OBJECT

public:
    ScreenColourWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~ScreenColourWindow() override;

    // Gives the main window a colour (0x00BBGGRR).
    using Colourer = std::function<void(quint32 windowsColour)>;
    void SetMainWindowColourer(Colourer colourer);

    bool Load();

private:
    void UseDefault();
    void UseRandom();
    void PickColour();
    // Stores the setting; false (after saying why) when the settings file
    // could not be written.
    bool Store(qint32 screenColour);

    ProgramState& m_state;
    Platform& m_platform;
    Colourer m_colourer;
    QLabel* m_statusBox = nullptr;
};
