// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The personal banker: six time-value-of-money calculations over a handful
// of working values that the user types into four fields whose meaning
// changes with the calculation. Everything here is worked out without the
// window; the window only shows it.

enum class Calculation {
    FutureValue,
    PresentValue,
    EffectiveInterest,
    TimeForGoal,
    LoanPayment,
    Annuity
};

// The working values a field can stand for.
enum class CalculatorValue {
    PresentAmount,
    FutureAmount,
    RatePercent,
    Years,
    PeriodsPerYear,
    Months
};

struct CalculatorValues {
    double PresentAmount = 0; // present value, or the monthly annuity
    double FutureAmount = 0;  // future value, or the loan amount
    double RatePercent = 0;   // per year, 8 for 8 %
    float Years = 0;
    float PeriodsPerYear = 0;
    float Months = 0;
};

double ValueOf(const CalculatorValues& values, CalculatorValue which);

// What the window shows for a calculation: its caption, the label and the
// value of each field (three fields for the loan and the annuity, whose
// fourth field is hidden), the answer's label, and the text the fourth
// field starts with.
struct CalculationLayout {
    QString caption;
    int fieldCount = 4;
    QString labels[4];
    CalculatorValue fields[4] = {};
    QString answerLabel;
    QString fourthPreset;
};
CalculationLayout LayoutOf(Calculation calculation);

// Shown in the caption for a second when an entry was above its limit.
inline const QString CalculatorInputErrorCaption =
    QStringLiteral("Value Input Error -- Please Try Again");

struct CalculatorEntry {
    QString text;         // what the field shows now
    bool warning = false; // the entry was above the limit of an amount or the rate
};
// The user left field (0 to 3) holding text: a number above 0 becomes the
// value, within its limits; otherwise the value stays as it was. A field
// left empty before its value was ever given stays empty, so no answer is
// made up from a value nobody typed.
CalculatorEntry EnterCalculatorField(CalculatorValues& values, CalculatorValue which, int field,
                                     const QString& text);

struct CalculatorAnswer {
    QString answer;
    QString answerLabel; // the time calculation names its unit
};
inline const QString InsufficientData = QStringLiteral("Insufficient Data");
CalculatorAnswer Calculate(Calculation calculation, const CalculatorValues& values);
// The answer to what the fields show (shown[i] is the text of field i): a
// value whose field shows nothing is missing, although it is still known
// from an earlier calculation, so no answer is made from a number the user
// no longer sees. Leaving such a field empty shows the value again.
CalculatorAnswer CalculateShown(Calculation calculation, const CalculatorValues& values,
                                const QString (&shown)[4]);
