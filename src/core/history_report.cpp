/*
 * Builds the reports read from kept versions: every change of one owner's files, every listed
 * person's recounts judged against the doses, and the recount notes still open after the last
 * save. Each report first checks the history folder with historyFolderProblem, and if that folder
 * cannot be read it returns only an error. Otherwise a report collects what it could not read into
 * `unreadable` and goes on with the rest. countReport passes personManifestStates through
 * checkCounts and sorts what comes back into judged, unjudged and unparsed recounts.
 * countCoverage, countReportText and countReportCsv then turn a finished CountReport into words or
 * a CSV file.
 */
#include "core/history_report.h"

#include "core/count_history.h"
#include "core/folders.h"
#include "core/listed_names.h"
#include "core/manifest_file.h"
#include "core/name_list.h"
#include "core/reorder_list.h"
#include "core/reorder_list_text.h"
#include "core/text_file.h"
#include "core/version_changes.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace dosewick {
namespace {

QString medicationAndStrength(const CountDifference& d)
{
    // Without a strength only the medication is shown, with no blank after it: "Aspirin", not
    // "Aspirin ".
    return d.strength.isEmpty() ? d.medication : d.medication + u' ' + d.strength;
}

QString folderOf(const QString& dataFolder, const QString& owner)
{
    // This is the folder whose files historyReport reads by a version's file name: the data folder
    // for ListsOwner, and the person's own folder for anyone else.
    return owner == ListsOwner ? Folders(dataFolder).dataFolder() : Folders(dataFolder).personFolder(owner);
}

} // namespace

CountNotes lastSaveCountNotes(const History& history, const QString& person, const QString& manifestPath,
                              DatePattern pattern)
{
    // Oldest first: a later recount of the same medication takes the note's place, or clears it.
    CountNotes notes;
    // The key is medication and strength together, so the same medication at two strengths keeps
    // two separate notes.
    for (const CountDifference& d :
         checkCounts(personManifestStates(history, person, manifestPath).states, pattern).judged) {
        if (d.differs())
            notes[{d.medication, d.strength}] = d;
        else
            notes.erase({d.medication, d.strength});
    }
    return notes;
}

QString historyFolderProblem(const History& history)
{
    const QFileInfo folder(history.folder());
    // A missing folder is no problem, because nothing has been kept yet. A folder that exists
    // needs both read and execute (search) permission before its entries can be listed and opened.
    if (folder.exists() && !(folder.isDir() && folder.isReadable() && folder.isExecutable()))
        return QStringLiteral("the history folder cannot be read: ") + QDir::toNativeSeparators(history.folder());
    return {};
}

QStringList unreadableVersionFolders(const History& history, const QString& owner)
{
    const auto readable = [](const QFileInfo& folder) {
        return folder.isDir() && folder.isReadable() && folder.isExecutable();
    };
    const QFileInfo top(history.ownerFolder(owner));
    // A dangling symlink does not exist as far as QFileInfo is concerned, so the symlink test
    // keeps it from passing as "no history". It is reported as unreadable instead.
    if (!top.exists() && !top.isSymLink())
        return {};
    // When the owner's folder itself cannot be read, only that folder is named, since the version
    // folders inside it cannot even be listed.
    if (!readable(top))
        return {QDir::toNativeSeparators(top.filePath())};
    QStringList unreadable;
    // One folder a file: anything else there is not a version folder of this program's.
    for (const QFileInfo& entry : QDir(top.filePath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!readable(entry))
            unreadable << QDir::toNativeSeparators(entry.filePath());
    return unreadable;
}

HistoryReport historyReport(const History& history, const QString& dataFolder, const QString& owner,
                            DatePattern pattern)
{
    HistoryReport report;
    // An unreadable history folder leaves both the text and the unreadable list empty; only the
    // error is returned.
    if (const QString problem = historyFolderProblem(history); !problem.isEmpty()) {
        report.error = problem;
        return report;
    }
    for (const QString& folder : unreadableVersionFolders(history, owner))
        report.unreadable << QStringLiteral("kept versions in ") + folder;
    const QString folder = folderOf(dataFolder, owner);
    // The reader gives describeVersions the current bytes of a file, found by name in the owner's
    // folder. The delivery records read from the history are passed along with them.
    const std::vector<VersionEntry> entries = describeVersions(
        history.versions(owner), [&folder](const QString& file) { return readFileBytes(folder + file).value; }, pattern,
        readDeliveryRecords(history, owner).value);
    for (const VersionEntry& entry : entries) {
        const QString when = versionTimeText(entry.version.time, pattern);
        // Each change becomes one line carrying the version's time and its file in words. A
        // version with no changes adds no line to the text.
        for (const QString& change : entry.changes)
            report.text +=
                when + QStringLiteral("  ") + fileInWords(entry.version.file) + QStringLiteral("  ") + change + u'\n';
        // A version that could not be read is named by its time and file among the parts left out,
        // even when it also produced change lines.
        if (entry.unreadable)
            report.unreadable << when + QStringLiteral("  ") + entry.version.file;
    }
    return report;
}

CountReport countReport(const History& history, const QString& dataFolder, std::optional<QDate> since,
                        DatePattern pattern)
{
    CountReport report;
    // The name list is read before the history folder is checked. So when both fail, the name
    // list's error is the one reported.
    const ReadResult<NameListLines> names = readListedNames(dataFolder);
    if (!names.ok()) {
        report.error = names.error;
        return report;
    }
    if (const QString problem = historyFolderProblem(history); !problem.isEmpty()) {
        report.error = problem;
        return report;
    }
    // A line that cannot be a person is never read, and said.
    for (const QString& line : names.value.unusable)
        if (const QString said = unusableNameLine(line); !report.unreadable.contains(said))
            report.unreadable << said;
    report.since = since;
    QStringList seen;
    for (const QString& person : names.value.names) {
        // A person listed twice is checked only once; otherwise each recount would be counted
        // twice in `checked` and in `lines`.
        if (seen.contains(person))
            continue;
        seen << person;
        for (const QString& folder : unreadableVersionFolders(history, person))
            report.unreadable << person + QStringLiteral(": kept versions in ") + folder;
        const PersonStates found =
            personManifestStates(history, person, Folders(dataFolder).personFolder(person) + ManifestFileName);
        for (const QString& what : found.unreadable)
            report.unreadable << person + QStringLiteral(": ") + what;
        const CountCheck check = checkCounts(found.states, pattern);
        // `unparsed` holds indices into found.states. When found ends with the current file, the
        // last index is that file rather than a kept version. For example, with three states,
        // index 2 is the medication file and indices 0 and 1 are kept versions.
        for (const std::size_t state : check.unparsed)
            report.unreadable << person + QStringLiteral(": ") +
                                     (found.endsWithFile && state + 1 == found.states.size()
                                          ? QStringLiteral("the medication file could not be read as one")
                                          : QStringLiteral("a kept version could not be read as a medication file"));
        // With no `since`, every recount is in range. With a `since`, a recount counted on that
        // very day is still included.
        const auto inRange = [&](const CountDifference& d) { return !since || d.countedOn >= *since; };
        for (const CountDifference& difference : check.judged) {
            if (!inRange(difference))
                continue;
            // `checked` counts recounts that agree as well as those that differ; only the
            // differing ones become lines.
            ++report.checked;
            if (difference.differs())
                report.lines.push_back({person, difference});
        }
        // Each unjudged recount in range is both counted and named in its own line, so the
        // coverage text can say how many could not be judged.
        for (const CountDifference& d : check.unjudged) {
            if (!inRange(d))
                continue;
            ++report.unjudged;
            report.unreadable << QStringLiteral("%1, %2: the recount of %3 could not be judged, since a kept "
                                                "version before it could not be read")
                                     .arg(person, medicationAndStrength(d), dateText(d.countedOn, pattern));
        }
    }
    return report;
}

QString countCoverage(const CountReport& report, DatePattern pattern)
{
    const QString since = report.since ? QStringLiteral(" since ") + dateText(*report.since, pattern) : QString();
    QStringList parts;
    if (report.checked > 0) {
        const auto differing = qsizetype(report.lines.size());
        // For example, checked 3 with one line and no `since` gives "3 recounts checked, 1
        // differs".
        parts << (report.checked == 1 ? QStringLiteral("1 recount checked") + since
                                      : QStringLiteral("%1 recounts checked").arg(report.checked) + since);
        parts << (differing == 0   ? QStringLiteral("none differs")
                  : differing == 1 ? QStringLiteral("1 differs")
                                   : QStringLiteral("%1 differ").arg(differing));
    }
    if (report.unjudged > 0) {
        const QString unjudged = report.unjudged == 1 ? QStringLiteral("1 could not be judged")
                                                      : QStringLiteral("%1 could not be judged").arg(report.unjudged);
        // With nothing checked but two recounts unjudged and no `since`, this reads "No recount
        // checked, 2 could not be judged".
        parts << (parts.isEmpty() ? QStringLiteral("No recount checked") + since + QStringLiteral(", ") + unjudged
                                  : unjudged);
    }
    // When nothing was checked and nothing was unjudged, the text reads "No recount was saved
    // yet", or "No recount was saved since" followed by the date.
    QString covered = parts.isEmpty()
                          ? QStringLiteral("No recount was saved") + (since.isEmpty() ? QStringLiteral(" yet") : since)
                          : parts.join(QStringLiteral(", "));
    // Never an all-clear for what could not be read.
    if (!report.unreadable.isEmpty())
        covered += QStringLiteral(" in what could be read");
    return covered;
}

QString countReportText(const CountReport& report, DatePattern pattern)
{
    QString text;
    for (const CountLine& line : report.lines)
        text += line.person + QStringLiteral(", ") + medicationAndStrength(line.difference) + QStringLiteral(": ") +
                countDifferenceText(line.difference, pattern) + u'\n';
    // The coverage sentence always ends the text, so even a report with no lines says what was
    // covered.
    return text + countCoverage(report, pattern) + QStringLiteral(".\n");
}

QByteArray countReportCsv(const CountReport& report, DatePattern pattern)
{
    // The header has twelve columns, matching the twelve fields of each row in the same order.
    // Every row, the last included, ends in CRLF.
    QStringList rows{QStringLiteral("Person,Medication,Strength,Counted On,Counted,Previous Count On,Previous Count,"
                                    "Changed Since,Daily Dose,Expected,Difference,Note")};
    for (const CountLine& line : report.lines) {
        const CountDifference& d = line.difference;
        // Free text goes through csvTextField. Dates and numbers are written exactly as dateText
        // and countNumber give them.
        rows << QStringList{csvTextField(line.person),   csvTextField(d.medication),
                            csvTextField(d.strength),    dateText(d.countedOn, pattern),
                            countNumber(d.counted),      dateText(d.previousOn, pattern),
                            countNumber(d.previous),     countNumber(d.added),
                            countNumber(d.dailyDose),    countNumber(d.expected),
                            countNumber(d.difference()), csvTextField(countDifferenceText(d, pattern))}
                    .join(u',');
    }
    // As the re-order list's: UTF-8 with a byte-order mark, so a spreadsheet reads accents.
    return QByteArray("\xEF\xBB\xBF") + (rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace dosewick
