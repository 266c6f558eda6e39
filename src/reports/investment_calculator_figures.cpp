// SPDX-License-Identifier: GPL-3.0-or-later
#include "investment_calculator_figures.h"

#include <cmath>

#include "records/entry_parsing.h"
#include "records/format_picture.h"

namespace {

const QString Rate = QStringLiteral("Interest Rate Per Year (8%):");
const QString YearsInvested = QStringLiteral("Number of Years Invested:");
const QString Periods = QStringLiteral("Compounding Periods / Year:");

// Gives the text put back into an entry field. Rates are held as percentages, so they are divided
// by 100 for the % pictures.
QString ShownValue(CalculatorValue which, int field, double value) {
    switch (which) {
    case CalculatorValue::PresentAmount:
        return FormatPicture(value, QStringLiteral("$#,###,##0.00 "));
    case CalculatorValue::FutureAmount:
        return FormatPicture(value, QStringLiteral("$###,###,##0.00 "));
    case CalculatorValue::RatePercent:
        // Rates above 10 show one decimal and smaller ones two. The field index matters only here,
        // where it chooses the width of the picture.
        if (value > 10)
            return FormatPicture(value / 100, field == 1 ? QStringLiteral("#0.0 % ")
                                                         : QStringLiteral("##0.0 % "));
        return FormatPicture(value / 100, QStringLiteral("#0.00 % "));
    case CalculatorValue::Years:
    case CalculatorValue::PeriodsPerYear:
    case CalculatorValue::Months:
        return FormatPicture(value, QStringLiteral("### "));
    }
    return {};
}

// The counterpart of ValueOf(). Years, periods and months are narrowed to float, so reading one
// back may differ slightly from the double passed in.
void Store(CalculatorValues& values, CalculatorValue which, double value) {
    switch (which) {
    case CalculatorValue::PresentAmount:
        values.PresentAmount = value;
        break;
    case CalculatorValue::FutureAmount:
        values.FutureAmount = value;
        break;
    case CalculatorValue::RatePercent:
        values.RatePercent = value;
        break;
    case CalculatorValue::Years:
        values.Years = static_cast<float>(value);
        break;
    case CalculatorValue::PeriodsPerYear:
        values.PeriodsPerYear = static_cast<float>(value);
        break;
    case CalculatorValue::Months:
        values.Months = static_cast<float>(value);
        break;
    }
}

// The value within its limits, and whether it was above the limit of an
// amount or the rate (which the user is told about).
std::pair<double, bool> WithinLimits(CalculatorValue which, double value) {
    // Amounts and the rate are cut to their upper limit with a warning, the counts silently. The
    // lower limits never warn: a rate of 60 gives 50 and true, a rate of 0.001 gives 0.01 and
    // false.
    switch (which) {
    case CalculatorValue::PresentAmount:
        if (value > 1'000'000)
            return {1'000'000, true};
        return {std::max(value, 0.01), false};
    case CalculatorValue::FutureAmount:
        if (value > 25'000'000)
            return {25'000'000, true};
        return {std::max(value, 1.0), false};
    case CalculatorValue::RatePercent:
        if (value > 50)
            return {50, true};
        return {std::max(value, 0.01), false};
    case CalculatorValue::Years:
        if (value > 75)
            return {75, false};
        // Only zero or less becomes 1, so part of a year, such as 0.5, is kept. Periods per year
        // differ: there anything under 1 is raised to 1.
        return {value <= 0 ? 1 : value, false};
    case CalculatorValue::PeriodsPerYear:
        // The limit is 366 but what is above it becomes 365, as it always has.
        if (value > 366)
            return {365, false};
        return {std::max(value, 1.0), false};
    case CalculatorValue::Months:
        if (value > 750)
            return {750, false};
        return {value <= 0 ? 1 : value, false};
    }
    return {value, false};
}

} // namespace

double ValueOf(const CalculatorValues& values, CalculatorValue which) {
    switch (which) {
    case CalculatorValue::PresentAmount:
        return values.PresentAmount;
    case CalculatorValue::FutureAmount:
        return values.FutureAmount;
    case CalculatorValue::RatePercent:
        return values.RatePercent;
    case CalculatorValue::Years:
        return values.Years;
    case CalculatorValue::PeriodsPerYear:
        return values.PeriodsPerYear;
    case CalculatorValue::Months:
        return values.Months;
    }
    return 0;
}

// Ties each field on screen to the value it edits. The order of the labels and of the values must
// agree, because CalculateShown() and Calculate() walk the values by field index.
CalculationLayout LayoutOf(Calculation calculation) {
    using V = CalculatorValue;
    const QString twelve = QStringLiteral("12 ");
    switch (calculation) {
    case Calculation::FutureValue:
        return {QStringLiteral("*  Future Value"),
                4,
                {QStringLiteral("Present Value of Investment:"), Rate, YearsInvested, Periods},
                {V::PresentAmount, V::RatePercent, V::Years, V::PeriodsPerYear},
                QStringLiteral("Future Value of Investment:"),
                twelve};
    case Calculation::PresentValue:
        return {QStringLiteral("*  Present Value"),
                4,
                {QStringLiteral("Future Value of Investment:"), Rate, YearsInvested, Periods},
                {V::FutureAmount, V::RatePercent, V::Years, V::PeriodsPerYear},
                QStringLiteral("Initial Investment Required:"),
                twelve};
    case Calculation::EffectiveInterest:
        return {QStringLiteral("*  Effective Interest Rate"),
                4,
                {QStringLiteral("Present Value of Investment:"),
                 QStringLiteral("Future Value of Investment:"), YearsInvested, Periods},
                {V::PresentAmount, V::FutureAmount, V::Years, V::PeriodsPerYear},
                QStringLiteral("Required Interest Rate Return:"),
                QStringLiteral("12")};
    case Calculation::TimeForGoal:
        return {QStringLiteral("*  Time to Reach Goal"),
                4,
                {QStringLiteral("Present Investment Value:"),
                 QStringLiteral("Future Investment Value:"), Rate, Periods},
                {V::PresentAmount, V::FutureAmount, V::RatePercent, V::PeriodsPerYear},
                QStringLiteral("Time to reach Goal (Years):"),
                twelve};
    // With three fields, the fourth label is empty and the fourth value only fills the array;
    // loops stop at the field count. The loan amount is kept in FutureAmount, which is where
    // Calculate() reads it.
    case Calculation::LoanPayment:
        return {QStringLiteral("*  Payment for Loan"),
                3,
                {QStringLiteral("Desired Loan Amount:"), Rate,
                 QStringLiteral("Number of Months to Repay:"), QString()},
                {V::FutureAmount, V::RatePercent, V::Months, V::Months},
                QStringLiteral("Monthly Payment Required:"),
                QString()};
    // The monthly annuity is kept in PresentAmount, so it shares its storage and its limit of
    // 1,000,000 with the present value of the other calculations.
    case Calculation::Annuity:
        return {QStringLiteral("* Annuity Calculation"),
                3,
                {QStringLiteral("Desired Monthly Annuity:"), Rate,
                 QStringLiteral("Number of Months For Annuity:"), QString()},
                {V::PresentAmount, V::RatePercent, V::Months, V::Months},
                QStringLiteral("Initial Investment Required:"),
                QString()};
    }
    return {};
}

// Takes what was typed, limits it, stores it and returns the text to show. Input that is not above
// zero falls back to the stored value; if that is not positive either, an empty entry is returned
// and nothing is stored.
CalculatorEntry EnterCalculatorField(CalculatorValues& values, CalculatorValue which, int field,
                                     const QString& text) {
    const double typed = NumericValue(text);
    double value = ValueOf(values, which);
    if (typed > 0)
        value = typed;
    else if (value <= 0)
        return {};
    const auto [limited, warning] = WithinLimits(which, value);
    Store(values, which, limited);
    // The text is made from the stored value, so the user sees what will be calculated: 60 typed
    // as a rate comes back as 50 with the warning set.
    return {ShownValue(which, field, ValueOf(values, which)), warning};
}

// A field left blank on screen may still have an older value in storage. Such fields are set to 0
// in a copy, so Calculate() reports insufficient data instead of using a number the user cannot
// see; the caller's values stay as they are.
CalculatorAnswer CalculateShown(Calculation calculation, const CalculatorValues& values,
                                const QString (&shown)[4]) {
    const CalculationLayout layout = LayoutOf(calculation);
    CalculatorValues visible = values;
    for (int i = 0; i < layout.fieldCount; ++i) {
        if (shown[i].trimmed().isEmpty())
            Store(visible, layout.fields[i], 0);
    }
    return Calculate(calculation, visible);
}

CalculatorAnswer Calculate(Calculation calculation, const CalculatorValues& values) {
    const CalculationLayout layout = LayoutOf(calculation);
    CalculatorAnswer result{QString(), layout.answerLabel};
    for (int i = 0; i < layout.fieldCount; ++i) {
        // Written as a negated comparison so that NaN is refused along with zero and negatives.
        // The formulas below divide by these values and take logarithms of them, so they depend on
        // this check.
        if (!(ValueOf(values, layout.fields[i]) > 0)) {
            result.answer = InsufficientData;
            return result;
        }
    }
    const double m = values.PeriodsPerYear;
    const double r = values.RatePercent / 100;
    // The rate per month as a fraction, for the two monthly calculations: 6 percent gives 0.005.
    const double i = values.RatePercent / 1200;
    const double present = values.PresentAmount;
    const double future = values.FutureAmount;
    QString& answer = result.answer;

    switch (calculation) {
    case Calculation::FutureValue: {
        // Compound growth: 1000 at 8 percent for 10 years with 12 periods is 1000 x (1 + 0.08 /
        // 12) ^ 120, about 2,219.64. Larger results lose their cents, then go over to thousands,
        // so 2,500,000,000 reads $2,500,000 K.
        const double f = present * std::pow(1 + r / m, values.Years * m);
        if (f > 999'999'999'999.0)
            answer = QStringLiteral("Dream On....  ");
        else if (f > 999'999'999)
            answer = FormatPicture(f / 1000, QStringLiteral("$###,###,##0 K "));
        else if (f > 999'999)
            answer = FormatPicture(f, QStringLiteral("$###,###,##0 "));
        else
            answer = FormatPicture(f, QStringLiteral("$###,##0.00 "));
        break;
    }
    case Calculation::PresentValue: {
        // The growth formula turned round. The smaller the result, the more decimals its picture
        // has, so that a tiny amount does not show as zero.
        const double p = future / std::pow(1 + r / m, values.Years * m);
        if (p > 999'999)
            answer = FormatPicture(p, QStringLiteral("$###,###,##0 "));
        else if (p > 1)
            answer = FormatPicture(p, QStringLiteral("$###,##0.00 "));
        else if (p > 0.01)
            answer = FormatPicture(p, QStringLiteral("$#0.0000 "));
        else if (p > 0.00001)
            answer = FormatPicture(p, QStringLiteral("$0.00000000 "));
        else
            answer = FormatPicture(p, QStringLiteral("$0.000000000000 "));
        break;
    }
    case Calculation::EffectiveInterest: {
        if (present == future) {
            answer = QStringLiteral("Present = Future ");
            break;
        }
        // The growth per period, less 1, times the periods in a year: 100 growing to 200 in 10
        // years with one period gives about 7.18 percent. A future value below the present one
        // gives a negative rate, shown in brackets.
        const double rate = (std::pow(future / present, 1 / (values.Years * m)) - 1) * 100 * m;
        if (std::abs(rate) > 99)
            answer = FormatPicture(rate / 100, QStringLiteral("#,###,##0 %;( #,###,##0 %)"));
        else if (std::abs(rate) > 1)
            answer = FormatPicture(rate / 100, QStringLiteral("##0.00 %;( ##0.00 %)"));
        else
            answer = FormatPicture(rate / 100, QStringLiteral("0.000000 %;( 0.000000 %)"));
        break;
    }
    case Calculation::TimeForGoal: {
        if (present == future) {
            answer = QStringLiteral("Present = Future ");
            break;
        }
        // The number of periods needed, divided by the periods in a year. Doubling at 8 percent
        // with one period takes about 9.01 years; as that lies between 1.5 and 15, it is shown as
        // 108 months.
        const double years = std::log(future / present) / std::log(1 + r / m) / m;
        // The unit follows the length of time, and the label is replaced along with it so that the
        // two agree. The absolute value is used because a goal below the present amount gives a
        // negative time.
        if (std::abs(years) > 15) {
            result.answerLabel = QStringLiteral("Time to reach Goal (Years):");
            answer = FormatPicture(years, QStringLiteral("###,###,##0 ;( ###,###,##0 ) "));
        } else if (std::abs(years) > 1.5) {
            result.answerLabel = QStringLiteral("Time to reach Goal (Months):");
            answer = FormatPicture(years * 12, QStringLiteral("#,##0 ;( #,##0 ) "));
        } else {
            result.answerLabel = QStringLiteral("Time to reach Goal (Days):");
            answer = FormatPicture(years * 365, QStringLiteral("#,##0 ;( #,##0 ) "));
        }
        break;
    }
    case Calculation::LoanPayment: {
        // The loan divided by the present worth of paying 1 each month: 100,000 at 6 percent over
        // 360 months gives about 599.55.
        const double payment = future / ((1 - std::pow(1 + i, -values.Months)) / i);
        if (payment > 999'999)
            answer = FormatPicture(payment, QStringLiteral("$###,###,##0 "));
        else if (payment > 1)
            answer = FormatPicture(payment, QStringLiteral("$###,##0.00 "));
        else
            answer = FormatPicture(payment, QStringLiteral("$#0.0000 "));
        break;
    }
    case Calculation::Annuity: {
        // The reverse of the loan: the capital that pays the given amount each month until it is
        // used up. 1,000 a month for 12 months at 6 percent needs about 11,618.93.
        const double capital = present * (1 - std::pow(1 + i, -values.Months)) / i;
        if (capital > 999'999)
            answer = FormatPicture(capital, QStringLiteral("$###,###,##0 "));
        else
            answer = FormatPicture(capital, QStringLiteral("$###,##0.00 "));
        break;
    }
    }
    return result;
}
