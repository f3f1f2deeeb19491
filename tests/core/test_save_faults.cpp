/*
 * Exercises saving under faults, checking that a failed or interrupted write leaves the previous
 * file whole and no stray entries beside it. The faults are a read-only folder or file, a full
 * tmpfs, SIGKILL of a helper process that saves in a loop, failures to create a new person's
 * folder, and the file modes given to what the program creates. Cases that need root, or a switch
 * to an ordinary user, skip when that is not possible. Cases that remove write permission restore
 * it at the end so the temporary directory can be deleted.
 */
#include "core/history.h"
#include "core/manifest_file.h"
#include "core/name_list.h"
#include "core/notepad_file.h"
#include "core/person_details.h"
#include "fault_tools.h"
#include "fixture_support.h"
#include "save_versions.h"
#include "test_main.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <random>
#include <sys/stat.h>

using namespace dosewick;
using namespace dosewick::testing;
using namespace Qt::StringLiterals;

namespace {

QStringList entries(const QString& dir)
{
    // Hidden entries are included and `.` and `..` are left out, so a leftover temporary file
    // shows up in any comparison. Sorting by name makes the list comparable with a fixed
    // QStringList.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestSaveFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failedSaveKeepsThePreviousFile_data();
    void failedSaveKeepsThePreviousFile();
    void fullFileSystem();
    void killedWhileSaving();
    void addPersonSaysWhyNoFolderWasMade_data();
    void addPersonSaysWhyNoFolderWasMade();
    void createdFilesAndFoldersArePrivate();
};

void TestSaveFaults::failedSaveKeepsThePreviousFile_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addRow("read-only folder") << true;
    QTest::addRow("read-only file") << false;
}

void TestSaveFaults::failedSaveKeepsThePreviousFile()
{
    QFETCH(bool, readOnlyFolder);
    QTemporaryDir dir;
    const Folders folders(dir.path());
    const QString path = folders.workingFile(ManifestFileName);
    // The first version is written before the Unprivileged guard is made, so the file exists with
    // its known bytes before any permission is taken away.
    QVERIFY(writeManifestFile(folders, saveVersionHeader(0), saveVersion(0)).ok());
    const QByteArray previous = fileBytes(path);
    const Unprivileged user(dir.path());
    if (user.failed())
        QSKIP("Running as root and cannot switch to an ordinary user, so permissions are not enforced");
    // The folder in one row, or the file in the other, keeps only read and execute for the owner
    // and read for the rest (0544). The second save must fail in both cases.
    QVERIFY(QFile::setPermissions(readOnlyFolder ? dir.path() : path,
                                  QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ReadOther));

    const Status status = writeManifestFile(folders, saveVersionHeader(1), saveVersion(1));
    QVERIFY(!status.ok());
    QVERIFY2(status.error.contains(ManifestFileName), qPrintable(status.error));
    // The failed save must leave the old bytes in place and must leave nothing else in the folder,
    // not even a temporary file.
    QCOMPARE(fileBytes(path), previous);
    QCOMPARE(entries(dir.path()), QStringList{ManifestFileName});
    // Gives the owner write back so QTemporaryDir can remove the folder. In the read-only-file row
    // this also tightens the folder itself to 0700.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestSaveFaults::fullFileSystem()
{
    if (geteuid() != 0)
        QSKIP("Not root: cannot mount the small tmpfs for the full file system test");
    QTemporaryDir dir;
    const Mount mount(dir.path(), "size=64k");
    if (!mount.mounted())
        QSKIP("Could not mount a tmpfs (no permission in this container)");

    QDir(dir.path()).mkdir(u"Ann"_s);
    const Folders folders(dir.path());
    QVERIFY(writeNotepad(folders, u"Ann"_s, u"old notes\n"_s).ok());
    const QString notepad = folders.personFolder(u"Ann"_s) + NotepadFileName;
    const QByteArray previous = fileBytes(notepad);

    // Fill what is left so the new, longer text cannot fit.
    QFile filler(dir.filePath(u"filler"_s));
    // Unbuffered writes reach the file system one by one, so the loop stops at the first 1 KiB
    // block that is written short or not at all, which means the 64 KiB tmpfs is full.
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(1024, 'f');
    while (filler.write(block) == block.size()) {
    }
    filler.close();

    // 8000 characters is far longer than the old notes, so the new text cannot fit into the space
    // that is left.
    const Status status = writeNotepad(folders, u"Ann"_s, QString(8000, u'n'));
    QVERIFY(!status.ok());
    QVERIFY(!status.error.isEmpty());
    QCOMPARE(fileBytes(notepad), previous);
    QCOMPARE(entries(folders.personFolder(u"Ann"_s)), QStringList{NotepadFileName});
}

void TestSaveFaults::killedWhileSaving()
{
    QTemporaryDir dir;
    QTemporaryDir history;
    const Folders folders(dir.path());
    const QString path = folders.workingFile(ManifestFileName);
    // These are the exact bytes each save should leave on disk. They must differ, or the counts of
    // which version survived would mean nothing.
    const QByteArray versions[] = {formatManifest(saveVersionHeader(0), saveVersion(0)).value,
                                   formatManifest(saveVersionHeader(1), saveVersion(1)).value};
    QVERIFY(versions[0] != versions[1]);
    QVERIFY(writeManifestFile(folders, saveVersionHeader(0), saveVersion(0)).ok());

    // A fixed seed makes the sequence of kill delays the same on every run.
    std::mt19937 random(7);
    int seen[2] = {0, 0};
    int leftovers = 0;
    constexpr int kills = 200;
    for (int i = 0; i < kills; ++i) {
        QProcess saver;
        saver.start(QStringLiteral(SAVE_LOOP_HELPER), {dir.path(), history.path()});
        // Waits until the helper first writes to its output before starting the random delay.
        QVERIFY2(saver.waitForReadyRead(10000), "the save loop did not start");
        QTest::qSleep(0); // yield, then let the loop run a random while
        // A random pause of 0 to 4000 microseconds lets the kill land at different points inside a
        // save.
        usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
        saver.kill(); // SIGKILL
        QVERIFY(saver.waitForFinished(10000));
        QCOMPARE(saver.exitStatus(), QProcess::CrashExit);

        const QByteArray onDisk = fileBytes(path);
        const bool old = onDisk == versions[0];
        // The data file must be exactly the first or the second version. A partly written or empty
        // file fails here, and the message reports its size.
        QVERIFY2(old || onDisk == versions[1], qPrintable(u"kill %1: %2 bytes on disk"_s.arg(i).arg(onDisk.size())));
        ++seen[old ? 0 : 1];
        // A killed save leaves its unfinished temporary file beside the data file, never in its place.
        bool leftover = false;
        for (const QString& name : entries(dir.path())) {
            if (name != ManifestFileName) {
                leftover = true;
                // Each leftover is deleted so that the next kill's check sees only what that kill
                // left behind.
                QVERIFY(QFile::remove(dir.filePath(name)));
            }
        }
        leftovers += leftover ? 1 : 0;
        // Each kept version is one of the two, whole: a version is kept whole or not at all.
        for (const KeptVersion& kept : History(dir.path(), history.path()).versions(ListsOwner)) {
            // The history kept in the second temporary directory is also checked on every round.
            const QByteArray bytes = fileBytes(kept.path);
            QVERIFY2(bytes == versions[0] || bytes == versions[1],
                     qPrintable(u"kill %1: a kept version of %2 bytes"_s.arg(i).arg(bytes.size())));
        }
    }
    // At least one version must have been kept across all 200 kills.
    QVERIFY(!History(dir.path(), history.path()).versions(ListsOwner).empty());
    qInfo("%d kills: the file held the first version %d times, the second %d times; %d left a temporary file", kills,
          seen[0], seen[1], leftovers);
    // Both outcomes must occur, which shows the kills landed both before and after a save
    // completed.
    QVERIFY(seen[0] > 0 && seen[1] > 0);
}

void TestSaveFaults::addPersonSaysWhyNoFolderWasMade_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    // Only this reason has a `%1`, which the test fills with the data folder's native path.
    QTest::addRow("data folder missing") << "missing"
                                         << "the folder %1 does not exist";
    QTest::addRow("a file of that name") << "file"
                                         << "a file or folder of that name exists already";
    QTest::addRow("data folder not writable") << "read-only"
                                              << "Permission denied";
    QTest::addRow("disk full") << "full"
                               << "No space left on device";
}

// The folder of a new person: the message says which path and the system's own reason.
void TestSaveFaults::addPersonSaysWhyNoFolderWasMade()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString data = dir.path();
    std::unique_ptr<Mount> mount;
    std::unique_ptr<Unprivileged> user;
    if (fault == QLatin1String("missing")) {
        data += u"/gone"_s;
    } else if (fault == QLatin1String("file")) {
        putFile(dir.filePath(u"Ann"_s), "");
    } else if (fault == QLatin1String("read-only")) {
        user = std::make_unique<Unprivileged>(data);
        if (user->failed())
            QSKIP("Running as root and cannot switch to an ordinary user, so permissions are not enforced");
        QVERIFY(QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner));
    } else {
        if (geteuid() != 0)
            QSKIP("Not root: cannot mount a small tmpfs");
        // Room for the name list and nothing more: the new folder finds no free inode.
        mount = std::make_unique<Mount>(data, "size=64k,nr_inodes=2");
        // A mount that fails skips the row instead of failing it.
        if (!mount->mounted())
            QSKIP("Could not mount a tmpfs");
        // The name list is written before the new folder is asked for, using up the room the small
        // mount allows.
        putFile(data + u"/userlist.qdx"_s, "Bob\r\n");
    }
    Folders folders(data);
    const Status status = addPerson(folders, PersonDetails{u"Ann"_s});
    QVERIFY(!status.ok());
    const QString folder = QDir::toNativeSeparators(data + u"/Ann"_s);
    const QString expected =
        u"Cannot create the folder %1: "_s.arg(folder) + reason.arg(QDir::toNativeSeparators(data));
    QCOMPARE(status.error, expected);
    // After the failure the working folder must still be the data folder.
    QVERIFY(folders.workingIsDataFolder());
    // The ordinary user exists only in the read-only row, so only that row restores write
    // permission.
    if (user)
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What the program creates is the user's alone, under the usual umask; what exists keeps its mode.
void TestSaveFaults::createdFilesAndFoldersArePrivate()
{
    // umask returns the previous mask, which is restored once the files have been created.
    const mode_t usual = umask(022);
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                  QFile::ExeOther));
    const QString list = dir.filePath(NameListFileName);
    putFile(list, "Bob\r\n");
    // The name list starts at 0644 so the test can check that this mode survives when the list is
    // replaced.
    QVERIFY(QFile::setPermissions(list, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    Folders folders(dir.path());
    QVERIFY(addPerson(folders, PersonDetails{u"Ann"_s}).ok());
    QVERIFY(writeNotepad(folders, u"Ann"_s, u"notes\n"_s).ok());
    umask(usual);

    const auto mode = [](const QString& path) {
        struct stat info
        {
        };
        // Masking with 0777 keeps only the permission bits. A failed stat gives -1, so a missing
        // file fails its comparison.
        return stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    };
    QCOMPARE(mode(dir.path()), 0755);                                         // there before: kept
    QCOMPARE(mode(list), 0644);                                               // replaced: kept
    QCOMPARE(mode(folders.personFolder(u"Ann"_s)), 0700);                     // created
    QCOMPARE(mode(folders.personFolder(u"Ann"_s) + u"settings.qdx"_s), 0600); // created
    QCOMPARE(mode(folders.personFolder(u"Ann"_s) + NotepadFileName), 0600);
}

DOSEWICK_TEST_GUILESS_MAIN(TestSaveFaults)
#include "test_save_faults.moc"
