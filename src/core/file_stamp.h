#pragma once

#include "core/utf8_form.h"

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
    [[nodiscard]] std::optional<QDateTime> changedOnDisk(const QString& path) const;

    // Whether the file held text another program saved as UTF-8 (looksLikeUtf8).
    [[nodiscard]] bool heldUtf8() const { return m_bytes && looksLikeUtf8(*m_bytes); }
    // Whether writing `bytes` turns that UTF-8 text into Windows-1252 (reEncodes).
    [[nodiscard]] bool reEncodedBy(QByteArrayView bytes) const { return m_bytes && reEncodes(*m_bytes, bytes); }
    [[nodiscard]] size_t hash() const { return m_bytes ? qHash(*m_bytes) : 0; }

private:
    std::optional<QByteArray> m_bytes;
};

// The question a save asks before it replaces a file that another program changed.
QString changedOnDiskQuestion(const QString& path, const QDateTime& changed);
// What a window says when it reads a file that another program saved as UTF-8, and what a save
// asks before it would write Windows-1252 letters into it.
QString writtenAsUtf8Warning(const QString& path);
QString reEncodeQuestion(const QString& path);

} // namespace dosewick
