// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

// A quote server of the test's own on 127.0.0.1: each path answers as the
// test set it (an unknown path 404), and it can hold answers until the test
// releases them, cut an answer in the middle, redirect, or answer with no
// length so that only the end of the connection ends the body.
class QuoteServer : public QObject {
    Q_OBJECT

public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray location;        // a Location header (for a redirect)
        bool hold = false;          // answered only on Release
        qint64 cutAfter = -1;       // the connection ends after this much of the body
        bool withoutLength = false; // no Content-Length: the end of the connection ends it
    };

    QuoteServer();
    // Listens on 127.0.0.1 on a free port.
    bool Listen();
    // "http://127.0.0.1:PORT".
    QString Base() const;
    void SetAnswer(const QString& path, const Answer& answer);
    // Answers every held request (those that arrive later are held again).
    void Release();
    int Held() const { return static_cast<int>(m_held.size()); }
    // The request targets (path and query) as they came, in order.
    const QStringList& Requests() const { return m_requests; }
    // The most requests waiting for their answer at one moment.
    int MostAtOnce() const { return m_mostAtOnce; }

private:
    void Read(QTcpSocket* socket);
    void Respond(QTcpSocket* socket, const Answer& answer);

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket*, QByteArray> m_partial;
    QList<QPair<QPointer<QTcpSocket>, Answer>> m_held;
    QStringList m_requests;
    int m_waiting = 0;
    int m_mostAtOnce = 0;
};
