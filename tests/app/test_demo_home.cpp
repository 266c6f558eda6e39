// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

#include "app/demo_home.h"
#include "app/settings_file.h"
#include "file_contents.h"
#include "pricing/symbol_database.h"
#include "records/investment_file.h"

namespace {

// Checks that CreateDemoHome fills a new home folder, leaves a used one alone, and refuses a path
// that its settings cannot hold. The first test reads the result back with the program's own
// readers: the settings lead to the data file, and each symbol in it must be found in the symbol
// database with the same price. The three tests work in temporary folders and pass in the moment
// below instead of the current time.
const QDateTime Moment(QDate(2025, 6, 17), QTime(19, 45));

} // namespace

class DemoHome : public QObject {
    Q_OBJECT

private slots:
    void fillsAnEmptyHome();
    void leavesAUsedHomeAlone();
    void refusesAPathTooLongForTheSettings();
};

void DemoHome::fillsAnEmptyHome() {
    QTemporaryDir temporary;
    const QString home = temporary.filePath(QStringLiteral("home"));
    QVERIFY(CreateDemoHome(home, Moment));

    // Settings: two records, record 1 naming the demo data file.
    QCOMPARE(ReadAll(SettingsFilePath(home)).size(), 504);
    SettingsRecord record1;
    SettingsRecord record2;
    QVERIFY(ReadSettingsRecord(home, IndexPrintRecord, record1));
    QVERIFY(ReadSettingsRecord(home, DetailPrintRecord, record2));
    QCOMPARE(record1.FilePath, QDir(home).filePath(DemoDataFileName));
    QCOMPARE(record1.LastActive, QString());
    QCOMPARE(record2.FilePath, QDir(home).filePath(DemoQuoteFileName));
    QCOMPARE(record2.ScreenColour, -2);

    // The data file: about twenty investments of every kind, all current.
    InvestmentFile data;
    QVERIFY(data.OpenActiveDataFile(record1.FilePath));
    QCOMPARE(data.CountRecords(), 20);
    QCOMPARE(ReadAll(record1.FilePath).size(), 20 * InvestmentRecord::Length);
    std::set<RecordKind> kinds;
    SymbolDatabase symbols(SymbolDatabasePath(home));
    QVERIFY(symbols.OpenSymbolDatabase());
    QVERIFY(symbols.CountSymbols() >= 5);
    int priced = 0;
    // Records are numbered from 1, so the loop runs from 1 to 20 inclusive. The optional is
    // checked first, because the lines after it dereference it.
    for (int n = 1; n <= data.CountRecords(); ++n) {
        const std::optional<InvestmentRecord> record = data.ReadRecord(n);
        QVERIFY(record);
        QCOMPARE(record->FormatMarker, InvestmentRecord::CurrentFormatMarker);
        QVERIFY(record->Shares > 0);
        QVERIFY(!record->Name.isEmpty() && !record->Name.contains(QLatin1Char('&')));
        QVERIFY(!record->RecordType.isEmpty());
        kinds.insert(KindOf(*record));
        // Prices of one investment are in one unit: an open holding's current
        // price stays within ten times what was paid, so its potential
        // profit is believable (a price per ounce against one per bar is not).
        if (KindOf(*record) == RecordKind::Open && record->BuyPrice > Money() &&
            record->CurrentPrice > Money()) {
            // Both prices are above zero here, so the division is defined. A record lacking either
            // price skips this check.
            const double ratio = record->CurrentPrice.toReal() / record->BuyPrice.toReal();
            QVERIFY2(ratio > 0.1 && ratio < 10, qPrintable(record->Name));
        }
        if (record->Symbol.isEmpty())
            continue;
        // A symbol's data is the database's.
        const int at = symbols.FindSymbol(record->Symbol);
        QVERIFY2(at > 0, qPrintable(record->Symbol));
        QCOMPARE(record->CurrentPrice, symbols.ReadSymbol(at)->CurrentPrice);
        // Counts records, not distinct symbols: two holdings of one symbol add two.
        ++priced;
    }
    QVERIFY(priced >= 5);
    QCOMPARE(kinds,
             (std::set<RecordKind>{RecordKind::Open, RecordKind::ShortSale, RecordKind::Complete}));

    // The quote file reads as a DTN file: a header line, then the price in
    // columns 28-36.
    const QList<QByteArray> lines = ReadAll(QDir(home).filePath(DemoQuoteFileName)).split('\n');
    QVERIFY(lines.at(1).contains("DTN"));
    QCOMPARE(lines.at(2).left(10).trimmed(), QByteArray("KO"));
    // mid counts from 0, so offset 27 with length 9 covers columns 28 to 36.
    QCOMPARE(lines.at(2).mid(27, 9).trimmed(), QByteArray("71 5/8"));
    // Splitting at the line feed leaves the carriage return on the line, so this shows that it
    // ends in CR LF.
    QVERIFY(lines.at(2).endsWith('\r'));

    QVERIFY(ReadAll(QDir(home).filePath(QStringLiteral("TY$Notes.Txt"))).contains("Version 2.0"));
}

void DemoHome::leavesAUsedHomeAlone() {
    QTemporaryDir home;
    QVERIFY(CreateDemoHome(home.path(), Moment));
    const QString dataFile = QDir(home.path()).filePath(DemoDataFileName);
    {
        // The braces close the file, now cut to no bytes, before the second call and the size
        // check look at it.
        QFile file(dataFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    // A home that already has its files is a success, not an error. Refilling the data file would
    // make its size differ from 0.
    QVERIFY(CreateDemoHome(home.path(), Moment.addDays(1)));
    QCOMPARE(ReadAll(dataFile).size(), 0);
    SettingsRecord record1;
    QVERIFY(ReadSettingsRecord(home.path(), IndexPrintRecord, record1));
    QCOMPARE(record1.LastActive, QString());
}

void DemoHome::refusesAPathTooLongForTheSettings() {
    QTemporaryDir temporary;
    // The temporary folder's path comes on top of the 80 letters, so the full path is longer than
    // 80 characters on any system.
    const QString home = temporary.filePath(QString(80, QLatin1Char('h')));
    const FileResult result = CreateDemoHome(home, Moment);
    QVERIFY(!result.ok);
    QVERIFY(result.error.contains(QStringLiteral("80 characters")));
    QVERIFY(!QFile::exists(SettingsFilePath(home)));
}

QTEST_GUILESS_MAIN(DemoHome)
#include "test_demo_home.moc"
