#pragma once

#include "core/count_check.h"
#include "core/history.h"
#include "core/manifest.h"
#include "core/text_file.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace dosewick {

// What the quantity dialog added to a row (taken away: below zero), kept in the history folder
// with the save that wrote it: the count check tells that delivery from a recount, and an order
// can be closed by it.
struct DeliveryRecord
{
    QByteArray save;   // saveKey() of the bytes that save wrote
    QDateTime savedAt; // UTC
    QDate date;        // the day the dialog added it
    QString person;    // as named at the save; the records move with the person's versions
    QString medication;
    QString strength;
    double added = 0;
};

// What names the bytes a save wrote: their SHA-256, in hex.
QByteArray saveKey(const QByteArray& bytes);

// Where `person`'s records are: beside their kept versions, so that a rename, a removal and a
// deletion of the person take them along. Never in the person's folder.
QString deliveryRecordsPath(const History& history, const QString& person);

// Every record of `person`, oldest first; none without a file. A line that cannot be read is
// left out and makes `error` say so, the others are given all the same.
ReadResult<std::vector<DeliveryRecord>> readDeliveryRecords(const History& history, const QString& person);

// The records file as it was before a save added to it, to be put back when that save fails.
struct DeliveryRecordsBefore
{
    QString path;                    // empty: nothing was added
    std::optional<QByteArray> bytes; // none: there was no file
};
// Adds the records of one save before it writes its file, in place of any of the same save key
// (the same bytes saved again after a failure). A record whose bytes never reach the disk
// matches nothing.
ReadResult<DeliveryRecordsBefore> addDeliveryRecords(const History& history, const QString& person,
                                                     const std::vector<DeliveryRecord>& records);
Status putBack(const DeliveryRecordsBefore& before);

// The dialog's changes to an unsaved table (save key and time not yet set) that the table saved as
// `bytes` still holds a row for, as the records of that save.
std::vector<DeliveryRecord> recordsOfSave(const std::vector<DeliveryRecord>& changes, const Manifest& table,
                                          const QByteArray& bytes);

// What the dialog changed before the save that wrote `bytes`.
std::vector<DialogChange> dialogChangesOf(const std::vector<DeliveryRecord>& records, const QByteArray& bytes);

} // namespace dosewick
