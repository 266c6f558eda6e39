// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Two parts of the program live in libraries of their own, which the program
// loads only for the commands that need them: the windows
// (libtallyport-windows.so: the windowed program, and the commands that
// draw), and the network and the OFX reader (libtallyport-online.so:
// fetch-quotes and import-transactions). Linux loads every library an
// executable names before main runs, so an executable that named Qt Widgets
// would load it, its graphics stack and fontconfig for a batch command that
// draws nothing, and one that named Qt Network or libofx would load Kerberos,
// the proxy library and OpenSP for every command.
//
// A library is looked for only beside the executable itself (from
// /proc/self/exe, never the current directory or a search path): in the
// private folder of an installed program, else in the executable's own folder,
// where the build tree has it.
enum class ProgramLibrary {
    None,    // the command runs in the executable, with QtCore alone
    Windows, // libtallyport-windows.so
    Online,  // libtallyport-online.so
};

inline constexpr char WindowsLibraryName[] = "libtallyport-windows.so";
inline constexpr char WindowsEntryName[] = "tallyport_windows_main";
inline constexpr char OnlineLibraryName[] = "libtallyport-online.so";
inline constexpr char OnlineEntryName[] = "tallyport_online_main";
// The online library's second entry, for the windows library (see
// windows_main.cpp): int tallyport_online_facilities(const char* version,
// HttpClientMaker*, OfxStatementReader*), 0 when both are given.
inline constexpr char OnlineFacilitiesEntryName[] = "tallyport_online_facilities";
// The one entry of each: int tallyport_..._main(const char* version, int
// argc, char** argv), the whole program as main runs it, with the version of
// the executable that loads it, which the library checks against its own.
extern "C" {
using LibraryEntry = int (*)(const char* version, int argc, char** argv);
}

// The library's file name (WindowsLibraryName, OnlineLibraryName); nullptr
// for None.
const char* LibraryFileName(ProgramLibrary which);

// Where the library is, or why it cannot be found: privateFolder is the
// installed private folder relative to the executable's folder
// ("../lib/x86_64-linux-gnu/tallyport").
struct LibraryPlace {
    QByteArray path;
    QByteArray problem;
};
LibraryPlace FindProgramLibrary(ProgramLibrary which, const QByteArray& privateFolder);

// Loads the library and runs the program in it with the arguments; returns
// its exit status. A library that cannot be found or loaded, or lacks the
// entry, is said on standard error (LibraryFailureText) and gives the exit
// status 1.
int RunProgramLibrary(ProgramLibrary which, const QByteArray& version,
                      const QByteArray& privateFolder, int argc, char** argv);

// The line said when the library cannot be loaded, for reason (the
// loader's words).
QByteArray LibraryFailureText(ProgramLibrary which, const QByteArray& reason);
