#pragma once

#include "core/dates.h"

#include <functional>
#include <memory>

namespace dosewick {

class Desktop;
class Folders;
class MainWindow;
struct ProgramState;

// The main window as the program builds it, with the settings window and the companion tools
// wired into it; `ended` runs when the main window ends the program. The start-up builds it this
// way, and so do the tests of the windows it opens.
std::unique_ptr<MainWindow> buildMainWindow(Folders& folders, ProgramState& program, Desktop& desktop,
                                            DatePattern pattern, std::function<void()> ended);

} // namespace dosewick
