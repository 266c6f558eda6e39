// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "core/long_task.h"

using namespace Qt::StringLiterals;

// Checks the life of a long task: it runs its work once, keeps the result, passes progress to its
// callbacks and lets the work stop when a cancel is asked for. The work is a function that
// receives the task itself, so it can report steps and look for a cancel while running. The last
// test covers the file results such work returns, whose flags must agree with their code.
class TestLongTask : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAndKeepsItsResult() {
        LongTask task;
        QVERIFY(!task.Running());
        QVERIFY(!task.Finished());
        // Before any run the stored result counts as a success, so Finished is what tells a task
        // that has not run from one that went well.
        QVERIFY(task.Result());
        int runs = 0;
        bool runningMeanwhile = false;
        const auto fail = [&](LongTask& running) {
            ++runs;
            runningMeanwhile = running.Running();
            return FileResult::failure(u"disk full"_s);
        };
        QCOMPARE(task.Run(fail).error, u"disk full"_s);
        QVERIFY(runningMeanwhile);
        QVERIFY(!task.Running());
        QVERIFY(task.Finished());
        // A second start (a double click, say) runs nothing.
        QCOMPARE(task.Run(fail).error, u"disk full"_s);
        // The second Run handed back the stored failure without calling the function again.
        QCOMPARE(runs, 1);
        QCOMPARE(task.Result().code, FileCode::Failed);
    }

    void stepsReachTheWatcherWithinTheirRange_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("advance");
        QTest::addColumn<int>("done");
        QTest::newRow("within") << 10 << 4 << 4;
        // A count past the total is held at the total: 12 of 10 is reported as 10.
        QTest::newRow("past the end") << 10 << 12 << 10;
        QTest::newRow("below 0") << 10 << -1 << 0;
        // With a total of 0 there is no upper limit, so 7 passes unchanged.
        QTest::newRow("steps not known") << 0 << 7 << 7;
    }
    void stepsReachTheWatcherWithinTheirRange() {
        QFETCH(int, steps);
        QFETCH(int, advance);
        QFETCH(int, done);
        QList<std::pair<int, QString>> seen;
        int rounds = 0;
        // The callbacks write to seen and rounds by reference, so both are declared before the
        // task and outlive it.
        LongTask task({.stepDone =
                           [&](const LongTask& t) {
                               seen.append({t.Done(), t.About()});
                           },
                       .roundEnded = [&](const LongTask&) { ++rounds; }});
        task.SetSteps(steps);
        task.Advance(advance, u"Acme"_s);
        task.EndRound();
        QCOMPARE(seen, (QList<std::pair<int, QString>>{{done, u"Acme"_s}}));
        QCOMPARE(task.Done(), done);
        QCOMPARE(rounds, 1);
    }

    void cancelIsAskedForAndReportedByItsCode() {
        LongTask task;
        const FileResult& result = task.Run([](LongTask& running) {
            for (int step = 1; step <= 5; ++step) {
                // A cancel is only a request; the work stops where it looks for one. Asked for
                // during step 2, it is seen at the start of step 3, before that step's Advance,
                // hence the text "stopped at 3" and a Done of 2.
                if (running.CancelRequested())
                    return LongTask::Cancelled(u"stopped at %1"_s.arg(step));
                running.Advance(step);
                if (step == 2)
                    running.RequestCancel();
            }
            return FileResult::success();
        });
        QVERIFY(!result);
        QCOMPARE(result.code, FileCode::Cancelled);
        QCOMPARE(result.error, u"stopped at 3"_s);
        QVERIFY(!result.newContentInPlace);
        QVERIFY(!result.changedOutside);
        QCOMPARE(task.Done(), 2);
    }

    // The flags older callers read agree with the code.
    void failureFlagsFollowTheCode_data() {
        QTest::addColumn<FileCode>("code");
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<bool>("outside");
        QTest::newRow("failed") << FileCode::Failed << false << false;
        // The one failure here that leaves the new content in place.
        QTest::newRow("not durable") << FileCode::NotDurable << true << false;
        QTest::newRow("changed outside") << FileCode::ChangedOutside << false << true;
        QTest::newRow("cancelled") << FileCode::Cancelled << false << false;
    }
    void failureFlagsFollowTheCode() {
        QFETCH(FileCode, code);
        QFETCH(bool, inPlace);
        QFETCH(bool, outside);
        const FileResult result = FileResult::failure(u"why"_s, code);
        QVERIFY(!result.ok);
        QCOMPARE(result.code, code);
        QCOMPARE(result.newContentInPlace, inPlace);
        QCOMPARE(result.changedOutside, outside);
        QCOMPARE(FileResult::success().code, FileCode::Ok);
    }
};

QTEST_GUILESS_MAIN(TestLongTask)
#include "test_long_task.moc"
