#pragma once

#include <QDialog>

#include "app/set_date_figures.h"

class Button3D;
class MaskedEntryField;
class Platform;
class QLabel;
struct ProgramState;

// Shows the computer's date or time (DisplayMode "Time" asks for the time)
// and sets a new one through the system's time service.
class SetDateForm : public QDialog {
    Q_OBJECT

public:
    SetDateForm(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~SetDateForm() override;

    bool Load();
    ClockPart Variant() const { return m_part; }

private:
    void StoreDate();
    void StoreTime();
    void Rejected();
    void ShowCurrent();

    ProgramState& m_state;
    Platform& m_platform;
    ClockPart m_part = ClockPart::Date;
    QLabel* m_currentDate = nullptr;
    QLabel* m_promptLabel = nullptr;
    MaskedEntryField* m_newValue = nullptr;
    Button3D* m_storeIt = nullptr;
    Button3D* m_storeTime = nullptr;
    Button3D* m_canIt = nullptr;
};
