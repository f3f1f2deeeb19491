#pragma once

#include <QString>
#include <array>

// The checklist window's own words, in one place.
namespace dosewick::ChecklistTexts {

inline const QString Caption = QStringLiteral("Checklist");
inline const std::array<QString, 2> Captions = {QStringLiteral("DOB"), QStringLiteral("Today")};
inline const std::array<QString, 3> Headings = {QStringLiteral("AM"), QStringLiteral("PM"),
                                                QStringLiteral("Other Times")};
inline const std::array<QString, 2> Buttons = {QStringLiteral("Print"), QStringLiteral("Close")};

} // namespace dosewick::ChecklistTexts
