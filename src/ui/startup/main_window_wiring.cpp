/*
 * Builds the main window and wires in the settings opener, the program-end callback and the
 * companion tools, all sharing the caller's folders, program state and desktop.
 */
#include "ui/startup/main_window_wiring.h"

#include "ui/main/main_window.h"
#include "ui/person/open_settings.h"
#include "ui/tools/open_tools.h"

namespace dosewick {

std::unique_ptr<MainWindow> buildMainWindow(Folders& folders, ProgramState& program, Desktop& desktop,
                                            DatePattern pattern, std::function<void()> ended)
{
    auto main = std::make_unique<MainWindow>(folders, program, desktop, pattern);
    MainWindow* window = main.get();
    // Captures folders, program and desktop by reference and the window by pointer, so these must
    // outlive the returned window.
    window->setSettingsOpener([&folders, &program, &desktop, pattern, window] {
        openSettingsWindow({folders, program, desktop, pattern, window->personSelector()}, window);
    });
    window->setProgramEnder(std::move(ended));
    window->setCompanionTools(companionTools({folders, program, desktop, window->personSelector()}, window));
    return main;
}

} // namespace dosewick
