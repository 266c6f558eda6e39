// libFuzzer target: see FuzzTransactionsFile in fuzz_entry_points.h for the input.
#include <cstddef>
#include <cstdint>

#include "fuzz_entry_points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return RunFuzzInput(FuzzTransactionsFile, data, size);
}
