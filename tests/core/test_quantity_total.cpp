/*
 * Tests adjustedTotal, which adds an amount to, or takes it from, an existing total given as text
 * and returns the result as text. Both inputs are read leniently, so letters count as 0. The
 * result is shown in plain decimal, with no binary residue and no thousands separator. A fraction
 * keeps its leading zero and minus zero shows as 0. A sum too large to show comes back empty.
 */
#include "core/quantity_total.h"
#include "test_main.h"

#include <QTest>

using namespace dosewick;

class TestQuantityTotal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void total_data();
    void total();
};

void TestQuantityTotal::total_data()
{
    // Columns: the existing text, the amount, true to add or false to subtract, and the text
    // expected.
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("expected");

    QTest::addRow("28 + 56") << "28"
                             << "56" << true << "84";
    QTest::addRow("28 - 7") << "28"
                            << "7" << false << "21";
    QTest::addRow("10 + 2.5") << "10"
                              << "2.5" << true << "12.5";
    QTest::addRow("empty existing") << ""
                                    << "30" << true << "30";
    QTest::addRow("letters count as 0") << "28"
                                        << "abc" << true << "28";
    QTest::addRow("below zero") << "5"
                                << "7.5" << false << "-2.5";
    QTest::addRow("a fraction keeps its zero") << "0"
                                               << ".5" << true << "0.5";
    // In binary, 0.1 + 0.2 is not exactly 0.3, so the result must be rounded for display to read
    // "0.3".
    QTest::addRow("no binary residue") << "0.1"
                                       << "0.2" << true << "0.3";
    QTest::addRow("zero, not minus zero") << "-0"
                                          << "0" << true << "0";
    QTest::addRow("existing with a leading blank") << " 8"
                                                   << "20" << true << "28";
    QTest::addRow("a thousand, no separator") << "999"
                                              << "1001" << true << "2000";
    // 1e308 + 1e308 overflows to infinity, which gives an empty string rather than a number.
    QTest::addRow("too large to show") << "1e308"
                                       << "1e308" << true << "";
}

void TestQuantityTotal::total()
{
    QFETCH(QString, existing);
    QFETCH(QString, amount);
    QFETCH(bool, add);
    QFETCH(QString, expected);
    QCOMPARE(adjustedTotal(existing, amount, add), expected);
}

DOSEWICK_TEST_APPLESS_MAIN(TestQuantityTotal)
#include "test_quantity_total.moc"
