// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAction>
#include <QLabel>

#include "desk.h"
#include "platform/scripted_platform.h"
#include "reports/investment_calculator_figures.h"
#include "reports/investment_calculator_window.h"
#include "widgets/masked_entry_field.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// Types text into field In<n> and leaves it with Tab, as a user does.
void Enter(QWidget& window, int n, const QString& text) {
    // The focus has to arrive first, because entering a field empties it; the Tab at the end makes
    // the window take over the typed text and moves on to the next field.
    Find<MaskedEntryField>(window, u"In%1"_s.arg(n))->setFocus(Qt::TabFocusReason);
    Type(text);
    Press(Qt::Key_Tab);
}

// The answers the window must show, as the core works them out.
const QString FutureValueOf1000 =
    Calculate(Calculation::FutureValue,
              {.PresentAmount = 1000, .RatePercent = 8, .Years = 10, .PeriodsPerYear = 12})
        .answer;

} // namespace

// Drives the real calculator window by keys, clicks and menu actions. The expected answers come
// from Calculate itself, so these tests cover how the window passes values on and displays them,
// while the arithmetic is checked on its own elsewhere. Each test loads a form on a fresh Desk,
// acts on it inside Drive and ends by verifying the desk's script.
class TestInvestmentCalculatorWindow : public QObject {
    Q_OBJECT

private slots:
    void futureValueByKeys();
    void valuesCarryOverToTheNextCalculation();
    void emptiedFieldsAreNotUsed();
    void entryAboveTheLimitWarnsInTheCaption();
};

void TestInvestmentCalculatorWindow::futureValueByKeys() {
    // The desk is declared before the form so that it is destroyed after it; the form is built on
    // the desk's state and platform.
    Desk desk(QDateTime(QDate(1993, 4, 14), QTime(9, 0)));
    InvestmentCalculatorWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // A failed check inside the lambda returns from the lambda only, so the lines after Drive
    // still run.
    Drive(desk.platform, form, [&] {
        QCOMPARE(form.windowTitle(), u"Tallyport Personal Banker  *  Future Value"_s);
        QVERIFY(Find<QAction>(form, u"CFutureValue"_s)->isChecked());
        QCOMPARE(Text(form, u"Label1"_s), u"Present Value of Investment:"_s);
        QCOMPARE(Text(form, u"In4"_s), u"12 "_s);
        Enter(form, 1, u"1000"_s);
        QCOMPARE(Text(form, u"In1"_s), u"$1,000.00 "_s);
        Click(form, u"CalcCmd"_s);
        // Only the amount and the preset 12 periods are there; rate and years are still missing.
        QCOMPARE(Text(form, u"Answer"_s), InsufficientData);
        Enter(form, 2, u"8"_s);
        Enter(form, 3, u"10"_s);
        // The next field took the focus and emptied itself and the answer;
        // left empty, it keeps its 12 periods.
        QCOMPARE(FocusedName(), u"In4"_s);
        QCOMPARE(Text(form, u"Answer"_s), QString());
        // Leaving the last field calculates by itself: the answer appears without a click on
        // CalcCmd.
        Press(Qt::Key_Tab);
        QCOMPARE(Text(form, u"In4"_s), u"12 "_s);
        QCOMPARE(Text(form, u"Answer"_s), FutureValueOf1000);
        // Entering a field empties it and the answer.
        Find<MaskedEntryField>(form, u"In3"_s)->setFocus(Qt::TabFocusReason);
        QCOMPARE(Text(form, u"In3"_s), QString());
        QCOMPARE(Text(form, u"Answer"_s), QString());
        // The click takes the focus from In3, which was left empty and therefore gets its 10 years
        // back before they are used.
        Click(form, u"CalcCmd"_s);
        QCOMPARE(Text(form, u"In3"_s), u"10 "_s);
        QCOMPARE(Text(form, u"Answer"_s), FutureValueOf1000);
        Click(form, u"EndIC"_s);
        QVERIFY(!form.isVisible());
    });
    VERIFY_SCRIPT(desk);
}

void TestInvestmentCalculatorWindow::valuesCarryOverToTheNextCalculation() {
    Desk desk(QDateTime(QDate(1993, 4, 14), QTime(9, 0)));
    InvestmentCalculatorWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        Enter(form, 1, u"1000"_s);
        Enter(form, 2, u"8"_s);
        // Switching the calculation puts the focus on the first field, which empties it although
        // 1000 is still known.
        Find<QAction>(form, u"CTimeGoal"_s)->trigger();
        QCOMPARE(form.windowTitle(), u"Tallyport Personal Banker  *  Time to Reach Goal"_s);
        QCOMPARE(FocusedName(), u"In1"_s);
        QCOMPARE(Text(form, u"In1"_s), QString());
        // The present amount and the rate are still known: a field passed
        // over shows its value again. The goal is typed.
        Press(Qt::Key_Tab);
        QCOMPARE(Text(form, u"In1"_s), u"$1,000.00 "_s);
        Type(u"2000"_s);
        Press(Qt::Key_Tab);
        // Passes over In3 without typing. The 8 % was entered in In2 of the previous calculation,
        // so values follow their meaning and not the field's position.
        Press(Qt::Key_Tab);
        QCOMPARE(Text(form, u"In3"_s), u"8.00 % "_s);
        Click(form, u"CalcCmd"_s);
        // With these inputs the answer is 104 months. The 12 periods are the preset of the fourth
        // field, not something typed here.
        const CalculatorAnswer time = Calculate(
            Calculation::TimeForGoal,
            {.PresentAmount = 1000, .FutureAmount = 2000, .RatePercent = 8, .PeriodsPerYear = 12});
        QCOMPARE(Text(form, u"Answer"_s), time.answer);
        // The label is compared as well because its unit depends on the length of the time.
        QCOMPARE(Text(form, u"Label5"_s), time.answerLabel);

        Find<QAction>(form, u"CLoanPmt"_s)->trigger();
        QVERIFY(!Find<QWidget>(form, u"In4"_s)->isVisible());
        QVERIFY(!Find<QWidget>(form, u"Label4"_s)->isVisible());
        Enter(form, 1, u"10000"_s);
        // Moving the focus to In3 leaves In2 untouched and empty, which brings back the known 8 %
        // checked next.
        Enter(form, 3, u"36"_s);
        QCOMPARE(Text(form, u"In2"_s), u"8.00 % "_s);
        Click(form, u"CalcCmd"_s);
        QCOMPARE(Text(form, u"Answer"_s),
                 Calculate(Calculation::LoanPayment,
                           {.FutureAmount = 10000, .RatePercent = 8, .Months = 36})
                     .answer);
    });
    VERIFY_SCRIPT(desk);
}

// The calculation changes and empties the fields: what they no longer show
// is not used, although the window still knows it.
void TestInvestmentCalculatorWindow::emptiedFieldsAreNotUsed() {
    Desk desk(QDateTime(QDate(1993, 4, 14), QTime(9, 0)));
    InvestmentCalculatorWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        Enter(form, 1, u"1000"_s);
        Enter(form, 2, u"8"_s);
        Enter(form, 3, u"10"_s);
        // Leaving the fourth field triggers the calculation, so the answer is compared without a
        // click.
        Enter(form, 4, u"12"_s);
        QCOMPARE(Text(form, u"Answer"_s), FutureValueOf1000);
        Find<QAction>(form, u"CPresentValue"_s)->trigger();
        Type(u"30000000"_s);
        // Clicking straight from In1 matters: tabbing through In2 and In3 would show their known
        // values again and make them count.
        Click(form, u"CalcCmd"_s);
        QCOMPARE(Text(form, u"In1"_s), u"$25,000,000.00 "_s);
        QCOMPARE(Text(form, u"In2"_s), QString());
        QCOMPARE(Text(form, u"In3"_s), QString());
        QCOMPARE(Text(form, u"Answer"_s), InsufficientData);
    });
    VERIFY_SCRIPT(desk);
}

void TestInvestmentCalculatorWindow::entryAboveTheLimitWarnsInTheCaption() {
    Desk desk(QDateTime(QDate(1993, 4, 14), QTime(9, 0)));
    InvestmentCalculatorWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    QStringList captions;
    // The warning caption is replaced again before Enter returns, so it can only be caught while
    // events are processed. A caption is noted when it differs from the last one, which keeps
    // repeated passes out of the list.
    desk.platform.OnProcessEvents([&] {
        if (captions.isEmpty() || captions.last() != form.windowTitle())
            captions.append(form.windowTitle());
    });
    Drive(desk.platform, form, [&] {
        Find<QAction>(form, u"CPresentValue"_s)->trigger();
        // Drops the captions seen while loading and switching, so that the list covers the entry
        // alone.
        captions.clear();
        Enter(form, 1, u"30000000"_s);
        QCOMPARE(Text(form, u"In1"_s), u"$25,000,000.00 "_s);
        // By now the normal caption is back, and the field shows the limit.
        QCOMPARE(form.windowTitle(), u"Tallyport Personal Banker  *  Present Value"_s);
    });
    // The hook refers to the local form and captions, which are destroyed before the desk, so it
    // is taken out here.
    desk.platform.OnProcessEvents({});
    VERIFY_SCRIPT(desk);
    QVERIFY(captions.contains(u"Value Input Error -- Please Try Again"_s));
    // The warning accounts for one second of waiting, as counted by the platform.
    QCOMPARE(desk.platform.SecondsWaited(), 1.0);
}

// Real widgets need a full application object, unlike the tests of the figures.
QTEST_MAIN(TestInvestmentCalculatorWindow)
#include "test_investment_calculator_window.moc"
