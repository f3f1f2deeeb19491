/*
 * Computes the New Total from two number texts. to_chars writes it in general format with fifteen
 * significant digits, and each exponent "e" becomes "E"; for example, 1e20 gives "1E+20".
 */
#include "core/quantity_total.h"

#include "core/numeric_value.h"

#include <array>
#include <charconv>
#include <cmath>

namespace dosewick {

QString adjustedTotal(const QString& existing, const QString& amount, bool add)
{
    const double base = NumericValue(existing);
    const double change = NumericValue(amount);
    const double total = add ? base + change : base - change;
    if (!std::isfinite(total))
        return {};
    // Fifteen significant digits, so that 0.1 + 0.2 shows as 0.3.
    std::array<char, 40> buffer{};
    // A negative zero, as from "-0" minus "0", is turned into 0 so that it is written as "0"
    // rather than "-0".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), total == 0 ? 0.0 : total,
                                      std::chars_format::general, 15);
    QString text;
    for (const char* p = buffer.data(); p != result.ptr; ++p)
        text += QChar(static_cast<char16_t>(*p == 'e' ? 'E' : *p));
    return text;
}

} // namespace dosewick
