#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "money.h"

// The routines that turn what the user typed into record values and record
// values back into display text. Every window and report uses these, so a
// figure looks the same wherever it is shown.

// The text with every character removed that is not one of ".0123456789".
QString KeepNumericCharacters(const QString& text);

// The number the text begins with: blanks are ignored wherever they stand;
// after an optional "+" or "-" the longest run of digits with at most one "."
// is read; any other character ends it. "12.5" -> 12.5, "1 500" -> 1500,
// "12 3/8" -> 123 (the "/" ends it), "" -> 0.
double NumericValue(const QString& text);

// Decimal text with a leading blank when not negative ("-3", " 12").
// A single-precision value gives the shortest text that reads back as the same
// single (12.3f -> " 12.3"); a double at most 15 significant digits.
QString NumberText(double value);
QString NumberText(float value);
QString NumberText(int value);
QString NumberText(qint64 value);

// Characters after the first "." ("12.5" -> 1, "12." -> 0), -1 without ".".
int CountDecimals(const QString& text);

// A price typed as a decimal or a fraction ("12 3/8" -> 12.375, "3/8" -> 0.375).
Money ParsePrice(const QString& text);

// The picture notation of every number and date the program shows.
// Numeric: 0 # , . % \x ; and literal characters. Date/time (the value is a
// date serial, see day_numbers.h): d dd dddd m mm mmm mmmm yy yyyy h hh n nn
// s ss am/pm, in any letter case; m/mm after an hour token are minutes.
QString FormatPicture(double value, const QString& picture);
QString FormatPicture(Money value, const QString& picture);
QString FormatPicture(int value, const QString& picture);
QString FormatPicture(qint64 value, const QString& picture);
QString FormatPicture(const QDateTime& moment, const QString& picture);
QString FormatPicture(const QDate& date, const QString& picture);

// Which window's set of money and shares pictures applies.
enum class EntryWindow { Add, Edit };
enum class SharesPictures { Entry, Stored };

// A money amount with as many decimals as were typed (below 1, 1, 2, 3+).
QString FormatMoneyByDecimals(Money amount, int decimals, EntryWindow window);
// A number of shares with as many decimals as were typed, or as the stored
// number has when a record is shown.
QString FormatSharesByDecimals(double shares, int decimals, SharesPictures pictures);

// Date entry fields are masked "99/99/9999" and read "  -  -    " when empty.
inline const QString EmptyDateField = QStringLiteral("  -  -    ");

struct DateFieldResult {
    bool unchanged = false; // edit variant: the empty mask is left alone
    QString text;           // what the field shows now, e.g. "03/15/1993"
    int year = 0;           // with century
    int month = 0;
    int day = 0;
    int dayNumber = 0;               // see day_numbers.h
    QString weekday;                 // "Monday"; for the label beside the field
    bool invalidDateMessage = false; // the caller shows its "not valid" message
                                     // and gives the field the focus again
};

// Runs when a date field loses the focus. text is what the field shows now,
// entryValue what it showed when it received the focus.
DateFieldResult NormaliseDateField(const QString& text, const QString& entryValue,
                                   EntryWindow variant, const QDate& today);

// A profit percentage or annual percentage as the record windows show it:
// one decimal below 99 (9,900 %), whole percents above, losses in parentheses.
QString ProfitPercentText(double fraction);

// Right-aligns report columns: blanks in front of text up to width characters.
QString PadLeft(const QString& text, int width);
