// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QFile>
#include <QLabel>

#include "desk.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "records/partial_sale_figures.h"
#include "records/partial_sale_window.h"
#include "widgets/button_3d.h"
#include "widgets/masked_entry_field.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

// Drives the partial sale window as a user would and checks what it shows and what reaches the
// data file. A desk supplies a three-record file and a scripted platform, and the window gets the
// edit buffer of record 2. Messages are scripted before Drive, whose steps type and click while
// the window is open; afterwards the script, the file bytes and the record count are checked. A
// sale that is refused, cancelled or fails to save must leave the file as it was.
Q_DECLARE_METATYPE(Message)

namespace {

// 100 shares bought at 12.50 with a 10.00 commission.
InvestmentRecord Holding(float shares, double commission, const QString& comment) {
    return TestInvestment({.name = u"Acme Widgets"_s,
                           .shares = shares,
                           .buy = QDate(1993, 3, 15),
                           .buyPrice = 12.5,
                           .buyCommission = commission,
                           .recordType = u"STK"_s,
                           .comment = comment});
}

// The two comments differ, so the file bytes reveal which record was split. These constants are
// initialised from top to bottom, and Edited must stand above FortySold, which reads it.
const QString Stored = u"Bought on a tip"_s;
// The edit window's buffer holds a comment not saved yet.
const QString Edited = u"Sold on the news"_s;

// Record 2 of three is the holding, open in the edit window.
struct SaleDesk : Desk {
    // The current record can be set once the base has built the state. Numbers start at 1, so 2 is
    // the holding.
    SaleDesk()
        : Desk({NumberedInvestment(1), Holding(100, 10, Stored), NumberedInvestment(3)},
               QDateTime(QDate(1993, 7, 15), QTime(10, 0))) {
        state.CurrentRecord = 2;
    }
};

// The two parts of selling 40, as the core splits the holding: the edited
// buffer, not the stored record, is what is split.
const PartialSaleParts FortySold = SplitForPartialSale(Holding(100, 10, Edited), 40);

// The sold part in the holding's place, the rest appended.
QByteArray FileAfterSellingForty() {
    return DataFileBytes(
        {NumberedInvestment(1), FortySold.sold, NumberedInvestment(3), FortySold.remainder});
}

// Shown on opening, and expected unchanged after a refused entry or a failed save.
const QString Prompt = PartialSalePrompt(100);

// A widget counts as visible only while its window is, so this is of use just within the steps
// given to Drive.
bool Shown(QWidget& window, const char* name) {
    return Find<QWidget>(window, QLatin1String(name))->isVisible();
}

} // namespace

class TestPartialSaleWindow : public QObject {
    Q_OBJECT

private slots:
    void completeStoresBothParts();
    void sizeStaysWhenTheSaleIsComplete();
    void refusedShares_data();
    void refusedShares();
    void cancelLeavesTheFile();
    void failedSaveClaimsNothing();
};

void TestPartialSaleWindow::completeStoresBothParts() {
    SaleDesk desk;
    PartialSaleWindow form(desk.state, desk.platform, Holding(100, 10, Edited));
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        QCOMPARE(form.objectName(), u"PShares"_s);
        QCOMPARE(form.windowTitle(), u"Partial Investment Sale"_s);
        QCOMPARE(Text(form, u"EnterMsg0"_s), Prompt);
        // The second message and the return button belong to the finished sale and stay hidden
        // until it is stored.
        QVERIFY(!Shown(form, "EnterMsg1"));
        QVERIFY(!Shown(form, "RtnToEdit"));
        QCOMPARE(Find<Button3D>(form, u"Complete"_s)->text(), u"Complete The &Partial Sale"_s);
        QCOMPARE(Find<Button3D>(form, u"RtnToEdit"_s)->text(), u"Return to &Edit Form"_s);
        QCOMPARE(FocusedName(), u"InputShares"_s);

        // Type names no widget and relies on the focus checked just before.
        Type(u"40"_s);
        Click(form, u"Complete"_s);
        QCOMPARE(Text(form, u"EnterMsg0"_s), PartialSaleDoneText(FortySold.remainder, -1, 4));
        QCOMPARE(Text(form, u"EnterMsg1"_s), PartialSaleNextStepText());
        QVERIFY(Shown(form, "EnterMsg1"));
        // Once stored, the sale can be neither repeated nor cancelled: both buttons disappear and
        // the entry is locked, still showing the 40.
        QVERIFY(!Shown(form, "Complete"));
        QVERIFY(!Shown(form, "Cancel"));
        QVERIFY(!Find<QWidget>(form, u"InputShares"_s)->isEnabled());
        QCOMPARE(Text(form, u"InputShares"_s), u"40"_s);
        QVERIFY(Find<Button3D>(form, u"RtnToEdit"_s)->isDefault());
        QCOMPARE(FocusedName(), u"RtnToEdit"_s);
        // The sale counts as completed as soon as it is stored, before the window is closed.
        QVERIFY(form.Completed());
        Click(form, u"RtnToEdit"_s);
        QVERIFY(!form.isVisible());
    });
    // No message was scripted, since a successful sale reports in the window itself.
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.ActiveFileBytes(), FileAfterSellingForty());
    QCOMPARE(desk.state.RecordCount(), 4);
    // The edit window goes on with the part sold, to enter its sale.
    QCOMPARE(desk.state.CurrentRecord, 2);
}

void TestPartialSaleWindow::sizeStaysWhenTheSaleIsComplete() {
    SaleDesk desk;
    PartialSaleWindow form(desk.state, desk.platform, Holding(100, 10, Edited));
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        // Measured with the window open, before completing the sale swaps its messages and
        // buttons.
        const QSize opened = form.size();
        Type(u"40"_s);
        Click(form, u"Complete"_s);
        QVERIFY(form.Completed());
        // Hiding and showing widgets can post layout work for later. It has to run first, or the
        // old size would be compared before a change could take effect.
        QCoreApplication::processEvents();
        QCOMPARE(form.size(), opened);
    });
    VERIFY_SCRIPT(desk);
}

void TestPartialSaleWindow::refusedShares_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Message>("message");
    QTest::addColumn<QString>("field");

    // One row for each way the field can end up: left empty, kept as typed, or cleared because the
    // count was too large.
    QTest::newRow("nothing typed") << QString() << NoSharesToSellMessage() << QString();
    QTest::newRow("zero") << u"0"_s << NoSharesToSellMessage() << u"0"_s;
    QTest::newRow("all of them") << u"100"_s << TooManySharesSoldMessage() << QString();
}

void TestPartialSaleWindow::refusedShares() {
    QFETCH(QString, typed);
    QFETCH(Message, message);
    QFETCH(QString, field);

    SaleDesk desk;
    const QByteArray before = desk.ActiveFileBytes();
    PartialSaleWindow form(desk.state, desk.platform, Holding(100, 10, Edited));
    QVERIFY(form.Load());
    // Must be scripted beforehand, since the message comes up during the click on Complete.
    desk.ExpectMessage(message, MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        Type(typed);
        Click(form, u"Complete"_s);
        // A refusal keeps the window open and puts the focus back in the entry, ready for another
        // number.
        QVERIFY(form.isVisible());
        QCOMPARE(Text(form, u"InputShares"_s), field);
        QCOMPARE(FocusedName(), u"InputShares"_s);
        QCOMPARE(Text(form, u"EnterMsg0"_s), Prompt);
        QVERIFY(Shown(form, "Complete"));
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.ActiveFileBytes(), before);
    QVERIFY(!form.Completed());
}

void TestPartialSaleWindow::cancelLeavesTheFile() {
    SaleDesk desk;
    const QByteArray before = desk.ActiveFileBytes();
    PartialSaleWindow form(desk.state, desk.platform, Holding(100, 10, Edited));
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        // 40 would be accepted, so it is the cancelling alone that keeps the file unchanged.
        Type(u"40"_s);
        Click(form, u"Cancel"_s);
        QVERIFY(!form.isVisible());
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.ActiveFileBytes(), before);
    QCOMPARE(desk.state.RecordCount(), 3);
    QVERIFY(!form.Completed());
}

// The two changes are one save: when it fails nothing is stored and no
// record number is claimed; the user may try again.
void TestPartialSaleWindow::failedSaveClaimsNothing() {
    SaleDesk desk;
    const QString path = desk.state.ActiveDataFile();
    const QByteArray before = desk.ActiveFileBytes();
    // Kept so that the file can be made writable again for the second attempt.
    const QFile::Permissions writable = QFile::permissions(path);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    PartialSaleWindow form(desk.state, desk.platform, Holding(100, 10, Edited));
    QVERIFY(form.Load());
    // Scripted once, for the first click; the second attempt has to succeed without a message.
    desk.ExpectMessage(
        PartialSaleFailedMessage(FileResult::failure(path + u": Permission denied"_s)),
        MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        Type(u"40"_s);
        Click(form, u"Complete"_s);
        // After the failure the window looks as it did on opening, so Complete can be clicked
        // again.
        QVERIFY(form.isVisible());
        QVERIFY(!form.Completed());
        QCOMPARE(Text(form, u"EnterMsg0"_s), Prompt);
        QVERIFY(!Shown(form, "EnterMsg1"));
        QVERIFY(!Shown(form, "RtnToEdit"));
        QVERIFY(Shown(form, "Complete"));
        QCOMPARE(desk.ActiveFileBytes(), before);
        QCOMPARE(desk.state.RecordCount(), 3);

        // Nothing is typed again: the second click uses the 40 still in the field.
        QVERIFY(QFile::setPermissions(path, writable));
        Click(form, u"Complete"_s);
        QVERIFY(form.Completed());
        // Still record 4, as the failed attempt used up no number.
        QVERIFY(Text(form, u"EnterMsg0"_s).endsWith(u"Record #  4"_s));
    });
    VERIFY_SCRIPT(desk);
    // The same bytes as after a sale that worked at once, so the holding was split a single time.
    QCOMPARE(desk.ActiveFileBytes(), FileAfterSellingForty());
    QCOMPARE(desk.state.RecordCount(), 4);
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestPartialSaleWindow)
#include "test_partial_sale_window.moc"
