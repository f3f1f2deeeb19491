/*
 * Reads and writes the program's date texts in day-first or month-first order. readDate splits the
 * text at its slashes and checks each part as ASCII digits with digitsValue. It expands two-digit
 * years and rejects dates that do not exist on the calendar. The dateText overloads write
 * two-digit day and month and a four-digit year, and give empty text outside the years 100 to
 * 9999.
 */
#include "core/dates.h"

#include <array>
#include <cmath>

namespace dosewick {
namespace {

// Parses one or two (or, for years, two or four) ASCII digits; -1 for anything else.
int digitsValue(QStringView part, qsizetype minLength, qsizetype maxLength)
{
    const qsizetype n = part.size();
    // For example, "7" with lengths 1 to 2 reads as 7, while "123" and "" both give -1.
    if (n < minLength || n > maxLength)
        return -1;
    int value = 0;
    for (const QChar ch : part) {
        if (ch < u'0' || ch > u'9')
            return -1;
        value = value * 10 + (ch.unicode() - u'0');
    }
    return value;
}

const QDate firstShownDay(100, 1, 1);
const QDate lastShownDay(9999, 12, 31);

} // namespace

QString datePatternText(DatePattern pattern)
{
    return pattern == DatePattern::DayFirst ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy");
}

std::optional<QDate> readDate(QStringView text, DatePattern pattern, int currentYear)
{
    const qsizetype firstSlash = text.indexOf(u'/');
    if (firstSlash < 0)
        return std::nullopt;
    const qsizetype secondSlash = text.indexOf(u'/', firstSlash + 1);
    const QStringView first = text.first(firstSlash);
    const QStringView second =
        secondSlash < 0 ? text.sliced(firstSlash + 1) : text.sliced(firstSlash + 1, secondSlash - firstSlash - 1);

    int year = currentYear;
    if (secondSlash >= 0) {
        const QStringView yearPart = text.sliced(secondSlash + 1);
        // A three-digit year is rejected here, because digitsValue would otherwise accept it
        // within 2 to 4. A year part that holds a further slash fails the digit check.
        year = yearPart.size() == 3 ? -1 : digitsValue(yearPart, 2, 4);
        if (year < 0)
            return std::nullopt;
        if (yearPart.size() == 2)
            year += year < 30 ? 2000 : 1900;
    }
    const int a = digitsValue(first, 1, 2);
    const int b = digitsValue(second, 1, 2);
    if (a < 0 || b < 0)
        return std::nullopt;
    // Worked example: "9/12/26" in DayFirst gives a=9, b=12 and year 2026, which is 9 December. In
    // MonthFirst the same text is 12 September.
    const int day = pattern == DatePattern::DayFirst ? a : b;
    const int month = pattern == DatePattern::DayFirst ? b : a;
    // QDate has no year 0; a year of "0000" is no date.
    if (year == 0 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

QString dateText(QDate date, DatePattern pattern)
{
    if (!date.isValid() || date < firstShownDay || date > lastShownDay)
        return {};
    const int first = pattern == DatePattern::DayFirst ? date.day() : date.month();
    const int second = pattern == DatePattern::DayFirst ? date.month() : date.day();
    const int year = date.year();
    auto digit = [](int value) { return QChar(static_cast<char16_t>(u'0' + value % 10)); };
    // The range check above keeps the year at four digits. For example, 9 December 2026 in
    // DayFirst becomes "09/12/2026".
    const std::array<QChar, 10> text = {
        digit(first / 10), digit(first),     u'/',       digit(second / 10), digit(second), u'/', digit(year / 1000),
        digit(year / 100), digit(year / 10), digit(year)};
    return QString(text.data(), text.size());
}

QString dateText(DayCount days, DatePattern pattern)
{
    if (!std::isfinite(days))
        return {};
    // Flooring drops the fraction, so 2461000.7 and 2461000.0 give the same day.
    const double whole = std::floor(days);
    if (whole < toDayCount(firstShownDay) || whole > toDayCount(lastShownDay))
        return {};
    return dateText(QDate::fromJulianDay(static_cast<qint64>(whole)), pattern);
}

} // namespace dosewick
