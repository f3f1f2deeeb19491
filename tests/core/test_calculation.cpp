/*
 * Tests Calculate, which derives a row's last day (Text1), reorder date, lead days, remaining
 * quantity (Label4) and colours from its medication, audit date, quantity, doses and lead days. A
 * table of one-row cases runs under both date patterns, with expected dates held as QDate so each
 * pattern formats its own text. Separate tests cover a switched-off calculation, the state's today
 * date and changes flag, and a row whose audit date is cleared. A long random run shows that
 * passing over unchanged rows matches a full pass, and a last test checks the text form of
 * remaining quantities.
 */
#include "core/calculation.h"
#include "test_main.h"

#include <QRandomGenerator>
#include <QTest>
#include <vector>

using namespace dosewick;

namespace {

// A fixed today, the day after 29 February 2024, keeps every expected date stable and lets cases
// count elapsed days across the leap day.
const QDate today(2024, 3, 1);
constexpr int testRow = 5;

// One row before and after a calculation. Date texts are given as dates (an invalid QDate is an
// empty text) so that the same case runs under both patterns; `keep` texts are literal.
struct Case
{
    QString medname = QStringLiteral("Aspirin");
    QDate audit = today;
    QString auditText; // used instead of `audit` when set
    QString qty, am, pm, other, lead = QStringLiteral("7");
    // The remaining-quantity text already in Label4 before the calculation; it shows what a row
    // without a usable audit date keeps.
    QString remBefore;

    // The fields below are the expected results. Texts default to empty, colours to standard and
    // lead days to 7.
    QDate last;
    QString lastText; // used instead of `last` when set
    QDate reorder;
    QString reorderText;
    QString leadAfter = QStringLiteral("7");
    ReorderBackground background = ReorderBackground::Standard;
    bool bold = false;
    ReorderTextColour textColour = ReorderTextColour::Standard;
    QString rem;
    RemainingBackground remBackground = RemainingBackground::ButtonFace;
};

// A text that is not null replaces the date, so a case can expect an exact text such as a single
// space.
QString dateOrText(QDate date, const QString& text, DatePattern pattern)
{
    return text.isNull() ? dateText(date, pattern) : text;
}

const auto green = ReorderBackground::Green;
const auto red = ReorderBackground::Red;
const auto amber = ReorderBackground::Amber;
const auto black = ReorderTextColour::Black;
const auto face = RemainingBackground::ButtonFace;
const auto remRed = RemainingBackground::Red;
const auto yellow = RemainingBackground::Yellow;

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

} // namespace

// Both types travel through QTest data columns, which need them registered as metatypes.
Q_DECLARE_METATYPE(Case)
Q_DECLARE_METATYPE(dosewick::DatePattern)

class TestCalculation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneRow_data();
    void oneRow();
    void disabledChangesNothing();
    void fixesTodayAndLeavesChangesMade();
    void skippedRowKeepsEarlierResults();
    void unchangedRowsPassedOver();
    void remainingQuantityText_data();
    void remainingQuantityText();
};

void TestCalculation::oneRow_data()
{
    QTest::addColumn<DatePattern>("pattern");
    QTest::addColumn<Case>("c");

    // An audit date ten days before today, counting 29 February. At two a day, 30 units leave 30 -
    // 20 = 10, and 27 units leave 7, equal to the lead days.
    const QDate feb20(2024, 2, 20);
    // With one am and one pm the daily use is 2, so 60 units from 1 March last 30 days, to 31
    // March, and the reorder date falls eight days earlier, on 23 March. 30 units reach 16 March
    // with reorder 8 March, today plus the 7 lead days, which is red; 31 units give the same dates
    // but amber. With no doses the last day is the audit day. A future audit day of 11 March, at
    // one a day, turns 30 units into 40 remaining.
    const QList<QPair<const char*, Case>> cases = {
        {"60 units: green",
         {.qty = s(u"60"),
          .am = s(u"1"),
          .pm = s(u"1"),
          .last = QDate(2024, 3, 31),
          .reorder = QDate(2024, 3, 23),
          .background = green,
          .bold = true,
          .rem = s(u" 60")}},
        {"40 units: amber",
         {.qty = s(u"40"),
          .am = s(u"1"),
          .pm = s(u"1"),
          .last = QDate(2024, 3, 21),
          .reorder = QDate(2024, 3, 13),
          .background = amber,
          .bold = true,
          .textColour = black,
          .rem = s(u" 40")}},
        {"30 units: red at today + lead days",
         {.qty = s(u"30"),
          .am = s(u"1"),
          .pm = s(u"1"),
          .last = QDate(2024, 3, 16),
          .reorder = QDate(2024, 3, 8),
          .background = red,
          .bold = true,
          .rem = s(u" 30")}},
        {"31 units: half a day past red is amber",
         {.qty = s(u"31"),
          .am = s(u"1"),
          .pm = s(u"1"),
          .last = QDate(2024, 3, 16),
          .reorder = QDate(2024, 3, 8),
          .background = amber,
          .bold = true,
          .textColour = black,
          .rem = s(u" 31")}},
        {"a third of a day: red, yellow",
         {.qty = s(u"10"),
          .am = s(u"1"),
          .pm = s(u"1"),
          .other = s(u"1"),
          .last = QDate(2024, 3, 4),
          .reorder = QDate(2024, 2, 25),
          .background = red,
          .bold = true,
          .rem = s(u" 10"),
          .remBackground = yellow}},
        {"empty lead days become 7",
         {.qty = s(u"60"),
          .am = s(u"1"),
          .pm = s(u"1"),
          .lead = QString(),
          .last = QDate(2024, 3, 31),
          .reorder = QDate(2024, 3, 23),
          .background = green,
          .bold = true,
          .rem = s(u" 60")}},
        {"no doses: last day is the audit day",
         {.qty = s(u"30"),
          .last = today,
          .reorder = QDate(2024, 2, 22),
          .background = red,
          .bold = true,
          .rem = s(u" 30")}},
        {"negative other: one a day forward, growing stock",
         {.audit = feb20,
          .qty = s(u"30"),
          .other = s(u"-1"),
          .last = QDate(2024, 3, 21),
          .reorder = QDate(2024, 3, 13),
          .background = amber,
          .bold = true,
          .textColour = black,
          .rem = s(u" 40")}},
        {"10 days elapsed over 29 February: yellow",
         {.audit = feb20,
          .qty = s(u"30"),
          .am = s(u"1"),
          .pm = s(u"1"),
          .last = QDate(2024, 3, 6),
          .reorder = QDate(2024, 2, 27),
          .background = red,
          .bold = true,
          .rem = s(u" 10"),
          .remBackground = yellow}},
        {"remaining equal to lead days: red",
         {.audit = feb20,
          .qty = s(u"27"),
          .am = s(u"1"),
          .pm = s(u"1"),
          .last = QDate(2024, 3, 4),
          .reorder = QDate(2024, 2, 25),
          .background = red,
          .bold = true,
          .rem = s(u" 7"),
          .remBackground = remRed}},
        {"negative remaining: red",
         {.audit = feb20,
          .qty = s(u"17"),
          .am = s(u"1"),
          .pm = s(u"1"),
          .last = QDate(2024, 2, 28),
          .reorder = QDate(2024, 2, 20),
          .background = red,
          .bold = true,
          .rem = s(u"-3"),
          .remBackground = remRed}},
        {"plenty remaining: standard",
         {.audit = feb20,
          .qty = s(u"40"),
          .am = s(u"1"),
          .pm = s(u"1"),
          .last = QDate(2024, 3, 11),
          .reorder = QDate(2024, 3, 3),
          .background = red,
          .bold = true,
          .rem = s(u" 20")}},
        {"remaining thirteen: yellow below lead days + 7",
         {.audit = feb20,
          .qty = s(u"33"),
          .am = s(u"1"),
          .pm = s(u"1"),
          .last = QDate(2024, 3, 7),
          .reorder = QDate(2024, 2, 28),
          .background = red,
          .bold = true,
          .rem = s(u" 13"),
          .remBackground = yellow}},
        {"remaining fourteen: standard at lead days + 7",
         {.audit = feb20,
          .qty = s(u"34"),
          .am = s(u"1"),
          .pm = s(u"1"),
          .last = QDate(2024, 3, 8),
          .reorder = QDate(2024, 2, 29),
          .background = red,
          .bold = true,
          .rem = s(u" 14")}},
        {"half a unit",
         {.qty = s(u"0.5"),
          .last = today,
          .reorder = QDate(2024, 2, 22),
          .background = red,
          .bold = true,
          .rem = s(u" .5"),
          .remBackground = remRed}},
        {"minus two and a half",
         {.qty = s(u"-2.5"),
          .last = today,
          .reorder = QDate(2024, 2, 22),
          .background = red,
          .bold = true,
          .rem = s(u"-2.5"),
          .remBackground = remRed}},
        {"audit date but no medication: only remaining quantity",
         {.medname = QString(),
          .qty = s(u"30"),
          .am = s(u"1"),
          .lead = QString(),
          .lastText = s(u" "),
          .reorderText = QString(s(u"")),
          .leadAfter = QString(),
          .rem = s(u" 30")}},
        {"medication without audit date: only the colour of an old remaining quantity",
         {.audit = QDate(),
          .auditText = QString(s(u"")),
          .qty = s(u"30"),
          .am = s(u"1"),
          .remBefore = s(u" 5"),
          .lastText = s(u" "),
          .reorderText = QString(s(u"")),
          .rem = s(u" 5"),
          .remBackground = remRed}},
        {"unreadable audit date counts as none",
         {.auditText = s(u"31/02/2024"),
          .qty = s(u"30"),
          .am = s(u"1"),
          .lead = QString(),
          .lastText = s(u" "),
          .reorderText = QString(s(u"")),
          .leadAfter = QString()}},
        {"lead days with a word read as a number",
         {.qty = s(u"60"),
          .am = s(u"1"),
          .pm = s(u"1"),
          .lead = s(u"7 days"),
          .last = QDate(2024, 3, 31),
          .reorder = QDate(2024, 3, 23),
          .leadAfter = s(u"7 days"),
          .background = green,
          .bold = true,
          .rem = s(u" 60")}},
        {"dates past year 9999 are empty",
         {.qty = s(u"1e9"),
          .am = s(u"1"),
          .lastText = QString(s(u"")),
          .reorderText = QString(s(u"")),
          .background = green,
          .bold = true,
          .rem = s(u" 1000000000")}},
        {"audit date in the future: remaining above quantity",
         {.audit = QDate(2024, 3, 11),
          .qty = s(u"30"),
          .am = s(u"1"),
          .last = QDate(2024, 4, 10),
          .reorder = QDate(2024, 4, 2),
          .background = green,
          .bold = true,
          .rem = s(u" 40")}},
    };
    // Each case is added twice, its row name prefixed dmy or mdy, so every expected date is
    // checked in both orders.
    for (const DatePattern pattern : {DatePattern::DayFirst, DatePattern::MonthFirst})
        for (const auto& [name, c] : cases)
            QTest::addRow("%s %s", pattern == DatePattern::DayFirst ? "dmy" : "mdy", name) << pattern << c;
}

void TestCalculation::oneRow()
{
    QFETCH(DatePattern, pattern);
    QFETCH(Case, c);

    // Only the inputs are set on testRow; the result columns start empty, except Label4 when the
    // case gives remBefore.
    Manifest manifest;
    manifest.setText(testRow, Column::medname, c.medname);
    manifest.setText(testRow, Column::Date1, dateOrText(c.audit, c.auditText, pattern));
    manifest.setText(testRow, Column::qty, c.qty);
    manifest.setText(testRow, Column::am, c.am);
    manifest.setText(testRow, Column::pm, c.pm);
    manifest.setText(testRow, Column::other, c.other);
    manifest.setText(testRow, Column::leadtime, c.lead);
    manifest.setText(testRow, Column::Label4, c.remBefore);
    // A default state. The switched-off calculation and the today date are tested separately
    // below.
    ManifestState state;

    Calculate(manifest, state, today, pattern);

    QCOMPARE(manifest.text(testRow, Column::Text1), dateOrText(c.last, c.lastText, pattern));
    QCOMPARE(manifest.text(testRow, Column::reorder), dateOrText(c.reorder, c.reorderText, pattern));
    QCOMPARE(manifest.text(testRow, Column::leadtime), c.leadAfter);
    QCOMPARE(manifest.text(testRow, Column::Label4), c.rem);
    // The whole appearance is compared at once: reorder colour, bold, text colour and remaining
    // colour.
    const RowAppearance expected{c.background, c.bold, c.textColour, c.remBackground};
    QCOMPARE(manifest.appearance(testRow), expected);
    // The inputs stay as typed.
    QCOMPARE(manifest.text(testRow, Column::qty), c.qty);
    QCOMPARE(manifest.text(testRow, Column::Date1), dateOrText(c.audit, c.auditText, pattern));
}

// With the calculation switched off nothing is written, as counted by a listener on every cell
// change, and the stale today date of 2020 is left as it was.
void TestCalculation::disabledChangesNothing()
{
    Manifest manifest;
    manifest.setText(0, Column::medname, QStringLiteral("Aspirin"));
    manifest.setText(0, Column::Date1, QStringLiteral("01/03/2024"));
    manifest.setText(0, Column::qty, QStringLiteral("30"));
    int changes = 0;
    manifest.addListener([&](int, Column, Manifest::Change) { ++changes; });
    ManifestState state;
    state.CalculationEnabled = false;
    state.TodayDate = QDate(2020, 1, 1);

    Calculate(manifest, state, today, DatePattern::DayFirst);

    QCOMPARE(changes, 0);
    QCOMPARE(state.TodayDate, QDate(2020, 1, 1));
}

// In both states Calculate records the given day as today but leaves ChangesMade as it found it,
// even though it writes the default lead days 7 into the row.
void TestCalculation::fixesTodayAndLeavesChangesMade()
{
    for (const bool changesMade : {false, true}) {
        Manifest manifest;
        manifest.setText(0, Column::medname, QStringLiteral("Aspirin"));
        manifest.setText(0, Column::Date1, QStringLiteral("01/03/2024"));
        ManifestState state;
        state.ChangesMade = changesMade;
        Calculate(manifest, state, today, DatePattern::DayFirst);
        QCOMPARE(state.TodayDate, today);
        QCOMPARE(state.ChangesMade, changesMade);
        QCOMPARE(manifest.text(0, Column::leadtime), QStringLiteral("7"));
    }
}

// Row 3 is calculated with an audit date; then the date is cleared and the table recalculated
// thirty days later. The earlier last day, reorder date, remaining quantity and reorder colour
// must all stay.
void TestCalculation::skippedRowKeepsEarlierResults()
{
    Manifest manifest;
    ManifestState state;
    manifest.setText(3, Column::medname, QStringLiteral("Aspirin"));
    manifest.setText(3, Column::Date1, QStringLiteral("01/03/2024"));
    manifest.setText(3, Column::qty, QStringLiteral("40"));
    manifest.setText(3, Column::am, QStringLiteral("2"));
    Calculate(manifest, state, today, DatePattern::DayFirst);
    const ManifestRow before = manifest.row(3);

    manifest.setText(3, Column::Date1, QString());
    Calculate(manifest, state, today.addDays(30), DatePattern::DayFirst);

    QCOMPARE(manifest.text(3, Column::Text1), before.text(Column::Text1));
    QCOMPARE(manifest.text(3, Column::reorder), before.text(Column::reorder));
    QCOMPARE(manifest.text(3, Column::Label4), before.text(Column::Label4));
    QCOMPARE(manifest.appearance(3).reorderBackground, before.appearance.reorderBackground);
}

// A calculation that passes over the rows it has seen unchanged leaves the table exactly as one
// over every row would, through edits of every kind, days that pass and a calculation switched off.
void TestCalculation::unchangedRowsPassedOver()
{
    // Small pools per column mix readable values with empty, blank, negative, exponent and
    // unreadable ones, so random edits hit these cases often.
    const std::vector<const char*> values[] = {
        {"Aspirin", "Zinc", "", " "},                                 // Medication
        {"01/03/2024", "20/02/2024", "31/12/2023", "", "99/99/2024"}, // Audit Date
        {"60", "28", "0", "-5", "", "1e3", "7.5"},                    // Quantity and the doses
        {"7", "", "0", "3", "-2", "x"},                               // Lead Days
        {" 5", "", "-", " 40"},                                       // Rem. Qty, as a view writes it
    };
    const Column columns[] = {Column::medname, Column::Date1, Column::qty,      Column::am,
                              Column::pm,      Column::other, Column::leadtime, Column::Label4};
    // Quantity and the three dose columns share one pool; every other column has its own.
    const auto pool = [&values](Column column) -> const std::vector<const char*>& {
        switch (column) {
        case Column::medname:
            return values[0];
        case Column::Date1:
            return values[1];
        case Column::leadtime:
            return values[3];
        case Column::Label4:
            return values[4];
        default:
            return values[2];
        }
    };
    // A fixed seed makes the 3000 steps repeatable, so a failing step number points to the same
    // sequence on each run.
    QRandomGenerator random(20261213);
    Manifest passing;
    ManifestState passingState;
    QDate day = today;
    for (int step = 0; step < 3000; ++step) {
        const int row = random.bounded(RowCount);
        // One step in forty each empties a row, moves the day on or switches the calculation; the
        // rest edit one random cell.
        const int what = random.bounded(40);
        if (what == 0)
            passing.emptyRow(row);
        else if (what == 1)
            day = day.addDays(1);
        else if (what == 2)
            passingState.CalculationEnabled = !passingState.CalculationEnabled;
        else {
            const Column column = columns[random.bounded(int(std::size(columns)))];
            const std::vector<const char*>& texts = pool(column);
            passing.setText(row, column, QLatin1String(texts.at(random.bounded(int(texts.size())))));
        }
        // The copy is taken before `passing` is calculated, so both start from the same table.
        // `whole` gets a fresh state holding only the switch, so it keeps no record of rows seen
        // before.
        Manifest whole = passing;
        ManifestState wholeState;
        wholeState.CalculationEnabled = passingState.CalculationEnabled;
        Calculate(whole, wholeState, day, DatePattern::DayFirst);
        Calculate(passing, passingState, day, DatePattern::DayFirst);
        // The failure names the first step where the two tables part.
        if (passing.rows() != whole.rows())
            QFAIL(qPrintable(QStringLiteral("step %1").arg(step)));
    }

    // A typed digit recalculates its own row, and no other row is heard of.
    passingState.CalculationEnabled = true;
    // The calculation is switched back on and run a day later, so every row is current. Row 4 is
    // then filled before the listener is added, so those edits go unheard.
    Calculate(passing, passingState, day.addDays(1), DatePattern::DayFirst);
    for (const auto& [column, text] : {std::pair{Column::medname, "Zinc"}, std::pair{Column::Date1, "01/03/2024"},
                                       std::pair{Column::qty, "28"}, std::pair{Column::am, "1"}})
        passing.setText(4, column, QLatin1String(text));
    QSet<int> heard;
    passing.addListener([&heard](int row, Column, Manifest::Change) { heard << row; });
    // Only this edit is heard, and the calculation that follows must touch row 4 alone.
    passing.setText(4, Column::Date1, QStringLiteral("02/03/2024"));
    Calculate(passing, passingState, day.addDays(1), DatePattern::DayFirst);
    QCOMPARE(heard, QSet<int>{4});
}

// Non-negative values take a leading space and negative ones a minus sign, and a zero before the
// point is dropped. Values are rounded to 15 significant digits, longer ones switch to an exponent
// with E+, and NaN or infinity give an empty text.
void TestCalculation::remainingQuantityText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::addRow("zero") << 0.0 << QStringLiteral(" 0");
    // Negative zero prints like zero, with the space rather than a minus.
    QTest::addRow("negative zero") << -0.0 << QStringLiteral(" 0");
    QTest::addRow("whole") << 60.0 << QStringLiteral(" 60");
    QTest::addRow("negative whole") << -3.0 << QStringLiteral("-3");
    QTest::addRow("half") << 0.5 << QStringLiteral(" .5");
    QTest::addRow("minus half") << -0.5 << QStringLiteral("-.5");
    QTest::addRow("minus two and a half") << -2.5 << QStringLiteral("-2.5");
    QTest::addRow("no trailing zeros") << 2.25 << QStringLiteral(" 2.25");
    // In doubles 0.1 + 0.2 lies slightly above 0.3; rounding to 15 digits gives .3.
    QTest::addRow("float noise rounded away") << 0.1 + 0.2 << QStringLiteral(" .3");
    QTest::addRow("a third: 15 digits") << 10.0 / 3.0 << QStringLiteral(" 3.33333333333333");
    QTest::addRow("no thousands separator") << 1234567.0 << QStringLiteral(" 1234567");
    // Sixteen digits exceed 15, so the value is rounded to 1.23456789012346 and written with E+15.
    QTest::addRow("sixteen digits in exponent form") << 1234567890123456.0 << QStringLiteral(" 1.23456789012346E+15");
    QTest::addRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QString();
    QTest::addRow("infinite") << -std::numeric_limits<double>::infinity() << QString();
}

void TestCalculation::remainingQuantityText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(dosewick::remainingQuantityText(value), expected);
}

DOSEWICK_TEST_APPLESS_MAIN(TestCalculation)
#include "test_calculation.moc"
