// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: see FuzzTransactionsFile in fuzz_entry_points.h for the input.
#include <cstddef>
#include <cstdint>

#include "fuzz_entry_points.h"

// libofx keeps some of what it parsed of a broken statement and never frees
// it; that is the library's, not a leak of the import.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libofx.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return RunFuzzInput(FuzzTransactionsFile, data, size);
}
