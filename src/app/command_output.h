#pragma once

// What the command line prints and how it ends, shared by its commands.

#include "core/text_file.h"
#include "core/whole_file.h"

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <cstdio>

namespace dosewick::command {

inline constexpr int UsageError = 1;
inline constexpr int FileError = 2;
inline constexpr int PartlyRead = 3; // done, but a part of what was asked could not be read

// The name the program is called by in what it prints, whatever path started it.
inline const QString ProgramName = QStringLiteral("dosewick");

// Writes all of `bytes`; false, with errno set, when the stream would not take them.
inline bool writeAll(FILE* stream, const QByteArray& bytes)
{
    const auto size = static_cast<std::size_t>(bytes.size());
    return std::fwrite(bytes.constData(), 1, size, stream) == size && std::fflush(stream) == 0 &&
           std::ferror(stream) == 0;
}

inline void printTo(FILE* stream, const QString& text)
{
    writeAll(stream, text.toLocal8Bit());
}

inline int fail(int code, const QString& message)
{
    QString text = ProgramName + QStringLiteral(": ") + message + u'\n';
    if (code == UsageError)
        text += QStringLiteral("Try '%1 --help' for more information.\n").arg(ProgramName);
    printTo(stderr, text);
    return code;
}

inline int printed(const QString& text)
{
    if (writeAll(stdout, text.toLocal8Bit()))
        return 0;
    return fail(FileError, QStringLiteral("standard output could not be written: ") + qt_error_string(errno));
}

// Writes a command's output to a file, whole, or to standard output for "-", straight away:
// there is no file to replace whole.
inline Status writeOutput(const QString& target, const QByteArray& bytes)
{
    if (target != QLatin1String("-"))
        return writeFileWhole(target, bytes);
    if (!writeAll(stdout, bytes))
        return Status::failure(QStringLiteral("standard output could not be written: ") + qt_error_string(errno));
    return {};
}

} // namespace dosewick::command
