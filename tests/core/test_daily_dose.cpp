/*
 * Checks two ways of reading a row's AM, PM and Other dose cells. calculatedDailyDose gives one
 * number even when a cell is no plain number. readDose, given a number reader, keeps each part as
 * an optional and gives a total only when every part could be read.
 */
#include "core/daily_dose.h"
#include "test_main.h"

#include <QTest>

using namespace dosewick;

namespace {

// A reader that takes a blank part as 0 and refuses anything but a plain number.
std::optional<double> plainNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QStringList doseCells(const char* am, const char* pm, const char* other)
{
    return {QString::fromLatin1(am), QString::fromLatin1(pm), QString::fromLatin1(other)};
}

} // namespace

class TestDailyDose : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parts_data();
    void parts();
};

void TestDailyDose::parts_data()
{
    QTest::addColumn<QStringList>("cells"); // AM, PM, Other
    QTest::addColumn<double>("calculated");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("total");

    QTest::addRow("readable") << doseCells("1", "0.5", "2") << 3.5 << true << 3.5;
    QTest::addRow("empty") << doseCells("", " ", "") << 0.0 << true << 0.0;
    QTest::addRow("negative") << doseCells("2", "-1", "") << 1.0 << true << 1.0;
    // calculatedDailyDose adds 1 and 2 and passes over x, giving 3, while readDose gives no total.
    QTest::addRow("unreadable") << doseCells("1", "x", "2") << 3.0 << false << 0.0;
    // 2mg counts as 2 for calculatedDailyDose but is no plain number for plainNumber.
    QTest::addRow("number with a unit") << doseCells("", "", "2mg") << 2.0 << false << 0.0;
    // Added AM + PM + Other in that order: 0.1 + 0.2 + 0.3 is not 0.3 + 0.2 + 0.1.
    QTest::addRow("order of addition") << doseCells("0.1", "0.2", "0.3") << (0.1 + 0.2) + 0.3 << true
                                       << (0.1 + 0.2) + 0.3;
}

void TestDailyDose::parts()
{
    QFETCH(QStringList, cells);
    QFETCH(double, calculated);
    QFETCH(bool, read);
    QFETCH(double, total);
    ManifestRow row;
    row.texts[static_cast<std::size_t>(Column::medname)] = QStringLiteral("Aspirin");
    row.texts[static_cast<std::size_t>(Column::am)] = cells.at(0);
    row.texts[static_cast<std::size_t>(Column::pm)] = cells.at(1);
    row.texts[static_cast<std::size_t>(Column::other)] = cells.at(2);

    // Exactly, to the last bit: the order of addition shows there.
    const auto exact = [](double value) { return QString::number(value, 'g', 17); };
    QCOMPARE(exact(calculatedDailyDose(row)), exact(calculated));
    const DoseParts dose = readDose([&](Column column) { return row.text(column); }, plainNumber);
    QCOMPARE(dose.total().has_value(), read);
    if (read)
        QCOMPARE(exact(*dose.total()), exact(total));
    // Each part equals what plainNumber gives its cell, so an unreadable cell leaves an empty
    // part.
    for (std::size_t i = 0; i < DoseColumns.size(); ++i)
        QCOMPARE(dose.parts[i], plainNumber(cells.at(qsizetype(i))));
}

DOSEWICK_TEST_MAIN(TestDailyDose)
#include "test_daily_dose.moc"
