#pragma once

#include <QString>

namespace dosewick {

// Where a data folder may come from; kept apart from the file system so the rule can be tested.
struct DataFolderPlaces
{
    QString programFolder; // the folder of the running program
    QString userFolder;    // the per-user data folder (unused on Windows)
    QString fixedFolder;   // the installed data folder on Windows (unused elsewhere)
    bool windows = false;
};

// A folder path ending with exactly one native separator, also for a drive or file-system root.
QString withTrailingSeparator(const QString& folder);

// Windows: the fixed folder when it holds at least one plain visible file, else the program's
// folder. Elsewhere: the program's folder when it already holds a name list (a copy carried with
// its data), else the per-user data folder. The result ends with a native separator.
QString chooseDataFolder(const DataFolderPlaces& places);

// Where the earlier versions of `dataFolder`'s files are kept: beside the other state of the
// user's programs for the per-user data folder, inside a folder carried with its data (under a
// name no person can have) otherwise.
QString historyFolderFor(const QString& dataFolder, const DataFolderPlaces& places);

// The places of this run; the per-user folder is created when it is the one chosen and missing,
// unless only read from.
DataFolderPlaces currentDataFolderPlaces(bool createUserFolder = true);

} // namespace dosewick
