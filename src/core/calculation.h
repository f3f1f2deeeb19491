#pragma once

#include "core/dates.h"
#include "core/manifest.h"

#include <QString>

namespace dosewick {

// Works out Last Date, Re-order By with its urgency colour, Rem. Qty with its colour, and a
// default Lead Days of 7, for every row. Does nothing while state.CalculationEnabled is false;
// otherwise fixes state.TodayDate to `today` first. Never touches ChangesMade. A row unchanged
// since the last calculation on the same day is passed over: it would get the values it has.
void Calculate(Manifest& manifest, ManifestState& state, QDate today, DatePattern pattern);

// A remaining quantity as the Rem. Qty column shows it: a blank for zero or more, "-" for less,
// "." as the point, no zero before the point, no trailing zeros, at most 15 significant digits.
// Empty when the value is not a finite number.
QString remainingQuantityText(double value);

} // namespace dosewick
