#pragma once

// The program's entry: parses the command line and runs the windowed program
// or one of the command-line tools (export, export-symbols, --help, --version).
int RunTallyport(int argc, char* argv[]);
