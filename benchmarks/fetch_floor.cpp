// SPDX-License-Identifier: GPL-3.0-or-later
#include "fetch_floor.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

bool FloorFetch(const QList<QUrl>& urls) {
    QNetworkAccessManager manager;
    QEventLoop loop;
    // Counts the answers still to come. The handlers run on this thread, so the locals they
    // capture by reference need no lock. With no URLs the loop is skipped, as nothing would quit
    // it, and the result is true.
    qsizetype left = urls.size();
    bool allRead = true;
    for (const QUrl& url : urls) {
        QNetworkReply* reply = manager.get(QNetworkRequest(url));
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply] {
            const QByteArray body = reply->readAll();
            allRead = allRead && reply->error() == QNetworkReply::NoError && !body.isEmpty();
            reply->deleteLater();
            if (--left == 0)
                loop.quit();
        });
    }
    if (left > 0)
        loop.exec();
    return allRead;
}
