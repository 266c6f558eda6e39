// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a record window was left, read back by the window that opened it: the
// record list fills itself again after a change and closes with a window
// that went back to the main menu.
enum class WindowOutcome {
    Unchanged,       // nothing stored; the opener carries on as it was
    RecordsChanged,  // a record was stored, added or deleted
    ReturnToMainMenu // the user went back to the main menu
};
