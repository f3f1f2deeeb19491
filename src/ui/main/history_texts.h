/*
 * Holds the history window's fixed texts as inline QString constants, so every file that includes
 * this header shares one definition of each. The window builds some messages by joining several of
 * these, and fills the %1 and %2 placeholders with QString::arg.
 */
#pragma once

#include <QString>

// The history window's own words, in one place.
namespace dosewick::HistoryTexts {

// The person's name is appended directly after this text to form the window title; TitleNobody is
// used instead when no person is shown.
inline const QString Title = QStringLiteral("History - ");
// The cells' menu entry; Ctrl+H is shown beside it.
inline const QString MenuEntry = QStringLiteral("History...\tCtrl+H");
inline const QString TitleNobody = QStringLiteral("History");
inline const QString Explanation =
    QStringLiteral("Each line is one save: what it changed. Restore gives back the file as it was before that save; "
                   "the restore is a save too, so it can be undone here.");
inline const QString Lists = QStringLiteral("Name list and web sites");
inline const QString Replaced = QStringLiteral("Saved");
inline const QString File = QStringLiteral("File");
inline const QString Changes = QStringLiteral("What the save changed");
inline const QString VersionsName = QStringLiteral("Kept versions");
// A version's time as a reader hears it, before the file and what the save changed.
inline const QString VersionForReaders = QStringLiteral("Saved %1");
inline const QString AsItWas = QStringLiteral("As it was before this save:");
inline const QString PreviewName = QStringLiteral("The file as it was");
inline const QString Restore = QStringLiteral("&Restore");
inline const QString Close = QStringLiteral("Close");
inline const QString NoVersions = QStringLiteral("No earlier version has been kept yet.");
// Always followed by exactly one reason: NotInstalled, CannotRead plus the folder path, or the
// history's own problem text.
inline const QString NoHistory = QStringLiteral("No earlier versions are kept: ");
inline const QString NotInstalled = QStringLiteral("this copy of Dosewick keeps none.");
inline const QString CannotRead = QStringLiteral("the history folder cannot be read: ");
// %1 receives the file in words and %2 the save's time, both taken from the restored version.
inline const QString Restored = QStringLiteral("Restored: %1 as it was before the save of %2.");
inline const QString NotRestored = QStringLiteral("The earlier version could not be restored:\n");
inline const QString ChangesOfSave = QStringLiteral("What this save changed:");
// Shown for a blank field in the preview caption, and given as the accessible text of empty
// preview cells.
inline const QString Empty = QStringLiteral("empty");
// %1 is the date of birth and %2 the reference, each passed through shownOrEmpty first.
inline const QString BirthAndReference = QStringLiteral("Date of Birth %1, Reference %2");

} // namespace dosewick::HistoryTexts
