/*
 * Turns the bytes of kept file versions into lines of words for the history. keyedChanges() picks
 * a comparison by file name: the manifest by its rows, the details field by field, and the name
 * list and other text files as multisets of lines. When the bytes differ but nothing as read does,
 * it falls back to one "only the way the file is written" line. describeVersions() walks the
 * versions newest first, comparing each with the bytes that replaced it. It then replays the
 * manifest states oldest first through checkCounts() and adds each differing recount to the entry
 * of the save that made it.
 */
#include "core/version_changes.h"

#include "core/count_check.h"
#include "core/count_history.h"
#include "core/listed_names.h"
#include "core/manifest_changes.h"
#include "core/manifest_file.h"
#include "core/name_list.h"
#include "core/notepad_file.h"
#include "core/person_details.h"
#include "core/text_file.h"
#include "core/web_sites.h"

#include <QHash>
#include <array>
#include <iterator>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace dosewick {

using namespace manifestchanges;

namespace {

QStringList texts(const std::vector<RowChange>& changes)
{
    QStringList list;
    for (const RowChange& change : changes)
        list << change.text;
    return list;
}

using DetailsField = std::pair<const char*, QString PersonDetails::*>;
// Caption and member of each details field, in the order that both detailsChanges() and
// fileAsItReads() list them; a member of PersonDetails left out here shows in neither.
constexpr auto DetailsFields = std::to_array<DetailsField>({
    {"Full Name", &PersonDetails::fullName},
    {"Date of Birth", &PersonDetails::dateOfBirth},
    {"Reference", &PersonDetails::reference},
    {"Post Code", &PersonDetails::postCode},
    {"Doctor", &PersonDetails::doctorName},
    {"Surgery", &PersonDetails::surgeryName},
    {"Surgery Post Code", &PersonDetails::surgeryPostCode},
    {"Surgery Telephone", &PersonDetails::surgeryTelephone},
    {"Surgery Email", &PersonDetails::surgeryEmail},
    {"Surgery Web Site", &PersonDetails::surgeryWebSite},
    {"Pharmacy", &PersonDetails::pharmacyName},
    {"Pharmacy Post Code", &PersonDetails::pharmacyPostCode},
    {"Pharmacy Telephone", &PersonDetails::pharmacyTelephone},
    {"Pharmacy Email", &PersonDetails::pharmacyEmail},
    {"Pharmacy Web Site", &PersonDetails::pharmacyWebSite},
});

// One line per differing field, in table order; identical details give an empty list, which
// keyedChanges() turns into its fallback line.
QStringList detailsChanges(const PersonDetails& before, const PersonDetails& after)
{
    QStringList changes;
    for (const auto& [caption, member] : DetailsFields) {
        if (before.*member != after.*member)
            changes << QStringLiteral("details: ") +
                           fieldChange(QString::fromLatin1(caption), before.*member, after.*member);
    }
    return changes;
}

// Lines matched as a multiset: what a reader of a short list or note counts as added or removed.
QStringList lineChanges(const QString& what, const QStringList& before, const QStringList& after, bool nameLines)
{
    // Each after line uses up one count of the same before line, or else it is added; before lines
    // whose counts remain are removed. With before {a, a, b} and after {a, c}, one a is matched
    // and c is added, and the second pass removes one a and then b.
    QHash<QString, int> count;
    for (const QString& line : before)
        ++count[line];
    QStringList added;
    for (const QString& line : after) {
        auto it = count.find(line);
        if (it != count.end() && *it > 0)
            --*it;
        else
            added << line;
    }
    QStringList removed;
    for (const QString& line : before) {
        auto it = count.find(line);
        if (it != count.end() && *it > 0) {
            --*it;
            removed << line;
        }
    }
    const auto lines = [](qsizetype n) {
        return n == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(n);
    };
    QStringList changes;
    // Name lines are listed one by one, other files only by how many lines. Other files with
    // nothing added or removed get "lines moved"; name lines with nothing added or removed give no
    // line, so the caller's fallback shows.
    if (nameLines) {
        for (const QString& name : added)
            changes << what + QStringLiteral(": ") + name + QStringLiteral(" added");
        for (const QString& name : removed)
            changes << what + QStringLiteral(": ") + name + QStringLiteral(" removed");
    } else {
        if (!added.isEmpty())
            changes << what + QStringLiteral(": ") + lines(added.size()) + QStringLiteral(" added");
        if (!removed.isEmpty())
            changes << what + QStringLiteral(": ") + lines(removed.size()) + QStringLiteral(" removed");
        if (added.isEmpty() && removed.isEmpty())
            changes << what + QStringLiteral(": lines moved");
    }
    return changes;
}

} // namespace

QString columnCaption(Column column)
{
    return columnFact(column).caption.toString();
}

QString versionTimeText(const QDateTime& time, DatePattern pattern)
{
    // Converted once, so the date and the time come from the same local moment; the time is
    // 24-hour with seconds.
    const QDateTime local = time.toLocalTime();
    return dateText(local.date(), pattern) + u' ' + local.time().toString(QStringLiteral("HH:mm:ss"));
}

QString fileInWords(const QString& fileName)
{
    if (fileName == ManifestFileName)
        return QStringLiteral("medication");
    if (fileName == DetailsFileName)
        return QStringLiteral("details");
    if (fileName == NotepadFileName)
        return QStringLiteral("notes");
    if (fileName == WebSiteListFileName)
        return QStringLiteral("web sites");
    if (fileName == NameListFileName)
        return QStringLiteral("names");
    return fileName;
}

QString fileAsItReads(const QString& fileName, const QByteArray& bytes)
{
    // Details are parsed so that every field shows with its caption, and shown() puts the blank
    // ones in words; any other file is its decoded lines joined by newlines.
    if (fileName != DetailsFileName)
        return decodeLines(bytes).join(u'\n');
    const PersonDetails details = parseDetails(bytes);
    QStringList lines;
    for (const auto& [caption, member] : DetailsFields)
        lines << QString::fromLatin1(caption) + QStringLiteral(": ") + shown(details.*member);
    return lines.join(u'\n');
}

namespace {

const QString NoChange = QStringLiteral("no change");

// Bytes that differ where the reader sees the same: line ends, blanks, a 21st row.
RowChange onlyTheWayItIsWritten(const QString& fileName)
{
    // Used when the bytes differ but the comparison found nothing; its key is empty, as it is
    // about no medication.
    return {fileInWords(fileName) + QStringLiteral(": only the way the file is written"), {}};
}

// Two states of a manifest of different bytes, each read once however many saves it takes part in.
std::vector<RowChange> manifestLines(const ReadResult<ManifestFileContent>& old,
                                     const ReadResult<ManifestFileContent>& now)
{
    if (!old.ok() || !now.ok())
        return {{QStringLiteral("medication: a file that could not be read, replaced whole"), {}}};
    std::vector<RowChange> changes = manifestChanges(old.value, now.value);
    if (changes.empty())
        changes.push_back(onlyTheWayItIsWritten(ManifestFileName));
    return changes;
}

// describeChanges() with the medication each manifest line is about.
std::vector<RowChange> keyedChanges(const QString& fileName, const QByteArray& before, const QByteArray& after)
{
    if (before == after)
        return {{NoChange, {}}};
    if (fileName == ManifestFileName)
        return manifestLines(parseManifest(before), parseManifest(after));
    QStringList changes;
    if (fileName == DetailsFileName) {
        changes = detailsChanges(parseDetails(before), parseDetails(after));
    } else if (fileName == NameListFileName) {
        // Every line that names someone, a person or not, as the start names them.
        const auto listed = [](const QByteArray& bytes) {
            // Lines that are not usable names are kept too, quoted through shownListedName(), so a
            // broken line that was added or removed still shows.
            NameListLines lines = splitNameList(bytes);
            for (const QString& line : lines.unusable)
                lines.names << u'"' + shownListedName(line) + u'"';
            return lines.names;
        };
        changes = lineChanges(fileInWords(fileName), listed(before), listed(after), true);
    } else {
        changes = lineChanges(fileInWords(fileName), decodeLines(before), decodeLines(after), false);
    }
    std::vector<RowChange> keyed;
    for (const QString& change : changes)
        keyed.push_back({change, {}});
    if (!keyed.empty())
        return keyed;
    return {onlyTheWayItIsWritten(fileName)};
}

} // namespace

QStringList describeChanges(const QString& fileName, const QByteArray& before, const QByteArray& after)
{
    return texts(keyedChanges(fileName, before, after));
}

std::vector<VersionEntry> describeVersions(const std::vector<KeptVersion>& versions,
                                           const std::function<QByteArray(const QString& file)>& current,
                                           DatePattern pattern, const std::vector<DeliveryRecord>& records)
{
    // Holds, for each file, the bytes that replaced the version in hand. These start as the file
    // as it is now, asked of `current` once per file, and then become each readable version's own
    // bytes; that works only because versions come newest first.
    std::map<QString, QByteArray> newer; // by file: the bytes that replaced the version in hand
    std::vector<VersionEntry> entries;
    entries.reserve(versions.size());
    // The manifest's states newest first, the file as it is now first of all, and the entry of the
    // save that made each of them with its lines by medication.
    std::vector<QByteArray> manifests;
    std::vector<std::size_t> madeBy;
    std::vector<QDateTime> replacedAt; // newest first, of manifests[1] on
    std::vector<std::vector<RowChange>> linesOfManifests;
    std::optional<ReadResult<ManifestFileContent>> newerManifest; // the newer state, read
    for (const KeptVersion& version : versions) {
        auto found = newer.find(version.file);
        if (found == newer.end())
            found = newer.emplace(version.file, current(version.file)).first;
        const ReadResult<QByteArray> bytes = readFileBytes(version.path);
        // The map is not moved on for an unreadable version, so the next older version of that
        // file is compared with the bytes that replaced the unreadable one.
        if (!bytes.ok()) {
            entries.push_back({version, {QStringLiteral("this version cannot be read: ") + bytes.error}, true});
            continue;
        }
        if (version.file != ManifestFileName) {
            entries.push_back({version, texts(keyedChanges(version.file, bytes.value, found->second))});
        } else {
            // The newer state is parsed from the current file only once; after that each version's
            // parsed manifest is handed down, so no manifest is parsed twice.
            if (!newerManifest)
                newerManifest = parseManifest(found->second);
            ReadResult<ManifestFileContent> manifest = parseManifest(bytes.value);
            std::vector<RowChange> changes = bytes.value == found->second ? std::vector<RowChange>{{NoChange, {}}}
                                                                          : manifestLines(manifest, *newerManifest);
            newerManifest = std::move(manifest);
            entries.push_back({version, texts(changes)});
            // manifests holds the current file first, then one state per readable kept manifest,
            // so it is one longer than madeBy, replacedAt and linesOfManifests, which run in step.
            if (manifests.empty())
                manifests.push_back(found->second);
            madeBy.push_back(entries.size() - 1);
            manifests.push_back(bytes.value);
            replacedAt.push_back(version.time);
            linesOfManifests.push_back(std::move(changes));
        }
        found->second = bytes.value;
    }
    std::vector<SavedManifest> oldestFirst;
    // Reversed to oldest first, with the replacement times reversed to match.
    for (std::size_t i = manifests.size(); i-- > 0;)
        oldestFirst.push_back({manifests[i], {}, {}});
    addSaves(oldestFirst, {replacedAt.rbegin(), replacedAt.rend()}, records);
    // With three kept manifests, manifests holds four states and the current file is state 3
    // oldest first. Then replaced is 4 - 3 = 1, so the line goes into linesOfManifests[0] and
    // entry madeBy[0], the newest kept version, whose save wrote the current file.
    for (const CountDifference& difference : checkCounts(oldestFirst, pattern).judged) {
        if (!difference.differs())
            continue;
        // State i (oldest first) was made by the save that replaced state i - 1, which is
        // manifests[size - i] newest first, kept as madeBy[size - i - 1].
        const std::size_t replaced = manifests.size() - static_cast<std::size_t>(difference.version);
        // Named, and after the last line of its own medication; at the end where the save changed
        // nothing else of it.
        std::vector<RowChange>& lines = linesOfManifests[replaced - 1];
        const QString key = rowKey(difference.medication, difference.strength);
        // Starts at the end; the last line keyed to this medication and strength moves it, so the
        // count line follows all of that row's own lines.
        auto after = lines.end();
        for (auto line = lines.begin(); line != lines.end(); ++line)
            if (line->key == key)
                after = std::next(line);
        lines.insert(after, {medicationWords(difference.medication, difference.strength) + QStringLiteral(": ") +
                                 countDifferenceText(difference, pattern),
                             {}});
        // The entry's text is rebuilt from the lines each time, so several differing counts in one
        // save all reach it.
        entries[madeBy[replaced - 1]].changes = texts(lines);
    }
    return entries;
}

} // namespace dosewick
