#pragma once

#include <QString>

// The words about a person's folder that is on no list, and about the earlier versions of a
// person who was deleted, in one place.
namespace dosewick::UnlistedFolderTexts {

// %1 the folder's name.
inline const QString PutBack = QStringLiteral("Put %1 back on the list?");
// %1 the folder's name, %2 what it holds.
inline const QString WhyAtStart =
    QStringLiteral("\n\nThe data folder holds a folder named %1, with %2, but no name on the list is %1. Adding or "
                   "deleting a person that did not finish leaves such a folder behind.");
inline const QString WhyOnAdd =
    QStringLiteral("\n\nA folder named %1 is still in the data folder, with %2, but no name on the list is %1.\n"
                   "Yes: %1 comes back with these files; details you typed here replace the old ones.\n"
                   "No: a new %1 is added; the old files are kept in the history of earlier versions, apart from "
                   "the new person's.\n"
                   "Cancel: nothing is added.");
inline const QString NothingInIt = QStringLiteral("nothing in it");
inline const QString FilesInIt = QStringLiteral("these files in it: "); // + the files in words
// %1 the folder's name.
inline const QString Remove =
    QStringLiteral("Delete the folder %1? Its files are kept in the history of earlier versions first.\n\n"
                   "No leaves the folder as it is; you are asked again at the next start.");
// %1 the folder's name, %2 where its files are kept.
inline const QString Removed = QStringLiteral("The folder %1 was deleted. Its files are kept in %2");
// %1 the folder's name, %2 why.
inline const QString NotRemoved = QStringLiteral("The folder %1 was not deleted:\n%2");
inline const QString NotPutBack = QStringLiteral("%1 could not be put back on the list:\n%2");
// %1 the folder's name, %2 the name list.
inline const QString LeftOffList = QStringLiteral(
    "%1 was not put back on the list: %2 was left as it is, as you chose. You are asked again at the next start.");
// %1 the name, %2 where the versions went.
inline const QString VersionsSetAside =
    QStringLiteral("Earlier files of a person named %1 were still kept in the history of earlier versions. They are "
                   "not the new %1's: they were moved aside to\n%2");
// %1 the name, %2 why.
inline const QString VersionsNotDeleted =
    QStringLiteral("%1 was deleted, but not the earlier versions of %1's files:\n%2\n"
                   "A person added later under this name will not be shown them: they are moved aside first.");

} // namespace dosewick::UnlistedFolderTexts
