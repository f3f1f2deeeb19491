/*
 * Checks the Manifest table: what it holds when new, how emptyRow and emptyTable clear rows, and
 * which writes reach listeners. A listener added with addListener is called with the row, the
 * column and the kind of change for each reported write. The tests record those calls to check
 * both the order of writes and the table's state part way through. fillRow gives every column the
 * text "v" plus the column's index, so the expected text of any column follows from its index.
 */
#include "core/manifest.h"
#include "test_main.h"

#include <QTest>

using namespace dosewick;

namespace {

// Sets every column's text and all four appearance settings, so later checks can tell which
// settings emptying resets and which it keeps.
void fillRow(Manifest& manifest, int row)
{
    for (int c = 0; c < ColumnCount; ++c)
        manifest.setText(row, static_cast<Column>(c), QStringLiteral("v%1").arg(c));
    manifest.setReorderBackground(row, ReorderBackground::Amber);
    manifest.setReorderBold(row, true);
    manifest.setReorderTextColour(row, ReorderTextColour::Black);
    manifest.setRemainingBackground(row, RemainingBackground::Red);
}

} // namespace

class TestManifest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshTable();
    void emptyRowWritesInOrder();
    void auditDateListenerSeesPartlyEmptiedRow();
    void emptyRowKeepsBoldTextColourAndRemainingQuantity();
    void emptyTableSwitchesCalculationOffMeanwhile();
    void unchangedWriteIsNotReported();
};

void TestManifest::freshTable()
{
    const Manifest manifest;
    for (int r = 0; r <= MaxRowIndex; ++r) {
        for (int c = 0; c < ColumnCount; ++c) {
            const auto column = static_cast<Column>(c);
            // A fresh table holds a single blank, not an empty string, in Text1 and Comment; every
            // other column starts empty.
            const bool blank = column == Column::Text1 || column == Column::Comment;
            QCOMPARE(manifest.text(r, column), blank ? QStringLiteral(" ") : QString());
        }
        QCOMPARE(manifest.appearance(r), RowAppearance{});
        QVERIFY(!manifest.rowInUse(r));
    }
}

void TestManifest::emptyRowWritesInOrder()
{
    Manifest manifest;
    fillRow(manifest, 4);
    QList<QPair<Column, Manifest::Change>> seen;
    manifest.addListener([&](int row, Column column, Manifest::Change change) {
        QCOMPARE(row, 4);
        seen.append({column, change});
    });
    manifest.emptyRow(4);

    using C = Column;
    const auto text = Manifest::Change::Text;
    // Eleven text writes in this order, with the reorder background reset reported as an
    // Appearance change right after the reorder text; no change is reported for Label4, whose text
    // emptyRow keeps.
    const QList<QPair<Column, Manifest::Change>> expected = {
        {C::medname, text},  {C::strength, text},
        {C::Date1, text},    {C::qty, text},
        {C::am, text},       {C::pm, text},
        {C::other, text},    {C::Text1, text},
        {C::reorder, text},  {C::reorder, Manifest::Change::Appearance},
        {C::leadtime, text}, {C::Comment, text}};
    QCOMPARE(seen, expected);
}

void TestManifest::auditDateListenerSeesPartlyEmptiedRow()
{
    Manifest manifest;
    fillRow(manifest, 0);
    ManifestRow atAuditWrite;
    manifest.addListener([&](int row, Column column, Manifest::Change) {
        // Snapshot taken while the Date1 write is being reported, so it shows the row part way
        // through emptyRow.
        if (column == Column::Date1)
            atAuditWrite = manifest.row(row);
    });
    manifest.emptyRow(0);

    // Medication and Strength are gone, Quantity onwards not yet.
    QVERIFY(atAuditWrite.text(Column::medname).isEmpty());
    QVERIFY(atAuditWrite.text(Column::strength).isEmpty());
    // Date1 itself is already empty, so listeners run after the new value is stored.
    QVERIFY(atAuditWrite.text(Column::Date1).isEmpty());
    // qty has index 3 and leadtime index 7, hence "v3" and "v7" still in place.
    QCOMPARE(atAuditWrite.text(Column::qty), QStringLiteral("v3"));
    QCOMPARE(atAuditWrite.text(Column::leadtime), QStringLiteral("v7"));
    // The background reset comes after the reorder text in the write order, so it has not happened
    // yet.
    QCOMPARE(atAuditWrite.appearance.reorderBackground, ReorderBackground::Amber);
}

void TestManifest::emptyRowKeepsBoldTextColourAndRemainingQuantity()
{
    Manifest manifest;
    fillRow(manifest, 19);
    manifest.emptyRow(19);
    for (int c = 0; c < EditableColumnCount; ++c)
        QVERIFY(manifest.text(19, static_cast<Column>(c)).isEmpty());
    // "v11" shows Label4 is column 11, past EditableColumnCount, and emptyRow leaves it alone.
    QCOMPARE(manifest.text(19, Column::Label4), QStringLiteral("v11"));
    // Only the reorder background goes back to Standard; bold, text colour and remaining
    // background stay as fillRow set them.
    const RowAppearance expected{ReorderBackground::Standard, true, ReorderTextColour::Black, RemainingBackground::Red};
    QCOMPARE(manifest.appearance(19), expected);
}

void TestManifest::emptyTableSwitchesCalculationOffMeanwhile()
{
    Manifest manifest;
    ManifestState state;
    // Set before the call, so the later check only shows that emptyTable leaves it set.
    state.ChangesMade = true;
    for (int r = 0; r <= MaxRowIndex; ++r)
        fillRow(manifest, r);
    QList<int> rowsSeen;
    manifest.addListener([&](int row, Column column, Manifest::Change) {
        if (column != Column::Date1)
            return;
        // Checked at every Date1 write: calculation stays off for the whole emptying, and is on
        // again afterwards.
        QVERIFY(!state.CalculationEnabled);
        rowsSeen.append(row);
    });
    emptyTable(manifest, state);

    QList<int> ascending;
    for (int r = 0; r <= MaxRowIndex; ++r)
        ascending.append(r);
    // Rows are emptied one at a time from 0 up to MaxRowIndex.
    QCOMPARE(rowsSeen, ascending);
    QVERIFY(state.CalculationEnabled);
    QVERIFY(state.ChangesMade);
    for (int r = 0; r <= MaxRowIndex; ++r)
        QVERIFY(!manifest.rowInUse(r));
}

void TestManifest::unchangedWriteIsNotReported()
{
    Manifest manifest;
    int reports = 0;
    manifest.addListener([&](int, Column, Manifest::Change) { ++reports; });
    // The first write changes the cell and is reported; the second stores the same text and is
    // not; Standard on a fresh row changes nothing either, so the count is 1.
    manifest.setText(2, Column::Date1, QStringLiteral("01/03/2024"));
    manifest.setText(2, Column::Date1, QStringLiteral("01/03/2024"));
    manifest.setReorderBackground(2, ReorderBackground::Standard);
    QCOMPARE(reports, 1);
}

DOSEWICK_TEST_APPLESS_MAIN(TestManifest)
#include "test_manifest.moc"
