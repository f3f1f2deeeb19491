// What a save changed, in the words the history shows.
#include "core/version_changes.h"
#include "test_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace dosewick;

namespace {

// Header line of the manifest; the header case below shows its third and fourth fields are
// reported as Date of Birth and Reference. Every fixture ends its lines with CR LF.
const QByteArray head = " Medication Manifest for,Ann Smith,14/05/1941,R1\r\n";
// The recount and comment cases show the third field is the Audit Date, the fourth the Quantity
// and the tenth the Comment. The seventh and eighth fields hold a single blank, which the case at
// 94 shows counts the same as an empty field.
const QByteArray aspirin = "Aspirin,75mg,01/12/2026,28,1,, , ,7,,\r\n";
// A row with another Medication and Strength, so rows are told apart by that pair and not by their
// place.
const QByteArray ramipril = "Ramipril,5mg,01/12/2026,30,1,1, , ,7,,\r\n";
const QByteArray paracetamol = "Paracetamol,500mg,01/12/2026,32,2,2, , ,7,,\r\n";

// Lines as the history writes them, in UTF-8 as this file is.
QStringList words(std::initializer_list<const char*> lines)
{
    // Decoding each literal as UTF-8 makes the arrow in the expected texts compare equal to the
    // QString that describeChanges returns.
    QStringList list;
    for (const char* line : lines)
        list << QString::fromUtf8(line);
    return list;
}

} // namespace

// One data-driven test compares describeChanges line by line for each kind of file and edit. Two
// more give describeVersions kept versions and show where a recount note lands.
class TestVersionChanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changes_data();
    void changes();
    void recountSaidOnTheSaveThatMadeIt();
    void countNoteFollowsItsMedication();
};

// Rows are numbered from 1 after the header, and field changes on one row share a line, joined by
// commas.
void TestVersionChanges::changes_data()
{
    // The file name picks how the bytes are read. The cases use medics.qdx for manifest rows,
    // settings.qdx for details, notepad.txt for notes, userlist.qdx for names and websites.qdx for
    // web sites.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // The expected lines, in the order they must come.
    QTest::addColumn<QStringList>("said");

    // Identical bytes give one "no change" line, not an empty list.
    QTest::addRow("same bytes") << QStringLiteral("medics.qdx") << head + aspirin << head + aspirin
                                << words({"no change"});
    // Two Ramipril rows put Aspirin at row 3. The dates in fields seven and eight also changed,
    // but once other fields changed they are not named.
    QTest::addRow("recount") << QStringLiteral("medics.qdx") << head + ramipril + ramipril + aspirin
                             << head + ramipril + ramipril +
                                    "Aspirin,75mg,13/12/2026,56,1,,07/02/2027,31/01/2027,7,,\r\n"
                             << words(
                                    {"row 3 Aspirin: Audit Date 01/12/2026 \u2192 13/12/2026, Quantity 28 \u2192 56"});
    // When only the seventh and eighth fields differ, the row gets "dates recalculated" rather
    // than a list of fields.
    QTest::addRow("dates recalculated only") << QStringLiteral("medics.qdx") << head + aspirin
                                             << head + "Aspirin,75mg,01/12/2026,28,1,,29/12/2026,22/12/2026,7,,\r\n"
                                             << words({"row 1 Aspirin: dates recalculated"});
    // Rows are matched by Medication and Strength, not by their place.
    QTest::addRow("row added") << QStringLiteral("medics.qdx") << head + aspirin << head + aspirin + ramipril
                               << words({"added Ramipril 5mg (row 2)"});
    // Aspirin and Ramipril each move down one row, but a shift that keeps their order among the
    // other rows is not reported.
    QTest::addRow("row inserted above the others")
        << QStringLiteral("medics.qdx") << head + aspirin + ramipril << head + paracetamol + aspirin + ramipril
        << words({"added Paracetamol 500mg (row 1)"});
    // Paracetamol goes from row 3 to row 2 without a line, for the same reason.
    QTest::addRow("row deleted, the next moved up")
        << QStringLiteral("medics.qdx") << head + aspirin + ramipril + paracetamol << head + aspirin + paracetamol
        << words({"removed Ramipril 5mg"});
    // Only Paracetamol left its order among the others, so it alone is reported as moved. The
    // other two shifted down without a line.
    QTest::addRow("row moved up") << QStringLiteral("medics.qdx") << head + aspirin + ramipril + paracetamol
                                  << head + paracetamol + aspirin + ramipril
                                  << words({"Paracetamol 500mg moved from row 3 to row 1"});
    // The move is reported first, then the field change, which uses the row number after the move
    // (3).
    QTest::addRow("row moved down and changed")
        << QStringLiteral("medics.qdx") << head + aspirin + ramipril + paracetamol
        << head + ramipril + paracetamol + "Aspirin,75mg,01/12/2026,56,1,, , ,7,,\r\n"
        << words({"Aspirin 75mg moved from row 1 to row 3", "row 3 Aspirin: Quantity 28 \u2192 56"});
    // The case title treats "aspirin " with 75MG as the same pair as Aspirin 75mg, so case and
    // trailing blanks do not split a pair. Matching goes in screen order: the first old row of the
    // pair with the first new one, so the edit lands on row 3. The name shows as written, trimmed.
    QTest::addRow("two rows of one pair, matched in screen order")
        << QStringLiteral("medics.qdx") << head + aspirin + ramipril + "aspirin ,75MG,01/12/2026,14,1,, , ,7,,\r\n"
        << head + aspirin + ramipril + "aspirin ,75MG,01/12/2026,7,1,, , ,7,,\r\n"
        << words({"row 3 aspirin: Quantity 14 \u2192 7"});
    // The old Aspirin matches the first new one (row 1), so the row at 2 is the added one.
    // Ramipril's shift to row 3 is not reported.
    QTest::addRow("a second row of a pair added")
        << QStringLiteral("medics.qdx") << head + aspirin + ramipril
        << head + aspirin + "Aspirin,75mg,01/12/2026,14,1,, , ,7,,\r\n" + ramipril
        << words({"added Aspirin 75mg (row 2)"});
    // A changed name is a new pair, so the old row is removed and a new one added, with the
    // removal listed first.
    QTest::addRow("renamed") << QStringLiteral("medics.qdx") << head + aspirin + ramipril
                             << head + "Asprin,75mg,01/12/2026,28,1,, , ,7,,\r\n" + ramipril
                             << words({"removed Aspirin 75mg", "added Asprin 75mg (row 1)"});
    // Strength is part of the pair, so it behaves like a rename.
    QTest::addRow("strength changed") << QStringLiteral("medics.qdx") << head + ramipril
                                      << head + "Ramipril,10mg,01/12/2026,30,1,1, , ,7,,\r\n"
                                      << words({"removed Ramipril 5mg", "added Ramipril 10mg (row 1)"});
    // A row with no Medication has no name to show, so only its row number is given. An empty
    // value is written as the word "empty".
    QTest::addRow("a row without a medication")
        << QStringLiteral("medics.qdx") << head + aspirin << head + aspirin + ",,,,,, , ,,ask the GP,\r\n"
        << words({"row 2: Comment empty \u2192 ask the GP"});
    // A case-only change still matches the row but is reported as a change to the Medication
    // field.
    QTest::addRow("letter case of the name")
        << QStringLiteral("medics.qdx") << head + aspirin << head + "ASPIRIN,75mg,01/12/2026,28,1,, , ,7,,\r\n"
        << words({"row 1 ASPIRIN: Medication Aspirin \u2192 ASPIRIN"});
    // Written only with "medication:" in front, since no row's value changed.
    QTest::addRow("blank for empty is no change")
        << QStringLiteral("medics.qdx") << head + "Aspirin,75mg,01/12/2026,28,1,,,,7,,\r\n"
        << head + aspirin << words({"medication: only the way the file is written"});
    QTest::addRow("comment emptied") << QStringLiteral("medics.qdx")
                                     << head + "Aspirin,75mg,01/12/2026,28,1,, , ,7,with food,\r\n"
                                     << head + aspirin << words({"row 1 Aspirin: Comment with food \u2192 empty"});
    // Header changes have no row prefix and take one line per field.
    QTest::addRow("header") << QStringLiteral("medics.qdx") << head + aspirin
                            << " Medication Manifest for,Ann Smith,15/05/1941,R2\r\n" + aspirin
                            << words({"Date of Birth 14/05/1941 \u2192 15/05/1941", "Reference R1 \u2192 R2"});
    // A before that cannot be parsed gives one line and no field details.
    QTest::addRow("unreadable") << QStringLiteral("medics.qdx") << QByteArray(" Medication Manifest for,Ann")
                                << head + aspirin
                                << words({"medication: a file that could not be read, replaced whole"});
    // The fourth line's first field is reported as Doctor.
    QTest::addRow("details") << QStringLiteral("settings.qdx")
                             << QByteArray("\r\nAnn Smith,14/05/1941,R1,AB1 2CD\r\n0\r\n,,,,,\r\n,,,,\r\n")
                             << QByteArray("\r\nAnn Smith,14/05/1941,R1,AB1 2CD\r\n0\r\nDr Jones,,,,,\r\n,,,,\r\n")
                             << words({"details: Doctor empty \u2192 Dr Jones"});
    // Notes are counted by lines, with a plural for two.
    QTest::addRow("notes") << QStringLiteral("notepad.txt") << QByteArray("one\r\ntwo\r\n")
                           << QByteArray("one\r\ntwo\r\nthree\r\nfour\r\n") << words({"notes: 2 lines added"});
    // A rewritten line counts as one added and one removed, added first, in the singular.
    QTest::addRow("notes, one line rewritten")
        << QStringLiteral("notepad.txt") << QByteArray("one\r\ntwo\r\n") << QByteArray("one\r\n2\r\n")
        << words({"notes: 1 line added", "notes: 1 line removed"});
    // For names, additions come before removals.
    QTest::addRow("names") << QStringLiteral("userlist.qdx") << QByteArray("Ann Smith\r\nBob Brown\r\n")
                           << QByteArray("Ann Smith\r\nCara Lee\r\n")
                           << words({"names: Cara Lee added", "names: Bob Brown removed"});
    // The same lines in another order give a single "lines moved".
    QTest::addRow("web sites reordered") << QStringLiteral("websites.qdx")
                                         << QByteArray("a,http://a.example\r\nb,http://b.example\r\n")
                                         << QByteArray("b,http://b.example\r\na,http://a.example\r\n")
                                         << words({"web sites: lines moved"});
}

void TestVersionChanges::changes()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, said);
    // The whole list is compared, so both the order and the count of lines matter.
    QCOMPARE(describeChanges(file, before, after), said);
}

// The kept versions come newest first, and the reader supplies the file as it is now. Each entry
// describes the save that replaced its version: entry 0 covers the kept version c against the
// current file, entry 1 covers b against c. So two kept versions give two entries.
void TestVersionChanges::recountSaidOnTheSaveThatMadeIt()
{
    QTemporaryDir dir;
    // Writes the bytes to a file in the temporary folder and returns a KeptVersion for the medics
    // file that points at it, with its size.
    const auto kept = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        // QVERIFY returns from the function it sits in on failure. Wrapping it in a void lambda
        // lets the outer lambda still return a KeptVersion.
        [&] { QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()); }();
        return KeptVersion{
            QStringLiteral("Ann Smith"), QStringLiteral("medics.qdx"), {}, bytes.size(), file.fileName()};
    };
    const QByteArray counted = head + "Aspirin,75mg,09/12/2026,28,1,, , ,7,,\r\n";
    const QByteArray recounted = head + "Aspirin,75mg,13/12/2026,20,1,, , ,7,,\r\n";
    const QByteArray commented = head + "Aspirin,75mg,13/12/2026,20,1,, , ,7,after food,\r\n";
    // Newest first: the comment's save replaced the recount, which replaced the first count.
    const std::vector<VersionEntry> entries = describeVersions(
        {kept("c", recounted), kept("b", counted)}, [&](const QString&) { return commented; }, DatePattern::DayFirst);
    QCOMPARE(entries.size(), std::size_t(2));
    // The comment's save carries no count note, because its Quantity and Audit Date did not
    // change.
    QCOMPARE(entries[0].changes, words({"row 1 Aspirin: Comment empty \u2192 after food"}));
    // The note appears only on the save that made the recount. From 09/12 to 13/12 is 4 days at 1
    // a day, so 28 − 4 = 24 are expected. Counting 20 leaves 4 fewer.
    QCOMPARE(entries[1].changes, words({"row 1 Aspirin: Audit Date 09/12/2026 \u2192 13/12/2026, Quantity 28 \u2192 20",
                                        "Aspirin 75mg: Counted 20 on 13/12/2026; expected 24 from the count of 28 on "
                                        "09/12/2026 at 1 a day: 4 fewer "
                                        "than the doses account for"}));
}

// A row inserted above the recounted one: the note names its medication and follows its line,
// not the line of the row that now stands where it stood.
void TestVersionChanges::countNoteFollowsItsMedication()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("kept")));
    const QByteArray counted = head + "Aspirin,75mg,09/12/2026,28,1,, , ,7,,\r\n" + ramipril;
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(counted) == counted.size());
    file.close();
    // Paracetamol on top pushes Aspirin to row 2 and Ramipril to row 3, and Ramipril also gains a
    // comment.
    const QByteArray recounted = head + paracetamol + "Aspirin,75mg,13/12/2026,20,1,, , ,7,,\r\n" +
                                 "Ramipril,5mg,01/12/2026,30,1,1, , ,7,with food,\r\n";
    // One kept version, with the current bytes from the reader, gives one entry.
    const std::vector<VersionEntry> entries = describeVersions(
        {{QStringLiteral("Ann Smith"), QStringLiteral("medics.qdx"), {}, counted.size(), file.fileName()}},
        [&](const QString&) { return recounted; }, DatePattern::DayFirst);
    QCOMPARE(entries.size(), std::size_t(1));
    // The addition comes first, then rows in their new order. The note follows Aspirin's own line
    // and names the pair, not a row, so it stays with Aspirin when rows shift.
    QCOMPARE(entries[0].changes,
             words({"added Paracetamol 500mg (row 1)",
                    "row 2 Aspirin: Audit Date 09/12/2026 \u2192 13/12/2026, Quantity 28 \u2192 20",
                    "Aspirin 75mg: Counted 20 on 13/12/2026; expected 24 from the count of 28 on 09/12/2026 at 1 a "
                    "day: 4 fewer than the doses account for",
                    "row 3 Ramipril: Comment empty \u2192 with food"}));
}

DOSEWICK_TEST_MAIN(TestVersionChanges)
#include "test_version_changes.moc"
