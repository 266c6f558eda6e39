// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

#include <variant>
#include <vector>

#include "core/message.h"
#include "records/income_entry.h"

// The core half of the income window (IncomeForm): which securities it
// lists, how it lists a security's entries, and the entry rules of its
// fields.

struct IncomeSecurity {
    QString name;   // as its first record (or entry) writes it
    QString symbol; // the first its records carry; else its entries'
    bool hasRecords = false;
};

// Every security of the records, in name order (letter case aside), then
// those only income names, in the same order.
std::vector<IncomeSecurity> IncomeSecuritiesOf(const std::vector<NumberedRecord>& records,
                                               const std::vector<IncomeEntry>& entries);

// "Acme Corp (ACME)"; a security without records says so: "Gone Ltd  (no records)".
QString IncomeSecurityText(const IncomeSecurity& security);

// One line of the entry list: date, kind, amount, tax and note.
QString IncomeEntryText(const IncomeEntry& entry);

// The texts of an entry in the window's fields: the date "mm/dd/yyyy", the
// amounts with two decimals (more where the amount has them).
QString IncomeDateText(const QDate& date);
QString IncomeFieldAmountText(Money amount);

// What the fields hold, as typed.
struct IncomeFields {
    QString date; // a date field's text, "03/15/2026"
    IncomeKind kind = IncomeKind::CashDividend;
    QString amount;
    QString tax;
    QString note;
};

// The entry the fields make for the security, or the message that refuses
// them (nothing is stored then).
std::variant<IncomeEntry, Message> IncomeEntryOf(const IncomeSecurity& security,
                                                 const IncomeFields& fields);

inline const QString IncomeErrorTitle = QStringLiteral("Income Entry Error");
inline const QString IncomeWindowCaption = QStringLiteral("Income Received");
// Asked before an entry is deleted.
Message DeleteIncomeQuestion(const IncomeEntry& entry);
// A save or delete the database refused; nothing was changed.
Message IncomeSaveFailedMessage(const QString& reason);
// A report asked to print income the database cannot give: nothing printed.
Message IncomeUnreadableMessage(const QString& reason);
