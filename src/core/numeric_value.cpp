#include "core/numeric_value.h"

#include <QVarLengthArray>
#include <charconv>
#include <limits>

namespace dosewick {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct NumberPrefix
{
    std::size_t length = 0;        // 0: no number
    std::size_t exponentStart = 0; // index of "e"/"E" when an exponent was taken, else length
};

// Longest prefix forming [sign] digits [. digits] [exponent] with at least one mantissa digit.
NumberPrefix numberPrefix(const char* s, std::size_t n)
{
    std::size_t i = 0;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < n && isDigit(s[i]); ++i)
        ++digits;
    if (i < n && s[i] == '.')
        for (++i; i < n && isDigit(s[i]); ++i)
            ++digits;
    if (digits == 0)
        return {};
    NumberPrefix prefix{i, i};
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            ++j;
        const std::size_t firstDigit = j;
        while (j < n && isDigit(s[j]))
            ++j;
        if (j > firstDigit)
            prefix.length = j;
    }
    return prefix;
}

// For a number from_chars could not represent: true when it is too large (rather than too small).
bool overflows(const char* mantissa, const char* mantissaEnd, const char* exponent, const char* end)
{
    long long magnitude = 0; // decimal exponent of the first significant digit, roughly
    bool seenPoint = false;
    bool seenSignificant = false;
    for (const char* p = mantissa; p != mantissaEnd; ++p) {
        if (*p == '.') {
            seenPoint = true;
        } else if (!seenSignificant && *p == '0') {
            if (seenPoint)
                --magnitude;
        } else if (!seenSignificant) {
            seenSignificant = true;
            if (seenPoint)
                --magnitude;
        } else if (!seenPoint) {
            ++magnitude;
        }
    }
    long long exponentValue = 0;
    if (exponent != end) {
        const char* p = exponent + 1;
        const bool negative = *p == '-';
        if (*p == '+' || *p == '-')
            ++p;
        for (; p != end && exponentValue < 1'000'000; ++p)
            exponentValue = exponentValue * 10 + (*p - '0');
        if (negative)
            exponentValue = -exponentValue;
    }
    return magnitude + exponentValue > 0;
}

} // namespace

double NumericValue(QStringView text)
{
    // Only ASCII can belong to a number, so the first other character ends it.
    QVarLengthArray<char, 64> ascii;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u' ' || u == u'\t' || u == u'\n')
            continue;
        if (u >= 0x80)
            break;
        ascii.append(static_cast<char>(u));
    }
    const char* s = ascii.data();
    const NumberPrefix prefix = numberPrefix(s, static_cast<std::size_t>(ascii.size()));
    if (prefix.length == 0)
        return 0.0;

    const char* begin = s;
    const bool negative = *begin == '-';
    if (*begin == '+' || *begin == '-')
        ++begin; // from_chars takes no sign of its own but "-", and never "+"
    double value = 0.0;
    const auto result = std::from_chars(begin, s + prefix.length, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value = overflows(begin, s + prefix.exponentStart, s + prefix.exponentStart, s + prefix.length)
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    else if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

} // namespace dosewick
