// The count check over a person's saves: the quantity dialog's records kept with the save that
// wrote them, and each medication's latest recount where the re-order list and the table show it.
#include "core/audit_date_fill.h"
#include "core/count_history.h"
#include "core/delivery_record.h"
#include "core/history_report.h"
#include "core/manifest_file.h"
#include "core/version_changes.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace dosewick;

namespace {

const QString Ann = QStringLiteral("Ann Smith");

// A data folder with Ann Smith's folder and a history beside it, on a clock each save sets.
struct Fixture
{
    QTemporaryDir dir;
    QString data = dir.filePath(QStringLiteral("data"));
    QString manifest = data + QStringLiteral("/Ann Smith/medics.qdx");
    QDateTime now;
    History history{data, dir.filePath(QStringLiteral("history")), [this] { return now; }};

    Fixture() { QDir().mkpath(data + QStringLiteral("/Ann Smith")); }

    // Saves Aspirin ("AUDIT QUANTITY") and Zinc likewise at noon of `day`, with what the quantity
    // dialog added to Aspirin before that save.
    bool save(const QString& aspirin, const QString& zinc, QDate day, double dialog = 0)
    {
        const QStringList a = aspirin.split(u' ');
        const QStringList z = zinc.split(u' ');
        const QByteArray bytes =
            (QStringLiteral(" Medication Manifest for,Ann Smith,,\r\nAspirin,75mg,%1,%2,1,, , ,7,,\r\n"
                            "Zinc,10mg,%3,%4,1,, , ,7,,\r\n")
                 .arg(a[0], a[1], z[0], z[1]))
                .toLatin1();
        now = QDateTime(day, QTime(12, 0)).toUTC();
        if (dialog != 0 && !addDeliveryRecords(history, Ann,
                                               {{saveKey(bytes), now, day, Ann, QStringLiteral("Aspirin"),
                                                 QStringLiteral("75mg"), dialog}})
                                .ok())
            return false;
        return saveFileAtomically(manifest, bytes, &history).ok();
    }
    CountNotes notes() const { return lastSaveCountNotes(history, Ann, manifest, DatePattern::DayFirst); }
};

QStringList strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

QDate march(int day)
{
    return QDate(2028, 3, day);
}

} // namespace

class TestCountHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void auditDateFillIsACount();
    void latestNoteOfEachMedication_data();
    void latestNoteOfEachMedication();
    void dialogDeliveryKeptWithItsSave();
    void recordsOfASaveThatFailed();
    void recordsWhereTheHistoryCannotBeWritten();
};

// The fill dates rows as counted on its date: a quantity left as it was is judged as counted
// again; a row taken as needed and a row without medication or quantity are not.
void TestCountHistory::auditDateFillIsACount()
{
    Manifest table;
    const auto row = [&table](int r, const char* medication, const char* quantity, const char* am) {
        table.setText(r, Column::medname, QString::fromLatin1(medication));
        table.setText(r, Column::Date1, QStringLiteral("08/03/2028"));
        table.setText(r, Column::qty, QString::fromLatin1(quantity));
        table.setText(r, Column::am, QString::fromLatin1(am));
    };
    row(0, "Aspirin", "24", "1");
    row(1, "Cream", "1", "");
    row(2, "Zinc", "", "1");
    row(3, "", "10", "1");
    row(4, "Iron", "30", "1");
    const ManifestHeader header{QStringLiteral(" Medication Manifest for"), Ann, {}, {}};
    const QByteArray before = formatManifest(header, table).value;
    table.setText(4, Column::qty, QStringLiteral("23")); // counted, then the fill
    fillAuditDates(table, 0, MaxRowIndex, QStringLiteral("15/03/2028"));
    const CountCheck check =
        checkCounts({{before, {}, {}}, {formatManifest(header, table).value, march(15), {}}}, DatePattern::DayFirst);
    QStringList judged;
    for (const CountDifference& d : check.judged)
        judged << d.medication + QStringLiteral(": ") +
                      (d.differs() ? countDifferenceText(d, DatePattern::DayFirst).section(QStringLiteral(": "), 1)
                                   : QStringLiteral("agrees"));
    QCOMPARE(judged, strings({"Aspirin: 7 more than the doses account for", "Iron: agrees"}));
    QVERIFY(check.unjudged.empty());
}

void TestCountHistory::latestNoteOfEachMedication_data()
{
    QTest::addColumn<QStringList>("saves"); // "ASPIRIN | ZINC", one a day from 01/03/2028
    QTest::addColumn<QStringList>("notes"); // "Medication: the note's first part"
    QTest::addRow("the recount's own save")
        << strings({"01/03/2028 28 | 01/03/2028 28", "08/03/2028 14 | 01/03/2028 28"})
        << strings({"Aspirin: Counted 14 on 08/03/2028"});
    QTest::addRow("a later save of another medication")
        << strings({"01/03/2028 28 | 01/03/2028 28", "08/03/2028 14 | 01/03/2028 28", "08/03/2028 14 | 01/03/2028 30"})
        << strings({"Aspirin: Counted 14 on 08/03/2028"});
    QTest::addRow("each medication its own")
        << strings({"01/03/2028 28 | 01/03/2028 28", "08/03/2028 14 | 01/03/2028 28", "08/03/2028 14 | 09/03/2028 10"})
        << strings({"Aspirin: Counted 14 on 08/03/2028", "Zinc: Counted 10 on 09/03/2028"});
    QTest::addRow("a later recount that agrees")
        << strings({"01/03/2028 28 | 01/03/2028 28", "08/03/2028 14 | 01/03/2028 28", "10/03/2028 12 | 01/03/2028 28"})
        << QStringList();
    QTest::addRow("a later recount that differs too")
        << strings({"01/03/2028 28 | 01/03/2028 28", "08/03/2028 14 | 01/03/2028 28", "10/03/2028 2 | 01/03/2028 28"})
        << strings({"Aspirin: Counted 2 on 10/03/2028"});
}

void TestCountHistory::latestNoteOfEachMedication()
{
    QFETCH(QStringList, saves);
    QFETCH(QStringList, notes);
    Fixture f;
    for (int i = 0; i < saves.size(); ++i) {
        const QStringList rows = saves[i].split(QStringLiteral(" | "));
        QVERIFY(f.save(rows[0], rows[1], march(1 + i)));
    }
    QStringList found;
    for (const auto& [key, note] : f.notes())
        found << key.first + QStringLiteral(": ") +
                     countDifferenceText(note, DatePattern::DayFirst).section(u';', 0, 0);
    QCOMPARE(found, notes);
}

// Judged with the file on the disk before any later save keeps it, and in the history after.
void TestCountHistory::dialogDeliveryKeptWithItsSave()
{
    Fixture f;
    const QString zinc = QStringLiteral("01/03/2028 28");
    QVERIFY(f.save(QStringLiteral("01/03/2028 28"), zinc, march(1)));
    QVERIFY(f.save(QStringLiteral("15/03/2028 56"), zinc, march(15), 28));
    const QString said = QStringLiteral("Counted 56 on 15/03/2028; expected 42 from the count of 28 on 01/03/2028 and "
                                        "28 added since at 1 a day: 14 more than the doses account for");
    const CountNotes notes = f.notes();
    const CountDifference& note = notes.at({QStringLiteral("Aspirin"), QStringLiteral("75mg")});
    QCOMPARE(countDifferenceText(note, DatePattern::DayFirst), said);
    QCOMPARE(countDifferenceGap(note), QStringLiteral("14 more than the doses account for"));

    QVERIFY(f.save(QStringLiteral("15/03/2028 56"), QStringLiteral("16/03/2028 13"), march(16)));
    const std::vector<KeptVersion> versions = f.history.versions(Ann);
    QCOMPARE(versions.size(), std::size_t(2)); // the records are no version
    const std::vector<VersionEntry> entries = describeVersions(
        versions, [&f](const QString&) { return readFileBytes(f.manifest).value; }, DatePattern::DayFirst,
        readDeliveryRecords(f.history, Ann).value);
    // The save that replaced the count of 01/03, the note named by its medication.
    QVERIFY2(entries[1].changes.contains(QStringLiteral("Aspirin 75mg: ") + said),
             qPrintable(entries[1].changes.join(u'\n')));

    // Kept with the person's versions, never in the person's folder.
    QCOMPARE(QDir(f.data + QStringLiteral("/Ann Smith")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("medics.qdx")});
    const std::vector<DeliveryRecord> records = readDeliveryRecords(f.history, Ann).value;
    QCOMPARE(records.size(), std::size_t(1));
    QCOMPARE(records[0].person, Ann);
    QCOMPARE(records[0].medication, QStringLiteral("Aspirin"));
    QCOMPARE(records[0].strength, QStringLiteral("75mg"));
    QCOMPARE(records[0].added, 28.0);
    QCOMPARE(records[0].date, march(15));
    QVERIFY(f.history.renameOwner(Ann, QStringLiteral("Ann Jones")).ok());
    QCOMPARE(readDeliveryRecords(f.history, QStringLiteral("Ann Jones")).value.size(), std::size_t(1));
}

void TestCountHistory::recordsOfASaveThatFailed()
{
    Fixture f;
    const DeliveryRecord first{saveKey("a"), f.now, march(1), Ann, QStringLiteral("Aspirin"), {}, 28};
    // Nothing there before: taken back, nothing there after.
    ReadResult<DeliveryRecordsBefore> added = addDeliveryRecords(f.history, Ann, {first});
    QVERIFY(added.ok());
    QVERIFY(putBack(added.value).ok());
    QVERIFY(!QFileInfo::exists(deliveryRecordsPath(f.history, Ann)));

    QVERIFY(addDeliveryRecords(f.history, Ann, {first}).ok());
    QFile file(deliveryRecordsPath(f.history, Ann));
    QVERIFY(file.open(QIODevice::Append));
    file.write("not a record\n");
    file.close();
    const QByteArray before = readFileBytes(file.fileName()).value;
    DeliveryRecord second = first;
    second.save = saveKey("b");
    added = addDeliveryRecords(f.history, Ann, {second});
    QVERIFY(added.ok());
    QVERIFY(putBack(added.value).ok());
    QCOMPARE(readFileBytes(file.fileName()).value, before);

    // The same save again after a failure: its records once; a damaged line is said, the rest read.
    QVERIFY(addDeliveryRecords(f.history, Ann, {first}).ok());
    const ReadResult<std::vector<DeliveryRecord>> read = readDeliveryRecords(f.history, Ann);
    QCOMPARE(read.value.size(), std::size_t(1));
    QVERIFY(read.error.contains(QStringLiteral("1 of the quantity dialog's records")));
}

void TestCountHistory::recordsWhereTheHistoryCannotBeWritten()
{
    Fixture f;
    QFile blocker(f.history.folder());
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the history folder belongs
    blocker.close();
    const ReadResult<DeliveryRecordsBefore> added =
        addDeliveryRecords(f.history, Ann, {{saveKey("a"), f.now, march(1), Ann, QStringLiteral("Aspirin"), {}, 28}});
    QVERIFY(!added.ok());
    QVERIFY(putBack(added.value).ok());
    QCOMPARE(readFileBytes(f.history.folder()).value, QByteArray());
}

DOSEWICK_TEST_MAIN(TestCountHistory)
#include "test_count_history.moc"
