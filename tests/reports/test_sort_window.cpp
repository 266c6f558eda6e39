// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QMenu>

#include "desk.h"
#include "file_contents.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "reports/sort_window.h"
#include "widgets/button_3d.h"
#include "widgets/option_button.h"
#include "widgets/progress_panel.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the sort window as a user would and checks both what it shows and what ends up in the
// data file. Each test builds a Desk with its own records and a scripted platform, loads the form
// and, in most cases, hands its clicks to Drive. The sort runs inside that call, so hooks for
// repaints and expected messages must be set before it. Afterwards the tests read the file's
// bytes, the form's result and the platform's record of waits and pointers. Moment is the time at
// which each Desk's clock starts.
const QDateTime Moment(QDate(1994, 3, 15), QTime(10, 0));

// The comment is derived from the name, so a test can tell after a sort whether a record moved as
// a whole or had its fields mixed with another's.
InvestmentRecord Named(const QString& name, QDate buy, const QString& type = {}) {
    return TestInvestment({.name = name,
                           .shares = 1,
                           .buy = buy,
                           .recordType = type,
                           .comment = name + u" comment"_s});
}

// Three records whose date, name and type orders all differ.
const QList<InvestmentRecord> Three = {Named(u"Charlie"_s, QDate(1993, 1, 1), u"BOND"_s),
                                       Named(u"Alpha"_s, QDate(1993, 3, 1), u"STK"_s),
                                       Named(u"Bravo"_s, QDate(1992, 5, 1), u"OPT"_s)};

// Reads the names from the raw bytes, one record every 306 bytes from offset 0, so the order seen
// is the stored one. An incomplete record at the end is left out: 700 bytes give the records at 0
// and 306, since 612 + 306 is past the end. An empty file gives an empty list.
QStringList NamesIn(const QByteArray& file) {
    QStringList names;
    for (qsizetype at = 0; at + 306 <= file.size(); at += 306)
        names.append(DecodeInvestmentRecord(file.mid(at, 306)).Name);
    return names;
}

// What the window showed at each repaint: the status text and its fill.
struct Repaint {
    QString status;
    int percent = 0;
    // Only sortsByTheChosenKey fills this in; the slower mode test leaves it at its default and
    // does not look at it.
    bool buttonsEnabled = true;
};

// Drops a text only when it equals the one just before it. A text that comes back later is kept,
// which the slower mode test needs because records 1 and 2 are exchanged twice.
QStringList TextsInOrder(const QList<Repaint>& repaints) {
    QStringList texts;
    for (const Repaint& repaint : repaints)
        if (texts.isEmpty() || texts.last() != repaint.status)
            texts.append(repaint.status);
    return texts;
}

// Gives null when the window has no action of that name. The callers use the result at once, so
// the name must match the action's object name exactly.
QAction* Action(QWidget& window, const QString& name) {
    return window.findChild<QAction*>(name);
}

} // namespace

class TestSortWindow : public QObject {
    Q_OBJECT

private slots:
    void opensWithDateAndFastMode();
    void speedMenuChecksOneEntry();
    void sortsByTheChosenKey_data();
    void sortsByTheChosenKey();
    void slowerModeShowsEachExchange();
    void timeTextCountsTheSecondsTaken();
    void oneRecordIsSortedWithoutChange();
    void cancelLeavesTheFile();
    void nothingClosesItWhileSorting();
    void failedSaveIsReported();
    void statusPanelFillsFromTheLeft();
};

void TestSortWindow::opensWithDateAndFastMode() {
    Desk desk(Three, Moment);
    SortWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        QCOMPARE(form.objectName(), u"SortDataForm"_s);
        QCOMPARE(form.windowTitle(), u"Sort Active Data File"_s);
        QCOMPARE(Text(form, u"FileStatus"_s), u"Active Data File .../Test.Wat"_s);
        QCOMPARE(Find<ProgressPanel>(form, u"FileStatus"_s)->percent(), 0);
        QCOMPARE(Find<QGroupBox>(form, u"Frame1"_s)->title(), u"      Data File Sort Options"_s);
        // text() returns the label with its ampersand, which marks the shortcut letter, so these
        // comparisons pin the shortcuts too. The type option has none.
        QCOMPARE(Find<OptionButton>(form, u"SDate"_s)->text(), u"Sort by Investment &Date"_s);
        QCOMPARE(Find<OptionButton>(form, u"SName"_s)->text(), u"Sort by Investment &Name"_s);
        QCOMPARE(Find<OptionButton>(form, u"SType"_s)->text(), u"Sort by Investment Type"_s);
        QVERIFY(Find<OptionButton>(form, u"SDate"_s)->isChecked());
        QCOMPARE(Find<Button3D>(form, u"DOSort"_s)->text(), u"&Sort Data File"_s);
        QVERIFY(Find<Button3D>(form, u"DOSort"_s)->isDefault());
        QCOMPARE(Find<Button3D>(form, u"CanIt"_s)->text(), u"&Cancel"_s);
        QVERIFY(Find<Button3D>(form, u"CanIt"_s)->isCancel());
        QCOMPARE(form.findChild<QMenu*>(u"Status"_s)->title(), u"&Detail Sort Progress"_s);
        QCOMPARE(Action(form, u"SRTFast"_s)->text(), u"&Fast (No Progress Monitor)"_s);
        QCOMPARE(Action(form, u"SRTSlow"_s)->text(), u"&Slower (With Progress Monitor)"_s);
        QVERIFY(Action(form, u"SRTFast"_s)->isChecked());
        QVERIFY(!Action(form, u"SRTSlow"_s)->isChecked());
        QVERIFY(form.FastSort());
        QCOMPARE(FocusedName(), u"DOSort"_s);
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

void TestSortWindow::speedMenuChecksOneEntry() {
    Desk desk(Three, Moment);
    SortWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // trigger() does what choosing the menu entry does, so the test needs no open menu. Both
    // entries are checked each time, because choosing one must also clear the other.
    Action(form, u"SRTSlow"_s)->trigger();
    QVERIFY(!form.FastSort());
    QVERIFY(Action(form, u"SRTSlow"_s)->isChecked());
    QVERIFY(!Action(form, u"SRTFast"_s)->isChecked());
    Action(form, u"SRTFast"_s)->trigger();
    QVERIFY(form.FastSort());
    QVERIFY(Action(form, u"SRTFast"_s)->isChecked());
    QVERIFY(!Action(form, u"SRTSlow"_s)->isChecked());
    // Choosing the checked entry again keeps it checked.
    Action(form, u"SRTFast"_s)->trigger();
    // A checkable action on its own would be toggled off by a second trigger(). This holds only
    // while something, such as an exclusive group, keeps the chosen entry checked.
    QVERIFY(Action(form, u"SRTFast"_s)->isChecked());
    // Each opening starts fast again.
    Action(form, u"SRTSlow"_s)->trigger();
    // Loads the same form again while the slower mode is chosen, so a true FastSort() can only
    // come from Load() setting it back.
    QVERIFY(form.Load());
    QVERIFY(form.FastSort());
}

// None of the three expected orders is the stored one, Charlie, Alpha, Bravo, so a sort that did
// nothing would fail in each row. By type the order follows BOND, OPT, STK.
void TestSortWindow::sortsByTheChosenKey_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("complete");

    QTest::newRow("date") << u"SDate"_s << QStringList{u"Bravo"_s, u"Charlie"_s, u"Alpha"_s}
                          << u"Sort By Date Is Now Complete"_s;
    QTest::newRow("name") << u"SName"_s << QStringList{u"Alpha"_s, u"Bravo"_s, u"Charlie"_s}
                          << u"Sort By Name Is Now Complete"_s;
    QTest::newRow("type") << u"SType"_s << QStringList{u"Charlie"_s, u"Bravo"_s, u"Alpha"_s}
                          << u"Sort By Type Is Now Complete"_s;
}

void TestSortWindow::sortsByTheChosenKey() {
    QFETCH(QString, option);
    QFETCH(QStringList, order);
    QFETCH(QString, complete);

    Desk desk(Three, Moment);
    SortWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    auto* status = Find<ProgressPanel>(form, u"FileStatus"_s);
    QList<Repaint> repaints;
    desk.platform.OnProcessEvents([&] {
        // The two buttons are joined with "or", so a single false value proves that both were
        // disabled at that repaint.
        repaints.append({status->caption(), status->percent(),
                         Find<Button3D>(form, u"DOSort"_s)->isEnabled() ||
                             Find<Button3D>(form, u"CanIt"_s)->isEnabled()});
    });
    Drive(desk.platform, form, [&] {
        Click(form, option);
        Click(form, u"DOSort"_s);
    });
    VERIFY_SCRIPT(desk);

    QCOMPARE(NamesIn(desk.ActiveFileBytes()), order);
    // Each record keeps its comment.
    for (int n = 1; n <= 3; ++n) {
        // Record numbers start at 1. Reading through the portfolio here, after the raw bytes
        // above, shows that the open file and the file on disk agree after the sort.
        const InvestmentRecord record = *desk.state.Portfolio.ReadRecord(n);
        QCOMPARE(record.Comment, record.Name + u" comment"_s);
    }
    QVERIFY(form.Sorted());
    QVERIFY(!form.isVisible());
    // The window closes itself with Accepted once the sort is done; the test clicks nothing after
    // the sort button.
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(desk.state.RecordCount(), 3);
    // Nothing in this test advances the scripted clock during the sort, so the time text reads 0
    // seconds.
    QCOMPARE(TextsInOrder(repaints), (QStringList{u"Please Wait... Now Sorting"_s, complete,
                                                  u"Time to Complete Sort:  0 Sec"_s}));
    for (const Repaint& repaint : std::as_const(repaints))
        QVERIFY(!repaint.buttonsEnabled);
    QCOMPARE(repaints.last().percent, 100);
    QCOMPARE(status->fillColour(), QColor(0x00, 0x80, 0x00));
    // Two seconds for each completion text.
    QCOMPARE(desk.platform.SecondsWaited(), 4.0);
    QVERIFY(desk.platform.PointerHistory().contains(Pointer::Hourglass));
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

// Neighbours are exchanged in passes, which fixes the order of the texts. C B A becomes B C A by
// exchanging 1 and 2, then B A C by 2 and 3; the next pass exchanges 1 and 2 again and gives A B
// C. The records have no dates, which does not matter when sorting by name.
void TestSortWindow::slowerModeShowsEachExchange() {
    // Names in reverse: every exchange is reported with the records'
    // numbers, and the fill follows a small file's exchanges.
    Desk desk({Named(u"C"_s, {}), Named(u"B"_s, {}), Named(u"A"_s, {})}, Moment);
    SortWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    auto* status = Find<ProgressPanel>(form, u"FileStatus"_s);
    QList<Repaint> repaints;
    desk.platform.OnProcessEvents([&] { repaints.append({status->caption(), status->percent()}); });
    Drive(desk.platform, form, [&] {
        Action(form, u"SRTSlow"_s)->trigger();
        Click(form, u"SName"_s);
        Click(form, u"DOSort"_s);
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(NamesIn(desk.ActiveFileBytes()), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    QCOMPARE(TextsInOrder(repaints),
             (QStringList{u"Please Wait... Now Sorting"_s, u" Swapping Records: 1 and 2"_s,
                          u" Swapping Records: 2 and 3"_s, u" Swapping Records: 1 and 2"_s,
                          u"Sort By Name Is Now Complete"_s, u"Time to Complete Sort:  0 Sec"_s}));
    QCOMPARE(repaints.at(1).percent, 0); // record 1 of 1 to 3
    // Record 2 lies halfway between the first and the last of three: (2 - 1) / (3 - 1) is 50
    // percent.
    QCOMPARE(repaints.at(2).percent, 50);
}

void TestSortWindow::timeTextCountsTheSecondsTaken() {
    Desk desk(Three, Moment);
    SortWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    auto* status = Find<ProgressPanel>(form, u"FileStatus"_s);
    QStringList texts;
    // The sort itself takes 3.5 seconds on the scripted clock: the first
    // repaint comes before the start is taken, the next ones between passes.
    int sortingRepaints = 0;
    desk.platform.OnProcessEvents([&] {
        // The count goes up only while the sorting text is shown, because && skips the increment
        // otherwise. The clock therefore moves just once, at the second such repaint. Without a
        // second one it would stand still and the final text would read 0 seconds.
        if (status->caption() == u"Please Wait... Now Sorting"_s && ++sortingRepaints == 2)
            desk.platform.Advance(3.5);
        texts.append(status->caption());
    });
    Drive(desk.platform, form, [&] { Click(form, u"DOSort"_s); });
    VERIFY_SCRIPT(desk);
    // 3.5 seconds are shown as 3, as the part of a second is left out.
    QCOMPARE(texts.last(), u"Time to Complete Sort:  3 Sec"_s);
}

// With a single record there is nothing to exchange, yet the window goes through the same end as
// any sort: both completion texts appear and Sorted() is true, while the file stays the same byte
// for byte.
void TestSortWindow::oneRecordIsSortedWithoutChange() {
    Desk desk({Named(u"Only"_s, QDate(1993, 1, 1))}, Moment);
    const QByteArray before = desk.ActiveFileBytes();
    SortWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    QStringList texts;
    desk.platform.OnProcessEvents(
        [&] { texts.append(Find<ProgressPanel>(form, u"FileStatus"_s)->caption()); });
    Drive(desk.platform, form, [&] { Click(form, u"DOSort"_s); });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.ActiveFileBytes(), before);
    QVERIFY(texts.contains(u"Sort By Date Is Now Complete"_s));
    QCOMPARE(texts.last(), u"Time to Complete Sort:  0 Sec"_s);
    QVERIFY(form.Sorted());
}

void TestSortWindow::cancelLeavesTheFile() {
    // Each way of leaving gets its own Desk and form, so the second round does not depend on what
    // the first one left. An option is chosen before leaving, to show that the choice alone does
    // not touch the file.
    for (const bool byKey : {false, true}) {
        Desk desk(Three, Moment);
        const QByteArray before = desk.ActiveFileBytes();
        SortWindow form(desk.state, desk.platform);
        QVERIFY(form.Load());
        Drive(desk.platform, form, [&] {
            Click(form, u"SName"_s);
            if (byKey)
                Press(Qt::Key_Escape);
            else
                Click(form, u"CanIt"_s);
        });
        VERIFY_SCRIPT(desk);
        QVERIFY(!form.isVisible());
        QVERIFY(!form.Sorted());
        QCOMPARE(desk.ActiveFileBytes(), before);
        // No wait means that no completion text was held on screen.
        QCOMPARE(desk.platform.SecondsWaited(), 0.0);
    }
}

void TestSortWindow::nothingClosesItWhileSorting() {
    Desk desk(Three, Moment);
    SortWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    bool visibleAfterClose = true;
    // Tries to close the window at each repaint, from inside the running sort. The result is
    // gathered with "and", so one moment of being hidden is enough to make the test fail, even if
    // the window were shown again later.
    desk.platform.OnProcessEvents([&] {
        form.reject();
        form.close();
        visibleAfterClose = visibleAfterClose && form.isVisible();
    });
    Drive(desk.platform, form, [&] { Click(form, u"DOSort"_s); });
    QVERIFY(visibleAfterClose);
    QVERIFY(form.Sorted());
    QCOMPARE(NamesIn(desk.ActiveFileBytes()), (QStringList{u"Bravo"_s, u"Charlie"_s, u"Alpha"_s}));
}

void TestSortWindow::failedSaveIsReported() {
    Desk desk(Three, Moment);
    const QByteArray before = desk.ActiveFileBytes();
    const QString path = desk.state.ActiveDataFile();
    // Makes the save fail for an ordinary user. Root may write regardless of these permissions, so
    // the expected message could stay away in a run as root.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    desk.platform.ExpectMessage(u"The sorted records could not be stored; the data file keeps its "
                                u"old order:\r\n\r\n"_s +
                                    path + u": Permission denied"_s,
                                u"Tallyport File Sort Error"_s,
                                MessageStyle::OK | MessageStyle::IconExclamation,
                                MessageAnswer::OK);
    SortWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] { Click(form, u"DOSort"_s); });
    // Write permission is given back before the checks that follow, because a failing check leaves
    // the test at once and the file would stay read-only.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    VERIFY_SCRIPT(desk);
    QVERIFY(!form.Sorted());
    // A failed save closes the window as well; what tells it from a success is that Sorted() is
    // false.
    QVERIFY(!form.isVisible());
    QCOMPARE(desk.ActiveFileBytes(), before);
    QCOMPARE(desk.state.RecordCount(), 3);
    QCOMPARE(desk.platform.SecondsWaited(), 0.0);
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

void TestSortWindow::statusPanelFillsFromTheLeft() {
    Desk desk(Three, Moment);
    SortWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    auto* panel = Find<ProgressPanel>(form, u"FileStatus"_s);
    // The caption is emptied so that no letter can cover the pixels read below.
    panel->setCaption(QString());
    panel->setPercent(150);
    QCOMPARE(panel->percent(), 100);
    panel->setPercent(-5);
    QCOMPARE(panel->percent(), 0);

    panel->setPercent(50);
    // At 50 percent the fill should end in the middle of the panel. One pixel at a quarter of the
    // width must have the fill colour and one at three quarters must not. The positions come from
    // the image's own size, so they hold whatever scale grab() uses.
    const QImage image = panel->grab().toImage();
    const int middle = image.height() / 2;
    QCOMPARE(image.pixelColor(image.width() / 4, middle), panel->fillColour());
    QVERIFY(image.pixelColor(image.width() * 3 / 4, middle) != panel->fillColour());
}

QTEST_MAIN(TestSortWindow)
#include "test_sort_window.moc"
