// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "system/windows_library.h"

// The batch commands run here, with QtCore alone; the windowed program and the
// commands that draw run in the windows library, those that need the network
// or libofx in the online library (NeededLibrary), each found in the private
// folder TALLYPORT_PRIVATE_LIBDIR_FROM_BINDIR (relative to the executable's
// folder, cmake/Install.cmake) or beside the executable.
int main(int argc, char* argv[]) {
    const LibraryProgram libraries = [argc, argv](ProgramLibrary which) {
        return RunProgramLibrary(which, VersionText().toUtf8(),
                                 QByteArrayLiteral(TALLYPORT_PRIVATE_LIBDIR_FROM_BINDIR), argc,
                                 argv);
    };
    return RunCommandLine(argc, argv, {}, libraries).exitStatus;
}
