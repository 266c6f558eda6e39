#pragma once

#include "core/file_result.h"

class Platform;
struct ProgramState;

// After a change to the active data file that was refused because another
// program had replaced or changed the file (result.changedOutside): tells
// the user so, reads the file again and recounts it. Returns whether it did;
// the caller then shows the records as the file holds them now.
bool ReadAgainAfterRefusal(ProgramState& state, Platform& platform, const FileResult& result);

// The same when the file was changed that way while nothing was being
// written (the main window's activation); false when it was not changed.
bool ReadAgainIfChangedOutside(ProgramState& state, Platform& platform);
