#pragma once

namespace dosewick {

class Manifest;
class ManifestGrid;

// Names every cell of the table for screen readers ("Medication, row 3"). A Re-order By or Rem.
// Qty cell also says its colour and what it means, and follows the calculation as it changes,
// so colour is never the only signal.
void nameTableForReaders(Manifest& manifest, ManifestGrid& grid);

} // namespace dosewick
