// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// The running copy's door for a second start on the same home: a local
// (AF_UNIX) socket in the user's runtime folder (RuntimeFolder of
// system/data_file_lock.h), named after the home's canonical path. Only the
// copy that holds the home's SingleInstance lock opens it, so the lock stays
// what decides which copy runs; a socket left by a copy that was killed is
// replaced then. The socket file has mode 0600 from the moment it has its
// name (it is bound in a private folder and renamed into place), and a
// connection whose peer is another user (SO_PEERCRED) is closed unread.
//
// A message is a few bytes: the second start connects, writes them and
// closes its side; the running copy reads at most MaxMessageBytes, answers
// one byte to say it has them, and emits received. What they mean is for the
// receiver to decide; they come from outside and are checked there.
class InstanceChannel : public QObject {
    Q_OBJECT

public:
    explicit InstanceChannel(const QString& homeDirectory, QObject* parent = nullptr);
    ~InstanceChannel() override;
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    static constexpr qsizetype MaxMessageBytes = 8192;

    // The socket's path for that home.
    static QString SocketPath(const QString& homeDirectory);

    // Opens the socket. False, with ErrorText, when it cannot be made; the
    // program then runs without it, as a copy that never heard of it would.
    bool Listen();
    bool IsListening() const { return m_fd >= 0; }
    QString ErrorText() const { return m_error; }

    // A second start's side: hands message to the copy listening on the
    // home. True only when that copy has answered that it received it;
    // false when none listens (or a socket there belongs to another user),
    // or it did not answer in time.
    static bool Send(const QString& homeDirectory, const QByteArray& message);

signals:
    void received(const QByteArray& message);

private:
    void Accept();
    void Close();

    QString m_path;
    int m_fd = -1;
    // Device and inode of the socket bound, so that closing removes only
    // the file this copy made.
    quint64 m_device = 0;
    quint64 m_inode = 0;
    QSocketNotifier* m_notifier = nullptr;
    QString m_error;
};
