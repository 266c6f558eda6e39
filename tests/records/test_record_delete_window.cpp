// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QFile>

#include "desk.h"
#include "file_contents.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "records/record_delete_figures.h"
#include "records/record_delete_window.h"
#include "widgets/button_3d.h"
#include "widgets/gauge.h"
#include "widgets/twips.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// A desk as the edit window leaves it when it opens the delete window on
// record k of a file of n plain investments.
struct DeleteDesk : Desk {
    // The record number is not checked against n, which lets noRecordToDelete ask for record 4 of
    // a file of 3. The operation is set to Delete up front, so a test can see that the window
    // clears it when it ends.
    DeleteDesk(int n, int k)
        : Desk(NumberedInvestments(n), QDateTime(QDate(1993, 7, 15), QTime(10, 0))) {
        state.CurrentRecord = k;
        state.EditOperation = EditOperations::Delete;
    }
};

// What the window showed at each repaint of the delete: its status line and
// its gauge.
struct Repaint {
    QString label;
    int gauge = 0;
};

// The status texts in the order they appeared, each once.
QStringList TextsInOrder(const QList<Repaint>& repaints) {
    // Only repeats that follow each other are dropped: A, A, B, A gives A, B, A. A status text
    // that came back would therefore show up in the comparison.
    QStringList texts;
    for (const Repaint& repaint : repaints)
        if (texts.isEmpty() || texts.last() != repaint.label)
            texts.append(repaint.label);
    return texts;
}

} // namespace

// Runs the real window on a desk with a data file of numbered investments. The tests load the
// window, drive it by its buttons or keys where it opens, and then compare the bytes of the file,
// the shared state and what the scripted platform noted, such as the pointer and the seconds
// waited.
class TestRecordDeleteWindow : public QObject {
    Q_OBJECT

private slots:
    void opensAskingForConfirmation();
    void deletesTheRecord_data();
    void deletesTheRecord();
    void cancelLeavesTheFile_data();
    void cancelLeavesTheFile();
    void nothingClosesItWhileDeleting();
    void failedDeleteLeavesTheFile();
    void noRecordToDelete();
};

void TestRecordDeleteWindow::opensAskingForConfirmation() {
    DeleteDesk desk(3, 2);
    RecordDeleteWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        QCOMPARE(form.objectName(), u"StatusForm"_s);
        QCOMPARE(form.windowTitle(), u"Tallyport Record Delete Status"_s);
        // The expected size goes through the same conversion from twips, so no pixel count is
        // fixed here.
        QCOMPARE(form.size(), TwipsToPixels(4695, 2280));
        QCOMPARE(form.palette().color(QPalette::Window), QColor(Qt::yellow));
        QCOMPARE(Text(form, u"Label"_s), u"Click Below To Confirm Record Deletion"_s);
        QCOMPARE(Find<Button3D>(form, u"Delete"_s)->text(), u"&Delete This Record"_s);
        QCOMPARE(Find<Button3D>(form, u"Cancel"_s)->text(), u"&Cancel"_s);
        QVERIFY(Find<Button3D>(form, u"Cancel"_s)->isCancel());
        QCOMPARE(Find<Gauge>(form, u"Gauge"_s)->fillColour(), QColor(Qt::red));
        QCOMPARE(FocusedName(), u"Delete"_s);
        // Nothing happens until the user confirms.
        QCOMPARE(desk.state.EditOperation, EditOperations::Delete);
    });
    VERIFY_SCRIPT(desk);
}

void TestRecordDeleteWindow::deletesTheRecord_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");

    QTest::newRow("first of 3") << 3 << 1;
    QTest::newRow("middle of 3") << 3 << 2;
    QTest::newRow("last of 3") << 3 << 3;
    QTest::newRow("the only record") << 1 << 1;
    QTest::newRow("middle of 500") << 500 << 250;
}

void TestRecordDeleteWindow::deletesTheRecord() {
    QFETCH(int, n);
    QFETCH(int, k);

    DeleteDesk desk(n, k);
    QList<InvestmentRecord> expected = NumberedInvestments(n);
    // Records are numbered from 1 and list positions from 0. Deleting record 2 of 3 removes
    // position 1 and leaves Investment 1 and Investment 3.
    expected.removeAt(k - 1);
    RecordDeleteWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    auto* gauge = Find<Gauge>(form, u"Gauge"_s);
    QList<Repaint> repaints;
    // Notes the label and gauge each time the window lets events be processed. This has to be set
    // before the click, since the whole delete runs inside it.
    desk.platform.OnProcessEvents([&] {
        repaints.append({Text(form, u"Label"_s), gauge->value()});
    });
    Drive(desk.platform, form, [&] { Click(form, u"Delete"_s); });
    VERIFY_SCRIPT(desk);

    QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(expected));
    QVERIFY(form.Deleted());
    QVERIFY(!form.isVisible());
    QCOMPARE(desk.state.RecordCount(), n - 1);
    // The current record becomes the last one left, whichever was deleted: 2 after a delete from 3
    // records, 499 from 500, and 0 when the only record goes.
    QCOMPARE(desk.state.CurrentRecord, n - 1);
    QCOMPARE(desk.state.EditOperation, QString());
    // The later records can be read at their new numbers.
    if (k < n)
        QCOMPARE(desk.state.Portfolio.ReadRecord(k)->Name, u"Investment %1"_s.arg(k + 1));

    QCOMPARE(TextsInOrder(repaints),
             (QStringList{u"Deleting Investment Record:  %1"_s.arg(k),
                          u"Please Wait Record Delete In process ..."_s,
                          u"Creating Original File Without Rec #  %1"_s.arg(k),
                          u"Deletion of Record #  %1 Now Complete"_s.arg(k)}));
    QCOMPARE(gauge->minimum(), n == 1 ? 0 : 1);
    QCOMPARE(gauge->maximum(), n);
    // Starting from the minimum puts the first repaint under the same check as the later ones: no
    // value may be below the one before it.
    int last = gauge->minimum();
    for (const Repaint& repaint : repaints) {
        QVERIFY(repaint.gauge >= last);
        last = repaint.gauge;
    }
    QCOMPARE(last, n);
    // One second to read the end, and the pointer back to normal.
    QCOMPARE(desk.platform.SecondsWaited(), 1.0);
    // The hourglass can only be found in the history, because the pointer is normal again by the
    // time the delete has ended.
    QVERIFY(desk.platform.PointerHistory().contains(Pointer::Hourglass));
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

void TestRecordDeleteWindow::cancelLeavesTheFile_data() {
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Esc") << true;
}

void TestRecordDeleteWindow::cancelLeavesTheFile() {
    QFETCH(bool, byEsc);
    DeleteDesk desk(3, 2);
    // Taken before the window is loaded, so a change made by Load would show as well as one made
    // by the cancel.
    const QByteArray before = desk.ActiveFileBytes();
    RecordDeleteWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        if (byEsc)
            Press(Qt::Key_Escape);
        else
            Click(form, u"Cancel"_s);
        // Checked inside the driven steps, so it is the key or the click that has closed the
        // window, not the end of the drive.
        QVERIFY(!form.isVisible());
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.ActiveFileBytes(), before);
    QVERIFY(!form.Deleted());
    QCOMPARE(desk.state.RecordCount(), 3);
    QCOMPARE(desk.state.CurrentRecord, 2);
    // The edit window may load its record again.
    QCOMPARE(desk.state.EditOperation, QString());
}

void TestRecordDeleteWindow::nothingClosesItWhileDeleting() {
    DeleteDesk desk(3, 1);
    RecordDeleteWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    int tries = 0;
    // Only the first call runs the checks; later ones return at once and let the delete finish. A
    // failed check here leaves just the lambda, but QtTest still marks the test as failed.
    desk.platform.OnProcessEvents([&] {
        if (tries++ > 0)
            return;
        QVERIFY(!Find<Button3D>(form, u"Cancel"_s)->isEnabled());
        QVERIFY(!Find<Button3D>(form, u"Delete"_s)->isEnabled());
        // Two separate ways out are tried in the middle of the delete, and the window has to stay
        // visible after both.
        form.reject();
        form.close();
        QVERIFY(form.isVisible());
        // The refused cancel left the operation running.
        QCOMPARE(desk.state.EditOperation, EditOperations::Delete);
    });
    Drive(desk.platform, form, [&] { Click(form, u"Delete"_s); });
    VERIFY_SCRIPT(desk);
    // Shows that the callback ran at all; without this the checks inside it could be skipped
    // unnoticed.
    QVERIFY(tries > 0);
    QVERIFY(form.Deleted());
    // Record 1 was deleted, so mid(1) gives the records that must remain, 2 and 3 in their old
    // order.
    QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(NumberedInvestments(3).mid(1)));
}

// A data file its owner made read-only cannot be rebuilt: the record stays,
// and the user hears why.
void TestRecordDeleteWindow::failedDeleteLeavesTheFile() {
    DeleteDesk desk(3, 2);
    const QString path = desk.state.ActiveDataFile();
    const QByteArray before = desk.ActiveFileBytes();
    // Read permission stays for the owner and the group and no write permission is left, so the
    // records can still be loaded while the rebuild is refused.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    RecordDeleteWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // The message appears during the click, so it has to be expected before the window is driven.
    // Its text includes the path of the file.
    desk.ExpectMessage(DeleteFailedMessage(2, FileResult::failure(path + u": Permission denied"_s)),
                       MessageAnswer::OK);
    Drive(desk.platform, form, [&] { Click(form, u"Delete"_s); });
    VERIFY_SCRIPT(desk);
    QVERIFY(!form.isVisible());
    QVERIFY(!form.Deleted());
    QCOMPARE(desk.ActiveFileBytes(), before);
    // A failed rebuild must leave the data file open with its old count and current record, so
    // that the program can go on with it.
    QVERIFY(desk.state.Portfolio.IsOpen());
    QCOMPARE(desk.state.RecordCount(), 3);
    QCOMPARE(desk.state.CurrentRecord, 2);
    QCOMPARE(desk.state.EditOperation, QString());
    // No claim of a completed delete, and no wait for one.
    QCOMPARE(desk.platform.SecondsWaited(), 0.0);
    QVERIFY(!Text(form, u"Label"_s).contains(u"Complete"_s));
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

void TestRecordDeleteWindow::noRecordToDelete() {
    DeleteDesk desk(3, 4);
    RecordDeleteWindow form(desk.state, desk.platform);
    // Load itself reports the missing record, so the message is expected before the call. Load
    // then returns false, and the window is not driven at all.
    desk.ExpectMessage(NoRecordToDeleteMessage(4, 3), MessageAnswer::OK);
    QVERIFY(!form.Load());
    VERIFY_SCRIPT(desk);
    // The operation is cleared on this path too, just as after a delete or a cancel.
    QCOMPARE(desk.state.EditOperation, QString());
    QCOMPARE(desk.ActiveFileBytes(), NumberedRecords(3));
}

QTEST_MAIN(TestRecordDeleteWindow)
#include "test_record_delete_window.moc"
