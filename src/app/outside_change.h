// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "core/file_result.h"

class Platform;
struct ProgramState;

// After a change to the active data file that was refused because another
// program had replaced or changed the file (result.changedOutside): reads
// the file again, recounts it, runs showAgain (the window shows the records
// as the file holds them now, so the message is read over them) and tells
// the user. Returns whether it did.
bool ReadAgainAfterRefusal(ProgramState& state, Platform& platform, const FileResult& result,
                           const std::function<void()>& showAgain = {});

// The same when the file was changed that way while nothing was being
// written (the main window's activation); false when it was not changed.
bool ReadAgainIfChangedOutside(ProgramState& state, Platform& platform);
