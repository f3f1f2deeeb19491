/*
 * Tests the date helpers. readDate reads slash-separated day, month and year text in a given
 * DatePattern, uses the year it is passed when none is written, and must agree with isValidDate.
 * dateText turns a fractional day count from toDayCount back into text, and datePatternText names
 * each pattern.
 */
#include "core/dates.h"
#include "test_main.h"

#include <QTest>

using namespace dosewick;

// Lets DatePattern be used as a QTest data column.
Q_DECLARE_METATYPE(dosewick::DatePattern)

namespace {
// Passed to readDate, so rows with no year do not depend on the clock.
constexpr int currentYear = 2024;
const auto dmy = DatePattern::DayFirst;
const auto mdy = DatePattern::MonthFirst;
} // namespace

class TestDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readDate_data();
    void readDate();
    void dateTextDropsFraction_data();
    void dateTextDropsFraction();
    void patternText();
};

void TestDates::readDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DatePattern>("pattern");
    QTest::addColumn<QDate>("expected"); // invalid: the check fails

    QTest::addRow("dmy plain") << QStringLiteral("01/03/2024") << dmy << QDate(2024, 3, 1);
    QTest::addRow("mdy plain") << QStringLiteral("03/01/2024") << mdy << QDate(2024, 3, 1);
    // 31 February, and 29 February 2023, fail because the date does not exist, not because of the
    // format.
    QTest::addRow("31 February") << QStringLiteral("31/02/2015") << dmy << QDate();
    QTest::addRow("29 February leap year") << QStringLiteral("29/02/2024") << dmy << QDate(2024, 2, 29);
    QTest::addRow("29 February common year") << QStringLiteral("29/02/2023") << dmy << QDate();
    // With two parts the pattern decides the order: 1/2 is 1 February day-first and 2 January
    // month-first.
    QTest::addRow("no year: current year") << QStringLiteral("1/2") << dmy << QDate(currentYear, 2, 1);
    QTest::addRow("no year mdy") << QStringLiteral("1/2") << mdy << QDate(currentYear, 1, 2);
    // Two-digit years 00 to 29 land in 2000 to 2029, and 30 to 99 in 1930 to 1999, as the rows
    // either side of 29 and 30 show.
    QTest::addRow("two-digit year 24") << QStringLiteral("01/02/24") << dmy << QDate(2024, 2, 1);
    QTest::addRow("two-digit year 29") << QStringLiteral("01/02/29") << dmy << QDate(2029, 2, 1);
    QTest::addRow("two-digit year 30") << QStringLiteral("01/02/30") << dmy << QDate(1930, 2, 1);
    QTest::addRow("two-digit year 99") << QStringLiteral("01/02/99") << dmy << QDate(1999, 2, 1);
    QTest::addRow("two-digit year 00") << QStringLiteral("01/02/00") << dmy << QDate(2000, 2, 1);
    // Month 13 fails on whichever side of the day it stands.
    QTest::addRow("month 13 mdy") << QStringLiteral("13/01/2024") << mdy << QDate();
    QTest::addRow("month 13 dmy") << QStringLiteral("01/13/2024") << dmy << QDate();
    QTest::addRow("day 0") << QStringLiteral("0/1/2024") << dmy << QDate();
    QTest::addRow("letters") << QStringLiteral("ab/cd/efgh") << dmy << QDate();
    QTest::addRow("letter in year") << QStringLiteral("01/02/20x4") << dmy << QDate();
    // Only two- and four-digit years are read; one, three and five digits fail.
    QTest::addRow("three-digit year") << QStringLiteral("01/02/202") << dmy << QDate();
    QTest::addRow("five-digit year") << QStringLiteral("01/02/20245") << dmy << QDate();
    QTest::addRow("one-digit year") << QStringLiteral("01/02/4") << dmy << QDate();
    // Day and month take at most two digits.
    QTest::addRow("three-digit day") << QStringLiteral("001/02/2024") << dmy << QDate();
    QTest::addRow("empty year after slash") << QStringLiteral("01/02/") << dmy << QDate();
    QTest::addRow("empty day") << QStringLiteral("/02/2024") << dmy << QDate();
    QTest::addRow("four parts") << QStringLiteral("01/02/20/24") << dmy << QDate();
    QTest::addRow("digits alone") << QStringLiteral("01022024") << dmy << QDate();
    QTest::addRow("empty") << QString() << dmy << QDate();
    QTest::addRow("single blank") << QStringLiteral(" ") << dmy << QDate();
    // No blanks are trimmed, so a single leading blank fails the whole text.
    QTest::addRow("blank around") << QStringLiteral(" 01/02/2024") << dmy << QDate();
    QTest::addRow("other separator") << QStringLiteral("01-02-2024") << dmy << QDate();
    QTest::addRow("99/99") << QStringLiteral("99/99") << dmy << QDate();
    // Year 0000 fails, while a four-digit early year such as 0150 reads.
    QTest::addRow("year 0000") << QStringLiteral("01/01/0000") << dmy << QDate();
    QTest::addRow("four-digit early year") << QStringLiteral("01/01/0150") << dmy << QDate(150, 1, 1);
}

void TestDates::readDate()
{
    QFETCH(QString, text);
    QFETCH(DatePattern, pattern);
    QFETCH(QDate, expected);

    const std::optional<QDate> read = dosewick::readDate(text, pattern, currentYear);
    QCOMPARE(read.value_or(QDate()), expected);
    // isValidDate must agree with readDate on every row.
    QCOMPARE(isValidDate(text, pattern, currentYear), expected.isValid());
}

void TestDates::dateTextDropsFraction_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<DatePattern>("pattern");
    QTest::addColumn<QString>("expected");

    // The day count of 1 March 2024, the base for the fraction rows.
    const double first = toDayCount(QDate(2024, 3, 1));
    QTest::addRow("whole day dmy") << first << dmy << QStringLiteral("01/03/2024");
    QTest::addRow("whole day mdy") << first << mdy << QStringLiteral("03/01/2024");
    // The fraction is dropped toward the earlier day: +0.99 stays on 1 March and -0.5 falls back
    // to 29 February.
    QTest::addRow("fraction dropped, not rounded") << first + 0.99 << dmy << QStringLiteral("01/03/2024");
    QTest::addRow("negative fraction goes back a day") << first - 0.5 << dmy << QStringLiteral("29/02/2024");
    // Only years 100 to 9999 are shown, with the year padded to four digits; outside that range,
    // and for infinity or NaN, the text is empty.
    QTest::addRow("year 100 shown") << toDayCount(QDate(100, 1, 1)) << dmy << QStringLiteral("01/01/0100");
    QTest::addRow("year 99 empty") << toDayCount(QDate(99, 12, 31)) << dmy << QString();
    QTest::addRow("year 9999 shown") << toDayCount(QDate(9999, 12, 31)) << dmy << QStringLiteral("31/12/9999");
    QTest::addRow("year 10000 empty") << toDayCount(QDate(10000, 1, 1)) << dmy << QString();
    QTest::addRow("infinite empty") << std::numeric_limits<double>::infinity() << dmy << QString();
    QTest::addRow("nan empty") << std::numeric_limits<double>::quiet_NaN() << dmy << QString();
}

void TestDates::dateTextDropsFraction()
{
    QFETCH(double, days);
    QFETCH(DatePattern, pattern);
    QFETCH(QString, expected);
    QCOMPARE(dateText(days, pattern), expected);
}

void TestDates::patternText()
{
    QCOMPARE(datePatternText(dmy), QStringLiteral("dd/mm/yyyy"));
    QCOMPARE(datePatternText(mdy), QStringLiteral("mm/dd/yyyy"));
}

DOSEWICK_TEST_APPLESS_MAIN(TestDates)
#include "test_dates.moc"
