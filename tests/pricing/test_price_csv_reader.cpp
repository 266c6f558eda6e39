// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "pricing/price_csv_reader.h"
#include "pricing/quote_file.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Feeds lists of text lines to the price-file reader and compares what it finds with expected
// quote lines. The reader first detects the kind of file from its header, then turns the lines
// below it into quotes, each with a price or with the reason it was skipped. Small builders make
// the expected quotes, so a table row reads much like the file line it stands for. Price histories
// carry no symbol, so the caller passes one in. Further tables check single cells, file names and
// the dates in old headers.
Money M(double value) {
    return Money::fromReal(value);
}

// The number is the line's place in the file, counted from 1 with the header included. Leaving out
// the date gives an invalid one, meaning the file named none; a high or low of 0 means the same.
QuoteLine Priced(int number, const QString& symbol, double price, QDate date = {}, double high = 0,
                 double low = 0) {
    QuoteLine line;
    line.lineNumber = number;
    line.symbol = symbol;
    line.price = M(price);
    line.date = date;
    line.high = M(high);
    line.low = M(low);
    return line;
}

// Sets just the number, the symbol and the reason; price and date keep their defaults.
QuoteLine Skipped(int number, const QString& symbol, QuoteSkip skip) {
    QuoteLine line;
    line.lineNumber = number;
    line.symbol = symbol;
    line.skip = skip;
    return line;
}

// Works on its own copy, so a quote shared between rows can be wrapped without changing it.
QuoteLine Older(QuoteLine line) {
    line.historyOnly = true;
    return line;
}

} // namespace

class TestPriceCsvReader : public QObject {
    Q_OBJECT

private slots:
    // A price list needs a symbol column and a price column; a date and a price without a symbol
    // make a history.
    void kindIsDetectedFromTheContents_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QuoteFileKind>("kind");
        QTest::newRow("price list")
            << QStringList{u"Symbol,Price"_s, u"KO,62.15"_s} << QuoteFileKind::PriceList;
        // Ticker and Last serve as symbol and price, and columns the reader has no use for do no
        // harm.
        QTest::newRow("broker's export, semicolons, quoted, other columns")
            << QStringList{u"\"Name\";\"Ticker\";\"Last\";\"Currency\""_s}
            << QuoteFileKind::PriceList;
        // Header names match without regard to case or to blanks around them, and an empty line
        // before the header is passed over.
        QTest::newRow("list with Close and a blank line first")
            << QStringList{u""_s, u" symbol , close , date"_s} << QuoteFileKind::PriceList;
        // The second line has a comma and a date but no column names, so the search goes on to the
        // third.
        QTest::newRow("an export's own lines first")
            << QStringList{u"Account 1234-5678"_s, u"Positions as of 01/02/2027, 4:00 PM"_s,
                           u"Symbol,Description,Last Price"_s}
            << QuoteFileKind::PriceList;
        // The mark sticks to the first cell; unless it is dropped, that cell would not read as
        // Symbol and the list would not be recognised.
        QTest::newRow("byte-order mark")
            << QStringList{u"\uFEFFSymbol,Price"_s} << QuoteFileKind::PriceList;
        QTest::newRow("history") << QStringList{u"Date,Open,High,Low,Close,Adj Close,Volume"_s}
                                 << QuoteFileKind::PriceHistory;
        QTest::newRow("history, lower case, semicolons")
            << QStringList{u"date;open;high;low;close;volume"_s} << QuoteFileKind::PriceHistory;
        // A price column alone names no security: not a price file.
        QTest::newRow("price without symbol or date")
            << QStringList{u"Name,Price"_s} << QuoteFileKind::Unknown;
        QTest::newRow("history of Price")
            << QStringList{u"\"Date\",\"Price\",\"Open\""_s} << QuoteFileKind::PriceHistory;
        QTest::newRow("a date alone prices nothing")
            << QStringList{u"Date,Volume"_s} << QuoteFileKind::Unknown;
        QTest::newRow("old Prodigy file")
            << QStringList{u"Quote Track"_s, u"PRODIGY(R)"_s} << QuoteFileKind::Prodigy;
        QTest::newRow("old DTN file")
            << QStringList{u"DTN Market Quotes"_s, u"KO  42"_s} << QuoteFileKind::DTN;
        // A symbol and a price in plain columns are not enough without a header that names the
        // source.
        QTest::newRow("plain columns")
            << QStringList{u"AAPL      198.42"_s} << QuoteFileKind::Unknown;
        QTest::newRow("empty") << QStringList{} << QuoteFileKind::Unknown;
    }
    void kindIsDetectedFromTheContents() {
        QFETCH(QStringList, lines);
        QFETCH(QuoteFileKind, kind);
        QCOMPARE(DetectQuoteFileKind(lines), kind);
        // Reading has to settle on the same kind as detection alone. The symbol matters for the
        // history rows, whose lines name none.
        QCOMPARE(ReadPriceFileLines(lines, u"KO"_s).kind, kind);
    }

    void priceListLinesWithTheirReasons() {
        // Price lists may hold lines that cannot be used. Each gets its own entry with a reason,
        // so nothing is dropped silently.
        const QuoteFileReading reading = ReadPriceFileLines({
            u"Symbol,Name,Price,Date,High,Low"_s,
            u"KO,Coca-Cola,62.15,2027-01-02,62.90,61.70"_s,
            u"MSFT,\"Microsoft, Corp\",\"1,421.50\",,,"_s, // no date: the import's day
            u""_s,
            u",Nameless,10,2027-01-02,,"_s,
            u"XYZ,Halted,N/A,2027-01-02,,"_s,
            u"ZERO,Nothing,0.00,2027-01-02,,"_s,
            u"NEG,Short,-3,2027-01-02,,"_s,
            u"BAD,Bad date,12,2027-13-40,,"_s,
            u"SHORT,Too few cells"_s,
            u"ibm,Lower case kept,45,01/31/2027,,"_s,
        });
        QCOMPARE(reading.kind, QuoteFileKind::PriceList);
        QCOMPARE(reading.headerLine, 1);
        const QList<QuoteLine> expected{
            Priced(2, u"KO"_s, 62.15, QDate(2027, 1, 2), 62.90, 61.70),
            Priced(3, u"MSFT"_s, 1421.50),
            Skipped(4, u""_s, QuoteSkip::NoSymbol),
            Skipped(5, u""_s, QuoteSkip::NoSymbol),
            Skipped(6, u"XYZ"_s, QuoteSkip::NoPrice),
            Skipped(7, u"ZERO"_s, QuoteSkip::NoPrice),
            Skipped(8, u"NEG"_s, QuoteSkip::NoPrice),
            Skipped(9, u"BAD"_s, QuoteSkip::NoDate),
            Skipped(10, u"SHORT"_s, QuoteSkip::NoPrice),
            Priced(11, u"ibm"_s, 45, QDate(2027, 1, 31)),
        };
        QCOMPARE(reading.lines, expected);
        QVERIFY(!reading.truncated);
    }

    // Mostly; a cell without a comma keeps its point.
    void semicolonFilesWriteDecimalCommas() {
        // With semicolons between the cells a comma can be the decimal sign: 182,46 is 182.46, and
        // in 1.234,50 the point groups thousands, giving 1234.50. In 48.10 there is no comma, so
        // it stays 48.10 and does not become 4810.
        const QuoteFileReading reading =
            ReadPriceFileLines({u"Symbol;Price;Date"_s, u"SAP;182,46;02.01.2027"_s,
                                u"ALV;\"1.234,50\";02.01.2027"_s, u"BAS;48.10;02.01.2027"_s});
        QCOMPARE(reading.lines, (QList<QuoteLine>{Priced(2, u"SAP"_s, 182.46, QDate(2027, 1, 2)),
                                                  Priced(3, u"ALV"_s, 1234.50, QDate(2027, 1, 2)),
                                                  Priced(4, u"BAS"_s, 48.10, QDate(2027, 1, 2))}));
    }

    // The latest date gives the current price whichever way the file runs;
    // the other priced lines are history only.
    void historyTakesItsLatestClose_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<QuoteLine>>("expected");
        const QString header = u"Date,Open,High,Low,Close,Adj Close,Volume"_s;
        // The price is the Close of 61.5, not the Adj Close of 60.9; 62 and 61 are the day's high
        // and low.
        const QuoteLine first = Priced(2, u"KO"_s, 61.5, QDate(2026, 12, 30), 62, 61);
        // The null line keeps its place as a skipped entry, and the last line has the latest date,
        // so it alone is not marked as history.
        QTest::newRow("oldest first")
            << QStringList{header, u"2026-12-30,61.2,62,61,61.5,60.9,100"_s,
                           u"2026-12-31,null,null,null,null,null,null"_s,
                           u"2027-01-02,61.6,62.9,61.7,62.15,61.8,200"_s}
            << QList<QuoteLine>{Older(first), Skipped(3, u"KO"_s, QuoteSkip::NoPrice),
                                Priced(4, u"KO"_s, 62.15, QDate(2027, 1, 2), 62.9, 61.7)};
        // The line with yesterday has prices but no readable date, so it cannot compete for the
        // latest and is skipped.
        QTest::newRow("newest first")
            << QStringList{header, u"2027-01-02,61.6,62.9,61.7,62.15,61.8,200"_s,
                           u"2026-12-30,61.2,62,61,61.5,60.9,100"_s, u"yesterday,1,1,1,1,1,1"_s}
            << QList<QuoteLine>{Priced(2, u"KO"_s, 62.15, QDate(2027, 1, 2), 62.9, 61.7),
                                Older(Priced(3, u"KO"_s, 61.5, QDate(2026, 12, 30), 62, 61)),
                                Skipped(4, u"KO"_s, QuoteSkip::NoDate)};
        // When nothing is priced there is no current price; the reading still lists the skipped
        // line.
        QTest::newRow("no priced line")
            << QStringList{header, u"2027-01-02,null,null,null,null,null,0"_s}
            << QList<QuoteLine>{Skipped(2, u"KO"_s, QuoteSkip::NoPrice)};
    }
    void historyTakesItsLatestClose() {
        QFETCH(QStringList, lines);
        QFETCH(QList<QuoteLine>, expected);
        // The symbol passed here appears on each line of the result, the skipped ones included.
        const QuoteFileReading reading = ReadPriceFileLines(lines, u"KO"_s);
        QCOMPARE(reading.kind, QuoteFileKind::PriceHistory);
        QCOMPARE(reading.lines, expected);
    }

    // The layouts free price sites give: the latest close and its date.
    void commonHistoryLayouts_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<double>("close");
        QTest::addColumn<QDate>("date");
        // Adj Close is 62.1 on the latest day, so taking the wrong column would show.
        QTest::newRow("oldest first, Adj Close")
            << QStringList{u"Date,Open,High,Low,Close,Adj Close,Volume"_s,
                           u"2027-01-02,61.6,62.9,61.7,62.15,61.8,200"_s,
                           u"2027-01-03,62.2,63,62,62.5,62.1,300"_s}
            << 62.5 << QDate(2027, 1, 3);
        QTest::newRow("lower case, no Adj Close")
            << QStringList{u"date,open,high,low,close,volume"_s,
                           u"2027-01-03,62.2,63,62,62.5,300"_s}
            << 62.5 << QDate(2027, 1, 3);
        // The close stands right after the date here, so columns must be found by name and not by
        // position. The dollar signs are dropped.
        QTest::newRow("newest first, Close/Last in dollars")
            << QStringList{u"Date,Close/Last,Volume,Open,High,Low"_s,
                           u"01/03/2027,$62.50,300,$62.20,$63.00,$62.00"_s,
                           u"01/02/2027,$62.15,200,$61.60,$62.90,$61.70"_s}
            << 62.5 << QDate(2027, 1, 3);
        // The quotes protect commas inside cells: Jan 03, 2027 stays one date and 1,062.50 is read
        // as 1062.5.
        QTest::newRow("quoted, Price, month names")
            << QStringList{u"\"Date\",\"Price\",\"Open\",\"High\",\"Low\",\"Vol.\",\"Change %\""_s,
                           u"\"Jan 03, 2027\",\"1,062.50\",\"1,062.20\",\"1,063\",\"1,062\",\"3K\",\"0.5%\""_s,
                           u"\"Jan 02, 2027\",\"1,057.20\",\"1,061\",\"1,062\",\"1,056\",\"2K\",\"-0.1%\""_s}
            << 1062.5 << QDate(2027, 1, 3);
    }
    void commonHistoryLayouts() {
        QFETCH(QStringList, lines);
        QFETCH(double, close);
        QFETCH(QDate, date);
        const QuoteFileReading reading = ReadPriceFileLines(lines, u"KO"_s);
        QCOMPARE(reading.kind, QuoteFileKind::PriceHistory);
        QList<QuoteLine> current;
        for (const QuoteLine& line : reading.lines) {
            // These samples are complete, so a skipped line means that a cell was misread.
            QCOMPARE(line.skip, QuoteSkip::None);
            if (!line.historyOnly)
                current.append(line);
        }
        // Exactly one line may give the current price. The check also has to come before first(),
        // which must not be called on an empty list; a failed QCOMPARE leaves the test.
        QCOMPARE(current.size(), 1);
        QCOMPARE(current.first().price, M(close));
        QCOMPARE(current.first().date, date);
    }

    // Date and close are both readable, but without a symbol the price belongs to no security.
    void historyWithoutASymbolGivesNoPrice() {
        const QuoteFileReading reading =
            ReadPriceFileLines({u"Date,Close"_s, u"2027-01-02,62.15"_s});
        QCOMPARE(reading.lines, QList<QuoteLine>{Skipped(2, u""_s, QuoteSkip::NoSymbol)});
    }

    // Each cell goes through both the price and the date reader, so a row also shows what the
    // other one refuses.
    void cellsReadAsPricesAndDates_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<double>("price"); // 0: none
        QTest::addColumn<QDate>("date");
        QTest::newRow("plain") << u"45.25"_s << 45.25 << QDate();
        QTest::newRow("blanks, dollar") << u" $ 45 "_s << 45.0 << QDate();
        QTest::newRow("thousands") << u"1,234.5"_s << 1234.5 << QDate();
        QTest::newRow("fraction is no CSV price") << u"45 1/4"_s << 0.0 << QDate();
        QTest::newRow("exponent") << u"1e3"_s << 0.0 << QDate();
        QTest::newRow("two points") << u"1.2.3"_s << 0.0 << QDate();
        // Well-formed digits, but too large an amount for a record to hold, so it counts as no
        // price.
        QTest::newRow("beyond a record's amount") << u"99999999999999"_s << 0.0 << QDate();
        QTest::newRow("ISO") << u"2027-01-02"_s << 0.0 << QDate(2027, 1, 2);
        QTest::newRow("ISO with time") << u"2027-01-02 16:00:00"_s << 0.0 << QDate(2027, 1, 2);
        // The day is taken as written; the time and the Z shift nothing.
        QTest::newRow("ISO T") << u"2027-01-02T21:00:00Z"_s << 0.0 << QDate(2027, 1, 2);
        QTest::newRow("slashes, year first") << u"2027/1/2"_s << 0.0 << QDate(2027, 1, 2);
        QTest::newRow("month first") << u"01/02/2027"_s << 0.0 << QDate(2027, 1, 2);
        // Dots mean day first and slashes month first, so 02.01.2027 and 01/02/2027 are both 2
        // January.
        QTest::newRow("day first with dots") << u"02.01.2027"_s << 0.0 << QDate(2027, 1, 2);
        // Eight digits are valid both ways, so it is the column that decides how such a cell is
        // used.
        QTest::newRow("digits") << u"20270102"_s << 20270102.0 << QDate(2027, 1, 2);
        QTest::newRow("month name first") << u"Jan 2, 2027"_s << 0.0 << QDate(2027, 1, 2);
        QTest::newRow("month name between") << u"2 Jan 2027"_s << 0.0 << QDate(2027, 1, 2);
        QTest::newRow("month name, dashes") << u"02-Jan-2027"_s << 0.0 << QDate(2027, 1, 2);
        // Two digits do not settle the century here, although the old headers further down do
        // accept them.
        QTest::newRow("two-digit year") << u"01/02/27"_s << 0.0 << QDate();
        QTest::newRow("no such day") << u"2027-02-30"_s << 0.0 << QDate();
        QTest::newRow("word") << u"yesterday"_s << 0.0 << QDate();
        QTest::newRow("no such month") << u"Jab 2, 2027"_s << 0.0 << QDate();
    }
    void cellsReadAsPricesAndDates() {
        QFETCH(QString, cell);
        QFETCH(double, price);
        QFETCH(QDate, date);
        // No price becomes zero, which is how the table writes it; the comparison does not tell
        // the two apart.
        QCOMPARE(CsvPrice(cell).value_or(Money()), M(price));
        QCOMPARE(CsvDate(cell), date);
    }

    void historySymbolOfFileName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("plain") << u"/downloads/KO.csv"_s << u"KO"_s;
        // The name is cut at the underscore and put in capitals: msft_us_d gives MSFT.
        QTest::newRow("lower case, suffix") << u"msft_us_d.csv"_s << u"MSFT"_s;
        QTest::newRow("index") << u"^GSPC.csv"_s << u"^GSPC"_s;
        // A blank also ends the symbol, which removes the counter of a repeated download; the
        // hyphen belongs to the symbol and stays.
        QTest::newRow("blank") << u"BRK-B (1).csv"_s << u"BRK-B"_s;
        // Eight letters are more than a symbol may have, so an ordinary file name is not taken for
        // one.
        QTest::newRow("too long") << u"download.csv"_s << u""_s;
        QTest::newRow("odd characters") << u"a$b.csv"_s << u""_s;
        QTest::newRow("nothing before the dot") << u".csv"_s << u""_s;
    }
    void historySymbolOfFileName() {
        QFETCH(QString, path);
        QFETCH(QString, symbol);
        QCOMPARE(HistorySymbolOfFileName(path), symbol);
    }

    // The old kinds' headers carry the day their quotes were saved on.
    void oldHeadersGiveTheirDate_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QDate>("date");
        // The date may stand on a line above the one that names the source; lines up to and
        // including that one are searched.
        QTest::newRow("Prodigy, a line before the header")
            << QStringList{u"Quote Track"_s, u"Saved 06/17/1993  4:15 PM"_s,
                           u"PRODIGY(R) service"_s, u"IBM       45 1/4"_s}
            << QDate(1993, 6, 17);
        // A two-digit year is taken as 19xx here: 6/1/93 is 1 June 1993.
        QTest::newRow("DTN, two-digit year")
            << QStringList{u"Quotes saved 6/1/93 16:05"_s, u"DTN Market Quotes"_s}
            << QDate(1993, 6, 1);
        // The 3/8 has no year and is no date, and 12/1/1993 is on a data line below the header, so
        // neither counts.
        QTest::newRow("fraction is no date")
            << QStringList{u"DTN 3/8 quotes"_s, u"KO        COCA-COLA CO     12/1/1993"_s}
            << QDate();
        QTest::newRow("a date after the header is data")
            << QStringList{u"DTN"_s, u"Saved 06/17/1993"_s} << QDate();
        // The date alone is not enough: without a line naming the source the file is of no old
        // kind.
        QTest::newRow("no header") << QStringList{u"Saved 06/17/1993"_s} << QDate();
    }
    void oldHeadersGiveTheirDate() {
        QFETCH(QStringList, lines);
        QFETCH(QDate, date);
        const QuoteFileReading reading = ReadPriceFileLines(lines);
        QCOMPARE(reading.headerDate, date);
        // The header's date is reported once for the file and is not copied into the quotes, so
        // the caller has to apply it.
        for (const QuoteLine& line : reading.lines)
            QVERIFY(!line.date.isValid());
    }
};

// No application object is created; the reader is given plain strings and needs neither windows
// nor an event loop.
QTEST_APPLESS_MAIN(TestPriceCsvReader)
#include "test_price_csv_reader.moc"
