#pragma once

#include "core/folders.h"
#include "core/text_file.h"

#include <QString>
#include <QStringList>

namespace dosewick {

// The words that say why a line of the name list is no person, in one place: the start-up
// message and every report use them.
namespace ListedNameTexts {
inline const QString Empty = QStringLiteral("it is empty");
inline const QString BlankAtStart = QStringLiteral("it starts with a blank");
inline const QString BlankAtEnd = QStringLiteral("it ends with a blank");
inline const QString LeadingDot = QStringLiteral("it starts with a dot");
// %1 the character
inline const QString Reserved = QStringLiteral("it holds %1, which a folder name cannot hold");
// The name is also the details file's first field, which a comma would split.
inline const QString Comma = QStringLiteral("it holds a comma, which the details file cannot hold");
inline const QString Control = QStringLiteral("it holds a control character (shown as %1)");
inline const QString OutsideCodePage = QStringLiteral("it holds %1, which the data files cannot hold");
// %1 the shown name, %2 why
inline const QString NotUsable = QStringLiteral("\"%1\" on the name list: %2");
} // namespace ListedNameTexts

// A line of the name list as it can be shown and printed: each control character as "<U+0007>".
QString shownListedName(const QString& name);
// Why a listed name cannot be a person, in words; empty for a usable name.
QString unusableNameReason(const QString& name);
// "\"../etc\" on the name list: it starts with a dot": the line of every report for such a name.
QString unusableNameLine(const QString& name);

// A name with a blank at either end or two blanks together stands for the name with its blanks
// tidied ("Ann Smith " for "Ann Smith"): that name, when it is usable; empty otherwise, and for
// a name without such blanks.
QString tidiedPersonName(const QString& name);

// Renames a listed person: every line of the name list equal to `from`, the person's folder, and
// the versions of the installed history. All or nothing: on a failure what was renamed is named
// back and the reason returned. Refused when `to` is not usable, is listed already, or a folder
// or versions of that name exist.
Status renameListedPerson(const Folders& folders, const QString& from, const QString& to);

} // namespace dosewick
