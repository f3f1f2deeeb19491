#pragma once

#include <QString>
#include <array>

// The checklist window's own words, in one place.
namespace dosewick::ChecklistTexts {

inline const QString Caption = QStringLiteral("Checklist");
// The window as a reader hears it: whose checklist, of which day.
inline const QString ReaderTitle = QStringLiteral("Checklist for %1, Today %2");
inline const std::array<QString, 2> Captions = {QStringLiteral("DOB"), QStringLiteral("Today")};
inline const std::array<QString, 3> Headings = {QStringLiteral("AM"), QStringLiteral("PM"),
                                                QStringLiteral("Other Times")};
inline const std::array<QString, 2> Buttons = {QStringLiteral("Print"), QStringLiteral("Close")};

} // namespace dosewick::ChecklistTexts
