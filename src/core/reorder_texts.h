#pragma once

#include "core/reorder_list.h"

#include <QString>

// The re-order list's own words, in one place: the window, the printout, the files and the
// command line all use them.
namespace dosewick::ReorderTexts {

inline const QString Title = QStringLiteral("Re-order List");
inline const QString ManifestUnreadable = QStringLiteral("The manifest could not be read: ");
inline const QString DetailsUnreadable = QStringLiteral("The details could not be read: ");
inline const QString NameListUnreadable = QStringLiteral("The name list could not be read: ");
inline const QString NotYetSaved = QStringLiteral("not yet saved");
inline const QString NoPharmacy = QStringLiteral("No pharmacy given");
inline const QString Telephone = QStringLiteral("Tel. ");
inline const QString NothingToOrder = QStringLiteral("Nothing needs to be ordered.");

inline const QString Person = QStringLiteral("Person");
inline const QString Medication = QStringLiteral("Medication");
inline const QString Strength = QStringLiteral("Strength");
inline const QString ReorderBy = QStringLiteral("Re-order By");
inline const QString UrgencyHeading = QStringLiteral("Urgency");
inline const QString LastDate = QStringLiteral("Last Date");
inline const QString DaysLeft = QStringLiteral("Days Left");
inline const QString RemQty = QStringLiteral("Rem. Qty");
inline const QString DailyDose = QStringLiteral("Daily Dose");
inline const QString ToOrder = QStringLiteral("To Order");

inline QString urgencyWords(Urgency urgency)
{
    switch (urgency) {
    case Urgency::Red:
        return QStringLiteral("Red: order now");
    case Urgency::Amber:
        return QStringLiteral("Amber: order soon");
    case Urgency::Green:
        return QStringLiteral("Green: no hurry");
    }
    return {};
}

} // namespace dosewick::ReorderTexts
