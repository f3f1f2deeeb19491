#include "core/text_file.h"

#include "core/history.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dosewick {

namespace {

// Far beyond any data file the program writes; keeps a stray huge file from exhausting memory.
constexpr qint64 MaxFileSize = qint64{64} * 1024 * 1024;

const char* const CodePage = "windows-1252";

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

namespace {

// Every byte of the code page stands for one character of its own, so the converter is asked once
// for all 256 and decoding is a table look-up; looking the converter up by name costs more than
// reading a whole data file.
struct ByteTable
{
    std::array<char16_t, 256> characters{};
    bool valid = false;
};

const ByteTable& codePageTable()
{
    static const ByteTable table = [] {
        ByteTable t;
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        QStringDecoder decoder(CodePage);
        const QString decoded = decoder.isValid() ? decoder.decode(all) : QString::fromLatin1(all); // no ICU
        t.valid = decoded.size() == 256 && !decoder.hasError();
        for (int b = 0; b < 256 && t.valid; ++b)
            t.characters[static_cast<std::size_t>(b)] = decoded.at(b).unicode();
        return t;
    }();
    return table;
}

} // namespace

QString decodeText(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    const ByteTable& table = codePageTable();
    if (!table.valid) {
        QStringDecoder decoder(CodePage);
        return decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
    }
    // A field of one ASCII character (a dose, a blank, Lead Days) is shared rather than made anew:
    // a table holds many of them.
    if (bytes.size() == 1 && static_cast<unsigned char>(bytes.front()) < 0x80) {
        static const std::array<QString, 128> single = [] {
            std::array<QString, 128> texts;
            for (std::size_t c = 0; c < texts.size(); ++c)
                texts[c] = QString(QChar(static_cast<char16_t>(c)));
            return texts;
        }();
        return single[static_cast<unsigned char>(bytes.front())];
    }
    // Plain ASCII, by far the most common, is the same in every code page.
    unsigned char high = 0;
    for (const char byte : bytes)
        high |= static_cast<unsigned char>(byte);
    if (high < 0x80)
        return QString::fromLatin1(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes)
        *out++ = table.characters[static_cast<unsigned char>(byte)];
    return text;
}

bool decodesTo(QByteArrayView bytes, const QString& text)
{
    // One character per byte.
    if (bytes.size() != text.size())
        return false;
    const ByteTable& table = codePageTable();
    if (!table.valid)
        return decodeText(bytes) == text;
    const QChar* character = text.constData();
    for (const char byte : bytes)
        if ((character++)->unicode() != table.characters[static_cast<unsigned char>(byte)])
            return false;
    return true;
}

std::optional<QByteArray> encodeText(const QString& text)
{
    QStringEncoder encoder(CodePage);
    if (!encoder.isValid())
        encoder = QStringEncoder(QStringConverter::Latin1);
    QByteArray bytes = encoder.encode(text);
    // A single-byte code page gives one byte per character; anything else (a lone surrogate is
    // dropped without an error flag) means a character was lost.
    if (encoder.hasError() || bytes.size() != text.size())
        return std::nullopt;
    return bytes;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

bool isPlainLineValue(const QString& value)
{
    return !value.contains(u'\r') && !value.contains(u'\n');
}

bool isPlainFieldValue(const QString& value)
{
    return !value.contains(u',') && isPlainLineValue(value);
}

QString checkFieldValue(const QString& value, const QString& what)
{
    if (value.contains(u','))
        return QStringLiteral("%1 holds a comma, which the file cannot keep: \"%2\"").arg(what, value);
    return checkLineValue(value, what);
}

QString checkLineValue(const QString& value, const QString& what)
{
    if (!isPlainLineValue(value))
        return QStringLiteral("%1 holds a line break, which the file cannot keep").arg(what);
    return {};
}

namespace {

// The first CR or LF at or after `from`, else the end.
qsizetype lineEndFrom(QByteArrayView bytes, qsizetype from)
{
    const char* begin = bytes.data() + from;
    const auto length = static_cast<std::size_t>(bytes.size() - from);
    const void* lf = std::memchr(begin, '\n', length);
    const std::size_t beforeLf = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : length;
    const void* cr = std::memchr(begin, '\r', beforeLf);
    return from +
           static_cast<qsizetype>(cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - begin) : beforeLf);
}

// The position after the line end at `end`.
qsizetype afterLineEnd(QByteArrayView bytes, qsizetype end)
{
    if (end >= bytes.size())
        return end;
    return end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
}

} // namespace

QStringList decodeLines(QByteArrayView bytes)
{
    QStringList lines;
    for (qsizetype pos = 0; pos < bytes.size();) {
        const qsizetype end = lineEndFrom(bytes, pos);
        lines.append(decodeText(bytes.sliced(pos, end - pos)));
        pos = afterLineEnd(bytes, end);
    }
    return lines;
}

void FieldStream::skipLineEnd(qsizetype end)
{
    m_pos = afterLineEnd(m_bytes, end);
    m_inLine = false;
}

QString FieldStream::nextField()
{
    if (atEnd())
        return {};
    const qsizetype end = lineEndFrom(m_bytes, m_pos);
    const qsizetype comma = m_bytes.first(end).indexOf(',', m_pos);
    if (comma < 0) {
        QString field = decodeText(m_bytes.sliced(m_pos, end - m_pos));
        skipLineEnd(end);
        return field;
    }
    QString field = decodeText(m_bytes.sliced(m_pos, comma - m_pos));
    m_pos = comma + 1;
    m_inLine = true;
    return field;
}

QByteArrayView FieldStream::nextLineBytes()
{
    if (atEnd())
        return {};
    const qsizetype end = lineEndFrom(m_bytes, m_pos);
    const QByteArrayView rest = m_bytes.sliced(m_pos, end - m_pos);
    skipLineEnd(end);
    return rest;
}

namespace {

// Reads the whole file into `buffer` (a QByteArray or a FileBuffer). The buffer is the size of
// the file and one byte more, so that the end is seen in one read; it grows only for a file that
// is longer than it said (one that is being written, or a device).
template <typename Buffer> Status readWhole(const QString& path, Buffer& buffer)
{
    QFile file(path);
    // Unbuffered: the bytes go straight into the buffer, not through QFile's own buffer first.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Status::failure(QStringLiteral("Cannot open %1: %2").arg(shown(path), file.errorString()));
    const auto tooLarge = [&] {
        return Status::failure(QStringLiteral("%1 is too large to be a data file").arg(shown(path)));
    };
    if (file.size() > MaxFileSize)
        return tooLarge();
    buffer.resize(static_cast<qsizetype>(file.size()) + 1);
    qint64 total = 0;
    for (;;) {
        if (total == buffer.size()) {
            if (total > MaxFileSize)
                return tooLarge();
            buffer.resize(static_cast<qsizetype>(std::min(std::max<qint64>(total * 2, 4096), MaxFileSize + 1)));
        }
        const qint64 wanted = buffer.size() - total;
        const qint64 read = file.read(buffer.data() + total, wanted);
        if (read < 0)
            return Status::failure(QStringLiteral("Cannot read %1: %2").arg(shown(path), file.errorString()));
        total += read;
        // A file of its own size is read in one call: a short read of a file on disk is its end.
        if (read < wanted && !file.isSequential())
            break;
        if (read == 0)
            break;
    }
    buffer.resize(static_cast<qsizetype>(total));
    return {};
}

} // namespace

ReadResult<QByteArray> readFileBytes(const QString& path)
{
    ReadResult<QByteArray> result;
    result.error = readWhole(path, result.value).error;
    if (!result.ok())
        result.value.clear();
    return result;
}

Status readFileInto(const QString& path, FileBuffer& buffer)
{
    return readWhole(path, buffer);
}

ReadResult<QStringList> readLines(const QString& path)
{
    ReadResult<QByteArray> bytes = readFileBytes(path);
    if (!bytes.ok())
        return ReadResult<QStringList>::failure(bytes.error);
    return {decodeLines(bytes.value), {}};
}

Status makePrivateFolder(const QString& path)
{
    QString folder = path;
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    const auto failed = [&](const QString& reason) {
        return Status::failure(QStringLiteral("Cannot create the folder %1: %2").arg(shown(folder), reason));
    };
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QFileInfo(parent).isDir())
        return failed(QStringLiteral("the folder %1 does not exist").arg(shown(parent)));
    if (QFileInfo(folder).exists() || QFileInfo(folder).isSymLink())
        return failed(QStringLiteral("a file or folder of that name exists already"));
#ifdef Q_OS_UNIX
    if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0) {
        // The name itself would run off any message box: say what is wrong in words instead.
        const long longest = ::pathconf(QFile::encodeName(parent).constData(), _PC_NAME_MAX);
        const QString name = QFileInfo(folder).fileName();
        if (errno == ENAMETOOLONG && longest > 0 && QFile::encodeName(name).size() > longest)
            return Status::failure(QStringLiteral("Cannot create the folder: a name of %1 characters is longer than a "
                                                  "folder's name may be here (%2 bytes at most). It was to go into %3")
                                       .arg(name.size())
                                       .arg(longest)
                                       .arg(shown(parent)));
        return failed(qt_error_string(errno));
    }
#else
    if (!QDir().mkdir(folder))
        return failed(QStringLiteral("the system refused it"));
#endif
    return {};
}

Status saveFileAtomically(const QString& path, const QByteArray& bytes, History* history)
{
    // The version being replaced is kept first; a full disk stops the save with the file as it was.
    QString keptVersion;
    if (history)
        if (Status kept = history->keep(path, &keptVersion); !kept.ok())
            return kept;
    // A save that fails leaves no version behind: the history lists saves that happened.
    const auto failed = [&](const QString& message) {
        if (!keptVersion.isEmpty())
            history->takeBack(keptVersion);
        return Status::failure(message);
    };
    const bool created = !QFileInfo::exists(path);
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return failed(QStringLiteral("Cannot save %1: %2").arg(shown(path), file.errorString()));
    // A replaced file keeps its mode (the save file copies it); a new one is the user's alone.
    if (created && !file.setPermissions(PrivateFileMode)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(QStringLiteral("Cannot save %1: %2").arg(shown(path), reason));
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(QStringLiteral("Cannot write %1: %2").arg(shown(path), reason));
    }
    // The new bytes reach the disk first, and with them the kept version's name (one journal
    // commit on the usual file systems), so that the history folder's own flush has nothing
    // left to do; both before the file is replaced.
    if (!keptVersion.isEmpty()) {
#ifdef Q_OS_UNIX
        if (::fsync(file.handle()) != 0) {
            const QString reason = qt_error_string(errno);
            file.cancelWriting();
            return failed(QStringLiteral("Cannot write %1: %2").arg(shown(path), reason));
        }
#endif
        history->flushKept(keptVersion, path);
    }
    if (!file.commit())
        return failed(QStringLiteral("Cannot save %1: %2").arg(shown(path), file.errorString()));
    return {};
}

Status saveTextAtomically(const QString& path, const QString& text, History* history)
{
    const std::optional<QByteArray> bytes = encodeText(text);
    if (!bytes)
        return Status::failure(QStringLiteral("Cannot save %1: it holds a character that the Windows-1252 code "
                                              "page cannot hold")
                                   .arg(shown(path)));
    return saveFileAtomically(path, *bytes, history);
}

} // namespace dosewick
