// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "system/instance_channel.h"

// A second start hands its message to the copy that listens on the home,
// and to no one else: the socket is this user's alone, a stale one is
// replaced, and closing removes only the socket the copy made.

namespace {

// Sends from a thread of its own, as a second start's process would, while
// the test's event loop lets the channel take the message.
bool SendWhileListening(const QString& home, const QByteArray& message) {
    std::atomic<bool> done = false;
    bool delivered = false;
    std::thread sender([&] {
        delivered = InstanceChannel::Send(home, message);
        done = true;
    });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    poll.start(5);
    loop.exec();
    sender.join();
    return delivered;
}

mode_t ModeOf(const QString& path) {
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode;
}

// A socket file as a killed copy leaves it: bound, and nobody listening.
bool LeaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

} // namespace

class InstanceChannelTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_runtime = std::make_unique<QTemporaryDir>();
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_runtime->isValid() && m_home->isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
    }

    void messageReachesTheListeningCopy() {
        InstanceChannel channel(m_home->path());
        QSignalSpy received(&channel, &InstanceChannel::received);
        QVERIFY2(channel.Listen(), qPrintable(channel.ErrorText()));
        const QString socket = InstanceChannel::SocketPath(m_home->path());
        QVERIFY(socket.startsWith(m_runtime->path() + u'/'));
        QVERIFY(S_ISSOCK(ModeOf(socket)));
        QCOMPARE(ModeOf(socket) & 0777, mode_t(0600));
        // Nothing but the socket is left in the folder.
        QCOMPARE(
            QDir(m_runtime->path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(socket).fileName()});

        QVERIFY(SendWhileListening(m_home->path(), "first"));
        QVERIFY(SendWhileListening(m_home->path(), QByteArray()));
        QCOMPARE(received.size(), 2);
        QCOMPARE(received.at(0).at(0).toByteArray(), QByteArray("first"));
        QCOMPARE(received.at(1).at(0).toByteArray(), QByteArray());

        // Another home has a channel of its own.
        QTemporaryDir other;
        QVERIFY(!InstanceChannel::Send(other.path(), "lost"));
    }

    void staleSocketIsReplacedAndOnlyTheOwnRemoved() {
        const QString socket = InstanceChannel::SocketPath(m_home->path());
        QVERIFY(LeaveStaleSocket(socket));
        QVERIFY(!InstanceChannel::Send(m_home->path(), "nobody"));
        {
            InstanceChannel channel(m_home->path());
            QVERIFY2(channel.Listen(), qPrintable(channel.ErrorText()));
            QCOMPARE(ModeOf(socket) & 0777, mode_t(0600));
            QVERIFY(SendWhileListening(m_home->path(), "taken"));
        }
        QVERIFY(!QFileInfo::exists(socket));

        // A copy that lost its socket to a newer one leaves that one alone.
        auto older = std::make_unique<InstanceChannel>(m_home->path());
        QVERIFY(older->Listen());
        {
            InstanceChannel newer(m_home->path());
            QVERIFY(newer.Listen());
            older.reset();
            QVERIFY(S_ISSOCK(ModeOf(socket)));
            QSignalSpy received(&newer, &InstanceChannel::received);
            QVERIFY(SendWhileListening(m_home->path(), "newer"));
            QCOMPARE(received.size(), 1);
        }
        QVERIFY(!QFileInfo::exists(socket));
    }

    void oversizedMessageIsDropped() {
        InstanceChannel channel(m_home->path());
        QSignalSpy received(&channel, &InstanceChannel::received);
        QVERIFY(channel.Listen());
        QVERIFY(!SendWhileListening(m_home->path(),
                                    QByteArray(InstanceChannel::MaxMessageBytes + 1, 'x')));
        QVERIFY(
            SendWhileListening(m_home->path(), QByteArray(InstanceChannel::MaxMessageBytes, 'x')));
        QCOMPARE(received.size(), 1);
    }

    // Another user's process cannot reach the socket (its mode), and is
    // not heard when it does (its peer's user). Run as root, as CI does,
    // the sender becomes that user, losing root's powers.
    void anotherUserIsNotHeard_data() {
        QTest::addColumn<bool>("socketOpenToAll");
        QTest::newRow("the socket's mode") << false;
        QTest::newRow("the peer's user") << true;
    }
    void anotherUserIsNotHeard() {
        QFETCH(bool, socketOpenToAll);
        if (::geteuid() != 0)
            QSKIP("Only root can connect as another user.");
        InstanceChannel channel(m_home->path());
        QSignalSpy received(&channel, &InstanceChannel::received);
        QVERIFY(channel.Listen());
        const QByteArray socket = QFile::encodeName(InstanceChannel::SocketPath(m_home->path()));
        // Only the socket itself keeps the other user out.
        QCOMPARE(::chmod(QFile::encodeName(m_runtime->path()).constData(), 0711), 0);
        if (socketOpenToAll)
            QCOMPARE(::chmod(socket.constData(), 0666), 0);

        // 0: refused at the door; 1: connected, and no answer came.
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(10);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, socket.constData(), static_cast<size_t>(socket.size()));
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                ::_exit(errno == EACCES ? 0 : 11);
            timeval timeout{5, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            ::send(fd, "intruder", 8, MSG_NOSIGNAL);
            ::shutdown(fd, SHUT_WR);
            char answer = 0;
            // Closed unread, the connection may end in a reset.
            ::_exit(::recv(fd, &answer, 1, 0) == 1 ? 12 : 1);
        }
        QVERIFY(child > 0);
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), socketOpenToAll ? 1 : 0);
        QCoreApplication::processEvents();
        QCOMPARE(received.size(), 0);
    }

private:
    std::unique_ptr<QTemporaryDir> m_runtime;
    std::unique_ptr<QTemporaryDir> m_home;
};

QTEST_GUILESS_MAIN(InstanceChannelTest)
#include "test_instance_channel.moc"
