// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/message.h"

// What the program tells the user once it finds that another program
// replaced or changed the active data file after it was read.
enum class DataFileChange {
    // Found when the main window was activated: nothing was being written.
    Found,
    // Found by a change the user asked for, which was refused.
    ChangeRefused,
};

// The file at path was changed outside; it has been read again, or, when
// reopenProblem is not empty, could not be read again for that reason.
Message DataFileChangedMessage(const QString& path, DataFileChange change,
                               const QString& reopenProblem = QString());
