#pragma once

#include "core/history.h"

#include <array>
#include <deque>
#include <vector>

// How one owner's versions are thinned out (versionsToDrop), for the history that keeps them.
namespace dosewick::thinning {

// Which share of the budget a file's versions count against, as an index into an array of three.
enum Share { DataFiles, Notes, OtherFiles };
Share shareOf(const QString& file);
std::array<qint64, 3> sizesOf(const HistoryShares& shares);

bool newerFirst(const KeptVersion& a, const KeptVersion& b);
// versionsToDrop() over versions in the order of the saves (savedLater), in place: the remembered
// list is passed without a copy of each version.
std::vector<const KeptVersion*> droppedVersions(const std::deque<KeptVersion>& versions, const QDateTime& now,
                                                const HistoryShares& shares);

} // namespace dosewick::thinning
