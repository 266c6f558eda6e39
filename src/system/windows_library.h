#pragma once

#include <QByteArray>

// The windows live in a library of their own, libtallyport-windows.so, which
// the program loads only for what needs them: the windowed program, and the
// commands that draw. Linux loads every library an executable names before
// main runs, so an executable that named Qt Widgets would load it, its
// graphics stack and fontconfig for a batch command that draws nothing.
//
// The library is looked for only beside the executable itself (from
// /proc/self/exe, never the current directory or a search path): in the
// private folder of an installed program, else in the executable's own folder,
// where the build tree has it.
inline constexpr char WindowsLibraryName[] = "libtallyport-windows.so";
// Its one entry: int tallyport_windows_main(const char* version, int argc,
// char** argv), the whole program as main runs it, with the version of the
// executable that loads it, which the library checks against its own.
inline constexpr char WindowsEntryName[] = "tallyport_windows_main";
extern "C" {
using WindowsEntry = int (*)(const char* version, int argc, char** argv);
}

// Where the library is, or why it cannot be found: privateFolder is the
// installed private folder relative to the executable's folder
// ("../lib/x86_64-linux-gnu/tallyport").
struct WindowsLibraryPlace {
    QByteArray path;
    QByteArray problem;
};
WindowsLibraryPlace FindWindowsLibrary(const QByteArray& privateFolder);

// Loads the library and runs the program in it with the arguments; returns
// its exit status. A library that cannot be found or loaded, or lacks the
// entry, is said on standard error (WindowsLibraryFailureText) and gives the
// exit status 1.
int RunWindowsLibrary(const QByteArray& version, const QByteArray& privateFolder, int argc,
                      char** argv);

// The line said when the library cannot be loaded, for reason (the
// loader's words).
QByteArray WindowsLibraryFailureText(const QByteArray& reason);
