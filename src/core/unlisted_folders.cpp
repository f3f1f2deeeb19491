/*
 * Finds folders in the data folder that the name list does not mention and that hold only files
 * the program itself writes, then puts one back on the list or removes it. Both actions scan again
 * through stillUnlisted first, so a folder listed or changed since the scan is refused. Removal
 * keeps every file in the history before it deletes any.
 */
#include "core/unlisted_folders.h"

#include "core/history.h"
#include "core/manifest_file.h"
#include "core/name_list.h"
#include "core/notepad_file.h"
#include "core/person_details.h"
#include "core/web_sites.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace dosewick {
namespace {

bool isLink(const QFileInfo& info)
{
    // A junction counts as a link too, so neither kind of entry is treated as a person's folder or
    // file.
    return info.isSymLink() || info.isJunction();
}

// What the program itself puts into a person's folder, by its own hand or a save's.
bool isPersonFile(const QString& name)
{
    static const QStringList files{DetailsFileName, ManifestFileName, NotepadFileName, WebSiteListFileName,
                                   ContactFileName, PhotoFileName,
                                   // where removals of earlier releases rewrote the name list
                                   QStringLiteral("temp.qdx")};
    // A save cut short leaves its new file beside the old one under six more letters; a manifest
    // that could not be read is kept aside when its person saves again.
    static const QRegularExpression leftover(QStringLiteral("^(.+)\\.(?:[A-Za-z0-9]{6}|unreadable[0-9]*)$"));
    // A leftover counts only for a known file name: any known name followed by a dot and six
    // letters or digits, but a name ending in .unreadable, with or without digits, only when it is
    // the manifest's.
    if (files.contains(name))
        return true;
    const QRegularExpressionMatch match = leftover.match(name);
    return match.hasMatch() && files.contains(match.captured(1)) &&
           (!name.contains(QStringLiteral(".unreadable")) || match.captured(1) == ManifestFileName);
}

} // namespace

bool isConflictCopyOf(const QString& fileName, const QString& dataFileName)
{
    // A dot at the very start is no suffix, so such a name is escaped whole as the stem. For
    // list.csv the pattern matches list.sync-conflict-x.csv, list_conflict-x.csv, list (conflicted
    // copy).csv and list (someone's conflicted copy).csv, in any case, with no slash in the added
    // part.
    const qsizetype dot = dataFileName.lastIndexOf(u'.');
    const QString stem = QRegularExpression::escape(dot > 0 ? dataFileName.left(dot) : dataFileName);
    const QString suffix = QRegularExpression::escape(dot > 0 ? dataFileName.mid(dot) : QString());
    const QRegularExpression copy(
        u'^' + stem +
            QStringLiteral("(?:\\.sync-conflict-[^/\\\\]*|_conflict-[^/\\\\]*| \\(conflicted copy[^/\\\\]*\\)"
                           "| \\([^/\\\\]*['\u2019]s conflicted copy[^/\\\\]*\\))") +
            suffix + u'$',
        QRegularExpression::CaseInsensitiveOption);
    return copy.match(fileName).hasMatch();
}

bool holdsOnlyPersonFiles(const QString& folder)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Hidden and system entries are counted; any subfolder, link or file the program does not
    // write makes the folder fail, and an empty folder passes.
    return std::all_of(entries.begin(), entries.end(), [](const QFileInfo& entry) {
        return entry.isFile() && !isLink(entry) && isPersonFile(entry.fileName());
    });
}

ReadResult<QStringList> nameListLines(const Folders& folders)
{
    const QString listPath = folders.dataFile(NameListFileName);
    // A name list that does not exist gives no lines and no error, so every usable folder counts
    // as unlisted.
    return QFileInfo::exists(listPath) ? readLines(listPath) : ReadResult<QStringList>{};
}

std::vector<UnlistedFolder> findUnlistedFolders(const Folders& folders, const QStringList& listedLines)
{
    const QDir data(folders.dataFolder());
    const QStringList files = data.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // While a conflict copy of the name list lies in the data folder, no folder is reported at
    // all.
    if (std::any_of(files.begin(), files.end(),
                    [](const QString& file) { return isConflictCopyOf(file, NameListFileName); }))
        return {};
    const QSet<QString> listed(listedLines.begin(), listedLines.end()); // a list of thousands, looked up per folder
    std::vector<UnlistedFolder> found;
    // Without QDir::Hidden: a sync engine's own folders start with a dot, and so does the history.
    for (const QFileInfo& entry :
         data.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        const QString name = entry.fileName();
        if (name.startsWith(u'.') || isLink(entry) || !isUsablePersonName(name) || listed.contains(name) ||
            !holdsOnlyPersonFiles(entry.filePath()))
            continue;
        QStringList files = QDir(entry.filePath()).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        found.push_back({name, files});
    }
    return found;
}

namespace {

// The folder as it is now, refused when it is listed or holds more than a person's files by now.
ReadResult<UnlistedFolder> stillUnlisted(const Folders& folders, const QString& name)
{
    const ReadResult<QStringList> lines = nameListLines(folders);
    if (!lines.ok())
        return ReadResult<UnlistedFolder>::failure(lines.error);
    // Runs the whole scan again and picks this name, so a folder that has since been listed, or
    // has gained another file, fails here.
    for (UnlistedFolder& unlisted : findUnlistedFolders(folders, lines.value))
        if (unlisted.name == name)
            return {std::move(unlisted), {}};
    return ReadResult<UnlistedFolder>::failure(
        QStringLiteral("The folder %1 was changed meanwhile, so it was left as it is")
            .arg(QDir::toNativeSeparators(folders.dataFolder() + name)));
}

} // namespace

Status putBackOnList(const Folders& folders, const UnlistedFolder& unlisted, const MayReplaceNameList& mayReplace)
{
    if (const ReadResult<UnlistedFolder> now = stillUnlisted(folders, unlisted.name); !now.ok())
        return Status::failure(now.error);
    const QString listPath = folders.dataFile(NameListFileName);
    FileStamp before;
    // before receives a stamp of the name list as read; mayReplace, when given, sees it with the
    // new bytes and may refuse the save.
    const ReadResult<QByteArray> list = nameListWith(listPath, unlisted.name, &before);
    if (!list.ok())
        return Status::failure(list.error);
    if (mayReplace && !mayReplace(before, list.value))
        return Status::failure(
            QStringLiteral("the name list %1 was left as it is").arg(QDir::toNativeSeparators(listPath)));
    return saveFileAtomically(listPath, list.value, folders.history());
}

ReadResult<QString> removeUnlistedFolder(const Folders& folders, const UnlistedFolder& unlisted)
{
    using Result = ReadResult<QString>;
    const ReadResult<UnlistedFolder> now = stillUnlisted(folders, unlisted.name);
    if (!now.ok())
        return Result::failure(now.error);
    const QString folder = folders.dataFolder() + unlisted.name;
    History* history = folders.history();
    // Without a history, only a folder with no files can be removed.
    if (!history && !now.value.files.isEmpty())
        return Result::failure(QStringLiteral("No earlier versions are kept here, so the files of %1 were left "
                                              "where they are")
                                   .arg(QDir::toNativeSeparators(folder)));
    // Every file kept first: a file that cannot be kept is never deleted, nor any other of the folder.
    for (const QString& file : now.value.files) {
        const Status kept = history->keep(folder + u'/' + file);
        // A keep that reports success may still leave a problem on the history, and either one
        // stops the removal before anything is deleted.
        const QString problem = kept.ok() ? history->problem() : kept.error;
        if (!problem.isEmpty())
            return Result::failure(
                problem + QStringLiteral("\nNothing of %1 was deleted.").arg(QDir::toNativeSeparators(folder)));
    }
    QStringList left;
    for (const QString& file : now.value.files)
        if (!QFile::remove(folder + u'/' + file))
            left << file;
    // The folder is removed only when all its files are gone, since rmdir refuses a folder that is
    // not empty.
    if (!left.isEmpty() || !QDir().rmdir(folder))
        return Result::failure(
            QStringLiteral("The folder %1 could not be deleted; %2 kept in the history first")
                .arg(QDir::toNativeSeparators(folder),
                     left.isEmpty() ? QStringLiteral("its files were") : QStringLiteral("what is left in it was")));
    // The result names where the files were kept, the history folder plus the person's name; it is
    // empty only when there is no history, which the check above allows only for a folder with no
    // files.
    return {history ? QDir::toNativeSeparators(history->folder() + u'/' + unlisted.name) : QString(), {}};
}

} // namespace dosewick
