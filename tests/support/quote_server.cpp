// SPDX-License-Identifier: GPL-3.0-or-later
#include "quote_server.h"

#include <QHostAddress>
#include <QUrl>

// Answers HTTP requests from a table the test fills. Each connection feeds Read, which gathers
// bytes until the headers are complete, looks the path up and passes the answer to Respond or
// keeps it for Release. Signals drive it, so requests are read only while events run.
QuoteServer::QuoteServer() {
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool QuoteServer::Listen() {
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString QuoteServer::Base() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void QuoteServer::SetAnswer(const QString& path, const Answer& answer) {
    m_answers.insert(path, answer);
}

void QuoteServer::Release() {
    // The list is emptied before anything is sent, so one pass covers only what was held when it
    // began. A socket deleted meanwhile reads as null and is skipped.
    const auto held = std::exchange(m_held, {});
    for (const auto& [socket, answer] : held)
        if (socket)
            Respond(socket, answer);
}

void QuoteServer::Read(QTcpSocket* socket) {
    QByteArray& partial = m_partial[socket];
    partial += socket->readAll();
    const qsizetype end = partial.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // The words are taken before the buffer is removed, as partial refers into the hash. "GET
    // /q?s=A HTTP/1.1" gives the target "/q?s=A" and the path "/q".
    const QList<QByteArray> words = partial.left(partial.indexOf("\r\n")).split(' ');
    m_partial.remove(socket);
    const QString target = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
    m_requests.append(target);
    ++m_waiting;
    m_mostAtOnce = std::max(m_mostAtOnce, m_waiting);
    const QString path = QUrl(target).path();
    Answer answer;
    answer.status = 404;
    answer.body = "Not Found";
    answer = m_answers.value(path, answer);
    if (answer.hold) {
        m_held.append({socket, answer});
        return;
    }
    Respond(socket, answer);
}

void QuoteServer::Respond(QTcpSocket* socket, const Answer& answer) {
    --m_waiting;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n";
    head += "Content-Type: text/csv\r\nConnection: close\r\n";
    if (!answer.location.isEmpty())
        head += "Location: " + answer.location + "\r\n";
    if (!answer.withoutLength)
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    head += "\r\n";
    socket->write(head);
    // Content-Length, when sent, still counts the full body: with 10 bytes and cutAfter 4 the
    // client is promised 10 and gets 4.
    socket->write(answer.cutAfter >= 0 ? answer.body.left(answer.cutAfter) : answer.body);
    socket->disconnectFromHost();
}
