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
    if (!now.ok() || (m_bytes && *m_bytes == now.value))
        return std::nullopt;
    return info.lastModified();
}

QString changedOnDiskQuestion(const QString& path, const QDateTime& changed)
{
    return QStringLiteral("%1 was changed by another program on %2, after Dosewick last read or saved it.\n\n"
                          "Replace it with what Dosewick shows now?")
        .arg(QDir::toNativeSeparators(path), QLocale::system().toString(changed, QLocale::ShortFormat));
}

} // namespace dosewick
