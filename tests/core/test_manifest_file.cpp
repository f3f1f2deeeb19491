/*
 * Tests reading and writing the manifest file. parseManifest turns bytes into a header and a fixed
 * buffer of rows of text fields, and applyManifestContent copies that buffer into a Manifest.
 * formatManifest and writeManifestFile turn a header and a Manifest back into bytes, keeping only
 * the rows in use. The helpers move rows between a Manifest and the comma-joined form of a file
 * line, using ManifestFileColumns as the field order, so expectations can be written as whole
 * lines. Results are compared with fixture files byte for byte.
 */
#include "core/manifest_file.h"
#include "fixture_support.h"
#include "manifest_saving.h"
#include "test_main.h"

#include <QTemporaryDir>
#include <QTest>
#include <random>

using namespace dosewick;
using namespace dosewick::testing;

namespace {

// Header of a fresh window: the title starts with a blank and the last two fields are empty.
const ManifestHeader freshHeader{QStringLiteral(" Medication Manifest for"), QStringLiteral("Enter Name"), {}, {}};

// An eleven-field row line whose first, second and tenth fields carry i and whose fourth is 10 +
// i, so each index gives distinct text; for example i = 3 gives "Med 3", "3mg", "13" and "note 3".
QString fixtureRow(int i)
{
    return QStringLiteral("Med %1,%1mg,01/02/2024,%2,1,0.5,05/03/2024,20/02/2024,7,note %1,2").arg(i).arg(10 + i);
}

void setFileRow(Manifest& manifest, int row, const QString& line)
{
    // Field f goes to ManifestFileColumns[f], so the line must not hold more fields than that
    // array has entries.
    const QStringList fields = line.split(u',');
    for (qsizetype f = 0; f < fields.size(); ++f)
        manifest.setText(row, ManifestFileColumns[static_cast<std::size_t>(f)], fields.at(f));
}

QString fileRow(const Manifest& manifest, int row)
{
    QStringList fields;
    // The inverse of setFileRow: reads the file columns in file order and joins them with commas.
    for (const Column column : ManifestFileColumns)
        fields.append(manifest.text(row, column));
    return fields.join(u',');
}

QString bufferRow(const ManifestFileContent& content, int row)
{
    // Shows a parsed buffer row in the same comma-joined form, so buffer rows and table rows
    // compare against the same expected lines.
    const ManifestBufferRow& fields = content.buffer[static_cast<std::size_t>(row)];
    return QStringList(fields.begin(), fields.end()).join(u',');
}

// Ten commas, eleven empty fields: how fileRow and bufferRow show a row with nothing in any file
// column.
const QString emptyRowLine = QStringLiteral(",,,,,,,,,,");

} // namespace

class TestManifestFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
    void writeFreshWindowWithAspirin();
    void writeLeavesOutRowsNotInUse();
    void writeEmptyTableGivesHeaderOnly();
    void codePageCharactersComeBackByteExact();
    void writeRefusesWhatTheFileCannotKeep_data();
    void writeRefusesWhatTheFileCannotKeep();
    void applyWritesInFileOrderWithBackgroundReset();
    void applyEmptiesRowsTheFileDidNotFill();
    void missingFileIsAnError();
    void roundTripOverGeneratedManifests();
};

void TestManifestFile::read_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("rows"); // buffer rows from 0 in file order; the rest empty

    const QStringList fresh = {QStringLiteral(" Medication Manifest for"), QStringLiteral("Enter Name"), {}, {}};
    const QStringList ann = {QStringLiteral("Title"), QStringLiteral("Ann"), QStringLiteral("01/02/1950"),
                             QStringLiteral("X1")};
    QStringList rows21;
    for (int i = 0; i < 21; ++i)
        rows21.append(fixtureRow(i));

    // The two single-blank fields come from the blanks a fresh window holds.
    QTest::addRow("aspirin") << "aspirin.qdx" << true << fresh << QStringList{QStringLiteral("Aspirin,,,,,, ,,, ,")};
    QTest::addRow("header only") << "header_only.qdx" << true << fresh << QStringList{};
    QTest::addRow("seven fields") << "seven_fields.qdx" << true << fresh
                                  << QStringList{QStringLiteral("Aspirin,75mg,01/02/2024,28,1,0,09/03/2024,,,,")};
    // Twenty-one row lines are accepted; the twenty-two line fixture below is rejected.
    QTest::addRow("21 row lines") << "rows_21.qdx" << true << fresh << rows21;
    QTest::addRow("last line without line end")
        << "no_final_line_end.qdx" << true << fresh << QStringList{fixtureRow(0), fixtureRow(1)};
    // Both this fixture and the next are expected to give the same header and rows, so the header
    // is taken by its fields rather than by its first line.
    QTest::addRow("header short, line 2 completes it")
        << "header_short.qdx" << true << ann
        << QStringList{QStringLiteral("Aspirin,75mg,,,,,,,,,"), QStringLiteral("Ibuprofen,,,,,,,,,,")};
    QTest::addRow("header long, surplus is row 0")
        << "header_long.qdx" << true << ann
        << QStringList{QStringLiteral("Aspirin,75mg,,,,,,,,,"), QStringLiteral("Ibuprofen,,,,,,,,,,")};
    // Rejected: a row of twelve fields, more row lines than the buffer takes, a file ending inside
    // the header, and an empty file.
    QTest::addRow("twelve fields") << "twelve_fields.qdx" << false << QStringList{} << QStringList{};
    QTest::addRow("22 row lines") << "rows_22.qdx" << false << QStringList{} << QStringList{};
    QTest::addRow("ends inside header") << "header_cut.qdx" << false << QStringList{} << QStringList{};
    QTest::addRow("empty file") << "empty.qdx" << false << QStringList{} << QStringList{};
}

void TestManifestFile::read()
{
    QFETCH(QString, fixtureName);
    QFETCH(bool, accepted);
    QFETCH(QStringList, header);
    QFETCH(QStringList, rows);

    const ReadResult<ManifestFileContent> result = parseManifest(fixture(QStringLiteral("manifest/") + fixtureName));
    QCOMPARE(result.ok(), accepted);
    // A rejected file must still carry an error text; its value is not checked.
    if (!accepted) {
        QVERIFY(!result.error.isEmpty());
        return;
    }
    const ManifestHeader& h = result.value.header;
    QCOMPARE((QStringList{h.title, h.name, h.dateOfBirth, h.reference}), header);
    // Every buffer row past the expected ones must be fully empty, so stray fields in unused rows
    // fail.
    for (int r = 0; r < LoadBufferRows; ++r) {
        const QString expected = r < rows.size() ? rows.at(r) : emptyRowLine;
        QCOMPARE(bufferRow(result.value, r), expected);
    }
}

void TestManifestFile::writeFreshWindowWithAspirin()
{
    Manifest manifest;
    manifest.setText(0, Column::medname, QStringLiteral("Aspirin"));
    const ReadResult<QByteArray> bytes = formatManifest(freshHeader, manifest);
    QVERIFY2(bytes.ok(), qPrintable(bytes.error));
    // Compared as lists of lines, so a mismatch shows the line that differs.
    const QList<QByteArray> lines = bytes.value.split('\n');
    const QList<QByteArray> expected = fixture(QStringLiteral("manifest/aspirin.qdx")).split('\n');
    QCOMPARE(lines, expected);
}

void TestManifestFile::writeLeavesOutRowsNotInUse()
{
    Manifest manifest;
    // Rows 0, 3 and 7 get full lines; row 5 gets only a comment, which is not enough to put it in
    // use.
    for (const int r : {0, 3, 7})
        setFileRow(manifest, r, fixtureRow(r));
    manifest.setText(5, Column::Comment, QStringLiteral("a comment without a medication"));
    const ManifestHeader header{QStringLiteral(" Medication Manifest for"), QStringLiteral("Ann"),
                                QStringLiteral("01/02/1950"), QStringLiteral("X1")};

    QTemporaryDir dir;
    const Folders folders(dir.path());
    QVERIFY(writeManifestFile(folders, header, manifest).ok());
    QCOMPARE(fileBytes(folders.workingFile(ManifestFileName)), fixture(QStringLiteral("manifest/rows_0_3_7.qdx")));

    const ReadResult<ManifestFileContent> read = readManifestFile(folders);
    QVERIFY(read.ok());
    QCOMPARE(read.value.header, header);
    Manifest reloaded;
    // Rows in use come back packed from row 0 in their old order: table rows 0, 3 and 7 become 0,
    // 1 and 2, and row 5 is gone.
    applyManifestContent(read.value, reloaded);
    QCOMPARE(fileRow(reloaded, 0), fixtureRow(0));
    QCOMPARE(fileRow(reloaded, 1), fixtureRow(3));
    QCOMPARE(fileRow(reloaded, 2), fixtureRow(7));
    for (int r = 3; r <= MaxRowIndex; ++r)
        QCOMPARE(fileRow(reloaded, r), emptyRowLine);
}

void TestManifestFile::writeEmptyTableGivesHeaderOnly()
{
    // With no row in use the output is the header alone.
    const ReadResult<QByteArray> bytes = formatManifest(freshHeader, Manifest());
    QVERIFY(bytes.ok());
    QCOMPARE(bytes.value, fixture(QStringLiteral("manifest/header_only.qdx")));

    Manifest filled;
    for (int r = 0; r <= MaxRowIndex; ++r)
        setFileRow(filled, r, fixtureRow(r));
    // Applying content with no rows empties every row of a filled table rather than leaving the
    // old rows in place.
    applyManifestContent(parseManifest(bytes.value).value, filled);
    for (int r = 0; r <= MaxRowIndex; ++r)
        QCOMPARE(fileRow(filled, r), emptyRowLine);
}

void TestManifestFile::codePageCharactersComeBackByteExact()
{
    const QByteArray original = fixture(QStringLiteral("manifest/code_page.qdx"));
    const ReadResult<ManifestFileContent> read = parseManifest(original);
    QVERIFY(read.ok());
    // Characters beyond ASCII in the header and in fields decode to these exact Unicode values.
    QCOMPARE(read.value.header.name, QStringLiteral("Zo\u00eb Bront\u00eb"));
    QCOMPARE(read.value.header.reference, QStringLiteral("\u00a35"));
    QCOMPARE(read.value.buffer[0][1], QStringLiteral("500\u00b5g"));
    QCOMPARE(read.value.buffer[0][9], QStringLiteral("\u201cTake with food\u201d \u2013 \u20ac3"));

    Manifest manifest;
    applyManifestContent(read.value, manifest);
    // Applying and formatting again gives the original bytes, so decoding and encoding of these
    // characters match exactly.
    QCOMPARE(formatManifest(read.value.header, manifest).value, original);
}

void TestManifestFile::writeRefusesWhatTheFileCannotKeep_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("headerName");

    // A comma in Other would make the whole file unreadable at the next load.
    QTest::addRow("comma in Other") << int(Column::other) << "1,2"
                                    << "Ann";
    QTest::addRow("comma in Lead Days") << int(Column::leadtime) << "7,"
                                        << "Ann";
    QTest::addRow("line break in Comment") << int(Column::Comment) << "two\nlines"
                                           << "Ann";
    // Characters the file's code page cannot hold, a lone surrogate among them, are refused rather
    // than replaced.
    QTest::addRow("outside the code page") << int(Column::strength) << QStringLiteral("5\u0100g") << "Ann";
    QTest::addRow("lone surrogate") << int(Column::medname) << QString(QChar(0xD800)) << "Ann";
    // A comma in the header name is refused just as one in a row field.
    QTest::addRow("comma in the name") << int(Column::strength) << "5mg"
                                       << "Ann, Bob";
}

void TestManifestFile::writeRefusesWhatTheFileCannotKeep()
{
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(QString, headerName);

    QTemporaryDir dir;
    const Folders folders(dir.path());
    const QByteArray previous = fixture(QStringLiteral("manifest/aspirin.qdx"));
    // A previous file is put in place first, to check that a refused write leaves it untouched.
    QVERIFY(putFile(folders.workingFile(ManifestFileName), previous));

    Manifest manifest;
    manifest.setText(0, Column::medname, QStringLiteral("Aspirin"));
    manifest.setText(0, static_cast<Column>(column), value);
    ManifestHeader header = freshHeader;
    header.name = headerName;
    const Status status = writeManifestFile(folders, header, manifest);
    QVERIFY(!status.ok());
    QVERIFY(!status.error.isEmpty());
    // The old bytes stay, and no other file is left behind in the folder.
    QCOMPARE(fileBytes(folders.workingFile(ManifestFileName)), previous);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{ManifestFileName});
}

void TestManifestFile::applyWritesInFileOrderWithBackgroundReset()
{
    const ReadResult<ManifestFileContent> read = parseManifest(fixture(QStringLiteral("manifest/rows_0_3_7.qdx")));
    QVERIFY(read.ok());
    Manifest manifest;
    // Row 1 starts Amber so that the reset to Standard is a real change and gets reported.
    manifest.setReorderBackground(1, ReorderBackground::Amber);
    QStringList seen;
    manifest.addListener([&](int row, Column column, Manifest::Change change) {
        if (row == 1)
            seen.append(QString::number(int(column)) + (change == Manifest::Change::Appearance ? u'b' : u't'));
    });
    applyManifestContent(read.value, manifest);

    QStringList expected;
    // Expected: a text write for each file column in ManifestFileColumns order, with the
    // background reset reported right after the reorder text.
    for (const Column column : ManifestFileColumns) {
        expected.append(QString::number(int(column)) + u't');
        if (column == Column::reorder)
            expected.append(QString::number(int(column)) + u'b');
    }
    QCOMPARE(seen, expected);
    QCOMPARE(manifest.appearance(1).reorderBackground, ReorderBackground::Standard);
}

void TestManifestFile::applyEmptiesRowsTheFileDidNotFill()
{
    const ReadResult<ManifestFileContent> read = parseManifest(fixture(QStringLiteral("manifest/rows_21.qdx")));
    QVERIFY(read.ok());
    // The file's twenty-first row line lands in buffer row 20.
    QCOMPARE(bufferRow(read.value, 20), fixtureRow(20));
    Manifest manifest;
    applyManifestContent(read.value, manifest);
    // The last table row gets the fixture line with the same index.
    QCOMPARE(fileRow(manifest, MaxRowIndex), fixtureRow(MaxRowIndex));

    // A default ManifestFileContent has empty buffer rows; only the first field of row 0 is set.
    ManifestFileContent oneRow;
    oneRow.buffer[0][0] = QStringLiteral("Aspirin");
    applyManifestContent(oneRow, manifest);
    // Nothing of the earlier 21 rows survives: row 0 gets the new line and every later row is
    // emptied.
    QCOMPARE(fileRow(manifest, 0), QStringLiteral("Aspirin,,,,,,,,,,"));
    for (int r = 1; r <= MaxRowIndex; ++r)
        QCOMPARE(fileRow(manifest, r), emptyRowLine);
}

void TestManifestFile::missingFileIsAnError()
{
    QTemporaryDir dir;
    const ReadResult<ManifestFileContent> read = readManifestFile(Folders(dir.path()));
    QVERIFY(!read.ok());
    // The error text names the file that is missing.
    QVERIFY(read.error.contains(ManifestFileName));
}

void TestManifestFile::roundTripOverGeneratedManifests()
{
    // A constant seed, so every run checks the same 300 generated manifests.
    std::mt19937 random(20240301);
    // Blanks at either end, quotes and code page characters must all come back as they went.
    const QString pool = QStringLiteral(" aZ09./-\"'\u00a3\u00b5\u00e9\u20ac\u201c\u2122#;:");
    const auto randomText = [&](int maxLength) {
        QString text;
        // The length runs from 0 to maxLength inclusive, so empty texts occur too.
        const int length = std::uniform_int_distribution<int>(0, maxLength)(random);
        for (int i = 0; i < length; ++i)
            text += pool.at(std::uniform_int_distribution<qsizetype>(0, pool.size() - 1)(random));
        return text;
    };

    for (int round = 0; round < 300; ++round) {
        Manifest manifest;
        const ManifestHeader header{randomText(30), randomText(20), randomText(10), randomText(10)};
        QStringList inUse;
        for (int r = 0; r <= MaxRowIndex; ++r) {
            for (int c = 0; c < EditableColumnCount; ++c)
                manifest.setText(r, static_cast<Column>(c), randomText(12));
            // About a third of the rows lose their medname text; rowInUse then decides which rows
            // are expected back.
            if (random() % 3 == 0)
                manifest.setText(r, Column::medname, {});
            if (manifest.rowInUse(r))
                inUse.append(fileRow(manifest, r));
        }
        const ReadResult<QByteArray> bytes = formatManifest(header, manifest);
        QVERIFY2(bytes.ok(), qPrintable(bytes.error));
        const ReadResult<ManifestFileContent> read = parseManifest(bytes.value);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.value.header, header);
        Manifest reloaded;
        applyManifestContent(read.value, reloaded);
        for (int r = 0; r <= MaxRowIndex; ++r)
            QCOMPARE(fileRow(reloaded, r), r < inUse.size() ? inUse.at(r) : emptyRowLine);
    }
}

DOSEWICK_TEST_GUILESS_MAIN(TestManifestFile)
#include "test_manifest_file.moc"
