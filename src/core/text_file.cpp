#include "core/text_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace dosewick {

namespace {

// Far beyond any data file the program writes; keeps a stray huge file from exhausting memory.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

const char* const CodePage = "windows-1252";

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString decodeText(const QByteArray& bytes)
{
    QStringDecoder decoder(CodePage);
    if (!decoder.isValid()) // a Qt built without ICU
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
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

QString FieldStream::nextField()
{
    if (atEnd())
        return {};
    const QString& line = m_lines.at(m_line);
    const qsizetype comma = line.indexOf(u',', m_column);
    if (comma < 0) {
        QString field = line.mid(m_column);
        ++m_line;
        m_column = 0;
        return field;
    }
    QString field = line.mid(m_column, comma - m_column);
    m_column = comma + 1;
    return field;
}

QString FieldStream::nextLine()
{
    if (atEnd())
        return {};
    QString rest = m_lines.at(m_line).mid(m_column);
    ++m_line;
    m_column = 0;
    return rest;
}

ReadResult<QByteArray> readFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult<QByteArray>::failure(
            QStringLiteral("Cannot open %1: %2").arg(shown(path), file.errorString()));
    if (file.size() > MaxFileSize)
        return ReadResult<QByteArray>::failure(QStringLiteral("%1 is too large to be a data file").arg(shown(path)));
    QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return ReadResult<QByteArray>::failure(
            QStringLiteral("Cannot read %1: %2").arg(shown(path), file.errorString()));
    if (bytes.size() > MaxFileSize)
        return ReadResult<QByteArray>::failure(QStringLiteral("%1 is too large to be a data file").arg(shown(path)));
    return {std::move(bytes), {}};
}

ReadResult<QStringList> readLines(const QString& path)
{
    ReadResult<QByteArray> bytes = readFileBytes(path);
    if (!bytes.ok())
        return ReadResult<QStringList>::failure(bytes.error);
    return {splitLines(decodeText(bytes.value)), {}};
}

Status saveFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("Cannot save %1: %2").arg(shown(path), file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(shown(path), reason));
    }
    if (!file.commit())
        return Status::failure(QStringLiteral("Cannot save %1: %2").arg(shown(path), file.errorString()));
    return {};
}

Status saveTextAtomically(const QString& path, const QString& text)
{
    const std::optional<QByteArray> bytes = encodeText(text);
    if (!bytes)
        return Status::failure(QStringLiteral("Cannot save %1: it holds a character that the Windows-1252 code "
                                              "page cannot hold")
                                   .arg(shown(path)));
    return saveFileAtomically(path, *bytes);
}

} // namespace dosewick
