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

QString folderOf(const QString& dataFolder, const QString& owner)
{
    return owner == ListsOwner ? Folders(dataFolder).dataFolder() : Folders(dataFolder).personFolder(owner);
}

} // namespace

CountNotes lastSaveCountNotes(const History& history, const QString& person, const QString& manifestPath,
                              DatePattern pattern)
{
    // Oldest first: a later recount of the same medication takes the note's place, or clears it.
    CountNotes notes;
    for (const CountDifference& d :
         checkCounts(personManifestStates(history, person, manifestPath).states, pattern).judged) {
        if (d.differs())
            notes[{d.medication, d.strength}] = countDifferenceText(d, pattern);
        else
            notes.erase({d.medication, d.strength});
    }
    return notes;
}

QString historyFolderProblem(const History& history)
{
    const QFileInfo folder(history.folder());
    if (folder.exists() && !(folder.isDir() && folder.isReadable() && folder.isExecutable()))
        return QStringLiteral("the history folder cannot be read: ") + QDir::toNativeSeparators(history.folder());
    return {};
}

HistoryReport historyReport(const History& history, const QString& dataFolder, const QString& owner,
                            DatePattern pattern)
{
    HistoryReport report;
    if (const QString problem = historyFolderProblem(history); !problem.isEmpty()) {
        report.error = problem;
        return report;
    }
    const QString folder = folderOf(dataFolder, owner);
    const std::vector<VersionEntry> entries = describeVersions(
        history.versions(owner), [&folder](const QString& file) { return readFileBytes(folder + file).value; }, pattern,
        readDeliveryRecords(history, owner).value);
    for (const VersionEntry& entry : entries) {
        const QString when = versionTimeText(entry.version.time, pattern);
        for (const QString& change : entry.changes)
            report.text +=
                when + QStringLiteral("  ") + fileInWords(entry.version.file) + QStringLiteral("  ") + change + u'\n';
        if (entry.unreadable)
            report.unreadable << when + QStringLiteral("  ") + entry.version.file;
    }
    return report;
}

CountReport countReport(const History& history, const QString& dataFolder, std::optional<QDate> since,
                        DatePattern pattern)
{
    CountReport report;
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
    QStringList seen;
    for (const QString& person : names.value.names) {
        if (seen.contains(person))
            continue;
        seen << person;
        const PersonStates found =
            personManifestStates(history, person, Folders(dataFolder).personFolder(person) + ManifestFileName);
        for (const QString& what : found.unreadable)
            report.unreadable << person + QStringLiteral(": ") + what;
        for (const CountDifference& difference : checkCounts(found.states, pattern).judged)
            if (difference.differs() && (!since || difference.countedOn >= *since))
                report.lines.push_back({person, difference});
    }
    return report;
}

QString countReportText(const CountReport& report, DatePattern pattern)
{
    if (report.lines.empty())
        return QStringLiteral("No recount differs from what the doses account for.\n");
    QString text;
    for (const CountLine& line : report.lines)
        text += line.person + QStringLiteral(", ") + line.difference.medication +
                (line.difference.strength.isEmpty() ? QString() : u' ' + line.difference.strength) +
                QStringLiteral(": ") + countDifferenceText(line.difference, pattern) + u'\n';
    return text;
}

QByteArray countReportCsv(const CountReport& report, DatePattern pattern)
{
    QStringList rows{QStringLiteral("Person,Medication,Strength,Counted On,Counted,Previous Count On,Previous Count,"
                                    "Changed Since,Daily Dose,Expected,Difference,Note")};
    for (const CountLine& line : report.lines) {
        const CountDifference& d = line.difference;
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
