/*
 * Carries out the table's commands: inserting or deleting a row, clearing the table, the quantity
 * and audit date dialogs, and switching the current-quantities view. Each command writes through
 * the Manifest and the controller's ManifestState, mostly inside a ViewUpdates scope, and the
 * header and speech follow the view's switch.
 */
#include "ui/main/table_commands.h"

#include "core/audit_date_fill.h"
#include "core/numeric_value.h"
#include "core/row_operations.h"
#include "platform/desktop.h"
#include "ui/dialogs/audit_date_dialog.h"
#include "ui/dialogs/quantity_dialog.h"
#include "ui/main/main_texts.h"
#include "ui/main/manifest_controller.h"
#include "ui/main/table_speech.h"
#include "ui/widgets/person_selector.h"

namespace dosewick {

TableCommands::TableCommands(Manifest& manifest, ManifestController& controller, ProgramState& program,
                             Desktop& desktop, ManifestGrid& grid, TableSpeech& speech, const PersonSelector& selector,
                             QWidget& window)
    : m_manifest(manifest), m_controller(controller), m_program(program), m_desktop(desktop), m_grid(grid),
      m_speech(speech), m_selector(selector), m_window(window)
{
}

void TableCommands::insertOrDeleteRow(int row)
{
    // Yes inserts, No deletes, Cancel does neither; the view is passed along so the
    // current-quantities view can follow the moved rows.
    const Answer answer =
        m_desktop.show({MainTexts::InsertOrDeleteRow, {}, Buttons::YesNoCancel, Answer::Yes, MessageIcon::None});
    const Manifest::ViewUpdates once(m_manifest);
    if (answer == Answer::Yes)
        insertRow(m_manifest, m_controller.state(), row, &m_view);
    else if (answer == Answer::No)
        deleteRow(m_manifest, m_controller.state(), m_program, row, &m_view);
}

void TableCommands::clearAll()
{
    ManifestState& state = m_controller.state();
    const Answer answer = m_desktop.show(
        {MainTexts::ClearAllQuestion, MainTexts::ClearAllTitle, Buttons::YesNo, Answer::No, MessageIcon::Question});
    if (answer == Answer::Yes) {
        const Manifest::ViewUpdates once(m_manifest);
        // The counted values kept by the view belong to rows that are gone now.
        forgetCurrentQuantities();
        emptyTable(m_manifest, state);
    }
    // Calculation is switched on whatever the answer.
    state.CalculationEnabled = true;
}

void TableCommands::openQuantityDialog(int row)
{
    ManifestState& state = m_controller.state();
    // Stored before the dialog opens; the write after it goes to the row kept in state.
    state.AdjustRowIndex = row;
    QuantityDialog dialog(m_manifest.text(row, Column::medname), m_manifest.text(row, Column::qty), m_window);
    dialog.exec();
    if (dialog.newTotal()) {
        const double before = NumericValue(m_manifest.text(state.AdjustRowIndex, Column::qty));
        m_manifest.setText(state.AdjustRowIndex, Column::qty, *dialog.newTotal());
        // The change is new minus old: Quantity 10 set to 14 gives 4, set to 6 gives -4.
        m_controller.noteDialogChange(state.AdjustRowIndex, NumericValue(*dialog.newTotal()) - before);
    }
    // Marked even when the dialog gave no new total.
    state.ChangesMade = true;
}

void TableCommands::openAuditDateDialog()
{
    // Nothing happens while no person is named.
    if (!m_selector.namesPerson())
        return;
    // Today's date in the controller's pattern is the dialog's proposal.
    AuditDateDialog dialog(dateText(m_desktop.today(), m_controller.datePattern()), m_desktop, &m_window);
    dialog.exec();
    const Manifest::ViewUpdates once(m_manifest);
    if (const std::optional<AuditDateFill>& fill = dialog.fill())
        fillAuditDates(m_manifest, fill->first, fill->last, fill->date);
}

void TableCommands::switchCurrentQuantities()
{
    const Manifest::ViewUpdates once(m_manifest);
    if (m_view.isOn())
        m_view.switchOff(m_manifest, m_controller.state());
    else
        m_view.switchOn(m_manifest, m_controller.state(), m_desktop.today(), m_controller.datePattern());
    m_grid.showQuantityHeaderAsCurrent(m_view.isOn());
    m_speech.setCurrentQuantities(m_view.isOn());
}

void TableCommands::forgetCurrentQuantities()
{
    // Nothing to forget while the view is off.
    if (!m_view.isOn())
        return;
    m_view.forget();
    m_grid.showQuantityHeaderAsCurrent(false);
    m_speech.setCurrentQuantities(false);
}

} // namespace dosewick
