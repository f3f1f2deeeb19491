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
inline const QString FolderUnreadable = QStringLiteral("The person's folder could not be read: ");
// %1 a folder
inline const QString NoSuchFolder = QStringLiteral("%1 does not exist");
inline const QString NotAFolder = QStringLiteral("%1 is not a folder");
inline const QString CannotEnter = QStringLiteral("%1 cannot be opened (no permission)");
inline const QString DataFolderUnreadable = QStringLiteral("The data folder could not be read: ");
// %1 the data folder
inline const QString NoNameList = QStringLiteral("There is no name list in %1: no person has been added yet");
inline const QString ListedTwice = QStringLiteral("Listed more than once in the name list; shown once");
// %1 why the name cannot be used
inline const QString NameNotUsable =
    QStringLiteral("Not read, since this line of the name list cannot be a person: %1");
inline const QString NoMedication = QStringLiteral("no medication recorded");
// %1 the date of the newest kept version
inline const QString ManifestMissing = QStringLiteral("the medication file is missing; last kept %1");
inline const QString NoMedicationUnchecked =
    QStringLiteral("no medication file, and the earlier versions could not be read to tell whether one has gone");
// %1 the person: a folder named without the path of this computer, which a pharmacy has no use for
inline const QString PersonsFolder = QStringLiteral("the folder \"%1\"");
// %1 medication and strength, %2 why
inline const QString RowNotCalculated = QStringLiteral("%1 could not be calculated: %2");
inline const QString NoAuditDate = QStringLiteral("it has no Audit Date");
// %1 the text, %2 the date form
inline const QString AuditDateNotADate = QStringLiteral("the Audit Date \"%1\" is not a date (%2)");
// %1 the column, %2 the text
inline const QString NotANumber = QStringLiteral("the %1 \"%2\" is not a number");
inline const QString NotYetSaved = QStringLiteral("not yet saved");
inline const QString NoPharmacy = QStringLiteral("No pharmacy given");
inline const QString Telephone = QStringLiteral("Tel. ");
inline const QString NothingToOrder = QStringLiteral("Nothing needs to be ordered.");

inline const QString AsNeeded = QStringLiteral("as needed: check stock");
// %1 the Last Date
inline const QString OutOfStockSince = QStringLiteral("Red: out of stock since %1");
// %1 a whole number of doses
inline const QString AWeek = QStringLiteral("%1 a week");
inline const QString Born = QStringLiteral("born ");
inline const QString Reference = QStringLiteral("ref. ");
inline const QString Surgery = QStringLiteral("surgery ");
inline const QString Total = QStringLiteral("Total");
// %1 the persons
inline const QString TotalFor = QStringLiteral("total for %1");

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
