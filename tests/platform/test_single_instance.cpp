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
    void homeThatCannotTakeTheLockIsNotAnotherCopy_data();
    void homeThatCannotTakeTheLockIsNotAnotherCopy();
};

void TestSingleInstance::secondCopyIsRefusedWhileTheFirstRuns() {
    QTemporaryDir home;
    auto first = std::make_unique<SingleInstance>(home.path());
    QCOMPARE(first->TryAcquire(), InstanceLock::Held);
    QVERIFY(QFile::exists(home.filePath(QStringLiteral(".tallyport.lock"))));

    SingleInstance second(home.path());
    QCOMPARE(second.TryAcquire(), InstanceLock::HeldByOtherCopy);
    QVERIFY(second.ErrorText().isEmpty());
    QVERIFY(!second.IsHeld());

    first.reset(); // the first copy ends
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral(".tallyport.lock"))));
    QCOMPARE(second.TryAcquire(), InstanceLock::Held);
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
    QCOMPARE(instance.TryAcquire(), InstanceLock::Held);
    QVERIFY(instance.IsHeld());
}

void TestSingleInstance::homeThatCannotTakeTheLockIsNotAnotherCopy_data() {
    QTest::addColumn<QString>("home"); // inside a temporary folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "gone"
                                    << "The folder <tmp>/gone does not exist.";
    QTest::newRow("a file in the folder's place") << "Stocks.wat"
                                                  << "<tmp>/Stocks.wat is not a folder.";
}

void TestSingleInstance::homeThatCannotTakeTheLockIsNotAnotherCopy() {
    QFETCH(QString, home);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Stocks.wat")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    SingleInstance instance(folder.filePath(home));
    QCOMPARE(instance.TryAcquire(), InstanceLock::NotWritable);
    QVERIFY(!instance.IsHeld());
    QCOMPARE(instance.ErrorText(), reason.replace(QStringLiteral("<tmp>"), folder.path()));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
