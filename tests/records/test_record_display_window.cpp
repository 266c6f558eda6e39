// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>

#include "desk.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "records/add_investment_figures.h"
#include "records/add_investment_window.h"
#include "records/day_numbers.h"
#include "records/investment_file.h"
#include "records/record_display_figures.h"
#include "records/record_display_window.h"
#include "widgets/scroll_bar_3d.h"
#include "widgets/window_placement.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// Three records: an open investment, a short sale and a complete investment
// sold at a loss.
QList<InvestmentRecord> ThreeKinds() {
    // The order matters, as the tests refer to the records by number: 1 is open, 2 is the short
    // sale, 3 the completed loss. Fields not named keep their defaults, so record 2 has no
    // purchase date and record 1 no sale. The second comment has a CR LF break on purpose.
    return {
        TestInvestment({.name = u"Open Co"_s,
                        .shares = 100,
                        .buy = QDate(1993, 3, 15),
                        .buyPrice = 10,
                        .buyCommission = 5,
                        .currentPrice = 12}),
        TestInvestment({.name = u"Short Co"_s,
                        .shares = 50,
                        .sell = QDate(1993, 4, 4),
                        .sellPrice = 20,
                        .sellCommission = 10,
                        .currentPrice = 25,
                        .comment = u"Sold short\r\nbuy back below 18"_s}),
        TestInvestment({.name = u"Loss Co"_s,
                        .shares = 100,
                        .buy = QDate(1993, 1, 4),
                        .buyPrice = 12,
                        .buyCommission = 5,
                        .sell = QDate(1993, 7, 5),
                        .sellPrice = 10,
                        .sellCommission = 5,
                        .currentPrice = 11}),
    };
}

// On this day the open investment is 30 days old and the short sale 10. The completed one does not
// depend on it.
const QDate Today(1993, 4, 14);

// A desk whose active data file holds the records, shown from the display
// command; today is 14 April 1993.
struct DisplayDesk : Desk {
    explicit DisplayDesk(const QList<InvestmentRecord>& records)
        : Desk(records, QDateTime(Today, QTime(9, 30))) {}
};

// What the window shows of record n of the three, as the core works it out.
WindowFigures ShownFigures(int n) {
    // Records are numbered from 1 and the list from 0. The expected texts come from the same
    // function the window relies on, so these tests look at what reaches the labels and not at the
    // arithmetic.
    return ShowRecordFigures(ThreeKinds().at(n - 1), n, 3, DayNumber(Today));
}

} // namespace

// Opens the real window over a desk with a data file and a scripted platform, and moves through
// the records by scroll bar and keys. The current record lives in the shared state: the window
// reads it when it loads and writes it back on every move, so the tests check the number there and
// the labels on the form.
class TestRecordDisplayWindow : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheCurrentRecord();
    void scrollingShowsEachRecord();
    void keysPageThroughTheRecords();
    void currentRecordOutsideTheFile();
    void emptyFileDoesNotOpen();
    void leavingTheWindow();
    void printForm_data();
    void printForm();
    void showsARecordJustAdded();
};

void TestRecordDisplayWindow::opensOnTheCurrentRecord() {
    DisplayDesk desk(ThreeKinds());
    desk.state.CurrentRecord = 2;
    RecordDisplayWindow form(desk.state, desk.platform);
    QCOMPARE(form.objectName(), u"DRForm"_s);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        auto* bar = form.findChild<ScrollBar3D*>(u"ScrollBar"_s);
        QVERIFY(bar);
        // The range runs over the record numbers, 1 to 3, and the value is the current record. The
        // large step is also 1, so paging never jumps over a record.
        QCOMPARE((QList<int>{bar->minimum(), bar->maximum(), bar->value(), bar->smallStep(),
                             bar->largeStep()}),
                 (QList<int>{1, 3, 2, 1, 1}));
        // The short sale, whose potential is a loss, with its caption.
        VERIFY_FIGURES_SHOWN(form, ShownFigures(2));
        // The file's CR LF line breaks become lines of the label.
        QCOMPARE(Text(form, u"Comment"_s), u"Sold short\nbuy back below 18"_s);
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.platform.ModalWindows(), QStringList{u"DRForm"_s});
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

void TestRecordDisplayWindow::scrollingShowsEachRecord() {
    DisplayDesk desk(ThreeKinds());
    desk.state.CurrentRecord = 2;
    RecordDisplayWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        auto* bar = form.findChild<ScrollBar3D*>(u"ScrollBar"_s);
        // Each move shows the whole record, every colour included: from the
        // short sale to the complete loss and back to the open investment,
        // no figure of the record before stays.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(desk.state.CurrentRecord, 3);
        VERIFY_FIGURES_SHOWN(form, ShownFigures(3));

        // Two steps back from record 3 pass the short sale and end at record 1. Only the end is
        // compared, so anything left over from either record would show.
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(desk.state.CurrentRecord, 1);
        VERIFY_FIGURES_SHOWN(form, ShownFigures(1));
    });
    VERIFY_SCRIPT(desk);
}

// The scroll bar has the focus when the window opens, and takes it again by
// Tab: the keyboard pages through the file.
void TestRecordDisplayWindow::keysPageThroughTheRecords() {
    DisplayDesk desk(ThreeKinds());
    desk.state.CurrentRecord = 1;
    RecordDisplayWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        QCOMPARE(QApplication::focusWidget()->objectName(), u"ScrollBar"_s);
        // Sends the key to whatever has the focus and returns the current record afterwards, so
        // each line below reads as a key and the record it leads to. The calls build on each other
        // and their order matters.
        const auto shown = [&](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget(), key);
            return desk.state.CurrentRecord;
        };
        // Page Down and Down both go one record forward, Page Up and Up one back; Home and End go
        // to the first and last.
        QCOMPARE(shown(Qt::Key_PageDown), 2);
        QCOMPARE(form.windowTitle(), u"Tallyport Investment Record  2 of  3"_s);
        QCOMPARE(shown(Qt::Key_Down), 3);
        QCOMPARE(shown(Qt::Key_Home), 1);
        QCOMPARE(shown(Qt::Key_End), 3);
        QCOMPARE(shown(Qt::Key_PageUp), 2);
        QCOMPARE(shown(Qt::Key_Up), 1);
        QCOMPARE(Text(form, u"SName"_s), u"Open Co"_s);
        // Round the buttons by Tab and back to the scroll bar.
        for (int i = 0; i < 3; ++i)
            Press(Qt::Key_Tab);
        QVERIFY(qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
        // Three Tabs passed over the buttons, so the fourth closes the circle.
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"ScrollBar"_s);
    });
    VERIFY_SCRIPT(desk);
}

void TestRecordDisplayWindow::currentRecordOutsideTheFile() {
    DisplayDesk desk(ThreeKinds());
    // Numbers outside the file are moved to the nearest end, 0 to the first record and 9 to the
    // last. The shared state is corrected too, so later windows find a number that exists.
    desk.state.CurrentRecord = 0;
    RecordDisplayWindow first(desk.state, desk.platform);
    QVERIFY(first.Load());
    QCOMPARE(Text(first, u"SName"_s), u"Open Co"_s);
    QCOMPARE(desk.state.CurrentRecord, 1);

    desk.state.CurrentRecord = 9;
    RecordDisplayWindow last(desk.state, desk.platform);
    QVERIFY(last.Load());
    QCOMPARE(Text(last, u"SName"_s), u"Loss Co"_s);
    QCOMPARE(desk.state.CurrentRecord, 3);

    // A count that no longer matches the file (another program cut it short
    // in place after it was counted): the record that is not there is
    // reported, and nothing of the record shown before stays under its
    // number.
    QVERIFY(desk.state.Portfolio.AppendRecord(ThreeKinds().front()));
    QCOMPARE(desk.state.RecordCount(), 4);
    // Records have a fixed length, so three lengths cut off exactly the one just appended. The
    // count of 4 was taken before and still stands.
    QVERIFY(QFile::resize(desk.state.ActiveDataFile(), 3 * InvestmentRecord::Length));
    // Opening on record 3, which is still there, keeps Load free of messages. The error belongs to
    // the move to record 4 below.
    desk.state.CurrentRecord = 3;
    const Message unreadable = RecordUnreadableMessage(4);
    QCOMPARE(unreadable.text, u"Investment record 4 could not be read from the active data file.  "
                              u"The file may be in use by another program or damaged."_s);
    desk.platform.ExpectMessage(unreadable.text, u"Tallyport  Data File Error"_s,
                                MessageStyle::IconExclamation, MessageAnswer::OK);
    RecordDisplayWindow beyond(desk.state, desk.platform);
    QVERIFY(beyond.Load());
    QCOMPARE(Text(beyond, u"SName"_s), u"Loss Co"_s);
    beyond.SetRecord(4);
    VERIFY_SCRIPT(desk);
    // The window does go to the record it could not read: number and caption say 4, while the
    // figures are empty.
    QCOMPARE(desk.state.CurrentRecord, 4);
    QCOMPARE(beyond.windowTitle(), u"Tallyport Investment Record  4 of  4"_s);
    for (const char* name : {"SName", "DatePur", "TTLPur", "TTLProfit", "NDaysHeld", "Comment"})
        QVERIFY2(Text(beyond, QLatin1String(name)).isEmpty(), name);
    // This label is not cleared with the others but falls back to the wording for a completed
    // investment.
    QCOMPARE(Text(beyond, u"NDaysLabel"_s), u" Number of Days Investment Held:"_s);
}

void TestRecordDisplayWindow::emptyFileDoesNotOpen() {
    DisplayDesk desk({});
    RecordDisplayWindow form(desk.state, desk.platform);
    // Load returns false for a file without records, and no message is expected for it.
    QVERIFY(!form.Load());
    VERIFY_SCRIPT(desk);
}

void TestRecordDisplayWindow::leavingTheWindow() {
    DisplayDesk desk(ThreeKinds());
    desk.state.CurrentRecord = 1;
    {
        // Each block has its own window, so the first is gone before the second opens on the same
        // desk. Both buttons close the window, and only Outcome tells the caller which way the
        // user wants to go.
        RecordDisplayWindow form(desk.state, desk.platform);
        QVERIFY(form.Load());
        Drive(desk.platform, form, [&] { Click(form, u"SelectNewRec"_s); });
        QVERIFY(!form.isVisible());
        QCOMPARE(form.Outcome(), WindowOutcome::Unchanged);
    }
    {
        RecordDisplayWindow form(desk.state, desk.platform);
        QVERIFY(form.Load());
        Drive(desk.platform, form, [&] { Click(form, u"RtnMain"_s); });
        QVERIFY(!form.isVisible());
        QCOMPARE(form.Outcome(), WindowOutcome::ReturnToMainMenu);
    }
    VERIFY_SCRIPT(desk);
}

void TestRecordDisplayWindow::printForm_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("problem"); // empty: no question asked
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("failure"); // empty: the printer prints
    QTest::addColumn<bool>("printed");

    QTest::newRow("ready") << 0 << QString() << 0 << QString() << true;
    QTest::newRow("time-out, print anyway")
        << int(PrinterStatus::TimeOut) << u"Printer reports timeout"_s << MessageAnswer::Yes
        << QString() << true;
    QTest::newRow("I/O error, do not print")
        << int(PrinterStatus::IOError) << u"Printer reports an I/O error"_s << MessageAnswer::No
        << QString() << false;
    // The status check passes and so no question is asked, but the printing itself fails. That
    // failure has its own message.
    QTest::newRow("ready, but nothing printed is reported")
        << 0 << QString() << 0 << u"No printer is installed."_s << false;
}

void TestRecordDisplayWindow::printForm() {
    QFETCH(int, status);
    QFETCH(QString, problem);
    QFETCH(int, answer);
    QFETCH(QString, failure);
    QFETCH(bool, printed);

    DisplayDesk desk(ThreeKinds());
    desk.state.CurrentRecord = 1;
    desk.platform.SetPrinterStatus(status);
    // The question is expected only in rows that name a problem. Of the Yes and No buttons the
    // second is the default, so simply pressing Enter does not start a doubtful print.
    if (!problem.isEmpty())
        desk.platform.ExpectMessage(problem + u".  Do you want to attempt to print anyway?  This "
                                              u"may cause your system to lockup or hang."_s,
                                    u"Printer Error!"_s,
                                    MessageStyle::YesNo | MessageStyle::IconQuestion |
                                        MessageStyle::DefaultButton2,
                                    answer);
    if (!failure.isEmpty()) {
        desk.platform.SetPrintFailure(failure);
        desk.platform.ExpectMessage(u"Tallyport could not print this window.\r\n\r\n"_s + failure,
                                    u"Tallyport Print Error"_s, MessageStyle::IconExclamation,
                                    MessageAnswer::OK);
    }
    RecordDisplayWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] { Click(form, u"PrintIt"_s); });
    VERIFY_SCRIPT(desk);
    // The platform notes printed windows by object name. After a No, or after a failed print, the
    // list must be empty.
    QCOMPARE(desk.platform.PrintedWindows(), printed ? QStringList{u"DRForm"_s} : QStringList());
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

void TestRecordDisplayWindow::showsARecordJustAdded() {
    DisplayDesk desk({});
    // Replaces the April day of the desk, because the sale typed below is dated 5 July 1993. The
    // display at the end is worked out for this same day.
    desk.platform.SetNow(QDateTime(QDate(1993, 8, 1), QTime(9, 30)));
    AddInvestmentWindow add(desk.state, desk.platform);
    QVERIFY(add.Load());
    // The question comes up after the record is added, while the window is being driven, so the
    // answer has to be in place beforehand.
    desk.ExpectMessage(AddAnotherQuestion(), MessageAnswer::No);
    Drive(desk.platform, add, [&] {
        // Types a text and leaves the field with the given key. With an empty text it just passes
        // over the field, so the calls below must keep to the order of the fields.
        auto type = [](const QString& text, Qt::Key key) {
            Type(text);
            Press(key);
        };
        Click(add, u"Complete"_s);
        type(u"Acme Widgets"_s, Qt::Key_Return);
        type(u"100"_s, Qt::Key_Return);
        // Dates are typed as eight digits, month, day and year, without slashes: 01041993 is 4
        // January 1993.
        type(u"01041993"_s, Qt::Key_Tab);
        type(u"10"_s, Qt::Key_Tab);
        type(QString(), Qt::Key_Tab);
        type(u"5"_s, Qt::Key_Tab);
        type(u"07051993"_s, Qt::Key_Tab);
        type(u"12"_s, Qt::Key_Tab);
        type(QString(), Qt::Key_Tab);
        type(u"5"_s, Qt::Key_Tab);
        Click(add, u"ADDIt"_s);
    });
    QCOMPARE(desk.state.RecordCount(), 1);

    // It shows the complete investment as typed, read from the file.
    RecordDisplayWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // Built by hand from the values typed above, not read back from the file, so a field lost
    // between typing, saving and showing would make the labels differ.
    const InvestmentRecord typed = TestInvestment({.name = u"Acme Widgets"_s,
                                                   .shares = 100,
                                                   .buy = QDate(1993, 1, 4),
                                                   .buyPrice = 10,
                                                   .buyCommission = 5,
                                                   .sell = QDate(1993, 7, 5),
                                                   .sellPrice = 12,
                                                   .sellCommission = 5});
    VERIFY_FIGURES_SHOWN(form, ShowRecordFigures(typed, 1, 1, DayNumber(QDate(1993, 8, 1))));
    VERIFY_SCRIPT(desk);
}

// Real widgets are shown and take the focus and keys, so this test needs a full application,
// unlike the figures test.
QTEST_MAIN(TestRecordDisplayWindow)
#include "test_record_display_window.moc"
