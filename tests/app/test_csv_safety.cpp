// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include "app/command_line.h"
#include "app/export_formats.h"
#include "app/income_csv.h"
#include "core/csv_cells.h"
#include "file_contents.h"
#include "pricing/price_history.h"
#include "pricing/symbol_database.h"
#include "record_builders.h"
#include "reports/realised_gains_figures.h"

using namespace Qt::StringLiterals;

namespace {

// What a CSV writer makes of a text put into its record: the CSV bytes.
using Exporter = std::function<QByteArray(const QString& text)>;

// Puts the text into the Name and the Comment, so a line that exports both shows it in two cells;
// everyExporter() counts on that number.
InvestmentRecord LossWithText(const QString& text) {
    // A loss, so that a number cell begins with "-" too.
    InvestmentRecord record = AcmeTrade(100, QDate(1993, 1, 4), 10, 5, QDate(1993, 7, 5), 8, 5);
    record.Name = text;
    record.Comment = text;
    record.Symbol = u"ACME"_s;
    // A second value below zero beside the loss; Money::fromReal() takes the amount as a plain
    // number.
    record.DividendYield = Money::fromReal(-0.01);
    return record;
}

// The pattern has no anchors, so a match may cover just a part of the cell. Callers must also
// compare the captured length with the cell's size: "-1+1" matches "-1", two characters of four,
// and is no plain number.
const QRegularExpression PlainNumber(u"-?[0-9]+(\\.[0-9]+)?"_s);

} // namespace

// Checks the CSV output at three levels: one cell, the whole output of an exporter, and the bytes
// a command line run writes. The first two read the CSV back with ReadCsvRows(), so they judge
// what a reader would see and not just the bytes.
class TestCsvSafety : public QObject {
    Q_OBJECT

private slots:
    // Two steps show in the expected cells: an apostrophe goes before a text that starts like a
    // formula, and quotes go round a text with a comma, a quote or a line break.
    void cellTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::newRow("plain") << u" plain text "_s << u" plain text "_s;
        QTest::newRow("comma") << u"a,b"_s << u"\"a,b\""_s;
        // Inside a quoted cell each quote is doubled, so the two quotes round hi become four, and
        // the cell gains an outer pair.
        QTest::newRow("quotes") << u"say \"hi\""_s << u"\"say \"\"hi\"\"\""_s;
        QTest::newRow("line feed") << u"lf\nonly"_s << u"\"lf\nonly\""_s;
        QTest::newRow("formula") << u"=1+1"_s << u"'=1+1"_s;
        QTest::newRow("plus") << u"+1"_s << u"'+1"_s;
        QTest::newRow("minus") << u"-1"_s << u"'-1"_s;
        QTest::newRow("at") << u"@SUM(A1)"_s << u"'@SUM(A1)"_s;
        QTest::newRow("tab") << u"\tx"_s << u"'\tx"_s;
        // Needs both steps. The apostrophe stands inside the quotes, because a reader strips the
        // quotes and looks at what is left. A tab gets the apostrophe but no quotes.
        QTest::newRow("carriage return") << u"\rx"_s << u"\"'\rx\""_s;
        QTest::newRow("formula with a comma") << u"=A1,B1"_s << u"\"'=A1,B1\""_s;
        QTest::newRow("inside is harmless") << u"1=1"_s << u"1=1"_s;
    }
    void cellTexts() {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QCOMPARE(CsvField(text), cell);
        // Read back, the cell is the neutralised text.
        const std::optional<QList<CsvRow>> rows = ReadCsvRows(CsvLine({CsvText(text)}));
        // A failed check returns from the test, so first() is not reached without a row.
        QVERIFY(rows && rows->size() == 1);
        QCOMPARE(rows->first().cells, QStringList{FormulaSafeText(text)});
    }

    // Every exporter: the text comes out with its apostrophe wherever it
    // was put, and no other cell starts like a formula unless it is a number.
    void everyExporter_data() {
        QTest::addColumn<Exporter>("exporter");
        // A lower bound for each run of the exporter, not an exact count.
        QTest::addColumn<int>("cellsWithText");
        QTest::addColumn<bool>("negative"); // a number cell of the line is negative
        QTest::newRow("export") << Exporter([](const QString& text) {
            return InvestmentCsvHeader() + InvestmentCsvLine(1, LossWithText(text));
        }) << 2 << true;
        QTest::newRow("export --spreadsheet") << Exporter([](const QString& text) {
            return SpreadsheetCsvHeader() +
                   SpreadsheetCsvLine(1, LossWithText(text), QDate(1994, 1, 1));
        }) << 2 << true;
        QTest::newRow("export --transactions") << Exporter([](const QString& text) {
            QByteArray csv = TransactionsCsvHeader();
            for (const Transaction& t : TransactionsOf(1, LossWithText(text), text))
                csv += t.line;
            return csv;
        }) << 4 << false; // the name and the ticker, on both lines
        // The ticker keeps six characters of the text, so the long formula appears there as
        // "=HYPER" after its apostrophe. The price of -1 supplies the negative number.
        QTest::newRow("export-symbols") << Exporter([](const QString& text) {
            SymbolRecord symbol = NewSymbolRecord(text.left(6));
            symbol.CurrentPrice = Money::fromReal(-1);
            symbol.Comment = text;
            return SymbolCsvHeader() + SymbolCsvLine(1, symbol);
        }) << 2 << true;
        // The description leads with the shares, so no cell starts with the
        // text; the loss is a negative number.
        QTest::newRow("report gains --csv") << Exporter([](const QString& text) {
            // The year must be that of the sale, 1993, for the trade to be in the report.
            return RealisedGainsCsv(RealisedGainsOf({{1, LossWithText(text)}}, 1993));
        }) << 0 << true;
        // Security, symbol and note carry the text, which makes three cells; the amount is
        // positive, so no cell may begin with a minus.
        QTest::newRow("export-income") << Exporter([](const QString& text) {
            IncomeEntry entry;
            entry.date = QDate(1993, 7, 5);
            entry.security = text;
            entry.symbol = text.left(6);
            entry.amount = Money::fromReal(5);
            entry.note = text;
            return IncomeCsvHeader() + IncomeCsvLine(entry);
        }) << 3 << false;
        // This one goes through the disk: the price is recorded in a temporary home and exported
        // from there. The folder goes when the lambda returns, and the bytes are already in csv by
        // then.
        QTest::newRow("export-prices") << Exporter([](const QString& text) {
            QTemporaryDir home;
            HistoryPrice price;
            price.symbol = text.left(6);
            price.date = QDate(1993, 7, 5);
            price.price = Money::fromReal(8);
            price.source = PriceSource::Import;
            price.origin = text;
            price.learnt = QDateTime(QDate(1993, 7, 5), QTime(9, 0), Qt::UTC);
            QByteArray csv;
            // Empty bytes make the check for at least two rows fail, so an error here cannot pass
            // as a good export.
            if (!RecordPriceHistory(home.path(), {price}) ||
                !ExportPriceHistory(home.path(), QString(), csv))
                return QByteArray();
            return csv;
        }) << 2 << false;
    }
    void everyExporter() {
        QFETCH(Exporter, exporter);
        QFETCH(int, cellsWithText);
        QFETCH(bool, negative);
        // The last text also holds quotes and a comma, so it needs quoting as well as the
        // apostrophe.
        for (const QString& text :
             {u"=1+1"_s, u"+1"_s, u"-1"_s, u"@SUM(A1)"_s, u"=HYPERLINK(\"x\",\"y\")"_s}) {
            const std::optional<QList<CsvRow>> rows = ReadCsvRows(exporter(text));
            QVERIFY2(rows && rows->size() >= 2, qPrintable(text));
            int found = 0;
            int negativeNumbers = 0;
            for (const CsvRow& row : rows->sliced(1)) {
                // A comma that escaped its quotes would split a cell and make the line longer than
                // the header.
                QCOMPARE(row.cells.size(), rows->first().cells.size());
                for (const QString& cell : row.cells) {
                    // Accepts a shortened text too: for "'=HYPER", seven characters, it compares
                    // with the first six of the text. The size check keeps a lone apostrophe from
                    // counting, since it would match an empty prefix.
                    if (cell == u'\'' + text.left(cell.size() - 1) && cell.size() > 1)
                        ++found;
                    // The empty check must come first, as front() needs a character.
                    if (cell.isEmpty() || !QStringLiteral("=+-@\t\r").contains(cell.front()))
                        continue;
                    QVERIFY2(
                        PlainNumber.match(cell).hasMatch() &&
                            PlainNumber.match(cell).capturedLength() == cell.size(),
                        qPrintable(u"%1: the cell %2 would run as a formula"_s.arg(text, cell)));
                    // The text "-1" without its apostrophe would be counted here as a number; it
                    // is the count in found that then falls short.
                    ++negativeNumbers;
                }
            }
            QVERIFY2(found >= cellsWithText, qPrintable(u"%1: found %2"_s.arg(text).arg(found)));
            // Works both ways: a number given an apostrophe would leave no negative cell where one
            // is due, and a stray one fails the exporters that should have none.
            QVERIFY2((negativeNumbers > 0) == negative, "a negative number stays a number");
        }
    }

    // --bom puts the mark before the header and nowhere else, for every
    // command that writes CSV; without it the file starts with the header.
    void byteOrderMark() {
        QTemporaryDir dir;
        const QString data = dir.filePath(u"data.wat"_s);
        QVERIFY(WriteAll(data, DataFileBytes({LossWithText(u"Société Générale"_s)})));
        const QString home = dir.filePath(u"home"_s);
        // The home must exist before the symbol file is written into it. It gets nothing else, so
        // export-prices and export-income run with no prices or income recorded and must still
        // succeed.
        QVERIFY(QDir().mkpath(home));
        QVERIFY(WriteAll(SymbolDatabasePath(home), EncodeSymbolRecord(NewSymbolRecord(u"ACME"_s))));
        HomeEnvironment environment;
        environment.currentDir = dir.path();
        // A fixed day keeps the output independent of the clock.
        environment.today = QDate(1994, 1, 1);
        const QByteArray bom = Utf8ByteOrderMark.toByteArray();
        for (const QStringList& arguments :
             {QStringList{u"export"_s, data}, QStringList{u"export"_s, u"--spreadsheet"_s, data},
              QStringList{u"export"_s, u"--transactions"_s, data},
              QStringList{u"export-symbols"_s, u"--home"_s, home},
              QStringList{u"export-prices"_s, u"--home"_s, home},
              QStringList{u"export-income"_s, u"--home"_s, home},
              QStringList{u"report"_s, u"gains"_s, u"--year"_s, u"1993"_s, u"--csv"_s, u"--home"_s,
                          home, data}}) {
            const ToolRun plain = RunCommandLineTool(ParseCommandLine(arguments), environment);
            QVERIFY2(plain.exitStatus == 0, plain.err.constData());
            QVERIFY(!plain.out.startsWith(bom));
            const ToolRun marked = RunCommandLineTool(
                ParseCommandLine(arguments + QStringList{u"--bom"_s}), environment);
            QCOMPARE(marked.exitStatus, 0);
            // Comparing the whole output also proves that the mark is not repeated further down
            // and that the option changes nothing else.
            QCOMPARE(marked.out, bom + plain.out);
        }
        // The refusal comes from parsing alone; no command is run.
        QCOMPARE(ParseCommandLine({u"sort"_s, u"--by"_s, u"date"_s, u"--bom"_s}).error,
                 u"option '--bom' belongs to the commands that write CSV: export, "
                 "export-symbols, export-prices, export-income and report gains --csv"_s);
        // A file that cannot be read writes nothing, mark included.
        const ToolRun missing = RunCommandLineTool(
            ParseCommandLine({u"export"_s, u"--bom"_s, dir.filePath(u"none.wat"_s)}), environment);
        QCOMPARE(missing.exitStatus, 1);
        QCOMPARE(missing.out, QByteArray());
    }
};

// Runs without a GUI application, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestCsvSafety)
#include "test_csv_safety.moc"
