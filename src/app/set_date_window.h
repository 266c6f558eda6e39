// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "app/set_date_figures.h"

class Button3D;
class MaskedEntryField;
class Platform;
class QLabel;
struct ProgramState;

// Shows the computer's date or time (the part its Load is given) and sets a
// new one through the system's time service.
class SetDateWindow : public QDialog {
    Q_OBJECT

public:
    SetDateWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~SetDateWindow() override;

    bool Load(ClockPart part = ClockPart::Date);
    ClockPart Variant() const { return m_part; }
    // Whether the last value entered was refused (a value out of range, or
    // one the time service would not set); the next attempt starts afresh.
    bool EntryRefused() const { return m_entryRefused; }

private:
    void StoreDate();
    void StoreTime();
    void Rejected();
    void ShowCurrent();

    ProgramState& m_state;
    Platform& m_platform;
    ClockPart m_part = ClockPart::Date;
    bool m_entryRefused = false;
    QLabel* m_currentDate = nullptr;
    QLabel* m_promptLabel = nullptr;
    MaskedEntryField* m_newValue = nullptr;
    Button3D* m_storeIt = nullptr;
    Button3D* m_storeTime = nullptr;
    Button3D* m_canIt = nullptr;
};
