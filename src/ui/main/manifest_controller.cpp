#include "ui/main/manifest_controller.h"

#include "core/calculation.h"
#include "core/manifest_file.h"
#include "core/person_details.h"
#include "platform/desktop.h"
#include "ui/main/main_texts.h"
#include "ui/main/person_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dosewick {

ManifestController::ManifestController(Manifest& manifest, Folders& folders, ProgramState& program, Desktop& desktop,
                                       DatePattern pattern)
    : m_manifest(manifest), m_folders(folders), m_program(program), m_desktop(desktop), m_pattern(pattern)
{
    m_manifest.addListener([this](int row, Column column, Manifest::Change change) {
        if (column == Column::Date1 && change == Manifest::Change::Text)
            auditDateChanged(row);
    });
}

void ManifestController::attach(PersonView& view, ManifestGrid& grid)
{
    m_view = &view;
    m_grid = &grid;
}

bool ManifestController::activate()
{
    if (m_state.WindowActivated)
        return false;
    m_state.TodayDate = m_desktop.today();
    calculate();
    m_state.WindowActivated = true;
    return true;
}

void ManifestController::calculate()
{
    Calculate(m_manifest, m_state, m_desktop.today(), m_pattern);
}

void ManifestController::auditDateChanged(int row)
{
    if (auditDateChangeRecalculates(m_manifest.row(row), m_state.WindowActivated))
        calculate();
}

void ManifestController::emptyRemainingQuantities()
{
    for (int row = 0; row <= MaxRowIndex; ++row) {
        m_manifest.setText(row, Column::Label4, QString());
        m_manifest.setRemainingBackground(row, RemainingBackground::ButtonFace);
    }
}

void ManifestController::selectPerson()
{
    if (m_program.SelectorQuiet)
        return;
    if (m_state.ChangesMade) {
        m_desktop.beep();
        // The working folder still is the folder of the person shown so far.
        if (m_desktop.askYesNo(MainTexts::SwitchQuestion, MainTexts::QuitTitle) == Answer::Yes)
            save();
        m_state.ChangesMade = false;
    }
    const int entry = m_view->selectedEntry();
    if (entry == 0) {
        m_program.AddingName = true;
        m_folders.enterDataFolder();
        m_view->openSettings();
        emptyTable(m_manifest, m_state);
        return;
    }
    m_program.AddingName = false;
    if (entry > 0 && !loadPerson(m_view->selectorText())) {
        // Never leave the previous person's rows under the new person's name.
        emptyTable(m_manifest, m_state);
        emptyRemainingQuantities();
        m_desktop.inform(MainTexts::CannotFindDetails +
                         QDir::toNativeSeparators(m_folders.dataFolder() + m_view->selectorText()));
        return;
    }
    if (entry < 0)
        showBirthAndReference();
}

bool ManifestController::showBirthAndReference()
{
    // Without a details file the boxes keep what they show.
    const ReadResult<std::optional<BirthAndReference>> details = readBirthAndReference(m_folders);
    if (details.ok() && details.value)
        m_view->setDateOfBirthAndReference(details.value->dateOfBirth, details.value->reference);
    return details.ok();
}

// Returns false on an error that the caller reports.
bool ManifestController::loadPerson(const QString& person)
{
    if (!m_folders.enterPersonFolder(person) || !QFileInfo(m_folders.workingFolder()).isDir())
        return false;
    const bool hasManifest = QFileInfo::exists(m_folders.workingFile(ManifestFileName));
    if (hasManifest) {
        const ReadResult<ManifestFileContent> content = readManifestFile(m_folders);
        if (!content.ok()) {
            m_unreadableFolder = m_folders.workingFolder();
            return false;
        }
        m_view->setHeader(content.value.header);
        m_state.LoadingManifest = true;
        applyManifestContent(content.value, m_manifest);
        emptyRemainingQuantities();
        calculate();
        m_state.LoadingManifest = false;
    } else {
        emptyTable(m_manifest, m_state);
        emptyRemainingQuantities();
    }
    // Without a manifest, a details file that cannot be read is passed over.
    return showBirthAndReference() || !hasManifest;
}

void ManifestController::saveButton()
{
    m_program.SaveInProgress = true;
    save();
    m_program.SaveInProgress = false;
}

QString ManifestController::keepUnreadableManifest()
{
    const QString original = m_folders.workingFile(ManifestFileName);
    QString kept = original + QStringLiteral(".unreadable");
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = original + QStringLiteral(".unreadable%1").arg(n);
    return QFile::copy(original, kept) ? kept : QString();
}

bool ManifestController::save()
{
    // Nothing that is written into the data folder itself is ever read again.
    if (m_folders.workingIsDataFolder()) {
        m_desktop.beep();
        m_desktop.inform(MainTexts::SelectNameFirst);
        return false;
    }
    m_state.ChangesMade = false;
    if (!m_unreadableFolder.isEmpty() && m_unreadableFolder == m_folders.workingFolder() &&
        QFileInfo::exists(m_folders.workingFile(ManifestFileName))) {
        const QString kept = keepUnreadableManifest();
        if (kept.isEmpty()) {
            m_state.ChangesMade = true;
            m_desktop.beep();
            m_desktop.inform(MainTexts::SaveFailed + MainTexts::UnreadableNotKept);
            return false;
        }
        m_unreadableFolder.clear();
        m_desktop.inform(MainTexts::UnreadableKept + QDir::toNativeSeparators(kept));
    }
    const Status status = writeManifestFile(m_folders, m_view->header(), m_manifest);
    if (!status.ok()) {
        m_state.ChangesMade = true;
        m_desktop.beep();
        m_desktop.inform(MainTexts::SaveFailed + status.error);
        return false;
    }
    m_desktop.inform(MainTexts::DataSaved);
    return true;
}

void ManifestController::settingsButton()
{
    const QString selected = m_view->selectorText();
    if (selected == MainTexts::SelectName) {
        m_desktop.beep();
        m_desktop.inform(MainTexts::SelectNameFirst);
        return;
    }
    if (selected != MainTexts::AddName)
        m_view->openSettings();
    if (m_program.NameRemoved) {
        // The deleted person's rows must not stay on screen; Rem. Qty and the header boxes stay.
        emptyTable(m_manifest, m_state);
        m_program.NameRemoved = false;
    }
}

void ManifestController::exit()
{
    if (m_state.ChangesMade) {
        m_desktop.beep();
        // A save that failed keeps the program open, so the changes are not lost unasked.
        if (m_desktop.askYesNo(MainTexts::ExitQuestion, MainTexts::QuitTitle) == Answer::Yes && !save())
            return;
    }
    m_view->endProgram();
}

CharVerdict ManifestController::judgeChar(CellPosition cell, QChar ch)
{
    return judgeCellChar(cell.column, ch, m_view->selectedEntry() >= 0);
}

void ManifestController::charRefused(const CharVerdict& verdict)
{
    m_desktop.beep();
    if (!verdict.message.isEmpty())
        m_desktop.inform(verdict.message);
}

void ManifestController::cellLeft(CellPosition cell)
{
    const LeaveVerdict verdict =
        judgeLeave(cell.column, m_manifest.row(cell.row), m_pattern, m_desktop.today().year(), m_state.WindowActivated);
    if (verdict.keepFocus)
        m_grid->returnFocus(cell);
    if (verdict.clearText)
        m_manifest.setText(cell.row, cell.column, QString());
    if (!verdict.message.isEmpty()) {
        m_desktop.beep();
        m_desktop.inform(verdict.message);
    }
    if (verdict.recalculate)
        calculate();
}

void ManifestController::cellDoubleClicked(CellPosition cell)
{
    if (cell.column != Column::Date1)
        return;
    m_state.TodayDate = m_desktop.today();
    m_manifest.setText(cell.row, Column::Date1, dateText(m_state.TodayDate, m_pattern));
}

void ManifestController::headerDoubleClicked(int) {}

void ManifestController::nameCharRefused()
{
    m_desktop.beep();
}

void ManifestController::settingsReminder()
{
    m_desktop.beep();
    m_desktop.inform(MainTexts::UseSettings);
}

void ManifestController::selectorKeyRefused()
{
    m_desktop.beep();
    m_desktop.inform(MainTexts::SelectorKey);
}

} // namespace dosewick
