#pragma once

#include "core/count_check.h"
#include "core/dates.h"
#include "core/history.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace dosewick {

// What a report of the history read, and what it could not: `error` when nothing could be read
// (the data folder, the name list, the history folder), `unreadable` for parts left out.
struct ReportProblems
{
    QString error;
    QStringList unreadable;
};

// Every kept version of one owner's files (a person, or the lists), newest first: one line per
// change, "13/12/2026 11:09:22  medication  row 1 Aspirin: Quantity 60 → 56".
struct HistoryReport : ReportProblems
{
    QString text;
};
HistoryReport historyReport(const History& history, const QString& dataFolder, const QString& owner,
                            DatePattern pattern);

// Every recount of every listed person that differs from what the doses account for, oldest
// first; with `since`, those counted on or after it. A recount that could not be judged (a kept
// version before it unreadable) is named among the parts left out.
struct CountLine
{
    QString person;
    CountDifference difference;
};
struct CountReport : ReportProblems
{
    std::vector<CountLine> lines;
    int checked = 0; // recounts judged, those that agree with the doses too
    int unjudged = 0;
    std::optional<QDate> since;
};
CountReport countReport(const History& history, const QString& dataFolder, std::optional<QDate> since,
                        DatePattern pattern);
// The differing recounts, one a line, then what was covered (countCoverage).
QString countReportText(const CountReport& report, DatePattern pattern);
QByteArray countReportCsv(const CountReport& report, DatePattern pattern);
// What the report covered: "3 recounts checked, 1 differs"; "No recount was saved since 16/03/2028".
QString countCoverage(const CountReport& report, DatePattern pattern);

// The latest recount of each medication, by medication and strength (trimmed), while it differs
// from what the doses account for: every kept version of the manifest and the file at
// `manifestPath`. A later recount that agrees clears it; none without versions.
using CountNotes = std::map<std::pair<QString, QString>, CountDifference>;
CountNotes lastSaveCountNotes(const History& history, const QString& person, const QString& manifestPath,
                              DatePattern pattern);

// Why the history folder cannot be read; empty when it can, or does not exist yet.
QString historyFolderProblem(const History& history);
// The folders of `owner`'s versions that cannot be read, whose versions no listing can show.
QStringList unreadableVersionFolders(const History& history, const QString& owner);

} // namespace dosewick
