#include "core/name_list.h"

#include "core/history.h"
#include "core/person_details.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dosewick {

NameListLines splitNameList(const QByteArray& bytes)
{
    // Most names are ASCII letters and blanks, the same in every code page: such a line is judged
    // on its bytes, and only another line is decoded. One list, sized once.
    NameListLines lines;
    lines.names.reserve(bytes.count('\n') + 1);
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    for (qsizetype pos = 0; pos < size;) {
        qsizetype end = pos;
        bool letter = false;
        bool plain = true;
        for (; end < size && data[end] != '\r' && data[end] != '\n'; ++end) {
            const char c = data[end];
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                letter = true;
            else if (c != ' ')
                plain = false;
        }
        if (plain && letter && data[pos] != ' ' && data[end - 1] != ' ') {
            lines.names.append(QString::fromLatin1(data + pos, end - pos));
        } else if (!plain || letter) {
            const QString line = decodeText(QByteArrayView(data + pos, end - pos));
            if (isUsablePersonName(line))
                lines.names.append(line);
            else if (!line.trimmed().isEmpty())
                lines.unusable.append(line);
        }
        // A line ends with CR LF, CR or LF, as every data file's lines do.
        pos = end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? end + 2 : end + 1;
    }
    return lines;
}

QStringList parseNameList(const QByteArray& bytes)
{
    return splitNameList(bytes).names;
}

ReadResult<NameListLines> readNameListLines(const Folders& folders, FileStamp* stamp)
{
    if (stamp)
        *stamp = FileStamp();
    const QString path = folders.workingFile(NameListFileName);
    if (!QFileInfo::exists(path))
        return {};
    const ReadResult<QByteArray> bytes = readFileBytes(path);
    if (!bytes.ok())
        return ReadResult<NameListLines>::failure(bytes.error);
    if (stamp)
        *stamp = FileStamp(bytes.value);
    return {splitNameList(bytes.value), {}};
}

ReadResult<QStringList> readNameList(const Folders& folders, FileStamp* stamp)
{
    ReadResult<NameListLines> lines = readNameListLines(folders, stamp);
    return {std::move(lines.value.names), std::move(lines.error)};
}

std::optional<QByteArray> formatNameList(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        if (!isPlainLineValue(line))
            return std::nullopt;
        text += line + LineEnd;
    }
    return encodeText(text);
}

bool nameListExists(const Folders& folders)
{
    return QFileInfo::exists(folders.workingFile(NameListFileName));
}

Status checkDataFolder(const Folders& folders)
{
    const QString shown = QDir::toNativeSeparators(folders.dataFolder());
    const QFileInfo folder(folders.dataFolder());
    if (!folder.isDir())
        return Status::failure(QStringLiteral("The data folder %1 does not exist and could not be made.\n"
                                              "Nothing can be saved until it can be made.")
                                   .arg(shown));
    if (!folder.isWritable())
        return Status::failure(QStringLiteral("The data folder %1 cannot be written: no permission, or a read-only "
                                              "drive.\nNothing can be saved until it can be written.")
                                   .arg(shown));
    // Opening is enough to know; the main window reads the list itself.
    QFile list(folders.dataFile(NameListFileName));
    if (list.exists() && !list.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Cannot open %1: %2\nNo person can be shown, added or deleted until the "
                                              "list of names can be read.")
                                   .arg(QDir::toNativeSeparators(list.fileName()), list.errorString()));
    return {};
}

ReadResult<bool> isNameTaken(const Folders& folders, const QString& name)
{
    const QString path = folders.workingFile(NameListFileName);
    if (!QFileInfo::exists(path))
        return {false, {}};
    const ReadResult<QStringList> lines = readLines(path);
    if (!lines.ok())
        return ReadResult<bool>::failure(lines.error);
    return {lines.value.contains(name), {}};
}

ReadResult<QByteArray> nameListWith(const QString& listPath, const QString& name, FileStamp* before)
{
    const std::optional<QByteArray> line = encodeText(name + LineEnd);
    if (!line || !isPlainLineValue(name))
        return ReadResult<QByteArray>::failure(
            QStringLiteral("\"%1\" cannot be written into the list of names").arg(name));
    QByteArray list;
    if (QFileInfo::exists(listPath)) {
        // A list that cannot be read is never written over.
        ReadResult<QByteArray> old = readFileBytes(listPath);
        if (!old.ok())
            return old;
        list = std::move(old.value);
        if (before)
            *before = FileStamp(list);
        // A last line without its line end would otherwise run into the new name.
        if (!list.isEmpty() && !list.endsWith('\n') && !list.endsWith('\r'))
            list += "\r\n";
    }
    return {list + *line, {}};
}

Status addPerson(Folders& folders, const PersonDetails& details, QString* versionsSetAside)
{
    const QString& fullName = details.fullName;
    if (!isValidPersonName(fullName))
        return Status::failure(
            QStringLiteral("\"%1\" cannot be a name: only the letters A to Z, a to z and blanks are allowed")
                .arg(fullName));

    const QString listPath = folders.workingFile(NameListFileName);
    const ReadResult<QByteArray> list = nameListWith(listPath, fullName);
    if (!list.ok())
        return Status::failure(list.error);

    // The folder and its details first, the name last: a person is in the list only when whole.
    const QString folder = folders.workingFolder() + fullName;
    if (Status made = makePrivateFolder(folder); !made.ok())
        return made;
    // Another person's versions would be shown and restored as the new person's.
    History* history = folders.workingIsDataFolder() ? folders.history() : nullptr;
    const ReadResult<QString> setAside = history ? history->setAside(fullName) : ReadResult<QString>{};
    const Folders before = folders;
    Status status{setAside.error};
    if (status.ok()) {
        folders.enterSubFolder(fullName);
        status = writeDetails(folders, details);
    }
    if (status.ok())
        status = saveFileAtomically(listPath, list.value, folders.history());
    if (!status.ok()) {
        QFile::remove(folders.workingFile(DetailsFileName));
        QDir().rmdir(folder);
        folders = before;
        if (!setAside.value.isEmpty())
            QDir().rename(setAside.value, history->folder() + u'/' + fullName);
        return status;
    }
    if (versionsSetAside)
        *versionsSetAside = setAside.value;
    return status;
}

namespace {

// The files a removal may delete: plain, visible files, never sub-folders, links or hidden files.
bool isInside(const QString& path, const QString& folder)
{
    return !path.isEmpty() && !folder.isEmpty() && path.startsWith(folder + u'/');
}

void deleteVisibleFiles(const QString& folder)
{
    QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& file : files)
        dir.remove(file);
}

} // namespace

Removal removePerson(Folders& folders, const QString& fullName, const std::function<void(const QString&)>& nameDropped)
{
    Removal removal;
    if (!isUsablePersonName(fullName)) {
        removal.error = QStringLiteral("\"%1\" is not a person name; nothing was removed").arg(fullName);
        return removal;
    }
    const QString listPath = folders.dataFile(NameListFileName);
    if (!QFileInfo::exists(listPath))
        return removal;

    // The list is rewritten first; the files go only once the name is gone from it, so a failure
    // leaves the person whole.
    const ReadResult<QStringList> lines = readLines(listPath);
    if (!lines.ok()) {
        removal.error = lines.error;
        return removal;
    }
    QStringList kept = lines.value;
    removal.droppedLines = static_cast<int>(kept.removeAll(fullName));
    const std::optional<QByteArray> bytes = formatNameList(kept);
    const Status saved = bytes ? saveFileAtomically(listPath, *bytes, folders.history())
                               : Status::failure(QStringLiteral("The name list holds a line that cannot be written "
                                                                "back, so it was left as it is"));
    if (!saved.ok()) {
        removal.error = saved.error;
        removal.droppedLines = 0;
        return removal;
    }
    if (nameDropped)
        for (int n = 0; n < removal.droppedLines; ++n)
            nameDropped(fullName);

    // Nothing is deleted through a link: the link goes, what it points to stays.
    const QString folder = folders.dataFolder() + fullName;
    const QFileInfo info(folder);
    if (info.isSymLink() || info.isJunction()) {
        removal.keptElsewhere = info.symLinkTarget();
        QFile::remove(folder);
    } else if (folders.workingFolder() == folders.personFolder(fullName) &&
               isInside(info.canonicalFilePath(), QFileInfo(folders.dataFolder()).canonicalFilePath())) {
        // Only the person's own folder is emptied: a working folder that belongs to someone else
        // (or is the data folder) keeps its files.
        deleteVisibleFiles(folders.workingFolder());
    }
    folders.enterDataFolder();
    QDir().rmdir(folder);
    // All of the person's data goes, their earlier versions too.
    if (History* history = folders.history())
        removal.versionsKept = history->forget(fullName).error;
    removal.removed = true;
    return removal;
}

} // namespace dosewick
