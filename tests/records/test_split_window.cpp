// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QLabel>

#include "desk.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "records/split_figures.h"
#include "records/split_window.h"
#include "widgets/button_3d.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

// The refusedSplits table has a Message column, and QTest stores its cells through Qt's meta-type
// system.
Q_DECLARE_METATYPE(Message)

namespace {

// The null sell date and zero sell figures leave the record open, bought on 15 March 1993 with a
// commission of 9.95.
InvestmentRecord Holding(float shares, double price) {
    return AcmeTrade(shares, QDate(1993, 3, 15), price, 9.95, QDate(), 0, 0, 31);
}

// Record 2 of three, 100 shares bought at 30.00, is open in the edit window.
struct SplitDesk : Desk {
    // Record numbers start at 1, so 2 is the middle record, the same holding the tests hand to the
    // window. The neighbours make a write to the wrong place show up in the byte comparison.
    SplitDesk()
        : Desk({NumberedInvestment(1), Holding(100, 30), NumberedInvestment(3)},
               QDateTime(QDate(1993, 7, 15), QTime(10, 0))) {
        state.CurrentRecord = 2;
    }
};

const QString Prompt =
    u"Enter the Split Ratio for this investment.  Example would be '3 for 2' or '4 to 1'"_s;

// Keys go to whatever has the focus, so the first entry must be focused on the call. Tab then
// moves on, and an empty second text leaves that entry blank.
void TypeRatio(const QString& first, const QString& second) {
    Type(first);
    Press(Qt::Key_Tab);
    Type(second);
}

} // namespace

// Drives the split window with real key presses and clicks against a scripted platform. Each test
// loads the form, scripts the messages it expects, acts inside Drive while the window is open,
// then compares the data file byte for byte. A completed split must change only record 2, while a
// refusal, a cancel or a failed write must leave the file as it was.
class TestSplitWindow : public QObject {
    Q_OBJECT

private slots:
    void completeSplitsTheRecord();
    void refusedSplits_data();
    void refusedSplits();
    void cancelLeavesTheFile();
    void failedWriteClaimsNothing();
};

void TestSplitWindow::completeSplitsTheRecord() {
    SplitDesk desk;
    SplitWindow form(desk.state, desk.platform, Holding(100, 30));
    QVERIFY(form.Load());
    QString noticeShown;
    // The window has closed by the time Drive returns, so its notice has to be caught while the
    // platform processes events. Each run overwrites the last, leaving the final text.
    desk.platform.OnProcessEvents([&] { noticeShown = Text(form, u"EnterMsg"_s); });
    Drive(desk.platform, form, [&] {
        QCOMPARE(form.objectName(), u"SSPLIT"_s);
        QCOMPARE(form.windowTitle(), u"Investment Split"_s);
        QCOMPARE(Text(form, u"EnterMsg"_s), Prompt);
        QCOMPARE(Find<Button3D>(form, u"Complete"_s)->text(), u"Complete Sp&lit"_s);
        QVERIFY(Find<Button3D>(form, u"Cancel"_s)->isCancel());
        // TypeRatio depends on this starting focus.
        QCOMPARE(FocusedName(), u"In1"_s);
        TypeRatio(u"3"_s, u"2"_s);
        Click(form, u"Complete"_s);
        QVERIFY(!form.isVisible());
    });
    VERIFY_SCRIPT(desk);
    QVERIFY(form.Completed());
    // The notice is on screen for the three seconds before the window closes.
    QCOMPARE(noticeShown, SplitNotice(u"3"_s, u"2"_s));
    QCOMPARE(desk.platform.SecondsWaited(), 3.0);
    // Only the middle record may differ. 3 for 2 turns 100 shares at 30.00 into 150 at 20.00.
    // SplitRecord supplies the expected figures, so this checks what the window writes and where,
    // not the arithmetic.
    QCOMPARE(desk.ActiveFileBytes(),
             DataFileBytes({NumberedInvestment(1), SplitRecord(Holding(100, 30), 3, 2).record,
                            NumberedInvestment(3)}));
    QCOMPARE(desk.state.RecordCount(), 3);
    QCOMPARE(desk.state.CurrentRecord, 2);
}

void TestSplitWindow::refusedSplits_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<Message>("message");

    QTest::newRow("empty second value") << u"3"_s << QString() << TwoValuesRequiredMessage();
    // A zero on either side would give no usable ratio, so it earns the same message as a missing
    // value.
    QTest::newRow("a zero") << u"0"_s << u"2"_s << TwoValuesRequiredMessage();
    // 30.00 / 1,000,000 is no price a record can hold.
    QTest::newRow("a price dwindling to nothing")
        << u"1000000"_s << u"1"_s << SplitOutOfRangeMessage();
}

void TestSplitWindow::refusedSplits() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(Message, message);

    SplitDesk desk;
    // Taken before the form exists, so any write by the window shows up.
    const QByteArray before = desk.ActiveFileBytes();
    SplitWindow form(desk.state, desk.platform, Holding(100, 30));
    QVERIFY(form.Load());
    // The answer must be scripted before the click that raises the message.
    desk.ExpectMessage(message, MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        TypeRatio(first, second);
        Click(form, u"Complete"_s);
        // A refusal keeps the window open for another try, with the prompt still in place of the
        // success notice.
        QVERIFY(form.isVisible());
        QCOMPARE(Text(form, u"EnterMsg"_s), Prompt);
    });
    VERIFY_SCRIPT(desk);
    QVERIFY(!form.Completed());
    QCOMPARE(desk.ActiveFileBytes(), before);
    QCOMPARE(desk.platform.SecondsWaited(), 0.0);
}

void TestSplitWindow::cancelLeavesTheFile() {
    SplitDesk desk;
    const QByteArray before = desk.ActiveFileBytes();
    SplitWindow form(desk.state, desk.platform, Holding(100, 30));
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        // The ratio is a valid one, so only Escape can be what stops the split.
        TypeRatio(u"3"_s, u"2"_s);
        Press(Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    });
    VERIFY_SCRIPT(desk);
    QVERIFY(!form.Completed());
    QCOMPARE(desk.ActiveFileBytes(), before);
}

void TestSplitWindow::failedWriteClaimsNothing() {
    SplitDesk desk;
    const QByteArray before = desk.ActiveFileBytes();
    SplitWindow form(desk.state, desk.platform, Holding(100, 30));
    QVERIFY(form.Load());
    desk.ExpectMessage(SplitFailedMessage(2, FileResult::failure(u"No data file is open."_s)),
                       MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        TypeRatio(u"3"_s, u"2"_s);
        // Closing the file after Load and after typing leaves the write as the step that fails;
        // the ratio itself would be accepted.
        desk.state.Portfolio.Close();
        Click(form, u"Complete"_s);
        QVERIFY(form.isVisible());
        QCOMPARE(Text(form, u"EnterMsg"_s), Prompt);
    });
    VERIFY_SCRIPT(desk);
    QVERIFY(!form.Completed());
    // The three-second wait belongs to the success notice, so a failure must not reach it.
    QCOMPARE(desk.platform.SecondsWaited(), 0.0);
    QCOMPARE(desk.ActiveFileBytes(), before);
}

// The Q_OBJECT class lives in this .cpp, so its moc output is included below, after the class is
// complete.
QTEST_MAIN(TestSplitWindow)
#include "test_split_window.moc"
