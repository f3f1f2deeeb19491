#pragma once

namespace dosewick {

// Whether the arguments ask for the command line (the re-order list, help or version) rather
// than the windowed program, which takes no arguments of its own.
bool isCommandLineRun(int argc, char* argv[]);

// Runs the command line without opening a window and returns the process's exit code: 0 done,
// 1 a wrong use of the options or a bad date, 2 a file that cannot be read or written.
int runCommandLine(int argc, char* argv[]);

} // namespace dosewick
