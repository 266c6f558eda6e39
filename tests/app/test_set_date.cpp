// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QLabel>

#include "app/set_date_figures.h"
#include "app/set_date_window.h"
#include "desk.h"
#include "platform/scripted_platform.h"
#include "widgets/masked_entry_field.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// Checks the readers of typed dates and times against tables of entries, then drives the window
// that uses them on a scripted platform. The window tests build a Desk at this fixed moment, so
// the shown date and time, and the half of the clock an entry leaves alone, are known beforehand.
// They load the form first and then hand Drive a lambda that types, clicks and checks. What the
// platform recorded as clock settings is compared once Drive has returned.
const QDateTime Now(QDate(1993, 4, 14), QTime(9, 30, 15));

} // namespace

class TestSetDate : public QObject {
    Q_OBJECT

private slots:
    void dateEntries_data();
    void dateEntries();
    void timeEntries_data();
    void timeEntries();
    void setsTheDate();
    void rejectedEntryTriesAgain();
    void timeVariant();
};

void TestSetDate::dateEntries_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date"); // null: rejected
    // 99 reads as 1999 and 05 as 2005, so the change of century lies somewhere between them. These
    // rows do not fix the exact year.
    QTest::newRow("two-digit year of the last century") << u"12-31-99"_s << QDate(1999, 12, 31);
    QTest::newRow("two-digit year of this century") << u"01-01-05"_s << QDate(2005, 1, 1);
    QTest::newRow("four-digit year as typed") << u"03/15/1939"_s << QDate(1939, 3, 15);
    QTest::newRow("2100 is the last year") << u"12/31/2100"_s << QDate(2100, 12, 31);
    QTest::newRow("2101 is too late") << u"01/01/2101"_s << QDate();
    QTest::newRow("1899 is too early") << u"12/31/1899"_s << QDate();
    QTest::newRow("February 30 passes the ranges, not the calendar") << u"02-30-93"_s << QDate();
    QTest::newRow("month 00") << u"00-10-93"_s << QDate();
    QTest::newRow("day 32") << u"01-32-93"_s << QDate();
    QTest::newRow("a blank day becomes 0") << u"05-  -93"_s << QDate();
    QTest::newRow("no year") << u"05-10-"_s << QDate();
    QTest::newRow("untouched field") << u"  -  -    "_s << QDate();
}

void TestSetDate::dateEntries() {
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    // A refusal is an empty optional, turned here into the null date that the table uses for it.
    const std::optional<QDate> read = ReadDateEntry(typed);
    QCOMPARE(read.value_or(QDate()), date);
}

void TestSetDate::timeEntries_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QTime>("time"); // null: rejected
    // Only the seconds are forgiving: 75 becomes 0, while an hour of 24 or a minute of 60 in the
    // rows below rejects the whole entry.
    QTest::newRow("seconds beyond 59 become 0") << u"23:59:75"_s << QTime(23, 59, 0);
    // QTime(0, 0, 0) is a valid time and differs from the null QTime(), so midnight cannot be
    // mistaken for a refusal.
    QTest::newRow("midnight") << u"00:00:00"_s << QTime(0, 0, 0);
    QTest::newRow("hour 24") << u"24:00:00"_s << QTime();
    QTest::newRow("minute 60") << u"10:60:00"_s << QTime();
    QTest::newRow("one-digit hour") << u"9 :05:00"_s << QTime(9, 5, 0);
    QTest::newRow("one-digit minute") << u"10:5 :00"_s << QTime(10, 5, 0);
    QTest::newRow("untouched field") << u"  :  :  "_s << QTime();
    QTest::newRow("blank minutes") << u"10:  :00"_s << QTime();
    QTest::newRow("blank hour") << u"  :30:00"_s << QTime();
    QTest::newRow("only the hour typed") << u"10"_s << QTime();
    QTest::newRow("blank seconds become 0") << u"10:30:  "_s << QTime(10, 30, 0);
}

void TestSetDate::timeEntries() {
    QFETCH(QString, typed);
    QFETCH(QTime, time);
    const std::optional<QTime> read = ReadTimeEntry(typed);
    QCOMPARE(read.value_or(QTime()), time);
}

void TestSetDate::setsTheDate() {
    Desk desk(Now);
    SetDateWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        QCOMPARE(form.windowTitle(), u"Input System Date:"_s);
        QCOMPARE(Text(form, u"CurrentDate"_s), u"Current System Date:  04-14-1993"_s);
        QVERIFY(Find<QWidget>(form, u"StoreIt"_s)->isVisible());
        QVERIFY(!Find<QWidget>(form, u"StoreTime"_s)->isVisible());
        QCOMPARE(FocusedName(), u"NewValue"_s);
        // Digits alone are typed; the separators already stand in the field, so this reads as
        // 12-31-1999.
        Type(u"12311999"_s);
        Click(form, u"StoreIt"_s);
        QVERIFY(!form.isVisible());
    });
    VERIFY_SCRIPT(desk);
    // Exactly one setting is expected. Its date is the typed one and its time, 09:30:15, is
    // carried over from Now.
    QCOMPARE(desk.platform.ClockSettings(),
             QList<QDateTime>{QDateTime(QDate(1999, 12, 31), QTime(9, 30, 15))});
}

// A date the system refuses goes the same way as one the ranges refuse.
void TestSetDate::rejectedEntryTriesAgain() {
    Desk desk(Now);
    // The entry typed below is a valid date, so the refusal comes from the platform and not from
    // the reader.
    desk.platform.SetClockAnswer(false);
    SetDateWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    QStringList shown;
    // The messages are gone again by the time the key press returns, so the label is sampled
    // whenever the form lets events be processed.
    desk.platform.OnProcessEvents([&] { shown.append(Text(form, u"CurrentDate"_s)); });
    Drive(desk.platform, form, [&] {
        Type(u"05101993"_s);
        Press(Qt::Key_Return);
        QVERIFY(form.isVisible());
        QVERIFY(form.EntryRefused());
        QCOMPARE(Text(form, u"NewValue"_s), u"  -  -    "_s);
        QCOMPARE(Text(form, u"CurrentDate"_s), u"Current System Date:  04-14-1993"_s);
        QCOMPARE(FocusedName(), u"NewValue"_s);
        Click(form, u"CanIt"_s);
    });
    // The hook refers to form and shown, which are destroyed before desk, so it is removed while
    // they still exist.
    desk.platform.OnProcessEvents({});
    VERIFY_SCRIPT(desk);
    QCOMPARE(shown,
             (QStringList{u"Date Entered was not Valid"_s, u"Please Try Again or Cancel"_s}));
    // The waits for both messages together come to four seconds.
    QCOMPARE(desk.platform.SecondsWaited(), 4.0);
    // The refused attempt is recorded as well, so one entry shows that the date reached the
    // platform once and that cancelling sent nothing more.
    QCOMPARE(desk.platform.ClockSettings().size(), 1);
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

void TestSetDate::timeVariant() {
    Desk desk(Now);
    SetDateWindow form(desk.state, desk.platform);
    QVERIFY(form.Load(ClockPart::Time));
    QVERIFY(!form.EntryRefused());
    Drive(desk.platform, form, [&] {
        QCOMPARE(form.windowTitle(), u"Input System Time"_s);
        QCOMPARE(Text(form, u"CurrentDate"_s), u"Current System Time:  09:30:15"_s);
        QCOMPARE(Text(form, u"PromptLabel"_s), u" Enter Time: ( HH:MM:SS )"_s);
        QCOMPARE(Text(form, u"NewValue"_s), u"  :  :  "_s);
        QVERIFY(Find<QWidget>(form, u"StoreTime"_s)->isVisible());
        // Nothing typed is refused, not midnight.
        Press(Qt::Key_Return);
        QVERIFY(form.EntryRefused());
        QVERIFY(desk.platform.ClockSettings().isEmpty());
        Type(u"240000"_s);
        Press(Qt::Key_Return);
        QVERIFY(form.EntryRefused());
        // The form stays open after two refusals and takes a third entry; 23:59:75 is accepted as
        // 23:59:00.
        Type(u"235975"_s);
        Press(Qt::Key_Return);
        QVERIFY(!form.isVisible());
    });
    VERIFY_SCRIPT(desk);
    // The accepted time clears the refusal of the ones before.
    QVERIFY(!form.EntryRefused());
    // One setting means that neither the blank entry nor 24:00:00 reached the clock. The date
    // stays that of Now.
    QCOMPARE(desk.platform.ClockSettings(),
             QList<QDateTime>{QDateTime(QDate(1993, 4, 14), QTime(23, 59, 0))});
    // The next opening shows the date again.
    SetDateWindow again(desk.state, desk.platform);
    // Load without an argument selects the date, whatever the form before it was opened for.
    QVERIFY(again.Load());
    QCOMPARE(again.Variant(), ClockPart::Date);
}

QTEST_MAIN(TestSetDate)
#include "test_set_date.moc"
