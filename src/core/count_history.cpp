/*
 * Builds the count check's list of manifest states for one person, and gives each one the day it
 * was saved and the quantity dialog's changes that went with it. personManifestStates reads every
 * kept version of the manifest file, then the file on disk, into SavedManifest entries, and
 * records each version's time as it goes. It then reads the person's delivery records and passes
 * both to addSaves. addSaves pairs each state with the time the state before it was replaced, and
 * with the records whose save key matches its bytes.
 */
#include "core/count_history.h"

#include "core/manifest_file.h"
#include "core/text_file.h"

#include <QFileInfo>

namespace dosewick {

void addSaves(std::vector<SavedManifest>& oldestFirst, const std::vector<QDateTime>& replacedAt,
              const std::vector<DeliveryRecord>& records)
{
    // State 0 keeps no save day and no dialog changes. State i takes replacedAt[i - 1], and the
    // bound on i stops the loop at whichever list ends first.
    for (std::size_t i = 1; i < oldestFirst.size() && i - 1 < replacedAt.size(); ++i) {
        SavedManifest& state = oldestFirst[i];
        if (replacedAt[i - 1].isValid())
            state.savedOn = replacedAt[i - 1].toLocalTime().date();
        if (state.bytes)
            state.dialog = dialogChangesOf(records, *state.bytes);
    }
}

PersonStates personManifestStates(const History& history, const QString& person, const QString& manifestPath)
{
    PersonStates found;
    std::vector<QDateTime> replacedAt;
    const std::vector<KeptVersion> versions = history.versions(person);
    // Walks the versions from last to first, so states come out in the reverse of the order
    // versions() gives them.
    for (std::size_t i = versions.size(); i-- > 0;) {
        const KeptVersion* version = &versions[i];
        if (version->file != ManifestFileName)
            continue;
        const ReadResult<QByteArray> bytes = readFileBytes(version->path);
        if (!bytes.ok())
            found.unreadable << QStringLiteral("a kept version: ") + bytes.error;
        // A version that cannot be read still takes its place, as none, so that states and
        // replacedAt stay paired index by index.
        found.states.push_back({bytes.ok() ? std::optional<QByteArray>(bytes.value) : std::nullopt, {}, {}});
        replacedAt.push_back(version->time);
    }
    if (QFileInfo::exists(manifestPath)) {
        const ReadResult<QByteArray> bytes = readFileBytes(manifestPath);
        if (!bytes.ok())
            found.unreadable << bytes.error;
        found.states.push_back({bytes.ok() ? std::optional<QByteArray>(bytes.value) : std::nullopt, {}, {}});
        found.endsWithFile = true;
    }
    const ReadResult<std::vector<DeliveryRecord>> records = readDeliveryRecords(history, person);
    if (!records.ok())
        found.unreadable << records.error;
    // A failed read of the records still runs addSaves with whatever value it returned, so save
    // days are filled in anyway.
    addSaves(found.states, replacedAt, records.value);
    return found;
}

} // namespace dosewick
