#pragma once

namespace dosewick {

// Whether the arguments ask for the command line (the re-order list, help or version) rather
// than the windowed program, which takes no arguments of its own: anything but Qt's own options
// goes to the command line, which says when it is wrong.
bool isCommandLineRun(int argc, char** argv);

// Runs the command line without opening a window and returns the process's exit code: 0 done,
// 1 a wrong use of the options or a bad date, 2 the data folder or name list cannot be read or
// the output cannot be written, 3 listed but a person or a row could not be read.
int runCommandLine(int argc, char** argv);

} // namespace dosewick
