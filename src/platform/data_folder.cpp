/*
 * Works out where the program's data lives and where earlier versions of its files are kept.
 * chooseDataFolder decides between the program's folder, the installed folder and the per-user
 * folder, and historyFolderFor derives the history folder from that choice.
 * currentDataFolderPlaces fills in the places of this run and may create the per-user folder
 * first. Each path is passed through withTrailingSeparator, so folders compare as equal strings.
 */
#include "platform/data_folder.h"

#include "core/name_list.h"
#include "core/text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace dosewick {

QString withTrailingSeparator(const QString& folder)
{
    QString native = QDir::toNativeSeparators(folder);
    // Only a missing separator is added, so "/" stays "/" and "/opt/Dosewick" becomes
    // "/opt/Dosewick/".
    if (!native.endsWith(QDir::separator()))
        native += QDir::separator();
    return native;
}

QString chooseDataFolder(const DataFolderPlaces& places)
{
    if (places.windows) {
        const QDir fixed(places.fixedFolder);
        // A missing or empty installed folder falls back to the program's folder.
        if (fixed.exists() && !fixed.entryList(QDir::Files).isEmpty())
            return withTrailingSeparator(places.fixedFolder);
        return withTrailingSeparator(places.programFolder);
    }
    if (QFileInfo(QDir(places.programFolder).filePath(NameListFileName)).isFile())
        return withTrailingSeparator(places.programFolder);
    return withTrailingSeparator(places.userFolder);
}

QString historyFolderFor(const QString& dataFolder, const DataFolderPlaces& places)
{
    // This match needs dataFolder to carry the trailing separator that chooseDataFolder gives. An
    // empty userFolder, as on Windows, never matches.
    if (!places.userFolder.isEmpty() && withTrailingSeparator(places.userFolder) == dataFolder) {
        QString state = qEnvironmentVariable("XDG_STATE_HOME");
        // An unset or relative XDG_STATE_HOME is ignored.
        if (!QDir::isAbsolutePath(state))
            state = QDir::homePath() + QStringLiteral("/.local/state");
        return state + QStringLiteral("/Dosewick/history");
    }
    // "/opt/Dosewick/" gives "/opt/Dosewick/.history".
    return dataFolder + QStringLiteral(".history");
}

DataFolderPlaces currentDataFolderPlaces(bool createUserFolder)
{
    DataFolderPlaces places;
    places.programFolder = QCoreApplication::applicationDirPath();
#ifdef Q_OS_WIN
    places.windows = true;
    places.fixedFolder = QStringLiteral("c:\\Program Files (x86)\\Dosewick\\");
#else
    // This is set before chooseDataFolder below, which falls back to it.
    places.userFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Dosewick");
    // The folders above it are the system's; the data folder itself is the user's alone. A copy
    // carried with its data leaves the user's folders as they are.
    if (createUserFolder && chooseDataFolder(places) == withTrailingSeparator(places.userFolder) &&
        !QFileInfo::exists(places.userFolder) && QDir().mkpath(QFileInfo(places.userFolder).absolutePath()))
        makePrivateFolder(places.userFolder);
#endif
    return places;
}

} // namespace dosewick
