// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The desk calculator: a state machine driven by its keys, in three modes,
// with one memory and a paper tape. It knows nothing of windows; the window
// passes each button or key on and shows Entry(), the memory indicator and
// the tape lines.

enum class CalculatorMode { Standard = 0, Dollar = 1, Hex = 2 };

// The three key arrays of the calculator window, and their elements.
enum class CalculatorArray { Numbers, Operations, MainControl };

namespace CalculatorNumbers {
// 0..9 are the digits, 10..15 "A".."F" (hexadecimal only).
inline constexpr int FirstLetter = 10;
inline constexpr int Sign = 16;
inline constexpr int Point = 17;
inline constexpr int Count = 18;
} // namespace CalculatorNumbers

enum class CalculatorOperation {
    Divide = 0,
    Multiply = 1,
    Subtract = 2,
    Add = 3,
    SquareRoot = 4,
    Percent = 5,
    Reciprocal = 6,
    Equals = 7,
};
inline constexpr int CalculatorOperationCount = 8;

enum class CalculatorControl {
    Back = 0,
    ClearEntry = 1,
    Clear = 2,
    MemoryClear = 3,
    MemoryRecall = 4,
    MemoryStore = 5,
    MemoryAdd = 6,
    Exit = 7,
    ShowTape = 8,
    ClearTape = 9,
};
inline constexpr int CalculatorControlCount = 10;

struct CalculatorKey {
    CalculatorArray array = CalculatorArray::Numbers;
    int index = 0;
    friend bool operator==(const CalculatorKey&, const CalculatorKey&) = default;
};

// The key a keystroke stands for: key is the Qt::Key code, text what it
// types, alt whether Alt is held. Nothing for keys the calculator ignores.
std::optional<CalculatorKey> CalculatorKeyFor(int key, const QString& text, bool alt,
                                              CalculatorMode mode);

inline const QString CalculatorOverflow = QStringLiteral("OVERFLOW");

// A result as the display shows it: standard mode the decimal text (with the
// sign place blank kept only when afterEquals), dollar mode two decimals,
// hexadecimal mode the digits of 0 to 0xFFFFFFF, "OVERFLOW" beyond.
QString CalculatorText(double result, CalculatorMode mode, bool afterEquals = false);
// What a display text is worth in a mode; a text that holds no number is 0.
double CalculatorValue(const QString& text, CalculatorMode mode);

class CalculatorFigures {
public:
    void Press(const CalculatorKey& key);
    void PressNumber(int index);
    void PressOperation(CalculatorOperation operation);
    // Exit and the tape window's buttons only change the state here; the
    // window closes, shows or hides what they name.
    void PressControl(CalculatorControl control);
    void SetMode(CalculatorMode mode);

    QString Entry() const { return m_entry; }
    QString Operand() const { return m_operand; }
    QString Memory() const { return m_memory; }
    // "M" while the memory holds a value.
    QString MemoryIndicator() const;
    CalculatorMode Mode() const { return m_mode; }
    // "Show &Tape" or "Hide &Tape".
    QString TapeCaption() const;
    bool TapeWanted() const { return m_tapeWanted; }
    QStringList TapeLines() const { return m_tape; }
    // The tape window was closed, which empties it.
    void TapeClosed() { m_tape.clear(); }

private:
    // The pending operation applied to operand and entry; nothing when
    // either is "OVERFLOW".
    std::optional<double> Compute(CalculatorOperation operation) const;
    void ApplyUnary(CalculatorOperation operation);
    void ApplyBinary(CalculatorOperation operation);
    void Equals();
    void AppendDigit(QChar digit);
    void RemoveLastCharacter();
    void AddTapeLine(const QString& line);
    QString EmptyEntry() const;
    QString Text(double value, bool afterEquals = false) const {
        return CalculatorText(value, m_mode, afterEquals);
    }
    double Value(const QString& text) const { return CalculatorValue(text, m_mode); }

    QString m_entry;
    QString m_operand;
    QString m_memory;
    std::optional<CalculatorOperation> m_pending;
    QString m_lastSymbol;
    // The next digit starts a new entry.
    bool m_newEntry = false;
    // The entry holds a value given since the last operation (typed,
    // recalled or cleared), which the pending operation takes as its second
    // operand; without one a further operation only replaces the pending one.
    bool m_valueGiven = false;
    CalculatorMode m_mode = CalculatorMode::Standard;
    bool m_tapeWanted = false;
    QStringList m_tape;
};
