// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "core/file_result.h"
#include "core/message.h"
#include "records/record_delete_figures.h"

using namespace Qt::StringLiterals;

// The "views" column of viewsOfADelete holds lists of DeleteView, and QtTest keeps column values
// as meta types, so the type has to be declared before the table uses it.
Q_DECLARE_METATYPE(DeleteView)

namespace {

using enum DeleteStage;

// Everything the window shows from the start of the delete to its end.
QList<DeleteView> WholeDelete(int n, int k) {
    const DeleteProgress progress(n, k);
    QList<DeleteView> views = progress.Starting();
    // One record of the n is not copied, so copies are counted from 1 to n - 1. With n = 1 the
    // loop does not run, and the views come from Starting and Completed alone.
    for (int done = 1; done <= n - 1; ++done)
        views += progress.Copied(done);
    views.append(progress.Completed());
    return views;
}

} // namespace

// Checks the texts, gauge values and messages of a delete without opening a window or touching a
// file. WholeDelete plays a delete through DeleteProgress, once for the exact tables and again for
// the sweep over small files.
class TestRecordDeleteFigures : public QObject {
    Q_OBJECT

private slots:
    void stageTexts();
    void gaugeRange();
    void viewsOfADelete_data();
    void viewsOfADelete();
    void everyDeleteShowsTheStagesInOrder();
    void failureMessages();
};

void TestRecordDeleteFigures::stageTexts() {
    // The Confirm and Copying texts carry no number, although the record number is passed for them
    // too.
    QCOMPARE(DeleteStageText(Confirm, 5), u"Click Below To Confirm Record Deletion"_s);
    QCOMPARE(DeleteStageText(Started, 5), u"Deleting Investment Record:  5"_s);
    QCOMPARE(DeleteStageText(Copying, 5), u"Please Wait Record Delete In process ..."_s);
    QCOMPARE(DeleteStageText(Rebuilding, 5), u"Creating Original File Without Rec #  5"_s);
    QCOMPARE(DeleteStageText(Complete, 5), u"Deletion of Record #  5 Now Complete"_s);
    // The same two blanks stand before 5 and before 250, so the number is not padded to a fixed
    // width.
    QCOMPARE(DeleteStageText(Complete, 250), u"Deletion of Record #  250 Now Complete"_s);
}

void TestRecordDeleteFigures::gaugeRange() {
    // A one-record file runs the gauge from 0, so it moves at all.
    QCOMPARE(DeleteProgress(1, 1).GaugeMinimum(), 0);
    QCOMPARE(DeleteProgress(1, 1).GaugeMaximum(), 1);
    QCOMPARE(DeleteProgress(500, 250).GaugeMinimum(), 1);
    QCOMPARE(DeleteProgress(500, 250).GaugeMaximum(), 500);
}

void TestRecordDeleteFigures::viewsOfADelete_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<QList<DeleteView>>("views");

    // The Copying view comes even though there is nothing to copy. The gauge waits at 0 through
    // three views, and Complete alone moves it to 1.
    QTest::newRow("the only record: nothing to copy")
        << 1 << 1 << QList<DeleteView>{{Started, 0}, {Copying, 0}, {Rebuilding, 0}, {Complete, 1}};
    QTest::newRow("first of 3: no records before it")
        << 3 << 1 << QList<DeleteView>{{Started, 1}, {Copying, 1},    {Copying, 2},
                                       {Copying, 3}, {Rebuilding, 3}, {Complete, 3}};
    // The gauge follows old record numbers, not the count of copies. Record 1 is copied under
    // Started and gives 1; the second copy is old record 3, so the gauge goes from 1 to 3 and 2
    // never shows.
    QTest::newRow("middle of 3: old record 3 is the second copied")
        << 3 << 2 << QList<DeleteView>{{Started, 1}, {Started, 1},    {Copying, 1},
                                       {Copying, 3}, {Rebuilding, 3}, {Complete, 3}};
    // Records 1 and 2 are both copied under Started. The Copying text then comes with the gauge
    // still at 2, and only Complete takes it to 3.
    QTest::newRow("last of 3: no records after it")
        << 3 << 3 << QList<DeleteView>{{Started, 1}, {Started, 1},    {Started, 2},
                                       {Copying, 2}, {Rebuilding, 2}, {Complete, 3}};
}

void TestRecordDeleteFigures::viewsOfADelete() {
    QFETCH(int, n);
    QFETCH(int, k);
    QFETCH(QList<DeleteView>, views);
    QCOMPARE(WholeDelete(n, k), views);
}

// Whatever record goes, the user sees the four texts in order, each one, and
// a gauge that never goes back and ends full.
void TestRecordDeleteFigures::everyDeleteShowsTheStagesInOrder() {
    for (int n = 1; n <= 7; ++n) {
        for (int k = 1; k <= n; ++k) {
            const QString where = u"delete %1 of %2"_s.arg(k).arg(n);
            const DeleteProgress progress(n, k);
            // Takes a stage only when it differs from the one before, so Started, Started,
            // Copying, Copying shrinks to two entries. A stage that came back later would be added
            // again and fail the comparison below.
            QList<DeleteStage> stages;
            int gauge = progress.GaugeMinimum();
            for (const DeleteView& view : WholeDelete(n, k)) {
                if (stages.isEmpty() || stages.last() != view.stage)
                    stages.append(view.stage);
                QVERIFY2(view.gauge >= gauge, qPrintable(where));
                QVERIFY2(view.gauge <= progress.GaugeMaximum(), qPrintable(where));
                gauge = view.gauge;
            }
            // The extra parentheses keep the commas of the braced list from being read as separate
            // macro arguments.
            QVERIFY2((stages == QList<DeleteStage>{Started, Copying, Rebuilding, Complete}),
                     qPrintable(where));
            // After the loop gauge holds the value of the last view, which must be n even though
            // only n - 1 records were copied.
            QCOMPARE(gauge, n);
        }
    }
}

void TestRecordDeleteFigures::failureMessages() {
    const FileResult refused = FileResult::failure(u"/data/Test.Wat: Permission denied"_s);
    QCOMPARE(DeleteFailedMessage(4, refused),
             (Message{u"Record # 4 has not been deleted, since the data file could not be rebuilt "
                      u"without it:\r\n\r\n/data/Test.Wat: Permission denied\r\n\r\n"
                      u"The data file is unchanged."_s,
                      u"Tallyport Record Delete Status"_s,
                      MessageStyle::OK | MessageStyle::IconExclamation}));

    FileResult inPlace = FileResult::failure(u"The data file was changed, but it could not be "
                                             u"opened again. /data/Test.Wat: No such file"_s);
    // Both results are failures; this flag decides the message. Without it the record counts as
    // not deleted and the file as unchanged, with it the record counts as deleted and the user is
    // asked to check the file.
    inPlace.newContentInPlace = true;
    QCOMPARE(DeleteFailedMessage(4, inPlace),
             (Message{u"Record # 4 has been deleted, but the data file reported a problem "
                      u"afterwards:\r\n\r\nThe data file was changed, but it could not be opened "
                      u"again. /data/Test.Wat: No such file\r\n\r\n"
                      u"Please check the data file before you go on."_s,
                      u"Tallyport Record Delete Status"_s,
                      MessageStyle::OK | MessageStyle::IconExclamation}));

    QCOMPARE(NoRecordToDeleteMessage(0, 3),
             (Message{u"There is no record # 0 to delete: the data file holds 3 records."_s,
                      u"Tallyport Record Delete Status"_s,
                      MessageStyle::OK | MessageStyle::IconExclamation}));
}

// Nothing here needs widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestRecordDeleteFigures)
#include "test_record_delete_figures.moc"
