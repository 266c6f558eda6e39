// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

#include "reports/record_selection_figures.h"

class Button3D;
#include "displays/investment_grid_window.h"
class MaskedEntryField;
class Platform;
class QCheckBox;
class QLabel;
struct ProgramState;

// The record selection window: all records, the records from a number on,
// or a search on name, type, symbol, sell year and buy year. One
// implementation serves the index display (RecSelectForm), the graphs
// (GRRecSelectForm) and the printouts (PTRecSelectForm); they differ in
// their texts, their begin-at checks and in what they open.
//
// Each window keeps its own copy of the selection, and the request it was
// loaded for, so what another window chooses meanwhile never changes what
// this one runs.
class RecordSelectionWindow : public QDialog {
    Q_OBJECT

public:
    RecordSelectionWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~RecordSelectionWindow() override;

    bool Load(const SelectionRequest& request = {});
    const SelectionRequest& Request() const { return m_request; }

    // Opens the working window for a choice made: the graph or the print
    // window. ProgramState holds the selection too when it is called. The index display opens
    // DIForm itself unless an opener is set.
    using SelectionOpener = std::function<void(const RecordSelection& selection)>;
    void SetSelectionOpener(SelectionOpener opener);
    // Called by Cancel after the window closed (the graph variant closes its
    // graph and brings the main window forward; the print variant unloads
    // its print window).
    void SetCancelHandler(std::function<void()> handler);

    SelectionWindow Variant() const { return m_variant; }
    const RecordSelection& Selection() const { return m_selection; }
    // The index display this window opened last, while it is open.
    InvestmentGridWindow* OpenDisplay() const { return m_display; }

protected:
    RecordSelectionWindow(SelectionWindow variant, ProgramState& state, Platform& platform,
                          QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void ChooseDefaultButton();
    void PressDefault();
    void CheckBeginAtEntry();
    void BeginAt();
    void AllRecords();
    void Search();
    void Run(SelectionKind choice);
    void OpenDisplay(const RecordSelection& selection);
    bool AskToGoOn(const Message& question);

    SelectionWindow m_variant;
    ProgramState& m_state;
    Platform& m_platform;
    SelectionWindowTexts m_texts;
    SelectionRequest m_request;
    RecordSelection m_selection;
    SelectionOpener m_opener;
    std::function<void()> m_cancelled;
    QPointer<InvestmentGridWindow> m_display;

    MaskedEntryField* m_textInput = nullptr;
    MaskedEntryField* m_begRecNo = nullptr;
    QCheckBox* m_iName = nullptr;
    QCheckBox* m_iRtype = nullptr;
    QCheckBox* m_iSymb = nullptr;
    QCheckBox* m_iSyear = nullptr;
    QCheckBox* m_iBYear = nullptr;
    Button3D* m_beginAt = nullptr;
    Button3D* m_all = nullptr;
    Button3D* m_search = nullptr;
    Button3D* m_cancel = nullptr;
    Button3D* m_default = nullptr;
};

// The graph variant.
class GRRecSelectForm : public RecordSelectionWindow {
    Q_OBJECT
public:
    GRRecSelectForm(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
};

// The print variant.
class PTRecSelectForm : public RecordSelectionWindow {
    Q_OBJECT
public:
    PTRecSelectForm(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
};
