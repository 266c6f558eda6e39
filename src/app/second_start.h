// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "core/message.h"

// A second start of the windowed program on a home whose copy runs already
// (app/start_up.h) hands that copy its data file, if it was given one
// ("tallyport FILE.wat", as a file manager starts it), through the home's
// InstanceChannel (system/instance_channel.h), and ends. The running copy
// comes to the front and offers the file as the next active data file.

// What the second start sends: a first line that says what the bytes are,
// then, for a file, "file " and its absolute path in UTF-8.
QByteArray SecondStartMessage(const QString& dataFile);

// What a message asks for: the file offered, empty when the second start
// was given none (the copy only comes to the front). Nothing for bytes that
// are not such a message, or whose file is not an absolute path in UTF-8:
// they come from outside the program and are not acted on at all.
std::optional<QString> ParseSecondStartMessage(const QByteArray& message);

// The running copy asks before it changes the active data file.
Message OfferedDataFileQuestion(const QString& path);

// The file offered fails the checks of a file named on the command line
// (StartFileRefusal, app/start_file.h); the active data file stays.
Message OfferedDataFileRefusedMessage(const QString& path, const QString& reason);
