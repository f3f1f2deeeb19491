#pragma once

#include "core/file_stamp.h"
#include "core/folders.h"
#include "core/text_file.h"

#include <functional>
#include <optional>

namespace dosewick {

inline const QString NameListFileName = QStringLiteral("userlist.qdx");

// The lines of a name list file in file order: the usable person names, and apart every other
// line that is not empty or blank, which must never steer a path but must still be named.
struct NameListLines
{
    QStringList names;
    QStringList unusable;
};
NameListLines splitNameList(const QByteArray& bytes);
// The usable person names of a name list file in file order.
QStringList parseNameList(const QByteArray& bytes);
// The list in the working folder; a missing file is an empty list. `stamp`, when given, records
// what the file held.
ReadResult<QStringList> readNameList(const Folders& folders, FileStamp* stamp = nullptr);
ReadResult<NameListLines> readNameListLines(const Folders& folders, FileStamp* stamp = nullptr);
// Each line followed by CR LF; nothing when a line cannot be kept in the file.
std::optional<QByteArray> formatNameList(const QStringList& lines);

bool nameListExists(const Folders& folders);
// Whether the data folder can keep the program's files and its name list can be read; otherwise
// the reason, with the path, in words for the user.
Status checkDataFolder(const Folders& folders);
// Whether a line of the list equals the name exactly; a missing list holds no name.
ReadResult<bool> isNameTaken(const Folders& folders, const QString& name);

struct PersonDetails;

// The name list at `listPath` with `name` appended as its last line; a missing list gives one
// holding the name alone. A list that cannot be read fails. `before`, when given, records what the
// list held.
ReadResult<QByteArray> nameListWith(const QString& listPath, const QString& name, FileStamp* before = nullptr);

// Creates the person's folder in the working folder with the details file in it, then appends the
// name to the list there, and makes the folder the working folder. All or nothing: on a failure
// what was made is undone and the working folder stays. Earlier versions that the history holds
// under the name (a person deleted before) are first set aside, never the new person's; where
// they went is put in `versionsSetAside`.
Status addPerson(Folders& folders, const PersonDetails& details, QString* versionsSetAside = nullptr);

struct Removal
{
    bool removed = false; // false: the name list does not exist, or the name was refused
    int droppedLines = 0;
    QString error;         // why nothing was removed: a refused name, a list that could not be rewritten
    QString keptElsewhere; // the person's folder was a link: the link was removed, this folder it led to kept
    QString versionsKept;  // the person was removed, but their earlier versions could not be deleted: why
};

// Drops every line equal to the name from the list in the data folder (the list is replaced in
// one step); only when that succeeded, deletes the plain visible files of the person's folder when
// that is the working folder, makes the data folder the working folder and removes the person's
// folder if it is empty by then. A person's folder that is a link is never followed. `nameDropped`
// is told of each dropped line once the list is rewritten.
Removal removePerson(Folders& folders, const QString& fullName,
                     const std::function<void(const QString&)>& nameDropped = {});

} // namespace dosewick
