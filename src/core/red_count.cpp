/*
 * Counts red rows over every person on the name list, caching a file key and a red count per
 * person so that repeated calls reread only changed manifests. count clears the cache when the
 * data folder, day or date pattern changes. It rebuilds the person list only when the name list's
 * key changes, keeping earlier counts for persons still listed. Then, for each person, it either
 * calculates the unsaved manifest passed in or compares the manifest file's key and recalculates
 * when it differs.
 */
#include "core/red_count.h"

#include "core/calculation.h"
#include "core/folders.h"
#include "core/manifest_file.h"
#include "core/name_list.h"

#include <QFile>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#else
#include <QFileInfo>
#endif

namespace dosewick {

RedCounter::FileKey RedCounter::keyOf(const QByteArray& path)
{
#ifdef Q_OS_UNIX
    // A plain stat: three times cheaper than asking through QFileInfo, for thousands of persons.
    struct stat info
    {
    };
    // Any stat failure gives the default key, the same as a missing file.
    if (::stat(path.constData(), &info) != 0)
        return {};
    return {true, static_cast<qint64>(info.st_size),
            static_cast<qint64>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
            static_cast<quint64>(info.st_ino)};
#else
    const QFileInfo info(QFile::decodeName(path));
    if (!info.exists())
        return {};
    // Here the inode is always 0 and the time is milliseconds scaled to nanoseconds.
    return {true, info.size(), info.lastModified().toMSecsSinceEpoch() * 1'000'000, 0};
#endif
}

// The manifest is taken by value because Calculate changes it; the caller's copy is left alone.
int redRows(Manifest manifest, QDate today, DatePattern pattern)
{
    ManifestState state;
    Calculate(manifest, state, today, pattern);
    int red = 0;
    for (int r = 0; r <= MaxRowIndex; ++r)
        if (manifest.rowInUse(r) && manifest.appearance(r).reorderBackground == ReorderBackground::Red)
            ++red;
    return red;
}

int RedCounter::count(const QString& dataFolder, QDate today, DatePattern pattern,
                      const std::optional<ShownManifest>& unsaved)
{
    // Clearing the list key as well forces the name list to be read again below.
    if (dataFolder != m_folder || today != m_today || pattern != m_pattern) {
        m_persons.clear();
        m_listKey = {};
        m_folder = dataFolder;
        m_today = today;
        m_pattern = pattern;
    }
    Folders folders(dataFolder);
    const FileKey listKey = keyOf(QFile::encodeName(folders.dataFile(NameListFileName)));
    if (!(listKey == m_listKey)) {
        // Counts already made for persons still on the list are kept.
        ReadResult<QStringList> names = readNameList(folders);
        // An unreadable list counts as empty, so the total becomes 0.
        if (!names.ok())
            names.value.clear();
        // A name listed twice is counted once.
        names.value.removeDuplicates();
        std::vector<Counted> persons;
        for (const QString& person : names.value) {
            const auto known = std::find_if(m_persons.begin(), m_persons.end(),
                                            [&](const Counted& counted) { return counted.person == person; });
            persons.push_back(
                known != m_persons.end()
                    ? *known
                    : Counted{person, QFile::encodeName(folders.personFolder(person) + ManifestFileName), {}, 0});
        }
        m_persons = std::move(persons);
        m_listKey = listKey;
    }

    int total = 0;
    for (Counted& counted : m_persons) {
        // The unsaved manifest is calculated afresh on every call, and the person's cached key and
        // count are left as they were.
        if (unsaved && unsaved->manifest && unsaved->person == counted.person) {
            total += redRows(*unsaved->manifest, today, pattern);
            continue;
        }
        const FileKey key = keyOf(counted.manifestPath);
        // A new person starts with the default key, so a missing manifest matches it and keeps a
        // count of 0 without any read.
        if (!(key == counted.file)) {
            counted.file = key;
            counted.red = 0;
            if (key.exists) {
                // The folders are moved to this person's folder before readManifestFile is called,
                // entering the data folder first so the person's folder is found from there.
                folders.enterDataFolder();
                folders.enterPersonFolder(counted.person);
                const ReadResult<ManifestFileContent> content = readManifestFile(folders);
                // On a failed read the new key is still stored with a count of 0, so the file is
                // not tried again until it changes.
                if (content.ok()) {
                    Manifest manifest;
                    applyManifestContent(content.value, manifest);
                    counted.red = redRows(std::move(manifest), today, pattern);
                }
            }
        }
        total += counted.red;
    }
    return total;
}

} // namespace dosewick
