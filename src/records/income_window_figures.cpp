// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/income_window_figures.h"

#include <algorithm>

#include "records/format_picture.h"

// Works out what the income window shows and what its typed fields mean, without touching widgets
// or the database. Here the records and entries are merged into one list of securities: names from
// the records first, then names that only entries carry, with IsSameSecurity deciding which
// spellings belong together. Other functions turn an entry into list and field text, and
// IncomeEntryOf goes the opposite way, from typed text to a checked entry or the message that
// refuses it. The remaining ones word the messages.
std::vector<IncomeSecurity> IncomeSecuritiesOf(const std::vector<NumberedRecord>& records,
                                               const std::vector<IncomeEntry>& entries) {
    std::vector<IncomeSecurity> held;
    const auto find = [](std::vector<IncomeSecurity>& list, const QString& name) {
        return std::find_if(list.begin(), list.end(),
                            [&](const IncomeSecurity& s) { return IsSameSecurity(s.name, name); });
    };
    for (const NumberedRecord& item : records) {
        const QString name = SecurityNameOf(item.record);
        // A record without a name cannot be listed or matched to an entry, so it is passed over.
        if (name.isEmpty())
            continue;
        auto known = find(held, name);
        if (known == held.end()) {
            held.push_back({name, SecuritySymbolOf(item.record), true});
        } else if (known->symbol.isEmpty()) {
            // Filled only while still empty, so a later record can supply a missing symbol but not
            // replace one already found.
            known->symbol = SecuritySymbolOf(item.record);
        }
    }
    // Kept apart from held so that each group is sorted on its own and these can follow as a
    // block.
    std::vector<IncomeSecurity> gone;
    for (const IncomeEntry& entry : entries) {
        if (find(held, entry.security) != held.end())
            continue;
        auto known = find(gone, entry.security);
        if (known == gone.end())
            gone.push_back({entry.security, entry.symbol, false});
        else if (known->symbol.isEmpty())
            known->symbol = entry.symbol;
    }
    const auto byName = [](const IncomeSecurity& a, const IncomeSecurity& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    };
    // The sort is stable: names that differ only in letter case compare as equal and keep the
    // order in which they were met.
    std::stable_sort(held.begin(), held.end(), byName);
    std::stable_sort(gone.begin(), gone.end(), byName);
    held.insert(held.end(), gone.begin(), gone.end());
    return held;
}

QString IncomeSecurityText(const IncomeSecurity& s) {
    QString text = s.name;
    if (!s.symbol.isEmpty())
        text += QStringLiteral(" (") + s.symbol + u')';
    if (!s.hasRecords)
        text += QStringLiteral("  (no records)");
    return text;
}

// The backslash makes the slash a literal character of the picture. March 15, 2026 is put together
// from "03/", "15/" and "2026".
QString IncomeDateText(const QDate& date) {
    return FormatPicture(date.month(), QStringLiteral("00\\/")) +
           FormatPicture(date.day(), QStringLiteral("00\\/")) +
           FormatPicture(date.year(), QStringLiteral("0000"));
}

// The raw value counts ten-thousandths, so a remainder by 100 means a third or fourth decimal is
// in use. 12.50 is 125000, remainder 0, and shows as "12.50"; 12.3456 is 123456, remainder 56, and
// keeps all four.
QString IncomeFieldAmountText(Money amount) {
    // Four decimals only where the amount has them, so a stored amount shows
    // whole and saving it unchanged changes nothing.
    return amount.raw() % 100 == 0 ? FormatPicture(amount, QStringLiteral("0.00"))
                                   : FormatPicture(amount, QStringLiteral("0.0000"));
}

// The kind is padded to 18 characters so that the amounts start in one column in the list's
// monospace font. A longer kind text is not cut and would push its amount to the right.
QString IncomeEntryText(const IncomeEntry& e) {
    QString text = IncomeDateText(e.date) + QStringLiteral("  ") +
                   IncomeKindText(e.kind).leftJustified(18) +
                   FormatPicture(e.amount, QStringLiteral("$###,###,##0.00"));
    if (!e.taxWithheld.isZero())
        text +=
            QStringLiteral("  tax ") + FormatPicture(e.taxWithheld, QStringLiteral("$#,##0.00"));
    if (!e.note.isEmpty())
        text += QStringLiteral("  ") + e.note;
    return text;
}

std::variant<IncomeEntry, Message> IncomeEntryOf(const IncomeSecurity& security,
                                                 const IncomeFields& fields) {
    const auto refuse = [](const QString& text) {
        return Message{text, IncomeErrorTitle, MessageStyle::IconExclamation};
    };
    IncomeEntry entry;
    entry.security = security.name;
    entry.symbol = security.symbol;
    entry.kind = fields.kind;
    entry.note = fields.note;
    // The format must match in full, and QDate also refuses days that do not exist, such as
    // 02/30/2026.
    entry.date = QDate::fromString(fields.date.trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!entry.date.isValid())
        return refuse(QStringLiteral("Enter the date the income was received, as mm/dd/yyyy."));
    const std::optional<Money> amount = IncomeAmountEntered(fields.amount);
    if (!amount)
        return refuse(QStringLiteral("Enter the amount received, before any tax withheld."));
    entry.amount = *amount;
    // Unlike the amount, the tax is optional: where no value comes back, it is taken as zero.
    entry.taxWithheld = IncomeAmountEntered(fields.tax).value_or(Money());
    // The same check runs again in the store before writing. Asking here lets the user see the
    // reason before the database is involved. The id is left for the caller to set.
    if (const std::optional<QString> problem = IncomeEntryProblem(entry))
        return refuse(QStringLiteral("The entry was not saved: ") + *problem + u'.');
    return entry;
}

Message DeleteIncomeQuestion(const IncomeEntry& entry) {
    return {QStringLiteral("Delete this income entry?") + LineBreak + LineBreak +
                IncomeEntryText(entry),
            QStringLiteral("Delete Income"), MessageStyle::YesNo | MessageStyle::IconQuestion};
}

Message IncomeSaveFailedMessage(const QString& reason) {
    return {QStringLiteral("The income could not be saved; nothing was changed.") + LineBreak +
                LineBreak + reason,
            IncomeErrorTitle, MessageStyle::IconExclamation};
}

Message IncomeUnreadableMessage(const QString& reason) {
    return {QStringLiteral("The income could not be read, so the report was not printed.") +
                LineBreak + LineBreak + reason,
            QStringLiteral("Income Not Available"), MessageStyle::IconExclamation};
}
