#pragma once

#include "core/count_check.h"
#include "core/delivery_record.h"
#include "core/history.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace dosewick {

// Gives states of one manifest, oldest first, the day a save wrote each and what the quantity
// dialog added before that save: `replacedAt[i]` is when state i was replaced (its kept version's
// time), which is when state i + 1 was written.
void addSaves(std::vector<SavedManifest>& oldestFirst, const std::vector<QDateTime>& replacedAt,
              const std::vector<DeliveryRecord>& records);

// The count check's states of `person`'s manifest: every kept version, oldest first, one that
// cannot be read as none, then the file at `manifestPath` when it exists, so that a save not yet
// kept is judged too. `unreadable` names what could not be read: a kept version, the file, the
// quantity dialog's records.
struct PersonStates
{
    std::vector<SavedManifest> states;
    QStringList unreadable;
    bool endsWithFile = false; // the last state is the file on disk, not a kept version
};
PersonStates personManifestStates(const History& history, const QString& person, const QString& manifestPath);

} // namespace dosewick
