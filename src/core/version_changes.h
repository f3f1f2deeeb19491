#pragma once

#include "core/dates.h"
#include "core/delivery_record.h"
#include "core/history.h"
#include "core/manifest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace dosewick {

// A column's caption as the main window's heading shows it ("Audit Date"); empty for Rem. Qty.
QString columnCaption(Column column);

// When a version was replaced, as the user reads it: the date in the program's order, local time.
QString versionTimeText(const QDateTime& time, DatePattern pattern);

// A data file by what it holds, in the words the history shows: "medication", "details",
// "notes", "web sites", "names"; the file name for any other.
QString fileInWords(const QString& fileName);
// A data file other than the medication as it reads: the details field by field ("Doctor: Dr
// Jones", "empty" for a blank), any other its lines.
QString fileAsItReads(const QString& fileName, const QByteArray& bytes);

// What a save of the data file `fileName` changed, in words, from the bytes it replaced to the
// bytes it wrote: one line per changed row, field or kind of line, as
// "row 3 Aspirin: Quantity 28 → 56, Audit Date 01/12/2026 → 13/12/2026" or
// "notes: 2 lines added". Rows are numbered from 1, as the user counts them. Rows are matched by
// Medication and Strength, not by place: "removed Ramipril 5mg", "added Paracetamol 500mg (row 1)",
// "Aspirin 75mg moved from row 3 to row 1"; a changed name is one removed and one added.
QStringList describeChanges(const QString& fileName, const QByteArray& before, const QByteArray& after);

// A kept version with what the save that replaced it changed.
struct VersionEntry
{
    KeptVersion version;
    QStringList changes;
    bool unreadable = false; // the kept bytes could not be read; `changes` says why
};

// The versions of one owner, newest first as History lists them, each described from its bytes to
// those of the next newer version of the same file, or for the newest to the file as it is now
// (`current` gives those bytes by file name, empty when it cannot be read); a save of a manifest that recounted a row
// differing from what the doses account for says so too, naming the medication after its own line,
// told deliveries by the quantity dialog's `records`. Each file is read once.
std::vector<VersionEntry> describeVersions(const std::vector<KeptVersion>& versions,
                                           const std::function<QByteArray(const QString& file)>& current,
                                           DatePattern pattern, const std::vector<DeliveryRecord>& records = {});

} // namespace dosewick
