#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace dosewick {

// What a data file held when the program last read or wrote it, so that a save can tell whether
// another program (a second carer on a shared folder, a synchronising service) changed it since.
class FileStamp
{
public:
    FileStamp() = default;
    // Nothing: there was no file.
    explicit FileStamp(std::optional<QByteArray> bytes) : m_bytes(std::move(bytes)) {}

    // The file's modification time when it now holds something else; nothing when it is as
    // stamped, has gone, or cannot be read (a save then tells its own failure).
    std::optional<QDateTime> changedOnDisk(const QString& path) const;

private:
    std::optional<QByteArray> m_bytes;
};

// The question a save asks before it replaces a file that another program changed.
QString changedOnDiskQuestion(const QString& path, const QDateTime& changed);

} // namespace dosewick
