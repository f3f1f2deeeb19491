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
Q_DECLARE_METATYPE(dosewick::HistoryShares)

namespace {
// A save of `size` bytes to a data file, a minute after the one before.
struct Save
{
    QString file; // inside the data folder
    qint64 size = 0;
};
} // namespace
Q_DECLARE_METATYPE(std::vector<Save>)
using CountByFile = QMap<QString, int>;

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

// A data folder with Ann Smith's folder, a history beside it on a clock the test moves, handed to
// the saves of the test.
struct Fixture
{
    QTemporaryDir dir{fastTemporaryFolder()};
    QString data = dir.filePath(QStringLiteral("data"));
    QString manifest = data + QStringLiteral("/Ann Smith/medics.qdx");
    QDateTime now = start;
    History history{data, dir.filePath(QStringLiteral("state/Dosewick/history")), [this] { return now; }};

    Fixture() { QDir().mkpath(data + QStringLiteral("/Ann Smith")); }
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
    void eachShareTakesItsOwnOldestFirst_data();
    void eachShareTakesItsOwnOldestFirst();
    void largeNotesNeverPushOutTheMedication_data();
    void largeNotesNeverPushOutTheMedication();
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
    QVERIFY(saveFileAtomically(f.manifest, first, &f.history).ok());
    QVERIFY(f.history.versions(QStringLiteral("Ann Smith")).empty()); // a new file replaces nothing

    f.now = f.now.addSecs(60);
    QVERIFY(saveFileAtomically(f.manifest, "second", &f.history).ok());
    f.now = f.now.addSecs(60);
    QVERIFY(saveFileAtomically(f.manifest, "third", &f.history).ok());
    const std::vector<KeptVersion> kept = f.history.versions(QStringLiteral("Ann Smith"));
    QCOMPARE(kept.size(), 2u);
    QCOMPARE(bytesOf(kept[0].path), QByteArray("second"));
    QCOMPARE(bytesOf(kept[1].path), first);
    QCOMPARE(kept[0].time, start.addSecs(120));
    QCOMPARE(kept[0].file, QStringLiteral("medics.qdx"));
    QCOMPARE(bytesOf(f.manifest), QByteArray("third"));

    // The data folder's own files are kept under a name no person can have; files elsewhere not at all.
    const QString list = f.data + QStringLiteral("/userlist.qdx");
    QVERIFY(saveFileAtomically(list, "Ann Smith\r\n", &f.history).ok());
    QVERIFY(saveFileAtomically(list, "Ann Smith\r\nBob Brown\r\n", &f.history).ok());
    QCOMPARE(f.history.versions(ListsOwner).size(), 1u);
    const QString outside = f.dir.filePath(QStringLiteral("elsewhere.txt"));
    QVERIFY(saveFileAtomically(outside, "a", &f.history).ok());
    QVERIFY(saveFileAtomically(outside, "b", &f.history).ok());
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
        QVERIFY(saveFileAtomically(f.manifest, QByteArray::number(save), &f.history).ok());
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
        return saveFileAtomically(f.manifest, QByteArray::number(save++), &f.history).ok();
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
    QVERIFY(versionsToDrop(onDisk, f.now).empty());
    QCOMPARE(onDisk.front().time, start.addDays(130));
    // Each month keeps its newest version, not the one saved last under the mended clock.
    QStringList kept;
    for (const KeptVersion& v : onDisk)
        kept << v.time.toString(Qt::ISODate);
    QCOMPARE(kept, QStringList({QStringLiteral("2026-04-22T00:00:00Z"), QStringLiteral("2026-01-11T18:00:00Z"),
                                QStringLiteral("2025-12-31T18:00:00Z")}));
}

void TestHistory::eachShareTakesItsOwnOldestFirst_data()
{
    QTest::addColumn<std::vector<KeptVersion>>("versions");
    QTest::addColumn<HistoryShares>("shares");
    QTest::addColumn<QStringList>("dropped");
    const QDateTime now = start;
    const auto ago = [&](int days) { return now.addDays(-days); };
    const auto at = [](const KeptVersion& v) { return v.path; };
    const std::vector<KeptVersion> mixed = {version("medics.qdx", ago(1), 10), version("medics.qdx", ago(20), 10),
                                            version("medics.qdx", ago(200), 10), version("medics.qdx", ago(300), 10),
                                            version("notepad.txt", ago(400), 10)};
    QTest::newRow("within the shares") << mixed << HistoryShares{40, 10, 0} << QStringList();
    QTest::newRow("the oldest monthly version first") << mixed << HistoryShares{30, 10, 0} << QStringList{at(mixed[3])};
    QTest::newRow("then the other monthly ones, then the daily ones")
        << mixed << HistoryShares{10, 10, 0} << QStringList{at(mixed[3]), at(mixed[2]), at(mixed[1])};
    QTest::newRow("never the newest version of a file")
        << mixed << HistoryShares{0, 0, 0} << QStringList{at(mixed[3]), at(mixed[2]), at(mixed[1])};

    // A minute apart, all within 14 days: notes beyond their share go, however old the others are.
    std::vector<KeptVersion> recent;
    for (int i = 0; i < 4; ++i) {
        recent.push_back(version("medics.qdx", now.addSecs(-60 * (2 * i + 1)), 10));
        recent.push_back(version("notepad.txt", now.addSecs(-60 * (2 * i + 2)), 10));
    }
    recent.push_back(version("settings.qdx", ago(13), 10));
    QTest::newRow("notes beyond their share, the data files' recent versions stay")
        << recent << HistoryShares{50, 20, 0} << QStringList{at(recent[7]), at(recent[5])};
    QTest::newRow("recent data versions go only for the data files' own size")
        << recent << HistoryShares{30, 40, 0} << QStringList{at(recent[6]), at(recent[4])};
    const std::vector<KeptVersion> largeNotes = {version("notepad.txt", ago(1), 100), version("notepad.txt", ago(2), 5),
                                                 version("medics.qdx", ago(3), 10)};
    QTest::newRow("a notes version larger than its share is kept as the newest")
        << largeNotes << HistoryShares{10, 50, 0} << QStringList{at(largeNotes[1])};
    const std::vector<KeptVersion> lists = {version("websites.qdx", ago(1), 10), version("websites.qdx", ago(2), 10),
                                            version("userlist.qdx", ago(3), 10), version("userlist.qdx", ago(4), 10)};
    QTest::newRow("the web site list within the other files' share, the name list in the data files'")
        << lists << HistoryShares{20, 0, 10} << QStringList{at(lists[1])};
    const std::vector<KeptVersion> oneDay = {version("medics.qdx", ago(30).addSecs(3600)),
                                             version("medics.qdx", ago(30)), version("medics.qdx", ago(2))};
    QTest::newRow("two of one day beyond 14 days: the newer stays")
        << oneDay << HistoryShares{100, 0, 0} << QStringList{at(oneDay[1])};
}

void TestHistory::eachShareTakesItsOwnOldestFirst()
{
    QFETCH(std::vector<KeptVersion>, versions);
    QFETCH(HistoryShares, shares);
    QFETCH(QStringList, dropped);
    QStringList actual;
    for (const KeptVersion& v : versionsToDrop(versions, start, shares))
        actual << v.path;
    QCOMPARE(actual, dropped);
}

// Through real saves a minute apart, with the program's shares: what one file needs never takes
// another's recent versions, and the history stays within its budget.
void TestHistory::largeNotesNeverPushOutTheMedication_data()
{
    constexpr qint64 MiB = 1024 * 1024;
    QTest::addColumn<std::vector<Save>>("saves");
    QTest::addColumn<CountByFile>("kept"); // versions kept by file
    const QString notes = QStringLiteral("Ann Smith/notepad.txt");
    const QString medication = QStringLiteral("Ann Smith/medics.qdx");
    const QString details = QStringLiteral("Ann Smith/settings.qdx");
    const auto times = [](std::vector<Save> saves, const QString& file, qint64 size, int count) {
        saves.insert(saves.end(), count, Save{file, size});
        return saves;
    };
    std::vector<Save> saves = times({}, medication, 2000, 6); // five earlier versions
    saves = times(saves, details, 300, 2);
    QTest::newRow("a 3 MiB notepad saved 8 times") << times(saves, notes, 3 * MiB, 9)
                                                   << CountByFile{{QStringLiteral("medics.qdx"), 5},
                                                                  {QStringLiteral("settings.qdx"), 1},
                                                                  {QStringLiteral("notepad.txt"), 2}};
    QTest::newRow("notes beyond their share while the whole is within the budget")
        << times(saves, notes, 5 * MiB / 2, 5)
        << CountByFile{{QStringLiteral("medics.qdx"), 5},
                       {QStringLiteral("settings.qdx"), 1},
                       {QStringLiteral("notepad.txt"), 2}};
    QTest::newRow("one notes version larger than its share is kept as the newest")
        << times(times(saves, notes, 7 * MiB, 3), medication, 2000, 2)
        << CountByFile{{QStringLiteral("medics.qdx"), 7},
                       {QStringLiteral("settings.qdx"), 1},
                       {QStringLiteral("notepad.txt"), 1}};
    QTest::newRow("a large manifest within its own share")
        << times(times({}, notes, 1000, 3), medication, 3 * MiB, 7)
        << CountByFile{{QStringLiteral("medics.qdx"), 4}, {QStringLiteral("notepad.txt"), 2}};
    QTest::newRow("the web site list beside the name list")
        << times(times({}, QStringLiteral("userlist.qdx"), 5000, 4), QStringLiteral("websites.qdx"), MiB, 4)
        << CountByFile{{QStringLiteral("userlist.qdx"), 3}, {QStringLiteral("websites.qdx"), 2}};
}

void TestHistory::largeNotesNeverPushOutTheMedication()
{
    QFETCH(std::vector<Save>, saves);
    QFETCH(CountByFile, kept);
    Fixture f;
    QStringList owners;
    for (const Save& save : saves) {
        f.now = f.now.addSecs(60);
        const QString path = f.data + u'/' + save.file;
        QVERIFY(saveFileAtomically(path, QByteArray(save.size, 'x'), &f.history).ok());
        const QString owner = save.file.contains(u'/') ? save.file.section(u'/', 0, 0) : ListsOwner;
        if (!owners.contains(owner))
            owners << owner;
    }
    QVERIFY2(f.history.problem().isEmpty(), qPrintable(f.history.problem()));
    // As the disk holds them, listed afresh.
    const History fresh(f.data, f.history.folder());
    CountByFile found;
    for (const QString& owner : owners) {
        qint64 bytes = 0;
        qint64 notes = 0;
        for (const KeptVersion& v : fresh.versions(owner)) {
            ++found[v.file];
            bytes += v.size;
            notes += v.file == QStringLiteral("notepad.txt") ? v.size : 0;
        }
        QVERIFY2(bytes <= HistoryBudget, qPrintable(QString::number(bytes)));
        // Beyond their share only where one version alone is larger.
        const qint64 loneNotes = found.value(QStringLiteral("notepad.txt")) == 1 ? notes : 0;
        QVERIFY2(notes <= std::max(HistoryShare.notes, loneNotes), qPrintable(QString::number(notes)));
    }
    QCOMPARE(found, kept);
}

void TestHistory::historyThatCannotBeWrittenLetsTheSaveGoOn()
{
    Fixture f;
    QVERIFY(saveFileAtomically(f.manifest, "first", &f.history).ok());
    QVERIFY(QDir().mkpath(QFileInfo(f.history.folder()).absolutePath()));
    QFile blocker(f.history.folder()); // a file where the history folder would be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(saveFileAtomically(f.manifest, "second", &f.history).ok());
    QCOMPARE(bytesOf(f.manifest), QByteArray("second"));
    QVERIFY2(f.history.problem().contains(QStringLiteral("could not be kept")), qPrintable(f.history.problem()));
    QVERIFY(f.history.versions(QStringLiteral("Ann Smith")).empty());
    // Where and why, told once a run whatever saves next.
    QCOMPARE(f.history.causeToTell(),
             QStringLiteral("Cannot create the folder %1: a file or folder of that name exists already")
                 .arg(QDir::toNativeSeparators(f.history.folder())));
    QVERIFY(saveFileAtomically(f.manifest, "third", &f.history).ok());
    QVERIFY(f.history.causeToTell().isEmpty());
}

void TestHistory::fullDiskStopsTheSave()
{
    Fixture f;
    QVERIFY(QDir().mkpath(f.history.folder()));
    testing::Mount small(f.history.folder(), "size=16k");
    if (!small.mounted())
        QSKIP("mounting a small file system needs root");
    QVERIFY(saveFileAtomically(f.manifest, "first", &f.history).ok());
    const QByteArray large(64 * 1024, 'x');
    QVERIFY(saveFileAtomically(f.manifest, large, &f.history).ok());         // "first" is kept
    const Status full = saveFileAtomically(f.manifest, "third", &f.history); // 64 KiB cannot be kept
    QVERIFY(!full.ok());
    QVERIFY2(full.error.contains(QStringLiteral("could not be kept")), qPrintable(full.error));
    QCOMPARE(bytesOf(f.manifest), large);
}

// A version whose flush might yet fail and take it back must not push out an older one first.
void TestHistory::thinnedOnlyOnceTheNewVersionIsOnTheDisk()
{
    Fixture f;
    for (const char* bytes : {"first", "second", "third"}) {
        QVERIFY(saveFileAtomically(f.manifest, bytes, &f.history).ok());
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
    QVERIFY(QFile::remove(f.manifest)); // the save's new file takes the old one's place
    QVERIFY(saveFileAtomically(f.manifest, "fourth", &f.history).ok());
    QCOMPARE(f.history.versions(QStringLiteral("Ann Smith")).size(), 2u);
}

// A person removed takes their history along, once the name is gone and the files deleted.
void TestHistory::forgottenWithItsOwner()
{
    Fixture f;
    QVERIFY(saveFileAtomically(f.data + QStringLiteral("/userlist.qdx"), "Ann Smith\r\n", &f.history).ok());
    QVERIFY(saveFileAtomically(f.manifest, "first", &f.history).ok());
    QVERIFY(saveFileAtomically(f.manifest, "second", &f.history).ok());
    QCOMPARE(f.history.versions(QStringLiteral("Ann Smith")).size(), 1u);
    Folders folders(f.data + u'/', &f.history);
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
        QVERIFY(saveFileAtomically(list, bytes, &f.history).ok());
        QVERIFY(saveFileAtomically(folder + QStringLiteral("/medics.qdx"), bytes, &f.history).ok());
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
