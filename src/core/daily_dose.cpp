/*
 * Reads a row's AM, PM and Other parts, and adds them into the daily dose the calculation uses.
 */
#include "core/daily_dose.h"

#include "core/numeric_value.h"

namespace dosewick {

std::optional<double> DoseParts::total() const
{
    const auto& [am, pm, other] = parts;
    if (!am || !pm || !other)
        return std::nullopt;
    return *am + *pm + *other;
}

double calculatedDailyDose(const ManifestRow& row)
{
    const DoseParts dose = readDose([&](Column column) -> const QString& { return row.text(column); },
                                    [](const QString& text) { return std::optional<double>(NumericValue(text)); });
    // The reader always returns a value, so total() is never empty here and the dereference holds.
    return *dose.total();
}

} // namespace dosewick
