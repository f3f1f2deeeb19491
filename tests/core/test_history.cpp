// Earlier versions kept before each save: byte for byte, thinned out with age, within a budget.
#include "core/folders.h"
#include "core/history.h"
#include "core/name_list.h"
#include "core/text_file.h"
#include "fault_tools.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <map>

using namespace dosewick;

Q_DECLARE_METATYPE(std::vector<dosewick::KeptVersion>)

namespace {

const QDateTime start(QDate(2025, 12, 13), QTime(0, 0), Qt::UTC);

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where a test that saves a thousand times writes: in memory where there is such a place, since
// every save waits for the disk twice.
QString fastTemporaryFolder()
{
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/dosewick-XXXXXX")
                                                              : QDir::tempPath() + QStringLiteral("/dosewick-XXXXXX");
}

// A data folder with Ann Smith's folder, a history beside it on a clock the test moves, installed
// for the saves of the test.
struct Fixture
{
    QTemporaryDir dir{fastTemporaryFolder()};
    QString data = dir.filePath(QStringLiteral("data"));
    QString manifest = data + QStringLiteral("/Ann Smith/medics.qdx");
    QDateTime now = start;
    History history{data, dir.filePath(QStringLiteral("state/Dosewick/history")), [this] { return now; }};

    Fixture()
    {
        QDir().mkpath(data + QStringLiteral("/Ann Smith"));
        installHistory(&history);
    }
    ~Fixture() { installHistory(nullptr); }
};

KeptVersion version(const char* file, const QDateTime& time, qint64 size = 1)
{
    return {QStringLiteral("Ann Smith"), QString::fromLatin1(file), time, size, time.toString(Qt::ISODateWithMs)};
}

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keptByteForByte();
    void yearOfSavesThinsOut();
    void clockSetBackStillThinsByThePolicy();
    void budgetTakesTheOldestFirst_data();
    void budgetTakesTheOldestFirst();
    void historyThatCannotBeWrittenLetsTheSaveGoOn();
    void fullDiskStopsTheSave();
    void thinnedOnlyOnceTheNewVersionIsOnTheDisk();
    void forgottenWithItsOwner();
    void personsAndListsNeverMix_data();
    void personsAndListsNeverMix();
};

void TestHistory::keptByteForByte()
{
    Fixture f;
    const QByteArray first = " Medication Manifest for,Ann Smith,,\r\nAspirin,75mg,01/12/2026,28,1,,,,7,,\r\n\xE9";
    QVERIFY(saveFileAtomically(f.manifest, first).ok());
    QVERIFY(f.history.versions(QStringLiteral("Ann Smith")).empty()); // a new file replaces nothing

    f.now = f.now.addSecs(60);
    QVERIFY(saveFileAtomically(f.manifest, "second").ok());
    f.now = f.now.addSecs(60);
    QVERIFY(saveFileAtomically(f.manifest, "third").ok());
    const std::vector<KeptVersion> kept = f.history.versions(QStringLiteral("Ann Smith"));
    QCOMPARE(kept.size(), 2u);
    QCOMPARE(bytesOf(kept[0].path), QByteArray("second"));
    QCOMPARE(bytesOf(kept[1].path), first);
    QCOMPARE(kept[0].time, start.addSecs(120));
    QCOMPARE(kept[0].file, QStringLiteral("medics.qdx"));
    QCOMPARE(bytesOf(f.manifest), QByteArray("third"));

    // The data folder's own files are kept under a name no person can have; files elsewhere not at all.
    const QString list = f.data + QStringLiteral("/userlist.qdx");
    QVERIFY(saveFileAtomically(list, "Ann Smith\r\n").ok());
    QVERIFY(saveFileAtomically(list, "Ann Smith\r\nBob Brown\r\n").ok());
    QCOMPARE(f.history.versions(ListsOwner).size(), 1u);
    const QString outside = f.dir.filePath(QStringLiteral("elsewhere.txt"));
    QVERIFY(saveFileAtomically(outside, "a").ok());
    QVERIFY(saveFileAtomically(outside, "b").ok());
    QStringList owners = QDir(f.history.folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    owners.sort();
    // The folder the lists' versions have always been kept in.
    QCOMPARE(owners, QStringList({QStringLiteral("Ann Smith"), QStringLiteral("_lists")}));
}

// Four saves a day for a year: every version of the last 14 days, then one a day (the day's last)
// up to 90 days back, then one a month.
void TestHistory::yearOfSavesThinsOut()
{
    Fixture f;
    for (int save = 0; save < 365 * 4; ++save) {
        f.now = start.addSecs(save * 6 * 3600);
        QVERIFY(saveFileAtomically(f.manifest, QByteArray::number(save)).ok());
    }
    QCOMPARE(f.now, QDateTime(QDate(2026, 12, 12), QTime(18, 0), Qt::UTC));
    std::map<QDate, int> perDay;
    std::map<int, int> perMonth;
    int recent = 0;
    for (const KeptVersion& v : f.history.versions(QStringLiteral("Ann Smith"))) {
        const qint64 age = v.time.secsTo(f.now);
        if (age < 14 * 86400) {
            ++recent;
        } else if (age < 90 * 86400) {
            ++perDay[v.time.date()];
            QCOMPARE(v.time.time(), QTime(18, 0)); // the newest of its day
        } else {
            ++perMonth[v.time.date().year() * 12 + v.time.date().month()];
        }
    }
    QCOMPARE(recent, 14 * 4);     // 28/11 from 0:00 on, 56 saves
    QCOMPARE(perDay.size(), 76u); // 13/09 to 27/11
    for (const auto& [day, count] : perDay)
        QCOMPARE(count, 1);
    QCOMPARE(perMonth.size(), 10u); // December 2025 to September 2026
    for (const auto& [month, count] : perMonth)
        QCOMPARE(count, 1);
    // What the history remembers is what lies on the disk.
    const auto paths = [](const std::vector<KeptVersion>& versions) {
        QStringList list;
        for (const KeptVersion& v : versions)
            list << v.path + u' ' + QString::number(v.size);
        return list;
    };
    const History fresh(f.data, f.history.folder());
    QCOMPARE(paths(fresh.versions(QStringLiteral("Ann Smith"))),
             paths(f.history.versions(QStringLiteral("Ann Smith"))));
}

// The remembered list is kept newest first; a clock set back (a wrong system time mended) puts a
// new version among older ones, and the thinning must still follow the policy and the disk.
void TestHistory::clockSetBackStillThinsByThePolicy()
{
    Fixture f;
    const QString owner = QStringLiteral("Ann Smith");
    int save = 0;
    const auto saveAt = [&](const QDateTime& when) {
        f.now = when;
        return saveFileAtomically(f.manifest, QByteArray::number(save++)).ok();
    };
    for (int i = 0; i < 120; ++i)
        QVERIFY(saveAt(start.addSecs(i * 6 * 3600)));
    const QDateTime wrongTimeMended = f.now.addDays(-20);
    for (int i = 0; i < 8; ++i)
        QVERIFY(saveAt(wrongTimeMended.addSecs(i * 3600)));
    QVERIFY(saveAt(start.addDays(130)));

    const History fresh(f.data, f.history.folder());
    const std::vector<KeptVersion> onDisk = fresh.versions(owner);
    QCOMPARE(f.history.versions(owner).size(), onDisk.size());
    QVERIFY(versionsToDrop(onDisk, f.now, HistoryBudget).empty());
    QCOMPARE(onDisk.front().time, start.addDays(130));
    // Each month keeps its newest version, not the one saved last under the mended clock.
    QStringList kept;
    for (const KeptVersion& v : onDisk)
        kept << v.time.toString(Qt::ISODate);
    QCOMPARE(kept, QStringList({QStringLiteral("2026-04-22T00:00:00Z"), QStringLiteral("2026-01-11T18:00:00Z"),
                                QStringLiteral("2025-12-31T18:00:00Z")}));
}

void TestHistory::budgetTakesTheOldestFirst_data()
{
    QTest::addColumn<std::vector<KeptVersion>>("versions");
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<QStringList>("dropped");
    const QDateTime now = start;
    const auto ago = [&](int days) { return now.addDays(-days); };
    const auto at = [](const KeptVersion& v) { return v.path; };
    const std::vector<KeptVersion> mixed = {version("medics.qdx", ago(1), 10), version("medics.qdx", ago(20), 10),
                                            version("medics.qdx", ago(200), 10), version("medics.qdx", ago(300), 10),
                                            version("notepad.txt", ago(400), 10)};
    QTest::newRow("within the budget") << mixed << qint64(50) << QStringList();
    QTest::newRow("the oldest monthly version of any file first") << mixed << qint64(40) << QStringList{at(mixed[3])};
    QTest::newRow("then the other monthly ones, then the daily ones")
        << mixed << qint64(20) << QStringList{at(mixed[3]), at(mixed[2]), at(mixed[1])};
    QTest::newRow("never the newest version of a file")
        << mixed << qint64(0) << QStringList{at(mixed[3]), at(mixed[2]), at(mixed[1])};
    const std::vector<KeptVersion> oneDay = {version("medics.qdx", ago(30).addSecs(3600)),
                                             version("medics.qdx", ago(30)), version("medics.qdx", ago(2))};
    QTest::newRow("two of one day beyond 14 days: the newer stays")
        << oneDay << qint64(100) << QStringList{at(oneDay[1])};
}

void TestHistory::budgetTakesTheOldestFirst()
{
    QFETCH(std::vector<KeptVersion>, versions);
    QFETCH(qint64, budget);
    QFETCH(QStringList, dropped);
    QStringList actual;
    for (const KeptVersion& v : versionsToDrop(versions, start, budget))
        actual << v.path;
    QCOMPARE(actual, dropped);
}

void TestHistory::historyThatCannotBeWrittenLetsTheSaveGoOn()
{
    Fixture f;
    QVERIFY(saveFileAtomically(f.manifest, "first").ok());
    QVERIFY(QDir().mkpath(QFileInfo(f.history.folder()).absolutePath()));
    QFile blocker(f.history.folder()); // a file where the history folder would be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(saveFileAtomically(f.manifest, "second").ok());
    QCOMPARE(bytesOf(f.manifest), QByteArray("second"));
    QVERIFY2(f.history.problem().contains(QStringLiteral("could not be kept")), qPrintable(f.history.problem()));
    QVERIFY(f.history.versions(QStringLiteral("Ann Smith")).empty());
}

void TestHistory::fullDiskStopsTheSave()
{
    Fixture f;
    QVERIFY(QDir().mkpath(f.history.folder()));
    testing::Mount small(f.history.folder(), "size=16k");
    if (!small.mounted())
        QSKIP("mounting a small file system needs root");
    QVERIFY(saveFileAtomically(f.manifest, "first").ok());
    const QByteArray large(64 * 1024, 'x');
    QVERIFY(saveFileAtomically(f.manifest, large).ok());         // "first" is kept
    const Status full = saveFileAtomically(f.manifest, "third"); // 64 KiB cannot be kept
    QVERIFY(!full.ok());
    QVERIFY2(full.error.contains(QStringLiteral("could not be kept")), qPrintable(full.error));
    QCOMPARE(bytesOf(f.manifest), large);
}

// A version whose flush might yet fail and take it back must not push out an older one first.
void TestHistory::thinnedOnlyOnceTheNewVersionIsOnTheDisk()
{
    Fixture f;
    for (const char* bytes : {"first", "second", "third"}) {
        QVERIFY(saveFileAtomically(f.manifest, bytes).ok());
        f.now = f.now.addSecs(3600);
    }
    const std::vector<KeptVersion> sameDay = f.history.versions(QStringLiteral("Ann Smith"));
    QCOMPARE(sameDay.size(), 2u); // "first" and "second", an hour apart
    f.now = f.now.addDays(15);    // past 14 days a day keeps its newest version only

    QString unflushed;
    QVERIFY(f.history.keep(f.manifest, &unflushed).ok());
    QVERIFY(!unflushed.isEmpty());
    QVERIFY2(QFileInfo::exists(sameDay.back().path), "thinned before the new version was flushed");
    f.history.flushKept(unflushed, f.manifest);
    QVERIFY(f.history.problem().isEmpty());
    QVERIFY(!QFileInfo::exists(sameDay.back().path));
    QVERIFY(QFileInfo::exists(sameDay.front().path));
    QCOMPARE(f.history.versions(QStringLiteral("Ann Smith")).size(), 2u);
}

// A person removed takes their history along, once the name is gone and the files deleted.
void TestHistory::forgottenWithItsOwner()
{
    Fixture f;
    QVERIFY(saveFileAtomically(f.data + QStringLiteral("/userlist.qdx"), "Ann Smith\r\n").ok());
    QVERIFY(saveFileAtomically(f.manifest, "first").ok());
    QVERIFY(saveFileAtomically(f.manifest, "second").ok());
    QCOMPARE(f.history.versions(QStringLiteral("Ann Smith")).size(), 1u);
    Folders folders(f.data + u'/');
    QVERIFY(folders.enterPersonFolder(QStringLiteral("Ann Smith")));
    QVERIFY(removePerson(folders, QStringLiteral("Ann Smith"), {}).removed);
    QVERIFY(f.history.versions(QStringLiteral("Ann Smith")).empty());
    QVERIFY(!QFileInfo::exists(f.history.folder() + QStringLiteral("/Ann Smith")));
    QCOMPARE(f.history.versions(ListsOwner).size(), 1u); // the name list as it was, with her name
}

void TestHistory::personsAndListsNeverMix_data()
{
    QTest::addColumn<QString>("person");
    QTest::addRow("the lists' folder name") << QStringLiteral("_lists");
    QTest::addRow("the lists' caption") << QStringLiteral("Lists");
    QTest::addRow("an underscore more") << QStringLiteral("__lists");
}

// A person may now be named like the lists' own folder: neither sees the other's versions, and
// deleting the person's keeps the lists'.
void TestHistory::personsAndListsNeverMix()
{
    QFETCH(QString, person);
    Fixture f;
    const QString folder = f.data + u'/' + person;
    QVERIFY(QDir().mkpath(folder));
    const QString list = f.data + QStringLiteral("/userlist.qdx");
    for (const QByteArray& bytes : {QByteArray("one"), QByteArray("two")}) {
        QVERIFY(saveFileAtomically(list, bytes).ok());
        QVERIFY(saveFileAtomically(folder + QStringLiteral("/medics.qdx"), bytes).ok());
        f.now = f.now.addSecs(60);
    }
    const std::vector<KeptVersion> lists = f.history.versions(ListsOwner);
    const std::vector<KeptVersion> persons = f.history.versions(person);
    QCOMPARE(lists.size(), 1u);
    QCOMPARE(lists[0].file, QStringLiteral("userlist.qdx"));
    QCOMPARE(persons.size(), 1u);
    QCOMPARE(persons[0].file, QStringLiteral("medics.qdx"));
    QVERIFY(f.history.forget(person).ok());
    QCOMPARE(History(f.data, f.history.folder()).versions(ListsOwner).size(), 1u);
    QVERIFY(History(f.data, f.history.folder()).versions(person).empty());
}

DOSEWICK_TEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
