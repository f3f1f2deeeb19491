#include "core/history.h"
#include "core/history_report.h"
#include "core/manifest_file.h"
#include "core/name_list.h"
#include "ui/main/history_window.h"
#include "ui/main/main_window.h"
#include "ui/main/table_speech.h"
#include "ui/widgets/reader_combo_box.h"

#include <QComboBox>
#include <QShortcut>

namespace dosewick {

// The main window's way into the history: a key, no control, so nothing of the window or its
// printed page moves.

void MainWindow::wireHistory()
{
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
    connect(key, &QShortcut::activated, this, &MainWindow::openHistory);
}

void MainWindow::savedManifestChanged()
{
    const History* history = m_folders.history();
    const QString person = m_controller.shownPerson();
    // Heard on the rows by medication and strength, wherever they move.
    m_speech->setCountNotes(history && !person.isEmpty()
                                ? lastSaveCountNotes(*history, person,
                                                     m_folders.personFolder(person) + ManifestFileName,
                                                     m_controller.datePattern())
                                : CountNotes());
}

void MainWindow::openHistory()
{
    HistoryWindow window({m_folders.history(), m_folders, m_controller.shownPerson(), m_controller.datePattern(),
                          [this](const KeptVersion& version) {
                              if (!m_controller.restore(version))
                                  return false;
                              if (version.owner == ListsOwner && version.file == NameListFileName)
                                  refillSelector();
                              return true;
                          }},
                         this);
    window.exec();
    followChanges();
}

void MainWindow::refillSelector()
{
    const QString shown = m_controller.shownPerson();
    m_selector->clear();
    fillSelector();
    restoreSelection(shown);
    // A person no longer listed is no longer shown, and a Save has nowhere to go.
    if (!shown.isEmpty() && m_selector->currentIndex() < 0) {
        m_controller.showNobody();
        m_folders.enterDataFolder();
    }
}

} // namespace dosewick
