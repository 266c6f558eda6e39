// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/http_client.h"

namespace {

// Keeps one maker for the whole process, which MakeHttpClient calls for each client and without
// which it returns nullptr.
HttpClientMaker installedMaker = nullptr;

} // namespace

void SetHttpClientMaker(HttpClientMaker maker) {
    installedMaker = maker;
}

std::unique_ptr<HttpClient> MakeHttpClient() {
    return installedMaker ? installedMaker() : nullptr;
}
