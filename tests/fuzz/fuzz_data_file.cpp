// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: see FuzzDataFile in fuzz_entry_points.h for the input.
#include <cstddef>
#include <cstdint>

#include "fuzz_entry_points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return RunFuzzInput(FuzzDataFile, data, size);
}
