// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class Button3D;
class CaptionPanel;
class Platform;
class PictureControl;
struct ProgramState;

// The farewell window of "&Quit": tells how long Tallyport was active, then
// ends the program (ExitPGM) or returns to it (RESTART).
class ExitForm : public QDialog {
    Q_OBJECT

public:
    ExitForm(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~ExitForm() override;

    bool Load();

    // Whether the user chose to end the program; the opener then ends it.
    bool EndsProgram() const { return m_endsProgram; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void ShowActiveTime();
    void ExitProgram();
    void Restart();

    ProgramState& m_state;
    Platform& m_platform;
    bool m_timeShown = false;
    bool m_endsProgram = false;

    PictureControl* m_picture1 = nullptr;
    PictureControl* m_picture2 = nullptr;
    CaptionPanel* m_activeTime = nullptr;
    Button3D* m_exitPgm = nullptr;
    Button3D* m_restart = nullptr;
};
