// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "app/transaction_import.h"
#include "system/http_client.h"

// What needs Qt Network or libofx lives in the library tallyport_online, and
// the core reaches it only through hooks (MakeHttpClient in
// system/http_client.h, ReadOfxStatement in app/transaction_import.h): so the
// executable, which links the core alone, names neither library, and each
// command that needs them runs in libtallyport-online.so. That library, the
// windows library and the tests fill the hooks with this.
void InstallOnlineFacilities();

// The type of libtallyport-online.so's tallyport_online_facilities, by which
// the windows library takes the two facilities when it first needs them.
extern "C" {
using OnlineFacilitiesEntry = int (*)(const char* version, HttpClientMaker* maker,
                                      OfxStatementReader* reader);
}

// The OFX statement as libofx reads it (app/ofx_statement.cpp).
TradeFile ReadOfxStatementWithLibofx(const QString& path);
