// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Registers the shell's pictures and help pages. They are built into a
// static library, whose resources a program must ask for; every window that
// shows them calls this first, so tests see them as the program does.
void RegisterShellResources();
