#pragma once

#include "core/manifest.h"

#include <QString>

namespace dosewick {

// A row number box of the audit date fill, counted from 1: a number below 1 becomes "1", then
// one above 20 becomes "20"; any other text stays as typed.
QString clampedRowNumber(const QString& text);

// The row index of a clamped row number: one less, a half rounded to the even neighbour.
int rowIndexOf(const QString& clampedRowNumber);

// Writes `date` unchanged into the Audit Date of rows `first` to `last`; none when first > last.
void fillAuditDates(Manifest& manifest, int first, int last, const QString& date);

} // namespace dosewick
