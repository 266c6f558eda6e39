// SPDX-License-Identifier: GPL-3.0-or-later
#include "utilities/calculator_figures.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "records/format_picture.h"
#include "records/number_text.h"

namespace {

// The hexadecimal display holds 0 to 0xFFFFFFF; the eighth digit would need
// the sign bit of the 32-bit value.
constexpr double HexLimit = 268435456.0;
// Counts characters of the entry, a minus sign included; a ninth one turns the entry into the
// overflow text.
constexpr int HexDigitsShown = 8;

const QString DollarZero = QStringLiteral("0.00");

// The mark a tape line carries before its figure. Equals has none, because Equals() writes its own
// "= " line.
QString SymbolOf(CalculatorOperation operation) {
    switch (operation) {
    case CalculatorOperation::Divide:
        return QStringLiteral("/");
    case CalculatorOperation::Multiply:
        return QStringLiteral("*");
    case CalculatorOperation::Subtract:
        return QStringLiteral("-");
    case CalculatorOperation::Add:
        return QStringLiteral("+");
    case CalculatorOperation::SquareRoot:
        return QStringLiteral("sqrt");
    case CalculatorOperation::Percent:
        return QStringLiteral("%");
    case CalculatorOperation::Reciprocal:
        return QStringLiteral("/x");
    case CalculatorOperation::Equals:
        break;
    }
    return {};
}

// A decimal text as the display shows it, exponent included ("1.5E+20"), so
// a large result reads back as itself.
double DecimalValue(const QString& text) {
    // Gathers only what from_chars can read: a sign, digits with at most one point, and a complete
    // exponent. Whatever follows is ignored, so "12 abc" gives 12.
    std::string number;
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        number.push_back(static_cast<char>(text[i++].unicode()));
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // isDigit also accepts the digits of other scripts, which would not survive the cast to
        // char.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        number.push_back(static_cast<char>(c.unicode()));
    }
    // An empty text, a lone sign or a lone point is 0. From here on number holds at least one
    // digit.
    if (!digits)
        return 0;
    // The exponent is gathered apart and joined only once it has a digit, so "1.5E+" still reads
    // as 1.5.
    if (i + 1 < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        std::string exponent = "e";
        qsizetype j = i + 1;
        if (text[j] == u'-' || text[j] == u'+')
            exponent.push_back(static_cast<char>(text[j++].unicode()));
        bool exponentDigits = false;
        for (; j < text.size() && text[j].isDigit() && text[j].unicode() < 128; ++j) {
            exponent.push_back(static_cast<char>(text[j].unicode()));
            exponentDigits = true;
        }
        if (exponentDigits)
            number += exponent;
    }
    double value = 0;
    const char* begin = number.data();
    // from_chars accepts a leading minus but not a leading plus.
    if (*begin == '+')
        ++begin;
    const auto [end, error] = std::from_chars(begin, number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large a number is infinite, and its result shows "OVERFLOW";
        // too small a one is 0.
        const bool large = number.find_first_of("123456789") < number.find_first_of(".e");
        // 1e400 has a nonzero digit before its "e" and no "e-", so it becomes infinite; 1e-400 has
        // the "e-" and becomes 0.
        const bool negativeExponent = number.find("e-") != std::string::npos;
        value = large && !negativeExponent ? std::numeric_limits<double>::infinity() : 0.0;
        if (number.front() == '-')
            value = -value;
    }
    // Adding 0.0 turns a negative zero, as "-0" gives, into a plain 0.
    return value + 0.0;
}

// Reads up to the first character that is no hexadecimal digit, so an empty text is 0. "1F" is 1,
// then 1 * 16 + 15 = 31. The sum is a double, which holds eight digits exactly.
double HexValue(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const bool negative = i < text.size() && text[i] == u'-';
    if (negative)
        ++i;
    double value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        int digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else
            break;
        value = value * 16 + digit;
    }
    return negative ? -value : value;
}

// "12.34" and "-0.05": the form dollar entry shifts digits through.
bool IsDollarForm(const QString& text) {
    // Built once, on the first call. At least one digit must stand before the point and exactly
    // two after it, so "5" and ".05" do not match.
    static const QRegularExpression form(QStringLiteral("^-?[0-9]+\\.[0-9][0-9]$"));
    return form.match(text).hasMatch();
}

} // namespace

// Looks at the key in three steps: the named keys, then letters held with Alt, then the typed
// character. The last step goes by text, so the keyboard layout decides which key is "+" or "*".
// In hexadecimal mode "b" and "B" both give FirstLetter + 1. A key without a meaning gives
// nullopt.
std::optional<CalculatorKey> CalculatorKeyFor(int key, const QString& text, bool alt,
                                              CalculatorMode mode) {
    auto control = [](CalculatorControl c) {
        return CalculatorKey{CalculatorArray::MainControl, static_cast<int>(c)};
    };
    auto operation = [](CalculatorOperation o) {
        return CalculatorKey{CalculatorArray::Operations, static_cast<int>(o)};
    };
    switch (key) {
    case Qt::Key_Escape:
        return control(CalculatorControl::Clear);
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return control(CalculatorControl::Back);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return operation(CalculatorOperation::Equals);
    default:
        break;
    }
    // Must come before the typed character: in hexadecimal mode Alt+C, Alt+E and Alt+A could
    // otherwise enter digits. An Alt letter that is not listed ends here too.
    if (alt) {
        switch (key) {
        case Qt::Key_E:
            return control(CalculatorControl::ClearEntry);
        case Qt::Key_C:
            return control(CalculatorControl::Clear);
        case Qt::Key_M:
            return control(CalculatorControl::MemoryClear);
        case Qt::Key_R:
            return control(CalculatorControl::MemoryRecall);
        case Qt::Key_S:
            return control(CalculatorControl::MemoryStore);
        case Qt::Key_A:
            return control(CalculatorControl::MemoryAdd);
        default:
            return std::nullopt;
        }
    }
    // A key that types nothing, or more than one UTF-16 unit, is passed over.
    if (text.size() != 1)
        return std::nullopt;
    const char16_t c = text[0].unicode();
    if (c >= u'0' && c <= u'9')
        return CalculatorKey{CalculatorArray::Numbers, c - u'0'};
    // Hexadecimal digits are typed as letters too.
    if (mode == CalculatorMode::Hex && ((c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f')))
        return CalculatorKey{CalculatorArray::Numbers,
                             CalculatorNumbers::FirstLetter + (c | 0x20) - u'a'};
    switch (c) {
    case u'.':
        return CalculatorKey{CalculatorArray::Numbers, CalculatorNumbers::Point};
    case u'%':
        return operation(CalculatorOperation::Percent);
    case u'/':
        return operation(CalculatorOperation::Divide);
    case u'*':
        return operation(CalculatorOperation::Multiply);
    case u'-':
        return operation(CalculatorOperation::Subtract);
    case u'+':
        return operation(CalculatorOperation::Add);
    case u'=':
        return operation(CalculatorOperation::Equals);
    case u'q':
    case u'Q':
        return operation(CalculatorOperation::SquareRoot);
    default:
        return std::nullopt;
    }
}

// Writes a result as the display text of a mode. Infinity and NaN are caught first, so the formats
// below get finite numbers only.
QString CalculatorText(double result, CalculatorMode mode, bool afterEquals) {
    if (!std::isfinite(result))
        return CalculatorOverflow;
    switch (mode) {
    case CalculatorMode::Standard: {
        // A leading space is kept only for the result of "="; DecimalValue skips it when the text
        // is read back.
        const QString text = NumberText(result);
        return !afterEquals && text.startsWith(u' ') ? text.mid(1) : text;
    }
    case CalculatorMode::Dollar: {
        const QString text = FormatPicture(result, QStringLiteral("0.00"));
        // A value that rounds to nothing shows no sign.
        return text.isEmpty() || text == u"-0.00" ? DollarZero : text;
    }
    case CalculatorMode::Hex:
        break;
    }
    // Halves go to the even neighbour, as the 32-bit conversion rounds.
    const double whole = std::nearbyint(result);
    // The sign is tested before rounding, so -0.3 overflows although it rounds to 0. The limit is
    // tested after it, so 268435455.5 rounds up to the limit and overflows as well.
    if (result < 0 || whole >= HexLimit)
        return CalculatorOverflow;
    return QString::number(static_cast<qint64>(whole), 16).toUpper();
}

// The reverse of CalculatorText; standard and dollar texts share the decimal reader. The overflow
// text holds no value, so the methods below test for it before they read an entry.
double CalculatorValue(const QString& text, CalculatorMode mode) {
    return mode == CalculatorMode::Hex ? HexValue(text) : DecimalValue(text);
}

// Goes by the text and not the value, so a stored "0" still shows the M.
QString CalculatorFigures::MemoryIndicator() const {
    return m_memory.isEmpty() ? QString() : QStringLiteral("M");
}

// The caption names what the next press does, not the present state.
QString CalculatorFigures::TapeCaption() const {
    return m_tapeWanted ? QStringLiteral("Hide &Tape") : QStringLiteral("Show &Tape");
}

// Dollar entry starts from "0.00" so that AppendDigit has a point and two decimals to shift digits
// through.
QString CalculatorFigures::EmptyEntry() const {
    return m_mode == CalculatorMode::Dollar ? DollarZero : QString();
}

void CalculatorFigures::AddTapeLine(const QString& line) {
    // A tape that is switched off prints nothing, so a tape shown later
    // never holds results without the figures that led to them.
    if (m_tapeWanted)
        m_tape.append(line);
}

// The index is checked before each cast, so no number outside an enumeration reaches the switches;
// PressNumber checks its own range.
void CalculatorFigures::Press(const CalculatorKey& key) {
    switch (key.array) {
    case CalculatorArray::Numbers:
        PressNumber(key.index);
        break;
    case CalculatorArray::Operations:
        if (key.index >= 0 && key.index < CalculatorOperationCount)
            PressOperation(static_cast<CalculatorOperation>(key.index));
        break;
    case CalculatorArray::MainControl:
        if (key.index >= 0 && key.index < CalculatorControlCount)
            PressControl(static_cast<CalculatorControl>(key.index));
        break;
    }
}

void CalculatorFigures::PressNumber(int index) {
    if (index < 0 || index >= CalculatorNumbers::Count)
        return;
    const bool letter = index >= CalculatorNumbers::FirstLetter && index < CalculatorNumbers::Sign;
    // Returns before the entry is touched, so a letter pressed in another mode leaves the display
    // as it is.
    if (letter && m_mode != CalculatorMode::Hex)
        return;
    // After an operation or a result the display still shows the old figure, and the next number
    // key replaces it. The flag is dropped at once, so the key after that adds to the new entry.
    if (m_newEntry) {
        m_entry = EmptyEntry();
        m_newEntry = false;
    }
    // Tells ApplyBinary and Equals that a figure has come since the last operation, so the pending
    // one has its second value.
    m_valueGiven = true;
    // "OVERFLOW" is no number to type on; C, CE or Back clears it.
    if (m_entry == CalculatorOverflow)
        return;
    if (index < CalculatorNumbers::FirstLetter) {
        AppendDigit(QChar(u'0' + index));
    } else if (letter) {
        // Letters go in as capitals, the form CalculatorText gives: FirstLetter + 2 adds "C".
        m_entry += QChar(u'A' + index - CalculatorNumbers::FirstLetter);
    } else if (index == CalculatorNumbers::Point) {
        // A second point is ignored; a dollar entry such as "0.05" already has one.
        if (!m_entry.contains(u'.'))
            m_entry += u'.';
    } else if (m_entry.startsWith(u'-')) {
        m_entry.remove(0, 1);
    } else {
        m_entry.prepend(u'-');
    }
    if (m_mode == CalculatorMode::Hex && m_entry.size() > HexDigitsShown)
        m_entry = CalculatorOverflow;
}

void CalculatorFigures::AppendDigit(QChar digit) {
    if (m_mode != CalculatorMode::Dollar) {
        m_entry += digit;
        return;
    }
    // Dollar entry keeps two decimals: each digit comes in as the last cent
    // and moves the others one place left (5, 3, 7 give 0.05, 0.53, 5.37).
    // An entry in another form (recalled, edited) is first brought to it.
    QString text = m_entry;
    // A recalled "12.5" becomes "12.50", and the digit 3 then makes it "125.03". The sign is set
    // aside and put back, because CalculatorText shows none for a value that rounds to nothing: a
    // lone "-" becomes "-0.00".
    if (!IsDollarForm(text)) {
        const bool negative = text.startsWith(u'-');
        text = CalculatorText(std::abs(Value(text)), CalculatorMode::Dollar);
        if (negative)
            text.prepend(u'-');
    }
    text += digit;
    const QString sign = text.startsWith(u'-') ? QStringLiteral("-") : QString();
    QString body = text.mid(sign.size());
    const qsizetype point = body.indexOf(u'.');
    // The first decimal moves in front of the point and the new digit becomes the last: "5.37"
    // with 2 is "5.372", then "53.72". "0.05" with 3 gives "00.53", which loses a zero below.
    body = body.left(point) + body.mid(point + 1, 1) + u'.' + body.mid(point + 2, 2);
    // One leading zero gives way, so the whole part never grows zeros.
    if (body.startsWith(u'0') && body.indexOf(u'.') > 1)
        body.remove(0, 1);
    m_entry = sign + body;
}

void CalculatorFigures::RemoveLastCharacter() {
    if (m_entry.isEmpty())
        return;
    // The overflow text goes as a whole; a part of it would no longer equal CalculatorOverflow,
    // which the other methods test for.
    if (m_entry == CalculatorOverflow) {
        m_entry = EmptyEntry();
        return;
    }
    if (m_mode != CalculatorMode::Dollar || !IsDollarForm(m_entry)) {
        m_entry.chop(1);
        return;
    }
    // Dollar entry takes the last cent back and moves the other digits one
    // place right, the reverse of typing it (1.23 gives 0.12).
    const QString sign = m_entry.startsWith(u'-') ? QStringLiteral("-") : QString();
    QString digits = m_entry.mid(sign.size()).remove(u'.');
    digits.chop(1);
    // Three digits leave one before the point: "0.05" has the digits 005, the chop leaves 00, and
    // the padded 000 gives "0.00".
    while (digits.size() < 3)
        digits.prepend(u'0');
    QString whole = digits.left(digits.size() - 2);
    // Drops zeros the entry came with, but keeps the last digit so the point has a figure before
    // it: "012.34" gives "1.23".
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    m_entry = sign + whole + u'.' + digits.right(2);
}

// Applies an operation to m_operand and m_entry, in that order, and changes nothing itself.
// nullopt means that one of them is the overflow text, and the callers then show it again.
std::optional<double> CalculatorFigures::Compute(CalculatorOperation operation) const {
    if (m_entry == CalculatorOverflow || m_operand == CalculatorOverflow)
        return std::nullopt;
    const double a = Value(m_operand);
    const double b = Value(m_entry);
    switch (operation) {
    case CalculatorOperation::Divide:
        // Division by 0 gives 0, so it does not end as infinity and the overflow text.
        return b == 0 ? 0.0 : a / b;
    case CalculatorOperation::Multiply:
        return a * b;
    case CalculatorOperation::Subtract:
        return a - b;
    case CalculatorOperation::Add:
        return a + b;
    case CalculatorOperation::Percent:
        // Percent waits for a second figure like the other binary operations: 200 % 15 = gives 200
        // * 15 / 100 = 30.
        return a * b / 100;
    case CalculatorOperation::SquareRoot:
    case CalculatorOperation::Reciprocal:
    case CalculatorOperation::Equals:
        // These are carried out when pressed, and ApplyBinary does not receive them as a pending
        // operation.
        break;
    }
    return b;
}

void CalculatorFigures::PressOperation(CalculatorOperation operation) {
    switch (operation) {
    case CalculatorOperation::Equals:
        Equals();
        break;
    case CalculatorOperation::SquareRoot:
    case CalculatorOperation::Reciprocal:
        ApplyUnary(operation);
        break;
    default:
        ApplyBinary(operation);
        break;
    }
}

void CalculatorFigures::ApplyUnary(CalculatorOperation operation) {
    // A root or reciprocal works on the entry at once and leaves a pending
    // operation waiting for it: 7 + 9 sqrt = gives 10.
    AddTapeLine(SymbolOf(operation) + u' ' + m_entry);
    if (m_entry != CalculatorOverflow) {
        const double b = Value(m_entry);
        double result = 0;
        if (operation == CalculatorOperation::SquareRoot)
            result = b < 0 ? 0.0 : std::sqrt(b); // no real root: 0, as 1/x of 0 gives
        else
            result = b == 0 ? 0.0 : 1 / b;
        m_entry = Text(result);
    }
    m_newEntry = true;
    // Pressed right after an operation, the key works on the operand still on display, and its
    // result becomes the second figure: 9 + sqrt = gives 9 + 3 = 12.
    m_valueGiven = true;
}

void CalculatorFigures::ApplyBinary(CalculatorOperation operation) {
    // True when an operation follows another with no figure between them. The operand then stays
    // and is not printed twice: 7 + * 2 = gives 14.
    const bool replacing = m_pending && !m_valueGiven;
    if (!replacing)
        AddTapeLine(m_lastSymbol + u' ' + m_entry);
    // The operation waiting for this entry is carried out first, so
    // 7 + 3 * 2 = is (7 + 3) * 2; an operation pressed right after another
    // only takes its place.
    if (m_pending && m_valueGiven) {
        const std::optional<double> result = Compute(*m_pending);
        // The result is kept as display text and read back for the next step, so that step works
        // with the figure as shown.
        m_entry = result ? Text(*result) : CalculatorOverflow;
    }
    // Comes after the pending operation, so in 7 + 3 * the operand is the 10 just worked out.
    if (!replacing)
        m_operand = m_entry;
    m_pending = operation;
    // Printed with the next figure, not now: 7 + 3 = puts the 7 on one line, "+ 3" on the next,
    // then the result.
    m_lastSymbol = SymbolOf(operation);
    m_newEntry = true;
    m_valueGiven = false;
}

void CalculatorFigures::Equals() {
    // With no figure after the last operation, as in 7 + =, the entry is still the operand, which
    // the tape has already.
    if (m_valueGiven)
        AddTapeLine(m_lastSymbol + u' ' + m_entry);
    if (m_pending && m_valueGiven) {
        const std::optional<double> result = Compute(*m_pending);
        // The second argument marks a result of "=", for which CalculatorText keeps the leading
        // space.
        m_entry = result ? Text(*result, true) : CalculatorOverflow;
    } else if (m_entry != CalculatorOverflow) {
        // Nothing to carry out (a second "=", say): the entry is the result.
        m_entry = Text(Value(m_entry), true);
    }
    m_lastSymbol.clear();
    // Without a pending operation a second "=" repeats nothing: 5 + 3 = = stays 8. An operation
    // pressed next takes the result as its operand, since ApplyBinary replaces only a pending one.
    m_pending.reset();
    m_newEntry = true;
    m_valueGiven = false;
    AddTapeLine(QStringLiteral("= ") + m_entry);
    AddTapeLine(QStringLiteral(" "));
}

void CalculatorFigures::PressControl(CalculatorControl control) {
    switch (control) {
    case CalculatorControl::Back:
        RemoveLastCharacter();
        break;
    case CalculatorControl::ClearEntry:
        // On an entry that is already empty the key clears the operand instead; the pending
        // operation stays in both cases.
        if (m_entry.isEmpty())
            m_operand.clear();
        else
            m_entry = EmptyEntry();
        m_newEntry = false;
        // The cleared entry counts as a figure, so "=" still carries out the pending operation
        // with it.
        m_valueGiven = true;
        AddTapeLine(QString());
        break;
    // Forgets the whole calculation, but the memory and the lines already on the tape stay.
    case CalculatorControl::Clear:
        m_entry = EmptyEntry();
        m_operand.clear();
        m_pending.reset();
        m_lastSymbol.clear();
        m_newEntry = false;
        m_valueGiven = false;
        AddTapeLine(QString());
        break;
    case CalculatorControl::MemoryClear:
        m_memory.clear();
        break;
    case CalculatorControl::MemoryRecall:
        m_entry = m_memory.isEmpty() ? EmptyEntry() : m_memory;
        // A recalled figure serves as the second value like a typed one. m_newEntry stays as it
        // was, so after an operation the next digit replaces the recalled figure.
        m_valueGiven = true;
        break;
    case CalculatorControl::MemoryStore:
        // The text is stored as it stands: an empty entry empties the memory, and the overflow
        // text is stored too.
        m_memory = m_entry;
        break;
    case CalculatorControl::MemoryAdd: {
        // Once the memory has overflowed, adding to it cannot mend it; clearing it or storing a
        // new figure does.
        if (m_memory == CalculatorOverflow || m_entry == CalculatorOverflow) {
            m_memory = CalculatorOverflow;
            break;
        }
        // The memory keeps the text of its mode, so a recalled sum reads
        // back as the sum.
        const double sum = Value(m_memory) + Value(m_entry);
        // In dollar mode the sum is not cut to cents: 0.125 stored in standard mode plus 1.00 is
        // kept as 1.125.
        m_memory = CalculatorText(sum, m_mode == CalculatorMode::Hex ? CalculatorMode::Hex
                                                                     : CalculatorMode::Standard);
        break;
    }
    case CalculatorControl::Exit:
        break;
    case CalculatorControl::ShowTape:
        // Lines printed earlier stay on a hidden tape until ClearTape removes them.
        m_tapeWanted = !m_tapeWanted;
        break;
    case CalculatorControl::ClearTape:
        m_tape.clear();
        break;
    }
}

void CalculatorFigures::SetMode(CalculatorMode mode) {
    if (mode == m_mode)
        return;
    const CalculatorMode from = m_mode;
    // Reads a text in the mode being left and writes it in the given one. An empty text and the
    // overflow text have no value to convert and stay as they are.
    auto convert = [from](QString& text, CalculatorMode to) {
        if (!text.isEmpty() && text != CalculatorOverflow)
            text = CalculatorText(CalculatorValue(text, from), to);
    };
    if (mode == CalculatorMode::Hex) {
        // Operand and memory must change along with the entry, or the decimal text "10" would be
        // read as 16. Fractions are rounded, and a negative figure becomes the overflow text.
        for (QString* text : {&m_entry, &m_operand, &m_memory})
            convert(*text, CalculatorMode::Hex);
    } else {
        if (from == CalculatorMode::Hex) {
            // Out of hexadecimal mode all three become decimal texts first, "FF" being 255,
            // whichever mode follows.
            for (QString* text : {&m_entry, &m_operand, &m_memory})
                convert(*text, CalculatorMode::Standard);
        } else {
            while (m_entry.endsWith(u' '))
                m_entry.chop(1);
        }
        // The entry alone takes the dollar form; operand and memory keep their decimals, which the
        // shared decimal reader understands. The entry is decimal by now even when the old mode
        // was hexadecimal, hence DecimalValue.
        if (mode == CalculatorMode::Dollar && m_entry != CalculatorOverflow)
            m_entry = m_entry.isEmpty() ? DollarZero : CalculatorText(DecimalValue(m_entry), mode);
    }
    // The pending operation lives on, so a calculation can be finished in the new mode: 10 + in
    // standard, then 5 = in hexadecimal, is A + 5 = F.
    m_mode = mode;
}
