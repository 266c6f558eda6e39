// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "system/single_instance.h"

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

QByteArray ReadNote(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The tests run with the fault shim preloaded (tests/support/fault_shim.cpp):
// while one lives, this process and the copies it forks have no kernel locks,
// as on a network file system without its lock service.
class WithoutKernelLocks {
public:
    explicit WithoutKernelLocks(bool on) : m_on(on) {
        if (m_on)
            qputenv("TALLYPORT_SHIM_LOCKS", "ENOLCK");
    }
    ~WithoutKernelLocks() {
        if (m_on)
            qunsetenv("TALLYPORT_SHIM_LOCKS");
    }
    // Whether flock fails as it should now.
    static bool Working(const QString& folder) {
        const QByteArray path = QFile::encodeName(folder + QStringLiteral("/probe"));
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        const bool failed = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == ENOLCK;
        ::close(fd);
        ::unlink(path.constData());
        return failed;
    }

private:
    bool m_on;
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondCopyIsRefusedWhileTheFirstRuns();
    void lockFileLeftBehindDoesNotBlock_data();
    void lockFileLeftBehindDoesNotBlock();
    void killedCopyLeavesNoLock_data();
    void killedCopyLeavesNoLock();
    void ofManySimultaneousStartsOneRuns_data();
    void ofManySimultaneousStartsOneRuns();
    void withoutKernelLocksTheHolderNoteDecides();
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
    QTest::newRow("a note longer than this copy's")
        << QByteArray::number(gone.processId()) + ' ' + QByteArray(200, 'h') + '\n';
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
    // Whatever was left, the file then names this copy and nothing else.
    char host[256] = {};
    QCOMPARE(::gethostname(host, sizeof host - 1), 0);
    QCOMPARE(ReadNote(left.fileName()),
             QByteArray::number(::getpid()) + ' ' + QByteArray(host) + '\n');
}

void TestSingleInstance::killedCopyLeavesNoLock_data() {
    QTest::addColumn<bool>("kernelLocks");
    QTest::newRow("flock") << true;
    // The killed copy's note names a process that has gone.
    QTest::newRow("no kernel locks (ENOLCK)") << false;
}

void TestSingleInstance::killedCopyLeavesNoLock() {
    QFETCH(bool, kernelLocks);
    QTemporaryDir home;
    const WithoutKernelLocks noLocks(!kernelLocks);
    QCOMPARE(WithoutKernelLocks::Working(home.path()), !kernelLocks);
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

void TestSingleInstance::ofManySimultaneousStartsOneRuns_data() {
    QTest::addColumn<bool>("kernelLocks");
    QTest::newRow("flock") << true;
    QTest::newRow("no kernel locks (ENOLCK)") << false;
}

void TestSingleInstance::ofManySimultaneousStartsOneRuns() {
    QFETCH(bool, kernelLocks);
    QTemporaryDir home;
    const WithoutKernelLocks noLocks(!kernelLocks);
    QCOMPARE(WithoutKernelLocks::Working(home.path()), !kernelLocks);
    ChildCopies copies(home.path(), 20);
    QCOMPARE(copies.Count(), 20);
    QByteArray found = copies.Start();
    std::sort(found.begin(), found.end());
    QCOMPARE(found, QByteArray("H") + QByteArray(19, 'O'));
}

// Without kernel locks a note of a live process on this machine, or of a
// process on another machine, holds the lock; one of a process that has gone,
// or a note that names none, is taken over. A lock is let go as it is with
// flock, and every copy keeps to the one lock file.
void TestSingleInstance::withoutKernelLocksTheHolderNoteDecides() {
    QTemporaryDir home;
    const WithoutKernelLocks noLocks(true);
    QVERIFY(WithoutKernelLocks::Working(home.path()));
    const QString lockPath = home.filePath(QStringLiteral(".tallyport.lock"));
    // A child that has ended and been waited for: its number names no process.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    QVERIFY(gone > 0);
    QCOMPARE(::waitpid(gone, nullptr, 0), gone);
    char host[256] = {};
    QCOMPARE(::gethostname(host, sizeof host - 1), 0);
    const QByteArray thisHost(host);
    const QByteArray live = QByteArray::number(::getppid());
    const QByteArray dead = QByteArray::number(gone);

    struct Case {
        QByteArray note;
        InstanceLock found;
    };
    const QList<Case> cases = {
        {live + ' ' + thisHost + '\n', InstanceLock::HeldByOtherCopy},
        {live + '\n', InstanceLock::HeldByOtherCopy}, // as a copy with flock wrote it
        {dead + ' ' + thisHost + '\n', InstanceLock::Held},
        {dead + " elsewhere.example\n", InstanceLock::HeldByOtherCopy},
        {QByteArray(), InstanceLock::Held},
        {QByteArray("\0\xff garbage", 10), InstanceLock::Held},
    };
    for (const Case& c : cases) {
        QFile left(lockPath);
        QVERIFY(left.open(QIODevice::WriteOnly | QIODevice::Truncate));
        left.write(c.note);
        left.close();
        SingleInstance instance(home.path());
        QVERIFY2(instance.TryAcquire() == c.found, c.note.toPercentEncoding().constData());
        if (c.found == InstanceLock::Held) {
            QCOMPARE(ReadNote(lockPath), QByteArray::number(::getpid()) + ' ' + thisHost + '\n');
            SingleInstance second(home.path());
            QCOMPARE(second.TryAcquire(), InstanceLock::HeldByOtherCopy);
            instance.Release();
            QVERIFY(!QFile::exists(lockPath));
        } else {
            QCOMPARE(ReadNote(lockPath), c.note);
        }
        // Nothing but the lock file is ever left in the folder.
        QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden),
                 c.found == InstanceLock::Held ? QStringList()
                                               : QStringList{QStringLiteral(".tallyport.lock")});
    }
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
