#pragma once

#include "core/current_quantity.h"
#include "core/program_state.h"

class QWidget;

namespace dosewick {

class Desktop;
class ManifestController;
class ManifestGrid;
class PersonSelector;
class TableSpeech;

// What the main window does to many cells at once: inserting and deleting rows, Clear All, the
// quantity and audit-date dialogs, and the current-quantity view.
class TableCommands
{
public:
    TableCommands(Manifest& manifest, ManifestController& controller, ProgramState& program, Desktop& desktop,
                  ManifestGrid& grid, TableSpeech& speech, const PersonSelector& selector, QWidget& window);

    // Double-click on a Medication cell.
    void insertOrDeleteRow(int row);
    // "Clear All".
    void clearAll();
    // Double-click on a Quantity cell: frmaddsub.
    void openQuantityDialog(int row);
    // Double-click on the Audit Date header: frmdate, once a person is chosen.
    void openAuditDateDialog();
    // Double-click on the Quantity header.
    void switchCurrentQuantities();
    // Another person's rows replace the table: the view goes off without restoring anything.
    void forgetCurrentQuantities();

    [[nodiscard]] bool currentQuantitiesShown() const { return m_view.isOn(); }

private:
    Manifest& m_manifest;
    ManifestController& m_controller;
    ProgramState& m_program;
    Desktop& m_desktop;
    ManifestGrid& m_grid;
    TableSpeech& m_speech;
    const PersonSelector& m_selector;
    QWidget& m_window;
    CurrentQuantityView m_view;
};

} // namespace dosewick
