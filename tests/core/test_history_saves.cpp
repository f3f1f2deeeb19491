// The history lists the saves that happened, in the order they happened.
#include "core/folders.h"
#include "core/history.h"
#include "core/notepad_file.h"
#include "core/person_details.h"
#include "core/text_file.h"
#include "core/web_sites.h"
#include "fault_tools.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <optional>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

using namespace dosewick;
using namespace dosewick::testing;

namespace {

const QString Owner = QStringLiteral("Ann Smith");

// A data folder with Ann Smith's folder and a history, both under `root`, on a clock the test moves.
struct Fixture
{
    explicit Fixture(const QString& root, const QString& historyFolder = {})
        : data(root + QStringLiteral("/data")), manifest(data + QStringLiteral("/Ann Smith/medics.qdx")),
          history(data, historyFolder.isEmpty() ? root + QStringLiteral("/history") : historyFolder,
                  [this] { return now; })
    {
        QDir().mkpath(data + QStringLiteral("/Ann Smith"));
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    bool save(const QByteArray& bytes) { return save(history, bytes); }
    bool save(History& in, const QByteArray& bytes) { return saveFileAtomically(manifest, bytes, &in).ok(); }

    QString data;
    QString manifest;
    QDateTime now{QDate(2026, 12, 13), QTime(10, 0), Qt::UTC};
    History history;
};

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What each version holds, as listed.
QByteArrayList kept(const std::vector<KeptVersion>& versions)
{
    QByteArrayList list;
    for (const KeptVersion& version : versions)
        list << bytesOf(version.path);
    return list;
}

// A small file system of its own at `folder` where `wanted`; false where it cannot be had.
bool mountedWhereWanted(bool wanted, std::optional<Mount>& mount, const QString& folder, const char* options)
{
    if (wanted)
        mount.emplace(folder, options);
    return !wanted || mount->mounted();
}

int filesIn(const QString& folder)
{
    return int(QDir(folder).entryList(QDir::Files).size());
}

// A data file of Ann Smith's saved through the folders, marked `mark` where it can be found again.
enum class SavedFile { Details, Notes, WebSites };
Status saveMarked(SavedFile file, const Folders& data, const QString& mark)
{
    Folders folders = data;
    folders.enterPersonFolder(Owner);
    switch (file) {
    case SavedFile::Details:
        return writeDetails(folders, {.fullName = Owner, .reference = mark});
    case SavedFile::Notes:
        return writeNotepad(folders, Owner, mark + LineEnd);
    case SavedFile::WebSites:
        return writeWebSiteList(folders, std::array{WebSite{mark, QStringLiteral("www.example.org")}});
    }
    return Status::failure(QStringLiteral("no such file"));
}

} // namespace

class TestHistorySaves : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void orderOfTheSavesAfterTheClockWentBack();
    void versionsNamedByTimeAloneListedBeforeTheNumbered();
    void anotherCopySavedMeanwhile();
    void failedSaveLeavesNoVersion_data();
    void failedSaveLeavesNoVersion();
    void interruptedSaveIsNoSave_data();
    void interruptedSaveIsNoSave();
    void twoDataFoldersEachTheirOwnHistory_data();
    void twoDataFoldersEachTheirOwnHistory();
};

// A wrong time mended between saves: the versions stay in the order of the saves, listed afresh
// or as this run remembers them.
void TestHistorySaves::orderOfTheSavesAfterTheClockWentBack()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    QVERIFY(f.save("1"));
    for (const QByteArray bytes : {"2", "3"}) {
        f.now = f.now.addSecs(60);
        QVERIFY(f.save(bytes));
    }
    f.now = f.now.addSecs(-3600);
    for (const QByteArray bytes : {"4", "5"}) {
        f.now = f.now.addSecs(60);
        QVERIFY(f.save(bytes));
    }
    const QByteArrayList lastFirst{"4", "3", "2", "1"};
    QCOMPARE(kept(f.history.versions(Owner)), lastFirst);
    QCOMPARE(kept(History(f.data, f.history.folder()).versions(Owner)), lastFirst);
    // Thinning weeks later still keeps the last save of the file.
    f.now = f.now.addDays(40);
    QVERIFY(f.save("6"));
    QCOMPARE(kept(History(f.data, f.history.folder()).versions(Owner)).first(), QByteArray("5"));
}

// Versions kept before they were numbered, named by their time alone, stay listed in time order
// before the first numbered one, whatever the clock said since.
void TestHistorySaves::versionsNamedByTimeAloneListedBeforeTheNumbered()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    QVERIFY(f.save("current"));
    const QString folder = f.history.ownerFolder(Owner) + QStringLiteral("/medics.qdx/");
    QVERIFY(QDir().mkpath(folder));
    for (const auto& [name, bytes] : {std::pair{"20261210T090000000", "old 2"},
                                      {"20261209T090000000", "old 1"},
                                      {"20261210T090000000-1", "old 3"}}) {
        QFile file(folder + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) > 0);
    }
    f.now = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC); // earlier than all of them
    QVERIFY(f.save("new"));
    QVERIFY(f.save("newer"));
    const std::vector<KeptVersion> versions = History(f.data, f.history.folder()).versions(Owner);
    QCOMPARE(kept(versions), (QByteArrayList{"new", "current", "old 3", "old 2", "old 1"}));
    QCOMPARE(versions[1].save, qint64(1));
    QCOMPARE(versions[2].save, qint64(0));
    QCOMPARE(kept(f.history.versions(Owner)), kept(versions));
}

// Two copies of the program on one data folder, one with its clock an hour ahead: each save is
// numbered after the other copy's, and each copy lists what the other kept.
void TestHistorySaves::anotherCopySavedMeanwhile()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    History other(f.data, f.history.folder(), [&] { return f.now.addSecs(3600); });
    // Folder times are told to the system clock's tick: the copies take turns a little apart.
    const auto saveIn = [&](History& copy, const QByteArray& bytes) {
        QTest::qSleep(20);
        return f.save(copy, bytes);
    };
    QVERIFY(saveIn(f.history, "1"));
    QVERIFY(saveIn(f.history, "2"));
    QVERIFY(saveIn(other, "3"));
    QVERIFY(saveIn(other, "4"));
    QVERIFY(saveIn(f.history, "5"));
    const QByteArrayList lastFirst{"4", "3", "2", "1"};
    QCOMPARE(kept(f.history.versions(Owner)), lastFirst);
    QCOMPARE(kept(other.versions(Owner)), lastFirst);
    QCOMPARE(kept(History(f.data, f.history.folder()).versions(Owner)), lastFirst);
}

void TestHistorySaves::failedSaveLeavesNoVersion_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::addRow("person's folder read-only") << false;
    QTest::addRow("full disk") << true;
}

// A version is kept before the file is written; where the write then fails, the save did not
// happen and is not listed, nor left in the history folder.
void TestHistorySaves::failedSaveLeavesNoVersion()
{
    QFETCH(bool, fullDisk);
    QTemporaryDir dir;
    std::optional<Mount> small;
    if (!mountedWhereWanted(fullDisk, small, dir.path(), "size=64k"))
        QSKIP("mounting a small file system needs root");
    Fixture f(dir.path());
    QVERIFY(f.save("first"));
    QVERIFY(f.save("second"));
    const QString versions = f.history.ownerFolder(Owner) + QStringLiteral("/medics.qdx");
    QCOMPARE(filesIn(versions), 1);
    std::optional<Unprivileged> user;
    if (fullDisk) {
        fillFileSystem(dir.path());
    } else {
        QVERIFY(giveToNobody(dir.path()));
        user.emplace(dir.path());
        if (user->failed())
            QSKIP("Running as root and cannot switch to an ordinary user, so permissions are not enforced");
        QVERIFY(QFile::setPermissions(f.data + QStringLiteral("/Ann Smith"), QFile::ReadOwner | QFile::ExeOwner));
    }

    QVERIFY(!f.save(QByteArray(16 * 1024, 'x')));
    QCOMPARE(bytesOf(f.manifest), QByteArray("second"));
    QCOMPARE(kept(f.history.versions(Owner)), QByteArrayList{"first"});
    QCOMPARE(filesIn(versions), 1);
    QCOMPARE(kept(History(f.data, f.history.folder()).versions(Owner)), QByteArrayList{"first"});
    QVERIFY(f.history.problem().isEmpty());
    QFile::setPermissions(f.data + QStringLiteral("/Ann Smith"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (fullDisk)
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("filler"))));
    QVERIFY(f.save("third"));
    QCOMPARE(kept(f.history.versions(Owner)), (QByteArrayList{"second", "first"}));
}

void TestHistorySaves::interruptedSaveIsNoSave_data()
{
    QTest::addColumn<bool>("otherFileSystem");
    QTest::addRow("kept as a second name") << false;
    QTest::addRow("kept as a copy on another file system") << true;
}

// A save killed after its version was kept and before the file was replaced leaves a version
// that is the file as it still is: no save, neither listed nor listed twice once the next save
// keeps the file.
void TestHistorySaves::interruptedSaveIsNoSave()
{
    QFETCH(bool, otherFileSystem);
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    std::optional<Mount> other;
    if (!mountedWhereWanted(otherFileSystem, other, elsewhere.path(), "size=1m"))
        QSKIP("mounting a file system needs root");
    Fixture f(dir.path(), otherFileSystem ? elsewhere.filePath(QStringLiteral("history")) : QString());
    QVERIFY(f.save("first"));
    QVERIFY(f.save("second"));
    QString leftover;
    QVERIFY(f.history.keep(f.manifest, &leftover).ok()); // and then the program was killed
    QVERIFY(QFileInfo::exists(leftover));
    QCOMPARE(kept(f.history.versions(Owner)), QByteArrayList{"first"});
    QCOMPARE(kept(History(f.data, f.history.folder()).versions(Owner)), QByteArrayList{"first"});

    History next(f.data, f.history.folder(), [&] { return f.now; }); // the next run
    QVERIFY(f.save(next, "third"));
    QCOMPARE(kept(next.versions(Owner)), (QByteArrayList{"second", "first"}));
    QCOMPARE(filesIn(f.history.ownerFolder(Owner) + QStringLiteral("/medics.qdx")), 2);
}

void TestHistorySaves::twoDataFoldersEachTheirOwnHistory_data()
{
    QTest::addColumn<SavedFile>("file");
    QTest::addRow("details") << SavedFile::Details;
    QTest::addRow("notes") << SavedFile::Notes;
    QTest::addRow("web sites") << SavedFile::WebSites;
}

// One run saving by turns in two data folders, each with its history: every version lands in the
// history of the folder it was saved in, and never in the other.
void TestHistorySaves::twoDataFoldersEachTheirOwnHistory()
{
    QFETCH(SavedFile, file);
    QTemporaryDir dir;
    Fixture first(dir.filePath(QStringLiteral("first")));
    Fixture second(dir.filePath(QStringLiteral("second")));
    const Folders firstFolders(first.data, &first.history);
    const Folders secondFolders(second.data, &second.history);
    for (int save = 1; save <= 3; ++save) {
        QVERIFY(saveMarked(file, firstFolders, QStringLiteral("first %1").arg(save)).ok());
        QVERIFY(saveMarked(file, secondFolders, QStringLiteral("second %1").arg(save)).ok());
    }
    // Listed afresh from each history's folder, not as the objects remember them.
    const auto keptIn = [](const Fixture& f) { return kept(History(f.data, f.history.folder()).versions(Owner)); };
    for (const auto& [versions, own, other] :
         {std::tuple{keptIn(first), "first ", "second "}, std::tuple{keptIn(second), "second ", "first "}}) {
        QCOMPARE(versions.size(), 2);
        for (int n = 0; n < 2; ++n) {
            QVERIFY2(versions[n].contains(own + QByteArray::number(2 - n)), versions[n].constData());
            QVERIFY2(!versions[n].contains(other), versions[n].constData());
        }
    }
}

DOSEWICK_TEST_GUILESS_MAIN(TestHistorySaves)
#include "test_history_saves.moc"
