/*
 * Checks that writeFileWhole either replaces a file whole or leaves what was there. The target can
 * be absent, an ordinary file, a folder, a pipe or a device, and the disk can have room or fill
 * up. Each row sets up the target in a fresh folder. The full-disk rows mount a 64k tmpfs on that
 * folder and fill it, which needs root. The read-only row drops to an ordinary user. After the
 * write, the test compares the folder listing, the bytes and the permission bits. On success the
 * listing gains only the new name; on failure the listing, file type, bytes and mode are all
 * unchanged, and the error names the path.
 */
#include "core/whole_file.h"
#include "fault_tools.h"
#include "fixture_support.h"
#include "test_main.h"

#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace dosewick;
using namespace dosewick::testing;
using namespace Qt::StringLiterals;

namespace {

enum class Target { None, Regular, Folder, Fifo, Device };
// FullAtFlush leaves the small mount full before the write. FullAtWrite frees it again, so the
// 200000-byte write runs out partway.
enum class Disk { Roomy, FullAtFlush, FullAtWrite };

// Every name, hidden and system ones too, sorted, so a temporary file left under any name shows
// up.
QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Returns 0 when lstat fails, so "no file" compares as type 0 in the failure checks.
mode_t modeOf(const QString& path)
{
    struct stat info
    {
    };
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// Takes every byte the file system has left.
bool fill(const QString& dir)
{
    // Unbuffered so each 512-byte write reaches the file system and the loop stops at the first
    // short or failed write. Returns false only when the filler cannot be opened.
    QFile filler(dir + u"/filler"_s);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(512, 'f');
    while (filler.write(block) == block.size()) {
    }
    return true;
}

} // namespace

class TestWholeFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeOrNothing_data();
    void wholeOrNothing();
};

void TestWholeFile::wholeOrNothing_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<int>("oldMode");
    QTest::addColumn<Disk>("disk");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("error"); // empty: written
    // The expected permission bits afterwards, or 0 where no ordinary file is checked.
    QTest::addColumn<int>("newMode");

    // A newly made file gets owner read and write only.
    QTest::addRow("new file is private") << Target::None << 0 << Disk::Roomy << 5000 << QString() << 0600;
    QTest::addRow("replaced file keeps its mode")
        << Target::Regular << 0644 << Disk::Roomy << 5000 << QString() << 0644;
    QTest::addRow("replaced private file stays private")
        << Target::Regular << 0600 << Disk::Roomy << 100 << QString() << 0600;
    // The 6000 new bytes replace a 3000-byte file on a disk with no room left.
    QTest::addRow("full disk at flush") << Target::Regular << 0644 << Disk::FullAtFlush << 6000
                                        << u"No space left on device"_s << 0644;
    // The 200000 bytes exceed the whole 64k mount.
    QTest::addRow("full disk while writing")
        << Target::Regular << 0644 << Disk::FullAtWrite << 200000 << u"No space left on device"_s << 0644;
    QTest::addRow("full disk, no old file")
        << Target::None << 0 << Disk::FullAtFlush << 6000 << u"No space left on device"_s << 0;
    QTest::addRow("folder") << Target::Folder << 0 << Disk::Roomy << 100 << u"it is a folder"_s << 0;
    QTest::addRow("pipe") << Target::Fifo << 0 << Disk::Roomy << 100 << u"not an ordinary file"_s << 0;
    // Read-only only holds for an ordinary user; see the switch below.
    QTest::addRow("read-only file") << Target::Regular << 0444 << Disk::Roomy << 100 << u"it is read-only"_s << 0444;
    QTest::addRow("device") << Target::Device << 0 << Disk::Roomy << 100 << u"not an ordinary file"_s << 0;
}

void TestWholeFile::wholeOrNothing()
{
    QFETCH(Target, target);
    QFETCH(int, oldMode);
    QFETCH(Disk, disk);
    QFETCH(int, size);
    QFETCH(QString, error);
    QFETCH(int, newMode);

    QTemporaryDir temporary;
    const QString dir = temporary.filePath(u"out"_s);
    QVERIFY(QDir().mkdir(dir));
    std::optional<Mount> small;
    if (disk != Disk::Roomy) {
        if (geteuid() != 0)
            QSKIP("Not root: cannot mount the small tmpfs for the full file system test");
        small.emplace(dir, "size=64k");
        if (!small->mounted())
            QSKIP("Could not mount a tmpfs (no permission in this container)");
    }
    const QString path = dir + u"/list.pdf"_s;
    // The old bytes are 'o' and the new ones 'n', so fileBytes shows which content survived.
    const QByteArray oldBytes(3000, 'o');
    const QByteArray path8 = QFile::encodeName(path);
    switch (target) {
    case Target::None:
        break;
    case Target::Regular:
        QVERIFY(putFile(path, oldBytes));
        // chmod after the write sets exactly oldMode, whatever the umask made.
        QVERIFY(chmod(path8.constData(), mode_t(oldMode)) == 0);
        break;
    case Target::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    case Target::Fifo:
        QVERIFY(mkfifo(path8.constData(), 0644) == 0);
        break;
    case Target::Device:
        if (mknod(path8.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) // what /dev/full is
            QSKIP("Cannot make a device node here (not root)");
        break;
    }
    // Recorded before the write so a failure can be checked against it.
    const mode_t typeBefore = modeOf(path) & S_IFMT;
    // Filled after the target exists, so the old file already sits on the disk.
    if (disk != Disk::Roomy)
        QVERIFY(fill(dir));
    if (disk == Disk::FullAtWrite)
        QFile::remove(dir + u"/filler"_s); // room for a part of the file, not for all of it
    // Taken after filling, so the filler file is part of the expected listing.
    const QStringList before = entries(dir);
    // Root may write anything; a read-only file is only read-only to its user.
    std::optional<Unprivileged> user;
    // Owner write bit clear: a read-only file.
    if (target == Target::Regular && !(oldMode & 0200)) {
        // Opens the test's own folder so the ordinary user can pass through it.
        QVERIFY(chmod(QFile::encodeName(temporary.path()).constData(), 0755) == 0); // to reach `dir`
        user.emplace(dir);
        if (user->failed())
            QSKIP("Running as root and cannot switch to an ordinary user, so permissions are not enforced");
    }

    const QByteArray bytes(size, 'n');
    const Status status = writeFileWhole(path, bytes);

    if (error.isEmpty()) {
        QStringList after = before;
        // A new file adds just its own name.
        if (target == Target::None)
            after << path.section(u'/', -1);
        QCOMPARE(entries(dir), after); // no temporary file left beside the target
        QVERIFY2(status.ok(), qPrintable(status.error));
        QCOMPARE(fileBytes(path), bytes);
        // Permission bits only, without the type.
        QCOMPARE(int(modeOf(path) & 07777), newMode);
        return;
    }
    QVERIFY(!status.ok());
    // Nothing added or removed beside the target, and no new file.
    QCOMPARE(entries(dir), before);
    QVERIFY2(status.error.contains(error), qPrintable(status.error));
    QVERIFY2(status.error.contains(QDir::toNativeSeparators(path)), qPrintable(status.error));
    QCOMPARE(modeOf(path) & S_IFMT, typeBefore);
    // Only an ordinary file has bytes and a mode to compare; the old ones must still be there.
    if (target == Target::Regular) {
        QCOMPARE(fileBytes(path), oldBytes);
        QCOMPARE(int(modeOf(path) & 07777), newMode);
    }
}

DOSEWICK_TEST_GUILESS_MAIN(TestWholeFile)
#include "test_whole_file.moc"
