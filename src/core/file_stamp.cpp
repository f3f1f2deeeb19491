/*
 * Holds the bytes a data file had when it was last read or written, and compares the file on disk
 * against them. changedOnDisk rereads the whole file and reports its modification time only when
 * the content differs. The free functions build the message texts a window shows or asks around a
 * save. Each message puts the path in native separator form.
 */
#include "core/file_stamp.h"

#include "core/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace dosewick {

std::optional<QDateTime> FileStamp::changedOnDisk(const QString& path) const
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const ReadResult<QByteArray> now = readFileBytes(path);
    // A stamp made with no file has no bytes, so any readable file found later counts as changed.
    // A file that cannot be read counts as unchanged.
    if (!now.ok() || (m_bytes && *m_bytes == now.value))
        return std::nullopt;
    return info.lastModified();
}

QString changedOnDiskQuestion(const QString& path, const QDateTime& changed)
{
    // The time is written in the system locale's short format.
    return QStringLiteral("%1 was changed by another program on %2, after Dosewick last read or saved it.\n\n"
                          "Replace it with what Dosewick shows now?")
        .arg(QDir::toNativeSeparators(path), QLocale::system().toString(changed, QLocale::ShortFormat));
}

QString writtenAsUtf8Warning(const QString& path)
{
    return QStringLiteral("%1 was saved as UTF-8 by another program. Dosewick reads its files as Windows-1252, so "
                          "letters beyond A to Z in it show as other letters here (\"\u00c5\u00bbelazo\" for "
                          "\"\u017belazo\").\n\nThe file stays as it is until you save it.")
        .arg(QDir::toNativeSeparators(path));
}

QString reEncodeQuestion(const QString& path)
{
    return QStringLiteral("%1 was saved as UTF-8 by another program. Saving writes the letters beyond A to Z "
                          "that you typed as Windows-1252, as Dosewick writes all its files: the other program "
                          "will show them as other letters. What the file already holds stays as it is.\n\n"
                          "Save anyway? No leaves the file as it is.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace dosewick
