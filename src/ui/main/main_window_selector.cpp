#include "core/name_list.h"
#include "ui/main/main_window.h"
#include "ui/widgets/changed_file.h"
#include "ui/widgets/filtered_line_edit.h"
#include "ui/widgets/person_selector.h"
#include "ui/widgets/reader_combo_box.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>

namespace dosewick {

// The main window as the person selector that other windows see, and the selector's own keys.

void MainWindow::fillSelector()
{
    m_selector->addItem(SelectorTexts::AddName);
    // The data folder's list, whichever person's folder is the working folder.
    const Folders data(m_folders.dataFolder(), m_folders.history());
    FileStamp stamp;
    const ReadResult<QStringList> names = readNameList(data, &stamp);
    m_selector->addItems(names.value);
    warnIfWrittenAsUtf8(m_desktop, stamp, data.dataFile(NameListFileName));
    m_selector->setCurrentIndex(-1);
}

void MainWindow::selectEntry(int index)
{
    m_selector->setCurrentIndex(index);
    m_controller.selectPerson();
    followChanges();
}

int MainWindow::selectedEntry() const
{
    return m_selector->currentIndex();
}

int MainWindow::entryCount() const
{
    return m_selector->count();
}

QString MainWindow::entryText(int index) const
{
    return m_selector->itemText(index);
}

void MainWindow::appendEntry(const QString& name)
{
    m_selector->addItem(name);
}

void MainWindow::removeEntry(int index)
{
    m_selector->removeItem(index);
}

void MainWindow::restoreSelection(const QString& person)
{
    for (int entry = 1; entry < m_selector->count(); ++entry) {
        if (!person.isEmpty() && m_selector->itemText(entry) == person) {
            m_selector->setCurrentIndex(entry);
            return;
        }
    }
    m_selector->setCurrentIndex(-1);
}

void MainWindow::clearSelection()
{
    m_selector->setCurrentIndex(-1);
}

QString MainWindow::selectorText() const
{
    return m_selector->currentIndex() < 0 ? SelectorTexts::SelectName : m_selector->currentText();
}

void MainWindow::setDateOfBirthAndReference(const QString& dateOfBirth, const QString& reference)
{
    m_dob->setText(dateOfBirth);
    m_ref->setText(reference);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_selector && selectorEventRefused(*event))
        return true;
    if (watched == m_selector->view()->window() && event->type() == QEvent::Show)
        QTimer::singleShot(0, this, [this] { announceSelectorEntry(); });
    return QDialog::eventFilter(watched, event);
}

// The open list tells readers only that it has the focus, and its first entry is heard from the
// first move on: the entry it opens at is announced once it is shown.
void MainWindow::announceSelectorEntry()
{
    QAbstractItemView* list = m_selector->view();
    const QModelIndex current = list->currentIndex();
    if (!list->isVisible() || !current.isValid())
        return;
    QAccessibleEvent focus(list, QAccessible::Focus);
    focus.setChild(current.row());
    QAccessible::updateAccessibility(&focus);
}

// A person is chosen from the open list, by click or keys, never one step at a time on the closed
// selector: every step would load a person and might ask to save.
bool MainWindow::selectorEventRefused(QEvent& event)
{
    if (event.type() == QEvent::Wheel)
        return true;
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        m_selector->showPopup();
        return true;
    default:
        break;
    }
    // The selector takes no typed character: names are added through "Add Name".
    if (typedCharacter(key)) {
        m_controller.selectorKeyRefused();
        return true;
    }
    return false;
}

} // namespace dosewick
