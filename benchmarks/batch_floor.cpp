// SPDX-License-Identifier: GPL-3.0-or-later
// The batch commands' floor for make bench: a QtCore program doing the least
// a command does. "batch_floor --version" prints a version; "batch_floor
// export FILE" reads a data file whole, decodes each record with the
// program's decoder and writes the CSV tallyport export writes, with
// snprintf and fwrite.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTextStream>

#include <charconv>
#include <cstdio>
#include <cstring>

#include "records/investment_record.h"

#ifndef TALLYPORT_VERSION
// Stands in when the build defines no version, so that --version still has a word to print.
#define TALLYPORT_VERSION "unknown"
#endif

namespace {

std::FILE* const Out = stdout;

// A text field: trailing blanks left out, quoted when it holds a comma, a
// quote or a line break.
void Text(const QString& text) {
    // Counts back over blanks only at the end: "AB  " keeps two characters, and a text of nothing
    // but blanks becomes an empty field.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    const QByteArray bytes = text.left(end).toUtf8();
    // Looking at single UTF-8 bytes is enough: these four are ASCII, and no byte of a longer UTF-8
    // sequence equals an ASCII one.
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') ||
        bytes.contains('\r')) {
        QByteArray quoted = bytes;
        quoted.replace("\"", "\"\"");
        std::fputc('"', Out);
        std::fwrite(quoted.constData(), 1, static_cast<size_t>(quoted.size()), Out);
        std::fputc('"', Out);
    } else {
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), Out);
    }
    // The comma ends the field rather than starting the next. Export writes the last column
    // itself, with a line feed in place of the comma.
    std::fputc(',', Out);
}

void Whole(long long value) {
    std::fprintf(Out, "%lld,", value);
}

void Amount(Money value) {
    const qint64 raw = value.raw();
    // Negating after the cast to unsigned also holds for the lowest qint64, whose negation would
    // overflow as a signed number.
    const unsigned long long magnitude =
        raw < 0 ? 0 - static_cast<unsigned long long>(raw) : static_cast<unsigned long long>(raw);
    // The raw value counts ten-thousandths: -123456 prints as -12.3456. The sign is written apart
    // because -5000 has a whole part of 0, which could not carry it.
    std::fprintf(Out, "%s%llu.%04llu,", raw < 0 ? "-" : "", magnitude / 10000, magnitude % 10000);
}

void Single(float value) {
    char text[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same float,
    // 100.5 as "100.5", and ignores the locale. It adds no closing null, so the length comes from
    // written.ptr.
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    std::fwrite(text, 1, static_cast<size_t>(written.ptr - text), Out);
    std::fputc(',', Out);
}

int Export(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray content = file.readAll();
    std::fputs("Record,Name,Shares,BuyYear,BuyMonth,BuyDay,BuyPrice,BuyCommission,SellYear,"
               "SellMonth,SellDay,SellPrice,SellCommission,Symbol,CurrentPrice,DividendYield,"
               "PriceYear,PriceMonth,PriceDay,PERatio,RecordType,Comment,FormatMarker\n",
               Out);
    // Whole records only: the division leaves out a shorter piece at the end, and an empty file
    // gives just the heading line.
    const qsizetype count = content.size() / InvestmentRecord::Length;
    for (qsizetype n = 0; n < count; ++n) {
        const InvestmentRecord r = DecodeInvestmentRecord(
            content.mid(n * InvestmentRecord::Length, InvestmentRecord::Length));
        Whole(n + 1);
        Text(r.Name);
        Single(r.Shares);
        Whole(r.BuyYear);
        Whole(r.BuyMonth);
        Whole(r.BuyDay);
        Amount(r.BuyPrice);
        Amount(r.BuyCommission);
        Whole(r.SellYear);
        Whole(r.SellMonth);
        Whole(r.SellDay);
        Amount(r.SellPrice);
        Amount(r.SellCommission);
        Text(r.Symbol);
        Amount(r.CurrentPrice);
        Amount(r.DividendYield);
        Whole(r.PriceYear);
        Whole(r.PriceMonth);
        Whole(r.PriceDay);
        Single(r.PERatio);
        Text(r.RecordType);
        Text(r.Comment);
        std::fprintf(Out, "%d\n", static_cast<int>(r.FormatMarker));
    }
    // Output still in the buffer is written here, so a write that fails at this point becomes exit
    // status 1.
    return std::fflush(Out) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        // The stream is a temporary: it is destroyed at the end of the statement, which flushes
        // the text before main returns.
        QTextStream(stdout) << QStringLiteral("Tallyport ") << QLatin1String(TALLYPORT_VERSION)
                            << '\n';
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "export") == 0)
        return Export(argv[2]);
    std::fputs("usage: batch_floor --version | export FILE\n", stderr);
    return 2;
}
