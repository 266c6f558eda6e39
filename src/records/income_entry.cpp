// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/income_entry.h"

#include <algorithm>

#include "core/blank_trimming.h"
#include "pricing/price_entry_figures.h"
#include "records/amount_limit.h"

// Converts kinds of income to texts and back, matches security names, checks an entry's fields and
// puts entries in order. Names are matched by IsSameSecurity or by comparing SecurityKey results;
// both trim blanks and ignore letter case, so a grouping by key agrees with a pairwise match. The
// functions keep no state, and IncomeEntryProblem reports on an entry without changing it.
QString IncomeKindText(IncomeKind kind) {
    switch (kind) {
    case IncomeKind::CashDividend:
        return QStringLiteral("Cash dividend");
    case IncomeKind::Interest:
        return QStringLiteral("Interest");
    case IncomeKind::ReturnOfCapital:
        return QStringLiteral("Return of capital");
    // Other shares the final return with a value outside the enumeration, so the function gives a
    // text either way.
    case IncomeKind::Other:
        break;
    }
    return QStringLiteral("Other");
}

// Compares against the texts IncomeKindText writes, so a written kind reads back as itself. An
// unknown text gives nothing rather than Other.
std::optional<IncomeKind> IncomeKindOf(const QString& text) {
    const QString t = text.trimmed();
    for (const IncomeKind kind : IncomeKinds()) {
        if (t.compare(IncomeKindText(kind), Qt::CaseInsensitive) == 0)
            return kind;
    }
    if (t.compare(QStringLiteral("Dividend"), Qt::CaseInsensitive) == 0)
        return IncomeKind::CashDividend;
    return std::nullopt;
}

std::vector<IncomeKind> IncomeKinds() {
    return {IncomeKind::CashDividend, IncomeKind::Interest, IncomeKind::ReturnOfCapital,
            IncomeKind::Other};
}

QString SecurityNameOf(const InvestmentRecord& record) {
    return WithoutSurroundingBlanks(record.Name);
}

QString SecuritySymbolOf(const InvestmentRecord& record) {
    return WithoutSurroundingBlanks(record.Symbol);
}

// A blank name matches nothing, not even another blank one; testing one side is enough, since a
// blank b then differs from a non-empty x.
bool IsSameSecurity(const QString& a, const QString& b) {
    const QString x = WithoutSurroundingBlanks(a);
    return !x.isEmpty() && x.compare(WithoutSurroundingBlanks(b), Qt::CaseInsensitive) == 0;
}

QString SecurityKey(const QString& name) {
    return WithoutSurroundingBlanks(name).toCaseFolded();
}

bool BelongsTo(const IncomeEntry& entry, const InvestmentRecord& record) {
    return IsSameSecurity(entry.security, record.Name);
}

// Returns the first problem found. The lengths count surrounding blanks, as the fields are
// measured untrimmed.
std::optional<QString> IncomeEntryProblem(const IncomeEntry& e) {
    if (!e.date.isValid() || e.date.year() < 1900 || e.date.year() > 2100)
        return QStringLiteral("the date is not a valid date from 1900 to 2100");
    if (WithoutSurroundingBlanks(e.security).isEmpty())
        return QStringLiteral("no security is named");
    if (e.security.size() > IncomeNameLength)
        return QStringLiteral("the security's name is longer than %1 characters")
            .arg(IncomeNameLength);
    if (e.symbol.size() > 6)
        return QStringLiteral("the symbol is longer than 6 characters");
    if (e.amount <= Money())
        return QStringLiteral("the amount is not more than zero");
    if (e.amount > LargestRecordAmount)
        return QStringLiteral("the amount is too large");
    if (e.taxWithheld < Money())
        return QStringLiteral("the tax withheld is less than zero");
    // Tax equal to the amount passes and leaves nothing received. The checks above have already
    // bounded the amount, so this bounds the tax too.
    if (e.taxWithheld > e.amount)
        return QStringLiteral("the tax withheld is more than the amount");
    if (e.note.size() > IncomeNoteLength)
        return QStringLiteral("the note is longer than %1 characters").arg(IncomeNoteLength);
    return std::nullopt;
}

std::optional<Money> IncomeAmountEntered(const QString& typed) {
    return EnteredAmount(typed);
}

// Entries not yet stored all have id 0: they come before stored ones of the same date, and the
// stable sort keeps their given order.
void SortIncomeEntries(std::vector<IncomeEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const IncomeEntry& a, const IncomeEntry& b) {
                         if (a.date != b.date)
                             return a.date < b.date;
                         return a.id < b.id;
                     });
}
