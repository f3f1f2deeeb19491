#pragma once

namespace dosewick {

class Manifest;
class ManifestGrid;

// Names every cell of the table for screen readers ("Medication, row 3"). A Re-order By or Rem.
// Qty cell also says its colour and what it means, and follows the calculation as it changes,
// so colour is never the only signal.
void nameTableForReaders(Manifest& manifest, ManifestGrid& grid);

// While the current-quantity view is on, the Quantity cells hold today's quantities and are named
// so ("Quantity today, row 3"); a Quantity cell with the focus is announced again.
void nameQuantityCells(ManifestGrid& grid, bool current);

} // namespace dosewick
