#include "core/notepad_file.h"
#include "fixture_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace dosewick;
using namespace dosewick::testing;
using namespace Qt::StringLiterals;

namespace {

struct PersonFolder
{
    QTemporaryDir dir;
    Folders folders{dir.path()};

    PersonFolder() { QDir(dir.path()).mkdir(u"Ann"_s); }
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
    void openAndSaveGivesBackTheSameBytes_data();
    void openAndSaveGivesBackTheSameBytes();
    void saveOfUnencodableTextKeepsTheFile();
};

void TestNotepadFile::createWritesTheStarterLines()
{
    PersonFolder person;
    person.folders.enterPersonFolder(u"Ann"_s);
    QVERIFY(createNotepadIfMissing(person.folders, u"Ann"_s).ok());
    QCOMPARE(fileBytes(person.notepad()), fixture(u"notepad/starter.txt"_s));
}

void TestNotepadFile::createLeavesAnExistingFile()
{
    PersonFolder person;
    putFile(person.notepad(), "my notes");
    QVERIFY(createNotepadIfMissing(person.folders, u"Ann"_s).ok());
    QCOMPARE(fileBytes(person.notepad()), QByteArray("my notes"));
}

void TestNotepadFile::createWithoutPersonFolderFails()
{
    PersonFolder person;
    const Status status = createNotepadIfMissing(person.folders, u"Bob"_s);
    QVERIFY(!status.ok());
    QVERIFY(!QFileInfo::exists(person.folders.personFolder(u"Bob"_s)));
}

void TestNotepadFile::refusedPersonName()
{
    PersonFolder person;
    for (const QString& name : {u"Select Name/../.."_s, u"../Ann"_s, QString()}) {
        QVERIFY(!createNotepadIfMissing(person.folders, name).ok());
        QVERIFY(!readNotepad(person.folders, name).ok());
        QVERIFY(!writeNotepad(person.folders, name, u"x"_s).ok());
    }
    QCOMPARE(QDir(person.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u"Ann"_s});
}

void TestNotepadFile::readGivesEditorText()
{
    PersonFolder person;
    QVERIFY(createNotepadIfMissing(person.folders, u"Ann"_s).ok());
    const ReadResult<QString> text = readNotepad(person.folders, u"Ann"_s);
    QVERIFY(text.ok());
    QCOMPARE(text.value, NotepadStarterLine1 + u'\n' + NotepadStarterLine2 + u'\n');
}

void TestNotepadFile::openAndSaveGivesBackTheSameBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("starter lines") << fixture(u"notepad/starter.txt"_s);
    QTest::addRow("last line without line end") << QByteArray("one\r\ntwo");
    QTest::addRow("empty lines at the end") << QByteArray("one\r\n\r\n\r\n");
    QTest::addRow("empty file") << QByteArray();
    QTest::addRow("code page") << QByteArray("\x80 5 \xa3 \xb5g \x93quoted\x94\r\n");
}

void TestNotepadFile::openAndSaveGivesBackTheSameBytes()
{
    QFETCH(QByteArray, bytes);
    PersonFolder person;
    putFile(person.notepad(), bytes);
    const ReadResult<QString> text = readNotepad(person.folders, u"Ann"_s);
    QVERIFY(text.ok());
    QVERIFY(writeNotepad(person.folders, u"Ann"_s, text.value).ok());
    QCOMPARE(fileBytes(person.notepad()), bytes);
}

void TestNotepadFile::saveOfUnencodableTextKeepsTheFile()
{
    PersonFolder person;
    putFile(person.notepad(), "kept\r\n");
    const Status status = writeNotepad(person.folders, u"Ann"_s, u"\u03bcg\n"_s);
    QVERIFY(!status.ok());
    QCOMPARE(fileBytes(person.notepad()), QByteArray("kept\r\n"));
}

QTEST_GUILESS_MAIN(TestNotepadFile)
#include "test_notepad_file.moc"
