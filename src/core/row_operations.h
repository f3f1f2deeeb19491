#pragma once

#include "core/manifest.h"
#include "core/program_state.h"

namespace dosewick {

// Told of each step of an insert or a delete, so that values kept beside the table (the
// current-quantity view's counted values) follow their rows exactly as the cells do.
class RowSteps
{
public:
    virtual ~RowSteps() = default;
    virtual void rowMoved(int from, int to) = 0;
    virtual void rowEmptied(int row) = 0;
};

// Writes row `from` into row `to` cell by cell, in the order an Audit Date listener relies on:
// EarlyRowColumns (Medication to Re-order By), the Re-order By background and text colour, then
// LaterRowColumns (Lead Days, Comment). Re-order bold and Rem. Qty stay with `to`.
void moveRow(Manifest& manifest, int from, int to);

// A row without a Medication loses whatever else it holds; returns whether it was emptied.
bool tidyRow(Manifest& manifest, int row);

// Inserts a blank row at `row`, moving the rows below it down by one; the last row's content is
// overwritten. Refused silently while the last row is in use. Sets ChangesMade only when the
// table changed; returns whether it did.
bool insertRow(Manifest& manifest, ManifestState& state, int row, RowSteps* steps = nullptr);

// Deletes `row`, closing the gap from below. Refused silently while a manifest is being loaded,
// a person has just been removed or a save runs, for the first and the last row, and when the
// next row is not in use. Sets ChangesMade only when the table changed; returns whether it did.
bool deleteRow(Manifest& manifest, ManifestState& state, const ProgramState& program, int row,
               RowSteps* steps = nullptr);

} // namespace dosewick
