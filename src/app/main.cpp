#include "core/folders.h"
#include "core/name_list.h"
#include "core/program_state.h"
#include "platform/data_folder.h"
#include "platform/qt_desktop.h"
#include "platform/single_instance.h"
#include "platform/system_settings.h"
#include "ui/main/main_window.h"
#include "ui/person/open_settings.h"
#include "ui/startup/splash_window.h"
#include "ui/startup/startup_texts.h"

#include <QApplication>
#include <memory>

using namespace dosewick;

namespace {

// Opens the settings window modally for the main window's selected person, or in add mode.
void openSettings(MainWindow& window, Folders& folders, ProgramState& program, Desktop& desktop, DatePattern pattern)
{
    openSettingsWindow({folders, program, desktop, pattern, window.personSelector()}, &window);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dosewick"));
    QApplication::setApplicationVersion(QStringLiteral(DOSEWICK_VERSION));

    QtDesktop desktop;
    SingleInstance instance;
    if (!instance.acquire()) {
        desktop.show({StartupTexts::AlreadyRunning, ProgramTitle, Buttons::Ok, Answer::Ok, MessageIcon::Stop});
        return 0;
    }

    const QString dataFolder = chooseDataFolder(currentDataFolderPlaces());
    Folders folders(dataFolder);
    ProgramState program;
    const DatePattern pattern = systemDatePattern();

    // Built on "Start", after the data folder is fixed again; on the first use before the settings
    // window, which puts the new person into its selector.
    std::unique_ptr<MainWindow> mainWindow;
    auto window = [&]() -> MainWindow& {
        if (!mainWindow) {
            mainWindow = std::make_unique<MainWindow>(folders, program, desktop, pattern);
            mainWindow->setSettingsOpener([&] { openSettings(*mainWindow, folders, program, desktop, pattern); });
        }
        return *mainWindow;
    };

    SplashWindow::Steps steps;
    steps.nameListExists = [&] {
        folders = Folders(chooseDataFolder(currentDataFolderPlaces()));
        return nameListExists(folders);
    };
    steps.firstPerson = [&] {
        MainWindow& main = window();
        program.AddingName = true;
        openSettings(main, folders, program, desktop, pattern);
    };
    steps.mainWindow = [&] { window().exec(); };

    SplashWindow splash(desktop, dataFolder, steps);
    splash.exec();
    return 0;
}
