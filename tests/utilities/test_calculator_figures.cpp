// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "utilities/calculator_figures.h"

using namespace Qt::StringLiterals;

namespace {

// Presses keys as a user would: named keys ("+", "sqrt", "MS", "Std" for a
// mode) or runs of digits, letters and points typed one by one ("12.5").
void Run(CalculatorFigures& calc, const QString& keys) {
    using Op = CalculatorOperation;
    using Ctl = CalculatorControl;
    // The tables are static, so they are built once, on the first call, and serve every row after
    // that.
    static const QHash<QString, Op> operations = {
        {u"/"_s, Op::Divide},       {u"*"_s, Op::Multiply},      {u"-"_s, Op::Subtract},
        {u"+"_s, Op::Add},          {u"sqrt"_s, Op::SquareRoot}, {u"%"_s, Op::Percent},
        {u"1/x"_s, Op::Reciprocal}, {u"="_s, Op::Equals},
    };
    static const QHash<QString, Ctl> controls = {
        {u"Back"_s, Ctl::Back},      {u"CE"_s, Ctl::ClearEntry},   {u"Clr"_s, Ctl::Clear},
        {u"MC"_s, Ctl::MemoryClear}, {u"MR"_s, Ctl::MemoryRecall}, {u"MS"_s, Ctl::MemoryStore},
        {u"MA"_s, Ctl::MemoryAdd},   {u"Tape"_s, Ctl::ShowTape},   {u"ClearTape"_s, Ctl::ClearTape},
    };
    static const QHash<QString, CalculatorMode> modes = {
        {u"Std"_s, CalculatorMode::Standard},
        {u"Dollar"_s, CalculatorMode::Dollar},
        {u"Hex"_s, CalculatorMode::Hex},
    };
    // A whole word is looked up before it is split into characters. That keeps "1/x" one key, and
    // it also means "CE" is Clear Entry and never the hex digits C and E; those would have to be
    // written "C E". A misspelt key name ends in the last branch and is typed letter by letter.
    for (const QString& key : keys.split(u' ', Qt::SkipEmptyParts)) {
        if (operations.contains(key)) {
            calc.PressOperation(operations[key]);
        } else if (controls.contains(key)) {
            calc.PressControl(controls[key]);
        } else if (modes.contains(key)) {
            calc.SetMode(modes[key]);
        } else if (key == u"+/-") {
            // The sign key belongs to the number keys, not to the operations, so it goes through
            // PressNumber.
            calc.PressNumber(CalculatorNumbers::Sign);
        } else {
            for (const QChar c : key) {
                // Letters count from 'A': "F" becomes FirstLetter + 5. Capitals are required, as a
                // small letter would land 32 places too high.
                if (c == u'.')
                    calc.PressNumber(CalculatorNumbers::Point);
                else if (c.isDigit())
                    calc.PressNumber(c.digitValue());
                else
                    calc.PressNumber(CalculatorNumbers::FirstLetter + c.unicode() - u'A');
            }
        }
    }
}

} // namespace

// Tests the calculator's arithmetic, memory, tape and keyboard mapping without a window. The _data
// slots list key sequences with the exact text expected, and the partner slot plays each through
// Run on a fresh CalculatorFigures, so no row depends on another. The keyboard rows skip Run and
// ask CalculatorKeyFor directly.
class TestCalculatorFigures : public QObject {
    Q_OBJECT

private slots:
    void keySequences_data();
    void keySequences();
    void memory_data();
    void memory();
    void tape_data();
    void tape();
    void tapeCaption();
    void keyboard_data();
    void keyboard();
};

// Each row is a key sequence for Run and the text that must stand in the entry afterwards, blanks
// included.
void TestCalculatorFigures::keySequences_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("entry");

    // Results after "=" keep the sign place; results of a chain do not.
    QTest::newRow("division by zero") << u"7 / 0 ="_s << u" 0"_s;
    // Neither this nor a division by zero is an OVERFLOW; both give 0.
    QTest::newRow("reciprocal of zero") << u"0 1/x"_s << u"0"_s;
    QTest::newRow("reciprocal") << u"4 1/x"_s << u"0.25"_s;
    QTest::newRow("root") << u"9 sqrt"_s << u"3"_s;
    QTest::newRow("root of a negative") << u"4 +/- sqrt"_s << u"0"_s;
    // The root acts on the entry alone and leaves the pending 7 + in place: 9 becomes 3, then 7 +
    // 3 = 10.
    QTest::newRow("root inside a sum") << u"7 + 9 sqrt ="_s << u" 10"_s;
    QTest::newRow("chain shows without blank") << u"2 + 3 +"_s << u"5"_s;
    // There is no operator precedence: (7 + 3) * 2 = 20, where precedence would give 13.
    QTest::newRow("left to right") << u"7 + 3 * 2 ="_s << u" 20"_s;
    QTest::newRow("second operator replaces the first") << u"7 + * 3 ="_s << u" 21"_s;
    // The second = finds no pending operation, so the result stays 10 and does not become 13.
    QTest::newRow("second = repeats nothing") << u"7 + 3 = ="_s << u" 10"_s;
    QTest::newRow("going on from a result") << u"7 + 3 = * 2 ="_s << u" 20"_s;
    // A digit after = starts a new entry, so the 10 is dropped and 5 + 2 = 7; an operator after =,
    // as in the row above, carries the 10 on.
    QTest::newRow("new sum after a result") << u"7 + 3 = 5 + 2 ="_s << u" 7"_s;
    QTest::newRow("= alone") << u"5 ="_s << u" 5"_s;
    // With no second operand the first is the result; it is not added to itself to make 14.
    QTest::newRow("= right after an operator") << u"7 + ="_s << u" 7"_s;
    // Percent takes two operands like the other operators: 200 * 5 / 100 = 10.
    QTest::newRow("percent") << u"200 % 5 ="_s << u" 10"_s;
    QTest::newRow("decimals") << u"1.5 * 2 ="_s << u" 3"_s;
    // The second point is ignored and the 5 after it still counts.
    QTest::newRow("one point only") << u"1.2.5"_s << u"1.25"_s;
    QTest::newRow("fifteen digits") << u"1 / 3 ="_s << u" 0.333333333333333"_s;
    QTest::newRow("sign") << u"5 +/- +/- +/-"_s << u"-5"_s;
    // Each result is the left operand of the next step: 1E+16, then 1E+24, then 2E+24. Reading the
    // shown text only as far as the E would lose the size of the number.
    QTest::newRow("large result reads back with its exponent")
        << u"100000000 * 100000000 = * 100000000 = * 2 ="_s << u" 2E+24"_s;
    // Both operands are 1 followed by 200 zeros. Their product, 1E+400, is past the largest
    // double, about 1.8E+308.
    QTest::newRow("beyond a double")
        << (u"1"_s + QString(200, u'0') + u" * 1"_s + QString(200, u'0') + u" ="_s)
        << u"OVERFLOW"_s;
    // Nine hex digits cause the OVERFLOW. It survives the change of mode, and neither a digit nor
    // a point is appended to the word.
    QTest::newRow("digits do not join OVERFLOW") << u"Hex 123456789 Std 5 ."_s << u"OVERFLOW"_s;
    QTest::newRow("a new entry replaces OVERFLOW") << u"Hex 123456789 + 5"_s << u"5"_s;
    // Back removes the whole word, not its last letter.
    QTest::newRow("back clears OVERFLOW") << u"Hex 123456789 Back"_s << u""_s;
    QTest::newRow("back") << u"123 Back"_s << u"12"_s;
    // The first CE drops the 3 but keeps 7 +, so 7 + 4 = 11. In the next row a second CE drops the
    // 7 + as well, which leaves 3 alone.
    QTest::newRow("CE then another operand") << u"7 + 3 CE 4 ="_s << u" 11"_s;
    QTest::newRow("CE twice clears the operand") << u"7 + CE CE 3 ="_s << u" 3"_s;
    QTest::newRow("C starts afresh") << u"7 + 3 Clr 2 ="_s << u" 2"_s;

    QTest::newRow("dollar starts at 0.00") << u"Dollar"_s << u"0.00"_s;
    // In dollar mode digits enter from the right as cents: 0.01, 0.12, 1.23.
    QTest::newRow("dollar 1 2 3") << u"Dollar 123"_s << u"1.23"_s;
    QTest::newRow("dollar 5") << u"Dollar 5"_s << u"0.05"_s;
    QTest::newRow("dollar 5 3") << u"Dollar 53"_s << u"0.53"_s;
    QTest::newRow("dollar 5 3 7") << u"Dollar 537"_s << u"5.37"_s;
    QTest::newRow("dollar zeros stay one") << u"Dollar 000"_s << u"0.00"_s;
    QTest::newRow("dollar new entry after operator") << u"Dollar 250 +"_s << u"2.50"_s;
    QTest::newRow("dollar next entry starts at 0.00") << u"Dollar 250 + 1"_s << u"0.01"_s;
    // Dollar results have no blank in the sign place, unlike those of standard mode.
    QTest::newRow("dollar sum") << u"Dollar 250 + 125 ="_s << u"3.75"_s;
    // 1.00 / 3.00 is 0.333..., rounded to whole cents.
    QTest::newRow("dollar division rounds") << u"Dollar 100 / 300 ="_s << u"0.33"_s;
    QTest::newRow("dollar point does nothing") << u"Dollar 1.23"_s << u"1.23"_s;
    QTest::newRow("dollar back takes the last cent") << u"Dollar 123 Back"_s << u"0.12"_s;
    // Back shifts the digits right, 1.23 to 0.12, and the next digit shifts them left again, to
    // 1.24.
    QTest::newRow("dollar back then digit") << u"Dollar 123 Back 4"_s << u"1.24"_s;
    // The sign stays in front while digits move in: 0.05, -0.05, -0.53.
    QTest::newRow("dollar negative") << u"Dollar 5 +/- 3"_s << u"-0.53"_s;
    QTest::newRow("dollar negative grows no zeros") << u"Dollar +/- 537"_s << u"-5.37"_s;
    QTest::newRow("dollar from standard") << u"12.5 Dollar"_s << u"12.50"_s;
    QTest::newRow("dollar clear") << u"Dollar 123 Clr"_s << u"0.00"_s;

    QTest::newRow("hex digits") << u"Hex FF"_s << u"FF"_s;
    // A typed entry may have eight digits, although this one is larger than the FFFFFFF at which
    // results stop.
    QTest::newRow("hex eight digits") << u"Hex 12345678"_s << u"12345678"_s;
    QTest::newRow("hex nine digits") << u"Hex 123456789"_s << u"OVERFLOW"_s;
    QTest::newRow("hex sum") << u"Hex FF + 1 ="_s << u"100"_s;
    // FFFFFFF is 268435455, or 2 to the power of 28 less 1. It is the largest result; one more, in
    // the next row, overflows.
    QTest::newRow("hex largest") << u"Hex FFFFFFE + 1 ="_s << u"FFFFFFF"_s;
    QTest::newRow("hex beyond 0xFFFFFFF") << u"Hex FFFFFFF + 1 ="_s << u"OVERFLOW"_s;
    // 5 - 6 is -1, and hex mode has no negative numbers.
    QTest::newRow("hex negative") << u"Hex 5 - 6 ="_s << u"OVERFLOW"_s;
    QTest::newRow("hex OVERFLOW stays") << u"Hex 123456789 + 1 ="_s << u"OVERFLOW"_s;
    // A result of 3.5 goes to 4 and, in the next row, 2.5 goes to 2: halves go to the even
    // neighbour, not always up.
    QTest::newRow("hex half rounds up to even") << u"Hex 7 / 2 ="_s << u"4"_s;
    QTest::newRow("hex half rounds down to even") << u"Hex 5 / 2 ="_s << u"2"_s;
    QTest::newRow("letters only in hex") << u"1A"_s << u"1"_s;
    QTest::newRow("to hex") << u"255 Hex"_s << u"FF"_s;
    QTest::newRow("negative to hex") << u"12 +/- Hex"_s << u"OVERFLOW"_s;
    // The fraction is rounded, not cut off: 12.7 becomes 13, which is D.
    QTest::newRow("fraction to hex") << u"12.7 Hex"_s << u"D"_s;
    QTest::newRow("from hex") << u"Hex FF Std"_s << u"255"_s;
    QTest::newRow("from hex to dollar") << u"Hex FF Dollar"_s << u"255.00"_s;
    // The mode change converts the waiting operand as well as the entry: A is 10, and 10 + 5 = 15.
    QTest::newRow("pending operand converted") << u"Hex A + Std 5 ="_s << u" 15"_s;
}

// The comparison is of text, not of numbers, so a lost sign place or a missing trailing zero fails
// the row.
void TestCalculatorFigures::keySequences() {
    QFETCH(QString, keys);
    QFETCH(QString, entry);
    CalculatorFigures calc;
    Run(calc, keys);
    QCOMPARE(calc.Entry(), entry);
}

void TestCalculatorFigures::memory_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("memory");
    QTest::addColumn<QString>("entry");

    QTest::newRow("store") << u"5 MS"_s << u"5"_s << u"5"_s;
    // Clr empties the entry but not the memory, so 5 + 3 = 8 is still there to be recalled.
    QTest::newRow("add and recall") << u"5 MS Clr 3 MA Clr MR"_s << u"8"_s << u"8"_s;
    QTest::newRow("add to empty memory") << u"2.5 MA"_s << u"2.5"_s << u"2.5"_s;
    // The sum is made and shown in hex: A + 6 is 16, written 10.
    QTest::newRow("add in hex keeps hex") << u"Hex A MS Clr 6 MA Clr MR"_s << u"10"_s << u"10"_s;
    QTest::newRow("recalled as operand") << u"5 MS Clr 7 + MR ="_s << u"5"_s << u" 12"_s;
    QTest::newRow("clear") << u"5 MS MC"_s << u""_s << u"5"_s;
    // Recalling an empty memory still replaces the entry: the 0.05 gives way to the mode's zero.
    QTest::newRow("recall of nothing in dollar mode") << u"Dollar 5 MR"_s << u""_s << u"0.00"_s;
    // A change of mode rewrites the memory along with the entry, so both keep their value in the
    // new notation.
    QTest::newRow("memory converted to hex") << u"255 MS Hex"_s << u"FF"_s << u"FF"_s;
    QTest::newRow("memory converted from hex") << u"Hex FF MS Std"_s << u"255"_s << u"255"_s;
}

void TestCalculatorFigures::memory() {
    QFETCH(QString, keys);
    QFETCH(QString, memory);
    QFETCH(QString, entry);
    CalculatorFigures calc;
    Run(calc, keys);
    QCOMPARE(calc.Memory(), memory);
    // The indicator follows from the memory text: M while something is stored, otherwise nothing.
    QCOMPARE(calc.MemoryIndicator(), memory.isEmpty() ? QString() : u"M"_s);
    QCOMPARE(calc.Entry(), entry);
}

void TestCalculatorFigures::tape_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("lines");

    // A line is the operator or a blank in its place, a blank, and the number. The result brings
    // its own sign place, hence the two blanks in "=  10". A line holding one blank closes each
    // calculation.
    QTest::newRow("sum") << u"Tape 7 + 3 ="_s << QStringList{u" 7"_s, u"+ 3"_s, u"=  10"_s, u" "_s};
    QTest::newRow("chain") << u"Tape 7 + 3 * 2 ="_s
                           << QStringList{u" 7"_s, u"+ 3"_s, u"* 2"_s, u"=  20"_s, u" "_s};
    // The replaced + leaves no line; the operator appears only with the operand it was used on.
    QTest::newRow("replaced operator")
        << u"Tape 7 + * 3 ="_s << QStringList{u" 7"_s, u"* 3"_s, u"=  21"_s, u" "_s};
    // The result carried over is written again as the first operand of the next calculation, with
    // its sign place.
    QTest::newRow("going on from a result")
        << u"Tape 7 + 3 = * 2 ="_s << QStringList{u" 7"_s,   u"+ 3"_s, u"=  10"_s, u" "_s,
                                                  u"  10"_s, u"* 2"_s, u"=  20"_s, u" "_s};
    // The root's line shows the operand before the root is taken, and the + line shows the 3 that
    // came of it.
    QTest::newRow("root") << u"Tape 7 + 9 sqrt ="_s
                          << QStringList{u" 7"_s, u"sqrt 9"_s, u"+ 3"_s, u"=  10"_s, u" "_s};
    // CE and Clr each add an empty line, and the 7 they discard is not written.
    QTest::newRow("clear lines") << u"Tape 7 CE Clr"_s << QStringList{u""_s, u""_s};
    // The 7 + was entered before the tape was switched on and is not added later.
    QTest::newRow("only while wanted")
        << u"7 + Tape 3 ="_s << QStringList{u"+ 3"_s, u"=  10"_s, u" "_s};
    QTest::newRow("switched off keeps the lines") << u"Tape 7 + Tape 3 ="_s << QStringList{u" 7"_s};
    // ClearTape removes the lines but leaves the tape on, so the next calculation is recorded.
    QTest::newRow("cleared") << u"Tape 7 + 3 = ClearTape 2 ="_s
                             << QStringList{u" 2"_s, u"=  2"_s, u" "_s};
}

void TestCalculatorFigures::tape() {
    QFETCH(QString, keys);
    QFETCH(QStringList, lines);
    CalculatorFigures calc;
    Run(calc, keys);
    QCOMPARE(calc.TapeLines(), lines);
}

// The caption names what the next press will do, so it changes with TapeWanted.
void TestCalculatorFigures::tapeCaption() {
    CalculatorFigures calc;
    QCOMPARE(calc.TapeCaption(), u"Show &Tape"_s);
    calc.PressControl(CalculatorControl::ShowTape);
    QVERIFY(calc.TapeWanted());
    QCOMPARE(calc.TapeCaption(), u"Hide &Tape"_s);
    // Puts lines on the tape, so that the check after TapeClosed has something to lose. Closing
    // empties the tape, whereas switching it off with the button keeps the lines.
    Run(calc, u"1 ="_s);
    calc.TapeClosed();
    QVERIFY(calc.TapeLines().isEmpty());
}

// Enum values travel as int, so the columns need no metatype of their own. The index is the place
// of the key within its array, with letters following the digits: B is 11 and F is 15.
void TestCalculatorFigures::keyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("array"); // -1: ignored
    QTest::addColumn<int>("index");

    const int numbers = static_cast<int>(CalculatorArray::Numbers);
    const int ops = static_cast<int>(CalculatorArray::Operations);
    const int controls = static_cast<int>(CalculatorArray::MainControl);
    const int std = static_cast<int>(CalculatorMode::Standard);
    const int hex = static_cast<int>(CalculatorMode::Hex);
    QTest::newRow("digit") << int(Qt::Key_7) << u"7"_s << false << std << numbers << 7;
    QTest::newRow("point") << int(Qt::Key_Period) << u"."_s << false << std << numbers << 17;
    QTest::newRow("percent") << int(Qt::Key_Percent) << u"%"_s << false << std << ops << 5;
    QTest::newRow("divide") << int(Qt::Key_Slash) << u"/"_s << false << std << ops << 0;
    QTest::newRow("plus") << int(Qt::Key_Plus) << u"+"_s << false << std << ops << 3;
    QTest::newRow("equals") << int(Qt::Key_Equal) << u"="_s << false << std << ops << 7;
    QTest::newRow("enter") << int(Qt::Key_Return) << u"\r"_s << false << std << ops << 7;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << u"\r"_s << false << std << ops << 7;
    QTest::newRow("q") << int(Qt::Key_Q) << u"q"_s << false << std << ops << 4;
    QTest::newRow("Q") << int(Qt::Key_Q) << u"Q"_s << false << std << ops << 4;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << u"\b"_s << false << std << controls
                               << 0;
    // Delete does the same as Backspace, and is recognised by its key code since it brings no
    // text.
    QTest::newRow("delete") << int(Qt::Key_Delete) << u""_s << false << std << controls << 0;
    QTest::newRow("escape") << int(Qt::Key_Escape) << u""_s << false << std << controls << 2;
    QTest::newRow("alt E") << int(Qt::Key_E) << u"e"_s << true << std << controls << 1;
    QTest::newRow("alt C") << int(Qt::Key_C) << u"C"_s << true << std << controls << 2;
    QTest::newRow("alt M") << int(Qt::Key_M) << u"m"_s << true << std << controls << 3;
    // The text is empty here, so an Alt combination has to be recognised by its key code.
    QTest::newRow("alt R") << int(Qt::Key_R) << u""_s << true << std << controls << 4;
    QTest::newRow("alt S") << int(Qt::Key_S) << u"s"_s << true << std << controls << 5;
    // Alt wins over the hex digit: in hex mode a plain A would be a number key, but with Alt it
    // adds to the memory.
    QTest::newRow("alt A") << int(Qt::Key_A) << u"a"_s << true << hex << controls << 6;
    QTest::newRow("alt digit") << int(Qt::Key_1) << u"1"_s << true << std << -1 << 0;
    QTest::newRow("letter in standard mode") << int(Qt::Key_B) << u"b"_s << false << std << -1 << 0;
    QTest::newRow("letter in hex mode")
        << int(Qt::Key_B) << u"b"_s << false << hex << numbers << 11;
    QTest::newRow("capital in hex mode")
        << int(Qt::Key_F) << u"F"_s << false << hex << numbers << 15;
}

void TestCalculatorFigures::keyboard() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, alt);
    QFETCH(int, mode);
    QFETCH(int, array);
    QFETCH(int, index);
    const std::optional<CalculatorKey> found =
        CalculatorKeyFor(key, text, alt, static_cast<CalculatorMode>(mode));
    // An ignored key must give an empty optional. The early return keeps the lines below from
    // reading it.
    if (array < 0) {
        QVERIFY(!found);
        return;
    }
    // QVERIFY leaves the function on failure, so found holds a key whenever it is read below.
    QVERIFY(found);
    QCOMPARE(static_cast<int>(found->array), array);
    QCOMPARE(found->index, index);
}

QTEST_MAIN(TestCalculatorFigures)
#include "test_calculator_figures.moc"
