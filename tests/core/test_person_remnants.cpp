// What a person leaves behind: a folder on no list after an adding or deleting cut short, and
// earlier versions that outlive a deleted person. Neither blocks a name, neither passes to a new
// person of the same name, and nothing of either is deleted without being kept first.
#include "core/history.h"
#include "core/history_report.h"
#include "core/name_list.h"
#include "core/person_details.h"
#include "core/unlisted_folders.h"
#include "fault_tools.h"
#include "fixture_support.h"
#include "test_main.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace dosewick;
using namespace dosewick::testing;
using namespace Qt::StringLiterals;

namespace {

// A fixed clock handed to History, so the test knows the date used in the names of folders set
// aside.
const QDateTime now(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC);

// A data folder listing Ann Smith and Zoë Adams (in the list's code page), their folders, and a
// history beside it, installed for the test's saves.
struct Fixture
{
    // Holds a data folder and a history folder side by side under one temporary directory.
    QTemporaryDir dir;
    QString data = dir.filePath(u"data"_s);
    // History takes the data folder, its own folder and a clock; the lambda always returns the
    // fixed time.
    History history{data, dir.filePath(u"history"_s), [] { return now; }};
    // Built after history and given its address, so saves through these folders keep earlier
    // versions in that history.
    Folders folders{data, &history};

    Fixture()
    {
        QDir().mkpath(data + u"/Ann Smith"_s);
        QDir().mkpath(data + u"/Zo\u00EB Adams"_s);
        // The second name is written in the list's code page rather than UTF-8, and the last line
        // has no line end.
        putFile(folders.dataFile(NameListFileName), "Ann Smith\r\nZo\xEB Adams");
    }

    // A folder of the data folder with these entries: a name ending in "/" is a sub-folder, one
    // starting with "->" a link to the data folder.
    void folder(const QString& name, const QStringList& entries) const
    {
        // mkpath also creates the folder when entries is empty, which lets a test set up an empty
        // person folder.
        QDir().mkpath(data + u'/' + name);
        for (const QString& entry : entries) {
            const QString path = data + u'/' + name + u'/' + entry;
            if (entry.endsWith(u'/'))
                QDir().mkpath(path);
            else if (entry.startsWith(u"->"_s))
                QFile::link(data, data + u'/' + name + u'/' + entry.mid(2));
            else
                putFile(path, entry.toLatin1() + " of " + name.toLatin1());
        }
    }
    // Gives each unlisted folder found as "name: file, file", for a single comparison; the search
    // is given the current name list lines.
    QStringList found() const
    {
        QStringList names;
        for (const UnlistedFolder& unlisted : findUnlistedFolders(folders, nameListLines(folders).value))
            names << unlisted.name + u": "_s + unlisted.files.join(u", "_s);
        return names;
    }
    // Gives each kept version of owner as "file: content", sorted so that the order returned by
    // versions() does not matter.
    QStringList keptFiles(const QString& owner) const
    {
        QStringList kept;
        for (const KeptVersion& version : history.versions(owner))
            kept << version.file + u": "_s + QString::fromLatin1(fileBytes(version.path));
        kept.sort();
        return kept;
    }
};

} // namespace

class TestPersonRemnants : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conflictCopies_data();
    void conflictCopies();
    void unlistedFolders_data();
    void unlistedFolders();
    void putBack();
    void removedOnlyOnceKept();
    void versionsOfADeletedPerson_data();
    void versionsOfADeletedPerson();
};

void TestPersonRemnants::conflictCopies_data()
{
    // Columns: a file name, and whether it counts as a sync conflict copy of the name list.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("copy");
    QTest::addRow("Syncthing") << u"userlist.sync-conflict-20261213-101010-ABCDEFG.qdx"_s << true;
    // Matching ignores letter case in both the base name and the extension.
    QTest::addRow("Syncthing, other letter case") << u"Userlist.sync-conflict-20261213-101010-ABCDEFG.QDX"_s << true;
    QTest::addRow("Nextcloud") << u"userlist (conflicted copy 2026-12-13 101010).qdx"_s << true;
    QTest::addRow("ownCloud of old") << u"userlist_conflict-20261213-101010.qdx"_s << true;
    QTest::addRow("Dropbox") << u"userlist (Ann's conflicted copy 2026-12-13).qdx"_s << true;
    // A typographic apostrophe and a numbered second copy are both accepted.
    QTest::addRow("Dropbox, a second one") << u"userlist (Ann\u2019s conflicted copy 2026-12-13 (1)).qdx"_s << true;
    QTest::addRow("the file itself") << u"userlist.qdx"_s << false;
    // A conflict copy of another data file is not a copy of the name list.
    QTest::addRow("another data file's copy") << u"websites.sync-conflict-20261213-101010-ABCDEFG.qdx"_s << false;
    QTest::addRow("a copy by hand") << u"userlist (copy).qdx"_s << false;
    // Text before the list's base name rules a match out, so that base name must start the file
    // name.
    QTest::addRow("a longer name") << u"old userlist (conflicted copy 2026-12-13 101010).qdx"_s << false;
    // The extension must stay that of the list file.
    QTest::addRow("another extension") << u"userlist.sync-conflict-20261213-101010-ABCDEFG.txt"_s << false;
}

void TestPersonRemnants::conflictCopies()
{
    QFETCH(QString, file);
    QFETCH(bool, copy);
    QCOMPARE(isConflictCopyOf(file, NameListFileName), copy);
}

void TestPersonRemnants::unlistedFolders_data()
{
    // Each row makes one folder in the data folder and may add one file beside it. It then says
    // whether that folder should be reported as unlisted.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("beside"); // a file of the data folder
    QTest::addColumn<bool>("found");
    const QStringList eve{u"settings.qdx"_s, u"medics.qdx"_s};
    QTest::addRow("a person's files") << u"Eve Moss"_s << eve << QString() << true;
    // An empty folder still counts, so a person whose adding was cut short before any file was
    // written is still found.
    QTest::addRow("empty") << u"Eve Moss"_s << QStringList() << QString() << true;
    // Leftovers such as temp files and copies with added suffixes still count as a person's files.
    QTest::addRow("every file of a person and leftovers")
        << u"Eve Moss"_s
        << QStringList{u"settings.qdx"_s,      u"medics.qdx"_s,   u"notepad.txt"_s, u"medic_photo.jpg"_s,
                       u"websites.qdx"_s,      u"sitefile.qdx"_s, u"temp.qdx"_s,    u"medics.qdx.unreadable2"_s,
                       u"notepad.txt.aB3xYz"_s}
        << QString() << true;
    QTest::addRow("a name with other characters") << u"Anne-Marie Dunn"_s << eve << QString() << true;
    // A folder whose name is on the list is never reported.
    QTest::addRow("listed") << u"Ann Smith"_s << eve << QString() << false;
    // The list's code page form of the name must match the folder's Unicode name.
    QTest::addRow("listed in the list's code page") << u"Zo\u00EB Adams"_s << eve << QString() << false;
    // A single file that is not a person's file is enough to leave the whole folder alone.
    QTest::addRow("a file of someone else's")
        << u"Eve Moss"_s << QStringList{u"medics.qdx"_s, u"tax.pdf"_s} << QString() << false;
    QTest::addRow("a sub-folder") << u"Eve Moss"_s << QStringList{u"medics.qdx"_s, u"old/"_s} << QString() << false;
    QTest::addRow("a link") << u"Eve Moss"_s << QStringList{u"->medics.qdx"_s} << QString() << false;
    QTest::addRow("a hidden file") << u"Eve Moss"_s << QStringList{u".medics.qdx"_s} << QString() << false;
    // A details file carrying the unreadable suffix is not, on its own, taken as a person's file.
    QTest::addRow("a details file kept as unreadable")
        << u"Eve Moss"_s << QStringList{u"settings.qdx.unreadable"_s} << QString() << false;
    // Hidden folders, such as a sync engine's own folder or the history, are skipped.
    QTest::addRow("a sync engine's folder") << u".stfolder"_s << QStringList() << QString() << false;
    QTest::addRow("the history carried along") << u".history"_s << QStringList() << QString() << false;
    // A trailing blank makes the folder name unusable as a person name, so the folder is not
    // offered.
    QTest::addRow("not a usable name") << u"Eve Moss "_s << eve << QString() << false;
    // While a conflict copy of the name list sits in the data folder, no folder is reported at
    // all.
    QTest::addRow("beside a Syncthing copy of the list")
        << u"Eve Moss"_s << eve << u"userlist.sync-conflict-20261213-101010-ABCDEFG.qdx"_s << false;
    QTest::addRow("beside a Dropbox copy of the list")
        << u"Eve Moss"_s << eve << u"userlist (Ann's conflicted copy 2026-12-13).qdx"_s << false;
    // Conflict copies of other data files do not stop the search.
    QTest::addRow("beside a copy of another file")
        << u"Eve Moss"_s << eve << u"websites.sync-conflict-20261213-101010-ABCDEFG.qdx"_s << true;
}

void TestPersonRemnants::unlistedFolders()
{
    QFETCH(QString, name);
    QFETCH(QStringList, entries);
    QFETCH(QString, beside);
    QFETCH(bool, found);
    Fixture f;
    f.folder(name, entries);
    if (!beside.isEmpty())
        putFile(f.folders.dataFile(beside), "x");
    QStringList files;
    // The expected file list is the entries as given, sorted; the rows for sub-folders and links
    // expect no match, so their raw entries are never compared.
    for (const QString& entry : entries)
        files << entry;
    files.sort();
    // A found folder gives exactly one line; otherwise the list must be empty.
    QCOMPARE(f.found(), found ? QStringList{name + u": "_s + files.join(u", "_s)} : QStringList());
}

// Back on the list with the files it holds; the list's last line had no line end.
void TestPersonRemnants::putBack()
{
    Fixture f;
    f.folder(u"Eve Moss"_s, {u"medics.qdx"_s});
    const std::vector<UnlistedFolder> found = findUnlistedFolders(f.folders, nameListLines(f.folders).value);
    QCOMPARE(found.size(), 1u);
    QVERIFY(putBackOnList(f.folders, found.front()).ok());
    // The old last line gains its CRLF before the new name is appended with a CRLF of its own.
    QCOMPARE(fileBytes(f.folders.dataFile(NameListFileName)), QByteArray("Ann Smith\r\nZo\xEB Adams\r\nEve Moss\r\n"));
    // The folder's files are left as they were.
    QCOMPARE(fileBytes(f.data + u"/Eve Moss/medics.qdx"_s), QByteArray("medics.qdx of Eve Moss"));
    // Once the name is listed, the folder is no longer reported.
    QVERIFY(f.found().isEmpty());
    // Once listed, it is not put back twice.
    QVERIFY(!putBackOnList(f.folders, found.front()).ok());
    // The refusal did not add a duplicate line either.
    QCOMPARE(nameListLines(f.folders).value.count(u"Eve Moss"_s), 1);
}

void TestPersonRemnants::removedOnlyOnceKept()
{
    Fixture f;
    f.folder(u"Eve Moss"_s, {u"medics.qdx"_s, u"settings.qdx"_s});
    const UnlistedFolder eve = findUnlistedFolders(f.folders, nameListLines(f.folders).value).front();
    const QString folder = f.data + u"/Eve Moss"_s;

    // Changed since it was found: left alone.
    putFile(folder + u"/letter.odt"_s, "x");
    // The folder now holds a file that the found record does not list, so removal is refused.
    QVERIFY(!removeUnlistedFolder(f.folders, eve).ok());
    // Deleting the extra file makes the folder match the record again.
    QVERIFY(QFile::remove(folder + u"/letter.odt"_s));
    // No history to keep the files in: nothing is deleted.
    const ReadResult<QString> unkept = removeUnlistedFolder(Folders(f.data), eve);
    QVERIFY(!unkept.ok());
    // The refusal message names the folder with native separators.
    QVERIFY2(unkept.error.contains(QDir::toNativeSeparators(folder)), qPrintable(unkept.error));
    // Both files are still there.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);

    // With a history, the files are kept first and the folder is deleted afterwards; the value
    // returned is where they were kept.
    const ReadResult<QString> removed = removeUnlistedFolder(f.folders, eve);
    QVERIFY2(removed.ok(), qPrintable(removed.error));
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(removed.value, QDir::toNativeSeparators(f.history.folder() + u"/Eve Moss"_s));
    QCOMPARE(f.keptFiles(u"Eve Moss"_s),
             (QStringList{u"medics.qdx: medics.qdx of Eve Moss"_s, u"settings.qdx: settings.qdx of Eve Moss"_s}));
    // The name list is left untouched, since the folder was never on it.
    QCOMPARE(fileBytes(f.folders.dataFile(NameListFileName)), QByteArray("Ann Smith\r\nZo\xEB Adams"));

    // An empty folder needs nothing kept.
    f.folder(u"Eve Moss"_s, {});
    // The record has the name and no files; no history is needed because there is nothing to keep.
    QVERIFY(removeUnlistedFolder(Folders(f.data), {u"Eve Moss"_s, {}}).ok());
    QVERIFY(!QFileInfo::exists(folder));
}

void TestPersonRemnants::versionsOfADeletedPerson_data()
{
    QTest::addColumn<QStringList>("readOnly"); // in the history, as an ordinary user
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("added");
    // Columns: the history paths made read-only, whether the removed person's versions get
    // deleted, and whether a new person of the same name can be added.
    QTest::addRow("versions deleted with her") << QStringList() << true << true;
    QTest::addRow("versions that cannot be deleted") << QStringList{u"Ann Smith/medics.qdx"_s} << false << true;
    // A "." entry makes the history folder itself read-only too. The versions can then be neither
    // deleted nor moved aside, and the add is refused.
    QTest::addRow("nor moved aside") << QStringList{u"Ann Smith/medics.qdx"_s, u"."_s} << false << false;
}

// Ann Smith deleted, then a new Ann Smith added: never shown the first one's versions, and the
// carer is told (the messages are the windows'; here, what they tell from).
void TestPersonRemnants::versionsOfADeletedPerson()
{
    QFETCH(QStringList, readOnly);
    QFETCH(bool, deleted);
    QFETCH(bool, added);
    Fixture f;
    const QString manifest = f.data + u"/Ann Smith/medics.qdx"_s;
    // Two saves through the history keep the first content as an earlier version; the second
    // content becomes the current file.
    QVERIFY(saveFileAtomically(manifest, "first", &f.history).ok());
    QVERIFY(saveFileAtomically(manifest, "second", &f.history).ok());
    QCOMPARE(f.keptFiles(u"Ann Smith"_s), QStringList{u"medics.qdx: first"_s});

    // Stays null unless the row asks for read-only paths.
    std::unique_ptr<Unprivileged> user;
    // Read-only rows leave the listed history paths with owner read and execute only. They then
    // switch to an ordinary user so that those bits take effect.
    if (!readOnly.isEmpty()) {
        QVERIFY(giveToNobody(f.dir.path()));
        for (const QString& folder : readOnly)
            QVERIFY(QFile::setPermissions(f.history.folder() + u'/' + folder, QFile::ReadOwner | QFile::ExeOwner));
        user = std::make_unique<Unprivileged>(f.dir.path());
        QVERIFY2(!user->failed(), "could not switch to an ordinary user");
    }
    // Removal runs with the person folder entered.
    QVERIFY(f.folders.enterPersonFolder(u"Ann Smith"_s));
    const Removal removal = removePerson(f.folders, u"Ann Smith"_s);
    QVERIFY(removal.removed);
    QVERIFY(removal.error.isEmpty());
    // Versions left in the history are named in versionsKept, which is empty only when they were
    // all deleted.
    QCOMPARE(removal.versionsKept.isEmpty(), deleted);
    if (!deleted)
        QVERIFY2(removal.versionsKept.contains(QDir::toNativeSeparators(f.history.folder() + u"/Ann Smith"_s)),
                 qPrintable(removal.versionsKept));

    QString setAside;
    // setAside receives the folder that older versions were moved to, if any.
    const Status status = addPerson(f.folders, PersonDetails{u"Ann Smith"_s}, &setAside);
    // The ordinary user is dropped and write permission is restored before the checks, so the
    // files can be read and the temporary directory removed.
    user.reset();
    for (const QString& folder : readOnly)
        QFile::setPermissions(f.history.folder() + u'/' + folder,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(status.ok(), added);
    // Nothing of the first Ann Smith is shown or restored as the new one's, nor counted.
    if (added) {
        QVERIFY(f.history.versions(u"Ann Smith"_s).empty());
        QCOMPARE(historyReport(f.history, f.data, u"Ann Smith"_s, DatePattern::DayFirst).text, QString());
        // The count report across all people lists nothing either.
        QVERIFY(countReport(f.history, f.data, std::nullopt, DatePattern::DayFirst).lines.empty());
    }
    if (deleted) {
        // Nothing was left over to move aside.
        QVERIFY(setAside.isEmpty());
    } else if (added) {
        // Left-over versions go to a hidden folder in the history, named from the person and the
        // fixed clock's date.
        QCOMPARE(setAside, f.history.folder() + u"/.removed-Ann Smith-2026-12-13"_s);
        // The moved versions keep their layout: one folder per file, here holding the single
        // earlier version with the first content.
        const QDir kept(setAside + u"/medics.qdx"_s);
        QCOMPARE(kept.entryList(QDir::Files).size(), 1);
        QCOMPARE(fileBytes(kept.filePath(kept.entryList(QDir::Files).front())), QByteArray("first"));
    } else {
        // Refused whole: no folder, no name, and the versions where they were.
        QVERIFY2(status.error.contains(u"could not be moved aside"_s), qPrintable(status.error));
        QVERIFY(!QFileInfo::exists(f.data + u"/Ann Smith"_s));
        QVERIFY(!nameListLines(f.folders).value.contains(u"Ann Smith"_s));
        // After the refusal the working folder is back at the data folder.
        QVERIFY(f.folders.workingIsDataFolder());
        QCOMPARE(f.keptFiles(u"Ann Smith"_s), QStringList{u"medics.qdx: first"_s});
    }
    // The new person's settings file exists exactly when the add went through.
    QCOMPARE(QFileInfo::exists(f.data + u"/Ann Smith/settings.qdx"_s), added);
}

DOSEWICK_TEST_GUILESS_MAIN(TestPersonRemnants)
#include "test_person_remnants.moc"
