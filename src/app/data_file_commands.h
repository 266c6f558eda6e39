// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Platform;
class QWidget;
struct ProgramState;

// The data-file commands of the Utilities menu. Each runs its open-file
// dialog with window disabled (when given), and shows every message of its
// checks through the platform.

// Lets the user choose the active data file (a new name creates an empty
// file), opens it, recounts it and remembers it in settings record 1.
// Returns the main window's status line for the file now active. offered,
// when not empty, is taken as the dialog's first answer (a file handed over
// by a second start), with every check of a file chosen there.
QString SelectActiveDataFile(ProgramState& state, Platform& platform, QWidget* window,
                             const QString& offered = QString());

// Copies a data file other than the active one to a name typed by the user;
// a name without a folder (or with a relative one) is taken in the home.
void CopyDataFile(ProgramState& state, Platform& platform, QWidget* window);

// Deletes a data file other than the active one, after a confirmation.
void DeleteDataFile(ProgramState& state, Platform& platform, QWidget* window);
