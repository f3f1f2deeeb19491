#pragma once

#include "core/dates.h"
#include "core/manifest.h"
#include "core/row_operations.h"

#include <array>

namespace dosewick {

// The Quantity header's current-quantity view: every row's audit date and quantity rolled
// forward to today, and the counted values put back when the view is switched off.
class CurrentQuantityView final : public RowSteps
{
public:
    [[nodiscard]] bool isOn() const { return m_on; }

    // Keeps every row's Audit Date and Quantity, then rolls each row with an audit date forward:
    // Quantity first, then Audit Date, so that the Audit Date write (which may recalculate)
    // sees the rolled-forward quantity. A row whose audit date cannot be read stays as it is.
    void switchOn(Manifest& manifest, ManifestState& state, QDate today, DatePattern pattern);
    // Puts the kept values back with the calculation switched off meanwhile; nothing recalculates.
    void switchOff(Manifest& manifest, ManifestState& state);
    // Another person's rows are about to replace the table: the kept values must never reach them.
    void forget();

    // While the view is on, each kept pair travels with its row through an insert or a delete,
    // so that switching off puts every count back on its own medication.
    void rowMoved(int from, int to) override;
    void rowEmptied(int row) override;

private:
    struct Kept
    {
        QString auditDate;
        QString quantity;
    };
    std::array<Kept, RowCount> m_kept{};
    bool m_on = false;
};

} // namespace dosewick
