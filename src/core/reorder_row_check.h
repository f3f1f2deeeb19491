#pragma once

#include "core/dates.h"
#include "core/manifest.h"

#include <QString>

namespace dosewick {

// Why a row in use cannot be calculated for the re-order list, or nothing when it can.
QString rowProblem(const ManifestRow& row, DatePattern pattern, int year);

} // namespace dosewick
