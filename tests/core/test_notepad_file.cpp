/*
 * Tests the per-person notepad functions: creating the file with starter lines when it is absent,
 * reading it as editor text, and writing editor text back. Each test builds a temporary data
 * folder holding one person folder and calls the functions through a Folders rooted there. It then
 * compares the bytes on disk with fixtures or literals. The cases show that a read followed by a
 * write keeps the file's bytes, and that a refused name or unencodable text leaves the disk as it
 * was.
 */
#include "core/notepad_file.h"
#include "fixture_support.h"
#include "test_main.h"

#include <QTemporaryDir>
#include <QTest>

using namespace dosewick;
using namespace dosewick::testing;
using namespace Qt::StringLiterals;

namespace {

// Owns a temporary directory holding one person folder; QTemporaryDir removes the directory and
// everything in it when the struct goes out of scope.
struct PersonFolder
{
    QTemporaryDir dir;
    // Declared after dir so that it is built from a path that already exists, since members are
    // initialised in declaration order.
    Folders folders{dir.path()};

    PersonFolder() { QDir(dir.path()).mkdir(u"Ann"_s); }
    // Used both to plant bytes before a call and to read them back afterwards.
    QString notepad() const { return folders.personFolder(u"Ann"_s) + NotepadFileName; }
};

} // namespace

class TestNotepadFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createWritesTheStarterLines();
    void createLeavesAnExistingFile();
    void createWithoutPersonFolderFails();
    void refusedPersonName();
    void readGivesEditorText();
    void openAndSaveKeepsTheLines_data();
    void openAndSaveKeepsTheLines();
    void saveOfUnencodableTextKeepsTheFile();
};

void TestNotepadFile::createWritesTheStarterLines()
{
    PersonFolder person;
    // Here creation runs with the person folder entered; the other tests call it without entering.
    person.folders.enterPersonFolder(u"Ann"_s);
    QVERIFY(createNotepadIfMissing(person.folders, u"Ann"_s).ok());
    QCOMPARE(fileBytes(person.notepad()), fixture(u"notepad/starter.txt"_s));
}

void TestNotepadFile::createLeavesAnExistingFile()
{
    PersonFolder person;
    // An existing file must come through creation byte for byte, even when its content is not the
    // starter layout.
    putFile(person.notepad(), "my notes");
    QVERIFY(createNotepadIfMissing(person.folders, u"Ann"_s).ok());
    QCOMPARE(fileBytes(person.notepad()), QByteArray("my notes"));
}

void TestNotepadFile::createWithoutPersonFolderFails()
{
    PersonFolder person;
    const Status status = createNotepadIfMissing(person.folders, u"Bob"_s);
    QVERIFY(!status.ok());
    // A failed creation must not make the missing person folder as a side effect.
    QVERIFY(!QFileInfo::exists(person.folders.personFolder(u"Bob"_s)));
}

void TestNotepadFile::refusedPersonName()
{
    PersonFolder person;
    // Three names: one whose path steps climb out of the data folder, one that starts with a
    // parent step, and an empty one. Create, read and write must each refuse every one of them.
    for (const QString& name : {u"Select Name/../.."_s, u"../Ann"_s, QString()}) {
        QVERIFY(!createNotepadIfMissing(person.folders, name).ok());
        QVERIFY(!readNotepad(person.folders, name).ok());
        QVERIFY(!writeNotepad(person.folders, name, u"x"_s).ok());
    }
    // After all the refusals the temporary directory still holds only the one person folder, so
    // nothing was written outside it or beside it.
    QCOMPARE(QDir(person.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u"Ann"_s});
}

void TestNotepadFile::readGivesEditorText()
{
    PersonFolder person;
    QVERIFY(createNotepadIfMissing(person.folders, u"Ann"_s).ok());
    const ReadResult<QString> text = readNotepad(person.folders, u"Ann"_s);
    QVERIFY(text.ok());
    // The editor text ends each starter line with '\n', the last line included.
    QCOMPARE(text.value, NotepadStarterLine1 + u'\n' + NotepadStarterLine2 + u'\n');
}

void TestNotepadFile::openAndSaveKeepsTheLines_data()
{
    // Each row gives the bytes planted in the file and the bytes expected after one read and one
    // write.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("saved");
    const QByteArray starter = fixture(u"notepad/starter.txt"_s);
    QTest::addRow("starter lines") << starter << starter;
    // A missing final line end is added on save, so "one\r\ntwo" becomes "one\r\ntwo\r\n".
    QTest::addRow("last line without line end gains one") << QByteArray("one\r\ntwo") << QByteArray("one\r\ntwo\r\n");
    // Trailing empty lines must survive the round trip without being dropped or merged.
    QTest::addRow("empty lines at the end") << QByteArray("one\r\n\r\n\r\n") << QByteArray("one\r\n\r\n\r\n");
    QTest::addRow("empty file") << QByteArray() << QByteArray();
    // Bytes above 0x7F must be read in the file's single-byte code page and written back
    // unchanged.
    const QByteArray codePage("\x80 5 \xa3 \xb5g \x93quoted\x94\r\n");
    QTest::addRow("code page") << codePage << codePage;
}

void TestNotepadFile::openAndSaveKeepsTheLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, saved);
    PersonFolder person;
    putFile(person.notepad(), bytes);
    const ReadResult<QString> text = readNotepad(person.folders, u"Ann"_s);
    QVERIFY(text.ok());
    QVERIFY(writeNotepad(person.folders, u"Ann"_s, text.value).ok());
    QCOMPARE(fileBytes(person.notepad()), saved);
    // Saved once more, the file no longer grows.
    QVERIFY(writeNotepad(person.folders, u"Ann"_s, readNotepad(person.folders, u"Ann"_s).value).ok());
    QCOMPARE(fileBytes(person.notepad()), saved);
}

void TestNotepadFile::saveOfUnencodableTextKeepsTheFile()
{
    PersonFolder person;
    putFile(person.notepad(), "kept\r\n");
    // Text holding a character that the file's code page cannot encode must be refused, not
    // written with that character lost.
    const Status status = writeNotepad(person.folders, u"Ann"_s, u"\u03bcg\n"_s);
    QVERIFY(!status.ok());
    // The earlier content remains byte for byte, so a refused save replaces nothing.
    QCOMPARE(fileBytes(person.notepad()), QByteArray("kept\r\n"));
}

DOSEWICK_TEST_GUILESS_MAIN(TestNotepadFile)
#include "test_notepad_file.moc"
