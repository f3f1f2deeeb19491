#pragma once

#include <QString>

namespace dosewick {

// The quantity dialog's New Total: the existing quantity plus or minus the amount, both read as
// number texts, written as plain decimal text ("-" when negative, no thousands separators, no
// fraction for a whole number). Empty when the total is not a finite number.
QString adjustedTotal(const QString& existing, const QString& amount, bool add);

} // namespace dosewick
