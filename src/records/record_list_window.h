// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

#include "app/window_outcome.h"
#include "records/record_list_figures.h"

class Button3D;
class MaskedEntryField;
class Platform;
class QLabel;
class TagList;
struct ProgramState;

// The record selection list: every record of the active data file on one
// line, for the user to pick the record to display, edit or print in detail
// (its purpose). It stays open while the chosen record's window works, and
// closes with it when that window goes back to the main menu.
class RecordListWindow : public QDialog {
    Q_OBJECT

public:
    RecordListWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~RecordListWindow() override;

    // Fills the list from the active data file, for the purpose given. False
    // when the file holds no record: the window must not be shown.
    bool Load(RecordListPurpose purpose);
    RecordListPurpose Purpose() const { return m_purpose; }

    // Opens the window for the chosen record: the display window, the edit
    // window or (PrintDetail) the detail report, modally, and returns how it
    // was left. CurrentRecord is the record when it is called, and for
    // PrintDetail WindowChoice too.
    using RecordOpener = std::function<WindowOutcome(int record)>;
    void SetRecordOpener(RecordOpener opener);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void FillList();
    void ShowPurpose();
    void Leave();

    void OkChosen();
    void LineActivated(int row);
    void OpenRecord(int record);
    void ShowListAgain(WindowOutcome outcome);

    ProgramState& m_state;
    Platform& m_platform;
    RecordListPurpose m_purpose = RecordListPurpose::View;
    RecordOpener m_opener;
    bool m_leaving = false;

    MaskedEntryField* m_recInput = nullptr;
    TagList* m_nameList = nullptr;
    Button3D* m_okBtn = nullptr;
    Button3D* m_first = nullptr;
    Button3D* m_last = nullptr;
    Button3D* m_cancelBtn = nullptr;
};
