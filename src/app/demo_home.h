#pragma once

#include <QString>

#include "records/save_file.h"

// Fills an empty home with a small demo portfolio (a data file of realistic
// investments of every kind, a symbol database, a quote file and release
// notes) so a newcomer sees real data at once. A home that already has a
// settings file is left alone, so the user's changes survive.
FileResult CreateDemoHome(const QString& programDir);
