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

void TestCountCheck::recounts_data()
{
    QTest::addColumn<QList<QByteArray>>("states");
    QTest::addColumn<QStringList>("said");
    const auto one = [](const char* text) { return QStringList{QString::fromUtf8(text)}; };

    QTest::addRow("fewer, whole doses")
        << QList<QByteArray>{state("09/12/2026", "28"), state("13/12/2026", "20")}
        << one("Counted 20 on 13/12/2026; expected 24 from the count of 28 on 09/12/2026 at 1 a day: "
               "4 fewer than the doses account for");
    QTest::addRow("more: doses missed")
        << QList<QByteArray>{state("09/12/2026", "28"), state("13/12/2026", "27")}
        << one("Counted 27 on 13/12/2026; expected 24 from the count of 28 on 09/12/2026 at 1 a day: "
               "3 more than the doses account for");
    QTest::addRow("half doses")
        << QList<QByteArray>{state("01/12/2026", "30", "1", "0.5"), state("11/12/2026", "12", "1", "0.5")}
        << one("Counted 12 on 11/12/2026; expected 15 from the count of 30 on 01/12/2026 at 1.5 a day: "
               "3 fewer than the doses account for");
    QTest::addRow("less than a day's dose apart")
        << QList<QByteArray>{state("01/12/2026", "30", "1", "0.5"), state("11/12/2026", "14", "1", "0.5")}
        << QStringList();
    QTest::addRow("a delivery between the counts")
        << QList<QByteArray>{state("09/12/2026", "28"), state("09/12/2026", "56"), state("13/12/2026", "50")}
        << one("Counted 50 on 13/12/2026; expected 52 from the count of 28 on 09/12/2026 and 28 added since "
               "at 1 a day: 2 fewer than the doses account for");
    QTest::addRow("tablets taken away between the counts")
        << QList<QByteArray>{state("09/12/2026", "28"), state("09/12/2026", "18"), state("13/12/2026", "10")}
        << one("Counted 10 on 13/12/2026; expected 14 from the count of 28 on 09/12/2026 and 10 taken away since "
               "at 1 a day: 4 fewer than the doses account for");
    QTest::addRow("a count on the same day is a change, not a recount")
        << QList<QByteArray>{state("13/12/2026", "28"), state("13/12/2026", "25")} << QStringList();
    QTest::addRow("a recount with no doses")
        << QList<QByteArray>{state("01/12/2026", "28", ""), state("13/12/2026", "26", "")}
        << one("Counted 26 on 13/12/2026; expected 28 from the count of 28 on 01/12/2026 with no daily dose: "
               "2 fewer than the doses account for");
    QTest::addRow("rolled forward by the doses")
        << QList<QByteArray>{state("09/12/2026", "28"), state("13/12/2026", "24")} << QStringList();
    QTest::addRow("the date moved, the quantity kept")
        << QList<QByteArray>{state("09/12/2026", "28"), state("13/12/2026", "28"), state("14/12/2026", "20")}
        << one("Counted 20 on 14/12/2026; expected 27 from the count of 28 on 13/12/2026 at 1 a day: "
               "7 fewer than the doses account for");
    QTest::addRow("an unreadable date") << QList<QByteArray>{state("09/12/2026", "28"), state("31/13/2026", "20")}
                                        << QStringList();
    QTest::addRow("a date without its year")
        << QList<QByteArray>{state("09/12/2026", "28"), state("13/12", "20")} << QStringList();
    QTest::addRow("a quantity that is not a number")
        << QList<QByteArray>{state("09/12/2026", "28"), state("13/12/2026", "20 tabs")} << QStringList();
    QTest::addRow("an unreadable dose") << QList<QByteArray>{state("09/12/2026", "28", "x"),
                                                             state("13/12/2026", "20", "x")}
                                        << QStringList();
    QTest::addRow("an earlier audit date")
        << QList<QByteArray>{state("13/12/2026", "28"), state("09/12/2026", "20")} << QStringList();
    QTest::addRow("a new row is no recount")
        << QList<QByteArray>{QByteArray(" Medication Manifest for,Ann,,\r\n"), state("13/12/2026", "20")}
        << QStringList();
}

void TestCountCheck::recounts()
{
    QFETCH(QList<QByteArray>, states);
    QFETCH(QStringList, said);
    QStringList found;
    for (const CountDifference& d :
         countDifferences(std::vector<QByteArray>(states.begin(), states.end()), DatePattern::DayFirst)) {
        QCOMPARE(d.medication, QStringLiteral("Aspirin"));
        QCOMPARE(d.version, int(states.size()) - 1);
        found << countDifferenceText(d, DatePattern::DayFirst);
    }
    QCOMPARE(found, said);
}

void TestCountCheck::monthFirstDates()
{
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
    QTest::addRow("one agrees, one differs")
        << QList<QByteArray>{state("09/12/2026", "28"), state("13/12/2026", "24"), state("14/12/2026", "20")} << 2 << 1
        << 0;
    QTest::addRow("a delivery is no recount")
        << QList<QByteArray>{state("09/12/2026", "28"), state("09/12/2026", "56")} << 0 << 0 << 0;
    QTest::addRow("recounted across an unread version")
        << QList<QByteArray>{state("09/12/2026", "28"), unread, state("13/12/2026", "20")} << 0 << 0 << 1;
    QTest::addRow("unchanged across an unread version")
        << QList<QByteArray>{state("09/12/2026", "28"), unread, state("09/12/2026", "28"), state("13/12/2026", "20")}
        << 1 << 1 << 0;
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
    for (const CountDifference& d : check.unjudged) {
        QCOMPARE(d.medication, QStringLiteral("Aspirin"));
        QCOMPARE(d.countedOn, QDate(2026, 12, 13));
    }
}
