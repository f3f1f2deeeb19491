/*
 * Tells whether dates are read month first or day first, from a given short date format or the
 * system locale's own.
 */
#include "platform/system_settings.h"

#include <QLocale>

namespace dosewick {

DatePattern datePatternFromFormat(const QString& shortDateFormat)
{
    const qsizetype month = shortDateFormat.indexOf(u'M');
    const qsizetype day = shortDateFormat.indexOf(u'd');
    const qsizetype year = shortDateFormat.indexOf(u'y');
    // A missing letter gives -1 and wins no comparison: "M/d/yy" is month first, while "d/M/yy",
    // "yy/M/d" and a format with no M are day first.
    const bool monthFirst = month >= 0 && (day < 0 || month < day) && (year < 0 || month < year);
    return monthFirst ? DatePattern::MonthFirst : DatePattern::DayFirst;
}

DatePattern systemDatePattern()
{
    return datePatternFromFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
}

} // namespace dosewick
