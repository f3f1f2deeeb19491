#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

namespace dosewick {

// The order in which dates are typed, shown and checked; fixed once at start-up.
enum class DatePattern { DayFirst, MonthFirst };

// "dd/mm/yyyy" or "mm/dd/yyyy": the form the user is told to type.
QString datePatternText(DatePattern pattern);

// Reads a date text: day and month of one or two digits in the pattern's order, separated by "/",
// then "/" and a year of two or four digits, or no year at all for `currentYear`. Two-digit years
// 00-29 are 2000-2029, 30-99 are 1930-1999. Only existing calendar dates are read.
std::optional<QDate> readDate(QStringView text, DatePattern pattern, int currentYear);

// The date check: whether the text reads as a date. It never rewrites the text.
inline bool isValidDate(QStringView text, DatePattern pattern, int currentYear)
{
    return readDate(text, pattern, currentYear).has_value();
}

// A date inside the calculation is a count of days that may carry a fraction of a day.
using DayCount = double;

inline DayCount toDayCount(QDate date)
{
    return static_cast<DayCount>(date.toJulianDay());
}

// The whole day of a day count as a date text in the pattern; the fraction is dropped, never
// rounded. A day outside the years 100-9999 (or not a finite number) has no text: empty.
QString dateText(DayCount days, DatePattern pattern);

QString dateText(QDate date, DatePattern pattern);

} // namespace dosewick
