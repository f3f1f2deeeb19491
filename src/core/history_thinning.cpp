#include "core/history_thinning.h"

#include "core/manifest_file.h"
#include "core/name_list.h"
#include "core/notepad_file.h"
#include "core/person_details.h"

#include <algorithm>
#include <set>

namespace dosewick::thinning {

namespace {

constexpr qint64 Day = qint64{24} * 60 * 60;

// How long a version is kept: the older the class, the sooner it goes when the budget is short.
enum class Age { Recent, Daily, Monthly };

Age ageOf(const QDateTime& time, const QDateTime& now)
{
    const qint64 seconds = time.secsTo(now);
    if (seconds < 14 * Day)
        return Age::Recent;
    return seconds < 90 * Day ? Age::Daily : Age::Monthly;
}

} // namespace

Share shareOf(const QString& file)
{
    if (file == ManifestFileName || file == DetailsFileName || file == NameListFileName)
        return DataFiles;
    return file == NotepadFileName ? Notes : OtherFiles;
}

std::array<qint64, 3> sizesOf(const HistoryShares& shares)
{
    return {shares.dataFiles, shares.notes, shares.otherFiles};
}

bool newerFirst(const KeptVersion& a, const KeptVersion& b)
{
    return a.time > b.time;
}

namespace {

// `versions` in the order of the saves, the last first; the periods are told by time.
template <typename Versions>
std::vector<const KeptVersion*> droppedFrom(const Versions& versions, const QDateTime& now, const HistoryShares& shares)
{
    struct Kept
    {
        const KeptVersion* version;
        Age age;
        Share share;
        bool newest; // of its file
    };
    // A file's last save is what a restore of that save needs, whatever the clock said then.
    std::set<const KeptVersion*> lastOfFile;
    std::set<QString> filesSeen;
    std::vector<const KeptVersion*> byTime;
    byTime.reserve(versions.size());
    for (const KeptVersion& v : versions) {
        if (filesSeen.insert(v.file).second)
            lastOfFile.insert(&v);
        byTime.push_back(&v);
    }
    std::stable_sort(byTime.begin(), byTime.end(),
                     [](const KeptVersion* a, const KeptVersion* b) { return newerFirst(*a, *b); });
    std::vector<Kept> kept; // newest first
    std::vector<const KeptVersion*> dropped;
    std::set<std::pair<QString, qint64>> periodsSeen; // file and day or month
    for (const KeptVersion* version : byTime) {
        const KeptVersion& v = *version;
        const Age age = ageOf(v.time, now);
        const bool newest = lastOfFile.contains(version);
        bool keep = newest;
        const QDate date = v.time.date();
        const qint64 period = age == Age::Daily     ? date.toJulianDay()
                              : age == Age::Monthly ? -(date.year() * 12 + date.month())
                                                    : 0;
        if (age == Age::Recent)
            keep = true;
        else
            keep = periodsSeen.insert({v.file, period}).second || keep;
        if (keep)
            kept.push_back({&v, age, shareOf(v.file), newest});
        else
            dropped.push_back(&v);
    }

    std::array<qint64, 3> total{};
    for (const Kept& k : kept)
        total[k.share] += k.version->size;
    const std::array<qint64, 3> size = sizesOf(shares);
    const auto over = [&](Share share) { return total[share] > size[share]; };
    if (!over(DataFiles) && !over(Notes) && !over(OtherFiles))
        return dropped;
    // A share over its size gives up the oldest of its oldest class first, never a file's newest
    // version; the other shares stay as they are.
    std::vector<Kept> candidates;
    for (const Kept& k : kept)
        if (!k.newest && over(k.share))
            candidates.push_back(k);
    std::stable_sort(candidates.begin(), candidates.end(), [](const Kept& a, const Kept& b) {
        return a.age != b.age ? a.age > b.age : a.version->time < b.version->time;
    });
    for (const Kept& k : candidates) {
        if (!over(k.share))
            continue;
        total[k.share] -= k.version->size;
        dropped.push_back(k.version);
    }
    return dropped;
}

} // namespace

std::vector<const KeptVersion*> droppedVersions(const std::deque<KeptVersion>& versions, const QDateTime& now,
                                                const HistoryShares& shares)
{
    return droppedFrom(versions, now, shares);
}

} // namespace dosewick::thinning

namespace dosewick {

std::vector<KeptVersion> versionsToDrop(std::vector<KeptVersion> versions, const QDateTime& now,
                                        const HistoryShares& shares)
{
    std::sort(versions.begin(), versions.end(), savedLater);
    std::vector<KeptVersion> dropped;
    for (const KeptVersion* version : thinning::droppedFrom(versions, now, shares))
        dropped.push_back(*version);
    return dropped;
}

} // namespace dosewick
