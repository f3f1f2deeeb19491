/*
 * Turns the faults of name-list lines into the words the reports show, and renames a listed
 * person. unusableNameReason maps personNameFault's verdict onto ListedNameTexts, with
 * shownListedName making control characters visible. unusableNameLine joins the shown name and the
 * reason. renameListedPerson checks the new name and the list first, then moves the folder, the
 * history's versions and the list in that order, undoing earlier steps when a later one fails.
 */
#include "core/listed_names.h"

#include "core/history.h"
#include "core/name_list.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace dosewick {

QString shownListedName(const QString& name)
{
    // In letters any font has: a sign of its own would be left out of a printout without the glyph.
    QString shown;
    shown.reserve(name.size());
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("<U+%1>").arg(int(c.unicode()), 4, 16, QLatin1Char('0')).toUpper();
        else
            shown += c;
    }
    return shown;
}

QString unusableNameReason(const QString& name)
{
    using namespace ListedNameTexts;
    QChar character;
    switch (personNameFault(name, &character)) {
    case NameFault::None:
        return {};
    case NameFault::Empty:
        return Empty;
    case NameFault::BlankAtStart:
        return BlankAtStart;
    case NameFault::BlankAtEnd:
        return BlankAtEnd;
    case NameFault::LeadingDot:
        return LeadingDot;
    case NameFault::Reserved:
        return Reserved.arg(character);
    case NameFault::Comma:
        return Comma;
    case NameFault::Control:
        // The control character is passed through shownListedName so that the reason shows its
        // code rather than the raw character.
        return Control.arg(shownListedName(character));
    case NameFault::OutsideCodePage:
        return OutsideCodePage.arg(character);
    }
    return {};
}

QString unusableNameLine(const QString& name)
{
    return ListedNameTexts::NotUsable.arg(shownListedName(name), unusableNameReason(name));
}

QString tidiedPersonName(const QString& name)
{
    // Only blanks are tidied: a tab or a line break is another fault, never taken for a blank.
    for (const QChar c : name)
        if (c.isSpace() && c != u' ')
            return {};
    // "Ann  Smith" becomes "Ann Smith". A name that simplified() leaves unchanged yields an empty
    // result.
    const QString tidied = name.simplified();
    return tidied != name && isUsablePersonName(tidied) ? tidied : QString();
}

Status renameListedPerson(const Folders& folders, const QString& from, const QString& to)
{
    if (!isUsablePersonName(to))
        return Status::failure(unusableNameLine(to));
    const QString listPath = folders.dataFile(NameListFileName);
    const ReadResult<QStringList> lines = readLines(listPath);
    if (!lines.ok())
        return Status::failure(lines.error);
    if (lines.value.contains(to))
        return Status::failure(QStringLiteral("%1 is on the name list already").arg(to));
    QStringList renamed = lines.value;
    // Every line equal to `from` is replaced; all other lines are kept as they are.
    std::replace(renamed.begin(), renamed.end(), from, to);
    const std::optional<QByteArray> list = formatNameList(renamed);
    if (!list)
        return Status::failure(QStringLiteral("the name list holds a line that cannot be written back"));

    // The folder first, then the versions, the list last: each step undone when a later one fails.
    const QString oldFolder = folders.dataFolder() + from;
    const QString newFolder = folders.dataFolder() + to;
    // A dangling symlink under the old name still counts as a folder and is moved along with the
    // rest.
    const bool moveFolder = QFileInfo(oldFolder).exists() || QFileInfo(oldFolder).isSymLink();
    if (QFileInfo::exists(newFolder) || QFileInfo(newFolder).isSymLink())
        return Status::failure(
            QStringLiteral("a folder named %1 exists already: %2").arg(to, QDir::toNativeSeparators(newFolder)));
    if (moveFolder && !QDir().rename(oldFolder, newFolder))
        return Status::failure(
            QStringLiteral("the folder %1 could not be renamed").arg(QDir::toNativeSeparators(oldFolder)));
    const auto folderBack = [&] {
        if (moveFolder)
            QDir().rename(newFolder, oldFolder);
    };
    History* history = folders.history();
    if (history) {
        if (Status moved = history->renameOwner(from, to); !moved.ok()) {
            folderBack();
            return moved;
        }
    }
    if (Status saved = saveFileAtomically(listPath, *list, history); !saved.ok()) {
        // The undo runs in reverse order: the versions are named back first, then the folder.
        if (history)
            history->renameOwner(to, from);
        folderBack();
        return saved;
    }
    return {};
}

} // namespace dosewick
