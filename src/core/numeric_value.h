#pragma once

#include <QStringView>

namespace dosewick {

// Reads a number text the way every cell is read: blanks, tabs and line feeds are ignored
// anywhere, then the longest leading decimal number is taken ("." is always the point);
// no number at all reads as 0. A number too large for a double reads as +/- infinity.
double NumericValue(QStringView text);

} // namespace dosewick
