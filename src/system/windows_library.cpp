// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/windows_library.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system/posix_io.h"

namespace {

// The folder of the running executable, or the reason it is not known.
QByteArray ExecutableFolder(QByteArray& problem) {
    QByteArray path(4096, '\0');
    const ssize_t length =
        readlink("/proc/self/exe", path.data(), static_cast<size_t>(path.size()));
    if (length <= 0 || length >= path.size()) {
        problem = QByteArrayLiteral("/proc/self/exe: ") +
                  PosixIo::ErrorText(length < 0 ? errno : ENAMETOOLONG).toLocal8Bit();
        return {};
    }
    path.truncate(length);
    return path.left(path.lastIndexOf('/'));
}

bool Exists(const QByteArray& path) {
    struct stat status {};
    return stat(path.constData(), &status) == 0;
}

const char* EntryName(ProgramLibrary which) {
    return which == ProgramLibrary::Windows ? WindowsEntryName : OnlineEntryName;
}

} // namespace

const char* LibraryFileName(ProgramLibrary which) {
    switch (which) {
    case ProgramLibrary::None:
        return nullptr;
    case ProgramLibrary::Windows:
        return WindowsLibraryName;
    case ProgramLibrary::Online:
        return OnlineLibraryName;
    }
    return nullptr;
}

QByteArray LibraryFailureText(ProgramLibrary which, const QByteArray& reason) {
    const QByteArray what = which == ProgramLibrary::Windows
                                ? QByteArrayLiteral("the windows")
                                : QByteArrayLiteral("the quote fetch and the transaction import");
    return QByteArrayLiteral("tallyport: ") + what + QByteArrayLiteral(" cannot be loaded (") +
           reason + QByteArrayLiteral("); reinstall Tallyport\n");
}

LibraryPlace FindProgramLibrary(ProgramLibrary which, const QByteArray& privateFolder) {
    LibraryPlace place;
    const QByteArray folder = ExecutableFolder(place.problem);
    if (folder.isEmpty() && !place.problem.isEmpty())
        return place;
    const QByteArray name = LibraryFileName(which);
    const QByteArray installed = folder + '/' + privateFolder;
    for (const QByteArray& candidate : {installed, folder}) {
        const QByteArray path = candidate + '/' + name;
        if (Exists(path)) {
            place.path = path;
            return place;
        }
    }
    place.problem = QByteArrayLiteral("neither ") + installed + QByteArrayLiteral(" nor ") +
                    folder + QByteArrayLiteral(" holds ") + name;
    return place;
}

int RunProgramLibrary(ProgramLibrary which, const QByteArray& version,
                      const QByteArray& privateFolder, int argc, char** argv) {
    const LibraryPlace place = FindProgramLibrary(which, privateFolder);
    if (place.path.isEmpty()) {
        PosixIo::WriteFully(PosixIo::StandardError, LibraryFailureText(which, place.problem));
        return 1;
    }
    // RTLD_LAZY, as the loader binds an executable's functions: binding all
    // of Qt's that the windows call at once made the start half a millisecond
    // slower than it was before the windows left the executable. RTLD_LOCAL:
    // its symbols stay its own; the executable's copy of the core and the
    // library's never meet.
    void* const library = dlopen(place.path.constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        PosixIo::WriteFully(PosixIo::StandardError, LibraryFailureText(which, dlerror()));
        return 1;
    }
    const auto entry = reinterpret_cast<LibraryEntry>(dlsym(library, EntryName(which)));
    if (!entry) {
        PosixIo::WriteFully(PosixIo::StandardError, LibraryFailureText(which, dlerror()));
        return 1;
    }
    // The library stays loaded until the process ends: Qt's objects of the
    // run are destroyed by exit handlers that live in it.
    return entry(version.constData(), argc, argv);
}
