// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;

// One GET of the quote fetch, with the limits it is held to.
struct HttpRequest {
    QUrl url;
    // The whole request, redirects included, from its start to its last byte.
    int timeoutMs = 15000;
    // More than this of an answer's body is not read: the request ends TooLarge.
    qint64 maxBytes = 4 * 1024 * 1024;
    // Redirects followed at most; only to http and https, never from https
    // down to http.
    int maxRedirects = 5;
};

struct HttpAnswer {
    enum class Ending {
        Answered,    // the server answered; status says how
        TimedOut,    // no whole answer within the request's time
        TooLarge,    // the body passed maxBytes
        Cut,         // the connection ended before the answer was whole
        BadRedirect, // a redirect to another scheme, or from https to http
        TooManyRedirects,
        NoConnection, // the host could not be found or reached, or refused it
        Cancelled,
    };
    Ending ending = Ending::Answered;
    int status = 0;  // the HTTP status of the last answer, 0 when none came
    QByteArray body; // only when Answered
    // The answer named no length and came in no chunks or frames: only the
    // end of the connection ended it, so a connection lost in the middle
    // looks the same as its end.
    bool endedByClose = false;
    QString error; // what went wrong, for the outcome's text; never the URL
};

// The network as the core sees it: GETs that run at once and report to their
// callback, from the event loop, when they end. The program uses
// QtHttpClient; tests run it against servers of their own on 127.0.0.1.
class HttpClient {
public:
    using Done = std::function<void(const HttpAnswer&)>;
    virtual ~HttpClient() = default;
    // Starts the request; done is called once, later, never from within Get.
    // Returns a number for Cancel.
    virtual int Get(const HttpRequest& request, Done done) = 0;
    // Ends a request that has not ended (its done hears Cancelled).
    virtual void Cancel(int id) = 0;
};

// The program's client, or nullptr where none is installed. Qt Network's
// (QtHttpClient) lives outside the core, in tallyport_online, which installs
// its maker (app/online_facilities.h): so the core names no Qt Network
// symbol, and the executable, which links the core alone, does not load it.
using HttpClientMaker = std::unique_ptr<HttpClient> (*)();
void SetHttpClientMaker(HttpClientMaker maker);
std::unique_ptr<HttpClient> MakeHttpClient();

// Qt Network, with the system's proxy settings.
class QtHttpClient : public HttpClient {
public:
    QtHttpClient();
    ~QtHttpClient() override;
    QtHttpClient(const QtHttpClient&) = delete;
    QtHttpClient& operator=(const QtHttpClient&) = delete;

    int Get(const HttpRequest& request, Done done) override;
    void Cancel(int id) override;

private:
    struct Transfer;
    void Send(const std::shared_ptr<Transfer>& transfer, const QUrl& url);
    void Finish(const std::shared_ptr<Transfer>& transfer, HttpAnswer answer);

    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::vector<std::shared_ptr<Transfer>> m_transfers;
    int m_nextId = 1;
};

// Whether a redirect from one URL to the next may be followed: http or https
// only, and never from https down to http.
bool RedirectAllowed(const QUrl& from, const QUrl& to);
