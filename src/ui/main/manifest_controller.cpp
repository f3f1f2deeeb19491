#include "ui/main/manifest_controller.h"

#include "core/calculation.h"
#include "core/file_stamp.h"
#include "core/manifest_file.h"
#include "core/name_list.h"
#include "core/person_details.h"
#include "platform/desktop.h"
#include "ui/main/history_texts.h"
#include "ui/main/main_texts.h"
#include "ui/main/person_view.h"
#include "ui/widgets/changed_file.h"
#include "ui/widgets/filtered_line_edit.h"
#include "ui/widgets/kept_version.h"
#include "ui/widgets/reader_names.h"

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
    {
        const Manifest::ViewUpdates once(m_manifest);
        Calculate(m_manifest, m_state, m_desktop.today(), m_pattern);
    }
    if (m_calculated)
        m_calculated();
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
    // The working folder still is the folder of the person shown so far.
    if (m_state.ChangesMade && !settleChanges(MainTexts::SwitchQuestion)) {
        // Not now, or the save failed: the person shown stays, with the edits.
        m_view->restoreSelection(m_shownPerson);
        return;
    }
    if (m_view->anyEntrySelected() && m_tableReplacing)
        m_tableReplacing();
    if (m_view->selectedEntry() == 0) {
        m_program.AddingName = true;
        m_folders.enterDataFolder();
        m_shownPerson.clear();
        m_view->openSettings();
        const Manifest::ViewUpdates once(m_manifest);
        emptyTable(m_manifest, m_state);
        m_dialogChanges.clear();
        return;
    }
    m_program.AddingName = false;
    if (!m_view->anyEntrySelected()) {
        showBirthAndReference();
        return;
    }
    const QString person = m_view->selectorText();
    m_shownPerson = person;
    if (!loadPerson(person))
        m_desktop.inform(MainTexts::CannotFindDetails + QDir::toNativeSeparators(m_folders.dataFolder() + person));
    m_view->savedManifestChanged();
    warnAboutUtf8Files();
}

// Said once the table is whole: a message box while the views wait would show the cells half updated.
void ManifestController::warnAboutUtf8Files()
{
    warnIfWrittenAsUtf8(m_desktop, m_manifestStamp, m_folders.workingFile(ManifestFileName));
    warnIfWrittenAsUtf8(m_desktop, m_detailsStamp, m_folders.workingFile(DetailsFileName));
}

ManifestController::Settled ManifestController::askAboutChanges(const QString& question)
{
    m_desktop.beep();
    Message ask{question, MainTexts::QuitTitle, Buttons::YesNo, Answer::Yes, MessageIcon::Question};
    ask.dismissible = true;
    switch (m_desktop.show(ask)) {
    case Answer::Yes:
        // Without a person there is nowhere to save to; nothing goes into the data folder itself.
        if (!m_folders.workingIsDataFolder())
            return save() ? Settled::Saved : Settled::Stay;
        return Settled::GivenUp;
    case Answer::No:
        return Settled::GivenUp;
    default:
        return Settled::Stay;
    }
}

bool ManifestController::settleChanges(const QString& question)
{
    const Settled settled = askAboutChanges(question);
    if (settled == Settled::GivenUp)
        m_state.ChangesMade = false;
    return settled != Settled::Stay;
}

bool ManifestController::showBirthAndReference()
{
    // Without a details file the boxes keep what they show.
    const ReadResult<std::optional<BirthAndReference>> details = readBirthAndReference(m_folders, &m_detailsStamp);
    if (details.ok() && details.value)
        m_view->setDateOfBirthAndReference(details.value->dateOfBirth, details.value->reference);
    return details.ok();
}

// Returns false on an error that the caller reports. Whatever happens, the header shows nothing
// of the person shown before, and the table never keeps that person's rows.
bool ManifestController::loadPerson(const QString& person)
{
    m_dialogChanges.clear();
    const Manifest::ViewUpdates once(m_manifest);
    const auto failed = [this](const ManifestHeader& header) {
        m_view->setHeader(header);
        emptyTable(m_manifest, m_state);
        emptyRemainingQuantities();
        return false;
    };
    const ManifestHeader fresh{ManifestTitle, {}, {}, {}};
    if (!m_folders.enterPersonFolder(person) || !QFileInfo(m_folders.workingFolder()).isDir())
        return failed(fresh);
    const QString path = m_folders.workingFile(ManifestFileName);
    if (!QFileInfo::exists(path)) {
        m_manifestStamp = FileStamp();
        m_view->setHeader({fresh.title, person, {}, {}});
        emptyTable(m_manifest, m_state);
        emptyRemainingQuantities();
        // Without a manifest, a details file that cannot be read is passed over.
        showBirthAndReference();
        return true;
    }
    // One read serves the table and the stamp that a later save compares with the disk.
    const ReadResult<QByteArray> bytes = readFileBytes(path);
    m_manifestStamp = bytes.ok() ? FileStamp(bytes.value) : FileStamp();
    const ReadResult<ManifestFileFields> content =
        bytes.ok() ? splitManifest(bytes.value) : ReadResult<ManifestFileFields>::failure(bytes.error);
    if (!content.ok()) {
        m_unreadableFolder = m_folders.workingFolder();
        return failed(content.value.header);
    }
    m_view->setHeader(content.value.header);
    m_state.LoadingManifest = true;
    applyManifestFields(content.value, m_manifest);
    emptyRemainingQuantities();
    calculate();
    m_state.LoadingManifest = false;
    // The rows were read: a details file that cannot be read is said, and the rows stay.
    return showBirthAndReference();
}

bool ManifestController::restore(const KeptVersion& version)
{
    // The files behind the table and the boxes above it, and the list behind the selector.
    const bool shownTable = !m_shownPerson.isEmpty() && version.owner == m_shownPerson &&
                            (version.file == ManifestFileName || version.file == DetailsFileName);
    const bool nameList = version.owner == ListsOwner && version.file == NameListFileName;
    // Edits given up stay marked until the restore holds: a failed one leaves them as they were.
    bool givenUp = false;
    if ((shownTable || nameList) && m_state.ChangesMade) {
        const Settled settled = askAboutChanges(MainTexts::SwitchQuestion);
        if (settled == Settled::Stay)
            return false;
        givenUp = settled == Settled::GivenUp;
    }
    const QString target =
        (version.owner == ListsOwner ? m_folders.dataFolder() : m_folders.personFolder(version.owner)) + version.file;
    const ReadResult<QByteArray> bytes = readFileBytes(version.path);
    const Status saved =
        bytes.ok() ? saveFileAtomically(target, bytes.value, m_folders.history()) : Status::failure(bytes.error);
    if (!saved.ok()) {
        m_desktop.beep();
        m_desktop.inform(HistoryTexts::NotRestored + saved.error);
        return false;
    }
    if (givenUp) {
        m_state.ChangesMade = false;
        // The name list restored: the rows given up leave the screen too, the file's come back.
        if (!shownTable && !m_shownPerson.isEmpty()) {
            if (m_tableReplacing)
                m_tableReplacing();
            loadPerson(m_shownPerson);
            m_view->savedManifestChanged();
        }
    }
    tellVersionNotKept(m_desktop, m_folders.history());
    if (shownTable) {
        if (m_tableReplacing)
            m_tableReplacing();
        m_unreadableFolder.clear();
        if (!loadPerson(m_shownPerson))
            m_desktop.inform(MainTexts::CannotFindDetails + QDir::toNativeSeparators(m_folders.workingFolder()));
        m_view->savedManifestChanged();
    }
    return true;
}

void ManifestController::showNobody()
{
    if (m_tableReplacing)
        m_tableReplacing();
    const Manifest::ViewUpdates once(m_manifest);
    emptyTable(m_manifest, m_state);
    m_state.ChangesMade = false;
    m_dialogChanges.clear();
    m_shownPerson.clear();
    m_view->savedManifestChanged();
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
    const QString path = m_folders.workingFile(ManifestFileName);
    if (!mayReplaceChangedFile(m_desktop, m_manifestStamp, path))
        return false;
    if (!m_unreadableFolder.isEmpty() && m_unreadableFolder == m_folders.workingFolder() && QFileInfo::exists(path)) {
        const QString kept = keepUnreadableManifest();
        if (kept.isEmpty()) {
            m_desktop.beep();
            m_desktop.inform(MainTexts::SaveFailed + MainTexts::UnreadableNotKept);
            return false;
        }
        m_unreadableFolder.clear();
        m_desktop.inform(MainTexts::UnreadableKept + QDir::toNativeSeparators(kept));
    }
    const ReadResult<QByteArray> bytes = formatManifest(m_view->header(), m_manifest);
    if (bytes.ok() && !mayReEncode(m_desktop, m_manifestStamp, path, bytes.value))
        return false;
    // On the disk before the file, so that the file is never judged without them; a save that
    // fails takes them back. Records that cannot be written stop no save.
    History* history = m_folders.history();
    const std::vector<DeliveryRecord> records =
        bytes.ok() ? recordsOfSave(m_dialogChanges, m_manifest, bytes.value) : std::vector<DeliveryRecord>();
    const ReadResult<DeliveryRecordsBefore> recorded = history && !records.empty()
                                                           ? addDeliveryRecords(*history, m_shownPerson, records)
                                                           : ReadResult<DeliveryRecordsBefore>();
    const Status status = bytes.ok() ? saveFileAtomically(path, bytes.value, history) : Status::failure(bytes.error);
    if (!status.ok()) {
        putBack(recorded.value);
        m_desktop.beep();
        m_desktop.inform(MainTexts::SaveFailed + status.error);
        return false;
    }
    m_manifestStamp = FileStamp(bytes.value);
    m_state.ChangesMade = false;
    m_dialogChanges.clear();
    m_view->savedManifestChanged();
    m_desktop.inform(MainTexts::DataSaved);
    tellVersionNotKept(m_desktop, m_folders.history());
    if (!recorded.ok())
        m_desktop.show(
            {MainTexts::DialogChangesNotKept.arg(recorded.error), {}, Buttons::Ok, Answer::Ok, MessageIcon::Warning});
    return true;
}

void ManifestController::noteDialogChange(int row, double added)
{
    if (added == 0 || m_shownPerson.isEmpty())
        return;
    m_dialogChanges.push_back({.date = m_desktop.today(),
                               .person = m_shownPerson,
                               .medication = m_manifest.text(row, Column::medname).trimmed(),
                               .strength = m_manifest.text(row, Column::strength).trimmed(),
                               .added = added});
}

void ManifestController::settingsButton()
{
    if (!m_view->anyEntrySelected()) {
        m_desktop.beep();
        m_desktop.inform(MainTexts::SelectNameFirst);
        return;
    }
    // With "Add Name" selected there is no person to show the settings of.
    if (m_view->namesPerson())
        m_view->openSettings();
    if (m_program.NameRemoved) {
        // The deleted person's rows must not stay on screen, nor wait to be saved; Rem. Qty and
        // the header boxes stay.
        showNobody();
        m_program.NameRemoved = false;
    }
}

void ManifestController::exit()
{
    if (m_state.ChangesMade && !settleChanges(MainTexts::ExitQuestion))
        return;
    m_view->endProgram();
}

CharVerdict ManifestController::judgeChar(CellPosition cell, QChar ch)
{
    return judgeCellChar(cell.column, ch, m_view->anyEntrySelected());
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
    // Only once the message is gone: readers would hear the cell the focus was going to last.
    if (verdict.keepFocus)
        announceFocusLater(*m_grid->cell(cell));
    if (verdict.recalculate)
        calculate();
}

void ManifestController::fillAuditDateToday(int row)
{
    m_state.TodayDate = m_desktop.today();
    const Manifest::ViewUpdates once(m_manifest);
    m_manifest.setText(row, Column::Date1, dateText(m_state.TodayDate, m_pattern));
}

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
