#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "platform/single_instance.h"

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondCopyIsRefusedWhileTheFirstRuns();
    void lockOfACrashedCopyIsTakenOver();
};

void TestSingleInstance::secondCopyIsRefusedWhileTheFirstRuns() {
    QTemporaryDir home;
    auto first = std::make_unique<SingleInstance>(home.path());
    QVERIFY(first->TryAcquire());
    QVERIFY(QFile::exists(home.filePath(QStringLiteral(".tallyport.lock"))));

    SingleInstance second(home.path());
    QVERIFY(!second.TryAcquire());
    QVERIFY(!second.IsHeld());

    first.reset(); // the first copy ends
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral(".tallyport.lock"))));
    QVERIFY(second.TryAcquire());
}

void TestSingleInstance::lockOfACrashedCopyIsTakenOver() {
    // A lock file written by a process that no longer runs, on this machine.
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    QVERIFY(gone.waitForStarted());
    const qint64 pid = gone.processId();
    QVERIFY(gone.waitForFinished());

    QTemporaryDir home;
    QFile stale(home.filePath(QStringLiteral(".tallyport.lock")));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() +
                '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
    stale.close();

    SingleInstance instance(home.path());
    QVERIFY(instance.TryAcquire());
    QVERIFY(instance.IsHeld());
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
