// What the count report and the history report say they covered, and what they could not read.
#include "core/history.h"
#include "core/history_report.h"
#include "core/text_file.h"
#include "fault_tools.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace dosewick;
using namespace Qt::StringLiterals;

namespace {

// Ann Smith's Aspirin counted on `date`, at 2 a day.
QByteArray manifest(const char* date, const char* quantity)
{
    // A header line naming the person, then one Aspirin row whose third and fourth fields are the
    // count date and the quantity, each line ending in CRLF.
    return QByteArray(" Medication Manifest for,Ann Smith,,\r\nAspirin,75mg,") + date + ',' + quantity +
           ",1,1, , ,7,,\r\n";
}

} // namespace

// Each row saves a run of manifests through History, may break part of what was kept, then checks
// the count report's coverage sentence, its differing lines and its unreadable list, and whether
// the history report lists anything unreadable.
class TestCountReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saysWhatItCovered_data();
    void saysWhatItCovered();
};

void TestCountReport::saysWhatItCovered_data()
{
    QTest::addColumn<QList<QByteArray>>("saves"); // the file as each save leaves it, the first as written at first
    QTest::addColumn<QString>("fault");           // "": none; "version": the oldest kept version unreadable;
                                                  // "folder": a file where Ann Smith's versions would be
    QTest::addColumn<QDate>("since");
    // The sentence countCoverage must return, which the full report text must also end with,
    // before its full stop.
    QTest::addColumn<QString>("coverage");
    // How many report lines are expected, one for each recount that differs.
    QTest::addColumn<int>("differing");
    QTest::addColumn<QStringList>("unreadable"); // the beginnings of what the report could not read

    // From 60 on 1 March at 2 a day, 11 March expects 60 - 10 × 2 = 40, so agrees matches and
    // fewer, at 30, differs by 10.
    const QByteArray first = manifest("01/03/2024", "60");
    const QByteArray agrees = manifest("11/03/2024", "40");
    const QByteArray fewer = manifest("11/03/2024", "30");
    QTest::addRow("nothing kept") << QList<QByteArray>{first} << QString() << QDate() << "No recount was saved yet" << 0
                                  << QStringList();
    // The same date with a larger quantity is no recount, so the coverage reads as if nothing had
    // been kept.
    QTest::addRow("no recount, only a delivery") << QList<QByteArray>{first, manifest("01/03/2024", "88")} << QString()
                                                 << QDate() << "No recount was saved yet" << 0 << QStringList();
    QTest::addRow("one that agrees") << QList<QByteArray>{first, agrees} << QString() << QDate()
                                     << "1 recount checked, none differs" << 0 << QStringList();
    QTest::addRow("one that differs") << QList<QByteArray>{first, fewer} << QString() << QDate()
                                      << "1 recount checked, 1 differs" << 1 << QStringList();
    // The third save is judged against the second: from 40 on 11 March, one day at 2 expects 38,
    // so 30 differs while 40 agreed.
    QTest::addRow("two, one differs") << QList<QByteArray>{first, agrees, manifest("12/03/2024", "30")} << QString()
                                      << QDate() << "2 recounts checked, 1 differs" << 1 << QStringList();
    // A since date of 12 March leaves out the recount dated 11 March, but a since date on that
    // very day keeps it.
    QTest::addRow("since the last recount") << QList<QByteArray>{first, fewer} << QString() << QDate(2024, 3, 12)
                                            << "No recount was saved since 12/03/2024" << 0 << QStringList();
    QTest::addRow("since, on the day") << QList<QByteArray>{first, fewer} << QString() << QDate(2024, 3, 11)
                                       << "1 recount checked since 11/03/2024, 1 differs" << 1 << QStringList();
    // With the oldest kept version unreadable, the recount neither agrees nor differs; it is
    // counted as not judged, and the unreadable list names both the version and the recount.
    QTest::addRow("a kept version unreadable")
        << QList<QByteArray>{first, manifest("01/03/2024", "50"), fewer} << "version" << QDate()
        << "No recount checked, 1 could not be judged in what could be read" << 0
        << QStringList{u"Ann Smith: a kept version: "_s,
                       u"Ann Smith, Aspirin 75mg: the recount of 11/03/2024 could not be judged"_s};
    // There is only one save here, so the folder fault can put a plain file where Ann Smith's
    // versions folder would be.
    QTest::addRow("the versions' folder unreadable")
        << QList<QByteArray>{fewer} << "folder" << QDate() << "No recount was saved yet in what could be read" << 0
        << QStringList{u"Ann Smith: kept versions in "_s};
    // Bytes that are no manifest (a field too many), as another program may leave them.
    const QByteArray broken = manifest("11/03/2024", "30") + "Zinc,10mg,01/03/2024,28,1,, , ,7,,,extra\r\n";
    QTest::addRow("the file no manifest")
        << QList<QByteArray>{first, broken} << QString() << QDate() << "No recount was saved yet in what could be read"
        << 0 << QStringList{u"Ann Smith: the medication file could not be read as one"_s};
    // A broken version in the middle leaves the later recount of 12 March unjudged, even though
    // the current file reads.
    QTest::addRow("a kept version no manifest")
        << QList<QByteArray>{first, broken, manifest("12/03/2024", "20")} << QString() << QDate()
        << "No recount checked, 1 could not be judged in what could be read" << 0
        << QStringList{u"Ann Smith: a kept version could not be read as a medication file"_s,
                       u"Ann Smith, Aspirin 75mg: the recount of 12/03/2024 could not be judged"_s};
}

void TestCountReport::saysWhatItCovered()
{
    QFETCH(QList<QByteArray>, saves);
    QFETCH(QString, fault);
    QFETCH(QDate, since);
    QFETCH(QString, coverage);
    QFETCH(int, differing);
    QFETCH(QStringList, unreadable);

    QTemporaryDir dir;
    const QString data = dir.filePath(u"data"_s);
    // Builds the data folder: Ann Smith's own folder and a user list naming her, with a CRLF line
    // end.
    QVERIFY(QDir().mkpath(data + u"/Ann Smith"_s));
    QFile list(data + u"/userlist.qdx"_s);
    QVERIFY(list.open(QIODevice::WriteOnly) && list.write("Ann Smith\r\n") > 0);
    list.close();
    const QString file = data + u"/Ann Smith/medics.qdx"_s;
    // The clock starts at 9:00 on 1 March 2024 and moves on an hour after each save, so each save
    // has its own time; the lambda captures now by reference, so History sees each move.
    QDateTime now(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC);
    History history(data, dir.filePath(u"history"_s), [&now] { return now; });
    for (const QByteArray& bytes : saves) {
        QVERIFY(saveFileAtomically(file, bytes, &history).ok());
        now = now.addSecs(3600);
    }
    // Opening a file at Ann Smith's versions path succeeds only while no folder stands there,
    // which this row's single save relies on.
    if (fault == u"folder")
        QVERIFY(QDir().mkpath(history.folder()) &&
                QFile(history.ownerFolder(u"Ann Smith"_s)).open(QIODevice::WriteOnly));

    const auto check = [&](const History& reading) {
        // An invalid since date means no lower bound, so every recount counts.
        const CountReport report = countReport(
            reading, data, since.isValid() ? std::optional<QDate>(since) : std::nullopt, DatePattern::DayFirst);
        // Unreadable parts do not make the report fail; they go into report.unreadable instead.
        QCOMPARE(report.error, QString());
        QCOMPARE(countCoverage(report, DatePattern::DayFirst), coverage);
        QCOMPARE(int(report.lines.size()), differing);
        QVERIFY(countReportText(report, DatePattern::DayFirst).endsWith(coverage + u".\n"_s));
        QCOMPARE(report.unreadable.size(), unreadable.size());
        // Only the beginnings are compared, so whatever text follows them may vary; the full entry
        // is printed if the check fails.
        for (int i = 0; i < unreadable.size(); ++i)
            QVERIFY2(report.unreadable.at(i).startsWith(unreadable.at(i)), qPrintable(report.unreadable.at(i)));
        // The history report leaves out no more and no less of what the file system withholds; bytes
        // that are no manifest it shows in words ("a file that could not be read, replaced whole").
        const HistoryReport versions = historyReport(reading, data, u"Ann Smith"_s, DatePattern::DayFirst);
        QCOMPARE(versions.unreadable.isEmpty(), fault.isEmpty());
    };
    if (fault == u"version") {
        // As an ordinary user, for whom a file's mode holds.
        const std::vector<KeptVersion> kept = history.versions(u"Ann Smith"_s);
        // When run as root, testing::giveToNobody must succeed on the temporary folder before the
        // switch; other users skip it.
        QVERIFY(geteuid() != 0 || testing::giveToNobody(dir.path()));
        // An empty permission set clears every mode bit on the oldest kept version, so an ordinary
        // user cannot open it.
        QVERIFY(QFile::setPermissions(kept.front().path, QFileDevice::Permissions()));
        const testing::Unprivileged user(dir.path());
        QVERIFY2(!user.failed(), "could not switch to an ordinary user");
        // The report reads through a fresh History with no clock, over the same folders the saves
        // filled.
        check(History(data, dir.filePath(u"history"_s)));
        return;
    }
    check(History(data, dir.filePath(u"history"_s)));
}

DOSEWICK_TEST_GUILESS_MAIN(TestCountReport)
#include "test_count_report.moc"
