// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of libtallyport-online.so: the commands that need Qt Network or
// libofx (fetch-quotes, import-transactions), run by the executable, which
// names neither library (see system/windows_library.h).

#include <QByteArrayView>

#include <type_traits>

#include "app/command_line.h"
#include "app/online_facilities.h"
#include "app/transaction_import.h"
#include "system/http_client.h"
#include "system/posix_io.h"
#include "system/windows_library.h"

extern "C" __attribute__((visibility("default"))) int tallyport_online_main(const char* version,
                                                                            int argc, char** argv) {
    // As the windows library: a package installs the executable and this
    // library together, so only a copy put together by hand disagrees.
    const QByteArray own = VersionText().toUtf8();
    if (QByteArrayView(version) != own) {
        PosixIo::WriteFully(PosixIo::StandardError,
                            QByteArrayLiteral("tallyport: the online library is that of ") + own +
                                QByteArrayLiteral(", the program that of ") + version +
                                QByteArrayLiteral("; reinstall Tallyport\n"));
        return 1;
    }
    // This library's copy of the core is its own: its hooks are filled here.
    InstallOnlineFacilities();
    return RunCommandLine(argc, argv).exitStatus;
}

// The executable calls it through this type.
static_assert(std::is_same_v<decltype(&tallyport_online_main), LibraryEntry>);

// The windows library's way to the same facilities: it loads this library
// only when a window first fetches prices or reads a statement, and takes
// them from here into its own copy of the core's hooks.
extern "C" __attribute__((visibility("default"))) int
tallyport_online_facilities(const char* version, HttpClientMaker* maker,
                            OfxStatementReader* reader) {
    if (QByteArrayView(version) != VersionText().toUtf8())
        return 1;
    *maker = []() -> std::unique_ptr<HttpClient> { return std::make_unique<QtHttpClient>(); };
    *reader = ReadOfxStatementWithLibofx;
    return 0;
}
static_assert(std::is_same_v<decltype(&tallyport_online_facilities), OnlineFacilitiesEntry>);
