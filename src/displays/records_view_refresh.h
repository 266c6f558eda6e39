// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class PortfolioModel;
class QWidget;

// Lets a window that shows records (a grid, a graph, a selection window)
// show them anew when the portfolio's records change: refresh runs once the
// event loop is back, once for any number of changes meanwhile (a command
// that writes record after record), never inside another run of itself,
// and not after the window is gone.
// With income, a change of the home's income counts as well.
enum class RefreshOnIncome { No, Yes };
void RefreshWhenRecordsChange(QWidget& window, PortfolioModel& portfolio,
                              std::function<void()> refresh,
                              RefreshOnIncome income = RefreshOnIncome::No);
