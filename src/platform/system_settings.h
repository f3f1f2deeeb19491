#pragma once

#include "core/dates.h"

#include <QString>

namespace dosewick {

// Month-first only where the system's short date form puts the month before both day and year.
DatePattern datePatternFromFormat(const QString& shortDateFormat);
DatePattern systemDatePattern();

// The per-user folder of all data files, created when missing; empty when it cannot be made.
QString userDataFolder();

} // namespace dosewick
