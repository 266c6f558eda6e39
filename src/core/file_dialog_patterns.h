// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Linux file names keep their letter case, and users' data files are named
// x.wat, X.WAT or X.Wat alike; the open-file dialog therefore matches its
// patterns regardless of case.

// "*.Wat" -> "*.[wW][aA][tT]": a glob pattern that matches in any letter case.
QString CaseInsensitivePattern(const QString& pattern);

// The patterns of a filter, "*.Wat;*.Xat" -> {"*.Wat", "*.Xat"} (blanks and
// empty entries dropped).
QStringList SplitPatterns(const QString& patterns);

// The dialog's name filter for a filter: the description followed by the
// case-insensitive patterns in parentheses.
QString DialogNameFilter(const QString& description, const QString& patterns);

// Whether a file name (without its directory) matches one of the patterns,
// whatever its letter case.
bool MatchesPatterns(const QString& fileName, const QString& patterns);

// A chosen name without an extension gets the default one ("Wat" or ".Wat");
// a name that has one, or an empty default, is kept.
QString WithDefaultExtension(const QString& path, const QString& defaultExtension);
