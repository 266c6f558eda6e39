#pragma once

#include <memory>

class Platform;
class TYMainForm;
struct ProgramState;

// The start of the windowed program, once the single-instance test has been
// made: the splash window, the settings file, the main window's colour, the
// one-second pause and the maximised main window with the active data file.
// state.ProgramDir names the program's home. Returns nothing when another
// copy of the program is running: it has said so, and this copy ends without
// touching any file.
std::unique_ptr<TYMainForm> StartProgram(ProgramState& state, Platform& platform,
                                         bool anotherInstanceRunning);
