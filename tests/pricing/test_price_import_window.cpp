// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>

#include "app/settings_file.h"
#include "desk.h"
#include "file_contents.h"
#include "platform/scripted_platform.h"
#include "pricing/price_csv_reader.h"
#include "pricing/price_history.h"
#include "pricing/price_import_figures.h"
#include "pricing/price_import_window.h"
#include "pricing/price_store.h"
#include "pricing/symbol_database.h"
#include "record_builders.h"
#include "records/data_file_change.h"
#include "widgets/button_3d.h"
#include "widgets/window_placement.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// Runs the price import window on small quote files and checks what it shows, how long it pauses
// and what it stores. Settings record 2 names the quote file; its prices go to the symbol
// database, from there to the active data file, and for dated files to the price history.
// Messages, file dialogs and input prompts have to be scripted before the click that brings them
// up. Texts that are soon overwritten are caught by a hook on the platform's event processing, and
// the pauses are added up by the scripted platform, not waited for.
const QDateTime Now(QDate(1993, 6, 17), QTime(10, 0));

// The date, 3 May 1993, differs from the clock's 17 June, so a record's date tells whether an
// import has touched it.
SymbolRecord Symbol(const QString& symbol, double price) {
    SymbolRecord record = NewSymbolRecord(symbol);
    record.CurrentPrice = M(price);
    record.EarningsPerShare = M(2);
    record.PriceYear = 1993;
    record.PriceMonth = 5;
    record.PriceDay = 3;
    return record;
}

// KO open, MSFT sold, IBM open (not in the DTN file), one without a symbol.
struct ImportDesk : Desk {
    // KO, MSFT and IBM have the numbers 1, 2 and 3 both in the data file and in the symbol
    // database, so a test can use one number for either. The holding without a symbol is record 4
    // and has no counterpart in the database.
    ImportDesk()
        : Desk({SymbolHolding(u"Coke"_s, u"KO"_s), SymbolHolding(u"Soft"_s, u"MSFT"_s, true),
                SymbolHolding(u"Big Blue"_s, u"IBM"_s), SymbolHolding(u"Plain"_s, u""_s)},
               Now) {
        WriteAll(SymbolDatabasePath(state.ProgramDir),
                 EncodeSymbolRecord(Symbol(u"KO"_s, 40)) +
                     EncodeSymbolRecord(Symbol(u"MSFT"_s, 90)) +
                     EncodeSymbolRecord(Symbol(u"IBM"_s, 42)));
    }
    // A quote file in the data folder, remembered in settings record 2.
    QString Remember(const QByteArray& content, const QString& name = u"Quotes.Txt"_s) {
        const QString path = Path(Folder::Data, name);
        WriteAll(path, content);
        RememberName(path);
        return path;
    }
    // Stores the path without looking for the file, so a test can also remember one that does not
    // exist.
    void RememberName(const QString& path) {
        // QTEST_ASSERT still evaluates its argument in a release build, unlike Q_ASSERT, so the
        // update inside it is not compiled away.
        QTEST_ASSERT(UpdateSettingsRecord(state.ProgramDir, 2,
                                          [&](SettingsRecord& r) { r.FilePath = path; }));
    }
    // Counts from 1 like the portfolio's ReadRecord: Stored(3) skips two record lengths and
    // decodes IBM.
    SymbolRecord Stored(int n) const {
        return DecodeSymbolRecord(ReadAll(SymbolDatabasePath(state.ProgramDir))
                                      .mid((n - 1) * SymbolRecord::Length, SymbolRecord::Length));
    }
};

QByteArray Fixture(const QString& name) {
    return ReadAll(QDir(QStringLiteral(TALLYPORT_TEST_DATA)).filePath(name));
}

QStringList Items(QWidget& window, const QString& name) {
    auto* list = Find<QListWidget>(window, name);
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

} // namespace

class TestPriceImportWindow : public QObject {
    Q_OBJECT

private slots:
    void loadCaption_data() {
        QTest::addColumn<QString>("name"); // in the data folder; empty: nothing remembered
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("invites");
        QTest::newRow("remembered") << u"Quotes.Txt"_s << true << false;
        QTest::newRow("gone") << u"Gone.Txt"_s << false << true;
        // This file exists, but a remembered data file is not accepted as a quote file, so the
        // button invites a choice just as for a missing one.
        QTest::newRow("a data file") << u"Invest.wat"_s << true << true;
        QTest::newRow("nothing remembered") << u""_s << false << true;
    }
    void loadCaption() {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QFETCH(bool, invites);
        ImportDesk desk;
        QString path;
        // With an empty name the settings are left alone, which is the case of nothing remembered.
        if (!name.isEmpty()) {
            path = desk.Path(Folder::Data, name);
            if (exists)
                WriteAll(path, "KO        40\r\n");
            // Done whether or not the file was written: Gone.Txt is remembered but never created.
            desk.RememberName(path);
        }
        PriceImportWindow window(desk.state, desk.platform);
        QCOMPARE(window.objectName(), u"CPImport"_s);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            QCOMPARE(window.windowTitle(), u"Import Current Prices From External File"_s);
            QCOMPARE(Find<Button3D>(window, u"ImportFile"_s)->caption(),
                     invites ? u"Click Here to Select Current Pricing Text File"_s
                             : u"Current Pricing File Is Now: "_s + path);
            QCOMPARE(Text(window, u"ImportMSG0"_s),
                     u" Click on File Name Selection Box to Choose a different File"_s);
            QCOMPARE(Text(window, u"ImportMSG1"_s),
                     u"Prices will be imported to matching symbols (Cur Price File)"_s);
            QVERIFY(Find<QAction>(window, u"IFast"_s)->isChecked());
            QVERIFY(!Find<QAction>(window, u"ISlow"_s)->isChecked());
        });
        VERIFY_SCRIPT(desk);
    }

    // A settings file that cannot be read is said, and the window opens
    // without a remembered file.
    void unreadableSettingsAreReported() {
        ImportDesk desk;
        const QString settings = SettingsFilePath(desk.state.ProgramDir);
        QFile::remove(settings);
        // A folder in the place of the settings file makes reading fail whoever runs the test,
        // which taking away permissions would not do for root.
        QVERIFY(QDir().mkpath(settings));
        desk.ExpectMessage(RememberedQuoteFileUnreadableMessage(
                               settings + u": is a folder, not a settings file"_s),
                           MessageAnswer::OK);
        PriceImportWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        QCOMPARE(Find<Button3D>(window, u"ImportFile"_s)->caption(),
                 u"Click Here to Select Current Pricing Text File"_s);
        // The failed read must not leave a busy pointer behind.
        QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
        VERIFY_SCRIPT(desk);
    }

    // The DTN file, slowly: every list, the status lines, the pauses and
    // the files afterwards.
    void slowImportOfADtnFile() {
        ImportDesk desk;
        const QString path = desk.Remember(Fixture(u"QuotesDTN.Txt"_s));
        PriceImportWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        QStringList shown; // ImportMSG(1) as each line is reported
        desk.platform.OnProcessEvents([&] {
            const QString text = Text(window, u"ImportMSG1"_s);
            // Repeats in a row are dropped: XOM and INTC both miss, one after the other, and leave
            // a single entry in the list.
            if (shown.isEmpty() || shown.last() != text)
                shown << text;
        });
        Drive(desk.platform, window, [&] {
            // Slow and Fast exclude each other, so choosing one clears the other. The pauses that
            // slow mode adds come to 77 ticks of 0.055 seconds, 4.235 in all, and the closing
            // second makes 5.235.
            Find<QAction>(window, u"ISlow"_s)->trigger();
            QVERIFY(!Find<QAction>(window, u"IFast"_s)->isChecked());
            Click(window, u"GOImport"_s);
            // ISym0 and ISym1 run in parallel, symbol and price of the same line, and take in
            // symbols that the database does not know.
            QCOMPARE(Items(window, u"ISym0"_s),
                     (QStringList{u"KO"_s, u"PG"_s, u"MSFT"_s, u"XOM"_s, u"INTC"_s}));
            QCOMPARE(
                Items(window, u"ISym1"_s),
                (QStringList{u"$ 42.125"_s, u"$ 51.375"_s, u"$ 87.75"_s, u"$ 65"_s, u"$ 0.375"_s}));
            // CPSym0 has only the symbols found in the database. ADFSym0 gives record number and
            // symbol of the open holdings: sold MSFT is left out, and IBM is there though the file
            // has no price for it.
            QCOMPARE(Items(window, u"CPSym0"_s), (QStringList{u"KO"_s, u"MSFT"_s}));
            QCOMPARE(Items(window, u"ADFSym0"_s), (QStringList{u" 1   KO"_s, u" 3   IBM"_s}));
            QCOMPARE(Text(window, u"ImportMSG0"_s),
                     u"Current Investment File Processing Is Complete"_s);
            QCOMPARE(Text(window, u"ImportMSG1"_s),
                     u" 5 Symbols Found: 2 updated: Out of  3 in your active File"_s);
            QCOMPARE(TextColour(window, u"ImportMSG1"_s), QColor(TextColours::Normal));
            QCOMPARE(FocusedName(), u"ExitCPImport"_s);
        });
        VERIFY_SCRIPT(desk);
        // Each looked-up line's result is on the screen before its pause.
        const QString found = u"Matching Symbol %1 was found: Price Was Updated"_s;
        // The text names no symbol, which is why two misses in a row look the same to the hook.
        const QString notFound = u"Matching Symbol Not Found: Price Not Updated"_s;
        // The first paint shows the kind of file found, before any line.
        QCOMPARE(shown, (QStringList{InitialMatchStatus, found.arg(u"KO    "_s), notFound,
                                     found.arg(u"MSFT  "_s), notFound,
                                     u"--- No valid data found on this line --- "_s,
                                     u" 5 Symbols Found: 2 updated: Out of  3 in your "
                                     u"active File"_s}));
        // 4 skipped lines x 3 ticks, 5 lookups x 10, 15 at the end, 1 second.
        QCOMPARE(desk.platform.SecondsWaited(), (12 + 50 + 15) * 0.055 + 1);

        // The expected record starts from the old one with the new price, so what the import must
        // keep, such as the earnings of 2, is compared too. High and low both become 42.125, the
        // date becomes the clock's, and the comment names the file.
        SymbolRecord ko = Symbol(u"KO"_s, 42.125);
        ko.HighPrice = ko.LowPrice = ko.CurrentPrice;
        ko.PriceMonth = 6;
        ko.PriceDay = 17;
        ko.Comment = u"Updated from External File: "_s + path + u" on:  6/17/1993"_s;
        QCOMPARE(desk.Stored(1), ko);
        // IBM is not in the quote file, so its database record must stay whole.
        QCOMPARE(desk.Stored(3), Symbol(u"IBM"_s, 42));
        // The data file is filled from the symbol database and not from the quote file: IBM gets
        // the database's 42 together with that record's May date.
        const InvestmentRecord ibm = *desk.state.Portfolio.ReadRecord(3);
        QCOMPARE(ibm.CurrentPrice, M(42));
        QCOMPARE(ibm.PriceMonth, qint16(5)); // its own date, not today's
        // MSFT is sold and missing from ADFSym0, but its record takes the new price all the same.
        QCOMPARE(desk.state.Portfolio.ReadRecord(2)->CurrentPrice, M(87.75));
    }

    // Fast: no pause, the lists painted at the first line and then no more
    // often than every 50 ms of the clock (which stands still here), and
    // the database read once and saved once for the whole file.
    void fastImportDoesNotPause() {
        ImportDesk desk;
        desk.Remember(Fixture(u"QuotesProdigy.Txt"_s));
        PriceImportWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        const QString database = SymbolDatabasePath(desk.state.ProgramDir);
        // A file that is replaced by a new one gets another inode, while one written in place
        // keeps its own. A change therefore shows that the database was saved by replacement; 0
        // stands for a file that cannot be examined.
        const auto inode = [&database] {
            struct stat info {};
            return ::stat(QFile::encodeName(database).constData(), &info) == 0 ? info.st_ino : 0;
        };
        QStringList painted; // ISym0's items at each paint
        desk.platform.OnProcessEvents(
            [&] { painted << QString::number(Items(window, u"ISym0"_s).size()); });
        // The counter may have moved before the import, so only the difference counts.
        const int readsBefore = desk.state.Symbols().FileReads();
        const auto inodeBefore = inode();
        Drive(desk.platform, window, [&] {
            Click(window, u"GOImport"_s);
            QCOMPARE(desk.state.Symbols().FileReads() - readsBefore, 1);
            QVERIFY(inode() != inodeBefore);
            // The kind of file found, the last line, then the update's own two.
            QCOMPARE(painted, (QStringList{u"0"_s, u"6"_s, u"6"_s, u"6"_s}));
            // An empty function takes the hook off, so the key press below adds nothing to the
            // list of paints.
            desk.platform.OnProcessEvents({});
            // IBM is expected twice, since the list does not fold a repeated symbol into one
            // entry.
            QCOMPARE(Items(window, u"CPSym0"_s),
                     (QStringList{u"IBM"_s, u"KO"_s, u"MSFT"_s, u"IBM"_s}));
            // The import leaves the focus on the way back, which Return takes.
            QCOMPARE(FocusedName(), u"ExitCPImport"_s);
            Press(Qt::Key_Return);
            QVERIFY(!window.isVisible());
        });
        VERIFY_SCRIPT(desk);
        // Fast mode keeps only the second at the end.
        QCOMPARE(desk.platform.SecondsWaited(), 1.0);
    }

    // Esc and the close box wait for the import; the next import runs again.
    void nothingClosesItWhileImporting() {
        ImportDesk desk;
        desk.Remember(Fixture(u"QuotesProdigy.Txt"_s));
        PriceImportWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        // Stays false once the window has been seen closed, so a later paint with the window open
        // cannot hide it.
        bool stayed = true;
        int tries = 0;
        // The hook tries to close the window from inside the running import, both by a direct
        // reject() and by the Esc key, each time the import lets events through.
        desk.platform.OnProcessEvents([&] {
            ++tries;
            window.reject();
            QTest::keyClick(&window, Qt::Key_Escape);
            stayed = stayed && window.isVisible();
        });
        Drive(desk.platform, window, [&] {
            Click(window, u"GOImport"_s);
            // The count after the first run is the base for the second. If the window still took
            // itself to be importing, the second click would do nothing and the count would not
            // grow.
            const int first = tries;
            QVERIFY(first > 0);
            Click(window, u"GOImport"_s);
            QVERIFY(tries > first);
            QCOMPARE(Items(window, u"CPSym0"_s),
                     (QStringList{u"IBM"_s, u"KO"_s, u"MSFT"_s, u"IBM"_s}));
            QVERIFY(stayed);
            // The hook goes first, so the reject() that follows is the only attempt, and with no
            // import running it has to close the window.
            desk.platform.OnProcessEvents({});
            window.reject();
            QVERIFY(!window.isVisible());
        });
        VERIFY_SCRIPT(desk);
    }

    // A price list and a history through the window leave the symbol
    // database, the data file and the price history as import-quotes' store
    // leaves them, each price dated as its file says.
    void csvFilesAsTheCommandStoresThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("kindText");
        QTest::addColumn<QDate>("koDate");
        // This list uses semicolons, decimal commas and day.month.year dates: 41,5 is 41.5 and
        // 15.06.1993 is 15 June. MSFT has no date, and GE is not in the symbol database.
        QTest::newRow("price list")
            << u"prices.csv"_s
            << QByteArray("Symbol;Price;Date;High\r\nKO;41,5;15.06.1993;42\r\n"
                          "MSFT;88;;\r\nGE;9;15.06.1993;\r\n")
            << u"Price List (CSV) File was Identified"_s << QDate(1993, 6, 15);
        // The newest day stands first, so KO must end up with 16 June and not with the day read
        // last. The symbol comes from the file's name, KO.csv.
        QTest::newRow("history, newest first")
            << u"KO.csv"_s
            << QByteArray("Date,Open,High,Low,Close,Volume\n1993-06-16,41,42,40,41.25,9\n"
                          "1993-06-15,40,41,39,40.5,9\n")
            << u"Price History (CSV) File was Identified"_s << QDate(1993, 6, 16);
    }
    void csvFilesAsTheCommandStoresThem() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, kindText);
        QFETCH(QDate, koDate);
        ImportDesk desk;
        const QString path = desk.Remember(content, name);
        // The command's store on copies of both files.
        QTemporaryDir other;
        QVERIFY(other.isValid());
        const QString otherData = other.filePath(u"Data.Wat"_s);
        // The copies are taken before either import runs, so both start from the same bytes.
        QVERIFY(WriteAll(otherData, desk.ActiveFileBytes()));
        QVERIFY(WriteAll(SymbolDatabasePath(other.path()),
                         ReadAll(SymbolDatabasePath(desk.state.ProgramDir))));
        QStringList lines;
        QVERIFY(ReadQuoteFileLines(path, lines));
        LongTask task;
        // The origin names the desk's own quote file and not a copy. A path that finds its way
        // into a record would otherwise differ between the two sides and break the byte
        // comparison.
        const PriceStoreRun stored = StorePricesInFiles(
            other.path(), otherData, ReadPriceFileLines(lines, HistorySymbolOfFileName(path)),
            PriceOrigin{PriceSource::Import, path}, Now.date(), Now, false, task);
        // Checked first, because two imports that both failed would leave equal files and pass the
        // comparison.
        QVERIFY(stored.import.result);
        QVERIFY(stored.history);

        PriceImportWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        QStringList kinds; // ImportMSG(0) as painted
        // ImportMSG0 is used again for later messages, so the kind of file has to be picked up
        // while the import runs.
        desk.platform.OnProcessEvents([&] { kinds << Text(window, u"ImportMSG0"_s); });
        Drive(desk.platform, window, [&] {
            Click(window, u"GOImport"_s);
            QCOMPARE(Items(window, u"ISym0"_s).first(), u"KO"_s);
        });
        VERIFY_SCRIPT(desk);
        QVERIFY2(kinds.contains(kindText), qPrintable(kinds.join(u'|')));
        // Whole files are compared, so a difference in any field of any record shows, not just one
        // in the prices.
        QCOMPARE(ReadAll(SymbolDatabasePath(desk.state.ProgramDir)),
                 ReadAll(SymbolDatabasePath(other.path())));
        QCOMPARE(desk.ActiveFileBytes(), ReadAll(otherData));
        QCOMPARE(
            QDate(desk.Stored(1).PriceYear, desk.Stored(1).PriceMonth, desk.Stored(1).PriceDay),
            koDate);
        QByteArray windowHistory;
        QByteArray commandHistory;
        // The histories are compared by their exported text, which depends on the entries and not
        // on how the database file is laid out.
        QVERIFY(ExportPriceHistory(desk.state.ProgramDir, {}, windowHistory));
        QVERIFY(ExportPriceHistory(other.path(), {}, commandHistory));
        QCOMPARE(windowHistory, commandHistory);
        // Two empty exports would be equal as well, so some content is demanded.
        QVERIFY(windowHistory.count('\n') > 2);
    }

    // A data file another program replaced takes no price, so the price
    // history keeps none either; the symbol database has them for the next
    // import.
    void noHistoryForPricesTheDataFileLacks() {
        ImportDesk desk;
        desk.Remember("Symbol,Price,Date\nKO,41.5,1993-06-15\n", u"prices.csv"_s);
        // The foreign file holds KO too, so a price could be matched there; only the refusal keeps
        // it out.
        const QByteArray theirs = DataFileBytes({SymbolHolding(u"Theirs"_s, u"KO"_s)});
        desk.ExpectMessage(
            DataFileChangedMessage(desk.state.ActiveDataFile(), DataFileChange::ChangeRefused),
            MessageAnswer::OK);
        PriceImportWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            // The swap comes after Load(), when the desk already knows its data file, and before
            // the click that imports.
            const QString theirPath = desk.Path(Folder::Data, u"Theirs.tmp"_s);
            QVERIFY(WriteAll(theirPath, theirs));
            // std::rename puts the new file over the existing one in a single step; QFile::rename
            // would refuse because the target exists.
            QCOMPARE(std::rename(QFile::encodeName(theirPath).constData(),
                                 QFile::encodeName(desk.state.ActiveDataFile()).constData()),
                     0);
            Click(window, u"GOImport"_s);
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.ActiveFileBytes(), theirs);
        // The symbol database is written although the data file was refused, so the price of 41.5
        // is there for the next import.
        QCOMPARE(desk.Stored(1).CurrentPrice, M(41.5));
        // Not even an empty history database may be created.
        QVERIFY(!QFileInfo::exists(QDir(desk.state.ProgramDir).filePath(u"tallyport.sqlite"_s)));
    }

    // A history whose file's name gives no symbol asks for one; Cancel
    // imports nothing.
    void historySymbolIsAskedFor_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("typed in lower case") << u" ko "_s;
        // An empty answer stands for Cancel in the scripted prompt. The other row has blanks and
        // lower case, and has to be trimmed and raised to KO before it can match.
        QTest::newRow("cancelled") << u""_s;
    }
    void historySymbolIsAskedFor() {
        QFETCH(QString, answer);
        ImportDesk desk;
        desk.Remember("Date,Close\n1993-06-16,41.25\n", u"download.csv"_s);
        const QByteArray before = desk.ActiveFileBytes();
        desk.platform.ExpectInput(HistorySymbolPrompt(),
                                  u"Import Current Prices From External File"_s, QString(), answer);
        PriceImportWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] { Click(window, u"GOImport"_s); });
        VERIFY_SCRIPT(desk);
        if (answer.isEmpty()) {
            // After a cancel both files must be as before; otherwise the close of 41.25 must have
            // reached the symbol database and the holding alike.
            QCOMPARE(desk.ActiveFileBytes(), before);
            QCOMPARE(desk.Stored(1), Symbol(u"KO"_s, 40));
        } else {
            QCOMPARE(desk.Stored(1).CurrentPrice, M(41.25));
            QCOMPARE(desk.state.Portfolio.ReadRecord(1)->CurrentPrice, M(41.25));
        }
    }

    void noMatch() {
        ImportDesk desk;
        const QByteArray before = desk.ActiveFileBytes();
        // Symbols in a quote file are matched with regard to case, so ko misses KO, unlike a
        // symbol typed at the prompt. GE is not in the database, which leaves no match at all.
        desk.Remember("ko        40\r\nGE        9\r\n");
        PriceImportWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            Click(window, u"GOImport"_s);
            QCOMPARE(Text(window, u"ImportMSG0"_s),
                     u"None of the symbols match those in your Current Pricing file"_s);
            QCOMPARE(Text(window, u"ImportMSG1"_s),
                     u"You may need to initialize and Define Correct Symbols"_s);
            QCOMPARE(TextColour(window, u"ImportMSG0"_s), QColor(TextColours::Loss));
            QCOMPARE(TextColour(window, u"ImportMSG1"_s), QColor(TextColours::Loss));
        });
        VERIFY_SCRIPT(desk);
        // With no match nothing is written: the data file keeps its bytes and KO its price of 40.
        QCOMPARE(desk.ActiveFileBytes(), before);
        QCOMPARE(desk.Stored(1), Symbol(u"KO"_s, 40));
    }

    // A match in the database but no investment carrying any symbol.
    void noInvestmentCarriesASymbol() {
        // A plain Desk is used because each ImportDesk has holdings with symbols. The database,
        // the quote file and settings record 2 are therefore set up by hand.
        Desk desk({SymbolHolding(u"Plain"_s, u""_s)}, Now);
        WriteAll(SymbolDatabasePath(desk.state.ProgramDir),
                 EncodeSymbolRecord(Symbol(u"KO"_s, 40)));
        const QString path = desk.Path(Folder::Data, u"Q.Txt"_s);
        WriteAll(path, "KO        41\r\n");
        QVERIFY(UpdateSettingsRecord(desk.state.ProgramDir, 2,
                                     [&](SettingsRecord& r) { r.FilePath = path; }));
        PriceImportWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            Click(window, u"GOImport"_s);
            // The symbol database is updated even so, and the count of one symbol speaks of that
            // file, not of the holdings.
            QCOMPARE(Text(window, u"ImportMSG1"_s),
                     u" 1 Symbols Found in the import File, with  1 Symbols updated."_s);
            QCOMPARE(Text(window, u"ImportMSG0"_s),
                     u"Note: No matching symbols were found in your active data file."_s);
            QCOMPARE(TextColour(window, u"ImportMSG0"_s), QColor(TextColours::Loss));
        });
        VERIFY_SCRIPT(desk);
        // The note costs a second more than a fast import that finds its holdings, which waits
        // 1.0.
        QCOMPARE(desk.platform.SecondsWaited(), 2.0);
    }

    // Uses 111 lines, one more than the limit, so exactly the last one must be left out and the
    // user told so.
    void lineLimit() {
        ImportDesk desk;
        QByteArray content;
        for (int i = 0; i < 111; ++i)
            content += "KO        40\r\n";
        desk.Remember(content);
        PriceImportWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        QStringList shown;
        // The note about the limit gives way to later texts, so it is looked for among those shown
        // during the run.
        desk.platform.OnProcessEvents([&] { shown << Text(window, u"ImportMSG1"_s); });
        Drive(desk.platform, window, [&] {
            Click(window, u"GOImport"_s);
            QCOMPARE(Items(window, u"ISym0"_s).size(), 110);
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.platform.Beeps(), 1);
        // Three seconds for the note about the limit and the usual one at the end.
        QCOMPARE(desk.platform.SecondsWaited(), 3.0 + 1.0);
        QVERIFY(shown.contains(u"Note:  Only the First 110 lines were processed"_s));
    }

    // Without a quote file the run asks for one; a chosen file is remembered
    // in settings record 2 and nothing else of the settings changes.
    void chooseTheQuoteFile() {
        ImportDesk desk;
        SettingsRecord first;
        first.FilePath = desk.state.ActiveDataFile();
        first.LastActive = u"Jun 17, 93 at 9:00 am"_s;
        QVERIFY(UpdateSettingsRecord(desk.state.ProgramDir, 1, [&](SettingsRecord& r) {
            r.FilePath = first.FilePath;
            r.LastActive = first.LastActive;
        }));
        // Read back after the update, so the later comparison covers every field as stored and not
        // just the two set here.
        QVERIFY(ReadSettingsRecord(desk.state.ProgramDir, 1, first));
        const QString missing = desk.Path(Folder::Data, u"Missing.Txt"_s);
        const QString chosen = desk.Path(Folder::Data, u"Chosen.Txt"_s);
        WriteAll(chosen, "KO        41\r\n");
        // Only the name is stored; no such file is written, so the first import has nothing to
        // read.
        desk.RememberName(missing);
        SettingsRecord second;
        QVERIFY(ReadSettingsRecord(desk.state.ProgramDir, 2, second));

        PriceImportWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        const QString title = u"Tallyport - Select File for Current Price Import"_s;
        // The script follows the clicks below. GOImport gives the message, opens the dialog, gets
        // the missing file back and says it is not found; the first ImportFile gets the damaged
        // name and its message; the second gets the good file. The last GOImport then runs with
        // nothing more to ask.
        desk.ExpectMessage(NoQuoteFileMessage(), MessageAnswer::OK);
        desk.platform.ExpectOpenFile(title, missing);
        desk.ExpectMessage(QuoteFileNotFoundMessage(), MessageAnswer::OK);
        // A Latin-1 name as the dialog hands it over, its byte lost: said
        // so, and the file chosen before stays.
        desk.platform.ExpectOpenFile(
            title, desk.Path(Folder::Data, QString::fromLocal8Bit("B\xF6rse.Txt")));
        // In a UTF-8 locale the single byte F6 is not a valid character and decodes to a
        // replacement mark, so the name no longer leads to a file on disk.
        desk.ExpectMessage(UnreadableQuoteFileNameMessage(), MessageAnswer::OK);
        desk.platform.ExpectOpenFile(title, chosen);
        Drive(desk.platform, window, [&] {
            Click(window, u"GOImport"_s);
            // The path picked in the dialog is taken over even though no file is there, and it
            // stays on the button after the damaged name is turned down.
            QCOMPARE(Find<Button3D>(window, u"ImportFile"_s)->caption(),
                     u"Import Pricing &File: "_s + missing);
            Click(window, u"ImportFile"_s);
            QCOMPARE(Find<Button3D>(window, u"ImportFile"_s)->caption(),
                     u"Import Pricing &File: "_s + missing);
            Click(window, u"ImportFile"_s);
            Click(window, u"GOImport"_s);
            QCOMPARE(Items(window, u"CPSym0"_s), QStringList{u"KO"_s});
        });
        VERIFY_SCRIPT(desk);
        const OpenFileRequest request = desk.platform.LastOpenFileRequest();
        QCOMPARE(request.filters.size(), 2);
        QCOMPARE(request.filters[0].description, u"Current Price Text Files"_s);
        QCOMPARE(request.filters[0].patterns, u"*.Txt"_s);
        QCOMPARE(request.filters[1].patterns, u"*.*"_s);
        QCOMPARE(request.selectedFilter, 1);
        QCOMPARE(request.defaultExtension, u"Txt"_s);

        SettingsRecord record;
        QVERIFY(ReadSettingsRecord(desk.state.ProgramDir, 1, record));
        QCOMPARE(record, first);
        QVERIFY(ReadSettingsRecord(desk.state.ProgramDir, 2, record));
        // Record 2 was read before the window opened. With only its path changed it must equal
        // what is stored now, which shows that the other fields were left alone.
        second.FilePath = chosen;
        QCOMPARE(record, second);
        QCOMPARE(ImportFileCaption(u"Q.Txt"_s), u"Active Current Import &File: Q.Txt"_s);
    }

    void viewTheQuoteFile() {
        ImportDesk desk;
        const QString path = desk.Remember("KO        40\r\n");
        PriceImportWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        QString viewed;
        Drive(desk.platform, window, [&] {
            // The hook is handed the viewer in place of a user; it copies the text out and ends
            // the dialog with the result 0.
            desk.platform.OnModal([&](QDialog& viewer) {
                viewed = Find<QPlainTextEdit>(viewer, u"Text1"_s)->toPlainText();
                return 0;
            });
            Click(window, u"CPViewFile"_s);
        });
        QCOMPARE(desk.platform.ModalWindows().last(), u"FileView"_s);
        // The viewer shows the import file, not the release notes.
        QCOMPARE(viewed, u"   KO        40\n"_s);

        // The path is still remembered when its file goes, so the second click has to look for the
        // file again and give the message.
        QFile::remove(path);
        desk.ExpectMessage(ViewedFileNotFoundMessage(), MessageAnswer::OK);
        Drive(desk.platform, window, [&] { Click(window, u"CPViewFile"_s); });
        VERIFY_SCRIPT(desk);
    }
};

QTEST_MAIN(TestPriceImportWindow)
#include "test_price_import_window.moc"
