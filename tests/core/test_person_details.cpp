/*
 * Tests the person details file: formatting a PersonDetails into bytes, parsing bytes back, and
 * reading only the date of birth and reference. Writes go through a Folders rooted at a temporary
 * directory and are compared with fixtures, then read back into an equal record. A missing file
 * gives no details rather than an error. Fields absent at the end of a file parse as empty. A
 * value holding a comma is refused and leaves the earlier file in place.
 */
#include "core/person_details.h"
#include "fixture_support.h"
#include "test_main.h"

#include <QTemporaryDir>
#include <QTest>

using namespace dosewick;
using namespace dosewick::testing;
using namespace Qt::StringLiterals;

namespace {

// Every field is set, so a write followed by a read checks each field's position in the file.
PersonDetails ann()
{
    return {.fullName = u"Ann"_s,
            .dateOfBirth = u"01/02/1950"_s,
            .reference = u"X1"_s,
            .postCode = u"AB1 2CD"_s,
            .doctorName = u"Dr Jones"_s,
            .surgeryName = u"Hill Surgery"_s,
            .surgeryPostCode = u"AB1 3EF"_s,
            .surgeryTelephone = u"01234 567890"_s,
            .surgeryEmail = u"hill@example.org"_s,
            .surgeryWebSite = u"www.hill.example"_s,
            .pharmacyName = u"Corner Chemist"_s,
            .pharmacyPostCode = u"AB1 4GH"_s,
            .pharmacyTelephone = u"01234 111222"_s,
            .pharmacyEmail = u"shop@example.org"_s,
            .pharmacyWebSite = u"www.corner.example"_s};
}

} // namespace

class TestPersonDetails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writeNameOnly();
    void writeAndReadEveryField();
    void fieldsMissingAtTheEndAreEmpty();
    void birthAndReference_data();
    void birthAndReference();
    void missingFileGivesNoDetails();
    void refusedValueKeepsThePreviousFile();
};

void TestPersonDetails::writeNameOnly()
{
    // Only the name is given; designated initialisers leave every other field empty.
    const ReadResult<QByteArray> bytes = formatDetails({.fullName = u"Ann"_s});
    QVERIFY(bytes.ok());
    QCOMPARE(bytes.value, fixture(u"details/name_only.qdx"_s));
}

void TestPersonDetails::writeAndReadEveryField()
{
    QTemporaryDir dir;
    const Folders folders(dir.path());
    QVERIFY(writeDetails(folders, ann()).ok());
    // The bytes must equal the fixture exactly, so the fixture fixes the field order and the
    // separators.
    QCOMPARE(fileBytes(folders.workingFile(DetailsFileName)), fixture(u"details/ann.qdx"_s));
    const ReadResult<std::optional<PersonDetails>> read = readDetails(folders);
    QVERIFY(read.ok());
    QCOMPARE(read.value, std::optional<PersonDetails>(ann()));
}

void TestPersonDetails::fieldsMissingAtTheEndAreEmpty()
{
    // A file that stops after the date still parses; the fields after it come out empty instead of
    // failing the read.
    const PersonDetails details = parseDetails(fixture(u"details/short.qdx"_s));
    QCOMPARE(details, (PersonDetails{.fullName = u"Ann"_s, .dateOfBirth = u"01/02/1950"_s}));
}

void TestPersonDetails::birthAndReference_data()
{
    // Columns: the file bytes, then the date of birth and the reference expected from them.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("dateOfBirth");
    QTest::addColumn<QString>("reference");

    QTest::addRow("full file") << fixture(u"details/ann.qdx"_s) << u"01/02/1950"_s << u"X1"_s;
    QTest::addRow("name only") << fixture(u"details/name_only.qdx"_s) << QString() << QString();
    QTest::addRow("ends after the date") << fixture(u"details/short.qdx"_s) << u"01/02/1950"_s << QString();
    // No bytes at all give two empty strings, not an error.
    QTest::addRow("empty file") << QByteArray() << QString() << QString();
    // The main window's reader takes line 1 as fields: a comma there shifts what it shows.
    QTest::addRow("line 1 not empty") << QByteArray("x,y\r\nAnn,01/02/1950,X1\r\n") << u"Ann"_s << u"01/02/1950"_s;
}

void TestPersonDetails::birthAndReference()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, dateOfBirth);
    QFETCH(QString, reference);
    QCOMPARE(parseBirthAndReference(bytes), (BirthAndReference{dateOfBirth, reference}));
}

void TestPersonDetails::missingFileGivesNoDetails()
{
    QTemporaryDir dir;
    const Folders folders(dir.path());
    const ReadResult<std::optional<PersonDetails>> details = readDetails(folders);
    QVERIFY(details.ok());
    // A missing file yields ok with an empty optional, so callers can tell "no details yet" apart
    // from a failed read.
    QVERIFY(!details.value);
    const ReadResult<std::optional<BirthAndReference>> birth = readBirthAndReference(folders);
    QVERIFY(birth.ok());
    QVERIFY(!birth.value);
}

void TestPersonDetails::refusedValueKeepsThePreviousFile()
{
    QTemporaryDir dir;
    const Folders folders(dir.path());
    QVERIFY(writeDetails(folders, ann()).ok());
    PersonDetails changed = ann();
    changed.pharmacyWebSite = u"www.a.example,www.b.example"_s; // would shift every later field
    const Status status = writeDetails(folders, changed);
    QVERIFY(!status.ok());
    // The error names the comma, so the carer can learn what was refused.
    QVERIFY(status.error.contains(u"comma"_s));
    // The first write's bytes remain, so a refused write never leaves a partly written file.
    QCOMPARE(fileBytes(folders.workingFile(DetailsFileName)), fixture(u"details/ann.qdx"_s));
}

DOSEWICK_TEST_GUILESS_MAIN(TestPersonDetails)
#include "test_person_details.moc"
