/*
 * Checks how typed row numbers for an audit-date fill are clamped and which rows then receive the
 * date. Each data row gives the two typed texts, the texts clampedRowNumber must return, and a
 * pattern of written rows. The test compares the clamped texts, turns them into indices with
 * rowIndexOf, fills an empty manifest with fillAuditDates and checks the Date1 cell of every row.
 */
#include "core/audit_date_fill.h"
#include "test_main.h"

#include <QTest>

using namespace dosewick;

class TestAuditDateFill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsWritten_data();
    void rowsWritten();
};

void TestAuditDateFill::rowsWritten_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("fromShown"); // the boxes' texts after OK
    QTest::addColumn<QString>("toShown");
    QTest::addColumn<QString>("written"); // one character per row: x written

    // A '.' marks a row left empty, and row 1 is index 0. The pattern stops at the last written
    // row.
    QTest::addRow("starting values") << "1"
                                     << "20"
                                     << "1"
                                     << "20"
                                     << "xxxxxxxxxxxxxxxxxxxx";
    QTest::addRow("rows 3 to 5") << "3"
                                 << "5"
                                 << "3"
                                 << "5"
                                 << "..xxx";
    // Out-of-range values clamp to 20 and 1, which puts the first row after the last, so nothing
    // is written.
    QTest::addRow("25 and 0: first after last") << "25"
                                                << "0"
                                                << "20"
                                                << "1"
                                                << "";
    // Both unreadable texts become 1, so only the first row is written.
    QTest::addRow("letters and empty") << "abc"
                                       << ""
                                       << "1"
                                       << "1"
                                       << "x";
    // Fractions stay in the shown text. Here 2.5 and 3.5 both end at index 2, while below 1.5 with
    // 3.5 covers indices 0 to 2.
    QTest::addRow("halves go to the even neighbour") << "2.5"
                                                     << "3.5"
                                                     << "2.5"
                                                     << "3.5"
                                                     << "..x";
    QTest::addRow("half below") << "1.5"
                                << "3.5"
                                << "1.5"
                                << "3.5"
                                << "xxx";
    // Even a fraction past either end clamps, shown as 20 and 1, and again nothing is written.
    QTest::addRow("just above 20, just below 1") << "20.4"
                                                 << "0.6"
                                                 << "20"
                                                 << "1"
                                                 << "";
    // The blanks stay in the shown text, yet the values read as 19 and 20, indices 18 and 19.
    QTest::addRow("blanks in the number") << " 1 9"
                                          << "2 0"
                                          << " 1 9"
                                          << "2 0"
                                          << "..................xx";
    QTest::addRow("one row") << "7"
                             << "7"
                             << "7"
                             << "7"
                             << "......x";
}

void TestAuditDateFill::rowsWritten()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, fromShown);
    QFETCH(QString, toShown);
    QFETCH(QString, written);
    // The clamped texts, not the typed ones, feed rowIndexOf below.
    const QString fromClamped = clampedRowNumber(from);
    const QString toClamped = clampedRowNumber(to);
    QCOMPARE(fromClamped, fromShown);
    QCOMPARE(toClamped, toShown);

    Manifest manifest;
    // Not a date: the text is written as it stands, to be checked when the cell is left.
    fillAuditDates(manifest, rowIndexOf(fromClamped), rowIndexOf(toClamped), QStringLiteral("45/45/2015"));
    // Rows past the pattern's end must stay empty.
    for (int r = 0; r <= MaxRowIndex; ++r)
        QCOMPARE(manifest.text(r, Column::Date1),
                 r < written.size() && written.at(r) == u'x' ? QStringLiteral("45/45/2015") : QString());
}

DOSEWICK_TEST_APPLESS_MAIN(TestAuditDateFill)
#include "test_audit_date_fill.moc"
