// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/demo_home.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>

#include "app/settings_file.h"
#include "app/shell_texts.h"
#include "pricing/symbol_database.h"
#include "records/investment_record.h"

namespace {

// The day the demo's current prices were taken.
constexpr int PriceYear = 2025;
// The date is kept in three parts because the records store it that way. MakeSymbol and
// MakeInvestment both use it, so a price typed into an investment row carries the same date as the
// symbol prices.
constexpr int PriceMonth = 6;
constexpr int PriceDay = 13;

// One row of the symbol table, in plain numbers that MakeSymbol turns into Money. A dividend of 0
// means none is paid, and earnings may be negative, as INTC's -4.38 per share shows.
struct DemoSymbol {
    const char* symbol;
    double price;
    double dividendPerShare;
    double earningsPerShare;
    double high;
    double low;
    const char* comment;
};

// Row order becomes record order in the symbol database. Each symbol named in DemoInvestments has
// a row here. An investment whose symbol had no row would find no current price, since its own
// currentPrice is 0.
const DemoSymbol DemoSymbols[] = {
    {"KO", 71.38, 2.04, 2.47, 73.85, 60.62, "Beverages; dividend raised every year since 1963"},
    {"PG", 158.42, 4.23, 6.59, 180.43, 151.90, "Household products"},
    {"MSFT", 474.96, 3.32, 12.93, 480.16, 344.79, "Software and cloud services"},
    {"XOM", 110.76, 3.96, 7.54, 126.34, 97.80, "Integrated oil and gas"},
    {"GE", 242.80, 1.44, 6.05, 246.63, 159.40, "Aerospace engines since the 2024 split"},
    {"INTC", 20.10, 0.0, -4.38, 37.16, 17.67, "Dividend suspended in 2024"},
    {"VFIAX", 535.21, 6.67, 0.0, 560.88, 446.75, "Index fund of the 500 largest companies"},
    {"WMT", 96.74, 0.94, 2.66, 105.30, 59.44, "Retail; 3 for 1 split in February 2024"},
    {"PFE", 24.04, 1.72, 1.41, 31.54, 20.92, "Pharmaceuticals"},
    {"TSLA", 325.31, 0.0, 2.04, 488.54, 167.41, "Electric vehicles"},
    {"GME", 22.14, 0.0, 0.30, 35.81, 19.93, "Video game retail"},
};

// One row becomes one data-file record. A side that has not happened is all zeros: an open
// investment has sellYear 0, a short sale has buyYear 0, and a complete one has both years set.
// The fields are filled by position, so a new one must be added to each row at the same place.
struct DemoInvestment {
    const char* name;
    float shares;
    int buyYear, buyMonth, buyDay;
    double buyPrice, buyCommission;
    int sellYear, sellMonth, sellDay;
    double sellPrice, sellCommission;
    const char* symbol; // "" when none
    const char* type;
    const char* comment;
    double currentPrice; // for open investments without a symbol
};

// Row order becomes record order in the data file. Prices are per share or unit: the ten Treasury
// bonds at 981.25 plus 25.00 commission cost 9,837.50. A row gets its current price either from
// its symbol or from the last column; the complete investments have neither, because they are no
// longer held.
const DemoInvestment DemoInvestments[] = {
    // Open investments.
    {"Coca-Cola Co", 100, 2016, 3, 15, 44.125, 29.95, 0, 0, 0, 0, 0, "KO", "STK",
     "Core holding; dividends reinvested by hand each spring", 0},
    {"Procter and Gamble", 50, 2018, 11, 2, 91.50, 29.95, 0, 0, 0, 0, 0, "PG", "STK",
     "Bought after the proxy fight settled", 0},
    {"Microsoft Corp", 40, 2017, 6, 9, 70.32, 9.99, 0, 0, 0, 0, 0, "MSFT", "STK", "Long term hold",
     0},
    {"Exxon Mobil", 75, 2020, 10, 28, 32.875, 4.95, 0, 0, 0, 0, 0, "XOM", "STK",
     "Bought near the 2020 low", 0},
    {"General Electric", 30, 2021, 8, 2, 103.60, 4.95, 0, 0, 0, 0, 0, "GE", "STK",
     "Price adjusted for the 2021 reverse split", 0},
    {"Intel Corp", 120, 2022, 4, 22, 45.55, 0, 0, 0, 0, 0, 0, "INTC", "STK",
     "Waiting on the foundry business", 0},
    {"S and P 500 Index", 12.5, 2019, 1, 4, 233.16, 0, 0, 0, 0, 0, 0, "VFIAX", "MF",
     "Retirement account, monthly purchases summed here", 0},
    {"Walmart Inc", 90, 2023, 2, 17, 48.20, 0, 0, 0, 0, 0, 0, "WMT", "STK",
     "Shares and price adjusted for the 3 for 1 split", 0},
    {"Pfizer Inc", 200, 2021, 12, 10, 56.375, 0, 0, 0, 0, 0, 0, "PFE", "STK", "", 0},
    {"US Treasury 4.25 30", 10, 2024, 5, 1, 981.25, 25.00, 0, 0, 0, 0, 0, "", "BOND",
     "Ten bonds of 1,000 face value, due May 2030", 994.50},
    {"Gold Eagle Coins", 4, 2019, 7, 20, 1488.00, 60.00, 0, 0, 0, 0, 0, "", "COIN",
     "One ounce coins kept in the safe deposit box", 3390.00},
    {"Silver Bars", 20, 2020, 3, 18, 147.50, 35.00, 0, 0, 0, 0, 0, "", "COIN",
     "Ten ounce bars, priced per bar", 363.00},
    // Short sales.
    {"Tesla Inc", 10, 0, 0, 0, 0, 0, 2024, 12, 16, 463.02, 4.95, "TSLA", "SHRT",
     "Short; stop at 500", 0},
    {"GameStop Corp", 100, 0, 0, 0, 0, 0, 2025, 3, 26, 28.56, 4.95, "GME", "SHRT",
     "Short after the earnings report", 0},
    // Complete investments.
    {"Apple Inc", 60, 2015, 8, 24, 103.12, 9.99, 2021, 1, 26, 143.16, 9.99, "", "STK",
     "Sold half of the position to pay for the roof", 0},
    {"Boeing Co", 25, 2019, 3, 1, 437.50, 9.99, 2020, 3, 20, 148.25, 9.99, "", "STK",
     "Stop loss hit in the March 2020 crash", 0},
    {"Ford Motor", 300, 2020, 5, 12, 4.875, 4.95, 2021, 11, 3, 19.625, 4.95, "", "STK", "", 0},
    {"Netflix Inc", 15, 2022, 5, 11, 174.40, 0, 2023, 7, 19, 477.59, 0, "", "STK",
     "Bought after the subscriber scare", 0},
    {"CD First National", 1, 2023, 1, 15, 10000.00, 0, 2024, 1, 15, 10480.00, 0, "", "CD",
     "Twelve month certificate of deposit at 4.80 %", 0},
    {"Home Depot", 20, 2018, 10, 24, 172.30, 4.95, 2024, 4, 30, 334.21, 4.95, "", "STK",
     "Sold to rebalance", 0},
};

// The tables hold plain char literals, read here as UTF-8. An empty literal gives an empty text,
// which is how a row says it has no symbol or comment.
QString Text(const char* text) {
    return QString::fromUtf8(text);
}

// Starts from NewSymbolRecord so that the fields not set here keep that function's defaults. The
// result is used twice, once for the symbol database and once to price the investments, so both
// files agree on the figures.
SymbolRecord MakeSymbol(const DemoSymbol& demo) {
    SymbolRecord symbol = NewSymbolRecord(Text(demo.symbol));
    symbol.CurrentPrice = Money::fromReal(demo.price);
    symbol.DividendPerShare = Money::fromReal(demo.dividendPerShare);
    symbol.EarningsPerShare = Money::fromReal(demo.earningsPerShare);
    symbol.PriceYear = PriceYear;
    symbol.PriceMonth = PriceMonth;
    symbol.PriceDay = PriceDay;
    symbol.HighPrice = Money::fromReal(demo.high);
    symbol.LowPrice = Money::fromReal(demo.low);
    symbol.Comment = Text(demo.comment);
    return symbol;
}

// Copies a table row into a record and then prices it, either from the row itself or from the
// symbol table. CreateDemoHome encodes the result directly, so the record must be complete on
// return.
InvestmentRecord MakeInvestment(const DemoInvestment& demo) {
    InvestmentRecord record;
    record.Name = Text(demo.name);
    record.Shares = demo.shares;
    // The record keeps its date parts in 16 bits, hence the casts. The largest value in the table
    // is a year, 2025, far below the limit of 32767.
    record.BuyYear = static_cast<qint16>(demo.buyYear);
    record.BuyMonth = static_cast<qint16>(demo.buyMonth);
    record.BuyDay = static_cast<qint16>(demo.buyDay);
    record.BuyPrice = Money::fromReal(demo.buyPrice);
    record.BuyCommission = Money::fromReal(demo.buyCommission);
    record.SellYear = static_cast<qint16>(demo.sellYear);
    record.SellMonth = static_cast<qint16>(demo.sellMonth);
    record.SellDay = static_cast<qint16>(demo.sellDay);
    record.SellPrice = Money::fromReal(demo.sellPrice);
    record.SellCommission = Money::fromReal(demo.sellCommission);
    record.Symbol = Text(demo.symbol);
    record.RecordType = Text(demo.type);
    record.Comment = Text(demo.comment);
    // The marker belongs to the record format and not to the demo data, so it has no column in the
    // table and is the same for all rows.
    record.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    // Only rows without a symbol carry a price, for example 994.50 for the Treasury bonds. For the
    // others the 0 means that no price is given here, and writing it would date a price that does
    // not exist.
    if (demo.currentPrice > 0) {
        record.CurrentPrice = Money::fromReal(demo.currentPrice);
        record.PriceYear = PriceYear;
        record.PriceMonth = PriceMonth;
        record.PriceDay = PriceDay;
    }
    // No symbols are compared here: each demo symbol is offered to the record, and deciding
    // whether it applies is left to ApplySymbolToRecord. The loop must therefore come after
    // record.Symbol is set. With 11 symbols and 20 investments the repeated work does not matter.
    for (const DemoSymbol& symbol : DemoSymbols)
        ApplySymbolToRecord(MakeSymbol(symbol), record);
    return record;
}

// Text files of the program have DOS line ends and the ANSI code page.
QByteArray DosText(const QStringList& lines) {
    QStringEncoder encoder("windows-1252");
    QByteArray bytes;
    // Each line gets its own line end, the last one included, and an empty text gives a blank
    // line.
    for (const QString& line : lines)
        bytes += QByteArray(encoder.encode(line)) + "\r\n";
    return bytes;
}

// A quote file as the DTN service saved it: a header line naming the
// service, then one line per symbol, the symbol in columns 1-10 and the last
// price in columns 28-36.
QByteArray QuoteFile() {
    // The file is dated 16 June 2025, three days after the demo's current prices, so its prices
    // differ from those in the symbol database. KO, for example, stands at 71.38 there and at 71
    // 5/8, which is 71.625, here.
    QStringList lines = {
        QStringLiteral("Quotes saved 06/16/2025 16:05"),
        QStringLiteral("DTN Market Quotes - Closing Prices"),
    };
    // The price is text and not a number, so that a row can show either notation a quote may use,
    // a fraction or a decimal.
    struct Quote {
        const char* symbol;
        const char* description;
        const char* price;
    };
    // The list does not match the demo's symbols exactly. AAPL has no record in the symbol
    // database, while GE, VFIAX, PFE and GME have no quote.
    const Quote quotes[] = {
        {"KO", "COCA-COLA CO", "71 5/8"},   {"PG", "PROCTER GAMBLE", "159.10"},
        {"MSFT", "MICROSOFT CP", "478.32"}, {"XOM", "EXXON MOBIL", "114.07"},
        {"INTC", "INTEL CP", "20.33"},      {"WMT", "WAL-MART STORES", "95.84"},
        {"TSLA", "TESLA INC", "329.13"},    {"AAPL", "APPLE INC", "198.42"},
    };
    for (const Quote& quote : quotes) {
        // Negative widths pad on the right. The symbol fills 10 columns and the description 17, so
        // the price starts in column 28 and ends in column 36. QString::arg pads but does not cut:
        // a description of 18 characters would push the price out of its columns.
        lines << QStringLiteral("%1%2%3")
                     .arg(Text(quote.symbol), -10)
                     .arg(Text(quote.description), -17)
                     .arg(Text(quote.price), -9);
    }
    // The closing lines are not quotes, so the file ends in text that a reader of the columns has
    // to pass over.
    lines << QString() << QStringLiteral("Copyright DTN.  Delayed quotes.");
    return DosText(lines);
}

// The lines are broken by hand, since DosText does not wrap. The file names are typed out in the
// text, so a change to DemoDataFileName or DemoQuoteFileName has to be repeated here, as does a
// change to the limits or keys it lists.
QByteArray ReleaseNotes() {
    return DosText({
        QStringLiteral("Tallyport for Windows - Release Notes"),
        QStringLiteral("====================================="),
        QString(),
        QStringLiteral("Version 2.0"),
        QString(),
        QStringLiteral("This home holds a demo portfolio, Invest.Wat, with open"),
        QStringLiteral("investments, short sales and complete investments, a symbol"),
        QStringLiteral("database (TYCPrice.CPD) and a quote file (Quotes.Txt) to try the"),
        QStringLiteral("price import with. Change them as you like: they are yours now."),
        QString(),
        QStringLiteral("What is in this release"),
        QStringLiteral("- Investment data files (.wat) open as before; older .dat and .xat"),
        QStringLiteral("  files are converted into a .wat file beside them when selected."),
        QStringLiteral("- Add Data (F5) and Edit Data (F6): prices may be typed as"),
        QStringLiteral("  fractions, such as 12 3/8; two-digit years are placed between 1941"),
        QStringLiteral("  and 2040, four-digit years are kept as typed. The edit window"),
        QStringLiteral("  copies, deletes, partly sells and splits investments."),
        QStringLiteral("- Investment Details (F3), the index grid of any selection (F2),"),
        QStringLiteral("  the year analyses (F4) and the summary of the investments held"),
        QStringLiteral("  at current prices (Shift+F8, Shift+F9)."),
        QStringLiteral("- The five graphs (Shift+F1 to Shift+F5): print them, copy them"),
        QStringLiteral("  or save them as TY$graph.WMF."),
        QStringLiteral("- Printed reports (Print Rpts) on a printer or into a PDF file;"),
        QStringLiteral("  choose the fonts in the print window first."),
        QStringLiteral("- Current prices: define symbols (Shift+F7), enter prices"),
        QStringLiteral("  (Shift+F6) or import a quote file such as Quotes.Txt (Shift+F12)."),
        QStringLiteral("- Sorting the data file (Ctrl+S), the calculators, calendar,"),
        QStringLiteral("  notepad and the other tools of the Utilities menu."),
        QStringLiteral("- From the command line: reports, quote import, sorting,"),
        QStringLiteral("  conversion and exports (tallyport --help)."),
        QString(),
        QStringLiteral("Keys"),
        QStringLiteral("  F1 help, F2 index, F3 investment details, F4 analyses, F5 add"),
        QStringLiteral("  data, F6 edit data, F7 select the data file, Ctrl+Q quit."),
        QString(),
        QStringLiteral("Limits"),
        QStringLiteral("  A data file holds at most 500 investments; sorting handles the"),
        QStringLiteral("  last 200. The full path of a data file is at most 80 characters."),
    });
}

// Only joins the two parts, adding a separator where needed. It neither checks that the file
// exists nor makes a relative folder absolute.
QString InHome(const QString& programDir, const QString& name) {
    return QDir(programDir).filePath(name);
}

} // namespace

// The time is read once and passed on, so both settings records are built from the same moment.
FileResult CreateDemoHome(const QString& programDir) {
    return CreateDemoHome(programDir, QDateTime::currentDateTime());
}

// The checks come first, then all contents are built in memory, and only then are the files
// written. A path that is too long is thus refused before the folder is created.
FileResult CreateDemoHome(const QString& programDir, const QDateTime& now) {
    // An existing home is a success and not an error, so the call can be repeated. Only the
    // settings file counts: a folder that holds the other demo files but no settings file goes
    // through the whole run again.
    if (QFileInfo::exists(SettingsFilePath(programDir)))
        return FileResult::success();

    // Both file names have 10 characters. With the separator that leaves 69 for the folder: 69 + 1
    // + 10 = 80 passes the check below, and one more fails it. A relative folder is measured as
    // given.
    const QString dataFile = InHome(programDir, DemoDataFileName);
    const QString quoteFile = InHome(programDir, DemoQuoteFileName);
    // The settings file keeps at most 80 characters of a path; a longer one
    // would name a file that does not exist.
    if (dataFile.size() > 80 || quoteFile.size() > 80)
        return FileResult::failure(
            QStringLiteral("%1: the folder's path is too long for a demo portfolio; a data file's "
                           "full path may have at most 80 characters")
                .arg(programDir));
    // mkpath also creates missing parent folders and succeeds when the folder is already there.
    if (!QDir().mkpath(programDir))
        return FileResult::failure(
            QStringLiteral("%1: the folder could not be created").arg(programDir));

    // The encoded records are joined without a header or separator, so a record's place in the
    // file follows from its row in the table. The 20 rows stay well under the 500 investments a
    // data file may hold.
    QByteArray investments;
    for (const DemoInvestment& demo : DemoInvestments)
        investments += EncodeInvestmentRecord(MakeInvestment(demo));
    QByteArray symbols;
    for (const DemoSymbol& demo : DemoSymbols)
        symbols += EncodeSymbolRecord(MakeSymbol(demo));

    // The two settings records hold different paths: the first names the data file, the second the
    // quote file. They are written in this order below, and swapping them would swap the two
    // paths.
    SettingsRecord record1 = DefaultSettingsRecord(IndexPrintRecord, programDir, now);
    record1.FilePath = dataFile;
    // Tallyport has not run on this home yet: its first start says so rather
    // than report the demo's creation as an earlier start.
    record1.LastActive.clear();
    SettingsRecord record2 = DefaultSettingsRecord(DetailPrintRecord, programDir, now);
    record2.FilePath = quoteFile;

    // The settings file comes last: until it exists the home counts as empty,
    // so an interrupted run is simply repeated.
    const struct {
        // The array order is the order of writing, so a new file belongs before the settings file.
        QString path;
        QByteArray content;
    } files[] = {
        {dataFile, investments},
        {SymbolDatabasePath(programDir), symbols},
        {quoteFile, QuoteFile()},
        {InHome(programDir, ReleaseNotesFileName), ReleaseNotes()},
        {SettingsFilePath(programDir),
         EncodeSettingsRecord(record1) + EncodeSettingsRecord(record2)},
    };
    for (const auto& file : files) {
        const FileResult saved = SaveWholeFile(file.path, file.content);
        // The first failure ends the run and is returned unchanged. Files saved before it stay on
        // disk, and nothing is rolled back.
        if (!saved)
            return saved;
    }
    return FileResult::success();
}
