/*
 * Starts the program: a command-line run returns before any QApplication exists; otherwise the Qt
 * application is named, the global button and menu behaviour installed, a second windowed copy
 * turned away, and the startup sequence run with a factory that chooses the data folder and builds
 * its history.
 */
#include "app/command_line.h"
#include "core/folders.h"
#include "core/history.h"
#include "platform/data_folder.h"
#include "platform/memory.h"
#include "platform/qt_desktop.h"
#include "platform/single_instance.h"
#include "platform/system_settings.h"
#include "ui/startup/startup_sequence.h"
#include "ui/startup/startup_texts.h"
#include "ui/widgets/click_keys.h"
#include "ui/widgets/reader_menus.h"

#include <QApplication>
#include <memory>

using namespace dosewick;

int main(int argc, char* argv[])
{
    keepFreedMemoryForReuse();
    // The command line only reads, so it may run beside a windowed copy.
    if (isCommandLineRun(argc, argv))
        return runCommandLine(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dosewick"));
    QApplication::setApplicationVersion(QStringLiteral(DOSEWICK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.dosewick.Dosewick"));
    installReturnOnButtons();
    installReaderMenus();

    QtDesktop desktop;
    SingleInstance instance;
    if (!instance.acquire()) {
        desktop.show({StartupTexts::AlreadyRunning, ProgramTitle, Buttons::Ok, Answer::Ok, MessageIcon::Stop});
        // A copy that finds another already running shows the message and still ends with 0.
        return 0;
    }

    // Every save keeps the version it replaces, in the history of the data folder in use.
    std::unique_ptr<History> history;
    // Folders gets only a raw pointer into `history`; declared before `sequence`, it is destroyed
    // after it.
    StartupSequence sequence(
        desktop,
        [&history] {
            const DataFolderPlaces places = currentDataFolderPlaces();
            const QString folder = chooseDataFolder(places);
            history = std::make_unique<History>(folder, historyFolderFor(folder, places));
            return Folders(folder, history.get());
        },
        systemDatePattern());
    sequence.run();
    return 0;
}
