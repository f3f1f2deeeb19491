/*
 * Reads and writes a person's notepad file. The file always lives in the person's own folder, and
 * notepadPath refuses a name that is not a person name before any disk access. Reading decodes the
 * bytes and turns each CR LF into "\n". Writing turns each "\n" back into CR LF, encodes the text
 * and saves it atomically along with the folders' history. The optional FileStamp is set only
 * after a read or save that succeeded.
 */
#include "core/notepad_file.h"

#include <QFileInfo>

namespace dosewick {

ReadResult<QString> notepadPath(const Folders& folders, const QString& person)
{
    if (!isUsablePersonName(person))
        return ReadResult<QString>::failure(QStringLiteral("\"%1\" is not a person name").arg(person));
    return {folders.personFolder(person) + NotepadFileName, {}};
}

Status createNotepadIfMissing(const Folders& folders, const QString& person)
{
    const ReadResult<QString> path = notepadPath(folders, person);
    if (!path.ok())
        return Status::failure(path.error);
    // An existing notepad is kept whatever it holds, even when it is empty; only a missing one is
    // given the starter lines.
    if (QFileInfo::exists(path.value))
        return {};
    return saveTextAtomically(path.value, NotepadStarterLine1 + LineEnd + NotepadStarterLine2 + LineEnd,
                              folders.history());
}

QString parseNotepad(const QByteArray& bytes)
{
    // Only a whole CR LF pair becomes "\n"; a lone CR or LF in the file is passed through
    // unchanged.
    return decodeText(bytes).replace(LineEnd, QStringLiteral("\n"));
}

ReadResult<QString> readNotepad(const Folders& folders, const QString& person, FileStamp* stamp)
{
    ReadResult<QString> path = notepadPath(folders, person);
    if (!path.ok())
        return path;
    const ReadResult<QByteArray> bytes = readFileBytes(path.value);
    if (!bytes.ok())
        return ReadResult<QString>::failure(bytes.error);
    // The stamp is taken from the raw bytes before decoding, so it matches the file byte for byte.
    if (stamp)
        *stamp = FileStamp(bytes.value);
    return {parseNotepad(bytes.value), {}};
}

ReadResult<QByteArray> formatNotepad(const QString& text)
{
    QString lines = text;
    // Every line ends in a line end, the last one typed too; an empty notepad stays empty.
    if (!lines.isEmpty() && !lines.endsWith(u'\n'))
        lines += u'\n';
    std::optional<QByteArray> bytes = encodeText(lines.replace(u'\n', LineEnd));
    if (!bytes)
        return ReadResult<QByteArray>::failure(
            QStringLiteral("The notes hold a character that the Windows-1252 code page cannot hold"));
    return {std::move(*bytes), {}};
}

Status writeNotepad(const Folders& folders, const QString& person, const QString& text, FileStamp* stamp)
{
    const ReadResult<QString> path = notepadPath(folders, person);
    if (!path.ok())
        return Status::failure(path.error);
    const ReadResult<QByteArray> bytes = formatNotepad(text);
    if (!bytes.ok())
        return Status::failure(bytes.error);
    Status saved = saveFileAtomically(path.value, bytes.value, folders.history());
    // When the save fails, the stamp keeps its old value and still describes the last content
    // known to be on disk.
    if (saved.ok() && stamp)
        *stamp = FileStamp(bytes.value);
    return saved;
}

} // namespace dosewick
