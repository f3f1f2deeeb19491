/*
 * Inserts and deletes manifest rows by copying each row one place along with moveRow, emptying any
 * copy that has no Medication, and telling an optional RowSteps of every move and emptying. Both
 * operations compare rows() before and after, so ChangesMade is set only by a real change.
 */
#include "core/row_operations.h"

namespace dosewick {

void moveRow(Manifest& manifest, int from, int to)
{
    for (const Column column : EarlyRowColumns) {
        // Read at each step: a recalculation set off by the Audit Date write may change the source.
        manifest.setText(to, column, manifest.text(from, column));
    }
    manifest.setReorderBackground(to, manifest.appearance(from).reorderBackground);
    manifest.setReorderTextColour(to, manifest.appearance(from).reorderText);
    for (const Column column : LaterRowColumns)
        manifest.setText(to, column, manifest.text(from, column));
}

bool tidyRow(Manifest& manifest, int row)
{
    if (manifest.rowInUse(row))
        return false;
    manifest.emptyRow(row);
    return true;
}

namespace {

// One step of a row operation: the row moves, then is tidied, and the steps hear both.
void moveAndTidy(Manifest& manifest, int from, int to, RowSteps* steps)
{
    moveRow(manifest, from, to);
    if (steps)
        steps->rowMoved(from, to);
    if (tidyRow(manifest, to) && steps)
        steps->rowEmptied(to);
}

void emptyRowTold(Manifest& manifest, int row, RowSteps* steps)
{
    manifest.emptyRow(row);
    if (steps)
        steps->rowEmptied(row);
}

} // namespace

bool insertRow(Manifest& manifest, ManifestState& state, int row, RowSteps* steps)
{
    if (manifest.rowInUse(MaxRowIndex))
        return false;
    const auto before = manifest.rows();
    // Walks from the last row upwards so that each row is copied before it is overwritten: with
    // MaxRowIndex 5 and row 2, rows 4→5, 3→4 and 2→3 move, and then row 2 is emptied.
    for (int t = MaxRowIndex; t > row; --t)
        moveAndTidy(manifest, t - 1, t, steps);
    emptyRowTold(manifest, row, steps);
    const bool changed = manifest.rows() != before;
    state.ChangesMade = state.ChangesMade || changed;
    return changed;
}

bool deleteRow(Manifest& manifest, ManifestState& state, const ProgramState& program, int row, RowSteps* steps)
{
    if (state.LoadingManifest || program.NameRemoved || program.SaveInProgress || row <= 0 || row >= MaxRowIndex ||
        !manifest.rowInUse(row + 1))
        return false;
    const auto before = manifest.rows();
    // Walks downwards, each row taking the one below it; the last row is emptied once it has been
    // copied up.
    for (int t = row; t < MaxRowIndex; ++t)
        moveAndTidy(manifest, t + 1, t, steps);
    emptyRowTold(manifest, MaxRowIndex, steps);
    const bool changed = manifest.rows() != before;
    state.ChangesMade = state.ChangesMade || changed;
    return changed;
}

} // namespace dosewick
