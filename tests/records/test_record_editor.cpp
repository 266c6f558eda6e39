// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include "file_contents.h"
#include "record_builders.h"
#include "records/amount_limit.h"
#include "records/edit_investment_figures.h"
#include "records/investment_file.h"
#include "records/record_editor.h"

using namespace Qt::StringLiterals;

// Drives a record editor that buffers one investment, takes field text by the rules of an Add or
// an Edit window, and stores the buffer into a data file. The earlier cases work on the buffer
// alone; the later ones build an OpenFile, let the editor append to it or write over record 2, and
// compare the bytes on disk. A table-driven case has a _data method whose columns its namesake
// fetches by the same names and types. The metatype declarations let those columns carry the
// enums, Money, Message and whole records.
Q_DECLARE_METATYPE(EntryWindow)
Q_DECLARE_METATYPE(EntryKind)
Q_DECLARE_METATYPE(InvestmentRecord)
Q_DECLARE_METATYPE(Message)
Q_DECLARE_METATYPE(Money)

namespace {

// A complete investment: bought 15 March 1993, sold 1 June 1993.
InvestmentRecord CompleteTrade() {
    // Both sides carry non-zero dates, prices and commissions, so a side that gets cleared can be
    // told from one that was kept. The commission table counts on the buy commission being 5.
    InvestmentRecord record = TestInvestment({.name = u"Acme"_s,
                                              .shares = 100,
                                              .buy = QDate(1993, 3, 15),
                                              .buyPrice = 10,
                                              .buyCommission = 5,
                                              .sell = QDate(1993, 6, 1),
                                              .sellPrice = 12,
                                              .sellCommission = 6,
                                              .currentPrice = 11});
    // In capitals, because the symbol check compares a typed " acme " with it and expects no
    // change.
    record.Symbol = u"ACME"_s;
    return record;
}

// A data file of three records in a temporary folder, open as the active
// data file.
struct OpenFile {
    // The constructor only records whether the open worked. A QVERIFY in here would leave the
    // constructor and not the test, so the tests check opened themselves before going on.
    OpenFile() {
        // Record numbers count from 1 while the list counts from 0: the complete trade is record 2
        // and records[1].
        records = {NumberedInvestment(1), CompleteTrade(), NumberedInvestment(3)};
        path = folder.filePath(u"Test.Wat"_s);
        WriteAll(path, DataFileBytes(records));
        opened = file.OpenActiveDataFile(path);
    }
    // Reads the path afresh instead of asking the open InvestmentFile, so comparisons see what is
    // really on disk.
    QByteArray Bytes() const { return ReadAll(path); }

    // Declared first so that it is built before the constructor body needs a path and destroyed
    // last, after the InvestmentFile that works inside the folder.
    QTemporaryDir folder;
    QString path;
    QList<InvestmentRecord> records;
    InvestmentFile file;
    FileResult opened;
};

// Fills in the parts only. A test that looks at the day number sets dayNumber itself.
DateFieldResult DateOf(int year, int month, int day) {
    DateFieldResult date;
    date.year = year;
    date.month = month;
    date.day = day;
    return date;
}

} // namespace

// QtTest runs the private slots in the order declared and calls a slot ending in _data to fill the
// table for its namesake. Each test builds its own editors and files, so none depends on another
// having run.
class TestRecordEditor : public QObject {
    Q_OBJECT

private slots:
    void fieldsStoreByTheWindowsRules();
    void whenAFieldCountsAsTyped_data();
    void whenAFieldCountsAsTyped();
    void commissionTakesTheWaitingFee_data();
    void commissionTakesTheWaitingFee();
    void pricingFieldsAndTheirNote();
    void kindChangeClearsTheOtherSide_data();
    void kindChangeClearsTheOtherSide();
    void checksBeforeStoring_data();
    void checksBeforeStoring();
    void addAppendsWithTheFormatMarker();
    void editWritesOverItsRecord_data();
    void editWritesOverItsRecord();
    void cancelReadsTheStoredRecordAgain();
    void refusalsLeaveTheFileAlone_data();
    void refusalsLeaveTheFileAlone();
    void copyAndDividendAppend();
    void failedWritesAndAppendsAreReported();
    void storesIntoAFileChangedOutsideAreRefused();
};

// Where the two windows' rules differ, each editor keeps its own.
void TestRecordEditor::fieldsStoreByTheWindowsRules() {
    RecordEditor add(EntryWindow::Add);
    RecordEditor edit(EntryWindow::Edit);
    // Only the edit buffer starts from an investment; the add buffer is left as constructed, an
    // entry with nothing in it yet.
    edit.Start(CompleteTrade());

    // Shares: the add window clamps by how the field is left, the edit
    // window at 9,000,000 however it is left.
    QCOMPARE(add.StoreShares(u"2500000"_s, SharesExit::Enter).shares, 1'000'000.0f);
    // Losing focus allows more than Enter does: 6,000,000 comes back as 5,000,000, while 2,500,000
    // left with Enter was cut to 1,000,000.
    QCOMPARE(add.StoreShares(u"6000000"_s, SharesExit::FocusLost).shares, 5'000'000.0f);
    QCOMPARE(edit.StoreShares(u"9500000"_s, SharesExit::Enter).shares, 9'000'000.0f);
    // The buffer must hold the clamped figure that was returned, not the 9,500,000 typed.
    QCOMPARE(edit.Record().Shares, 9'000'000.0f);

    // Prices: the edit window stops at 10,000,000.
    QCOMPARE(add.StorePrice(TradeSide::Purchase, u"20000000"_s).amount, M(20'000'000));
    QCOMPARE(edit.StorePrice(TradeSide::Sale, u"20000000"_s).amount, M(10'000'000));
    QCOMPARE(edit.Record().SellPrice, M(10'000'000));
    // Prices may be typed as a whole number and a fraction: 12 3/8 is 12 + 0.375.
    QCOMPARE(add.StorePrice(TradeSide::Purchase, u"12 3/8"_s).amount, M(12.375));
    QCOMPARE(add.Record().BuyPrice, M(12.375));

    // Names lose their trailing blanks; only the add window refuses "&".
    add.StoreName(u"Acme Co   "_s);
    QCOMPARE(add.Record().Name, u"Acme Co"_s);
    QVERIFY(add.NameRefused(u"A&B"_s));
    QVERIFY(!edit.NameRefused(u"A&B"_s));

    // The add window's prompt is no comment; the edit window has no prompt.
    add.StoreComment(CommentPrompt + u"  "_s);
    // The prompt is recognised even with blanks after it, and the add window stores an empty
    // comment. The edit window takes the same text as an ordinary comment and drops just the
    // trailing blanks.
    QCOMPARE(add.Record().Comment, QString());
    edit.StoreComment(CommentPrompt + u"  "_s);
    QCOMPARE(edit.Record().Comment, CommentPrompt);

    // A date stores its parts and, for the add window's figures, its day.
    DateFieldResult date = DateOf(1994, 2, 8);
    // Set by hand because DateOf leaves it alone; StoreDate has to carry it over beside the year,
    // month and day.
    date.dayNumber = 34'373;
    add.StoreDate(TradeSide::Sale, date);
    QCOMPARE(add.Record().SellYear, qint16(1994));
    QCOMPARE(add.Record().SellMonth, qint16(2));
    QCOMPARE(add.Record().SellDay, qint16(8));
    QCOMPARE(add.DayNumber(TradeSide::Sale), 34'373);
    // Day numbers are kept per side, and 0 stands for a side whose date was not entered.
    QCOMPARE(add.DayNumber(TradeSide::Purchase), 0);

    // The symbol field names a change only when it differs from the record.
    QCOMPARE(edit.ChangedSymbol(u" acme "_s), QString());
    QCOMPARE(edit.ChangedSymbol(u"ibm"_s), u"IBM"_s);
    QVERIFY(!edit.SymbolNoteApplies()); // a complete investment
    // Without its sale the investment is no longer complete, which is what makes the symbol note
    // apply.
    edit.ClearSide(TradeSide::Sale);
    QVERIFY(edit.SymbolNoteApplies());

    // Start forgets everything of the last entry.
    add.Start();
    // The buffer still held a name, prices and the sale's day number 34,373 from above; Start
    // without a record has to drop them all, along with the changed mark.
    QCOMPARE(add.Record(), InvestmentRecord());
    QCOMPARE(add.DayNumber(TradeSide::Sale), 0);
    QVERIFY(!add.Changed());
}

void TestRecordEditor::whenAFieldCountsAsTyped_data() {
    QTest::addColumn<EntryWindow>("window");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entryText");
    QTest::addColumn<bool>("emptiesItself");
    QTest::addColumn<bool>("typed");

    // The text equals what the field showed on entry and still counts: in the add window leaving a
    // field is enough.
    QTest::newRow("add: passed over")
        << EntryWindow::Add << u"$10.00"_s << u"$10.00"_s << false << true;
    QTest::newRow("add: left empty") << EntryWindow::Add << u""_s << u"STK"_s << true << true;
    // Storing the displayed text back would replace the exact amount by the rounded one, so in the
    // edit window unchanged text must not count as typed.
    QTest::newRow("edit: passed over, the picture would round")
        << EntryWindow::Edit << u"$250K"_s << u"$250K"_s << false << false;
    QTest::newRow("edit: changed") << EntryWindow::Edit << u"$11"_s << u"$10"_s << false << true;
    // The text differs from the entry text only because the field emptied itself. Blanks alone
    // therefore mean that nothing was typed.
    QTest::newRow("edit: emptied on entering, left empty")
        << EntryWindow::Edit << u"  "_s << u"STK"_s << true << false;
    QTest::newRow("edit: emptied on entering, typed")
        << EntryWindow::Edit << u"BND"_s << u"STK"_s << true << true;
    // This field does not empty itself, so an empty text can only come from the user and must be
    // stored as a change.
    QTest::newRow("edit: an ordinary field emptied is a change")
        << EntryWindow::Edit << u""_s << u"Acme"_s << false << true;
}

void TestRecordEditor::whenAFieldCountsAsTyped() {
    QFETCH(EntryWindow, window);
    QFETCH(QString, text);
    QFETCH(QString, entryText);
    QFETCH(bool, emptiesItself);
    QFETCH(bool, typed);
    // No Start is needed, as the rows vary nothing but the window and the three arguments.
    QCOMPARE(RecordEditor(window).FieldTyped(text, entryText, emptiesItself), typed);
}

// The typed column is passed to StoreCommission; stored is the answer expected back. A fee entered
// beforehand is added to the commission: 2.5 waiting and 3 typed give 5.5.
void TestRecordEditor::commissionTakesTheWaitingFee_data() {
    QTest::addColumn<EntryWindow>("window");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<Money>("commission");

    // The stored buy commission is 5.
    QTest::newRow("add: typed plus the fee")
        << EntryWindow::Add << u"2.5"_s << u"3"_s << true << true << M(5.5);
    // An empty field with no fee waiting writes 0 over the stored 5, even though nothing was
    // typed.
    QTest::newRow("add: every commission left is stored")
        << EntryWindow::Add << u""_s << u""_s << false << true << M(0);
    QTest::newRow("edit: passed over keeps the stored one")
        << EntryWindow::Edit << u""_s << u"$5.00"_s << false << false << M(5);
    // Entering the fee field emptied the commission beside it.
    QTest::newRow("edit: a waiting fee is stored even when passed over")
        << EntryWindow::Edit << u"2"_s << u""_s << false << true << M(2);
    // Compare the next row: an empty text is taken as no answer and brings back the 5, while a
    // typed 0.00 is an answer and stores zero.
    QTest::newRow("edit: emptied gets the stored one back")
        << EntryWindow::Edit << u""_s << u""_s << true << true << M(5);
    QTest::newRow("edit: zero is no commission")
        << EntryWindow::Edit << u""_s << u"0.00"_s << true << true << M(0);
}

void TestRecordEditor::commissionTakesTheWaitingFee() {
    QFETCH(EntryWindow, window);
    QFETCH(QString, fee);
    QFETCH(QString, text);
    QFETCH(bool, typed);
    QFETCH(bool, stored);
    QFETCH(Money, commission);

    RecordEditor editor(window);
    // The add window also starts from the stored 5, so a commission of 0 afterwards shows that it
    // was overwritten.
    editor.Start(CompleteTrade());
    // The fee has to be entered before the commission is stored, because StoreCommission uses it
    // up.
    const MoneyEntry shownFee = editor.EnterExtraFee(TradeSide::Purchase, fee);
    // A fee waits only if its amount is not zero, and only on the side it was entered for.
    QCOMPARE(editor.ExtraFeeWaiting(TradeSide::Purchase), !shownFee.amount.isZero());
    QCOMPARE(editor.ExtraFeeWaiting(TradeSide::Sale), false);
    // The edit window's fee field shows no fee as empty.
    if (window == EntryWindow::Edit && fee.isEmpty())
        QCOMPARE(shownFee.text, QString());

    MoneyEntry shown;
    // The return value says whether the record was written to; shown is looked at only in that
    // case.
    QCOMPARE(editor.StoreCommission(TradeSide::Purchase, text, typed, &shown), stored);
    QCOMPARE(editor.Record().BuyCommission, commission);
    // The changed mark follows the storing, not the amount: the row that gets its 5 back counts as
    // changed although the commission is the same as before.
    QCOMPARE(editor.Changed(), stored);
    if (stored)
        QCOMPARE(shown.amount, commission);
    // The fee is used up either way.
    QVERIFY(!editor.ExtraFeeWaiting(TradeSide::Purchase));
}

void TestRecordEditor::pricingFieldsAndTheirNote() {
    RecordEditor add(EntryWindow::Add);
    RecordEditor edit(EntryWindow::Edit);
    edit.Start(CompleteTrade());

    // A picture passed over is no entry; the add window takes any dividend
    // typed, the edit window only a changed one.
    QVERIFY(!add.PricingTyped(PricingField::CurrentPrice, u"$11.00"_s, u"$11.00"_s));
    // The same text on entry and on leaving counts as typed here, unlike the current price above
    // it. Blanks still do not.
    QVERIFY(add.PricingTyped(PricingField::DividendYield, u"2.5"_s, u"2.5"_s));
    QVERIFY(!add.PricingTyped(PricingField::DividendYield, u" "_s, u"2.5%"_s));
    QVERIFY(!edit.PricingTyped(PricingField::DividendYield, u"2.5"_s, u"2.5"_s));
    QVERIFY(edit.PricingTyped(PricingField::DividendYield, u"3"_s, u"2.5%"_s));

    edit.StorePricing(PricingField::CurrentPrice, u"12 1/2"_s);
    edit.StorePricing(PricingField::PERatio, u"14"_s);
    edit.StorePricing(PricingField::DividendYield, u"2.5"_s);
    QCOMPARE(edit.Record().CurrentPrice, M(12.5));
    QCOMPARE(edit.Record().PERatio, 14.0f);
    // The yield is typed as a percentage and kept as a fraction: 2.5 becomes 0.025.
    QCOMPARE(edit.Record().DividendYield, M(0.025));

    // Once a visit: the add window on any pricing field left, the edit
    // window on the first one stored.
    QVERIFY(add.PricingNoteDue(false));
    QVERIFY(!add.PricingNoteDue(true));
    // Passing over a field in the edit window must not use up the note, or the first price really
    // stored would go without it.
    QVERIFY(!edit.PricingNoteDue(false));
    QVERIFY(edit.PricingNoteDue(true));
    QVERIFY(!edit.PricingNoteDue(true));
    // Starts a new visit, after which the note is due once more.
    edit.ResetPricingNote();
    QVERIFY(edit.PricingNoteDue(true));
}

// A standard entry has only a purchase and a short sale only a sale, so choosing either kind
// clears the opposite side.
void TestRecordEditor::kindChangeClearsTheOtherSide_data() {
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<bool>("keepsPurchase");
    QTest::addColumn<bool>("keepsSale");

    QTest::newRow("standard drops the sale") << EntryKind::Standard << true << false;
    QTest::newRow("short sale drops the purchase") << EntryKind::ShortSale << false << true;
    QTest::newRow("complete keeps both") << EntryKind::Complete << true << true;
}

void TestRecordEditor::kindChangeClearsTheOtherSide() {
    QFETCH(EntryKind, kind);
    QFETCH(bool, keepsPurchase);
    QFETCH(bool, keepsSale);

    const InvestmentRecord before = CompleteTrade();
    RecordEditor editor(EntryWindow::Add);
    editor.Start(before);
    DateFieldResult bought = DateOf(1993, 3, 15);
    // 34,043 lies 330 days before the 34,373 used for 8 February 1994 above, as 15 March 1993
    // does.
    bought.dayNumber = 34'043;
    editor.StoreDate(TradeSide::Purchase, bought);
    editor.EnterExtraFee(TradeSide::Purchase, u"1"_s);
    editor.EnterExtraFee(TradeSide::Sale, u"1"_s);
    // Entering the date and fees marked the buffer as changed. The mark is cleared so that the
    // last check sees the effect of ChooseKind alone; the day number and the fees must survive
    // this call.
    editor.ForgetChanges();

    editor.ChooseKind(kind);
    const InvestmentRecord& after = editor.Record();
    QCOMPARE(after.BuyYear, keepsPurchase ? before.BuyYear : qint16(0));
    QCOMPARE(after.BuyMonth, keepsPurchase ? before.BuyMonth : qint16(0));
    QCOMPARE(after.BuyDay, keepsPurchase ? before.BuyDay : qint16(0));
    QCOMPARE(after.BuyPrice, keepsPurchase ? before.BuyPrice : Money());
    QCOMPARE(after.BuyCommission, keepsPurchase ? before.BuyCommission : Money());
    // Clearing a side has to reach the state kept beside the record too. A day number or fee left
    // behind would belong to a purchase that is gone.
    QCOMPARE(editor.DayNumber(TradeSide::Purchase), keepsPurchase ? 34'043 : 0);
    QCOMPARE(editor.ExtraFeeWaiting(TradeSide::Purchase), keepsPurchase);
    QCOMPARE(after.SellYear, keepsSale ? before.SellYear : qint16(0));
    QCOMPARE(after.SellMonth, keepsSale ? before.SellMonth : qint16(0));
    QCOMPARE(after.SellDay, keepsSale ? before.SellDay : qint16(0));
    QCOMPARE(after.SellPrice, keepsSale ? before.SellPrice : Money());
    QCOMPARE(after.SellCommission, keepsSale ? before.SellCommission : Money());
    QCOMPARE(editor.ExtraFeeWaiting(TradeSide::Sale), keepsSale);
    // The rest of the investment stays.
    QCOMPARE(after.Name, before.Name);
    QCOMPARE(after.Shares, before.Shares);
    QCOMPARE(after.CurrentPrice, before.CurrentPrice);
    // Complete clears nothing and so must not mark the entry as changed.
    QCOMPARE(editor.Changed(), kind != EntryKind::Complete);
}

// The refusal and the problem travel as int, as neither enum is declared as a metatype here.
void TestRecordEditor::checksBeforeStoring_data() {
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("problem");

    const InvestmentRecord complete = CompleteTrade();
    InvestmentRecord noShares = complete;
    noShares.Shares = 0;
    noShares.Name = u"A"_s; // the shares are checked first
    InvestmentRecord shortName = complete;
    shortName.Name = u"A"_s;
    InvestmentRecord noDate = complete;
    // A year of 0 alone makes a date count as missing; the month and day are still set in both
    // dates.
    noDate.BuyYear = 0;
    noDate.SellYear = 0;
    InvestmentRecord tooLarge = complete;
    // Each figure is the most the edit window accepts for its field, but the cost is 9,000,000 x
    // 10,000,000 = 90,000,000,000,000.
    tooLarge.Shares = 9'000'000;
    tooLarge.BuyPrice = M(10'000'000);
    InvestmentRecord shortSale = complete;
    // One date is enough, so a sale without a purchase passes.
    shortSale.BuyYear = 0;

    QTest::newRow("complete") << complete << int(StoreRefusal::None) << int(SaveProblem::None);
    QTest::newRow("short sale") << shortSale << int(StoreRefusal::None) << int(SaveProblem::None);
    QTest::newRow("no shares") << noShares << int(StoreRefusal::Incomplete)
                               << int(SaveProblem::Shares);
    QTest::newRow("one-letter name")
        << shortName << int(StoreRefusal::Incomplete) << int(SaveProblem::Name);
    QTest::newRow("no date") << noDate << int(StoreRefusal::Incomplete) << int(SaveProblem::Date);
    // No field is missing here, so the problem stays None and only the refusal tells what
    // happened.
    QTest::newRow("cost beyond the largest amount")
        << tooLarge << int(StoreRefusal::AmountTooLarge) << int(SaveProblem::None);
}

void TestRecordEditor::checksBeforeStoring() {
    QFETCH(InvestmentRecord, record);
    QFETCH(int, refusal);
    QFETCH(int, problem);

    RecordEditor editor(EntryWindow::Edit);
    editor.Start(record);
    const StoreOutcome outcome = editor.CheckBeforeStoring();
    QCOMPARE(int(outcome.refusal), refusal);
    QCOMPARE(int(outcome.problem), problem);
    QCOMPARE(bool(outcome), refusal == int(StoreRefusal::None));
}

void TestRecordEditor::addAppendsWithTheFormatMarker() {
    OpenFile data;
    QVERIFY(data.opened);
    RecordEditor editor(EntryWindow::Add);
    InvestmentRecord typed = CompleteTrade();
    // Cleared so that the marker found afterwards can only have come from the append.
    typed.FormatMarker = 0;
    editor.Start(typed);

    const StoreOutcome stored = editor.AppendTo(data.file);
    QVERIFY(stored);
    // The file held three records, so the new one is number 4.
    QCOMPARE(stored.recordNumber, 4);
    typed.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    // The marker is set in the editor's own buffer as well as in the file.
    QCOMPARE(editor.Record(), typed);
    // The old bytes must come first unaltered, with one encoded record behind them: an append
    // touches nothing ahead of its own record.
    QCOMPARE(data.Bytes(), DataFileBytes(data.records) + EncodeInvestmentRecord(typed));
}

// The edit window's Save of a record changed to a short sale, of a new
// purchase date, and of a record merely passed over: record 2 is written as
// the buffer holds it, with the format marker, and nothing else changes.
void TestRecordEditor::editWritesOverItsRecord_data() {
    QTest::addColumn<QString>("edit");
    QTest::newRow("changed to a short sale") << u"short sale"_s;
    QTest::newRow("purchase date edited") << u"purchase date"_s;
    QTest::newRow("nothing edited") << u"nothing"_s;
}

void TestRecordEditor::editWritesOverItsRecord() {
    QFETCH(QString, edit);
    OpenFile data;
    QVERIFY(data.opened);
    RecordEditor editor(EntryWindow::Edit);
    InvestmentRecord stored = *data.file.ReadRecord(2);
    stored.FormatMarker = 0; // written before the marker existed
    editor.Start(stored);

    // Built by hand beside the editor's changes, so the comparison does not lean on the code under
    // test.
    InvestmentRecord expected = stored;
    if (edit == u"short sale") {
        editor.ChooseKind(EntryKind::ShortSale);
        expected.BuyYear = expected.BuyMonth = expected.BuyDay = 0;
        expected.BuyPrice = expected.BuyCommission = Money();
    } else if (edit == u"purchase date") {
        // The second text is the purchase date the record already has. The typed date differs from
        // it, so the result is not marked unchanged.
        const DateFieldResult date = NormaliseDateField(u"04/01/1993"_s, u"03/15/1993"_s,
                                                        EntryWindow::Edit, QDate(1994, 1, 1));
        QVERIFY(!date.unchanged && !date.invalidDateMessage);
        editor.StoreDate(TradeSide::Purchase, date);
        // The year stays 1993, so only the month and the day move.
        expected.BuyMonth = 4;
        expected.BuyDay = 1;
    }
    QCOMPARE(editor.Changed(), edit != u"nothing");

    // The row with no edits is written too, since the marker still has to reach the file.
    const StoreOutcome written = editor.WriteTo(data.file, 2);
    QVERIFY(written);
    QCOMPARE(written.recordNumber, 2);
    QVERIFY(!editor.Changed());
    expected.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    QCOMPARE(editor.Record(), expected);
    // Records 1 and 3 are compared along with record 2, which would show a write at the wrong
    // place or of the wrong length.
    QCOMPARE(data.Bytes(), DataFileBytes({data.records[0], expected, data.records[2]}));
}

// Cancel reads the record again: the edits are gone from the buffer and
// never reached the file.
void TestRecordEditor::cancelReadsTheStoredRecordAgain() {
    OpenFile data;
    QVERIFY(data.opened);
    const QByteArray before = data.Bytes();
    RecordEditor editor(EntryWindow::Edit);
    editor.Start(*data.file.ReadRecord(2));
    editor.StoreName(u"Changed"_s);
    // Drops the sale from the buffer, so the comparison below also proves that cleared fields come
    // back.
    editor.ChooseKind(EntryKind::Standard);
    editor.EnterExtraFee(TradeSide::Purchase, u"3"_s);
    QVERIFY(editor.Changed());

    // Start on a fresh read is all that a cancel takes: it replaces the record, the waiting fee
    // and the changed mark together.
    editor.Start(*data.file.ReadRecord(2));
    QVERIFY(!editor.Changed());
    QCOMPARE(editor.Record(), data.records[1]);
    QVERIFY(!editor.ExtraFeeWaiting(TradeSide::Purchase));
    QCOMPARE(data.Bytes(), before);
}

void TestRecordEditor::refusalsLeaveTheFileAlone_data() {
    QTest::addColumn<EntryWindow>("window");
    QTest::addColumn<QString>("change");
    QTest::addColumn<Message>("message");

    QTest::newRow("add: no shares")
        << EntryWindow::Add << u"no shares"_s << SaveProblemMessage(SaveProblem::Shares);
    QTest::newRow("add: amount too large")
        << EntryWindow::Add << u"too large"_s << AmountTooLargeMessage();
    // The same missing shares are worded differently by window: Add names the field at fault, Edit
    // gives one general message for an incomplete record.
    QTest::newRow("edit: incomplete")
        << EntryWindow::Edit << u"no shares"_s << EditIncompleteMessage();
    QTest::newRow("edit: amount too large")
        << EntryWindow::Edit << u"too large"_s << AmountTooLargeMessage();
}

void TestRecordEditor::refusalsLeaveTheFileAlone() {
    QFETCH(EntryWindow, window);
    QFETCH(QString, change);
    QFETCH(Message, message);

    OpenFile data;
    QVERIFY(data.opened);
    const QByteArray before = data.Bytes();
    RecordEditor editor(window);
    editor.Start(*data.file.ReadRecord(2));
    if (change == u"no shares") {
        editor.StoreShares(u"0"_s);
    } else {
        // The edit window takes both figures unclamped; it is their product, 50,000,000,000,000,
        // that is refused.
        editor.StoreShares(u"5000000"_s);
        editor.StorePrice(TradeSide::Purchase, u"10000000"_s);
    }
    const StoreOutcome outcome =
        window == EntryWindow::Add ? editor.AppendTo(data.file) : editor.WriteTo(data.file, 2);
    QVERIFY(!outcome);
    QCOMPARE(editor.RefusalMessage(outcome), message);
    // The refusal has to come before any writing, so the file is the same byte for byte.
    QCOMPARE(data.Bytes(), before);
    // The entry stays, unstored and unmarked, for another try.
    QVERIFY(editor.Changed());
}

void TestRecordEditor::copyAndDividendAppend() {
    OpenFile data;
    QVERIFY(data.opened);
    RecordEditor editor(EntryWindow::Edit);
    editor.Start(*data.file.ReadRecord(2));
    editor.StoreName(u"Acme Copy"_s);

    // Dividend: the buffer and its unsaved edit stay.
    const QDate today(1994, 2, 8);
    const StoreOutcome dividend = editor.AppendDividendTo(data.file, today);
    QVERIFY(dividend);
    QCOMPARE(dividend.recordNumber, 4);
    QVERIFY(editor.Changed());
    // The dividend record is derived from the buffer, so it already reflects the new name that
    // record 2 on disk does not have.
    QCOMPARE(*data.file.ReadRecord(4), DividendRecordOf(editor.Record(), today));

    // Copy Record: the edits go into the copy only.
    const StoreOutcome copy = editor.AppendCopyTo(data.file);
    QVERIFY(copy);
    QCOMPARE(copy.recordNumber, 5);
    // The edits now live in record 5, so the buffer counts as stored, while record 2 keeps its old
    // name.
    QVERIFY(!editor.Changed());
    QCOMPARE(data.file.ReadRecord(5)->Name, u"Acme Copy"_s);
    QCOMPARE(data.file.ReadRecord(2)->Name, u"Acme"_s);

    // A copy whose amounts no file could add up is refused like a save; an
    // incomplete record (a stored one may be) is still copied.
    const QByteArray before = data.Bytes();
    editor.StoreShares(u"9000000"_s);
    editor.StorePrice(TradeSide::Purchase, u"10000000"_s);
    const StoreOutcome refused = editor.AppendCopyTo(data.file);
    QCOMPARE(int(refused.refusal), int(StoreRefusal::AmountTooLarge));
    QCOMPARE(editor.AppendRefusalMessage(refused), AmountTooLargeMessage());
    QCOMPARE(data.Bytes(), before);
    QVERIFY(editor.Changed());
    // With no shares the cost is 0 and passes the amount check. A save would be refused for the
    // missing shares, but a copy is not.
    editor.StoreShares(u"0"_s);
    QVERIFY(editor.AppendCopyTo(data.file));
    // The copy is number 6, because the refused one took no number.
    QCOMPARE(data.file.ReadRecord(6)->Shares, 0.0f);
}

// A data file that cannot be written: nothing is claimed as stored, the
// message says why, and the edits stay to be saved again.
void TestRecordEditor::failedWritesAndAppendsAreReported() {
    OpenFile data;
    QVERIFY(data.opened);
    const QByteArray before = data.Bytes();
    RecordEditor edit(EntryWindow::Edit);
    edit.Start(*data.file.ReadRecord(2));
    edit.StoreName(u"Acme Two"_s);
    RecordEditor add(EntryWindow::Add);
    add.Start(CompleteTrade());
    // Closed only after the edit buffer has been read from it; each store from here on has no file
    // to go to.
    data.file.Close();
    const QString reason = u"No data file is open."_s;

    const StoreOutcome written = edit.WriteTo(data.file, 2);
    QCOMPARE(int(written.refusal), int(StoreRefusal::FileFailed));
    QCOMPARE(written.file.error, reason);
    // Keeps this failure apart from a file replaced by another program, which calls for reading
    // the file again.
    QVERIFY(!written.file.changedOutside);
    QCOMPARE(edit.RefusalMessage(written), EditWriteFailedMessage(2, reason));
    QVERIFY(edit.Changed());

    // Both appends run before the loop body, and neither failure may clear the changed mark
    // checked afterwards.
    for (const StoreOutcome& appended :
         {edit.AppendCopyTo(data.file), edit.AppendDividendTo(data.file, QDate(1994, 2, 8))}) {
        QCOMPARE(int(appended.refusal), int(StoreRefusal::FileFailed));
        // Record numbers start at 1, so 0 says that no record was stored.
        QCOMPARE(appended.recordNumber, 0);
        QCOMPARE(edit.AppendRefusalMessage(appended), EditAppendFailedMessage(reason));
    }
    QVERIFY(edit.Changed());

    const StoreOutcome added = add.AppendTo(data.file);
    QCOMPARE(int(added.refusal), int(StoreRefusal::FileFailed));
    // RefusalMessage words a failed store by its window: the add window reports a failed append,
    // the edit window above a failed write of record 2.
    QCOMPARE(add.RefusalMessage(added), AppendFailedMessage(reason));
    QCOMPARE(add.Record().Name, u"Acme"_s);
    QCOMPARE(ReadAll(data.path), before);
}

// Another program renamed its own file over the data file: every store is
// refused with the file's answer, which tells the window to read the file
// again, and nothing reaches their records.
void TestRecordEditor::storesIntoAFileChangedOutsideAreRefused() {
    OpenFile data;
    QVERIFY(data.opened);
    // Two records in place of three, so a stray write or append would show at once.
    const QByteArray theirs = DataFileBytes({NumberedInvestment(7), NumberedInvestment(8)});
    const QString theirPath = data.folder.filePath(u"Theirs.tmp"_s);
    QVERIFY(WriteAll(theirPath, theirs));
    // The C function replaces an existing target on POSIX systems, whereas QFile::rename refuses
    // to. Both paths lie in one folder, so the rename stays within one file system.
    QCOMPARE(std::rename(QFile::encodeName(theirPath).constData(),
                         QFile::encodeName(data.path).constData()),
             0);
    RecordEditor edit(EntryWindow::Edit);
    // Taken from memory and not read through the open file, whose path now leads to different
    // contents.
    edit.Start(data.records[1]);
    edit.StoreName(u"Acme Two"_s);
    RecordEditor add(EntryWindow::Add);
    add.Start(CompleteTrade());

    // The initialisers run from left to right on the same InvestmentFile, so the refusal must hold
    // for each later store and not just for the first.
    const StoreOutcome stores[] = {edit.WriteTo(data.file, 2), edit.AppendCopyTo(data.file),
                                   edit.AppendDividendTo(data.file, QDate(1994, 2, 8)),
                                   add.AppendTo(data.file)};
    for (const StoreOutcome& refused : stores) {
        QCOMPARE(int(refused.refusal), int(StoreRefusal::FileFailed));
        QVERIFY(refused.file.changedOutside);
        QCOMPARE(int(refused.file.code), int(FileCode::ChangedOutside));
    }
    // The edits are kept until the window has shown the file read again.
    QVERIFY(edit.Changed());
    QCOMPARE(edit.Record().Name, u"Acme Two"_s);
    // The path must still hold exactly the other program's two records.
    QCOMPARE(ReadAll(data.path), theirs);
}

// Supplies a main without an application object, as no test here needs an event loop. The moc
// output is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_APPLESS_MAIN(TestRecordEditor)
#include "test_record_editor.moc"
