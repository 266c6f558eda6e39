// SPDX-License-Identifier: GPL-3.0-or-later
#include <QListWidget>
#include <QtTest>

#include <cstdio>

#include "desk.h"
#include "file_contents.h"
#include "platform/scripted_platform.h"
#include "pricing/symbol_assignment_figures.h"
#include "pricing/symbol_assignment_window.h"
#include "pricing/symbol_database.h"
#include "record_builders.h"
#include "records/data_file_change.h"
#include "widgets/button_3d.h"
#include "widgets/masked_entry_field.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the symbol assignment window through clicks and keys, and compares what it shows with
// what it stores in the investment data file and the symbol database. Each test builds a
// SymbolDesk, which writes both files, and then a window on the desk's state and platform.
// Messages the window will show are queued on the desk before the step that raises them. Load
// comes before Drive, which runs the user's steps, and VERIFY_SCRIPT follows once the driving is
// over. Stored results are read back from the files or through the shared portfolio state. This
// fixed time is handed to each desk.
const QDateTime Now(QDate(1993, 6, 17), QTime(10, 0));

// Builds a long position of 10 shares bought on 15 March 1993. The default null date leaves it
// open with a sell price of 0; a valid date makes it a complete investment sold at 12.
InvestmentRecord Held(const QString& name, const QString& symbol, QDate sold = {}) {
    InvestmentRecord record = TestInvestment({.name = name,
                                              .shares = 10,
                                              .buy = QDate(1993, 3, 15),
                                              .buyPrice = 10,
                                              .sell = sold,
                                              .sellPrice = sold.isValid() ? 12.0 : 0.0,
                                              .recordType = u"STK"_s});
    // The symbol is set exactly as passed, so an empty string gives an investment that still needs
    // one.
    record.Symbol = symbol;
    return record;
}

// Has a sell date and price but passes no buy date, which is what makes it a short sale. The
// window treats such a record as open.
InvestmentRecord ShortSale(const QString& name) {
    InvestmentRecord record =
        TestInvestment({.name = name, .shares = 5, .sell = QDate(1993, 4, 2), .sellPrice = 20});
    return record;
}

// Five records: open, complete, open with KO, short sale, complete.
QList<InvestmentRecord> Portfolio() {
    // Records are numbered from 1 in this order, while list indexes start at 0: Short Co is record
    // 4 but Portfolio()[3]. Tests that look up SymbolOf(n) rely on these positions.
    return {Held(u"Big Blue"_s, u""_s), Held(u"Sold Co"_s, u""_s, QDate(1993, 5, 1)),
            Held(u"Coke"_s, u"KO"_s), ShortSale(u"Short Co"_s),
            Held(u"Done Co"_s, u""_s, QDate(1993, 5, 2))};
}

// Adds a symbol database to the desk's program folder. Its helpers look at the stored data and not
// at the widgets, so a test can tell what was saved from what is merely displayed.
struct SymbolDesk : Desk {
    explicit SymbolDesk(const QList<InvestmentRecord>& records = Portfolio(),
                        const QStringList& symbols = {})
        : Desk(records, Now) {
        // The base Desk is complete by now, so state.ProgramDir can already be used to place the
        // database.
        QByteArray bytes;
        for (const QString& symbol : symbols)
            bytes += EncodeSymbolRecord(NewSymbolRecord(symbol));
        // Without symbols the byte array is empty, which gives the window a database that holds no
        // records.
        WriteAll(DatabasePath(), bytes);
    }
    QString DatabasePath() const { return SymbolDatabasePath(state.ProgramDir); }
    // Reads the file anew at each call and returns the symbols in file order. That order shows
    // when each one was appended, or that the database has been sorted.
    QStringList StoredSymbols() const {
        QStringList symbols;
        const QByteArray bytes = ReadAll(DatabasePath());
        // Steps over whole records only. With two records of 252 bytes the offsets are 0 and 252;
        // at 504 another full record no longer fits, so a shorter tail would be skipped.
        for (qsizetype at = 0; at + SymbolRecord::Length <= bytes.size();
             at += SymbolRecord::Length)
            symbols << DecodeSymbolRecord(bytes.mid(at, SymbolRecord::Length)).Symbol;
        return symbols;
    }
    // Takes a record number from 1. The read result is dereferenced without a test, so the number
    // must belong to a record that exists at that moment.
    QString SymbolOf(int n) const { return state.Portfolio.ReadRecord(n)->Symbol; }
};

QStringList ListItems(QWidget& window) {
    auto* list = Find<QListWidget>(window, u"SymbolList"_s);
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

// Mouse events go to the viewport because an item view handles them there, and visualItemRect
// gives its rectangle in the viewport's coordinates. The row must exist. With twice set, a single
// click comes before the double click at the same spot.
void ClickItem(QWidget& window, int row, bool twice = false) {
    auto* list = Find<QListWidget>(window, u"SymbolList"_s);
    const QPoint spot = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, spot);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, spot);
}

// Qt also reports a widget as disabled when one of its parents is, so this answers whether the
// user could operate it.
bool Enabled(QWidget& window, const QString& name) {
    return Find<QWidget>(window, name)->isEnabled();
}

// The click is needed before typing: entering the field empties it, so the text replaces the
// symbol shown instead of being added to it.
void TypeSymbol(QWidget& window, const QString& text) {
    Click(window, u"Symbol"_s);
    Type(text);
}

} // namespace

// The tests share no fixture members. A desk and a window are made inside each test that needs
// them, so one test's files and messages do not reach the next.
class TestSymbolAssignmentWindow : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheFirstOpenInvestment() {
        SymbolDesk desk(Portfolio(), {u"KO"_s, u"IBM"_s});
        SymbolAssignmentWindow window(desk.state, desk.platform);
        QCOMPARE(window.objectName(), u"CPDefSym"_s);
        // Load reads the files and picks the first open investment; the checks on the displayed
        // text depend on it.
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            QCOMPARE(window.windowTitle(), u"Define Symbols for Current Investments"_s);
            QCOMPARE(Text(window, u"NSymb"_s), SymbolCountText(2));
            QCOMPARE(Text(window, u"AFName"_s),
                     u"Active Data File: "_s + desk.state.ActiveDataFile());
            // The numbers are padded to two places, and the total counts complete investments too:
            // five records, although three are open.
            QCOMPARE(Text(window, u"RStatus"_s), u"Record  1 of  5"_s);
            QCOMPARE(Text(window, u"SName"_s), u"Big Blue"_s);
            QCOMPARE(Text(window, u"SYear"_s), u"03/15/93"_s);
            QCOMPARE(Text(window, u"Stype"_s), u"STK"_s);
            QCOMPARE(Text(window, u"Symbol"_s), u""_s);
            QCOMPARE(Find<MaskedEntryField>(window, u"Symbol"_s)->maxLength(), 6);
            // The list keeps the database's file order, KO before IBM, and is not sorted for
            // display.
            QCOMPARE(ListItems(window), (QStringList{u"KO"_s, u"IBM"_s}));
            // Select and Delete wait for an item to be chosen, while Initialize needs only a
            // database that has symbols.
            QVERIFY(!Enabled(window, u"SelectSymbol"_s));
            QVERIFY(!Enabled(window, u"DeleteSymbol"_s));
            QVERIFY(Enabled(window, u"Initialize"_s));
        });
        VERIFY_SCRIPT(desk);
    }

    // The wording has three forms: none, exactly one, and a number for anything larger, here 12.
    void symbolCountTexts() {
        QCOMPARE(SymbolCountText(0), u"No Symbols Currently Exist In The Current Pricing File"_s);
        QCOMPARE(SymbolCountText(1),
                 u"There is One Investment Symbol In The Current Pricing File"_s);
        QCOMPARE(SymbolCountText(12),
                 u"There Are 12 Different Symbols In The Current Pricing File"_s);
    }

    // The first symbol of an empty database creates its record; a lower-case
    // entry is stored in upper case; Next walks past complete investments
    // onto the short sale.
    void nextAssignsAndWalks() {
        SymbolDesk desk;
        SymbolAssignmentWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            // With no symbols stored there is nothing to clear and nothing to pick, so both
            // controls start disabled.
            QVERIFY(!Enabled(window, u"Initialize"_s));
            QVERIFY(!Enabled(window, u"SymbolList"_s));
            TypeSymbol(window, u"ibm"_s);
            Click(window, u"NextItem"_s);
            // Record 2 is complete and is passed over, so Next goes from record 1 to record 3.
            QCOMPARE(Text(window, u"SName"_s), u"Coke"_s);
            QCOMPARE(Text(window, u"NSymb"_s), SymbolCountText(1));
            QVERIFY(Enabled(window, u"Initialize"_s));
            QCOMPARE(ListItems(window), QStringList{u"IBM"_s});
            Click(window, u"NextItem"_s); // KO kept
            QCOMPARE(Text(window, u"SName"_s), u"Short Co"_s);
            // A short sale has no purchase to show, so the date field holds its sale date.
            QCOMPARE(Text(window, u"SYear"_s), u"04/02/93"_s);
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.SymbolOf(1), u"IBM"_s);
        QCOMPARE(desk.SymbolOf(3), u"KO"_s);
        // KO was already in Coke's record but not in the database. Leaving Coke with Next added
        // it, so a symbol that is kept is registered just like one that is typed.
        QCOMPARE(desk.StoredSymbols(), (QStringList{u"IBM"_s, u"KO"_s}));
    }

    // These are three ways of leaving the investment shown, and each writes the typed symbol
    // first. The refusal has to behave the same for all three.
    void symbolWriteToAFileReplacedOutside_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("next") << u"NextItem"_s;
        QTest::newRow("previous") << u"PreviousOne"_s;
        QTest::newRow("scan") << u"ScanFile"_s;
    }

    // Another program renamed its file over the data file: the symbol typed
    // is written into none of their records nor into the symbol database;
    // the file is read again and the walk starts over at its first open
    // investment, where the next symbol goes into their file.
    void symbolWriteToAFileReplacedOutside() {
        QFETCH(QString, button);
        SymbolDesk desk;
        SymbolAssignmentWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        // The replacement starts with a complete record and has three records instead of five. The
        // restarted walk must therefore skip to record 2, and the record count shows that the file
        // was read again.
        const QList<InvestmentRecord> theirs = {Held(u"Their Sold"_s, u""_s, QDate(1993, 5, 1)),
                                                Held(u"Their Co"_s, u""_s),
                                                Held(u"Their Two"_s, u""_s)};
        desk.ExpectMessage(
            DataFileChangedMessage(desk.state.ActiveDataFile(), DataFileChange::ChangeRefused),
            MessageAnswer::OK);
        Drive(desk.platform, window, [&] {
            TypeSymbol(window, u"IBM"_s);
            // This assignment happens before the file is replaced, so IBM reaches the database and
            // is expected to stay there.
            Click(window, u"NextItem"_s); // on to Coke
            QCOMPARE(Text(window, u"SName"_s), u"Coke"_s);
            const QString theirPath = desk.WriteDataFile(u"Theirs.tmp"_s, theirs);
            // On POSIX, rename replaces the existing target in one step. The path stays the same
            // but now leads to another file, while a handle opened earlier still refers to the old
            // one.
            QCOMPARE(std::rename(QFile::encodeName(theirPath).constData(),
                                 QFile::encodeName(desk.state.ActiveDataFile()).constData()),
                     0);
            TypeSymbol(window, u"NEW"_s);
            Click(window, button);
            // Compared before the next symbol is typed, because that later step changes their file
            // on purpose.
            QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(theirs));
            QCOMPARE(desk.state.RecordCount(), 3);
            QCOMPARE(Text(window, u"SName"_s), u"Their Co"_s);
            QCOMPARE(Text(window, u"RStatus"_s), u"Record  2 of  3"_s);
            QCOMPARE(ListItems(window), QStringList{u"IBM"_s});
            QVERIFY(Enabled(window, u"NextItem"_s));
            QVERIFY(Enabled(window, u"ScanFile"_s));
            TypeSymbol(window, u"TC"_s);
            Click(window, u"NextItem"_s);
            QCOMPARE(Text(window, u"SName"_s), u"Their Two"_s);
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.SymbolOf(2), u"TC"_s);
        // NEW is absent because its write to the investment was refused. The database holds just
        // the symbol stored before the replacement and the one stored after it.
        QCOMPARE(desk.StoredSymbols(), (QStringList{u"IBM"_s, u"TC"_s}));
    }

    void nextWithoutSymbolInstructs() {
        SymbolDesk desk;
        SymbolAssignmentWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        // Next and Previous use different titles for the same instruction, so the two expectations
        // are queued in the order of the clicks.
        desk.ExpectMessage(SymbolInstructionMessage(InstructionTitle::Next), MessageAnswer::OK);
        desk.ExpectMessage(SymbolInstructionMessage(InstructionTitle::Other), MessageAnswer::OK);
        Drive(desk.platform, window, [&] {
            Click(window, u"NextItem"_s);
            // The focus is put in the entry field, so the user can type the symbol right after
            // closing the message.
            QCOMPARE(FocusedName(), u"Symbol"_s);
            Click(window, u"PreviousOne"_s);
        });
        VERIFY_SCRIPT(desk);
        // The whole record is compared, which shows that no field was touched, not just that the
        // symbol stayed empty.
        QCOMPARE(desk.state.Portfolio.ReadRecord(1), Portfolio()[0]);
        QCOMPARE(desk.StoredSymbols(), QStringList{});
    }

    // Entering the field empties it for typing; pressing Enter (Scan) or
    // leaving it with nothing typed keeps the investment's symbol.
    void emptiedFieldKeepsTheSymbol() {
        QList<InvestmentRecord> records = Portfolio();
        // Record 1 gets a symbol so that there is something to lose when the field is emptied.
        records[0].Symbol = u"IBM"_s;
        SymbolDesk desk(records, {u"IBM"_s, u"KO"_s});
        SymbolAssignmentWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        desk.ExpectMessage(ScanInstructionMessage(), MessageAnswer::OK); // stops on Short Co
        Drive(desk.platform, window, [&] {
            Click(window, u"Symbol"_s);
            // Only the display is empty here; the record still holds IBM, and Enter must not store
            // the empty text over it.
            QCOMPARE(Text(window, u"Symbol"_s), u""_s);
            Press(Qt::Key_Return);
            QCOMPARE(Text(window, u"SName"_s), u"Short Co"_s);
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.SymbolOf(1), u"IBM"_s);
        QCOMPARE(desk.SymbolOf(3), u"KO"_s);
    }

    // Next on the last open investment stores the typed symbol before it says so.
    void nextOnTheLastAssignsFirst() {
        SymbolDesk desk;
        SymbolAssignmentWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        desk.ExpectMessage(LastInvestmentMessage(), MessageAnswer::OK);
        Drive(desk.platform, window, [&] {
            TypeSymbol(window, u"IBM"_s);
            Click(window, u"NextItem"_s);
            // Coke already has KO, so this click needs no typing and moves on to Short Co.
            Click(window, u"NextItem"_s);
            QCOMPARE(Text(window, u"SName"_s), u"Short Co"_s);
            TypeSymbol(window, u"shrt"_s);
            Click(window, u"NextItem"_s); // only a complete investment follows
            // Record 5 is complete, so there is no open investment to go to. The window stays
            // where it is, but SHRT has been stored by then.
            QCOMPARE(Text(window, u"SName"_s), u"Short Co"_s);
            QVERIFY(!Enabled(window, u"NextItem"_s));
            TypeSymbol(window, u"sh"_s);
            Click(window, u"PreviousOne"_s); // stored into the one shown
            QCOMPARE(Text(window, u"SName"_s), u"Coke"_s);
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.SymbolOf(4), u"SH"_s);
        QCOMPARE(desk.SymbolOf(5), u""_s);
        // Replacing SHRT with SH on the same investment adds the new symbol and leaves the old one
        // in the database, though no investment uses it any more.
        QCOMPARE(desk.StoredSymbols(), (QStringList{u"IBM"_s, u"KO"_s, u"SHRT"_s, u"SH"_s}));
    }

    // The scan stops on the file's last record, which enables Next there:
    // Next stores what was typed before it says that this is the last one.
    void nextOnTheLastRecordAssignsFirst() {
        SymbolDesk desk({Held(u"Big Blue"_s, u"IBM"_s), Held(u"Last Co"_s, u""_s)}, {u"IBM"_s});
        SymbolAssignmentWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        desk.ExpectMessage(ScanInstructionMessage(), MessageAnswer::OK);
        desk.ExpectMessage(LastInvestmentMessage(), MessageAnswer::OK);
        Drive(desk.platform, window, [&] {
            Click(window, u"ScanFile"_s);
            QCOMPARE(Text(window, u"SName"_s), u"Last Co"_s);
            QVERIFY(Enabled(window, u"NextItem"_s));
            // No click is needed first, because a scan that stops leaves the focus in the symbol
            // field.
            Type(u"ge"_s);
            Click(window, u"NextItem"_s);
            QVERIFY(!Enabled(window, u"NextItem"_s));
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.SymbolOf(2), u"GE"_s);
        QCOMPARE(desk.StoredSymbols(), (QStringList{u"IBM"_s, u"GE"_s}));
    }

    // Previous also stores the typed symbol before it looks for an earlier open investment.
    // Finding none, it says so, keeps record 1 on display and disables itself.
    void previousOnTheFirst() {
        SymbolDesk desk;
        SymbolAssignmentWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        desk.ExpectMessage(FirstInvestmentMessage(), MessageAnswer::OK);
        Drive(desk.platform, window, [&] {
            TypeSymbol(window, u"IBM"_s);
            Click(window, u"PreviousOne"_s);
            QCOMPARE(Text(window, u"SName"_s), u"Big Blue"_s);
            QCOMPARE(Text(window, u"Symbol"_s), u"IBM"_s);
            QVERIFY(!Enabled(window, u"PreviousOne"_s));
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.SymbolOf(1), u"IBM"_s);
    }

    // The scan stores the symbols it passes, stops on an open investment
    // without one (Cancel turns the instruction off), and resumes on Enter.
    void scanForNewInvestments() {
        QList<InvestmentRecord> records = Portfolio();
        // Later becomes record 6, behind the complete Done Co, so the scan has to cross a complete
        // record to reach it.
        records.append(Held(u"Later"_s, u""_s));
        SymbolDesk desk(records);
        SymbolAssignmentWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        // The scan stops twice but this message is expected once, since Cancel suppresses it for
        // the second stop.
        desk.ExpectMessage(ScanInstructionMessage(), MessageAnswer::Cancel);
        desk.ExpectMessage(ScanCompleteMessage(), MessageAnswer::OK);
        Drive(desk.platform, window, [&] {
            TypeSymbol(window, u"IBM"_s);
            Press(Qt::Key_Return); // past Coke (KO), stops on Short Co
            QCOMPARE(Text(window, u"SName"_s), u"Short Co"_s);
            QCOMPARE(FocusedName(), u"Symbol"_s);
            Type(u"SHRT"_s);
            Press(Qt::Key_Return); // on to Later: no message now
            QCOMPARE(Text(window, u"SName"_s), u"Later"_s);
            Type(u"LTR"_s);
            Press(Qt::Key_Return); // the end
            // At the end of the file both ways forward are closed, while Previous stays available
            // and the last investment remains on display.
            QVERIFY(!Enabled(window, u"ScanFile"_s));
            QVERIFY(!Enabled(window, u"NextItem"_s));
            QVERIFY(Enabled(window, u"PreviousOne"_s));
            QCOMPARE(Text(window, u"SName"_s), u"Later"_s);
        });
        VERIFY_SCRIPT(desk);
        // The order is that in which the scan passed the investments. KO is included although it
        // was never typed here.
        QCOMPARE(desk.StoredSymbols(), (QStringList{u"IBM"_s, u"KO"_s, u"SHRT"_s, u"LTR"_s}));
        QCOMPARE(desk.SymbolOf(6), u"LTR"_s);
    }

    // ScanAdd collects the symbols that open investments already have, in record order, without
    // stopping for input. It finishes on the last open investment, here the short sale in record
    // 4.
    void scanExistingSymbols() {
        QList<InvestmentRecord> records = Portfolio();
        records[0].Symbol = u"IBM"_s;
        // N/A counts as a symbol like the others and is added to the database, which makes the
        // expected total three.
        records[3].Symbol = u"N/A"_s;
        records[4].Symbol = u"OLD"_s; // complete: not collected
        SymbolDesk desk(records);
        SymbolAssignmentWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            Click(window, u"ScanAdd"_s);
            QCOMPARE(Text(window, u"SName"_s), u"Short Co"_s);
            QVERIFY(!Enabled(window, u"NextItem"_s));
            QCOMPARE(Text(window, u"NSymb"_s), SymbolCountText(3));
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.StoredSymbols(), (QStringList{u"IBM"_s, u"KO"_s, u"N/A"_s}));
    }

    // Select copies the item into the field; a double click stores it at once.
    void pickFromTheList() {
        SymbolDesk desk(Portfolio(), {u"KO"_s, u"IBM"_s});
        SymbolAssignmentWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            // Row 1 is IBM and row 0 is KO, as the database was written in that order.
            ClickItem(window, 1);
            QVERIFY(Enabled(window, u"SelectSymbol"_s));
            QVERIFY(Enabled(window, u"DeleteSymbol"_s));
            Click(window, u"SelectSymbol"_s);
            QCOMPARE(Text(window, u"Symbol"_s), u"IBM"_s);
            // Copying the item uses up the choice, so Select is disabled again until another item
            // is clicked.
            QVERIFY(!Enabled(window, u"SelectSymbol"_s));
            QCOMPARE(desk.SymbolOf(1), u""_s); // stored by the next button
            ClickItem(window, 0, true);
            QCOMPARE(Text(window, u"Symbol"_s), u"KO"_s);
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.SymbolOf(1), u"KO"_s);
    }

    // Delete removes the chosen symbol from the database only; without a
    // chosen item it does nothing.
    void deleteSymbol() {
        QList<InvestmentRecord> records = Portfolio();
        // Built from the same records the desk writes, so it can be compared with the data file
        // once the symbols are deleted.
        const QByteArray before = DataFileBytes(records);
        SymbolDesk desk(records, {u"KO"_s, u"IBM"_s, u"GE"_s});
        SymbolAssignmentWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            auto* list = Find<QListWidget>(window, u"SymbolList"_s);
            list->setFocus(Qt::TabFocusReason); // offers Delete, nothing chosen
            QVERIFY(Enabled(window, u"DeleteSymbol"_s));
            Click(window, u"DeleteSymbol"_s);
            QCOMPARE(ListItems(window), (QStringList{u"KO"_s, u"IBM"_s, u"GE"_s}));
            ClickItem(window, 0);
            Click(window, u"DeleteSymbol"_s);
            QCOMPARE(ListItems(window), (QStringList{u"IBM"_s, u"GE"_s}));
            QCOMPARE(Text(window, u"NSymb"_s), SymbolCountText(2));
            // The deleted item was the chosen one, so nothing is left for the button to act on.
            QVERIFY(!Enabled(window, u"DeleteSymbol"_s));
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.StoredSymbols(), (QStringList{u"IBM"_s, u"GE"_s}));
        // Coke still carries KO although the database no longer lists it. The data file must stay
        // the same byte for byte.
        QCOMPARE(desk.ActiveFileBytes(), before);
    }

    void initialize_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << MessageAnswer::Yes;
        QTest::newRow("no") << MessageAnswer::No;
    }
    void initialize() {
        QFETCH(int, answer);
        QList<InvestmentRecord> records = Portfolio();
        SymbolDesk desk(records, {u"KO"_s, u"IBM"_s});
        SymbolAssignmentWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        desk.ExpectMessage(InitializeWarningMessage(), answer);
        // The notice follows only a confirmed warning. Queuing it for No as well would leave an
        // expected message that is not shown.
        if (answer == MessageAnswer::Yes)
            desk.ExpectMessage(InitializedNotice(), MessageAnswer::OK);
        Drive(desk.platform, window, [&] {
            Click(window, u"Initialize"_s);
            // Leaves the lambda, not the test, so the checks after Drive run for both answers.
            if (answer != MessageAnswer::Yes)
                return;
            QCOMPARE(ListItems(window), QStringList{});
            QVERIFY(!Enabled(window, u"Initialize"_s));
            QVERIFY(!Enabled(window, u"SymbolList"_s));
            QVERIFY(!Enabled(window, u"PreviousOne"_s));
            QCOMPARE(Text(window, u"SName"_s), u"Big Blue"_s);
            // The database stays usable on its one open handle.
            TypeSymbol(window, u"GE"_s);
            Click(window, u"NextItem"_s);
        });
        VERIFY_SCRIPT(desk);
        // After Yes the database holds GE alone. Next moved on to Coke but did not leave it, so
        // Coke's KO has not been added again.
        QCOMPARE(desk.StoredSymbols(), answer == MessageAnswer::Yes
                                           ? QStringList{u"GE"_s}
                                           : (QStringList{u"KO"_s, u"IBM"_s}));
        QCOMPARE(desk.SymbolOf(3), u"KO"_s); // investments keep theirs
    }

    void symbolLimit() {
        QStringList full;
        // Gives S000, S001 and so on: distinct names of equal length that fill the database to its
        // limit.
        for (int i = 0; i < MaximumSymbols; ++i)
            full << u"S%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        SymbolDesk desk(Portfolio(), full);
        SymbolAssignmentWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        desk.ExpectMessage(SymbolLimitMessage(), MessageAnswer::OK);
        Drive(desk.platform, window, [&] {
            TypeSymbol(window, u"NEW"_s);
            Click(window, u"NextItem"_s);
            QCOMPARE(ListItems(window).size(), MaximumSymbols);
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.StoredSymbols().size(), MaximumSymbols);
        // The limit concerns the database only: NEW is not added to it, yet the investment still
        // receives the symbol.
        QCOMPARE(desk.SymbolOf(1), u"NEW"_s);
    }

    // Without an open investment the buttons have nothing to work on and
    // write nothing.
    void noOpenInvestment() {
        const QList<InvestmentRecord> records = {Held(u"Sold Co"_s, u""_s, QDate(1993, 5, 1))};
        SymbolDesk desk(records, {u"KO"_s});
        SymbolAssignmentWindow window(desk.state, desk.platform);
        // Queued before Load because Load itself raises this message. It still returns true, so
        // the window opens even without an investment to work on.
        desk.ExpectMessage(NoHeldInvestmentsMessage(), MessageAnswer::OK);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            TypeSymbol(window, u"IBM"_s);
            for (const QString& button : {u"NextItem"_s, u"PreviousOne"_s, u"ScanFile"_s})
                Click(window, button);
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(records));
        QCOMPARE(desk.StoredSymbols(), QStringList{u"KO"_s});
    }

    void mainMenuSortsTheDatabase() {
        SymbolDesk desk;
        SymbolAssignmentWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            TypeSymbol(window, u"ZZZ"_s);
            Click(window, u"NextItem"_s);
            Click(window, u"NextItem"_s);
            TypeSymbol(window, u"AAA"_s);
            Click(window, u"PreviousOne"_s);
            // While the window is open, symbols stay in the order they were added: ZZZ typed, KO
            // picked up from Coke, then AAA.
            QCOMPARE(desk.StoredSymbols(), (QStringList{u"ZZZ"_s, u"KO"_s, u"AAA"_s}));
            Press(Qt::Key_Escape);
            QVERIFY(!window.isVisible());
        });
        VERIFY_SCRIPT(desk);
        // Closing with Escape is what sorts the file, so the same three symbols now come back in
        // order.
        QCOMPARE(desk.StoredSymbols(), (QStringList{u"AAA"_s, u"KO"_s, u"ZZZ"_s}));
    }
};

// The test operates real widgets and therefore needs a full application object. The moc output is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestSymbolAssignmentWindow)
#include "test_symbol_assignment_window.moc"
