// SPDX-License-Identifier: GPL-3.0-or-later
#include "displays/records_view_refresh.h"

#include <QTimer>
#include <QWidget>

#include <memory>

#include "app/portfolio_model.h"

// Puts a single-shot timer of zero length between the portfolio's change signals and refresh: each
// signal starts or restarts it, so a burst of changes ends in one timeout. The timer is the
// window's child, so it and its connections go when the window is destroyed.
void RefreshWhenRecordsChange(QWidget& window, PortfolioModel& portfolio,
                              std::function<void()> refresh, RefreshOnIncome income) {
    auto* due = new QTimer(&window);
    due->setSingleShot(true);
    due->setInterval(0);
    QObject::connect(&portfolio, &PortfolioModel::recordsChanged, due, qOverload<>(&QTimer::start));
    if (income == RefreshOnIncome::Yes)
        QObject::connect(&portfolio, &PortfolioModel::incomeChanged, due,
                         qOverload<>(&QTimer::start));
    struct Running {
        bool now = false;
        bool again = false;
    };
    // The lambda is not mutable, so its flags live behind a pointer it can change them through.
    auto running = std::make_shared<Running>();
    QObject::connect(due, &QTimer::timeout, due, [due, running, refresh = std::move(refresh)] {
        // A refresh moves its progress panel through the event loop; a
        // change meanwhile is shown by one more run after it.
        if (running->now) {
            running->again = true;
            return;
        }
        running->now = true;
        refresh();
        running->now = false;
        if (running->again) {
            running->again = false;
            due->start();
        }
    });
}
