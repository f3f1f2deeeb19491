#include "app/history_commands.h"

#include "app/command_output.h"
#include "core/folders.h"
#include "core/history_report.h"
#include "platform/data_folder.h"

namespace dosewick {
namespace {

using namespace command;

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
    return History(dataFolder, historyFolderFor(dataFolder, currentDataFolderPlaces(false)));
}

int printHistory(const QString& dataFolder, const QString& name, DatePattern pattern)
{
    // The name becomes part of a path: only a person's name or the lists' own.
    const bool lists = name == HistoryListsName;
    if (!lists && !isUsablePersonName(name))
        return fail(UsageError, QStringLiteral("--history: '%1' is not a person's name; give one from the name "
                                               "list, or \"%2\"")
                                    .arg(name, HistoryListsName));
    const History history = historyOf(dataFolder);
    const HistoryReport report = historyReport(history, dataFolder, lists ? ListsOwner : name, pattern);
    if (!report.error.isEmpty())
        return fail(FileError, report.error);
    const QString text =
        report.text.isEmpty() ? QStringLiteral("No earlier version of %1 has been kept yet.\n").arg(name) : report.text;
    return ended(report, writeOutput(QStringLiteral("-"), text.toLocal8Bit()));
}

int printCounts(const QString& dataFolder, std::optional<QDate> since, const QString& csvTarget, DatePattern pattern)
{
    const History history = historyOf(dataFolder);
    const CountReport report = countReport(history, dataFolder, since, pattern);
    if (!report.error.isEmpty())
        return fail(FileError, report.error);
    const QByteArray bytes =
        csvTarget.isEmpty() ? countReportText(report, pattern).toLocal8Bit() : countReportCsv(report, pattern);
    return ended(report, writeOutput(csvTarget.isEmpty() ? QStringLiteral("-") : csvTarget, bytes));
}

} // namespace dosewick
