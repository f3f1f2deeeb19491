/*
 * Turns the audit date fill's row number boxes into row indices and writes one date into a run of
 * rows.
 */
#include "core/audit_date_fill.h"

#include "core/numeric_value.h"

#include <cmath>

namespace dosewick {

QString clampedRowNumber(const QString& text)
{
    QString clamped = text;
    // Examples: "0" becomes "1", "25" becomes "20", "7.5" stays as typed for rowIndexOf to round.
    if (NumericValue(clamped) < 1)
        clamped = QStringLiteral("1");
    if (NumericValue(clamped) > RowCount)
        clamped = QString::number(RowCount);
    return clamped;
}

int rowIndexOf(const QString& clampedRowNumber)
{
    const double index = NumericValue(clampedRowNumber) - 1;
    double whole = std::floor(index);
    const double fraction = index - whole;
    // Half rounds to even: "3.5" gives 2.5, floor 2 is even, index 2; "4.5" gives 3.5, floor 3 is
    // odd, index 4.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0))
        whole += 1;
    return static_cast<int>(whole);
}

void fillAuditDates(Manifest& manifest, int first, int last, const QString& date)
{
    for (int row = first; row <= last; ++row)
        manifest.setText(row, Column::Date1, date);
}

} // namespace dosewick
