#pragma once

#include "core/file_stamp.h"
#include "core/folders.h"
#include "core/text_file.h"

namespace dosewick {

inline const QString NotepadFileName = QStringLiteral("notepad.txt");
inline const QString NotepadStarterLine1 = QStringLiteral("Useful for keeping simple notes for each name");
inline const QString NotepadStarterLine2 = QStringLiteral("e.g. 15/06/15 Saw Dr. Smith...put on 5mg Prednisolone");

// The notepad lives in the person's folder under the data folder, whatever the working folder.
// A name that is not a person name is refused before the disk is touched.
ReadResult<QString> notepadPath(const Folders& folders, const QString& person);

// Writes the two starter lines when the person has no notepad yet; an existing one is left alone.
Status createNotepadIfMissing(const Folders& folders, const QString& person);

// The text as an editor holds it, "\n" for each CR LF of the file. Writing turns each "\n" back
// into CR LF and ends the last line, so opening and saving without an edit gives back the same
// file, except that a last line without its line end gains one.
QString parseNotepad(const QByteArray& bytes);
// `stamp`, when given, records what the file held (read) or now holds (written), so that a later
// save can tell whether another program changed it meanwhile.
ReadResult<QString> readNotepad(const Folders& folders, const QString& person, FileStamp* stamp = nullptr);
ReadResult<QByteArray> formatNotepad(const QString& text);
Status writeNotepad(const Folders& folders, const QString& person, const QString& text, FileStamp* stamp = nullptr);

} // namespace dosewick
