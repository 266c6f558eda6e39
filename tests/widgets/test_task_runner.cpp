// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDialog>
#include <QTest>

#include "widgets/gauge.h"
#include "widgets/task_runner.h"

using namespace Qt::StringLiterals;

namespace {

// A window of a long operation as the program builds them: its reject()
// asks the runner first.
class TaskWindow : public QDialog {
public:
    TaskWindow() : runner(new TaskRunner(*this)), gauge(new Gauge(this)) {}
    void reject() override {
        ++rejects;
        if (!runner->RefusesClose())
            QDialog::reject();
    }

    TaskRunner* runner;
    Gauge* gauge;
    int rejects = 0;
};

} // namespace

class TestTaskRunner : public QObject {
    Q_OBJECT

private slots:
    void startsOnceTheWindowIsShown() {
        TaskWindow window;
        int starts = 0;
        bool visibleAtStart = false;
        bool refusedMeanwhile = false;
        window.runner->StartOnceShown([&] {
            ++starts;
            visibleAtStart = window.isVisible();
            window.reject();
            refusedMeanwhile = window.isVisible();
        });
        // Before the window is shown nothing starts, and nothing closes it.
        QCoreApplication::processEvents();
        QCOMPARE(starts, 0);
        QVERIFY(window.runner->RefusesClose());

        window.show();
        // Queued behind the show: not from within it.
        QCOMPARE(starts, 0);
        QCoreApplication::processEvents();
        QCOMPARE(starts, 1);
        QVERIFY(visibleAtStart);
        QVERIFY(refusedMeanwhile);
        QVERIFY(!window.runner->RefusesClose());

        // Shown again, it does not start again.
        window.hide();
        window.show();
        QCoreApplication::processEvents();
        QCOMPARE(starts, 1);
        window.reject();
        QVERIFY(!window.isVisible());
    }

    void runRefusesCloseAndDrivesTheGauge() {
        TaskWindow window;
        window.runner->DriveGauge(window.gauge);
        window.show();
        QList<int> gaugeSeen; // by the window's own watcher
        LongTask task(
            {.stepDone = [&](const LongTask&) { gaugeSeen.append(window.gauge->value()); }});
        const FileResult& result = window.runner->Run(task, [&](LongTask& running) {
            running.SetSteps(4);
            for (int step = 1; step <= 4; ++step) {
                running.Advance(step);
                window.reject();
            }
            return FileResult::success();
        });
        QVERIFY(result);
        QCOMPARE(gaugeSeen, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(window.gauge->maximum(), 4);
        QCOMPARE(window.rejects, 4);
        QVERIFY(window.isVisible());
        QVERIFY(!window.runner->Running());

        // The task keeps its own watcher, and the runner lets the window go.
        task.Advance(2);
        QCOMPARE(gaugeSeen.last(), 4);
        window.reject();
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestTaskRunner)
#include "test_task_runner.moc"
