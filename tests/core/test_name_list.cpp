/*
 * Tests the person name list and the folders each person has. A data folder holds the list file
 * and one subfolder per person, and Folders tracks a working folder that is either the data folder
 * or one person's folder. readNameList, isNameTaken, addPerson and removePerson work on the list
 * and the folders together; after each call the tests check both the list's bytes and what the
 * folders hold, including that refused names leave the disk unchanged. isNoPersonName and
 * isUsablePersonName judge a name without touching the disk.
 */
#include "core/name_list.h"
#include "core/person_details.h"
#include "fixture_support.h"
#include "test_main.h"

#include <QTemporaryDir>
#include <QTest>

using namespace dosewick;
using namespace dosewick::testing;
using namespace Qt::StringLiterals;

namespace {

// A data folder holding the fixture name list and a folder with files for each given person.
struct DataFolder
{
    // Declared before folders, so the temporary folder exists when folders is built from its path;
    // members are built in declaration order.
    QTemporaryDir dir;
    Folders folders{dir.path()};

    explicit DataFolder(const QStringList& persons, bool withList = true)
    {
        // The fixture list holds empty lines, a line that is no usable name and one name twice, so
        // reading and removal can be checked on them.
        if (withList)
            putFile(folders.dataFile(NameListFileName), fixture(u"names/userlist.qdx"_s));
        for (const QString& person : persons) {
            QDir(dir.path()).mkdir(person);
            // personFolder's path is joined to the file name directly, so it ends in a separator;
            // each person folder gets the same three small files.
            for (const QString& file : {u"medics.qdx"_s, u"settings.qdx"_s, u"notepad.txt"_s})
                putFile(folders.personFolder(person) + file, "x\r\n");
        }
    }
    QStringList personFiles(const QString& person) const
    {
        // Lists plain files, folders and hidden entries sorted by name, so checks see everything a
        // removal might leave.
        return QDir(folders.personFolder(person))
            .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Gives the list file's raw bytes, so writes can be checked down to line ends and encoding.
    QByteArray list() const { return fileBytes(folders.dataFile(NameListFileName)); }
};

} // namespace

class TestNameList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readSkipsEmptyLinesAndNonNames();
    void missingListIsEmptyButEmptyListExists();
    void isNameTaken_data();
    void isNameTaken();
    void addAppendsAndEntersTheNewFolder();
    void addAfterLastLineWithoutLineEnd();
    void addStopsWhenTheFolderExists();
    void refusedNamesNeverTouchTheDisk_data();
    void refusedNamesNeverTouchTheDisk();
    void removeDropsEveryLineOfTheNameAndKeepsEmptyLines();
    void removeWritesAUtf8ListBackAsItWas();
    void removeLeavesHiddenFilesAndSubFolders();
    void removeFromTheDataFolderDeletesNoFile();
    void removeNeverEmptiesAnotherPersonsFolder();
    void removeWithoutListDoesNothing();
    void removingTheOnlyPersonLeavesAnEmptyList();
    void enterSubFolder();
    void usableListedNames_data();
    void usableListedNames();
    void noPersonName_data();
    void noPersonName();
};

void TestNameList::readSkipsEmptyLinesAndNonNames()
{
    const DataFolder data({});
    // Names come back in file order with duplicates and other case kept; empty lines are skipped.
    const ReadResult<QStringList> names = readNameList(data.folders);
    QVERIFY(names.ok());
    // "../etc" is no person name: it must never reach a path.
    QCOMPARE(names.value, (QStringList{u"Ann"_s, u"Bob Smith"_s, u"ann"_s, u"Bob Smith"_s, u"Cy"_s}));
}

void TestNameList::missingListIsEmptyButEmptyListExists()
{
    const DataFolder data({}, false);
    // With no list file, reading gives an empty list rather than an error, and no name counts as
    // taken.
    QVERIFY(!nameListExists(data.folders));
    const ReadResult<QStringList> names = readNameList(data.folders);
    QVERIFY(names.ok());
    QVERIFY(names.value.isEmpty());
    QCOMPARE(dosewick::isNameTaken(data.folders, u"Ann"_s).value, false);

    // An empty list file still counts as existing.
    putFile(data.folders.dataFile(NameListFileName), {});
    QVERIFY(nameListExists(data.folders));
}

void TestNameList::isNameTaken_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");

    // Taken means an exact, case-sensitive match of a whole line: no blank is trimmed, and part of
    // a name does not match.
    QTest::addRow("Ann") << u"Ann"_s << true;
    QTest::addRow("ann is another name") << u"ann"_s << true;
    QTest::addRow("ANN") << u"ANN"_s << false;
    QTest::addRow("part of a name") << u"Bob"_s << false;
    QTest::addRow("with a blank") << u"Bob Smith"_s << true;
    QTest::addRow("trailing blank") << u"Cy "_s << false;
}

void TestNameList::isNameTaken()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    const DataFolder data({});
    const ReadResult<bool> result = dosewick::isNameTaken(data.folders, name);
    QVERIFY(result.ok());
    QCOMPARE(result.value, taken);
}

void TestNameList::addAppendsAndEntersTheNewFolder()
{
    DataFolder data({}, false);
    // The first add creates the list and the person's folder, and moves the working folder into
    // that folder.
    QVERIFY(addPerson(data.folders, PersonDetails{u"Ann"_s}).ok());
    QCOMPARE(data.folders.workingFolder(), data.folders.personFolder(u"Ann"_s));
    QVERIFY(QFileInfo(data.folders.personFolder(u"Ann"_s)).isDir());
    // Back in the data folder before the second add.
    data.folders.enterDataFolder();
    QVERIFY(addPerson(data.folders, PersonDetails{u"Bob Smith"_s}).ok());
    // Each name is written with a CR LF line end.
    QCOMPARE(data.list(), QByteArray("Ann\r\nBob Smith\r\n"));
}

void TestNameList::addAfterLastLineWithoutLineEnd()
{
    DataFolder data({}, false);
    putFile(data.folders.dataFile(NameListFileName), "Ann\r\n\r\nBob");
    // A line end is added after a last line that lacks one before the new name goes on; the empty
    // line stays.
    QVERIFY(addPerson(data.folders, PersonDetails{u"Cy"_s}).ok());
    QCOMPARE(data.list(), QByteArray("Ann\r\n\r\nBob\r\nCy\r\n"));
}

void TestNameList::addStopsWhenTheFolderExists()
{
    DataFolder data({u"Ann"_s}, false);
    // The person's folder already exists, so the add fails.
    const Status status = addPerson(data.folders, PersonDetails{u"Ann"_s});
    QVERIFY(!status.ok());
    QVERIFY(!status.error.isEmpty());
    // Nothing is half added: the list stays as it was, and so does the working folder.
    QCOMPARE(data.list(), QByteArray());
    QVERIFY(data.folders.workingIsDataFolder());
}

void TestNameList::refusedNamesNeverTouchTheDisk_data()
{
    QTest::addColumn<QString>("name");
    // Refused: empty, blanks only, path parts, a leading dot, a blank at the end, and characters
    // that would break the list or the details file.
    QTest::addRow("empty") << QString();
    QTest::addRow("blanks only") << u"   "_s;
    QTest::addRow("parent folder") << u".."_s;
    QTest::addRow("path") << u"../Ann"_s;
    QTest::addRow("separator") << u"Ann/Bob"_s;
    QTest::addRow("backslash") << u"Ann\\Bob"_s;
    QTest::addRow("dot name") << u".history"_s;
    QTest::addRow("blank at the end") << u"Ann "_s;
    // The name is the first field of the person's details file.
    QTest::addRow("comma") << u"Smith, Ann"_s;
    QTest::addRow("tab") << u"Ann\tBob"_s;
    QTest::addRow("control character") << u"Ann\u0007Bob"_s;
}

void TestNameList::refusedNamesNeverTouchTheDisk()
{
    QFETCH(QString, name);
    DataFolder data({u"Ann"_s});
    const QByteArray list = data.list();
    // The working folder is moved into a person folder first, so a refused call that changed it
    // would show.
    data.folders.enterPersonFolder(u"Ann"_s);
    QVERIFY(!data.folders.enterPersonFolder(name));

    QVERIFY(!addPerson(data.folders, PersonDetails{name}).ok());
    // A refused removal reports false with an error text, unlike a removal with no list, which
    // gives no error.
    const Removal removal = removePerson(data.folders, name);
    QVERIFY(!removal.removed);
    QVERIFY(!removal.error.isEmpty());

    // After all three refused calls the list bytes, the person's files, the data folder's entries
    // and the working folder are unchanged.
    QCOMPARE(data.list(), list);
    QCOMPARE(data.personFiles(u"Ann"_s), (QStringList{u"medics.qdx"_s, u"notepad.txt"_s, u"settings.qdx"_s}));
    QCOMPARE(QDir(data.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{u"Ann"_s, NameListFileName}));
    QCOMPARE(data.folders.workingFolder(), data.folders.personFolder(u"Ann"_s));
}

void TestNameList::removeDropsEveryLineOfTheNameAndKeepsEmptyLines()
{
    DataFolder data({u"Bob Smith"_s, u"Ann"_s});
    data.folders.enterPersonFolder(u"Bob Smith"_s);
    QStringList told;
    // The callback runs once for each dropped line, given the name.
    const Removal removal = removePerson(data.folders, u"Bob Smith"_s, [&](const QString& n) { told.append(n); });

    QVERIFY(removal.removed);
    QCOMPARE(removal.droppedLines, 2);
    QCOMPARE(told, (QStringList{u"Bob Smith"_s, u"Bob Smith"_s}));
    // Every line equal to the name goes; empty lines, other case and the unusable line stay, in
    // their order.
    QCOMPARE(data.list(), QByteArray("Ann\r\n\r\nann\r\n\r\n../etc\r\nCy\r\n"));
    // The removed person's folder was the working one, so it is deleted and the working folder
    // goes back to the data folder.
    QVERIFY(!QFileInfo::exists(data.folders.personFolder(u"Bob Smith"_s)));
    QVERIFY(data.folders.workingIsDataFolder());
    QCOMPARE(data.personFiles(u"Ann"_s).size(), 3);
    // Beside the list, no file is left in the data folder.
    QCOMPARE(QDir(data.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{NameListFileName});
}

// The lines kept are written back as they were read, byte for byte: a list another program saved
// as UTF-8 stays UTF-8, so a removal has nothing to ask.
void TestNameList::removeWritesAUtf8ListBackAsItWas()
{
    DataFolder data({u"Ann"_s}, false);
    const QByteArray rest = "Zo\xC3\xAB Adams\r\n\xC5\x81ucja Nowak\r\n";
    // Only the first line is plain ASCII; the lines after it must come back byte for byte.
    putFile(data.folders.dataFile(NameListFileName), "Ann\r\n" + rest);
    QVERIFY(removePerson(data.folders, u"Ann"_s).removed);
    QCOMPARE(data.list(), rest);
}

void TestNameList::removeLeavesHiddenFilesAndSubFolders()
{
    DataFolder data({u"Ann"_s});
    const QString folder = data.folders.personFolder(u"Ann"_s);
    // A hidden file and a subfolder are added beside the three plain files.
    putFile(folder + u".hidden"_s, "h");
    QDir(folder).mkdir(u"Pictures"_s);
    data.folders.enterPersonFolder(u"Ann"_s);

    const Removal removal = removePerson(data.folders, u"Ann"_s);
    QVERIFY(removal.removed);
    QCOMPARE(removal.droppedLines, 1);
    QVERIFY(!data.list().startsWith("Ann\r\n"));
    // Only the plain files are deleted; the hidden file and the subfolder stay, and so does the
    // folder.
    QCOMPARE(data.personFiles(u"Ann"_s), (QStringList{u".hidden"_s, u"Pictures"_s}));
    QVERIFY(data.folders.workingIsDataFolder());
}

void TestNameList::removeFromTheDataFolderDeletesNoFile()
{
    DataFolder data({u"Ann"_s});
    putFile(data.folders.dataFile(u"whoami.jpg"_s), "jpeg");
    // The working folder is the data folder here.
    const Removal removal = removePerson(data.folders, u"Ann"_s);
    QVERIFY(removal.removed);
    QCOMPARE(removal.droppedLines, 1);
    // The data folder's own files are not touched.
    QVERIFY(QFileInfo::exists(data.folders.dataFile(u"whoami.jpg"_s)));
    QCOMPARE(data.personFiles(u"Ann"_s).size(), 3); // not the working folder: kept, and so the folder
}

void TestNameList::removeNeverEmptiesAnotherPersonsFolder()
{
    DataFolder data({u"Ann"_s, u"Cy"_s});
    data.folders.enterPersonFolder(u"Cy"_s);
    // The working folder belongs to another person; neither folder loses a file, yet the working
    // folder still goes back to the data folder.
    QVERIFY(removePerson(data.folders, u"Ann"_s).removed);
    QCOMPARE(data.personFiles(u"Cy"_s).size(), 3);
    QCOMPARE(data.personFiles(u"Ann"_s).size(), 3);
    QVERIFY(data.folders.workingIsDataFolder());
}

void TestNameList::removeWithoutListDoesNothing()
{
    DataFolder data({u"Ann"_s}, false);
    data.folders.enterPersonFolder(u"Ann"_s);
    int told = 0;
    // Without a list nothing is removed: no error, no callback, no file touched, and the working
    // folder stays put.
    const Removal removal = removePerson(data.folders, u"Ann"_s, [&](const QString&) { ++told; });
    QVERIFY(!removal.removed);
    QVERIFY(removal.error.isEmpty());
    QCOMPARE(told, 0);
    QCOMPARE(data.personFiles(u"Ann"_s).size(), 3);
    QCOMPARE(data.folders.workingFolder(), data.folders.personFolder(u"Ann"_s));
}

void TestNameList::removingTheOnlyPersonLeavesAnEmptyList()
{
    DataFolder data({}, false);
    QVERIFY(addPerson(data.folders, PersonDetails{u"Ann"_s}).ok());
    // addPerson left the working folder in the new folder, so the removal deletes that folder too;
    // the list file remains, empty.
    QVERIFY(removePerson(data.folders, u"Ann"_s).removed);
    QVERIFY(nameListExists(data.folders));
    QCOMPARE(data.list(), QByteArray());
    QCOMPARE(QDir(data.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{NameListFileName});
}

void TestNameList::enterSubFolder()
{
    DataFolder data({u"Ann"_s});
    // enterSubFolder goes by the working folder and fails for a folder that does not exist,
    // leaving the working folder unchanged.
    QVERIFY(!data.folders.enterSubFolder(u"Bob"_s));
    QVERIFY(data.folders.workingIsDataFolder());
    QVERIFY(data.folders.enterSubFolder(u"Ann"_s));
    QCOMPARE(data.folders.workingFolder(), data.folders.personFolder(u"Ann"_s));
    // Already inside: there is no Ann inside Ann, so nothing changes.
    QVERIFY(!data.folders.enterSubFolder(u"Ann"_s));
    QCOMPARE(data.folders.workingFolder(), data.folders.personFolder(u"Ann"_s));
}

void TestNameList::noPersonName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("noName"); // as the settings window has always judged it
    // Only an empty or all-whitespace name, tabs and line breaks included, or the exact text
    // "Enter Name" is no name; other case, extra blanks or other words do not match.
    QTest::addRow("empty") << QString() << true;
    QTest::addRow("blanks") << u"   "_s << true;
    QTest::addRow("tab and line break") << u"\t\r\n"_s << true;
    QTest::addRow("the box's word") << u"Enter Name"_s << true;
    QTest::addRow("other case") << u"enter name"_s << false;
    QTest::addRow("blank before") << u" Enter Name"_s << false;
    QTest::addRow("blank after") << u"Enter Name "_s << false;
    QTest::addRow("two blanks") << u"Enter  Name"_s << false;
    QTest::addRow("part of it") << u"Enter"_s << false;
    QTest::addRow("selector's words") << u"Select Name"_s << false;
    QTest::addRow("a name") << u"Ann Smith"_s << false;
    QTest::addRow("a name in blanks") << u" Ann "_s << false;
}

// A name of only blanks, or the word a name box holds before anything is typed, is no name.
void TestNameList::noPersonName()
{
    QFETCH(QString, name);
    QFETCH(bool, noName);
    QCOMPARE(isNoPersonName(name), noName);
}

// The two functions below are members declared in the class above, so they may be defined after
// the test main.
DOSEWICK_TEST_GUILESS_MAIN(TestNameList)
void TestNameList::usableListedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usable");
    // Usable names may hold letters, inner blanks, hyphens, apostrophes, accented letters within
    // the code page, and words the program uses itself.
    QTest::addRow("letters and blanks") << u"Ann Smith"_s << true;
    QTest::addRow("hyphen") << u"Anne-Marie Dunn"_s << true;
    QTest::addRow("apostrophe") << u"Pat O'Brien"_s << true;
    QTest::addRow("diaeresis") << u"Zo\u00eb Adams"_s << true;
    QTest::addRow("a word of the program's") << u"Lists"_s << true;
    QTest::addRow("empty") << QString() << false;
    // A blank at either end, a leading dot, a path part or a back slash makes a name unusable.
    QTest::addRow("blank at the end") << u"Ann Smith "_s << false;
    QTest::addRow("blank at the start") << u" Ann Smith"_s << false;
    QTest::addRow("parent folder") << u"../etc"_s << false;
    QTest::addRow("dot name") << u".history"_s << false;
    QTest::addRow("back slash") << u"Ann\\Smith"_s << false;
    // Each character of the string gets its own row, named by that character and appended to a
    // plain name.
    for (const char16_t c : u":*?\"<>|")
        QTest::addRow("%s", qPrintable(QString(QChar(c)))) << u"Ann"_s + QChar(c) << false;
    QTest::addRow("control character") << u"Ann\u0007Smith"_s << false;
    // The name is the first field of the person's details file.
    QTest::addRow("comma") << u"Smith, Ann"_s << false;
    QTest::addRow("tab") << u"Ann\tSmith"_s << false;
    // Letters outside the code page are refused even though they are letters.
    QTest::addRow("outside the code page") << u"Apteka \u0141\u00f3d\u017a"_s << false;
}

void TestNameList::usableListedNames()
{
    QFETCH(QString, name);
    QFETCH(bool, usable);
    // The name is judged as given; nothing is trimmed first, as the rows with blanks at either end
    // show.
    QCOMPARE(isUsablePersonName(name), usable);
}

#include "test_name_list.moc"
