// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/online_facilities.h"

#include <memory>

#include "app/transaction_import.h"
#include "system/http_client.h"

// Fills the core's two hooks: one makes a new Qt HTTP client per call, the other reads statements.
void InstallOnlineFacilities() {
    SetHttpClientMaker(
        []() -> std::unique_ptr<HttpClient> { return std::make_unique<QtHttpClient>(); });
    SetOfxStatementReader(ReadOfxStatementWithLibofx);
}
