// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/process_environment.h"

#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <unistd.h>

// Thin wrappers over Qt and the POSIX process calls, with no state of their own.
QString EnvironmentValue(const char* name) {
    return qEnvironmentVariable(name);
}

qint64 ThisProcessId() {
    return static_cast<qint64>(::getpid());
}

bool ProcessMayBeRunning(qint64 pid) {
    // kill takes zero and negative numbers for process groups.
    if (pid <= 0 || pid > 0x7fffffff)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}
