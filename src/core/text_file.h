#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <optional>
#include <utility>

namespace dosewick {

class History;

// The outcome of a file step: empty on success, otherwise what went wrong in words for the user.
struct Status
{
    QString error;

    [[nodiscard]] bool ok() const { return error.isEmpty(); }
    static Status failure(QString message) { return Status{std::move(message)}; }
};

// A value read from a file, or why it could not be read.
template <typename T> struct ReadResult
{
    T value{};
    QString error;

    [[nodiscard]] bool ok() const { return error.isEmpty(); }
    static ReadResult failure(QString message) { return ReadResult{T{}, std::move(message)}; }
};

inline const QString LineEnd = QStringLiteral("\r\n");

// Data files are Windows-1252 so that data folders made on Windows stay readable. Decoding never
// fails: every byte has a character. Encoding fails on any character the code page cannot hold.
QString decodeText(QByteArrayView bytes);
std::optional<QByteArray> encodeText(const QString& text);
// Whether the bytes decode to `text`, found without decoding them.
bool decodesTo(QByteArrayView bytes, const QString& text);

// Whole lines: a line ends at CR LF, or at a lone CR or LF. A last line without its line end
// counts the same as one with it, so text ending in a line end has no empty line after it.
QStringList splitLines(const QString& text);
// The same for the bytes of a file, each line decoded: CR, LF and the comma are single bytes of
// the code page, so a file splits the same before decoding as after.
QStringList decodeLines(QByteArrayView bytes);

// The values of a comma-separated file have no escape: a value that holds a comma or a line
// break would change the file's layout. Returns the error for `what`, or empty when fine.
bool isPlainFieldValue(const QString& value);
bool isPlainLineValue(const QString& value);
QString checkFieldValue(const QString& value, const QString& what);
QString checkLineValue(const QString& value, const QString& what);

// The fields of a file read one after another regardless of lines: a line with k commas gives
// k + 1 fields, an empty line one empty field, and a field read past the end is empty. Lines end
// as splitLines() ends them. Reads the bytes in place and decodes only the values handed out.
class FieldStream
{
public:
    // The bytes must outlive the stream.
    explicit FieldStream(QByteArrayView bytes) : m_bytes(bytes) {}
    explicit FieldStream(QByteArray&&) = delete; // would leave the stream reading freed bytes

    [[nodiscard]] bool atEnd() const { return !m_inLine && m_pos >= m_bytes.size(); }
    QString nextField();
    // The rest of the current line, however many commas it holds.
    QString nextLine() { return decodeText(nextLineBytes()); }
    // The same undecoded, a view of the stream's bytes.
    QByteArrayView nextLineBytes();

private:
    // Past the line end at `end` (CR LF, CR or LF), or at the end of the text.
    void skipLineEnd(qsizetype end);

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    bool m_inLine = false; // a comma was read: the line goes on, even if nothing follows it
};

// Reads a whole data file; a missing or unreadable file is an error.
ReadResult<QByteArray> readFileBytes(const QString& path);
// The same into a buffer that holds a small file without asking the heap.
using FileBuffer = QVarLengthArray<char, 8192>;
Status readFileInto(const QString& path, FileBuffer& buffer);
ReadResult<QStringList> readLines(const QString& path);

// A person's medication is nobody else's business on a shared computer: folders the program
// creates are open to the user alone (0700), files it creates readable by the user alone (0600).
// A file it replaces keeps the mode it had.
inline constexpr auto PrivateFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
// Creates the folder `path`, whose parent must exist; fails, with the system's reason and the
// path in words, when it cannot or when something of that name exists already.
Status makePrivateFolder(const QString& path);

// Replaces the file at `path` in one step: the old content stays until the new one is complete
// on disk, so a failure or a crash leaves either the old or the new file, never a part. The
// version it replaces is kept first in `history` (the data folder's, as Folders::history() hands
// it over); null keeps none.
Status saveFileAtomically(const QString& path, const QByteArray& bytes, History* history);
// Encodes the text first; a character the code page cannot hold fails before the disk is touched.
Status saveTextAtomically(const QString& path, const QString& text, History* history);

} // namespace dosewick
