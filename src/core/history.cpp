#include "core/history.h"

#include "core/folders.h"
#include "core/history_names.h"
#include "core/history_thinning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace dosewick {

namespace {

constexpr qint64 Day = qint64{24} * 60 * 60;
enum class Linked { Kept, NameTaken, NoFolder, Failed };

// Where a failure happened and why, as a cause the user can mend.
QString placed(const QString& path, const QString& reason)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}

QString notKept(const QString& path, const QString& reason)
{
    return QStringLiteral("The earlier version of %1 could not be kept: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// Empty when the folder of `path` is on the disk, else why not.
QString folderFlushError(const QString& path)
{
#ifdef Q_OS_UNIX
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    const bool flushed = folder >= 0 && ::fsync(folder) == 0;
    QString error = flushed ? QString() : qt_error_string(errno);
    if (folder >= 0)
        ::close(folder);
    return error;
#else
    Q_UNUSED(path);
    return QStringLiteral("no second names here");
#endif
}

// The file being replaced is never written again, since a save puts a new file in its place: a
// second name for it keeps it byte for byte without a copy. Unless the flush is left to the
// caller, the folder is flushed so that the name is on the disk before the save goes on. Failed
// where that cannot be done (another file system).
Linked keptAsSecondName(const QString& path, const QString& target, bool flush)
{
#ifdef Q_OS_UNIX
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0)
        return errno == EEXIST ? Linked::NameTaken : errno == ENOENT ? Linked::NoFolder : Linked::Failed;
    if (flush && !folderFlushError(target).isEmpty()) {
        ::unlink(QFile::encodeName(target).constData());
        return Linked::Failed;
    }
    return Linked::Kept;
#else
    Q_UNUSED(path);
    Q_UNUSED(target);
    Q_UNUSED(flush);
    return Linked::Failed;
#endif
}

} // namespace

History::History(const QString& dataFolder, const QString& folder, Clock clock)
    : m_dataFolder(QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath())), m_folder(QDir::cleanPath(folder)),
      m_clock(std::move(clock))
{
}

QString History::ownerOf(const QString& path) const
{
    const QString relative = QDir(m_dataFolder).relativeFilePath(QFileInfo(path).absoluteFilePath());
    if (relative.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(relative))
        return {};
    const QStringList parts = relative.split(u'/');
    if (parts.size() == 1)
        return ListsOwner;
    return parts.size() == 2 && isUsablePersonName(parts.first()) ? parts.first() : QString();
}

QString History::ownerFolder(const QString& owner) const
{
    // The lists' versions have always been under "_lists", and no person name could start with "_"
    // until names other than letters and blanks were read from the list.
    if (owner == ListsOwner)
        return m_folder + QStringLiteral("/_lists");
    return m_folder + (owner.startsWith(u'_') ? QStringLiteral("/_") : QStringLiteral("/")) + owner;
}

Status History::keep(const QString& path, QString* unflushed)
{
    const QString owner = ownerOf(path);
    QFile current(path);
    if (owner.isEmpty() || !current.exists())
        return {};
    const QDateTime now = m_clock();
    // Remembered, and the save goes on without a version.
    const auto unkept = [&](const QString& cause) {
        notKeptBecause(path, cause);
        return Status{};
    };
    const QString file = QFileInfo(path).fileName();
    const QString base = ownerFolder(owner) + u'/' + file + u'/';
    // The folders are made when the first version needs them; a save asks nothing of the disk
    // beyond the second name and its flush.
    const auto makeFolders = [&]() -> Status {
        // The folders above the history are the system's or the user's; the history itself is private.
        if (!QDir().mkpath(QFileInfo(m_folder).absolutePath()))
            return Status::failure(QStringLiteral("the folder %1 could not be made")
                                       .arg(QDir::toNativeSeparators(QFileInfo(m_folder).absolutePath())));
        for (const QString& folder : {m_folder, ownerFolder(owner), ownerFolder(owner) + u'/' + file})
            if (!QFileInfo(folder).isDir())
                if (Status made = makePrivateFolder(folder); !made.ok())
                    return made;
        return {};
    };
    forgetIfWrittenElsewhere(owner);
    // A version that a killed save left is the file as it is still: it goes, and this save is
    // kept in its place.
    std::deque<KeptVersion>& listedVersions = listed(owner).versions;
    if (const auto last = std::find_if(listedVersions.begin(), listedVersions.end(),
                                       [&](const KeptVersion& v) { return v.file == file; });
        last != listedVersions.end() && stillTheFile(*last))
        takeBack(QString(last->path)); // a copy: the listed one goes
    qint64 number = listed(owner).lastSave + 1;
    const auto nameOf = [&] { return versionnames::versionName(now, number); };
    bool foldersMade = false;
    for (;;) {
        const Linked linked = keptAsSecondName(path, base + nameOf(), unflushed == nullptr);
        if (linked == Linked::Kept) {
            added({owner, file, now, current.size(), base + nameOf(), number});
            if (unflushed)
                *unflushed = base + nameOf();
            else
                thin(owner);
            noteFolders(owner);
            return {};
        }
        if (linked == Linked::NameTaken) { // another copy of the program, saving at the same moment
            ++number;
            continue;
        }
        if (linked == Linked::NoFolder && !foldersMade) {
            // Never made, or deleted since it was listed: the owner is listed again.
            m_listed.erase(owner);
            number = std::max(number, listed(owner).lastSave + 1);
            if (Status made = makeFolders(); !made.ok())
                return unkept(made.error);
            foldersMade = true;
            continue;
        }
        break;
    }
    if (Status made = makeFolders(); !made.ok())
        return unkept(made.error);
    while (QFileInfo::exists(base + nameOf()))
        ++number;
    const QString name = nameOf();
    if (!current.open(QIODevice::ReadOnly))
        return unkept(placed(path, current.errorString()));
    const QByteArray bytes = current.readAll();
    current.close();
    QSaveFile version(base + name);
    version.setDirectWriteFallback(false);
    const bool written = version.open(QIODevice::WriteOnly) && version.setPermissions(PrivateFileMode) &&
                         version.write(bytes) == bytes.size() && version.commit();
    if (!written) {
        const QString reason = version.errorString();
        // A full disk stops the save too: it would fail as well, or leave no earlier version.
        QStorageInfo disk(base);
        disk.refresh();
        if (version.error() == QFileDevice::ResourceError || (disk.isValid() && disk.bytesAvailable() < bytes.size()))
            return Status::failure(notKept(path, reason));
        version.cancelWriting();
        return unkept(placed(QFileInfo(base + name).absolutePath(), reason));
    }
    added({owner, file, now, bytes.size(), base + name, number});
    if (unflushed)
        *unflushed = base + name;
    else
        thin(owner);
    noteFolders(owner);
    return {};
}

void History::flushKept(const QString& version, const QString& path)
{
    const QString error = folderFlushError(version);
    if (error.isEmpty()) {
        thin(ownerOf(path));
        return;
    }
    notKeptBecause(path, placed(QFileInfo(version).absolutePath(), error));
    takeBack(version);
}

// Once a new version is on the disk, the owner's history is thinned out when that can change
// anything: a version has moved to an older class since, or the budget is spent. Not before: a
// version that is then taken back would have pushed out an older one for nothing.
void History::thin(const QString& owner)
{
    Listed& listed = this->listed(owner);
    std::deque<KeptVersion>& versions = listed.versions;
    const QDateTime now = m_clock();
    const std::array<qint64, 3> size = thinning::sizesOf(HistoryShare);
    const auto needsThinning = [&](thinning::Share share) {
        return listed.grown[share] && listed.bytes[share] > size[share];
    };
    if (!needsThinning(thinning::DataFiles) && !needsThinning(thinning::Notes) &&
        !needsThinning(thinning::OtherFiles) && listed.thinningDue.isValid() && now < listed.thinningDue)
        return;
    QSet<QString> dropped;
    for (const KeptVersion* old : thinning::droppedVersions(versions, now, HistoryShare)) {
        QFile::remove(old->path);
        listed.bytes[thinning::shareOf(old->file)] -= old->size;
        dropped.insert(old->path);
    }
    listed.grown = {};
    std::erase_if(versions, [&](const KeptVersion& v) { return dropped.contains(v.path); });
    if (!dropped.isEmpty())
        noteFolders(owner);
    // In milliseconds: this runs over every version on each save that thins.
    constexpr qint64 RecentMs = 14 * Day * 1000;
    const qint64 nowMs = now.toMSecsSinceEpoch();
    std::optional<qint64> dueMs;
    for (const KeptVersion& version : versions) {
        const qint64 timeMs = version.time.toMSecsSinceEpoch();
        const qint64 due = timeMs + (nowMs - timeMs < RecentMs ? RecentMs : 90 * Day * 1000);
        if (due > nowMs && (!dueMs || due < *dueMs))
            dueMs = due;
    }
    listed.thinningDue = dueMs ? QDateTime::fromMSecsSinceEpoch(*dueMs, Qt::UTC) : QDateTime();
}

void History::notKeptBecause(const QString& path, const QString& cause)
{
    m_problem = notKept(path, cause);
    m_problemCause = cause;
}

QString History::causeToTell()
{
    if (m_problemCause.isEmpty() || !m_toldCauses.insert(m_problemCause).second)
        return {};
    return m_problemCause;
}

Status History::forget(const QString& owner)
{
    m_listed.erase(owner);
    QDir folder(ownerFolder(owner));
    if (owner.isEmpty() || !folder.exists() || folder.removeRecursively())
        return {};
    return Status::failure(QStringLiteral("The history of %1 could not be deleted: %2")
                               .arg(owner, QDir::toNativeSeparators(folder.path())));
}

Status History::renameOwner(const QString& from, const QString& to)
{
    const QString source = ownerFolder(from);
    const QString target = ownerFolder(to);
    if (!QFileInfo::exists(source))
        return {};
    if (QFileInfo::exists(target))
        return Status::failure(
            QStringLiteral("the history holds versions of %1 already: %2").arg(to, QDir::toNativeSeparators(target)));
    if (!QDir().rename(source, target))
        return Status::failure(
            QStringLiteral("the history folder %1 could not be renamed").arg(QDir::toNativeSeparators(source)));
    m_listed.erase(from);
    m_listed.erase(to);
    return {};
}

ReadResult<QString> History::setAside(const QString& owner)
{
    if (owner.isEmpty() || versions(owner).empty())
        return {};
    const QString from = ownerFolder(owner);
    const QString stamp = QStringLiteral("/.removed-%1-%2").arg(owner, m_clock().toUTC().date().toString(Qt::ISODate));
    QString to = m_folder + stamp;
    for (int n = 2; QFileInfo::exists(to) || QFileInfo(to).isSymLink(); ++n)
        to = m_folder + stamp + u'-' + QString::number(n);
#ifdef Q_OS_UNIX
    const bool moved = ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    const QString reason = moved ? QString() : qt_error_string(errno);
#else
    const bool moved = QDir().rename(from, to);
    const QString reason = QStringLiteral("the system refused it");
#endif
    if (!moved)
        return ReadResult<QString>::failure(
            QStringLiteral("The earlier versions of a person named %1 in %2 could not be moved aside: %3")
                .arg(owner, QDir::toNativeSeparators(from), reason));
    m_listed.erase(owner);
    return {to, {}};
}

} // namespace dosewick
