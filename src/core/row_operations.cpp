#include "core/row_operations.h"

namespace dosewick {

void moveRow(Manifest& manifest, int from, int to)
{
    for (const Column column : {Column::medname, Column::strength, Column::Date1, Column::qty, Column::am, Column::pm,
                                Column::other, Column::Text1, Column::reorder}) {
        // Read at each step: a recalculation set off by the Audit Date write may change the source.
        manifest.setText(to, column, manifest.text(from, column));
    }
    manifest.setReorderBackground(to, manifest.appearance(from).reorderBackground);
    manifest.setReorderTextColour(to, manifest.appearance(from).reorderText);
    manifest.setText(to, Column::leadtime, manifest.text(from, Column::leadtime));
    manifest.setText(to, Column::Comment, manifest.text(from, Column::Comment));
}

void tidyRow(Manifest& manifest, int row)
{
    if (!manifest.rowInUse(row))
        manifest.emptyRow(row);
}

bool insertRow(Manifest& manifest, ManifestState& state, int row)
{
    if (manifest.rowInUse(MaxRowIndex))
        return false;
    const auto before = manifest.rows();
    for (int t = MaxRowIndex; t > row; --t) {
        moveRow(manifest, t - 1, t);
        tidyRow(manifest, t);
    }
    manifest.emptyRow(row);
    const bool changed = manifest.rows() != before;
    state.ChangesMade = state.ChangesMade || changed;
    return changed;
}

bool deleteRow(Manifest& manifest, ManifestState& state, const ProgramState& program, int row)
{
    if (state.LoadingManifest || program.NameRemoved || program.SaveInProgress || row <= 0 || row >= MaxRowIndex ||
        !manifest.rowInUse(row + 1))
        return false;
    const auto before = manifest.rows();
    for (int t = row; t < MaxRowIndex; ++t) {
        moveRow(manifest, t + 1, t);
        tidyRow(manifest, t);
    }
    manifest.emptyRow(MaxRowIndex);
    const bool changed = manifest.rows() != before;
    state.ChangesMade = state.ChangesMade || changed;
    return changed;
}

} // namespace dosewick
