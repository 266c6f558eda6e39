#include "app/command_line.h"

#include <cstdio>

int RunTallyport(int, char*[]) {
    std::puts("Usage: tallyport [--home DIR]");
    return 0;
}
