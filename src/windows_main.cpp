// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of libtallyport-windows.so: the whole program as it was before the
// windows moved out of the executable, run by the executable for the windowed
// program and the commands that draw (see system/windows_library.h).

#include <QByteArrayView>

#include <type_traits>

#include "app/batch_report_pdf.h"
#include "app/command_line.h"
#include "app/online_facilities.h"
#include "app/windowed_program.h"
#include "system/posix_io.h"
#include "system/windows_library.h"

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
    // The windows fetch prices and read statements themselves.
    InstallOnlineFacilities();
    const StartRequest request = RunCommandLine(argc, argv, WriteReportPdf);
    if (!request.startWindows)
        return request.exitStatus;
    return RunWindowedProgram(argc, argv, request.programDir, request.dataFile);
}

// The executable calls it through this type.
static_assert(std::is_same_v<decltype(&tallyport_windows_main), LibraryEntry>);
