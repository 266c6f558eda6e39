// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "utilities/calculator_figures.h"

class Button3D;
class CalculatorPanel;
class Platform;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
struct ProgramState;

class CalculatorWindow;

// The paper tape beside the calculator: one line per figure and result, the
// newest selected. Closing it empties it. It never keeps the keyboard: when
// it becomes the active window (the window manager activates it as it
// appears, or the user clicks it) the calculator takes the keyboard back.
class CalculatorTapeWindow : public QDialog {
    Q_OBJECT

public:
    explicit CalculatorTapeWindow(CalculatorWindow& calculator);

    void ShowLines(const QStringList& lines);
    QStringList Lines() const;
    // Beside the calculator, at its top.
    void PlaceBesideCalculator();

protected:
    void changeEvent(QEvent* event) override;

private:
    CalculatorWindow& m_calculator;
    QListWidget* m_list1 = nullptr;
};

// The desk calculator, opened beside the main window: standard, dollar and
// hexadecimal modes, one memory, the keyboard, and the paper tape.
class CalculatorWindow : public QDialog {
    Q_OBJECT

public:
    CalculatorWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~CalculatorWindow() override;

    bool Load();

    // A key of one of the button arrays, as its button or key does it.
    void Press(const CalculatorKey& key);
    void ChooseMode(CalculatorMode mode);

    const CalculatorFigures& Figures() const { return m_figures; }
    // The entry the calculator was left with by "E&xit".
    QString ResultText() const { return m_result; }
    // Whether the window has been closed; a closed calculator is not shown
    // again.
    bool Finished() const { return m_finished; }
    bool TapeShown() const { return m_tapeShown; }
    CalculatorTapeWindow& Tape() const { return *m_tape; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CalculatorPanel;
    friend class CalculatorTapeWindow;
    void BuildControls();
    void ApplyModeLayout();
    void ShowEntry();
    void ShowTape();
    void HideTape();
    void TapeClosed();
    void TakeKeyboard();
    void KeyTyped(int key, const QString& text, bool alt);

    Platform& m_platform;
    CalculatorFigures m_figures;
    QString m_result;
    bool m_finished = false;
    bool m_tapeShown = false;
    bool m_firstActivation = true;
    CalculatorPanel* m_picture1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLabel* m_label1 = nullptr;
    Button3D* m_numbers[CalculatorNumbers::Count] = {};
    Button3D* m_operations[CalculatorOperationCount] = {};
    Button3D* m_mainControl[CalculatorControlCount] = {};
    QAction* m_modes[3] = {};
    CalculatorTapeWindow* m_tape = nullptr;
};
