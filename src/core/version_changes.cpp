#include "core/version_changes.h"

#include "core/count_check.h"
#include "core/count_history.h"
#include "core/listed_names.h"
#include "core/manifest_file.h"
#include "core/name_list.h"
#include "core/person_details.h"
#include "core/text_file.h"

#include <QHash>
#include <array>
#include <map>
#include <utility>

namespace dosewick {

namespace {

const QString Arrow = QStringLiteral(" \u2192 ");
const QString NotesFile = QStringLiteral("notepad.txt");
const QString WebSitesFile = QStringLiteral("websites.qdx");

QString shown(const QString& value)
{
    return value.trimmed().isEmpty() ? QStringLiteral("empty") : value;
}

// A blank and an empty field read the same.
bool differs(const QString& a, const QString& b)
{
    return a != b && !(a.trimmed().isEmpty() && b.trimmed().isEmpty());
}

QString fieldChange(const QString& caption, const QString& before, const QString& after)
{
    return caption + u' ' + shown(before) + Arrow + shown(after);
}

QStringList manifestChanges(const ManifestFileContent& before, const ManifestFileContent& after)
{
    QStringList changes;
    if (before.header.dateOfBirth != after.header.dateOfBirth)
        changes << fieldChange(QStringLiteral("Date of Birth"), before.header.dateOfBirth, after.header.dateOfBirth);
    if (before.header.reference != after.header.reference)
        changes << fieldChange(QStringLiteral("Reference"), before.header.reference, after.header.reference);
    // The fields the user writes, in the screen's order; Last Date and Re-order By follow from them.
    constexpr std::array<Column, 9> order = {Column::medname, Column::strength, Column::Date1,
                                             Column::qty,     Column::am,       Column::pm,
                                             Column::other,   Column::leadtime, Column::Comment};
    for (int r = 0; r < RowCount; ++r) {
        const ManifestBufferRow& old = before.buffer[static_cast<std::size_t>(r)];
        const ManifestBufferRow& now = after.buffer[static_cast<std::size_t>(r)];
        if (old == now)
            continue;
        const QString oldName = bufferField(old, Column::medname);
        const QString newName = bufferField(now, Column::medname);
        const QString row = QStringLiteral("row %1 ").arg(r + 1);
        if (oldName.isEmpty() && !newName.isEmpty()) {
            changes << row + newName + QStringLiteral(" added");
            continue;
        }
        if (!oldName.isEmpty() && newName.isEmpty()) {
            changes << row + oldName + QStringLiteral(" removed");
            continue;
        }
        QStringList fields;
        for (Column column : order) {
            const QString a = bufferField(old, column);
            const QString b = bufferField(now, column);
            if (differs(a, b))
                fields << fieldChange(columnCaption(column), a, b);
        }
        if (fields.isEmpty() && (differs(bufferField(old, Column::Text1), bufferField(now, Column::Text1)) ||
                                 differs(bufferField(old, Column::reorder), bufferField(now, Column::reorder))))
            fields << QStringLiteral("dates recalculated");
        if (!fields.isEmpty())
            changes << (row + newName).trimmed() + QStringLiteral(": ") + fields.join(QStringLiteral(", "));
    }
    return changes;
}

QStringList detailsChanges(const PersonDetails& before, const PersonDetails& after)
{
    using Field = std::pair<const char*, QString PersonDetails::*>;
    static const Field fields[] = {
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
    };
    QStringList changes;
    for (const auto& [caption, member] : fields) {
        if (before.*member != after.*member)
            changes << QStringLiteral("details: ") +
                           fieldChange(QString::fromLatin1(caption), before.*member, after.*member);
    }
    return changes;
}

// Lines matched as a multiset: what a reader of a short list or note counts as added or removed.
QStringList lineChanges(const QString& what, const QStringList& before, const QStringList& after, bool nameLines)
{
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
    switch (column) {
    case Column::medname:
        return QStringLiteral("Medication");
    case Column::strength:
        return QStringLiteral("Strength");
    case Column::Date1:
        return QStringLiteral("Audit Date");
    case Column::qty:
        return QStringLiteral("Quantity");
    case Column::am:
        return QStringLiteral("AM");
    case Column::pm:
        return QStringLiteral("PM");
    case Column::other:
        return QStringLiteral("Other");
    case Column::leadtime:
        return QStringLiteral("Lead Days");
    case Column::Text1:
        return QStringLiteral("Last Date");
    case Column::reorder:
        return QStringLiteral("Re-order By");
    case Column::Comment:
        return QStringLiteral("Comment");
    case Column::Label4:
        break;
    }
    return {};
}

QString versionTimeText(const QDateTime& time, DatePattern pattern)
{
    const QDateTime local = time.toLocalTime();
    return dateText(local.date(), pattern) + u' ' + local.time().toString(QStringLiteral("HH:mm:ss"));
}

QString fileInWords(const QString& fileName)
{
    if (fileName == ManifestFileName)
        return QStringLiteral("medication");
    if (fileName == DetailsFileName)
        return QStringLiteral("details");
    if (fileName == NotesFile)
        return QStringLiteral("notes");
    if (fileName == WebSitesFile)
        return QStringLiteral("web sites");
    if (fileName == NameListFileName)
        return QStringLiteral("names");
    return fileName;
}

QStringList describeChanges(const QString& fileName, const QByteArray& before, const QByteArray& after)
{
    if (before == after)
        return {QStringLiteral("no change")};
    QStringList changes;
    if (fileName == ManifestFileName) {
        const ReadResult<ManifestFileContent> old = parseManifest(before);
        const ReadResult<ManifestFileContent> now = parseManifest(after);
        if (!old.ok() || !now.ok())
            return {QStringLiteral("medication: a file that could not be read, replaced whole")};
        changes = manifestChanges(old.value, now.value);
    } else if (fileName == DetailsFileName) {
        changes = detailsChanges(parseDetails(before), parseDetails(after));
    } else if (fileName == NameListFileName) {
        // Every line that names someone, a person or not, as the start names them.
        const auto listed = [](const QByteArray& bytes) {
            NameListLines lines = splitNameList(bytes);
            for (const QString& line : lines.unusable)
                lines.names << u'"' + shownListedName(line) + u'"';
            return lines.names;
        };
        changes = lineChanges(fileInWords(fileName), listed(before), listed(after), true);
    } else {
        changes = lineChanges(fileInWords(fileName), decodeLines(before), decodeLines(after), false);
    }
    // Bytes that differ where the reader sees the same: line ends, blanks, a 21st row.
    if (changes.isEmpty())
        changes << fileInWords(fileName) + QStringLiteral(": only the way the file is written");
    return changes;
}

std::vector<VersionEntry> describeVersions(const std::vector<KeptVersion>& versions,
                                           const std::function<QByteArray(const QString& file)>& current,
                                           DatePattern pattern, const std::vector<DeliveryRecord>& records)
{
    std::map<QString, QByteArray> newer; // by file: the bytes that replaced the version in hand
    std::vector<VersionEntry> entries;
    entries.reserve(versions.size());
    // The manifest's states newest first, the file as it is now first of all, and the entry of the
    // save that made each of them.
    std::vector<QByteArray> manifests;
    std::vector<std::size_t> madeBy;
    std::vector<QDateTime> replacedAt; // newest first, of manifests[1] on
    for (const KeptVersion& version : versions) {
        auto found = newer.find(version.file);
        if (found == newer.end())
            found = newer.emplace(version.file, current(version.file)).first;
        const ReadResult<QByteArray> bytes = readFileBytes(version.path);
        if (!bytes.ok()) {
            entries.push_back({version, {QStringLiteral("this version cannot be read: ") + bytes.error}, true});
            continue;
        }
        if (version.file == ManifestFileName) {
            if (manifests.empty())
                manifests.push_back(found->second);
            madeBy.push_back(entries.size());
            manifests.push_back(bytes.value);
            replacedAt.push_back(version.time);
        }
        entries.push_back({version, describeChanges(version.file, bytes.value, found->second)});
        found->second = bytes.value;
    }
    std::vector<SavedManifest> oldestFirst;
    for (auto bytes = manifests.rbegin(); bytes != manifests.rend(); ++bytes)
        oldestFirst.push_back({*bytes, {}, {}});
    addSaves(oldestFirst, {replacedAt.rbegin(), replacedAt.rend()}, records);
    for (const CountDifference& difference : checkCounts(oldestFirst, pattern).judged) {
        if (!difference.differs())
            continue;
        // State i (oldest first) was made by the save that replaced state i - 1, which is
        // manifests[size - i] newest first, kept as madeBy[size - i - 1].
        const std::size_t replaced = manifests.size() - static_cast<std::size_t>(difference.version);
        entries[madeBy[replaced - 1]].changes << countDifferenceText(difference, pattern);
    }
    return entries;
}

} // namespace dosewick
