#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/single_instance.h"

namespace {

// Copies of the program in child processes: each waits until it is told to
// go, takes the lock, reports what it found ('H' held, 'O' another copy,
// 'N' not writable) and keeps running until it is told to end or is killed.
class ChildCopies {
public:
    ChildCopies(const QString& home, int count) {
        if (::pipe(m_go) != 0 || ::pipe(m_report) != 0 || ::pipe(m_hold) != 0)
            return;
        for (int i = 0; i < count; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0)
                RunChild(home);
            if (pid > 0)
                m_children.append(pid);
        }
        ::close(m_report[1]);
        m_report[1] = -1;
    }
    ~ChildCopies() {
        End();
        for (int fd : {m_go[0], m_go[1], m_report[0], m_report[1], m_hold[0], m_hold[1]})
            if (fd >= 0)
                ::close(fd);
    }

    int Count() const { return static_cast<int>(m_children.size()); }

    // Lets every copy start at once and collects what each found.
    QByteArray Start() {
        CloseEnd(m_go[1]);
        QByteArray found;
        char c = 0;
        while (found.size() < Count() && ::read(m_report[0], &c, 1) == 1)
            found.append(c);
        return found;
    }

    // The first copy dies at once, as after a crash or a kill -9.
    void KillFirst() {
        ::kill(m_children.first(), SIGKILL);
        ::waitpid(m_children.takeFirst(), nullptr, 0);
    }

    void End() {
        CloseEnd(m_hold[1]);
        for (pid_t pid : std::as_const(m_children))
            ::waitpid(pid, nullptr, 0);
        m_children.clear();
    }

private:
    [[noreturn]] void RunChild(const QString& home) {
        ::close(m_go[1]);
        ::close(m_hold[1]);
        ::close(m_report[0]);
        char c = 0;
        [[maybe_unused]] ssize_t got = ::read(m_go[0], &c, 1);
        SingleInstance instance(home);
        const InstanceLock lock = instance.TryAcquire();
        c = lock == InstanceLock::Held ? 'H' : lock == InstanceLock::HeldByOtherCopy ? 'O' : 'N';
        [[maybe_unused]] ssize_t put = ::write(m_report[1], &c, 1);
        got = ::read(m_hold[0], &c, 1);
        ::_exit(0);
    }

    static void CloseEnd(int& fd) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    int m_go[2] = {-1, -1};
    int m_report[2] = {-1, -1};
    int m_hold[2] = {-1, -1};
    QList<pid_t> m_children;
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondCopyIsRefusedWhileTheFirstRuns();
    void lockFileLeftBehindDoesNotBlock_data();
    void lockFileLeftBehindDoesNotBlock();
    void killedCopyLeavesNoLock();
    void ofManySimultaneousStartsOneRuns();
    void homeThatCannotTakeTheLockIsNotAnotherCopy_data();
    void homeThatCannotTakeTheLockIsNotAnotherCopy();
};

void TestSingleInstance::secondCopyIsRefusedWhileTheFirstRuns() {
    QTemporaryDir home;
    auto first = std::make_unique<SingleInstance>(home.path());
    QCOMPARE(first->TryAcquire(), InstanceLock::Held);
    QVERIFY(QFile::exists(home.filePath(QStringLiteral(".tallyport.lock"))));

    // A second open of the file, as a second copy makes it, finds it held.
    SingleInstance second(home.path());
    QCOMPARE(second.TryAcquire(), InstanceLock::HeldByOtherCopy);
    QVERIFY(second.ErrorText().isEmpty());
    QVERIFY(!second.IsHeld());

    first.reset(); // the first copy ends
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral(".tallyport.lock"))));
    QCOMPARE(second.TryAcquire(), InstanceLock::Held);
}

void TestSingleInstance::lockFileLeftBehindDoesNotBlock_data() {
    QTest::addColumn<QByteArray>("content");
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    gone.waitForFinished();
    // A kill between creating and writing the file, or a power cut soon
    // after a start, leaves an empty or half-written file.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\0\xff\x13 not a number\n", 17);
    QTest::newRow("a process that has ended") << QByteArray::number(gone.processId()) + '\n';
    // A running process whose number happens to be in the file holds no lock.
    QTest::newRow("a running process") << QByteArray::number(QCoreApplication::applicationPid());
}

void TestSingleInstance::lockFileLeftBehindDoesNotBlock() {
    QFETCH(QByteArray, content);
    QTemporaryDir home;
    QFile left(home.filePath(QStringLiteral(".tallyport.lock")));
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.write(content);
    left.close();

    SingleInstance instance(home.path());
    QCOMPARE(instance.TryAcquire(), InstanceLock::Held);
    QVERIFY(instance.IsHeld());
    QCOMPARE(instance.ErrorText(), QString());
}

void TestSingleInstance::killedCopyLeavesNoLock() {
    QTemporaryDir home;
    ChildCopies running(home.path(), 1);
    QCOMPARE(running.Count(), 1);
    QCOMPARE(running.Start(), QByteArray("H"));

    SingleInstance instance(home.path());
    QCOMPARE(instance.TryAcquire(), InstanceLock::HeldByOtherCopy);

    running.KillFirst();
    // The killed copy's file is still there, but nothing holds it.
    QVERIFY(QFile::exists(home.filePath(QStringLiteral(".tallyport.lock"))));
    QCOMPARE(instance.TryAcquire(), InstanceLock::Held);
}

void TestSingleInstance::ofManySimultaneousStartsOneRuns() {
    QTemporaryDir home;
    ChildCopies copies(home.path(), 20);
    QCOMPARE(copies.Count(), 20);
    QByteArray found = copies.Start();
    std::sort(found.begin(), found.end());
    QCOMPARE(found, QByteArray("H") + QByteArray(19, 'O'));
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
