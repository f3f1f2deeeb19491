#include "ui/startup/startup_sequence.h"

#include "core/leftover_saves.h"
#include "core/name_list.h"
#include "platform/desktop.h"
#include "ui/main/main_window.h"
#include "ui/person/open_settings.h"
#include "ui/person/unlisted_folder_questions.h"
#include "ui/startup/listed_names_review.h"
#include "ui/startup/main_window_wiring.h"
#include "ui/startup/splash_window.h"

#include <QDir>

namespace dosewick {

StartupSequence::StartupSequence(Desktop& desktop, std::function<Folders()> dataFolder, DatePattern pattern)
    : m_desktop(desktop), m_dataFolder(std::move(dataFolder)), m_pattern(pattern), m_folders(m_dataFolder())
{
    SplashWindow::Steps steps;
    steps.nameListExists = [this] {
        m_folders = m_dataFolder();
        // Said now, before anyone types a person's details that could not be kept.
        const Status usable = checkDataFolder(m_folders);
        if (!usable.ok()) {
            m_desktop.beep();
            m_desktop.inform(usable.error);
        }
        // What a save cut short by a crash left beside its file; no other copy saves now.
        removeLeftoverSaves(m_folders.dataFolder());
        // Names are tidied first, so that a folder renamed with its name is not taken for one on no list.
        reviewListedNames(m_desktop, m_folders);
        if (usable.ok())
            offerUnlistedFolders(m_folders, m_desktop);
        return nameListExists(m_folders);
    };
    steps.firstPerson = [this] {
        MainWindow& main = mainWindowBuilt();
        m_program.AddingName = true;
        openSettingsWindow({m_folders, m_program, m_desktop, m_pattern, main.personSelector()}, &main);
    };
    steps.mainWindow = [this] { mainWindowBuilt().exec(); };
    m_splash = std::make_unique<SplashWindow>(m_desktop, QDir::toNativeSeparators(m_folders.dataFolder()), steps);
}

StartupSequence::~StartupSequence() = default;

void StartupSequence::run()
{
    m_splash->exec();
}

// Built on Start, once the data folder is fixed again; on the first use before the settings window,
// which puts the new person into its selector.
MainWindow& StartupSequence::mainWindowBuilt()
{
    if (!m_main)
        m_main = buildMainWindow(m_folders, m_program, m_desktop, m_pattern, [this] { end(); });
    return *m_main;
}

// The main window ends the whole program: every window closes and run() returns.
void StartupSequence::end()
{
    m_main->done(QDialog::Accepted);
    m_splash->done(QDialog::Accepted);
}

} // namespace dosewick
