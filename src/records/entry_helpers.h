// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The routines that turn what the user typed into record values and record
// values back into display text. Every window and report uses these, so a
// figure looks the same wherever it is shown.
//
// Parsing typed numbers and prices (entry_parsing.h), number text and
// report columns (number_text.h), the picture notation (format_picture.h),
// the pictures of the record windows (entry_pictures.h) and date fields
// (date_entry.h) each have their own header; this one gathers them.

#include "records/date_entry.h"
#include "records/entry_parsing.h"
#include "records/entry_pictures.h"
#include "records/format_picture.h"
#include "records/number_text.h"
