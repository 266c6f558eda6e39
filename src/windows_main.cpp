// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of libtallyport-windows.so: the whole program as it was before the
// windows moved out of the executable, run by the executable for the windowed
// program and the commands that draw (see system/windows_library.h).

#include <QByteArrayView>

#include <dlfcn.h>
#include <type_traits>

#include "app/batch_report_pdf.h"
#include "app/command_line.h"
#include "app/online_facilities.h"
#include "app/windowed_program.h"
#include "system/posix_io.h"
#include "system/windows_library.h"

namespace {

// Qt Network and libofx come with libtallyport-online.so, loaded the first
// time a window fetches prices or reads a statement: a start that does
// neither loads neither (nor Kerberos, the proxy library and OpenSP with
// them).
struct OnlineFacilities {
    HttpClientMaker maker = nullptr;
    OfxStatementReader reader = nullptr;
    QByteArray problem;
};

const OnlineFacilities& LoadedOnlineFacilities() {
    static const OnlineFacilities facilities = [] {
        OnlineFacilities loaded;
        const LibraryPlace place = FindProgramLibrary(
            ProgramLibrary::Online, QByteArrayLiteral(TALLYPORT_PRIVATE_LIBDIR_FROM_BINDIR));
        if (place.path.isEmpty()) {
            loaded.problem = place.problem;
            return loaded;
        }
        void* library = dlopen(place.path.constData(), RTLD_LAZY | RTLD_LOCAL);
        if (!library) {
            loaded.problem = dlerror();
            return loaded;
        }
        const auto entry =
            reinterpret_cast<OnlineFacilitiesEntry>(dlsym(library, OnlineFacilitiesEntryName));
        if (!entry ||
            entry(VersionText().toUtf8().constData(), &loaded.maker, &loaded.reader) != 0 ||
            !loaded.maker || !loaded.reader) {
            loaded = OnlineFacilities();
            loaded.problem = place.path + QByteArrayLiteral(" is not the online library of this "
                                                            "program");
        }
        return loaded;
    }();
    return facilities;
}

std::unique_ptr<HttpClient> LoadedHttpClient() {
    const OnlineFacilities& online = LoadedOnlineFacilities();
    return online.maker ? online.maker() : nullptr;
}

TradeFile LoadedOfxReader(const QString& path) {
    const OnlineFacilities& online = LoadedOnlineFacilities();
    if (online.reader)
        return online.reader(path);
    TradeFile file;
    file.statement = true;
    file.result = FileResult::failure(
        QString::fromUtf8(LibraryFailureText(ProgramLibrary::Online, online.problem)).trimmed());
    return file;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
tallyport_windows_main(const char* version, int argc, char** argv) {
    // An executable and a library of two versions may disagree on anything
    // the command line hands over; a package installs both together, so this
    // only meets a copy put together by hand.
    const QByteArray own = VersionText().toUtf8();
    if (QByteArrayView(version) != own) {
        PosixIo::WriteFully(PosixIo::StandardError,
                            QByteArrayLiteral("tallyport: the windows library is that of ") + own +
                                QByteArrayLiteral(", the program that of ") + version +
                                QByteArrayLiteral("; reinstall Tallyport\n"));
        return 1;
    }
    // The windows fetch prices and read statements through the online
    // library, loaded when first needed.
    SetHttpClientMaker(LoadedHttpClient);
    SetOfxStatementReader(LoadedOfxReader);
    const StartRequest request = RunCommandLine(argc, argv, WriteReportPdf);
    if (!request.startWindows)
        return request.exitStatus;
    return RunWindowedProgram(argc, argv, request.programDir, request.dataFile);
}

// The executable calls it through this type.
static_assert(std::is_same_v<decltype(&tallyport_windows_main), LibraryEntry>);
