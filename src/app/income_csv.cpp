// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/income_csv.h"

#include <QRegularExpression>

#include "app/command_line.h"
#include "core/blank_trimming.h"

// Writes income entries as CSV and reads such a file back into checked entries. Writing is one
// header and then one line per entry. Reading goes in stages: the bytes are decoded, CsvRecords
// splits the text into records with their line numbers, the header maps each known column to its
// position, and each later record is converted field by field and put to IncomeEntryProblem. A
// fault in the encoding or the header ends the read with error set, while a fault in one record
// adds a refusal and the loop goes on.
QByteArray IncomeCsvHeader() {
    return QByteArrayLiteral("Date,Security,Symbol,Kind,Amount,TaxWithheld,Note\n");
}

// The fields must stay in the order IncomeCsvHeader names them, because the reader finds each
// column by its heading and would take a moved value for another field.
QByteArray IncomeCsvLine(const IncomeEntry& e) {
    const QStringList fields = {e.date.toString(Qt::ISODate),
                                CsvField(e.security),
                                CsvField(e.symbol),
                                CsvField(IncomeKindText(e.kind)),
                                MoneyCsvText(e.amount),
                                MoneyCsvText(e.taxWithheld),
                                CsvField(e.note)};
    return fields.join(u',').toUtf8() + '\n';
}

QList<CsvRecord> CsvRecords(const QString& text) {
    QList<CsvRecord> records;
    CsvRecord current;
    QString field;
    bool quoted = false;
    bool any = false; // the record has begun
    int line = 1;
    current.line = 1;
    const auto endRecord = [&] {
        current.fields.append(field);
        records.append(current);
        current = CsvRecord{};
        field.clear();
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!any) {
            current.line = line;
            any = true;
        }
        if (quoted) {
            if (c == u'"') {
                // A doubled quote stands for one quote, and the extra step of i keeps its second
                // half from closing the field: "a ""b""" is read as a "b".
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field.append(u'"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field.append(c);
            }
            continue;
        }
        // A quote opens a quoted field only where the field is still empty; in ab"c it is ordinary
        // text.
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == u',') {
            current.fields.append(field);
            field.clear();
        } else if (c == u'\n') {
            ++line;
            // An empty line still yields a record, with one empty field, which IsBlank lets the
            // reader pass over.
            endRecord();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // The line feed ends the record.
        } else {
            field.append(c);
        }
    }
    if (quoted) {
        current.unterminated = true;
        endRecord();
    } else if (any) {
        // After a closing line feed any is false, so the end of the text adds no empty record.
        endRecord();
    }
    return records;
}

std::optional<Money> IncomeCsvAmount(const QString& text) {
    static const QRegularExpression amount(
        QStringLiteral("^(-?)([0-9]{1,15})(?:\\.([0-9]{1,4}))?$"));
    const QRegularExpressionMatch match = amount.match(WithoutSurroundingBlanks(text));
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 whole = match.captured(2).toLongLong();
    // Padding on the right turns the decimals into ten-thousandths: "12.5" gives "5000", and no
    // decimals give "0000".
    const qint64 fraction = match.captured(3).leftJustified(4, u'0').toLongLong();
    const qint64 raw = whole * Money::Scale + fraction;
    // The sign is applied to the finished sum, so "-0.50" stays negative although its whole part
    // is 0.
    return Money::fromRaw(match.captured(1).isEmpty() ? raw : -raw);
}

namespace {

bool IsBlank(const CsvRecord& record) {
    for (const QString& field : record.fields) {
        if (!WithoutSurroundingBlanks(field).isEmpty())
            return false;
    }
    return true;
}

// A field's text for a message: quoted, cut short.
QString Shown(const QString& text) {
    return u'"' + (text.size() > 40 ? text.left(40) + QStringLiteral("...") : text) + u'"';
}

} // namespace

IncomeFileRead ReadIncomeCsv(const QByteArray& bytes) {
    IncomeFileRead read;
    QByteArray content = bytes;
    // The byte order mark goes first, so that it can neither join the first column name nor count
    // in the comparison below.
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    const QString text = QString::fromUtf8(content);
    // Decoding replaces malformed bytes instead of failing, so only a text that encodes back to
    // the same bytes was valid UTF-8.
    if (text.toUtf8() != content) {
        read.error = QStringLiteral("the file is not UTF-8 text");
        return read;
    }
    QList<CsvRecord> records = CsvRecords(text);
    while (!records.isEmpty() && IsBlank(records.first()))
        records.removeFirst();
    if (records.isEmpty()) {
        read.error = QStringLiteral("the file is empty: it needs a header line naming "
                                    "Date, Security, Kind and Amount");
        return read;
    }
    const CsvRecord header = records.takeFirst();
    const QStringList names = {QStringLiteral("date"),   QStringLiteral("security"),
                               QStringLiteral("symbol"), QStringLiteral("kind"),
                               QStringLiteral("amount"), QStringLiteral("taxwithheld"),
                               QStringLiteral("note")};
    // The enumerators index both names and column, so they must keep the order of names; column
    // holds each one's position in the file, or -1 when the header leaves it out.
    enum { Date, Security, Symbol, Kind, Amount, Tax, Note };
    std::vector<int> column(names.size(), -1);
    for (int i = 0; i < header.fields.size(); ++i) {
        const QString name = WithoutSurroundingBlanks(header.fields[i]).toLower();
        const qsizetype known = names.indexOf(name);
        if (known < 0) {
            read.error = QStringLiteral("line %1: the header names an unknown column %2")
                             .arg(header.line)
                             .arg(Shown(header.fields[i]));
            return read;
        }
        if (column[known] >= 0) {
            read.error = QStringLiteral("line %1: the header names the column %2 twice")
                             .arg(header.line)
                             .arg(Shown(header.fields[i]));
            return read;
        }
        column[known] = i;
    }
    for (const int needed : {Date, Security, Kind, Amount}) {
        if (column[needed] < 0) {
            read.error = QStringLiteral("line %1: the header does not name the column %2")
                             .arg(header.line)
                             .arg(Shown(names[needed]));
            return read;
        }
    }

    for (const CsvRecord& record : records) {
        if (IsBlank(record))
            continue;
        const auto refuse = [&](const QString& reason) {
            read.refused.push_back({record.line, reason});
        };
        if (record.unterminated) {
            refuse(QStringLiteral("a quoted field is never closed"));
            continue;
        }
        // This must come before field is used, since the positions taken from the header index
        // straight into the record's fields.
        if (record.fields.size() != header.fields.size()) {
            refuse(QStringLiteral("it has %1 fields, the header %2")
                       .arg(record.fields.size())
                       .arg(header.fields.size()));
            continue;
        }
        const auto field = [&](int which) {
            return column[which] < 0 ? QString()
                                     : WithoutSurroundingBlanks(record.fields[column[which]]);
        };
        IncomeEntry entry;
        static const QRegularExpression iso(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
        const QString date = field(Date);
        // The pattern settles the shape and the calendar the rest: 2024-2-5 fails the pattern,
        // 2024-02-30 passes it but gives an invalid date.
        entry.date = iso.match(date).hasMatch() ? QDate::fromString(date, Qt::ISODate) : QDate();
        if (!entry.date.isValid()) {
            refuse(QStringLiteral("the date %1 is not a date written yyyy-mm-dd").arg(Shown(date)));
            continue;
        }
        entry.security = field(Security);
        entry.symbol = field(Symbol);
        const std::optional<IncomeKind> kind = IncomeKindOf(field(Kind));
        if (!kind) {
            refuse(QStringLiteral("the kind %1 is none of Cash dividend, Interest, Return of "
                                  "capital, Other")
                       .arg(Shown(field(Kind))));
            continue;
        }
        entry.kind = *kind;
        const std::optional<Money> amount = IncomeCsvAmount(field(Amount));
        if (!amount) {
            refuse(QStringLiteral("the amount %1 is not a number like 12.50")
                       .arg(Shown(field(Amount))));
            continue;
        }
        entry.amount = *amount;
        if (!field(Tax).isEmpty()) {
            const std::optional<Money> tax = IncomeCsvAmount(field(Tax));
            if (!tax) {
                refuse(QStringLiteral("the tax withheld %1 is not a number like 1.25")
                           .arg(Shown(field(Tax))));
                continue;
            }
            entry.taxWithheld = *tax;
        }
        // Unlike the other fields, the note keeps its surrounding blanks.
        entry.note = column[Note] < 0 ? QString() : record.fields[column[Note]];
        if (const std::optional<QString> problem = IncomeEntryProblem(entry)) {
            refuse(*problem);
            continue;
        }
        // Both lists grow together, so lines[i] belongs to entries[i].
        read.entries.push_back(entry);
        read.lines.push_back(record.line);
    }
    return read;
}
