#pragma once

#include "core/dates.h"
#include "core/delivery_record.h"
#include "core/file_stamp.h"
#include "core/folders.h"
#include "core/history.h"
#include "core/manifest.h"
#include "core/program_state.h"
#include "ui/main/manifest_grid.h"

#include <functional>

namespace dosewick {

class Desktop;
class PersonView;

// The main window's rules: person selection and loading, saving, exit, and every cell rule.
class ManifestController final : public GridHandler
{
public:
    ManifestController(Manifest& manifest, Folders& folders, ProgramState& program, Desktop& desktop,
                       DatePattern pattern);

    void attach(PersonView& view, ManifestGrid& grid);

    ManifestState& state() { return m_state; }
    [[nodiscard]] const ManifestState& state() const { return m_state; }
    [[nodiscard]] DatePattern datePattern() const { return m_pattern; }

    // The first activation fixes today and calculates; returns true that once, so the caption
    // gets today's date only once.
    bool activate();
    void calculate();
    void selectPerson();
    void saveButton();
    // Returns false when the save failed; the user has been told why.
    bool save();
    void exit();
    // Opens the settings window for the selected person; empties the table after a deletion.
    void settingsButton();
    // The person whose table is shown; empty for none.
    [[nodiscard]] const QString& shownPerson() const { return m_shownPerson; }
    // Gives a kept version back as a save, which keeps the version it replaces in turn. A file of
    // the person shown, or the name list, asks first about unsaved edits as a switch of person
    // does; the person's table and details are read again. False when nothing was restored; the
    // user has been told why.
    bool restore(const KeptVersion& version);
    // The shown person's rows leave the screen and wait for no save; Rem. Qty and the boxes above
    // the table stay.
    void showNobody();

    // GridHandler
    CharVerdict judgeChar(CellPosition cell, QChar ch) override;
    void charRefused(const CharVerdict& verdict) override;
    void changeMarked() override { m_state.ChangesMade = true; }
    void cellLeft(CellPosition cell) override;
    // Today's date into an Audit Date cell, without marking a change.
    void fillAuditDateToday(int row);
    // What the quantity dialog added to `row`'s Quantity (taken away: below zero): the save that
    // writes the table keeps it with its version, so that the count check tells it from a recount.
    void noteDialogChange(int row, double added);
    // Runs just before another person's rows, or none, replace the table.
    void setTableReplacing(std::function<void()> hook) { m_tableReplacing = std::move(hook); }
    // Called after every calculation of the table, once its rows show the result.
    void setCalculated(std::function<void()> hook) { m_calculated = std::move(hook); }

    // The boxes above the table.
    void nameCharRefused();
    void settingsReminder();
    void selectorKeyRefused();

private:
    void auditDateChanged(int row);
    enum class Settled { Saved, GivenUp, Stay };
    // Asks whether to save the changes first; ChangesMade is left as it is.
    Settled askAboutChanges(const QString& question);
    // As askAboutChanges, clearing ChangesMade when given up; true when the caller may go on.
    bool settleChanges(const QString& question);
    bool loadPerson(const QString& person);
    bool showBirthAndReference();
    void emptyRemainingQuantities();
    QString keepUnreadableManifest();
    void warnAboutUtf8Files();

    Manifest& m_manifest;
    Folders& m_folders;
    ProgramState& m_program;
    Desktop& m_desktop;
    DatePattern m_pattern;
    ManifestState m_state;
    PersonView* m_view = nullptr;
    ManifestGrid* m_grid = nullptr;
    // The working folder whose manifest could not be read: a save must keep that file first.
    QString m_unreadableFolder;
    // The person whose table is shown; empty for none.
    QString m_shownPerson;
    // The manifest file as last read or written, to notice another program's change.
    FileStamp m_manifestStamp;
    // The details file as last read, to name it when another program saved it as UTF-8.
    FileStamp m_detailsStamp;
    std::function<void()> m_tableReplacing;
    std::function<void()> m_calculated;
    // The quantity dialog's changes since the table was read or saved; no save key yet.
    std::vector<DeliveryRecord> m_dialogChanges;
};

} // namespace dosewick
