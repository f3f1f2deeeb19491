/*
 * Builds the re-order list: it reads the data folder's name list, then each listed person's
 * folder, details and manifest (or the unsaved table on screen), recalculates each manifest for
 * today and turns its rows into entries grouped by pharmacy. Collector holds the options, the
 * until date and the list being filled, so red rows are counted on the list while entries go into
 * groups keyed by case-folded pharmacy name. Once every person is read, each group is sorted by
 * urgency and Re-order By date and gets totals for medications asked for on more than one line,
 * and the unnamed group is moved last. A folder, details or manifest that cannot be read becomes a
 * problem line; only an unreadable name list ends the build.
 */
#include "core/reorder_list.h"

#include "core/calculation.h"
#include "core/daily_dose.h"
#include "core/history_report.h"
#include "core/listed_names.h"
#include "core/manifest_file.h"
#include "core/name_list.h"
#include "core/numeric_value.h"
#include "core/person_details.h"
#include "core/reorder_row_check.h"
#include "core/reorder_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>

namespace dosewick {
namespace {

// Dose sums such as 0.1 + 0.2 miss their decimal value by a few ulps; that must not cost a unit.
constexpr double RoundingSlack = 1e-9;

// Problem lines rank -1, ahead of Red (0), Amber (1) and Green (2), so they sort to the top of
// their group.
int urgencyRank(const ReorderEntry& entry)
{
    return entry.isProblem() ? -1 : static_cast<int>(entry.urgency);
}

// Standard gives no urgency, which addRows treats as a row that could not be calculated.
std::optional<Urgency> urgencyOf(ReorderBackground background)
{
    switch (background) {
    case ReorderBackground::Red:
        return Urgency::Red;
    case ReorderBackground::Amber:
        return Urgency::Amber;
    case ReorderBackground::Green:
        return Urgency::Green;
    case ReorderBackground::Standard:
        break; // not calculated: no audit date that can be read
    }
    return std::nullopt;
}

// Why a folder cannot be read, or nothing when it can; the folder named as `shown`, or by its path.
QString folderProblem(const QString& folder, QString shown = {})
{
    // Without its closing separator, so that a file of that name is seen as one.
    const QFileInfo info(QDir::cleanPath(folder));
    if (shown.isEmpty())
        shown = QDir::toNativeSeparators(info.absoluteFilePath());
    // Existence is checked before the type, so a missing path reports NoSuchFolder rather than
    // NotAFolder.
    if (!info.exists())
        return ReorderTexts::NoSuchFolder.arg(shown);
    if (!info.isDir())
        return ReorderTexts::NotAFolder.arg(shown);
    // Entering a folder needs both read and execute permission; lacking either gives CannotEnter.
    if (!info.isReadable() || !info.isExecutable())
        return ReorderTexts::CannotEnter.arg(shown);
    return {};
}

// A reason without the path of the person's folder: the file is named by its name alone.
QString withoutFolder(QString text, const QString& folder)
{
    // Both the native-separator spelling and the given spelling are removed, since a reason may
    // show the path either way.
    return text.replace(QDir::toNativeSeparators(folder), QString()).replace(folder, QString());
}

// What to say of a listed person without a manifest: nothing recorded, unless the history knows
// of one, or cannot be read to tell.
ReorderEntry withoutManifest(const History* history, const QString& person, DatePattern pattern)
{
    // Without a history nothing earlier is known, so a missing manifest is simply no medication
    // recorded.
    if (!history)
        return {.person = person, .problem = ReorderTexts::NoMedication};
    // When the history cannot list the manifest's versions, a lost manifest cannot be ruled out,
    // so the line is marked unreadable.
    if (!history->canList(person, ManifestFileName))
        return {.person = person, .problem = ReorderTexts::NoMedicationUnchecked, .unreadable = true};
    // The first kept version of the manifest file that the history yields turns the line into
    // "manifest missing", dated by that version's local date.
    for (const KeptVersion& version : history->versions(person))
        if (version.file == ManifestFileName)
            return {.person = person,
                    .problem = ReorderTexts::ManifestMissing.arg(dateText(version.time.toLocalTime().date(), pattern)),
                    .unreadable = true};
    return {.person = person, .problem = ReorderTexts::NoMedication};
}

// One person's manifest: the table on screen when it has unsaved changes, else the saved file.
QString loadManifest(const Folders& folders, const Manifest* shown, Manifest& manifest)
{
    if (shown) {
        // Every cell of every row is copied into the caller's empty Manifest, so the calculation
        // that follows never touches the shown table.
        for (int r = 0; r <= MaxRowIndex; ++r)
            for (int c = 0; c < ColumnCount; ++c)
                manifest.setText(r, static_cast<Column>(c), shown->text(r, static_cast<Column>(c)));
        return {};
    }
    const ReadResult<ManifestFileContent> content = readManifestFile(folders);
    // The read error is returned as it is; buildReorderList strips the person's folder from it.
    if (!content.ok())
        return content.error;
    applyManifestContent(content.value, manifest);
    return {};
}

// Holds references to the options and the list, so it lives only inside buildReorderList; groups
// fills as persons are read.
struct Collector
{
    const ReorderOptions& options;
    QDate until;
    ReorderList& list;
    // Groups by pharmacy name, blanks and letter case aside; the empty key is the group without one.
    std::map<QString, PharmacyGroup> groups;

    // Names are simplified, then case-folded for the key: " High  Street" and "high street" share
    // the key "high street", and the group keeps the first spelling, "High Street". Persons
    // without details or with a blank name share the "" group, which never takes a telephone or
    // e-mail.
    PharmacyGroup& groupFor(const std::optional<PersonDetails>& details)
    {
        const QString name = details ? details->pharmacyName.simplified() : QString();
        PharmacyGroup& group = groups[name.toCaseFolded()];
        if (group.name.isEmpty())
            group.name = name;
        // The first person who gives a telephone or e-mail for the pharmacy gives it for all.
        if (!name.isEmpty() && group.telephone.isEmpty())
            group.telephone = details->pharmacyTelephone.trimmed();
        if (!name.isEmpty() && group.email.isEmpty())
            group.email = details->pharmacyEmail.trimmed();
        return group;
    }

    void addRows(PharmacyGroup& group, const QString& person, const std::optional<PersonDetails>& details,
                 const Manifest& manifest, bool unsaved, const CountNotes& counts)
    {
        // The year of today lets dates written without a year be read.
        const int year = options.today.year();
        for (int r = 0; r <= MaxRowIndex; ++r) {
            const ManifestRow& row = manifest.row(r);
            if (!row.inUse())
                continue;
            const std::optional<Urgency> urgency = urgencyOf(row.appearance.reorderBackground);
            // Red rows are counted before the problem check and the green filter, so every red row
            // in use is counted, even one listed as a problem.
            if (urgency == Urgency::Red)
                ++list.redCount;
            // A row with a problem text, or with no urgency, becomes a problem line naming its
            // medication and strength; a blank strength leaves just the medication once the join
            // is trimmed.
            if (const QString why = rowProblem(row, options.pattern, year); !why.isEmpty() || !urgency) {
                const QString what =
                    QStringList{row.text(Column::medname), row.text(Column::strength)}.join(u' ').trimmed();
                group.entries.push_back({.person = person,
                                         .problem = ReorderTexts::RowNotCalculated.arg(what, why),
                                         .unreadable = true,
                                         .medication = row.text(Column::medname),
                                         .strength = row.text(Column::strength),
                                         .unsaved = unsaved});
                continue;
            }
            // Green rows are dropped only after the problem check, so a green row that cannot be
            // calculated is still listed.
            if (*urgency == Urgency::Green && !options.includeGreen)
                continue;
            ReorderEntry entry{.person = person,
                               .medication = row.text(Column::medname),
                               .strength = row.text(Column::strength),
                               .reorderBy = row.text(Column::reorder),
                               .urgency = *urgency,
                               .lastDate = row.text(Column::Text1),
                               .remaining = row.text(Column::Label4).trimmed(),
                               .dailyDose = calculatedDailyDose(row),
                               .unsaved = unsaved};
            // Count notes are looked up by trimmed medication and strength, letter case as
            // written.
            if (const auto count = counts.find({entry.medication.trimmed(), entry.strength.trimmed()});
                count != counts.end())
                entry.countNote = countDifferenceText(count->second, options.pattern);
            if (details) {
                entry.dateOfBirth = details->dateOfBirth.trimmed();
                entry.reference = details->reference.trimmed();
                entry.surgery = details->surgeryName.trimmed();
            }
            // Days left is given only when the Last Date reads and the dose is positive; a Last
            // Date three days ago clamps to 0.
            if (const std::optional<QDate> last = readDate(entry.lastDate, options.pattern, year);
                last && entry.dailyDose > 0)
                entry.daysLeft = std::max(0, static_cast<int>(options.today.daysTo(*last)));
            // Rem. Qty (Label4) is read as a number; quantityToOrder treats a blank or non-finite
            // value as none in hand.
            entry.toOrder =
                quantityToOrder(entry.dailyDose, NumericValue(row.text(Column::Label4)), options.today, until);
            group.entries.push_back(std::move(entry));
        }
    }
};

// Sums To Order per medication and strength across a group's lines, skipping problem and as-needed
// lines. index maps the case-folded key to a position in totals, so totals keep first-seen order
// and spelling.
void addTotals(PharmacyGroup& group)
{
    std::map<QString, std::size_t> index;
    for (const ReorderEntry& entry : group.entries) {
        if (entry.isProblem() || entry.asNeeded())
            continue;
        const QString medication = entry.medication.trimmed();
        const QString strength = entry.strength.trimmed();
        const QString key = medication.toCaseFolded() + u'\n' + strength.toCaseFolded();
        auto [it, added] = index.try_emplace(key, group.totals.size());
        if (added)
            group.totals.push_back({medication, strength, 0, 0, {}});
        MedicationTotal& total = group.totals[it->second];
        total.toOrder += entry.toOrder;
        ++total.lines;
        // A person with two lines of the same medication is named once but counted as two lines.
        if (!total.persons.contains(entry.person))
            total.persons.append(entry.person);
    }
    // A total of a single line would repeat that line, so it is dropped; e.g. two lines of 28 and
    // 14 give a total of 42 with two lines.
    std::erase_if(group.totals, [](const MedicationTotal& total) { return total.lines < 2; });
}

void sortGroup(PharmacyGroup& group, DatePattern pattern, int year)
{
    // Keys worked out once: the comparisons of a large group would read each date many times.
    struct Keyed
    {
        int rank;
        qint64 day;
        ReorderEntry entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(group.entries.size());
    // Entries are moved into keyed and back, so group.entries is empty in between.
    for (ReorderEntry& entry : group.entries) {
        const std::optional<QDate> date = readDate(entry.reorderBy, pattern, year);
        // An unreadable Re-order By gives day 0, which sorts ahead of dated entries of the same
        // rank.
        keyed.push_back({urgencyRank(entry), date ? date->toJulianDay() : 0, std::move(entry)});
    }
    // Stable: persons keep the name list's order and rows the table's order among equals.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.rank != b.rank ? a.rank < b.rank : a.day < b.day; });
    group.entries.clear();
    for (Keyed& k : keyed)
        group.entries.push_back(std::move(k.entry));
}

} // namespace

RgbColour urgencyColour(Urgency urgency)
{
    switch (urgency) {
    case Urgency::Red:
        return Colours::Red;
    case Urgency::Amber:
        return Colours::Amber;
    case Urgency::Green:
        // Green falls through to the return after the switch.
        break;
    }
    return Colours::Green;
}

QStringList ReorderList::unreadableLines() const
{
    QStringList lines;
    // The list's error comes first, then each unreadable line in group and entry order.
    if (!error.isEmpty())
        lines.append(error);
    for (const PharmacyGroup& group : groups)
        for (const ReorderEntry& entry : group.entries)
            if (entry.unreadable)
                lines.append(entry.person + QStringLiteral(": ") + entry.problem);
    return lines;
}

bool ReorderEntry::outOfStock() const
{
    // A blank Rem. Qty is never out of stock; a problem line never is either.
    return !isProblem() && !remaining.isEmpty() && NumericValue(remaining) <= 0;
}

int ReorderList::entryCount() const
{
    int count = 0;
    for (const PharmacyGroup& group : groups)
        count += static_cast<int>(
            std::count_if(group.entries.begin(), group.entries.end(), [](const auto& e) { return !e.isProblem(); }));
    return count;
}

double quantityToOrder(double dailyDose, double remaining, QDate today, QDate until)
{
    // A zero, negative, NaN or infinite dose orders nothing.
    if (!(dailyDose > 0) || !std::isfinite(dailyDose))
        return 0;
    // A record that says the stock ran out below zero still means an empty box.
    const double inHand = std::isfinite(remaining) ? std::max(remaining, 0.0) : 0.0;
    // E.g. a dose of 2 over 28 days with 10 left needs 46, which ceil keeps at 46; a dose of 0.5
    // over 7 days with none left needs 3.5, which orders 4. An until before today makes the need
    // negative and orders 0.
    const double needed = dailyDose * static_cast<double>(today.daysTo(until)) - inHand;
    if (!(needed > RoundingSlack) || !std::isfinite(needed))
        return 0;
    // Subtracting the slack first keeps 3.0000000000000004 at 3 rather than 4.
    return std::ceil(needed - RoundingSlack);
}

ReadResult<NameListLines> readListedNames(const QString& dataFolder)
{
    // Each failure carries its own prefix; only the missing name list shows the data folder's
    // path.
    if (const QString why = folderProblem(dataFolder); !why.isEmpty())
        return ReadResult<NameListLines>::failure(ReorderTexts::DataFolderUnreadable + why);
    const Folders folders(dataFolder);
    if (!nameListExists(folders))
        return ReadResult<NameListLines>::failure(ReorderTexts::NoNameList.arg(QDir::toNativeSeparators(dataFolder)));
    ReadResult<NameListLines> names = readNameListLines(folders);
    if (!names.ok())
        names.error = ReorderTexts::NameListUnreadable + names.error;
    return names;
}

ReorderList buildReorderList(const QString& dataFolder, const ReorderOptions& options,
                             const std::optional<ShownManifest>& unsaved)
{
    ReorderList list;
    list.today = options.today;
    // An invalid until means today plus DefaultDaysAhead.
    list.until = options.until.isValid() ? options.until : options.today.addDays(DefaultDaysAhead);
    list.includeGreen = options.includeGreen;
    list.pattern = options.pattern;

    // Nothing read is never "nothing to order".
    const ReadResult<NameListLines> names = readListedNames(dataFolder);
    if (!names.ok()) {
        // With an error the list has no groups, so it cannot be taken for "nothing to order".
        list.error = names.error;
        return list;
    }
    Folders folders(dataFolder);
    const History* history = options.history;

    Collector collector{options, list.until, list, {}};
    QSet<QString> seen;
    // Lines that cannot be names go, once each, into the unnamed group.
    for (const QString& line : names.value.unusable) {
        if (seen.contains(line))
            continue;
        seen.insert(line);
        collector.groupFor(std::nullopt)
            .entries.push_back({.person = shownListedName(line),
                                .problem = ReorderTexts::NameNotUsable.arg(unusableNameReason(line)),
                                .unreadable = true});
    }
    for (const QString& person : names.value.names) {
        if (seen.contains(person))
            continue;
        seen.insert(person);
        // Each person's folder is entered from the data folder afresh.
        folders.enterDataFolder();
        if (!folders.enterPersonFolder(person))
            continue;
        // A person listed twice gets one ListedTwice note here; later copies are skipped through
        // seen.
        const bool listedTwice = names.value.names.count(person) > 1;
        const QString folder = folders.workingFolder();
        // An unreadable folder has no readable details, so the line goes to the unnamed group.
        if (const QString why = folderProblem(folder, ReorderTexts::PersonsFolder.arg(person)); !why.isEmpty()) {
            PharmacyGroup& group = collector.groupFor(std::nullopt);
            group.entries.push_back(
                {.person = person, .problem = ReorderTexts::FolderUnreadable + why, .unreadable = true});
            if (listedTwice)
                group.entries.push_back({.person = person, .problem = ReorderTexts::ListedTwice});
            continue;
        }
        const ReadResult<std::optional<PersonDetails>> details = readDetails(folders);
        // The person is grouped by whatever details were read, even when reading reported an
        // error.
        PharmacyGroup& group = collector.groupFor(details.value);
        if (!details.ok())
            group.entries.push_back({.person = person,
                                     .problem = ReorderTexts::DetailsUnreadable + withoutFolder(details.error, folder),
                                     .unreadable = true});
        if (listedTwice)
            group.entries.push_back({.person = person, .problem = ReorderTexts::ListedTwice});

        // The unsaved table stands in only for its own person, and then the saved file's existence
        // is not checked.
        const Manifest* shown = unsaved && unsaved->person == person ? unsaved->manifest : nullptr;
        if (!shown && !QFileInfo::exists(folders.workingFile(ManifestFileName))) {
            group.entries.push_back(withoutManifest(history, person, options.pattern));
            continue;
        }
        Manifest manifest;
        const QString error = loadManifest(folders, shown, manifest);
        if (!error.isEmpty()) {
            group.entries.push_back({.person = person,
                                     .problem = ReorderTexts::ManifestUnreadable + withoutFolder(error, folder),
                                     .unreadable = true});
            continue;
        }
        ManifestState state;
        // addRows reads the row backgrounds and texts as this calculation leaves them for today.
        Calculate(manifest, state, options.today, options.pattern);
        collector.addRows(
            group, person, details.value, manifest, shown != nullptr,
            history ? lastSaveCountNotes(*history, person, folders.workingFile(ManifestFileName), options.pattern)
                    : CountNotes());
    }

    std::vector<PharmacyGroup> groups;
    for (auto& [key, group] : collector.groups) {
        // A group can end up empty, e.g. when all its rows are green and green is not included;
        // such groups are not listed.
        if (group.entries.empty())
            continue;
        sortGroup(group, options.pattern, options.today.year());
        addTotals(group);
        groups.push_back(std::move(group));
    }
    // The map keeps the pharmacies in alphabetical order with the unnamed group first; it goes last.
    if (!groups.empty() && !groups.front().hasPharmacy())
        std::rotate(groups.begin(), groups.begin() + 1, groups.end());
    list.groups = std::move(groups);
    return list;
}

} // namespace dosewick
