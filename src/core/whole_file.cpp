#include "core/whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <filesystem>
#include <system_error>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace dosewick {
namespace {

Status failure(const QString& path, const QString& reason)
{
    return Status::failure(QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(path), reason));
}

// Until every byte has reached the disk, the file system may still refuse them.
bool syncToDisk(QFile& file, QString& reason)
{
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0) {
        reason = qt_error_string(errno);
        return false;
    }
#else
    Q_UNUSED(file);
    Q_UNUSED(reason);
#endif
    return true;
}

} // namespace

Status writeFileWhole(const QString& path, QByteArrayView bytes)
{
    const QFileInfo given(path);
    // A link is followed, so that it keeps pointing at the new file.
    const QFileInfo target(given.isSymLink() && given.exists() ? given.canonicalFilePath() : given.absoluteFilePath());
    if (target.isDir())
        return failure(path, QStringLiteral("it is a folder"));
    if (target.exists() && !target.isFile())
        return failure(path, QStringLiteral("it is a device or a pipe, not an ordinary file"));
    // The rename could replace it, but a file made read-only was meant to stay.
    if (target.exists() && !target.isWritable())
        return failure(path, QStringLiteral("it is read-only"));

    // Hidden beside the target, so that the rename stays on one file system; 0600 from the start.
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return failure(path, temporary.errorString());
    // A short write says why only when asked to write the rest.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 step = temporary.write(bytes.data() + written, bytes.size() - written);
        if (step <= 0)
            return failure(path, temporary.errorString());
        written += step;
    }
    if (!temporary.flush())
        return failure(path, temporary.errorString());
    QString reason;
    if (!syncToDisk(temporary, reason))
        return failure(path, reason);
    temporary.close();
    if (temporary.error() != QFileDevice::NoError)
        return failure(path, temporary.errorString());
    const QFileDevice::Permissions mode = target.exists() ? target.permissions() : PrivateFileMode;
    if (!temporary.setPermissions(mode))
        return failure(path, temporary.errorString());

    std::error_code error;
    std::filesystem::rename(std::filesystem::path(temporary.fileName().toStdU16String()),
                            std::filesystem::path(target.absoluteFilePath().toStdU16String()), error);
    if (error)
        return failure(path, QString::fromLocal8Bit(error.message()));
    temporary.setAutoRemove(false);
    return {};
}

} // namespace dosewick
