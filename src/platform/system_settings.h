#pragma once

#include "core/dates.h"

#include <QString>

namespace dosewick {

// Month-first only where the system's short date form puts the month before both day and year.
DatePattern datePatternFromFormat(const QString& shortDateFormat);
DatePattern systemDatePattern();

} // namespace dosewick
