// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAction>
#include <QListWidget>

#include "app/main_window.h"
#include "app/transaction_import_window.h"
#include "desk.h"
#include "file_contents.h"
#include "record_builders.h"
#include "widgets/button_3d.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// A fixed time later than each trade below, passed to the desks so that no test depends on the
// clock.
const QDateTime Now(QDate(2024, 3, 1), QTime(10, 0));

// Gives two records, 30 shares sold and 70 still held, and one refused line, the cash dividend.
const QByteArray Trades = "Date,Type,Security Name,Ticker Symbol,Shares,Value,Fees,Note\n"
                          "2023-01-05,Buy,Acme,ACME,100,1010,10,\n"
                          "2023-06-01,Sell,Acme,ACME,30,447,3,\n"
                          "2023-07-01,Dividend,Acme,ACME,0,12,0,\n";

// Builds an equal record on each call, so the desk and the plan made beside it start from the same
// holding.
InvestmentRecord Held() {
    return TestInvestment(
        {.name = u"Held Co"_s, .shares = 10, .buy = QDate(2020, 1, 1), .buyPrice = 5});
}

// Reads the rows from top to bottom, so they can be compared directly with ImportListing.
QStringList ListedLines(QDialog& window) {
    QStringList lines;
    auto* list = Find<QListWidget>(window, u"ImportLines"_s);
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

} // namespace

// Each test sets up a desk with an active data file, states which dialogs and messages it expects,
// and then works the window by its buttons. The plan is also made directly with PlanImport, so
// that what the window shows and writes can be held against it.
class TestTransactionImportWindow : public QObject {
    Q_OBJECT

private slots:
    // The window lists what the import would do, and Import appends the
    // records to the active file in one save, leaving record 1 as it was.
    void importsWhatItLists() {
        Desk desk({Held()}, Now);
        const QByteArray before = desk.ActiveFileBytes();
        const QString csv = desk.Path(Folder::Data, u"trades.csv"_s);
        QVERIFY(WriteAll(csv, Trades));
        const ImportPlan plan = PlanImport(ReadTransactionsCsv(Trades), {Held()});
        QCOMPARE(plan.records.size(), 2);

        TransactionImportWindow window(desk.state, desk.platform);
        // The answer has to be in place before Load(), which asks for the file to import.
        desk.platform.ExpectOpenFile(ImportTransactionsTitle, csv);
        QVERIFY(window.Load());
        QCOMPARE(ListedLines(window), ImportListing(plan));
        QCOMPARE(Text(window, u"ImportCount"_s), ImportSummary(plan));
        // Expected before the click, because the message appears while the import is still being
        // handled.
        desk.ExpectMessage(ImportDoneMessage(2), MessageAnswer::OK);
        Drive(desk.platform, window, [&] { Click(window, u"ImportIt"_s); });
        QVERIFY(window.Imported());
        // The expected file is the old bytes followed by the new records, so any change to record
        // 1 would show as well.
        QByteArray expected = before;
        AppendPlannedRecords(expected, plan);
        QCOMPARE(desk.ActiveFileBytes(), expected);
        QCOMPARE(desk.state.RecordCount(), 3);
        VERIFY_SCRIPT(desk);
    }

    // Cancel writes nothing; a file past the limit cannot be imported.
    void cancelAndLimit() {
        // The two records planned from the trades would make 499 + 2 = 501, one more than a data
        // file may hold.
        Desk desk(NumberedInvestments(499), Now);
        const QByteArray before = desk.ActiveFileBytes();
        const QString csv = desk.Path(Folder::Data, u"trades.csv"_s);
        QVERIFY(WriteAll(csv, Trades));
        TransactionImportWindow window(desk.state, desk.platform);
        desk.platform.ExpectOpenFile(ImportTransactionsTitle, csv);
        QVERIFY(window.Load());
        // The file still loads and is listed, so the user can see why the button is disabled.
        QVERIFY(!Find<Button3D>(window, u"ImportIt"_s)->isEnabled());
        // The record over the limit is the open rest of the purchase: 70 shares at 10 and 7 of the
        // fee make 707.
        QVERIFY(ListedLines(window).contains(
            u"would pass the 500-record limit: record 501: Acme, 70 shares, bought 2023-01-05 "
            "for 707.0000 (from line 2)"_s));
        Drive(desk.platform, window, [&] { Click(window, u"ImportCancel"_s); });
        QVERIFY(!window.Imported());
        QCOMPARE(desk.ActiveFileBytes(), before);
        VERIFY_SCRIPT(desk);
    }

    // The menu command opens it from Utilities, Data File.
    void fromTheMenu() {
        Desk desk({Held()}, Now);
        MainWindow main(desk.state, desk.platform);
        // No path is chosen, so the test ends at the file dialog and needs no import window.
        desk.platform.ExpectOpenFile(ImportTransactionsTitle, QString());
        QAction* action = main.findChild<QAction*>(u"UFImport"_s);
        // findChild gives null when no action has this object name, so this check must come before
        // its use.
        QVERIFY(action);
        QCOMPARE(action->text(), u"&Import Transactions"_s);
        action->trigger();
        VERIFY_SCRIPT(desk);
    }
};

// Widgets need a full QApplication, unlike the tests that run without windows.
QTEST_MAIN(TestTransactionImportWindow)
#include "test_transaction_import_window.moc"
