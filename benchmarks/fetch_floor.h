// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QUrl>

// The quote fetch's floor: the same GETs through a plain QNetworkAccessManager,
// all asked at once (it runs as many at a time as it runs per host), each
// answer's body read whole. Returns when every answer has come; false when
// one did not come with status 200.
bool FloorFetch(const QList<QUrl>& urls);
