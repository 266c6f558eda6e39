// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/instance_channel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "system/data_file_lock.h"

namespace {

// A second start waits this long for the running copy to take its message:
// that copy reads it between two events, which a long print may delay.
constexpr int AnswerSeconds = 5;
// The running copy gives a connection this long to deliver its few bytes.
constexpr int MessageSeconds = 1;
// The answer byte Accept writes once it holds a whole message; Send reports delivery only on
// reading exactly this value.
constexpr char Received = '1';

QString SystemError(const QString& what, int error) {
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

// The address is zeroed first and a path that would fill sun_path is refused, so a zero byte
// always follows the copied path. With the 108 bytes Linux gives sun_path, a path of 107 bytes
// fits and one of 108 does not.
bool FillAddress(sockaddr_un& address, const QByteArray& path) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

// Once the time is up, a blocked recv or send fails with EAGAIN, which ReadMessage and WriteAll
// treat like other errors and give up on.
void SetTimeout(int fd, int option, int seconds) {
    timeval timeout{};
    timeout.tv_sec = seconds;
    ::setsockopt(fd, SOL_SOCKET, option, &timeout, sizeof timeout);
}

// Whether the process at the other end of fd runs as this user.
bool PeerIsThisUser(int fd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // The kernel supplies these credentials, not the peer's own message. A failed lookup counts as
    // another user.
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           size == sizeof credentials && credentials.uid == ::geteuid();
}

// send may take only part of the bytes, so written moves the start along: if 1000 of 3000 are
// taken, the next call offers 2000 from offset 1000. MSG_NOSIGNAL turns a vanished peer into an
// EPIPE error; without it SIGPIPE could end the process.
bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + written,
                                 static_cast<size_t>(bytes.size() - written), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// Up to the peer's end of its message; nothing when it sends more than a
// message may hold, or stops sending without closing its side.
std::optional<QByteArray> ReadMessage(int fd) {
    QByteArray message;
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        // recv returns 0 when the peer has shut down its sending side, as Send does after its last
        // byte. A peer that sends nothing and closes therefore yields an empty message, which is
        // not the same as no message.
        if (n == 0)
            return message;
        message.append(buffer, n);
        // Checked after each chunk, so 8192 bytes pass and 8193 do not, and message never holds
        // more than 8192 + 1024 bytes.
        if (message.size() > InstanceChannel::MaxMessageBytes)
            return std::nullopt;
    }
}

} // namespace

InstanceChannel::InstanceChannel(const QString& homeDirectory, QObject* parent)
    : QObject(parent), m_path(SocketPath(homeDirectory)) {}

InstanceChannel::~InstanceChannel() {
    Close();
}

QString InstanceChannel::SocketPath(const QString& homeDirectory) {
    const QFileInfo home(homeDirectory);
    // Resolving symbolic links makes different spellings of one home lead to the same socket. The
    // result is empty when the folder does not exist, and the cleaned absolute path stands in.
    QString canonical = home.canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(home.absoluteFilePath());
    // The first 32 of the digest's 64 hex digits give a name of fixed length, so a deeply nested
    // home does not push the path past what sun_path holds.
    const QByteArray key =
        QCryptographicHash::hash(QFile::encodeName(canonical), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    return QDir(RuntimeFolder())
        .filePath(QStringLiteral("tallyport-home-%1.socket").arg(QString::fromLatin1(key)));
}

bool InstanceChannel::Listen() {
    if (IsListening())
        return true;
    m_error.clear();
    const QByteArray path = QFile::encodeName(m_path);
    sockaddr_un address;
    if (!FillAddress(address, path)) {
        m_error = QStringLiteral("The socket's path is too long: %1").arg(m_path);
        return false;
    }
    // Bound in a folder only this user may enter, the socket gets its mode
    // before anyone can reach it; the rename then gives it its name, in
    // place of one a killed copy left.
    QByteArray folder = QFile::encodeName(QFileInfo(m_path).absolutePath()) +
                        QByteArrayLiteral("/.tallyport-channel-XXXXXX");
    // mkdtemp writes the chosen name over the X's in folder itself, so the paths built from folder
    // below must come after it. It makes the folder with mode 0700.
    if (::mkdtemp(folder.data()) == nullptr) {
        m_error = SystemError(QStringLiteral("The socket's folder can not be made"), errno);
        return false;
    }
    // The private folder lies beside the final path, which keeps the later rename within one
    // folder tree instead of crossing from a separate temporary location.
    const QByteArray bound = folder + QByteArrayLiteral("/socket");
    sockaddr_un boundAddress;
    // Undoes whatever was made so far. The error comes in as a value because close, unlink and
    // rmdir may change errno; the unlink simply finds nothing when bind has not run.
    const auto fail = [&](const QString& what, int error, int fd) {
        m_error = SystemError(what, error);
        if (fd >= 0)
            ::close(fd);
        ::unlink(bound.constData());
        ::rmdir(folder.constData());
        return false;
    };
    if (!FillAddress(boundAddress, bound))
        return fail(QStringLiteral("The socket's path is too long"), ENAMETOOLONG, -1);
    // Non-blocking, because Accept loops until accept4 finds no one waiting; a blocking socket
    // would stall the event loop there.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return fail(QStringLiteral("No socket can be made"), errno, -1);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&boundAddress), sizeof boundAddress) != 0)
        return fail(QStringLiteral("The socket can not be bound"), errno, fd);
    // Listening starts before the rename, so a second start that finds the socket under its final
    // name can already connect.
    if (::chmod(bound.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0 ||
        ::rename(bound.constData(), path.constData()) != 0)
        return fail(QStringLiteral("The socket can not be opened"), errno, fd);
    ::rmdir(folder.constData());

    struct stat info;
    if (::lstat(path.constData(), &info) == 0) {
        m_device = info.st_dev;
        m_inode = info.st_ino;
    }
    // Set only after each step has succeeded, so IsListening stays false and Close does nothing
    // after a failed attempt.
    m_fd = fd;
    m_notifier = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InstanceChannel::Accept);
    return true;
}

void InstanceChannel::Accept() {
    for (;;) {
        // On Linux the accepted socket does not inherit the listener's non-blocking mode, so reads
        // wait for the peer, up to the timeouts set below.
        const int connection = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (!PeerIsThisUser(connection)) {
            ::close(connection);
            continue;
        }
        SetTimeout(connection, SO_RCVTIMEO, MessageSeconds);
        SetTimeout(connection, SO_SNDTIMEO, MessageSeconds);
        const std::optional<QByteArray> message = ReadMessage(connection);
        if (message)
            WriteAll(connection, QByteArray(1, Received));
        ::close(connection);
        // The second start has its answer before anything is shown: a
        // question asked now runs an event loop of its own.
        if (message)
            emit received(*message);
        // A receiver may have run code that closed the channel, which leaves m_fd at -1 with
        // nothing more to accept on.
        if (m_fd < 0)
            return;
    }
}

void InstanceChannel::Close() {
    if (m_fd < 0)
        return;
    // The notifier goes first, while the descriptor it watches is still open.
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_fd);
    m_fd = -1;
    const QByteArray path = QFile::encodeName(m_path);
    struct stat info;
    // Another copy may have renamed its own socket over this path since; a different inode then
    // leaves that file in place.
    if (::lstat(path.constData(), &info) == 0 && info.st_dev == m_device && info.st_ino == m_inode)
        ::unlink(path.constData());
}

bool InstanceChannel::Send(const QString& homeDirectory, const QByteArray& message) {
    sockaddr_un address;
    if (!FillAddress(address, QFile::encodeName(SocketPath(homeDirectory))))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    SetTimeout(fd, SO_RCVTIMEO, AnswerSeconds);
    // Set before connect, because on Linux the send timeout also limits a connect that waits for
    // room in the listener's queue.
    SetTimeout(fd, SO_SNDTIMEO, AnswerSeconds);
    bool delivered = false;
    // The order matters: the peer's user is checked before a byte is written, and the shutdown
    // marks the message's end for ReadMessage while leaving this side able to receive the answer.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        PeerIsThisUser(fd) && WriteAll(fd, message) && ::shutdown(fd, SHUT_WR) == 0) {
        char answer = 0;
        ssize_t n;
        do
            n = ::recv(fd, &answer, 1, 0);
        while (n < 0 && errno == EINTR);
        // A connection closed without an answer gives n == 0 and a timeout gives -1; both count as
        // not delivered.
        delivered = n == 1 && answer == Received;
    }
    ::close(fd);
    return delivered;
}
