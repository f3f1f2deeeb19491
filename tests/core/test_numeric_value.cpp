/*
 * Tests NumericValue, which reads a leading number out of free text in a lenient way. The data
 * rows fix its rules. Leading blanks and line feeds are skipped, and blanks and tabs inside the
 * number are ignored. The first other character ends the number, and text with no digits reads as
 * 0. A second test pins overflow to signed infinity, while underflow reads as 0.
 */
#include "core/numeric_value.h"
#include "test_main.h"

#include <QTest>
#include <cmath>

using namespace dosewick;

class TestNumericValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads_data();
    void reads();
    void tooLargeReadsAsInfinity();
};

void TestNumericValue::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // A null string reads as 0, the same as text with no digits.
    QTest::addRow("empty") << QString() << 0.0;
    QTest::addRow("plain") << QStringLiteral("60") << 60.0;
    QTest::addRow("letters after digits") << QStringLiteral("12abc") << 12.0;
    // A blank inside the number is skipped rather than ending it, so "1 5" reads as 15.
    QTest::addRow("blank inside") << QStringLiteral("1 5") << 15.0;
    QTest::addRow("point") << QStringLiteral("2.5") << 2.5;
    // Only a point separates decimals; a comma stops the read, so "1,5" gives 1.
    QTest::addRow("comma ends the number") << QStringLiteral("1,5") << 1.0;
    QTest::addRow("tab inside") << QStringLiteral("1\t2") << 12.0;
    QTest::addRow("line feed and leading blanks") << QStringLiteral("  \n7") << 7.0;
    QTest::addRow("exponent then junk") << QStringLiteral("-3e2x") << -300.0;
    // Blanks are skipped inside the exponent as well: "1 e 2" gives 1 × 10² = 100.
    QTest::addRow("exponent with blanks") << QStringLiteral("1 e 2") << 100.0;
    // An 'e' with no exponent digits after it is dropped and the mantissa stands alone.
    QTest::addRow("incomplete exponent") << QStringLiteral("4e") << 4.0;
    QTest::addRow("incomplete signed exponent") << QStringLiteral("4e-") << 4.0;
    QTest::addRow("leading point") << QStringLiteral(".5") << 0.5;
    QTest::addRow("trailing point") << QStringLiteral("5.") << 5.0;
    QTest::addRow("plus sign") << QStringLiteral("+8") << 8.0;
    QTest::addRow("sign only") << QStringLiteral("-") << 0.0;
    QTest::addRow("point only") << QStringLiteral(".") << 0.0;
    QTest::addRow("letters only") << QStringLiteral("abc") << 0.0;
    // The slash ends the number, so only the first field of a date is read.
    QTest::addRow("a date reads its day") << QStringLiteral("01/03/2024") << 1.0;
    // Unlike a tab or a line feed, a carriage return is not skipped and ends the number.
    QTest::addRow("carriage return ends") << QStringLiteral("3\r4") << 3.0;
    QTest::addRow("non-ascii ends") << QStringLiteral("3\u00BD") << 3.0;
    QTest::addRow("tiny underflows to zero") << QStringLiteral("1e-999") << 0.0;
    // A 1 placed after 400 zeros behind the point is smaller than the smallest double, so it reads
    // as 0 rather than failing.
    QTest::addRow("many leading zeros") << QStringLiteral("0.%1").arg(QString(400, u'0')) + u'1' << 0.0;
}

void TestNumericValue::reads()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(NumericValue(text), expected);
}

void TestNumericValue::tooLargeReadsAsInfinity()
{
    QCOMPARE(NumericValue(u"1e999"), std::numeric_limits<double>::infinity());
    QCOMPARE(NumericValue(u"-1e999"), -std::numeric_limits<double>::infinity());
    // Four hundred nines exceed the largest double, about 1.8e308, so they also read as infinity.
    QCOMPARE(NumericValue(QString(400, u'9')), std::numeric_limits<double>::infinity());
}

DOSEWICK_TEST_APPLESS_MAIN(TestNumericValue)
#include "test_numeric_value.moc"
