// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>

#include "app/portfolio_model.h"

#include "core/program_database.h"
#include "desk.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "records/income_store.h"
#include "records/income_window.h"
#include "widgets/masked_entry_field.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

// Income Received: a security chosen, an entry typed, saved, changed and
// deleted, each in the home's database at once.
class TestIncomeWindow : public QObject {
    Q_OBJECT

private slots:
    void entriesAreAddedChangedAndDeleted();
    void aRefusedEntryStoresNothing_data();
    void aRefusedEntryStoresNothing();
};

namespace {

// The tests look only at the name; shares, date and price just make up a complete record.
InvestmentRecord Lot(const QString& name) {
    return TestInvestment({.name = name, .shares = 10, .buy = QDate(1993, 1, 4), .buyPrice = 10});
}

// Starts each test with three lots, a fixed date and time, and one stored entry for a security
// that has no lot. Counts of stored entries are therefore one higher than those the window lists
// for Acme.
struct IncomeDesk : Desk {
    // The last two names differ only in case and a leading blank, so the window must treat them as
    // one security.
    IncomeDesk()
        : Desk({Lot(u"Bond Fund"_s), Lot(u"Acme Corp"_s), Lot(u" ACME CORP"_s)},
               QDateTime(QDate(1993, 7, 15), QTime(10, 0))) {
        // Income of a security whose records have all gone.
        ProgramDatabase database;
        if (!database.Open(state.ProgramDir))
            qFatal("no database");
        IncomeEntry gone;
        gone.date = QDate(1993, 2, 1);
        gone.security = u"Gone Ltd"_s;
        gone.amount = M(7);
        if (!StoreIncome(database, gone))
            qFatal("not stored");
    }
    // Reads the database afresh and not the window's lists, so a test sees what was really saved.
    // The tests rely on the order of the entries, with the one of February first.
    std::vector<IncomeEntry> Stored() const {
        std::vector<IncomeEntry> entries;
        // QVERIFY returns without a value and cannot be used in a function that returns entries,
        // so a failed read ends the run.
        if (!LoadIncome(state.ProgramDir, entries))
            qFatal("not read");
        return entries;
    }
};

QStringList Items(QWidget& form, const QString& name) {
    QStringList items;
    auto* list = Find<QListWidget>(form, name);
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Type is given no field and writes to the one with the focus. Selecting the old content first
// makes the new text replace it; an empty text types nothing.
void TypeInto(QWidget& form, const QString& name, const QString& text) {
    auto* field = Find<MaskedEntryField>(form, name);
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    Type(text);
}

} // namespace

void TestIncomeWindow::entriesAreAddedChangedAndDeleted() {
    IncomeDesk desk;
    IncomeWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // Each save tells the open views.
    QSignalSpy told(&desk.state.Portfolio, &PortfolioModel::incomeChanged);
    // A failing QCOMPARE in these steps leaves only the lambda, so the script check and the checks
    // on the stored entries still follow.
    Drive(desk.platform, form, [&] {
        QCOMPARE(form.objectName(), u"IncomeForm"_s);
        QCOMPARE(form.windowTitle(), u"Income Received"_s);
        // Both Acme lots are one security; Gone Ltd keeps its income.
        QCOMPARE(Items(form, u"SecurityList"_s),
                 (QStringList{u"Acme Corp"_s, u"Bond Fund"_s, u"Gone Ltd  (no records)"_s}));
        // The entry of Gone Ltd is stored but does not show, because another security is chosen.
        QCOMPARE(Items(form, u"EntryList"_s), QStringList());
        // A new entry's date is typed from its first place.
        QCOMPARE(Text(form, u"IncDate"_s), u"  -  -    "_s);

        TypeInto(form, u"IncDate"_s, u"03/15/93"_s);
        TypeInto(form, u"IncAmount"_s, u"60"_s);
        // The year is checked only after the focus has moved on to the amount; by then 93 has been
        // completed to 1993.
        QCOMPARE(Text(form, u"IncDate"_s), u"03/15/1993"_s);
        TypeInto(form, u"IncTax"_s, u"9"_s);
        TypeInto(form, u"IncNote"_s, u"first quarter"_s);
        Click(form, u"SaveIncome"_s);
        QCOMPARE(Items(form, u"EntryList"_s).size(), 1);
        // The new entry and the one of Gone Ltd.
        QCOMPARE(desk.Stored().size(), size_t(2));

        // Chosen again, the entry fills the fields; a change replaces it.
        Find<QListWidget>(form, u"EntryList"_s)->setCurrentRow(0);
        QCOMPARE(Text(form, u"IncAmount"_s), u"60.00"_s);
        Find<QComboBox>(form, u"IncKind"_s)->setCurrentIndex(1);
        // Amounts may be typed as fractions: 12 3/8 is stored as 12.375. Date, tax and note stay
        // as they were filled in.
        TypeInto(form, u"IncAmount"_s, u"12 3/8"_s);
        Click(form, u"SaveIncome"_s);

        // New Entry puts the focus in the date, so what is typed replaces today's.
        Click(form, u"NewIncome"_s);
        QCOMPARE(FocusedName(), u"IncDate"_s);
        // Typed without TypeInto, which would set the focus and the selection itself and so hide
        // whether the button did.
        Type(u"06/30/93"_s);
        TypeInto(form, u"IncAmount"_s, u"1"_s);
        QCOMPARE(Text(form, u"IncDate"_s), u"06/30/1993"_s);
        Click(form, u"SaveIncome"_s);
        QCOMPARE(Items(form, u"EntryList"_s).size(), 2);
    });
    VERIFY_SCRIPT(desk);
    // Two entries added and one changed make three saves, with one signal for each.
    QCOMPARE(told.count(), 3);
    std::vector<IncomeEntry> stored = desk.Stored();
    QCOMPARE(stored.size(), size_t(3));
    QCOMPARE(stored[2].date, QDate(1993, 6, 30));
    // The June entry has been checked; the Acme entry of March is now the last one.
    stored.pop_back();
    const IncomeEntry acme = stored[1];
    QCOMPARE(acme.security, u"Acme Corp"_s);
    QCOMPARE(acme.date, QDate(1993, 3, 15));
    QCOMPARE(acme.kind, IncomeKind::Interest);
    QCOMPARE(acme.amount, M(12.375));
    QCOMPARE(acme.taxWithheld, M(9));
    QCOMPARE(acme.note, u"first quarter"_s);

    // A second window loads from the database, so the deletion works on stored entries and not on
    // what the first window remembers.
    IncomeWindow again(desk.state, desk.platform);
    QVERIFY(again.Load());
    // The question has to be announced before the steps run, with the answer it will get. Its text
    // is built from the stored entry, so it also checks which entry is about to go.
    desk.ExpectMessage(DeleteIncomeQuestion(acme), MessageAnswer::Yes);
    Drive(desk.platform, again, [&] {
        Find<QListWidget>(again, u"EntryList"_s)->setCurrentRow(0);
        Click(again, u"DeleteIncome"_s);
        QCOMPARE(Items(again, u"EntryList"_s).size(), 1);
    });
    VERIFY_SCRIPT(desk);
    stored = desk.Stored();
    QCOMPARE(stored.size(), size_t(2));
    QCOMPARE(stored[0].security, u"Gone Ltd"_s);
    QCOMPARE(stored[1].date, QDate(1993, 6, 30));
}

// The messages differ by case: a missing amount is asked for, while one that is negative or below
// its tax is reported as not saved.
void TestIncomeWindow::aRefusedEntryStoresNothing_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("message");
    QTest::newRow("no amount") << QString() << QString()
                               << u"Enter the amount received, before any tax withheld."_s;
    QTest::newRow("negative") << u"-5"_s << QString()
                              << u"The entry was not saved: the amount is not more than zero."_s;
    QTest::newRow("tax above the amount")
        << u"5"_s << u"6"_s
        << u"The entry was not saved: the tax withheld is more than the amount."_s;
}

void TestIncomeWindow::aRefusedEntryStoresNothing() {
    QFETCH(QString, amount);
    QFETCH(QString, tax);
    QFETCH(QString, message);
    IncomeDesk desk;
    IncomeWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    desk.ExpectMessage({message, IncomeErrorTitle, MessageStyle::IconExclamation},
                       MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        TypeInto(form, u"IncAmount"_s, amount);
        TypeInto(form, u"IncTax"_s, tax);
        Click(form, u"SaveIncome"_s);
    });
    VERIFY_SCRIPT(desk);
    // Only the entry that IncomeDesk stored at the start is left.
    QCOMPARE(desk.Stored().size(), size_t(1));
}

// The windows are widgets and need the full application object that this macro creates.
QTEST_MAIN(TestIncomeWindow)
#include "test_income_window.moc"
