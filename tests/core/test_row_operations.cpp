#include "core/calculation.h"
#include "core/row_operations.h"
#include "test_main.h"

#include <QTest>

using namespace dosewick;

namespace {

// A table drawn as one character per row, rows 0 upwards: "." an empty row, a capital letter a
// row in use whose every cell names the letter, a small letter the same row without Medication.
// Missing characters at the end are empty rows, emptied as every row that an operation empties.
Manifest tableOf(const QString& drawing)
{
    Manifest manifest;
    for (int r = 0; r <= MaxRowIndex; ++r)
        manifest.emptyRow(r);
    for (int r = 0; r < drawing.size(); ++r) {
        const QChar ch = drawing.at(r);
        if (ch == u'.')
            continue;
        const QString letter = ch.toUpper();
        for (int c = 0; c < EditableColumnCount; ++c)
            manifest.setText(r, static_cast<Column>(c), letter + QString::number(c));
        if (ch.isLower())
            manifest.setText(r, Column::medname, QString());
        // Re-order colours travel with their row: each letter gets its own pair.
        const int n = ch.toUpper().unicode() - u'A';
        manifest.setReorderBackground(r, static_cast<ReorderBackground>(1 + n % 3));
        manifest.setReorderTextColour(r, n % 2 ? ReorderTextColour::Black : ReorderTextColour::Standard);
    }
    // Bold and Rem. Qty belong to the place, not the row: every place is marked by its index.
    for (int r = 0; r <= MaxRowIndex; ++r) {
        manifest.setReorderBold(r, r % 2 == 0);
        manifest.setText(r, Column::Label4, QStringLiteral("rem %1").arg(r));
    }
    return manifest;
}

// Checks every row against the drawing: moved rows whole with their colours, empty rows empty with
// the standard background, and bold and Rem. Qty unmoved.
void compareWithDrawing(const Manifest& manifest, const QString& drawing)
{
    const Manifest expected = tableOf(drawing);
    for (int r = 0; r <= MaxRowIndex; ++r) {
        const ManifestRow& row = manifest.row(r);
        for (int c = 0; c < EditableColumnCount; ++c)
            QVERIFY2(row.texts[std::size_t(c)] == expected.row(r).texts[std::size_t(c)],
                     qPrintable(QStringLiteral("row %1 column %2: %3").arg(r).arg(c).arg(row.texts[std::size_t(c)])));
        QCOMPARE(row.appearance.reorderBackground, expected.appearance(r).reorderBackground);
        if (row.inUse())
            QCOMPARE(row.appearance.reorderText, expected.appearance(r).reorderText);
        QCOMPARE(row.appearance.reorderBold, r % 2 == 0);
        QCOMPARE(row.text(Column::Label4), QStringLiteral("rem %1").arg(r));
    }
}

} // namespace

class TestRowOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moveWritesInOrder();
    void insert_data();
    void insert();
    void remove_data();
    void remove();
    void recalculationInMidMoveShows();
};

void TestRowOperations::moveWritesInOrder()
{
    Manifest manifest = tableOf(QStringLiteral("AB"));
    QList<QPair<Column, Manifest::Change>> seen;
    ManifestRow atAuditWrite;
    manifest.addListener([&](int row, Column column, Manifest::Change change) {
        QCOMPARE(row, 1);
        seen.append({column, change});
        if (column == Column::Date1)
            atAuditWrite = manifest.row(1);
    });
    moveRow(manifest, 0, 1);

    using C = Column;
    const auto text = Manifest::Change::Text;
    const auto look = Manifest::Change::Appearance;
    const QList<QPair<Column, Manifest::Change>> expected = {
        {C::medname, text}, {C::strength, text}, {C::Date1, text},   {C::qty, text},     {C::am, text},
        {C::pm, text},      {C::other, text},    {C::Text1, text},   {C::reorder, text}, {C::reorder, look},
        {C::reorder, look}, {C::leadtime, text}, {C::Comment, text},
    };
    QCOMPARE(seen, expected);
    // What a recalculation set off by the Audit Date write sees: the new name and date, the old quantity.
    QCOMPARE(atAuditWrite.text(Column::medname), QStringLiteral("A0"));
    QCOMPARE(atAuditWrite.text(Column::Date1), QStringLiteral("A2"));
    QCOMPARE(atAuditWrite.text(Column::qty), QStringLiteral("B3"));
}

void TestRowOperations::insert_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("changed");

    QTest::addRow("at 2") << "ABCDE" << 2 << "AB.CDE" << true;
    QTest::addRow("at 0") << "ABCDE" << 0 << ".ABCDE" << true;
    QTest::addRow("at 19, whose comment is lost") << "AB.................t" << 19 << "AB" << true;
    QTest::addRow("full table") << "ABCDEFGHIJKLMNOPQRST" << 5 << "ABCDEFGHIJKLMNOPQRST" << false;
    QTest::addRow("row 19 without medication is overwritten")
        << "ABCDEFGHIJKLMNOPQRSt" << 2 << "AB.CDEFGHIJKLMNOPQRS" << true;
    QTest::addRow("comment of row 19 lost to a tidied row") << "AB.................t" << 2 << "AB" << true;
    QTest::addRow("a row without medication is tidied") << "AbC" << 0 << ".A.C" << true;
    QTest::addRow("below the last row in use") << "ABC" << 7 << "ABC" << false;
}

void TestRowOperations::insert()
{
    QFETCH(QString, before);
    QFETCH(int, row);
    QFETCH(QString, after);
    QFETCH(bool, changed);
    Manifest manifest = tableOf(before);
    ManifestState state;
    QCOMPARE(insertRow(manifest, state, row), changed);
    QCOMPARE(state.ChangesMade, changed);
    compareWithDrawing(manifest, after);
}

void TestRowOperations::remove_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("guard"); // the flag that is set, if any
    QTest::addColumn<QString>("after");

    QTest::addRow("at 2") << "ABCDE" << 2 << ""
                          << "ABDE";
    QTest::addRow("at 4, row 5 empty") << "ABCDE" << 4 << ""
                                       << "ABCDE";
    QTest::addRow("at 0") << "ABCDE" << 0 << ""
                          << "ABCDE";
    QTest::addRow("at 19") << "ABCDEFGHIJKLMNOPQRST" << 19 << ""
                           << "ABCDEFGHIJKLMNOPQRST";
    QTest::addRow("at 18 of a full table") << "ABCDEFGHIJKLMNOPQRST" << 18 << ""
                                           << "ABCDEFGHIJKLMNOPQRT";
    QTest::addRow("a row without medication is overwritten") << "AbCD" << 1 << ""
                                                             << "ACD";
    QTest::addRow("next row without medication") << "ABcD" << 1 << ""
                                                 << "ABcD";
    QTest::addRow("while loading") << "ABCDE" << 2 << "LoadingManifest"
                                   << "ABCDE";
    QTest::addRow("after a removal") << "ABCDE" << 2 << "NameRemoved"
                                     << "ABCDE";
    QTest::addRow("while saving") << "ABCDE" << 2 << "SaveInProgress"
                                  << "ABCDE";
}

void TestRowOperations::remove()
{
    QFETCH(QString, before);
    QFETCH(int, row);
    QFETCH(QString, guard);
    QFETCH(QString, after);
    Manifest manifest = tableOf(before);
    ManifestState state;
    ProgramState program;
    state.LoadingManifest = guard == QStringLiteral("LoadingManifest");
    program.NameRemoved = guard == QStringLiteral("NameRemoved");
    program.SaveInProgress = guard == QStringLiteral("SaveInProgress");
    const bool changed = before != after;
    QCOMPARE(deleteRow(manifest, state, program, row), changed);
    QCOMPARE(state.ChangesMade, changed);
    compareWithDrawing(manifest, after);
}

// Every Audit Date write may recalculate, as the main window's rule does; the Rem. Qty left behind
// shows the recalculation that ran while row 1 was half written.
void TestRowOperations::recalculationInMidMoveShows()
{
    const QDate today(2024, 3, 1);
    Manifest manifest;
    ManifestState state;
    const auto fill = [&](int row, const char* name, const char* date, const char* quantity) {
        manifest.setText(row, Column::medname, QLatin1String(name));
        manifest.setText(row, Column::Date1, QLatin1String(date));
        manifest.setText(row, Column::qty, QLatin1String(quantity));
        manifest.setText(row, Column::am, QStringLiteral("1"));
    };
    fill(0, "Not counted yet", "01/02/2024", "");
    fill(1, "Aspirin", "20/02/2024", "30");
    Calculate(manifest, state, today, DatePattern::DayFirst);
    QCOMPARE(manifest.text(1, Column::Label4), QStringLiteral(" 20"));
    manifest.addListener([&](int row, Column column, Manifest::Change change) {
        if (column == Column::Date1 && change == Manifest::Change::Text && !manifest.text(row, Column::qty).isEmpty())
            Calculate(manifest, state, today, DatePattern::DayFirst);
    });

    QVERIFY(insertRow(manifest, state, 0));
    QCOMPARE(manifest.text(1, Column::medname), QStringLiteral("Not counted yet"));
    QCOMPARE(manifest.text(2, Column::medname), QStringLiteral("Aspirin"));
    // Row 1 was recalculated with the new audit date and the old quantity: 30 - 29 days.
    QCOMPARE(manifest.text(1, Column::Label4), QStringLiteral(" 1"));
    QCOMPARE(manifest.text(2, Column::Label4), QStringLiteral(" 20"));
}

DOSEWICK_TEST_APPLESS_MAIN(TestRowOperations)
#include "test_row_operations.moc"
