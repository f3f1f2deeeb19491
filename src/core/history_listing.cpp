// The history's listing: the versions on the disk, in the order of the saves, and what of it a
// save changes.
#include "core/folders.h"
#include "core/history.h"
#include "core/history_names.h"
#include "core/history_thinning.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <set>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace dosewick {

namespace versionnames {

namespace {

const QString TimeFormat = QStringLiteral("yyyyMMdd'T'HHmmsszzz");

const QString SaveMark = QStringLiteral("-s");

} // namespace

// Read as UTC throughout, since a local time looks up the time zone on every call; digit by
// digit, since a format string is read anew for every one of a long history's names.
QDateTime versionTime(const QString& name)
{
    if (name.size() < 18 || name.at(8) != u'T')
        return {};
    const auto number = [&](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const char16_t c = name.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const int year = number(0, 4), month = number(4, 2), day = number(6, 2);
    const int hour = number(9, 2), minute = number(11, 2), second = number(13, 2), ms = number(15, 3);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || ms < 0 ||
        !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second, ms))
        return {};
    return {QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC};
}

qint64 saveNumber(const QString& name)
{
    if (name.size() <= 18 + SaveMark.size() || QStringView(name).mid(18, SaveMark.size()) != SaveMark)
        return 0;
    bool ok = false;
    const qint64 number = QStringView(name).mid(18 + SaveMark.size()).toLongLong(&ok);
    return ok && number > 0 ? number : 0;
}

QString versionName(const QDateTime& time, qint64 save)
{
    return time.toUTC().toString(TimeFormat) + SaveMark + QString::number(save);
}

} // namespace versionnames

using namespace versionnames;

bool savedLater(const KeptVersion& a, const KeptVersion& b)
{
    if (a.save != b.save)
        return a.save > b.save;
    return a.time != b.time ? a.time > b.time : a.path > b.path;
}

void History::takeBack(const QString& version)
{
    QFile::remove(version);
    for (auto& [owner, listed] : m_listed) {
        const auto found = std::find_if(listed.versions.begin(), listed.versions.end(),
                                        [&](const KeptVersion& v) { return v.path == version; });
        if (found == listed.versions.end())
            continue;
        listed.bytes[thinning::shareOf(found->file)] -= found->size;
        listed.versions.erase(found);
        noteFolders(owner);
        return;
    }
}

QString History::currentFile(const QString& owner, const QString& file) const
{
    return owner == ListsOwner ? m_dataFolder + u'/' + file : m_dataFolder + u'/' + owner + u'/' + file;
}

// Whether a save that kept `version` never replaced the file: the file is the version itself (a
// second name of it), or a copy of it that has not been written since the copy was made.
bool History::stillTheFile(const KeptVersion& version) const
{
    const QString path = currentFile(version.owner, version.file);
#ifdef Q_OS_UNIX
    struct stat kept = {};
    struct stat now = {};
    if (::stat(QFile::encodeName(version.path).constData(), &kept) != 0 ||
        ::stat(QFile::encodeName(path).constData(), &now) != 0)
        return false;
    if (kept.st_dev == now.st_dev && kept.st_ino == now.st_ino)
        return true;
    // The clock of file times may not tell two writes a moment apart: the same time is no write since.
    const auto writtenSince = [&] {
        return now.st_mtim.tv_sec != kept.st_mtim.tv_sec ? now.st_mtim.tv_sec > kept.st_mtim.tv_sec
                                                         : now.st_mtim.tv_nsec > kept.st_mtim.tv_nsec;
    };
    if (now.st_size != kept.st_size || writtenSince())
        return false;
#else
    const QFileInfo copy(version.path);
    const QFileInfo file(path);
    if (!file.exists() || file.size() != copy.size() || file.lastModified() > copy.lastModified())
        return false;
#endif
    const ReadResult<QByteArray> copied = readFileBytes(version.path);
    const ReadResult<QByteArray> bytes = readFileBytes(path);
    return copied.ok() && bytes.ok() && copied.value == bytes.value;
}

std::vector<KeptVersion> History::versions(const QString& owner) const
{
    forgetIfWrittenElsewhere(owner);
    const std::deque<KeptVersion>& versions = listed(owner).versions;
    std::vector<KeptVersion> result;
    result.reserve(versions.size());
    std::set<QString> filesSeen; // the first seen of each file is its last version
    for (const KeptVersion& version : versions)
        if (!filesSeen.insert(version.file).second || !stillTheFile(version))
            result.push_back(version);
    return result;
}

bool History::canList(const QString& owner, const QString& file) const
{
    const QString owners = ownerFolder(owner);
    for (const QString& path : {m_folder, owners, owners + u'/' + file}) {
        const QFileInfo folder(path);
        if (folder.exists() && !(folder.isDir() && folder.isReadable() && folder.isExecutable()))
            return false;
    }
    return true;
}

namespace {

// When the folder was last written, in nanoseconds; -1 where it cannot be told.
qint64 writtenAt(const QString& folder)
{
#ifdef Q_OS_UNIX
    struct stat info = {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return -1;
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
#else
    const QDateTime time = QFileInfo(folder).lastModified();
    return time.isValid() ? time.toMSecsSinceEpoch() * 1000000 : -1;
#endif
}

} // namespace

std::vector<std::pair<QString, qint64>> History::folderTimes(const QString& owner) const
{
    const QString folder = ownerFolder(owner);
    std::vector<std::pair<QString, qint64>> times{{QString(), writtenAt(folder)}};
    QDirIterator folders(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (folders.hasNext()) {
        const QString path = folders.next();
        times.emplace_back(folders.fileName(), writtenAt(path));
    }
    std::sort(times.begin(), times.end());
    return times;
}

// Another copy of the program on the same data folder may have kept or thinned out versions since
// they were listed: a few folder times tell, where listing them again would cost more than a save.
void History::forgetIfWrittenElsewhere(const QString& owner) const
{
    if (const auto found = m_listed.find(owner);
        found != m_listed.end() && found->second.folderTimes != folderTimes(owner))
        m_listed.erase(found);
}

void History::noteFolders(const QString& owner) const
{
    if (const auto found = m_listed.find(owner); found != m_listed.end())
        found->second.folderTimes = folderTimes(owner);
}

History::Listed& History::listed(const QString& owner) const
{
    if (const auto found = m_listed.find(owner); found != m_listed.end())
        return found->second;
    // Before the listing: a version kept meanwhile is listed the next time.
    std::vector<std::pair<QString, qint64>> times = folderTimes(owner);
    std::vector<KeptVersion> result;
    // A folder per data file, in it the versions; iterated rather than listed in order, since a
    // sorted listing looks at every file many times.
    QDirIterator folders(ownerFolder(owner), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (folders.hasNext()) {
        const QString folder = folders.next();
        const QString file = folders.fileName();
        QDirIterator files(folder, QDir::Files | QDir::Hidden);
        while (files.hasNext()) {
            files.next();
            const QString name = files.fileName();
            const QDateTime time = versionTime(name);
            if (!time.isValid())
                continue; // not a version: left alone
            result.push_back({owner, file, time, files.fileInfo().size(), files.filePath(), saveNumber(name)});
        }
    }
    std::sort(result.begin(), result.end(), savedLater);
    Listed& listed = m_listed[owner];
    listed.folderTimes = std::move(times);
    for (const KeptVersion& version : result) {
        listed.bytes[thinning::shareOf(version.file)] += version.size;
        listed.lastSave = std::max(listed.lastSave, version.save);
    }
    listed.versions.assign(std::make_move_iterator(result.begin()), std::make_move_iterator(result.end()));
    return listed;
}

// A version just kept: listed first, since the owner was listed before it was kept.
void History::added(const KeptVersion& version)
{
    m_problem.clear();
    m_problemCause.clear();
    Listed& listed = this->listed(version.owner);
    listed.versions.push_front(version);
    listed.lastSave = std::max(listed.lastSave, version.save);
    listed.bytes[thinning::shareOf(version.file)] += version.size;
    listed.grown[thinning::shareOf(version.file)] = true;
}

} // namespace dosewick
