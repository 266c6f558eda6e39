// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <algorithm>

// Fetches addresses over HTTP with limits on time, size and redirects, and gives each request one
// ending. Get() records a Transfer, starts its deadline and calls Send(), which issues a single
// request; an accepted redirect calls Send() again with the same Transfer. The handlers of the
// reply and the timer hold the Transfer weakly and do nothing once it is gone or marked as ended.
// Finish() sets that mark, so the first of an answer, a timeout, a cancellation or a broken limit
// decides the result.
bool RedirectAllowed(const QUrl& from, const QUrl& to) {
    const QString scheme = to.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return false;
    // A key or a session the first answer handed on must not travel in the
    // clear after an encrypted start.
    return !(from.scheme().toLower() == u"https" && scheme == u"http");
}

// The state of one request across all its redirects. The deadline and the redirect count belong to
// the whole chain, while reply, current and body are replaced at each step.
struct QtHttpClient::Transfer {
    int id = 0;
    HttpRequest request;
    Done done;
    QPointer<QNetworkReply> reply;
    std::unique_ptr<QTimer> deadline;
    QUrl current;
    int redirects = 0;
    QByteArray body;
    bool ended = false;
};

namespace {

// Bytes already received are not passed on with these endings. A status of 0 means that none is
// known.
HttpAnswer Ended(HttpAnswer::Ending ending, const QString& error, int status = 0) {
    HttpAnswer answer;
    answer.ending = ending;
    answer.error = error;
    answer.status = status;
    return answer;
}

// What a reply's failure means when no status came with it.
HttpAnswer::Ending EndingOf(QNetworkReply::NetworkError error, bool anyData) {
    switch (error) {
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProtocolFailure:
        // The same failure reads differently once something has arrived: a server that closes
        // after 300 of 1000 bytes has cut the answer, while one that closes without a word gave no
        // connection. The caller counts a status alone as data.
        return anyData ? HttpAnswer::Ending::Cut : HttpAnswer::Ending::NoConnection;
    case QNetworkReply::TimeoutError:
        return HttpAnswer::Ending::TimedOut;
    case QNetworkReply::OperationCanceledError:
        return HttpAnswer::Ending::Cancelled;
    default:
        return HttpAnswer::Ending::NoConnection;
    }
}

} // namespace

QtHttpClient::QtHttpClient() : m_manager(std::make_unique<QNetworkAccessManager>()) {
    // The proxy the desktop or the environment (http_proxy, no_proxy) names.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

QtHttpClient::~QtHttpClient() {
    // Nobody is told: whoever owned the requests is going too.
    for (const std::shared_ptr<Transfer>& transfer : m_transfers) {
        // Marked first and disconnected next, because abort() emits finished at once and the
        // handler would otherwise run on a client being destroyed.
        transfer->ended = true;
        if (QNetworkReply* reply = transfer->reply.data(); reply != nullptr) {
            reply->disconnect();
            reply->abort();
            delete reply;
        }
    }
}

int QtHttpClient::Get(const HttpRequest& request, Done done) {
    auto transfer = std::make_shared<Transfer>();
    transfer->id = m_nextId++;
    transfer->request = request;
    transfer->done = std::move(done);
    transfer->deadline = std::make_unique<QTimer>();
    transfer->deadline->setSingleShot(true);
    // The transfer owns this timer, so a strong pointer in its handler would form a cycle and the
    // transfer would never be freed.
    std::weak_ptr<Transfer> weak = transfer;
    QObject::connect(transfer->deadline.get(), &QTimer::timeout, m_manager.get(), [this, weak] {
        if (const auto t = weak.lock())
            Finish(t, Ended(HttpAnswer::Ending::TimedOut,
                            QStringLiteral("no answer within %1 s")
                                .arg(static_cast<double>(t->request.timeoutMs) / 1000.0)));
    });
    m_transfers.push_back(transfer);
    // Started once for the whole chain; Send() does not restart it, so redirects cannot stretch
    // the time allowed. A limit of zero or less becomes 1 ms and ends the request almost at once.
    transfer->deadline->start(std::max(1, request.timeoutMs));
    Send(transfer, request.url);
    return transfer->id;
}

// An id that is not among the running transfers, such as that of a finished request, is ignored.
void QtHttpClient::Cancel(int id) {
    const auto found = std::find_if(m_transfers.begin(), m_transfers.end(),
                                    [id](const auto& t) { return t->id == id; });
    if (found != m_transfers.end())
        Finish(*found, Ended(HttpAnswer::Ending::Cancelled, QStringLiteral("cancelled")));
}

void QtHttpClient::Send(const std::shared_ptr<Transfer>& transfer, const QUrl& url) {
    // Remembered as the base for a relative redirect and as the starting point for the check of
    // its scheme.
    transfer->current = url;
    // Whatever came with a redirect must not end up in front of the final answer. It also means
    // that the size limit applies to each step by itself.
    transfer->body.clear();
    QNetworkRequest request(url);
    // Each redirect is looked at here, so its scheme and number are checked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tallyport"));
    QNetworkReply* reply = m_manager->get(request);
    transfer->reply = reply;
    std::weak_ptr<Transfer> weak = transfer;
    const qint64 limit = transfer->request.maxBytes;
    const auto tooLarge = [this, limit](const std::shared_ptr<Transfer>& t) {
        Finish(t, Ended(HttpAnswer::Ending::TooLarge,
                        QStringLiteral("the answer is larger than %1 bytes").arg(limit)));
    };
    // A declared length above the limit ends the transfer before the body is read; one equal to
    // the limit passes. Without the header, the count of received bytes below has to catch the
    // excess.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [weak, reply, limit, tooLarge] {
        const auto t = weak.lock();
        if (!t || t->ended)
            return;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit)
            tooLarge(t);
    });
    // Reads at most one byte past the limit, which is enough to prove the excess: with a limit of
    // 1000 and 900 bytes held, up to 101 are taken. A body over the limit ends the transfer at
    // once, so the amount asked for stays at 1 or more.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [weak, reply, limit, tooLarge] {
        const auto t = weak.lock();
        if (!t || t->ended)
            return;
        // Never more than the limit and one read buffer held.
        t->body += reply->read(limit + 1 - t->body.size());
        if (t->body.size() > limit)
            tooLarge(t);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, weak, reply, limit, tooLarge] {
        const auto t = weak.lock();
        if (!t || t->ended)
            return;
        // Bytes that came with the end of the transfer may not have been read yet, so the rest is
        // taken and the limit tested once more before the status is looked at.
        t->body += reply->read(limit + 1 - t->body.size());
        if (t->body.size() > limit)
            return tooLarge(t);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
        // A 3xx status without a target, such as 304, is no redirect and goes on as an ordinary
        // answer.
        if (status >= 300 && status < 400 && target.isValid()) {
            // A relative target such as "/new" takes its scheme and host from the current address,
            // so the check that follows sees a complete one. Since every step is checked against
            // the one before, a chain that has reached https cannot drop back to http later.
            const QUrl next = t->current.resolved(target.toUrl());
            if (!RedirectAllowed(t->current, next))
                return Finish(t,
                              Ended(HttpAnswer::Ending::BadRedirect,
                                    QStringLiteral("redirected to a %1 address")
                                        .arg(next.scheme().isEmpty() ? QStringLiteral("schemeless")
                                                                     : next.scheme()),
                                    status));
            // Counted before the comparison: with a maximum of 5 the sixth redirect fails, and
            // with 0 the first one does.
            if (++t->redirects > t->request.maxRedirects)
                return Finish(
                    t, Ended(HttpAnswer::Ending::TooManyRedirects,
                             QStringLiteral("more than %1 redirects").arg(t->request.maxRedirects),
                             status));
            // The old reply must not signal into a transfer that is about to get a new one. It is
            // deleted later because this code runs inside its own finished signal.
            reply->disconnect();
            reply->deleteLater();
            return Send(t, next);
        }
        const QNetworkReply::NetworkError error = reply->error();
        // An answer of the server (a 404, a 500) is an answer; a failure of
        // the transfer itself is not.
        const bool serverSaid = (error >= QNetworkReply::ContentAccessDenied &&
                                 error <= QNetworkReply::UnknownContentError) ||
                                (error >= QNetworkReply::InternalServerError &&
                                 error <= QNetworkReply::UnknownServerError);
        const bool transferFailed = error != QNetworkReply::NoError && !serverSaid;
        // A 404 arrives with an error code but is passed on below with its status and body. A 200
        // whose connection broke is a failure despite the status, and so is a reply that ended
        // without any status.
        if (status == 0 || transferFailed) {
            HttpAnswer answer = Ended(EndingOf(error, !t->body.isEmpty() || status != 0),
                                      reply->errorString(), status);
            // The reply's text names the address, and so perhaps a key.
            if (answer.ending == HttpAnswer::Ending::Cut)
                answer.error = QStringLiteral("the connection ended in the middle of the answer");
            else if (error == QNetworkReply::ConnectionRefusedError)
                answer.error = QStringLiteral("the connection was refused");
            else if (error == QNetworkReply::HostNotFoundError)
                answer.error = QStringLiteral("the host was not found");
            else if (error == QNetworkReply::SslHandshakeFailedError)
                answer.error = QStringLiteral("the secure connection could not be made");
            else if (error >= QNetworkReply::ProxyConnectionRefusedError &&
                     error <= QNetworkReply::UnknownProxyError)
                answer.error = QStringLiteral("the proxy did not pass the request on");
            else
                answer.error = QStringLiteral("network error %1").arg(static_cast<int>(error));
            return Finish(t, answer);
        }
        HttpAnswer answer;
        answer.status = status;
        answer.body = std::move(t->body);
        // True when neither a length, nor chunks, nor HTTP/2 framing marked the end of the body.
        // Only the closing of the connection did, so a body cut short would look the same as a
        // complete one.
        answer.endedByClose =
            !reply->hasRawHeader("Content-Length") &&
            !reply->rawHeader("Transfer-Encoding").toLower().contains("chunked") &&
            !reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
        Finish(t, answer);
    });
}

void QtHttpClient::Finish(const std::shared_ptr<Transfer>& transfer, HttpAnswer answer) {
    // Endings can compete, for example a timeout and a cancellation; later ones change nothing.
    if (transfer->ended)
        return;
    transfer->ended = true;
    transfer->deadline->stop();
    if (QNetworkReply* reply = transfer->reply) {
        // Disconnecting comes before abort(), which emits finished at once and would enter the
        // handler again. Deletion is deferred because this may run inside one of the reply's own
        // signals.
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    }
    std::erase(m_transfers, transfer);
    // Told from the event loop, as its readers expect, whatever called here.
    const std::shared_ptr<Transfer> kept = transfer;
    QTimer::singleShot(0, m_manager.get(), [kept, answer = std::move(answer)] {
        if (kept->done)
            kept->done(answer);
    });
}
