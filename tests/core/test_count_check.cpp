// Recounts against what the doses account for, worked by hand.
#include "core/count_check.h"
#include "test_main.h"

#include <QTest>
#include <algorithm>

using namespace dosewick;

namespace {

// One manifest state: Aspirin with the given audit date, quantity and doses; Zinc never changes.
QByteArray state(const char* auditDate, const char* quantity, const char* am = "1", const char* pm = "",
                 const char* other = "")
{
    // After the name come strength, audit date, quantity, AM and PM, then fixed cells and the
    // other dose. Zinc's row never varies, so only Aspirin can be judged.
    return QByteArray(" Medication Manifest for,Ann Smith,,\r\n") + "Aspirin,75mg," + auditDate + ',' + quantity + ',' +
           am + ',' + pm + ", , ,7,," + other + "\r\nZinc,10mg,01/12/2026,28,1,, , ,7,,\r\n";
}

} // namespace

class TestCountCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recounts_data();
    void recounts();
    void monthFirstDates();
    void whatWasChecked_data();
    void whatWasChecked();
};

namespace {

// A chain of saved states, one a string: "AUDIT QUANTITY", then any of "dose AM" ("-" for none,
// "1+0.5" for AM and PM), "saved DAY" (the day the save wrote it) and "dialog N" (what the quantity
// dialog added before that save); "unread" for a state that could not be read, "none" for one
// without the row.
std::vector<SavedManifest> chain(const QStringList& specs)
{
    std::vector<SavedManifest> states;
    for (const QString& spec : specs) {
        const QStringList part = spec.split(u' ');
        if (spec == QStringLiteral("unread")) {
            states.push_back({});
            continue;
        }
        if (spec == QStringLiteral("none")) {
            // A header-only state has no Aspirin row, so Aspirin in the next state is a new row,
            // not a recount.
            states.push_back({QByteArray(" Medication Manifest for,Ann,,\r\n"), {}, {}});
            continue;
        }
        // AM defaults to 1 and PM to empty, so a spec with no dose pair means one a day.
        QByteArray am = "1", pm;
        SavedManifest saved;
        // Options come in keyword and value pairs after the date and quantity, and a trailing
        // keyword without a value is skipped by the i + 1 bound.
        for (qsizetype i = 2; i + 1 < part.size(); i += 2) {
            if (part[i] == QStringLiteral("dose")) {
                const QStringList doses = part[i + 1].split(u'+');
                // "-" clears AM so the row has no regular dose, and with "1+0.5" the part after
                // the plus becomes PM.
                am = doses[0] == QStringLiteral("-") ? QByteArray() : doses[0].toLatin1();
                pm = doses.size() > 1 ? doses[1].toLatin1() : QByteArray();
            } else if (part[i] == QStringLiteral("saved")) {
                // A day that does not match dd/MM/yyyy leaves savedOn as an invalid QDate.
                saved.savedOn = QDate::fromString(part[i + 1], QStringLiteral("dd/MM/yyyy"));
            } else if (part[i] == QStringLiteral("dialog")) {
                saved.dialog.push_back({QStringLiteral("Aspirin"), QStringLiteral("75mg"), part[i + 1].toDouble()});
            }
        }
        // The other dose is not passed, so state's default empty other cell is used.
        saved.bytes =
            state(part[0].toLatin1().constData(), part[1].toLatin1().constData(), am.constData(), pm.constData());
        states.push_back(saved);
    }
    return states;
}

} // namespace

void TestCountCheck::recounts_data()
{
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QStringList>("said"); // "N: text", N the state that holds the recount
    const auto chainOf = [](std::initializer_list<const char*> specs) {
        QStringList list;
        for (const char* spec : specs)
            list << QString::fromLatin1(spec);
        return list;
    };
    const auto one = [](int version, const char* text) {
        return QStringList{QString::number(version) + QStringLiteral(": ") + QString::fromUtf8(text)};
    };

    // There are 4 days from 09/12 to 13/12 at 1 a day, so 28 - 4 = 24 is expected, and 20 counted
    // is 4 fewer.
    QTest::addRow("fewer, whole doses")
        << chainOf({"09/12/2026 28", "13/12/2026 20"})
        << one(1, "Counted 20 on 13/12/2026; expected 24 from the count of 28 on 09/12/2026 at 1 a day: "
                  "4 fewer than the doses account for");
    QTest::addRow("more: doses missed")
        << chainOf({"09/12/2026 28", "13/12/2026 27"})
        << one(1, "Counted 27 on 13/12/2026; expected 24 from the count of 28 on 09/12/2026 at 1 a day: "
                  "3 more than the doses account for");
    // AM 1 plus PM 0.5 is 1.5 a day. Ten days use 15, so 30 - 15 = 15 is expected against 12
    // counted.
    QTest::addRow("half doses") << chainOf({"01/12/2026 30 dose 1+0.5", "11/12/2026 12 dose 1+0.5"})
                                << one(1, "Counted 12 on 11/12/2026; expected 15 from the count of 30 on 01/12/2026 "
                                          "at 1.5 a day: 3 fewer than the doses account for");
    // 14 against 15 expected is a gap of 1, below the 1.5 daily dose, so nothing is listed.
    QTest::addRow("less than a day's dose apart")
        << chainOf({"01/12/2026 30 dose 1+0.5", "11/12/2026 14 dose 1+0.5"}) << QStringList();
    // The middle state keeps the 09/12 audit date but holds 28 more, so it reads as 28 added. That
    // gives 28 + 28 - 4 = 52 expected at 13/12 against 50, and the note belongs to state 2.
    QTest::addRow("a delivery typed on a later day")
        << chainOf({"09/12/2026 28", "09/12/2026 56 saved 11/12/2026", "13/12/2026 50"})
        << one(2, "Counted 50 on 13/12/2026; expected 52 from the count of 28 on 09/12/2026 and 28 added since "
                  "at 1 a day: 2 fewer than the doses account for");
    // A drop under the same audit date reads as tablets removed, giving 28 - 10 - 4 = 14 expected
    // against 10 counted.
    QTest::addRow("tablets taken away, the day not known")
        << chainOf({"09/12/2026 28", "09/12/2026 18", "13/12/2026 10"})
        << one(2, "Counted 10 on 13/12/2026; expected 14 from the count of 28 on 09/12/2026 and 10 taken away since "
                  "at 1 a day: 4 fewer than the doses account for");
    // With the audit date unchanged, a lower quantity is a stock change, not a count, so nothing
    // is judged.
    QTest::addRow("a count on the same day is a change, not a recount")
        << chainOf({"13/12/2026 28", "13/12/2026 25"}) << QStringList();
    // 24 is exactly 28 less four days' doses, so the recount agrees and is not listed.
    QTest::addRow("rolled forward by the doses") << chainOf({"09/12/2026 28", "13/12/2026 24"}) << QStringList();
    // A later audit date says "counted then", however the date came there (typed, the fill).
    QTest::addRow("counted again, the same quantity")
        << chainOf({"08/03/2028 24", "15/03/2028 24"})
        << one(1, "Counted 24 on 15/03/2028; expected 17 from the count of 24 on 08/03/2028 at 1 a day: "
                  "7 more than the doses account for");
    // Moving the date alone makes version 1 a count (28 against 24 expected). Version 2 is then
    // judged from that new count: one day later 27 is expected and 20 counted.
    QTest::addRow("the date moved, the quantity kept, then a recount")
        << chainOf({"09/12/2026 28", "13/12/2026 28", "14/12/2026 20"})
        << QStringList{QStringLiteral("1: Counted 28 on 13/12/2026; expected 24 from the count of 28 on 09/12/2026 "
                                      "at 1 a day: 4 more than the doses account for"),
                       QStringLiteral("2: Counted 20 on 14/12/2026; expected 27 from the count of 28 on 13/12/2026 "
                                      "at 1 a day: 7 fewer than the doses account for")};
    // With neither an AM nor a PM dose, neither a lower nor an unchanged count is listed.
    QTest::addRow("taken as needed, recounted")
        << chainOf({"01/12/2026 28 dose -", "13/12/2026 26 dose -"}) << QStringList();
    QTest::addRow("taken as needed, dated again")
        << chainOf({"01/12/2026 28 dose -", "13/12/2026 28 dose -"}) << QStringList();
    // What the quantity dialog added is a delivery, whatever else the save changed.
    QTest::addRow("the dialog's delivery in the save that moved the date")
        << chainOf({"01/03/2028 28", "15/03/2028 56 saved 15/03/2028 dialog 28"})
        << one(1, "Counted 56 on 15/03/2028; expected 42 from the count of 28 on 01/03/2028 and 28 added since "
                  "at 1 a day: 14 more than the doses account for");
    // Here 42 counted matches 28 + 28 - 14, so the recount agrees.
    QTest::addRow("the dialog's delivery and a recount in one save")
        << chainOf({"01/03/2028 28", "15/03/2028 42 saved 15/03/2028 dialog 28"}) << QStringList();
    // Version 1 agrees at 21. Version 2 carries the dialog's 28 under the same date, making 49
    // stock, and 49 - 7 = 42 agrees at 15/03.
    QTest::addRow("the dialog's delivery on the count's day")
        << chainOf({"01/03/2028 28", "08/03/2028 21 saved 08/03/2028", "08/03/2028 49 saved 08/03/2028 dialog 28",
                    "15/03/2028 42"})
        << QStringList();
    // The dialog record sits with both 56 saves but counts once: 28 + 28 - 7 = 49 agrees on 08/03.
    // Counting it twice would leave a gap.
    QTest::addRow("the dialog's delivery saved again unchanged")
        << chainOf({"01/03/2028 28", "01/03/2028 56 saved 01/03/2028 dialog 28",
                    "01/03/2028 56 saved 01/03/2028 dialog 28", "08/03/2028 49"})
        << QStringList();
    // The last count of a day is judged, once.
    QTest::addRow("a correction on the count's day")
        << chainOf({"01/03/2028 28", "08/03/2028 5 saved 08/03/2028", "08/03/2028 6 saved 08/03/2028"})
        << one(2, "Counted 6 on 08/03/2028; expected 21 from the count of 28 on 01/03/2028 at 1 a day: "
                  "15 fewer than the doses account for");
    // Without a dialog record, a same-day rise is the count itself rather than a delivery, so 49
    // is judged against 21.
    QTest::addRow("a delivery typed on the count's day reads as a correction")
        << chainOf({"01/03/2028 28", "08/03/2028 21 saved 08/03/2028", "08/03/2028 49 saved 08/03/2028"})
        << one(2, "Counted 49 on 08/03/2028; expected 21 from the count of 28 on 01/03/2028 at 1 a day: "
                  "28 more than the doses account for");
    // The 33 was saved on 09/03 under the 08/03 date, a later day, so it reads as 28 added rather
    // than a correction. Then 33 - 7 = 26 agrees at 15/03, leaving only version 1's gap.
    QTest::addRow("a change on a later day under the count's date")
        << chainOf(
               {"01/03/2028 28", "08/03/2028 5 saved 08/03/2028", "08/03/2028 33 saved 09/03/2028", "15/03/2028 26"})
        << QStringList{QStringLiteral("1: Counted 5 on 08/03/2028; expected 21 from the count of 28 on 01/03/2028 "
                                      "at 1 a day: 16 fewer than the doses account for")};
    // Version 2 restores the 01/03 count, an earlier date that is not judged. Version 3 brings the
    // 08/03 count back, and only that version carries the note.
    QTest::addRow("undone and done again by restores")
        << chainOf({"01/03/2028 28", "08/03/2028 5 saved 08/03/2028", "01/03/2028 28 saved 09/03/2028",
                    "08/03/2028 5 saved 09/03/2028"})
        << one(3, "Counted 5 on 08/03/2028; expected 21 from the count of 28 on 01/03/2028 at 1 a day: "
                  "16 fewer than the doses account for");
    // Each case from here leaves nothing listed: month 13, a date without its year, a quantity
    // with text, a non-numeric dose, a date going backwards, or a row absent before.
    QTest::addRow("an unreadable date") << chainOf({"09/12/2026 28", "31/13/2026 20"}) << QStringList();
    QTest::addRow("a date without its year") << chainOf({"09/12/2026 28", "13/12 20"}) << QStringList();
    QTest::addRow("a quantity that is not a number")
        << chainOf({"09/12/2026 28", "13/12/2026 20tabs"}) << QStringList();
    QTest::addRow("an unreadable dose") << chainOf({"09/12/2026 28 dose x", "13/12/2026 20 dose x"}) << QStringList();
    QTest::addRow("an earlier audit date") << chainOf({"13/12/2026 28", "09/12/2026 20"}) << QStringList();
    QTest::addRow("a new row is no recount") << chainOf({"none", "13/12/2026 20"}) << QStringList();
}

void TestCountCheck::recounts()
{
    QFETCH(QStringList, states);
    QFETCH(QStringList, said);
    QStringList found;
    // Every judged entry must be Aspirin, since Zinc never changes, and only differing ones become
    // text for comparison.
    for (const CountDifference& d : checkCounts(chain(states), DatePattern::DayFirst).judged) {
        QCOMPARE(d.medication, QStringLiteral("Aspirin"));
        if (d.differs())
            found << QString::number(d.version) + QStringLiteral(": ") + countDifferenceText(d, DatePattern::DayFirst);
    }
    QCOMPARE(found, said);
}

void TestCountCheck::monthFirstDates()
{
    // This repeats the four-day case with month-first dates, read by countDifferences straight
    // from bytes. The text must echo both dates in month-first form.
    const std::vector<CountDifference> found =
        countDifferences({state("12/09/2026", "28"), state("12/13/2026", "20")}, DatePattern::MonthFirst);
    QCOMPARE(found.size(), std::size_t(1));
    QVERIFY(
        countDifferenceText(found.front(), DatePattern::MonthFirst)
            .startsWith(QStringLiteral("Counted 20 on 12/13/2026; expected 24 from the count of 28 on 12/09/2026")));
}

DOSEWICK_TEST_MAIN(TestCountCheck)
#include "test_count_check.moc"

// Every recount is accounted for: judged (agreeing or not), or named as one that could not be.
void TestCountCheck::whatWasChecked_data()
{
    QTest::addColumn<QList<QByteArray>>("states"); // "unread": a kept version that could not be read
    QTest::addColumn<int>("judged");
    QTest::addColumn<int>("differing");
    QTest::addColumn<int>("unjudged");
    const QByteArray unread = "unread";
    QTest::addRow("one agrees") << QList<QByteArray>{state("09/12/2026", "28"), state("13/12/2026", "24")} << 1 << 0
                                << 0;
    // 13/12 agrees at 24, while 14/12 has 20 against 23, so two are judged and one differs.
    QTest::addRow("one agrees, one differs")
        << QList<QByteArray>{state("09/12/2026", "28"), state("13/12/2026", "24"), state("14/12/2026", "20")} << 2 << 1
        << 0;
    QTest::addRow("a delivery is no recount")
        << QList<QByteArray>{state("09/12/2026", "28"), state("09/12/2026", "56")} << 0 << 0 << 0;
    // With an unreadable state between, the 13/12 count cannot be judged and is listed as unjudged
    // instead.
    QTest::addRow("recounted across an unread version")
        << QList<QByteArray>{state("09/12/2026", "28"), unread, state("13/12/2026", "20")} << 0 << 0 << 1;
    // When the state after the unread one equals the one before, judging resumes, and 20 against
    // 24 differs.
    QTest::addRow("unchanged across an unread version")
        << QList<QByteArray>{state("09/12/2026", "28"), unread, state("09/12/2026", "28"), state("13/12/2026", "20")}
        << 1 << 1 << 0;
    // With nothing readable before it, the first readable state has no earlier count to judge
    // against.
    QTest::addRow("the oldest unread") << QList<QByteArray>{unread, state("13/12/2026", "20")} << 0 << 0 << 0;
}

void TestCountCheck::whatWasChecked()
{
    QFETCH(QList<QByteArray>, states);
    QFETCH(int, judged);
    QFETCH(int, differing);
    QFETCH(int, unjudged);
    std::vector<std::optional<QByteArray>> read;
    for (const QByteArray& bytes : states)
        read.push_back(bytes == "unread" ? std::nullopt : std::optional<QByteArray>(bytes));
    const CountCheck check = checkCounts(read, DatePattern::DayFirst);
    QCOMPARE(int(check.judged.size()), judged);
    QCOMPARE(int(std::count_if(check.judged.begin(), check.judged.end(),
                               [](const CountDifference& d) { return d.differs(); })),
             differing);
    QCOMPARE(int(check.unjudged.size()), unjudged);
    // Each unjudged entry must still name the medication and the 13/12 count date.
    for (const CountDifference& d : check.unjudged) {
        QCOMPARE(d.medication, QStringLiteral("Aspirin"));
        QCOMPARE(d.countedOn, QDate(2026, 12, 13));
    }
}
