// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <limits>
#include <optional>
#include <sys/stat.h>

#include "app/batch_home_lock.h"
#include "app/command_line.h"
#include "app/settings_file.h"
#include "desk_folders.h"
#include "file_contents.h"
#include "permissions_bind_root.h"
#include "pricing/symbol_database.h"
#include "records/investment_record.h"
#include "system/single_instance.h"

using namespace Qt::Literals::StringLiterals;

// Checks the command line of the program at four depths: the parser's result, the text of single
// CSV fields, the export functions, and whole runs, made in this process or by starting the
// executable. Helpers build small binary files and hold the exact CSV expected from them, so one
// pair of constants serves many tests. A run normally goes from arguments through ParseCommandLine
// to RunCommandLineTool, whose exit status, output and error text are compared byte for byte. The
// tests share one temporary folder, replaced before every test row, so no row sees the files of
// another.
Q_DECLARE_METATYPE(Command)

namespace {

// Two records that exercise every column: quoting, Windows-1252 text,
// negative money, singles and a comment with a line break.
QByteArray TwoInvestments() {
    InvestmentRecord first;
    // The quotes and the comma force quoting in the CSV. The three trailing blanks must be gone
    // there, while the leading blanks of the second record's name must stay.
    first.Name = u"Caf\u00e9, \"Best\"   "_s;
    first.Shares = 12.3f;
    first.BuyYear = 1993;
    first.BuyMonth = 6;
    first.BuyDay = 17;
    // Raw money counts ten-thousandths: 123456 is written as 12.3456, and the -500 below as
    // -0.0500, with its sign kept although the whole part is zero.
    first.BuyPrice = Money::fromRaw(123456);
    first.BuyCommission = Money::fromRaw(-500);
    first.Symbol = u"IBM"_s;
    first.CurrentPrice = Money::fromRaw(200000);
    first.DividendYield = Money::fromRaw(350);
    first.PriceYear = 1994;
    first.PriceMonth = 1;
    first.PriceDay = 5;
    first.PERatio = 8;
    first.RecordType = u"STK"_s;
    // The line break and the euro sign must survive the way into the record and out again: the CSV
    // holds the same CR LF inside quotes, and the sign as three UTF-8 bytes.
    first.Comment = u"line one\r\nline two \u20ac"_s;
    first.FormatMarker = InvestmentRecord::CurrentFormatMarker;

    InvestmentRecord second;
    second.Name = u"  Plain"_s;
    second.Shares = 100;
    second.SellYear = 1992;
    second.SellMonth = 12;
    second.SellDay = 31;
    second.SellPrice = Money::fromRaw(10000000);
    second.SellCommission = Money::fromRaw(12345);
    // A third has no exact float. The CSV shows 0.33333334, the shortest digits that lead back to
    // the same float.
    second.PERatio = 1.0f / 3.0f;
    second.FormatMarker = 0; // only record 1 is checked
    // The order decides the number in the first CSV column. Each record takes 306 bytes, so the
    // whole is 612 bytes, a size the tests of cut files build on.
    return EncodeInvestmentRecord(first) + EncodeInvestmentRecord(second);
}

// Must be changed together with TwoInvestments(). Lines end with a bare LF; the one CR LF here
// belongs to the quoted comment of record 1, so that record covers two lines of text.
const QByteArray TwoInvestmentsCsv =
    "Record,Name,Shares,BuyYear,BuyMonth,BuyDay,BuyPrice,BuyCommission,SellYear,SellMonth,"
    "SellDay,SellPrice,SellCommission,Symbol,CurrentPrice,DividendYield,PriceYear,PriceMonth,"
    "PriceDay,PERatio,RecordType,Comment,FormatMarker\n"
    "1,\"Caf\xc3\xa9, \"\"Best\"\"\",12.3,1993,6,17,12.3456,-0.0500,0,0,0,0.0000,0.0000,IBM,"
    "20.0000,0.0350,1994,1,5,8,STK,\"line one\r\nline two \xe2\x82\xac\",9631\n"
    "2,  Plain,100,0,0,0,0.0000,0.0000,1992,12,31,1000.0000,1.2345,,0.0000,0.0000,0,0,0,"
    "0.33333334,,,0\n";

// Builds one 252-byte symbol record. NewSymbolRecord supplies what is not set here, which is why
// OneSymbolCsv expects the comment "Enter Comment Here:" and a LowPrice of 0.0000.
QByteArray OneSymbol() {
    SymbolRecord symbol = NewSymbolRecord(u"MSFT"_s);
    symbol.CurrentPrice = Money::fromRaw(853750);
    // One raw unit below zero is the smallest negative amount, written as -0.0001.
    symbol.DividendPerShare = Money::fromRaw(-1);
    symbol.EarningsPerShare = Money::fromRaw(31000);
    symbol.PriceYear = 1995;
    symbol.PriceMonth = 3;
    symbol.PriceDay = 9;
    symbol.HighPrice = Money::fromRaw(900000);
    return EncodeSymbolRecord(symbol);
}

const QByteArray OneSymbolCsv =
    "Record,Symbol,CurrentPrice,DividendPerShare,EarningsPerShare,PriceYear,PriceMonth,PriceDay,"
    "HighPrice,LowPrice,Comment\n"
    "1,MSFT,85.3750,-0.0001,3.1000,1995,3,9,90.0000,0.0000,Enter Comment Here:\n";

// Follows the error line of a usage error, the kind that exits with status 2. Failures while a
// command runs exit with 1 and go without it.
const QByteArray UsageHint = "Try 'tallyport --help' for more information.\n";

// A folder or a pipe at path, for the cases where a file is expected.
bool MakeInPlaceOfAFile(const QString& kind, const QString& path) {
    if (kind == u"folder"_s)
        return QDir().mkdir(path);
    // mkfifo is a POSIX call that wants the path as bytes in the file system's encoding and
    // returns 0 on success. The pipe has no writer, so a plain blocking open for reading would
    // hang on it.
    if (kind == u"fifo"_s)
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    // Any other kind makes nothing and counts as success, so callers can pass their situation on
    // without checking it first, such as "empty", "cut" or "loop".
    return true;
}

// An export whose output is gathered into csv.
CsvExport Exported(const QString& path) {
    // The lambda holds a reference to this local, so it may be called only while
    // ExportInvestmentFile runs.
    QByteArray csv;
    CsvExport exported = ExportInvestmentFile(path, [&csv](const QByteArray& bytes) {
        csv += bytes;
        // An empty string tells the exporter that the piece was taken; any text would end the
        // export and become its error.
        return QString();
    });
    // With an output function the exporter leaves csv empty, as exportStreamsTheCsv checks.
    // Filling it here lets the tests look at one result for text, warning and error.
    exported.csv = csv;
    return exported;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without that ending, which then runs once for each row.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each row of a table. Assigning the
    // new folder destroys the old QTemporaryDir, which deletes its files.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // Each row gives the arguments without the program name and the complete result expected. Rows
    // with an error also fix the command, home and file, since parse() compares all four fields.
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        // A null string, which Qt compares as equal to an empty one, so a row does not tell "not
        // given" from "given but empty".
        const QString none;
        QTest::newRow("windows") << QStringList{} << Command::StartWindows << none << none << none;
        QTest::newRow("windows with a home") << QStringList{u"--home"_s, u"/h"_s}
                                             << Command::StartWindows << u"/h"_s << none << none;
        QTest::newRow("home with =")
            << QStringList{u"--home=/h"_s} << Command::StartWindows << u"/h"_s << none << none;
        QTest::newRow("export") << QStringList{u"export"_s} << Command::Export << none << none
                                << none;
        QTest::newRow("export, home and file")
            << QStringList{u"export"_s, u"--home"_s, u"/h"_s, u"a.wat"_s} << Command::Export
            << u"/h"_s << u"a.wat"_s << none;
        QTest::newRow("home before the command") << QStringList{u"--home"_s, u"/h"_s, u"export"_s}
                                                 << Command::Export << u"/h"_s << none << none;
        // After "--" a word that starts with a dash is a file name, no longer an option.
        QTest::newRow("a file named like an option")
            << QStringList{u"export"_s, u"--"_s, u"-odd.wat"_s} << Command::Export << none
            << u"-odd.wat"_s << none;
        QTest::newRow("export-symbols")
            << QStringList{u"export-symbols"_s} << Command::ExportSymbols << none << none << none;
        QTest::newRow("export-symbols of a home")
            << QStringList{u"export-symbols"_s, u"--home"_s, u"/h"_s} << Command::ExportSymbols
            << u"/h"_s << none << none;
        QTest::newRow("create-demo") << QStringList{u"create-demo"_s, u"--home=d"_s}
                                     << Command::CreateDemo << u"d"_s << none << none;
        QTest::newRow("help") << QStringList{u"--help"_s} << Command::Help << none << none << none;
        // Help replaces a command given before it: the result is Help, not Export.
        QTest::newRow("help after a command")
            << QStringList{u"export"_s, u"-h"_s} << Command::Help << none << none << none;
        // The bad option comes first, yet no error is expected. The parser therefore may not
        // settle on the first error before it has looked for a request for help.
        QTest::newRow("help wins over a bad option")
            << QStringList{u"--bogus"_s, u"--help"_s} << Command::Help << none << none << none;
        QTest::newRow("version") << QStringList{u"--version"_s} << Command::Version << none << none
                                 << none;

        // A data file, as a file manager or a user in a terminal names it.
        QTest::newRow("windows on a file") << QStringList{u"Sample.Wat"_s} << Command::StartWindows
                                           << none << u"Sample.Wat"_s << none;
        QTest::newRow("windows on a file of a home")
            << QStringList{u"--home"_s, u"/h"_s, u"/d/Stocks.wat"_s} << Command::StartWindows
            << u"/h"_s << u"/d/Stocks.wat"_s << none;
        // The slash is enough to make this a file. Compare "exprot" below, which has neither a
        // slash nor an extension and is refused as an unknown command.
        QTest::newRow("a path without an extension")
            << QStringList{u"d/Stocks"_s} << Command::StartWindows << none << u"d/Stocks"_s << none;
        QTest::newRow("a data file named like an option")
            << QStringList{u"--"_s, u"-odd.wat"_s} << Command::StartWindows << none << u"-odd.wat"_s
            << none;
        // The first name stays in file and the error names the second one. For export, in the row
        // "two files", file is expected to be empty instead.
        QTest::newRow("two data files")
            << QStringList{u"a.wat"_s, u"b.wat"_s} << Command::StartWindows << none << u"a.wat"_s
            << u"only one data FILE can be opened, not 'b.wat'"_s;
        // A word that names no file is a mistyped command, not a data file.
        QTest::newRow("unknown command") << QStringList{u"exprot"_s} << Command::StartWindows
                                         << none << none << u"unknown command 'exprot'"_s;
        QTest::newRow("unknown option") << QStringList{u"export"_s, u"-x"_s} << Command::Export
                                        << none << none << u"unknown option '-x'"_s;
        QTest::newRow("home without a folder")
            << QStringList{u"export"_s, u"--home"_s} << Command::Export << none << none
            << u"option '--home' needs a folder"_s;
        // An empty value after "=" gets the same error as a missing one, rather than being taken
        // as a home with an empty name.
        QTest::newRow("home with an empty folder")
            << QStringList{u"--home="_s} << Command::StartWindows << none << none
            << u"option '--home' needs a folder"_s;
        // The later value wins in home, but the error is set all the same.
        QTest::newRow("home twice")
            << QStringList{u"--home"_s, u"a"_s, u"--home"_s, u"b"_s} << Command::StartWindows
            << u"b"_s << none << u"option '--home' is given more than once"_s;
        QTest::newRow("two files")
            << QStringList{u"export"_s, u"a.wat"_s, u"b.wat"_s} << Command::Export << none << none
            << u"export takes one FILE at most, not 'b.wat'"_s;
        QTest::newRow("empty file name")
            << QStringList{u"export"_s, u""_s} << Command::Export << none << none
            << u"export needs a FILE name, not an empty one"_s;
        QTest::newRow("symbols take no file")
            << QStringList{u"export-symbols"_s, u"x.CPD"_s} << Command::ExportSymbols << none
            << none << u"export-symbols takes no FILE: it reads TYCPrice.CPD in the home"_s;
        QTest::newRow("demo takes no file")
            << QStringList{u"create-demo"_s, u"x"_s} << Command::CreateDemo << none << none
            << u"create-demo takes no argument 'x'"_s;
        // On this error the command falls back to StartWindows, not Version. A caller has to look
        // at error before command, or it would open a window for a mistyped request.
        QTest::newRow("version with a word")
            << QStringList{u"--version"_s, u"extra"_s} << Command::StartWindows << none << none
            << u"option '--version' takes nothing else with it"_s;
        QTest::newRow("version with a command")
            << QStringList{u"export"_s, u"--version"_s} << Command::StartWindows << none << none
            << u"option '--version' takes nothing else with it"_s;
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(Command, command);
        QFETCH(QString, home);
        QFETCH(QString, file);
        QFETCH(QString, error);
        const CommandLine line = ParseCommandLine(arguments);
        // The error comes first because QCOMPARE ends the test at the first difference, and an
        // unexpected error text explains more than a wrong command.
        QCOMPARE(line.error, error);
        QCOMPARE(line.command, command);
        QCOMPARE(line.home, home);
        QCOMPARE(line.file, file);
    }

    // Fixes the text of single fields, apart from any file: money with exactly four decimals,
    // floats with the fewest digits that identify them, and text quoted only when it has to be.
    void fieldTexts() {
        QCOMPARE(MoneyCsvText(Money()), u"0.0000"_s);
        QCOMPARE(MoneyCsvText(Money::fromRaw(-500)), u"-0.0500"_s);
        QCOMPARE(MoneyCsvText(Money::fromRaw(123456)), u"12.3456"_s);
        // The smallest 64-bit value has no positive counterpart in 64 bits, so code that simply
        // negates the number before printing it would overflow here.
        QCOMPARE(MoneyCsvText(Money::fromRaw(std::numeric_limits<qint64>::min())),
                 u"-922337203685477.5808"_s);

        // The nearest float to 12.3 is slightly off, and widening it to double would show digits
        // such as 12.30000019. The expected text is the shortest that reads back as the same
        // float.
        QCOMPARE(Real32CsvText(12.3f), u"12.3"_s);
        QCOMPARE(Real32CsvText(100.0f), u"100"_s);
        QCOMPARE(Real32CsvText(-2.25f), u"-2.25"_s);
        QCOMPARE(Real32CsvText(0.1f), u"0.1"_s);
        QCOMPARE(Real32CsvText(16777216.0f), u"16777216"_s);
        // Never an exponent, however large or small.
        QCOMPARE(Real32CsvText(9000000.0f), u"9000000"_s);
        QCOMPARE(Real32CsvText(1e-7f), u"0.0000001"_s);
        QCOMPARE(Real32CsvText(-3e9f), u"-3000000000"_s);
        // Large whole values are written with their exact digits. The shortest form 3.4028235e38
        // padded with zeros would give a different text.
        QCOMPARE(Real32CsvText(-std::numeric_limits<float>::max()),
                 u"-340282346638528859811704183484516925440"_s);
        // The smallest float is about 1.4e-45. One digit is enough to identify it, so the text
        // ends in a single 1 at the 45th decimal place.
        QCOMPARE(Real32CsvText(std::numeric_limits<float>::denorm_min()),
                 u"0.000000000000000000000000000000000000000000001"_s);

        // Blanks at either end do not call for quotes and are kept; a comma, a quote, a CR or an
        // LF does call for them.
        QCOMPARE(CsvField(u" plain text "_s), u" plain text "_s);
        QCOMPARE(CsvField(u"a,b"_s), u"\"a,b\""_s);
        QCOMPARE(CsvField(u"say \"hi\""_s), u"\"say \"\"hi\"\"\""_s);
        // A CR alone must be quoted too, since many readers take it for the end of a line.
        QCOMPARE(CsvField(u"cr\ronly"_s), u"\"cr\ronly\""_s);
        QCOMPARE(CsvField(u"lf\nonly"_s), u"\"lf\nonly\""_s);
    }

    void exportInvestments() {
        const QString path = m_dir->filePath(u"data.wat"_s);
        QVERIFY(WriteAll(path, TwoInvestments()));
        CsvExport exported = Exported(path);
        QVERIFY2(exported.ok(), qPrintable(exported.error));
        QCOMPARE(exported.csv, TwoInvestmentsCsv);
        QCOMPARE(exported.warning, QString());

        // A partial record at the end is left out, with a warning.
        QVERIFY(WriteAll(path, TwoInvestments() + QByteArray(305, '\0')));
        exported = Exported(path);
        QVERIFY(exported.ok());
        QCOMPARE(exported.csv, TwoInvestmentsCsv);
        // The file has 612 + 305 = 917 bytes: two whole records and a rest one byte short of a
        // third. The rest costs a warning, but the export still succeeds.
        QCOMPARE(exported.warning,
                 u"warning: %1: the last 305 bytes do not fill a 306-byte record and were left "
                 u"out"_s.arg(path));

        // An empty file is a valid one with no records and gives the header alone. A file that has
        // bytes but no whole record is an error instead, as the 246-byte row of
        // exportFailures_data shows.
        QVERIFY(WriteAll(path, QByteArray()));
        exported = Exported(path);
        QVERIFY(exported.ok());
        QCOMPARE(exported.csv, InvestmentCsvHeader());
    }

    // Each row names a file, the bytes to put in it and the reason expected after the path. Empty
    // content means that no file is written.
    void exportFailures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << u"missing.wat"_s << QByteArray()
                                 << u"No such file or directory"_s;
        QTest::newRow("folder") << u"folder.wat"_s << QByteArray() << u"is a folder, not a file"_s;
        QByteArray oldFormat = TwoInvestments();
        // Offsets 304 and 305 are the last two bytes of record 1 and hold its format marker. Both
        // are cleared, so the marker reads 0 instead of 9631.
        oldFormat[304] = 0;
        oldFormat[305] = 0;
        QTest::newRow("no format marker")
            << u"old.wat"_s << oldFormat
            << u"record 1 lacks the format marker 9631, so this is not a current Tallyport data "
               u"file"_s;
        // 3 * 82 = 246 bytes is less than one record of 306. With no whole record there is no
        // marker to check, so the size itself has to be refused.
        QTest::newRow("three old records, shorter than one")
            << u"short.wat"_s << QByteArray(3 * 82, 'o')
            << u"its 246 bytes make no record of 306 bytes, so this is not a current Tallyport "
               u"data file"_s;
    }
    void exportFailures() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString path = m_dir->filePath(name);
        // The name picks the setup: the folder row makes a folder, rows with content write a file,
        // and the row "missing" falls through both branches and leaves nothing at the path.
        if (name == u"folder.wat"_s)
            QVERIFY(QDir().mkdir(path));
        else if (!content.isEmpty())
            QVERIFY(WriteAll(path, content));
        const CsvExport exported = Exported(path);
        QVERIFY(!exported.ok());
        QCOMPARE(exported.error, path + u": "_s + reason);
        // The CSV must be empty on failure, so not even the header may reach the output before the
        // file has been checked.
        QVERIFY(exported.csv.isEmpty());
        QVERIFY(!QFile::exists(path) || name != u"missing.wat"_s); // never created
    }

    // The CSV leaves in pieces as the records are read, never as one whole;
    // an output that fails ends the export with its reason.
    void exportStreamsTheCsv() {
        const QString path = m_dir->filePath(u"large.wat"_s);
        // The first 306 bytes are record 1. Decoding it once gives the same record for the file
        // content and for the expected lines.
        InvestmentRecord record = DecodeInvestmentRecord(TwoInvestments().left(306));
        QByteArray content;
        // 3000 records make 918000 bytes, enough to need several pieces of CSV.
        for (int n = 0; n < 3000; ++n)
            content += EncodeInvestmentRecord(record);
        QVERIFY(WriteAll(path, content));

        QList<QByteArray> pieces;
        CsvExport exported = ExportInvestmentFile(path, [&pieces](const QByteArray& bytes) {
            pieces.append(bytes);
            return QString();
        });
        QVERIFY2(exported.ok(), qPrintable(exported.error));
        QVERIFY(exported.csv.isEmpty());
        // The piece count shows that the output is split, and the bound of 70 * 1024 = 71680 bytes
        // that no piece grows with the file. The exact cuts are left open, so the buffer size may
        // change within these limits.
        QVERIFY2(pieces.size() > 3, qPrintable(QString::number(pieces.size())));
        for (const QByteArray& piece : std::as_const(pieces))
            QVERIFY(piece.size() < 70 * 1024);
        // Joining the pieces must give the header and the lines numbered 1 to 3000, so nothing is
        // lost, repeated or renumbered where one piece ends and the next begins.
        QByteArray expected = InvestmentCsvHeader();
        for (int n = 1; n <= 3000; ++n)
            expected += InvestmentCsvLine(n, record);
        QCOMPARE(pieces.join(), expected);

        int calls = 0;
        // This output fails at once. The count of 1 shows that the exporter stops calling it after
        // the first failure, and the returned text becomes the error without a path in front.
        exported = ExportInvestmentFile(path, [&calls](const QByteArray&) {
            ++calls;
            return u"standard output: Broken pipe"_s;
        });
        QCOMPARE(exported.error, u"standard output: Broken pipe"_s);
        QCOMPARE(calls, 1);
    }

    // A sparse file stands in for a huge one: its record count is beyond an
    // int and must be refused, not wrapped into an empty export.
    void exportRefusesAFileBeyondTheRecordNumbers() {
        const QString path = m_dir->filePath(u"huge.wat"_s);
        // The file starts with two good records, so the format marker of record 1 is in order and
        // the refusal can only come from the count.
        QVERIFY(WriteAll(path, TwoInvestments()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The cast comes before the addition, because adding 1 to the largest int would overflow.
        // The result, 2147483648, would turn negative if it were squeezed into a 32-bit int.
        const qint64 records = qint64(std::numeric_limits<int>::max()) + 1;
        // Asks for 2147483648 * 306 bytes, about 657 GB, nearly all of it a hole. Where the file
        // system refuses, the test is skipped, not failed.
        if (!file.resize(records * InvestmentRecord::Length))
            QSKIP("this file system has no sparse files");
        file.close();

        const CsvExport exported = Exported(path);
        QCOMPARE(exported.error,
                 path + u": holds 2147483648 records, more than a data file can hold"_s);
        QVERIFY(exported.csv.isEmpty());
        // The same file through the whole command: the refusal must turn into exit status 1 with
        // nothing on standard output.
        const ToolRun run = RunCommandLineTool(ParseCommandLine({u"export"_s, path}), {});
        QCOMPARE(run.exitStatus, 1);
        QVERIFY(run.out.isEmpty());
    }

    void exportSymbols() {
        const QString path = m_dir->filePath(u"TYCPrice.CPD"_s);
        // One record of 252 bytes and 10 bytes more. As with investments, the incomplete rest is
        // left out with a warning and the export succeeds.
        QVERIFY(WriteAll(path, OneSymbol() + QByteArray(10, 'x')));
        const CsvExport exported = ExportSymbolFile(path);
        QVERIFY(exported.ok());
        QCOMPARE(exported.csv, OneSymbolCsv);
        QCOMPARE(exported.warning,
                 u"warning: %1: the last 10 bytes do not fill a 252-byte record and were left "
                 u"out"_s.arg(path));
    }

    // Goes through the commands in one home whose state changes on the way: first no settings,
    // then settings that name a file, then settings with a blank name. The steps depend on this
    // order.
    void toolRuns() {
        // The home and the current directory are handed over in this structure, so the test needs
        // no change to the environment or the directory of its own process.
        HomeEnvironment environment;
        environment.currentDir = m_dir->path();
        environment.tallyportHome = m_dir->filePath(u"home"_s);
        const QString home = environment.tallyportHome;
        QVERIFY(QDir().mkdir(home));

        ToolRun run = RunCommandLineTool(ParseCommandLine({u"--version"_s}), environment);
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.out, QByteArray("Tallyport 2.0.0\n"));
        QVERIFY(run.err.isEmpty());

        run = RunCommandLineTool(ParseCommandLine({u"--help"_s}), environment);
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.out, UsageText().toUtf8());

        run = RunCommandLineTool(ParseCommandLine({u"exprot"_s}), environment);
        // Status 2 is for a command line that cannot be understood, status 1 for a command that
        // was understood but failed.
        QCOMPARE(run.exitStatus, 2);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err, "tallyport: unknown command 'exprot'\n" + UsageHint);

        // Without settings the active data file is not known.
        run = RunCommandLineTool(ParseCommandLine({u"export"_s}), environment);
        QCOMPARE(run.exitStatus, 1);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err, (u"tallyport: %1/Tallypt.kst: no settings file, so no active data file "
                           u"is known; name the FILE to export\n"_s)
                              .arg(home)
                              .toUtf8());

        // With settings, the file named in record 1 is exported.
        const QString data = m_dir->filePath(u"active.wat"_s);
        QVERIFY(WriteAll(data, TwoInvestments()));
        SettingsRecord record1;
        // Only record 1 names the active file. The settings file written below has a second,
        // default record behind it.
        record1.FilePath = data;
        QVERIFY(WriteAll(SettingsFilePath(home),
                         EncodeSettingsRecord(record1) + EncodeSettingsRecord(SettingsRecord())));
        run = RunCommandLineTool(ParseCommandLine({u"export"_s}), environment);
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.out, TwoInvestmentsCsv);
        QVERIFY(run.err.isEmpty());

        // --home overrides the environment.
        run = RunCommandLineTool(
            ParseCommandLine({u"export"_s, u"--home"_s, m_dir->filePath(u"elsewhere"_s)}),
            environment);
        QCOMPARE(run.exitStatus, 1);
        // The environment's home has working settings by now. An error that names "elsewhere"
        // proves that the option was used and that there was no falling back.
        QVERIFY(run.err.contains("elsewhere/Tallypt.kst: no settings file"));

        // A name made only of blanks counts as no name, not as a file called by three spaces.
        record1.FilePath = u"   "_s;
        QVERIFY(WriteAll(SettingsFilePath(home),
                         EncodeSettingsRecord(record1) + EncodeSettingsRecord(SettingsRecord())));
        run = RunCommandLineTool(ParseCommandLine({u"export"_s}), environment);
        QCOMPARE(run.exitStatus, 1);
        QCOMPARE(run.err, (u"tallyport: %1/Tallypt.kst: names no active data file; name the FILE "
                           u"to export\n"_s)
                              .arg(home)
                              .toUtf8());

        // A missing file: one line naming it, nothing on standard output.
        run = RunCommandLineTool(ParseCommandLine({u"export"_s, data + u"x"_s}), environment);
        QCOMPARE(run.exitStatus, 1);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err, (u"tallyport: %1x: No such file or directory\n"_s).arg(data).toUtf8());
    }

    // Whatever keeps the settings from naming the active data file is told
    // with the file it concerns.
    void exportTellsWhatIsWrongWithTheSettings_data() {
        QTest::addColumn<QString>("situation");
        // The row cannot hold the real path, because Qt Test fills the table before init() makes
        // the folder for the row. The test puts the path in for <home>.
        QTest::addColumn<QString>("error"); // <home> for the home's path
        const QString unknown = u"so no active data file is known; name the FILE to export"_s;
        QTest::newRow("home is a file")
            << u"home file"_s << u"<home>: is not a folder, "_s + unknown;
        QTest::newRow("empty settings")
            << u"empty"_s << u"<home>/Tallypt.kst: the settings file is empty, "_s + unknown;
        // 100 bytes are less than the 252 of the first record, so the file name in it cannot be
        // relied on, even if part of it is there.
        QTest::newRow("cut short in the file name")
            << u"cut"_s
            << u"<home>/Tallypt.kst: the settings file is cut short: it has 100 bytes, its first "
               u"record needs 252, "_s +
                   unknown;
        QTest::newRow("a folder in its place")
            << u"folder"_s << u"<home>/Tallypt.kst: is a folder, not a settings file"_s;
        QTest::newRow("a pipe in its place")
            << u"fifo"_s << u"<home>/Tallypt.kst: is not a regular file"_s;
    }
    void exportTellsWhatIsWrongWithTheSettings() {
        QFETCH(QString, situation);
        QFETCH(QString, error);
        const QString home = m_dir->filePath(u"home"_s);
        const QString settings = SettingsFilePath(home);
        // A file is written where the home folder should be, so there can be no settings inside
        // it. The other situations need a real folder first.
        if (situation == u"home file"_s) {
            QVERIFY(WriteAll(home, TwoInvestments()));
        } else {
            QVERIFY(QDir().mkdir(home));
            SettingsRecord record1;
            record1.FilePath = m_dir->filePath(u"active.wat"_s);
            if (situation == u"empty"_s)
                QVERIFY(WriteAll(settings, QByteArray()));
            if (situation == u"cut"_s)
                QVERIFY(WriteAll(settings, EncodeSettingsRecord(record1).left(100)));
            // Acts only for "folder" and "fifo". For "empty" and "cut" the settings file is
            // already written and this call just returns true.
            QVERIFY(MakeInPlaceOfAFile(situation, settings));
        }
        const ToolRun run =
            RunCommandLineTool(ParseCommandLine({u"export"_s, u"--home"_s, home}), {});
        QCOMPARE(run.exitStatus, 1);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(QString::fromUtf8(run.err),
                 u"tallyport: "_s + error.replace(u"<home>"_s, home) + u'\n');
    }

    // The remembered file is there but cannot serve: the sample is exported,
    // as the program would open it, and a warning says why.
    void exportWarnsWhenTheRememberedFileIsNotUsed_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << u"folder"_s << u"is a folder, not a file"_s;
        QTest::newRow("pipe") << u"fifo"_s << u"is not a regular file"_s;
        QTest::newRow("a link that loops") << u"loop"_s << u"Too many levels of symbolic links"_s;
        QTest::newRow("behind a folder that may not be searched")
            << u"locked"_s << u"Permission denied"_s;
    }
    void exportWarnsWhenTheRememberedFileIsNotUsed() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString home = m_dir->filePath(u"home"_s);
        QVERIFY(QDir().mkdir(home));
        QVERIFY(WriteAll(QDir(home).filePath(u"Sample.Wat"_s), TwoInvestments()));
        QString remembered = m_dir->filePath(u"remembered.wat"_s);
        QVERIFY(MakeInPlaceOfAFile(kind, remembered));
        // A link that points to itself can never be resolved, so opening it fails with the
        // system's error for too many links. MakeInPlaceOfAFile has made nothing here, so the name
        // is still free.
        if (kind == u"loop"_s)
            QVERIFY(QFile::link(remembered, remembered));
        // Searchable again at the end, so the temporary folder can go.
        const QString locked = m_dir->filePath(u"locked"_s);
        // Runs on every way out, also when a check fails and returns early. In the rows without a
        // locked folder the call finds nothing to change. It refers to the variable locked, which
        // is declared before it and so outlives it.
        const auto unlock = qScopeGuard([&locked] {
            QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        });
        // Filled only for the "locked" row. As it is declared after the guard, it is destroyed
        // before the guard unlocks the folder.
        std::optional<PermissionsBindRoot> permissions;
        if (kind == u"locked"_s) {
            QVERIFY(QDir().mkdir(locked));
            remembered = locked + u"/data.wat"_s;
            QVERIFY(WriteAll(remembered, TwoInvestments()));
            // The file has to be written before this. With read permission alone the folder may be
            // listed, but without the execute bit nothing inside it can be reached.
            QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner));
            permissions.emplace();
            // Tries the open for real. If it still succeeded, say for a privileged user, the
            // warning could not appear, and the test would fail later with a misleading message.
            QVERIFY2(permissions->Binding() && !QFile(remembered).open(QIODevice::ReadOnly),
                     "folder permissions do not bind this process");
        }
        SettingsRecord record1;
        record1.FilePath = remembered;
        QVERIFY(WriteAll(SettingsFilePath(home),
                         EncodeSettingsRecord(record1) + EncodeSettingsRecord(SettingsRecord())));

        const ToolRun run =
            RunCommandLineTool(ParseCommandLine({u"export"_s, u"--home"_s, home}), {});
        // Using the sample counts as success. The warning goes to the error stream only, so the
        // CSV on standard output stays byte for byte the same.
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.out, TwoInvestmentsCsv);
        QCOMPARE(QString::fromUtf8(run.err),
                 u"tallyport: warning: %1: %2, so %3/Sample.Wat is exported in its place\n"_s.arg(
                     remembered, reason, home));
    }

    // The default is the file the windowed program opens: a first start names
    // "Sample.Wat" in the settings, and settings of earlier versions that name
    // "Sample.WAT" lead to the same "Sample.Wat".
    void exportDefaultsToTheFileTheProgramOpens() {
        HomeEnvironment environment;
        environment.currentDir = m_dir->path();
        environment.tallyportHome = m_dir->filePath(u"home"_s);
        const QString home = environment.tallyportHome;
        QVERIFY(QDir().mkdir(home));
        const QDateTime firstStart(QDate(1993, 6, 17), QTime(19, 45));
        // Writes settings like those of a first start, but no data file. That is why the first
        // export below has a name to go by and still fails.
        QVERIFY(CreateOrRefreshSettings(home, firstStart).result.ok);

        // Neither the named file nor the sample: the error names the former.
        ToolRun run = RunCommandLineTool(ParseCommandLine({u"export"_s}), environment);
        QCOMPARE(run.exitStatus, 1);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err,
                 (u"tallyport: %1/Sample.Wat: No such file or directory\n"_s).arg(home).toUtf8());

        QVERIFY(WriteAll(QDir(home).filePath(u"Sample.Wat"_s), TwoInvestments()));
        // The home holds only "Sample.Wat". Where case matters in file names, the second spelling
        // matches no file, yet it must lead to the same export, and without the warning about a
        // file used in place of another.
        for (const QString& remembered : {u"Sample.Wat"_s, u"Sample.WAT"_s}) {
            QVERIFY(UpdateSettingsRecord(home, IndexPrintRecord, [&](SettingsRecord& record) {
                        record.FilePath = QDir(home).filePath(remembered);
                    }).ok);
            run = RunCommandLineTool(ParseCommandLine({u"export"_s}), environment);
            QCOMPARE(run.exitStatus, 0);
            QCOMPARE(run.out, TwoInvestmentsCsv);
            QVERIFY(run.err.isEmpty());
        }
    }

    // The symbol database is the home's, whatever directory the command runs
    // in; a FILE named on the command line is taken from the shell's directory.
    void homeFilesAndShellFiles() {
        DeskFolders desk;
        HomeEnvironment environment;
        environment.currentDir = desk.Dir(Folder::Current);
        environment.tallyportHome = desk.Dir(Folder::Home);
        // Databases with the symbol DECOY lie in the other two folders. If the command looked
        // there, it would succeed or print DECOY instead of reporting the missing file in the
        // home.
        const QByteArray decoy = EncodeSymbolRecord(NewSymbolRecord(u"DECOY"_s));
        QVERIFY(WriteAll(desk.Path(Folder::Current, u"TYCPrice.CPD"_s), decoy));
        QVERIFY(WriteAll(desk.Path(Folder::Data, u"TYCPrice.CPD"_s), decoy));
        const QString homeDatabase = desk.Path(Folder::Home, u"TYCPrice.CPD"_s);

        ToolRun run = RunCommandLineTool(ParseCommandLine({u"export-symbols"_s}), environment);
        QCOMPARE(run.exitStatus, 1);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err,
                 (u"tallyport: %1: No such file or directory\n"_s).arg(homeDatabase).toUtf8());

        QVERIFY(WriteAll(homeDatabase, OneSymbol()));
        run = RunCommandLineTool(ParseCommandLine({u"export-symbols"_s}), environment);
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.out, OneSymbolCsv);

        // --home names the home whose database is read.
        run = RunCommandLineTool(
            ParseCommandLine({u"export-symbols"_s, u"--home"_s, desk.Dir(Folder::Data)}),
            environment);
        QCOMPARE(run.exitStatus, 0);
        // The same decoy is the right answer once --home names its folder, although the
        // environment's home has a database of its own.
        QVERIFY2(run.out.contains("\n1,DECOY,"), run.out.constData());

        QVERIFY(WriteAll(desk.Path(Folder::Current, u"data.wat"_s), TwoInvestments()));
        // An empty file of the same name waits in the home. If the name were resolved there, the
        // output would be the header alone instead of the two records.
        QVERIFY(WriteAll(desk.Path(Folder::Home, u"data.wat"_s), QByteArray()));
        run = RunCommandLineTool(ParseCommandLine({u"export"_s, u"data.wat"_s}), environment);
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.out, TwoInvestmentsCsv);

        // The demo's database and release notes go into the home too.
        run = RunCommandLineTool(ParseCommandLine({u"create-demo"_s}), environment);
        QCOMPARE(run.exitStatus, 0);
        const QStringList home = desk.FilesIn(Folder::Home);
        QVERIFY2(home.contains(u"TYCPrice.CPD"_s) && home.contains(u"TY$Notes.Txt"_s),
                 qPrintable(home.join(u", "_s)));
        // The home already had a database, and create-demo has replaced it. Files such as this one
        // do not make a home count as in use; settings do, as the next test shows.
        QVERIFY(ReadAll(homeDatabase) != OneSymbol());
        QCOMPARE(desk.StrayFiles(), QStringList());
    }

    // A home with settings is somebody's portfolio: create-demo leaves it
    // alone and says so.
    void createDemoRefusesAHomeInUse() {
        QTemporaryDir home;
        const QString settings = home.filePath(u"Tallypt.kst"_s);
        // Four bytes are no valid settings record. The mere presence of the file must be enough
        // for the refusal, without reading it.
        QVERIFY(WriteAll(settings, "mine"));
        const ToolRun run = RunCommandLineTool(
            ParseCommandLine({u"create-demo"_s, u"--home"_s, home.path()}), HomeEnvironment());
        QCOMPARE(run.exitStatus, 1);
        QCOMPARE(run.err, (u"tallyport: %1 holds a home already (it has Tallypt.kst); create-demo "
                           u"fills only a new one, and nothing was changed\n"_s)
                              .arg(home.path())
                              .toUtf8());
        QCOMPARE(ReadAll(settings), QByteArray("mine"));
        // The listing shows that no demo file was added before the refusal. QDir::Files leaves
        // hidden files out, so those are not covered by this check.
        QCOMPARE(QDir(home.path()).entryList(QDir::Files), QStringList{u"Tallypt.kst"_s});
    }

    // A windowed program that starts on the new home holds its lock: the
    // demo is not written under it, and what a killed save left goes.
    void createDemoRefusesAHomeAWindowRunsOn() {
        QTemporaryDir home;
        // Stands for the windowed program. The lock is held from TryAcquire() until Release(), and
        // the first create-demo has to run within that time.
        SingleInstance window(home.path());
        QCOMPARE(window.TryAcquire(), InstanceLock::Held);
        ToolRun run = RunCommandLineTool(
            ParseCommandLine({u"create-demo"_s, u"--home"_s, home.path()}), HomeEnvironment());
        QCOMPARE(run.exitStatus, 1);
        QCOMPARE(run.err,
                 "tallyport: " + HomeInUseText(home.path(), u"create-demo"_s).toUtf8() + '\n');
        QCOMPARE(QDir(home.path()).entryList(QDir::Files), QStringList());

        // The lock must go before the second run, which would otherwise be refused like the first.
        window.Release();
        // Plays the remains of a save that was cut off. The second run must remove it, while the
        // refused run before it left the folder without any listed file.
        QVERIFY(WriteAll(home.filePath(u"Invest.Wat.tpsave-AbC123"_s), "half"));
        run = RunCommandLineTool(ParseCommandLine({u"create-demo"_s, u"--home"_s, home.path()}),
                                 HomeEnvironment());
        QCOMPARE(run.exitStatus, 0);
        QVERIFY(!QFileInfo::exists(home.filePath(u"Invest.Wat.tpsave-AbC123"_s)));
    }

    void createDemoReportsAHomeThatCannotBeMade() {
        // A regular file where a parent folder is needed makes creating the home fail whatever the
        // permissions are, so the outcome does not depend on the user who runs the test.
        const QString blocker = m_dir->filePath(u"file"_s);
        QVERIFY(WriteAll(blocker, "not a folder"));
        const ToolRun run = RunCommandLineTool(
            ParseCommandLine({u"create-demo"_s, u"--home"_s, blocker + u"/home"_s}),
            HomeEnvironment());
        QCOMPARE(run.exitStatus, 1);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err, (u"tallyport: %1/home: the program's folder could not be created: Not "
                           u"a directory\n"_s)
                              .arg(blocker)
                              .toUtf8());
    }

    // The windowed program gets the data file as an absolute path from the
    // current directory, like every FILE of the command line.
    void startRequestNamesTheFileFromTheCurrentDirectory() {
        // The current directory belongs to the whole process. The guard sets it back even after a
        // failed check, so later tests do not start in a folder that has been deleted.
        const QString before = QDir::currentPath();
        const auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
        QVERIFY(QDir().mkdir(m_dir->filePath(u"shell"_s)));
        QVERIFY(QDir::setCurrent(m_dir->filePath(u"shell"_s)));
        // argv needs writable char pointers, so the words live in byte arrays. These must stay
        // alive and unchanged as long as the pointers to them are in use.
        QByteArray home = QFile::encodeName(m_dir->filePath(u"home"_s));
        QByteArray programName("tallyport"), homeOption("--home"), file("sub/../Stocks.wat");
        char* argv[] = {programName.data(), homeOption.data(), home.data(), file.data(), nullptr};

        // The count leaves out the closing null pointer, as it does for main().
        const StartRequest request = RunCommandLine(4, argv);
        QVERIFY(request.startWindows);
        QCOMPARE(request.programDir, m_dir->filePath(u"home"_s));
        // "sub/../Stocks.wat" becomes "shell/Stocks.wat", although neither the folder sub nor the
        // file exists. The path is tidied as text, and a missing file is no error at this stage.
        QCOMPARE(request.dataFile, m_dir->filePath(u"shell/Stocks.wat"_s));

        char* noFile[] = {programName.data(), homeOption.data(), home.data(), nullptr};
        // Without a FILE the path must stay empty. Turning an empty name into an absolute path
        // would give the current directory instead.
        QCOMPARE(RunCommandLine(3, noFile).dataFile, QString());
    }

    // A name in Latin-1 (an old archive's, say) is not taken for another
    // file: the command refuses it before anything is opened or made.
    void nameNotInUtf8IsRefused() {
        // The byte F6 followed by "r" is not valid UTF-8. The name is put together as bytes
        // because a QString could not carry that byte through unchanged.
        const QByteArray name = QFile::encodeName(m_dir->path()) + "/B\xF6rse.wat";
        // Opened through the C library, which takes the bytes as they are. The file really exists,
        // so the refusal below cannot be explained by a missing file.
        std::FILE* existing = std::fopen(name.constData(), "w");
        QVERIFY(existing);
        std::fclose(existing);
        QByteArray programName("tallyport"), command("export"), file(name);
        char* argv[] = {programName.data(), command.data(), file.data(), nullptr};
        const StartRequest request = RunCommandLine(3, argv);
        QVERIFY(!request.startWindows);
        QCOMPARE(request.exitStatus, 1);
        // The same name without a command would ask for a window. It has to be refused as well,
        // before the program starts one.
        char* windowed[] = {programName.data(), file.data(), nullptr};
        QCOMPARE(RunCommandLine(2, windowed).exitStatus, 1);
    }

    // The executable itself: exit statuses and what goes to which stream.
    void processLevel_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("version") << QStringList{u"--version"_s} << 0
                                 << QByteArray("Tallyport 2.0.0\n") << QByteArray();
        // The warning names the file as it was typed, "data.wat", not by its absolute path. The
        // three bytes are the "abc" that processLevel() adds.
        QTest::newRow("export") << QStringList{u"export"_s, u"data.wat"_s} << 0 << TwoInvestmentsCsv
                                << QByteArray("tallyport: warning: data.wat: the last 3 bytes do "
                                              "not fill a 306-byte record and were left out\n");
        QTest::newRow("missing file")
            << QStringList{u"export"_s, u"none.wat"_s} << 1 << QByteArray()
            << QByteArray("tallyport: none.wat: No such file or directory\n");
        QTest::newRow("symbols") << QStringList{u"export-symbols"_s} << 0 << OneSymbolCsv
                                 << QByteArray();
        QTest::newRow("usage") << QStringList{u"export"_s, u"--hmoe"_s} << 2 << QByteArray()
                               << "tallyport: unknown option '--hmoe'\n" + UsageHint;
        // The OFX statement read by libofx in the program itself.
        QTest::newRow("import-transactions --dry-run")
            << QStringList{u"import-transactions"_s, u"--dry-run"_s,
                           QStringLiteral(TALLYPORT_TEST_DATA "/Statement.ofx"), u"empty.wat"_s}
            << 0
            << QByteArray("refused: transaction 8: 2023-12-15 Acme Widgets (T8): a cash dividend "
                          "or other income, which no investment record holds\n"
                          "5 records to add, 0 lines already imported, 1 lines refused\n")
            << QByteArray();
        // Refused before any window could open, even without a display.
        QTest::newRow("two data files")
            << QStringList{u"data.wat"_s, u"other.wat"_s} << 2 << QByteArray()
            << "tallyport: only one data FILE can be opened, not 'other.wat'\n" + UsageHint;
    }
    void processLevel() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitStatus);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        // Every row gets the same files, whether it uses them or not. The added "abc" makes 615
        // bytes, two records and a rest of three.
        QVERIFY(WriteAll(m_dir->filePath(u"data.wat"_s), TwoInvestments() + "abc"));
        QVERIFY(WriteAll(m_dir->filePath(u"empty.wat"_s), {}));
        QVERIFY(QDir().mkdir(m_dir->filePath(u"home"_s)));
        QVERIFY(WriteAll(m_dir->filePath(u"home/TYCPrice.CPD"_s), OneSymbol()));

        QProcess process;
        process.setWorkingDirectory(m_dir->path());
        // Starts from the inherited environment, so the program still finds what it needs to run.
        // The insert then replaces any TALLYPORT_HOME of the user, keeping a real home out of the
        // test.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"TALLYPORT_HOME"_s, m_dir->filePath(u"home"_s));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TALLYPORT_EXECUTABLE), arguments);
        // Returns false after 30 seconds, and also when the program could not be started, so a
        // wrong path to the executable shows up here.
        QVERIFY(process.waitForFinished(30000));
        // Has to be checked before the exit code is used, because that code means nothing after a
        // crash.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // The error stream is compared before the output and the exit code, so a failing run shows
        // its own message first. QProcess keeps the two streams apart by default, which lets the
        // test tell them from each other.
        QCOMPARE(process.readAllStandardError(), err);
        const QByteArray printed = process.readAllStandardOutput();
        // A listing is checked by its end, the records before being the
        // import's own test's.
        if (arguments.first() == u"import-transactions"_s)
            QVERIFY2(printed.endsWith(out), printed.constData());
        else
            QCOMPARE(printed, out);
        QCOMPARE(process.exitCode(), exitStatus);
    }

private:
    // Owns the folder for the current row; init() replaces it, and the last one is deleted with
    // the test object. It is null until the first init(), so the _data slots must not use it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Makes a main() with a QCoreApplication, so the tests need no display. The include after it
// brings in the code moc generates, which is needed here because the Q_OBJECT class is defined in
// a source file, not in a header.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
