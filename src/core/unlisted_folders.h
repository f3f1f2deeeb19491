#pragma once

#include "core/file_stamp.h"
#include "core/folders.h"
#include "core/text_file.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace dosewick {

// Whether `fileName` is a copy that a sync engine made of the data file `dataFileName` when two
// computers changed it at once: Syncthing's "userlist.sync-conflict-DATE-TIME-DEVICE.qdx",
// Nextcloud's and ownCloud's "userlist (conflicted copy DATE TIME).qdx" and
// "userlist_conflict-DATE-TIME.qdx", Dropbox's "userlist (Ann's conflicted copy DATE).qdx".
bool isConflictCopyOf(const QString& fileName, const QString& dataFileName);

// Whether `folder` holds nothing but plain files that the program keeps in a person's folder (the
// data files, the photo, what a save or a failed load leaves beside them), or nothing at all.
bool holdsOnlyPersonFiles(const QString& folder);

// A folder of the data folder that is a person's but on no list: what an adding or a deleting
// that did not finish leaves behind.
struct UnlistedFolder
{
    QString name;
    QStringList files; // its files' names, sorted
};

// Every line of the name list in the data folder as it is written, names or not; a missing list
// has none.
ReadResult<QStringList> nameListLines(const Folders& folders);

// The folders of the data folder whose name could be a listed person's, that no line of
// `listedLines` names, and that hold only a person's files (or nothing). Folders whose names start
// with a dot are never looked at, nor links; and none is found while a conflict copy of the name
// list lies beside it, since that copy may hold the name.
std::vector<UnlistedFolder> findUnlistedFolders(const Folders& folders, const QStringList& listedLines);

// Appends the name of an unlisted folder to the name list: the person is back, with the folder's
// files. Refused when the folder is no longer what findUnlistedFolders() found, and when
// `mayReplace`, given what the list held and what it is to hold, says no: the list is left as it is.
using MayReplaceNameList = std::function<bool(const FileStamp& before, const QByteArray& after)>;
Status putBackOnList(const Folders& folders, const UnlistedFolder& unlisted, const MayReplaceNameList& mayReplace = {});

// Keeps every file of an unlisted folder in the history as an earlier version of that name, then
// deletes the files and the folder. Nothing is deleted unless every file was kept first. Where
// the versions are, on success.
ReadResult<QString> removeUnlistedFolder(const Folders& folders, const UnlistedFolder& unlisted);

} // namespace dosewick
