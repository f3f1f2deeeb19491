#include "core/name_list.h"

#include <QDir>
#include <QFileInfo>

namespace dosewick {

QStringList parseNameList(const QByteArray& bytes)
{
    QStringList names = splitLines(decodeText(bytes));
    names.removeIf([](const QString& line) { return !isValidPersonName(line); });
    return names;
}

ReadResult<QStringList> readNameList(const Folders& folders)
{
    const QString path = folders.workingFile(NameListFileName);
    if (!QFileInfo::exists(path))
        return {};
    const ReadResult<QByteArray> bytes = readFileBytes(path);
    if (!bytes.ok())
        return ReadResult<QStringList>::failure(bytes.error);
    return {parseNameList(bytes.value), {}};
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

Status addPerson(Folders& folders, const QString& fullName)
{
    if (!isValidPersonName(fullName))
        return Status::failure(
            QStringLiteral("\"%1\" cannot be a name: only the letters A to Z, a to z and blanks are allowed")
                .arg(fullName));

    const QString listPath = folders.workingFile(NameListFileName);
    QByteArray bytes;
    if (QFileInfo::exists(listPath)) {
        ReadResult<QByteArray> old = readFileBytes(listPath);
        if (!old.ok())
            return Status::failure(old.error);
        bytes = std::move(old.value);
        // A last line without its line end would otherwise run into the new name.
        if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
            bytes += "\r\n";
    }
    bytes += fullName.toLatin1() + "\r\n"; // a valid name is plain ASCII
    if (const Status saved = saveFileAtomically(listPath, bytes); !saved.ok())
        return saved;

    const QString folder = folders.workingFolder() + fullName;
    if (!QDir().mkdir(folder))
        return Status::failure(QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(folder)));
    folders.enterSubFolder(fullName);
    return {};
}

namespace {

// The files a removal may delete: plain, visible files, never sub-folders, links or hidden files.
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
    if (!isValidPersonName(fullName)) {
        removal.error = QStringLiteral("\"%1\" is not a person name; nothing was removed").arg(fullName);
        return removal;
    }
    const QString listPath = folders.dataFile(NameListFileName);
    if (!QFileInfo::exists(listPath))
        return removal;

    // An unreadable list is left as it is rather than replaced by an empty one.
    const ReadResult<QStringList> lines = readLines(listPath);
    if (lines.ok()) {
        QStringList kept;
        for (const QString& line : lines.value) {
            if (line == fullName) {
                ++removal.droppedLines;
                if (nameDropped)
                    nameDropped(line);
            } else {
                kept.append(line);
            }
        }
        if (const std::optional<QByteArray> bytes = formatNameList(kept))
            saveFileAtomically(listPath, *bytes);
    }

    // Only the person's own folder is emptied: a working folder that belongs to someone else
    // (or is the data folder) keeps its files.
    if (folders.workingFolder() == folders.personFolder(fullName))
        deleteVisibleFiles(folders.workingFolder());
    folders.enterDataFolder();
    QDir().rmdir(folders.dataFolder() + fullName);
    removal.removed = true;
    return removal;
}

} // namespace dosewick
