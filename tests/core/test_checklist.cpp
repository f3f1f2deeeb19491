/*
 * Builds checklists from small hand-made manifests and checks which rows land in the morning,
 * evening and other columns, and with what text. It also checks that columns longer than the
 * default keep every entry, and how each column line maps to a slot number. Rows are written as
 * compact strings, manifestOf turns them into a Manifest for buildChecklist, and shown flattens
 * each column into one string for comparison.
 */
#include "core/checklist.h"
#include "test_main.h"

#include <QTest>

using namespace dosewick;
using namespace Qt::StringLiterals;

namespace {

// "row:medication,strength,am,pm,other" per listed manifest row.
Manifest manifestOf(const QStringList& rows)
{
    Manifest manifest;
    for (const QString& line : rows) {
        // The part before the first colon is the row index, and QString::toInt reads a non-numeric
        // index as 0.
        const int row = line.section(u':', 0, 0).toInt();
        // Every spec needs all five comma fields, empty ones included, since f[0] to f[4] are
        // indexed directly.
        const QStringList f = line.section(u':', 1).split(u',');
        manifest.setText(row, Column::medname, f[0]);
        manifest.setText(row, Column::strength, f[1]);
        manifest.setText(row, Column::am, f[2]);
        manifest.setText(row, Column::pm, f[3]);
        manifest.setText(row, Column::other, f[4]);
    }
    return manifest;
}

// "entry=dose|entry=dose"
QString shown(const std::vector<ChecklistEntry>& column)
{
    QStringList lines;
    for (const ChecklistEntry& entry : column)
        lines << entry.text + u'=' + entry.dose;
    // An empty column joins to an empty string, which is what the empty and no-dose cases expect.
    return lines.join(u'|');
}

} // namespace

class TestChecklist : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columns_data();
    void columns();
    void longColumnsKeepEveryEntry();
    void slots_data();
    void slots();
};

void TestChecklist::columns_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("am");
    QTest::addColumn<QString>("pm");
    QTest::addColumn<QString>("other");

    QTest::addRow("empty table") << QStringList{} << u""_s << u""_s << u""_s;
    QTest::addRow("AM 1, PM 0, Other 2") << QStringList{u"0:Aspirin,75mg,1,0,2"_s} << u"Aspirin - 75mg=1"_s << u""_s
                                         << u"Aspirin - 75mg=2"_s;
    // Ramipril and Warfarin sit on rows 3 and 7 with row 5 between, yet the evening column lists
    // them side by side, so entries are packed rather than placed at their row. Statin's empty
    // strength still leaves the " - " separator.
    QTest::addRow("rows 3 and 7 in the evening, no gap")
        << QStringList{u"3:Ramipril,5mg,,1,"_s, u"5:Statin,,1,,"_s, u"7:Warfarin,1mg,,2,"_s} << u"Statin - =1"_s
        << u"Ramipril - 5mg=1|Warfarin - 1mg=2"_s << u""_s;
    QTest::addRow("name without doses") << QStringList{u"0:Aspirin,75mg,,,0"_s} << u""_s << u""_s << u""_s;
    QTest::addRow("doses without name") << QStringList{u"0:,75mg,1,1,1"_s} << u""_s << u""_s << u""_s;
    // A name of one space counts as present, so the text is that space, then " - ", then the empty
    // strength.
    QTest::addRow("blank name is a name") << QStringList{u"0: ,,1,,"_s} << u"  - =1"_s << u""_s << u""_s;
    // Entries keep the dose as typed, but whether a row is listed depends on the number read from
    // it: "1 tab" and "-1" are listed, while "x2" and " 0 " are not.
    QTest::addRow("doses as typed, read as numbers") << QStringList{u"0:A,1,0.5,1 tab,x2"_s, u"1:B,2,-1, 0 ,.25"_s}
                                                     << u"A - 1=0.5|B - 2=-1"_s << u"A - 1=1 tab"_s << u"B - 2=.25"_s;
}

void TestChecklist::columns()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, am);
    QFETCH(QString, pm);
    QFETCH(QString, other);
    const Checklist checklist = buildChecklist(manifestOf(rows));
    QCOMPARE(shown(checklist.column(DoseTime::Morning)), am);
    QCOMPARE(shown(checklist.column(DoseTime::Evening)), pm);
    QCOMPARE(shown(checklist.column(DoseTime::Other)), other);
}

void TestChecklist::longColumnsKeepEveryEntry()
{
    QStringList rows;
    // Rows run from 0 through MaxRowIndex, and the expected 20 morning entries take that to be 20
    // rows. Evening doses are 1 only below row 17, giving 17 evening entries.
    for (int r = 0; r <= MaxRowIndex; ++r)
        rows << QStringLiteral("%1:Med%1,,1,%2,1").arg(r).arg(r < 17 ? 1 : 0);
    const Checklist checklist = buildChecklist(manifestOf(rows));
    QCOMPARE(checklist.column(DoseTime::Morning).size(), std::size_t(20));
    QCOMPARE(checklist.column(DoseTime::Evening).size(), std::size_t(17));
    QCOMPARE(checklist.column(DoseTime::Other).back().text, QStringLiteral("Med19 - "));
    // lineCount follows the longest column, here 20, while an empty checklist still reports 16
    // lines.
    QCOMPARE(checklist.lineCount(), 20);
    QCOMPARE(Checklist{}.lineCount(), 16);

    // Every line of every column has a slot of its own.
    QSet<int> used;
    for (int t = 0; t < DoseTimeCount; ++t)
        for (int line = 0; line < checklist.lineCount(); ++line)
            used.insert(checklistSlot(static_cast<DoseTime>(t), line));
    // Three columns of 20 lines need 60 distinct slots, and any two lines sharing a slot would
    // shrink the set.
    QCOMPARE(used.size(), 3 * 20);
}

void TestChecklist::slots_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("slot");
    QTest::addRow("AM top") << 0 << 0 << 0;
    QTest::addRow("AM 16th") << 0 << 15 << 15;
    QTest::addRow("PM top") << 1 << 0 << 16;
    QTest::addRow("PM 16th") << 1 << 15 << 31;
    QTest::addRow("Other top") << 2 << 0 << 47;
    QTest::addRow("Other 16th") << 2 << 15 << 32;
    QTest::addRow("AM 17th") << 0 << 16 << 48;
    QTest::addRow("Other 17th") << 2 << 16 << 50;
    QTest::addRow("PM 20th") << 1 << 19 << 58;
}

void TestChecklist::slots()
{
    QFETCH(int, time);
    QFETCH(int, line);
    QFETCH(int, slot);
    QCOMPARE(checklistSlot(static_cast<DoseTime>(time), line), slot);
}

DOSEWICK_TEST_GUILESS_MAIN(TestChecklist)
#include "test_checklist.moc"
