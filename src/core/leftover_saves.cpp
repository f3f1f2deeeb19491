/*
 * Finds and deletes the temporary files that an interrupted save leaves beside the program's data
 * files. removeLeftoverSaves looks in the data folder and in each person folder inside it.
 * removeIn lists the plain files of one folder, and isLeftoverOf accepts only a name made of a
 * data file's name, a dot and six ASCII letters or digits.
 */
#include "core/leftover_saves.h"

#include "core/manifest_file.h"
#include "core/name_list.h"
#include "core/notepad_file.h"
#include "core/person_details.h"
#include "core/web_sites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dosewick {
namespace {

// The name a save's temporary file gets: the data file's name, a dot, six letters or digits.
bool isLeftoverOf(const QString& name, const QString& dataFile)
{
    constexpr int suffix = 6;
    // For a data file "list.csv", the name "list.csv.Ab12Cd" matches, while "list.csv.Ab12C" (too
    // short) and "list.csv~Ab12Cd" (no dot) do not.
    if (name.size() != dataFile.size() + 1 + suffix || !name.startsWith(dataFile) || name.at(dataFile.size()) != u'.')
        return false;
    for (qsizetype i = name.size() - suffix; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

void removeIn(const QString& folder, const QStringList& dataFiles, QStringList& removed)
{
    // Symlinks are skipped, so a link in the folder is never followed to delete a file somewhere
    // else.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : files)
        for (const QString& dataFile : dataFiles)
            if (isLeftoverOf(file.fileName(), dataFile) && QFile::remove(file.filePath()))
                removed << file.filePath();
}

} // namespace

QStringList removeLeftoverSaves(const QString& dataFolder)
{
    const QStringList dataFiles{ManifestFileName, DetailsFileName,     NotepadFileName,
                                NameListFileName, WebSiteListFileName, ContactFileName};
    QStringList removed;
    removeIn(dataFolder, dataFiles, removed);
    // Symlinked folders are skipped, and so are folders whose names start with a dot.
    for (const QString& person : QDir(dataFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        if (!person.startsWith(u'.'))
            removeIn(QDir(dataFolder).filePath(person), dataFiles, removed);
    return removed;
}

} // namespace dosewick
