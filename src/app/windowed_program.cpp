#include "app/windowed_program.h"

#include <cstdio>

// Replaced by the start-up sequence and the main window.
int RunWindowedProgram(int, char*[], const QString&) {
    std::puts("Usage: tallyport [--home DIR] | export [--home DIR] [FILE] | export-symbols");
    return 0;
}
