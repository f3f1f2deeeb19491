#pragma once

#include "core/dates.h"

#include <QDate>
#include <QString>
#include <optional>

namespace dosewick {

class History;

// The history kept for a data folder, for reading.
History historyOf(const QString& dataFolder);

// The names --history takes for the data folder's own files: "--lists" always, "Lists" while no
// person has that name.
inline const QString HistoryListsOption = QStringLiteral("--lists");
inline const QString HistoryListsName = QStringLiteral("Lists");

// --history NAME: the kept versions of a person's files, or of the lists, and what each save
// changed. Returns the exit code, as the other commands: 0 done, 1 a name that is not a listed
// person's, 2 the history, the data folder or the name list cannot be read or the output written,
// 3 a version, or a folder of versions, unreadable.
int printHistory(const QString& dataFolder, const QString& name, DatePattern pattern);

// --counts [--since DATE] [--csv FILE]: every recount of every listed person that differs from what
// the doses account for, and what was checked. `csvTarget` empty: plain text on standard output;
// "-": CSV on it, and what was checked on standard error.
int printCounts(const QString& dataFolder, std::optional<QDate> since, const QString& csvTarget, DatePattern pattern);

} // namespace dosewick
