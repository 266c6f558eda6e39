// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "reports/investment_calculator_figures.h"

using namespace Qt::StringLiterals;

// Checks the investment calculator's arithmetic and wording without opening a window. Rows of test
// data go through Calculate, EnterCalculatorField and CalculateShown, and the texts that come back
// are compared exactly, trailing spaces included. Zero stands for a value that is not known, both
// among the inputs of a calculation and in an entry field. The metatype declarations let the
// calculator's own types travel as test data columns; they stand outside the unnamed namespace
// because the macro has to be used at global scope.
Q_DECLARE_METATYPE(Calculation)
Q_DECLARE_METATYPE(CalculatorValue)
Q_DECLARE_METATYPE(CalculatorValues)

namespace {

// A zero leaves that value unknown, so a row can put zeros where the calculation solves for the
// value or has no use for it.
CalculatorValues Values(double present, double future, double rate, float years, float periods,
                        float months) {
    CalculatorValues values;
    values.PresentAmount = present;
    values.FutureAmount = future;
    values.RatePercent = rate;
    values.Years = years;
    values.PeriodsPerYear = periods;
    values.Months = months;
    return values;
}

} // namespace

// Where a slot has a partner ending in _data, Qt Test calls the partner first and then runs the
// slot once per row. A slot without one, such as layouts, runs once.
class TestInvestmentCalculatorFigures : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void entries_data();
    void entries();
    void fieldsShownEmptyCountAsMissing_data();
    void fieldsShownEmptyCountAsMissing();
    void layouts();
};

void TestInvestmentCalculatorFigures::answers_data() {
    // Column names and types have to match the QFETCH lines in answers(), which look the data up
    // by name.
    QTest::addColumn<Calculation>("calculation");
    QTest::addColumn<CalculatorValues>("values");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("label");
    using C = Calculation;

    // 1000 * (1 + 0.08 / 12)^120 = 2219.64: the yearly rate is split over 12 periods and
    // compounded 10 * 12 times.
    QTest::newRow("future value of 1000 at 8 % for 10 years")
        << C::FutureValue << Values(1000, 0, 8, 10, 12, 0) << u"$2,219.64 "_s
        << u"Future Value of Investment:"_s;
    // At this size the answer is written in whole dollars, without cents.
    QTest::newRow("future value in millions")
        << C::FutureValue << Values(1e6, 0, 50, 10, 12, 0) << u"$134,107,182 "_s
        << u"Future Value of Investment:"_s;
    // 1.5^30 is about 191,751.059, so a million grows to about 191,751,059 thousand dollars; the
    // text counts thousands and marks them with K.
    QTest::newRow("future value in thousands")
        << C::FutureValue << Values(1e6, 0, 50, 30, 1, 0) << u"$191,751,059 K "_s
        << u"Future Value of Investment:"_s;
    // Daily compounding at 50 % for 75 years gives a figure in the order of 10^22, which is
    // answered with words instead.
    QTest::newRow("future value beyond belief")
        << C::FutureValue << Values(1e6, 0, 50, 75, 365, 0) << u"Dream On....  "_s
        << u"Future Value of Investment:"_s;
    // The reverse of the first row: 10,000 / 2.21964 = 4505.23.
    QTest::newRow("present value of 10,000")
        << C::PresentValue << Values(0, 10000, 8, 10, 12, 0) << u"$4,505.23 "_s
        << u"Initial Investment Required:"_s;
    // 1 / 1.5^20 = 0.00030073. Two decimals would show this as zero, so more digits are printed.
    QTest::newRow("present value below a cent")
        << C::PresentValue << Values(0, 1, 50, 20, 1, 0) << u"$0.00030073 "_s
        << u"Initial Investment Required:"_s;
    // The answer is the nominal yearly rate, 12 * (2^(1/120) - 1) = 0.0695, and not the compounded
    // yearly growth of 7.18 %.
    QTest::newRow("rate from 1000 to 2000 in 10 years")
        << C::EffectiveInterest << Values(1000, 2000, 0, 10, 12, 0) << u"6.95 %"_s
        << u"Required Interest Rate Return:"_s;
    // 12 * (0.5^(1/120) - 1) = -0.0691; parentheses take the place of the minus sign.
    QTest::newRow("rate of a loss in parentheses")
        << C::EffectiveInterest << Values(2000, 1000, 0, 10, 12, 0) << u"( 6.91 %)"_s
        << u"Required Interest Rate Return:"_s;
    QTest::newRow("rate, equal amounts")
        << C::EffectiveInterest << Values(1000, 1000, 0, 10, 12, 0) << u"Present = Future "_s
        << u"Required Interest Rate Return:"_s;
    // ln 2 / ln(1 + 0.08 / 12) = 104.3 monthly periods. The unit depends on the length of the
    // time, so the label changes with the answer.
    QTest::newRow("time for 1000 to reach 2000 at 8 %")
        << C::TimeForGoal << Values(1000, 2000, 8, 0, 12, 0) << u"104 "_s
        << u"Time to reach Goal (Months):"_s;
    // 346.5 months are 28.9 years, rounded to 29.
    QTest::newRow("time in years") << C::TimeForGoal << Values(1000, 10000, 8, 0, 12, 0) << u"29 "_s
                                   << u"Time to reach Goal (Years):"_s;
    // 7.34 months are 0.612 years, or 223 days of a 365-day year.
    QTest::newRow("time in days") << C::TimeForGoal << Values(1000, 1050, 8, 0, 12, 0) << u"223 "_s
                                  << u"Time to reach Goal (Days):"_s;
    // The time comes out as -104.3 months, and the sign is again shown by parentheses.
    QTest::newRow("a goal below the present amount")
        << C::TimeForGoal << Values(2000, 1000, 8, 0, 12, 0) << u"( 104 ) "_s
        << u"Time to reach Goal (Months):"_s;
    // With r = 0.08 / 12 the payment is 10000 * r / (1 - (1 + r)^-36). The loan is passed as the
    // future amount, and the periods may be zero because payments are monthly.
    QTest::newRow("loan of 10,000 over 36 months")
        << C::LoanPayment << Values(0, 10000, 8, 0, 0, 36) << u"$313.36 "_s
        << u"Monthly Payment Required:"_s;
    // The 500 paid out each month is passed as the present amount; 500 * (1 - (1 + r)^-120) / r is
    // the sum needed at the start.
    QTest::newRow("annuity of 500 for 120 months")
        << C::Annuity << Values(500, 0, 8, 0, 0, 120) << u"$41,210.74 "_s
        << u"Initial Investment Required:"_s;
    // Years is zero here. The label still names the calculation although there is no answer.
    QTest::newRow("a missing input") << C::FutureValue << Values(1000, 0, 8, 0, 12, 0)
                                     << u"Insufficient Data"_s << u"Future Value of Investment:"_s;
    // Months is the zero that counts: the 36-month loan above has zero periods too and still gets
    // its payment.
    QTest::newRow("the loan needs no periods")
        << C::LoanPayment << Values(0, 10000, 8, 0, 0, 0) << u"Insufficient Data"_s
        << u"Monthly Payment Required:"_s;
}

void TestInvestmentCalculatorFigures::answers() {
    QFETCH(Calculation, calculation);
    QFETCH(CalculatorValues, values);
    QFETCH(QString, answer);
    QFETCH(QString, label);
    const CalculatorAnswer result = Calculate(calculation, values);
    QCOMPARE(result.answer, answer);
    QCOMPARE(result.answerLabel, label);
}

void TestInvestmentCalculatorFigures::entries_data() {
    // A row gives the value known before the entry, the text typed, and then the stored value, the
    // field's new text and the warning expected afterwards.
    QTest::addColumn<CalculatorValue>("which");
    QTest::addColumn<int>("field");
    QTest::addColumn<double>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("after");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("warning");
    using V = CalculatorValue;

    QTest::newRow("present amount")
        << V::PresentAmount << 0 << 0.0 << u"1000"_s << 1000.0 << u"$1,000.00 "_s << false;
    // An amount over the limit is replaced by the limit, stored as well as shown, and raises the
    // warning.
    QTest::newRow("present amount capped")
        << V::PresentAmount << 0 << 0.0 << u"2000000"_s << 1e6 << u"$1,000,000.00 "_s << true;
    QTest::newRow("future amount capped")
        << V::FutureAmount << 1 << 0.0 << u"30000000"_s << 25e6 << u"$25,000,000.00 "_s << true;
    QTest::newRow("rate with two decimals")
        << V::RatePercent << 1 << 0.0 << u"8"_s << 8.0 << u"8.00 % "_s << false;
    // Only the display is rounded: 12.26 stays stored while the field shows 12.3.
    QTest::newRow("rate above 10 with one")
        << V::RatePercent << 2 << 0.0 << u"12.26"_s << 12.26 << u"12.3 % "_s << false;
    QTest::newRow("rate capped") << V::RatePercent << 1 << 0.0 << u"75"_s << 50.0 << u"50.0 % "_s
                                 << true;
    // A rate that is too small is raised to 0.01 without a warning, unlike one that is too large.
    QTest::newRow("rate at least 0.01")
        << V::RatePercent << 1 << 0.0 << u".001"_s << 0.01 << u"0.01 % "_s << false;
    QTest::newRow("years capped quietly")
        << V::Years << 2 << 0.0 << u"80"_s << 75.0 << u"75 "_s << false;
    // 400 drops to 365, yet 366 in the next row is left alone: the value put in is not the highest
    // one accepted.
    QTest::newRow("periods 400 become 365")
        << V::PeriodsPerYear << 3 << 12.0 << u"400"_s << 365.0 << u"365 "_s << false;
    QTest::newRow("periods 366 stay")
        << V::PeriodsPerYear << 3 << 12.0 << u"366"_s << 366.0 << u"366 "_s << false;
    QTest::newRow("months capped")
        << V::Months << 2 << 0.0 << u"999"_s << 750.0 << u"750 "_s << false;
    // An empty text and a typed zero both count as no new entry, so the known value is kept and
    // displayed again.
    QTest::newRow("emptied field keeps the value")
        << V::FutureAmount << 0 << 5000.0 << QString() << 5000.0 << u"$5,000.00 "_s << false;
    QTest::newRow("zero keeps the value")
        << V::Years << 2 << 10.0 << u"0"_s << 10.0 << u"10 "_s << false;
    // An unknown amount is displayed as an empty field and not as $0.00.
    QTest::newRow("empty before any value stays empty")
        << V::PresentAmount << 0 << 0.0 << QString() << 0.0 << QString() << false;
}

void TestInvestmentCalculatorFigures::entries() {
    QFETCH(CalculatorValue, which);
    QFETCH(int, field);
    QFETCH(double, before);
    QFETCH(QString, typed);
    QFETCH(double, after);
    QFETCH(QString, shown);
    QFETCH(bool, warning);
    CalculatorValues values;
    values.PresentAmount = values.FutureAmount = values.RatePercent = 0;
    // Puts the starting value into the one member under test, so that the rows about kept values
    // have something to keep.
    switch (which) {
    case CalculatorValue::PresentAmount:
        values.PresentAmount = before;
        break;
    case CalculatorValue::FutureAmount:
        values.FutureAmount = before;
        break;
    case CalculatorValue::RatePercent:
        values.RatePercent = before;
        break;
    case CalculatorValue::Years:
        values.Years = static_cast<float>(before);
        break;
    case CalculatorValue::PeriodsPerYear:
        values.PeriodsPerYear = static_cast<float>(before);
        break;
    case CalculatorValue::Months:
        values.Months = static_cast<float>(before);
        break;
    }
    // The call changes values in place and returns the text for the field, so the stored number
    // and its display are checked separately.
    const CalculatorEntry entry = EnterCalculatorField(values, which, field, typed);
    QCOMPARE(ValueOf(values, which), after);
    QCOMPARE(entry.text, shown);
    QCOMPARE(entry.warning, warning);
}

void TestInvestmentCalculatorFigures::fieldsShownEmptyCountAsMissing_data() {
    QTest::addColumn<Calculation>("calculation");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("answer");
    using C = Calculation;
    // Every value is known (1000 present, 30,000,000 capped to 25,000,000
    // future, 8 %, 10 years, 12 periods, 36 months); the fields say which
    // of them the user sees.
    QTest::newRow("present value after a future value: rate and years not shown")
        << C::PresentValue << QStringList{u"$25,000,000.00 "_s, u""_s, u"  "_s, u"12 "_s}
        << InsufficientData;
    // The same values as in the row before, now with rate and years visible: 25,000,000 / 2.21964
    // = 11,263,087.
    QTest::newRow("present value, every field shown")
        << C::PresentValue << QStringList{u"$25,000,000.00 "_s, u"8.00 % "_s, u"10 "_s, u"12 "_s}
        << u"$11,263,087 "_s;
    // One empty field is enough to refuse the answer, even though its value of 12 is known.
    QTest::newRow("future value, periods not shown")
        << C::FutureValue << QStringList{u"$1,000.00 "_s, u"8.00 % "_s, u"10 "_s, u""_s}
        << InsufficientData;
    // A loan uses three fields, so the empty text in the fourth must not lead to insufficient
    // data.
    QTest::newRow("loan: the hidden fourth field does not count")
        << C::LoanPayment << QStringList{u"$25,000,000.00 "_s, u"8.00 % "_s, u"36 "_s, u""_s}
        << u"$783,409.14 "_s;
}

void TestInvestmentCalculatorFigures::fieldsShownEmptyCountAsMissing() {
    QFETCH(Calculation, calculation);
    QFETCH(QStringList, shown);
    QFETCH(QString, answer);
    const CalculatorValues values = Values(1000, 25e6, 8, 10, 12, 36);
    // Each row has to supply four texts, because indexing a QStringList past its end is an error.
    const QString texts[4] = {shown[0], shown[1], shown[2], shown[3]};
    QCOMPARE(CalculateShown(calculation, values, texts).answer, answer);
}

void TestInvestmentCalculatorFigures::layouts() {
    const CalculationLayout time = LayoutOf(Calculation::TimeForGoal);
    QCOMPARE(time.caption, u"*  Time to Reach Goal"_s);
    QCOMPARE(time.labels[2], u"Interest Rate Per Year (8%):"_s);
    QCOMPARE(time.fields[2], CalculatorValue::RatePercent);
    // The preset's trailing space belongs to the expected text; the effective interest preset
    // below has none.
    QCOMPARE(time.fourthPreset, u"12 "_s);
    const CalculationLayout loan = LayoutOf(Calculation::LoanPayment);
    QCOMPARE(loan.fieldCount, 3);
    QCOMPARE(loan.labels[0], u"Desired Loan Amount:"_s);
    // The loan amount is kept as the future amount, which is why the loan rows above pass it in
    // that position.
    QCOMPARE(loan.fields[0], CalculatorValue::FutureAmount);
    QCOMPARE(LayoutOf(Calculation::Annuity).caption, u"* Annuity Calculation"_s);
    QCOMPARE(LayoutOf(Calculation::EffectiveInterest).fourthPreset, u"12"_s);
}

// Runs with a QCoreApplication only, as nothing here needs a display.
QTEST_GUILESS_MAIN(TestInvestmentCalculatorFigures)
#include "test_investment_calculator_figures.moc"
