// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct TradeFile;

// What needs Qt Network or libofx lives in the library tallyport_online, and
// the core reaches it only through hooks (MakeHttpClient in
// system/http_client.h, ReadOfxStatement in app/transaction_import.h): so the
// executable, which links the core alone, names neither library, and each
// command that needs them runs in libtallyport-online.so. That library, the
// windows library and the tests fill the hooks with this.
void InstallOnlineFacilities();

// The OFX statement as libofx reads it (app/ofx_statement.cpp).
TradeFile ReadOfxStatementWithLibofx(const QString& path);
