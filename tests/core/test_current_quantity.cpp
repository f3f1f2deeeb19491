/*
 * Tests CurrentQuantityView. On switchOn it rolls each row's Quantity from the row's Audit Date to
 * a given today by that row's daily dose, and sets Audit Date to today. On switchOff it puts back
 * the Quantity and Audit Date values it kept. A Fixture holds a Manifest, its ManifestState and
 * the view: the state must record today, must not show ChangesMade after rolling, and must have
 * CalculationEnabled again after switching off. Rows with no readable audit date are left as they
 * are, and a forgotten view writes nothing into whatever table it is later given.
 */
#include "core/current_quantity.h"
#include "test_main.h"

#include <QTest>

using namespace dosewick;

namespace {

// A fixed today, the day after 29 February 2024, so day counts across the leap day are checked.
const QDate today(2024, 3, 1);
// The tested row is kept apart from the neighbour in row 0.
constexpr int testRow = 6;

struct Fixture
{
    Manifest manifest;
    ManifestState state;
    CurrentQuantityView view;

    // Row 0 has a quantity but no audit date, so switchOn must leave it at 5.
    Fixture()
    {
        // A neighbour that keeps its values in every case.
        manifest.setText(0, Column::medname, QStringLiteral("Neighbour"));
        manifest.setText(0, Column::qty, QStringLiteral("5"));
    }
};

} // namespace

class TestCurrentQuantity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rollForwardAndBack_data();
    void rollForwardAndBack();
    void auditDateWriteSeesRolledQuantity();
    void switchingOffRestoresEveryRowWithoutCalculating();
    void forgottenViewRestoresNothing();
};

void TestCurrentQuantity::rollForwardAndBack_data()
{
    QTest::addColumn<QString>("audit");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("am");
    QTest::addColumn<QString>("pm");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("current"); // empty: the row stays as it is

    // 20/02 to 01/03/2024 is 10 days, so at 1 + 1 a day 28 - 20 = 8, written with a leading blank
    // as positive results are.
    QTest::addRow("ten days ago") << "20/02/2024"
                                  << "28"
                                  << "1"
                                  << "1"
                                  << ""
                                  << " 8";
    QTest::addRow("empty audit date") << ""
                                      << "28"
                                      << "1"
                                      << "1"
                                      << ""
                                      << "";
    QTest::addRow("unreadable audit date") << "45/45/2015"
                                           << "28"
                                           << "1"
                                           << "1"
                                           << ""
                                           << "";
    // Five days ahead rolls back: 10 + 5 × 1 = 15.
    QTest::addRow("audit date in the future") << "06/03/2024"
                                              << "10"
                                              << "1"
                                              << ""
                                              << ""
                                              << " 15";
    // Ten days at 1 a day from 5 gives -5; a negative result has no leading blank and is not held
    // at zero.
    QTest::addRow("below zero") << "20/02/2024"
                                << "5"
                                << ""
                                << "1"
                                << ""
                                << "-5";
    // 27/02 to 01/03/2024 is 3 days, so 10 - 3 × 0.5 = 8.5.
    QTest::addRow("fraction") << "27/02/2024"
                              << "10"
                              << "0.5"
                              << ""
                              << ""
                              << " 8.5";
    // One day at an Other dose of 2, from 12abc read as its leading 12, gives 10.
    QTest::addRow("other dose, number text") << "29/02/2024"
                                             << "12abc"
                                             << ""
                                             << ""
                                             << "2"
                                             << " 10";
    // 29/2 is taken in today's year, 2024, where that day exists; one day at 1 from 3 gives 2.
    QTest::addRow("no year: the current one") << "29/2"
                                              << "3"
                                              << "1"
                                              << ""
                                              << ""
                                              << " 2";
    // Zero days leave the number as it is, but 7 is still rewritten with a leading blank.
    QTest::addRow("counted today") << "01/03/2024"
                                   << "7"
                                   << "3"
                                   << ""
                                   << ""
                                   << " 7";
}

void TestCurrentQuantity::rollForwardAndBack()
{
    QFETCH(QString, audit);
    QFETCH(QString, quantity);
    QFETCH(QString, am);
    QFETCH(QString, pm);
    QFETCH(QString, other);
    QFETCH(QString, current);
    Fixture f;
    f.manifest.setText(testRow, Column::Date1, audit);
    f.manifest.setText(testRow, Column::qty, quantity);
    f.manifest.setText(testRow, Column::am, am);
    f.manifest.setText(testRow, Column::pm, pm);
    f.manifest.setText(testRow, Column::other, other);
    // Kept to compare against after switching off.
    const Manifest before = f.manifest;

    f.view.switchOn(f.manifest, f.state, today, DatePattern::DayFirst);
    QVERIFY(f.view.isOn());
    QCOMPARE(f.state.TodayDate, today);
    // An empty expectation means every row, the tested one included, stays as it was.
    if (current.isEmpty()) {
        QCOMPARE(f.manifest.rows(), before.rows());
    } else {
        QCOMPARE(f.manifest.text(testRow, Column::qty), current);
        // The audit date moves to today whenever the quantity rolls.
        QCOMPARE(f.manifest.text(testRow, Column::Date1), QStringLiteral("01/03/2024"));
        QCOMPARE(f.manifest.text(0, Column::qty), QStringLiteral("5"));
    }
    // Rolling is a view, not an edit, so ChangesMade stays false.
    QVERIFY(!f.state.ChangesMade);

    f.view.switchOff(f.manifest, f.state);
    QVERIFY(!f.view.isOn());
    // Switching off restores every row exactly, whether the row was rolled or left alone.
    QCOMPARE(f.manifest.rows(), before.rows());
    QVERIFY(f.state.CalculationEnabled);
}

void TestCurrentQuantity::auditDateWriteSeesRolledQuantity()
{
    Fixture f;
    f.manifest.setText(testRow, Column::Date1, QStringLiteral("02/29/2024"));
    f.manifest.setText(testRow, Column::qty, QStringLiteral("20"));
    f.manifest.setText(testRow, Column::am, QStringLiteral("1"));
    QString quantityAtDateWrite;
    // Records the quantity at the moment Audit Date is written, to check the order of the two
    // writes.
    f.manifest.addListener([&](int row, Column column, Manifest::Change) {
        if (row == testRow && column == Column::Date1)
            quantityAtDateWrite = f.manifest.text(row, Column::qty);
    });
    f.view.switchOn(f.manifest, f.state, today, DatePattern::MonthFirst);
    // 02/29/2024 in month-first order is one day before 1 March, and 20 - 1 = 19 is already in
    // place when the date is written, so Quantity is written first.
    QCOMPARE(quantityAtDateWrite, QStringLiteral(" 19"));
    // The new date is written in the same month-first pattern.
    QCOMPARE(f.manifest.text(testRow, Column::Date1), QStringLiteral("03/01/2024"));
}

void TestCurrentQuantity::switchingOffRestoresEveryRowWithoutCalculating()
{
    Fixture f;
    f.manifest.setText(testRow, Column::Date1, QStringLiteral("20/02/2024"));
    f.manifest.setText(testRow, Column::qty, QStringLiteral("28"));
    const Manifest before = f.manifest;
    f.view.switchOn(f.manifest, f.state, today, DatePattern::DayFirst);
    // Edits made while the view is on: to Audit Date and Quantity are undone, others stay.
    f.manifest.setText(12, Column::qty, QStringLiteral("9"));
    f.manifest.setText(12, Column::Date1, QStringLiteral("01/01/2024"));
    f.manifest.setText(testRow, Column::Comment, QStringLiteral("checked"));

    QList<int> restoredWhileEnabled;
    // Records the row of any restoring write made while calculation is enabled.
    f.manifest.addListener([&](int row, Column, Manifest::Change) {
        if (f.state.CalculationEnabled)
            restoredWhileEnabled.append(row);
    });
    f.view.switchOff(f.manifest, f.state);
    // No row is recorded: calculation stays disabled while switchOff writes back and is enabled
    // only afterwards.
    QCOMPARE(restoredWhileEnabled, QList<int>());
    QVERIFY(f.state.CalculationEnabled);
    // Row 12 is back to empty and the tested row back to its values from before switchOn, while
    // the Comment edit stays.
    QCOMPARE(f.manifest.text(12, Column::qty), QString());
    QCOMPARE(f.manifest.text(12, Column::Date1), QString());
    QCOMPARE(f.manifest.text(testRow, Column::qty), QStringLiteral("28"));
    QCOMPARE(f.manifest.text(testRow, Column::Date1), QStringLiteral("20/02/2024"));
    QCOMPARE(f.manifest.text(testRow, Column::Comment), QStringLiteral("checked"));
}

// Once another person's rows have replaced the table, switching off must not bring the kept
// values into them.
void TestCurrentQuantity::forgottenViewRestoresNothing()
{
    Fixture f;
    f.manifest.setText(testRow, Column::Date1, QStringLiteral("20/02/2024"));
    f.manifest.setText(testRow, Column::qty, QStringLiteral("28"));
    f.view.switchOn(f.manifest, f.state, today, DatePattern::DayFirst);
    // forget turns the view off without writing anything back into f.manifest.
    f.view.forget();
    QVERIFY(!f.view.isOn());

    Manifest other;
    other.setText(testRow, Column::Date1, QStringLiteral("11/11/2023"));
    other.setText(testRow, Column::qty, QStringLiteral("100"));
    const Manifest before = other;
    // A table with its own values in the tested row must come through unchanged.
    f.view.switchOff(other, f.state);
    QCOMPARE(other.rows(), before.rows());
}

DOSEWICK_TEST_APPLESS_MAIN(TestCurrentQuantity)
#include "test_current_quantity.moc"
