// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

#include "records/investment_record.h"
#include "records/money.h"

// Income a security paid: cash dividends, interest, a return of capital or
// anything else. The data file has no room for it, so it lives in the home's
// database, and it belongs to a security (the name the data file gives it,
// with its symbol where it has one), never to a record: sorting, deleting or
// splitting records leaves it where it is, and a security whose records are
// all gone keeps it.

enum class IncomeKind { CashDividend, Interest, ReturnOfCapital, Other };

// "Cash dividend", "Interest", "Return of capital", "Other": the texts the
// window lists and the CSV files carry.
QString IncomeKindText(IncomeKind kind);
// The kind a text names, letter case and surrounding blanks aside; "Dividend"
// is taken for a cash dividend too.
std::optional<IncomeKind> IncomeKindOf(const QString& text);
// The kinds in the order the window offers them.
std::vector<IncomeKind> IncomeKinds();

struct IncomeEntry {
    qint64 id = 0; // the database's number for the entry; 0 until stored
    QDate date;
    QString security; // the name, without surrounding blanks
    QString symbol;   // without surrounding blanks; empty where it has none
    IncomeKind kind = IncomeKind::CashDividend;
    Money amount;      // gross, before any tax withheld
    Money taxWithheld; // part of the amount kept back for tax
    QString note;

    bool operator==(const IncomeEntry&) const = default;
};

// The longest note and name an entry takes: a name is the data file's
// 20-character name field.
inline constexpr int IncomeNameLength = 20;
inline constexpr int IncomeNoteLength = 200;

// The security of a record as income names it: its name and symbol without
// surrounding blanks.
QString SecurityNameOf(const InvestmentRecord& record);
QString SecuritySymbolOf(const InvestmentRecord& record);

// Whether two names are the same security's: the same words, letter case
// and blanks around them aside. A symbol never decides it: symbols are
// assigned and changed long after the income was entered.
bool IsSameSecurity(const QString& a, const QString& b);
// What IsSameSecurity compares: the same for two names of one security;
// empty for a name of blanks only.
QString SecurityKey(const QString& name);
bool BelongsTo(const IncomeEntry& entry, const InvestmentRecord& record);

// Why the entry cannot be stored, or nothing: a date off the calendar, no
// security, an amount that is not above zero or beyond what a record may
// carry, tax below zero or above the amount, a name or note too long.
std::optional<QString> IncomeEntryProblem(const IncomeEntry& entry);

// An amount as the window's money fields read it: dollars and cents or a
// fraction ("12.375", "12 3/8"), "$" and thousands separators ignored;
// nothing for an empty field. The sign is kept, so the rules above refuse
// a negative amount with their reason.
std::optional<Money> IncomeAmountEntered(const QString& typed);

// Net of tax: what reached the account.
inline Money ReceivedOf(const IncomeEntry& entry) {
    return entry.amount - entry.taxWithheld;
}

// Entries in the order they are listed: by date, then by the order they
// were stored in.
void SortIncomeEntries(std::vector<IncomeEntry>& entries);
