#pragma once

#include "core/dates.h"
#include "core/folders.h"
#include "core/program_state.h"

#include <functional>
#include <memory>

namespace dosewick {

class Desktop;
class MainWindow;
class SplashWindow;

// The program's run from the start-up window on: the data folder, Start into the main window
// (on the first use through the information and settings windows), and the end.
class StartupSequence
{
public:
    // `dataFolder` fixes the data folder and hands over its history; it is asked again on Start.
    StartupSequence(Desktop& desktop, std::function<Folders()> dataFolder, DatePattern pattern);
    ~StartupSequence();

    // Shows the start-up window and returns when the program ends.
    void run();

    [[nodiscard]] const Folders& folders() const { return m_folders; }

private:
    MainWindow& mainWindowBuilt();
    void end();

    Desktop& m_desktop;
    std::function<Folders()> m_dataFolder;
    DatePattern m_pattern;
    Folders m_folders;
    ProgramState m_program;
    std::unique_ptr<SplashWindow> m_splash;
    std::unique_ptr<MainWindow> m_main;
};

} // namespace dosewick
