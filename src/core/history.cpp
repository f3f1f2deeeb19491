#include "core/history.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <algorithm>
#include <map>
#include <set>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace dosewick {

namespace {

constexpr qint64 Day = 24 * 60 * 60;
const QString TimeFormat = QStringLiteral("yyyyMMdd'T'HHmmsszzz");

// How long a version is kept: the older the class, the sooner it goes when the budget is short.
enum class Age { Recent, Daily, Monthly };

Age ageOf(const QDateTime& time, const QDateTime& now)
{
    const qint64 seconds = time.secsTo(now);
    if (seconds < 14 * Day)
        return Age::Recent;
    return seconds < 90 * Day ? Age::Daily : Age::Monthly;
}

// The time a version's file name stands for; read as UTC throughout, since a local time looks up
// the time zone on every call.
QDateTime versionTime(const QString& name)
{
    const QDate date = QDate::fromString(name.left(8), QStringLiteral("yyyyMMdd"));
    const QTime time = QTime::fromString(name.mid(9, 9), QStringLiteral("HHmmsszzz"));
    return name.size() >= 18 && name.at(8) == u'T' && date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC)
                                                                                       : QDateTime();
}

// The file being replaced is never written again, since a save puts a new file in its place: a
// second name for it keeps it byte for byte without a copy. The folder is flushed so that the name
// is on the disk before the save goes on. False where that cannot be done (another file system).
bool keptAsSecondName(const QString& path, const QString& target)
{
#ifdef Q_OS_UNIX
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    const int folder = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    const bool flushed = folder >= 0 && ::fsync(folder) == 0;
    if (folder >= 0)
        ::close(folder);
    if (!flushed)
        ::unlink(QFile::encodeName(target).constData());
    return flushed;
#else
    Q_UNUSED(path);
    Q_UNUSED(target);
    return false;
#endif
}

History* installed = nullptr;

} // namespace

std::vector<KeptVersion> versionsToDrop(std::vector<KeptVersion> versions, const QDateTime& now, qint64 budget)
{
    std::sort(versions.begin(), versions.end(),
              [](const KeptVersion& a, const KeptVersion& b) { return a.time > b.time; });
    struct Kept
    {
        const KeptVersion* version;
        Age age;
    };
    std::vector<Kept> kept; // newest first
    std::vector<KeptVersion> dropped;
    std::set<QString> newestSeen;
    std::set<std::pair<QString, qint64>> periodsSeen; // file and day or month
    for (const KeptVersion& v : versions) {
        const Age age = ageOf(v.time, now);
        bool keep = newestSeen.insert(v.file).second;
        const QDate date = v.time.date();
        const qint64 period = age == Age::Daily     ? date.toJulianDay()
                              : age == Age::Monthly ? -(date.year() * 12 + date.month())
                                                    : 0;
        if (age == Age::Recent)
            keep = true;
        else
            keep = periodsSeen.insert({v.file, period}).second || keep;
        if (keep)
            kept.push_back({&v, age});
        else
            dropped.push_back(v);
    }

    qint64 total = 0;
    for (const Kept& k : kept)
        total += k.version->size;
    if (total <= budget)
        return dropped;
    // Over the budget: the oldest of the oldest class first, never a file's newest version.
    std::vector<Kept> candidates;
    std::set<QString> newest;
    for (const Kept& k : kept)
        if (!newest.insert(k.version->file).second)
            candidates.push_back(k);
    std::stable_sort(candidates.begin(), candidates.end(), [](const Kept& a, const Kept& b) {
        return a.age != b.age ? a.age > b.age : a.version->time < b.version->time;
    });
    for (const Kept& k : candidates) {
        if (total <= budget)
            break;
        total -= k.version->size;
        dropped.push_back(*k.version);
    }
    return dropped;
}

History::History(QString dataFolder, QString folder, Clock clock)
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
    return parts.size() == 2 ? parts.first() : QString();
}

Status History::keep(const QString& path)
{
    const QString owner = ownerOf(path);
    QFile current(path);
    if (owner.isEmpty() || !current.exists())
        return {};
    const QDateTime now = m_clock();
    const auto notKept = [&](const QString& reason) {
        return QStringLiteral("The earlier version of %1 could not be kept: %2")
            .arg(QDir::toNativeSeparators(path), reason);
    };
    // Remembered, and the save goes on without a version.
    const auto unkept = [&](const QString& reason) {
        m_problem = notKept(reason);
        return Status{};
    };
    const QString file = QFileInfo(path).fileName();
    // The folders above the history are the system's or the user's; the history itself is private.
    if (!QDir().mkpath(QFileInfo(m_folder).absolutePath()))
        return unkept(QStringLiteral("the folder %1 could not be made")
                          .arg(QDir::toNativeSeparators(QFileInfo(m_folder).absolutePath())));
    for (const QString& folder : {m_folder, m_folder + u'/' + owner, m_folder + u'/' + owner + u'/' + file})
        if (!QFileInfo(folder).isDir())
            if (const Status made = makePrivateFolder(folder); !made.ok())
                return unkept(made.error);
    QString name = now.toUTC().toString(TimeFormat);
    const QString base = m_folder + u'/' + owner + u'/' + file + u'/';
    for (int n = 1; QFileInfo::exists(base + name); ++n)
        name = now.toUTC().toString(TimeFormat) + u'-' + QString::number(n);

    if (keptAsSecondName(path, base + name)) {
        added(owner, file, now, base + name);
        return {};
    }
    if (!current.open(QIODevice::ReadOnly))
        return unkept(current.errorString());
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
            return Status::failure(notKept(reason));
        version.cancelWriting();
        return unkept(reason);
    }
    added(owner, file, now, base + name);
    return {};
}

std::vector<KeptVersion> History::versions(const QString& owner) const
{
    return listed(owner);
}

std::vector<KeptVersion>& History::listed(const QString& owner) const
{
    if (const auto found = m_listed.find(owner); found != m_listed.end())
        return found->second;
    std::vector<KeptVersion> result;
    // Iterated rather than listed in order: a sorted listing looks at every file many times.
    QDirIterator files(m_folder + u'/' + owner, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        const QFileInfo entry = files.fileInfo();
        const QDateTime time = versionTime(entry.fileName());
        if (!time.isValid())
            continue; // not a version: left alone
        result.push_back({owner, entry.dir().dirName(), time, entry.size(), entry.filePath()});
    }
    std::sort(result.begin(), result.end(), [](const KeptVersion& a, const KeptVersion& b) {
        return a.time != b.time ? a.time > b.time : a.path > b.path;
    });
    return m_listed[owner] = std::move(result);
}

// A version just kept: listed first, and the owner's history thinned out.
void History::added(const QString& owner, const QString& file, const QDateTime& time, const QString& path)
{
    m_problem.clear();
    std::vector<KeptVersion>& versions = listed(owner); // listed now for the first time, it holds it already
    if (std::none_of(versions.begin(), versions.end(), [&](const KeptVersion& v) { return v.path == path; }))
        versions.insert(versions.begin(), {owner, file, time, QFileInfo(path).size(), path});
    for (const KeptVersion& old : versionsToDrop(versions, m_clock(), HistoryBudget)) {
        QFile::remove(old.path);
        std::erase_if(versions, [&](const KeptVersion& v) { return v.path == old.path; });
    }
}

Status History::forget(const QString& owner)
{
    m_listed.erase(owner);
    QDir folder(m_folder + u'/' + owner);
    if (owner.isEmpty() || !folder.exists() || folder.removeRecursively())
        return {};
    return Status::failure(QStringLiteral("The history of %1 could not be deleted: %2")
                               .arg(owner, QDir::toNativeSeparators(folder.path())));
}

void installHistory(History* history)
{
    installed = history;
}

History* installedHistory()
{
    return installed;
}

} // namespace dosewick
