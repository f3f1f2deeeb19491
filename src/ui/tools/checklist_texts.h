#pragma once

#include <QString>

// The checklist window's own words, in one place.
namespace dosewick::ChecklistTexts {

inline const QString Caption = QStringLiteral("Checklist");
inline const QString Captions[2] = {QStringLiteral("DOB"), QStringLiteral("Today")};
inline const QString Headings[3] = {QStringLiteral("AM"), QStringLiteral("PM"), QStringLiteral("Other Times")};
inline const QString Buttons[2] = {QStringLiteral("Print"), QStringLiteral("Close")};

} // namespace dosewick::ChecklistTexts
