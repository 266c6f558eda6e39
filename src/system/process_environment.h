// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// What the core asks of the process it runs in and of the others on this
// machine: its environment and process numbers. The core's other code asks
// here rather than calling the system itself.

// The value of an environment variable; empty when it is not set.
QString EnvironmentValue(const char* name);

// This process's number.
qint64 ThisProcessId();

// Whether a process of that number may be running on this machine: false only
// when the system says there is no such process, so a process of another user
// (which may not be signalled) counts as running.
bool ProcessMayBeRunning(qint64 pid);
