/*
 * Carries out the --history and --counts commands: each builds the data folder's History, asks
 * core for a report, writes its text or CSV, and turns what went wrong into an exit code.
 * printHistory first checks the name, because it becomes part of a path, then reads the name list
 * to decide whose history is shown. Both commands finish through ended, which ranks a failed write
 * above versions that could not be read.
 */
#include "app/history_commands.h"

#include "app/command_output.h"
#include "core/folders.h"
#include "core/history_report.h"
#include "core/name_list.h"
#include "core/reorder_list.h"
#include "platform/data_folder.h"

namespace dosewick {
namespace {

using namespace command;

// A failed write decides the code (2) even when parts were also unreadable; the unreadable parts
// are listed one to an indented line under the message.
int ended(const ReportProblems& problems, const Status& written)
{
    if (!written.ok())
        return fail(FileError, written.error);
    if (!problems.unreadable.isEmpty())
        return fail(PartlyRead, QStringLiteral("not complete; what could not be read:\n  ") +
                                    problems.unreadable.join(QStringLiteral("\n  ")));
    return 0;
}

} // namespace

History historyOf(const QString& dataFolder)
{
    return {dataFolder, historyFolderFor(dataFolder, currentDataFolderPlaces(false))};
}

int printHistory(const QString& dataFolder, const QString& name, DatePattern pattern)
{
    // The name becomes part of a path: only a person's name or the lists' own.
    const bool listsAsked = name == HistoryListsOption;
    // "Lists" gets past the usable-name test even though it may not be a person's name, so it can
    // fall back to the lists below; "--lists" skips the name list altogether.
    if (!listsAsked && name != HistoryListsName && !isUsablePersonName(name))
        return fail(UsageError, QStringLiteral("--history: '%1' is not a person's name; give one from the name "
                                               "list, or %2")
                                    .arg(name, HistoryListsOption));
    QString owner = ListsOwner;
    if (!listsAsked) {
        const ReadResult<NameListLines> names = readListedNames(dataFolder);
        if (!names.ok())
            return fail(FileError, names.error);
        // "Lists" on the name list means that person, with a note on standard error on how to
        // reach the lists; "Lists" not on it keeps ListsOwner; any other unlisted name is a usage
        // error.
        const bool listed = names.value.names.contains(name);
        if (listed && name == HistoryListsName)
            printTo(stderr, QStringLiteral("%1: %2 is a person here; for the name list and web sites give "
                                           "--history %3\n")
                                .arg(ProgramName, name, HistoryListsOption));
        if (listed)
            owner = name;
        else if (name != HistoryListsName)
            return fail(UsageError, QStringLiteral("--history: '%1' is not on the name list; give a name from it, "
                                                   "or %2")
                                        .arg(name, HistoryListsOption));
    }
    const History history = historyOf(dataFolder);
    const HistoryReport report = historyReport(history, dataFolder, owner, pattern);
    if (!report.error.isEmpty())
        return fail(FileError, report.error);
    const QString shown = owner == ListsOwner ? QStringLiteral("the name list and web sites") : name;
    QString text = report.text;
    // An empty report still prints one line, worded by whether anything was unreadable; the exit
    // code still comes from ended, so it is 3 when parts could not be read.
    if (text.isEmpty())
        text = report.unreadable.isEmpty() ? QStringLiteral("No earlier version of %1 has been kept yet.\n").arg(shown)
                                           : QStringLiteral("No earlier version of %1 could be read.\n").arg(shown);
    return ended(report, writeOutput(QStringLiteral("-"), text.toLocal8Bit()));
}

int printCounts(const QString& dataFolder, std::optional<QDate> since, const QString& csvTarget, DatePattern pattern)
{
    const History history = historyOf(dataFolder);
    const CountReport report = countReport(history, dataFolder, since, pattern);
    if (!report.error.isEmpty())
        return fail(FileError, report.error);
    // With no CSV target the whole plain-text report goes to standard output.
    if (csvTarget.isEmpty())
        return ended(report, writeOutput(QStringLiteral("-"), countReportText(report, pattern).toLocal8Bit()));
    // The CSV holds rows only; what it covered is said beside it.
    const Status written = writeOutput(csvTarget, countReportCsv(report, pattern));
    // The coverage line goes to standard error only after the CSV was written, so with "-"
    // standard output holds the CSV rows alone.
    if (written.ok())
        printTo(stderr, countCoverage(report, pattern) + QStringLiteral(".\n"));
    return ended(report, written);
}

} // namespace dosewick
