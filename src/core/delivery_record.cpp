/*
 * Keeps the quantity dialog's changes as one JSON line per record, in a file in the person's
 * history folder. Each record is tied by saveKey to the bytes of the save that wrote it. A save
 * calls recordsOfSave to select the changes the table still holds, then addDeliveryRecords before
 * writing its own file, and putBack with the returned DeliveryRecordsBefore if that write fails.
 * The count check reads the records back with readDeliveryRecords and matches them to a state's
 * bytes with dialogChangesOf.
 */
#include "core/delivery_record.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace dosewick {
namespace {

// One record a line, so that a damaged line loses no other.
QByteArray lineOf(const DeliveryRecord& record)
{
    // savedAt is written in UTC with milliseconds, so a record reads back the same whatever the
    // local time zone.
    const QJsonObject object{{QStringLiteral("save"), QString::fromLatin1(record.save)},
                             {QStringLiteral("savedAt"), record.savedAt.toUTC().toString(Qt::ISODateWithMs)},
                             {QStringLiteral("date"), record.date.toString(Qt::ISODate)},
                             {QStringLiteral("person"), record.person},
                             {QStringLiteral("medication"), record.medication},
                             {QStringLiteral("strength"), record.strength},
                             {QStringLiteral("added"), record.added}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<DeliveryRecord> recordOf(const QByteArray& line)
{
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    DeliveryRecord record{object.value(QStringLiteral("save")).toString().toLatin1(),
                          QDateTime::fromString(object.value(QStringLiteral("savedAt")).toString(), Qt::ISODateWithMs),
                          QDate::fromString(object.value(QStringLiteral("date")).toString(), Qt::ISODate),
                          object.value(QStringLiteral("person")).toString(),
                          object.value(QStringLiteral("medication")).toString(),
                          object.value(QStringLiteral("strength")).toString(),
                          object.value(QStringLiteral("added")).toDouble()};
    // A line that is not JSON gives an empty object and so an empty save, which fails the length
    // test. 64 is the hex length of a SHA-256 from saveKey. "added" must be a JSON number. The
    // other fields are not checked: a missing date reads as an invalid QDate.
    if (record.save.size() != 64 || !object.value(QStringLiteral("added")).isDouble())
        return std::nullopt;
    return record;
}

Status writeRecords(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // With no fallback, a save that cannot be written through a temporary file and then renamed
    // fails instead of overwriting the file in place.
    file.setDirectWriteFallback(false);
    // Permissions are set only on a file this write creates. An existing file keeps the mode it
    // has.
    const bool created = !QFileInfo::exists(path);
    if (file.open(QIODevice::WriteOnly) && (!created || file.setPermissions(PrivateFileMode)) &&
        file.write(bytes) == bytes.size() && file.commit())
        return {};
    return Status::failure(
        QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

// The history folder and the person's folder in it, made as the history makes them.
Status makeFolders(const History& history, const QString& person)
{
    // The parent of the history folder is made as an ordinary path. The history folder and the
    // person's folder below it are made private.
    if (!QDir().mkpath(QFileInfo(history.folder()).absolutePath()))
        return Status::failure(QStringLiteral("the folder %1 could not be made")
                                   .arg(QDir::toNativeSeparators(QFileInfo(history.folder()).absolutePath())));
    for (const QString& folder : {history.folder(), history.ownerFolder(person)})
        if (!QFileInfo(folder).isDir())
            if (Status made = makePrivateFolder(folder); !made.ok())
                return made;
    return {};
}

} // namespace

QByteArray saveKey(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QString deliveryRecordsPath(const History& history, const QString& person)
{
    // Not a version's name: the history lists it with none of them.
    return history.ownerFolder(person) + QStringLiteral("/quantity-dialog.jsonl");
}

ReadResult<std::vector<DeliveryRecord>> readDeliveryRecords(const History& history, const QString& person)
{
    const QString path = deliveryRecordsPath(history, person);
    // No file is not an error: the result has no records and no error text.
    if (!QFileInfo::exists(path))
        return {};
    const ReadResult<QByteArray> bytes = readFileBytes(path);
    if (!bytes.ok())
        return ReadResult<std::vector<DeliveryRecord>>::failure(bytes.error);
    ReadResult<std::vector<DeliveryRecord>> result;
    int unread = 0;
    for (const QByteArray& line : bytes.value.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        if (const std::optional<DeliveryRecord> record = recordOf(line))
            result.value.push_back(*record);
        else
            ++unread;
    }
    // The error text is set alongside the records that were read, so a caller gets both.
    if (unread > 0)
        result.error = QStringLiteral("%1 of the quantity dialog's records in %2 cannot be read")
                           .arg(unread)
                           .arg(QDir::toNativeSeparators(path));
    return result;
}

ReadResult<DeliveryRecordsBefore> addDeliveryRecords(const History& history, const QString& person,
                                                     const std::vector<DeliveryRecord>& records)
{
    using Result = ReadResult<DeliveryRecordsBefore>;
    // Nothing is written, and the returned path stays empty, so putBack does nothing for this
    // save.
    if (records.empty())
        return {};
    DeliveryRecordsBefore before{deliveryRecordsPath(history, person), std::nullopt};
    if (Status made = makeFolders(history, person); !made.ok())
        return Result::failure(made.error);
    QByteArray bytes;
    if (QFileInfo::exists(before.path)) {
        const ReadResult<QByteArray> read = readFileBytes(before.path);
        if (!read.ok())
            return Result::failure(read.error);
        before.bytes = read.value;
        // The same save again, after one that failed: its records once.
        for (const QByteArray& line : read.value.split('\n')) {
            const std::optional<DeliveryRecord> old = recordOf(line);
            // Every old record of the first new record's save key is dropped, so the new records
            // replace an earlier attempt of the same save. Blank lines are dropped too. A line
            // that cannot be read is kept as it is.
            if (!line.trimmed().isEmpty() && !(old && old->save == records.front().save))
                bytes += line + '\n';
        }
    }
    for (const DeliveryRecord& record : records)
        bytes += lineOf(record);
    if (Status written = writeRecords(before.path, bytes); !written.ok())
        return Result::failure(written.error);
    // The bytes from before the write are returned so that putBack can restore them if the save's
    // own write fails.
    return {before, {}};
}

Status putBack(const DeliveryRecordsBefore& before)
{
    if (before.path.isEmpty()) // nothing was added
        return {};
    // When there was a file before, its old bytes are rewritten. When there was none, the file
    // this save created is removed.
    if (before.bytes)
        return writeRecords(before.path, *before.bytes);
    if (QFileInfo::exists(before.path) && !QFile::remove(before.path))
        return Status::failure(QStringLiteral("Cannot remove %1").arg(QDir::toNativeSeparators(before.path)));
    return {};
}

std::vector<DeliveryRecord> recordsOfSave(const std::vector<DeliveryRecord>& changes, const Manifest& table,
                                          const QByteArray& bytes)
{
    const QByteArray key = saveKey(bytes);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<DeliveryRecord> records;
    for (const DeliveryRecord& change : changes) {
        bool held = false;
        for (int row = 0; row <= MaxRowIndex && !held; ++row)
            held = !change.medication.isEmpty() && table.text(row, Column::medname).trimmed() == change.medication &&
                   table.text(row, Column::strength).trimmed() == change.strength;
        if (!held)
            continue;
        records.push_back(change);
        // Every record of one save gets the same key and the same UTC time.
        records.back().save = key;
        records.back().savedAt = now;
    }
    return records;
}

std::vector<DialogChange> dialogChangesOf(const std::vector<DeliveryRecord>& records, const QByteArray& bytes)
{
    std::vector<DialogChange> changes;
    // With no records, the bytes are not hashed at all.
    if (records.empty())
        return changes;
    const QByteArray key = saveKey(bytes);
    for (const DeliveryRecord& record : records)
        if (record.save == key)
            changes.push_back({record.medication, record.strength, record.added});
    return changes;
}

} // namespace dosewick
